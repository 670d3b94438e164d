/*
 * Builds a row of read-only cost boxes and a status button, and keeps both in step with a ration
 * problem. The constructor names each box, and `showCosts` later finds the boxes by those names,
 * so one routine serves every layout. Costs and state travel separately: `showCosts` leaves the
 * button alone, while `BASDURUM` and `COZDURUM` change only the button, through `showState`. A
 * click on the button is passed on as `solveRequested`; the bar itself does not solve.
 */
#include "ui/windows/cost_status_bar.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "ui/common/dialog_font.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// The object name is the key `box` searches by, so it must match the name used in `showCosts`; a
// misspelt one leaves the box empty without an error.
QLineEdit* makeBox(QWidget* parent, const char* name, const char* tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    // Clicking or tabbing cannot move the focus here, so the grid pane being edited keeps it.
    box->setFocusPolicy(Qt::NoFocus);
    box->setToolTip(QString::fromUtf8(tip));
    box->setAlignment(Qt::AlignRight);
    box->setFont(dialogFont(10));
    box->setFixedWidth(96);
    box->setStyleSheet("QLineEdit { background: rgb(255,255,220); }");
    return box;
}

}  // namespace

CostStatusBar::CostStatusBar(bool withShares, QWidget* parent, Boxes boxes) : QWidget(parent) {
    setObjectName("costStatusBar");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    status_ = new QToolButton(this);
    status_->setObjectName("PBDURUM");
    status_->setIconSize(QSize(32, 32));
    status_->setAutoRaise(true);
    // Signal to signal: the checked flag of `clicked` is dropped.
    connect(status_, &QToolButton::clicked, this, &CostStatusBar::solveRequested);
    if (boxes == Boxes::Three) {
        auto* caption = new QLabel("Maliyetler->", this);
        caption->setObjectName("FT_MALIYETLER");
        grid->addWidget(caption, 0, 0);
        grid->addWidget(makeBox(this, "SLE_COZUM_MAL", "Çözüm maliyeti"), 0, 1);
        grid->addWidget(makeBox(this, "SLE_OCOZUM_MAL", "Önceki çözüm maliyeti"), 0, 2);
        grid->addWidget(makeBox(this, "SLE_COZUM_FARKI", "Çözüm-önceki çözüm maliyet farkı"), 0, 3);
        // The empty column after the last box takes the spare width, keeping the fixed-width boxes
        // together at the left.
        grid->setColumnStretch(4, 1);
        showState(SolveState::NotSolved);
        // `status_` is in no layout cell on this path, yet `showState` still drives it through the
        // pointer.
        return;
    }
    grid->addWidget(makeBox(this, "SLE_COZUM_MAL", "Çözüm maliyeti"), 0, 0);
    grid->addWidget(makeBox(this, "SLE_OCOZUM_MAL", "Önceki çözüm maliyeti"), 0, 1);
    grid->addWidget(makeBox(this, "SLE_COZUM_FARKI", "Çözüm-önceki çözüm maliyet farkı"), 0, 2);
    grid->addWidget(makeBox(this, "SLE_KCOZUM_MAL", "Kayıtlı çözüm maliyeti"), 1, 1);
    grid->addWidget(makeBox(this, "SLE_KCOZUM_FARKI", "Çözüm-kayıtlı çözüm maliyet farkı"), 1, 2);
    // Spans both rows, between the solution costs and the current-ration costs.
    grid->addWidget(status_, 0, 3, 2, 1);
    grid->addWidget(makeBox(this, "SLE_MCOZUM_MAL", "Mevcut çözüm maliyeti"), 0, 4);
    grid->addWidget(makeBox(this, "SLE_MCOZ_FARKI", "Çözüm-Mevcut çözüm maliyet farkı"), 1, 4);
    if (withShares) {
        grid->addWidget(new QLabel("Kaba yem (%):", this), 0, 5);
        grid->addWidget(makeBox(this, "SLE_KABYEM", "Kaba yem oranı"), 0, 6);
        grid->addWidget(new QLabel("Kesif yem (%):", this), 1, 5);
        grid->addWidget(makeBox(this, "SLE_KESYEM", "Kesif yem oranı"), 1, 6);
    }
    grid->setColumnStretch(7, 1);
    showState(SolveState::NotSolved);
}

QLineEdit* CostStatusBar::box(const char* name) const {
    return findChild<QLineEdit*>(name);
}

void CostStatusBar::showCosts(const RationProblem& problem) {
    const CostBoxTexts t = costBoxTexts(problem);
    const auto put = [this](const char* name, const std::string& text) {
        // Boxes this layout lacks are skipped: with `Boxes::Three`, three of the nine texts below
        // find a box and six are dropped.
        if (QLineEdit* b = box(name)) b->setText(qtText(text));
    };
    put("SLE_OCOZUM_MAL", t.previousCost);
    put("SLE_COZUM_MAL", t.optimalCost);
    put("SLE_COZUM_FARKI", t.previousDiff);
    put("SLE_KCOZUM_MAL", t.savedCost);
    put("SLE_KCOZUM_FARKI", t.savedDiff);
    put("SLE_MCOZUM_MAL", t.currentCost);
    put("SLE_MCOZ_FARKI", t.currentDiff);
    put("SLE_KABYEM", t.roughageShare);
    put("SLE_KESYEM", t.concentrateShare);
}

void CostStatusBar::BASDURUM() {
    showState(SolveState::NotSolved);
}

void CostStatusBar::COZDURUM(const RationProblem& problem) {
    const SolveState s = solvedState(problem);
    // Without a solve result the button keeps its present state instead of being reset.
    if (s != SolveState::NotSolved) showState(s);
}

void CostStatusBar::showState(SolveState state) {
    state_ = state;
    switch (state) {
        case SolveState::NotSolved:
            status_->setIcon(navoIcon("SPOROLOG"));
            status_->setToolTip("Çözüm yapılmadı");
            break;
        case SolveState::Optimum:
            status_->setIcon(navoIcon("OKCVAR"));
            status_->setToolTip("Çözüm optimum");
            break;
        case SolveState::NoSolution:
            status_->setIcon(navoIcon("EXIS"));
            // The tip is read only here, so `setNoSolutionTip` has to be called before this state
            // is shown; a later call does not alter the visible tooltip.
            status_->setToolTip(noSolutionTip_);
            break;
    }
    status_->update();
}

}  // namespace navo
