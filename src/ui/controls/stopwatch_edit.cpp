/*
 * Adds up the time of several runs and writes it into the edit. The refresh timer doubles as the
 * running flag, start_ holds the beginning of the present run and accumulated_ the sum of the
 * finished ones; the text is worked out afresh from these at each timeout.
 */
#include "ui/controls/stopwatch_edit.h"

#include <QTime>
#include <cmath>

namespace navo {

TIMERSLE::TIMERSLE(QWidget* parent) : RIGHTSLE(parent) {
    connect(&timer_, &QTimer::timeout, this, &TIMERSLE::TIMER);
}

double TIMERSLE::runSeconds() const {
    if (!start_) return 0;
    return std::max(0.0, std::chrono::duration<double>(clock() - *start_).count());
}

void TIMERSLE::START() {
    if (timer_.isActive()) return;
    start_ = clock();
    timer_.start(std::max(0, interval_));
    TIMER();
}

void TIMERSLE::STOP() {
    if (!timer_.isActive()) return;
    timer_.stop();
    // Must come before start_ is cleared, as runSeconds() gives 0 from then on. The fraction is
    // dropped: a run of 59.9 s adds 59.
    accumulated_ += static_cast<std::int64_t>(runSeconds());
    start_.reset();
}

void TIMERSLE::RESET() {
    // STOP adds the open run to the sum, so the sum is zeroed only afterwards.
    STOP();
    accumulated_ = 0;
    start_.reset();
    setText(QStringLiteral("0"));
}

void TIMERSLE::TIMER() {
    const double run = runSeconds();
    switch (style_) {
        case 0:
            setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
            break;
        case 1:
            setText(QString::number(accumulated_ + static_cast<std::int64_t>(run)));
            break;
        case 2:
            setText(QString::number((accumulated_ + static_cast<std::int64_t>(run)) / 60));
            break;
        case 3:
            // With 100 s in all, 1.6667 minutes becomes 166.67, rounds to 167 and is shown as
            // 1.67.
            setText(QString::number(
                std::round((static_cast<double>(accumulated_) + run) / 60.0 * 100.0) / 100.0, 'f', 2));
            break;
        default:
            break;
    }
}

}  // namespace navo
