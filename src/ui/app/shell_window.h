// The main MDI shell window `SSHELLWINDOW`: the menu, toolbar, keys and navigation bar of the shell built
// from the command registry, the ration-code band, the status bar with its clock, the MDI area of the
// child windows, the ration file commands, the enabling of the commands and the close sequence. The
// commands of each area live in their own files (shell_commands.cpp, report_commands.cpp).
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/farms/ration_register.h"
#include "core/farms/register_rules.h"
#include "core/optimiser/optimiser.h"
#include "core/platform/desktop_programs.h"
#include "core/ration/ration_file_commands.h"
#include "core/reports/report_parameters.h"
#include "ui/app/split_pane_shell.h"
#include "ui/common/command_registry.h"
#include "ui/common/window_host.h"

class QComboBox;
class QMenuBar;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;
class QUrl;

namespace navo {

class HelpDisplay;
class HelpReader;
class PdfConverter;
class QtNameMatcher;
class ReferenceMatrixRebuild;
class PadShell;
class ReportPads;
class ShellPadHooks;
class ProblemNotifier;
class SSHELLWINDOW;
class WindowMenu;

// The questions the shell asks through its own dialogs; tests replace them with scripted answers.
struct ShellDialogs {
    // `YENIDOSYAGIR`: the new-ration dialog, which hands each confirm to `create` and stays open until
    // a ration was created or the user cancels; the created ration, or one with `created` false.
    std::function<NewRationResult(QWidget* owner, const NewRationCreator& create)> askNewRation;
    // `FILEOPEN`: the chosen ration file, or empty.
    std::function<QString(QWidget* owner, const QString& folder)> chooseRationFile;
    // `FKAYDET`: the chosen path and the chosen filter (1 ".RVD", 2 ".OVD"); empty path: cancelled.
    std::function<std::pair<QString, int>(QWidget* owner, const QString& initial, const QString& folder)>
        chooseSaveAs;
    // The folder of a reference-matrix backup or restore, starting at `start`; empty when cancelled.
    std::function<QString(QWidget* owner, const QString& start)> chooseMatrixFolder;
    // The report parameter dialog before a ration report; nothing when cancelled.
    std::function<std::optional<ReportParameters>(QWidget* owner, RationProblem& problem,
                                                  const UnitSettings& units)>
        askReportParameters;
};

// What the shell reaches outside itself through: the register, the report writers and viewers, external
// programs and the help page. The constructor gives the program's own; the composition root adds the
// report pads and the PDF converter; tests replace any of them.
struct ShellServices {
    // The ration-code items of the farm's register; without it the placeholder only.
    std::function<std::vector<RationCodeItem>()> rationCodeItems;
    // The register code of a ration file ("" when it has none).
    std::function<std::string(const std::filesystem::path&)> rationCodeOf;
    // Makes the writer of the optimal-solution report, which asks the report parameters and writes the
    // report; without it the optimal solution stays off.
    std::function<std::unique_ptr<OptimiserReport>(SSHELLWINDOW& shell)> makeOptimiserReport;
    // Shows the optimal-solution report in a page viewer (HTML, PDF, spreadsheet); false when it has
    // nothing to show, and the report pad shows the text.
    std::function<bool(SSHELLWINDOW& shell, ReportViewer viewer)> showReportPage;
    // Makes the program's own HTML-to-PDF converter, tried after the browsers; empty: none.
    std::function<std::unique_ptr<PdfConverter>()> makeOwnPdfConverter;
    // Makes the report pads over the shell's side of them.
    std::function<std::unique_ptr<ReportPads>(PadShell& shell)> makeReportPads;
    // Opens a report file in a report-pad window; the report pad replaces the plain viewer.
    std::function<void(SSHELLWINDOW& shell, const std::filesystem::path& file, PadChildren children)>
        openReportPad;
    // Starts an external program (the text editor of `WNOTEPAD`) from its argument list.
    std::function<bool(const std::vector<std::string>& command)> launch;
    // The command that opens the help page at a topic (a page that moves on to the help's anchor, or
    // the help's file URL with its anchor) in the desktop's program for it: the desktop's opener.
    // Without one the program's own reader shows the page.
    std::function<std::vector<std::string>(const std::string& url)> helpOpener;
    // How long the help's opener is given to fail: one that ends with an error within it leaves the
    // page to the program's own reader, one still running after it counts as showing the page.
    std::chrono::milliseconds helpOpenerPatience{20000};
    // Whether the desktop has the opener and a program for web pages, asked when help is first wanted;
    // without either the program's own reader shows the help at once. Empty: taken as present.
    std::function<WebPageProgram()> webPageProgram;
    // The log the opener's messages go to; empty: the program's log.
    std::filesystem::path helpLogFile;
    // Where the small page that moves on to a help topic is written: the user's runtime folder.
    std::filesystem::path helpTopicFolder;
    // Opens an NRC-2001 (".MAK") or NASEM-2021 (".NSM") sample ration in its evaluation window; empty:
    // the shell opens none.
    std::function<void(SSHELLWINDOW& shell, const std::filesystem::path& file, bool nasem)> openSampleRation;
};

// The share of each side of its screen's area for windows the main window opens at without a remembered
// size.
inline constexpr double kShellScreenShare = 0.9;

class SSHELLWINDOW : public QZVSPLITSHELLWINDOW, public WindowHost, private RationFileViews {
    Q_OBJECT
  public:
    // `commands`: every command of the program (the composition root's registry).
    SSHELLWINDOW(Session& session, Prompter& prompter, const CommandRegistry& commands,
                 QWidget* parent = nullptr);
    ~SSHELLWINDOW() override;

    // ---- WindowHost
    Session& session() override { return session_; }
    // The prompter of the shell's messages, which its child windows share.
    Prompter& prompter() override { return prompter_; }
    ReferenceMatrixServers& libraryServers() override;
    QtNameMatcher& nameMatcher() override { return *nameMatcher_; }
    bool rationOpen() const override;
    std::filesystem::path rationFile() const override;
    ProblemNotifier& problemNotifier() override { return *notifier_; }
    QWidget* dialogParent() override { return this; }
    int noticePause() const override { return noticePauseMs; }
    void showLeftPane(bool shown) override { setShowLeftPane(shown); }
    std::optional<ReportParameters> askReportParameters() override;
    const CommandRegistry& commands() const override { return registry_; }
    RationFileCommands& fileCommands() { return *commands_; }
    ShellDialogs& dialogs() { return dialogs_; }
    const ShellDialogs& dialogs() const { return dialogs_; }
    ShellServices& services() { return services_; }
    const ShellServices& services() const { return services_; }
    QComboBox* OCB() const { return combo_; }
    QToolBar* toolbar() const { return toolbar_; }
    // The action of a command, or null.
    QAction* action(std::string_view command) const;

    // Runs a command by name, as the menu, the keys, the toolbar and the navigation bar do. False when
    // the shell has no such command or it is disabled.
    bool runCommand(std::string_view command) override;
    // Runs a command that a window's menu looked up (its own, or the shell's as fallback) with `window`
    // as its context. False when it has no action, or when it is the shell's and off.
    bool runCommand(const Command& command, QWidget* window) override;
    // Whether the shell's enabling has the command on (menu item, toolbar button and navigation-bar
    // item alike).
    bool isCommandEnabled(std::string_view command) const;
    // True when the command has an action (the others stay disabled). Commands that need a dialog or a
    // writer given from outside are available once given.
    bool isAvailable(std::string_view command) const;
    // Applies the availability of every command again, after a dialog or writer was given.
    void updateAvailability();

    // Builds a fresh main menu with its toolbar and the ration-code band, and applies the command states.
    void installMainMenu();
    // Shows the menu, toolbar and keys of the active MDI child when it has its own (WindowMenu), and the
    // shell's again when the active child has none.
    void followActiveWindowMenu();
    // Lets the keyboard step through the open windows of the work area.
    void installWindowSwitching();
    // F10 opens the first menu of the menu bar (openMenuBar); the arrow keys then go from menu to menu.
    // It is the keyboard's way into a menu whose mnemonic letter an item's key took.
    void installMenuBarKey();
    // Opens the first menu of the menu bar of the window that holds the focus.
    void openMenuBar();
    // The window whose menu the frame shows, or null while it shows the shell's.
    QWidget* windowMenuOwner() const { return windowMenuOwner_; }
    // The shell's report pads, made at their first use by `makeReportPads`; null without it.
    ReportPads* reportPads();

    // Construction steps and states.
    void POSTMENUEXDUZENLE();
    // `MI_ENADISABLE`: applies every command's enabling rule to the open ration, then `MI_ENADISABAR`.
    // It also runs by itself on the problem's signals whenever a feed, nutrient or matrix row is added
    // or removed.
    void MI_ENADISABLE();
    // `MI_ENADISABAR`: lays out and draws the navigation bar with its items' new states.
    void MI_ENADISABAR();
    // `RESETSHELLPOSITION`: the window at its remembered rectangle (fitted to the screen that shows it),
    // else at kShellScreenShare of its screen's area for windows, centred.
    void RESETSHELLPOSITION();
    void SAVESCREENSIZEPOS();
    void setStatusMessage(const QString& text) override;

    // Ration file commands.
    // Hands the settings that the file commands use (new-ration units, the ready-matrix source) to them.
    void applyFileSettings();
    bool DOOPENFILE(const std::filesystem::path& file);
    // Whether DOOPENFILE opens the first entry window after a load (tests of the shell's own menu turn
    // it off).
    bool openFirstWindow = true;
    bool FILEOPEN();
    // Opens a file of any of the program's types by its extension: a ration file (DOOPENFILE), or an NRC
    // or NASEM sample ration in its evaluation window. Any other file is refused as DOOPENFILE refuses
    // it. True when the file opened.
    bool openProgramFile(const std::filesystem::path& file);
    // False when the ration stays open (a window refused to close, a save failed).
    bool FILECLOSE();
    bool KAYDET();
    bool FKAYDET();
    void YENIDOSYAGIR();
    void FILEEXIT();
    void LISTBOXSELECT();
    void REFILLCB();
    void SETFCODETOCB(const std::filesystem::path& file);

    // Child windows.
    // How a ration window is shown when it is opened.
    using ChildShow = navo::ChildShow;
    // The opening pattern: a window of that name that is open is shown again with the notice; otherwise
    // the children are closed and `create` makes the new window's content, which becomes a registered MDI
    // child of that name.
    QMdiSubWindow* openChildWindow(const QString& name, const std::function<QWidget*()>& create,
                                   ChildShow show) override;
    // `ACIK`: the short notice "Henüz açık!" over the shell.
    void ACIK();
    // Drops the entries of windows that no longer exist from both child lists.
    void pruneChildLists();
    void ADDCHILD(QMdiSubWindow* window);
    void DELETECHILD(QMdiSubWindow* window);
    // The open data window of that name; a window closed but not yet deleted is not open any more.
    QMdiSubWindow* GETDATAWINDOW(const QString& name) const override;
    const QList<QPointer<QMdiSubWindow>>& GETDATAWINDOWS() const { return dataWindows_; }
    // `CLOSECHILDREN`: false when a window refused to close; it and the windows after it stay open and
    // registered, shown as they were.
    bool CLOSECHILDREN();
    void CLOSINGCHILD2();
    bool CLOSEWINDOWSEXIST() override;
    void RE_ADDCHILD(QMdiSubWindow* window);
    void RE_REMOVECHILD(QMdiSubWindow* window);
    const QList<QPointer<QMdiSubWindow>>& padChildren() const { return padChildren_; }
    void WINDOWCASCADE() override;
    void WINDOWTILE() override;

    // Reports and their viewers.
    void HMFIATLIST();
    void AMATREPORT();
    void KMMREPORT();
    void CURRENTVIEWER();
    void OPTIMAL_COZUM();
    // `MCOZUM_RPAD`: closes the child windows and shows the manual-ration report just written.
    void MCOZUM_RPAD() override;
    void REPORTPAD(PadChildren children = PadChildren::Close) override;
    bool giveWayToReport(const std::filesystem::path& report) override;
    void WNOTEPAD() override;
    void WWORDPAD();

    // Farm, user and register commands.
    void YENIISLETMEAC();
    void TEMELISLBILDEG();
    void EXDOKODEKLE();
    void EXDORASBILGOR();
    void ADDNEWUSER();
    void CHANGEUANDP();
    void OAYARYAP();
    // `OBFIRST`: opens the navigation bar's group of the entry windows.
    void OBFIRST();

    // Commands without a window of their own.
    void HELPINDEX();
    void HELPCONTENTS();
    // Opens the help page at a topic ("HelpIndex", a window's topic) in the desktop's program for HTML
    // pages, or, when there is none, in the program's own reader.
    void showHelp(const char* topic) override;
    // The program's help reader, while it is open.
    HelpReader* helpReader() const;
    // Opens the help page at a window's topic ("Referans Matris").
    void CONTEXTHELP(const char* topic) { showHelp(topic); }
    void OHAKKINDA() override;
    void RMSEC(const std::string& type, const char* command);
    // Puts the check mark on the chosen matrix's item and sets the four matrix operations to match.
    void showMatrixChoice();
    bool RM_YEDEKLE();
    bool RM_YEDEKTEN_AL();
    // `GETBMDESC`: reads `aNutrientDecimals` from the description table of the open ration's library
    // (the chosen matrix's while no ration is open); a library without its table leaves it empty.
    void GETBMDESC() override;
    // How long the notice of a long file job stays before the job goes on (tests shorten it).
    int noticePauseMs = 500;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The hover text of a menu item or button covers the program's status message only while it is
    // shown: the message comes back when it goes.
    bool event(QEvent* event) override;
    // Files dropped on the shell open in report pads.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The construction steps: the ration file commands with the library servers and the matrix rebuild,
    // the frame with the work area and the navigation bar, the status bar with its clock, and the
    // program's own services and dialogs.
    void makeFileCommands();
    void buildFrame();
    void buildStatusBar();
    void installOwnServices();
    void installOwnDialogs();

    // RationFileViews
    bool closeChildWindows() override { return CLOSEWINDOWSEXIST(); }
    void writeBackPendingEdits() override;

    // The commands that opened the data windows showing the open ration, and opening them again: a
    // cancelled close of the ration brings back the windows its closing took away.
    std::vector<std::string> rationWindowCommands() const;
    // The save question of a changed open ration: true when the close goes on (saved with `save`, or
    // not to be saved), false when it was cancelled or the save failed.
    bool askSaveOpenRation(const std::function<bool()>& save);
    void reopenRationWindows(const std::vector<std::string>& commands);

    // `QUERYCLOSE`: true lets the shell close.
    bool QUERYCLOSE();
    // Gives the shell's commands that `menu` keeps their keys while its menu is shown; with null, takes
    // them away again.
    void keepShellKeys(const WindowMenu* menu);
    // Takes the active window's menu and toolbar off the frame (a window's menu, or pad mode, follows).
    void dropWindowMenu();
    // Puts `bar` in the frame in place of the menu bar it shows.
    void installMenuBar(QMenuBar* bar);
    // Sets a command's state in the menu, the toolbar and the navigation bar; an unavailable one stays off.
    void setCommandEnabled(std::string_view command, bool enabled);
    // Re-runs MI_ENADISABLE on every shape signal of the problem while a ration is open.
    void watchRationShape();
    // The caption names the open ration with the farm it was opened or saved under (`captionFarm_`), or
    // the current farm while none is open, followed by the caption of the current window while it is
    // maximised: set in MI_ENADISABLE, which runs after every open, close, save and change of farm, and
    // whenever the current window changes, is renamed, maximised or restored.
    void updateCaption();
    // Makes the frame's caption follow the newly active window (null: none is active).
    void followActiveWindowCaption(QMdiSubWindow* active);
    // Sets the caption now and once more after the work area's own handling of the change.
    void followCaption();
    // The page viewers of a ration report (HTML, PDF, spreadsheet).
    bool showPageViewer(ReportViewer viewer);
    // Writes a list report and shows it: the text viewers show it as chosen, the page viewers leave it
    // to the report pad.
    void writeAndShowListReport(const std::filesystem::path& file, const std::string& text);

    friend class ShellPadHooks;

    Session& session_;
    Prompter& prompter_;
    const CommandRegistry& registry_;
    std::unique_ptr<ProblemNotifier> notifier_;
    std::unique_ptr<ShellPadHooks> padHooks_;
    std::unique_ptr<ReportPads> padMode_;
    QToolBar* padToolbar_ = nullptr;
    QPointer<QToolBar> windowToolbar_;
    std::unique_ptr<RationFileCommands> commands_;
    std::unique_ptr<QtNameMatcher> nameMatcher_;
    std::unique_ptr<ReferenceMatrixRebuild> matrixRebuild_;
    ShellDialogs dialogs_;
    ShellServices services_;
    CommandActions actions_;
    // The enabled state of every shell command, by id.
    std::map<std::string, bool, std::less<>> commandStates_;
    QToolBar* toolbar_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLabel* clock_ = nullptr;
    QTimer* clockTimer_ = nullptr;
    // The program's last status message and how long it stays once it shows.
    QString statusText_;
    QTimer* statusTimer_ = nullptr;
    std::vector<RationCodeItem> codeItems_;
    // The register records the code list has told the user of already (a file name that is not plain).
    std::unordered_set<std::string> toldRegisterNames_;
    QList<QPointer<QMdiSubWindow>> dataWindows_;
    // The shell command being run: a child window opened by it remembers it.
    std::string runningCommand_;
    QList<QPointer<QMdiSubWindow>> padChildren_;
    // Full-width child windows not yet destroyed: the navigation bar comes back when the last one goes.
    int fullWidthWindows_ = 0;
    bool lResetCodeCombo_ = true;
    // The open ration's file and the farm current when it became the open file (opened, created or saved
    // under a new name): a farm made current later does not rename the ration.
    struct CaptionFarm {
        std::filesystem::path file;
        std::filesystem::path dataFolder;
        std::string code;
    } captionFarm_;
    bool selecting_ = false;
    QPointer<QWidget> windowMenuOwner_;
    bool windowMenuShown_ = false;
    // The keys of the shell's commands that the active window's menu keeps (WindowMenu::shellKeys).
    std::vector<QPointer<QAction>> shellKeyActions_;
    HelpDisplay* helpDisplay_ = nullptr;
};

}  // namespace navo
