// The menu layouts of the entry windows: each starts with a heading on the bar, its item numbers are
// unique within it, and a nested submenu only holds items one level deeper.
#include "ui/windows/entry_menus.h"

#include <gtest/gtest.h>

#include <set>

namespace navo {
namespace {

void checkLayout(const std::vector<MenuEntry>& layout) {
    ASSERT_FALSE(layout.empty());
    EXPECT_TRUE(layout.front().submenu);
    EXPECT_EQ(layout.front().level, 0);
    std::set<int> numbers;
    bool nested = false;
    for (const MenuEntry& m : layout) {
        if (m.number != 0) {
            EXPECT_TRUE(numbers.insert(m.number).second) << m.number;
        }
        if (m.submenu) {
            nested = m.level == 1;
            continue;
        }
        if (m.level == 2) {
            EXPECT_TRUE(nested) << m.number;
        }
        if (m.level == 1) nested = false;
        if (m.number != 0) {
            EXPECT_FALSE(m.command.empty()) << m.number;
        }
    }
}

TEST(EntryMenus, LayoutsAreWellFormed) {
    for (const auto* layout : {&nutrientWindowMenu(), &nutrientContextMenu(), &ratioWindowMenu(),
                               &ratioContextMenu(), &matrixWindowMenu(), &matrixContextMenu()})
        checkLayout(*layout);
    // The nutrient menu's two requirement items run one command.
    int requirementItems = 0;
    for (const MenuEntry& m : nutrientWindowMenu()) requirementItems += m.command == "BM_REQ_CALC";
    EXPECT_EQ(requirementItems, 2);
    EXPECT_EQ(matrixWindowToolbar().size(), 15u);
}

}  // namespace
}  // namespace navo
