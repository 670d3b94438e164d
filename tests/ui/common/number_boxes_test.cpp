// Every editable list of numbers keeps the number the user typed: a number that begins a listed
// entry ("5" beside "50.00") is never filled in place to that entry when it is confirmed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/common/number_text.h"
#include "core/ration/ration_problem.h"
#include "core/settings/settings_store.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/common/matching_dialogs.h"
#include "ui/common/qv_controls.h"
#include "ui/common/settings_dialog.h"
#include "ui/dialogs/viewer_dialogs.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/windows/intake_percent_dialog.h"

namespace navo {
namespace {

void activate(QWidget* d) {
    d->show();
    QApplication::setActiveWindow(d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
}

// Types `text` over the box's field as a user does, key by key.
void typeInto(QComboBox* box, const QString& text) {
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
}

QPushButton* buttonWithText(QWidget* d, const QString& text) {
    for (auto* b : d->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

struct Case {
    const char* box;
    const char* typed;  // begins a listed entry
    const char* kept;
    // Opens the box's dialog, types, confirms and reads back the value the program keeps.
    std::function<std::string(const QString& typed)> run;
};

TEST(NumberBoxes, ATypedNumberIsNeverCompletedToAListedOne) {
    test::ScriptedPrompter prompter;
    test::TempDir dir;
    const Case cases[] = {
        {"Ayarlar: Karıştırıcı Kapasitesi", "500", "500.00",
         [&](const QString& typed) {
             Folders folders;
             folders.cSettingsFolder = dir.path();
             Settings settings;
             AYARLAR_DLG_WIND d(nullptr, folders, settings, prompter, [] { return false; });
             activate(&d);
             typeInto(d.CBE_MIXCAPA, typed);
             QTest::keyClick(d.CBE_MIXCAPA, Qt::Key_Tab);
             d.KAYDET_BUTTON->click();
             return settings.aUnitSettings.mixerCapacity;
         }},
        {"Yüzde Grup Gir", "5", "      1.000",
         [&](const QString& typed) {
             RationProblem problem;
             problem.addNutrient({"KMT", "Kg"});
             problem.setNutrientCell(0, NutrientColumn::Fixed, numberText(20, 11, 3));
             YZDE_GRUP_GIR d(nullptr, problem, prompter);
             activate(&d);
             typeInto(d.percentBox(), typed);
             QTest::keyClick(d.percentBox(), Qt::Key_Return);
             d.okButton()->click();
             return d.RESULT() == 1 ? d.CALCVAL() : std::string("not accepted");
         }},
        {"KMT Emniyet Payları", "1", "      1.000",
         [](const QString& typed) {
             KMTEMNIYET_DLG d(nullptr);
             activate(&d);
             typeInto(d.combo(), typed);
             QTest::keyClick(d.combo(), Qt::Key_Return);
             return d.result() == 1 ? d.EVALUE() : std::string("not accepted");
         }},
        {"Kolon Aritmetiği", "5", "5.0000",
         [](const QString& typed) {
             COLONMATHS d(nullptr, {"KM", "50"}, "NQVZ27");
             activate(&d);
             typeInto(d.combo(), typed);
             buttonWithText(&d, "*")->click();
             return d.CVALUEX().toStdString();
         }},
        {"NRC 2001: Rasyon TSBM oranı", "7", "7",
         [&](const QString& typed) {
             Nrc2001Dialog d(nullptr, prompter, {});
             activate(&d);
             d.tabs()->setCurrentIndex(2);
             auto* box = qobject_cast<QComboBox*>(d.control(2, Nrc2001Page3::Tdn));
             typeInto(box, typed);
             QTest::keyClick(box, Qt::Key_Return);
             return box->currentText().trimmed().toStdString();
         }},
        {"Besi: Rasyon TSBM oranı", "6", "6",
         [&](const QString& typed) {
             BeefInputDialog d(nullptr, prompter, BeefAnimal::GrowFinish, {});
             activate(&d);
             d.tabs()->setCurrentWidget(d.page(2));
             QComboBox* box = d.list(2, kP2DietTdn);
             typeInto(box, typed);
             QTest::keyClick(box, Qt::Key_Return);
             return box->currentText().trimmed().toStdString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(c.run(QString::fromUtf8(c.typed)), c.kept);
    }
}

}  // namespace
}  // namespace navo
