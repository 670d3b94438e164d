/*
 * Checks the read-only windows that show parts of a solved ration, and the small dialog that asks
 * for a safety margin. The viewers take their data from one ration problem and run modally, so
 * each test registers a handler first, which inspects the window and closes it, and then makes the
 * call that opens it. The margin dialog turns the text of its combo into a fixed-width number at
 * confirmation and refuses text it cannot use.
 */
#include "ui/dialogs/viewer_dialogs.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/ration/ration_problem.h"
#include "dialogs_fixture.h"
#include "support/scripted_prompter.h"
#include "ui/models/elided_cells.h"

using navo::test::buttonOf;
using navo::test::cell;

namespace {

// Two feeds supplying 30 and 10 of a nutrient solved at 40, and a feed without solution.
void solvedRation(navo::RationProblem& p) {
    p.setNutrientSystem(navo::NutrientSystem::Base);
    p.addNutrient({navo::padRight("KMT", 15), navo::padRight("Kg/Gün", 11)});
    p.addNutrient({navo::padRight("KM", 15), navo::padRight("%", 11)});
    p.addNutrient({navo::padRight("NE_L", 15), navo::padRight("Mcal/Gün", 11)});
    for (const char* f : {"Arpa", "Saman", "Yonca"}) p.addFeed({navo::padRight(f, 30)}, f);
    p.setFeedCell(0, navo::FeedColumn::OptimalAmount, "     15.000");
    // The asterisk is part of the stored text: the amount must still be read as 10, and the cell
    // is shown with the mark.
    p.setFeedCell(2, navo::FeedColumn::OptimalAmount, "     10.000*");
    p.setMatrixCell(1, 0, "    88.0000");
    // Nutrient 2 is NE_L: Arpa gives 15 x 2 = 30 and Yonca 10 x 1 = 10, together the 40 that the
    // shares test passes in.
    p.setMatrixCell(2, 0, "     2.0000");
    p.setMatrixCell(2, 2, "     1.0000");
    p.setAnimalDesc({"Süt sığırı, 600 kg", "Günlük süt 30 kg"});
}

}  // namespace

TEST(ViewerDialogs, SharesOfTheSolvedNutrient) {
    navo::RationProblem p;
    solvedRation(p);
    navo::QtRationViewers viewers(nullptr, p);
    navo::test::whenModal<navo::HANYM_KATILIYOR_DDLG>([](navo::HANYM_KATILIYOR_DDLG* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("BM Çözümüne YM Katılım Payları"));
        ASSERT_EQ(d->grid()->rowCount(), 3);  // two feeds and the footer
        EXPECT_EQ(cell(d->grid(), 0, 0), " 1");
        // Feeds keep their number in the ration, so Yonca stays 3 although Saman, which has no
        // amount, is left out.
        EXPECT_EQ(cell(d->grid(), 1, 0), " 3");
        // 30 of 40 is 75 percent; Yonca's 25 brings the footer to 100.
        EXPECT_EQ(cell(d->grid(), 0, 3), "  75.000");
        EXPECT_EQ(cell(d->grid(), 1, 2), "     10.000*");
        EXPECT_EQ(cell(d->grid(), 2, 0), "#");
        EXPECT_EQ(cell(d->grid(), 2, 3), " 100.000");
        // The bold footer is read whole, as every row above it.
        EXPECT_EQ(navo::test::elidedCells(*d->grid()), std::vector<std::string>{});
        buttonOf(d, "Tamam")->click();
    });
    viewers.showShares("NE_L           ", "     40.000");
}

TEST(ViewerDialogs, CompositionOfOneFeed) {
    navo::RationProblem p;
    solvedRation(p);
    navo::QtRationViewers viewers(nullptr, p);
    navo::test::whenModal<navo::YM_BM_MUHT_GOR_DLG>([](navo::YM_BM_MUHT_GOR_DLG* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Seçili YM'nin BM Muhtevası"));
        ASSERT_EQ(d->grid()->rowCount(), 2);  // no "KMT"
        EXPECT_EQ(cell(d->grid(), 1, 1), "NE_L");
        // The ration counts this nutrient per day, but a feed's content is given per kilogram, so
        // the unit changes with it.
        EXPECT_EQ(cell(d->grid(), 1, 2), "Mcal/Kg");
        // The matrix value is scaled by the feed's KM of 88 percent: 2.0000 x 0.88 = 1.7600.
        EXPECT_EQ(cell(d->grid(), 1, 4), "     1.7600");
        buttonOf(d, "Tamam")->click();
    });
    viewers.showComposition("Arpa");
}

TEST(ViewerDialogs, AnimalDescriptionAndRequirementData) {
    navo::RationProblem p;
    solvedRation(p);
    navo::QtRationViewers viewers(nullptr, p);
    navo::test::whenModal<navo::ADESC_SHOWWIN>([](navo::ADESC_SHOWWIN* d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Hayvan Tanımı"));
        ASSERT_EQ(d->list()->topLevelItemCount(), 2);
        EXPECT_EQ(d->list()->topLevelItem(1)->text(0), " 2");
        EXPECT_EQ(d->list()->topLevelItem(1)->text(1), "Günlük süt 30 kg");
        buttonOf(d, "&Tamam")->click();
    });
    viewers.showAnimalDescription();
    navo::test::whenModal<navo::RS_VERIGOR>([](navo::RS_VERIGOR* d) {
        EXPECT_EQ(d->list()->headerItem()->text(2), QString::fromUtf8("Değeri"));
        // Of each pair passed in, the name goes to column 1 and the value to column 2; column 0 is
        // not part of the pair.
        EXPECT_EQ(d->list()->topLevelItem(0)->text(1), QString::fromUtf8("Rasyon TSBM Oranı (% KMT)"));
        buttonOf(d, "Tamam")->click();
    });
    viewers.showRequirementData({{"Rasyon TSBM Oranı (% KMT)", "      68.20"}});
}

TEST(ViewerDialogs, MarginIsReadFromTheComboAtConfirm) {
    navo::KMTEMNIYET_DLG first(nullptr);
    first.show();
    QStringList entries;
    for (int i = 0; i < first.combo()->count(); ++i) entries << first.combo()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"05", "10", "15", "20"}));
    EXPECT_EQ(first.combo()->currentText(), "05");
    buttonOf(&first, "Tamam")->click();
    EXPECT_EQ(first.result(), 1);
    // The value is right-aligned in 11 characters with three decimals, whatever the form of the
    // entry: "05" becomes 5.000.
    EXPECT_EQ(first.EVALUE(), "      5.000");

    navo::KMTEMNIYET_DLG typed(nullptr);
    navo::test::activate(&typed);
    typed.combo()->setFocus();
    typed.combo()->lineEdit()->clear();
    // A decimal comma is accepted and comes back as a point, and Enter in the field confirms just
    // as the button does.
    QTest::keyClicks(typed.combo()->lineEdit(), "7,5");
    QTest::keyClick(typed.combo()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(typed.result(), 1);
    EXPECT_EQ(typed.EVALUE(), "      7.500");

    navo::KMTEMNIYET_DLG cancelled(nullptr);
    cancelled.show();
    buttonOf(&cancelled, "İptal")->click();
    EXPECT_EQ(cancelled.result(), 0);
}

// A margin that is no number, or one its text cannot hold, is refused with the margin's message: the
// dialog stays open with the focus in the combo and its text selected, and a margin typed over it is
// taken.
TEST(ViewerDialogs, TheMarginDialogStaysOpenAfterItsMessage) {
    // The last entry has twelve digits, more than the 11-character result can hold; its largest
    // value is 9999999.999.
    for (const char* refused : {"", ".", "1.2.3", "123456789012"}) {
        SCOPED_TRACE(refused);
        navo::test::ScriptedPrompter prompter;
        navo::KMTEMNIYET_DLG d(nullptr);
        d.setPrompter(&prompter);
        navo::test::activate(&d);
        d.combo()->setFocus();
        // The text is set directly and not typed, so it reaches the check at confirmation whole,
        // whatever the field does with single keys.
        d.combo()->setEditText(QString::fromUtf8(refused));
        QTest::keyClick(d.combo()->lineEdit(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompter.messages.size(), 1u);
        // A text that is no number is said to be none, a number too large to be too large.
        const std::string refusal = navo::isMalformedNumber(refused)
                                        ? "Emniyet payı bir sayı olmalıdır: " + std::string(refused)
                                    : std::string(refused) == "123456789012"
                                        ? "Emniyet payı en çok 9999999.999 olabilir: 123456789012"
                                        : "Geçerli bir emniyet payı girilmedi...";
        EXPECT_EQ(prompter.last().text, refusal);
        EXPECT_EQ(prompter.last().caption, "Uyarı...");
        EXPECT_TRUE(d.combo()->hasFocus());
        EXPECT_EQ(d.combo()->lineEdit()->selectedText(), d.combo()->currentText());
        // These keys replace the refused text only because it is selected; otherwise "1.2.3" would
        // grow to "1.2.312" and be refused again.
        QTest::keyClicks(d.combo()->lineEdit(), "12");
        QTest::keyClick(d.combo()->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), 1);
        EXPECT_EQ(d.EVALUE(), "     12.000");
    }
}
