/*
 * Answers one-based tip positions from memory or from a table, giving nothing when out of range. A
 * table lookup first moves the shared table to the record, then reads its fields.
 */
#include "core/dialogs/tip_source.h"

#include "core/db/dbf_table.h"

namespace navo {

namespace {
// A character field's text without the blanks that fill it out.
std::string fieldText(DbfTable& table, std::string_view name) {
    std::string text = asString(table.fieldGet(name));
    // For an all-blank text npos + 1 wraps to 0, so everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
}  // namespace

std::optional<Tip> TipList::tip(std::size_t position) {
    if (position == 0 || position > tips_.size()) return std::nullopt;
    return tips_[position - 1];
}

std::size_t TableTips::count() {
    return table_.isOpen() ? table_.lastRec() : 0;
}

std::optional<Tip> TableTips::tip(std::size_t position) {
    if (position == 0 || position > count() || !table_.goTo(static_cast<std::uint32_t>(position)))
        return std::nullopt;
    return Tip{fieldText(table_, "HEADING"), fieldText(table_, "TIPTEXT"),
               asBool(table_.fieldGet("SHOWMORE"))};
}

void TableTips::close() {
    table_.close();
}

}  // namespace navo
