// A stopwatch in an edit (`TIMERSLE`): it shows the time of day or the time of its runs (seconds,
// whole minutes or minutes with two decimals), refreshed by a timer of its own. Runs are measured on a
// monotonic clock, so a run across midnight or a change of the system time counts right, and each
// finished run adds its whole seconds.
#pragma once

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>

#include "ui/common/side_button_edits.h"

namespace navo {

class TIMERSLE : public RIGHTSLE {
    Q_OBJECT
  public:
    using Clock = std::chrono::steady_clock;
    explicit TIMERSLE(QWidget* parent = nullptr);

    // Starts a run (nothing while one runs) and shows the value at once.
    void START();
    // Ends the run and adds its whole seconds.
    void STOP();
    // Stops, forgets every run and shows 0.
    void RESET();
    // `TIMER`: shows the value of the present style now.
    void TIMER();
    // `INTERVAL`: the refresh period in milliseconds, from the next start on.
    void INTERVAL(int milliseconds) { interval_ = milliseconds; }
    // `STYLE`: 0 time of day, 1 seconds, 2 whole minutes, 3 minutes with two decimals.
    void STYLE(int style) { style_ = style; }

    bool running() const { return timer_.isActive(); }
    std::int64_t accumulatedSeconds() const { return accumulated_; }
    // The clock runs are measured on; tests give their own.
    std::function<Clock::time_point()> clock = [] { return Clock::now(); };

  private:
    double runSeconds() const;
    QTimer timer_;
    std::int64_t accumulated_ = 0;
    std::optional<Clock::time_point> start_;
    int style_ = 1;
    int interval_ = 500;
};

}  // namespace navo
