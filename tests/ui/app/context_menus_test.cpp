// The context menu of every window's grids, opened as a user opens it: a right-click and Shift+F10 in
// each grid of each window the shell opens. Each shows a menu whose every item runs a command that its
// owner or the shell has.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "../../core/app/ration_fixture.h"
#include "../../core/library/library_fixture.h"
#include "app/application.h"
#include "app/program_commands.h"
#include "core/app/session.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"

namespace navo {
namespace {

// The command ids of a menu's items, submenus walked; "" for an item that names none.
void collectItems(const QMenu* menu, QStringList& ids) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu())
            collectItems(a->menu(), ids);
        else
            ids << a->objectName();
    }
}

// What a right-click or a key in `view` shows: the items of the popup menu it opened, closed again.
QStringList popupItems(const std::function<void()>& open) {
    QStringList ids;
    bool shown = false;
    const auto take = [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            collectItems(menu, ids);
            menu->close();
        }
    };
    // A menu shown with exec() is read from inside its loop, one shown with popup() after the event.
    QTimer::singleShot(0, take);
    open();
    QApplication::processEvents();
    if (!shown) take();
    return shown ? ids : QStringList{"<no menu>"};
}

class ContextMenus : public ::testing::Test {
  protected:
    ContextMenus() {
        shell = makeShell(session, prompter);
        // A small library for the library editor.
        session.cRefMatrixType = "NQVZ27";
        test::writeDescriptions(session.dir.path(), LibraryType::NQVZ27, {{"KM", "%", 4}});
        test::writeMatrix(session.dir.path(), LibraryType::NQVZ27,
                          {{{"KOD", "1"}, {"YM_ADI", "Arpa"}}, {{"KOD", "2"}, {"YM_ADI", "Mısır"}}});
        shell->resize(1200, 700);
        shell->show();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        test::writeRationFile(dir / "A.RVD", test::threeFeedProblem());
        EXPECT_TRUE(shell->DOOPENFILE(dir / "A.RVD"));
        QApplication::processEvents();
    }

    test::TempDir dir;
    test::ScriptedPrompter prompter;
    test::TempSession session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

TEST_F(ContextMenus, EveryGridsMenuOpensByMouseAndKeyAndNamesCommandsThatExist) {
    struct Case {
        const char* command;                   // the shell's command that opens the window
        std::vector<std::string_view> owners;  // whose commands its menus run
    };
    const Case cases[] = {
        {"YM_GIRIS", {"BYM_GIR_WIN"}},
        {"BM_GIRIS", {"BBM_GIR_WIN"}},
        {"BMO_GIRIS", {"BBMO_GIR_WIN"}},
        {"AMAT_GIRIS", {"BAMAT_GIR_WIN"}},
        {"YMG_GIRIS", {"BYM_GRUBU_WIN"}},
        {"BM_BMO_GIRIS", {"BBM_GIR_WIN", "BBMO_GIR_WIN"}},
        {"YM_YMG_GIRIS", {"BYM_GIR_WIN", "BYM_GRUBU_WIN"}},
        {"KMPKTPENCERE", {"NQVZ_COMPACT_WIN"}},
        {"YM_BM_GIRIS", {"MAIN_ALGEBRAIC_WINDOW"}},
        {"MANUEL_COZUM", {"NQVZ_MAN_DWINDOW"}},
        {"NRCSAMPLEFEED", {"ORNEK_COZ_WIND"}},
        {"NASEMSAMFEED", {"NAS_CONT_MENU"}},
        {"RM_YAZIM", {"DW_CONT_MENU"}},
    };
    const CommandRegistry& registry = programCommands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        shell->CLOSEWINDOWSEXIST();
        QApplication::processEvents();
        ASSERT_TRUE(shell->runCommand(c.command));
        QApplication::processEvents();
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        int grids = 0;
        for (QAbstractItemView* view : sub->widget()->findChildren<QAbstractItemView*>()) {
            if (!view->isVisible() || qobject_cast<QHeaderView*>(view)) continue;
            ++grids;
            const QString name = view->objectName() + " in " + sub->widget()->metaObject()->className();
            std::vector<std::pair<const char*, QStringList>> shown;
            const QPoint at = view->viewport()->rect().center();
            shown.emplace_back("right-click", popupItems([&] {
                                   QContextMenuEvent e(QContextMenuEvent::Mouse, at,
                                                       view->viewport()->mapToGlobal(at));
                                   QApplication::sendEvent(view->viewport(), &e);
                               }));
            if (view->focusPolicy() != Qt::NoFocus) {
                view->setFocus();
                if (view->model() && view->model()->rowCount() > 0)
                    view->setCurrentIndex(view->model()->index(0, view->model()->columnCount() - 1));
                shown.emplace_back(
                    "Shift+F10", popupItems([&] { QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier); }));
            }
            for (const auto& [how, ids] : shown) {
                ASSERT_FALSE(ids.isEmpty()) << how << " " << name.toStdString();
                for (const QString& id : ids) {
                    bool known = false;
                    for (std::string_view owner : c.owners)
                        known = known || registry.lookup(owner, id.toStdString()) != nullptr;
                    EXPECT_TRUE(known) << how << " " << name.toStdString() << ": " << id.toStdString();
                }
            }
        }
        EXPECT_GT(grids, 0);
    }
    shell->CLOSEWINDOWSEXIST();
}

}  // namespace
}  // namespace navo
