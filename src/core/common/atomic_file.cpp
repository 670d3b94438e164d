#include "core/common/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/common/write_failure.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;  // what mkostemp puts in place of "XXXXXX"

bool writeAll(int fd, const char* p, std::size_t left) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool allAlnum(std::string_view s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

}  // namespace

// The lock of one held temporary file: the descriptor that holds it and the file it holds.
struct HeldTempFile::Lock {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;
};

namespace {

// The locks of the temporary files this process holds. Only a few are held at once (a save, a download,
// a work file), so a list is enough. Writers on other threads (the start-up's copies, a download) hold
// theirs at the same time, hence the mutex.
struct HeldLocks {
    std::mutex mutex;
    std::vector<HeldTempFile::Lock*> locks;
};

HeldLocks& heldLocks() {
    static HeldLocks held;
    return held;
}

// The lock held on the file `device`/`inode`, other than `besides`; null when none is.
HeldTempFile::Lock* heldLockOf(const std::vector<HeldTempFile::Lock*>& locks, dev_t device, ino_t inode,
                               const HeldTempFile::Lock* besides = nullptr) {
    for (HeldTempFile::Lock* l : locks)
        if (l != besides && l->fd >= 0 && l->device == device && l->inode == inode) return l;
    return nullptr;
}

}  // namespace

bool isHeldTempFile(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return false;
    HeldLocks& held = heldLocks();
    const std::lock_guard guard(held.mutex);
    return heldLockOf(held.locks, st.st_dev, st.st_ino) != nullptr;
}

HeldTempFile::HeldTempFile() = default;

HeldTempFile::~HeldTempFile() {
    release();
}

HeldTempFile::HeldTempFile(HeldTempFile&& other) noexcept
    : path_(std::move(other.path_)), lock_(std::move(other.lock_)) {
    other.path_.clear();
}

HeldTempFile& HeldTempFile::operator=(HeldTempFile&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        lock_ = std::move(other.lock_);
        other.path_.clear();
    }
    return *this;
}

bool HeldTempFile::hold(fs::path path, int fd) {
    release();
    // A descriptor of its own, so that the writer may close its descriptor (and learn of a late write
    // failure from the close) while the lock goes on to the rename.
    auto lock = std::make_unique<Lock>();
    lock->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock->fd < 0) return false;
    struct stat st {};
    if (::fstat(lock->fd, &st) == 0) {
        lock->device = st.st_dev;
        lock->inode = st.st_ino;
    }
    // Shared, so that the program's own tables may take their shared lock beside it; the clean-up asks
    // for the exclusive lock, which any holder refuses. A file system without locks leaves the file
    // unheld, and the clean-up's age test alone guards it, as before there were locks.
    while (::flock(lock->fd, LOCK_SH | LOCK_NB) != 0 && errno == EINTR) {
    }
    {
        HeldLocks& held = heldLocks();
        const std::lock_guard guard(held.mutex);
        held.locks.push_back(lock.get());
    }
    lock_ = std::move(lock);
    path_ = std::move(path);
    return true;
}

void HeldTempFile::release() {
    if (lock_) {
        HeldLocks& held = heldLocks();
        const std::lock_guard guard(held.mutex);
        std::erase(held.locks, lock_.get());
        if (lock_->fd >= 0) ::close(lock_->fd);
        lock_.reset();
    }
    path_.clear();
}

bool HeldTempFile::renameTo(const fs::path& target, std::error_code& ec) {
    struct stat replaced {};
    const bool replaces = ::lstat(target.c_str(), &replaced) == 0;
    if (path_.empty() || ::rename(path_.c_str(), target.c_str()) != 0) {
        ec = std::error_code(path_.empty() ? ENOENT : errno, std::generic_category());
        return false;
    }
    ec.clear();
    if (!replaces || !lock_ || lock_->fd < 0) return true;
    // A held work file was replaced: its holder holds the new file from now on.
    HeldLocks& held = heldLocks();
    const std::lock_guard guard(held.mutex);
    if (Lock* other = heldLockOf(held.locks, replaced.st_dev, replaced.st_ino, lock_.get())) {
        const int fd = ::fcntl(lock_->fd, F_DUPFD_CLOEXEC, 0);
        if (fd >= 0) {
            ::close(other->fd);
            other->fd = fd;
            other->device = lock_->device;
            other->inode = lock_->inode;
        }
    }
    return true;
}

ReplacementFile::ReplacementFile(fs::path target, mode_t newFileMode)
    : target_(std::move(target)), newFileMode_(newFileMode) {
    if (target_.filename().empty()) {
        error_ = "dosya adı yok";
        return;
    }
    // mkostemp creates the file with O_CREAT | O_EXCL: an existing name, a link included, is never
    // opened, and the random part makes the name unknown in advance.
    // A long name is cut at a character so that the temporary name fits where the name itself does.
    const std::size_t room = kMaxFileNameBytes - 1 - kTempMark.size() - kTempRandomChars;
    std::string name = (target_.parent_path() /
                        ("." + utf8LeftBytes(target_.filename().string(), room) + std::string(kTempMark)))
                           .string() +
                       std::string(kTempRandomChars, 'X');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fail("create", errno);
        return;
    }
    // Held from here to the rename: the clean-up of another instance leaves it.
    if (!held_.hold(name, fd)) {
        const int err = errno;
        ::unlink(name.c_str());
        ::close(fd);
        fail("create", err);
        return;
    }
    fd_ = fd;
}

ReplacementFile::~ReplacementFile() {
    discard();
}

bool ReplacementFile::fail(const char* what, int err) {
    // The user's words: what went wrong with the file they save, never the hidden temporary file's name
    // or the C library's English. Reading the source of a copy is told apart from writing.
    const std::string_view step(what);
    error_ = step == "open" || step == "copy" ? "kaynak dosya okunamadı: " + writeFailureText(err)
                                              : writeFailureText(err);
    errorNumber_ = err;
    return false;
}

std::string writeFailureText(int errorNumber) {
    switch (errorNumber) {
        case EACCES:
        case EPERM:
            return "yazma izni yok";
        case ENAMETOOLONG:
            return "dosya adı çok uzun";
        case ENOSPC:
            return "diskte yer kalmadı";
        case EDQUOT:
            return "disk kotası doldu";
        case EROFS:
            return "disk yalnız okunabilir";
        case ENOENT:
        case ENOTDIR:
            return "klasör yok";
        case EISDIR:
            return "bu adda bir klasör var";
        case EIO:
            return "disk okunurken ya da yazılırken donanım hatası";
        case EMFILE:
        case ENFILE:
            return "çok fazla dosya açık";
        case EINVAL:
            return "dosya bu diske bu adla yazılamıyor";
        default:
            return "sistem hatası (" + std::to_string(errorNumber) + ")";
    }
}

void ReplacementFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // Removed while still held, so that no one meets it unheld under its name.
    if (!held_.empty()) ::unlink(held_.path().c_str());
    held_.release();
}

bool ReplacementFile::write(std::string_view bytes) {
    if (fd_ < 0) return false;
    if (!writeAll(fd_, bytes.data(), bytes.size())) return fail("write", errno);
    return true;
}

bool ReplacementFile::copyFrom(const fs::path& source) {
    if (fd_ < 0) return false;
    // Without blocking: a FIFO or a device named as the source is refused below, not waited on.
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0) return fail("open", errno);
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno ? errno : EINVAL;
        ::close(in);
        return fail("open", S_ISREG(st.st_mode) ? err : EINVAL);
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            err = errno;
            break;
        }
        if (n == 0) break;
        if (!writeAll(fd_, buffer.data(), static_cast<std::size_t>(n))) {
            ok = false;
            err = errno;
            break;
        }
    }
    ::close(in);
    return ok || fail("copy", err);
}

bool ReplacementFile::finish() {
    if (fd_ < 0) {
        if (error_.empty()) error_ = "dosya oluşturulamadı";
        return false;
    }
    // A rewrite keeps the mode of the file it replaces; only a new file takes the new-file mode.
    struct stat st {};
    const mode_t mode =
        (::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : newFileMode_) &
        modeMask_;
    int err = 0;
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) err = errno;
    if (::close(fd_) != 0 && err == 0) err = errno;
    fd_ = -1;
    if (err != 0) {
        discard();
        return fail("flush", err);
    }
    return true;
}

bool ReplacementFile::commit() {
    if (!finish()) return false;
    std::error_code ec;
    if (!held_.renameTo(target_, ec)) {
        discard();
        return fail("rename", ec.value());
    }
    syncFolder(target_.parent_path());
    held_.release();
    return true;
}

HeldTempFile ReplacementFile::keep() {
    if (!finish()) return {};
    return std::move(held_);
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

HeldTempFile newTempFileBeside(const fs::path& target, mode_t newFileMode) {
    return ReplacementFile(target, newFileMode).keep();
}

bool writeFileAtomically(const fs::path& target, std::string_view content, std::string* error,
                         mode_t newFileMode) {
    ReplacementFile file(target, newFileMode);
    const bool ok = file.created() && file.write(content) && file.commit();
    if (!ok && error) *error = file.error();
    return ok;
}

bool copyFileAtomically(const fs::path& source, const fs::path& target, std::string* error,
                        mode_t newFileMode) {
    ReplacementFile file(target, newFileMode);
    const bool ok = file.created() && file.copyFrom(source) && file.commit();
    if (!ok && error) *error = file.error();
    return ok;
}

bool isOwnTempFileName(std::string_view name) {
    // "NAME.fiyat.tmp", the fixed name the price save of earlier versions used.
    constexpr std::string_view kOldPriceCopy = ".fiyat.tmp";
    if (name.size() > kOldPriceCopy.size() &&
        name.substr(name.size() - kOldPriceCopy.size()) == kOldPriceCopy)
        return true;
    if (name.size() < 2 || name.front() != '.') return false;
    // ".NAME.tmp-XXXXXX"
    if (name.size() > 1 + kTempMark.size() + kTempRandomChars) {
        const std::size_t mark = name.size() - kTempRandomChars - kTempMark.size();
        if (name.substr(mark, kTempMark.size()) == kTempMark &&
            allAlnum(name.substr(name.size() - kTempRandomChars)))
            return true;
    }
    // ".NAME.tmp<pid>_<n>" of earlier versions.
    const std::size_t tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0) return false;
    const std::string_view rest = name.substr(tmp + 4);
    const std::size_t underscore = rest.find('_');
    return underscore != std::string_view::npos && allDigits(rest.substr(0, underscore)) &&
           allDigits(rest.substr(underscore + 1));
}

bool removeStaleTempFile(const fs::path& file, fs::file_time_type before) {
    // Opened without following a link and without waiting on a FIFO; only a plain file is removed.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    bool removed = false;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const auto changed = std::chrono::file_clock::from_sys(std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec))));
        // The age test keeps what this instance and those started after it write; the lock keeps a
        // write of an older instance that is still running. The name is removed only while it still
        // names the locked file.
        struct stat now {};
        removed = changed < before && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                  ::lstat(file.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino &&
                  ::unlink(file.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

std::size_t removeStaleTempFiles(const fs::path& folder, fs::file_time_type before) {
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isOwnTempFileName(it->path().filename().string()) && removeStaleTempFile(it->path(), before))
            ++removed;
    if (removed) syncFolder(folder);
    return removed;
}

}  // namespace navo
