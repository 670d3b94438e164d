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

// One byte of the file (0 or 1), which no holder reads: a server that keeps byte-range locks mandatory (a
// Windows share) then refuses nobody anything but the lock itself. `length` 2 from byte 0 covers both.
int lockByte(int fd, short type, int byte = 0, int length = 1) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = length;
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
      problem_(std::move(other.problem_)),
      byte_(other.byte_) {}

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        file_ = std::move(other.file_);
        status_ = std::exchange(other.status_, Status::Unlocked);
        problem_ = std::move(other.problem_);
        byte_ = other.byte_;
    }
    return *this;
}

RecordLock RecordLock::take(const std::filesystem::path& lockFile, Kind kind) {
    return takeByte(lockFile, kind, 0);
}

RecordLock RecordLock::takeByte(const std::filesystem::path& lockFile, Kind kind, int byte) {
    RecordLock r;
    r.file_ = lockFile;
    r.byte_ = byte;
    const auto unlocked = [&](int error) {
        r.status_ = Status::Unlocked;
        r.problem_ = lockFile.filename().string() + ": " + std::strerror(error);
        return std::move(r);
    };
    // A few rounds: each one that finds the file removed or replaced by its last holder starts again.
    for (int round = 0; round < 8; ++round) {
        int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        // A lock file of another user that this one may not write, or a folder this user may only read
        // (a backup on a medium that cannot be written): the file is opened for reading, which takes a
        // shared lock only.
        const bool readOnly = fd < 0 && (errno == EACCES || errno == EROFS);
        if (readOnly) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) return unlocked(errno);
        struct stat own {};
        const bool statted = ::fstat(fd, &own) == 0;
        if (!statted || !S_ISREG(own.st_mode)) {
            const int error = statted ? EINVAL : errno;  // a folder or a device in its place is no lock file
            ::close(fd);
            return unlocked(error);
        }
        // Every user of a shared folder may lock the file for a change, whatever the creator's umask.
        if (!readOnly && own.st_uid == ::geteuid() && (own.st_mode & 0777) != 0666) ::fchmod(fd, 0666);
        // Read only, a change holds the file shared once no other program holds it at all: no other
        // change can begin then, though a backup may still read.
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = byte;
        probe.l_len = 1;
        const bool heldElsewhere = readOnly && kind == Kind::Exclusive &&
                                   ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        if (heldElsewhere ||
            lockByte(fd, kind == Kind::Exclusive && !readOnly ? F_WRLCK : F_RDLCK, byte) != 0) {
            const int error = heldElsewhere ? EAGAIN : errno;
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

bool RecordLock::share() {
    return fd_ >= 0 && lockByte(fd_, F_RDLCK, byte_) == 0;
}

bool RecordLock::othersHold() const {
    if (fd_ < 0) return false;
    // A lock of this descriptor's own never conflicts with it: what the probe finds is another's.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = byte_;
    probe.l_len = 1;
    return ::fcntl(fd_, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

void RecordLock::release() {
    if (fd_ < 0) return;
    // Held alone (both bytes free of every other holder: a shared lock turns exclusive only then), the
    // file goes before the lock: a program that opened it meanwhile finds, once it holds it, that the
    // name is no longer this file.
    struct stat own {};
    struct stat named {};
    if (lockByte(fd_, F_WRLCK, 0, 2) == 0 && ::fstat(fd_, &own) == 0 && ::lstat(file_.c_str(), &named) == 0 &&
        sameFile(own, named))
        ::unlink(file_.c_str());
    ::close(fd_);
    fd_ = -1;
    status_ = Status::Unlocked;
}

}  // namespace navo
