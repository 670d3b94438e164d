#include "ui/library/library_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/common/number_entry_rule.h"
#include "core/entry/cell_rules.h"
#include "ui/common/grid_style.h"
#include "ui/models/column_fit.h"
#include "ui/models/library_table_model.h"
#include "ui/models/number_cell_editor.h"

namespace navo {

namespace {

const char* const kGridStyle = "QTableView { gridline-color: rgb(190, 190, 190); }";

// The library's columns are at least 60 pixels wide and grow by themselves to 260 (a feed name).
constexpr ColumnLimits kLibraryColumnLimits{.minimum = 60, .cap = 260};

void styleView(QTableView* view) {
    styleGridCaptions(*view, kGridStyle);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view->horizontalHeader()->setHighlightSections(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->verticalHeader()->setDefaultSectionSize(20);
}

}  // namespace

QWidget* LibraryCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    // Letters vanish as they are typed in a number cell.
    if (index.data(kNumberCellRole).toBool()) keepNumberKeys(*edit, KeyFilter::Signed);
    return edit;
}

void LibraryCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(index.data(Qt::EditRole).toString());
}

void LibraryCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return;
    // A number cell keeps its value when the user emptied the editor or left a minus alone in it; the
    // clear and cut commands (and the feed form's Delete key) blank it on purpose, and so does white space
    // pasted into the editor (a copied empty spreadsheet cell), which the table stores as a blank.
    if (index.data(kNumberCellRole).toBool() && typedWithoutDigit(edit->text().toStdString())) return;
    model->setData(index, edit->text(), Qt::EditRole);
}

LibraryGrid::LibraryGrid(QWidget* parent)
    : FrozenColumnsView({.editFrozenCells = true, .refuseCurrentChangeEdits = true}, parent) {
    QTableView* frozen = frozenView();
    styleView(this);
    styleView(frozen);
    matchFrozenStyle();
    setFrozenColumns(0);
    // One cell editor each: a view hears only of the editors it opened.
    setItemDelegate(new LibraryCellDelegate(this));
    frozen->setItemDelegate(new LibraryCellDelegate(frozen));

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &LibraryGrid::captionClicked);
    connect(frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, &LibraryGrid::captionClicked);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { emit contextMenuWanted(viewport()->mapToGlobal(p)); });
    connect(frozen, &QWidget::customContextMenuRequested, this,
            [this, frozen](const QPoint& p) { emit contextMenuWanted(frozen->viewport()->mapToGlobal(p)); });
}

void LibraryGrid::setLibraryModel(LibraryTableModel* model, int frozenColumns, bool readOnly) {
    model_ = model;
    readOnly_ = readOnly;
    setModel(model);
    auto layoutColumns = [this, frozenColumns] {
        fitColumnsToText();
        setFrozenColumns(std::min(frozenColumns, model_->columnCount()));
    };
    layoutColumns();
    // A reset (a move of rows) gives the headers their sections again.
    connect(model, &QAbstractItemModel::modelReset, this, layoutColumns);
    // Typed values, column arithmetic and new rows widen their columns at once.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                widenColumns(*this, topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column(),
                             kLibraryColumnLimits);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        widenColumns(*this, first, last, 0, model_->columnCount() - 1, kLibraryColumnLimits);
    });
    applyEditTriggers();
}

void LibraryGrid::fitColumnsToText() {
    navo::fitColumns(*this, kLibraryColumnLimits);
}

void LibraryGrid::setWriteMode(WriteMode mode) {
    mode_ = mode;
    applyEditTriggers();
}

void LibraryGrid::applyEditTriggers() {
    // A double click opens the feed's form, never the cell's editor.
    EditTriggers triggers = NoEditTriggers;
    if (!readOnly_) {
        switch (mode_) {
            case WriteMode::Excel:
                triggers = AnyKeyPressed | EditKeyPressed;
                break;
            case WriteMode::Sensitive:
                triggers = SelectedClicked | EditKeyPressed;
                break;
            case WriteMode::Permanent:
                triggers = CurrentChanged | SelectedClicked | AnyKeyPressed | EditKeyPressed;
                break;
        }
    }
    setEditTriggers(triggers);
    frozenView()->setEditTriggers(triggers);
}

void LibraryGrid::goTo(int row, int column) {
    if (!model_ || model_->rowCount() == 0) return;
    row = std::clamp(row, 0, model_->rowCount() - 1);
    column = std::clamp(column, 0, model_->columnCount() - 1);
    const QModelIndex index = model_->index(row, column);
    setCurrentIndex(index);
    scrollTo(index);
}

void LibraryGrid::commitEdit() {
    for (QTableView* view : {static_cast<QTableView*>(this), frozenView()})
        for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
            if (editor->isHidden()) continue;
            emit view->itemDelegate()->commitData(editor);
            emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
}

void LibraryGrid::paintEvent(QPaintEvent* event) {
    // The cells under the view of the leading columns are hidden by it: they are not drawn twice.
    if (frozenColumns() == 0 || frozenView()->isHidden()) {
        QTableView::paintEvent(event);
        return;
    }
    const QRect covered = frozenView()->geometry().translated(-viewport()->pos());
    const QRegion shown = event->region() - covered;
    if (shown.isEmpty()) return;
    QPaintEvent uncovered(shown);
    QTableView::paintEvent(&uncovered);
}

void LibraryGrid::keyPressEvent(QKeyEvent* event) {
    if (readOnly_) {
        const QString text = event->text();
        const bool typing =
            !text.isEmpty() && text.at(0).isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const int key = event->key();
        // Told, and taken here: a typed letter would otherwise move the cursor to a feed beginning with
        // it, as if the typing had gone somewhere.
        if (typing || key == Qt::Key_Delete || key == Qt::Key_Backspace || key == Qt::Key_F2) {
            emit readOnlyTyped();
            return;
        }
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        emit deleteKeyPressed();
        return;
    }
    // Shift+F10 opens the context menu at the current cell, as the menu key and a right-click do.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        emit contextMenuWanted(currentCellOnScreen());
        return;
    }
    FrozenColumnsView::keyPressEvent(event);
}

}  // namespace navo
