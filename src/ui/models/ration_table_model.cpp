/*
 * Connects one part of the ration problem to a grid. Cell reads and writes run from the grid
 * through PartRows to the virtual cellText and writeCell, so a subclass can replace them. Changes
 * come back from the notifier through onChange, which turns them into grid changes, a picture
 * refresh or a footer signal. PartRows reaches the model by a plain pointer set in the
 * constructor.
 */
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
        // writeCell returns nothing, so success is reported for each write; a model that refuses a
        // text does so earlier, in setData, or inside writeCell.
        return true;
    }
    // The problem's notice on the part, passed on to the grid model.
    void tell(const GridChange& change) const { notify(change); }

    // Null while the base constructor runs, since PartRows is created for it; rowCount and the
    // cell calls need it set.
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
    // Reset and a kind outside the cases above both end in a full reset.
    return GridChangeKind::Reset;
}

}  // namespace

// The cast holds because source() returns the PartRows just given to the base. The notifier is
// connected only after the pointer is set, so no notice can reach rows without a model.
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
    // Lets onChange pass on column changes of the model's own part; without it a matrix grid would
    // miss added or removed feeds.
    columnsFollowFeeds_ = true;
    GridTableModel::setColumnBuilder(firstFeedColumn, std::move(build));
}

std::size_t RationTableModel::problemRowCount() const {
    if (rowPart_ == ProblemPart::Feeds) return problem_.feedCount();
    return rowPart_ == ProblemPart::Matrix ? problem_.matrix().size() : problem_.limitRows(rowPart_).size();
}

std::string RationTableModel::cellText(std::size_t row, std::size_t source) const {
    if (rowPart_ == ProblemPart::Feeds) return problem_.feedCell(row, static_cast<FeedColumn>(source));
    return rowPart_ == ProblemPart::Matrix ? problem_.matrixCell(row, source)
                                           : problem_.limitRowCell(rowPart_, row, source);
}

void RationTableModel::writeCell(std::size_t row, std::size_t source, std::string text) {
    if (rowPart_ == ProblemPart::Feeds)
        problem_.setFeedCell(row, static_cast<FeedColumn>(source), std::move(text));
    else if (rowPart_ == ProblemPart::Matrix)
        problem_.setMatrixCell(row, source, std::move(text));
    else
        problem_.setLimitRowCell(rowPart_, row, source, std::move(text));
}

bool RationTableModel::outOfStock(int row) const {
    // The row test comes before the cast, as -1 would become a huge index.
    return stockRows_ && row >= 0 && !problem_.feedInStock(static_cast<std::size_t>(row));
}

bool RationTableModel::rowEditable(int row) const {
    return !outOfStock(row);
}

QVariant RationTableModel::rowForeground(int row) const {
    return outOfStock(row) ? QVariant(kOutOfStockTextColour) : QVariant();
}

void RationTableModel::onChange(const ProblemChange& change) {
    if (change.part == ProblemPart::Everything) {
        if (change.kind == ChangeKind::Reset)
            rows_.tell({GridChangeKind::Reset, GridAxis::Rows, 0, 0});
        else
            emit footersChanged();
        return;
    }
    // For a matrix with a column builder, one feed inserted at 3 is told as Inserted, Columns, 3,
    // 1. Column changes of a model without a builder fall through to otherPartChanged.
    if (change.part == rowPart_ && (change.axis == ChangeAxis::Rows || columnsFollowFeeds_)) {
        rows_.tell({gridKind(change.kind),
                    change.axis == ChangeAxis::Rows ? GridAxis::Rows : GridAxis::Columns, change.first,
                    change.count});
        return;
    }
    if (change.part == ProblemPart::Results && pictureColumn_) refreshColumn(*pictureColumn_);
    otherPartChanged(change);
    emit footersChanged();
}

}  // namespace navo
