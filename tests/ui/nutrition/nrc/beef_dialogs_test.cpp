// The NRC 2000 beef model's dialogs driven as a user would: the type, the tabs of each type, typing and
// leaving fields, the breed proposals, the refill and OK's refusals; and a run from its dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "../../common/dialog_driver.h"
#include "core/nutrition/nrc/beef_rows.h"
#include "support/scripted_prompter.h"
#include "ui/nutrition/nrc/beef_dialogs.h"

namespace navo {
namespace {

using Pages = std::array<std::vector<std::string>, 4>;

// Types `text` into a field and leaves it, as a user does.
void typeInto(BeefInputDialog& d, int page, std::size_t item, const QString& text) {
    // The page is brought to the front first, because Qt gives no keyboard focus to a field on a
    // hidden tab. `page` counts from 1, while the stored `pages` vectors count from 0.
    d.tabs()->setCurrentWidget(d.page(page));
    ModelNumberEdit* f = d.field(page, item);
    f->setFocus();
    // Selecting everything makes the first key replace the old content, so the helper also
    // overwrites a field that a test has already filled.
    f->selectAll();
    QTest::keyClicks(f, text);
    // Moving the focus to OK is what leaves the field: its rewriting and its warnings run now,
    // before the caller looks at the text. OK is focused here, not pressed.
    d.okButton()->setFocus();
    QApplication::processEvents();
}

// Clicks a radio button on its caption, as a user does.
void clickRadio(QRadioButton* b) {
    // QRadioButton takes a click only over its indicator and caption. A point 8 pixels from the
    // left edge hits it however wide the layout stretches the button, where the centre could miss.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Describes the steer of the worked case: "Öküz", 10 months, 350 kg gaining 1.2 kg/d to 550 kg, TDN 70 %;
// a cow is 30 months old.
void describeSteer(BeefInputDialog& d, BeefAnimal type = BeefAnimal::GrowFinish) {
    // Cows get 30 months because a lactating cow's age range starts at 18, so the steer's 10 would
    // be refused. The heifer and the bull keep 10.
    const bool cow = type == BeefAnimal::LactatingCow || type == BeefAnimal::DryCow;
    typeInto(d, 1, kP1Age, cow ? "30" : "10");
    // The index is set from code, which also works for the types whose sex list is closed. Index 1
    // is stored as "2", since list choices are kept counting from 1.
    d.list(1, kP1Sex)->setCurrentIndex(1);
    typeInto(d, 1, kP1LiveWeight, "350");
    typeInto(d, 1, kP1MatureWeight, "550");
    // The decimal comma is deliberate: the field reads "1,2" as 1.2 and shows "1.20" once left.
    typeInto(d, 1, kP1Gain, "1,2");
    // The fifth entry of the diet TDN list is 70, and it is stored as that number rather than as a
    // list position.
    d.list(2, kP2DietTdn)->setCurrentIndex(4);
}

// Fills the pasture inputs with a pasture that exists: 10 ha of 1,000 kg DM/ha at TDN 60 % for 10 animals
// for 10 days.
void fillPasture(BeefInputDialog& d) {
    // The grazing radio button must be clicked before this is called, because the pasture fields
    // are disabled until then and take no keys. All five values lie inside their ranges, so a test
    // can spoil one of them and know which one OK will name.
    for (const auto& [item, text] : {std::pair{kP2PastureArea, "10"},
                                     {kP2ForageMass, "1000"},
                                     {kP2PastureTdn, "60"},
                                     {kP2GrazingDays, "10"},
                                     {kP2GrazingAnimals, "10"}})
        typeInto(d, 2, item, text);
}

// Types 12 into every open input of the pregnancy and milk page that OK requires, for the types that have
// it.
void fillPage4(BeefInputDialog& d) {
    // The growing animal and the breeding bull have three tabs and a null fourth page, so callers
    // may use this helper for whatever type they test.
    if (!d.page(4)) return;
    // Twelve suits the very different ranges here, for example 1 to 20 for the peak week, 10 to 48
    // for the breeding age and 10 to 36 for the calving interval. Calf birth weight and milk fat
    // are left out and keep what the dialog proposes.
    for (std::size_t item : {kP4DaysPregnant, kP4DaysInMilk, kP4Lactations, kP4PeakMilk, kP4PeakWeek,
                             kP4LactationLength, kP4BreedingAge, kP4CalvingInterval})
        if (d.field(4, item)->isEnabled()) typeInto(d, 4, item, "12");
}

// Types are numbered from 1 to 5, and 0 means that none was chosen. A remembered number outside
// that range falls back to type 1, as the cases for 0 and 7 show, so the dialog does not open
// without a selection.
TEST(BeefTypeDialogTest, PreselectsTheLastTypeAndGivesTheChoice) {
    struct Case {
        int preselected;
        int expected;
    };
    for (const auto& c : {Case{0, 1}, Case{2, 2}, Case{5, 5}, Case{7, 1}}) {
        BeefTypeDialog d(nullptr, c.preselected);
        EXPECT_TRUE(d.typeButton(c.expected)->isChecked()) << c.preselected;
        d.okButton()->click();
        EXPECT_EQ(d.NHAYTIP(), c.expected);
    }
    // Type 3 is preselected here, yet cancelling must give 0: a caller can tell a cancelled dialog
    // from a confirmed preselection.
    BeefTypeDialog d(nullptr, 3);
    // The caption is compared exactly, including the ampersand that marks its shortcut letter and
    // the trailing blank.
    EXPECT_EQ(d.typeButton(2)->text(), QString::fromUtf8("&Süt Veren İnek "));
    d.cancelButton()->click();
    EXPECT_EQ(d.NHAYTIP(), 0);
}

// The type decides how many tabs exist and which controls are open. Empty remembered pages are
// passed, so the state seen here is the dialog's own starting state.
TEST(BeefInputDialogTest, TabsOfEachType) {
    test::ScriptedPrompter prompter;
    struct Case {
        BeefAnimal type;
        int tabs;
    };
    for (const auto& c :
         {Case{BeefAnimal::GrowFinish, 3}, Case{BeefAnimal::LactatingCow, 4}, Case{BeefAnimal::DryCow, 4},
          Case{BeefAnimal::BreedingHeifer, 4}, Case{BeefAnimal::BreedingBull, 3}}) {
        BeefInputDialog d(nullptr, prompter, c.type, {});
        // The count is asserted rather than expected, because the captions read next would mean
        // little with the wrong number of tabs.
        ASSERT_EQ(d.tabs()->count(), c.tabs) << int(c.type);
        EXPECT_EQ(d.tabs()->tabText(0), QString::fromUtf8("Hayvan tanımı"));
        // The second caption depends on the tab count: with four tabs the description goes on
        // there, with three the management page follows at once.
        EXPECT_EQ(d.tabs()->tabText(1), QString::fromUtf8(c.tabs == 4 ? "Tanım devamı..." : "Manejman"));
        // The sex is open for the growing animal alone. The diet eNDF list below is open for the
        // bull as well.
        EXPECT_EQ(d.list(1, kP1Sex)->isEnabled(), c.type == BeefAnimal::GrowFinish);
        EXPECT_EQ(d.dietEndfList()->isEnabled(),
                  c.type == BeefAnimal::GrowFinish || c.type == BeefAnimal::BreedingBull);
    }
}

// The whole path of one animal: a refused empty form, typed values, the page texts stored at OK,
// and the model run on those texts. A change in how any stage formats or reads a value shows up in
// the last two numbers.
TEST(BeefInputDialogTest, TheSteerGivesItsPagesAndNetEnergy) {
    test::ScriptedPrompter prompter;
    BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, {});
    d.show();
    // Focus checks need a window that is really on the screen, so the test stops here if it does
    // not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.field(1, kP1Condition)->text(), "5");
    EXPECT_EQ(d.field(3, kP3Temperature)->text(), "20");
    // An empty required input shows its tab and control, and is named with its range.
    d.okButton()->click();
    // A dialog that is still open has result 0, so this shows that OK did not close it.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(QApplication::focusWidget(), d.field(1, kP1Age));
    // Several required fields are blank at this point, but one OK gives one message, about the
    // first of them.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Yaş (ay) girilmedi: 2 ile 60 arasında bir tam sayı giriniz!");
    prompter.messages.clear();

    describeSteer(d);
    // A gain is aimed at in hundredths.
    EXPECT_EQ(d.field(1, kP1Gain)->text(), "1.20");
    typeInto(d, 3, kP3Temperature, "-5");  // a temperature takes a sign
    EXPECT_EQ(d.field(3, kP3Temperature)->text(), "-5");
    // The letter is dropped while typing, so "2a0" leaves 20. It also replaces the -5, which is
    // why the stored temperature below is 20.
    typeInto(d, 3, kP3Temperature, "2a0");
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    const BeefPageValues& v = d.values();
    // This fixes the stored form of the first page. Numbers keep the decimals their fields show,
    // lists are positions counted from 1, and radio buttons are ".T." or ".F.". Remembered pages
    // are handed back to the dialog in this same form.
    EXPECT_EQ(v.pages[0], (std::vector<std::string>{"10", "2", "350.0", "5", "550.0", "1.20", "1", ".T.",
                                                    ".F.", ".F.", "1", "1", "1"}));
    // The two lists of this page are stored differently: the diet TDN as its number, the
    // adjustment as the position of its entry, here the third.
    EXPECT_EQ(v.pages[1][kP2DietTdn], "70");
    EXPECT_EQ(v.pages[1][kP2NemAdjust], "3");
    EXPECT_EQ(v.pages[2][kP3Temperature], "20");
    // A type without the fourth tab stores an empty vector for it, not a vector of blank texts.
    EXPECT_TRUE(v.pages[3].empty());
    const BeefResult r = computeBeef(beefInputsFromPages(v));
    // The limit is compared as text, padded on the left to eleven characters, so the width and the
    // three decimals are tested along with the value.
    EXPECT_EQ(beefRows(r)[4].lower, "      6.043");
    EXPECT_DOUBLE_EQ(r.NE, 10.5864);
}

// The pages are reached with the keyboard because `typeInto` sets the focus itself and would hide
// where the dialog puts it. The environment page must start on the temperature.
TEST(BeefInputDialogTest, TheEnvironmentPageOpensOnItsTemperature) {
    test::ScriptedPrompter prompter;
    BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, {});
    d.show();
    // Key presses go to the widget with the focus, which exists only in an active window. Being
    // exposed is not enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_EQ(QApplication::focusWidget(), d.field(1, kP1Age));
    // The key is sent to the focused field, which passes it on to the tab widget. The focused
    // widget is looked up again for the next press because it has changed by then.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);  // to the second page
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);  // to the environment
    ASSERT_EQ(d.tabs()->currentWidget(), d.page(3));
    EXPECT_EQ(QApplication::focusWidget(), d.field(3, kP3Temperature));
}

// The upper limit of 2 is guarded twice: on leaving the field, with a warning that empties it, and
// at OK, with a message that keeps the text. Both are tested, since each covers a path the other
// does not.
TEST(BeefInputDialogTest, GainAboveTwoIsRefusedWhenLeftAndAtOk) {
    test::ScriptedPrompter prompter;
    BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The limit itself belongs to the range, so 2 is taken without a message and 2.01 is the first
    // hundredth refused.
    typeInto(d, 1, kP1Gain, "2");
    EXPECT_EQ(d.field(1, kP1Gain)->text(), "2.00");
    EXPECT_TRUE(prompter.messages.empty());
    typeInto(d, 1, kP1Gain, "2.01");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, "Çok yüksek CAA girişi...");
    // Leaving the field with too high a gain blanks it, unlike a refusal at OK. The text is
    // trimmed first, so a field that holds only blanks counts as empty too.
    EXPECT_TRUE(d.field(1, kP1Gain)->text().trimmed().isEmpty());

    // A second value typed at once into the refused field and confirmed with OK is checked there.
    describeSteer(d);
    ModelNumberEdit* gain = d.field(1, kP1Gain);
    // `typeInto` is not used here because it would leave the field and set off the warning
    // instead. Clicking OK from code does not move the focus, so the field still has it when OK
    // checks the value.
    gain->setFocus();
    gain->selectAll();
    QTest::keyClicks(gain, "2.5");
    d.okButton()->click();
    EXPECT_EQ(d.result(), 0);
    // One warning from leaving the field and one refusal from OK make two. A third would mean that
    // the same entry had been reported twice.
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.last().text, "Canlı ağırlık artışı 0.00 ile 2.00 arasında olmalıdır!");
    EXPECT_EQ(QApplication::focusWidget(), gain);
    gain->selectAll();
    QTest::keyClicks(gain, "2.0");
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// One value at a time is pushed out of range in a form that is otherwise complete. OK must name
// it, show its tab, focus its field and keep the number, then accept the dialog once a valid value
// is typed.
TEST(BeefInputDialogTest, OkRefusesInputsTheModelCannotUse) {
    struct Case {
        BeefAnimal type;
        int page;
        std::size_t item;
        const char* text;
        const char* message;
        // Rows that leave this out rely on 10 being valid for their field, as it is for the
        // grazing days, the peak week and the days pregnant.
        const char* accepted = "10";  // a value then accepted
    };
    // Many rows pair the nearest refused value with the limit itself: 49.9 kg is refused and 50 is
    // taken. The bull of 1601 kg has a mature weight of 550, yet the message gives 1600 as the
    // limit, so the fixed range is tested before the comparison of the two weights. A peak week of
    // 8.5 lies inside 1 to 20 but is refused for not being a whole number.
    const Case cases[] = {
        {BeefAnimal::GrowFinish, 1, kP1LiveWeight, "0", "Canlı ağırlık 50.0 ile 1200.0 arasında olmalıdır!",
         "350"},
        {BeefAnimal::GrowFinish, 1, kP1LiveWeight, "49,9",
         "Canlı ağırlık 50.0 ile 1200.0 arasında olmalıdır!", "50"},
        {BeefAnimal::LactatingCow, 1, kP1LiveWeight, "20",
         "Canlı ağırlık 150.0 ile 1200.0 arasında olmalıdır!", "550"},
        {BeefAnimal::LactatingCow, 1, kP1Age, "17", "Yaş (ay) 18 ile 300 arasında olmalıdır!", "18"},
        {BeefAnimal::GrowFinish, 1, kP1Age, "1", "Yaş (ay) 2 ile 60 arasında olmalıdır!", "2"},
        {BeefAnimal::BreedingBull, 1, kP1LiveWeight, "1601",
         "Canlı ağırlık 200.0 ile 1600.0 arasında olmalıdır!", "550"},
        {BeefAnimal::DryCow, 1, kP1Gain, "1,6", "Canlı ağırlık artışı 0.00 ile 1.50 arasında olmalıdır!",
         "1.5"},
        {BeefAnimal::GrowFinish, 1, kP1MatureWeight, "0",
         "Ergin ağırlık/Besi sonu ağırlığı 150.0 ile 1200.0 arasında olmalıdır!", "550"},
        {BeefAnimal::GrowFinish, 2, kP2GrazingAnimals, "0",
         "Otlayan hayvan sayısı 1 ile 100000 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 2, kP2GrazingDays, "0", "Otlama süresi 1 ile 3650 arasında olmalıdır!"},
        {BeefAnimal::GrowFinish, 2, kP2ForageMass, "249,9",
         "Otlak KM kitlesi 250.0 ile 10000.0 arasında olmalıdır!", "250"},
        {BeefAnimal::GrowFinish, 2, kP2ForageMass, "10001",
         "Otlak KM kitlesi 250.0 ile 10000.0 arasında olmalıdır!", "10000"},
        {BeefAnimal::GrowFinish, 2, kP2PastureArea, "0",
         "Birim otlak alanı 0.01 ile 100000.00 arasında olmalıdır!", "0,01"},
        {BeefAnimal::GrowFinish, 2, kP2PastureTdn, "29.99",
         "Otlak TSBM oranı (%) 30.00 ile 90.00 arasında olmalıdır!", "30"},
        {BeefAnimal::GrowFinish, 2, kP2PastureTdn, "90.01",
         "Otlak TSBM oranı (%) 30.00 ile 90.00 arasında olmalıdır!", "90"},
        {BeefAnimal::GrowFinish, 3, kP3Temperature, "-51", "Çevre sıcaklığı -50 ile 55 arasında olmalıdır!",
         "-50"},
        {BeefAnimal::GrowFinish, 3, kP3Temperature, "56", "Çevre sıcaklığı -50 ile 55 arasında olmalıdır!",
         "55"},
        {BeefAnimal::GrowFinish, 3, kP3PrevMonthTemp, "-41",
         "Önceki ayın sıcaklık ortalaması -40 ile 40 arasında olmalıdır!", "-40"},
        {BeefAnimal::GrowFinish, 3, kP3PrevMonthTemp, "41",
         "Önceki ayın sıcaklık ortalaması -40 ile 40 arasında olmalıdır!", "40"},
        {BeefAnimal::BreedingBull, 3, kP3Wind, "101", "Rüzgar hızı 0 ile 100 arasında olmalıdır!", "100"},
        {BeefAnimal::LactatingCow, 4, kP4PeakWeek, "0", "Pik verim zamanı 1 ile 20 arasında olmalıdır!"},
        {BeefAnimal::LactatingCow, 4, kP4PeakWeek, "8,5",
         "Pik verim zamanı 1 ile 20 arasında bir tam sayı olmalıdır!", "8"},
        {BeefAnimal::LactatingCow, 4, kP4PeakMilk, "0", "Pik süt verimi 1.00 ile 40.00 arasında olmalıdır!"},
        {BeefAnimal::LactatingCow, 4, kP4MilkFat, "20", "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır!",
         "4"},
        {BeefAnimal::BreedingHeifer, 4, kP4BreedingAge, "9",
         "Damızlıkta kullanma yaşı 10 ile 48 arasında olmalıdır!", "15"},
        {BeefAnimal::DryCow, 4, kP4CalfBirthWeight, "150",
         "Buzağı doğum ağırlığı 15.00 ile 80.00 arasında olmalıdır!", "40"},
        {BeefAnimal::BreedingHeifer, 4, kP4CalvingInterval, "0",
         "Buzağılama aralığı 10.00 ile 36.00 arasında olmalıdır!", "12"},
        {BeefAnimal::DryCow, 4, kP4DaysPregnant, "283", "Gebelikte süre 0 ile 282 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        // A new prompter and dialog for each row keep an earlier row's messages and values out of
        // this one.
        test::ScriptedPrompter prompter;
        BeefInputDialog d(nullptr, prompter, c.type, {});
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        describeSteer(d, c.type);
        fillPage4(d);
        // Grazing is switched on for all rows, not just those about pasture, so that the pasture
        // fields are open and checked.
        clickRadio(d.radio(2, kP2Grazing));
        fillPasture(d);
        // This comes after all the filling, so the bad value overwrites a good one and stands
        // alone as the reason for a refusal. Leaving the field may rewrite its text, "49,9"
        // becoming "49.9", so the check below compares numbers rather than texts.
        typeInto(d, c.page, c.item, c.text);
        d.okButton()->click();
        EXPECT_EQ(d.result(), 0) << c.message;
        ASSERT_FALSE(prompter.messages.empty()) << c.message;
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(d.tabs()->currentWidget(), d.page(c.page)) << c.message;
        EXPECT_EQ(QApplication::focusWidget(), d.field(c.page, c.item)) << c.message;
        // Nothing typed is lost: the refused value stays for the user to mend.
        EXPECT_DOUBLE_EQ(modelFieldValue(d.field(c.page, c.item)->text().toStdString()),
                         modelFieldValue(c.text))
            << c.message;
        typeInto(d, c.page, c.item, c.accepted);
        d.okButton()->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.message;
    }
}

// A growing animal and a breeding heifer heavier than the final or mature weight typed for them are
// refused at OK with the live weight named, its range and the dialog kept as typed; equal is taken, and a
// cow or a bull may weigh more.
TEST(BeefInputDialogTest, ALiveWeightAboveTheFinalWeightIsRefusedForGrowingTypes) {
    // Here both weights lie inside their own ranges and only their relation is at fault. The upper
    // limit in the message is therefore the final weight typed, not the fixed limit of the type.
    struct Case {
        BeefAnimal type;
        const char* live;
        const char* final;
        const char* message;     // null: taken
        const char* shown = "";  // the live weight the refused dialog keeps
        // The gain belongs to the case because it decides whether the bull is held to his mature
        // weight.
        const char* gain = "1,2";
    };
    // The limit is inclusive: 550 against 550 passes and 550.1 does not. For the bull it depends
    // on the gain: 1100 kg against 900 is refused while he gains 1.2 kg a day and taken at a gain
    // of 0. The dry cow is taken above her mature weight even with a gain of 1.2.
    const Case cases[] = {
        {BeefAnimal::GrowFinish, "550", "550", nullptr},
        {BeefAnimal::GrowFinish, "550,1", "550",
         "Canlı ağırlık 50.0 ile 550.0 arasında olmalıdır: Ergin ağırlık/Besi sonu ağırlığı değerini aşamaz!",
         "550.1"},
        {BeefAnimal::GrowFinish, "350", "150",
         "Canlı ağırlık 50.0 ile 150.0 arasında olmalıdır: Ergin ağırlık/Besi sonu ağırlığı değerini aşamaz!",
         "350.0"},
        {BeefAnimal::BreedingHeifer, "560", "550",
         "Canlı ağırlık 100.0 ile 550.0 arasında olmalıdır: Ergin ağırlık/Besi sonu ağırlığı değerini "
         "aşamaz!",
         "560.0"},
        {BeefAnimal::BreedingHeifer, "550", "550", nullptr},
        {BeefAnimal::DryCow, "650", "550", nullptr},
        {BeefAnimal::BreedingBull, "1100", "900",
         "Canlı ağırlık 200.0 ile 900.0 arasında olmalıdır: Ergin ağırlık/Besi sonu ağırlığı değerini "
         "aşamaz!",
         "1100.0"},
        {BeefAnimal::BreedingBull, "1100", "900", nullptr, "", "0"},  // kept as he is
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(int(c.type)) + " " + c.live + " " + c.final;
        test::ScriptedPrompter prompter;
        BeefInputDialog d(nullptr, prompter, c.type, {});
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        describeSteer(d, c.type);
        fillPage4(d);
        // The weights and the gain replace those from `describeSteer`, so they have to be typed
        // after it.
        typeInto(d, 1, kP1LiveWeight, c.live);
        typeInto(d, 1, kP1MatureWeight, c.final);
        typeInto(d, 1, kP1Gain, c.gain);
        // Another page is put in front, so the later check on the first page shows that OK itself
        // brought it back.
        d.tabs()->setCurrentWidget(d.page(2));
        d.okButton()->click();
        if (!c.message) {
            EXPECT_EQ(d.result(), QDialog::Accepted) << name;
            // An accepted animal must not cause a warning while its fields are typed and left,
            // either.
            EXPECT_TRUE(prompter.messages.empty()) << name;
            continue;
        }
        EXPECT_EQ(d.result(), 0) << name;
        ASSERT_EQ(prompter.messages.size(), 1u) << name;
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(d.tabs()->currentWidget(), d.page(1)) << name;
        EXPECT_EQ(QApplication::focusWidget(), d.field(1, kP1LiveWeight)) << name;
        EXPECT_EQ(d.field(1, kP1LiveWeight)->text(), c.shown) << name;
        // An untouched field shows that the refusal did not reset the form. The value is 10
        // because no row with a message is a cow, and cows are typed as 30 months.
        EXPECT_EQ(d.field(1, kP1Age)->text(), "10") << name;
        // The same animal at its final weight is taken.
        typeInto(d, 1, kP1LiveWeight, c.final);
        d.okButton()->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << name;
        // Both texts come out with one decimal, so equal weights are equal as strings, for example
        // "550.0" twice.
        EXPECT_EQ(d.values().pages[0][kP1LiveWeight], d.values().pages[0][kP1MatureWeight]) << name;
    }
}

// A pregnant heifer with no equivalent empty weight left beside her conceptus is refused at OK by name,
// on her live weight; a heavier heifer is taken.
TEST(BeefInputDialogTest, APregnantHeiferLighterThanHerConceptusIsRefused) {
    test::ScriptedPrompter prompter;
    BeefInputDialog d(nullptr, prompter, BeefAnimal::BreedingHeifer, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    describeSteer(d, BeefAnimal::BreedingHeifer);
    fillPage4(d);
    // Each value is valid alone: 130 kg is above the heifer's lower limit of 100, 264 days is
    // within 282, and 73.21 kg is within 80. Only together do they leave an empty weight of 55.4
    // kg against a conceptus of 97.0 kg, so no range check can catch this.
    typeInto(d, 1, kP1LiveWeight, "130");
    typeInto(d, 1, kP1MatureWeight, "1000");
    typeInto(d, 1, kP1Gain, "0,5");
    typeInto(d, 4, kP4DaysPregnant, "264");
    typeInto(d, 4, kP4CalfBirthWeight, "73,21");
    d.okButton()->click();
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(prompter.messages.size(), 1u);
    // The message repeats the three weights typed and the two derived ones, rounded as shown. A
    // change in the model's empty weight or conceptus calculation will alter this text.
    EXPECT_EQ(
        prompter.last().text,
        "Canlı ağırlık 130.0 Kg, ergin ağırlık 1000.0 Kg ve buzağı doğum ağırlığı 73.21 Kg birlikte, gebelik "
        "ürününe göre çok küçük bir boş ağırlık veriyor: düvenin eşdeğer boş ağırlığı 55.4 Kg, 264 günlük "
        "gebelik ürünü 97.0 Kg. Canlı ağırlığı artırınız ya da ergin ağırlığı veya buzağı doğum "
        "ağırlığını düşürünüz!");
    EXPECT_EQ(d.tabs()->currentWidget(), d.page(1));
    EXPECT_EQ(QApplication::focusWidget(), d.field(1, kP1LiveWeight));
    // Raising the live weight alone is enough, which shows that the refusal depends on the
    // combination and not on the other values.
    typeInto(d, 1, kP1LiveWeight, "250");
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// Types `text` into the edit field of a list and leaves it.
void typeIntoList(BeefInputDialog& d, int page, QComboBox* list, const QString& text) {
    d.tabs()->setCurrentWidget(d.page(page));
    // The keys go to the line edit inside the combo box, so the list has to be editable:
    // `lineEdit()` is null for any other.
    list->lineEdit()->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), text);
    d.okButton()->setFocus();
    QApplication::processEvents();
}

// A number typed into a list is rewritten when the list is left (a decimal comma read as the point, the
// fraction kept); a text that is no number, or a value the model cannot use, is refused at OK with the
// field named and focused.
TEST(BeefInputDialogTest, TypedListValuesAreRewrittenAndRefusedByName) {
    struct Case {
        int page;
        // The diet eNDF list has its own accessor and no item number on the page, so the count,
        // which is no valid item, stands for it.
        std::size_t item;  // kP2Count: the diet eNDF list
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        // Letters never reach the list (a letter typed over its number gives the number back).
        {2, kP2DietTdn, ".", "Rasyon TSBM oranı (%) bir sayı olmalıdır: ."},
        {2, kP2DietTdn, "30", "Rasyon TSBM oranı (%) 40 ile 95 arasında olmalıdır!"},
        {2, kP2NemAdjust, "200", "NEy düzeltme oranı (%) 50 ile 150 arasında olmalıdır!"},
        {2, kP2Count, "1.2.3", "Rasyon eNDF düzeyi bir sayı olmalıdır: 1.2.3"},
        {3, kP3HairDepth, "9", "Efektif kıl uzunluğu 0.0 ile 5.0 arasında olmalıdır!"},
        {1, kP1Condition, "12", "Kondüsyon skoru 1 ile 9 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test::ScriptedPrompter prompter;
        BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, {});
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        describeSteer(d);
        QWidget* control = nullptr;
        // The page is tested together with the item because item numbers start again on each page:
        // the same number means another input elsewhere. The condition score is a plain number
        // field, so it is typed and looked up differently from the lists.
        if (c.item == kP1Condition && c.page == 1) {
            typeInto(d, 1, kP1Condition, c.text);
            control = d.field(1, kP1Condition);
        } else {
            QComboBox* list = c.item == kP2Count ? d.dietEndfList() : d.list(c.page, c.item);
            typeIntoList(d, c.page, list, c.text);
            control = list;
        }
        d.okButton()->click();
        EXPECT_EQ(d.result(), 0);
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(d.tabs()->currentWidget(), d.page(c.page));
        QWidget* focus = QApplication::focusWidget();
        // Focusing an editable combo box can put the focus on the line edit inside it, so either
        // the control or its direct child is accepted.
        EXPECT_TRUE(focus == control || (focus && focus->parentWidget() == control));
    }

    // The second half types valid numbers that need not be list entries and follows them from the
    // shown text through the stored pages to the model's inputs.
    test::ScriptedPrompter prompter;
    BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    describeSteer(d);
    typeIntoList(d, 2, d.list(2, kP2DietTdn), "62,5");
    // Leaving the list pads the number on the left to eleven characters, so these comparisons are
    // sensitive to blanks.
    EXPECT_EQ(d.list(2, kP2DietTdn)->currentText(), "       62.5");
    typeIntoList(d, 2, d.list(2, kP2NegAdjust), "105");
    EXPECT_EQ(d.list(2, kP2NegAdjust)->currentText(), "        105");
    typeIntoList(d, 2, d.dietEndfList(), "15");
    EXPECT_EQ(d.dietEndfList()->currentText(), "       15.0");
    typeIntoList(d, 3, d.list(3, kP3HairDepth), "1,3");
    EXPECT_EQ(d.list(3, kP3HairDepth)->currentText(), "        1.3");
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.messages.empty());
    // A TDN that is typed is stored as its number, so 62.5 survives although a position could not
    // express it.
    EXPECT_EQ(d.values().pages[1][kP2DietTdn], "62.5");
    EXPECT_EQ(d.values().pages[2][kP3HairDepth], "2");  // the typed depth is the list's second entry
    // The percentages arrive as fractions, 62.5 as 0.625 and 105 as 1.05, while the eNDF stays a
    // percentage. The hair depth goes back from position 2 to 1.3.
    const BeefInputs in = beefInputsFromPages(d.values());
    EXPECT_DOUBLE_EQ(in.nDietTdn, 0.625);
    EXPECT_DOUBLE_EQ(in.nNEgAdjust, 1.05);
    EXPECT_DOUBLE_EQ(in.nDietEndfPercent, 15);
    EXPECT_DOUBLE_EQ(in.nHairDepth, 1.3);
}

// The choice of grazing decides whether the pasture inputs count. Switched on, a blank one stops
// OK; switched off, the same blank and an out-of-range value are both passed over.
TEST(BeefInputDialogTest, GrazingWithoutAnAnimalCountStopsOkByName) {
    test::ScriptedPrompter prompter;
    BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    describeSteer(d);
    EXPECT_FALSE(d.field(2, kP2GrazingAnimals)->isEnabled());
    clickRadio(d.radio(2, kP2Grazing));
    EXPECT_TRUE(d.field(2, kP2GrazingAnimals)->isEnabled());
    // The animal count is left blank on purpose. The 500 also typed as pasture TDN is past its
    // limit of 90, yet the one message expected is about the blank count.
    for (std::size_t item : {kP2PastureArea, kP2ForageMass, kP2PastureTdn, kP2GrazingDays})
        typeInto(d, 2, item, "500");
    d.okButton()->click();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.tabs()->currentWidget(), d.page(2));
    EXPECT_EQ(QApplication::focusWidget(), d.field(2, kP2GrazingAnimals));
    // The blank pasture field is named, as a refused value is.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "Otlayan hayvan sayısı girilmedi: 1 ile 100000 arasında bir tam sayı giriniz!");
    // Not grazing: the pasture inputs keep their text but are not asked for.
    clickRadio(d.radio(2, kP2NotGrazing));
    EXPECT_FALSE(d.field(2, kP2ForageMass)->isEnabled());
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    // The text of a closed field is still stored, with its decimals, so the pasture is there again
    // if grazing is switched on later. The model goes by `lGrazing`, not by these numbers being
    // present.
    EXPECT_EQ(d.values().pages[1][kP2ForageMass], "500.0");
    EXPECT_FALSE(beefInputsFromPages(d.values()).lGrazing);
}

// Proposals follow the breeds chosen on the first page, and the type decides which inputs of page
// 4 are open. The cow in milk and the dry cow are compared because they close different fields.
TEST(BeefInputDialogTest, Page4ProposesFromTheBreedsAndClosesTheMilkOfADryCow) {
    test::ScriptedPrompter prompter;
    {
        // The inner block destroys this dialog before the one for the dry cow is built.
        BeefInputDialog d(nullptr, prompter, BeefAnimal::LactatingCow, {});
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // The lists show Angus from the start, and page 4 proposes its calf and milk at once.
        EXPECT_EQ(d.field(4, kP4CalfBirthWeight)->text(), "31.00");
        EXPECT_EQ(d.field(4, kP4PeakMilk)->text(), "8.00");
        EXPECT_EQ(d.field(4, kP4MilkFat)->text(), "4.01");
        // She reads neither her lactations, the length of her lactation nor the age she was bred at.
        for (std::size_t item : {kP4Lactations, kP4LactationLength, kP4BreedingAge})
            EXPECT_FALSE(d.field(4, item)->isEnabled()) << item;
        EXPECT_TRUE(d.field(4, kP4DaysInMilk)->isEnabled());
        // Two breeds open the second list and leave the third closed.
        clickRadio(d.radio(1, kP1TwoBreed));
        EXPECT_TRUE(d.list(1, kP1Breed2)->isEnabled());
        EXPECT_FALSE(d.list(1, kP1Breed3)->isEnabled());
        // Setting the index from code does not send `activated`, which Qt keeps for a choice made
        // by the user. The signal is therefore emitted by hand on the next line, or the proposals
        // would not be renewed. Index 11 is the breed stored as "12".
        d.list(1, kP1Breed2)->setCurrentIndex(11);
        emit d.list(1, kP1Breed2)->activated(11);  // "Holstein" picked
        EXPECT_EQ(d.field(4, kP4CalfBirthWeight)->text(), "35.80");
        EXPECT_EQ(d.field(4, kP4PeakMilk)->text(), "11.50");
    }
    BeefInputDialog d(nullptr, prompter, BeefAnimal::DryCow, {});
    for (std::size_t item : {kP4DaysInMilk, kP4PeakMilk, kP4MilkFat})
        EXPECT_FALSE(d.field(4, item)->isEnabled());
    // The 0.00 is below the range of 1 to 40 that an open field must meet. It can stand here
    // because the field is closed for a dry cow.
    EXPECT_EQ(d.field(4, kP4PeakMilk)->text(), "0.00");
    EXPECT_TRUE(d.field(4, kP4CalvingInterval)->isEnabled());
    EXPECT_EQ(d.field(4, kP4CalvingInterval)->text(), "12.00");
    // Nothing is proposed for the days pregnant, so the user has to supply them, while the calving
    // interval starts at 12.
    EXPECT_TRUE(d.field(4, kP4DaysPregnant)->text().isEmpty());
}

TEST(BeefInputDialogTest, RememberedChoicesComeBackWithTheirControls) {
    test::ScriptedPrompter prompter;
    Pages remembered;
    // The flags in the middle select two breeds, and the "12" after them is the first breed's
    // position, which must come back as Holstein.
    remembered[0] = {"10", "2", "350.0", "5", "550.0", "1.2", "2", ".F.", ".T.", ".F.", "12", "1", "1"};
    remembered[1] = {"3", ".F.", ".T.", "2", "10.00", "900.0", "60.00", "0", "3", "2", "30", "72", "20"};
    remembered[2] = {"5", "-8", "-3", "1", "2", "2", "1", "2", "2"};
    BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, remembered);
    EXPECT_TRUE(d.radio(1, kP1TwoBreed)->isChecked());
    // Restoring a radio button has to open the controls that depend on it as well, just as a click
    // would.
    EXPECT_TRUE(d.list(1, kP1Breed2)->isEnabled());
    EXPECT_EQ(d.list(1, kP1Breed1)->currentText(), "Holstein");
    EXPECT_TRUE(d.radio(2, kP2Grazing)->isChecked());
    EXPECT_TRUE(d.field(2, kP2ForageMass)->isEnabled());
    EXPECT_EQ(d.field(2, kP2ForageMass)->text(), "900.0");
    // The number is shown as it was stored, because this list does not keep a position.
    EXPECT_EQ(d.list(2, kP2DietTdn)->currentText(), "72");
    // A stored position of 0 matches no entry, so the list opens empty instead of showing its
    // first one.
    EXPECT_TRUE(d.list(2, kP2NemAdjust)->currentText().isEmpty());  // a typed adjustment is not kept
    EXPECT_EQ(d.field(3, kP3Temperature)->text(), "-8");
    // The stored "2" becomes index 1: positions count from 1 in the pages and from 0 in the combo
    // box.
    EXPECT_EQ(d.list(3, kP3Mud)->currentIndex(), 1);
    EXPECT_EQ(d.list(3, kP3HairDepth)->currentText(), "1.3");
}

// Pages remembered before their ranges closed in open as remembered; OK names each value past its range,
// with its tab in front and the focus in it, and never blanks it.
TEST(BeefInputDialogTest, RememberedValuesPastTheirRangesOpenAsStoredAndAreRefusedByName) {
    Pages remembered;
    remembered[0] = {"0", "2", "350.0", "5", "550.0", "1.2", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
    remembered[1] = {"1", ".F.", ".T.", "3", "0.00", "1.0", "100.00", "3", "3", "1", "30", "70", "25"};
    remembered[2] = {"300", "60", "60", "1", "1", "1", "1", "1", "1"};
    struct Stored {
        int page;
        std::size_t item;
        const char* shown;
        const char* message;
        const char* mended;
    };
    // The rows stand in the order in which OK finds the values, so they can't be rearranged
    // freely: on the environment page, for instance, the wind is reported before the temperature.
    const Stored stored[] = {
        {1, kP1Age, "0", "Yaş (ay) 2 ile 60 arasında olmalıdır!", "10"},
        {2, kP2PastureArea, "0.00", "Birim otlak alanı 0.01 ile 100000.00 arasında olmalıdır!", "20"},
        {2, kP2ForageMass, "1.0", "Otlak KM kitlesi 250.0 ile 10000.0 arasında olmalıdır!", "2500"},
        {2, kP2PastureTdn, "100.00", "Otlak TSBM oranı (%) 30.00 ile 90.00 arasında olmalıdır!", "60"},
        {3, kP3Wind, "300", "Rüzgar hızı 0 ile 100 arasında olmalıdır!", "10"},
        {3, kP3Temperature, "60", "Çevre sıcaklığı -50 ile 55 arasında olmalıdır!", "20"},
        {3, kP3PrevMonthTemp, "60", "Önceki ayın sıcaklık ortalaması -40 ile 40 arasında olmalıdır!", "20"},
    };
    test::ScriptedPrompter prompter;
    BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, remembered);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // All the texts are checked before the first OK, which shows that opening the dialog neither
    // clamps nor clears them.
    for (const Stored& c : stored) EXPECT_EQ(d.field(c.page, c.item)->text(), c.shown) << c.message;
    for (const Stored& c : stored) {
        d.okButton()->click();
        EXPECT_EQ(d.result(), 0) << c.message;
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(d.tabs()->currentWidget(), d.page(c.page)) << c.message;
        EXPECT_EQ(QApplication::focusWidget(), d.field(c.page, c.item)) << c.message;
        EXPECT_EQ(d.field(c.page, c.item)->text(), c.shown) << c.message;
        // Correcting this value lets the next OK go on to the next row. Without it, the same
        // message would come back in every pass.
        typeInto(d, c.page, c.item, c.mended);
    }
    d.okButton()->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    // One message for each row means that typing the corrections caused no warnings of its own.
    EXPECT_EQ(prompter.messages.size(), std::size(stored));
    const BeefResult r = computeBeef(beefInputsFromPages(d.values()));
    EXPECT_TRUE(r.in.lGrazing);
    // A positive grazing activity shows that the corrected pasture inputs reached the calculation
    // and were not merely accepted by the dialog.
    EXPECT_GT(r.nActivityNE, 0.0);
}

// Body measures outside 50-300 cm are refused by name; the estimate then takes those inside.
TEST(BeefInputDialogTest, WeightEstimateRefusesMeasuresNoAnimalHas) {
    test::ScriptedPrompter prompter;
    LiveWeightEstimateDialog e(nullptr, prompter);
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    // In each row one measure is valid and the other is not, so the message has to name the right
    // one. The ten-digit girth checks that a very large number is refused like any other.
    const struct {
        const char* length;
        const char* girth;
        const char* message;
    } cases[] = {
        {"49", "180", "Beden uzunluğu (cm) 50 ile 300 arasında olmalıdır!"},
        {"301", "180", "Beden uzunluğu (cm) 50 ile 300 arasında olmalıdır!"},
        {"150", "49", "Göğüs çevresi (cm) 50 ile 300 arasında olmalıdır!"},
        {"150", "1000000000", "Göğüs çevresi (cm) 50 ile 300 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        // The texts are set directly rather than typed, so the values reach OK without any key
        // being handled.
        e.lengthField()->setText(c.length);
        e.girthField()->setText(c.girth);
        e.okButton()->click();
        EXPECT_EQ(e.result(), 0) << c.message;
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(e.lengthField()->text(), c.length);
        EXPECT_EQ(e.girthField()->text(), c.girth);
    }
    // Both limits at once, the shortest body with the widest girth, show that 50 and 300 belong to
    // the range.
    e.lengthField()->setText("50");
    e.girthField()->setText("300");
    e.okButton()->click();
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(e.weight(), estimateLiveWeight(50, 300));
}

TEST(BeefInputDialogTest, WeightEstimateFillsTheLiveWeight) {
    test::ScriptedPrompter prompter;
    BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    bool seen = false;
    // The handler has to be set up before the button is clicked, because the click opens a modal
    // dialog and does not return until it closes.
    test::whenModal<LiveWeightEstimateDialog>([&seen](LiveWeightEstimateDialog* e) {
        seen = true;
        e->girthField()->setText("180");
        e->okButton()->click();  // the length is missing: the dialog stays
        EXPECT_EQ(e->result(), 0);
        e->lengthField()->setText("150");
        e->okButton()->click();
    });
    d.weightEstimateButton()->click();
    // Without this flag, a button that opened nothing would be noticed only through the missing
    // weight below.
    EXPECT_TRUE(seen);
    // A girth of 180 cm and a length of 150 cm give 447.9 kg, written into the field with its one
    // decimal.
    EXPECT_EQ(d.field(1, kP1LiveWeight)->text(), "447.9");
}

}  // namespace
}  // namespace navo
