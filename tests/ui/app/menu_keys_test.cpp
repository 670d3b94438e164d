// The keys of every window the shell shows, pressed as a user presses them: within a window each heading
// of a menu bar has a letter of its own, no key is both an item's key and the mnemonic of a heading of
// its menu bar, no two commands share a key, each
// key an item shows (the item's shortcut, or the key its text names after a tab) runs that item's
// command, and a key that runs one of the window's own commands is shown by an item of that command.
// The commands only record that they ran while the keys are pressed, so no dialog opens and nothing
// closes.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "app/program_commands.h"
#include "core/app/help.h"
#include "core/app/session.h"
#include "core/nutrition/nasem/nasem_feed.h"
#include "ui/app/shell_window.h"
#include "ui/common/help_key.h"
#include "ui/common/menu_bar_letters.h"
#include "ui/common/turkish_mnemonics.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "window_walk.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

QString keyText(const QKeySequence& key) {
    return key.toString(QKeySequence::PortableText);
}

// An item as the window shows it: its command, the keys it shows, whether it is on, and the grid whose
// context menu holds it (null for a menu bar's item).
struct ShownItem {
    std::string id;
    QStringList keys;
    bool enabled = false;
    QAbstractItemView* grid = nullptr;
};

// The keys an item shows: its shortcut (a menu shows the first of several), and the key its text names
// after a tab.
QStringList shownKeys(const QString& text, const QList<QKeySequence>& shortcuts) {
    QStringList keys;
    if (!shortcuts.isEmpty()) keys << keyText(shortcuts.front());
    if (const qsizetype tab = text.indexOf('\t'); tab >= 0) {
        const QString named = keyText(QKeySequence(text.mid(tab + 1)));
        if (!named.isEmpty() && !keys.contains(named)) keys << named;
    }
    return keys;
}

void collectBarItems(const QMenu* menu, std::vector<ShownItem>& items) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu())
            collectBarItems(a->menu(), items);
        else if (!a->objectName().isEmpty())
            items.push_back(
                {a->objectName().toStdString(), shownKeys(a->text(), a->shortcuts()), a->isEnabled()});
    }
}

// The menu bars the window shows: the frame's, and one of the window's own.
std::vector<QMenuBar*> menuBarsOf(SSHELLWINDOW& shell, QWidget* window) {
    std::vector<QMenuBar*> bars{shell.menuBar()};
    if (window)
        for (QMenuBar* own : window->findChildren<QMenuBar*>())
            if (own->isVisible()) bars.push_back(own);
    return bars;
}

// The grids of the window that a user can click into.
std::vector<QAbstractItemView*> gridsOf(QWidget* window) {
    std::vector<QAbstractItemView*> grids;
    if (!window) return grids;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (view->isVisible() && !qobject_cast<QHeaderView*>(view) && view->focusPolicy() != Qt::NoFocus)
            grids.push_back(view);
    return grids;
}

// Puts the focus into `grid` on the first cell of its first row.
void focusGrid(QAbstractItemView* grid) {
    grid->setFocus();
    if (grid->model() && grid->model()->rowCount() > 0) grid->setCurrentIndex(grid->model()->index(0, 0));
    QApplication::processEvents();
}

class MenuKeys : public test::WindowWalk {
  protected:
    // Every owner whose commands the windows below run (the shell's among them).
    static constexpr std::string_view kOwners[] = {
        kShellOwner,          "BYM_GIR_WIN",           "BBM_GIR_WIN",      "BBMO_GIR_WIN",
        "BAMAT_GIR_WIN",      "BYM_GRUBU_WIN",         "BBM_BMO_WIN",      "BYM_YMG_WIN",
        "NQVZ_COMPACT_WIN",   "MAIN_ALGEBRAIC_WINDOW", "NQVZ_MAN_DWINDOW", "ORNEK_COZ_WIND",
        "NAS_SAMPLE_DWINDOW", "NAS_CONT_MENU",         "RM_EDIT_WINDOW",   "DW_CONT_MENU",
        "BM_EDIT_WIN"};

    MenuKeys() : registry(programCommands()) {
        for (std::string_view owner : kOwners)
            for (const Command& c : registry.commands(owner)) {
                if (!c.run) continue;
                registry.setRun(owner, c.id, [this, id = c.id, run = c.run](CommandContext& context) {
                    if (recording) {
                        ran.push_back(id);
                        return;
                    }
                    run(context);
                });
            }
        startShell(registry);
    }

    // The commands that `key`, pressed in `grid` (on its first cell) or else in the work area, runs.
    std::vector<std::string> press(QAbstractItemView* grid, const QString& key) {
        // A closed popup leaves no window active on the test platform; the frame is made active again
        // before the focus goes where the key is pressed.
        if (QApplication::activeWindow() != shell.get()) {
            shell->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        }
        QWidget* target = grid ? static_cast<QWidget*>(grid) : shell->mdiArea();
        if (grid)
            focusGrid(grid);
        else
            target->setFocus();
        ran.clear();
        recording = true;
        QTest::keySequence(target, QKeySequence(key));
        QApplication::processEvents();
        recording = false;
        return ran;
    }

    // Closes every child window and opens the one the shell's command `opener` opens: its widget; null
    // for "" (the shell's own menu) or when none opened.
    QWidget* openOnly(const char* opener) {
        shell->CLOSEWINDOWSEXIST();
        QApplication::processEvents();
        if (!*opener) return nullptr;
        EXPECT_TRUE(shell->runCommand(opener));
        QApplication::processEvents();
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // The items of the window's menu bars and of its grids' context menus.
    std::vector<ShownItem> shownItems(QWidget* window) {
        std::vector<ShownItem> items;
        for (QMenuBar* bar : menuBarsOf(*shell, window))
            for (QAction* heading : bar->actions())
                if (heading->menu()) collectBarItems(heading->menu(), items);
        for (QAbstractItemView* grid : gridsOf(window)) {
            focusGrid(grid);
            const QPoint at = grid->viewport()->rect().center();
            const auto popup = test::popupMenuItems([&] {
                QContextMenuEvent e(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
                QApplication::sendEvent(grid->viewport(), &e);
            });
            if (!popup) continue;
            for (const test::PopupItem& p : *popup)
                items.push_back({p.id.toStdString(), shownKeys(p.text, p.keys), p.enabled, grid});
        }
        return items;
    }

    CommandRegistry registry;
    bool recording = false;
    std::vector<std::string> ran;
};

// The shell's own menu (""), and the shell's commands that open each of its windows.
constexpr const char* kWindowOpeners[] = {"",
                                          "YM_GIRIS",
                                          "BM_GIRIS",
                                          "BMO_GIRIS",
                                          "AMAT_GIRIS",
                                          "YMG_GIRIS",
                                          "BM_BMO_GIRIS",
                                          "YM_YMG_GIRIS",
                                          "KMPKTPENCERE",
                                          "YM_BM_GIRIS",
                                          "MANUEL_COZUM",
                                          "NRCSAMPLEFEED",
                                          "NASEMSAMFEED",
                                          "RM_YAZIM",
                                          "RM_BMEDITWIN"};

NasemLibraryRecord nasemFeed(std::string name) {
    NasemLibraryRecord r;
    r.Fd_Name = std::move(name);
    r.Fd_Index = 3;
    r.values.emplace_back("Fd_DM", 88.0);
    return r;
}

TEST_F(MenuKeys, EveryShownKeyRunsItsItemAndNoKeyServesTwo) {
    struct Case {
        const char* opener;  // the shell's command that opens the window; "" for the shell's own menu
        std::vector<std::string_view> owners;  // the window's own commands
        std::function<void(QWidget* window)> prepare{};
        // A key that two commands of the window carry in their menus, and the one it runs in its grid.
        std::map<QString, std::string> shared{};
    };
    const Case cases[] = {
        {"", {kShellOwner}},
        {"YM_GIRIS", {"BYM_GIR_WIN"}},
        {"BM_GIRIS", {"BBM_GIR_WIN"}},
        {"BMO_GIRIS", {"BBMO_GIR_WIN"}},
        {"AMAT_GIRIS", {"BAMAT_GIR_WIN"}},
        {"YMG_GIRIS", {"BYM_GRUBU_WIN"}},
        {"BM_BMO_GIRIS", {"BBM_BMO_WIN", "BBM_GIR_WIN", "BBMO_GIR_WIN"}},
        {"YM_YMG_GIRIS", {"BYM_YMG_WIN", "BYM_GIR_WIN", "BYM_GRUBU_WIN"}},
        {"KMPKTPENCERE", {"NQVZ_COMPACT_WIN"}},
        {"YM_BM_GIRIS", {"MAIN_ALGEBRAIC_WINDOW"}},
        // The frame keeps the shell's menu, where Ctrl+X ends the program; in the window's grid it cuts.
        {"MANUEL_COZUM", {"NQVZ_MAN_DWINDOW"}, {}, {{"Ctrl+X", "CUT"}}},
        {"NRCSAMPLEFEED", {"ORNEK_COZ_WIND"}},
        // With feeds in its grid, so that its clipboard items are on.
        {"NASEMSAMFEED",
         {"NAS_SAMPLE_DWINDOW", "NAS_CONT_MENU"},
         [](QWidget* w) {
             qobject_cast<NAS_SAMPLE_DWINDOW*>(w)->ration().addFeeds({nasemFeed("Arpa"), nasemFeed("Saman")});
         }},
        {"RM_YAZIM", {"RM_EDIT_WINDOW", "DW_CONT_MENU"}},
        {"RM_BMEDITWIN", {"BM_EDIT_WIN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        QWidget* window = openOnly(c.opener);
        if (*c.opener) {
            ASSERT_NE(window, nullptr);
            if (c.prepare) c.prepare(window);
            QApplication::processEvents();
        }
        const std::vector<ShownItem> items = shownItems(window);
        ASSERT_FALSE(items.empty());
        const std::vector<QAbstractItemView*> grids = gridsOf(window);

        // Every heading of the menu bars shown at once (a window's own bar below the frame's) opens with
        // its own Alt letter.
        const std::vector<QMenuBar*> shownBars = menuBarsOf(*shell, window);
        EXPECT_EQ(test::headingsSharingALetter({shownBars.begin(), shownBars.end()}), "");

        // No heading's mnemonic is an item's key.
        std::set<QString> mnemonics;
        for (QMenuBar* bar : menuBarsOf(*shell, window))
            for (QAction* heading : bar->actions())
                if (const QChar letter = mnemonicOf(heading->text()); !letter.isNull())
                    mnemonics.insert(keyText(QKeySequence(QStringLiteral("Alt+") + letter)));
        // No two commands share a key.
        std::map<QString, std::set<std::string>> commandsOfKey;
        for (const ShownItem& item : items)
            for (const QString& key : item.keys) {
                EXPECT_FALSE(mnemonics.count(key)) << key.toStdString() << " of " << item.id;
                commandsOfKey[key].insert(item.id);
            }
        for (const auto& [key, ids] : commandsOfKey) {
            if (c.shared.count(key)) continue;
            EXPECT_EQ(ids.size(), 1u) << key.toStdString();
        }

        // Each key an item shows runs the item's command.
        for (const ShownItem& item : items) {
            if (!item.enabled) continue;
            for (const QString& key : item.keys) {
                if (const auto shared = c.shared.find(key);
                    shared != c.shared.end() && shared->second != item.id)
                    continue;
                QAbstractItemView* grid = item.grid ? item.grid : grids.empty() ? nullptr : grids.front();
                const auto commands = press(grid, key);
                EXPECT_NE(std::find(commands.begin(), commands.end(), item.id), commands.end())
                    << key.toStdString() << " shown by " << item.id;
            }
        }

        // A key that runs one of the window's own commands that an item holds is shown by an item of that
        // command. The keys tried: those of the window's commands, and the clipboard's.
        std::set<QString> candidates{"Ctrl+X", "Ctrl+C", "Ctrl+V", "Del"};
        for (std::string_view owner : c.owners)
            for (const Command& command : registry.commands(owner))
                for (const QString& k :
                     QString::fromStdString(command.shortcut).split(';', Qt::SkipEmptyParts))
                    candidates.insert(keyText(QKeySequence(k)));
        for (QAbstractItemView* grid : grids.empty() ? std::vector<QAbstractItemView*>{nullptr} : grids) {
            for (const QString& key : candidates) {
                for (const std::string& id : press(grid, key)) {
                    bool own = false;
                    for (std::string_view owner : c.owners) own = own || registry.find(owner, id);
                    bool held = false;
                    bool shown = false;
                    for (const ShownItem& item : items) {
                        held = held || item.id == id;
                        shown = shown || (item.id == id && item.keys.contains(key));
                    }
                    if (!own || !held) continue;
                    EXPECT_TRUE(shown) << key.toStdString() << " runs " << id << " but no item shows it";
                }
            }
        }
    }
    shell->CLOSEWINDOWSEXIST();
}

// Every item of every menu a window shows, in its menu bars and in its grids' context menus, has a letter
// of its own within its menu: two items that share one only move the highlight between them.
TEST_F(MenuKeys, EveryItemOfEveryMenuHasALetterOfItsOwn) {
    for (const char* opener : kWindowOpeners) {
        SCOPED_TRACE(opener);
        QWidget* window = openOnly(opener);
        if (*opener) {
            ASSERT_NE(window, nullptr);
        }
        for (QMenuBar* bar : menuBarsOf(*shell, window))
            EXPECT_EQ(test::itemsWithoutALetterOfTheirOwn(*bar), "");
        for (QAbstractItemView* grid : gridsOf(window)) {
            focusGrid(grid);
            const QPoint at = grid->viewport()->rect().center();
            test::readPopupMenu(
                [&] {
                    QContextMenuEvent e(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
                    QApplication::sendEvent(grid->viewport(), &e);
                },
                [&](const QMenu& menu) {
                    EXPECT_EQ(test::itemsWithoutALetterOfTheirOwn(menu), "")
                        << grid->objectName().toStdString();
                });
        }
    }
    shell->CLOSEWINDOWSEXIST();
}

// F1 in a message box of the main window (a window's question or notice) opens the section of the window
// that asked it, the one current in the main window's MDI area: every window of the shell has one, whose
// anchor the help page holds. With no window open, the index.
TEST_F(MenuKeys, F1InABoxOfEveryWindowOpensThatWindowsSection) {
    const fs::path page = fs::path(NAVO_TEST_DATA_DIR) / ".." / ".." / "help" / std::string(kHelpFileName);
    std::ifstream in(page);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(text.empty());
    for (const char* opener : kWindowOpeners) {
        SCOPED_TRACE(opener);
        QWidget* window = openOnly(opener);
        QMessageBox box(QMessageBox::Question, "Uyarı...", "Kaydetmek istiyor musunuz?",
                        QMessageBox::Yes | QMessageBox::No, shell.get());
        const std::string topic = dialogHelpTopic(&box);
        if (!*opener) {
            EXPECT_EQ(topic, "HelpIndex");
            continue;
        }
        ASSERT_NE(window, nullptr);
        EXPECT_NE(topic, "HelpIndex") << window->metaObject()->className();
        EXPECT_TRUE(hasHelpSection(topic)) << topic;
        EXPECT_NE(text.find("id=\"" + helpAnchor(topic) + "\""), std::string::npos) << topic;
    }
    shell->CLOSEWINDOWSEXIST();
}

// The library editor keeps none of the shell's keys: Ctrl+K saves its library, Ctrl+F runs nothing there
// (it would save the open ration under another name), while the feed window keeps it for the ration.
TEST_F(MenuKeys, CtrlFIsNoKeyOfTheLibraryEditor) {
    QWidget* editor = openOnly("RM_YAZIM");
    ASSERT_NE(editor, nullptr);
    const std::vector<QAbstractItemView*> grids = gridsOf(editor);
    ASSERT_FALSE(grids.empty());
    EXPECT_EQ(press(grids.front(), "Ctrl+F"), std::vector<std::string>{});
    EXPECT_EQ(press(grids.front(), "Ctrl+K"), std::vector<std::string>{"PBKAYDET"});
    QWidget* feeds = openOnly("YM_GIRIS");
    ASSERT_NE(feeds, nullptr);
    EXPECT_EQ(press(gridsOf(feeds).front(), "Ctrl+F"), std::vector<std::string>{"FKAYDET"});
    shell->CLOSEWINDOWSEXIST();
}

// F10 opens the first menu of the menu bar, and the arrow keys go on to the next.
TEST_F(MenuKeys, F10OpensTheMenuBar) {
    shell->CLOSEWINDOWSEXIST();
    QApplication::processEvents();
    QTest::keyClick(shell->mdiArea(), Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&Dosya");
    QTest::keyClick(menu, Qt::Key_Right);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "Aktif &Problem Girişleri");
    menu->close();
    // Alt+G runs the update.
    EXPECT_EQ(press(nullptr, "Alt+G"), std::vector<std::string>{"NVTFTP"});
}

// The letter of every heading of every menu bar, read from the bars as the windows show them: the
// frame's bar (the shell's, or the menu of the active window in its place) and a window's own bar below
// it. Alt and the letter opens the heading's menu, also with the manual ration window's bar below the
// shell's.
TEST_F(MenuKeys, EveryHeadingOpensWithItsLetter) {
    struct Case {
        const char* opener;   // "" for the shell's own menu
        const char* letters;  // the frame's headings' letters, then " / " and the window's own bar's
    };
    const Case cases[] = {
        {"", "DPÇRSMAOY"},          {"YM_GIRIS", "PZAY"},  {"MANUEL_COZUM", "DPÇRSMAOY / EZLI"},
        {"NRCSAMPLEFEED", "DZAPY"}, {"RM_YAZIM", "DZAPY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        QWidget* window = openOnly(c.opener);
        if (*c.opener) {
            ASSERT_NE(window, nullptr);
        }
        QStringList bars;
        std::vector<QAction*> headings;
        for (QMenuBar* bar : menuBarsOf(*shell, window)) {
            QString letters;
            for (QAction* heading : bar->actions()) {
                if (!heading->isVisible()) continue;
                letters += mnemonicOf(heading->text());
                headings.push_back(heading);
            }
            bars << letters;
        }
        EXPECT_EQ(bars.join(" / "), QString::fromUtf8(c.letters));
        // Each letter opens its own heading's menu (I of "Yard&ım" by the key I, as Qt reads it).
        for (QAction* heading : headings) {
            const QChar letter = mnemonicOf(heading->text());
            // A closed popup stays the application's active window on the test platform. The keys are
            // pressed where the user works: in the window's grid (a window's own bar answers only while
            // the focus is in its window), else in the work area.
            QApplication::setActiveWindow(shell.get());
            const std::vector<QAbstractItemView*> grids = gridsOf(window);
            QWidget* target = grids.empty() ? static_cast<QWidget*>(shell->mdiArea()) : grids.front();
            target->setFocus();
            const auto key = letter == QChar(u'\u0130') ? Qt::Key_I : static_cast<Qt::Key>(letter.unicode());
            QTest::keyClick(target, key, Qt::AltModifier);
            for (int wait = 0; wait < 100 && !QApplication::activePopupWidget(); ++wait) QTest::qWait(10);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << heading->text().toStdString();
            EXPECT_EQ(menu, heading->menu()) << heading->text().toStdString();
            menu->close();
            QApplication::processEvents();
        }
    }
    shell->CLOSEWINDOWSEXIST();
}

}  // namespace
}  // namespace navo
