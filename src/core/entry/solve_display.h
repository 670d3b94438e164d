// What every ration window shows of a solve, and the one solve step they all run: the texts of the cost
// boxes and of the roughage and concentrate shares, the solve status of the status button, the footer
// text of a total, and the solve itself with the current ration's evaluation after it.
#pragma once

#include <string>
#include <string_view>

namespace navo {

class Progress;
class Prompter;
class RationProblem;

// The status-bar messages of a ration that cannot be solved yet: the feed and nutrient windows', and
// the group and ratio windows'.
inline constexpr std::string_view kTooLittleData = "Çözüm için yeterli veri girişi yok...";
inline constexpr std::string_view kTooLittleDataGiven = "Çözüm için yeterli veri girişi yapılmadı...";

// The texts of the cost and share boxes; an empty text clears its box (its condition fails).
struct CostBoxTexts {
    std::string optimalCost;       // `SLE_COZUM_MAL`
    std::string previousCost;      // `SLE_OCOZUM_MAL`
    std::string previousDiff;      // `SLE_COZUM_FARKI`: optimal minus previous
    std::string savedCost;         // `SLE_KCOZUM_MAL`
    std::string savedDiff;         // `SLE_KCOZUM_FARKI`: optimal minus saved
    std::string currentCost;       // `SLE_MCOZUM_MAL`: the current ration's cost
    std::string currentDiff;       // `SLE_MCOZ_FARKI`: optimal minus the current ration's cost
    std::string roughageShare;     // `SLE_KABYEM`: roughage share of the DM, %
    std::string concentrateShare;  // `SLE_KESYEM`: concentrate share of the DM, %
};

// `MALIYETVEFARKLARI`: a cost shows as width-11 text with 3 decimals when it is not 0; a difference when
// both its costs are not 0; the current ration's boxes only while a current ration exists; a share as
// text with 2 decimals (up to 100.00) centred in 11 characters when it is not 0.
CostBoxTexts costBoxTexts(const RationProblem& problem);

// The state the status button shows.
enum class SolveState {
    NotSolved,  // `SPOROLOG`, "Çözüm yapılmadı": not solved, or changed since
    Optimum,    // `OKCVAR`, "Çözüm optimum": `cSolveStatus` "E"
    NoSolution  // `EXIS`, "Çözüm Yok": `cSolveStatus` "H"
};
// `COZDURUM`: the state of the last solve, NotSolved before any.
SolveState solvedState(const RationProblem& problem);

// A footer: "# " and the total as width-11 text with 3 decimals, left-trimmed.
std::string footerText(double total);

// How a solve from a window ended.
enum class WindowSolve {
    NotSolvable,  // `lCanSolve` is false: the window shows its status-bar message
    Stopped,      // the solve was refused or stopped: only the status "H" was recorded
    Solved        // the results are in the problem, an optimum found or not
};

// The solve of every ration window: the two stages of the solve with its progress box (no report),
// then, while a current ration exists, its cost, nutrient values, ratios and group amounts.
WindowSolve solveFromWindow(RationProblem& problem, Prompter& prompter, Progress& progress);

}  // namespace navo
