#include "ui/library/library_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "ui/common/grid_style.h"
#include "ui/models/column_fit.h"
#include "ui/models/library_table_model.h"

namespace navo {

namespace {

// The view of the leading columns; the main grid hands it the edits of those columns, which it would
// otherwise open underneath this view.
class FrozenView final : public QTableView {
  public:
    using QTableView::edit;
    using QTableView::QTableView;
    int shownColumns = 0;
    bool editCell(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
        return QTableView::edit(index, trigger, event);
    }

  protected:
    // The columns this view hides are edited in the main grid; "every cell entered" is the main
    // grid's to run, or a cell would open twice.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (index.column() >= shownColumns || trigger == CurrentChanged) return false;
        return QTableView::edit(index, trigger, event);
    }
};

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
    if (index.data(kNumberCellRole).toBool()) {
        // Letters vanish as they are typed; the rewrite itself sends no further edit signal.
        connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
            const QString kept = QString::fromStdString(CHGALPHA1(text.toStdString()));
            if (kept == text) return;
            edit->setText(kept);
            edit->setCursorPosition(static_cast<int>(kept.size()));
        });
    }
    return edit;
}

void LibraryCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(index.data(Qt::EditRole).toString());
}

void LibraryCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) model->setData(index, edit->text(), Qt::EditRole);
}

LibraryGrid::LibraryGrid(QWidget* parent) : QTableView(parent) {
    styleView(this);
    auto* frozen = new FrozenView(this);
    frozen_ = frozen;
    styleView(frozen_);
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    viewport()->stackUnder(frozen_);
    frozen_->hide();
    // One cell editor each: a view hears only of the editors it opened.
    setItemDelegate(new LibraryCellDelegate(this));
    frozen_->setItemDelegate(new LibraryCellDelegate(frozen_));

    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < frozenColumns_) {
            frozen_->setColumnWidth(column, size);
            placeFrozenView();
        }
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &LibraryGrid::captionClicked);
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this, &LibraryGrid::captionClicked);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { emit contextMenuWanted(viewport()->mapToGlobal(p)); });
    connect(frozen_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { emit contextMenuWanted(frozen_->viewport()->mapToGlobal(p)); });
    // After an edit in the leading columns the keys belong to the grid again.
    connect(frozen_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { QTimer::singleShot(0, this, [this] { setFocus(); }); });
    frozen_->installEventFilter(this);
}

void LibraryGrid::setLibraryModel(LibraryTableModel* model, int frozenColumns, bool readOnly) {
    model_ = model;
    readOnly_ = readOnly;
    setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    frozenColumns_ = std::min(frozenColumns, model->columnCount());
    static_cast<FrozenView*>(frozen_)->shownColumns = frozenColumns_;
    auto layoutColumns = [this] {
        fitColumnsToText();
        for (int c = 0; c < model_->columnCount(); ++c) {
            frozen_->setColumnHidden(c, c >= frozenColumns_);
            if (c < frozenColumns_) frozen_->setColumnWidth(c, columnWidth(c));
        }
        frozen_->setVisible(frozenColumns_ > 0);
        placeFrozenView();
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
    frozen_->setEditTriggers(triggers);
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
    for (QTableView* view : {static_cast<QTableView*>(this), frozen_})
        for (QLineEdit* editor : view->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
            if (editor->isHidden()) continue;
            emit view->itemDelegate()->commitData(editor);
            emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
}

int LibraryGrid::frozenWidth() const {
    int width = 0;
    for (int c = 0; c < frozenColumns_; ++c) width += columnWidth(c);
    return width;
}

void LibraryGrid::placeFrozenView() {
    if (frozenColumns_ == 0) return;
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

void LibraryGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozenView();
}

void LibraryGrid::paintEvent(QPaintEvent* event) {
    // The cells under the view of the leading columns are hidden by it: they are not drawn twice.
    if (frozenColumns_ == 0 || frozen_->isHidden()) {
        QTableView::paintEvent(event);
        return;
    }
    const QRect covered = frozen_->geometry().translated(-viewport()->pos());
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
        const QRect cell = visualRect(currentIndex());
        emit contextMenuWanted(viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(0, 0)));
        return;
    }
    QTableView::keyPressEvent(event);
}

bool LibraryGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // A leading column is edited in the view that shows it.
    if (index.isValid() && index.column() < frozenColumns_)
        return static_cast<FrozenView*>(frozen_)->editCell(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

bool LibraryGrid::eventFilter(QObject* watched, QEvent* event) {
    // Keys that reach the leading columns' view are the grid's.
    if (watched == frozen_ && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

QModelIndex LibraryGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Home goes to the first column, which never scrolls: the columns beside it come back into view.
    if (action == MoveHome && current.column() < frozenColumns_)
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    if (action == MoveLeft && current.column() >= frozenColumns_ &&
        visualRect(current).topLeft().x() < frozenWidth()) {
        const int value = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth();
        horizontalScrollBar()->setValue(value);
    }
    return current;
}

void LibraryGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.column() >= frozenColumns_) {
        QTableView::scrollTo(index, hint);
        // A cell that would stand under the leading columns is moved out from under them.
        const int left = visualRect(index).left();
        if (left < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth());
    } else {
        // Only the rows scroll for a leading column.
        const QModelIndex sameRow =
            model()
                ? model()->index(index.row(), frozenColumns_ < model()->columnCount() ? frozenColumns_ : 0)
                : index;
        const int h = horizontalScrollBar()->value();
        QTableView::scrollTo(sameRow, hint);
        horizontalScrollBar()->setValue(h);
    }
}

}  // namespace navo
