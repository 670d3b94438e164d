// The grid of every entry window: a table view over a GridTableModel with the entry delegate, the
// first column frozen (it stays in view when the grid scrolls sideways, frozen_columns_view.h), columns that
// cannot be moved, typing that starts editing as in a spreadsheet, the Delete key that clears the current
// cell, a footer row under the columns, and the one-cell clipboard commands on the current cell.
//
// What the grid tells its window (the grid subclasses' duties):
//  - change watch: the window's "changed" flag on an edit, an insert, a remove or a reset of the model's
//    rows, never on a move of the current cell (watchChanges, with the variants a grid needs);
//  - out-of-stock notice: a left click on a row for which `outOfStock` answers true shows
//    "Yem maddesi stokda yok!" through `statusMessage`.
#pragma once

#include <QPointer>

#include <functional>
#include <optional>
#include <string>

#include "core/db/dbf_table.h"
#include "ui/models/frozen_columns_view.h"
#include "ui/windows/entry_delegate.h"

namespace navo {

class GridFooter;
class GridTableModel;

// The status-bar message of a click on a feed that is out of stock.
inline constexpr const char* kOutOfStockMessage = "Yem maddesi stokda yok!";

// Which model changes raise a grid's changed flag.
struct ChangeWatch {
    bool inserts = true;            // an appended or inserted row counts
    std::optional<int> onlyColumn;  // only edits while this column is current count (edits only)
};

class EntryGrid : public FrozenColumnsView {
    Q_OBJECT
  public:
    // The entry rules are the model's columns'. `clipboard` is the session's `uCellClipboard`, shared by
    // every grid.
    EntryGrid(GridTableModel& model, Prompter& prompter, DbfValue& clipboard, EntryHooks hooks,
              QWidget* parent = nullptr);
    ~EntryGrid() override;

    GridTableModel& gridModel() const { return model_; }
    EntryDelegate& entryDelegate() const { return *delegate_; }
    const GridRules& rules() const { return delegate_->rules(); }
    // The frozen copy of the leading columns shown over the grid (1 unless set by setFrozenColumns).
    QTableView* frozenColumn() const { return frozenView(); }
    // The footer row; the window lays it out under the grid.
    GridFooter* footer() const { return footer_; }

    // ---- The clipboard commands on the current cell; each does nothing on a column the rules do not
    // let the user edit. True when the cell or the clipboard changed.
    // `COPY`: the clipboard takes the cell's stored text.
    bool COPY();
    // `CUT`: as COPY, then the cell is blanked.
    bool CUT();
    // `PASTE`: the clipboard's text goes into the cell under the entry rules.
    bool PASTE();
    // `FDELETE` (the Delete key) and `CLEAR`: the cell is blanked.
    bool FDELETE();

    // Calls `onChange` whenever the model's rows change as `watch` says.
    void watchChanges(ChangeWatch watch, std::function<void()> onChange);
    // Answers whether the feed of a view row is out of stock (no answer: no notice).
    std::function<bool(int row)> outOfStock;
    // Shows a message in the status bar of the window's frame.
    std::function<void(const QString& text)> statusMessage;
    // Sizes every column to its content, its caption and its footer.
    void fitColumns();
    // Keeps room in the typed number columns for a value as wide as `text`, empty or not (the grids'
    // one rule, column_fit.h); an empty text keeps none.
    void setTypedRoom(std::string text) { typedRoom_ = std::move(text); }
    // The widest a column grows by itself to show its cells.
    static constexpr int kColumnCap = 320;
    // Commits an open cell editor into the model (before a solve, a save or a close).
    void commitOpenEditor();
    // Whether a cell editor is open.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

  signals:
    // The context menu was asked for at a global position.
    void contextMenuWanted(const QPoint& globalPos);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The footer follows the headers' sizes (a first row widens the row numbers).
    void updateGeometries() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // The steps that build the grid.
    void styleGrid();
    void styleFrozenColumn();
    void makeFooter();
    void widenColumnsWithTheirContent();

    // The current cell when its column may be edited, else an invalid index.
    QModelIndex editableCurrent() const;
    // Whether the window lets a cut, paste or Delete change the cell (EntryHooks::canChange).
    bool changeAllowed(const QModelIndex& index) const;
    // The cell is blanked through the rules' store path, so the window's after-store step runs.
    void blankCell(const QModelIndex& index);
    void afterStore(const QModelIndex& index, StoreKind kind);
    void noticeOutOfStock();
    // Widens the columns firstColumn..lastColumn to their captions, their footers and the cells of view
    // rows first..last (none when last < first), each within kColumnCap; a column never narrows here,
    // so a width the user or the window chose stays. Rows added, values that change width and new
    // captions widen their columns at once, before any solve.
    void widenColumns(int first, int last, int firstColumn, int lastColumn);

    GridTableModel& model_;
    Prompter& prompter_;
    DbfValue& clipboard_;
    EntryDelegate* delegate_;
    EntryDelegate* frozenDelegate_;
    GridFooter* footer_ = nullptr;
    std::string typedRoom_;
};

// The footer row under a grid's columns: each column's text from the model's footerText, drawn under
// its column and following the column widths and the sideways scrolling.
class GridFooter : public QWidget {
    Q_OBJECT
  public:
    GridFooter(EntryGrid& grid, QWidget* parent);
    // The text under a column, as shown.
    QString text(int column) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    EntryGrid& grid_;
};

}  // namespace navo
