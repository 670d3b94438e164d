#include "core/nutrition/nasem/nasem_rows.h"

#include <optional>

#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

namespace {

// Every cell is written 11 wide, so no value is lost to a narrow number field.
constexpr unsigned kWidth = 11;

// The animal types that get rows.
enum class RowAnimal { Calf, Heifer, Cow };

std::optional<RowAnimal> rowAnimalOf(std::string_view type) {
    const std::string t = trimText(type);
    if (t == "Buzağı") return RowAnimal::Calf;
    if (t == "Düve") return RowAnimal::Heifer;
    if (t == "Süt Veren İnek" || t == "Kurudaki İnek") return RowAnimal::Cow;
    return std::nullopt;
}

// One row of the table: its code, unit, the cell that carries the value with its decimals, and an
// upper limit (a mineral's maximum) when it has one.
struct RowSpec {
    const char* code;
    const char* unit;
    LimitColumn column;
    double value;
    unsigned decimals;
    std::optional<double> maximum = std::nullopt;
};

struct Built {
    std::vector<RequirementRow> rows;
    std::vector<std::string> capped;
};

Built buildRows(const NasemResult& result, double D, std::string_view animalType) {
    Built built;
    const auto animal = rowAnimalOf(animalType);
    if (!animal) return built;
    const NasemVariables& v = result.v;
    // A percentage of the DM as a daily amount in g.
    auto grams = [&](double percent) { return percent / 100 * D * 1000; };
    // A mineral's maximum, `f` kg per kg DM, in g/d.
    auto most = [&](double f) { return D * f * 1000; };
    const bool calf = *animal == RowAnimal::Calf;
    const bool cow = *animal == RowAnimal::Cow;

    std::vector<RowSpec> specs;
    specs.push_back({"KMT", "Kg/Gün", LimitColumn::Fixed, D, 2});
    specs.push_back({"KM", "%", LimitColumn::None, 0, 0});
    if (!calf) specs.push_back({"TSBM", "Kg/Gün", LimitColumn::None, 0, 0});
    // The energy row: metabolisable energy for the young, net energy for lactation for cows. The
    // heifer's row is named as the calf's, the name the program's nutrient lists use.
    if (cow)
        specs.push_back({"NE_L", "Mcal/Gün", LimitColumn::Lower, v.An_NE * D, 2});
    else
        specs.push_back({"ME_RU", "Mcal/Gün", LimitColumn::Lower, v.An_ME * D, 2});
    if (!calf) {
        specs.push_back({"NDF", "Kg/Gün", LimitColumn::Lower, v.An_NDF / 100 * D, 2});
        specs.push_back({"ADF", "Kg/Gün", LimitColumn::Lower, v.An_ADF / 100 * D, 2});
    }
    specs.push_back({"HP", "g/Gün", LimitColumn::Lower, grams(v.An_CP), 0});
    if (!calf) {
        specs.push_back({"RDP", "g/Gün", LimitColumn::Lower, grams(v.An_RDP), 0});
        specs.push_back({"RUP", "g/Gün", LimitColumn::Lower, grams(v.An_RUP), 0});
    }
    specs.push_back({"KALSIYUM", "g/Gün", LimitColumn::Lower, grams(v.Dt_Ca), 1, most(calf ? 0.018 : 0.01)});
    specs.push_back({"FOSFOR", "g/Gün", LimitColumn::Lower, grams(v.Dt_P), 1, most(0.01)});
    specs.push_back({"MAGNEZYUM", "g/Gün", LimitColumn::Lower, grams(v.Dt_Mg), 1, most(0.004)});
    specs.push_back({"POTASYUM", "g/Gün", LimitColumn::Lower, grams(v.Dt_K), 1, most(0.03)});
    specs.push_back({"SODYUM", "g/Gün", LimitColumn::Lower, grams(v.Dt_Na), 1, most(0.01)});
    specs.push_back({"KLOR", "g/Gün", LimitColumn::Lower, grams(v.Dt_Cl), 1});
    specs.push_back({"SULFUR", "g/Gün", LimitColumn::Lower, grams(v.Dt_S), 1, most(0.004)});
    if (cow) specs.push_back({"DCAD", "meq/Gün", LimitColumn::None, 0, 0});
    specs.push_back({"VIT-A", "IU/Gün", LimitColumn::Lower, v.An_VitA_req, 0});
    specs.push_back({"VIT-D", "IU/Gün", LimitColumn::Lower, v.An_VitD_req, 0});
    specs.push_back({"VIT-E", "IU/Gün", LimitColumn::Lower, v.An_VitE_req, 0});

    for (const RowSpec& s : specs) {
        double value = s.value;
        // A supply above the maximum would leave the problem unsolvable: the minimum is the maximum.
        if (s.maximum && value > *s.maximum) {
            value = *s.maximum;
            built.capped.emplace_back(s.code);
        }
        // The report's figures as its section prints them, each written with three decimals.
        RequirementRow row =
            requirementRowOfCell(s.code, s.unit, s.column, reportNumberCell(value, kWidth, s.decimals));
        if (s.maximum) row.upper = reportNumberCell(*s.maximum, kWidth, s.decimals);
        built.rows.push_back(std::move(row));
    }
    return built;
}

}  // namespace

std::vector<RequirementRow> nasemRequirementRows(const NasemResult& result, double dmi,
                                                 std::string_view animalType) {
    return buildRows(result, dmi, animalType).rows;
}

RequirementSet nasemRequirementSet(const NasemResult& result, double dmi, std::string_view animalType,
                                   std::vector<std::string> lines) {
    Built built = buildRows(result, dmi, animalType);
    RequirementSet set;
    set.rows = std::move(built.rows);
    set.lines = std::move(lines);
    set.capped = std::move(built.capped);
    return set;
}

}  // namespace navo
