/*
 * Runs the settings table store, REGFREECONTROL, against real files in a temporary folder. A test
 * leaves the table absent or prepares it with makeTable, constructs a store, and reads and writes
 * text values by field name. Layout differences, a missing record and a read-only file are
 * expected to be mended while the store opens; damage and locks are expected to end in a message.
 * What reached the disk is checked through a second store or a plain DbfTable, and inner blocks
 * end the first store before the file is opened again.
 */
#include "core/settings/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/db/dbf_table.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using navo::DbfField;
using navo::REGFREECONTROL;

namespace {

// The table's fields match the store's list (the table layer keeps names in upper case).
void expectStoreFields(const navo::DbfTable& t) {
    const auto& want = REGFREECONTROL::GETDBFSTRUCT();
    // The count is asserted first because the loop indexes t.fields() by the store's list, and a
    // shorter table would be read past its end. The assertion leaves only this helper, so the
    // calling test goes on.
    ASSERT_EQ(t.fieldCount(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // fieldPos counts from 1, so the field at index 0 is expected at position 1.
        EXPECT_EQ(t.fieldPos(want[i].name), i + 1) << want[i].name;
        EXPECT_EQ(t.fields()[i].type, 'C');
        EXPECT_EQ(t.fields()[i].width, want[i].width) << want[i].name;
    }
}

// The framework builds a new fixture for each test, so a test starts with its own folder and
// message list. Stores are locals of the test bodies and are destroyed before both.
class SettingsStore : public ::testing::Test {
  protected:
    // The stem must equal the table name handed to the stores, or a test would prepare one file
    // while the store opens another.
    fs::path file() const { return dir / "NAVO_Qvz27.OSF"; }

    // A table with the given fields and, when `values` is not empty, one record holding them.
    void makeTable(const std::vector<DbfField>& fields,
                   const std::vector<std::pair<std::string, std::string>>& values) {
        ASSERT_TRUE(navo::DbfTable::create(file(), fields));
        // Without values the table keeps zero records, the state ATableWithoutRecordGetsOne starts
        // from.
        if (values.empty()) return;
        navo::DbfTable t;
        ASSERT_TRUE(t.open(file()));
        ASSERT_TRUE(t.append());
        for (const auto& [name, value] : values) ASSERT_TRUE(t.fieldPut(name, value)) << name;
        ASSERT_TRUE(t.commit());
    }

    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
};

}  // namespace

TEST_F(SettingsStore, AMissingTableIsCreatedWithOneBlankRecord) {
    {
        REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
        ASSERT_TRUE(store.RESULT());
        for (const auto& [name, value] : store.GETVTABLE()) EXPECT_EQ(value, "") << name;
        EXPECT_TRUE(store.KAPAT());
    }
    EXPECT_TRUE(prompter.messages.empty());
    navo::DbfTable t;
    ASSERT_TRUE(t.open(file(), navo::DbShare::Shared, navo::DbAccess::ReadOnly));
    expectStoreFields(t);
    EXPECT_EQ(t.lastRec(), 1u);
    EXPECT_EQ(REGFREECONTROL::GETDBFSTRUCT().size(), 9u);
    // Index 8 is the last of the nine fields. Its width of 8 is the limit behind the capacity
    // cases: "10000.00" just fits, while "12345.678" has nine characters.
    EXPECT_EQ(REGFREECONTROL::GETDBFSTRUCT()[8], (DbfField{"ORMixCapa", 'C', 8, 0}));
}

TEST_F(SettingsStore, ValuesRoundTripTrimmedAndByNameWithoutCase) {
    {
        REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
        ASSERT_TRUE(store.RESULT());
        EXPECT_TRUE(store.PUTSTR("orparbir", "Krş"));
        EXPECT_TRUE(store.PUTSTR("ORAgrBir", "  Kg  "));
        EXPECT_TRUE(store.PUTSTR("ORScrPos", "10,20,800,600"));
        EXPECT_FALSE(store.PUTSTR("Yok", "1"));
        EXPECT_FALSE(store.PUTSTR("ORMixCapa", "12345.678"));  // wider than the field: refused, not cut
        EXPECT_TRUE(store.PUTSTR("ORMixCapa", "1000.00"));
        EXPECT_TRUE(store.KAPAT());
    }
    // A second store on the same file shows that the values were written to disk and not merely
    // held by the first one.
    REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
    ASSERT_TRUE(store.RESULT());
    // Answers come back in the order asked. An unknown name ("Yok") and a field never written
    // (ORrmdo) both give an empty text, so the caller cannot tell them apart by value.
    EXPECT_EQ(store.GETSTRS({"ORParBir", "ORAgrBir", "orscrpos", "ORMixCapa", "Yok", "ORrmdo"}),
              (std::vector<std::string>{"Krş", "Kg", "10,20,800,600", "1000.00", "", ""}));
    EXPECT_TRUE(store.PUTSTRS({"ORrmdo", "ORSakla"}, {"1", "0"}));
    EXPECT_EQ(store.GETSTR("ORrmdo"), "1");
    EXPECT_EQ(store.GETSTR("ORSakla"), "0");
}

TEST_F(SettingsStore, AnOlderTableIsRebuiltKeepingValuesByName) {
    makeTable({{"ORrmdo", 'C', 1, 0},
               {"ORSakla", 'C', 1, 0},
               {"ORRapFor", 'C', 13, 0},
               {"ORParBir", 'C', 10, 0},
               {"ORAgrBir", 'C', 10, 0},
               {"ESKIALAN", 'C', 5, 0}},
              {{"ORrmdo", "1"},
               {"ORSakla", "1"},
               {"ORRapFor", "2,5,"},
               {"ORParBir", "TL"},
               {"ORAgrBir", "Kilogramlar"},
               {"ESKIALAN", "x"}});
    {
        REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
        ASSERT_TRUE(store.RESULT());
        EXPECT_EQ(store.GETSTR("ORrmdo"), "1");
        EXPECT_EQ(store.GETSTR("ORSakla"), "1");
        EXPECT_EQ(store.GETSTR("ORRapFor"), "2,5,");
        EXPECT_EQ(store.GETSTR("ORParBir"), "TL");
        EXPECT_EQ(store.GETSTR("ORAgrBir"), "");  // "Kilogramlar" no longer fits: dropped, not cut
        // These two are empty for different reasons: ESKIALAN has no place in the new layout and
        // goes with its value, while ORMixCapa is new and starts blank.
        EXPECT_EQ(store.GETSTR("ESKIALAN"), "");
        EXPECT_EQ(store.GETSTR("ORMixCapa"), "");
    }
    EXPECT_TRUE(prompter.messages.empty());
    navo::DbfTable t;
    ASSERT_TRUE(t.open(file(), navo::DbShare::Shared, navo::DbAccess::ReadOnly));
    expectStoreFields(t);
    EXPECT_EQ(t.lastRec(), 1u);
    // Nothing is left beside the store.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsStore, ATableWithTheSameCountButOtherWidthsIsRebuilt) {
    // This is a copy, so narrowing a field below leaves the store's own list as it was.
    auto fields = REGFREECONTROL::GETDBFSTRUCT();
    fields[8].width = 6;  // ORMixCapa
    makeTable(fields, {{"ORMixCapa", "1000.0"}, {"ORParBir", "$"}});
    REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
    ASSERT_TRUE(store.RESULT());
    // Eight characters fit only once the field is back at width 8, so this write succeeds only if
    // the rebuild compared widths as well as the field count.
    EXPECT_TRUE(store.PUTSTR("ORMixCapa", "10000.00"));
    EXPECT_EQ(store.GETSTR("ORMixCapa"), "10000.00");
    EXPECT_EQ(store.GETSTR("ORParBir"), "$");
}

TEST_F(SettingsStore, ATableWithoutRecordGetsOne) {
    makeTable(REGFREECONTROL::GETDBFSTRUCT(), {});
    REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
    ASSERT_TRUE(store.RESULT());
    EXPECT_TRUE(store.PUTSTR("ORrmdo", "1"));
    EXPECT_EQ(store.GETSTR("ORrmdo"), "1");
}

TEST_F(SettingsStore, AReadOnlyTableIsMadeWritable) {
    makeTable(REGFREECONTROL::GETDBFSTRUCT(), {{"ORSakla", "1"}});
    // The default option replaces the whole permission set, so the owner's write bit is gone
    // before the store opens the file.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read);
    {
        REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
        ASSERT_TRUE(store.RESULT());
        EXPECT_TRUE(store.PUTSTR("ORSakla", "0"));
    }
    EXPECT_NE(fs::status(file()).permissions() & fs::perms::owner_write, fs::perms::none);
    REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
    EXPECT_EQ(store.GETSTR("ORSakla"), "0");
}

TEST_F(SettingsStore, FailuresAreToldAndLeaveTheFileAlone) {
    // A damaged table.
    std::ofstream(file(), std::ios::binary) << "not a table";
    {
        REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
        EXPECT_FALSE(store.RESULT());
        // A store that failed to open still answers calls: reads give an empty text and writes
        // return false. Neither adds a message, as the count of one below shows.
        EXPECT_EQ(store.GETSTR("ORrmdo"), "");
        EXPECT_FALSE(store.PUTSTR("ORrmdo", "1"));
    }
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Hata...");
    EXPECT_TRUE(prompter.last().text.starts_with("NAVO_Qvz27.OSF dosyası açılamadı! : "))
        << prompter.last().text;
    std::ifstream in(file(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a table");

    // A table another user holds open.
    fs::remove(file());
    makeTable(REGFREECONTROL::GETDBFSTRUCT(), {{"ORSakla", "1"}});
    navo::DbfTable holder;
    // The holder stays open to the end of the test, so its exclusive hold is in force when the
    // store tries the same file.
    ASSERT_TRUE(holder.open(file(), navo::DbShare::Exclusive));
    REGFREECONTROL store(dir.path(), "NAVO_Qvz27", prompter);
    EXPECT_FALSE(store.RESULT());
    EXPECT_TRUE(prompter.last().text.starts_with("NAVO_Qvz27.OSF dosyası açılamadı! : "));

    // A folder where no table can be created.
    navo::test::ScriptedPrompter p2;
    // A separate prompter starts with no messages, so the count below belongs to this failure
    // alone. The parent folder is missing too, and the store does not create it.
    REGFREECONTROL nowhere(dir / "yok" / "klasör", "NAVO_Qvz27", p2);
    EXPECT_FALSE(nowhere.RESULT());
    ASSERT_EQ(p2.messages.size(), 1u);
    EXPECT_EQ(p2.last().text, "NAVO_Qvz27.OSF dosyası oluşturulamadı...");
}
