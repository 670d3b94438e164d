/*
 * Checks the logic behind a feed picking list without any window. Feeds are reduced to group
 * names, a chosen group gives sorted rows, and searches and ticks then work on positions in those
 * rows, which lead back to record numbers in the library. Most tests use a small library built in
 * memory; the last two read real tables, to check which records are taken and how categories are
 * translated. The tick list must be as long as the rows it goes with, so each test sizes it from
 * them.
 */
#include "core/dialogs/feed_picker_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/common/utf8_text.h"
#include "core/db/dbf_table.h"
#include "core/library/library_fixture.h"
#include "support/temp_dir.h"

using navo::LibraryFeed;
using navo::PickerMode;
using navo::PickerRow;
using navo::SearchColumn;
using navo::TickList;

namespace {

// Stored out of alphabetical order, with mixed case and both Turkish i letters, so that sorting
// and searching cannot pass by accident. Record 4 has no group: it adds no entry to the group list
// but still appears under "Hepsi".
std::vector<LibraryFeed> library() {
    return {
        {1, "Kaba", "Yonca kuru otu", " 12.0000", "", ""},  {2, "Kesif", "arpa", "  8.0000", "", ""},
        {3, "Kaba", "Mısır silajı", "  3.0000", "", ""},    {4, "", "İnce kepek", "  6.0000", "", ""},
        {5, "Kesif", "Korunga tohumu", "  9.0000", "", ""}, {6, "Kesif", "Ispanak", "  1.0000", "", ""},
        {7, "Kesif", "Çavdar", "  7.0000", "", ""},         {8, "Kesif", "kor yem", "  7.0000", "", ""},
    };
}

std::vector<std::string> names(const std::vector<PickerRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.name);
    return out;
}

}  // namespace

TEST(FeedPickerList, GroupsInOrderOfFirstAppearanceAfterTheFixedEntries) {
    EXPECT_EQ(navo::pickerGroups(library(), PickerMode::Base),
              (std::vector<std::string>{" < Bir YM grubu seçiniz > ", "Hepsi", "Kaba", "Kesif"}));
    // In this mode a known category is shown in Turkish and an unknown one stays as stored. The
    // Turkish name must also work as the key when the rows are fetched, though the feed itself
    // still says "Fat".
    std::vector<LibraryFeed> nrc{{1, "Fat", "Tallow", "", "", ""}, {2, "Odd One", "X", "", "", ""}};
    const auto groups = navo::pickerGroups(nrc, PickerMode::Nrc2001);
    EXPECT_EQ(groups[2], "Yağ");
    EXPECT_EQ(groups[3], "Odd One");
    EXPECT_EQ(names(navo::pickerRowsOfGroup(nrc, "Yağ", PickerMode::Nrc2001)),
              (std::vector<std::string>{"Tallow"}));
    EXPECT_EQ(navo::pickerRowsOfGroup(nrc, "Yağ", PickerMode::Nrc2001)[0].price, "");
}

TEST(FeedPickerList, RowsOfAGroupInTurkishAlphabeticalOrder) {
    EXPECT_TRUE(navo::pickerRowsOfGroup(library(), " < Bir YM grubu seçiniz > ", PickerMode::Base).empty());
    EXPECT_EQ(names(navo::pickerRowsOfGroup(library(), "Hepsi", PickerMode::Base)),
              (std::vector<std::string>{"arpa", "Çavdar", "Ispanak", "İnce kepek", "kor yem",
                                        "Korunga tohumu", "Mısır silajı", "Yonca kuru otu"}));
    const auto kaba = navo::pickerRowsOfGroup(library(), "Kaba", PickerMode::Base);
    ASSERT_EQ(kaba.size(), 2u);
    EXPECT_EQ(kaba[0].record, 3u);
    EXPECT_EQ(kaba[0].price, "  3.0000");
    // The code is padded on the left to three places; a longer one is kept whole.
    EXPECT_EQ(navo::pickerCodeText(3), "  3");
    EXPECT_EQ(navo::pickerCodeText(1204), "1204");
}

TEST(FeedPickerList, SearchFindsTheFirstNameBeginningWithTheTextInTurkishUpperCase) {
    const auto rows = navo::pickerRowsOfGroup(library(), "Hepsi", PickerMode::Base);
    TickList ticks(rows.size());
    struct Case {
        const char* text;
        const char* found;  // nullptr: no match
    };
    // "kor" fits two names and the earlier row wins. "i" becomes İ and "ı" becomes I, so they find
    // different feeds. "kepek" occurs only inside a name, which is no match, while empty text
    // matches the first row and trailing blanks are ignored.
    const Case cases[] = {
        {"kor", "kor yem"}, {"KORU", "Korunga tohumu"}, {"i", "İnce kepek"}, {"ı", "Ispanak"},
        {"ç", "Çavdar"},    {"kepek", nullptr},         {"", "arpa"},        {"mısır  ", "Mısır silajı"},
    };
    for (const auto& c : cases) {
        const auto row = navo::findPickerRow(rows, ticks, SearchColumn::Text, c.text);
        if (!c.found) {
            EXPECT_FALSE(row) << c.text;
        } else {
            ASSERT_TRUE(row) << c.text;
            EXPECT_EQ(rows[*row].name, c.found) << c.text;
        }
    }
}

TEST(FeedPickerList, SearchOnTheTickColumnFindsTicksOrBlanks) {
    const auto rows = navo::pickerRowsOfGroup(library(), "Hepsi", PickerMode::Base);
    TickList ticks(rows.size());
    ticks.set(0, true);
    ticks.set(2, true);
    EXPECT_EQ(navo::findPickerRow(rows, ticks, SearchColumn::Tick, "T"), 0u);
    EXPECT_EQ(navo::findPickerRow(rows, ticks, SearchColumn::Tick, "yt"), 0u);
    // Rows 0 and 2 are ticked, so row 1 is the first blank one.
    EXPECT_EQ(navo::findPickerRow(rows, ticks, SearchColumn::Tick, "H"), 1u);
    ticks.setAll(false);
    EXPECT_FALSE(navo::findPickerRow(rows, ticks, SearchColumn::Tick, "T"));
    EXPECT_EQ(navo::tickedRecords(rows, ticks), std::vector<std::uint32_t>{});
    ticks.set(6, true);
    ticks.set(1, true);
    // Records come in row order, not in the order of ticking: row 1 is Çavdar, record 7, and row 6
    // is Mısır silajı, record 3.
    EXPECT_EQ(navo::tickedRecords(rows, ticks), (std::vector<std::uint32_t>{7, 3}));
}

TEST(FeedPickerList, UnchangedTextDoesNotSearchAgainAndAFailureSearchesAgain) {
    const auto rows = navo::pickerRowsOfGroup(library(), "Hepsi", PickerMode::Base);
    TickList ticks(rows.size());
    navo::PickerSearch search;
    EXPECT_EQ(search.search(rows, ticks, SearchColumn::Text, "kor", 0), 4u);
    // The user moved the list; Enter again with the same text keeps the row.
    EXPECT_EQ(search.search(rows, ticks, SearchColumn::Text, "kor", 6), 6u);
    // Without this call the search object would still take its text as already searched and keep
    // the current row.
    search.textChanged();
    EXPECT_FALSE(search.search(rows, ticks, SearchColumn::Text, "zz", 6));
    // A failed search is not remembered as done; otherwise this repeat would return the current
    // row, 6.
    EXPECT_FALSE(search.search(rows, ticks, SearchColumn::Text, "zz", 6));
    // Empty text normally matches the first row, but with no rows there is nothing to return.
    EXPECT_FALSE(search.search({}, ticks, SearchColumn::Text, "", 0));
}

TEST(FeedPickerList, InraTypesGroupsAndCodePrefixes) {
    std::vector<LibraryFeed> inra{{1, "Mineraller", "Tuz", "", "MN001   ", ""},
                                  {2, "Silaj", "Mısır silajı", "", "FE010", "Silaj"},
                                  {3, "", "Adsız", "", "ZZ1", ""}};
    EXPECT_EQ(navo::inraFeedTypes().size(), 5u);
    EXPECT_EQ(navo::inraGroupsOfType("Kaba yem")[2].code, "FE");
    EXPECT_EQ(navo::inraGroupsOfType("Konsantre yem").size(), 10u);
    // This type has no groups to choose from; its code prefix comes directly from inraDirectCode
    // instead.
    EXPECT_TRUE(navo::inraGroupsOfType("Mineral").empty());
    EXPECT_EQ(navo::inraDirectCode("Mineral"), "MN");
    // The group is taken from a feed whose code begins with the prefix: MN001 leads to
    // "Mineraller".
    EXPECT_EQ(navo::inraGroupOfCode(inra, "MN"), "Mineraller");
    EXPECT_EQ(navo::inraGroupOfCode(inra, "FE"), "Silaj");
    // No code begins with the prefix: the empty group lists the records without a group.
    const std::string none = navo::inraGroupOfCode(inra, "CX");
    EXPECT_EQ(none, "");
    const auto rows = navo::pickerRowsOfInraGroup(inra, none);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Adsız");
    EXPECT_EQ(navo::pickerRowsOfInraGroup(inra, "Silaj")[0].cutPres, "Silaj");
}

TEST(FeedPickerList, ReadsRecordsWithANameFromTheMatrixTable) {
    navo::test::TempDir dir;
    navo::test::writeMatrix(dir.path(), navo::LibraryType::NQVZ27,
                            {{{"KOD", "1"}, {"YM_ADI", "Arpa"}, {"GRUBU", "Kesif"}, {"FIATI", "8.5"}},
                             {{"KOD", "2"}, {"YM_ADI", ""}, {"GRUBU", "Kesif"}},
                             {{"KOD", "3"}, {"YM_ADI", "Saman"}, {"GRUBU", " Kaba "}}});
    navo::SilentPrompter prompter;
    navo::ReferenceMatrixServers servers(prompter, dir.path());
    ASSERT_TRUE(servers.RMDATAFOPEN());
    const auto feeds = navo::readLibraryFeeds(*servers.oRefMatrixServer, PickerMode::Base);
    // Record 2 has a blank name and is left out, yet the feed after it keeps its own record
    // number, 3, since that number is what leads back to the table.
    ASSERT_EQ(feeds.size(), 2u);
    EXPECT_EQ(feeds[1].record, 3u);
    EXPECT_EQ(feeds[1].group, "Kaba");
    EXPECT_EQ(feeds[0].price.find("8.5") != std::string::npos, true);
}

// Every category of the shipped NRC 2001 library shows in Turkish in the picker, with the NASEM library's
// names for the groups both have, and a group chosen by its Turkish name finds its feeds again.
TEST(FeedPickerList, TheNrc2001LibrarysCategoriesShowInTurkish) {
    navo::DbfTable library;
    ASSERT_TRUE(library.open(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "ONRC01KUMAD.DBF",
                             navo::DbShare::Shared, navo::DbAccess::ReadOnly));
    std::set<std::string> categories;
    // Character fields come back padded to their width, so they are trimmed before the set drops
    // repeats.
    for (library.goTop(); !library.eof(); library.skip())
        categories.insert(std::string(navo::trimBlanks(std::get<std::string>(library.fieldGet("CATEGORY")))));
    ASSERT_GT(categories.size(), 8u);
    for (const std::string& category : categories) {
        const std::string shown = navo::CONVCRUPTOTRK(category);
        if (category != "Vitamin/Mineral") {  // the same in Turkish
            EXPECT_NE(shown, category) << category;
        }
        // The way back must be exact, so no two categories may share a Turkish name: one of them
        // would return as the other.
        EXPECT_EQ(navo::CONVCRUPTOENG(shown), category);
    }
    EXPECT_EQ(navo::CONVCRUPTOTRK("Additive"), "Katkı Maddesi");
    EXPECT_EQ(navo::CONVCRUPTOTRK("Pasture"), "Otlak");
    EXPECT_EQ(navo::CONVCRUPTOTRK("Sugar/Sugar Alcohol"), "Şeker/Şeker Alkolü");
}
