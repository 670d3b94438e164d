#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "core/db/dbf_table.h"
#include "core/farms/ration_register.h"
#include "farms_fixture.h"
#include "support/register_name_cases.h"
#include "ui/common/dialog_driver.h"
#include "ui/farms/datafile_dialog.h"
#include "ui/farms/farm_dialog.h"
#include "ui/farms/farm_ration_detail.h"
#include "ui/farms/login_dialog.h"
#include "ui/farms/register_dialog.h"

namespace fs = std::filesystem;
using navo::test::childWithText;
using navo::test::whenModal;

namespace {

QPushButton* button(QWidget* d, const char* text) {
    return childWithText<QPushButton>(d, QString::fromUtf8(text));
}

// The close question of "Kayıtlı Rasyonlar" after the row of ÖRNEK BESİ RASYONU.RVD was deleted.
const std::string kDeletesBesi =
    "Rasyon verilerinde değişiklik var.\n\nKaydedilirse bu dosyalar diskten silinecek:\nÖRNEK BESİ "
    "RASYONU.RVD"
    "\n\nKaydetmek istiyor musunuz?";

class FarmDialogsTest : public navo::test::FarmsUiTest {
  protected:
    void logInBase() { navo::selectFarm(folders, farm, "Temel"); }
    std::vector<navo::RegisterRecord> registerRecords() {
        return navo::readRegister(folders, farm, prompter).value_or(std::vector<navo::RegisterRecord>{});
    }
    // The data-file form, shown: in list mode for the file A.RVD, its codes tested against `codes`, or in
    // new-file mode with a creator that sets `asked` and creates nothing.
    std::unique_ptr<navo::DATAFILE_DETAY> dataFileForm(bool listMode, std::vector<std::string>& codes,
                                                       bool& asked) {
        auto d = std::make_unique<navo::DATAFILE_DETAY>(
            nullptr, context(), listMode ? QStringLiteral("Rasyon Bilgisi Giriş") : QString());
        if (listMode) {
            d->SVTYPE = "NRC";
            d->SDATAFILE = "A.RVD";
            d->SETDFILE(codes);
        } else {
            d->setCreator([&asked](const navo::NewRationRequest&) {
                asked = true;
                return navo::NewRationResult{};
            });
        }
        d->show();
        return d;
    }
};

TEST_F(FarmDialogsTest, NewFarmKIsCreatedAndLoggedInTo) {
    // The code of the base farm is refused in the dialog, which stays open.
    whenModal<navo::ISLETME_DETAY_DLG>([this](navo::ISLETME_DETAY_DLG* d) {
        EXPECT_EQ(d->windowTitle(), "Yeni İşletme Aç");
        navo::test::typeInto(d->edit(0), "Temel");
        button(d, "Tamam")->click();
        EXPECT_TRUE(d->isVisible());  // no producer yet: named
        EXPECT_TRUE(noticed("İşletmeci girilmedi!"));
        EXPECT_EQ(d->focusWidget(), d->edit(1));
        navo::test::typeInto(d->edit(1), "Ali Veli");
        button(d, "Tamam")->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(noticed("Girilen işletme kodu mevcut!"));
        d->edit(0)->clear();
        navo::test::typeInto(d->edit(0), "K");
        navo::test::typeInto(d->edit(2), "Köy yolu 1   ");
        button(d, "Tamam")->click();
    });
    ASSERT_TRUE(navo::YENIISLETMEAC(nullptr, context()));
    const fs::path k = root() / "Isletme" / "K";
    EXPECT_TRUE(fs::is_directory(k / "Data"));
    EXPECT_TRUE(fs::exists(k / "K.DBF"));
    for (auto name : navo::farmLibraryTables()) EXPECT_TRUE(fs::exists(k / std::string(name))) << name;
    EXPECT_TRUE(farm.lMoreFarms);

    // The next log-in offers K and makes its folders current.
    prompter.messages.clear();
    navo::test::ScriptedProgress progress;
    navo::ISLETMEGIRDLG login(nullptr, context(), &progress);
    login.show();
    ASSERT_EQ(login.farmList()->count(), 2);
    login.farmList()->setCurrentIndex(1);
    EXPECT_EQ(login.farmList()->currentText(), "K");
    navo::test::typeInto(login.passwordBox(), "QX57");
    button(&login, "Tamam")->click();
    EXPECT_EQ(login.result(), 1);
    EXPECT_EQ(farm.cFarmCode, "K");
    EXPECT_EQ(folders.cFarmFolder, k);
    EXPECT_EQ(folders.cFarmDataFolder, k / "Data");
    EXPECT_TRUE(prompter.messages.empty());  // every feed library was found in the farm's folder
    EXPECT_EQ(navo::rationRegisterPath(folders, farm), k / "K.DBF");
}

TEST_F(FarmDialogsTest, BaseFarmRecordIsShownAndRewritten) {
    whenModal<navo::ISLETME_DETAY_DLG>([](navo::ISLETME_DETAY_DLG* d) {
        EXPECT_EQ(d->windowTitle(), "Temel İşletme Bilgileri");
        EXPECT_EQ(d->edit(0)->text(), "Temel");
        EXPECT_TRUE(d->edit(0)->isReadOnly());
        EXPECT_EQ(d->edit(1)->maxLength(), 35);
        d->edit(1)->clear();
        navo::test::typeInto(d->edit(1), "Yeni Üretici  ");
        button(d, "Tamam")->click();
    });
    ASSERT_TRUE(navo::TEMELISLBILDEG(nullptr, context()));
    const auto farms = navo::readFarms(folders, prompter);
    ASSERT_TRUE(farms && !farms->empty());
    EXPECT_EQ(farms->front().OPERCODE, "Temel");
    EXPECT_EQ(farms->front().PRODUCER, "Yeni Üretici");
    EXPECT_FALSE(noticed("Girilen işletme kodu mevcut!"));
}

// A required box left blank is named at Tamam and takes the focus: the farm's code (blanks count as
// none) and producer, the ration's code.
TEST_F(FarmDialogsTest, ABlankRequiredBoxIsNamedAtTamam) {
    navo::ISLETME_DETAY_DLG farmDialog(nullptr, context());
    farmDialog.show();
    navo::test::typeInto(farmDialog.edit(0), "   ");
    navo::test::typeInto(farmDialog.edit(1), "Ali Veli");
    button(&farmDialog, "Tamam")->click();
    EXPECT_TRUE(farmDialog.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, "İşletme kodu girilmedi!");
    EXPECT_EQ(farmDialog.focusWidget(), farmDialog.edit(0));

    logInBase();
    prompter.messages.clear();
    navo::DATAFILE_DETAY d(nullptr, context());
    d.show();
    navo::test::typeInto(d.fileBox(), "yeni");
    button(&d, "Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Rasyon kodu girilmedi!");
    EXPECT_EQ(d.focusWidget(), d.codeBox());
    EXPECT_EQ(registerRecords().size(), 4u);
}

TEST_F(FarmDialogsTest, NewRationCodeThatExistsIsRefused) {
    logInBase();
    const fs::path existing = folders.cFarmDataFolder / "YENI.RVD";
    writeRationFile(existing, {});
    const auto bytes = fs::file_size(existing);

    navo::DATAFILE_DETAY d(nullptr, context());
    d.show();
    EXPECT_EQ(d.windowTitle(), "Yeni Veri Dosyası Aç");
    EXPECT_EQ(d.farmBox()->text(), "Temel");
    EXPECT_TRUE(d.farmBox()->isReadOnly());
    navo::test::typeInto(d.codeBox(), "örnek besi");  // "ÖRNEK BESİ" in another letter case
    navo::test::typeInto(d.nameBox(), "Yeni rasyon");
    navo::test::typeInto(d.fileBox(), "yeni");
    button(&d, "Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), 1);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, "Bu kodu alan bir rasyon mevcut!\n\nLütfen bu kodu değiştiriniz...");
    EXPECT_TRUE(d.codeBox()->text().trimmed().isEmpty());
    // Nothing was replaced or registered.
    EXPECT_EQ(fs::file_size(existing), bytes);
    EXPECT_EQ(registerRecords().size(), 4u);

    // A free code and a new file name pass; the chosen system is handed back.
    navo::test::typeInto(d.codeBox(), "YENİ");
    d.typeList()->setCurrentIndex(1);
    navo::test::typeInto(d.startBox(), "25/05/15");
    button(&d, "Tamam")->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.SRKODU, "YENİ");
    EXPECT_EQ(d.SVTYPE, "INRA");
    EXPECT_EQ(d.nutrientSystem(), navo::NutrientSystem::Inra);
    EXPECT_EQ(d.SBATARIH, "25/05/15");
}

// A file name longer than the register holds is refused with the limit; the typed name stays to be
// shortened, and nothing is created or registered.
TEST_F(FarmDialogsTest, NewRationDialogRefusesAFileNameLongerThanTheRegisterHolds) {
    logInBase();
    navo::DATAFILE_DETAY d(nullptr, context());
    bool asked = false;
    d.setCreator([&](const navo::NewRationRequest&) {
        asked = true;
        return navo::NewRationResult{};
    });
    d.show();
    navo::test::typeInto(d.codeBox(), "UZUN");
    navo::test::typeInto(d.nameBox(), "Uzun adlı");
    const QString longName(47, QChar('U'));
    d.fileBox()->setText(longName);
    button(&d, "Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(asked);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_NE(prompter.last().text.find("en çok 50 karakter"), std::string::npos) << prompter.last().text;
    EXPECT_EQ(d.fileBox()->text(), longName);
    EXPECT_EQ(registerRecords().size(), 4u);
    // One character less fits.
    d.fileBox()->setText(QString(46, QChar('U')));
    button(&d, "Tamam")->click();
    EXPECT_TRUE(asked);
}

TEST_F(FarmDialogsTest, NewRationDialogConfirmsOnEnterAndClosesOnlyWhenTheRationWasCreated) {
    logInBase();
    const fs::path existing = folders.cFarmDataFolder / "VAR.RVD";
    writeRationFile(existing, {});
    const auto bytes = fs::file_size(existing);
    auto create = [this](const navo::NewRationRequest& r) {
        return navo::createNewRation(folders, farm, prompter, r,
                                     [](const fs::path& file, const fs::path&, navo::Prompter&) {
                                         return navo::DbfTable::create(file, {{"YMBMAT", 'C', 254, 0}});
                                     });
    };
    prompter.queue(navo::Answer::No);  // "VAR.RVD Dosyası mevcut! Üzerine yazılsın mı?"
    std::vector<std::string> seen;
    whenModal<navo::DATAFILE_DETAY>([&](navo::DATAFILE_DETAY* d) {
        auto note = [&] { seen.push_back(prompter.messages.empty() ? "" : prompter.last().text); };
        navo::test::typeInto(d->codeBox(), "YK-1");
        navo::test::typeInto(d->nameBox(), "Yaz kuzusu");
        navo::test::typeInto(d->startBox(), "01/02/26");
        navo::test::typeInto(d->endBox(), "01/03/26");
        // Enter in a field is "Tamam": without a file name it says why nothing happens.
        d->codeBox()->setFocus();
        QTest::keyClick(d->codeBox(), Qt::Key_Return);
        note();
        EXPECT_TRUE(d->isVisible());
        // The file exists and the overwrite question is answered No: nothing is created, the dialog
        // stays open with what was typed (Tab to "Tamam", then Enter).
        navo::test::typeInto(d->fileBox(), "var");
        d->fileBox()->setFocus();
        QTest::keyClick(d->fileBox(), Qt::Key_Tab);
        ASSERT_NE(d->focusWidget(), nullptr);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        note();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->codeBox()->text(), "YK-1");
        // Another name is created, and only then the dialog closes.
        d->fileBox()->clear();
        navo::test::typeInto(d->fileBox(), "BASKA DOSYA");
        QTest::keyClick(d->fileBox(), Qt::Key_Return);
        if (d->isVisible()) {
            ADD_FAILURE() << "still open after a created ration";
            d->reject();
        }
    });
    const auto result = navo::YENIDOSYAGIR(nullptr, context(), create);
    EXPECT_EQ(seen, (std::vector<std::string>{"Geçerli dosya adı girilmedi...",
                                              "VAR.RVD Dosyası mevcut!\n\nÜzerine yazılsın mı?"}));
    EXPECT_EQ(fs::file_size(existing), bytes);
    ASSERT_TRUE(result.created);
    EXPECT_EQ(result.file, folders.cFarmDataFolder / "BASKA DOSYA.RVD");
    EXPECT_TRUE(fs::exists(result.file));
    EXPECT_EQ(registerRecords().back().RASCODE, "YK-1");

    // "İptal" creates nothing.
    whenModal<navo::DATAFILE_DETAY>([](navo::DATAFILE_DETAY* d) {
        navo::test::typeInto(d->codeBox(), "YK-2");
        navo::test::typeInto(d->fileBox(), "VAZGEC");
        button(d, "İptal")->click();
    });
    EXPECT_FALSE(navo::YENIDOSYAGIR(nullptr, context(), create).created);
    EXPECT_FALSE(fs::exists(folders.cFarmDataFolder / "VAZGEC.RVD"));
}

TEST_F(FarmDialogsTest, ListModeTestsCodesAgainstTheRegisterCodes) {
    logInBase();
    std::vector<std::string> codes = {"ÖRNEK BESİ"};
    navo::DATAFILE_DETAY d(nullptr, context(), "Rasyon Bilgisi Giriş");
    d.SVTYPE = "";
    d.SRADI = "A rasyonu";
    d.SDATAFILE = "A.RVD";
    d.SETDFILE(codes);
    d.show();
    EXPECT_EQ(d.typeList()->currentText(), "INRA");
    EXPECT_FALSE(d.typeList()->isEnabled());
    EXPECT_TRUE(d.fileBox()->isReadOnly());
    navo::test::typeInto(d.codeBox(), "ÖRNEK BESİ");
    button(&d, "Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompter.last().text, "Bu kodu alan bir rasyon mevcut!\n\nLütfen bu kodu değiştiriniz...");
    d.codeBox()->clear();
    navo::test::typeInto(d.codeBox(), "A-1");
    button(&d, "Tamam")->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(codes, (std::vector<std::string>{"ÖRNEK BESİ", "A-1"}));
}

// Both forms compare a typed code with the register's codes as the register does (trimmed, in Turkish
// upper case): "örnek süt" is "ÖRNEK SÜT", while i and ı stay two letters ("kir" is not "KIR").
TEST_F(FarmDialogsTest, BothFormsCompareCodesAsTheRegisterDoes) {
    logInBase();
    const std::string taken = "Bu kodu alan bir rasyon mevcut!\n\nLütfen bu kodu değiştiriniz...";
    for (const navo::test::RegisterNameCase& c : navo::test::kRegisterNameCases) {
        for (const bool listMode : {false, true}) {
            SCOPED_TRACE(std::string(c.stored) + " / " + c.onDisk + (listMode ? " (list)" : " (new)"));
            ASSERT_TRUE(navo::replaceRegister(folders, farm, prompter,
                                              {{c.stored, "Ad", "NRC", {}, {}, c.storedFile()}}));
            std::vector<std::string> codes = {c.stored};
            bool asked = false;
            const auto d = dataFileForm(listMode, codes, asked);
            navo::test::typeInto(d->nameBox(), "Ad");
            if (!listMode) navo::test::typeInto(d->fileBox(), "yeni");
            navo::test::typeInto(d->codeBox(), c.onDisk);
            prompter.messages.clear();
            button(d.get(), "Tamam")->click();
            const bool refused = !prompter.messages.empty() && prompter.last().text == taken;
            EXPECT_EQ(refused, c.sameCode);
            EXPECT_EQ(d->codeBox()->text().isEmpty(), c.sameCode);
            EXPECT_EQ(asked, !listMode && !c.sameCode);
            if (listMode && !c.sameCode) {
                EXPECT_EQ(d->result(), 1);
                EXPECT_EQ(codes, (std::vector<std::string>{c.stored, c.onDisk}));
            }
        }
    }
}

// A file name, code or name with a character the register cannot hold (it holds Windows-1254) is
// refused by name in both forms; what was typed stays, selected, to be changed, and nothing is created.
TEST_F(FarmDialogsTest, TextTheRegisterCannotHoldIsRefusedByNameInBothForms) {
    logInBase();
    for (const bool listMode : {false, true}) {
        std::vector<std::string> codes;
        bool asked = false;
        const auto form = dataFileForm(listMode, codes, asked);
        navo::DATAFILE_DETAY& d = *form;
        struct Case {
            QLineEdit* box;
            const char* typed;
            const char* told;
        };
        std::vector<Case> cases = {{d.codeBox(), "K≤5", "Rasyon kodu \"K≤5\""},
                                   {d.nameBox(), "Süt → 30", "Rasyon adı \"Süt → 30\""}};
        if (!listMode) cases.push_back({d.fileBox(), "inek≥30", "Dosya adı \"İNEK≥30.RVD\""});
        for (QLineEdit* box : {d.codeBox(), d.nameBox(), d.fileBox()})
            if (!box->isReadOnly() && box->text().isEmpty()) navo::test::typeInto(box, "A");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (listMode ? " (list)" : " (new)"));
            const QString before = c.box->text();
            c.box->setText(QString::fromUtf8(c.typed));
            prompter.messages.clear();
            button(&d, "Tamam")->click();
            EXPECT_TRUE(d.isVisible());
            ASSERT_FALSE(prompter.messages.empty());
            EXPECT_TRUE(prompter.last().text.starts_with(c.told)) << prompter.last().text;
            EXPECT_EQ(c.box->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(d.focusWidget(), c.box);
            // Selected, so that the next text typed replaces it.
            EXPECT_EQ(c.box->selectedText(), c.box->text());
            c.box->setText(before);
        }
        EXPECT_FALSE(asked);
    }
    EXPECT_EQ(registerRecords().size(), 4u);
}

TEST_F(FarmDialogsTest, RegisterDialogRegistersAFileWithItsNutrientSystem) {
    logInBase();
    // Registered samples whose files exist are not offered; the two unregistered files are, each with
    // the nutrient system its parameter record holds.
    writeRationFile(folders.cFarmDataFolder / "örnek besi rasyonu.RVD",
                    {"1", "2", "3", "4", "5", "6", "1", "1"});
    writeRationFile(folders.cFarmDataFolder / "INRA RASYONU.RVD", {"1", "2", "3", "4", "5", "6", "1", "2"});
    writeRationFile(folders.cFarmDataFolder / "ESKI.rvd", {"1", "2"});

    navo::IRASKODAD_EKLE_DLG d(nullptr, context());
    ASSERT_TRUE(d.ready());
    d.show();
    EXPECT_EQ(d.windowTitle(), "Eksik Rasyon Bilgisi Ekle Diyaloğu");
    EXPECT_FALSE(d.deleteButton()->isEnabled());
    EXPECT_FALSE(d.saveButton()->isEnabled());
    ASSERT_EQ(d.model()->rowCount(), 2);
    EXPECT_EQ(d.rowRecord(0).FILENAME, "ESKI.rvd");
    EXPECT_EQ(d.rowRecord(0).RASVTYPE, "INRA");  // no complete parameter record
    EXPECT_EQ(d.rowRecord(1).FILENAME, "INRA RASYONU.RVD");
    EXPECT_EQ(d.rowRecord(1).RASVTYPE, "INRA");

    d.grid()->setCurrentIndex(d.model()->index(1, 0));
    whenModal<navo::DATAFILE_DETAY>([](navo::DATAFILE_DETAY* f) {
        EXPECT_EQ(f->windowTitle(), "Rasyon Bilgisi Giriş");
        EXPECT_EQ(f->fileBox()->text(), "INRA RASYONU.RVD");
        EXPECT_EQ(f->typeList()->currentText(), "INRA");
        navo::test::typeInto(f->codeBox(), "İNRA-1");
        navo::test::typeInto(f->nameBox(), "Süt ineği");
        navo::test::typeInto(f->startBox(), "01/02/24");  // the mask takes two year digits
        button(f, "Tamam")->click();
    });
    QTest::keyClick(d.grid(), Qt::Key_Return);
    EXPECT_TRUE(d.RCHANGE());
    EXPECT_TRUE(d.saveButton()->isEnabled());
    EXPECT_EQ(d.model()->item(1, navo::IRASKODAD_EKLE_DLG::RAS_KODU)->text(), "İNRA-1");

    d.saveButton()->click();
    EXPECT_EQ(d.RESULT(), 1);
    const auto records = registerRecords();
    ASSERT_EQ(records.size(), 5u);  // the samples keep their records; the uncompleted row stays out
    EXPECT_EQ(records.back().RASCODE, "İNRA-1");
    EXPECT_EQ(records.back().RASNAME, "Süt ineği");
    EXPECT_EQ(records.back().RASVTYPE, "INRA");
    EXPECT_EQ(records.back().FILENAME, "INRA RASYONU.RVD");
    EXPECT_EQ(records.back().STRTDATE, (navo::DbfDate{2024, 2, 1}));
}

// The program holds the open ration's file: its row takes the system of the open ration, and a file
// that cannot be read is not registered under a guessed system.
TEST_F(FarmDialogsTest, TheOpenRationIsRegisteredWithItsOwnSystem) {
    logInBase();
    const fs::path open = folders.cFarmDataFolder / "YENİ SÜT.RVD";
    const fs::path held = folders.cFarmDataFolder / "BAŞKA.RVD";
    writeRationFile(open, {"1", "2", "3", "4", "5", "6", "1", "1"});
    writeRationFile(held, {"1", "2", "3", "4", "5", "6", "1", "1"});
    navo::DbfTable openLock, heldLock;
    ASSERT_TRUE(openLock.open(open, navo::DbShare::Exclusive, navo::DbAccess::ReadWrite));
    ASSERT_TRUE(heldLock.open(held, navo::DbShare::Exclusive, navo::DbAccess::ReadWrite));

    navo::IRASKODAD_EKLE_DLG d(nullptr, context(), false, {open, navo::NutrientSystem::Base});
    ASSERT_TRUE(d.ready());
    d.show();
    ASSERT_EQ(d.model()->rowCount(), 2);
    EXPECT_EQ(d.rowRecord(0).FILENAME, "BAŞKA.RVD");
    EXPECT_EQ(d.rowRecord(0).RASVTYPE, "");  // said so when the dialog opened
    EXPECT_EQ(d.rowRecord(1).FILENAME, "YENİ SÜT.RVD");
    EXPECT_EQ(d.rowRecord(1).RASVTYPE, "NRC");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("BAŞKA.RVD veri dosyası açılamadı"), std::string::npos);

    // The unread file's form does not open: no system would be right.
    d.grid()->setCurrentIndex(d.model()->index(0, 0));
    QTest::keyClick(d.grid(), Qt::Key_Return);
    EXPECT_NE(prompter.last().text.find("veritabanı tipi okunamadı"), std::string::npos);
    EXPECT_FALSE(d.RCHANGE());
}

TEST_F(FarmDialogsTest, ARegisterRowKeepsItsOwnCodeAndACancelledFormTakesNone) {
    logInBase();
    writeRationFile(folders.cFarmDataFolder / "A.RVD", {"1", "2", "3", "4", "5", "6", "1", "1"});
    writeRationFile(folders.cFarmDataFolder / "B.RVD", {"1", "2", "3", "4", "5", "6", "1", "1"});
    navo::IRASKODAD_EKLE_DLG d(nullptr, context());
    ASSERT_TRUE(d.ready());
    d.show();
    ASSERT_EQ(d.model()->rowCount(), 2);
    // Fills the form of `row` with `code` (and a start date that may be wrong), then Tamam; a form
    // that stays open is cancelled.
    auto edit = [&](int row, const char* code, const char* start) {
        d.grid()->setCurrentIndex(d.model()->index(row, 0));
        whenModal<navo::DATAFILE_DETAY>([&](navo::DATAFILE_DETAY* f) {
            f->codeBox()->clear();
            navo::test::typeInto(f->codeBox(), code);
            if (f->nameBox()->text().isEmpty()) navo::test::typeInto(f->nameBox(), "Ad");
            f->startBox()->clear();
            navo::test::typeInto(f->startBox(), start);
            button(f, "Tamam")->click();
            if (f->isVisible()) button(f, "İptal")->click();
        });
        QTest::keyClick(d.grid(), Qt::Key_Return);
        return d.rowRecord(row).RASCODE;
    };
    EXPECT_EQ(edit(0, "K-1", "01/02/2024"), "K-1");
    prompter.messages.clear();
    // The row edited again keeps its code.
    EXPECT_EQ(edit(0, "K-1", "01/03/2024"), "K-1");
    EXPECT_TRUE(prompter.messages.empty());
    // A form that checked "K-2" and was then cancelled leaves "K-2" free for another row.
    EXPECT_EQ(edit(1, "K-2", "99/99/2024"), "");
    EXPECT_EQ(edit(0, "K-2", "01/02/2024"), "K-2");
    EXPECT_EQ(d.aRegisterCodes().back(), "K-2");
}

TEST_F(FarmDialogsTest, RegisterDialogWithNothingMissingClosesAtOnce) {
    logInBase();
    navo::IRASKODAD_EKLE_DLG d(nullptr, context());
    EXPECT_FALSE(d.ready());
    EXPECT_EQ(d.exec(), 0);
    EXPECT_EQ(prompter.last().text, "Bilgisi eksik rasyon dosyası yok!");

    // A data folder that cannot be read is named, not taken for one without unregistered files.
    const fs::path away = folders.cFarmDataFolder.string() + ".away";
    fs::rename(folders.cFarmDataFolder, away);
    navo::IRASKODAD_EKLE_DLG unread(nullptr, context());
    EXPECT_EQ(unread.exec(), 0);
    EXPECT_TRUE(prompter.last().text.starts_with(folders.cFarmDataFolder.string() +
                                                 " klasörü bulunamadı; rasyon dosyaları listelenemedi."))
        << prompter.last().text;
    fs::rename(away, folders.cFarmDataFolder);
}

// Cancel on the closing question (Escape, the title bar), asked after "İptal", Escape or the close box,
// keeps the dialog open with its deleted row; nothing is written or deleted.
TEST_F(FarmDialogsTest, CancelOnTheRegisterQuestionKeepsTheDialogAndTheFiles) {
    logInBase();
    const fs::path besi = folders.cFarmDataFolder / "ÖRNEK BESİ RASYONU.RVD";
    writeRationFile(besi, {});
    enum class Way { Button, Escape, CloseBox };
    for (const Way way : {Way::Button, Way::Escape, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        navo::IRASKODAD_EKLE_DLG d(nullptr, context(), true);
        ASSERT_TRUE(d.ready());
        d.show();
        d.grid()->setCurrentIndex(d.model()->index(0, 0));
        prompter.queue(navo::Answer::Yes);
        d.deleteButton()->click();
        ASSERT_EQ(d.model()->rowCount(), 3);
        prompter.queue(navo::Answer::Cancel);
        switch (way) {
            case Way::Button:
                button(&d, "İptal")->click();
                break;
            case Way::Escape:
                QTest::keyClick(&d, Qt::Key_Escape);
                break;
            case Way::CloseBox:
                d.close();
                break;
        }
        EXPECT_EQ(prompter.last().text, kDeletesBesi);
        EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoCancelDefaultNo);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.model()->rowCount(), 3);
        EXPECT_TRUE(fs::exists(besi));
        EXPECT_EQ(registerRecords().size(), 4u);
        prompter.queue(navo::Answer::No);
        d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.RESULT(), 0);
    }
    EXPECT_TRUE(fs::exists(besi));
    EXPECT_EQ(registerRecords().size(), 4u);
}

TEST_F(FarmDialogsTest, ViewModeDeletesFilesOnlyWithTheSavedRegister) {
    logInBase();
    const fs::path besi = folders.cFarmDataFolder / "ÖRNEK BESİ RASYONU.RVD";
    const fs::path sut = folders.cFarmDataFolder / "ÖRNEK SÜT RASYONU.RVD";
    writeRationFile(besi, {});
    writeRationFile(sut, {});
    {
        // Deleting a row and answering No at the closing question keeps record and file.
        navo::IRASKODAD_EKLE_DLG d(nullptr, context(), true);
        ASSERT_TRUE(d.ready());
        d.show();
        EXPECT_EQ(d.windowTitle(), "Kayıtlı Rasyon Bilgileri");
        d.grid()->setCurrentIndex(d.model()->index(0, 0));
        prompter.queue(navo::Answer::Yes);
        d.deleteButton()->click();
        EXPECT_EQ(d.model()->rowCount(), 3);
        EXPECT_EQ(d.model()->item(0, 0)->text(), "1");
        prompter.queue(navo::Answer::No);
        button(&d, "İptal")->click();
        EXPECT_EQ(d.RESULT(), 0);
        EXPECT_EQ(prompter.last().text, kDeletesBesi);
    }
    EXPECT_TRUE(fs::exists(besi));
    EXPECT_EQ(registerRecords().size(), 4u);

    navo::IRASKODAD_EKLE_DLG d(nullptr, context(), true);
    d.show();
    d.grid()->setCurrentIndex(d.model()->index(0, 0));
    prompter.queue(navo::Answer::Yes);
    d.deleteButton()->click();
    {
        // While another program holds the register, the save is refused and no file is deleted.
        navo::DbfTable held;
        ASSERT_TRUE(held.open(navo::rationRegisterPath(folders, farm), navo::DbShare::Exclusive));
        const std::size_t before = prompter.messages.size();
        d.saveButton()->click();
        EXPECT_EQ(d.RESULT(), 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_GT(prompter.messages.size(), before);
        EXPECT_TRUE(fs::exists(besi));
    }
    EXPECT_EQ(registerRecords().size(), 4u);
    d.saveButton()->click();
    EXPECT_EQ(d.RESULT(), 1);
    const auto records = registerRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records.front().RASCODE, "ÖRNEK BOĞA");
    EXPECT_FALSE(fs::exists(besi));
    EXPECT_TRUE(fs::exists(sut));
}

TEST_F(FarmDialogsTest, TheOpenRationsRowIsNotDeletedAndTheQuestionNamesTheFile) {
    logInBase();
    const fs::path besi = folders.cFarmDataFolder / "ÖRNEK BESİ RASYONU.RVD";
    writeRationFile(besi, {});
    navo::IRASKODAD_EKLE_DLG d(nullptr, context(), true);
    ASSERT_TRUE(d.ready());
    d.show();
    d.grid()->setCurrentIndex(d.model()->index(0, 0));
    ASSERT_EQ(d.rowRecord(0).FILENAME, "ÖRNEK BESİ RASYONU.RVD");

    // The open ration's row is refused without a question; nothing changes.
    d.setOpenRationFile(besi);
    const std::size_t before = prompter.messages.size();
    d.deleteButton()->click();
    ASSERT_EQ(prompter.messages.size(), before + 1);
    EXPECT_EQ(prompter.last().kind, navo::MessageKind::Warning);
    EXPECT_EQ(d.model()->rowCount(), 4);
    EXPECT_FALSE(d.RCHANGE());

    // Another ration is open: the question says the file itself goes too.
    d.setOpenRationFile(folders.cFarmDataFolder / "ÖRNEK SÜT RASYONU.RVD");
    prompter.queue(navo::Answer::No);
    d.deleteButton()->click();
    EXPECT_NE(prompter.last().text.find("\"ÖRNEK BESİ RASYONU.RVD\" dosyası da diskten silinecek"),
              std::string::npos)
        << prompter.last().text;
    EXPECT_EQ(d.model()->rowCount(), 4);
    EXPECT_TRUE(fs::exists(besi));
}

// Both forms that make a register record refuse a blank name by name and stay open; nothing is created
// or taken until a name is given.
TEST_F(FarmDialogsTest, ABlankNameIsRefusedInBothForms) {
    logInBase();
    std::vector<std::string> codes;
    for (const bool listMode : {false, true}) {
        SCOPED_TRACE(listMode ? "Rasyon Bilgisi Giriş" : "Yeni Veri Dosyası Aç");
        bool asked = false;
        const auto form = dataFileForm(listMode, codes, asked);
        navo::DATAFILE_DETAY& d = *form;
        navo::test::typeInto(d.codeBox(), "K-1");
        navo::test::typeInto(d.nameBox(), "   ");
        if (!listMode) navo::test::typeInto(d.fileBox(), "yeni");
        prompter.messages.clear();
        button(&d, "Tamam")->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, "Rasyon adı girilmedi!");
        EXPECT_EQ(d.focusWidget(), d.nameBox());
        EXPECT_FALSE(asked);
        EXPECT_TRUE(codes.empty());

        navo::test::typeInto(d.nameBox(), "Süt");
        button(&d, "Tamam")->click();
        if (listMode) {
            EXPECT_EQ(d.result(), 1);
            EXPECT_EQ(d.SRADI, "Süt");
        } else {
            EXPECT_TRUE(asked);
        }
    }
    EXPECT_EQ(registerRecords().size(), 4u);
}

// "Kayıtlı Rasyonlar" writes back every record the user did not delete: a nameless one from an older
// register survives the save that deletes another row.
TEST_F(FarmDialogsTest, ViewModeKeepsANamelessRecordThroughASaveOfOtherRows) {
    logInBase();
    auto records = registerRecords();
    ASSERT_EQ(records.size(), 4u);
    records[2].RASNAME.clear();
    ASSERT_TRUE(navo::replaceRegister(folders, farm, prompter, records));
    navo::IRASKODAD_EKLE_DLG d(nullptr, context(), true);
    ASSERT_TRUE(d.ready());
    d.show();
    EXPECT_EQ(d.model()->item(2, navo::IRASKODAD_EKLE_DLG::RAS_ADI)->text(), "");
    d.grid()->setCurrentIndex(d.model()->index(0, 0));
    prompter.queue(navo::Answer::Yes);
    d.deleteButton()->click();
    d.saveButton()->click();
    EXPECT_EQ(d.RESULT(), 1);
    records.erase(records.begin());
    EXPECT_EQ(registerRecords(), records);
}

// "Rasyon Bilgisi Ekle" finds a record's file by the code list's rule: a file named with another form of
// the letter i is registered already, and of two files that answer to one record neither is offered.
TEST_F(FarmDialogsTest, RasyonBilgisiEkleOffersOnlyFilesThatNoRecordNames) {
    logInBase();
    for (const char* f : {"inek2.RVD", "INEK.RVD", "INEK3.RVD", "inek3.RVD", "ılık.RVD", "ILIK2.RVD"})
        writeRationFile(folders.cFarmDataFolder / f, {"1", "2", "3", "4", "5", "6", "1", "1"});
    for (const char* name : {"İNEK2.RVD", "inek.RVD", "İNEK3.RVD", "ılık2.rvd"})
        ASSERT_TRUE(navo::appendRegisterRecords(folders, farm, prompter,
                                                {{std::string("K-") + name, "Ad", "NRC", {}, {}, name}}));
    navo::IRASKODAD_EKLE_DLG d(nullptr, context());
    ASSERT_TRUE(d.ready());
    ASSERT_EQ(d.model()->rowCount(), 1);
    EXPECT_EQ(d.rowRecord(0).FILENAME, "ılık.RVD");
}

// The row's delete question and the close question name the file as it is on disk; the close question of
// a save that deletes files defaults to Hayır, and one without deleted files asks as before.
TEST_F(FarmDialogsTest, TheQuestionsNameTheFilesOnDiskAndAnEnterDeletesNone) {
    logInBase();
    const fs::path inek = folders.cFarmDataFolder / "inek2.RVD";
    writeRationFile(inek, {});
    ASSERT_TRUE(navo::replaceRegister(
        folders, farm, prompter,
        {{"İNEK2", "Ad", "NRC", {}, {}, "İNEK2.RVD"}, {"YOK", "Ad", "NRC", {}, {}, "YOK.RVD"}}));
    navo::IRASKODAD_EKLE_DLG d(nullptr, context(), true);
    ASSERT_TRUE(d.ready());
    d.show();
    d.grid()->setCurrentIndex(d.model()->index(1, 0));
    prompter.queue(navo::Answer::Yes);
    d.deleteButton()->click();
    EXPECT_EQ(prompter.last().text, "Seçili rasyon kaydı siliniyor!\n\nDevam edilsin mi?");
    prompter.queue(navo::Answer::No);
    button(&d, "İptal")->click();  // a deleted record without a file: the question of any other edit
    EXPECT_EQ(prompter.last().text, "Rasyon verilerinde değişiklik var.\n\nKaydetmek istiyor musunuz?");
    EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoCancel);

    navo::IRASKODAD_EKLE_DLG again(nullptr, context(), true);
    again.show();
    again.grid()->setCurrentIndex(again.model()->index(0, 0));
    prompter.queue(navo::Answer::Yes);
    again.deleteButton()->click();
    EXPECT_EQ(
        prompter.last().text,
        "Seçili rasyon kaydı siliniyor!\n\n\"inek2.RVD\" dosyası da diskten silinecek.\n\nDevam edilsin mi?");
    // The default answer, as an Enter gives it, deletes nothing and writes nothing.
    prompter.queue(navo::Answer::No);
    again.close();
    EXPECT_EQ(
        prompter.last().text,
        "Rasyon verilerinde değişiklik var.\n\nKaydedilirse bu dosyalar diskten silinecek:\ninek2.RVD\n\n"
        "Kaydetmek istiyor musunuz?");
    EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoCancelDefaultNo);
    EXPECT_EQ(again.RESULT(), 0);
    EXPECT_TRUE(fs::exists(inek));
    EXPECT_EQ(registerRecords().size(), 2u);
}

// A record whose file name is a full path from an older register can be deleted: the record goes, no
// file is touched.
TEST_F(FarmDialogsTest, ARecordWithAFullPathIsDeletedWithoutAFile) {
    logInBase();
    const fs::path besi = folders.cFarmDataFolder / "ÖRNEK BESİ RASYONU.RVD";
    writeRationFile(besi, {});
    ASSERT_TRUE(
        navo::replaceRegister(folders, farm, prompter,
                              {{"ESKİ", "Ad", "NRC", {}, {}, "C:\\NAVO\\DATA\\ÖRNEK BESİ RASYONU.RVD"},
                               {"ÖRNEK BESİ", "Ad", "NRC", {}, {}, "ÖRNEK BESİ RASYONU.RVD"}}));
    navo::IRASKODAD_EKLE_DLG d(nullptr, context(), true);
    ASSERT_TRUE(d.ready());
    d.show();
    d.grid()->setCurrentIndex(d.model()->index(0, 0));
    prompter.messages.clear();
    prompter.queue(navo::Answer::Yes);
    d.deleteButton()->click();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("yalnız kayıt silinecek, hiçbir dosya silinmeyecek"),
              std::string::npos)
        << prompter.last().text;
    EXPECT_EQ(d.model()->rowCount(), 1);
    EXPECT_TRUE(d.aDeletedFiles().empty());
    d.saveButton()->click();
    EXPECT_EQ(d.RESULT(), 1);
    ASSERT_EQ(registerRecords().size(), 1u);
    EXPECT_EQ(registerRecords().front().RASCODE, "ÖRNEK BESİ");
    EXPECT_TRUE(fs::exists(besi));
}

// "Rasyon Bilgisi Ekle" names the files whose names the register cannot hold, with the character, and
// does not offer them.
TEST_F(FarmDialogsTest, RasyonBilgisiEkleNamesTheFilesItCannotRegister) {
    logInBase();
    for (const char* f : {"İNEK≥30.RVD", "\xDDNEK9.RVD", "DANA.RVD"})
        writeRationFile(folders.cFarmDataFolder / f, {"1", "2", "3", "4", "5", "6", "1", "1"});
    prompter.messages.clear();
    navo::IRASKODAD_EKLE_DLG d(nullptr, context());
    ASSERT_TRUE(d.ready());
    ASSERT_EQ(d.model()->rowCount(), 1);
    EXPECT_EQ(d.rowRecord(0).FILENAME, "DANA.RVD");
    ASSERT_EQ(prompter.messages.size(), 1u);
    const std::string& told = prompter.last().text;
    EXPECT_NE(told.find("\nİNEK≥30.RVD: \"≥\""), std::string::npos) << told;
    EXPECT_NE(told.find("\n\xDDNEK9.RVD: 0xDD baytı"), std::string::npos) << told;
}

TEST_F(FarmDialogsTest, FarmAndRationDetailShowsBothRecords) {
    logInBase();
    const fs::path besi = folders.cFarmDataFolder / "ÖRNEK BESİ RASYONU.RVD";
    navo::ISLETME_RASYON_DETAY d(nullptr, context(), besi);
    d.show();
    EXPECT_EQ(d.windowTitle(), "İşletme-Rasyon Detayı");
    QTreeWidget* list = d.list();
    ASSERT_EQ(list->topLevelItemCount(), 9);
    EXPECT_EQ(list->headerItem()->text(1), "İşletme");
    EXPECT_EQ(list->topLevelItem(0)->text(0), " 1");
    EXPECT_TRUE(list->topLevelItem(0)->text(1).startsWith("İşletme Kodu: Temel"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), "Rasyon Kodu: ÖRNEK BESİ");
    EXPECT_TRUE(list->topLevelItem(5)->text(2).isEmpty());

    navo::ISLETME_RASYON_DETAY none(nullptr, context(), folders.cFarmDataFolder / "YOK.RVD");
    EXPECT_EQ(none.list()->topLevelItem(0)->text(2), "Bu Rasyonun Kaydı Yok...");
}

}  // namespace

// Tab leaves the register's grid for the buttons under it, in both of the dialog's modes; the arrow keys
// still move between the rows.
TEST_F(FarmDialogsTest, TabLeavesTheRegisterGridForItsButtons) {
    logInBase();
    writeRationFile(folders.cFarmDataFolder / "ESKI.rvd", {"1", "2"});
    writeRationFile(folders.cFarmDataFolder / "YENİ.rvd", {"1", "2"});
    for (const bool viewMode : {false, true}) {
        SCOPED_TRACE(viewMode ? "Kayıtlı Rasyonlar" : "Rasyon Bilgisi Ekle");
        navo::IRASKODAD_EKLE_DLG d(nullptr, context(), viewMode);
        ASSERT_TRUE(d.ready());
        d.show();
        ASSERT_GE(d.model()->rowCount(), 2);
        d.grid()->setCurrentIndex(d.model()->index(0, 0));
        QWidget* next = navo::test::focusAfterTab(d.grid());
        EXPECT_NE(qobject_cast<QPushButton*>(next), nullptr)
            << (next ? next->metaObject()->className() : "none");

        d.grid()->setFocus();
        QTest::keyClick(d.grid(), Qt::Key_Down);
        EXPECT_EQ(d.grid()->currentIndex().row(), 1);
    }
}

TEST_F(FarmDialogsTest, ViewModeSavesOnlyItsOwnDeletionsOverAnotherProgramsNewRecord) {
    logInBase();
    const fs::path besi = folders.cFarmDataFolder / "ÖRNEK BESİ RASYONU.RVD";
    writeRationFile(besi, {});
    // Two programs on one data root: each reads the register in its own "Kayıtlı Rasyonlar".
    navo::IRASKODAD_EKLE_DLG first(nullptr, context(), true);
    navo::test::ScriptedPrompter otherPrompter;
    navo::FarmsContext otherContext{folders, farm, otherPrompter};
    navo::IRASKODAD_EKLE_DLG second(nullptr, otherContext, true);
    ASSERT_TRUE(first.ready() && second.ready());
    first.show();
    second.show();
    first.grid()->setCurrentIndex(first.model()->index(0, 0));
    prompter.queue(navo::Answer::Yes);
    first.deleteButton()->click();
    // Meanwhile the second program deletes the same row and saves, and a new ration is made (Ctrl+Y).
    second.grid()->setCurrentIndex(second.model()->index(0, 0));
    otherPrompter.queue(navo::Answer::Yes);
    second.deleteButton()->click();
    second.saveButton()->click();
    ASSERT_EQ(second.RESULT(), 1);
    navo::NewRationRequest request;
    request.code = "YENİ";
    request.name = "Yeni rasyon";
    request.startDate = "01/02/2024";
    request.endDate = "  /  /  ";
    request.fileName = "YENİ";
    const auto made = navo::createNewRation(folders, farm, otherPrompter, request,
                                            [](const fs::path& p, const fs::path&, navo::Prompter&) {
                                                return navo::DbfTable::create(p, {{"YMBMAT", 'C', 20, 0}});
                                            });
    ASSERT_TRUE(made.created);

    // The first program's save deletes what it deleted (gone already) and keeps the record it never showed.
    first.saveButton()->click();
    EXPECT_EQ(first.RESULT(), 1);
    std::vector<std::string> codes;
    for (const auto& r : registerRecords()) codes.push_back(r.RASCODE);
    EXPECT_EQ(codes, (std::vector<std::string>{"ÖRNEK BOĞA", "ÖRNEK_DÜVE", "ÖRNEK SÜT", "YENİ"}));
    EXPECT_TRUE(fs::exists(made.file));
    EXPECT_FALSE(fs::exists(besi));
}

TEST_F(FarmDialogsTest, NewFarmTextTheFarmTableCannotHoldIsRefusedByNameWithItsBoxSelected) {
    struct Case {
        std::size_t box;
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {
        {1, "Иан 🐄 çiftçi",
         "İşletmeci \"Иан 🐄 çiftçi\" içinde işletme tablosuna yazılamayan bir karakter var: \"И\""},
        {2, "東京 köy", "Adres \"東京 köy\" içinde işletme tablosuna yazılamayan bir karakter var: \"東\""},
        {8, "ali@çiftlik🐄.tr",
         "E_Mail \"ali@çiftlik🐄.tr\" içinde işletme tablosuna yazılamayan bir karakter var: \"🐄\""},
    };
    for (const Case& c : cases) {
        whenModal<navo::ISLETME_DETAY_DLG>([&](navo::ISLETME_DETAY_DLG* d) {
            navo::test::typeInto(d->edit(0), "K");
            if (c.box != 1) navo::test::typeInto(d->edit(1), "Ali Veli");
            navo::test::typeInto(d->edit(c.box), c.typed);
            button(d, "Tamam")->click();
            EXPECT_TRUE(d->isVisible()) << c.typed;
            EXPECT_NE(prompter.last().text.find(c.refusal), std::string::npos) << prompter.last().text;
            EXPECT_EQ(d->focusWidget(), d->edit(c.box));
            EXPECT_EQ(d->edit(c.box)->selectedText(), QString::fromUtf8(c.typed));
            button(d, "İptal")->click();
        });
        EXPECT_FALSE(navo::YENIISLETMEAC(nullptr, context()));
        EXPECT_FALSE(fs::exists(root() / "Isletme" / "K")) << c.typed;
    }
    // The writer refuses it too, before any folder is made.
    navo::FarmRecord r;
    r.OPERCODE = "K";
    r.PRODUCER = "Иан";
    EXPECT_FALSE(navo::createFarm(folders, farm, prompter, r));
    EXPECT_FALSE(fs::exists(root() / "Isletme" / "K"));
    EXPECT_FALSE(navo::writeBaseFarm(folders, prompter, r));
    EXPECT_EQ(navo::readFarms(folders, prompter)->front().PRODUCER, navo::baseFarmRecord().PRODUCER);
}
