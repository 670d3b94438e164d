// The animal band of the nutrient window ("Hayvan Tanımı:"): nine description lines in three columns,
// which never run into each other. At the program's first size (the shell 950 x 520, the window tiled
// in it) an INRA dairy cow's long lines are shortened in the middle, keeping their values, and show
// whole as their tooltips; wide enough, every line shows whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMdiSubWindow>
#include <QToolTip>
#include <algorithm>

#include "core/entry/nutrient_fixture.h"
#include "core/nutrition/inra/inra_dairy_cow.h"
#include "shell_fixture.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/nutrient_window.h"

namespace navo {
namespace {

class AnimalBand : public test::ShellFixture {
  protected:
    // The shell at `width` x `height` over a ration whose animal is an INRA dairy cow giving 30 kg.
    void start(int width, int height) {
        startShell(width, height);
        session.problem.replaceData(test::nutrientSideRation());
        InraDairyCowInputs cow;
        cow.nBodyWeight = 650;
        cow.nMilkYield = 30;
        cow.nLactationWeek = 10;
        session.problem.setAnimalDesc(inraDairyCowRequirementSet(computeInraDairyCow(cow)).lines);
    }

    // The band's lines in their order (FT_ADESC1 ... FT_ADESC9).
    std::vector<DescriptionLine*> lines(BBM_GIR_WIN* w) {
        auto found = w->animalPanel()->findChildren<DescriptionLine*>();
        std::sort(found.begin(), found.end(),
                  [](DescriptionLine* a, DescriptionLine* b) { return a->objectName() < b->objectName(); });
        return {found.begin(), found.end()};
    }

    // No line reaches the next column, and each paints a text that fits it and ends in its value.
    void expectApart(const std::vector<DescriptionLine*>& band) {
        ASSERT_EQ(band.size(), 9u);
        for (std::size_t i = 0; i + 3 < band.size(); ++i)
            EXPECT_LT(band[i]->geometry().right() + 10, band[i + 3]->geometry().left())
                << band[i]->text().toStdString() << " | " << band[i + 3]->text().toStdString();
        for (const DescriptionLine* line : band) {
            const QString shown = line->shownText();
            EXPECT_LE(line->fontMetrics().horizontalAdvance(shown), line->contentsRect().width())
                << line->text().toStdString();
            // A number after the label stays whole.
            const QString value = line->text().section(": ", -1);
            bool number = false;
            value.toDouble(&number);
            if (number) {
                EXPECT_TRUE(shown.endsWith(": " + value)) << shown.toStdString();
            }
        }
    }
};

TEST_F(AnimalBand, ColumnsNeverRunTogether) {
    start(950, 520);
    auto* w = openChild<BBM_GIR_WIN>("BBM_GIR_WIN", SSHELLWINDOW::ChildShow::Tiled);
    ASSERT_NE(w, nullptr);
    const auto band = lines(w);
    ASSERT_EQ(band.size(), 9u);
    EXPECT_EQ(band[3]->text(), QString::fromUtf8("VÜCUT KONDİSYON SKORU (0-5): 2.50"));
    EXPECT_EQ(band[6]->text(), QString::fromUtf8("SÜT YAĞ TESTİ (g/Kg): 38.00"));
    expectApart(band);
    // A shortened line shows itself whole under the mouse.
    DescriptionLine* shortened = band[3];
    ASSERT_NE(shortened->shownText(), shortened->text());
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), shortened->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(shortened, &help);
    EXPECT_EQ(QToolTip::text(), shortened->text());
    QToolTip::hideText();

    // The window widened far beyond the band's text.
    shell->resize(2600, 700);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->resize(2400, 600);
    QApplication::processEvents();
    expectApart(band);
    for (const DescriptionLine* line : band) EXPECT_EQ(line->shownText(), line->text());
}

}  // namespace
}  // namespace navo
