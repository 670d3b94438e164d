#include "ui/app/shell_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <ctime>
#include <map>
#include <system_error>

#include "core/app/list_reports.h"
#include "core/app/matrix_backup.h"
#include "core/app/save_as.h"
#include "core/app/shell_rules.h"
#include "core/app/startup.h"
#include "core/common/messages.h"
#include "core/common/turkish_text.h"
#include "core/common/version.h"
#include "core/db/dbf_table.h"
#include "core/platform/desktop_programs.h"
#include "core/platform/file_helpers.h"
#include "core/platform/folders.h"
#include "core/platform/launcher.h"
#include "core/ration/ration_file_format.h"
#include "core/reports/browser_pdf.h"
#include "core/reports/optimal_report.h"
#include "core/reports/report_page_output.h"
#include "ui/app/navigation_bar.h"
#include "ui/app/navigation_bar_dialog.h"
#include "ui/common/about_box.h"
#include "ui/common/entry_dialogs.h"
#include "ui/common/icons.h"
#include "ui/common/progress_box.h"
#include "ui/common/qt_text.h"
#include "ui/common/settings_dialog.h"
#include "ui/farms/datafile_dialog.h"
#include "ui/farms/farm_dialog.h"
#include "ui/farms/register_dialog.h"
#include "ui/farms/user_dialogs.h"
#include "ui/reports/pad_mode.h"
#include "ui/reports/qt_pdf_converter.h"
#include "ui/reports/report_pad.h"
#include "ui/reports/report_parameter_dialog.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// The report parameters asked through the shell's dialog.
class ShellReportQuestion final : public ReportParameterQuestion {
  public:
    explicit ShellReportQuestion(SSHELLWINDOW& shell) : shell_(shell) {}
    std::optional<ReportParameters> ask() override {
        if (!shell_.dialogs().askReportParameters) return std::nullopt;
        return shell_.dialogs().askReportParameters(&shell_, shell_.session().problem,
                                                    shell_.session().settings.aUnitSettings);
    }

  private:
    SSHELLWINDOW& shell_;
};

// The optimal-solution report of the shell: the parameters from the shell's dialog, the report written
// beside the open ration file.
class ShellOptimalReport final : public OptimiserReport {
  public:
    ShellOptimalReport(SSHELLWINDOW& shell, Prompter& prompter)
        : question_(shell),
          writer_(OptimalReportWriter::Context{prompter,
                                               question_,
                                               shell.session().problem,
                                               nullptr,
                                               shell.session().folders,
                                               shell.session().farm,
                                               shell.session().settings,
                                               shell.fileCommands().oRationFile().path(),
                                               shell.session().lastReport,
                                               shell.session().reportSummary,
                                               shell.session().cReportFarmTitle,
                                               shell.session().lRoughageSplit,
                                               {}}) {}
    bool askParameters() override { return writer_.askParameters(); }
    bool write(const NQVZ_OPTIMIZER& solve) override { return writer_.write(solve); }

  private:
    ShellReportQuestion question_;
    OptimalReportWriter writer_;
};

}  // namespace

// What the report pad mode needs of the shell.
class ShellPadHooks final : public PadShell {
  public:
    explicit ShellPadHooks(SSHELLWINDOW& shell) : shell_(shell) {}
    QMdiArea* mdiArea() override { return shell_.mdiArea(); }
    void installPadMenu(STANDARDPADMENU& menu) override {
        // The pad's menu and toolbar take the place of the main menu's.
        shell_.actions_.clear();
        shell_.setMenuBar(menu.createMenuBar(&shell_));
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
    }
    void closeDataWindows() override { shell_.CLOSECHILDREN(); }
    int rationCodeItem() const override { return shell_.combo_ ? shell_.combo_->currentIndex() : 0; }
    void showStatusMessage(const QString& text) override { shell_.setStatusMessage(text); }
    void showHelp(const QString& topic) override { shell_.showHelp(topic.toUtf8().constData()); }
    void showAbout() override { shell_.OHAKKINDA(); }

  private:
    SSHELLWINDOW& shell_;
};

namespace {

// The folder of the farm's tables; the data root before a farm is chosen.
fs::path farmTablesFolder(const Session& session) {
    return session.folders.cFarmFolder.empty() ? session.folders.cDataRoot : session.folders.cFarmFolder;
}

using Command = std::function<void(SSHELLWINDOW&)>;

const std::map<std::string, Command, std::less<>>& commandTable() {
    static const std::map<std::string, Command, std::less<>> table = {
        {"FILEOPEN", [](SSHELLWINDOW& w) { w.FILEOPEN(); }},
        {"FILECLOSE", [](SSHELLWINDOW& w) { w.FILECLOSE(); }},
        {"KAYDET", [](SSHELLWINDOW& w) { w.KAYDET(); }},
        {"FKAYDET", [](SSHELLWINDOW& w) { w.FKAYDET(); }},
        {"FILEEXIT", [](SSHELLWINDOW& w) { w.FILEEXIT(); }},
        {"YENIDOSYAGIR", [](SSHELLWINDOW& w) { w.YENIDOSYAGIR(); }},
        {"HELPINDEX", [](SSHELLWINDOW& w) { w.HELPINDEX(); }},
        {"HELPCONTENTS", [](SSHELLWINDOW& w) { w.HELPCONTENTS(); }},
        {"OHAKKINDA", [](SSHELLWINDOW& w) { w.OHAKKINDA(); }},
        {"WINDOWCASCADE", [](SSHELLWINDOW& w) { w.WINDOWCASCADE(); }},
        {"WINDOWTILE", [](SSHELLWINDOW& w) { w.WINDOWTILE(); }},
        {"HMFIATLIST", [](SSHELLWINDOW& w) { w.HMFIATLIST(); }},
        {"AMATREPORT", [](SSHELLWINDOW& w) { w.AMATREPORT(); }},
        {"CURRENTVIEWER", [](SSHELLWINDOW& w) { w.CURRENTVIEWER(); }},
        {"OPTIMAL_COZUM", [](SSHELLWINDOW& w) { w.OPTIMAL_COZUM(); }},
        {"YENIISLETMEAC", [](SSHELLWINDOW& w) { w.YENIISLETMEAC(); }},
        {"TEMELISLBILDEG", [](SSHELLWINDOW& w) { w.TEMELISLBILDEG(); }},
        {"EXDOKODEKLE", [](SSHELLWINDOW& w) { w.EXDOKODEKLE(); }},
        {"EXDORASBILGOR", [](SSHELLWINDOW& w) { w.EXDORASBILGOR(); }},
        {"ADDNEWUSER", [](SSHELLWINDOW& w) { w.ADDNEWUSER(); }},
        {"CHANGEUANDP", [](SSHELLWINDOW& w) { w.CHANGEUANDP(); }},
        {"OAYARYAP", [](SSHELLWINDOW& w) { w.OAYARYAP(); }},
        {"RM_YEDEKLE", [](SSHELLWINDOW& w) { w.RM_YEDEKLE(); }},
        {"RM_YEDEKTEN_AL", [](SSHELLWINDOW& w) { w.RM_YEDEKTEN_AL(); }},
        {"RMSEC_PRG", [](SSHELLWINDOW& w) { w.RMSEC("NQVZ27", "RMSEC_PRG"); }},
        {"RMSEC_INRA", [](SSHELLWINDOW& w) { w.RMSEC("INRA2018", "RMSEC_INRA"); }},
        {"RMSEC_NRC", [](SSHELLWINDOW& w) { w.RMSEC("NRC2001", "RMSEC_NRC"); }},
        {"RMSEC_NASEM", [](SSHELLWINDOW& w) { w.RMSEC("NASEM21", "RMSEC_NASEM"); }},
    };
    return table;
}

// The four matrix-choice commands and the four operations they enable.
constexpr const char* kMatrixChoices[] = {"RMSEC_PRG", "RMSEC_INRA", "RMSEC_NRC", "RMSEC_NASEM"};
constexpr const char* kMatrixOperations[] = {"RM_YEDEKTEN_AL", "RM_YEDEKLE", "RM_YAZIM", "RM_BMEDITWIN"};

const QString kNotYetTip = QStringLiteral(" (Bu komutun penceresi bu sürümde henüz yok.)");

}  // namespace

SSHELLWINDOW::SSHELLWINDOW(Session& session, Prompter& prompter, QWidget* parent)
    : QZVSPLITSHELLWINDOW(parent), session_(session), prompter_(prompter) {
    commands_ = std::make_unique<RationFileCommands>(session_.problem, prompter_,
                                                     static_cast<RationFileViews&>(*this));
    commands_->cDataRoot = session_.folders.cDataRoot;
    const auto& units = session_.settings.aUnitSettings;
    commands_->defaults = NewRationDefaults{units.mixerCapacity, units.currency, units.weightUnit};
    commands_->loadOptions.lReadyMatrixSource = session_.settings.lReadyMatrixSource;

    setObjectName("SSHELLWINDOW");
    setWindowTitle(QString::fromUtf8(kProgramTitle) + " - Optimal & Manuel Rasyon Hazırlama Programı");
    setProgramIcon(this);
    resize(950, 520);

    mdiArea()->setObjectName("mdiArea");
    mdiArea()->setBackground(QBrush(QColor(0x8f, 0xa8, 0xc0)));
    // The navigation bar in the left pane, 158 pixels wide, resizable by the user.
    auto* bar = new OKOLBARDLG(this);
    setLEFTPANE(bar);
    setPOSTYPE(PosType::PIXEL);
    setLEFTSIZEPIXEL(158);
    setCANRESIZELEFTPANE(true);
    setSHOWLEFTPANE(true);
    connect(bar, &OKOLBARDLG::itemCommand, this, [this](const QString& c) { runCommand(c.toStdString()); });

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

    rationCodeItems = [this] {
        BASERKCONTROL(session_.folders, session_.farm, prompter_);
        return GETRASKODLIST(session_.folders, session_.farm, prompter_);
    };
    rationCodeOf = [this](const fs::path& file) {
        return KODBUL(session_.folders, session_.farm, prompter_, file.filename().string());
    };

    dialogs_.chooseRationFile = [](QWidget* owner, const QString& folder) {
        return QFileDialog::getOpenFileName(owner, "Aç...", folder + "/*.RVD",
                                            "NAVO_Qvz Veri Dosyası(*.RVD)");
    };
    dialogs_.askNewRation = [this](QWidget* owner) -> std::optional<NewRationRequest> {
        DATAFILE_DETAY dialog(owner, FarmsContext{session_.folders, session_.farm, prompter_},
                              "Yeni Veri Dosyası Aç");
        if (dialog.exec() != 1) return std::nullopt;
        NewRationRequest r;
        r.code = dialog.SRKODU.toStdString();
        r.name = dialog.SRADI.toStdString();
        r.type = dialog.SVTYPE.toStdString();
        r.startDate = dialog.SBATARIH.toStdString();
        r.endDate = dialog.SBITARIH.toStdString();
        r.fileName = dialog.SDATAFILE.toStdString();
        return r;
    };
    dialogs_.chooseSaveAs = [](QWidget* owner, const QString& initial, const QString&) {
        QString filter;
        const QString rvd = "NAVO_Qvz Veri Dosyası (*.RVD)";
        const QString ovd = "NAVO_Tev Veri Dosyası (*.OVD)";
        const QString path = QFileDialog::getSaveFileName(owner, "Farklı Kaydet", initial, rvd + ";;" + ovd,
                                                          &filter, QFileDialog::DontConfirmOverwrite);
        return std::make_pair(path, filter == ovd ? 2 : 1);
    };

    dialogs_.chooseMatrixFolder = [](QWidget* owner, const QString& start) {
        QVFOLDERDIALOGWINDOW dialog(owner, start, QString());
        dialog.exec();
        return dialog.SFFTXTVAL();
    };
    dialogs_.askReportParameters = [](QWidget* owner, RationProblem& problem,
                                      const UnitSettings& unitSettings) -> std::optional<ReportParameters> {
        GRPARMGIR_WIN dialog(owner, problem, unitSettings);
        if (dialog.exec() != 1) return std::nullopt;
        return dialog.values();
    };
    makeOptimiserReport = [this](SSHELLWINDOW& shell) -> std::unique_ptr<OptimiserReport> {
        return std::make_unique<ShellOptimalReport>(shell, prompter_);
    };
    showReportPage = [this](SSHELLWINDOW&, ReportViewer viewer) { return showPageViewer(viewer); };
    launch = [](const std::vector<std::string>& command) {
        TKTASK task;
        task.COMMANDLINE(command);
        return task.LAUNCH();
    };

    padHooks_ = std::make_unique<ShellPadHooks>(*this);
    padDialogs_ = std::make_unique<QtPadFileDialogs>();
    padMode_ = std::make_unique<ReportPadMode>(
        *padHooks_, PadServices{prompter_, session_.lastReport, session_.folders, *padDialogs_});
    openReportPad = [](SSHELLWINDOW& shell, const fs::path&) { shell.padMode().REPORTPAD(); };
    setAcceptDrops(true);

    installMainMenu();
}

void SSHELLWINDOW::installMainMenu() {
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
    setMenuBar(new QMenuBar(this));
    actions_ = buildShellMenu(this, toolbar_);
    for (auto& [name, a] : actions_) {
        const std::string command = name;
        a->setProperty("hint", a->statusTip());
        a->setProperty("startEnabled", a->isEnabled());
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
    for (auto c : kMatrixChoices) actions_.at(c)->setCheckable(true);
    POSTMENUEXDUZENLE();
    updateAvailability();
}

SSHELLWINDOW::~SSHELLWINDOW() {
    padMode_.reset();
}

bool SSHELLWINDOW::isAvailable(std::string_view command) const {
    if (command == "YENIDOSYAGIR") return static_cast<bool>(dialogs_.askNewRation);
    if (command == "OPTIMAL_COZUM") return static_cast<bool>(makeOptimiserReport);
    return commandTable().count(command) > 0;
}

void SSHELLWINDOW::updateAvailability() {
    for (auto& [name, a] : actions_) {
        const QString hint = a->property("hint").toString();
        if (isAvailable(name)) {
            a->setStatusTip(hint);
            a->setEnabled(a->property("startEnabled").toBool());
        } else {
            a->setStatusTip(hint + kNotYetTip);
            a->setEnabled(false);
        }
    }
    MI_ENADISABLE();
}

QAction* SSHELLWINDOW::action(std::string_view command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

bool SSHELLWINDOW::runCommand(std::string_view command) {
    auto it = commandTable().find(command);
    if (it == commandTable().end()) return false;
    if (QAction* a = action(command); a && !a->isEnabled()) return false;
    it->second(*this);
    return true;
}

void SSHELLWINDOW::setCommandEnabled(std::string_view command, bool enabled) {
    if (QAction* a = action(command); a && isAvailable(command)) a->setEnabled(enabled);
}

void SSHELLWINDOW::setStatusMessage(const QString& text) {
    statusBar()->showMessage(text, 5000);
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
    shellCommandRules(open, session_.problem,
                      [this](std::string_view c, bool on) { setCommandEnabled(c, on); });
    if (!open) {
        setWindowTitle(qtText(idleShellCaption(session_.farm.cFarmCode)));
        if (combo_ && combo_->count() > 0) combo_->setCurrentIndex(0);
    }
    MI_ENADISABAR();
}

void SSHELLWINDOW::MI_ENADISABAR() {
    OKOLBARDLG* panel = GETOBDLG();
    if (!panel) return;
    navigationBarRules(commands_->isOpen(), session_.problem,
                       [this, panel](std::string_view header, std::string_view item, bool on) {
                           panel->setItemEnabled(qtText(header), qtText(item), on && isAvailable(item));
                       });
    // The items whose windows come later stay off.
    static const char* const later[][2] = {{"COZUM", "NRCSAMPLEFEED"},
                                           {"COZUM", "NRC_NUT_REQ_REP"},
                                           {"COZUM", "INRA_NUT_REQ_REP"},
                                           {"COZUM", "NASEMSAMFEED"}};
    for (const auto& hi : later)
        if (!isAvailable(hi[1])) panel->setItemEnabled(hi[0], hi[1], false);
    panel->UPDATEBAR();
}

void SSHELLWINDOW::OBFIRST() {
    OKOLBARDLG* panel = GETOBDLG();
    if (!panel || !panel->bar()) return;
    if (panel->bar()->ACTIVEHEADER() != "AKTIF_PROBLEM_GIRISLERI") {
        panel->bar()->setACTIVEHEADER("AKTIF_PROBLEM_GIRISLERI");
        panel->UPDATEBAR();
    }
}

void SSHELLWINDOW::updateCaption() {
    if (!commands_->isOpen()) return;
    setWindowTitle(qtText(rationCaption(commands_->oRationFile().path(), session_.folders.cFarmDataFolder,
                                        session_.farm.cFarmCode)));
}

void SSHELLWINDOW::RESETSHELLPOSITION() {
    SilentPrompter quiet;
    const auto rect = readWindowRect(session_.folders, quiet);
    if (!rect) return;
    const QRect wanted((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
    // A rectangle that no screen shows any more would leave the window out of reach.
    bool visible = false;
    for (QScreen* s : QGuiApplication::screens())
        visible = visible || s->availableGeometry().intersects(wanted);
    if (!visible && !QGuiApplication::screens().isEmpty()) return;
    resize(wanted.size());
    move(wanted.topLeft());
    raise();
}

void SSHELLWINDOW::SAVESCREENSIZEPOS() {
    SilentPrompter quiet;
    const QRect frame = frameGeometry();
    const std::array<int, 4> rect{std::max(0, frame.x()), std::max(0, frame.y()), width(), height()};
    if (writeWindowRect(session_.folders, quiet, rect)) setStatusMessage("Pencere boyutları kaydedildi...");
}

// ---- Ration file commands.

bool SSHELLWINDOW::DOOPENFILE(const fs::path& file, char origin) {
    if (file.empty()) return false;
    std::error_code ec;
    const bool wasOpen = commands_->isOpen();
    if (wasOpen && commands_->oRationFile().path() == file) return false;
    if (!fs::exists(file, ec) && !wasOpen) REFILLCB();
    if (wasOpen && fs::exists(file, ec) && startupFileKind(file) == StartupFile::Ration) {
        // The open ration closes first with the shell's own save question, which counts the entry mode
        // and keeps the ration open when its save fails.
        lResetCodeCombo_ = false;
        FILECLOSE();
        if (commands_->isOpen()) {
            lResetCodeCombo_ = true;
            return false;
        }
    }
    const bool opened = commands_->DOOPENFILE(file);
    lResetCodeCombo_ = true;
    if (!opened) {
        if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
        MI_ENADISABLE();
        return false;
    }
    MI_ENADISABLE();
    updateCaption();
    if (origin != 'H') SETFCODETOCB(file);
    // The first entry window: the nutrient window for a new ration, else the feed window. Both come
    // with the entry windows; until then the ration stays open without a window.
    commands_->lNewRation = false;
    OBFIRST();
    return true;
}

bool SSHELLWINDOW::FILEOPEN() {
    const QString chosen =
        dialogs_.chooseRationFile(this, QString::fromStdString(session_.folders.cFarmDataFolder.string()));
    ORDEFAULTS(session_.folders);
    if (chosen.isEmpty()) return false;
    return DOOPENFILE(fs::path(chosen.toStdString()), 'E');
}

void SSHELLWINDOW::FILECLOSE() {
    CLOSEWINDOWSEXIST();
    if (commands_->isOpen() && (session_.problem.anyDataChanged() || session_.problem.lEntryModeChanged)) {
        const auto answer =
            prompter_.ask(MessageKind::Question, "Uyarı...",
                          commands_->oRationFile().path().filename().string() +
                              " dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?",
                          Buttons::YesNo);
        // A save that failed keeps the ration open, so that nothing is lost.
        if (answer == Answer::Yes && !KAYDET()) return;
    }
    commands_->CLOSEDATA();
    MI_ENADISABLE();
}

bool SSHELLWINDOW::KAYDET() {
    if (!commands_->isOpen()) return false;
    const bool ok = commands_->KAYDET();
    MI_ENADISABLE();
    return ok;
}

void SSHELLWINDOW::writeBackPendingEdits() {
    // `WHOCHANGES`: the ration windows write their grids back through their models as the user edits,
    // so there is nothing pending here; the data windows may still ask to commit an open cell editor.
    for (const auto& w : dataWindows_)
        if (w && w->widget()) QMetaObject::invokeMethod(w->widget(), "SONKONT2", Qt::DirectConnection);
}

bool SSHELLWINDOW::FKAYDET() {
    if (!commands_->isOpen()) return false;
    const QString open = QString::fromStdString(commands_->oRationFile().path().string());
    const auto [chosen, filter] =
        dialogs_.chooseSaveAs(this, open, QString::fromStdString(session_.folders.cFarmDataFolder.string()));
    ORDEFAULTS(session_.folders);
    if (chosen.isEmpty()) return false;
    const auto result = navo::FKAYDET(*commands_, prompter_, chosen.toStdString(),
                                      filter == 2 ? RationFileKind::Ovd : RationFileKind::Rvd);
    if (!result.statusText.empty()) setStatusMessage(qtText(result.statusText));
    if (result.saved && filter != 2) {
        const fs::path now = commands_->oRationFile().path();
        if (now.parent_path() == session_.folders.cFarmDataFolder)
            setWindowTitle(qtText(kProgramTitle + (" - " + now.filename().string())));
        else
            setWindowTitle(qtText(kProgramTitle + (" - " + now.string())));
    }
    MI_ENADISABLE();
    if (commands_->isOpen() && !result.saved) updateCaption();
    return result.saved;
}

void SSHELLWINDOW::YENIDOSYAGIR() {
    if (!dialogs_.askNewRation) return;
    const auto request = dialogs_.askNewRation(this);
    if (!request) return;
    const auto created = createNewRation(
        session_.folders, session_.farm, prompter_, *request,
        [this](const fs::path& file, const fs::path& finalFile) {
            if (DbfTable::create(file, DATAFILESTRUCT())) return true;
            ERRMESS(prompter_, std::nullopt,
                    finalFile.filename().string() + " veri dosyası oluşturulamadı...");
            return false;
        },
        [this](const fs::path& target) {
            // The open ration is the file being replaced: it is closed without a question.
            if (commands_->isOpen() &&
                TRUPPERQV(commands_->oRationFile().path().string()) == TRUPPERQV(target.string())) {
                CLOSEWINDOWSEXIST();
                commands_->CLOSEDATA();
                MI_ENADISABLE();
            }
        });
    if (!created.created) return;
    REFILLCB();
    // The ration that is open is closed with its own save question before the new one takes its place.
    if (commands_->isOpen()) {
        FILECLOSE();
        if (commands_->isOpen()) return;
    }
    session_.problem.nNutrientSystem = created.nutrientSystem;
    commands_->lNewRation = true;
    DOOPENFILE(created.file, 'E');
}

void SSHELLWINDOW::FILEEXIT() {
    close();
}

void SSHELLWINDOW::REFILLCB() {
    codeItems_ = rationCodeItems ? rationCodeItems() : std::vector<RationCodeItem>{};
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
    const std::string code = rationCodeOf ? rationCodeOf(file) : std::string();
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
    DOOPENFILE(session_.folders.cFarmDataFolder / value.toStdString(), 'E');
}

// ---- Child windows.

QMdiSubWindow* SSHELLWINDOW::openChildWindow(const QString& name, const std::function<QWidget*()>& create,
                                             ChildShow show) {
    if (QMdiSubWindow* found = GETDATAWINDOW(name)) {
        if (show == ChildShow::MaximisedFullWidth)
            found->showMaximized();
        else
            found->showNormal();
        mdiArea()->setActiveSubWindow(found);
        ACIK();
        return found;
    }
    CLOSEWINDOWSEXIST();
    if (show == ChildShow::MaximisedFullWidth) setSHOWLEFTPANE(false);
    QMdiSubWindow* sub = mdiArea()->addSubWindow(create());
    sub->setObjectName(name);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    ADDCHILD(sub);
    // A window that is gone leaves the list once it is fully destroyed.
    connect(sub, &QObject::destroyed, this, &SSHELLWINDOW::pruneChildLists, Qt::QueuedConnection);
    if (show == ChildShow::MaximisedFullWidth)
        connect(sub, &QObject::destroyed, this, [this] { setSHOWLEFTPANE(true); });
    if (show == ChildShow::Tiled) {
        sub->resize(mdiArea()->viewport()->size());
        sub->move(0, 0);
        sub->showNormal();
        WINDOWTILE();
    } else {
        sub->showMaximized();
    }
    return sub;
}

void SSHELLWINDOW::pruneChildLists() {
    dataWindows_.removeAll(nullptr);
    padChildren_.removeAll(nullptr);
}

void SSHELLWINDOW::ACIK() {
    auto* notice = new QLabel("Henüz açık!", this, Qt::ToolTip | Qt::FramelessWindowHint);
    QFont f("Microsoft Sans Serif", 10);
    f.setBold(true);
    notice->setFont(f);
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
        if (w && w->objectName() == name) return w;
    return nullptr;
}

void SSHELLWINDOW::CLOSECHILDREN() {
    dataWindows_.removeAll(nullptr);
    for (const auto& w : dataWindows_) w->hide();
    // Each window is closed once, even one that does not take itself out of the list.
    const auto windows = dataWindows_;
    for (const auto& w : windows) {
        if (w) w->close();
        DELETECHILD(w);
    }
    dataWindows_.removeAll(nullptr);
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

void SSHELLWINDOW::CLOSEWINDOWSEXIST() {
    if (!dataWindows_.isEmpty()) CLOSECHILDREN();
    if (!padChildren_.isEmpty()) CLOSINGCHILD2();
    // The report pads close through their own save question; the last one gives the main menu back.
    if (padMode_) {
        const std::vector<PADWIN*> pads = padMode_->CHILDWINDOWS();
        for (PADWIN* pad : pads) pad->closePad();
    }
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

// ---- Reports and viewers.

void SSHELLWINDOW::writeAndShowListReport(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (!RFILEANDTEXT(prompter_, session_.lastReport, file, text)) return;
    auto& flags = session_.settings.aReportViewerFlags;
    const ReportViewer viewer = GETACTVIEWER(flags);
    if (viewer == ReportViewer::Html || viewer == ReportViewer::Pdf || viewer == ReportViewer::Excel) {
        // The page viewers are for ration reports: a list report opens in the report pad.
        SETACTVIEWER(flags, static_cast<unsigned>(ReportViewer::Pad));
        CURRENTVIEWER();
        SETACTVIEWER(flags, static_cast<unsigned>(viewer));
        return;
    }
    CURRENTVIEWER();
}

void SSHELLWINDOW::HMFIATLIST() {
    CLOSEWINDOWSEXIST();
    const auto matrix = readProgramMatrix(farmTablesFolder(session_), prompter_);
    if (!matrix) return;
    std::vector<std::pair<std::string, std::string>> feeds;
    std::size_t name = 0, price = 0;
    for (std::size_t i = 0; i < matrix->fields.size(); ++i) {
        if (matrix->fields[i] == "YM_ADI") name = i + 1;
        if (matrix->fields[i] == "FIATI") price = i + 1;
    }
    for (const auto& r : matrix->records)
        feeds.emplace_back(name ? r[name - 1] : std::string(), price ? r[price - 1] : std::string());
    writeAndShowListReport(
        priceListFile(session_.folders, GETACTVIEWER(session_.settings.aReportViewerFlags)),
        priceListText(feeds));
}

void SSHELLWINDOW::AMATREPORT() {
    CLOSEWINDOWSEXIST();
    if (!commands_->isOpen()) return;
    const fs::path ration = commands_->oRationFile().path();
    writeAndShowListReport(
        activeMatrixFile(ration, session_.folders, GETACTVIEWER(session_.settings.aReportViewerFlags)),
        activeMatrixText(session_.problem, ration.stem().string()));
}

void SSHELLWINDOW::KMMREPORT() {
    CLOSEWINDOWSEXIST();
    const auto matrix = readProgramMatrix(farmTablesFolder(session_), prompter_);
    if (!matrix) return;
    const fs::path file = fullMatrixFile(session_.folders);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (RFILEANDTEXT(prompter_, session_.lastReport, file, fullMatrixText(*matrix))) REPORTPAD();
}

void SSHELLWINDOW::REPORTPAD() {
    const std::string file = session_.lastReport.cLastReportFile;
    CLOSEWINDOWSEXIST();
    if (file.empty() || !openReportPad) return;
    openReportPad(*this, fs::path(file));
}

void SSHELLWINDOW::WNOTEPAD() {
    const auto command = textEditorCommand(session_.lastReport.cLastReportFile, systemEnvironment());
    if (!command.empty() && launch) launch(command);
    ORDEFAULTS(session_.folders);
}

void SSHELLWINDOW::WWORDPAD() {
    // There is no WordPad here: the desktop's program for the file, as for Notepad.
    WNOTEPAD();
}

void SSHELLWINDOW::CURRENTVIEWER() {
    const ReportViewer viewer = GETACTVIEWER(session_.settings.aReportViewerFlags);
    switch (viewer) {
        case ReportViewer::Notepad:
            WNOTEPAD();
            break;
        case ReportViewer::WordPad:
            WWORDPAD();
            break;
        case ReportViewer::Html:
        case ReportViewer::Pdf:
        case ReportViewer::Excel:
            if (showReportPage && showReportPage(*this, viewer)) break;
            REPORTPAD();
            break;
        case ReportViewer::Pad:
        case ReportViewer::None:
            REPORTPAD();
            break;
    }
}

bool SSHELLWINDOW::showPageViewer(ReportViewer viewer) {
    XdgOpener opener;
    if (!session_.lNewRationReport) {
        // No report was just made: an existing page of that kind is offered.
        const fs::path folder = viewer == ReportViewer::Html  ? session_.folders.htmlOutFolder()
                                : viewer == ReportViewer::Pdf ? session_.folders.pdfOutFolder()
                                                              : session_.folders.excelOutFolder();
        const QString filter = viewer == ReportViewer::Html  ? "HTML (*.html *.htm)"
                               : viewer == ReportViewer::Pdf ? "PDF (*.pdf)"
                                                             : "Excel (*.xls)";
        const QString chosen =
            QFileDialog::getOpenFileName(this, "Aç...", QString::fromStdString(folder.string()), filter);
        ORDEFAULTS(session_.folders);
        if (!chosen.isEmpty()) opener.open(chosen.toStdString());
        return true;
    }
    QtProgress notice(this);
    QtPdfConverter qtPdf;
    std::vector<std::unique_ptr<BrowserPdfConverter>> browsers;
    ReportOutput out{prompter_, notice, opener, session_.folders.cDataRoot, {}};
    for (const auto& b : BrowserPdfConverter::installedBrowsers())
        out.pdfConverters.push_back(browsers.emplace_back(std::make_unique<BrowserPdfConverter>(b)).get());
    out.pdfConverters.push_back(&qtPdf);
    ReportPageInput in;
    in.title = session_.cReportFarmTitle;
    in.animalDesc = session_.problem.aAnimalDesc;
    if (commands_->isOpen()) in.rationFileBase = commands_->oRationFile().path().stem().string();
    in.manualReport = session_.lManualRationReport;
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    if (viewer == ReportViewer::Html)
        HTML_REPORT(out, in, session_.reportSummary, now);
    else if (viewer == ReportViewer::Pdf)
        PDF_REPORT(out, in, session_.reportSummary, now);
    else
        EXCEL_REPORT(out, in, session_.reportSummary, now);
    return true;
}

void SSHELLWINDOW::OPTIMAL_COZUM() {
    CLOSEWINDOWSEXIST();
    if (!makeOptimiserReport || !commands_->isOpen()) return;
    RationProblem& problem = session_.problem;
    if (problem.nNutrientSystem != 1) {
        UYARI(prompter_, std::nullopt,
              "INRA besin maddesi sistemli rasyonların optimizasyonu bu sürümde henüz yok.");
        return;
    }
    auto report = makeOptimiserReport(*this);
    QtProgress progress(this);
    int result = 0;
    bool optimum = false;
    {
        NQVZ_OPTIMIZER optimiser(problem, prompter_, progress, false, report.get());
        result = optimiser.RESULT();
        optimum = optimiser.LOPTI();
    }
    if (result == 0) return;
    problem.cSolveStatus = optimum ? "E" : "H";
    session_.lNewRationReport = true;
    CURRENTVIEWER();
    session_.lNewRationReport = false;
    QCoreApplication::processEvents();
}

// ---- Farms, users, register, settings.

void SSHELLWINDOW::YENIISLETMEAC() {
    CLOSEWINDOWSEXIST();
    if (!navo::YENIISLETMEAC(this, FarmsContext{session_.folders, session_.farm, prompter_})) return;
    // The new farm is current: its register fills the combo and names the caption.
    REFILLCB();
    if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
    MI_ENADISABLE();
    updateCaption();
}

void SSHELLWINDOW::TEMELISLBILDEG() {
    navo::TEMELISLBILDEG(this, FarmsContext{session_.folders, session_.farm, prompter_});
}

void SSHELLWINDOW::EXDOKODEKLE() {
    IRASKODAD_EKLE_DLG dialog(this, FarmsContext{session_.folders, session_.farm, prompter_}, false);
    if (dialog.ready()) dialog.exec();
    REFILLCB();
    if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
}

void SSHELLWINDOW::EXDORASBILGOR() {
    IRASKODAD_EKLE_DLG dialog(this, FarmsContext{session_.folders, session_.farm, prompter_}, true);
    if (dialog.ready()) dialog.exec();
    REFILLCB();
    if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
}

void SSHELLWINDOW::ADDNEWUSER() {
    NEWPASSWORDDIALOG dialog(this, session_.folders, prompter_, session_.cCurrentUserId,
                             "Yeni Kullanıcı Ekle", true);
    dialog.exec();
}

void SSHELLWINDOW::CHANGEUANDP() {
    NEWPASSWORDDIALOG dialog(this, session_.folders, prompter_, session_.cCurrentUserId,
                             "Ad ve Parola Değiştir", false);
    dialog.exec();
}

void SSHELLWINDOW::OAYARYAP() {
    AYARLAR_DLG_WIND dialog(this, session_.folders, session_.settings, prompter_);
    dialog.exec();
    const auto& units = session_.settings.aUnitSettings;
    commands_->defaults = NewRationDefaults{units.mixerCapacity, units.currency, units.weightUnit};
    commands_->loadOptions.lReadyMatrixSource = session_.settings.lReadyMatrixSource;
}

// ---- Help, about, matrix choice.

void SSHELLWINDOW::showHelp(const char* topic) {
    (void)topic;
    for (const char* name : {"NAVO_Qvz27.html", "NAVO_Qvz27.chm"}) {
        const auto found = findFileNoCase(session_.folders.installFolder / "help", name);
        if (found) {
            UYARI(prompter_, std::nullopt, "Yardım dosyası: " + found->string());
            return;
        }
    }
    UYARI(prompter_, std::nullopt,
          "Bu kurulumda yardım dosyası yok.\n\nNAVO_Qvz 2.7 yardım dosyası kurulmamış.");
}

void SSHELLWINDOW::HELPINDEX() {
    showHelp("HelpIndex");
}

void SSHELLWINDOW::HELPCONTENTS() {
    showHelp("HelpContents");
}

void SSHELLWINDOW::OHAKKINDA() {
    NQVZHAKKINDA box(this);
    box.exec();
}

void SSHELLWINDOW::RMSEC(const std::string& type, const char* command) {
    // The matrix choices live in the main menu; with a report pad's menu in its place there is none.
    QAction* chosen = action(command);
    if (!chosen) return;
    const bool wasChecked = session_.cRefMatrixType == type;
    if (wasChecked) {
        chosen->setChecked(false);
        for (auto c : kMatrixOperations) setCommandEnabled(c, false);
        session_.cRefMatrixType.clear();
        return;
    }
    session_.cRefMatrixType = type;
    for (auto c : kMatrixChoices)
        if (QAction* a = action(c)) a->setChecked(std::string_view(c) == command);
    for (auto c : kMatrixOperations) setCommandEnabled(c, true);
}

bool SSHELLWINDOW::RM_YEDEKLE() {
    CLOSEWINDOWSEXIST();
    const fs::path start = session_.folders.matrixBackupFolder();
    std::error_code ec;
    fs::create_directories(start, ec);
    const QString folder = dialogs_.chooseMatrixFolder(this, QString::fromStdString(start.string()));
    ORDEFAULTS(session_.folders);
    if (folder.trimmed().isEmpty()) return false;
    const fs::path farmFolder = farmTablesFolder(session_);
    return backupMatrix(prompter_, session_.cRefMatrixType, farmFolder, folder.trimmed().toStdString());
}

bool SSHELLWINDOW::RM_YEDEKTEN_AL() {
    CLOSEWINDOWSEXIST();
    const fs::path start = session_.folders.matrixBackupFolder();
    const QString folder = dialogs_.chooseMatrixFolder(this, QString::fromStdString(start.string()));
    ORDEFAULTS(session_.folders);
    if (folder.trimmed().isEmpty()) return false;
    const fs::path farmFolder = farmTablesFolder(session_);
    return restoreMatrix(prompter_, session_.cRefMatrixType, farmFolder, folder.trimmed().toStdString());
}

// ---- Close sequence.

bool SSHELLWINDOW::QUERYCLOSE() {
    CLOSEWINDOWSEXIST();
    // A report pad whose save question was cancelled, or whose save failed, stays open with its text:
    // the program stays open with it.
    if (padMode_ && !padMode_->CHILDWINDOWS().empty()) return false;
    if (session_.settings.lSaveWindowSize) SAVESCREENSIZEPOS();
    const auto answer = prompter_.ask(MessageKind::Question, "Çıkış...",
                                      "NAVO_Qvz 2.7'den çıkmak istediğinizden emin misiniz?", Buttons::YesNo);
    if (answer != Answer::Yes) return false;
    if (commands_->isOpen() && (session_.problem.anyDataChanged() || session_.problem.lEntryModeChanged)) {
        const auto save =
            prompter_.ask(MessageKind::Question, "Uyarı...",
                          commands_->oRationFile().path().filename().string() +
                              " Dosyasındaki veriler değişti!\n\nDeğişiklikleri kaydetmek istiyor musunuz?",
                          Buttons::YesNo);
        // A save that failed keeps the program open with the ration, so that the changes are not lost.
        if (save == Answer::Yes && !commands_->KAYDET()) return false;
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
    padMode().DROP(files);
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
