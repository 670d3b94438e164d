#include "core/farms/ration_register.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <unordered_set>

#include "core/common/utf8_text.h"
#include "core/farms/farm_table.h"
#include "core/farms/register_edit.h"
#include "core/platform/kept_file.h"
#include "core/platform/record_lock.h"
#include "core/ration/ration_file_commands.h"
#include "farm_fixture.h"
#include "support/other_program.h"
#include "support/paused_save.h"
#include "support/register_name_cases.h"

using namespace navo;
using namespace navo::test;
namespace fs = std::filesystem;

namespace {

class RegisterTest : public FarmFixture {
  protected:
    RegisterTest() {
        // The base register as a start with the sample rations in place leaves it; the files go again,
        // so each test decides which of them exist.
        placeSampleRations();
        farmStartupChecks(folders, farm, prompter);
        placeSampleRations(false);
        logInFarm(folders, farm, prompter, "Temel");
        prompter.messages.clear();
    }
    fs::path baseRegister() const { return root() / "TEMELRAS.DBF"; }
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const auto& c : columnOf(rationRegisterPath(folders, farm), "RASCODE"))
            out.emplace_back(trimBlanks(c));
        return out;
    }
    static bool makeRation(const fs::path& p, const fs::path&, Prompter&) {
        return DbfTable::create(p, {{"YMBMAT", 'C', 20, 0}});
    }
    NewRationRequest request(std::string code, std::string file, std::string type = "NRC") {
        NewRationRequest r;
        r.code = std::move(code);
        r.name = "Deneme";
        r.type = std::move(type);
        r.startDate = "01/02/2024";
        r.endDate = "  /  /  ";
        r.fileName = std::move(file);
        return r;
    }
};

// Another program's two steps: it takes the register's lock (1 when it holds it), then lets it go.
std::vector<std::function<int()>> takeAndRelease(RecordLock& held, const fs::path& lockFile) {
    return {[&held, lockFile] {
                held = RecordLock::take(lockFile, RecordLock::Kind::Exclusive);
                return held.status() == RecordLock::Status::Held ? 1 : 0;
            },
            [&held] {
                held.release();
                return 1;
            }};
}

}  // namespace

TEST_F(RegisterTest, BaseRegisterHoldsTheSamplesAndIsRefilledOnlyWhenEmpty) {
    const auto records = readRegister(folders, farm, prompter);
    ASSERT_TRUE(records);
    EXPECT_EQ(*records, sampleRegisterRecords());
    EXPECT_EQ((*records)[1].STRTDATE, (DbfDate{1998, 5, 5}));
    EXPECT_EQ(registerDateText((*records)[1].FINIDATE), "19/05/1998");

    writeTextTable(baseRegister(), IRASKDBFSTRUCT(), {{std::string("TEK")}});
    ASSERT_TRUE(TEMRASDBFKONT(folders, prompter));
    EXPECT_EQ(codes(), std::vector<std::string>{"TEK"});
    writeTextTable(baseRegister(), IRASKDBFSTRUCT(), {});
    touchRation("ÖRNEK SÜT RASYONU.RVD");
    ASSERT_TRUE(TEMRASDBFKONT(folders, prompter));
    EXPECT_EQ(codes(), std::vector<std::string>{"ÖRNEK SÜT"});
}

TEST_F(RegisterTest, SamplesWithoutTheirFilesAreNeitherAddedNorOfferedForDeletionAgain) {
    // A first start without the sample rations: the empty register stays empty, so the question about
    // records without files never comes.
    writeTextTable(baseRegister(), IRASKDBFSTRUCT(), {});
    ASSERT_TRUE(TEMRASDBFKONT(folders, prompter));
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter), std::vector<RationCodeItem>{noRationCodeItem()});
    EXPECT_TRUE(prompter.messages.empty());

    // Records of missing files deleted after "Evet" stay deleted at the next start.
    writeTextTable(baseRegister(), IRASKDBFSTRUCT(), {});
    for (const auto& r : sampleRegisterRecords()) touchRation(r.FILENAME);
    ASSERT_TRUE(TEMRASDBFKONT(folders, prompter));
    for (const auto& r : sampleRegisterRecords()) fs::remove(folders.cFarmDataFolder / r.FILENAME);
    prompter.queue(Answer::Yes);
    GETRASKODLIST(folders, farm, prompter);
    EXPECT_EQ(prompter.messages.size(), 1u);
    ASSERT_TRUE(TEMRASDBFKONT(folders, prompter));
    GETRASKODLIST(folders, farm, prompter);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(codes().empty());
}

TEST_F(RegisterTest, CodeListLeavesOutMissingFilesAndDeletesThemOnlyWhenTheUserAgrees) {
    touchRation("ÖRNEK BESİ RASYONU.RVD");
    touchRation("ÖRNEK SÜT RASYONU.RVD");
    prompter.queue(Answer::No);
    const std::vector<RationCodeItem> expected = {noRationCodeItem(),
                                                  {"    1.- ÖRNEK BESİ", "ÖRNEK BESİ RASYONU.RVD"},
                                                  {"    2.- ÖRNEK SÜT", "ÖRNEK SÜT RASYONU.RVD"}};
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter), expected);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.last().asked);
    EXPECT_NE(prompter.last().text.find("ÖRNEK BOĞA: ÖRNEK BOĞA RASYONU.RVD"), std::string::npos);
    EXPECT_NE(prompter.last().text.find("ÖRNEK_DÜVE"), std::string::npos);
    EXPECT_EQ(codes().size(), 4u);  // kept

    prompter.queue(Answer::Yes);
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter), expected);
    EXPECT_EQ(codes(), (std::vector<std::string>{"ÖRNEK BESİ", "ÖRNEK SÜT"}));

    prompter.messages.clear();
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter), expected);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(RegisterTest, CodeListShowsEachCodeOnceAndDropsEmptyRecordsQuietly) {
    touchRation("A.RVD");
    touchRation("B.RVD");
    writeTextTable(
        baseRegister(), IRASKDBFSTRUCT(),
        {{std::string("A-1"), std::string(""), std::string(""), DbfDate{}, DbfDate{}, std::string("A.RVD")},
         {},
         {std::string("A-1"), std::string(""), std::string(""), DbfDate{}, DbfDate{}, std::string("B.RVD")},
         {std::string("B"), std::string(""), std::string(""), DbfDate{}, DbfDate{}, std::string("B.RVD")}});
    const auto items = GETRASKODLIST(folders, farm, prompter);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], (RationCodeItem{"    1.- A-1", "A.RVD"}));
    EXPECT_EQ(items[2], (RationCodeItem{"    2.- B", "B.RVD"}));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(codes(), (std::vector<std::string>{"A-1", "A-1", "B"}));
    EXPECT_EQ(findCodeItem(items, "a-1"), 1u);
}

TEST_F(RegisterTest, AnUnopenableRegisterGivesAnEmptyListAndAMessage) {
    { std::ofstream(baseRegister(), std::ios::binary | std::ios::trunc) << "bozuk"; }
    EXPECT_TRUE(GETRASKODLIST(folders, farm, prompter).empty());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.last().text.starts_with("TEMELRAS.DBF rasyon kontrol veritabanı açılamadı! : "));
    EXPECT_EQ(KODBUL(folders, farm, prompter, "x.RVD"), "");
    EXPECT_EQ(readFileBytes(baseRegister()), "bozuk");
}

TEST_F(RegisterTest, LookUpsCompareFileNamesAndCodesInTurkishUpperCase) {
    EXPECT_EQ(KODBUL(folders, farm, prompter, "/başka/klasör/örnek besi rasyonu.rvd"), "ÖRNEK BESİ");
    EXPECT_EQ(KODBUL(folders, farm, prompter, "yok.RVD"), "");
    EXPECT_TRUE(ISRFKAYITLI(folders, farm, prompter, "örnek süt rasyonu.RVD"));
    EXPECT_FALSE(ISRFKAYITLI(folders, farm, prompter, "ÖRNEK SÜT.RVD"));
    EXPECT_TRUE(ISKODEXIST(folders, farm, prompter, " örnek boğa "));
    EXPECT_FALSE(ISKODEXIST(folders, farm, prompter, "ÖRNEK"));
    EXPECT_EQ(GETRASCFILE(folders, farm, prompter).front(),
              (std::pair<std::string, std::string>{"ÖRNEK BESİ", "ÖRNEK BESİ RASYONU.RVD"}));
}

TEST_F(RegisterTest, AddingACodeThatExistsIsRefused) {
    RegisterRecord r{"örnek besi", "X", "NRC", {}, {}, "X.RVD"};
    EXPECT_EQ(ADDFEEDKOD(folders, farm, prompter, r), AddRationStatus::CodeExists);
    EXPECT_EQ(prompter.last().text, "Aynı kodlu bir rasyon mevcut...\n\nLütfen bu kodu değiştiriniz...");
    r.RASCODE = "YENİ";
    EXPECT_EQ(ADDFEEDKOD(folders, farm, prompter, r), AddRationStatus::Added);
    EXPECT_EQ(codes().back(), "YENİ");
    const std::vector<RationCodeItem> items = {noRationCodeItem(), {"    1.- A", "A.RVD"}};
    EXPECT_EQ(nextCodeItem(items, "YENİ", "X.RVD"), (RationCodeItem{"    2.- YENİ", "X.RVD"}));
}

TEST_F(RegisterTest, AWrongLayoutIsKeptAsideAndReplacedOnce) {
    placeSampleRations();
    writeTextTable(baseRegister(), {{"RASCODE", 'C', 20, 0}, {"RASNAME", 'C', 25, 0}},
                   {{std::string("ESKİ")}});
    BASERKCONTROL(folders, farm, prompter);
    EXPECT_EQ(codes().size(), 4u);  // a new base register, with its samples
    EXPECT_EQ(columnOf(root() / "TEMELRAS_ESKI.DBF", "RASCODE"),
              std::vector<std::string>{padRight("ESKİ", 20)});
    ASSERT_EQ(prompter.messages.size(), 1u);

    prompter.messages.clear();
    writeTextTable(baseRegister(),
                   {{"A", 'C', 20, 0},
                    {"B", 'C', 2, 0},
                    {"C", 'C', 3, 0},
                    {"D", 'D', 8, 0},
                    {"E", 'D', 8, 0},
                    {"F", 'C', 5, 0}},
                   {{std::string("x")}});
    BASERKCONTROL(folders, farm, prompter);  // six fields pass
    EXPECT_EQ(columnOf(baseRegister(), "A").size(), 1u);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(RegisterTest, NewRationIsRegisteredAndCreatedWithItsNutrientSystem) {
    const NewRationResult r =
        createNewRation(folders, farm, prompter, request("süt-1", "yeni süt.rvd", "INRA"), makeRation);
    ASSERT_TRUE(r.created);
    EXPECT_EQ(r.nutrientSystem, NutrientSystem::Inra);
    EXPECT_EQ(r.file, folders.cFarmDataFolder / "YENİ SÜT.RVD");
    EXPECT_TRUE(fs::exists(r.file));
    const auto records = readRegister(folders, farm, prompter);
    ASSERT_TRUE(records);
    const RegisterRecord expected{"süt-1", "Deneme", "INRA", DbfDate{2024, 2, 1}, DbfDate{}, "YENİ SÜT.RVD"};
    EXPECT_EQ(records->back(), expected);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.cFarmDataFolder), fs::directory_iterator()), 1);
}

TEST_F(RegisterTest, NewRationRefusalsChangeNothing) {
    touchRation("VAR.RVD");
    const std::string registerBefore = readFileBytes(baseRegister());
    const std::string fileBefore = readFileBytes(folders.cFarmDataFolder / "VAR.RVD");
    struct Case {
        NewRationRequest req;
        std::deque<Answer> answers;
        const char* message;
    };
    const Case cases[] = {
        {request("örnek süt", "x"), {}, "Bu kodu alan bir rasyon mevcut!\n\nLütfen bu kodu değiştiriniz..."},
        {request("X", "örnek süt rasyonu"),
         {},
         "Aynı adı alan bir dosya mevcut...\n\nLütfen bu dosya adını değiştiriniz..."},
        {request("X", "var.rvd"), {Answer::No}, "VAR.RVD Dosyası mevcut!\n\nÜzerine yazılsın mı?"},
        {request("", "x"), {}, nullptr},
        {request("X", " "), {}, nullptr},
        {[&] {
             auto r = request("X", "x");
             r.startDate = "31/02/2024";
             return r;
         }(),
         {},
         "Tarih bilgilerini '25/05/15' şeklinde giriniz."},
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        for (Answer a : c.answers) prompter.queue(a);
        const NewRationResult r = createNewRation(folders, farm, prompter, c.req, makeRation);
        EXPECT_FALSE(r.created) << c.req.code << "/" << c.req.fileName;
        if (c.message) {
            ASSERT_FALSE(prompter.messages.empty());
            EXPECT_EQ(prompter.last().text, c.message);
        } else {
            EXPECT_TRUE(prompter.messages.empty());
        }
    }
    EXPECT_EQ(readFileBytes(baseRegister()), registerBefore);
    EXPECT_EQ(readFileBytes(folders.cFarmDataFolder / "VAR.RVD"), fileBefore);
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.cFarmDataFolder), fs::directory_iterator()), 1);
}

// The register's FILENAME holds 50 characters: a longer name is refused whole with the limit in the
// message, never stored cut; 50 characters, extension included, still fit.
TEST_F(RegisterTest, FileNamesLongerThanTheRegisterFieldAreRefusedWithTheLimit) {
    const std::string registerBefore = readFileBytes(baseRegister());
    const std::string long47(47, 'U');  // with ".RVD" 51 characters
    prompter.messages.clear();
    NewRationResult r = createNewRation(folders, farm, prompter, request("UZUN", long47), makeRation);
    EXPECT_FALSE(r.created);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("en çok 50 karakter"), std::string::npos) << prompter.last().text;
    EXPECT_NE(prompter.last().text.find("(51 karakter)"), std::string::npos) << prompter.last().text;
    EXPECT_EQ(readFileBytes(baseRegister()), registerBefore);
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.cFarmDataFolder), fs::directory_iterator()), 0);

    // Turkish letters count as one character each.
    r = createNewRation(folders, farm, prompter,
                        request("TAM", std::string(23, 'A') + "İĞÜŞÇÖıüğşçö" + "ÇÇÇÇÇÇÇÇÇÇÇ"), makeRation);
    ASSERT_TRUE(r.created);
    EXPECT_EQ(utf8CharCount(r.file.filename().string()), 50u);
    EXPECT_EQ(readRegister(folders, farm, prompter)->back().FILENAME, r.file.filename().string());

    // The register dialog's save never writes a cut name either.
    prompter.messages.clear();
    RegisterRecord longRecord{"U2", "Uzun", "NRC", DbfDate{}, DbfDate{}, long47 + ".RVD"};
    const std::string before = readFileBytes(baseRegister());
    EXPECT_FALSE(appendRegisterRecords(folders, farm, prompter, {longRecord}));
    EXPECT_FALSE(replaceRegister(folders, farm, prompter, {longRecord}));
    EXPECT_EQ(readFileBytes(baseRegister()), before);
    EXPECT_EQ(prompter.messages.size(), 2u);
}

// A register written before names were checked holds a long name cut to the field: the file is still
// found under it (listed, opened, its code found) and never offered for deletion as a missing file.
TEST_F(RegisterTest, ACutNameInAnOldRegisterStillNamesItsFileAndAsksNothing) {
    const std::string longName = std::string(52, 'K') + ".RVD";
    touchRation(longName);
    touchRation("A.RVD");
    const std::string cut = utf8Left(longName, 50);
    writeTextTable(
        baseRegister(), IRASKDBFSTRUCT(),
        {{std::string("A"), std::string(""), std::string(""), DbfDate{}, DbfDate{}, std::string("A.RVD")},
         {std::string("UZUN"), std::string(""), std::string(""), DbfDate{}, DbfDate{}, cut}});
    for (int refill = 0; refill < 2; ++refill) {
        const auto items = GETRASKODLIST(folders, farm, prompter);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[2], (RationCodeItem{"    2.- UZUN", longName}));
    }
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(codes(), (std::vector<std::string>{"A", "UZUN"}));
    EXPECT_EQ(KODBUL(folders, farm, prompter, (folders.cFarmDataFolder / longName).string()), "UZUN");
    EXPECT_TRUE(ISDADIMEVCUT(folders, farm, prompter, longName));
    // A name of the field's length that differs from the cut one is another file.
    EXPECT_FALSE(registerNameNames(cut, std::string(49, 'K') + "X"));
    EXPECT_TRUE(registerNameNames(cut, std::string(52, 'k') + ".rvd"));
}

// A register and data folder carried over from a system that ignores letter case: each record finds its
// file under a name in another case (the folder's plain upper case, or the cut of a longer name), the
// first by name when two files differ in case only; a record whose file is gone is offered for deletion.
TEST_F(RegisterTest, TheCodeListFindsFilesNamedInAnotherCaseAndOffersGoneOnes) {
    const std::string longName = std::string(52, 'K') + ".RVD";
    for (const auto& f : {std::string("SUT.RVD"), std::string("b.rvd"), std::string("B.RVD"),
                          std::string("ÖRNEK SÜT RASYONU.RVD"), longName})
        touchRation(f);
    const auto record = [](const char* code, std::string file) {
        return std::vector<DbfValue>{std::string(code), std::string(""), std::string(""),
                                     DbfDate{},         DbfDate{},       std::move(file)};
    };
    writeTextTable(baseRegister(), IRASKDBFSTRUCT(),
                   {record("S", "sut.rvd"), record("YOK", "yok.rvd"), record("B", "b.RVD"),
                    record("Ö", "örnek süt rasyonu.rvd"), record("K", std::string(50, 'k'))});
    const std::vector<RationCodeItem> expected = {noRationCodeItem(),
                                                  {"    1.- S", "SUT.RVD"},
                                                  {"    2.- B", "B.RVD"},
                                                  {"    3.- Ö", "ÖRNEK SÜT RASYONU.RVD"},
                                                  {"    4.- K", longName}};
    prompter.queue(Answer::No);
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter), expected);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("\nYOK: yok.rvd\n"), std::string::npos) << prompter.last().text;
    EXPECT_EQ(codes().size(), 5u);

    prompter.queue(Answer::Yes);
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter), expected);
    EXPECT_EQ(codes(), (std::vector<std::string>{"S", "B", "Ö", "K"}));
}

TEST_F(RegisterTest, AnExistingUnregisteredFileIsReplacedOnlyAfterYesAndAFailedCreationRegistersNothing) {
    touchRation("VAR.RVD");
    const std::string before = readFileBytes(baseRegister());
    const NewRationResult failed =
        createNewRation(folders, farm, prompter, request("X", "yeni"),
                        [](const fs::path&, const fs::path&, Prompter&) { return false; });
    EXPECT_FALSE(failed.created);
    EXPECT_EQ(readFileBytes(baseRegister()), before);

    prompter.queue(Answer::Yes);
    fs::path released;
    const NewRationResult r = createNewRation(
        folders, farm, prompter, request("X", "var"),
        [](const fs::path& p, const fs::path&, Prompter&) {
            return DbfTable::create(p, {{"YENI", 'C', 5, 0}});
        },
        [&](const fs::path& p) {
            released = p;
            return true;
        });
    ASSERT_TRUE(r.created);
    EXPECT_EQ(released, folders.cFarmDataFolder / "VAR.RVD");
    DbfTable t;
    ASSERT_TRUE(t.open(r.file, DbShare::Shared, DbAccess::ReadOnly));
    EXPECT_EQ(t.fieldName(1), "YENI");
    EXPECT_EQ(codes().back(), "X");
}

// "Dosya > Yeni" onto an unregistered ration that another program has open: the question names that
// program, Hayır writes nothing. Evet given while the other program is saving the file waits for that
// save and is refused by name; given before a save that lands meanwhile, it is asked again; and while
// the new ration is written and renamed, the other program's save is refused: the two never cross.
TEST_F(RegisterTest, ANewRationOverAFileAnotherProgramHasOpenAsksByNameAndNeverCrossesItsSave) {
    touchRation("VAR.RVD");
    const fs::path file = folders.cFarmDataFolder / "VAR.RVD";
    const auto firstField = [&] {
        DbfTable t;
        return t.open(file, DbShare::Shared, DbAccess::ReadOnly) ? t.fieldName(1) : std::string("?");
    };
    const auto writeTheirs = [](const fs::path& f, Prompter&) {
        return DbfTable::create(f, {{"THEIRS", 'C', 5, 0}});
    };
    test::PausedSave other(test::PausedSave::PauseByHand{}, [&](const std::function<void()>& pause) {
        KeptFile theirs;
        theirs.keep(file, fileIdentity(file));
        ScriptedPrompter told;
        pause();  // it has the file open
        setKeptSavePauseForTesting([&](const fs::path&) { pause(); });
        const KeptSaveStatus saved = theirs.save(told, writeTheirs);  // pauses under its save hold
        setKeptSavePauseForTesting({});
        pause();  // saved
        const KeptSaveStatus during = theirs.save(told, writeTheirs, std::chrono::milliseconds(100));
        pause();  // its save while this program writes the new ration
        return saved == KeptSaveStatus::Saved && during == KeptSaveStatus::Busy &&
                       told.messages.size() == 1 &&
                       told.last().text.starts_with(
                           "VAR.RVD dosyası şu anda başka bir programda kaydediliyor.")
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(other.waitUntilPaused());
    const std::string registerBefore = readFileBytes(baseRegister());
    const auto filesHere = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folders.cFarmDataFolder))
            if (!e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
        return names;
    };
    const std::string askedNamingIt =
        "VAR.RVD Dosyası mevcut!\n\nVAR.RVD dosyası şu anda başka bir programda açık: o programdaki "
        "değişiklikler kaybolabilir.\n\nÜzerine yazılsın mı?";
    std::vector<fs::path> released;
    const auto newRation = [&] {
        return createNewRation(
            folders, farm, prompter, request("X", "var"),
            [](const fs::path& p, const fs::path&, Prompter&) {
                return DbfTable::create(p, {{"YENI", 'C', 5, 0}});
            },
            [&](const fs::path& p) {
                released.push_back(p);
                return true;
            });
    };
    const auto nothingWritten = [&](const char* theField) {
        EXPECT_EQ(readFileBytes(baseRegister()), registerBefore);
        EXPECT_EQ(firstField(), theField);
        EXPECT_EQ(filesHere(), std::vector<std::string>{"VAR.RVD"});
    };

    // Hayır: nothing written, nothing closed.
    prompter.queue(Answer::No);
    EXPECT_FALSE(newRation().created);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, askedNamingIt);
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_TRUE(released.empty());
    nothingWritten("YMBMAT");

    // Evet while the other program is in the middle of its save: refused by name once the wait is over.
    other.resume();
    ASSERT_TRUE(other.waitUntilPaused()) << "the other program under its save hold";
    prompter.messages.clear();
    prompter.queue(Answer::Yes);
    EXPECT_FALSE(newRation().created);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text, askedNamingIt);
    EXPECT_TRUE(prompter.last().text.starts_with("VAR.RVD dosyası şu anda başka bir programda kaydediliyor."))
        << prompter.last().text;
    nothingWritten("YMBMAT");

    // Evet given before the other program's save lands: the file is no longer the one the user answered
    // about, and the question comes again; Hayır keeps the other program's save.
    prompter.messages.clear();
    prompter.onMessage = [&] {
        if (prompter.messages.size() != 1) return;
        other.resume();
        EXPECT_TRUE(other.waitUntilPaused()) << "the other program saved";
    };
    prompter.queue(Answer::Yes);
    prompter.queue(Answer::No);
    EXPECT_FALSE(newRation().created);
    prompter.onMessage = nullptr;
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text, askedNamingIt);
    EXPECT_EQ(prompter.messages[1].text, askedNamingIt);
    nothingWritten("THEIRS");

    // Evet with nothing under way: while the new ration is written, the other program's save is refused;
    // then the new file is in place and registered.
    prompter.messages.clear();
    released.clear();
    setKeptSavePauseForTesting([&](const fs::path& writing) {
        EXPECT_EQ(writing, file);
        EXPECT_EQ(released, std::vector<fs::path>{file}) << "the open ration closed before the hold";
        other.resume();
        EXPECT_TRUE(other.waitUntilPaused()) << "the other program's save refused";
    });
    prompter.queue(Answer::Yes);
    const NewRationResult made = newRation();
    setKeptSavePauseForTesting({});
    ASSERT_TRUE(made.created);
    EXPECT_EQ(made.file, file);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, askedNamingIt);
    EXPECT_EQ(firstField(), "YENI");
    EXPECT_EQ(codes().back(), "X");
    EXPECT_EQ(filesHere(), std::vector<std::string>{"VAR.RVD"});
    other.resume();
    EXPECT_EQ(other.exitStatus(), 0);
    // With the other program gone the question names no other program.
    touchRation("BAŞKA.RVD");
    prompter.messages.clear();
    prompter.queue(Answer::No);
    EXPECT_FALSE(createNewRation(folders, farm, prompter, request("Y", "başka"), makeRation).created);
    EXPECT_EQ(prompter.last().text, "BAŞKA.RVD Dosyası mevcut!\n\nÜzerine yazılsın mı?");

    // A file that cannot be made is told once the hold is let go, and nothing is registered.
    prompter.queue(Answer::Yes);
    std::optional<bool> heldAtTheMessage;
    prompter.onMessage = [&] {
        if (prompter.last().asked) return;
        const auto probe = RecordLock::takeByte(keptFileLockName(folders.cFarmDataFolder / "BAŞKA.RVD"),
                                                RecordLock::Kind::Exclusive, 1);
        heldAtTheMessage = probe.status() != RecordLock::Status::Held;
    };
    const auto failing = [](const fs::path&, const fs::path& f, Prompter& tell) {
        tell.show(MessageKind::Error, "Hata...", f.filename().string() + " veri dosyası oluşturulamadı...");
        return false;
    };
    EXPECT_FALSE(createNewRation(folders, farm, prompter, request("Y", "başka"), failing).created);
    prompter.onMessage = nullptr;
    EXPECT_EQ(prompter.last().text, "BAŞKA.RVD veri dosyası oluşturulamadı...");
    EXPECT_EQ(heldAtTheMessage, false);
    EXPECT_EQ(codes().back(), "X");
}

TEST_F(RegisterTest, TheNewRationCommandCreatesARationFileAndOnlyThenTakesItsNutrientSystem) {
    RationProblem problem;
    problem.setNutrientSystem(NutrientSystem::Base);  // the open ration's
    RationFileViews views;
    RationFileCommands commands(problem, prompter, views);
    const auto create = [&](const fs::path& p, const fs::path&, Prompter&) {
        return commands.DATAFILECREATE(p, RationFileKind::Rvd);
    };
    const auto run = [&](const NewRationRequest& req) {
        const NewRationResult r = createNewRation(folders, farm, prompter, req, create);
        if (r.created) {
            problem.setNutrientSystem(r.nutrientSystem);
            commands.lNewRation = true;
            EXPECT_TRUE(commands.DOOPENFILE(r.file));
        }
        return r;
    };
    EXPECT_FALSE(run(request("ÖRNEK BESİ", "başka", "INRA")).created);  // the code is taken
    EXPECT_EQ(problem.nutrientSystem(), NutrientSystem::Base);
    const NewRationResult r = run(request("INRA-1", "inra rasyonu", "INRA"));
    ASSERT_TRUE(r.created);
    EXPECT_EQ(problem.nutrientSystem(), NutrientSystem::Inra);
    EXPECT_EQ(commands.oRationFile().path(), r.file);
}

TEST_F(RegisterTest, SelectingTheCodeOfTheOpenFile) {
    const std::vector<RationCodeItem> items = {noRationCodeItem(),
                                               {"    1.- ÖRNEK SÜT", "ÖRNEK SÜT RASYONU.RVD"}};
    EXPECT_EQ(codeItemForFile(folders, farm, prompter, items, "/x/örnek süt rasyonu.rvd"), 1u);
    EXPECT_EQ(codeItemForFile(folders, farm, prompter, items, "/x/KAYITSIZ.RVD"), 0u);
    EXPECT_EQ(codeItemForFile(folders, farm, prompter, items, "ÖRNEK BESİ RASYONU.RVD"), std::nullopt);
}

// A new record without a code or a name is refused by name, never left out without a word; a stored
// record without a name (from an older register) survives every writer: the register dialog's saves, a
// new ration, the code list's clean-up.
TEST_F(RegisterTest, NoWriterDropsAStoredRecordAndANewOneNeedsACodeAndAName) {
    const RegisterRecord a{"A", "Ad", "NRC", DbfDate{2024, 1, 31}, {}, "A.RVD"};
    const RegisterRecord noName{"B", " ", "NRC", {}, {}, "B.RVD"};
    const RegisterRecord noCode{"", "C", "INRA", {}, {}, "C.RVD"};
    const std::string before = readFileBytes(baseRegister());
    EXPECT_FALSE(appendRegisterRecords(folders, farm, prompter, {a, noName}));
    EXPECT_EQ(prompter.last().text, "B.RVD: Rasyon adı girilmedi!");
    EXPECT_FALSE(appendRegisterRecords(folders, farm, prompter, {noCode}));
    EXPECT_EQ(prompter.last().text, "C.RVD: Rasyon kodu girilmedi!");
    EXPECT_EQ(readFileBytes(baseRegister()), before);
    NewRationRequest nameless = request("N", "n");
    nameless.name = "  ";
    prompter.messages.clear();
    EXPECT_FALSE(createNewRation(folders, farm, prompter, nameless, makeRation).created);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Rasyon adı girilmedi!");
    EXPECT_EQ(readFileBytes(baseRegister()), before);

    // An older register holds a nameless record beside the others.
    touchRation("A.RVD");
    touchRation("B.RVD");
    const RegisterRecord storedNoName{"B", "", "NRC", {}, {}, "B.RVD"};
    ASSERT_TRUE(replaceRegister(folders, farm, prompter, {a, storedNoName}));
    ASSERT_TRUE(appendRegisterRecords(folders, farm, prompter, {{"D", "Dört", "NRC", {}, {}, "D.RVD"}}));
    EXPECT_EQ(codes(), (std::vector<std::string>{"A", "B", "D"}));
    ASSERT_TRUE(createNewRation(folders, farm, prompter, request("E", "e"), makeRation).created);
    prompter.queue(Answer::No);  // D.RVD is not there
    const auto items = GETRASKODLIST(folders, farm, prompter);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[2], (RationCodeItem{"    2.- B", "B.RVD"}));
    // The view mode's save after another row was deleted writes the nameless record back as it was.
    auto records = *readRegister(folders, farm, prompter);
    std::erase_if(records, [](const RegisterRecord& r) { return r.RASCODE == "D"; });
    ASSERT_TRUE(replaceRegister(folders, farm, prompter, records));
    EXPECT_EQ(*readRegister(folders, farm, prompter), records);
    EXPECT_EQ(records[1], storedNoName);
    ASSERT_TRUE(replaceRegister(folders, farm, prompter, {}));
    EXPECT_TRUE(codes().empty());
}

// A data folder that cannot be read is not a folder without files: the code list names it, offers no
// deletion and keeps every record; once the folder is back the codes are listed again.
TEST_F(RegisterTest, AnUnreadableDataFolderOffersNoDeletionAndKeepsEveryRecord) {
    touchRation("ÖRNEK SÜT RASYONU.RVD");
    touchRation("ÖRNEK BESİ RASYONU.RVD");
    const std::string before = readFileBytes(baseRegister());
    const fs::path away = folders.cFarmDataFolder.string() + ".away";
    fs::rename(folders.cFarmDataFolder, away);
    // Each is named by what stands in the folder's place, with how to go on.
    const std::string folder = folders.cFarmDataFolder.string();
    const std::string gone =
        folder +
        " klasörü bulunamadı; rasyon kayıtları korundu.\n\nKlasör taşındıysa ya da henüz "
        "bağlanmamış bir ağ klasöründeyse yerine getiriniz. Rasyon dosyaları artık yoksa bu "
        "adla bir klasör oluşturunuz ya da dosya adı taşıyan kayıtları \"Rasyonlar > "
        "Kayıtlı Rasyonlar\" ile siliniz.";
    const std::string aFile = folder +
                              " bir dosya, klasör değil; rasyon kayıtları korundu.\n\nRasyon dosyaları bu "
                              "klasörde durur: dosyayı başka bir yere taşıyıp klasörü yerine koyunuz.";
    for (const bool plainFileInItsPlace : {false, true}) {
        SCOPED_TRACE(plainFileInItsPlace ? "a file in its place" : "missing");
        if (plainFileInItsPlace) writeFileBytes(folders.cFarmDataFolder, "x");
        ScriptedPrompter yes({Answer::Yes});  // would empty the register if anything asked
        EXPECT_EQ(GETRASKODLIST(folders, farm, yes), std::vector<RationCodeItem>{noRationCodeItem()});
        ASSERT_EQ(yes.messages.size(), 1u);
        EXPECT_FALSE(yes.last().asked);
        EXPECT_EQ(yes.last().text, plainFileInItsPlace ? aFile : gone);
        EXPECT_EQ(readFileBytes(baseRegister()), before);
        // Nor is it listed as a folder that holds no ration file.
        EXPECT_FALSE(rationFilesIn(folders.cFarmDataFolder).has_value());
    }
    fs::remove(folders.cFarmDataFolder);
    // A new ration does not make the folder anew and empty, where every record would then look stale.
    EXPECT_FALSE(createNewRation(folders, farm, prompter, request("YENİ", "yeni"), makeRation).created);
    EXPECT_TRUE(
        prompter.last().text.starts_with(folder + " klasörü bulunamadı; yeni rasyon oluşturulmadı.\n\n"))
        << prompter.last().text;
    EXPECT_FALSE(fs::exists(folders.cFarmDataFolder));
    EXPECT_EQ(readFileBytes(baseRegister()), before);
    fs::rename(away, folders.cFarmDataFolder);
    // A dangling link among the files does not end the listing.
    fs::create_symlink(folders.cFarmDataFolder / "gone", folders.cFarmDataFolder / "A.RVD");
    EXPECT_EQ(rationFilesIn(folders.cFarmDataFolder),
              (std::vector<std::string>{"ÖRNEK BESİ RASYONU.RVD", "ÖRNEK SÜT RASYONU.RVD"}));
    fs::remove(folders.cFarmDataFolder / "A.RVD");
    prompter.messages.clear();
    prompter.queue(Answer::No);
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter).size(), 3u);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.last().asked);  // the two records whose files are gone
    EXPECT_EQ(codes().size(), 4u);

    // With no record that names a file, a missing folder is made for the new ration; a file in its
    // place is named and left.
    ASSERT_TRUE(replaceRegister(folders, farm, prompter, {}));
    fs::remove_all(folders.cFarmDataFolder);
    writeFileBytes(folders.cFarmDataFolder, "x");
    EXPECT_FALSE(createNewRation(folders, farm, prompter, request("YENİ", "yeni"), makeRation).created);
    EXPECT_TRUE(
        prompter.last().text.starts_with(folder + " bir dosya, klasör değil; yeni rasyon oluşturulmadı."));
    EXPECT_EQ(readFileBytes(folders.cFarmDataFolder), "x");
    fs::remove(folders.cFarmDataFolder);
    EXPECT_TRUE(createNewRation(folders, farm, prompter, request("YENİ", "yeni"), makeRation).created);
    EXPECT_TRUE(fs::exists(folders.cFarmDataFolder / "YENİ.RVD"));
}

// One rule decides which file a record names, wherever the register meets the disk: names equal with
// case set aside and i, I, İ, ı as one letter. Every record letter against every file letter, at the
// start, in the middle and at the end of the name: the code list lists each file under its record and
// asks about nothing, the code look-ups find it, and no file is offered as one without a record.
TEST_F(RegisterTest, EveryFormOfTheLetterINamesTheSameFile) {
    const std::vector<std::string> letters = {"i", "I", "İ", "ı"};
    const auto nameWith = [](int at, const std::string& letter, int n) {
        const std::string stem = std::to_string(n);
        if (at == 0) return letter + "NEK" + stem + ".RVD";
        if (at == 1) return "N" + letter + "K" + stem + ".rvd";
        return "NEK" + stem + letter + ".RVD";
    };
    struct Pair {
        std::string code, recordName, fileName;
    };
    std::vector<Pair> pairs;
    for (int at = 0; at < 3; ++at)
        for (const auto& inRecord : letters)
            for (const auto& inFile : letters) {
                const int n = static_cast<int>(pairs.size());
                pairs.push_back(
                    {"K" + std::to_string(n), nameWith(at, inRecord, n), nameWith(at, inFile, n)});
            }
    std::vector<std::vector<DbfValue>> rows;
    std::vector<std::string> registered, files;
    for (const Pair& p : pairs) {
        touchRation(p.fileName);
        rows.push_back({p.code, std::string("Ad"), std::string("NRC"), DbfDate{}, DbfDate{}, p.recordName});
        registered.push_back(p.recordName);
        files.push_back(p.fileName);
    }
    writeTextTable(baseRegister(), IRASKDBFSTRUCT(), rows);

    const auto items = GETRASKODLIST(folders, farm, prompter);
    EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
    ASSERT_EQ(items.size(), pairs.size() + 1);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        SCOPED_TRACE(p.recordName + " / " + p.fileName);
        EXPECT_EQ(items[i + 1], (RationCodeItem{rationCodeLabel(i + 1, p.code), p.fileName}));
        EXPECT_EQ(KODBUL(folders, farm, prompter, (folders.cFarmDataFolder / p.fileName).string()), p.code);
        EXPECT_TRUE(ISRFKAYITLI(folders, farm, prompter, p.fileName));
        EXPECT_EQ(registeredFileIn(folders.cFarmDataFolder, p.recordName),
                  folders.cFarmDataFolder / p.fileName);
    }
    EXPECT_TRUE(filesWithoutRecord(registered, files).offered.empty());
    EXPECT_EQ(codes().size(), pairs.size());

    // A record of a file that is gone is still asked about, alone.
    fs::remove(folders.cFarmDataFolder / pairs[0].fileName);
    prompter.queue(Answer::Yes);
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter).size(), pairs.size());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("\n" + pairs[0].code + ": " + pairs[0].recordName + "\n"),
              std::string::npos)
        << prompter.last().text;
    EXPECT_EQ(codes().size(), pairs.size() - 1);
}

// Where two files answer to one record, the record names the file whose name it holds exactly, else the
// first by name; the other file is named by no record and offered by no list.
TEST_F(RegisterTest, OfTwoFilesOfOneNameTheRecordNamesItsExactOneOrTheFirst) {
    for (const char* f : {"INEK.RVD", "inek.RVD", "ınek2.RVD", "İNEK2.RVD"}) touchRation(f);
    writeTextTable(baseRegister(), IRASKDBFSTRUCT(),
                   {{std::string("A"), std::string("Ad"), std::string(""), DbfDate{}, DbfDate{},
                     std::string("inek.RVD")},
                    {std::string("B"), std::string("Ad"), std::string(""), DbfDate{}, DbfDate{},
                     std::string("inek2.RVD")}});
    const std::vector<RationCodeItem> expected = {
        noRationCodeItem(), {"    1.- A", "inek.RVD"}, {"    2.- B", "İNEK2.RVD"}};
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter), expected);
    EXPECT_TRUE(prompter.messages.empty());
    const fs::path data = folders.cFarmDataFolder;
    EXPECT_EQ(KODBUL(folders, farm, prompter, (data / "inek.RVD").string()), "A");
    EXPECT_EQ(KODBUL(folders, farm, prompter, (data / "INEK.RVD").string()), "");
    EXPECT_EQ(KODBUL(folders, farm, prompter, "İNEK2.RVD"), "B");  // before "ınek2.RVD" by name
    EXPECT_EQ(KODBUL(folders, farm, prompter, "ınek2.RVD"), "");
    EXPECT_FALSE(ISRFKAYITLI(folders, farm, prompter, "INEK.RVD"));
    // A name taken by a record is taken in every form, and neither file is offered for a new record.
    EXPECT_TRUE(ISDADIMEVCUT(folders, farm, prompter, "İNEK.RVD"));
    EXPECT_TRUE(filesWithoutRecord({"inek.RVD", "inek2.RVD"}, *rationFilesIn(data)).offered.empty());
}

TEST_F(RegisterTest, ARegisterLeftBehindByAnInterruptedAppendOpensAndTheUserIsToldOnce) {
    touchRation("A.RVD");
    touchRation("B.RVD");
    writeTextTable(
        baseRegister(), IRASKDBFSTRUCT(),
        {{std::string("A"), std::string(""), std::string(""), DbfDate{}, DbfDate{}, std::string("A.RVD")}});
    // The second record reached the file, its count in the header did not.
    {
        DbfTable t;
        ASSERT_TRUE(t.open(baseRegister(), DbShare::Exclusive));
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.fieldPut("RASCODE", std::string("B")));
        ASSERT_TRUE(t.fieldPut("FILENAME", std::string("B.RVD")));
        ASSERT_TRUE(t.commit());
    }
    std::string raw = readFileBytes(baseRegister());
    raw[4] = 1;
    raw.pop_back();  // no end mark either
    writeFileBytes(baseRegister(), raw);

    const auto items = GETRASKODLIST(folders, farm, prompter);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].fileName, "B.RVD");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("TEMELRAS.DBF tablosunun son kayıt eklemesi yarıda kalmış"),
              std::string::npos)
        << prompter.last().text;
    prompter.messages.clear();
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter).size(), 3u);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(readFileBytes(baseRegister())[4], 2);
}

TEST_F(RegisterTest, AReadOnlyRegisterIsReadAsItIsAndAChangeIsRefusedWithAMessage) {
    touchRation("ÖRNEK SÜT RASYONU.RVD");
    fs::permissions(baseRegister(), fs::perms(0444));
    const std::string before = readFileBytes(baseRegister());
    prompter.queue(Answer::No);
    EXPECT_EQ(GETRASKODLIST(folders, farm, prompter).size(), 2u);
    RegisterRecord r{"YENİ", "X", "NRC", {}, {}, "X.RVD"};
    prompter.messages.clear();
    EXPECT_NE(ADDFEEDKOD(folders, farm, prompter, r), AddRationStatus::Added);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_NE(prompter.last().text.find("salt okunur"), std::string::npos) << prompter.last().text;
    EXPECT_EQ(fs::status(baseRegister()).permissions(), fs::perms(0444));
    EXPECT_EQ(readFileBytes(baseRegister()), before);
}

// The message of a refused append comes up once the register's lock is let go: while the user reads it,
// another program's writer is not kept waiting.
TEST_F(RegisterTest, AnAppendsMessageIsShownAfterTheRegisterIsLetGo) {
    struct LockWatcher final : Prompter {
        std::filesystem::path lockFile;
        std::vector<bool> heldAtShow;
        void show(MessageKind, std::string_view, std::string_view) override {
            heldAtShow.push_back(RecordLock::take(lockFile, RecordLock::Kind::Exclusive).status() ==
                                 RecordLock::Status::Busy);
        }
        Answer ask(MessageKind, std::string_view, std::string_view, Buttons) override { return Answer::No; }
        void beep() override {}
    } watcher;
    watcher.lockFile = registerLockName(baseRegister());
    fs::permissions(baseRegister(), fs::perms(0444));
    EXPECT_NE(ADDFEEDKOD(folders, farm, watcher, {"YENİ", "X", "NRC", {}, {}, "X.RVD"}),
              AddRationStatus::Added);
    ASSERT_FALSE(watcher.heldAtShow.empty());
    for (bool held : watcher.heldAtShow) EXPECT_FALSE(held);
}

// "Yeni" over an unregistered file that answers to the typed name by the register's rule asks about that
// file by its own name, replaces it in place (no second file beside it) and registers it as it is named.
TEST_F(RegisterTest, NewRationOverAFileInAnotherCaseNamesAndReplacesThatFile) {
    int n = 0;
    for (const RegisterNameCase& c : kRegisterNameCases) {
        SCOPED_TRACE(c.stored + std::string(" / ") + c.fileName());
        ASSERT_TRUE(replaceRegister(folders, farm, prompter, {}));
        fs::remove_all(folders.cFarmDataFolder);
        fs::create_directories(folders.cFarmDataFolder);
        touchRation(c.fileName());
        const std::string code = "Y" + std::to_string(++n);
        const std::string question = c.fileName() + " Dosyası mevcut!\n\nÜzerine yazılsın mı?";
        prompter.queue(Answer::No);
        EXPECT_FALSE(createNewRation(folders, farm, prompter, request(code, c.stored), makeRation).created);
        EXPECT_EQ(prompter.last().text, question);
        EXPECT_EQ(prompter.last().buttons, Buttons::YesNoDefaultNo);
        EXPECT_TRUE(codes().empty());

        prompter.queue(Answer::Yes);
        const NewRationResult r =
            createNewRation(folders, farm, prompter, request(code, c.stored), makeRation);
        ASSERT_TRUE(r.created);
        EXPECT_EQ(prompter.last().text, question);
        EXPECT_EQ(r.file, folders.cFarmDataFolder / c.fileName());
        EXPECT_EQ(readRegister(folders, farm, prompter)->back().FILENAME, c.fileName());
        EXPECT_EQ(*rationFilesIn(folders.cFarmDataFolder), std::vector<std::string>{c.fileName()});
        EXPECT_EQ(KODBUL(folders, farm, prompter, c.fileName()), code);
    }
}

// The register holds Windows-1254: a code, name or file name with a character it lacks would be stored
// with "?" in its place (a file then named by no record, two codes made one). Each is refused by name,
// with the character, before anything is made or written.
TEST_F(RegisterTest, ACodeNameOrFileNameTheRegisterCannotHoldIsRefusedByName) {
    const std::string before = readFileBytes(baseRegister());
    struct Case {
        NewRationRequest req;
        const char* field;
        const char* character;
    };
    const auto named = [&](std::string name) {
        NewRationRequest r = request("AD", "ad");
        r.name = std::move(name);
        return r;
    };
    const Case cases[] = {
        {request("X", "inek≥30"), "Dosya adı \"İNEK≥30.RVD\"", "\"≥\""},
        {request("X", "süt→2"), "Dosya adı \"SÜT→2.RVD\"", "\"→\""},
        {request("≤5", "x"), "Rasyon kodu \"≤5\"", "\"≤\""},
        {request("№1", "x"), "Rasyon kodu \"№1\"", "\"№\""},
        {named("Ωmega"), "Rasyon adı \"Ωmega\"", "\"Ω\""},
        {named("Корм"), "Rasyon adı \"Корм\"", "\"К\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        prompter.messages.clear();
        EXPECT_FALSE(createNewRation(folders, farm, prompter, c.req, makeRation).created);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.last().text.starts_with(c.field)) << prompter.last().text;
        EXPECT_NE(prompter.last().text.find(std::string("yazılamayan bir karakter var: ") + c.character),
                  std::string::npos)
            << prompter.last().text;
    }
    // A raw Windows-1254 byte, as an unpacked Windows archive names a file, is no character at all.
    const RegisterRecord raw{"R", "Ham", "NRC", {}, {}, "\xDDNEK9.RVD"};
    EXPECT_FALSE(appendRegisterRecords(folders, farm, prompter, {raw}));
    EXPECT_NE(prompter.last().text.find("0xDD baytı"), std::string::npos) << prompter.last().text;
    EXPECT_FALSE(ADDFEEDKOD(folders, farm, prompter, raw) == AddRationStatus::Added);
    EXPECT_EQ(readFileBytes(baseRegister()), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folders.cFarmDataFolder), fs::directory_iterator()), 0);
    // Turkish and other Latin letters of the code page pass.
    EXPECT_TRUE(createNewRation(folders, farm, prompter, request("ÇĞİÖŞÜ-é", "dana â"), makeRation).created);
}

// A data folder that cannot be written is named with the reason; nothing is registered.
TEST_F(RegisterTest, NewRationInADataFolderThatCannotBeWrittenSaysSo) {
    const std::string before = readFileBytes(baseRegister());
    // The system's own folder where no file can be made stands in for a read-only one where the test
    // runs with every right.
    const bool privileged = geteuid() == 0;
    if (privileged)
        folders.cFarmDataFolder = "/proc";
    else
        fs::permissions(folders.cFarmDataFolder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(createNewRation(folders, farm, prompter, request("YAZ", "yaz"), makeRation).created);
    if (!privileged) fs::permissions(folders.cFarmDataFolder, fs::perms::owner_all);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.last().text.starts_with(folders.cFarmDataFolder.string() +
                                                 " klasörüne yazılamadı; yeni rasyon oluşturulmadı."))
        << prompter.last().text;
    EXPECT_EQ(readFileBytes(baseRegister()), before);
}

// A record whose file name is not a plain name (a full path an older register wrote) is told of once
// where the code list keeps what it told; a list built again says nothing more.
TEST_F(RegisterTest, ARecordWithAFullPathIsToldOfOnce) {
    touchRation("A.RVD");
    writeTextTable(
        baseRegister(), IRASKDBFSTRUCT(),
        {{std::string("A"), std::string("Ad"), std::string(""), DbfDate{}, DbfDate{}, std::string("A.RVD")},
         {std::string("ESKİ"), std::string("Ad"), std::string(""), DbfDate{}, DbfDate{},
          std::string("C:\\NAVO\\DATA\\ESKI.RVD")}});
    std::unordered_set<std::string> told;
    for (int build = 0; build < 3; ++build) {
        SCOPED_TRACE(build);
        prompter.messages.clear();
        EXPECT_EQ(GETRASKODLIST(folders, farm, prompter, &told).size(), 2u);
        ASSERT_EQ(prompter.messages.size(), build == 0 ? 1u : 0u);
        if (build == 0) {
            EXPECT_NE(prompter.last().text.find("ESKİ: C:\\NAVO\\DATA\\ESKI.RVD"), std::string::npos);
            // and how to go on
            EXPECT_NE(prompter.last().text.find("Kayıtlı Rasyonlar ile silinebilir"), std::string::npos);
        }
    }
    EXPECT_EQ(codes().size(), 2u);
}

TEST_F(RegisterTest, ASavedChangeTouchesOnlyTheRecordsItChangedInTheRegisterAsItIsNow) {
    const auto shown = readRegister(folders, farm, prompter);
    ASSERT_TRUE(shown && shown->size() == 4u);
    // Another program registers a ration while the dialog is open.
    ASSERT_TRUE(appendRegisterRecords(folders, farm, prompter, {{"D", "Dört", "NRC", {}, {}, "D.RVD"}}));
    RegisterRecord boga = (*shown)[1];
    boga.RASNAME = "Boğa rasyonu";
    std::vector<RegisterChange> changes;
    for (const auto& r : *shown) changes.push_back({r, r});
    changes[0].now.reset();  // deleted
    changes[1].now = boga;   // edited
    ASSERT_TRUE(saveRegisterChanges(folders, farm, prompter, changes));
    const auto now = readRegister(folders, farm, prompter);
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, (std::vector<RegisterRecord>{
                        boga, (*shown)[2], (*shown)[3], {"D", "Dört", "NRC", {}, {}, "D.RVD"}}));
    // Saved once more from the same reading: the deleted record is gone already, nothing more goes.
    changes[1].now = (*shown)[1];
    ASSERT_TRUE(saveRegisterChanges(folders, farm, prompter, {changes[0]}));
    EXPECT_EQ(readRegister(folders, farm, prompter), now);

    // An edit of a record another program changed since is refused by name, and nothing is written.
    const std::string before = readFileBytes(baseRegister());
    RegisterRecord sut = (*shown)[3];
    sut.RASNAME = "Süt";
    prompter.messages.clear();
    EXPECT_FALSE(
        saveRegisterChanges(folders, farm, prompter, {{(*shown)[2], std::nullopt}, {sut, (*shown)[3]}}));
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_NE(
        prompter.last().text.find("\"ÖRNEK SÜT\" (ÖRNEK SÜT RASYONU.RVD) rasyon kaydı bu pencere açıldıktan "
                                  "sonra başka bir programda değiştirildi ya da silindi; değişiklikleriniz "
                                  "kaydedilmedi."),
        std::string::npos);
    EXPECT_EQ(readFileBytes(baseRegister()), before);
}

TEST_F(RegisterTest, WhileAnotherProgramWritesTheRegisterNoWriterWritesAndEachSaysSo) {
    const fs::path lockFile = registerLockName(baseRegister());
    EXPECT_EQ(lockFile, root() / ".TEMELRAS.DBF.kilit");
    RecordLock held;
    test::OtherProgram other(takeAndRelease(held, lockFile));
    ASSERT_EQ(other.next(), 1);
    touchRation("ÖRNEK SÜT RASYONU.RVD");
    const std::string before = readFileBytes(baseRegister());
    const auto shown = readRegister(folders, farm, prompter);
    ASSERT_TRUE(shown);
    const std::string busy =
        "TEMELRAS.DBF rasyon kontrol veritabanına şu anda başka bir program yazıyor; "
        "değişiklik kaydedilmedi.";
    const std::function<bool()> writers[] = {
        [&] {
            return saveRegisterChanges(folders, farm, prompter, {{shown->front(), std::nullopt}});
        },
        [&] {
            return appendRegisterRecords(folders, farm, prompter, {{"D", "Dört", "NRC", {}, {}, "D.RVD"}});
        },
        [&] {
            return ADDFEEDKOD(folders, farm, prompter, {"D", "Dört", "NRC", {}, {}, "D.RVD"}) ==
                   AddRationStatus::Added;
        },
        [&] { return createNewRation(folders, farm, prompter, request("E", "E"), makeRation).created; },
    };
    for (std::size_t i = 0; i < std::size(writers); ++i) {
        prompter.messages.clear();
        EXPECT_FALSE(writers[i]()) << i;
        ASSERT_FALSE(prompter.messages.empty()) << i;
        EXPECT_NE(prompter.last().text.find(busy), std::string::npos) << i << ": " << prompter.last().text;
        EXPECT_EQ(readFileBytes(baseRegister()), before) << i;
    }
    EXPECT_FALSE(fs::exists(folders.cFarmDataFolder / "E.RVD"));
    // The code list's deletion, agreed to, deletes nothing while the register is held.
    prompter.queue(Answer::Yes);
    GETRASKODLIST(folders, farm, prompter);
    EXPECT_EQ(readFileBytes(baseRegister()), before);

    ASSERT_EQ(other.next(), 1);
    EXPECT_TRUE(saveRegisterChanges(folders, farm, prompter, {{shown->front(), std::nullopt}}));
    EXPECT_EQ(codes().size(), 3u);
}

// The start's check of the base register reads it without writing: while another program writes it (its
// lock held, or the table open for that program's read and write) the start says nothing, whether the
// register holds records or would get the samples, and writes nothing; once the other program is done,
// an empty register gets its samples, and a full one is left as it is, without a word either way.
TEST_F(RegisterTest, AStartWhileAnotherProgramWritesTheRegisterIsSilent) {
    const fs::path lockFile = registerLockName(baseRegister());
    RecordLock held;
    DbfTable open;
    const auto openIt = [&] { return open.open(baseRegister(), DbShare::Exclusive) ? 1 : 0; };
    const auto closeIt = [&] {
        open.close();
        return 1;
    };
    std::vector<std::function<int()>> steps = takeAndRelease(held, lockFile);
    steps.insert(steps.end(), {openIt, closeIt, openIt, closeIt});
    test::OtherProgram other(std::move(steps));
    touchRation("ÖRNEK SÜT RASYONU.RVD");
    const auto writeRegister = [&](bool empty) {
        writeTextTable(baseRegister(), IRASKDBFSTRUCT(),
                       empty ? std::vector<std::vector<DbfValue>>{}
                             : std::vector<std::vector<DbfValue>>{{std::string("TEK")}});
        return readFileBytes(baseRegister());
    };
    const auto startsSilently = [&](const std::string& before) {
        prompter.messages.clear();
        EXPECT_TRUE(TEMRASDBFKONT(folders, prompter));
        EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
        EXPECT_EQ(readFileBytes(baseRegister()), before);
    };

    ASSERT_EQ(other.next(), 1);  // the lock held
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "lock held, empty" : "lock held, full");
        startsSilently(writeRegister(empty));
    }
    ASSERT_EQ(other.next(), 1);
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "open, empty" : "open, full");
        const std::string before = writeRegister(empty);
        ASSERT_EQ(other.next(), 1);
        startsSilently(before);
        ASSERT_EQ(other.next(), 1);
    }

    EXPECT_TRUE(TEMRASDBFKONT(folders, prompter));
    EXPECT_EQ(codes(), std::vector<std::string>{"ÖRNEK SÜT"});
    const std::string filled = readFileBytes(baseRegister());
    startsSilently(filled);
}

TEST_F(RegisterTest, TheCodeListsDeletionKeepsARecordWrittenWhileItsQuestionWasOpen) {
    touchRation("ÖRNEK SÜT RASYONU.RVD");
    touchRation("D.RVD");
    ScriptedPrompter other;
    prompter.onMessage = [&] {
        if (!prompter.messages.empty() && prompter.messages.back().asked) {
            ASSERT_TRUE(appendRegisterRecords(folders, farm, other, {{"D", "Dört", "NRC", {}, {}, "D.RVD"}}));
        }
    };
    prompter.queue(Answer::Yes);
    GETRASKODLIST(folders, farm, prompter);
    prompter.onMessage = nullptr;
    EXPECT_EQ(codes(), (std::vector<std::string>{"ÖRNEK SÜT", "D"}));
}

TEST_F(RegisterTest, DataAndDATAAreBothNamedAndARecordWhoseFileIsInTheOtherIsNotOfferedForDeletion) {
    const fs::path other = root() / "DATA";
    fs::create_directories(other);
    touchRation("ÖRNEK SÜT RASYONU.RVD");
    ASSERT_TRUE(DbfTable::create(other / "ÖRNEK BESİ RASYONU.RVD", {{"YMBMAT", 'C', 20, 0}}));
    std::unordered_set<std::string> told;
    prompter.queue(Answer::Yes);
    const auto items = GETRASKODLIST(folders, farm, prompter, &told);
    EXPECT_EQ(items.size(), 2u);  // only ÖRNEK SÜT's file is in the folder read
    std::string notice, question;
    for (const auto& m : prompter.messages) (m.asked ? question : notice) += m.text;
    EXPECT_NE(notice.find("\"Data\", \"DATA\""), std::string::npos) << notice;
    EXPECT_NE(notice.find("Rasyon dosyaları \"Data\" klasöründen okunuyor."), std::string::npos) << notice;
    EXPECT_NE(notice.find("ÖRNEK BESİ: ÖRNEK BESİ RASYONU.RVD (DATA)"), std::string::npos) << notice;
    EXPECT_EQ(question.find("ÖRNEK BESİ"), std::string::npos) << question;
    EXPECT_NE(question.find("ÖRNEK BOĞA"), std::string::npos) << question;
    EXPECT_EQ(codes(), (std::vector<std::string>{"ÖRNEK BESİ", "ÖRNEK SÜT"}));
    // Told once for the session's list.
    prompter.messages.clear();
    GETRASKODLIST(folders, farm, prompter, &told);
    EXPECT_TRUE(prompter.messages.empty());
}

// "Rasyon Bilgisi Ekle" checks its records against the register as it is at the save, read under its
// lock: a code or a file another program registered since the form was filled in (in any letter case)
// is refused by name, and nothing is written; two new records of one code are refused likewise.
TEST_F(RegisterTest, AddedRecordsWhoseCodeOrFileWasRegisteredMeanwhileAreRefusedByName) {
    ASSERT_EQ(ADDFEEDKOD(folders, farm, prompter, {"İnek", "Başka", "NRC", {}, {}, "BASKA.RVD"}),
              AddRationStatus::Added);
    const std::string before = readFileBytes(baseRegister());
    struct Case {
        std::vector<RegisterRecord> records;
        std::string told;
    };
    const Case cases[] = {
        {{{"D", "Dört", "NRC", {}, {}, "D.RVD"}, {"inek", "Ad", "NRC", {}, {}, "INEK.RVD"}},
         "\"inek\" kodlu bir rasyon kaydı zaten var (başka bir programda eklenmiş olabilir); kayıtlar "
         "kaydedilmedi.\n\nLütfen bu kodu değiştiriniz..."},
        {{{"E", "Beş", "NRC", {}, {}, "baska.rvd"}},
         "\"baska.rvd\" dosyası zaten \"İnek\" koduyla kayıtlı (başka bir programda eklenmiş olabilir); "
         "kayıtlar kaydedilmedi.\n\nPencereyi kapatıp yeniden açınız."},
        {{{"F", "Altı", "NRC", {}, {}, "F.RVD"}, {"f", "Yedi", "NRC", {}, {}, "G.RVD"}},
         "\"f\" kodlu bir rasyon kaydı zaten var (başka bir programda eklenmiş olabilir); kayıtlar "
         "kaydedilmedi.\n\nLütfen bu kodu değiştiriniz..."},
    };
    // The refusal comes up once the register is let go: its box keeps no other program's writer waiting.
    std::vector<RecordLock::Status> atMessages;
    prompter.onMessage = [&] {
        atMessages.push_back(
            RecordLock::take(registerLockName(baseRegister()), RecordLock::Kind::Exclusive).status());
    };
    for (const Case& c : cases) {
        prompter.messages.clear();
        EXPECT_FALSE(appendRegisterRecords(folders, farm, prompter, c.records)) << c.told;
        ASSERT_EQ(prompter.messages.size(), 1u) << c.told;
        EXPECT_EQ(prompter.last().text, c.told);
        EXPECT_EQ(readFileBytes(baseRegister()), before) << c.told;
    }
    EXPECT_EQ(atMessages, std::vector<RecordLock::Status>(std::size(cases), RecordLock::Status::Held));
    EXPECT_TRUE(appendRegisterRecords(folders, farm, prompter, {{"D", "Dört", "NRC", {}, {}, "D.RVD"}}));
}
