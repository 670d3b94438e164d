// A timer that ticks a window (`QZVTIMER`) and a hidden control that turns the ticks into calls of its
// owner's slot `ONQZVTIMER(QWidget*)` (`QZVTIMERCONTROL`).
#pragma once

#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace navo {

// One timer on an owner object: each tick posts a `QTimerEvent` with the timer's `ID` to the owner,
// whose `timerEvent` handles it. IDs are unique in the run, the first being 2032.
class QZVTIMER : public QObject {
    Q_OBJECT
  public:
    explicit QZVTIMER(QObject* owner, int interval = 1000);

    int ID() const { return id_; }
    bool RUNNING() const { return timer_.isActive(); }
    QObject* OWNER() const { return owner_; }
    // Moves the timer to another owner; a running timer keeps running there.
    void setOWNER(QObject* owner);
    int INTERVAL() const { return interval_; }
    // A new interval; a running timer restarts with it.
    void setINTERVAL(int milliseconds);
    // Starts the timer; false when it ran already or has no owner.
    bool START();
    void STOP();

  private:
    void tick();
    QPointer<QObject> owner_;
    int id_;
    int interval_;
    QTimer timer_;
};

// A hidden label whose timer (100 ms, stopped at first) calls the owner window's slot
// `ONQZVTIMER(QWidget*)` at each tick when the owner has one. The timer is stopped while the slot runs;
// a slot that answers false leaves it stopped.
class QZVTIMERCONTROL : public QLabel {
    Q_OBJECT
  public:
    explicit QZVTIMERCONTROL(QWidget* owner);
    ~QZVTIMERCONTROL() override;

    void START() { timer_.START(); }
    void STOP() { timer_.STOP(); }
    bool RUNNING() const { return timer_.RUNNING(); }
    QZVTIMER& TIMER() { return timer_; }

  protected:
    void timerEvent(QTimerEvent* e) override;

  private:
    QZVTIMER timer_;
};

}  // namespace navo
