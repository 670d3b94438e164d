/*
 * Checks the dialogs that add feeds or nutrients to a ration: choosing a type or group fills the
 * grid, rows are ticked, and the add button hands back what was ticked. Ticks belong to the feed
 * and not to the row, so they outlive a change of list. Typing on the grid opens a search box, and
 * cancelling with ticks set asks whether to add them after all. A scripted prompter stands in for
 * the message boxes, recording questions and beeps and supplying the answers.
 */
#include "ui/dialogs/picker_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include "dialogs_fixture.h"
#include "support/scripted_prompter.h"

using navo::LibraryFeed;
using navo::test::buttonOf;
using navo::test::cell;
using navo::test::clickRow;
using navo::test::tickShown;

namespace {

// The records are deliberately not in name order, so a test can tell a library number from a row.
// Listed under "Hepsi", Arpa (2) comes first, Kor yem (7) is row 3, Korunga (5) row 4 and Yonca
// kuru otu (1) last.
std::vector<LibraryFeed> library() {
    return {
        {1, "Kaba", "Yonca kuru otu", "     12.000", "", ""},
        {2, "Kesif", "Arpa", "      8.000", "", ""},
        {3, "Kaba", "Mısır silajı", "      3.000", "", ""},
        {4, "Kesif", "İnce kepek", "      6.000", "", ""},
        {5, "Kesif", "Korunga", "      9.000", "", ""},
        {6, "Kesif", "Ispanak", "      1.000", "", ""},
        {7, "Kesif", "Kor yem", "      7.000", "", ""},
    };
}

// Callers may read or click the grid as soon as this returns; before the events have run they
// would still meet the former list.
void chooseGroup(navo::DATADLGSENSITIVESEARCH& d, const char* group) {
    d.groups()->setCurrentText(QString::fromUtf8(group));
    QApplication::processEvents();  // the list follows through a queued call
}

// Column 2 holds the name in the plain feed picker only; the INRA picker has the code there and
// the name in column 3.
QString currentName(const navo::FeedPickerDialog& d) {
    return cell(d.grid(), d.grid()->currentRow(), 2);
}

// The first character goes to the grid, which opens the search box, and the rest goes to the box
// itself: "kor" is sent as "k" and then "or". The cut is made on the QString, so a letter such as
// "ı", two bytes in UTF-8, stays whole.
void typeInGrid(navo::FeedPickerDialog& d, const char* text) {
    d.grid()->setFocus();
    navo::test::typeText(d.grid(), QString::fromUtf8(text).left(1));
    navo::test::typeText(d.searchField(), QString::fromUtf8(text).mid(1));
}

}  // namespace

TEST(FeedPickerDialog, OpensEmptyAndListsAGroup) {
    navo::DATADLGSENSITIVESEARCH d(nullptr, library());
    d.show();
    EXPECT_EQ(d.windowTitle(), "Yem Maddesi Ekle");
    EXPECT_EQ(d.groups()->currentText(), QString::fromUtf8(" < Bir YM grubu seçiniz > "));
    // The prompt entry, "Hepsi" and the two groups found in the library, Kaba and Kesif.
    EXPECT_EQ(d.groups()->count(), 4);
    EXPECT_EQ(d.grid()->columnCount(), 4);
    EXPECT_EQ(d.grid()->horizontalHeaderItem(3)->text(), QString::fromUtf8("Fiyatı"));
    EXPECT_EQ(d.grid()->rowCount(), 0);
    EXPECT_FALSE(d.searchOpen());
    chooseGroup(d, "Hepsi");
    ASSERT_EQ(d.grid()->rowCount(), 7);
    EXPECT_EQ(cell(d.grid(), 0, 2), "Arpa");
    // Column 1 shows the library number: Arpa is in the first row but is record 2.
    EXPECT_EQ(cell(d.grid(), 0, 1), "  2");
    EXPECT_EQ(d.grid()->currentColumn(), 2);
    chooseGroup(d, "Kaba");
    EXPECT_EQ(d.grid()->rowCount(), 2);
}

TEST(FeedPickerDialog, NasemModeHasNoPriceColumn) {
    navo::DATADLGSENSITIVESEARCH d(nullptr, library(), navo::PickerMode::Nasem);
    // The columns are set up by the constructor, so the dialog need not be shown; the price column
    // makes the difference from four.
    EXPECT_EQ(d.grid()->columnCount(), 3);
}

TEST(FeedPickerDialog, TypingSearchesTheNamesInTurkishUpperCase) {
    // Declared before the dialog so that it is destroyed after it, since the dialog is given only
    // a pointer.
    navo::test::ScriptedPrompter prompter;
    navo::DATADLGSENSITIVESEARCH d(nullptr, library());
    d.setPrompter(&prompter);
    navo::test::activate(&d);
    chooseGroup(d, "Hepsi");
    typeInGrid(d, "kor");
    EXPECT_TRUE(d.searchOpen());
    EXPECT_EQ(d.searchField()->text(), "kor");
    // Both "Kor yem" and "Korunga" match; Enter goes to the first of them, and Down then moves on
    // to the next.
    QTest::keyClick(d.searchField(), Qt::Key_Return);
    EXPECT_EQ(currentName(d), "Kor yem");
    EXPECT_TRUE(d.isVisible());  // Enter searched, it pressed no button
    QTest::keyClick(d.searchField(), Qt::Key_Down);
    EXPECT_EQ(currentName(d), "Korunga");
    EXPECT_EQ(prompter.beeps, 0);

    // Escape must end with the search box here, because a QDialog that receives it would close.
    QTest::keyClick(d.searchField(), Qt::Key_Escape);
    EXPECT_FALSE(d.searchOpen());
    EXPECT_TRUE(d.isVisible());

    // In Turkish "i" becomes "İ" and "ı" becomes "I", so the two letters find different feeds; a
    // plain upper-casing would turn both into "I". The match also lies above the current row,
    // Korunga, so the search is not limited to the rows below.
    typeInGrid(d, "i");
    QTest::keyClick(d.searchField(), Qt::Key_Return);
    EXPECT_EQ(currentName(d), QString::fromUtf8("İnce kepek"));
    QTest::keyClick(d.searchField(), Qt::Key_Escape);
    typeInGrid(d, "ı");
    QTest::keyClick(d.searchField(), Qt::Key_Return);
    EXPECT_EQ(currentName(d), "Ispanak");

    // The box is still open with "ı" in it, so these letters are added to it. A search without a
    // match beeps once and leaves the text to be corrected.
    navo::test::typeText(d.searchField(), "zz");
    QTest::keyClick(d.searchField(), Qt::Key_Return);
    EXPECT_EQ(prompter.beeps, 1);
    EXPECT_EQ(d.searchField()->text(), QString::fromUtf8("ızz"));

    // Moving to another control closes the box.
    d.groups()->setFocus();
    EXPECT_FALSE(d.searchOpen());
}

TEST(FeedPickerDialog, TheTickColumnFindsTheFirstTick) {
    navo::DATADLGSENSITIVESEARCH d(nullptr, library());
    navo::test::activate(&d);
    chooseGroup(d, "Hepsi");
    clickRow(d.grid(), 4);
    EXPECT_TRUE(tickShown(d.grid(), 4));
    // The search works on the current column, so column 0 makes "T" look for ticks instead of
    // names. Korunga in row 4 has no T in its name, so only its tick can lead there.
    d.grid()->setCurrentCell(0, 0);
    typeInGrid(d, "T");
    QTest::keyClick(d.searchField(), Qt::Key_Return);
    EXPECT_EQ(d.grid()->currentRow(), 4);
}

TEST(FeedPickerDialog, AddHandsBackTheTickedRecordsInListOrder) {
    navo::DATADLGSENSITIVESEARCH d(nullptr, library());
    d.show();
    chooseGroup(d, "Hepsi");
    clickRow(d.grid(), 6);  // Yonca kuru otu, record 1
    clickRow(d.grid(), 0);  // Arpa, record 2
    buttonOf(&d, "Ekle... ")->click();
    EXPECT_EQ(d.RESULT(), 1);
    // The answer holds library numbers in the order of the rows: Arpa (2) precedes Yonca kuru otu
    // (1) although it was clicked second.
    EXPECT_EQ(d.picked(), (std::vector<std::uint32_t>{2, 1}));

    navo::DATADLGSENSITIVESEARCH cleared(nullptr, library());
    cleared.show();
    chooseGroup(cleared, "Hepsi");
    buttonOf(&cleared, "Hep. Seç ")->click();
    buttonOf(&cleared, "Hep. Kaldır ")->click();
    buttonOf(&cleared, "Ekle... ")->click();
    // With every tick taken back there is nothing to add, and the result is 0 even though the add
    // button was pressed.
    EXPECT_EQ(cleared.RESULT(), 0);
}

TEST(FeedPickerDialog, CancelWithTicksAsksWhetherToAdd) {
    for (const auto answer : {navo::Answer::Yes, navo::Answer::No}) {
        navo::test::ScriptedPrompter prompter({answer});
        navo::DATADLGSENSITIVESEARCH d(nullptr, library());
        d.setPrompter(&prompter);
        d.show();
        chooseGroup(d, "Kaba");
        clickRow(d.grid(), 1);
        chooseGroup(d, "Hepsi");  // the tick stays with its feed (Yonca kuru otu, the last row)
        EXPECT_TRUE(d.ticks().ticked(6));
        clickRow(d.grid(), 3);
        buttonOf(&d, "İptal... ")->click();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, "Seçilen yem maddeleri var!\r\n\r\nAktif matrise ekleyecek misiniz?");
        EXPECT_FALSE(d.isVisible());
        // Yes adds Kor yem from row 3 and Yonca kuru otu from row 6, in list order; No drops both.
        // The dialog closes with either answer.
        const std::vector<std::uint32_t> expected =
            answer == navo::Answer::Yes ? std::vector<std::uint32_t>{7, 1} : std::vector<std::uint32_t>{};
        EXPECT_EQ(d.picked(), expected);
    }
}

TEST(FeedPickerDialog, InraTypesAndGroupsListByCodePrefix) {
    std::vector<LibraryFeed> lib{{1, "Mineraller", "Tuz", "      0.500", "MN001", ""},
                                 {2, "Silajlar", "Mısır silajı", "      2.000", "FE010", "Silaj"},
                                 {3, "Silajlar", "Çayır silajı", "      2.500", "FE020", "Silaj"}};
    navo::INR_DDLGSENSITIVESEARCH d(nullptr, lib);
    d.show();
    EXPECT_FALSE(d.groups()->isEnabled());
    EXPECT_EQ(d.grid()->columnCount(), 6);
    d.types()->setCurrentIndex(3);  // Mineral
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it.
    emit d.types()->activated(3);
    // This type lists its feeds at once, without a group, which is why the group box stays
    // disabled.
    ASSERT_EQ(d.grid()->rowCount(), 1);
    EXPECT_EQ(cell(d.grid(), 0, 2), "MN001");
    EXPECT_FALSE(d.groups()->isEnabled());
    clickRow(d.grid(), 0, 3);
    d.types()->setCurrentIndex(1);  // Kaba yem: the headings over no feed until a group is chosen
    emit d.types()->activated(1);
    EXPECT_TRUE(d.groups()->isEnabled());
    EXPECT_EQ(d.grid()->rowCount(), 0);
    EXPECT_FALSE(d.grid()->horizontalHeader()->isHidden());
    for (int c = 0; c < d.grid()->columnCount(); ++c) EXPECT_FALSE(d.grid()->isColumnHidden(c)) << c;
    d.groups()->setCurrentIndex(2);  // Silajlar (FE)
    emit d.groups()->activated(2);
    ASSERT_EQ(d.grid()->rowCount(), 2);
    EXPECT_EQ(cell(d.grid(), 0, 3), QString::fromUtf8("Çayır silajı"));
    // The feed ticked under "Mineral" stays picked.
    buttonOf(&d, "Ekle... ")->click();
    EXPECT_EQ(d.picked(), std::vector<std::uint32_t>{1});
}

// Ticks made under one type or group stay when another is chosen: they come back with their list, and
// "Ekle" adds them with the ticks of the list shown; "Hep. Kaldır" takes them all back.
TEST(FeedPickerDialog, InraTicksStayAcrossTypesAndGroups) {
    std::vector<LibraryFeed> lib{{1, "Mineraller", "Tuz", "      0.500", "MN001", ""},
                                 {2, "Silajlar", "Mısır silajı", "      2.000", "FE010", "Silaj"},
                                 {3, "Silajlar", "Çayır silajı", "      2.500", "FE020", "Silaj"}};
    // A negative group stands for a type that lists its feeds without one, and the group box is
    // then left alone.
    const auto choose = [](navo::INR_DDLGSENSITIVESEARCH& d, int type, int group) {
        d.types()->setCurrentIndex(type);
        emit d.types()->activated(type);
        if (group < 0) return;
        d.groups()->setCurrentIndex(group);
        emit d.groups()->activated(group);
    };
    for (const bool clearAll : {false, true}) {
        navo::INR_DDLGSENSITIVESEARCH d(nullptr, lib);
        d.show();
        choose(d, 3, -1);  // Mineral
        clickRow(d.grid(), 0, 3);
        choose(d, 1, 2);  // Kaba yem, Silajlar (FE)
        ASSERT_EQ(d.grid()->rowCount(), 2);
        clickRow(d.grid(), 1, 3);  // Mısır silajı
        choose(d, 3, -1);
        EXPECT_TRUE(d.ticks().ticked(0));  // Tuz shows its tick again
        choose(d, 1, 2);
        // The index counts rows of the list now shown: row 0 was Tuz under the former type, row 1
        // is Mısır silajı here.
        EXPECT_TRUE(d.ticks().ticked(1));
        if (clearAll) buttonOf(&d, "Hep. Kaldır ")->click();
        buttonOf(&d, "Ekle... ")->click();
        // Tuz is not in the list shown when the button is pressed, so an empty answer proves that
        // clearing reaches hidden ticks too.
        const std::vector<std::uint32_t> expected =
            clearAll ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{1, 2};
        EXPECT_EQ(d.picked(), expected);
    }
}

TEST(NutrientPickerDialog, TicksBySpaceAndClickAndAsksOnCancel) {
    navo::NutrientLibrary lib{{"KM", "HP", "NE_L"}, {"%", "%", "Kcal/Kg"}, {}, {}, {}};
    navo::BBESMADEKLE_DLG d(nullptr, lib);
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Besin Maddesi Ekleme Diyaloğu"));
    EXPECT_EQ(cell(d.grid(), 2, 3), "Kcal/Kg");
    QTest::keyClick(d.grid(), Qt::Key_Space);  // row 1, then the next row is current
    EXPECT_EQ(d.grid()->currentRow(), 1);
    clickRow(d.grid(), 2);
    buttonOf(&d, "Ekle ")->click();
    // Space ticked row 0 and the click row 2. Unlike the feed picker, which gives library numbers,
    // this dialog answers with zero-based positions.
    EXPECT_EQ(d.picked(), (std::vector<std::size_t>{0, 2}));

    navo::test::ScriptedPrompter prompter({navo::Answer::No});
    navo::BBESMADEKLE_DLG cancelled(nullptr, lib);
    cancelled.setPrompter(&prompter);
    cancelled.show();
    clickRow(cancelled.grid(), 1);
    buttonOf(&cancelled, "İptal ")->click();
    EXPECT_EQ(prompter.last().text, "Seçilen besin maddeleri var!\r\n\r\nAktif matrise eklensin mi?");
    // One tick is enough to bring up the question, and answering No closes the dialog with nothing
    // added.
    EXPECT_EQ(cancelled.NRESULT(), 0);
    EXPECT_FALSE(cancelled.isVisible());
}
