#include "ui/common/icons.h"

#include <gtest/gtest.h>
#include <QImage>

TEST(Icons, EveryResourceNameHasAPicture) {
    for (std::string_view name : navo::iconResourceNames()) {
        const QIcon icon = navo::navoIcon(name);
        ASSERT_FALSE(icon.isNull()) << name;
        const QImage img = icon.pixmap(32, 32).toImage();
        ASSERT_FALSE(img.isNull()) << name;
        // Drawn, not blank: some pixel is opaque.
        bool painted = false;
        for (int y = 0; y < img.height() && !painted; ++y)
            for (int x = 0; x < img.width() && !painted; ++x) painted = qAlpha(img.pixel(x, y)) > 0;
        EXPECT_TRUE(painted) << name;
    }
}

TEST(Icons, NamesMatchWithoutRegardToCase) {
    for (const char* name :
         {"YmBm", "YukOk", "AsOk", "BmBmo", "YmYmg", "RSearch", "OKCVar", "bmpBack", "nvttod"})
        EXPECT_FALSE(navo::navoIcon(name).isNull()) << name;
    EXPECT_TRUE(navo::navoIcon("NOSUCHPICTURE").isNull());
    EXPECT_FALSE(navo::programIcon().isNull());
    EXPECT_FALSE(navo::backgroundPixmap(QSize(64, 64)).isNull());
}

// The limit arrows of the grids: the down arrow (a row on its fixed amount or lower limit) is green,
// the up arrow (a row at its upper limit) red, each with its head where it points.
TEST(Icons, LimitArrowsPointAndAreColouredAsTheGridsUseThem) {
    struct Case {
        const char* name;
        bool green;
        int headRow;  // a row where the arrow is wide (its head), beside the shaft
        int tailRow;  // a row where only the shaft is painted
    };
    for (const Case c : {Case{"ASOK", true, 20, 8}, Case{"YUKOK", false, 12, 24}}) {
        const QImage img = navo::navoOwnIcon(c.name).pixmap(32, 32).toImage();
        ASSERT_FALSE(img.isNull()) << c.name;
        const QColor centre = img.pixelColor(16, 16);
        if (c.green)
            EXPECT_GT(centre.green(), centre.red()) << c.name;
        else
            EXPECT_GT(centre.red(), centre.green()) << c.name;
        EXPECT_GT(img.pixelColor(8, c.headRow).alpha(), 0) << c.name;
        EXPECT_EQ(img.pixelColor(8, c.tailRow).alpha(), 0) << c.name;
    }
}
