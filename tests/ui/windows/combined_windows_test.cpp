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
#include "app/application.h"
#include "core/app/session.h"
#include "grid_typing.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/group_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/models/ratio_table_model.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/combined_window.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/group_window.h"
#include "ui/windows/nutrient_window.h"
#include "ui/windows/ratio_window.h"

namespace navo {
namespace {

// A ratio row of `numerator` over `denominator` without limits.
TextRow ratioRow(const char* numerator, const char* denominator) {
    TextRow row(kFullRowCells, kBlankCell);
    row[columnIndex(RatioColumn::Numerator)] = padRight(numerator, 15);
    row[columnIndex(RatioColumn::Denominator)] = padRight(denominator, 15);
    return row;
}

// The three-feed ration with a current ration (10 kg Arpa, 12 kg silage) and the given ratios.
RationData withCurrentRation(std::vector<TextRow> ratios = {}) {
    RationData d = test::threeFeedProblem();
    d.aFeedRows[0][columnIndex(FeedColumn::CurrentAmount)] = numberText(10, 11, 3);
    d.aFeedRows[2][columnIndex(FeedColumn::CurrentAmount)] = numberText(12, 11, 3);
    d.aRatioRows = std::move(ratios);
    return d;
}

QString shown(const RationTableModel& model, int row, int column) {
    return model.index(row, column).data().toString().trimmed();
}

class CombinedWindows : public ::testing::Test {
  protected:
    CombinedWindows() {
        shell = makeShell(session, prompter);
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
    test::TempSession session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

TEST_F(CombinedWindows, FeedsOverGroupsSolveBothFromTheGroupPane) {
    load(withCurrentRation());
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
    // Group results are filled, the current ration's amounts in kg DM (12 kg silage at 90 %, 10 kg Arpa
    // at 88 %); the feed pane is sorted by the solution.
    EXPECT_NE(session.problem.groupCell(0, GroupColumn::OptimalAmount), kBlankCell);
    const auto group = [&](std::string_view name) {
        const auto& names = session.problem.groupNames();
        return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    EXPECT_EQ(session.problem.groupCell(group("Kaba Yem Akt."), GroupColumn::CurrentAmount), "     10.800");
    EXPECT_EQ(session.problem.groupCell(group("Kesif Yem Akt."), GroupColumn::CurrentAmount), "      8.800");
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

TEST_F(CombinedWindows, PricesTypedBeforeASolveAreStillAskedAboutAtClose) {
    load(test::threeFeedProblem());
    session.settings.lReadyMatrixSource = true;
    auto* w = open<BYM_YMG_WIN>("YM_YMG_GIRIS");
    ASSERT_NE(w, nullptr);
    type(w->feedPane(), 0, FeedTableModel::columnOf(FeedColumn::Price), "2");
    // The solve hands the feed pane's rows over, which clears its change flag, not the typed prices.
    w->PBCOZUM();
    QApplication::processEvents();
    const std::size_t shown = prompter.messages.size();
    prompter.queue(Answer::No);
    w->menuAction("CLOSE")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(prompter.messages.size(), shown + 1);
    EXPECT_EQ(prompter.last().text, "\nYem maddesi fiyatları değişti!\nTemel matrise kaydedilsin mi?");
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

// ---- Nutrients over ratios

TEST_F(CombinedWindows, NutrientsOverRatiosSolveBothFromTheRatioPane) {
    load(withCurrentRation({ratioRow("HP", "NE_L")}));
    auto* w = open<BBM_BMO_WIN>("BM_BMO_GIRIS");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Besin Maddesi ve Besin Maddesi Oranı Birlikte Giriş");
    EXPECT_TRUE(shell->mdiArea()->activeSubWindow()->isMaximized());
    EXPECT_EQ(shell->windowMenuOwner(), w);
    // The panes: the nutrient grid without its animal description, the ratio grid with its own captions.
    EXPECT_FALSE(w->nutrientPane().animalPanel()->isVisible());
    EXPECT_FALSE(w->ratioPane().costBar()->isVisible());
    const RatioTableModel& ratios = w->ratioPane().model();
    EXPECT_EQ(ratios.headerData(0, Qt::Horizontal).toString(), "Besin Maddesi\nAdı-Pay");
    EXPECT_EQ(ratios.headerData(1, Qt::Horizontal).toString(), "Besin Maddesi\nAdı-Payda");
    EXPECT_GT(w->nutrientPane().height(), 2 * w->ratioPane().height());

    const int upper = RatioTableModel::columnOf(RatioColumn::Upper);
    const int ratioSolution = RatioTableModel::columnOf(RatioColumn::OptimalValue);
    const int nutrientSolution = NutrientTableModel::columnOf(NutrientColumn::OptimalValue);
    type(w->ratioPane(), 0, upper, "1700");
    EXPECT_EQ(session.problem.ratioCell(0, RatioColumn::Upper), "   1700.000");
    EXPECT_EQ(w->activePane(), &w->ratioPane());
    EXPECT_EQ(w->costBar()->statusButton()->toolTip(), "Çözüm yapılmadı");

    // Solved from the menu: both panes show results, the focus is back in the ratio grid.
    w->menuAction("PBCOZUM")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_FALSE(w->costBar()->box("SLE_COZUM_MAL")->text().trimmed().isEmpty());
    EXPECT_EQ(shell->focusWidget(), w->ratioPane().grid());
    const QString first = shown(ratios, 0, ratioSolution);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(shown(w->nutrientPane().model(), 2, nutrientSolution).isEmpty());
    EXPECT_TRUE(w->nutrientPane().menuState().feedShares);
    // The current ration's ratio keeps the 3 decimals of the shared solve step.
    const std::string current = session.problem.ratioCell(0, RatioColumn::CurrentValue);
    ASSERT_EQ(current.size(), 11u);
    EXPECT_EQ(current.find('.'), 7u);

    // A second solve from the nutrient pane: the first solution is now the previous one.
    shell->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    w->nutrientPane().grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->activePane(), &w->nutrientPane());
    QTest::mouseClick(w->costBar()->statusButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(shell->focusWidget(), w->nutrientPane().grid());
    EXPECT_EQ(shown(ratios, 0, RatioTableModel::columnOf(RatioColumn::PreviousValue)), first);
}

TEST_F(CombinedWindows, NutrientPaneRulesAndDeletingANutrientDropsItsRatios) {
    RationData d = withCurrentRation({ratioRow("HP", "NE_L"), ratioRow("KMT", "NE_L"), ratioRow("HP", "KM")});
    // A row named "DM": reserved in the nutrient window, an ordinary row in a pane of nutrient system 1.
    TextRow dm(kFullRowCells, kBlankCell);
    dm[columnIndex(NutrientColumn::Name)] = padRight("DM", 15);
    d.aNutrientRows.push_back(dm);
    d.aNutrientNames.push_back("DM");
    d.aNutrientUnits.push_back("%");
    d.aActiveMatrix.push_back(TextRow(3, numberText(1, 11, 4)));
    load(std::move(d));
    auto* w = open<BBM_BMO_WIN>("BM_BMO_GIRIS");
    ASSERT_NE(w, nullptr);
    BBM_GIR_WIN& nutrients = w->nutrientPane();
    EntryGrid& grid = *nutrients.grid();

    // The dry-matter row takes no limit, in the pane's words.
    grid.setFocus();
    grid.setCurrentIndex(nutrients.model().index(0, NutrientTableModel::columnOf(NutrientColumn::Fixed)));
    QTest::keyClick(&grid, '5');
    EXPECT_EQ(prompter.last().text, kPaneDryMatterRowWarning);
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Fixed), kBlankCell);
    // Deletion: "KM" and "KMT" are reserved; "DM" is not in nutrient system 1.
    for (int row : {0, 1}) {
        grid.setCurrentIndex(nutrients.model().index(row, 0));
        nutrients.PBSIL();
        EXPECT_TRUE(prompter.last().text.ends_with(" rezerve değişken. Silmeye çalışmayınız!"));
    }
    grid.setCurrentIndex(nutrients.model().index(4, 0));
    prompter.queue(Answer::Yes);
    nutrients.PBSIL();
    EXPECT_EQ(session.problem.nutrientCount(), 4u);

    // NE_L goes: its two ratios leave the problem and the lower pane; HP over KM stays.
    ASSERT_EQ(w->ratioPane().model().rowCount(), 3);
    grid.setCurrentIndex(nutrients.model().index(2, 0));
    prompter.queue(Answer::Yes);
    nutrients.PBSIL();
    EXPECT_EQ(session.problem.nutrientNames(), (std::vector<std::string>{"KM", "KMT", "HP"}));
    ASSERT_EQ(w->ratioPane().model().rowCount(), 1);
    EXPECT_EQ(shown(w->ratioPane().model(), 0, 0), "HP");
    EXPECT_EQ(shown(w->ratioPane().model(), 0, 1), "KM");
    EXPECT_EQ(w->costBar()->statusButton()->toolTip(), "Çözüm yapılmadı");

    // A ration that cannot be met: the combined window's own wording on the status button.
    session.problem.setNutrientCell(2, NutrientColumn::Lower, numberText(99999, 11, 3));
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::NoSolution);
    EXPECT_EQ(w->costBar()->statusButton()->toolTip(), "Çözüm yok");
}

TEST_F(CombinedWindows, NutrientsAndRatiosMarkNothingChangedUntilEditedAndSaveAnOpenEditor) {
    load(withCurrentRation({ratioRow("HP", "NE_L")}));
    ASSERT_FALSE(session.problem.anyDataChanged());
    auto* w = open<BBM_BMO_WIN>("BM_BMO_GIRIS");
    ASSERT_NE(w, nullptr);
    w->ratioPane().grid()->setFocus();
    QApplication::processEvents();
    w->menuAction("CLOSE")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(shell->windowMenuOwner(), nullptr);
    EXPECT_FALSE(session.problem.anyDataChanged());
    EXPECT_FALSE(session.problem.lEntryModeChanged());

    // A ratio limit still in its cell editor when the shell saves is handed over, and is a change.
    w = open<BBM_BMO_WIN>("BM_BMO_GIRIS");
    ASSERT_NE(w, nullptr);
    EntryGrid& grid = *w->ratioPane().grid();
    grid.setFocus();
    grid.setCurrentIndex(w->ratioPane().model().index(0, RatioTableModel::columnOf(RatioColumn::Lower)));
    QTest::keyClick(&grid, '1');
    QApplication::processEvents();
    const auto editors = grid.viewport()->findChildren<QLineEdit*>();
    ASSERT_TRUE(std::any_of(editors.begin(), editors.end(), [](QLineEdit* e) { return e->isVisible(); }));
    w->SONKONT2();
    EXPECT_EQ(session.problem.ratioCell(0, RatioColumn::Lower), "      1.000");
    EXPECT_TRUE(session.problem.changed(ProblemPart::Ratios));
    EXPECT_FALSE(session.problem.changed(ProblemPart::Nutrients));
}

TEST_F(CombinedWindows, NutrientsAndRatiosMenuHasTheEntryModeOff) {
    load(withCurrentRation({ratioRow("HP", "NE_L")}));
    auto* w = open<BBM_BMO_WIN>("BM_BMO_GIRIS");
    ASSERT_NE(w, nullptr);
    QStringList titles;
    for (QAction* a : shell->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&Pencere", "&Araçlar", "&Yardım"}));
    for (int item : {kCombinedAsFedItem, kCombinedDryMatterItem}) {
        QAction* a = w->menuAction("CHANGEFMODE", item);
        ASSERT_NE(a, nullptr) << item;
        EXPECT_FALSE(a->isEnabled()) << item;
        EXPECT_EQ(a->isChecked(), item == kCombinedAsFedItem) << item;
    }
    EXPECT_TRUE(w->menuAction("PBCOZUM")->isEnabled());
    // F1 is the menu's only key.
    EXPECT_EQ(w->menuAction("HELPINDEX")->shortcut(), QKeySequence("F1"));
    EXPECT_TRUE(w->menuAction("CONTEXTHELP")->shortcut().isEmpty());
    EXPECT_TRUE(w->menuAction("OHAKKINDA")->shortcut().isEmpty());
    // Help follows the pane last used.
    EXPECT_EQ(QString(w->helpTopic()), "Besin Maddesi Verileri");
    w->ratioPane().grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QString(w->helpTopic()), "Besin Maddesi Oranları");
    // The window's toolbar: close, solve, calculator, help index.
    QStringList buttons;
    for (QToolBar* t : shell->findChildren<QToolBar*>("windowToolbar"))
        for (QAction* a : t->actions())
            if (!a->isSeparator()) buttons << a->objectName();
    EXPECT_EQ(buttons, (QStringList{"CLOSE", "PBCOZUM", "WIN_HESMAK", "HELPINDEX"}));
}

// ---- The feed pane's own footers and notices

TEST_F(CombinedWindows, FeedPaneShowsCurrentRationTotalsFromTheSecondSolveAndItsOwnNotices) {
    RationData d = withCurrentRation();
    d.nFeedEntryMode = 1;
    d.aFeedRows[1][columnIndex(FeedColumn::Fixed)] = numberText(1, 11, 3);
    load(std::move(d));
    auto* w = open<BYM_YMG_WIN>("YM_YMG_GIRIS");
    ASSERT_NE(w, nullptr);
    // The price save is the pane's context item only.
    EXPECT_EQ(w->menuAction("YMFIAKAYDISOR"), nullptr);
    const FeedTableModel& feeds = w->feedPane().model();
    const int current = FeedTableModel::columnOf(FeedColumn::CurrentAmount);
    const int difference = FeedTableModel::columnOf(FeedColumn::CurrentDifference);
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_FALSE(feeds.footerText(FeedTableModel::columnOf(FeedColumn::OptimalAmount)).isEmpty());
    EXPECT_TRUE(feeds.footerText(current).isEmpty());
    EXPECT_TRUE(feeds.footerText(difference).isEmpty());
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(feeds.footerText(current), "# 22.000");
    EXPECT_FALSE(feeds.footerText(difference).isEmpty());

    // Going to dry matter with a feed that has none: the pane's notice, and nothing changes.
    session.problem.setMatrixCell(0, 1, kBlankCell);
    w->CHANGEFMODE();
    EXPECT_EQ(prompter.last().text, "% KM 0.0 olarak bulunuyor\nSoya küspesi");
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    // Without a dry-matter row.
    session.problem.deleteNutrient(0);
    w->CHANGEFMODE();
    EXPECT_EQ(prompter.last().text, "KM oranı listede henüz yok...");
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    EXPECT_TRUE(w->menuAction("CHANGEFMODE", kCombinedAsFedItem)->isChecked());
}

}  // namespace
}  // namespace navo
