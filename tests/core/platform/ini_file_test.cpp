/*
 * Checks reading and writing of INI files through typed values, and compares file bytes where the
 * layout must survive a change. Values are stored as text: numbers and logical values are turned
 * into words on writing and interpreted on reading. The last test replaces the text functions by a
 * map in memory, which shows that the typed calls and deletions go through those two overridable
 * functions.
 */
#include "core/platform/ini_file.h"

#include <gtest/gtest.h>

#include <map>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using navo::IniFile;
using navo::test::readFileBytes;
using navo::test::writeFileBytes;

TEST(IniFile, TypedValuesRoundTrip) {
    navo::test::TempDir dir;
    IniFile ini((dir / "app.ini").string());
    EXPECT_TRUE(ini.setString("Main", "Name", "  Ayşe Yılmaz  "));
    EXPECT_TRUE(ini.setInt("Main", "Count", -12));
    EXPECT_TRUE(ini.setLogic("Main", "On", true));
    EXPECT_TRUE(ini.setLogic("Main", "Off", false));
    // Blanks around a value are lost on the way through the file, while the one inside stays.
    EXPECT_EQ(ini.getString("Main", "Name"), "Ayşe Yılmaz");
    EXPECT_EQ(ini.getInt("Main", "Count"), -12);
    EXPECT_EQ(ini.getString("Main", "Count"), "-12");
    EXPECT_TRUE(ini.getLogic("Main", "On"));
    EXPECT_FALSE(ini.getLogic("Main", "Off"));
    EXPECT_EQ(ini.getString("Main", "Missing"), "");
    // Text that is no number reads as 0 and raises no error, so a caller cannot tell it from a
    // stored 0.
    EXPECT_EQ(ini.getInt("Main", "Name"), 0);
    EXPECT_EQ(ini.getStringUpper("Main", "On"), "TRUE");
    // A long value is kept whole.
    const std::string longValue(5000, 'x');
    EXPECT_TRUE(ini.setString("Main", "Long", longValue));
    EXPECT_EQ(ini.getString("Main", "Long"), longValue);
}

TEST(IniFile, LogicalWords) {
    navo::test::TempDir dir;
    const auto file = dir / "l.ini";
    writeFileBytes(file, "[L]\r\na= yes \r\nb=on\r\nc=True\r\nd=1\r\ne=Y\r\nf=T\r\ng=NO\r\nh=\r\n");
    IniFile ini(file.string());
    struct Case {
        const char* entry;
        bool value;
    };
    // Of the values tried, just "yes", "on" and "True" count as true. "1", "Y" and "T" do not, and
    // an empty or missing entry is false.
    const Case cases[] = {{"a", true},  {"b", true},  {"c", true},  {"d", false},      {"e", false},
                          {"f", false}, {"g", false}, {"h", false}, {"missing", false}};
    for (const auto& c : cases) EXPECT_EQ(ini.getLogic("L", c.entry), c.value) << c.entry;
}

TEST(IniFile, SectionsListAndDeleteInFileOrder) {
    navo::test::TempDir dir;
    const auto file = dir / "s.ini";
    writeFileBytes(file, "; settings\r\n[One]\r\nb=2\r\na=1\r\nz = last \r\n[Two]\r\na=9\r\n");
    IniFile ini(file.string());
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(ini.getSection("One"), (Pairs{{"b", "2"}, {"a", "1"}, {"z", "last"}}));
    EXPECT_EQ(ini.getSection("None"), Pairs{});

    // Updated in place: the other lines stay as they were.
    EXPECT_TRUE(ini.setString("One", "a", "10"));
    // Only the line of "a" changes. "z = last " keeps its blanks in the file although getSection
    // returns it trimmed.
    EXPECT_EQ(readFileBytes(file), "; settings\r\n[One]\r\nb=2\r\na=10\r\nz = last \r\n[Two]\r\na=9\r\n");
    EXPECT_TRUE(ini.deleteEntry("One", "b"));
    EXPECT_EQ(ini.getSection("One"), (Pairs{{"a", "10"}, {"z", "last"}}));
    // Removes the header and the remaining entries. The comment line stands before the first
    // header, belongs to no section and stays.
    EXPECT_TRUE(ini.deleteSection("One"));
    EXPECT_EQ(ini.getSection("One"), Pairs{});
    EXPECT_EQ(ini.getString("Two", "a"), "9");
    EXPECT_EQ(readFileBytes(file), "; settings\r\n[Two]\r\na=9\r\n");
}

TEST(IniFile, CreateEmptiesTheFileButNeverWin) {
    navo::test::TempDir dir;
    const auto file = dir / "c.ini";
    writeFileBytes(file, "[A]\r\nx=1\r\n");
    IniFile ini(file.string());
    EXPECT_TRUE(ini.create());
    EXPECT_EQ(readFileBytes(file), "");
    // The blanks around the name do not get it past the refusal, and no file with that name
    // appears.
    IniFile win(" win ");
    EXPECT_FALSE(win.create());
    EXPECT_FALSE(std::filesystem::exists(" win "));
    // The same object now points to another file. Its folder does not exist, so create reports
    // failure.
    ini.setFileName((dir / "missing" / "x.ini").string());
    EXPECT_FALSE(ini.create());
}

// A subclass that keeps its values elsewhere: the typed reads, writes and deletions follow it.
class MemoryIni : public IniFile {
  public:
    MemoryIni() : IniFile("unused.ini") {}
    // Keys are "section/entry", for example "S/flag".
    std::map<std::string, std::string> values;
    std::string getString(std::string_view section, std::string_view entry) override {
        const auto it = values.find(std::string(section) + "/" + std::string(entry));
        return it == values.end() ? "" : it->second;
    }
    // A missing value means deletion, and a missing entry stands for the whole section, kept here
    // under "*". This override has to handle both, because deletions arrive through it as well.
    bool setString(std::string_view section, std::optional<std::string_view> entry,
                   std::optional<std::string_view> value) override {
        const std::string key = std::string(section) + "/" + std::string(entry.value_or("*"));
        if (value)
            values[key] = std::string(*value);
        else
            values.erase(key);
        return true;
    }
};

TEST(IniFile, TypedOperationsFollowASubclass) {
    MemoryIni ini;
    ini.setLogic("S", "flag", true);
    ini.setInt("S", "n", 7);
    EXPECT_EQ(ini.values.at("S/flag"), "TRUE");
    EXPECT_EQ(ini.values.at("S/n"), "7");
    EXPECT_TRUE(ini.getLogic("S", "flag"));
    EXPECT_EQ(ini.getStringUpper("S", "flag"), "TRUE");
    // Reaches the map as a setString call without a value, which erases "S/flag".
    ini.deleteEntry("S", "flag");
    EXPECT_FALSE(ini.values.contains("S/flag"));
    // Proves that none of the calls above went around the overrides to the file named in the
    // constructor.
    EXPECT_FALSE(std::filesystem::exists("unused.ini"));
}

}  // namespace
