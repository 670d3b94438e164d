/*
 * Checks the ticks of a list, by row index from 0, and the text of its row numbers.
 */
#include "core/dialogs/list_choosers.h"

#include <gtest/gtest.h>

using navo::TickList;

TEST(ListChoosers, SingleChoiceKeepsOneRowAtMost) {
    TickList t(6);
    navo::chooseSingle(t, 1);  // row 2
    // Choosing row 4 clears row 1.
    navo::chooseSingle(t, 4);  // row 5
    EXPECT_EQ(t.tickedRows(), (std::vector<std::size_t>{4}));
    navo::chooseSingle(t, 4);  // the ticked row again: nothing chosen
    EXPECT_FALSE(t.any());
    navo::chooseSingle(t, 9);  // outside the list: ignored
    EXPECT_FALSE(t.any());
}

TEST(ListChoosers, MarksComeBackInRowOrder) {
    TickList t(5);
    t.toggle(3);
    t.toggle(0);
    // The order of ticking is lost: 3, then 0 comes back as 0, 3.
    EXPECT_EQ(t.tickedRows(), (std::vector<std::size_t>{0, 3}));
    t.setAll(true);
    t.toggle(2);
    EXPECT_EQ(t.tickedRows(), (std::vector<std::size_t>{0, 1, 3, 4}));
    EXPECT_EQ(t.count(), 4u);
    t.setAll(false);
    EXPECT_TRUE(t.tickedRows().empty());
    EXPECT_TRUE(TickList(0).tickedRows().empty());
}

TEST(ListChoosers, RowNumbersKeepEveryDigit) {
    // The text is the index plus one, padded to three characters; 1233 gives four digits, so three
    // is only a minimum width.
    EXPECT_EQ(navo::rowNumberText(0), "  1");
    EXPECT_EQ(navo::rowNumberText(998), "999");
    EXPECT_EQ(navo::rowNumberText(1233), "1234");
}
