/*
 * Checks how AYARLARIOKU loads the program's settings at start and how the writer functions save
 * them one group at a time, using a store under a temporary home folder. The usual path is load(),
 * then a writer or raw put() values, then another load() whose result is compared with an expected
 * Settings. The first load() matters: it creates the settings folder and fills the folders member
 * that writers and readWindowRect work from. Loading also moves the process into the settings
 * folder, which the fixture undoes. Other tests follow values taken over from the previous
 * version, refused values and damaged stores.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/db/dbf_table.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using navo::Settings;

namespace {

class SettingsLoad : public ::testing::Test {
  protected:
    // The current folder is saved before any load can change it. The "data" folder under "kur" is
    // what makes the installation count as complete, and HOME points into the temporary folder so
    // that the settings, the registry file and the data root are resolved from there.
    SettingsLoad() : cwd(fs::current_path()) {
        fs::create_directories(dir / "kur" / "data");
        fs::create_directories(dir / "ev");
        sources.env = navo::fixedEnvironment({{"HOME", (dir / "ev").string()}});
        sources.executableFolder = dir / "kur";
    }
    // A destructor's body runs before the members are destroyed, so the process has already left
    // the temporary folder when dir goes.
    ~SettingsLoad() override { fs::current_path(cwd); }

    // Loads into fresh objects; the test fails when loading fails.
    Settings load() {
        // Fresh objects keep an earlier load from hiding a value that this one failed to set.
        Settings s;
        navo::Folders f;
        EXPECT_TRUE(navo::AYARLARIOKU(f, s, prompter, sources));
        folders = f;
        return s;
    }
    // Writes raw field values into the store.
    void put(const std::vector<std::pair<std::string, std::string>>& values) {
        // The store does not create missing folders, so a test calls load() once before the first
        // put(). A failed assertion here ends only this helper, not the test.
        navo::REGFREECONTROL store(dir / "ev" / ".config" / "navo-qvz", "NAVO_Qvz27", prompter);
        ASSERT_TRUE(store.RESULT());
        for (const auto& [k, v] : values) ASSERT_TRUE(store.PUTSTR(k, v)) << k;
    }
    // The registry file is found from the same sources that load() uses, so values written through
    // this object are the ones the next load can take over. With the working key set, an empty
    // subkey name in the tests means the settings key itself.
    navo::CLASS_HKLM previousVersion() {
        navo::CLASS_HKLM reg(navo::registryFileOf(sources));
        reg.WORKING_SUBKEY(navo::kSettingsRegistryKey);
        return reg;
    }

    fs::path cwd;
    navo::test::TempDir dir;
    navo::FolderSources sources;
    navo::test::ScriptedPrompter prompter;
    navo::Folders folders;
};

}  // namespace

TEST_F(SettingsLoad, AFreshInstallationStartsWithTheReportPadAndEveryReportSection) {
    const Settings s = load();
    Settings expected;
    expected.aReportViewerFlags = {true, false, false, false, false, false};
    expected.aReportSectionFlags.fill(true);
    EXPECT_EQ(s, expected);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(fs::exists(folders.cSettingsFolder / "NAVO_Qvz27.OSF"));
    EXPECT_EQ(fs::current_path(), folders.cSettingsFolder);
    EXPECT_EQ(folders.cDataRoot, dir / "ev" / "Documents" / "NAVO_Qvz27 Veriler");

    // The defaults belong to the new installation only: sections the user cleared stay cleared.
    ASSERT_TRUE(navo::RAPFORMATKAYDET(folders, prompter, ""));
    // The store now exists, so its blank section text is read as no sections. Were the defaults
    // applied to any blank value, all six would come back on.
    EXPECT_EQ(load().aReportSectionFlags, (std::array<bool, navo::kReportSections>{}));
}

TEST_F(SettingsLoad, EverySettingRoundTripsThroughTheWriters) {
    load();
    Settings s;
    EXPECT_TRUE(navo::ACTMATKAYCONT(folders, prompter, true));
    // ACTMATKAYCONT is not given the Settings object, unlike the writers below that take s and
    // update it along with the store.
    EXPECT_FALSE(s.lReadyMatrixSource);  // takes effect at the next start
    EXPECT_TRUE(navo::CIKISEBSAKLA(folders, s, prompter, true));
    EXPECT_TRUE(navo::SETREPORTVIEWER(folders, prompter, 5));
    EXPECT_TRUE(navo::RAPFORMATKAYDET(folders, prompter,
                                      navo::reportSectionText({true, false, true, false, false, true})));
    EXPECT_TRUE(navo::UNITSSAKLA(folders, s, prompter, {"Ton", " 1234.500 ", "Krş"}));
    EXPECT_TRUE(navo::GUNCELLESAKLA(folders, s, prompter, true));
    EXPECT_TRUE(navo::writeWindowRect(folders, prompter, {-4, 30, 1024, 768}));
    EXPECT_TRUE(prompter.messages.empty());

    // Starting from a default Settings means that a field not named below is compared as well, so
    // a writer that spilled into another setting would be caught.
    Settings expected;
    expected.lReadyMatrixSource = true;
    expected.lSaveWindowSize = true;
    expected.aReportViewerFlags = {false, false, false, false, true, false};
    expected.aReportSectionFlags = {true, false, true, false, false, true};
    expected.aUnitSettings = {"Ton", "1234.500", "Krş"};
    expected.lUpdateAtStart = true;
    EXPECT_EQ(load(), expected);
    // The object in memory must hold the trimmed "1234.500", not the typed text with its blanks,
    // so that it agrees with what the next start loads.
    EXPECT_EQ(s.aUnitSettings, expected.aUnitSettings);
    // The window rectangle is not part of Settings; it is read from the store on request, so the
    // comparison above does not cover it.
    EXPECT_EQ(navo::readWindowRect(folders, prompter), (std::array<int, 4>{-4, 30, 1024, 768}));

    // And back to off.
    EXPECT_TRUE(navo::ACTMATKAYCONT(folders, prompter, false));
    EXPECT_TRUE(navo::CIKISEBSAKLA(folders, s, prompter, false));
    EXPECT_TRUE(navo::SETREPORTVIEWER(folders, prompter, 1));
    EXPECT_TRUE(navo::RAPFORMATKAYDET(folders, prompter, navo::reportSectionText({})));
    EXPECT_TRUE(navo::UNITSSAKLA(folders, s, prompter, {"", "", ""}));
    EXPECT_TRUE(navo::GUNCELLESAKLA(folders, s, prompter, false));
    Settings off;
    off.aReportViewerFlags[0] = true;
    EXPECT_EQ(load(), off);
    EXPECT_FALSE(s.lSaveWindowSize);
    EXPECT_FALSE(s.lUpdateAtStart);
}

TEST_F(SettingsLoad, StoredTextsAreReadByTheirRules) {
    struct Case {
        const char* viewer;
        const char* sections;
        std::array<bool, 6> viewerFlags;
        std::array<bool, 6> sectionFlags;
    };
    // Only whole numbers from 1 to 6 set a flag. Viewer "7" and "x" therefore select nothing, and
    // "0,7,12," sets no section because 12 is taken as one number, not as 1 and 2. Blanks around a
    // number and a missing last comma do no harm: " 3 ,4" sets the third and fourth flags.
    const Case cases[] = {
        {"7", "2,5,", {}, {false, true, false, false, true, false}},
        {"x", ",", {}, {}},
        {"", "1,2,3,4,5,6,", {}, {true, true, true, true, true, true}},
        {"3", " 3 ,4", {false, false, true, false, false, false}, {false, false, true, true, false, false}},
        {"", "2,5", {}, {false, true, false, false, true, false}},
        {"6", "0,7,12,", {false, false, false, false, false, true}, {}},
    };
    // Creating the store first keeps the defaults of a new installation out of the cases, so a
    // blank viewer gives no flag instead of the report pad.
    load();
    for (const auto& c : cases) {
        // "2" and "E" stand for any stored text other than "1" here: neither switches its setting
        // on.
        put({{"ORRapEd", c.viewer}, {"ORRapFor", c.sections}, {"ORrmdo", "2"}, {"ORSakla", "E"}});
        const Settings s = load();
        EXPECT_EQ(s.aReportViewerFlags, c.viewerFlags) << "'" << c.viewer << "'";
        EXPECT_EQ(s.aReportSectionFlags, c.sectionFlags) << "'" << c.sections << "'";
        EXPECT_FALSE(s.lReadyMatrixSource);
        EXPECT_FALSE(s.lSaveWindowSize);
    }
}

TEST_F(SettingsLoad, BlankSettingsAreTakenFromThePreviousVersion) {
    auto reg = previousVersion();
    reg.WRITESTRING("", "ORSakla", "1");
    reg.WRITESTRING("", "ORRapFor", "2,4,");
    reg.WRITESTRING("", "ORRapEd", "5");
    reg.WRITESTRING("", "ORParBir", "Krş ");
    reg.WRITESTRING("", "ORMixCapa", "12345.678");  // does not fit: not taken over
    load();                                         // creates the store
    // The store now exists with ORRapEd filled and ORSakla blank. The next load must keep viewer 2
    // against the registry's 5, yet take ORSakla's "1", so the takeover is decided field by field
    // and not only when the store is created.
    put({{"ORRapEd", "2"}, {"ORSakla", ""}});

    const Settings s = load();
    EXPECT_TRUE(s.lSaveWindowSize);
    EXPECT_EQ(s.aReportSectionFlags, (std::array<bool, 6>{false, true, false, true, false, false}));
    EXPECT_EQ(s.aReportViewerFlags, (std::array<bool, 6>{false, true, false, false, false, false}));
    EXPECT_EQ(s.aUnitSettings.currency, "Krş");
    EXPECT_EQ(s.aUnitSettings.mixerCapacity, "");

    // Taken-over values are stored; a registry without values changes nothing.
    navo::REGFREECONTROL store(folders.cSettingsFolder, "NAVO_Qvz27", prompter);
    EXPECT_EQ(store.GETSTR("ORRapFor"), "2,4,");
    // This empties the settings key, so the direct ONCEKIVERILER call below finds nothing to take
    // over and must leave both filled and blank fields alone.
    reg.DELETESUBKEY("");
    navo::ONCEKIVERILER(store, reg);
    EXPECT_EQ(store.GETSTR("ORRapEd"), "2");
    EXPECT_EQ(store.GETSTR("ORMixCapa"), "");
}

TEST_F(SettingsLoad, MixerCapacityIsStoredTrimmedAndRefusedWhenItDoesNotFit) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // The limit of 8 characters applies after trimming: "   10000.00" is typed with 11 but stored
    // with 8, while "  123456.78" still has 9 and is refused. The digits are kept as typed, so
    // "1.5" is not padded. An empty text is accepted, which lets the user clear the capacity.
    const Case cases[] = {
        {"1234.500", "1234.500"},
        {"      1.50", "1.50"},
        {"1.5", "1.5"},
        {"   10000.00", "10000.00"},
        {"", ""},
        {"12345.678", nullptr},
        {"  123456.78", nullptr},
    };
    for (const auto& c : cases) {
        const auto got = navo::storableMixerCapacity(c.typed);
        if (c.stored) {
            ASSERT_TRUE(got.has_value()) << c.typed;
            EXPECT_EQ(*got, c.stored);
        } else {
            EXPECT_FALSE(got.has_value()) << c.typed;
        }
    }

    load();
    Settings s;
    ASSERT_TRUE(navo::UNITSSAKLA(folders, s, prompter, {"Kg", "1.5", "TL"}));
    // One refused value stops the whole group. "Ton" and "$" would fit, but neither the store nor
    // s may take them, or the units would be half old and half new.
    EXPECT_FALSE(navo::UNITSSAKLA(folders, s, prompter, {"Ton", "12345.678", "$"}));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().kind, navo::MessageKind::Warning);
    EXPECT_NE(prompter.last().text.find("12345.678"), std::string::npos);
    EXPECT_EQ(s.aUnitSettings, (navo::UnitSettings{"Kg", "1.5", "TL"}));
    EXPECT_EQ(load().aUnitSettings, (navo::UnitSettings{"Kg", "1.5", "TL"}));
}

TEST_F(SettingsLoad, FailuresEndTheStartAndChangeNothing) {
    Settings s;
    // This flag and the folder below are marks set beforehand; a failed load that had already
    // written part of its result would change one of them.
    s.lUpdateAtStart = true;
    navo::Folders f;
    f.cDataRoot = "/önceki";

    navo::FolderSources noInstall = sources;
    // "ev" has no "data" folder, so the start ends before a store is opened.
    noInstall.executableFolder = dir / "ev";
    EXPECT_FALSE(navo::AYARLARIOKU(f, s, prompter, noInstall));
    EXPECT_TRUE(prompter.last().text.starts_with("Program tam kurulu değil!"));

    fs::create_directories(dir / "ev" / ".config" / "navo-qvz");
    std::ofstream(dir / "ev" / ".config" / "navo-qvz" / "NAVO_Qvz27.OSF") << "bozuk";
    // No Yes is scripted for this prompter, so the damaged store ends the load.
    // ADamagedStoreCanBeSetAsideToStartWithDefaults follows the other answer.
    EXPECT_FALSE(navo::AYARLARIOKU(f, s, prompter, sources));
    EXPECT_TRUE(prompter.last().text.starts_with("NAVO_Qvz27.OSF dosyası açılamadı!"));
    EXPECT_EQ(f.cDataRoot, "/önceki");
    EXPECT_TRUE(s.lUpdateAtStart);

    // Writers stop at a store that cannot be opened and leave their globals as they were.
    f.cSettingsFolder = dir / "ev" / ".config" / "navo-qvz";
    // The folder was set by hand because the failed loads left f untouched. The flag in memory may
    // change only after the store has accepted the value, so it stays true here.
    EXPECT_FALSE(navo::GUNCELLESAKLA(f, s, prompter, false));
    EXPECT_TRUE(s.lUpdateAtStart);
    // An unopened store gives the same empty result as a malformed rectangle, so callers have one
    // case to handle.
    EXPECT_FALSE(navo::readWindowRect(f, prompter).has_value());
}

TEST_F(SettingsLoad, ADamagedStoreCanBeSetAsideToStartWithDefaults) {
    const fs::path folder = dir / "ev" / ".config" / "navo-qvz";
    fs::create_directories(folder);
    const struct {
        const char* what;
        // A std::string can hold the zero bytes of the second case. The lengths passed with its
        // literals are needed, since a string made from a bare literal would end at the first
        // zero.
        std::string bytes;
    } damaged[] = {
        {"not a table", "bozuk"},
        {"a header claiming millions of records",
         std::string("\x03\x7E\x0C\x0C\xFF\xFF\x3F\x00\x41\x00\x02\x00", 12) + std::string(20, '\0') +
             std::string("ORrmdo\0\0\0\0\0C\0\0\0\0\x01\0", 18) + std::string(14, '\0') + "\r"},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        // The set-aside copy of the previous round must go too, otherwise this round's file would
        // get the next free name and the check for ".bozuk" would fail.
        for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
        std::ofstream(folder / "NAVO_Qvz27.OSF", std::ios::binary) << c.bytes;
        // A new prompter brings one Yes for this round and an empty message list, so the count
        // below covers this load only.
        prompter = navo::test::ScriptedPrompter({navo::Answer::Yes});
        const Settings s = load();
        Settings expected;
        expected.aReportViewerFlags = {true, false, false, false, false, false};
        expected.aReportSectionFlags.fill(true);
        EXPECT_EQ(s, expected);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_TRUE(prompter.messages[0].asked);
        EXPECT_NE(prompter.messages[0].text.find("\"NAVO_Qvz27.OSF.bozuk\" adıyla kenara alınıp"),
                  std::string::npos)
            << prompter.messages[0].text;
        // The damaged file is kept as it was, beside the new store.
        std::ifstream kept(folder / "NAVO_Qvz27.OSF.bozuk", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes);
        EXPECT_TRUE(navo::REGFREECONTROL(folder, "NAVO_Qvz27", prompter).RESULT());
    }
    // A second damaged store is set aside under the next free name.
    std::ofstream(folder / "NAVO_Qvz27.OSF", std::ios::binary) << "yine bozuk";
    // The folder is not cleared this time, so ".bozuk" from the last round is still taken.
    prompter = navo::test::ScriptedPrompter({navo::Answer::Yes});
    load();
    EXPECT_TRUE(fs::exists(folder / "NAVO_Qvz27.OSF.bozuk2"));
}

TEST_F(SettingsLoad, WindowRectMustBeFourWholeNumbers) {
    load();
    // Too few, too many, empty and non-numeric parts are refused as a whole. "1.5,2,3,4" shows
    // that a part must be a number to its end: reading only the leading 1 would wrongly accept it.
    for (const char* text : {"", "1,2,3", "1,2,3,4,5", "a,b,c,d", "1,,3,4", "1.5,2,3,4"}) {
        put({{"ORScrPos", text}});
        EXPECT_FALSE(navo::readWindowRect(folders, prompter).has_value()) << text;
    }
    put({{"ORScrPos", " 1, 2 ,3,4"}});
    EXPECT_EQ(navo::readWindowRect(folders, prompter), (std::array<int, 4>{1, 2, 3, 4}));
    // A rectangle whose text does not fit the field is refused, not cut.
    EXPECT_FALSE(navo::writeWindowRect(folders, prompter, {-32000, -32000, 100000, 100000}));
    // With its commas the refused text has 27 characters. The rectangle stored before it is still
    // there, so a refused write does not blank the field.
    EXPECT_EQ(navo::readWindowRect(folders, prompter), (std::array<int, 4>{1, 2, 3, 4}));
}
