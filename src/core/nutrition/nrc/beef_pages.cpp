#include "core/nutrition/nrc/beef_pages.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/nrc/beef_breeds.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

int GETBCTYPE(std::string_view caption) {
    const std::string trimmed = trimText(caption);
    for (std::size_t i = 0; i < kBeefTypeCaptions.size(); ++i)
        if (trimmed == kBeefTypeCaptions[i]) return static_cast<int>(i) + 1;
    return 0;
}

bool beefHasPage4(BeefAnimal type) {
    return type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow ||
           type == BeefAnimal::BreedingHeifer;
}

namespace {

// One page list read by position; a missing item reads as empty.
struct PageReader {
    const std::vector<std::string>& items;
    std::string text(std::size_t i) const { return i < items.size() ? items[i] : std::string(); }
    double number(std::size_t i) const { return modelFieldValue(text(i)); }
    int whole(std::size_t i) const {
        const double v = std::round(number(i));
        return v >= -1e9 && v <= 1e9 ? static_cast<int>(v) : 0;
    }
    bool on(std::size_t i) const { return trimText(text(i)) == kBeefOn; }
    // The item's entry number when it is one of `count` entries, else 0.
    int entry(std::size_t i, std::size_t count) const {
        const int n = whole(i);
        return n >= 1 && n <= static_cast<int>(count) ? n : 0;
    }
};

// The value of a list into which a value may be typed: its shown text, else the text of its entry,
// else `fallback`.
double listValue(const std::string& shown, int entry, const std::vector<std::string>& entries,
                 double fallback) {
    if (!isNumberBlank(shown)) return modelFieldValue(shown);
    if (entry >= 1) return modelFieldValue(entries[static_cast<std::size_t>(entry - 1)]);
    return fallback;
}

// The factor of a list's entry by its item number; the first entry's factor for none.
double byEntry(int entry, std::span<const double> factors) {
    return entry >= 1 && entry <= static_cast<int>(factors.size())
               ? factors[static_cast<std::size_t>(entry - 1)]
               : factors[0];
}

}  // namespace

std::string beefEntryOfFactor(double factor, std::span<const double> factors,
                              const std::vector<std::string>& entries) {
    for (std::size_t i = 0; i < factors.size() && i < entries.size(); ++i)
        if (factors[i] == factor) return trimText(entries[i]);
    return {};
}

BeefInputs beefInputsFromPages(const BeefPageValues& values) {
    BeefInputs in;
    const BeefAnimal type = values.type;
    in.nAnimalType = type;

    const PageReader p1{values.pages[0]};
    in.nAgeDays = static_cast<int>(std::lround(std::clamp(p1.number(kP1Age), 0.0, 1e6) * 30));
    in.nBodyCondition = p1.number(kP1Condition);
    in.nLiveWeight = p1.number(kP1LiveWeight);
    in.nShrunkWeight = in.nLiveWeight * 0.96;
    const int sex = p1.entry(kP1Sex, kBeefSexes.size());
    in.nSexMaintFactor =
        (type == BeefAnimal::GrowFinish && sex == 1) || type == BeefAnimal::BreedingBull ? 1.15 : 1.0;
    in.cSex = kBeefSexes[static_cast<std::size_t>(std::max(sex, 1) - 1)];
    in.nMatureWeight = p1.number(kP1MatureWeight);
    in.nFinalShrunkWeight = in.nMatureWeight * (type == BeefAnimal::BreedingBull ? 0.6 : 0.96);
    const int fat = p1.entry(kP1TargetFat, kBeefTargetFats.size());
    in.nStandardRefWeight = byEntry(fat, std::array{478.0, 462.0, 435.0});
    in.nTargetBodyFat = byEntry(fat, std::array{28.0, 27.0, 25.0});
    in.nDailyGain = p1.number(kP1Gain);
    in.nShrunkGain = in.nDailyGain * 0.96;

    const PageReader p2{values.pages[1]};
    in.lGrazing = p2.on(kP2Grazing);
    if (in.lGrazing) {
        in.nTerrainFactor = byEntry(p2.entry(kP2Terrain, kBeefTerrains.size()), kBeefTerrainFactors);
        in.nForageMass = p2.number(kP2ForageMass);
        in.nPastureArea = p2.number(kP2PastureArea);
        in.nPastureTdn = p2.number(kP2PastureTdn);
        in.nGrazingDays = p2.number(kP2GrazingDays);
        in.nGrazingAnimals = p2.number(kP2GrazingAnimals);
        const double share = in.nGrazingAnimals * in.nGrazingDays;
        in.nForagePerAnimal = share > 0 ? in.nPastureArea * in.nForageMass / share : 0.0;
    }
    const int additive = p2.entry(kP2Additive, kBeefAdditives.size());
    in.lIonophore = additive == 2 || additive == 4;
    in.lImplant = additive == 3 || additive == 4;
    in.nNEmAdjust =
        listValue(values.nemAdjustText, p2.entry(kP2NemAdjust, kBeefNeAdjusts.size()), kBeefNeAdjusts, 100) /
        100;
    in.nNEgAdjust =
        listValue(values.negAdjustText, p2.entry(kP2NegAdjust, kBeefNeAdjusts.size()), kBeefNeAdjusts, 100) /
        100;
    in.nDietTdn = p2.number(kP2DietTdn) / 100;
    in.nDietNEm = std::max(NEMA_CALC(in.nDietTdn) * in.nNEmAdjust, 0.95);
    in.nDietNEg = NEGA_CALC(in.nDietTdn) * in.nNEgAdjust;
    in.nMicrobialEfficiency =
        listValue({}, p2.entry(kP2MicrobialYield, kBeefMicrobialYields.size()), kBeefMicrobialYields, 13) /
        100;
    in.nDietEndfPercent = listValue(values.dietEndfText, 0, kBeefDietEndfs, 20);

    const PageReader p3{values.pages[2]};
    in.nTemperature = p3.number(kP3Temperature);
    in.nPrevMonthTemp = p3.number(kP3PrevMonthTemp);
    const int stress = p3.entry(kP3HeatStress, kBeefHeatStress.size());
    if (in.nTemperature >= 30 && stress >= 2) {
        in.lHeatStress = true;
        in.nHeatStressFactor = kBeefHeatStressFactors[static_cast<std::size_t>(stress - 1)];
    }
    in.lNightCooling = p3.entry(kP3NightCooling, kBeefNightCooling.size()) == 2;
    in.nMudIntakeFactor = byEntry(p3.entry(kP3Mud, kBeefMud.size()), kBeefMudFactors);
    in.nCoatFactor = byEntry(p3.entry(kP3Coat, kBeefCoats.size()), kBeefCoatFactors);
    in.nHideFactor = byEntry(p3.entry(kP3Hide, kBeefHides.size()), kBeefHideFactors);
    in.nWindSpeed = p3.number(kP3Wind);
    in.nHairDepth =
        listValue(values.hairDepthText, p3.entry(kP3HairDepth, kBeefHairDepths.size()), kBeefHairDepths, 0.6);

    if (beefHasPage4(type)) {
        const PageReader p4{values.pages[3]};
        in.nPeakWeek = p4.whole(kP4PeakWeek);
        in.nLactationLength = p4.number(kP4LactationLength);
        in.nMilkSnf = p4.number(kP4MilkSnf);
        in.nMilkFat = p4.number(kP4MilkFat);
        in.nLactationWeek = p4.number(kP4DaysInMilk) / 7;
        in.nMilkProtein = p4.number(kP4MilkProtein);
        in.nDaysPregnant = p4.whole(kP4DaysPregnant);
        in.nPeakMilk = p4.number(kP4PeakMilk);
        in.nCalfBirthWeight = p4.number(kP4CalfBirthWeight);
        in.nCalvingInterval = p4.number(kP4CalvingInterval);
        in.nBreedingAge = p4.number(kP4BreedingAge);
    }

    BeefBreedChoice breeds;
    breeds.system = p1.on(kP1Pure)         ? BeefBreeding::Pure
                    : p1.on(kP1TwoBreed)   ? BeefBreeding::TwoBreed
                    : p1.on(kP1ThreeBreed) ? BeefBreeding::ThreeBreed
                                           : BeefBreeding::Pure;
    breeds.breed1 = p1.whole(kP1Breed1);
    breeds.breed2 = p1.whole(kP1Breed2);
    breeds.breed3 = p1.whole(kP1Breed3);
    if (const auto v = beefBreedValues(breeds)) {
        in.nBreedMaintFactor = v->nBreedMaintFactor;
        in.cBreedName = v->cBreedName;
        in.nBreedIntakeFactor = v->nBreedIntakeFactor;
    }
    return in;
}

std::optional<std::string> beefInputsMessage(const BeefInputs& in) {
    // A breeding bull past his mature weight is taken while he is kept as he is; growing beyond it, his
    // gain would be charged for a weight no bull of his kind reaches.
    const bool growing = in.nAnimalType == BeefAnimal::GrowFinish ||
                         in.nAnimalType == BeefAnimal::BreedingHeifer ||
                         (in.nAnimalType == BeefAnimal::BreedingBull && in.nDailyGain > 0);
    if (growing && in.nLiveWeight > in.nMatureWeight) {
        const NumberFieldRule weight = beefFieldRule(in.nAnimalType, 1, kP1LiveWeight);
        const NumberFieldRule mature = beefFieldRule(in.nAnimalType, 1, kP1MatureWeight);
        return weight.caption + " " + modelNumberTrimmed(weight.low, 12, weight.decimals) + " ile " +
               modelNumberTrimmed(in.nMatureWeight, 12, weight.decimals) +
               " arasında olmalıdır: " + mature.caption + " değerini aşamaz!";
    }
    // A pregnant heifer grows on her equivalent empty weight net of her conceptus (0.891 × the equivalent
    // shrunk weight − the conceptus): a light heifer late in pregnancy with a heavy calf, or one of a
    // large mature weight, would have none left, and her rows would be those of a negative weight.
    if (in.nAnimalType == BeefAnimal::BreedingHeifer && in.nDaysPregnant > 0) {
        const BeefResult r = computeBeef(in);
        if (!(r.nEqEmptyWeight > 0)) {
            // Named by what the user typed: the three weights that together give her empty weight and
            // her conceptus, each with its field's decimals, then the two weights they give.
            const auto typed = [&in](int page, std::size_t item, double value) {
                return modelNumberTrimmed(value, 12, beefFieldRule(in.nAnimalType, page, item).decimals);
            };
            const std::string empty = modelNumberTrimmed(r.nEqEmptyWeight + r.nConceptusWeight, 12, 1);
            const std::string conceptus = modelNumberTrimmed(r.nConceptusWeight, 12, 1);
            return "Canlı ağırlık " + typed(1, kP1LiveWeight, in.nLiveWeight) + " Kg, ergin ağırlık " +
                   typed(1, kP1MatureWeight, in.nMatureWeight) + " Kg ve buzağı doğum ağırlığı " +
                   typed(4, kP4CalfBirthWeight, in.nCalfBirthWeight) +
                   " Kg birlikte, gebelik ürününe göre çok küçük bir boş ağırlık veriyor: düvenin eşdeğer "
                   "boş ağırlığı " +
                   empty + " Kg, " + std::to_string(in.nDaysPregnant) + " günlük gebelik ürünü " + conceptus +
                   " Kg. Canlı ağırlığı artırınız ya da ergin ağırlığı veya buzağı doğum ağırlığını "
                   "düşürünüz!";
        }
    }
    return std::nullopt;
}

NumberFieldRule beefMeasureRule(BeefMeasure measure) {
    return {measure == BeefMeasure::BodyLength ? "Beden uzunluğu (cm)" : "Göğüs çevresi (cm)", 50, 300, 0};
}

double estimateLiveWeight(double bodyLength, double heartGirth) {
    return MROUND2(bodyLength * heartGirth * heartGirth / 10850, 1);
}

NumberFieldRule beefListRule(BeefList list) {
    NumberFieldRule rule = [list]() -> NumberFieldRule {
        switch (list) {
            case BeefList::DietTdn:
                return {"Rasyon TSBM oranı (%)", 40, 95, 0};
            case BeefList::NemAdjust:
                return {"NEy düzeltme oranı (%)", 50, 150, 0};
            case BeefList::NegAdjust:
                return {"NEk düzeltme oranı (%)", 50, 150, 0};
            case BeefList::DietEndf:
                return {"Rasyon eNDF düzeyi", 0, 100, 1};
            case BeefList::HairDepth:
                return {"Efektif kıl uzunluğu", 0, 5, 1};
        }
        return {"", 0, 0, 0};
    }();
    rule.fractionTaken = true;
    return rule;
}

std::string leaveBeefList(BeefList list, std::string_view text, const std::vector<std::string>& entries) {
    const std::string trimmed = trimText(text);
    for (const auto& e : entries)
        if (trimText(e) == trimmed) return std::string(text);
    const NumberFieldRule rule = beefListRule(list);
    const TypedNumber n = readTypedNumber(trimmed, NumberSign::Unsigned, std::nullopt, rule.unit());
    if (!n.ok()) return std::string(text);
    // A comma is the decimal point as much as a point is; a typed fraction is kept. More decimals than
    // the list keeps stay as typed, for OK to refuse by name, never cut.
    const std::size_t point = n.number.find('.');
    const std::size_t typed = point == std::string::npos ? 0 : n.number.size() - point - 1;
    if (typedDecimals(trimmed, rule.unit()) > kTypedListDecimals) return std::string(text);
    const unsigned decimals =
        std::max(rule.decimals, static_cast<unsigned>(std::min<std::size_t>(typed, kTypedListDecimals)));
    return SDAYA(n.number, decimals);
}

std::optional<std::string> beefListMessage(BeefList list, std::string_view text) {
    const NumberFieldRule rule = beefListRule(list);
    if (isMalformedNumber(text, rule.unit())) return notANumberRefusal(rule.caption, trimBlanks(text));
    if (!readTypedNumber(text, NumberSign::Unsigned, std::nullopt, rule.unit()).ok())
        return beefNoNumberMessage(rule.caption);
    return numberFieldRangeMessage(rule, text);
}

std::string beefNoNumberMessage(std::string_view caption) {
    return std::string(caption) + " için geçerli bir sayı giriniz!";
}

namespace {

// The range of a field that depends on the animal type: {growing or finishing, lactating cow, dry cow,
// breeding heifer, breeding bull}.
struct ByType {
    double low[5];
    double high[5];
};

NumberFieldRule typed(const char* caption, BeefAnimal type, const ByType& range, unsigned decimals) {
    const auto t = static_cast<std::size_t>(type) - 1;
    return {caption, range.low[t], range.high[t], decimals};
}

// Page 1: the animal. A growing animal is 2 months old at least (younger, it would be insulated as a
// newborn calf), a cow has calved (18 months at least); the smallest cows, of the breed table's local
// breeds, weigh about 200 kg and the heaviest bulls 1,500 kg, and the ranges leave room beyond both.
NumberFieldRule animalPageRule(BeefAnimal type, std::size_t item) {
    switch (item) {
        case kP1Age:
            return typed("Yaş (ay)", type, {{2, 18, 18, 6, 10}, {60, 300, 300, 48, 240}}, 0);
        case kP1LiveWeight:
            return typed("Canlı ağırlık", type, {{50, 150, 150, 100, 200}, {1200, 1200, 1200, 1000, 1600}},
                         1);
        case kP1Condition:
            return {"Kondüsyon skoru", 1, 9, 0};
        case kP1MatureWeight:
            return typed("Ergin ağırlık/Besi sonu ağırlığı", type,
                         {{150, 150, 150, 150, 200}, {1200, 1200, 1200, 1200, 1600}}, 1);
        case kP1Gain:
            // Leaving the field refuses a gain above kBeefMaxGain at once; OK checks the type's range
            // again, for a value typed after that refusal and confirmed without leaving the field. A
            // gain is aimed at in hundredths of a kilogram (1.29).
            return typed("Canlı ağırlık artışı", type,
                         {{0, 0, 0, 0, 0}, {kBeefMaxGain, 1.5, 1.5, 1.5, kBeefMaxGain}}, 2);
        default:
            return {"", 0, 0, 1};
    }
}

// Page 4: pregnancy and milk. A beef cow's lactation lasts a year at most; her milk holds what cows'
// milk holds.
NumberFieldRule pregnancyPageRule(std::size_t item) {
    switch (item) {
        case kP4DaysPregnant:
            return {"Gebelikte süre", 0, 282, 0};
        case kP4DaysInMilk:
            return {"Süt verim süresi", 0, 364, 0};
        case kP4Lactations:
            return {"Laktasyon sayısı", 1, 20, 0};
        case kP4PeakMilk:
            return {"Pik süt verimi", 1, 40, 2};
        case kP4PeakWeek:
            // The model reads whole weeks: a fraction is refused by name, never rounded to a week the
            // user did not type.
            return {"Pik verim zamanı", 1, 20, 0};
        case kP4LactationLength:
            return {"Laktasyon süresi", 4, 52, 0};
        case kP4MilkFat:
            return {"Süt yağı (%)", 1.5, 9, 2};
        case kP4MilkProtein:
            return {"Süt proteini (%)", 1.5, 7, 2};
        case kP4MilkSnf:
            return {"Yağsız kuru madde (%)", 5, 12, 2};
        case kP4BreedingAge:
            return {"Damızlıkta kullanma yaşı", 10, 48, 0};
        case kP4CalvingInterval:
            return {"Buzağılama aralığı", 10, 36, 2};
        case kP4CalfBirthWeight:
            return {"Buzağı doğum ağırlığı", 15, 80, 2};
        default:
            return {"", 0, 0, 0};
    }
}

}  // namespace

NumberFieldRule beefFieldRule(BeefAnimal type, int page, std::size_t item) {
    // Every range holds the animals of the type the model describes and stops where a value is no such
    // animal, or where the report could no longer print it.
    switch (page) {
        case 1:
            return animalPageRule(type, item);
        case 2:
            switch (item) {
                case kP2PastureArea:
                    return {"Birim otlak alanı", 0.01, 100000, 2};
                case kP2PastureTdn:
                    return {"Otlak TSBM oranı (%)", 30, 90, 2};
                case kP2ForageMass:
                    // Below 250 kg DM/ha there is too little forage to graze: such an animal is fed as
                    // housed.
                    return {"Otlak KM kitlesi", 250, 10000, 1};
                case kP2GrazingDays:
                    return {"Otlama süresi", 1, 3650, 0};
                case kP2GrazingAnimals:
                    return {"Otlayan hayvan sayısı", 1, 100000, 0};
                default:
                    return {"", 0, 0, 0};
            }
        case 3: {
            switch (item) {
                case kP3Wind:
                    return {"Rüzgar hızı", 0, 100, 0};
                case kP3Temperature:
                case kP3PrevMonthTemp: {
                    // The weather of farms: a month's mean stays within -40 and 40 °C.
                    NumberFieldRule r = item == kP3Temperature
                                            ? NumberFieldRule{"Çevre sıcaklığı", -50, 55, 0}
                                            : NumberFieldRule{"Önceki ayın sıcaklık ortalaması", -40, 40, 0};
                    r.allowSign = true;
                    return r;
                }
                default:
                    return {"", 0, 0, item == kP3HairDepth ? 1U : 0U};
            }
        }
        case 4:
            return pregnancyPageRule(item);
        default:
            return {"", 0, 0, 2};
    }
}

std::string beefFieldLine(std::string_view label, double value, BeefAnimal type, int page, std::size_t item) {
    return descriptionLine(label, value, 12, beefFieldRule(type, page, item).decimals);
}

bool beefFieldRead(BeefAnimal type, int page, std::size_t item, bool grazing) {
    switch (page) {
        case 1:
        case 3:
            return true;
        case 2:
            return grazing;
        case 4:
            if (!beefHasPage4(type)) return false;
            // The lactating cow reads her milk and pregnancy, not her lactations, the length of her
            // lactation or the age she was bred at: no figure of hers and no line of her report does.
            if (type == BeefAnimal::LactatingCow)
                return item != kP4Lactations && item != kP4LactationLength && item != kP4BreedingAge;
            return item == kP4DaysPregnant || item == kP4BreedingAge || item == kP4CalvingInterval ||
                   item == kP4CalfBirthWeight;
        default:
            return false;
    }
}

namespace {

// The first number field the type reads, in the dialog's order (the animal, pregnancy and milk,
// management, environment), whose text `refused` refuses with a message.
template <class Refuse>
std::optional<BeefRefusal> firstRefusedField(const BeefPageValues& values, Refuse refused) {
    static constexpr std::size_t kCounts[] = {kP1Count, kP2Count, kP3Count, kP4Count};
    const bool grazing =
        kP2Grazing < values.pages[1].size() && trimText(values.pages[1][kP2Grazing]) == kBeefOn;
    for (int page : {1, 4, 2, 3}) {
        const auto& items = values.pages[static_cast<std::size_t>(page - 1)];
        for (std::size_t item = 0; item < kCounts[page - 1]; ++item) {
            const NumberFieldRule rule = beefFieldRule(values.type, page, item);
            if (rule.caption.empty() || !beefFieldRead(values.type, page, item, grazing)) continue;
            const std::string text = item < items.size() ? items[item] : std::string();
            if (std::optional<std::string> message = refused(rule, text))
                return BeefRefusal{page, item, std::move(*message)};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<BeefRefusal> beefRangeRefusal(const BeefPageValues& values) {
    return firstRefusedField(values, [](const NumberFieldRule& rule, const std::string& text) {
        return numberFieldRangeMessage(rule, text);
    });
}

std::optional<BeefRefusal> beefBlankRefusal(const BeefPageValues& values) {
    return firstRefusedField(
        values, [](const NumberFieldRule& rule, const std::string& text) -> std::optional<std::string> {
            if (!isNumberBlank(text)) return std::nullopt;
            return blankFieldRefusal(rule);
        });
}

}  // namespace navo
