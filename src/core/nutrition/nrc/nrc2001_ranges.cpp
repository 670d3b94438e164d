#include "core/nutrition/nrc/nrc2001_ranges.h"

#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc2001_run.h"

namespace navo {

namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;
using U = Nrc2001FieldUse;

NumberFieldRule signedRule(NumberFieldRule rule) {
    rule.allowSign = true;
    return rule;
}

}  // namespace

const std::vector<Nrc2001FieldRange>& nrc2001FieldRanges() {
    // The ranges hold every animal the model describes, with room to spare; what lies outside them is
    // a typing slip or a damaged file, and would make the equations print nonsense.
    static const std::vector<Nrc2001FieldRange> table = {
        {0, P1::Age, {"Yaş (ay)", 0, 300, 0}, U::Adults, 2, 0},
        {0, P1::Weight, {"Canlı ağırlık (kg)", 100, 999, 0}, U::Adults, 3, 0},
        {0, P1::DaysPregnant, {"Gebelik süresi (gün)", 0, 300, 0}, U::Adults, 4, 0},
        {0, P1::Condition, {"Kondüsyon skoru", 1, 5, 0}, U::Adults, 5, 0},
        {0, P1::CalvingAge, {"Buzağılama yaşı (ay)", 0, 120, 0}, U::Adults, 6, 0},
        {0, P1::CalvingInterval, {"Buzağılama aralığı (ay)", 0, 60, 0}, U::Adults, 7, 0},
        {0, P1::DaysInMilk, {"Süt verim süresi (gün)", 0, 1000, 0}, U::Lactating, 26, 0},
        {0, P1::Lactation, {"Laktasyon sayısı", 0, 30, 0}, U::Lactating, 27, 0},
        {0, P1::Gain, {"İstenen ağırlık artışı (g/gün)", 0, 3000, 0}, U::Heifer, 24, 25},
        {0, P1::Gain, {"İstenen ağırlık artışı (g/gün)", 0, 3000, 0}, U::Calf, 4, 0},
        {0, P1::CalfWeight, {"Buzağı canlı ağırlığı (kg)", 1, 150, 1}, U::Calf, 2, 0},
        {0, P1::CalfTemperature, signedRule({"Buzağı sıcaklığı (°C)", -50, 60, 1}), U::Calf, 3, 0},
        {1, P2::MatureWeight, {"Ergin ağırlık (kg)", 300, 999, 0}, U::Adults, 8, 9},
        {1, P2::BirthWeight, {"Buzağı doğum ağırlığı (kg)", 15, 70, 1}, U::Adults, 10, 11},
        {1, P2::MilkYield, {"Süt verimi (kg/gün)", 0, 99.9, 1}, U::Lactating, 28, 0},
        {1, P2::MilkFat, {"Süt yağı (%)", 0, 20, 2}, U::Lactating, 29, 0},
        {1, P2::MilkProtein, {"Süt proteini (%)", 0, 20, 2}, U::Lactating, 30, 0},
        {1, P2::MilkLactose, {"Laktoz (%)", 0, 20, 2}, U::Lactating, 32, 0},
        {2, P3::Temperature, signedRule({"Sıcaklık (°C)", -50, 60, 0}), U::Adults, 13, 0},
        {2, P3::PrevTemperature, signedRule({"Önceki sıcaklık (°C)", -50, 60, 0}), U::Adults, 14, 0},
        {2, P3::WindSpeed, {"Rüzgar hızı (km/saat)", 0, 300, 0}, U::Adults, 15, 0},
        {2, P3::Distance, {"Mesafe (m)", 0, 10000, 0}, U::Grazing, 18, 0},
        {2, P3::Trips, {"Tek yönlü gidiş (adet/gün)", 0, 10, 0}, U::Grazing, 19, 0},
        {2, P3::HairDepth, {"Kıl derinliği (cm)", 0, 5, 2}, U::Adults, 22, 0},
        {2, P3::Fat, {"Rasyon HY oranı (%)", 0, 100, 2}, U::Adults, 0, 0},
    };
    return table;
}

bool nrc2001FieldUsed(Nrc2001FieldUse use, std::string_view type, bool grazing) {
    switch (use) {
        case U::Adults:
            return type != "Young Calf";
        case U::Grazing:
            return type != "Young Calf" && grazing;
        case U::Heifer:
            return type == "Replacement Heifer";
        case U::Lactating:
            return type == "Lactating Cow";
        case U::Calf:
            return type == "Young Calf";
    }
    return false;
}

const NumberFieldRule* nrc2001FieldRule(int page, std::size_t item) {
    for (const auto& field : nrc2001FieldRanges())
        if (field.page == page && field.item == item) return &field.rule;
    return nullptr;
}

std::vector<Nrc2001ArrayProblem> nrc2001ArrayProblems(std::span<const std::string> texts, bool calf,
                                                      std::string_view type) {
    std::vector<Nrc2001ArrayProblem> problems;
    const auto text = [&texts](std::size_t element) -> std::string_view {
        return element >= 1 && element <= texts.size() ? std::string_view(texts[element - 1])
                                                       : std::string_view();
    };
    for (const auto& field : nrc2001FieldRanges()) {
        const bool grazing = !calf && trimBlanks(text(16)) == ".T.";
        if (field.element == 0 || (field.use == U::Calf) != calf ||
            !nrc2001FieldUsed(field.use, type, grazing))
            continue;
        if (field.unlessTicked != 0 && trimBlanks(text(field.unlessTicked)) == ".T.") continue;
        if (auto message = numberValueProblem(field.rule, text(field.element)))
            problems.push_back({field.element, std::move(*message)});
    }
    return problems;
}

std::optional<std::string> nrc2001RangeRefusal(std::span<const std::string> texts, bool calf,
                                               std::size_t element) {
    for (const auto& field : nrc2001FieldRanges())
        if (field.element == element && element >= 1 && (field.use == U::Calf) == calf)
            return numberRangeRefusal(field.rule, element <= texts.size()
                                                      ? std::string_view(texts[element - 1])
                                                      : std::string_view());
    return std::nullopt;
}

}  // namespace navo
