#include "ui/common/number_box_typing.h"

#include <QComboBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/common/number_entry_rule.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// A key that types only characters the box refuses (a letter, a blank) does nothing: the box keeps its
// text and selection, and no edit is reported, so a refused letter marks nothing as changed. Keys with
// Ctrl, Alt or Meta and keys that type no printable text (Backspace, Delete, Tab) go on as usual. An
// input method's finished text (a composed letter, an on-screen keyboard's key) is a key too.
class RefusedKeys final : public QObject {
  public:
    RefusedKeys(QObject* parent, TypingFilter keep) : QObject(parent), keep_(std::move(keep)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::InputMethod) {
            const auto* input = static_cast<QInputMethodEvent*>(e);
            if (!input->preeditString().isEmpty() || input->replacementLength() != 0) return false;
            return refused(input->commitString());
        }
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        return refused(key->text());
    }

  private:
    // Whether the typed text holds nothing the box takes.
    bool refused(const QString& typed) const {
        if (typed.isEmpty()) return false;
        for (const QChar c : typed)
            if (!c.isPrint()) return false;
        // A minus key of any form (U+2212 on some layouts and on-screen keyboards) is the box's minus: a
        // box with a sign takes it, one without drops it as it drops "-".
        return keep_(plainMinus(typed.toStdString())).empty();
    }

    TypingFilter keep_;
};

// How many characters of a number (digits, separators, a minus of any form) `text` holds: where the caret
// goes once a paste has been cut to its number.
qsizetype numberCharacters(const QString& text) {
    qsizetype count = 0;
    for (const QChar c : text) {
        const std::string plain = plainMinus(QString(c).toStdString());
        if (plain.size() == 1 &&
            std::string_view("-.,0123456789").find(plain.front()) != std::string_view::npos)
            ++count;
    }
    return count;
}

}  // namespace

void keepTypedNumber(QLineEdit& box, TypingFilter keep, PastedBlank blank) {
    box.installEventFilter(new RefusedKeys(&box, keep));
    // What the keys above let through, a paste or a drop included, is read once it is made. Setting the
    // text does not raise textEdited, so a rewrite is not read again.
    QObject::connect(&box, &QLineEdit::textEdited, &box, [blank, b = &box](const QString& text) {
        const std::string typed = text.toStdString();
        if (blank == PastedBlank::Stays && readTypedNumber(typed).status == NumberTextStatus::Blank) return;
        const QString kept = qtText(pastedNumberText(typed));
        if (kept == text) return;
        // The characters kept before the caret.
        const auto caret = numberCharacters(text.left(b->cursorPosition()));
        b->setText(kept);
        b->setModified(true);
        b->setCursorPosition(static_cast<int>(std::min(caret, kept.size())));
    });
}

void keepTypedNumber(QComboBox& box) {
    QLineEdit* field = box.lineEdit();
    if (!field) return;
    const TypingFilter keep = [](std::string_view typed) { return CHGALPHA2(typed); };
    keepTypedNumber(*field, keep);
    // The list box takes the keys and hands them to its field directly, past the field's filters.
    box.installEventFilter(new RefusedKeys(&box, keep));
}

}  // namespace navo
