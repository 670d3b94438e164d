/*
 * Runs the stopwatch edit on a replaced clock, so that hours pass without waiting, and checks that
 * a read-only date edit opens no calendar. The clock reads a local variable by reference, and
 * moving that variable is what lets time pass between START and STOP. The first test refreshes the
 * text by calling TIMER itself, while the second waits for the event loop to deliver a tick.
 */
#include "ui/controls/stopwatch_edit.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "control_pictures.h"
#include "ui/common/calendar.h"

namespace navo {
namespace {

using namespace std::chrono_literals;

TEST(StopwatchEdit, RunsAddUpInEachStyle) {
    TIMERSLE edit;
    TIMERSLE::Clock::time_point now{};
    edit.clock = [&] { return now; };
    edit.START();
    EXPECT_TRUE(edit.running());
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    now += 10400ms;
    edit.STOP();
    EXPECT_EQ(edit.accumulatedSeconds(), 10);  // whole seconds
    edit.START();
    now += 20200ms;
    struct Case {
        int style;
        const char* shown;
    };
    // 10 s kept from the first run and 20.2 s of the present one show as 30 in style 1. Style 3
    // gives 30 / 60 = 0.50 minutes and style 2 the whole minutes, 0.
    for (const Case c : {Case{1, "30"}, Case{3, "0.50"}, Case{2, "0"}}) {
        edit.STYLE(c.style);
        edit.TIMER();
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.style;
    }
    now += 89s;  // 119 s in all
    edit.STYLE(2);
    edit.TIMER();
    // 119 / 60 is 1.98, which is cut to 1 and not rounded to 2.
    EXPECT_EQ(edit.text(), QStringLiteral("1"));
    edit.STYLE(0);
    edit.TIMER();
    EXPECT_EQ(edit.text().size(), 8);  // hh:mm:ss
    edit.RESET();
    EXPECT_FALSE(edit.running());
    EXPECT_EQ(edit.accumulatedSeconds(), 0);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
}

TEST(StopwatchEdit, LongRunsAndTheTimerTick) {
    TIMERSLE edit;
    TIMERSLE::Clock::time_point now{};
    edit.clock = [&] { return now; };
    edit.START();
    // 100 h are 360000 s, where 16 bits end at 65535.
    now += 100h;  // far beyond 16 bits of seconds
    edit.STOP();
    EXPECT_EQ(edit.accumulatedSeconds(), 360000);
    edit.STOP();  // a second stop adds nothing
    EXPECT_EQ(edit.accumulatedSeconds(), 360000);

    edit.INTERVAL(10);
    edit.START();
    now += 5s;
    // The clock stands still after the 5 s, so a late tick shows the same 360005.
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit.text() == QStringLiteral("360005"); }, 5000));
    edit.resize(120, edit.sizeHint().height());
    EXPECT_TRUE(test::saveControlPicture(edit, "stopwatch_edit"));
}

TEST(DateEdit, ReadOnlyButtonAndDoubleClickOpenNothing) {
    QWidget owner;
    auto* edit = new DATESLE(&owner);
    owner.show();
    edit->setText(QStringLiteral("15/03/2024"));
    edit->setReadOnly(true);
    bool opened = false;
    // Set up before the clicks, since a modal calendar could hold them up. Rejecting it lets the
    // test fail instead of hang.
    QTimer::singleShot(300, [&] {
        if (auto* d = qobject_cast<DLGPECALENDAR*>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    QTest::mouseClick(edit->OBUTTON(), Qt::LeftButton);
    QTest::mouseDClick(edit, Qt::LeftButton);
    // Outlasts the 300 ms shot, which writes to `opened` by reference and so must fire before the
    // test returns.
    QTest::qWait(400);
    EXPECT_FALSE(opened);
    EXPECT_EQ(edit->text(), QStringLiteral("15/03/2024"));
}

}  // namespace
}  // namespace navo
