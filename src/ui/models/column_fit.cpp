#include "ui/models/column_fit.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <iterator>
#include <vector>

#include "ui/models/grid_table_model.h"

namespace navo {

namespace {

// How many different texts of a column are measured at the most, and how many characters shorter
// than the longest a text may be to be one of them (in a proportional font a shorter text can be the
// wider one: "Kaba Yem" against "Kesif Yem").
constexpr std::size_t kMeasuredTexts = 12;
constexpr qsizetype kShorterMeasured = 3;
// The footer's text is drawn 2 pixels in from its cell's left side and 3 from its right, in a frame.
constexpr int kFooterMargin = 8;
// A cell editor's frame and margins around a typed value.
constexpr int kTypedMargin = 12;

// The item option a view sizes its cells with (as the view's own, which only the view may ask for).
QStyleOptionViewItem itemOption(const QTableView& view) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.state &= ~QStyle::State_HasFocus;
    option.font = view.font();
    const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = view.textElideMode();
    option.locale = view.locale();
    option.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // No WrapText: a text is measured on one line, the width that shows it without a break.
    option.widget = &view;
    return option;
}

// The rows of a column worth measuring: one of each different text among the longest (by characters),
// and the first with a picture.
std::vector<int> rowsToMeasure(const QAbstractItemModel& model, int column, int first, int last) {
    std::vector<std::pair<qsizetype, int>> lengths;  // characters, row
    lengths.reserve(static_cast<std::size_t>(last - first + 1));
    qsizetype longest = 0;
    int pictured = -1;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model.index(row, column);
        const qsizetype length = index.data(Qt::DisplayRole).toString().size();
        longest = std::max(longest, length);
        if (length > 0) lengths.emplace_back(length, row);
        if (pictured < 0 && !index.data(Qt::DecorationRole).isNull()) pictured = row;
    }
    std::erase_if(lengths, [longest](const auto& l) { return l.first + kShorterMeasured < longest; });
    std::stable_sort(lengths.begin(), lengths.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> rows;
    std::vector<QString> texts;
    for (const auto& [length, row] : lengths) {
        if (texts.size() == kMeasuredTexts) break;
        QString text = model.index(row, column).data(Qt::DisplayRole).toString();
        if (std::find(texts.begin(), texts.end(), text) != texts.end()) continue;
        texts.push_back(std::move(text));
        rows.push_back(row);
    }
    if (pictured >= 0 && std::find(rows.begin(), rows.end(), pictured) == rows.end())
        rows.push_back(pictured);
    return rows;
}

}  // namespace

int neededColumnWidth(const QTableView& view, int column, int first, int last, const ColumnLimits& limits,
                      const ColumnFooter* footer) {
    const QAbstractItemModel* model = view.model();
    if (!model) return 0;
    // Measured in the fonts the view is drawn in: a view not yet shown takes its style's fonts now.
    view.ensurePolished();
    first = std::max(first, 0);
    last = std::min(last, model->rowCount() - 1);
    int cells = 0;
    if (first <= last) {
        const QStyleOptionViewItem option = itemOption(view);
        // A cell's drawn rectangle is its column's width less the grid line.
        const int gridLine = view.showGrid() ? 1 : 0;
        for (const int row : rowsToMeasure(*model, column, first, last)) {
            const QModelIndex index = model->index(row, column);
            const QAbstractItemDelegate* delegate = view.itemDelegateForIndex(index);
            if (delegate) cells = std::max(cells, delegate->sizeHint(option, index).width() + gridLine);
        }
    }
    int wanted = std::max(std::min(cells, limits.cap), limits.minimum);
    if (!view.horizontalHeader()->isHidden())
        wanted = std::max(wanted, view.horizontalHeader()->sectionSizeHint(column));
    if (footer && footer->text) {
        const QString text = footer->text(column);
        if (!text.isEmpty())
            wanted = std::max(wanted, QFontMetrics(footer->font).horizontalAdvance(text) + kFooterMargin);
    }
    if (const auto* grid = qobject_cast<const GridTableModel*>(model)) {
        const GridColumn& own = grid->column(column);
        wanted = std::max(wanted, own.width);
        if (!limits.typedRoom.empty() && own.entry && own.entry->normalise) {
            const QString room = QString::fromUtf8(limits.typedRoom.data(), std::ssize(limits.typedRoom));
            wanted = std::max(wanted, view.fontMetrics().horizontalAdvance(room) + kTypedMargin);
        }
    }
    return wanted;
}

void widenColumns(QTableView& view, int first, int last, int firstColumn, int lastColumn,
                  const ColumnLimits& limits, const ColumnFooter* footer) {
    if (!view.model()) return;
    firstColumn = std::max(firstColumn, 0);
    lastColumn = std::min(lastColumn, view.model()->columnCount() - 1);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        if (view.isColumnHidden(c)) continue;
        const int wanted = neededColumnWidth(view, c, first, last, limits, footer);
        if (view.columnWidth(c) < wanted) view.setColumnWidth(c, wanted);
    }
}

void fitColumns(QTableView& view, const ColumnLimits& limits, const ColumnFooter* footer) {
    if (!view.model()) return;
    const int rows = view.model()->rowCount();
    for (int c = 0; c < view.model()->columnCount(); ++c)
        if (!view.isColumnHidden(c))
            view.setColumnWidth(c, neededColumnWidth(view, c, 0, rows - 1, limits, footer));
}

}  // namespace navo
