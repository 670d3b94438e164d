/*
 * Turns timeouts into posted timer events and, for the hidden control, into calls of a slot on its
 * parent. The control is the owner of its own timer, so a tick travels from the QTimer through the
 * event queue to its timerEvent, which finds the slot by name and calls it. The timer rests during
 * the call and its result decides whether it starts again.
 */
#include "ui/controls/window_timer.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QTimerEvent>
#include <algorithm>

namespace navo {

namespace {
int nextTimerId() {
    static int counter = 2031;  // the first timer of a run gets 2032
    return ++counter;
}
}  // namespace

QZVTIMER::QZVTIMER(QObject* owner, int interval)
    : owner_(owner), id_(nextTimerId()), interval_(std::max(0, interval)) {
    connect(&timer_, &QTimer::timeout, this, &QZVTIMER::tick);
}

void QZVTIMER::tick() {
    if (owner_) QCoreApplication::postEvent(owner_, new QTimerEvent(id_));
}

bool QZVTIMER::START() {
    if (timer_.isActive() || !owner_) return false;
    timer_.start(interval_);
    return true;
}

void QZVTIMER::STOP() {
    timer_.stop();
}

void QZVTIMER::setOWNER(QObject* owner) {
    if (!owner) return;
    const bool ran = RUNNING();
    // START refuses a running timer, so it has to be stopped before it can go on with the new
    // owner.
    STOP();
    owner_ = owner;
    if (ran) START();
}

void QZVTIMER::setINTERVAL(int milliseconds) {
    const bool ran = RUNNING();
    STOP();
    interval_ = std::max(0, milliseconds);
    if (ran) START();
}

QZVTIMERCONTROL::QZVTIMERCONTROL(QWidget* owner) : QLabel(owner), timer_(this, 100) {
    // Hidden explicitly, so that showing the parent does not bring it up.
    setVisible(false);
}

QZVTIMERCONTROL::~QZVTIMERCONTROL() {
    timer_.STOP();
}

void QZVTIMERCONTROL::timerEvent(QTimerEvent* e) {
    if (e->timerId() != timer_.ID()) {
        QLabel::timerEvent(e);
        return;
    }
    QWidget* owner = parentWidget();
    if (!owner || !timer_.RUNNING()) return;  // a tick posted before a stop is dropped
    const QMetaObject* meta = owner->metaObject();
    // Found by its signature at run time: the owner needs no special base class, but its
    // meta-object must know the method.
    const int index = meta->indexOfMethod("ONQZVTIMER(QWidget*)");
    if (index < 0) return;
    const QMetaMethod method = meta->method(index);
    // A slot that runs an event loop of its own, such as a message box, is not called again
    // meanwhile, and the next 100 ms count from its end.
    timer_.STOP();
    bool again = true;
    // invoke fails when asked for a bool from a slot of another return type; such a slot is called
    // without a result and leaves again at true.
    if (method.returnType() == QMetaType::Bool)
        method.invoke(owner, Qt::DirectConnection, Q_RETURN_ARG(bool, again), Q_ARG(QWidget*, this));
    else
        method.invoke(owner, Qt::DirectConnection, Q_ARG(QWidget*, this));
    if (again) timer_.START();
}

}  // namespace navo
