#include "ui/common/qt_prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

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

}  // namespace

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
    const ButtonSet set = buttonsFor(buttons);
    QMessageBox box(iconFor(kind), qtText(caption), qtText(text), set.buttons, parentForBox());
    box.setWindowIcon(programIcon());
    box.setDefaultButton(set.defaultButton);
    box.setEscapeButton(set.escapeButton);
    translateButtons(box);
    box.installEventFilter(new AltOnlyLetters(&box));
    keepMarksAboveFirstLine(box);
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
