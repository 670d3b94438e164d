// The base of every grid model over the active ration problem: a Qt table model whose rows are the rows
// of one part of the problem (feeds, nutrients, ratios, groups, a matrix) and whose columns come from a
// column table (GridColumn). It holds no copy of the rows: it reads the problem's cells, writes through
// the problem's setters, and turns the problem's notices into Qt's model signals, so that every view
// on the same problem follows every change, wherever it was made.
//
// The problem must outlive its models.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ration/ration_problem.h"
#include "ui/models/grid_column.h"

namespace navo {

class RationTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    ~RationTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Parses the typed text with the column's parser and hands the cell to the problem's setter; the
    // problem's notice then refreshes this view and every other. An entry that leaves the stored text
    // as it is writes nothing (and sets no changed flag).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    RationProblem& problem() const { return problem_; }
    const GridColumn& column(int c) const { return columns_.at(static_cast<std::size_t>(c)); }

    // The stored text of a cell (11 blanks for a computed column), as the entry rules compare it.
    std::string storedCell(int row, int column) const;
    // Writes a stored text that the entry rules made into an editable cell, without the column's parser.
    // False for a column that is not editable or a cell out of range.
    bool setStoredCell(int row, int column, std::string stored);

    // ---- Row order. By default view row i is row i of the problem's list. A model may show its rows in
    // another order (the feed grid sorts by solution); every read and write maps through it.
    // The problem row of view row `row`.
    std::size_t problemRow(int row) const;
    // The view row of problem row `row`, or -1.
    int viewRow(std::size_t row) const;
    // Shows the rows in `order` (problem rows, each once); an order of the wrong length is ignored.
    void setRowOrder(std::vector<std::size_t> order);
    const std::vector<std::size_t>& rowOrder() const { return order_; }

    // ---- Footer row. The footer text of a column, empty for none.
    virtual QString footerText(int /*column*/) const { return {}; }

  signals:
    // The footer texts may have changed (a solve, a load, a change of the rows).
    void footersChanged();

  protected:
    // A model of the rows of `rowPart`. The derived constructor gives the column table.
    RationTableModel(RationProblem& problem, ProblemPart rowPart, QObject* parent);

    // A column table that stays as it is.
    void setColumns(std::vector<GridColumn> columns);
    // A column table built at run time with one column per feed from `firstFeedColumn` on, for a model
    // over a matrix (Matrix or GroupMatrix): the matrix's column notices insert and remove columns, and
    // `build` makes the table again after every change of the feeds.
    void setColumnBuilder(int firstFeedColumn, std::function<std::vector<GridColumn>()> build);

    // ---- What a concrete model says of its part of the problem.
    // Number of rows of the part.
    virtual std::size_t problemRowCount() const = 0;
    // The stored text of a cell of the part.
    virtual std::string cellText(std::size_t row, std::size_t source) const = 0;
    // Writes one cell through the problem's setter.
    virtual void writeCell(std::size_t row, std::size_t source, std::string text) = 0;
    // Whether the row may be typed into (for example, a feed out of stock may not).
    virtual bool rowEditable(int /*row*/) const { return true; }
    // A text colour for the whole row that overrides the columns' own.
    virtual QVariant rowForeground(int /*row*/) const { return {}; }
    // Notices of the other parts of the problem (what the model's headers or colours follow).
    virtual void otherPartChanged(const ProblemChange& /*change*/) {}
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
    // Problem rows first..first+count-1 changed in every column (count 0: every row).
    void refreshProblemRows(std::size_t first, std::size_t count);

  private:
    // The cells of one row while this model writes into it, so that its notice names only the cells
    // that changed (plus the computed columns drawn from them) and leaves the rest of the row alone.
    struct RowEdit {
        int row = -1;
        std::vector<std::string> cells;  // per column; empty for a computed column
    };

    void onChange(const ProblemChange& change);
    // A notice on the model's rows, or on its feed columns.
    void onShapeChange(const ProblemChange& change);
    void onOrderedRowShape(const ProblemChange& change);
    void cellsChanged(const ProblemChange& change);
    void ownEditChanged(int row);
    void resetAll();
    std::vector<std::string> rowCells(int row) const;
    std::string storedText(int row, const GridColumn& column) const;

    RationProblem& problem_;
    ProblemPart rowPart_;
    std::vector<GridColumn> columns_;
    int firstFeedColumn_ = 0;
    std::function<std::vector<GridColumn>()> buildColumns_;
    std::optional<ChangeKind> openShape_;  // the "about to" notice whose "done" is awaited
    std::optional<RowEdit> edit_;
    int listenerId_ = 0;
    // The problem row of each view row; empty while the rows keep the problem's order.
    std::vector<std::size_t> order_;
};

}  // namespace navo
