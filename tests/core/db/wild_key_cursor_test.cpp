/*
 * Loads a cursor with one field's keys and checks that wildcard seeks move the underlying table.
 * In key order the records are ATHOS 5, JONES 3, SMITH 4, SMYTHE 2, TAYLOR 1.
 */
#include "core/db/wild_key_cursor.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using navo::DbfTable;
using navo::OrderedCursor;

TEST(WildKeyCursor, WildSeekMovesTheTableToTheMatchingRecord) {
    navo::test::TempDir dir;
    const auto file = dir / "NAMES.DBF";
    ASSERT_TRUE(DbfTable::create(file, {{"NAME", 'C', 10, 0}}));
    DbfTable table;
    ASSERT_TRUE(table.open(file, navo::DbShare::Exclusive));
    for (const char* name : {"TAYLOR", "SMYTHE", "JONES", "SMITH", "ATHOS"}) {
        ASSERT_TRUE(table.append());
        ASSERT_TRUE(table.fieldPut(1, std::string(name)));
    }
    navo::WildKeyCursor cursor(table);
    EXPECT_FALSE(cursor.load("NOSUCH"));
    ASSERT_TRUE(cursor.load("name"));

    // SMITH and SMYTHE both match; SMITH sorts first, hence record 4 although SMYTHE was added
    // earlier.
    EXPECT_TRUE(navo::wildSeek(cursor, "SM?TH*"));
    EXPECT_EQ(table.recNo(), 4u);
    EXPECT_TRUE(navo::wildSeek(cursor, "*TH*"));
    EXPECT_EQ(table.recNo(), 5u);  // ATHOS comes first in order
    EXPECT_FALSE(navo::wildSeek(cursor, "*Q*"));
    EXPECT_TRUE(table.eof());
    EXPECT_FALSE(navo::wildSeek(cursor, "SMZ*"));
    EXPECT_EQ(table.recNo(), 1u);  // TAYLOR, the first key past the prefix range
    EXPECT_EQ(cursor.suspended, 0);
    using N = OrderedCursor::Notification;
    // Four seeks with two notifications each; the two that find nothing notify as well.
    EXPECT_EQ(cursor.notifications.size(), 8u);
    EXPECT_EQ(cursor.notifications.front(), N::AboutToMove);
    EXPECT_EQ(cursor.notifications.back(), N::RecordChanged);
}

}  // namespace
