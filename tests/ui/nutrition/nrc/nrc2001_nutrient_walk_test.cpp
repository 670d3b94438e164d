// A user's walk in the nutrient window: "NRC-BM İhtiyaç Tahminleri", "Süt Sığırı-2001", the 600 kg cow
// giving 30 kg of milk, and her intake and protein as the ration's limits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "../../common/dialog_driver.h"
#include "../../windows/shell_fixture.h"
#include "core/entry/nutrient_fixture.h"
#include "core/entry/requirement_transfer.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"
#include "ui/windows/nutrient_window.h"

namespace navo {
namespace {

// Runs the whole path from the nutrient window's requirement command through two modal dialogs to
// the ration's limits. The fixture starts a shell on a ration that already holds limits. The test
// then plants handlers for the dialogs, queues an answer and makes one call that drives them all.
// The results are read from the session's problem and the last prompt, not from the window.
class Nrc2001NutrientWalk : public test::ShellFixture {
  protected:
    Nrc2001NutrientWalk() {
        makeShell();
        // The ration is in the session before the shell starts, so a window opened later finds its
        // rows.
        session.problem.replaceData(test::nutrientSideRation());
        session.problem.updateCanSolve(true);
        startShell(1200, 700);
    }
};

void typeInto(QWidget* f, const QString& text) {
    f->setFocus();
    // Selecting first makes the keys replace what a line edit holds; other widgets just receive
    // the keys.
    if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
    QTest::keyClicks(f, text);
}

TEST_F(Nrc2001NutrientWalk, TheCowFillsTheNutrientWindowsLimits) {
    auto* w = openChild<BBM_GIR_WIN>("BBM_GIR_WIN", SSHELLWINDOW::ChildShow::Tiled);
    ASSERT_NE(w, nullptr);
    bool described = false;
    // Planted before the command runs, because a modal dialog holds up its caller until it closes.
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(2), Qt::LeftButton);
        // The second handler must be waiting before OK moves on from the choice.
        test::whenModal<Nrc2001Dialog>([&](Nrc2001Dialog* n) {
            described = true;
            using P1 = Nrc2001Page1;
            using P2 = Nrc2001Page2;
            typeInto(n->control(0, P1::Age), "48");
            typeInto(n->control(0, P1::Weight), "600");
            typeInto(n->control(0, P1::DaysPregnant), "0");
            typeInto(n->control(0, P1::DaysInMilk), "140");
            typeInto(n->control(0, P1::Lactation), "3");
            // A field on a hidden page cannot take the focus, so its tab comes forward first.
            n->tabs()->setCurrentIndex(1);
            qobject_cast<QAbstractButton*>(n->control(1, P2::MatureFromBreed))->click();
            // Birth weight follows from mature weight, hence this order: 682 gives 42.8.
            qobject_cast<QAbstractButton*>(n->control(1, P2::BirthFromMature))->click();
            typeInto(n->control(1, P2::MilkYield), "30");
            typeInto(n->control(1, P2::MilkFat), "3.5");
            typeInto(n->control(1, P2::MilkProtein), "3.2");
            typeInto(n->control(1, P2::MilkLactose), "4.8");
            n->tamamButton()->click();
        });
        d->okButton()->click();
    });
    prompter.queue(Answer::Yes);  // the ration holds limits: asked first
    w->BM_REQ_CALC();
    // Without this flag, a handler that never ran would go unnoticed here.
    EXPECT_TRUE(described);
    // Compared as text, so the leading spaces and three decimals count too.
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Fixed), "     21.824");
    EXPECT_NE(session.problem.nutrientCell(4, NutrientColumn::Lower), kBlankCell);  // HP
    EXPECT_EQ(session.problem.modelInputs().cRequirementSystem, "NRC_DC_01");
    EXPECT_EQ(session.problem.animalDesc().front(), "TİPİ: GEBE/SÜT VEREN İNEK");
    // The rows this ration has no nutrient for are named in the one closing notice.
    EXPECT_NE(prompter.last().text.find(std::string(kUnplacedRequirements)), std::string::npos);
    EXPECT_NE(prompter.last().text.find("NE_L"), std::string::npos);
}

}  // namespace
}  // namespace navo
