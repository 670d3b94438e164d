// The frame of a user's walk through a requirement model's report: a machine of its own (a home folder,
// an installation with its data/ folder, a lock folder), the program started on it with the base farm's
// log-in, and a look into the report pad. The current folder is put back afterwards, because the start-up
// makes the settings folder current.
#pragma once

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>
#include <filesystem>
#include <memory>

#include "app/application.h"
#include "core/app/startup.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/shell_window.h"

namespace navo::test {

class ReportWalk : public ::testing::Test {
  protected:
    ReportWalk() : cwd(std::filesystem::current_path()) {
        std::filesystem::create_directories(dir / "kur" / "data");
        std::filesystem::create_directories(dir / "ev");
        options.sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
        options.sources.executableFolder = dir / "kur";
        options.lockFolder = dir / "kilit";
        options.login = [](Session& s, Prompter& p, StartupWork& w) { return baseFarmLogin(s, p, w); };
    }
    ~ReportWalk() override {
        shell.reset();
        std::filesystem::current_path(cwd);
    }
    // Whether a report pad of the shell shows `text`.
    bool padShows(const QString& text) const {
        for (auto* edit : shell->findChildren<QTextEdit*>())
            if (edit->toPlainText().contains(text)) return true;
        for (auto* edit : shell->findChildren<QPlainTextEdit*>())
            if (edit->toPlainText().contains(text)) return true;
        return false;
    }

    std::filesystem::path cwd;
    TempDir dir;
    StartupOptions options;
    ScriptedPrompter prompter;
    Session session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

}  // namespace navo::test
