#include "ui/nutrition/inra/inra_form_parts.h"

namespace navo {

ModelNumberEdit* inraNumberEdit(QWidget* parent, unsigned decimals, const QString& tip,
                                const std::string& caption, double high) {
    // Most forms check no range: only a blank field keeps them open.
    auto* edit = new ModelNumberEdit(NumberFieldRule{caption, 0, high, decimals}, parent);
    edit->setFixedWidth(80);
    if (!tip.isEmpty()) edit->setToolTip(tip);
    return edit;
}

bool allFilled(const std::vector<ModelNumberEdit*>& fields) {
    for (auto* f : fields)
        if (f->text().trimmed().isEmpty()) {
            f->setFocus();
            return false;
        }
    return true;
}

double inraFieldValue(const ModelNumberEdit* field) {
    return modelFieldValue(field->normalisedText().toStdString());
}

void refuseInput(Prompter& prompter, QWidget* field, const std::string& text) {
    prompter.show(MessageKind::Warning, "Uyarı...", text);
    if (field) field->setFocus();
}

}  // namespace navo
