#include "core/reports/text_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/common/atomic_file.h"
#include "core/platform/kept_file.h"
#include "support/file_bytes.h"
#include "support/other_program.h"
#include "support/paused_save.h"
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

// A report the program writes again over a file a window of it keeps (a report pad) is the program's
// own: the window sees it as rewritten by this program, never as another program's save, and the
// program counts it; another program's report of that file is another program's.
TEST(TextReport, TheProgramsOwnReportIsNeverAnotherProgramsChange) {
    navo::test::TempDir dir;
    const auto file = dir / "SÜT.TXT";
    navo::LastReport theirs;
    navo::test::OtherProgram other({[&] {
        navo::test::ScriptedPrompter quiet;
        return navo::RFILEANDTEXT(quiet, theirs, file, "öbür programın raporu") ? 0 : 1;
    }});
    navo::test::ScriptedPrompter prompter;
    navo::LastReport last;
    ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, file, "ilk rapor"));
    navo::KeptFile pad;
    pad.keep(file, navo::fileIdentity(file));
    EXPECT_FALSE(pad.rewrittenByProgram());

    ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, file, "yeni rapor"));
    EXPECT_TRUE(pad.changedOnDisk());
    EXPECT_TRUE(pad.rewrittenByProgram());
    EXPECT_TRUE(pad.changedByThisProgram());

    EXPECT_EQ(navo::programReportWrites(file), 2u);

    ASSERT_EQ(other.next(), 0);
    EXPECT_EQ(navo::test::readFileBytes(file), "öbür programın raporu");
    EXPECT_TRUE(pad.changedOnDisk());
    EXPECT_FALSE(pad.rewrittenByProgram());
    EXPECT_FALSE(pad.changedByThisProgram());
    EXPECT_EQ(navo::programReportWrites(file), 2u);
    EXPECT_TRUE(prompter.messages.empty());
}

// A report never crosses another program's save of its file: while that save holds the file the report
// waits, and past the wait nothing is written; once the save is done the report replaces its file.
TEST(TextReport, AReportWaitsForAnotherProgramsSaveOfItsFile) {
    navo::test::TempDir dir;
    const auto file = dir / "SÜT.TXT";
    navo::test::writeFileBytes(file, "rapor");
    navo::test::PausedSave other([&] {
        navo::KeptFile theirs;
        theirs.keep(file, navo::fileIdentity(file));
        navo::test::ScriptedPrompter quiet;
        const auto writes = [](const std::filesystem::path& t) {
            return navo::writeFileAtomically(t, "onun notu");
        };
        return theirs.save(quiet, writes) == navo::KeptSaveStatus::Saved ? 0 : 1;
    });
    ASSERT_TRUE(other.waitUntilPaused());
    const auto report = [](const std::filesystem::path& t) {
        return navo::writeFileAtomically(t, "yeni rapor");
    };
    EXPECT_EQ(navo::writeProgramReport(file, report, std::chrono::milliseconds(20)),
              navo::KeptSaveStatus::Busy);
    EXPECT_EQ(navo::test::readFileBytes(file), "rapor");
    other.resume();
    ASSERT_EQ(other.exitStatus(), 0);
    EXPECT_EQ(navo::test::readFileBytes(file), "onun notu");
    EXPECT_EQ(navo::writeProgramReport(file, report), navo::KeptSaveStatus::Saved);
    EXPECT_EQ(navo::test::readFileBytes(file), "yeni rapor");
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
