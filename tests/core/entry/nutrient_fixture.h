// A small ration for the nutrient-side entry rules: nutrients with units and limits, feeds with a
// current-ration amount, and the composition matrix.
#pragma once

#include <string>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"
#include "support/number_text.h"

namespace navo::test {

// A number cell with 3 decimals, or blanks for an empty text.
inline std::string num(const std::string& v, unsigned decimals = 3) {
    return v.empty() ? kBlankCell : numberText(test::number(v), 11, decimals);
}

struct NutrientSpec {
    std::string name{}, unit{}, fixed{}, lower{}, upper{};
    std::vector<std::string> cells{};  // one matrix value per feed
};
struct FeedSpec {
    std::string name{}, current{};  // current-ration amount, as fed
};

inline RationData nutrientRation(const std::vector<NutrientSpec>& nutrients,
                                 const std::vector<FeedSpec>& feeds = {},
                                 NutrientSystem system = NutrientSystem::Base) {
    RationData d;
    d.nNutrientSystem = system;
    for (const auto& f : feeds) {
        TextRow row(kFeedColumns, kBlankCell);
        row[columnIndex(FeedColumn::Name)] = padRight(f.name, 30);
        row[columnIndex(FeedColumn::CurrentAmount)] = num(f.current);
        d.aFeedRows.push_back(row);
        d.aFeedNames.push_back(f.name);
        d.aStockFlags.push_back(true);
        d.aManualAmounts.push_back(kBlankCell);
    }
    for (const auto& n : nutrients) {
        TextRow row(kLoadedRowCells, kBlankCell);
        row[0] = padRight(n.name, 15);
        row[1] = padRight(n.unit, 11);
        row[2] = num(n.fixed);
        row[3] = num(n.lower);
        row[4] = num(n.upper);
        d.aNutrientRows.push_back(row);
        d.aNutrientNames.push_back(n.name);
        d.aNutrientUnits.push_back(n.unit);
        TextRow cells;
        for (std::size_t i = 0; i < feeds.size(); ++i)
            cells.push_back(i < n.cells.size() ? num(n.cells[i], 4) : kBlankCell);
        d.aActiveMatrix.push_back(cells);
    }
    return d;
}

// Five nutrients (intake 20 fixed, HP at least 10) in two feeds with current amounts, and the ratio CA/P.
inline RationData nutrientSideRation() {
    RationData d = nutrientRation({{"KMT", "Kg/Gün", "20", "", "", {"1", "1"}},
                                   {"KM", "%", "", "", "", {"88", "35"}},
                                   {"CA", "g/Gün", "", "", "", {"0.5", "1.5"}},
                                   {"P", "g/Gün", "", "", "", {"0.3", "0.25"}},
                                   {"HP", "g/Gün", "", "10", "", {"12", "3"}}},
                                  {{"Arpa", "10"}, {"Mısır Gluten Unu", "20"}});
    TextRow ratio(kLoadedRowCells, kBlankCell);
    ratio[0] = padRight("CA", 15);
    ratio[1] = padRight("P", 15);
    d.aRatioRows.push_back(ratio);
    return d;
}

}  // namespace navo::test
