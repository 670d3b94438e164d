#include "core/nutrition/nrc/nrc2001_run.h"

#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "core/nutrition/nrc/nrc2001_report.h"
#include "core/nutrition/nrc/nrc2001_rows.h"
#include "core/nutrition/number_field.h"

namespace navo {

namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;

double number(const Nrc2001PageValues& v, int page, std::size_t i) {
    return modelFieldValue(nrc2001PageText(v, page, i));
}

// A list choice as its 1-based item number, `fallback` when outside the list of `count` items.
int itemOf(const Nrc2001PageValues& v, int page, std::size_t i, int count, int fallback = 1) {
    const int item = wholeNumberFromText(nrc2001PageText(v, page, i));
    return item >= 1 && item <= count ? item : fallback;
}

bool blank(const Nrc2001PageValues& v, int page, std::size_t i) {
    return isNumberBlank(nrc2001PageText(v, page, i));
}

}  // namespace

const std::string& nrc2001PageText(const Nrc2001PageValues& v, int page, std::size_t i) {
    static const std::string kEmpty;
    const auto& p = v[static_cast<std::size_t>(page)];
    return i < p.size() ? p[i] : kEmpty;
}

bool nrc2001IsTrue(const std::string& text) {
    return trimBlanks(text) == ".T.";
}

Nrc2001PageValues nrc2001DefaultPages() {
    Nrc2001PageValues v;
    v[0] = {"1", "", "", "", "3", "", "", "24", "12", "", ".F.", "", "20.0", "1"};
    v[1] = {"4", "", ".F.", "", ".F.", "", "", ".T.", ".F.", "3.40", "4.60"};
    v[2] = {"20", "20", "1", ".T.", ".F.", "1", "", "", "1", "1", "0.5", "60", "3", "3", "1"};
    return v;
}

Nrc2001PageValues nrc2001Remembered(const Nrc2001PageValues& values) {
    Nrc2001PageValues r = values;
    r[0].resize(P1::Count);
    r[1].resize(P2::Count);
    r[2].resize(P3::Count);
    const std::string type = trimText(r[0][P1::Type]);
    // The heifer and the calf are given a target gain; only the heifer may leave it to the model.
    if (type != "3" && type != "4") r[0][P1::Gain].clear();
    if (type != "3") r[0][P1::GainFromModel].clear();
    if (type != "4")
        for (auto i : {P1::CalfWeight, P1::CalfTemperature, P1::CalfFeeding}) r[0][i].clear();
    r[2][P3::Tdn] = nrc2001TdnText(r[2][P3::Tdn]);
    return r;
}

std::string nrc2001TdnText(const std::string& text) {
    // By the one number rule: letters among the digits make no number ("6a5" is refused, never read as
    // 65), nor is "-60" read as 60; a share in per cent may be written "60%".
    if (!readTypedNumber(text, NumberSign::Unsigned, std::nullopt, NumberUnit::PerCent).ok()) return {};
    std::string t = normaliseNumberField(text, 2, false, NumberUnit::PerCent);
    if (t.empty()) return t;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t.empty() ? "0" : t;
}

std::optional<Nrc2001Animal> nrc2001PageAnimal(const Nrc2001PageValues& values) {
    switch (wholeNumberFromText(nrc2001PageText(values, 0, P1::Type))) {
        case 1:
            return Nrc2001Animal::LactatingCow;
        case 2:
            return Nrc2001Animal::DryCow;
        case 3:
            return Nrc2001Animal::ReplacementHeifer;
        case 4:
            return Nrc2001Animal::YoungCalf;
        default:
            return std::nullopt;
    }
}

Nrc2001Inputs nrc2001InputsFromPages(const Nrc2001PageValues& v) {
    Nrc2001Inputs in;
    in.cAnimalType = nrc2001PageAnimal(v).value_or(Nrc2001Animal::LactatingCow);
    in.lNightCooling = false;
    if (in.cAnimalType == Nrc2001Animal::YoungCalf) {
        in.nCalfWeight = number(v, 0, P1::CalfWeight);
        in.nCalfTemperature = number(v, 0, P1::CalfTemperature);
        in.nTargetGain = number(v, 0, P1::Gain);
        in.cCalfFeeding = static_cast<Nrc2001CalfFeeding>(itemOf(v, 0, P1::CalfFeeding, 4));
        return in;
    }
    in.nAgeMonths = number(v, 0, P1::Age);
    in.nBodyWeight = number(v, 0, P1::Weight);
    in.nDaysPregnant = wholeNumberFromText(nrc2001PageText(v, 0, P1::DaysPregnant));
    in.nBodyCondition = wholeNumberFromText(nrc2001PageText(v, 0, P1::Condition));
    in.nAgeFirstCalving = number(v, 0, P1::CalvingAge);
    in.nCalvingInterval = number(v, 0, P1::CalvingInterval);

    const int breed = wholeNumberFromText(nrc2001PageText(v, 1, P2::Breed));
    if (breed >= 1 && breed <= static_cast<int>(kNrc2001Breeds.size()))
        in.cBreed = kNrc2001Breeds[static_cast<std::size_t>(breed - 1)];
    in.nMatureWeight = number(v, 1, P2::MatureWeight);
    in.nCalfBirthWeight = number(v, 1, P2::BirthWeight);
    if (nrc2001IsTrue(nrc2001PageText(v, 1, P2::MatureFromBreed)))
        in.nMatureWeight = MW_FROM_BREED(in.cBreed);
    if (nrc2001IsTrue(nrc2001PageText(v, 1, P2::BirthFromMature)))
        in.nCalfBirthWeight = CBW_FROM_MW(in.nMatureWeight);

    in.nTemperature = number(v, 2, P3::Temperature);
    in.nPrevTemperature = number(v, 2, P3::PrevTemperature);
    in.nWindSpeed = number(v, 2, P3::WindSpeed);
    in.nForageNdfPct = modelFieldValue(kNrc2001ForageNdfTexts[static_cast<std::size_t>(
        itemOf(v, 2, P3::ForageNdf, static_cast<int>(kNrc2001ForageNdfTexts.size())) - 1)]);
    in.nRationFatPct = number(v, 2, P3::Fat);
    in.nRationTdnPct = modelFieldValue(nrc2001TdnText(nrc2001PageText(v, 2, P3::Tdn)));
    in.lGrazing = nrc2001IsTrue(nrc2001PageText(v, 2, P3::Grazing));
    if (in.lGrazing) {
        in.cTopography = static_cast<Nrc2001Topography>(itemOf(v, 2, P3::Topography, 2));
        in.nWalkDistance = number(v, 2, P3::Distance);
        in.nOneWayTrips = std::max(wholeNumberFromText(nrc2001PageText(v, 2, P3::Trips)), 0);
    }
    in.cCoatCondition = static_cast<Nrc2001Coat>(itemOf(v, 2, P3::Coat, 4));
    in.cHeatStress = static_cast<Nrc2001HeatStress>(itemOf(v, 2, P3::HeatStress, 3));
    in.nHairDepth = number(v, 2, P3::HairDepth);
    in.lNightCooling = itemOf(v, 2, P3::NightCooling, 2, 2) != 1;

    if (in.cAnimalType == Nrc2001Animal::ReplacementHeifer) {
        in.nTargetGain = number(v, 0, P1::Gain);
        in.lGainFromModel = nrc2001IsTrue(nrc2001PageText(v, 0, P1::GainFromModel));
    }
    if (in.cAnimalType == Nrc2001Animal::LactatingCow) {
        in.nDaysInMilk = wholeNumberFromText(nrc2001PageText(v, 0, P1::DaysInMilk));
        in.nLactationNumber = wholeNumberFromText(nrc2001PageText(v, 0, P1::Lactation));
        in.nMilkYield = number(v, 1, P2::MilkYield);
        in.nMilkFat = number(v, 1, P2::MilkFat);
        in.nMilkProtein = number(v, 1, P2::MilkProtein);
        in.lTrueProtein = nrc2001IsTrue(nrc2001PageText(v, 1, P2::TrueProtein));
        in.nMilkLactose = number(v, 1, P2::MilkLactose);
    }
    return in;
}

namespace {

// The model's name of an animal type, as the range table's uses know it.
const char* typeName(Nrc2001Animal animal) {
    return animal == Nrc2001Animal::LactatingCow        ? "Lactating Cow"
           : animal == Nrc2001Animal::DryCow            ? "Dry Cow"
           : animal == Nrc2001Animal::ReplacementHeifer ? "Replacement Heifer"
                                                        : "Young Calf";
}

// Whether the box that computes the field instead ("from the breed", "from the mature weight", "from
// the model") is ticked: the run then never reads the field.
bool tickedInstead(const Nrc2001FieldRange& field, const Nrc2001PageValues& v) {
    return field.tickItem && nrc2001IsTrue(nrc2001PageText(v, field.page, *field.tickItem));
}

// The first field the type reads left blank, in page order, named with its range: a blank is no value,
// and would read as 0. A field its ticked box computes instead may be blank, as may one whose blank the
// dialog says is "not given" (the lactose); the pasture fields count only while grazing, the milk's only
// while the cow gives milk.
std::optional<Nrc2001Refusal> firstBlank(const Nrc2001PageValues& v, Nrc2001Animal animal) {
    const char* type = typeName(animal);
    const bool grazing = nrc2001IsTrue(nrc2001PageText(v, 2, P3::Grazing));
    const bool milking = number(v, 1, P2::MilkYield) > 0;
    for (const auto& field : nrc2001FieldRanges()) {
        if (!nrc2001FieldUsed(field.use, type, grazing, milking) || tickedInstead(field, v) ||
            nrc2001BlankTaken(field) || !blank(v, field.page, field.item))
            continue;
        return Nrc2001Refusal{field.page, field.item, blankFieldRefusal(field.rule)};
    }
    return std::nullopt;
}

// The first number the type reads that lies outside the range the model takes, or has more decimals
// than its field holds (blanks are refused before, by firstBlank); a cow that gives no milk has her milk
// fields left unchecked, as typed. A field its ticked box computes instead is not read, and not checked.
std::optional<Nrc2001Refusal> rangeRefusal(const Nrc2001PageValues& v, Nrc2001Animal animal) {
    const char* type = typeName(animal);
    const bool grazing = nrc2001IsTrue(nrc2001PageText(v, 2, P3::Grazing));
    const bool milking = number(v, 1, P2::MilkYield) > 0;
    for (const auto& field : nrc2001FieldRanges()) {
        if (!nrc2001FieldUsed(field.use, type, grazing, milking) || tickedInstead(field, v)) continue;
        const std::string& text = nrc2001PageText(v, field.page, field.item);
        auto message = numberValueProblem(field.rule, text);
        // A typed text that is no number is said to be none.
        if (message)
            return Nrc2001Refusal{field.page, field.item, boxRefusal(field.rule.caption, text, *message)};
        if (auto decimals = numberDecimalsProblem(field.rule, text))
            return Nrc2001Refusal{field.page, field.item, std::move(*decimals)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Nrc2001Refusal> nrc2001CheckPages(const Nrc2001PageValues& v) {
    const auto animal = nrc2001PageAnimal(v);
    if (!animal) return std::nullopt;
    if (auto refusal = firstBlank(v, *animal)) return refusal;
    if (*animal == Nrc2001Animal::YoungCalf) return rangeRefusal(v, *animal);

    // A score that is no number is refused by the range check below, by its text; one outside 1 to 5
    // or with a fraction ("2.75") here, as its field's range says.
    const std::string& condition = nrc2001PageText(v, 0, P1::Condition);
    if (plainNumberValue(condition))
        if (auto message = numberFieldRangeMessage(*nrc2001FieldRule(0, P1::Condition), condition))
            return Nrc2001Refusal{0, P1::Condition, *message};
    const std::string& tdnTyped = nrc2001PageText(v, 2, P3::Tdn);
    const NumberFieldRule& tdnRule = nrc2001TdnRule();
    if (isMalformedNumber(tdnTyped, NumberUnit::PerCent))
        return Nrc2001Refusal{2, P3::Tdn, notANumberRefusal(tdnRule.caption, trimNumberSpace(tdnTyped))};
    if (isNumberBlank(tdnTyped)) return Nrc2001Refusal{2, P3::Tdn, blankFieldRefusal(tdnRule)};
    const std::string tdn = nrc2001TdnText(tdnTyped);
    const double tdnValue = modelFieldValue(tdn);
    if (tdn.empty() || tdnValue < tdnRule.low || tdnValue > tdnRule.high)
        return Nrc2001Refusal{2, P3::Tdn,
                              tdnRule.caption + " " + shortNumberText(tdnRule.low) + " ile " +
                                  shortNumberText(tdnRule.high) + " arasında olmalıdır!"};
    if (auto decimals =
            tooManyDecimalsRefusal(tdnRule.caption, tdnTyped, tdnRule.decimals, NumberUnit::PerCent))
        return Nrc2001Refusal{2, P3::Tdn, std::move(*decimals)};
    // A lactating cow's milk of 0 is named for what it means before the ranges refuse it.
    if (*animal == Nrc2001Animal::LactatingCow)
        if (auto message = nrc2001NoMilkProblem(nrc2001PageText(v, 1, P2::MilkYield)))
            return Nrc2001Refusal{1, P2::MilkYield, *message};
    if (auto refusal = rangeRefusal(v, *animal)) return refusal;
    const Nrc2001Inputs in = nrc2001InputsFromPages(v);
    if (*animal == Nrc2001Animal::ReplacementHeifer)
        if (auto message = nrc2001HeiferWeightProblem(nrc2001PageText(v, 0, P1::Weight), in.nMatureWeight))
            return Nrc2001Refusal{0, P1::Weight, *message};
    const double conceptus = nrc2001Pregnancy(in.nDaysPregnant, in.nCalfBirthWeight).nConceptusWeight;
    // The heifer's maintenance and growth take her shrunk weight without the conceptus.
    const double weight =
        *animal == Nrc2001Animal::ReplacementHeifer ? 0.96 * in.nBodyWeight : in.nBodyWeight;
    if (weight <= conceptus)
        return Nrc2001Refusal{0, P1::Weight,
                              "Canlı ağırlık gebelik ürünü ağırlığından (" +
                                  modelNumberTrimmed(conceptus, 8, 1) + " Kg) büyük olmalıdır!"};
    return std::nullopt;
}

std::optional<RequirementSet> runNrc2001(ModelRunContext& context, Nrc2001Dialogs& dialogs) {
    const auto values = dialogs.describeAnimal(
        nrc2001OfferedPages(context.mode, context.problem.modelInputs(), context.reportInputs));
    if (!values) return std::nullopt;
    const Nrc2001PageValues remembered = nrc2001Remembered(*values);
    // A report keeps what it was given as its own, whether or not the model then computes.
    if (context.mode == ModelMode::Report) context.reportInputs.aNrc01PageInputs = remembered;
    if (nrc2001CheckPages(*values)) return std::nullopt;

    const Nrc2001Result result = computeNrc2001(nrc2001InputsFromPages(*values));
    if (context.mode == ModelMode::Report) {
        writeModelReport(context.report, nrc2001Report(result, context.report.clock()));
        return std::nullopt;
    }
    RequirementSet set = nrc2001RequirementSet(result);
    set.record = Nrc2001Record{remembered};
    return set;
}

}  // namespace navo
