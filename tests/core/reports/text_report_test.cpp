#include "core/reports/text_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

TEST(TextReport, WriteReplacesWholeFileAndRemembersIt) {
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
    navo::LastReport last;
    const auto file = dir / "RAPOR.TXT";
    ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, file, "uzun bir rapor metni\r\n"));
    ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, file, "kısa"));
    EXPECT_EQ(navo::test::readFileBytes(file), "kısa");
    EXPECT_EQ(last.cLastReportFile, file.string());
    EXPECT_EQ(last.cLastReportText, "kısa");
    EXPECT_EQ(navo::GETFILESIZE(file), 5);  // "ı" takes two bytes in UTF-8
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(TextReport, FailedWriteKeepsThePreviousReport) {
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
    navo::LastReport last{"/old/report.txt", "old"};
    EXPECT_FALSE(navo::RFILEANDTEXT(prompter, last, dir / "missing" / "r.txt", "new"));
    EXPECT_EQ(last.cLastReportFile, "/old/report.txt");
    EXPECT_EQ(last.cLastReportText, "old");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().kind, navo::MessageKind::Error);
    EXPECT_EQ(prompter.last().caption, "Hata...");
    EXPECT_EQ(prompter.last().text, "Rapor dosyası oluşturmada hata!\r\n\r\nSonra tekrar deneyiniz..");
    EXPECT_EQ(navo::GETFILESIZE(dir / "missing" / "r.txt"), 0);
}

TEST(TextReport, ViewerFlags) {
    navo::ViewerFlags flags{};
    EXPECT_EQ(navo::GETACTVIEWER(flags), navo::ReportViewer::None);
    for (unsigned code = 1; code <= 6; ++code) {
        navo::SETACTVIEWER(flags, code);
        EXPECT_EQ(static_cast<unsigned>(navo::GETACTVIEWER(flags)), code);
    }
    for (unsigned code : {0u, 7u}) {
        navo::SETACTVIEWER(flags, code);
        EXPECT_EQ(navo::GETACTVIEWER(flags), navo::ReportViewer::None) << code;
    }
    flags = {false, true, false, true, false, false};  // the first set flag wins
    EXPECT_EQ(navo::GETACTVIEWER(flags), navo::ReportViewer::Notepad);
}

TEST(TextReport, WordPadPathReplacesBlanks) {
    EXPECT_EQ(navo::wordPadReportPath("/r", "/farm/Data/İnek rasyon 1.TXT"),
              std::filesystem::path("/r/İnek_rasyon_1.TXT"));
}
