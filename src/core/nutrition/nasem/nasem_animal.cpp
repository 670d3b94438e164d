#include "core/nutrition/nasem/nasem_animal.h"

#include <algorithm>
#include <utility>

#include "core/common/utf8_text.h"
#include "core/nutrition/number_field.h"

namespace navo {

namespace {

constexpr std::pair<std::string_view, std::string_view> kTypeTexts[] = {
    {"Buzağı", "Calf"}, {"Süt Veren İnek", "Lactating Cow"}, {"Kurudaki İnek", "Dry Cow"}, {"Düve", "Heifer"},
    {"Diğer", "Other"},
};

constexpr std::pair<std::string_view, double> kTopography[] = {
    {"Hiçbiri", 0}, {"Hafif", 50}, {"Orta", 200}, {"Keskin", 500}};

}  // namespace

std::string_view AnimalDescription::item(std::size_t n) const {
    const auto& v = items[n - 1];
    return v ? std::string_view(*v) : std::string_view();
}

std::string animalDescriptionText(const AnimalDescription& animal) {
    std::string text;
    for (const auto& item : animal.items) {
        text += item ? *item : "nil";
        text += ',';
    }
    return text;
}

std::optional<AnimalDescription> animalDescriptionFromText(std::string_view text) {
    text = trimBlanks(text);
    AnimalDescription animal;
    std::size_t n = 0;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        if (n == AnimalDescription::kItems) return std::nullopt;
        // "nil" with blanks around is the writer's "nil" too: the writer trims every item.
        if (trimBlanks(item) != "nil") animal.items[n] = std::string(item);
        ++n;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (n != AnimalDescription::kItems) return std::nullopt;
    return animal;
}

AnimalState animalStateOf(std::string_view statePhys) {
    if (statePhys.starts_with("Lactating Cow")) return AnimalState::LactatingCow;
    if (statePhys.starts_with("Dry Cow")) return AnimalState::DryCow;
    if (statePhys.starts_with("Heifer")) return AnimalState::Heifer;
    if (statePhys.starts_with("Calf")) return AnimalState::Calf;
    return AnimalState::Other;
}

NasemAnimal nasemAnimalFrom(const AnimalDescription& d) {
    // Each number by the rule the dialog's and the run's checks read it with.
    auto number = [&](std::size_t n) { return modelFieldValue(d.item(n)); };
    auto flag = [&](std::size_t n) { return d.item(n) == ".T."; };
    NasemAnimal a;
    const std::string type = trimText(d.item(1));
    a.An_StatePhys = type;
    for (const auto& [turkish, model] : kTypeTexts)
        if (type == turkish) a.An_StatePhys = std::string(model);
    a.An_Breed = trimText(d.item(2));
    a.An_BW_mature = number(3);
    a.An_AgeDay = number(5) * 30.5;
    a.An_BW = number(6);
    a.An_BCS = number(7);
    a.An_LactDay = number(9);
    a.An_AgeCalv1st = number(10);
    a.An_GestDay = number(11);
    a.An_GestLength = kNasemGestLength;
    a.Env_TempCurr = number(12);
    a.Env_TopoText = trimText(d.item(14));
    // Only the types whose dialog opens "Otluyor" graze: a heifer or a calf marked grazing in an edited
    // file walks to no parlour, as the dialog could not have described her walk.
    const AnimalState state = animalStateOf(a.An_StatePhys);
    const bool mayGraze =
        state == AnimalState::LactatingCow || state == AnimalState::DryCow || state == AnimalState::Other;
    if (mayGraze && flag(13)) {
        a.Env_Grazing = 1;
        for (const auto& [text, climb] : kTopography)
            if (a.Env_TopoText == text) a.Env_Topo = climb;
        a.Env_DistParlor = number(15);
        a.Env_TripsParlor = number(16);
    }
    a.Fet_BWbrth = number(17);
    a.Trg_FrmGain = number(19);
    a.Trg_RsrvGain = number(20);
    a.Trg_MilkProd = number(21);
    a.Trg_MilkFatp = number(24);
    // Milk protein entered as crude protein is taken as true protein at 95 % of it.
    a.Trg_MilkTPp = number(27) * (flag(25) ? 0.95 : 1.0);
    a.Trg_MilkLacp = number(28);
    a.An_305RHA_MlkTP = number(31) * (flag(29) ? 0.95 : 1.0);
    // Cows: parity 2 less the share of first-parity cows (1 for a herd of first calvers only).
    switch (state) {
        case AnimalState::LactatingCow:
        case AnimalState::DryCow:
            a.An_Parity_rl = 2 - std::clamp(number(8), 0.0, 100.0) / 100;
            break;
        case AnimalState::Calf:
        case AnimalState::Heifer:
            a.An_Parity_rl = 0;
            break;
        case AnimalState::Other:
            a.An_Parity_rl = 2;
            break;
    }
    return a;
}

}  // namespace navo
