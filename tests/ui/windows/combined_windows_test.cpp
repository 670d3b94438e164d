// The combined windows in the shell: two single-table windows as panes of one window, one menu, one
// solve for both tables, the entry mode and the close-time steps of the panes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "../../core/app/ration_fixture.h"
#include "core/app/session.h"
#include "grid_typing.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/shell_window.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/group_table_model.h"
#include "ui/windows/combined_window.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/group_window.h"

namespace navo {
namespace {

class CombinedWindows : public ::testing::Test {
  protected:
    CombinedWindows() {
        shell = std::make_unique<SSHELLWINDOW>(session, prompter);
        shell->resize(1200, 800);
        shell->show();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    }

    // Opens `data` as a ration file (which enables the shell's window commands), with the silage as
    // the roughage of the standard groups.
    void load(RationData data) {
        test::writeRationFile(dir / "UC YEM.RVD", data);
        ASSERT_TRUE(shell->DOOPENFILE(dir / "UC YEM.RVD"));
        QApplication::processEvents();
        shell->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        prompter.messages.clear();
        data.aRoughageList = {"Mısır silajı"};
        session.problem.replaceData(std::move(data));
        session.problem.updateCanSolve(true);
        shell->MI_ENADISABLE();
    }

    // Opens a combined window through the shell's command.
    template <typename W>
    W* open(const char* command) {
        EXPECT_TRUE(shell->runCommand(command));
        QApplication::processEvents();
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<W*>(sub->widget()) : nullptr;
    }

    // Types `text` into a cell of a pane's grid and ends the edit with Enter.
    // The shell is made active first, as after a dialog closes on a desktop.
    void type(EntryWindow& pane, int row, int column, const QString& text) {
        if (!shell->isActiveWindow()) {
            shell->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        }
        test::typeIntoGrid(pane, row, column, text);
    }

    test::TempDir dir;
    test::ScriptedPrompter prompter;
    Session session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

TEST_F(CombinedWindows, FeedsOverGroupsSolveBothFromTheGroupPane) {
    load(test::threeFeedProblem());
    auto* w = open<BYM_YMG_WIN>("YM_YMG_GIRIS");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Yem Maddesi ve YM Grubu Birlikte Giriş");
    EXPECT_TRUE(shell->mdiArea()->activeSubWindow()->isMaximized());
    EXPECT_EQ(shell->windowMenuOwner(), w);
    // The panes are the whole single-table windows; only the host's cost bar shows.
    EXPECT_EQ(w->upperPane(), &w->feedPane());
    EXPECT_FALSE(w->feedPane().costBar()->isVisible());
    EXPECT_TRUE(w->costBar()->isVisible());
    EXPECT_TRUE(w->feedPane().modeCombo()->isEnabled());
    ASSERT_EQ(w->groupPane().model().rowCount(), 2);  // the standard groups

    type(w->feedPane(), 0, FeedTableModel::columnOf(FeedColumn::Upper), "9");
    EXPECT_EQ(w->activePane(), &w->feedPane());
    type(w->groupPane(), 0, GroupTableModel::columnOf(GroupColumn::Lower), "8");
    EXPECT_EQ(session.problem.groupCell(0, GroupColumn::Lower), "      8.000");
    EXPECT_EQ(w->activePane(), &w->groupPane());
    EXPECT_EQ(w->costBar()->statusButton()->toolTip(), "Çözüm yapılmadı");

    // The status button solves; the focus stays with the group grid.
    QTest::mouseClick(w->costBar()->statusButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_FALSE(w->costBar()->box("SLE_COZUM_MAL")->text().trimmed().isEmpty());
    EXPECT_EQ(shell->focusWidget(), w->groupPane().grid());
    EXPECT_EQ(w->activePane(), &w->groupPane());
    // Group results are filled; the feed pane is sorted by the solution.
    EXPECT_NE(session.problem.groupCell(0, GroupColumn::OptimalAmount), kBlankCell);
    const std::vector<std::size_t> order = w->feedPane().model().rowOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_GE(session.problem.feedNumber(order[0], FeedColumn::OptimalAmount).value_or(0),
              session.problem.feedNumber(order[2], FeedColumn::OptimalAmount).value_or(0));

    // An edit in either pane marks the shown solution out of date on the host's bar.
    type(w->feedPane(), 0, FeedTableModel::columnOf(FeedColumn::Price), "1");
    EXPECT_EQ(w->costBar()->statusButton()->toolTip(), "Çözüm yapılmadı");
    w->menuAction("PBCOZUM")->trigger();
    EXPECT_EQ(shell->focusWidget(), w->feedPane().grid());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
}

TEST_F(CombinedWindows, MenuTogglesTheEntryModeOnlyWhenTheConversionWorks) {
    RationData data = test::threeFeedProblem();
    data.nFeedEntryMode = 1;
    data.aFeedRows[0][columnIndex(FeedColumn::Fixed)] = "     10.000";
    load(std::move(data));
    auto* w = open<BYM_YMG_WIN>("YM_YMG_GIRIS");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->menuAction("CHANGEFMODE", kCombinedAsFedItem)->isChecked(), true);
    EXPECT_TRUE(w->menuAction("CHANGEFMODE", kCombinedDryMatterItem)->isEnabled());
    // "&Havada Kuru" chosen while as fed: the items toggle, so the mode goes to dry matter.
    w->menuAction("CHANGEFMODE", kCombinedAsFedItem)->trigger();
    EXPECT_EQ(session.problem.feedEntryMode(), 2);
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Fixed), "      8.800");
    EXPECT_EQ(w->feedPane().modeCombo()->currentText(), "KM esasında");
    EXPECT_TRUE(session.problem.lEntryModeChanged());
    EXPECT_TRUE(w->menuAction("CHANGEFMODE", kCombinedDryMatterItem)->isChecked());
    EXPECT_FALSE(w->menuAction("CHANGEFMODE", kCombinedAsFedItem)->isChecked());

    // Without dry matter for a feed with an amount: the notice, and mode, combo and marks stay.
    session.problem.setMatrixCell(0, 0, kBlankCell);
    w->menuAction("CHANGEFMODE", kCombinedDryMatterItem)->trigger();
    EXPECT_EQ(session.problem.feedEntryMode(), 2);
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Fixed), "      8.800");
    EXPECT_EQ(w->feedPane().modeCombo()->currentText(), "KM esasında");
    EXPECT_TRUE(w->menuAction("CHANGEFMODE", kCombinedDryMatterItem)->isChecked());
    EXPECT_FALSE(prompter.messages.empty());
}

TEST_F(CombinedWindows, ClosingRestoresStandardGroupsAndAsksAboutPrices) {
    load(test::threeFeedProblem());
    session.settings.lReadyMatrixSource = true;
    auto* w = open<BYM_YMG_WIN>("YM_YMG_GIRIS");
    ASSERT_NE(w, nullptr);
    w->groupPane().grid()->setCurrentIndex(w->groupPane().model().index(0, 0));
    prompter.queue(Answer::Yes);
    w->groupPane().PBSIL();
    EXPECT_EQ(session.problem.groupNames(), (std::vector<std::string>{"Kesif Yem Akt."}));
    prompter.queue(Answer::Yes);
    w->groupPane().PBSIL();
    w->groupPane().YZDEGRPGIR();
    EXPECT_EQ(prompter.last().text, "Henüz bir grup eklenmedi!");
    type(w->feedPane(), 0, FeedTableModel::columnOf(FeedColumn::Price), "2");
    w->grid();  // the host has no grid of its own
    const std::size_t shown = prompter.messages.size();
    prompter.queue(Answer::No);
    // The toolbar's first button closes the window.
    ASSERT_FALSE(shell->findChildren<QToolBar*>().isEmpty());
    w->menuAction("CLOSE")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shell->windowMenuOwner(), nullptr);
    ASSERT_EQ(prompter.messages.size(), shown + 1);
    EXPECT_EQ(prompter.last().text, "\nYem maddesi fiyatları değişti!\nTemel matrise kaydedilsin mi?");
    std::vector<std::string> names = session.problem.groupNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Kaba Yem Akt.", "Kesif Yem Akt."}));
}

TEST_F(CombinedWindows, MenuIsTheCombinedMenuWithHelpByPane) {
    load(test::threeFeedProblem());
    auto* w = open<BYM_YMG_WIN>("YM_YMG_GIRIS");
    ASSERT_NE(w, nullptr);
    QStringList titles;
    for (QAction* a : shell->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&Pencere", "&Araçlar", "&Yardım"}));
    // The feed grid takes the focus when the window opens.
    EXPECT_EQ(QString(w->helpTopic()), "Yem Maddesi Verileri");
    w->groupPane().grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QString(w->helpTopic()), "Yem Maddesi Grupları");
    ASSERT_NE(w->menuAction("HELPINDEX"), nullptr);
    EXPECT_EQ(w->menuAction("HELPINDEX")->shortcut(), QKeySequence("F1"));
}

}  // namespace
}  // namespace navo
