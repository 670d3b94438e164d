/*
 * Exercises the commands that create, open, convert, save and close a ration file, working on real
 * tables in a temporary folder. Shell joins RationFileCommands to a problem, a prompter that
 * records messages and gives queued answers, and counting views. A typical test creates a file,
 * opens it with DOOPENFILE, changes the problem, then saves or closes and checks the file, the
 * messages and the change marks. An answer has to be queued before the call that asks the
 * question. Tables with Windows-1254 text come from writeRawDbf, so reading them does not depend
 * on the product's own writer.
 */
#include "core/ration/ration_file_commands.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ration/cell_text.h"
#include "core/ration/ration_file_format.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempDir;

// ---- Tables written byte by byte, as files from the original program come: Windows-1254 text.

struct RawField {
    std::string name;
    char type;
    unsigned width;
};
// One record: field name -> raw bytes (Windows-1254), the rest blank.
using RawRecord = std::vector<std::pair<std::string, std::string>>;

// Writes a plain DBF table: a 32-byte header, 32 bytes for each field, a terminator, then records
// of fixed width. The old layout below gives a header of 32 + 21 x 32 + 1 = 705 bytes and records
// of 1 + 1279 = 1280 bytes, the extra byte being the deletion flag.
void writeRawDbf(const fs::path& file, const std::vector<RawField>& fields,
                 const std::vector<RawRecord>& records) {
    std::string out(32, '\0');
    unsigned recordLength = 1;
    for (const auto& f : fields) recordLength += f.width;
    const unsigned headerLength = 32 + 32 * static_cast<unsigned>(fields.size()) + 1;
    out[0] = 0x03;
    out[1] = 99;  // last update 1999-05-17
    out[2] = 5;
    out[3] = 17;
    // Header numbers are stored low byte first, so they are put in one byte at a time and do not
    // depend on the machine.
    for (int k = 0; k < 4; ++k) out[4 + k] = static_cast<char>((records.size() >> (8 * k)) & 0xFF);
    out[8] = static_cast<char>(headerLength & 0xFF);
    out[9] = static_cast<char>(headerLength >> 8);
    out[10] = static_cast<char>(recordLength & 0xFF);
    out[11] = static_cast<char>(recordLength >> 8);
    for (const auto& f : fields) {
        std::string d(32, '\0');
        // A name may have at most 10 characters, since offset 11 holds the type and a zero byte
        // must end the name.
        for (std::size_t k = 0; k < f.name.size(); ++k) d[k] = f.name[k];
        d[11] = f.type;
        // YMBMAT is 1024 wide, which is 0 in the low byte and 4 in the high one.
        d[16] = static_cast<char>(f.width & 0xFF);  // character fields wider than 255: high byte in the next
        d[17] = static_cast<char>(f.width >> 8);
        out += d;
    }
    out += '\r';
    for (const auto& rec : records) {
        out += ' ';
        for (const auto& f : fields) {
            // A logical field without a value is written as F; other fields stay blank.
            std::string value = f.type == 'L' ? "F" : "";
            for (const auto& [name, bytes] : rec)
                if (name == f.name) value = bytes;
            // Pads with blanks and also cuts a value that is too long, so each record has its
            // declared length.
            value.resize(f.width, ' ');
            out += value;
        }
    }
    out += '\x1A';
    std::ofstream(file, std::ios::binary) << out;
}

// An old table: 21 fields, `YMADI` 25 wide, no stock, current-ration, saved-solution or INRA fields.
std::vector<RawField> oldLayout() {
    return {{"YMADI", 'C', 25},    {"YMFIAT", 'C', 11},   {"YMSABIT", 'C', 11},  {"YMALTLIM", 'C', 11},
            {"YMUSTLIM", 'C', 11}, {"YMMANMIK", 'C', 11}, {"BMADI", 'C', 15},    {"BMBIRIM", 'C', 11},
            {"BMSABIT", 'C', 11},  {"BMALTLIM", 'C', 11}, {"BMUSTLIM", 'C', 11}, {"BMADIA", 'C', 15},
            {"BMADIB", 'C', 15},   {"OSABIT", 'C', 11},   {"OALTLIM", 'C', 11},  {"OUSTLIM", 'C', 11},
            {"GADI", 'C', 20},     {"GSABIT", 'C', 11},   {"GALTLIM", 'C', 11},  {"GUSTLIM", 'C', 11},
            {"YMBMAT", 'C', 1024}};
}

// Taken from DATAFILESTRUCT, so it follows the product's own field list; the old layout is spelled
// out by hand because it must not change with it.
std::vector<RawField> currentLayout() {
    std::vector<RawField> f;
    for (const auto& field : DATAFILESTRUCT()) f.push_back({field.name, field.type, field.width});
    return f;
}

class Views : public RationFileViews {
  public:
    bool closeChildWindows() override {
        ++closes;
        return true;
    }
    void writeBackPendingEdits() override { ++writeBacks; }
    int closes = 0, writeBacks = 0;
};

// The first three members must stay above cmds, which is built from them; a test changes problem
// or queues an answer and cmds sees it.
struct Shell {
    explicit Shell(const fs::path& root) : cmds(problem, prompter, views) {
        cmds.cDataRoot = root;
        problem.setNutrientSystem(NutrientSystem::Base);
    }
    RationProblem problem;
    ScriptedPrompter prompter;
    Views views;
    RationFileCommands cmds;
};

// Reads YMBMAT of every record through a separate DbfTable, so it shows what is on disk and not
// what the problem holds.
std::vector<std::string> linesOf(const fs::path& file) {
    DbfTable t;
    EXPECT_TRUE(t.open(file));
    std::vector<std::string> lines;
    for (t.goTop(); !t.eof(); t.skip()) lines.push_back(trimText(asString(t.fieldGet("YMBMAT"))));
    return lines;
}

// The old layout is told from the table itself, whatever nutrient system the previous ration had.
TEST(RationFileCommands, OldTableIsConvertedInPlaceAndLoaded) {
    for (NutrientSystem systemBefore : {NutrientSystem::Base, NutrientSystem::None, NutrientSystem::Inra}) {
        SCOPED_TRACE(storedNutrientSystem(systemBefore));
        TempDir dir;
        const fs::path file = dir / "ESKI.RVD";
        // Each record holds unrelated things side by side: the nth feed, the nth nutrient and the
        // nth group, plus one line of YMBMAT. That column runs on by itself: one matrix line per
        // nutrient, then the parameter, group and BIT sections, each behind its marker line. The
        // parameter line has nine values, one fewer than in the current format.
        writeRawDbf(
            file, oldLayout(),
            {
                {{"YMADI", "Arpa"},
                 {"YMFIAT", "       0.40"},
                 {"BMADI", "KMO"},
                 {"BMBIRIM", "%"},
                 {"GADI", "Kaba Yem Akt."},
                 {"YMBMAT", "    88.0000,    90.0000,"}},
                {{"YMADI", "Y\xFCksek kaliteli yonca"},
                 {"YMMANMIK", "       2.00"},
                 {"BMADI", "KMT"},
                 {"BMBIRIM", "Kg/G\xFCn"},
                 {"BMALTLIM", "      18.00"},
                 {"YMBMAT", "1.0000,1.0000,"}},
                {{"BMADI", "NEL"}, {"BMBIRIM", "Mcal/Kg"}, {"YMBMAT", "     1.7000,     1.3000,"}},
                {{"YMBMAT", "Prm_Bilgileri_Kaydi"}},
                {{"YMBMAT", "G,10,Kr\xFE,Kg,     45.000,     18.000,1,    14.2500,Besi s\xFCr\xFCs\xFC,"}},
                {{"YMBMAT", "Grup_Bilgileri_Kaydi"}},
                {{"YMBMAT", "     0.0000,     1.0000,"}},
                {{"YMBMAT", "BIT_Bilgileri_Kaydi"}},
                {{"YMBMAT", "NRC_BC_01,2,"}},
                {{"YMBMAT", "300,450,1,2,3,1.1,"}},
                {{"YMBMAT", "a,"}},
                {{"YMBMAT", "b,"}},
            });
        // The data root is apart from the file's folder, so a temporary copy under Temp_Data can
        // be looked for on its own.
        Shell s(dir / "veri");
        s.problem.setNutrientSystem(systemBefore);
        ASSERT_TRUE(s.cmds.DOOPENFILE(file)) << (s.prompter.messages.empty() ? "" : s.prompter.last().text);
        EXPECT_TRUE(s.prompter.messages.empty());

        DbfTable t;
        ASSERT_TRUE(t.open(file));
        EXPECT_EQ(t.fields(), DATAFILESTRUCT());
        t.close();
        EXPECT_FALSE(fs::exists(dir / "veri" / "Temp_Data" / "ESKI.RVD"));

        const auto& p = s.problem;
        EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Arpa", "Yüksek kaliteli yonca"}));
        EXPECT_EQ(p.feeds()[1][columnIndex(FeedColumn::Name)], padRight("Yüksek kaliteli yonca", 30));
        // The old table has no stock field, and both feeds count as in stock.
        EXPECT_EQ(p.stockFlags(), (std::vector<bool>{true, true}));
        EXPECT_EQ(p.manualAmounts()[1], "       2.00");
        // KMO is read as KM, and the unit of NEL goes from Mcal/Kg to Mcal/Gün.
        EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KM", "KMT", "NEL"}));
        EXPECT_EQ(p.nutrientUnits(), (std::vector<std::string>{"%", "Kg/Gün", "Mcal/Gün"}));
        EXPECT_EQ(p.matrix()[2][1], "     1.3000");
        // The first cell of a line comes without its leading blanks; later cells keep theirs.
        EXPECT_EQ(p.groupMatrix(), (TextRows{{"0.0000", "     1.0000"}}));
        EXPECT_EQ(p.rationParams()[2], "Krş");
        EXPECT_EQ(p.animalDesc(), std::vector<std::string>{"Besi sürüsü"});
        // 14.25 is the eighth value of the parameter line, and the saved cost 45.0 the fifth. The
        // daily gain 1.1 is the sixth value of the first line after NRC_BC_01, and index 2 of the
        // page inputs is the third of those lines.
        EXPECT_DOUBLE_EQ(p.modelInputs().nBeefModelNE, 14.25);
        EXPECT_EQ(p.modelInputs().cRequirementSystem, "NRC_BC_01");
        EXPECT_EQ(p.modelInputs().nBeefAnimalType, 2);
        EXPECT_DOUBLE_EQ(p.modelInputs().nBeefDailyGain, 1.1);
        EXPECT_EQ(p.modelInputs().aBeefPageInputs[2], std::vector<std::string>{"b"});
        EXPECT_DOUBLE_EQ(p.results().nSavedCost, 45.0);
        // The conversion has already been written to disk, so it leaves nothing to save.
        EXPECT_FALSE(p.anyDataChanged());
        EXPECT_TRUE(p.results().lCanSolve);
        EXPECT_FALSE(s.cmds.lNewRation);
    }
}

TEST(RationFileCommands, Windows1254TableOpensWithItsTurkishNames) {
    TempDir dir;
    const fs::path file = dir / "TURKCE.RVD";
    // Some strings are split after an escape because a hex escape takes in every hex digit that
    // follows: without the break, the first letter of "eker" would be read as part of the number
    // DE.
    writeRawDbf(
        file, currentLayout(),
        {
            {{"YMADI",
              "\xDE"
              "eker pancar\xFD posas\xFD"},
             {"YMFIAT", "       0.12"},
             {"YMSTOKVY", "T"},
             {"BMADI", "KM"},
             {"BMBIRIM", "%"},
             {"GADI",
              "KES\xDD"
              "F YEM AKT."},
             {"YMBMAT", "    22.0000,    88.0000,"}},
            {{"YMADI",
              "\xC7"
              "ay\xFDr otu (\xE7i\xE7"
              "ekli)"},
             {"YMSTOKVY", "F"},
             {"BMADI", "\xDD\xDE"},
             {"BMBIRIM", "g/G\xFCn"},
             {"YMBMAT", "     1.0000,     2.0000,"}},
            {{"YMBMAT", "Prm_Bilgileri_Kaydi"}},
            {{"YMBMAT", "G,5,Kr\xFE,Kg, , ,1,1,     0.0000,\xDD\xFEletme: G\xFCne\xFE \xD6\xF0\xFC\xE7,"}},
            {{"YMBMAT", "Grup_Bilgileri_Kaydi"}},
            {{"YMBMAT", "     1.0000,     0.0000,"}},
            {{"YMBMAT", "BIT_Bilgileri_Kaydi"}},
        });
    Shell s(dir.path());
    ASSERT_TRUE(s.cmds.DOOPENFILE(file));
    const auto& p = s.problem;
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Şeker pancarı posası", "Çayır otu (çiçekli)"}));
    EXPECT_EQ(p.stockFlags(), (std::vector<bool>{true, false}));
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KM", "İŞ"}));
    EXPECT_EQ(p.groupNames(), std::vector<std::string>{"KESİF YEM AKT."});
    EXPECT_EQ(p.animalDesc(), std::vector<std::string>{"İşletme: Güneş Öğüç"});
    EXPECT_TRUE(s.cmds.lNewRation);  // fewer than three nutrients
    EXPECT_TRUE(s.prompter.messages.empty());

    // Saved again, the names go back as the same Windows-1254 bytes, readable by another DBF reader.
    s.problem.markAllChanged();
    ASSERT_TRUE(s.cmds.KAYDET());
    EXPECT_EQ(s.views.writeBacks, 1);
    // Closed first so that the copy below takes a finished file.
    s.cmds.CLOSEDATA();
    // The independent reader wants a ".dbf" name.
    fs::copy_file(file, dir / "TURKCE.dbf");
    DBFHandle h = DBFOpen((dir / "TURKCE.dbf").c_str(), "rb");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(DBFGetFieldCount(h), 28);
    const int name = DBFGetFieldIndex(h, "YMADI");
    // The name takes 20 bytes in Windows-1254, one per letter; in UTF-8 it would take 23, so the
    // comparison also catches text saved in the wrong encoding. The returned buffer is reused by
    // later reads and is therefore copied into a string at once.
    EXPECT_EQ(std::string(DBFReadStringAttribute(h, 0, name)).substr(0, 20),
              "\xDE"
              "eker pancar\xFD posas\xFD");
    EXPECT_EQ(std::string(DBFReadStringAttribute(h, 0, DBFGetFieldIndex(h, "GADI"))).substr(0, 14),
              "KES\xDD"
              "F YEM AKT.");
    DBFClose(h);
}

TEST(RationFileCommands, RefusedNamesAndMissingFiles) {
    TempDir dir;
    Shell s(dir.path());
    // An empty name does nothing and shows no message, unlike the three cases below.
    EXPECT_FALSE(s.cmds.DOOPENFILE(""));
    EXPECT_TRUE(s.prompter.messages.empty());
    EXPECT_FALSE(s.cmds.DOOPENFILE(dir / "rasyon.txt"));
    EXPECT_EQ(s.prompter.last().text, "rasyon.txt dosyası bir NAVO_Qvz 2.7 veri dosyası değil...");
    EXPECT_EQ(s.prompter.last().caption, "Hata...");
    EXPECT_FALSE(s.cmds.DOOPENFILE(dir / "YOK.RVD"));
    EXPECT_EQ(s.prompter.last().text, "YOK.RVD dosyası bulunamıyor...");
    // The extension passes in lower case too, so this file is refused for its content, which is no
    // table. The cause follows the colon in the message, and just the part before it is compared.
    std::ofstream(dir / "BOZUK.rvd") << "bu bir tablo değil";
    EXPECT_FALSE(s.cmds.DOOPENFILE(dir / "BOZUK.rvd"));
    EXPECT_NE(s.prompter.last().text.find("BOZUK.rvd veri dosyası açılamadı! : "), std::string::npos);
    EXPECT_FALSE(s.cmds.isOpen());
}

TEST(RationFileCommands, NewFileGetsItsFirstParametersAndEmptyFileLoadsNothing) {
    TempDir dir;
    Shell s(dir.path());
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / "BOS.RVD", RationFileKind::Rvd));
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "BOS.RVD"));
    EXPECT_TRUE(linesOf(dir / "BOS.RVD").empty());
    EXPECT_TRUE(s.problem.rationParams().empty());

    // With the flag set, opening an empty file stores the first parameters, with Krş taken from
    // defaults, and the four lines are on disk at once.
    s.cmds.lNewRation = true;
    s.cmds.defaults = {"Krş", ""};
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / "YENI.RVD", RationFileKind::Rvd));
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "YENI.RVD"));
    EXPECT_EQ(linesOf(dir / "YENI.RVD"),
              (std::vector<std::string>{"Prm_Bilgileri_Kaydi",
                                        "G,1.000,Krş,Kg,           ,           ,1,1,     0.0000,",
                                        "Grup_Bilgileri_Kaydi", "BIT_Bilgileri_Kaydi"}));
    EXPECT_FALSE(s.problem.lParamsChanged());
    EXPECT_FALSE(s.cmds.DOOPENFILE(dir / "YENI.RVD"));  // already open: nothing happens
    EXPECT_TRUE(s.cmds.isOpen());

    // Opened again, the file has no matrix: a new ration still.
    s.cmds.CLOSEDATA();
    // Cleared so that the check below shows the flag being set by the load.
    s.cmds.lNewRation = false;
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "YENI.RVD"));
    EXPECT_TRUE(s.cmds.lNewRation);
    EXPECT_EQ(s.problem.rationParams()[1], "1.000");

    // The second kind has no INRA code field.
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / "V.OVD", RationFileKind::Ovd));
    DbfTable t;
    ASSERT_TRUE(t.open(dir / "V.OVD"));
    EXPECT_EQ(t.fields(), NVT_DATAFILESTRUCT());
    EXPECT_FALSE(isOldRationLayout(t.fields()));  // 27 fields are not an old table
    // The folder yok does not exist, and creating a file does not make it.
    EXPECT_FALSE(s.cmds.DATAFILECREATE(dir / "yok" / "X.RVD", RationFileKind::Rvd));
    EXPECT_EQ(s.prompter.last().text, "X.RVD veri dosyası oluşturulamadı...");
}

// The save question names the file with its Turkish letters, as the window's caption does.
TEST(RationFileCommands, TheSaveQuestionNamesTheFileWithItsTurkishLetters) {
    TempDir dir;
    Shell s(dir.path());
    const std::string name = "ÖÜĞİŞÇ öüğış RASYONU.RVD";
    s.cmds.lNewRation = true;
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / name, RationFileKind::Rvd));
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / name));
    s.cmds.lNewRation = false;
    // A change is needed for the question to come up at all.
    s.problem.addNutrient({"KM", "%"});
    s.prompter.queue(Answer::No);
    EXPECT_TRUE(s.cmds.FILECLOSE());
    ASSERT_EQ(s.prompter.messages.size(), 1u);
    EXPECT_EQ(s.prompter.last().text,
              name + " dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?");
    EXPECT_NE(rationCaption(dir / name, dir.path(), "Temel").find(name), std::string::npos);
}

TEST(RationFileCommands, ClosingAsksOnlyForChangedData) {
    TempDir dir;
    Shell s(dir.path());
    s.cmds.lNewRation = true;
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / "A.RVD", RationFileKind::Rvd));
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "A.RVD"));
    s.cmds.lNewRation = false;

    s.problem.setFeedEntryMode(2);  // the entry mode alone asks nothing
    s.cmds.FILECLOSE();
    EXPECT_TRUE(s.prompter.messages.empty());
    EXPECT_EQ(s.views.closes, 1);
    EXPECT_FALSE(s.cmds.isOpen());
    EXPECT_FALSE(s.problem.lEntryModeChanged());

    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "A.RVD"));
    // Three nutrients, since a file with fewer is taken for a new ration when opened.
    s.problem.addNutrient({"KM", "%"});
    s.problem.addNutrient({"KMT", "Kg/Gün"});
    s.problem.addNutrient({"NEL", "Mcal/Gün"});
    s.prompter.queue(Answer::Yes);
    // Opening another file closes this one first, with the question.
    s.cmds.lNewRation = true;
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / "B.RVD", RationFileKind::Rvd));
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "B.RVD"));
    ASSERT_EQ(s.prompter.messages.size(), 1u);
    EXPECT_EQ(s.prompter.last().caption, "Uyarı...");
    EXPECT_EQ(s.prompter.last().text, "A.RVD dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?");

    s.cmds.CLOSEDATA();
    s.cmds.lNewRation = false;
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "A.RVD"));
    EXPECT_EQ(s.problem.nutrientNames(), (std::vector<std::string>{"KM", "KMT", "NEL"}));
    EXPECT_EQ(s.problem.feedEntryMode(), 1);  // the unasked entry-mode change was not saved
}

// Cancel on the save question (Escape, the title bar) keeps the changed ration open and its file as it
// was, also when another file was to be opened; so does a save that fails after "Evet".
TEST(RationFileCommands, ACancelledOrFailedSaveKeepsTheRationOpen) {
    TempDir dir;
    Shell s(dir.path());
    s.cmds.lNewRation = true;
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / "A.RVD", RationFileKind::Rvd));
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "A.RVD"));
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / "B.RVD", RationFileKind::Rvd));
    s.cmds.lNewRation = false;
    // Kept to prove later that neither cancelled attempt touched the file.
    const std::string before = test::readFileBytes(dir / "A.RVD");
    s.problem.addNutrient({"KM", "%"});

    s.prompter.queue(Answer::Cancel);
    EXPECT_FALSE(s.cmds.FILECLOSE());
    EXPECT_EQ(s.prompter.last().buttons, Buttons::YesNoCancel);
    s.prompter.queue(Answer::Cancel);
    EXPECT_FALSE(s.cmds.DOOPENFILE(dir / "B.RVD"));
    EXPECT_TRUE(s.cmds.isOpen());
    EXPECT_EQ(s.cmds.oRationFile().path(), dir / "A.RVD");
    EXPECT_EQ(s.problem.nutrientNames(), (std::vector<std::string>{"KM"}));
    EXPECT_EQ(test::readFileBytes(dir / "A.RVD"), before);

    // Removing the file makes the save after Yes fail; FILECLOSE must then refuse to close, and
    // the change mark stays, so the data still counts as unsaved.
    fs::remove(dir / "A.RVD");
    s.prompter.queue(Answer::Yes);
    EXPECT_FALSE(s.cmds.FILECLOSE());
    EXPECT_TRUE(s.cmds.isOpen());
    EXPECT_TRUE(s.problem.lNutrientsChanged());
}

TEST(RationFileCommands, SavingAFileRemovedFromDiskFailsWithAMessage) {
    TempDir dir;
    Shell s(dir.path());
    s.cmds.lNewRation = true;
    ASSERT_TRUE(s.cmds.DATAFILECREATE(dir / "A.RVD", RationFileKind::Rvd));
    ASSERT_TRUE(s.cmds.DOOPENFILE(dir / "A.RVD"));
    fs::remove(dir / "A.RVD");
    s.problem.addNutrient({"KM", "%"});
    // The table was opened before its file went away, yet KAYDET notices that the path is gone and
    // does not report success.
    EXPECT_FALSE(s.cmds.KAYDET());
    ASSERT_FALSE(s.prompter.messages.empty());
    EXPECT_NE(s.prompter.last().text.find("A.RVD veri dosyası diskte bulunamadı"), std::string::npos);
}

TEST(RationFileCommands, FailedLoadClosesTheFileAndKeepsTheProblemEmpty) {
    TempDir dir;
    const fs::path file = dir / "HATALI.RVD";
    // There is one feed but the matrix line has three values, so the load fails.
    writeRawDbf(
        file, currentLayout(),
        {{{"YMADI", "Arpa"}, {"BMADI", "KM"}, {"YMBMAT", "1,2,3,"}}, {{"YMBMAT", "Prm_Bilgileri_Kaydi"}}});
    Shell s(dir.path());
    EXPECT_FALSE(s.cmds.DOOPENFILE(file));
    ASSERT_EQ(s.prompter.messages.size(), 1u);
    EXPECT_NE(s.prompter.last().text.find("HATALI.RVD dosyası hatalı"), std::string::npos);
    EXPECT_FALSE(s.cmds.isOpen());
    // Nothing of the half-read file may stay behind: the feed name was readable, yet the problem
    // ends up empty and cannot be solved.
    EXPECT_TRUE(s.problem.feedNames().empty());
    EXPECT_FALSE(s.problem.results().lCanSolve);
}

}  // namespace
}  // namespace navo
