#include "ui/models/ration_table_model.h"

#include <algorithm>
#include <utility>

#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// The stored text of a cell as the grid shows it when the column has no formatter of its own.
QString trimmedText(const std::string& stored) {
    return qtText(trimBlanks(stored));
}

}  // namespace

RationTableModel::RationTableModel(RationProblem& problem, ProblemPart rowPart, QObject* parent)
    : QAbstractTableModel(parent), problem_(problem), rowPart_(rowPart) {
    listenerId_ = problem_.addListener([this](const ProblemChange& change) { onChange(change); });
}

RationTableModel::~RationTableModel() {
    problem_.removeListener(listenerId_);
}

void RationTableModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    buildColumns_ = nullptr;
    endResetModel();
}

void RationTableModel::setColumnBuilder(int firstFeedColumn, std::function<std::vector<GridColumn>()> build) {
    beginResetModel();
    firstFeedColumn_ = firstFeedColumn;
    buildColumns_ = std::move(build);
    columns_ = buildColumns_();
    endResetModel();
}

// ---- Reading

int RationTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(problemRowCount());
}

int RationTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

std::string RationTableModel::storedText(int row, const GridColumn& column) const {
    return column.source ? cellText(problemRow(row), *column.source) : kBlankCell;
}

QVariant RationTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const GridColumn& c = column(index.column());
    const std::string stored = storedText(index.row(), c);
    const int row = static_cast<int>(problemRow(index.row()));
    const GridCell cell{problem_, row, stored};
    const auto roleOf = [&](const CellRole& f) { return f ? f(cell) : QVariant(); };
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (!c.source) return roleOf(c.text);
            return c.format ? c.format(stored) : trimmedText(stored);
        case Qt::TextAlignmentRole:
            return QVariant(c.alignment.toInt());
        case Qt::ToolTipRole:
            return roleOf(c.toolTip);
        case Qt::ForegroundRole:
            if (QVariant colour = rowForeground(row); colour.isValid()) return colour;
            return roleOf(c.foreground);
        case Qt::BackgroundRole:
            return roleOf(c.background);
        case Qt::DecorationRole:
            return roleOf(c.decoration);
        default:
            return {};
    }
}

QVariant RationTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = column(section);
    switch (role) {
        case Qt::DisplayRole:
            return c.header ? c.header(problem_) : QString();
        case Qt::ToolTipRole:
            return c.description.isEmpty() ? QVariant() : QVariant(c.description);
        case Qt::TextAlignmentRole:
            return QVariant(Qt::Alignment(Qt::AlignCenter).toInt());
        default:
            return {};
    }
}

Qt::ItemFlags RationTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& c = column(index.column());
    if (c.editable == Editable::Yes && c.source && c.parse &&
        rowEditable(static_cast<int>(problemRow(index.row()))))
        f |= Qt::ItemIsEditable;
    return f;
}

// ---- Writing

std::vector<std::string> RationTableModel::rowCells(int row) const {
    std::vector<std::string> cells;
    cells.reserve(columns_.size());
    for (const GridColumn& c : columns_) cells.push_back(c.source ? storedText(row, c) : std::string());
    return cells;
}

bool RationTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    const GridColumn& c = column(index.column());
    if (c.editable == Editable::No || !c.source || !c.parse) return false;
    std::optional<std::string> stored = c.parse(value.toString());
    if (!stored) return false;
    if (*stored == storedText(index.row(), c)) return true;

    edit_ = RowEdit{index.row(), rowCells(index.row())};
    // The problem's notice comes back while the setter runs (or when an open batch ends).
    struct EndEdit {
        std::optional<RowEdit>& edit;
        ~EndEdit() { edit.reset(); }
    } endEdit{edit_};
    writeCell(problemRow(index.row()), *c.source, std::move(*stored));
    return true;
}

std::string RationTableModel::storedCell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return kBlankCell;
    return storedText(row, this->column(column));
}

bool RationTableModel::setStoredCell(int row, int column, std::string stored) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return false;
    const GridColumn& c = this->column(column);
    if (c.editable == Editable::No || !c.source) return false;
    if (stored == storedText(row, c)) return true;
    edit_ = RowEdit{row, rowCells(row)};
    struct EndEdit {
        std::optional<RowEdit>& edit;
        ~EndEdit() { edit.reset(); }
    } endEdit{edit_};
    writeCell(problemRow(row), *c.source, std::move(stored));
    return true;
}

// ---- Row order

std::size_t RationTableModel::problemRow(int row) const {
    if (order_.empty() || row < 0 || static_cast<std::size_t>(row) >= order_.size())
        return static_cast<std::size_t>(row);
    return order_[static_cast<std::size_t>(row)];
}

int RationTableModel::viewRow(std::size_t row) const {
    if (order_.empty()) return row < problemRowCount() ? static_cast<int>(row) : -1;
    for (std::size_t v = 0; v < order_.size(); ++v)
        if (order_[v] == row) return static_cast<int>(v);
    return -1;
}

void RationTableModel::setRowOrder(std::vector<std::size_t> order) {
    if (order.size() != problemRowCount()) return;
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> rows;
    rows.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& i : before) rows.push_back(problemRow(i.row()));
    order_ = std::move(order);
    QModelIndexList after;
    for (qsizetype k = 0; k < before.size(); ++k)
        after.append(index(viewRow(rows[static_cast<std::size_t>(k)]), before[k].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void RationTableModel::refreshProblemRows(std::size_t first, std::size_t count) {
    if (count == 0) {
        refreshRows(0, rowCount() - 1);
        return;
    }
    if (order_.empty()) {
        refreshRows(static_cast<int>(first), static_cast<int>(first + count) - 1);
        return;
    }
    for (std::size_t p = first; p < first + count; ++p)
        if (const int v = viewRow(p); v >= 0) refreshRows(v, v);
}

// ---- Notices

void RationTableModel::onChange(const ProblemChange& change) {
    if (change.part == ProblemPart::Everything) {
        if (change.kind == ChangeKind::Reset) resetAll();
        emit footersChanged();
        return;
    }
    if (change.part == rowPart_ && (change.axis == ChangeAxis::Rows || buildColumns_)) {
        onShapeChange(change);
    } else {
        otherPartChanged(change);
    }
    emit footersChanged();
}

void RationTableModel::onShapeChange(const ProblemChange& change) {
    // Rows are the part's rows; columns are feeds, placed from the first feed column on.
    const bool columns = change.axis == ChangeAxis::Columns;
    if (!columns && !order_.empty() && change.kind != ChangeKind::Cells) {
        onOrderedRowShape(change);
        return;
    }
    const int first = (columns ? firstFeedColumn_ : 0) + static_cast<int>(change.first);
    const int last = first + static_cast<int>(change.count) - 1;
    switch (change.kind) {
        case ChangeKind::Cells:
            if (columns)
                refreshRows(0, rowCount() - 1);
            else
                cellsChanged(change);
            break;
        case ChangeKind::AboutToInsert:
            if (change.count == 0) break;
            columns ? beginInsertColumns({}, first, last) : beginInsertRows({}, first, last);
            openShape_ = change.kind;
            break;
        case ChangeKind::AboutToRemove:
            if (change.count == 0) break;
            columns ? beginRemoveColumns({}, first, last) : beginRemoveRows({}, first, last);
            openShape_ = change.kind;
            break;
        case ChangeKind::Inserted:
        case ChangeKind::Removed: {
            const bool insert = change.kind == ChangeKind::Inserted;
            // A "done" without its "about to" (count 0, or a notice this model did not see) is passed over.
            if (openShape_ != (insert ? ChangeKind::AboutToInsert : ChangeKind::AboutToRemove)) break;
            openShape_.reset();
            if (!columns)
                insert ? endInsertRows() : endRemoveRows();
            else {
                columns_ = buildColumns_();
                insert ? endInsertColumns() : endRemoveColumns();
            }
            break;
        }
        case ChangeKind::Reset:
            resetAll();
            break;
    }
}

void RationTableModel::onOrderedRowShape(const ProblemChange& change) {
    // Rows shown in an order of their own: new rows come after the shown ones, removed rows leave their
    // place, and the other rows keep their places.
    const std::size_t first = change.first, count = change.count;
    switch (change.kind) {
        case ChangeKind::AboutToInsert: {
            if (count == 0) break;
            const int at = static_cast<int>(order_.size());
            beginInsertRows({}, at, at + static_cast<int>(count) - 1);
            openShape_ = change.kind;
            break;
        }
        case ChangeKind::Inserted:
            if (openShape_ != ChangeKind::AboutToInsert) break;
            openShape_.reset();
            for (std::size_t& p : order_)
                if (p >= first) p += count;
            for (std::size_t p = first; p < first + count; ++p) order_.push_back(p);
            endInsertRows();
            break;
        case ChangeKind::AboutToRemove:
            if (count == 0) break;
            if (count == 1) {
                const int v = viewRow(first);
                beginRemoveRows({}, v, v);
            } else {
                beginResetModel();
            }
            openShape_ = change.kind;
            break;
        case ChangeKind::Removed: {
            if (openShape_ != ChangeKind::AboutToRemove) break;
            openShape_.reset();
            std::vector<std::size_t> kept;
            for (const std::size_t p : order_) {
                if (p >= first && p < first + count) continue;
                kept.push_back(p >= first + count ? p - count : p);
            }
            order_ = std::move(kept);
            count == 1 ? endRemoveRows() : endResetModel();
            break;
        }
        case ChangeKind::Reset:
            resetAll();
            break;
        case ChangeKind::Cells:
            break;
    }
}

void RationTableModel::cellsChanged(const ProblemChange& change) {
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows == 0 || cols == 0) return;
    if (change.count == 0) {
        refreshRows(0, rows - 1);
        return;
    }
    if (change.count == 1) {
        const int v = viewRow(change.first);
        if (v < 0) return;
        if (edit_ && v == edit_->row) {
            ownEditChanged(v);
            return;
        }
        refreshRows(v, v);
        return;
    }
    refreshProblemRows(change.first, change.count);
}

void RationTableModel::ownEditChanged(int row) {
    // This model's own edit: only the cells whose text changed, and the computed columns drawn from
    // them, are announced, so the rest of the row (and an editor open on it) is left alone.
    const int cols = columnCount();
    std::vector<std::string> now = rowCells(row);
    std::vector<std::size_t> changedSources;
    for (std::size_t k = 0; k < columns_.size(); ++k)
        if (columns_[k].source && now[k] != edit_->cells[k]) changedSources.push_back(*columns_[k].source);
    edit_->cells = std::move(now);
    int left = cols, right = -1;
    for (int k = 0; k < cols; ++k) {
        const GridColumn& c = columns_[static_cast<std::size_t>(k)];
        const auto changed = [&](std::size_t s) {
            return std::find(changedSources.begin(), changedSources.end(), s) != changedSources.end();
        };
        const bool hit =
            c.source ? changed(*c.source) : std::any_of(c.inputs.begin(), c.inputs.end(), changed);
        if (!hit) continue;
        left = std::min(left, k);
        right = std::max(right, k);
    }
    if (right >= 0) emit dataChanged(index(row, left), index(row, right));
}

void RationTableModel::resetAll() {
    // The problem tells of a reset once its values are replaced; nothing reads the model between the
    // replacement and this notice (one thread), so the begin/end pair still brackets what views see.
    beginResetModel();
    openShape_.reset();
    order_.clear();
    if (buildColumns_) columns_ = buildColumns_();
    endResetModel();
    rowsRefreshed(0, rowCount() - 1);
}

void RationTableModel::refreshRows(int first, int last) {
    const int cols = columnCount();
    last = std::min(last, rowCount() - 1);
    if (cols == 0 || first < 0 || first > last) return;
    emit dataChanged(index(first, 0), index(last, cols - 1));
    rowsRefreshed(first, last);
}

void RationTableModel::refreshColumn(int c) {
    const int rows = rowCount();
    if (rows == 0 || c < 0 || c >= columnCount()) return;
    emit dataChanged(index(0, c), index(rows - 1, c));
}

void RationTableModel::refreshHeaders() {
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace navo
