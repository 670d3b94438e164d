#include "ui/common/problem_notifier.h"

namespace navo {

ProblemNotifier::ProblemNotifier(RationProblem& problem, QObject* parent)
    : QObject(parent), problem_(problem) {
    listener_ = problem_.addListener([this](const ProblemChange& c) {
        emit changed(c);
        switch (c.kind) {
            case ChangeKind::Cells:
                if (c.part == ProblemPart::Results)
                    emit resultsChanged();
                else
                    emit cellsChanged(c.part, c.first, c.count);
                break;
            case ChangeKind::AboutToInsert:
            case ChangeKind::AboutToRemove:
                emit shapeAboutToChange(c.part, c.kind, c.axis, c.first, c.count);
                return;  // nothing has changed yet
            case ChangeKind::Inserted:
            case ChangeKind::Removed:
                emit shapeChanged(c.part, c.kind, c.axis, c.first, c.count);
                break;
            case ChangeKind::Reset:
                if (c.part == ProblemPart::Results || c.part == ProblemPart::Everything)
                    emit resultsChanged();
                emit reset(c.part);
                break;
        }
        emit costsChanged();
    });
}

ProblemNotifier::~ProblemNotifier() {
    problem_.removeListener(listener_);
}

}  // namespace navo
