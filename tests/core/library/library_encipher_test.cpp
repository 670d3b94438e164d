#include "core/library/library_encipher.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/common/atomic_file.h"
#include "core/library/library_change.h"
#include "core/library/library_fixture.h"
#include "core/library/matrix_cipher.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::test::readFileBytes;

using navo::CRYPTDBSERVER;
using navo::DbfTable;
using navo::DbfValue;
using navo::DbShare;
using navo::EncipherOutcome;
using navo::LibraryType;
using navo::test::num;

namespace {

// What the writer made beside the library is gone, whether it succeeded or failed.
void expectNoTemporaryFile(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_FALSE(navo::isOwnTempFileName(entry.path().filename().string())) << entry.path();
}

struct Feed {
    double kod;
    const char* name;
    const char* price;
    const char* km;
    const char* hp;
};

const Feed kFeeds[] = {
    {1, "Arpa", "     4.2500", "    88.0000", "    -1.5000"},  // a minus sign is plain number text too
    {2, "Yonca Kuru Otu", "           ", "    90.0000", "    17.0000"},
    {3, "Mısır Silajı", "     1.1000", "           ", "     8.0000"},
};

// The base library written plain, as an old installation holds it.
std::filesystem::path writePlainLibrary(const navo::test::TempDir& dir, int plainFrom = 0) {
    const auto file = dir / "MATKUMAD7.DBF";
    EXPECT_TRUE(DbfTable::create(file, navo::KMM_STRCREATE()));
    navo::SilentPrompter prompter;
    CRYPTDBSERVER crypt(prompter);  // used for the records before `plainFrom`
    DbfTable plain;
    for (int i = 0; i < static_cast<int>(std::size(kFeeds)); ++i) {
        DbfTable& t = i < plainFrom ? static_cast<DbfTable&>(crypt) : plain;
        EXPECT_TRUE(t.open(file, DbShare::Exclusive));
        t.goBottom();
        EXPECT_TRUE(t.append());
        const auto& f = kFeeds[i];
        t.fieldPut("KOD", DbfValue(f.kod));
        t.fieldPut("YM_ADI", DbfValue(std::string(f.name)));
        t.fieldPut("GRUBU", DbfValue(std::string("Kaba")));
        t.fieldPut("FIATI", DbfValue(std::string(f.price)));
        t.fieldPut("KM", DbfValue(std::string(f.km)));
        t.fieldPut("HP", DbfValue(std::string(f.hp)));
        EXPECT_TRUE(t.commit());
        t.close();
    }
    return file;
}

// Every value of every record reads back through the enciphering server as written.
void expectReadsBack(const std::filesystem::path& file) {
    navo::SilentPrompter prompter;
    CRYPTDBSERVER s(prompter);
    ASSERT_TRUE(s.open(file, DbShare::Exclusive));
    ASSERT_EQ(s.lastRec(), std::size(kFeeds));
    for (const auto& f : kFeeds) {
        EXPECT_EQ(navo::asNumber(s.fieldGet("KOD")), f.kod);
        EXPECT_EQ(navo::asString(s.fieldGet("YM_ADI")), navo::padRight(f.name, 30));
        EXPECT_EQ(navo::asString(s.fieldGet("FIATI")), f.price);
        EXPECT_EQ(navo::asString(s.fieldGet("KM")), f.km);
        EXPECT_EQ(navo::asString(s.fieldGet("HP")), f.hp);
        s.skip();
    }
}

}  // namespace

TEST(LibraryEncipher, EnciphersAPlainLibraryOnceAndLeavesItAloneAfterwards) {
    navo::test::TempDir dir;
    const auto file = writePlainLibrary(dir);
    navo::test::ScriptedPrompter prompter;
    EXPECT_EQ(navo::encipherPlainLibrary(dir.path(), LibraryType::NQVZ27, prompter),
              EncipherOutcome::Enciphered);
    EXPECT_TRUE(prompter.messages.empty());
    expectReadsBack(file);

    // What lies on disk: names and groups plain, price and nutrients enciphered, blanks blank.
    DbfTable raw;
    ASSERT_TRUE(raw.open(file, DbShare::Exclusive));
    EXPECT_EQ(navo::asString(raw.fieldGet("YM_ADI")), navo::padRight("Arpa", 30));
    EXPECT_EQ(navo::asString(raw.fieldGet("GRUBU")), navo::padRight("Kaba", 11));
    EXPECT_EQ(navo::cipherState(navo::asString(raw.fieldGet("FIATI"))), navo::CipherState::Enciphered);
    EXPECT_EQ(navo::cipherState(navo::asString(raw.fieldGet("HP"))), navo::CipherState::Enciphered);
    raw.skip();
    EXPECT_EQ(navo::asString(raw.fieldGet("FIATI")), std::string(11, ' '));
    raw.close();

    const std::string once = readFileBytes(file);
    EXPECT_EQ(navo::encipherPlainLibrary(dir.path(), LibraryType::NQVZ27, prompter),
              EncipherOutcome::NothingToDo);
    EXPECT_EQ(readFileBytes(file), once);
    expectNoTemporaryFile(dir.path());
}

TEST(LibraryEncipher, APartlyEncipheredLibraryIsNeverDeciphered) {
    // Record 1 enciphered, the later ones plain: each value is judged by itself.
    navo::test::TempDir dir;
    const auto file = writePlainLibrary(dir, 1);
    navo::SilentPrompter prompter;
    EXPECT_EQ(navo::encipherPlainLibrary(dir.path(), LibraryType::NQVZ27, prompter),
              EncipherOutcome::Enciphered);
    expectReadsBack(file);
    // A lower-case copy of the name is found too, and an enciphered table is left alone.
    std::filesystem::rename(file, dir / "matkumad7.dbf");
    EXPECT_EQ(navo::encipherPlainLibrary(dir.path(), LibraryType::NQVZ27, prompter),
              EncipherOutcome::NothingToDo);
    expectReadsBack(dir / "matkumad7.dbf");
}

TEST(LibraryEncipher, AFailedWriteLeavesTheOldLibraryWhole) {
    navo::test::TempDir dir;
    const auto file = writePlainLibrary(dir);
    const std::string before = readFileBytes(file);

    // Let the new table's header be written but not its records.
    navo::test::ScriptedPrompter prompter;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 1400;  // the header of this layout is 1217 bytes, a record 419
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto outcome = navo::encipherPlainLibrary(dir.path(), LibraryType::NQVZ27, prompter);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(outcome, EncipherOutcome::WriteFailed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Hata...");
    EXPECT_EQ(prompter.last().text.rfind("MATKUMAD7.DBF dosyası şifrelenemedi, dosya değiştirilmedi! : ", 0),
              0u);
    EXPECT_EQ(readFileBytes(file), before);
    expectNoTemporaryFile(dir.path());
    // The old library is still usable: a later run does the work.
    EXPECT_EQ(navo::encipherPlainLibrary(dir.path(), LibraryType::NQVZ27, prompter),
              EncipherOutcome::Enciphered);
    expectReadsBack(file);
}

TEST(LibraryEncipher, LogInRunsAllFourAndNoticesMissingTables) {
    navo::test::TempDir dir;
    navo::test::writeMatrix(dir.path(), LibraryType::NASEM21,
                            {{{"FD_INDEX", "1"}, {"FD_NAME", "Corn silage"}, {"FD_DM", num("35.00")}}});
    navo::test::ScriptedPrompter prompter;
    navo::test::ScriptedProgress progress;
    navo::CRYPTCONTROL(dir.path(), prompter, progress);
    EXPECT_TRUE(progress.opened);
    EXPECT_FALSE(progress.stoppable);
    EXPECT_TRUE(progress.closed);
    // One notice lists every missing table.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              "Şu dosyalar yok..!\n\nMATKUMAD7.DBF\nONRC01KUMAD.DBF\nIFUSKUMAD.DBF");
    EXPECT_EQ(prompter.messages[0].kind, navo::MessageKind::Information);
    EXPECT_FALSE(navo::REFMATCRYPT(dir.path(), prompter));
    EXPECT_EQ(prompter.last().text, "MATKUMAD7.DBF dosyası yok..!");
    EXPECT_TRUE(navo::REFMATCRYPT4(dir.path(), prompter));

    // A single missing table keeps the one-line notice.
    navo::test::ScriptedPrompter one;
    for (auto type : {LibraryType::NQVZ27, LibraryType::NRC2001})
        navo::test::writeMatrix(dir.path(), type, {});
    navo::CRYPTCONTROL(dir.path(), one, progress);
    ASSERT_EQ(one.messages.size(), 1u);
    EXPECT_EQ(one.messages[0].text, "IFUSKUMAD.DBF dosyası yok..!");
}

// The log-in's run meets a change of the pair a crash left: one it can end is ended and told (which pair
// is now in place), then the table is enciphered; one it cannot end, or another program's change, leaves
// every file as it is and says nothing, for the start's clean-up that follows the log-in tells it once.
TEST(LibraryEncipher, AChangeOfThePairLeftByACrashIsEndedOrLeftToTheStart) {
    using navo::LibraryChange;
    using navo::test::writeFileBytes;
    struct Case {
        const char* label;
        const char* journal;  // beside a plain library whose new pair is staged
        bool heldElsewhere;
        EncipherOutcome outcome;
    };
    const Case cases[] = {
        {"a change to carry forward", "/dosya 2\nMATKUMAD7.DBF\nNQVZBMDESC7.DBF\n/son\n", false,
         EncipherOutcome::Enciphered},
        {"a journal naming a ration file", "/dosya 2\nMATKUMAD7.DBF\nRASYON.RVD\n/son\n", false,
         EncipherOutcome::Unfinished},
        {"another program's change", "/dosya 2\nMATKUMAD7.DBF\nNQVZBMDESC7.DBF\n/son\n", true,
         EncipherOutcome::Unfinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        navo::test::TempDir dir;
        const auto file = writePlainLibrary(dir);
        std::filesystem::rename(file, navo::stagedTableName(file));
        writeFileBytes(file, "old matrix");
        writeFileBytes(dir / "NQVZBMDESC7.DBF", "old descriptions");
        writeFileBytes(dir / "NQVZBMDESC7.DBF.yeni", "new descriptions");
        writeFileBytes(navo::keptTableName(file), "old matrix");
        writeFileBytes(navo::libraryJournalName(file), c.journal);
        std::optional<navo::LibraryHold> other;
        if (c.heldElsewhere)
            other = navo::LibraryHold::take(dir.path(), LibraryType::NQVZ27, navo::LibraryHold::Kind::Change);

        navo::test::ScriptedPrompter prompter;
        EXPECT_EQ(navo::encipherPlainLibrary(dir.path(), LibraryType::NQVZ27, prompter), c.outcome);
        if (c.outcome == EncipherOutcome::Unfinished) {
            EXPECT_TRUE(prompter.messages.empty());
            EXPECT_EQ(readFileBytes(file), "old matrix");
            EXPECT_EQ(readFileBytes(navo::libraryJournalName(file)), c.journal);
            continue;
        }
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text,
                  navo::takenUpChangeText(LibraryType::NQVZ27, dir.path(), LibraryChange::Completed));
        EXPECT_EQ(readFileBytes(dir / "NQVZBMDESC7.DBF"), "new descriptions");
        EXPECT_FALSE(std::filesystem::exists(navo::libraryJournalName(file)));
        expectReadsBack(file);
    }
}
