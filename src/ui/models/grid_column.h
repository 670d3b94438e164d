// One column of a grid model over a row source: what its header says, which cell of the row it shows,
// whether the user may type into it, how the stored cell text is shown and how typed text becomes a
// stored cell, the entry rules of its cell editor, and its tooltip, colour and picture. A concrete grid
// model is a short table of these (see GridTableModel), and a grid is described by it alone.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/entry/cell_rules.h"
#include "core/entry/feed_picture.h"

namespace navo {

// Whether the user may type into a column.
enum class Editable : bool { No, Yes };

// What a role function of a column sees of one cell.
struct GridCell {
    int row;                  // the row of the source (the model may show it elsewhere)
    const std::string& text;  // the stored cell text; 11 blanks for a computed column
};

// The header of a column, which may follow what the rows show (units, the nutrient system).
using HeaderText = std::function<QString()>;
// The shown text of a stored cell.
using CellFormatter = std::function<QString(const std::string& stored)>;
// The stored cell text of what the user typed; no value refuses the entry.
using CellParser = std::function<std::optional<std::string>(const QString& typed)>;
// A role of one cell (tooltip, colour, picture, or the text of a computed column); an invalid
// QVariant when the cell has none.
using CellRole = std::function<QVariant(const GridCell&)>;

struct GridColumn {
    HeaderText header;                  // the caption; "\n" separates its two lines
    std::optional<std::size_t> source;  // the cell of the row it shows; none for a computed column
    Editable editable = Editable::No;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    CellFormatter format;  // default: the stored text trimmed
    CellParser parse;      // what setData stores of a text (Qt::EditRole); needed for an editable column
    // The rules of the cell editor and the clipboard commands: key filter, normaliser of typed and pasted
    // text, the cell's place in its row's limit triple and whether an entry makes the shown solution out
    // of date. A column without them takes no typing in the entry grid. The model sets `entry->column`.
    std::optional<ColumnRule> entry;
    bool selectable = true;  // whether the cell can be made current
    int width = 0;           // a width of its own in pixels; 0: the grid sizes it
    QString description;     // the caption's tooltip
    // Cells of the row that a computed column is drawn from, so that an edit of one of them redraws it.
    std::vector<std::size_t> inputs;
    CellRole text;        // the shown text of a computed column
    CellRole toolTip;     // the tooltip of a data cell
    CellRole foreground;  // the text colour
    CellRole background;  // the background colour
    CellRole decoration;  // the picture
};

// A header that does not change.
HeaderText fixedHeader(QString caption);
// The parser of a number cell without sign: `SDAYA2` with `decimals` of the number the text holds by the
// one number rule. A blank entry gives the blank cell; a text that is no number, a negative number or one
// whose whole part the cell cannot hold is refused. A column of shares in per cent (NumberUnit::PerCent)
// takes "5%" as 5.
CellParser unsignedNumberParser(unsigned decimals, NumberUnit unit = NumberUnit::Plain);

// The grid colours: typed input, cells marked as breaking a limit, and rows of feeds out of stock.
inline const QColor kInputTextColour{0, 0, 192};
inline const QColor kBrokenLimitTextColour{192, 0, 0};
inline const QColor kOutOfStockTextColour{128, 128, 128};

// The colour of a typed input cell.
QVariant inputColour(const GridCell& cell);
// Red for a result that the optimiser marked as breaking a limit ("*" in front), else none.
QVariant brokenLimitColour(const GridCell& cell);

// The entry rule of a number column: `filter` and `normalise`, its place `role` in the limit triple.
ColumnRule numberEntry(KeyFilter filter, Normaliser normalise, TripleRole role = TripleRole::None,
                       bool marksUnsolved = true);
// The entry rule of a free-text column (a name) called `field` in its refusals: stored as typed unless
// the ration file cannot hold it, no paste.
ColumnRule textEntry(bool marksUnsolved, std::string field);

// The picture column of a limited row (`YMICON`): the arrow of the limit that `picture` says the row's
// solution holds. `inputs` are the cells the picture is drawn from.
GridColumn limitPictureColumn(std::vector<std::size_t> inputs,
                              std::function<LimitPicture(std::size_t row)> picture);

}  // namespace navo
