#include "core/platform/record_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using Kind = RecordLock::Kind;
using Status = RecordLock::Status;

TEST(RecordLock, HoldsConflictAndTheLastHolderRemovesTheFile) {
    test::TempDir dir;
    const fs::path file = dir / "MATKUMAD7.DBF.kilit";
    {
        const RecordLock change = RecordLock::take(file, Kind::Exclusive);
        ASSERT_EQ(change.status(), Status::Held);
        EXPECT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(RecordLock::take(file, Kind::Exclusive).status(), Status::Busy);
        EXPECT_EQ(RecordLock::take(file, Kind::Shared).status(), Status::Busy);
        // Another process sees the hold as this one does.
        EXPECT_EQ(test::exitStatusInChild(
                      [&] { return RecordLock::take(file, Kind::Shared).status() == Status::Busy ? 0 : 1; }),
                  0);
    }
    EXPECT_FALSE(fs::exists(file));

    RecordLock first = RecordLock::take(file, Kind::Shared);
    const RecordLock second = RecordLock::take(file, Kind::Shared);
    EXPECT_EQ(first.status(), Status::Held);
    EXPECT_EQ(second.status(), Status::Held);
    EXPECT_EQ(RecordLock::take(file, Kind::Exclusive).status(), Status::Busy);
    first.release();
    EXPECT_TRUE(fs::exists(file)) << "the other reader still holds it";
    EXPECT_EQ(RecordLock::take(file, Kind::Exclusive).status(), Status::Busy);
}

// A program that dies holding the lock lets it go; its file stays until the next holder leaves.
TEST(RecordLock, AHolderThatDiesLetsGo) {
    test::TempDir dir;
    const fs::path file = dir / "MATKUMAD7.DBF.kilit";
    const pid_t child = ::fork();
    if (child == 0) {
        const RecordLock held = RecordLock::take(file, Kind::Exclusive);
        if (held.status() == Status::Held) ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(fs::exists(file));
    {
        const RecordLock taken = RecordLock::take(file, Kind::Exclusive);
        EXPECT_EQ(taken.status(), Status::Held);
    }
    EXPECT_FALSE(fs::exists(file));
}

// A lock file of another user that this user may only read, as on a share two desks use under two
// accounts: a change still sees the other's hold, and holds the file shared when there is none. Needs
// root to play the two users.
TEST(RecordLock, AnotherUsersLockFileIsStillSeen) {
    if (::geteuid() != 0) GTEST_SKIP() << "two users need root";
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const fs::path file = dir / "MATKUMAD7.DBF.kilit";
    std::ofstream{file};
    ASSERT_EQ(::chown(file.c_str(), 65533, 65533), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    const auto asAnotherUser = [&](Kind kind) {
        return test::exitStatusInChild([&] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 9;
            return static_cast<int>(RecordLock::take(file, kind).status());
        });
    };
    {
        const RecordLock change = RecordLock::take(file, Kind::Exclusive);
        ASSERT_EQ(change.status(), Status::Held);
        EXPECT_EQ(asAnotherUser(Kind::Exclusive), static_cast<int>(Status::Busy));
        EXPECT_EQ(asAnotherUser(Kind::Shared), static_cast<int>(Status::Busy));
    }
    std::ofstream{file};
    ASSERT_EQ(::chown(file.c_str(), 65533, 65533), 0);
    EXPECT_EQ(asAnotherUser(Kind::Exclusive), static_cast<int>(Status::Held));
}

// Where no lock file can be made, nothing is held and nothing is left behind; the reason is named.
TEST(RecordLock, NoLockFileNoLock) {
    test::TempDir dir;
    fs::create_directory(dir / "KLASOR.kilit");
    const fs::path cases[] = {dir / "yok" / "X.kilit", dir / "KLASOR.kilit"};
    for (const fs::path& file : cases) {
        const RecordLock lock = RecordLock::take(file, Kind::Exclusive);
        EXPECT_EQ(lock.status(), Status::Unlocked) << file;
        EXPECT_FALSE(lock.problem().empty());
    }
    EXPECT_TRUE(fs::is_directory(dir / "KLASOR.kilit"));
}

}  // namespace
}  // namespace navo
