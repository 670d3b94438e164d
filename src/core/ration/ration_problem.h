// The active ration problem: the one ration that is open, its feeds, nutrients, ratios, groups, the
// composition and group matrices, parameters, requirement-model inputs, solve results and changed
// flags. One object, the only copy: windows, models, the optimiser, the loader and the saver all work
// on it, and views learn of changes through its listeners.
//
// Cells are text as in the ration file: a numeric cell is width-11 number text or 11 blanks; rows are
// lists of such cells. Positions in the methods are 0-based. Operations that change the shape of the
// lists are methods here, so that every parallel list and both matrices stay in step.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ration/cell_text.h"

namespace navo {

using TextRow = std::vector<std::string>;
using TextRows = std::vector<TextRow>;

// Column positions (0-based) of the rows of the ration problem.
namespace feedcol {
enum : std::size_t {
    YMNAME,
    YMPRICE,
    YMFIX,
    YMLLIMIT,
    YMULIMIT,
    YMACOZUM,
    YMYUZDEKM,
    YMGVERMIK,
    YMAZFIAT,
    YMOCOZUM,
    YMCFARKI,
    YMKCOZUM,
    YMKCFARKI,
    YMMCOZUM,
    YMMCFARKI,
    count
};
}
namespace nutcol {
enum : std::size_t {
    BMNAME,
    BMUNIT,
    BMFIX,
    BMLLIMIT,
    BMULIMIT,
    BMACOZUM,
    BMSPRICE,
    BMOCOZUM,
    BMCFARKI,
    BMKCOZUM,
    BMKCFARKI,
    BMMCOZUM,
    BMMCFARKI,
    count
};
}
namespace ratiocol {
enum : std::size_t {
    BMONAME1,
    BMONAME2,
    BMOFIX,
    BMOLLIMIT,
    BMOULIMIT,
    BMOACOZUM,
    BMOSPRICE,
    BMOOCOZUM,
    BMOCFARKI,
    BMOKCOZUM,
    BMOKCFARKI,
    BMOMCOZUM,
    BMOMCFARKI,
    count
};
}
namespace groupcol {
enum : std::size_t {
    YMGNAME,
    YMGFIX,
    YMGLLIMIT,
    YMGULIMIT,
    YMGACOZUM,
    YMGYZDKMT,
    YMGGFIAT,
    YMGOCOZUM,
    YMGCFARKI,
    YMGKCOZUM,
    YMGKCFARKI,
    YMGMCOZUM,
    YMGMCFARKI,
    count
};
}
// Rows as the loader builds them; the current-ration evaluators widen them to the full count.
inline constexpr std::size_t kLoadedRowCells = 11;

// The group-membership cells of `aGroupMatrix`.
inline const std::string kMemberCell = "     1.0000";
inline const std::string kNonMemberCell = "     0.0000";

// What changed, for the views that show the problem.
enum class ProblemPart {
    Feeds,          // aFeedRows, aFeedNames
    Stock,          // aStockFlags
    ManualAmounts,  // aManualAmounts
    Nutrients,      // aNutrientRows, aNutrientNames, aNutrientUnits
    Ratios,         // aRatioRows
    Groups,         // aGroupRows, aGroupNames
    Matrix,         // aActiveMatrix
    GroupMatrix,    // aGroupMatrix
    Params,         // aRationParams, aAnimalDesc, entry mode, nutrient system
    ModelInputs,    // requirement-model inputs
    Results,        // result cells, result lists, costs and totals
    Everything,     // the whole problem was replaced (load, close)
};
enum class ChangeKind { Cells, RowsInserted, RowsRemoved, Reset };
struct ProblemChange {
    ProblemPart part;
    ChangeKind kind;
    std::size_t first = 0;  // first row concerned (RowsInserted, RowsRemoved, Cells of one row)
    std::size_t count = 0;  // number of rows concerned; 0 for "all rows"
};

// One requirement row of a requirement model: {name padded to 15, unit padded to 11, fixed, lower,
// upper}, the last three width-11 number texts or blank.
using RequirementRow = std::array<std::string, 5>;

// Asks the user the group of one new feed (the group question dialog). The offered list is shown in
// a combo box; the answer is the position chosen in that list.
class GroupQuestion {
  public:
    enum class Outcome { Chosen, Skipped, Closed };
    struct Answer {
        Outcome outcome = Outcome::Closed;
        std::size_t position = 0;  // position in `offered`, for Chosen
    };
    virtual ~GroupQuestion() = default;
    virtual Answer ask(std::string_view feedName, const std::vector<std::string>& offered) = 0;
};

// The keys of the roughage feeds of the farm's reference matrix: trimmed feed names whose group is
// "Kaba" in nutrient system 1, the INRA codes that `INKABAYEMMI` accepts in nutrient system 2.
// No value when the reference matrix cannot be opened (the opener has told the user why).
class RoughageSource {
  public:
    virtual ~RoughageSource() = default;
    virtual std::optional<std::vector<std::string>> roughageKeys(int nutrientSystem) = 0;
};

// True when the INRA feed code names a roughage (its first two characters are "FV", "FE", "FF", "FP",
// "FR" or "CD").
bool INKABAYEMMI(std::string_view inraCode);

// Every value of the ration problem, without behaviour: the loader fills a copy and hands it over whole.
struct RationData {
    // ---- Feeds: element i of each list describes feed i; column i of both matrices belongs to it.
    TextRows aFeedRows;                   // 15 cells, see feedcol
    std::vector<std::string> aFeedNames;  // key: trimmed name (system 1) or INRA code (system 2)
    std::vector<std::string> aManualAmounts;
    std::vector<bool> aStockFlags;
    std::vector<bool> aViewStockFlags;  // display-ordered copy kept by the feed windows

    // ---- Nutrients: row n of aActiveMatrix belongs to nutrient n.
    TextRows aNutrientRows;  // 11 cells as loaded, 13 after the evaluators
    std::vector<std::string> aNutrientNames;
    std::vector<std::string> aNutrientUnits;

    // ---- Ratios and groups: row g of aGroupMatrix belongs to group g.
    TextRows aRatioRows;
    TextRows aGroupRows;
    std::vector<std::string> aGroupNames;

    // ---- Matrices: nutrient by feed, group by feed.
    TextRows aActiveMatrix;
    TextRows aGroupMatrix;

    // ---- Parameters.
    std::vector<std::string> aRationParams;  // "G", animals, currency, weight unit, saved cost, saved DM
    std::vector<std::string> aAnimalDesc;
    int nNutrientSystem = 0;  // 1 base/NRC names, 2 INRA names; 0 before the first ration
    int nFeedEntryMode = 1;   // 1 as fed, 2 dry-matter basis

    // ---- Requirement-model inputs of the last NRC model.
    std::string cRequirementSystem;  // "NRC_DC_89", "NRC_DC_01", "NRC_BC_01" or empty
    int nNrc89AnimalType = 0;
    std::array<std::vector<std::string>, 3> aNrc89Inputs;  // growing cattle, cows, bulls
    int nBeefAnimalType = 0;
    std::array<std::vector<std::string>, 4> aBeefPageInputs;
    std::array<std::vector<std::string>, 3> aNrc01PageInputs;
    double nBeefModelNE = 0.0;
    double nBeefDailyGain = 0.0;

    // ---- Results of the last solve.
    TextRows aFeedResults;  // {kg DM, % DM, as fed, maximum price} per feed that took part
    TextRows aNutrientResults, aRatioResults, aGroupResults;  // {value, shadow price}
    double nOptimalCost = 0, nPrevCost = 0, nSavedCost = 0;
    double nTotalDM = 0, nPrevTotalDM = 0, nSavedTotalDM = 0;
    double nTotalAsFed = 0, nTotalPercent = 0, nCurrentRationCost = 0;
    double nCurrentRationTotal = 0, nCurrentRationDiffTotal = 0;
    double nRoughagePercent = 0, nConcentratePercent = 0;
    int nSolveCount = 0;
    std::string cSolveStatus;  // "E" optimum found, "H" none, empty before the first solve
    bool lCanSolve = false;
    bool lCurrentRationExists = false;
    std::array<bool, 4> lSavedSolutionFlags{};  // feeds, nutrients, ratios, groups

    // ---- Changed flags, cleared by the save of their part.
    bool lFeedsChanged = false;
    bool lStockChanged = false;
    bool lManualAmountsChanged = false;
    bool lNutrientsChanged = false;
    bool lRatiosChanged = false;
    bool lGroupsChanged = false;
    bool lMatrixChanged = false;
    bool lParamsChanged = false;
    bool lModelInputsChanged = false;
    bool lEntryModeChanged = false;

    // ---- Roughage keys used to put new feeds into the roughage group; empty until built.
    std::vector<std::string> aRoughageList;
};

class RationProblem : public RationData {
  public:
    RationProblem() = default;
    RationProblem(const RationProblem&) = delete;
    RationProblem& operator=(const RationProblem&) = delete;

    RationData& data() { return *this; }
    const RationData& data() const { return *this; }
    // Replaces every value by `loaded` (a load or a conversion) and tells the listeners.
    void replaceData(RationData loaded);

    // ---- Change notification.
    using Listener = std::function<void(const ProblemChange&)>;
    // Registers a listener; the id serves to remove it again.
    int addListener(Listener listener);
    void removeListener(int id);
    // Tells every listener. Code that writes the public lists directly calls this when done.
    void notify(const ProblemChange& change) const;

    // ---- State.
    // Empties the problem as when no ration file is open. Keeps the nutrient system, the entry mode,
    // the beef model's NE and daily gain, the current-ration cost and the result lists.
    void reset();
    // True when any of the nine flags that the close question asks about is set (not the entry mode).
    bool anyDataChanged() const;
    // Sets every changed flag that marks data to save (not the entry mode), so that a save writes all.
    void markAllChanged();
    // Recomputes lCanSolve: a file is open and the matrix has at least two rows and two feed cells.
    void updateCanSolve(bool fileOpen);
    // Sets the four saved-solution flags when a row of their list carries a saved value (never clears).
    void KAYITLICOZUM();
    // Makes sure there is one stock flag per feed; missing flags become true (in stock).
    void STOKARRAY();

    // ---- Shape: feeds. `row` is widened to 15 cells with 11 blanks.
    // Appends a feed to every feed list and a blank cell to every matrix row. Its group cells are added
    // by ASKGRUPNAME.
    void addFeed(TextRow row, std::string key, std::string manualAmount = kBlankCell, bool inStock = true);
    // Deletes feed i from every feed list and its column from both matrices.
    void deleteFeed(std::size_t i);

    // ---- Shape: nutrients. `row` is widened to 11 cells.
    // Appends a nutrient (name and unit from cells 1 and 2, trimmed) and a blank matrix row.
    void addNutrient(TextRow row);
    void deleteNutrient(std::size_t n);
    // Replaces the nutrient rows by a requirement model's rows (NRC): cells 1 to 5 are taken, the row
    // is widened to 13 cells of blanks; names and units are rebuilt. Matrix rows follow their nutrient
    // by name; a new nutrient gets a blank row.
    void replaceNutrientRows(const std::vector<RequirementRow>& rows);
    // Takes a model's limits (INRA, evaluation windows): cells 3 to 5 of the nutrient row with the same
    // trimmed name are replaced; rows without a match are ignored. Returns the number of rows taken.
    std::size_t takeRequirementLimits(const std::vector<RequirementRow>& rows);

    // ---- Shape: ratios and groups.
    void addRatio(TextRow row);
    void deleteRatio(std::size_t r);
    // Appends a group with a group-matrix row of non-member cells, one per feed.
    void addGroup(TextRow row);
    void deleteGroup(std::size_t g);

    // ---- Cell edits that set the changed flag of their part and notify.
    void setFeedCell(std::size_t i, std::size_t col, std::string text);
    void setStockFlag(std::size_t i, bool inStock);
    void setManualAmount(std::size_t i, std::string text);
    void setNutrientCell(std::size_t n, std::size_t col, std::string text);
    void setRatioCell(std::size_t r, std::size_t col, std::string text);
    void setGroupCell(std::size_t g, std::size_t col, std::string text);
    void setMatrixCell(std::size_t n, std::size_t i, std::string text);
    void setGroupMember(std::size_t g, std::size_t i, bool member);
    void setFeedEntryMode(int mode);

    // ---- Matrix and feed-group helpers. Positions are 0-based.
    // Widens the matrix for a new feed column c; creates the first rows when the matrix is empty.
    void ADDMATCOL(std::size_t c);
    // Appends a blank matrix row for a new nutrient row r.
    void ADDMATROW(std::size_t r);
    void DELMATCOL(std::size_t c);
    void DELMATROW(std::size_t r);
    void DELGMATCOL(std::size_t c);
    // Gives the feeds added since the group matrix was last widened their group cells: roughage and
    // concentrate groups automatically, the other groups by asking.
    void ASKGRUPNAME(GroupQuestion& question, RoughageSource& roughage);
    // Puts the feeds from `firstNew` on into the roughage or concentrate group; returns the group names
    // the user may still choose from.
    std::vector<std::string> ONLYKABKESGRPS(std::size_t firstNew, RoughageSource& roughage);
    // Rebuilds aRoughageList; false (and an empty list) when the reference matrix cannot be read.
    bool FGETKABAYEMLIST(RoughageSource& roughage);
    // Position of the roughage and concentrate group, when the ration has one.
    std::optional<std::size_t> roughageGroup() const;
    std::optional<std::size_t> concentrateGroup() const;

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace navo
