#include "ui/common/hover_tracker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace navo {

HoverTracker::HoverTracker(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

HoverTracker::~HoverTracker() {
    qApp->removeEventFilter(this);
}

bool HoverTracker::eventFilter(QObject* watched, QEvent* e) {
    // The pointer entering a widget of the window (or the window itself) is the hover check's event.
    if (e->type() == QEvent::Enter && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w == window_ || window_->isAncestorOf(w)) hoverCheck(w);
    }
    return QObject::eventFilter(watched, e);
}

void HoverTracker::hoverCheck(QWidget* under) {
    if (busy_) return;
    busy_ = true;
    if (under != last_.data()) {
        if (auto* left = dynamic_cast<HoverAware*>(last_.data())) left->MOUSEEXIT();
        last_ = under;
        if (auto* entered = dynamic_cast<HoverAware*>(under)) entered->MOUSEENTER();
    }
    busy_ = false;
}

}  // namespace navo
