// The rules of the percent-of-intake group limit dialog `YZDE_GRUP_GIR`: the ration's dry-matter intake
// from its intake row ("KMT", else "DMI"), and a group limit as a percentage of it.
#pragma once

#include <string>
#include <string_view>

namespace navo {

class RationProblem;

inline constexpr std::string_view kNoIntakeRow = "Besin maddesi ihtiyaçları girilmedi/hesaplanmadı!";

// The intake the dialog works with, or why it closes at once.
struct IntakeForPercent {
    double intake = 0.0;
    std::string intakeText;  // width 11 with 4 decimals
    std::string error;       // no intake row: an error box (caption "Hata..."), the dialog ends with 0
    std::string notice;      // the intake is 0: an information box (caption "Uyarı..."), result 0
    bool usable() const { return error.empty() && notice.empty(); }
};

// "KMT" wins over "DMI"; the intake is `ACTKMTDEGERI` of that row.
IntakeForPercent intakeForPercent(const RationProblem& problem);

// The percentage typed or chosen, cleaned to 2 decimals (`SDAYA`); a "%" may follow it ("12,5%"). Empty
// when it is no number by the one number rule ("1.2.3", "4a5" pasted), one with a sign ("-3", pasted), one
// with more than 2 decimals (never cut) or one whose whole part does not fit the 11 characters.
std::string cleanPercent(std::string_view typed);
// Whether a typed text is one to confirm: more than an emptied box, a minus or separator alone or white
// space (a percentage, or a text refused by name).
bool typedPercent(std::string_view typed);
// The refusal of a text that is no percentage, naming the box and showing the text: "İstenen oran (%) bir
// sayı olmalıdır: 4a5" for a text that is no number, "İstenen oran (%) en çok 2 ondalık hane alır: 12.555"
// for one with more decimals than the box holds.
std::string percentRefusal(std::string_view typed);

// The limit of `percent` (a cleaned percentage) of `intake`: width 11 with 3 decimals, rounded to 3
// decimals; empty for an empty percentage.
std::string percentOfIntake(std::string_view percent, double intake);

}  // namespace navo
