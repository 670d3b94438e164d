// The cost and status bar above the grid of every ration window: the status button that shows whether
// the shown solution is current (a click solves), the seven cost boxes and, in the feed windows, the
// roughage and concentrate shares; the compact window's bar is the line "Maliyetler->" with the three
// boxes of the last two solutions, its header places the status button. The texts come from
// costBoxTexts (core/entry/solve_display.h).
#pragma once

#include <QWidget>

#include "core/entry/solve_display.h"

class QLineEdit;
class QToolButton;

namespace navo {

class RationProblem;

class CostStatusBar : public QWidget {
    Q_OBJECT
  public:
    // The boxes a bar holds: the seven cost boxes with the status button among them, or the three boxes
    // of the solution, the previous solution and their difference after "Maliyetler->" (the status
    // button then stands where the bar's owner puts it).
    enum class Boxes { Seven, Three };
    // `withShares` adds the roughage and concentrate boxes (the feed windows).
    explicit CostStatusBar(bool withShares, QWidget* parent = nullptr, Boxes boxes = Boxes::Seven);

    // `MALIYETVEFARKLARI`: every box from the problem's costs; a box whose condition fails is cleared.
    void showCosts(const RationProblem& problem);
    // `BASDURUM`: the shown solution no longer matches the inputs.
    void BASDURUM();
    // `COZDURUM`: the state of the last solve (nothing changes before any).
    void COZDURUM(const RationProblem& problem);
    SolveState shownState() const { return state_; }
    // The status button's tooltip for a solve without a solution ("Çözüm Yok" unless set).
    void setNoSolutionTip(const QString& tip) { noSolutionTip_ = tip; }

    QToolButton* statusButton() const { return status_; }
    // A box by its control name (`SLE_COZUM_MAL` ...), or null.
    QLineEdit* box(const char* name) const;

  signals:
    // The status button was clicked: the window solves.
    void solveRequested();

  private:
    void showState(SolveState state);

    QToolButton* status_;
    SolveState state_ = SolveState::NotSolved;
    QString noSolutionTip_ = QStringLiteral("Çözüm Yok");
};

}  // namespace navo
