// The cull cow and suckler cow forms driven as a user would: the breed type refilling the lists, and the
// suckler cow's blank fields, masked date and refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "../../windows/grid_typing.h"
#include "support/scripted_prompter.h"
#include "ui/nutrition/inra/inra_beef_cow_dialog.h"
#include "ui/nutrition/inra/inra_cull_cow_dialog.h"

namespace navo {
namespace {

// Picks the item of `box` with that text, as a user does.
void pick(QComboBox* box, const QString& text) {
    // findText gives -1 for a missing item. The assertion then leaves only this helper, so the
    // calling test runs on with the old choice.
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is sent
    // by hand for any slot that listens to it.
    emit box->activated(i);
}

TEST(InraCullCowDialogTest, TheBreedTypeRefillsItsLists) {
    InraCullCowDialog d(nullptr);
    EXPECT_EQ(d.typeBox()->currentText(), "Etçi ırk");
    EXPECT_EQ(d.weightBox()->count(), 10);
    EXPECT_EQ(d.gainBox()->currentText(), "0.6");
    EXPECT_EQ(d.sizeBox()->currentText(), "Mini");
    pick(d.weightBox(), "950");
    pick(d.conditionBox(), "4.5");
    pick(d.sizeBox(), "Orta");
    pick(d.typeBox(), "Sütçü ırk");
    EXPECT_EQ(d.weightBox()->count(), 7);
    // The weight of 950 does not survive the refill, while the condition and size picked above do.
    EXPECT_EQ(d.weightBox()->currentText(), "500");
    EXPECT_EQ(d.gainBox()->count(), 5);
    EXPECT_EQ(d.ageBox()->count(), 5);
    EXPECT_EQ(d.conditionBox()->currentText(), "4.5");  // kept
    EXPECT_EQ(d.sizeBox()->currentText(), "Orta");
    // Going back must replace the items, not add to them: the weights number 10 again, not 7 + 10.
    pick(d.typeBox(), "Etçi ırk");
    EXPECT_EQ(d.weightBox()->count(), 10);
    EXPECT_EQ(d.gainBox()->count(), 6);
    EXPECT_EQ(d.ageBox()->count(), 7);

    // The condition is not picked again here, so the expected energy need also depends on the one
    // left after these switches.
    pick(d.typeBox(), "Sütçü ırk");
    pick(d.weightBox(), "800");
    pick(d.gainBox(), "1.4");
    pick(d.ageBox(), "7");
    pick(d.sizeBox(), "Mini");
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_NEAR(d.inputs().nEnergyNeed, 15.99, 1e-9);
    EXPECT_EQ(d.inputs().cBreedType, "Sütçü ırk");
}

// Selecting all makes the keys replace the old text. Moving the focus to `next` ends the edit,
// which is when a field can reformat what was typed; the form must be shown for the focus to move.
void typeInto(QWidget* next, QLineEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
    next->setFocus();
    QApplication::processEvents();
}

using B = InraBeefCowDialog::Field;

TEST(InraBeefCowDialogTest, BlanksDatesAndRefusals) {
    test::ScriptedPrompter prompter;
    // Today is passed in as 15 June 2026, so the date cases below do not depend on the day the
    // test runs.
    InraBeefCowDialog d(nullptr, prompter, CalendarDay{2026, 6, 15});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.breedBox()->currentText(), "Limousin");
    EXPECT_EQ(d.parityBox()->currentText(), "Birden fazla");
    EXPECT_EQ(d.activityBox()->currentText(), "İçeride");
    // Condition and calf weight start filled in, so the first press of "Tamam" stops at the weight
    // instead.
    EXPECT_EQ(d.field(B::Condition)->text(), "2.50");
    EXPECT_EQ(d.field(B::CalfWeight)->text(), "47.00");
    // A blank field is named with its range.
    d.okButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), d.field(B::Weight));
    EXPECT_EQ(prompter.last().text, "Canlı ağırlık (kg) girilmedi: 250 ile 1200 arasında bir değer giriniz!");
    typeInto(d.okButton(), d.field(B::Weight), "650");
    // The minus sign is dropped and the comma read as the decimal sign, so the gain becomes a
    // positive 0.500.
    typeInto(d.okButton(), d.field(B::Gain), "-0,5");
    EXPECT_EQ(d.field(B::Gain)->text(), "0.500");
    d.okButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), d.field(B::Milk));
    EXPECT_EQ(prompter.last().text, "Süt verimi (kg/gün) girilmedi: 0 ile 40 arasında bir değer giriniz!");
    typeInto(d.okButton(), d.field(B::Milk), "8");
    typeInto(d.okButton(), d.field(B::Gestation), "100");
    ASSERT_EQ(prompter.messages.size(), 2u);
    // Cleared so that the counts below cover the date refusals alone.
    prompter.messages.clear();

    // Only the digits are typed, as day, month and two-digit year; the field's mask supplies the
    // slashes.
    typeInto(d.okButton(), d.dateField(), "160626");  // tomorrow
    d.okButton()->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Yanlış doğum tarihi girişi");
    EXPECT_EQ(QApplication::focusWidget(), d.dateField());
    typeInto(d.okButton(), d.dateField(), "310226");  // no such day
    d.okButton()->click();
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_TRUE(d.isVisible());
    // 14 June 2025 is 366 days before the form's today, one past the limit of 365.
    typeInto(d.okButton(), d.dateField(), "140625");  // a year and a day ago: no calf at the udder
    d.okButton()->click();
    ASSERT_EQ(prompter.messages.size(), 3u);
    // rfind from position 0 tests that the message begins with this text; its ending is left open.
    EXPECT_EQ(prompter.last().text.rfind("Buzağı doğum tarihi (gg/aa/yy) bugünden en fazla 365 gün önce", 0),
              0u);
    EXPECT_EQ(QApplication::focusWidget(), d.dateField());
    EXPECT_EQ(d.dateField()->text(), "14/06/25");

    // 61 days before today, well inside the limit.
    typeInto(d.okButton(), d.dateField(), "150426");
    test::walkShot(d, "inra_beef_cow_form");
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const auto& in = d.inputs();
    EXPECT_EQ(in.nLiveWeight, 650);
    EXPECT_EQ(in.nDailyGain, 0.5);
    EXPECT_EQ(in.cParity, "Birden fazla");
    // The birth date is optional, so it must be known to be set before it is dereferenced.
    ASSERT_TRUE(in.dCalfBirth);
    EXPECT_EQ(*in.dCalfBirth, (CalendarDay{2026, 4, 15}));
}

// Values past the ranges (a cow of 1 kg, one gaining 100 kg a day) are refused at "Tamam" with the field
// and its range, the form staying open with what was typed and the focus on the field; the ends of the
// ranges are taken.
TEST(InraBeefCowDialogTest, ValuesPastTheRangesAreRefused) {
    // `refused` lies outside the field's range and `taken` is the end of the range nearest to it.
    struct Case {
        B field;
        const char* refused;
        const char* taken;
        const char* message;
    };
    // The weight is tried at both ends. 1200,01 would pass if it were rounded to a whole number
    // before the check.
    const Case cases[] = {
        {B::Weight, "1", "250", "Canlı ağırlık (kg) 250 ile 1200 arasında olmalıdır!"},
        {B::Weight, "1200,01", "1200", "Canlı ağırlık (kg) 250 ile 1200 arasında olmalıdır!"},
        {B::Gain, "100", "1,5", "Ağırlık artışı (kg/gün) 0 ile 1.5 arasında olmalıdır!"},
        {B::Milk, "40,01", "40", "Süt verimi (kg/gün) 0 ile 40 arasında olmalıdır!"},
        {B::Gestation, "301", "300", "Gebelik (gün) 0 ile 300 arasında olmalıdır!"},
        {B::CalfWeight, "14", "15", "Buzağı doğum ağırlığı (kg) 15 ile 80 arasında olmalıdır!"},
        {B::Condition, "5,1", "5", "Kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        test::ScriptedPrompter prompter;
        // Each case needs its own form, because the one before ends accepted.
        InraBeefCowDialog d(nullptr, prompter, CalendarDay{2026, 6, 15});
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Valid values go in first and the case then overwrites one of them, so a single field can
        // be at fault. The date stays empty, which is allowed.
        typeInto(d.okButton(), d.field(B::Weight), "600");
        typeInto(d.okButton(), d.field(B::Gain), "0");
        typeInto(d.okButton(), d.field(B::Milk), "8");
        typeInto(d.okButton(), d.field(B::Gestation), "100");
        typeInto(d.okButton(), d.field(c.field), c.refused);
        // Read after the field has reformatted the entry, so the later comparison shows that the
        // refusal itself changed nothing.
        const QString typed = d.field(c.field)->text();
        d.okButton()->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(QApplication::focusWidget(), d.field(c.field));
        EXPECT_EQ(d.field(c.field)->text(), typed);
        typeInto(d.okButton(), d.field(c.field), c.taken);
        d.okButton()->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // Still the one refusal: the corrected value is accepted without a further message.
        EXPECT_EQ(prompter.messages.size(), 1u);
    }
}

TEST(InraBeefCowDialogTest, AnEmptyDateMeansNoCalf) {
    test::ScriptedPrompter prompter;
    InraBeefCowDialog d(nullptr, prompter, CalendarDay{2026, 6, 15});
    // The fields are set directly and the form is never shown, as nothing here depends on typing
    // or focus.
    d.field(B::Weight)->setFieldText("600");
    d.field(B::Gain)->setFieldText("0");
    d.field(B::Milk)->setFieldText("0");
    d.field(B::Gestation)->setFieldText("200");
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Unlike a blank weight or milk yield, an empty date is no error: it is passed on as an unset
    // value.
    EXPECT_FALSE(d.inputs().dCalfBirth);
    EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
}  // namespace navo
