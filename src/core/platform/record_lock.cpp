#include "core/platform/record_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace navo {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Byte 0 of the file, which no holder reads: a server that keeps byte-range locks mandatory (a Windows
// share) then refuses nobody anything but the lock itself.
int lockByte(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    int rc = 0;
    while ((rc = ::fcntl(fd, F_OFD_SETLK, &lock)) != 0 && errno == EINTR) {
    }
    return rc;
}

}  // namespace

RecordLock::~RecordLock() {
    release();
}

RecordLock::RecordLock(RecordLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      file_(std::move(other.file_)),
      status_(std::exchange(other.status_, Status::Unlocked)),
      problem_(std::move(other.problem_)) {}

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        file_ = std::move(other.file_);
        status_ = std::exchange(other.status_, Status::Unlocked);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

RecordLock RecordLock::take(const std::filesystem::path& lockFile, Kind kind) {
    RecordLock r;
    r.file_ = lockFile;
    const auto unlocked = [&](int error) {
        r.status_ = Status::Unlocked;
        r.problem_ = lockFile.filename().string() + ": " + std::strerror(error);
        return std::move(r);
    };
    // A few rounds: each one that finds the file removed or replaced by its last holder starts again.
    for (int round = 0; round < 8; ++round) {
        int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        // A folder this user may only read (a backup on a medium that cannot be written) is read under a
        // shared lock on a lock file that is there already.
        if (fd < 0 && kind == Kind::Shared && (errno == EACCES || errno == EROFS))
            fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return unlocked(errno);
        struct stat own {};
        const bool statted = ::fstat(fd, &own) == 0;
        if (!statted || !S_ISREG(own.st_mode)) {
            const int error = statted ? EINVAL : errno;  // a folder or a device in its place is no lock file
            ::close(fd);
            return unlocked(error);
        }
        if (lockByte(fd, kind == Kind::Exclusive ? F_WRLCK : F_RDLCK) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EAGAIN || error == EACCES) {
                r.status_ = Status::Busy;
                return r;
            }
            if (error == ESTALE) continue;  // removed on the server between the open and the lock
            return unlocked(error);         // ENOLCK, EINVAL, EOPNOTSUPP: no locks kept here
        }
        struct stat named {};
        if (::lstat(lockFile.c_str(), &named) == 0 && sameFile(own, named)) {
            r.fd_ = fd;
            r.status_ = Status::Held;
            return r;
        }
        ::close(fd);
    }
    return unlocked(EAGAIN);
}

void RecordLock::release() {
    if (fd_ < 0) return;
    // Held alone (the shared lock of a reader turns exclusive only then), the file goes before the lock:
    // a program that opened it meanwhile finds, once it holds it, that the name is no longer this file.
    struct stat own {};
    struct stat named {};
    if (lockByte(fd_, F_WRLCK) == 0 && ::fstat(fd_, &own) == 0 && ::lstat(file_.c_str(), &named) == 0 &&
        sameFile(own, named))
        ::unlink(file_.c_str());
    ::close(fd_);
    fd_ = -1;
    status_ = Status::Unlocked;
}

}  // namespace navo
