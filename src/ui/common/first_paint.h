// Runs a function once, right after a window has been painted for the first time: the moment a user
// first sees it. The start-up benchmark reads that moment from the program and from a bare dialog.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

namespace navo {

class FirstPaintWatch final : public QObject {
  public:
    FirstPaintWatch(QWidget& window, std::function<void()> painted)
        : QObject(&window), painted_(std::move(painted)) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window paints itself and then its children in one pass; the function runs once that
        // pass is over.
        if (event->type() == QEvent::Paint && painted_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(painted_, nullptr));
        }
        return false;
    }

  private:
    std::function<void()> painted_;
};

// Prints "painted <nanoseconds>", the steady clock's time, which another process on the machine reads
// on the same clock.
inline void printPaintTime() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("painted %lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
    std::fflush(stdout);
}

}  // namespace navo
