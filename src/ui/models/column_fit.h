// How wide the columns of a grid of ration or library values are. Every such grid (the entry grids of
// the ration windows, the library editor's grid, the NRC 2001 and NASEM sample windows, the matrix
// viewers) sizes its columns by this one rule, so that no text it shows is cut off: a column is as wide
// as its caption, the widest cell of its rows as the view's delegate draws it (font, picture, margins)
// plus the grid line, its footer text, and the width the column table gives it, up to a cap; a grid that
// asks for it keeps room in its typed number columns for a typed value.
//
// It stays cheap on large tables: of each column only a few different texts among the longest (by
// characters) and one cell with a picture are measured, not every cell.
#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <string_view>

class QTableView;

namespace navo {

// The footer row under a grid's columns: the text under a column and the font it is drawn in.
struct ColumnFooter {
    std::function<QString(int column)> text;
    QFont font;
};

// What a grid's columns may be: at least `minimum` wide (and the column table's own width), at most
// `cap` by themselves (a caption, a footer or a column table's width may be wider still).
struct ColumnLimits {
    int minimum = 0;
    int cap = 320;
    // The text a typed number column keeps room for, empty or not, so that a value typed into it is not
    // cut off while it is typed; empty: no such room.
    std::string_view typedRoom{};
};

// The width column `column` of `view` needs to show its caption, its footer text and the cells of
// rows first..last (none when last < first).
int neededColumnWidth(const QTableView& view, int column, int first, int last, const ColumnLimits& limits,
                      const ColumnFooter* footer = nullptr);

// Widens the columns firstColumn..lastColumn of `view` to what the rows first..last need; a column
// never narrows here, so a width the user or the window chose stays. Rows added, values that change
// width, a new footer and new captions widen their columns at once, before any solve.
void widenColumns(QTableView& view, int first, int last, int firstColumn, int lastColumn,
                  const ColumnLimits& limits, const ColumnFooter* footer = nullptr);

// Sizes every shown column of `view` to what all its rows need, narrower or wider.
void fitColumns(QTableView& view, const ColumnLimits& limits, const ColumnFooter* footer = nullptr);

}  // namespace navo
