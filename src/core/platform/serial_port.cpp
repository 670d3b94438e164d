/*
 * Drives a Linux serial device through raw descriptor calls, with the settings kept in fields
 * apart from the device. Setters only change those fields; setProtocol pushes line settings to the
 * driver, and setTimeout copies the timeouts that read and write obey. open takes the device
 * exclusively, discards old bytes and applies the defaults. read and write run on a non-blocking
 * descriptor and do their waiting in poll. enableEvents starts one thread that calls onArrival_
 * when bytes arrive; it shares the descriptor, so it has to end before the descriptor is closed.
 */
#include "core/platform/serial_port.h"

// termios2 (any baud rate through BOTHER, mark and space parity through CMSPAR) comes from the kernel's
// own header, which cannot share a file with the C library's <termios.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <limits>
#include <optional>

namespace navo {

namespace {

// As a read interval this means no limit between bytes; together with a zero multiplier and
// constant it makes read return at once with what is there.
constexpr std::uint32_t kForever = std::numeric_limits<std::uint32_t>::max();

// The rates a port accepts, with their classic speed code where the system has one.
struct Rate {
    std::uint32_t baud;
    unsigned code;  // 0: set through BOTHER
};
constexpr Rate kRates[] = {{110, B110},       {300, B300},     {600, B600},   {1200, B1200},
                           {2400, B2400},     {4800, B4800},   {9600, B9600}, {14400, 0},
                           {19200, B19200},   {38400, B38400}, {56000, 0},    {57600, B57600},
                           {115200, B115200}, {128000, 0},     {256000, 0}};

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, for poll; -1 without a deadline.
int msLeft(const std::optional<Clock::time_point>& deadline) {
    if (!deadline) return -1;
    // The cast drops fractions, so 0.9 ms left counts as 0. The clamp matters below zero too: poll
    // takes a negative timeout as "wait forever", which a passed deadline must not become.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}

// Zero means no deadline, not one that has already passed; callers that need an immediate end or a
// bounded wait have to handle zero themselves.
std::optional<Clock::time_point> deadlineAfter(std::uint64_t ms) {
    if (ms == 0) return std::nullopt;
    return Clock::now() + std::chrono::milliseconds(ms);
}

}  // namespace

// close() returns early when no descriptor is held, so the watcher is stopped separately;
// destroying a std::thread that is still joinable would end the program.
SerialPort::~SerialPort() {
    close();
    disableEvents();
}

// Returns false so that a caller can record the error and leave in one statement. Successful calls
// here don't reset the pair, so it tells something only after a failure.
bool SerialPort::fail(const char* text, int code) {
    errorDesc_ = text;
    errorCode_ = code;
    return false;
}

// A rate outside the table leaves the old one in place, and the return value shows which is in
// force. Like the other setters, it reaches the device only through setProtocol.
std::uint32_t SerialPort::setBaud(std::uint32_t rate) {
    if (std::any_of(std::begin(kRates), std::end(kRates), [rate](const Rate& r) { return r.baud == rate; }))
        baud_ = rate;
    return baud_;
}

std::uint8_t SerialPort::setByteSize(std::uint8_t bits) {
    if (bits == 7 || bits == 8) byteSize_ = bits;
    return byteSize_;
}

// Codes are 0 none, 1 odd, 2 even, 3 mark and 4 space, the same ones setProtocol and getProtocol
// translate.
std::uint8_t SerialPort::setParity(std::uint8_t parity) {
    if (parity <= 4) parity_ = parity;
    return parity_;
}

// 0 stands for one stop bit and 2 for two; 1 is refused and keeps the old setting.
std::uint8_t SerialPort::setStopBits(std::uint8_t stopBits) {
    if (stopBits == 0 || stopBits == 2) stopBits_ = stopBits;
    return stopBits_;
}

// COM numbers start at 1 and ttyS numbers at 0, so "COM3" becomes "/dev/ttyS2". The digits must
// run to the end of the name: "COM0", "COM1x" or a number too large for unsigned passes through
// unchanged, as does a device path.
std::string SerialPort::devicePath(std::string_view name) {
    if (name.size() > 3 && (name.substr(0, 3) == "COM" || name.substr(0, 3) == "com")) {
        unsigned n = 0;
        const auto [ptr, ec] = std::from_chars(name.data() + 3, name.data() + name.size(), n);
        if (ec == std::errc{} && ptr == name.data() + name.size() && n >= 1)
            return "/dev/ttyS" + std::to_string(n - 1);
    }
    return std::string(name);
}

bool SerialPort::open(std::string_view name) {
    // Tests the descriptor rather than open_, because a setup step that fails further down leaves
    // fd_ held while open_ is false.
    if (fd_ >= 0) close();
    const std::string path = devicePath(name);
    open_ = false;
    // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the port
    // from becoming the program's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail("CreateFile failed in Open.", errno);
    // Held exclusively: the advisory lock keeps out every other opener that asks for it (this program
    // included), and TIOCEXCL keeps out further opens of the device by other programs.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(fd, TIOCEXCL) != 0) {
        // Saved before ::close, which may overwrite errno. A lock held elsewhere is reported as
        // EBUSY, the code TIOCEXCL gives later openers.
        const int err = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return fail("CreateFile failed in Open.", err);
    }
    fd_ = fd;
    if (!flush()) return false;
    timeouts_ = {kForever, 500, 1000, 0, 1000};
    if (!setTimeout() || !getProtocol()) return false;
    setBaud(9600);
    setParity(0);
    setByteSize(8);
    setStopBits(0);
    if (!setProtocol()) return false;
    open_ = true;
    return true;
}

bool SerialPort::close() {
    if (fd_ < 0) return false;
    // The watcher goes first, while the descriptor it polls is still valid. The flush after it
    // drops output not yet sent, so bytes accepted by write may never leave the port.
    disableEvents();
    flush();
    // The exclusive mode belongs to the terminal, not to this descriptor: left set, it would outlive the
    // close while another descriptor (the other end's holder, a child) keeps the terminal open, and only
    // root could open the port again, this program included.
    ::ioctl(fd_, TIOCNXCL);
    // The descriptor is released by close() even when it reports an error, so it is forgotten either way.
    const int rc = ::close(fd_);
    const int err = errno;
    fd_ = -1;
    open_ = false;
    if (rc != 0) return fail("CloseHandle failed.", err);
    return true;
}

bool SerialPort::flush() {
    if (::ioctl(fd_, TCFLSH, TCIOFLUSH) != 0) return fail("PurgeComm failed.", errno);
    return true;
}

bool SerialPort::getProtocol() {
    if (fd_ < 0) return false;
    termios2 t{};
    if (::ioctl(fd_, TCGETS2, &t) != 0) return fail("GetCommState failed in GetProtocol.", errno);
    baud_ = t.c_ospeed;
    byteSize_ = (t.c_cflag & CSIZE) == CS7 ? 7 : 8;
    // CMSPAR turns odd and even into mark and space, so it is tested before PARODD alone: PARENB,
    // CMSPAR and PARODD together give 3, without PARODD 4.
    if ((t.c_cflag & PARENB) == 0)
        parity_ = 0;
    else if ((t.c_cflag & CMSPAR) != 0)
        parity_ = (t.c_cflag & PARODD) != 0 ? 3 : 4;
    else
        parity_ = (t.c_cflag & PARODD) != 0 ? 1 : 2;
    stopBits_ = (t.c_cflag & CSTOPB) != 0 ? 2 : 0;
    return true;
}

bool SerialPort::setProtocol() {
    if (fd_ < 0) return false;
    termios2 t{};
    // Starts from the driver's current settings so that flags not touched below keep their values.
    if (::ioctl(fd_, TCGETS2, &t) != 0) return fail("SetCommState failed in SetProtocol.", errno);
    // Raw bytes both ways: no echo, no line editing, no translation of line ends, no signals.
    t.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // Old size, parity and speed bits must be cleared before new ones are or-ed in, or the two
    // would mix. Zero input speed bits make the input rate follow the output rate.
    t.c_cflag &=
        ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= CLOCAL | CREAD | (byteSize_ == 7 ? CS7 : CS8);
    switch (parity_) {
        case 1:
            t.c_cflag |= PARENB | PARODD;
            break;
        case 2:
            t.c_cflag |= PARENB;
            break;
        case 3:
            t.c_cflag |= PARENB | CMSPAR | PARODD;
            break;
        case 4:
            t.c_cflag |= PARENB | CMSPAR;
            break;
        default:
            break;
    }
    if (stopBits_ == 2) t.c_cflag |= CSTOPB;
    const auto rate =
        std::find_if(std::begin(kRates), std::end(kRates), [this](const Rate& r) { return r.baud == baud_; });
    // 9600 goes out as B9600, while 14400 has no code and goes out as BOTHER, which makes the
    // driver take the number from c_ospeed.
    const unsigned code = rate != std::end(kRates) && rate->code != 0 ? rate->code : BOTHER;
    t.c_cflag |= code;
    t.c_ispeed = t.c_ospeed = baud_;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    if (::ioctl(fd_, TCSETS2, &t) != 0) return fail("SetCommState failed in SetProtocol.", errno);
    return true;
}

bool SerialPort::getTimeout() {
    if (fd_ < 0) return false;
    timeouts_ = applied_;
    return true;
}

// No device call is involved: read and write look only at applied_, so edits to timeouts_ have no
// effect until this copy is made.
bool SerialPort::setTimeout() {
    if (fd_ < 0) return false;
    applied_ = timeouts_;
    return true;
}

// A hang-up or device error also counts as ready, so the caller's next write gets to report it.
bool SerialPort::waitFor(short events, int timeoutMs) {
    pollfd p{fd_, events, 0};
    int rc;
    do rc = ::poll(&p, 1, timeoutMs);
    while (rc < 0 && errno == EINTR);
    if (rc < 0) return false;
    return rc > 0;
}

std::string SerialPort::read(std::uint32_t count) {
    std::string out;
    if (count == 0) return out;
    const Timeouts& t = applied_;
    const bool atOnce = t.readInterval == kForever && t.readMultiplier == 0 && t.readConstant == 0;
    // Widened to 64 bits so the product can't wrap. With a multiplier of 500 and a constant of
    // 1000, ten bytes get 6000 ms for the whole read; if both are 0 and atOnce is false, there is
    // no deadline.
    const auto deadline = atOnce ? std::optional<Clock::time_point>{Clock::now()}
                                 : deadlineAfter(std::uint64_t{t.readMultiplier} * count + t.readConstant);
    // Once a byte has come, a pause longer than the interval ends the read too.
    const int interval =
        t.readInterval != 0 && t.readInterval != kForever
            ? static_cast<int>(std::min<std::uint32_t>(t.readInterval, std::numeric_limits<int>::max()))
            : -1;
    std::string chunk;
    while (out.size() < count) {
        int wait = msLeft(deadline);
        // The interval applies only after the first byte, and the shorter limit wins: 3000 ms left
        // and an interval of 50 give a wait of 50.
        if (interval >= 0 && !out.empty()) wait = wait < 0 ? interval : std::min(wait, interval);
        // Polling first is what gives a zero from ::read its meaning: with VMIN and VTIME at 0,
        // reading an idle port returns 0 as well. Without a descriptor, poll is skipped and ::read
        // reports the error.
        if (fd_ >= 0) {
            pollfd p{fd_, POLLIN, 0};
            const int rc = ::poll(&p, 1, wait);
            if (rc < 0 && errno == EINTR) continue;
            if (rc < 0) {
                fail("ReadFile failed in Serial:ReadCommBlock(1).", errno);
                break;
            }
            if (rc == 0) break;  // timed out
        }
        chunk.resize(count - out.size());
        const ssize_t n = ::read(fd_, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            fail("ReadFile failed in Serial:ReadCommBlock(2).", errno);
            break;
        }
        if (n == 0) break;  // the other side hung up
        out.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return out;
}

std::uint32_t SerialPort::write(std::string_view bytes) {
    if (bytes.empty()) return 0;
    const Timeouts& t = applied_;
    std::uint64_t total = std::uint64_t{t.writeMultiplier} * bytes.size() + t.writeConstant;
    // deadlineAfter would turn 0 into no deadline, and a stalled device would then block the write
    // for good.
    if (total == 0) total = 1000;
    const auto deadline = deadlineAfter(total);
    std::size_t done = 0;
    int lastErr = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            // With nothing sent the error is reported at once; after partial progress the loop
            // ends instead, so the caller still learns how many bytes were taken.
            if (done == 0) {
                fail("WriteFile failed in Serial:Write.", errno);
                return 0;
            }
            lastErr = errno;
            break;
        }
        const int left = msLeft(deadline);
        if (left == 0 || !waitFor(POLLOUT, left)) {
            lastErr = ETIMEDOUT;
            break;
        }
    }
    if (done != bytes.size()) fail("Error writing to device.", lastErr);
    return static_cast<std::uint32_t>(done);
}

std::uint32_t SerialPort::receiverPending() const {
    if (fd_ < 0) return 0;
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<std::uint32_t>(n);
}

bool SerialPort::enableEvents(std::uint32_t mask) {
    if (watcher_.joinable() || fd_ < 0) return false;
    const int stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    auto giveUp = [&](int err) {
        if (stopFd >= 0) ::close(stopFd);
        if (epollFd >= 0) ::close(epollFd);
        return fail("CreateThread failed in EnableEvent.", err);
    };
    if (stopFd < 0 || epollFd < 0) return giveUp(errno);
    epoll_event stopEvent{};
    stopEvent.events = EPOLLIN;
    stopEvent.data.fd = stopFd;
    if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, stopFd, &stopEvent) != 0) return giveUp(errno);
    if ((mask & kEvRxChar) != 0) {
        // Edge-triggered: one wake-up per arrival, however many bytes it brought.
        epoll_event portEvent{};
        portEvent.events = EPOLLIN | EPOLLET;
        portEvent.data.fd = fd_;
        if (::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd_, &portEvent) != 0) return giveUp(errno);
    }
    try {
        // The descriptors are passed as arguments because the members are set only after the
        // thread has started, when it may already be running.
        watcher_ = std::thread(&SerialPort::watch, this, epollFd, stopFd, mask);
    } catch (const std::system_error& e) {
        return giveUp(e.code().value());
    }
    stopFd_ = stopFd;
    epollFd_ = epollFd;
    return true;
}

// Runs on the watcher thread, and so does onArrival_. After a hang-up the thread ends but stays
// joinable, so enableEvents refuses until disableEvents has been called.
void SerialPort::watch(int epollFd, int stopFd, std::uint32_t mask) {
    while (true) {
        epoll_event events[2];
        const int n = ::epoll_wait(epollFd, events, 2, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bool arrived = false;
        for (int i = 0; i < n; ++i) {
            // A stop request wins over an arrival in the same batch: the thread leaves without
            // calling onArrival_.
            if (events[i].data.fd == stopFd) return;
            if ((events[i].events & (EPOLLHUP | EPOLLERR)) != 0) return;
            if ((events[i].events & EPOLLIN) != 0 && (mask & kEvRxChar) != 0) arrived = true;
        }
        if (arrived && onArrival_) onArrival_();
    }
}

bool SerialPort::disableEvents() {
    if (!watcher_.joinable()) return true;
    const std::uint64_t one = 1;
    if (::write(stopFd_, &one, sizeof one) != static_cast<ssize_t>(sizeof one))
        return fail("SetCommMask failed in DisableEvents.", errno);
    // Waits for a running onArrival_ to return, so that callback must not call disableEvents or
    // close itself. The descriptors are closed only afterwards, when the thread no longer uses
    // them.
    watcher_.join();
    ::close(stopFd_);
    ::close(epollFd_);
    stopFd_ = epollFd_ = -1;
    return true;
}

}  // namespace navo
