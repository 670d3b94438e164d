/*
 * Collects printer bytes in a temporary file and hands that file over as a whole. init must come
 * first, since it creates the file; the output methods then build their bytes and pass them to
 * put, the one place that writes. A write error is not reported by those methods but kept in
 * writeFailed_, and printIt then refuses to send an incomplete job. printIt closes the file before
 * handing it over and deletes it only on success.
 */
#include "core/platform/print_quick.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <vector>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/number_cell_text.h"
#include "core/platform/launcher.h"

namespace navo {

namespace {

constexpr auto kSpoolerWait = std::chrono::seconds(60);

// Whether a port name means the default printer.
bool defaultPrinter(std::string_view port) {
    // Case does not matter: "lpt3" is the default printer. "LPT0" and "LPT10" fail the digit or
    // length test and count as printer names.
    const std::string name = asciiUpper(port);
    if (name.empty() || name == "PRN") return true;
    return name.size() == 4 && name.compare(0, 3, "LPT") == 0 && name[3] >= '1' && name[3] <= '9';
}

// Writes the buffer into a device (which cannot be replaced by a rename) as it stands.
bool writeToDevice(const std::filesystem::path& source, const std::filesystem::path& device) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // Opened without O_CREAT or O_TRUNC, as the device must exist already. O_NOCTTY keeps a
    // terminal device from becoming the program's controlling terminal.
    const int out = ::open(device.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    bool ok = out >= 0;
    char buf[8192];
    while (ok) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A read of 0 is the end of the buffer and the only good way out of the loop; a
            // negative result is a failure.
            ok = n == 0;
            break;
        }
        // Devices often take fewer bytes than offered, so the rest is sent again from done.
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            ok = w > 0;
            if (ok) done += w;
        }
    }
    // A device may report a late write error only at close, so that result counts too.
    if (out >= 0 && ::close(out) != 0) ok = false;
    ::close(in);
    return ok;
}

}  // namespace

PrintQuick::~PrintQuick() {
    if (fd_ >= 0) ::close(fd_);
    if (!buffer_.empty()) {
        // The error_code form of remove does not throw on a file system error, which a destructor
        // must not let escape.
        std::error_code ec;
        std::filesystem::remove(buffer_, ec);
    }
}

bool PrintQuick::init() {
    std::error_code ec;
    const auto folder = std::filesystem::temp_directory_path(ec);
    std::string name = ((ec ? std::filesystem::path("/tmp") : folder) / "Printer.Buf.XXXXXX").string();
    // mkostemp replaces the X's in name itself, so name must be a writable string and holds the
    // real path afterwards.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The earlier buffer is dropped only after the new file exists, so a failed init leaves the
    // object as it was. A successful one also puts the margin back to 5, so setMargin belongs
    // after it.
    if (fd_ >= 0) ::close(fd_);
    if (!buffer_.empty()) std::filesystem::remove(buffer_, ec);
    fd_ = fd;
    buffer_ = name;
    writeFailed_ = false;
    margin_ = 5;
    return true;
}

void PrintQuick::put(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = fd_ >= 0 ? ::write(fd_, bytes.data() + done, bytes.size() - done) : -1;
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            writeFailed_ = true;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

PrintQuick& PrintQuick::qqout(std::string_view text, bool newLine) {
    std::string bytes(margin_, ' ');
    bytes += text;
    if (newLine) bytes += "\r\n";
    put(bytes);
    return *this;
}

PrintQuick& PrintQuick::qqout(double value, bool newLine) {
    // Infinities and NaN are kept from the whole-number form by the isfinite test. Below 1e15 a
    // double holds whole numbers exactly, so 12.0 prints as "12"; from 1e15 on, formatGeneral
    // decides.
    const bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15;
    return qqout(whole ? formatFixed(value, 0) : formatGeneral(value), newLine);
}

PrintQuick& PrintQuick::skipLines(std::uint32_t count) {
    // The margin is written once, not per line: margin 5 and count 2 give five spaces and two line
    // ends, and count 0 still gives the spaces.
    std::string bytes(margin_, ' ');
    for (std::uint32_t i = 0; i < count; ++i) bytes += "\r\n";
    put(bytes);
    return *this;
}

PrintQuick& PrintQuick::ejectPage(bool carriageReturn) {
    put(carriageReturn ? "\f\r" : "\f");
    return *this;
}

PrintQuick& PrintQuick::resetPrinter() {
    // Two literals, because "E" is a hexadecimal digit and would be read as part of the \x1b
    // escape if it followed directly.
    put("\x1b"
        "E");
    return *this;
}

bool PrintQuick::printIt(std::string_view port, bool eject) {
    // True before init and after a successful print, so the same job is not sent twice.
    if (buffer_.empty()) return false;
    if (fd_ >= 0) {
        // A print that failed before closed the buffer already; a second try sends it as it was.
        if (eject) ejectPage();
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        if (!closed) writeFailed_ = true;
    }
    // Only a new init clears this flag, so a damaged buffer stays unprintable.
    if (writeFailed_) return false;

    bool ok = false;
    if (port.find('/') != std::string_view::npos) {
        const std::filesystem::path target(port);
        std::error_code ec;
        const auto status = std::filesystem::status(target, ec);
        // Only an existing target that is not a regular file, such as a device or pipe, is written
        // in place. A regular file or a new name takes the atomic copy.
        if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            ok = writeToDevice(buffer_, target);
        else
            ok = copyFileAtomically(buffer_, target);
    } else {
        // "LPT2" gives lp -o raw and the buffer's path; a port "office" puts -d office before that
        // path.
        std::vector<std::string> command = {lpProgram, "-o", "raw"};
        if (!defaultPrinter(port)) {
            command.emplace_back("-d");
            command.emplace_back(port);
        }
        command.push_back(buffer_.string());
        ok = runToEnd(command, kSpoolerWait);
    }
    if (!ok) return false;
    std::error_code ec;
    std::filesystem::remove(buffer_, ec);
    buffer_.clear();
    return true;
}

}  // namespace navo
