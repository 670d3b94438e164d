#include "core/common/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace navo {

std::filesystem::path siblingTempPath(const std::filesystem::path& target) {
    static std::atomic<unsigned> counter{0};
    auto name = "." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "_" +
                std::to_string(counter++);
    return target.parent_path() / name;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view content, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    const auto temp = siblingTempPath(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create");
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = saved;
            return fail("write");
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The descriptor is closed whether or not the flush worked.
    const bool synced = ::fsync(fd) == 0;
    int flushError = synced ? 0 : errno;
    if (::close(fd) != 0 && synced) flushError = errno;
    if (flushError != 0) {
        ::unlink(temp.c_str());
        errno = flushError;
        return fail("flush");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("rename");
    }
    return true;
}

}  // namespace navo
