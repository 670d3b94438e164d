// The grid of the feed-library editor: a table view over a `LibraryTableModel` with two-line captions,
// light-grey cell lines, shaded odd records, a number of leading columns kept in view while the rest
// scrolls sideways (frozen_columns_view.h; their cells are edited in the overlay), the three write modes,
// and the cell editor that keeps number cells to number characters.
#pragma once

#include <QStyledItemDelegate>

#include "ui/models/frozen_columns_view.h"

namespace navo {

class LibraryTableModel;

// The cell editor of the library grids: a line edit; in number cells (`kNumberCellRole`) every
// keystroke is filtered to "-.,0123456789" (ui/models/number_cell_editor.h); what the user leaves in it is
// stored through the model, which normalises it. A number cell whose edit ends without a digit keeps its
// value.
class LibraryCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

class LibraryGrid : public FrozenColumnsView {
    Q_OBJECT
  public:
    // How typing reaches a cell: "Excel" any key starts an edit, "Duyarlı" a click into the current
    // cell, "Sürekli" every cell entered opens its editor.
    enum class WriteMode { Excel, Sensitive, Permanent };

    explicit LibraryGrid(QWidget* parent = nullptr);

    void setLibraryModel(LibraryTableModel* model, int frozenColumns, bool readOnly);
    LibraryTableModel* libraryModel() const { return model_; }

    void setWriteMode(WriteMode mode);
    WriteMode writeMode() const { return mode_; }
    // Stores what an open cell editor holds and closes it.
    void commitEdit();
    // Puts the cursor on a cell and shows it.
    void goTo(int row, int column);

  signals:
    // A click on the caption of a column.
    void captionClicked(int column);
    // The Delete key in the grid (outside a cell editor).
    void deleteKeyPressed();
    // The context menu was asked for at a global position.
    void contextMenuWanted(const QPoint& globalPos);
    // Typing, Delete, Backspace or F2 on a read-only grid: nothing changes there.
    void readOnlyTyped();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Sizes every column to its caption and its widest text by the grids' one rule (column_fit.h).
    void fitColumnsToText();
    void applyEditTriggers();

    LibraryTableModel* model_ = nullptr;
    bool readOnly_ = false;
    WriteMode mode_ = WriteMode::Excel;
};

}  // namespace navo
