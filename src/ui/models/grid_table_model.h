// The base of every grid model: a Qt table model whose rows are the rows of a row source
// (GridRowSource) and whose columns come from a column table (GridColumn). It holds no copy of the
// rows: it reads the source's cells, writes through the source, and turns the source's notices into
// Qt's model signals, so that every view on the same rows follows every change, wherever it was made.
// Typed entries follow the columns' entry rules (the limit triple, normalisers), so a grid is described
// by its column table alone and its cell editor only calls setData.
//
// The source must outlive its models.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/entry/cell_rules.h"
#include "ui/models/grid_column.h"
#include "ui/models/grid_row_source.h"

namespace navo {

// The role under which setData takes a text typed into a cell editor: the column's entry rules decide
// what is stored (see typedEntry), and lastEntry() tells what the entry did.
inline constexpr int kTypedEntryRole = Qt::UserRole + 64;

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // A model of `source`'s rows; the derived constructor (or the owner) gives the column table.
    explicit GridTableModel(GridRowSource& source, QObject* parent = nullptr);
    ~GridTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Qt::EditRole: parses the text with the column's parser and hands the cell to the source; the
    // source's notice then refreshes this view and every other. An entry that leaves the stored text as
    // it is writes nothing. kTypedEntryRole: the column's entry rules (typedEntry) decide what the cell
    // and the other cells of its limit triple become; true when the entry was taken.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    GridRowSource& source() const { return *source_; }
    const GridColumn& column(int c) const { return columns_.at(static_cast<std::size_t>(c)); }
    // The entry rules of the columns, as the cell editor and the clipboard commands apply them.
    const GridRules& rules() const { return rules_; }
    // What the last typed entry (kTypedEntryRole) did: its sound and message are the view's to give.
    const EntryOutcome& lastEntry() const { return lastEntry_; }

    // The stored text of a cell (11 blanks for a computed column), as the entry rules compare it.
    std::string storedCell(int row, int column) const;
    // Writes a stored text that the entry rules made into an editable cell, without the column's parser.
    // False for a column that is not editable or a cell out of range.
    bool setStoredCell(int row, int column, std::string stored);
    // The three cells of a row's limit triple (blank cells where the grid has none).
    TripleCells tripleOf(int row) const;
    // Writes an accepted entry into the row: the cell and the cleared limits.
    void applyEntry(int row, int column, const EntryOutcome& out);
    // What a paste of `clipboard` into a cell does under the column's entry rules (written by applyEntry);
    // nothing for a blank clipboard or a column that takes no paste.
    std::optional<EntryOutcome> pasteOutcome(int row, int column, std::string_view clipboard) const;

    // ---- Row order. By default view row i is row i of the source. A model may show its rows in
    // another order (the feed grid sorts by solution); every read and write maps through it.
    // The source row of view row `row`.
    std::size_t sourceRow(int row) const;
    // The view row of source row `row`, or -1.
    int viewRow(std::size_t row) const;
    // Shows the rows in `order` (source rows, each once); an order of the wrong length is ignored.
    void setRowOrder(std::vector<std::size_t> order);
    const std::vector<std::size_t>& rowOrder() const { return order_; }

    // ---- Footer row. The footer text of a column, empty for none.
    virtual QString footerText(int /*column*/) const { return {}; }

    // A column table that stays as it is.
    void setColumns(std::vector<GridColumn> columns);

  signals:
    // The footer texts may have changed (a solve, a load, a change of the rows).
    void footersChanged();

  protected:
    // A model over a source it owns (a source made for this model alone).
    GridTableModel(std::unique_ptr<GridRowSource> source, QObject* parent);

    // A column table built at run time with one column per source column from `firstListColumn` on (a
    // matrix's feeds): the source's column notices insert and remove columns, and `build` makes the
    // table again after every change of them.
    void setColumnBuilder(int firstListColumn, std::function<std::vector<GridColumn>()> build);

    // Whether the row may be typed into (for example, a feed out of stock may not).
    virtual bool rowEditable(int /*row*/) const { return true; }
    // A text colour for the whole row that overrides the columns' own.
    virtual QVariant rowForeground(int /*row*/) const { return {}; }
    // Rows first..last were announced changed in every column (after a reset: every row, last < first
    // when there is none).
    virtual void rowsRefreshed(int /*first*/, int /*last*/) {}

    // ---- Signals for the derived model.
    // Rows first..last changed in every column.
    void refreshRows(int first, int last);
    // Column c changed in every row.
    void refreshColumn(int c);
    // The captions changed.
    void refreshHeaders();
    // Source rows first..first+count-1 changed in every column (count 0: every row).
    void refreshSourceRows(std::size_t first, std::size_t count);

  private:
    // The cells of one row while this model writes into it, so that its notice names only the cells
    // that changed (plus the computed columns drawn from them) and leaves the rest of the row alone.
    struct RowEdit {
        int row = -1;
        std::vector<std::string> cells;  // per column; empty for a computed column
    };

    void listen();
    void onChange(const GridChange& change);
    void onOrderedRowShape(const GridChange& change);
    void cellsChanged(const GridChange& change);
    void ownEditChanged(int row);
    void resetAll();
    void takeColumns(std::vector<GridColumn> columns);
    std::vector<std::string> rowCells(int row) const;
    std::string storedText(int row, const GridColumn& column) const;
    bool writeStored(int row, const GridColumn& column, std::string stored);

    std::unique_ptr<GridRowSource> ownSource_;
    GridRowSource* source_;
    std::vector<GridColumn> columns_;
    GridRules rules_;
    EntryOutcome lastEntry_;
    int firstListColumn_ = 0;
    std::function<std::vector<GridColumn>()> buildColumns_;
    std::optional<GridChangeKind> openShape_;  // the "about to" notice whose "done" is awaited
    std::optional<RowEdit> edit_;
    int listenerId_ = 0;
    // The source row of each view row; empty while the rows keep the source's order.
    std::vector<std::size_t> order_;
};

}  // namespace navo
