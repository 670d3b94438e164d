// The NRC model choice, the NRC 1989 type dialog and the three animal dialogs, driven as a user would:
// typing, leaving fields, pressing buttons, OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "support/scripted_prompter.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"

namespace navo {
namespace {

TEST(NrcChoiceDialogTest, OneBoxAlwaysAndCancelGivesNothing) {
    {
        NrcChoiceDialog d(nullptr);
        EXPECT_TRUE(d.box(1)->isChecked());
        d.okButton()->click();
        EXPECT_EQ(d.ISTYPE(), 1);
    }
    {
        NrcChoiceDialog d(nullptr);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::mouseClick(d.box(3), Qt::LeftButton);
        EXPECT_FALSE(d.box(1)->isChecked());
        EXPECT_TRUE(d.box(3)->isChecked());
        d.okButton()->click();
        EXPECT_EQ(d.ISTYPE(), 3);
    }
    {
        NrcChoiceDialog d(nullptr);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // The ticked box stays ticked, by a click and by the space bar: OK always runs a model.
        QTest::mouseClick(d.box(1), Qt::LeftButton);
        d.box(1)->setFocus();
        QTest::keyClick(d.box(1), Qt::Key_Space);
        EXPECT_TRUE(d.box(1)->isChecked());
        EXPECT_FALSE(d.box(2)->isChecked() || d.box(3)->isChecked());
        d.okButton()->click();
        EXPECT_EQ(d.ISTYPE(), 1);
    }
    {
        NrcChoiceDialog d(nullptr);
        d.cancelButton()->click();
        EXPECT_EQ(d.ISTYPE(), 0);
    }
}

TEST(Nrc89TypeDialogTest, RowsModePreselectsAndReportModeLocksTheBull) {
    {
        Nrc89TypeDialog d(nullptr, ModelMode::Rows, 3);
        EXPECT_TRUE(d.typeButton(3)->isChecked());
        EXPECT_FALSE(d.summaryButton()->isEnabled());
        d.okButton()->click();
        EXPECT_EQ(d.choice().animalType, 3);
        EXPECT_EQ(d.choice().kind, Nrc89ReportKind::Summary);
    }
    Nrc89TypeDialog d(nullptr, ModelMode::Report, 3);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.typeButton(1)->isChecked());
    EXPECT_TRUE(d.summaryButton()->isChecked());
    QTest::mouseClick(d.detailedButton(), Qt::LeftButton);
    QTest::mouseClick(d.typeButton(3), Qt::LeftButton);
    EXPECT_TRUE(d.summaryButton()->isChecked());
    EXPECT_FALSE(d.detailedButton()->isEnabled());  // a bull has no detailed report
    QTest::mouseClick(d.typeButton(2), Qt::LeftButton);
    EXPECT_TRUE(d.detailedButton()->isEnabled());
    QTest::mouseClick(d.detailedButton(), Qt::LeftButton);
    d.okButton()->click();
    EXPECT_EQ(d.choice().animalType, 2);
    EXPECT_EQ(d.choice().kind, Nrc89ReportKind::Detailed);
}

// Types `text` into a field and moves the focus on, as a user leaves it.
void typeInto(Nrc89AnimalDialog& d, std::size_t item, const QString& text) {
    ModelNumberEdit* f = d.field(item);
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
    d.okButton()->setFocus();
    QApplication::processEvents();
}

TEST(Nrc89AnimalDialogTest, FieldsFilterAndReformatWhenLeft) {
    test::ScriptedPrompter prompter;
    Nrc89AnimalDialog d(nullptr, prompter, Nrc89Animal::Growing, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.field(0)->text(), "1.00");
    EXPECT_TRUE(d.choiceButton(1)->isChecked());
    typeInto(d, 1, "-3a00");
    EXPECT_EQ(d.field(1)->text(), "300.00");
    typeInto(d, 1, "90");  // out of range: kept, refused at OK
    EXPECT_EQ(d.field(1)->text(), "90.00");
    typeInto(d, 0, "");
    EXPECT_EQ(d.field(0)->text(), "1.00");
    typeInto(d, 2, "700,5");
    EXPECT_EQ(d.field(2)->text(), "700.50");
    d.okButton()->click();
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Canlı ağırlık 100.00 ile 800.00 arasında olmalıdır!");
    EXPECT_EQ(QApplication::focusWidget(), d.field(1));
    typeInto(d, 1, "300");
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.items(), (std::vector<std::string>{"1.00", "300.00", "700.50", "1"}));
}

TEST(Nrc89AnimalDialogTest, CowIntakeStatesAndRanges) {
    test::ScriptedPrompter prompter;
    // Remembered with state 2 and a comma left in the ratio.
    Nrc89AnimalDialog d(nullptr, prompter, Nrc89Animal::Cow,
                        {"1.00", "900.00", "30.00", "4.00", "0", "3", "", "", "2"});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.choiceButton(2)->isChecked());
    EXPECT_TRUE(d.field(6)->isEnabled());
    EXPECT_FALSE(d.field(7)->isEnabled());

    d.okButton()->click();  // state 2 with the ratio empty
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(prompter.last().text, "Enerji ihtiyacının tüketimle karşılanma oranı girilmedi!");
    EXPECT_EQ(QApplication::focusWidget(), d.field(6));

    typeInto(d, 6, "0,85");
    d.okButton()->click();  // a remembered 900 kg cow is refused too
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(prompter.last().text, "Canlı ağırlık 400.00 ile 800.00 arasında olmalıdır!");

    typeInto(d, 1, "600");
    typeInto(d, 5, "5");
    EXPECT_EQ(d.field(5)->text(), "3");
    QTest::mouseClick(d.choiceButton(3), Qt::LeftButton);
    EXPECT_TRUE(d.field(6)->text().isEmpty());
    EXPECT_FALSE(d.field(6)->isEnabled());
    QTest::mouseClick(d.choiceButton(1), Qt::LeftButton);
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.items(),
              (std::vector<std::string>{"1.00", "600.00", "30.00", "4.00", "0", "3", "", "", "1"}));
}

// A cow remembered with an expected gain past its 0-1 kg/d opens as remembered and is refused by name;
// the fat test of a cow that gives no milk is not checked and is kept as typed.
TEST(Nrc89AnimalDialogTest, RememberedGainPastItsRangeAndTheFatOfADryCow) {
    test::ScriptedPrompter prompter;
    Nrc89AnimalDialog d(nullptr, prompter, Nrc89Animal::Cow,
                        {"1.00", "600.00", "30.00", "4.00", "0", "3", "", "2.50", "3"});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.field(7)->text(), "2.50");
    d.okButton()->click();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(prompter.last().text, "Beklenen ağırlık artışı 0.00 ile 1.00 arasında olmalıdır!");
    EXPECT_EQ(QApplication::focusWidget(), d.field(7));
    EXPECT_EQ(d.field(7)->text(), "2.50");
    typeInto(d, 7, "1,01");
    d.okButton()->click();
    EXPECT_EQ(d.result(), 0);
    typeInto(d, 7, "1");
    // Dry: a fat test past its range is neither checked nor lost.
    typeInto(d, 2, "0");
    typeInto(d, 3, "7");
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.items(),
              (std::vector<std::string>{"1.00", "600.00", "0.00", "7.00", "0", "3", "", "1.00", "3"}));
    EXPECT_DOUBLE_EQ(nrc89InputsFromItems(Nrc89Animal::Cow, d.items()).nMilkFat, 0.0);
}

TEST(Nrc89AnimalDialogTest, EscCancels) {
    test::ScriptedPrompter prompter;
    Nrc89AnimalDialog d(nullptr, prompter, Nrc89Animal::Bull, {"1.00", "800.00"});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.field(1)->text(), "800.00");
    QTest::keyClick(d.field(1), Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.items().empty());
}

}  // namespace
}  // namespace navo
