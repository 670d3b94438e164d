// A serial port held exclusively through termios: line settings (baud rate, data bits, parity, stop
// bits), read and write time-outs, raw byte reads and writes, and a watch thread that tells its owner
// whenever bytes arrive.
//
// Failures come back as results and leave an English description and the errno of the failing call
// in the object; nothing is shown to the user.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace navo {

// `SERIAL`
class SerialPort {
  public:
    // Event bits of the watch mask: bytes arrived.
    static constexpr std::uint32_t kEvRxChar = 0x0001;

    // `INIT`: onArrival is called on the watch thread once per arrival of bytes; an owner with an
    // event loop queues it to its own thread (a Qt owner through a queued invocation).
    explicit SerialPort(std::function<void()> onArrival = {}) : onArrival_(std::move(onArrival)) {}
    // Closes the port, which stops the watch thread and waits for it.
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // `OPEN`: "COMn" names /dev/ttyS(n-1); any other name is the device's path. The port is held
    // exclusively; a port already open here is closed first. Leaves 9600 baud, 8 data bits, no
    // parity, one stop bit and the default time-outs.
    bool open(std::string_view name);
    // The device a port name stands for.
    static std::string devicePath(std::string_view name);
    bool close();        // `CLOSE`
    bool flush();        // `FLUSH`: both queues emptied
    bool getProtocol();  // `GETPROTOCOL`: the port's line settings into the record
    bool setProtocol();  // `SETPROTOCOL`: the record to the port, raw bytes both ways
    bool getTimeout();   // `GETTIMEOUT`: the time-outs last applied into the record
    bool setTimeout();   // `SETTIMEOUT`: the record becomes the time-outs of reads and writes
    // `READ`: up to count bytes. Waits at most multiplier × count + constant milliseconds in all, and
    // once a byte came, at most the interval for the next (an interval of 0xFFFFFFFF with both total
    // values 0 returns at once with what is waiting).
    std::string read(std::uint32_t count = 1);
    // `WRITE`: the bytes written, waiting at most multiplier × size + constant milliseconds (one
    // second when both are 0).
    std::uint32_t write(std::string_view bytes);
    // `ENABLEEVENTS`: starts the watch thread; false when it runs already or the port is closed.
    bool enableEvents(std::uint32_t mask);
    // `DISABLEEVENTS`: stops the watch thread and waits for it.
    bool disableEvents();

    // Line settings: a write outside the accepted values is ignored; each answers the value held.
    std::uint32_t baud() const { return baud_; }  // `BAUD`
    std::uint32_t setBaud(std::uint32_t rate);
    std::uint8_t byteSize() const { return byteSize_; }  // `BYTESIZE`: 7 or 8
    std::uint8_t setByteSize(std::uint8_t bits);
    // `PARITY`: 0 none, 1 odd, 2 even, 3 mark, 4 space.
    std::uint8_t parity() const { return parity_; }
    std::uint8_t setParity(std::uint8_t parity);
    // `STOPBITS`: 0 one, 2 two; one and a half (1) cannot be set on this system.
    std::uint8_t stopBits() const { return stopBits_; }
    std::uint8_t setStopBits(std::uint8_t stopBits);

    // Time-outs in milliseconds.
    struct Timeouts {
        std::uint32_t readInterval = 0;     // `READINTERVALTIMEOUT`
        std::uint32_t readMultiplier = 0;   // `READTIMEOUTMULTIPLIER`
        std::uint32_t readConstant = 0;     // `READTIMEOUTCONSTANT`
        std::uint32_t writeMultiplier = 0;  // `WRITETIMEOUTMULTIPLIER`
        std::uint32_t writeConstant = 0;    // `WRITETIMEOUTCONSTANT`
    };
    Timeouts& timeouts() { return timeouts_; }
    const Timeouts& timeouts() const { return timeouts_; }

    // Queue sizes: kept for the caller; the system sizes its own queues.
    std::uint32_t transmitBufferSize = 4096;  // `TRANSMITBUFFERSIZE`
    std::uint32_t receiveBufferSize = 4096;   // `RECEIVEBUFFERSIZE`

    std::uint32_t receiverPending() const;  // `RECEIVERPENDING`: bytes waiting, 0 when closed
    std::string errorCode() const { return std::to_string(errorCode_); }  // `ERRORCODE`: errno as text
    const std::string& errorDesc() const { return errorDesc_; }           // `ERRORDESC`
    bool isOpen() const { return open_; }                                 // `ISOPEN`
    bool eventsEnabled() const { return watcher_.joinable(); }

  private:
    bool fail(const char* text, int code);
    void watch(int epollFd, int stopFd, std::uint32_t mask);
    bool waitFor(short events, int timeoutMs);

    int fd_ = -1;
    bool open_ = false;
    std::uint32_t baud_ = 0;
    std::uint8_t byteSize_ = 0;
    std::uint8_t parity_ = 0;
    std::uint8_t stopBits_ = 0;
    Timeouts timeouts_;
    Timeouts applied_;  // the time-outs reads and writes use
    int errorCode_ = 0;
    std::string errorDesc_;
    std::function<void()> onArrival_;
    std::thread watcher_;
    int stopFd_ = -1;
    int epollFd_ = -1;
};

}  // namespace navo
