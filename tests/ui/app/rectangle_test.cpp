/*
 * Pins down a rectangle given as left, top, right and bottom: which points it contains, how its
 * size is derived, and that its values survive a round trip through other rectangle forms.
 */
#include "ui/app/rectangle.h"

#include <gtest/gtest.h>

using navo::WRECT;

TEST(Rectangle, EdgesBelongToTheRectangle) {
    const WRECT r(0, 10, 99, 31);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{0, 10, true},   {99, 31, true},  {50, 20, true}, {100, 20, false},
                          {50, 32, false}, {-1, 20, false}, {50, 9, false}};
    for (const auto& c : cases) EXPECT_EQ(r.POINTINSIDE({c.x, c.y}), c.inside) << c.x << "," << c.y;
}

TEST(Rectangle, ReversedEdgesContainNothingAndEmptyContainsOrigin) {
    // A header area of height 0: bottom one above top.
    EXPECT_FALSE(WRECT(0, 22, 99, 21).POINTINSIDE({5, 22}));
    // No x is both at least 10 and at most 9, so even the left edge misses.
    EXPECT_FALSE(WRECT(10, 0, 9, 10).POINTINSIDE({10, 5}));
    WRECT r(1, 2, 3, 4);
    r.SETEMPTY();
    EXPECT_TRUE(r.POINTINSIDE({0, 0}));
    EXPECT_TRUE(WRECT().POINTINSIDE({0, 0}));
}

TEST(Rectangle, OriginSizeAndConversions) {
    WRECT r(0, 0, 10, 10);
    r.setOrigin({5, 5});
    // Only left and top change; right and bottom stay at 10, so the width shrinks from 10 to 5.
    EXPECT_EQ(r, WRECT(5, 5, 10, 10));
    // Plain difference, 20 - 5, without counting the inclusive edge.
    EXPECT_EQ(WRECT(5, 0, 20, 40).WIDTH(), 15);
    EXPECT_EQ(WRECT(5, 0, 20, 40).HEIGHT(), 40);

    const WRECT a(3, 4, 30, 40);
    WRECT b;
    b.setBoundingBox(a.BOUNDINGBOX());
    EXPECT_EQ(b, a);
    WRECT copy = a.CLONE();
    b.SETRECT(0, 0, 1, 1);
    EXPECT_EQ(copy, a);

    navo::WinRect win;
    a.GETRECTWIN(win);
    WRECT c;
    c.SETRECTWIN(win);
    EXPECT_EQ(c, a);
}
