// The program's start: single instance, folders and settings, the log-in, the shell and the file named
// on the command line. `main` runs `startApplication` and then the event loop while the shell lives.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/session.h"
#include "core/app/startup_work.h"
#include "core/common/prompter.h"
#include "core/platform/folders.h"
#include "ui/app/help_display.h"

class QWidget;

namespace navo {

class CommandRegistry;
class SSHELLWINDOW;

// The log-in step: logs a user into a farm (sets the farm in the session and the user id) and answers
// true, or false when the user cancelled. `startup` is the start-up's work, still running while the
// step begins; a step that reads the files it makes finishes it first.
using LoginStep = std::function<bool(Session& session, Prompter& prompter, StartupWork& startup)>;

// The farm log-in dialog: farm, user and password; its password check waits for `startup`.
bool dialogLogin(Session& session, Prompter& prompter, StartupWork& startup);
// The base farm and the system's user name without a question (for runs without a user).
bool baseFarmLogin(Session& session, Prompter& prompter, StartupWork& startup);

// The update check at start, run before the log-in when the settings ask for it.
using UpdateCheckStep = std::function<void(Session& session, Prompter& prompter)>;

// The check against the stored update site, with its dialogs.
void startupUpdateCheck(Session& session, Prompter& prompter);

struct StartupOptions {
    FolderSources sources;
    std::filesystem::path lockFolder;  // the instance lock's folder
    LoginStep login = dialogLogin;
    UpdateCheckStep updateCheck = startupUpdateCheck;
    // The help that F1 opens in the dialogs before the shell (the log-in, the update check); its
    // installation folder is the session's. Without an opener the program's own reader shows it.
    HelpSettings startHelp;
};

// The usual options: the process's environment, the running executable's folder and the lock folder
// under $XDG_RUNTIME_DIR (or the user's config folder).
StartupOptions systemStartupOptions();

// The shell over the program's commands, with what the composition root hands it.
std::unique_ptr<SSHELLWINDOW> makeShell(Session& session, Prompter& prompter);
// The same over `commands` (which must outlive the shell): a test's variant of the program's registry.
std::unique_ptr<SSHELLWINDOW> makeShell(Session& session, Prompter& prompter,
                                        const CommandRegistry& commands);

// Runs the start-up sequence up to a shown shell: the update check (when the settings ask for it) comes
// before the log-in; the offer of farm folders without a record comes once the shell has been painted.
// Null when the program is to end: another copy runs, the folders or settings failed, or the log-in was
// cancelled.
std::unique_ptr<SSHELLWINDOW> startApplication(Session& session, Prompter& prompter,
                                               const std::vector<std::string>& arguments,
                                               const StartupOptions& options);

// What the running application gets before its first window: Qt's texts in Turkish (with the
// program's own for the font dialog), accelerators under the Turkish case rules, Return that reaches
// a dialog's default button past its group boxes and F1 in every dialog.
void prepareApplication();

// `main`'s body: the whole start-up, then the event loop until the shell closes.
int runNavoQvz(int argc, char** argv);

}  // namespace navo
