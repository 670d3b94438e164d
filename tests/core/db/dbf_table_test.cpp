/*
 * Exercises the DBF table class on small files made in a temporary directory, checking both what
 * the class reads back and the raw bytes it leaves on disk. A test creates a file, opens it, then
 * works through a cursor: append or a move picks the record, and field reads and writes act on
 * that record. Failures come back as false plus a status holding a caption and a description, so
 * many tests check the pair. Raw bytes are read once the table is closed or committed, because the
 * header's count and the end mark are settled then. Several tests share one sample file, whose
 * field list fixes the offsets used in the byte patches.
 */
#include "core/db/dbf_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

using navo::test::readFileBytes;
using navo::test::writeFileBytes;

using navo::DbAccess;
using navo::DbfDate;
using navo::DbfField;
using navo::DbfTable;
using navo::DbfValue;
using navo::DbShare;

namespace {

// The widths sum to 44, and the deletion flag adds one, so a record is 45 bytes. The header is 32
// + 6 * 32 + 1 = 225 bytes. Tests below hard-code both results, the sample's field order and the
// 0-based descriptor numbers, so a change here has to be carried into them.
const std::vector<DbfField> kAllTypes = {
    {"NAME", 'C', 10, 0},  {"PRICE", 'N', 8, 2},   {"COUNT", 'N', 5, 0},
    {"RATIO", 'F', 12, 4}, {"INSTOCK", 'L', 1, 0}, {"MADE", 'D', 8, 0},
};

// A table with the fields above and two records: one filled, one left blank.
std::filesystem::path makeSample(const navo::test::TempDir& dir) {
    auto file = dir / "SAMPLE.DBF";
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns one. A failure here is reported, but the caller still
    // runs on.
    EXPECT_TRUE(DbfTable::create(file, kAllTypes));
    DbfTable t;
    EXPECT_TRUE(t.open(file, DbShare::Exclusive));
    EXPECT_TRUE(t.append());
    EXPECT_TRUE(t.fieldPut("NAME", std::string("Arpa")));
    EXPECT_TRUE(t.fieldPut("PRICE", 12.345));
    EXPECT_TRUE(t.fieldPut("COUNT", -42.0));
    EXPECT_TRUE(t.fieldPut("RATIO", 0.125));
    EXPECT_TRUE(t.fieldPut("INSTOCK", true));
    EXPECT_TRUE(t.fieldPut("MADE", DbfDate{2024, 2, 29}));
    // The new record becomes the current one and nothing is put into it, so its fields keep the
    // blanks that the append gave them.
    EXPECT_TRUE(t.append());
    EXPECT_TRUE(t.commit());
    return file;
}

}  // namespace

// Checks the sample twice, first through typed reads and then as raw bytes. The byte check catches
// a mistake that writing and reading make alike, which a round trip alone would hide.
TEST(DbfTable, EveryFieldTypeRoundTrips) {
    navo::test::TempDir dir;
    auto file = makeSample(dir);

    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Shared, DbAccess::ReadOnly));
    EXPECT_FALSE(t.status());
    EXPECT_EQ(t.lastRec(), 2u);
    EXPECT_EQ(t.fields(), kAllTypes);
    EXPECT_EQ(t.fieldGet("NAME"), DbfValue(std::string("Arpa      ")));
    EXPECT_EQ(t.fieldGet("PRICE"), DbfValue(12.35));  // rounded to the field's two decimals
    EXPECT_EQ(t.fieldGet("COUNT"), DbfValue(-42.0));
    EXPECT_EQ(t.fieldGet("RATIO"), DbfValue(0.125));
    EXPECT_EQ(t.fieldGet("INSTOCK"), DbfValue(true));
    EXPECT_EQ(t.fieldGet("MADE"), DbfValue(DbfDate{2024, 2, 29}));
    EXPECT_FALSE(t.deleted());

    // Opening left the cursor on record 1, so one skip reaches the blank record. There each type
    // reads as its own empty value: blanks to the full width, 0, false and a default date. An
    // unknown field name gives a default DbfValue instead, which is none of these.
    t.skip();
    EXPECT_EQ(t.recNo(), 2u);
    EXPECT_EQ(t.fieldGet(1), DbfValue(std::string(10, ' ')));
    EXPECT_EQ(t.fieldGet(2), DbfValue(0.0));
    EXPECT_EQ(t.fieldGet(5), DbfValue(false));
    EXPECT_EQ(t.fieldGet(6), DbfValue(DbfDate{}));
    EXPECT_EQ(t.fieldGet("NOSUCH"), DbfValue());

    // The raw record shows the usual dBASE forms.
    const std::string raw = readFileBytes(file);
    // A 32-byte file header, one 32-byte descriptor for each field and the one-byte terminator: 32
    // + 192 + 1 = 225, where record 1 starts.
    const std::size_t headerLength = 32 + 32 * kAllTypes.size() + 1;
    // Starts with the deletion flag, a blank for a live record. Text is padded on the right and
    // numbers on the left: "Arpa" takes 10 bytes, 12.35 takes 8, -42 takes 5, 0.1250 takes 12,
    // then come one byte for T and eight for the date.
    EXPECT_EQ(raw.substr(headerLength, 45), " Arpa         12.35  -42      0.1250T20240229");
    EXPECT_EQ(raw.size(), headerLength + 2 * 45 + 1);
    EXPECT_EQ(raw.back(), '\x1A');
}

// With no record under it the cursor stands one past the last, so recNo() is lastRec() + 1: 1 in
// an empty table, 6 after five appends. Reads there give blanks, and writes fail with a status.
TEST(DbfTable, RecordMovementFollowsXbase) {
    navo::test::TempDir dir;
    auto file = dir / "MOVE.DBF";
    ASSERT_TRUE(DbfTable::create(file, {{"N", 'N', 4, 0}}));
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.lastRec(), 0u);
    EXPECT_EQ(t.recNo(), 1u);
    EXPECT_FALSE(t.fieldPut(1, 1.0));  // nothing to write into
    ASSERT_TRUE(t.status());
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(t.append());
        EXPECT_EQ(t.recNo(), static_cast<std::uint32_t>(i));
        ASSERT_TRUE(t.fieldPut(1, i * 10.0));
    }
    // The appends left the cursor on record 5, so the walk has to go back to the top first.
    t.goTop();
    std::vector<double> seen;
    while (!t.eof()) {
        seen.push_back(navo::asNumber(t.fieldGet(1)));
        t.skip();
    }
    EXPECT_EQ(seen, (std::vector<double>{10, 20, 30, 40, 50}));
    EXPECT_EQ(t.recNo(), 6u);
    EXPECT_EQ(t.fieldGet(1), DbfValue(0.0));  // past the last record every field reads blank
    t.goBottom();
    EXPECT_EQ(t.recNo(), 5u);
    // Ten back from record 5 would be before the start; the move stops at record 1.
    t.skip(-10);
    EXPECT_EQ(t.recNo(), 1u);
    EXPECT_TRUE(t.goTo(3));
    EXPECT_EQ(t.fieldGet(1), DbfValue(30.0));
    // A number outside 1 to lastRec() returns false and also moves the cursor to the end position,
    // so the record that was current before is lost.
    EXPECT_FALSE(t.goTo(0));
    EXPECT_TRUE(t.eof());
    EXPECT_FALSE(t.goTo(6));
    EXPECT_TRUE(t.eof());
}

TEST(DbfTable, WideCharacterFieldUsesTheExtendedWidth) {
    navo::test::TempDir dir;
    auto file = dir / "WIDE.DBF";
    ASSERT_TRUE(DbfTable::create(file, {{"YMADI", 'C', 30, 0}, {"YMBMAT", 'C', 1024, 0}}));
    const std::string head = readFileBytes(file);
    // The second descriptor starts at 32 + 32 = 64. Within a descriptor, byte 16 is the width and
    // byte 17 the decimals.
    EXPECT_EQ(static_cast<unsigned char>(head[64 + 16]), 0x00);  // 1024 = 0x0400: low byte in the width,
    EXPECT_EQ(static_cast<unsigned char>(head[64 + 17]), 0x04);  // high byte in the decimals
    // Record length, low byte first: 1055 is 0x041F, so byte 10 holds 0x1F and byte 11 holds 0x04.
    // The casts keep a byte of 0x80 or more from being extended as a negative char.
    EXPECT_EQ(static_cast<unsigned char>(head[10]) | static_cast<unsigned char>(head[11]) << 8,
              1 + 30 + 1024);

    std::string line;
    // Each piece has 12 characters, so 85 of them make 1020, and the two Turkish letters bring it
    // to 1022. In UTF-8 those letters take two bytes each, 1024 in all, so a width counted in
    // UTF-8 bytes would look full and lose the two padding blanks expected below.
    for (int i = 0; i < 85; ++i) line += "     1.2345,";
    line += "şğ";  // 1022 characters in all, two of them Turkish
    {
        DbfTable t;
        ASSERT_TRUE(t.open(file, DbShare::Exclusive));
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.fieldPut("YMBMAT", line));
    }
    DbfTable t;
    ASSERT_TRUE(t.open(file));
    EXPECT_EQ(t.fields()[1], (DbfField{"YMBMAT", 'C', 1024, 0}));
    EXPECT_EQ(navo::asString(t.fieldGet("YMBMAT")), line + "  ");
}

// A lookup by name reaches the first field of that name only, so the second LysDI can be read and
// written by its position alone. Positions count from 1, while the fields() vector counts from 0.
TEST(DbfTable, RepeatedFieldNamesAreFoundByPosition) {
    navo::test::TempDir dir;
    auto file = dir / "IFUS.DBF";
    ASSERT_TRUE(DbfTable::create(file, {{"LysDI", 'C', 11, 0}, {"DM", 'C', 11, 0}, {"LysDI", 'C', 11, 0}}));
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    EXPECT_EQ(t.fieldCount(), 3u);
    // The name was given as LysDI and comes back in capitals.
    EXPECT_EQ(t.fieldName(3), "LYSDI");
    EXPECT_EQ(t.fieldPos("lysdi"), 1u);  // the first of the two, case-insensitive
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.fieldPut(1, std::string("first")));
    ASSERT_TRUE(t.fieldPut(3, std::string("second")));
    t.close();
    ASSERT_TRUE(t.open(file));
    EXPECT_EQ(navo::asString(t.fieldGet(1)), "first      ");
    EXPECT_EQ(navo::asString(t.fieldGet(3)), "second     ");
    EXPECT_EQ(navo::asString(t.fieldGet("LYSDI")), "first      ");
}

TEST(DbfTable, TurkishTextIsStoredAsWindows1254) {
    navo::test::TempDir dir;
    auto file = dir / "TR.DBF";
    ASSERT_TRUE(DbfTable::create(file, {{"A", 'C', 6, 0}, {"B", 'C', 4, 0}, {"C", 'C', 3, 0}}));
    {
        DbfTable t;
        ASSERT_TRUE(t.open(file, DbShare::Exclusive));
        ASSERT_TRUE(t.append());
        // Twelve bytes of UTF-8, so the width limit has to apply after the conversion, when each
        // letter is one byte.
        ASSERT_TRUE(t.fieldPut("A", std::string("şğİıÇÖ")));  // six characters fill six bytes
        ASSERT_TRUE(t.fieldPut("B", std::string("Üçüncü")));  // cut to four characters
        // The question mark is real text and must be stored. A refusal therefore cannot be decided
        // by finding '?' in the converted bytes.
        ASSERT_TRUE(t.fieldPut("C", std::string("a?€")));
        // A character without a Windows-1254 form is refused by name; the field keeps what it held.
        EXPECT_FALSE(t.fieldPut("C", std::string("a中€")));
        ASSERT_TRUE(t.status());
        EXPECT_EQ(t.status()->caption, "Karakter hatası");
        EXPECT_EQ(t.status()->description,
                  "TR.DBF: C alanına \"a中€\" yazılamadı: \"中\" bir Windows-1254 karakteri değil");
        // Past the field's width the text is cut anyway: nothing there is refused.
        EXPECT_TRUE(t.fieldPut("B", std::string("Üçün中")));
    }
    // The block above has closed the table, so the bytes are complete here.
    const std::string raw = readFileBytes(file);
    EXPECT_EQ(static_cast<unsigned char>(raw[29]), 0xCA);  // language driver: Turkish Windows
    const std::size_t data = 32 + 3 * 32 + 1;
    // One flag byte and widths of 6, 4 and 3 make 14. The literal is split before "a?" because a
    // hex escape takes in every hex digit that follows, and 'a' is one.
    EXPECT_EQ(raw.substr(data, 14),
              " \xFE\xF0\xDD\xFD\xC7\xD6\xDC\xE7\xFC\x6E"
              "a?\x80");

    DbfTable t;
    ASSERT_TRUE(t.open(file));
    EXPECT_EQ(navo::asString(t.fieldGet("A")), "şğİıÇÖ");
    // Holds for both writes to B: "Üçüncü" and "Üçün中" leave the same first four characters.
    EXPECT_EQ(navo::asString(t.fieldGet("B")), "Üçün");
    EXPECT_EQ(navo::asString(t.fieldGet("C")), "a?€");
    // A shorter text over a longer one leaves blanks, not the longer one's tail.
    ASSERT_TRUE(t.fieldPut("A", std::string("ı")));
    EXPECT_EQ(navo::asString(t.fieldGet("A")), "ı     ");
}

// The cursor stays on record 1 of the sample, the filled one, so the values checked after the loop
// are those makeSample wrote.
TEST(DbfTable, BadValuesFailWithAStatusAndChangeNothing) {
    navo::test::TempDir dir;
    auto file = makeSample(dir);
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    struct Case {
        const char* field;
        DbfValue value;
    };
    const Case cases[] = {
        {"PRICE", 123456.0},           // needs 9 characters in a width of 8
        {"PRICE", std::string("12")},  // text into a number
        {"NAME", 5.0},                 // number into text
        {"INSTOCK", std::string("T")},
        {"MADE", DbfDate{2024, 13, 1}},
        {"NOSUCH", std::string("x")},
    };
    for (const auto& c : cases) {
        // Without this the status of the previous case would still be set, and a refusal that
        // reports nothing would pass.
        t.clearStatus();
        EXPECT_FALSE(t.fieldPut(c.field, c.value)) << c.field;
        ASSERT_TRUE(t.status()) << c.field;
        EXPECT_FALSE(t.status()->caption.empty());
    }
    EXPECT_EQ(t.fieldGet("PRICE"), DbfValue(12.35));
    EXPECT_EQ(t.fieldGet("NAME"), DbfValue(std::string("Arpa      ")));
    EXPECT_TRUE(t.fieldPut("PRICE", -0.001));  // rounds to zero: no "-0.00"
    EXPECT_EQ(t.fieldGet("PRICE"), DbfValue(0.0));
    // The largest value that fits: "99999.99" takes exactly the eight characters of the field.
    EXPECT_TRUE(t.fieldPut("PRICE", 99999.99));
    EXPECT_EQ(t.fieldGet("PRICE"), DbfValue(99999.99));
}

TEST(DbfTable, ReadOnlyTableRefusesWrites) {
    navo::test::TempDir dir;
    auto file = makeSample(dir);
    const std::string before = readFileBytes(file);
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Shared, DbAccess::ReadOnly));
    EXPECT_FALSE(t.fieldPut("NAME", std::string("x")));
    EXPECT_FALSE(t.append());
    ASSERT_TRUE(t.status());
    EXPECT_EQ(t.status()->caption, "Salt okunur tablo");
    t.close();
    // Compares the whole file, so neither the refused writes nor the close may touch even the
    // header.
    EXPECT_EQ(readFileBytes(file), before);
}

// The sharing rules hold between table objects of one process too, which is what lets one test
// play several users. An exclusive holder keeps out exclusive and shared opens alike, and a shared
// holder keeps out an exclusive one.
TEST(DbfTable, ExclusiveOpenKeepsOthersOut) {
    navo::test::TempDir dir;
    auto file = makeSample(dir);
    DbfTable a, b;
    ASSERT_TRUE(a.open(file, DbShare::Exclusive));
    EXPECT_FALSE(b.open(file, DbShare::Exclusive));
    ASSERT_TRUE(b.status());
    EXPECT_EQ(b.status()->caption, "Paylaşım hatası");
    EXPECT_NE(b.status()->description.find("SAMPLE.DBF"), std::string::npos);
    EXPECT_FALSE(b.isOpen());
    EXPECT_FALSE(b.open(file, DbShare::Shared));
    a.close();

    ASSERT_TRUE(a.open(file, DbShare::Shared));
    EXPECT_TRUE(b.open(file, DbShare::Shared, DbAccess::ReadOnly));
    DbfTable c;
    // Two shared holders are open at this point, and both must be closed before the exclusive open
    // below succeeds.
    EXPECT_FALSE(c.open(file, DbShare::Exclusive));
    b.close();
    a.close();
    EXPECT_TRUE(c.open(file, DbShare::Exclusive));
    // Creating a table over one that is held open exclusively is refused.
    navo::DbStatus why;
    // Table c still holds the file. The reason arrives through the third argument, since create is
    // called without a table object whose status could be asked.
    EXPECT_FALSE(DbfTable::create(file, kAllTypes, &why));
    EXPECT_FALSE(why.description.empty());
}

TEST(DbfTable, SharedTablesSeeEachOthersWrites) {
    navo::test::TempDir dir;
    auto file = makeSample(dir);
    DbfTable a, b;
    ASSERT_TRUE(a.open(file, DbShare::Shared));
    // Both tables open with a count of 2, so b's count is out of date as soon as a appends.
    ASSERT_TRUE(b.open(file, DbShare::Shared));
    ASSERT_TRUE(a.append());
    EXPECT_EQ(a.recNo(), 3u);
    ASSERT_TRUE(a.fieldPut("NAME", std::string("Yulaf")));
    ASSERT_TRUE(b.append());  // learns the count from the file, so it does not overwrite record 3
    EXPECT_EQ(b.recNo(), 4u);
    ASSERT_TRUE(b.fieldPut("NAME", std::string("Mısır")));
    ASSERT_TRUE(b.goTo(3));
    // Table a has neither committed nor closed yet, so its field write must already be visible to
    // b by the time b reads the record.
    EXPECT_EQ(navo::asString(b.fieldGet("NAME")), "Yulaf     ");
    a.close();
    b.close();
    DbfTable c;
    ASSERT_TRUE(c.open(file));
    EXPECT_EQ(c.lastRec(), 4u);
    c.goBottom();
    EXPECT_EQ(navo::asString(c.fieldGet("NAME")), "Mısır     ");
}

TEST(DbfTable, CommitWritesCountAndEndMark) {
    navo::test::TempDir dir;
    auto file = dir / "C.DBF";
    ASSERT_TRUE(DbfTable::create(file, {{"A", 'C', 3, 0}}));
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.commit());
    const std::string raw = readFileBytes(file);  // the table is still open
    // The record count starts at byte 4 of the header, low byte first; three records fit in that
    // one byte.
    EXPECT_EQ(raw[4], 3);
    // A record is the flag plus three characters, 4 bytes, so the file is 65 + 12 + 1 = 78 bytes
    // long.
    EXPECT_EQ(raw.size(), 32u + 32 + 1 + 3 * 4 + 1);
    EXPECT_EQ(raw.back(), '\x1A');
}

TEST(DbfTable, ManyRecordsAcrossTheBufferedWindow) {
    navo::test::TempDir dir;
    auto file = dir / "BIG.DBF";
    // Records are 1 + 7 + 1200 = 1208 bytes, so the 700 of one pass take about 845 kB. The size is
    // what makes the test reach past one buffer; narrowing PAD would weaken it.
    ASSERT_TRUE(DbfTable::create(file, {{"N", 'N', 7, 0}, {"PAD", 'C', 1200, 0}}));
    for (auto share : {DbShare::Exclusive, DbShare::Shared}) {
        DbfTable t;
        ASSERT_TRUE(t.open(file, share));
        // 0 in the exclusive pass and 700 in the shared one, so N equals the record number across
        // both passes. The walk at the end relies on that to find a lost, repeated or misplaced
        // record.
        const std::uint32_t base = t.lastRec();
        for (std::uint32_t i = 1; i <= 700; ++i) {
            ASSERT_TRUE(t.append());
            ASSERT_TRUE(t.fieldPut(1, double(base + i)));
        }
        // Rewrite a scattered sample, out of order.
        for (std::uint32_t n : {650u, 3u, 400u, 222u, 699u}) {
            // The jumps go back and forth, so changed records have to survive the moves away from
            // them. Only PAD is written, and N must come through unchanged.
            ASSERT_TRUE(t.goTo(base + n));
            ASSERT_TRUE(t.fieldPut(2, std::string("r") + std::to_string(n)));
        }
        t.close();
    }
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive, DbAccess::ReadOnly));
    ASSERT_EQ(t.lastRec(), 1400u);
    for (t.goTop(); !t.eof(); t.skip()) ASSERT_EQ(navo::asNumber(t.fieldGet(1)), t.recNo());
    // Record 1100 is 700 + 400, from the shared pass; record 222 below is from the exclusive pass.
    // The blank after the number in the expected text shows that the padding follows directly.
    ASSERT_TRUE(t.goTo(1100));
    EXPECT_EQ(navo::asString(t.fieldGet(2)).substr(0, 5), "r400 ");
    ASSERT_TRUE(t.goTo(222));
    EXPECT_EQ(navo::asString(t.fieldGet(2)).substr(0, 5), "r222 ");
}

TEST(DbfTable, DamagedFilesFailToOpenWithAStatus) {
    navo::test::TempDir dir;
    const std::string good = readFileBytes(makeSample(dir));  // 6 fields, 2 records of 45 bytes
    const std::size_t headerLength = 32 + 6 * 32 + 1;
    // Overwrites bytes in a copy and keeps the length, so each case differs from the good file in
    // one place. Patches that contain a NUL pass an explicit length, as a plain literal would end
    // at the NUL and patch too little.
    auto patched = [&](std::size_t at, std::string bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The good file has 316 bytes, a header length of 225 and a record length of 45. The patches
    // sit just off or far from these: 0x2E is 46, 0x2C is 44, 0x20 is 32 and 0x7FFF is 32767.
    // Descriptor offsets are 11 for the type and 16 for the width; 32 + 4 * 32 is the fifth
    // descriptor, INSTOCK. Cutting 10 bytes leaves record 2 incomplete although the header still
    // counts it.
    const Case cases[] = {
        {"empty file", ""},
        {"truncated header", good.substr(0, 20)},
        {"header cut inside the field list", good.substr(0, 100)},
        {"not a dBASE version", patched(0, "\x7F")},
        {"header length too small", patched(8, std::string("\x20\x00", 2))},
        {"header length beyond the file", patched(8, std::string("\xFF\x7F", 2))},
        {"record length too long", patched(10, std::string("\x2E\x00", 2))},
        {"record length too short", patched(10, std::string("\x2C\x00", 2))},
        {"field wider than the record", patched(32 + 16, "\xFF")},
        {"no field terminator", patched(headerLength - 1, "A")},
        {"unknown field type", patched(32 + 11, "M")},
        {"empty field name", patched(32, std::string(1, '\0'))},
        {"logical field of width 2", patched(32 + 4 * 32 + 16, "\x02")},
        {"short file", good.substr(0, good.size() - 10)},
        {"record count beyond the file", patched(4, "\x09")},
        {"huge record count", patched(4, "\xFF\xFF\xFF\xFF")},
        {"bytes after the end mark", good + "junk"},
        {"wrong end mark", patched(good.size() - 1, "X")},
    };
    auto file = dir / "DAMAGED.DBF";
    for (const auto& c : cases) {
        writeFileBytes(file, c.bytes);
        DbfTable t;
        EXPECT_FALSE(t.open(file)) << c.what;
        EXPECT_FALSE(t.isOpen()) << c.what;
        ASSERT_TRUE(t.status()) << c.what;
        EXPECT_EQ(t.status()->caption, "Bozuk tablo") << c.what;
        EXPECT_NE(t.status()->description.find("DAMAGED.DBF"), std::string::npos) << c.what;
        // A failed open must leave the object closed but still callable: an append is refused and
        // a read gives a default DbfValue.
        EXPECT_FALSE(t.append()) << c.what;
        EXPECT_EQ(t.fieldGet(1), DbfValue()) << c.what;
    }
    // The file without its end mark is whole and opens.
    writeFileBytes(file, good.substr(0, good.size() - 1));
    DbfTable t;
    EXPECT_TRUE(t.open(file));
    EXPECT_FALSE(DbfTable().open(dir / "MISSING.DBF"));
}

TEST(DbfTable, DeletedMarkAndForeignHeaders) {
    navo::test::TempDir dir;
    auto file = makeSample(dir);
    std::string raw = readFileBytes(file);
    const std::size_t headerLength = 32 + 6 * 32 + 1;
    // The first byte of a record is its deletion flag: '*' for deleted, a blank for live.
    raw[headerLength] = '*';                                        // record 1 deleted
    for (std::size_t i = 0; i < 6; ++i) raw[32 + 32 * i + 12] = 0;  // dBASE III: no displacements
    writeFileBytes(file, raw);
    DbfTable t;
    ASSERT_TRUE(t.open(file));
    EXPECT_TRUE(t.deleted());
    // COUNT starts at byte 1 + 10 + 8 = 19 of the record. With the displacement bytes zeroed, that
    // offset has to come from adding up the widths.
    EXPECT_EQ(t.fieldGet("COUNT"), DbfValue(-42.0));  // a deleted record is still read
    t.skip();
    EXPECT_FALSE(t.deleted());
}

TEST(DbfTable, CreateRefusesBadFieldLists) {
    navo::test::TempDir dir;
    // Each list breaks one rule. The long name has 11 characters, N 5 with 5 decimals has no room
    // for the point, and the last list has a record of 1 + 40000 + 30000 = 70001 bytes, more than
    // the 65535 that the header's two-byte record length can hold.
    const std::vector<std::vector<DbfField>> cases = {
        {},
        {{"", 'C', 5, 0}},
        {{"TOOLONGNAME", 'C', 5, 0}},
        {{"BAD-NAME", 'C', 5, 0}},
        {{"A", 'M', 10, 0}},
        {{"A", 'N', 5, 5}},
        {{"A", 'N', 40, 0}},
        {{"A", 'L', 2, 0}},
        {{"A", 'C', 0, 0}},
        {{"A", 'C', 40000, 0}, {"B", 'C', 30000, 0}},
    };
    for (const auto& fields : cases) {
        navo::DbStatus why;
        EXPECT_FALSE(DbfTable::create(dir / "X.DBF", fields, &why)) << fields.size();
        EXPECT_FALSE(why.description.empty());
        EXPECT_FALSE(std::filesystem::exists(dir / "X.DBF"));
    }
    // Counts the whole directory, so a refused create may not leave a file under another name
    // either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// What a crash between an append and its commit leaves: records after the count the header holds.
TEST(DbfTable, ATableLeftBehindByAnInterruptedAppend) {
    struct Case {
        const char* what;
        std::string tail;       // the bytes after the two committed records (their end mark is gone)
        long records;           // what opens; -1: refused as damaged
        std::size_t sizeAfter;  // the file's size once a writable open is closed
    };
    // One field, so the records start at byte 65. Each takes 4 bytes, the flag and three
    // characters.
    const std::size_t head = 32 + 32 + 1;
    // What decides is the byte where a record's flag would stand. A blank or '*' starts a record,
    // which counts when all 4 bytes are there; a partial one at the end is dropped. One end mark
    // may close the file, but anything after it, or another byte in the flag's place, has the file
    // refused. For " abc def gh" that gives 2 + 2 = 4 records and 65 + 16 + 1 = 82 bytes.
    const Case cases[] = {
        {"two whole records", " abc def", 4, head + 4 * 4 + 1},
        {"two whole records and a partial one", " abc def gh", 4, head + 4 * 4 + 1},
        {"two whole records and the end mark", " abc def\x1A", 4, head + 4 * 4 + 1},
        {"a deleted record", "*abc", 3, head + 3 * 4 + 1},
        {"bytes that are no record", "Xabc", -1, 0},
        {"the old end mark before the new record", std::string("\x1A") + " abc", -1, 0},
        {"a partial record alone", " ab", 2, head + 2 * 4 + 1},
        {"bytes after the end mark", "\x1A\x1A", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        navo::test::TempDir dir;
        const auto file = dir / "A.DBF";
        ASSERT_TRUE(DbfTable::create(file, {{"A", 'C', 3, 0}}));
        {
            DbfTable t;
            ASSERT_TRUE(t.open(file, DbShare::Exclusive));
            for (const char* v : {"one", "two"}) {
                ASSERT_TRUE(t.append());
                ASSERT_TRUE(t.fieldPut(1, std::string(v)));
            }
        }
        std::string raw = readFileBytes(file);
        // Closing wrote a count of 2 and the end mark. Removing only the mark leaves the header at
        // 2, as if the appends had begun but no commit had followed.
        raw.pop_back();  // the end mark; the appended records overwrite it
        writeFileBytes(file, raw + c.tail);
        const std::string damaged = readFileBytes(file);

        DbfTable readOnly;
        if (c.records < 0) {
            EXPECT_FALSE(readOnly.open(file, DbShare::Shared, DbAccess::ReadOnly));
            ASSERT_TRUE(readOnly.status());
            EXPECT_EQ(readOnly.status()->caption, "Bozuk tablo");
            continue;
        }
        ASSERT_TRUE(readOnly.open(file, DbShare::Shared, DbAccess::ReadOnly))
            << readOnly.status()->description;
        // Also true for the partial record alone, where the count stays at 2: leftover bytes are
        // enough, even if no record is gained.
        EXPECT_TRUE(readOnly.repaired());
        EXPECT_EQ(readOnly.lastRec(), static_cast<std::uint32_t>(c.records));
        // With only two records there is no third to look at, and goTo(3) would fail.
        if (c.records >= 3) {
            ASSERT_TRUE(readOnly.goTo(3));
            EXPECT_EQ(asString(readOnly.fieldGet(1)), "abc");
        }
        readOnly.close();
        EXPECT_EQ(readFileBytes(file), damaged);  // a read-only open writes nothing

        // A writable open takes the records in; the next commit puts the header right.
        {
            DbfTable t;
            ASSERT_TRUE(t.open(file, DbShare::Shared));
            EXPECT_TRUE(t.repaired());
            // In the partial-record case this append takes the place of the leftover " ab": the
            // new record 3 starts right after record 2.
            ASSERT_TRUE(t.append());  // a shared append goes after the records found, not over them
            ASSERT_TRUE(t.fieldPut(1, std::string("new")));
            ASSERT_TRUE(t.commit());
        }
        const std::string fixed = readFileBytes(file);
        // The append above added one record of 4 bytes to the size in the table of cases, so 82
        // becomes 86 for the four-record ones.
        EXPECT_EQ(fixed.size(), c.sizeAfter + 4);
        EXPECT_EQ(static_cast<unsigned char>(fixed[4]), c.records + 1);
        EXPECT_EQ(fixed.back(), '\x1A');
        DbfTable again;
        ASSERT_TRUE(again.open(file, DbShare::Shared, DbAccess::ReadOnly));
        // The commit has brought the header's count and the file's length into agreement, so
        // nothing is left to repair.
        EXPECT_FALSE(again.repaired());
        ASSERT_TRUE(again.goTo(static_cast<std::uint32_t>(c.records)));
        ASSERT_TRUE(again.goTo(static_cast<std::uint32_t>(c.records + 1)));
        EXPECT_EQ(asString(again.fieldGet(1)), "new");
    }
}

// fieldNumber returns an optional, and EXPECT_FALSE on it asks whether a value is present. A
// stored 0 would therefore fail those checks, while a blank passes.
TEST(DbfTable, FieldNumberTellsABlankFromZero) {
    navo::test::TempDir dir;
    auto file = dir / "NUMBERS.DBF";
    ASSERT_TRUE(DbfTable::create(file, {{"COUNT", 'N', 5, 0}, {"TEXT", 'C', 11, 0}}));
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.fieldPut("COUNT", 0.0));
    ASSERT_TRUE(t.fieldPut("TEXT", std::string("     12.500")));
    ASSERT_TRUE(t.append());  // both blank
    ASSERT_TRUE(t.append());
    ASSERT_TRUE(t.fieldPut("TEXT", std::string("abc")));
    t.goTop();
    EXPECT_EQ(t.fieldNumber(1), 0.0);
    EXPECT_EQ(t.fieldNumber(2), 12.5);
    t.skip();
    // fieldGet cannot tell the two apart: a blank number reads as 0 here, just like the stored 0
    // in record 1.
    EXPECT_EQ(t.fieldGet(1), DbfValue(0.0));
    EXPECT_FALSE(t.fieldNumber(1));
    EXPECT_FALSE(t.fieldNumber(2));
    EXPECT_TRUE(t.fieldBlank(2));
    t.skip();
    // Filled text that holds no number gives 0, not an empty result; empty is kept for a blank
    // field, an unknown field and a position past the last record.
    EXPECT_EQ(t.fieldNumber(2), 0.0);  // text without a number
    EXPECT_FALSE(t.fieldNumber(3));    // no such field
    t.skip();
    EXPECT_FALSE(t.fieldNumber(1));  // past the last record
}
