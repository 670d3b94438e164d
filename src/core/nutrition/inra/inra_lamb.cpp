/*
 * Looks up a lamb's daily needs in a fixed table by exact live weight and daily gain, with no
 * interpolation between rows. The weight and gain lists are derived from the same table, so
 * choices taken from them always have a row. The computation copies the matching row into its
 * result and derives total calcium and phosphorus from the absorbable amounts. The requirement
 * rows and the report then read only that result.
 */
#include "core/nutrition/inra/inra_lamb.h"

#include <algorithm>
#include <array>

#include "core/common/number_cell_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

namespace {

// Rows must stay grouped by weight, since inraLambWeights merges only neighbouring repeats, and
// gains are listed in row order. The gains on offer differ by weight: 15 kg stops at 250 g/d,
// while 30 kg runs from 150 to 400. With fewer than 32 rows the array would still compile and end
// in zero-filled ones.
constexpr std::array<InraLambRow, 32> kTable{{
    {15, 100, 0.52, 0.48, 50, 1.3, 1.0},  {15, 150, 0.62, 0.58, 64, 1.8, 1.3},
    {15, 200, 0.72, 0.68, 77, 2.3, 1.6},  {15, 250, 0.82, 0.78, 90, 2.8, 1.9},
    {20, 100, 0.63, 0.57, 58, 1.4, 1.1},  {20, 150, 0.72, 0.67, 71, 1.8, 1.4},
    {20, 200, 0.82, 0.77, 85, 2.3, 1.7},  {20, 250, 0.92, 0.87, 98, 2.7, 1.9},
    {20, 300, 1.02, 0.97, 112, 3.2, 2.2}, {25, 150, 0.83, 0.76, 79, 1.8, 1.5},
    {25, 200, 0.93, 0.86, 93, 2.3, 1.8},  {25, 250, 1.03, 0.96, 106, 2.7, 2.0},
    {25, 300, 1.13, 1.06, 119, 3.1, 2.3}, {25, 350, 1.23, 1.17, 133, 3.6, 2.5},
    {30, 150, 0.94, 0.85, 87, 1.9, 1.6},  {30, 200, 1.04, 0.95, 100, 2.3, 1.9},
    {30, 250, 1.14, 1.05, 114, 2.7, 2.1}, {30, 300, 1.24, 1.16, 127, 3.1, 2.4},
    {30, 350, 1.33, 1.26, 141, 3.5, 2.6}, {30, 400, 1.43, 1.36, 154, 3.9, 2.9},
    {35, 150, 1.04, 0.94, 95, 1.9, 1.7},  {35, 200, 1.14, 1.04, 108, 2.3, 2.0},
    {35, 250, 1.24, 1.14, 122, 2.7, 2.2}, {35, 300, 1.34, 1.25, 135, 3.1, 2.5},
    {35, 350, 1.44, 1.35, 148, 3.5, 2.7}, {35, 400, 1.54, 1.45, 162, 3.9, 2.9},
    {40, 150, 1.15, 1.03, 104, 2.0, 1.8}, {40, 200, 1.25, 1.13, 116, 2.4, 2.1},
    {40, 250, 1.35, 1.23, 129, 2.8, 2.3}, {40, 300, 1.45, 1.34, 143, 3.1, 2.6},
    {40, 350, 1.55, 1.44, 156, 3.5, 2.8}, {40, 400, 1.65, 1.54, 170, 3.9, 3.0},
}};

// Both keys are whole numbers, so equality is exact: 20 kg with 200 g/d finds the row with 0.82 kg
// of intake, and 20 kg with 210 g/d finds none. The pointer leads into the static table, stays
// valid and must not be freed; it is null when no row matches.
const InraLambRow* findRow(const InraLambInputs& in) {
    const auto it = std::ranges::find_if(kTable, [&in](const InraLambRow& r) {
        return r.weight == in.nLiveWeight && r.gain == in.nDailyGain;
    });
    return it == kTable.end() ? nullptr : &*it;
}

}  // namespace

std::span<const InraLambRow> inraLambTable() {
    return kTable;
}

// Compares each row only with the last weight kept, which is enough while equal weights are
// adjacent. The result is 15, 20, 25, 30, 35 and 40.
std::vector<int> inraLambWeights() {
    std::vector<int> weights;
    for (const auto& r : kTable)
        if (weights.empty() || weights.back() != r.weight) weights.push_back(r.weight);
    return weights;
}

// A weight the table lacks, such as 18, gives an empty list; 15 gives 100, 150, 200 and 250.
std::vector<int> inraLambGains(int weight) {
    std::vector<int> gains;
    for (const auto& r : kTable)
        if (r.weight == weight) gains.push_back(r.gain);
    return gains;
}

// Uses the same lookup as the computation, so a pair accepted here is sure to have a row there.
// For example, 15 kg with 300 g/d is refused although both numbers occur in the table.
std::optional<std::string> inraLambInputsMessage(const InraLambInputs& in) {
    if (!findRow(in)) return "Bu canlı ağırlık ve ağırlık artışı için tablo değeri yok!";
    return std::nullopt;
}

InraLambResult computeInraLamb(const InraLambInputs& in) {
    InraLambResult r;
    r.in = in;
    // Without a match the row keeps its zeros and both totals come out as zero, with no error
    // raised; callers should ask inraLambInputsMessage first.
    if (const InraLambRow* row = findRow(in)) r.row = *row;
    // Total is absorbable divided by the absorption coefficient: for 15 kg and 100 g/d, 1.3 / 0.4
    // = 3.25 g of calcium.
    r.nCaTotal = MROUND(r.row.caAbsorbable / kInraCaAbsCoef, 2);
    r.nPTotal = MROUND(r.row.pAbsorbable / kInraPAbsCoef, 2);
    return r;
}

// Intake is a lower limit here, and no intake-capacity row exists to cap it. Rows marked None
// carry no amount.
RequirementSet inraLambRequirementSet(const InraLambResult& r) {
    using C = LimitColumn;
    RequirementSet set;
    set.rows = {
        requirementRow("KMT", "Kg/Gün", C::Lower, r.row.intake),
        requirementRow("DM", "%", C::None),
        // The table's energy is net energy for growth and fattening: it goes to the ration's UFV.
        requirementRow("UFV", "UFV/Gün", C::Lower, r.row.ufv),
        requirementRow("PDI", "PDI/Gün", C::Lower, r.row.pdi),
        requirementRow("RPB", "g/Gün", C::None),
        requirementRow("CA", "g/Gün", C::Lower, r.nCaTotal),
        requirementRow("CAABS", "g/Gün", C::Lower, r.row.caAbsorbable),
        requirementRow("P", "g/Gün", C::Lower, r.nPTotal),
        requirementRow("PABS", "g/Gün", C::Lower, r.row.pAbsorbable),
    };
    set.lines = {
        "TİPİ: BÜYÜYEN/BESİ KUZU",
        descriptionLine("CANLI AĞIRLIK (Kg): ", r.in.nLiveWeight, 5, 0),
        descriptionLine("AĞIRLIK ARTIŞI (g/Gün): ", r.in.nDailyGain, 6, 1),
    };
    return set;
}

std::string inraLambReport(const InraLambResult& r, const std::tm& now) {
    ModelReport out = inraReportStart(now, "KUZU-BÜYÜYEN/BESİ: ");
    inraValueLine(out, "CANLI AĞIRLIK: ", r.in.nLiveWeight, 8, 2, "kg");
    inraValueLine(out, "CANLI AĞIRLIK ARTIŞI: ", r.in.nDailyGain, 8, 2, "g/gün");
    inraRequirementsHead(out);
    inraValueLine(out, "KURU MADDE TÜKETİMİ (KMT): ", r.row.intake, 8, 2, "Kg/Gün");
    inraValueLine(out, "NET ENERJİ İHTİYACI (UFV): ", r.row.ufv, 8, 2, "UFV/gün");
    inraValueLine(out, "METABOLİK PROTEİN İHTİYACI (PDI): ", r.row.pdi, 8, 2, "g/Gün");
    // The braced values go in by position: total before absorbable, calcium before phosphorus.
    inraCalciumPhosphorusLines(out, {r.nCaTotal, r.row.caAbsorbable, r.nPTotal, r.row.pAbsorbable}, 8, 2);
    out.endMark();
    return out.text();
}

// One shared model object, built on the first call; the function order must match the model's
// members.
const InraModel<InraLambInputs, InraLambResult>& inraLambModel() {
    static const InraModel<InraLambInputs, InraLambResult> model{kInraLambReportFile, computeInraLamb,
                                                                 inraLambRequirementSet, inraLambReport};
    return model;
}

}  // namespace navo
