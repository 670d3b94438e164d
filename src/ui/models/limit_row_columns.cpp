#include "ui/models/limit_row_columns.h"

#include <QIcon>

#include <utility>

#include "core/common/utf8_text.h"
#include "core/entry/nutrient_rows.h"
#include "ui/common/icons.h"

namespace navo {

namespace {

QVariant inputColour(const GridCell&) {
    return kInputTextColour;
}

// A result the optimiser marked as breaking its limit ("*" before its number).
QVariant brokenLimitColour(const GridCell& cell) {
    return trimLeftBlanks(cell.text).starts_with('*') ? QVariant(kBrokenLimitTextColour) : QVariant();
}

GridColumn shown(std::size_t source, const char* caption, CellRole colour = {}) {
    GridColumn c;
    c.header = fixedHeader(QString::fromUtf8(caption));
    c.source = source;
    c.foreground = std::move(colour);
    return c;
}

}  // namespace

std::vector<GridColumn> limitRowColumns(const NameColumn& first, const NameColumn& second,
                                        const LimitRowCells& cells, CellParser parse, RowCellReader read) {
    const auto name = [](const NameColumn& spec) {
        GridColumn c = shown(spec.source, spec.caption);
        c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        c.description = QString::fromUtf8(spec.description);
        return c;
    };
    const auto typed = [&](std::size_t source, const char* caption) {
        GridColumn c = shown(source, caption, inputColour);
        c.editable = Editable::Yes;
        c.parse = parse;
        return c;
    };
    GridColumn pictureColumn;
    pictureColumn.header = fixedHeader(QString());
    pictureColumn.alignment = Qt::AlignCenter;
    pictureColumn.inputs = {cells.fixed, cells.lower, cells.upper, cells.solution};
    pictureColumn.decoration = [read = std::move(read), cells, down = navoIcon("ASOK"),
                                up = navoIcon("YUKOK")](const GridCell& cell) -> QVariant {
        const auto at = [&](std::size_t c) -> const std::string& {
            return read(cell.problem, static_cast<std::size_t>(cell.row), c);
        };
        switch (limitRowPicture(cell.problem, at(cells.fixed), at(cells.lower), at(cells.upper),
                                at(cells.solution))) {
            case FeedPicture::Down:
                return down;
            case FeedPicture::Up:
                return up;
            case FeedPicture::None:
                break;
        }
        return {};
    };
    const std::size_t s = cells.solution;
    return {
        name(first),
        name(second),
        typed(cells.fixed, " \nSabit"),
        typed(cells.lower, "Alt\nSınır"),
        typed(cells.upper, "Üst\nSınır"),
        pictureColumn,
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
