#include "ui/common/command_registry.h"
#include "app/program_commands.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "ui/app/shell_commands.h"
#include "ui/common/menu_bar_letters.h"
#include "ui/common/shared_commands.h"
#include "ui/common/turkish_mnemonics.h"
#include "ui/library/library_editor_menu.h"
#include "ui/library/library_editor_window.h"
#include "ui/library/nutrient_column_editor.h"
#include "ui/update/update_window.h"
#include "ui/windows/entry_menus.h"

namespace navo {
namespace {

Command named(std::string id, std::string caption, std::string shortcut = {}) {
    Command c;
    c.id = std::move(id);
    c.caption = std::move(caption);
    c.shortcut = std::move(shortcut);
    return c;
}

#ifndef NDEBUG
// An action, a rule or a shared declaration given to an id that nobody declared stops a debug build,
// naming the id, instead of leaving a command that does nothing.
TEST(CommandRegistryDeathTest, AnUndeclaredIdStopsADebugBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CommandRegistry r;
    r.add(kShellOwner, named("YM_GIRIS", "&Yem Maddesi Verileri"));
    EXPECT_DEATH(r.setRun(kShellOwner, "YM_GIRS", [](CommandContext&) {}),
                 "setRun: SSHELLWINDOW declared no command YM_GIRS");
    EXPECT_DEATH(r.setRule("BYM_GIR_WIN", "YM_GIRIS", whenRationOpen),
                 "setRule: BYM_GIR_WIN declared no command");
    EXPECT_DEATH(sharedCommand("KESS", [](CommandContext&) {}), "sharedCommand: .* declared no command KESS");
}
#endif

TEST(CommandRegistry, AWindowsOwnCommandWinsAndTheShellsIsTheFallback) {
    CommandRegistry r;
    r.add(kShellOwner, named("CLOSE", "Kapat (kabuk)"));
    r.add(kShellOwner, named("HELPINDEX", "&İndeks", "F1"));
    r.add(kShellOwner, named("CUT", "Kes (kabuk)"));
    r.add("RM_EDIT_WINDOW", named("CLOSE", "&Çıkış..."));
    r.add("RM_EDIT_WINDOW", named("CUT", "&Kes...", "Ctrl+X"));
    r.add("RM_EDIT_WINDOW", named("CUT", "&Kes", "Ctrl+X"));  // the same id again replaces

    EXPECT_EQ(r.lookup("RM_EDIT_WINDOW", "CLOSE")->caption, "&Çıkış...");
    EXPECT_EQ(r.lookup("RM_EDIT_WINDOW", "HELPINDEX")->caption, "&İndeks");
    EXPECT_EQ(r.lookup("OTHER_WINDOW", "CLOSE")->caption, "Kapat (kabuk)");
    EXPECT_EQ(r.lookup(kShellOwner, "CLOSE")->caption, "Kapat (kabuk)");
    EXPECT_EQ(r.find("RM_EDIT_WINDOW", "HELPINDEX"), nullptr);
    EXPECT_EQ(r.lookup("RM_EDIT_WINDOW", "NOSUCH"), nullptr);
    ASSERT_EQ(r.commands("RM_EDIT_WINDOW").size(), 2u);
    EXPECT_EQ(r.commands("RM_EDIT_WINDOW")[1].caption, "&Kes");

    // A window's folder gives the shell's command its action; the caption and key stay (an owner
    // without that command is a fault: AnUndeclaredIdStopsADebugBuild).
    r.setRun(kShellOwner, "HELPINDEX", [](CommandContext&) {});
    const Command* help = r.find(kShellOwner, "HELPINDEX");
    ASSERT_TRUE(help && help->run);
    EXPECT_EQ(help->shortcut, "F1");
    EXPECT_EQ(r.find("OTHER_WINDOW", "HELPINDEX"), nullptr);

    // A window's menu is built from its own commands first; what it lacks comes from the shell.
    const std::vector<MenuEntry> layout = {
        {14510, {}, "Y&azım", {}, 0, true},
        {14509, "CLOSE"},
        {14511, "CUT"},
        {0, {}},
        {14539, "HELPINDEX"},
        {14540, "NOSUCH"},
    };
    QMenuBar bar;
    QToolBar toolbar;
    std::vector<std::string> ran;
    const auto actions =
        buildCommandMenu(r, "RM_EDIT_WINDOW", layout, &bar, {{"CLOSE", "Çıkış"}, {{}, {}}, {"CUT", "Kes"}},
                         &toolbar, [&](const Command& c) { ran.push_back(c.caption); });
    ASSERT_EQ(actions.size(), 3u);  // no item for a command nobody registered
    EXPECT_EQ(actions.at("CUT")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(actions.at("CUT")->data().toInt(), 14511);
    EXPECT_EQ(actions.at("CLOSE")->toolTip(), "Çıkış");
    for (const char* id : {"CLOSE", "CUT", "HELPINDEX"}) actions.at(id)->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"&Çıkış...", "&Kes", "&İndeks"}));
    EXPECT_EQ(toolbar.actions().size(), 3);
}

// Texts of a built menu, submenus in brackets, separators as "-".
QStringList menuShape(const QWidget* w) {
    QStringList shape;
    for (QAction* a : w->actions()) {
        if (a->isSeparator())
            shape << "-";
        else if (a->menu())
            shape << a->text() + "[" + menuShape(a->menu()).join(',') + "]";
        else
            shape << a->text();
    }
    return shape;
}

// Any layout builds: entries outside a heading go into the context menu or onto the bar itself, a
// nested submenu without a heading of its own hangs from the root; nothing is dereferenced that is not
// there.
TEST(CommandMenus, LayoutsOfAnyShapeBuildWithoutAHeading) {
    CommandRegistry r;
    r.add("W", named("CUT", "&Kes"));
    r.add("W", named("COPY", "Ko&pyala"));
    r.add("W", named("PASTE", "&Yapıştır"));
    struct Case {
        const char* name;
        std::vector<MenuEntry> layout;
        QString shape;
    };
    const Case cases[] = {
        {"flat", {{1, "CUT"}, {0, {}}, {2, "COPY"}}, "&Kes,-,Ko&pyala"},
        {"items before a heading",
         {{1, "CUT"}, {5, {}, "&Yazım", {}, 0, true}, {2, "COPY"}},
         "&Kes,&Yazım[Ko&pyala]"},
        {"nested heading without a top one",
         {{5, {}, "&Mod", {}, 1, true}, {2, "COPY", {}, {}, 2}, {3, "PASTE"}},
         "&Mod[Ko&pyala],&Yapıştır"},
        {"nested items without a nested heading", {{2, "COPY", {}, {}, 2}}, "Ko&pyala"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases) {
        QMenu menu;
        const auto items = buildCommandContextMenu(r, "W", c.layout, &menu, [](const Command&) {});
        EXPECT_EQ(menuShape(&menu).join(','), c.shape) << c.name;
        QMenuBar bar;
        buildCommandMenu(r, "W", c.layout, &bar, {}, nullptr, [](const Command&) {});
        EXPECT_EQ(menuShape(&bar).join(','), c.shape) << c.name;
    }
}

// A malformed layout is refused when it is registered, with the entry at fault, and a menu built from
// it stays empty; a sound one is kept.
TEST(CommandMenus, MalformedLayoutsAreRefusedAtRegistration) {
    struct Case {
        MenuLayoutCheck check;
        std::size_t entry;
        std::vector<MenuEntry> layout;
    };
    const Case cases[] = {
        {MenuLayoutCheck::LevelOutOfRange, 1, {{1, "CUT"}, {2, "COPY", {}, {}, 3}}},
        {MenuLayoutCheck::HeadingTooDeep,
         2,
         {{5, {}, "A", {}, 0, true}, {6, {}, "B", {}, 1, true}, {7, {}, "C", {}, 2, true}}},
        {MenuLayoutCheck::HeadingWithoutText, 0, {{5, {}, {}, {}, 0, true}}},
        {MenuLayoutCheck::HeadingWithCommand, 0, {{5, "CUT", "A", {}, 0, true}}},
        {MenuLayoutCheck::ItemWithoutCommand, 1, {{1, "CUT"}, {2, {}}}},
        {MenuLayoutCheck::SeparatorWithCommand, 0, {{0, "CUT"}}},
        {MenuLayoutCheck::NestedItemWithoutHeading,
         3,
         {{5, {}, "A", {}, 0, true}, {6, {}, "B", {}, 1, true}, {0, {}}, {1, "CUT", {}, {}, 2}}},
        {MenuLayoutCheck::DuplicateNumber, 2, {{5, {}, "A", {}, 0, true}, {1, "CUT"}, {1, "COPY"}}},
    };
    CommandRegistry r;
    r.add("W", named("CUT", "&Kes"));
    r.add("W", named("COPY", "Ko&pyala"));
    for (const Case& c : cases) {
        const MenuLayoutFault fault = checkMenuLayout(c.layout);
        EXPECT_EQ(fault.check, c.check) << static_cast<int>(c.check);
        EXPECT_EQ(fault.entry, c.entry) << static_cast<int>(c.check);
        EXPECT_EQ(r.addLayout("W", c.layout), c.check);
        QMenu menu;
        EXPECT_TRUE(buildCommandContextMenu(r, "W", c.layout, &menu, [](const Command&) {}).empty());
        EXPECT_TRUE(menu.actions().isEmpty()) << static_cast<int>(c.check);
    }
    EXPECT_EQ(r.refusedLayouts().size(), std::size(cases));
    EXPECT_TRUE(r.layouts().empty());
    const std::vector<MenuEntry> sound = {{5, {}, "A", {}, 0, true}, {1, "CUT"},
                                          {6, {}, "B", {}, 1, true}, {2, "COPY", {}, {}, 2},
                                          {0, {}, {}, {}, 2},        {3, "CUT"}};
    EXPECT_EQ(r.addLayout("W", sound), MenuLayoutCheck::Sound);
    ASSERT_EQ(r.layouts().size(), 1u);
    EXPECT_EQ(r.layouts().front().second, &sound);
}

// Every menu and context-menu layout the program registers is sound, and every item names a command
// that its owner (or the shell) has: an item is never left out of a menu for want of its command.
TEST(CommandMenus, EveryProgramLayoutIsSoundAndItsCommandsExist) {
    const CommandRegistry& r = programCommands();
    for (const RefusedLayout& refused : r.refusedLayouts())
        ADD_FAILURE() << refused.owner << " entry " << refused.fault.entry;
    EXPECT_GE(r.layouts().size(), 20u);
    for (const auto& [owner, layout] : r.layouts())
        for (const MenuEntry& m : *layout)
            if (!m.command.empty()) {
                EXPECT_NE(r.lookup(owner, m.command), nullptr) << owner << " " << m.command;
            }
}

// The enabling rules of the shell's commands over the open ration's facts; nothing: left as it is.
TEST(ShellCommands, RulesFollowTheOpenRation) {
    const auto& r = programCommands();
    auto state = [&](const char* id, RationCommandFacts facts) -> std::optional<bool> {
        const Command* c = r.lookup(kShellOwner, id);
        EXPECT_TRUE(c && c->enabled) << id;
        return c && c->enabled ? c->enabled(CommandState{facts}) : std::nullopt;
    };
    const RationCommandFacts closed{}, oneFeed{true, false, false}, pairs{true, true, false},
        solvable{true, true, true};
    struct Case {
        const char* id;
        std::optional<bool> closed, oneFeed, pairs, solvable;
    };
    const Case cases[] = {
        {"FILECLOSE", false, true, true, true},
        {"KAYDET", false, true, true, true},
        {"YM_GIRIS", false, true, true, true},
        {"AMAT_GIRIS", false, false, true, true},
        {"KMPKTPENCERE", false, false, true, true},
        {"OPTIMAL_COZUM", false, false, false, true},
        {"MANUEL_COZUM", false, false, false, true},
        {"AMATREPORT", false, std::nullopt, std::nullopt, true},  // kept while the ration stays open
    };
    for (const auto& c : cases) {
        EXPECT_EQ(state(c.id, closed), c.closed) << c.id;
        EXPECT_EQ(state(c.id, oneFeed), c.oneFeed) << c.id;
        EXPECT_EQ(state(c.id, pairs), c.pairs) << c.id;
        EXPECT_EQ(state(c.id, solvable), c.solvable) << c.id;
    }
    // The commands that work without a ration have no rule.
    for (const char* id : {"FILEOPEN", "HMFIATLIST", "NRC_NUT_REQ_REP", "RMSEC_PRG", "HELPINDEX"})
        EXPECT_FALSE(r.lookup(kShellOwner, id)->enabled) << id;
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// The items of a window's menu follow the rules of its commands over CommandState and nothing else.
TEST(CommandStates, WindowItemsFollowTheStateAlone) {
    const CommandRegistry& r = programCommands();
    const std::string_view owner = "BYM_GIR_WIN";
    const std::vector<MenuEntry> layout = {
        {1, {}, "Y&azım", {}, 0, true}, {2, "PBCOZUM"}, {3, "YMFIAKAYDISOR"}, {4, "CUT"}, {5, "FILECLOSE"}};
    QMenuBar bar;
    const CommandActions actions =
        buildCommandMenu(r, owner, layout, &bar, {}, nullptr, [](const Command&) {});
    ASSERT_EQ(actions.size(), 4u);

    CommandState none;
    CommandState open{RationCommandFacts{true, true, true, true}};
    open.window = {owner, true, false, false, false};
    CommandState editing = open;
    editing.window.editing = true;
    CommandState noSelection = open;
    noSelection.window.selection = false;
    CommandState pricesTyped = open;
    pricesTyped.window.pricesEdited = true;
    CommandState unsolvable = pricesTyped;
    unsolvable.ration.canSolve = false;

    struct Case {
        const char* name;
        const CommandState& state;
        bool solve, priceSave;
    };
    const Case cases[] = {
        {"no ration", none, false, false},         {"ration open", open, true, false},
        {"editing", editing, true, false},         {"empty selection", noSelection, true, false},
        {"prices typed", pricesTyped, true, true}, {"too little data", unsolvable, false, true},
    };
    for (const auto& c : cases) {
        applyCommandStates(r, owner, c.state, actions);
        EXPECT_EQ(actions.at("PBCOZUM")->isEnabled(), c.solve) << c.name;
        EXPECT_EQ(actions.at("YMFIAKAYDISOR")->isEnabled(), c.priceSave) << c.name;
        // Commands without a rule of the window's own keep the state they have.
        EXPECT_TRUE(actions.at("CUT")->isEnabled()) << c.name;
    }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// The nutrient window's items follow its nutrient facts alone; the two requirement items, which run one
// command, each follow their own model family, in the main menu and in the context menu alike.
TEST(CommandStates, NutrientItemsFollowTheirFactsItemByItem) {
    const CommandRegistry& r = programCommands();
    const std::string_view owner = "BBM_GIR_WIN";
    QMenuBar bar;
    const CommandActions main = buildCommandMenu(r, owner, nutrientWindowMenu(), &bar, {}, nullptr, {});
    QMenu context;
    const CommandActions popup = buildCommandContextMenu(r, owner, nutrientContextMenu(), &context, {});
    const auto item = [](const CommandActions& actions, int number) -> QAction* {
        QAction* first = actions.at("BM_REQ_CALC");
        if (first->data().toInt() == number) return first;
        for (QObject* o : first->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o))
                for (QAction* a : menu->actions())
                    if (a->data().toInt() == number) return a;
        return nullptr;
    };

    struct Case {
        const char* name;
        NutrientMenuState facts;
        bool nrc, inra;
    };
    NutrientMenuState nrc, inra, solved;
    nrc.nrcModels = true;
    inra.inraModels = true;
    solved.feedShares = solved.solve = solved.intakeMargin = true;
    const Case cases[] = {
        {"nothing", {}, false, false},
        {"an NRC ration", nrc, true, false},
        {"an INRA ration", inra, false, true},
        {"solved, no model", solved, false, false},
    };
    for (const auto& c : cases) {
        CommandState state{RationCommandFacts{true, true, true, true}};
        state.window.kind = owner;
        state.window.nutrients = c.facts;
        applyCommandStates(r, owner, state, main);
        applyCommandStates(r, owner, state, popup);
        for (const auto& [actions, nrcItem, inraItem] :
             {std::tuple{&main, kNrcModelsItem, kInraModelsItem},
              std::tuple{&popup, kNrcModelsContextItem, kInraModelsContextItem}}) {
            ASSERT_NE(item(*actions, nrcItem), nullptr) << c.name;
            ASSERT_NE(item(*actions, inraItem), nullptr) << c.name;
            EXPECT_EQ(item(*actions, nrcItem)->isEnabled(), c.nrc) << c.name;
            EXPECT_EQ(item(*actions, inraItem)->isEnabled(), c.inra) << c.name;
            EXPECT_EQ(actions->at("HYMADKATILIYOR")->isEnabled(), c.facts.feedShares) << c.name;
            EXPECT_EQ(actions->at("KMTEMNIPAYS")->isEnabled(), c.facts.intakeMargin) << c.name;
        }
        EXPECT_EQ(main.at("PBCOZUM")->isEnabled(), c.facts.solve) << c.name;
        // A button that runs the command is on while either family's item is.
        EXPECT_EQ(commandRuleAnswer(r, owner, "BM_REQ_CALC", state), c.nrc || c.inra) << c.name;
    }
}

// The library editor's and the nutrient column editor's items follow the kind of table and the picked
// row, in the menu and the context menu alike.
TEST(CommandStates, LibraryEditorItemsFollowTheTablesFacts) {
    const CommandRegistry& r = programCommands();
    struct Case {
        const char* name;
        bool readOnly, rowsFixed, rowPicked;
        bool cut, insert, pick, move;
    };
    const Case cases[] = {
        {"a library of our own", false, false, false, true, true, true, false},
        {"a row picked", false, false, true, true, true, true, true},
        {"fixed rows", false, true, false, true, false, false, false},
        {"read only", true, false, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        CommandState state;
        state.window.readOnly = c.readOnly;
        state.window.rowsFixed = c.rowsFixed;
        state.window.rowPicked = c.rowPicked;
        for (const auto owner : {RM_EDIT_WINDOW::kOwner, RM_EDIT_WINDOW::kContextOwner}) {
            EXPECT_EQ(commandRuleAnswer(r, owner, "CUT", state), c.cut) << c.name << " " << owner;
            EXPECT_EQ(commandRuleAnswer(r, owner, "YM_INS", state), c.insert) << c.name << " " << owner;
            EXPECT_EQ(commandRuleAnswer(r, owner, "YMSEC", state), c.pick) << c.name << " " << owner;
            EXPECT_EQ(commandRuleAnswer(r, owner, "YMKAYDIR", state), c.move) << c.name << " " << owner;
        }
        EXPECT_EQ(commandRuleAnswer(r, kNutrientColumnEditorOwner, "PBEKLE", state), !c.rowsFixed) << c.name;
        EXPECT_EQ(commandRuleAnswer(r, kNutrientColumnEditorOwner, "BMSKAYDIR", state), c.rowPicked)
            << c.name;
        EXPECT_FALSE(commandRuleAnswer(r, kNutrientColumnEditorOwner, "BMEDIT", state)) << c.name;
    }
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// The text of an item without its letter mark, its key and its closing dots: "Ka&pat...\tCtrl+P" gives
// "Kapat".
QString plainText(const QString& text) {
    QString plain = text.section('\t', 0, 0);
    plain.remove('&');
    while (plain.endsWith('.')) plain.chop(1);
    return plain.trimmed();
}

// One item as a menu shows it: where, its letter, and the letters of the other items of its menu.
struct ItemUse {
    std::string where;
    QChar letter;
    std::set<QChar> others;
};

// The items of `menu` and of its submenus by their plain text.
void collectItemUses(const QMenu& menu, const std::string& where,
                     std::map<QString, std::vector<ItemUse>>& uses) {
    std::vector<std::pair<QString, QChar>> items;
    for (const QAction* a : menu.actions()) {
        if (a->isSeparator()) continue;
        items.emplace_back(plainText(a->text()), mnemonicOf(a->text().section('\t', 0, 0)));
        if (a->menu()) collectItemUses(*a->menu(), where + " > " + plainText(a->text()).toStdString(), uses);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemUse use{where, items[i].second, {}};
        for (std::size_t j = 0; j < items.size(); ++j)
            if (j != i) use.others.insert(items[j].second);
        uses[items[i].first].push_back(use);
    }
}

// Every menu of every program layout, built as the windows build it: each top-level heading's menu (a
// menu bar's), or the whole context menu of a layout without headings. The update window's button
// layout is no menu.
void forEachProgramMenu(const std::function<void(const std::string& owner, const QMenu& menu)>& visit) {
    const CommandRegistry& r = programCommands();
    for (const auto& [owner, layout] : r.layouts()) {
        if (owner == kUpdateWindowOwner && layout->front().text == "Komutlar") continue;
        QMenu holder(QString::fromStdString(owner));
        buildCommandContextMenu(r, owner, *layout, &holder, [](const Command&) {});
        if (layout->front().level != 0) {
            visit(owner, holder);
            continue;
        }
        for (const QAction* heading : holder.actions())
            if (heading->menu()) visit(owner, *heading->menu());
    }
}

// Every item of every menu and context menu the program builds from its layouts has a letter of its own
// within its menu: a letter that two items share only moves the highlight between them. The headings of
// a menu bar are checked with the bars shown beside it (menu_keys_test).
TEST(CommandMenus, EveryItemOfEveryProgramMenuHasALetterOfItsOwn) {
    forEachProgramMenu([](const std::string& owner, const QMenu& menu) {
        EXPECT_EQ(test::itemsWithoutALetterOfTheirOwn(menu), "") << owner;
    });
}

// An item keeps its letter from menu to menu ("Kapat" is "Ka&pat" everywhere): where an item shows
// another letter than most of its namesakes, their letter is taken by another item of its menu.
TEST(CommandMenus, AnItemHasOneLetterWhereverItIsFree) {
    std::map<QString, std::vector<ItemUse>> uses;
    forEachProgramMenu([&](const std::string& owner, const QMenu& menu) {
        collectItemUses(menu, owner + " " + plainText(menu.title()).toStdString(), uses);
    });
    EXPECT_GT(uses.size(), 100u);
    for (const auto& [text, found] : uses) {
        std::map<QChar, int> count;
        for (const ItemUse& u : found) ++count[u.letter];
        QChar usual = found.front().letter;
        for (const ItemUse& u : found)
            if (count[u.letter] > count[usual]) usual = u.letter;
        for (const ItemUse& u : found)
            EXPECT_TRUE(u.letter == usual || u.others.count(usual))
                << text.toStdString() << " in " << u.where << ": " << QString(u.letter).toStdString() << ", "
                << QString(usual).toStdString() << " elsewhere";
    }
}

}  // namespace
}  // namespace navo
