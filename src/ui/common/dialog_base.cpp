#include "ui/common/dialog_base.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "core/common/messages.h"
#include "ui/common/icons.h"

namespace navo {

void selectRefusedBox(QWidget* field) {
    if (!field) return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        spin->selectAll();
}

void refuseInput(Prompter& prompter, QWidget* field, std::string_view text) {
    UYARI(prompter, std::nullopt, text);
    selectRefusedBox(field);
}

void refuseBlankField(Prompter& prompter, QWidget* field, std::string_view label) {
    refuseInput(prompter, field, blankFieldRefusal(label));
}

void letTabLeaveGrids(QWidget& dialog) {
    for (QTableView* grid : dialog.findChildren<QTableView*>()) grid->setTabKeyNavigation(false);
}

QPoint insideScreen(QPoint topLeft, QSize size, const QScreen* screen) {
    if (!screen) return topLeft;
    const QRect area = screen->availableGeometry();
    // A window larger than the area keeps its top-left corner in it: its title and first boxes stay
    // reachable.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

NavoDialog::NavoDialog(QWidget* owner) : QDialog(owner) {
    setProgramIcon(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

int NavoDialog::execCentred() {
    adjustSize();
    if (QWidget* p = parentWidget()) {
        const QWidget* top = p->window();
        move(insideScreen(top->mapToGlobal(top->rect().center()) - rect().center(), size(), top->screen()));
    }
    return exec();
}

QPushButton* NavoDialog::makeButton(const QString& text, bool bold) {
    auto* b = new QPushButton(text, this);
    if (bold) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    b->setMinimumWidth(84);
    return b;
}

QHBoxLayout* NavoDialog::textBesideButtons(QWidget* text, std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    column->addStretch();
    for (QPushButton* b : buttons) column->addWidget(b);
    auto* row = new QHBoxLayout;
    row->addWidget(text, 1);
    row->addLayout(column);
    return row;
}

bool NavoDialog::showHelp() {
    return openDialogHelp(this);
}

void NavoDialog::showEvent(QShowEvent* e) {
    letTabLeaveGrids(*this);
    QDialog::showEvent(e);
}

void NavoDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && showHelp()) return;
    if (enterMovesFocus_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
        } else {
            focusNextChild();
        }
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace navo
