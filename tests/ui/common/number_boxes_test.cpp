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
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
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
#include "ui/dialogs/group_dialogs.h"
#include "ui/dialogs/tick_grid.h"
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

// What the number boxes' dialogs open over: a window host (whose prompter every box tells), a settings
// folder and a ration with an intake of 20 kg.
class NumberBoxes : public ::testing::Test {
  protected:
    NumberBoxes() {
        folders.cSettingsFolder = dir.path();
        problem.addNutrient({"KMT", "Kg"});
        problem.setNutrientCell(0, NutrientColumn::Fixed, numberText(20, 11, 3));
    }

    test::FakeWindowHost host;
    test::ScriptedPrompter& prompter = host.prompts;
    test::TempDir dir;
    Folders folders;
    Settings settings;
    RationProblem problem;
    UnitSettings units;
};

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

TEST_F(NumberBoxes, ATypedNumberIsNeverCompletedToAListedOne) {
    const Case cases[] = {
        {"Ayarlar: Karıştırıcı Kapasitesi", "500", "500.00",
         [&](const QString& typed) {
             AYARLAR_DLG_WIND d(nullptr, folders, settings, prompter, [] { return false; });
             activate(&d);
             typeInto(d.CBE_MIXCAPA, typed);
             QTest::keyClick(d.CBE_MIXCAPA, Qt::Key_Tab);
             d.KAYDET_BUTTON->click();
             return settings.aUnitSettings.mixerCapacity;
         }},
        {"Yüzde Grup Gir", "5", "      1.000",
         [&](const QString& typed) {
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

// Pastes `text` over the whole box through the clipboard, as a user does with Ctrl+V.
void pasteOver(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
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

// The box, or the editable list it types into, holds the focus.
bool focusedOn(QLineEdit* box) {
    QWidget* focus = QApplication::focusWidget();
    return focus == box || (focus && focus == box->parentWidget() && qobject_cast<QComboBox*>(focus));
}

// After its refusal the box holds the focus with its whole text selected, so that the next figure typed
// replaces the refused one instead of joining it.
void expectReadyForTheNextFigure(QLineEdit* box, const QString& next = QStringLiteral("25")) {
    EXPECT_TRUE(focusedOn(box));
    EXPECT_EQ(box->selectedText(), box->text());
    QTest::keyClicks(box, next);
    EXPECT_EQ(box->text(), next);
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

// The nutrient property dialog of calcium, shown with its "Desimal hane sayısı" box.
OpenBox decimalPlacesBox(Prompter& prompter) {
    auto d = std::make_shared<BM_EKLE_DLG>(nullptr, std::vector<std::string>{"Kalsiyum", "CA", "%", "2"},
                                           prompter);
    return shown(d, d->findChild<QLineEdit*>("SLE_DESIM"));
}

// A letter typed over the number of any number box gives the box its number back, before and after
// the box is left; deleting the number leaves the box empty until its own rule fills it as it is left.
TEST_F(NumberBoxes, ALetterGivesTheNumberBackAndDeletedTextStaysDeleted) {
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
        {"Besin Maddesi Özellik Yazımı: Desimal hane sayısı", [&] { return decimalPlacesBox(prompter); },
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
        // A paste that is not one number stays whole, never cut to its number ("12 kg" is no 12) nor
        // joined into 12, for the box's own rule to refuse by name (the NASEM total, refused as it is left,
        // shows its total again); a paste of one number keeps the number alone.
        for (const char* pasted : {"abc", "12 kg", "1x2", "\u00A012\n"}) {
            pasteOver(box, QString::fromUtf8(pasted));
            const bool number = std::string_view(pasted).ends_with("12\n");
            EXPECT_EQ(box->text(), number ? QString("12") : QString::fromUtf8(pasted));
            leave(box);
            const bool stays = !number && !std::string_view(c.box).starts_with("NASEM: Toplam");
            EXPECT_EQ(box->text(), stays ? QString::fromUtf8(pasted) : QString::fromUtf8(c.twelve)) << pasted;
        }
        // White space alone pasted over the number empties the box, as deleting it does.
        pasteOver(box, QString::fromUtf8("\u00A0"));
        EXPECT_EQ(box->text(), "");
        leave(box);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.emptied));
        typeOver(box, "12");
        leave(box);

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

// A number box of a feed form, with the name its refusals give it and the range they name.
struct FeedFormBox {
    const char* box;
    LibraryType type;
    FeedFormMode mode;
    const char* field;
    const char* refusal;      // the refusal's text before ": " and what was typed
    const char* oneAndAHalf;  // the box after "1,5" and Tab; null: refused
};

// Every number box of the feed forms is under the typed-value rule: a text too long for the library's
// field (pasted) or a pasted sign where none is allowed is never cut nor dropped, "1.2.3" and a pasted
// spreadsheet row never joined: leaving the box refuses it by name (as no number, or with its range), the
// text stays as pasted and the focus in the box, and "Kaydet" refuses it again and hands nothing back. A
// decimal comma reads as the point.
TEST_F(NumberBoxes, TheFeedFormsRefuseWhatTheirFieldCannotHoldByName) {
    const FeedFormBox boxes[] = {
        {"Yem Maddesi Yazımı: Fiyatı", LibraryType::NQVZ27, FeedFormMode::Edit, "FIATI",
         "Fiyatı 0 ile 9999999.999 arasında olmalıdır", "1.500"},
        {"Yeni yem (kendi kütüphanesi): Fiatı", LibraryType::NQVZ27, FeedFormMode::New, "FIATI",
         "Fiatı 0 ile 9999999.999 arasında olmalıdır", "1.500"},
        {"INRA: Fiatı", LibraryType::INRA2018, FeedFormMode::Edit, "FIATI",
         "Fiatı 0 ile 99999.99 arasında olmalıdır", "1.50"},
        {"INRA yeni yem: Fiatı", LibraryType::INRA2018, FeedFormMode::New, "FIATI",
         "Fiatı 0 ile 99999.99 arasında olmalıdır", "1.50"},
        {"NASEM: Fiyatı", LibraryType::NASEM21, FeedFormMode::Edit, "FD_PRICE",
         "Fiyatı 0 ile 99999999.99 arasında olmalıdır", "1.50"},
        {"NASEM yeni yem: Yem Fiyatı", LibraryType::NASEM21, FeedFormMode::New, "FD_PRICE",
         "Yem Fiyatı(TL/kg) 0 ile 99999999.99 arasında olmalıdır", "1.50"},
        {"NASEM: Konsantrasyon", LibraryType::NASEM21, FeedFormMode::Edit, "FD_CONC",
         "Konsantrasyon 0 ile 100 arasında bir tam sayı olmalıdır", nullptr},
        {"NASEM yeni yem: Yem Konsant.", LibraryType::NASEM21, FeedFormMode::New, "FD_CONC",
         "Yem Konsant. 0 ile 100 arasında bir tam sayı olmalıdır", nullptr},
    };
    struct Entry {
        const char* text;
        bool pasted;
    };
    const Entry entries[] = {{"123456789012", true}, {"-3", true},      {"1.2.3", false},
                             {"1,5", false},         {"1.234,5", true}, {"10\t20\t30", true}};
    for (const FeedFormBox& b : boxes) {
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::string(b.box) + " / " + e.text);
            prompter.messages.clear();
            const LibraryTable library = test::libraryTable(
                b.type,
                {{{"YM_ADI", "Arpa"}, {"FD_NAME", "Arpa"}, {"FIATI", "8.500"}, {"FD_PRICE", "8.50"}}});
            FeedRecordDialog d(nullptr, prompter, library, 0, b.mode);
            activate(&d);
            auto* box = qobject_cast<QLineEdit*>(d.headerControl(b.field));
            ASSERT_NE(box, nullptr);
            const QString text = QString::fromUtf8(e.text);
            if (e.pasted) {
                pasteOver(box, text);
            } else {
                typeOver(box, text);
            }
            EXPECT_EQ(box->text(), text);  // nothing cut, no sign dropped
            leave(box);
            if (std::string(e.text) == "1,5" && b.oneAndAHalf) {
                EXPECT_TRUE(prompter.messages.empty());
                EXPECT_EQ(box->text(), QString::fromUtf8(b.oneAndAHalf));
                continue;
            }
            ASSERT_EQ(prompter.messages.size(), 1u);
            // A text that is no number is said to be none; a number the field cannot hold, its range.
            const std::string refusal(b.refusal);
            const std::string name = refusal.substr(0, refusal.find(" 0 ile"));
            EXPECT_EQ(prompter.last().text,
                      (isMalformedNumber(e.text) ? name + " bir sayı olmalıdır" : refusal) + ": " +
                          quotedText(e.text));
            EXPECT_EQ(box->text(), text);
            EXPECT_TRUE(box->hasFocus());
            // "Kaydet" takes nothing the box refuses: the form stays open, nothing handed back.
            d.PBKAYDET();
            EXPECT_EQ(prompter.messages.size(), 2u);
            EXPECT_TRUE(d.isVisible());
            EXPECT_FALSE(d.result());
            EXPECT_EQ(box->text(), text);
        }
    }
}

// A number box that takes no sign drops a typed minus at once, but a pasted one stays in the box, so
// that "-3" is never taken as 3 without a word: the box refuses it by name and uses nothing.
struct SignBox {
    const char* box;
    // Opens the box's dialog; `confirm` confirms it as a user does and says whether the value was taken.
    std::function<OpenBox()> open;
    std::function<bool(QWidget* dialog)> confirm;
    const char* named;  // what the refusal says
};

// Confirms a dialog by its button `caption` as a user does: whether the dialog then accepted.
std::function<bool(QWidget*)> confirmedBy(const char* caption) {
    return [caption](QWidget* w) {
        buttonWithText(w, QString::fromUtf8(caption))->click();
        return static_cast<QDialog*>(w)->result() == QDialog::Accepted;
    };
}

TEST_F(NumberBoxes, APastedSignIsRefusedByNameWhereTheBoxTakesNone) {
    const SignBox boxes[] = {
        {"Rapor Verileri: Hayvan sayısı",
         [&] {
             auto d = std::make_shared<GRPARMGIR_WIN>(nullptr, problem, units);
             d->setPrompter(&prompter);
             return shown(d, d->HAYSAY());
         },
         confirmedBy("&Tamam"), "Hayvan sayısı için 0.001 ile 99999.999 arasında bir sayı giriniz!"},
        {"Rapor Verileri: Karıştırıcıda",
         [&] {
             auto d = std::make_shared<GRPARMGIR_WIN>(nullptr, problem, units);
             d->setPrompter(&prompter);
             d->RB_KKAPAS()->setChecked(true);
             return shown(d, d->CB_KKAPAS()->lineEdit());
         },
         confirmedBy("&Tamam"), "Karıştırıcı kapasitesi için 0'dan büyük bir sayı giriniz!"},
        {"Ayarlar: Karıştırıcı Kapasitesi",
         [&] {
             auto d = std::make_shared<AYARLAR_DLG_WIND>(nullptr, folders, settings, prompter,
                                                         [] { return false; });
             return shown(d, d->CBE_MIXCAPA->lineEdit());
         },
         [&](QWidget* w) {
             static_cast<AYARLAR_DLG_WIND*>(w)->KAYDET_BUTTON->click();
             return !settings.aUnitSettings.mixerCapacity.empty();
         },
         "Karıştırıcı kapasitesi eksi olamaz: -3"},
        // The total is applied, or refused, as the box is left; a refused one gives the box back the
        // total it showed before.
        {"NASEM: Toplam KMT (kg/gün)",
         [&] {
             auto w = std::make_shared<NAS_SAMPLE_DWINDOW>(host);
             w->ration().describeAnimal(test::nasemLactatingCow());
             w->ration().addFeeds({test::nasemFeed("Arpa", 90), test::nasemFeed("Saman", 90)});
             for (std::size_t i = 0; i < 2; ++i) w->ration().typeCell(i, NasemColumn::RYM_PERC, "50");
             return shown(w, w->SLE_TINTAKE());
         },
         [](QWidget* w) {
             return trimText(static_cast<NAS_SAMPLE_DWINDOW*>(w)->ration().SLE_TINTAKE()) == "3.000";
         },
         "Toplam KMT (kg/gün) 0.001 ile 100.000 arasında olmalıdır: -3"},
        {"NRC 2001: Toplam miktar",
         [&] {
             auto d = std::make_shared<TOP_DEGISTIR_WIN>(nullptr);
             d->setPrompter(&prompter);
             return shown(d, d->edit());
         },
         confirmedBy("Tamam"), "Toplam miktar (kg/gün) 0.001 ile 99999.000 arasında olmalıdır: -3"},
        {"KMT Emniyet Payları",
         [&] {
             auto d = std::make_shared<KMTEMNIYET_DLG>(nullptr);
             d->setPrompter(&prompter);
             return shown(d, d->combo()->lineEdit());
         },
         confirmedBy("Tamam"), "Geçerli bir emniyet payı girilmedi..."},
        {"Yüzde Grup Gir",
         [&] {
             auto d = std::make_shared<YZDE_GRUP_GIR>(nullptr, problem, prompter);
             return shown(d, d->percentBox()->lineEdit());
         },
         confirmedBy("Tamam"), "İstenen oran (%) için eksi olmayan bir sayı giriniz: -3"},
        {"Besin Maddesi Özellik Yazımı: Desimal hane sayısı", [&] { return decimalPlacesBox(prompter); },
         confirmedBy("&Tamam"), "Desimal hane sayısı 0 ile 9 arasında bir tam sayı olmalı!"},
    };
    for (const SignBox& b : boxes) {
        SCOPED_TRACE(b.box);
        prompter.messages.clear();
        OpenBox opened = b.open();
        ASSERT_NE(opened.box, nullptr);
        QLineEdit* box = opened.box;
        // A typed minus never reaches the box.
        typeOver(box, "-3");
        EXPECT_EQ(box->text().trimmed(), "3");
        // A pasted one stays.
        pasteOver(box, "-3");
        EXPECT_EQ(box->text(), "-3");
        leave(box);
        // Left, it stays as pasted (the NASEM total, refused as it is left, shows its total again).
        if (!std::string_view(b.box).starts_with("NASEM")) {
            EXPECT_EQ(box->text(), "-3");
        }
        EXPECT_FALSE(b.confirm(opened.dialog.get()));
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.last().text, b.named);
        expectReadyForTheNextFigure(box);
    }
}

// A number too large for its box is refused as too large, a fraction in a box of whole numbers as no
// whole number, one with more decimals than its box holds as such, and a pasted spreadsheet row is quoted
// with its tab shown: never as a number of the wrong sign, never with its fraction's digits joined to the
// whole part, never as "12,57".
TEST_F(NumberBoxes, ATooLargeNumberAFractionAndATabAreRefusedForWhatTheyAre) {
    struct Refused {
        const char* box;
        std::function<OpenBox()> open;
        std::function<bool(QWidget* dialog)> confirm;
        const char* pasted;
        const char* named;
    };
    const auto percentBox = [&] {
        auto d = std::make_shared<YZDE_GRUP_GIR>(nullptr, problem, prompter);
        return shown(d, d->percentBox()->lineEdit());
    };
    const auto decimalsBox = [&] { return decimalPlacesBox(prompter); };
    const auto marginBox = [&] {
        auto d = std::make_shared<KMTEMNIYET_DLG>(nullptr);
        d->setPrompter(&prompter);
        return shown(d, d->combo()->lineEdit());
    };
    const auto capacityBox = [&] {
        auto d = std::make_shared<GRPARMGIR_WIN>(nullptr, problem, units);
        d->setPrompter(&prompter);
        d->RB_KKAPAS()->setChecked(true);
        return shown(d, d->CB_KKAPAS()->lineEdit());
    };
    const Refused cases[] = {
        {"Yüzde Grup Gir", percentBox, confirmedBy("Tamam"), "123456789012",
         "İstenen oran (%) en çok 99999999.99 olabilir: 123456789012"},
        {"Yüzde Grup Gir", percentBox, confirmedBy("Tamam"), "12,5\t7",
         "İstenen oran (%) bir sayı olmalıdır: 12,5⇥7"},
        {"Desimal hane sayısı", decimalsBox, confirmedBy("&Tamam"), "0,1",
         "Desimal hane sayısı 0 ile 9 arasında bir tam sayı olmalı!"},
        {"Desimal hane sayısı", decimalsBox, confirmedBy("&Tamam"), "0,5",
         "Desimal hane sayısı 0 ile 9 arasında bir tam sayı olmalı!"},
        {"KMT Emniyet Payları", marginBox, confirmedBy("Tamam"), "123456789012%",
         "Emniyet payı en çok 9999999.999 olabilir: 123456789012%"},
        // More decimals than the box holds, never cut to them.
        {"KMT Emniyet Payları", marginBox, confirmedBy("Tamam"), "10.5555",
         "Emniyet payı en çok 3 ondalık hane alır: 10.5555"},
        {"Yüzde Grup Gir", percentBox, confirmedBy("Tamam"), "12,555",
         "İstenen oran (%) en çok 2 ondalık hane alır: 12,555"},
        {"Rapor Verileri: Karıştırıcıda", capacityBox, confirmedBy("&Tamam"), "123456789012",
         "Karıştırıcı kapasitesi en çok 11 karakter olabilir: 123456789012"},
        {"Makro BM Yeni Değer Girişi",
         [&] {
             auto d = std::make_shared<MBM_WIND>(nullptr, "Ca", "      1.0000");
             d->setPrompter(&prompter);
             return shown(d, static_cast<QLineEdit*>(d->edit()));
         },
         confirmedBy("&Tamam"), "-123456789012", "Yeni değer en az -99999.9999 olabilir: -123456789012"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " / " + c.pasted);
        prompter.messages.clear();
        OpenBox opened = c.open();
        ASSERT_NE(opened.box, nullptr);
        pasteOver(opened.box, QString::fromUtf8(c.pasted));
        leave(opened.box);
        EXPECT_FALSE(c.confirm(opened.dialog.get()));
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.last().text, c.named);
        EXPECT_EQ(opened.box->text(), QString::fromUtf8(c.pasted));  // kept as pasted, never cut
        expectReadyForTheNextFigure(opened.box);
    }
}

// Every box that refuses a text, as it is left or at its dialog's confirmation, gives it back selected
// with the focus in the box (or, the NASEM total, the total it held): the next figure typed replaces it,
// where it once joined the refused one ("22.00025", "-30100", "0,12") or met a box of blanks that took no
// key. A number with more decimals than its box holds is refused so, never cut.
TEST_F(NumberBoxes, ARefusedBoxIsReadyForTheNextFigure) {
    struct Refused {
        const char* box;
        std::function<OpenBox()> open;
        const char* entered;  // typed, or pasted where it begins with "paste:"
        std::function<void(OpenBox&)> confirm;
        const char* named;      // how the refusal ends
        const char* givenBack;  // what the box shows after the refusal
        const char* next;
    };
    const auto nasemTotal = [&] {
        auto w = std::make_shared<NAS_SAMPLE_DWINDOW>(host);
        w->ration().describeAnimal(test::nasemLactatingCow());
        w->ration().addFeeds({test::nasemFeed("Arpa", 90), test::nasemFeed("Saman", 90)});
        for (std::size_t i = 0; i < 2; ++i) w->ration().typeCell(i, NasemColumn::RYM_PERC, "50");
        OpenBox open = shown(w, w->SLE_TINTAKE());
        typeOver(open.box, "22");
        QTest::keyClick(open.box, Qt::Key_Return);
        return open;
    };
    const auto returnKey = [](OpenBox& o) { QTest::keyClick(o.box, Qt::Key_Return); };
    const auto button = [](const char* caption) {
        return [caption](OpenBox& o) { buttonWithText(o.dialog.get(), QString::fromUtf8(caption))->click(); };
    };
    const auto capacity = [&] {
        auto d =
            std::make_shared<AYARLAR_DLG_WIND>(nullptr, folders, settings, prompter, [] { return false; });
        return shown(d, d->CBE_MIXCAPA->lineEdit());
    };
    const auto groupName = [&] {
        GroupDefinitionInput in;
        in.feedNames = {"Arpa", "Saman", "Yonca"};
        in.members.assign(3, false);
        in.groupNames = {"Kaba"};
        auto d = std::make_shared<GRUP_BELIR_DLG>(nullptr, in);
        d->setPrompter(&prompter);
        return shown(d, d->nameEdit());
    };
    const auto growing = [&] {
        auto d =
            std::make_shared<Nrc89AnimalDialog>(nullptr, prompter, Nrc89Animal::Growing,
                                                std::vector<std::string>{"1.00", "300.00", "700.00", "1"});
        return shown(d, static_cast<QLineEdit*>(d->field(1)));
    };
    const auto ok = [](OpenBox& o) { static_cast<FormDialog*>(o.dialog.get())->okButton()->click(); };
    const Refused cases[] = {
        {"NASEM: Toplam KMT", nasemTotal, "150", returnKey, "0.001 ile 100.000 arasında olmalıdır: 150",
         "22.000", "25"},
        {"NASEM: Toplam KMT", nasemTotal, "1.2.3", returnKey, "bir sayı olmalıdır: 1.2.3", "22.000", "25"},
        {"NASEM: Toplam KMT", nasemTotal, "paste:(25)", returnKey, "bir sayı olmalıdır: (25)", "22.000",
         "25"},
        {"NASEM: Toplam KMT", nasemTotal, "22.00025", returnKey, "en çok 3 ondalık hane alır: 22.00025",
         "22.000", "25"},
        {"Ayarlar: Karıştırıcı Kapasitesi", capacity, "paste:-30", button("Kaydet"),
         "Karıştırıcı kapasitesi eksi olamaz: -30", "-30", "100"},
        {"Ayarlar: Karıştırıcı Kapasitesi", capacity, "1000.555", button("Kaydet"),
         "Karıştırıcı kapasitesi en çok 2 ondalık hane alır: 1000.555", "1000.555", "100"},
        {"Besin Maddesi Özellik Yazımı: Desimal hane sayısı", [&] { return decimalPlacesBox(prompter); },
         "0,1", button("&Tamam"), "Desimal hane sayısı 0 ile 9 arasında bir tam sayı olmalı!", "0,1", "2"},
        {"Grup Yem Maddeleri Seçimi: Grup adı", groupName, "Kaba",
         [](OpenBox& o) { static_cast<GRUP_BELIR_DLG*>(o.dialog.get())->grid()->setFocus(); },
         "Girilen gurup ismi halen mevcut...", "Kaba", "Yeni"},
        {"NRC 1989: Canlı ağırlık", growing, "1.2.3", ok, "Canlı ağırlık bir sayı olmalıdır: 1.2.3", "1.2.3",
         "300"},
        {"NRC 1989: Canlı ağırlık", growing, "300.555", ok,
         "Canlı ağırlık en çok 2 ondalık hane alır: 300.555", "300.555", "300"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " / " + c.entered);
        prompter.messages.clear();
        OpenBox opened = c.open();
        ASSERT_NE(opened.box, nullptr);
        const std::string_view entered = c.entered;
        if (entered.starts_with("paste:"))
            pasteOver(opened.box, QString::fromUtf8(entered.substr(6)));
        else
            typeOver(opened.box, QString::fromUtf8(c.entered));
        c.confirm(opened);
        QApplication::processEvents();
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_TRUE(prompter.last().text.ends_with(c.named)) << prompter.last().text;
        EXPECT_EQ(opened.box->text(), QString::fromUtf8(c.givenBack));
        expectReadyForTheNextFigure(opened.box, QString::fromUtf8(c.next));
    }
}

}  // namespace
}  // namespace navo
