/*
 * Checks which icon a push button shows in its up, down and disabled states, where its caption
 * goes, and that the preset buttons bring their own pictures. Icons are compared by cacheKey,
 * which copies of one QIcon share, so equal keys mean the same icon and not merely a similar one.
 * The first test walks one button through its states; the second lays the presets out in a window
 * and saves a picture of it.
 */
#include "ui/controls/icon_buttons.h"

#include <gtest/gtest.h>
#include <QGridLayout>
#include <QTest>

#include "control_pictures.h"
#include "ui/common/icons.h"

namespace navo {
namespace {

TEST(IconButtons, OneIconSetsBothAndEachStateShowsItsOwn) {
    ICONPUSHBUTTON only("&Tamam");
    only.ICONDOWN(navoIcon("ICOOKDOWN"));
    EXPECT_EQ(only.upIcon().cacheKey(),
              only.downIcon().cacheKey());  // the down icon alone is the up icon too
    // The same rule in the other direction: an up icon set alone also serves as the down icon.
    ICONPUSHBUTTON upOnly("Tamam");
    upOnly.ICONUP(navoIcon("ICOOKUP"));
    EXPECT_EQ(upOnly.downIcon().cacheKey(), upOnly.upIcon().cacheKey());

    OKPUSHBUTTON ok("&Tamam");
    ok.resize(100, 28);
    ASSERT_FALSE(ok.upIcon().isNull());
    ASSERT_FALSE(ok.downIcon().isNull());
    EXPECT_NE(ok.upIcon().cacheKey(), ok.downIcon().cacheKey());
    EXPECT_EQ(ok.shownIcon().icon.cacheKey(), ok.upIcon().cacheKey());
    EXPECT_EQ(ok.shownIcon().mode, QIcon::Normal);
    const QRect up = ok.captionRect();
    // A QRect made from two points includes both corners. For 100 by 28 pixels the right edge is
    // 100 - 4 = 96 and the bottom 28 - 3 = 25; the left edge is the margin of 4 plus the 24-pixel
    // picture.
    EXPECT_EQ(up, QRect(QPoint(28, 2), QPoint(96, 25)));  // right of the 24-pixel picture
    ok.setDown(true);
    EXPECT_EQ(ok.shownIcon().icon.cacheKey(), ok.downIcon().cacheKey());
    EXPECT_EQ(ok.captionRect().topLeft(), up.topLeft() + QPoint(2, 2));  // inset, then one pixel further
    // Released before it is disabled, so the next checks see the disabled state alone.
    ok.setDown(false);
    ok.setEnabled(false);
    EXPECT_EQ(ok.shownIcon().icon.cacheKey(), ok.upIcon().cacheKey());
    EXPECT_EQ(ok.shownIcon().mode, QIcon::Disabled);  // the up icon, greyed
    ok.ICONDISABLED(navoIcon("ICOCANCELUP"));
    EXPECT_EQ(ok.shownIcon().icon.cacheKey(), ok.disabledIcon().cacheKey());
    // An icon set for the disabled state is drawn as it is; greying is only for the borrowed up
    // icon.
    EXPECT_EQ(ok.shownIcon().mode, QIcon::Normal);

    ICONPUSHBUTTON plain("Düz");
    plain.resize(80, 24);
    EXPECT_TRUE(plain.shownIcon().icon.isNull());
    // Without an icon no room is kept for a picture, so the caption starts at the margin of 4
    // instead of 28.
    EXPECT_EQ(plain.captionRect(), QRect(QPoint(4, 2), QPoint(76, 21)));
}

TEST(IconButtons, PresetButtonsPicture) {
    QWidget w;
    auto* grid = new QGridLayout(&w);
    auto* ok = new OKPUSHBUTTON(QStringLiteral("&Tamam"), &w);
    auto* cancel = new CANCELPUSHBUTTON(QString::fromUtf8("&İptal"), &w);
    auto* no = new NOPUSHBUTTON(QStringLiteral("&Hayır"), &w);
    auto* help = new HELPPUSHBUTTON(QStringLiteral("&Yardım"), &w);
    auto* offOk = new OKPUSHBUTTON(QStringLiteral("&Tamam"), &w);
    auto* downNo = new NOPUSHBUTTON(QStringLiteral("&Hayır"), &w);
    offOk->setEnabled(false);
    downNo->setDown(true);
    downNo->BUTTONTEXTCOLOR = Qt::darkRed;
    int i = 0;
    // The casts give the list one element type, since the buttons are of different classes.
    for (QPushButton* b : {static_cast<QPushButton*>(ok), static_cast<QPushButton*>(cancel),
                           static_cast<QPushButton*>(no), static_cast<QPushButton*>(help),
                           static_cast<QPushButton*>(offOk), static_cast<QPushButton*>(downNo)}) {
        b->setMinimumSize(110, 30);
        // Fills two columns row by row: button 3 goes to row 1, column 1.
        grid->addWidget(b, i / 2, i % 2);
        ++i;
    }
    // The disabled and the pressed button repeat preset classes already in this list. The cast
    // down is valid only as long as each preset derives from ICONPUSHBUTTON.
    for (QPushButton* b : {static_cast<QPushButton*>(ok), static_cast<QPushButton*>(cancel),
                           static_cast<QPushButton*>(no), static_cast<QPushButton*>(help)})
        EXPECT_FALSE(static_cast<ICONPUSHBUTTON*>(b)->upIcon().isNull());
    w.show();
    ok->setFocus();
    EXPECT_TRUE(test::saveControlPicture(w, "icon_buttons"));
}

}  // namespace
}  // namespace navo
