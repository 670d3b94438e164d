// Windows and dialogs draw in the desktop's dialog font, at the sizes and weights they ask for.
#include <gtest/gtest.h>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "ui/common/dialog_font.h"
#include "ui/common/grid_style.h"
#include "ui/windows/cost_status_bar.h"

namespace {

QString desktopFamily() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

TEST(DialogFont, IsTheDesktopsFontAtTheAskedSizeAndWeight) {
    const QFont bold = navo::dialogFont(8, QFont::Bold);
    EXPECT_EQ(bold.family(), desktopFamily());
    EXPECT_EQ(bold.pointSizeF(), 8.0);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    const QFont plain = navo::dialogFont(QFont::Normal);
    EXPECT_EQ(plain.pointSizeF(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF());
    EXPECT_EQ(plain.weight(), QFont::Normal);
}

TEST(DialogFont, GridCaptionsAndCostBoxesUseIt) {
    QTableView grid;
    navo::styleGridCaptions(grid, QStringLiteral("QTableView { gridline-color: gray; }"));
    EXPECT_EQ(grid.horizontalHeader()->font().family(), desktopFamily());
    // The style sheet names the same face, or the captions would be painted in another one.
    EXPECT_TRUE(grid.styleSheet().contains('"' + desktopFamily() + '"')) << grid.styleSheet().toStdString();

    navo::CostStatusBar costs(true);
    const auto boxes = costs.findChildren<QLineEdit*>();
    ASSERT_FALSE(boxes.isEmpty());
    for (const QLineEdit* box : boxes) {
        EXPECT_EQ(box->font().family(), desktopFamily()) << box->objectName().toStdString();
        EXPECT_EQ(box->font().pointSizeF(), 10.0);
    }
}

}  // namespace
