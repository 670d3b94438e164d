#include "ui/models/number_keys.h"

#include <QLineEdit>

#include <memory>

#include "ui/common/qt_text.h"

namespace navo {

void keepNumberKeys(QLineEdit& editor, KeyFilter filter) {
    if (filter == KeyFilter::None) return;
    // The editor's text before the keystroke being filtered: a keystroke raises textEdited before
    // textChanged, so this still holds the earlier text when the filter runs. It is read from the editor,
    // not from the signal, because a rewrite inside textEdited is followed by a textChanged that still
    // carries the text as typed.
    auto before = std::make_shared<QString>(editor.text());
    QObject::connect(&editor, &QLineEdit::textChanged, &editor,
                     [before, e = &editor](const QString&) { *before = e->text(); });
    // Setting the text does not raise textEdited, so a rewrite is not filtered again.
    QObject::connect(&editor, &QLineEdit::textEdited, &editor,
                     [before, e = &editor, filter](const QString& text) {
                         const QString kept = qtText(filterKeys(text.toStdString(), filter));
                         if (kept == text) return;
                         if (kept.isEmpty() && !before->isEmpty()) {
                             const QString earlier = *before;
                             e->setText(earlier);
                             e->selectAll();
                             return;
                         }
                         e->setText(kept);
                         e->setCursorPosition(static_cast<int>(kept.size()));
                     });
}

}  // namespace navo
