// What the walks through every window of the shell share: a shown shell with a small library and an open
// ration, from which each window opens, and the items of a popup menu as a user opens it (a right-click,
// Shift+F10), read while it is shown and closed again.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../../core/app/ration_fixture.h"
#include "../../core/library/library_fixture.h"
#include "app/application.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"

namespace navo::test {

// A shell over `commands`, shown and active, with a library for the library editor and a three-feed
// ration open.
class WindowWalk : public ::testing::Test {
  protected:
    void startShell(const CommandRegistry& commands) {
        shell = makeShell(session, prompter, commands);
        session.cRefMatrixType = "NQVZ27";
        writeDescriptions(session.dir.path(), LibraryType::NQVZ27, {{"KM", "%", 4}});
        writeMatrix(session.dir.path(), LibraryType::NQVZ27,
                    {{{"KOD", "1"}, {"YM_ADI", "Arpa"}}, {{"KOD", "2"}, {"YM_ADI", "Mısır"}}});
        shell->resize(1200, 700);
        shell->show();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        writeRationFile(dir / "A.RVD", threeFeedProblem());
        EXPECT_TRUE(shell->DOOPENFILE(dir / "A.RVD"));
        QApplication::processEvents();
    }

    TempDir dir;
    ScriptedPrompter prompter;
    TempSession session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

struct PopupItem {
    QString id;    // the command the item names (the action's object name)
    QString text;  // as shown, "\t" and the key included when the text carries one
    QList<QKeySequence> keys;
    bool enabled = false;
};

// The items of `menu`, submenus walked.
inline void collectPopupItems(const QMenu* menu, std::vector<PopupItem>& items) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu())
            collectPopupItems(a->menu(), items);
        else
            items.push_back({a->objectName(), a->text(), a->shortcuts(), a->isEnabled()});
    }
}

// Runs `read` on the popup menu that `open` shows, while it is shown, and closes it; false when `open`
// shows none.
inline bool readPopupMenu(const std::function<void()>& open, const std::function<void(const QMenu&)>& read) {
    bool shown = false;
    const auto take = [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = true;
            read(*menu);
            menu->close();
        }
    };
    QTimer::singleShot(0, take);
    open();
    QApplication::processEvents();
    if (!shown) take();
    return shown;
}

// The items of the popup menu that `open` shows; nothing when it shows none.
inline std::optional<std::vector<PopupItem>> popupMenuItems(const std::function<void()>& open) {
    std::vector<PopupItem> items;
    if (!readPopupMenu(open, [&](const QMenu& menu) { collectPopupItems(&menu, items); }))
        return std::nullopt;
    return items;
}

}  // namespace navo::test
