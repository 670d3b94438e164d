// `BEEF_COW`: the daily needs of one suckler cow of a beef breed by the INRA 2018 system: intake
// capacity in UEB, dry-matter intake, energy in UFL, PDI, minerals and vitamins, from her weight,
// milk, gestation and the age of her calf; its 19 rows, 11 description lines and its report.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/nutrition/inra/inra_frame.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// A calendar day.
struct CalendarDay {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const CalendarDay&, const CalendarDay&) = default;
};
// Days from `from` to `to` (negative when `to` lies before `from`).
long daysBetween(const CalendarDay& from, const CalendarDay& to);
// A "dd/mm/yy" text (the form's mask; blanks around the parts are ignored) as a day of 2000 to 2099;
// nothing when it is no valid date.
std::optional<CalendarDay> readShortDate(std::string_view text);
// Whether the text holds no date at all (only blanks and the mask's slashes).
bool shortDateIsEmpty(std::string_view text);

// What the form `BEEF_COW_WIND` confirms, as numbers and choices.
struct InraBeefCowInputs {
    std::string cBreed = "Limousin";        // EXPIRK: "Limousin", "Sütçü ırk melezi" or "Diğer ırk"
    double nLiveWeight = 0;                 // EXPBW: kg
    double nDailyGain = 0;                  // EXPCAA: kg/d
    double nBodyCondition = 2.5;            // EXPBCS: 0 to 5
    double nMilkYield = 0;                  // EXPMY: kg/d
    std::string cParity = "Birden fazla";   // EXPPAR: "İlkine doğum" or "Birden fazla"
    std::string cActivity = "İçeride";      // EXPACT: "İçeride" or "Otlak da"
    double nGestationDays = 0;              // EXPDG: days of gestation, 0 for an open cow
    double nCalfBirthWeight = 47;           // EXPCBW: kg
    std::optional<CalendarDay> dCalfBirth;  // EXPBDT: the calf's birth; none without a suckling calf
    CalendarDay today;                      // the day the needs are computed for
};

struct InraBeefCowResult {
    InraBeefCowInputs in;
    int nParity = 2;             // 1 first calving, 2 more
    bool late = false;           // 90 days or less to calving
    long nDaysSinceCalving = 0;  // today − the calf's birth (0 without a calf)
    int nCalfMonths = 0;         // the calf's age in whole months of 30.4 days
    double nStageFactor = 0, nParityFactor = 0, nBreedFactor = 0;
    double nIntakeCapacity = 0;   // UEB/d
    double nDryMatterIntake = 0;  // kg DM/d
    double nUflMilk = 0, nUflGestation = 0, nUflGain = 0, nUflBase = 0, nUflMaintenance = 0;
    double nUflNeed = 0;  // UFL/d
    double nGestationWeeks = 0;
    double nPdiEfficiency = 0;
    double nPdiIntakePart = 0, nPdiWeightPart1 = 0, nPdiWeightPart2 = 0, nPdiMaintenance = 0;
    double nPdiMilk = 0, nPdiGestation = 0, nPdiGain = 0;
    double nPdiNeed = 0;  // g/d
    double nCaAbsorbable = 0, nCaTotal = 0, nPAbsorbable = 0, nPTotal = 0;
    double nMgAbsorbable = 0, nMgAbsCoef = 0, nMgTotal = 0;
    double nSodium = 0, nPotassium = 0, nChlorine = 0, nSulphur = 0;
    double nVitaminA = 0, nVitaminD = 0, nVitaminE = 0;
};

// The form's six number fields in the order of its blank check, then its calf birth date; a refusal
// names one of them.
enum class InraBeefCowField { Weight, Gain, Milk, Gestation, CalfWeight, Condition, CalfBirthDate };

// The ranges of the form's number fields: wide enough for every suckler cow, narrow enough to refuse
// what no cow is (a cow of 1 kg, or one gaining 100 kg a day).
inline constexpr InraRange kInraBeefCowWeightRange{"Canlı ağırlık (kg)", 250, 1200};
inline constexpr InraRange kInraBeefCowGainRange{"Ağırlık artışı (kg/gün)", 0, 1.5};
inline constexpr InraRange kInraBeefCowMilkRange{"Süt verimi (kg/gün)", 0, 40};
// The days of gestation the form takes: past 300 the energy of gestation grows without bound (500 days
// ask 135.55 UFL), while beef breeds carry up to about 293 days.
inline constexpr InraRange kInraBeefCowGestationRange{"Gebelik (gün)", 0, 300};
inline constexpr InraRange kInraBeefCowCalfWeightRange{"Buzağı doğum ağırlığı (kg)", 15, 80};
// The condition scores the form takes, as its label says.
inline constexpr InraRange kInraBeefCowConditionRange{"Kondisyon skoru ({})", 0, 5};
// The oldest calf the form takes, in days: a calf still at its mother's side is weaned within a year.
inline constexpr long kInraBeefCowOldestCalfDays = 365;

// The form's six number fields, every one required.
InraFields<InraBeefCowField> inraBeefCowFields(const InraBeefCowInputs& in);

using InraBeefCowRefusal = InraRefusal<InraBeefCowField>;
// Why "Tamam" refuses the form's inputs, or nothing: the first number field, in the order of the
// blank check, outside its range; a calf birth date after today or more than
// `kInraBeefCowOldestCalfDays` back; or inputs that leave no intake (or no magnesium absorption).
std::optional<InraBeefCowRefusal> inraBeefCowInputsMessage(const InraBeefCowInputs& in);

// The least absorbable phosphorus of a suckler cow, g/d: what her intake (kg DM), live weight (kg) and
// milk (kg/d) take for maintenance and milk.
double inraBeefCowPhosphorusFloor(double dmi, double liveWeight, double milk);

// IC_CALC, ENERGY_REQ, PROT_REQ and MIN_WIT_REQ.
InraBeefCowResult computeInraBeefCow(const InraBeefCowInputs& in);
// REQ_BCOW and DESC_BEEF_COW: the 19 rows and the 11 description lines.
RequirementSet inraBeefCowRequirementSet(const InraBeefCowResult& r);
// OUTPUT: the report written at `now`.
std::string inraBeefCowReport(const InraBeefCowResult& r, const std::tm& now);

// The member as the frame runs it.
const InraModel<InraBeefCowInputs, InraBeefCowResult>& inraBeefCowModel();

}  // namespace navo
