// The hand-composed (manual) ration: the user types the as-fed kilograms of each feed, and the ration's
// dry matter, cost and nutrient totals are set beside the requirements with the differences. This is
// the computation without a window: the feeds and the requirement row go in as width-11 number texts,
// the result rows come out as width-11 number texts. Nothing here changes the ration problem.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/prompter.h"
#include "core/ration/values_missing.h"

namespace navo {

class RationProblem;

// The labels of the four result rows and the text of the total column in the rows that have none.
inline constexpr std::string_view kManualComputedLabel = "Hesap Sonuçları:";
inline constexpr std::string_view kManualRequiredLabel = "BM İhtiyaçları:";
inline constexpr std::string_view kManualUpperLabel = "BM Üst Sınırları:";
inline constexpr std::string_view kManualDifferenceLabel = "Farklar:";
// The caption of the dry-matter intake column of the result grid: a daily amount, as the intake row's
// unit says. The report names its row by the same caption.
inline constexpr std::string_view kManualIntakeCaption = "KMT,\nKg/Gün";
// "=>" right-aligned in 11 characters: the as-fed total column of the requirement and difference rows.
std::string manualTotalMarker();

// One nutrient column of the manual grids: a nutrient of the ration other than "KM", "DM" and "KMT".
struct ManualColumn {
    std::size_t nutrient = 0;  // its position in the ration's nutrient list
    std::string name;          // the trimmed name
    std::string unit;          // the trimmed unit, possibly empty
    // The caption of its grid column: the name, a comma and the unit on a second line when there is one.
    std::string caption() const;
    bool operator==(const ManualColumn&) const = default;
};

// The nutrient columns of the ration, in nutrient order.
std::vector<ManualColumn> manualColumns(const RationProblem& problem);

// One row of the result grid: width-11 number texts, or blank cells.
struct ManualRow {
    std::string asFed;                   // MATFNAMETOT: total as-fed kg (the marker in the other rows)
    std::string cost;                    // MATFNAMETFIA: daily cost
    std::string dryMatterPercent;        // MATFNAMEKMO: dry matter, %
    std::string dryMatter;               // MATFNAMETKMT: dry matter intake, kg
    std::vector<std::string> nutrients;  // MATBMNAME1..: one cell per ManualColumn
    bool operator==(const ManualRow&) const = default;
};

// A row with every cell blank but the total column's marker.
ManualRow blankManualRow(std::size_t columns);

// One feed row of the feed grid as the computation reads it.
struct ManualFeed {
    std::string name;                   // MATFNAMEYMAD: the feed name cell
    std::string amount;                 // MATFNAMEMIKT: as-fed kg per day, typed
    std::string price;                  // MATFNAMEFIYA: price
    std::string dryMatterPercent;       // MATFNAMEKMO: the feed's dry matter, %
    std::string dryMatter;              // MATFNAMEKMT: dry matter kg of the earlier computation, or blank
    std::vector<std::string> contents;  // one cell per ManualColumn
    bool inStock = true;
};

// The feed rows of the ration in feed order, with the dry matter kg of an earlier computation (one
// text per feed; missing entries are blank).
std::vector<ManualFeed> manualFeeds(const RationProblem& problem, const std::vector<ManualColumn>& columns,
                                    const std::vector<std::string>& earlierDryMatter = {});

// The requirement row ("BM İhtiyaçları:"): the dry matter % from the "KM" (nutrient system 1) or "DM"
// (system 2) row's solution value; the intake from "KMT": its fixed value, else its lower limit, else
// after a solve its solution value; every other nutrient its fixed value, else its lower limit (an
// upper limit alone is no requirement). Blank where there is none.
ManualRow manualRequirementRow(const RationProblem& problem, const std::vector<ManualColumn>& columns);
// The upper limit row ("BM Üst Sınırları:"): the intake ("KMT") and every nutrient its fixed value, else
// its upper limit, so that a fixed value bounds the total both ways. Blank where there is none, and
// always in the dry matter % column.
ManualRow manualUpperLimitRow(const RationProblem& problem, const std::vector<ManualColumn>& columns);

// The fixed value and the limits of a ratio, a feed or a group as the ration holds them: width-11
// number texts, blank where there is none.
struct ManualLimitCells {
    std::string fixed, lower, upper;
    bool any() const;
    bool operator==(const ManualLimitCells&) const = default;
};

// A ratio of two nutrient columns with a fixed value or a limit.
struct ManualRatioLimit {
    std::string name;                            // "KALSIYUM/FOSFOR", as its row names the two nutrients
    std::size_t numerator = 0, denominator = 0;  // positions among the ManualColumns
    ManualLimitCells limits;
    bool operator==(const ManualRatioLimit&) const = default;
};

// A feed group with a fixed amount or a limit, in kg of dry matter.
struct ManualGroupLimit {
    std::string name;
    std::vector<double> members;  // per feed, its weight in the group's amount (1 for a member, else 0)
    ManualLimitCells limits;
    bool operator==(const ManualGroupLimit&) const = default;
};

// The ration's limits beyond its nutrients that a hand-composed ration is checked against, as the solve
// applies them.
struct ManualLimits {
    std::vector<ManualRatioLimit> ratios;
    std::vector<ManualLimitCells> feeds;  // per feed, in feed order
    bool feedLimitsAsFed = true;          // the feed limits are as-fed kg; else kg of dry matter
    std::vector<ManualGroupLimit> groups;
    bool operator==(const ManualLimits&) const = default;
};

// The ratios whose two nutrients are columns of the manual grids and that have a fixed value or a limit,
// every feed's limits in the unit the ration enters them in, and the named groups with a fixed amount or
// a limit.
ManualLimits manualLimits(const RationProblem& problem, const std::vector<ManualColumn>& columns);

struct ManualRationInput {
    std::vector<ManualFeed> feeds;
    ManualRow requirement;
    ManualRow upper;  // the upper limits; blank cells bound nothing
    // Whether the feed grid has a dry matter % column; its layout always has one.
    bool dryMatterColumn = true;
    ManualLimits limits;  // the ratio, feed and group limits checked
};

// Why a computation was refused.
enum class ManualRefusal { None, NoAmounts, NoDryMatterColumn };

// A total of a computation above its upper limit, as the grids show both.
struct ManualExcess {
    std::optional<std::size_t> column;  // the nutrient column (ManualColumn); none: the dry matter intake
    std::string total;                  // the computed total, trimmed
    std::string limit;                  // the upper limit (or fixed value), trimmed
    bool operator==(const ManualExcess&) const = default;
};

// Which side of its limits a value lies on.
enum class LimitSide { Below, Above };

// A ratio, a feed amount or a group amount of a computation outside its fixed value or limits.
struct ManualLimitBreak {
    std::size_t index = 0;  // the ratio or group among ManualLimits', the feed's position
    std::string name;       // the ratio's, feed's or group's name, trimmed
    std::string value;      // the value, three decimals, trimmed
    std::string limit;      // the fixed value or the limit it breaks, trimmed
    LimitSide side = LimitSide::Below;
    bool operator==(const ManualLimitBreak&) const = default;
};

struct ManualRationResult {
    ManualRefusal refusal = ManualRefusal::None;
    std::vector<std::string> feedDryMatter;  // per feed; an out-of-stock feed keeps its earlier text
    ManualRow computed;                      // "Hesap Sonuçları:"
    ManualRow differences;                   // "Farklar:", computed minus required where one is required
    std::vector<ManualExcess> excesses;      // the intake, then the nutrients in column order
    std::vector<ManualLimitBreak> ratioBreaks, feedBreaks, groupBreaks;  // each in its limits' order
    // The feed limits compared the dry matter kg (else the as-fed amount).
    bool feedLimitsOnDryMatter = false;
};

// The computation: each in-stock feed's dry matter (amount × DM % / 100), the as-fed, cost, dry matter
// and nutrient totals (content × dry matter kg, summed), the dry matter % of the rounded totals, the
// differences to the requirement and the totals above their upper limits (the totals as shown, to
// three decimals); the ratios (the first nutrient's total over the second's, 0 when both are 0, and
// "sonsuz" beyond every limit on its side when only the second is 0),
// the in-stock feeds' amounts (a blank one is 0) and the groups' dry matter outside their limits, each
// compared to three decimals. Out-of-stock feeds count for nothing. Refused when no feed has an amount
// (out-of-stock feeds count here) or without a dry matter % column.
ManualRationResult computeManualRation(const ManualRationInput& input);

// The lines that name the ratios, feeds and groups outside their limits, one line for each kind that
// has any: "Sınırı aşan oranlar: KALSIYUM/FOSFOR 0.300 < 1.200", "Sınırı dışındaki yemler: Arpa 5.000 >
// 3.000", "Sınırı dışındaki yem grupları: KABA 1.000 < 2.000"; none when every limit is met.
std::vector<std::string> manualLimitBreakLines(const ManualRationResult& result);

// The line under the report's nutrient table that names each total above its upper limit: "Üst sınırı
// aşan besin maddeleri: KMT 3.100 > 3.000, UEM 5.594 > 2.167" (the intake as "KMT"); empty without one.
std::string manualExcessLine(const std::vector<ManualColumn>& columns,
                             const std::vector<ManualExcess>& excesses);

// The values the ration's limits count on that the feeds of a computation lack: the feeds in stock with
// an amount, each nutrient column under its own limit (the dry matter and intake columns read no value of
// a nutrient row) and the ratios with a limit, which the ratio window shows for the manual ration too.
ValuesMissing manualValuesMissing(const RationProblem& problem, const std::vector<ManualColumn>& columns);

// Tells the user why a computation was refused (nothing for None).
void tellManualRefusal(Prompter& prompter, ManualRefusal refusal);

// An amount as the user typed or pasted it, as it is stored: the number the text holds by the one number
// rule (readTypedNumber), three decimals, right-aligned in 11 characters; a blank entry gives the blank
// cell. No value when the text is no number, a negative one (amounts have no sign), too long a one or
// one with more decimals than the cell's three, which is never cut.
std::optional<std::string> manualAmountCell(std::string_view typed);
// The name by which a refusal names the amount cell, as its column heading reads.
inline constexpr std::string_view kManualAmountField = "YM Mik. (Kg)";
// Why manualAmountCell refuses `typed`: a number with more decimals than the cell's by the cell's name
// ("YM Mik. (Kg) en çok 3 ondalık hane alır: 1,2345"), anything else with the grids' kMismatchError.
std::string manualAmountRefusal(std::string_view typed);

}  // namespace navo
