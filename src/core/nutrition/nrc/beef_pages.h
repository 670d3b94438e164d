// The pages of the NRC 2000 beef model's input dialog as data: the entries of their lists, the layout
// of the remembered page lists (`aBeefPageInputs`), the rules of their number fields, and the
// conversion of the page values into the model's inputs.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/number_field.h"

namespace navo {

// The captions of the animal types (`cBeefTypeCaption`), type 1 first.
inline constexpr std::array<const char*, 5> kBeefTypeCaptions = {
    "Genç/Besi", "Süt Veren İnek", "Kurudaki İnek", "Damızlık Düve", "Damızlık Boğa"};
// `GETBCTYPE`: the type number of a caption (blanks around it ignored), 0 for any other text.
int GETBCTYPE(std::string_view caption);
// Whether the type has the pregnancy and milk page (the three cow types).
bool beefHasPage4(BeefAnimal type);

// The entries of the pages' lists, in order (an entry's item number is its position + 1).
inline const std::vector<std::string> kBeefSexes = {"Boğa", "Öküz", "Düve", "İnek", "Diğer"};
inline const std::vector<std::string> kBeefTargetFats = {"Yağlı, %28", "Az yağlı, %27", "Çok az yağlı, %25"};
inline const std::vector<std::string> kBeefAdditives = {"Yok", "İyonofor", "İmplant", "İyonofor+İmplant"};
inline const std::vector<std::string> kBeefTerrains = {"Düz     ", "Engebeli", "Tepelik "};
inline const std::vector<std::string> kBeefNeAdjusts = {"120", "110", "100", "90 ", "80 "};
inline const std::vector<std::string> kBeefMicrobialYields = {"13.0", "10.0", "7.8"};
inline const std::vector<std::string> kBeefDietTdns = {"50", "55", "60", "65", "70", "75", "80", "85", "90"};
inline const std::vector<std::string> kBeefDietEndfs = {"20.0", "17.0", "14.0", "8.0"};
inline const std::vector<std::string> kBeefHeatStress = {"Normal", "Yüzeysel hızlı soluma",
                                                         "Ağız açık soluma"};
inline const std::vector<std::string> kBeefNightCooling = {"Hayır", "Evet"};
inline const std::vector<std::string> kBeefMud = {"Yok", "Hafif(10-20cm)", "Çok(30-60cm)"};
inline const std::vector<std::string> kBeefCoats = {
    "Kuru", "Aşağı kısımları biraz çamurlu", "Üzeri ıslak ve keçeleşmiş", "Üzeri ıslak ve çamurla kaplı"};
inline const std::vector<std::string> kBeefHides = {"İnce", "Orta", "Kalın"};
inline const std::vector<std::string> kBeefHairDepths = {"        0.6", "        1.3"};

// What the entries of the lists stand for in the model, entry by entry: the terrain's walking factor,
// the mud's intake factor, the coat's and the hide's insulation factors and the maintenance factor of
// the heat stress (read from 30 °C up).
inline constexpr std::array<double, 3> kBeefTerrainFactors = {1.01, 1.5, 2};
inline constexpr std::array<double, 3> kBeefMudFactors = {1, 0.85, 0.7};
inline constexpr std::array<double, 4> kBeefCoatFactors = {1, 0.8, 0.5, 0.2};
inline constexpr std::array<double, 3> kBeefHideFactors = {0.8, 1, 1.2};
inline constexpr std::array<double, 3> kBeefHeatStressFactors = {1, 1.07, 1.18};
// The entry of `entries` whose factor in `factors` is `factor`, trimmed; "" for none.
std::string beefEntryOfFactor(double factor, std::span<const double> factors,
                              const std::vector<std::string>& entries);

// The items of the remembered page lists (0-based positions).
enum BeefPage1Item : std::size_t {
    kP1Age,
    kP1Sex,
    kP1LiveWeight,
    kP1Condition,
    kP1MatureWeight,
    kP1Gain,
    kP1TargetFat,
    kP1Pure,
    kP1TwoBreed,
    kP1ThreeBreed,
    kP1Breed1,
    kP1Breed2,
    kP1Breed3,
    kP1Count
};
enum BeefPage2Item : std::size_t {
    kP2Additive,
    kP2NotGrazing,
    kP2Grazing,
    kP2Terrain,
    kP2PastureArea,
    kP2ForageMass,
    kP2PastureTdn,
    kP2NemAdjust,
    kP2NegAdjust,
    kP2MicrobialYield,
    kP2GrazingDays,
    kP2DietTdn,
    kP2GrazingAnimals,
    kP2Count
};
enum BeefPage3Item : std::size_t {
    kP3Wind,
    kP3Temperature,
    kP3PrevMonthTemp,
    kP3HeatStress,
    kP3NightCooling,
    kP3Mud,
    kP3Coat,
    kP3Hide,
    kP3HairDepth,
    kP3Count
};
enum BeefPage4Item : std::size_t {
    kP4DaysPregnant,
    kP4DaysInMilk,
    kP4Lactations,
    kP4PeakMilk,
    kP4PeakWeek,
    kP4LactationLength,
    kP4MilkFat,
    kP4MilkProtein,
    kP4MilkSnf,
    kP4BreedingAge,
    kP4CalvingInterval,
    kP4CalfBirthWeight,
    kP4Count
};

// An on/off item as the lists hold it.
inline constexpr const char* kBeefOn = ".T.";
inline constexpr const char* kBeefOff = ".F.";

// What the input dialog gives at OK: the page lists in their remembered layout (page 4 empty when the
// type has none) and the texts the lists cannot hold: the shown texts of the NE adjustment and hair
// depth lists (into which a value may be typed; their items are 0 then) and of the diet eNDF list,
// which is not remembered.
struct BeefPageValues {
    BeefAnimal type = BeefAnimal::GrowFinish;
    std::array<std::vector<std::string>, 4> pages;
    std::string nemAdjustText;  // "" takes the entry of the page-2 item
    std::string negAdjustText;
    std::string hairDepthText;
    std::string dietEndfText = "20.0";
};

// The model's inputs of the page values: days and weeks are rounded to whole numbers; the breed values
// come from the breeding system and breed items of page 1; page 4 is read only for the cow types.
BeefInputs beefInputsFromPages(const BeefPageValues& values);

// Why the inputs describe no animal the model can take, naming the field and its range: a growing
// or finishing animal (type 1), a breeding heifer (type 4) or a breeding bull that is to gain (type 5)
// heavier than the final or mature weight typed for it ("Ergin ağırlık/Besi sonu ağırlığı"), whose
// equivalent weight would then charge its gain for an animal that does not exist. A live weight equal to
// it is taken; cows, and bulls that are to gain nothing, may weigh more than it. And a pregnant breeding
// heifer whose equivalent empty weight net of her conceptus is not above 0, named by the live weight, the
// mature weight and the calf's birth weight that together give it ("Canlı ağırlık 130.0 Kg, ergin
// ağırlık 1000.0 Kg ve buzağı doğum ağırlığı 73.21 Kg birlikte, ...", with the two weights they give).
// Nothing when the values are taken.
std::optional<std::string> beefInputsMessage(const BeefInputs& in);

// The number fields' rules (caption in the range message, range, decimals on leaving), by animal type,
// page (1 to 4) and item. Every field has a range: what the model describes of an animal of the type,
// at most what the report prints. Weights, the grazing figures, the peak week and milk must be above
// 0, a growing animal at least 2 months old, a cow at least 18 months and 150 kg, a pasture at least
// 250 kg DM/ha of forage of 30 to 90 % TDN, the days pregnant at most 282, the daily gain at most
// kBeefMaxGain; the two temperatures take a sign.
NumberFieldRule beefFieldRule(BeefAnimal type, int page, std::size_t item);
// An input's description line: `label` and `value` with the decimals of its field (page, item) for the
// type, so that a report and the ration's description show the figure the model used as it was typed
// ("CANLI AĞIRLIK (Kg): 450.5").
std::string beefFieldLine(std::string_view label, double value, BeefAnimal type, int page, std::size_t item);
// Whether the dialog of `type` reads a number field (the others are closed): page 4 only for the cows
// and the heifer, its milk fields only for the lactating cow, the pasture fields of page 2 only while
// the animal grazes.
bool beefFieldRead(BeefAnimal type, int page, std::size_t item, bool grazing);
// The first number field the type reads whose text is outside its range, in the dialog's order (the
// animal, pregnancy and milk, management, environment), with the message that names the field and its
// range; an empty field reads as 0. Nothing when every field is inside its range.
struct BeefRefusal {
    int page;
    std::size_t item;
    std::string message;
};
std::optional<BeefRefusal> beefRangeRefusal(const BeefPageValues& values);
// The first number field the type reads (beefFieldRead) left blank, in the dialog's order, named with its
// range ("Gebelikte süre girilmedi: 0 ile 282 arasında bir tam sayı giriniz!"): a blank is no value, and
// would read as 0. Nothing when every one is filled.
std::optional<BeefRefusal> beefBlankRefusal(const BeefPageValues& values);
// The dialog's lists into which a value may also be typed.
enum class BeefList { DietTdn, NemAdjust, NegAdjust, DietEndf, HairDepth };
// The rule of a typed list value: its name in messages, the range the model can use (diet TDN 40 to 95 %,
// NE adjustments 50 to 150 %, eNDF 0 to 100 % of DM, hair depth 0 to 5 cm) and the decimals it is
// rewritten with when the focus leaves the list (0 for TDN and the adjustments, 1 for eNDF and hair); a
// number typed into a list keeps its fraction (leaveBeefList).
NumberFieldRule beefListRule(BeefList list);
// The list's text once the focus leaves it: a typed number, with a decimal point or a decimal comma,
// becomes a width-11 number text with the list's decimals or the typed ones ("62,5" gives 62.5 for the
// diet TDN, "62" gives 62); a text that is one of the list's `entries`, that holds no number or one with
// more decimals than a list keeps (kTypedListDecimals), stays as it is, for the check at OK to name.
std::string leaveBeefList(BeefList list, std::string_view text, const std::vector<std::string>& entries);
// The message that refuses a list's text at OK, naming the field: a text that is no number ("Rasyon TSBM
// oranı bir sayı olmalıdır: 6a5"), a number with a sign (beefNoNumberMessage), a value outside the
// list's range or one with more decimals than the list keeps; nothing when the value is accepted.
std::optional<std::string> beefListMessage(BeefList list, std::string_view text);
// The refusal of a number the box named `caption` does not take (a sign), in the words of the lists'
// refusal: "Göğüs çevresi (cm) için geçerli bir sayı giriniz!".
std::string beefNoNumberMessage(std::string_view caption);

// The highest daily gain the animal page accepts, kg/d.
inline constexpr double kBeefMaxGain = 2.0;
inline constexpr const char* kBeefGainTooHigh = "Çok yüksek CAA girişi...";

// The body measures of the live-weight estimate, cm (whole numbers): the body length and the heart
// girth of cattle, 50 to 300 cm each.
enum class BeefMeasure { BodyLength, HeartGirth };
NumberFieldRule beefMeasureRule(BeefMeasure measure);
// The live weight estimated from the body length and the heart girth (cm): L x G x G / 10850 kg,
// rounded to 1 decimal.
double estimateLiveWeight(double bodyLength, double heartGirth);

}  // namespace navo
