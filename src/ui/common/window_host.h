// The one interface a window asks of the program: the session, the prompter, its child windows, the
// report pad and the text editor, the status bar, help, the commands and the problem's signals. The
// shell window implements it; tests give a window a small fake host.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "core/reports/report_parameters.h"

class QMdiSubWindow;
class QWidget;

namespace navo {

struct Command;
class CommandRegistry;
class Prompter;
class ProblemNotifier;
class QtNameMatcher;
class ReferenceMatrixServers;
struct Session;

// How a child window is shown when it is opened.
enum class ChildShow {
    Tiled,              // sized to the MDI area, shown normal, the children tiled
    Maximised,          // shown maximised
    MaximisedFullWidth  // the shell's left pane hidden, shown maximised (and maximised when found)
};

// Whether the report pad closes the other child windows before it shows a report, or leaves them open
// beside it (a window that sends its own report to the pad and stays open).
enum class PadChildren { Close, Keep };

// A child window that may hold an edit the ration problem has not got yet (an open cell editor). The
// host asks it to write that edit back before the ration is saved.
class PendingEditsWindow {
  public:
    virtual ~PendingEditsWindow() = default;
    // Commits an open editor into the ration problem and follows it as a finished edit would be.
    virtual void writeBackPendingEdits() = 0;
    // Whether the window shows the open ration (a window of its own file, as a sample window, does not).
    // Such a window comes back when a close of the ration is cancelled.
    virtual bool showsOpenRation() const { return true; }
};

class WindowHost {
  public:
    virtual ~WindowHost() = default;

    // ---- The session.
    virtual Session& session() = 0;
    // The prompter of the program's messages, which the windows share.
    virtual Prompter& prompter() = 0;
    // The session's shared library servers, set to the logged-in farm's folder.
    virtual ReferenceMatrixServers& libraryServers() = 0;
    // The name questions of a matrix rebuild (the matching dialog).
    virtual QtNameMatcher& nameMatcher() = 0;
    // Whether a ration file is open, and its path (empty while none is).
    virtual bool rationOpen() const = 0;
    virtual std::filesystem::path rationFile() const = 0;
    // `GETBMDESC`: reads the nutrient decimals of the open ration's library into the session.
    virtual void GETBMDESC() = 0;
    // The signals of the ration problem's changes.
    virtual ProblemNotifier& problemNotifier() = 0;

    // ---- Child windows.
    // A window of that name that is open is shown again with a notice; otherwise the children are closed
    // and `create` makes the new window's content, which becomes a registered child of that name.
    virtual QMdiSubWindow* openChildWindow(const QString& name, const std::function<QWidget*()>& create,
                                           ChildShow show) = 0;
    // The open data window of that name, or null.
    virtual QMdiSubWindow* GETDATAWINDOW(const QString& name) const = 0;
    // `CLOSEWINDOWSEXIST`: closes every child window, the report pads with their save questions. False
    // when a data window refused to close (its save question cancelled): it stays open, and the caller
    // stops there.
    virtual bool CLOSEWINDOWSEXIST() = 0;
    virtual void WINDOWCASCADE() = 0;
    virtual void WINDOWTILE() = 0;
    // Shows or hides the program's left pane (the navigation bar).
    virtual void showLeftPane(bool shown) = 0;
    // The widget that dialogs and notices of the program sit over.
    virtual QWidget* dialogParent() = 0;
    // How long the notice of a long job stays before the job goes on, in milliseconds.
    virtual int noticePause() const = 0;

    // ---- Reports.
    // `REPORTPAD`: closes the children (unless `children` keeps them) and opens the last report in the
    // report pad.
    virtual void REPORTPAD(PadChildren children = PadChildren::Close) = 0;
    // Before a command writes its report `report` anew: every report pad showing that file gives way
    // through its save question, whose Evet keeps the pad's text in another file (Farklı Kaydet).
    // False when a pad stays open (İptal, or Farklı Kaydet left without a name): the command stops
    // before it computes or writes anything.
    virtual bool giveWayToReport(const std::filesystem::path& report) = 0;
    // `MCOZUM_RPAD`: closes the children and shows the manual-ration report just written.
    virtual void MCOZUM_RPAD() = 0;
    // `WNOTEPAD`: opens the last report in the text editor.
    virtual void WNOTEPAD() = 0;
    // The report parameter dialog before a ration report; nothing when cancelled.
    virtual std::optional<ReportParameters> askReportParameters() = 0;

    // ---- Status bar, help, commands.
    // Every command of the program, the windows' own included.
    virtual const CommandRegistry& commands() const = 0;
    virtual void setStatusMessage(const QString& text) = 0;
    // Opens the help page at a topic ("HelpIndex", a window's topic).
    virtual void showHelp(const char* topic) = 0;
    // `OHAKKINDA`: the about box.
    virtual void OHAKKINDA() = 0;
    // Runs a program command by name, as the menus and the navigation bar do; false when there is no
    // such command or it is off.
    virtual bool runCommand(std::string_view command) = 0;
    // Runs a command that a window's menu looked up with `window` as its context.
    virtual bool runCommand(const Command& command, QWidget* window) = 0;
};

// A window opened on the host: the dialogs it owns reach the host (for their help) through it.
class HostedWindow {
  public:
    virtual ~HostedWindow() = default;
    virtual WindowHost& host() const = 0;
};

// The host of `widget` or of its nearest owner that knows one (the shell itself or a window opened on
// it); null when none does.
WindowHost* hostOf(QWidget* widget);

}  // namespace navo
