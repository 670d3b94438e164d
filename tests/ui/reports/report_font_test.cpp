// The report font: the first candidate that really resolves to a fixed-pitch face, checked with two
// free monospace families that scripts/setup installs, one of which Qt does not read as fixed pitch.
#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QFontInfo>

#include <filesystem>

#include "report_columns.h"
#include "ui/reports/report_font.h"

namespace navo {
namespace {

// The family of a font file added to the application, or an empty text when the file is absent.
QString addedFamily(const char* file) {
    if (!std::filesystem::exists(file)) return {};
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
}

TEST(ReportFont, TakesTheFirstFamilyThatResolvesToFixedPitch) {
    const QString dejaVu = addedFamily("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    const QString noto = addedFamily("/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf");
    if (dejaVu.isEmpty() || noto.isEmpty())
        GTEST_SKIP() << "fonts-dejavu-core and fonts-noto-mono are not installed";
    // Noto Sans Mono carries glyphs of another width, so Qt reads it as proportional: the desktop's
    // monospace font is not always a fixed-pitch one.
    ASSERT_FALSE(QFontInfo(QFont(noto)).fixedPitch());

    for (const QStringList& order : {QStringList{noto, dejaVu}, QStringList{dejaVu, noto}}) {
        const auto font = firstFixedPitchFont(order, 12);
        ASSERT_TRUE(font) << order.join(", ").toStdString();
        EXPECT_EQ(QFontInfo(*font).family(), dejaVu);
        EXPECT_EQ(font->pixelSize(), 12);
        EXPECT_TRUE(test::reportColumnsLineUp(*font));
    }
    EXPECT_FALSE(firstFixedPitchFont({noto}, 12));

    const QFont pad = CREATEFONT(14, 14);
    EXPECT_TRUE(QFontInfo(pad).fixedPitch());
    EXPECT_EQ(pad.pixelSize(), 14);
    EXPECT_EQ(pad.weight(), QFont::Normal);
}

}  // namespace
}  // namespace navo
