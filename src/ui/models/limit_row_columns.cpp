/*
 * Assembles the column list shared by the nutrient and ratio grids from small builders, one for
 * each kind of column. The picture column reads the problem through a reference whenever it is
 * evaluated, so the problem must outlive the returned columns.
 */
#include "ui/models/limit_row_columns.h"

#include <utility>

#include "core/entry/nutrient_rows.h"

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

std::vector<GridColumn> limitRowColumns(const RationProblem& problem, const NameColumn& first,
                                        const NameColumn& second, const LimitRowCells& cells,
                                        CellParser parse, Normaliser normalise, ProblemPart part,
                                        RowDecimals valueDecimals) {
    const auto name = [](const NameColumn& spec) {
        GridColumn c = shown(spec.source, spec.caption);
        c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        c.description = QString::fromUtf8(spec.description);
        return c;
    };
    // The three limits differ only in cell, caption and role; parser, normaliser and decimals are
    // shared.
    const auto typed = [&](std::size_t source, const char* caption, TripleRole role) {
        GridColumn c = shown(source, caption, inputColour);
        c.editable = Editable::Yes;
        c.parse = parse;
        c.entry = numberEntry(KeyFilter::Unsigned, normalise, role);
        c.entry->valueDecimals = valueDecimals;
        return c;
    };
    // `cells` is captured by value because the caller's struct may be gone when the picture is
    // drawn.
    const GridColumn picture = limitPictureColumn(
        {cells.fixed, cells.lower, cells.upper, cells.solution}, [&problem, part, cells](std::size_t row) {
            // The spelled-out return type avoids copying the string.
            const auto at = [&](std::size_t c) -> const std::string& {
                return problem.limitRowCell(part, row, c);
            };
            return limitRowPicture(problem, at(cells.fixed), at(cells.lower), at(cells.upper),
                                   at(cells.solution));
        });
    // The results must lie in consecutive cells: with the solution in cell 7, the shadow price is
    // read from 8 and the last difference from 14. In the list below the picture has to stay at
    // index 5, the value of kLimitPictureColumn.
    const std::size_t s = cells.solution;
    return {
        name(first),
        name(second),
        typed(cells.fixed, " \nSabit", TripleRole::Fixed),
        typed(cells.lower, "Alt\nSınır", TripleRole::Lower),
        typed(cells.upper, "Üst\nSınır", TripleRole::Upper),
        picture,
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
