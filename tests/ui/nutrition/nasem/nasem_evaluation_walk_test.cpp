// A user's walk through the NASEM evaluation in the program's own shell: compose a ration, run the model
// with the report to the pane, then to the report editor beside the window, look at the feed matrix,
// save the sample ration and open it again.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <filesystem>

#include "../../windows/grid_typing.h"
#include "../../windows/shell_fixture.h"
#include "core/library/library_encipher.h"
#include "shipped_nasem_library.h"
#include "support/dialog_fakes.h"
#include "ui/nutrition/nasem/nasem_matrix_view.h"
#include "ui/nutrition/nasem/nasem_window.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class NasemEvaluationWalk : public test::ShellFixture {};

TEST_F(NasemEvaluationWalk, RunReportMatrixAndFile) {
    makeShell();
    ASSERT_EQ(test::installShippedNasemLibrary(shell->libraryServers().farmFolder(), prompter),
              EncipherOutcome::Enciphered);
    session.folders.cFarmDataFolder = session.folders.cDataRoot / "farmdata";
    fs::create_directories(session.folders.cFarmDataFolder);
    fs::create_directories(session.folders.reportFolder());
    startShell(1500, 950);
    ASSERT_TRUE(shell->runCommand("NASEMSAMFEED"));
    QApplication::processEvents();
    auto* w = qobject_cast<NAS_SAMPLE_DWINDOW*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(w);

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
    w->ration().describeAnimal(cow);
    test::ScriptedFeedPicker picker({"Corn silage, typical", "Legume hay, mid-maturity"});
    w->feedPicker = &picker;
    w->ADDSAMPLEFEED();
    const int amount = static_cast<int>(NasemColumn::RYM_MIKT);
    ASSERT_TRUE(test::typeInto(*w->grid(), 0, amount, "7"));
    ASSERT_TRUE(test::typeInto(*w->grid(), 1, amount, "6"));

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

}  // namespace
}  // namespace navo
