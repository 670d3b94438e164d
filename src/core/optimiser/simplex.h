// Two-phase revised simplex for the small linear programmes of ration formulation: minimise c·x
// subject to rows a·x {=, >=, <=} b and x >= 0. Shared by every optimiser of the program.
//
// The solver works on a standard form with one surplus column per ">=" row and one slack or
// artificial column per row (see `standardLayout`). It keeps the basis inverse explicitly, prices by
// the most negative reduced cost (first column on ties), and takes the leaving row by the minimum
// ratio (lowest basic column on ties). Long degenerate runs switch to Bland's rule, the inverse is
// rebuilt from the basic columns when it drifts, and an optimum is reported only after the values
// were checked against every row.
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

// The standard form: structural columns first, then one surplus column per ">=" row in row order,
// then one column per row in row order (artificial for "=" and ">=", slack for "<="). A row whose
// right-hand side is negative is negated first (its sense flips), so every start value is >= 0.
struct StandardLayout {
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::vector<ColumnKind> kinds;         // per column
    std::vector<std::size_t> rowOf;        // per column: its row, npos for a structural column
    std::vector<RowSense> senses;          // per row, after the negation
    std::vector<bool> negated;             // per row
    std::vector<std::size_t> startBasis;   // per row: its artificial or slack column
    std::vector<std::size_t> artificials;  // in row order
    std::vector<double> phaseOneCosts;     // 1 for an artificial column, else 0
    std::vector<double> phaseTwoCosts;     // the structural costs, else 0
};
StandardLayout standardLayout(const LinearProgram& lp);

enum class SimplexStatus { Optimal, Infeasible, Unbounded, Stopped, IterationLimit, NumericalFailure };

struct SimplexResult {
    SimplexStatus status = SimplexStatus::Stopped;
    std::vector<double> values;  // per structural column
    // Per row: the change of the optimal cost per unit increase of the row's right-hand side, as
    // the row was given (so >= 0 for a binding ">=" row, <= 0 for a binding "<=" row).
    std::vector<double> multipliers;
    std::vector<double> reducedCosts;  // per structural column: c_j - y·a_j, 0 when basic
    std::vector<std::size_t> basis;    // per row: the basic column of the standard layout
    std::vector<double> basicValues;   // per row: the value of that column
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
