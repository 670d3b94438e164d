#include "ui/common/blind_key_guard.h"

#include <QEvent>
#include <QTimer>

namespace navo {

BlindKeyGuard::BlindKeyGuard(QWidget& dialog, std::vector<QWidget*> controls, std::function<void()> taken)
    : QObject(&dialog), dialog_(dialog), taken_(std::move(taken)) {
    for (QWidget* w : controls) controls_.emplace_back(w);
    dialog.installEventFilter(this);
}

bool BlindKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &dialog_ || released_) return false;
    switch (event->type()) {
        case QEvent::Show:
            // Disabled before the window system activates the dialog: nothing in it can take the
            // focus, so that the keys still on their way come to the dialog itself, which drops them.
            if (!shown_) {
                shown_ = true;
                for (const auto& w : controls_)
                    if (w) w->setEnabled(false);
                QTimer::singleShot(delay_, this, &BlindKeyGuard::release);
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            event->accept();
            return true;
        default:
            return false;
    }
}

void BlindKeyGuard::release() {
    if (released_) return;
    released_ = true;
    for (const auto& w : controls_)
        if (w) w->setEnabled(true);
    if (taken_) taken_();
}

}  // namespace navo
