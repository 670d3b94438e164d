// What a grid shows: rows of stored cell texts, whoever keeps them. A source tells the number of its
// rows, reads and writes one cell, adds and deletes rows when it can, and tells its listeners of every
// change, so that the grid model over it (GridTableModel) turns them into Qt's model signals. The active
// ration problem is one source (each of its lists); a window's own list is another.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace navo {

// What changed in a source.
enum class GridChangeKind { Cells, AboutToInsert, Inserted, AboutToRemove, Removed, Reset };
// Whether a shape change concerns rows or columns (a source whose columns follow a list, as a matrix).
enum class GridAxis { Rows, Columns };

// One notice of a source. Cells: rows first .. first+count-1 changed (count 0: every row). Shape kinds:
// rows (or columns) first .. first+count-1 are being or were inserted or removed; every "about to" is
// followed by its "done". Reset: every row was replaced.
struct GridChange {
    GridChangeKind kind = GridChangeKind::Reset;
    GridAxis axis = GridAxis::Rows;
    std::size_t first = 0;
    std::size_t count = 0;
};

class GridRowSource {
  public:
    using Listener = std::function<void(const GridChange&)>;

    GridRowSource() = default;
    GridRowSource(const GridRowSource&) = delete;
    GridRowSource& operator=(const GridRowSource&) = delete;
    virtual ~GridRowSource() = default;

    virtual std::size_t rowCount() const = 0;
    // The stored text of one cell of a row.
    virtual std::string cell(std::size_t row, std::size_t column) const = 0;
    // Stores one cell and tells the listeners; false when the source refuses it (nothing changed).
    virtual bool setCell(std::size_t row, std::size_t column, std::string text) = 0;
    // Adds `count` blank rows before `at` (at == rowCount() appends); false when the source has no such
    // step.
    virtual bool insertRows(std::size_t /*at*/, std::size_t /*count*/) { return false; }
    // Deletes rows at .. at+count-1; false when the source has no such step or the rows are not there.
    virtual bool removeRows(std::size_t /*at*/, std::size_t /*count*/) { return false; }

    // Registers a listener of the changes; the id removes it.
    int addListener(Listener listener);
    void removeListener(int id);

  protected:
    // Tells every listener of a change.
    void notify(const GridChange& change) const;

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

// A plain list of rows held by the source itself: a window's own rows (a sample ration's feeds, the rows
// of a form). Each row holds `columns` cells; a new row is blank (empty texts).
class GridListSource : public GridRowSource {
  public:
    explicit GridListSource(std::size_t columns, std::vector<std::vector<std::string>> rows = {});

    std::size_t rowCount() const override { return rows_.size(); }
    std::string cell(std::size_t row, std::size_t column) const override;
    bool setCell(std::size_t row, std::size_t column, std::string text) override;
    bool insertRows(std::size_t at, std::size_t count) override;
    bool removeRows(std::size_t at, std::size_t count) override;

    const std::vector<std::vector<std::string>>& rows() const { return rows_; }
    // Replaces every row (a load).
    void setRows(std::vector<std::vector<std::string>> rows);

  private:
    std::size_t columns_;
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace navo
