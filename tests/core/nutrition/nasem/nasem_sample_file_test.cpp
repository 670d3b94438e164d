#include "core/nutrition/nasem/nasem_sample_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/library/library_fixture.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_model.h"
#include "core/nutrition/sample_ration_limits.h"
#include "support/file_bytes.h"
#include "support/nasem_animals.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

NasemSampleFileRow feed(double code, const std::string& name, const std::string& amount = "      8.800") {
    return {code, padRight(name, 35), amount, "     100.00", "       0.50"};
}

// A calf on the dry-matter basis with birth weight 40 and temperature 20.
NasemSample calf() {
    NasemSample s;
    s.descLines = {"Type: Calf", "Buzağı Doğum Ağırlığı (Kg): 40", "Çevre Sıcaklığı (oC): 20"};
    AnimalDescription a;
    a.set(1, "Buzağı");
    a.set(2, " 40 ");
    a.set(4, ".T.");  // the mature weight from the breed
    s.animal = a;
    s.rows = {feed(12, "Buzağı Başlangıç Yemi")};
    return s;
}

struct Record {
    double code;
    std::string name, animal;
};
std::vector<Record> records(const std::filesystem::path& file) {
    DbfTable t;
    EXPECT_TRUE(t.open(file, DbShare::Shared, DbAccess::ReadOnly));
    std::vector<Record> out;
    for (t.goTop(); !t.eof(); t.skip())
        out.push_back({asNumber(t.fieldGet("FEEDCODE")), trimText(asString(t.fieldGet("FEEDNAME"))),
                       trimText(asString(t.fieldGet("ANIMDESC")))});
    return out;
}

NasemSampleRead readBack(const std::filesystem::path& file) {
    auto read = readNasemSampleFile(file);
    if (auto* e = std::get_if<std::string>(&read)) ADD_FAILURE() << *e;
    return std::get<NasemSampleRead>(read);
}

TEST(NasemSampleFile, OneFeedWritesTwoRecordsAndReadsBack) {
    test::TempDir dir;
    const auto file = dir / "BUZAGI.NSM";
    ASSERT_FALSE(writeNasemSampleFile(file, calf()));
    const auto recs = records(file);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].code, 12);
    EXPECT_EQ(recs[0].animal, ".T.,Type: Calf,Buzağı Doğum Ağırlığı (Kg): 40,Çevre Sıcaklığı (oC): 20,");
    EXPECT_EQ(recs[1].code, 0);
    EXPECT_EQ(recs[1].name, "");
    EXPECT_EQ(recs[1].animal.substr(0, 20), "Buzağı,40,nil,.T.,");  // trimmed items, "nil" for none

    const auto read = readBack(file);
    EXPECT_FALSE(read.basisMissing);
    EXPECT_TRUE(read.sample.dmBasis);
    EXPECT_EQ(read.sample.descLines, calf().descLines);
    EXPECT_EQ(read.sample.rows, calf().rows);
    ASSERT_TRUE(read.sample.animal);
    EXPECT_EQ(read.sample.animal->item(2), "40");
    EXPECT_EQ(read.sample.animal->item(4), ".T.");  // a flag stays text
    EXPECT_FALSE(read.sample.animal->items[2]);     // "nil" reads back as nothing
}

TEST(NasemSampleFile, AShorterRationBlanksTheTrailingRecords) {
    test::TempDir dir;
    const auto file = dir / "R.NSM";
    NasemSample s = calf();
    s.dmBasis = false;
    s.rows = {feed(1, "A"), feed(2, "B"), feed(3, "C"), feed(4, "D"), feed(5, "E"), feed(6, "F")};
    ASSERT_FALSE(writeNasemSampleFile(file, s));
    // The same feed twice is kept twice.
    s.rows = {feed(1, "A"), feed(2, "B"), feed(2, "B", "      1.000")};
    ASSERT_FALSE(writeNasemSampleFile(file, s));
    const auto recs = records(file);
    ASSERT_EQ(recs.size(), 6u);
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(recs[i].code, 0) << i;
    const auto read = readBack(file);
    EXPECT_EQ(read.sample.rows, s.rows);
    EXPECT_FALSE(read.sample.dmBasis);
}

TEST(NasemSampleFile, AFileWithoutTheBasisFlagOpensOnDryMatter) {
    test::TempDir dir;
    const auto file = dir / "ESKI.NSM";
    ASSERT_FALSE(createNasemSampleFile(file));
    {
        DbfTable t;
        ASSERT_TRUE(t.open(file, DbShare::Exclusive));
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.fieldPut("FEEDCODE", 7.0));
        ASSERT_TRUE(t.fieldPut("FEEDNAME", std::string("Arpa")));
        ASSERT_TRUE(t.fieldPut("ANIMDESC", std::string("Type: Calf,")));
        ASSERT_TRUE(t.commit());
    }
    const auto read = readBack(file);
    EXPECT_TRUE(read.basisMissing);
    EXPECT_TRUE(read.sample.dmBasis);
    EXPECT_EQ(read.sample.descLines, (std::vector<std::string>{"Type: Calf"}));
    EXPECT_FALSE(read.sample.animal);

    // A file just made, still empty, has nothing to rewrite.
    const auto empty = dir / "BOS.NSM";
    ASSERT_FALSE(createNasemSampleFile(empty));
    EXPECT_FALSE(readBack(empty).basisMissing);
    EXPECT_TRUE(readBack(empty).sample.dmBasis);
}

TEST(NasemSampleFile, TextsTheFileCannotHoldAreRefusedWhole) {
    test::TempDir dir;
    const auto file = dir / "R.NSM";
    ASSERT_FALSE(writeNasemSampleFile(file, calf()));
    const std::string before = test::readFileBytes(file);

    NasemSample comma = calf();
    comma.animal->set(2, "40,5");
    NasemSample line = calf();
    line.descLines.push_back("Not: a, b");
    NasemSample longText = calf();
    longText.descLines.push_back(std::string(300, 'x'));
    for (const NasemSample* s : {&comma, &line, &longText}) {
        const auto error = writeNasemSampleFile(file, *s);
        ASSERT_TRUE(error);
        EXPECT_EQ(test::readFileBytes(file), before) << *error;
    }
    EXPECT_NE(writeNasemSampleFile(file, comma)->find("40,5"), std::string::npos);
}

class FailingAppend : public DbfTable {
  public:
    bool append() override { return fail("Kayıt eklenemedi", "disk dolu"); }
};

TEST(NasemSampleFile, AnInterruptedWriteLeavesTheOldFile) {
    test::TempDir dir;
    const auto file = dir / "R.NSM";
    ASSERT_FALSE(writeNasemSampleFile(file, calf()));
    const std::string before = test::readFileBytes(file);
    NasemSample more = calf();
    more.rows.push_back(feed(2, "Saman"));
    FailingAppend failing;
    const auto error = writeNasemSampleFile(file, more, &failing);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("disk dolu"), std::string::npos);
    EXPECT_EQ(test::readFileBytes(file), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1u);
}

TEST(NasemSampleFile, FeedsAreFoundInTheLibraryByCode) {
    NasemLibraryRecord barley;
    barley.Fd_Index = 1;
    barley.Fd_Name = "Arpa Dane, Ezilmiş, Kuru Madde Yüksek";
    NasemLibraryRecord hay;
    hay.Fd_Index = 2;
    hay.Fd_Name = "Yonca Kuru Otu";
    const std::vector<NasemLibraryRecord> library = {barley, hay};

    const std::vector<NasemSampleFileRow> rows = {
        feed(1, "Arpa Dane, Ezilmiş, Kuru Madde Düşük"),  // differs only after the 20th character
        feed(9, "Kayıp Yem"), feed(2, "Eski Ad"), feed(1, "Arpa Dane, Ezilmiş, Kuru"),  // the same feed again
    };
    const auto found = matchNasemSampleFeeds(rows, library);
    ASSERT_EQ(found.rows.size(), 3u);
    ASSERT_EQ(found.records.size(), 3u);
    EXPECT_EQ(found.rows[0].name, rows[0].name);
    EXPECT_EQ(trimText(found.rows[1].name), "Yonca Kuru Otu");
    EXPECT_EQ(found.records[2].Fd_Index, 1);
    EXPECT_EQ(found.dropped, (std::vector<std::string>{"Kayıp Yem"}));
    EXPECT_TRUE(found.renamed);
    EXPECT_EQ(nasemDroppedFeedsNotice(found.dropped),
              "NASEM yem kütüphanesinde bulunamayan yem maddeleri rasyondan çıkarıldı:\nKayıp Yem");
}

TEST(NasemSampleFile, AShortNameReadBackPaddedIsNotARename) {
    NasemLibraryRecord hay;
    hay.Fd_Index = 2;
    hay.Fd_Name = "Yonca Kuru Otu";
    test::TempDir dir;
    const auto file = dir / "YONCA.NSM";
    NasemSample s = calf();
    s.rows = {feed(2, hay.Fd_Name)};
    ASSERT_FALSE(writeNasemSampleFile(file, s));
    const auto read = readNasemSampleFile(file);
    ASSERT_TRUE(std::holds_alternative<NasemSampleRead>(read));
    const auto found = matchNasemSampleFeeds(std::get<NasemSampleRead>(read).sample.rows, {hay});
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_FALSE(found.renamed);
}

void writeLibrary(const std::filesystem::path& folder) {
    test::writeDescriptions(folder, LibraryType::NASEM21, {{"Fd_DM", "%"}});
    std::vector<DbfField> fields = NASMAT_STRUCTCREATE();
    fields.resize(7);
    fields.push_back({"FD_DM", 'C', 11, 0});
    test::writeMatrix(folder, LibraryType::NASEM21,
                      {{{"UID", "F1"}, {"FD_INDEX", "12"}, {"FD_NAME", "Buzağı Başlangıç Yemi"}}}, fields);
}

TEST(NasemSampleFile, OpenChecksTheNameReadsTheFileAndFindsTheFeeds) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    const auto file = dir / "BUZAGI.NSM";
    NasemSample s = calf();
    s.rows.push_back(feed(99, "Yok"));
    ASSERT_FALSE(writeNasemSampleFile(file, s));

    auto failure = [&](const std::filesystem::path& p) {
        auto r = openNasemSample(p, servers);
        return std::holds_alternative<NasemOpenFailure>(r)
                   ? std::get<NasemOpenFailure>(r)
                   : NasemOpenFailure{NasemOpenError::Missing, "opened"};
    };
    EXPECT_EQ(failure(dir / "R.MAK").message, "R.MAK dosyası bir NAVO_Qvz 2.7 örnek rasyon dosyası değil...");
    EXPECT_EQ(failure(dir / "YOK.NSM").message, "YOK.NSM file cannot be found...");
    EXPECT_EQ(failure(file).error, NasemOpenError::NoLibrary);  // no library in the folder yet

    writeLibrary(dir.path());
    const auto opened = openNasemSample(file, servers);
    ASSERT_TRUE(std::holds_alternative<NasemSampleOpen>(opened));
    const auto& open = std::get<NasemSampleOpen>(opened);
    ASSERT_EQ(open.sample.rows.size(), 1u);
    ASSERT_EQ(open.records.size(), 1u);
    EXPECT_EQ(open.records[0].Fd_Name, "Buzağı Başlangıç Yemi");
    EXPECT_EQ(open.dropped, (std::vector<std::string>{"Yok"}));
    EXPECT_TRUE(open.changed);
    EXPECT_EQ(open.sample.descLines.size(), 3u);
}

// A feed whose name the library has since changed opens under the library's name, and that alone is no
// change of the ration: the file is rewritten with the name by the next save made for another reason.
TEST(NasemSampleFile, AFeedRenamedInTheLibraryOpensUnchanged) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    writeLibrary(dir.path());
    const auto file = dir / "BUZAGI.NSM";
    NasemSample s = calf();
    s.rows = {feed(12, "Buzağı Yemi (eski adı)")};
    ASSERT_FALSE(writeNasemSampleFile(file, s));

    auto opened = openNasemSample(file, servers);
    ASSERT_TRUE(std::holds_alternative<NasemSampleOpen>(opened));
    auto& open = std::get<NasemSampleOpen>(opened);
    EXPECT_FALSE(open.changed);
    ASSERT_EQ(open.sample.rows.size(), 1u);
    EXPECT_EQ(trimText(open.sample.rows[0].name), "Buzağı Başlangıç Yemi");

    NasemSampleRation ration;
    loadNasemSample(ration, std::move(open), file);
    ration.SONKONT();
    EXPECT_FALSE(ration.changed());
    EXPECT_EQ(ration.cell(0, NasemColumn::RYM_NAME), "Buzağı Başlangıç Yemi");
    ration.typeCell(0, NasemColumn::RYM_PRIC, "2");
    ASSERT_FALSE(writeNasemSampleFile(file, nasemSampleOf(ration)));
    const auto back = readBack(file);
    ASSERT_EQ(back.sample.rows.size(), 1u);
    EXPECT_EQ(trimText(back.sample.rows[0].name), "Buzağı Başlangıç Yemi");
}

TEST(NasemSampleFile, NewFileNames) {
    const struct {
        const char* typed;
        std::optional<std::string> name;
    } cases[] = {
        {"Rasyon", "Rasyon.NSM"}, {"inek.nsm", "inek.NSM"}, {"a.b", "a_b.NSM"},
        {" ../x ", "___x.NSM"},   {"", std::nullopt},       {"   ", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(nasemSampleNewName(c.typed), c.name) << c.typed;
}

// Grid cells that are no plain number inside their range are read as blank and named; the animal's
// numbers are read as stored, and the run refuses one past its box's range by name.
TEST(NasemSampleFile, AbsurdCellsAreReadAsBlankAndNamedAndTheAnimalAsStored) {
    test::TempDir dir;
    const auto file = dir / "R.NSM";
    NasemSample s = calf();
    s.rows = {feed(12, "Buzağı Başlangıç Yemi", "       1e30"),
              feed(13, "Arpa", "     -2.000"),
              {14, padRight("Mısır", 35), "      2.000", "        nan", "        inf"}};
    s.animal->set(3, "1e30");    // mature weight
    s.animal->set(6, "-700");    // body weight
    s.animal->set(9, "999999");  // days in milk
    ASSERT_FALSE(writeNasemSampleFile(file, s));

    const auto read = readBack(file);
    ASSERT_EQ(read.sample.rows.size(), 3u);
    EXPECT_TRUE(isBlank(read.sample.rows[0].amount));
    EXPECT_TRUE(isBlank(read.sample.rows[1].amount));
    EXPECT_EQ(read.sample.rows[2].amount, "      2.000");
    EXPECT_TRUE(isBlank(read.sample.rows[2].percent));
    EXPECT_TRUE(isBlank(read.sample.rows[2].price));
    EXPECT_EQ(read.sample.animal->item(3), "1e30");
    EXPECT_EQ(read.sample.animal->item(6), "-700");
    EXPECT_EQ(read.sample.animal->item(9), "999999");
    EXPECT_EQ(read.sample.descLines, s.descLines);
    ASSERT_EQ(read.refused.size(), 4u);
    EXPECT_NE(read.refused[0].find("Buzağı Başlangıç Yemi: Miktar"), std::string::npos) << read.refused[0];
    EXPECT_NE(read.refused[0].find("1e30"), std::string::npos);
    EXPECT_NE(refusedValuesNotice(read.refused).find("Mısır"), std::string::npos);

    // Such an animal never reaches the model, wherever it comes from.
    AnimalDescription cow;
    cow.set(1, "Süt Veren İnek");
    cow.set(2, "Holstein");
    cow.set(3, "700");
    cow.set(6, "650");
    cow.set(9, "999999");  // days in milk
    const NasemInput in = test::nasemOnOneFeed(cow);
    const auto run = runNasem(in);
    ASSERT_TRUE(std::holds_alternative<NasemFailure>(run));
    EXPECT_EQ(std::get<NasemFailure>(run).error, NasemError::AnimalOutOfRange);
    // Nor does a run start on no intake (garbage amounts once ran the model on 0 kg), an endless one,
    // or a negative share or price.
    cow.set(9, "100");
    struct Case {
        double intake, share, price;
        NasemError error;
    };
    for (const Case& c :
         {Case{0, 1, 0, NasemError::NoIntake}, Case{std::nan(""), 1, 0, NasemError::NoIntake},
          Case{1e30, 1, 0, NasemError::NoIntake}, Case{20, -1, 0, NasemError::BadShareOrPrice},
          Case{20, 1, -5, NasemError::BadShareOrPrice}}) {
        NasemInput bad = in;
        bad.animal = cow;
        bad.intake = c.intake;
        bad.shares = {c.share};
        bad.prices = {c.price};
        const auto refused = runNasem(bad);
        ASSERT_TRUE(std::holds_alternative<NasemFailure>(refused)) << c.intake;
        EXPECT_EQ(std::get<NasemFailure>(refused).error, c.error) << c.intake << " " << c.share;
    }
}

// A file written while the lactating cow's first description line read "Gebe/Süt Varen İnek" shows the
// line as it now reads, and a save writes it so; a line that only resembles it is kept as it is.
TEST(NasemSampleFile, TheLactatingCowsOldLineReadsAsItNowIs) {
    test::TempDir dir;
    const auto file = dir / "ESKI.NSM";
    NasemSample s = calf();
    s.descLines = {"Tipi: Gebe/Süt Varen İnek", "Genotip: Holstein", "Not: Gebe/Süt Varen İnek"};
    ASSERT_FALSE(writeNasemSampleFile(file, s));
    const auto read = readBack(file);
    EXPECT_EQ(read.sample.descLines,
              (std::vector<std::string>{std::string(kNasemLactatingCowLine), "Genotip: Holstein",
                                        "Not: Gebe/Süt Varen İnek"}));
    EXPECT_EQ(kNasemLactatingCowLine, "Tipi: Gebe/Süt Veren İnek");
}

// A lactating cow of 20 kg, as an older file may hold her: the read keeps the weight as stored, and the
// run refuses it by the box, the cow's range and the value; it refuses a cow's age left blank by the box
// and the range.
TEST(NasemSampleFile, ACowNoFarmKeepsIsReadAsStoredAndRefusedAtTheRun) {
    test::TempDir dir;
    const auto file = dir / "R.NSM";
    NasemSample s = calf();
    AnimalDescription cow;
    for (const auto& [item, text] : std::vector<std::pair<std::size_t, const char*>>{
             {1, "Süt Veren İnek"}, {2, "Holstein"}, {3, "700.00"}, {4, ".F."},    {5, "54.00"},
             {6, "20.00"},          {7, "3.00"},     {8, "33.00"},  {9, "150.00"}, {10, "24.00"},
             {11, "50.00"},         {12, "22"},      {13, ".F."},   {17, "44.10"}, {18, ".F."},
             {19, "0.10"},          {20, "0.00"},    {21, "35.00"}, {22, "2"},     {24, "3.80"},
             {27, "3.10"},          {28, "4.85"},    {31, "396.00"}})
        cow.set(item, text);
    s.animal = cow;
    ASSERT_FALSE(writeNasemSampleFile(file, s));

    const auto read = readBack(file);
    EXPECT_TRUE(read.refused.empty());
    ASSERT_TRUE(read.sample.animal);
    EXPECT_EQ(read.sample.animal->item(6), "20.00");
    const auto refusal = [](const AnimalDescription& animal) {
        const auto run = runNasem(test::nasemOnOneFeed(animal));
        return std::holds_alternative<NasemFailure>(run) ? std::get<NasemFailure>(run).message
                                                         : std::string("runs");
    };
    EXPECT_EQ(refusal(*read.sample.animal),
              "Vücut Ağırlığı (kg) 250.00 ile 1200.00 arasında olmalıdır: 20.00");
    AnimalDescription weighed = *read.sample.animal;
    weighed.set(6, "650.00");
    weighed.set(5, "");
    EXPECT_EQ(refusal(weighed), "Yaş (ay) girilmedi: 18.00 ile 300.00 arasında bir değer giriniz!");
}

// A "Diğer" animal that its dialog takes, at the ends of the widest ranges, is written and read back
// unchanged, and its run takes it as the dialog did.
TEST(NasemSampleFile, AnOtherAnimalIsReadBackUnchanged) {
    using C = NasemControl;
    NasemAnimalForm f;
    f.open();
    f.select(C::CB_ANITYPE, "Diğer");
    for (const auto& [box, text] : std::vector<std::pair<C, const char*>>{{C::SLE_MWEIGHT, "250"},
                                                                          {C::SLE_BWEIGHT, "1200"},
                                                                          {C::SLE_AGE, "0"},
                                                                          {C::SLE_CSCORE, "5"},
                                                                          {C::SLE_TEMP, "-50"},
                                                                          {C::SLE_GRATE, "2"},
                                                                          {C::SLE_MPROD, "0"},
                                                                          {C::SLE_MILKFAT, "0"}}) {
        f.type(box, text);
        f.leave(box);
    }
    ASSERT_TRUE(f.check().accepted) << f.check().message;
    NasemSample s = calf();
    s.animal = f.toAnimalDescription();
    test::TempDir dir;
    const auto file = dir / "DIGER.NSM";
    ASSERT_FALSE(writeNasemSampleFile(file, s));
    const auto read = readBack(file);
    EXPECT_TRUE(read.refused.empty());
    ASSERT_TRUE(read.sample.animal);
    EXPECT_TRUE(read.sample.animal->items == s.animal->items);
    EXPECT_TRUE(nasemAnimalProblems(*read.sample.animal).empty());
}

// The basis flag of record 1 is the sample's own, with description lines or without: an as-fed sample
// without lines written to a new name reopens as fed, and one written over a file that has lines keeps
// those lines under its own flag.
TEST(NasemSampleFile, TheBasisIsWrittenFromTheSampleWithOrWithoutLines) {
    test::TempDir dir;
    NasemSample s = calf();
    s.dmBasis = false;
    s.descLines.clear();
    const auto fresh = dir / "YENI.NSM";
    ASSERT_FALSE(writeNasemSampleFile(fresh, s));
    EXPECT_EQ(records(fresh)[0].animal, ".F.,");
    auto read = readBack(fresh);
    EXPECT_FALSE(read.sample.dmBasis);
    EXPECT_FALSE(read.basisMissing);
    EXPECT_TRUE(read.sample.descLines.empty());

    const auto described = dir / "TANIMLI.NSM";
    ASSERT_FALSE(writeNasemSampleFile(described, calf()));
    ASSERT_FALSE(writeNasemSampleFile(described, s));
    EXPECT_EQ(records(described)[0].animal,
              ".F.,Type: Calf,Buzağı Doğum Ağırlığı (Kg): 40,Çevre Sıcaklığı (oC): 20,");
    read = readBack(described);
    EXPECT_FALSE(read.sample.dmBasis);
    EXPECT_EQ(read.sample.descLines, calf().descLines);
    ASSERT_TRUE(read.sample.animal);  // the old file's animal stays with its lines
    EXPECT_EQ(read.sample.animal->item(1), "Buzağı");
}

TEST(NasemSampleFile, RecordCountsBeyondASampleRationAreRefused) {
    test::TempDir dir;
    const auto file = dir / "R.NSM";
    ASSERT_FALSE(createNasemSampleFile(file));
    {
        DbfTable t;
        ASSERT_TRUE(t.open(file));
        for (std::size_t i = 0; i <= kMaxSampleFeeds; ++i) ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.commit());
    }
    const auto many = readNasemSampleFile(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(many));
    EXPECT_NE(std::get<std::string>(many).find("1001"), std::string::npos) << std::get<std::string>(many);
    // Nor is such a file rewritten: a save refuses it rather than write its thousand records again.
    EXPECT_TRUE(writeNasemSampleFile(file, calf()));

    // A small file whose header claims millions of records is damaged.
    ASSERT_FALSE(createNasemSampleFile(dir / "S.NSM"));
    std::string bytes = test::readFileBytes(dir / "S.NSM");
    bytes[4] = bytes[5] = bytes[6] = '\x7F';
    test::writeFileBytes(dir / "S.NSM", bytes);
    EXPECT_TRUE(std::holds_alternative<std::string>(readNasemSampleFile(dir / "S.NSM")));

    // A sample of more feeds than a file may hold is not written.
    NasemSample big = calf();
    big.rows.assign(kMaxSampleFeeds + 1, feed(12, "Arpa"));
    EXPECT_TRUE(writeNasemSampleFile(dir / "T.NSM", big));
    EXPECT_FALSE(std::filesystem::exists(dir / "T.NSM"));
}

}  // namespace
}  // namespace navo
