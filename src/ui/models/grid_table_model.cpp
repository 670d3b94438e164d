/*
 * Turns the cells and notices of a row source into what Qt's views expect of a table model. A read
 * maps the view row to a source row, fetches the stored text and formats it by the column's rules;
 * a write ends in the source's setCell, and the views hear of it through the notice that the
 * source sends back to onChange. Three pieces of state tie the methods together: order_ maps view
 * rows to source rows, openShape_ pairs an "about to" notice with its "done", and edit_ marks a
 * row this model is writing itself. The column table must be set before any cell can be shown.
 */
#include "ui/models/grid_table_model.h"

#include <algorithm>
#include <utility>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// The stored text of a cell as the grid shows it when the column has no formatter of its own.
QString trimmedText(const std::string& stored) {
    return qtText(trimBlanks(stored));
}

}  // namespace

GridTableModel::GridTableModel(GridRowSource& source, QObject* parent)
    : QAbstractTableModel(parent), source_(&source) {
    listen();
}

// ownSource_ is declared before source_ in the class, so it already holds the source when source_
// takes its pointer. Swapping the two members would leave source_ reading an unset owner.
GridTableModel::GridTableModel(std::unique_ptr<GridRowSource> source, QObject* parent)
    : QAbstractTableModel(parent), ownSource_(std::move(source)), source_(ownSource_.get()) {
    listen();
}

GridTableModel::~GridTableModel() {
    // An owned source is still alive here, because members are destroyed only after this body has
    // run.
    source_->removeListener(listenerId_);
}

// The callback captures this, so the registration must end with the model; the id kept here is
// what the destructor uses for that.
void GridTableModel::listen() {
    listenerId_ = source_->addListener([this](const GridChange& change) { onChange(change); });
}

// Replaces the table and derives rules_ from it without any signal to the views. Callers therefore
// wrap it in a model reset or call it between the begin and end of a column change.
void GridTableModel::takeColumns(std::vector<GridColumn> columns) {
    columns_ = std::move(columns);
    // The entry rules of the grid follow from its columns: each typed column's rule at its place, and
    // the places of the limit triple.
    rules_ = {};
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        if (!columns_[k].entry) continue;
        // Taken by reference so that the place is written into the column's own rule as well as
        // into the copy in rules_. Whatever column number the table's author set is overwritten.
        ColumnRule& rule = *columns_[k].entry;
        rule.column = static_cast<int>(k);
        rules_.columns.push_back(rule);
        // The places of the triple are what tripleOf and applyEntry work with. If two columns
        // claim the same role, the later one is kept.
        switch (rule.role) {
            case TripleRole::Fixed:
                rules_.fixedColumn = rule.column;
                break;
            case TripleRole::Lower:
                rules_.lowerColumn = rule.column;
                break;
            case TripleRole::Upper:
                rules_.upperColumn = rule.column;
                break;
            case TripleRole::None:
                break;
        }
    }
}

void GridTableModel::setColumns(std::vector<GridColumn> columns) {
    beginResetModel();
    takeColumns(std::move(columns));
    // Without a builder, later column notices of the source no longer change the columns; onChange
    // then only announces the footers.
    buildColumns_ = nullptr;
    endResetModel();
}

// The builder runs at once and again after each column insertion, column removal and reset of the
// source, so whatever it captures must stay valid as long as the model uses it.
void GridTableModel::setColumnBuilder(int firstListColumn, std::function<std::vector<GridColumn>()> build) {
    beginResetModel();
    firstListColumn_ = firstListColumn;
    buildColumns_ = std::move(build);
    takeColumns(buildColumns_());
    endResetModel();
}

// ---- Reading

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(source_->rowCount());
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

std::string GridTableModel::storedText(int row, const GridColumn& column) const {
    return column.source ? source_->cell(sourceRow(row), *column.source) : kBlankCell;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const GridColumn& c = column(index.column());
    // Role functions get the source row, whereas storedText expects the view row and maps it
    // itself. Passing this value to storedText would map it twice when an order is set.
    const int row = static_cast<int>(sourceRow(index.row()));
    // The stored text is made only for a role that shows it (a view asks for many roles per cell).
    const auto roleOf = [&](const CellRole& f) {
        // The text is a temporary that lives until the role function returns, so the function may
        // read GridCell::text but must not keep the reference.
        return f ? f(GridCell{row, storedText(index.row(), c)}) : QVariant();
    };
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            // A computed column has no stored text, so its text function answers for both roles
            // and its formatter is not consulted.
            if (!c.source) return roleOf(c.text);
            const std::string stored = storedText(index.row(), c);
            return c.format ? c.format(stored) : trimmedText(stored);
        }
        case Qt::TextAlignmentRole:
            return QVariant(c.alignment.toInt());
        case Qt::ToolTipRole:
            return roleOf(c.toolTip);
        case Qt::ForegroundRole:
            // The row's colour is asked first, so it hides the column's colour, including the one
            // for typed input or a broken limit.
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

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers fall to Qt's default, which numbers the rows from 1 by their place in the
    // view, not by their source row.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn& c = column(section);
    switch (role) {
        case Qt::DisplayRole:
            return c.header ? c.header() : QString();
        case Qt::ToolTipRole:
            return c.description.isEmpty() ? QVariant() : QVariant(c.description);
        case Qt::TextAlignmentRole:
            return QVariant(Qt::Alignment(Qt::AlignCenter).toInt());
        default:
            return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    const GridColumn& c = column(index.column());
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    if (c.selectable) f |= Qt::ItemIsSelectable;
    // Being marked editable is not enough: the column needs a source cell to write and either a
    // parser or an entry rule to make its text, and the row itself must allow it.
    if (c.editable == Editable::Yes && c.source && (c.parse || c.entry) &&
        rowEditable(static_cast<int>(sourceRow(index.row()))))
        f |= Qt::ItemIsEditable;
    return f;
}

// ---- Writing

std::vector<std::string> GridTableModel::rowCells(int row) const {
    // Entry k belongs to column k, with an empty string holding the place of a computed column.
    // ownEditChanged relies on this when it compares two such lists.
    std::vector<std::string> cells;
    cells.reserve(columns_.size());
    for (const GridColumn& c : columns_) cells.push_back(c.source ? storedText(row, c) : std::string());
    return cells;
}

bool GridTableModel::writeStored(int row, const GridColumn& column, std::string stored) {
    // An unchanged text counts as success but causes no write and so no notice.
    if (stored == storedText(row, column)) return true;
    // The snapshot has to be taken before the write, since the notice handler compares the row
    // against it to find what changed.
    edit_ = RowEdit{row, rowCells(row)};
    // The source's notice comes back while it writes (or when an open batch of the source ends).
    struct EndEdit {
        // Clears edit_ on every way out, an exception included. A notice that arrives after this
        // scope finds no edit and refreshes the whole row.
        std::optional<RowEdit>& edit;
        ~EndEdit() { edit.reset(); }
    } endEdit{edit_};
    return source_->setCell(sourceRow(row), *column.source, std::move(stored));
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    if (role == kTypedEntryRole) {
        const ColumnRule* rule = rules_.find(index.column());
        if (!rule) return false;
        // The outcome is stored before it is applied, so code that runs on the resulting signals
        // can already read lastEntry(). A refused outcome is kept too, which lets the view give
        // its message.
        lastEntry_ =
            typedEntry(*rule, value.toString().toStdString(), tripleOf(index.row()), sourceRow(index.row()));
        applyEntry(index.row(), index.column(), lastEntry_);
        return lastEntry_.accepted;
    }
    if (role != Qt::EditRole) return false;
    const GridColumn& c = column(index.column());
    if (c.editable == Editable::No || !c.source || !c.parse) return false;
    // An empty optional is a refusal, while a blank cell text is a valid value that gets written.
    std::optional<std::string> stored = c.parse(value.toString());
    if (!stored) return false;
    return writeStored(index.row(), c, std::move(*stored));
}

std::string GridTableModel::storedCell(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return kBlankCell;
    return storedText(row, this->column(column));
}

bool GridTableModel::setStoredCell(int row, int column, std::string stored) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return false;
    const GridColumn& c = this->column(column);
    if (c.editable == Editable::No || !c.source) return false;
    return writeStored(row, c, std::move(stored));
}

// A place of the triple that no column fills, like one out of range, yields a blank cell, so the
// entry rules can compare all three without asking which exist.
TripleCells GridTableModel::tripleOf(int row) const {
    const auto cell = [&](const std::optional<int>& c) { return c ? storedCell(row, *c) : kBlankCell; };
    return {cell(rules_.fixedColumn), cell(rules_.lowerColumn), cell(rules_.upperColumn)};
}

void GridTableModel::applyEntry(int row, int column, const EntryOutcome& out) {
    if (!out.accepted) return;
    // The cleared limits are written before the entry, so the row never holds the new value beside
    // a limit it replaces. With the limits in columns 2 and 3, an entry in column 1 that clears
    // both writes 2, then 3, then 1, each through the source.
    if (out.clearLower && rules_.lowerColumn) setStoredCell(row, *rules_.lowerColumn, kBlankCell);
    if (out.clearUpper && rules_.upperColumn) setStoredCell(row, *rules_.upperColumn, kBlankCell);
    setStoredCell(row, column, out.cell);
}

std::optional<EntryOutcome> GridTableModel::pasteOutcome(int row, int column,
                                                         std::string_view clipboard) const {
    const ColumnRule* rule = rules_.find(column);
    if (!rule) return std::nullopt;
    return pastedEntry(*rule, clipboard, tripleOf(row), sourceRow(row));
}

// ---- Row order

std::size_t GridTableModel::sourceRow(int row) const {
    // With order {2, 0, 1}, view row 0 is source row 2. An empty order or a row outside it passes
    // the number through unchanged, and a negative one becomes a huge index, so callers check the
    // range before reading a cell.
    if (order_.empty() || row < 0 || static_cast<std::size_t>(row) >= order_.size())
        return static_cast<std::size_t>(row);
    return order_[static_cast<std::size_t>(row)];
}

int GridTableModel::viewRow(std::size_t row) const {
    if (order_.empty()) return row < source_->rowCount() ? static_cast<int>(row) : -1;
    // A linear search, as only the view-to-source direction is stored. In the order {2, 0, 1},
    // source row 2 is found at view row 0.
    for (std::size_t v = 0; v < order_.size(); ++v)
        if (order_[v] == row) return static_cast<int>(v);
    return -1;
}

void GridTableModel::setRowOrder(std::vector<std::size_t> order) {
    // Since the length must match, an empty order cannot restore the source's own order while
    // there are rows; pass 0, 1, 2 and so on instead.
    if (order.size() != source_->rowCount()) return;
    emit layoutAboutToBeChanged();
    // Read after layoutAboutToBeChanged, because views and selection models may create persistent
    // indexes in answer to that signal.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> rows;
    rows.reserve(static_cast<std::size_t>(before.size()));
    // The source rows must be noted while the old order is still in place. An index on view row 2
    // of an unordered model stands for source row 2 and moves to view row 0 under {2, 0, 1}, so
    // selection and current cell stay with their data.
    for (const QModelIndex& i : before) rows.push_back(sourceRow(i.row()));
    order_ = std::move(order);
    QModelIndexList after;
    for (qsizetype k = 0; k < before.size(); ++k)
        after.append(index(viewRow(rows[static_cast<std::size_t>(k)]), before[k].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void GridTableModel::refreshSourceRows(std::size_t first, std::size_t count) {
    if (count == 0) {
        refreshRows(0, rowCount() - 1);
        return;
    }
    if (order_.empty()) {
        refreshRows(static_cast<int>(first), static_cast<int>(first + count) - 1);
        return;
    }
    // Neighbours in the source may lie far apart in the view, so each row gets a signal of its
    // own.
    for (std::size_t p = first; p < first + count; ++p)
        if (const int v = viewRow(p); v >= 0) refreshRows(v, v);
}

// ---- Notices

void GridTableModel::onChange(const GridChange& change) {
    // Rows are the source's rows; columns are its list columns, placed from the first list column on.
    const bool columns = change.axis == GridAxis::Columns;
    // A fixed table does not depend on the source's columns, so their changes can only matter to
    // the footers.
    if (columns && !buildColumns_) {
        emit footersChanged();
        return;
    }
    // With an order of its own, an inserted or removed source range is not the same range in the
    // view. Cell changes and resets need no such treatment and go on below.
    if (!columns && !order_.empty() && change.kind != GridChangeKind::Cells &&
        change.kind != GridChangeKind::Reset) {
        onOrderedRowShape(change);
        emit footersChanged();
        return;
    }
    // With firstListColumn_ at 3, a notice of two list columns from 2 on concerns model columns 5
    // to 6. A count of 0 would put last before first, which Qt's begin calls do not accept, hence
    // the checks below.
    const int first = (columns ? firstListColumn_ : 0) + static_cast<int>(change.first);
    const int last = first + static_cast<int>(change.count) - 1;
    switch (change.kind) {
        case GridChangeKind::Cells:
            if (columns)
                refreshRows(0, rowCount() - 1);
            else
                cellsChanged(change);
            break;
        case GridChangeKind::AboutToInsert:
            if (change.count == 0) break;
            // Qt needs the begin call while the old shape still stands, so the source must send
            // this notice before it changes its lists.
            columns ? beginInsertColumns({}, first, last) : beginInsertRows({}, first, last);
            openShape_ = change.kind;
            break;
        case GridChangeKind::AboutToRemove:
            if (change.count == 0) break;
            columns ? beginRemoveColumns({}, first, last) : beginRemoveRows({}, first, last);
            openShape_ = change.kind;
            break;
        case GridChangeKind::Inserted:
        case GridChangeKind::Removed: {
            const bool insert = change.kind == GridChangeKind::Inserted;
            // A "done" without its "about to" (count 0, or a notice this model did not see) is passed over.
            if (openShape_ != (insert ? GridChangeKind::AboutToInsert : GridChangeKind::AboutToRemove)) break;
            openShape_.reset();
            if (!columns)
                insert ? endInsertRows() : endRemoveRows();
            else {
                // The table is rebuilt once the source has its new columns but before the end
                // call, because views ask for the new column count as soon as that call signals.
                takeColumns(buildColumns_());
                insert ? endInsertColumns() : endRemoveColumns();
            }
            break;
        }
        case GridChangeKind::Reset:
            resetAll();
            break;
    }
    emit footersChanged();
}

void GridTableModel::onOrderedRowShape(const GridChange& change) {
    // Rows shown in an order of their own: new rows come after the shown ones, removed rows leave their
    // place, and the other rows keep their places.
    const std::size_t first = change.first, count = change.count;
    switch (change.kind) {
        case GridChangeKind::AboutToInsert: {
            if (count == 0) break;
            // New rows take the view places after the last one, wherever the source inserts them.
            const int at = static_cast<int>(order_.size());
            beginInsertRows({}, at, at + static_cast<int>(count) - 1);
            openShape_ = change.kind;
            break;
        }
        case GridChangeKind::Inserted:
            if (openShape_ != GridChangeKind::AboutToInsert) break;
            openShape_.reset();
            // Source rows at or behind the insertion move up before the new ones are appended.
            // Inserting one row at source row 1 turns {2, 0, 1} into {3, 0, 2} and then into {3,
            // 0, 2, 1}.
            for (std::size_t& p : order_)
                if (p >= first) p += count;
            for (std::size_t p = first; p < first + count; ++p) order_.push_back(p);
            endInsertRows();
            break;
        case GridChangeKind::AboutToRemove:
            if (count == 0) break;
            // One row is a single place in the view and can be removed as such. Several may be
            // scattered, which one begin/end pair cannot express, so the model is reset instead.
            if (count == 1) {
                const int v = viewRow(first);
                beginRemoveRows({}, v, v);
            } else {
                beginResetModel();
            }
            openShape_ = change.kind;
            break;
        case GridChangeKind::Removed: {
            if (openShape_ != GridChangeKind::AboutToRemove) break;
            openShape_.reset();
            std::vector<std::size_t> kept;
            // Drops the removed rows and closes the gap in the numbers of those behind them:
            // removing source row 0 turns {2, 0, 1} into {1, 0}.
            for (const std::size_t p : order_) {
                if (p >= first && p < first + count) continue;
                kept.push_back(p >= first + count ? p - count : p);
            }
            order_ = std::move(kept);
            // Must choose the same branch as the "about to" notice did, so both notices have to
            // carry the same count.
            count == 1 ? endRemoveRows() : endResetModel();
            break;
        }
        // onChange handles these two kinds itself and does not pass them here.
        case GridChangeKind::Reset:
        case GridChangeKind::Cells:
            break;
    }
}

void GridTableModel::cellsChanged(const GridChange& change) {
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
        // Only a notice about the very row being written takes the narrow path; other rows that
        // change with it are refreshed whole.
        if (edit_ && v == edit_->row) {
            ownEditChanged(v);
            return;
        }
        refreshRows(v, v);
        return;
    }
    refreshSourceRows(change.first, change.count);
}

void GridTableModel::ownEditChanged(int row) {
    // This model's own edit: only the cells whose text changed, and the computed columns drawn from
    // them, are announced, so the rest of the row (and an editor open on it) is left alone.
    const int cols = columnCount();
    std::vector<std::string> now = rowCells(row);
    std::vector<std::size_t> changedSources;
    for (std::size_t k = 0; k < columns_.size(); ++k)
        if (columns_[k].source && now[k] != edit_->cells[k]) changedSources.push_back(*columns_[k].source);
    // Moves the snapshot forward, so a second notice during the same write announces only what
    // changed since this one.
    edit_->cells = std::move(now);
    int left = cols, right = -1;
    for (int k = 0; k < cols; ++k) {
        const GridColumn& c = columns_[static_cast<std::size_t>(k)];
        const auto changed = [&](std::size_t s) {
            return std::find(changedSources.begin(), changedSources.end(), s) != changedSources.end();
        };
        // A computed column is redrawn here only if one of its inputs is a changed source cell
        // that some column shows. A cell that no column has as its source goes unnoticed, because
        // the comparison covers columns.
        const bool hit =
            c.source ? changed(*c.source) : std::any_of(c.inputs.begin(), c.inputs.end(), changed);
        if (!hit) continue;
        left = std::min(left, k);
        right = std::max(right, k);
    }
    // The signal spans from the first to the last hit: changes in columns 1 and 4 announce 1 to 4.
    // rowsRefreshed is not called, as this is not a change of the whole row.
    if (right >= 0) emit dataChanged(index(row, left), index(row, right));
}

void GridTableModel::resetAll() {
    // The source tells of a reset once its values are replaced; nothing reads the model between the
    // replacement and this notice (one thread), so the begin/end pair still brackets what views see.
    beginResetModel();
    openShape_.reset();
    // The old order refers to rows that have been replaced, so the model returns to the source's
    // order; a derived model that sorts has to set its order again.
    order_.clear();
    if (buildColumns_) takeColumns(buildColumns_());
    endResetModel();
    // Comes after the end of the reset, so a derived model may read the new rows and send signals
    // of its own. With no rows it receives 0 and -1.
    rowsRefreshed(0, rowCount() - 1);
}

void GridTableModel::refreshRows(int first, int last) {
    const int cols = columnCount();
    // Clamps ranges that reach past the last row. A model without rows ends up with last at -1 and
    // leaves at the next check, without a signal or a call of rowsRefreshed.
    last = std::min(last, rowCount() - 1);
    if (cols == 0 || first < 0 || first > last) return;
    emit dataChanged(index(first, 0), index(last, cols - 1));
    rowsRefreshed(first, last);
}

void GridTableModel::refreshColumn(int c) {
    const int rows = rowCount();
    if (rows == 0 || c < 0 || c >= columnCount()) return;
    emit dataChanged(index(0, c), index(rows - 1, c));
}

// The captions are functions called on each read, so announcing the change is enough to make views
// fetch the new text.
void GridTableModel::refreshHeaders() {
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

}  // namespace navo
