/*
 * Exercises a feed library table held in memory, then the same table loaded from and saved to
 * database files in a temporary directory. The early tests build small tables from maps of field
 * names to texts, change them by editing, pasting, moving rows or calculating, and compare the
 * stored cell text, mostly with its padding. Operations that ask or report go through a scripted
 * prompter, which supplies the answers and keeps the messages for checking. The changed flag is
 * followed throughout: refusals must leave it unset, and only a successful save clears it. The
 * later tests share a fixture with one unsaved edit and make its save fail, wait or be refused,
 * comparing the file byte for byte.
 */
#include "core/library/library_table.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/library/library_change.h"
#include "core/library/library_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::Answer;
using navo::CellPaste;
using navo::DbfValue;
using navo::LibraryTable;
using navo::LibraryType;
using navo::test::num;
using navo::test::ScriptedPrompter;

namespace {

// Each map is one feed and names just the cells to fill, so {{}} is a table of one feed with
// nothing given. The decimals are those of the nutrient columns.
LibraryTable makeTable(LibraryType type, const std::vector<std::map<std::string, std::string>>& feeds,
                       unsigned decimals = 4) {
    return navo::test::libraryTable(type, feeds, decimals);
}

// An unknown column name makes value() throw, which fails the test at once instead of letting it
// go on with a wrong index.
std::size_t col(const LibraryTable& t, const std::string& name) {
    return t.columnOf(name).value();
}

// The text comes back untrimmed, so a comparison with it also checks the field's width and
// alignment; callers trim where only the content matters.
std::string text(const LibraryTable& t, std::size_t row, const std::string& name) {
    return t.cellText(row, col(t, name));
}

// The names come in row order, and a blank row gives "", so one comparison checks both the order
// and the place of an inserted row.
std::vector<std::string> names(const LibraryTable& t) {
    std::vector<std::string> out;
    for (std::size_t r = 0; r < t.rowCount(); ++r) out.push_back(navo::trimText(text(t, r, "YM_ADI")));
    return out;
}

// The code column is KOD by default; a NASEM table numbers its rows in FD_INDEX, which the caller
// passes instead.
std::vector<double> codes(const LibraryTable& t, const std::string& field = "KOD") {
    std::vector<double> out;
    for (std::size_t r = 0; r < t.rowCount(); ++r) out.push_back(navo::asNumber(t.cell(r, col(t, field))));
    return out;
}

LibraryTable fiveFeeds() {
    return makeTable(
        LibraryType::NQVZ27,
        {{{"YM_ADI", "A"}}, {{"YM_ADI", "B"}}, {{"YM_ADI", "C"}}, {{"YM_ADI", "D"}}, {{"YM_ADI", "E"}}});
}

}  // namespace

// Each case edits one cell of a fresh table and compares the whole stored text. Numbers stand
// right-aligned and names left-aligned; the NASEM concentrate share is also left-aligned, although
// a number is typed.
TEST(LibraryTable, TypedValuesAreNormalisedByColumn) {
    struct Case {
        LibraryType type;
        const char* field;
        unsigned decimals;  // DECIM of the nutrients
        const char* typed;
        const char* stored;
    };
    // The stored decimals are limited by the column as well as by the nutrient: with 6 decimals
    // asked for, 1.2345678 still ends as 1.2346, and NASEM's FD_CP keeps three although four are
    // asked for, so 20.12345 becomes 20.123.
    const Case cases[] = {
        {LibraryType::NQVZ27, "FIATI", 4, "12,5", "    12.5000"},
        {LibraryType::INRA2018, "FIATI", 2, "12,5", "   12.50"},  // the INRA price field is 8 wide
        {LibraryType::NQVZ27, "KM", 2, "1,23456", "     1.2300"},
        {LibraryType::NQVZ27, "KM", 2, "1.239", "     1.2400"},  // rounded once, never cut first
        {LibraryType::NQVZ27, "KM", 6, "1.2345678", "     1.2346"},
        {LibraryType::NASEM21, "FD_CP", 4, "20.12345", "     20.123"},
        {LibraryType::NQVZ27, "KM", 4, "−0.5", "    -0.5000"},  // a minus of any form
        {LibraryType::NQVZ27, "FIATI", 4, "12\t", "    12.0000"},
        {LibraryType::NQVZ27, "KM", 4, "12,5%", "    12.5000"},  // a nutrient in per cent
        {LibraryType::NASEM21, "FD_CONC", 4, "40%", "40         "},
        {LibraryType::NQVZ27, "YM_ADI", 4, "  Arpa 2 ", "Arpa 2                        "},
        {LibraryType::NASEM21, "FD_CONC", 4, "100,0", "100        "},  // a whole share, as the form keeps it
    };
    for (const auto& c : cases) {
        // A fresh table for each case lets the changed flag be checked for that edit alone.
        LibraryTable t = makeTable(c.type, {{}}, c.decimals);
        ASSERT_TRUE(t.editCell(0, col(t, c.field), c.typed)) << c.field << " " << c.typed;
        EXPECT_EQ(text(t, 0, c.field), c.stored) << c.field << " " << c.typed;
        EXPECT_TRUE(t.changed());
    }
    // White space alone, as a copied empty spreadsheet cell, empties a number cell.
    for (const char* typed : {"\r\n", "\t", " \n"}) {
        // The cell starts with 89.0000, so an empty result shows that the edit was carried out and
        // not merely accepted.
        LibraryTable t = makeTable(LibraryType::NQVZ27, {{{"KM", "89.0000"}}});
        ASSERT_TRUE(t.editCell(0, col(t, "KM"), typed));
        EXPECT_EQ(navo::trimText(text(t, 0, "KM")), "");
    }
}

// Every refusal returns false and leaves the table unchanged. The NRC 2001 table refuses an edit
// even of a nutrient, while the NQVZ27 table refuses one of its code column, which the row
// operations number themselves.
TEST(LibraryTable, ReadOnlyCellsAndOversizedNumbersAreRefused) {
    LibraryTable nrc = makeTable(LibraryType::NRC2001, {{{"DM", "90"}}});
    EXPECT_FALSE(nrc.editCell(0, col(nrc, "DM"), "5"));
    LibraryTable own = makeTable(LibraryType::NQVZ27, {{}});
    EXPECT_FALSE(own.editCell(0, col(own, "KOD"), "7"));
    // With four decimals this number would need 15 characters, and the cell holds 11.
    EXPECT_FALSE(own.editCell(0, col(own, "KM"), "1234567890"));
    // A text that is not one number, or a price with a sign, however small: never another number.
    for (const char* typed :
         {"abc", "1.2.3", "1-3", "2E-3", "1.234,5", "10\t20", "12 TL", "+5", "(5)", "\u20103", "#DIV/0!"})
        for (const char* field : {"KM", "FIATI"})
            EXPECT_FALSE(own.editCell(0, col(own, field), typed)) << typed;
    // The price refuses a sign even where rounding would leave little of it, and a per cent sign
    // too, though the nutrient KM takes "12,5%".
    for (const char* typed : {"-0.3", "-.3", "-,3", "−3", "5%"})
        EXPECT_FALSE(own.editCell(0, col(own, "FIATI"), typed)) << typed;
    // All the refused edits above went to this one table, so a single check covers them.
    EXPECT_FALSE(own.changed());
    // A NASEM feed's concentrate share is a whole number from 0 to 100, as its form takes it: the model
    // would read "1.2.3" as 1.2 and "10<TAB>20" as 10.
    LibraryTable nasem = makeTable(LibraryType::NASEM21, {{}});
    // "1,5" fails for its fraction and "150" for its range, whereas "100,0" is taken in the first
    // test because its fraction is zero.
    for (const char* typed : {"4a5", "1.2.3", "10\t20", "2E-3", "−3", "-0.3", "1,5", "150"})
        EXPECT_FALSE(nasem.editCell(0, col(nasem, "FD_CONC"), typed)) << typed;
    EXPECT_FALSE(nasem.changed());
}

// A nutrient of 0 decimals takes a whole number only, typed or pasted, as the ration's grids take it: a
// fraction is refused, never rounded into the whole part; zeros after the point say nothing. A column of
// decimals keeps rounding once.
TEST(LibraryTable, AWholeNumberNutrientRefusesAFraction) {
    for (const LibraryType type : {LibraryType::NQVZ27, LibraryType::INRA2018, LibraryType::NASEM21}) {
        LibraryTable t = makeTable(type, {{}, {}}, 0);
        // The lead fields come before the nutrients, so their count is also the index of the first
        // nutrient column. This finds one in each library type without naming it.
        const std::size_t c = t.leadFields();
        SCOPED_TRACE(t.fields()[c].name);
        // The per cent sign does not hide a fraction: "12,5%" is refused here, while "50000%"
        // below is taken as 50000.
        for (const char* typed : {"0,1", "2,5", "2.5", "-0,5", "12,5%", "50000,6", "7.0001"})
            EXPECT_FALSE(t.editCell(0, c, typed)) << typed;
        EXPECT_FALSE(t.changed());
        const std::pair<const char*, double> taken[] = {
            {"5", 5}, {"5,0", 5}, {"5.000", 5}, {"-3", -3}, {"50000%", 50000}};
        for (const auto& [typed, value] : taken) {
            ASSERT_TRUE(t.editCell(0, c, typed)) << typed;
            // The stored text is compared as a number, because the three library types differ in
            // the width and decimals of their cells.
            EXPECT_EQ(navo::numberTextValue(navo::trimText(t.cellText(0, c))), value) << typed;
        }
        // A fraction copied from a cell of decimals is refused as it would be typed.
        DbfValue clipboard(std::string(navo::padLeft("2.5000", t.fields()[c].width)));
        EXPECT_EQ(t.pasteCell(1, c, clipboard), CellPaste::Refused);
    }
}

// A paste needs a text exactly as wide as the target field, and then a value the target cell would
// accept. It tells three outcomes apart: pasted, refused, and nothing to paste.
TEST(LibraryTable, CellClipboardPastesOnlyTextOfTheFieldWidth) {
    LibraryTable t = makeTable(LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}, {"KM", "89.0000"}}, {}});
    DbfValue clipboard;
    ASSERT_TRUE(t.copyCell(0, col(t, "KM"), clipboard));
    EXPECT_EQ(t.pasteCell(1, col(t, "FIATI"), clipboard),
              CellPaste::Pasted);  // another number column of width 11
    EXPECT_EQ(text(t, 1, "FIATI"), num("89.0000"));
    // The copied number is 11 characters wide and the name field 30, so the widths do not match.
    EXPECT_EQ(t.pasteCell(1, col(t, "YM_ADI"), clipboard), CellPaste::Refused);
    EXPECT_EQ(t.pasteCell(1, col(t, "GRUBU"), clipboard), CellPaste::Refused);
    EXPECT_EQ(t.pasteCell(1, col(t, "HP"), DbfValue(12.0)),
              CellPaste::Refused);  // a number from another grid
    // "1.5" would be a valid nutrient, but its three characters do not fill the field: a paste
    // does not pad.
    EXPECT_EQ(t.pasteCell(1, col(t, "HP"), DbfValue(std::string("1.5"))), CellPaste::Refused);
    // Cutting replaces the copied number on the clipboard with the name and empties the source
    // cell.
    ASSERT_TRUE(t.cutCell(0, col(t, "YM_ADI"), clipboard));
    EXPECT_EQ(navo::trimText(text(t, 0, "YM_ADI")), "");
    EXPECT_EQ(t.pasteCell(1, col(t, "YM_ADI"), clipboard),
              CellPaste::Pasted);  // back into the column it came from
    EXPECT_EQ(navo::trimText(text(t, 1, "YM_ADI")), "Arpa");
    // A paste stores nothing that typing into the cell refuses: a nutrient's 90.749 is no concentrate share.
    LibraryTable nasem = makeTable(LibraryType::NASEM21, {{{"FD_CP", "90.749"}, {"FD_CONC", "100"}}, {}});
    ASSERT_TRUE(nasem.copyCell(0, col(nasem, "FD_CP"), clipboard));
    // Both columns are 11 wide, so the width alone would let this through; it is the share's own
    // rule of whole numbers that refuses it.
    EXPECT_EQ(nasem.pasteCell(1, col(nasem, "FD_CONC"), clipboard), CellPaste::Refused);
    ASSERT_TRUE(nasem.copyCell(0, col(nasem, "FD_CONC"), clipboard));
    EXPECT_EQ(nasem.pasteCell(1, col(nasem, "FD_CONC"), clipboard), CellPaste::Pasted);
    EXPECT_EQ(navo::trimText(text(nasem, 1, "FD_CONC")), "100");
    // An empty clipboard has nothing to paste, and nothing to say.
    EXPECT_EQ(nasem.pasteCell(1, col(nasem, "FD_CONC"), DbfValue{}), CellPaste::Nothing);
}

// Codes belong to positions, not to feeds: after an insertion, a move or a deletion they run from
// 1 without gaps, whichever feeds stand in the rows.
TEST(LibraryTable, RowsInsertDeleteAndMoveKeepCodesInOrder) {
    LibraryTable t = fiveFeeds();
    // The blank row goes in before the given row, so it becomes row 2 itself and C moves down to
    // row 3.
    t.INSBLNKYM(2);
    EXPECT_EQ(names(t), (std::vector<std::string>{"A", "B", "", "C", "D", "E"}));
    EXPECT_EQ(codes(t), (std::vector<double>{1, 2, 3, 4, 5, 6}));

    LibraryTable moved = makeTable(LibraryType::NQVZ27, {{{"YM_ADI", "1"}},
                                                         {{"YM_ADI", "2"}},
                                                         {{"YM_ADI", "3"}},
                                                         {{"YM_ADI", "4"}},
                                                         {{"YM_ADI", "5"}},
                                                         {{"YM_ADI", "6"}}});
    // A move takes two calls: YMSEC marks the source row and YMKAYDIR moves it to the target,
    // returning the row where it ends up.
    moved.YMSEC(1);
    // The row goes in before the feed that stood at the target. Taking row 1 out shifts that feed
    // from row 4 to row 3, so the moved row lands at 3, ahead of "5".
    EXPECT_EQ(moved.YMKAYDIR(4), 3u);  // row 2 to row 5 ends at row 4
    EXPECT_EQ(names(moved), (std::vector<std::string>{"1", "3", "4", "2", "5", "6"}));
    EXPECT_EQ(codes(moved), (std::vector<double>{1, 2, 3, 4, 5, 6}));
    // The move uses up the mark, so each further move has to start with YMSEC again.
    EXPECT_FALSE(moved.moveSource());
    moved.YMSEC(4);
    EXPECT_EQ(moved.YMKAYDIR(0), 0u);  // upwards: it takes the target's place
    EXPECT_EQ(names(moved), (std::vector<std::string>{"5", "1", "3", "4", "2", "6"}));

    LibraryTable same = fiveFeeds();
    same.YMSEC(2);
    // Dropping a row on itself keeps the order but still counts as a change, as the flag below
    // shows.
    EXPECT_EQ(same.YMKAYDIR(2), 2u);
    EXPECT_EQ(names(same), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(same.changed());

    LibraryTable deleted = fiveFeeds();
    EXPECT_EQ(deleted.DODELETE(4), 3u);  // the cursor goes to the new last row
    // Deleting a row that has another below it leaves the cursor where it is: row 0 is now B.
    EXPECT_EQ(deleted.DODELETE(0), 0u);
    EXPECT_EQ(names(deleted), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(codes(deleted), (std::vector<double>{1, 2, 3}));
}

// The UID stays with its feed while FD_INDEX follows the position: B2 goes from row 1 to row 2
// with its UID, and its index becomes 3.
TEST(LibraryTable, NasemBlankRowGetsItsUidAndMovedRowsKeepTheirs) {
    LibraryTable t = makeTable(LibraryType::NASEM21, {{{"UID", "A1"}}, {{"UID", "B2"}}, {{"UID", "C3"}}});
    t.INSBLNKYM(1);
    EXPECT_EQ(navo::trimText(text(t, 1, "UID")), "NRC16F");
    EXPECT_EQ(navo::trimText(text(t, 2, "UID")), "B2");
    EXPECT_EQ(codes(t, "FD_INDEX"), (std::vector<double>{1, 2, 3, 4}));
}

// Upper case has to follow Turkish rules, where i becomes İ and ı becomes I: "ispa" finds İspanak
// and "ışı" finds Işın. The names are trimmed first, so the leading blank of " Arpa Kırma" does
// not matter.
TEST(LibraryTable, FindMatchesTheBeginningOfTrimmedNamesInTurkishUpperCase) {
    // Row 0 has an empty name on purpose: a search of blanks alone must find nothing, not this
    // row.
    LibraryTable t = makeTable(LibraryType::NQVZ27, {{{"YM_ADI", ""}},
                                                     {{"YM_ADI", "Arpa"}},
                                                     {{"YM_ADI", " Arpa Kırma"}},
                                                     {{"YM_ADI", "İspanak"}},
                                                     {{"YM_ADI", "Işın"}}});
    struct Case {
        const char* search;
        std::optional<std::size_t> row;
    };
    const Case cases[] = {
        {"arpa", 1}, {"arpa k", 2}, {"ARPA KIRMA", 2},    {"ARPA KIRMAX", std::nullopt},
        {"ispa", 3}, {"ışı", 4},    {"  ", std::nullopt}, {"Bugday", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(t.findFeed(c.search), c.row) << c.search;
    // A search from a later row moves on to the next match and wraps past the end.
    EXPECT_EQ(t.findFeed("arpa", 2), 2u);
    // From row 3 the search tries rows 3, 4 and 0 before it reaches the match in row 1.
    EXPECT_EQ(t.findFeed("arpa", 3), 1u);
    EXPECT_EQ(t.findFeed("ispa", 4), 3u);
    // With five rows, start 7 counts as row 2, which matches at once.
    EXPECT_EQ(t.findFeed("arpa", 7), 2u);  // a start past the end counts round
    LibraryTable onlyArpa = makeTable(LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}}});
    EXPECT_EQ(onlyArpa.findFeed("ARPA KIRMA"), std::nullopt);  // a shorter name is no match
}

// Each case runs one operation over a whole column. The value type "N" takes the value as a number
// and "A" as the name of another column; the operation "K" puts the operand in place of the cell.
TEST(LibraryTable, ColumnArithmeticCases) {
    struct Case {
        LibraryType type;
        const char* column;
        const char* valueType;
        const char* operation;
        const char* value;
        std::vector<std::string> before;  // the column's trimmed cells ("" blank)
        std::vector<std::string> other;   // the HP column, for column operands
        std::vector<std::string> after;   // nothing when refused
        const char* message;              // the refusal's text, or ""
    };
    // A blank cell counts as zero, but stays blank when the result is zero: minus 5 turns it into
    // -5.0000, while times 2 or plus 0 leaves it blank. A filled cell can become 0.0000, as 5
    // minus 5 does. Between columns, a product with a blank operand or a quotient by zero or blank
    // empties the cell, and "K" copies a blank as a blank. INRA and NASEM results keep their own
    // two and three decimals.
    const Case cases[] = {
        {LibraryType::NQVZ27,
         "KM",
         "N",
         "/",
         "0",
         {"5.0000", ""},
         {},
         {},
         "Sıfıra bölme yapılamaz! Sıfırdan farklı bir sayı giriniz."},
        {LibraryType::NQVZ27, "KM", "N", "+", "0", {"5.0000", ""}, {}, {"5.0000", ""}, ""},
        {LibraryType::NQVZ27, "KM", "N", "-", "5", {"5.0000", ""}, {}, {"0.0000", "-5.0000"}, ""},
        {LibraryType::NQVZ27, "KM", "N", "*", "2", {"5.0000", ""}, {}, {"10.0000", ""}, ""},
        {LibraryType::NQVZ27, "KM", "N", "K", "3", {"5.0000", ""}, {}, {"3.0000", "3.0000"}, ""},
        {LibraryType::NQVZ27,
         "KM",
         "A",
         "+",
         "HP",
         {"0.0000", "", "2.0000"},
         {"", "", "1.0000"},
         {"0.0000", "", "3.0000"},
         ""},
        {LibraryType::NQVZ27, "KM", "A", "*", "HP", {"0.0000", "2.0000"}, {"", "3.0000"}, {"", "6.0000"}, ""},
        {LibraryType::NQVZ27,
         "KM",
         "A",
         "/",
         "HP",
         {"4.0000", "4.0000", "4.0000"},
         {"0.0000", "", "2.0000"},
         {"", "", "2.0000"},
         ""},
        {LibraryType::NQVZ27, "KM", "A", "K", "HP", {"4.0000", "4.0000"}, {"1.0000", ""}, {"1.0000", ""}, ""},
        {LibraryType::NQVZ27,
         "KM",
         "A",
         "+",
         "KM",
         {"4.0000"},
         {},
         {},
         "Farklı bir besin maddesi seçilmedi..."},
        {LibraryType::NQVZ27, "FIATI", "N", "*", "1.1", {"10.0000", ""}, {}, {"11.0000", ""}, ""},
        {LibraryType::NQVZ27, "YM_ADI", "N", "*", "2", {"", ""}, {}, {}, "Önce sayısal bir kolon seçiniz!"},
        {LibraryType::INRA2018, "DM", "N", "/", "3", {"10.00", ""}, {}, {"3.33", ""}, ""},
        {LibraryType::NASEM21, "FD_CP", "N", "/", "3", {"10.000"}, {}, {"3.333"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::map<std::string, std::string>> feeds(c.before.size());
        // HP is written only where a case gives cells for it, which just the NQVZ27 cases do.
        const std::string otherField = c.type == LibraryType::NQVZ27 ? "HP" : "";
        for (std::size_t r = 0; r < c.before.size(); ++r) {
            feeds[r][c.column] = c.before[r];
            if (r < c.other.size()) feeds[r][otherField] = c.other[r];
        }
        LibraryTable t = makeTable(c.type, feeds);
        // Yes is ready even for the cases to be refused, so a refusal there cannot come from the
        // answer.
        ScriptedPrompter prompter({Answer::Yes});
        const bool applied = t.COLMATHBM(prompter, col(t, c.column), c.valueType, c.operation, c.value);
        const std::string label = std::string(c.column) + c.operation + c.value;
        EXPECT_EQ(applied, !c.after.empty()) << label;
        EXPECT_EQ(t.changed(), applied) << label;
        // A refused operation must leave the column as it was, so the cells are then compared with
        // their starting values.
        const auto& expected = c.after.empty() ? c.before : c.after;
        for (std::size_t r = 0; r < expected.size(); ++r)
            EXPECT_EQ(navo::trimText(text(t, r, c.column)), expected[r]) << label << " row " << r;
        // Only refusals have their text checked here; the wording of the question is checked in
        // the next test.
        if (*c.message) {
            ASSERT_FALSE(prompter.messages.empty()) << label;
            EXPECT_EQ(prompter.last().text, c.message);
        }
    }
}

TEST(LibraryTable, ColumnArithmeticDeclinedChangesNothing) {
    LibraryTable t = makeTable(LibraryType::NQVZ27, {{{"KM", "5.0000"}}});
    ScriptedPrompter prompter({Answer::No});
    EXPECT_FALSE(t.COLMATHBM(prompter, col(t, "KM"), "N", "*", "2"));
    EXPECT_EQ(text(t, 0, "KM"), num("5.0000"));
    EXPECT_FALSE(t.changed());
    // The question spells the operation out as a formula with the column on both sides, so the
    // user sees what will happen before any cell changes.
    EXPECT_EQ(prompter.last().text,
              "Seçili kolona (KM=KM*2) işlemi uygulanacak\n\nYaptığınız işlemden emin misiniz?");
}

// The linked nutrients are multiplied by the ratio of the new macro value to the old: 15 / 12 =
// 1.25 turns HP from 10 into 12.5. Only the marked columns of the given row take part.
TEST(LibraryTable, LinkingRescalesMarkedNutrientsOfOneFeed) {
    LibraryTable t =
        makeTable(LibraryType::NQVZ27, {{{"KM", "12.0000"}, {"HP", "10.0000"}, {"HY", ""}, {"HS", "3.0000"}},
                                        {{"KM", "12.0000"}, {"HP", "10.0000"}}});
    ScriptedPrompter prompter({Answer::Yes});
    ASSERT_TRUE(t.BMBAGLA(prompter, 0, col(t, "KM"), num("15.0000"), {col(t, "HP"), col(t, "HY")}));
    EXPECT_EQ(text(t, 0, "KM"), num("15.0000"));
    EXPECT_EQ(text(t, 0, "HP"), num("12.5000"));
    EXPECT_EQ(navo::trimText(text(t, 0, "HY")), "");  // blank stays blank
    EXPECT_EQ(text(t, 0, "HS"), num("3.0000"));       // not marked
    EXPECT_EQ(text(t, 1, "HP"), num("10.0000"));      // other feeds untouched
    const auto candidates = t.linkCandidates();
    EXPECT_EQ(candidates.front(), col(t, "KM"));

    ScriptedPrompter empty;
    // A blank macro nutrient gives no old value to divide by, so the link is refused before any
    // question, and the prompter needs no answer.
    EXPECT_FALSE(t.BMBAGLA(empty, 0, col(t, "HY"), num("1"), {col(t, "HP")}));
    EXPECT_EQ(empty.last().text, "Seçilen makro besin maddesi boş!");
}

// The ratio is 30 / 20 = 1.5, and each result is rounded by its own nutrient's decimals: HP 1.8 to
// 2, HY to 0.9 and HS to 0.45. The stored text still shows four decimals in each case.
TEST(LibraryTable, LinkedNutrientsKeepTheirOwnDecimals) {
    LibraryTable t = makeTable(LibraryType::NQVZ27,
                               {{{"KM", "20.0000"}, {"HP", "1.2000"}, {"HY", "0.6000"}, {"HS", "0.3000"}}});
    // HP of whole units, HY of one decimal; HS keeps the type's four.
    auto descriptions = t.descriptions();
    for (auto& d : descriptions) {
        if (d.abbreviation == "HP") d.decimals = 0;
        if (d.abbreviation == "HY") d.decimals = 1;
    }
    // The decimals are changed in a copy of the descriptions, so a second table is built from the
    // same fields and rows to make them count.
    LibraryTable own(LibraryType::NQVZ27, t.fields(), t.rows(), descriptions, t.leadFields());
    ScriptedPrompter prompter({Answer::Yes});
    ASSERT_TRUE(own.BMBAGLA(prompter, 0, col(own, "KM"), num("30.0000"),
                            {col(own, "HP"), col(own, "HY"), col(own, "HS")}));
    EXPECT_EQ(text(own, 0, "HP"), num("2.0000"));  // 1.8, never a fraction of a whole-unit nutrient
    EXPECT_EQ(text(own, 0, "HY"), num("0.9000"));
    EXPECT_EQ(text(own, 0, "HS"), num("0.4500"));
}

// The macro nutrient's new value is taken as its typed cell would be: a fraction in a nutrient of whole
// units is refused by name, a text that is no number as every refused cell, each before the question and
// changing nothing; a value taken is stored as its cell stores it, and the linked nutrients follow it.
TEST(LibraryTable, LinkingTakesTheMacroValueAsItsCellDoes) {
    LibraryTable t =
        makeTable(LibraryType::NQVZ27, {{{"KM", "20.0000"}, {"HP", "12.0000"}, {"HY", "0.6000"}}});
    auto descriptions = t.descriptions();
    for (auto& d : descriptions)
        if (d.abbreviation == "HP") d.decimals = 0;
    struct Case {
        const char* typed;
        const char* refusal;  // empty: taken
        const char* macro;
        const char* linked;  // HY
    };
    // For the values taken, HY follows the ratio to the old 12: 24 doubles it from 0.6 to 1.2, and
    // 6 halves it to 0.3.
    const Case cases[] = {
        {"186667,5", "HP bir tam sayı olmalıdır: 186667,5", "12.0000", "0.6000"},
        {"2.5", "HP bir tam sayı olmalıdır: 2.5", "12.0000", "0.6000"},
        {"1.2.3", "Uyumsuz veri girişi...", "12.0000", "0.6000"},
        {"24,0", "", "24.0000", "1.2000"},
        {"6", "", "6.0000", "0.3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case needs its own table, as a value taken would change the starting 12.0000 for
        // the next one.
        LibraryTable own(LibraryType::NQVZ27, t.fields(), t.rows(), descriptions, t.leadFields());
        ScriptedPrompter prompter({Answer::Yes});
        const bool taken = own.BMBAGLA(prompter, 0, col(own, "HP"), c.typed, {col(own, "HY")});
        EXPECT_EQ(taken, !*c.refusal);
        EXPECT_EQ(own.changed(), taken);
        ASSERT_EQ(prompter.messages.size(), 1u);  // the refusal, or the question
        if (*c.refusal) {
            EXPECT_EQ(prompter.last().text, c.refusal);
            // This tells a plain notice from a question: a refused value must not get as far as
            // asking.
            EXPECT_FALSE(prompter.last().asked);
        }
        EXPECT_EQ(text(own, 0, "HP"), num(c.macro));
        EXPECT_EQ(text(own, 0, "HY"), num(c.linked));
    }
    // A nutrient of decimals takes a fraction, rounded to the four the base library keeps.
    ScriptedPrompter prompter({Answer::Yes});
    // This table kept its original descriptions, with four decimals for HP, so the fraction is
    // taken here.
    ASSERT_TRUE(t.BMBAGLA(prompter, 0, col(t, "HP"), "18,12344", {col(t, "HY")}));
    EXPECT_EQ(text(t, 0, "HP"), num("18.1234"));
}

// The result is potassium and sodium less chlorine and sulphur, in milliequivalents per kg. For
// the second feed 1.2 % is 12 g/kg, and 12000 / 39 = 307.6923. For the first, 12000 / 39 + 1500 /
// 23 - 3500 / 35.5 - 2500 / 16 gives 118.0681.
TEST(LibraryTable, DcadOverTheTable) {
    LibraryTable t = makeTable(
        LibraryType::NQVZ27, {{{"POTASYUM", "1.2"}, {"SODYUM", "0.15"}, {"KLOR", "0.35"}, {"SULFUR", "0.25"}},
                              {{"POTASYUM", "1.2"}},
                              {}});
    // The created base library has no DCAD column: refused, naming it.
    ScriptedPrompter refused({Answer::Yes});
    EXPECT_FALSE(t.DCAD_HES(refused));
    EXPECT_EQ(refused.last().text, "Referans matriste DCAD kolonu yok! DCAD hesaplanamaz.");

    auto fields = t.fields();
    fields.push_back({"DCAD", 'C', 11, 0});
    auto rows = t.rows();
    // Every row needs a cell for the new field, in the same last place, or the rows would no
    // longer match the field list.
    for (auto& row : rows) row.push_back(std::string(11, ' '));
    rows[2].back() = num("7.0000");  // entered by hand for a feed without minerals
    auto descriptions = t.descriptions();
    descriptions.push_back({0, "DCAD", "DCAD", "mEq/kg", 4});
    LibraryTable withDcad(LibraryType::NQVZ27, fields, rows, descriptions, t.leadFields());
    ScriptedPrompter prompter({Answer::Yes});
    ASSERT_TRUE(withDcad.DCAD_HES(prompter));
    EXPECT_EQ(text(withDcad, 0, "DCAD"), num("118.0681"));
    EXPECT_EQ(text(withDcad, 1, "DCAD"), num("307.6923"));  // the minerals present count
    // A feed without any of the minerals is passed over, so its value entered by hand is neither
    // cleared nor set to zero.
    EXPECT_EQ(text(withDcad, 2, "DCAD"), num("7.0000"));
    EXPECT_TRUE(withDcad.changed());
}

// This is the first feed of the previous test in g/kg, 12 in place of 1.2 %, so the result is the
// same 118.0681, stored here as 118.07. The INRA table already has a DCAD column, so none is
// added.
TEST(LibraryTable, InraDcadTakesItsOwnColumnsWithTwoDecimals) {
    LibraryTable t =
        makeTable(LibraryType::INRA2018, {{{"K", "12"}, {"NA", "1.5"}, {"CL", "3.5"}, {"S", "2.5"}}});
    // The fixture gives every nutrient the unit "%"; INRA minerals are g/kg.
    auto descriptions = t.descriptions();
    // The unit decides how the minerals are converted, so it has to be set before the calculation.
    for (auto& d : descriptions) d.unit = "g/kg";
    LibraryTable inra(LibraryType::INRA2018, t.fields(), t.rows(), descriptions, t.leadFields());
    ScriptedPrompter prompter({Answer::Yes});
    ASSERT_TRUE(inra.DCAD_HES(prompter));
    EXPECT_EQ(text(inra, 0, "DCAD"), num("118.07"));
}

TEST(LibraryTable, SeFromTdnOverTheTable) {
    auto fields = navo::KMM_STRCREATE();
    fields.push_back({"SE", 'C', 11, 0});
    std::vector<navo::LibraryRow> rows = {{1.0, std::string(30, ' '), num(""), std::string(11, ' ')},
                                          {2.0, std::string(30, ' '), num(""), std::string(11, ' ')}};
    // The rows above fill just the first four cells; the rest become blanks here, so that each row
    // is as long as the field list, including the added SE.
    for (auto& row : rows) row.resize(fields.size(), std::string(11, ' '));
    rows[0][5] = num("80.0000");  // TSBM
    LibraryTable t(LibraryType::NQVZ27, fields, rows, {}, 4);
    ScriptedPrompter prompter;
    ASSERT_TRUE(t.SE_CALC(prompter));
    // 80 x 0.04409 = 3.5272. The second feed has a blank TSBM, and its SE stays blank instead of
    // becoming zero.
    EXPECT_EQ(text(t, 0, "SE"), num("3.5272"));
    EXPECT_EQ(navo::trimText(text(t, 1, "SE")), "");
}

// An edit, a move and an insertion are made before one save, so the file has to hold the new order
// and row count as well as the new value.
TEST(LibraryTable, SaveWritesTheWholeTableAndReadsBackEqual) {
    navo::test::TempDir dir;
    navo::test::writeDescriptions(dir.path(), LibraryType::NQVZ27, {{"KM", "%", 4}, {"TSBM", "%", 2}});
    navo::test::writeMatrix(dir.path(), LibraryType::NQVZ27,
                            {{{"KOD", "1"}, {"YM_ADI", "Arpa"}, {"KM", num("89.0000")}},
                             {{"KOD", "2"}, {"YM_ADI", "Mısır"}, {"KM", num("88.0000")}}});
    ScriptedPrompter prompter;
    navo::ReferenceMatrixServers servers(prompter, dir.path());
    auto t = LibraryTable::load(servers, LibraryType::NQVZ27);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rowCount(), 2u);
    EXPECT_EQ(t->descriptionOf(col(*t, "TSBM"))->decimals, 2u);
    ASSERT_TRUE(t->editCell(1, col(*t, "FIATI"), "12,5"));
    // The feed just edited moves to the top, so its price has to be found in row 0 after reading
    // back.
    t->YMSEC(1);
    t->YMKAYDIR(0);
    // Row 2 is just past the last of the two feeds, so the blank row is appended.
    t->INSBLNKYM(2);
    ASSERT_TRUE(t->RMATRIXKAYDI(prompter, dir.path()));
    EXPECT_EQ(prompter.last().text, "Değişiklikler Referans Matris'e kaydedildi...");
    EXPECT_FALSE(t->changed());
    EXPECT_TRUE(t->saved());

    auto back = LibraryTable::load(servers, LibraryType::NQVZ27);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->rowCount(), 3u);
    // Comparing the padded texts of all cells also catches a change of width or alignment on the
    // way through the file.
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < back->columnCount(); ++c)
            EXPECT_EQ(back->cellText(r, c), t->cellText(r, c)) << r << "," << c;
    EXPECT_EQ(names(*back), (std::vector<std::string>{"Mısır", "Arpa", ""}));
    EXPECT_EQ(text(*back, 0, "FIATI"), num("12.5000"));
}

TEST(LibraryTable, LoadLeavesOutARecordMarkedDeletedAndReadsTheOthersPlain) {
    navo::test::TempDir dir;
    navo::test::writeDescriptions(dir.path(), LibraryType::NQVZ27, {{"KM", "%", 4}});
    navo::test::writeMatrix(dir.path(), LibraryType::NQVZ27,
                            {{{"KOD", "1"}, {"YM_ADI", "Arpa"}, {"KM", num("89.0000")}},
                             {{"KOD", "2"}, {"YM_ADI", "Mısır"}, {"KM", num("88.0000")}},
                             {{"KOD", "3"}, {"YM_ADI", "Yulaf"}, {"KM", num("87.5000")}}});
    // The second record's deletion flag, as another program leaves it.
    const auto file = dir / "MATKUMAD7.DBF";
    std::string bytes = navo::test::readFileBytes(file);
    // In a DBF header, bytes 8 and 9 hold the header length and bytes 10 and 11 the record length,
    // low byte first. The casts matter because a plain char may be signed, and a byte of 128 or
    // more would then turn negative and spoil the sum.
    const auto headerLength = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9])
                                                                         << 8;
    const auto recordLength = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11])
                                                                          << 8;
    // The first record starts right after the header, so the second starts one record length
    // later. The first byte of a record is its deletion flag: a blank when live, '*' when deleted.
    bytes[static_cast<std::size_t>(headerLength + recordLength)] = '*';
    navo::test::writeFileBytes(file, bytes);

    ScriptedPrompter prompter;
    navo::ReferenceMatrixServers servers(prompter, dir.path());
    auto t = LibraryTable::load(servers, LibraryType::NQVZ27);
    ASSERT_TRUE(t);
    EXPECT_EQ(names(*t), (std::vector<std::string>{"Arpa", "Yulaf"}));
    EXPECT_EQ(text(*t, 0, "KM"), num("89.0000"));
    EXPECT_EQ(text(*t, 1, "KM"), num("87.5000"));
    // The deleted record is left out silently: it is neither an error nor worth a message.
    EXPECT_TRUE(prompter.messages.empty());
}

namespace {

// An enciphering writer that fails on the second record it appends.
class FailingWriter : public navo::CRYPTDBSERVER {
  public:
    using navo::CRYPTDBSERVER::CRYPTDBSERVER;

  protected:
    // The count goes up before the comparison, so the first call reaches the real append and every
    // later one fails without touching the file. A retry of the failed append therefore fails too.
    bool tryAppend() override { return ++appends_ < 2 && navo::CRYPTDBSERVER::tryAppend(); }

  private:
    int appends_ = 0;
};

// Time moves on by a second at each reading and sleeping returns at once, so waiting for a time
// limit to pass takes no real time in the test.
class InstantClock : public navo::RetryClock {
  public:
    std::chrono::steady_clock::time_point now() override { return t_ += std::chrono::seconds(1); }
    void sleep(std::chrono::milliseconds) override {}

  private:
    std::chrono::steady_clock::time_point t_;
};

// A base library of two feeds, loaded with one value typed and not yet saved.
struct UnsavedEdit {
    // The order of the members matters. The file path and the servers are built from the
    // directory, and the servers from the prompter, so those come first; the directory is
    // destroyed last, after the table and the servers. The tests also unpack the members by
    // position.
    navo::test::TempDir dir;
    std::filesystem::path file = dir / "MATKUMAD7.DBF";
    std::string before;  // the table's bytes before any save
    ScriptedPrompter prompter;
    navo::ReferenceMatrixServers servers{prompter, dir.path()};
    std::optional<LibraryTable> table;

    UnsavedEdit() {
        navo::test::writeDescriptions(dir.path(), LibraryType::NQVZ27, {{"KM", "%", 4}});
        navo::test::writeMatrix(dir.path(), LibraryType::NQVZ27,
                                {{{"KOD", "1"}, {"YM_ADI", "Arpa"}}, {{"KOD", "2"}, {"YM_ADI", "Mısır"}}});
        // The bytes are taken after the files are written and before the table is loaded, so they
        // are the state a failed save has to leave behind.
        before = navo::test::readFileBytes(file);
        table = LibraryTable::load(servers, LibraryType::NQVZ27);
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is only stepped over here; each test then checks the table itself.
        if (table) {
            EXPECT_TRUE(table->editCell(0, col(*table, "KM"), "90"));
        }
    }
};

}  // namespace

TEST(LibraryTable, FailedSaveKeepsTheOldFileAndTheChangeFlag) {
    UnsavedEdit edit;
    // The names are bound by position to the members of UnsavedEdit, so a member added or moved
    // there has to be followed here.
    auto& [dir, file, before, prompter, servers, t] = edit;
    ASSERT_TRUE(t);

    navo::SilentPrompter quiet;
    InstantClock clock;
    FailingWriter writer(quiet, clock);
    // The table has two feeds and the writer fails on the second, so the save breaks off halfway,
    // after one record has been written.
    EXPECT_FALSE(t->RMATRIXKAYDI(prompter, dir.path(), &writer));
    EXPECT_TRUE(t->changed());
    EXPECT_FALSE(t->saved());
    EXPECT_EQ(prompter.last().caption, "Hata...");
    EXPECT_EQ(navo::test::readFileBytes(file), before);
    // The two files are the descriptions and the matrix; a third would be a partly written file
    // left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // no stray file
}

// Another program restoring or rebuilding the pair holds it: the save says so and writes nothing, and
// succeeds once the other program is done.
TEST(LibraryTable, ASaveWaitsForAnotherProgramsChangeOfThePair) {
    UnsavedEdit edit;
    auto& [dir, file, before, prompter, servers, t] = edit;
    ASSERT_TRUE(t);
    {
        // The hold lasts as long as this object, so it needs a name and a block of its own: the
        // end of the block releases it, and the save after it can succeed.
        const auto other =
            navo::LibraryHold::take(dir.path(), LibraryType::NQVZ27, navo::LibraryHold::Kind::Change);
        ASSERT_FALSE(other.busy());
        EXPECT_FALSE(t->RMATRIXKAYDI(prompter, dir.path()));
        EXPECT_EQ(prompter.last().text, navo::heldElsewhereText(LibraryType::NQVZ27, dir.path()));
        EXPECT_TRUE(t->changed());
        EXPECT_EQ(navo::test::readFileBytes(file), before);
    }
    EXPECT_TRUE(t->RMATRIXKAYDI(prompter, dir.path()));
    EXPECT_FALSE(t->changed());
    // The bytes differ now, which shows that the second save really wrote the edit.
    EXPECT_NE(navo::test::readFileBytes(file), before);
}

// A feed name the table cannot hold would be stored as "???? ? ??": the save names the cell and writes
// nothing, neither through the table's own check nor through the enciphering server's.
TEST(LibraryTable, TextTheTableCannotHoldIsRefusedByItsCellAndNothingIsWritten) {
    UnsavedEdit edit;
    auto& [dir, file, before, prompter, servers, t] = edit;
    ASSERT_TRUE(t);
    const std::size_t name = col(*t, "YM_ADI");
    // The cell takes the text as it is; the check for characters the file cannot hold comes only
    // with the save.
    ASSERT_TRUE(t->putCell(1, name, "Иван 🐄 東京"));
    // The cell is given by row and column counted from 0, while the message below counts rows from
    // 1 and so speaks of the second row.
    EXPECT_EQ(t->unheldTextCell(), (std::pair<std::size_t, std::size_t>{1, name}));
    EXPECT_FALSE(t->RMATRIXKAYDI(prompter, dir.path()));
    // Only a part of the message is compared: the row, the field, the full text, and the first
    // character that cannot be written.
    EXPECT_NE(prompter.last().text.find("2. satırın YM_ADI alanı \"Иван 🐄 東京\" içinde Referans Matris'e "
                                        "yazılamayan bir karakter var: \"И\""),
              std::string::npos)
        << prompter.last().text;
    EXPECT_TRUE(t->changed());
    EXPECT_EQ(navo::test::readFileBytes(file), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // no stray file

    navo::SilentPrompter quiet;
    navo::CRYPTDBSERVER server(quiet);
    ASSERT_TRUE(server.open(file, navo::DbShare::Exclusive));
    server.setLibraryType(LibraryType::NQVZ27);
    ASSERT_TRUE(server.goTo(1));
    // The server refuses the text on its own, without the table, and gives the reason in its
    // status instead of storing replacement characters.
    EXPECT_FALSE(server.fieldPut("YM_ADI", navo::DbfValue(std::string("Arpa 🐄"))));
    ASSERT_TRUE(server.status());
    EXPECT_EQ(server.status()->caption, "Karakter hatası");
    server.close();
    EXPECT_EQ(navo::test::readFileBytes(file), before);

    // The Turkish İ can be held by the file, so not every letter outside ASCII is refused, and the
    // same table can then be saved.
    ASSERT_TRUE(t->putCell(1, name, "İvan Tokyo"));
    EXPECT_FALSE(t->unheldTextCell());
    EXPECT_TRUE(t->RMATRIXKAYDI(prompter, dir.path()));
}

TEST(LibraryTable, BaseLibraryBeyond999FeedsGetsAFourDigitCode) {
    navo::test::TempDir dir;
    navo::test::writeDescriptions(dir.path(), LibraryType::NQVZ27, {{"KM", "%", 4}});
    navo::test::writeMatrix(dir.path(), LibraryType::NQVZ27, {{{"KOD", "1"}}});
    ScriptedPrompter prompter;
    navo::ReferenceMatrixServers servers(prompter, dir.path());
    auto t = LibraryTable::load(servers, LibraryType::NQVZ27);
    ASSERT_TRUE(t);
    // Inserting at the row count appends, so the 1000 blank rows follow the one feed and the last
    // code is 1001.
    for (int i = 0; i < 1000; ++i) t->INSBLNKYM(t->rowCount());
    ASSERT_TRUE(t->RMATRIXKAYDI(prompter, dir.path()));
    auto back = LibraryTable::load(servers, LibraryType::NQVZ27);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->rowCount(), 1001u);
    EXPECT_EQ(navo::asNumber(back->cell(1000, col(*back, "KOD"))), 1001.0);
    // The code field has to be four wide in the saved file, or 1001 would not fit and the last
    // codes would be lost.
    EXPECT_EQ(back->fields()[col(*back, "KOD")].width, 4u);
}
