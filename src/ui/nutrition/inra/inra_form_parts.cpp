#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

ModelNumberEdit* inraNumberEdit(QWidget* parent, unsigned decimals, const QString& tip) {
    // The forms check no range: only a blank field keeps them open.
    auto* edit = new ModelNumberEdit(NumberFieldRule{"", 0, 1e12, decimals}, parent);
    edit->setFixedWidth(80);
    if (!tip.isEmpty()) edit->setToolTip(tip);
    return edit;
}

ModelNumberEdit* firstBlankField(const std::vector<ModelNumberEdit*>& fields) {
    for (auto* f : fields)
        if (f->text().trimmed().isEmpty()) return f;
    return nullptr;
}

double inraFieldValue(const ModelNumberEdit* field) {
    return modelFieldValue(field->normalisedText().toStdString());
}

void refuseInput(Prompter& prompter, QWidget* field, const std::string& text) {
    prompter.show(MessageKind::Warning, "Uyarı...", text);
    if (field) field->setFocus();
}

}  // namespace navo
