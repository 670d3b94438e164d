/*
 * Checks the file helpers on names alone and on real files in temporary folders. The first tests
 * split and compare paths as text and touch no disk. The later ones create files, call a helper
 * with another spelling of the name, and then look at the folder itself, since a true result alone
 * does not prove which file was changed. They rely on a case-sensitive file system: two names that
 * differ only in case must be two files. Return values matter as much as effects, because the
 * delete helpers differ in whether a missing file counts as success.
 */
#include "core/platform/file_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/platform/file_attributes.h"
#include "support/comma_locale.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

using navo::test::readFileBytes;
using navo::test::writeFileBytes;

namespace fs = std::filesystem;

// The split happens at the last dot of the last path part, so "a.rvd.rvd" gives "a.rvd" and
// ".rvd". Base plus extension is not always the name again: for "  x.rvd  " the trailing blanks
// are in neither half.
TEST(FileHelpers, NameParts) {
    struct Case {
        const char* name;
        const char* ext;
        const char* base;
    };
    const Case cases[] = {
        {"X.RVD", ".RVD", "X"},
        {"  x.rvd  ", ".rvd", "  x"},  // leading blanks stay, trailing ones go with the extension
        {" X.RVD ", ".RVD", " X"},
        {"RAPOR.HTML", "", "RAPOR.HTML"},  // four-letter extensions are not recognised
        {"ABC", "", "ABC"},
        {"", "", ""},
        {"/ras/X.RVD", ".RVD", "/ras/X"},
        {"/ras/X", "", "/ras/X"},
        {"/ab.c/d", "", "/ab.c/d"},  // no extension across a folder
        {"/veri/ÇİĞ.ŞÜÖ", ".ŞÜÖ", "/veri/ÇİĞ"},
        {"a.rvd.rvd", ".rvd", "a.rvd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(navo::SFILEEXT(c.name), c.ext) << "'" << c.name << "'";
        EXPECT_EQ(navo::SFILEBASE(c.name), c.base) << "'" << c.name << "'";
    }
    // The part after the last slash, so a path that ends in a slash has an empty file name and a
    // bare name comes back whole.
    EXPECT_EQ(navo::GETFILENAME("/ras/X.RVD"), "X.RVD");
    EXPECT_EQ(navo::GETFILENAME("/ras/"), "");
    EXPECT_EQ(navo::GETFILENAME("X.RVD"), "X.RVD");
    EXPECT_EQ(navo::GETFILENAME2("/ras/X.RVD"), "X.RVD");
}

TEST(FileHelpers, RationFileNames) {
    const fs::path file = "/ras/İnek 1.RVD";
    EXPECT_EQ(navo::PROBFILEDIR(file), fs::path("/ras"));
    // The base keeps the folder and drops only the extension, while the name drops both. The blank
    // and the Turkish letter must survive.
    EXPECT_EQ(navo::PROBFILEBASE(file), "/ras/İnek 1");
    EXPECT_EQ(navo::PROBFILENAME(file), "İnek 1");
    // The folder of a file in the root is "/" and not an empty path, which would mean the current
    // folder.
    EXPECT_EQ(navo::PROBFILEDIR("/X.RVD"), fs::path("/"));
}

TEST(FileHelpers, IsSameFile) {
    EXPECT_TRUE(navo::ISSAMEFILE("/a/X.rvd", "/a/X.RVD"));
    EXPECT_FALSE(navo::ISSAMEFILE("/a/x.RVD", "/a/X.RVD"));  // base names differ in case
    EXPECT_FALSE(navo::ISSAMEFILE("/a/X.RVD", "/a/X.OVD"));
    // The extension is compared without case for Turkish letters too, although the part before it
    // must match exactly.
    EXPECT_TRUE(navo::ISSAMEFILE("/a/X.şüö", "/a/X.ŞÜÖ"));
}

TEST(FileHelpers, FindsFilesWithoutRegardToCase) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "kullaniciid.dbf", "x");
    fs::create_directory(dir / "Data");
    writeFileBytes(dir / "Data" / "Kumad.DBF", "y");

    EXPECT_EQ(navo::findFileNoCase(dir.path(), "KULLANICIID.DBF"), dir / "kullaniciid.dbf");
    EXPECT_EQ(navo::findFileNoCase(dir.path(), "data/KUMAD.dbf"), std::nullopt);  // the folder part is exact
    EXPECT_EQ(navo::findFileNoCase(dir.path(), "Data/KUMAD.dbf"), dir / "Data" / "Kumad.DBF");
    // The last part may name a folder as well, so a result is not necessarily a plain file.
    EXPECT_EQ(navo::findFileNoCase(dir.path(), "DATA"), dir / "Data");
    EXPECT_EQ(navo::findFileNoCase(dir.path(), "NQVZ_ISLETME.DBF"), std::nullopt);
    // A missing folder and an empty name both end as "not found" and not as an exception.
    EXPECT_EQ(navo::findFileNoCase(dir / "missing", "X.DBF"), std::nullopt);
    EXPECT_EQ(navo::findFileNoCase(dir.path(), ""), std::nullopt);

    writeFileBytes(dir / "KULLANICIID.DBF", "z");  // an exact match wins
    EXPECT_EQ(navo::findFileNoCase(dir.path(), "KULLANICIID.DBF"), dir / "KULLANICIID.DBF");
    // Neither file has this spelling, so the order of names decides. Capitals have lower byte
    // values than small letters, which puts "KULLANICIID.DBF" before "kullaniciid.dbf".
    EXPECT_EQ(navo::findFileNoCase(dir.path(), "KullaniciId.dbf"), dir / "KULLANICIID.DBF");  // first by name

    // The result is a path in every case here: when the lookup finds nothing, the input comes back
    // unchanged. "DATA" does not exist in that spelling, so even the file name stays uncorrected.
    EXPECT_EQ(navo::resolveNoCase(dir / "DATA" / "kumad.dbf"), dir / "DATA" / "kumad.dbf");
    EXPECT_EQ(navo::resolveNoCase(dir / "Data" / "kumad.dbf"), dir / "Data" / "Kumad.DBF");
    EXPECT_EQ(navo::resolveNoCase(dir / "none.dbf"), dir / "none.dbf");
}

TEST(FileHelpers, DeleteReportsMissingFilesByVariant) {
    navo::test::TempDir dir;
    // A file that is already absent is a success for SFDELETE and a failure for SFDELETEX. A
    // caller that must know whether something was removed needs the second.
    EXPECT_TRUE(navo::SFDELETE(dir / "none.rvd"));
    EXPECT_FALSE(navo::SFDELETEX(dir / "none.rvd"));

    writeFileBytes(dir / "ro.rvd", "x");
    fs::permissions(dir / "ro.rvd", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(navo::SFDELETE(dir / "RO.RVD"));  // read-only, and named in another case
    EXPECT_FALSE(fs::exists(dir / "ro.rvd"));

    // A hidden file goes when it is named outright. A pattern given to DELETEFILES leaves such
    // files alone.
    writeFileBytes(dir / ".gizli.ini", "x");
    EXPECT_TRUE(navo::SFDELETEX(dir / ".gizli.ini"));
    EXPECT_FALSE(fs::exists(dir / ".gizli.ini"));

    // A folder is refused by both variants, even an empty one that a plain remove call could
    // delete.
    fs::create_directory(dir / "klasor");
    EXPECT_FALSE(navo::SFDELETE(dir / "klasor"));
    EXPECT_FALSE(navo::SFDELETEX(dir / "klasor"));
    EXPECT_TRUE(fs::exists(dir / "klasor"));
}

TEST(FileHelpers, ALinkIsRemovedAsALinkAndItsTargetKeepsItsMode) {
    navo::test::TempDir farm;
    navo::test::TempDir outside;
    const fs::path victim = outside / "DISARIDA.RVD";
    writeFileBytes(victim, "dışarıdaki dosya");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(victim, readOnly);
    // Run after the steps below to catch damage done through a link. It reads the outside file by
    // its own path, and the mask leaves only the nine permission bits to compare.
    const auto untouched = [&] {
        EXPECT_EQ(readFileBytes(victim), "dışarıdaki dosya");
        EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all, readOnly);
    };

    // Making a link writable changes nothing, neither the link nor its target.
    fs::create_symlink(victim, farm / "BAGLI.RVD");
    EXPECT_FALSE(navo::FACLEARRO(farm / "bagli.rvd"));
    untouched();

    // A register row's file that is a link: the link goes, the outside file stays as it was.
    EXPECT_TRUE(navo::SFDELETE(farm / "BAGLI.RVD"));
    // symlink_status looks at the link itself. A plain exists(path) follows it, and would also say
    // "gone" if the target had been deleted and the link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(farm / "BAGLI.RVD")));
    untouched();
    fs::create_symlink(victim, farm / "IKINCI.RVD");
    EXPECT_TRUE(navo::SFDELETEX(farm / "IKINCI.RVD"));
    fs::create_symlink(victim, farm / "UCUNCU.RVD");
    // The pattern variant must treat links like the two single-file calls. The empty folder
    // afterwards shows that all three links are gone.
    EXPECT_TRUE(navo::DELETEFILES(farm.path(), "*.*"));
    EXPECT_TRUE(fs::is_empty(farm.path()));
    untouched();
}

TEST(FileHelpers, CopyReplacesTheTargetWhole) {
    navo::test::TempDir dir;
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(navo::SFCOPY(dir / "none.dbf", dir / "b.dbf"));
    EXPECT_FALSE(fs::exists(dir / "b.dbf"));

    writeFileBytes(dir / "MATKUMAD7.DBF", "new contents");
    writeFileBytes(dir / "yedek.dbf", "old");
    // Both ends are looked up without case: the source resolves to MATKUMAD7.DBF and the target to
    // yedek.dbf.
    EXPECT_TRUE(navo::SFCOPY(dir / "matkumad7.dbf", dir / "YEDEK.DBF"));
    EXPECT_EQ(readFileBytes(dir / "yedek.dbf"), "new contents");  // the existing file, not a second one
    EXPECT_FALSE(fs::exists(dir / "YEDEK.DBF"));

    EXPECT_TRUE(navo::SFCOPY(dir / "MATKUMAD7.DBF", dir / "copy.dbf"));
    EXPECT_EQ(readFileBytes(dir / "copy.dbf"), "new contents");
    // Copying a file onto itself succeeds and keeps the contents. Emptying the target before
    // reading the source would lose them.
    EXPECT_TRUE(navo::SFCOPY(dir / "copy.dbf", dir / "copy.dbf"));
    EXPECT_EQ(readFileBytes(dir / "copy.dbf"), "new contents");

    EXPECT_FALSE(navo::SFCOPY(dir / "MATKUMAD7.DBF", dir / "missing" / "x.dbf"));
    EXPECT_FALSE(navo::SFCOPY(dir.path(), dir / "x.dbf"));  // a folder is no source

    // Nothing but the files written above is left behind.
    int files = 0;
    // The three are MATKUMAD7.DBF, yedek.dbf and copy.dbf. A leftover temporary file from any
    // copy, failed ones included, would raise the count.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 3);
}

TEST(FileHelpers, DeleteFilesByPatternOrNames) {
    navo::test::TempDir dir;
    for (const char* name : {"a.tmp", "B.TMP", "c.dbf", ".gizli.tmp", "noext"})
        writeFileBytes(dir / name, "x");
    fs::create_directory(dir / "alt");
    writeFileBytes(dir / "alt" / "d.tmp", "x");

    // An empty folder name is refused and not taken as the current folder, where the pattern could
    // delete unrelated files.
    EXPECT_FALSE(navo::DELETEFILES("", "*.TMP"));
    EXPECT_TRUE(navo::DELETEFILES(dir.path(), "*.TMP"));
    EXPECT_FALSE(fs::exists(dir / "a.tmp"));
    EXPECT_FALSE(fs::exists(dir / "B.TMP"));
    EXPECT_TRUE(fs::exists(dir / "c.dbf"));
    EXPECT_TRUE(fs::exists(dir / ".gizli.tmp"));     // hidden files stay
    EXPECT_TRUE(fs::exists(dir / "alt" / "d.tmp"));  // no recursion

    EXPECT_TRUE(navo::DELETEFILES(dir.path()));  // "*.*": every plain file, also one without a dot
    EXPECT_FALSE(fs::exists(dir / "c.dbf"));
    EXPECT_FALSE(fs::exists(dir / "noext"));
    EXPECT_TRUE(fs::exists(dir / "alt"));
    EXPECT_FALSE(navo::DELETEFILES(dir / "missing"));

    for (const char* name : {"x.dbf", "y.dbf", "z.dbf"}) writeFileBytes(dir / name, "x");
    EXPECT_TRUE(navo::DELETEFILES(dir.path(), std::vector<std::string>{"X.DBF", "/elsewhere/y.dbf"}));
    EXPECT_FALSE(fs::exists(dir / "x.dbf"));
    EXPECT_FALSE(fs::exists(dir / "y.dbf"));  // the folder part of a name is not followed
    // The order of the list matters: "none.dbf" comes first and fails, so "z.dbf" is never tried.
    // Here a missing file is a failure, unlike with SFDELETE.
    EXPECT_FALSE(navo::DELETEFILES(dir.path(), std::vector<std::string>{"none.dbf", "z.dbf"}));
    EXPECT_TRUE(fs::exists(dir / "z.dbf"));  // stopped at the first failure
    // An empty list has nothing that can fail, so it succeeds. It does not fall back to "*.*".
    EXPECT_TRUE(navo::DELETEFILES(dir.path(), std::vector<std::string>{}));
}

TEST(FileHelpers, DeleteFilesFoldsOnlyAsciiLettersWhateverTheLocale) {
    // Under tr_TR the C library folds "I" to "ı": a pattern would no longer find "liste.tmp".
    NAVO_UNDER_COMMA_LOCALE(turkish);
    navo::test::TempDir dir;
    // Six separate files. Two pairs look alike apart from case or a dotted letter, which is what
    // the patterns have to tell apart.
    const char* names[] = {"liste.tmp", "LISTE.TMP", "ılık.tmp", "İNEK.tmp", "inek.tmp", "şİ.TMP"};
    struct Case {
        const char* pattern;
        std::vector<std::string> deleted;
    };
    const Case cases[] = {
        {"LIST?.TMP", {"LISTE.TMP", "liste.tmp"}},
        {"*I*.tmp", {"LISTE.TMP", "liste.tmp", "inek.tmp"}},  // not ı nor İ: no ASCII I
        {"İNEK.*", {"İNEK.tmp"}},                             // İ answers to itself alone
        {"??.tmp", {"şİ.TMP"}},                               // "?" is one character, not one byte
    };
    for (const Case& c : cases) {
        // Every row starts with all six files again, so what an earlier pattern deleted cannot
        // influence the next one.
        for (const char* name : names) writeFileBytes(dir / name, "x");
        EXPECT_TRUE(navo::DELETEFILES(dir.path(), c.pattern)) << c.pattern;
        // Gathers everything that is gone and not just the expected names, so a file deleted by
        // mistake also fails the row.
        std::vector<std::string> gone;
        for (const char* name : names)
            if (!fs::exists(dir / name)) gone.emplace_back(name);
        std::vector<std::string> expected = c.deleted;
        // Both lists are sorted because their orders differ: for the first row the names are
        // gathered as "liste.tmp", "LISTE.TMP" but expected the other way round.
        std::sort(expected.begin(), expected.end());
        std::sort(gone.begin(), gone.end());
        EXPECT_EQ(gone, expected) << c.pattern;
    }
}

TEST(FileHelpers, FolderTests) {
    navo::test::TempDir dir;
    writeFileBytes(dir / "file", "x");
    EXPECT_TRUE(navo::ISDIR(dir.path()));
    EXPECT_FALSE(navo::ISDIR(dir / "file"));
    EXPECT_FALSE(navo::ISDIR(dir / "missing"));
    EXPECT_FALSE(navo::ISDIR(""));

    EXPECT_TRUE(navo::ISDRIVEREADY(dir.path()));
    EXPECT_TRUE(navo::ISDRIVEREADY(dir / "yedek"));  // to be made in a usable folder
    // With the trailing slash the parent of the path is "yedek" itself, which does not exist. The
    // slash must therefore not count as a further level.
    EXPECT_TRUE(navo::ISDRIVEREADY(dir / "yedek/"));
    EXPECT_FALSE(navo::ISDRIVEREADY(dir / "usb" / "yedek"));  // the medium's folder is not there
    EXPECT_FALSE(navo::ISDRIVEREADY(dir / "file"));
    EXPECT_FALSE(navo::ISDRIVEREADY(""));
}
