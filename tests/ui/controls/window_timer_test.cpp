/*
 * Runs window timers at short real intervals and checks who gets the ticks and when they end. A
 * QZVTIMER sends timer events to its owner, while a QZVTIMERCONTROL takes the ticks itself and
 * calls the owner's ONQZVTIMER. Ticks need a running event loop, so the tests wait with qWaitFor
 * and qWait.
 */
#include "ui/controls/window_timer.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QTimerEvent>
#include <vector>

namespace navo {
namespace {

// Records the two ways a tick can arrive, timer events in `ids` and slot calls in `calls`, so a
// test can tell them apart. `answer` is what the slot returns.
class TickedWindow : public QWidget {
    Q_OBJECT
  public:
    std::vector<int> ids;
    int calls = 0;
    bool answer = true;

  public slots:
    bool ONQZVTIMER(QWidget*) {
        ++calls;
        return answer;
    }

  protected:
    void timerEvent(QTimerEvent* e) override { ids.push_back(e->timerId()); }
};

TEST(WindowTimer, TimersTakeConsecutiveIdsAndTickTheirOwner) {
    TickedWindow w;
    auto first = std::make_unique<QZVTIMER>(&w, 10);
    const int id = first->ID();
    EXPECT_GE(id, 2032);
    first.reset();
    QZVTIMER second(&w, 10);
    EXPECT_EQ(second.ID(), id + 1);  // also when the first is gone

    EXPECT_TRUE(second.START());
    EXPECT_FALSE(second.START());  // already running
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ids.size() >= 2; }, 5000));
    EXPECT_EQ(w.ids.front(), second.ID());

    second.setINTERVAL(20);  // a running timer restarts with the new interval
    EXPECT_TRUE(second.RUNNING());
    TickedWindow other;
    // Moves a running timer to another window without a new START; the ticks then arrive there.
    second.setOWNER(&other);
    EXPECT_TRUE(second.RUNNING());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !other.ids.empty(); }, 5000));
    second.STOP();
    EXPECT_FALSE(second.RUNNING());
    // A stopped timer takes the new interval but is not started by it.
    second.setINTERVAL(30);
    EXPECT_FALSE(second.RUNNING());
    EXPECT_FALSE(QZVTIMER(nullptr).START());  // no owner
}

TEST(WindowTimer, ControlCallsTheOwnerUntilItAnswersFalse) {
    TickedWindow w;
    auto* control = new QZVTIMERCONTROL(&w);
    EXPECT_TRUE(control->isHidden());
    EXPECT_EQ(control->TIMER().INTERVAL(), 100);
    control->TIMER().setINTERVAL(10);
    control->START();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.calls >= 2; }, 5000));
    EXPECT_TRUE(control->RUNNING());
    w.answer = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control->RUNNING(); }, 5000));
    const int calls = w.calls;
    // Six intervals of 10 ms, enough for a control that still ran to call again.
    QTest::qWait(60);
    EXPECT_EQ(w.calls, calls);
    EXPECT_TRUE(w.ids.empty());  // the ticks go to the control, not to its owner
}

}  // namespace
}  // namespace navo

#include "window_timer_test.moc"
