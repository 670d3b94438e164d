// The behaviour of the NASEM 2021 animal-description dialog without its widgets: the text, enabled and
// checked state of every control of its two pages, the defaults per animal type, the breed and click
// handling, the number boxes' typing and leaving, the checks at OK and the animal description it gives.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrition/nasem/nasem_animal.h"
#include "core/nutrition/number_field.h"

namespace navo {

// The dialog's controls by their exported names (page 1, then page 2, in declaration order).
enum class NasemControl {
    // Page 1 "Hayvan Tanımı/Yönetim".
    CB_ANITYPE,      // animal type list
    CB_ANIBREED,     // breed list
    SLE_MWEIGHT,     // mature weight, kg
    CB_MW_FBREED,    // mature weight from the breed
    SLE_AGE,         // age, months
    SLE_BWEIGHT,     // body weight, kg
    SLE_CSCORE,      // body condition score
    SLE_PFPARITY,    // share of first-parity animals, %
    SLE_DIMILK,      // days in milk
    SLE_FCALAGE,     // age at first calving, months
    SLE_DPREGNANT,   // days pregnant
    SLE_TEMP,        // ambient temperature, degrees C
    RB_GRAZING,      // "Otluyor"
    RB_NGRAZING,     // "Otlamıyor"
    CB_TOPOGRAFY,    // topography list
    SLE_DFPMILKING,  // distance between pasture and parlour, km
    SLE_OWTRIP,      // one-way trips per day
    // Page 2 "Üretim".
    SLE_CBWEIGHT,          // calf birth weight, kg
    CB_CBW_MWPARITE,       // calf birth weight from the mature weight
    SLE_GRATE,             // growth rate, kg/day
    SLE_BRES_RRATE,        // body-reserve repletion rate, kg/day
    SLE_MPROD,             // milk yield, kg/day
    SLE_TMILKED_PERDAY,    // milkings per day
    CB_CMCOMP_FBREED,      // milk composition from the breed
    SLE_MILKFAT,           // milk fat, %
    RB_CPROTEIN,           // milk protein box holds crude protein
    RB_RPROTEIN,           // milk protein box holds true protein
    SLE_CRUDEOREAL_PROT,   // milk protein, %
    SLE_MLACTOSE,          // milk lactose, %
    RB_CPROT2,             // herd average as crude protein
    RB_RPROT2,             // herd average as true protein
    SLE_CRUDEOREAL_PROT2,  // rolling herd average of milk protein, kg per 305 days
    Count
};
inline constexpr std::size_t kNasemControls = static_cast<std::size_t>(NasemControl::Count);

// The page a control is on: 1 or 2.
int nasemControlPage(NasemControl control);

// What a control shows: its text (a list's current item; empty for boxes and buttons), whether it is
// enabled and whether it is ticked or on.
struct NasemControlState {
    std::string text;
    bool enabled = true;
    bool checked = false;
};

// The result of OK: accepted, or the control to show with its page and the message that names it.
struct NasemFormCheck {
    bool accepted = true;
    NasemControl control = NasemControl::CB_ANITYPE;
    int page = 1;
    std::string message;  // the refused value, or the required box left empty, named
};

// The animal types as the type list shows them, in its order.
inline constexpr std::array<const char*, 5> kNasemAnimalTypes = {"Süt Veren İnek", "Kurudaki İnek", "Düve",
                                                                 "Buzağı", "Diğer"};
// The topography list, in its order.
inline constexpr std::array<const char*, 4> kNasemTopographies = {"Hiçbiri", "Hafif", "Orta", "Keskin"};

// The model's state name of a shown animal type ("Süt Veren İnek" "Lactating Cow"); "Other" for any
// other text.
std::string nasemStateName(std::string_view shownType);

// What makes a described animal one the model run refuses.
enum class NasemProblemKind {
    BoxRefuses,     // a number its dialog's box would refuse, or a needed number left blank
    NoCalfGrowth,   // a calf without a growth rate: the user is sent back to the dialog
    HeavierHeifer,  // a heifer heavier than her mature weight
    UnknownType,    // a type text that is none of the type list's (an edited file, another encoding)
    UnknownBreed    // a breed text that is none of the breed list's (kNrc2001Breeds)
};

// A number item of an animal description that its dialog's box would refuse.
struct NasemAnimalProblem {
    std::size_t item;                                      // 1-based
    std::string message;                                   // names the box, its range and the value
    NasemProblemKind kind = NasemProblemKind::BoxRefuses;  // why the run refuses the animal
};
// Every number item of `animal` that is not blank and not a plain number inside its box's range for the
// animal's type: what the model run refuses. The range table is the dialog's own; the boxes the animal
// as described does not read (the walk to the parlour without grazing, the milk's fat, protein and
// lactose of a "Diğer" animal without milk, the milkings a day) refuse only a text that is no number. A cow
// in milk has her milk's fat, protein and lactose read also at 0 kg of milk.
std::vector<NasemAnimalProblem> nasemAnimalProblems(const AnimalDescription& animal);
// The first box the animal's type reads (NasemAnimalForm::reads; the pasture boxes only while it
// grazes, the milk's composition only while it gives milk) that is blank, named with its range ("Çevre
// Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!"): a blank is no value, and
// would read as 0; a heifer's blank temperature too (her water intake, and a light heifer's cold stress,
// read it), also one stored while her dialog kept the box closed.
std::optional<NasemAnimalProblem> nasemBlankProblem(const AnimalDescription& animal);
// An animal whose type text (item 1) is none of kNasemAnimalTypes, named with its text: it would run as
// "Diğer", without a word.
std::optional<NasemAnimalProblem> nasemTypeProblem(const AnimalDescription& animal);
// An animal whose breed text (item 2) is none of the breed list's, named with its text: it would run as
// another breed (a milk yield, a mature weight and a milk calcium of their own), without a word.
std::optional<NasemAnimalProblem> nasemBreedProblem(const AnimalDescription& animal);
// The refusal of a number box's item whatever it holds: the box, its range and the value, or the box
// and its range for a blank item (a value left blank, or refused when its file was read). Empty for a
// control without a range.
std::string nasemRangeRefusal(const AnimalDescription& animal, NasemControl box);

// Why a run does not take a stored calf whose growth rate is blank (described while her dialog kept
// that box closed): the model would judge her at no gain. The message sends the user to the dialog.
inline constexpr std::string_view kNasemNoCalfGrowth =
    "Buzağının büyüme hızı girilmemiş... \"Yeni Hayvan Tanımı\" ile buzağıyı yeniden tanımlayıp "
    "\"Üretim\" sayfasında \"Büyüme Hızı (kg/gün)\" değerini giriniz.";
// Why a described calf cannot be evaluated although each of her numbers is inside its box's range: a
// blank growth rate (item 19, kNasemNoCalfGrowth). Nothing for any other animal. (Her weight range ends
// below every mature weight, so she is never heavier than the cow she grows into.)
std::optional<NasemAnimalProblem> nasemCalfProblem(const AnimalDescription& animal);

// Why a described heifer cannot be evaluated although each of her numbers is inside its box's range: a
// body weight above her mature weight (item 6), where her protein use turns negative. Nothing for any
// other animal.
std::optional<NasemAnimalProblem> nasemHeiferProblem(const AnimalDescription& animal);

// Why the model run refuses a described animal, or nothing: a type it does not know (nasemTypeProblem),
// the first of nasemAnimalProblems, a calf without a growth rate (nasemCalfProblem), a heifer heavier
// than her mature weight, a box the type reads left blank (nasemBlankProblem), in this order. The run
// and the window's intake estimates ask it.
std::optional<NasemAnimalProblem> nasemAnimalRefusal(const AnimalDescription& animal);

class NasemAnimalForm {
  public:
    // `POSTINIT` of both pages and `ATYPESELECTED`: the defaults and the settings at opening.
    void open();

    const NasemControlState& state(NasemControl c) const { return controls_[index(c)]; }
    const std::string& text(NasemControl c) const { return state(c).text; }
    bool enabled(NasemControl c) const { return state(c).enabled; }
    bool checked(NasemControl c) const { return state(c).checked; }
    // The number rule of an edit box (its caption, decimals and widest range), or null for other
    // controls.
    static const NumberFieldRule* rule(NasemControl c);
    // The rule of an edit box for an animal of the model state `state` ("Calf" ...): the type's own
    // range where the type reads the box, the widest range otherwise and for "Other".
    static std::optional<NumberFieldRule> rule(NasemControl c, std::string_view state);
    // Whether the run reads the box for an animal of `state`: the model computes with it or the report
    // prints it. "Other" reads every box but the share of first-parity cows and the milkings a day.
    static bool reads(NasemControl c, std::string_view state);

    // A list's new current item: the type list runs the type settings when the type changes
    // (`ATYPESELECTED2`), the breed list the breed handling (`HIRKISELECT`).
    void select(NasemControl list, std::string_view item);
    // A click on a check box (toggles it) or a radio button (turns it on), with its handling.
    void click(NasemControl button);
    // `CHGALPHA2`: the text typed into an edit box, kept by the number boxes' rule (pastedNumberText: a
    // minus kept, also in a box without sign, and a text that is no number kept whole, for OK to refuse
    // by name); returns what the box holds now.
    const std::string& type(NasemControl box, std::string_view typed);
    // `SDAYA`: the box's text formatted as leaving it writes it; returns what the box holds now.
    const std::string& leave(NasemControl box);

    // `PB_TAMAM`'s checks for the shown type: the empty-box checks in their order (an empty required box
    // is named with its range), then any other box the type reads left blank (nasemBlankProblem), then
    // the range of every enabled, filled number box, as the run checks it (nasemAnimalProblems). "Diğer"
    // has only the run's blank check, and every filled box is held to its widest range.
    NasemFormCheck check() const;
    // The 31-item animal description of the controls; number boxes as they read after leaving them.
    AnimalDescription toAnimalDescription() const;

  private:
    static std::size_t index(NasemControl c) { return static_cast<std::size_t>(c); }
    NasemControlState& at(NasemControl c) { return controls_[index(c)]; }
    void setNumber(NasemControl c, double value, unsigned decimals);
    void setBlank(NasemControl c) { at(c).text.clear(); }
    void applyTypeSettings();
    // "Diğer": the boxes it reads open, the share of first-parity cows it does not read closes.
    void openForOther();
    void breedChosen();

    std::array<NasemControlState, kNasemControls> controls_{};
    std::string shownType_;  // `NHAYTIPNO`: the type whose settings were applied last
};

}  // namespace navo
