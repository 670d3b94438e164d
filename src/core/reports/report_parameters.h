// The general data of a ration report that the report parameter dialog asks before the report is
// written (number of animals, units, how the mixing results are given, detailed or summary), and the
// dialog's rules without the window: its defaults, the animal-count formatting and its OK and cancel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

class RationProblem;
struct RationData;
struct UnitSettings;

// What the ration report writers take.
struct ReportParameters {
    std::string CHAYSAX = "1.000";  // number of animals, as typed (trimmed); reports read it as a number
    std::string CABIRIX = "Kg";     // weight unit
    std::string CPBIRIX = "Krş";    // currency unit
    // Multiplier of each feed's share of the as-fed total: 100 gives percentages, a mixer capacity
    // (kg, picked from the list or typed) the kilograms of each feed in one load.
    double NKKAPAX = 100;
    std::uint16_t NRTIPI = 2;  // 1 summary report, 2 detailed report
    bool summary() const { return NRTIPI == 1; }
    bool operator==(const ReportParameters&) const = default;
};

// The entries of the mixer-capacity list; the first is a placeholder, not a capacity.
inline constexpr std::array<std::string_view, 11> kMixerCapacityEntries = {
    "----Kg/Kg----", " 1000", " 2000", " 3000", " 4000", " 5000",
    " 6000",         " 7000", " 8000", " 9000", "10000"};

// The most characters a typed capacity may have: a number text's width.
inline constexpr int kMixerCapacityWidth = 11;

// The capacity list the dialog offers: the entries above, with the settings' mixer capacity added in
// its place by size when the list lacks it (a 500 kg mixer gets "  500" after the placeholder).
std::vector<std::string> mixerCapacityList(const UnitSettings& units);

// The capacity, kg, that a picked or typed text of the capacity box stands for: a number above 0 by the
// one number rule (readTypedNumber), in at most kMixerCapacityWidth characters. Nothing for an empty
// text, 0, the placeholder or a text that is no number.
std::optional<double> mixerCapacityOf(std::string_view text);

// The dialog's fields as the user sees them.
struct ReportParameterForm {
    std::string animalCount;   // "Hayvan sayısı:"
    std::string currencyUnit;  // "Para birimi......:"
    std::string weightUnit;    // "Ağırlık birimi....:"
    bool percent = true;       // "Yüzde (%)"; false: "Karıştırıcıda" with the capacity list
    std::string capacityText = std::string(kMixerCapacityEntries[0]);
    bool summary = false;  // "Özet"; false: "Detay"
};

// The fields a new dialog opens with: the ration's animal count, the settings' units where the
// settings hold them (else the ration's), percent, the settings' mixer capacity as its entry of
// mixerCapacityList (the placeholder when the settings hold no capacity), detailed.
ReportParameterForm reportParameterDefaults(const RationProblem& ration, const UnitSettings& units);

// The decimals of an animal count: a count with more is refused, never cut to them.
inline constexpr unsigned kAnimalCountDecimals = 3;
// The largest count of animals: no feed of up to 100 kg a head overflows the 11 characters of the
// reports' herd column (GVM) with it, and the herd heading prints it whole ("99999.999 Hay.").
inline constexpr double kMaxAnimalCount = 99999.999;

// The animal count as its field shows it after losing the focus: a decimal point, three decimals,
// right-aligned in 11 characters; 11 blanks for an empty text. Nothing for a text that is no number
// (readTypedNumber), one with a sign ("-3", pasted), one above kMaxAnimalCount or one with more than
// kAnimalCountDecimals decimals ("12,3456"): the field then keeps the text as typed, for OK to refuse,
// rather than a number cut to fit or without its sign.
std::optional<std::string> formatAnimalCount(std::string_view typed);

// The number of animals a count's text stands for: a number above 0 and at most kMaxAnimalCount with at
// most kAnimalCountDecimals decimals, read by the one number rule (readTypedNumber). Nothing for an empty
// text, 0, a negative count, a larger count, one with more decimals or a text that is no number.
std::optional<double> animalCountOf(std::string_view text);

// A field of the dialog that OK refuses.
enum class ReportField {
    AnimalCount,   // "Hayvan sayısı" holds no count (animalCountOf)
    CurrencyUnit,  // "Para birimi" holds a character the ration file cannot hold
    WeightUnit,    // "Ağırlık birimi" holds a character the ration file cannot hold
    MixerCapacity  // the mixer is chosen and its box holds no capacity (mixerCapacityOf), or one with
                   // more decimals than the report prints of it (mixingDecimals)
};

// The first field of a filled form that OK refuses, in the order of the boxes: the animal count, the
// currency and weight units (they are written into the ration file), the capacity; nothing when
// the form is accepted. The dialog then stays open with the refusal's message, and the field takes the
// focus.
std::optional<ReportField> refusedReportField(const ReportParameterForm& form);
// The message of a refused field of `form`, which names it: a text that is no number as such ("Hayvan
// sayısı bir sayı olmalıdır: 4a5"), a count or capacity with too many decimals as such ("Hayvan sayısı en
// çok 3 ondalık hane alır: 12,3456"), a unit by its character ("Para birimi "₺" içinde dosyaya yazılamayan
// bir karakter var: "₺". TL yazınız."), any other with what the field takes.
std::string reportFieldRefusal(const ReportParameterForm& form, ReportField field);

// The values of a filled form; nothing when a field is refused (refusedReportField).
std::optional<ReportParameters> reportParametersOf(const ReportParameterForm& form);

// OK: the values of the form; when the ration's parameters are marked changed, the animal count and
// the units become the ration's parameter items, to be saved with it. Nothing (and the ration
// untouched) when the form is refused.
std::optional<ReportParameters> acceptReportParameters(const ReportParameterForm& form,
                                                       RationProblem& problem);

// Cancel: the ration's parameters stay as they were, and so does their changed mark as it was when the
// dialog opened (`changedBefore`); what the user typed in the dialog counts for nothing.
void cancelReportParameters(RationProblem& problem, bool changedBefore);

// Asks the report parameters before a ration report: the dialog in the program, a script in tests.
class ReportParameterQuestion {
  public:
    virtual ~ReportParameterQuestion() = default;
    // The confirmed values, or nothing when the user cancelled (no report is then written).
    virtual std::optional<ReportParameters> ask() = 0;
};

}  // namespace navo
