// A user's walk through "NRC-2001 Süt" from the shell: the window opens with its own menu, a cow is
// described in the NRC 2001 dialog, two library feeds get amounts, the percentages and the intake
// estimate rescale them, the full report is taken and the sample ration saved; started again with the
// ".MAK" file on the command line, the program opens it in the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "../../common/dialog_driver.h"
#include "../report_walk_fixture.h"
#include "core/common/number_cell_text.h"
#include "core/dialogs/picker_commands.h"
#include "core/library/library_encipher.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "nrc2001_cow_entry.h"
#include "ui/nutrition/model_number_edit.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::typeInto;

class NrcSampleWalk : public test::ReportWalk {
  protected:
    NrcSampleWalk() {
        for (const char* name : {"ONRC01KUMAD.DBF", "ONRC01BMDESC.DBF"})
            fs::copy_file(fs::path(NAVO_SHIPPED_DATA_DIR) / name, dir / "kur" / "data" / name);
    }
    ORNEK_COZ_WIND* sampleWindow() const { return shell->findChild<ORNEK_COZ_WIND*>(); }
};

class CornAndSoy final : public FeedPicker {
  public:
    std::vector<std::uint32_t> pickFeeds(const std::vector<LibraryFeed>& library, PickerMode) override {
        std::vector<std::uint32_t> picked;
        for (const char* name : {"Corn silage, typical", "Soybean meal, solvent 48CP"})
            for (const auto& f : library)
                if (f.name.rfind(name, 0) == 0) picked.push_back(f.record);
        return picked;
    }
};

TEST_F(NrcSampleWalk, ACowsSampleRationFromTheMenuToTheFileAndBack) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    // The log-in of a real start enciphers the copied library; this one does not.
    ASSERT_TRUE(REFMATCRYPT2(farmTablesFolder(session), prompter));
    QAction* open = shell->action("NRCSAMPLEFEED");
    ASSERT_TRUE(open && open->isEnabled());
    open->trigger();
    ORNEK_COZ_WIND* w = sampleWindow();
    ASSERT_TRUE(w);
    // The frame shows the window's menu; adding feeds waits for an animal.
    ASSERT_TRUE(w->action("ORNKYMEKLE"));
    EXPECT_FALSE(w->action("ORNKYMEKLE")->isEnabled());
    EXPECT_FALSE(w->action("FILECLOSE")->isEnabled());

    bool described = false;
    test::whenModal<Nrc2001Dialog>([&](Nrc2001Dialog* d) {
        described = true;
        // The window's animal dialog has its own caption, not the requirement model's.
        EXPECT_EQ(d->windowTitle(), "Hayvan, Çevre ve Menajman Verileri Girişi");
        test::describe2001Cow(d);
    });
    w->button("PBHAYTAN")->click();
    ASSERT_TRUE(described);
    EXPECT_EQ(w->descriptionLabel(1)->text(), "Tipi: Gebe/Süt Veren İnek");
    EXPECT_TRUE(w->action("ORNKYMEKLE")->isEnabled());
    EXPECT_TRUE(w->action("FILESAVE")->isEnabled());

    w->dialogs().feedPicker = [](QWidget*) -> std::unique_ptr<FeedPicker> {
        return std::make_unique<CornAndSoy>();
    };
    w->action("ORNKYMEKLE")->trigger();
    ASSERT_EQ(w->ration().rowCount(), 2u);
    EXPECT_TRUE(w->action("SYEMLERIGOR")->isEnabled());
    w->ration().setCell(0, RYM_MIKT, "     12.000");
    w->ration().setCell(1, RYM_MIKT, "      6.000");
    w->button("PBYYUZ")->click();
    EXPECT_EQ(w->ration().percentFooter(), "     100.00");

    // The intake estimate rescales the amounts to the predicted intake, shares kept.
    w->button("PBKMTHES")->click();
    EXPECT_FALSE(w->report()->toPlainText().isEmpty());
    const double predicted = numberTextValue(w->ration().amountFooter());
    EXPECT_GT(predicted, 15);
    EXPECT_LT(predicted, 30);
    EXPECT_NEAR(numberTextValue(w->ration().rows()[0][RYM_MIKT]), predicted * 2 / 3, 0.002);

    // The full report of every section the cow has.
    w->button("PBSECKALDIR")->click();
    w->button("PBRAPOR")->click();
    EXPECT_TRUE(w->report()->toPlainText().contains("Corn silage"));

    // Ctrl+K, the program's save key, saves the window's own file.
    w->dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("inek"); };
    EXPECT_EQ(w->action("FILESAVE")->shortcut(), QKeySequence("Ctrl+K"));
    EXPECT_EQ(w->action("FILESAVEAS")->shortcut(), QKeySequence("Ctrl+F"));
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier);
    const fs::path file = session.folders.cFarmDataFolder / "inek.MAK";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(w->action("FILECLOSE")->isEnabled());
    shell.reset();

    // The file named on the command line opens in the window.
    // (The instance lock of the first start stays with this process: the second takes its own.)
    options.lockFolder = dir / "kilit2";
    shell = startApplication(session, prompter, {"navo-qvz", file.string()}, options);
    ASSERT_TRUE(shell);
    w = sampleWindow();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->ration().rowCount(), 2u);
    EXPECT_EQ(w->ration().amountFooter(), roundedNumberText(predicted, 3));
    EXPECT_EQ(w->windowTitle(), "NRC-2001 Rasyon Değerlendirme Modülü - inek.MAK");
    EXPECT_FALSE(w->ration().VGCHANGE());
}

// A cow at the dialog's bounds as the range table gives them: the lowest condition score, the most milk
// and fat the dialog takes. The intake estimate and the full report print every figure (no asterisks), the
// energy of a score she cannot lose as a dash, and her days per score without a sign.
TEST_F(NrcSampleWalk, ACowAtTheDialogsBoundsGetsEveryFigureOfHerReport) {
    const auto end = [](int page, std::size_t item, bool high) {
        const NumberFieldRule& rule = *nrc2001FieldRule(page, item);
        return QString::fromStdString(formatFixed(high ? rule.high : rule.low, rule.decimals));
    };
    const QString milk = end(1, Nrc2001Page2::MilkYield, true), fat = end(1, Nrc2001Page2::MilkFat, true),
                  score = end(0, Nrc2001Page1::Condition, false);
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    ASSERT_TRUE(REFMATCRYPT2(farmTablesFolder(session), prompter));
    shell->action("NRCSAMPLEFEED")->trigger();
    ORNEK_COZ_WIND* w = sampleWindow();
    ASSERT_TRUE(w);
    test::whenModal<Nrc2001Dialog>([&](Nrc2001Dialog* d) { test::describe2001Cow(d, milk, fat, score); });
    w->button("PBHAYTAN")->click();
    w->dialogs().feedPicker = [](QWidget*) -> std::unique_ptr<FeedPicker> {
        return std::make_unique<CornAndSoy>();
    };
    w->action("ORNKYMEKLE")->trigger();
    ASSERT_EQ(w->ration().rowCount(), 2u);
    w->ration().setCell(0, RYM_MIKT, "     12.000");
    w->ration().setCell(1, RYM_MIKT, "      6.000");
    w->button("PBYYUZ")->click();
    w->button("PBKMTHES")->click();
    QString report = w->report()->toPlainText();
    EXPECT_TRUE(report.contains("NEl dengesi (Mcal/gün):"));
    EXPECT_FALSE(report.contains("**")) << report.toStdString();
    w->button("PBSECKALDIR")->click();
    w->button("PBRAPOR")->click();
    report = w->report()->toPlainText();
    EXPECT_FALSE(report.contains("**")) << report.toStdString();
    const double lowest = nrc2001FieldRule(0, Nrc2001Page1::Condition)->low;
    EXPECT_TRUE(
        report.contains(QString("Kondüsyon skoru (KS) : %1").arg(QString::number(lowest, 'f', 2), 5)));
    EXPECT_TRUE(report.contains("Bir KS azalış için gerekli enerji miktarı (Mcal):       —"));
    EXPECT_TRUE(report.contains("Hayvan tipi: Gebe/Süt Veren İnek"));
    EXPECT_FALSE(report.contains("(gün):      -"));
}

}  // namespace
}  // namespace navo
