// GLPK as an independent solver for the optimiser's tests and benchmark (never linked into the
// program), and the checks that prove a primal and dual pair optimal.
#pragma once

#include <glpk.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/optimiser/simplex.h"

namespace navo::test {

struct GlpkSolution {
    int status = GLP_UNDEF;  // GLP_OPT, GLP_NOFEAS, GLP_UNBND, ...
    double cost = 0.0;
    std::vector<double> values;        // per column
    std::vector<double> multipliers;   // per row: d(cost)/d(rhs), GLPK's sign for minimisation
    std::vector<double> reducedCosts;  // per column
};

// Solves the programme with GLPK's primal simplex (no presolve, standard starting basis).
inline GlpkSolution solveWithGlpk(const LinearProgram& lp) {
    glp_term_out(GLP_OFF);
    glp_prob* p = glp_create_prob();
    glp_set_obj_dir(p, GLP_MIN);
    const int m = static_cast<int>(lp.rows.size());
    const int n = static_cast<int>(lp.columnCount());
    if (m > 0) glp_add_rows(p, m);
    if (n > 0) glp_add_cols(p, n);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0.0};
    for (int i = 0; i < m; ++i) {
        const LpRow& row = lp.rows[static_cast<std::size_t>(i)];
        const int type = row.sense == RowSense::Equal     ? GLP_FX
                         : row.sense == RowSense::AtLeast ? GLP_LO
                                                          : GLP_UP;
        glp_set_row_bnds(p, i + 1, type, row.rhs, row.rhs);
        for (std::size_t j = 0; j < row.coefficients.size() && j < lp.columnCount(); ++j)
            if (row.coefficients[j] != 0.0) {
                ia.push_back(i + 1);
                ja.push_back(static_cast<int>(j) + 1);
                ar.push_back(row.coefficients[j]);
            }
    }
    for (int j = 0; j < n; ++j) {
        glp_set_col_bnds(p, j + 1, GLP_LO, 0.0, 0.0);
        glp_set_obj_coef(p, j + 1, lp.costs[static_cast<std::size_t>(j)]);
    }
    glp_load_matrix(p, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    glp_smcp parm;
    glp_init_smcp(&parm);
    parm.msg_lev = GLP_MSG_OFF;
    parm.presolve = GLP_OFF;
    GlpkSolution s;
    if (glp_simplex(p, &parm) == 0) s.status = glp_get_status(p);
    s.cost = glp_get_obj_val(p);
    for (int j = 0; j < n; ++j) {
        s.values.push_back(glp_get_col_prim(p, j + 1));
        s.reducedCosts.push_back(glp_get_col_dual(p, j + 1));
    }
    for (int i = 0; i < m; ++i) s.multipliers.push_back(glp_get_row_dual(p, i + 1));
    glp_delete_prob(p);
    return s;
}

// Largest violation of a row or of x >= 0, relative to the size of the terms.
inline double worstViolation(const LinearProgram& lp, const std::vector<double>& x) {
    double worst = 0.0;
    for (double v : x) worst = std::max(worst, -v);
    for (const LpRow& row : lp.rows) {
        double act = 0.0, mag = std::abs(row.rhs);
        for (std::size_t j = 0; j < row.coefficients.size(); ++j) {
            act += row.coefficients[j] * x[j];
            mag += std::abs(row.coefficients[j] * x[j]);
        }
        double v = row.sense == RowSense::Equal     ? std::abs(act - row.rhs)
                   : row.sense == RowSense::AtLeast ? row.rhs - act
                                                    : act - row.rhs;
        worst = std::max(worst, v / (1.0 + mag));
    }
    return worst;
}

// True when `y` is an optimal dual solution for a programme whose optimal cost is `cost`: every
// multiplier has the sign its row allows, no column has a negative reduced cost, and b·y = cost.
inline bool dualOptimal(const LinearProgram& lp, const std::vector<double>& y, double cost,
                        double tol = 1e-6) {
    double by = 0.0, scale = 1.0 + std::abs(cost);
    for (std::size_t i = 0; i < lp.rows.size(); ++i) {
        const LpRow& row = lp.rows[i];
        if (row.sense == RowSense::AtLeast && y[i] < -tol) return false;
        if (row.sense == RowSense::AtMost && y[i] > tol) return false;
        by += row.rhs * y[i];
        scale += std::abs(row.rhs * y[i]);
    }
    for (std::size_t j = 0; j < lp.columnCount(); ++j) {
        double d = lp.costs[j], mag = std::abs(lp.costs[j]);
        for (std::size_t i = 0; i < lp.rows.size(); ++i) {
            const auto& c = lp.rows[i].coefficients;
            if (j < c.size()) d -= y[i] * c[j], mag += std::abs(y[i] * c[j]);
        }
        if (d < -tol * (1.0 + mag)) return false;
    }
    return std::abs(by - cost) <= tol * scale;
}

}  // namespace navo::test
