#include "ui/models/frozen_columns_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace navo {

// The overlay: it edits only the columns it shows, and hands the keys back to the grid after an edit
// when the grid asks for that.
class FrozenColumnsView::Overlay final : public QTableView {
  public:
    Overlay(FrozenColumnsView& grid, Options options) : QTableView(&grid), grid_(grid), options_(options) {}

    bool editCell(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
        return QTableView::edit(index, trigger, event);
    }

    // The editor of the cell being left, closed before the grid opens one on the cell entered (this
    // view would refuse a second editor while it still holds the first).
    void closeEditorLeaving(const QModelIndex& previous, const QModelIndex& current) {
        if (!previous.isValid() || !model()) return;
        const QModelIndex buddy = model()->buddy(previous);
        // The grids open no persistent editors: whatever editor the cell has is the one typed into.
        QWidget* editor = indexWidget(buddy);
        if (!editor) return;
        commitData(editor);
        closeEditor(editor, current.row() != previous.row() ? QAbstractItemDelegate::SubmitModelCache
                                                            : QAbstractItemDelegate::NoHint);
    }

  protected:
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        // The columns this view hides are edited in the grid.
        if (index.column() >= grid_.frozenColumns()) return false;
        if (options_.refuseCurrentChangeEdits && trigger == CurrentChanged) return false;
        return QTableView::edit(index, trigger, event);
    }

    void commitData(QWidget* editor) override {
        QTableView::commitData(editor);
        grid_.keepKeysAfterBox();
    }

    // Tab and Shift+Tab go on through the grid's columns, not round the few this view shows. The keys
    // go back to the grid, unless the grid or this view has them already: an editor opened on the cell
    // entered keeps its focus.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        const bool onward =
            hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
        QTableView::closeEditor(editor, onward ? QAbstractItemDelegate::NoHint : hint);
        if (onward) grid_.editOnward(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious);
        if (!options_.editFrozenCells) return;
        QTimer::singleShot(0, &grid_, [grid = &grid_, overlay = QPointer<QWidget>(viewport())] {
            const QWidget* focus = QApplication::focusWidget();
            if (focus && (focus == grid || grid->viewport()->isAncestorOf(focus) ||
                          (overlay && overlay->isAncestorOf(focus))))
                return;
            grid->setFocus();
        });
    }

  private:
    FrozenColumnsView& grid_;
    Options options_;
};

FrozenColumnsView::FrozenColumnsView(Options options, QWidget* parent)
    : QTableView(parent), options_(options), frozen_(new Overlay(*this, options)) {
    frozen_->setObjectName("frozenColumn");
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setEditTriggers(NoEditTriggers);
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    viewport()->stackUnder(frozen_);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    // A range that catches up late (rows just added) takes the grid's position again.
    connect(frozen_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column >= frozenCount_) return;
        frozen_->setColumnWidth(column, size);
        placeFrozenView();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { frozen_->setRowHeight(row, size); });
    frozen_->installEventFilter(this);
    frozen_->viewport()->installEventFilter(this);
}

FrozenColumnsView::~FrozenColumnsView() {
    // The overlay goes while the grid is whole: an editor it still holds ends without handing the keys
    // to a grid that is going.
    ending_ = true;
    frozen_->viewport()->removeEventFilter(this);
    frozen_->removeEventFilter(this);
    delete std::exchange(frozen_, nullptr);
}

FrozenColumnsView::Overlay& FrozenColumnsView::overlay() const {
    return static_cast<Overlay&>(*frozen_);
}

void FrozenColumnsView::setModel(QAbstractItemModel* model) {
    QTableView::setModel(model);
    frozen_->setModel(model);
    frozen_->setSelectionModel(selectionModel());
    if (!model) return;
    // A reset gives the headers their sections again; new columns are hidden or shown as they fall.
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnsView::showFrozenColumns);
    connect(model, &QAbstractItemModel::columnsInserted, this, &FrozenColumnsView::showFrozenColumns);
    showFrozenColumns();
}

void FrozenColumnsView::setFrozenColumns(int count) {
    frozenCount_ = std::max(count, 0);
    showFrozenColumns();
}

int FrozenColumnsView::frozenWidth() const {
    int width = 0;
    const int columns = model() ? model()->columnCount() : 0;
    for (int c = 0; c < frozenCount_ && c < columns; ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

void FrozenColumnsView::matchFrozenStyle() {
    frozen_->horizontalHeader()->setFont(horizontalHeader()->font());
    frozen_->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
    frozen_->setStyleSheet(styleSheet() + " QTableView { border: none; }");
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->setVerticalScrollMode(verticalScrollMode());
    placeFrozenView();
}

void FrozenColumnsView::showFrozenColumns() {
    const int columns = model() ? model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        frozen_->setColumnHidden(c, c >= frozenCount_ || isColumnHidden(c));
        if (c < frozenCount_) frozen_->setColumnWidth(c, columnWidth(c));
    }
    frozen_->setVisible(frozenCount_ > 0);
    placeFrozenView();
}

void FrozenColumnsView::placeFrozenView() {
    if (!frozen_ || frozenCount_ == 0) return;
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    const int left = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    frozen_->setGeometry(left + frameWidth(), frameWidth(), frozenWidth(),
                         viewport()->height() + horizontalHeader()->height());
}

void FrozenColumnsView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    placeFrozenView();
}

void FrozenColumnsView::updateGeometries() {
    QTableView::updateGeometries();
    // The overlay follows the headers' sizes (a first row widens the row numbers).
    placeFrozenView();
}

bool FrozenColumnsView::eventFilter(QObject* watched, QEvent* event) {
    // Keys that reach the overlay are the grid's.
    if (frozen_ && (watched == frozen_ || watched == frozen_->viewport()) &&
        event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

bool FrozenColumnsView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (options_.editFrozenCells && index.isValid() && index.column() < frozenCount_)
        return overlay().editCell(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

void FrozenColumnsView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // An editor the overlay holds for the cell left closes first, as the grid's own would, so that the
    // cell entered opens its editor where the grid's edit triggers say so (entering a cell in "Sürekli").
    if (frozen_) overlay().closeEditorLeaving(previous, current);
    QTableView::currentChanged(current, previous);
}

void FrozenColumnsView::commitData(QWidget* editor) {
    QTableView::commitData(editor);
    keepKeysAfterBox();
}

void FrozenColumnsView::keepKeysAfterBox() {
    // A box shown while the edit was stored (a refusal, a warning) has taken the focus from the editor,
    // which closes next; the window is made active again only after the box has gone, and would then
    // give the focus to its first control. The grid takes the keys instead. An editor that still has
    // the focus, or a control of this window the user went to, keeps it.
    if (ending_) return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window()) return;
    setFocus(Qt::OtherFocusReason);
}

void FrozenColumnsView::editOnward(CursorAction action) {
    // What the grid does after Tab in a cell of its own: the neighbouring cell becomes current and, when
    // entering a cell does not open its editor by itself, an editable one is edited.
    const QPersistentModelIndex next(moveCursor(action, Qt::NoModifier));
    if (!next.isValid()) return;
    setCurrentIndex(next);
    if (next.isValid() && (next.flags() & Qt::ItemIsEditable) && !(editTriggers() & CurrentChanged))
        edit(next);
}

QModelIndex FrozenColumnsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    // Home goes to the first column, which never scrolls: the columns beside it come back into view.
    if (action == MoveHome && current.column() < frozenCount_)
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    // Moving left never leaves a cell hidden under the frozen columns.
    if (action == MoveLeft && current.column() >= frozenCount_ && visualRect(current).left() < frozenWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + visualRect(current).left() -
                                        frozenWidth());
    return current;
}

void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || !model()) return;
    if (index.column() >= frozenCount_) {
        QTableView::scrollTo(index, hint);
        // A cell that would stand under the frozen columns is moved out from under them.
        const int left = visualRect(index).left();
        if (left < frozenWidth())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - frozenWidth());
        return;
    }
    // A frozen column is always in view: only the rows scroll, by a shown cell of the same row.
    const int columns = model()->columnCount();
    int shown = 0;
    while (shown < columns && isColumnHidden(shown)) ++shown;
    for (int c = frozenCount_; c < columns; ++c)
        if (!isColumnHidden(c)) {
            shown = c;
            break;
        }
    const QModelIndex sameRow = model()->index(index.row(), shown);
    const int h = horizontalScrollBar()->value();
    QTableView::scrollTo(sameRow, hint);
    horizontalScrollBar()->setValue(h);
}

QPoint FrozenColumnsView::currentCellOnScreen() const {
    const QModelIndex current = currentIndex();
    QPoint at = viewport()->rect().topLeft();
    if (current.isValid() && current.column() < frozenCount_ && frozen_->isVisible()) {
        const QPoint shown = frozen_->visualRect(current).center();
        at = viewport()->mapFromGlobal(frozen_->viewport()->mapToGlobal(shown));
    } else if (const QRect cell = visualRect(current); cell.isValid()) {
        at = cell.center();
    }
    // A cell scrolled out of view still opens its menu over the grid, at the nearest edge.
    const QRect area = viewport()->rect();
    if (area.isValid()) {
        at.setX(std::clamp(at.x(), area.left(), area.right()));
        at.setY(std::clamp(at.y(), area.top(), area.bottom()));
    }
    return viewport()->mapToGlobal(at);
}

}  // namespace navo
