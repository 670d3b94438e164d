/*
 * Factories from which a table model puts its columns together: captions, parsers of typed text,
 * text colours, entry rules and the picture column. Most hand back closures that own copies of
 * their arguments, so a column may outlive the call that built it; whatever a passed callback
 * itself refers to must live as long as the column.
 */
#include "ui/models/grid_column.h"

#include <utility>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "ui/common/icons.h"

namespace navo {

HeaderText fixedHeader(QString caption) {
    return [caption = std::move(caption)] { return caption; };
}

CellParser unsignedNumberParser(unsigned decimals, NumberUnit unit) {
    return [decimals, unit](const QString& typed) -> std::optional<std::string> {
        const std::string text = typed.toStdString();
        const TypedNumber n = readTypedNumber(text, NumberSign::Unsigned);
        // An emptied entry is answered here with kBlankCell, before the conversion, so clearing a
        // cell is not a refusal.
        if (n.status == NumberTextStatus::Blank) return kBlankCell;
        // A text that is no number, a negative number or one the cell cannot hold is refused: the cell
        // keeps its value.
        return typedNumberText(text, decimals, NumberSign::Unsigned, unit);
    };
}

QVariant inputColour(const GridCell&) {
    return kInputTextColour;
}

QVariant brokenLimitColour(const GridCell& cell) {
    const std::string_view text = trimLeftBlanks(cell.text);
    // A text like "  *12" is coloured, "12*" is not. The empty test comes first because front() on
    // an empty view is undefined.
    return !text.empty() && text.front() == '*' ? QVariant(kBrokenLimitTextColour) : QVariant();
}

ColumnRule numberEntry(KeyFilter filter, Normaliser normalise, TripleRole role, bool marksUnsolved) {
    return ColumnRule{.column = 0,
                      .role = role,
                      .filter = filter,
                      .normalise = std::move(normalise),
                      .marksUnsolved = marksUnsolved};
}

ColumnRule textEntry(bool marksUnsolved, std::string field) {
    // The role and the normaliser keep the defaults of ColumnRule.
    return ColumnRule{
        .column = 0, .filter = KeyFilter::None, .marksUnsolved = marksUnsolved, .field = std::move(field)};
}

GridColumn limitPictureColumn(std::vector<std::size_t> inputs,
                              std::function<LimitPicture(std::size_t row)> picture) {
    GridColumn c;
    c.header = fixedHeader(QString());
    c.alignment = Qt::AlignCenter;
    // The column sets no source: its picture is worked out per row.
    c.inputs = std::move(inputs);
    // Both icons are fetched once, when the column is built, not at each drawing.
    c.decoration = [down = navoIcon("ASOK"), up = navoIcon("YUKOK"),
                    picture = std::move(picture)](const GridCell& cell) -> QVariant {
        switch (picture(static_cast<std::size_t>(cell.row))) {
            case LimitPicture::Down:
                return down;
            case LimitPicture::Up:
                return up;
            case LimitPicture::None:
                break;
        }
        return {};
    };
    return c;
}

}  // namespace navo
