// What the read-only viewers of the ration windows show, computed from the ration: each feed's share
// of a nutrient's solution value (`HANYM_KATILIYOR_DDLG`), one feed's nutrient contents on a dry-matter
// and an as-fed basis (`YM_BM_MUHT_GOR_DLG`), the animal-description lines (`ADESC_SHOWWIN`) and the
// requirement-correction pairs (`RS_VERIGOR`); and the dry-matter intake margin (`KMTEMNIYET_DLG`).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/ration/nutrient_system.h"

namespace navo {

using TextRow = std::vector<std::string>;
using TextRows = std::vector<TextRow>;

// ---- Feed shares of one nutrient.
struct ShareRow {
    std::string num;       // `NUM`: the feed's position in the ration, 2 characters
    std::string name;      // `YMNAME` as stored
    std::string solution;  // `YMACOZUM` as stored, a limit mark included
    std::string share;     // `KRATIO`: per cent of the nutrient's solution value, 8 characters, 3 decimals
};
struct ShareFooter {
    std::string num = "#";
    std::string name;      // "ñ" centred in 30 characters
    std::string solution;  // sum of the listed solutions, 11 characters, 3 decimals
    std::string share;     // sum of the listed shares, 8 characters, 3 decimals
};
struct ShareTable {
    std::vector<ShareRow> rows;
    std::optional<ShareFooter> footer;  // none when no table was built
};
// How the share rows are written: the width of the row number, the share's decimals, and whether the
// table adds up the listed solutions and shares.
struct ShareOptions {
    std::size_t numberWidth = 2;
    unsigned decimals = 3;
    bool totals = true;
};
// One row per feed with a solution, in feed order. Limit marks ("*") are removed before any number is
// read. No table for a blank solution value; an empty one for a nutrient the ration does not have.
ShareTable feedShares(std::string_view nutrientName, std::string_view nutrientSolution,
                      const std::vector<std::string>& nutrientNames, const TextRows& feedRows,
                      const TextRows& matrix, const ShareOptions& options = {});

// ---- Nutrient contents of one feed.
struct CompositionRow {
    std::string num;      // running number, 2 characters
    std::string name;     // `BMNAME`
    std::string unit;     // `BMUNIT` with "Gün" shown as "Kg"
    std::string dmValue;  // `BMDMVAL`: the matrix cell as stored ("0.0000" for an empty cell)
    std::string asFed;    // `BMISVAL`: the content per kg as fed, 11 characters, 4 decimals
};
// How an empty matrix cell is shown on the dry-matter basis: "0.0000", or as stored (empty).
struct CompositionOptions {
    bool emptyCellAsZero = true;
};
// One row per nutrient but "KMT"; the dry-matter row ("KM" in system 1, "DM" in system 2) is shown
// unconverted. Empty when the feed key is not in the ration.
std::vector<CompositionRow> feedComposition(std::string_view feedKey, NutrientSystem nutrientSystem,
                                            const std::vector<std::string>& nutrientNames,
                                            const std::vector<std::string>& nutrientUnits,
                                            const std::vector<std::string>& feedNames, const TextRows& matrix,
                                            const CompositionOptions& options = {});

// ---- The two list viewers: numbered lines.
// `ADESC_SHOWWIN`: {number in 2 characters, line}.
std::vector<std::pair<std::string, std::string>> animalDescriptionRows(const std::vector<std::string>& lines);
struct RequirementDatum {
    std::string name;
    std::string value;
};
// `RS_VERIGOR`: {number in 2 characters, name, value}.
std::vector<std::array<std::string, 3>> requirementDataRows(const std::vector<RequirementDatum>& data);

// ---- The dry-matter intake margin.
// The margin combo's entries, in the order shown; the first is preselected.
const std::vector<std::string>& intakeMarginEntries();
inline constexpr std::string_view kNoValidMargin = "Geçerli bir emniyet payı girilmedi...";
inline constexpr std::string_view kNoIntakeValue =
    "KMT değeri mevcut değil!\r\n\r\nBu uygulama için, yeni bir BM tahmin işlemi yürüttünüz.";
// New limits of the "KMT" row: upper = intake x (1 + margin/100), lower = intake / (1 + margin/100),
// each rounded to 3 decimals as 11-character text; the fixed cell becomes blank.
struct IntakeLimits {
    std::string lower, upper;
};
// `KMTEMNIPAYS`: the intake is the fixed value, else the mean of both limits, else (INRA) the lower
// limit. The notice to show when the margin or the intake is missing.
std::variant<IntakeLimits, std::string_view> intakeMarginLimits(std::string_view marginText,
                                                                std::string_view fixed,
                                                                std::string_view lower,
                                                                std::string_view upper,
                                                                NutrientSystem nutrientSystem);

// What the nutrient windows ask of the viewers and the margin dialog.
class RationViewers {
  public:
    virtual ~RationViewers() = default;
    virtual void showShares(const std::string& nutrientName, const std::string& nutrientSolution) = 0;
    virtual void showComposition(const std::string& feedKey) = 0;
    virtual void showAnimalDescription() = 0;
    virtual void showRequirementData(const std::vector<RequirementDatum>& data) = 0;
    // `KMTEMNIYET_DLG`: the margin text (`EVALUE`) after "Tamam", nothing after "İptal".
    virtual std::optional<std::string> askIntakeMargin() = 0;
};

}  // namespace navo
