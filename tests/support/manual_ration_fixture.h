// A small hand-checked ration for the manual ration's computation, reports and window: two feeds,
// "Yonca kuru otu" (10 kg as fed, 88 % DM, price 2) and "Arpa" (5 kg, 88 % DM, price 4), with the
// nutrients KM, KMT (fixed 14), NEL (lower 20), HP (upper 3000 only) and CA (fixed 100).
//
// By hand: dry matter 8.800 and 4.400 kg (13.200 in all, 88.000 %), as fed 15.000 kg, cost 40.000,
// NEL 1.6 × 8.8 + 1.8 × 4.4 = 22.000, HP 100 × 8.8 + 200 × 4.4 = 1760.000, CA 5 × 8.8 + 7 × 4.4 = 74.800;
// differences: intake -0.800, NEL 2.000, CA -25.200, none for HP.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"

namespace navo::test {

inline std::string manualCell(std::optional<double> v) {
    return v ? numberText(*v, 11, 3) : kBlankCell;
}

inline void addManualFeed(RationData& d, const std::string& name, double price, double amount) {
    TextRow row(kFeedColumns, kBlankCell);
    row[columnIndex(FeedColumn::Name)] = padRight(name, 30);
    row[columnIndex(FeedColumn::Price)] = manualCell(price);
    d.aFeedRows.push_back(row);
    d.aFeedNames.push_back(name);
    d.aStockFlags.push_back(true);
    d.aManualAmounts.push_back(manualCell(amount));
}

inline void addManualNutrient(RationData& d, const std::string& name, const std::string& unit,
                              std::vector<double> contents, std::optional<double> fixed = {},
                              std::optional<double> lower = {}, std::optional<double> upper = {}) {
    TextRow row(kLoadedRowCells, kBlankCell);
    row[columnIndex(NutrientColumn::Name)] = padRight(name, 15);
    row[columnIndex(NutrientColumn::Unit)] = padRight(unit, 11);
    row[columnIndex(NutrientColumn::Fixed)] = manualCell(fixed);
    row[columnIndex(NutrientColumn::Lower)] = manualCell(lower);
    row[columnIndex(NutrientColumn::Upper)] = manualCell(upper);
    d.aNutrientRows.push_back(row);
    d.aNutrientNames.push_back(name);
    d.aNutrientUnits.push_back(unit);
    TextRow m;
    for (double c : contents) m.push_back(manualCell(c));
    d.aActiveMatrix.push_back(m);
}

inline RationData manualTwoFeedRation() {
    RationData d;
    d.nNutrientSystem = NutrientSystem::Base;
    d.aRationParams = {"G", "      1.000", "Krş", "Kg", kBlankCell, kBlankCell};
    addManualFeed(d, "Yonca kuru otu", 2.0, 10.0);
    addManualFeed(d, "Arpa", 4.0, 5.0);
    addManualNutrient(d, "KM", "%", {88.0, 88.0});
    addManualNutrient(d, "KMT", "Kg", {0.0, 0.0}, 14.0);
    addManualNutrient(d, "NEL", "Mcal", {1.6, 1.8}, {}, 20.0);
    addManualNutrient(d, "HP", "g", {100.0, 200.0}, {}, {}, 3000.0);
    addManualNutrient(d, "CA", "g", {5.0, 7.0}, 100.0);
    return d;
}

// A ewe's ration in the INRA system whose fill (UEM) has an upper limit of 2.167 alone: "Çayır kuru otu"
// (3 kg as fed, 88 % DM, 1.50 UEM/kg DM), "Yonca kuru otu" (1.2 kg, 90 %, 1.20) and "Arpa" (0.6 kg, 87 %,
// 1.00), with UFL (lower 2.035).
//
// By hand: dry matter 2.640 + 1.080 + 0.522 = 4.242 kg; UEM 3.960 + 1.296 + 0.522 = 5.778, above 2.167;
// UFL 0.70 × 2.64 + 0.80 × 1.08 + 1.15 × 0.522 = 3.312.
inline RationData manualEweRation() {
    RationData d;
    d.nNutrientSystem = NutrientSystem::Inra;
    d.aRationParams = {"G", "      1.000", "TL", "Kg", kBlankCell, kBlankCell};
    addManualFeed(d, "Çayır kuru otu", 3.0, 3.0);
    addManualFeed(d, "Yonca kuru otu", 5.0, 1.2);
    addManualFeed(d, "Arpa", 8.0, 0.6);
    addManualNutrient(d, "DM", "%", {88.0, 90.0, 87.0});
    addManualNutrient(d, "UFL", "", {0.70, 0.80, 1.15}, {}, 2.035);
    addManualNutrient(d, "UEM", "", {1.50, 1.20, 1.00}, {}, {}, 2.167);
    return d;
}

inline void addManualRatio(RationData& d, const std::string& first, const std::string& second,
                           std::optional<double> fixed, std::optional<double> lower = {},
                           std::optional<double> upper = {}) {
    TextRow row(kLoadedRowCells, kBlankCell);
    row[columnIndex(RatioColumn::Numerator)] = padRight(first, 15);
    row[columnIndex(RatioColumn::Denominator)] = padRight(second, 15);
    row[columnIndex(RatioColumn::Fixed)] = manualCell(fixed);
    row[columnIndex(RatioColumn::Lower)] = manualCell(lower);
    row[columnIndex(RatioColumn::Upper)] = manualCell(upper);
    d.aRatioRows.push_back(row);
}

// A feed group whose members are the feeds at `members`.
inline void addManualGroup(RationData& d, const std::string& name, const std::vector<std::size_t>& members,
                           std::optional<double> fixed, std::optional<double> lower = {},
                           std::optional<double> upper = {}) {
    TextRow row(kLoadedRowCells, kBlankCell);
    row[columnIndex(GroupColumn::Name)] = padRight(name, 15);
    row[columnIndex(GroupColumn::Fixed)] = manualCell(fixed);
    row[columnIndex(GroupColumn::Lower)] = manualCell(lower);
    row[columnIndex(GroupColumn::Upper)] = manualCell(upper);
    d.aGroupRows.push_back(row);
    d.aGroupNames.push_back(name);
    TextRow cells(d.aFeedRows.size(), kNonMemberCell);
    for (std::size_t i : members) cells[i] = kMemberCell;
    d.aGroupMatrix.push_back(cells);
}

inline void setManualFeedLimits(RationData& d, std::size_t feed, std::optional<double> fixed,
                                std::optional<double> lower = {}, std::optional<double> upper = {}) {
    d.aFeedRows[feed][columnIndex(FeedColumn::Fixed)] = manualCell(fixed);
    d.aFeedRows[feed][columnIndex(FeedColumn::Lower)] = manualCell(lower);
    d.aFeedRows[feed][columnIndex(FeedColumn::Upper)] = manualCell(upper);
}

// A barley-only ration that breaks a limit of each kind beyond the nutrients: "Arpa" (5 kg as fed, 88 %
// DM, KALSIYUM 1.2 and FOSFOR 4.0 g/kg DM) with the ratio KALSIYUM/FOSFOR of at least 1.2, an as-fed
// upper limit of 3 kg on the barley and the group "KESİF" of at most 4 kg DM.
//
// By hand: dry matter 4.400 kg, KALSIYUM 5.280, FOSFOR 17.600 g, their ratio 0.300 < 1.200; the barley
// 5.000 > 3.000; the group 4.400 > 4.000.
inline RationData manualBarleyRation() {
    RationData d;
    d.nNutrientSystem = NutrientSystem::Base;
    d.aRationParams = {"G", "      1.000", "TL", "Kg", kBlankCell, kBlankCell};
    addManualFeed(d, "Arpa", 8.0, 5.0);
    addManualNutrient(d, "KM", "%", {88.0});
    addManualNutrient(d, "KALSIYUM", "g", {1.2});
    addManualNutrient(d, "FOSFOR", "g", {4.0});
    addManualRatio(d, "KALSIYUM", "FOSFOR", {}, 1.2);
    setManualFeedLimits(d, 0, {}, {}, 3.0);
    addManualGroup(d, "KESİF", {0}, {}, {}, 4.0);
    return d;
}

}  // namespace navo::test
