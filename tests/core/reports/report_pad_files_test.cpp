/*
 * Checks the helpers that name report pads, tell their kind by extension, pick a Save As target
 * and convert text between disk and editor form. The first test works on names and paths without
 * touching the disk; the second writes raw bytes into a temporary folder and reads them back. Text
 * read for the editor has bare \n line ends, while text meant for a file has \r\n.
 */
#include "core/reports/report_pad_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

TEST(ReportPadFiles, NamesKindsAndSaveAsTargets) {
    EXPECT_EQ(navo::untitledPadName(1), "Adsız1");
    EXPECT_EQ(navo::untitledPadName(12), "Adsız12");
    EXPECT_TRUE(navo::isUntitledPadName("Adsız3"));
    EXPECT_FALSE(navo::isUntitledPadName("ADSIZ3"));
    EXPECT_FALSE(navo::isUntitledPadName("Rapor.TXT"));

    EXPECT_EQ(navo::padFileKind("/a/NQVZ_SBIH.TXT"), navo::PadFileKind::PlainText);
    EXPECT_EQ(navo::padFileKind("/a/not.rtf"), navo::PadFileKind::RichText);
    EXPECT_EQ(navo::padFileKind("/a/x.doc"), navo::PadFileKind::Other);

    struct Open {
        const char* path;
        bool accepted;
    };
    for (const Open& c : {Open{"/r/a.txt", true}, Open{"/r/a.RtF", true}, Open{".TXT", true},
                          Open{"TXT", false}, Open{"/r/a.doc", false}, Open{"/r/atxt", false}})
        EXPECT_EQ(navo::isReportPadFile(c.path), c.accepted) << c.path;

    struct SaveAs {
        const char* typed;
        int filter;
        const char* target;
        bool rich;
    };
    // The filter supplies an extension only where the typed name has none, so "/d/rapor.rtf" stays
    // rich text under filter 1. The dot in "/d.x" belongs to the folder and does not count.
    const SaveAs cases[] = {
        {"/d/rapor", 1, "/d/rapor.TXT", false},     {"/d/rapor", 2, "/d/rapor.RTF", true},
        {"/d/rapor.rtf", 1, "/d/rapor.rtf", true},  {"/d/rapor.Rtf", 1, "/d/rapor.Rtf", true},
        {"/d/rapor.doc", 2, "/d/rapor.doc", false}, {"/d.x/rapor", 1, "/d.x/rapor.TXT", false},
    };
    for (const SaveAs& c : cases) {
        const auto target = navo::padSaveAsTarget(c.typed, c.filter);
        EXPECT_EQ(target, std::filesystem::path(c.target)) << c.typed;
        EXPECT_EQ(navo::padSavesRichText(target), c.rich) << c.typed;
    }
}

TEST(ReportPadFiles, ReadsUtf8AndWindows1254TextWithEitherLineEnd) {
    navo::test::TempDir dir;
    // Binary mode keeps \r\n exactly as given on platforms that translate line ends.
    auto write = [&](const char* name, std::string_view bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return dir.path() / name;
    };
    EXPECT_EQ(navo::readPadTextFile(write("u.txt", "Yağ\r\nŞeker\n")), "Yağ\nŞeker\n");
    EXPECT_EQ(navo::readPadTextFile(write("b.txt", "\xEF\xBB\xBFİnek")), "İnek");
    // Bytes F0 and DE are ğ and Ş in Windows-1254. The literal is split after \xDE because the "e"
    // that follows would be read as another hex digit.
    EXPECT_EQ(navo::readPadTextFile(write("w.txt",
                                          "Ya\xF0\r\n\xDE"
                                          "eker")),
              "Yağ\nŞeker");
    // An empty file gives an empty text, a missing one gives no value.
    EXPECT_EQ(navo::readPadTextFile(write("e.txt", "")), "");
    EXPECT_FALSE(navo::readPadTextFile(dir.path() / "yok.txt"));

    EXPECT_EQ(navo::padTextForFile("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(navo::padTextFromReport(navo::padTextForFile("a\nb")), "a\nb");
}

}  // namespace
