// The least-cost linear programme of a ration: the numeric copy of the ration problem (feeds in
// stock with a price, named nutrients, ratios and groups, with the unit scaling of the optimiser) and
// the constraint rows built from it. The decision variables are daily feed amounts in kg dry matter.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/optimiser/nutrient_profile.h"
#include "core/optimiser/simplex.h"
#include "core/ration/values_missing.h"

namespace navo {

class Prompter;
class RationProblem;

inline constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

struct Limits {
    std::optional<double> fixed, lower, upper;
};

// The kind of a problem row: the limit it carries in the programme.
enum class RowKind { Fixed, Lower, Upper, None };
// "Sabit", "Alt", "Üst" or "Yok".
std::string_view kindText(RowKind kind);

// 1000 for "VIT-A" and "VIT-D" (also as the own library spells them, "VITA" and "VITD"), 100 for
// "HP", "RDP" and "RUP", else 1: the programme holds these nutrients of a base ration divided by the
// factor (`NutrientProfile::scale` gives the factors of either system).
double nutrientScale(std::string_view name);

// The optimiser's numeric copy of a ration. Every list skips rows without a name, and remembers the
// position of each entry in the ration problem (`...Source`), so that results go back to their own row.
struct ProblemCopy {
    // The nutrient system of the ration: its dry-matter row and scaled nutrients.
    NutrientProfile profile;

    struct Ratio {
        std::string first, second;  // as stored (untrimmed)
        Limits limits;
        std::size_t source = 0;  // row in aRatioRows
    };

    // Feed columns: the named feeds that are in stock and have a price, in row order.
    std::vector<std::string> feedNames;
    std::vector<std::size_t> feedSource;
    std::vector<double> feedPrices;  // per kg as fed
    std::vector<Limits> feedLimits;  // kg dry matter
    std::vector<double> feedDm;      // dry-matter percent; empty without the dry-matter row
    std::vector<double> feedCosts;   // per kg dry matter (the price itself without the dry-matter row)

    // Nutrients: one entry per named nutrient row; limits and matrix rows scaled by `profile.scale`.
    std::vector<std::string> nutrientNames;
    std::vector<std::size_t> nutrientSource;
    std::vector<Limits> nutrientLimits;
    std::vector<std::vector<double>> matrix;  // nutrient by feed column
    std::size_t dmRow = kNoRow;               // the dry-matter nutrient ("KM" or "DM")
    // The values the limits count on that the feed columns lack: the nutrients with a limit (their own
    // or a ratio's) blank in every feed column, and the feed columns without a value of a nutrient with
    // an upper or fixed limit or of a ratio's nutrient.
    ValuesMissing valuesMissing;

    std::vector<Ratio> ratios;  // rows with both names

    std::vector<std::string> groupNames;  // trimmed
    std::vector<std::size_t> groupSource;
    std::vector<Limits> groupLimits;
    std::vector<std::vector<double>> groupMatrix;  // group by feed column, 1 for a member
};

// Copies the ration into numbers in the profile of its nutrient system: drops feeds out of stock or
// without a price, gives "KMT" its default limits, scales nutrients, turns as-fed feed limits into kg
// DM and prices into costs per kg DM. Shows the refusal's message and returns nothing when fewer than
// two feeds are left or a feed has no dry-matter value; a ration without the dry-matter row is solved
// on as-fed prices after a message.
std::optional<ProblemCopy> copyProblem(const RationProblem& problem, Prompter& prompter);
// The cost of each feed column from its price and dry matter (price × 100 / DM%), or the price when
// the ration has no dry-matter row. Fills `feedDm` and `feedCosts`.
void computeFeedCosts(ProblemCopy& copy);

enum class Section { Nutrient, Ratio, Feed, Group };

// One row of the ration's limit list, with or without a constraint row in the programme.
struct ProblemRow {
    Section section = Section::Nutrient;
    std::string name;
    RowKind kind = RowKind::None;
    Limits given;            // the row's limit in the slot of its kind (a ratio keeps its ratio value)
    std::size_t source = 0;  // entry of the copy: nutrient, ratio, feed column or group
    bool upperPart = false;  // the row added for the upper limit of a two-sided entry
    std::size_t lpRow = kNoRow;
    // Ratio rows: the two nutrient entries of the copy.
    std::size_t numerator = kNoRow, denominator = kNoRow;
};

struct RationProgramme {
    LinearProgram lp;              // columns: the feed columns of the copy
    std::vector<ProblemRow> rows;  // nutrients, added nutrient upper rows, ratios, feeds, groups
    // Ratio entries of the copy that were left out because a nutrient is missing.
    std::vector<std::size_t> skippedRatios;
};

// The display name of a ratio: "first/second", each cut to 12 characters when the whole is longer
// than 25.
std::string GETNTRUNCATED(std::string_view first, std::string_view second);

// Builds the constraint rows in the order nutrient rows (their limit: fixed, else lower), upper rows
// of two-sided nutrients, ratio rows (first − r × second against 0, then upper rows of two-sided
// ratios), feed rows (fixed, lower, upper blocks), group rows (then upper rows of two-sided groups).
RationProgramme buildProgramme(const ProblemCopy& copy);

}  // namespace navo
