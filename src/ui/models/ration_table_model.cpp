#include "ui/models/ration_table_model.h"

#include <utility>

#include "ui/common/problem_notifier.h"

namespace navo {

// The rows of the model's part of the problem, read and written through the concrete model.
class RationTableModel::PartRows final : public GridRowSource {
  public:
    std::size_t rowCount() const override { return model->problemRowCount(); }
    std::string cell(std::size_t row, std::size_t column) const override {
        return model->cellText(row, column);
    }
    bool setCell(std::size_t row, std::size_t column, std::string text) override {
        model->writeCell(row, column, std::move(text));
        return true;
    }
    // The problem's notice on the part, passed on to the grid model.
    void tell(const GridChange& change) const { notify(change); }

    RationTableModel* model = nullptr;
};

namespace {

GridChangeKind gridKind(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Cells:
            return GridChangeKind::Cells;
        case ChangeKind::AboutToInsert:
            return GridChangeKind::AboutToInsert;
        case ChangeKind::Inserted:
            return GridChangeKind::Inserted;
        case ChangeKind::AboutToRemove:
            return GridChangeKind::AboutToRemove;
        case ChangeKind::Removed:
            return GridChangeKind::Removed;
        case ChangeKind::Reset:
            break;
    }
    return GridChangeKind::Reset;
}

}  // namespace

RationTableModel::RationTableModel(ProblemNotifier& notifier, ProblemPart rowPart, QObject* parent)
    : GridTableModel(std::make_unique<PartRows>(), parent),
      problem_(notifier.problem()),
      rowPart_(rowPart),
      rows_(static_cast<PartRows&>(source())) {
    rows_.model = this;
    connect(&notifier, &ProblemNotifier::changed, this, &RationTableModel::onChange);
}

RationTableModel::~RationTableModel() = default;

void RationTableModel::setColumnBuilder(int firstFeedColumn, std::function<std::vector<GridColumn>()> build) {
    columnsFollowFeeds_ = true;
    GridTableModel::setColumnBuilder(firstFeedColumn, std::move(build));
}

void RationTableModel::onChange(const ProblemChange& change) {
    if (change.part == ProblemPart::Everything) {
        if (change.kind == ChangeKind::Reset)
            rows_.tell({GridChangeKind::Reset, GridAxis::Rows, 0, 0});
        else
            emit footersChanged();
        return;
    }
    if (change.part == rowPart_ && (change.axis == ChangeAxis::Rows || columnsFollowFeeds_)) {
        rows_.tell({gridKind(change.kind),
                    change.axis == ChangeAxis::Rows ? GridAxis::Rows : GridAxis::Columns, change.first,
                    change.count});
        return;
    }
    otherPartChanged(change);
    emit footersChanged();
}

}  // namespace navo
