#include "ui/reports/report_pad.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/app/help.h"
#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/number_entry_rule.h"
#include "core/common/regular_file.h"
#include "core/platform/desktop_programs.h"
#include "core/platform/file_helpers.h"
#include "core/reports/report_pad_files.h"
#include "core/reports/rtf_document.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/number_box_typing.h"
#include "ui/reports/fitted_print.h"
#include "ui/reports/pad_font.h"
#include "ui/reports/report_font.h"
#include "ui/reports/rich_text_bridge.h"

inline void initReportResources() {
    Q_INIT_RESOURCE(reports);
}

namespace navo {

namespace {

constexpr int kPixelsPerInch = 96;

QString toQString(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

QFont boldButtonFont(const QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    return f;
}

}  // namespace

QIcon padIcon() {
    return reportIcon("cocpadicon");
}

QIcon reportIcon(const char* name) {
    initReportResources();
    return QIcon(QStringLiteral(":/reports/icons/%1.svg").arg(QLatin1String(name)));
}

// ---------------------------------------------------------------------------------------------------

PadFileDialogs::SaveChoice QtPadFileDialogs::saveAs(QWidget* owner, const QString& initialFile,
                                                    const QString& folder) {
    // The pad asks itself before it writes over a file.
    const QStringList filters = {QStringLiteral("*.TXT"), QStringLiteral("*.RTF")};
    const navo::SaveChoice chosen = chooseFileToSave(
        owner, QStringLiteral("Farklı Kaydet"), QDir(folder).filePath(initialFile), filters, kHelpPadFiles);
    if (chosen.path.isEmpty()) return {};
    const qsizetype index = filters.indexOf(chosen.filter);
    return {chosen.path, index < 0 ? 1 : static_cast<int>(index) + 1};
}

QString QtPadFileDialogs::open(QWidget* owner, const QString& folder) {
    return chooseFileToOpen(
        owner, QStringLiteral("Aç..."), folder,
        {QStringLiteral("Metin Dosyası(*.TXT *.txt)"), QStringLiteral("Zengin Metin Dosyası(*.RTF *.rtf)"),
         QStringLiteral("Tüm Dosyalar(*)")},
        kHelpPadFiles);
}

// ---------------------------------------------------------------------------------------------------

QVRICHEDIT::QVRICHEDIT(PADWIN* pad) : QTextEdit(pad), pad_(pad) {
    setObjectName(QStringLiteral("RICHEDIT"));
}

namespace {

// Ctrl+K: the pad's Kaydet, as the program's save key elsewhere.
bool isSaveKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_K && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

}  // namespace

bool QVRICHEDIT::event(QEvent* e) {
    // The text control of some desktops deletes to the end of the line on Ctrl+K: the key is left to the
    // pad menu's Kaydet.
    if (e->type() == QEvent::ShortcutOverride && isSaveKey(static_cast<QKeyEvent*>(e))) {
        e->ignore();
        return true;
    }
    return QTextEdit::event(e);
}

void QVRICHEDIT::keyPressEvent(QKeyEvent* e) {
    if (isSaveKey(e)) {
        e->accept();  // Kaydet is off (nothing to save): the key changes nothing
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        pad_->closePad();
        return;
    }
    // Typing past the text limit is refused with the error sound.
    if (!e->text().isEmpty() && e->text().at(0).isPrint() && e->text().size() > roomLeft()) {
        QApplication::beep();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

int QVRICHEDIT::roomLeft() const {
    const QTextCursor c = textCursor();
    const int length = document()->characterCount() - 1;  // without the closing paragraph mark
    return kTextLimit - (length - (c.selectionEnd() - c.selectionStart()));
}

void QVRICHEDIT::insertFromMimeData(const QMimeData* source) {
    if (!source) return;
    const int room = roomLeft();
    const QString text = source->text();
    if (text.size() <= room) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // What does not fit is left out, as typing would stop at the limit.
    QApplication::beep();
    if (room > 0) textCursor().insertText(text.left(room));
}

namespace {

// Whether every character of the cursor's selection has the effect: true or false when they agree,
// nothing when they differ.
std::optional<bool> uniformEffect(const QTextCursor& range, unsigned effect) {
    auto has = [effect](const QTextCharFormat& f) {
        switch (effect) {
            case QVRICHEDIT::Bold:
                return f.fontWeight() >= QFont::Bold;
            case QVRICHEDIT::Italic:
                return f.fontItalic();
            case QVRICHEDIT::Underline:
                return f.fontUnderline();
            default:
                return f.fontStrikeOut();
        }
    };
    std::optional<bool> all;
    const int start = range.selectionStart(), end = range.selectionEnd();
    for (QTextBlock b = range.document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end) continue;
            const bool on = has(f.charFormat());
            if (all && *all != on) return std::nullopt;
            all = on;
        }
    }
    return all.value_or(has(range.charFormat()));
}

}  // namespace

void QVRICHEDIT::SETEFFECT(unsigned effect) {
    QTextCursor c = textCursor();
    if (!c.hasSelection()) c.select(QTextCursor::WordUnderCursor);
    const std::optional<bool> on = uniformEffect(c, effect);
    if (!on) return;
    QTextCharFormat format;
    switch (effect) {
        case Bold:
            format.setFontWeight(*on ? QFont::Normal : QFont::Bold);
            break;
        case Italic:
            format.setFontItalic(!*on);
            break;
        case Underline:
            format.setFontUnderline(!*on);
            break;
        case StrikeOut:
            format.setFontStrikeOut(!*on);
            break;
        default:
            return;
    }
    c.mergeCharFormat(format);
    mergeCurrentCharFormat(format);  // what is typed next follows the toggle
}

QMenu* QVRICHEDIT::createContextMenu() {
    auto* menu = new QMenu(QStringLiteral("&Yazım"), this);
    auto add = [&](QMenu* m, const QString& text, const QString& prompt, auto slot) {
        QAction* a = m->addAction(text);
        a->setStatusTip(prompt);
        connect(a, &QAction::triggered, pad_, slot);
        return a;
    };
    add(menu, QStringLiteral("&Font..."), QStringLiteral("Font diyaloğunu çağır"),
        [this] { pad_->SETFONT(); });
    menu->addSeparator();
    add(menu, QStringLiteral("&Marjlar"), QStringLiteral("Sayfa maj ayarı diyaloğunu çağır"),
        [this] { pad_->SETMARGINS(); });
    QMenu* align = menu->addMenu(QStringLiteral("&Düzenle"));
    add(align, QStringLiteral("&Sol"), QStringLiteral("Sola daya"), [this] { pad_->RTFALIGN(1); });
    add(align, QStringLiteral("&Orta"), QStringLiteral("Ortala"), [this] { pad_->RTFALIGN(3); });
    add(align, QStringLiteral("Sa&ğ"), QStringLiteral("Sağa daya"), [this] { pad_->RTFALIGN(2); });
    menu->addSeparator();
    add(menu, QStringLiteral("&Kes\tCtrl+X"), QStringLiteral("Panoya kopyala ve sil"),
        [this] { pad_->CUT(); });
    add(menu, QStringLiteral("Ko&pyala\tCtrl+C"), QStringLiteral("Panoya kopyala"), [this] { pad_->COPY(); });
    add(menu, QStringLiteral("&Yapıştır\tCtrl+V"), QStringLiteral("Panodan yapıştır"),
        [this] { pad_->PASTE(); });
    menu->addSeparator();
    add(menu, QStringLiteral("Tümünü &Seç"), QStringLiteral("Rapor editöründeki metnin tamamını seç..."),
        [this] { pad_->SELECTALL(); });
    return menu;
}

void QVRICHEDIT::contextMenuEvent(QContextMenuEvent* e) {
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void QVRICHEDIT::RTFCHANGEFONT() {
    PadFontDialog dialog(pad_, currentFont(), textColor());
    if (dialog.exec() != QDialog::Accepted) return;
    QTextCharFormat format;
    format.setFont(dialog.chosenFont());
    format.setForeground(dialog.chosenColour());
    mergeCurrentCharFormat(format);
}

// ---------------------------------------------------------------------------------------------------

MARGINDIALOG::MARGINDIALOG(QWidget* owner, Prompter* prompter) : PromptingDialog(owner) {
    setPrompter(prompter);
    setObjectName(QStringLiteral("MARGINDIALOG"));
    setWindowTitle(QStringLiteral("Sayfa Marjı"));
    setWindowIcon(padIcon());
    SLELM_ = new QLineEdit(this);
    SLERM_ = new QLineEdit(this);
    SLELM_->setObjectName(QStringLiteral("SLELM"));
    SLERM_->setObjectName(QStringLiteral("SLERM"));
    for (QLineEdit* e : {SLELM_, SLERM_}) {
        e->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
        // A margin may be negative; a letter typed over it gives it back.
        keepTypedNumber(*e, [](std::string_view typed) { return CHGALPHA1(typed); });
    }
    auto* ok = new QPushButton(QStringLiteral("&Tamam"), this);
    auto* cancel = new QPushButton(QStringLiteral("&İptal"), this);
    ok->setObjectName(QStringLiteral("PBOK"));
    cancel->setObjectName(QStringLiteral("PBCANCEL"));
    for (QPushButton* b : {ok, cancel}) b->setFont(boldButtonFont(this));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &MARGINDIALOG::PBOK);
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Sol marj...:"), this), 0, 0);
    grid->addWidget(SLELM_, 0, 1);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sağ marj..:"), this), 1, 0);
    grid->addWidget(SLERM_, 1, 1);
    grid->addWidget(cancel, 1, 2);
    grid->setColumnMinimumWidth(2, 90);
    grid->setHorizontalSpacing(10);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The dialog always opens with these, whatever was applied before.
    SLELM_->setText(QStringLiteral("0"));
    SLERM_->setText(QStringLiteral("7"));
}

void MARGINDIALOG::PBOK() {
    const std::pair<QLineEdit*, const char*> fields[] = {{SLELM_, "Sol marj"}, {SLERM_, "Sağ marj"}};
    double inches[2] = {};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string text = fields[i].first->text().toStdString();
        const auto margin = marginInches(text);
        if (!margin) {
            prompter().show(MessageKind::Information, "Uyarı...", marginRefusal(fields[i].second, text));
            selectRefusedBox(fields[i].first);
            return;
        }
        inches[i] = *margin;
    }
    leftInches_ = inches[0];
    rightInches_ = inches[1];
    done(1);
}

// ---------------------------------------------------------------------------------------------------

PADWIN::PADWIN(PadServices services, QWidget* parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("PADWIN"));
    setWindowIcon(padIcon());
    setWindowTitle(QStringLiteral("DataWindow Caption"));

    edit_ = new QVRICHEDIT(this);
    edit_->setGeometry(10, 10, 2, 2);
    setFocusProxy(edit_);

    // Lines wrap at the page width whatever the window's width; the ruler shows that width.
    width_ = static_cast<int>(std::lround(kLineTwips / 1440.0 * kPixelsPerInch * 1.181019332162));
    edit_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    edit_->setLineWrapColumnOrWidth(width_);

    const QFont font = CREATEFONT(14, 14);
    edit_->setFont(font);
    edit_->document()->setDefaultFont(font);
    edit_->setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 8);
    edit_->document()->setModified(false);

    connect(edit_, &QTextEdit::textChanged, this, [this] {
        if (loading_) return;
        setChanged(true);
        emit editChanged();
    });
}

void PADWIN::setChanged(bool changed) {
    if (changed_ == changed) return;
    changed_ = changed;
    emit changedStateChanged();
}

void PADWIN::setName(const QString& name) {
    name_ = name;
    setWindowTitle(name);
}

void PADWIN::setPadText(const QString& text) {
    loading_ = true;
    edit_->setPlainText(text);
    loading_ = false;
}

bool PADWIN::loadRichTextFile(const std::filesystem::path& file, std::string* error) {
    const RegularFileRead read = readRegularFile(file, kMaxPadFileBytes);
    if (!read.ok()) {
        if (error) *error = regularFileProblem(read.status, kMaxPadFileBytes, read.error);
        return false;
    }
    const std::optional<RtfDocument> doc = readRtf(read.bytes, error);
    if (!doc) return false;
    loading_ = true;
    textDocumentFromRtf(*doc, *edit_->document());
    edit_->moveCursor(QTextCursor::Start);
    loading_ = false;
    return true;
}

QString PADWIN::padText() const {
    return edit_->toPlainText();
}

void PADWIN::CUT() {
    edit_->cut();
}
void PADWIN::COPY() {
    edit_->copy();
}
void PADWIN::PASTE() {
    edit_->paste();
}
void PADWIN::SELECTALL() {
    edit_->selectAll();
}

void PADWIN::FILEPRINT() {
    QPrinter printer(QPrinter::HighResolution);
    // The print dialog proposes a file in the current folder (the settings folder), named after the
    // document; a print to a file belongs with the other PDF reports under the data root, under a name
    // no earlier print bears. The folder is the current one only while the dialog is open.
    const QString target =
        QString::fromStdString(printFileTarget(services_.folders.cDataRoot, name_).string());
    const QString free = QFileInfo(target).completeBaseName();
    printer.setDocName(free == QFileInfo(name_).completeBaseName() ? name_ : free + ".pdf");
    const QString before = QDir::currentPath();
    QDir::setCurrent(QFileInfo(target).absolutePath());
    QPrintDialog dialog(&printer, this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QDir::setCurrent(before);
    if (accepted) printTo(printer);
}

void PADWIN::printTo(QPrinter& printer) {
    printFitted(*edit_->document(), printer);
}

void PADWIN::SETFONT() {
    edit_->RTFCHANGEFONT();
}

void PADWIN::SETMARGINS() {
    MARGINDIALOG dialog(this, &services_.prompter);
    if (dialog.exec() == 0) return;
    applyMargins(dialog.leftInches(), dialog.rightInches());
}

void PADWIN::applyMargins(double leftInches, double rightInches) {
    QTextBlockFormat format;
    format.setLeftMargin(leftInches * kPixelsPerInch);
    format.setRightMargin((10 - rightInches) * kPixelsPerInch);
    format.setTextIndent(0);
    QTextCursor cursor = edit_->textCursor();
    cursor.mergeBlockFormat(format);
}

void PADWIN::RTFALIGN(int code) {
    switch (code) {
        case 1:
            edit_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
            break;
        case 2:
            edit_->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
            break;
        case 3:
            edit_->setAlignment(Qt::AlignHCenter);
            break;
        default:
            break;
    }
}

bool PADWIN::writeTo(const std::filesystem::path& target, bool richText, Prompter& tell) {
    std::string error;
    const std::string bytes = richText ? writeRtf(rtfFromTextDocument(*edit_->document()))
                                       : padTextForFile(padText().toStdString());
    if (writeFileAtomically(target, bytes, &error)) {
        // The last report's own file saved from the pad: the cached text follows the file.
        if (!richText && !services_.lastReport.cLastReportFile.empty() &&
            std::filesystem::path(services_.lastReport.cLastReportFile) == target)
            services_.lastReport.cLastReportText = bytes;
        emit statusMessage(QString::fromStdString(padSavedMessage(target)));
        return true;
    }
    ERRMESS(
        tell, std::nullopt,
        target.filename().string() + " dosyası kaydedilemedi!" + (error.empty() ? "" : "\r\n\r\n" + error));
    return false;
}

void PADWIN::keepFile(const std::filesystem::path& file, std::optional<FileIdentity> asRead) {
    kept_.keep(file, asRead);
    shown_ = file;
    shownReportWrites_.reset();
}

void PADWIN::showReport(const std::filesystem::path& file) {
    kept_.release();
    shown_ = file;
    shownReportWrites_ = programReportWrites(file);
}

// Writes the pad's text into `target` through the kept file's one save: the file the pad has open, or
// another one that the pad has from now on. A failed write is told once the hold is let go.
PADWIN::SaveOutcome PADWIN::saveInto(const std::filesystem::path& target, bool richText,
                                     const OverwriteQuestion& question, const WriteOverConsent& consent) {
    const auto write = [&](const std::filesystem::path& file, Prompter& tell) {
        return writeTo(file, richText, tell);
    };
    switch (saveKeptFileAs(kept_, target, services_.prompter, write, question, consent)) {
        case KeptSaveStatus::Saved:
            shown_ = kept_.path();
            shownReportWrites_.reset();
            setChanged(false);
            return SaveOutcome::Saved;
        case KeptSaveStatus::Failed:
            return SaveOutcome::Failed;
        case KeptSaveStatus::Declined:
        case KeptSaveStatus::Busy:
            break;
    }
    // Nothing written: the text stays here, to be saved again or under another name.
    return SaveOutcome::Refused;
}

std::optional<std::filesystem::path> PADWIN::reportNotToWrite() const {
    if (givingWayTo_) return givingWayTo_;
    if (kept_.rewrittenByProgram()) return kept_.path();
    // A temporary report this program wrote anew since the pad showed it; another program's is none.
    if (shownReportWrites_ && programReportWrites(shown_) != *shownReportWrites_) return shown_;
    return std::nullopt;
}

PADWIN::SaveOutcome PADWIN::save() {
    if (isUntitledPadName(name_.toStdString())) return saveAs();
    // A report the program writes anew, or wrote after the pad read it, never takes the pad's text over
    // it: the text goes into another file.
    if (const auto report = reportNotToWrite()) return saveAs(report);
    // A pad without a file of its own (its text was given to it) saves as a report the program made.
    const PadSaveTarget where =
        shown_.empty() ? PadSaveTarget{services_.folders.cFarmDataFolder / name_.toStdString(), true}
                       : padSaveTarget(shown_, services_.folders);
    const std::string name = where.file.filename().string();
    // The questions come outside any hold. The pad's own file asks besides only when another program
    // saved it since the pad read it (the kept file's save asks that).
    OverwriteQuestion question = existingFileQuestion(where.file);
    std::optional<WriteOverConsent> consent = WriteOverConsent{};
    if (const auto ration = reportsRation(where.file)) {
        // A command writes the ration's report anew, over whatever the pad saved there: Hayır offers
        // another name. Evet is the word on the file there now.
        if (services_.prompter.ask(MessageKind::Question, "Uyarı...",
                                   rationReportSaveQuestion(where.file, *ration),
                                   Buttons::YesNoDefaultNo) != Answer::Yes)
            return saveAs(where.file);
        consent = WriteOverConsent{fileIdentity(where.file)};
    } else if (where.intoFarmFolder) {
        // A report the program made goes into the farm folder; a file of its name there is the user's,
        // asked about naming another program that has it open.
        question = {MessageKind::Question, "Uyarı...",
                    name +
                        " dosyası mevcut. Üzerine yazılsın mı?\n\nHayır derseniz rapor farklı bir adla "
                        "kaydedilebilir."};
        consent = askWriteOver(services_.prompter, where.file, question);
        if (!consent) return saveAs();
    }
    return saveInto(where.file, padFileKind(name) == PadFileKind::RichText, question, *consent);
}

PADWIN::SaveOutcome PADWIN::saveAs(const std::optional<std::filesystem::path>& avoid) {
    const std::filesystem::path folder = services_.folders.cFarmDataFolder;
    const std::string name = name_.toStdString();
    for (;;) {
        const std::filesystem::path offered = avoid ? padOfferedFile(folder, name, *avoid) : folder / name;
        const PadFileDialogs::SaveChoice choice =
            services_.dialogs.saveAs(this, toQString(offered), toQString(folder));
        if (choice.file.isEmpty()) return SaveOutcome::Cancelled;
        const std::filesystem::path target = padSaveAsTarget(choice.file.toStdString(), choice.filterIndex);
        if (avoid && samePath(target, *avoid)) {
            UYARI(services_.prompter, std::nullopt, rewrittenReportRefusal(target));
            continue;
        }
        // Asked outside any hold, naming another program that has the file open; then written under the
        // file's save hold, asked again when another program saved it since.
        const OverwriteQuestion question{
            MessageKind::Question, "Uyarı...",
            target.filename().string() + " Dosyası mevcut.\n\nÜzerine yazılmasını istiyor musunuz?"};
        const auto consent = askWriteOver(services_.prompter, target, question);
        if (!consent) return SaveOutcome::Refused;
        const SaveOutcome outcome = saveInto(target, padSavesRichText(target), question, *consent);
        if (outcome == SaveOutcome::Saved) setName(QString::fromStdString(target.filename().string()));
        return outcome;
    }
}

bool PADWIN::RTFSAVE() {
    const SaveOutcome o = save();
    return o == SaveOutcome::Saved;
}

bool PADWIN::RTFSAVEAS() {
    const SaveOutcome o = saveAs(reportNotToWrite());
    return o == SaveOutcome::Saved || o == SaveOutcome::Cancelled;
}

bool PADWIN::SONKONT() {
    if (!changed_) return true;
    const Answer a = services_.prompter.ask(
        MessageKind::Question, "Uyarı...",
        windowTitle().toStdString() +
            " dosyasındaki metin değişmiş.\n\nDeğişiklikleri kaydetmek istiyor musunuz?",
        Buttons::YesNoCancel);
    if (a == Answer::No) return true;
    if (a != Answer::Yes) return false;
    // A save that did not happen (cancelled or failed) keeps the pad open with its text.
    return save() == SaveOutcome::Saved;
}

void PADWIN::CLOSEALL() {
    emit closeAllRequested();
}

void PADWIN::WIN_HESMAK() {
    startDesktopCalculator(services_.prompter);
}

bool PADWIN::giveWayTo(const std::filesystem::path& report) {
    givingWayTo_ = report;
    const bool closed = closePad();
    givingWayTo_.reset();  // a closed pad's window goes later, from the event loop
    return closed;
}

bool PADWIN::closePad() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub->close();
    return close();
}

void PADWIN::closeEvent(QCloseEvent* e) {
    if (!SONKONT()) {
        e->ignore();
        return;
    }
    e->accept();
    // The pad's window is deleted later: its file is let go of now, so that a pad opened at once (the
    // next report) does not find it held.
    kept_.release();
    emit padClosed(this);
}

void PADWIN::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (edit_) edit_->setGeometry(0, kRulerHeight, width(), std::max(0, height() - kRulerHeight));
}

void PADWIN::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    edit_->setFocus();
}

void PADWIN::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int W = width();
    const int P = width_;
    const QColor grey(127, 127, 127), lightGrey(191, 191, 191);
    p.fillRect(0, 0, W, kRulerHeight, palette().window());
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(1, 24, W - 13, 24);
    p.setPen(QPen(grey, 1));
    p.setBrush(Qt::white);
    p.drawRect(1, 3, W - 1, 20);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(2, 4, std::min(P, W), 4);
    if (P + 1 < W) {
        p.setPen(QPen(lightGrey, 1));
        p.setBrush(lightGrey);
        p.drawRect(P + 1, 4, std::max(0, W - P - 3), 18);
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(P + 1, 4, W, 4);
        p.setPen(QPen(grey, 1));
        p.drawLine(P + 1, 5, P + 1, 23);
    }
    p.setPen(palette().color(QPalette::WindowText));
    for (int k = 1; kPixelsPerInch * k - kPixelsPerInch / 2 < W; ++k) {
        p.drawText(kPixelsPerInch * k, 21, QString::number(k));
        p.drawText(kPixelsPerInch * k - kPixelsPerInch / 2, 20, QStringLiteral("|"));
    }
}

}  // namespace navo
