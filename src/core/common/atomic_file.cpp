#include "core/common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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

ReplacementFile::ReplacementFile(fs::path target, mode_t newFileMode)
    : target_(std::move(target)), newFileMode_(newFileMode) {
    if (target_.filename().empty()) {
        error_ = "create: " + target_.string() + ": no file name";
        return;
    }
    // mkostemp creates the file with O_CREAT | O_EXCL: an existing name, a link included, is never
    // opened, and the random part makes the name unknown in advance.
    std::string name =
        (target_.parent_path() / ("." + target_.filename().string() + std::string(kTempMark))).string() +
        std::string(kTempRandomChars, 'X');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fail("create", errno);
        return;
    }
    fd_ = fd;
    temp_ = name;
}

ReplacementFile::~ReplacementFile() {
    discard();
}

bool ReplacementFile::fail(const char* what, int err) {
    error_ = std::string(what) + ": " + std::strerror(err);
    errorNumber_ = err;
    return false;
}

void ReplacementFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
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
        if (error_.empty()) error_ = "commit: no file";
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
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int err = errno;
        discard();
        return fail("rename", err);
    }
    temp_.clear();
    syncFolder(target_.parent_path());
    return true;
}

fs::path ReplacementFile::keep() {
    if (!finish()) return {};
    fs::path kept = std::move(temp_);
    temp_.clear();
    return kept;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path newTempFileBeside(const fs::path& target, mode_t newFileMode) {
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

std::size_t removeStaleTempFiles(const fs::path& folder, fs::file_time_type before) {
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isOwnTempFileName(it->path().filename().string())) continue;
        std::error_code step;
        // Only plain files are removed; a link of that name is left alone.
        if (!fs::is_regular_file(it->symlink_status(step)) || step) continue;
        const auto changed = fs::last_write_time(it->path(), step);
        if (step) continue;
        if (changed >= before) continue;
        if (fs::remove(it->path(), step) && !step) ++removed;
    }
    if (removed) syncFolder(folder);
    return removed;
}

}  // namespace navo
