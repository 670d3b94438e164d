/*
 * Opens a file by path, checks through the descriptor that it is a regular file within a size
 * limit, and reads it whole. openRegularFile makes the checks and hands over an open descriptor;
 * readRegularFile builds on it, applies the limit again while reading and closes the descriptor
 * itself. Both report a RegularFileStatus and an errno, which regularFileProblem turns into a
 * message.
 */
#include "core/common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace navo {

int openRegularFile(const std::filesystem::path& file, int flags, std::uint64_t maxBytes,
                    RegularFileStatus& status, int* error) {
    auto refuse = [&](RegularFileStatus why, int err) {
        status = why;
        if (error) *error = err;
        return -1;
    };
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; O_NOCTTY keeps a terminal from
    // becoming ours. Both are dropped again once the file is known to be regular.
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return refuse(RegularFileStatus::Missing, err);
        // These come from the open itself: a folder opened for writing gives EISDIR, a socket
        // ENXIO. A folder opened read-only opens without error and is caught by the S_ISREG test
        // below.
        if (err == EISDIR || err == ENXIO || err == ENODEV) return refuse(RegularFileStatus::NotRegular, err);
        return refuse(RegularFileStatus::Unreadable, err);
    }
    struct stat st {};
    // Asks about the descriptor, not the path, so the checks hold for the very file that is open
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        // Saved before close, which may overwrite errno.
        const int err = errno;
        ::close(fd);
        return refuse(RegularFileStatus::Unreadable, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(RegularFileStatus::NotRegular, 0);
    }
    // A file of exactly maxBytes is still accepted.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return refuse(RegularFileStatus::TooLarge, 0);
    }
    const int fileFlags = ::fcntl(fd, F_GETFL);
    if (fileFlags >= 0) ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK);
    status = RegularFileStatus::Opened;
    if (error) *error = 0;
    // The caller now owns the descriptor and must close it; on every refusal it has already been
    // closed here.
    return fd;
}

RegularFileRead readRegularFile(const std::filesystem::path& file, std::uint64_t maxBytes) {
    RegularFileRead read;
    const int fd = openRegularFile(file, O_RDONLY, maxBytes, read.status, &read.error);
    if (fd < 0) return read;
    struct stat st {};
    // Only saves reallocations; the loop reads to the end of the file whatever size is reported
    // here.
    if (::fstat(fd, &st) == 0) read.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.error = errno;
            read.status = RegularFileStatus::Unreadable;
            break;
        }
        if (n == 0) break;
        // Checked before appending, so `bytes` never exceeds the limit even if the file has grown
        // since it was opened.
        if (read.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            read.status = RegularFileStatus::TooLarge;
            break;
        }
        read.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Drops what was read before a failure, so a caller never takes part of a file for the whole.
    if (!read.ok()) read.bytes.clear();
    return read;
}

std::string regularFileProblem(RegularFileStatus status, std::uint64_t maxBytes, int error) {
    switch (status) {
        case RegularFileStatus::Opened:
            return {};
        case RegularFileStatus::Missing:
            return "dosya bulunamadı";
        case RegularFileStatus::NotRegular:
            return "bir dosya değil (klasör, aygıt ya da FIFO); açılmadı";
        case RegularFileStatus::TooLarge:
            return "dosya çok büyük (en çok " + std::to_string(maxBytes) + " bayt okunur); açılmadı";
        case RegularFileStatus::Unreadable:
            break;
    }
    // An error of 0 means no errno is known, and the reason is left out.
    return error ? std::string("okunamadı: ") + std::strerror(error) : std::string("okunamadı");
}

}  // namespace navo
