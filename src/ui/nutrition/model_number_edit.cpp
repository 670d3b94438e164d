#include "ui/nutrition/model_number_edit.h"

#include <QFocusEvent>

#include "core/common/number_entry_rule.h"
#include "ui/common/number_box_typing.h"

namespace navo {

ModelNumberEdit::ModelNumberEdit(NumberFieldRule rule, QWidget* parent)
    : QLineEdit(parent), rule_(std::move(rule)) {
    setAlignment(Qt::AlignRight);
    // The user's typing: a letter typed over the number gives the field its number back.
    const bool sign = rule_.allowSign;
    keepTypedNumber(*this, [sign](std::string_view typed) { return filterNumberTyping(typed, sign); });
    // A text the program sets (a remembered value) goes through the same filter.
    connect(this, &QLineEdit::textChanged, this, [this] { filter(); });
}

void ModelNumberEdit::filter() {
    if (!filterOn_) return;
    // By the one number rule: a minus stays, also in a field without sign, so that a pasted or remembered
    // "-3" is shown as it is and refused by name at OK, never taken as 3; a text that is no number ("4a5",
    // "1.2.3") stays whole, for OK to refuse by name.
    const QString kept = QString::fromStdString(pastedNumberText(text().toStdString()));
    if (kept == text()) return;
    filterOn_ = false;
    setText(kept);
    setCursorPosition(static_cast<int>(kept.size()));
    filterOn_ = true;
}

QString ModelNumberEdit::normalisedText() const {
    return QString::fromStdString(normaliseFieldText(rule_, text().toStdString()));
}

std::optional<double> ModelNumberEdit::number() const {
    return fieldNumberValue(rule_, text().toStdString());
}

void ModelNumberEdit::setFieldText(const QString& text) {
    setText(text);
}

void ModelNumberEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    const QString left = QString::fromStdString(leaveNumberField(rule_, text().toStdString()));
    if (left != text()) setText(left);
}

}  // namespace navo
