// The number fields of every requirement-model dialog keep a text that is no number as typed and refuse
// it at OK: "1.2.3" typed and left with Tab stays "1.2.3" (never 1.23), and OK says the field must hold a
// number, naming it, keeps the dialog open and puts the focus back in the field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model_dialog_cases.h"

namespace navo {
namespace {

using FieldOf = std::function<ModelNumberEdit*(NavoDialog*)>;

// The field of a dialog of class D that `pick` gives.
template <class D>
FieldOf fieldOf(std::function<ModelNumberEdit*(D*)> pick) {
    return [pick](NavoDialog* d) {
        auto* dialog = qobject_cast<D*>(d);
        return dialog ? pick(dialog) : nullptr;
    };
}

struct FieldCase {
    const char* dialog;   // as the dialog table names it
    FieldOf field;        // the field typed into: OK refuses no other field before it
    std::string refusal;  // the message OK shows
};

std::vector<FieldCase> fieldCases() {
    using P1 = Nrc2001Page1;
    const auto nrc89Weight = fieldOf<Nrc89AnimalDialog>([](Nrc89AnimalDialog* d) { return d->field(1); });
    const auto beefAge = fieldOf<BeefInputDialog>([](BeefInputDialog* d) { return d->field(1, kP1Age); });
    return {
        {"NRC 1989 growing", nrc89Weight, "Canlı ağırlık bir sayı olmalıdır: 1.2.3"},
        {"NRC 1989 cow", nrc89Weight, "Canlı ağırlık bir sayı olmalıdır: 1.2.3"},
        {"NRC 1989 bull", nrc89Weight, "Canlı ağırlık bir sayı olmalıdır: 1.2.3"},
        {"NRC 2001", fieldOf<Nrc2001Dialog>([](Nrc2001Dialog* d) {
             return qobject_cast<ModelNumberEdit*>(d->control(0, P1::Age));
         }),
         "Yaş (ay) bir sayı olmalıdır: 1.2.3"},
        {"beef weight estimate",
         fieldOf<LiveWeightEstimateDialog>([](LiveWeightEstimateDialog* d) { return d->lengthField(); }),
         "Beden uzunluğu (cm) bir sayı olmalıdır: 1.2.3"},
        {"beef grow-finish", beefAge, "Yaş (ay) bir sayı olmalıdır: 1.2.3"},
        {"beef lactating cow", beefAge, "Yaş (ay) bir sayı olmalıdır: 1.2.3"},
        {"NASEM animal",
         fieldOf<NasemAnimalDialog>([](NasemAnimalDialog* d) { return d->box(NasemControl::SLE_AGE); }),
         "Yaş (ay) bir sayı olmalıdır: 1.2.3"},
        // The INRA forms name the field as their range refusals do.
        {"INRA dairy cow", fieldOf<InraDairyCowDialog>([](InraDairyCowDialog* d) {
             return d->field(InraDairyCowDialog::Field::Weight);
         }),
         "Ağırlık (kg) bir sayı olmalıdır: 1.2.3"},
        {"INRA suckler cow", fieldOf<InraBeefCowDialog>([](InraBeefCowDialog* d) {
             return d->field(InraBeefCowDialog::Field::Weight);
         }),
         "Canlı ağırlık (kg) bir sayı olmalıdır: 1.2.3"},
        {"INRA grow-finish",
         fieldOf<InraGrowFinishAnimalDialog>([](InraGrowFinishAnimalDialog* d) { return d->ageField(); }),
         "Yaş (ay) bir sayı olmalıdır: 1.2.3"},
        {"INRA ewe",
         fieldOf<InraEweDialog>([](InraEweDialog* d) { return d->field(InraEweDialog::Field::LiveWeight); }),
         "Canlı ağırlık (kg) bir sayı olmalıdır: 1.2.3"},
        {"INRA dairy goat", fieldOf<InraDairyGoatDialog>([](InraDairyGoatDialog* d) {
             return d->field(InraDairyGoatDialog::Field::Age);
         }),
         "Yaş (ay) bir sayı olmalıdır: 1.2.3"},
        {"INRA young goat", fieldOf<InraYoungGoatDialog>([](InraYoungGoatDialog* d) {
             return d->field(InraYoungGoatDialog::Field::Age);
         }),
         "Yaş (ay) bir sayı olmalıdır: 1.2.3"},
    };
}

// Types `text` over what `field` holds and leaves it with Tab.
void typeAndLeave(ModelNumberEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// `text` typed into `field` and left stays as typed; OK shows `refusal` once, keeps the dialog open and
// puts the focus back in the field, the text still as typed.
void expectKeptAndRefusedAtOk(test::FakeWindowHost& host, NavoDialog* dialog, ModelNumberEdit* field,
                              const char* text, const std::string& refusal) {
    typeAndLeave(field, text);
    EXPECT_NE(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), text);

    const std::size_t shown = host.prompts.messages.size();
    auto* form = qobject_cast<FormDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    form->okButton()->click();
    ASSERT_EQ(host.prompts.messages.size(), shown + 1);
    EXPECT_EQ(host.prompts.last().text, refusal);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), text);
}

// A growing steer of 350 kg to finish at 550, aimed at `gain` a day on a diet of 70 % TDN.
void describeSteer(BeefInputDialog* beef, const char* gain) {
    typeAndLeave(beef->field(1, kP1Age), "10");
    beef->list(1, kP1Sex)->setCurrentIndex(1);
    typeAndLeave(beef->field(1, kP1LiveWeight), "350");
    typeAndLeave(beef->field(1, kP1MatureWeight), "550");
    typeAndLeave(beef->field(1, kP1Gain), gain);
    beef->list(2, kP2DietTdn)->setCurrentIndex(4);
}

TEST(ModelNumberFields, TextThatIsNoNumberStaysAsTypedAndOkRefusesItByName) {
    test::FakeWindowHost host;
    test::HostedOwner window(host);
    const std::vector<test::Case> dialogs = test::modelDialogCases();
    for (const FieldCase& c : fieldCases()) {
        SCOPED_TRACE(c.dialog);
        const auto made = std::ranges::find_if(
            dialogs, [&c](const test::Case& d) { return std::string_view(d.dialog) == c.dialog; });
        ASSERT_NE(made, dialogs.end());
        const std::unique_ptr<NavoDialog> dialog = made->make(&window, host.prompts);
        ModelNumberEdit* field = c.field(dialog.get());
        ASSERT_NE(field, nullptr);
        // Every other open field holds a number, so that OK passes its checks of blank fields; a number
        // may open a field it reads (a ewe's litter gain her days in milk), filled on the second round.
        for (int round = 0; round < 2; ++round)
            for (auto* other : dialog->findChildren<ModelNumberEdit*>())
                if (other != field && other->isEnabled() && other->text().trimmed().isEmpty())
                    other->setText("1");
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));

        expectKeptAndRefusedAtOk(host, dialog.get(), field, "1.2.3", c.refusal);
    }
}

// A whole-number field of every form that has one never cuts a typed fraction: "2.75" typed and left
// with Tab stays "2.75", and OK refuses it naming the field as taking whole numbers, keeps the dialog
// open and puts the focus back in the field. Each dialog is first filled as its form takes it. (The INRA
// forms hold no whole-number field.)
TEST(ModelNumberFields, AFractionInAWholeNumberFieldStaysAsTypedAndOkRefusesItByName) {
    using P1 = Nrc2001Page1;
    using P2 = Nrc2001Page2;
    using Fill = std::function<void(NavoDialog*)>;
    const auto type = typeAndLeave;
    struct WholeCase {
        const char* dialog;
        Fill fill;
        FieldOf field;
        std::string refusal;
    };
    const std::vector<WholeCase> cases = {
        {"NRC 1989 cow",
         [type](NavoDialog* d) {
             auto* cow = qobject_cast<Nrc89AnimalDialog*>(d);
             const char* texts[] = {"1.00", "600", "30", "3.50", "200", "2"};
             for (std::size_t i = 0; i < std::size(texts); ++i) type(cow->field(i), texts[i]);
             cow->choiceButton(1)->click();
         },
         fieldOf<Nrc89AnimalDialog>([](Nrc89AnimalDialog* d) { return d->field(4); }),
         "Gebelikte gün 0 ile 282 arasında bir tam sayı olmalıdır!"},
        {"NRC 2001",
         [type](NavoDialog* d) {
             auto* nrc = qobject_cast<Nrc2001Dialog*>(d);
             const auto at = [nrc](int page, std::size_t item) {
                 return qobject_cast<ModelNumberEdit*>(nrc->control(page, item));
             };
             const std::pair<std::size_t, const char*> animal[] = {{P1::Age, "48"},
                                                                   {P1::Weight, "600"},
                                                                   {P1::DaysPregnant, "0"},
                                                                   {P1::DaysInMilk, "140"},
                                                                   {P1::Lactation, "3"}};
             for (const auto& [item, text] : animal) type(at(0, item), text);
             nrc->tabs()->setCurrentIndex(1);
             qobject_cast<QAbstractButton*>(nrc->control(1, P2::MatureFromBreed))->click();
             qobject_cast<QAbstractButton*>(nrc->control(1, P2::BirthFromMature))->click();
             type(at(1, P2::MilkYield), "30");
             type(at(1, P2::MilkFat), "3.5");
             nrc->tabs()->setCurrentIndex(0);
         },
         fieldOf<Nrc2001Dialog>(
             [](Nrc2001Dialog* d) { return qobject_cast<ModelNumberEdit*>(d->control(0, P1::Condition)); }),
         "Kondüsyon skoru 1 ile 5 arasında bir tam sayı olmalıdır!"},
        {"beef grow-finish", [](NavoDialog* d) { describeSteer(qobject_cast<BeefInputDialog*>(d), "1.2"); },
         fieldOf<BeefInputDialog>([](BeefInputDialog* d) { return d->field(1, kP1Condition); }),
         "Kondüsyon skoru 1 ile 9 arasında bir tam sayı olmalıdır!"},
        {"NASEM animal",
         [type](NavoDialog* d) {
             auto* nasem = qobject_cast<NasemAnimalDialog*>(d);
             qobject_cast<QAbstractButton*>(nasem->control(NasemControl::RB_GRAZING))->click();
             type(nasem->box(NasemControl::SLE_DFPMILKING), "1");
         },
         fieldOf<NasemAnimalDialog>([](NasemAnimalDialog* d) { return d->box(NasemControl::SLE_OWTRIP); }),
         "Tek-Yön Gidişler (gün) 0 ile 10 arasında bir tam sayı olmalıdır!"},
    };
    test::FakeWindowHost host;
    test::HostedOwner window(host);
    const std::vector<test::Case> dialogs = test::modelDialogCases();
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.dialog);
        const auto made = std::ranges::find_if(
            dialogs, [&c](const test::Case& d) { return std::string_view(d.dialog) == c.dialog; });
        ASSERT_NE(made, dialogs.end());
        const std::unique_ptr<NavoDialog> dialog = made->make(&window, host.prompts);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        c.fill(dialog.get());
        ModelNumberEdit* field = c.field(dialog.get());
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isVisible() && field->isEnabled());

        expectKeptAndRefusedAtOk(host, dialog.get(), field, "2.75", c.refusal);

        // The same field holding a whole number, the form takes it.
        typeAndLeave(field, "3");
        qobject_cast<FormDialog*>(dialog.get())->okButton()->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << host.prompts.last().text;
    }
}

// The boxes a real animal needs finer than a tenth take their figure whole, shown and run as typed: a
// beef gain aimed at in hundredths (1.29 kg a day), an INRA dairy cow's condition in quarter points (2.75)
// and her day's milk in hundredths (30.25).
TEST(ModelNumberFields, TheFinerBoxesTakeTheirFigureWhole) {
    test::FakeWindowHost host;
    test::HostedOwner window(host);
    const std::vector<test::Case> dialogs = test::modelDialogCases();
    const auto open = [&](const char* name) {
        const auto made = std::ranges::find_if(
            dialogs, [name](const test::Case& d) { return std::string_view(d.dialog) == name; });
        std::unique_ptr<NavoDialog> dialog =
            made == dialogs.end() ? nullptr : made->make(&window, host.prompts);
        if (dialog) {
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        }
        return dialog;
    };
    const auto accepted = [&](NavoDialog* d) {
        qobject_cast<FormDialog*>(d)->okButton()->click();
        EXPECT_EQ(d->result(), QDialog::Accepted) << host.prompts.last().text;
    };
    {
        SCOPED_TRACE("beef grow-finish");
        const auto d = open("beef grow-finish");
        ASSERT_NE(d, nullptr);
        auto* beef = qobject_cast<BeefInputDialog*>(d.get());
        describeSteer(beef, "1,29");
        EXPECT_EQ(beef->field(1, kP1Gain)->text(), "1.29");
        accepted(d.get());
        EXPECT_DOUBLE_EQ(beefInputsFromPages(beef->values()).nDailyGain, 1.29);
    }
    {
        SCOPED_TRACE("INRA dairy cow");
        using F = InraDairyCowDialog::Field;
        const auto d = open("INRA dairy cow");
        ASSERT_NE(d, nullptr);
        auto* cow = qobject_cast<InraDairyCowDialog*>(d.get());
        for (const auto& [f, text] : {std::pair{F::Weight, "650"}, std::pair{F::MilkYield, "30,25"},
                                      std::pair{F::Week, "20"}, std::pair{F::Condition, "2.75"}})
            typeAndLeave(cow->field(f), text);
        EXPECT_EQ(cow->field(F::MilkYield)->text(), "30.25");
        EXPECT_EQ(cow->field(F::Condition)->text(), "2.75");
        accepted(d.get());
        EXPECT_DOUBLE_EQ(cow->inputs().nMilkYield, 30.25);
        EXPECT_DOUBLE_EQ(cow->inputs().nBodyCondition, 2.75);
    }
}

// No model field cuts a typed or pasted text to fit its width, signed or not: "-123456789012" typed in a
// temperature stays as typed when left (not "-12345678901") and OK refuses it with the field's range; a
// pasted "123456789012" in an age likewise; a pasted "-3" in a field without sign stays "-3" and is
// refused, never taken as 3.
TEST(ModelNumberFields, NoTextIsCutToFitAndNoPastedSignDropped) {
    test::FakeWindowHost host;
    test::HostedOwner window(host);
    struct Entry {
        int page;
        std::size_t item;
        const char* text;
        bool pasted;
        const char* caption;  // the refusal begins with it
    };
    const Entry entries[] = {
        {2, Nrc2001Page3::Temperature, "-123456789012", false, "Sıcaklık"},
        {0, Nrc2001Page1::Age, "123456789012", true, "Yaş (ay)"},
        {0, Nrc2001Page1::Age, "-3", true, "Yaş (ay)"},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        Nrc2001Dialog dialog(&window, host.prompts, {});
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.tabs()->setCurrentIndex(e.page);
        auto* field = qobject_cast<ModelNumberEdit*>(dialog.control(e.page, e.item));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        if (e.pasted) {
            QApplication::clipboard()->setText(e.text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(field, e.text);
        }
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->text(), e.text);
        // What OK checks of the field: the text as typed, refused with the field's range.
        EXPECT_EQ(field->normalisedText(), e.text);
        const std::string refusal =
            numberFieldRangeMessage(field->rule(), field->normalisedText().toStdString()).value_or("");
        EXPECT_TRUE(refusal.starts_with(e.caption)) << refusal;
        EXPECT_TRUE(refusal.ends_with(std::string(" arasında olmalıdır: ") + e.text)) << refusal;
    }
}

}  // namespace
}  // namespace navo
