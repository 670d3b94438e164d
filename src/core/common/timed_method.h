// A ticker that calls methods of registered clients, each registration at its own period. A driver
// calls `tick()` every 100 ms; each tick adds 0.1 s to every registration that is switched on, and a
// registration whose gathered time reaches its period is served and starts again from 0.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

// An object whose methods can be called by name from a `TimedMethodContainer`.
class TimedClient {
  public:
    virtual ~TimedClient() = default;
    // Runs the named method; false when the client has no such method.
    virtual bool callTimedMethod(std::string_view method) = 0;
};

// `JSTIMEDMETHOD`: one registration's method, period, switch and gathered time.
class TimedMethod {
  public:
    static constexpr double kTickSeconds = 0.1;

    std::string methodName = "timerEvent";  // `METHODNAME`: the client's method to call
    double frequency = 1.0;                 // `TIMERFREQUENCY`: seconds between calls
    bool onOff = true;                      // `ONOFF`: whether the registration is served
    double elapsed = 0.0;                   // seconds gathered toward the next call

    // `COUNTDOWN`: seconds left until the next call; 0 when switched off.
    double countdown() const { return onOff ? frequency - elapsed : 0.0; }
    // `ISTIMETOSEND`: true, and the gathered time back to 0, when switched on and due.
    bool isTimeToSend();
};

// `JSTIMERCONTAINER`: registrations of clients, served in the order they were made. Clients are held
// weakly; a client that is gone, or lacks its method, is dropped when it falls due.
class TimedMethodContainer {
  public:
    // `REGISTERCLIENT`: false for an empty client.
    bool registerClient(const std::shared_ptr<TimedClient>& client, std::optional<std::string> method = {},
                        std::optional<double> frequency = {}, std::optional<bool> onOff = {});
    // `GETOBJECTELEMENT`: the 1-based position of the first registration of that client and method, or 0.
    std::size_t objectElement(const TimedClient* client, std::string_view method) const;
    // `ENABLETIMER`
    void enableTimer(const TimedClient* client, std::string_view method, bool onOff);
    // `GETCOUNTDOWN`: 0 when the pair is not registered.
    double countdown(const TimedClient* client, std::string_view method) const;
    // `UNREGISTERCLIENT`: removes the first registration of that pair; false when there is none.
    bool unregisterClient(const TimedClient* client, std::string_view method);
    // `RECEIVETIMER`: one tick of 0.1 s. A client's method may register or unregister meanwhile.
    void tick();

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<TimedClient> client;
        const TimedClient* identity;  // compared only, never followed
        TimedMethod method;
    };
    std::vector<Entry> entries_;
};

}  // namespace navo
