// The commands that change a ration's shape from an entry grid, shared by every window that shows feed,
// feed-group, nutrient or ratio rows (the single entry windows and the panes of the compact window):
// each asks its question or dialog, changes the rows through the ration problem, marks the window
// changed and sets its status button back where the change makes the shown solution out of date. The
// cursor stays the window's business.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/entry/nutrient_rows.h"
#include "core/entry/ratio_rows.h"

namespace navo {

class EntryGrid;
class EntryWindow;
class FeedPicker;
class GroupDefiner;
class GroupQuestion;
class ListChooser;
struct NutrientSideDialogs;
class NameMatcher;
class RationViewers;
class RoughageSource;

// `YEMMADEKLE`: feeds from the library through the feed picker (null: the Qt dialog); when the ration
// has groups, the group cells of the new feeds are asked (`ASKGRUPNAME`). True when feeds were added.
bool addFeedsToRation(EntryWindow& window, FeedPicker* picker, GroupQuestion* groupQuestion,
                      NameMatcher* matcher, RoughageSource& roughage);
// `PBSIL` of a feed grid: deletes `feed` after "Seçili Yem Maddesi Siliniyor!". True when deleted.
bool deleteFeedAsked(EntryWindow& window, std::size_t feed);
// `YMBMMUHTGOR`: the nutrient contents of `feed`, found by its key (null viewers: the Qt viewer).
void showFeedComposition(EntryWindow& window, std::size_t feed, RationViewers* viewers);

// `DOGRPBELIRLE`: the members of group `existing` (it keeps its name), or a new group, through the
// group definition dialog (null: the Qt dialog). The group's row, or nothing when the dialog was left.
std::optional<std::size_t> defineGroup(EntryWindow& window, std::optional<std::size_t> existing,
                                       GroupDefiner* definer);
// `PBSIL` of a group grid: deletes group `g` (row, name and members) after its question. True when
// deleted.
bool deleteGroupAsked(EntryWindow& window, std::size_t g);
// The percent-of-intake dialog: {field number 2 fixed, 3 lower, 4 upper; the amount} after "Tamam".
using IntakePercentAsk = std::function<std::optional<std::pair<int, std::string>>(int preset)>;
// `YZDEGRPGIR`: a limit of the current group of `grid` as a percentage of the intake; the value passes
// the limit rules as if typed. `emptyNotice` is shown when there is no group.
void enterGroupIntakePercent(EntryWindow& window, EntryGrid& grid, const IntakePercentAsk& ask,
                             std::string_view emptyNotice);
// The Qt percent-of-intake dialog owned by `window`.
IntakePercentAsk qtIntakePercentAsk(EntryWindow& window);

// `PBSIL` of a nutrient grid: refuses the reserved rows with their text, asks, then deletes nutrient
// `n` with its matrix row and every ratio naming it. True when deleted.
bool deleteNutrientAsked(EntryWindow& window, std::size_t n, NutrientGrid grid);
// `BESMADEKLE`: nutrients picked from the library of the ration's nutrient system. True when the
// nutrient list changed.
bool addNutrientsToRation(EntryWindow& window, NutrientSideDialogs& dialogs);
// `KMTEMNIPAYS`: the margin around the dry-matter intake through the margin dialog. True when the
// intake row took it.
bool enterIntakeMargin(EntryWindow& window, NutrientSideDialogs& dialogs);
// `RSVERILER`: the ration's ratios after an NRC 2001 or beef solve, or the notice why not.
void showRationRatios(EntryWindow& window, NutrientSideDialogs& dialogs);
// `HYMADKATILIYOR`: the feeds' shares of nutrient `n`'s solution, or the notice why not.
void showFeedShares(EntryWindow& window, std::size_t n, NutrientSideDialogs& dialogs);

// `PBEKLE` of a ratio grid: numerator and denominator through `chooser`; an existing pair is named.
RatioAdd addRatioAsked(EntryWindow& window, ListChooser& chooser);
// `PBSIL` of a ratio grid: deletes ratio `r` after its question. True when deleted.
bool deleteRatioAsked(EntryWindow& window, std::size_t r);

// Puts the cursor of `grid` on `row` (or the last row when fewer remain) in `column`, after a delete.
void keepCursorAfterDelete(EntryGrid& grid, int row, int column);

}  // namespace navo
