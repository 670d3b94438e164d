/*
 * Drives three dialogs through their visible widgets: one that pairs a name with an entry of a
 * list, one that picks an operator and operand for a column, and the about box. The dialogs are
 * opened with show() rather than run modally, so a test can click a button and read the result
 * code and the dialog's answers on the next line. Where a dialog has to complain, a scripted
 * prompter takes the message and keeps it for the test to read.
 */
#include "ui/common/matching_dialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "dialog_driver.h"
#include "support/scripted_prompter.h"
#include "ui/common/about_box.h"
#include "ui/common/qv_controls.h"

using navo::test::childWithText;

namespace {
// Null when the dialog has no such button, which some tests check for. The caption is given with
// its ampersand where the dialog has one, as in "&İptal".
QPushButton* button(QWidget* d, const char* text) {
    return childWithText<QPushButton>(d, QString::fromUtf8(text));
}
QStringList items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}
}  // namespace

TEST(NameMatchingDialog, OpensWithTextsAndSortedList) {
    navo::CB_HSEC d(nullptr, "Mısır", {"Yonca", "Arpa", "Buğday"});
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Eşleştirme Diyaloğu"));
    EXPECT_EQ(d.nameLabel()->text(), QString::fromUtf8("Mısır ->\nEşini Seçiniz:"));
    EXPECT_TRUE(d.warningLabel()->text().contains(QString::fromUtf8("Matris uyumsuzluğu olabilir!")));
    EXPECT_EQ(items(d.combo()), (QStringList{"Arpa", QString::fromUtf8("Buğday"), "Yonca"}));
    for (const char* b : {"Tamam", "Atla...", "İptal"}) EXPECT_NE(button(&d, b), nullptr) << b;
}

TEST(NameMatchingDialog, PickAnswersTheCallersPosition) {
    // The list is sorted for display, but the answer counts from 1 in the caller's order. Row 0
    // shows "Arpa", which the caller passed second, so the answer is 2; row 2 shows "Yonca",
    // passed first, so it is 1.
    struct Case {
        int row;
        unsigned expected;
    };
    for (const Case c : {Case{0, 2}, Case{2, 1}, Case{1, 3}}) {
        navo::CB_HSEC d(nullptr, "X", {"Yonca", "Arpa", "Buğday"});
        d.show();
        d.combo()->setCurrentIndex(c.row);
        button(&d, "Tamam")->click();
        EXPECT_EQ(d.result(), 1);
        EXPECT_EQ(d.NSELECTED(), c.expected) << c.row;
    }
}

TEST(NameMatchingDialog, ConfirmWithoutAChoiceStaysOpenAndAsksForOne) {
    // Declared before the dialog that holds a pointer to it, so it is destroyed after the dialog.
    navo::test::ScriptedPrompter prompter;
    navo::CB_HSEC d(nullptr, "X", {"Yonca", "Arpa"});
    d.setPrompter(&prompter);
    d.show();
    button(&d, "Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompter.last().text, "Eşini listeden seçiniz!");
    EXPECT_EQ(d.focusWidget(), d.combo());
    // Setting the line edit's text does not move the combo box's current index, which stays at 0.
    // The dialog therefore has to compare the text too, or "Arp" would pass as "Arpa".
    d.combo()->setCurrentIndex(0);
    d.combo()->lineEdit()->setText("Arp");  // typed text that is no entry
    button(&d, "Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.NSELECTED(), 0u);
    EXPECT_EQ(prompter.messages.size(), 2u);
}

// Typing offers the names that begin with the text in a popup list; the field keeps what was typed.
TEST(NameMatchingDialog, TypedTextOffersNamesWithoutFillingTheField) {
    navo::CB_HSEC d(nullptr, "X", {"Yonca", "Arpa", "Buğday"});
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.combo()->setFocus();
    QTest::keyClicks(d.combo(), "ar");
    EXPECT_EQ(d.combo()->currentText(), "ar");
    ASSERT_NE(d.combo()->completer(), nullptr);
    // Inline completion would write the rest of the name into the field, so the mode matters as
    // much as the match. Lower-case "ar" still finds "Arpa".
    EXPECT_EQ(d.combo()->completer()->completionMode(), QCompleter::PopupCompletion);
    EXPECT_EQ(d.combo()->completer()->currentCompletion(), "Arpa");
    QTest::keyClick(d.combo(), Qt::Key_Escape);
}

TEST(NameMatchingDialog, SkipCancelAndCloseBox) {
    {
        navo::CB_HSEC d(nullptr, "X", {"Yonca"});
        d.show();
        // A row is chosen first to show that skipping drops it: the result is 2 and the position
        // stays 0, the value for no choice.
        d.combo()->setCurrentIndex(0);
        button(&d, "Atla...")->click();
        EXPECT_EQ(d.result(), 2);
        EXPECT_EQ(d.NSELECTED(), 0u);
    }
    {
        navo::CB_HSEC d(nullptr, "X", {"Yonca"});
        d.show();
        button(&d, "İptal")->click();
        EXPECT_EQ(d.result(), 0);
    }
    {
        navo::CB_HSEC d(nullptr, "X", {"Yonca"});
        d.show();
        // A new dialog's result is already 0, so another value is set first to prove that closing
        // writes the 0.
        d.setResult(7);
        d.close();  // the title bar's close button
        EXPECT_EQ(d.result(), 0);
    }
    {
        navo::CB_HSEC d(nullptr, "X", {});
        // With IPTAL(true) the cancel button can no longer be found. The empty name list also
        // shows that the dialog opens with nothing to offer.
        d.IPTAL(true);
        EXPECT_EQ(button(&d, "İptal"), nullptr);
        EXPECT_EQ(d.combo()->count(), 0);
    }
}

TEST(ColumnArithmeticDialog, OpensWithTheOperandColumns) {
    navo::COLONMATHS d(nullptr, {"KOD", "YM_ADI", "FIATI", "GRUBU", "KM", "HP"}, "NQVZ27");
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Kolon Aritmetiği"));
    ASSERT_NE(childWithText<QLabel>(&d, QString::fromUtf8("Seçili kolona uygulanacak değer:")), nullptr);
    // Of the six columns passed in, KOD, YM_ADI, FIATI and GRUBU are not offered as operands.
    EXPECT_EQ(items(d.combo()), (QStringList{"KM", "HP"}));
    for (const char* b : {"+", "--", "*", "/", "K", "&İptal"}) EXPECT_NE(button(&d, b), nullptr) << b;
    EXPECT_EQ(d.CVTYPE(), "N");
    EXPECT_EQ(d.COPERAT(), "");
}

TEST(ColumnArithmeticDialog, TypedNumber) {
    navo::COLONMATHS d(nullptr, {"KOD", "KM"}, "NQVZ27");
    d.show();
    QTest::keyClicks(d.combo()->lineEdit(), "10");
    button(&d, "*")->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.COPERAT(), "*");
    // A typed number comes back as text with four decimals, so "10" becomes "10.0000", and type
    // "N" marks it as a number.
    EXPECT_EQ(d.CVALUEX(), "10.0000");
    EXPECT_EQ(d.CVTYPE(), "N");
}

TEST(ColumnArithmeticDialog, PickedColumnAndMinus) {
    navo::COLONMATHS d(nullptr, {"KOD", "KM", "HP"}, "NQVZ27");
    d.show();
    d.combo()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it by hand. Index 1 is HP because KOD is not in the list.
    emit d.combo()->activated(1);
    button(&d, "--")->click();
    // The button reads "--" but the operator handed back is a single "-". Type "A" tells the
    // caller that the value is a column name, not a number.
    EXPECT_EQ(d.COPERAT(), "-");
    EXPECT_EQ(d.CVALUEX(), "HP");
    EXPECT_EQ(d.CVTYPE(), "A");
}

// An operand that is neither a number nor a column of the list (letters, "4a5", "1.2.3") stays as typed when
// the box is left by Tab, and an operation refuses it with a message naming the box; the dialog stays open
// with the text selected in the box. An empty one says nothing.
TEST(ColumnArithmeticDialog, AnOperandThatIsNoNumberIsRefusedByNameAndKeptAsTyped) {
    for (const char* typed : {"abc", "4a5", "1.2.3"}) {
        SCOPED_TRACE(typed);
        navo::test::ScriptedPrompter prompter;
        navo::COLONMATHS d(nullptr, {"KOD", "KM", "HP"}, "NQVZ27");
        d.setPrompter(&prompter);
        d.show();
        QApplication::setActiveWindow(&d);
        d.combo()->setFocus();
        QTest::keyClicks(d.combo()->lineEdit(), typed);
        QTest::keyClick(d.combo()->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(d.combo()->currentText(), typed);
        button(&d, "+")->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.combo()->currentText(), typed);
        EXPECT_EQ(d.combo()->lineEdit()->selectedText(), typed);
        EXPECT_EQ(d.COPERAT(), "");
        // One message for the Tab and the button press together, so the same operand is not
        // reported twice.
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text,
                  std::string("Seçili kolona uygulanacak değer bir sayı ya da listeden seçilmiş bir kolon "
                              "olmalıdır: ") +
                      typed);
    }
    navo::test::ScriptedPrompter prompter;
    navo::COLONMATHS d(nullptr, {"KM"}, "NQVZ27");
    d.setPrompter(&prompter);
    d.show();
    button(&d, "*")->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1u);  // an empty operand is named as missing
    EXPECT_EQ(prompter.last().text, "Seçili kolona uygulanacak değer girilmedi!");
}

TEST(ColumnArithmeticDialog, CancelAndClose) {
    navo::COLONMATHS d(nullptr, {"KM"}, "NQVZ27");
    d.show();
    QTest::keyClicks(d.combo()->lineEdit(), "3");
    button(&d, "&İptal")->click();
    // Cancelling discards the typed 3 and changes the type from its opening "N" to "U". The empty
    // operator is what cancelling and closing have in common here.
    EXPECT_EQ(d.COPERAT(), "");
    EXPECT_EQ(d.CVALUEX(), "");
    EXPECT_EQ(d.CVTYPE(), "U");
    navo::COLONMATHS e(nullptr, {"KM"}, "NQVZ27");
    e.show();
    e.close();
    EXPECT_EQ(e.COPERAT(), "");
}

TEST(AboutBox, TextsAndButton) {
    navo::NQVZHAKKINDA d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Hakkında..."));
    for (const char* t :
         {" NAVO_Qvz 2.7", "OPTİMAL ve MANUEL SIĞIR RASYONU", "HAZIRLAMA PROGRAMI", "Kullanım Şartları:"})
        EXPECT_NE(childWithText<QLabel>(&d, QString::fromUtf8(t)), nullptr) << t;
    // The text begins with a line feed, so the split yields an empty element 0 and the loops below
    // start at 1.
    const QStringList terms = navo::usageTermsText().split('\n');
    ASSERT_EQ(terms.size(), 5);  // four lines, each begun by a line feed
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(terms[i].startsWith("   ")) << i;
    // Shown as four indented paragraphs, so a wrapped line keeps the indent.
    const QString shown = d.termsLabel()->text();
    // The style is matched character for character, so a change to the dialog's margins must be
    // repeated here.
    EXPECT_EQ(shown.count(QStringLiteral("<p style=\"margin: 4px 0 0 0; margin-left: 1.2em;\">")), 4)
        << shown.toStdString();
    // The lines are trimmed because the paragraph margin replaces their leading spaces, and
    // escaped because the label holds HTML.
    for (int i = 1; i < 5; ++i) EXPECT_TRUE(shown.contains(terms[i].trimmed().toHtmlEscaped())) << i;
    QPushButton* ok = button(&d, "Tamam");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->toolTip(), "Tamam");
    ok->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_FALSE(d.isVisible());
}
