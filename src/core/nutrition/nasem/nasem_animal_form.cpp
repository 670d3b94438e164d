#include "core/nutrition/nasem/nasem_animal_form.h"

#include <utility>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc2001_model.h"

namespace navo {

namespace {

using C = NasemControl;

// A number box: its rule and the types whose run reads it, one letter each (L lactating cow, D dry cow,
// H heifer, C calf, O "Diğer"): the model computes with it or the report prints it (the condition score
// and the age at first calving of every animal but a calf). The milkings a day are read by none. "Diğer"
// is a grown animal of no fixed state: it reads what a cow reads but the share of first-parity cows (its
// parity is fixed).
struct BoxRule {
    C control;
    NumberFieldRule rule;  // caption, decimals and the widest range, which "Diğer" takes
    const char* readBy;    // the types that read the box
};

// A field that takes a minus sign: the ambient temperature of a cold barn or pasture is below zero.
NumberFieldRule signedRule(NumberFieldRule rule) {
    rule.allowSign = true;
    return rule;
}

const std::vector<BoxRule>& boxRules() {
    // The ranges hold every animal of the type that farms keep, with room to spare, and stop where a
    // value is no such animal; the widest of the types' ranges is the box's own.
    static const std::vector<BoxRule> rules = {
        {C::SLE_MWEIGHT, {"Ergin Ağırlık (kg)", 250, 1200}, "LDHCO"},
        {C::SLE_AGE, {"Yaş (ay)", 0, 300}, "LDHCO"},
        {C::SLE_BWEIGHT, {"Vücut Ağırlığı (kg)", 15, 1200}, "LDHCO"},
        {C::SLE_CSCORE, {"Kondüsyon Skoru", 1, 5}, "LDHO"},
        {C::SLE_PFPARITY, {"Yüzde İlk Parite (%)", 0, 100}, "LD"},
        {C::SLE_DIMILK, {"Lak. Gün Sayısı (gün)", 0, 1000}, "LO"},
        {C::SLE_FCALAGE, {"İlkine Buzağılama Yaşı (ay)", 18, 60}, "LDHO"},
        {C::SLE_DPREGNANT, {"Gebelikte Gün (gün)", 0, 300}, "LDHO"},
        {C::SLE_TEMP, signedRule({"Çevre Sıcaklığı (°C)", -50, 55}), "LDHCO"},
        {C::SLE_DFPMILKING, {"Mera ile Sağım Arası Mesafe (km)", 0, 10}, "LDO"},
        {C::SLE_OWTRIP, {"Tek-Yön Gidişler (gün)", 0, 10, 0}, "LDO"},
        {C::SLE_CBWEIGHT, {"Buzağı Doğum Ağırlığı (kg)", 15, 80}, "LDHO"},
        {C::SLE_GRATE, {"Büyüme Hızı (kg/gün)", 0, 2}, "LDHCO"},
        {C::SLE_BRES_RRATE, {"Vücut Rezervi Yenileme Oranı (kg/gün)", 0, 1.5}, "LDO"},
        {C::SLE_MPROD, {"Süt Verimi (kg/gün)", 0, 100}, "LO"},
        {C::SLE_TMILKED_PERDAY, {"Günde Sağım Sayısı (adet/gün)", 1, 6, 1}, ""},
        {C::SLE_MILKFAT, {"Süt Yağı (%)", 1.5, 9}, "LO"},
        {C::SLE_CRUDEOREAL_PROT, {"Süt Proteini (%)", 1.5, 7}, "LO"},
        {C::SLE_MLACTOSE, {"Süt Laktozu (%)", 3, 6}, "LO"},
        {C::SLE_CRUDEOREAL_PROT2, {"Süt Proteini DSO (kg/305 gün)", 100, 600}, "LO"},
    };
    return rules;
}

// Where a type's range is narrower than the box's own: a calf is unweaned or just weaned, a heifer
// weaned and not calved, a cow has calved (18 months and 250 kg at least).
struct TypeRange {
    C control;
    char type;  // as in BoxRule::readBy
    double low, high;
};
constexpr TypeRange kTypeRanges[] = {
    {C::SLE_AGE, 'C', 0, 12},         {C::SLE_AGE, 'H', 2, 60},         {C::SLE_AGE, 'L', 18, 300},
    {C::SLE_AGE, 'D', 18, 300},       {C::SLE_BWEIGHT, 'C', 15, 150},   {C::SLE_BWEIGHT, 'H', 40, 1000},
    {C::SLE_BWEIGHT, 'L', 250, 1200}, {C::SLE_BWEIGHT, 'D', 250, 1200}, {C::SLE_GRATE, 'C', 0, 1.5},
    {C::SLE_GRATE, 'L', 0, 1.5},      {C::SLE_GRATE, 'D', 0, 1.5},
};

// The letter of a model state name in BoxRule::readBy ("Other" for any name but the four).
char typeLetter(std::string_view state) {
    if (state == "Lactating Cow") return 'L';
    if (state == "Dry Cow") return 'D';
    if (state == "Heifer") return 'H';
    if (state == "Calf") return 'C';
    return 'O';
}

// The conditions of the checks at OK.
enum class Cond {
    E,  // empty and enabled
    B,  // empty and the box that computes it not ticked
    P,  // calf birth weight empty and its computing box enabled
    G   // while grazing: empty (0 is a pasture next to the parlour, or a day without a walk)
};

struct Check {
    C control;
    Cond cond;
};

const std::vector<Check>& checksOf(std::string_view state) {
    static const std::vector<Check> calf = {{C::SLE_BWEIGHT, Cond::E},
                                            {C::SLE_MWEIGHT, Cond::E},
                                            {C::SLE_AGE, Cond::E},
                                            {C::SLE_TEMP, Cond::E},
                                            {C::SLE_GRATE, Cond::E}};
    static const std::vector<Check> lactating = {{C::SLE_AGE, Cond::E},
                                                 {C::SLE_BWEIGHT, Cond::E},
                                                 {C::SLE_MWEIGHT, Cond::B},
                                                 {C::SLE_CSCORE, Cond::E},
                                                 {C::SLE_PFPARITY, Cond::E},
                                                 {C::SLE_DIMILK, Cond::E},
                                                 {C::SLE_FCALAGE, Cond::E},
                                                 {C::SLE_TEMP, Cond::E},
                                                 {C::SLE_DPREGNANT, Cond::E},
                                                 {C::SLE_DFPMILKING, Cond::G},
                                                 {C::SLE_OWTRIP, Cond::G},
                                                 {C::SLE_CBWEIGHT, Cond::B},
                                                 {C::SLE_CBWEIGHT, Cond::P},
                                                 {C::SLE_GRATE, Cond::E},
                                                 {C::SLE_BRES_RRATE, Cond::E},
                                                 {C::SLE_MPROD, Cond::E},
                                                 {C::SLE_MILKFAT, Cond::E},
                                                 {C::SLE_MLACTOSE, Cond::E},
                                                 {C::SLE_CRUDEOREAL_PROT, Cond::E},
                                                 {C::SLE_CRUDEOREAL_PROT2, Cond::E}};
    static const std::vector<Check> dry = {
        {C::SLE_AGE, Cond::E},      {C::SLE_BWEIGHT, Cond::E},   {C::SLE_MWEIGHT, Cond::B},
        {C::SLE_CSCORE, Cond::E},   {C::SLE_DPREGNANT, Cond::E}, {C::SLE_FCALAGE, Cond::E},
        {C::SLE_CBWEIGHT, Cond::B}, {C::SLE_GRATE, Cond::E},     {C::SLE_BRES_RRATE, Cond::E}};
    static const std::vector<Check> heifer = {
        {C::SLE_MWEIGHT, Cond::B},  {C::SLE_AGE, Cond::E},      {C::SLE_BWEIGHT, Cond::E},
        {C::SLE_CSCORE, Cond::E},   {C::SLE_FCALAGE, Cond::E},  {C::SLE_DPREGNANT, Cond::E},
        {C::SLE_CBWEIGHT, Cond::B}, {C::SLE_CBWEIGHT, Cond::E}, {C::SLE_GRATE, Cond::E}};
    static const std::vector<Check> none;
    if (state == "Calf") return calf;
    if (state == "Lactating Cow") return lactating;
    if (state == "Dry Cow") return dry;
    if (state == "Heifer") return heifer;
    return none;
}

const char* flagText(bool on) {
    return on ? ".T." : ".F.";
}

}  // namespace

int nasemControlPage(NasemControl control) {
    return control < NasemControl::SLE_CBWEIGHT ? 1 : 2;
}

std::string nasemStateName(std::string_view shownType) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> names = {{
        {"Süt Veren İnek", "Lactating Cow"},
        {"Kurudaki İnek", "Dry Cow"},
        {"Düve", "Heifer"},
        {"Buzağı", "Calf"},
        {"Diğer", "Other"},
    }};
    const std::string_view shown = trimBlanks(shownType);
    for (const auto& [turkish, state] : names)
        if (shown == turkish) return std::string(state);
    return "Other";
}

namespace {

// Item n of a description is the n-th control without "Otlamıyor", which the description leaves out.
constexpr std::size_t kSkippedControl = static_cast<std::size_t>(C::RB_NGRAZING);

C controlOfItem(std::size_t item) {
    return static_cast<C>(item - 1 < kSkippedControl ? item - 1 : item);
}

std::size_t itemOfControl(C control) {
    const auto index = static_cast<std::size_t>(control);
    return index < kSkippedControl ? index + 1 : index;
}

// The model state of a description's type (item 1).
std::string stateOf(const AnimalDescription& animal) {
    return nasemStateName(animal.item(1));
}

// Whether the animal as described reads the box at all: the milk's fat, protein and lactose and the
// herd's milk protein of a cow in milk always (the model predicts her milk from the ration, and its
// energy reads them also at 0 kg of milk typed), of any other animal only when it gives milk; the walk
// to the parlour only while it grazes, and only by the types whose run reads it; the milkings a day never. A
// box it does not read is not held to its range and keeps what was typed; a text in it that is no number is
// still refused.
bool counts(C box, const AnimalDescription& animal) {
    switch (box) {
        case C::SLE_MILKFAT:
        case C::SLE_CRUDEOREAL_PROT:
        case C::SLE_MLACTOSE:
        case C::SLE_CRUDEOREAL_PROT2: {
            if (stateOf(animal) == "Lactating Cow") return true;
            const auto milk = plainNumberValue(animal.item(itemOfControl(C::SLE_MPROD)));
            return milk && *milk > 0;
        }
        case C::SLE_DFPMILKING:
        case C::SLE_OWTRIP:
            // A heifer's walk is no longer read: one marked grazing in an edited file is not held to it.
            return trimBlanks(animal.item(itemOfControl(C::RB_GRAZING))) == ".T." &&
                   NasemAnimalForm::reads(box, stateOf(animal));
        case C::SLE_TMILKED_PERDAY:
            return false;  // no figure reads the milkings a day, and no report prints them
        default:
            return true;
    }
}

// Why the text of a box the animal does not read is refused: only a text that is no number.
std::optional<std::string> uncountedProblem(const NumberFieldRule& rule, std::string_view text) {
    if (isNumberBlank(text) || fieldNumberValue(rule, text)) return std::nullopt;
    if (isMalformedNumber(text, rule.unit())) return notANumberRefusal(rule.caption, trimNumberSpace(text));
    return numberRangeRefusal(rule, text);
}

}  // namespace

std::vector<NasemAnimalProblem> nasemAnimalProblems(const AnimalDescription& animal) {
    std::vector<NasemAnimalProblem> problems;
    const std::string state = stateOf(animal);
    for (std::size_t item = 1; item <= AnimalDescription::kItems; ++item) {
        const C box = controlOfItem(item);
        const auto r = NasemAnimalForm::rule(box, state);
        if (!r) continue;
        auto message = counts(box, animal) ? numberValueProblem(*r, animal.item(item))
                                           : uncountedProblem(*r, animal.item(item));
        if (message) problems.push_back({item, *message});
    }
    return problems;
}

std::optional<NasemAnimalProblem> nasemBlankProblem(const AnimalDescription& animal) {
    const std::string state = stateOf(animal);
    for (const auto& box : boxRules()) {
        if (!NasemAnimalForm::reads(box.control, state) || !counts(box.control, animal)) continue;
        const std::size_t item = itemOfControl(box.control);
        if (isNumberBlank(animal.item(item)))
            return NasemAnimalProblem{item, blankFieldRefusal(*NasemAnimalForm::rule(box.control, state))};
    }
    return std::nullopt;
}

std::optional<NasemAnimalProblem> nasemTypeProblem(const AnimalDescription& animal) {
    const std::string_view shown = trimBlanks(animal.item(1));
    for (const char* type : kNasemAnimalTypes)
        if (shown == type) return std::nullopt;
    return NasemAnimalProblem{1,
                              "Hayvan tipi tanınmadı: \"" + std::string(shown) +
                                  "\". Tip Süt Veren İnek, Kurudaki İnek, Düve, Buzağı ya da Diğer "
                                  "olmalıdır: hayvanı \"Yeni Hayvan Tanımı\" ile yeniden tanımlayınız.",
                              NasemProblemKind::UnknownType};
}

std::optional<NasemAnimalProblem> nasemBreedProblem(const AnimalDescription& animal) {
    const std::string_view shown = trimBlanks(animal.item(2));
    std::string breeds;
    for (std::size_t i = 0; i < kNrc2001Breeds.size(); ++i) {
        if (shown == kNrc2001Breeds[i]) return std::nullopt;
        breeds += std::string(i == 0                           ? ""
                              : i + 1 == kNrc2001Breeds.size() ? " ya da "
                                                               : ", ") +
                  kNrc2001Breeds[i];
    }
    return NasemAnimalProblem{2,
                              "Hayvan ırkı tanınmadı: \"" + quotedText(shown) + "\". Irk " + breeds +
                                  " olmalıdır: hayvanı \"Yeni Hayvan Tanımı\" ile yeniden tanımlayınız.",
                              NasemProblemKind::UnknownBreed};
}

std::string nasemRangeRefusal(const AnimalDescription& animal, NasemControl box) {
    const auto r = NasemAnimalForm::rule(box, stateOf(animal));
    return r ? numberRangeRefusal(*r, animal.item(itemOfControl(box))) : std::string();
}

std::optional<NasemAnimalProblem> nasemAnimalRefusal(const AnimalDescription& animal) {
    if (auto type = nasemTypeProblem(animal)) return type;
    if (auto breed = nasemBreedProblem(animal)) return breed;
    if (auto problems = nasemAnimalProblems(animal); !problems.empty()) return std::move(problems.front());
    if (auto calf = nasemCalfProblem(animal)) return calf;
    if (auto heifer = nasemHeiferProblem(animal)) return heifer;
    return nasemBlankProblem(animal);
}

std::optional<NasemAnimalProblem> nasemCalfProblem(const AnimalDescription& animal) {
    if (stateOf(animal) != "Calf") return std::nullopt;
    const std::size_t gain = itemOfControl(C::SLE_GRATE);
    if (isNumberBlank(animal.item(gain)))
        return NasemAnimalProblem{gain, std::string(kNasemNoCalfGrowth), NasemProblemKind::NoCalfGrowth};
    return std::nullopt;
}

std::optional<NasemAnimalProblem> nasemHeiferProblem(const AnimalDescription& animal) {
    if (stateOf(animal) != "Heifer") return std::nullopt;
    // A heifer is lighter than the cow she grows into; far past her mature weight the efficiency of her
    // protein gain (0.64 - 0.3 x empty weight / mature empty weight) falls below 0.
    const std::size_t weight = itemOfControl(C::SLE_BWEIGHT);
    const auto bw = plainNumberValue(animal.item(weight));
    const auto mature = plainNumberValue(animal.item(itemOfControl(C::SLE_MWEIGHT)));
    if (!bw || !mature || *bw <= *mature) return std::nullopt;
    NumberFieldRule upToMature = *NasemAnimalForm::rule(C::SLE_BWEIGHT, "Heifer");
    upToMature.high = *mature;
    return NasemAnimalProblem{weight,
                              "Düvenin vücut ağırlığı ergin ağırlığından büyük olamaz. " +
                                  numberRangeRefusal(upToMature, animal.item(weight)),
                              NasemProblemKind::HeavierHeifer};
}

const NumberFieldRule* NasemAnimalForm::rule(NasemControl c) {
    for (const auto& box : boxRules())
        if (box.control == c) return &box.rule;
    return nullptr;
}

bool NasemAnimalForm::reads(NasemControl c, std::string_view state) {
    const char letter = typeLetter(state);
    for (const auto& box : boxRules())
        if (box.control == c) return std::string_view(box.readBy).find(letter) != std::string_view::npos;
    return false;
}

std::optional<NumberFieldRule> NasemAnimalForm::rule(NasemControl c, std::string_view state) {
    const NumberFieldRule* base = rule(c);
    if (!base) return std::nullopt;
    NumberFieldRule r = *base;
    if (!reads(c, state)) return r;
    for (const TypeRange& t : kTypeRanges)
        if (t.control == c && t.type == typeLetter(state)) {
            r.low = t.low;
            r.high = t.high;
        }
    return r;
}

void NasemAnimalForm::setNumber(NasemControl c, double value, unsigned decimals) {
    at(c).text = formatFixed(value, decimals);
}

void NasemAnimalForm::open() {
    controls_ = {};
    // Page 1.
    at(C::CB_ANITYPE).text = kNasemAnimalTypes[0];
    at(C::CB_ANIBREED).text = "Holstein";
    setNumber(C::SLE_MWEIGHT, 700, 2);
    setNumber(C::SLE_AGE, 54, 2);
    setNumber(C::SLE_BWEIGHT, 700, 2);
    setNumber(C::SLE_CSCORE, 3, 2);
    setNumber(C::SLE_PFPARITY, 33, 2);
    setNumber(C::SLE_DIMILK, 150, 2);
    setNumber(C::SLE_FCALAGE, 24, 2);
    setNumber(C::SLE_DPREGNANT, 50, 2);
    setNumber(C::SLE_TEMP, 22, 2);
    at(C::RB_NGRAZING).checked = true;
    at(C::CB_TOPOGRAFY).text = "Hafif";
    at(C::CB_TOPOGRAFY).enabled = false;
    at(C::SLE_DFPMILKING).enabled = false;
    at(C::SLE_OWTRIP).enabled = false;
    shownType_ = text(C::CB_ANITYPE);
    // Page 2: every control enabled but the milkings a day, the check boxes unticked.
    at(C::SLE_CBWEIGHT).text = "44.10";
    at(C::SLE_GRATE).text = "0.60";
    at(C::SLE_BRES_RRATE).text = "0.10";
    at(C::SLE_MPROD).text = "35.00";
    at(C::SLE_TMILKED_PERDAY).text = "2.0";
    // No figure reads the milkings a day and no report prints them: the box shows the figure greyed
    // for every type, so that no one types a number that changes nothing.
    at(C::SLE_TMILKED_PERDAY).enabled = false;
    at(C::SLE_MILKFAT).text = "3.80";
    at(C::RB_RPROTEIN).checked = true;
    at(C::SLE_CRUDEOREAL_PROT).text = "3.10";
    at(C::SLE_MLACTOSE).text = "4.85";
    at(C::RB_RPROT2).checked = true;
    at(C::SLE_CRUDEOREAL_PROT2).text = "396.00";
}

void NasemAnimalForm::select(NasemControl list, std::string_view item) {
    at(list).text = std::string(item);
    if (list == C::CB_ANITYPE) {
        // Choosing the type that is shown already changes nothing.
        if (shownType_ == item) return;
        shownType_ = std::string(item);
        applyTypeSettings();
    } else if (list == C::CB_ANIBREED) {
        breedChosen();
    }
}

void NasemAnimalForm::openForOther() {
    // Every box "Diğer" reads opens, with what it holds, so that each can be filled as OK asks; the
    // walk to the parlour opens with "Otluyor". Nothing else changes but the share of first-parity cows.
    for (const auto& box : boxRules())
        if (reads(box.control, "Other")) at(box.control).enabled = true;
    // Its parity is fixed: the share of first-parity cows, which a cow's box leaves open, changes
    // nothing and is greyed with what it holds.
    at(C::SLE_PFPARITY).enabled = false;
    for (C c : {C::CB_MW_FBREED, C::RB_GRAZING, C::RB_NGRAZING, C::CB_CBW_MWPARITE, C::RB_CPROTEIN,
                C::RB_RPROTEIN, C::RB_CPROT2, C::RB_RPROT2})
        at(c).enabled = true;
    const bool grazing = checked(C::RB_GRAZING);
    for (C c : {C::CB_TOPOGRAFY, C::SLE_DFPMILKING, C::SLE_OWTRIP}) at(c).enabled = grazing;
}

void NasemAnimalForm::applyTypeSettings() {
    const std::string state = nasemStateName(shownType_);
    if (state == "Other") return openForOther();
    const bool calf = state == "Calf";
    const bool heifer = state == "Heifer";
    const bool dry = state == "Dry Cow";
    const bool lactating = state == "Lactating Cow";
    auto set = [this](C c, bool enabled) -> NasemControlState& {
        at(c).enabled = enabled;
        return at(c);
    };
    auto number = [&](C c, bool enabled, double value, unsigned decimals) {
        set(c, enabled);
        setNumber(c, value, decimals);
    };
    auto blank = [&](C c, bool enabled) { set(c, enabled).text.clear(); };

    // Page 1.
    number(C::SLE_MWEIGHT, true, 700, 2);
    set(C::CB_MW_FBREED, true).checked = false;
    if (calf) {
        blank(C::SLE_AGE, true);
        blank(C::SLE_BWEIGHT, true);
        blank(C::SLE_CSCORE, false);
    } else {
        number(C::SLE_AGE, true, 54, 2);
        number(C::SLE_BWEIGHT, true, 700, 2);
        number(C::SLE_CSCORE, true, 3, 2);
    }
    if (dry || lactating)
        number(C::SLE_PFPARITY, true, 33, 2);
    else
        blank(C::SLE_PFPARITY, false);
    if (lactating)
        number(C::SLE_DIMILK, true, 150, 2);
    else
        blank(C::SLE_DIMILK, false);
    number(C::SLE_FCALAGE, true, 24, 2);
    if (calf)
        blank(C::SLE_DPREGNANT, false);
    else
        number(C::SLE_DPREGNANT, true, heifer ? 90 : dry ? 220 : 50, 2);
    // Every type has its temperature: it sets a heifer's water intake and a light heifer's cold stress.
    number(C::SLE_TEMP, true, kNasemDefaultTemperature, lactating ? 0 : 2);
    // A calf leaves "Otluyor" as it was, only disabled; the others turn it off. "Süt Veren İnek" opens it
    // again as the settings at opening do, and turns "Otlamıyor" on.
    set(C::RB_GRAZING, dry || lactating);
    if (!calf) at(C::RB_GRAZING).checked = false;
    if (lactating) at(C::RB_NGRAZING).checked = true;
    set(C::CB_TOPOGRAFY, false);
    blank(C::SLE_DFPMILKING, false);
    blank(C::SLE_OWTRIP, false);

    // Page 2.
    blank(C::SLE_CBWEIGHT, true);
    set(C::CB_CBW_MWPARITE, !calf);
    if (!calf) at(C::CB_CBW_MWPARITE).checked = false;
    // A calf and a heifer are fed for the gain the user enters: the box is open and blank, and OK asks
    // for it.
    if (calf || heifer)
        blank(C::SLE_GRATE, true);
    else
        number(C::SLE_GRATE, true, 0.10, 2);
    // Neither a calf nor a heifer repletes body reserves: the box is blank and closed for both.
    if (calf || heifer)
        blank(C::SLE_BRES_RRATE, false);
    else
        number(C::SLE_BRES_RRATE, true, 0, 2);
    if (lactating) {
        number(C::SLE_MPROD, true, 35, 2);
        number(C::SLE_TMILKED_PERDAY, false, 2, 0);
        number(C::SLE_MILKFAT, true, 3.80, 2);
        number(C::SLE_CRUDEOREAL_PROT, true, 3.10, 2);
        number(C::SLE_MLACTOSE, true, 4.85, 2);
    } else {
        for (C c :
             {C::SLE_MPROD, C::SLE_TMILKED_PERDAY, C::SLE_MILKFAT, C::SLE_CRUDEOREAL_PROT, C::SLE_MLACTOSE})
            blank(c, false);
    }
    set(C::CB_CMCOMP_FBREED, lactating).checked = lactating;
    set(C::RB_CPROTEIN, lactating).checked = true;
    set(C::RB_RPROTEIN, lactating).checked = false;
    set(C::RB_CPROT2, lactating).checked = false;
    set(C::RB_RPROT2, lactating).checked = true;
    if (lactating)
        number(C::SLE_CRUDEOREAL_PROT2, false, 396, 2);
    else
        blank(C::SLE_CRUDEOREAL_PROT2, false);
}

void NasemAnimalForm::breedChosen() {
    if (checked(C::CB_MW_FBREED)) setNumber(C::SLE_MWEIGHT, MW_FROM_BREED(text(C::CB_ANIBREED)), 2);
    // A mature weight that is no number gives no calf weight.
    if (const auto mature = plainNumberValue(text(C::SLE_MWEIGHT)); checked(C::CB_CBW_MWPARITE) && mature)
        setNumber(C::SLE_CBWEIGHT, CBW_FROM_MW(*mature), 2);
}

void NasemAnimalForm::click(NasemControl button) {
    auto& b = at(button);
    switch (button) {
        case C::CB_MW_FBREED:
            b.checked = !b.checked;
            if (b.checked) setNumber(C::SLE_MWEIGHT, MW_FROM_BREED(text(C::CB_ANIBREED)), 2);
            break;
        case C::CB_CBW_MWPARITE:
            b.checked = !b.checked;
            if (const auto mature = plainNumberValue(text(C::SLE_MWEIGHT)); b.checked && mature)
                setNumber(C::SLE_CBWEIGHT, CBW_FROM_MW(*mature), 1);
            break;
        case C::CB_CMCOMP_FBREED:
            b.checked = !b.checked;
            break;
        case C::RB_GRAZING:
        case C::RB_NGRAZING: {
            const bool grazing = button == C::RB_GRAZING;
            at(C::RB_GRAZING).checked = grazing;
            at(C::RB_NGRAZING).checked = !grazing;
            at(C::CB_TOPOGRAFY).enabled = grazing;
            for (C c : {C::SLE_DFPMILKING, C::SLE_OWTRIP}) {
                at(c).enabled = grazing;
                setBlank(c);
            }
            break;
        }
        case C::RB_CPROTEIN:
        case C::RB_RPROTEIN:
            at(C::RB_CPROTEIN).checked = button == C::RB_CPROTEIN;
            at(C::RB_RPROTEIN).checked = button == C::RB_RPROTEIN;
            break;
        case C::RB_CPROT2:
        case C::RB_RPROT2:
            at(C::RB_CPROT2).checked = button == C::RB_CPROT2;
            at(C::RB_RPROT2).checked = button == C::RB_RPROT2;
            break;
        default:
            break;
    }
}

const std::string& NasemAnimalForm::type(NasemControl box, std::string_view typed) {
    // The number boxes' rule (pastedNumberText): a minus stays, also in a box without sign, as the
    // dialog's box keeps a pasted one: "-30" is refused by name at OK, never taken as 30; a pasted text
    // that is no number ("4a5") stays whole, to be refused by name. A minus typed as a key never reaches
    // the form there.
    at(box).text = pastedNumberText(typed);
    return text(box);
}

const std::string& NasemAnimalForm::leave(NasemControl box) {
    if (const NumberFieldRule* r = rule(box)) at(box).text = leaveNumberField(*r, text(box));
    return text(box);
}

NasemFormCheck NasemAnimalForm::check() const {
    const std::string state = nasemStateName(text(C::CB_ANITYPE));
    const AnimalDescription described = toAnimalDescription();
    auto fail = [](C c, std::string message = {}) {
        return NasemFormCheck{false, c, nasemControlPage(c), std::move(message)};
    };
    for (const auto& [c, cond] : checksOf(state)) {
        const bool empty = isNumberBlank(text(c));
        bool holds = false;
        switch (cond) {
            case Cond::E:
                holds = empty && enabled(c) && counts(c, described);
                break;
            case Cond::B:
                holds = empty && !checked(c == C::SLE_MWEIGHT ? C::CB_MW_FBREED : C::CB_CBW_MWPARITE);
                break;
            case Cond::P:
                holds = empty && enabled(C::CB_CBW_MWPARITE);
                break;
            case Cond::G:
                holds = checked(C::RB_GRAZING) && empty;
                break;
        }
        if (holds) return fail(c, blankFieldRefusal(*rule(c, state)));
    }
    // Then every other box the type reads, left blank: the run refuses it as OK does ("Diğer" reads
    // nearly every box; a dry cow her temperature, her first-parity share and, grazing, her walk).
    if (const auto blank = nasemBlankProblem(described))
        return fail(controlOfItem(blank->item), blank->message);
    // Values no animal of the type has: weights, ages, gains and milk out of the type's range, scores
    // and shares out of their scale. "Diğer" is held to the widest range of every box, as its run is,
    // whether the box is open or not; a box the animal does not read refuses only a text that is no
    // number ("1.2.3").
    const bool other = state == "Other";
    for (const auto& box : boxRules()) {
        const std::string& typed = text(box.control);
        if ((!enabled(box.control) && !other) || isNumberBlank(typed)) continue;
        const NumberFieldRule r = *rule(box.control, state);
        auto message = counts(box.control, described)
                           ? numberFieldRangeMessage(r, normaliseFieldText(r, typed))
                           : uncountedProblem(r, typed);
        if (message) return fail(box.control, *message);
    }
    if (state == "Calf")
        if (const auto problem = nasemCalfProblem(described))
            return fail(controlOfItem(problem->item), problem->message);
    if (state == "Heifer")
        if (const auto problem = nasemHeiferProblem(described))
            return fail(controlOfItem(problem->item), problem->message);
    return {};
}

AnimalDescription NasemAnimalForm::toAnimalDescription() const {
    AnimalDescription d;
    std::size_t n = 1;
    for (std::size_t i = 0; i < kNasemControls; ++i) {
        const auto c = static_cast<C>(i);
        if (c == C::RB_NGRAZING) continue;  // "Otluyor" alone tells the grazing
        const NasemControlState& s = controls_[i];
        if (const NumberFieldRule* r = rule(c))
            d.set(n, normaliseFieldText(*r, s.text));
        else if (c == C::CB_ANITYPE || c == C::CB_ANIBREED || c == C::CB_TOPOGRAFY)
            d.set(n, trimText(s.text));
        else
            d.set(n, flagText(s.checked));
        ++n;
    }
    // A weight left empty while its box asks to compute it is computed here, so that the model never
    // takes a zero weight.
    if (isNumberBlank(d.item(3)) && checked(C::CB_MW_FBREED))
        d.set(3, formatFixed(MW_FROM_BREED(text(C::CB_ANIBREED)), 2));
    if (const auto mature = plainNumberValue(d.item(3));
        isNumberBlank(d.item(17)) && checked(C::CB_CBW_MWPARITE) && mature)
        d.set(17, formatFixed(CBW_FROM_MW(*mature), 2));
    return d;
}

}  // namespace navo
