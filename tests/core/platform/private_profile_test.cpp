#include "core/platform/private_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <string>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using navo::ProfileFileMode;
using navo::profileKeys;
using navo::readProfileInt;
using navo::readProfileString;
using navo::writeProfileString;
using navo::test::readFileBytes;
using navo::test::writeFileBytes;

mode_t fileMode(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

const char kSample[] =
    "orphan=before any section\r\n"
    "; a comment=not a key\r\n"
    "[ftp]\r\n"
    "User = ali \r\n"
    "DIRECTORY=/pub/[old]\r\n"
    "Quoted=\"  two blanks  \"\r\n"
    "single='x'\r\n"
    "user=second\r\n"
    "Number= -17 apples\r\n"
    "[ Other ]\r\n"
    "USER=veli\r\n"
    "[FTP]\r\n"
    "LATE=in a repeated section\r\n";

TEST(PrivateProfile, ReadsKeysByTheirWholeNameInAnyCase) {
    navo::test::TempDir dir;
    const auto file = dir / "sample.ini";
    writeFileBytes(file, kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"FTP", "USER", "ali"},               // lower-case header, blanks around "=" and the value
        {"FTP", "directory", "/pub/[old]"},   // a "[" inside a value neither ends the section nor the value
        {"FTP", "Quoted", "  two blanks  "},  // one pair of quotes dropped, what is inside kept
        {"FTP", "SINGLE", "x"},
        {"FTP", "ser", "<none>"},     // names compare whole
        {"FTP", "orphan", "<none>"},  // a line before every section belongs to none
        {"FTP", "; a comment", "<none>"},
        {"FTP", "LATE", "<none>"},  // the first section of a name counts
        {"other", "user", "veli"},  // blanks inside the brackets do not count
        {"missing", "USER", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readProfileString(file, c.section, c.key, "<none>"), c.expected)
            << "[" << c.section << "] " << c.key;
    EXPECT_EQ(readProfileString(dir / "absent.ini", "FTP", "USER", "fb"), "fb");
    EXPECT_EQ(profileKeys(file, "Ftp"),
              (std::vector<std::string>{"User", "DIRECTORY", "Quoted", "single", "Number"}));
    EXPECT_TRUE(profileKeys(file, "missing").empty());
}

TEST(PrivateProfile, ReadsWholeNumbers) {
    navo::test::TempDir dir;
    const auto file = dir / "n.ini";
    writeFileBytes(file, "[N]\nA=42\nB= -17 apples\nC=abc\nD=99999999999\nE=-99999999999\nF=+8\n");
    EXPECT_EQ(readProfileInt(file, "N", "A"), 42);
    EXPECT_EQ(readProfileInt(file, "N", "B"), -17);
    EXPECT_EQ(readProfileInt(file, "N", "C", 5), 0);  // there, but no number
    EXPECT_EQ(readProfileInt(file, "N", "D"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(readProfileInt(file, "N", "E"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(readProfileInt(file, "N", "F"), 8);
    EXPECT_EQ(readProfileInt(file, "N", "G", 5), 5);
}

TEST(PrivateProfile, ANewFileIsPrivateWithCrLfLines) {
    navo::test::TempDir dir;
    const auto file = dir / "new.ini";
    EXPECT_TRUE(writeProfileString(file, "FTP", "USER", "ali"));
    EXPECT_TRUE(writeProfileString(file, "FTP", "SERVER", "ftp.example.org"));
    EXPECT_TRUE(writeProfileString(file, "Other", "X", " padded "));
    EXPECT_EQ(readFileBytes(file),
              "[FTP]\r\nUSER=ali\r\nSERVER=ftp.example.org\r\n[Other]\r\nX=\" padded \"\r\n");
    EXPECT_EQ(fileMode(file), 0600u);
    EXPECT_EQ(readProfileString(file, "other", "x"), " padded ");
}

// A file of secrets that others could read becomes private at every write, also when the value it
// already holds is written again; an ordinary file keeps its mode.
TEST(PrivateProfile, AFileOfSecretsBecomesPrivateEvenWhenNothingChanges) {
    navo::test::TempDir dir;
    const auto file = dir / "NVTFTP.INI";
    for (const auto& [mode, expected] :
         {std::pair{ProfileFileMode::Private, 0600u}, std::pair{ProfileFileMode::Kept, 0644u}}) {
        ASSERT_TRUE(writeProfileString(file, "FTP", "PASSWORD", "gizli"));
        ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        EXPECT_TRUE(writeProfileString(file, "FTP", "PASSWORD", "gizli", mode));
        EXPECT_EQ(fileMode(file), expected);
        EXPECT_EQ(readProfileString(file, "FTP", "PASSWORD"), "gizli");
    }
}

TEST(PrivateProfile, AWriteKeepsEveryOtherLineOfAWindows1254File) {
    navo::test::TempDir dir;
    const auto file = dir / "old.ini";
    // "Şube" and "Müdür" in Windows-1254, LF line ends, no line end at the very end.
    const std::string before =
        "; \xDE"
        "ube ayarlar\xFD\n"
        "[FTP]\n"
        "USER=M\xFC"
        "d\xFC"
        "r\n"
        "  SERVER = old.example.org  \n"
        "\n"
        "[Other]\n"
        "KEEP=1";
    writeFileBytes(file, before);
    ::chmod(file.c_str(), 0640);
    EXPECT_EQ(readProfileString(file, "FTP", "USER"), "Müdür");

    EXPECT_TRUE(writeProfileString(file, "ftp", "SERVER", "new.example.org"));  // replaced in place
    EXPECT_TRUE(writeProfileString(file, "FTP", "DIRECTORY", "Şube"));          // after the last key line
    EXPECT_TRUE(writeProfileString(file, "Other", "ADDED", "yes"));  // after the unterminated last line
    EXPECT_EQ(readFileBytes(file),
              "; \xDE"
              "ube ayarlar\xFD\n"
              "[FTP]\n"
              "USER=M\xFC"
              "d\xFC"
              "r\n"
              "SERVER=new.example.org\n"
              "DIRECTORY=\xDE"
              "ube\n"
              "\n"
              "[Other]\n"
              "KEEP=1\n"
              "ADDED=yes\n");
    EXPECT_EQ(readProfileString(file, "FTP", "DIRECTORY"), "Şube");
    EXPECT_EQ(fileMode(file), 0640u);
}

TEST(PrivateProfile, DeletesKeysAndSections) {
    navo::test::TempDir dir;
    const auto file = dir / "d.ini";
    writeFileBytes(file, "[A]\r\nX=1\r\nY=2\r\nx=3\r\n[B]\r\nX=4\r\n[a]\r\nZ=5\r\n[C]\r\nW=6\r\n");
    EXPECT_TRUE(writeProfileString(file, "A", "X", std::nullopt));
    EXPECT_EQ(readFileBytes(file), "[A]\r\nY=2\r\n[B]\r\nX=4\r\n[a]\r\nZ=5\r\n[C]\r\nW=6\r\n");
    EXPECT_TRUE(writeProfileString(file, "a", std::nullopt, std::nullopt));
    EXPECT_EQ(readFileBytes(file), "[B]\r\nX=4\r\n[C]\r\nW=6\r\n");
    EXPECT_EQ(readProfileString(file, "B", "X"), "4");

    // Removing what is not there neither fails nor creates a file.
    EXPECT_TRUE(writeProfileString(file, "B", "nothing", std::nullopt));
    EXPECT_TRUE(writeProfileString(dir / "none.ini", "B", std::nullopt, std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.ini"));
}

TEST(PrivateProfile, RefusesWhatALineCannotHoldAndLeavesTheFile) {
    navo::test::TempDir dir;
    const auto file = dir / "r.ini";
    writeFileBytes(file, "[A]\nX=1\n");
    using std::string_view;
    EXPECT_FALSE(writeProfileString(file, "A", "X", "two\nlines"));
    EXPECT_FALSE(writeProfileString(file, "A", "X", "cr\r"));
    EXPECT_FALSE(writeProfileString(file, "A", "X", string_view("zero\0byte", 9)));
    EXPECT_FALSE(writeProfileString(file, "A", "K=V", "1"));
    EXPECT_FALSE(writeProfileString(file, "A", "", "1"));
    EXPECT_FALSE(writeProfileString(file, "A]", "X", "1"));
    EXPECT_FALSE(writeProfileString(file, " ", "X", "1"));
    EXPECT_FALSE(writeProfileString(file, "A", ";X", "1"));
    // Text that is not UTF-8 would not read back as written.
    EXPECT_FALSE(writeProfileString(file, "B\xF6l\xFCm", "X", "1"));
    EXPECT_FALSE(writeProfileString(file, "A", "X", "de\xF0" "er"));
    EXPECT_EQ(readFileBytes(file), "[A]\nX=1\n");
    // Nor would a character that a Windows-1254 file cannot hold; Turkish letters it holds.
    writeFileBytes(file, "[A]\nX=de\xF0" "er\n");
    EXPECT_FALSE(writeProfileString(file, "A", "Y", "\xE6\x97\xA5\xE6\x9C\xAC"));
    EXPECT_EQ(readFileBytes(file), "[A]\nX=de\xF0" "er\n");
    EXPECT_TRUE(writeProfileString(file, "A", "Y", "şğü"));
    EXPECT_EQ(readProfileString(file, "A", "Y"), "şğü");
    writeFileBytes(file, "[A]\nX=1\n");
    // A folder in the file's place can be neither read nor replaced.
    std::filesystem::create_directory(dir / "folder.ini");
    EXPECT_FALSE(writeProfileString(dir / "folder.ini", "A", "X", "1"));
    EXPECT_EQ(readProfileString(dir / "folder.ini", "A", "X", "fb"), "fb");
}

TEST(PrivateProfile, ValuesRoundTripWithoutALengthLimit) {
    navo::test::TempDir dir;
    const auto file = dir / "v.ini";
    const std::string values[] = {
        "",         "plain",  "  leading", "trailing  ",    "\"quoted\"",
        "'single'", "\"half", "a[b]c=d",   "ç ğ ı ö ş ü İ", std::string(5000, 'x'),
    };
    for (const auto& v : values) {
        ASSERT_TRUE(writeProfileString(file, "S", "K", v)) << v;
        EXPECT_EQ(readProfileString(file, "S", "K", "<none>"), v);
    }
    EXPECT_EQ(profileKeys(file, "S"), std::vector<std::string>{"K"});
}

TEST(PrivateProfile, LooksAKeyUpInTheTextOfOneSection) {
    const char text[] = "USER=ali\r\nDIRECTORY= /pub \r\n[NEXT]\r\nSERVER=x\r\n";
    EXPECT_EQ(navo::profileValueInText(text, "directory"), "/pub");
    EXPECT_EQ(navo::profileValueInText(text, "SERVER", "none"), "none");  // beyond the section
}

}  // namespace
