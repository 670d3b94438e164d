/*
 * Turns the records of a feed library table into the feeds, group lists and sorted rows that a
 * picker shows, and searches those rows. readLibraryFeeds walks the table once; the functions
 * after it work in memory. The mode chooses the columns read and, for Nrc2001, the translation of
 * group names, so one list needs the same mode at each step. Ticks and search results are indices
 * into the row list, while a row's record leads back to the table.
 */
#include "core/dialogs/feed_picker_list.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/db/dbf_table.h"
#include "core/library/inra_groups.h"

namespace navo {

namespace {

struct ModeFields {
    std::string_view group, name;
};

// Base and Inra share the columns returned after the switch.
ModeFields fieldsOf(PickerMode mode) {
    switch (mode) {
        case PickerMode::Nrc2001:
            return {"CATEGORY", "FEEDNAME"};
        case PickerMode::Nasem:
            return {"FD_CATEGRY", "FD_NAME"};
        case PickerMode::Base:
        case PickerMode::Inra:
            break;
    }
    return {"GRUBU", "YM_ADI"};
}

// The Turkish names of the NRC 2001 library's categories, as the NASEM library names the same groups.
const std::array<std::pair<std::string_view, std::string_view>, 12> kCategories = {{
    {"Additive", "Katkı Maddesi"},
    {"Animal Protein", "Hayvan Proteini"},
    {"By-Product/Other", "Yan Ürün/Diğer"},
    {"Energy Source", "Enerji Kaynağı"},
    {"Fat", "Yağ"},
    {"Grain Crop Forage", "Buğdaygil Kaba Yemi"},
    {"Grass/Legume Forage", "Çayır/Baklagil Kaba Yemi"},
    {"Pasture", "Otlak"},
    {"Plant Protein", "Bitkisel Protein"},
    {"Sugar/Sugar Alcohol", "Şeker/Şeker Alkolü"},
    {"Vitamin/Mineral", "Vitamin/Mineral"},
    {"Calf Feed - Milk", "Buzağı Yemi - Süt"},
}};

PickerRow rowOf(const LibraryFeed& f, PickerMode mode) {
    PickerRow row;
    row.record = f.record;
    row.name = f.name;
    if (mode == PickerMode::Base || mode == PickerMode::Inra) row.price = f.price;
    if (mode == PickerMode::Inra) {
        row.inraCode = f.inraCode;
        row.cutPres = f.cutPres;
    }
    return row;
}

// The list's order: Turkish alphabetical order of the name's Turkish upper case; equal names keep
// the library's order.
void sortByName(std::vector<PickerRow>& rows) {
    std::vector<std::pair<std::string, PickerRow>> keyed;
    keyed.reserve(rows.size());
    // The sort key is a finished string before emplace_back moves the row, so reading r.name and
    // moving r in one call do not clash.
    for (auto& r : rows) keyed.emplace_back(TURKCE(TRUPPERQV(r.name)), std::move(r));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    rows.clear();
    for (auto& k : keyed) rows.push_back(std::move(k.second));
}

// Applied to both the typed text and the row names so that they compare alike. Names come from the
// table padded with blanks on the right; blanks on the left still count.
std::string searchForm(std::string_view text) {
    return TRUPPERQV(trimRightBlanks(text));
}

}  // namespace

// Leaves the table past its last record. Deleted records and those with a blank name are skipped,
// so the record numbers of the feeds can have gaps and an index into the result is not a record
// number.
std::vector<LibraryFeed> readLibraryFeeds(DbfTable& matrix, PickerMode mode) {
    const ModeFields fields = fieldsOf(mode);
    std::vector<LibraryFeed> feeds;
    for (matrix.goTop(); !matrix.eof(); matrix.skip()) {
        if (matrix.deleted()) continue;
        LibraryFeed f;
        f.record = matrix.recNo();
        f.name = asString(matrix.fieldGet(fields.name));
        if (isBlank(f.name)) continue;
        // Trimmed because groups are later compared for equality, which the padding of the stored
        // field would defeat; the name keeps its padding.
        f.group = trimText(asString(matrix.fieldGet(fields.group)));
        if (mode == PickerMode::Base || mode == PickerMode::Inra)
            f.price = asString(matrix.fieldGet("FIATI"));
        if (mode == PickerMode::Inra) {
            f.inraCode = asString(matrix.fieldGet("INR_FKOD"));
            f.cutPres = asString(matrix.fieldGet("CUT_PRES"));
        }
        feeds.push_back(std::move(f));
    }
    return feeds;
}

std::vector<std::string> pickerGroups(const std::vector<LibraryFeed>& feeds, PickerMode mode) {
    std::vector<std::string> groups{std::string(kChooseGroupEntry), std::string(kAllGroupsEntry)};
    // Duplicates are looked for only after the two fixed entries, and the library's groups follow
    // in the order of their first appearance.
    const std::size_t fixed = groups.size();
    for (const auto& f : feeds) {
        if (f.group.empty()) continue;
        std::string shown = mode == PickerMode::Nrc2001 ? CONVCRUPTOTRK(f.group) : f.group;
        if (std::find(groups.begin() + static_cast<long>(fixed), groups.end(), shown) == groups.end())
            groups.push_back(std::move(shown));
    }
    return groups;
}

std::string CONVCRUPTOTRK(std::string_view category) {
    for (const auto& [english, turkish] : kCategories)
        if (category == english) return std::string(turkish);
    return std::string(category);
}

// Reverses CONVCRUPTOTRK for the lookup by group: "Fat" is shown as "Yağ" and comes back as "Fat".
// A name outside the table passes unchanged both ways and so still matches its feeds. The Turkish
// names must stay distinct, or the first pair would win.
std::string CONVCRUPTOENG(std::string_view shown) {
    for (const auto& [english, turkish] : kCategories)
        if (shown == turkish) return std::string(english);
    return std::string(shown);
}

std::vector<PickerRow> pickerRowsOfGroup(const std::vector<LibraryFeed>& feeds, std::string_view shownGroup,
                                         PickerMode mode) {
    std::vector<PickerRow> rows;
    if (shownGroup == kChooseGroupEntry) return rows;
    const bool all = shownGroup == kAllGroupsEntry;
    // The feeds hold the group as the library stores it, so a translated name has to be turned
    // back before the comparison.
    const std::string group =
        mode == PickerMode::Nrc2001 ? CONVCRUPTOENG(shownGroup) : std::string(shownGroup);
    for (const auto& f : feeds)
        if (all || f.group == group) rows.push_back(rowOf(f, mode));
    sortByName(rows);
    return rows;
}

// The name is compared as it stands: the fixed entries have no special meaning here and nothing is
// translated.
std::vector<PickerRow> pickerRowsOfInraGroup(const std::vector<LibraryFeed>& feeds,
                                             std::string_view groupName) {
    std::vector<PickerRow> rows;
    for (const auto& f : feeds)
        if (f.group == groupName) rows.push_back(rowOf(f, PickerMode::Inra));
    sortByName(rows);
    return rows;
}

std::string pickerCodeText(std::uint32_t record) {
    // Shows the record counted from 0: record 12 gives 11. The test keeps an unsigned 0 from
    // wrapping round to the largest number.
    return rowNumberText(record == 0 ? 0 : record - 1);
}

const std::vector<std::string>& inraFeedTypes() {
    static const std::vector<std::string> types{std::string(kChooseTypeEntry), "Kaba yem", "Konsantre yem",
                                                "Mineral", "Vitamin"};
    return types;
}

// The lists are built on the first call and live as long as the program, so the returned
// references stay valid. A type other than the two tested below gets a list without even the
// choose entry; inraDirectCode serves types that are a group themselves.
const std::vector<InraGroupEntry>& inraGroupsOfType(std::string_view type) {
    const auto entriesOf = [](std::string_view groupsType) {
        std::vector<InraGroupEntry> entries{{std::string(kChooseInraGroupEntry), ""}};
        for (const InraGroup& g : inraGroups())
            if (g.type == groupsType) entries.push_back({std::string(g.group), std::string(g.prefix)});
        return entries;
    };
    static const std::vector<InraGroupEntry> roughage = entriesOf("Kaba yem");
    static const std::vector<InraGroupEntry> concentrate = entriesOf("Konsantre yem");
    static const std::vector<InraGroupEntry> none;
    if (type == "Kaba yem") return roughage;
    if (type == "Konsantre yem") return concentrate;
    return none;
}

std::string inraDirectCode(std::string_view type) {
    // "Mineral" and "Vitamin" are groups of their own.
    for (const InraGroup& g : inraGroups())
        if (g.type == type && g.group == type) return std::string(g.prefix);
    return {};
}

std::string inraGroupOfCode(const std::vector<LibraryFeed>& feeds, std::string_view code) {
    // Every text starts with an empty one, so without this test an empty code would answer the
    // first feed's group.
    if (code.empty()) return {};
    for (const auto& f : feeds)
        if (trimBlanks(f.inraCode).starts_with(code)) return f.group;
    return {};
}

// Ticks belong to row positions, so the rows must be in the same order as when they were ticked.
// The records come out in list order, not in record order.
std::vector<std::uint32_t> tickedRecords(const std::vector<PickerRow>& rows, const TickList& ticks) {
    std::vector<std::uint32_t> records;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (ticks.ticked(i)) records.push_back(rows[i].record);
    return records;
}

std::optional<std::size_t> findPickerRow(const std::vector<PickerRow>& rows, const TickList& ticks,
                                         SearchColumn column, std::string_view text) {
    if (column == SearchColumn::Tick) {
        const std::string wanted = TRUPPERQV(trimBlanks(text));
        // True when the typed text is a run of letters within "JYT", such as "Y". Other text, an
        // empty one included, looks for the first row without a tick.
        const bool ticked = !wanted.empty() && std::string_view("JYT").find(wanted) != std::string_view::npos;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (ticks.ticked(i) == ticked) return i;
        return std::nullopt;
    }
    // An empty search text matches the first row, since every name starts with it.
    const std::string wanted = searchForm(text);
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (searchForm(rows[i].name).starts_with(wanted)) return i;
    return std::nullopt;
}

// Searches only while changed_ is set. A hit clears it, so a repeated call keeps the current row
// instead of jumping back to the first match; a miss leaves it set and the next call searches
// again.
std::optional<std::size_t> PickerSearch::search(const std::vector<PickerRow>& rows, const TickList& ticks,
                                                SearchColumn column, std::string_view text,
                                                std::size_t currentRow) {
    if (rows.empty()) {
        changed_ = true;
        return std::nullopt;
    }
    // The row is held within the list: with 3 rows, a currentRow of 7 gives 2. The empty list has
    // to be handled before this, as size() - 1 would wrap round.
    if (!changed_) return std::min(currentRow, rows.size() - 1);
    const auto found = findPickerRow(rows, ticks, column, text);
    changed_ = !found.has_value();
    return found;
}

}  // namespace navo
