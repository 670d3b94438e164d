// Every number box of the dialogs keeps what the user typed: a number that begins a listed entry ("5"
// beside "50.00") is never filled in place to that entry when it is confirmed; a letter typed over a
// number gives the box its number back; an emptied box stays empty until its own rule fills it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include <memory>

#include "../windows/fake_window_host.h"
#include "core/common/number_text.h"
#include "core/library/library_fixture.h"
#include "core/ration/ration_problem.h"
#include "core/settings/settings_store.h"
#include "support/nasem_animals.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/common/entry_dialogs.h"
#include "ui/common/matching_dialogs.h"
#include "ui/common/qv_controls.h"
#include "ui/common/settings_dialog.h"
#include "ui/dialogs/viewer_dialogs.h"
#include "ui/library/feed_record_dialog.h"
#include "ui/library/nutrient_property_dialog.h"
#include "ui/nutrition/inra/inra_dairy_cow_dialog.h"
#include "ui/nutrition/nasem/nasem_animal_dialog.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/reports/report_pad.h"
#include "ui/reports/report_parameter_dialog.h"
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

// Types `text` over the whole box as a user does, key by key.
void typeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Leaves the box by Tab, as a user does.
void leave(QLineEdit* box) {
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
}

// A dialog shown with one of its number boxes.
struct OpenBox {
    std::shared_ptr<QWidget> dialog;
    QLineEdit* box = nullptr;
};

struct BoxCase {
    const char* box;
    std::function<OpenBox()> open;
    const char* twelve;   // the box after "12" and Tab
    const char* emptied;  // after the box was emptied and left: the box's own rule for no number
    const char* zero;     // after "0" and Tab
};

template <class D>
OpenBox shown(std::shared_ptr<D> d, QLineEdit* box) {
    activate(d.get());
    return {std::move(d), box};
}

// A letter typed over the number of any number box gives the box its number back, before and after
// the box is left; deleting the number leaves the box empty until its own rule fills it as it is left.
TEST(NumberBoxes, ALetterGivesTheNumberBackAndDeletedTextStaysDeleted) {
    test::ScriptedPrompter prompter;
    test::FakeWindowHost host;
    test::TempDir dir;
    Folders folders;
    folders.cSettingsFolder = dir.path();
    Settings settings;
    RationProblem problem;
    problem.addNutrient({"KMT", "Kg"});
    problem.setNutrientCell(0, NutrientColumn::Fixed, numberText(20, 11, 3));
    UnitSettings units;
    const LibraryTable library = test::libraryTable(
        LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}, {"FIATI", "8.500"}, {"KM", test::num("89.0000")}}});
    using Cow = InraDairyCowDialog::Field;
    const BoxCase cases[] = {
        {"Rapor Verileri: Hayvan sayısı",
         [&] {
             auto d = std::make_shared<GRPARMGIR_WIN>(nullptr, problem, units);
             return shown(d, d->HAYSAY());
         },
         "     12.000", "           ", "      0.000"},
        {"Rapor Verileri: Karıştırıcıda",
         [&] {
             auto d = std::make_shared<GRPARMGIR_WIN>(nullptr, problem, units);
             d->RB_KKAPAS()->setChecked(true);
             return shown(d, d->CB_KKAPAS()->lineEdit());
         },
         "12", "", "0"},
        {"Ayarlar: Karıştırıcı Kapasitesi",
         [&] {
             auto d = std::make_shared<AYARLAR_DLG_WIND>(nullptr, folders, settings, prompter,
                                                         [] { return false; });
             return shown(d, d->CBE_MIXCAPA->lineEdit());
         },
         "12.00", "", "0.00"},
        {"Yem Maddesi Yazımı: Fiyatı",
         [&] {
             auto d = std::make_shared<FeedRecordDialog>(nullptr, prompter, library, 0, FeedFormMode::Edit);
             return shown(d, qobject_cast<QLineEdit*>(d->headerControl("FIATI")));
         },
         "12.000", "", "0.000"},
        {"Yüzde Grup Gir",
         [&] {
             auto d = std::make_shared<YZDE_GRUP_GIR>(nullptr, problem, prompter);
             return shown(d, d->percentBox()->lineEdit());
         },
         "12.00", "", "0.00"},
        {"KMT Emniyet Payları",
         [] {
             auto d = std::make_shared<KMTEMNIYET_DLG>(nullptr);
             return shown(d, d->combo()->lineEdit());
         },
         "12", "", "0"},
        {"Makro BM Yeni Değer Girişi",
         [] {
             auto d = std::make_shared<MBM_WIND>(nullptr, "Ca", "      1.0000");
             return shown(d, static_cast<QLineEdit*>(d->edit()));
         },
         "    12.0000", "           ", "     0.0000"},
        {"Toplam Miktarı Gir/Değiştir",
         [] {
             auto d = std::make_shared<TOP_DEGISTIR_WIN>(nullptr);
             return shown(d, d->edit());
         },
         "     12.000", "", "      0.000"},
        {"Besin Maddesi Özellik Yazımı: Desimal hane sayısı",
         [&] {
             auto d = std::make_shared<BM_EKLE_DLG>(
                 nullptr, std::vector<std::string>{"Kalsiyum", "CA", "%", "2"}, prompter);
             return shown(d, d->findChild<QLineEdit*>("SLE_DESIM"));
         },
         "         12", "           ", "          0"},
        {"NRC 1989: Canlı ağırlık",
         [&] {
             auto d = std::make_shared<Nrc89AnimalDialog>(nullptr, prompter, Nrc89Animal::Growing,
                                                          std::vector<std::string>{});
             return shown(d, static_cast<QLineEdit*>(d->field(1)));
         },
         "12.00", "", "0.00"},
        {"NRC 2001: Yaş",
         [&] {
             auto d = std::make_shared<Nrc2001Dialog>(nullptr, prompter, Nrc2001PageValues{});
             return shown(d, static_cast<QLineEdit*>(d->control(0, Nrc2001Page1::Age)));
         },
         "12", "", "0"},
        {"Besi Sığırı 2000: Canlı ağırlık",
         [&] {
             auto d = std::make_shared<BeefInputDialog>(nullptr, prompter, BeefAnimal::GrowFinish,
                                                        std::array<std::vector<std::string>, 4>{});
             return shown(d, static_cast<QLineEdit*>(d->field(1, kP1LiveWeight)));
         },
         "12.0", "", "0.0"},
        {"INRA Süt İneği: Canlı ağırlık",
         [&] {
             auto d = std::make_shared<InraDairyCowDialog>(nullptr, prompter);
             return shown(d, static_cast<QLineEdit*>(d->field(Cow::Weight)));
         },
         "12.0", "", "0.0"},
        {"NASEM: Canlı ağırlık",
         [&] {
             auto d = std::make_shared<NasemAnimalDialog>(nullptr, prompter, nullptr);
             return shown(d, static_cast<QLineEdit*>(d->box(NasemControl::SLE_BWEIGHT)));
         },
         "12.00", "", "0.00"},
        // A total of 0 is refused by name: the box shows again what it showed before.
        {"NASEM: Toplam KMT (kg/gün)",
         [&] {
             auto w = std::make_shared<NAS_SAMPLE_DWINDOW>(host);
             w->ration().describeAnimal(test::nasemLactatingCow());
             w->ration().addFeeds({test::nasemFeed("Arpa", 90), test::nasemFeed("Saman", 90)});
             for (std::size_t i = 0; i < 2; ++i) w->ration().typeCell(i, NasemColumn::RYM_PERC, "50");
             return shown(w, w->SLE_TINTAKE());
         },
         "12.000", "", ""},
        {"Sayfa Marjı: Sağ marj",
         [&] {
             auto d = std::make_shared<MARGINDIALOG>(nullptr, &prompter);
             return shown(d, d->DCSLERM());
         },
         "12", "", "0"},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.box);
        OpenBox open = c.open();
        ASSERT_NE(open.box, nullptr);
        QLineEdit* box = open.box;
        typeOver(box, "12");
        leave(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.twelve));

        // A letter over the selected number: the number, selected, so that the next key replaces it.
        typeOver(box, "R");
        EXPECT_EQ(box->text(), QString::fromUtf8(c.twelve));
        EXPECT_EQ(box->selectedText(), box->text());
        typeOver(box, "x");
        leave(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.twelve));
        // Letters among digits vanish as they are typed.
        typeOver(box, "1a2");
        leave(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.twelve));
        // A paste keeps its digits; a paste of letters over the number gives the number back.
        for (const char* pasted : {"abc", "1x2"}) {
            QApplication::clipboard()->setText(pasted);
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            leave(box);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.twelve)) << pasted;
        }

        // Deleted stays deleted, also when a letter follows.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "");
        QTest::keyClicks(box, "R");
        EXPECT_EQ(box->text(), "");
        leave(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.emptied));

        typeOver(box, "0");
        leave(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.zero));
    }
}

}  // namespace
}  // namespace navo
