/*
 * Checks wildcard matching and the two things shown around it: a seek that moves an ordered cursor
 * to the first key matching a pattern, and a filter block that binds a condition to a server. The
 * seek uses the text ahead of the first wildcard to jump into the order and then walks from key to
 * key. The cursor here keeps its keys in memory and logs the calls, so a test can check the
 * protocol as well as the final position.
 */
#include "core/common/wildcard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using navo::OrderedCursor;

// '?' takes exactly one character and '*' any run, even none. Case and trailing blanks count, so a
// padded "SMITH" needs a closing star.
TEST(Wildcard, MatchesWholeTextAgainstWholePattern) {
    struct Case {
        std::string text;
        std::string pattern;
        bool matches;
    };
    const Case cases[] = {
        {"ABC", "A?C", true},
        {"ABC", "A*", true},
        {"ABC", "*C", true},
        {"ABC", "A*B*C", true},
        {"ABC", "ABC", true},
        {"ABC", "*", true},
        {"ABC", "*B", false},
        {"ABC", "A?B?", false},
        {"ABC", "ABCD", false},
        {"ABCD", "ABC", false},
        {"", "*", true},
        {"", "", true},
        {"", "?", false},
        {"A", "", false},
        {"abc", "ABC", false},
        {"AXXB", "A**B", true},
        {"ABCABC", "*BC", true},
        {"X", "*?", true},
        {"SMITH     ", "SM?TH", false},
        {"SMITH     ", "SM?TH*", true},
        {"AAB", "*A?", true},
        {"ABAB", "*AB*AB", true},
        {"ABA", "*AB*AB", false},
        {"AB", "?*?", true},
        {"A", "?*?", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(navo::wildMatch(c.text, c.pattern), c.matches)
            << '"' << c.text << "\" ~ \"" << c.pattern << '"';
}

TEST(Wildcard, ManyStarsStayFast) {
    // A backtracking match would try every split of the text among the stars here.
    const std::string text(4000, 'a');
    std::string pattern;
    for (int i = 0; i < 40; ++i) pattern += "*a";
    // No "b" occurs in the text, so every way of sharing it out among the stars fails. Without the
    // "b" the forty letters find their places easily.
    EXPECT_FALSE(navo::wildMatch(text, pattern + "b"));
    EXPECT_TRUE(navo::wildMatch(text, pattern));
}

TEST(Wildcard, FindsTheFirstWildcard) {
    // The position counts from 1, and 0 means no wildcard. Of two kinds the earlier wins: "A?B*"
    // gives 2.
    const std::pair<std::string, std::size_t> cases[] = {{"AB*C", 3}, {"A?B*", 2}, {"*A?", 1},
                                                         {"AB?D", 3}, {"ABC", 0},  {"", 0}};
    for (const auto& [pattern, pos] : cases) EXPECT_EQ(navo::wildPos(pattern), pos) << pattern;
}

// Sorted keys in memory that log every call the seek makes.
class FakeCursor : public OrderedCursor {
  public:
    explicit FakeCursor(std::vector<std::string> keys) : keys_(std::move(keys)) {
        // lower_bound in seek() needs the keys sorted.
        std::sort(keys_.begin(), keys_.end());
    }
    void notify(Notification what) override {
        log.push_back(what == Notification::AboutToMove ? "notify(2)" : "notify(3)");
    }
    void suspendNotification() override { log.emplace_back("suspend"); }
    void resetNotification() override { log.emplace_back("reset"); }
    bool goTop() override {
        log.emplace_back("top");
        at = 0;
        return !keys_.empty();
    }
    bool seek(std::string_view prefix) override {
        log.push_back("seek " + std::string(prefix));
        // The first key not below the prefix is where keys with that prefix would begin. If there
        // is none, the cursor rests on the next greater key or past the end.
        at = static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), prefix) - keys_.begin());
        return at < keys_.size() && keys_[at].starts_with(prefix);
    }
    std::string orderKeyValue() override { return at < keys_.size() ? keys_[at] : std::string{}; }
    bool eof() override { return at >= keys_.size(); }
    bool skip() override {
        // This refuses to move without being at the end, so a loop that watched only eof() would
        // never finish.
        if (stuckAt && at == *stuckAt) return false;
        if (at >= keys_.size()) return false;
        ++at;
        return true;
    }
    void refresh() override { log.emplace_back("refresh"); }

    std::vector<std::string> log;
    std::size_t at = 0;
    std::optional<std::size_t> stuckAt;  // a skip from here does not move

  private:
    std::vector<std::string> keys_;
};

TEST(Wildcard, SeekStopsOnTheFirstMatchingKeyInOrder) {
    const std::vector<std::string> names = {"JONES", "SMALL", "SMITH", "SMYTHE", "TAYLOR", "ATHOS"};
    struct Case {
        std::string value;
        bool found;
        std::string key;  // where the cursor stands afterwards, "" past the end
        std::string firstMove;
    };
    // In key order SMALL, SMITH and SMYTHE are followed by TAYLOR. "SM*Q" tries those three and
    // stops at TAYLOR, where the prefix ends; "SMZ*" lands there directly. A leading star gives no
    // prefix, so "*Q*" runs from the top past the end.
    const Case cases[] = {
        {"SM*", true, "SMALL", "seek SM"},      {"SM?TH", true, "SMITH", "seek SM"},
        {"*TH*", true, "ATHOS", "top"},         {"*OR", true, "TAYLOR", "top"},
        {"SMITH", true, "SMITH", "seek SMITH"}, {"SMZ*", false, "TAYLOR", "seek SMZ"},
        {"SM*Q", false, "TAYLOR", "seek SM"},   {"*Q*", false, "", "top"},
        {"ZZ*", false, "", "seek ZZ"},
    };
    for (const auto& c : cases) {
        FakeCursor cursor(names);
        EXPECT_EQ(navo::wildSeek(cursor, c.value), c.found) << c.value;
        EXPECT_EQ(cursor.orderKeyValue(), c.key) << c.value;
        // Moves between suspend and reset stay silent for listeners, who hear one notice before
        // and one after. The sequence is the same when nothing is found.
        const std::vector<std::string> expected = {"notify(2)", "suspend", c.firstMove,
                                                   "notify(3)", "reset",   "refresh"};
        EXPECT_EQ(cursor.log, expected) << c.value;
    }
}

TEST(Wildcard, SeekEndsWhenSkipDoesNotMove) {
    FakeCursor cursor({"SMALL", "SMITH"});
    // SMALL does not match "SM*Q" and the cursor cannot leave it, so the seek gives up there.
    cursor.stuckAt = 0;
    EXPECT_FALSE(navo::wildSeek(cursor, "SM*Q"));
    EXPECT_EQ(cursor.orderKeyValue(), "SMALL");
}

TEST(Wildcard, FilterBlockEvaluatesWithItsServerUntilDestroyed) {
    int rows = 3;
    navo::FilterBlock<int> block(&rows, [](int& n) { return n > 2; });
    EXPECT_TRUE(block.eval());
    // The block holds a pointer to rows, so the changed value is seen at the next eval().
    rows = 1;
    EXPECT_FALSE(block.eval());
    rows = 5;
    // Five rows would pass the condition; false now comes from the missing server.
    block.destroy();
    EXPECT_EQ(block.server(), nullptr);
    EXPECT_FALSE(block.eval());
}

}  // namespace
