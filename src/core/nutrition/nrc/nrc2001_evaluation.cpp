/*
 * Evaluates a dairy ration by the NRC 2001 model: it builds feeds and an animal from raw cells and
 * array elements, then sets what the diet supplies against what the animal requires.
 * evaluateNrc2001 copies its input into one Nrc2001Evaluation, and the stages read what earlier
 * stages left there and write their own part, so their order matters. A young calf takes a short
 * path, the calf stage and the minerals; the other types run the sequence from pregnancy to fibre.
 * Some stages also write into the ration's feeds, whose energy columns later stages read. Refused
 * input comes back as a failure with a code and a message.
 */
#include "core/nutrition/nrc/nrc2001_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc2001_feed_energy.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/nutrition/number_field.h"

namespace navo {

namespace {

using enum Nrc2001Animal;

// The feed tests look for the text anywhere in the field, letter case counting.
bool holds(const std::string& field, std::string_view text) {
    return field.find(text) != std::string::npos;
}

// Matches "Calf Feed - Milk" as well; calfRationSums tells the milk feeds from the dry calf feeds
// afterwards.
bool calfFeed(const Nrc2001Feed& f) {
    return holds(f.CATEGORY, "Calf Feed");
}

// A negative base with a fractional exponent would give NaN, so a base of zero or less gives 0 and
// the caller tests for that before dividing.
double powPositive(double base, double exponent) {
    return base > 0 ? std::pow(base, exponent) : 0.0;
}

// A number for a message: up to three decimals, without trailing zeros.
std::string shown(double v) {
    // "12.500" ends as "12.5" and "100.000" as "100": the loop stops at the point, which keeps the
    // zeros in front of it.
    std::string text = formatFixed(MROUND(v, 3), 3);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The numeric fields of a ration row in library order; the text fields 2 to 5 stand apart.
using NumberField = double Nrc2001Feed::*;
// Ties a column's name to the member that holds it, so that one table serves both for listing the
// names and for filling a feed.
struct NamedNumber {
    const char* name;
    NumberField field;
};
// Makes the name from the member itself, so the two cannot drift apart.
#define NRC_FIELD(n)        \
    NamedNumber {           \
#n, &Nrc2001Feed::n \
    }
// The order is the contract with the library: nrc2001FeedFieldOrder lists the names by it and
// nrc2001FeedFromCells finds the cells by it. The size must match the entries, because a missing
// one would leave a null name and a null member pointer at the end.
const std::array<NamedNumber, 91> kNumberFields = {
    NRC_FIELD(CODE),      NRC_FIELD(DM),       NRC_FIELD(TDN),       NRC_FIELD(PAF),       NRC_FIELD(DE),
    NRC_FIELD(NDF),       NRC_FIELD(ADF),      NRC_FIELD(LIGNIN),    NRC_FIELD(CP),        NRC_FIELD(NDFIP),
    NRC_FIELD(ADFIP),     NRC_FIELD(PRTA),     NRC_FIELD(PRTB),      NRC_FIELD(PRTC),      NRC_FIELD(KD),
    NRC_FIELD(RUPDIGEST), NRC_FIELD(EE),       NRC_FIELD(ASH),       NRC_FIELD(CA),        NRC_FIELD(CABIO),
    NRC_FIELD(P),         NRC_FIELD(PBIO),     NRC_FIELD(MG),        NRC_FIELD(MGBIO),     NRC_FIELD(K),
    NRC_FIELD(KBIO),      NRC_FIELD(NA),       NRC_FIELD(NABIO),     NRC_FIELD(CL),        NRC_FIELD(CLBIO),
    NRC_FIELD(S),         NRC_FIELD(SBIO),     NRC_FIELD(CO),        NRC_FIELD(COBIO),     NRC_FIELD(CU),
    NRC_FIELD(CUBIO),     NRC_FIELD(I),        NRC_FIELD(IBIO),      NRC_FIELD(FE),        NRC_FIELD(FEBIO),
    NRC_FIELD(MN),        NRC_FIELD(MNBIO),    NRC_FIELD(SE),        NRC_FIELD(SEBIO),     NRC_FIELD(ZN),
    NRC_FIELD(ZNBIO),     NRC_FIELD(ARG),      NRC_FIELD(HIS),       NRC_FIELD(ILE),       NRC_FIELD(LEU),
    NRC_FIELD(LYS),       NRC_FIELD(MET),      NRC_FIELD(CYS),       NRC_FIELD(PHE),       NRC_FIELD(THR),
    NRC_FIELD(TRP),       NRC_FIELD(VAL),      NRC_FIELD(VITA),      NRC_FIELD(VITD),      NRC_FIELD(VITE),
    NRC_FIELD(NFCDIGEST), NRC_FIELD(CPDIGEST), NRC_FIELD(NDFDIGEST), NRC_FIELD(FATDIGEST), NRC_FIELD(CDM),
    NRC_FIELD(CGE),       NRC_FIELD(CDE),      NRC_FIELD(CMEG),      NRC_FIELD(CME_CGE),   NRC_FIELD(CNEM),
    NRC_FIELD(CNEG),      NRC_FIELD(CCP),      NRC_FIELD(CDCP),      NRC_FIELD(CEE),       NRC_FIELD(CASH),
    NRC_FIELD(TDN_ACTX),  NRC_FIELD(MENG),     NRC_FIELD(NEL),       NRC_FIELD(MEFORNEG),  NRC_FIELD(NEM),
    NRC_FIELD(NEG),       NRC_FIELD(DISCDE),   NRC_FIELD(ME3X),      NRC_FIELD(NEL3X),     NRC_FIELD(NEL4X),
    NRC_FIELD(NEM3X),     NRC_FIELD(NEG3X),    NRC_FIELD(KP),        NRC_FIELD(KD_KD_KP),  NRC_FIELD(STARCH),
    NRC_FIELD(SUGAR)};
#undef NRC_FIELD
using TextField = std::string Nrc2001Feed::*;
// Also in library order: entry i is read from cell i + 1, between CODE and DM.
const std::array<std::pair<const char*, TextField>, 4> kTextFields = {
    {{"FEEDNAME", &Nrc2001Feed::FEEDNAME},
     {"CATEGORY", &Nrc2001Feed::CATEGORY},
     {"ENEQCLASS", &Nrc2001Feed::ENEQCLASS},
     {"FORAGEDESC", &Nrc2001Feed::FORAGEDESC}}};

// Text is trimmed and read as a number; a value that is neither a number nor text counts as 0, so
// a missing analysis is not told apart from a zero one.
double cellNumber(const DbfValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d;
    if (const auto* s = std::get_if<std::string>(&v)) return modelFieldValue(trimText(*s));
    return 0;
}

// Hands the feed's analysis to the energy functions. What the stages compute into the feed, such
// as TDN and DE, is not part of it, which is why the second energy pass hands over DE separately.
Nrc2001FeedComposition composition(const Nrc2001Feed& f) {
    Nrc2001FeedComposition c;
    c.category = f.CATEGORY;
    c.eneqClass = f.ENEQCLASS;
    c.paf = f.PAF;
    c.ndf = f.NDF;
    c.cp = f.CP;
    c.ndfip = f.NDFIP;
    c.adfip = f.ADFIP;
    c.ee = f.EE;
    c.ash = f.ASH;
    c.cpDigest = f.CPDIGEST;
    c.ndfDigest = f.NDFDIGEST;
    c.fatDigest = f.FATDIGEST;
    return c;
}

Nrc2001EvalFailure failure(Nrc2001EvalError code, std::string message) {
    return {code, std::move(message)};
}

// The element reading rules of the animal array.
class ElementReader {
  public:
    // Keeps a view of the array and no copy, so the array must outlive the reader.
    explicit ElementReader(std::span<const Nrc2001Element> a) : a_(a) {}
    std::string text(std::size_t i) const {
        // Positions count from 1. Position 0, one past the end, or a logical element gives an
        // empty text, so a short array reads as blanks.
        if (i == 0 || i > a_.size()) return {};
        const auto* s = std::get_if<std::string>(&a_[i - 1]);
        return s ? *s : std::string();
    }
    double number(std::size_t i) const { return modelFieldValue(trimText(text(i))); }
    int whole(std::size_t i) const { return wholeNumberFromText(trimText(text(i))); }
    bool logic(std::size_t i) const {
        if (i == 0 || i > a_.size()) return false;
        // A logical may arrive as a real bool or as the text ".T."; other texts, "T" among them,
        // read as false.
        if (const auto* b = std::get_if<bool>(&a_[i - 1])) return *b;
        return text(i) == ".T.";
    }

  private:
    std::span<const Nrc2001Element> a_;
};

// The key of a list, or nothing for a text outside it; an empty text takes the list's first key.
template <class Enum, std::size_t N>
std::optional<Enum> keyOf(const std::string& text, const std::array<std::pair<const char*, Enum>, N>& keys) {
    // The first entry of each table is therefore its default: an empty coat text reads as
    // "Clean/Dry" and an empty heat stress as "None".
    if (text.empty()) return keys[0].second;
    for (const auto& [name, value] : keys)
        if (text == name) return value;
    // The caller turns this into an UnknownKey failure that quotes the text.
    return std::nullopt;
}

// Texts must match exactly, letter case included. Keep the default entry first, since keyOf gives
// it for an empty text.
const std::array<std::pair<const char*, Nrc2001Coat>, 4> kCoats = {
    {{"Clean/Dry", Nrc2001Coat::CleanDry},
     {"Some Mud", Nrc2001Coat::SomeMud},
     {"Wet/Matted", Nrc2001Coat::WetMatted},
     {"Covered with Snow/Mud", Nrc2001Coat::SnowMud}}};
const std::array<std::pair<const char*, Nrc2001HeatStress>, 3> kHeatStress = {
    {{"None", Nrc2001HeatStress::None},
     {"Rapid/Shallow", Nrc2001HeatStress::RapidShallow},
     {"Open Mouth", Nrc2001HeatStress::OpenMouth}}};
const std::array<std::pair<const char*, Nrc2001Topography>, 2> kGrounds = {
    {{"Flat Terrain", Nrc2001Topography::Flat}, {"Hilly", Nrc2001Topography::Hilly}}};

Nrc2001EvalFailure unknownKey(std::string_view what, const std::string& text) {
    return failure(Nrc2001EvalError::UnknownKey, std::string(what) + " tanınmadı: \"" + text + "\"");
}

// The checks every description ends with: a gain that is not negative, then every number inside its
// dialog field's range.
std::variant<Nrc2001AnimalDescription, Nrc2001EvalFailure> checkedAnimal(
    const Nrc2001AnimalDescription& d, std::span<const Nrc2001ArrayProblem> problems) {
    if (d.ADG < 0)
        return failure(Nrc2001EvalError::NegativeGain,
                       "Günlük canlı ağırlık artışı negatif olamaz: " + shown(d.ADG));
    // Reports just the first problem. Range problems were collected ahead of blank fields, so they
    // win when both exist.
    if (!problems.empty()) return failure(Nrc2001EvalError::OutOfRange, problems.front().message);
    return d;
}

}  // namespace

// A plain copy without checks. The mature and birth weights must already be final, as
// nrc2001AnimalFromArray leaves them. After this call the animal and the inputs are separate, so a
// stage that changes one has to change the other, as nrc2001PregnancyStage does with the days
// pregnant.
Nrc2001Inputs nrc2001SharedInputs(const Nrc2001AnimalDescription& d) {
    Nrc2001Inputs in;
    in.cAnimalType = d.AnimalType;
    in.nCalfWeight = d.CalfBW;
    in.nCalfTemperature = d.CalfTemp;
    in.nTargetGain = d.ADG;
    in.nAgeMonths = d.Age;
    in.nBodyWeight = d.BW;
    in.nDaysPregnant = d.DaysPreg;
    in.nBodyCondition = d.BCS;
    in.nAgeFirstCalving = d.AgeFirstCalving;
    in.nCalvingInterval = d.CalvingInterval;
    in.nMatureWeight = d.MW;
    in.cBreed = d.Breed;
    in.nCalfBirthWeight = d.CBW;
    in.nTemperature = d.Temp;
    in.nPrevTemperature = d.PrevTemp;
    in.nWindSpeed = d.WindSpeed;
    in.lGrazing = d.Grazing;
    in.cTopography = d.Topography;
    in.nWalkDistance = d.WalkDistance;
    in.nOneWayTrips = d.WalkTrips;
    in.cCoatCondition = d.CoatCondition;
    in.cHeatStress = d.HeatStress;
    in.nHairDepth = d.HairDepth;
    in.lNightCooling = d.NightCooling;
    in.lGainFromModel = d.UseTargetADG;
    in.nDaysInMilk = d.DaysInMilk;
    in.nLactationNumber = d.LactationNo;
    in.nMilkYield = d.MilkYield;
    in.nMilkFat = d.MilkFat;
    in.lTrueProtein = d.MilkTrueProtein;
    in.nMilkProtein = d.MilkProtein;
    in.nMilkLactose = d.MilkLactose;
    return in;
}

namespace {

// The heifer is the type judged on NEm and ME where the cows use NEL, so this test decides the
// energy basis in several stages.
bool isHeifer(const Nrc2001Evaluation& e) {
    return e.animal.AnimalType == ReplacementHeifer;
}

// The writable counterpart of dietEvalCell, with the same numbering: rows 1 to 6 and columns 3 to
// 8, column 3 being slot 0. It checks no bounds, so the caller must keep to those ranges.
std::optional<double>& cellRef(Nrc2001DietEval& t, int row, int column) {
    return t[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(column - 3)];
}

// An empty cell counts as 0 here, which lets sums run over cells that were not set.
double cellValue(const Nrc2001DietEval& t, int row, int column) {
    return dietEvalCell(t, row, column).value_or(0.0);
}

}  // namespace

// Gives the 95 column names in cell order: CODE, the four texts, then the other 90 numbers. It
// must follow the same layout as nrc2001FeedFromCells.
std::vector<std::string> nrc2001FeedFieldOrder() {
    std::vector<std::string> names;
    names.push_back(kNumberFields[0].name);
    for (const auto& [name, field] : kTextFields) names.push_back(name);
    for (std::size_t i = 1; i < kNumberFields.size(); ++i) names.push_back(kNumberFields[i].name);
    return names;
}

// The amount of dry matter and the price belong to the ration and not to the library row, so they
// come in as arguments.
std::variant<Nrc2001Feed, Nrc2001EvalFailure> nrc2001FeedFromCells(std::span<const DbfValue> cells,
                                                                   double kgdm, double price) {
    if (cells.size() < kNrc2001FeedCells) {
        // A row too short to use may still hold the feed's name in its second cell, and the
        // message quotes it if so.
        const std::string name = cells.size() >= 2 ? trimText(asString(cells[1])) : std::string();
        return failure(Nrc2001EvalError::ShortFeedRow,
                       "\"" + name + "\" yem maddesinin kaydı eksik: " + std::to_string(cells.size()) +
                           " alan var, " + std::to_string(kNrc2001FeedCells) + " gerekli.");
    }
    Nrc2001Feed f;
    f.CODE = cellNumber(cells[0]);
    for (std::size_t i = 0; i < kTextFields.size(); ++i) f.*kTextFields[i].second = asString(cells[i + 1]);
    // CODE took cell 0 and the texts cells 1 to 4, so entry i sits in cell i + 4: DM, entry 1, in
    // cell 5 and SUGAR, entry 90, in cell 94.
    for (std::size_t i = 1; i < kNumberFields.size(); ++i)
        f.*kNumberFields[i].field = cellNumber(cells[i + 4]);
    f.KGDM = kgdm;
    f.PRICE = price;
    return f;
}

// Turns logicals into ".T." and ".F." so that the text checks can run over the whole array.
// Positions are kept one for one, and ElementReader::logic reads ".T." back as true.
std::vector<std::string> nrc2001ElementTexts(std::span<const Nrc2001Element> a) {
    std::vector<std::string> texts;
    texts.reserve(a.size());
    for (const auto& e : a) {
        if (const bool* b = std::get_if<bool>(&e))
            texts.emplace_back(*b ? ".T." : ".F.");
        else
            texts.push_back(std::get<std::string>(e));
    }
    return texts;
}

// Reads the animal from fixed positions, element 1 being the type. The first failure met is
// returned, in this order: an unknown type, a short array, an unknown key text, then condition
// score, body weight and mature weight, and last the gain and the collected range and blank
// problems.
std::variant<Nrc2001AnimalDescription, Nrc2001EvalFailure> nrc2001AnimalFromArray(
    std::span<const Nrc2001Element> a) {
    const ElementReader r(a);
    Nrc2001AnimalDescription d;
    const std::string type = r.text(1);
    // Must be known before the checks run, because a calf's elements 2 to 4 mean other fields than
    // those of the older animals.
    const bool calf = type == "Young Calf";
    // After the checks of the values the equations cannot take at all, every number the type reads
    // must lie inside its dialog field's range.
    const auto texts = nrc2001ElementTexts(a);
    // Collected now but reported last, through checkedAnimal, so that the more specific refusals
    // below come first.
    auto problems = nrc2001ArrayProblems(texts, calf, type);
    // A number the type needs left blank (as the file's reader leaves a refused value) reads as 0.
    for (auto& blank : nrc2001BlankProblems(texts, calf, type)) problems.push_back(std::move(blank));
    // A weight or score the equations cannot take is refused with its field and range: one left blank
    // (as a file's reader leaves a value it refused) would read as 0.
    // A text there that is no number ("1e30", "nan") reads as 0: it is refused as out of range.
    const auto refused = [&](Nrc2001EvalError code, std::size_t element, std::string fallback) {
        const std::string_view text = element <= texts.size() ? texts[element - 1] : std::string_view();
        // Tells a blank from a text that is no number: an empty body weight keeps the BodyWeight
        // code, while "nan" becomes OutOfRange.
        const bool noNumber = !isNumberBlank(text) && !plainNumberValue(text);
        return failure(noNumber ? Nrc2001EvalError::OutOfRange : code,
                       nrc2001RangeRefusal(texts, calf, element).value_or(std::move(fallback)));
    };
    // A calf needs four elements and returns before the length check. A missing weight reads as 0
    // and is refused just below.
    if (calf) {
        d.AnimalType = YoungCalf;
        d.CalfBW = r.number(2);
        d.CalfTemp = r.number(3);
        d.ADG = r.number(4);
        if (d.CalfBW <= 0)
            return refused(Nrc2001EvalError::CalfWeight, 2,
                           "Buzağı canlı ağırlığı sıfırdan büyük olmalı: " + shown(d.CalfBW));
        return checkedAnimal(d, problems);
    }
    if (type == "Replacement Heifer")
        d.AnimalType = ReplacementHeifer;
    else if (type == "Lactating Cow")
        d.AnimalType = LactatingCow;
    else if (type == "Dry Cow")
        d.AnimalType = DryCow;
    else
        return failure(Nrc2001EvalError::UnknownAnimal, "Hayvan tipi tanınmadı: \"" + type + "\"");
    // The highest position each type reads: 32 for the lactating cow's lactose, 25 for the
    // heifer's target flag, 23 for the dry cow's night cooling.
    const std::size_t needed = d.AnimalType == LactatingCow        ? 32
                               : d.AnimalType == ReplacementHeifer ? 25
                                                                   : 23;
    if (a.size() < needed)
        return failure(Nrc2001EvalError::ShortDescription,
                       "Hayvan tanımı eksik: " + std::to_string(a.size()) + " öğe var, " +
                           std::to_string(needed) + " gerekli.");
    d.Age = r.number(2);
    d.BW = r.number(3);
    d.DaysPreg = r.whole(4);
    d.BCS = r.whole(5);
    d.AgeFirstCalving = r.whole(6);
    d.CalvingInterval = r.whole(7);
    d.MW = r.number(8);
    d.MWFromBreed = r.logic(9);
    d.CBW = r.number(10);
    d.CBWFromMW = r.logic(11);
    d.Breed = r.text(12);
    // The mature weight has to be settled first, because the birth weight may be derived from it.
    // With both flags set, the breed gives MW and that MW gives CBW, replacing the numbers read
    // from elements 8 and 10.
    if (d.MWFromBreed) d.MW = MW_FROM_BREED(d.Breed);
    if (d.CBWFromMW) d.CBW = CBW_FROM_MW(d.MW);
    d.Temp = r.number(13);
    d.PrevTemp = r.number(14);
    d.WindSpeed = r.number(15);
    d.Grazing = r.logic(16);
    // Ground, distance and trips are read just for a grazing animal, so an unknown ground text
    // does not refuse one that stays indoors.
    if (d.Grazing) {
        const auto ground = keyOf(r.text(17), kGrounds);
        if (!ground) return unknownKey("Arazi yapısı", r.text(17));
        d.Topography = *ground;
        d.WalkDistance = r.number(18);
        d.WalkTrips = r.whole(19);
    }
    const auto coat = keyOf(r.text(20), kCoats);
    if (!coat) return unknownKey("Deri/kıl durumu", r.text(20));
    d.CoatCondition = *coat;
    const auto heat = keyOf(r.text(21), kHeatStress);
    if (!heat) return unknownKey("Sıcaklık stresi", r.text(21));
    d.HeatStress = *heat;
    d.HairDepth = r.number(22);
    d.NightCooling = r.logic(23);
    // The array has one layout for the three types: a lactating cow's own values start at 26
    // whatever stands in 24 and 25, and a dry cow reads nothing past 23.
    if (d.AnimalType == ReplacementHeifer) {
        d.ADG = r.number(24);
        d.UseTargetADG = r.logic(25);
    } else if (d.AnimalType == LactatingCow) {
        d.DaysInMilk = r.whole(26);
        d.LactationNo = r.whole(27);
        d.MilkYield = r.number(28);
        d.MilkFat = r.number(29);
        d.MilkProtein = r.number(30);
        d.MilkTrueProtein = r.logic(31);
        d.MilkLactose = r.number(32);
    }
    // The condition score's ends and their words come from the dialog's range table, so that a changed
    // scale changes this refusal with the dialog's.
    const NumberFieldRule& condition = *nrc2001FieldRule(0, Nrc2001Page1::Condition);
    if (d.BCS < condition.low || d.BCS > condition.high)
        return refused(Nrc2001EvalError::BodyCondition, 5, numberRangeRefusal(condition, shown(d.BCS)));
    if (d.BW <= 0)
        return refused(Nrc2001EvalError::BodyWeight, 3,
                       "Canlı ağırlık sıfırdan büyük olmalı: " + shown(d.BW));
    // A mature weight from the breed table is no field of the user's: an unknown breed gives none.
    if (d.MW <= 0 && d.MWFromBreed)
        return failure(Nrc2001EvalError::MatureWeight,
                       "Ergin canlı ağırlık sıfırdan büyük olmalı: " + shown(d.MW));
    if (d.MW <= 0)
        return refused(Nrc2001EvalError::MatureWeight, 8,
                       "Ergin canlı ağırlık sıfırdan büyük olmalı: " + shown(d.MW));
    return checkedAnimal(d, problems);
}

// Nothing comes back both for a position outside the table and for a cell that was not set. Column
// 3 is slot 0 and column 8 slot 5.
std::optional<double> dietEvalCell(const Nrc2001DietEval& t, int row, int column) {
    if (row < 1 || row > 6 || column < 3 || column > 8) return std::nullopt;
    return t[static_cast<std::size_t>(row - 1)].cells[static_cast<std::size_t>(column - 3)];
}

// The days pregnant are taken back from the result and written to both the animal and the inputs,
// because later stages read one or the other and must see the same count.
void nrc2001PregnancyStage(Nrc2001Evaluation& e) {
    e.pregnancy = nrc2001Pregnancy(e.animal.DaysPreg, e.animal.CBW);
    e.animal.DaysPreg = e.pregnancy.nDaysPregnant;
    e.inputs.nDaysPregnant = e.animal.DaysPreg;
}

// The milk protein first goes through nrc2001TrueProtein, with the flag that says how it was
// entered. The intake stage needs the fat-corrected milk computed here.
void nrc2001LactationStage(Nrc2001Evaluation& e) {
    const auto& a = e.animal;
    e.lactation = nrc2001Lactation(a.MilkYield, a.MilkFat,
                                   nrc2001TrueProtein(a.MilkProtein, a.MilkTrueProtein), a.MilkLactose);
    // 30 kg of milk with 3.5 % fat give 1.05 kg of fat.
    e.MilkFatYield = a.MilkYield * (a.MilkFat / 100);
}

// Needs the pregnancy stage, for the conceptus weight and the days pregnant. The shrunk weight set
// here, 576 kg for a 600 kg animal, is what nrc2001ReservesStage works from.
void nrc2001TargetWeightsStage(Nrc2001Evaluation& e) {
    const auto& a = e.animal;
    e.SBW = 0.96 * a.BW;
    e.targets = nrc2001TargetWeights(e.inputs, a.MW, a.DaysPreg, e.pregnancy.nConceptusWeight);
    const auto& t = e.targets;
    // Stays 0 except for a heifer younger than breeding age, a test that also keeps the divisor
    // positive. A heifer of 300 kg that should weigh 380 kg five months later has 5 * 30.4 = 152
    // days and needs about 0.53 kg a day; one already heavier gets 0.
    e.ADG_HeiferBreeding = 0;
    if (a.AnimalType == ReplacementHeifer && a.Age < t.nAgeBreeding)
        e.ADG_HeiferBreeding = std::max((t.nWeightBreeding - a.BW) / ((t.nAgeBreeding - a.Age) * 30.4), 0.0);
}

// Works in passes, because the discount depends on the whole diet. The first pass gives each feed
// its undiscounted TDN and DE, the diet's sums then give the discount, and the last pass turns DE
// into the discounted energies and adds up the intakes. The results are written into the ration's
// feeds, where later stages read them.
void nrc2001FeedEnergyStage(Nrc2001Evaluation& e) {
    auto& s = e.energy;
    s.MEIntake = s.NEmIntake = s.NELIntake = s.NEgIntake = 0;
    s.DMINonCalfFeed = 0;
    for (const auto& f : e.aRation)
        if (!calfFeed(f)) s.DMINonCalfFeed += f.KGDM;
    const Nrc2001Animal type = e.animal.AnimalType;
    // A calf on calf feeds alone has nothing to compute here: the four intakes stay at 0 and
    // nrc2001CalfStage works from the calf feeds' own columns.
    if (s.DMINonCalfFeed == 0 && type == YoungCalf) return;

    s.NFCIntake = 0;
    for (auto& f : e.aRation) {
        if (calfFeed(f)) continue;
        // Replaces whatever digestibility the library row carried with the model's constant.
        f.NFCDIGEST = kNrc2001NfcDigest;
        const Nrc2001MaintenanceEnergy m = nrc2001MaintenanceEnergy(composition(f));
        s.NFCIntake += m.nfc / 100 * f.KGDM;
        f.TDN = m.tdn;
        f.DE = m.de;
    }
    s.TDNIntake = 0;
    double eeKg = 0;
    for (const auto& f : e.aRation) {
        if (calfFeed(f)) continue;
        // In kilograms: 20 kg of dry matter with 65 % TDN bring 13 kg.
        s.TDNIntake += f.TDN / 100 * f.KGDM;
        eeKg += f.EE / 100 * f.KGDM;
    }
    // The weight behind the maintenance need differs by type: shrunk for a heifer, the calf's own
    // field for a calf and the full weight for cows.
    const double w = type == ReplacementHeifer ? 0.96 * e.animal.BW
                     : type == YoungCalf       ? e.animal.CalfBW
                                               : e.animal.BW;
    // A 625 kg cow has a metabolic weight of 125, hence 4.375 kg of TDN for maintenance; a TDN
    // intake of 13.125 kg is then a multiple of 3.
    const double maintenanceTdn = 0.035 * powPositive(w, 0.75);
    s.IntakeMult = maintenanceTdn > 0 ? s.TDNIntake / maintenanceTdn : 0;
    const double nonCalf = s.DMINonCalfFeed;
    s.TDNPct = nonCalf > 0 ? s.TDNIntake / nonCalf * 100 : 0;
    const double eePct = nonCalf > 0 ? eeKg / nonCalf * 100 : 0;

    double digestibleFat = 0;
    for (const auto& f : e.aRation) {
        // An ordinary feed counts its EE less one point, so 4 % gives 3. In the "Fat" category the
        // digestibility, a fraction, applies: at EE 100 and 0.8 a fatty acid gives 80, while
        // another fat gives 10 + 90 * 0.8 = 82.
        double perKg = f.EE - 1;
        if (holds(f.CATEGORY, "Fat"))
            perKg = holds(f.ENEQCLASS, "Fatty Acid") ? f.EE * f.FATDIGEST : 10 + (f.EE - 10) * f.FATDIGEST;
        digestibleFat += perKg * f.KGDM;
    }
    s.DigestibleFatPct = e.DMI > 0 ? digestibleFat / e.DMI : 0;
    // The TDN of the fat above 3 % comes out; the rest is counted per kg of the remaining dry matter.
    if (nonCalf > 0 && eeKg / nonCalf > 0.03)
        s.TDNPct =
            (s.TDNPct - (eePct - 3.0) * (s.DigestibleFatPct / eePct) * 2.25) / ((100 - (eePct - 3.0)) / 100);
    // One factor for the whole diet, known once its TDN share, after the fat correction, and its
    // intake multiple are both final.
    s.Discount = nrc2001Discount(s.TDNPct, s.IntakeMult);
    for (auto& f : e.aRation)
        if (!calfFeed(f)) f.TDN_ACTX = f.TDN * s.Discount;
    // Holds the fat share before the correction above; the calf stage turns it back into kilograms
    // of fat.
    s.DietEE = eePct;

    // The second pass over the feeds, which needs both the discount and the DE set by the first.
    for (auto& f : e.aRation) {
        const Nrc2001IntakeEnergy ie = nrc2001IntakeEnergy(composition(f), f.DE, s.Discount, type);
        f.DISCDE = ie.discountedDe;
        f.MENG = ie.me;
        f.NEL = ie.nel;
        // Not every call yields this value; without one the feed keeps what its column already
        // held.
        if (ie.meForNeg) f.MEFORNEG = *ie.meForNeg;
        f.NEM = ie.nem;
        f.NEG = ie.neg;
        s.MEIntake += f.MENG * f.KGDM;
        s.NELIntake += f.NEL * f.KGDM;
        s.NEgIntake += f.NEG * f.KGDM;
        s.NEmIntake += f.NEM * f.KGDM;
    }
    // A first value, per kg without calf feeds. The intake stage replaces it with one over the
    // whole dry matter and the maintenance stage with its own.
    s.DietNE = nonCalf > 0 ? (type == ReplacementHeifer ? s.NEmIntake : s.NELIntake) / nonCalf : 0;
}

// Fills one slot per feed in arrays that run parallel to the ration, then sums them. Mind the
// units: TDN and crude protein are in grams, while dry matter, RDP, RUP, NDF and ADF are in
// kilograms, which explains the factors of 1000 in this and later stages. The energy stage has to
// run first, since TDN and TDN_ACTX come from it.
void nrc2001SupplyStage(Nrc2001Evaluation& e) {
    nrc2001FeedEnergyStage(e);
    auto& s = e.supply;
    const std::size_t n = e.aRation.size();
    // Sizes and clears the arrays together, so a slot the loop skips, such as the TDN of a mineral
    // feed, reads 0.
    for (auto* v : {&s.aKp, &s.aDMI, &s.aTDN, &s.aTDNActX, &s.aCP, &s.aRDP, &s.aRUP, &s.aNDF, &s.aADF})
        v->assign(n, 0.0);
    const double dmi = e.DMI;
    // This and the concentrate share describe the whole diet and enter the passage rate of each
    // feed, so they come before the loop.
    s.DMIPctBW = e.animal.BW > 0 ? dmi / e.animal.BW * 100 : 0;
    double concentrate = 0;
    for (const auto& f : e.aRation)
        if (holds(f.FORAGEDESC, "Concentrate")) concentrate += f.KGDM;
    s.ConcPct = dmi > 0 ? concentrate / dmi * 100 : 0;

    for (std::size_t i = 0; i < n; ++i) {
        const Nrc2001Feed& f = e.aRation[i];
        s.aDMI[i] = f.KGDM;
        if (!holds(f.CATEGORY, "Vitamin/Mineral")) {
            s.aTDN[i] = f.TDN / 100 * f.KGDM * 1000;
            s.aTDNActX[i] = f.TDN_ACTX / 100 * f.KGDM * 1000;
        }
        s.aCP[i] = f.CP / 100 * f.KGDM * 1000;
        // The passage rate depends on the feed's description, and the first match wins; a text
        // with none of the three words leaves 0. For a concentrate at an intake of 3.5 % of body
        // weight and 50 % concentrate it is 2.904 + 4.8125 - 1 = 6.72.
        double kp = 0;
        if (holds(f.FORAGEDESC, "Concentrate"))
            kp = 2.904 + 1.375 * s.DMIPctBW - 0.02 * s.ConcPct;
        else if (holds(f.FORAGEDESC, "Dry"))
            kp = 3.362 + 0.479 * s.DMIPctBW - 0.017 * f.NDF - 0.007 * s.ConcPct;
        else if (holds(f.FORAGEDESC, "Wet"))
            kp = 3.054 + 0.614 * s.DMIPctBW;
        s.aKp[i] = std::max(kp, 0.0);
        const double cpKg = f.CP / 100 * f.KGDM;
        // Fraction A degrades whole, and fraction B by the race between degradation and passage.
        // For 1 kg of crude protein with PRTA 30, PRTB 60, KD 8 and a passage rate of 4, that is
        // 0.3 + 8/12 * 0.6 = 0.7 kg. The test keeps the division defined.
        if (f.KD + s.aKp[i] > 0)
            s.aRDP[i] = f.KD / (f.KD + s.aKp[i]) * (f.PRTB / 100 * cpKg) + f.PRTA / 100 * cpKg;
        // Compares grams with grams and caps RDP at the crude protein, so that RUP on the next
        // line cannot fall below 0.
        if (s.aRDP[i] * 1000 > s.aCP[i]) s.aRDP[i] = s.aCP[i] / 1000;
        s.aRUP[i] = (s.aCP[i] - s.aRDP[i] * 1000) / 1000;
        s.aNDF[i] = f.NDF / 100 * f.KGDM;
        s.aADF[i] = f.ADF / 100 * f.KGDM;
    }
    s.SumDMI = s.SumTDN = s.SumTDNActX = s.SumCP = s.SumRUP = s.SumDigRUP = s.SumRDP = s.SumNDF = s.SumADF =
        0;
    for (std::size_t i = 0; i < n; ++i) {
        s.SumDMI += s.aDMI[i];
        s.SumTDN += s.aTDN[i];
        s.SumTDNActX += s.aTDNActX[i];
        s.SumCP += s.aCP[i];
        s.SumRUP += s.aRUP[i];
        s.SumDigRUP += s.aRUP[i] * e.aRation[i].RUPDIGEST / 100;
        s.SumRDP += s.aRDP[i];
        s.SumNDF += s.aNDF[i];
        s.SumADF += s.aADF[i];
    }
    // A mean weighted by each feed's RUP, as a fraction; nrc2001DietEvalOneStage divides by it
    // after testing for 0.
    s.DietRUPDigest = s.SumRUP > 0 ? s.SumDigRUP / s.SumRUP : 0;
    // Microbial protein is held by the scarcer of energy and degraded protein. With 14,000 g of
    // discounted TDN and 2 kg of RDP the limits are 1,820 g and 1,700 g, so the protein decides.
    s.MCP = std::max(std::min(0.13 * s.SumTDNActX, 0.85 * s.SumRDP * 1000), 0.0);
    s.DietTDN = dmi > 0 ? s.SumTDN / 1000 / dmi : 0;
    const auto& en = e.energy;
    // Net energy per unit of ME, used later as efficiencies. Without ME they are 0, so code that
    // divides by them has to test first.
    if (en.MEIntake > 0) {
        s.NEgToME = en.NEgIntake / en.MEIntake;
        s.NELToME = en.NELIntake / en.MEIntake;
        s.NEmToME = en.NEmIntake / en.MEIntake;
    } else {
        s.NEgToME = s.NELToME = s.NEmToME = 0;
    }
    // 20 kg of dry matter give 236 g of endogenous protein, of which 94.4 g count as
    // metabolizable; supplying that much takes 94.4 / 0.67 = 140.9 g.
    s.ECP = 11.8 * dmi;
    s.MPEndo = 0.4 * s.ECP;
    s.MPEndoReq = s.MPEndo / 0.67;
}

// Estimates the flow and the digestible amount of nine essential amino acids, using the RUP and
// microbial protein of nrc2001SupplyStage. Trp counts in the total of the feeds' amino acids but
// gets no flow of its own.
void nrc2001AminoAcidStage(Nrc2001Evaluation& e) {
    auto& a = e.aminoAcids;
    const auto& s = e.supply;
    const double dmi = e.DMI;
    // The ten essential amino acids: the nine with an equation, then Trp.
    std::array<double, 10> rupAa{}, digRupAa{};
    for (std::size_t i = 0; i < e.aRation.size(); ++i) {
        const Nrc2001Feed& f = e.aRation[i];
        // Such a feed adds no amino acids, and skipping it keeps the divisions by its crude
        // protein and by the intake defined.
        if (f.KGDM <= 0 || f.CP <= 0 || s.aCP[i] <= 0 || dmi <= 0) continue;
        // The order must match the rows of kShares. Trp stands last because it has no row there.
        const std::array<double, 10> aa = {f.ARG, f.HIS, f.ILE, f.LEU, f.LYS,
                                           f.MET, f.PHE, f.THR, f.VAL, f.TRP};
        const double cp = f.CP / 100;
        const double rup = s.aRUP[i] * 1000 / s.aCP[i];
        // The intake cancels out again below, leaving grams from this feed: 5 kg with 20 % crude
        // protein, 30 % of it RUP, and 6 % of an amino acid in the protein give 5 * 0.2 * 0.3 *
        // 0.06 * 1000 = 18 g.
        const double w = f.KGDM / dmi * cp;
        const double drup = rup * (f.RUPDIGEST / 100);
        for (std::size_t k = 0; k < aa.size(); ++k) {
            rupAa[k] += w * (rup * (aa[k] / 100) * dmi) * 1000;
            digRupAa[k] += w * (drup * (aa[k] / 100) * dmi) * 1000;
        }
    }
    a.EAA_RUP = 0;
    for (double v : rupAa) a.EAA_RUP += v;
    const double flowBase = s.SumRUP * 1000 + s.ECP + s.MCP;
    // The feeds' RUP as a percentage of the protein flow, with the endogenous and microbial
    // protein making up the rest.
    a.RUPPct = flowBase > 0 ? s.SumRUP * 1000 / flowBase * 100 : 0;
    struct Coefficients {
        double c0, c1, c2;
    };
    // Intercept, slope on the amino acid's share in the RUP, and slope on RUPPct, one row for each
    // amino acid in the order of `aa`.
    constexpr std::array<Coefficients, 9> kShares = {{{7.31, 0.251, 0},
                                                      {2.07, 0.393, 0.0122},
                                                      {7.59, 0.391, -0.0123},
                                                      {8.53, 0.41, 0.0746},
                                                      {13.66, 0.3276, -0.07497},
                                                      {2.9, 0.391, -0.00742},
                                                      {7.32, 0.244, 0.029},
                                                      {7.55, 0.45, -0.0212},
                                                      {8.68, 0.314, 0}}};
    a.TotEAAFlow = 30.9 + 0.863 * a.EAA_RUP + 0.433 * s.MCP;
    // 1,700 g of microbial protein give 1,088 g. MP_Feed stays in kilograms while MP_Bact is in
    // grams, hence the factor of 1000 where they are added.
    a.MP_Bact = 0.64 * s.MCP;
    a.MP_Feed = s.SumDigRUP;
    const double mpSupply = a.MP_Bact + a.MP_Feed * 1000 + s.MPEndo;
    for (std::size_t k = 0; k < kShares.size(); ++k) {
        const double x = a.EAA_RUP > 0 ? rupAa[k] / a.EAA_RUP * 100 : 0;
        const double share = kShares[k].c0 + kShares[k].c1 * x + kShares[k].c2 * a.RUPPct;
        a.Flow[k] = share / 100 * a.TotEAAFlow;
        // Splits the flow into the part from the feeds' RUP and the rest. The first part is
        // digested at the feeds' own weighted rate, the rest at 0.8.
        const double fromRup = 0.863 * rupAa[k];
        const double other = a.Flow[k] - fromRup;
        const double digestibleRup = rupAa[k] > 0 ? fromRup * (digRupAa[k] / rupAa[k]) : 0;
        a.Dig[k] = digestibleRup + 0.8 * other;
        a.PctMP[k] = mpSupply > 0 ? 100 * (a.Dig[k] / mpSupply) : 0;
    }
}

// Predicts the intake the animal would be expected to have, kept apart from the ration's real DMI.
// It needs the fat-corrected milk of the lactation stage and the net energy intakes, and it
// spreads those over the whole dry matter, NEm for a heifer and NEL for the others.
void nrc2001IntakeStage(Nrc2001Evaluation& e) {
    const auto& en = e.energy;
    const double dietNe = e.DMI > 0 ? (isHeifer(e) ? en.NEmIntake : en.NELIntake) / e.DMI : 0;
    e.energy.DietNE = dietNe;
    // The week of lactation keeps its fraction.
    e.intake = nrc2001DryMatterIntake(e.inputs, e.animal.DaysPreg, e.lactation.nFcm4,
                                      e.animal.DaysInMilk / 7.0, dietNe);
    e.DMI_Pred = e.intake.nDmi;
}

// Gathers the diet's energy and protein into the form the maintenance function takes. Both the
// supply and the amino acid stage must have run, the latter for the bacterial protein.
void nrc2001MaintenanceStage(Nrc2001Evaluation& e) {
    const auto& en = e.energy;
    const auto& s = e.supply;
    Nrc2001EnergySupply supply;
    supply.nDmiUsed = e.DMI;
    supply.nMeIntake = en.MEIntake;
    supply.nNelIntake = en.NELIntake;
    supply.nNEmIntake = en.NEmIntake;
    supply.nKm = s.NEmToME;
    supply.nKg = s.NEgToME;
    supply.nEcp = s.ECP;
    supply.nMpFromEcp = s.MPEndo;
    supply.nMpEndogenous = s.MPEndoReq;
    e.maintenance =
        nrc2001Maintenance(e.inputs, e.pregnancy, supply, en.NEgIntake, e.aminoAcids.MP_Bact, true);
    // From here on the diet's net energy is the maintenance stage's figure and no longer the one
    // the intake prediction used.
    e.energy.DietNE = e.maintenance.nDietNEm;
}

// Must follow maintenance, because gain is computed from the energy that stage leaves available.
void nrc2001GrowthStage(Nrc2001Evaluation& e) {
    const auto& en = e.energy;
    e.growth = nrc2001Growth(e.inputs, e.animal.MW, e.targets, e.pregnancy, e.maintenance.nNEgAvailable,
                             en.NEmIntake, en.NEgIntake, e.supply.NEgToME);
    // Always 0, so the reserves column of the diet table asks for nothing.
    e.NE_Reserves = 0;
    // What remains of the real intake after maintenance and pregnancy, and for cows after milk
    // too.
    e.DMI_ForGain = e.DMI - e.maintenance.nDmiMaint - e.maintenance.nDmiPregnancy;
    if (!isHeifer(e)) e.DMI_ForGain -= e.intake.nDmiLactating;
}

// Sets the diet's supply of 18 minerals and vitamins against the requirement. kKeys, kSources and
// the rows of nrc2001Minerals must keep the same order, and nrc2001DietEvalTwoStage picks rows by
// index: 0 for Ca, 1 for P and 3 to 6 for Cl, K, Na and S.
void nrc2001MineralStage(Nrc2001Evaluation& e) {
    static constexpr std::array<std::pair<const char*, const char*>, 18> kKeys = {{
        {"Ca", "(g/d)"},
        {"P", "(g/d)"},
        {"Mg", "(g/d)"},
        {"Cl", "(g/d)"},
        {"K", "(g/d)"},
        {"Na", "(g/d)"},
        {"S", "(g/d)"},
        {"Co", "(mg/d)"},
        {"Cu", "(mg/d)"},
        {"I", "(mg/d)"},
        {"Fe", "(mg/d)"},
        {"Mn", "(mg/d)"},
        {"Se", "(mg/d)"},
        {"Zn", "(mg/d)"},
        {"Mo", "(mg/d)"},
        {"Vit-A", "(1000 IU/kg)"},
        {"Vit-D", "(1000 IU/kg)"},
        {"Vit-E", "(IU/kg)"},
    }};
    // The amount and availability columns of each row; none for "Mo", no availability for vitamins.
    using Column = double Nrc2001Feed::*;
    struct Source {
        Column amount, availability;
    };
    static const std::array<Source, 18> kSources = {{
        {&Nrc2001Feed::CA, &Nrc2001Feed::CABIO},
        {&Nrc2001Feed::P, &Nrc2001Feed::PBIO},
        {&Nrc2001Feed::MG, &Nrc2001Feed::MGBIO},
        {&Nrc2001Feed::CL, &Nrc2001Feed::CLBIO},
        {&Nrc2001Feed::K, &Nrc2001Feed::KBIO},
        {&Nrc2001Feed::NA, &Nrc2001Feed::NABIO},
        {&Nrc2001Feed::S, &Nrc2001Feed::SBIO},
        {&Nrc2001Feed::CO, &Nrc2001Feed::COBIO},
        {&Nrc2001Feed::CU, &Nrc2001Feed::CUBIO},
        {&Nrc2001Feed::I, &Nrc2001Feed::IBIO},
        {&Nrc2001Feed::FE, &Nrc2001Feed::FEBIO},
        {&Nrc2001Feed::MN, &Nrc2001Feed::MNBIO},
        {&Nrc2001Feed::SE, &Nrc2001Feed::SEBIO},
        {&Nrc2001Feed::ZN, &Nrc2001Feed::ZNBIO},
        {nullptr, nullptr},
        {&Nrc2001Feed::VITA, nullptr},
        {&Nrc2001Feed::VITD, nullptr},
        {&Nrc2001Feed::VITE, nullptr},
    }};
    // A calf's requirement rests on its dry feed intake, so nrc2001CalfStage has to run first;
    // pregnancy and gain go in as 0. The other types need the gain from the growth stage.
    const bool calf = e.animal.AnimalType == YoungCalf;
    e.mineralRequirements = calf ? nrc2001Minerals(e.inputs, 0, e.DMI, 0, e.calf.DryDMI)
                                 : nrc2001Minerals(e.inputs, e.animal.DaysPreg, e.DMI, e.growth.nSwg, 0);
    const Nrc2001Minerals& req = e.mineralRequirements;
    for (std::size_t i = 0; i < e.aMineralRows.size(); ++i) {
        Nrc2001MineralSlots& row = e.aMineralRows[i];
        const Nrc2001MineralRow& r = req[i];
        // Clears the sums, as the supplies below are added up feed by feed. A row without a source
        // column, "Mo", keeps a supply of 0.
        row = {};
        row.MinKey = kKeys[i].first;
        row.MinUnit = kKeys[i].second;
        row.MaintFecal = r.fecal;
        row.MaintUrine = r.urinary;
        row.MaintSweat = r.sweat;
        row.MaintOther = r.other;
        row.MaintTotal = r.maintenance;
        row.PregReq = r.pregnancy;
        row.LactReq = r.lactation;
        row.GrowthReq = r.growth;
        row.ReqTotal = r.total;
        const Source& src = kSources[i];
        if (src.amount != nullptr) {
            // The first seven rows are percentages of dry matter, the others amounts per kg. 10 kg
            // with 0.8 % Ca give 0.08 kg, later scaled to 80 g, while 10 kg with 50 mg/kg Zn give
            // 500 mg directly.
            const bool macro = i < 7;
            for (const auto& f : e.aRation) {
                const double amount = macro ? f.*src.amount / 100 * f.KGDM : f.*src.amount * f.KGDM;
                row.DietSupply += amount;
                // The availability is a fraction. A calf's supply and the vitamins count as
                // absorbed in full.
                row.AbsSupply +=
                    (src.availability != nullptr && !calf) ? amount * f.*src.availability : amount;
            }
            // Taken before the scaling below, so for the first seven rows it is a plain fraction,
            // 0.008 for 0.8 %; nrc2001DietEvalTwoStage multiplies it by 100 again.
            row.DietConc = e.DMI > 0 ? row.DietSupply / e.DMI : 0;
            if (macro) {
                row.DietSupply *= 1000;
                row.AbsSupply *= 1000;
            }
        }
        row.MinBalance = row.AbsSupply - row.ReqTotal;
    }
}

// Fills the table of supply, requirement and balance, then the protein figures. Columns 3 to 7 are
// maintenance, pregnancy, lactation, growth and reserves, column 8 the total. What one use leaves
// is the supply of the next: 35 Mcal with 10 for maintenance, 0 for pregnancy and 20 for milk show
// balances of 25, 25 and 5.
void nrc2001DietEvalOneStage(Nrc2001Evaluation& e) {
    const bool heifer = isHeifer(e);
    auto& t = e.aDietEval;
    const char* energy = heifer ? "ME" : "NE";
    const std::array<std::string, 6> labels = {std::string(energy) + " Supplied",
                                               std::string(energy) + " Required",
                                               std::string(energy) + " (Diet - Req.)",
                                               "MP Diet",
                                               "MP Required",
                                               "MP (Diet - Req.)"};
    for (std::size_t r = 0; r < 6; ++r) {
        // Empties the cells. Those not set below, such as the protein requirement for reserves,
        // stay empty and do not show a 0.
        t[r] = {};
        t[r].label = labels[r];
        t[r].unit = r < 3 ? "Mcal/day" : "g/day";
    }
    const auto& en = e.energy;
    const auto& m = e.maintenance;
    const auto& g = e.growth;
    const auto& p = e.pregnancy;
    const auto& l = e.lactation;
    auto set = [&t](int row, int column, double v) { cellRef(t, row, column) = v; };

    set(1, 8, heifer ? en.MEIntake : en.NELIntake);
    double left = cellValue(t, 1, 8);
    // A heifer's rows are in ME, so her NEm requirement is divided by the diet's NEm per ME: 6
    // Mcal at 0.6 become 10.
    const double maintenance =
        heifer ? (e.supply.NEmToME > 0 ? m.nNEmRequirement / e.supply.NEmToME : 0) : m.nNEmRequirement;
    const std::array<double, 3> required = {maintenance, heifer ? p.nPregnancyMe : p.nPregnancyNel,
                                            heifer ? 0.0 : l.nLactationNel};
    for (int c = 3; c <= 5; ++c) {
        set(1, c, left);
        set(2, c, required[static_cast<std::size_t>(c - 3)]);
        left -= required[static_cast<std::size_t>(c - 3)];
        set(3, c, left);
    }
    set(1, 6, left);
    // A heifer's growth takes all the energy that is left.
    const double growthNe = heifer ? left : (g.nEbg > 0 ? g.nNEgRequirement : 0);
    set(2, 6, growthNe);
    // For a heifer this leaves 0, and her total balance in column 8 comes to 0 as well, apart from
    // rounding.
    left -= growthNe;
    set(3, 6, left);
    set(1, 7, left);
    set(2, 7, e.NE_Reserves);
    double totalEnergy = 0;
    for (int c = 3; c <= 7; ++c) totalEnergy += cellValue(t, 2, c);
    set(2, 8, totalEnergy);
    set(3, 8, cellValue(t, 1, 8) - totalEnergy);

    auto& one = e.dietEvalOne;
    const auto& s = e.supply;
    // The same formulas as in the amino acid stage, written again to the same fields. Row 4 counts
    // bacterial and feed protein; the endogenous part enters the supply further below.
    const double mpBact = e.aminoAcids.MP_Bact = 0.64 * s.MCP;
    const double mpFeed = e.aminoAcids.MP_Feed = s.SumDigRUP;
    set(4, 8, mpBact + mpFeed * 1000);
    double mpLeft = cellValue(t, 4, 8);
    // Past the age at first calving the growth stage's own figure is used, given a positive gain.
    // Up to that age the requirement is the net protein of the gain divided by its efficiency: 120
    // g at 0.4 need 300 g.
    double mpGrowth = 0;
    if (e.animal.Age > e.animal.AgeFirstCalving)
        mpGrowth = g.nEbg > 0 ? g.nMpGrowth : 0;
    else if (g.nNeAllowableSwg > 0 && g.nMpGainEff > 0 && g.nSwg > 0)
        mpGrowth = g.nNPg / g.nMpGainEff;  // the net protein of the gain, never below 0
    const std::array<double, 4> mpRequired = {m.nMpMaintenance, p.nPregnancyMp, l.nLactationMp, mpGrowth};
    for (int c = 3; c <= 6; ++c) {
        set(4, c, mpLeft);
        set(5, c, mpRequired[static_cast<std::size_t>(c - 3)]);
        mpLeft -= mpRequired[static_cast<std::size_t>(c - 3)];
        set(6, c, mpLeft);
    }
    set(4, 7, mpLeft);
    const double mpTotal = mpRequired[0] + mpRequired[1] + mpRequired[2] + mpRequired[3];
    set(5, 8, mpTotal);
    set(6, 8, cellValue(t, 4, 8) - mpTotal);

    const double dmi = e.DMI;
    one.EvalDMIPred = e.DMI_Pred;
    one.EvalDMIActual = dmi;
    // The sum is in grams and the intake in kilograms, hence the 1000; the result is a fraction
    // and not a percentage.
    one.CPFrac = dmi > 0 ? s.SumCP / (dmi * 1000) : 0;
    one.RDPFracCP = s.SumCP > 0 ? s.SumRDP * 1000 / s.SumCP : 0;
    one.RUPFracCP = s.SumCP > 0 ? (s.SumCP - s.SumRDP * 1000) / s.SumCP : 0;
    // 0.15294 is 0.13 / 0.85, the RDP at which both limits on microbial protein in
    // nrc2001SupplyStage are equal: 14,000 g of TDN ask for about 2,141 g.
    one.RDPReq = 0.15294 * s.SumTDNActX;
    one.RDPSup = dmi * 1000 * one.CPFrac * one.RDPFracCP;
    one.RDPBal = one.RDPSup - one.RDPReq;
    one.RUPSup = s.SumCP - one.RDPSup;
    // What bacterial and endogenous protein do not cover must come from RUP, raised by its
    // digestibility: 300 g at 0.75 need 400 g.
    one.RUPReq = s.DietRUPDigest > 0 ? (mpTotal - (mpBact + s.MPEndo)) / s.DietRUPDigest : 0;
    one.RUPBal = one.RUPSup - one.RUPReq;
    const double mpSupply = mpFeed * 1000 + mpBact + s.MPEndo;
    one.MPBal = mpSupply - (m.nMpMaintenance + p.nPregnancyMp + l.nLactationMp + g.nMpGrowth);
    // Net protein in a kilogram of gain, falling as the gain holds more energy: 3 Mcal available
    // for 0.75 kg is 4 Mcal per kg, which gives 268 - 117.6 = 150.4 g.
    one.NPgPerKg = g.nNeAllowableSwg > 0 ? 268 - 29.4 * (m.nNEgAvailable / g.nNeAllowableSwg) : 0;
    const double mpForGain = mpSupply - (m.nMpMaintenance + p.nPregnancyMp + l.nLactationMp);
    // Dividing by 0.96 turns shrunk gain into live gain. 300 g of protein at an efficiency of 0.4
    // and 150.4 g per kg allow 0.80 kg shrunk, or 0.83 kg live.
    one.MPAllowGain = one.NPgPerKg > 0 ? ((mpForGain * g.nMpGainEff) / one.NPgPerKg) / 0.96 : 0;
    one.MPAllowGainConc = one.MPAllowGain + p.nPregnancyGain / 1000;
}

// Works out how long the energy balance takes to move the condition score. It reads the balance
// after growth from the diet table, the score from the maintenance stage and the shrunk weight, so
// those three stages come first.
void nrc2001ReservesStage(Nrc2001Evaluation& e) {
    auto& r = e.reserves;
    const double balance = cellValue(e.aDietEval, 3, 6);
    const int cs9 = e.maintenance.nCs9;
    r.table = nrc2001Reserves(e.SBW, cs9);
    // Scores count from 1 and the table from 0, so a score below 1 must not reach this.
    const auto energyAt = [&r](int score) {
        return r.table.aCsBodyEnergy[static_cast<std::size_t>(score - 1)];
    };
    // The change spans two steps of the table: a score of 5 loses down to 3 and gains up to 7.
    // Near either end, where two steps do not fit, a huge figure stands in and the table is not
    // read out of bounds.
    r.ER_Loss = cs9 >= 3 ? energyAt(cs9) - energyAt(cs9 - 2) : 1000000;
    r.ER_Gain = cs9 <= 7 ? energyAt(cs9 + 2) - energyAt(cs9) : 1000000;
    // Gaining and losing condition have their own energy values, chosen by the sign of the
    // balance.
    r.NEL_BCSChange = balance > 0 ? r.table.nBcsGainNel : r.table.nBcsLossNel;
    // No change of condition at a balance of exactly 0: no days.
    r.DaysPerBCS = isHeifer(e) || balance == 0 ? 0 : r.NEL_BCSChange / balance;
}

// Derives the closing figures: the condition forecast, densities, energy balances, weight change,
// allowable milk and the mineral charge balance. It depends on the first diet evaluation, the
// reserves and the mineral rows.
void nrc2001DietEvalTwoStage(Nrc2001Evaluation& e) {
    auto& two = e.dietEvalTwo;
    const bool heifer = isHeifer(e);
    const double balance = cellValue(e.aDietEval, 3, 8);
    if (heifer) {
        two.BCSChangeText = "Düveler için KS değişikliği öngörülmüyor.";
    } else {
        const std::string head =
            balance >= 0 ? "Bir KS artış için gerekli gün: " : "Bir KS azalış için gerekli gün: ";
        // The days can carry the sign of the balance; the direction is already told by the wording
        // of `head`.
        const double days = std::abs(e.reserves.DaysPerBCS);
        // A balance of 0 changes nothing in any number of days; at the lowest or the highest score
        // there is no score left in the balance's direction, and no days to count.
        if (balance == 0 || days > 305)
            two.BCSChangeText = head + "> 305";
        else if (days == 0)
            two.BCSChangeText = head + "—";
        else
            two.BCSChangeText = head + std::to_string(static_cast<long>(MROUND2(days, 0)));
    }
    const double dmi = e.DMI;
    const auto& s = e.supply;
    const auto& en = e.energy;
    two.NDFFrac = dmi > 0 ? s.SumNDF / dmi : 0;
    two.ADFFrac = dmi > 0 ? s.SumADF / dmi : 0;
    // Kilograms of NDF from feeds classed as forage; the fibre stage turns them into a percentage.
    two.ForageNDF = 0;
    for (const auto& f : e.aRation)
        if (holds(f.ENEQCLASS, "Forage")) two.ForageNDF += f.NDF / 100 * f.KGDM;
    two.MEDensity = dmi > 0 ? en.MEIntake / dmi : 0;
    two.NELDensity = dmi > 0 ? en.NELIntake / dmi : 0;
    two.NEGDensity = dmi > 0 ? en.NEgIntake / dmi : 0;

    const auto& m = e.maintenance;
    const auto& p = e.pregnancy;
    const auto& l = e.lactation;
    const auto& g = e.growth;
    const double neRequired = m.nNEmRequirement + p.nPregnancyNel + l.nLactationNel + g.nNEgRequirement;
    // A heifer is balanced in ME and the other types in NEL; the field that does not apply is set
    // to 0.
    if (heifer) {
        two.NEBalance = 0;
        two.MEBalance = en.MEIntake - (m.nMeMaintenance + p.nPregnancyMe + g.nMeGrowth);
    } else {
        two.NEBalance = en.NELIntake - neRequired;
        two.MEBalance = 0;
    }
    // A kilogram lost yields 4.92 Mcal, and a kilogram gained costs 5.12 in milk and 6.4 when dry.
    // A lactating cow short of 4.92 Mcal loses 1 kg a day; with 10.24 to spare she gains 2 kg.
    const Nrc2001Animal type = e.animal.AnimalType;
    if (type == LactatingCow)
        two.EnergyWtChange = two.NEBalance / (two.NEBalance < 0 ? 4.92 : 5.12);
    else if (type == DryCow)
        two.EnergyWtChange = two.NEBalance / (two.NEBalance < 0 ? 4.92 : 6.4);
    else
        two.EnergyWtChange = 0;
    // Lost tissue releases protein, so this is positive for a shortage and 0 for a surplus: 1 kg
    // lost at 150.4 g per kg gives 150.4 * 0.67, about 101 g.
    two.MPFromWtLoss = two.NEBalance > 0 ? 0 : -two.EnergyWtChange * e.dietEvalOne.NPgPerKg * 0.67;
    two.EvalADG = e.targets.nTargetAdg;
    two.EvalADGConc = e.targets.nTargetAdg + p.nPregnancyGain / 1000;

    two.EnergyAllowMilk = two.MPAllowMilk = 0;
    const double milk = e.animal.MilkYield;
    // Scales the present yield by what is left for milk over what that milk needs: 30 kg, with 24
    // Mcal left and 20 needed, allow 36 kg. The inner tests keep the divisor above 0 and skip a
    // diet that does not cover maintenance and pregnancy.
    if (milk > 0) {
        if (en.NELIntake - m.nNEmRequirement - p.nPregnancyNel > 0 && l.nLactationNel > 0)
            two.EnergyAllowMilk =
                milk *
                ((en.NELIntake - m.nNEmRequirement - p.nPregnancyNel - g.nNEgRequirement) / l.nLactationNel);
        const double mpSupply = e.aminoAcids.MP_Feed * 1000 + e.aminoAcids.MP_Bact + s.MPEndo;
        if (mpSupply - m.nMpMaintenance - p.nPregnancyMp > 0 && l.nLactationMp > 0)
            two.MPAllowMilk =
                milk * ((mpSupply - m.nMpMaintenance - p.nPregnancyMp - g.nMpGrowth) / l.nLactationMp);
    }
    const double pred = e.DMI_Pred;
    // These densities divide by the predicted intake and not by the ration's, so they tell how
    // rich a diet the animal would need at the intake expected of it.
    if (pred > 0) {
        // A heifer's density is in ME up to day 259 of pregnancy and in net energy after that.
        const bool meBasis = heifer && e.animal.DaysPreg <= 259;
        two.ReqEnergyDensity =
            (meBasis ? m.nMeMaintenance + p.nPregnancyMe + g.nMeGrowth : neRequired) / pred;
        two.ReqMPDensity = (m.nMpMaintenance + p.nPregnancyMp + l.nLactationMp + g.nMpGrowth) / pred;
        two.ReqCaDensity = e.aMineralRows[0].ReqTotal / pred;
        two.ReqPDensity = e.aMineralRows[1].ReqTotal / pred;
    } else {
        two.ReqEnergyDensity = two.ReqMPDensity = two.ReqCaDensity = two.ReqPDensity = 0;
    }
    // Fractions become percentages first. With Na 0.4, K 1.2, Cl 0.3 and S 0.2 the balance is
    // 481.2 - 209.4 = 271.8 mEq per kg.
    const double cl = e.aMineralRows[3].DietConc * 100, k = e.aMineralRows[4].DietConc * 100;
    const double na = e.aMineralRows[5].DietConc * 100, sulphur = e.aMineralRows[6].DietConc * 100;
    two.DietDCAD = (na * 435 + k * 256) - (cl * 282 + sulphur * 624);
}

// Looks up the fibre limits from the ration's NFC and forage NDF as percentages of the real
// intake. Both diet evaluation stages must have run, as the intake and the forage NDF are read
// from them.
void nrc2001FibreStage(Nrc2001Evaluation& e) {
    const double actual = e.dietEvalOne.EvalDMIActual;
    const double rationNfcPct = actual > 0 ? e.energy.NFCIntake / actual * 100 : 0;
    const double foragePct = actual > 0 ? e.dietEvalTwo.ForageNDF / actual * 100 : 0;
    // The forage bands run from 15 % or less to 19 % or more, by whole percent.
    const double band = std::clamp(MROUND2(foragePct, 0), 15.0, 19.0);
    e.fibre = {};
    nrc2001FibreLimits(e.fibre, e.DMI_Pred, e.animal.MilkYield, band, rationNfcPct);
    // Without milk there is no milk fat to predict, so both ends of its range are 0.
    if (e.animal.MilkYield <= 0) e.fibre.nFatMin = e.fibre.nFatMax = 0;
}

namespace {

// What the ration's feeds bring the calf in a day: energy (Mcal) of the calf feeds, crude and
// digestible protein, fat (kg), and the crude protein of its milk and of its dry feeds apart (kg).
struct CalfRationSums {
    double neM = 0, neG = 0, me = 0, cp = 0, dcp = 0, fat = 0, milkCp = 0, dryCp = 0;
};

// Sums the feeds and the calf's milk and dry intakes; a feed that is no calf feed takes its crude
// protein from its CP column, three quarters of it digestible.
CalfRationSums calfRationSums(Nrc2001Evaluation& e) {
    // Adds to the calf's milk and dry intakes without clearing them; nrc2001CalfStage resets the
    // calf part beforehand.
    auto& c = e.calf;
    CalfRationSums s;
    for (auto& f : e.aRation) {
        const double dm = f.KGDM;
        if (calfFeed(f)) {
            s.neM += dm * f.CNEM;
            s.neG += dm * f.CNEG;
            s.me += dm * f.CMEG;
            s.cp += dm * f.CCP / 100;
            s.dcp += dm * f.CDCP / 100;
            s.fat += dm * f.CEE / 100;
            // Milk and dry calf feeds are kept apart because their protein has a different
            // digestibility and biological value in calfProteinBalance.
            if (holds(f.CATEGORY, "Calf Feed - Milk")) {
                c.MilkDMI += dm;
                s.milkCp += dm * f.CCP / 100;
            } else {
                c.DryDMI += dm;
                s.dryCp += dm * f.CCP / 100;
            }
        } else {
            c.DryDMI += dm;
            // Writes the calf columns into the feed itself: 16 % crude protein becomes a CDCP of
            // 12.
            f.CCP = f.CP;
            f.CDCP = 0.75 * f.CCP;
            s.cp += dm * f.CCP / 100;
            s.dryCp += dm * f.CCP / 100;
            s.dcp += dm * f.CDCP / 100;
        }
    }
    return s;
}

// The efficiencies of ME use for maintenance (Km) and gain (Kg), weighted by the feeds' ME; the other
// feeds' NEM and NEG columns take the day's amounts, and their sums the energy stage's intakes.
void calfEnergyUse(Nrc2001Evaluation& e) {
    auto& c = e.calf;
    auto& en = e.energy;
    // Drops the intakes the feed energy stage summed; they are built up again below from the other
    // feeds' ME and the calf's efficiencies.
    en.NEmIntake = en.NEgIntake = 0;
    double meWeight = 0;
    for (auto& f : e.aRation) {
        const double dm = f.KGDM;
        if (calfFeed(f)) {
            if (f.CMEG == 0) continue;
            // Collects efficiency times ME, divided by the total ME at the end. 2 Mcal from calf
            // feeds and 1 Mcal from another feed give a Km of (1.72 + 0.75) / 3 = 0.82.
            c.CalfKm += 0.86 * (dm * f.CMEG);
            c.CalfKg += 0.69 * (dm * f.CMEG);
            meWeight += dm * f.CMEG;
        } else if (f.MENG != 0) {
            c.CalfKm += 0.75 * (dm * f.MENG);
            c.CalfKg += 0.57 * (dm * f.MENG);
            // The columns now hold the day's amounts.
            f.NEM = 0.75 * (dm * f.MENG);
            f.NEG = 0.57 * (dm * f.MENG);
            meWeight += dm * f.MENG;
            en.NEgIntake += f.NEG;
            en.NEmIntake += f.NEM;
        }
    }
    if (meWeight > 0) {
        c.CalfKm /= meWeight;
        c.CalfKg /= meWeight;
    } else {
        c.CalfKm = c.CalfKg = 0;
    }
}

// The gain the diet's energy allows once maintenance is met, and the net protein that gain holds.
void calfEnergyGain(Nrc2001CalfStage& c, double dmi, double w) {
    const double calfNEm = c.requirement.nCalfNEm;
    c.ME_Maint = c.CalfKm != 0 ? calfNEm / c.CalfKm : 0;
    // Dry matter needed for maintenance alone: 1.5 Mcal at 3 Mcal per kg take 0.5 kg, and the rest
    // of the intake goes to gain.
    c.CalfDMI_Maint = c.CalfDietNEm != 0 ? calfNEm / c.CalfDietNEm : 0;
    c.CalfDMI_Gain = dmi - c.CalfDMI_Maint;
    c.CalfNEg_Avail = c.CalfDMI_Gain * c.CalfDietNEg;
    c.CalfME_Gain = c.CalfKg != 0 ? c.CalfNEg_Avail / c.CalfKg : 0;
    // Solves the gain's energy equation for the gain; 0.8333 is 1 / 1.2, applied through
    // logarithms. These need a positive energy, so an intake at or below maintenance gets -9999,
    // which the next step turns into a gain of 0.
    c.CalfSWG_Energy =
        c.CalfNEg_Avail > 0
            ? std::exp(0.8333 * std::log((1.19 * c.CalfNEg_Avail) / (0.69 * std::pow(w, 0.355))))
            : -9999;
    c.CalfADG_Energy = std::max(c.CalfSWG_Energy, 0.0);
    // 0.188 kg of protein in each kilogram of gain: 0.6 kg hold 0.113 kg.
    c.CalfNPg = c.CalfADG_Energy * 0.188;
}

// The apparently digestible protein supplied against what maintenance and gain need, and the gain
// the protein allows.
void calfProteinBalance(Nrc2001CalfStage& c, const CalfRationSums& s, double w) {
    // Milk protein is digested at 0.93 and dry feed protein at 0.75; the factor of 1000 makes
    // grams of the kilograms.
    c.ADPSupply = (s.milkCp * 0.93 + s.dryCp * 0.75) * 1000;
    const double cpAll = (s.milkCp + s.dryCp) * 1000;
    const double digestibility = cpAll > 0 ? c.ADPSupply / cpAll : 1;
    c.CalfEUN = 0.2 * std::pow(w, 0.75);
    c.CalfMFN = c.MilkDMI * 1.9 + c.DryDMI * 3.3;
    // The biological value is weighted by where the protein comes from: half milk and half dry
    // feed give 0.75. The fallback to 1 keeps the divisions below defined.
    c.CalfBV = s.cp > 0 ? 0.8 * (s.milkCp / s.cp) + 0.7 * (s.dryCp / s.cp) : 1;
    if (c.CalfBV <= 0) c.CalfBV = 1;
    // 6.25 turns nitrogen into protein. With a CalfEUN of 3, a CalfMFN of 2 and a value of 0.8 it
    // is 6.25 * (6.25 - 2) = 26.6 g.
    c.CalfADP_Maint = 6.25 * ((1.0 / c.CalfBV) * (c.CalfEUN + c.CalfMFN) - c.CalfMFN);
    c.CalfCP_Maint = digestibility > 0 ? c.CalfADP_Maint / digestibility : 0;
    c.CalfADP_Gain = c.CalfNPg * 1000 / c.CalfBV;
    c.CalfCP_Gain = digestibility > 0 ? c.CalfADP_Gain / digestibility : 0;
    c.CalfADP_Balance = (c.ADPSupply - c.CalfADP_Maint) - c.CalfADP_Gain;
    c.CalfCP_Balance = (s.cp * 1000 - c.CalfCP_Maint) - c.CalfCP_Gain;
    // This gain comes out in grams, as the protein is in grams, while CalfADG_Energy is in
    // kilograms: 100 g to spare at a value of 0.8 allow about 426 g.
    c.CalfADG_Protein = (c.ADPSupply - c.CalfADP_Maint) * c.CalfBV / 0.188;
}

}  // namespace

// Evaluates a calf's diet in place of the older animals' stages. The reset comes first because the
// helpers add to the calf's fields, and the feed energy stage comes before calfEnergyUse, which
// reads the ME it writes into the feeds.
void nrc2001CalfStage(Nrc2001Evaluation& e) {
    auto& c = e.calf;
    c = {};
    nrc2001FeedEnergyStage(e);
    const double dmi = e.DMI;
    const CalfRationSums s = calfRationSums(e);
    c.CalfDietCP = dmi > 0 ? s.cp / dmi * 100 : 0;
    c.CalfDietDCP = dmi > 0 ? s.dcp / dmi * 100 : 0;
    // Has to precede the densities below, which use the NEm and NEg intakes it rebuilds.
    calfEnergyUse(e);
    const auto& en = e.energy;
    if (dmi > 0) {
        c.CalfDietNEm = (s.neM + en.NEmIntake) / dmi;
        c.CalfDietNEg = (s.neG + en.NEgIntake) / dmi;
        c.CalfDietME = (s.me + en.MEIntake) / dmi;
    }
    c.requirement = nrc2001Calf(e.inputs);
    // The energy side runs before the protein side, which needs the net protein of the gain it
    // finds.
    calfEnergyGain(c, dmi, e.animal.CalfBW);
    calfProteinBalance(c, s, e.animal.CalfBW);
    // Calf feeds bring their own fat sum; the other feeds' fat is their share of EE times their
    // dry matter.
    c.CalfFatIntake = s.fat + (en.DietEE / 100) * en.DMINonCalfFeed;
    c.CalfDietFat = dmi > 0 ? c.CalfFatIntake / dmi : 0;
}

Nrc2001EvaluationRun evaluateNrc2001(const Nrc2001EvaluationInput& input) {
    // Later stages divide by the dry matter, and a ration without it has nothing to evaluate.
    if (input.nTotDM == 0 || input.feeds.empty())
        return failure(Nrc2001EvalError::NoDryMatter, "Kuru madde girişi olmadı...");
    Nrc2001Evaluation e;
    // A copy, since the stages write computed energies into the feeds and the caller's ration must
    // stay as it was.
    e.aRation = input.feeds;
    // The total is taken as given and not summed from the feeds, so the caller has to keep it in
    // step with their amounts.
    e.DMI = input.nTotDM;
    e.animal = input.animal;
    e.inputs = nrc2001SharedInputs(e.animal);
    if (e.animal.AnimalType == YoungCalf) {
        nrc2001CalfStage(e);
        nrc2001MineralStage(e);
        return e;
    }
    nrc2001PregnancyStage(e);
    // Needs the pregnancy stage's conceptus weight, so it stands here and not among the checks on
    // the animal's array.
    if (e.animal.BW <= e.pregnancy.nConceptusWeight)
        return failure(Nrc2001EvalError::ConceptusWeight,
                       "Canlı ağırlık (" + shown(e.animal.BW) + " kg) yavru ağırlığından (" +
                           shown(e.pregnancy.nConceptusWeight) + " kg) büyük olmalı.");
    nrc2001LactationStage(e);
    nrc2001TargetWeightsStage(e);
    nrc2001SupplyStage(e);
    nrc2001AminoAcidStage(e);
    nrc2001IntakeStage(e);
    nrc2001MaintenanceStage(e);
    nrc2001GrowthStage(e);
    nrc2001MineralStage(e);
    nrc2001DietEvalOneStage(e);
    // The closing stages chain on: the reserves read the diet table, the second evaluation reads
    // the days found by the reserves, and the fibre stage reads both evaluations.
    nrc2001ReservesStage(e);
    nrc2001DietEvalTwoStage(e);
    nrc2001FibreStage(e);
    return e;
}

}  // namespace navo
