// The NASEM 2021 evaluation window `NAS_SAMPLE_DWINDOW` ("NASEM-2021 Rasyon Değerlendirme Modülü"):
// an MDI child in which the user describes a dairy animal, composes a sample ration from the farm's
// NASEM 2021 library in the grid (amounts on the dry-matter or as-fed basis, prices), settles the
// dry-matter intake and reads the model's report in the report pane. The ration, the animal and the
// intake live in the window's NasemSampleRation; the window shows them and sends the user's clicks to it.
//
// Its menu bar and toolbar (owner "NAS_SAMPLE_DWINDOW") and the grid's context menu (owner
// "NAS_CONT_MENU") are built from the command registry; the frame shows the menu bar while the window is
// active (WindowMenu), and every item follows the enabling rule of its command over the window's facts.
// A command the window does not answer goes to the shell.
#pragma once

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/nutrition/model_report.h"
#include "core/nutrition/nasem/nasem_report.h"
#include "core/nutrition/nasem/nasem_sample_ration.h"
#include "core/nutrition/requirement_set.h"
#include "core/platform/kept_file.h"
#include "ui/common/command_registry.h"
#include "ui/common/help_key.h"
#include "ui/common/window_host.h"
#include "ui/common/window_menu.h"
#include "ui/windows/entry_grid.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace navo {

class NasemRationModel;

// The grid of the sample ration: the entry grid, with Delete deleting the current feed and the cell
// keys of the context menu (Ctrl+X, Ctrl+C, Ctrl+V) sent to the window.
class NasemRationGrid : public EntryGrid {
    Q_OBJECT
  public:
    using EntryGrid::EntryGrid;

  signals:
    // A key of the grid's context menu: "CUT", "COPY", "PASTE" or "DELETEFEEDING".
    void cellCommand(const QString& command);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Where a report is shown.
enum class NasemReportViewer {
    RB_MPEN,      // "Modül Penceresi": the window's report pane
    RB_OREDITOR,  // "NAVO Rapor Editörü": the report pad
    RB_WNOTEPAD,  // the text editor
    RB_WWORDPAD,  // WordPad, where the system has it
};

class NAS_SAMPLE_DWINDOW : public QWidget,
                           public WindowMenu,
                           public PendingEditsWindow,
                           public HostedWindow,
                           public HelpTopicOwner {
    Q_OBJECT
  public:
    static constexpr std::string_view kOwner = "NAS_SAMPLE_DWINDOW";
    static constexpr std::string_view kContextOwner = "NAS_CONT_MENU";
    // The window's caption and the name of its MDI child.
    static constexpr const char* kCaption = "NASEM-2021 Rasyon Değerlendirme Modülü";
    // The window's help topic.
    static constexpr const char* kHelpTopic = "NASEM-2021 Kullanımı";
    const char* helpTopic() const override { return kHelpTopic; }
    // The file type of the sample rations in the open and save dialogs.
    static constexpr const char* kSampleFileFilter = "NAVO_Qvz NASEM-2021 Örnek Rasyon Dosyası (*.NSM *.nsm)";

    explicit NAS_SAMPLE_DWINDOW(WindowHost& host, QWidget* parent = nullptr);
    ~NAS_SAMPLE_DWINDOW() override;

    WindowHost& host() const override { return host_; }
    NasemSampleRation& ration() { return ration_; }
    NasemRationModel* model() const { return model_; }
    NasemRationGrid* grid() const { return grid_; }

    // ---- What tests and the commands of other parts replace.
    // The animal-description dialog: the described animal, nothing when it was cancelled.
    std::function<std::optional<AnimalDescription>(QWidget* owner)> animalDialog;
    // The feed picker of `ADDSAMPLEFEED`; null: the program's picker dialog.
    FeedPicker* feedPicker = nullptr;
    // Whether WordPad is installed (`HASWORDPAD`).
    std::function<bool()> hasWordPad;

    // ---- Controls.
    QRadioButton* RB_DMBASED() const { return rbDm_; }
    QRadioButton* RB_ADBASED() const { return rbAf_; }
    QPushButton* PBHAYTAN_button() const { return pbHayTan_; }
    QLabel* FT_RATION() const { return ftRation_; }
    QLabel* descriptionLabel(int n) const { return descLabels_.at(static_cast<std::size_t>(n - 1)); }
    QLineEdit* SLE_TINTAKE() const { return sleIntake_; }
    QLineEdit* SLE_EINTBONANIM() const { return sleEstimate1_; }
    QLineEdit* SLE_ESTINT_BON_ANIMAL_FIBER() const { return sleEstimate2_; }
    QCheckBox* CB_USERSPECIFIED() const { return cbUser_; }
    QCheckBox* CB_UTHIS_ESTIM1() const { return cbEstimate1_; }
    QCheckBox* CB_UTHIS_ESTIM2() const { return cbEstimate2_; }
    QPushButton* PBYYUZ_button() const { return pbYyuz_; }
    QPushButton* PBKMTYUZ_button() const { return pbKmtYuz_; }
    // The report-section boxes, sections 1 to 9 (`CB_AINPUTS` ... `CB_ING_MIN_CONT`).
    QCheckBox* reportSection(int n) const { return sections_.at(static_cast<std::size_t>(n - 1)); }
    // The run, report and transfer buttons: their commands connect to them.
    QPushButton* PBSECKALDIR() const { return pbSelectAll_; }
    QPushButton* PB_GREPORT() const { return pbReport_; }
    QPushButton* PBTNUTNEEDS() const { return pbTransfer_; }
    QPushButton* PBYAYARI() const { return pbPrinter_; }
    QPushButton* PBYAZDIR() const { return pbPrint_; }
    QPushButton* PBCIKIS_button() const { return pbExit_; }
    QPlainTextEdit* REREPORT() const { return report_; }
    QRadioButton* viewerButton(NasemReportViewer viewer) const {
        return viewers_.at(static_cast<std::size_t>(viewer));
    }
    NasemReportViewer reportViewer() const { return viewer_; }

    // ---- WindowMenu
    std::string_view menuOwner() const override { return kOwner; }
    const std::vector<MenuEntry>& menuLayout() const override;
    static const std::vector<MenuEntry>& windowMenuLayout();
    const std::vector<ToolbarEntry>& toolbarLayout() const override;
    void menuInstalled(const CommandActions& actions) override;
    // The action of a command while the frame shows the window's menu (null otherwise).
    QAction* menuAction(std::string_view command) const;
    // What the rules of the window's commands look at.
    CommandState commandState() const;
    // The context menu of the grid, built and enabled as it is shown (its actions by command id).
    CommandActions buildContextMenu(QMenu* menu);

    // `POSTINIT` again after a sample-ration file was read: the grid is built over the rows read, the
    // module window is the viewer again and the transfer waits for a new run.
    void POSTINIT();

    // ---- Commands.
    // `HAYVAN_TANIMLARI`: the animal-description dialog; a confirmed description replaces the animal.
    void HAYVAN_TANIMLARI();
    // `ADDSAMPLEFEED`: feeds picked from the farm's NASEM library are appended.
    void ADDSAMPLEFEED();
    // `DELETEFEEDING`: the current feed is deleted after a question.
    void DELETEFEEDING();
    void CUT();
    void COPY();
    void PASTE();
    // `PBYYUZ` ("%100'e Ayarla") and `PBKMTYUZ` ("KMT %'si").
    void PBYYUZ();
    void PBKMTYUZ();
    // `CONTEXTHELP`: the window's help topic. `HELPABOUT`: the about box.
    void CONTEXTHELP();
    void HELPABOUT();
    // `PBCIKIS` / `FILEEXIT`: closes the window (after its save question).
    void PBCIKIS();
    // `FILESAVE`: writes the sample ration to its file (a new one is asked for when none is open); true
    // when nothing is left unsaved. `saveFile` replaces the save (tests).
    std::function<bool(NAS_SAMPLE_DWINDOW&)> saveFile;
    bool FILESAVE();

    // ---- The model run, the report and the transfer.
    // `RAPSECENEK`: the ticked report sections, 1 to 9 ascending.
    std::vector<int> RAPSECENEK() const;
    // `PBSECKALDIR`: ticks or unticks all nine sections by the button's caption.
    void selectAllSections();
    // `NASEM_HESAPYURUT`: checks, runs the model on the animal and the ration, writes and shows the
    // report and keeps the run's requirement rows.
    void NASEM_HESAPYURUT();
    // `BMIHTIYACAKTAR`: the run's requirement rows into the open ration problem.
    void BMIHTIYACAKTAR();
    // Whether the transfer can be offered: rows from a run and a ration problem open.
    bool transferReady() const;
    // The whole report of the last run and its requirement rows (`aReqRows`).
    const std::optional<NasemReport>& lastReport() const { return lastReport_; }
    const RequirementSet& requirementRows() const { return requirementRows_; }
    // `FILEPRINT`: prints the report pane through the print dialog; `FILEPRINTERSETUP`: the page set-up
    // of the kept printer.
    void FILEPRINT();
    void FILEPRINTERSETUP();
    // `SYEMLERIGOR`: the feed matrix of the ration's feeds.
    void SYEMLERIGOR();
    // The moment the report is dated (tests fix it); the local time when empty.
    ReportClock reportClock;
    // The print dialog on the kept printer; the Qt print dialog when empty. False: cancelled.
    std::function<bool(QPrinter&)> askPrinter;

    // ---- The sample-ration file.
    // The questions of the file commands; the program's dialogs when empty. Nothing / an empty path:
    // cancelled.
    struct FileDialogs {
        std::function<std::optional<QString>()> askNewName;
        std::function<QString()> askOpenFile;
        std::function<QString()> askSaveAsFile;
    } fileDialogs;
    // `DOOPENFILE`: reads a ".NSM" whole into the window (the open file closed first with its save
    // question); false, with the window as it was, when it cannot.
    bool DOOPENFILE(const std::filesystem::path& file);
    bool FILENEW2();
    bool FILEOPEN();
    // Dosya > Kapat: the save question of a changed file, then the window empty. False when the question
    // was cancelled or the save failed: the file stays open with its changes.
    bool FILECLOSE();
    bool FILESAVEAS();
    // `SONKONT`: the end check before the window closes: the save question with Yes, No and Cancel.
    // False when the window stays open (Cancel, or a save that did not succeed).
    bool SONKONT();
    // Commits a cell edit still open into the ration.
    void writeBackPendingEdits() override;
    bool showsOpenRation() const override { return false; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The save of the sample ration (the body of FILESAVE).
    bool saveSample();
    // Writes the sample into `file`; false after the error box, told to `tell`.
    bool writeSample(const std::filesystem::path& file, Prompter& tell);
    // "<name> dosyası mevcut!" before a new file or a save-as writes over `file`.
    static OverwriteQuestion overwriteQuestion(const std::filesystem::path& file);
    void setFileCaption();
    void showReportInPane();
    // The results of the last run go with the sample they were made of (a file closed or another read):
    // the report pane is emptied and nothing is left to transfer.
    void forgetResults();
    QWidget* buildBasisAndAnimal();
    // The ration side: its heading, the grid of feeds with its footer, and the intake boxes.
    QWidget* buildRationSide();
    QLayout* buildRationGrid(QWidget* side);
    QLayout* buildIntakeBoxes(QWidget* side);
    // The typed total intake: only digits and separators stay, leaving the box applies it.
    void connectIntakeEntry();
    QWidget* buildReportChoice();
    QWidget* buildResults();
    // Shows what the ration holds in every control and sets the items of the menus by their rules.
    void refresh();
    // `BUTTONSTATUSMESS`: the texts that follow the entry basis.
    void BUTTONSTATUSMESS();
    void basisClicked(bool dryMatter);
    void intakeClicked(NasemIntakeSource source);
    void viewerClicked(NasemReportViewer viewer);
    void runCommand(std::string_view id);
    // Sets the items of `actions` by the rules of `owner`'s commands; an item whose command has no action
    // stays off.
    void applyStates(std::string_view owner, const CommandActions& actions) const;
    void showContextMenu(const QPoint& globalPos);
    int currentRow() const;
    std::optional<NasemColumn> currentColumn() const;

    WindowHost& host_;
    NasemSampleRation ration_;
    // The open file as it was read or last written, held while it is open.
    KeptFile kept_;
    int listener_ = 0;
    NasemRationModel* model_ = nullptr;
    NasemRationGrid* grid_ = nullptr;
    QRadioButton* rbDm_ = nullptr;
    QRadioButton* rbAf_ = nullptr;
    QPushButton* pbHayTan_ = nullptr;
    QGroupBox* descBox_ = nullptr;
    std::array<QLabel*, 12> descLabels_{};
    QLabel* ftRation_ = nullptr;
    QLineEdit* sleIntake_ = nullptr;
    QLineEdit* sleEstimate1_ = nullptr;
    QLineEdit* sleEstimate2_ = nullptr;
    QCheckBox* cbUser_ = nullptr;
    QCheckBox* cbEstimate1_ = nullptr;
    QCheckBox* cbEstimate2_ = nullptr;
    QPushButton* pbYyuz_ = nullptr;
    QPushButton* pbKmtYuz_ = nullptr;
    std::array<QCheckBox*, 9> sections_{};
    QPushButton* pbSelectAll_ = nullptr;
    QPushButton* pbReport_ = nullptr;
    std::array<QRadioButton*, 4> viewers_{};
    NasemReportViewer viewer_ = NasemReportViewer::RB_MPEN;
    QPlainTextEdit* report_ = nullptr;
    QPushButton* pbTransfer_ = nullptr;
    QPushButton* pbPrinter_ = nullptr;
    QPushButton* pbPrint_ = nullptr;
    QPushButton* pbExit_ = nullptr;
    std::optional<NasemReport> lastReport_;
    std::string reportText_;          // `cReportText`
    RequirementSet requirementRows_;  // `aReqRows`, with the description lines
    std::unique_ptr<QPrinter> printer_;
    CommandActions actions_;  // the menu bar's items while the frame shows them
    bool intakeEdited_ = false;
    bool closing_ = false;
};

// The window's commands, its context menu's and the shell's "NASEM-2021 Süt" (`NASEMSAMFEED`).
void registerNasemWindowCommands(CommandRegistry& registry);

// `NASEMSAMFEED`: the shell's children are closed and the window opens with the left pane hidden. The
// window (the one already open, when there is one), or null.
NAS_SAMPLE_DWINDOW* openNasemWindow(WindowHost& host);
// `NASEMSAMPLEFEED2`: the window opened on a ".NSM" file named at start.
void openNasemWindowOn(WindowHost& host, const std::filesystem::path& file);

}  // namespace navo
