/*
 * Checks that a started driver keeps ticking the container's registered client and that a stopped
 * one leaves it alone, with a client that counts its calls.
 */
#include "ui/controls/timed_method_timer.h"

#include <gtest/gtest.h>
#include <QTest>

#include <memory>

namespace {

class Counter : public navo::TimedClient {
  public:
    bool callTimedMethod(std::string_view) override {
        ++calls;
        return true;
    }
    int calls = 0;
};

TEST(TimedMethodTimer, TicksTheContainerEveryTenthOfASecond) {
    navo::TimedMethodContainer container;
    auto counter = std::make_shared<Counter>();
    container.registerClient(counter, "count", 0.0);
    navo::TimedMethodTimer driver(container);
    EXPECT_EQ(driver.timer().interval(), 100);
    EXPECT_FALSE(driver.isActive());
    driver.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter->calls >= 2; }, 5000));
    driver.stop();
    const int seen = counter->calls;
    // Spans two intervals of 100 ms, so a driver that still ran would have raised the count.
    QTest::qWait(250);
    EXPECT_EQ(counter->calls, seen);
}

}  // namespace
