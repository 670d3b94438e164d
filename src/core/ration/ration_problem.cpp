#include "core/ration/ration_problem.h"

#include <algorithm>
#include <map>
#include <utility>

namespace navo {

namespace {

void widen(TextRow& row, std::size_t cells) {
    if (row.size() < cells) row.resize(cells, kBlankCell);
}

template <typename T>
void eraseAt(std::vector<T>& v, std::size_t i) {
    if (i < v.size()) v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}

std::optional<std::size_t> positionOf(const std::vector<std::string>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

}  // namespace

bool INKABAYEMMI(std::string_view inraCode) {
    static constexpr std::string_view kPrefixes[] = {"FV", "FE", "FF", "FP", "FR", "CD"};
    if (inraCode.size() < 2) return false;
    const auto head = inraCode.substr(0, 2);
    return std::find(std::begin(kPrefixes), std::end(kPrefixes), head) != std::end(kPrefixes);
}

// ---- Listeners

int RationProblem::addListener(Listener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void RationProblem::removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void RationProblem::notify(const ProblemChange& change) const {
    // A listener may remove itself while it is told; work on a copy.
    const auto copy = listeners_;
    for (const auto& e : copy) e.listener(change);
}

// ---- State

void RationProblem::replaceData(RationData loaded) {
    data() = std::move(loaded);
    notify({ProblemPart::Everything, ChangeKind::Reset});
}

void RationProblem::reset() {
    aFeedRows.clear();
    aFeedNames.clear();
    aManualAmounts.clear();
    aStockFlags.clear();
    aViewStockFlags.clear();
    aNutrientRows.clear();
    aNutrientNames.clear();
    aNutrientUnits.clear();
    aRatioRows.clear();
    aGroupRows.clear();
    aGroupNames.clear();
    aGroupMatrix.clear();
    aActiveMatrix.clear();
    aRationParams.clear();
    aAnimalDesc.clear();
    cRequirementSystem.clear();
    cSolveStatus.clear();
    for (auto& page : aNrc89Inputs) page.clear();
    for (auto& page : aBeefPageInputs) page.clear();
    for (auto& page : aNrc01PageInputs) page.clear();
    // The roughage keys depend on the nutrient system of the next ration: build them again.
    aRoughageList.clear();
    nOptimalCost = nPrevCost = nSavedCost = 0;
    nTotalDM = nTotalPercent = nTotalAsFed = 0;
    nPrevTotalDM = nSavedTotalDM = 0;
    nCurrentRationTotal = nCurrentRationDiffTotal = 0;
    nRoughagePercent = nConcentratePercent = 0;
    nSolveCount = 0;
    nBeefAnimalType = 0;
    nNrc89AnimalType = 0;
    lSavedSolutionFlags = {};
    lCurrentRationExists = false;
    lCanSolve = false;
    lFeedsChanged = lStockChanged = lManualAmountsChanged = false;
    lNutrientsChanged = lRatiosChanged = lGroupsChanged = false;
    lMatrixChanged = lParamsChanged = lModelInputsChanged = false;
    lEntryModeChanged = false;
    notify({ProblemPart::Everything, ChangeKind::Reset});
}

bool RationProblem::anyDataChanged() const {
    return lFeedsChanged || lNutrientsChanged || lRatiosChanged || lMatrixChanged || lParamsChanged ||
           lManualAmountsChanged || lGroupsChanged || lStockChanged || lModelInputsChanged;
}

void RationProblem::markAllChanged() {
    lFeedsChanged = lNutrientsChanged = lRatiosChanged = lMatrixChanged = lParamsChanged = true;
    lManualAmountsChanged = lGroupsChanged = lStockChanged = lModelInputsChanged = true;
}

void RationProblem::updateCanSolve(bool fileOpen) {
    lCanSolve = fileOpen && aActiveMatrix.size() >= 2 && aActiveMatrix.front().size() >= 2;
}

void RationProblem::KAYITLICOZUM() {
    const auto anySaved = [](const TextRows& rows, std::size_t col) {
        return std::any_of(rows.begin(), rows.end(),
                           [col](const TextRow& r) { return col < r.size() && !isBlank(r[col]); });
    };
    if (anySaved(aFeedRows, feedcol::YMKCOZUM)) lSavedSolutionFlags[0] = true;
    if (anySaved(aNutrientRows, nutcol::BMKCOZUM)) lSavedSolutionFlags[1] = true;
    if (anySaved(aRatioRows, ratiocol::BMOKCOZUM)) lSavedSolutionFlags[2] = true;
    if (anySaved(aGroupRows, groupcol::YMGKCOZUM)) lSavedSolutionFlags[3] = true;
}

void RationProblem::STOKARRAY() {
    if (aStockFlags.size() < aFeedNames.size()) aStockFlags.resize(aFeedNames.size(), true);
}

// ---- Feeds

void RationProblem::addFeed(TextRow row, std::string key, std::string manualAmount, bool inStock) {
    widen(row, feedcol::count);
    STOKARRAY();
    aFeedRows.push_back(std::move(row));
    aFeedNames.push_back(std::move(key));
    aManualAmounts.push_back(std::move(manualAmount));
    aStockFlags.push_back(inStock);
    const std::size_t i = aFeedNames.size() - 1;
    ADDMATCOL(i);
    lFeedsChanged = lStockChanged = lManualAmountsChanged = true;
    notify({ProblemPart::Feeds, ChangeKind::RowsInserted, i, 1});
    notify({ProblemPart::Matrix, ChangeKind::Reset});
}

void RationProblem::deleteFeed(std::size_t i) {
    if (i >= aFeedRows.size()) return;
    eraseAt(aFeedRows, i);
    eraseAt(aFeedNames, i);
    eraseAt(aManualAmounts, i);
    eraseAt(aStockFlags, i);
    aViewStockFlags.clear();
    DELMATCOL(i);
    DELGMATCOL(i);
    lFeedsChanged = lStockChanged = lManualAmountsChanged = true;
    notify({ProblemPart::Feeds, ChangeKind::RowsRemoved, i, 1});
    notify({ProblemPart::Matrix, ChangeKind::Reset});
    notify({ProblemPart::GroupMatrix, ChangeKind::Reset});
}

// ---- Nutrients

void RationProblem::addNutrient(TextRow row) {
    widen(row, kLoadedRowCells);
    const std::size_t n = aNutrientRows.size();
    aNutrientNames.push_back(trimText(row[nutcol::BMNAME]));
    aNutrientUnits.push_back(trimText(row[nutcol::BMUNIT]));
    // A new row gets as many cells as the rows beside it.
    if (!aNutrientRows.empty()) widen(row, aNutrientRows.front().size());
    aNutrientRows.push_back(std::move(row));
    ADDMATROW(n);
    lNutrientsChanged = true;
    notify({ProblemPart::Nutrients, ChangeKind::RowsInserted, n, 1});
    notify({ProblemPart::Matrix, ChangeKind::RowsInserted, n, 1});
}

void RationProblem::deleteNutrient(std::size_t n) {
    if (n >= aNutrientRows.size()) return;
    eraseAt(aNutrientRows, n);
    eraseAt(aNutrientNames, n);
    eraseAt(aNutrientUnits, n);
    DELMATROW(n);
    lNutrientsChanged = true;
    notify({ProblemPart::Nutrients, ChangeKind::RowsRemoved, n, 1});
    notify({ProblemPart::Matrix, ChangeKind::RowsRemoved, n, 1});
}

void RationProblem::replaceNutrientRows(const std::vector<RequirementRow>& rows) {
    const std::size_t feeds = aFeedNames.size();
    std::map<std::string, TextRow> oldMatrixRows;
    for (std::size_t n = 0; n < aNutrientNames.size() && n < aActiveMatrix.size(); ++n)
        oldMatrixRows.emplace(aNutrientNames[n], std::move(aActiveMatrix[n]));

    const bool hadMatrix = !aActiveMatrix.empty();
    aNutrientRows.clear();
    aNutrientNames.clear();
    aNutrientUnits.clear();
    aActiveMatrix.clear();
    for (const auto& req : rows) {
        TextRow row(req.begin(), req.end());
        row.resize(nutcol::count, kBlankCell);
        aNutrientNames.push_back(trimText(row[nutcol::BMNAME]));
        aNutrientUnits.push_back(trimText(row[nutcol::BMUNIT]));
        aNutrientRows.push_back(std::move(row));
        if (feeds == 0 && !hadMatrix) continue;
        const auto it = oldMatrixRows.find(aNutrientNames.back());
        if (it != oldMatrixRows.end()) {
            TextRow cells = std::move(it->second);
            cells.resize(feeds, kBlankCell);
            aActiveMatrix.push_back(std::move(cells));
            oldMatrixRows.erase(it);
        } else {
            aActiveMatrix.emplace_back(feeds, kBlankCell);
        }
    }
    lNutrientsChanged = true;
    lMatrixChanged = true;
    notify({ProblemPart::Nutrients, ChangeKind::Reset});
    notify({ProblemPart::Matrix, ChangeKind::Reset});
}

std::size_t RationProblem::takeRequirementLimits(const std::vector<RequirementRow>& rows) {
    std::size_t taken = 0;
    for (const auto& req : rows) {
        const auto n = positionOf(aNutrientNames, trimText(req[0]));
        if (!n || *n >= aNutrientRows.size()) continue;
        auto& row = aNutrientRows[*n];
        widen(row, kLoadedRowCells);
        row[nutcol::BMFIX] = req[2];
        row[nutcol::BMLLIMIT] = req[3];
        row[nutcol::BMULIMIT] = req[4];
        ++taken;
    }
    if (taken > 0) {
        lNutrientsChanged = true;
        notify({ProblemPart::Nutrients, ChangeKind::Cells});
    }
    return taken;
}

// ---- Ratios and groups

void RationProblem::addRatio(TextRow row) {
    widen(row, kLoadedRowCells);
    if (!aRatioRows.empty()) widen(row, aRatioRows.front().size());
    aRatioRows.push_back(std::move(row));
    lRatiosChanged = true;
    notify({ProblemPart::Ratios, ChangeKind::RowsInserted, aRatioRows.size() - 1, 1});
}

void RationProblem::deleteRatio(std::size_t r) {
    if (r >= aRatioRows.size()) return;
    eraseAt(aRatioRows, r);
    lRatiosChanged = true;
    notify({ProblemPart::Ratios, ChangeKind::RowsRemoved, r, 1});
}

void RationProblem::addGroup(TextRow row) {
    widen(row, kLoadedRowCells);
    if (!aGroupRows.empty()) widen(row, aGroupRows.front().size());
    const std::size_t g = aGroupRows.size();
    aGroupNames.push_back(trimText(row[groupcol::YMGNAME]));
    aGroupRows.push_back(std::move(row));
    // The new row has a cell for every feed that already has its group cells.
    const std::size_t cells = aGroupMatrix.empty() ? aFeedNames.size() : aGroupMatrix.front().size();
    aGroupMatrix.emplace_back(cells, kNonMemberCell);
    lGroupsChanged = true;
    notify({ProblemPart::Groups, ChangeKind::RowsInserted, g, 1});
    notify({ProblemPart::GroupMatrix, ChangeKind::RowsInserted, g, 1});
}

void RationProblem::deleteGroup(std::size_t g) {
    if (g >= aGroupRows.size()) return;
    eraseAt(aGroupRows, g);
    eraseAt(aGroupNames, g);
    eraseAt(aGroupMatrix, g);
    lGroupsChanged = true;
    notify({ProblemPart::Groups, ChangeKind::RowsRemoved, g, 1});
    notify({ProblemPart::GroupMatrix, ChangeKind::RowsRemoved, g, 1});
}

// ---- Cell edits

void RationProblem::setFeedCell(std::size_t i, std::size_t col, std::string text) {
    if (i >= aFeedRows.size()) return;
    widen(aFeedRows[i], std::max<std::size_t>(col + 1, feedcol::count));
    aFeedRows[i][col] = std::move(text);
    lFeedsChanged = true;
    notify({ProblemPart::Feeds, ChangeKind::Cells, i, 1});
}

void RationProblem::setStockFlag(std::size_t i, bool inStock) {
    STOKARRAY();
    if (i >= aStockFlags.size()) return;
    aStockFlags[i] = inStock;
    lStockChanged = true;
    notify({ProblemPart::Stock, ChangeKind::Cells, i, 1});
}

void RationProblem::setManualAmount(std::size_t i, std::string text) {
    if (i >= aManualAmounts.size()) aManualAmounts.resize(aFeedNames.size(), kBlankCell);
    if (i >= aManualAmounts.size()) return;
    aManualAmounts[i] = std::move(text);
    lManualAmountsChanged = true;
    notify({ProblemPart::ManualAmounts, ChangeKind::Cells, i, 1});
}

void RationProblem::setNutrientCell(std::size_t n, std::size_t col, std::string text) {
    if (n >= aNutrientRows.size()) return;
    widen(aNutrientRows[n], col + 1);
    aNutrientRows[n][col] = std::move(text);
    if (col == nutcol::BMNAME && n < aNutrientNames.size())
        aNutrientNames[n] = trimText(aNutrientRows[n][col]);
    if (col == nutcol::BMUNIT && n < aNutrientUnits.size())
        aNutrientUnits[n] = trimText(aNutrientRows[n][col]);
    lNutrientsChanged = true;
    notify({ProblemPart::Nutrients, ChangeKind::Cells, n, 1});
}

void RationProblem::setRatioCell(std::size_t r, std::size_t col, std::string text) {
    if (r >= aRatioRows.size()) return;
    widen(aRatioRows[r], col + 1);
    aRatioRows[r][col] = std::move(text);
    lRatiosChanged = true;
    notify({ProblemPart::Ratios, ChangeKind::Cells, r, 1});
}

void RationProblem::setGroupCell(std::size_t g, std::size_t col, std::string text) {
    if (g >= aGroupRows.size()) return;
    widen(aGroupRows[g], col + 1);
    aGroupRows[g][col] = std::move(text);
    if (col == groupcol::YMGNAME && g < aGroupNames.size()) aGroupNames[g] = trimText(aGroupRows[g][col]);
    lGroupsChanged = true;
    notify({ProblemPart::Groups, ChangeKind::Cells, g, 1});
}

void RationProblem::setMatrixCell(std::size_t n, std::size_t i, std::string text) {
    if (n >= aActiveMatrix.size() || i >= aActiveMatrix[n].size()) return;
    aActiveMatrix[n][i] = std::move(text);
    lMatrixChanged = true;
    notify({ProblemPart::Matrix, ChangeKind::Cells, n, 1});
}

void RationProblem::setGroupMember(std::size_t g, std::size_t i, bool member) {
    if (g >= aGroupMatrix.size() || i >= aGroupMatrix[g].size()) return;
    aGroupMatrix[g][i] = member ? kMemberCell : kNonMemberCell;
    lGroupsChanged = true;
    notify({ProblemPart::GroupMatrix, ChangeKind::Cells, g, 1});
}

void RationProblem::setFeedEntryMode(int mode) {
    if (mode == nFeedEntryMode) return;
    nFeedEntryMode = mode;
    lEntryModeChanged = true;
    notify({ProblemPart::Params, ChangeKind::Cells});
}

// ---- Matrix helpers

void RationProblem::ADDMATCOL(std::size_t c) {
    if (aActiveMatrix.empty()) {
        // One row per nutrient. Without nutrients there is no row to widen: the first nutrient's row is
        // made with a cell per feed (ADDMATROW), so matrix rows and nutrients stay one to one.
        if (aNutrientNames.empty()) {
            lMatrixChanged = true;
            return;
        }
        aActiveMatrix.assign(aNutrientNames.size(), TextRow{});
    }
    if (c >= aActiveMatrix.front().size())
        for (auto& row : aActiveMatrix) row.push_back(kBlankCell);
    lMatrixChanged = true;
}

void RationProblem::ADDMATROW(std::size_t r) {
    if (aActiveMatrix.empty()) {
        aActiveMatrix.emplace_back(aFeedNames.size(), kBlankCell);
    } else if (r >= aActiveMatrix.size()) {
        aActiveMatrix.emplace_back(aActiveMatrix.front().size(), kBlankCell);
    }
    lMatrixChanged = true;
}

void RationProblem::DELMATCOL(std::size_t c) {
    if (aActiveMatrix.empty() || c >= aActiveMatrix.front().size()) return;
    for (auto& row : aActiveMatrix) eraseAt(row, c);
    lMatrixChanged = true;
}

void RationProblem::DELMATROW(std::size_t r) {
    if (r >= aActiveMatrix.size()) return;
    eraseAt(aActiveMatrix, r);
    lMatrixChanged = true;
}

void RationProblem::DELGMATCOL(std::size_t c) {
    if (aGroupMatrix.empty() || c >= aGroupMatrix.front().size()) return;
    for (auto& row : aGroupMatrix) eraseAt(row, c);
    lGroupsChanged = true;
}

// ---- Feed groups

std::optional<std::size_t> RationProblem::roughageGroup() const {
    if (auto g = positionOf(aGroupNames, "Kaba Yem Akt.")) return g;
    return positionOf(aGroupNames, "KABA YEM AKT.");
}

std::optional<std::size_t> RationProblem::concentrateGroup() const {
    if (auto g = positionOf(aGroupNames, "Kesif Yem Akt.")) return g;
    return positionOf(aGroupNames, "KESİF YEM AKT.");
}

bool RationProblem::FGETKABAYEMLIST(RoughageSource& roughage) {
    aRoughageList.clear();
    auto keys = roughage.roughageKeys(nNutrientSystem);
    if (!keys) return false;
    aRoughageList = std::move(*keys);
    return true;
}

std::vector<std::string> RationProblem::ONLYKABKESGRPS(std::size_t firstNew, RoughageSource& roughage) {
    if (aGroupNames.empty()) return {};
    const auto r = roughageGroup();
    const auto k = concentrateGroup();
    if (!r && !k) return aGroupNames;
    if (aRoughageList.empty()) FGETKABAYEMLIST(roughage);

    // Group rows that a damaged or partly built matrix lacks are made first, so that every group has
    // one cell per feed that already has its group cells.
    const std::size_t width = aGroupMatrix.empty() ? firstNew : aGroupMatrix.front().size();
    while (aGroupMatrix.size() < aGroupNames.size()) aGroupMatrix.emplace_back(width, kNonMemberCell);

    for (std::size_t i = firstNew; i < aFeedNames.size(); ++i) {
        const bool isRoughage = positionOf(aRoughageList, aFeedNames[i]).has_value();
        for (std::size_t g = 0; g < aGroupMatrix.size(); ++g) {
            const bool member = isRoughage ? (r && *r == g) : (k && *k == g);
            aGroupMatrix[g].push_back(member ? kMemberCell : kNonMemberCell);
        }
    }
    std::vector<std::string> rest;
    for (std::size_t g = 0; g < aGroupNames.size(); ++g)
        if (!(r && *r == g) && !(k && *k == g)) rest.push_back(aGroupNames[g]);
    return rest;
}

void RationProblem::ASKGRUPNAME(GroupQuestion& question, RoughageSource& roughage) {
    if (aGroupNames.empty()) return;
    const std::size_t first = aGroupMatrix.empty() ? 0 : aGroupMatrix.front().size();
    if (first >= aFeedNames.size()) return;
    const auto groups = ONLYKABKESGRPS(first, roughage);
    if (groups.empty()) {
        lGroupsChanged = true;
        notify({ProblemPart::GroupMatrix, ChangeKind::Reset});
        return;
    }
    while (aGroupMatrix.size() < aGroupNames.size()) aGroupMatrix.emplace_back(first, kNonMemberCell);

    for (std::size_t i = first; i < aFeedNames.size(); ++i) {
        if (aGroupMatrix.front().size() >= aFeedNames.size()) {
            // The feed has its cells already: a chosen group becomes its only group.
            const auto answer = question.ask(aFeedNames[i], groups);
            if (answer.outcome == GroupQuestion::Outcome::Chosen && answer.position < groups.size()) {
                const auto g = positionOf(aGroupNames, groups[answer.position]);
                for (std::size_t row = 0; row < aGroupMatrix.size(); ++row)
                    aGroupMatrix[row][i] = (g && *g == row) ? kMemberCell : kNonMemberCell;
            } else if (answer.outcome == GroupQuestion::Outcome::Skipped) {
                for (auto& row : aGroupMatrix) row[i] = kNonMemberCell;
            }
        } else {
            const auto answer = question.ask(aFeedNames[i], aGroupNames);
            const bool chosen =
                answer.outcome == GroupQuestion::Outcome::Chosen && answer.position < aGroupMatrix.size();
            for (std::size_t row = 0; row < aGroupMatrix.size(); ++row)
                aGroupMatrix[row].push_back(chosen && answer.position == row ? kMemberCell : kNonMemberCell);
        }
    }
    lGroupsChanged = true;
    notify({ProblemPart::GroupMatrix, ChangeKind::Reset});
}

}  // namespace navo
