/*
 * Checks a list box whose rows carry an ID, a value and a picture. Rows are shown in model order,
 * while the node records keep the order in which they were added, so the tests look at both.
 * Removal, by the Delete key or by REMOVENODE, first asks the BONDELETE callback, which can refuse
 * it. The last test shows the list and checks a double click and the painted pixels.
 */
#include "ui/controls/picture_list.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTest>

#include "control_pictures.h"
#include "ui/common/icons.h"

namespace navo {
namespace {

// Gives the texts in the order shown, which can differ from the order of ALISTBOX().
QStringList rowTexts(const BITMAPLISTBOX& list) {
    QStringList texts;
    for (int r = 0; r < list.nodeModel().rowCount(); ++r)
        texts << list.nodeModel().index(r).data().toString();
    return texts;
}

TEST(PictureList, IdsGrowAndRowsMayBeInsertedAnywhere) {
    BITMAPLISTBOX list;
    EXPECT_TRUE(list.EMPTY());
    EXPECT_EQ(list.GETACTIVEID(), -1);
    // With no active row the value is an empty string, not an invalid QVariant.
    EXPECT_EQ(list.GETACTIVEVALUE(), QVariant(QString()));
    EXPECT_EQ(list.ADDNODE("Arpa", 10), 2);
    EXPECT_EQ(list.ADDNODE("Mısır", 20), 3);
    EXPECT_EQ(list.GETACTIVEID(), 2);  // the first row is active until another is chosen
    list.LISTCLEAR();
    EXPECT_TRUE(list.EMPTY());
    // Clearing the list does not restart the IDs: 2 and 3 are used up, so the next one is 4.
    EXPECT_EQ(list.ADDNODE("Yonca", 30), 4);
    const int top = list.ADDNODE("Saman", 40, {}, PictureKind::None, {}, 0);
    EXPECT_EQ(rowTexts(list), (QStringList{"Saman", "Yonca"}));
    EXPECT_EQ(list.ALISTBOX().back().id, top);  // the record goes to the end of the node list
    // The position counts from 1: "Yonca" is record 1 and "Saman" record 2, although "Saman" is
    // shown first. That leaves 0 free to mean not found.
    EXPECT_EQ(TREESEEK(list.ALISTBOX(), top), 2);
    EXPECT_EQ(TREESEEK(list.ALISTBOX(), 99), 0);
    list.setCurrentIndex(list.model()->index(0, 0));
    EXPECT_EQ(list.GETACTIVEVALUE().toInt(), 40);
    list.SETACTIVETEXT("Buğday saman");
    list.SETACTIVEVALUE(41);
    EXPECT_EQ(rowTexts(list).front(), QString::fromUtf8("Buğday saman"));
    // The drop index is a row counted from 0, so 1 is "Yonca" with ID 4 and value 30. An index
    // past the last row gives -1, as the case of 5 shows.
    list.NDROPINDEX = 1;
    EXPECT_EQ(list.GETDROPPEDID(), 4);
    EXPECT_EQ(list.GETDROPPEDVALUE().toInt(), 30);
    list.NDROPINDEX = 5;
    EXPECT_EQ(list.GETDROPPEDID(), -1);
}

TEST(PictureList, DeleteAsksTheVetoAndRemovesTheRightNode) {
    BITMAPLISTBOX list;
    const int a = list.ADDNODE("A", 1), b = list.ADDNODE("B", 2), c = list.ADDNODE("C", 3);
    int asked = 0;
    bool keep = true;
    // Returning true keeps the node. Both variables are captured by reference, so changing keep
    // later changes the answer without setting the callback again.
    list.BONDELETE = [&](BITMAPLISTBOX&) {
        ++asked;
        return keep;
    };
    list.setCurrentIndex(list.model()->index(1, 0));
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rowTexts(list), (QStringList{"A", "B", "C"}));  // vetoed
    keep = false;
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(rowTexts(list), (QStringList{"A", "C"}));
    EXPECT_EQ(TREESEEK(list.ALISTBOX(), b), 0);

    // Makes "A" active, so removing c has to find its row by ID and not take the current one.
    list.setCurrentIndex(list.model()->index(0, 0));
    list.REMOVENODE(c);  // not the active node: its own row and record go
    EXPECT_EQ(rowTexts(list), (QStringList{"A"}));
    EXPECT_EQ(list.GETACTIVEID(), a);
    list.REMOVENODE(77);  // an unknown ID removes nothing and asks nothing
    EXPECT_EQ(rowTexts(list), (QStringList{"A"}));
    // Two Delete keys and the removal of c make three questions; the unknown ID added none.
    EXPECT_EQ(asked, 3);
    // Without an ID the active node is removed, and the callback is asked a fourth time.
    list.REMOVENODE();
    EXPECT_TRUE(list.EMPTY());
    list.REMOVENODE();  // empty: nothing, and no question
    EXPECT_EQ(asked, 4);
}

TEST(PictureList, DoubleClickHandsOverTheActiveValueAndRowsArePainted) {
    QTemporaryDir dir;
    QPixmap file(20, 16);
    // Each picture has a single colour, so one pixel is enough to tell which one was painted.
    file.fill(Qt::darkGreen);
    const QString path = dir.filePath("yem.png");
    ASSERT_TRUE(file.save(path));
    QPixmap red(20, 16);
    red.fill(Qt::red);

    BITMAPLISTBOX list;
    list.NBITMAPHEIGHT = 32;
    list.NBITMAPWIDTH = 32;
    list.MULTILINE = true;
    list.ADDNODE("Arpa;kırma", "arpa", red, PictureKind::Pixmap);
    list.ADDNODE("Yonca;kuru ot", "yonca", navoIcon("ICOHELPUP"), PictureKind::Icon);
    list.ADDNODE("Mısır;silaj", "misir", {}, PictureKind::File, path);
    // This file does not exist; the row must still be added and painted without a picture.
    list.ADDNODE("Dosyasız", "yok", {}, PictureKind::File, dir.filePath("yok.png"));
    list.resize(220, 150);
    list.show();
    QVariant got;
    list.BONMOUSEDBLCLK = [&](BITMAPLISTBOX&, const QVariant& v) { got = v; };
    const QRect second = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(second.height(), 32);
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // itself.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(got.toString(), QStringLiteral("yonca"));

    const QImage shot = list.grab().toImage();
    const QRect first = list.visualRect(list.model()->index(0, 0));
    // The grab shows the whole list with its frame, so viewport points are mapped to list
    // coordinates before a pixel is read.
    const QPoint origin = list.viewport()->mapTo(&list, first.topLeft());
    EXPECT_EQ(shot.pixelColor(origin + QPoint(5, 5)), QColor(Qt::red));
    const QPoint third = list.viewport()->mapTo(&list, list.visualRect(list.model()->index(2, 0)).topLeft());
    EXPECT_EQ(shot.pixelColor(third + QPoint(5, 5)), QColor(Qt::darkGreen));
    // Four rows of 32 pixels end at 128, well above this point near the bottom of a list 150
    // pixels high.
    EXPECT_EQ(shot.pixelColor(list.viewport()->mapTo(&list, QPoint(5, list.viewport()->height() - 3))),
              QColor(Qt::lightGray));  // below the rows
    EXPECT_TRUE(test::saveControlPicture(list, "picture_list"));
}

}  // namespace
}  // namespace navo
