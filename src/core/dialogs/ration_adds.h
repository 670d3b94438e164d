// Adding picked feeds and nutrients to the active ration. An add is planned first, over read-only
// ration lists and the open library: the new rows with their composition cells, and what the user
// decided for names the library lacks (a nutrient or feed renamed to a library name, or dropped).
// Only a plan that ran to its end is applied, in one step through the problem's own methods; "İptal"
// in a matching question discards the plan and leaves the ration as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/name_matching.h"
#include "core/dialogs/feed_picker_list.h"
#include "core/ration/ration_problem.h"

namespace navo {

class ReferenceMatrixServers;

// The open feed library as an add reads it.
class FeedLibraryReader {
  public:
    virtual ~FeedLibraryReader() = default;
    // The matrix table's nutrient fields (those after its lead fields), in table order.
    virtual std::vector<std::string> nutrientFields() = 0;
    // Positions the library on a record; false when there is none.
    virtual bool goTo(std::uint32_t record) = 0;
    // The current record's field as stored (deciphered).
    virtual std::string stored(std::string_view field) = 0;
    // `CONVERTVALUE`: the current record's field converted to the ration unit.
    virtual std::string converted(std::string_view field, std::string_view rationUnit,
                                  std::string_view flag) = 0;
};

// The library read through the shared servers (matrix and descriptions open).
class ServerFeedLibrary final : public FeedLibraryReader {
  public:
    explicit ServerFeedLibrary(ReferenceMatrixServers& servers) : servers_(servers) {}
    std::vector<std::string> nutrientFields() override;
    bool goTo(std::uint32_t record) override;
    std::string stored(std::string_view field) override;
    std::string converted(std::string_view field, std::string_view rationUnit,
                          std::string_view flag) override;

  private:
    ReferenceMatrixServers& servers_;
};

// The ration lists an add reads.
struct RationLists {
    const std::vector<std::string>& nutrientNames;
    const std::vector<std::string>& nutrientUnits;
    const TextRows& ratioRows;
    const std::vector<std::string>& feedNames;
};
RationLists rationListsOf(const RationProblem& problem);

// ---- Feeds.
struct FeedAddPlan {
    std::vector<TextRow> seededNutrients;  // "KMT" and "KM" ("DM") for a ration without nutrients
    struct Rename {
        std::size_t nutrient;  // position in the ration before the add
        std::string name;
    };
    std::vector<Rename> renamedNutrients;
    std::vector<std::size_t> droppedNutrients;      // ascending, positions before the add
    std::vector<std::string> droppedNutrientNames;  // the same rows by name, in the order they left
    struct RatioCell {
        std::size_t ratio;
        RatioColumn column;
        std::string text;
    };
    std::vector<RatioCell> renamedRatioCells;
    std::vector<std::size_t> droppedRatios;  // ascending
    struct Feed {
        TextRow row;
        std::string key;
        std::vector<std::string> cells;  // one per nutrient of the ration after the add
    };
    std::vector<Feed> feeds;
};

// `AMAT_YMEKLE_GR` planned: the library records in pick order; feeds whose key the ration (or an
// earlier pick) holds are skipped. A nutrient takes the library field of its name in any letter case,
// else the field of its standard name (`standardNutrientName`: "VIT-A" reads VITA), and keeps its own
// name; only a nutrient without either is asked about, with the nutrient fields as the candidates. Nothing
// when the user cancelled a matching question.
std::optional<FeedAddPlan> planFeedAdd(const RationLists& ration, FeedLibraryReader& library,
                                       NameMatcher& matcher, const std::vector<std::uint32_t>& records,
                                       bool inra);
void applyFeedAdd(RationProblem& problem, const FeedAddPlan& plan);
// The notice after an add that dropped nutrients ("Atla"), naming them; empty when none was dropped.
std::string droppedNutrientsNotice(const FeedAddPlan& plan);

// ---- Nutrients.
// What the nutrient picker reads when it opens: the description list and the library's feed keys.
struct NutrientLibrary {
    std::vector<std::string> names;          // `ABRRE`, trimmed, non-empty
    std::vector<std::string> units;          // `UNIT`, trimmed
    std::vector<std::string> feedKeys;       // `YM_ADI` (INRA `INR_FKOD`), trimmed, non-empty
    std::vector<std::uint32_t> feedRecords;  // their record numbers
    std::vector<std::string> shownUnits;     // the picker's "Birim": the unit each row takes in a ration
};
// Reads both open tables of the servers. An INRA row shows the unit of `inraRationUnit`, a row of the
// own library its description unit.
NutrientLibrary readNutrientLibrary(ReferenceMatrixServers& servers, bool inra);
// The unit the picker shows for row `row` of the list (the description unit where none was given).
std::string shownUnitOf(const NutrientLibrary& lib, std::size_t row);

struct NutrientAddPlan {
    struct Rekey {
        std::size_t feed;  // position in the ration before the add
        std::string key;
        std::string nameCell;  // `YMNAME`
    };
    std::vector<Rekey> rekeyedFeeds;
    std::vector<std::size_t> droppedFeeds;  // ascending, positions before the add
    struct Nutrient {
        TextRow row;
        std::vector<std::string> cells;  // one per feed of the ration after the add
    };
    std::vector<Nutrient> nutrients;
    std::vector<std::string> repeatedRows;  // ticked rows not added: "LysDI (g/Gün)", see planNutrientAdd
};

// `BESINMADDESIEKLE_GR` planned: `ticked` are positions in the description list, in list order; a
// nutrient the ration holds under any letter case is skipped, and a row whose name an earlier row of
// the list bears (the INRA list names LysDI, MetDI and HisDI twice) is left out and named in
// `repeatedRows`. An INRA nutrient takes its daily unit (`inraRationUnit`).
std::optional<NutrientAddPlan> planNutrientAdd(const RationLists& ration, const NutrientLibrary& lib,
                                               FeedLibraryReader& library, NameMatcher& matcher,
                                               const std::vector<std::size_t>& ticked, bool inra);
void applyNutrientAdd(RationProblem& problem, const NutrientAddPlan& plan);
// The notice naming the rows an add left out as repeated names; empty when there were none.
std::string repeatedRowsNotice(const NutrientAddPlan& plan);

}  // namespace navo
