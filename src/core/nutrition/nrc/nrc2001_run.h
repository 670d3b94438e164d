// One run of the NRC 2001 dairy model (`NRDAIRYCATLE01`): the three-page dialog, the computation, then
// the requirement set (mode 1) or the report in the report pad (mode 2). Also what the dialog's pages
// hold (`Nrc2001PageValues`), their defaults and lists, the inputs they describe and the OK check.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/nutrition/model_run.h"
#include "core/nutrition/nrc/nrc2001_model.h"

namespace navo {

// The values of the dialog's three pages in the layout of the remembered inputs `aNrc01PageInputs`:
// texts as shown, list choices as their 1-based item number, ticks and radio selections as ".T." or
// ".F.". The dialog gives every element; the memory keeps some only for their animal type.
using Nrc2001PageValues = std::array<std::vector<std::string>, 3>;
// The text of element `i` of `page` (0 to 2); empty where the page holds fewer elements.
const std::string& nrc2001PageText(const Nrc2001PageValues& v, int page, std::size_t i);

// The elements of page 1 ("Hayvan Tanımı"), 14 in all.
struct Nrc2001Page1 {
    enum Item : std::size_t {
        Type,             // CB_HAYTIPI: 1 lactating cow, 2 dry cow, 3 heifer, 4 calf
        Age,              // SLE_YAS
        Weight,           // SLE_CA
        DaysPregnant,     // SLE_GEBSUR
        Condition,        // SLE_KS
        DaysInMilk,       // SLE_SVSURE
        Lactation,        // SLE_LAKSA
        CalvingAge,       // SLE_BLAMAYASI
        CalvingInterval,  // SLE_BLAMARALIGI
        Gain,             // SLE_ADG (remembered for the heifer and the calf)
        GainFromModel,    // CB_ADG_MODEL (remembered for the heifer)
        CalfWeight,       // SLE_BCA (remembered for the calf)
        CalfTemperature,  // SLE_BSICAKLIK (remembered for the calf)
        CalfFeeding,      // CB_BSEKLI (remembered for the calf)
        Count
    };
};
// The elements of page 2 ("Verim"), 11 in all.
struct Nrc2001Page2 {
    enum Item : std::size_t {
        Breed,            // CB_HIRKI
        MatureWeight,     // SLE_ERGAG
        MatureFromBreed,  // CB_ERAGIRKORTHES
        BirthWeight,      // SLE_BDOGAG
        BirthFromMature,  // CB_BDAG_ERAGHES
        MilkYield,        // SLE_SV
        MilkFat,          // SLE_SYAGI
        CrudeProtein,     // RADIOBUTTON1
        TrueProtein,      // RADIOBUTTON2
        MilkProtein,      // SLE_SPROTEINI
        MilkLactose,      // SLE_LAKTOZ
        Count
    };
};
// The elements of page 3 ("Menajman/Çevre"), 15 in all.
struct Nrc2001Page3 {
    enum Item : std::size_t {
        Temperature,      // SLE_TEMP
        PrevTemperature,  // SLE_PTEMP
        WindSpeed,        // SLE_WINSPEED
        NotGrazing,       // RB_OTLAMIYOR
        Grazing,          // RB_OTLUYOR
        Topography,       // CB_TPGRFY
        Distance,         // SLE_DISTANCE
        Trips,            // SLE_OWTRIP
        Coat,             // CB_COATCON
        HeatStress,       // CB_HSTRES
        HairDepth,        // SLE_HDEPTH
        Tdn,              // CB_BTDN, its displayed text
        ForageNdf,        // CB_KY_NDF
        Fat,              // SLE_FAT
        NightCooling,     // CB_NCOOL
        Count
    };
};

// The dialog's lists, in order.
inline constexpr std::array<const char*, 4> kNrc2001TypeTexts = {"Süt Veren İnek", "Kurudaki İnek",
                                                                 "Damızlık Düve", "Buzağı/Dana"};
inline constexpr std::array<const char*, 4> kNrc2001CalfFeedingTexts = {
    "Damızlık-Süt/İkame yemi", "Besi-Süt/İkame yemi", "Süt/İkame + Başlatma (%60-40)", "Sütten Kesilmiş"};
inline constexpr std::array<const char*, 2> kNrc2001TopographyTexts = {"Düz arazi", "Tepeli"};
inline constexpr std::array<const char*, 4> kNrc2001CoatTexts = {
    "Temiz/kuru", "Biraz çamurlu", "Islak ve keçeleşmiş", "Kar ve çamurla kaplı"};
inline constexpr std::array<const char*, 3> kNrc2001HeatStressTexts = {"Yok", "Yüzeysel hızlı soluma",
                                                                       "Açık ağız soluma"};
inline constexpr std::array<const char*, 2> kNrc2001NightCoolingTexts = {"Hayır", "Evet"};
inline constexpr std::array<const char*, 9> kNrc2001TdnTexts = {"50", "55", "60", "65", "70",
                                                                "75", "80", "85", "90"};
inline constexpr std::array<const char*, 5> kNrc2001ForageNdfTexts = {"15", "16", "17", "18", "19"};

// A tick or selection as the values hold it, and read back (only ".T." is true).
inline const char* nrc2001Logical(bool value) {
    return value ? ".T." : ".F.";
}
bool nrc2001IsTrue(const std::string& text);

// The values of a fresh dialog: a lactating cow, the defaults of every page.
Nrc2001PageValues nrc2001DefaultPages();
// What OK remembers of the values: every element, but the heifer's gain elements only for a heifer and
// the calf's only for a calf.
Nrc2001PageValues nrc2001Remembered(const Nrc2001PageValues& values);
// The TDN box's text as it is read and remembered: a number with "." and without trailing zeros, a
// decimal comma read as the point ("62,5" "62.5", "60" "60"); empty when it is not one number without
// sign by the one number rule ("abc", "6a5", "-60").
std::string nrc2001TdnText(const std::string& text);

// The animal type of the values; nothing for an item outside the list.
std::optional<Nrc2001Animal> nrc2001PageAnimal(const Nrc2001PageValues& values);
// The inputs the values describe for their animal type: the calf reads its four page-1 values, the
// other types the common values and their own; a mature weight from the breed and a birth weight from
// the mature weight when their boxes are ticked; the pasture only when grazing.
Nrc2001Inputs nrc2001InputsFromPages(const Nrc2001PageValues& values);

// Why OK keeps the dialog open: the page (0 to 2) and element of the field to focus, and the message to
// show (a blank required field is named with its range).
struct Nrc2001Refusal {
    int page = 0;
    std::size_t item = 0;
    std::string message;
};
// The OK check: every field the type reads left blank, in page order (but one its ticked box stands in
// for, and the lactose, whose blank is "not given"; the pasture fields only when grazing, the milk's only
// while the cow gives milk), then a condition score that is no whole number from 1 to 5, a TDN that is no
// number from 50 to 90 or has more than 2 decimals, a number the type reads outside its range or with
// more decimals than its field holds (nrc2001_ranges.h; not a field its ticked box stands in for), a
// heifer heavier than her mature weight, and a live weight not above the
// conceptus weight.
std::optional<Nrc2001Refusal> nrc2001CheckPages(const Nrc2001PageValues& values);

// The model's dialog; the user interface implements it, tests script it.
class Nrc2001Dialogs {
  public:
    virtual ~Nrc2001Dialogs() = default;
    // `NRDCATLE2001`, opened on `remembered` (the memory; an empty page keeps its defaults). Returns
    // every page value at OK, checked by nrc2001CheckPages; nothing when cancelled.
    virtual std::optional<Nrc2001PageValues> describeAnimal(const Nrc2001PageValues& remembered) = 0;
};

// Runs the model. The dialog is filled as model_memory.h says; cancelling it changes nothing. Mode 1
// returns the requirement set with the animal's record (what OK remembers of the pages), which the
// transfer writes into the ration; mode 2 keeps those pages as the report's own inputs, writes the report
// and opens it in the report pad, and returns nothing. No run changes the ration itself.
std::optional<RequirementSet> runNrc2001(ModelRunContext& context, Nrc2001Dialogs& dialogs);

}  // namespace navo
