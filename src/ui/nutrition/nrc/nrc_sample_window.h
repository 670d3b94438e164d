// The NRC 2001 sample-ration window "NRC-2001 Rasyon Değerlendirme Modülü" (`ORNEK_COZ_WIND`): the user
// describes a dairy animal, lists NRC 2001 library feeds with their daily amounts, percentages and
// prices, runs the evaluation model and reads, prints and saves its report; the intake estimate rescales
// the amounts; the work is kept in ".MAK" files and the computed requirements go into the open ration.
// The window's list is an `NrcSampleRation`, the source of its grid; its menu, toolbar and context menu
// are commands of the registry (owner "ORNEK_COZ_WIND"), shown by the frame while it is active.
#pragma once

#include <QDialog>
#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/nutrition/nrc/nrc_sample_ration.h"
#include "core/nutrition/requirement_set.h"
#include "core/platform/kept_file.h"
#include "ui/common/command_registry.h"
#include "ui/common/help_key.h"
#include "ui/common/window_host.h"
#include "ui/common/window_menu.h"
#include "ui/models/nrc_sample_model.h"

class QCheckBox;
class QFont;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace navo {

class EntryGrid;
class FeedPicker;

// The owner name of the window's commands.
inline constexpr std::string_view kNrcSampleOwner = "ORNEK_COZ_WIND";
// The file type of the sample rations in the open and save dialogs.
inline constexpr const char* kNrcSampleFileFilter = "NAVO_Qvz NRC-2001 Örnek Rasyon Dosyası (*.MAK *.mak)";
// The window's caption without a file, and its help topic.
inline constexpr const char* kNrcSampleCaption = "NRC-2001 Rasyon Değerlendirme Modülü";
inline constexpr const char* kNrcSampleHelpTopic = "NRC-2001 Süt";

// `TOP_DEGISTIR_WIN` "Toplam Miktarı Gir/Değiştir": the new total amount, normalised to 3 decimals when
// the edit loses the focus; "Tamam" refuses by name a total that is no number, one with a sign (pasted)
// or one outside sampleTotalRule, and keeps the dialog open with the edit's text as typed, selected.
class TOP_DEGISTIR_WIN : public QDialog {
    Q_OBJECT
  public:
    explicit TOP_DEGISTIR_WIN(QWidget* owner);
    // Where the refusal is shown: message boxes of the dialog's own when none is given.
    void setPrompter(Prompter* prompter);
    // `STOTMIKT`: the confirmed total, trimmed; empty after "İptal".
    const std::string& STOTMIKT() const { return total_; }
    QLineEdit* edit() const { return edit_; }
    void PBTAMAM();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* edit_;
    std::string total_;
    Prompter* prompter_ = nullptr;
    std::unique_ptr<Prompter> ownPrompter_;
};

// `OMAT_SHOW_WIND` "Yem Maddeleri-Besin Maddesi Matrisi": the chosen feeds' library rows, read-only, with
// a column per nutrient of the NRC 2001 description table.
class OMAT_SHOW_WIND : public QDialog {
    Q_OBJECT
  public:
    OMAT_SHOW_WIND(QWidget* owner, WindowHost& host, const std::vector<SampleFeedRow>& feeds);
    ~OMAT_SHOW_WIND() override;
    GridTableModel* model() const { return model_; }

  private:
    std::unique_ptr<GridRowSource> source_;
    GridTableModel* model_ = nullptr;
};

// The dialogs the window asks through; the program's own by default, tests replace them.
struct NrcSampleDialogs {
    // `NRDCATLE2001` over the remembered pages: the confirmed pages, or nothing.
    std::function<std::optional<Nrc2001PageValues>(QWidget*, const Nrc2001PageValues&)> describeAnimal;
    // The feed picker in "Ornk" mode.
    std::function<std::unique_ptr<FeedPicker>(QWidget*)> feedPicker;
    // `YENIDOSYAWINDOW`: the typed name, or nothing when cancelled.
    std::function<std::optional<std::string>(QWidget*)> newFileName;
    // The open and save-as dialogs: the chosen path, empty when cancelled.
    std::function<std::filesystem::path(QWidget*, const std::filesystem::path& folder)> openFile;
    std::function<std::filesystem::path(QWidget*, const std::filesystem::path& proposed)> saveFileAs;
    // `TOP_DEGISTIR_WIN`: the new total, or nothing.
    std::function<std::optional<std::string>(QWidget*)> totalAmount;
    // The print dialog on `printer`: false when cancelled.
    std::function<bool(QWidget*, QPrinter&)> choosePrinter;
};

class ORNEK_COZ_WIND : public QWidget, public WindowMenu, public HostedWindow, public HelpTopicOwner {
    Q_OBJECT
  public:
    explicit ORNEK_COZ_WIND(WindowHost& host, QWidget* parent = nullptr);
    ~ORNEK_COZ_WIND() override;

    // The program the window asks for what it needs.
    WindowHost& host() const override { return host_; }
    NrcSampleRation& ration() { return ration_; }
    NrcSampleDialogs& dialogs() { return dialogs_; }
    EntryGrid* grid() const { return grid_; }
    NrcSampleGridModel* model() const { return model_; }
    QPlainTextEdit* report() const { return report_; }
    QPushButton* button(std::string_view name) const;
    QCheckBox* section(int number) const { return sections_.at(static_cast<std::size_t>(number - 1)); }
    QRadioButton* dmBaseButton() const { return dmBase_; }
    QRadioButton* asFedButton() const { return asFed_; }
    QLabel* descriptionLabel(int i) const { return descLabels_.at(static_cast<std::size_t>(i - 1)); }
    QLabel* gridHeading() const { return heading_; }
    const std::optional<std::filesystem::path>& sampleFile() const { return file_; }
    // `aReqRows`: the requirement rows of the last run while a ration was open.
    const RequirementSet& aReqRows() const { return reqRows_; }
    // The action of a command of the window's menu (while the frame shows it) or context menu.
    QAction* action(std::string_view command) const;
    // The facts the enabling rules of the window's commands read.
    CommandState commandState() const;

    // ---- WindowMenu
    std::string_view menuOwner() const override { return kNrcSampleOwner; }
    const std::vector<MenuEntry>& menuLayout() const override;
    const std::vector<ToolbarEntry>& toolbarLayout() const override;
    void menuInstalled(const CommandActions& actions) override;

    // ---- Commands and buttons.
    void PBHAYTAN();
    void PBYYUZ();
    void PBKMTYUZ();
    void PBTMDEGIS();
    void PBSECKALDIR();
    void PBKMTHES();
    void PBRAPOR();
    void PBIAKTAR();
    void PBCIKIS();
    bool FILENEW();
    bool FILEOPEN();
    // Dosya > Kapat: the save question of a changed file, then the window empty. False when the question
    // was cancelled or the save failed: the file stays open with its changes.
    bool FILECLOSE();
    bool FILESAVE();
    bool FILESAVEAS();
    void FILEPRINT();
    void FILEPRINTERSETUP();
    void ORNKYMEKLE();
    void YEMMADSIL();
    void SYEMLERIGOR();
    void CONTEXTHELP();
    const char* helpTopic() const override { return kNrcSampleHelpTopic; }
    void HELPABOUT();
    void CUT();
    void COPY();
    void PASTE();
    // `DOOPENFILE`: opens a ".MAK" file into the window; false when it did not.
    bool DOOPENFILE(const std::filesystem::path& path);
    // `QUERYCLOSE`: the save question of a changed ration; false keeps the window (Cancel, failed save).
    bool QUERYCLOSE();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The window's controls, built as its four parts: the basis and the animal, the ration grid with its
    // buttons, the report choice and the report with its buttons.
    void buildControls();
    QLayout* buildBasisAndAnimal();
    QLayout* buildRationSide();
    QLayout* buildReportChoice();
    QLayout* buildResults();
    // A button of the window that runs `slot`, kept for `button`.
    QPushButton* makeButton(const char* name, const char* caption, const char* tip,
                            void (ORNEK_COZ_WIND::*slot)(), const QFont& font);
    void runMenuCommand(const Command& command);
    void showContextMenu(const QPoint& globalPos);
    // Everything that follows the ration's state: captions, labels, footers, the command states.
    void refreshState();
    // `BUTTONSTATUSMESS`.
    void BUTTONSTATUSMESS();
    // `OPENREPSECE`: the section boxes allowed for the described animal (a disabled box loses its tick).
    void OPENREPSECE();
    // `HESAPYURUT`: one model run.
    void HESAPYURUT();
    void basisClicked(bool dmBase);
    // Writes the ration into `path` (a new or the open file); false after the error box, told to `tell`.
    bool writeTo(const std::filesystem::path& path, Prompter& tell, bool fresh = false);
    void updateCaption();
    Prompter& prompter() const;

    WindowHost& host_;
    NrcSampleRation ration_;
    NrcSampleDialogs dialogs_;
    NrcSampleGridModel* model_ = nullptr;
    EntryGrid* grid_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QLabel* heading_ = nullptr;
    QRadioButton* dmBase_ = nullptr;
    QRadioButton* asFed_ = nullptr;
    std::array<QLabel*, 12> descLabels_{};
    std::array<QCheckBox*, 11> sections_{};
    std::vector<QPushButton*> buttons_;
    CommandActions actions_;
    std::optional<std::filesystem::path> file_;
    // The open file as it was read or last written, held while it is open.
    KeptFile kept_;
    RequirementSet reqRows_;
    bool dmiEstimate_ = true;
    bool closing_ = false;
};

// Registers the window's commands and gives the shell's "NRC-2001 Süt" its action.
void registerNrcSampleCommands(CommandRegistry& registry);
// Opens the window in the shell (closing the other children, the navigation pane hidden) and, with a
// path, the ".MAK" file in it.
ORNEK_COZ_WIND* openNrcSampleWindow(WindowHost& host, const std::optional<std::filesystem::path>& file = {});

}  // namespace navo
