/*
 * Checks the conversion between attribute letters and their bit mask, then the reading and
 * changing of attributes on real files in a temporary folder. An object holds both forms, filled
 * when it is constructed and kept in step when FASET or CLEARRO changes the file.
 */
#include "core/platform/file_attributes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/platform/file_helpers.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using navo::FILEATTRIBUTES;

TEST(FileAttributes, LettersAndBits) {
    struct Case {
        const char* letters;
        std::uint32_t bits;
    };
    // Case matters: in "hR" the h is ignored, while in "sD" the small s gives 0x200 and D adds
    // 0x10. N counts only when alone, so "NR" is just 0x1.
    const Case toBits[] = {
        {"RH", 0x3}, {"N", 0x80}, {"hR", 0x1}, {"", 0}, {"NR", 0x1}, {"E", 0x40}, {"O", 0x400}, {"sD", 0x210},
    };
    for (const auto& c : toBits) EXPECT_EQ(FILEATTRIBUTES::STRING2DW(c.letters), c.bits) << c.letters;

    // The way back is not an exact inverse: 0x80 and 0x40 have no letter here, and 0x400 yields
    // both O and r.
    const Case toLetters[] = {
        {"AR", 0x21}, {"", 0x80}, {"Or", 0x400}, {"", 0x40}, {"HDR", 0x13}, {"TCAOSHDRrs", 0xFFFFFFFF},
    };
    for (const auto& c : toLetters) EXPECT_EQ(FILEATTRIBUTES::DW2STRING(c.bits), c.letters) << c.bits;
}

TEST(FileAttributes, ReadsWhatLinuxHas) {
    navo::test::TempDir dir;
    std::ofstream(dir / "plain.dbf") << "x";
    std::ofstream(dir / ".hidden") << "x";
    std::ofstream(dir / "ro.dbf") << "x";
    fs::permissions(dir / "ro.dbf", fs::perms::owner_read);

    struct Case {
        fs::path file;
        std::uint32_t bits;
        const char* letters;
    };
    const Case cases[] = {
        {dir / "plain.dbf", 0x80, ""},
        {dir / ".hidden", 0x2, "H"},
        {dir / "ro.dbf", 0x1, "R"},
        {dir.path(), 0x10, "D"},
        {dir / "missing", 0xFFFFFFFF, "TCAOSHDRrs"},
    };
    for (const auto& c : cases) {
        const FILEATTRIBUTES fa(c.file);
        EXPECT_EQ(fa.DWATTRIBUTES, c.bits) << c.file;
        EXPECT_EQ(fa.CATTRIBUTES, c.letters) << c.file;
    }
}

TEST(FileAttributes, SetsAndClearsReadOnly) {
    navo::test::TempDir dir;
    const fs::path file = dir / ".gizli.dbf";
    std::ofstream(file) << "x";

    FILEATTRIBUTES fa(file);
    ASSERT_TRUE(fa.FASET("RH"));
    EXPECT_EQ(fa.CATTRIBUTES, "HR");
    // No write or execute bit may remain for owner, group or others.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all &
                  ~(fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read),
              fs::perms::none);

    // Clearing makes it writable; a name with a leading dot stays hidden.
    ASSERT_TRUE(fa.CLEARRO());
    EXPECT_EQ(fa.CATTRIBUTES, "H");
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);

    ASSERT_TRUE(FILEATTRIBUTES(file).FASET("R"));
    // The name is given in the other case and must still reach .gizli.dbf, which the next line
    // reads under its real name.
    EXPECT_TRUE(navo::FACLEARRO(dir / ".GIZLI.DBF"));
    EXPECT_EQ(FILEATTRIBUTES(file).CATTRIBUTES, "H");

    FILEATTRIBUTES missing(dir / "missing");
    EXPECT_FALSE(missing.CLEARRO());
    // The invalid value has all bits set, the read-only bit 0x1 included, so a failed clear must
    // leave it whole.
    EXPECT_EQ(missing.DWATTRIBUTES, FILEATTRIBUTES::kInvalid);
}
