/*
 * Tests a registry kept in one text file, with a bracketed section for each written key and the
 * root's name at the front of its path. A call joins its sub-key to the working sub-key below the
 * object's root, works on the file and leaves a result code for LASTERROR. Objects share nothing
 * but that file, so the tests use fresh objects and hand-made edits to see what was really stored.
 * Tests that plant a store create its folder first; elsewhere the first write has to do it.
 */
#include "core/platform/registry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

using navo::test::readFileBytes;

using navo::CLASS_HKCU;
using navo::CLASS_HKLM;
using navo::CLASS_REGISTRY;
using navo::RegistryRoot;
namespace regerr = navo::regerr;

namespace {

class RegistryTest : public ::testing::Test {
  protected:
    navo::test::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration. The "config" folder does not exist yet at this point.
    std::filesystem::path file = dir / "config" / "registry.ini";
};

}  // namespace

TEST_F(RegistryTest, WorkingSubkeyAndFullSubkeyAreNormalised) {
    CLASS_REGISTRY r(file);
    // Outer blanks are removed before the backslashes at both ends, and backslashes inside the
    // path stay. A lone backslash is the exception and is kept as it is.
    EXPECT_EQ(r.WORKING_SUBKEY(" \\Software\\Example\\ "), "Software\\Example");
    EXPECT_EQ(r.WORKING_SUBKEY("\\"), "\\");
    EXPECT_EQ(r.WORKING_SUBKEY("\\\\A\\\\"), "A");

    r.WORKING_SUBKEY("A");
    struct Case {
        const char* sub;
        const char* full;
    };
    // A sub-key that is blank or only a backslash means the working key itself, so no trailing
    // backslash may appear after "A".
    const Case cases[] = {{"", "A"}, {"\\", "A"}, {" ", "A"}, {"\\B\\", "A\\B"}, {"B\\C", "A\\B\\C"}};
    for (const auto& c : cases) EXPECT_EQ(r.BUILD_FULL_SUBKEY(c.sub), c.full) << "'" << c.sub << "'";
    r.WORKING_SUBKEY("");
    // With no working key there is nothing to join, so the result must not begin with a backslash.
    EXPECT_EQ(r.BUILD_FULL_SUBKEY("B"), "B");
}

TEST_F(RegistryTest, RootAssignment) {
    CLASS_REGISTRY r(file);
    EXPECT_EQ(r.HKEY(), RegistryRoot::LocalMachine);
    EXPECT_EQ(r.HKEY(RegistryRoot::Users), RegistryRoot::Users);
    // A root that is not accepted selects LocalMachine; it does not keep Users from the call
    // before. The value 42, which is no known root, is treated the same way.
    EXPECT_EQ(r.HKEY(RegistryRoot::PerformanceData), RegistryRoot::LocalMachine);
    EXPECT_EQ(r.HKEY(static_cast<RegistryRoot>(42)), RegistryRoot::LocalMachine);

    CLASS_HKCU cu(file);
    // The root of this class is fixed: an assignment is ignored and answered with CurrentUser,
    // with no error raised.
    EXPECT_EQ(cu.HKEY(RegistryRoot::LocalMachine), RegistryRoot::CurrentUser);
    EXPECT_EQ(cu.HKEY(), RegistryRoot::CurrentUser);
}

TEST_F(RegistryTest, TextAndIntegersRoundTripWithTurkishLetters) {
    CLASS_HKLM w(file);
    w.WORKING_SUBKEY("SOFTWARE\\Gravenor_Int\\OR7Setings");
    // The text holds the characters that the file format uses itself (quotes, backslash,
    // semicolon, brackets, equals sign), so it survives only if they are escaped or read in
    // context. The two blanks at its end are expected to be gone when it is read back.
    const std::string value = "Çalışma Ğİşöü \"tırnak\" \\ ters; [köşeli] = eşit  ";
    EXPECT_EQ(w.WRITESTRING("", "ORpath", "/home/kullanıcı/NAVO Qvz"), regerr::kSuccess);
    EXPECT_EQ(w.WRITESTRING("Alt Anahtar Şğ", "Değer İ", value), regerr::kSuccess);
    // An empty value name addresses the key's default value, which is separate from its named
    // values.
    EXPECT_EQ(w.WRITESTRING("", "", "varsayılan"), regerr::kSuccess);
    EXPECT_EQ(w.WRITESTRING("", "Satırlar", "bir\r\niki\tüç"), regerr::kSuccess);
    EXPECT_EQ(w.WRITEINT("", "Sayı", -5), regerr::kSuccess);

    // A fresh object reads what the file holds; names compare without regard to ASCII case.
    CLASS_HKLM r(file);
    r.WORKING_SUBKEY("software\\GRAVENOR_INT\\or7setings");
    EXPECT_EQ(r.GETSTRING("", "orpath"), "/home/kullanıcı/NAVO Qvz");
    EXPECT_EQ(r.GETSTRING("Alt Anahtar Şğ", "Değer İ"), "Çalışma Ğİşöü \"tırnak\" \\ ters; [köşeli] = eşit");
    EXPECT_EQ(r.LASTERROR(), regerr::kSuccess);
    EXPECT_EQ(r.GETSTRING("", ""), "varsayılan");
    EXPECT_EQ(r.GETSTRING("", "Satırlar"), "bir\r\niki\tüç");
    EXPECT_EQ(r.GETINT("", "Sayı"), -5);

    // Another root does not see the key.
    CLASS_HKCU cu(file);
    cu.WORKING_SUBKEY("SOFTWARE\\Gravenor_Int\\OR7Setings");
    EXPECT_EQ(cu.GETSTRING("", "ORpath"), "");
    // The same path below another root is a different key, and the empty text alone would not tell
    // that it is missing.
    EXPECT_EQ(cu.LASTERROR(), regerr::kNotFound);

    const std::string text = readFileBytes(file);
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Gravenor_Int\\OR7Setings]\n"), std::string::npos);
    // Integers are stored as 32-bit two's complement in hex: -5 is 0x100000000 - 5, which gives
    // fffffffb.
    EXPECT_NE(text.find("\"Sayı\"=dword:fffffffb\n"), std::string::npos);
}

TEST_F(RegistryTest, MissingOrMistypedValuesReadEmpty) {
    CLASS_HKLM r(file);
    EXPECT_EQ(r.GETSTRING("Yok", "x"), "");
    EXPECT_EQ(r.LASTERROR(), regerr::kNotFound);
    EXPECT_EQ(r.GETINT("Yok", "x"), 0);
    EXPECT_EQ(r.LASTERROR(), regerr::kNotFound);

    ASSERT_EQ(r.WRITEINT("K", "int", 7), regerr::kSuccess);
    ASSERT_EQ(r.WRITESTRING("K", "text", "7"), regerr::kSuccess);
    // The value exists but has the wrong type, so the result is empty while LASTERROR reports
    // success. Only that code separates this case from a missing value. Nothing is converted
    // either: the text "7" reads as the integer 0.
    EXPECT_EQ(r.GETSTRING("K", "int"), "");
    EXPECT_EQ(r.LASTERROR(), regerr::kSuccess);
    EXPECT_EQ(r.GETINT("K", "text"), 0);
    EXPECT_EQ(r.GETSTRING("K", "missing"), "");
    EXPECT_EQ(r.LASTERROR(), regerr::kNotFound);

    // A value of a type the store does not write (added by hand) reads as empty and survives writes.
    {
        // The file is changed while r is alive, so the reads below pass only if r goes back to the
        // file and does not rely on what it held before.
        std::ofstream out(file, std::ios::app);
        out << "\n[HKEY_LOCAL_MACHINE\\Elle]\n; yorum\n\"Genişletilen\"=hex(2):25,00\n";
    }
    EXPECT_EQ(r.GETSTRING("Elle", "Genişletilen"), "");
    EXPECT_EQ(r.LASTERROR(), regerr::kSuccess);
    ASSERT_EQ(r.WRITESTRING("Elle", "yeni", "1"), regerr::kSuccess);
    const std::string text = readFileBytes(file);
    // The new value goes directly after the last line of its section, and the comment and the
    // unknown type before it stay as they were.
    EXPECT_NE(text.find("; yorum\n\"Genişletilen\"=hex(2):25,00\n\"yeni\"=\"1\"\n"), std::string::npos);
}

// Hand-edited store files: a key that has no section of its own (only a sub-key below it, or a root)
// reads as missing and takes a value when one is written.
TEST_F(RegistryTest, KeysWithoutASectionOfTheirOwnReadAsMissing) {
    struct Case {
        const char* what;
        const char* store;
        const char* subkey;
    };
    // In the last case the unclosed line is no key, so the "v" below it belongs to nothing and
    // must not be found. The write then has to add a proper section of its own.
    const Case cases[] = {
        {"only a sub-key of the key", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ayar\\Alt]\n\"v\"=\"1\"\n",
         "SOFTWARE\\Ayar"},
        {"only the key's parent", "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n", "SOFTWARE\\Ayar"},
        {"the root itself", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ayar\\Alt]\n", ""},
        {"an empty store", "", ""},
        {"a key line without its closing bracket", "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Ayar\n\"v\"=\"1\"\n",
         "SOFTWARE\\Ayar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(file.parent_path());
        {
            // Truncating drops what the previous case wrote, so each case starts from exactly its
            // own store text.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << c.store;
        }
        CLASS_HKLM r(file);
        EXPECT_EQ(r.GETSTRING(c.subkey, "v"), "");
        EXPECT_EQ(r.LASTERROR(), regerr::kNotFound);
        EXPECT_EQ(r.GETINT(c.subkey, "v"), 0);
        EXPECT_EQ(r.LASTERROR(), regerr::kNotFound);
        EXPECT_EQ(r.WRITESTRING(c.subkey, "v", "yeni"), regerr::kSuccess);
        // This second write must land in the section that the first one created; both values are
        // read back afterwards to show that neither displaced the other.
        EXPECT_EQ(r.WRITEINT(c.subkey, "n", 5), regerr::kSuccess);
        EXPECT_EQ(r.GETSTRING(c.subkey, "v"), "yeni");
        EXPECT_EQ(r.GETINT(c.subkey, "n"), 5);
    }
}

TEST_F(RegistryTest, AByteOrderMarkAtTheStartLosesNoSection) {
    std::filesystem::create_directories(file.parent_path());
    for (const char* eol : {"\n", "\r\n"}) {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            // The mark stands directly before the bracket. Taken as part of the line, it would
            // keep the line from starting with "[", and the section with its value would be lost.
            out << "\xEF\xBB\xBF[HKEY_CURRENT_USER\\Software\\Navo]" << eol << "\"cDataPath\"=\"/veri\""
                << eol;
        }
        CLASS_HKCU r(file);
        EXPECT_EQ(r.GETSTRING("Software\\Navo", "cDataPath"), "/veri") << (eol[0] == '\r' ? "CRLF" : "LF");
        EXPECT_EQ(r.LASTERROR(), regerr::kSuccess);
        // A write keeps the section and does not put the mark inside a key name.
        EXPECT_EQ(r.WRITEINT("Software\\Navo", "n", 1), regerr::kSuccess);
        EXPECT_EQ(readFileBytes(file).find("\xEF\xBB\xBF"), std::string::npos);
        // A new object reads the rewritten file, which shows that the value survived the removal
        // of the mark.
        EXPECT_EQ(CLASS_HKCU(file).GETSTRING("Software\\Navo", "cDataPath"), "/veri");
    }
}

// The store holds the user's settings: a new store is private, its lock is never taken through a link
// planted under its name, and a store made more open by its owner stays so.
TEST_F(RegistryTest, TheStoreIsPrivateAndItsLockFollowsNoLink) {
    std::filesystem::create_directories(file.parent_path());
    // The link points at a file that does not exist. Creating the lock through it would create
    // "kurban", so the absence of that file below proves that the link was not followed. The write
    // has to succeed all the same.
    std::filesystem::create_symlink(dir / "kurban", file.parent_path() / "registry.ini.lock");
    CLASS_HKLM r(file);
    ASSERT_EQ(r.WRITESTRING("K", "v", "1"), regerr::kSuccess);
    EXPECT_EQ(r.GETSTRING("K", "v"), "1");
    EXPECT_FALSE(std::filesystem::exists(dir / "kurban"));
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
    // Widened by hand to show that the private mode applies when the store is created: a later
    // write must carry over the current mode and not go back to 0600.
    std::filesystem::permissions(file, std::filesystem::perms(0640));
    ASSERT_EQ(r.WRITESTRING("K", "v", "2"), regerr::kSuccess);
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
}

TEST_F(RegistryTest, LongTextsAreCutOnWriteAndOnRead) {
    CLASS_HKLM r(file);
    const std::string longText(3000, 'x');
    // The cut is silent: 3000 characters are reduced to 2046 and the write still reports success.
    ASSERT_EQ(r.WRITESTRING("K", "v", longText), regerr::kSuccess);
    EXPECT_EQ(r.GETSTRING("K", "v"), std::string(2046, 'x'));

    // Cutting counts characters and never splits a letter.
    std::string turkish;
    for (int i = 0; i < 2100; ++i) turkish += "ş";
    ASSERT_EQ(r.WRITESTRING("K", "t", turkish), regerr::kSuccess);
    // The letter takes two bytes in UTF-8, so 2046 characters make 4092 bytes. A limit counted in
    // bytes would give half as many letters.
    EXPECT_EQ(r.GETSTRING("K", "t").size(), 2046u * 2);

    // A hand-made value longer than a read returns gives its first characters and "more data".
    {
        std::ofstream out(file, std::ios::app);
        // The value is planted by hand because WRITESTRING would shorten it first. A read returns
        // up to 2047 characters, one more than a write stores, so text written through the class
        // does not reach this limit.
        out << "\n[HKEY_LOCAL_MACHINE\\Uzun]\n\"v\"=\"" << std::string(2100, 'y') << "\"\n";
    }
    EXPECT_EQ(r.GETSTRING("Uzun", "v"), std::string(2047, 'y'));
    EXPECT_EQ(r.LASTERROR(), regerr::kMoreData);
}

TEST_F(RegistryTest, KeysAreCreatedListedAndDeleted) {
    CLASS_HKLM r(file);
    r.WORKING_SUBKEY("SOFTWARE");
    // The missing parent "Firma" is created along the way, as the listing below depends on it.
    EXPECT_EQ(r.CREATEKEY("Firma\\Beta"), regerr::kSuccess);
    EXPECT_EQ(r.CREATESUBKEY("Firma\\alfa"), regerr::kSuccess);
    EXPECT_EQ(r.WRITESTRING("Firma\\Çam\\Alt", "v", "1"), regerr::kSuccess);

    // The names are those of direct sub-keys, not of values. The order ignores ASCII case, since
    // by plain bytes "Beta" would come before "alfa". "Çam" is listed although only its sub-key
    // was written to.
    EXPECT_EQ(r.GET_SUBKEY_VALUENAMES("Firma"), (std::vector<std::string>{"alfa", "Beta", "Çam"}));
    EXPECT_EQ(r.LASTERROR(), regerr::kSuccess);
    // An empty list has two meanings, told apart by LASTERROR: success for a key without sub-keys,
    // not found for a key that does not exist.
    EXPECT_TRUE(r.GET_SUBKEY_VALUENAMES("Firma\\Beta").empty());
    EXPECT_EQ(r.LASTERROR(), regerr::kSuccess);
    EXPECT_TRUE(r.GET_SUBKEY_VALUENAMES("Yok").empty());
    EXPECT_EQ(r.LASTERROR(), regerr::kNotFound);

    // A key with sub-keys stays; a leaf goes with its values; its parent stays.
    EXPECT_EQ(r.DELETESUBKEY("Firma\\Çam"), regerr::kAccessDenied);
    EXPECT_EQ(r.DELETESUBKEY("Firma\\Çam\\Alt"), regerr::kSuccess);
    EXPECT_EQ(r.GETSTRING("Firma\\Çam\\Alt", "v"), "");
    // "Çam" outlives its only sub-key, so it counts as a key of its own, not merely as part of a
    // longer path.
    EXPECT_EQ(r.GET_SUBKEY_VALUENAMES("Firma"), (std::vector<std::string>{"alfa", "Beta", "Çam"}));
    EXPECT_EQ(r.DELETESUBKEY("Firma\\Yok"), regerr::kNotFound);

    EXPECT_EQ(r.WRITESTRING("Firma", "a", "1"), regerr::kSuccess);
    // Value names ignore ASCII case in deletions too: "A" removes "a", and the second deletion
    // then finds nothing.
    EXPECT_EQ(r.DELETEVALUE("Firma", "A"), regerr::kSuccess);
    EXPECT_EQ(r.GETSTRING("Firma", "a"), "");
    EXPECT_EQ(r.DELETEVALUENAME("Firma", "a"), regerr::kNotFound);
    EXPECT_EQ(r.FLUSH(), regerr::kSuccess);
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenReportsAWriteFault) {
    // The config "folder" is a plain file, so no store can be written below it.
    std::ofstream(dir / "config") << "x";
    CLASS_HKLM r(file);
    EXPECT_EQ(r.WRITESTRING("K", "v", "1"), regerr::kWriteFault);
    EXPECT_EQ(r.LASTERROR(), regerr::kWriteFault);
    EXPECT_EQ(r.CREATEKEY("K"), regerr::kWriteFault);
    // Reading from a store that cannot exist is an ordinary miss, so the code left by the failed
    // writes is replaced with not found.
    EXPECT_EQ(r.GETSTRING("K", "v"), "");
    EXPECT_EQ(r.LASTERROR(), regerr::kNotFound);
}

TEST(RegistryFile, DefaultFileFollowsTheConfigFolder) {
    using navo::fixedEnvironment;
    EXPECT_EQ(navo::defaultRegistryFile(fixedEnvironment({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})),
              "/c/navo-qvz/registry.ini");
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME, so the store never depends on the
    // current directory.
    EXPECT_EQ(navo::defaultRegistryFile(fixedEnvironment({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}})),
              "/h/.config/navo-qvz/registry.ini");
    // With neither variable set the path is empty; no other folder is guessed.
    EXPECT_TRUE(navo::defaultRegistryFile(fixedEnvironment({})).empty());
}

TEST_F(RegistryTest, AWriteReadsBackAsWrittenOrFails) {
    std::filesystem::create_directories(file.parent_path());
    struct Case {
        const char* what;
        std::string content;
        bool writable;
    };
    const Case cases[] = {
        // Marks an editor put at the start, once or more, are no part of the first key.
        {"one mark", "\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\Firma]\n\"a\"=\"1\"\n", true},
        {"repeated marks", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\Firma]\n\"a\"=\"1\"\n",
         true},
        // A line kept as it was read that would read as a key once written: the write is refused.
        {"stray carriage return", "[HKEY_LOCAL_MACHINE\\Firma]\r\r\n\"a\"=\"1\"\n", false},
    };
    for (const auto& c : cases) {
        navo::test::writeFileBytes(file, c.content);
        CLASS_HKLM r(file);
        const auto rc = r.WRITESTRING("Firma", "b", "2");
        if (c.writable) {
            EXPECT_EQ(rc, regerr::kSuccess) << c.what;
            EXPECT_EQ(r.GETSTRING("Firma", "b"), "2") << c.what;
            // The old value shows that the new one joined the existing section. Had a mark stayed
            // attached to the key line, "a" would no longer be found under this key.
            EXPECT_EQ(r.GETSTRING("Firma", "a"), "1") << c.what;
        } else {
            EXPECT_EQ(rc, regerr::kWriteFault) << c.what;
            // A refused write leaves the file byte for byte as it was, so the check has to come
            // before the store is replaced.
            EXPECT_EQ(readFileBytes(file), c.content) << c.what;
        }
    }
}
