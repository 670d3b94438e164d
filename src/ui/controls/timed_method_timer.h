// Drives a timed-method container from the Qt event loop: one tick every 100 ms while started.
#pragma once

#include <QObject>
#include <QTimer>

#include "core/common/timed_method.h"

namespace navo {

class TimedMethodTimer : public QObject {
    Q_OBJECT
  public:
    explicit TimedMethodTimer(TimedMethodContainer& container, QObject* parent = nullptr);

    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    const QTimer& timer() const { return timer_; }

  private:
    TimedMethodContainer& container_;
    QTimer timer_;
};

}  // namespace navo
