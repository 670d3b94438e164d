#include "ui/farms/unlisted_farms.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "core/farms/ration_register.h"
#include "core/library/reference_matrix.h"
#include "farms_fixture.h"
#include "support/file_bytes.h"
#include "ui/common/blind_key_guard.h"
#include "ui/common/dialog_driver.h"
#include "ui/common/qt_prompter.h"

namespace fs = std::filesystem;

namespace {

class UnlistedFarms : public navo::test::FarmsUiTest {
  protected:
    // A farm folder with its ration register and no record, as a farm whose record was lost leaves it,
    // without its library tables.
    void makeUnlistedFarm(const std::string& code) {
        fs::create_directories(root() / "Isletme" / code / "Data");
        ASSERT_TRUE(
            navo::DbfTable::create(root() / "Isletme" / code / (code + ".DBF"), navo::IRASKDBFSTRUCT()));
    }
    static std::vector<std::string> libraryTables() {
        std::vector<std::string> names;
        for (navo::LibraryType type : {navo::LibraryType::NQVZ27, navo::LibraryType::INRA2018,
                                       navo::LibraryType::NRC2001, navo::LibraryType::NASEM21})
            for (std::string_view name :
                 {navo::libraryLayout(type).matrixFile, navo::libraryLayout(type).descFile})
                names.emplace_back(name);
        return names;
    }
    std::vector<std::string> producers() {
        std::vector<std::string> out;
        if (const auto farms = navo::readFarms(folders, prompter))
            for (const auto& f : *farms) out.push_back(f.OPERCODE + "|" + f.PRODUCER);
        return out;
    }
};

// A farm whose folder holds its register while the farm table has no record of it is named, with Evet the
// default and the library tables its folder lacks (a farm whose making a crash cut short): Evet and a
// producer's name put it back into the list with those tables copied from the data root; Hayır, or a
// name not given, leave the table and the folder as they were.
TEST_F(UnlistedFarms, AFarmFolderWithoutARecordIsOfferedBackWithItsMissingTables) {
    for (const char* code : {"K1", "K2", "K3"}) makeUnlistedFarm(code);
    const std::vector<std::string> tables = libraryTables();
    // K1 kept the first library pair; the other three a crash left uncopied.
    for (std::size_t i = 0; i < 2; ++i)
        fs::copy_file(root() / tables[i], root() / "Isletme" / "K1" / tables[i]);
    const std::string registerBytes = navo::test::readFileBytes(root() / "Isletme" / "K1" / "K1.DBF");
    const std::string matrixBytes = navo::test::readFileBytes(root() / "Isletme" / "K1" / tables[0]);
    prompter.queue(navo::Answer::Yes);
    prompter.queue(navo::Answer::No);
    prompter.queue(navo::Answer::Yes);
    std::vector<std::string> namesAsked;
    const auto askName = [&](QWidget*, const std::string& folder) -> std::optional<std::string> {
        namesAsked.push_back(folder);
        if (folder == "K1") return "Ali Veli";
        return std::nullopt;
    };
    EXPECT_TRUE(navo::offerUnlistedFarms(nullptr, context(), askName));

    ASSERT_EQ(prompter.messages.size(), 3u);
    std::string missing;
    for (std::size_t i = 2; i < tables.size(); ++i) missing += "\n" + tables[i];
    EXPECT_EQ(prompter.messages[0].text,
              "\"K1\" klasörü var, işletme listesinde yok: listeye eklensin mi?\n\n" +
                  (root() / "Isletme" / "K1").string() +
                  "\n\nKlasörde şu kütüphane tabloları eksik; işletme listeye eklenirken veri klasöründen "
                  "kopyalanır:" +
                  missing);
    EXPECT_EQ(prompter.messages[0].buttons, navo::Buttons::YesNo);
    EXPECT_EQ(namesAsked, (std::vector<std::string>{"K1", "K3"}));
    EXPECT_EQ(producers(), (std::vector<std::string>{"Temel|Temel İşletme", "K1|Ali Veli"}));
    for (const std::string& table : tables)
        EXPECT_TRUE(fs::exists(root() / "Isletme" / "K1" / table)) << table;
    EXPECT_EQ(navo::test::readFileBytes(root() / "Isletme" / "K1" / tables[0]), matrixBytes);
    EXPECT_EQ(navo::test::readFileBytes(root() / "Isletme" / "K1" / "K1.DBF"), registerBytes);
    for (const char* code : {"K2", "K3"})
        EXPECT_EQ(navo::missingFarmLibraryTables(folders, code), tables) << code;
    EXPECT_EQ(navo::unlistedFarmFolders(folders), (std::vector<std::string>{"K2", "K3"}));

    // A folder with all its tables is offered with its folder alone.
    makeUnlistedFarm("K4");
    for (const std::string& table : tables) fs::copy_file(root() / table, root() / "Isletme" / "K4" / table);
    prompter.messages.clear();
    EXPECT_FALSE(navo::offerUnlistedFarms(nullptr, context(), askName));
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[2].text,
              "\"K4\" klasörü var, işletme listesinde yok: listeye eklensin mi?\n\n" +
                  (root() / "Isletme" / "K4").string());
}

// A box of the offer that comes up while keys typed for another window are still arriving takes none of
// them: the question and the name dialog open with nothing focused, and "QX57", Return and Escape typed
// while they take no key answer nothing and name nothing. Then the question takes its answer (Evet, the
// default, has the focus) and the name dialog its name (its box has the focus).
TEST_F(UnlistedFarms, TheOfferTakesNoKeyTypedBlind) {
    makeUnlistedFarm("K1");
    navo::QtPrompter boxes;
    // The test lets them take keys: a long delay would otherwise end before a slow machine's keys came.
    boxes.setBlindKeyDelay(std::chrono::hours(1));
    const auto askName = [&](QWidget* owner, const std::string& folder) -> std::optional<std::string> {
        navo::UnlistedFarmDialog dialog(owner, boxes, folder);
        dialog.setKeyDelay(std::chrono::hours(1));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.producer();
    };
    const auto typeBlind = [](QWidget* window) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClicks(target, "QX57");
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(window, Qt::Key_Escape);
    };
    bool asked = false, named = false;
    navo::test::whenModal<QMessageBox>([&](QMessageBox* box) {
        asked = true;
        EXPECT_EQ(box->focusWidget(), nullptr);
        typeBlind(box);
        QTest::qWait(100);
        EXPECT_TRUE(box->isVisible());
        EXPECT_FALSE(box->button(QMessageBox::Yes)->isEnabled());
        auto* guard = box->findChild<navo::BlindKeyGuard*>();
        ASSERT_NE(guard, nullptr);
        guard->release();
        EXPECT_EQ(box->focusWidget(), box->button(QMessageBox::Yes));
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    navo::test::whenModal<navo::UnlistedFarmDialog>([&](navo::UnlistedFarmDialog* d) {
        named = true;
        EXPECT_EQ(d->windowTitle(), "İşletmeyi Listeye Ekle");
        EXPECT_EQ(d->focusWidget(), nullptr);
        typeBlind(d);
        QTest::qWait(100);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->nameBox()->text(), "");
        EXPECT_FALSE(d->takesKeys());
        d->takeKeys();
        EXPECT_TRUE(d->nameBox()->hasFocus());
        // A blank name is no name: the dialog stays.
        QTest::keyClick(d->nameBox(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        QTest::keyClicks(d->nameBox(), "Ali Veli");
        QTest::keyClick(d->nameBox(), Qt::Key_Return);
    });
    EXPECT_TRUE(navo::offerUnlistedFarms(nullptr, navo::FarmsContext{folders, farm, boxes}, askName));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(named);
    EXPECT_EQ(producers(), (std::vector<std::string>{"Temel|Temel İşletme", "K1|Ali Veli"}));
    EXPECT_EQ(navo::test::readFileBytes(navo::farmTablePath(folders)).find("QX57"), std::string::npos);
}

// Without a hand to let it, the offer's question takes keys half a second after it shows.
TEST_F(UnlistedFarms, TheQuestionTakesKeysOnItsOwnAfterAMoment) {
    makeUnlistedFarm("K1");
    navo::QtPrompter boxes;
    navo::test::whenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_TRUE(QTest::qWaitFor([box] { return box->button(QMessageBox::No)->isEnabled(); }));
        QTest::keyClick(box->button(QMessageBox::No), Qt::Key_Space);
    });
    EXPECT_FALSE(navo::offerUnlistedFarms(nullptr, navo::FarmsContext{folders, farm, boxes}));
    EXPECT_EQ(navo::unlistedFarmFolders(folders), std::vector<std::string>{"K1"});
}

}  // namespace
