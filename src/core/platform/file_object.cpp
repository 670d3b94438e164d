/*
 * Wraps one POSIX file descriptor with access and sharing modes, byte and line transfers, seeking
 * and line counting. create() or open() must succeed before the transfers can work, since they go
 * through fd_. Reads and writes funnel into readBytes and writeBytes, which share moveAll and pass
 * their outcome to refresh(). The kernel's file position is the only cursor, so each transfer
 * continues where the previous call left it.
 */
#include "core/platform/file_object.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace navo {

// A relative path is resolved anew at each call, so create() and open() follow the current folder
// of that moment; if it cannot be resolved, the path is used as given.
std::filesystem::path FileObject::fullPath() const {
    std::error_code ec;
    auto full = std::filesystem::absolute(path_, ec);
    return ec ? path_ : full;
}

bool FileObject::exists() const {
    std::error_code ec;
    return std::filesystem::exists(path_, ec);
}

int FileObject::create(int attributes) {
    // These permissions, less the umask, apply only to a newly made file; an existing one is
    // emptied and keeps its mode.
    const mode_t permissions = (attributes & kAttrReadOnly) != 0 ? 0444 : 0644;
    fd_ = ::open(fullPath().c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    refresh(fd_ < 0 ? errno : 0);
    return fd_;
}

int FileObject::open(int mode) {
    int flags = O_CLOEXEC;
    // The low four bits of the mode choose the access, the next four the sharing; an unknown
    // access value means read-only.
    switch (mode & 0x0F) {
        case kWrite:
            flags |= O_WRONLY;
            break;
        case kReadWrite:
            flags |= O_RDWR;
            break;
        default:
            flags |= O_RDONLY;
            break;
    }
    fd_ = ::open(fullPath().c_str(), flags);
    if (fd_ < 0) {
        refresh(errno);
        return fd_;
    }
    int lock = 0;
    switch (mode & 0xF0) {
        case kShareExclusive:
        case kShareDenyRead:
            lock = LOCK_EX;
            break;
        case kShareDenyWrite:
            lock = LOCK_SH;
            break;
        default:
            break;
    }
    // flock is advisory and holds off only programs that also take such locks. LOCK_NB makes a
    // conflicting lock fail at once instead of waiting.
    if (lock != 0 && ::flock(fd_, lock | LOCK_NB) != 0) {
        // Saved first, because close() may overwrite errno.
        const int code = errno;
        ::close(fd_);
        fd_ = -1;
        refresh(code);
        return fd_;
    }
    refresh(0);
    return fd_;
}

std::uint32_t FileObject::close() {
    if (fd_ < 0) return refresh(EBADF);
    const int result = ::close(fd_);
    // Cleared even when close() fails: Linux has already released the number, and closing it again
    // could hit another file.
    fd_ = -1;
    return refresh(result != 0 ? errno : 0);
}

std::uint32_t FileObject::commit() {
    return refresh(::fsync(fd_) != 0 ? errno : 0);
}

namespace {

// Moves `size` bytes with `step` (read or write) until all are moved, the file ends or a call fails,
// going on after an interrupted call. The bytes moved, and the errno of the failed call or 0.
template <typename Buffer, typename Step>
std::pair<std::size_t, int> moveAll(int fd, Buffer* data, std::size_t size, Step step) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = step(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {done, errno};
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return {done, 0};
}

}  // namespace

std::size_t FileObject::readBytes(char* data, std::size_t size) {
    const auto [done, error] = moveAll(fd_, data, size, ::read);
    // A short read is no error: asking for 10 bytes with 4 left gives 4 and code 0, and the next
    // call gives 0 and kReadAtEnd.
    refresh(error != 0 ? error : (done == 0 && size > 0 ? static_cast<int>(kReadAtEnd) : 0));
    return done;
}

std::size_t FileObject::writeBytes(const char* data, std::size_t size) {
    const auto [done, error] = moveAll(fd_, data, size, ::write);
    refresh(error != 0 ? error : (done < size ? static_cast<int>(kDiskFull) : 0));
    return done;
}

// Reads ahead in chunks, then seeks back to just after the bytes the line used. With "ab\r\ncd"
// the first chunk holds 6 bytes, 4 are consumed, the position becomes start + 4 and "ab" is
// returned. This needs a seekable file, which the first lseek checks.
std::string FileObject::gets(std::size_t maxBytes) {
    const off_t start = ::lseek(fd_, 0, SEEK_CUR);
    if (start < 0) {
        refresh(errno);
        return {};
    }
    std::string line;
    char chunk[512];
    std::size_t consumed = 0;
    bool ended = false;
    bool newline = false;
    while (!ended && line.size() < maxBytes) {
        const std::size_t got = readBytes(chunk, sizeof chunk);
        if (got == 0) break;
        for (std::size_t i = 0; i < got; ++i) {
            if (chunk[i] == '\n') {
                consumed += i + 1;
                ended = newline = true;
                break;
            }
            if (line.size() == maxBytes) {
                consumed += i;
                ended = true;
                break;
            }
            line += chunk[i];
        }
        if (!ended) consumed += got;
    }
    // A blank line has consumed its newline and so does not count as the end of the file.
    if (line.empty() && consumed == 0) {
        refresh(errorCode_ == 0 ? static_cast<int>(kReadAtEnd) : static_cast<int>(errorCode_));
        return {};
    }
    ::lseek(fd_, start + static_cast<off_t>(consumed), SEEK_SET);
    if (newline && !line.empty() && line.back() == '\r') line.pop_back();
    refresh(0);
    return line;
}

std::uint16_t FileObject::puts(const std::string& line) {
    const std::size_t written = writeLine(line);
    // The count includes the two line-end bytes and is capped at 65535 to fit the return type.
    return static_cast<std::uint16_t>(std::min<std::size_t>(written, 65535));
}

std::size_t FileObject::read(std::string& buffer, std::optional<std::size_t> bytes) {
    const std::size_t want = bytes.value_or(buffer.size());
    std::string data(want, '\0');
    const std::size_t got = readBytes(data.data(), want);
    // Overwrites only the front: 3 bytes "abc" read into "xxxxx" leave "abcxx". More bytes than
    // the buffer holds make it grow. Without a byte count an empty buffer reads nothing.
    buffer.replace(0, std::min(got, buffer.size()), data, 0, got);
    return got;
}

std::size_t FileObject::readText(std::string& buffer, std::size_t bytes) {
    return read(buffer, bytes);
}

std::string FileObject::readStr(std::size_t bytes) {
    std::string data(bytes, '\0');
    data.resize(readBytes(data.data(), bytes));
    return data;
}

std::size_t FileObject::write(const std::string& buffer, std::optional<std::size_t> bytes) {
    // The count is clamped to the buffer, so a larger request never reads past its end.
    return writeBytes(buffer.data(), std::min(bytes.value_or(buffer.size()), buffer.size()));
}

std::size_t FileObject::writeText(const std::string& buffer, std::optional<std::size_t> bytes) {
    return write(buffer, bytes);
}

// The limit covers the text alone: "abcdef" with 3 writes "abc\r\n" and returns 5.
std::size_t FileObject::writeLine(const std::string& line, std::optional<std::size_t> bytes) {
    std::string text = line.substr(0, std::min(bytes.value_or(line.size()), line.size()));
    text += "\r\n";
    return writeBytes(text.data(), text.size());
}

std::int32_t FileObject::seek(std::int64_t offset, int origin) {
    const int whence = origin == kFromEnd ? SEEK_END : origin == kFromCurrent ? SEEK_CUR : SEEK_SET;
    const off_t at = ::lseek(fd_, static_cast<off_t>(offset), whence);
    refresh(at < 0 ? errno : 0);
    return static_cast<std::int32_t>(at);
}

FileObject& FileObject::rewind() {
    seek(0);
    return *this;
}

std::int32_t FileObject::tell() const {
    return static_cast<std::int32_t>(::lseek(fd_, 0, SEEK_CUR));
}

// Compares the position with the file's size without reading. A failed query counts as the end, so
// loops that wait for it stop.
bool FileObject::eof() const {
    struct stat st {};
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || ::fstat(fd_, &st) != 0) return true;
    return at >= st.st_size;
}

// Counts by reading from the top and does not restore the earlier position. A last line without a
// newline counts too.
std::uint32_t FileObject::lineCount() {
    if (fd_ < 0) return 0;
    std::uint32_t count = 0;
    goTop();
    while (!eof()) {
        const std::int32_t before = tell();
        gets();
        ++count;
        if (tell() <= before) break;  // a read that does not move would never reach the end
    }
    return count;
}

std::string FileObject::errString() const {
    // readBytes, gets and writeBytes choose these two codes themselves, so they are answered
    // before the system's errno texts.
    if (errorCode_ == kDiskFull) return "Disk Full";
    if (errorCode_ == kReadAtEnd) return "EOF was already reached when a read was tried";
    return std::system_category().message(static_cast<int>(errorCode_));
}

}  // namespace navo
