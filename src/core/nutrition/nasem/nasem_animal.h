// The animal a NASEM 2021 evaluation describes: the 31-item record the ration window keeps (with its
// comma text form in the sample-ration file) and the model's animal inputs made from it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// The animal description: 31 items in the dialog's order (item n at index n - 1), numbers as number
// texts, flags as ".T." / ".F."; nothing for an item missing ("nil" in the text form).
struct AnimalDescription {
    static constexpr std::size_t kItems = 31;
    std::array<std::optional<std::string>, kItems> items;

    // Item n (1-based); "" when missing.
    std::string_view item(std::size_t n) const;
    void set(std::size_t n, std::string text) { items[n - 1] = std::move(text); }
};

// The text form: every item followed by ",", a missing item written "nil".
std::string animalDescriptionText(const AnimalDescription& animal);
// The record of a text form, or nothing when the text does not hold exactly 31 items.
std::optional<AnimalDescription> animalDescriptionFromText(std::string_view text);

// The animal's type as the model tells it apart (by `An_StatePhys`).
enum class AnimalState { LactatingCow, DryCow, Heifer, Calf, Other };
AnimalState animalStateOf(std::string_view statePhys);

// The model's numeric animal inputs, named as the model names them.
// clang-format off
#define NASEM_ANIMAL_INPUTS(X) \
    X(An_BW_mature)      /* mature body weight, kg */ \
    X(An_AgeDay)         /* age, days */ \
    X(An_BW)             /* body weight, kg */ \
    X(An_BCS)            /* body condition score, 1 to 5 */ \
    X(An_AgeCalv1st)     /* age at first calving as entered, months */ \
    X(An_LactDay)        /* days in milk */ \
    X(An_GestDay)        /* days pregnant */ \
    X(An_GestLength)     /* length of gestation, days */ \
    X(An_AgeDryFdStart)  /* age at the start of dry feed, days (calves) */ \
    X(An_Parity_rl)      /* parity as a real: 0 calf and heifer, 1 to 2 cows by first-parity share */ \
    X(Env_TempCurr)      /* ambient temperature, degrees C */ \
    X(Env_Grazing)       /* 1 when the animal grazes */ \
    X(Env_Topo)          /* climb on the way to the parlour, m */ \
    X(Env_DistParlor)    /* distance between pasture and parlour, km */ \
    X(Env_TripsParlor)   /* one-way trips to the parlour per day */ \
    X(Fet_BWbrth)        /* calf birth weight, kg */ \
    X(Trg_FrmGain)       /* target frame gain, kg/d */ \
    X(Trg_RsrvGain)      /* target body-reserve gain, kg/d */ \
    X(Trg_MilkProd)      /* milk yield, kg/d */ \
    X(Trg_MilkFatp)      /* milk fat, % */ \
    X(Trg_MilkTPp)       /* milk true protein, % */ \
    X(Trg_MilkLacp)      /* milk lactose, % */ \
    X(An_305RHA_MlkTP)   /* rolling-herd-average milk true protein, kg per 305 days */
// clang-format on

#define NASEM_DECLARE_DOUBLE(name) double name = 0;

struct NasemAnimal {
    std::string An_StatePhys;  // "Lactating Cow", "Dry Cow", "Heifer", "Calf", "Other" (or as given)
    std::string An_Breed;      // breed name
    std::string Env_TopoText;  // "Hiçbiri", "Hafif", "Orta" or "Keskin"
    NASEM_ANIMAL_INPUTS(NASEM_DECLARE_DOUBLE)
};

// The default length of gestation, days.
inline constexpr double kNasemGestLength = 283;
// The ambient temperature the dialog proposes, degrees C.
inline constexpr double kNasemDefaultTemperature = 22;

// The model's inputs from a description: the type mapped to the model's text, numbers read as their
// leading decimal number (0 for none), the age in days (30.5 a month), the parity from the type and the
// share of first-parity cows, the walk to the parlour only when grazing (and only for the types the
// dialog lets graze: cows and "Diğer"), milk protein entered as crude
// protein turned into true protein (x 0.95).
NasemAnimal nasemAnimalFrom(const AnimalDescription& animal);

}  // namespace navo
