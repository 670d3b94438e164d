#include "core/nutrition/nrc/nrc2001_ranges.h"

#include <algorithm>

#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/nutrition/requirement_set.h"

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

// The milk solid the model does without when it is not given (lactose): blank or 0 is taken besides
// the range.
NumberFieldRule givenOrNone(NumberFieldRule rule) {
    rule.zeroMeansNone = true;
    return rule;
}

}  // namespace

const std::vector<Nrc2001FieldRange>& nrc2001FieldRanges() {
    // The ranges hold every animal of its type that farms keep, with room to spare, and stop where a
    // value is no such animal (a cow of 100 kg or of 0 months, a calf of 1 kg, milk of 20 % fat): what
    // lies outside them is a typing slip or a damaged file, and would make the equations print nonsense.
    // A cow has calved, so she is at least 18 months old and 250 kg; a heifer is at least 2 months old
    // and 40 kg, and no heavier than the cow she grows into (nrc2001HeiferWeightProblem). Native
    // breeds mature from 250 kg. Weather stays within what farms meet: -50 to 55 °C, a previous month's
    // mean of -40 to 40 °C, wind up to 100 km/h. The milk's fat and protein are read only while the cow
    // gives milk, and then they are required; her lactose may be left out (blank or 0).
    static const std::vector<Nrc2001FieldRange> table = {
        {0, P1::Age, {"Yaş (ay)", 18, 300, 0}, U::Cows, 2, 0},
        {0, P1::Age, {"Yaş (ay)", 2, 60, 0}, U::Heifer, 2, 0},
        {0, P1::Weight, {"Canlı ağırlık (kg)", 250, 999, 0}, U::Cows, 3, 0},
        {0, P1::Weight, {"Canlı ağırlık (kg)", 40, 999, 0}, U::Heifer, 3, 0},
        {0, P1::DaysPregnant, {"Gebelik süresi (gün)", 0, 300, 0}, U::Adults, 4, 0},
        {0, P1::Condition, {"Kondüsyon skoru", 1, 5, 0}, U::Adults, 5, 0},
        {0, P1::CalvingAge, {"Buzağılama yaşı (ay)", 18, 60, 0}, U::Adults, 6, 0},
        {0, P1::CalvingInterval, {"Buzağılama aralığı (ay)", 10, 36, 0}, U::Adults, 7, 0},
        {0, P1::DaysInMilk, {"Süt verim süresi (gün)", 0, 1000, 0}, U::Lactating, 26, 0},
        {0, P1::Lactation, {"Laktasyon sayısı", 1, 20, 0}, U::Lactating, 27, 0},
        {0, P1::Gain, {"İstenen ağırlık artışı (g/gün)", 0, 2000, 0}, U::Heifer, 24, 25, P1::GainFromModel},
        {0, P1::Gain, {"İstenen ağırlık artışı (g/gün)", 0, 1500, 0}, U::Calf, 4, 0},
        {0, P1::CalfWeight, {"Buzağı canlı ağırlığı (kg)", 15, 150, 1}, U::Calf, 2, 0},
        {0, P1::CalfTemperature, signedRule({"Buzağı sıcaklığı (°C)", -50, 55, 1}), U::Calf, 3, 0},
        {1, P2::MatureWeight, {"Ergin ağırlık (kg)", 250, 999, 0}, U::Adults, 8, 9, P2::MatureFromBreed},
        {1,
         P2::BirthWeight,
         {"Buzağı doğum ağırlığı (kg)", 15, 70, 1},
         U::Adults,
         10,
         11,
         P2::BirthFromMature},
        // A lactating cow gives milk: one that gives none is a dry cow (nrc2001NoMilkProblem).
        {1, P2::MilkYield, {"Süt verimi (kg/gün)", 0.1, 99.9, 1}, U::Lactating, kNrc2001MilkElement, 0},
        {1, P2::MilkFat, {"Süt yağı (%)", 1.5, 9, 2}, U::Milk, 29, 0},
        {1, P2::MilkProtein, {"Süt proteini (%)", 1.5, 7, 2}, U::Milk, 30, 0},
        {1, P2::MilkLactose, givenOrNone({"Laktoz (%)", 3, 6, 2}), U::Milk, 32, 0},
        {2, P3::Temperature, signedRule({"Sıcaklık (°C)", -50, 55, 0}), U::Adults, 13, 0},
        {2, P3::PrevTemperature, signedRule({"Önceki sıcaklık (°C)", -40, 40, 0}), U::Heifer, 14, 0},
        {2, P3::WindSpeed, {"Rüzgar hızı (km/saat)", 0, 100, 0}, U::Adults, 15, 0},
        {2, P3::Distance, {"Mesafe (m)", 0, 10000, 0}, U::Grazing, 18, 0},
        {2, P3::Trips, {"Tek yönlü gidiş (adet/gün)", 0, 10, 0}, U::Grazing, 19, 0},
        {2, P3::HairDepth, {"Kıl derinliği (cm)", 0, 5, 2}, U::Adults, 22, 0},
        {2, P3::Fat, {"Rasyon HY oranı (%)", 0, 100, 2}, U::Adults, 0, 0},
    };
    return table;
}

bool nrc2001FieldUsed(Nrc2001FieldUse use, std::string_view type, bool grazing, bool milking) {
    switch (use) {
        case U::Adults:
            return type != "Young Calf";
        case U::Cows:
            return type == "Lactating Cow" || type == "Dry Cow";
        case U::Grazing:
            return (type == "Lactating Cow" || type == "Dry Cow") && grazing;
        case U::Heifer:
            return type == "Replacement Heifer";
        case U::Lactating:
            return type == "Lactating Cow";
        case U::Milk:
            return type == "Lactating Cow" && milking;
        case U::Calf:
            return type == "Young Calf";
    }
    return false;
}

bool nrc2001BlankTaken(const Nrc2001FieldRange& field) {
    return field.rule.zeroMeansNone;
}

const NumberFieldRule* nrc2001FieldRule(int page, std::size_t item) {
    for (const auto& field : nrc2001FieldRanges())
        if (field.page == page && field.item == item) return &field.rule;
    return nullptr;
}

std::string nrc2001FieldLine(std::string_view label, double value, int page, std::size_t item) {
    return descriptionLine(label, value, 12, nrc2001FieldRule(page, item)->decimals);
}

const NumberFieldRule& nrc2001TdnRule() {
    static const NumberFieldRule rule{"Rasyon TSBM oranı", 50, 90, 2};
    return rule;
}

namespace {

std::string_view elementText(std::span<const std::string> texts, std::size_t element) {
    return element >= 1 && element <= texts.size() ? std::string_view(texts[element - 1])
                                                   : std::string_view();
}

// Whether an animal array of `type` (a calf's, or an adult's) holds `field` and its value is read: a
// field of the type, while it grazes for a pasture field and while she gives milk for a milk field, and
// not computed by a ticked box.
bool readFromArray(const Nrc2001FieldRange& field, std::span<const std::string> texts, bool calf,
                   std::string_view type) {
    const bool grazing = !calf && trimBlanks(elementText(texts, 16)) == ".T.";
    const bool milking = !calf && modelFieldValue(elementText(texts, kNrc2001MilkElement)) > 0;
    if (field.element == 0 || (field.use == U::Calf) != calf ||
        !nrc2001FieldUsed(field.use, type, grazing, milking))
        return false;
    return field.unlessTicked == 0 || trimBlanks(elementText(texts, field.unlessTicked)) != ".T.";
}

// The rule of a field of the table for the animals of `use`.
const NumberFieldRule& ruleOf(int page, std::size_t item, U use) {
    const auto& table = nrc2001FieldRanges();
    const auto found = std::find_if(table.begin(), table.end(), [&](const Nrc2001FieldRange& field) {
        return field.page == page && field.item == item && field.use == use;
    });
    return found->rule;
}

}  // namespace

std::optional<std::string> nrc2001HeiferWeightProblem(std::string_view weight, double matureWeight) {
    const NumberFieldRule& mature = ruleOf(1, P2::MatureWeight, U::Adults);
    NumberFieldRule upToMature = ruleOf(0, P1::Weight, U::Heifer);
    const auto value = plainNumberValue(weight);
    if (matureWeight < mature.low || matureWeight > mature.high || !value || *value <= matureWeight ||
        numberValueProblem(upToMature, weight))
        return std::nullopt;
    upToMature.high = matureWeight;
    return "Düvenin canlı ağırlığı ergin ağırlığından büyük olamaz. " +
           numberRangeRefusal(upToMature, weight);
}

std::optional<std::string> nrc2001NoMilkProblem(std::string_view milkYield) {
    const auto value = plainNumberValue(milkYield);
    if (!value || *value != 0) return std::nullopt;
    return ruleOf(1, P2::MilkYield, U::Lactating).caption + " " + kNrc2001TypeTexts[0] +
           " için 0'dan büyük olmalıdır: süt vermeyen inek için " + kNrc2001TypeTexts[1] + " seçiniz!";
}

std::vector<Nrc2001ArrayProblem> nrc2001ArrayProblems(std::span<const std::string> texts, bool calf,
                                                      std::string_view type) {
    std::vector<Nrc2001ArrayProblem> problems;
    for (const auto& field : nrc2001FieldRanges()) {
        if (!readFromArray(field, texts, calf, type)) continue;
        const std::string_view text = elementText(texts, field.element);
        // A lactating cow's milk of 0 is refused by what it means, not only by its range.
        auto message = field.element == kNrc2001MilkElement && type == "Lactating Cow"
                           ? nrc2001NoMilkProblem(text)
                           : std::nullopt;
        if (!message) message = numberValueProblem(field.rule, text);
        if (message) problems.push_back({field.element, std::move(*message)});
    }
    if (type == "Replacement Heifer" && problems.empty()) {
        // Her mature weight as the run reads it: the breed's when its box is ticked, else the typed one.
        const double mature = trimBlanks(elementText(texts, 9)) == ".T."
                                  ? MW_FROM_BREED(trimBlanks(elementText(texts, 12)))
                                  : modelFieldValue(elementText(texts, 8));
        if (auto message = nrc2001HeiferWeightProblem(elementText(texts, 3), mature))
            problems.push_back({3, std::move(*message)});
    }
    return problems;
}

std::vector<Nrc2001ArrayProblem> nrc2001BlankProblems(std::span<const std::string> texts, bool calf,
                                                      std::string_view type) {
    std::vector<Nrc2001ArrayProblem> problems;
    for (const auto& field : nrc2001FieldRanges()) {
        if (!readFromArray(field, texts, calf, type) || nrc2001BlankTaken(field) ||
            !isNumberBlank(elementText(texts, field.element)))
            continue;
        problems.push_back({field.element, blankFieldRefusal(field.rule)});
    }
    return problems;
}

std::optional<std::string> nrc2001RangeRefusal(std::span<const std::string> texts, bool calf,
                                               std::size_t element) {
    const std::string_view type = calf ? std::string_view("Young Calf") : trimBlanks(elementText(texts, 1));
    for (const auto& field : nrc2001FieldRanges())
        if (field.element == element && element >= 1 && (field.use == U::Calf) == calf &&
            nrc2001FieldUsed(field.use, type, true))
            return numberRangeRefusal(field.rule, elementText(texts, element));
    return std::nullopt;
}

}  // namespace navo
