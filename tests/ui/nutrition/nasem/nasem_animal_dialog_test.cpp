// The NASEM animal-description dialog driven as a user would: typing and leaving a box, choosing a type,
// OK refused on the right page and box, OK and cancel and the ration's model-inputs flag, and the shell
// command that opens it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include "../../common/dialog_driver.h"
#include "../../windows/fake_window_host.h"
#include "core/ration/ration_problem.h"
#include "support/scripted_prompter.h"
#include "ui/nutrition/nasem/nasem_animal_dialog.h"
#include "ui/nutrition/nasem/nasem_commands.h"

namespace navo {
namespace {

using C = NasemControl;

void typeInto(QWidget* f, const QString& text) {
    f->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(f)) e->selectAll();
    QTest::keyClicks(f, text);
}

// Clicks a check box or radio button on its indicator, as a user does.
void clickOn(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

void choose(QWidget* w, const QString& item) {
    auto* b = qobject_cast<QComboBox*>(w);
    const int index = b->findText(item);
    b->setCurrentIndex(index);
    emit b->activated(index);
}

TEST(NasemAnimalDialogTest, OpensOnTheDefaultsWithItsPagesAndCaptions) {
    test::ScriptedPrompter prompter;
    NasemAnimalDialog d(nullptr, prompter, nullptr);
    EXPECT_EQ(d.windowTitle(), "Hayvan Tanımı/Yönetim ve Üretim Veri Girişleri");
    EXPECT_EQ(d.tamamButton()->text(), "&Tamam");
    ASSERT_EQ(d.tabs()->count(), 2);
    EXPECT_EQ(d.tabs()->tabText(0), "Hayvan Tanımı/Yönetim");
    EXPECT_EQ(d.tabs()->tabText(1), "Üretim");
    EXPECT_FALSE(d.tabs()->tabIcon(0).isNull());
    EXPECT_FALSE(d.tabs()->tabIcon(1).isNull());
    EXPECT_EQ(d.box(C::SLE_MWEIGHT)->text(), "700.00");
    EXPECT_EQ(d.box(C::SLE_TMILKED_PERDAY)->text(), "2.0");
    EXPECT_EQ(qobject_cast<QComboBox*>(d.control(C::CB_ANIBREED))->currentText(), "Holstein");
    EXPECT_TRUE(qobject_cast<QRadioButton*>(d.control(C::RB_NGRAZING))->isChecked());
    EXPECT_FALSE(d.box(C::SLE_DFPMILKING)->isEnabled());
    EXPECT_EQ(d.box(C::SLE_OWTRIP)->toolTip(), "Günde tek yönlü gidiş sayısı");
}

TEST(NasemAnimalDialogTest, TypingAndClicksGoThroughTheForm) {
    test::ScriptedPrompter prompter;
    NasemAnimalDialog d(nullptr, prompter, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    ModelNumberEdit* weight = d.box(C::SLE_BWEIGHT);
    typeInto(weight, "-12,5x");
    EXPECT_EQ(weight->text(), "12,5");
    QTest::keyClick(weight, Qt::Key_Tab);
    EXPECT_EQ(weight->text(), "12.50");
    EXPECT_EQ(d.form().text(C::SLE_BWEIGHT), "12.50");

    // Grazing opens the walk; a heifer closes it and turns both buttons off.
    clickOn(d.control(C::RB_GRAZING));
    EXPECT_TRUE(d.box(C::SLE_DFPMILKING)->isEnabled());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(d.control(C::RB_NGRAZING))->isChecked());
    choose(d.control(C::CB_ANITYPE), "Düve");
    EXPECT_FALSE(qobject_cast<QRadioButton*>(d.control(C::RB_GRAZING))->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(d.control(C::RB_NGRAZING))->isChecked());
    EXPECT_EQ(d.box(C::SLE_DPREGNANT)->text(), "90.00");
    EXPECT_TRUE(d.box(C::SLE_TEMP)->isEnabled());
    EXPECT_EQ(d.box(C::SLE_TEMP)->text(), "22.00");

    // The breed box writes the breed's mature weight.
    clickOn(d.control(C::CB_MW_FBREED));
    choose(d.control(C::CB_ANIBREED), "Jersey");
    EXPECT_EQ(d.box(C::SLE_MWEIGHT)->text(), "454.00");
}

TEST(NasemAnimalDialogTest, AFailedOkStaysOpenOnThePageOfTheEmptyBox) {
    test::ScriptedPrompter prompter;
    RationProblem problem;
    NasemAnimalDialog d(nullptr, prompter, &problem);
    d.show();
    QApplication::setActiveWindow(&d);
    choose(d.control(C::CB_ANITYPE), "Kurudaki İnek");
    typeInto(d.box(C::SLE_CBWEIGHT), "40");
    d.box(C::SLE_BRES_RRATE)->clear();
    d.tabs()->setCurrentIndex(0);
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.tabs()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d.box(C::SLE_BRES_RRATE));
    // The empty box is named with its range, as a refused value is.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "Vücut Rezervi Yenileme Oranı (kg/gün) girilmedi: 0.00 ile 1.50 arasında bir değer giriniz!");
    EXPECT_FALSE(problem.lModelInputsChanged());

    // An impossible value is refused with a message naming the box.
    typeInto(d.box(C::SLE_BRES_RRATE), "0.2");
    typeInto(d.box(C::SLE_CSCORE), "7");
    d.tamamButton()->click();
    EXPECT_EQ(d.tabs()->currentIndex(), 0);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_NE(prompter.messages[1].text.find("Kondüsyon Skoru"), std::string::npos);
    EXPECT_EQ(QApplication::focusWidget(), d.box(C::SLE_CSCORE));

    // A comma still in its box reaches the record as a point.
    typeInto(d.box(C::SLE_CSCORE), "3,5");
    d.tamamButton()->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.RESULT(), 1);
    EXPECT_EQ(d.SHAYTIP(), "Kurudaki İnek");
    EXPECT_EQ(d.animalDescription().item(7), "3.50");
    EXPECT_TRUE(problem.lModelInputsChanged());
}

// Animals no farm keeps, typed into the boxes of their type: OK names the box and the type's range, shows
// its page with the focus in the box, and keeps everything typed.
TEST(NasemAnimalDialogTest, OkRefusesAnAnimalPastItsTypesRange) {
    const struct {
        const char* type;
        NasemControl box;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Süt Veren İnek", C::SLE_BWEIGHT, "20",
         "Vücut Ağırlığı (kg) 250.00 ile 1200.00 arasında olmalıdır!"},
        {"Süt Veren İnek", C::SLE_MPROD, "120", "Süt Verimi (kg/gün) 0.00 ile 100.00 arasında olmalıdır!"},
        {"Buzağı", C::SLE_BWEIGHT, "700", "Vücut Ağırlığı (kg) 15.00 ile 150.00 arasında olmalıdır!"},
        {"Kurudaki İnek", C::SLE_MWEIGHT, "249.99",
         "Ergin Ağırlık (kg) 250.00 ile 1200.00 arasında olmalıdır!"},
        {"Süt Veren İnek", C::SLE_TEMP, "56", "Çevre Sıcaklığı (°C) -50.00 ile 55.00 arasında olmalıdır!"},
        // "Diğer" is held to the widest ranges its run takes.
        {"Diğer", C::SLE_CSCORE, "7", "Kondüsyon Skoru 1.00 ile 5.00 arasında olmalıdır!"},
        {"Diğer", C::SLE_BWEIGHT, "1300", "Vücut Ağırlığı (kg) 15.00 ile 1200.00 arasında olmalıdır!"},
    };
    for (const auto& c : cases) {
        test::ScriptedPrompter prompter;
        NasemAnimalDialog d(nullptr, prompter, nullptr);
        d.show();
        QApplication::setActiveWindow(&d);
        choose(d.control(C::CB_ANITYPE), c.type);
        typeInto(d.box(C::SLE_CBWEIGHT), "40");
        if (std::string(c.type) == "Buzağı") {
            typeInto(d.box(C::SLE_AGE), "2");
            typeInto(d.box(C::SLE_GRATE), "0.6");
        }
        typeInto(d.box(c.box), c.typed);
        d.tabs()->setCurrentIndex(nasemControlPage(c.box) == 1 ? 1 : 0);
        d.tamamButton()->click();
        EXPECT_TRUE(d.isVisible()) << c.message;
        ASSERT_EQ(prompter.messages.size(), 1u) << c.message;
        EXPECT_EQ(prompter.messages[0].text, c.message);
        EXPECT_EQ(d.tabs()->currentIndex(), nasemControlPage(c.box) - 1) << c.message;
        EXPECT_EQ(QApplication::focusWidget(), d.box(c.box)) << c.message;
        EXPECT_DOUBLE_EQ(modelFieldValue(d.box(c.box)->text().toStdString()), modelFieldValue(c.typed));
        EXPECT_EQ(d.box(C::SLE_CBWEIGHT)->text(), "40.00") << c.message;
        d.reject();
    }
}

// A minus pasted into a box without sign stays as pasted, in the box and in what the form keeps of it, and
// OK refuses it by name: a milk yield of -30 is never taken as 30.
TEST(NasemAnimalDialogTest, APastedSignIsRefusedNotDropped) {
    test::ScriptedPrompter prompter;
    NasemAnimalDialog d(nullptr, prompter, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    choose(d.control(C::CB_ANITYPE), "Süt Veren İnek");
    d.tabs()->setCurrentIndex(nasemControlPage(C::SLE_MPROD) - 1);
    ModelNumberEdit* milk = d.box(C::SLE_MPROD);
    milk->setFocus();
    milk->selectAll();
    QApplication::clipboard()->setText("-30");
    QTest::keyClick(milk, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(milk, Qt::Key_Tab);
    EXPECT_EQ(milk->text(), "-30");
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.last().text, "Süt Verimi (kg/gün) 0.00 ile 100.00 arasında olmalıdır: -30");
    EXPECT_EQ(milk->text(), "-30");
    d.reject();
}

// A calf is described with the growth rate she is fed for: OK asks for it on the production page, takes
// no value past its range, and hands it on.
TEST(NasemAnimalDialogTest, ACalfNeedsHerGrowthRate) {
    test::ScriptedPrompter prompter;
    NasemAnimalDialog d(nullptr, prompter, nullptr);
    d.show();
    QApplication::setActiveWindow(&d);
    choose(d.control(C::CB_ANITYPE), "Buzağı");
    ModelNumberEdit* gain = d.box(C::SLE_GRATE);
    EXPECT_TRUE(gain->isEnabled());
    EXPECT_EQ(gain->text(), "");
    typeInto(d.box(C::SLE_BWEIGHT), "60");
    typeInto(d.box(C::SLE_AGE), "1,5");
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.tabs()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), gain);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "Büyüme Hızı (kg/gün) girilmedi: 0.00 ile 1.50 arasında bir değer giriniz!");

    typeInto(gain, "6");
    d.tamamButton()->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_NE(prompter.messages[1].text.find("Büyüme Hızı (kg/gün)"), std::string::npos)
        << prompter.messages[1].text;

    typeInto(gain, "0,6");
    d.tamamButton()->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.RESULT(), 1);
    EXPECT_EQ(d.animalDescription().item(19), "0.60");
    EXPECT_EQ(nasemAnimalFrom(d.animalDescription()).Trg_FrmGain, 0.6);
}

TEST(NasemAnimalDialogTest, CancelAndTheCloseBoxGiveResultZeroAndLeaveTheRation) {
    test::ScriptedPrompter prompter;
    RationProblem problem;
    {
        NasemAnimalDialog d(nullptr, prompter, &problem);
        d.show();
        typeInto(d.box(C::SLE_AGE), "60");
        d.iptalButton()->click();
        EXPECT_EQ(d.RESULT(), 0);
    }
    {
        NasemAnimalDialog d(nullptr, prompter, &problem);
        d.show();
        d.close();
        EXPECT_EQ(d.RESULT(), 0);
    }
    EXPECT_FALSE(problem.lModelInputsChanged());
}

TEST(NasemAnimalDialogTest, TheShellCommandShowsTheDialog) {
    test::FakeWindowHost host;
    const Command* command = host.commands().find(kShellOwner, "NASEMSIMULAT");
    ASSERT_TRUE(command);
    ASSERT_TRUE(command->run);
    bool seen = false;
    test::whenModal<NasemAnimalDialog>([&](NasemAnimalDialog* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "Hayvan Tanımı/Yönetim ve Üretim Veri Girişleri");
        choose(d->control(C::CB_ANITYPE), "Diğer");
        d->tamamButton()->click();
    });
    CommandContext context{host};
    command->run(context);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(host.session().problem.lModelInputsChanged());
}

}  // namespace
}  // namespace navo
