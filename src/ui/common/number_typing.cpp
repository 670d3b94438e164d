#include "ui/common/number_typing.h"

#include <QComboBox>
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

}  // namespace

void keepTypedNumber(QLineEdit& box, TypingFilter keep) {
    // An edit raises textEdited before textChanged, so this still holds the earlier state when the
    // filter runs. It is read from the box, not from the signal, because a rewrite inside textEdited is
    // followed by a textChanged that still carries the text as typed.
    auto before = std::make_shared<Before>(Before{box.text(), box.isModified()});
    QObject::connect(&box, &QLineEdit::textChanged, &box, [before, b = &box](const QString&) {
        *before = {b->text(), b->isModified()};
    });
    // Setting the text does not raise textEdited, so a rewrite is not filtered again.
    QObject::connect(&box, &QLineEdit::textEdited, &box, [before, b = &box, keep](const QString& text) {
        const QString kept = qtText(keep(text.toStdString()));
        if (kept == text) return;
        if (kept.isEmpty() && !before->text.isEmpty()) {
            const Before earlier = *before;
            b->setText(earlier.text);
            b->setModified(earlier.modified);
            b->selectAll();
            return;
        }
        // The characters kept before the caret: each filter keeps or drops character by character.
        const auto caret = qtText(keep(text.left(b->cursorPosition()).toStdString())).size();
        b->setText(kept);
        b->setModified(true);
        b->setCursorPosition(static_cast<int>(std::min(caret, kept.size())));
    });
}

void keepTypedNumber(QComboBox& box) {
    if (QLineEdit* field = box.lineEdit())
        keepTypedNumber(*field, [](std::string_view typed) { return CHGALPHA2(typed); });
}

}  // namespace navo
