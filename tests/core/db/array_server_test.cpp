/*
 * Checks a table held in memory that behaves like a database work area: it has a current row, top
 * and end positions, deletion marks, a filter and attached clients. Values put into a field wait
 * in a buffer until a move or commit stores them. Operations ask the clients for consent first and
 * report afterwards, and a recording client captures this traffic. The transfer tests write and
 * read fixed-width, delimited and DBF files in a temporary directory, checking exact bytes,
 * padding, refused values and the memory limit.
 */
#include "core/db/array_server.h"

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using navo::ArrayNotice;
using navo::ArrayRow;
using navo::ArrayServer;
using navo::DbfDate;
using navo::DbfField;
using navo::DbfValue;
using navo::test::writeFileBytes;

// Records every notice and answers the intention query as told.
struct RecordingClient : navo::ArrayServerClient {
    // Only the answer to the intention query depends on this; other notices are answered with
    // true.
    bool consent = true;
    std::vector<int> notices;
    std::vector<std::string> fields;
    bool notify(ArrayServer&, ArrayNotice notice, std::string_view field) override {
        // Notices are kept as numbers, which the tests compare: 2 is the intention query, 5
        // follows a move and 10 ends operations such as pack and import.
        notices.push_back(static_cast<int>(notice));
        // The field name arrives as a view, so it is copied to outlive the call.
        if (!field.empty()) fields.emplace_back(field);
        return notice == ArrayNotice::IntentionQuery ? consent : true;
    }
};

// The widths 10, 6, 8 and 1 add up to the 25 columns of a fixed-width line.
const std::vector<DbfField> kPeople = {
    {"NAME", 'C', 10, 0}, {"AMOUNT", 'N', 6, 2}, {"BORN", 'D', 8, 0}, {"OK", 'L', 1, 0}};

std::vector<ArrayRow> numberedRows(int n) {
    std::vector<ArrayRow> rows;
    // The second value equals the row's original number, so a row can be recognised after others
    // have moved.
    for (int i = 1; i <= n; ++i) rows.push_back({std::string("R") + std::to_string(i), double(i)});
    return rows;
}

const std::vector<DbfField> kNumbered = {{"NAME", 'C', 10, 0}, {"N", 'N', 5, 0}};

double numberOf(const ArrayServer& s) {
    return navo::asNumber(s.fieldGet(2));
}

TEST(ArrayServer, EmptyAndFilledServersStartWhereATableWould) {
    // With no rows both ends are true at once, and reading a field gives the empty value of its
    // type.
    ArrayServer empty(kPeople, {});
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.fieldGet("name"), DbfValue{std::string()});
    EXPECT_EQ(empty.fieldGet(2), DbfValue{0.0});
    EXPECT_EQ(empty.fieldGet(3), DbfValue{DbfDate{}});
    EXPECT_EQ(empty.fieldGet(4), DbfValue{false});
    EXPECT_FALSE(empty.deleted());

    ArrayServer s(kNumbered, numberedRows(3));
    EXPECT_EQ(s.recNo(), 1u);
    EXPECT_FALSE(s.bof());
    EXPECT_FALSE(s.eof());
    EXPECT_EQ(s.recCount(), 3u);
    // Field numbers run from 1; 0 is the answer for a number or name outside the structure.
    for (auto n : {0, 3, 99}) EXPECT_EQ(s.fieldPos(std::size_t(n)), 0u) << n;
    EXPECT_EQ(s.fieldPos("n"), 2u);
    EXPECT_EQ(s.fieldPos("NOSUCH"), 0u);
    EXPECT_EQ(s.fieldName(1), "NAME");
    EXPECT_EQ(s.fieldLen(9), 0u);

    // Rows of the wrong length take the structure's.
    ArrayServer uneven(kPeople, {{std::string("x")}, {std::string("y"), 1.0, DbfDate{}, true, 5.0}});
    // The short row is filled with empty values, and the fifth value of the long one is cut off.
    EXPECT_EQ(uneven.data()[0], (ArrayRow{std::string("x"), 0.0, DbfDate{}, false}));
    EXPECT_EQ(uneven.data()[1].size(), 4u);
    EXPECT_EQ(uneven.fieldGet("OK"), DbfValue{false});
}

TEST(ArrayServer, FieldPutGoesToTheBufferAndReachesTheRowsOnMoveOrCommit) {
    ArrayServer s(kNumbered, numberedRows(2));
    RecordingClient client;
    s.attach(client);
    EXPECT_EQ(s.fieldPut("N", 42.0), DbfValue{42.0});
    EXPECT_EQ(s.data()[0][1], DbfValue{1.0});  // still the old value
    EXPECT_EQ(client.fields, std::vector<std::string>{"N"});
    // Moving off the row is what writes the buffer into it.
    s.skip();
    EXPECT_EQ(s.data()[0][1], DbfValue{42.0});
    // Refused: a value of another kind, a text wider than the field, a number too wide.
    EXPECT_EQ(s.fieldPut(2, std::string("x")), DbfValue{0.0});
    EXPECT_EQ(s.fieldPut(1, std::string("eleven char")), DbfValue{std::string()});
    EXPECT_EQ(s.fieldPut(2, 123456.0), DbfValue{0.0});
    // Refused puts tell the clients nothing: still just the one notice from the first put.
    EXPECT_EQ(client.fields.size(), 1u);
    s.skip();  // end position: nothing is stored
    EXPECT_EQ(s.fieldPut(2, 5.0), DbfValue{0.0});
    // After an append the buffer is the stored row itself.
    ASSERT_TRUE(s.append());
    EXPECT_EQ(s.fieldGet(1), DbfValue{std::string()});  // empty text, not blanks
    // No move or commit is needed before the new text shows in data().
    s.fieldPut(1, std::string("new"));
    EXPECT_EQ(s.data()[2][0], DbfValue{std::string("new")});
    EXPECT_EQ(s.emptyRow()[0], DbfValue{std::string(10, ' ')});
}

TEST(ArrayServer, ARefusedQueryChangesNothingAndSuspendedNoticesAlwaysConsent) {
    ArrayServer s(kNumbered, numberedRows(3));
    RecordingClient first, refuser, last;
    refuser.consent = false;
    s.attach(first);
    s.attach(refuser);
    s.attach(last);
    EXPECT_FALSE(s.append());
    // Like append, each of these two moves asks once, which makes the three 2s below. One refusal
    // does not keep the later clients from being asked.
    s.skip(2);
    s.goBottom();
    EXPECT_EQ(s.recCount(), 3u);
    EXPECT_EQ(s.recNo(), 1u);
    EXPECT_EQ(first.notices, (std::vector<int>{2, 2, 2}));  // every client asked, in attach order
    EXPECT_EQ(last.notices, (std::vector<int>{2, 2, 2}));

    s.suspendNotification();
    // While notices are suspended the refuser is not asked, so the append goes through and the
    // count of notices stays at 3.
    EXPECT_TRUE(s.append());
    EXPECT_EQ(first.notices.size(), 3u);
    // Resetting more often than suspending stops at zero: notices flow again.
    s.resetNotification().resetNotification();
    EXPECT_EQ(s.suspendCount(), 0);
    // Still attached, this client would refuse the move that follows.
    s.detach(refuser);
    s.goTop();
    EXPECT_EQ(first.notices.back(), 5);
}

TEST(ArrayServer, PackRemovesTheCurrentRow) {
    struct Case {
        std::uint32_t at, rows, recNo;
        double current;
        bool empty;
    };
    const Case cases[] = {
        {3, 5, 3, 4, false},  // row 3 of 5: the former row 4 is current as row 3
        {5, 5, 4, 4, false},  // the last row: the new last row
        {1, 1, 0, 0, true},   // the only row: an empty server at row 0
    };
    for (const auto& c : cases) {
        ArrayServer s(kNumbered, numberedRows(int(c.rows)));
        // The move comes before the client is attached, so the client hears only about the pack.
        s.goTo(c.at);
        // This value is still in the buffer when the row goes. It must not be written into the row
        // that slides into its place, which the last loop checks.
        s.fieldPut(2, 99.0);  // dropped with the row
        RecordingClient client;
        s.attach(client);
        EXPECT_TRUE(s.pack());
        EXPECT_EQ(s.recCount(), c.rows - 1);
        EXPECT_EQ(s.recNo(), c.recNo) << c.at;
        EXPECT_EQ(s.eof(), c.empty);
        EXPECT_EQ(s.bof(), c.empty);
        // An emptied server has no current number to compare.
        if (!c.empty) {
            EXPECT_EQ(numberOf(s), c.current);
        }
        EXPECT_EQ(client.notices.back(), 10);
        for (const auto& row : s.data()) EXPECT_NE(row[1], DbfValue{99.0});
    }
}

TEST(ArrayServer, SkipWithoutHiddenRows) {
    ArrayServer s(kNumbered, numberedRows(5));
    s.goTo(4);
    // Four and two make 6, the end position, which is one past the five rows.
    s.skip(2);
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.recNo(), 6u);
    s.skip(0);
    EXPECT_TRUE(s.eof());
    s.skip(-1);
    EXPECT_EQ(s.recNo(), 5u);
    s.goTo(3);
    // Going back too far stops on row 1 with bof set.
    s.skip(-9);
    EXPECT_EQ(s.recNo(), 1u);
    EXPECT_TRUE(s.bof());
    s.goTo(0);
    EXPECT_TRUE(s.bof());
    EXPECT_EQ(s.recNo(), 1u);
    s.goTo(9);
    EXPECT_TRUE(s.eof());
    s.goTo(0);  // from the end position: row number 1, still at the end
    EXPECT_TRUE(s.eof());
    EXPECT_EQ(s.recNo(), 1u);
}

TEST(ArrayServer, HiddenDeletedRowsAreSteppedOver) {
    ArrayServer s(kNumbered, numberedRows(5), {.hideDeleted = true});
    // goTo(3) comes after row 1 is already hidden and still reaches its row by number.
    for (std::uint32_t r : {1u, 3u}) {
        s.goTo(r);
        s.deleteRow();
        EXPECT_EQ(s.recNo(), r);  // deleting does not move
    }
    // Rows 2, 4 and 5 remain visible, so the next skip passes over row 3.
    s.goTop();
    EXPECT_EQ(s.recNo(), 2u);
    s.skip(1);
    EXPECT_EQ(s.recNo(), 4u);
    s.goTo(2);
    // No visible row lies before row 2, so the position stays and bof is set.
    s.skip(-1);
    EXPECT_EQ(s.recNo(), 2u);
    EXPECT_TRUE(s.bof());
    s.goTo(3);  // goto lands on a hidden row
    EXPECT_TRUE(s.deleted());
    // The seek reports success although the row it ends on, R4, is not the match itself.
    EXPECT_EQ(s.seek(DbfValue{std::string("R3")}), true);  // hidden match: the next visible row
    EXPECT_EQ(s.recNo(), 4u);
}

TEST(ArrayServer, BackwardPastTheFirstVisibleRowStaysWhereTheMoveBegan) {
    ArrayServer s(kNumbered, numberedRows(5));
    ASSERT_TRUE(s.setFilter([](const ArrayRow& row) {
        const double n = navo::asNumber(row[1]);
        return n == 2 || n == 5;
    }));
    // Setting the filter moves to the first row that passes it.
    EXPECT_EQ(s.recNo(), 2u);
    s.goTo(5);
    // Only rows 2 and 5 are visible. Three steps back from 5 run out after row 2, and the cursor
    // returns to 5 instead of resting on 2; without hidden rows it would stop on row 1.
    s.skip(-3);
    EXPECT_EQ(s.recNo(), 5u);
    EXPECT_TRUE(s.bof());
}

TEST(ArrayServer, AllRowsHidden) {
    ArrayServer s(kNumbered, numberedRows(3));
    s.setFilter([](const ArrayRow&) { return false; });
    // Setting a filter that hides everything raises eof alone; the goBottom below raises bof as
    // well, at row 4, one past the last.
    EXPECT_TRUE(s.eof());
    EXPECT_FALSE(s.bof());
    s.goBottom();
    EXPECT_TRUE(s.eof());
    EXPECT_TRUE(s.bof());
    EXPECT_EQ(s.recNo(), 4u);
    // A move with nothing visible must not write the buffer into any row, so the data is compared
    // as a whole.
    const auto before = s.data();
    s.goTop();
    EXPECT_EQ(s.data(), before);
}

TEST(ArrayServer, SeekAndSort) {
    std::vector<ArrayRow> rows = {
        {std::string("XYZ"), 3.0}, {std::string("ABC"), 1.0}, {std::string("MNO"), 2.0}};
    ArrayServer loose(kNumbered, rows);
    // A text is sought in the first field and matches as a prefix by default: "AB" finds "ABC".
    // The exact option asks for the whole text.
    EXPECT_TRUE(loose.seek(DbfValue{std::string("AB")}));
    EXPECT_EQ(loose.recNo(), 2u);
    EXPECT_FALSE(loose.seek(DbfValue{std::string("Q")}));
    // A failed seek leaves the cursor at the end position.
    EXPECT_TRUE(loose.eof());
    EXPECT_TRUE(loose.seek([](const ArrayRow& r) { return navo::asNumber(r[1]) == 2; }));
    EXPECT_EQ(loose.recNo(), 3u);
    ArrayServer exact(kNumbered, rows, {.exact = true});
    EXPECT_FALSE(exact.seek(DbfValue{std::string("AB")}));
    EXPECT_TRUE(exact.seek(DbfValue{std::string("ABC")}));

    // Row 1 is "XYZ" with the number 3, so sorting by number takes it to row 3.
    loose.goTo(1);
    loose.deleteRow();
    EXPECT_TRUE(loose.sort("n"));
    std::vector<double> order;
    for (const auto& r : loose.data()) order.push_back(navo::asNumber(r[1]));
    EXPECT_EQ(order, (std::vector<double>{1, 2, 3}));
    loose.goTo(3);
    EXPECT_TRUE(loose.deleted());  // the mark moved with its row
}

TEST(ArrayServer, FilterTextsParseOrChangeNothing) {
    std::vector<ArrayRow> rows;
    const char* names[] = {"Ann", "Bob", "Can", "Dilek"};
    // Ann 1, Bob 2, Can 3 and Dilek 4 are born on the first of January to April, and OK is true
    // for Ann and Can.
    for (int i = 0; i < 4; ++i)
        rows.push_back({std::string(names[i]), double(i + 1), DbfDate{2024, unsigned(i + 1), 1}, i % 2 == 0});
    struct Case {
        const char* text;
        std::vector<double> visible;
    };
    // "=" compares text by its beginning, so "D" finds Dilek, while "==" wants the whole name.
    // Dates compare with yyyymmdd text: up to 20240201 leaves Ann and Bob. .NOT. (OK) gives 2 and
    // 4, and AMOUNT < 4 leaves 2.
    const Case cases[] = {
        {"AMOUNT > 2", {3, 4}},
        {"amount >= 2 .AND. amount <> 4", {2, 3}},
        {"NAME = \"D\" .OR. NAME == 'Ann'", {1, 4}},
        {".NOT. (OK) .AND. AMOUNT < 4", {2}},
        {"BORN <= \"20240201\"", {1, 2}},
        {"OK = .T.", {1, 3}},
    };
    for (const auto& c : cases) {
        ArrayServer s(kPeople, rows);
        ASSERT_TRUE(s.setFilter(std::string_view(c.text))) << c.text;
        EXPECT_EQ(s.filterText(), c.text);
        std::vector<double> seen;
        for (s.goTop(); !s.eof(); s.skip()) seen.push_back(numberOf(s));
        EXPECT_EQ(seen, c.visible) << c.text;
    }
    ArrayServer s(kPeople, rows);
    ASSERT_TRUE(s.setFilter(std::string_view("AMOUNT > 1")));
    // These fail for different reasons: an unknown field, a number compared with text, an
    // unfinished expression, extra text at the end or a field that is not logical. The working
    // filter has to survive each of them.
    for (const char* bad :
         {"", "NOSUCH = 1", "AMOUNT > \"x\"", "AMOUNT >", "(AMOUNT > 1", "AMOUNT > 1 ; rm -rf", "NAME"}) {
        EXPECT_FALSE(s.setFilter(std::string_view(bad))) << bad;
        EXPECT_EQ(s.filterText(), "AMOUNT > 1");
    }
    EXPECT_TRUE(s.clearFilter());
    EXPECT_EQ(s.filterText(), "");
    ArrayServer none(kPeople, {});
    // A server without rows refuses even a valid filter.
    EXPECT_FALSE(none.setFilter([](const ArrayRow&) { return true; }));
}

TEST(ArrayServer, SetDeletedMovesToTheFirstVisibleRow) {
    ArrayServer s(kNumbered, numberedRows(3));
    // Deleted rows still show at this point, so row 1 stays current until setDeleted hides it.
    s.deleteRow();
    RecordingClient client;
    s.attach(client);
    s.setDeleted(true);
    EXPECT_EQ(s.recNo(), 2u);
    EXPECT_EQ(client.notices, (std::vector<int>{2, 5, 10}));
}

// ---- transfers ----

ArrayRow annRow() {
    return {std::string("Ann"), 3.5, DbfDate{2024, 3, 2}, true};
}

TEST(ArrayServerTransfer, FixedWidthLineOfAnn) {
    navo::test::TempDir dir;
    ArrayServer s(kPeople, {annRow()});
    ASSERT_TRUE(s.copySdf(dir / "out.txt"));
    // "Ann" padded to 10, the number right-aligned in 6 with two decimals, the date as yyyymmdd
    // and T for true, closed by CR LF.
    EXPECT_EQ(navo::test::readFileBytes(dir / "out.txt"), "Ann         3.5020240302T\r\n");
    ASSERT_TRUE(s.copyDelimited(dir / "out.csv"));
    EXPECT_EQ(navo::test::readFileBytes(dir / "out.csv"), "Ann       ,  3.50,20240302,T\r\n");

    ArrayServer back(kPeople, {});
    ASSERT_TRUE(back.appendSdf(dir / "out.txt"));
    // The text returns padded to the field's width, so it differs from the "Ann" that was written.
    EXPECT_EQ(back.data(),
              (std::vector<ArrayRow>{{std::string("Ann       "), 3.5, DbfDate{2024, 3, 2}, true}}));
}

TEST(ArrayServerTransfer, CsvRoundTripKeepsDelimitersQuotesAndDates) {
    navo::test::TempDir dir;
    std::vector<ArrayRow> rows = {{std::string("a,b"), 1.0, DbfDate{2024, 12, 31}, false},
                                  {std::string("say \"hi\""), -2.5, DbfDate{}, true},
                                  {std::string("ağaç|x"), 0.0, DbfDate{1999, 1, 9}, true}};
    ArrayServer s(kPeople, rows);
    // A change not yet committed goes into the file too.
    s.fieldPut(2, 7.0);
    // The old file is longer than the new content, so anything left of it would show up in the
    // import.
    writeFileBytes(dir / "old.csv", std::string(500, 'x'));
    ASSERT_TRUE(s.copyDelimited(dir / "old.csv"));
    ArrayServer back(kPeople, {});
    RecordingClient client;
    back.attach(client);
    ASSERT_TRUE(back.appendDelimited(dir / "old.csv"));
    // The whole import asks once and reports once; the rows added in between raise no notices of
    // their own.
    EXPECT_EQ(client.notices, (std::vector<int>{2, 10}));
    ASSERT_EQ(back.recCount(), 3u);
    // The import ends on the last row it added.
    EXPECT_EQ(back.recNo(), 3u);
    EXPECT_FALSE(back.eof());
    EXPECT_EQ(back.data()[0], (ArrayRow{std::string("a,b       "), 7.0, DbfDate{2024, 12, 31}, false}));
    EXPECT_EQ(back.data()[1], (ArrayRow{std::string("say \"hi\"  "), -2.5, DbfDate{}, true}));
    // Padding counts characters, not bytes: six characters and four blanks fill the width of 10.
    EXPECT_EQ(back.data()[2][0], DbfValue{std::string("ağaç|x    ")});
}

TEST(ArrayServerTransfer, DelimitedImportEdges) {
    navo::test::TempDir dir;
    const std::vector<DbfField> fields = {
        {"A", 'C', 4, 0}, {"B", 'N', 4, 0}, {"C", 'C', 3, 0}, {"D", 'L', 1, 0}};
    // Blanks around fields, a short line, an empty line, Windows-1254 text, truthy letters.
    writeFileBytes(dir / "in.csv", std::string(" a , 2 ,x,y\r\n\r\nb\r\n\xF0\xFD,1,,T\r\nc,3,z,N\r\n"));
    ArrayServer s(fields, {});
    ASSERT_TRUE(s.appendDelimited(dir / "in.csv"));
    // Five lines give four rows because the empty one is skipped. The short line takes empty
    // values for its missing fields, and "y" reads as true just like "T".
    ASSERT_EQ(s.recCount(), 4u);
    EXPECT_EQ(s.data()[0], (ArrayRow{std::string("a   "), 2.0, std::string("x  "), true}));
    EXPECT_EQ(s.data()[1], (ArrayRow{std::string("b   "), 0.0, std::string("   "), false}));
    EXPECT_EQ(s.data()[2][0], DbfValue{std::string("ğı  ")});
    EXPECT_EQ(s.data()[3][3], DbfValue{false});

    // A line with more fields than the structure ends the import; earlier rows stay.
    writeFileBytes(dir / "long.csv", std::string("e,1,f,T\r\ng,2,h,T,extra\r\ni,3,j,T\r\n"));
    RecordingClient client;
    s.attach(client);
    EXPECT_FALSE(s.appendDelimited(dir / "long.csv"));
    // The line before the long one was added to the four rows, and the one after it was not read.
    EXPECT_EQ(s.recCount(), 5u);
    // A failed import must also lift its own suspension, or the clients would hear nothing more.
    EXPECT_EQ(s.suspendCount(), 0);
    EXPECT_EQ(client.notices.back(), 10);

    // A missing file will not open; an empty one adds nothing.
    EXPECT_FALSE(s.appendDelimited(dir / "missing.csv"));
    writeFileBytes(dir / "empty.csv", "");
    EXPECT_TRUE(s.appendSdf(dir / "empty.csv"));
    EXPECT_EQ(s.recCount(), 5u);
}

TEST(ArrayServerTransfer, SdfShortLinesKeepEmptyValues) {
    navo::test::TempDir dir;
    // The line ends inside the first field, so the other three have no columns to read from.
    writeFileBytes(dir / "short.txt", "Bob\r\n");
    ArrayServer s(kPeople, {});
    ASSERT_TRUE(s.appendSdf(dir / "short.txt"));
    EXPECT_EQ(s.data()[0], (ArrayRow{std::string("Bob       "), 0.0, DbfDate{}, false}));
}

TEST(ArrayServerTransfer, DbfRoundTrip) {
    navo::test::TempDir dir;
    const auto table = dir / "PEOPLE.DBF";
    ArrayServer s(kPeople, {annRow(), {std::string("a,b"), -1.25, DbfDate{2000, 2, 29}, false}});
    ASSERT_TRUE(s.copyDb(table));
    ASSERT_TRUE(s.copyDb(table));  // a second copy appends to the table
    navo::DbfTable check;
    ASSERT_TRUE(check.open(table, navo::DbShare::Shared, navo::DbAccess::ReadOnly));
    EXPECT_EQ(check.lastRec(), 4u);
    check.close();

    // A server with a field the table lacks reads nothing into it.
    std::vector<DbfField> wider = kPeople;
    wider.push_back({"EXTRA", 'N', 3, 0});
    ArrayServer back(wider, {});
    ASSERT_TRUE(back.appendDb(table));
    ASSERT_EQ(back.recCount(), 4u);
    EXPECT_EQ(back.data()[1],
              (ArrayRow{std::string("a,b       "), -1.25, DbfDate{2000, 2, 29}, false, DbfValue{}}));
    EXPECT_EQ(back.data()[0][2], (DbfValue{DbfDate{2024, 3, 2}}));

    EXPECT_FALSE(back.appendDb(dir / "MISSING.DBF"));
    ArrayServer memo({{"NOTE", 'M', 10, 0}}, {{std::string("x")}});
    // A memo field makes the copy fail, and no file may be left behind.
    EXPECT_FALSE(memo.copyDb(dir / "MEMO.DBF"));
    EXPECT_FALSE(std::filesystem::exists(dir / "MEMO.DBF"));
}

TEST(ArrayServerTransfer, NumbersAFieldCannotHoldEndTheImportWithTheirLineNamed) {
    navo::test::TempDir dir;
    const std::vector<DbfField> fields = {{"AD", 'C', 4, 0}, {"FIYAT", 'N', 6, 2}};
    struct Case {
        const char* what;
        const char* second;  // the second line of the file, after a good one
        bool sdf;
    };
    // Number parsers commonly accept "nan" and "inf", and 1e400 is beyond the range of a double,
    // so the values have to be checked and not just the syntax.
    const Case cases[] = {
        {"nan", "b,nan", false},
        {"negative infinity", "b,-inf", false},
        {"too wide", "b,123456", false},
        {"out of range", "b,1e400", false},
        {"fixed width", "b   inf   ", true},
        {"fixed width, too wide", "b   999999", true},
    };
    for (const auto& c : cases) {
        // The fixed-width line fills exactly 4 and 6 columns, matching the two fields.
        writeFileBytes(dir / "in.txt",
                       std::string(c.sdf ? "a   1.50  " : "a,1.5") + "\r\n" + c.second + "\r\n");
        ArrayServer s(fields, {});
        EXPECT_FALSE(c.sdf ? s.appendSdf(dir / "in.txt") : s.appendDelimited(dir / "in.txt")) << c.what;
        ASSERT_EQ(s.recCount(), 1u) << c.what;  // the good line stays
        EXPECT_EQ(s.data()[0][1], DbfValue{1.5}) << c.what;
        // The message has to name both the line and the field, so that a user can find the value.
        EXPECT_NE(s.importError().find("satır 2"), std::string::npos) << c.what << ": " << s.importError();
        EXPECT_NE(s.importError().find("FIYAT"), std::string::npos) << c.what;
    }
    // What fits is kept exactly and exports as it was read.
    writeFileBytes(dir / "in.txt", "a,999.99\r\nb,-99.99\r\n");
    ArrayServer s(fields, {});
    ASSERT_TRUE(s.appendDelimited(dir / "in.txt"));
    // After a successful import no message remains.
    EXPECT_TRUE(s.importError().empty());
    ASSERT_TRUE(s.copyDelimited(dir / "out.txt"));
    EXPECT_EQ(navo::test::readFileBytes(dir / "out.txt"), "a   ,999.99\r\nb   ,-99.99\r\n");
}

// A large file within the import's 64 MB is imported when its rows fit in four times its size and
// 64 MB of memory, and otherwise refused before a row is read, the message naming the limit.
TEST(ArrayServerTransfer, ALargeImportFitsItsMemoryOrIsRefusedUpFront) {
    navo::test::TempDir dir;
    const std::vector<DbfField> fields = {{"AD", 'C', 1, 0}, {"N", 'N', 1, 0}};
    const auto rowsOf = [](std::size_t count) {
        std::string text;
        // Each line is five bytes long, so the row count fixes the file size.
        text.reserve(count * 5);
        for (std::size_t i = 0; i < count; ++i) text += "x,1\r\n";
        return text;
    };
    // These 250,000 bytes allow 1 MB on top of the fixed 64 MB, and the rows fit in that.
    writeFileBytes(dir / "small.csv", rowsOf(50'000));
    ArrayServer s(fields, {{std::string("a"), 2.0}});
    ASSERT_TRUE(s.appendDelimited(dir / "small.csv")) << s.importError();
    EXPECT_EQ(s.recCount(), 50'001u);
    EXPECT_EQ(s.data().back(), (ArrayRow{std::string("x"), 1.0}));

    // This file has 5,000,000 bytes. Four times that plus 64 MB is 87,108,864 bytes, the 83 MB
    // given in the message.
    writeFileBytes(dir / "large.csv", rowsOf(1'000'000));
    EXPECT_FALSE(s.appendDelimited(dir / "large.csv"));
    EXPECT_EQ(s.recCount(), 50'001u);  // nothing read
    const std::string& why = s.importError();
    // rfind from position 0 tests how the message begins. The number of rows that would fit comes
    // next and is left unchecked, as it depends on how much memory a row takes.
    EXPECT_EQ(why.rfind("large.csv: 1000000 satır içe aktarılamaz; bu dosyadan en çok ", 0), 0u) << why;
    EXPECT_NE(why.find(" satır alınabilir (bellek sınırı 83 MB: dosya boyutunun dört katı ve 64 MB)."),
              std::string::npos)
        << why;
}

}  // namespace
