/*
 * Checks that rewriting a table from a list of rows either replaces it whole or leaves the old
 * file byte for byte as it was. The tests pass their own table object as the optional last
 * argument, to force a failure or to fix the header date. Results are judged from outside: by
 * reopening the table, comparing raw bytes and counting the folder's entries, where more than one
 * would mean a leftover working file.
 */
#include "core/db/table_rewrite.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

using namespace navo;

namespace {

const std::vector<DbfField> kFields = {{"AD", 'C', 10, 0}, {"SAYI", 'N', 5, 0}};

class FailingAppend : public DbfTable {
  public:
    // Fails on the first row, and the description given here is what the caller must find in its
    // error status.
    bool append() override { return fail("Kayıt eklenemedi", "disk dolu"); }
};

std::size_t filesIn(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

}  // namespace

TEST(TableRewrite, ReplacesTheTableAndLeavesAnEmptyValueBlank) {
    test::TempDir dir;
    const auto file = dir / "T.DBF";
    DbStatus error;
    ASSERT_TRUE(rewriteTable(file, kFields, {{std::string("eski"), 1.0}}, error));
    ASSERT_TRUE(rewriteTable(file, kFields,
                             {{std::string("yeni"), std::monostate{}}, {std::string("iki"), 2.0}}, error));
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Shared, DbAccess::ReadOnly));
    EXPECT_EQ(t.lastRec(), 2u);
    // Text comes back padded to the field width: 4 letters and 6 blanks for a width of 10. The
    // blank number beside it reads as 0.
    EXPECT_EQ(asString(t.fieldGet(1)), "yeni      ");
    EXPECT_EQ(asNumber(t.fieldGet(2)), 0.0);
    EXPECT_EQ(filesIn(dir.path()), 1u);
}

TEST(TableRewrite, AFailedWriteLeavesTheOldTableAndNoStrayFile) {
    test::TempDir dir;
    const auto file = dir / "T.DBF";
    DbStatus error;
    ASSERT_TRUE(rewriteTable(file, kFields, {{std::string("eski"), 1.0}}, error));
    const std::string before = test::readFileBytes(file);

    FailingAppend failing;
    EXPECT_FALSE(rewriteTable(file, kFields, {{std::string("yeni"), 2.0}}, error, &failing));
    EXPECT_EQ(error.description, "disk dolu");
    EXPECT_EQ(test::readFileBytes(file), before);
    EXPECT_EQ(filesIn(dir.path()), 1u);

    // Cleared so that the description checked below can only come from the next call, which fails
    // because the folder "yok" does not exist.
    error = {};
    EXPECT_FALSE(rewriteTable(dir / "yok" / "T.DBF", kFields, {}, error));
    EXPECT_FALSE(error.description.empty());
}

TEST(TableRewrite, AFixedHeaderDateMakesTheSameBytesEveryTime) {
    test::TempDir dir;
    const std::vector<std::vector<DbfValue>> rows = {{std::string("Mısır"), 3.0}, {std::string("arpa"), 4.0}};
    auto write = [&](const std::filesystem::path& file) {
        // A new writer for each file, so nothing carries over from A.DBF to B.DBF and equal bytes
        // depend on the arguments alone.
        DbfTable writer;
        writer.setHeaderDate(DbfDate{2021, 6, 30});
        DbStatus error;
        EXPECT_TRUE(rewriteTable(file, kFields, rows, error, &writer)) << error.description;
        return test::readFileBytes(file);
    };
    const std::string first = write(dir / "A.DBF");
    ASSERT_GT(first.size(), 4u);
    // Years since 1900, month and day, after the version byte.
    EXPECT_EQ(static_cast<unsigned char>(first[1]), 121);
    EXPECT_EQ(static_cast<unsigned char>(first[2]), 6);
    EXPECT_EQ(static_cast<unsigned char>(first[3]), 30);
    EXPECT_EQ(write(dir / "B.DBF"), first);

    // Reopened and committed again, the table keeps the fixed date; without one it takes today's.
    DbfTable again;
    again.setHeaderDate(DbfDate{2021, 6, 30});
    ASSERT_TRUE(again.open(dir / "B.DBF", DbShare::Exclusive));
    ASSERT_TRUE(again.fieldPut(2, 5.0));
    ASSERT_TRUE(again.commit());
    again.close();
    EXPECT_EQ(test::readFileBytes(dir / "B.DBF").substr(1, 3), first.substr(1, 3));
    DbfTable plain;
    ASSERT_TRUE(plain.open(dir / "B.DBF", DbShare::Exclusive));
    ASSERT_TRUE(plain.fieldPut(2, 6.0));
    ASSERT_TRUE(plain.commit());
    plain.close();
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // tm_year counts from 1900 just as the header byte does, so the two compare without
    // conversion.
    EXPECT_EQ(static_cast<unsigned char>(test::readFileBytes(dir / "B.DBF")[1]), today.tm_year);
}
