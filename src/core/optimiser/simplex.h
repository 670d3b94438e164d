// Two-phase revised simplex for the small linear programmes of ration formulation: minimise c·x
// subject to rows a·x {=, >=, <=} b and x >= 0. Shared by every optimiser of the program.
//
// A row with a single coefficient (a feed's own limit) is kept as a bound of its column; the other
// rows get surplus, slack and artificial columns (see `standardLayout`). The solver keeps the basis
// inverse explicitly, prices by the most negative reduced cost (first column on ties), and takes the
// leaving row by the minimum ratio (lowest basic column on ties). Long degenerate runs switch to
// Bland's rule, the inverse is rebuilt from the basic columns when it drifts, and an optimum is
// reported only after the values were checked against every row.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace navo {

enum class RowSense { Equal, AtLeast, AtMost };

struct LpRow {
    std::vector<double> coefficients;  // one per structural column; missing trailing entries are 0
    RowSense sense = RowSense::AtLeast;
    double rhs = 0.0;
};

struct LinearProgram {
    std::vector<double> costs;  // one per structural column: their number
    std::vector<LpRow> rows;
    std::size_t columnCount() const { return costs.size(); }
};

enum class ColumnKind { Structural, Surplus, Slack, Artificial };

// The form the solver works on. Rows with one coefficient bound their column. The columns are the
// structural ones, then one surplus column per ">=" general row in row order, then one column per
// general row in row order (artificial for "=" and ">=", slack for "<="). A general row that its
// start (every column at its lower bound) leaves on the wrong side of a "<=" or "=" is negated first,
// so every start value is >= 0; a ">=" row that the start already meets starts on its surplus column.
struct StandardLayout {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::vector<std::size_t> boundColumn;         // per row: the column it bounds, npos for a general row
    std::vector<std::size_t> generalRows;         // the general rows, in row order
    std::vector<double> lower, upper;             // per structural column (upper: infinity when none)
    std::vector<std::size_t> lowerRow, upperRow;  // per structural column: the row setting the bound
    std::vector<ColumnKind> kinds;                // per column
    std::vector<std::size_t> rowOf;               // per column: its general row, npos for a structural one
    std::vector<RowSense> senses;                 // per general row, after the negation
    std::vector<bool> negated;                    // per general row
    std::vector<std::size_t> startBasis;          // per general row
    std::vector<std::size_t> artificials;         // in row order
    std::vector<double> phaseOneCosts;            // 1 for an artificial column, else 0
    std::vector<double> phaseTwoCosts;            // the structural costs, else 0
    bool boundsConflict = false;                  // some column's lower bound lies above its upper bound
};
StandardLayout standardLayout(const LinearProgram& lp);

enum class SimplexStatus { Optimal, Infeasible, Unbounded, Stopped, IterationLimit, NumericalFailure };

struct SimplexResult {
    SimplexStatus status = SimplexStatus::Stopped;
    std::vector<double> values;  // per structural column
    // Per row: the change of the optimal cost per unit increase of the row's right-hand side, as
    // the row was given (so >= 0 for a binding ">=" row, <= 0 for a binding "<=" row).
    std::vector<double> multipliers;
    std::vector<double> reducedCosts;  // per structural column: c_j - y·a_j over every row
    std::vector<std::size_t> basis;    // per general row: the basic column of the standard layout
    std::vector<double> basicValues;   // per general row: the value of that column
    double cost = 0.0;                 // c·x of the values, with the programme's costs
    std::size_t iterations = 0;        // pricing rounds, the phase switch included
    std::size_t refactorisations = 0;
};

struct SimplexOptions {
    // Most pricing rounds before the solve gives up; 0 chooses a multiple of the programme's size.
    std::size_t iterationLimit = 0;
    // Asked at the start of every pricing round; false ends the solve with `Stopped`.
    std::function<bool()> keepGoing;
};

class RevisedSimplex {
  public:
    RevisedSimplex();
    ~RevisedSimplex();
    RevisedSimplex(RevisedSimplex&&) noexcept;
    RevisedSimplex& operator=(RevisedSimplex&&) noexcept;

    // Solves `lp`. The object keeps its work arrays between solves, so one solver used again costs
    // no new allocations for programmes of the same size.
    SimplexResult solve(const LinearProgram& lp, const SimplexOptions& options = {});

  private:
    struct Work;
    std::unique_ptr<Work> work_;
};

}  // namespace navo
