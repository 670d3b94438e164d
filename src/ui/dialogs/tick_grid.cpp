#include "ui/dialogs/tick_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "core/dialogs/list_choosers.h"
#include "ui/common/grid_style.h"

namespace navo {

TickGrid::TickGrid(QWidget* parent, bool ticked) : QTableWidget(parent), ticked_(ticked) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    styleGridCaptions(*this, QStringLiteral("QTableView { gridline-color: rgb(223, 223, 223); }"));
}

void TickGrid::setColumns(const QStringList& captions, const std::vector<Qt::Alignment>& alignments) {
    setColumnCount(static_cast<int>(captions.size()));
    setHorizontalHeaderLabels(captions);
    alignments_ = alignments;
}

void TickGrid::setRows(const std::vector<QStringList>& rows) {
    clearContents();
    setRowCount(static_cast<int>(rows.size()));
    const int first = ticked_ ? 1 : 0;
    for (int r = 0; r < rowCount(); ++r) {
        if (ticked_) {
            auto* tick = new QTableWidgetItem;
            tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            tick->setCheckState(Qt::Unchecked);
            setItem(r, 0, tick);
        }
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < cells.size() && first + c < columnCount(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            const auto col = static_cast<std::size_t>(first + c);
            item->setTextAlignment((col < alignments_.size() ? alignments_[col] : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
            setItem(r, first + c, item);
        }
    }
    resizeColumnsToContents();
    if (ticked_)
        setColumnWidth(0,
                       std::max(columnWidth(0), fontMetrics().horizontalAdvance(QStringLiteral("Seç")) + 16));
}

void TickGrid::showTicks(const TickList& ticks) {
    if (!ticked_) return;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* tick = item(r, 0))
            tick->setCheckState(ticks.ticked(static_cast<std::size_t>(r)) ? Qt::Checked : Qt::Unchecked);
}

void TickGrid::stretchColumn(int column) {
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

void TickGrid::goToRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    setCurrentCell(row, std::max(currentColumn(), 0));
    scrollToItem(item(row, std::max(currentColumn(), 0)));
}

void TickGrid::mousePressEvent(QMouseEvent* e) {
    QTableWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(e->position().toPoint());
    if (index.isValid()) emit rowClicked(index.row());
}

void TickGrid::keyPressEvent(QKeyEvent* e) {
    if (spaceTicks_ && e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        if (currentRow() >= 0) emit spacePressed(currentRow());
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && rowCount() > 0) {
        emit textTyped(text);
        return;
    }
    QTableWidget::keyPressEvent(e);
}

}  // namespace navo
