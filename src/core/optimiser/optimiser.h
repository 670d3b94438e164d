// The least-cost ration optimiser: one object is one solve of the active ration problem. The
// constructor copies the problem, builds the linear programme, runs the simplex with the progress
// box, and writes amounts, nutrient values, shadow prices, entry prices and the marks of broken limits
// back into the ration rows; afterwards the caller reads RESULT() and LOPTI().
//
// Shadow prices are the change of the daily cost per unit increase of the limit, in the unit the
// user entered (a binding lower limit > 0, a binding upper limit < 0). For a ratio they are per unit
// of the ratio.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/optimiser/programme.h"
#include "core/optimiser/simplex.h"

namespace navo {

class Progress;
class Prompter;
class RationProblem;
class NQVZ_OPTIMIZER;

using TextRow = std::vector<std::string>;
using TextRows = std::vector<TextRow>;

// The report step of the report mode, implemented by the report writers.
class OptimiserReport {
  public:
    virtual ~OptimiserReport() = default;
    // Asks the report parameters; false when the user cancelled.
    virtual bool askParameters() = 0;
    // Writes the report of the finished solve; false when it could not be written.
    virtual bool write(const NQVZ_OPTIMIZER& solve) = 0;
};

class NQVZ_OPTIMIZER {
  public:
    // `lAuto` true hands the results to the window (the problem's result lists are replaced); false
    // asks `report` for its parameters and has it write the report (no report: nothing is written).
    NQVZ_OPTIMIZER(RationProblem& problem, Prompter& prompter, Progress& progress, bool lAuto,
                   OptimiserReport* report = nullptr);

    // True when an optimum was found; meaningful when RESULT() is 1.
    bool LOPTI() const { return lopti_; }
    // 1 when the results were delivered (or the report written), 0 when the solve was refused,
    // stopped, or its report cancelled or not written.
    int RESULT() const { return nResult_; }

    // What the solve saw and found, for the report writers.
    const ProblemCopy& copy() const { return copy_; }
    const RationProgramme& programme() const { return programme_; }
    const SimplexResult& solution() const { return solution_; }
    const std::vector<double>& amounts() const { return amounts_; }  // kg DM per feed column
    double cost() const { return cost_; }
    const TextRows& aFeedOut() const { return feedOut_; }
    const TextRows& aNutrientOut() const { return nutrientOut_; }
    const TextRows& aRatioOut() const { return ratioOut_; }
    const TextRows& aGroupOut() const { return groupOut_; }
    // The shadow price of a problem row in the user's unit; 0 for a row without a limit and when the
    // solve found no optimum.
    double shadowPrice(std::size_t problemRow) const;

    // The active limit of a problem row: fixed, else lower, else upper; nothing without a limit.
    std::optional<double> ACTSINVALUE(std::size_t problemRow) const;
    // "      *" when the solve found no optimum and `value` breaks the row's limit (both rounded to
    // `decimals`), else 7 blanks.
    std::string ISARETVARMI(std::size_t problemRow, double value, double limit, int decimals) const;

  private:
    void FALSEDON();
    void AUTOSOLUTION();
    void writeFeeds();
    void writeNutrients();
    void writeRatios();
    void writeGroups();
    void GETGLOBARRAYS();
    double rowValue(const ProblemRow& row) const;

    RationProblem& problem_;
    Prompter& prompter_;
    ProblemCopy copy_;
    RationProgramme programme_;
    SimplexResult solution_;
    std::vector<double> amounts_;
    double cost_ = 0.0;
    double totalDm_ = 0.0, totalAsFed_ = 0.0;
    TextRows feedOut_, nutrientOut_, ratioOut_, groupOut_;
    std::vector<std::string> rowMarks_;  // per problem row, after the result stage
    bool lopti_ = false;
    int nResult_ = 0;
};

}  // namespace navo
