/*
 * Builds the text rows and description lines of a requirement set. The form that takes a number
 * writes it to a cell and passes that to the form that takes a cell, so both pad and place alike.
 */
#include "core/nutrition/requirement_set.h"

#include <utility>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

RequirementRow requirementRow(std::string_view name, std::string_view unit, LimitColumn column,
                              double value) {
    return requirementRowOfCell(name, unit, column,
                                column == LimitColumn::None ? "" : requirementCell(value));
}

RequirementRow requirementRowOfCell(std::string_view name, std::string_view unit, LimitColumn column,
                                    std::string cell) {
    RequirementRow row{padRight(name, 15), padRight(unit, 11), kBlankCell, kBlankCell, kBlankCell};
    // For None the cell passed in is dropped and all three limits stay blank, so requirementRow
    // can hand over an empty text there.
    if (column != LimitColumn::None) {
        std::string& target = column == LimitColumn::Fixed   ? row.fixed
                              : column == LimitColumn::Lower ? row.lower
                                                             : row.upper;
        target = std::move(cell);
    }
    return row;
}

std::string descriptionLine(std::string_view label, double value, unsigned w, unsigned d) {
    return std::string(label) + modelNumberTrimmed(value, w, d);
}

}  // namespace navo
