// A user's walk through the NASEM evaluation in the program's own shell: compose a ration, run the model
// with the report to the pane, then to the report editor beside the window, look at the feed matrix,
// save the sample ration and open it again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>

#include "../../reports/scripted_pad_dialogs.h"
#include "../../windows/grid_typing.h"
#include "../../windows/shell_fixture.h"
#include "core/library/library_encipher.h"
#include "core/reports/report_pad_files.h"
#include "shipped_nasem_library.h"
#include "support/dialog_fakes.h"
#include "support/file_bytes.h"
#include "ui/nutrition/nasem/nasem_matrix_view.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/reports/pad_mode.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

constexpr int kAmount = static_cast<int>(NasemColumn::RYM_MIKT);

// A dry cow of the walks.
AnimalDescription dryCow() {
    AnimalDescription cow;
    for (std::size_t n = 1; n <= AnimalDescription::kItems; ++n) cow.set(n, "");
    for (const auto& [n, v] : std::vector<std::pair<std::size_t, const char*>>{{1, "Kurudaki İnek"},
                                                                               {2, "Holstein"},
                                                                               {3, "700"},
                                                                               {5, "60"},
                                                                               {6, "680"},
                                                                               {7, "3.50"},
                                                                               {8, "0"},
                                                                               {10, "24"},
                                                                               {11, "250"},
                                                                               {12, "15"},
                                                                               {17, "44"},
                                                                               {19, "0"},
                                                                               {20, "0"}})
        cow.set(n, v);
    return cow;
}

class NasemEvaluationWalk : public test::ShellFixture {
  protected:
    // The shell with the farm's NASEM library, shown, and the NASEM window open in it with a dry cow
    // on corn silage and legume hay at the amounts `silage` and `hay` (kg).
    NAS_SAMPLE_DWINDOW* openWindow(const char* silage, const char* hay) {
        if (!shell) makeShell();
        EXPECT_EQ(test::installShippedNasemLibrary(shell->libraryServers().farmFolder(), prompter),
                  EncipherOutcome::Enciphered);
        session.folders.cFarmDataFolder = session.folders.cDataRoot / "farmdata";
        fs::create_directories(session.folders.cFarmDataFolder);
        fs::create_directories(session.folders.reportFolder());
        startShell(1500, 950);
        EXPECT_TRUE(shell->runCommand("NASEMSAMFEED"));
        QApplication::processEvents();
        auto* w = qobject_cast<NAS_SAMPLE_DWINDOW*>(shell->mdiArea()->activeSubWindow()->widget());
        if (!w) return nullptr;
        w->ration().describeAnimal(dryCow());
        test::ScriptedFeedPicker picker({"Corn silage, typical", "Legume hay, mid-maturity"});
        w->feedPicker = &picker;
        w->ADDSAMPLEFEED();
        w->feedPicker = nullptr;
        EXPECT_TRUE(test::typeInto(*w->grid(), 0, kAmount, silage));
        EXPECT_TRUE(test::typeInto(*w->grid(), 1, kAmount, hay));
        return w;
    }
};

TEST_F(NasemEvaluationWalk, RunReportMatrixAndFile) {
    auto* w = openWindow("7", "6");
    ASSERT_TRUE(w);

    // Every section, to the pane.
    w->PBSECKALDIR()->click();
    w->PB_GREPORT()->click();
    const QString report = w->REREPORT()->toPlainText();
    EXPECT_TRUE(report.contains(QString::fromUtf8("9.2- Yem Maddeleri Mikro Mineral Katkısı")));
    EXPECT_FALSE(report.contains(QString::fromUtf8("1.3.- Tahmin Edilen")));  // not a lactating cow
    EXPECT_EQ(w->requirementRows().rows.size(), 20u);
    EXPECT_FALSE(w->PBTNUTNEEDS()->isEnabled());  // no ration problem is open in the shell
    test::walkShot(*shell, "nasem_evaluation_pane");

    // To the report editor: it opens beside the window, which stays open.
    w->viewerButton(NasemReportViewer::RB_OREDITOR)->click();
    w->PB_GREPORT()->click();
    QApplication::processEvents();
    const auto subs = shell->mdiArea()->subWindowList();
    EXPECT_EQ(subs.size(), 2);
    bool windowOpen = false;
    for (QMdiSubWindow* sub : subs) windowOpen = windowOpen || sub->widget() == w;
    EXPECT_TRUE(windowOpen);
    test::walkShot(*shell, "nasem_evaluation_pad");
    shell->mdiArea()->setActiveSubWindow(subs.front()->widget() == w ? subs.front() : subs.back());

    // The feed matrix from the tools menu.
    int rows = 0;
    QTimer::singleShot(0, [&] {
        if (auto* view = qobject_cast<NSM_OMAT_SHOW_WIND*>(QApplication::activeModalWidget())) {
            rows = view->grid()->model()->rowCount();
            test::walkShot(*view, "nasem_feed_matrix");
            view->findChild<QPushButton*>("PB_OKEY")->click();
        }
    });
    w->SYEMLERIGOR();
    EXPECT_EQ(rows, 2);

    // Save into a new file and open it again.
    w->fileDialogs.askNewName = [] { return std::optional<QString>(QString("kuru inek")); };
    ASSERT_TRUE(w->FILESAVE());
    const fs::path file = session.folders.cFarmDataFolder / "kuru inek.NSM";
    ASSERT_TRUE(fs::exists(file));
    w->FILECLOSE();
    EXPECT_EQ(w->ration().rowCount(), 0u);
    w->fileDialogs.askOpenFile = [&] { return QString::fromStdString(file.string()); };
    ASSERT_TRUE(w->FILEOPEN());
    EXPECT_EQ(w->ration().rowCount(), 2u);
    EXPECT_EQ(w->ration().aAnimalDescLines().size(), 6u);
    test::walkShot(*shell, "nasem_evaluation_reopened");
}

// The report run again, with another amount, while its pad beside the window holds a typed note: the
// pad's question comes before the run. İptal stops it (nothing evaluated or written, the pad as it
// was); Evet and a name keep the note in that file, and the pad in front shows the new report, which
// the report file holds. No question names another program.
TEST_F(NasemEvaluationWalk, ARunAgainOverThePadsNoteStopsOrKeepsTheNoteInAFileOfItsOwn) {
    makeShell();
    test::ScriptedPadDialogs padDialogs;
    shell->services().makeReportPads = [&](PadShell& hooks) -> std::unique_ptr<ReportPads> {
        return std::make_unique<ReportPadMode>(
            hooks, PadServices{prompter, session.lastReport, session.folders, padDialogs});
    };
    auto* w = openWindow("8", "9");
    ASSERT_TRUE(w);
    w->reportSection(2)->setChecked(true);
    w->viewerButton(NasemReportViewer::RB_OREDITOR)->click();
    w->PB_GREPORT()->click();
    QApplication::processEvents();
    auto& pads = dynamic_cast<ReportPadMode&>(*shell->reportPads());
    ASSERT_EQ(pads.CHILDWINDOWS().size(), 1u);
    PADWIN* pad = pads.CHILDWINDOWS().front();
    pad->ODCRICHEDIT()->append("Not: sakla");
    const QString noted = pad->padText();
    const fs::path report = session.folders.reportFolder() / "NQVZ_SBIH.TXT";
    const std::string first = test::readFileBytes(report);
    ASSERT_TRUE(test::typeInto(*w->grid(), 0, kAmount, "10"));
    const auto rows = w->requirementRows().rows;
    prompter.messages.clear();

    prompter.queue(Answer::Cancel);
    w->PB_GREPORT()->click();
    QApplication::processEvents();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "NQVZ_SBIH.TXT dosyasındaki metin değişmiş.\n\nDeğişiklikleri kaydetmek istiyor musunuz?");
    EXPECT_EQ(test::readFileBytes(report), first);
    EXPECT_EQ(w->requirementRows().rows, rows);
    ASSERT_EQ(pads.CHILDWINDOWS(), std::vector<PADWIN*>{pad});
    EXPECT_EQ(pad->padText(), noted);
    EXPECT_TRUE(pad->LCHANGE());

    const fs::path note = session.folders.cFarmDataFolder / "kuru inek notu.TXT";
    padDialogs.saves = {QString::fromStdString(note.string())};
    prompter.queue(Answer::Yes);
    w->PB_GREPORT()->click();
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages.size(), 2u) << prompter.last().text;
    for (const auto& m : prompter.messages) EXPECT_EQ(m.text.find("başka bir programda"), std::string::npos);
    EXPECT_EQ(QString::fromStdString(*readPadTextFile(note)), noted);
    const std::string second = test::readFileBytes(report);
    EXPECT_NE(second, first);
    ASSERT_EQ(pads.CHILDWINDOWS().size(), 1u);
    PADWIN* shown = pads.CHILDWINDOWS().front();
    EXPECT_EQ(shell->mdiArea()->currentSubWindow()->widget(), shown);
    EXPECT_EQ(shown->padText().toStdString(), padTextFromReport(second));
}

}  // namespace
}  // namespace navo
