#include "core/ration/evaluators.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/common/number_text.h"
#include "core/ration/cell_text.h"

namespace navo {

namespace {

std::optional<std::size_t> nutrientPos(const RationProblem& p, std::string_view name) {
    const auto& names = p.aNutrientNames;
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

// The row of the dry-matter intake ("KMT", or "DMI" with the INRA names).
std::optional<std::size_t> intakePos(const RationProblem& p) {
    if (auto k = nutrientPos(p, "KMT")) return k;
    return nutrientPos(p, "DMI");
}

// The row of the feeds' dry matter in per cent ("KM", or "DM").
std::optional<std::size_t> dryMatterPos(const RationProblem& p) {
    if (auto d = nutrientPos(p, "KM")) return d;
    return nutrientPos(p, "DM");
}

// Matrix value of nutrient n in feed j; 0 where the matrix has no such cell.
double matrixValue(const RationProblem& p, std::optional<std::size_t> n, std::size_t j) {
    if (!n || *n >= p.aActiveMatrix.size() || j >= p.aActiveMatrix[*n].size()) return 0.0;
    return cellNumber(p.aActiveMatrix[*n][j]);
}

const std::string& currentAmountCell(const TextRow& feedRow) {
    static const std::string empty;
    return feedcol::YMMCOZUM < feedRow.size() ? feedRow[feedcol::YMMCOZUM] : empty;
}

void widenRows(TextRows& rows) {
    for (auto& row : rows)
        if (row.size() < nutcol::count) row.resize(nutcol::count, kBlankCell);
}

std::string resultText(double v) {
    return numberText(v, 11, 3);
}

double cellAt(const TextRow& row, std::size_t col) {
    return col < row.size() ? cellNumber(row[col]) : 0.0;
}

bool blankAt(const TextRow& row, std::size_t col) {
    return col >= row.size() || isBlank(row[col]);
}

}  // namespace

void MC_MEVRASMALIYETI(RationProblem& p) {
    double cost = 0.0;
    for (const auto& row : p.aFeedRows) {
        const auto& amount = currentAmountCell(row);
        if (isBlank(amount)) continue;
        cost += MROUND(cellNumber(amount) * cellAt(row, feedcol::YMPRICE), 3);
    }
    p.nCurrentRationCost = cost;
}

std::vector<double> MC_MEVRASBESINLERI(const RationProblem& p) {
    const auto k = intakePos(p);
    const auto d = dryMatterPos(p);
    std::vector<double> supply(p.aNutrientNames.size(), 0.0);
    double totalDM = 0.0;
    const std::size_t feeds = std::min(p.aFeedNames.size(), p.aFeedRows.size());
    for (std::size_t j = 0; j < feeds; ++j) {
        const auto& amount = currentAmountCell(p.aFeedRows[j]);
        if (isBlank(amount)) continue;
        const double dmKg = matrixValue(p, d, j) / 100.0 * cellNumber(amount);
        totalDM += dmKg;
        for (std::size_t i = 0; i < supply.size(); ++i) {
            const auto& name = p.aNutrientNames[i];
            if (name == "KMT" || name == "DMI" || name == "KM" || name == "DM") continue;
            supply[i] += MROUND(matrixValue(p, i, j) * dmKg, 3);
        }
    }
    if (k) supply[*k] = totalDM;
    return supply;
}

void MC_BMHESABI(RationProblem& p) {
    if (p.aNutrientRows.empty()) return;
    const auto supply = MC_MEVRASBESINLERI(p);
    widenRows(p.aNutrientRows);
    const std::size_t n = std::min(supply.size(), p.aNutrientRows.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto& row = p.aNutrientRows[i];
        row[nutcol::BMMCOZUM] = resultText(supply[i]);
        const double optimal = cellNumber(row[nutcol::BMACOZUM]);
        row[nutcol::BMMCFARKI] =
            (optimal == 0.0 && supply[i] == 0.0) ? kBlankCell : resultText(MROUND(optimal - supply[i], 3));
    }
    p.notify({ProblemPart::Nutrients, ChangeKind::Cells});
}

void MC_BMOHESABI(RationProblem& p) {
    if (p.aRatioRows.empty()) return;
    const auto d = dryMatterPos(p);
    widenRows(p.aRatioRows);
    const std::size_t feeds = std::min(p.aFeedNames.size(), p.aFeedRows.size());
    for (auto& row : p.aRatioRows) {
        const auto u = nutrientPos(p, trimText(row[ratiocol::BMONAME1]));
        const auto v = nutrientPos(p, trimText(row[ratiocol::BMONAME2]));
        // A ratio whose nutrient the ration lacks has no current value.
        if (!u || !v) continue;
        double s1 = 0.0, s2 = 0.0;
        for (std::size_t j = 0; j < feeds; ++j) {
            const auto& amount = currentAmountCell(p.aFeedRows[j]);
            if (isBlank(amount)) continue;
            const double dmKg = cellNumber(amount) * matrixValue(p, d, j) / 100.0;
            s1 += MROUND(matrixValue(p, u, j) * dmKg, 3);
            s2 += MROUND(matrixValue(p, v, j) * dmKg, 3);
        }
        const double ratio = s2 > 0.0 ? MROUND(s1 / s2, 3) : 0.0;
        row[ratiocol::BMOMCOZUM] = resultText(ratio);
        const double optimal = cellNumber(row[ratiocol::BMOACOZUM]);
        if (optimal != 0.0) row[ratiocol::BMOMCFARKI] = resultText(MROUND(optimal - ratio, 3));
    }
    p.lRatiosChanged = true;
    p.notify({ProblemPart::Ratios, ChangeKind::Cells});
}

void MC_GRPHESABI(RationProblem& p) {
    if (p.aGroupMatrix.empty()) return;
    widenRows(p.aGroupRows);
    const std::size_t cells = std::min(p.aGroupMatrix.front().size(), p.aFeedRows.size());
    const std::size_t groups = std::min(p.aGroupRows.size(), p.aGroupMatrix.size());
    for (std::size_t g = 0; g < groups; ++g) {
        const auto& members = p.aGroupMatrix[g];
        double sum = 0.0;
        for (std::size_t j = 0; j < cells && j < members.size(); ++j)
            if (trimText(members[j]) == "1.0000") sum += cellNumber(currentAmountCell(p.aFeedRows[j]));
        auto& row = p.aGroupRows[g];
        row[groupcol::YMGMCOZUM] = resultText(sum);
        const double optimal = cellNumber(row[groupcol::YMGACOZUM]);
        row[groupcol::YMGMCFARKI] = (optimal == 0.0 && sum == 0.0) ? kBlankCell : resultText(optimal - sum);
    }
    p.notify({ProblemPart::Groups, ChangeKind::Cells});
}

double ACTKMTDEGERI3(const RationProblem& p) {
    const auto k = intakePos(p);
    if (!k || *k >= p.aNutrientRows.size()) return 0.0;
    const auto& row = p.aNutrientRows[*k];
    double v = 0.0;
    if (!blankAt(row, nutcol::BMFIX)) v = cellAt(row, nutcol::BMFIX);
    const bool lower = !blankAt(row, nutcol::BMLLIMIT), upper = !blankAt(row, nutcol::BMULIMIT);
    if (v == 0.0 && lower && !upper) v = cellAt(row, nutcol::BMLLIMIT);
    if (v == 0.0 && lower && upper) v = (cellAt(row, nutcol::BMLLIMIT) + cellAt(row, nutcol::BMULIMIT)) / 2.0;
    return v;
}

double ACTKMTDEGERI(const RationProblem& p) {
    const auto k = intakePos(p);
    if (!k || *k >= p.aNutrientRows.size()) return 0.0;
    const auto& row = p.aNutrientRows[*k];
    for (const auto col : {nutcol::BMFIX, nutcol::BMLLIMIT, nutcol::BMKCOZUM})
        if (const double v = cellAt(row, col); v != 0.0) return v;
    if (p.nSolveCount > 0) return cellAt(row, nutcol::BMACOZUM);
    return 0.0;
}

double ACTKMTDEGERI2(const RationProblem& p) {
    const auto k = intakePos(p);
    if (!k || *k >= p.aNutrientRows.size()) return 0.0;
    const auto& row = p.aNutrientRows[*k];
    if (const double v = cellAt(row, nutcol::BMFIX); v != 0.0) return v;
    return cellAt(row, nutcol::BMLLIMIT);
}

}  // namespace navo
