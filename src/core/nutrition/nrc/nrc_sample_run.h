// One run of the NRC 2001 evaluation model on the sample ration (`HESAPYURUT`): the checks, the ration
// rows with the kilograms of dry matter eaten (cell 96) and the price (cell 97), the total dry matter,
// the model's report, requirement rows and predicted intake, and in the intake estimate the amounts
// rescaled to the predicted intake through the percentages.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/nutrition/nrc/nrc2001_evaluation_run.h"
#include "core/nutrition/nrc/nrc_sample_ration.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

class Prompter;

// Why a run does not start (an information box "Uyarı..." with the text).
inline constexpr std::string_view kNoAnimalDescribed = "Hayvan tanımları yapılmadı...";
inline constexpr std::string_view kNoFeedsChosen = "Yem maddeleri seçimi yapılmadı...";
inline constexpr std::string_view kNoAmountsEntered = "Yem maddesi miktarları girilmedi...";
inline constexpr std::string_view kAmountsOutOfRange =
    "Yem maddesi miktarları 0 ile 99999 kg/gün, yüzdeleri 0 ile 100, fiyatları 0 ile 9999999 arasında "
    "olmalıdır...";

// What the model is handed.
struct SampleRunSetup {
    std::vector<Nrc2001RationRow> aRation;  // each feed's library row, kg DM eaten and its price
    double nTotDM = 0;                      // total dry matter, kg/day
    std::vector<double> aDmAmounts;         // as-fed basis: kg DM of each row
    std::vector<double> aDmShares;          // as-fed basis: each row's % of the total DM (none at 0)
};

// Steps 1 to 6 of the run: the checks (an amount, percent or price cell outside its range included),
// then the rows and the total. The text of a refusal.
std::variant<SampleRunSetup, std::string_view> prepareSampleRun(const NrcSampleRation& ration);

// What the window reads of the model after a run.
struct SampleModelResult {
    bool ran = false;        // false: the model refused (and said why)
    std::string SREPORT;     // the report text
    RequirementSet ABMREQM;  // the requirement rows and the description lines
    double DMITAHMIN = 0;    // the predicted intake of an intake estimate, kg DM/day
};

// Runs `NRC_DAIRYCATLE_2001` on the prepared rows for the described animal: the report of the ticked
// sections (`choices`, 1 to 11), or the intake estimate with `dmiMode`. A refusal is shown as an
// information box "Uyarı..." with the model's text.
SampleModelResult runSampleModel(const SampleRunSetup& setup, const NrcSampleRation& ration,
                                 const std::vector<int>& choices, bool dmiMode, Prompter& prompter,
                                 const ReportClock& clock = localNow);

// The amount total after an intake estimate of `dmi` kg DM: on the dry-matter basis the estimate itself,
// on the as-fed basis the as-fed amounts that give each feed its dry-matter share of it; a width-11
// text with 3 decimals.
std::string sampleRescaledTotal(const SampleRunSetup& setup, const NrcSampleRation& ration, double dmi);

// The ticked report sections allowed for an animal type (`OPENREPSECE`): 1 and 11 for every type, 2 to
// 9 for the others, 10 for the cows.
bool sampleSectionAllowed(std::optional<Nrc2001Animal> animal, int section);

}  // namespace navo
