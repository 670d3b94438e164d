// The fuzz input as a file that exists only in memory, for readers that open files by name.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace navo::fuzz {

// An anonymous in-memory file holding `data`; -1 when it cannot be made. Its name is
// "/proc/self/fd/<fd>"; the caller closes the descriptor.
inline int memoryFileOf(const std::uint8_t* data, std::size_t size, const char* label) {
    const int fd = memfd_create(label, MFD_CLOEXEC);
    if (fd < 0) return -1;
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) {
            close(fd);
            return -1;
        }
        done += static_cast<std::size_t>(n);
    }
    return fd;
}

inline std::string memoryFileName(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace navo::fuzz
