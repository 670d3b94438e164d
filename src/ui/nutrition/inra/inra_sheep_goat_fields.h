// What the sheep and goat forms share: a number field with its decimals and no range of its own, the
// first blank one of a list, and the value the model reads from a field.
#pragma once

#include <QString>
#include <vector>

#include "ui/nutrition/model_number_edit.h"

namespace navo {

// A number field of `decimals` decimals; `high` bounds it when the form checks a range at OK.
inline ModelNumberEdit* sheepGoatField(QWidget* parent, unsigned decimals, const QString& tip,
                                       const std::string& caption = "", double high = 1e12) {
    auto* edit = new ModelNumberEdit(NumberFieldRule{caption, 0, high, decimals}, parent);
    edit->setFixedWidth(80);
    if (!tip.isEmpty()) edit->setToolTip(tip);
    return edit;
}

// The first field left blank, or null.
inline ModelNumberEdit* firstBlank(const std::vector<ModelNumberEdit*>& fields) {
    for (auto* f : fields)
        if (f->text().trimmed().isEmpty()) return f;
    return nullptr;
}

// The field's value as the model reads it: its normalised text; 0 when blank.
inline double fieldValue(const ModelNumberEdit* field) {
    return modelFieldValue(field->normalisedText().toStdString());
}

}  // namespace navo
