/*
 * Drives print jobs that gather text in a buffer file of their own until printIt copies it to a
 * file or hands it to a spooler program. Each job calls init before it writes. A successful print
 * removes the buffer and ends the job, whereas a failed one keeps it so that the same job can be
 * sent again. No printer is needed, because lpProgram is pointed at a shell script.
 */
#include "core/platform/print_quick.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

using navo::PrintQuick;
using navo::test::readFileBytes;

TEST(PrintQuick, WritesCollectInTheBufferWithTheMargin) {
    struct Case {
        const char* what;
        int margin;
        std::function<void(PrintQuick&)> write;
        std::string bytes;
    };
    // The margin goes in front of each text write, even in the middle of a line: two qqouts with
    // margin 2 give "  a  b". qout adds a line end and qqout does not. skipLines writes the margin
    // once, also for zero lines, and ejectPage ignores it; its false argument leaves out the
    // carriage return after the form feed.
    const Case cases[] = {
        {"qout", 5, [](PrintQuick& p) { p.qout("abc"); }, "     abc\r\n"},
        {"two qqouts", 2, [](PrintQuick& p) { p.qqout("a").qqout("b"); }, "  a  b"},
        {"skip none", 3, [](PrintQuick& p) { p.skipLines(0); }, "   "},
        {"skip none, no margin", 0, [](PrintQuick& p) { p.skipLines(0); }, ""},
        {"skip two", 1, [](PrintQuick& p) { p.skipLines(2); }, " \r\n\r\n"},
        {"number", 1, [](PrintQuick& p) { p.qout(12.0).qqout(2.5); }, " 12\r\n 2.5"},
        {"eject without margin", 4, [](PrintQuick& p) { p.ejectPage().ejectPage(false); }, "\f\r\f"},
        {"reset", 4, [](PrintQuick& p) { p.resetPrinter(); },
         "\x1b"
         "E"},
    };
    for (const auto& c : cases) {
        PrintQuick p;
        ASSERT_TRUE(p.init());
        p.setMargin(static_cast<std::uint16_t>(c.margin));
        c.write(p);
        EXPECT_EQ(readFileBytes(p.bufferPath()), c.bytes) << c.what;
    }
}

TEST(PrintQuick, BuffersArePrivateAndGoneAfterUse) {
    std::filesystem::path first;
    {
        PrintQuick a, b;
        ASSERT_TRUE(a.init());
        ASSERT_TRUE(b.init());
        EXPECT_NE(a.bufferPath(), b.bufferPath());
        struct stat st {};
        ASSERT_EQ(::stat(a.bufferPath().c_str(), &st), 0);
        // The mask 077 covers the permission bits of group and others, so zero means that only the
        // owner has access.
        EXPECT_EQ(st.st_mode & 077, 0u);
        first = a.bufferPath();
    }
    EXPECT_FALSE(std::filesystem::exists(first));  // never printed, still removed
}

TEST(PrintQuick, PrintingToAFileCopiesTheBuffer) {
    navo::test::TempDir dir;
    PrintQuick p;
    ASSERT_TRUE(p.init());
    p.qout("abc");
    const auto buffer = p.bufferPath();
    ASSERT_TRUE(p.printIt((dir / "out.prn").string()));
    // The five blanks are the margin of a job that never called setMargin, and the closing "\f\r"
    // is the page eject that printIt adds unless its second argument is false.
    EXPECT_EQ(readFileBytes(dir / "out.prn"), "     abc\r\n\f\r");
    EXPECT_FALSE(std::filesystem::exists(buffer));
    // The buffer went with the first print, so a second one has nothing to send.
    EXPECT_FALSE(p.printIt((dir / "again.prn").string()));

    PrintQuick noEject;
    ASSERT_TRUE(noEject.init());
    noEject.qout("x");
    ASSERT_TRUE(noEject.printIt((dir / "plain.prn").string(), false));
    EXPECT_EQ(readFileBytes(dir / "plain.prn"), "     x\r\n");
}

TEST(PrintQuick, PrinterNamesGoToTheSpoolerAsRawData) {
    navo::test::TempDir dir;
    // A stand-in spooler that records its arguments and what it was given, and fails for "BROKEN".
    const auto lp = dir / "lp";
    // The script takes its last argument as the file to print. It logs the arguments before it
    // tests for BROKEN, so a failed call can still be checked, and exits before anything reaches
    // "printed".
    navo::test::writeFileBytes(lp,
                               "#!/bin/sh\n"
                               "for a; do last=$a; done\n"
                               "echo \"$@\" >> '" +
                                   (dir / "args").string() +
                                   "'\n"
                                   "case \"$*\" in *BROKEN*) exit 1;; esac\n"
                                   "cat \"$last\" >> '" +
                                   (dir / "printed").string() + "'\n");
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);

    struct Case {
        const char* port;
        const char* options;
        bool printed;
    };
    // LPT1, lpt9, PRN and the empty name go out without "-d", which leaves the choice of printer
    // to the spooler. LPT10 has one digit too many for a port and is passed on as a printer name.
    const Case cases[] = {{"LPT1", "-o raw", true},
                          {"lpt9", "-o raw", true},
                          {"PRN", "-o raw", true},
                          {"", "-o raw", true},
                          {"LPT10", "-o raw -d LPT10", true},
                          {"Laser", "-o raw -d Laser", true},
                          {"BROKEN", "-o raw -d BROKEN", false}};
    for (const auto& c : cases) {
        // The script appends to this file, so it is removed to leave just the current case's line.
        std::filesystem::remove(dir / "args");
        PrintQuick p;
        p.lpProgram = lp.string();
        ASSERT_TRUE(p.init());
        p.qout("abc");
        const auto buffer = p.bufferPath();
        EXPECT_EQ(p.printIt(c.port), c.printed) << c.port;
        EXPECT_EQ(readFileBytes(dir / "args"), std::string(c.options) + " " + buffer.string() + "\n")
            << c.port;
        EXPECT_EQ(std::filesystem::exists(buffer), !c.printed) << c.port;  // a failed print keeps it
        if (!c.printed) {
            // The standard "true" command ignores its arguments and exits with 0, so the retry
            // depends only on the buffer still being there.
            p.lpProgram = "true";
            EXPECT_TRUE(p.printIt(c.port));  // and can send it again
        }
    }
    // One job is 12 bytes long: 5 blanks, "abc", CRLF and the eject. The other 5 of the 17 are the
    // next job's margin, so nothing comes between two jobs.
    EXPECT_EQ(readFileBytes(dir / "printed").substr(0, 17), "     abc\r\n\f\r     ");
}

}  // namespace
