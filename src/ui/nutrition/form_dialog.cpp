/*
 * Gives the model dialogs their common buttons, key handling and form helpers. A derived
 * constructor makes the buttons once, directly or through the column or row layout, and the button
 * accessors give null until then. A click on OK asks the derived class's check before the dialog
 * closes. Each showing puts the dialog as event filter on the controls that would otherwise take
 * Return themselves.
 */
#include "ui/nutrition/form_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/common/icons.h"

namespace navo {

FormDialog::FormDialog(QWidget* owner, const QString& title, const char* helpTopic, const char* icon)
    : NavoDialog(owner) {
    setWindowTitle(title);
    setHelpTopic(helpTopic);
    if (icon) setWindowIcon(navoIcon(icon));
}

void FormDialog::makeOkCancel(const OkCancelLook& look) {
    ok_ = makeButton(QString::fromUtf8(look.ok.caption));
    ok_->setToolTip(QString::fromUtf8(look.ok.tip));
    ok_->setDefault(look.okDefault);
    cancel_ = makeButton(QString::fromUtf8(look.cancel.caption));
    cancel_->setToolTip(QString::fromUtf8(look.cancel.tip));
    // The check is called at the click, not here, so the derived override is reached although this
    // runs during construction.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (accepting()) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QVBoxLayout* FormDialog::okCancelColumn(const OkCancelLook& look, bool roomBelow) {
    makeOkCancel(look);
    auto* column = new QVBoxLayout;
    column->addWidget(ok_);
    column->addWidget(cancel_);
    if (roomBelow) column->addStretch();
    return column;
}

QHBoxLayout* FormDialog::okCancelRow(const OkCancelLook& look) {
    makeOkCancel(look);
    auto* row = new QHBoxLayout;
    // Equal stretches on both sides keep the pair centred; the caller must still add the row to
    // its own layout.
    row->addStretch();
    row->addWidget(ok_);
    row->addWidget(cancel_);
    row->addStretch();
    return row;
}

void FormDialog::showEvent(QShowEvent* e) {
    // Done on showing because derived constructors make their controls after the base constructor
    // has run. Showing again is harmless: Qt moves an installed filter instead of adding it twice.
    for (QWidget* w : findChildren<QWidget*>()) {
        const auto* list = qobject_cast<QComboBox*>(w);
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || (list && !list->isEditable()))
            w->installEventFilter(this);
    }
    NavoDialog::showEvent(e);
}

bool FormDialog::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taken from the button but left unaccepted, the key goes on up to the dialog.
            e->ignore();
            return true;
        }
    }
    return NavoDialog::eventFilter(watched, e);
}

QLabel* addLabelledRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* field,
                       Qt::Alignment labelAlignment, Qt::Alignment fieldAlignment) {
    // The label takes two grid cells with its field: column 2 puts the label in 2 and the field in
    // 3.
    auto* text = new QLabel(label, field->parentWidget());
    text->setBuddy(field);
    grid->addWidget(text, row, column, labelAlignment);
    grid->addWidget(field, row, column + 1, fieldAlignment);
    return text;
}

void chainTabs(std::initializer_list<QWidget*> order) {
    // The first test keeps an empty list from stepping past its end. For a, b, c the calls are (a,
    // b), then (b, c); Qt needs the pairs in this order to build one chain.
    for (auto it = order.begin(); it != order.end() && it + 1 != order.end(); ++it)
        QWidget::setTabOrder(*it, *(it + 1));
}

QRadioButton* addChoice(QButtonGroup* group, QBoxLayout* column, const QString& caption, int id) {
    auto* b = new QRadioButton(caption, column->parentWidget());
    group->addButton(b, id);
    column->addWidget(b);
    return b;
}

}  // namespace navo
