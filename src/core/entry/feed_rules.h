// The rules of the feed and feed-group windows that need no window: the order in which the feed grid
// shows its rows, the footer totals, switching the entry basis of the feed limits between as fed and
// dry matter, the automatic roughage and concentrate groups, and which group limit a group's solution
// holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/entry/feed_picture.h"
#include "core/ration/ration_problem.h"

namespace navo {

// The names of the automatic groups, and the forms under which they count as present.
inline constexpr std::string_view kRoughageGroup = "Kaba Yem Akt.";
inline constexpr std::string_view kRoughageGroupUpper = "KABA YEM AKT.";
inline constexpr std::string_view kConcentrateGroup = "Kesif Yem Akt.";
inline constexpr std::string_view kConcentrateGroupUpper = "KESİF YEM AKT.";

// The notices of the entry-basis change: no dry-matter row, and the feeds without dry matter.
inline constexpr std::string_view kNoDryMatterRow = "KM oranı henüz listede yok...";
inline constexpr std::string_view kNoDryMatterToAsFed = "% KM 0.0 olarak bulunuyor";
inline constexpr std::string_view kNoDryMatterToDryMatter = "% KM 0.00 olarak bulunuyor";

// The notices of an entry-basis change as a window words them: no dry-matter row, and the feeds without
// dry matter going to as fed and going to dry matter.
struct EntryModeTexts {
    std::string_view noDryMatterRow;
    std::string_view toAsFed;
    std::string_view toDryMatter;
};
// The feed window's, and the feed pane's of the combined window.
inline constexpr EntryModeTexts kFeedWindowModeTexts{kNoDryMatterRow, kNoDryMatterToAsFed,
                                                     kNoDryMatterToDryMatter};
inline constexpr EntryModeTexts kFeedPaneModeTexts{"KM oranı listede henüz yok...", kNoDryMatterToAsFed,
                                                   kNoDryMatterToAsFed};

// The feed grids whose footers differ: the feed window; the feed pane of the combined window, which
// shows the current ration's totals only from the second solve on; and the comparison window's feed
// pane, which shows the difference to the saved solution before the first solve too.
enum class FeedGrid { Window, Pane, Comparison };

// `SORTYMGIR`: the problem rows of the feeds in the order the feed grid shows them. After a solve, by
// the solution's amount, largest first; before any solve, by the saved solution when the file holds one;
// otherwise the problem's order. Feeds outside the solution count as 0; equal amounts keep the
// problem's order.
std::vector<std::size_t> feedDisplayOrder(const RationProblem& problem);

// The footer of a feed column, or nothing when the solve state gives it no meaning.
std::optional<std::string> feedFooter(const RationProblem& problem, FeedColumn column,
                                      FeedGrid grid = FeedGrid::Window);

// The outcome of an entry-basis change.
struct EntryModeChange {
    bool changed = false;  // the mode and the amounts changed
    std::string refusal;   // the notice of a refused change (caption "Uyarı..."); empty when changed
};

// `CHANGEAFTODM` / `CHANGEDMTOAF`: switches `nFeedEntryMode` to `mode` and converts every fixed amount
// and limit of the feeds (to dry matter: x DM% / 100; to as fed: x 100 / DM%), each rounded to 3
// decimals. The change is refused, with nothing changed, when the ration has no dry-matter row (the
// notice `noRowText`), or when a feed with an amount or limit has no dry matter: one notice
// `noDryMatterText` followed by one feed name per line. The same mode again changes nothing.
EntryModeChange changeEntryMode(RationProblem& problem, int mode, std::string_view noDryMatterText,
                                std::string_view noRowText = kNoDryMatterRow);

// `KABKESYEMEKLE`: with at least two feeds, adds the roughage group and the concentrate group when
// they are not present under either form of their names. A feed is a roughage when its key is in the
// roughage list (filled from `roughage` when empty). Returns the number of groups added.
int KABKESYEMEKLE(RationProblem& problem, RoughageSource& roughage);

// `GETPIX` of a group row: only after a solve that found an optimum and for a group in the solution;
// the upper limit wins when both limits hold.
LimitPicture groupPicture(const RationProblem& problem, std::size_t g);

}  // namespace navo
