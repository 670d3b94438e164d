// The help without a program for web pages: the program's own reader at once where the desktop names no
// program for them or has no opener, after a failing opener otherwise; the pointer busy while the
// program waits; nothing on the terminal, the opener's messages in the program's log.
#include "ui/app/help_display.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/help_reader.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool pointerBusy() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BusyCursor;
}

TEST(HelpDisplay, WithoutAProgramForWebPagesTheReaderShowsQuietly) {
    test::TempDir dir;
    fs::create_directories(dir / "kur" / "help");
    std::ofstream(dir / "kur" / "help" / "NAVO_Qvz27.html")
        << "<html><body><h2 id=\"dizin\">Dizin</h2><h2 id=\"icindekiler\">İçindekiler</h2></body></html>";
    // The desktop's generic opener without a browser: complaints on its error output, then a failure.
    const fs::path opener = dir / "opener";
    const fs::path started = dir / "opener-started";
    std::ofstream(opener) << "#!/bin/sh\ntouch '" << started.string() << "'\n"
                          << "echo 'xdg-open: no method available for opening' \"$1\" >&2\n"
                          << "echo 'gio: Operation not supported'\nsleep 1\nexit 4\n";
    fs::permissions(opener, fs::perms::owner_all);

    struct Case {
        const char* name;
        WebPageProgram desktop;
        bool openerTried;
    };
    const Case cases[] = {
        {"no program for web pages", WebPageProgram::NoProgram, false},
        {"no opener installed", WebPageProgram::NoOpener, false},
        {"a failing opener", WebPageProgram::Present, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(started);
        const fs::path log = dir / (std::string(c.name) + ".log");
        QWidget window;
        test::ScriptedPrompter prompter;
        HelpDisplay display(&window, prompter);
        int asked = 0;
        HelpSettings settings;
        settings.installFolder = dir / "kur";
        settings.opener = [&](const std::string& page) {
            return std::vector<std::string>{opener.string(), page};
        };
        settings.webPageProgram = [&] {
            ++asked;
            return c.desktop;
        };
        settings.topicFolder = dir / "run";
        settings.logFile = log;

        testing::internal::CaptureStderr();
        display.show("HelpIndex", settings);
        if (c.openerTried) {
            // The program goes on while the opener runs, its pointer busy.
            QTRY_VERIFY_WITH_TIMEOUT(fs::exists(started), 5000);
            EXPECT_TRUE(pointerBusy());
            EXPECT_TRUE(display.waiting());
            EXPECT_FALSE(display.reader());
        }
        // The reader comes within 10 s, well before the opener's 20 s of patience would end, and (below) the
        // opener is never started: nothing waits for it. No clock is read, so a busy machine passes too.
        QTRY_VERIFY_WITH_TIMEOUT(display.reader(), 10000);
        EXPECT_TRUE(display.reader()->isVisible());
        EXPECT_EQ(display.reader()->browser()->source().fragment(), QStringLiteral("dizin"));
        EXPECT_FALSE(pointerBusy());
        EXPECT_FALSE(display.waiting());
        EXPECT_EQ(fs::exists(started), c.openerTried);
        EXPECT_TRUE(prompter.messages.empty());

        // Another topic: the desktop is not asked again.
        display.show("HelpContents", settings);
        if (!c.openerTried) {
            EXPECT_EQ(display.reader()->browser()->source().fragment(), QStringLiteral("icindekiler"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!display.waiting(), 10000);
        EXPECT_EQ(asked, 1);
        // (The offscreen platform's own notices may stand there; the opener's words may not.)
        const std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_EQ(terminal.find("xdg-open"), std::string::npos) << terminal;
        EXPECT_EQ(terminal.find("gio"), std::string::npos) << terminal;

        // The opener's messages are in the log, and only where it ran.
        const std::string logged = fileText(log);
        if (c.openerTried) {
            EXPECT_NE(logged.find("xdg-open: no method available for opening"), std::string::npos) << logged;
            EXPECT_NE(logged.find("gio: Operation not supported"), std::string::npos) << logged;
        } else {
            EXPECT_EQ(logged, "");
        }
        for (const auto& entry : fs::directory_iterator(dir / "run"))
            EXPECT_EQ(entry.path().filename().string().rfind("help-opener", 0), std::string::npos)
                << entry.path();
    }
}

}  // namespace
}  // namespace navo
