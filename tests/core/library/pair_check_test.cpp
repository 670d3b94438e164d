// The check that a library's two tables belong together, at every open of a pair.
#include "core/library/pair_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/nutrient_decimals.h"
#include "core/library/library_fixture.h"
#include "core/library/library_restructure.h"
#include "core/library/library_table.h"
#include "core/library/matrix_backup.h"
#include "core/nutrition/nasem/nasem_library.h"
#include "core/nutrition/nasem/nasem_matrix.h"
#include "core/ration/library_reads.h"
#include "support/file_bytes.h"
#include "support/other_program.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::num;
using test::ScriptedPrompter;

// A pair of `type` whose matrix has these nutrient fields after the type's created lead fields and
// whose description table has these abbreviations, with two feeds.
void writePair(const fs::path& folder, LibraryType type, const std::vector<std::string>& fields,
               const std::vector<std::string>& abbreviations) {
    // The callers name subfolders of a temporary folder that do not exist yet. For a folder that
    // already holds a pair, the call replaces its tables.
    fs::create_directories(folder);
    std::vector<DbfField> all = matrixFieldList(type);
    // Cuts the type's standard field list down to its lead fields, so that the nutrient fields are
    // exactly the ones the caller names.
    all.resize(libraryLayout(type).leadFields);
    // Nutrient values are held as text in character fields 11 wide, which is why the feeds below
    // pass them through num.
    for (const auto& f : fields) all.push_back({f, 'C', 11, 0});
    // Built from its own list and never compared with fields, which is what lets a test write two
    // tables that disagree.
    std::vector<test::DescRow> desc;
    for (const auto& a : abbreviations) desc.push_back({a, "%"});
    test::writeDescriptions(folder, type, desc, false);
    std::vector<test::FeedRecord> feeds;
    for (int n = 1; n <= 2; ++n) {
        test::FeedRecord feed{{std::string(libraryLayout(type).codeField), std::to_string(n)}};
        // Each value tells its feed and its column: feed 2 holds "2.0" in the first nutrient field
        // and "2.2" in the third.
        for (std::size_t k = 0; k < fields.size(); ++k)
            feed[fields[k]] = num(std::to_string(n) + "." + std::to_string(k));
        feeds.push_back(std::move(feed));
    }
    test::writeMatrix(folder, type, feeds, all, false);
}

TEST(PairCheck, EveryShippedLibraryPasses) {
    for (const LibraryType type :
         {LibraryType::NQVZ27, LibraryType::NRC2001, LibraryType::INRA2018, LibraryType::NASEM21}) {
        SCOPED_TRACE(std::string(libraryLayout(type).typeText));
        const auto refused = libraryPairRefusal(NAVO_SHIPPED_DATA_DIR, type, nullptr, nullptr);
        // The text is read only when the expectation fails, so an empty result is not
        // dereferenced.
        EXPECT_FALSE(refused) << *refused;
    }
}

TEST(PairCheck, TheFirstDisagreementIsNamed) {
    struct Case {
        const char* label;
        LibraryType type;
        std::vector<std::string> fields;
        // The keys stand in record order. The optional second value marks a record as deleted, and
        // such a record counts as a disagreement even when its abbreviation fits.
        std::vector<DescriptionKey> records;
        const char* named;  // empty: the pair agrees
    };
    const auto t = LibraryType::NQVZ27;
    // Under this type a record may carry the model code in place of the field name: Fd_RUP_CP
    // agrees with FDRUP_BASE. It does not agree with FD_CP, and under NQVZ27 the same pairing is
    // refused.
    const auto n = LibraryType::NASEM21;
    // Fields and records are compared by position, ignoring case and padding. With fields KM,
    // NE_Y, HP and records KM, HP, RDP, position 1 agrees and position 2 sets NE_Y against HP, so
    // that pair is named although HP occurs in both tables. When one table is merely longer, the
    // first entry without a partner is named.
    const Case cases[] = {
        {"the same", t, {"KM", "HP", "RDP"}, {{"KM"}, {"HP"}, {"RDP"}}, ""},
        {"in another case, padded", t, {"KM", "HP"}, {{"km"}, {" Hp "}}, ""},
        {"a record naming the next field",
         t,
         {"KM", "NE_Y", "HP"},
         {{"KM"}, {"HP"}, {"RDP"}},
         "MATKUMAD7.DBF dosyasının 2. besin maddesi alanı NE_Y, ama NQVZBMDESC7.DBF dosyasının 2. kaydı "
         "\"HP\" "
         "besin maddesini tanımlıyor"},
        {"a field without a record",
         t,
         {"KM", "HP", "RDP"},
         {{"KM"}, {"HP"}},
         "3. besin maddesi alanı RDP için NQVZBMDESC7.DBF dosyasında tanım kaydı yok (3 besin maddesi "
         "alanına 2 "
         "tanım kaydı)"},
        {"a record without a field",
         t,
         {"KM"},
         {{"KM"}, {"HP"}},
         "NQVZBMDESC7.DBF dosyasının 2. kaydı (\"HP\") MATKUMAD7.DBF dosyasında olmayan"},
        {"a record marked deleted", t, {"KM", "HP"}, {{"KM"}, {"HP", true}}, "silinmiş olarak işaretli"},
        {"a blank record", t, {"KM", "HP"}, {{"KM"}, {""}}, "alanı HP, ama"},
        {"the NASEM model code of its field", n, {"FD_DM", "FDRUP_BASE"}, {{"Fd_DM"}, {"Fd_RUP_CP"}}, ""},
        {"the NASEM model code of another field",
         n,
         {"FD_DM", "FD_CP"},
         {{"Fd_DM"}, {"Fd_RUP_CP"}},
         "alanı FD_CP"},
        {"the NASEM model code in another library",
         t,
         {"KM", "FDRUP_BASE"},
         {{"KM"}, {"Fd_RUP_CP"}},
         "alanı FDRUP_BASE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto d = pairDisagreement(c.type, c.fields, c.records);
        // Tests the first character: an empty string means that no disagreement is expected.
        if (!*c.named) {
            EXPECT_FALSE(d) << *d;
            continue;
        }
        ASSERT_TRUE(d);
        // Only part of the sentence is compared, enough to show which field or record it names.
        EXPECT_NE(d->find(c.named), std::string::npos) << *d;
    }
}

// The pair of the walked fault: NE_Y removed from the descriptions, the matrix still holding it, so
// that every column after it would be described by the next nutrient's record.
void writeMixedBasePair(const fs::path& folder) {
    // KM agrees at position 1. At position 2 the field NE_Y meets the record HP, and this is the
    // place expectRefusedByName looks for.
    writePair(folder, LibraryType::NQVZ27, {"KM", "NE_Y", "HP", "RDP"}, {"KM", "HP", "RDP"});
}

// Looks at the last message only: it must name both tables, the first field that disagrees and a
// way out. The way out differs by side, since a mixed farm pair can be restored from a backup,
// while a mixed backup calls for choosing another one.
void expectRefusedByName(const ScriptedPrompter& p, const std::string& advice = "Yedekten Al") {
    // Guards p.last(), which needs a message. An ASSERT returns from this helper only, and the
    // calling test goes on.
    ASSERT_FALSE(p.messages.empty());
    EXPECT_EQ(p.last().kind, MessageKind::Error);
    const std::string& text = p.last().text;
    EXPECT_NE(text.find("MATKUMAD7.DBF ve NQVZBMDESC7.DBF dosyaları"), std::string::npos) << text;
    EXPECT_NE(text.find("birbirini tutmuyor"), std::string::npos) << text;
    EXPECT_NE(text.find("2. besin maddesi alanı NE_Y"), std::string::npos) << text;
    EXPECT_NE(text.find(advice), std::string::npos) << text;
}

TEST(PairCheck, AMixedPairIsRefusedAtEveryOpen) {
    struct Open {
        const char* what;
        // Returns whether the open succeeded, so the loop can treat a single table, a loaded list
        // and a ration's source alike.
        std::function<bool(ReferenceMatrixServers&)> open;
    };
    const Open opens[] = {
        {"the matrix", [](ReferenceMatrixServers& s) { return s.RMDATAFOPEN(); }},
        {"the descriptions", [](ReferenceMatrixServers& s) { return s.BMDATAFOPEN(); }},
        {"both, as a picker opens them",
         [](ReferenceMatrixServers& s) {
             // The descriptions are tried even after the matrix was refused, and either one
             // opening gives true. The expected false therefore means that both were refused.
             const bool matrix = s.RMDATAFOPEN();
             return matrix || s.BMDATAFOPEN();
         }},
        {"the matrix editor",
         [](ReferenceMatrixServers& s) { return LibraryTable::load(s, LibraryType::NQVZ27).has_value(); }},
        {"the nutrient list",
         [](ReferenceMatrixServers& s) { return loadDescriptionList(s, LibraryType::NQVZ27).has_value(); }},
        {"the nutrient decimals",
         [](ReferenceMatrixServers& s) { return readNutrientDecimals(s, LibraryType::NQVZ27).has_value(); }},
        {"a ration's roughage list",
         [](ReferenceMatrixServers& s) {
             LibraryRoughageSource source(s);
             return source.roughageKeys(NutrientSystem::Base).has_value();
         }},
    };
    for (const Open& o : opens) {
        SCOPED_TRACE(o.what);
        // A new folder and new servers for each way of opening, so that no refusal depends on an
        // earlier one.
        test::TempDir dir;
        writeMixedBasePair(dir.path());
        const std::string matrix = test::readFileBytes(dir / "MATKUMAD7.DBF");
        ScriptedPrompter p;
        ReferenceMatrixServers servers(p, dir.path());
        EXPECT_FALSE(o.open(servers));
        expectRefusedByName(p);
        // A server may be absent or present but closed; what must not remain is an open table of a
        // refused pair.
        EXPECT_FALSE(servers.oRefMatrixServer && servers.oRefMatrixServer->isOpen());
        EXPECT_FALSE(servers.oNutrientDescServer && servers.oNutrientDescServer->isOpen());
        // A refusal must come before anything is written, so the matrix is compared byte for byte.
        EXPECT_EQ(test::readFileBytes(dir / "MATKUMAD7.DBF"), matrix);
    }
}

TEST(PairCheck, AMixedPairIsNeitherBackedUpNorRestored) {
    test::TempDir dir;
    const fs::path farm = dir / "farm", backup = dir / "yedek";
    // A good backup of the farm, which a backup of the mixed pair would replace.
    writePair(backup, LibraryType::NQVZ27, {"KM", "HP", "RDP"}, {"KM", "HP", "RDP"});
    // Has no NE_Y, so it differs from the farm's mixed matrix and an overwritten backup would show
    // in the bytes.
    const std::string kept = test::readFileBytes(backup / "MATKUMAD7.DBF");
    writeMixedBasePair(farm);
    {
        // The queued Yes would answer a question about replacing the backup, so the refusal below
        // does not come from a missing answer.
        ScriptedPrompter p({Answer::Yes});
        EXPECT_FALSE(backupMatrix(p, "NQVZ27", farm, backup, nullptr, backupStampNow("TEMEL")));
        expectRefusedByName(p);
        EXPECT_NE(p.last().text.find("Yedek alınmadı"), std::string::npos) << p.last().text;
        EXPECT_EQ(test::readFileBytes(backup / "MATKUMAD7.DBF"), kept);
    }
    {
        // The close-time backup of the matrix editor says so, and nothing of the backup is replaced.
        ScriptedPrompter p({Answer::Yes});
        // No result is looked at here, so the message and the unchanged backup carry the proof.
        RMYEDEKLE(p, LibraryType::NQVZ27, farm, backup, "TEMEL");
        expectRefusedByName(p);
        EXPECT_EQ(test::readFileBytes(backup / "MATKUMAD7.DBF"), kept);
    }
    {
        // The other way: a mixed backup is never restored over the farm's whole pair.
        writePair(farm, LibraryType::NQVZ27, {"KM", "HP"}, {"KM", "HP"});
        writeMixedBasePair(backup);
        // Read after both folders were rewritten: the farm is now the whole pair with two
        // nutrients and the backup is the mixed one.
        const std::string farmMatrix = test::readFileBytes(farm / "MATKUMAD7.DBF");
        ScriptedPrompter p({Answer::Yes, Answer::Yes});
        EXPECT_FALSE(restoreMatrix(p, "NQVZ27", farm, backup));
        expectRefusedByName(p, "Başka bir yedek seçiniz");
        // The message must give the backup's folder, because the farm holds tables of the same
        // names.
        EXPECT_NE(p.last().text.find("(" + backup.string() + ")"), std::string::npos) << p.last().text;
        EXPECT_NE(p.last().text.find("Yedek geri yüklenmedi"), std::string::npos) << p.last().text;
        // Two answers were queued, but the pair is checked before the restore asks its question,
        // so no message may be one that was asked.
        for (const auto& m : p.messages) EXPECT_FALSE(m.asked) << m.text;
        EXPECT_EQ(test::readFileBytes(farm / "MATKUMAD7.DBF"), farmMatrix);
    }
}

// Another program with the farm's library open (a feed picker holds its matrix, a nutrient list its
// descriptions): the backup says which table is in use and gives no advice to restore; the restore is
// refused by name before its question and the farm's tables stay. Once that window closes, both go on.
TEST(PairCheck, ALibraryOpenInAnotherProgramIsInUseNotUnchecked) {
    struct Open {
        const char* table;
        std::function<bool(ReferenceMatrixServers&)> open;
    };
    const Open opens[] = {
        {"MATKUMAD7.DBF", [](ReferenceMatrixServers& s) { return s.RMDATAFOPEN(); }},
        {"NQVZBMDESC7.DBF", [](ReferenceMatrixServers& s) { return s.BMDATAFOPEN(); }},
    };
    for (const Open& o : opens) {
        SCOPED_TRACE(o.table);
        test::TempDir dir;
        const fs::path farm = dir / "farm", backup = dir / "yedek";
        writePair(farm, LibraryType::NQVZ27, {"KM", "HP"}, {"KM", "HP"});
        // One nutrient more than the farm's pair, so the final comparison can hold only if the
        // restore really copied the matrix.
        writePair(backup, LibraryType::NQVZ27, {"KM", "HP", "RDP"}, {"KM", "HP", "RDP"});
        const std::string farmMatrix = test::readFileBytes(farm / "MATKUMAD7.DBF");
        const std::string farmDesc = test::readFileBytes(farm / "NQVZBMDESC7.DBF");
        // Declared outside the steps, because the table must stay open between the first step and
        // the second.
        std::unique_ptr<ScriptedPrompter> otherPrompter;
        std::unique_ptr<ReferenceMatrixServers> otherServers;
        // Each call of next() runs one step and gives its result. The first step opens the table
        // and holds it, the second destroys the servers and so releases it; 1 means success.
        test::OtherProgram other({[&] {
                                      otherPrompter = std::make_unique<ScriptedPrompter>();
                                      otherServers =
                                          std::make_unique<ReferenceMatrixServers>(*otherPrompter, farm);
                                      return o.open(*otherServers) ? 1 : 0;
                                  },
                                  [&] {
                                      otherServers.reset();
                                      return 1;
                                  }});
        ASSERT_EQ(other.next(), 1);
        const std::string inUse = tableOpenElsewhereText(o.table, farm);
        EXPECT_NE(inUse.find("şu anda başka bir programda açık; o pencere kapanınca tekrar deneyiniz."),
                  std::string::npos);
        {
            ScriptedPrompter p({Answer::Yes});
            EXPECT_FALSE(backupMatrix(p, "NQVZ27", farm, dir / "yeni", nullptr, backupStampNow("TEMEL")));
            // Exactly one message, equal to the in-use text, so no advice to restore is added: the
            // tables could not be read, which does not mean that they disagree.
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_EQ(p.last().text, inUse);
            // The refusal comes before the copy, so the new backup folder holds no matrix.
            EXPECT_FALSE(fs::exists(dir / "yeni" / "MATKUMAD7.DBF"));
        }
        {
            ScriptedPrompter p({Answer::Yes, Answer::Yes});
            EXPECT_FALSE(restoreMatrix(p, "NQVZ27", farm, backup));
            ASSERT_EQ(p.messages.size(), 1u);
            EXPECT_FALSE(p.last().asked);
            // The restore's message must begin with the in-use text and may go on after it.
            EXPECT_EQ(p.last().text.find(inUse), 0u) << p.last().text;
            EXPECT_EQ(test::readFileBytes(farm / "MATKUMAD7.DBF"), farmMatrix);
            EXPECT_EQ(test::readFileBytes(farm / "NQVZBMDESC7.DBF"), farmDesc);
        }
        // From here on the table is free, and the same backup and restore that were refused above
        // must succeed.
        ASSERT_EQ(other.next(), 1);
        ScriptedPrompter p({Answer::Yes});
        EXPECT_TRUE(backupMatrix(p, "NQVZ27", farm, dir / "yeni", nullptr, backupStampNow("TEMEL")));
        EXPECT_TRUE(restoreMatrix(p, "NQVZ27", farm, backup));
        EXPECT_EQ(test::readFileBytes(farm / "MATKUMAD7.DBF"), test::readFileBytes(backup / "MATKUMAD7.DBF"));
    }
}

// "Besin Maddesi Ekle-Sil" without its description table: a new one-record table is made only where it
// describes the matrix as it is; otherwise nothing is made, and the message says so truly.
TEST(PairCheck, AMissingDescriptionTableIsCreatedOnlyWhereItWouldAgree) {
    {
        test::TempDir dir;
        writePair(dir.path(), LibraryType::NQVZ27, {"KM", "HP", "RDP"}, {"KM", "HP", "RDP"});
        // Leaves a matrix of three nutrients without descriptions. A new table would hold the
        // dry-matter record alone, and HP and RDP would have none, so it must not be created.
        fs::remove(dir / "NQVZBMDESC7.DBF");
        const std::string matrix = test::readFileBytes(dir / "MATKUMAD7.DBF");
        ScriptedPrompter p;
        ReferenceMatrixServers servers(p, dir.path());
        EXPECT_FALSE(loadDescriptionList(servers, LibraryType::NQVZ27));
        // A single message, so the missing table is not also reported as a mixed pair.
        ASSERT_EQ(p.messages.size(), 1u);
        const std::string& text = p.last().text;
        EXPECT_NE(text.find("NQVZBMDESC7.DBF dosyası (" + dir.path().string() + ") yok"), std::string::npos)
            << text;
        EXPECT_NE(text.find("3 besin maddesi alanı"), std::string::npos) << text;
        EXPECT_NE(text.find("dosyalar değiştirilmedi"), std::string::npos) << text;
        EXPECT_FALSE(fs::exists(dir / "NQVZBMDESC7.DBF"));
        EXPECT_EQ(test::readFileBytes(dir / "MATKUMAD7.DBF"), matrix);
    }
    // The two cases in which one dry-matter record is enough: there is no matrix to contradict it,
    // or the matrix has KM as its only nutrient field.
    for (const bool withMatrix : {false, true}) {
        SCOPED_TRACE(withMatrix ? "a matrix of dry matter alone" : "no matrix yet");
        test::TempDir dir;
        if (withMatrix) {
            writePair(dir.path(), LibraryType::NQVZ27, {"KM"}, {"KM"});
            fs::remove(dir / "NQVZBMDESC7.DBF");
        }
        ScriptedPrompter p;
        ReferenceMatrixServers servers(p, dir.path());
        const auto list = loadDescriptionList(servers, LibraryType::NQVZ27);
        // The message is read only if there is one, since a failure may come without any.
        ASSERT_TRUE(list) << (p.messages.empty() ? "" : p.last().text);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->rows()[0].abbreviation, "KM");
        EXPECT_TRUE(p.messages.empty());
    }
}

TEST(PairCheck, TheNasemSideOpensItsPairingsAndRefusesAMixedPair) {
    test::TempDir dir;
    // The third record names its field by the model code, so this pair agrees although the names
    // FDRUP_BASE and Fd_RUP_CP differ.
    writePair(dir.path(), LibraryType::NASEM21, {"FD_DM", "FD_CP", "FDRUP_BASE"},
              {"Fd_DM", "Fd_CP", "Fd_RUP_CP"});
    {
        // The block ends the life of these servers, and so closes the tables, before writePair
        // replaces them below.
        ScriptedPrompter p;
        ReferenceMatrixServers servers(p, dir.path());
        const auto records = readNasemLibrary(servers);
        ASSERT_TRUE(records) << (p.messages.empty() ? "" : p.last().text);
        // The two feeds that writePair puts in every matrix.
        EXPECT_EQ(records->size(), 2u);
        EXPECT_TRUE(nasemMatrixColumns(servers));
        EXPECT_TRUE(p.messages.empty());
    }
    // Now the second field FD_CP meets the record Fd_RUP_CP. The third field has no record either,
    // but only the first disagreement is named.
    writePair(dir.path(), LibraryType::NASEM21, {"FD_DM", "FD_CP", "FDRUP_BASE"}, {"Fd_DM", "Fd_RUP_CP"});
    // Pass 0 reads the feeds and pass 1 the matrix columns, each with its own servers, so both
    // readers must make the check themselves.
    for (int open = 0; open < 2; ++open) {
        ScriptedPrompter p;
        ReferenceMatrixServers servers(p, dir.path());
        EXPECT_FALSE(open == 0 ? readNasemLibrary(servers).has_value()
                               : nasemMatrixColumns(servers).has_value());
        ASSERT_FALSE(p.messages.empty());
        EXPECT_NE(p.last().text.find("NASEMKUMAD.DBF dosyasının 2. besin maddesi alanı FD_CP"),
                  std::string::npos)
            << p.last().text;
    }
}

}  // namespace
}  // namespace navo
