// The report pad: the program's own editor for text reports. One pad (`PADWIN`) shows one document
// (a report, any .TXT or .RTF file, or an untitled text) in a rich-text control below a ruler strip.
// The shell puts each pad into an MDI child window and connects its signals (see pad_mode.h).
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QTextEdit>
#include <filesystem>
#include <optional>

#include "core/common/prompter.h"
#include "core/platform/folders.h"
#include "core/platform/kept_file.h"
#include "core/reports/text_report.h"
#include "ui/common/help_key.h"
#include "ui/common/prompting_dialog.h"

class QMenu;
class QPrinter;

namespace navo {

class PADWIN;

// The pad icon IDI_COCPADICON: a spiral-bound note pad with a blue pen.
QIcon padIcon();
// One of the report pad's own pictures (icons/<name>.svg of its resources).
QIcon reportIcon(const char* name);

// The file dialogs of the pads, so that tests can answer them.
class PadFileDialogs {
  public:
    virtual ~PadFileDialogs() = default;
    struct SaveChoice {
        QString file;         // empty: cancelled
        int filterIndex = 1;  // 1 "*.TXT", 2 "*.RTF"
    };
    // The "Farklı Kaydet" dialog.
    virtual SaveChoice saveAs(QWidget* owner, const QString& initialFile, const QString& folder) = 0;
    // The "Aç..." dialog of the pad mode; empty when cancelled.
    virtual QString open(QWidget* owner, const QString& folder) = 0;
};

// Qt's own file dialogs.
class QtPadFileDialogs final : public PadFileDialogs {
  public:
    SaveChoice saveAs(QWidget* owner, const QString& initialFile, const QString& folder) override;
    QString open(QWidget* owner, const QString& folder) override;
};

// What every pad works with; owned by the shell, outliving the pads.
struct PadServices {
    Prompter& prompter;
    LastReport& lastReport;
    const Folders& folders;  // cFarmDataFolder: where the pad saves the program's reports
    PadFileDialogs& dialogs;
};

// The rich-text control of the pad: Esc closes the pad (after its save question), the context menu
// ED_CONT_MENU offers fonts, margins, alignment and the clipboard.
class QVRICHEDIT : public QTextEdit {
    Q_OBJECT
  public:
    // The most characters the user can bring into the text by typing or pasting. A longer report the
    // program loads stays whole.
    static constexpr int kTextLimit = 65536;
    // Character effects of `SETEFFECT`.
    enum Effect : unsigned { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    explicit QVRICHEDIT(PADWIN* pad);
    // Font dialog for the selection, fixed-pitch fonts only, with the text colour; cancel changes
    // nothing.
    void RTFCHANGEFONT();
    // Toggles a character effect on the selection (the word at the cursor without one), only where the
    // selection has it throughout or nowhere: a selection mixing bold and normal keeps both.
    void SETEFFECT(unsigned effect);
    QVRICHEDIT& SETBOLD() {
        SETEFFECT(Bold);
        return *this;
    }
    QVRICHEDIT& SETITALIC() {
        SETEFFECT(Italic);
        return *this;
    }
    QVRICHEDIT& SETUNDERLINE() {
        SETEFFECT(Underline);
        return *this;
    }
    // The context menu as shown (built anew each time).
    QMenu* createContextMenu();

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    // How many characters may still come in when the selection is replaced.
    int roomLeft() const;

    PADWIN* pad_;
};

// The page-margin dialog "Sayfa Marjı": left margin and right text edge in inches. Its fields keep the
// typing of number boxes; "Tamam" refuses a field that holds no margin (marginInches) with a message
// naming it, the dialog staying open with the focus in that field.
class MARGINDIALOG : public PromptingDialog {
    Q_OBJECT
  public:
    // The refusals go to `prompter`; without one, to message boxes over the dialog.
    explicit MARGINDIALOG(QWidget* owner, Prompter* prompter = nullptr);
    QLineEdit* DCSLELM() const { return SLELM_; }
    QLineEdit* DCSLERM() const { return SLERM_; }
    // The inches of the two fields after "Tamam", decimals included.
    double leftInches() const { return leftInches_; }
    double rightInches() const { return rightInches_; }

  private:
    void PBOK();

    QLineEdit* SLELM_;
    QLineEdit* SLERM_;
    double leftInches_ = 0;
    double rightInches_ = 0;
};

class PADWIN : public QWidget, public HelpTopicOwner {
    Q_OBJECT
  public:
    static constexpr int kRulerHeight = 25;
    static constexpr int kLineTwips = 14400;  // ten inches

    PADWIN(PadServices services, QWidget* parent = nullptr);
    // The report pad's section of the help, which its dialogs' F1 opens too.
    const char* helpTopic() const override { return "Rapor Editörü"; }

    QVRICHEDIT* ODCRICHEDIT() const { return edit_; }
    const QString& CFNAME() const { return name_; }
    // Names the pad (file name without folder, or the untitled name); also its caption.
    void setName(const QString& name);
    int NWIDTH() const { return width_; }

    bool LCHANGE() const { return changed_; }
    void LCHANGE(bool changed) { setChanged(changed); }

    // Content, without marking the pad changed.
    void setPadText(const QString& text);
    // The file the text was read from, with its identity taken before the read: held while the pad
    // shows it, and looked at again before a save writes over it.
    void keepFile(const std::filesystem::path& file, std::optional<FileIdentity> asRead);
    // A report the program made in a temporary report folder, shared by the programs of the data root:
    // shown as this program wrote it, without a hold. The pad's Kaydet writes into the farm folder;
    // another program's report of that name written there since changes nothing of it, this program's
    // next one sends the pad's text to Farklı Kaydet.
    void showReport(const std::filesystem::path& file);
    const KeptFile& keptFile() const { return kept_; }
    // The file the pad shows (read or last written); empty for an untitled pad.
    const std::filesystem::path& shownFile() const { return shown_; }
    // False (the pad unchanged) when the file is not RTF the pad can read.
    bool loadRichTextFile(const std::filesystem::path& file, std::string* error = nullptr);
    QString padText() const;

    // Menu operations.
    void CUT();
    void COPY();
    void PASTE();
    void SELECTALL();
    void FILEPRINT();                 // the print dialog, then the text to the printer
    void printTo(QPrinter& printer);  // the text to a set-up printer (or PDF file)
    void SETFONT();
    void SETMARGINS();
    // Margins of the selected paragraphs: start indent left, right indent 10 - right inches.
    void applyMargins(double leftInches, double rightInches);
    void RTFALIGN(int code);  // 1 left, 2 right, 3 centre
    // Save: true when the text is saved (or nothing needed saving).
    bool RTFSAVE();
    // Save as: false when the user refused to overwrite an existing file or the write failed; a
    // cancelled file dialog is not a failure.
    bool RTFSAVEAS();
    // The save question; true when the pad may close.
    bool SONKONT();
    // Gives way to a command that is about to write `report`, the file the pad shows, anew: the save
    // question, whose Evet keeps the text in another file (Farklı Kaydet in the farm folder, never
    // `report`), then the pad closes. False when it stays open with its text: İptal, or the Farklı
    // Kaydet left without a name.
    bool giveWayTo(const std::filesystem::path& report);
    void CLOSEALL();
    void WIN_HESMAK();

    // Closes the pad's window (the MDI child when it has one) through the save question; false when it
    // stays open.
    bool closePad();

  signals:
    // An edit changed the text: the shell enables "&Kaydet".
    void editChanged();
    // The text became changed or unchanged (an edit, a save, a load): "&Kaydet" follows it.
    void changedStateChanged();
    // A message for the shell's status bar.
    void statusMessage(const QString& text);
    // The pad has closed; the shell forgets it.
    void padClosed(PADWIN* pad);
    // "&Hepsini Kapat": the shell closes its child windows and returns to the main menu.
    void closeAllRequested();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    enum class SaveOutcome { Saved, Cancelled, Refused, Failed };
    SaveOutcome save();
    // The Farklı Kaydet dialog in the farm folder, offering the pad's name there; with `avoid`, a report
    // the program writes anew, that file is neither offered nor taken (a notice, and the dialog again).
    SaveOutcome saveAs(const std::optional<std::filesystem::path>& avoid = std::nullopt);
    // The report the pad's text must not go into: one a command is about to write (giveWayTo), or the
    // pad's file when the program wrote it anew after the pad read it.
    std::optional<std::filesystem::path> reportNotToWrite() const;
    void setChanged(bool changed);
    // Writes the pad's text into `target` under its save hold, `consent` being the user's word on the file
    // that was there (asked with `question`, which comes again when the file changed since).
    SaveOutcome saveInto(const std::filesystem::path& target, bool richText,
                         const OverwriteQuestion& question, const WriteOverConsent& consent);
    bool writeTo(const std::filesystem::path& target, bool richText, Prompter& tell);

    PadServices services_;
    QVRICHEDIT* edit_;
    QString name_;
    // The file the pad read or last wrote: where Kaydet writes.
    KeptFile kept_;
    std::filesystem::path shown_;
    // A report of a temporary report folder shown without a hold: this program's reports written there
    // when the pad showed it (programReportWrites).
    std::optional<std::uint64_t> shownReportWrites_;
    // While the pad gives way to a command: the report the command writes.
    std::optional<std::filesystem::path> givingWayTo_;
    int width_ = kLineTwips;
    bool changed_ = false;
    bool loading_ = false;
};

}  // namespace navo
