/*
 * Keeps one notification-area icon in step with the icon and tooltip stored here and turns its
 * activations into a signal. The setters for these store the value and go through REFRESH, which
 * hands it to the desktop only while the icon is shown; otherwise SHOW does so later.
 */
#include "ui/controls/tray_object.h"

namespace navo {

QZVTRAYOBJECT::QZVTRAYOBJECT(QWidget* window, const QIcon& icon, const QString& tooltip, unsigned message)
    : window_(window), message_(message) {
    connect(&tray_, &QSystemTrayIcon::activated, this, &QZVTRAYOBJECT::onActivated);
    // The signal is connected before this return, so a window given later by setWINDOW still gets
    // activations.
    if (!window) return;
    setICON(icon.isNull() ? window->windowIcon() : icon);
    // A null tooltip takes the caption, while an empty one that is not null is kept as given.
    setTOOLTIP(tooltip.isNull() ? window->windowTitle() : tooltip);
}

void QZVTRAYOBJECT::setWINDOW(QWidget* window) {
    if (!window) HIDE();
    window_ = window;
    REFRESH();
}

void QZVTRAYOBJECT::setICON(const QIcon& icon) {
    icon_ = icon;
    REFRESH();
}

void QZVTRAYOBJECT::setTOOLTIP(const QString& tooltip) {
    tooltip_ = tooltip.left(63);
    REFRESH();
}

void QZVTRAYOBJECT::SHOW() {
    tray_.setIcon(icon_);
    tray_.setToolTip(tooltip_);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return;  // no notification area: nothing is shown
    tray_.show();
    visible_ = tray_.isVisible();
}

void QZVTRAYOBJECT::HIDE() {
    if (!visible_) return;
    tray_.hide();
    visible_ = false;
}

void QZVTRAYOBJECT::REFRESH() {
    if (visible_) SHOW();
}

void QZVTRAYOBJECT::onActivated(QSystemTrayIcon::ActivationReason reason) {
    unsigned mouse = 0;
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            mouse = kTrayLeftButtonUp;
            break;
        case QSystemTrayIcon::DoubleClick:
            mouse = kTrayLeftDoubleClick;
            break;
        case QSystemTrayIcon::Context:
            mouse = kTrayRightButtonUp;
            break;
        default:
            // Other activations, a middle click for example, are not passed on.
            return;
    }
    // window_ is a QPointer and turns null when the window is destroyed; activations then end
    // here.
    if (window_) emit activated(message_, mouse);
}

}  // namespace navo
