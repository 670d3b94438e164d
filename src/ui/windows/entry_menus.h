// The menu layouts of the nutrient, nutrient-ratio and feed x nutrient matrix windows (`BM_GIRMENU`,
// `BMO_GIRMENU`, `AMAT_GIRMENU`) with their toolbars and the context menus of their grids, for the
// windows to return from their WindowMenu methods. The feed and feed-group windows keep theirs beside
// them. Keys come from the commands each window registers (CUT Ctrl+X, ... as registerEntryCommands
// gives them; the matrix window registers CUT, COPY and PASTE without keys and GOTOP and GOBOTTOM with
// Ctrl+Home and Ctrl+End); items that start disabled are the commands registered so.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "core/entry/nutrient_rows.h"
#include "ui/common/command_registry.h"

namespace navo {

// `BM_GIRMENU` and its toolbar; `BM_CON_MENU`.
const std::vector<MenuEntry>& nutrientWindowMenu();
const std::vector<ToolbarEntry>& nutrientWindowToolbar();
const std::vector<MenuEntry>& nutrientContextMenu();
// The numbers of the two requirement-model items ("&NRC-BM ...", "&INRA-BM ...") of `BM_GIRMENU` and of
// `BM_CON_MENU`: both run `BM_REQ_CALC`, each on for its own model family.
inline constexpr int kNrcModelsItem = 15177, kInraModelsItem = 15178;
inline constexpr int kNrcModelsContextItem = 15207, kInraModelsContextItem = 15208;

// Gives `owner`'s nutrient commands their rules over the window's nutrient facts
// (`WindowFacts::nutrients`): the intake margin, the requirement models (the NRC items of `BM_REQ_CALC`
// by the NRC family, the INRA items by the INRA family, the command as a whole by either), the animal
// description, the ration ratios and the feed shares.
void setNutrientCommandRules(CommandRegistry& registry, std::string_view owner);

// The feed commands that the feed window and the ration-pane windows (class `W`) word alike, under
// `owner`: the stock flag, the price save (on while typed prices wait) and the entry-basis switch.
template <typename W>
void addFeedPaneCommands(CommandRegistry& registry, std::string_view owner) {
    registry.addTable(
        owner, {{{"YMSTOKKONT", "Stokda &Var/Yok", {}, {}, "Seçili yem maddesinin stokda var/yok durumu..."},
                 windowCommand<&W::YMSTOKKONT>()},
                {{"YMFIAKAYDISOR", "&Fiyat Değişikliklerini Kaydet"},
                 windowCommand<&W::YMFIAKAYDISOR>(),
                 whenPricesEdited}});
    Command entryMode = commandOf({"CHANGEFMODE", "&Havada Kuru"}, windowCommand<&W::CHANGEFMODE>());
    entryMode.checkable = true;
    registry.add(owner, std::move(entryMode));
}

// `YM_CON_MENU`: the context menu of the feed grids.
const std::vector<MenuEntry>& feedContextMenu();
// `YMG_CON_MENU`: the context menu of the feed-group grids.
const std::vector<MenuEntry>& groupContextMenu();

// `BMO_GIRMENU` and its toolbar; `BMO_CONT_MENU`.
const std::vector<MenuEntry>& ratioWindowMenu();
const std::vector<ToolbarEntry>& ratioWindowToolbar();
const std::vector<MenuEntry>& ratioContextMenu();

// `AMAT_GIRMENU` and its toolbar; `AM_CONT_MENU`.
const std::vector<MenuEntry>& matrixWindowMenu();
const std::vector<ToolbarEntry>& matrixWindowToolbar();
const std::vector<MenuEntry>& matrixContextMenu();

// `YM_BM_BIR_MENU` and its toolbar: the menu of the combined windows (nutrients over ratios, feeds over
// feed groups, and the compact and comparison windows). Both entry-mode items run CHANGEFMODE.
const std::vector<MenuEntry>& combinedWindowMenu();
const std::vector<ToolbarEntry>& combinedWindowToolbar();
// The numbers of the combined menu's entry-mode items ("&Havada Kuru", "&KM Esasında").
inline constexpr int kCombinedAsFedItem = 4773, kCombinedDryMatterItem = 4775;

}  // namespace navo
