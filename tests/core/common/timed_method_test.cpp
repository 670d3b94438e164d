/*
 * Drives a timer container by hand: the tests call tick() instead of waiting on a clock, and the
 * expected values make one tick worth a tenth of a second. Clients write "name:method" to a log
 * that the clients of one test share, so an assertion shows both which methods were called and in
 * what order. Work hung on a client's method lets a call reach back into the container that is
 * making it.
 */
#include "core/common/timed_method.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using navo::TimedMethodContainer;

// A client with the named methods, logging each call as "name:method".
class Client : public navo::TimedClient {
  public:
    // The log is held by reference, so the vector must outlive the client; the tests declare it
    // first.
    Client(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    bool callTimedMethod(std::string_view method) override {
        // A false answer says the client has no such method, and the container then drops that
        // registration.
        if (method == "missing") return false;
        log_.push_back(name_ + ":" + std::string(method));
        if (auto it = extra.find(std::string(method)); it != extra.end()) it->second();
        return true;
    }
    std::map<std::string, std::function<void()>> extra;  // more work for a method

  private:
    std::string name_;
    std::vector<std::string>& log_;
};

void ticks(TimedMethodContainer& c, int n) {
    for (int i = 0; i < n; ++i) c.tick();
}

TEST(TimedMethod, CountdownAndDueTime) {
    navo::TimedMethod m;
    EXPECT_DOUBLE_EQ(m.countdown(), 1.0);
    m.elapsed = 0.4;
    EXPECT_DOUBLE_EQ(m.countdown(), 0.6);
    EXPECT_FALSE(m.isTimeToSend());
    // Switched off, the countdown reads 0 without the method being due, so a zero countdown alone
    // does not mean a call is coming.
    m.onOff = false;
    EXPECT_DOUBLE_EQ(m.countdown(), 0.0);
    m.elapsed = 2.0;
    EXPECT_FALSE(m.isTimeToSend());
    // The 2.0 seconds survived the time spent off, so switching on makes the method due at once.
    // The true answer also resets elapsed to 0; the second beyond the period is not carried over.
    m.onOff = true;
    EXPECT_TRUE(m.isTimeToSend());
    EXPECT_DOUBLE_EQ(m.elapsed, 0.0);
}

TEST(TimedMethodContainer, ServesEachRegistrationAtItsPeriod) {
    std::vector<std::string> log;
    auto a = std::make_shared<Client>("a", log);
    TimedMethodContainer c;
    EXPECT_FALSE(c.registerClient(nullptr));
    ASSERT_TRUE(c.registerClient(a, "every", 0.0));
    ASSERT_TRUE(c.registerClient(a, "second"));  // the default period: one second
    ASSERT_TRUE(c.registerClient(a, "half", 0.5, false));

    // Nine ticks make 0.9 s, so only the zero-period registration runs. Ten additions of 0.1 fall
    // just short of 1.0 in a double, yet "second" has to fire on the tenth tick.
    ticks(c, 9);
    EXPECT_EQ(log, std::vector<std::string>(9, "a:every"));
    EXPECT_NEAR(c.countdown(a.get(), "second"), 0.1, 1e-9);  // the elapsed time grows
    EXPECT_EQ(c.countdown(a.get(), "half"), 0.0);            // switched off
    log.clear();
    c.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:every", "a:second"}));  // in registration order
    EXPECT_NEAR(c.countdown(a.get(), "second"), 1.0, 1e-9);

    c.enableTimer(a.get(), "half", true);
    c.enableTimer(a.get(), "nosuch", true);
    log.clear();
    // Five ticks cover one period of 0.5 s. One call is right whether or not time counted while
    // the timer was off.
    ticks(c, 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:half"), 1);
    EXPECT_EQ(c.countdown(a.get(), "nosuch"), 0.0);
}

TEST(TimedMethodContainer, DropsGoneClientsAndMissingMethodsAndGoesOn) {
    std::vector<std::string> log;
    auto a = std::make_shared<Client>("a", log);
    auto gone = std::make_shared<Client>("gone", log);
    TimedMethodContainer c;
    c.registerClient(a, "missing", 0.0);
    c.registerClient(gone, "run", 0.0);
    c.registerClient(a, "run", 0.0);
    gone.reset();  // held weakly: the container does not keep it alive
    // One tick removes both bad entries, and taking an entry out during the walk must not make it
    // miss the next.
    c.tick();
    EXPECT_EQ(log, std::vector<std::string>{"a:run"});  // the one behind the dropped two is still served
    EXPECT_EQ(c.size(), 1u);
}

TEST(TimedMethodContainer, FindsAndUnregistersTheFirstOfEqualRegistrations) {
    std::vector<std::string> log;
    auto a = std::make_shared<Client>("a", log);
    auto b = std::make_shared<Client>("b", log);
    TimedMethodContainer c;
    c.registerClient(a, "run", 0.0);
    c.registerClient(b, "run", 0.0);
    // The same client and method may be registered twice. Positions count from 1, and 0 means not
    // found.
    c.registerClient(a, "run", 5.0);
    EXPECT_EQ(c.objectElement(a.get(), "run"), 1u);
    EXPECT_EQ(c.objectElement(b.get(), "run"), 2u);
    EXPECT_EQ(c.objectElement(b.get(), "other"), 0u);
    EXPECT_TRUE(c.unregisterClient(a.get(), "run"));
    EXPECT_EQ(c.objectElement(a.get(), "run"), 2u);
    // The period of 5.0 shows that the later registration is the one left.
    EXPECT_DOUBLE_EQ(c.countdown(a.get(), "run"), 5.0);
    EXPECT_FALSE(c.unregisterClient(b.get(), "other"));
}

TEST(TimedMethodContainer, ClientsMayChangeRegistrationsDuringATick) {
    std::vector<std::string> log;
    auto a = std::make_shared<Client>("a", log);
    auto b = std::make_shared<Client>("b", log);
    TimedMethodContainer c;
    c.registerClient(a, "run", 0.0);
    c.registerClient(b, "run", 0.0);
    // This runs inside tick(). Removing a:run leaves b at position 1, and a:later joins at
    // position 2, where the walk goes on, so it is served in the same tick.
    a->extra["run"] = [&] {
        c.unregisterClient(a.get(), "run");
        c.registerClient(a, "later", 0.0);
    };
    c.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"a:run", "a:later"}));  // b moved to position 1, already passed
    log.clear();
    c.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"b:run", "a:later"}));
}

TEST(TimedMethodContainer, TwoContainersServeTheirOwnClients) {
    std::vector<std::string> log;
    auto a = std::make_shared<Client>("a", log);
    auto b = std::make_shared<Client>("b", log);
    TimedMethodContainer first;
    TimedMethodContainer second;
    first.registerClient(a, "run", 0.0);
    second.registerClient(b, "run", 0.0);
    second.tick();
    EXPECT_EQ(log, std::vector<std::string>{"b:run"});
    first.tick();
    EXPECT_EQ(log, (std::vector<std::string>{"b:run", "a:run"}));
}

}  // namespace
