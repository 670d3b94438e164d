/*
 * Turns key presses in number and date fields into edits made by separate dispatch functions, and
 * leaves other keys to the line edit. Each press becomes an event, the text and selection are
 * copied into a state, the dispatcher works on that state, and the result is written back. For
 * numbers the result also refreshes the buffer without separators.
 */
#include "ui/controls/key_by_key_edit.h"

#include <QDate>
#include <QKeyEvent>

namespace navo {

KeyByKeyEdit::KeyByKeyEdit(QWidget* parent, QString editType)
    : QLineEdit(parent), CEDITTYPE_(std::move(editType)) {}

bool KeyByKeyEdit::SETLEN(unsigned length, unsigned decimals) {
    // The qualifier is needed: the bare name would find this member instead of the free function.
    length_ = navo::SETLEN(length, decimals);
    return true;
}

bool KeyByKeyEdit::SETBUFFER(const QString& text) {
    // The shown text is not touched; "1,234.50" is kept as "1234.50".
    CBUFFER_ = text;
    CBUFFER_.remove(QLatin1Char(','));
    return true;
}

void KeyByKeyEdit::keyPressEvent(QKeyEvent* e) {
    const bool number = CEDITTYPE_.startsWith(QLatin1Char('N'));
    const bool date = CEDITTYPE_.startsWith(QLatin1Char('D'));
    // Shortcuts (copy, paste, undo) and the moving keys keep the edit's own handling.
    const bool shortcut = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Delete travels as a flag and Backspace as character 8. A single unprintable character, such
    // as the one from Enter, leaves 0, which counts as not taken, so the line edit gets the key.
    KeyByKeyEvent event;
    if (e->key() == Qt::Key_Delete)
        event.deleteKey = true;
    else if (e->key() == Qt::Key_Backspace)
        event.character = 8;
    else if (e->text().size() == 1 && e->text().at(0).unicode() >= 0x20 && e->text().at(0).unicode() < 0x7f)
        event.character = static_cast<char>(e->text().at(0).unicode());
    else if (e->text().size() == 1 && !e->text().at(0).isPrint())
        event.character = 0;
    else if (!e->text().isEmpty())
        event.character = 0x7f;  // any other printable character: taken, and fits no rule
    const bool taken = event.deleteKey || event.character != 0;
    if ((!number && !date) || shortcut || !taken) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // `selectionStart` is -1 without a selection; both ends are then the cursor position. A cursor
    // at 2 gives 2 and 2, the first three characters selected give 0 and 3.
    KeyEditState state{text().toStdString(), selectionStart() < 0 ? cursorPosition() : selectionStart(), 0};
    state.selEnd = selectionStart() < 0 ? state.selStart : selectionEnd();
    if (number) {
        NUMDISPATCH(state, length_, event);
        SETBUFFER(QString::fromStdString(state.text));
    } else {
        const QDate now = QDate::currentDate();
        const KeyDate today = today_.value_or(KeyDate{std::chrono::year{now.year()},
                                                      std::chrono::month{static_cast<unsigned>(now.month())},
                                                      std::chrono::day{static_cast<unsigned>(now.day())}});
        DATEDISPATCH(state, event, today);
    }
    // `setText` moves the cursor to the end, so the position has to be set after it.
    setText(QString::fromStdString(state.text));
    setCursorPosition(state.selStart);
    e->accept();
}

}  // namespace navo
