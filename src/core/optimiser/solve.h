// The least-cost solve in two stages. `solveRation` reads the ration problem, builds the linear
// programme, runs the simplex with the progress box and turns the final basis into results; it changes
// nothing in the problem. `applySolution` writes such an outcome into the ration rows and globals.
// Between the two a caller may ask the user something (the report parameters) or drop the outcome.
//
// Shadow prices are the change of the daily cost per unit increase of the limit, in the unit the
// user entered (a binding lower limit > 0, a binding upper limit < 0). For a ratio they are per unit
// of the ratio.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/optimiser/programme.h"
#include "core/optimiser/simplex.h"

namespace navo {

class Progress;
class Prompter;
class RationProblem;

using TextRow = std::vector<std::string>;
using TextRows = std::vector<TextRow>;

// How a solve ended.
enum class SolveStatus {
    Optimum,           // the least-cost ration was found
    NoFeasibleRation,  // the simplex ran to its end without an optimum (no mix meets every limit, an
                       // unbounded programme, the iteration limit): results with the broken limits marked
    Refused,           // refused before solving (too few feeds in stock or priced, no limit rows)
    Stopped            // stopped by the user at the progress box
};

// What one solve found, ready to be written into the ration or read by a report.
struct SolveOutcome {
    // How the solve ended; the results below are filled for an optimum and a ration without one.
    SolveStatus status = SolveStatus::Refused;

    // The numeric copy of the ration that was solved.
    ProblemCopy copy;
    // The constraint rows built from the copy.
    RationProgramme programme;
    // The simplex's own answer: status, column values, multipliers.
    SimplexResult solution;

    // Daily amount of each feed column in kg DM; 0 for a feed left out.
    std::vector<double> amounts;
    // Daily cost of the ration (feed costs per kg DM times the amounts).
    double cost = 0.0;
    // Total dry matter and total as-fed amount of the ration, kg per day.
    double totalDm = 0.0, totalAsFed = 0.0;
    // Sum of the feeds' shares of the dry matter, in %.
    double totalPercent = 0.0;
    // Reduced cost of each feed column against the nutrient, ratio and group rows, per kg DM.
    std::vector<double> feedReducedCosts;
    // Price at which each feed column left out would enter the ration; nothing for a feed in it
    // or when no optimum was found.
    std::vector<std::optional<double>> entryPrices;
    // Value of each problem row in the user's unit (a feed row: its amount in kg DM).
    std::vector<double> rowValues;
    // Shadow price of each problem row in the user's unit; 0 without a limit or an optimum.
    std::vector<double> shadowPrices;
    // Mark of each problem row: "      *" when its limit is broken, else 7 blanks.
    std::vector<std::string> rowMarks;

    // Result texts per feed column: amount, share of the DM, amount as fed, entry price.
    TextRows feedOut;
    // Result texts per nutrient row of the programme (added upper rows last): value, shadow price.
    TextRows nutrientOut;
    // Result texts per ratio row of the programme (added upper rows last): value, shadow price.
    TextRows ratioOut;
    // Result texts per group row of the programme (added upper rows last): amount, shadow price.
    TextRows groupOut;

    // True when an optimum was found.
    bool optimum() const { return status == SolveStatus::Optimum; }
    // True when the solve delivered results (with or without an optimum), false when it was refused
    // or stopped.
    bool delivered() const { return optimum() || status == SolveStatus::NoFeasibleRation; }
    // The shadow price of a problem row in the user's unit; 0 for a row without a limit and when the
    // solve found no optimum.
    double shadowPrice(std::size_t problemRow) const;
    // The active limit of a problem row: fixed, else lower, else upper; nothing without a limit.
    std::optional<double> ACTSINVALUE(std::size_t problemRow) const;
    // "      *" when the solve found no optimum and `value` breaks the row's limit (both rounded to
    // `decimals`), else 7 blanks.
    std::string ISARETVARMI(std::size_t problemRow, double value, double limit, int decimals) const;
};

// Solves the ration without changing it. Refusals (too few feeds in stock or priced, no dry matter)
// and the optimiser's notices (unbounded, iteration limit, a mix that breaks limits) go to
// `prompter`; the progress box shows the iterations and its stop button ends the solve as stopped.
SolveOutcome solveRation(const RationProblem& problem, Prompter& prompter, Progress& progress);

// Whether writing a solution back also replaces the problem's result lists (`aFeedResults` ...).
enum class ResultLists {
    Replace,  // a solve for the windows: the result lists become the outcome's
    Keep      // a solve for a report: only the ration rows and totals change
};

// Writes the outcome into the ration: amounts, shares, entry prices, values and shadow prices into
// the result cells (the displayed solution becoming the previous one), the differences to the
// previous, saved and current rations, the totals and the cost, and `cSolveStatus` ("E" with an
// optimum, else "H"). An outcome without results (refused or stopped) only sets `cSolveStatus` to "H".
void applySolution(RationProblem& problem, const SolveOutcome& outcome,
                   ResultLists lists = ResultLists::Replace);

}  // namespace navo
