/*
 * Steps the tip dialog through lists and a table of tips and checks its texts, its buttons and the
 * place it remembers. LASTTIP counts from 1, with 0 for no tip yet, and carries over from one SHOW
 * to the next on the same object. Modal runs go through `showing`, which sets up the action first,
 * because SHOW comes back after the action has closed the dialog. Tests that need no modal loop
 * call NEXTTIP themselves.
 */
#include "ui/controls/tip_of_day.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "../common/dialog_driver.h"
#include "control_pictures.h"
#include "core/db/dbf_table.h"

namespace navo {
namespace {

// The middle tip alone has more information, so a walk through the list sees that button appear
// and go away again. It also holds a line break, which has to survive into the text box.
std::vector<Tip> threeTips() {
    return {{"Rasyon", "Bir rasyon dosyası açın.", false},
            {"Çözüm", "F9 ile çözün.\nSonra raporu okuyun.", true},
            {"Rapor", "Raporlar PDF olarak da kaydedilir.", false}};
}

// Runs SHOW and hands the running dialog to `act`, which closes it.
void showing(WINTIPOFDAY& d, const std::function<void(WINTIPOFDAY*)>& act) {
    // Must come before SHOW: once the modal loop runs, nothing after that call is reached until
    // the dialog closes.
    test::whenModal<WINTIPOFDAY>(act);
    d.SHOW();
}

TEST(TipOfDay, StartsAfterTheLastTipShownAndStepsThroughTheTips) {
    TipList tips(threeTips());
    WINTIPOFDAY d;
    d.TIP = &tips;
    showing(d, [](WINTIPOFDAY* w) {
        // Showing the dialog takes one step forward, from 0 to tip 1.
        EXPECT_EQ(w->LASTTIP, 1u);
        EXPECT_EQ(w->ODCTIPHEADING->text(), QStringLiteral("Rasyon"));
        EXPECT_FALSE(w->OCCPBPREVIOUS->isEnabled());
        EXPECT_TRUE(w->OCCPBNEXT->isEnabled());
        EXPECT_EQ(w->focusWidget(), w->OCCPBCLOSE);
        EXPECT_TRUE(w->OCCPBMORE->isHidden());
        QTest::mouseClick(w->OCCPBNEXT, Qt::LeftButton);
        EXPECT_EQ(w->ODCTIPTEXT->toPlainText(), QString::fromUtf8("F9 ile çözün.\nSonra raporu okuyun."));
        EXPECT_FALSE(w->OCCPBMORE->isHidden());  // this tip has more
        EXPECT_TRUE(w->OCCPBPREVIOUS->isEnabled());
        QTest::mouseClick(w->OCCPBNEXT, Qt::LeftButton);
        EXPECT_EQ(w->LASTTIP, 3u);
        EXPECT_FALSE(w->OCCPBNEXT->isEnabled());  // the last tip
        // A disabled button cannot keep the focus, so on the last tip it is found on the button
        // that leads back.
        EXPECT_EQ(w->focusWidget(), w->OCCPBPREVIOUS);
        EXPECT_TRUE(w->OCCPBMORE->isHidden());
        EXPECT_TRUE(test::saveControlPicture(*w, "tip_of_day"));
        QTest::mouseClick(w->OCCPBCLOSE, Qt::LeftButton);
    });
    EXPECT_EQ(d.LASTTIP, 3u);

    d.setSHOWONSTARTUP(true);
    showing(d, [](WINTIPOFDAY* w) {  // from the last tip the dialog starts again at the first
        EXPECT_EQ(w->LASTTIP, 1u);
        w->PREVIOUSTIP();
        EXPECT_EQ(w->LASTTIP, 1u);  // no step back from the first tip
        // The tick was set on the dialog before SHOW. One click clears it, and the cleared state
        // can still be read after the dialog has closed.
        QTest::mouseClick(w->ODCSHOWONSTARTUP, Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_Return);  // "&Kapat" is the default button
    });
    EXPECT_FALSE(d.SHOWONSTARTUP());
    EXPECT_FALSE(d.isVisible());
}

// Counts the calls of the MOREINFO hook, to show that the button for more information reaches an
// override in a derived class.
class MoreTips : public WINTIPOFDAY {
  public:
    int more = 0;

  protected:
    void MOREINFO() override { ++more; }
};

TEST(TipOfDay, TextsMoreInformationAndEmptySources) {
    WINTIPOFDAY d;
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Günün Tüyosu"));
    EXPECT_EQ(d.OCCPBPREVIOUS->text(), QString::fromUtf8("< &Önceki"));
    EXPECT_EQ(d.OCCPBPREVIOUS->toolTip(), QString::fromUtf8("Önceki tüyoyu gör"));
    EXPECT_EQ(d.OCCPBNEXT->toolTip(), QString::fromUtf8("Sonraki tüyoyu gör"));
    EXPECT_EQ(d.OCCPBCLOSE->toolTip(), QString::fromUtf8("Günün tüyosunu kapat"));
    EXPECT_EQ(d.OCCPBMORE->text(), QStringLiteral("&Daha fazla bilgi"));
    EXPECT_EQ(d.OCCPBMORE->toolTip(), QString::fromUtf8("Bu tüyo hakkında daha fazla bilgi"));
    EXPECT_EQ(d.ODCSHOWONSTARTUP->text(), QString::fromUtf8("Başlarken göster"));
    EXPECT_EQ(d.ODCSHOWONSTARTUP->toolTip(), QString::fromUtf8("Program başladığında günün tüyosunu göster"));

    TipList none({});  // an empty list reads as no source
    for (TipSource* source : {static_cast<TipSource*>(nullptr), static_cast<TipSource*>(&none)}) {
        WINTIPOFDAY empty;
        empty.TIP = source;
        empty.NEXTTIP();
        // Without tips the step leaves LASTTIP at 0 and shows the standing heading. Both step
        // buttons stay enabled, as there is no first or last tip to stop at.
        EXPECT_EQ(empty.LASTTIP, 0u);
        EXPECT_EQ(empty.ODCTIPHEADING->text(), QStringLiteral("Biliyor muydunuz?"));
        EXPECT_TRUE(empty.OCCPBNEXT->isEnabled());
        EXPECT_TRUE(empty.OCCPBPREVIOUS->isEnabled());
    }

    TipList one({{"Tek", "Yalnız bir tüyo.", true}});
    MoreTips m;
    m.TIP = &one;
    m.NEXTTIP();
    // A single tip is the first and the last at once, so neither direction is open.
    EXPECT_FALSE(m.OCCPBNEXT->isEnabled());
    EXPECT_FALSE(m.OCCPBPREVIOUS->isEnabled());
    m.show();
    QTest::mouseClick(m.OCCPBMORE, Qt::LeftButton);
    EXPECT_EQ(m.more, 1);
}

TEST(TipOfDay, TipsFromATable) {
    // Declared before the tables, so it is destroyed after them and removes its files when they
    // are no longer in use.
    QTemporaryDir dir;
    const auto file = std::filesystem::path(dir.filePath("TIPS.DBF").toStdString());
    ASSERT_TRUE(
        DbfTable::create(file, {{"HEADING", 'C', 40, 0}, {"TIPTEXT", 'C', 200, 0}, {"SHOWMORE", 'L', 1, 0}}));
    {
        // The writing table has its own block and is gone before the file is opened again for the
        // dialog.
        DbfTable t;
        ASSERT_TRUE(t.open(file));
        for (const Tip& tip : threeTips()) {
            // Adds the record that the three fieldPut calls below then fill, one record for each
            // tip.
            ASSERT_TRUE(t.append());
            t.fieldPut("HEADING", tip.heading);
            t.fieldPut("TIPTEXT", tip.text);
            t.fieldPut("SHOWMORE", tip.more);
        }
        t.commit();
    }
    DbfTable table;
    ASSERT_TRUE(table.open(file));
    TableTips tips(table);
    EXPECT_EQ(tips.count(), 3u);
    WINTIPOFDAY d;
    d.TIP = &tips;
    // With tip 1 marked as the last one seen, the dialog opens on the second record, "Çözüm", the
    // one with SHOWMORE set.
    d.LASTTIP = 1;
    d.CLOSESERVER = false;
    showing(d, [](WINTIPOFDAY* w) {
        EXPECT_EQ(w->ODCTIPHEADING->text(), QString::fromUtf8("Çözüm"));
        EXPECT_FALSE(w->OCCPBMORE->isHidden());
        w->PBCLOSE();
    });
    EXPECT_TRUE(table.isOpen());  // kept open for the caller
    // Now closing the dialog also closes the caller's table, so `tips` has no open table behind it
    // after this run.
    d.CLOSESERVER = true;
    showing(d, [](WINTIPOFDAY* w) { w->PBCLOSE(); });
    EXPECT_FALSE(table.isOpen());
}

TEST(TipOfDay, PictureFromFile) {
    QTemporaryDir dir;
    QPixmap p(8, 6);
    p.fill(Qt::yellow);
    ASSERT_TRUE(p.save(dir.filePath("bulb.png")));
    EXPECT_EQ(pictureFromFile(dir.filePath("bulb.png")).size(), QSize(8, 6));
    // A missing file gives a null picture, which the caller can test for.
    EXPECT_TRUE(pictureFromFile(dir.filePath("yok.bmp")).isNull());
}

}  // namespace
}  // namespace navo
