#include "ui/nutrition/model_dialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace navo {

ModelDialog::ModelDialog(QWidget* owner, Prompter& prompter) : NavoDialog(owner), prompter_(prompter) {
    setEnterMovesFocus(true);
}

ModelNumberEdit* ModelDialog::addField(QGridLayout* grid, int row, const QString& label,
                                       NumberFieldRule rule) {
    auto* text = new QLabel(label, this);
    auto* edit = new ModelNumberEdit(std::move(rule), this);
    edit->setFixedWidth(80);
    text->setBuddy(edit);
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1, Qt::AlignTop);
    return edit;
}

QWidget* ModelDialog::buttonColumn() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    ok_ = makeButton("&Tamam");
    ok_->setDefault(true);
    cancel_ = makeButton("&İptal");
    column->addWidget(ok_);
    column->addWidget(cancel_);
    column->addStretch();
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (accepting()) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    return box;
}

void ModelDialog::warn(QWidget* field, const std::string& text) {
    prompter_.show(MessageKind::Warning, "Uyarı...", text);
    if (field) field->setFocus();
}

bool ModelDialog::fieldsInRange(const std::vector<ModelNumberEdit*>& fields) {
    for (auto* field : fields) {
        if (!field->isEnabled()) continue;
        const auto message = numberFieldRangeMessage(field->rule(), field->normalisedText().toStdString());
        if (!message) continue;
        warn(field, *message);
        return false;
    }
    return true;
}

void ModelDialog::keyPressEvent(QKeyEvent* e) {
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
