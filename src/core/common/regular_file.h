// Opening and reading files that a user or a damaged installation may put in the program's way. Only
// a regular file is read: a folder, a FIFO, a device or a socket (or a link to one) is refused without
// blocking, and a file larger than what its reader ever needs is refused before it is read, so that a
// link to an endless device or a planted huge file cannot hang the program or exhaust its memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace navo {

enum class RegularFileStatus {
    Opened,      // a regular file, within the limit
    Missing,     // no such file (or a link to nothing)
    NotRegular,  // a folder, FIFO, device or socket
    TooLarge,    // larger than the reader's limit
    Unreadable   // any other failure (permissions, read errors)
};

// A descriptor of `file` opened with `flags` (O_RDONLY or O_RDWR; O_CLOEXEC is added) when it is a
// regular file of at most `maxBytes`; -1 otherwise, with `status` saying why (and `error` the errno of
// an Unreadable file). The open never blocks: a FIFO is refused, not waited on.
int openRegularFile(const std::filesystem::path& file, int flags, std::uint64_t maxBytes,
                    RegularFileStatus& status, int* error = nullptr);

// A regular file read whole.
struct RegularFileRead {
    RegularFileStatus status = RegularFileStatus::Unreadable;
    std::string bytes;  // the content when status is Opened
    int error = 0;      // errno of an Unreadable file
    bool ok() const { return status == RegularFileStatus::Opened; }
};

// Reads `file` whole when it is a regular file of at most `maxBytes` (a file that grows past the limit
// while it is read is refused too).
RegularFileRead readRegularFile(const std::filesystem::path& file, std::uint64_t maxBytes);

// Why a file was not read, in Turkish, for messages ("bir dosya değil (klasör, aygıt ya da FIFO)").
// Empty for Opened.
std::string regularFileProblem(RegularFileStatus status, std::uint64_t maxBytes, int error = 0);

}  // namespace navo
