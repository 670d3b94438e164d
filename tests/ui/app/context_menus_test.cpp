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

#include "app/program_commands.h"
#include "core/app/session.h"
#include "ui/app/shell_window.h"
#include "window_walk.h"

namespace navo {
namespace {

// The command ids of the items of the popup menu that `open` shows; "<no menu>" when it shows none.
QStringList popupItems(const std::function<void()>& open) {
    const auto items = test::popupMenuItems(open);
    if (!items) return {"<no menu>"};
    QStringList ids;
    for (const test::PopupItem& item : *items) ids << item.id;
    return ids;
}

class ContextMenus : public test::WindowWalk {
  protected:
    ContextMenus() { startShell(programCommands()); }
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
