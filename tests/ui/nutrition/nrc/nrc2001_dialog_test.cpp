// The NRC 2001 dialog driven as a user would: the animal type's layout and defaults, the return to the
// opening type, the number fields, the grazing and breed controls, and OK's refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/nutrition/nrc/nrc2001_model.h"
#include "support/scripted_prompter.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"

namespace navo {
namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;

ModelNumberEdit* field(const Nrc2001Dialog& d, int page, std::size_t item) {
    return qobject_cast<ModelNumberEdit*>(d.control(page, item));
}
QComboBox* box(const Nrc2001Dialog& d, int page, std::size_t item) {
    return qobject_cast<QComboBox*>(d.control(page, item));
}
QAbstractButton* button(const Nrc2001Dialog& d, int page, std::size_t item) {
    return qobject_cast<QAbstractButton*>(d.control(page, item));
}

// Chooses a list item as a user does: the box is changed, then the deferred handling runs.
void choose(QComboBox* b, int index) {
    b->setCurrentIndex(index);
    emit b->activated(index);
    QApplication::processEvents();
}

void typeInto(QWidget* f, const QString& text) {
    f->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
    QTest::keyClicks(f, text);
}

// Leaves the focused field by Tab.
void leave(QWidget* f) {
    QTest::keyClick(f, Qt::Key_Tab);
}

// The remembered pages of a lactating cow, grazing on hilly ground.
Nrc2001PageValues rememberedCow() {
    auto v = nrc2001DefaultPages();
    v[0][P1::Age] = "48";
    v[0][P1::Weight] = "600";
    v[0][P1::DaysPregnant] = "0";
    v[0][P1::DaysInMilk] = "140";
    v[0][P1::Lactation] = "3";
    v[1][P2::MatureFromBreed] = ".T.";
    v[1][P2::BirthFromMature] = ".T.";
    v[1][P2::MilkYield] = "30.0";
    v[1][P2::MilkFat] = "3.50";
    v[1][P2::CrudeProtein] = ".F.";
    v[1][P2::TrueProtein] = ".T.";
    v[1][P2::MilkProtein] = "3.20";
    v[2][P3::NotGrazing] = ".F.";
    v[2][P3::Grazing] = ".T.";
    v[2][P3::Topography] = "2";
    v[2][P3::Distance] = "500";
    v[2][P3::Trips] = "2";
    return nrc2001Remembered(v);
}

TEST(Nrc2001DialogTest, AFreshDialogOpensOnALactatingCow) {
    test::ScriptedPrompter prompter;
    Nrc2001Dialog d(nullptr, prompter, {});
    EXPECT_EQ(d.windowTitle(), "Süt Sığırı BM İhtiyaçları Tahmini");
    EXPECT_EQ(d.tabs()->count(), 3);
    EXPECT_EQ(d.tabs()->tabText(2), "Menajman/Çevre");
    EXPECT_EQ(box(d, 0, P1::Type)->currentText(), "Süt Veren İnek");
    EXPECT_EQ(field(d, 0, P1::Condition)->text(), "3");
    EXPECT_EQ(field(d, 0, P1::CalvingAge)->text(), "24");
    EXPECT_TRUE(field(d, 0, P1::DaysInMilk)->isEnabled());
    EXPECT_FALSE(field(d, 0, P1::Gain)->isEnabled());
    EXPECT_FALSE(field(d, 0, P1::CalfWeight)->isEnabled());
    EXPECT_FALSE(field(d, 2, P3::PrevTemperature)->isEnabled());
    EXPECT_FALSE(d.control(2, P3::Topography)->isEnabled());
    EXPECT_EQ(d.distanceLabel()->text(), "Otlak ve sağım merkezi arasındaki mesafe (m):");
    EXPECT_EQ(d.currentValues(), nrc2001DefaultPages());
}

TEST(Nrc2001DialogTest, TheCalfClosesPagesTwoAndThreeAndTheOpeningTypeRestoresAll) {
    test::ScriptedPrompter prompter;
    Nrc2001Dialog d(nullptr, prompter, rememberedCow());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A remembered grazing cow finds her pasture controls open.
    EXPECT_TRUE(d.control(2, P3::Topography)->isEnabled());
    EXPECT_TRUE(d.control(2, P3::Trips)->isEnabled());
    EXPECT_TRUE(button(d, 1, P2::TrueProtein)->isChecked());

    choose(box(d, 0, P1::Type), 3);  // "Buzağı/Dana"
    EXPECT_FALSE(d.page(1)->isEnabled());
    EXPECT_FALSE(d.page(2)->isEnabled());
    EXPECT_TRUE(field(d, 0, P1::CalfWeight)->isEnabled());
    EXPECT_EQ(field(d, 0, P1::CalfWeight)->text(), "");
    EXPECT_EQ(field(d, 0, P1::CalfTemperature)->text(), "20.0");
    EXPECT_EQ(box(d, 0, P1::CalfFeeding)->currentIndex(), 0);
    EXPECT_TRUE(field(d, 0, P1::Gain)->isEnabled());
    EXPECT_FALSE(field(d, 0, P1::Age)->isEnabled());
    EXPECT_EQ(field(d, 0, P1::Age)->text(), "");

    choose(box(d, 0, P1::Type), 1);  // "Kurudaki İnek": the dry cow's defaults
    EXPECT_TRUE(d.page(1)->isEnabled());
    EXPECT_FALSE(field(d, 1, P2::MilkYield)->isEnabled());
    EXPECT_EQ(field(d, 1, P2::MilkProtein)->text(), "3.40");
    EXPECT_TRUE(button(d, 1, P2::CrudeProtein)->isChecked());
    EXPECT_TRUE(d.control(2, P3::Trips)->isEnabled());  // a grazing dry cow's walk reads her trips
    // Her walk is the lactating cow's: distance to the parlour times her one-way trips.
    EXPECT_EQ(d.distanceLabel()->text(), "Otlak ve sağım merkezi arasındaki mesafe (m):");

    choose(box(d, 0, P1::Type), 0);  // back to the opening type: everything remembered returns
    EXPECT_EQ(field(d, 0, P1::Weight)->text(), "600");
    EXPECT_EQ(field(d, 1, P2::MilkYield)->text(), "30.0");
    EXPECT_TRUE(button(d, 1, P2::TrueProtein)->isChecked());
    EXPECT_EQ(box(d, 2, P3::Topography)->currentText(), "Tepeli");
    EXPECT_TRUE(d.control(2, P3::Trips)->isEnabled());
    EXPECT_EQ(d.currentValues()[1], rememberedCow()[1]);

    choose(box(d, 0, P1::Type), 2);  // "Damızlık Düve": gain and box open, previous temperature and wind
    EXPECT_TRUE(field(d, 0, P1::Gain)->isEnabled());
    EXPECT_TRUE(button(d, 0, P1::GainFromModel)->isEnabled());
    EXPECT_TRUE(field(d, 2, P3::PrevTemperature)->isEnabled());
    EXPECT_EQ(field(d, 2, P3::WindSpeed)->text(), "1");
}

// A calf's dialog opens again on the weight, temperature, feeding programme and target gain it was given.
TEST(Nrc2001DialogTest, ACalfReopensWithEverythingItWasGiven) {
    test::ScriptedPrompter prompter;
    Nrc2001PageValues calf = nrc2001DefaultPages();
    calf[0][P1::Type] = "4";
    calf[0][P1::CalfWeight] = "45.0";
    calf[0][P1::CalfTemperature] = "15.0";
    calf[0][P1::CalfFeeding] = "2";
    calf[0][P1::Gain] = "500";
    const Nrc2001PageValues remembered = nrc2001Remembered(calf);
    EXPECT_EQ(remembered[0][P1::Gain], "500");
    EXPECT_TRUE(remembered[0][P1::GainFromModel].empty());
    Nrc2001Dialog d(nullptr, prompter, remembered);
    EXPECT_EQ(box(d, 0, P1::Type)->currentText(), "Buzağı/Dana");
    EXPECT_EQ(field(d, 0, P1::Gain)->text(), "500");
    EXPECT_TRUE(field(d, 0, P1::Gain)->isEnabled());
    EXPECT_EQ(field(d, 0, P1::CalfWeight)->text(), "45.0");
    EXPECT_EQ(box(d, 0, P1::CalfFeeding)->currentIndex(), 1);
    // A lactating cow has no target gain to remember.
    calf[0][P1::Type] = "1";
    EXPECT_TRUE(nrc2001Remembered(calf)[0][P1::Gain].empty());
}

TEST(Nrc2001DialogTest, NumberFieldsBreedAndProteinButtons) {
    test::ScriptedPrompter prompter;
    Nrc2001Dialog d(nullptr, prompter, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    QWidget* age = field(d, 0, P1::Age);
    typeInto(age, "2,5");
    leave(age);
    EXPECT_EQ(field(d, 0, P1::Age)->text(), "2.5");  // a whole-number field never cuts the fraction
    QWidget* score = field(d, 0, P1::Condition);
    typeInto(score, "");
    field(d, 0, P1::Condition)->clear();
    leave(score);
    EXPECT_EQ(field(d, 0, P1::Condition)->text(), "");  // a cleared score stays empty, for OK to ask

    d.tabs()->setCurrentIndex(2);
    QWidget* temperature = field(d, 2, P3::Temperature);
    typeInto(temperature, "-3");
    leave(temperature);
    EXPECT_EQ(field(d, 2, P3::Temperature)->text(), "-3");
    QWidget* hair = field(d, 2, P3::HairDepth);
    typeInto(hair, "1");
    leave(hair);
    EXPECT_EQ(field(d, 2, P3::HairDepth)->text(), "1.00");

    d.tabs()->setCurrentIndex(1);
    QWidget* fat = field(d, 1, P2::MilkFat);
    typeInto(fat, "3,5");
    leave(fat);
    EXPECT_EQ(field(d, 1, P2::MilkFat)->text(), "3.50");
    button(d, 1, P2::MatureFromBreed)->click();
    EXPECT_EQ(field(d, 1, P2::MatureWeight)->text(), "682");
    button(d, 1, P2::BirthFromMature)->click();
    EXPECT_EQ(field(d, 1, P2::BirthWeight)->text(), "42.8");
    choose(box(d, 1, P2::Breed), 4);  // Jersey
    EXPECT_EQ(field(d, 1, P2::MatureWeight)->text(), "454");
    EXPECT_EQ(field(d, 1, P2::BirthWeight)->text(), "28.49");
    button(d, 1, P2::TrueProtein)->click();
    EXPECT_EQ(field(d, 1, P2::MilkProtein)->text(), "3.16");
    button(d, 1, P2::CrudeProtein)->click();
    EXPECT_EQ(field(d, 1, P2::MilkProtein)->text(), "3.40");

    // Grazing opens the pasture of a cow: terrain, distance and trips.
    button(d, 2, P3::Grazing)->click();
    EXPECT_TRUE(d.control(2, P3::Distance)->isEnabled());
    EXPECT_TRUE(d.control(2, P3::Trips)->isEnabled());
    button(d, 2, P3::NotGrazing)->click();
    EXPECT_FALSE(d.control(2, P3::Topography)->isEnabled());
}

// A grazing animal's walk box is open when the run reads it: a cow's walk, dry or in milk, is her
// distance times her one-way trips; a heifer's grazing activity reads only the terrain. A dry cow's
// trips typed reach her activity, a number past their range is refused by name in the open box, and
// blank trips are taken as none.
TEST(Nrc2001DialogTest, TheWalkBoxesAreOpenForTheAnimalsWhoseRunReadsThem) {
    struct Case {
        int type;  // the item of the type list
        bool walk;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.type);
        test::ScriptedPrompter prompter;
        Nrc2001Dialog d(nullptr, prompter, {});
        choose(box(d, 0, P1::Type), c.type);
        button(d, 2, P3::Grazing)->click();
        EXPECT_TRUE(d.control(2, P3::Topography)->isEnabled());
        EXPECT_EQ(d.control(2, P3::Distance)->isEnabled(), c.walk);
        EXPECT_EQ(d.control(2, P3::Trips)->isEnabled(), c.walk);
    }

    test::ScriptedPrompter prompter;
    Nrc2001Dialog d(nullptr, prompter, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    choose(box(d, 0, P1::Type), 1);  // "Kurudaki İnek"
    field(d, 0, P1::Age)->setFieldText("60");
    field(d, 0, P1::Weight)->setFieldText("650");
    field(d, 0, P1::DaysPregnant)->setFieldText("0");
    button(d, 1, P2::MatureFromBreed)->click();
    button(d, 1, P2::BirthFromMature)->click();
    button(d, 2, P3::Grazing)->click();
    field(d, 2, P3::Distance)->setFieldText("1000");
    d.tabs()->setCurrentIndex(2);
    typeInto(field(d, 2, P3::Trips), "12");
    leave(field(d, 2, P3::Trips));
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompter.last().text, "Tek yönlü gidiş (adet/gün) 0 ile 10 arasında olmalıdır: 12");
    EXPECT_EQ(QApplication::focusWidget(), field(d, 2, P3::Trips));
    field(d, 2, P3::Trips)->setFieldText("2");
    d.tamamButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const Nrc2001Inputs in = nrc2001InputsFromPages(d.values());
    EXPECT_EQ(in.nOneWayTrips, 2);
    // 1 km x 2 trips x 0.00045 x 650 kg + 0.0012 x 650 kg, on flat ground.
    EXPECT_NEAR(computeNrc2001(in).maintenance.nActivityNEm, 0.585 + 0.78, 1e-9);

    test::ScriptedPrompter blankPrompter;
    Nrc2001Dialog again(nullptr, blankPrompter, d.values());
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_TRUE(again.control(2, P3::Trips)->isEnabled());
    EXPECT_EQ(field(again, 2, P3::Trips)->text(), "2");
    // The model reads her trips: a blank is no number of trips, and is named; 0 is a day without a walk.
    field(again, 2, P3::Trips)->clear();
    again.tamamButton()->click();
    EXPECT_TRUE(again.isVisible());
    ASSERT_EQ(blankPrompter.messages.size(), 1u);
    EXPECT_EQ(blankPrompter.last().text,
              "Tek yönlü gidiş (adet/gün) girilmedi: 0 ile 10 arasında bir tam sayı giriniz!");
    EXPECT_EQ(QApplication::focusWidget(), field(again, 2, P3::Trips));
    field(again, 2, P3::Trips)->setFieldText("0");
    again.tamamButton()->click();
    ASSERT_EQ(again.result(), QDialog::Accepted);
    EXPECT_NEAR(computeNrc2001(nrc2001InputsFromPages(again.values())).maintenance.nActivityNEm, 0.78, 1e-9);
}

TEST(Nrc2001DialogTest, OkRefusesWithFocusOrMessageAndGivesTheValues) {
    test::ScriptedPrompter prompter;
    auto remembered = rememberedCow();
    Nrc2001Dialog d(nullptr, prompter, remembered);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A blank required field: its tab comes to the front and it is named with its range.
    field(d, 1, P2::MilkYield)->clear();
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.tabs()->currentIndex(), 1);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "Süt verimi (kg/gün) girilmedi: 0.1 ile 99.9 arasında bir değer giriniz!");
    field(d, 1, P2::MilkYield)->setFieldText("30.0");

    // A score outside 1 to 5 is refused with a message; one with a fraction, typed and left, stays as
    // typed and is refused as no whole number, never run as 2.
    field(d, 0, P1::Condition)->setFieldText("6");
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.last().text, "Kondüsyon skoru 1 ile 5 arasında olmalıdır!");
    d.tabs()->setCurrentIndex(0);
    typeInto(field(d, 0, P1::Condition), "2.75");
    leave(field(d, 0, P1::Condition));
    EXPECT_EQ(field(d, 0, P1::Condition)->text(), "2.75");
    d.tabs()->setCurrentIndex(2);
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompter.last().text, "Kondüsyon skoru 1 ile 5 arasında bir tam sayı olmalıdır!");
    EXPECT_EQ(d.tabs()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), field(d, 0, P1::Condition));
    EXPECT_EQ(field(d, 0, P1::Condition)->text(), "2.75");
    field(d, 0, P1::Condition)->setFieldText("3");

    // A cow no farm keeps, typed: refused with the field and the cow's range named, on the field's tab,
    // the focus in the field and what was typed kept; a cow giving milk has its fat and protein, never
    // 0 % nor blank.
    const struct {
        int page;
        std::size_t item;
        const char* typed;
        const char* kept;
        const char* message;
    } cows[] = {
        {0, P1::Weight, "100", "100", "Canlı ağırlık (kg) 250 ile 999 arasında olmalıdır: 100"},
        {0, P1::Age, "0", "0", "Yaş (ay) 18 ile 300 arasında olmalıdır: 0"},
        {0, P1::Lactation, "0", "0", "Laktasyon sayısı 1 ile 20 arasında olmalıdır: 0"},
        {1, P2::MilkFat, "38", "38.00", "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 38.00"},
        {1, P2::MilkFat, "0", "0.00", "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 0.00"},
        {1, P2::MilkProtein, "0", "0.00", "Süt proteini (%) 1.50 ile 7.00 arasında olmalıdır: 0.00"},
        {2, P3::Temperature, "56", "56", "Sıcaklık (°C) -50 ile 55 arasında olmalıdır: 56"},
    };
    for (const auto& c : cows) {
        d.tabs()->setCurrentIndex(c.page);
        ModelNumberEdit* f = field(d, c.page, c.item);
        const QString before = f->text();
        typeInto(f, c.typed);
        leave(f);
        d.tabs()->setCurrentIndex(2);
        d.tamamButton()->click();
        EXPECT_TRUE(d.isVisible()) << c.typed;
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(d.tabs()->currentIndex(), c.page) << c.message;
        EXPECT_EQ(QApplication::focusWidget(), f) << c.message;
        EXPECT_EQ(f->text(), c.kept) << c.message;
        f->setFieldText(before);
    }
    // Her lactose may be left out: blank, it is not given.
    field(d, 1, P2::MilkLactose)->clear();

    // A TDN that is no number is refused by name as no number, never read as the digits it holds.
    QComboBox* tdn = box(d, 2, P3::Tdn);
    tdn->setEditText("6a5");
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompter.last().text, "Rasyon TSBM oranı bir sayı olmalıdır: 6a5");
    EXPECT_EQ(tdn->currentText(), "6a5");

    // A TDN typed with a comma is read and remembered as a number.
    tdn->setEditText("62,5");
    d.tamamButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.values()[2][P3::Tdn], "62.5");
    EXPECT_EQ(d.values()[0][P1::Weight], "600");
    EXPECT_EQ(d.values()[1][P2::MilkFat], "3.50");
    EXPECT_EQ(d.values()[1][P2::MilkLactose], "");
    EXPECT_DOUBLE_EQ(nrc2001InputsFromPages(d.values()).nMilkLactose, 0);
    EXPECT_EQ(nrc2001InputsFromPages(d.values()).nRationTdnPct, 62.5);
}

}  // namespace
}  // namespace navo
