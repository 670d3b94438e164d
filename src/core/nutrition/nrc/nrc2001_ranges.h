// The NRC 2001 dairy model's number inputs with the range each accepts: one table used by the model's
// dialog at OK, by the sample-ration file's reader and by the evaluation before it runs, so that an
// age, weight or yield the dialog would refuse (1e30, inf, nan, a negative weight) is refused wherever
// it comes from.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrition/number_field.h"

namespace navo {

// Which animal types read a field.
enum class Nrc2001FieldUse {
    Adults,     // every type but the young calf
    Cows,       // the lactating and the dry cow
    Heifer,     // the replacement heifer
    Lactating,  // the lactating cow
    Milk,       // the lactating cow, while she gives milk (a milk yield above 0)
    Calf,       // the young calf
    Grazing,    // the lactating and the dry cow, while they graze (a heifer's walk is a share of her weight)
};

// One number field of the dialog: where the dialog holds it, its range, and where the evaluation's
// animal array holds it.
struct Nrc2001FieldRange {
    int page;                  // the dialog's page, 0 to 2
    std::size_t item;          // the element of the page (Nrc2001Page1/2/3)
    NumberFieldRule rule;      // its caption, range and decimals
    Nrc2001FieldUse use;       // the types that read it
    std::size_t element;       // 1-based position in the animal array of its types
    std::size_t unlessTicked;  // the array element of the box that computes it instead (0: none)
    // The same box on the dialog's page (the field's own page): while it is ticked the field is not
    // read, so neither required nor checked.
    std::optional<std::size_t> tickItem = std::nullopt;
};

// The table, in the dialog's page order.
const std::vector<Nrc2001FieldRange>& nrc2001FieldRanges();

// Whether an animal of `type` ("Young Calf", "Replacement Heifer", "Lactating Cow", "Dry Cow") reads a
// field of this use; a grazing field only while it grazes, a milk field only while the cow gives milk.
bool nrc2001FieldUsed(Nrc2001FieldUse use, std::string_view type, bool grazing, bool milking = true);

// Whether a blank of a field the type reads is taken: only where the dialog writes what a blank means
// (the lactose, "girilmedi"). Every other field the type reads is refused blank, by name: a blank would
// read as 0.
bool nrc2001BlankTaken(const Nrc2001FieldRange& field);

// The rule of a dialog field (its caption and decimals, and the range of the first type that reads it;
// nrc2001CheckPages checks each type against its own), or null for a field without one.
const NumberFieldRule* nrc2001FieldRule(int page, std::size_t item);

// An input's description line: `label` and `value` written with the decimals of its dialog field (page,
// item), so that a report and the ration's description show the figure the model used as it was typed
// ("SÜT VERİMİ (Kg/Gün): 35.4").
std::string nrc2001FieldLine(std::string_view label, double value, int page, std::size_t item);

// The ration's TDN, picked from its list or typed, in % (page 3's Tdn): no element of the animal arrays,
// so kept beside the table.
const NumberFieldRule& nrc2001TdnRule();

// A replacement heifer heavier than her mature weight (typed, or the breed's): the refusal of her live
// weight, its range's top lowered to the mature weight ("Düvenin canlı ağırlığı ergin ağırlığından büyük
// olamaz. Canlı ağırlık (kg) 40 ile 682 arasında olmalıdır: 700"); nothing while she is not, or while
// either weight lies outside its own range (its own check refuses it).
std::optional<std::string> nrc2001HeiferWeightProblem(std::string_view weight, double matureWeight);

// The element of an adult's animal array that holds the milk yield (1-based).
inline constexpr std::size_t kNrc2001MilkElement = 28;

// A lactating cow ("Süt Veren İnek") whose milk yield is 0: the refusal that sends her to the dry cow,
// for the lactating cow's minerals are those of a cow in milk ("Süt verimi (kg/gün) Süt Veren İnek için
// 0'dan büyük olmalıdır: süt vermeyen inek için Kurudaki İnek seçiniz!"); nothing for any other text
// (her milk's range, from 0.1 kg, refuses the rest).
std::optional<std::string> nrc2001NoMilkProblem(std::string_view milkYield);

// One refused element of an animal array.
struct Nrc2001ArrayProblem {
    std::size_t element;  // 1-based
    std::string message;
};
// Every element of an animal array ("Young Calf" and its 3 items, or an adult type and its 31) whose
// text is refused by its field's range (a lactating cow's milk of 0 by nrc2001NoMilkProblem), for the
// type the array names, and then a heifer heavier than her mature weight. Elements a ticked box computes are
// not read and not checked, nor the pasture of an animal that does not graze or the milk of a cow that gives
// none.
std::vector<Nrc2001ArrayProblem> nrc2001ArrayProblems(std::span<const std::string> texts, bool calf,
                                                      std::string_view type);

// Every element of an animal array that the type reads but that is blank (a cow's age, her temperature,
// a grazing cow's distance), but the lactose (nrc2001BlankTaken): a blank would read as 0, so the run
// refuses it with the field and its range ("Sıcaklık (°C) girilmedi: -50 ile 55 arasında bir tam sayı
// giriniz!"), as the dialog's OK does.
std::vector<Nrc2001ArrayProblem> nrc2001BlankProblems(std::span<const std::string> texts, bool calf,
                                                      std::string_view type);

// The refusal of element `element` (1-based) of a calf's or an adult's animal array by its field's
// range for the type the array names (element 1), whatever it holds: the field, its range and the
// value, or the field and its range for a blank element. Nothing when no field of that type is held
// there.
std::optional<std::string> nrc2001RangeRefusal(std::span<const std::string> texts, bool calf,
                                               std::size_t element);

}  // namespace navo
