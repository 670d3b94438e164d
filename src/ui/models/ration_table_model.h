// The grid models over the active ration problem: a GridTableModel whose source is one part of the
// problem (feeds, nutrients, ratios, groups, a matrix). A concrete model says how a row of its part is
// read and written (through the problem's setters) and gives its column table; the notices of the
// session's ProblemNotifier on that part become the source's notices, and notices on the other parts
// reach the model's headers and colours (otherPartChanged).
//
// The notifier (and its problem) must outlive its models.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ration/ration_problem.h"
#include "ui/models/grid_table_model.h"

namespace navo {

class ProblemNotifier;

class RationTableModel : public GridTableModel {
    Q_OBJECT

  public:
    ~RationTableModel() override;

    RationProblem& problem() const { return problem_; }
    // The problem row of view row `row`.
    std::size_t problemRow(int row) const { return sourceRow(row); }
    // The model column of row cell `cell` in a grid whose limit picture stands at `pictureColumn`: the
    // cells from that position on stand one column further right.
    static int columnBesidePicture(std::size_t cell, int pictureColumn) {
        const int c = static_cast<int>(cell);
        return c < pictureColumn ? c : c + 1;
    }

  protected:
    // A model of the rows of `rowPart`. The derived constructor gives the column table.
    RationTableModel(ProblemNotifier& notifier, ProblemPart rowPart, QObject* parent);

    // ---- What a concrete model says of its part of the problem. By default the rows are those of the
    // feeds, the matrix, or the nutrients, ratios or groups, read and written through the problem's
    // cells and setters of that part; a model that shows other cells of its rows says how.
    // Number of rows of the part.
    virtual std::size_t problemRowCount() const;
    // The stored text of a cell of the part.
    virtual std::string cellText(std::size_t row, std::size_t source) const;
    // Writes one cell through the problem's setter.
    virtual void writeCell(std::size_t row, std::size_t source, std::string text);
    // Notices of the other parts of the problem (what the model's headers or colours follow).
    virtual void otherPartChanged(const ProblemChange& /*change*/) {}

    // The column of the limit pictures: a solve's state changes them without a notice on the rows, so
    // the column is drawn again on every notice of the results.
    void setPictureColumn(int column) { pictureColumn_ = column; }
    // The rows are feeds, and a feed out of stock is drawn in the out-of-stock colour and takes no typing.
    void keepOutOfStockFeeds() { stockRows_ = true; }
    bool rowEditable(int row) const override;
    QVariant rowForeground(int row) const override;

    // A column table built at run time with one column per feed from `firstFeedColumn` on, for a model
    // over a matrix (Matrix or GroupMatrix): the part's column notices insert and remove the columns.
    void setColumnBuilder(int firstFeedColumn, std::function<std::vector<GridColumn>()> build);
    // Problem rows first..first+count-1 changed in every column (count 0: every row).
    void refreshProblemRows(std::size_t first, std::size_t count) { refreshSourceRows(first, count); }

  private:
    class PartRows;

    void onChange(const ProblemChange& change);
    bool outOfStock(int row) const;

    RationProblem& problem_;
    ProblemPart rowPart_;
    PartRows& rows_;
    bool columnsFollowFeeds_ = false;
    std::optional<int> pictureColumn_;
    bool stockRows_ = false;
};

}  // namespace navo
