#include "ui/nutrition/inra/inra_form_parts.h"

#include <limits>

#include "core/common/number_entry_rule.h"

namespace navo {

ModelNumberEdit* inraNumberEdit(QWidget* parent, unsigned decimals, const QString& tip) {
    // The field checks no range of its own: the model's check at OK names the field and its range.
    auto* edit = new ModelNumberEdit(NumberFieldRule{"", 0, 1e12, decimals}, parent);
    edit->setFixedWidth(80);
    if (!tip.isEmpty()) edit->setToolTip(tip);
    return edit;
}

double inraFieldValue(const ModelNumberEdit* field) {
    if (field->text().trimmed().isEmpty()) return 0;
    // A text that is no number ("1.2.3") is never read as one: NaN lies outside every range of the
    // model's check, which names the field.
    if (!field->number()) return std::numeric_limits<double>::quiet_NaN();
    // Nor is one with more decimals than the field holds cut to them: NaN, refused by name
    // (inraRefusalText).
    if (typedDecimals(field->text().toStdString()) > field->rule().decimals)
        return std::numeric_limits<double>::quiet_NaN();
    return modelFieldValue(field->normalisedText().toStdString());
}

std::string inraRefusalText(const QWidget* field, const std::string& caption, const std::string& text) {
    const auto* edit = qobject_cast<const ModelNumberEdit*>(field);
    if (!edit || caption.empty()) return text;
    const std::string typed = edit->text().toStdString();
    if (auto decimals = tooManyDecimalsRefusal(caption, typed, edit->rule().decimals)) return *decimals;
    return boxRefusal(caption, typed, text);
}

}  // namespace navo
