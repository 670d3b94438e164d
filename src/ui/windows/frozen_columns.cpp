#include "ui/windows/frozen_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace navo {

namespace {

// The overlay: follows the grid's rows, column widths and vertical scrolling, and lies over the grid's
// leading columns.
class FrozenColumns final : public QTableView {
  public:
    FrozenColumns(QTableView& grid, int count) : QTableView(&grid), grid_(grid), count_(count) {
        setObjectName("frozenColumns");
        setModel(grid.model());
        setSelectionModel(grid.selectionModel());
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(NoEditTriggers);
        setContextMenuPolicy(Qt::NoContextMenu);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(grid.verticalScrollMode());
        setItemDelegate(grid.itemDelegate());
        setStyleSheet(grid.styleSheet());
        verticalHeader()->setVisible(!grid.verticalHeader()->isHidden());
        verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
        horizontalHeader()->setFont(grid.horizontalHeader()->font());
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid.viewport()->stackUnder(this);

        connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
        connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int size) {
                    if (column < count_) {
                        setColumnWidth(column, size);
                        place();
                    }
                });
        connect(grid.verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int size) { setRowHeight(row, size); });
        // The grid's cursor follows a click here, and the grid keeps the keys.
        connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
            grid_.setCurrentIndex(index);
            grid_.setFocus();
        });
        grid.installEventFilter(this);
        grid.horizontalHeader()->installEventFilter(this);
        follow();
        show();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest ||
            event->type() == QEvent::Show)
            follow();
        return QTableView::eventFilter(watched, event);
    }

  private:
    // Columns, their widths and the row heights as the grid has them, then the place over the grid.
    void follow() {
        if (!model()) return;
        horizontalHeader()->setFixedHeight(grid_.horizontalHeader()->height());
        verticalHeader()->setFixedWidth(grid_.verticalHeader()->width());
        for (int c = 0; c < model()->columnCount(); ++c) {
            setColumnHidden(c, c >= count_ || grid_.isColumnHidden(c));
            if (c < count_) setColumnWidth(c, grid_.columnWidth(c));
        }
        place();
    }

    void place() {
        int width = grid_.verticalHeader()->isHidden() ? 0 : grid_.verticalHeader()->width();
        for (int c = 0; c < count_ && c < model()->columnCount(); ++c)
            if (!grid_.isColumnHidden(c)) width += grid_.columnWidth(c);
        const int frame = grid_.frameWidth();
        setGeometry(frame, frame, width, grid_.viewport()->height() + grid_.horizontalHeader()->height());
        verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
    }

    QTableView& grid_;
    int count_;
};

}  // namespace

void freezeLeadingColumns(QTableView& grid, int count) {
    if (count > 0 && grid.model()) new FrozenColumns(grid, count);
}

}  // namespace navo
