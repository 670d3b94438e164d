/*
 * Checks the farm table and what depends on it: the start-up checks, the log-in, making a farm
 * with its folders, library copies and register, and putting a lost farm back. The calls share the
 * fixture's folders, farm state and prompter and change them, so a test reads the outcome from
 * those three and from the tables on disk. The start-up checks come first where a test needs the
 * base farm's record, and the library tables are written before a farm is made unless their
 * absence is the point. The later tests hold a lock, or run a second program step by step, to see
 * what happens when two writers meet.
 */
#include "core/farms/farm_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/common/utf8_text.h"
#include "core/farms/ration_register.h"
#include "core/farms/table_io.h"
#include "core/farms/user_table.h"
#include "core/library/library_change.h"
#include "farm_fixture.h"
#include "support/other_program.h"

using namespace navo;
using namespace navo::test;
namespace fs = std::filesystem;

namespace {

// Its tables are written directly rather than through the farm code, so a test can start from
// states that createFarm refuses to make, such as records with a blank code.
class FarmTableTest : public FarmFixture {
  protected:
    fs::path farmTable() const { return root() / "NQVZ_ISLETME.DBF"; }
    // Farm table with these codes (producer "P" each).
    void writeFarms(const std::vector<std::string>& codes) {
        // Values go in by position, so this relies on the code and the producer being the first
        // two fields of the structure; the remaining fields stay as append leaves them. A second
        // call in one test replaces the earlier table.
        std::vector<std::vector<DbfValue>> rows;
        for (const auto& c : codes) rows.push_back({c, std::string("P")});
        writeTextTable(farmTable(), ISLTMLRDBFSTRUCT(), rows);
    }
    // The eight feed-library tables in the data root, each with one record naming itself.
    void writeLibraries() {
        // The record's own name makes each copy recognisable later. The field is 20 characters
        // wide, so a reader gets the name padded with blanks to 20.
        for (auto name : farmLibraryTables())
            writeTextTable(root() / std::string(name), {{"KOD", 'C', 20, 0}}, {{std::string(name)}});
    }
    // ADRESS1 ends in three blanks, so a test that reads the record back can see that they were
    // trimmed.
    FarmRecord newFarm(std::string code, std::string producer = "Ali Veli") {
        FarmRecord r;
        r.OPERCODE = std::move(code);
        r.PRODUCER = std::move(producer);
        r.ADRESS1 = "Köy yolu 1   ";
        return r;
    }
};

}  // namespace

// The arrays are compared element by element, so two names that change places fail here just as a
// missing one does.
TEST(FarmLibraries, AreTheEightTablesInCopyOrder) {
    const std::array<std::string_view, 8> expected = {"MATKUMAD7.DBF",  "NQVZBMDESC7.DBF", "IFUSKUMAD.DBF",
                                                      "IFUSBMDESC.DBF", "ONRC01KUMAD.DBF", "ONRC01BMDESC.DBF",
                                                      "NASEMKUMAD.DBF", "NASEMBMDESC.DBF"};
    EXPECT_EQ(farmLibraryTables(), expected);
}

TEST_F(FarmTableTest, FreshStartCreatesTablesAndASecondStartChangesNothing) {
    // The sample files must be there before the start: the base register takes in only samples
    // whose files exist, and four are expected below.
    placeSampleRations();
    farmStartupChecks(folders, farm, prompter);
    EXPECT_TRUE(prompter.messages.empty());
    // A character field reads back at its full width: "Temel" has 5 letters and comes with 10
    // blanks, 15 in all. Other checks trim the value first.
    EXPECT_EQ(columnOf(farmTable(), "OPERCODE"), std::vector<std::string>{"Temel          "});
    EXPECT_FALSE(farm.lMoreFarms);
    const auto codes = columnOf(root() / "TEMELRAS.DBF", "RASCODE");
    ASSERT_EQ(codes.size(), 4u);
    EXPECT_EQ(trimBlanks(codes[0]), "ÖRNEK BESİ");
    EXPECT_EQ(trimBlanks(codes[2]), "ÖRNEK_DÜVE");
    EXPECT_EQ(columnOf(folders.cSettingsFolder / "KULLANICIID.DBF", "KULL_ID").size(), 1u);

    // Bytes are compared rather than records, so a second start that altered only a header or a
    // deletion mark would be noticed too.
    const std::vector<fs::path> files = {farmTable(), root() / "TEMELRAS.DBF",
                                         folders.cSettingsFolder / "KULLANICIID.DBF"};
    std::vector<std::string> before;
    for (const auto& f : files) before.push_back(readFileBytes(f));
    farmStartupChecks(folders, farm, prompter);
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(readFileBytes(files[i]), before[i]) << files[i];
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(FarmTableTest, StartRemovesBlankCodesKeepingOrderAndCountsFarms) {
    // Both the code of two blanks and the empty one count as blank, so five records become three:
    // Temel, B, A.
    writeFarms({"Temel", "  ", "B", "", "A"});
    ASSERT_TRUE(ISISLETMEEXIST(folders, farm, prompter));
    const auto codes = columnOf(farmTable(), "OPERCODE");
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(trimBlanks(codes[1]), "B");
    EXPECT_EQ(trimBlanks(codes[2]), "A");
    EXPECT_TRUE(farm.lMoreFarms);

    // With a single farm left the flag has to go back to false, which shows that each check sets
    // it anew and does not only raise it.
    writeFarms({"Temel"});
    ASSERT_TRUE(ISISLETMEEXIST(folders, farm, prompter));
    EXPECT_FALSE(farm.lMoreFarms);
}

// The start's check accepts a table without records and leaves it so; the base code first appears
// in what loginFarmCodes returns.
TEST_F(FarmTableTest, AnEmptyTableGetsTheBaseFarmAtTheLogIn) {
    writeFarms({});
    ASSERT_TRUE(ISISLETMEEXIST(folders, farm, prompter));
    EXPECT_TRUE(columnOf(farmTable(), "OPERCODE").empty());
    EXPECT_EQ(loginFarmCodes(folders, prompter), std::vector<std::string>{"Temel"});
}

// No start-up check runs here, so the table was never made. The reader returns no value, which
// differs from an empty list of farms, and names the file in one message.
TEST_F(FarmTableTest, AMissingTableIsReportedWhenOpened) {
    EXPECT_FALSE(readFarms(folders, prompter));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "NQVZ_ISLETME.DBF dosyası yok..!");
}

TEST_F(FarmTableTest, LogInSwitchesBothFoldersAndRefusesCodesOutsideTheFarms) {
    // The trailing blank is dropped before the code becomes a folder name. No farm table exists in
    // this test, so the log-in does not depend on a record for K.
    ASSERT_TRUE(logInFarm(folders, farm, prompter, "K "));
    EXPECT_EQ(farm.cFarmCode, "K");
    EXPECT_EQ(folders.cFarmFolder, root() / "Isletme" / "K");
    EXPECT_EQ(folders.cFarmDataFolder, root() / "Isletme" / "K" / "Data");
    // Joined to the Isletme folder, this code would lead to a folder x directly under the root.
    // The refusal must leave the earlier log-in to K in force.
    EXPECT_FALSE(logInFarm(folders, farm, prompter, "../x"));
    EXPECT_EQ(farm.cFarmCode, "K");
    EXPECT_EQ(prompter.last().caption, "Hata...");
}

TEST_F(FarmTableTest, NewFarmGetsFoldersLibrariesAnEmptyRegisterAndBecomesCurrent) {
    farmStartupChecks(folders, farm, prompter);
    writeLibraries();
    ASSERT_TRUE(logInFarm(folders, farm, prompter, "Temel"));
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("K")));
    EXPECT_TRUE(prompter.messages.empty());

    const fs::path k = root() / "Isletme" / "K";
    EXPECT_TRUE(fs::is_directory(k / "Data"));
    // Each copy must hold the record that names its own table, so a copy made from the wrong
    // source would show.
    for (auto name : farmLibraryTables())
        EXPECT_EQ(columnOf(k / std::string(name), "KOD"), std::vector<std::string>{padRight(name, 20)})
            << name;
    {
        // The block closes the new register before the calls further down read the same file.
        DbfTable reg;
        ASSERT_TRUE(reg.open(k / "K.DBF", DbShare::Shared, DbAccess::ReadOnly));
        EXPECT_EQ(reg.fields(), IRASKDBFSTRUCT());
        EXPECT_EQ(reg.lastRec(), 0u);
    }

    EXPECT_EQ(farm.cFarmCode, "K");
    EXPECT_EQ(folders.cFarmFolder, k);
    EXPECT_EQ(folders.cFarmDataFolder, k / "Data");
    EXPECT_TRUE(farm.lMoreFarms);
    EXPECT_EQ(rationRegisterPath(folders, farm), k / "K.DBF");
    const auto farms = readFarms(folders, prompter);
    ASSERT_TRUE(farms);
    // The new record is added behind the base farm's, so K stands at index 1, and its address
    // comes back without the three blanks it was given.
    ASSERT_EQ(farms->size(), 2u);
    EXPECT_EQ((*farms)[1].OPERCODE, "K");
    EXPECT_EQ((*farms)[1].ADRESS1, "Köy yolu 1");
    // The new farm's code list is its own, empty register's.
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter), std::vector<RationCodeItem>{noRationCodeItem()});
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(FarmTableTest, NewFarmCodesThatCannotNameTheirOwnFolderAreRefused) {
    farmStartupChecks(folders, farm, prompter);
    struct Case {
        FarmRecord record;
        NewFarmCheck check;
        bool told;
    };
    // The first three codes contain a folder separator, and the fourth has 16 letters where the
    // field holds 15. TEMEL shows that case does not make a code new. An empty code or producer is
    // reported through the check's value alone, without a message.
    const Case cases[] = {
        {newFarm("../K"), NewFarmCheck::BadCode, true},
        {newFarm("/"), NewFarmCheck::BadCode, true},
        {newFarm("a/b"), NewFarmCheck::BadCode, true},
        {newFarm("ABCDEFGHIJKLMNOP"), NewFarmCheck::BadCode, true},
        {newFarm("Temel"), NewFarmCheck::CodeTaken, true},
        {newFarm("TEMEL"), NewFarmCheck::CodeTaken, true},
        {newFarm(" "), NewFarmCheck::EmptyCode, false},
        {newFarm("K", ""), NewFarmCheck::EmptyProducer, false},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        EXPECT_EQ(checkNewFarm(folders, prompter, c.record), c.check) << c.record.OPERCODE;
        EXPECT_FALSE(createFarm(folders, farm, prompter, c.record)) << c.record.OPERCODE;
        // The messages are cleared once per case, so this covers what the check and the refused
        // creation said between them.
        EXPECT_EQ(!prompter.messages.empty(), c.told) << c.record.OPERCODE;
    }
    // The last case is the silent one, the missing producer, so nothing may be left over; if
    // something is, the failure prints its text.
    EXPECT_EQ(prompter.messages.empty() ? "" : prompter.messages.front().text, "");
    // Refusal comes before the first folder is made. The path root()/K is looked at because "../K"
    // would have landed there from inside Isletme.
    EXPECT_FALSE(fs::exists(root() / "Isletme"));
    EXPECT_FALSE(fs::exists(root() / "K"));
    EXPECT_EQ(columnOf(farmTable(), "OPERCODE").size(), 1u);
    EXPECT_TRUE(farm.cFarmCode.empty());
}

TEST_F(FarmTableTest, AFarmCodeIsTakenWhateverItsCaseOrTurkishLetters) {
    farmStartupChecks(folders, farm, prompter);
    writeLibraries();
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("Göl çiftliği")));
    // The farm keeps its name as typed; its folder and register carry the safe code, told once.
    EXPECT_EQ(farm.cFarmCode, "Göl çiftliği");
    // The safe code turns Turkish letters into plain ones and the blank into an underscore: ö, ç
    // and ğ become o, c and g.
    EXPECT_EQ(folders.cFarmFolder, root() / "Isletme" / "Gol_ciftligi");
    EXPECT_EQ(folders.cFarmDataFolder, root() / "Isletme" / "Gol_ciftligi" / "Data");
    EXPECT_EQ(rationRegisterPath(folders, farm), root() / "Isletme" / "Gol_ciftligi" / "Gol_ciftligi.DBF");
    EXPECT_TRUE(fs::exists(rationRegisterPath(folders, farm)));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text,
              "\"Göl çiftliği\" işletmesinin klasörü ve rasyon kayıtları \"Gol_ciftligi\" koduyla saklandı.");
    const auto farms = readFarms(folders, prompter);
    ASSERT_TRUE(farms);
    EXPECT_EQ(farms->back().OPERCODE, "Göl çiftliği");
    // A later log-in finds the same folders from the stored code.
    FarmState again;
    // This state has not been through the start's check, which is what normally sets the flag, so
    // the test sets it by hand.
    again.lMoreFarms = true;
    Folders other = folders;
    ASSERT_TRUE(logInFarm(other, again, prompter, "Göl çiftliği"));
    EXPECT_EQ(other.cFarmFolder, root() / "Isletme" / "Gol_ciftligi");
    EXPECT_EQ(rationRegisterPath(other, again), rationRegisterPath(folders, farm));

    prompter.messages.clear();
    // Codes are compared in their safe form: the stored "Göl çiftliği" gives Gol_ciftligi, which
    // equals the typed one with case set aside. Two such farms would share one folder.
    EXPECT_EQ(checkNewFarm(folders, prompter, newFarm("gol_ciftligi")), NewFarmCheck::CodeTaken);
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("Çiftlik")));
    EXPECT_EQ(checkNewFarm(folders, prompter, newFarm("ciftlik")), NewFarmCheck::CodeTaken);
    EXPECT_EQ(prompter.last().text, "Girilen işletme kodu mevcut!");
}

// The farm table has no record of K here. The register on disk alone makes the code taken, even
// when it is typed in lower case, and the record inside it must survive.
TEST_F(FarmTableTest, AFolderThatHoldsARegisterIsNotTakenOver) {
    farmStartupChecks(folders, farm, prompter);
    const fs::path k = root() / "Isletme" / "K";
    fs::create_directories(k);
    writeTextTable(k / "K.DBF", IRASKDBFSTRUCT(), {{std::string("KOD1")}});
    EXPECT_FALSE(createFarm(folders, farm, prompter, newFarm("k")));
    EXPECT_EQ(prompter.last().text, "Girilen işletme kodu mevcut!");
    EXPECT_EQ(columnOf(k / "K.DBF", "RASCODE").size(), 1u);
}

// A missing library does not stop the farm from being made. IFUSKUMAD is third in copy order and
// NASEMBMDESC last, so the presence of the last shows that copying went on past the gap.
TEST_F(FarmTableTest, AMissingLibraryTableIsReportedAndTheOthersCopied) {
    farmStartupChecks(folders, farm, prompter);
    writeLibraries();
    fs::remove(root() / "IFUSKUMAD.DBF");
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("K")));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(
        prompter.last().text,
        "IFUSKUMAD.DBF veritabanı yeni işletmeye aktarılamadı!\n\nYedekleme servisinden yararlanınız...");
    EXPECT_FALSE(fs::exists(root() / "Isletme" / "K" / "IFUSKUMAD.DBF"));
    EXPECT_TRUE(fs::exists(root() / "Isletme" / "K" / "NASEMBMDESC.DBF"));
}

TEST_F(FarmTableTest, TheBaseFarmRecordIsRewrittenKeepingItsCode) {
    farmStartupChecks(folders, farm, prompter);
    // The code given here is ignored: the record stays Temel, while the producer and the e-mail
    // are taken over, the latter without its trailing blanks.
    FarmRecord r = newFarm("Başka");
    r.EMAIL = "a@b.c  ";
    ASSERT_TRUE(writeBaseFarm(folders, prompter, r));
    const auto farms = readFarms(folders, prompter);
    ASSERT_TRUE(farms);
    ASSERT_EQ(farms->size(), 1u);
    EXPECT_EQ((*farms)[0].OPERCODE, "Temel");
    EXPECT_EQ((*farms)[0].PRODUCER, "Ali Veli");
    EXPECT_EQ((*farms)[0].EMAIL, "a@b.c");
}

// Two programs making a farm at one moment: the second waits for the first one's hold on the farm table
// and, while the first is held up at its save, is refused by name with nothing made; once the first
// has written, the second's farm goes in beside it.
TEST_F(FarmTableTest, TwoProgramsMakingFarmsAtOnceKeepBothFarms) {
    farmStartupChecks(folders, farm, prompter);
    writeLibraries();
    // The second program needs folders, state and prompter of its own, since making a farm
    // switches the current farm and records messages in them.
    Folders otherFolders = folders;
    FarmState otherFarm;
    ScriptedPrompter otherPrompter;
    const auto makeB = [&] {
        return createFarm(otherFolders, otherFarm, otherPrompter, newFarm("B")) ? 1 : 0;
    };
    // Each call of next() runs one step and returns its number: a first try while the table is
    // held, a look at what that try left behind, and a second try after the first program has
    // written.
    test::OtherProgram other({makeB,
                              [&] {
                                  // The refusal is examined in a step of the other program because
                                  // that is where makeB recorded its messages.
                                  const bool told =
                                      otherPrompter.messages.size() == 1 &&
                                      otherPrompter.last().text.starts_with(
                                          "NQVZ_ISLETME.DBF işletme tablosuna şu anda başka bir program "
                                          "yazıyor; değişiklik kaydedilmedi.");
                                  return told && !fs::exists(root() / "Isletme" / "B") ? 1 : 0;
                              },
                              makeB});
    // Starting at -1 separates a callback that never ran from a refused creation, which gives 0.
    int whileHeld = -1;
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("A"), [&] { whileHeld = other.next(); }));
    EXPECT_EQ(whileHeld, 0);
    EXPECT_EQ(other.next(), 1);
    EXPECT_EQ(other.next(), 1);
    const auto farms = readFarms(folders, prompter);
    ASSERT_TRUE(farms);
    std::vector<std::string> codes;
    for (const auto& f : *farms) codes.push_back(f.OPERCODE);
    EXPECT_EQ(codes, (std::vector<std::string>{"Temel", "A", "B"}));
    EXPECT_TRUE(fs::exists(root() / "Isletme" / "B" / "B.DBF"));
}

// Every writer of the farm table refuses by name while another program writes it, and writes nothing;
// the start's clean-up of blank records leaves them for a later start then. Let go, each one writes.
TEST_F(FarmTableTest, WhileAnotherProgramWritesTheFarmTableNoWriterWrites) {
    // Three states are prepared for the writers: a blank record for the start to clean up, the
    // listed farm K, and below a folder L with a register but no record.
    writeFarms({"Temel", "", "K"});
    writeLibraries();
    fs::create_directories(root() / "Isletme" / "L");
    writeTextTable(root() / "Isletme" / "L" / "L.DBF", IRASKDBFSTRUCT(), {});
    // The test holds the lock itself. A second take is refused within one program too, so no other
    // program has to be run here.
    RecordLock held = RecordLock::take(farms::tableLockName(farmTable()), RecordLock::Kind::Exclusive);
    ASSERT_EQ(held.status(), RecordLock::Status::Held);
    EXPECT_EQ(farms::tableLockName(farmTable()), root() / ".NQVZ_ISLETME.DBF.kilit");
    const std::string before = readFileBytes(farmTable());

    farmStartupChecks(folders, farm, prompter);
    EXPECT_EQ(readFileBytes(farmTable()), before);
    // Counting needs no write: Temel and K are two farms although the blank record between them is
    // still there.
    EXPECT_TRUE(farm.lMoreFarms);
    // The same three calls run twice, refused while the lock is held and successful after its
    // release, so the refusals can only come from the lock.
    const std::function<bool()> writers[] = {
        [&] { return createFarm(folders, farm, prompter, newFarm("Yeni")); },
        [&] { return writeBaseFarm(folders, prompter, newFarm("Temel", "Başka")); },
        [&] { return listFarmFolder(folders, farm, prompter, "L", "Ali"); },
    };
    for (std::size_t i = 0; i < std::size(writers); ++i) {
        prompter.messages.clear();
        EXPECT_FALSE(writers[i]()) << i;
        ASSERT_EQ(prompter.messages.size(), 1u) << i;
        EXPECT_EQ(prompter.last().text,
                  "NQVZ_ISLETME.DBF işletme tablosuna şu anda başka bir program yazıyor; değişiklik "
                  "kaydedilmedi.\n\nBiraz sonra tekrar deneyiniz.")
            << i;
        EXPECT_EQ(readFileBytes(farmTable()), before) << i;
    }
    EXPECT_FALSE(fs::exists(root() / "Isletme" / "Yeni"));

    held.release();
    prompter.messages.clear();
    // This start removes the blank record it had to leave before, giving Temel and K. The writers
    // then add Yeni and L behind them in the order of the array.
    farmStartupChecks(folders, farm, prompter);
    for (const auto& write : writers) EXPECT_TRUE(write());
    std::vector<std::string> codes;
    for (const auto& c : columnOf(farmTable(), "OPERCODE")) codes.emplace_back(trimBlanks(c));
    EXPECT_EQ(codes, (std::vector<std::string>{"Temel", "K", "Yeni", "L"}));
    EXPECT_EQ(readFarms(folders, prompter)->front().PRODUCER, "Başka");
}

// What a writer of the farm table tells the user comes up once it has let the table go: no message box
// keeps other programs' writers waiting for its lock.
TEST_F(FarmTableTest, NoMessageKeepsTheFarmTableHeld) {
    farmStartupChecks(folders, farm, prompter);
    std::vector<RecordLock::Status> atMessages;
    // At each message the callback tries to take the table's lock. Held means that the try
    // succeeded, so the lock was free; the temporary lock goes again at the end of the statement.
    prompter.onMessage = [&] {
        atMessages.push_back(
            RecordLock::take(farms::tableLockName(farmTable()), RecordLock::Kind::Exclusive).status());
    };
    // No libraries to copy: the new farm is made and the tables are named.
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("K")));
    EXPECT_TRUE(prompter.last().text.starts_with("Şu veritabanları yeni işletmeye aktarılamadı!"));
    EXPECT_FALSE(createFarm(folders, farm, prompter, newFarm("k")));
    EXPECT_EQ(prompter.last().text, "Girilen işletme kodu mevcut!");
    // The vector fixes the number of messages as well: one for the libraries that were not copied,
    // one for the refused code.
    EXPECT_EQ(atMessages, std::vector<RecordLock::Status>(2, RecordLock::Status::Held));
}

// A new farm copies the base farm's libraries under their hold: while another program restores or
// rebuilds one of them, nothing is made and the user is told which; afterwards every pair is copied.
TEST_F(FarmTableTest, ANewFarmWaitsForAChangeOfTheBaseLibraries) {
    farmStartupChecks(folders, farm, prompter);
    writeLibraries();
    {
        // The hold lasts until the end of this block. It covers a single library type, and that is
        // enough to keep the whole farm from being made.
        const LibraryHold change = LibraryHold::take(root(), LibraryType::NRC2001, LibraryHold::Kind::Change);
        ASSERT_FALSE(change.busy());
        EXPECT_FALSE(createFarm(folders, farm, prompter, newFarm("K")));
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, heldElsewhereText(LibraryType::NRC2001, root()));
        // The libraries' hold is asked for before a folder or a record is made, so a refusal
        // leaves nothing to undo.
        EXPECT_FALSE(fs::exists(root() / "Isletme"));
        EXPECT_EQ(columnOf(farmTable(), "OPERCODE").size(), 1u);
    }
    prompter.messages.clear();
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("K")));
    EXPECT_TRUE(prompter.messages.empty());
    for (auto name : farmLibraryTables())
        EXPECT_EQ(columnOf(root() / "Isletme" / "K" / std::string(name), "KOD"),
                  std::vector<std::string>{padRight(name, 20)})
            << name;
    // Nothing of the copies' own is left beside the tables.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(root() / "Isletme" / "K"))
        if (e.is_regular_file()) left.push_back(e.path().filename().string());
    // Eight library tables and K.DBF make nine. The Data folder is not counted, as only regular
    // files directly in K are.
    EXPECT_EQ(left.size(), 9u);
}

// A farm whose record was lost (a table written over it) is found by its folder and register, and put
// back with the folder's name as its code; its folder is left as it was. Folders without a register, a
// listed farm's folder (also one whose record keeps the code as typed) are not offered.
TEST_F(FarmTableTest, AFarmFolderWithoutARecordIsFoundAndPutBack) {
    farmStartupChecks(folders, farm, prompter);
    writeLibraries();
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("K")));
    ASSERT_TRUE(createFarm(folders, farm, prompter, newFarm("Göl çiftliği")));
    prompter.messages.clear();
    fs::create_directories(root() / "Isletme" / "Bos");
    // The rewritten table leaves out K, whose folder stays. Göl çiftliği is listed as typed while
    // its folder is Gol_ciftligi, so the search has to compare safe codes to leave it out.
    writeFarms({"Temel", "Göl çiftliği"});
    EXPECT_EQ(unlistedFarmFolders(folders), std::vector<std::string>{"K"});

    const fs::path k = root() / "Isletme" / "K";
    // The bytes of each file under K, subfolders included, are kept so that the check after the
    // record's return can show them unchanged.
    std::map<fs::path, std::string> kept;
    for (const auto& e : fs::recursive_directory_iterator(k))
        if (e.is_regular_file()) kept[e.path()] = readFileBytes(e.path());
    FarmState fresh;
    ASSERT_TRUE(listFarmFolder(folders, fresh, prompter, "K", "Ali Veli"));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(fresh.lMoreFarms);
    const auto farms = readFarms(folders, prompter);
    ASSERT_TRUE(farms);
    ASSERT_EQ(farms->size(), 3u);
    EXPECT_EQ(farms->back().OPERCODE, "K");
    EXPECT_EQ(farms->back().PRODUCER, "Ali Veli");
    EXPECT_TRUE(unlistedFarmFolders(folders).empty());
    for (const auto& [file, bytes] : kept) EXPECT_EQ(readFileBytes(file), bytes) << file;
    // Put back once more (another program did it first): nothing more is written.
    ASSERT_TRUE(listFarmFolder(folders, fresh, prompter, "K", "Ali Veli"));
    // A code that is already listed counts as success and adds no second record, so the number
    // stays at three.
    EXPECT_EQ(readFarms(folders, prompter)->size(), 3u);
}
