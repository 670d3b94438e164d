/*
 * Passes each timeout of a 100 ms timer to a container held by reference, which must outlive this
 * object.
 */
#include "ui/controls/timed_method_timer.h"

namespace navo {

TimedMethodTimer::TimedMethodTimer(TimedMethodContainer& container, QObject* parent)
    : QObject(parent), container_(container) {
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this] { container_.tick(); });
}

}  // namespace navo
