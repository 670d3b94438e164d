// A small WindowHost for window tests without a shell: its own session parts, a scripted prompter, a
// problem notifier, and records of what a window asked for (status texts, help topics, opened
// children, commands run).
#pragma once

#include <QMdiSubWindow>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/program_commands.h"
#include "core/library/reference_matrix.h"
#include "support/scripted_prompter.h"
#include "support/temp_session.h"
#include "ui/common/command_registry.h"
#include "ui/common/problem_notifier.h"
#include "ui/common/qt_name_matcher.h"
#include "ui/common/window_host.h"

namespace navo::test {

class FakeWindowHost final : public WindowHost {
  public:
    FakeWindowHost()
        : servers_(prompts, farmTablesFolder(data)), matcher_(nullptr), notifier_(data.problem) {}

    Session& session() override { return data; }
    Prompter& prompter() override { return prompts; }
    ReferenceMatrixServers& libraryServers() override { return servers_; }
    QtNameMatcher& nameMatcher() override { return matcher_; }
    bool rationOpen() const override { return true; }
    std::filesystem::path rationFile() const override { return data.folders.cDataRoot / "TEST.RVD"; }
    void GETBMDESC() override {}
    ProblemNotifier& problemNotifier() override { return notifier_; }

    QMdiSubWindow* openChildWindow(const QString& name, const std::function<QWidget*()>& create,
                                   ChildShow show) override {
        opened.push_back(name.toStdString());
        shows.push_back(show);
        if (create) children.emplace_back(create());
        return nullptr;
    }
    QMdiSubWindow* GETDATAWINDOW(const QString&) const override { return nullptr; }
    bool CLOSEWINDOWSEXIST() override {
        ++closeAll;
        return true;
    }
    void WINDOWCASCADE() override {}
    void WINDOWTILE() override {}
    void showLeftPane(bool) override {}
    QWidget* dialogParent() override { return nullptr; }
    int noticePause() const override { return 0; }

    void REPORTPAD(PadChildren keep = PadChildren::Close) override { pads.push_back(keep); }
    bool giveWayToReport(const std::filesystem::path& report) override {
        givenWay.push_back(report);
        return padsGiveWay;
    }
    void MCOZUM_RPAD() override {}
    void WNOTEPAD() override {}
    std::optional<ReportParameters> askReportParameters() override { return std::nullopt; }

    const CommandRegistry& commands() const override { return programCommands(); }
    void setStatusMessage(const QString& text) override { status.push_back(text.toStdString()); }
    void showHelp(const char* topic) override { help.push_back(topic); }
    void OHAKKINDA() override {}
    bool runCommand(std::string_view command) override {
        ran.emplace_back(command);
        return true;
    }
    bool runCommand(const Command& command, QWidget* window) override {
        if (!command.run) return false;
        CommandContext context{*this, window};
        command.run(context);
        return true;
    }

    TempSession data;
    ScriptedPrompter prompts;
    std::vector<std::string> status, help, opened, ran;
    std::vector<ChildShow> shows;                 // how each opened child was to be shown
    std::vector<PadChildren> pads;                // each report pad asked for
    std::vector<std::filesystem::path> givenWay;  // each report the pads were asked to give way to
    bool padsGiveWay = true;                      // false: a pad stays open
    std::vector<std::unique_ptr<QWidget>> children;
    int closeAll = 0;

  private:
    ReferenceMatrixServers servers_;
    QtNameMatcher matcher_;
    ProblemNotifier notifier_;
};

// A window of the program opened on a fake host, as the dialogs' owners and the main window are: the host
// its dialogs and message boxes find.
class HostedOwner : public QWidget, public HostedWindow {
  public:
    explicit HostedOwner(WindowHost& host) : host_(host) {}
    WindowHost& host() const override { return host_; }

  private:
    WindowHost& host_;
};

}  // namespace navo::test
