#include "ui/common/number_typing.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

#include "core/common/number_text.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// The box as it stood before the edit being filtered.
struct Before {
    QString text;
    bool modified = false;
};

// A key that types only characters the box refuses (a letter, a blank) does nothing: the box keeps its
// text and selection, and no edit is reported, so a refused letter marks nothing as changed. Keys with
// Ctrl, Alt or Meta and keys that type no printable text (Backspace, Delete, Tab) go on as usual.
class RefusedKeys final : public QObject {
  public:
    RefusedKeys(QObject* parent, TypingFilter keep) : QObject(parent), keep_(std::move(keep)) {}

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString typed = key->text();
        if (typed.isEmpty()) return false;
        for (const QChar c : typed)
            if (!c.isPrint()) return false;
        // A minus key of any form (U+2212 on some layouts and on-screen keyboards) is the box's minus: a
        // box with a sign takes it, one without drops it as it drops "-".
        return keep_(plainMinus(typed.toStdString())).empty();
    }

  private:
    TypingFilter keep_;
};

// What an edit the keys did not type (a paste, a drop) leaves in the box, by the one number rule
// (pastedNumberText): the number's characters when the text is one number ("TL 12,5" leaves 12,5, and a
// pasted "-3" its minus, of any form, also where the box takes no sign, for the box's own rule to refuse
// it by name rather than take 3); the text as pasted when it is no number ("4a5", "1.2.3"), for taking
// the box to refuse it by name; nothing when it holds no character of a number.
QString keptOfEdit(const QString& text) {
    return qtText(pastedNumberText(text.toStdString()));
}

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

void keepTypedNumber(QLineEdit& box, TypingFilter keep) {
    box.installEventFilter(new RefusedKeys(&box, keep));
    // What the keys above let through, a paste or a drop included, is filtered once it is made. An edit
    // raises textEdited before textChanged, so this still holds the earlier state when the filter runs.
    // It is read from the box, not from the signal, because a rewrite inside textEdited is followed by a
    // textChanged that still carries the text as typed.
    auto before = std::make_shared<Before>(Before{box.text(), box.isModified()});
    QObject::connect(&box, &QLineEdit::textChanged, &box, [before, b = &box](const QString&) {
        *before = {b->text(), b->isModified()};
    });
    // Setting the text does not raise textEdited, so a rewrite is not filtered again.
    QObject::connect(&box, &QLineEdit::textEdited, &box, [before, b = &box](const QString& text) {
        const QString kept = keptOfEdit(text);
        if (kept == text) return;
        if (kept.isEmpty() && !before->text.isEmpty()) {
            const Before earlier = *before;
            b->setText(earlier.text);
            b->setModified(earlier.modified);
            b->selectAll();
            return;
        }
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
