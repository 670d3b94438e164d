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
