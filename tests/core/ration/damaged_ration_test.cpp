// Ration files damaged by accident or on purpose: each is refused with a message that names what is
// wrong, or loads with a warning, and none crashes or takes memory without bound.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ration/cell_text.h"
#include "core/ration/ration_file_format.h"
#include "core/ration/ration_loader.h"
#include "core/ration/ration_saver.h"
#include "core/ration/ration_table.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempDir;

// A small sound ration as the file holds it: two feeds, two nutrients, no groups, and the model
// section's marker after the (empty) group section, so that a model line can follow.
RationTableImage soundRation() {
    RationTableImage img;
    img.fields = DATAFILESTRUCT();
    // Six records, because the YMBMAT column needs six lines here. Feeds (YMADI, YMFIAT) and
    // nutrients (BMADI and the rest) fill the first two records and leave the others blank.
    for (int i = 0; i < 6; ++i) img.appendBlank();
    img.put(0, "YMADI", std::string("Arpa"));
    img.put(0, "YMFIAT", std::string("       0.50"));
    img.put(1, "YMADI", std::string("Yonca kuru otu"));
    img.put(1, "YMFIAT", std::string("       0.40"));
    img.put(0, "BMADI", std::string("KM"));
    img.put(0, "BMBIRIM", std::string("%"));
    img.put(1, "BMADI", std::string("NEL"));
    img.put(1, "BMBIRIM", std::string("Mcal/Gün"));
    img.put(1, "BMALTLIM", std::string("      32.00"));
    // The matrix comes first in YMBMAT, with one value per feed, each closed by a comma: 88 and 90
    // for KM, then 1.8 and 1.3 for NEL.
    img.put(0, "YMBMAT", std::string("88.0000,     90.0000,"));
    img.put(1, "YMBMAT", std::string("1.8000,     1.3000,"));
    // Below the matrix the same column goes on in sections, each opened by its marker. The model
    // marker has to stay in the last record, since putModelLine appends below it.
    img.put(2, "YMBMAT", std::string(kParamsMarker));
    img.put(3, "YMBMAT", std::string("G,25,TL,Kg,     12.345,     21.500,2,1,     0.0000,İnek,"));
    img.put(4, "YMBMAT", std::string(kGroupsMarker));
    img.put(5, "YMBMAT", std::string(kModelMarker));
    return img;
}

void putModelLine(RationTableImage& img, const std::string& line) {
    // The record count is read after the append, so the line lands in the new last record: index 6
    // for an untouched soundRation().
    img.appendBlank();
    img.put(img.recordCount() - 1, "YMBMAT", line);
}

// A control for the tests below: if the fixture itself were refused or drew a warning, a refusal
// after damage would prove nothing about that damage.
TEST(DamagedRation, TheSoundFixtureLoads) {
    RationData p;
    ChangedParts changed;
    std::string error, warning;
    EXPECT_TRUE(loadRationImage(soundRation(), p, changed, {}, error, &warning)) << error;
    EXPECT_TRUE(warning.empty()) << warning;
}

// The animal type is judged by its value, not its spelling: leading blanks are skipped, "2.00"
// counts as the whole number 2, and an empty field gives 0 instead of a refusal.
TEST(DamagedRation, AWholeAnimalTypeLoadsWhateverItsBlanks) {
    for (const auto& [line, type] : std::vector<std::pair<std::string, int>>{{"NRC_DC_89,2,1,", 2},
                                                                             {"NRC_DC_89,   3,1,", 3},
                                                                             {"NRC_DC_89, 2.00,1,", 2},
                                                                             {"NRC_DC_89,,1,", 0}}) {
        SCOPED_TRACE(line);
        auto img = soundRation();
        putModelLine(img, line);
        RationData p;
        ChangedParts changed;
        std::string error;
        ASSERT_TRUE(loadRationImage(img, p, changed, {}, error)) << error;
        EXPECT_EQ(p.modelInputs.nNrc89AnimalType, type);
    }
}

// Each case damages a fresh sound image in one place, so the refusal can come from that damage
// alone. Just a part of the message is compared. Records and values are counted from 1 in messages
// but from 0 in put(), so a price put into record 1 is reported as "2. kayıt".
TEST(DamagedRation, DamagedContentIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* what;
        void (*damage)(RationTableImage&);
        const char* expect;
    };
    // An animal type must be a whole number that fits an integer, so 2.5, 1e308 and nan fail where
    // 2.00 passes. Price, limit and matrix cells fail on nan, infinities, exponents and excessive
    // length. The 309-digit cell is about 2e308, above the largest double of about 1.8e308, so it
    // would turn infinite if it were converted.
    const Case cases[] = {
        {"a 1989 model line without its comma", [](RationTableImage& img) { putModelLine(img, "NRC_DC_89"); },
         "NRC 1989 süt modeli satırı eksik"},
        {"a 1989 animal type beyond any integer",
         [](RationTableImage& img) { putModelLine(img, "NRC_DC_89,99999999999999999999,1,"); },
         "NRC 1989 süt modeli hayvan tipi geçersiz"},
        {"a beef animal type beyond any integer",
         [](RationTableImage& img) { putModelLine(img, "NRC_BC_01,1" + std::string(40, '0') + ","); },
         "NRC 2000 besi modeli hayvan tipi geçersiz"},
        {"a beef animal type that is a fraction",
         [](RationTableImage& img) { putModelLine(img, "NRC_BC_01,2.5,"); }, "hayvan tipi geçersiz"},
        {"a 1989 animal type of 1e308",
         [](RationTableImage& img) { putModelLine(img, "NRC_DC_89,1e308,1,"); },
         "hayvan tipi geçersiz: \"1e308\""},
        {"a 1989 animal type of nan", [](RationTableImage& img) { putModelLine(img, "NRC_DC_89,nan,1,"); },
         "hayvan tipi geçersiz: \"nan\""},
        {"a 1989 animal type of -inf", [](RationTableImage& img) { putModelLine(img, "NRC_DC_89,-inf,1,"); },
         "hayvan tipi geçersiz"},
        {"a 1989 animal type of 3.5", [](RationTableImage& img) { putModelLine(img, "NRC_DC_89,3.5,1,"); },
         "hayvan tipi geçersiz"},
        {"a 1989 animal type of -1", [](RationTableImage& img) { putModelLine(img, "NRC_DC_89,-1,1,"); },
         "hayvan tipi geçersiz"},
        {"a 1989 animal type with text after it",
         [](RationTableImage& img) { putModelLine(img, "NRC_DC_89,2x,1,"); }, "hayvan tipi geçersiz"},
        {"a beef animal type of inf", [](RationTableImage& img) { putModelLine(img, "NRC_BC_01,inf,"); },
         "hayvan tipi geçersiz"},
        {"a price that is nan",
         [](RationTableImage& img) { img.put(0, "YMFIAT", std::string("        nan")); },
         "1. kayıt, YMFIAT sütunu: \"nan\""},
        {"a price that is -inf",
         [](RationTableImage& img) { img.put(1, "YMFIAT", std::string("       -inf")); },
         "2. kayıt, YMFIAT sütunu: \"-inf\""},
        {"a lower limit with an exponent",
         [](RationTableImage& img) { img.put(1, "BMALTLIM", std::string("    -1e308")); },
         "2. kayıt, BMALTLIM sütunu: \"-1e308\""},
        {"a matrix cell of 309 digits",
         [](RationTableImage& img) { img.put(1, "YMBMAT", "1" + std::string(308, '9') + ",     1.3000,"); },
         "2. kayıt, YMBMAT 1. değer"},
        {"a saved cost that is infinite",
         [](RationTableImage& img) {
             // Counting from 1, G, 25, TL and Kg are the values 1 to 4, so the infinite cost is
             // the fifth, in the record with index 3, which the message calls the 4th.
             img.put(3, "YMBMAT", std::string("G,25,TL,Kg,        inf,     21.500,2,1,     0.0000,"));
         },
         "4. kayıt, YMBMAT 5. değer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto img = soundRation();
        c.damage(img);
        RationData p;
        ChangedParts changed;
        std::string error;
        EXPECT_FALSE(loadRationImage(img, p, changed, {}, error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
}

TEST(DamagedRation, CellsThatHoldNoNumberStillReadAsZero) {
    // Stored files rely on it: blanks, text and the asterisks of a value too wide for its cell.
    for (const char* cell : {"", "           ", "abc", "***********", "*", "  -", " 12.50", "*3.5", "0.0000"})
        EXPECT_TRUE(cellNumberIsSound(cell)) << "'" << cell << "'";
    // An exponent is enough for a refusal, however modest the value: 1e5 fails. The 16-digit
    // number fails too, although a double holds it exactly, so the limit is tighter than what the
    // type can represent.
    for (const char* cell : {"nan", "NaN", " -inf", "Infinity", "1e5", "2.5E-3", "1234567890123456"})
        EXPECT_FALSE(cellNumberIsSound(cell)) << "'" << cell << "'";
}

// An empty answer means the price is accepted, and an empty entry is accepted as well. The test
// for a usable number outranks the sign: "-inf" is reported as not a number, not as negative. An
// asterisk in front doesn't hide the sign, so "*-2.00" is negative. "1e9" is refused for its
// notation.
TEST(DamagedRation, ANegativeOrUnreadablePriceIsRefusedAtEntry) {
    for (const char* typed : {"0", "0.50", "  12.345", "", "1000000"})
        EXPECT_EQ(priceEntryRefusal(typed), "") << typed;
    for (const char* typed : {"-0.01", " -5", "*-2.00"})
        EXPECT_EQ(priceEntryRefusal(typed), "Yem fiyatı negatif olamaz.") << typed;
    for (const char* typed : {"nan", "-inf", "1e9"})
        EXPECT_EQ(priceEntryRefusal(typed), "Fiyat bir sayı olmalı.") << typed;
}

TEST(DamagedRation, ANegativePriceLoadsWithAWarningNamingTheFeed) {
    TempDir dir;
    auto img = soundRation();
    // Record 1 is the second feed, Yonca kuru otu. Arpa keeps its valid price, so the warning must
    // name the one and not the other.
    img.put(1, "YMFIAT", std::string("      -2.00"));
    std::string error;
    ASSERT_TRUE(writeRationTable(dir / "N.RVD", img, error)) << error;
    RationFile file;
    ASSERT_TRUE(file.open(dir / "N.RVD", error)) << error;
    ScriptedPrompter prompter;
    RationProblem p;
    // Loading is milder than entry: the same kind of price that priceEntryRefusal turns down gives
    // one message here, and the load still succeeds.
    EXPECT_TRUE(APRODIZOLUSTUR(file, p, prompter).IRET);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("Yonca kuru otu"), std::string::npos) << prompter.last().text;
    EXPECT_EQ(prompter.last().text.find("Arpa"), std::string::npos) << prompter.last().text;
}

// The bytes of a table with one character field of width 1 whose header claims `count` records.
std::string tableHeader(std::uint32_t count) {
    // A DBF header: 32 bytes of table data, one 32-byte field descriptor and a closing byte, 65 in
    // all. That sum must agree with the header length stored at offset 8.
    std::string h(32 + 32 + 1, '\0');
    h[0] = 0x03;
    // The count goes into bytes 4 to 7, lowest byte first: 0x7FFFFFF0 is stored as F0 FF FF 7F.
    for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
    h[8] = 65;  // header length
    h[10] = 2;  // record length: the deletion mark and the field
    h[32] = 'A';
    // Within the descriptor that starts at offset 32, the type is at 11 and the width at 16; the
    // name comes first.
    h[32 + 11] = 'C';
    h[32 + 16] = 1;
    h[64] = 0x0D;
    return h;
}

// A header can claim any number of records, so a reader that reserves memory by it could ask for
// gigabytes. The file length alone is no protection, because a sparse file can match the claim
// while taking up hardly any disk space.
TEST(DamagedRation, ARecordCountBeyondAnyRationIsRefusedBeforeAnythingIsReserved) {
    TempDir dir;
    struct Case {
        const char* what;
        std::uint32_t count;
        bool sparse;  // the file is as long as the header says, without holding the bytes
        const char* expect;
    };
    const Case cases[] = {
        {"a header far beyond the file", 0x7FFFFFF0u, false, "dosya kısa"},
        {"a sparse file as long as the header says", 0x7FFFFFF0u, true, "en çok 20000 kayıt"},
        {"one record beyond the bound", static_cast<std::uint32_t>(kMaxRationRecords + 1), true,
         "en çok 20000 kayıt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "B.RVD";
        // Four blanks are two records of 2 bytes, so the file has 69 bytes, far short of what the
        // first case claims.
        test::writeFileBytes(file, tableHeader(c.count) + std::string(4, ' '));
        // Growing the file leaves a hole that reads as zeros. The count is widened to 64 bits
        // first: 65 + 2 x 0x7FFFFFF0 is 4294967329, which would wrap to 33 in 32 bits.
        if (c.sparse) fs::resize_file(file, 65 + std::uint64_t{c.count} * 2);
        DbfTable table;
        table.setLimits(kRationTableLimits);
        std::string error;
        // Either step may refuse: the open, which reports through status(), or the read, which
        // fills error. In both cases the message must give the reason and the file name.
        if (table.open(file)) {
            RationTableImage img;
            EXPECT_FALSE(readRationTable(table, img, error));
            EXPECT_TRUE(img.records.empty());
            // An empty vector could still have reserved room; the capacity shows that no memory
            // was taken for the claimed records.
            EXPECT_EQ(img.records.capacity(), 0u);
        } else {
            error = table.status()->description;
        }
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        EXPECT_NE(error.find("B.RVD"), std::string::npos) << error;
    }
}

TEST(DamagedRation, AReadOnlyRationOpensAsItIsAndItsSaveIsRefused) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(writeRationTable(dir / "R.RVD", soundRation(), error)) << error;
    ::chmod((dir / "R.RVD").c_str(), 0444);
    // Taken after the mode change and before the open, for comparison once the refused save is
    // over.
    const std::string before = test::readFileBytes(dir / "R.RVD");

    RationFile file;
    ASSERT_TRUE(file.open(dir / "R.RVD", error)) << error;
    EXPECT_TRUE(file.readOnly());
    ScriptedPrompter prompter;
    RationProblem p;
    ASSERT_TRUE(APRODIZOLUSTUR(file, p, prompter).IRET);
    // Marks everything as changed, so that the save has something to write and its refusal is
    // really put to the test.
    p.markAllChanged();
    EXPECT_FALSE(PDBFUPDATE(file, p, prompter).ok);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_NE(prompter.last().text.find("salt okunur"), std::string::npos) << prompter.last().text;
    file.close();

    struct stat st {};
    // A read-only mode doesn't stop a file from being replaced by a rename, which needs write
    // permission on the folder alone. Hence both the mode and the bytes are compared.
    ASSERT_EQ(::stat((dir / "R.RVD").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(test::readFileBytes(dir / "R.RVD"), before);
}

TEST(DamagedRation, ASaveKeepsTheFilesMode) {
    TempDir dir;
    std::string error;
    // 0664 is the telling mode: under the common umask 022 a newly created file gets no group
    // write bit, so a save that puts a new file in place must set the mode itself.
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(writeRationTable(dir / "M.RVD", soundRation(), error)) << error;
        ::chmod((dir / "M.RVD").c_str(), mode);
        RationFile file;
        ASSERT_TRUE(file.open(dir / "M.RVD", error)) << error;
        ScriptedPrompter prompter;
        RationProblem p;
        ASSERT_TRUE(APRODIZOLUSTUR(file, p, prompter).IRET);
        p.markAllChanged();
        EXPECT_TRUE(PDBFUPDATE(file, p, prompter).ok);
        file.close();
        struct stat st {};
        ASSERT_EQ(::stat((dir / "M.RVD").c_str(), &st), 0);
        // st_mode also carries the file type, which the mask 07777 removes before the comparison.
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

}  // namespace
}  // namespace navo
