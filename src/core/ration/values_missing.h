// The feed values a ration's limits count on and that its feeds lack. The solve and the manual
// computation read a feed's blank value as 0. Under a lower limit that is safe: the feed is not counted
// on to meet it. Under an upper or a fixed limit the feed escapes the limit, so a limit shown as met may
// be exceeded; in a ratio a blank moves the ratio either way. These are named to the user before the
// solve or the computation, and in their reports.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace navo {

class Prompter;
class RationProblem;

// The limit a nutrient row puts on the feeds' values, as the check reads it.
enum class ValueLimit {
    None,   // no limit: a blank counts for nothing
    Lower,  // a lower limit alone: a blank is safe
    Capped  // an upper or a fixed limit: a blank escapes it
};

// One feed and the values it lacks.
struct FeedValuesMissing {
    std::string feed;                 // the feed's name as its row shows it
    std::vector<std::string> values;  // "UEM"; in a ratio "Ca/P oranında P"
    bool operator==(const FeedValuesMissing&) const = default;
};

struct ValuesMissing {
    // The nutrients a limit counts on (their own, or a ratio's) that no feed has a value of, in row order.
    std::vector<std::string> inEveryFeed;
    // The feeds without a value of a nutrient with an upper or fixed limit, in feed order; a nutrient named
    // in `inEveryFeed` is not repeated here.
    std::vector<FeedValuesMissing> underUpperLimits;
    // The feeds without a value of either nutrient of a ratio with a limit, in feed order.
    std::vector<FeedValuesMissing> inRatios;
    // A nutrient of `inEveryFeed` has an upper or fixed limit, or is in a ratio with a limit: its blank,
    // counted as 0, may hide a limit broken.
    bool cappedInEveryFeed = false;

    bool empty() const { return inEveryFeed.empty() && underUpperLimits.empty() && inRatios.empty(); }
    bool operator==(const ValuesMissing&) const = default;
};

// The name of nutrient row n: its entry of the name list, else its name cell trimmed.
std::string nutrientRowName(const RationProblem& problem, std::size_t n);

// The values the limits of the ration count on and that the feed rows `feeds` (positions in the feed
// list) lack: blank, or no number, in the active matrix. `limitOf` gives the limit of nutrient row n as
// the caller applies it (the solve's intake default, a column the computation does not read); the
// ratios are read from the ration, each with any limit and both of its nutrients in the ration.
ValuesMissing findValuesMissing(const RationProblem& problem, const std::vector<std::size_t>& feeds,
                                const std::function<ValueLimit(std::size_t nutrient)>& limitOf);
// The limit nutrient row n carries in its own cells: Capped with a fixed value or an upper limit, Lower
// with a lower limit alone.
ValueLimit ownValueLimit(const RationProblem& problem, std::size_t nutrient);

// The sentence that names the nutrients no feed has a value of, as the notice words it.
std::string inEveryFeedSentence(const std::vector<std::string>& nutrients);
// The sentences that name the feeds lacking a value, one per kind ("Şu yem maddelerinde üst ya da sabit
// sınırı olan besin maddelerinin değeri yok: Yonca Kuru Otu (UEM), Arpa (UEM, P)."), then what a blank does
// to the limits, also when only a nutrient blank in every feed is under such a limit; empty otherwise. The
// notices and the reports print the same sentences.
std::vector<std::string> feedValuesMissingSentences(const ValuesMissing& missing);
// The notice before a solve or a computation: the nutrients no feed has a value of, the feeds lacking a
// value and where the values are entered; empty when nothing is missing.
std::string valuesMissingNotice(const ValuesMissing& missing);
// Shows the notice as a warning; nothing when nothing is missing.
void tellValuesMissing(Prompter& prompter, const ValuesMissing& missing);

}  // namespace navo
