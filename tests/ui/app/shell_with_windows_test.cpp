// The shell with its child windows as a user meets them: the file keys and the save while an entry
// window shows its own menu, the solve command following rows added anywhere, and a window that
// refuses to close keeping the shell's command from going on.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "../../core/app/ration_fixture.h"
#include "../common/dialog_driver.h"
#include "../windows/grid_typing.h"
#include "app/application.h"
#include "core/app/session.h"
#include "core/farms/farm_state.h"
#include "core/farms/farm_table.h"
#include "core/farms/ration_register.h"
#include "core/ration/cell_text.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"
#include "ui/common/report_pads.h"
#include "ui/farms/farm_dialog.h"
#include "ui/farms/register_dialog.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/nasem_ration_model.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/reports/report_pad.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/nutrient_window.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class ShellWithWindows : public ::testing::Test {
  protected:
    ShellWithWindows() {
        shell = makeShell(session, prompter);
        shell->resize(1200, 700);
        shell->show();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
    }

    // Opens a ration file written from `data` as the user does; its first window comes up.
    void openRation(const std::string& name, const RationData& data) {
        test::writeRationFile(dir / name, data);
        ASSERT_TRUE(shell->DOOPENFILE(dir / name));
        QApplication::processEvents();
    }

    // The base farm as the log-in leaves it: its data folder and ration register made.
    void logInBaseFarm() {
        selectFarm(session.folders, session.farm, kBaseFarmCode);
        fs::create_directories(session.folders.cFarmDataFolder);
        ASSERT_TRUE(ISISLETMEEXIST(session.folders, session.farm, prompter));
        ASSERT_TRUE(loginFarmCodes(session.folders, prompter));
        ASSERT_TRUE(TEMRASDBFKONT(session.folders, prompter));
    }

    template <typename W>
    W* activeWindow() const {
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<W*>(sub->widget()) : nullptr;
    }

    // The window's own toolbar button of a command (the frame shows the window's toolbar).
    QAction* toolbarButton(const char* command) const {
        for (QToolBar* bar : shell->findChildren<QToolBar*>("windowToolbar"))
            for (QAction* a : bar->actions())
                if (a->objectName() == command) return a;
        return nullptr;
    }

    // The menu of the frame's menu bar titled `title`.
    QMenu* frameMenu(const QString& title) const {
        for (QAction* a : shell->menuBar()->actions())
            if (a->text() == title) return a->menu();
        return nullptr;
    }

    test::TempDir dir;
    test::ScriptedPrompter prompter;
    test::TempSession session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

// Ctrl+K and Ctrl+F keep working while the feed window shows its own menu: the value still in the cell
// editor is written first, the file is saved and the status bar says so.
TEST_F(ShellWithWindows, FileKeysSaveFromAnEntryWindowWithTheOpenEditorsValue) {
    openRation("KAYIT.RVD", test::threeFeedProblem());
    auto* w = activeWindow<BYM_GIR_WIN>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shell->windowMenuOwner(), w);
    const int price = FeedTableModel::columnOf(FeedColumn::Price);
    const std::size_t row = w->model().problemRow(0);
    w->grid()->setFocus();
    w->grid()->setCurrentIndex(w->model().index(0, price));
    QTest::keyClicks(w->grid(), "7");
    auto* editor = w->grid()->findChild<QLineEdit*>("cellEditor");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());

    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(session.problem.feedCell(row, FeedColumn::Price), "     7.0000");
    EXPECT_FALSE(session.problem.anyDataChanged());
    EXPECT_EQ(shell->statusBar()->currentMessage(), "Dosya başarıyla kaydedildi...");
    {
        // The file on disk holds the typed price.
        RationProblem back;
        back.setNutrientSystem(NutrientSystem::Base);
        test::ScriptedPrompter p;
        RationFileViews views;
        RationFileCommands reopen(back, p, views);
        ASSERT_TRUE(reopen.DOOPENFILE(dir / "KAYIT.RVD"));
        EXPECT_EQ(back.feedCell(row, FeedColumn::Price), "     7.0000");
    }

    // "Farklı Kaydet" from the same window, after another typed value.
    QString offered;
    shell->dialogs().chooseSaveAs = [&](QWidget*, const QString& initial, const QString&) {
        offered = initial;
        return std::make_pair(QString::fromStdString((dir / "KOPYA").string()), 1);
    };
    w->grid()->setCurrentIndex(w->model().index(1, price));
    QTest::keyClicks(w->grid(), "9");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(offered.toStdString(), (dir / "KAYIT.RVD").string());
    EXPECT_EQ(shell->rationFile(), dir / "KOPYA.RVD");
    EXPECT_EQ(session.problem.feedCell(w->model().problemRow(1), FeedColumn::Price), "     9.0000");
    EXPECT_EQ(shell->statusBar()->currentMessage(), "Dosya başarıyla farklı kaydedildi...");
    // The window keeps its menu; the shell's keys are its only shell items.
    EXPECT_EQ(shell->windowMenuOwner(), w);
    EXPECT_EQ(shell->action("KAYDET"), nullptr);
}

// Ctrl+K saves the open ration from every ration window that shows its own menu, whichever control of
// the window has the focus, and Ctrl+F offers to save it under another name.
TEST_F(ShellWithWindows, TheSaveKeysSaveTheRationFromEveryRationWindowWithItsOwnMenu) {
    openRation("KAYIT.RVD", test::threeFeedProblem());
    const char* const openers[] = {"YM_GIRIS",     "BM_GIRIS",     "BMO_GIRIS",    "AMAT_GIRIS", "YMG_GIRIS",
                                   "BM_BMO_GIRIS", "YM_YMG_GIRIS", "KMPKTPENCERE", "YM_BM_GIRIS"};
    for (const char* opener : openers) {
        SCOPED_TRACE(opener);
        ASSERT_TRUE(shell->runCommand(opener));
        QApplication::processEvents();
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(shell->windowMenuOwner(), sub->widget());
        // The keys reach the frame from the control the user works in.
        QWidget* focused = QApplication::focusWidget();
        if (!focused || !sub->isAncestorOf(focused)) {
            sub->widget()->setFocus();
            focused = QApplication::focusWidget() ? QApplication::focusWidget() : sub->widget();
        }
        session.problem.setFeedCell(0, FeedColumn::Lower, numberText(0.5, 11, 4));
        shell->statusBar()->clearMessage();
        QTest::keyClick(focused, Qt::Key_K, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(shell->statusBar()->currentMessage(), "Dosya başarıyla kaydedildi...");
        EXPECT_FALSE(session.problem.anyDataChanged());

        bool offered = false;
        shell->dialogs().chooseSaveAs = [&](QWidget*, const QString&, const QString&) {
            offered = true;
            return std::make_pair(QString(), 1);  // cancelled
        };
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sub->widget(), Qt::Key_F,
                        Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(offered);
    }
}

// Feeds or nutrients added while an entry window is active switch its solve item and toolbar button at
// once, and rows deleted switch them off again: no change of window is needed.
TEST_F(ShellWithWindows, TheSolveCommandFollowsRowsAddedInTheActiveWindow) {
    openRation("TEK.RVD", test::threeFeedProblem(1));
    auto* w = activeWindow<BYM_GIR_WIN>();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->menuAction("PBCOZUM"), nullptr);
    ASSERT_NE(toolbarButton("PBCOZUM"), nullptr);
    EXPECT_FALSE(w->menuAction("PBCOZUM")->isEnabled());
    EXPECT_FALSE(toolbarButton("PBCOZUM")->isEnabled());

    // A feed added (as the feed picker adds it) makes the ration solvable.
    TextRow feed(kFeedColumns, kBlankCell);
    feed[columnIndex(FeedColumn::Name)] = padRight("Soya küspesi", 30);
    feed[columnIndex(FeedColumn::Price)] = numberText(0.6, 11, 4);
    session.problem.addFeed(feed, "Soya küspesi", kBlankCell, true);
    EXPECT_TRUE(session.problem.results().lCanSolve);
    EXPECT_TRUE(w->menuAction("PBCOZUM")->isEnabled());
    EXPECT_TRUE(toolbarButton("PBCOZUM")->isEnabled());

    session.problem.deleteFeed(1);
    EXPECT_FALSE(w->menuAction("PBCOZUM")->isEnabled());
    EXPECT_FALSE(toolbarButton("PBCOZUM")->isEnabled());
}

TEST_F(ShellWithWindows, TheSolveCommandFollowsNutrientsAddedInTheNutrientWindow) {
    openRation("BM.RVD", test::threeFeedProblem(3, 1));
    ASSERT_TRUE(shell->runCommand("BM_GIRIS"));
    QApplication::processEvents();
    auto* w = activeWindow<BBM_GIR_WIN>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->menuAction("PBCOZUM")->isEnabled());
    TextRow row(kFullRowCells, kBlankCell);
    row[columnIndex(NutrientColumn::Name)] = padRight("HP", 15);
    row[columnIndex(NutrientColumn::Unit)] = padRight("%", 11);
    session.problem.addNutrient(row);
    EXPECT_TRUE(session.problem.results().lCanSolve);
    EXPECT_TRUE(w->menuAction("PBCOZUM")->isEnabled());
    EXPECT_TRUE(toolbarButton("PBCOZUM")->isEnabled());
}

NasemLibraryRecord nasemFeed(std::string name, double dm) {
    NasemLibraryRecord r;
    r.Fd_Name = std::move(name);
    r.Fd_Index = 3;
    r.values.emplace_back("Fd_DM", dm);
    return r;
}

// The NASEM window's save question answered "İptal" keeps the window: the command that wanted the
// windows closed stops there, the window stays registered, shown, active and with its menu, and the left
// pane stays as it was. "Hayır" then lets the command go on.
TEST_F(ShellWithWindows, ARefusedCloseStopsTheShellsCommand) {
    openRation("A.RVD", test::threeFeedProblem());
    test::writeRationFile(dir / "B.RVD", test::threeFeedProblem(2));
    ASSERT_TRUE(shell->runCommand("NASEMSAMFEED"));
    QApplication::processEvents();
    const QString name = QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption);
    QMdiSubWindow* sub = shell->GETDATAWINDOW(name);
    ASSERT_NE(sub, nullptr);
    auto* nasem = qobject_cast<NAS_SAMPLE_DWINDOW*>(sub->widget());
    ASSERT_NE(nasem, nullptr);
    EXPECT_FALSE(shell->SHOWLEFTPANE());
    nasem->ration().addFeeds({nasemFeed("Arpa", 88)});
    ASSERT_TRUE(test::typeInto(*nasem->grid(), 0, static_cast<int>(NasemColumn::RYM_MIKT), "5"));

    const auto refused = [&](const char* what) {
        SCOPED_TRACE(what);
        QApplication::processEvents();
        ASSERT_EQ(shell->GETDATAWINDOW(name), sub);
        EXPECT_TRUE(sub->isVisible());
        EXPECT_TRUE(sub->isMaximized());
        EXPECT_EQ(shell->GETDATAWINDOWS().size(), 1);
        EXPECT_EQ(shell->mdiArea()->activeSubWindow(), sub);
        EXPECT_EQ(shell->windowMenuOwner(), nasem);
        EXPECT_FALSE(shell->SHOWLEFTPANE());
        EXPECT_EQ(nasem->ration().rowCount(), 1u);
    };
    // Another window: not opened.
    prompter.queue(Answer::Cancel);
    ASSERT_TRUE(shell->runCommand("NRCSAMPLEFEED"));
    refused("NRC-2001 Süt");
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 1);
    // A report that closes the windows first: not written.
    const std::size_t asked = prompter.messages.size();
    prompter.queue(Answer::Cancel);
    ASSERT_TRUE(shell->runCommand("HMFIATLIST"));
    refused("Yem Maddesi Fiyatları");
    EXPECT_EQ(prompter.messages.size(), asked + 1);
    // Another ration: the open one stays.
    prompter.queue(Answer::Cancel);
    EXPECT_FALSE(shell->DOOPENFILE(dir / "B.RVD"));
    refused("Aç");
    EXPECT_EQ(shell->rationFile(), dir / "A.RVD");
    // Leaving the program: no question of its own.
    prompter.queue(Answer::Cancel);
    EXPECT_FALSE(shell->close());
    refused("Çıkış");
    EXPECT_EQ(prompter.last().text, "Aktif problem verileri değişti.\n\nDosyaya kaydetmek istiyor musunuz?");

    // "Hayır": the window closes and the command goes on.
    prompter.queue(Answer::No);
    ASSERT_TRUE(shell->runCommand("NRCSAMPLEFEED"));
    QApplication::processEvents();
    EXPECT_EQ(shell->GETDATAWINDOW(name), nullptr);
    EXPECT_NE(shell->GETDATAWINDOW("ORNEK_COZ_WIND"), nullptr);
}

// "Farklı Kaydet" with a name the register cannot hold: the user is told, and the dialog comes back
// with the typed name to be shortened; cancelling it then writes nothing.
TEST_F(ShellWithWindows, SaveAsWithANameTooLongAsksAgainWithTheTypedName) {
    openRation("KAYIT.RVD", test::threeFeedProblem());
    const QString typed = QString::fromStdString((dir / std::string(63, 'u')).string());
    const QString shorter = QString::fromStdString((dir / "KISA").string());
    QStringList offered;
    QStringList answers = {typed, typed, shorter};
    shell->dialogs().chooseSaveAs = [&](QWidget*, const QString& initial, const QString&) {
        offered << initial;
        return std::make_pair(answers.takeFirst(), 1);
    };
    ASSERT_TRUE(shell->FKAYDET());
    ASSERT_EQ(offered.size(), 3);
    EXPECT_EQ(offered[0].toStdString(), (dir / "KAYIT.RVD").string());
    EXPECT_EQ(offered[1], typed);
    EXPECT_EQ(offered[2], typed);
    EXPECT_NE(prompter.last().text.find("dosya adı çok uzun (67 karakter)"), std::string::npos);
    EXPECT_EQ(shell->rationFile(), dir / "KISA.RVD");

    answers = {typed, QString()};
    offered.clear();
    EXPECT_FALSE(shell->FKAYDET());
    EXPECT_EQ(offered, (QStringList{QString::fromStdString((dir / "KISA.RVD").string()), typed}));
    EXPECT_EQ(shell->rationFile(), dir / "KISA.RVD");
    EXPECT_FALSE(fs::exists(dir / (std::string(63, 'U') + ".RVD")));
}

// After "Farklı Kaydet" the code list shows the ration now open: the code of the registered file it was
// saved over, the placeholder for a name the register does not hold.
TEST_F(ShellWithWindows, AfterSaveAsTheCodeListShowsTheFileNowOpen) {
    ASSERT_NO_FATAL_FAILURE(logInBaseFarm());
    const fs::path data = session.folders.cFarmDataFolder;
    test::writeRationFile(data / "A.RVD", test::threeFeedProblem());
    test::writeRationFile(data / "B.RVD", test::threeFeedProblem(2));
    ASSERT_TRUE(appendRegisterRecords(
        session.folders, session.farm, prompter,
        {{"AKOD", "A", "NRC", {}, {}, "A.RVD"}, {"BKOD", "B", "NRC", {}, {}, "B.RVD"}}));
    shell->REFILLCB();
    ASSERT_TRUE(shell->DOOPENFILE(data / "A.RVD"));
    EXPECT_TRUE(shell->OCB()->currentText().endsWith("AKOD")) << shell->OCB()->currentText().toStdString();

    QString chosen = QString::fromStdString((data / "B").string());
    shell->dialogs().chooseSaveAs = [&](QWidget*, const QString&, const QString&) {
        return std::make_pair(chosen, 1);
    };
    prompter.queue(Answer::Yes);
    ASSERT_TRUE(shell->FKAYDET());
    EXPECT_EQ(shell->rationFile(), data / "B.RVD");
    EXPECT_TRUE(shell->OCB()->currentText().endsWith("BKOD")) << shell->OCB()->currentText().toStdString();

    chosen = QString::fromStdString((data / "C").string());
    ASSERT_TRUE(shell->FKAYDET());
    EXPECT_EQ(shell->rationFile(), data / "C.RVD");
    EXPECT_EQ(shell->OCB()->currentIndex(), 0);
}

// With no ration open, a ration chosen while a changed NASEM window is open asks the window first:
// "İptal" keeps the window and opens nothing; "Hayır" closes it and the ration opens.
TEST_F(ShellWithWindows, ARefusedCloseOpensNoRation) {
    test::writeRationFile(dir / "B.RVD", test::threeFeedProblem(2));
    ASSERT_TRUE(shell->runCommand("NASEMSAMFEED"));
    QApplication::processEvents();
    QMdiSubWindow* sub = shell->GETDATAWINDOW(QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption));
    ASSERT_NE(sub, nullptr);
    auto* nasem = qobject_cast<NAS_SAMPLE_DWINDOW*>(sub->widget());
    nasem->ration().addFeeds({nasemFeed("Arpa", 88)});
    ASSERT_TRUE(test::typeInto(*nasem->grid(), 0, static_cast<int>(NasemColumn::RYM_MIKT), "5"));

    prompter.queue(Answer::Cancel);
    EXPECT_FALSE(shell->DOOPENFILE(dir / "B.RVD"));
    QApplication::processEvents();
    EXPECT_FALSE(shell->rationOpen());
    EXPECT_TRUE(session.problem.feedNames().empty());
    EXPECT_EQ(shell->GETDATAWINDOWS().size(), 1);
    EXPECT_EQ(shell->mdiArea()->activeSubWindow(), sub);
    EXPECT_EQ(shell->windowMenuOwner(), nasem);

    prompter.queue(Answer::No);
    EXPECT_TRUE(shell->DOOPENFILE(dir / "B.RVD"));
    QApplication::processEvents();
    EXPECT_EQ(shell->rationFile(), dir / "B.RVD");
    EXPECT_EQ(shell->GETDATAWINDOW(QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption)), nullptr);
}

// The report pad opened from the NASEM window, which stays open beneath it: the frame shows the pad's
// menu and toolbar only, whichever child is active; when the pad closes the window has its own menu
// back and is drawn maximised as before, its buttons in the frame's menu bar.
TEST_F(ShellWithWindows, APadOverTheNasemWindowShowsItsOwnMenuAndGivesTheWindowsBack) {
    ASSERT_TRUE(shell->runCommand("NASEMSAMFEED"));
    QApplication::processEvents();
    QMdiSubWindow* sub = shell->GETDATAWINDOW(QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption));
    ASSERT_NE(sub, nullptr);
    auto* nasem = qobject_cast<NAS_SAMPLE_DWINDOW*>(sub->widget());
    ASSERT_EQ(shell->windowMenuOwner(), nasem);
    const auto visibleBars = [&] {
        QStringList names;
        for (QToolBar* bar : shell->findChildren<QToolBar*>())
            if (bar->isVisibleTo(shell.get()) && !bar->actions().isEmpty()) names << bar->objectName();
        return names;
    };
    const auto menuTitles = [&] {
        QStringList titles;
        for (QAction* a : shell->menuBar()->actions()) titles << a->text();
        return titles;
    };

    // Maximised: its content fills the work area from the top left corner, its buttons in the menu bar.
    const auto drawnAsBefore = [&] {
        return sub->isMaximized() && sub->pos() == QPoint(0, 0) &&
               nasem->mapTo(shell->mdiArea()->viewport(), QPoint(0, 0)) == QPoint(0, 0) &&
               sub->maximizedButtonsWidget() &&
               shell->menuBar()->cornerWidget(Qt::TopRightCorner) == sub->maximizedButtonsWidget();
    };
    ASSERT_TRUE(QTest::qWaitFor(drawnAsBefore, 2000));
    const QRect before = sub->geometry();

    shell->REPORTPAD(PadChildren::Keep);
    QApplication::processEvents();
    ASSERT_NE(shell->reportPads(), nullptr);
    ASSERT_TRUE(shell->reportPads()->hasOpenPads());
    ASSERT_TRUE(shell->GETDATAWINDOW(QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption)));
    const QStringList padMenu = {"&Dosya", "Ya&zım", "&Pencere", "&Araçlar", "&Yardım"};
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "the pad active" : "the NASEM window active");
        EXPECT_EQ(menuTitles(), padMenu);
        EXPECT_EQ(visibleBars().size(), 1) << visibleBars().join(',').toStdString();
        EXPECT_EQ(shell->windowMenuOwner(), nullptr);
        shell->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
    }

    shell->reportPads()->closeAllPads();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_FALSE(shell->reportPads()->hasOpenPads());
    EXPECT_EQ(shell->windowMenuOwner(), nasem);
    EXPECT_EQ(menuTitles().first(), "&Dosya");
    EXPECT_NE(nasem->menuAction("FILENEW2"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(drawnAsBefore, 2000));  // not restored, no band above it
    EXPECT_EQ(sub->geometry(), before);
}

// The pad's "Pencere" lists every open window, the NASEM window kept open beneath the pad among them,
// and choosing one brings it forward while the pad stays open.
TEST_F(ShellWithWindows, ThePadsWindowMenuListsTheNasemWindowBeneathIt) {
    ASSERT_TRUE(shell->runCommand("NASEMSAMFEED"));
    QApplication::processEvents();
    QMdiSubWindow* nasem = shell->GETDATAWINDOW(QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption));
    ASSERT_NE(nasem, nullptr);
    shell->REPORTPAD(PadChildren::Keep);
    QApplication::processEvents();
    ASSERT_NE(shell->mdiArea()->activeSubWindow(), nasem);

    QMenu* windows = frameMenu("&Pencere");
    ASSERT_NE(windows, nullptr);
    for (int shown = 0; shown < 2; ++shown) {  // listed afresh each time, not twice
        windows->popup(QPoint(0, 0));
        QApplication::processEvents();
        windows->hide();
    }
    QStringList listed;
    QAction* nasemItem = nullptr;
    for (QAction* a : windows->actions()) {
        if (!a->isCheckable()) continue;
        listed << a->text() + (a->isChecked() ? " *" : "");
        if (a->text().endsWith(QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption))) nasemItem = a;
    }
    EXPECT_EQ(listed, (QStringList{"&1 " + QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption), "&2 Adsız1 *"}));
    ASSERT_NE(nasemItem, nullptr);
    nasemItem->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shell->mdiArea()->activeSubWindow(), nasem);
    EXPECT_TRUE(shell->reportPads()->hasOpenPads());
    EXPECT_EQ(frameMenu("&Pencere"), windows);  // the pad's menu stays
}

// The caption names the open ration by one rule, whatever brought it there: by its name after the farm
// it was opened or saved under when it lies in that farm's data folder. A save under a new name, the
// ration register, a new farm and a report pad closed over the maximised NASEM window all keep it so.
TEST_F(ShellWithWindows, TheCaptionKeepsItsRuleAfterSaveAsRegisterNewFarmAndThePad) {
    ASSERT_NO_FATAL_FAILURE(logInBaseFarm());
    const fs::path data = session.folders.cFarmDataFolder;
    test::writeRationFile(data / "A.RVD", test::threeFeedProblem());
    ASSERT_TRUE(shell->DOOPENFILE(data / "A.RVD"));

    const QString opened = "NAVO_Qvz 2.7 - [Temel İşletme]> A.RVD";
    const QString saved = "NAVO_Qvz 2.7 - [Temel İşletme]> B.RVD";
    const QString overNasem = saved + " - [" + QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption) + "]";
    bool dialogSeen = false;
    struct Step {
        const char* what;
        std::function<void()> act;
        QString title;
    };
    const Step steps[] = {
        {"opened", [] {}, opened},
        {"saved as",
         [&] {
             shell->dialogs().chooseSaveAs = [&](QWidget*, const QString&, const QString&) {
                 return std::make_pair(QString::fromStdString((data / "B.RVD").string()), 1);
             };
             EXPECT_TRUE(shell->FKAYDET());
         },
         saved},
        {"registered",
         [&] {
             test::whenModal<IRASKODAD_EKLE_DLG>([&](IRASKODAD_EKLE_DLG* d) {
                 dialogSeen = true;
                 d->PBIPTAL();
             });
             EXPECT_TRUE(shell->runCommand("EXDOKODEKLE"));
             EXPECT_TRUE(dialogSeen);
         },
         saved},
        {"a new farm",
         [&] {
             dialogSeen = false;
             test::whenModal<ISLETME_DETAY_DLG>([&](ISLETME_DETAY_DLG* d) {
                 dialogSeen = true;
                 d->edit(0)->insert("YENI");
                 d->edit(1)->insert("Ali Veli");
                 test::childWithText<QPushButton>(d, "Tamam")->click();
             });
             EXPECT_TRUE(shell->runCommand("YENIISLETMEAC"));
             EXPECT_TRUE(dialogSeen);
             EXPECT_EQ(session.farm.cFarmCode, "YENI");
         },
         saved},
        {"the NASEM window", [&] { EXPECT_TRUE(shell->runCommand("NASEMSAMFEED")); }, overNasem},
        {"the pad closed over it",
         [&] {
             shell->REPORTPAD(PadChildren::Keep);
             QApplication::processEvents();
             // Closed as its "Kapat" closes it: the pad's frame restores the caption it found when it
             // is deleted, after the shell has named the NASEM window again.
             auto* pad = qobject_cast<PADWIN*>(shell->mdiArea()->activeSubWindow()->widget());
             ASSERT_NE(pad, nullptr);
             pad->closePad();
         },
         overNasem},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Every queued change and deferred deletion has run before the caption is read, so a caption
        // that is right only for a moment does not pass.
        QTest::qWait(50);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(shell->windowTitle().toStdString(), step.title.toStdString());
    }
}

}  // namespace
}  // namespace navo
