#include "app/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <system_error>

#include "app/program_commands.h"
#include "core/app/startup.h"
#include "core/common/messages.h"
#include "core/common/version.h"
#include "core/farms/farm_code.h"
#include "core/farms/farm_state.h"
#include "core/library/library_change.h"
#include "core/platform/desktop_programs.h"
#include "core/platform/environment.h"
#include "core/platform/system_queries.h"
#include "ui/app/shell_window.h"
#include "ui/common/dialog_return.h"
#include "ui/common/first_paint.h"
#include "ui/common/help_key.h"
#include "ui/common/qt_prompter.h"
#include "ui/common/qt_translation.h"
#include "ui/common/turkish_mnemonics.h"
#include "ui/farms/login_dialog.h"
#include "ui/farms/unlisted_farms.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/reports/pad_mode.h"
#include "ui/reports/qt_pdf_converter.h"
#include "ui/reports/report_parameter_dialog.h"
#include "ui/update/startup_update_check.h"

namespace navo {

namespace fs = std::filesystem;

bool baseFarmLogin(Session& session, Prompter&, StartupWork&) {
    selectFarm(session.folders, session.farm, kBaseFarmCode);
    session.cCurrentUserId = GETUSER();
    return true;
}

bool dialogLogin(Session& session, Prompter& prompter, StartupWork& startup) {
    ISLETMEGIRDLG dialog(nullptr, FarmsContext{session.folders, session.farm, prompter}, nullptr, &startup);
    // The start-up benchmark's run: the moment of the first paint is printed and the log-in cancelled.
    if (qEnvironmentVariableIsSet("NAVO_BENCH_QUIT_AT_LOGIN_PAINT"))
        new FirstPaintWatch(dialog, [&dialog] {
            printPaintTime();
            dialog.PBIPTAL();
        });
    if (dialog.exec() != 1 || !dialog.LOGONOK()) return false;
    session.cCurrentUserId = dialog.LOGONID();
    return true;
}

void startupUpdateCheck(Session& session, Prompter& prompter) {
    BRINGINFILESFROMWEB(session.folders, prompter, nullptr);
}

StartupOptions systemStartupOptions() {
    StartupOptions options;
    options.sources.env = systemEnvironment();
    options.sources.executableFolder = executableFolder();
    fs::path config;
    if (auto x = options.sources.env("XDG_CONFIG_HOME"); x && fs::path(*x).is_absolute())
        config = *x;
    else if (auto h = options.sources.env("HOME"))
        config = fs::path(*h) / ".config";
    else
        config = fs::temp_directory_path();
    options.lockFolder = instanceLockFolder(options.sources.env, config / "navo-qvz");
    options.startHelp.opener = [](const std::string& url) { return desktopOpenCommand(url); };
    options.startHelp.webPageProgram = systemWebPageProgram;
    options.startHelp.topicFolder = options.lockFolder;
    return options;
}

std::unique_ptr<SSHELLWINDOW> makeShell(Session& session, Prompter& prompter) {
    return makeShell(session, prompter, programCommands());
}

std::unique_ptr<SSHELLWINDOW> makeShell(Session& session, Prompter& prompter,
                                        const CommandRegistry& commands) {
    auto shell = std::make_unique<SSHELLWINDOW>(session, prompter, commands);
    // What the shell reaches of the report windows' folder is handed in here.
    shell->dialogs().askReportParameters = [](QWidget* owner, RationProblem& problem,
                                              const UnitSettings& units) -> std::optional<ReportParameters> {
        GRPARMGIR_WIN dialog(owner, problem, units);
        if (dialog.exec() != 1) return std::nullopt;
        return dialog.values();
    };
    shell->services().makeOwnPdfConverter = [] { return std::make_unique<QtPdfConverter>(); };
    // `NASEMSAMPLEFEED2` for a ".NSM", the NRC-2001 window's open for a ".MAK".
    shell->services().openSampleRation = [](SSHELLWINDOW& host, const fs::path& file, bool nasem) {
        if (nasem)
            openNasemWindowOn(host, file);
        else
            openNrcSampleWindow(host, file);
    };
    shell->services().makeReportPads = [&session, &prompter](PadShell& hooks) -> std::unique_ptr<ReportPads> {
        return std::make_unique<ReportPadMode>(hooks, prompter, session.lastReport, session.folders,
                                               std::make_unique<QtPadFileDialogs>());
    };
    return shell;
}

std::unique_ptr<SSHELLWINDOW> startApplication(Session& session, Prompter& prompter,
                                               const std::vector<std::string>& arguments,
                                               const StartupOptions& options) {
    // A relative file name is the user's, named from where the program was started: it is made
    // absolute before the start-up makes the settings folder current.
    std::error_code ec;
    const auto file = commandLineFile(arguments, fs::current_path(ec));
    if (!CHECKSINGLEINSTANCE(prompter, options.lockFolder)) return nullptr;
    // Waited for when it goes out of scope: a program that ends at its log-in ends with its files in place.
    StartupWork work;
    if (!startSession(session, prompter, options.sources, work)) return nullptr;
    // F1 in the dialogs of the start, which no window owns yet.
    HelpDisplay startHelp(nullptr, prompter);
    HelpSettings help = options.startHelp;
    help.installFolder = session.folders.installFolder;
    setProgramHelp(&startHelp, [&startHelp, &help](const char* topic) { startHelp.show(topic, help); });
    const bool loggedIn = [&] {
        if (session.settings.lUpdateAtStart && options.updateCheck) options.updateCheck(session, prompter);
        return options.login && options.login(session, prompter, work);
    }();
    dropProgramHelp(&startHelp);
    if (!loggedIn) return nullptr;
    // The log-in dialog waited for the start-up's files before its password check; a log-in without it
    // waits here, before the shell reads them.
    work.finish(prompter);
    // The clean-up goes on beside the shell; the program's end waits for it.
    session.startupCleanup = work.releaseCleanup();
    // A change of the farm's library that a crash interrupted (a restore, a rebuild) is carried to its
    // end, or its undo, before any window opens the library. Its files are none that the clean-up takes.
    finishLibraryChanges(prompter, farmTablesFolder(session));

    auto shell = makeShell(session, prompter);
    shell->RESETSHELLPOSITION();
    shell->show();
    // Farms whose record was lost are offered back once the main window is on the screen: never over
    // the log-in, where a password typed blind would answer the question and become a producer's name.
    new FirstPaintWatch(*shell, [owner = shell.get(), &session, &prompter] {
        offerUnlistedFarms(owner, FarmsContext{session.folders, session.farm, prompter});
    });

    // A ration or a sample ration named on the command line opens as "Dosya > Aç" opens it; any other
    // file is left alone. A missing one is named with the whole path looked at: a relative name was
    // taken from the folder the program was started in, which the user may not have had in mind.
    if (file && startupFileKind(*file) != StartupFile::None) {
        if (fs::exists(*file, ec))
            shell->openProgramFile(*file);
        else
            ERRMESS(prompter, std::nullopt, file->string() + " dosyası bulunamıyor...");
    }
    return shell;
}

void prepareApplication() {
    installQtTurkish();
    installFontDialogTurkish();
    TurkishMnemonics::install();
    DialogReturnFilter::install();
    DialogHelpKey::install();
}

int runNavoQvz(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("navo-qvz");
    // No display name: Qt would add it to every window title, and the titles are the program's own.
    prepareApplication();
    std::vector<std::string> arguments(argv, argv + argc);

    QtPrompter prompter;
    auto session = std::make_unique<Session>();
    auto shell = startApplication(*session, prompter, arguments, systemStartupOptions());
    if (!shell) return 0;
    // The event loop ends when the shell, the last window, has accepted its close.
    const int code = QApplication::exec();
    shell.reset();
    return code;
}

}  // namespace navo
