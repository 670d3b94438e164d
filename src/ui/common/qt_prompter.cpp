#include "ui/common/qt_prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

#include "ui/common/blind_key_guard.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/common/window_host.h"

namespace navo {

namespace {

QMessageBox::Icon iconFor(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
};

ButtonSet buttonsFor(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
        case Buttons::OkCancel:
            return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel};
        case Buttons::YesNo:
            return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No};
        case Buttons::YesNoDefaultNo:
            return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No};
        case Buttons::YesNoCancel:
            return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                    QMessageBox::Cancel};
        case Buttons::YesNoCancelDefaultNo:
            return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No,
                    QMessageBox::Cancel};
        case Buttons::RetryCancel:
            return {QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Cancel};
    }
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok};
}

// Turkish texts on the standard buttons, so that a box reads alike on every desktop. Each button has
// its own Alt letter, the first of its text: no two buttons that one box shows share it.
void translateButtons(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char*> texts[] = {
        {QMessageBox::Ok, "&Tamam"}, {QMessageBox::Cancel, "&İptal"},       {QMessageBox::Yes, "&Evet"},
        {QMessageBox::No, "&Hayır"}, {QMessageBox::Retry, "&Yeniden Dene"},
    };
    for (const auto& [id, text] : texts)
        if (QAbstractButton* b = box.button(id)) b->setText(QString::fromUtf8(text));
}

// A box of Qt also clicks the button whose letter is typed without Alt. A key meant for the window
// behind (a cell being typed into as the box came up) would then answer the question, "h" a save
// question's "Hayır": the letters open the buttons with Alt only.
class AltOnlyLetters final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
        return !key->text().isEmpty() && key->text().front().isLetter();
    }
};

Answer answerFor(QMessageBox::StandardButton b) {
    switch (b) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Retry:
            return Answer::Retry;
        default:
            return Answer::Cancel;
    }
}

// The capitals with marks above them (Ö, Ü, İ) reach above the font's ascent; on the first line of the
// box's text the label cut those marks off, so that "ÖRNEK SÜT" read as "ORNEK SUT" and a message built
// from a field's name, "Önceki ayın sıcaklık ortalaması ...", as "Onceki". A label whose text can be
// selected draws it clipped to the text's own box, whatever room lies around it: the box's label is a
// plain one (Ctrl+C still copies the box's whole text) and gets room above its text for the marks.
void keepMarksAboveFirstLine(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    const QFontMetrics metrics(label->font());
    const int above = -metrics.boundingRect(QStringLiteral("ÖÜİÇŞĞ")).top() - metrics.ascent();
    const QMargins m = label->contentsMargins();
    label->setContentsMargins(m.left(), m.top() + std::max(above, 0) + 1, m.right(), m.bottom());
}

// A message box that never stands taller than the screen it comes up on. A box grows a line for each
// line of its text: a list of 300 register records stood 4,300 pixels tall on a 1,000-pixel screen, its
// question and its buttons below the screen's edge, where one Enter answered them unseen. A text too
// tall for the screen keeps its first lines and its last paragraph, the question, whole; the lines
// between give way to one line that counts them ("… ve N satır daha"). The box measures itself as it
// shows: the box lays itself out only while shown, and a shown box lays itself out again at each new
// text, before the window system has put it on the screen.
class ScreenFittedBox final : public QMessageBox {
  public:
    ScreenFittedBox(Icon icon, const QString& caption, const QString& text, StandardButtons buttons,
                    QWidget* parent)
        : QMessageBox(icon, caption, text, buttons, parent), fullText_(text) {}

  protected:
    void showEvent(QShowEvent* e) override {
        fitToScreen();
        QMessageBox::showEvent(e);  // lays the box out for its text and places it on the screen
    }

  private:
    // The box's height for `text`; it keeps that text.
    int heightWith(const QString& text) {
        setText(text);
        return height();
    }
    void fitToScreen();
    std::optional<QString> fitByLines(int limit, int maxLines, int tailFrom);
    QString fitByCharacters(int limit, const QString& text);

    const QString fullText_;
    QStringList lines_;
};

// The lines before `head`, the count of the lines left out, and the lines from `tailFrom` on.
QString cutText(const QStringList& lines, int head, int tailFrom) {
    QStringList kept = lines.mid(0, head);
    kept << QString::fromUtf8("… ve %1 satır daha").arg(tailFrom - head);
    kept += lines.mid(tailFrom);
    return kept.join(QLatin1Char('\n'));
}

void ScreenFittedBox::fitToScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn) return;
    // The title bar is not part of the box's height: a tenth of the screen is left for it.
    const int limit = shownOn->availableGeometry().height() * 9 / 10;
    lines_ = fullText_.split(QLatin1Char('\n'));
    const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int lineHeight =
        std::max(1, label ? label->fontMetrics().lineSpacing() : fontMetrics().lineSpacing());
    const int maxLines = limit / lineHeight;
    // A text of more lines than the screen holds is not laid out whole: it cannot fit, and the layout of a
    // very long text takes long.
    if (lines_.size() <= maxLines && heightWith(fullText_) <= limit) return;

    const auto blank = [this](int i) { return lines_[i].trimmed().isEmpty(); };
    int lastLine = static_cast<int>(lines_.size()) - 1;
    while (lastLine > 0 && blank(lastLine)) --lastLine;
    int paragraph = lastLine;
    while (paragraph > 0 && !blank(paragraph - 1)) --paragraph;
    // The last paragraph with the blank line before it, else the last line alone.
    std::optional<QString> fitted;
    if (paragraph > 0) fitted = fitByLines(limit, maxLines, paragraph - 1);
    if (!fitted && paragraph < lastLine) fitted = fitByLines(limit, maxLines, lastLine);
    if (!fitted) fitted = fitByCharacters(limit, lastLine > 0 ? cutText(lines_, 0, lastLine) : fullText_);
    setText(*fitted);
}

// The text with as many of its first lines before `tailFrom` as fit, the lines from `tailFrom` on kept;
// none when the kept lines alone do not fit.
std::optional<QString> ScreenFittedBox::fitByLines(int limit, int maxLines, int tailFrom) {
    if (tailFrom <= 0 || heightWith(cutText(lines_, 0, tailFrom)) > limit) return std::nullopt;
    int fits = 0, tooMany = std::min(tailFrom, maxLines + 1);
    while (tooMany - fits > 1) {
        const int head = (fits + tooMany) / 2;
        if (heightWith(cutText(lines_, head, tailFrom)) <= limit)
            fits = head;
        else
            tooMany = head;
    }
    return cutText(lines_, fits, tailFrom);
}

// A text of a few very long lines: each line cut to as many characters as fit.
QString ScreenFittedBox::fitByCharacters(int limit, const QString& text) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    const auto capped = [&lines](qsizetype length) {
        QStringList out;
        for (const QString& line : lines)
            out << (line.size() > length ? line.left(length) + QString::fromUtf8("…") : line);
        return out.join(QLatin1Char('\n'));
    };
    qsizetype fits = 1, tooLong = 0;
    for (const QString& line : lines) tooLong = std::max(tooLong, line.size());
    while (tooLong - fits > 1) {
        const qsizetype length = (fits + tooLong) / 2;
        if (heightWith(capped(length)) <= limit)
            fits = length;
        else
            tooLong = length;
    }
    return capped(fits);
}

}  // namespace

QtPrompter::QtPrompter(QWidget* owner) : owner_(owner), blindKeyDelay_(BlindKeyGuard::kDelay) {}

QWidget* QtPrompter::parentForBox() const {
    // A box asked while a dialog is open comes up over the dialog and belongs to it, also when the window
    // that opened the dialog asks: F1 in it opens the dialog's help.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (owner_) return owner_;
    if (QWidget* active = QApplication::activeWindow()) return active;
    // Just after a modal dialog has gone (the file dialog before its overwrite question) no window is
    // active: the window system activates the one below it later. The box belongs to the program's
    // shown window that knows a host, the main window, so that it comes up over it and F1 in it opens
    // the section of the window the user works in rather than the index.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::Window && hostOf(w)) return w;
    return nullptr;
}

void QtPrompter::show(MessageKind kind, std::string_view caption, std::string_view text) {
    ask(kind, caption, text, Buttons::Ok);
}

Answer QtPrompter::ask(MessageKind kind, std::string_view caption, std::string_view text, Buttons buttons) {
    return askBox(kind, caption, text, buttons, false);
}

Answer QtPrompter::askAmidBlindKeys(MessageKind kind, std::string_view caption, std::string_view text,
                                    Buttons buttons) {
    return askBox(kind, caption, text, buttons, true);
}

Answer QtPrompter::askBox(MessageKind kind, std::string_view caption, std::string_view text, Buttons buttons,
                          bool guarded) {
    const ButtonSet set = buttonsFor(buttons);
    ScreenFittedBox box(iconFor(kind), qtText(caption), qtText(text), set.buttons, parentForBox());
    box.setWindowIcon(programIcon());
    box.setDefaultButton(set.defaultButton);
    box.setEscapeButton(set.escapeButton);
    translateButtons(box);
    box.installEventFilter(new AltOnlyLetters(&box));
    keepMarksAboveFirstLine(box);
    if (guarded) {
        std::vector<QWidget*> controls;
        for (QAbstractButton* b : box.buttons()) controls.push_back(b);
        QPointer<QAbstractButton> defaultButton = box.button(set.defaultButton);
        auto* guard = new BlindKeyGuard(box, std::move(controls), [defaultButton] {
            if (defaultButton) defaultButton->setFocus();
        });
        guard->setDelay(blindKeyDelay_);
    }
    // A box that comes up during busy work shows the ordinary pointer: it waits for the user.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int result = box.exec();
    if (busy) QApplication::restoreOverrideCursor();
    // A box closed by its title bar or by Escape answers with its escape button.
    if (box.clickedButton() == nullptr) return answerFor(set.escapeButton);
    return answerFor(static_cast<QMessageBox::StandardButton>(result));
}

void QtPrompter::beep() {
    QApplication::beep();
}

void QtPrompter::doneBeep() {
    constexpr int kTickMs = 55;  // one eighteenth of a second
    QApplication::beep();
    for (int i = 1; i < 4; ++i) QTimer::singleShot(i * kTickMs, qApp, [] { QApplication::beep(); });
}

}  // namespace navo
