#include "ui/app/shell_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <system_error>
#include <tuple>
#include <utility>

#include "core/app/help.h"
#include "core/app/save_as.h"
#include "core/app/shell_rules.h"
#include "core/app/startup.h"
#include "core/common/messages.h"
#include "core/common/turkish_text.h"
#include "core/common/version.h"
#include "core/db/dbf_table.h"
#include "core/platform/desktop_programs.h"
#include "core/platform/environment.h"
#include "core/platform/folders.h"
#include "core/platform/launcher.h"
#include "core/platform/system_queries.h"
#include "core/ration/matrix_rebuild.h"
#include "core/ration/ration_file_format.h"
#include "ui/app/navigation_bar.h"
#include "ui/app/navigation_bar_dialog.h"
#include "ui/app/shell_commands.h"
#include "ui/app/shell_menu.h"
#include "ui/common/dialog_base.h"
#include "ui/common/dialog_font.h"
#include "ui/common/entry_dialogs.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/help_key.h"
#include "ui/common/host_reports.h"
#include "ui/common/icons.h"
#include "ui/common/problem_notifier.h"
#include "ui/common/qt_name_matcher.h"
#include "ui/common/qt_text.h"
#include "ui/common/report_pads.h"
#include "ui/common/scrolled_contents.h"
#include "ui/common/window_menu.h"
#include "ui/farms/datafile_dialog.h"

namespace navo {

namespace fs = std::filesystem;

namespace {
// The property of a child window that names the shell command which opened it.
constexpr const char* kOpenedByProperty = "navoOpenedBy";
// How long a status message stays once it shows.
constexpr int kStatusMessageMs = 5000;
}  // namespace

// What the report pad mode needs of the shell.
class ShellPadHooks final : public PadShell {
  public:
    explicit ShellPadHooks(SSHELLWINDOW& shell) : shell_(shell) {}
    QMdiArea* mdiArea() override { return shell_.mdiArea(); }
    void installPadMenu(const PadMenu& menu) override {
        // The pad's menu and toolbar take the place of the main menu's, or of the menu of the window
        // that stays open beneath the pad.
        shell_.dropWindowMenu();
        shell_.actions_.clear();
        shell_.installMenuBar(menu.createMenuBar(&shell_));
        if (shell_.toolbar_) {
            shell_.removeToolBar(shell_.toolbar_);
            shell_.toolbar_->deleteLater();
            shell_.toolbar_ = nullptr;
            shell_.combo_ = nullptr;
        }
        if (shell_.padToolbar_) {
            shell_.removeToolBar(shell_.padToolbar_);
            shell_.padToolbar_->deleteLater();
        }
        shell_.padToolbar_ = menu.createToolBar(&shell_);
        shell_.addToolBar(shell_.padToolbar_);
    }
    void returnToMainMenu(int savedCodeItem) override {
        if (shell_.padToolbar_) {
            shell_.removeToolBar(shell_.padToolbar_);
            shell_.padToolbar_->deleteLater();
            shell_.padToolbar_ = nullptr;
        }
        shell_.installMainMenu();
        if (shell_.combo_ && savedCodeItem >= 0 && savedCodeItem < shell_.combo_->count())
            shell_.combo_->setCurrentIndex(savedCodeItem);
        // A window kept open beneath the pads shows its own menu again when it is the active one.
        shell_.followActiveWindowMenu();
    }
    void closeDataWindows() override { shell_.CLOSECHILDREN(); }
    int rationCodeItem() const override { return shell_.combo_ ? shell_.combo_->currentIndex() : 0; }
    void showStatusMessage(const QString& text) override { shell_.setStatusMessage(text); }
    void showHelp(const QString& topic) override { shell_.showHelp(topic.toUtf8().constData()); }
    void showAbout() override { shell_.OHAKKINDA(); }

  private:
    SSHELLWINDOW& shell_;
};

SSHELLWINDOW::SSHELLWINDOW(Session& session, Prompter& prompter, const CommandRegistry& commands,
                           QWidget* parent)
    : QZVSPLITSHELLWINDOW(parent),
      session_(session),
      prompter_(prompter),
      registry_(commands),
      notifier_(std::make_unique<ProblemNotifier>(session.problem)) {
    makeFileCommands();
    buildFrame();
    buildStatusBar();
    installOwnServices();
    installOwnDialogs();
    padHooks_ = std::make_unique<ShellPadHooks>(*this);
    setAcceptDrops(true);

    installMainMenu();
    GETBMDESC();
    watchRationShape();
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        followActiveWindowMenu();
        followActiveWindowCaption(active);
    });
    installWindowSwitching();
    installMenuBarKey();
}

void SSHELLWINDOW::makeFileCommands() {
    commands_ = std::make_unique<RationFileCommands>(session_.problem, prompter_,
                                                     static_cast<RationFileViews&>(*this));
    commands_->cDataRoot = session_.folders.cDataRoot;
    // The shared library servers of the session, and the matrix rebuild over them that a ration load
    // runs when the settings take the ration data from the farm's ready matrix.
    session_.libraryServers = std::make_unique<ReferenceMatrixServers>(prompter_, farmTablesFolder(session_));
    nameMatcher_ = std::make_unique<QtNameMatcher>(this);
    matrixRebuild_ = std::make_unique<ReferenceMatrixRebuild>(*session_.libraryServers, *nameMatcher_);
    commands_->loadOptions.rebuild = matrixRebuild_.get();
    applyFileSettings();
}

void SSHELLWINDOW::buildFrame() {
    setObjectName("SSHELLWINDOW");
    setWindowTitle(QString::fromUtf8(kProgramTitle) + " - Optimal & Manuel Rasyon Hazırlama Programı");
    setProgramIcon(this);
    resize(950, 520);

    mdiArea()->setObjectName("mdiArea");
    mdiArea()->setBackground(QBrush(QColor(0x8f, 0xa8, 0xc0)));
    // The navigation bar in the left pane, 158 pixels wide, resizable by the user.
    auto* bar = new OKOLBARDLG(nullptr, &registry_);
    setLeftPane(bar);
    setPosType(PosType::PIXEL);
    setLeftSizePixel(158);
    setCanResizeLeftPane(true);
    setShowLeftPane(true);
    connect(bar, &OKOLBARDLG::itemCommand, this, [this](const QString& c) { runCommand(c.toStdString()); });
}

void SSHELLWINDOW::buildStatusBar() {
    // The status bar and its clock.
    statusBar()->setObjectName("shellStatusBar");
    clock_ = new QLabel(this);
    clock_->setObjectName("clock");
    statusBar()->addPermanentWidget(clock_);
    clockTimer_ = new QTimer(this);
    connect(clockTimer_, &QTimer::timeout, this,
            [this] { clock_->setText(QTime::currentTime().toString("HH:mm:ss")); });
    clock_->setText(QTime::currentTime().toString("HH:mm:ss"));
    clockTimer_->start(1000);
    statusTimer_ = new QTimer(this);
    statusTimer_->setSingleShot(true);
    statusTimer_->setInterval(kStatusMessageMs);
    connect(statusTimer_, &QTimer::timeout, this, [this] {
        if (statusBar()->currentMessage() == statusText_) statusBar()->clearMessage();
        statusText_.clear();
    });
}

void SSHELLWINDOW::installOwnServices() {
    services_.rationCodeItems = [this] {
        BASERKCONTROL(session_.folders, session_.farm, prompter_);
        return GETRASKODLIST(session_.folders, session_.farm, prompter_, &toldRegisterNames_);
    };
    services_.rationCodeOf = [this](const fs::path& file) {
        return KODBUL(session_.folders, session_.farm, prompter_, file.filename().string());
    };
    services_.makeOptimiserReport = [this](SSHELLWINDOW& shell) {
        return makeShellOptimalReport(shell, prompter_);
    };
    services_.showReportPage = [this](SSHELLWINDOW&, ReportViewer viewer) { return showPageViewer(viewer); };
    services_.helpOpener = [](const std::string& url) { return desktopOpenCommand(url); };
    services_.webPageProgram = systemWebPageProgram;
    // F1 in a dialog that no window of the shell owns (a message box of the start) opens the help here.
    setProgramHelp(this, [this](const char* topic) { showHelp(topic); });
    services_.helpTopicFolder = instanceLockFolder(systemEnvironment(), session_.folders.cSettingsFolder);
    services_.launch = [](const std::vector<std::string>& command) {
        // The desktop's opener ends at once and tells by its exit code whether a program took the file.
        if (command.front() == "xdg-open") return startOpener(command, std::chrono::milliseconds(2500));
        TKTASK task;
        task.COMMANDLINE(command);
        return task.LAUNCH();
    };
    services_.openReportPad = [](SSHELLWINDOW& shell, const fs::path&, PadChildren children) {
        if (ReportPads* pads = shell.reportPads()) pads->REPORTPAD(children == PadChildren::Keep);
    };
}

void SSHELLWINDOW::installOwnDialogs() {
    dialogs_.chooseRationFile = [](QWidget* owner, const QString& folder) {
        // Rations and both kinds of sample ration open from here; the first filter lists them all.
        return chooseFileToOpen(owner, "Aç...", folder,
                                {QStringLiteral("NAVO_Qvz Dosyaları (*.RVD *.rvd *.MAK *.mak *.NSM *.nsm)"),
                                 QStringLiteral("NAVO_Qvz Veri Dosyası(*.RVD *.rvd)"),
                                 QStringLiteral("NAVO_Qvz NRC-2001 Örnek Rasyon Dosyası (*.MAK *.mak)"),
                                 QStringLiteral("NAVO_Qvz NASEM-2021 Örnek Rasyon Dosyası (*.NSM *.nsm)")},
                                kHelpOpenFile);
    };
    dialogs_.askNewRation = [this](QWidget* owner, const NewRationCreator& create) {
        return navo::YENIDOSYAGIR(owner, FarmsContext{session_.folders, session_.farm, prompter_}, create);
    };
    dialogs_.chooseSaveAs = [](QWidget* owner, const QString& initial, const QString&) {
        const QString rvd = "NAVO_Qvz Veri Dosyası (*.RVD)";
        const QString ovd = "NAVO_Tev Veri Dosyası (*.OVD)";
        const SaveChoice chosen = chooseFileToSave(owner, "Farklı Kaydet", initial, {rvd, ovd}, kHelpSaveAs);
        return std::make_pair(chosen.path, chosen.filter == ovd ? 2 : 1);
    };
    dialogs_.chooseMatrixFolder = [](QWidget* owner, const QString& start) {
        QVFOLDERDIALOGWINDOW dialog(owner, start, QString());
        dialog.setHelpTopic(kHelpMatrixBackup);
        dialog.exec();
        return dialog.SFFTXTVAL();
    };
}

void SSHELLWINDOW::installWindowSwitching() {
    // Ctrl+F6 and Ctrl+Tab go to the next open window, with Shift to the one before, whatever control
    // of a window holds the focus (a grid would otherwise take Ctrl+Tab as a move to the next cell).
    const auto addSwitch = [this](std::initializer_list<QKeySequence> keys, void (QMdiArea::*step)()) {
        auto* action = new QAction(this);
        action->setShortcuts(QList<QKeySequence>(keys));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, mdiArea(), step);
        addAction(action);
    };
    addSwitch({QKeySequence(Qt::CTRL | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_Tab)},
              &QMdiArea::activateNextSubWindow);
    addSwitch({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
              &QMdiArea::activatePreviousSubWindow);
}

void SSHELLWINDOW::installMenuBarKey() {
    auto* action = new QAction(this);
    action->setObjectName("openMenuBar");
    action->setShortcut(QKeySequence(Qt::Key_F10));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, &SSHELLWINDOW::openMenuBar);
    addAction(action);
}

void SSHELLWINDOW::openMenuBar() {
    // The bar of the window that holds the focus: a child's own (the manual ration window's), else the
    // frame's.
    QMenuBar* bar = menuBar();
    for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget()) {
        auto* own = w->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
        if (own && own->isVisible()) {
            bar = own;
            break;
        }
    }
    for (QAction* heading : bar->actions())
        if (heading->menu() && heading->isVisible() && heading->isEnabled()) {
            bar->setActiveAction(heading);
            return;
        }
}

void SSHELLWINDOW::followActiveWindowMenu() {
    QMdiSubWindow* active = mdiArea()->activeSubWindow();
    QWidget* content = active ? active->widget() : nullptr;
    auto* menu = dynamic_cast<WindowMenu*>(content);
    // In pad mode the frame shows the pad menu whichever child is active.
    if (padToolbar_) return;
    if (menu && windowMenuShown_ && content == windowMenuOwner_) return;
    if (!menu && !windowMenuShown_) return;
    dropWindowMenu();
    if (!menu) {
        installMainMenu();
        return;
    }
    windowMenuOwner_ = content;
    windowMenuShown_ = true;
    // The shell's toolbar loses its buttons with the shell's menu and keeps the ration-code band.
    windowToolbar_ = new QToolBar("Araç Çubuğu", this);
    windowToolbar_->setObjectName("windowToolbar");
    windowToolbar_->setMovable(false);
    windowToolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    windowToolbar_->setIconSize(QSize(22, 22));
    addToolBar(windowToolbar_);
    // The shell's actions go with its menu bar. Its toolbar keeps only the ration-code band: the buttons
    // are taken off here, not left to the old menu bar's deletion, which Qt may put off for good (a
    // deletion asked for from a handler before the event loop runs, as when a file named on the command
    // line opens its window), and buttons left behind would keep the shell's shortcuts alive.
    if (toolbar_)
        for (QAction* a : toolbar_->actions())
            if (!qobject_cast<QWidgetAction*>(a)) toolbar_->removeAction(a);
    actions_.clear();
    installMenuBar(new QMenuBar(this));
    QPointer<QWidget> target = content;
    const CommandActions actions =
        buildCommandMenu(registry_, menu->menuOwner(), menu->menuLayout(), menuBar(), menu->toolbarLayout(),
                         windowToolbar_, [this, target](const Command& command) {
                             if (target) runCommand(command, target);
                         });
    // The shell's commands in the window's menu keep the shell's states.
    for (const auto& [id, a] : actions)
        if (registry_.find(kShellOwner, id) && !registry_.find(menu->menuOwner(), id))
            a->setEnabled(isCommandEnabled(id));
    keepShellKeys(menu);
    menu->menuInstalled(actions);
}

void SSHELLWINDOW::dropWindowMenu() {
    // The window that showed its menu hears that it is gone.
    if (auto* previous = dynamic_cast<WindowMenu*>(windowMenuOwner_.data())) previous->menuInstalled({});
    if (windowToolbar_) {
        removeToolBar(windowToolbar_);
        windowToolbar_->deleteLater();
        windowToolbar_ = nullptr;
    }
    windowMenuOwner_ = nullptr;
    windowMenuShown_ = false;
    keepShellKeys(nullptr);
}

void SSHELLWINDOW::installMenuBar(QMenuBar* bar) {
    setMenuBar(bar);
    // A bar set in a shown frame would be shown only when the event loop runs again. A maximised child
    // window asked in between whether the frame has a menu bar finds none: it draws its own title bar in
    // a band above its content and keeps its buttons off the bar, and nothing asks it again.
    if (isVisible()) bar->show();
}

void SSHELLWINDOW::keepShellKeys(const WindowMenu* menu) {
    for (const auto& a : shellKeyActions_) delete a.data();
    shellKeyActions_.clear();
    if (!menu) return;
    for (const std::string_view id : menu->shellKeys()) {
        const Command* c = registry_.find(kShellOwner, id);
        if (!c || c->shortcut.empty()) continue;
        auto* key = new QAction(this);
        key->setObjectName(QStringLiteral("shellKey_") + qtText(id));
        key->setShortcuts(QKeySequence::listFromString(qtText(c->shortcut)));
        key->setShortcutContext(Qt::WindowShortcut);
        // The command runs as from the shell's menu: only while the shell's enabling has it on.
        connect(key, &QAction::triggered, this, [this, command = std::string(id)] { runCommand(command); });
        addAction(key);
        shellKeyActions_.emplace_back(key);
    }
}

void SSHELLWINDOW::installMainMenu() {
    if (windowToolbar_) {
        removeToolBar(windowToolbar_);
        windowToolbar_->deleteLater();
        windowToolbar_ = nullptr;
    }
    if (toolbar_) {
        removeToolBar(toolbar_);
        toolbar_->deleteLater();
        combo_ = nullptr;
    }
    toolbar_ = new QToolBar("Araç Çubuğu", this);
    toolbar_->setObjectName("shellToolbar");
    toolbar_->setMovable(false);
    toolbar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar_->setIconSize(QSize(22, 22));
    addToolBar(toolbar_);
    installMenuBar(new QMenuBar(this));
    actions_ =
        buildCommandMenu(registry_, kShellOwner, emptyShellMenuLayout(), menuBar(), emptyShellToolbar(),
                         toolbar_, [this](const Command& command) { runCommand(command.id); });
    POSTMENUEXDUZENLE();
    // The rebuilt band shows the open ration's code again (the shell's menu comes back whenever no
    // window with a menu of its own is active).
    if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
    updateAvailability();
}

bool SSHELLWINDOW::rationOpen() const {
    return commands_->isOpen();
}

std::filesystem::path SSHELLWINDOW::rationFile() const {
    return commands_->isOpen() ? commands_->oRationFile().path() : std::filesystem::path();
}

std::optional<ReportParameters> SSHELLWINDOW::askReportParameters() {
    if (!dialogs_.askReportParameters) return std::nullopt;
    return dialogs_.askReportParameters(this, session_.problem, session_.settings.aUnitSettings);
}

ReferenceMatrixServers& SSHELLWINDOW::libraryServers() {
    // The farm can change while the shell lives (a new farm): the servers follow it.
    session_.libraryServers->setFarmFolder(farmTablesFolder(session_));
    return *session_.libraryServers;
}

void SSHELLWINDOW::applyFileSettings() {
    const auto& units = session_.settings.aUnitSettings;
    commands_->defaults = NewRationDefaults{units.currency, units.weightUnit};
    commands_->loadOptions.lReadyMatrixSource = session_.settings.lReadyMatrixSource;
}

SSHELLWINDOW::~SSHELLWINDOW() {
    dropProgramHelp(this);
    // The child windows go first, while the shell is still whole: what a child's end would tell the
    // shell (the left pane coming back, the lists pruned, the menu following) no longer reaches it, and
    // a child that still uses the shell or the session as it goes finds them intact. Closed windows
    // still waiting for their deletion are among them.
    disconnect(mdiArea(), nullptr, this, nullptr);
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* sub : mdiArea()->findChildren<QMdiSubWindow*>()) {
        disconnect(sub, nullptr, this, nullptr);
        children.append(sub);
    }
    for (const auto& sub : children) delete sub.data();
    padMode_.reset();
}

bool SSHELLWINDOW::isAvailable(std::string_view command) const {
    const Command* c = registry_.lookup(kShellOwner, command);
    return c && c->run && (!c->ready || c->ready(*this));
}

void SSHELLWINDOW::updateAvailability() {
    // Every command starts again in its first state, as a fresh menu does; the rules follow.
    for (const Command& c : registry_.commands(kShellOwner)) {
        setCommandEnabled(c.id, c.enabledAtStart);
    }
    MI_ENADISABLE();
    // A fresh menu (the report pad hands one back) shows the matrix that is still chosen.
    showMatrixChoice();
}

QAction* SSHELLWINDOW::action(std::string_view command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

bool SSHELLWINDOW::isCommandEnabled(std::string_view command) const {
    auto it = commandStates_.find(command);
    return it != commandStates_.end() && it->second;
}

bool SSHELLWINDOW::runCommand(std::string_view command) {
    const Command* c = registry_.lookup(kShellOwner, command);
    return c && runCommand(*c, nullptr);
}

bool SSHELLWINDOW::runCommand(const Command& command, QWidget* window) {
    if (!command.run) return false;
    const bool shells = registry_.find(kShellOwner, command.id) == &command;
    if (shells && !isCommandEnabled(command.id)) return false;
    CommandContext context{*this, window};
    const std::string outer = std::exchange(runningCommand_, shells ? command.id : runningCommand_);
    command.run(context);
    runningCommand_ = outer;
    return true;
}

void SSHELLWINDOW::setCommandEnabled(std::string_view command, bool enabled) {
    // A command with no action here, or whose host lacks what it needs, stays off wherever it is shown.
    const bool on = enabled && isAvailable(command);
    commandStates_.insert_or_assign(std::string(command), on);
    if (QAction* a = action(command)) a->setEnabled(on);
    if (OKOLBARDLG* panel = GETOBDLG()) panel->setItemEnabled(qtText(command), on);
}

void SSHELLWINDOW::watchRationShape() {
    // A feed, nutrient or matrix row (or a feed column) added or removed can change what the commands
    // offer: the enabling runs again once the lists have their new shape, so no window has to ask for
    // it. A load or a close is followed by the file commands' own MI_ENADISABLE; without an open ration
    // nothing changes.
    const auto follows = [](ProblemPart part) {
        return part == ProblemPart::Feeds || part == ProblemPart::Nutrients || part == ProblemPart::Matrix;
    };
    connect(notifier_.get(), &ProblemNotifier::shapeChanged, this,
            [this, follows](ProblemPart part, ChangeKind, ChangeAxis, std::size_t, std::size_t) {
                if (follows(part) && commands_->isOpen()) MI_ENADISABLE();
            });
}

void SSHELLWINDOW::setStatusMessage(const QString& text) {
    statusText_ = text;
    statusBar()->showMessage(text);
    if (statusTimer_) statusTimer_->start();
}

bool SSHELLWINDOW::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty() &&
        !statusText_.isEmpty()) {
        // A hover text goes while the message was still to be read (a question came before a save, and
        // the pointer rests on the button): the message shows again for its whole time.
        statusBar()->showMessage(statusText_);
        statusTimer_->start();
        return true;
    }
    return QZVSPLITSHELLWINDOW::event(event);
}

// ---- Construction, states, position.

void SSHELLWINDOW::POSTMENUEXDUZENLE() {
    if (!combo_) {
        toolbar_->addSeparator();
        auto* label = new QLabel(" Rasyon Kodları: ", toolbar_);
        toolbar_->addWidget(label);
        combo_ = new QComboBox(toolbar_);
        combo_->setObjectName("OCB");
        combo_->setEditable(false);
        combo_->setMinimumWidth(200);
        combo_->setToolTip("Rasyon kodlarıyla veri dosyasına hızlı erişim");
        toolbar_->addWidget(combo_);
        connect(combo_, &QComboBox::activated, this, [this](int) { LISTBOXSELECT(); });
    }
    REFILLCB();
}

void SSHELLWINDOW::MI_ENADISABLE() {
    commands_->MI_ENADISABLE();
    const bool open = commands_->isOpen();
    const CommandState state{rationCommandFacts(open, session_.problem)};
    for (const Command& c : registry_.commands(kShellOwner))
        if (c.enabled)
            if (const auto on = c.enabled(state)) setCommandEnabled(c.id, *on);
    updateCaption();
    if (!open && combo_ && combo_->count() > 0) combo_->setCurrentIndex(0);
    MI_ENADISABAR();
}

void SSHELLWINDOW::MI_ENADISABAR() {
    // The items took their states with the commands; the bar is laid out and drawn again.
    if (OKOLBARDLG* panel = GETOBDLG()) panel->UPDATEBAR();
}

void SSHELLWINDOW::OBFIRST() {
    OKOLBARDLG* panel = GETOBDLG();
    if (!panel || !panel->bar()) return;
    if (panel->bar()->ACTIVEHEADER() != "AKTIF_PROBLEM_GIRISLERI") {
        panel->bar()->setActiveHeader("AKTIF_PROBLEM_GIRISLERI");
        panel->UPDATEBAR();
    }
}

void SSHELLWINDOW::updateCaption() {
    const bool open = commands_->isOpen();
    const fs::path file = open ? commands_->oRationFile().path() : fs::path();
    if (file != captionFarm_.file)
        captionFarm_ = {file, session_.folders.cFarmDataFolder, session_.farm.cFarmCode};
    QString caption = qtText(shellCaption(open, file, captionFarm_.dataFolder,
                                          open ? captionFarm_.code : session_.farm.cFarmCode));
    // A maximised window has no title bar of its own: the frame names it after its own caption, in the
    // form the work area itself uses ("<caption> - [<window>]"), so that nothing is added twice.
    const QMdiSubWindow* current = mdiArea()->currentSubWindow();
    if (current && current->isMaximized() && !current->windowTitle().isEmpty())
        caption += QStringLiteral(" - [") + current->windowTitle() + QStringLiteral("]");
    if (windowTitle() != caption) setWindowTitle(caption);
}

void SSHELLWINDOW::followActiveWindowCaption(QMdiSubWindow* active) {
    if (active) {
        // A window that names another file, or is maximised or restored, names itself anew in the frame.
        connect(active, &QWidget::windowTitleChanged, this, &SSHELLWINDOW::followCaption,
                Qt::UniqueConnection);
        connect(active, &QMdiSubWindow::windowStateChanged, this, &SSHELLWINDOW::followCaption,
                Qt::UniqueConnection);
        // A maximised window puts back the frame's caption it found when it is finally deleted, after
        // the window below it has been named: the caption is set again once the deletion is over.
        connect(active, &QObject::destroyed, this, &SSHELLWINDOW::updateCaption,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    followCaption();
}

void SSHELLWINDOW::followCaption() {
    updateCaption();
    // The work area puts back the frame's caption as it was when a maximised window was restored or
    // closed, once this change is done: the caption is set again after it.
    QMetaObject::invokeMethod(this, &SSHELLWINDOW::updateCaption, Qt::QueuedConnection);
}

void SSHELLWINDOW::RESETSHELLPOSITION() {
    SilentPrompter quiet;
    const auto rect = readWindowRect(session_.folders, quiet);
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (rect) {
        const QRect wanted((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
        // A rectangle that no screen shows any more would leave the window out of reach: it opens as
        // without one.
        const QScreen* showing = nullptr;
        for (QScreen* s : QGuiApplication::screens())
            if (!showing && s->availableGeometry().intersects(wanted)) showing = s;
        if (showing || QGuiApplication::screens().isEmpty()) {
            // A size remembered on a larger screen is made to fit this one, with the window's frame.
            const QSize room =
                showing ? showing->availableGeometry().size() - kWindowFrameAllowance : wanted.size();
            resize(wanted.size().boundedTo(room.expandedTo(QSize(1, 1))));
            move(showing ? insideScreen(wanted.topLeft(), size() + kWindowFrameAllowance, showing)
                         : wanted.topLeft());
            raise();
            return;
        }
    }
    if (!shown) return;
    // No remembered size: most of the screen's area for windows, centred, so that the child windows
    // have the room the screen gives.
    const QRect area = shown->availableGeometry();
    const QSize most = (area.size() * kShellScreenShare - kWindowFrameAllowance).expandedTo(QSize(1, 1));
    resize(most);
    move(area.topLeft() + QPoint((area.width() - most.width() - kWindowFrameAllowance.width()) / 2,
                                 (area.height() - most.height() - kWindowFrameAllowance.height()) / 2));
    raise();
}

void SSHELLWINDOW::SAVESCREENSIZEPOS() {
    SilentPrompter quiet;
    const QRect frame = frameGeometry();
    const std::array<int, 4> rect{std::max(0, frame.x()), std::max(0, frame.y()), width(), height()};
    if (writeWindowRect(session_.folders, quiet, rect)) setStatusMessage("Pencere boyutları kaydedildi...");
}

// ---- Ration file commands.

bool SSHELLWINDOW::DOOPENFILE(const fs::path& file) {
    if (file.empty()) return false;
    std::error_code ec;
    const bool wasOpen = commands_->isOpen();
    if (wasOpen && commands_->oRationFile().path() == file) return false;
    if (!fs::exists(file, ec) && !wasOpen) REFILLCB();
    if (wasOpen && fs::exists(file, ec) && startupFileKind(file) == StartupFile::Ration) {
        // The open ration closes first with the shell's own save question, which counts the entry mode
        // and keeps the ration open when its save fails.
        lResetCodeCombo_ = false;
        if (!FILECLOSE() || commands_->isOpen()) {
            // The ration stays open (a window kept, a save failed): the band shows its code again.
            lResetCodeCombo_ = true;
            if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
            return false;
        }
    }
    if (!wasOpen && !dataWindows_.isEmpty() && fs::exists(file, ec) &&
        startupFileKind(file) == StartupFile::Ration && !CLOSECHILDREN()) {
        // A window kept by its save question (a changed sample ration): nothing opens, and the band
        // shows no ration again.
        MI_ENADISABLE();
        return false;
    }
    libraryServers();  // the rebuild of the load reads the current farm's library
    const bool opened = commands_->DOOPENFILE(file);
    lResetCodeCombo_ = true;
    if (!opened) {
        if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
        MI_ENADISABLE();
        return false;
    }
    MI_ENADISABLE();
    GETBMDESC();
    // The combo shows the ration that opened, also when it was chosen in the combo while a data
    // window was open (closing that window put the shell's band back at its first item).
    SETFCODETOCB(file);
    // The first entry window: the nutrient window for a new ration, else the feed window (a shell given no
    // windows, as in tests, leaves the ration open without one).
    const char* first = commands_->lNewRation ? "BM_GIRIS" : "YM_GIRIS";
    commands_->lNewRation = false;
    OBFIRST();
    if (openFirstWindow && isAvailable(first)) runCommand(first);
    return true;
}

bool SSHELLWINDOW::FILEOPEN() {
    const QString chosen =
        dialogs_.chooseRationFile(this, QString::fromStdString(session_.folders.cFarmDataFolder.string()));
    ORDEFAULTS(session_.folders);
    if (chosen.isEmpty()) return false;
    return openProgramFile(fs::path(chosen.toStdString()));
}

bool SSHELLWINDOW::openProgramFile(const fs::path& file) {
    const StartupFile kind = startupFileKind(file);
    if (kind != StartupFile::NrcSample && kind != StartupFile::NasemSample) return DOOPENFILE(file);
    if (!services_.openSampleRation) return false;
    services_.openSampleRation(*this, file, kind == StartupFile::NasemSample);
    return true;
}

bool SSHELLWINDOW::FILECLOSE() {
    const auto windows = rationWindowCommands();
    if (!CLOSEWINDOWSEXIST()) return false;
    if (!askSaveOpenRation([this] { return KAYDET(); })) {
        reopenRationWindows(windows);
        return false;
    }
    commands_->CLOSEDATA();
    MI_ENADISABLE();
    return true;
}

bool SSHELLWINDOW::askSaveOpenRation(const std::function<bool()>& save) {
    if (!commands_->isOpen() || !(session_.problem.anyDataChanged() || session_.problem.lEntryModeChanged()))
        return true;
    // A cancel, or a save that failed, keeps the ration open, so that nothing is lost.
    return saveBeforeClosing(
        prompter_, "Uyarı...",
        commands_->changedDataQuestion(" dosyasındaki veriler değişti", "...\n\nKaydetmek istiyor musunuz?"),
        save);
}

std::vector<std::string> SSHELLWINDOW::rationWindowCommands() const {
    std::vector<std::string> commands;
    for (const auto& w : dataWindows_) {
        if (!w || w->isHidden()) continue;
        const auto* shows = dynamic_cast<const PendingEditsWindow*>(w->widget());
        const std::string command = w->property(kOpenedByProperty).toString().toStdString();
        if (shows && shows->showsOpenRation() && !command.empty()) commands.push_back(command);
    }
    return commands;
}

void SSHELLWINDOW::reopenRationWindows(const std::vector<std::string>& commands) {
    if (!commands_->isOpen()) return;
    for (const std::string& command : commands) runCommand(command);
}

bool SSHELLWINDOW::KAYDET() {
    if (!commands_->isOpen()) return false;
    const bool ok = commands_->KAYDET();
    if (ok) setStatusMessage(QStringLiteral("Dosya başarıyla kaydedildi..."));
    MI_ENADISABLE();
    return ok;
}

void SSHELLWINDOW::writeBackPendingEdits() {
    // `WHOCHANGES`: the ration windows write their grids back through their models as the user edits;
    // a window that may still hold an open cell editor commits it before the save.
    for (const auto& w : dataWindows_)
        if (auto* pending = w ? dynamic_cast<PendingEditsWindow*>(w->widget()) : nullptr)
            pending->writeBackPendingEdits();
}

bool SSHELLWINDOW::FKAYDET() {
    if (!commands_->isOpen()) return false;
    QString offered = QString::fromStdString(commands_->oRationFile().path().string());
    SaveAsResult result;
    const SaveAsFarm farm{session_.folders, session_.farm};
    int filter = 1;
    for (;;) {
        QString chosen;
        std::tie(chosen, filter) = dialogs_.chooseSaveAs(
            this, offered, QString::fromStdString(session_.folders.cFarmDataFolder.string()));
        ORDEFAULTS(session_.folders);
        if (chosen.isEmpty()) return false;
        result = navo::FKAYDET(*commands_, prompter_, chosen.toStdString(),
                               filter == 2 ? RationFileKind::Ovd : RationFileKind::Rvd, &farm);
        // A name the register cannot hold (too long, or with a character it lacks) is told, and the
        // dialog comes back with it to be changed.
        if (result.refusal == SaveAsRefusal::None) break;
        offered = chosen;
    }
    if (!result.statusText.empty()) setStatusMessage(qtText(result.statusText));
    MI_ENADISABLE();
    // The copy is the open ration now: the code list shows its code (the placeholder when the register
    // names no such file), listing it afresh for a register record whose file the copy has just made.
    if (result.saved && commands_->isOpen() && commands_->oRationFile().path() == result.file) {
        REFILLCB();
        SETFCODETOCB(result.file);
    }
    return result.saved;
}

void SSHELLWINDOW::YENIDOSYAGIR() {
    if (!dialogs_.askNewRation) return;
    const auto created = dialogs_.askNewRation(this, [this](const NewRationRequest& request) {
        return createNewRation(
            session_.folders, session_.farm, prompter_, request,
            [](const fs::path& file, const fs::path& finalFile, Prompter& tell) {
                if (DbfTable::create(file, DATAFILESTRUCT())) return true;
                ERRMESS(tell, std::nullopt,
                        finalFile.filename().string() + " veri dosyası oluşturulamadı...");
                return false;
            },
            [this](const fs::path& target) {
                // The open ration is the file being replaced: it is closed without a question of its own.
                // A window that the user keeps open (its own save question cancelled) keeps the ration.
                if (commands_->isOpen() &&
                    TRUPPERQV(commands_->oRationFile().path().string()) == TRUPPERQV(target.string())) {
                    if (!CLOSEWINDOWSEXIST()) return false;
                    commands_->CLOSEDATA();
                    MI_ENADISABLE();
                }
                return true;
            });
    });
    if (!created.created) return;
    REFILLCB();
    // The ration that is open is closed with its own save question before the new one takes its place.
    if (commands_->isOpen() && !FILECLOSE()) return;
    session_.problem.setNutrientSystem(created.nutrientSystem);
    commands_->lNewRation = true;
    DOOPENFILE(created.file);
}

void SSHELLWINDOW::FILEEXIT() {
    close();
}

void SSHELLWINDOW::REFILLCB() {
    codeItems_ = services_.rationCodeItems ? services_.rationCodeItems() : std::vector<RationCodeItem>{};
    if (codeItems_.empty()) codeItems_.push_back(noRationCodeItem());
    if (!combo_) return;
    selecting_ = true;
    combo_->clear();
    for (const auto& item : codeItems_) combo_->addItem(qtText(item.label), qtText(item.fileName));
    combo_->setCurrentIndex(0);
    selecting_ = false;
}

void SSHELLWINDOW::SETFCODETOCB(const fs::path& file) {
    if (!combo_) return;
    const std::string code = services_.rationCodeOf ? services_.rationCodeOf(file) : std::string();
    const auto pos = code.empty() ? std::nullopt : findCodeItem(codeItems_, code);
    selecting_ = true;
    combo_->setCurrentIndex(pos ? static_cast<int>(*pos) : 0);
    selecting_ = false;
}

void SSHELLWINDOW::LISTBOXSELECT() {
    if (selecting_ || !combo_) return;
    const QString value = combo_->currentData().toString().trimmed();
    if (value.isEmpty() || value == qtText(kNoRationCode)) {
        if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
        return;
    }
    const auto file = farmDataFile(session_.folders, value.toStdString());
    if (!file) return;
    // The open closes every data window, perhaps the one whose handler brought the selection here, so it
    // runs once the handler has returned.
    QTimer::singleShot(0, this, [this, path = *file] { DOOPENFILE(path); });
}

// ---- Child windows.

QMdiSubWindow* SSHELLWINDOW::openChildWindow(const QString& name, const std::function<QWidget*()>& create,
                                             ChildShow show) {
    // A window closed but not yet gone (its deletion waits for the event loop) is not brought back.
    if (QMdiSubWindow* found = GETDATAWINDOW(name)) {
        if (show == ChildShow::MaximisedFullWidth)
            found->showMaximized();
        else
            found->showNormal();
        mdiArea()->setActiveSubWindow(found);
        ACIK();
        return found;
    }
    // A window that refused to close keeps its place: nothing new opens over it.
    if (!CLOSEWINDOWSEXIST()) return nullptr;
    if (show == ChildShow::MaximisedFullWidth) setShowLeftPane(false);
    QWidget* content = create();
    // Contents larger than the window's area (a small screen, a tiled window) scroll, and the box that
    // takes the focus is scrolled into view.
    if (content) scrollContents(*content);
    QMdiSubWindow* sub = mdiArea()->addSubWindow(content);
    sub->setObjectName(name);
    sub->setProperty(kOpenedByProperty, QString::fromStdString(runningCommand_));
    sub->setAttribute(Qt::WA_DeleteOnClose);
    ADDCHILD(sub);
    // A window that is gone leaves the list once it is fully destroyed.
    connect(sub, &QObject::destroyed, this, &SSHELLWINDOW::pruneChildLists, Qt::QueuedConnection);
    if (show == ChildShow::MaximisedFullWidth) {
        // The navigation bar comes back when the window goes, unless a full-width window opened since
        // (a window closed and another opened before the event loop ran) still covers the area.
        ++fullWidthWindows_;
        connect(sub, &QObject::destroyed, this, [this] {
            if (--fullWidthWindows_ == 0) setShowLeftPane(true);
        });
    }
    if (show == ChildShow::Tiled) {
        sub->resize(mdiArea()->viewport()->size());
        sub->move(0, 0);
        sub->showNormal();
        WINDOWTILE();
    } else {
        sub->showMaximized();
    }
    // The new window is the active one, and the frame shows its menu when it has one.
    mdiArea()->setActiveSubWindow(sub);
    if (show == ChildShow::Tiled) {
        // The frame settles its menu, toolbars and panes only once the events of the opening are done,
        // which can leave the area a little smaller than the window was sized to (the grid's footer row
        // was cut off): the windows are tiled again then.
        QTimer::singleShot(0, sub, [this, sub] {
            if (!sub->isMaximized() && !sub->isMinimized()) WINDOWTILE();
        });
    }
    return sub;
}

void SSHELLWINDOW::pruneChildLists() {
    dataWindows_.removeAll(nullptr);
    padChildren_.removeAll(nullptr);
}

void SSHELLWINDOW::ACIK() {
    auto* notice = new QLabel("Henüz açık!", this, Qt::ToolTip | Qt::FramelessWindowHint);
    notice->setFont(dialogFont(10, QFont::Bold));
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet("QLabel { background: black; color: white; padding: 10px 24px; }");
    notice->adjustSize();
    notice->move(mapToGlobal(rect().center()) - notice->rect().center());
    notice->show();
    QCoreApplication::processEvents();
    // Half a second, without stopping the program meanwhile.
    QTimer::singleShot(500, notice, &QObject::deleteLater);
}

void SSHELLWINDOW::ADDCHILD(QMdiSubWindow* window) {
    if (window && !dataWindows_.contains(window)) dataWindows_.append(window);
}

void SSHELLWINDOW::DELETECHILD(QMdiSubWindow* window) {
    const auto i = dataWindows_.indexOf(window);
    if (i < 0) return;
    if (window) window->hide();
    dataWindows_.removeAt(i);
}

QMdiSubWindow* SSHELLWINDOW::GETDATAWINDOW(const QString& name) const {
    for (const auto& w : dataWindows_)
        if (w && w->objectName() == name && !w->isHidden()) return w;
    return nullptr;
}

bool SSHELLWINDOW::CLOSECHILDREN() {
    dataWindows_.removeAll(nullptr);
    for (const auto& w : dataWindows_) w->hide();
    // Each window is closed once, even one that does not take itself out of the list.
    const auto windows = dataWindows_;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const QPointer<QMdiSubWindow>& w = windows[i];
        if (w && !w->close()) {
            // The user kept the window (its save question cancelled): it and the windows not yet closed
            // come back as they were, still registered, and the window is the active one with its menu.
            for (qsizetype j = i; j < windows.size(); ++j)
                if (windows[j]) windows[j]->show();
            mdiArea()->setActiveSubWindow(w);
            dataWindows_.removeAll(nullptr);
            return false;
        }
        DELETECHILD(w);
    }
    dataWindows_.removeAll(nullptr);
    return true;
}

void SSHELLWINDOW::CLOSINGCHILD2() {
    padChildren_.removeAll(nullptr);
    for (const auto& w : padChildren_) w->hide();
    const auto windows = padChildren_;
    for (const auto& w : windows) {
        if (w) w->close();
        RE_REMOVECHILD(w);
    }
    padChildren_.clear();
}

bool SSHELLWINDOW::CLOSEWINDOWSEXIST() {
    if (!dataWindows_.isEmpty() && !CLOSECHILDREN()) return false;
    if (!padChildren_.isEmpty()) CLOSINGCHILD2();
    // The report pads close through their own save question; the last one gives the main menu back. A
    // pad kept open with its text (İptal) stops the caller as a data window kept open does.
    return !padMode_ || padMode_->closeAllPads();
}

bool SSHELLWINDOW::giveWayToReport(const fs::path& report) {
    return !padMode_ || padMode_->giveWayToReport(report);
}

ReportPads* SSHELLWINDOW::reportPads() {
    if (!padMode_ && services_.makeReportPads) padMode_ = services_.makeReportPads(*padHooks_);
    return padMode_.get();
}

void SSHELLWINDOW::RE_ADDCHILD(QMdiSubWindow* window) {
    if (window && !padChildren_.contains(window)) padChildren_.append(window);
}

void SSHELLWINDOW::RE_REMOVECHILD(QMdiSubWindow* window) {
    padChildren_.removeAll(window);
    padChildren_.removeAll(nullptr);
}

void SSHELLWINDOW::WINDOWCASCADE() {
    mdiArea()->cascadeSubWindows();
}

void SSHELLWINDOW::WINDOWTILE() {
    mdiArea()->tileSubWindows();
}

// ---- Close sequence.

bool SSHELLWINDOW::QUERYCLOSE() {
    const auto windows = rationWindowCommands();
    if (!CLOSEWINDOWSEXIST()) return false;
    // A report pad whose save question was cancelled, or whose save failed, stays open with its text:
    // the program stays open with it.
    if (padMode_ && padMode_->hasOpenPads()) return false;
    if (session_.settings.lSaveWindowSize) SAVESCREENSIZEPOS();
    const auto answer = prompter_.ask(MessageKind::Question, "Çıkış...",
                                      "NAVO_Qvz 2.7'den çıkmak istediğinizden emin misiniz?", Buttons::YesNo);
    if (answer != Answer::Yes) return false;
    // A cancelled save question, or a save that failed, keeps the program open with the ration.
    if (!askSaveOpenRation([this] { return commands_->KAYDET(); })) {
        reopenRationWindows(windows);
        return false;
    }
    if (commands_->isOpen()) commands_->CLOSEDATA();
    return true;
}

void SSHELLWINDOW::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void SSHELLWINDOW::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    if (files.isEmpty()) return;
    event->acceptProposedAction();
    if (ReportPads* pads = reportPads()) pads->DROP(files);
}

void SSHELLWINDOW::closeEvent(QCloseEvent* event) {
    if (QUERYCLOSE()) {
        clockTimer_->stop();
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace navo
