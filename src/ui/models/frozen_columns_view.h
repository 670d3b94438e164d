// A table view whose leading columns stay in view while the rest scrolls sideways: a second view over
// the same model and selection, laid over the first columns. The overlay keeps the grid's column widths,
// row heights, caption height and caption style and follows its vertical position, also when its scroll
// range catches up late (rows just added); the cursor never stops on a cell hidden under it. Keys that
// reach the overlay are the grid's: Tab after an edit there goes on to the grid's next column, and a
// cell entered opens its editor whichever view held the last one. A box shown while an edit is stored
// leaves the keys with the grid. The grids of the entry windows, the library editor and the nutrient
// column editor derive from it and keep only what is theirs.
#pragma once

#include <QTableView>

namespace navo {

class FrozenColumnsView : public QTableView {
    Q_OBJECT
  public:
    struct Options {
        // An edit of a frozen cell opens in the overlay, which shows the cell (it would otherwise open
        // underneath), and the keys come back to the grid when that edit ends.
        bool editFrozenCells = false;
        // The overlay opens no editor because the current cell changed: "every cell entered" is the
        // grid's to run, or a cell would open twice.
        bool refuseCurrentChangeEdits = false;
    };

    explicit FrozenColumnsView(Options options, QWidget* parent = nullptr);
    ~FrozenColumnsView() override;

    // The overlay shows the same model with the same selection.
    void setModel(QAbstractItemModel* model) override;
    // The overlay of the leading columns.
    QTableView* frozenView() const { return frozen_; }
    // How many leading columns stay in view; none hides the overlay.
    int frozenColumns() const { return frozenCount_; }
    void setFrozenColumns(int count);
    // The width of the frozen columns that are shown.
    int frozenWidth() const;
    // A frozen cell scrolls only its row into view; another cell is scrolled out from under the overlay.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Where the current cell shows on screen, for a menu the keyboard opens there: a frozen cell where
    // the overlay shows it (the grid's own copy may be scrolled away), kept inside the grid.
    QPoint currentCellOnScreen() const;

  protected:
    // Gives the overlay the grid's caption font, alignment and height, its style sheet without a frame,
    // its row height and its scroll mode; a grid calls it once it has its own look.
    void matchFrozenStyle();
    // The overlay shows the frozen columns at the grid's widths, hides the others and lies over them.
    void showFrozenColumns();
    void placeFrozenView();

    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;

  private:
    class Overlay;

    // Tab or Shift+Tab after an edit in the overlay: the grid's next or previous cell, edited.
    void editOnward(CursorAction action);
    // After an edit was stored: the keys stay with the grid when a box took them meanwhile.
    void keepKeysAfterBox();

    Overlay& overlay() const;

    Options options_;
    QTableView* frozen_ = nullptr;
    int frozenCount_ = 1;
    bool ending_ = false;
};

}  // namespace navo
