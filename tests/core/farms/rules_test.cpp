// Plain rules of farms and the ration register: farm codes and folders, code labels, new ration file
// names and register dates.
#include <gtest/gtest.h>

#include "core/farms/farm_code.h"
#include "core/farms/farm_state.h"
#include "core/farms/register_rules.h"
#include "support/temp_dir.h"

using namespace navo;
namespace fs = std::filesystem;
using test::TempDir;

// makeFarmCode trims the typed text, turns Turkish letters into plain ones and spaces into
// underscores, and keeps letter case. Any fault leaves the code empty, so a caller that ignores
// the fault still gets no folder name.
TEST(FarmCode, MakesSafeCodesOrRefuses) {
    struct Case {
        const char* typed;
        const char* code;
        FarmCodeFault fault;
    };
    // "Kâr" is refused because â is not among the letters that are converted. The length limit is
    // 15 characters, not bytes: fifteen Ç pass, sixteen plain letters do not.
    const Case cases[] = {
        {"K", "K", FarmCodeFault::None},
        {"  K1  ", "K1", FarmCodeFault::None},
        {"Çiftlik Ağı", "Ciftlik_Agi", FarmCodeFault::None},
        {"ŞÖİÜĞ_ıöüşçğ", "SOIUG_iouscg", FarmCodeFault::None},
        {"", "", FarmCodeFault::Empty},
        {"   ", "", FarmCodeFault::Empty},
        {"../K", "", FarmCodeFault::BadCharacter},
        {"a/b", "", FarmCodeFault::BadCharacter},
        {"a\\b", "", FarmCodeFault::BadCharacter},
        {"..", "", FarmCodeFault::BadCharacter},
        {"K:1", "", FarmCodeFault::BadCharacter},
        {"Kâr", "", FarmCodeFault::BadCharacter},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", FarmCodeFault::None},
        {"ABCDEFGHIJKLMNOP", "", FarmCodeFault::TooLong},
        {"ÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇ", "CCCCCCCCCCCCCCC", FarmCodeFault::None},  // 15 characters, 30 bytes typed
    };
    for (const auto& c : cases) {
        const FarmCode r = makeFarmCode(c.typed);
        EXPECT_EQ(r.fault, c.fault) << c.typed;
        EXPECT_EQ(r.code, c.code) << c.typed;
    }
    EXPECT_FALSE(farmCodeFaultText(FarmCodeFault::BadCharacter).empty());
}

// Two codes clash when they lead to one folder after trimming, letter conversion and case folding:
// "Çiftlik" and "ciftlik" do, while "K" and "K_" stay apart.
TEST(FarmCode, SameFolderIgnoresCaseAndTurkishLetters) {
    EXPECT_TRUE(sameFarmFolder("Temel", "TEMEL"));
    EXPECT_TRUE(sameFarmFolder("Çiftlik", "ciftlik"));
    EXPECT_TRUE(sameFarmFolder(" K ", "k"));
    EXPECT_FALSE(sameFarmFolder("K1", "K2"));
    EXPECT_FALSE(sameFarmFolder("K", "K_"));
}

// This rule is looser than makeFarmCode: a stored code may keep Turkish letters and spaces, as
// "Çiftlik 1" does. Blank codes, dot names and either kind of slash are refused, since joined to
// the farms' folder they would name that folder itself or a place outside it.
TEST(FarmCode, StoredCodesThatLeaveTheFarmsFolderAreUnsafe) {
    EXPECT_TRUE(isFolderSafeCode("Çiftlik 1"));
    for (const char* bad : {"", "  ", ".", "..", "../x", "a/b", "a\\b"})
        EXPECT_FALSE(isFolderSafeCode(bad)) << bad;
}

TEST(FarmState, SelectingAFarmSwitchesCodeAndBothFolders) {
    Folders f;
    // The expected paths use the program's own spelling, which holds as long as no folder of
    // another letter case exists under this root.
    f.cDataRoot = "/r";
    FarmState s;
    selectFarm(f, s, "K");
    EXPECT_EQ(s.cFarmCode, "K");
    EXPECT_EQ(f.cFarmFolder, "/r/Isletme/K");
    EXPECT_EQ(f.cFarmDataFolder, "/r/Isletme/K/Data");
    // The base farm lives in the data root itself, so its folder has no Isletme part.
    selectFarm(f, s, "Temel");
    EXPECT_EQ(f.cFarmFolder, "/r");
    EXPECT_EQ(f.cFarmDataFolder, "/r/Data");
    selectFarm(f, s, "TEMEL");  // only the exact base code is the base farm
    EXPECT_EQ(f.cFarmFolder, "/r/Isletme/TEMEL");
}

// The farms' folder, a farm's folder and its Data folder are found as a table is found, so that a data
// root carried over from a disk that ignores letter case keeps its farms; where none is there yet, each
// is named as the program makes it.
TEST(FarmState, FarmFoldersAreFoundWhateverTheirLetterCase) {
    TempDir dir;
    const fs::path root = dir.path();
    // Each folder is a different case: both levels present, a code that needs its letters
    // converted, a farm without a Data folder, and the base farm's Data.
    for (const char* folder : {"ISLETME/ciftb/DATA", "ISLETME/GOL_CIFTLIGI/data", "ISLETME/Bos", "Data"})
        fs::create_directories(root / folder);
    struct Case {
        const char* code;
        const char* farmFolder;
        const char* dataFolder;
    };
    // "Göl çiftliği" is first converted to Gol_ciftligi and then found as GOL_CIFTLIGI. "Yeni" has
    // no folder, so its own name is used, but under the ISLETME that was found.
    const Case cases[] = {
        {"CIFTB", "ISLETME/ciftb", "ISLETME/ciftb/DATA"},
        {"Göl çiftliği", "ISLETME/GOL_CIFTLIGI", "ISLETME/GOL_CIFTLIGI/data"},
        {"BOS", "ISLETME/Bos", "ISLETME/Bos/Data"},
        {"Yeni", "ISLETME/Yeni", "ISLETME/Yeni/Data"},
        {"Temel", "", "Data"},
    };
    for (const Case& c : cases) {
        Folders f;
        f.cDataRoot = root;
        FarmState s;
        selectFarm(f, s, c.code);
        // Joining an empty path would add a trailing slash, and the result would not compare equal
        // to the root, so the base farm is compared with the root directly.
        EXPECT_EQ(f.cFarmFolder, *c.farmFolder ? root / c.farmFolder : root) << c.code;
        EXPECT_EQ(f.cFarmDataFolder, root / c.dataFolder) << c.code;
        // farmDataFolderOf must agree with selectFarm, because it finds the same folder without
        // switching the current farm.
        EXPECT_EQ(farmDataFolderOf(root, c.code), f.cFarmDataFolder) << c.code;
    }
}

// Without lMoreFarms every farm tried here shares the register in the root. With it a farm gets
// its own, named after its code, while the base farm keeps the shared one.
TEST(FarmState, RegisterDependsOnMoreFarms) {
    Folders f;
    f.cDataRoot = "/r";
    FarmState s;
    selectFarm(f, s, "K");
    EXPECT_EQ(rationRegisterPath(f, s), "/r/TEMELRAS.DBF");
    s.lMoreFarms = true;
    EXPECT_EQ(rationRegisterPath(f, s), "/r/Isletme/K/K.DBF");
    selectFarm(f, s, "Temel");
    EXPECT_EQ(rationRegisterPath(f, s), "/r/TEMELRAS.DBF");
}

// Three spaces come before a number padded to two places: 1 and 12 line up, and 100 pushes the
// text one place to the right.
TEST(RegisterRules, CodeLabelsAndTheirCodes) {
    EXPECT_EQ(rationCodeLabel(1, "ÖRNEK BESİ"), "    1.- ÖRNEK BESİ");
    EXPECT_EQ(rationCodeLabel(12, "X"), "   12.- X");
    EXPECT_EQ(rationCodeLabel(100, "X"), "   100.- X");
    EXPECT_EQ(codeOfLabel("    1.- ÖRNEK BESİ"), "ÖRNEK BESİ");
    EXPECT_EQ(codeOfLabel("    2.- A-B"), "A-B");  // the cut is after the first hyphen, that of ".- "
    // The entry that stands for no code must give an empty code, not a piece of its own text.
    EXPECT_EQ(codeOfLabel(std::string(kNoRationCode)), "");
}

// The result is a position in the whole list, where the no-code entry holds 0, so the first real
// code is at 1. Upper-casing the Turkish way turns "besi" into "BESİ"; plain rules would give
// "BESI" and miss it.
TEST(RegisterRules, FindsTheItemOfACodeInTurkishUpperCase) {
    const std::vector<RationCodeItem> items = {noRationCodeItem(),
                                               {rationCodeLabel(1, "ÖRNEK BESİ"), "ÖRNEK BESİ RASYONU.RVD"},
                                               {rationCodeLabel(2, "A-B"), "AB.RVD"}};
    EXPECT_EQ(findCodeItem(items, "örnek besi"), 1u);
    EXPECT_EQ(findCodeItem(items, "A-B"), 2u);
    EXPECT_EQ(findCodeItem(items, "YOK"), std::nullopt);
}

TEST(RegisterRules, NewRationFileNames) {
    struct Case {
        const char* typed;
        const char* name;
    };
    // One ".rvd" ending is taken off in any letter case, the rest is trimmed and upper-cased the
    // Turkish way, colons, slashes and dots become underscores, and ".RVD" is added. So
    // "x.RVD.rvd" loses its last ending and the inner dot turns into "_". Blank input gives an
    // empty name, not a bare ending.
    const Case cases[] = {
        {"süt rasyonu", "SÜT RASYONU.RVD"},
        {" ilk.rvd ", "İLK.RVD"},
        {"a:b/c.d", "A_B_C_D.RVD"},
        {".rvd", "_RVD.RVD"},  // not longer than 4 characters: the ending is kept and made safe
        {"x.RVD.rvd", "X_RVD.RVD"},
        {"", ""},
        {"  ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rationFileNameFromTyped(c.typed), c.name) << c.typed;
    EXPECT_EQ(fileNameOfPath("/a/b/ÖRNEK.RVD"), "ÖRNEK.RVD");
    // Backslashes part folders on any platform, because paths may come from Windows.
    EXPECT_EQ(fileNameOfPath("C:\\a\\x.rvd"), "x.rvd");
    EXPECT_EQ(fileNameOfPath("x.rvd"), "x.rvd");
}

TEST(RegisterRules, DatesKeepFourDigitYears) {
    struct Case {
        const char* text;
        std::optional<DbfDate> date;
    };
    // Text is read as day, month, year. Two-digit years are placed in a century, 98 in 1998 and 15
    // in 2015, and three digits are refused. Blank text, or the bare slashes of an unfilled field,
    // is a valid empty date, which callers must keep apart from nullopt, the answer for text that
    // is no date.
    const Case cases[] = {
        {"05/05/98", DbfDate{1998, 5, 5}},
        {"19/05/1998", DbfDate{1998, 5, 19}},
        {"25/05/15", DbfDate{2015, 5, 25}},
        {"1/2/2024", DbfDate{2024, 2, 1}},
        {"29/02/2024", DbfDate{2024, 2, 29}},
        {"29/02/2023", std::nullopt},
        {"32/01/2020", std::nullopt},
        {"10/13/2020", std::nullopt},
        {"aa/01/2020", std::nullopt},
        {"01/01/202", std::nullopt},
        {"01-01-2020", std::nullopt},
        {"", DbfDate{}},
        {"  /  /  ", DbfDate{}},
    };
    for (const auto& c : cases) EXPECT_EQ(registerDateFromText(c.text), c.date) << c.text;
    EXPECT_EQ(registerDateText(DbfDate{1998, 5, 5}), "05/05/1998");
    EXPECT_EQ(registerDateText(DbfDate{}), "");
    // The date fields' form reads back as the same date.
    EXPECT_EQ(registerDateEntryText(DbfDate{1998, 5, 5}), "05/05/98");
    // The entry form drops the century, so this holds only for years that the two-digit rule puts
    // back where they were, as it does 26 in 2026.
    EXPECT_EQ(registerDateFromText(registerDateEntryText(DbfDate{2026, 1, 1})), (DbfDate{2026, 1, 1}));
    EXPECT_EQ(registerDateEntryText(DbfDate{}), "");
}

// The files that lack a record are those no register name names by the pairwise rule, tested over
// names in other cases (i, I, İ and ı as one letter), cut names and names too long for the field.
TEST(RegisterRules, FilesWithoutARecordAreThoseNoRegisterNameNames) {
    // 56 characters, and the register below holds just the first 50 of them in lower case; that
    // cut name must still count as naming this file.
    const std::string longName = std::string(52, 'K') + ".RVD";
    // 55 characters with no record, so it belongs with the names that are too long and not with
    // those offered.
    const std::string otherLong = std::string(51, 'M') + ".RVD";
    // The padded entry must match after trimming, and the blank one must name no file, or nothing
    // would be left to offer.
    const std::vector<std::string> registered = {"örnek besi rasyonu.rvd", "  SÜT.RVD  ",
                                                 std::string(50, 'k'), "YOK.RVD", "   "};
    const std::vector<std::string> files = {"A.RVD",   "ÖRNEK BESİ RASYONU.RVD",
                                            "süt.rvd", "ÖRNEK BESI RASYONU.RVD",
                                            longName,  otherLong,
                                            "yok.RVD", "B.rvd"};
    const FilesWithoutRecord missing = filesWithoutRecord(registered, files);
    // Offered names keep the order and spelling of the file list.
    EXPECT_EQ(missing.offered, (std::vector<std::string>{"A.RVD", "B.rvd"}));
    EXPECT_EQ(missing.tooLong, std::vector<std::string>{otherLong});
    // Checks the lists against the pairwise rule: each file is either named by some record or
    // listed as lacking one, never both and never neither. A change to the matching in one place
    // alone would break this.
    for (const std::string& file : files) {
        const bool named = std::any_of(registered.begin(), registered.end(), [&](const std::string& stored) {
            return registerNameNames(stored, file);
        });
        const bool listed =
            std::find(missing.offered.begin(), missing.offered.end(), file) != missing.offered.end() ||
            std::find(missing.tooLong.begin(), missing.tooLong.end(), file) != missing.tooLong.end();
        EXPECT_NE(named, listed) << file;
    }
}
