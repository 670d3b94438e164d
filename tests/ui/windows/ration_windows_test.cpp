// The feed and feed-group windows in the shell: opening, typing into the grid, the solve with its
// status and sorted rows, the entry mode, the groups and the window's menu in the frame.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "../../core/app/ration_fixture.h"
#include "../common/dialog_driver.h"
#include "app/application.h"
#include "core/app/session.h"
#include "core/dialogs/group_definition.h"
#include "core/ration/unheld_ration_text.h"
#include "grid_typing.h"
#include "support/dialog_fakes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/group_table_model.h"
#include "ui/windows/compact_window.h"
#include "ui/windows/comparison_window.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/group_window.h"
#include "ui/windows/intake_percent_dialog.h"
#include "ui/windows/nutrient_window.h"

namespace navo {
namespace {

QStringList menuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    return titles;
}

class RationWindows : public ::testing::Test {
  protected:
    RationWindows() {
        shell = makeShell(session, prompter);
        RationData data = test::threeFeedProblem();
        data.aRoughageList = {"Mısır silajı"};
        session.problem.replaceData(std::move(data));
        session.problem.updateCanSolve(true);
        shell->resize(1200, 700);
        shell->show();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    }

    template <typename W>
    W* open(const char* name, SSHELLWINDOW::ChildShow show = SSHELLWINDOW::ChildShow::Tiled) {
        QMdiSubWindow* sub = shell->openChildWindow(
            name, [this] { return new W(*shell); }, show);
        shell->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return qobject_cast<W*>(sub->widget());
    }

    void type(EntryWindow& w, int row, int column, const QString& text) {
        test::typeIntoGrid(w, row, column, text);
    }

    QString statusTip(EntryWindow& w) const { return w.costBar()->statusButton()->toolTip(); }

    test::ScriptedPrompter prompter;
    test::TempSession session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

// A ration in the INRA nutrient system solves from the feed window like any other.
TEST_F(RationWindows, InraRationSolvesFromTheFeedWindow) {
    session.problem.replaceData(test::inraThreeFeedProblem());
    session.problem.updateCanSolve(true);
    auto* w = open<BYM_GIR_WIN>("BYM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(statusTip(*w), "Çözüm optimum");
    EXPECT_EQ(w->model().footerText(FeedTableModel::columnOf(FeedColumn::OptimalAmount)), "# 20.000");
    EXPECT_DOUBLE_EQ(session.problem.results().nOptimalCost, 5.687);
    // The test session has no INRA library: only its absence may be told.
    for (const auto& m : prompter.messages)
        EXPECT_NE(m.text.find("DBF dosyası yok"), std::string::npos) << m.text;
}

TEST_F(RationWindows, FeedWindowEditsSolvesAndShowsTheSortedSolution) {
    auto* w = open<BYM_GIR_WIN>("BYM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    FeedTableModel& m = w->model();
    EXPECT_EQ(w->windowTitle(), "Yem Maddesi Verileri");
    // The standard groups came with the window.
    EXPECT_EQ(session.problem.groupNames(), (std::vector<std::string>{"Kaba Yem Akt.", "Kesif Yem Akt."}));

    type(*w, 0, FeedTableModel::columnOf(FeedColumn::Price), "0,35");
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Price), "     0.3500");
    EXPECT_TRUE(session.problem.lPriceEdited());

    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(statusTip(*w), "Çözüm optimum");
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_FALSE(w->costBar()->box("SLE_COZUM_MAL")->text().trimmed().isEmpty());
    EXPECT_EQ(m.footerText(FeedTableModel::columnOf(FeedColumn::OptimalAmount)), "# 20.000");

    // The rows are shown largest solution first; an edit of a shown row reaches its own feed.
    const std::vector<std::size_t> order = m.rowOrder();
    ASSERT_EQ(order.size(), 3u);
    const double first = session.problem.feedNumber(order[0], FeedColumn::OptimalAmount).value_or(0);
    const double last = session.problem.feedNumber(order[2], FeedColumn::OptimalAmount).value_or(0);
    EXPECT_GE(first, last);
    type(*w, 0, FeedTableModel::columnOf(FeedColumn::Upper), "9");
    EXPECT_EQ(session.problem.feedCell(order[0], FeedColumn::Upper), "      9.000");
    EXPECT_EQ(statusTip(*w), "Çözüm yapılmadı");

    // A typed current-ration amount leaves the status as it is.
    ASSERT_TRUE(w->PBCOZUM());
    type(*w, 1, FeedTableModel::columnOf(FeedColumn::CurrentAmount), "4");
    EXPECT_EQ(statusTip(*w), "Çözüm optimum");
}

TEST_F(RationWindows, FeedWindowMenuReplacesTheShellsWhileActive) {
    ASSERT_NE(shell->action("FILEOPEN"), nullptr);
    auto* w = open<BYM_GIR_WIN>("BYM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shell->windowMenuOwner(), w);
    EXPECT_EQ(menuTitles(shell->menuBar()), (QStringList{"&Pencere", "Ya&zım", "&Araçlar", "&Yardım"}));
    EXPECT_EQ(shell->action("FILEOPEN"), nullptr);
    ASSERT_NE(w->menuAction("YMFIAKAYDISOR"), nullptr);
    EXPECT_FALSE(w->menuAction("YMFIAKAYDISOR")->isEnabled());
    EXPECT_TRUE(w->menuAction("CHANGEFMODE", 14982)->isChecked());  // the fixture enters dry matter
    EXPECT_FALSE(w->menuAction("CHANGEFMODE", 14980)->isChecked());

    // A price typed enables the price-save item.
    type(*w, 0, FeedTableModel::columnOf(FeedColumn::Price), "1");
    EXPECT_TRUE(w->menuAction("YMFIAKAYDISOR")->isEnabled());

    // The window's commands run on it; the shell's pass through (tiling the windows).
    w->menuAction("YMSTOKKONT")->trigger();
    EXPECT_FALSE(session.problem.stockFlags()[w->model().problemRow(0)]);

    w->CLOSE();
    QApplication::processEvents();
    EXPECT_EQ(shell->windowMenuOwner(), nullptr);
    EXPECT_NE(shell->action("FILEOPEN"), nullptr);
}

TEST_F(RationWindows, EntryModeConvertsOrIsRefused) {
    auto* w = open<BYM_GIR_WIN>("BYM_GIR_WIN");
    session.problem.setFeedCell(0, FeedColumn::Fixed, "      8.800");  // kg DM of Arpa, 88 % DM
    w->CHANGEFMODE();
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Fixed), "     10.000");
    EXPECT_EQ(w->modeCombo()->currentData().toInt(), 1);
    EXPECT_EQ(w->model().headerData(FeedTableModel::columnOf(FeedColumn::Fixed), Qt::Horizontal).toString(),
              "Sabit,\nKg");

    // A feed with a limit and no dry matter: the change is refused and everything stays.
    session.problem.setMatrixCell(0, 1, kBlankCell);
    session.problem.setFeedCell(1, FeedColumn::Lower, "      1.000");
    w->modeCombo()->setCurrentIndex(1);
    w->setEntryMode(2);
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    EXPECT_EQ(w->modeCombo()->currentData().toInt(), 1);
    EXPECT_EQ(prompter.last().text, "% KM 0.00 olarak bulunuyor\nSoya küspesi");
}

TEST_F(RationWindows, FeedWindowDeletesAFeedAfterTheQuestion) {
    auto* w = open<BYM_GIR_WIN>("BYM_GIR_WIN");
    w->grid()->setCurrentIndex(w->model().index(1, 0));
    prompter.queue(Answer::No);
    w->PBSIL();
    EXPECT_EQ(session.problem.feedCount(), 3u);
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(session.problem.feedNames(), (std::vector<std::string>{"Arpa", "Mısır silajı"}));
    EXPECT_EQ(w->model().rowCount(), 2);
    EXPECT_EQ(session.problem.groupMatrix().front().size(), 2u);
}

// The keyboard reaches what the mouse does: the menu key and Shift+F10 open the grid's context menu,
// Ctrl+Tab and Ctrl+F6 step to the next open window.
TEST_F(RationWindows, KeyboardOpensTheContextMenuAndSwitchesWindows) {
    auto* feeds = open<BYM_GIR_WIN>("BYM_GIR_WIN");
    feeds->grid()->setCurrentIndex(feeds->model().index(1, 0));
    feeds->grid()->setFocus();
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                shown = menu->metaObject()->className();
                menu->close();
            }
        });
        QTest::keyClick(feeds->grid(), key, modifiers);
        EXPECT_EQ(shown, "QMenu") << key;
    }

    // One data window is open at a time; report pads open beside it.
    auto* pad = new QPlainTextEdit;
    shell->mdiArea()->addSubWindow(pad)->show();
    shell->mdiArea()->setActiveSubWindow(shell->mdiArea()->subWindowList().front());
    shell->activateWindow();  // the closed popups took the activation with them
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    feeds->grid()->setFocus();
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_F6)}) {
        QWidget* before = shell->mdiArea()->activeSubWindow()->widget();
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : shell.get(), keys);
        QApplication::processEvents();
        EXPECT_NE(shell->mdiArea()->activeSubWindow()->widget(), before) << keys.toString().toStdString();
    }
}

TEST_F(RationWindows, GroupWindowDefinesGroupsSetsPercentLimitsAndSolves) {
    auto* w = open<BYM_GRUBU_WIN>("BYM_GRUBU_WIN");
    ASSERT_NE(w, nullptr);
    GroupTableModel& m = w->model();
    ASSERT_EQ(m.rowCount(), 2);                        // the standard groups
    EXPECT_TRUE(session.problem.isGroupMember(0, 2));  // the silage is the roughage

    test::ScriptedGroupDefiner definer;
    definer.answer = GroupDefinitionAnswer{true, {0, 1}, "Kesifler"};
    w->definer = &definer;
    w->PBEKLE();
    ASSERT_EQ(session.problem.groupCount(), 3u);
    EXPECT_EQ(session.problem.groupNames()[2], "Kesifler");
    EXPECT_TRUE(session.problem.isGroupMember(2, 0));
    EXPECT_FALSE(session.problem.isGroupMember(2, 2));

    // 35 % of the intake of 20 kg as the lower limit of the current group.
    w->grid()->setCurrentIndex(m.index(2, 0));
    w->askIntakePercent = [](int preset) -> std::optional<std::pair<int, std::string>> {
        EXPECT_EQ(preset, 2);  // the name column presets the fixed amount
        return std::make_pair(3, std::string("      7.000"));
    };
    w->YZDEGRPGIR();
    EXPECT_EQ(session.problem.groupCell(2, GroupColumn::Lower), "      7.000");

    // Typed limits follow the triple's rules: a fixed amount clears the limit.
    type(*w, 2, GroupTableModel::columnOf(GroupColumn::Fixed), "12,5");
    EXPECT_EQ(session.problem.groupCell(2, GroupColumn::Fixed), "     12.500");
    EXPECT_EQ(session.problem.groupCell(2, GroupColumn::Lower), kBlankCell);
    // A percent limit beside the fixed amount is refused with the notice.
    w->YZDEGRPGIR();
    EXPECT_EQ(session.problem.groupCell(2, GroupColumn::Lower), kBlankCell);
    EXPECT_EQ(prompter.last().text, "Alt/Üst sınır girişi için önce sabit girişi siliniz!");

    w->grid()->setCurrentIndex(m.index(2, GroupTableModel::columnOf(GroupColumn::Fixed)));
    w->FDELETE();
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(statusTip(*w), "Çözüm optimum");
    EXPECT_FALSE(session.problem.groupCell(2, GroupColumn::OptimalAmount).find_first_not_of(' ') ==
                 std::string::npos);

    // A new group takes a row whose name was cleared, renaming that group.
    w->grid()->setCurrentIndex(m.index(0, 0));
    w->FDELETE();
    EXPECT_EQ(session.problem.groupNames()[0], "");
    definer.answer = GroupDefinitionAnswer{true, {1, 2}, "Yeni"};
    w->PBEKLE();
    ASSERT_EQ(session.problem.groupCount(), 3u);
    EXPECT_EQ(session.problem.groupNames()[0], "Yeni");
    EXPECT_TRUE(session.problem.isGroupMember(0, 1));
    EXPECT_FALSE(session.problem.isGroupMember(0, 0));
    EXPECT_EQ(session.problem.groupCell(0, GroupColumn::Name), "Yeni                ");

    // Deleting a group keeps names, rows and members in step.
    w->grid()->setCurrentIndex(m.index(0, 0));
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(session.problem.groupNames(), (std::vector<std::string>{"Kesif Yem Akt.", "Kesifler"}));
    EXPECT_FALSE(session.problem.isGroupMember(1, 2));  // the rows of the matrix moved with their names
    EXPECT_EQ(session.problem.groupMatrix().size(), 2u);
}

// The feed panes of the feed, comparison and compact windows keep the typed prices with the ration: a
// price typed in any of them enables the price-save item at once, and an answer clears it. A typed
// current-ration amount marks the shown solution out of date in the compact window only; the other two follow
// the cell's rule.
TEST_F(RationWindows, FeedPanesShareTheTypedPricesAndKeepTheirSolveMark) {
    constexpr auto kMaximised = SSHELLWINDOW::ChildShow::Maximised;
    struct Case {
        const char* name;
        std::function<EntryWindow*()> open;
        bool amountMarksUnsolved;
        bool inWindowMenu;  // the pane windows have the price-save item in their context menus only
    };
    const Case cases[] = {
        {"comparison", [this] { return open<MAIN_ALGEBRAIC_WINDOW>("MAIN_ALGEBRAIC_WINDOW", kMaximised); },
         false, false},
        {"feed", [this] { return open<BYM_GIR_WIN>("BYM_GIR_WIN", kMaximised); }, false, true},
        {"compact", [this] { return open<NQVZ_COMPACT_WIN>("NQVZ_COMPACT_WIN", kMaximised); }, true, false},
    };
    // Closing a window offers nothing while the ration does not take its prices from the library.
    session.settings.lReadyMatrixSource = false;
    const int price = FeedTableModel::columnOf(FeedColumn::Price);
    const int amount = FeedTableModel::columnOf(FeedColumn::CurrentAmount);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RationData data = test::threeFeedProblem();
        data.aRoughageList = {"Mısır silajı"};
        session.problem.replaceData(std::move(data));
        session.problem.updateCanSolve(true);
        EntryWindow* w = c.open();
        ASSERT_NE(w, nullptr);
        QAction* item = w->menuAction("YMFIAKAYDISOR");
        ASSERT_EQ(item != nullptr, c.inWindowMenu);
        if (item) {
            EXPECT_FALSE(item->isEnabled());
        }
        // The pane's own hooks as the grid calls them after a typed cell (the typing itself is each
        // window's own test).
        const EntryHooks& hooks = w->grid()->entryDelegate().hooks();
        const auto typed = [&](int column) {
            hooks.afterStore(0, column, *w->grid()->rules().find(column), StoreKind::Typed);
        };
        typed(price);
        EXPECT_TRUE(session.problem.lPriceEdited());
        EXPECT_TRUE(w->commandState().window.pricesEdited);
        if (item) {
            EXPECT_TRUE(item->isEnabled());
        }
        EXPECT_EQ(statusTip(*w), "Çözüm yapılmadı");

        ASSERT_TRUE(w->PBCOZUM());
        typed(amount);
        EXPECT_EQ(statusTip(*w), c.amountMarksUnsolved ? "Çözüm yapılmadı" : "Çözüm optimum");
        if (&c == &cases[2]) break;  // the compact window stays open for the last step
        w->CLOSE();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An answer in the compact window clears the ration's typed prices.
    auto* compact = qobject_cast<NQVZ_COMPACT_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(compact, nullptr);
    ASSERT_TRUE(session.problem.lPriceEdited());
    session.settings.lReadyMatrixSource = true;
    prompter.queue(Answer::No);
    compact->YMFIAKAYDISOR();
    EXPECT_FALSE(session.problem.lPriceEdited());
    EXPECT_FALSE(compact->commandState().window.pricesEdited);
}

TEST_F(RationWindows, DecliningThePriceSaveWritesNothing) {
    session.settings.lReadyMatrixSource = true;
    auto* w = open<BYM_GIR_WIN>("BYM_GIR_WIN");
    type(*w, 0, FeedTableModel::columnOf(FeedColumn::Price), "2");
    ASSERT_TRUE(session.problem.lPriceEdited());
    const std::size_t shown = prompter.messages.size();
    prompter.queue(Answer::No);
    w->YMFIAKAYDISOR();
    ASSERT_EQ(prompter.messages.size(), shown + 1);  // the question only: no library was opened
    EXPECT_EQ(prompter.last().text, "\nYem maddesi fiyatları değişti!\nTemel matrise kaydedilsin mi?");
    EXPECT_FALSE(session.problem.lPriceEdited());
    EXPECT_FALSE(w->menuAction("YMFIAKAYDISOR")->isEnabled());
}

TEST_F(RationWindows, IntakePercentDialogComputesTheLimit) {
    session.problem.setNutrientCell(1, NutrientColumn::Fixed, "     20.000");  // KMT
    YZDE_GRUP_GIR dialog(shell.get(), session.problem, prompter, 3);
    ASSERT_TRUE(dialog.ready());
    EXPECT_NE(test::childWithText<QRadioButton>(&dialog, "Üst Sınır"), nullptr);
    EXPECT_EQ(dialog.SINTYPE(), 3);
    EXPECT_FALSE(dialog.okButton()->isEnabled());
    dialog.percentBox()->setCurrentIndex(dialog.percentBox()->findText("35.00"));
    emit dialog.percentBox()->activated(dialog.percentBox()->currentIndex());
    EXPECT_EQ(dialog.CALCVAL(), "      7.000");
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    EXPECT_EQ(dialog.valueLabel()->text(), "Hesaplanan değer (kg/kg): 7.000");

    YZDE_GRUP_GIR none(shell.get(), RationProblem{}, prompter);
    EXPECT_FALSE(none.ready());
    EXPECT_EQ(prompter.last().text, "Besin maddesi ihtiyaçları girilmedi/hesaplanmadı!");
}

// "Yüzde Grup Gir" from the group window: the percentage the field shows when it is left (Tab) or
// confirmed (Enter, which moves on to "Tamam") is the one written, never an earlier list choice; a
// decimal comma is the point.
TEST_F(RationWindows, TheTypedGroupPercentageIsTheOneWritten) {
    session.problem.setNutrientCell(1, NutrientColumn::Fixed, "     20.000");  // KMT
    auto* w = open<BYM_GRUBU_WIN>("BYM_GRUBU_WIN");
    const int lower = GroupTableModel::columnOf(GroupColumn::Lower);
    struct Case {
        const char* typed;
        Qt::Key leave;
        const char* shown;
        const char* written;
    };
    for (const Case c : {Case{"12,5", Qt::Key_Tab, "12.50", "      2.500"},
                         Case{"12.5", Qt::Key_Return, "12.50", "      2.500"},
                         Case{"5", Qt::Key_Return, "5.00", "      1.000"}}) {
        SCOPED_TRACE(c.typed);
        w->grid()->setCurrentIndex(w->model().index(0, lower));
        QString shown;
        bool okFocused = false;
        test::whenModal<YZDE_GRUP_GIR>([&](YZDE_GRUP_GIR* d) {
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            QComboBox* box = d->percentBox();
            // A list choice first, then a typed percentage over it.
            box->setCurrentIndex(box->findText("35.00"));
            emit box->activated(box->currentIndex());
            box->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClicks(box, c.typed);
            QTest::keyClick(box, c.leave);
            shown = box->currentText();
            okFocused = QApplication::focusWidget() == d->okButton();
            d->okButton()->click();
        });
        w->YZDEGRPGIR();
        EXPECT_EQ(shown, c.shown);
        if (c.leave == Qt::Key_Return) {
            EXPECT_TRUE(okFocused) << "Enter moves the focus on to Tamam";
        }
        EXPECT_EQ(session.problem.groupCell(0, GroupColumn::Lower), c.written);
    }
}

TEST_F(RationWindows, AGroupNameIsTypedInTheFrozenColumn) {
    auto* w = open<BYM_GRUBU_WIN>("BYM_GRUBU_WIN");
    EntryGrid& grid = *w->grid();
    grid.setFocus();
    grid.setCurrentIndex(w->model().index(1, 0));
    QTest::keyClick(&grid, 'Y');
    QLineEdit* editor = nullptr;
    for (auto* e : grid.frozenColumn()->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "em 2");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(session.problem.groupNames()[1], "Yem 2");
    EXPECT_EQ(session.problem.groupCell(1, GroupColumn::Name), "Yem 2               ");
}

TEST_F(RationWindows, ClosingTheGroupWindowEmptiesTheClipboard) {
    auto* w = open<BYM_GRUBU_WIN>("BYM_GRUBU_WIN");
    w->grid()->setCurrentIndex(w->model().index(0, 0));
    w->COPY();
    EXPECT_EQ(asString(session.uCellClipboard).substr(0, 13), "Kaba Yem Akt.");
    w->CLOSE();
    QApplication::processEvents();
    EXPECT_TRUE(asString(session.uCellClipboard).empty());
}

// A user's walk: open a ration (the feed window comes up), type prices and limits, toggle stock,
// switch the entry mode, solve and read the sorted solution; then set a group limit and solve again.
TEST_F(RationWindows, UserWalkFromOpeningToTheSecondSolve) {
    test::TempDir dir;
    session.problem.reset();
    test::writeRationFile(dir / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(shell->DOOPENFILE(dir / "UC YEM.RVD"));
    QApplication::processEvents();
    auto* w = qobject_cast<BYM_GIR_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shell->windowMenuOwner(), w);
    FeedTableModel& m = w->model();

    type(*w, 0, FeedTableModel::columnOf(FeedColumn::Price), "0,32");
    type(*w, 1, FeedTableModel::columnOf(FeedColumn::Upper), "2");
    type(*w, 0, FeedTableModel::columnOf(FeedColumn::CurrentAmount), "10");
    type(*w, 2, FeedTableModel::columnOf(FeedColumn::CurrentAmount), "12");
    w->grid()->setCurrentIndex(m.index(1, 0));
    w->YMSTOKKONT();
    w->YMSTOKKONT();  // back in stock
    // The shell's save reaches the window by name and commits an open editor.
    w->grid()->setCurrentIndex(m.index(2, FeedTableModel::columnOf(FeedColumn::Price)));
    QTest::keyClick(w->grid(), '3');
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "SONKONT2", Qt::DirectConnection));
    EXPECT_EQ(session.problem.feedCell(m.problemRow(2), FeedColumn::Price), "     3.0000");
    type(*w, 2, FeedTableModel::columnOf(FeedColumn::Price), "0,15");
    w->CHANGEFMODE();  // dry matter to as fed
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    EXPECT_EQ(session.problem.feedCell(1, FeedColumn::Upper), "      2.247");  // 2 kg DM at 89 %
    test::walkShot(*shell, "1-feed-window-typed");

    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_FALSE(w->costBar()->box("SLE_MCOZUM_MAL")->text().trimmed().isEmpty());  // the current ration
    EXPECT_EQ(w->costBar()->box("SLE_KESYEM")->text().trimmed(), "100.00");
    EXPECT_EQ(m.footerText(FeedTableModel::columnOf(FeedColumn::OptimalAmount)), "# 20.000");
    test::walkShot(*shell, "2-feed-window-solved");

    ASSERT_TRUE(shell->runCommand("YMG_GIRIS"));
    QApplication::processEvents();
    auto* g = qobject_cast<BYM_GRUBU_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->model().rowCount(), 2);
    // Without a library no feed is a roughage: every feed is in the concentrate group (row 1).
    type(*g, 1, GroupTableModel::columnOf(GroupColumn::Lower), "15");
    EXPECT_EQ(g->costBar()->shownState(), SolveState::NotSolved);
    ASSERT_TRUE(g->PBCOZUM());
    EXPECT_EQ(g->costBar()->shownState(), SolveState::Optimum);
    EXPECT_NEAR(session.problem.groupNumber(1, GroupColumn::OptimalAmount).value_or(0), 20.0, 0.0005);
    EXPECT_EQ(session.problem.results().nSolveCount, 2);
    test::walkShot(*shell, "3-group-window-solved");
}

// A group name the ration file cannot hold is refused as the cell is left, by the column's name, the
// cell selected and the name kept as it was; a name it holds is then taken.
TEST_F(RationWindows, AGroupNameTheRationFileCannotHoldIsRefusedInTheGrid) {
    auto* w = open<BYM_GRUBU_WIN>("BYM_GRUBU_WIN");
    ASSERT_NE(w, nullptr);
    const int name = GroupTableModel::columnOf(GroupColumn::Name);
    const std::string before = session.problem.groupCell(1, GroupColumn::Name);
    for (const char* typed : {"Mısır ≤ silaj", "Kesif ₺"}) {
        SCOPED_TRACE(typed);
        prompter.messages.clear();
        // Typed over the name and left by Tab, which would move on to the next cell.
        EntryGrid& grid = *w->grid();
        grid.setFocus();
        grid.setCurrentIndex(w->model().index(1, name));
        QTest::keyClick(&grid, 'A');  // a key opens the editor, as typing does
        QLineEdit* editor = nullptr;
        for (QWidget* viewport :
             {grid.viewport(), grid.frozenColumn() ? grid.frozenColumn()->viewport() : nullptr})
            for (auto* e : viewport ? viewport->findChildren<QLineEdit*>() : QList<QLineEdit*>())
                if (e->isVisible()) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->insert(QString::fromUtf8(typed));  // as a keyboard layout with the character gives it
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(prompter.messages.size(), 1u);
        const std::string character = std::string(typed).find("≤") != std::string::npos ? "≤" : "₺";
        EXPECT_EQ(prompter.last().text, "Yem maddesi grubu adı \"" + std::string(typed) +
                                            "\" içinde dosyaya yazılamayan bir karakter var: \"" + character +
                                            "\". " + std::string(kUnheldTextAdvice));
        EXPECT_EQ(session.problem.groupCell(1, GroupColumn::Name), before);
        EXPECT_EQ(w->grid()->currentIndex(), w->model().index(1, name));
    }
    prompter.messages.clear();
    type(*w, 1, name, "Kesif Yem");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(trimText(session.problem.groupCell(1, GroupColumn::Name)), "Kesif Yem");
}

}  // namespace
}  // namespace navo
