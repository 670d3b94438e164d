#include "core/db/table_rewrite.h"

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

using namespace navo;

namespace {

const std::vector<DbfField> kFields = {{"AD", 'C', 10, 0}, {"SAYI", 'N', 5, 0}};

class FailingAppend : public DbfTable {
  public:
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

    error = {};
    EXPECT_FALSE(rewriteTable(dir / "yok" / "T.DBF", kFields, {}, error));
    EXPECT_FALSE(error.description.empty());
}
