#include "ui/models/limit_row_columns.h"

#include <utility>

namespace navo {

namespace {

GridColumn shown(std::size_t source, const char* caption, CellRole colour = {}) {
    GridColumn c;
    c.header = fixedHeader(QString::fromUtf8(caption));
    c.source = source;
    c.foreground = std::move(colour);
    return c;
}

}  // namespace

std::vector<GridColumn> limitRowColumns(const LimitRowCells& cells, CellParser parse,
                                        RowLimitPicture picture) {
    const auto typed = [&](std::size_t source, const char* caption) {
        GridColumn c = shown(source, caption, inputColour);
        c.editable = Editable::Yes;
        c.parse = parse;
        return c;
    };
    const std::size_t s = cells.solution;
    return {
        typed(cells.fixed, " \nSabit"),
        typed(cells.lower, "Alt\nSınır"),
        typed(cells.upper, "Üst\nSınır"),
        limitPictureColumn({cells.fixed, cells.lower, cells.upper, cells.solution}, std::move(picture)),
        shown(s, " \nÇözüm", brokenLimitColour),
        shown(s + 1, "Gölge\nFiyat"),
        shown(s + 2, " \nÖ. Çözüm", brokenLimitColour),
        shown(s + 3, " \nFark-I"),
        shown(s + 4, " \nK. Çözüm", brokenLimitColour),
        shown(s + 5, " \nFark-II"),
        shown(s + 6, "\nM. Çözüm"),
        shown(s + 7, "\nFark-III"),
    };
}

}  // namespace navo
