/*
 * Checks how reference matrix tables are created on disk and opened again. Creation is tried for
 * four library types and compared with the field lists the library functions return, and a failed
 * creation must give one error box. The opener tests share one ReferenceMatrixServers object
 * across several tables in a temporary folder, so closeAll comes between them to release the
 * exclusive hold. The last test writes a base library under a chosen type's key and expects the
 * opener to take it only under its own key. A scripted prompter records the messages, so the texts
 * shown to the user are part of what is checked.
 */
#include "core/library/reference_matrix.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/library/library_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::DbfField;
using navo::DbfTable;
using navo::DbfValue;
using navo::DbShare;
using navo::LibraryType;
using navo::MessageKind;
using navo::ReferenceMatrixServers;
using navo::test::num;

TEST(ReferenceMatrix, EachTypeIsCreatedWithItsFullFieldListAndOneRecord) {
    struct Case {
        // lead counts the fields before the first nutrient, and field positions count from 1. With
        // lead 4, the first nutrient of NQVZ27 is field 5, KM, and 37 - 4 = 33 nutrient fields
        // follow the lead.
        LibraryType type;
        std::size_t fields;
        std::size_t lead;
        const char* firstNutrient;
        const char* lastField;
    };
    const Case cases[] = {
        {LibraryType::NQVZ27, 37, 4, "KM", "VITE"},
        {LibraryType::INRA2018, 112, 8, "DM", "C24_0"},
        {LibraryType::NASEM21, 86, 7, "FD_DM", "FD_ACZN"},
        {LibraryType::NRC2001, 95, 5, "DM", "SUGAR"},
    };
    for (const auto& c : cases) {
        navo::test::TempDir dir;
        navo::test::ScriptedPrompter prompter;
        const auto& layout = navo::libraryLayout(c.type);
        ASSERT_TRUE(navo::createMatrixTable(c.type, dir.path(), prompter)) << layout.typeText;
        EXPECT_TRUE(prompter.messages.empty());

        DbfTable t;
        ASSERT_TRUE(t.open(dir / std::string(layout.matrixFile), DbShare::Exclusive));
        EXPECT_EQ(t.fields(), navo::matrixFieldList(c.type));
        ASSERT_EQ(t.fieldCount(), c.fields);
        EXPECT_EQ(t.fieldName(c.lead + 1), c.firstNutrient);
        EXPECT_EQ(t.fieldName(c.fields), c.lastField);
        // fields() counts from 0 while fieldName counts from 1, hence p - 1. Every field after the
        // lead must be text of width 11, whatever the library type.
        for (std::size_t p = c.lead + 1; p <= c.fields; ++p)
            EXPECT_EQ(t.fields()[p - 1], (DbfField{t.fieldName(p), 'C', 11, 0})) << t.fieldName(p);
        // A new table is not empty: it holds one record with code 1 and blank text fields. Only
        // fields of type C are tested for blanks, since the code field is numeric.
        ASSERT_EQ(t.lastRec(), 1u);
        EXPECT_EQ(navo::asNumber(t.fieldGet(layout.codeField)), 1);
        for (std::size_t p = 1; p <= t.fieldCount(); ++p) {
            if (t.fields()[p - 1].type == 'C') {
                EXPECT_TRUE(navo::isBlank(navo::asString(t.fieldGet(p))));
            }
        }
    }
}

TEST(ReferenceMatrix, InraLayoutKeepsItsRepeatedColumns) {
    const auto f = navo::INMAT_STRCREATE();
    ASSERT_EQ(f.size(), 112u);
    // LYSDI, METDI and HISDI each occur twice, and the second group stands in another order:
    // indexes 14, 15, 16 against 82, 87, 83. Sorting the list or dropping duplicates would shift
    // the columns after them.
    EXPECT_EQ(f[14].name, "LYSDI");
    EXPECT_EQ(f[15].name, "METDI");
    EXPECT_EQ(f[16].name, "HISDI");
    EXPECT_EQ(f[2], (DbfField{"GRUBU", 'C', 24, 0}));  // group names reach 24 characters
    EXPECT_EQ(f[82].name, "LYSDI");
    EXPECT_EQ(f[83].name, "HISDI");
    EXPECT_EQ(f[87].name, "METDI");
    navo::test::TempDir dir;
    navo::SilentPrompter prompter;
    ASSERT_TRUE(navo::RMAT_CREATE_IN(dir.path(), prompter));
    DbfTable t;
    ASSERT_TRUE(t.open(dir / "IFUSKUMAD.DBF"));
    // The search ignores case and returns a position counted from 1, so index 14 of the list is 15
    // here. The second LYSDI, index 82, can be reached by its position 83 but not by its name.
    EXPECT_EQ(t.fieldPos("LysDI"), 15u);  // a name finds the first copy
    EXPECT_EQ(t.fieldName(83), "LYSDI");
    EXPECT_EQ(navo::KMM_STRCREATE()[0], (DbfField{"KOD", 'N', 3, 0}));
    EXPECT_EQ(navo::NASMAT_STRUCTCREATE()[5], (DbfField{"FD_CONC", 'C', 11, 0}));
}

TEST(ReferenceMatrix, CreationFailureIsReported) {
    navo::test::ScriptedPrompter prompter;
    // The parent folder does not exist, so the table cannot be created; the call returns false and
    // shows exactly one box that names the file.
    EXPECT_FALSE(navo::RMAT_CREATE_NRC("/nonexistent-folder/x", prompter));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().kind, MessageKind::Error);
    EXPECT_EQ(prompter.last().caption, "Hata...");
    EXPECT_EQ(prompter.last().text, "ONRC01KUMAD.DBF dosyası oluşturulamadı!");
}

TEST(ReferenceMatrix, OpenersSetLeadFieldsAndReportMissingOrLockedTables) {
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());

    // The folder is still empty. A missing table is told with an information box, unlike the error
    // box for a table that exists but cannot be opened.
    EXPECT_FALSE(servers.FUSRMDFOPEN());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().kind, MessageKind::Information);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, "IFUSKUMAD.DBF dosyası yok..!");

    // A description table without its matrix: the description opener succeeds.
    navo::test::writeDescriptions(dir.path(), LibraryType::INRA2018, {{"DM", "%"}});
    EXPECT_TRUE(servers.FUSBMDFOPEN());
    servers.closeAll();

    // Created tables: lead fields from the dry-matter field.
    ASSERT_TRUE(navo::RMAT_CREATE_NAS(dir.path(), prompter));
    navo::test::writeDescriptions(dir.path(), LibraryType::NASEM21, {});
    ASSERT_TRUE(servers.NASRMDFOPEN());
    // FD_DM is field 8 of this layout, so 7 fields lead.
    EXPECT_EQ(servers.nMatrixLeadFields, 7u);
    EXPECT_EQ(servers.oRefMatrixServer->plainFields(), navo::defaultPlainFields(LibraryType::NASEM21));
    // Held exclusively: a second open fails with the stop box.
    ReferenceMatrixServers other(prompter, dir.path());
    EXPECT_FALSE(other.NASRMDFOPEN());
    EXPECT_EQ(prompter.last().kind, MessageKind::Error);
    // rfind with start 0 returns 0 only if the text begins with this prefix; the reason after the
    // colon is left open.
    EXPECT_EQ(prompter.last().text.rfind("NASEMKUMAD.DBF veri dosyası açılamadı! : ", 0), 0u);
    servers.closeAll();

    // Without its dry-matter field a table takes the type's fallback count; a lower-case, read-only
    // file is found and made writable.
    std::vector<DbfField> noDm = {{"CODE", 'N', 4, 0}, {"FEEDNAME", 'C', 35, 0}, {"TDN", 'C', 11, 0}};
    navo::test::writeMatrix(dir.path(), LibraryType::NRC2001, {}, noDm);
    std::filesystem::rename(dir / "ONRC01KUMAD.DBF", dir / "onrc01kumad.dbf");
    ::chmod((dir / "onrc01kumad.dbf").c_str(), 0444);
    navo::test::writeDescriptions(dir.path(), LibraryType::NRC2001, {});
    // Clears the 7 left by the NASEM21 open, so the 5 below must come from this opener. The table
    // has only three fields, which shows that the fallback is not counted from the table.
    servers.nMatrixLeadFields = 0;
    ASSERT_TRUE(servers.NRCFLIBOPEN());
    EXPECT_EQ(servers.nMatrixLeadFields, 5u);
    EXPECT_EQ(servers.oRefMatrixServer->libraryType(), LibraryType::NRC2001);
    // Appending a record needs write access, so this shows that the file made 0444 above was
    // opened for writing.
    EXPECT_TRUE(servers.oRefMatrixServer->append());
    servers.closeAll();

    // A damaged table gives the stop box with the reason after the colon.
    {
        std::FILE* f = std::fopen((dir / "MATKUMAD7.DBF").c_str(), "wb");
        std::fputs("not a table", f);
        std::fclose(f);
    }
    EXPECT_FALSE(servers.RMDATAFOPEN());
    EXPECT_EQ(prompter.last().caption, "Hata...");
    // Only the length is compared: a text longer than the bare prefix must carry a reason.
    EXPECT_GT(prompter.last().text.size(), std::string("MATKUMAD7.DBF veri dosyası açılamadı! : ").size());
}

namespace navo {
namespace {

// A base library whose values were enciphered with `key`'s library type, as a library copied over
// from another library (or written by another program) would be.
void writeBaseLibraryUnder(const std::filesystem::path& folder, LibraryType keyOf) {
    const auto file = folder / "MATKUMAD7.DBF";
    ASSERT_TRUE(DbfTable::create(file, KMM_STRCREATE()));
    SilentPrompter quiet;
    CRYPTDBSERVER t(quiet);
    // The type picks the key, so it is set before any value is written. The file name and fields
    // stay those of the base library, and only the key can differ.
    t.setLibraryType(keyOf);
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    const std::vector<std::vector<std::string>> feeds = {
        {"Arpa", "     2.8000", "    35.3610", "    66.5000", "     1.6165"},
        {"Yonca kuru otu", "     1.9500", "    89.0000", "    58.1000", "     1.2500"},
        {"Mısır silajı", "     0.7500", "    32.4000", "    68.7500", "     1.4400"},
    };
    // Values are already padded to the 11 characters of their fields, in the order name, FIATI,
    // KM, TSBM, NE_L.
    for (const auto& f : feeds) {
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.fieldPut("YM_ADI", f[0]));
        ASSERT_TRUE(t.fieldPut("FIATI", f[1]));
        ASSERT_TRUE(t.fieldPut("KM", f[2]));
        ASSERT_TRUE(t.fieldPut("TSBM", f[3]));
        ASSERT_TRUE(t.fieldPut("NE_L", f[4]));
    }
    ASSERT_TRUE(t.commit());
}

TEST(ReferenceMatrix, ALibraryUnderAnotherLibrarysKeyIsRefusedAndLeftAsItIs) {
    for (const LibraryType keyOf : {LibraryType::INRA2018, LibraryType::NASEM21}) {
        SCOPED_TRACE(std::string(libraryLayout(keyOf).typeText));
        test::TempDir dir;
        writeBaseLibraryUnder(dir.path(), keyOf);
        // The description table is present, so its absence cannot be what makes the opener refuse.
        test::writeDescriptions(dir.path(), LibraryType::NQVZ27, {{"KM", "%"}, {"TSBM", "%"}});
        const std::string before = test::readFileBytes(dir / "MATKUMAD7.DBF");
        test::ScriptedPrompter prompter;
        ReferenceMatrixServers servers(prompter, dir.path());
        EXPECT_FALSE(servers.RMDATAFOPEN());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().kind, MessageKind::Error);
        EXPECT_NE(prompter.last().text.find("MATKUMAD7.DBF veri dosyası açılamadı! : "), std::string::npos);
        EXPECT_NE(prompter.last().text.find("başka bir kütüphanenin anahtarıyla"), std::string::npos)
            << prompter.last().text;
        // Neither the editor's load nor a second open gets further; the file is as it was.
        EXPECT_FALSE(LibraryTable::load(servers, LibraryType::NQVZ27));
        // After a refusal the server pointer may be null, so it is tested before isOpen; no server
        // and a closed one both pass.
        EXPECT_FALSE(servers.oRefMatrixServer && servers.oRefMatrixServer->isOpen());
        EXPECT_EQ(test::readFileBytes(dir / "MATKUMAD7.DBF"), before);
    }
    // Under its own key the same library opens and reads its numbers.
    test::TempDir dir;
    writeBaseLibraryUnder(dir.path(), LibraryType::NQVZ27);
    test::writeDescriptions(dir.path(), LibraryType::NQVZ27, {});
    test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    ASSERT_TRUE(servers.RMDATAFOPEN());
    // Nothing moves the record pointer after the open, so this is the first record, Arpa. The text
    // comes back with its leading blanks, exactly as it was put.
    EXPECT_EQ(asString(servers.oRefMatrixServer->fieldGet("KM")), "    35.3610");
    EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
}  // namespace navo
