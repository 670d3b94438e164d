// A feed library as a grid model: one row per feed and one column per field of the library's matrix
// table, over the editor's in-memory `LibraryTable`. The descriptive columns have the captions and
// alignments of their library type; a nutrient column is captioned with its field name and unit. Typed
// text is normalised by the table, and every command that changes rows goes through the table's row
// source (LibraryRows) so that the views hear of it. The grid base (GridTableModel) shows it.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/library/feed_record.h"
#include "core/library/library_table.h"
#include "ui/models/grid_table_model.h"

namespace navo {

// A model's answer (true) for a cell whose typing is kept to number characters (prices, nutrients).
inline constexpr int kNumberCellRole = Qt::UserRole + 1;

// The background of the library grids (the matrix, a feed's form, the nutrient descriptions): records
// with an odd record number are shaded (row 0 is record 1).
QVariant shadedRecord(const GridCell& cell);
// A shown-only column of the small library grids (a feed's form, the nutrient descriptions): the row's
// cell `source` under a fixed caption, aligned as given, on the shaded records' background.
GridColumn libraryListColumn(std::size_t source, const QString& caption, Qt::Alignment alignment);

// The rows of the library editor's in-memory table as a row source: typed text is normalised by the
// table (a text that leaves the cell as it is stores nothing), and the table's cell and row commands
// tell the views what they changed.
class LibraryRows final : public GridRowSource {
  public:
    // `refused` runs when a typed value is refused (normaliseCell).
    LibraryRows(LibraryTable& table, std::function<void()> refused)
        : table_(table), refused_(std::move(refused)) {}

    std::size_t rowCount() const override { return table_.rowCount(); }
    std::string cell(std::size_t row, std::size_t column) const override {
        return table_.cellText(row, column);
    }
    bool setCell(std::size_t row, std::size_t column, std::string text) override;

    // Runs a command on the table that may change rows first .. first+count-1 (count 0: any row), and
    // tells of it when it did; its answer is passed on.
    template <typename Command>
    auto changeCells(std::size_t first, std::size_t count, Command command) {
        auto done = command();
        if (done) notify({GridChangeKind::Cells, GridAxis::Rows, first, count});
        return done;
    }
    // Runs a command that inserts (or removes) `count` rows at `at`, told before and after.
    template <typename Command>
    auto changeShape(bool insert, std::size_t at, std::size_t count, Command command) {
        notify({insert ? GridChangeKind::AboutToInsert : GridChangeKind::AboutToRemove, GridAxis::Rows, at,
                count});
        auto done = command();
        notify({insert ? GridChangeKind::Inserted : GridChangeKind::Removed, GridAxis::Rows, at, count});
        return done;
    }
    // Tells of every row replaced (a move of rows, a placed feed with new codes).
    void tellReset() const { notify({GridChangeKind::Reset, GridAxis::Rows, 0, 0}); }

  private:
    LibraryTable& table_;
    std::function<void()> refused_;
};

class LibraryTableModel : public GridTableModel {
    Q_OBJECT

  public:
    explicit LibraryTableModel(LibraryTable& table, QObject* parent = nullptr);

    LibraryTable& table() { return table_; }
    const LibraryTable& table() const { return table_; }

    // The column roles, and whether typing into a cell is kept to number characters (kNumberCellRole).
    QVariant data(const QModelIndex& index, int role) const override;

    // Whether typing into the column is filtered to number characters (price and nutrients).
    bool isNumberColumn(int c) const;
    // Runs when a typed value is refused and the cell keeps its value: a text that is no number, a price
    // with a sign, a number the cell cannot hold.
    std::function<void()> onRefused;

    // The cell commands on one cell; each tells the views of what it changed.
    bool clearCell(const QModelIndex& index);
    bool copyCell(const QModelIndex& index, DbfValue& clipboard);
    bool cutCell(const QModelIndex& index, DbfValue& clipboard);
    CellPaste pasteCell(const QModelIndex& index, const DbfValue& clipboard);
    // The row commands; each returns the row to stand on afterwards.
    int insertBlankRow(int row);
    int deleteRow(int row);
    std::optional<int> moveChosenRowTo(int target);
    // Writes a feed form's result into the table (`placeFeed`); the row written.
    std::optional<int> placeFeed(int row, FeedPlacement placement, const FeedDialogResult& result);
    // Tells the views that any cell may have changed (after column arithmetic, linking, DCAD ...).
    void tableChanged();

  private:
    std::vector<GridColumn> buildColumns() const;
    LibraryRows& rows() const { return static_cast<LibraryRows&>(source()); }

    LibraryTable& table_;
};

}  // namespace navo
