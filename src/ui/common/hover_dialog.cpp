#include "ui/common/hover_dialog.h"

#include <QApplication>
#include <QEvent>

namespace navo {

NEWDIALOGWINDOW::NEWDIALOGWINDOW(QWidget* owner, Qt::WindowFlags flags) : QDialog(owner, flags) {
    qApp->installEventFilter(this);
}

NEWDIALOGWINDOW::~NEWDIALOGWINDOW() {
    qApp->removeEventFilter(this);
}

bool NEWDIALOGWINDOW::eventFilter(QObject* watched, QEvent* e) {
    // The pointer entering a widget of this dialog (or the dialog itself) is the hover check's event.
    if (e->type() == QEvent::Enter && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w == this || isAncestorOf(w)) hoverCheck(w);
    }
    return QDialog::eventFilter(watched, e);
}

void NEWDIALOGWINDOW::hoverCheck(QWidget* under) {
    if (LINDISPATCH_) return;  // MOUSEENTER and MOUSEEXIT may cause further pointer events
    LINDISPATCH_ = true;
    if (under != last_.data()) {
        if (auto* left = dynamic_cast<HoverAware*>(last_.data())) left->MOUSEEXIT();
        last_ = under;
        if (auto* entered = dynamic_cast<HoverAware*>(under)) entered->MOUSEENTER();
    }
    LINDISPATCH_ = false;
}

}  // namespace navo
