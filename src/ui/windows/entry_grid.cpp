#include "ui/windows/entry_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "core/common/number_cell_text.h"
#include "ui/common/dialog_font.h"
#include "ui/common/grid_style.h"
#include "ui/common/qt_text.h"
#include "ui/models/column_fit.h"
#include "ui/models/grid_table_model.h"

namespace navo {

namespace {

constexpr int kFooterHeight = 20;

// What the column rule measures of a footer row.
ColumnFooter footerOf(const GridFooter& footer) {
    return {[&footer](int column) { return footer.text(column); }, footer.font()};
}

}  // namespace

EntryGrid::EntryGrid(GridTableModel& model, Prompter& prompter, DbfValue& clipboard, EntryHooks hooks,
                     QWidget* parent)
    : FrozenColumnsView({.editFrozenCells = true}, parent),
      model_(model),
      prompter_(prompter),
      clipboard_(clipboard) {
    // The grid and its frozen column each have a delegate of their own (a delegate's signals reach
    // every view it serves), with the same hooks.
    frozenDelegate_ = new EntryDelegate(model_, prompter_, hooks, this);
    delegate_ = new EntryDelegate(model_, prompter_, std::move(hooks), this);
    setModel(&model_);
    setItemDelegate(delegate_);
    setObjectName("BROWSER");
    styleGrid();
    styleFrozenColumn();
    makeFooter();
    widenColumnsWithTheirContent();
    // The out-of-stock notice on a left click, in the grid or in its frozen column.
    connect(this, &QAbstractItemView::pressed, this, [this] { noticeOutOfStock(); });
    connect(frozenColumn(), &QAbstractItemView::pressed, this, [this] { noticeOutOfStock(); });
    fitColumns();
}

// One cell selected at a time, editing on a key or a double click, and the grid's look.
void EntryGrid::styleGrid() {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setAlternatingRowColors(true);
    styleGridCaptions(
        *this,
        "QTableView { gridline-color: rgb(190,190,190); alternate-background-color: rgb(232,232,232); }");
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setMinimumHeight(32);
    verticalHeader()->setDefaultSectionSize(20);
}

// The frozen columns (frozen_columns_view.h) with the grid's look, its own delegate with the same hooks,
// the grid's edit triggers and the grid's context menu.
void EntryGrid::styleFrozenColumn() {
    QTableView* frozen = frozenColumn();
    frozen->setItemDelegate(frozenDelegate_);
    frozen->setEditTriggers(editTriggers());
    frozen->setAlternatingRowColors(true);
    matchFrozenStyle();
    frozen->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frozen, &QWidget::customContextMenuRequested, this,
            [this, frozen](const QPoint& p) { emit contextMenuWanted(frozen->viewport()->mapToGlobal(p)); });
    // The footer follows every column's width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (footer_) footer_->update();
    });
}

// The footer row under the columns: a widget of its own that the window lays out under the grid
// (the table view keeps its viewport margins for its headers).
void EntryGrid::makeFooter() {
    footer_ = new GridFooter(*this, this);
    footer_->setObjectName("footer");
    footer_->setFixedHeight(kFooterHeight);
    footer_->hide();
    connect(&model_, &GridTableModel::footersChanged, footer_, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, footer_, qOverload<>(&QWidget::update));
}

// Columns follow their content as rows come, values change and captions change.
void EntryGrid::widenColumnsWithTheirContent() {
    const auto allColumns = [this](int first, int last) {
        widenColumns(first, last, 0, model_.columnCount() - 1);
    };
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [allColumns](const QModelIndex&, int first, int last) { allColumns(first, last); });
    connect(&model_, &QAbstractItemModel::modelReset, this,
            [this, allColumns] { allColumns(0, model_.rowCount() - 1); });
    connect(&model_, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                widenColumns(0, model_.rowCount() - 1, first, last);
            });
    connect(&model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                widenColumns(topLeft.row(), bottomRight.row(), topLeft.column(), bottomRight.column());
            });
    connect(&model_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation, int first, int last) {
                if (orientation == Qt::Horizontal) widenColumns(0, -1, first, last);
            });
    connect(&model_, &GridTableModel::footersChanged, this, [allColumns] { allColumns(0, -1); });
}

EntryGrid::~EntryGrid() = default;

void EntryGrid::noticeOutOfStock() {
    if (!(QApplication::mouseButtons() & Qt::LeftButton) || !outOfStock || !statusMessage) return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && outOfStock(current.row())) statusMessage(QString::fromUtf8(kOutOfStockMessage));
}

// ---- Clipboard commands

QModelIndex EntryGrid::editableCurrent() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !rules().find(current.column())) return {};
    return current;
}

void EntryGrid::afterStore(const QModelIndex& index, StoreKind kind) {
    const ColumnRule* rule = rules().find(index.column());
    if (rule && delegate_->hooks().afterStore)
        delegate_->hooks().afterStore(index.row(), index.column(), *rule, kind);
}

void EntryGrid::blankCell(const QModelIndex& index) {
    model_.setStoredCell(index.row(), index.column(), kBlankCell);
    afterStore(index, StoreKind::Cleared);
}

bool EntryGrid::changeAllowed(const QModelIndex& index) const {
    const auto& canChange = delegate_->hooks().canChange;
    return index.isValid() && (!canChange || canChange(index.row(), index.column()));
}

bool EntryGrid::COPY() {
    const QModelIndex index = editableCurrent();
    if (!index.isValid()) return false;
    clipboard_ = model_.storedCell(index.row(), index.column());
    return true;
}

bool EntryGrid::CUT() {
    if (!changeAllowed(editableCurrent()) || !COPY()) return false;
    blankCell(currentIndex());
    return true;
}

bool EntryGrid::FDELETE() {
    const QModelIndex index = editableCurrent();
    if (!index.isValid() || !changeAllowed(index)) return false;
    blankCell(index);
    return true;
}

bool EntryGrid::PASTE() {
    const QModelIndex index = editableCurrent();
    if (!index.isValid() || !changeAllowed(index)) return false;
    const auto out = model_.pasteOutcome(index.row(), index.column(), asString(clipboard_));
    if (!out) return false;
    tellOutcome(prompter_, *out);
    if (!out->accepted) return false;
    model_.applyEntry(index.row(), index.column(), *out);
    afterStore(index, StoreKind::Pasted);
    return true;
}

void EntryGrid::commitOpenEditor() {
    // The open editor is the one that holds the focus, or, while the window is not the active one, the
    // editor shown in the view; committing and closing it stores its text.
    for (QTableView* view : {static_cast<QTableView*>(this), frozenColumn()}) {
        QWidget* open = QApplication::focusWidget();
        if (!open || !view->viewport()->isAncestorOf(open)) {
            open = nullptr;
            for (auto* e : view->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
                if (e->isVisible()) open = e;
        }
        if (!open) continue;
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, open));
        QMetaObject::invokeMethod(view, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, open),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        return;
    }
}

// The grids' one column rule (column_fit.h), with the footer row's texts and font.
void EntryGrid::fitColumns() {
    const ColumnFooter footer = footerOf(*footer_);
    navo::fitColumns(*this, {.minimum = 0, .cap = kColumnCap, .typedRoom = typedRoom_}, &footer);
}

void EntryGrid::widenColumns(int first, int last, int firstColumn, int lastColumn) {
    const ColumnFooter footer = footerOf(*footer_);
    navo::widenColumns(*this, first, last, firstColumn, lastColumn,
                       {.minimum = 0, .cap = kColumnCap, .typedRoom = typedRoom_}, &footer);
}

// ---- Changes

void EntryGrid::watchChanges(ChangeWatch watch, std::function<void()> onChange) {
    auto notify = std::make_shared<std::function<void()>>(std::move(onChange));
    connect(&model_, &QAbstractItemModel::dataChanged, this, [this, watch, notify] {
        if (watch.onlyColumn && currentIndex().column() != *watch.onlyColumn) return;
        (*notify)();
    });
    if (watch.inserts) connect(&model_, &QAbstractItemModel::rowsInserted, this, [notify] { (*notify)(); });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, [notify] { (*notify)(); });
    connect(&model_, &QAbstractItemModel::modelReset, this, [notify] { (*notify)(); });
}

// ---- Keys, mouse, layout

// The menu key and Shift+F10 open the context menu at the current cell, as a right click there does.
static bool isContextMenuKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_Menu && event.modifiers() == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
    if (isContextMenuKey(*event) && state() != QAbstractItemView::EditingState) {
        emit contextMenuWanted(currentCellOnScreen());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState &&
        event->modifiers() == Qt::NoModifier) {
        FDELETE();
        event->accept();
        return;
    }
    // Typing on a frozen column opens its editor in the frozen view, which lies over it (edit()).
    FrozenColumnsView::keyPressEvent(event);
}

void EntryGrid::mousePressEvent(QMouseEvent* event) {
    FrozenColumnsView::mousePressEvent(event);
}

void EntryGrid::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuWanted(event->reason() == QContextMenuEvent::Keyboard ? currentCellOnScreen()
                                                                          : event->globalPos());
    event->accept();
}

void EntryGrid::updateGeometries() {
    FrozenColumnsView::updateGeometries();
    // The footer's cells start after the row numbers, whose width follows the rows.
    if (footer_) footer_->update();
}

// ---- Footer

GridFooter::GridFooter(EntryGrid& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    setFont(dialogFont(8, QFont::Bold));
}

QString GridFooter::text(int column) const {
    return grid_.gridModel().footerText(column);
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(Qt::black);
    // Under the grid's columns: past its frame and row numbers; the frozen columns stay in place.
    const int left = grid_.frameWidth() + grid_.verticalHeader()->width();
    const int frozen = grid_.frozenColumns();
    int frozenX = left;
    for (int c = 0; c < grid_.gridModel().columnCount(); ++c) {
        if (grid_.isColumnHidden(c)) continue;
        const int x = c < frozen ? frozenX : left + grid_.columnViewportPosition(c);
        if (c < frozen) frozenX += grid_.columnWidth(c);
        if (c >= frozen && x < left + grid_.frozenWidth()) continue;  // scrolled under the frozen columns
        const QRect cell(x, 0, grid_.columnWidth(c), height() - 1);
        painter.drawRect(cell);
        const QString t = text(c);
        if (!t.isEmpty()) painter.drawText(cell.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, t);
    }
}

}  // namespace navo
