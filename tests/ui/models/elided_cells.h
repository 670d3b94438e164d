// What a grid cuts off: the cells whose drawn rectangle is narrower than what the view's delegate needs
// to show them whole (the text, its margins and its picture), and the footer texts wider than their
// columns. Read as a user reads the grid, whatever sized its columns.
#pragma once

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

namespace navo::test {

// "row,column 'text'" of every shown cell of `view` that does not fit its cell.
inline std::vector<std::string> elidedCells(const QTableView& view) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    const int icon = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(icon, icon);
    option.widget = &view;
    std::vector<std::string> cut;
    const QAbstractItemModel& model = *view.model();
    for (int c = 0; c < model.columnCount(); ++c) {
        if (view.isColumnHidden(c)) continue;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (view.isRowHidden(row)) continue;
            const QModelIndex index = model.index(row, c);
            const int needed = view.itemDelegateForIndex(index)->sizeHint(option, index).width();
            if (view.visualRect(index).width() < needed)
                cut.push_back(std::to_string(row) + "," + std::to_string(c) + " '" +
                              index.data().toString().toStdString() + "'");
        }
    }
    return cut;
}

// The columns whose footer text (drawn in `font` with 5 pixels of margin) is wider than the column.
inline std::vector<std::string> cutFooters(const QTableView& view, const std::function<QString(int)>& footer,
                                           const QFont& font) {
    std::vector<std::string> cut;
    const QFontMetrics metrics(font);
    for (int c = 0; c < view.model()->columnCount(); ++c) {
        const QString text = footer(c);
        if (!view.isColumnHidden(c) && metrics.horizontalAdvance(text) + 5 > view.columnWidth(c))
            cut.push_back(std::to_string(c) + " '" + text.toStdString() + "'");
    }
    return cut;
}

}  // namespace navo::test
