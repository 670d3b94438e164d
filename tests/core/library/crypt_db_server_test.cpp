/*
 * Checks that CRYPTDBSERVER enciphers text fields on the way into a DBF table and deciphers them
 * on the way out, by reading the same file once through it and once through a plain DbfTable. The
 * key and the fields left plain depend on the library type, which comes from the file name unless
 * it is given before the open. The tables are opened exclusively, so one reader is closed before
 * the next opens the file.
 */
#include "core/library/crypt_db_server.h"

#include "core/library/matrix_cipher.h"

#include <gtest/gtest.h>

#include "core/library/library_fixture.h"
#include "core/library/reference_matrix.h"
#include "support/temp_dir.h"

using navo::CRYPTDBSERVER;
using navo::DbfField;
using navo::DbfTable;
using navo::DbfValue;
using navo::DbShare;
using navo::LibraryType;

namespace {

// Widths of 30, 11 and 1 put long, usual and shortest texts through the cipher; the numeric KOD
// stands beside them as a field it must leave alone.
const std::vector<DbfField> kFields = {
    {"KOD", 'N', 3, 0}, {"YM_ADI", 'C', 30, 0}, {"FIATI", 'C', 11, 0}, {"KM", 'C', 11, 0}, {"X", 'C', 1, 0},
};

}  // namespace

TEST(CryptDbServer, ValuesReadBackUnchangedAndAreStoredEnciphered) {
    navo::test::TempDir dir;
    const auto file = dir / "MATKUMAD7.DBF";
    ASSERT_TRUE(DbfTable::create(file, kFields));
    struct Case {
        const char* field;
        std::string value;
        std::string expected;  // as read back: padded to the field width
    };
    const Case cases[] = {
        {"KM", "           ", "           "},
        {"KM", "", "           "},
        {"KM", "    12.5000", "    12.5000"},
        {"KM", "12.5", "12.5       "},  // a short text reads back padded, not garbled
        {"FIATI", "-0.75", "-0.75      "},
        {"FIATI", "12345678901", "12345678901"},  // full width
        {"YM_ADI", "Çayır Otu, İyi Kalite", "Çayır Otu, İyi Kalite         "},
        {"X", "7", "7"},  // one character
        {"X", "ş", "ş"},
    };
    navo::SilentPrompter prompter;
    {
        CRYPTDBSERVER s(prompter);
        ASSERT_TRUE(s.open(file, DbShare::Exclusive));
        // The list names the fields to leave plain, so an empty one leaves out none.
        s.NOENCRYPT({});  // every text field through the cipher, the name too
        for (const auto& c : cases) {
            ASSERT_TRUE(s.append());
            ASSERT_TRUE(s.fieldPut(c.field, DbfValue(c.value))) << c.field;
            // KOD holds the record number, which lets the read-back check that a record's number
            // and text still belong together.
            ASSERT_TRUE(s.fieldPut("KOD", DbfValue(static_cast<double>(s.recNo()))));
        }
        ASSERT_TRUE(s.commit());
    }
    // A new server on the closed file makes the values come from disk and not from what the first
    // one still held.
    CRYPTDBSERVER s(prompter);
    ASSERT_TRUE(s.open(file, DbShare::Exclusive));
    // The list belongs to the server object and not to the file, so the reader must set the same
    // one as the writer.
    s.NOENCRYPT({});
    DbfTable raw;
    for (std::uint32_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Records count from 1, so cases[i] lies in record i + 1.
        ASSERT_TRUE(s.goTo(i + 1));
        EXPECT_EQ(navo::asString(s.fieldGet(c.field)), c.expected) << c.field << " '" << c.value << "'";
        EXPECT_EQ(navo::asNumber(s.fieldGet("KOD")), i + 1);  // numbers never pass the cipher
    }
    s.close();
    ASSERT_TRUE(raw.open(file, DbShare::Exclusive));
    // Record 3 is cases[2], "    12.5000"; read without the server it must differ and be
    // recognised as enciphered.
    ASSERT_TRUE(raw.goTo(3));
    EXPECT_NE(navo::asString(raw.fieldGet("KM")), "    12.5000");
    EXPECT_EQ(navo::cipherState(navo::asString(raw.fieldGet("KM"))), navo::CipherState::Enciphered);
    ASSERT_TRUE(raw.goTo(1));
    // A blank field is stored blank, so it still reads as empty without the key.
    EXPECT_EQ(navo::asString(raw.fieldGet("KM")), "           ");
}

TEST(CryptDbServer, KeyAndPlainFieldsFollowTheLibraryType) {
    navo::test::TempDir dir;
    navo::test::writeMatrix(dir.path(), LibraryType::INRA2018,
                            {{{"KOD", "1"}, {"YM_ADI", "Mısır Silajı"}, {"FIATI", "3.20"}, {"DM", "32.5"}}});
    navo::SilentPrompter prompter;
    const auto file = dir / "IFUSKUMAD.DBF";
    // A copy under a lower-case name still opens as the INRA library.
    const auto lower = dir / "ifuskumad.dbf";
    std::filesystem::copy_file(file, lower);
    for (const auto& f : {file, lower}) {
        CRYPTDBSERVER s(prompter);
        // The open stands on the first record, so the fields below are read without a goTo.
        ASSERT_TRUE(s.open(f, DbShare::Exclusive));
        EXPECT_EQ(s.libraryType(), LibraryType::INRA2018);
        EXPECT_EQ(s.cryptKey(), navo::kKeyInra);
        EXPECT_EQ(navo::asString(s.fieldGet("DM")), "32.5       ");
        EXPECT_EQ(navo::asString(s.fieldGet("FIATI")), "3.20    ");  // plain in this library
    }
    // Under another name the type must be given.
    const auto copy = dir / "YEDEK.DBF";
    std::filesystem::copy_file(file, copy);
    CRYPTDBSERVER guess(prompter);
    ASSERT_TRUE(guess.open(copy, DbShare::Exclusive));
    // A name that tells nothing falls back to this type. The open still succeeds; only the
    // unreadable DM shows that the key does not fit.
    EXPECT_EQ(guess.libraryType(), LibraryType::NQVZ27);
    EXPECT_NE(navo::asString(guess.fieldGet("DM")), "32.5       ");
    guess.close();
    CRYPTDBSERVER given(prompter);
    // The type is set before the open, which keeps it instead of falling back.
    given.setLibraryType(LibraryType::INRA2018);
    ASSERT_TRUE(given.open(copy, DbShare::Exclusive));
    EXPECT_EQ(navo::asString(given.fieldGet("DM")), "32.5       ");
    // A field the table lacks reads as nothing and takes nothing.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(given.fieldGet("YOK")));
    // A position past the last field is treated like an unknown name and does not throw.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(given.fieldGet(999)));
    EXPECT_FALSE(given.fieldPut("YOK", DbfValue(std::string("1"))));
}
