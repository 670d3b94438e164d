// The frame every INRA 2018 requirement model runs in: the member's form is asked, what it confirmed is
// computed, and the result becomes the requirement set (mode 1) or a text report under the member's own
// file name in the data root's "Temp_Data", opened in the report pad (mode 2). Also the pieces the
// members share: the absorption coefficients, the report's head and value lines, the report file names.
#pragma once

#include <cmath>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/nutrition/model_report.h"
#include "core/nutrition/model_run.h"

namespace navo {

// nCaAbsCoef: the share of total calcium an animal absorbs (total = absorbable / 0.4).
inline constexpr double kInraCaAbsCoef = 0.4;
// nPAbsCoef: the share of total phosphorus an animal absorbs (total = absorbable / 0.6).
inline constexpr double kInraPAbsCoef = 0.6;

// The report files of the members, in the data root's "Temp_Data"; each run replaces its own file.
inline constexpr const char* kInraDairyCowReportFile = "GEBE_SÜT_VEREN_INEK_BM_IHTIYAÇ_RAPORU.TXT";
inline constexpr const char* kInraGrowFinishReportFile = "Büyüyen_Besi_BM_İhtiyaç-Raporu.TXT";
inline constexpr const char* kInraCullCowReportFile = "Iskarta_İnek_BM_İhtiyaç_Raporu.TXT";
inline constexpr const char* kInraBeefCowReportFile = "Etçi_İnek_BM_İhtiyaç_Raporu.TXT";
inline constexpr const char* kInraDairyEweReportFile = "Süt_Veren_Emziren_Koyun_BM_İhtiyaçları.TXT";
inline constexpr const char* kInraLambReportFile = "Büyüyen_Besi_Kuzu_BM_İhtiyaç_raporu.TXT";
inline constexpr const char* kInraDairyGoatReportFile = "Sütçü_Keçi_BM_İhtiyaç_Raporu.TXT";
inline constexpr const char* kInraYoungGoatReportFile = "BGenç_Ogl_Çebiç_BM_İhtiyaç_Raporu.TXT";

// One INRA member as the frame runs it: pure functions of the member's confirmed inputs. `compute`
// turns the inputs into the member's figures, `rows` the figures into the requirement set, `report`
// into the report text written at the given moment.
template <class Inputs, class Result>
struct InraModel {
    const char* reportFile;
    std::function<Result(const Inputs&)> compute;
    std::function<RequirementSet(const Result&)> rows;
    std::function<std::string(const Result&, const std::tm&)> report;
};

// Runs `model` on what `form` confirms (nothing when the user cancelled or closed it; the run then ends
// with nothing changed). Mode 1 returns the requirement set; mode 2 writes the report under the member's
// file name and opens it in the report pad, and returns nothing. The requirement-system tag of the
// ration is left as it was.
template <class Inputs, class Result>
std::optional<RequirementSet> runInraModel(
    ModelRunContext& context, const InraModel<Inputs, Result>& model,
    const std::type_identity_t<std::function<std::optional<Inputs>()>>& form) {
    const std::optional<Inputs> inputs = form();
    if (!inputs) return std::nullopt;
    const Result result = model.compute(*inputs);
    if (context.mode == ModelMode::Report) {
        writeModelReport(context.report, model.report(result, context.report.clock()), model.reportFile);
        return std::nullopt;
    }
    return model.rows(result);
}

// A range a form's number field keeps for its model: the field's label and both ends, which are taken,
// and what the message adds where a value past the range is a known slip (a percentage typed where
// grams a kilogram are asked).
struct InraRange {
    // The field's name in messages; a label that states the range holds "{}" where inraCaption writes it
    // ("Kondisyon skoru ({})" gives "Kondisyon skoru (0-5)").
    const char* caption;
    double low, high;
    const char* hint = nullptr;  // a sentence after the message, or none
};
// The field's name as its form's label and messages show it, its range written in where it states one.
std::string inraCaption(const InraRange& range);
// "Kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!" (and the range's hint after it) when `value` lies
// outside `range`; else nothing. NaN, what a form reads from a field holding no number ("1.2.3"), lies
// outside every range.
std::optional<std::string> inraRangeMessage(const InraRange& range, double value);

// `v` in a message in its shortest text: no decimals for a whole number, else as many as it needs, up
// to 3 (5, 5.1, -0.119).
std::string inraShortNumber(double v);
// The refusal of inputs inside their ranges that still give `figure` ("tüketim kapasitesi -0.12 UEL/Gün")
// at or below 0, which is never a limit; `inputs` names them with their values.
std::string inraNonPositiveText(std::string_view figure, std::string_view inputs);

// Why a member refuses what its form confirmed: the message, and the field it names first, where the
// form puts the focus.
template <class Field>
struct InraRefusal {
    Field field;
    std::string text;
    // The field's name when the refusal is its range's, for a form whose field holds a text that is no
    // number to say so instead ("Kondisyon skoru (0-5) bir sayı olmalıdır: 4a5"); empty otherwise.
    std::string caption = {};
};
// The refusal naming `field` when `value` lies outside `range`; else nothing.
template <class Field>
std::optional<InraRefusal<Field>> inraRangeRefusal(Field field, const InraRange& range, double value) {
    if (auto text = inraRangeMessage(range, value))
        return InraRefusal<Field>{field, std::move(*text), inraCaption(range)};
    return std::nullopt;
}
// One field of a form with its range and the value typed in it.
template <class Field>
struct InraFieldInRange {
    Field field;
    InraRange range;
    double value;
    // Whether the animal as typed reads the field (the milk's fat and protein only when it gives milk,
    // the litter's fields only with a litter, the walk only while it grazes). A field it does not read
    // keeps any number typed in it and refuses only a text that is no number (NaN), and may be left
    // blank.
    bool read = true;
    // A blank is taken as 0 (the weeks to lambing of a ewe without lambs) rather than refused.
    bool blankTaken = false;
    // A typed 0 stands for a value not known and is taken besides the range (a goat's milk protein).
    bool zeroTaken = false;
};
// A member's number fields in the order of its form's check, each with its range, its value and
// whether the animal reads it: the one table of the form's blank check and of its range check.
template <class Field>
using InraFields = std::vector<InraFieldInRange<Field>>;
// The refusal of the first of `fields` whose value lies outside its range, in the order given (the
// form's own order of checks); else nothing.
template <class Field>
std::optional<InraRefusal<Field>> inraRangeRefusal(const InraFields<Field>& fields) {
    for (const auto& f : fields) {
        if ((!f.read || (f.zeroTaken && f.value == 0)) && !std::isnan(f.value)) continue;
        if (auto r = inraRangeRefusal(f.field, f.range, f.value)) return r;
    }
    return std::nullopt;
}
// The refusal of a required field left blank: "Canlı ağırlık (kg) girilmedi: 20 ile 150 arasında bir
// değer giriniz!".
std::string inraBlankText(const InraRange& range);
// The refusal of the first of `fields`, in the order given, that the animal reads, whose blank is not
// taken and that `blank(field)` finds left blank; else nothing.
template <class Field, class Blank>
std::optional<InraRefusal<Field>> inraBlankRefusal(const InraFields<Field>& fields, Blank blank) {
    for (const auto& f : fields)
        if (f.read && !f.blankTaken && blank(f.field))
            return InraRefusal<Field>{f.field, inraBlankText(f.range)};
    return std::nullopt;
}

// The program line of the INRA reports' head.
inline constexpr const char* kInraReportProgramTitle = "OPTİMAL & MANUEL RASYON HAZIRLAMA PROGRAMI";
// The report's first seven lines: the program's head (with `programTitle`), a blank line, the title
// "INRA-2018 BESİN MADDESİ İHTİYAÇ RAPORU", a blank line and "§ HAYVAN TANIMI".
void inraReportHead(ModelReport& report, const std::tm& now,
                    std::string_view programTitle = kInraReportProgramTitle);
// A report begun with `inraReportHead` and the animal's caption `animal`, 7 blanks in.
ModelReport inraReportStart(const std::tm& now, std::string_view animal,
                            std::string_view programTitle = kInraReportProgramTitle);
// A blank line and the head of the requirements section, "§ BESİN MADDESİ İHTİYAÇLARI".
void inraRequirementsHead(ModelReport& report);
// A value line of the sheep and goat reports: 7 blanks, `label` padded to 37, N(w,d) right-aligned in 8,
// then " (unit)".
void inraValueLine(ModelReport& report, std::string_view label, double value, unsigned w, unsigned d,
                   std::string_view unit);
// A text line of the sheep and goat reports: 7 blanks, `label` padded to 37, `text` right-aligned in 8.
void inraTextLine(ModelReport& report, std::string_view label, std::string_view text);

// What an INRA member needs a day: intake (kg DM), intake capacity, net energy (UFL) and
// metabolisable protein (g PDI). The capacity is in the fill units of its kind: a goat's in the cattle
// fill unit (UEL), a sheep's in the sheep fill unit (UEM).
struct InraIntakeNeeds {
    double dmi = 0, capacity = 0, energy = 0, pdi = 0;
    const char* fillUnit = "UEL";
};
// Total and absorbable calcium and phosphorus a day, g.
struct InraCalciumPhosphorus {
    double ca = 0, caAbs = 0, p = 0, pAbs = 0;
};
// The other minerals (g) and the vitamins (IU) a day.
struct InraMineralsVitamins {
    double mg = 0, mgAbs = 0, na = 0, cl = 0, k = 0, s = 0, vitA = 0, vitD = 0, vitE = 0;
};

// The sheep and goat reports' value lines of intake, intake capacity, energy and protein, N(8,d).
void inraIntakeLines(ModelReport& report, const InraIntakeNeeds& n, unsigned d);
// The sheep and goat reports' value lines of total and absorbable calcium and phosphorus, N(w,d).
void inraCalciumPhosphorusLines(ModelReport& report, const InraCalciumPhosphorus& n, unsigned w, unsigned d);
// The milking ewe's and goat's value lines of magnesium (N(6,2)), the other minerals and the vitamins
// (N(8,2)).
void inraMineralVitaminLines(ModelReport& report, const InraMineralsVitamins& n);

// A line of the cattle reports: 7 blanks, `label` padded to `width`, `value`, then `unit`.
void inraReportLine(ModelReport& report, std::string_view label, std::size_t width, const std::string& value,
                    std::string_view unit);
// A requirement line of the cattle reports: `label` padded to 35, N(8,2), then `unit`.
void inraNeedLine(ModelReport& report, std::string_view label, double value, std::string_view unit);
// A mineral line of the cattle reports: `label` padded to 37, N(6,2), then " (g/Gün)".
void inraMineralLine(ModelReport& report, std::string_view label, double value);
// The beef and cull cows' mineral lines of total and absorbable calcium and phosphorus.
void inraCowCalciumPhosphorusLines(ModelReport& report, const InraCalciumPhosphorus& n);
// The beef cow's and the growing animal's mineral lines of total and absorbable magnesium.
void inraMagnesiumLines(ModelReport& report, double mg, double mgAbs);
// The beef cow's and the growing animal's mineral lines of sodium, chlorine and potassium.
void inraSodiumChlorinePotassiumLines(ModelReport& report, double na, double cl, double k);
// The dairy and beef cows' vitamin lines (IU a day).
void inraCowVitaminLines(ModelReport& report, double vitA, double vitD, double vitE);

}  // namespace navo
