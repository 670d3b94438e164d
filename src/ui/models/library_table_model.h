// A feed library as a grid model: one row per feed and one column per field of the library's matrix
// table, over the editor's in-memory `LibraryTable`. The descriptive columns have the captions and
// alignments of their library type; a nutrient column is captioned with its field name and unit. Typed
// text is normalised by the table, and every command that changes rows goes through this model so that
// the views hear of it.
#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <vector>

#include "core/library/feed_record.h"
#include "core/library/library_table.h"

namespace navo {

// A model's answer (true) for a cell whose typing is kept to number characters (prices, nutrients).
inline constexpr int kNumberCellRole = Qt::UserRole + 1;

// How one column of the library grid is shown.
struct LibraryColumn {
    QString caption;  // two lines, "\n" between them; a descriptive column fills only the second
    QString toolTip;  // the caption's tip
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    int width = 0;  // pixels; 0 for the grid's own width
};

class LibraryTableModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit LibraryTableModel(LibraryTable& table, QObject* parent = nullptr);

    LibraryTable& table() { return table_; }
    const LibraryTable& table() const { return table_; }
    const LibraryColumn& column(int c) const { return columns_[static_cast<std::size_t>(c)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Stores typed text through the table's normalisation; false when the cell refuses it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Whether typing into the column is filtered to number characters (price and nutrients).
    bool isNumberColumn(int c) const;

    // The cell commands on one cell; each tells the views of what it changed.
    bool clearCell(const QModelIndex& index);
    bool copyCell(const QModelIndex& index, DbfValue& clipboard);
    bool cutCell(const QModelIndex& index, DbfValue& clipboard);
    bool pasteCell(const QModelIndex& index, const DbfValue& clipboard);
    // The row commands; each returns the row to stand on afterwards.
    int insertBlankRow(int row);
    int deleteRow(int row);
    std::optional<int> moveChosenRowTo(int target);
    // Writes a feed form's result into the table (`placeFeed`); the row written.
    std::optional<int> placeFeed(int row, FeedPlacement placement, const FeedDialogResult& result);
    // Tells the views that any cell may have changed (after column arithmetic, linking, DCAD ...).
    void tableChanged();

  private:
    void buildColumns();

    LibraryTable& table_;
    std::vector<LibraryColumn> columns_;
};

}  // namespace navo
