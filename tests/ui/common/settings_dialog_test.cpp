#include "ui/common/settings_dialog.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

#include "core/settings/settings_store.h"
#include "core/update/update_rules.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::Answer;
using navo::AYARLAR_DLG_WIND;
using navo::MessageKind;
using navo::Settings;

namespace {

class SettingsDialog : public ::testing::Test {
  protected:
    SettingsDialog() { folders.cSettingsFolder = dir.path(); }

    std::unique_ptr<AYARLAR_DLG_WIND> open(bool hasWordPad = false) {
        auto d = std::make_unique<AYARLAR_DLG_WIND>(nullptr, folders, settings, prompter,
                                                    [hasWordPad] { return hasWordPad; });
        d->show();
        return d;
    }
    std::string stored(std::string_view field) {
        navo::test::ScriptedPrompter quiet;
        navo::REGFREECONTROL store(folders.cSettingsFolder, navo::kSettingsStoreName, quiet);
        EXPECT_TRUE(store.RESULT());
        std::string v = store.GETSTR(field);
        store.KAPAT();
        return v;
    }
    bool storeExists() const { return std::filesystem::exists(dir / "NAVO_Qvz27.OSF"); }

    navo::test::TempDir dir;
    navo::Folders folders;
    Settings settings;
    navo::test::ScriptedPrompter prompter;
};

}  // namespace

TEST_F(SettingsDialog, OpensWithTheSettings) {
    settings.lUpdateAtStart = true;
    settings.lSaveWindowSize = false;
    settings.lReadyMatrixSource = true;
    settings.aReportViewerFlags[4] = true;
    settings.aReportSectionFlags = {true, false, false, true, false, false};
    settings.aUnitSettings = {"Ton", "3000.00", "TL"};
    auto d = open();
    EXPECT_EQ(d->windowTitle(), "Ayarlar Diyalogu");
    EXPECT_TRUE(d->CB_GUNCELLE->isChecked());
    EXPECT_FALSE(d->CB_GUNCELLEME->isChecked());
    EXPECT_TRUE(d->CB_RMATRIS->isChecked());
    EXPECT_FALSE(d->CBSAKLA->isChecked());
    EXPECT_TRUE(d->CBSAKMA->isChecked());
    EXPECT_TRUE(d->viewerButtons[4]->isChecked());
    EXPECT_EQ(d->viewerButtons[4]->text(), "PDF");
    EXPECT_TRUE(d->sectionBoxes[0]->isChecked());
    EXPECT_TRUE(d->sectionBoxes[3]->isChecked());
    EXPECT_FALSE(d->sectionBoxes[1]->isChecked());
    EXPECT_EQ(d->CB_AGRBIR->currentText(), "Ton");
    EXPECT_EQ(d->CB_PARABIR->currentText(), "TL");
    EXPECT_EQ(d->CBE_MIXCAPA->currentText(), "3000.00");
    EXPECT_EQ(d->CBE_MIXCAPA->count(), 10);
    QStringList groups;
    for (auto* g : d->findChildren<QGroupBox*>()) groups << g->title();
    for (const char* t : {"Program Başlarken:", "Formül Veri Kaynağı:", "Birimler:",
                          "Çıkışta Pencere Boyutlarını:", "Rapor Gözlem Aracı:", "Rapor Formatı Belirle:"})
        EXPECT_TRUE(groups.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(d->FT_ACIKLAMA->text().contains(
        QString::fromUtf8("Değişikliklerin etkili olabilmesi için kaydedilmesi gerekmektedir.")));
    EXPECT_FALSE(d->changed());
}

TEST_F(SettingsDialog, SavingWithoutAChangeWritesNothing) {
    auto d = open();
    d->KAYDET_BUTTON->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(storeExists());
}

TEST_F(SettingsDialog, AClickOnACheckedBoxOfAPairKeepsItChecked) {
    settings.lSaveWindowSize = true;
    auto d = open();
    d->CBSAKLA->click();
    EXPECT_TRUE(d->CBSAKLA->isChecked());
    EXPECT_FALSE(d->CBSAKMA->isChecked());
    EXPECT_TRUE(d->changed());
    d->CBSAKMA->click();
    EXPECT_FALSE(d->CBSAKLA->isChecked());
    EXPECT_TRUE(d->CBSAKMA->isChecked());
}

TEST_F(SettingsDialog, SaveWritesTheStoreAndTheSettings) {
    auto d = open();
    d->CB_RMATRIS->click();
    d->CBSAKLA->click();
    d->CB_GUNCELLE->click();
    d->viewerButtons[3]->click();  // Html
    d->PB_HSEC_BUTTON->click();
    d->CB_AGRBIR->setCurrentIndex(1);
    d->CB_PARABIR->setCurrentIndex(0);
    d->CBE_MIXCAPA->setCurrentIndex(4);
    d->KAYDET_BUTTON->click();
    EXPECT_EQ(d->result(), 1);
    EXPECT_TRUE(prompter.messages.empty());

    EXPECT_EQ(stored("ORrmdo"), "1");
    EXPECT_EQ(stored("ORSakla"), "1");
    EXPECT_EQ(stored("ORPrgUpd"), "1");
    EXPECT_EQ(stored("ORRapEd"), "4");
    EXPECT_EQ(stored("ORRapFor"), "1,2,3,4,5,6,");
    EXPECT_EQ(stored("ORAgrBir"), "Ton");
    EXPECT_EQ(stored("ORParBir"), "Krş");
    EXPECT_EQ(stored("ORMixCapa"), "5000.00");

    EXPECT_FALSE(settings.lReadyMatrixSource);  // the data source follows at the next start
    EXPECT_TRUE(settings.lSaveWindowSize);
    EXPECT_TRUE(settings.lUpdateAtStart);
    EXPECT_EQ(settings.aReportViewerFlags, (std::array<bool, 6>{false, false, false, true, false, false}));
    EXPECT_EQ(settings.aReportSectionFlags, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(settings.aUnitSettings, (navo::UnitSettings{"Ton", "5000.00", "Krş"}));
}

TEST_F(SettingsDialog, ClearingAllSectionsStoresAnEmptyText) {
    settings.aReportSectionFlags = {true, true, false, false, true, false};
    auto d = open();
    d->PB_HKALDIR_BUTTON->click();
    d->KAYDET_BUTTON->click();
    EXPECT_EQ(stored("ORRapFor"), "");
    EXPECT_EQ(settings.aReportSectionFlags, (std::array<bool, 6>{}));
}

TEST_F(SettingsDialog, WordPadMissing) {
    auto d = open(false);
    d->viewerButtons[2]->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().kind, MessageKind::Information);
    EXPECT_EQ(prompter.last().text,
              "Kelime işlemci sisteminizde yok!\nOnun yerine NAVO Editörünü işaretleyelim...");
    EXPECT_TRUE(d->viewerButtons[0]->isChecked());
    EXPECT_FALSE(d->viewerButtons[2]->isChecked());
}

TEST_F(SettingsDialog, StoredWordPadWithoutWordPadIsSavedAsTheReportPad) {
    settings.aReportViewerFlags[2] = true;
    auto d = open(false);
    EXPECT_TRUE(d->viewerButtons[2]->isChecked());
    d->CB_VDOSYASI->click();
    d->KAYDET_BUTTON->click();
    EXPECT_EQ(stored("ORRapEd"), "1");
    EXPECT_EQ(settings.aReportViewerFlags, (std::array<bool, 6>{true, false, false, false, false, false}));
}

TEST_F(SettingsDialog, EmptyUnitsShowTheUnitsInEffectAndAChosenUnitIsKept) {
    // A fresh store holds no units: the boxes show what a new ration takes, and a save that did not
    // touch them keeps them empty.
    auto d = open();
    EXPECT_EQ(d->CB_AGRBIR->currentText(), "Kg");
    EXPECT_EQ(d->CB_PARABIR->currentText(), "TL");
    EXPECT_EQ(d->CBE_MIXCAPA->currentText(), "");
    d->CBSAKMA->click();
    d->KAYDET_BUTTON->click();
    EXPECT_EQ(stored("ORAgrBir"), "");
    EXPECT_EQ(stored("ORParBir"), "");
    EXPECT_EQ(stored("ORMixCapa"), "");

    // A chosen unit is stored, and the next opening shows it.
    d = open();
    d->CB_AGRBIR->setCurrentIndex(d->CB_AGRBIR->findText("Ton"));
    emit d->CB_AGRBIR->activated(d->CB_AGRBIR->currentIndex());
    d->KAYDET_BUTTON->click();
    EXPECT_EQ(stored("ORAgrBir"), "Ton");
    EXPECT_EQ(stored("ORParBir"), "");
    EXPECT_EQ(open()->CB_AGRBIR->currentText(), "Ton");
}

TEST_F(SettingsDialog, TypedCapacityIsStoredInAFormThatFits) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case c : {Case{"1,5", "1.50"}, Case{" 1234.500 ", "1234.50"}, Case{"12000", "12000.00"}}) {
        auto d = open();
        d->CBE_MIXCAPA->lineEdit()->clear();
        QTest::keyClicks(d->CBE_MIXCAPA->lineEdit(), c.typed);
        d->KAYDET_BUTTON->click();
        EXPECT_FALSE(d->isVisible()) << c.typed;
        EXPECT_EQ(stored("ORMixCapa"), c.stored) << c.typed;
        EXPECT_EQ(settings.aUnitSettings.mixerCapacity, c.stored) << c.typed;
    }
}

TEST_F(SettingsDialog, CapacityThatDoesNotFitIsRefusedAndNothingIsWritten) {
    auto d = open();
    d->CBSAKLA->click();
    d->CBE_MIXCAPA->lineEdit()->clear();
    QTest::keyClicks(d->CBE_MIXCAPA->lineEdit(), "123456,78");
    d->KAYDET_BUTTON->click();
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().kind, MessageKind::Warning);
    EXPECT_NE(prompter.last().text.find("123456.78"), std::string::npos);
    EXPECT_FALSE(storeExists());
    EXPECT_FALSE(settings.lSaveWindowSize);
}

// The start-up check's address is shown beside its setting (without its account; a stored text the
// check would not use not at all), changed under the address question's rule and removed by an empty box.
// A refused one is not quoted and stops the save before anything is written. An account stored in clear
// by an earlier version is written back apart at the next save.
TEST_F(SettingsDialog, TheUpdateAddressIsShownChangedAndRemoved) {
    const std::filesystem::path ini = dir / "NAVO.INI";
    navo::test::writeFileBytes(ini, "[NQvz_Update]\r\nUpdateURL=http://u:Gizli5ecret@ornek.org/x\r\n");
    {
        auto d = open();
        EXPECT_EQ(d->SLE_GUNCELLEURL->text(), "http://ornek.org/x");
        d->CBSAKLA->click();
        d->KAYDET_BUTTON->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(navo::test::readFileBytes(ini).find("Gizli5ecret"), std::string::npos);
        EXPECT_EQ(navo::updateUrl(folders), "http://u:Gizli5ecret@ornek.org/x");
    }
    for (const char* refused : {"Gizli.Parola#2024", "127.0.0.1:0", "k.com:0000070000", "QX57"}) {
        SCOPED_TRACE(refused);
        prompter.messages.clear();
        const std::string before = navo::test::readFileBytes(ini);
        auto d = open();
        d->CBSAKMA->click();
        d->SLE_GUNCELLEURL->selectAll();
        QTest::keyClicks(d->SLE_GUNCELLEURL, refused);
        d->KAYDET_BUTTON->click();
        EXPECT_TRUE(d->isVisible());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text.find(refused), std::string::npos) << prompter.last().text;
        EXPECT_EQ(d->SLE_GUNCELLEURL->selectedText().toStdString(), refused);
        EXPECT_EQ(navo::test::readFileBytes(ini), before);
        EXPECT_EQ(stored("ORSakla"), "1");
        EXPECT_TRUE(settings.lSaveWindowSize);
    }
    {
        auto d = open();
        d->SLE_GUNCELLEURL->selectAll();
        QTest::keyClicks(d->SLE_GUNCELLEURL, "https://yeni.ornek.org/guncelleme/");
        d->KAYDET_BUTTON->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(navo::updateUrl(folders), "https://yeni.ornek.org/guncelleme");
    }
    {
        auto d = open();
        EXPECT_EQ(d->SLE_GUNCELLEURL->text(), "https://yeni.ornek.org/guncelleme");
        d->SLE_GUNCELLEURL->selectAll();
        QTest::keyClick(d->SLE_GUNCELLEURL, Qt::Key_Delete);
        d->KAYDET_BUTTON->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(navo::updateUrl(folders), "");
    }
    // A stored text the check would not use is not shown, but the box says it is there, and a save with
    // the box left empty removes it.
    navo::test::writeFileBytes(ini, "[NQvz_Update]\r\nUpdateURL=QX57\r\n");
    {
        auto d = open();
        EXPECT_EQ(d->SLE_GUNCELLEURL->text(), "");
        EXPECT_EQ(d->SLE_GUNCELLEURL->placeholderText(),
                  "(kayıtlı metin bir güncelleme adresi değil; kutu boş kaydedilirse silinir)");
        d->CBSAKMA->click();
        d->KAYDET_BUTTON->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(navo::test::readFileBytes(ini).find("QX57"), std::string::npos);
        EXPECT_EQ(navo::updateUrl(folders), "");
    }
    EXPECT_EQ(open()->SLE_GUNCELLEURL->placeholderText(), "(kayıtlı adres yok)");
}

// A settings save with the stored address in view confirms it: the start-up check asks nothing more of an
// address an earlier version stored once the user has saved the settings with it shown.
TEST_F(SettingsDialog, ASaveWithTheAddressShownConfirmsIt) {
    const std::filesystem::path ini = dir / "NAVO.INI";
    navo::test::writeFileBytes(ini, "[NQvz_Update]\r\nUpdateURL=https://ornek.org/guncelleme\r\n");
    EXPECT_FALSE(navo::updateUrlConfirmed(folders));
    auto d = open();
    d->CBSAKLA->click();
    d->KAYDET_BUTTON->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(navo::updateUrlConfirmed(folders));
    EXPECT_EQ(navo::updateUrl(folders), "https://ornek.org/guncelleme");
}

TEST_F(SettingsDialog, CloseBoxAfterAChangeAsks) {
    {
        prompter.queue(Answer::No);
        auto d = open();
        d->CBSAKLA->click();
        d->close();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.last().asked);
        EXPECT_EQ(prompter.last().caption, "Uyarı...");
        EXPECT_EQ(prompter.last().text, "Seçim yapıldı..!\n\nKaydetmek istiyor musunuz?");
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(storeExists());
        EXPECT_FALSE(settings.lSaveWindowSize);
    }
    {
        prompter.queue(Answer::Yes);
        auto d = open();
        d->CBSAKLA->click();
        d->close();
        EXPECT_EQ(stored("ORSakla"), "1");
        EXPECT_TRUE(settings.lSaveWindowSize);
    }
}

// Cancel on the question (Escape on it, or its title bar) keeps the dialog open with the choice made and
// writes nothing, whether it was asked after Escape or after the dialog's close box.
TEST_F(SettingsDialog, CancelOnTheCloseQuestionKeepsTheDialogAndWritesNothing) {
    for (const bool escape : {true, false}) {
        prompter.queue(Answer::Cancel);
        auto d = open();
        d->CBSAKLA->click();
        if (escape)
            QTest::keyClick(d.get(), Qt::Key_Escape);
        else
            d->close();
        EXPECT_EQ(prompter.last().text, "Seçim yapıldı..!\n\nKaydetmek istiyor musunuz?");
        EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoCancel);
        EXPECT_TRUE(d->isVisible()) << escape;
        EXPECT_TRUE(d->CBSAKLA->isChecked());
        EXPECT_FALSE(storeExists());
        EXPECT_FALSE(settings.lSaveWindowSize);
        prompter.queue(Answer::No);
        d->close();
        EXPECT_FALSE(d->isVisible());
        EXPECT_FALSE(storeExists());
    }
}

TEST_F(SettingsDialog, CancelWritesNothingAndAsksNothing) {
    auto d = open();
    d->CBSAKLA->click();
    d->IPTAL_BUTTON->click();
    EXPECT_EQ(d->result(), 0);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(storeExists());
}
