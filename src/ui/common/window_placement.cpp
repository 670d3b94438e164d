/*
 * Works out window positions in a lower-left, y-up system, applies them as Qt moves, and switches
 * title-bar buttons. A move first finds the area the window lives in, derives the origin from the
 * free space left in it, and flips y only at the end. Blocking Close uses an event filter kept as
 * a named child of the window; finding that child tells a later call that the block is already in
 * place. Frame changes show a visible window again afterwards.
 */
#include "ui/common/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace navo {

namespace {

// Offset as a size: its magnitude, never beyond the limit.
double limited(std::optional<double> v, double limit) {
    return v ? std::min(std::fabs(*v), limit) : 0.0;
}

// Rounds towards minus infinity: -5, from a window 5 larger than its area, gives -3, where integer
// division would give -2.
int floorHalf(int v) {
    return static_cast<int>(std::floor(v / 2.0));
}

// The area a window is placed in, in the coordinates Qt positions it in.
QRect placementArea(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
        if (QMdiArea* area = sub->mdiArea()) return QRect(QPoint(0, 0), area->viewport()->size());
    if (!w->isWindow()) {
        if (QWidget* p = w->parentWidget()) return QRect(QPoint(0, 0), p->size());
    } else if (QWidget* owner = w->parentWidget()) {
        // A top-level window is moved in screen coordinates, so its owner's corner is mapped to
        // global ones; a child's area starts at 0,0.
        QWidget* top = owner->window();
        return QRect(top->mapToGlobal(QPoint(0, 0)), top->size());
    }
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// Swallows each Close event of the window it filters, so a close() from code is refused as well.
class CloseGuard final : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            e->ignore();
            return true;
        }
        return false;
    }
};

constexpr const char* kGuardName = "navo_close_guard";

void setFlagKeepingVisibility(QWidget* w, Qt::WindowType flag, bool on) {
    // Read before the flag changes, because setWindowFlag hides a shown window.
    const bool visible = w->isVisible();
    w->setWindowFlag(flag, on);
    if (visible) w->show();
}

}  // namespace

QSize FULLWINSIZE() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

QPoint placementOrigin(QSize area, QSize window, std::optional<int> place, std::optional<double> nX,
                       std::optional<double> nY) {
    const int fW = area.width() - window.width();
    const int fH = area.height() - window.height();
    const int cx = floorHalf(fW);
    const int cy = floorHalf(fH);
    auto m = [](std::optional<double> v, int limit) { return static_cast<int>(limited(v, limit)); };
    switch (place.value_or(0)) {
        // Corner offsets point inwards whatever their sign: with fH 400, an nY of 20 or -20 gives
        // y 380.
        case 1:
            return {m(nX, fW), fH - m(nY, fH)};
        case 2:
            return {fW - m(nX, fW), fH - m(nY, fH)};
        case 3:
            // Offsets act as factors of the centred margin here, not as pixels: cx 100 with nX 0.5
            // gives 150.
            return {cx + static_cast<int>(std::lround(cx * limited(nX, cx))),
                    cy + static_cast<int>(std::lround(cy * limited(nY, cy)))};
        case 4:
            return {fW - m(nX, fW), m(nY, fH)};
        case 5:
            return {m(nX, fW), m(nY, fH)};
        default: {
            const int t = fH * 6 / 7;
            // Only a negative nY counts, and it lowers the window: fH 700 with nY -50 gives 600 -
            // 50 = 550.
            const int d = nY && *nY < 0 ? static_cast<int>(*nY) : 0;
            return {cx + m(nX, fW), t + d};
        }
    }
}

QPoint QVMOVEWINDOW(QWidget* window, std::optional<int> place, std::optional<double> nX,
                    std::optional<double> nY) {
    if (!window) return {};
    const QRect area = placementArea(window);
    const QSize outer = window->isWindow() ? window->frameGeometry().size() : window->size();
    const QPoint origin = placementOrigin(area.size(), outer, place, nX, nY);
    // Turns the y-up origin into Qt's top edge: area height 768, origin 100 and window height 300
    // give 368.
    const int top = area.height() - origin.y() - outer.height();
    window->move(area.topLeft() + QPoint(origin.x(), top));
    return origin;
}

void SYSTEMMENUCLOSE(QWidget* window, bool enable) {
    if (!window) return;
    QObject* guard = window->findChild<QObject*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly);
    if (enable) {
        // Deleting the guard also ends its event filtering; without a guard this does nothing.
        delete guard;
        if (window->isWindow()) setFlagKeepingVisibility(window, Qt::WindowCloseButtonHint, true);
        return;
    }
    if (!guard) {
        guard = new CloseGuard(window);
        guard->setObjectName(QLatin1String(kGuardName));
        window->installEventFilter(guard);
    }
    if (window->isWindow()) {
        const bool visible = window->isVisible();
        window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint) &
                               ~Qt::WindowCloseButtonHint);
        if (visible) window->show();
    }
}

void MDITODIALOG(QWidget* window, bool noClose) {
    if (!window) return;
    const bool visible = window->isVisible();
    Qt::WindowFlags f = window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    f &= ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Must follow the clearing above, which has just removed the minimise hint that is set again
    // here.
    if (noClose) f = (f & ~Qt::WindowCloseButtonHint) | Qt::WindowMinimizeButtonHint;
    window->setWindowFlags(f);
    if (visible) window->show();
}

}  // namespace navo
