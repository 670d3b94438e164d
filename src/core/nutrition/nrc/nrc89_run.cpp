#include "core/nutrition/nrc/nrc89_run.h"

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc89_rows.h"

namespace navo {

namespace {

// The cow's items: milk yield, fat test, energy cover ratio, expected gain and intake state code.
constexpr std::size_t kMilk = kNrc89MilkItem, kFat = 3, kCover = 6, kGain = 7, kCowCode = 8;
// The lowest fat test of a cow's milk, %; the field takes 0 for a dry cow.
constexpr double kLowestMilkFat = 1.5;

const std::string& item(const std::vector<std::string>& items, std::size_t i) {
    static const std::string kEmpty;
    return i < items.size() ? items[i] : kEmpty;
}

// A button code or whole number as the text reads it.
int wholeItem(const std::vector<std::string>& items, std::size_t i) {
    const double v = modelFieldValue(item(items, i));
    return v >= -1e9 && v <= 1e9 ? static_cast<int>(v) : 0;
}

}  // namespace

std::vector<NumberFieldRule> nrc89FieldRules(Nrc89Animal type) {
    NumberFieldRule energy{"Enerji konsantrasyonu", 0.95, 1.05, 2};
    energy.emptyText = "1.00";
    NumberFieldRule parity{"Gebelik sayısı", 1, 3, 0};
    parity.capAtHigh = true;
    switch (type) {
        case Nrc89Animal::Growing:
            return {energy, {"Canlı ağırlık", 100, 800, 2}, {"Beklenen ağırlık artışı", 400, 1000, 2}};
        case Nrc89Animal::Cow:
            return {energy,
                    {"Canlı ağırlık", 400, 800, 2},
                    {"Süt verimi", 0, 66, 2},
                    {"Süt yağ testi", 0, 5.5, 2},
                    {"Gebelikte gün", 0, 282, 0},
                    parity,
                    {"Enerji ihtiyacının tüketimle karşılanma oranı", 0.70, 1.00, 2},
                    {"Beklenen ağırlık artışı", 0, 1, 2}};
        case Nrc89Animal::Bull:
            return {energy, {"Canlı ağırlık", 500, 1400, 2}};
    }
    return {};
}

unsigned nrc89FieldDecimals(Nrc89Animal type, std::size_t item) {
    return nrc89FieldRules(type).at(item).decimals;
}

std::optional<Nrc89ItemProblem> nrc89ItemsProblem(Nrc89Animal type, const std::vector<std::string>& items) {
    if (type != Nrc89Animal::Cow || !(modelFieldValue(item(items, kMilk)) > 0)) return std::nullopt;
    NumberFieldRule fat = nrc89FieldRules(type)[kFat];
    fat.low = kLowestMilkFat;
    if (auto message = numberFieldRangeMessage(fat, item(items, kFat))) {
        // A text that is no number is refused as it stands; a value below the milk's lowest fat is
        // refused for the milk given.
        if (!isNumberBlank(item(items, kFat)) && !fieldNumberValue(fat, item(items, kFat)))
            return Nrc89ItemProblem{kFat, *message};
        message->pop_back();  // the closing "!"
        return Nrc89ItemProblem{kFat, *message + " (süt verimi girildiğinde)!"};
    }
    return std::nullopt;
}

std::optional<Nrc89ItemProblem> nrc89BlankProblem(Nrc89Animal type, const std::vector<std::string>& items) {
    std::vector<NumberFieldRule> rules = nrc89FieldRules(type);
    const bool cow = type == Nrc89Animal::Cow;
    const bool milking = cow && modelFieldValue(item(items, kMilk)) > 0;
    if (milking) rules[kFat].low = kLowestMilkFat;
    const int code = cow ? wholeItem(items, kCowCode) : 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // The cow's fat test is read only while she gives milk, and her two state fields only for
        // their own intake state.
        const bool read = !cow || (i == kFat     ? milking
                                   : i == kCover ? code == 2
                                   : i == kGain  ? code == 3
                                                 : true);
        if (read && isNumberBlank(item(items, i))) return Nrc89ItemProblem{i, blankFieldRefusal(rules[i])};
    }
    return std::nullopt;
}

Nrc89Inputs nrc89InputsFromItems(Nrc89Animal type, const std::vector<std::string>& items) {
    Nrc89Inputs in;
    in.nAnimalType = type;
    const auto number = [&items](std::size_t i) { return modelFieldValue(item(items, i)); };
    in.nEnergyConcRatio = number(0);
    in.nLiveWeight = number(1);
    switch (type) {
        case Nrc89Animal::Growing:
            in.nDailyGain = number(2);
            in.nSexSizeClass = wholeItem(items, 3);
            break;
        case Nrc89Animal::Cow:
            in.nMilkYield = number(2);
            // A cow that gives no milk has no fat test: her field is neither checked nor read.
            in.nMilkFat = in.nMilkYield > 0 ? number(3) : 0.0;
            in.nDaysPregnant = wholeItem(items, 4);
            in.nParity = wholeItem(items, 5);
            in.nIntakeStatus = wholeItem(items, 8);
            in.nEnergyCoverRatio = in.nIntakeStatus == 2 ? number(6) : 1.0;
            in.nWeightChange = in.nIntakeStatus == 3 ? number(7) : 0.0;
            break;
        case Nrc89Animal::Bull:
            break;
    }
    return in;
}

std::vector<std::string> nrc89ItemsFromInputs(const Nrc89Inputs& in) {
    const auto rules = nrc89FieldRules(in.nAnimalType);
    std::vector<double> values{in.nEnergyConcRatio, in.nLiveWeight};
    int code = 0;
    switch (in.nAnimalType) {
        case Nrc89Animal::Growing:
            values.push_back(in.nDailyGain);
            code = in.nSexSizeClass;
            break;
        case Nrc89Animal::Cow:
            values.insert(values.end(),
                          {in.nMilkYield, in.nMilkFat, in.nDaysPregnant, static_cast<double>(in.nParity),
                           in.nEnergyCoverRatio, in.nWeightChange});
            code = in.nIntakeStatus;
            break;
        case Nrc89Animal::Bull:
            break;
    }
    std::vector<std::string> items;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The cow's two state fields are cleared unless their own intake state is chosen.
        const bool closed =
            in.nAnimalType == Nrc89Animal::Cow && ((i == 6 && code != 2) || (i == 7 && code != 3));
        items.push_back(
            closed ? std::string()
                   : normaliseNumberField(formatFixed(values[i], rules[i].decimals), rules[i].decimals));
    }
    if (in.nAnimalType != Nrc89Animal::Bull) items.push_back(std::to_string(code));
    return items;
}

std::optional<RequirementSet> runNrc89(ModelRunContext& context, Nrc89Dialogs& dialogs) {
    const ModelInputs& ration = context.problem.modelInputs();
    const int preselected = context.mode == ModelMode::Rows ? ration.nNrc89AnimalType : 1;
    const auto choice = dialogs.chooseType(context.mode, preselected);
    if (choice.animalType < 1 || choice.animalType > 3) return std::nullopt;
    const auto type = static_cast<Nrc89Animal>(choice.animalType);

    const auto items = dialogs.describeAnimal(
        type, nrc89OfferedItems(context.mode, ration, context.reportInputs, choice.animalType));
    if (!items) return std::nullopt;
    // A report keeps what it was given as its own, whether or not the model then computes.
    if (context.mode == ModelMode::Report)
        context.reportInputs.aNrc89Inputs[static_cast<std::size_t>(choice.animalType - 1)] = *items;

    const Nrc89Inputs inputs = nrc89InputsFromItems(type, *items);
    if (!nrc89InputsComplete(inputs) || nrc89BlankProblem(type, *items) || nrc89ItemsProblem(type, *items))
        return std::nullopt;
    const Nrc89Result result = computeNrc89(inputs);

    if (context.mode == ModelMode::Report) {
        writeModelReport(context.report, nrc89Report(result, choice.kind, context.report.clock()));
        return std::nullopt;
    }
    RequirementSet set = nrc89RequirementSet(result);
    set.record = Nrc89Record{choice.animalType, *items};
    return set;
}

}  // namespace navo
