// The sheep and goat choosers and forms as a user drives them: a chooser is left only by a button, the
// lamb's gains follow its weight, the ewe's and the goat's distances are enabled and required only when
// grazing, the ewe refuses weeks to lambing outside 0 to 21, a weight, a condition score, a milk fat, a
// litter gain or a distance past its range and inputs that give no intake capacity, the goat refuses an
// age, weight, milk, milk fat, lactation week, distance or pregnancy past its ranges, milk with no
// pregnancy so far and a pregnancy with no kids, and the young goat a weight past its range or above her
// adult weight, each with a message and the form open on the field; the goat form opens on its first
// field and Enter walks its fields in the form's order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <iterator>

#include "../../windows/grid_typing.h"
#include "support/scripted_prompter.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_goat_dialog.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_lamb_dialog.h"
#include "ui/nutrition/inra/inra_young_goat_dialog.h"

namespace navo {
namespace {

QStringList itemsOf(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

TEST(InraKindChooserTest, OnlyAButtonLeavesIt) {
    for (int button : {1, 2}) {
        std::unique_ptr<InraKindChooser> d(button == 1 ? makeSheepKindChooser(nullptr)
                                                       : makeGoatKindChooser(nullptr));
        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        QTest::keyClick(d.get(), Qt::Key_Escape);
        d->close();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->kind(), 0);
        (button == 1 ? d->firstButton() : d->secondButton())->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->kind(), button);
    }
    std::unique_ptr<InraKindChooser> sheep(makeSheepKindChooser(nullptr));
    EXPECT_EQ(sheep->firstButton()->text(), "Süt Veren / Emziren");
    EXPECT_EQ(sheep->secondButton()->text(), "Büyüyen / Besi");
}

TEST(InraLambDialogTest, GainsFollowTheWeight) {
    InraLambDialog d(nullptr);
    EXPECT_EQ(d.inputs().nLiveWeight, 15);
    EXPECT_EQ(d.inputs().nDailyGain, 100);
    d.weightBox()->setCurrentIndex(2);  // 25 kg
    EXPECT_EQ(itemsOf(d.gainBox()), (QStringList{"150", "200", "250", "300", "350"}));
    EXPECT_EQ(d.gainBox()->currentText(), "150");
    d.weightBox()->setCurrentIndex(1);  // 20 kg, then 300 g, then back to 15 kg
    d.gainBox()->setCurrentIndex(4);
    d.weightBox()->setCurrentIndex(0);
    EXPECT_EQ(d.inputs().nLiveWeight, 15);
    EXPECT_EQ(d.inputs().nDailyGain, 100);
    d.weightBox()->setCurrentIndex(5);
    d.gainBox()->setCurrentIndex(5);
    d.show();
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.inputs().nLiveWeight, 40);
    EXPECT_EQ(d.inputs().nDailyGain, 400);
}

void fillEwe(InraEweDialog& d) {
    using F = InraEweDialog::Field;
    for (F f :
         {F::LiveWeight, F::MatureWeight, F::MilkYield, F::DaysInMilk, F::WeeksToLambing, F::LitterGain})
        d.field(f)->setFieldText("0");
    d.field(F::LiveWeight)->setFieldText("60");
    d.field(F::MatureWeight)->setFieldText("70");
}

TEST(InraEweDialogTest, FarGrazingRequiresBothDistances) {
    using F = InraEweDialog::Field;
    test::ScriptedPrompter prompter;
    InraEweDialog d(nullptr, prompter);
    d.show();
    EXPECT_FALSE(d.field(F::Vertical)->isEnabled());
    d.okButton()->click();  // a fresh form: the live weight is blank, and named
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), d.field(F::LiveWeight));
    EXPECT_EQ(prompter.last().text, "Canlı ağırlık (kg) girilmedi: 20 ile 150 arasında bir değer giriniz!");
    fillEwe(d);
    d.grazingBox()->setCurrentIndex(3);  // "Fazla"
    EXPECT_TRUE(d.field(F::Vertical)->isEnabled());
    EXPECT_TRUE(d.field(F::Horizontal)->isEnabled());
    d.okButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), d.field(F::Vertical));
    EXPECT_EQ(prompter.last().text, "Dikey mesafe (km) girilmedi: 0 ile 2 arasında bir değer giriniz!");
    d.field(F::Vertical)->setFieldText("0.5");
    d.okButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), d.field(F::Horizontal));
    EXPECT_EQ(prompter.last().text, "Yatay mesafe (km) girilmedi: 0 ile 20 arasında bir değer giriniz!");
    d.field(F::Horizontal)->setFieldText("4");
    test::walkShot(d, "inra_ewe_form");
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.inputs().cGrazingDistance, InraGrazing::Far);
    EXPECT_DOUBLE_EQ(d.inputs().nVerticalKm, 0.5);
    EXPECT_DOUBLE_EQ(d.inputs().nHorizontalKm, 4);
    EXPECT_EQ(prompter.messages.size(), 3u);  // the three blanks, each named once
}

TEST(InraEweDialogTest, DistancesLeftInADisabledFieldAreIgnored) {
    using F = InraEweDialog::Field;
    test::ScriptedPrompter prompter;
    InraEweDialog d(nullptr, prompter);
    d.show();
    fillEwe(d);
    d.grazingBox()->setCurrentIndex(3);
    d.field(F::Vertical)->setFieldText("0.5");
    d.field(F::Horizontal)->setFieldText("4");
    d.grazingBox()->setCurrentIndex(0);
    EXPECT_FALSE(d.field(F::Vertical)->isEnabled());
    EXPECT_EQ(d.field(F::Vertical)->text(), "0.5");
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.inputs().nVerticalKm, 0);
    EXPECT_EQ(d.inputs().nHorizontalKm, 0);
    EXPECT_DOUBLE_EQ(d.inputs().nBodyCondition, 2.5);  // the start values reach the model
    EXPECT_DOUBLE_EQ(d.inputs().nMilkFat, 79);
}

TEST(InraEweDialogTest, WeeksToLambingAndWeightChecked) {
    using F = InraEweDialog::Field;
    struct Case {
        const char* weight;
        const char* typedWeeks;
        const char* shownWeeks;
        bool accepted;
        F focus;
    };
    const Case cases[] = {
        {"60", "-3", "3", true, F::LiveWeight},        // a minus cannot be typed
        {"60", "22", "22", false, F::WeeksToLambing},  // beyond a pregnancy
        {"60", "21", "21", true, F::LiveWeight},
        {"0", "0", "0", false, F::LiveWeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedWeeks);
        test::ScriptedPrompter prompter;
        InraEweDialog d(nullptr, prompter);
        d.show();
        fillEwe(d);
        d.field(F::LiveWeight)->setFieldText(c.weight);
        d.field(F::WeeksToLambing)->clear();
        QTest::keyClicks(d.field(F::WeeksToLambing), c.typedWeeks);
        EXPECT_EQ(d.field(F::WeeksToLambing)->text(), c.shownWeeks);
        d.okButton()->click();
        EXPECT_EQ(d.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(prompter.messages.empty(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(d.focusWidget(), d.field(c.focus));
        }
    }
}

// Types `text` into `field` as a user does, over what it held.
void typeOver(QLineEdit* field, const char* text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
}

// One value typed into a form and what "Tamam" makes of it: taken, or refused with a message holding
// `message`, the form open, the typed text kept and the focus on the field the message names.
template <class Field>
struct Typed {
    Field field;
    const char* text;   // typed over the field's text
    const char* shown;  // what the field shows once left (letters dropped, the decimals written)
    const char* message;
    Field focus;  // the field that takes the focus on a refusal
};

template <class Dialog, class Field>
void expectTyped(Dialog& d, test::ScriptedPrompter& prompter, const Typed<Field>& c) {
    SCOPED_TRACE(c.text);
    typeOver(d.field(c.field), c.text);
    d.okButton()->setFocus();  // as a click on "Tamam" takes it
    EXPECT_EQ(d.field(c.field)->text(), QString::fromUtf8(c.shown));
    d.okButton()->click();
    if (!c.message) {
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
        return;
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_NE(prompter.last().text.find(c.message), std::string::npos) << prompter.last().text;
    EXPECT_EQ(QApplication::focusWidget(), d.field(c.focus));
    EXPECT_EQ(d.field(c.field)->text(), QString::fromUtf8(c.shown));  // what was typed stays
}

// The ewe's condition score is taken up to 5, her weight up to 150 kg, her litter's gain up to 2 kg/d and
// her walk up to 2 km up and 20 km across; a milk fat typed as a percentage is refused with the reminder
// that the field asks g/lit; a capacity at or below 0 (30 kg at condition 5, late in pregnancy, no litter
// weight, 5 lambs: −0.12 UEM) is refused with the inputs that gave it.
TEST(InraEweDialogTest, RefusesWhatNoEweHas) {
    using F = InraEweDialog::Field;
    const Typed<F> cases[] = {
        {F::LiveWeight, "150", "150.00", nullptr, F::LiveWeight},
        {F::LiveWeight, "150,1", "150.10", "Canlı ağırlık (kg) 20 ile 150 arasında olmalıdır!",
         F::LiveWeight},
        {F::MilkFat, "7,9", "7.90",
         "Süt yağı (g/lit) 20 ile 150 arasında olmalıdır! Bu alan g/lit cinsindendir: %7.9 = 79 g/lit.",
         F::MilkFat},
        {F::LitterGain, "2", "2.00", nullptr, F::LitterGain},  // on day 100: 2.54 l
        {F::LitterGain, "10", "10.00", "Ort. batın ağırlık artışı (kg/gün) 0 ile 2 arasında olmalıdır!",
         F::LitterGain},
        {F::Vertical, "2", "2.00", nullptr, F::Vertical},
        {F::Vertical, "2,01", "2.01", "Dikey mesafe (km) 0 ile 2 arasında olmalıdır!", F::Vertical},
        {F::Horizontal, "100", "100.00", "Yatay mesafe (km) 0 ile 20 arasında olmalıdır!", F::Horizontal},
        {F::Condition, "5", "5.00", nullptr, F::Condition},
        {F::Condition, "5,1", "5.10", "Vücut kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!",
         F::Condition},
        {F::Condition, "25", "25.00", "Vücut kondisyon skoru (0-5) 0 ile 5 arasında olmalıdır!",
         F::Condition},
        {F::LitterSize, "4", "4.00", nullptr, F::LitterSize},
        {F::LitterSize, "5", "5.00", "tüketim kapasitesi -0.12 UEM/Gün çıkıyor", F::LitterSize},
    };
    for (const auto& c : cases) {
        test::ScriptedPrompter prompter;
        InraEweDialog d(nullptr, prompter);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        fillEwe(d);
        if (c.field == F::Vertical || c.field == F::Horizontal) {
            d.grazingBox()->setCurrentIndex(3);  // "Fazla"
            d.field(F::Vertical)->setFieldText("0.5");
            d.field(F::Horizontal)->setFieldText("4");
        }
        if (c.field == F::MilkFat) d.field(F::MilkYield)->setFieldText("1.5");  // her milk's fat is read
        if (c.field == F::LitterGain) d.field(F::DaysInMilk)->setFieldText("100");
        if (c.field == F::LitterSize) {
            d.field(F::LiveWeight)->setFieldText("30");
            d.field(F::Condition)->setFieldText("5");
            d.field(F::WeeksToLambing)->setFieldText("5");
            d.field(F::LitterWeight)->setFieldText("0");
        }
        expectTyped(d, prompter, c);
    }
}

TEST(InraDairyGoatDialogTest, GrazingEnablesAndRequiresThreeDistances) {
    using F = InraDairyGoatDialog::Field;
    using D = InraDairyGoatDialog;
    test::ScriptedPrompter prompter;
    D d(nullptr, prompter);
    d.show();
    const F distances[] = {F::UpDistance, F::DownDistance, F::HorizontalDistance};
    for (F f : distances) EXPECT_FALSE(d.field(f)->isEnabled());
    EXPECT_EQ(itemsOf(d.grazingBox()), (QStringList{"İçeride (yok)", "Otlak (var)"}));
    EXPECT_EQ(itemsOf(d.kidsBox()), (QStringList{"0", "1", "2", "3"}));
    for (F f : {F::Age, F::LiveWeight, F::MilkYield, F::LactationWeek, F::GestationDays})
        d.field(f)->setFieldText("0");
    d.field(F::Age)->setFieldText("36");
    d.field(F::LiveWeight)->setFieldText("60");
    d.grazingBox()->setCurrentIndex(1);
    for (F f : distances) EXPECT_TRUE(d.field(f)->isEnabled());
    for (F f : distances) {
        d.okButton()->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.field(f));
        EXPECT_NE(prompter.last().text.find(" girilmedi: 0 ile "), std::string::npos) << prompter.last().text;
        d.field(f)->setFieldText("1");
    }
    d.kidsBox()->setCurrentIndex(2);
    d.pregnanciesBox()->setCurrentIndex(3);
    d.breedBox()->setCurrentIndex(1);
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const auto& in = d.inputs();
    EXPECT_TRUE(in.lGrazing);
    EXPECT_EQ(in.nHorizDist, 1);
    EXPECT_EQ(in.nLitterSize, 2);
    EXPECT_EQ(in.nGestNo, 3);
    EXPECT_EQ(in.cBreed, InraGoatBreed::Saanen);
    EXPECT_DOUBLE_EQ(in.nMilkFat, 38);
    EXPECT_DOUBLE_EQ(in.nMilkProtein, 34);
}

// The animal's own fields head the form: it opens on the age, and Enter goes on to the weight, the gain
// and the breed before the lactation group (they once came last, after the buttons).
TEST(InraDairyGoatDialogTest, OpensOnTheAgeAndEnterFollowsTheForm) {
    using F = InraDairyGoatDialog::Field;
    test::ScriptedPrompter prompter;
    InraDairyGoatDialog d(nullptr, prompter);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const QWidget* order[] = {d.field(F::Age), d.field(F::LiveWeight), d.field(F::DailyGain), d.breedBox(),
                              d.field(F::MilkYield)};
    EXPECT_EQ(QApplication::focusWidget(), order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << i;
    }
}

// The goat's age, live weight, milk, milk fat, lactation week, walk and days of pregnancy are taken up to
// the ends of their ranges and refused past them; "6o" typed for 60 kg reads as 6 kg and is refused, a
// milk fat typed as a percentage is refused with the reminder that the field asks g/kg.
TEST(InraDairyGoatDialogTest, RefusesWhatNoGoatHas) {
    using F = InraDairyGoatDialog::Field;
    const Typed<F> cases[] = {
        {F::Age, "6", "6.00", nullptr, F::Age},
        {F::Age, "0", "0.00", "Yaş (ay) 6 ile 180 arasında olmalıdır!", F::Age},
        {F::MilkFat, "3,8", "3.80",
         "Süt yağ testi (g/kg) 15 ile 90 arasında olmalıdır! Bu alan g/kg cinsindendir: %3.8 = 38 g/kg.",
         F::MilkFat},
        {F::HorizontalDistance, "20", "20.00", nullptr, F::HorizontalDistance},
        {F::HorizontalDistance, "100", "100.00", "Yatay mesafe (km) 0 ile 20 arasında olmalıdır!",
         F::HorizontalDistance},
        {F::UpDistance, "2,1", "2.10", "Dikey mesafe, yukarı (km) 0 ile 2 arasında olmalıdır!",
         F::UpDistance},
        {F::LiveWeight, "20", "20.00", nullptr, F::LiveWeight},
        {F::LiveWeight, "19.9", "19.90", "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!", F::LiveWeight},
        {F::LiveWeight, "6o", "6.00", "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!", F::LiveWeight},
        {F::LiveWeight, "0", "0.00", "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!", F::LiveWeight},
        {F::LiveWeight, "120", "120.00", nullptr, F::LiveWeight},
        {F::LiveWeight, "120.1", "120.10", "Canlı ağırlık (kg) 20 ile 120 arasında olmalıdır!",
         F::LiveWeight},
        {F::MilkYield, "12", "12.00", nullptr, F::MilkYield},
        {F::MilkYield, "12,1", "12.10", "Süt verimi (kg/gün) 0 ile 12 arasında olmalıdır!", F::MilkYield},
        {F::LactationWeek, "104", "104.00", nullptr, F::LactationWeek},
        {F::LactationWeek, "105", "105.00", "Laktasyonda (hafta) 0 ile 104 arasında olmalıdır!",
         F::LactationWeek},
        {F::GestationDays, "150", "150.00", nullptr, F::GestationDays},
        {F::GestationDays, "151", "151.00",
         "Gebelik süresi (gün) 0 ile 150 arasında olmalıdır! Doğumu geciken keçi için 150 giriniz.",
         F::GestationDays},
    };
    for (const auto& c : cases) {
        test::ScriptedPrompter prompter;
        InraDairyGoatDialog d(nullptr, prompter);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        for (F f : {F::MilkYield, F::LactationWeek, F::GestationDays}) d.field(f)->setFieldText("0");
        d.field(F::Age)->setFieldText("36");
        d.field(F::LiveWeight)->setFieldText("60");
        d.kidsBox()->setCurrentIndex(1);         // one kid, should she be pregnant
        d.pregnanciesBox()->setCurrentIndex(1);  // kidded once, should she give milk
        if (c.field == F::UpDistance || c.field == F::HorizontalDistance) {
            d.grazingBox()->setCurrentIndex(1);  // "Otlak (var)"
            for (F f : {F::UpDistance, F::DownDistance, F::HorizontalDistance}) d.field(f)->setFieldText("1");
        }
        if (c.field == F::MilkFat) d.field(F::MilkYield)->setFieldText("3");  // her milk's fat is read
        expectTyped(d, prompter, c);
    }
}

// A goat giving 4 kg with "Gebelik sayısı" left at 0 is refused by the list's name, which counts her
// pregnancies so far, not a pregnancy now; a goat 145 days pregnant with no kids by the kids list. The
// form stays open with what was typed and the focus on the list; choosing in it is taken.
TEST(InraDairyGoatDialogTest, MilkWithoutAPregnancySoFarAndPregnancyWithoutKidsAreRefused) {
    using F = InraDairyGoatDialog::Field;
    test::ScriptedPrompter prompter;
    InraDairyGoatDialog d(nullptr, prompter);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    EXPECT_EQ(d.pregnanciesBox()->toolTip(),
              "Şimdiye kadarki gebelik (doğum) sayısı, şu anki gebelik değil (>= 3 aynı)");
    typeOver(d.field(F::Age), "36");
    typeOver(d.field(F::LiveWeight), "60");
    typeOver(d.field(F::MilkYield), "4");
    typeOver(d.field(F::LactationWeek), "10");
    typeOver(d.field(F::GestationDays), "0");
    d.okButton()->setFocus();
    d.okButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text,
              "Gebelik sayısı süt veren keçide 0 olamaz: bu kutu keçinin şimdiye kadarki gebeliklerini "
              "(doğumlarını) sayar, şu anki bir gebeliği değil. Süt veren keçi en az bir kez doğurmuştur: 1, "
              "2 ya da 3 (üç ve daha fazla) seçiniz.");
    EXPECT_EQ(QApplication::focusWidget(), d.pregnanciesBox());
    EXPECT_EQ(d.field(F::MilkYield)->text(), "4.00");
    QTest::keyClick(d.pregnanciesBox(), Qt::Key_Down);  // "1", as a user picks it with the keys
    EXPECT_EQ(d.pregnanciesBox()->currentText(), "1");

    // Pregnant with no kids: the kids list is named.
    typeOver(d.field(F::MilkYield), "0");
    typeOver(d.field(F::GestationDays), "145");
    d.okButton()->setFocus();
    d.okButton()->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.last().text,
              "Doğ. oğlak sayısı (adet), gebelik süresi 145 gün iken 0 olamaz: batındaki oğlak sayısını "
              "seçiniz (gebe değilse gebelik süresine 0 yazınız).");
    EXPECT_EQ(QApplication::focusWidget(), d.kidsBox());
    d.kidsBox()->setCurrentIndex(1);
    typeOver(d.field(F::MilkYield), "4");
    d.okButton()->setFocus();
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted) << prompter.last().text;
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(d.inputs().nGestNo, 1);
    EXPECT_EQ(d.inputs().nLitterSize, 1);
    EXPECT_DOUBLE_EQ(d.inputs().nMilkYield, 4);
}

// A dry ewe (no milk) with a milk fat of 0 and her protein left blank: "Tamam" takes what she does not
// read as it stands. Once she gives milk, the fat is held to its range by name, and a text that is no
// number is refused.
TEST(InraEweDialogTest, FieldsTheEweDoesNotReadAreTakenAsTyped) {
    using F = InraEweDialog::Field;
    test::ScriptedPrompter prompter;
    InraEweDialog d(nullptr, prompter);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    fillEwe(d);
    d.field(F::MilkFat)->setFieldText("0");
    d.field(F::MilkProtein)->clear();
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted) << prompter.last().text;
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(d.inputs().nMilkFat, 0);

    InraEweDialog milked(nullptr, prompter);
    milked.show();
    fillEwe(milked);
    milked.field(F::MilkYield)->setFieldText("1.5");
    milked.field(F::MilkFat)->setFieldText("0");
    milked.okButton()->click();
    EXPECT_NE(milked.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text.rfind("Süt yağı (g/lit) 20 ile 150 arasında olmalıdır!", 0), 0u);
    EXPECT_EQ(milked.focusWidget(), milked.field(F::MilkFat));

    InraEweDialog garbled(nullptr, prompter);
    garbled.show();
    fillEwe(garbled);
    garbled.field(F::MilkYield)->setFieldText("1.5");
    garbled.field(F::MilkFat)->setFieldText("1.2.3");
    garbled.okButton()->click();
    EXPECT_NE(garbled.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.messages.size(), 2u);
}

// The boxes no figure of the ewe as typed reads are greyed and not asked for, and open as soon as one
// does: her mature weight with a gain, her days in milk with a litter gaining (lambs not weaned, or
// milked), her milk's fat and protein with milk or suckling lambs, the distances with "Fazla".
TEST(InraEweDialogTest, BoxesNoFigureReadsAreGreyed) {
    using F = InraEweDialog::Field;
    test::ScriptedPrompter prompter;
    InraEweDialog d(nullptr, prompter);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const auto open = [&d] {
        std::vector<F> fields;
        for (F f : {F::MatureWeight, F::MilkFat, F::MilkProtein, F::DaysInMilk, F::Vertical, F::Horizontal})
            if (d.field(f)->isEnabled()) fields.push_back(f);
        return fields;
    };
    using Open = std::vector<F>;
    EXPECT_EQ(open(), Open{});  // a fresh form: no gain, no milk, no litter gain, housed
    typeOver(d.field(F::DailyGain), "50");
    EXPECT_EQ(open(), Open{F::MatureWeight});
    typeOver(d.field(F::LitterGain), "0,4");  // suckling, no milk typed
    EXPECT_EQ(open(), (Open{F::MatureWeight, F::MilkFat, F::MilkProtein, F::DaysInMilk}));
    d.weanedBox()->setChecked(true);  // weaned, no milk: nothing of her milk is read
    EXPECT_EQ(open(), Open{F::MatureWeight});
    typeOver(d.field(F::MilkYield), "2");
    EXPECT_EQ(open(), (Open{F::MatureWeight, F::MilkFat, F::MilkProtein, F::DaysInMilk}));
    typeOver(d.field(F::LitterGain), "0");  // milked with no litter gaining: her days choose her capacity
    EXPECT_EQ(open(), (Open{F::MatureWeight, F::MilkFat, F::MilkProtein, F::DaysInMilk}));
    typeOver(d.field(F::MilkYield), "0");  // weaned, neither milked nor suckling
    EXPECT_EQ(open(), Open{F::MatureWeight});
    d.grazingBox()->setCurrentIndex(3);
    EXPECT_EQ(open(), (Open{F::MatureWeight, F::Vertical, F::Horizontal}));

    // A greyed box is not asked for, and a text in it that is no number is not read.
    InraEweDialog dry(nullptr, prompter);
    dry.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dry));
    dry.field(F::LiveWeight)->setFieldText("60");
    dry.field(F::MilkYield)->setFieldText("0");
    dry.field(F::WeeksToLambing)->setFieldText("0");
    dry.field(F::LitterGain)->setFieldText("0");
    dry.field(F::DaysInMilk)->setFieldText("1.2.3");
    dry.field(F::MilkFat)->clear();
    for (F f : {F::MatureWeight, F::MilkFat, F::MilkProtein, F::DaysInMilk})
        EXPECT_FALSE(dry.field(f)->isEnabled());
    dry.okButton()->click();
    ASSERT_EQ(dry.result(), QDialog::Accepted) << prompter.last().text;
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(dry.inputs().nDaysInMilk, 0);
    EXPECT_EQ(dry.inputs().nMatureWeight, 0);
}

// A suckling ewe with no milk yield given (her litter gaining, lambs not weaned): her milk's fat and
// protein choose the yield her litter stands for, so the form asks for them and holds them to their
// ranges as for a milked ewe, and her days in milk too.
TEST(InraEweDialogTest, ASucklingEweWithoutMilkIsAskedHerMilksFatProteinAndDays) {
    using F = InraEweDialog::Field;
    const Typed<F> cases[] = {
        {F::MilkFat, "7,9", "7.90",
         "Süt yağı (g/lit) 20 ile 150 arasında olmalıdır! Bu alan g/lit cinsindendir: %7.9 = 79 g/lit.",
         F::MilkFat},
        {F::MilkProtein, "", "", "Süt proteini (g/lit) girilmedi: 20 ile 100 arasında bir değer giriniz!",
         F::MilkProtein},
        {F::DaysInMilk, "", "", "Lak. gün sayısı (gün) girilmedi: 0 ile 365 arasında bir değer giriniz!",
         F::DaysInMilk},
        {F::DaysInMilk, "20", "20.00", nullptr, F::DaysInMilk},
    };
    for (const auto& c : cases) {
        test::ScriptedPrompter prompter;
        InraEweDialog d(nullptr, prompter);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        fillEwe(d);
        d.field(F::DaysInMilk)->setFieldText("20");
        d.field(F::LitterGain)->setFieldText("0.40");
        if (!*c.text) d.field(c.field)->clear();
        expectTyped(d, prompter, c);
    }
}

// A milked ewe's days in milk choose her capacity: asked for, and named when left blank. A litter gain
// standing for more milk than the yield box takes is refused under the litter gain with the figures that
// chose it: 2 kg/d on day 20 at 79/62 g/l is 8.71 l.
TEST(InraEweDialogTest, AMilkedEwesDaysAndALittersMilkAreChecked) {
    using F = InraEweDialog::Field;
    struct Case {
        const char* milk;
        const char* days;
        const char* gain;
        const char* message;
        F focus;
    };
    const Case cases[] = {
        {"2", "", "0", "Lak. gün sayısı (gün) girilmedi: 0 ile 365 arasında bir değer giriniz!",
         F::DaysInMilk},
        {"2", "60", "0", nullptr, F::DaysInMilk},
        {"0", "20", "2",
         "Batın ağırlık artışı 2 kg/gün, laktasyon günü 20, süt yağı 79 g/lit ve süt proteini 62 g/lit ile "
         "8.71 "
         "lit/gün süt verimine karşılık gelir",
         F::LitterGain},
        {"0", "20", "1,8", nullptr, F::LitterGain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.milk) + " l, day " + c.days + ", gain " + c.gain);
        test::ScriptedPrompter prompter;
        InraEweDialog d(nullptr, prompter);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        fillEwe(d);
        typeOver(d.field(F::MilkYield), c.milk);
        typeOver(d.field(F::LitterGain), c.gain);
        if (*c.days)
            typeOver(d.field(F::DaysInMilk), c.days);
        else
            d.field(F::DaysInMilk)->clear();
        d.okButton()->click();
        if (!c.message) {
            EXPECT_EQ(d.result(), QDialog::Accepted) << prompter.last().text;
            continue;
        }
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_NE(prompter.last().text.find(c.message), std::string::npos) << prompter.last().text;
        EXPECT_EQ(QApplication::focusWidget(), d.field(c.focus));
    }
}

// An open ewe (weeks to lambing left blank) whose litter size is typed with three decimals: refused under
// the litter size's name, not asked for her weeks to lambing.
TEST(InraEweDialogTest, ALitterSizeWithTooManyDecimalsIsNamedItself) {
    using F = InraEweDialog::Field;
    test::ScriptedPrompter prompter;
    InraEweDialog d(nullptr, prompter);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    fillEwe(d);
    d.field(F::WeeksToLambing)->clear();
    typeOver(d.field(F::LitterSize), "2,125");
    d.okButton()->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text.rfind("Batında kuzu sayısı (adet) ", 0), 0u) << prompter.last().text;
    EXPECT_NE(prompter.last().text.find("2,125"), std::string::npos) << prompter.last().text;
    EXPECT_EQ(QApplication::focusWidget(), d.field(F::LitterSize));
}

// A ewe with no lambs in her litter: weeks to lambing, the litter's birth weight and its gain are taken
// blank or 0 and not asked for; a value above 0 in any of them contradicts the litter size and is
// refused by name, the form open on the field, never dropped from her needs unsaid.
TEST(InraEweDialogTest, ALitterSizeOfZeroTakesNoLitterAndRefusesOneByName) {
    using F = InraEweDialog::Field;
    struct Case {
        const char* weeks;
        const char* weight;
        const char* gain;
        const char* message;  // null: taken
        F focus;
    };
    const Case cases[] = {
        {"", "", "", nullptr, F::LiveWeight},
        {"0", "0", "0", nullptr, F::LiveWeight},
        {"1", "9", "",
         "Doğuma kalan süre (hafta), batında kuzu sayısı 0 iken 0 olmalı ya da boş bırakılmalıdır: 1",
         F::WeeksToLambing},
        // The 8.00 the form proposes for the litter's birth weight is refused once the litter is none.
        {"", "8.00", "",
         "Doğumda batın ağırlığı (kg), batında kuzu sayısı 0 iken 0 olmalı ya da boş bırakılmalıdır: 8",
         F::LitterWeight},
        {"0", "", "0.40",
         "Ort. batın ağırlık artışı (kg/gün), batında kuzu sayısı 0 iken 0 olmalı ya da boş bırakılmalıdır: "
         "0.4",
         F::LitterGain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message ? c.message : "taken");
        test::ScriptedPrompter prompter;
        InraEweDialog d(nullptr, prompter);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        fillEwe(d);
        d.field(F::MilkYield)->setFieldText("1.5");
        d.field(F::DaysInMilk)->setFieldText("20");
        d.field(F::LitterSize)->setFieldText("0");
        d.field(F::WeeksToLambing)->setFieldText(c.weeks);
        d.field(F::LitterWeight)->setFieldText(c.weight);
        d.field(F::LitterGain)->setFieldText(c.gain);
        d.okButton()->click();
        if (!c.message) {
            ASSERT_EQ(d.result(), QDialog::Accepted) << prompter.last().text;
            EXPECT_TRUE(prompter.messages.empty());
            EXPECT_EQ(d.inputs().nWeeksToLambing, 0);
            EXPECT_EQ(d.inputs().nLitterBirthWeight, 0);
            EXPECT_EQ(d.inputs().nLitterGain, 0);
            continue;
        }
        EXPECT_NE(d.result(), QDialog::Accepted);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(QApplication::focusWidget(), d.field(c.focus));
    }
    // With lambs in the litter the weeks to lambing are asked for again, by name.
    test::ScriptedPrompter prompter;
    InraEweDialog d(nullptr, prompter);
    d.show();
    fillEwe(d);
    d.field(F::WeeksToLambing)->clear();
    d.okButton()->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(prompter.last().text,
              "Doğuma kalan süre (hafta) girilmedi: 0 ile 21 arasında bir değer giriniz!");
}

// The young goat is taken at her adult weight and refused above it; a kid of 0.5 kg is refused at the
// weight's range.
TEST(InraYoungGoatDialogTest, RefusesAWeightAboveTheAdultWeight) {
    using F = InraYoungGoatDialog::Field;
    const Typed<F> cases[] = {
        {F::LiveWeight, "60", "60.00", nullptr, F::LiveWeight},
        {F::LiveWeight, "60.5", "60.50", "Ağırlık (kg) en fazla ergin ağırlık (60 kg) olmalıdır.",
         F::LiveWeight},
        {F::LiveWeight, "80", "80.00", "Ağırlık (kg) en fazla ergin ağırlık (60 kg) olmalıdır.",
         F::LiveWeight},
        {F::LiveWeight, "0,5", "0.50", "Ağırlık (kg) 5 ile 120 arasında olmalıdır!", F::LiveWeight},
        {F::LiveWeight, "5", "5.00", nullptr, F::LiveWeight},
        {F::AdultWeight, "0", "0.00", "Ergin ağırlık (kg) 20 ile 120 arasında olmalıdır!", F::AdultWeight},
        {F::DailyGain, "1", "1.000", "Ağırlık artışı (kg/gün) 0 ile 0.5 arasında olmalıdır!", F::DailyGain},
    };
    for (const auto& c : cases) {
        test::ScriptedPrompter prompter;
        InraYoungGoatDialog d(nullptr, prompter);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.field(F::Age)->setFieldText("8");
        d.field(F::LiveWeight)->setFieldText("30");
        d.field(F::DailyGain)->setFieldText("0.1");
        d.field(F::AdultWeight)->setFieldText("60");
        expectTyped(d, prompter, c);
    }
}

TEST(InraYoungGoatDialogTest, StartsOnFemaleAlpineAndRequiresEveryNumber) {
    using F = InraYoungGoatDialog::Field;
    test::ScriptedPrompter prompter;
    InraYoungGoatDialog d(nullptr, prompter);
    d.show();
    EXPECT_EQ(itemsOf(d.sexBox()), (QStringList{"Dişi", "Erkek"}));
    EXPECT_EQ(d.sexBox()->currentText(), "Dişi");
    EXPECT_EQ(d.breedBox()->currentText(), "Alpine");
    d.okButton()->click();
    EXPECT_EQ(d.focusWidget(), d.field(F::Age));
    EXPECT_EQ(prompter.last().text, "Yaş (ay) girilmedi: 0 ile 36 arasında bir değer giriniz!");
    d.field(F::Age)->setFieldText("4");
    d.field(F::LiveWeight)->setFieldText("20");
    d.field(F::DailyGain)->setFieldText("0.1");
    d.okButton()->click();
    EXPECT_EQ(d.focusWidget(), d.field(F::AdultWeight));
    EXPECT_EQ(prompter.last().text, "Ergin ağırlık (kg) girilmedi: 20 ile 120 arasında bir değer giriniz!");
    d.field(F::AdultWeight)->setFieldText("60");
    test::walkShot(d, "inra_young_goat_form");
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.inputs().cSex, InraGoatSex::Female);
    EXPECT_DOUBLE_EQ(d.inputs().nDailyGain, 0.1);
    EXPECT_EQ(prompter.messages.size(), 2u);
}

}  // namespace
}  // namespace navo
