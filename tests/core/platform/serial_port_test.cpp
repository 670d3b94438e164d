#include "core/platform/serial_port.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace {

using navo::SerialPort;

// A pseudo-terminal pair: the port opens the terminal side by its path, the test plays the device
// on the other side.
class PtyPair : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[256] = {};
        ASSERT_EQ(::openpty(&device_, &terminal_, name, nullptr, nullptr), 0);
        path_ = name;
    }
    void TearDown() override {
        ::close(device_);
        ::close(terminal_);
    }
    // What the device side receives within a second, up to `size` bytes.
    std::string deviceReads(std::size_t size) {
        std::string out;
        while (out.size() < size) {
            pollfd p{device_, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) break;
            char buf[64];
            const auto n = ::read(device_, buf, std::min(sizeof buf, size - out.size()));
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    void deviceWrites(const std::string& bytes) {
        ASSERT_EQ(::write(device_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Short time-outs: a read waits at most half a second, and 50 ms after the last byte.
    static void quickTimeouts(SerialPort& port) {
        port.timeouts() = {50, 0, 500, 0, 500};
        ASSERT_TRUE(port.setTimeout());
    }

    int device_ = -1;
    int terminal_ = -1;
    std::string path_;
};

TEST(SerialPortSettings, ValuesOutsideTheAcceptedOnesAreIgnored) {
    SerialPort port;
    for (std::uint32_t rate : {110u, 14400u, 57600u, 115200u, 256000u}) EXPECT_EQ(port.setBaud(rate), rate);
    for (std::uint32_t rate : {0u, 9601u, 230400u}) EXPECT_EQ(port.setBaud(rate), 256000u) << rate;
    EXPECT_EQ(port.setByteSize(7), 7);
    for (std::uint8_t bits : {5, 6, 9}) EXPECT_EQ(port.setByteSize(bits), 7);
    EXPECT_EQ(port.setParity(4), 4);
    EXPECT_EQ(port.setParity(5), 4);
    EXPECT_EQ(port.setStopBits(2), 2);
    for (std::uint8_t stop : {1, 3}) EXPECT_EQ(port.setStopBits(stop), 2);  // one and a half is refused

    struct Case {
        const char* name;
        const char* device;
    };
    const Case cases[] = {{"COM1", "/dev/ttyS0"},
                          {"COM12", "/dev/ttyS11"},
                          {"COM0", "COM0"},
                          {"COM1x", "COM1x"},
                          {"/dev/ttyUSB0", "/dev/ttyUSB0"}};
    for (const auto& c : cases) EXPECT_EQ(SerialPort::devicePath(c.name), c.device) << c.name;
}

TEST(SerialPortSettings, AClosedPortAnswersFalseAndKeepsTheLastFailure) {
    SerialPort port;
    EXPECT_FALSE(port.close());
    EXPECT_EQ(port.errorDesc(), "");
    EXPECT_FALSE(port.flush());
    EXPECT_EQ(port.errorDesc(), "PurgeComm failed.");
    EXPECT_EQ(port.errorCode(), std::to_string(EBADF));
    EXPECT_EQ(port.receiverPending(), 0u);
    EXPECT_FALSE(port.enableEvents(SerialPort::kEvRxChar));
    EXPECT_TRUE(port.disableEvents());
    EXPECT_EQ(port.write("x"), 0u);
    EXPECT_EQ(port.errorDesc(), "WriteFile failed in Serial:Write.");
    EXPECT_EQ(port.write(""), 0u);  // nothing to write is no failure: the last one stays
    EXPECT_EQ(port.errorDesc(), "WriteFile failed in Serial:Write.");
    EXPECT_FALSE(port.open("/no/such/port"));
    EXPECT_EQ(port.errorDesc(), "CreateFile failed in Open.");
    EXPECT_EQ(port.errorCode(), std::to_string(ENOENT));
}

TEST_F(PtyPair, OpenSetsTheDefaultsAndHoldsThePortExclusively) {
    SerialPort port;
    port.setBaud(1200);
    port.transmitBufferSize = 100;
    ASSERT_TRUE(port.open(path_)) << port.errorDesc();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.baud(), 9600u);
    EXPECT_EQ(port.byteSize(), 8);
    EXPECT_EQ(port.parity(), 0);
    EXPECT_EQ(port.stopBits(), 0);
    EXPECT_EQ(port.timeouts().readMultiplier, 500u);
    EXPECT_EQ(port.transmitBufferSize, 100u);

    SerialPort second;
    EXPECT_FALSE(second.open(path_));
    EXPECT_FALSE(second.isOpen());
    EXPECT_EQ(second.errorDesc(), "CreateFile failed in Open.");
    EXPECT_EQ(second.errorCode(), std::to_string(EBUSY));

    // Rates beyond the classic codes reach the port and read back.
    port.setBaud(14400);
    port.setParity(3);
    port.setStopBits(2);
    port.setByteSize(7);
    ASSERT_TRUE(port.setProtocol()) << port.errorDesc();
    port.setBaud(300);  // not applied: reading the port back overwrites it
    ASSERT_TRUE(port.getProtocol());
    EXPECT_EQ(port.baud(), 14400u);
    EXPECT_EQ(port.stopBits(), 2);
    // A pseudo-terminal always carries eight bits without parity, whatever it is given.
    EXPECT_EQ(port.parity(), 0);
    EXPECT_EQ(port.byteSize(), 8);

    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(second.open(path_)) << second.errorDesc();
}

TEST_F(PtyPair, BytesCrossBothWays) {
    SerialPort port;
    ASSERT_TRUE(port.open(path_));
    quickTimeouts(port);
    EXPECT_EQ(port.write(std::string("abc\0\r\n", 6)), 6u);
    EXPECT_EQ(deviceReads(6), std::string("abc\0\r\n", 6));  // raw: no line-end translation

    deviceWrites("abc");
    for (int i = 0; i < 100 && port.receiverPending() < 3; ++i) ::usleep(10000);
    EXPECT_EQ(port.receiverPending(), 3u);
    EXPECT_EQ(port.read(0), "");
    EXPECT_EQ(port.read(), "a");
    // Ten bytes asked, two waiting: the read ends on the pause after them.
    EXPECT_EQ(port.read(10), "bc");
    EXPECT_EQ(port.read(10), "");  // the total time-out ends a read that gets nothing
}

TEST_F(PtyPair, EveryArrivalCallsTheOwnerOnce) {
    std::mutex m;
    std::condition_variable cv;
    int calls = 0;
    SerialPort port([&] {
        std::lock_guard lock(m);
        ++calls;
        cv.notify_all();
    });
    ASSERT_TRUE(port.open(path_));
    ASSERT_TRUE(port.enableEvents(SerialPort::kEvRxChar));
    EXPECT_FALSE(port.enableEvents(SerialPort::kEvRxChar));
    auto waitFor = [&](int n) {
        std::unique_lock lock(m);
        return cv.wait_for(lock, std::chrono::seconds(5), [&] { return calls >= n; });
    };
    deviceWrites("abc");
    ASSERT_TRUE(waitFor(1));
    deviceWrites("d");
    ASSERT_TRUE(waitFor(2));
    quickTimeouts(port);
    EXPECT_EQ(port.read(10), "abcd");
    EXPECT_TRUE(port.disableEvents());
    EXPECT_FALSE(port.eventsEnabled());
    // Watching for other events only: arrivals call nobody.
    ASSERT_TRUE(port.enableEvents(0x0004));
    deviceWrites("e");
    ::usleep(100000);
    {
        std::lock_guard lock(m);
        EXPECT_EQ(calls, 2);
    }
    // Closing stops the watch; so would the destructor.
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.eventsEnabled());
}

}  // namespace
