// No requirement-model dialog keeps itself open without a word: OK on a new dialog, and OK with each of
// its open number boxes emptied in turn, either closes the dialog or names why it stays open in a
// message. A required field left blank is named with the range it takes, and takes the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <functional>

#include "model_dialog_cases.h"
#include "support/scripted_prompter.h"

namespace navo {
namespace {

TEST(ModelDialogBlanks, OkNeverKeepsADialogOpenWithoutAWord) {
    for (const auto& c : test::modelDialogCases()) {
        SCOPED_TRACE(c.dialog);
        test::ScriptedPrompter counting;
        const auto boxes = c.make(nullptr, counting)->findChildren<ModelNumberEdit*>().size();
        // -1: the new dialog as it opens; then each number box emptied.
        for (qsizetype emptied = -1; emptied < boxes; ++emptied) {
            test::ScriptedPrompter prompter;
            const auto d = c.make(nullptr, prompter);
            auto* form = dynamic_cast<FormDialog*>(d.get());
            if (!form || !form->okButton()) break;
            d->show();
            QString name;
            if (emptied >= 0) {
                ModelNumberEdit* box = d->findChildren<ModelNumberEdit*>()[emptied];
                if (!box->isEnabled()) continue;
                name = box->toolTip();
                box->clear();
            }
            form->okButton()->click();
            if (d->result() == QDialog::Accepted) continue;
            EXPECT_FALSE(prompter.messages.empty()) << "box " << emptied << " " << name.toStdString();
        }
    }
}

// Type and clear, as a user empties a field: the dialog's own handlers see the change.
void empty(QLineEdit* field) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
}

TEST(ModelDialogBlanks, ABlankRequiredFieldIsNamedWithItsRange) {
    struct Case {
        const char* dialog;
        // Makes the dialog, leaves the field blank and returns it.
        std::function<QWidget*(NavoDialog&)> blank;
        const char* message;
    };
    using P1 = Nrc2001Page1;
    const Case cases[] = {
        {"INRA ewe",
         [](NavoDialog& d) { return static_cast<InraEweDialog&>(d).field(InraEweField::LiveWeight); },
         "Canlı ağırlık (kg) girilmedi: 20 ile 150 arasında bir değer giriniz!"},
        {"INRA dairy cow",
         [](NavoDialog& d) { return static_cast<InraDairyCowDialog&>(d).field(InraDairyCowField::Weight); },
         "Ağırlık (kg) girilmedi: 200 ile 1200 arasında bir değer giriniz!"},
        {"INRA suckler cow",
         [](NavoDialog& d) { return static_cast<InraBeefCowDialog&>(d).field(InraBeefCowField::Weight); },
         "Canlı ağırlık (kg) girilmedi: 250 ile 1200 arasında bir değer giriniz!"},
        {"INRA grow-finish",
         [](NavoDialog& d) { return static_cast<InraGrowFinishAnimalDialog&>(d).ageField(); },
         "Yaş (ay) girilmedi: 3 ile 48 arasında bir değer giriniz!"},
        {"INRA dairy goat",
         [](NavoDialog& d) { return static_cast<InraDairyGoatDialog&>(d).field(InraDairyGoatField::Age); },
         "Yaş (ay) girilmedi: 6 ile 180 arasında bir değer giriniz!"},
        {"INRA young goat",
         [](NavoDialog& d) { return static_cast<InraYoungGoatDialog&>(d).field(InraYoungGoatField::Age); },
         "Yaş (ay) girilmedi: 0 ile 36 arasında bir değer giriniz!"},
        {"NRC 2001", [](NavoDialog& d) { return static_cast<Nrc2001Dialog&>(d).control(0, P1::Age); },
         "Yaş (ay) girilmedi: 18 ile 300 arasında bir tam sayı giriniz!"},
        {"beef grow-finish", [](NavoDialog& d) { return static_cast<BeefInputDialog&>(d).field(1, kP1Age); },
         "Yaş (ay) girilmedi: 2 ile 60 arasında bir tam sayı giriniz!"},
        {"beef weight estimate",
         [](NavoDialog& d) { return static_cast<LiveWeightEstimateDialog&>(d).girthField(); },
         "Göğüs çevresi (cm) girilmedi: 50 ile 300 arasında bir tam sayı giriniz!"},
        {"NASEM animal",
         [](NavoDialog& d) {
             auto* age = static_cast<NasemAnimalDialog&>(d).box(NasemControl::SLE_AGE);
             empty(age);
             return age;
         },
         "Yaş (ay) girilmedi: 18.00 ile 300.00 arasında bir değer giriniz!"},
    };
    const auto all = test::modelDialogCases();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const auto made = std::find_if(
            all.begin(), all.end(), [&c](const test::Case& m) { return std::string(m.dialog) == c.dialog; });
        ASSERT_NE(made, all.end());
        test::ScriptedPrompter prompter;
        const auto d = made->make(nullptr, prompter);
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        QWidget* field = c.blank(*d);
        dynamic_cast<FormDialog&>(*d).okButton()->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().caption, "Uyarı...");
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
}

}  // namespace
}  // namespace navo
