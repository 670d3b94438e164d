/*
 * Checks two dialogs that pick from a list of names, one row or several, and the chooser that runs
 * them modally. A test shows a dialog, clicks rows, presses a button found by its text and then
 * reads the answer. The dialogs answer with row numbers counted from one, which leaves zero free
 * to mean no choice, while the chooser turns them into zero-based positions.
 */
#include "ui/dialogs/list_chooser_dialogs.h"

#include <gtest/gtest.h>

#include "dialogs_fixture.h"

using navo::test::buttonOf;
using navo::test::cell;
using navo::test::clickRow;
using navo::test::tickShown;

namespace {
const std::vector<std::string> kItems{"KM", "HP", "NDF", "NE_L", "Kalsiyum", "Fosfor"};
}

TEST(ListChooserDialogs, ChoiceKeepsTheLastClickedRow) {
    navo::BCHOICE d(nullptr, QString::fromUtf8("Makro BM Seçimi"), kItems);
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Makro BM Seçimi"));
    EXPECT_EQ(cell(d.grid(), 4, 1), "  5");
    EXPECT_EQ(cell(d.grid(), 4, 2), "Kalsiyum");
    clickRow(d.grid(), 1);
    clickRow(d.grid(), 4);
    EXPECT_FALSE(tickShown(d.grid(), 1));
    EXPECT_TRUE(tickShown(d.grid(), 4));
    buttonOf(&d, "Tamam ")->click();
    // The second click moved the tick, so only row index 4 counts, answered as 4 + 1 = 5.
    EXPECT_EQ(d.NSELECTED(), 5u);
}

TEST(ListChooserDialogs, ChoiceClickedTwiceOrCancelledAnswersZero) {
    navo::BCHOICE twice(nullptr, "x", kItems);
    twice.show();
    clickRow(twice.grid(), 2);
    // The row is already ticked by the click, so a second use of the rule clears it and nothing is
    // left to answer.
    QTest::keyClick(twice.grid(), Qt::Key_Space);  // the space bar applies the rule to the current row
    buttonOf(&twice, "Tamam ")->click();
    EXPECT_EQ(twice.NSELECTED(), 0u);

    navo::BCHOICE cancelled(nullptr, "x", kItems);
    cancelled.show();
    clickRow(cancelled.grid(), 2);
    buttonOf(&cancelled, "İptal ")->click();
    EXPECT_EQ(cancelled.NSELECTED(), 0u);

    navo::BCHOICE empty(nullptr, "x", {});
    empty.show();
    buttonOf(&empty, "Tamam ")->click();
    EXPECT_EQ(empty.NSELECTED(), 0u);
}

TEST(ListChooserDialogs, MarksAnswerInRowOrder) {
    navo::BMARKTOPBOT d(nullptr, QString::fromUtf8("Bağlı BM'lerin Seçimi"), kItems);
    d.show();
    clickRow(d.grid(), 3);
    clickRow(d.grid(), 0);
    buttonOf(&d, "Tamam")->click();
    // Rows 3 and 0 were clicked in that order, yet the answer rises: 0 + 1 and 3 + 1.
    EXPECT_EQ(d.ANSELECTED(), (std::vector<std::size_t>{1, 4}));

    navo::BMARKTOPBOT all(nullptr, "x", kItems);
    all.show();
    buttonOf(&all, "Hep. Seç")->click();
    // With all rows ticked, a click takes the tick away, so number 3 is missing below.
    clickRow(all.grid(), 2);
    buttonOf(&all, "Tamam")->click();
    EXPECT_EQ(all.ANSELECTED(), (std::vector<std::size_t>{1, 2, 4, 5, 6}));

    navo::BMARKTOPBOT cancelled(nullptr, "x", kItems);
    cancelled.show();
    clickRow(cancelled.grid(), 2);
    buttonOf(&cancelled, "İptal")->click();
    EXPECT_TRUE(cancelled.ANSELECTED().empty());
}

TEST(ListChooserDialogs, TheWindowsChooserAnswersZeroBasedPositions) {
    navo::QtListChooser chooser(nullptr);
    // Set up before chooseOne, which does not return until its modal dialog is closed.
    navo::test::whenModal<navo::BCHOICE>([](navo::BCHOICE* d) {
        clickRow(d->grid(), 1);
        buttonOf(d, "Tamam ")->click();
    });
    // Row index 1 is number 2 to the dialog and position 1 to the caller.
    EXPECT_EQ(chooser.chooseOne("Bölünen Seçimi", kItems), 1u);
    navo::test::whenModal<navo::BMARKTOPBOT>([](navo::BMARKTOPBOT* d) { buttonOf(d, "İptal")->click(); });
    EXPECT_TRUE(chooser.markSome("x", kItems).empty());
}
