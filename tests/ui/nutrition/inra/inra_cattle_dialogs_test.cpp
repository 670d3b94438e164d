// The INRA cattle forms driven as a user would: the dairy cow's save check, its refusals and closing
// question, the reference-type form and the growing-finishing animal form with its refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <utility>
#include <vector>

#include "../../windows/grid_typing.h"
#include "support/scripted_prompter.h"
#include "ui/nutrition/inra/inra_dairy_cow_dialog.h"
#include "ui/nutrition/inra/inra_grow_finish_dialogs.h"

namespace navo {
namespace {

using F = InraDairyCowDialog::Field;

// Types `text` into a field and moves the focus on, as a user leaves it.
void typeInto(QWidget* next, ModelNumberEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
    next->setFocus();
    QApplication::processEvents();
}

struct ShownDairyCow {
    test::ScriptedPrompter prompter;
    InraDairyCowDialog d{nullptr, prompter};
    ShownDairyCow() {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    }
    void fill(const QString& weight) {
        typeInto(d.saveButton(), d.field(F::Weight), weight);
        typeInto(d.saveButton(), d.field(F::MilkYield), "30");
        typeInto(d.saveButton(), d.field(F::Week), "20");
    }
};

TEST(InraDairyCowDialogTest, SaveChecksBlanksAndTakesTheDefaults) {
    ShownDairyCow s;
    s.d.saveButton()->click();
    EXPECT_TRUE(s.d.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s.d.field(F::Weight));
    EXPECT_EQ(s.prompter.last().text, "Ağırlık (kg) girilmedi: 200 ile 1200 arasında bir değer giriniz!");
    typeInto(s.d.saveButton(), s.d.field(F::Weight), "650");
    EXPECT_EQ(s.d.field(F::Weight)->text(), "650.0");
    typeInto(s.d.saveButton(), s.d.field(F::Condition), "3,5");
    // A condition is scored in quarter points (2.75).
    EXPECT_EQ(s.d.field(F::Condition)->text(), "3.50");
    s.d.saveButton()->click();  // the milk yield is still blank
    EXPECT_EQ(QApplication::focusWidget(), s.d.field(F::MilkYield));
    EXPECT_EQ(s.prompter.last().text,
              "Süt verimi (kg/gün) girilmedi: 0 ile 99.9 arasında bir değer giriniz!");
    s.fill("650");
    s.d.saveButton()->click();
    EXPECT_EQ(s.d.IRESULT(), 1);
    EXPECT_EQ(s.d.result(), QDialog::Accepted);
    const auto& in = s.d.inputs();
    EXPECT_EQ(in.nParity, 2);
    EXPECT_EQ(in.nLactState, 1);
    EXPECT_EQ(in.nActivity, 1);
    EXPECT_EQ(in.nAgeMonths, 40);
    EXPECT_EQ(in.nBodyCondition, 3.5);
    EXPECT_EQ(in.nInseminationWeek, 13);
    EXPECT_EQ(in.nCalfBirthWeight, 42);
    EXPECT_EQ(in.nLactationWeek, 20);
    EXPECT_EQ(s.prompter.messages.size(), 2u);  // the two blanks, each named once
}

// Each range of the form through the real dialog: the value past it is refused at "Kaydet" and at the
// closing question's "Evet" with the field and its range, the form staying open with what was typed and
// the focus on the field; the nearest value inside it is taken. Milk fat and protein typed as
// percentages are refused with the reminder that the fields ask g/kg.
TEST(InraDairyCowDialogTest, ValuesPastTheRangesAreRefused) {
    struct Case {
        F field;
        const char* refused;
        const char* taken;
        const char* message;  // its beginning
        std::vector<std::pair<F, const char*>> before;
    };
    const Case cases[] = {
        {F::Weight, "0", "650", "Ağırlık (kg) 200 ile 1200 arasında olmalıdır!", {}},
        {F::Weight, "199", "200", "Ağırlık (kg) 200 ile 1200 arasında olmalıdır!", {}},
        {F::Weight, "1201", "1200", "Ağırlık (kg) 200 ile 1200 arasında olmalıdır!", {}},
        {F::Condition, "5,1", "5", "Kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!", {}},
        {F::MilkYield, "100", "99.9", "Süt verimi (kg/gün) 0 ile 99.9 arasında olmalıdır!", {}},
        {F::PeakMilk, "80.1", "80", "PSV (kg/gün) 0 ile 80 arasında olmalıdır!", {}},
        {F::Age, "12", "18", "Yaş (ay) 18 ile 240 arasında olmalıdır!", {}},
        {F::CalfWeight, "81", "80", "Buzağı doğum ağırlığı (kg) 15 ile 80 arasında olmalıdır!", {}},
        {F::Fat,
         "3.8",
         "38",
         "Süt yağı (g/kg) 15 ile 90 arasında olmalıdır! Bu alan g/kg cinsindendir: %3.8 = 38 g/kg.",
         {}},
        {F::Protein,
         "3,3",
         "33",
         "Süt proteini (g/kg) 15 ile 70 arasında olmalıdır! Bu alan g/kg cinsindendir: %3.3 = 33 g/kg.",
         {}},
        {F::Week, "105", "104", "Laktasyon (hafta) 0 ile 104 arasında olmalıdır!", {{F::Insemination, "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        ShownDairyCow s;
        s.fill("650");
        for (const auto& [f, text] : c.before) typeInto(s.d.saveButton(), s.d.field(f), text);
        typeInto(s.d.saveButton(), s.d.field(c.field), c.refused);
        const QString typed = s.d.field(c.field)->text();
        s.d.saveButton()->click();
        EXPECT_TRUE(s.d.isVisible());
        EXPECT_EQ(s.d.IRESULT(), 0);
        ASSERT_EQ(s.prompter.messages.size(), 1u);
        EXPECT_EQ(s.prompter.last().text.rfind(c.message, 0), 0u) << s.prompter.last().text;
        EXPECT_EQ(QApplication::focusWidget(), s.d.field(c.field));
        EXPECT_EQ(s.d.field(c.field)->text(), typed);
        s.prompter.queue(Answer::Yes);
        s.d.close();  // the closing question's "Evet" runs the same check
        EXPECT_TRUE(s.d.isVisible());
        ASSERT_EQ(s.prompter.messages.size(), 3u);
        EXPECT_EQ(s.prompter.last().text.rfind(c.message, 0), 0u);
        EXPECT_EQ(QApplication::focusWidget(), s.d.field(c.field));
        typeInto(s.d.saveButton(), s.d.field(c.field), c.taken);
        s.d.saveButton()->click();
        EXPECT_FALSE(s.d.isVisible());
        EXPECT_EQ(s.d.IRESULT(), 1);
        EXPECT_EQ(s.prompter.messages.size(), 3u);
    }
}

// Lactation week 54 after insemination in week 13 is pregnancy week 42: refused at "Kaydet" and on the
// closing question's "Evet", the form staying open on the lactation week; week 41 is taken.
TEST(InraDairyCowDialogTest, APregnancyPastWeekFortyOneIsRefused) {
    ShownDairyCow s;
    s.fill("650");
    typeInto(s.d.saveButton(), s.d.field(F::Week), "54");
    s.d.saveButton()->click();
    EXPECT_EQ(s.d.IRESULT(), 0);
    EXPECT_TRUE(s.d.isVisible());
    ASSERT_EQ(s.prompter.messages.size(), 1u);
    EXPECT_NE(s.prompter.messages[0].text.find("Laktasyon (hafta) ve Tohumlama / aşım (hafta)"),
              std::string::npos);
    EXPECT_EQ(QApplication::focusWidget(), s.d.field(F::Week));
    s.prompter.queue(Answer::Yes);
    s.d.close();
    EXPECT_TRUE(s.d.isVisible());
    EXPECT_EQ(s.prompter.messages.size(), 3u);  // the question, then the refusal again
    typeInto(s.d.saveButton(), s.d.field(F::Week), "53");
    s.d.saveButton()->click();
    EXPECT_FALSE(s.d.isVisible());
    EXPECT_EQ(s.d.IRESULT(), 1);
    EXPECT_EQ(s.d.inputs().nLactationWeek, 53);
}

TEST(InraDairyCowDialogTest, ClosingAfterAChangeAsks) {
    {  // no change: closes at once
        ShownDairyCow s;
        s.d.cancelButton()->click();
        EXPECT_FALSE(s.d.isVisible());
        EXPECT_EQ(s.d.IRESULT(), 0);
        EXPECT_TRUE(s.prompter.messages.empty());
    }
    {  // "Kuruda" then "İptal", answered No
        ShownDairyCow s;
        s.prompter.queue(Answer::No);
        s.d.dryButton()->click();
        s.d.cancelButton()->click();
        ASSERT_EQ(s.prompter.messages.size(), 1u);
        EXPECT_EQ(s.prompter.messages[0].text, "Hayvan tanımları değişti.\n\nKaydetmek istiyor musunuz?");
        EXPECT_EQ(s.d.IRESULT(), 0);
        EXPECT_FALSE(s.d.isVisible());
    }
    {  // Yes with a blank field runs the save check: the form stays, on the blank field
        ShownDairyCow s;
        s.prompter.queue(Answer::Yes);
        typeInto(s.d.saveButton(), s.d.field(F::Age), "30");
        s.d.close();
        EXPECT_TRUE(s.d.isVisible());
        EXPECT_EQ(s.d.IRESULT(), 0);
        EXPECT_EQ(QApplication::focusWidget(), s.d.field(F::Weight));
        s.prompter.queue(Answer::Yes);
        s.fill("600");
        s.d.close();
        EXPECT_FALSE(s.d.isVisible());
        EXPECT_EQ(s.d.IRESULT(), 1);
        EXPECT_EQ(s.d.inputs().nAgeMonths, 30);
    }
}

// Cancel on the closing question (Escape, the title bar), after "İptal", Escape or the close box, keeps
// the form open with what was typed.
TEST(InraDairyCowDialogTest, CancelOnTheClosingQuestionKeepsTheForm) {
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way);
        ShownDairyCow s;
        s.prompter.queue(Answer::Cancel);
        typeInto(s.d.saveButton(), s.d.field(F::Age), "30");
        if (way == 0) s.d.cancelButton()->click();
        if (way == 1) QTest::keyClick(&s.d, Qt::Key_Escape);
        if (way == 2) s.d.close();
        ASSERT_EQ(s.prompter.messages.size(), 1u);
        EXPECT_EQ(s.prompter.last().text, "Hayvan tanımları değişti.\n\nKaydetmek istiyor musunuz?");
        EXPECT_EQ(s.prompter.last().buttons, Buttons::YesNoCancel);
        EXPECT_TRUE(s.d.isVisible());
        EXPECT_EQ(s.d.IRESULT(), 0);
        EXPECT_EQ(s.d.field(F::Age)->text().trimmed(), "30.0");
    }
}

TEST(InraReferenceTypeDialogTest, OneTypeAcrossTheHeadings) {
    {
        InraReferenceTypeDialog d(nullptr);
        test::walkShot(d, "inra_reference_type_form");
        d.okButton()->click();
        EXPECT_EQ(d.ITYPE(), 1);
        EXPECT_EQ(d.SRADES(), "Yüksek Boyut-Geç Erginleşen (ör: Charolais )");
    }
    {
        InraReferenceTypeDialog d(nullptr);
        d.button(3)->click();
        d.button(8)->click();
        EXPECT_FALSE(d.button(3)->isChecked());
        d.button(12)->click();
        d.okButton()->click();
        EXPECT_EQ(d.ITYPE(), 12);
        EXPECT_EQ(d.SRADES(), "Geç Erginleşen-Düve ( 8-28 Ay)");
    }
    InraReferenceTypeDialog d(nullptr);
    d.cancelButton()->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.ITYPE(), 0);
}

TEST(InraGrowFinishAnimalDialogTest, BlanksAndRefusalsSayWhy) {
    test::ScriptedPrompter prompter;
    InraGrowFinishAnimalDialog d(nullptr, prompter, 1, "Yüksek Boyut-Geç Erginleşen (ör: Charolais )");
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.referenceField()->text(), "Yüksek Boyut-Geç Erginleşen (ör: Charolais )");
    EXPECT_TRUE(d.referenceField()->isReadOnly());
    d.okButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), d.ageField());
    EXPECT_EQ(prompter.last().text, "Yaş (ay) girilmedi: 3 ile 48 arasında bir değer giriniz!");
    typeInto(d.okButton(), d.ageField(), "12a,5");
    EXPECT_EQ(d.ageField()->text(), "12.50");
    d.okButton()->click();
    EXPECT_EQ(QApplication::focusWidget(), d.weightField());
    EXPECT_EQ(prompter.last().text, "Ağırlık (kg) girilmedi: 200 ile 900 arasında bir değer giriniz!");
    ASSERT_EQ(prompter.messages.size(), 2u);
    prompter.messages.clear();

    typeInto(d.okButton(), d.weightField(), "950");  // above the type's range
    typeInto(d.okButton(), d.gainField(), "1,5");
    d.okButton()->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "Ağırlık (kg) 200 ile 900 arasında olmalıdır! Bu aralık seçilen referans hayvan tipinin "
              "ağırlıklarıdır.");
    EXPECT_EQ(QApplication::focusWidget(), d.weightField());
    EXPECT_EQ(d.weightField()->text(), "950.00");

    typeInto(d.okButton(), d.weightField(), "410");
    typeInto(d.okButton(), d.gainField(), "10");  // no bovine gains 10 kg a day
    d.okButton()->click();
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.last().text, "Ağırlık Artışı (kg/gün) 0.01 ile 2.5 arasında olmalıdır!");
    EXPECT_EQ(QApplication::focusWidget(), d.gainField());
    typeInto(d.okButton(), d.gainField(), "1,5");

    typeInto(d.okButton(), d.weightField(), "410");
    test::walkShot(d, "inra_grow_finish_animal_form");
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.inputs().nRefType, 1);
    EXPECT_EQ(d.inputs().nBodyWeight, 410);
    EXPECT_EQ(d.inputs().nDailyGain, 1.5);
    EXPECT_EQ(d.inputs().nAgeMonths, 12.5);
}

}  // namespace
}  // namespace navo
