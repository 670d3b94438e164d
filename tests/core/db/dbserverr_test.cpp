/*
 * Exercises the append retry loop in virtual time: each server is built on a prompter that plays
 * back scripted answers and a clock that moves only when the loop sleeps. Failure comes either
 * from a table opened read-only, where no append can succeed, or from a server that fails a set
 * number of attempts and then appends for real. The sleep count and recorded messages then show
 * how long the loop waited and when it asked.
 */
#include "core/db/dbserverr.h"

#include <gtest/gtest.h>

#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using namespace std::chrono_literals;
using navo::Answer;
using navo::DbAccess;
using navo::DBSERVERR;
using navo::DbShare;

namespace {

class FakeClock : public navo::RetryClock {
  public:
    std::chrono::steady_clock::time_point now() override { return t; }
    void sleep(std::chrono::milliseconds d) override {
        // Sleeping advances what now() returns, so a time limit is reached after an exact number
        // of pauses and without real waiting.
        t += d;
        ++sleeps;
    }
    std::chrono::steady_clock::time_point t{};
    int sleeps = 0;
};

// The first `failures` attempts fail; `withStatus` false leaves the server without a status.
class FlakyServer : public DBSERVERR {
  public:
    FlakyServer(navo::Prompter& p, navo::RetryClock& c, int failures, bool withStatus)
        : DBSERVERR(p, c), failures_(failures), withStatus_(withStatus) {}

  protected:
    bool tryAppend() override {
        // The count drops on every attempt: with 30, attempts 1 to 30 see 30 down to 1 and fail,
        // and attempt 31 sees 0 and reaches the real append.
        if (failures_-- > 0) {
            clearStatus();
            if (withStatus_) fail("Kilit hatası", "kilitli");
            return false;
        }
        return DBSERVERR::tryAppend();
    }

  private:
    int failures_;
    bool withStatus_;
};

std::filesystem::path makeTable(const navo::test::TempDir& dir) {
    auto file = dir / "Rasyon.rvd";
    EXPECT_TRUE(navo::DbfTable::create(file, {{"YMADI", 'C', 30, 0}}));
    return file;
}

}  // namespace

TEST(DBSERVERR, AppendsAtOnceWhenTheTableAllows) {
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
    FakeClock clock;
    DBSERVERR t(prompter, clock);
    ASSERT_TRUE(t.open(makeTable(dir), DbShare::Exclusive));
    EXPECT_TRUE(t.append());
    EXPECT_EQ(t.lastRec(), 1u);
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(DBSERVERR, RetriesForFiveSecondsThenAsksRetryOrCancel) {
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter({Answer::Retry, Answer::Cancel});
    FakeClock clock;
    DBSERVERR t(prompter, clock);
    ASSERT_TRUE(t.open(makeTable(dir), DbShare::Shared, DbAccess::ReadOnly));  // every append fails

    EXPECT_FALSE(t.append());
    // 51 pauses of 100 ms pass the five seconds; Retry pauses once more and asks again at once.
    EXPECT_EQ(clock.sleeps, 52);
    ASSERT_EQ(prompter.messages.size(), 2u);
    const auto& m = prompter.messages[0];
    EXPECT_TRUE(m.asked);
    EXPECT_EQ(m.kind, navo::MessageKind::Error);
    EXPECT_EQ(m.caption, "RASYON");
    EXPECT_EQ(m.text, "Kayıt Ekleme:\n\nHata: Salt okunur tablo\nRasyon.rvd: tablo salt okunur açıldı");
    EXPECT_EQ(t.lastRec(), 0u);
}

TEST(DBSERVERR, SucceedsWhenTheLockIsReleasedInTime) {
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
    FakeClock clock;
    FlakyServer t(prompter, clock, 30, true);
    ASSERT_TRUE(t.open(makeTable(dir), DbShare::Exclusive));
    EXPECT_TRUE(t.append());
    // Thirty pauses of 100 ms make 3 seconds, inside the five-second limit, so no box appears.
    EXPECT_EQ(clock.sleeps, 30);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(t.recNo(), 1u);
}

TEST(DBSERVERR, ServerWithoutStatusShowsAQuestionMark) {
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter({Answer::Retry});
    FakeClock clock;
    // Attempt 52 comes after 51 pauses, at 5.1 seconds, and its failure brings up the box; attempt
    // 53, after Retry, succeeds.
    FlakyServer t(prompter, clock, 52, false);
    ASSERT_TRUE(t.open(makeTable(dir), DbShare::Exclusive));
    EXPECT_TRUE(t.append());  // Retry in the first box finds the table free again
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Kayıt Ekleme:\n\n?");
}
