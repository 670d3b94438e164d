// The ration problem's notices as typed Qt signals: one notifier per session, which grids, cost bars,
// captions and the command enabling listen to instead of asking the problem after each step.
#pragma once

#include <QObject>
#include <cstddef>

#include "core/ration/ration_problem.h"

namespace navo {

class ProblemNotifier : public QObject {
    Q_OBJECT
  public:
    explicit ProblemNotifier(RationProblem& problem, QObject* parent = nullptr);
    ~ProblemNotifier() override;
    ProblemNotifier(const ProblemNotifier&) = delete;
    ProblemNotifier& operator=(const ProblemNotifier&) = delete;

    RationProblem& problem() const { return problem_; }

  signals:
    // Every notice as it came, for views that map it themselves.
    void changed(const navo::ProblemChange& change);
    // Cells of `part` changed: rows first .. first+count-1 (count 0: every row).
    void cellsChanged(navo::ProblemPart part, std::size_t first, std::size_t count);
    // Rows (or feed columns of the matrices) of `part` are about to be added or removed.
    void shapeAboutToChange(navo::ProblemPart part, navo::ChangeKind kind, navo::ChangeAxis axis,
                            std::size_t first, std::size_t count);
    // ... and were added or removed.
    void shapeChanged(navo::ProblemPart part, navo::ChangeKind kind, navo::ChangeAxis axis, std::size_t first,
                      std::size_t count);
    // The results of a solve (amounts, costs, the solve status) changed.
    void resultsChanged();
    // The problem's figures that the cost boxes show may have changed: any cell, shape or reset.
    void costsChanged();
    // A part (or, for Everything, the whole problem: a load or a close) was replaced.
    void reset(navo::ProblemPart part);

  private:
    RationProblem& problem_;
    int listener_ = 0;
};

}  // namespace navo
