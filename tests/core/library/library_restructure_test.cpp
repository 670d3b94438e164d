/*
 * Checks that saving an edited nutrient list changes a feed library's matrix and description
 * tables together or leaves both as they were. Most tests write a small library into a temporary
 * Farm, read its list, edit it in memory, save it with KAYDET and then reopen the files to compare
 * fields, values and messages. Failures come from a step callback that refuses a step or, in a
 * forked child, kills the process there. The last two tests cover creating and converting
 * description tables. List rows count from 0, while table records and field positions count from
 * 1.
 */
#include "core/library/library_restructure.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/db/table_rewrite.h"
#include "core/library/description_converter.h"
#include "core/library/library_change.h"
#include "core/library/library_fixture.h"
#include "core/library/matrix_backup.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::Answer;
using navo::DbfField;
using navo::DbfTable;
using navo::DbfValue;
using navo::DbShare;
using navo::DescriptionList;
using navo::LibraryType;
using navo::NutrientSaveResult;
using navo::RestructureStep;
using navo::test::num;
using navo::test::ScriptedPrompter;

namespace fs = std::filesystem;

namespace {

// A farm folder with a library pair, the work folder and the backup folder under one temporary folder.
struct Farm {
    // Declared before `folders`, since members are initialised in order of declaration and the
    // folder paths are built from this one. It is also destroyed last.
    navo::test::TempDir dir;
    navo::NutrientSaveFolders folders{dir / "farm", dir / "Temp_Data", dir / "NAVO_TData" / "RMD_Yed", {}};
    // Creates the farm folder alone. The work and backup folders are just paths here, so tests
    // that need them rely on the save to make them or create them on their own.
    Farm() { fs::create_directories(folders.farmFolder); }
    fs::path matrix(LibraryType t) const {
        return folders.farmFolder / std::string(navo::libraryLayout(t).matrixFile);
    }
    fs::path desc(LibraryType t) const {
        return folders.farmFolder / std::string(navo::libraryLayout(t).descFile);
    }
    // A work folder that was never made counts as empty, so a save that stops before using it
    // passes the same check as one that tidies up after itself.
    bool workFolderEmpty() const {
        return !fs::exists(folders.workFolder) || fs::is_empty(folders.workFolder);
    }
};

// KOD is 3 wide here, while the rebuild writes it 4 wide, so a rebuilt table can be told from the
// original by its first field as well as by its nutrients.
const std::vector<DbfField> kBaseLead = {
    {"KOD", 'N', 3, 0}, {"YM_ADI", 'C', 30, 0}, {"FIATI", 'C', 11, 0}, {"GRUBU", 'C', 11, 0}};

// Takes `lead` by value, so appending the nutrient columns leaves kBaseLead unchanged for the next
// caller. Each nutrient becomes an 11-wide text column, the width that num() pads to.
std::vector<DbfField> withNutrients(std::vector<DbfField> lead, const std::vector<std::string>& names) {
    for (const auto& n : names) lead.push_back({n, 'C', 11, 0});
    return lead;
}

// The base library KM, A, B, C with three feeds whose values tell their column.
void writeBaseLibrary(const Farm& farm) {
    // The descriptions go first, when no matrix table exists yet, so completePair returns early.
    // The matrix written below then finds both files and compares them, and their nutrients
    // already agree in order.
    navo::test::writeDescriptions(farm.folders.farmFolder, LibraryType::NQVZ27,
                                  {{"KM", "%"}, {"A", "%"}, {"B", "%"}, {"C", "%"}});
    std::vector<navo::test::FeedRecord> feeds;
    // The first digit tells the column, the second the feed and the decimal the column again. Feed
    // 2 has KM 92.0, A 12.1, B 22.2 and C 32.3, so a value that lands under the wrong nutrient or
    // feed shows at once.
    for (int f = 1; f <= 3; ++f) {
        const std::string n = std::to_string(f);
        feeds.push_back({{"KOD", n},
                         {"YM_ADI", "Yem " + n},
                         {"FIATI", num(n + ".50")},
                         {"GRUBU", "Kaba"},
                         {"KM", num("9" + n + ".0")},
                         {"A", num("1" + n + ".1")},
                         {"B", num("2" + n + ".2")},
                         {"C", num("3" + n + ".3")}});
    }
    navo::test::writeMatrix(farm.folders.farmFolder, LibraryType::NQVZ27, feeds,
                            withNutrients(kBaseLead, {"KM", "A", "B", "C"}));
}

DescriptionList readList(const Farm& farm, LibraryType type) {
    navo::SilentPrompter quiet;
    // The servers live just for this call. The tables are let go before the caller edits and
    // saves, which matters because a save fails while the matrix table is held open elsewhere.
    navo::ReferenceMatrixServers servers(quiet, farm.folders.farmFolder);
    auto list = navo::readDescriptionList(servers, type);
    EXPECT_TRUE(list);
    return *list;
}

navo::NutrientPropertyChange newNutrient(const std::string& abbreviation) {
    navo::NutrientPropertyChange c;
    // LADEG marks a changed abbreviation, which renames a matrix column and so needs a rebuild.
    // LBDEG marks the other properties, which touch the description table alone. A new nutrient
    // sets both.
    c.LADEG = c.LBDEG = true;
    c.SKISALTMA = abbreviation;
    c.SBMADI = "Besin " + abbreviation;
    c.SBRIM = "%";
    c.decimals = 2;
    return c;
}

// Adds a nutrient at the end of the library's list and saves without a backup.
void addNutrientAndSave(const Farm& farm, LibraryType type, const std::string& abbreviation) {
    auto list = readList(farm, type);
    // The single answer is for the backup question that KAYDET asks after a rebuild.
    ScriptedPrompter p({Answer::No});
    // BMEKLE adds an empty row and returns its index. BMEDIT then gives the row its abbreviation
    // and properties, so the two calls belong together in this order.
    const auto row = list.BMEKLE();
    ASSERT_TRUE(row);
    ASSERT_TRUE(list.BMEDIT(p, *row, newNutrient(abbreviation)));
    // A failed ASSERT in a helper returns from the helper, not from the test that called it, so
    // the caller's own checks still run afterwards.
    ASSERT_EQ(navo::KAYDET(farm.folders, list, p), NutrientSaveResult::Rebuilt);
}

// Move C first, delete B, add D: the edit of the main fixture.
void editBaseList(DescriptionList& list) {
    ScriptedPrompter p({Answer::Yes, Answer::Yes});
    // The rows start as KM 0, A 1, B 2, C 3. Row 3 is C, and the next call moves it to row 1, just
    // behind KM, giving KM, C, A, B.
    ASSERT_TRUE(list.BMSSEC(p, 3));
    ASSERT_EQ(list.BMSKAYDIR(1), std::size_t{1});
    // After the move B is at row 3. Deleting that last row leaves KM, C, A and returns 2, the row
    // that is now last.
    ASSERT_EQ(list.BMDELETE(p, 3), std::size_t{2});
    // The new row goes to the end as row 3, so the finished list is KM, C, A, D. It holds a move,
    // a deletion and an addition in one save.
    const auto row = list.BMEKLE();
    ASSERT_EQ(row, std::size_t{3});
    ASSERT_TRUE(list.BMEDIT(p, *row, newNutrient("D")));
}

std::vector<std::string> fieldNames(const DbfTable& t) {
    std::vector<std::string> names;
    for (const auto& f : t.fields()) names.push_back(f.name);
    return names;
}

std::vector<std::string> abbreviations(const fs::path& descFile) {
    DbfTable t;
    // EXPECT is used because gtest's ASSERT macros work only in functions that return void, and
    // this one returns the list.
    EXPECT_TRUE(t.open(descFile));
    std::vector<std::string> out;
    // Each record becomes its abbreviation and number joined by #, such as C#2. One comparison
    // then checks both the record order and the numbers stored in NUM.
    for (t.goTop(); !t.eof(); t.skip())
        out.push_back(navo::trimText(navo::asString(t.fieldGet("ABRRE"))) + "#" +
                      std::to_string(static_cast<int>(navo::asNumber(t.fieldGet("NUM")))));
    return out;
}

}  // namespace

TEST(LibraryRestructure, RebuildKeepsEveryValueUnderItsOwnNutrient) {
    Farm farm;
    writeBaseLibrary(farm);
    auto list = readList(farm, LibraryType::NQVZ27);
    editBaseList(list);
    // What an interrupted earlier run left in the work folder is replaced.
    fs::create_directories(farm.folders.workFolder);
    // Four bytes are no valid table, so the save would fail here if it tried to open or extend the
    // leftover instead of replacing it.
    navo::test::writeFileBytes(farm.folders.workFolder / "NEWMAT.DBF", "eski");
    ScriptedPrompter p({Answer::No});
    EXPECT_EQ(navo::KAYDET(farm.folders, list, p), NutrientSaveResult::Rebuilt);
    // Both change marks must be cleared by a successful save, otherwise the next save would repeat
    // the rebuild.
    EXPECT_FALSE(list.BMCHANGE());
    EXPECT_FALSE(list.ALAN3DEG());
    // The order matters: descriptions saved, matrix changed, then the backup question. The
    // question comes last, so answering No leaves the saved pair as it is.
    ASSERT_EQ(p.messages.size(), 3u);
    EXPECT_EQ(p.messages[0].text, "Değişiklikler kaydedildi...");
    EXPECT_EQ(p.messages[1].text, "Referans Matriste gerekli değişiklik yapıldı...");
    EXPECT_EQ(p.messages[1].caption, "Bilgi...");
    EXPECT_TRUE(p.messages[2].asked);
    EXPECT_EQ(p.messages[2].text, "Değişen veritabanı kütükleri yedeklensin mi?\n\nÖnerilir!");
    EXPECT_TRUE(farm.workFolderEmpty());

    // NUM follows the new order without gaps: C moves from 4 to 2, A from 2 to 3, and D takes 4.
    EXPECT_EQ(abbreviations(farm.desc(LibraryType::NQVZ27)),
              (std::vector<std::string>{"KM#1", "C#2", "A#3", "D#4"}));
    navo::SilentPrompter quiet;
    // Opened through the enciphering server, so the values below are read back as plain text.
    navo::CRYPTDBSERVER m(quiet);
    ASSERT_TRUE(m.open(farm.matrix(LibraryType::NQVZ27)));
    EXPECT_EQ(fieldNames(m),
              (std::vector<std::string>{"KOD", "YM_ADI", "FIATI", "GRUBU", "KM", "C", "A", "D"}));
    EXPECT_EQ(m.fields()[0], (DbfField{"KOD", 'N', 4, 0}));
    ASSERT_EQ(m.lastRec(), 3u);
    for (int f = 1; f <= 3; ++f) {
        const std::string n = std::to_string(f);
        // Record numbers count from 1 and match the feed number, so this also checks that the
        // rebuild kept the feeds in their order.
        m.goTo(static_cast<std::uint32_t>(f));
        EXPECT_EQ(navo::asNumber(m.fieldGet("KOD")), f);
        EXPECT_EQ(navo::asString(m.fieldGet("FIATI")), num(n + ".50"));
        EXPECT_EQ(navo::asString(m.fieldGet("KM")), num("9" + n + ".0"));
        EXPECT_EQ(navo::asString(m.fieldGet("C")), num("3" + n + ".3"));
        EXPECT_EQ(navo::asString(m.fieldGet("A")), num("1" + n + ".1"));
        // D had no column in the old table, so there is nothing to copy and its cells must be
        // blank, not filled from the deleted B.
        EXPECT_TRUE(navo::isBlank(navo::asString(m.fieldGet("D"))));
    }
    m.close();
    // The values are still stored enciphered.
    DbfTable raw;
    // A plain DbfTable returns the stored bytes without deciphering them. Feed 1's A is 11.1, so
    // reading exactly that here would mean the rebuild had written it in the clear.
    ASSERT_TRUE(raw.open(farm.matrix(LibraryType::NQVZ27)));
    EXPECT_NE(navo::asString(raw.fieldGet("A")), num("11.1"));
}

TEST(LibraryRestructure, BackupQuestionCopiesThePair) {
    Farm farm;
    writeBaseLibrary(farm);
    auto list = readList(farm, LibraryType::NQVZ27);
    editBaseList(list);
    // Set after the list is read and before the save, because the backup stamp takes the farm code
    // from the folders handed to KAYDET.
    farm.folders.farmCode = "YAYLA";
    ScriptedPrompter p({Answer::Yes});
    ASSERT_EQ(navo::KAYDET(farm.folders, list, p), NutrientSaveResult::Rebuilt);
    // The farm files are read after the save, so equal bytes mean that the backup holds the new
    // pair and not the one from before the edit.
    for (const char* name : {"MATKUMAD7.DBF", "NQVZBMDESC7.DBF"})
        EXPECT_EQ(navo::test::readFileBytes(farm.folders.backupFolder / name),
                  navo::test::readFileBytes(farm.folders.farmFolder / name))
            << name;
    // The backup says whose it is, as every backup of the pair does.
    const auto stamp = navo::readBackupStamp(farm.folders.backupFolder, "MATKUMAD7.DBF");
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->farmCode, "YAYLA");
}

TEST(LibraryRestructure, PropertyChangeRewritesOnlyTheDescriptions) {
    Farm farm;
    writeBaseLibrary(farm);
    // Kept as raw bytes, so even a rewrite with the same values but a different header or layout
    // would show.
    const std::string matrixBefore = navo::test::readFileBytes(farm.matrix(LibraryType::NQVZ27));
    auto list = readList(farm, LibraryType::NQVZ27);
    navo::NutrientPropertyChange unit;
    // LADEG stays false, so the abbreviation and with it the matrix column name are unchanged, and
    // the save has no reason to rebuild the matrix.
    unit.LBDEG = true;
    unit.SBMADI = "A";
    unit.SBRIM = "g/kg";
    unit.decimals = 1;
    ScriptedPrompter p;
    ASSERT_TRUE(list.BMEDIT(p, 1, unit));
    EXPECT_EQ(navo::KAYDET(farm.folders, list, p), NutrientSaveResult::DescriptionsSaved);
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_FALSE(p.last().asked) << "no backup is offered";
    EXPECT_EQ(p.last().text, "Değişiklikler kaydedildi...");
    EXPECT_EQ(navo::test::readFileBytes(farm.matrix(LibraryType::NQVZ27)), matrixBefore);
    DbfTable d;
    ASSERT_TRUE(d.open(farm.desc(LibraryType::NQVZ27)));
    // List row 1 is record 2 of the table, since records count from 1.
    d.goTo(2);
    EXPECT_EQ(navo::trimText(navo::asString(d.fieldGet("UNIT"))), "g/kg");
    EXPECT_EQ(navo::asNumber(d.fieldGet("DECIM")), 1);

    // Nothing changed: nothing written, nothing asked.
    ScriptedPrompter none;
    // The same list is saved a second time, so this also shows that the first save cleared its
    // change mark.
    EXPECT_EQ(navo::KAYDET(farm.folders, list, none), NutrientSaveResult::NothingToSave);
    EXPECT_TRUE(none.messages.empty());
}

TEST(LibraryRestructure, RepeatedInraNamesKeepTheirOwnValues) {
    Farm farm;
    const LibraryType inra = LibraryType::INRA2018;
    navo::test::writeDescriptions(farm.folders.farmFolder, inra,
                                  {{"DM", "%"}, {"LysDI", "%"}, {"X", "%"}, {"LysDI", "%"}});
    const auto created = navo::INMAT_STRCREATE();
    // Eight lead fields put DM at position 9, the first LYSDI at 10, X at 11 and the second LYSDI
    // at 12.
    std::vector<DbfField> lead(created.begin(), created.begin() + 8);
    lead[2].width = 20;  // an older table's narrower group field
    navo::test::writeMatrix(
        farm.folders.farmFolder, inra,
        {{{"KOD", "1"}, {"GRUBU", "Kaba"}, {"FIATI", "12.5"}, {"DM", num("88.00")}, {"X", num("3.00")}}},
        withNutrients(lead, {"DM", "LYSDI", "X", "LYSDI"}));
    // The two LYSDI columns: first by name, second by position.
    {
        // The block ends this server before the save, which has to replace the same file.
        navo::SilentPrompter quiet;
        navo::CRYPTDBSERVER m(quiet);
        ASSERT_TRUE(m.open(farm.matrix(inra)));
        // A feed record is a map and cannot hold one name twice, so the two LYSDI values are put
        // by position. They differ, 1.11 and 2.22, to show if the rebuild fills both columns from
        // the first one.
        ASSERT_TRUE(m.fieldPut(10, DbfValue(num("1.11"))));
        ASSERT_TRUE(m.fieldPut(12, DbfValue(num("2.22"))));
        ASSERT_TRUE(m.commit());
    }
    addNutrientAndSave(farm, inra, "Y");

    navo::SilentPrompter quiet;
    navo::CRYPTDBSERVER m(quiet);
    ASSERT_TRUE(m.open(farm.matrix(inra)));
    ASSERT_EQ(m.fieldCount(), 13u);
    // The rebuild takes lead fields from the current layout, so GRUBU grows from 20 to 24, and its
    // text must survive the wider padding.
    EXPECT_EQ(m.fields()[2], (DbfField{"GRUBU", 'C', 24, 0}));
    EXPECT_EQ(navo::trimText(navo::asString(m.fieldGet("GRUBU"))), "Kaba");
    EXPECT_EQ(navo::asString(m.fieldGet(10)), num("1.11"));
    EXPECT_EQ(navo::asString(m.fieldGet(11)), num("3.00"));
    // A lookup by name alone would find the first LYSDI for both columns and give 1.11 here.
    EXPECT_EQ(navo::asString(m.fieldGet(12)), num("2.22"));
    EXPECT_EQ(m.fieldName(12), "LYSDI");
    EXPECT_EQ(m.fieldName(13), "Y");
}

// The rebuild takes each nutrient's values from the column its row described when the list was read,
// found by that column's name then, never by its place alone: a renamed nutrient keeps its values, a
// matrix table whose columns moved behind the list's back (as no identity of the pair tells, here by
// forgetting it) gives each nutrient its own values, and one that lost a column is refused by name.
TEST(LibraryRestructure, TheRebuildFindsEachColumnByItsNameWhenRead) {
    const auto valuesOf = [](const Farm& farm, const char* field) {
        navo::SilentPrompter quiet;
        navo::CRYPTDBSERVER m(quiet);
        EXPECT_TRUE(m.open(farm.matrix(LibraryType::NQVZ27)));
        std::vector<std::string> values;
        for (m.goTop(); !m.eof(); m.skip())
            values.push_back(navo::trimText(navo::asString(m.fieldGet(field))));
        return values;
    };
    // The base library's nutrients rewritten in another order, or without B.
    const auto rewriteMatrix = [](const Farm& farm, const std::vector<std::string>& nutrients) {
        std::vector<navo::test::FeedRecord> feeds;
        for (int f = 1; f <= 3; ++f) {
            const std::string n = std::to_string(f);
            navo::test::FeedRecord feed{{"KOD", n}, {"YM_ADI", "Yem " + n}, {"KM", num("9" + n + ".0")}};
            // The decimal is now the feed number, unlike in the base library: feed 2's A is 12.2
            // here and 12.1 there. The results thus tell which version of the table the values
            // came from.
            for (const auto& name : nutrients)
                if (name != "KM")
                    feed[name] = num(std::string(name == "A" ? "1" : name == "B" ? "2" : "3") + n + "." + n);
            feeds.push_back(std::move(feed));
        }
        // writeMatrix also runs completePair, so the description table on disk is brought into
        // line with the new columns. What stays out of date is the list read before this call.
        navo::test::writeMatrix(farm.folders.farmFolder, LibraryType::NQVZ27, feeds,
                                withNutrients(kBaseLead, nutrients));
    };

    {
        SCOPED_TRACE("renamed");
        Farm farm;
        writeBaseLibrary(farm);
        auto list = readList(farm, LibraryType::NQVZ27);
        navo::NutrientPropertyChange rename;
        // Just the abbreviation is marked as changed. The matrix still has the column under A, so
        // the rebuild must look up the old name and write under AA.
        rename.LADEG = true;
        rename.SKISALTMA = "AA";
        ScriptedPrompter p({Answer::No});
        ASSERT_TRUE(list.BMEDIT(p, 1, rename));
        ASSERT_EQ(navo::KAYDET(farm.folders, list, p), NutrientSaveResult::Rebuilt);
        EXPECT_EQ(valuesOf(farm, "AA"), (std::vector<std::string>{"11.1", "12.1", "13.1"}));
        EXPECT_EQ(valuesOf(farm, "B"), (std::vector<std::string>{"21.2", "22.2", "23.2"}));
    }
    {
        SCOPED_TRACE("moved behind the list's back");
        Farm farm;
        writeBaseLibrary(farm);
        auto list = readList(farm, LibraryType::NQVZ27);
        // With no identity kept, the save cannot tell by it that the tables were rewritten, so the
        // column lookup itself is put to the test.
        list.setReadIdentity(std::nullopt);
        rewriteMatrix(farm, {"KM", "C", "A", "B"});
        ScriptedPrompter p({Answer::Yes, Answer::Yes, Answer::No});
        // In the list as read, row 2 is B, which leaves KM, A, C to be saved.
        ASSERT_TRUE(list.BMDELETE(p, 2));
        ASSERT_EQ(navo::KAYDET(farm.folders, list, p), NutrientSaveResult::Rebuilt);
        // Taken by place, A would come from the second nutrient column, which is now C, and feed 1
        // would read 31.1 instead of 11.1.
        EXPECT_EQ(valuesOf(farm, "A"), (std::vector<std::string>{"11.1", "12.2", "13.3"}));
        EXPECT_EQ(valuesOf(farm, "C"), (std::vector<std::string>{"31.1", "32.2", "33.3"}));
    }
    {
        SCOPED_TRACE("a column gone");
        Farm farm;
        writeBaseLibrary(farm);
        auto list = readList(farm, LibraryType::NQVZ27);
        list.setReadIdentity(std::nullopt);
        rewriteMatrix(farm, {"KM", "A", "C"});
        const std::string matrixBefore = navo::test::readFileBytes(farm.matrix(LibraryType::NQVZ27));
        const std::string descBefore = navo::test::readFileBytes(farm.desc(LibraryType::NQVZ27));
        ScriptedPrompter p({Answer::Yes, Answer::Yes});
        // Row 3 is C, so the list still asks for B, the column that the matrix no longer has. The
        // save must stop and name it.
        ASSERT_TRUE(list.BMDELETE(p, 3));
        EXPECT_EQ(navo::KAYDET(farm.folders, list, p), NutrientSaveResult::Failed);
        EXPECT_EQ(p.last().text,
                  "B alanı MATKUMAD7.DBF dosyasında (" + farm.folders.farmFolder.string() +
                      ") bulunamadı; değişiklikleriniz kaydedilmedi. Pencereyi kapatıp yeniden "
                      "açınız.");
        // The bytes compared were read after rewriteMatrix, so they show that the refused save
        // itself wrote nothing to either table.
        EXPECT_EQ(navo::test::readFileBytes(farm.matrix(LibraryType::NQVZ27)), matrixBefore);
        EXPECT_EQ(navo::test::readFileBytes(farm.desc(LibraryType::NQVZ27)), descBefore);
        EXPECT_TRUE(farm.workFolderEmpty());
        EXPECT_TRUE(list.ALAN3DEG()) << "the edit stays";
    }
}

TEST(LibraryRestructure, NasemPricesStayTextWithTheirDecimals) {
    Farm farm;
    const LibraryType nasem = LibraryType::NASEM21;
    navo::test::writeDescriptions(farm.folders.farmFolder, nasem, {{"Fd_DM", "%"}, {"Fd_CP", "%"}});
    const auto created = navo::NASMAT_STRUCTCREATE();
    std::vector<DbfField> lead(created.begin(), created.begin() + 7);
    // The price is given as plain 4.75 because writeMatrix turns the text for a numeric field into
    // a number. The rebuild must turn it back into 11-wide, right-aligned text with both decimals.
    lead[6] = {"FD_PRICE", 'N', 11, 2};  // a table whose price is numeric
    navo::test::writeMatrix(
        farm.folders.farmFolder, nasem,
        {{{"FD_INDEX", "1"}, {"FD_CONC", num("0.25")}, {"FD_PRICE", "4.75"}, {"FD_CP", num("9.5")}}},
        withNutrients(lead, {"FD_DM", "FD_CP"}));
    addNutrientAndSave(farm, nasem, "FD_NEW");

    navo::SilentPrompter quiet;
    navo::CRYPTDBSERVER m(quiet);
    ASSERT_TRUE(m.open(farm.matrix(nasem)));
    EXPECT_EQ(m.fields()[5], (DbfField{"FD_CONC", 'C', 11, 0}));
    EXPECT_EQ(m.fields()[6], (DbfField{"FD_PRICE", 'C', 11, 0}));
    EXPECT_EQ(navo::asString(m.fieldGet("FD_CONC")), num("0.25"));
    EXPECT_EQ(navo::asString(m.fieldGet("FD_PRICE")), num("4.75"));
    EXPECT_EQ(navo::asString(m.fieldGet("FD_CP")), num("9.5"));
}

TEST(LibraryRestructure, AFailureAtAnyStepLeavesBothTablesAsTheyWere) {
    // Each case names the step to fail and the last message expected. The second rename is the
    // hardest one: the matrix table has already been replaced by then and must be put back.
    struct Case {
        const char* label;
        std::optional<RestructureStep> step;  // nothing: the matrix table is held open elsewhere
        const char* message;
    };
    const Case cases[] = {
        {"creation", RestructureStep::CreateMatrix, "Yeni RM dosyası oluşturulamıyor."},
        {"append", RestructureStep::AppendRecords, "Yeni RM dosyasına kayıtlar eklenemedi"},
        {"descriptions", RestructureStep::CreateDescriptions, "Yeni dosya oluşturulamıyor."},
        {"first rename", RestructureStep::ReplaceMatrix,
         "Dosya kopyalama başarısız!\n\nŞimdi değişiklikleri geri almaya çalışacağım..."},
        {"second rename", RestructureStep::ReplaceDescriptions,
         "Dosya kopyalama başarısız!\n\nŞimdi değişiklikleri geri almaya çalışacağım..."},
        {"held open", std::nullopt, "Öncaki RM dosyası silinemiyor..."},
    };
    for (const auto& c : cases) {
        Farm farm;
        writeBaseLibrary(farm);
        const auto matrix = farm.matrix(LibraryType::NQVZ27);
        const auto desc = farm.desc(LibraryType::NQVZ27);
        const std::string matrixBefore = navo::test::readFileBytes(matrix);
        const std::string descBefore = navo::test::readFileBytes(desc);
        auto list = readList(farm, LibraryType::NQVZ27);
        editBaseList(list);

        DbfTable holder;
        if (!c.step) {
            // Opened after the list and both byte copies have been read, since an exclusive open
            // would keep those readers out.
            ASSERT_TRUE(holder.open(matrix, DbShare::Exclusive));
        }
        ScriptedPrompter p;
        // Returning true makes the save treat that step as failed. In the held-open case there is
        // no step, so this returns false throughout and the failure comes from the lock.
        const auto fault = [&](RestructureStep s) { return c.step && s == *c.step; };
        EXPECT_EQ(navo::KAYDET(farm.folders, list, p, fault), NutrientSaveResult::Failed) << c.label;
        // Let go before the files are read again for the comparison.
        holder.close();
        ASSERT_FALSE(p.messages.empty()) << c.label;
        EXPECT_EQ(p.last().text, c.message) << c.label;
        EXPECT_FALSE(p.last().asked);
        EXPECT_EQ(navo::test::readFileBytes(matrix), matrixBefore) << c.label;
        EXPECT_EQ(navo::test::readFileBytes(desc), descBefore) << c.label;
        EXPECT_TRUE(farm.workFolderEmpty()) << c.label;
        // Counts the entries of the farm folder: the two tables and nothing else, so no
        // half-written copy, journal or set-aside old table may remain.
        EXPECT_EQ(std::distance(fs::directory_iterator(farm.folders.farmFolder), fs::directory_iterator()), 2)
            << c.label << ": no stray file beside the pair";
        EXPECT_TRUE(list.ALAN3DEG()) << "the edit can be saved again";
    }
}

// A crash between the two renames: the matrix table is already the new one, the description table
// still the old one. The next open finds the journal and completes the change, so both tables are of
// one generation; the start-up clean-up of temporary files does not take what the journal needs.
TEST(LibraryRestructure, ACrashBetweenTheRenamesIsCompletedAtTheNextOpen) {
    Farm farm;
    writeBaseLibrary(farm);
    auto list = readList(farm, LibraryType::NQVZ27);
    editBaseList(list);
    const auto matrix = farm.matrix(LibraryType::NQVZ27);
    const auto desc = farm.desc(LibraryType::NQVZ27);
    const std::string descBefore = navo::test::readFileBytes(desc);

    // The save runs in a child process so that it can be killed outright. The fork gives the child
    // its own copy of the list, while the files on disk are shared with the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        navo::SilentPrompter quiet;
        navo::restructureLibrary(farm.folders, list, quiet, [](RestructureStep s) {
            // SIGKILL cannot be caught, so no destructor or rollback code runs, as in a real
            // crash. Returning false lets the other steps go on normally.
            if (s == RestructureStep::ReplaceDescriptions) ::kill(::getpid(), SIGKILL);
            return false;
        });
        ::_exit(1);
    }
    int status = 0;
    // Waiting for the child first ensures that it is gone before its files are examined. The
    // signal check tells a kill at the chosen step from a save that ran through and reached
    // _exit(1).
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(navo::test::readFileBytes(desc), descBefore);  // killed between the renames
    ASSERT_TRUE(fs::exists(navo::libraryJournalName(matrix)));
    // Run between the crash and the next open, as at program start, so the completion below must
    // still find the copies it needs.
    navo::removeStaleTempFiles(farm.folders.farmFolder, fs::file_time_type::clock::now());

    navo::SilentPrompter quiet;
    navo::ReferenceMatrixServers servers(quiet, farm.folders.farmFolder);
    // The open itself completes the change: the new columns are there without another save,
    // although the parent's list was not saved.
    ASSERT_TRUE(servers.RMDATAFOPEN());
    EXPECT_EQ(fieldNames(*servers.oRefMatrixServer),
              (std::vector<std::string>{"KOD", "YM_ADI", "FIATI", "GRUBU", "KM", "C", "A", "D"}));
    servers.closeAll();
    EXPECT_EQ(abbreviations(desc), (std::vector<std::string>{"KM#1", "C#2", "A#3", "D#4"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(farm.folders.farmFolder), fs::directory_iterator()), 2)
        << "the journal and the copies are gone";

    // Killed before the journal, the change never happened: the old pair stays, the copies go.
    Farm early;
    writeBaseLibrary(early);
    auto earlyList = readList(early, LibraryType::NQVZ27);
    editBaseList(earlyList);
    // Taken before the fork, as the state to which the early crash must lead back.
    const std::string matrixBefore = navo::test::readFileBytes(early.matrix(LibraryType::NQVZ27));
    const pid_t second = ::fork();
    ASSERT_GE(second, 0);
    if (second == 0) {
        navo::SilentPrompter q;
        navo::restructureLibrary(early.folders, earlyList, q, [](RestructureStep s) {
            // This step comes before the journal is written, so the next open has no record of a
            // change to complete and must keep the old pair.
            if (s == RestructureStep::CreateDescriptions) ::kill(::getpid(), SIGKILL);
            return false;
        });
        ::_exit(1);
    }
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    ASSERT_TRUE(WIFSIGNALED(status));
    navo::ReferenceMatrixServers again(quiet, early.folders.farmFolder);
    // Opening succeeds on the old pair, and the checks below expect its matrix bytes unchanged and
    // its four nutrients in their first order, with B still there and no D.
    ASSERT_TRUE(again.RMDATAFOPEN());
    again.closeAll();
    EXPECT_EQ(navo::test::readFileBytes(early.matrix(LibraryType::NQVZ27)), matrixBefore);
    EXPECT_EQ(abbreviations(early.desc(LibraryType::NQVZ27)),
              (std::vector<std::string>{"KM#1", "A#2", "B#3", "C#4"}));
}

TEST(LibraryRestructure, MissingDescriptionTableIsCreatedWithItsDryMatterRecord) {
    // The name and unit are the same for the four types, while the abbreviation and decimals come
    // from each type's layout. A fresh Farm for each type keeps the tables apart.
    for (LibraryType type :
         {LibraryType::NQVZ27, LibraryType::INRA2018, LibraryType::NASEM21, LibraryType::NRC2001}) {
        Farm farm;
        ScriptedPrompter p;
        ASSERT_TRUE(navo::createDescriptionTable(type, farm.folders.farmFolder, p));
        const auto list = readList(farm, type);
        ASSERT_EQ(list.size(), 1u);
        const auto& layout = navo::libraryLayout(type);
        EXPECT_EQ(list.rows()[0].name, "Kuru Madde");
        EXPECT_EQ(list.rows()[0].abbreviation, layout.descDmAbbr);
        EXPECT_EQ(list.rows()[0].unit, "%");
        EXPECT_EQ(list.rows()[0].decimals, layout.descDmDecimals);
        EXPECT_TRUE(list.isDryMatter(0));
    }
    ScriptedPrompter p;
    // The folder does not exist, so the file cannot be created, and the call must return false and
    // tell the user.
    EXPECT_FALSE(navo::createDescriptionTable(LibraryType::NQVZ27, "/nonexistent-folder/x", p));
    EXPECT_EQ(p.last().text, "BM tanım veritabanı dosyası oluşturulamadı...");
}

TEST(DescriptionConverter, TargetHoldsExactlyTheSourceRecords) {
    navo::test::TempDir dir;
    const fs::path source = dir / "NVTBMDESC.DBF";
    const fs::path target = dir / "Temp_Data" / "IFUSBMDESC.DBF";
    fs::create_directories(target.parent_path());
    ScriptedPrompter p;

    // A missing source: the target is created with its dry-matter record and kept as it is.
    EXPECT_FALSE(navo::DONUSTURX(source, target, p));
    EXPECT_EQ(p.last().text, "Dosya açam başarısız...");
    EXPECT_EQ(p.last().caption, "Mesaj...");
    EXPECT_EQ(abbreviations(target), (std::vector<std::string>{"KM#1"}));

    // An older target with more records than the source.
    const std::vector<DbfField> oldLayout = {{"KOD", 'N', 3, 0},
                                             {"NAME", 'C', 30, 0},
                                             {"ABRRE", 'C', 10, 0},
                                             {"UNIT", 'C', 11, 0},
                                             {"DECIM", 'N', 3, 0}};
    navo::DbStatus error;
    ASSERT_TRUE(
        navo::rewriteTable(source, oldLayout,
                           {{DbfValue(1.0), DbfValue(std::string("Kuru Madde")), DbfValue(std::string("KM")),
                             DbfValue(std::string("%")), DbfValue(4.0)},
                            {DbfValue(7.0), DbfValue(std::string("Ham Protein")), DbfValue(std::string("HP")),
                             DbfValue(std::string("%")), DbfValue(2.0)},
                            {DbfValue(9.0), DbfValue(std::string("Kalsiyum")),
                             DbfValue(std::string("KALSIYUM")), DbfValue(std::string("%")), DbfValue(3.0)}},
                           error));
    ASSERT_TRUE(navo::rewriteTable(
        target, navo::descriptionFieldList(),
        std::vector<std::vector<DbfValue>>(5, {DbfValue(1.0), DbfValue(std::string("Eski"))}), error));
    EXPECT_TRUE(navo::DONUSTURX(source, target, p));
    // The numbers 1, 7 and 9 are the source's KOD values, so the conversion keeps them with their
    // gaps and does not count anew.
    EXPECT_EQ(abbreviations(target), (std::vector<std::string>{"KM#1", "HP#7", "KALSIYUM#9"}));
    DbfTable t;
    ASSERT_TRUE(t.open(target));
    // The target must have the current field list, not the source's older one.
    EXPECT_EQ(t.fields(), navo::descriptionFieldList());
    t.goTo(2);
    EXPECT_EQ(navo::trimText(navo::asString(t.fieldGet("NAME"))), "Ham Protein");
    EXPECT_EQ(navo::asNumber(t.fieldGet("DECIM")), 2);
}
