/*
 * Supplies what the models' animal dialogs have in common: labelled number fields, the button
 * column, warnings that focus the offending field, a range check and arrow key movement. A derived
 * dialog builds its page from these helpers and decides in its own accepting() which checks to
 * run.
 */
#include "ui/nutrition/model_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace navo {

ModelDialog::ModelDialog(QWidget* owner, Prompter& prompter, const QString& title, const char* helpTopic,
                         const char* icon)
    : FormDialog(owner, title, helpTopic, icon), prompter_(prompter) {
    setEnterMovesFocus(true);
}

ModelNumberEdit* ModelDialog::addField(QGridLayout* grid, int row, const QString& label,
                                       NumberFieldRule rule) {
    auto* edit = new ModelNumberEdit(std::move(rule), this);
    edit->setFixedWidth(80);
    addLabelledRow(grid, row, 0, label, edit, {}, Qt::AlignTop);
    return edit;
}

QWidget* ModelDialog::buttonColumn() {
    auto* box = new QWidget(this);
    QVBoxLayout* column = okCancelColumn(kUnderlinedButtons);
    column->setContentsMargins(0, 0, 0, 0);
    box->setLayout(column);
    return box;
}

void ModelDialog::warn(QWidget* field, const std::string& text) {
    refuseInput(prompter_, field, text);
}

bool ModelDialog::fieldsInRange(const std::vector<ModelNumberEdit*>& fields) {
    for (auto* field : fields) {
        // A disabled field is skipped, so a value that does not apply cannot block OK.
        if (!field->isEnabled()) continue;
        const auto message = numberFieldRangeMessage(field->rule(), field->normalisedText().toStdString());
        // No message means the text is accepted; the first message ends the loop, so the user
        // corrects one field at a time.
        if (!message) continue;
        warn(field, *message);
        return false;
    }
    return true;
}

void ModelDialog::keyPressEvent(QKeyEvent* e) {
    // Only plain arrows that the focused control has not used itself arrive here; with a modifier
    // they go to the base class like other keys.
    if (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
        if (e->key() == Qt::Key_Down)
            focusNextChild();
        else
            focusPreviousChild();
        return;
    }
    NavoDialog::keyPressEvent(e);
}

}  // namespace navo
