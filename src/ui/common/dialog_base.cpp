/*
 * Shared behaviour of the program's dialogs: fitting them to the screen, handling Enter and F1,
 * and sending the user back to an input that was refused. Fitting happens before a centred dialog
 * is placed and again on each show that the program itself causes; the second pass normally
 * changes nothing, so the centred position survives. A dialog whose minimum size exceeds the room
 * gets its contents moved into a scroll area once, and later passes recognise that and leave it
 * alone.
 */
#include "ui/common/dialog_base.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "core/common/messages.h"
#include "ui/common/icons.h"
#include "ui/common/scrolled_contents.h"

namespace navo {

// Focus moves for any widget, but text is selected only where there is some to type over; a combo
// box without a line edit just gets the focus.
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

// QRect's right() is the last pixel inside, hence the + 1. On an area 1920 wide starting at 0, a
// 400 wide window asked for at x = 1700 lands at 1520.
QPoint insideScreen(QPoint topLeft, QSize size, const QScreen* screen) {
    if (!screen) return topLeft;
    const QRect area = screen->availableGeometry();
    // A window larger than the area keeps its top-left corner in it: its title and first boxes stay
    // reachable.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
    return {x, y};
}

namespace {

// The size of `hint` bounded by `room`, and not below `least`.
QSize boundedSize(QSize hint, QSize room, QSize least) {
    return hint.boundedTo(room).expandedTo(least);
}

}  // namespace

// Returns whether the contents scroll, not whether the size changed: a dialog that was merely
// shrunk gives false.
bool fitDialogIntoArea(QDialog& dialog, const QRect& area) {
    if (scrolledContentsOf(dialog)) return true;
    QLayout* layout = dialog.layout();
    if (!layout || area.isEmpty()) return false;
    layout->activate();
    // The lower bound keeps the room positive when the area is smaller than the frame allowance.
    const QSize room = (area.size() - kWindowFrameAllowance).expandedTo(QSize(1, 1));
    const QSize least = dialog.minimumSizeHint().expandedTo(dialog.minimumSize());
    if (least.width() <= room.width() && least.height() <= room.height()) {
        // The contents fit: only a dialog made larger than the room (a remembered size) is made smaller.
        if (dialog.width() > room.width() || dialog.height() > room.height())
            dialog.resize(boundedSize(dialog.size(), room, least));
        return false;
    }
    // The contents go, with their layout, into a scroll area that fills the dialog. The dialog's own
    // limits were its layout's: they no longer hold.
    const QSize wanted = dialog.sizeHint().expandedTo(least);
    QScrollArea* scroll = scrollContents(dialog);
    dialog.setMinimumSize(0, 0);
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Room for both bars is added so that one bar does not cover contents and force the other.
    // With 17 pixel bars, a room of 1000 x 700 and 900 x 1200 wanted, the dialog becomes 917 x
    // 700.
    const QSize bars(scroll->verticalScrollBar()->sizeHint().width(),
                     scroll->horizontalScrollBar()->sizeHint().height());
    dialog.resize((wanted + bars).boundedTo(room));
    return true;
}

NavoDialog::NavoDialog(QWidget* owner) : QDialog(owner) {
    setProgramIcon(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

bool NavoDialog::fitToScreen() {
    const QScreen* shown = screen();
    if (!shown) return false;
    const QSize before = size();
    fitDialogIntoArea(*this, shown->availableGeometry());
    // Sizes are compared because the fit's own result is also true for a dialog that already
    // scrolled and did not change.
    return size() != before;
}

int NavoDialog::execCentred() {
    // The final size must be settled first, as the centring below subtracts half of it.
    adjustSize();
    fitToScreen();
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

// The stretch pushes the buttons to the bottom, and the text takes all spare width. The row has no
// parent yet, so the caller must put it into a layout.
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
    // A dialog shown without execCentred is fitted to its screen too, and kept inside it.
    if (!e->spontaneous() && fitToScreen())
        move(insideScreen(pos(), size() + kWindowFrameAllowance, screen()));
    letTabLeaveGrids(*this);
    QDialog::showEvent(e);
}

void NavoDialog::keyPressEvent(QKeyEvent* e) {
    // F1 is consumed only when help opened; otherwise it continues to the base class.
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier && showHelp()) return;
    if (enterMovesFocus_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        e->modifiers() == Qt::NoModifier) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
        } else {
            focusNextChild();
        }
        // Returning here keeps QDialog from also pressing its default button on Enter.
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace navo
