// One transfer at a time on a worker thread, for the update windows: the work runs off the GUI
// thread with TransferEvents whose status texts and byte counts arrive on the GUI thread, and its
// finishing step runs on the GUI thread too. Destroying the job cancels a running transfer and waits
// for it, so no work outlives its window.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "core/update/update_client.h"

class QProgressBar;

namespace navo {

// Shows a transfer's progress on `bar` (whose range is 0..1000 while the size is known): a busy bar
// while the total is unknown (0), else the share done.
void showTransferProgress(QProgressBar& bar, std::uint64_t done, std::uint64_t total);
// Puts `bar` back to empty, with its range for a known size.
void resetTransferProgress(QProgressBar& bar);

class BackgroundJob : public QObject {
    Q_OBJECT
  public:
    // The work: runs on the worker thread and returns the step that finishes it on the GUI thread.
    using Work = std::function<std::function<void()>(const TransferEvents& events)>;

    explicit BackgroundJob(QObject* parent = nullptr) : QObject(parent) {}
    ~BackgroundJob() override;

    bool running() const { return running_; }
    // Starts `work`; false (and nothing started) while another work runs.
    bool start(Work work);
    // Asks the running transfer to stop; its finishing step still runs.
    void cancel() { cancel_ = true; }
    // Cancels and waits for the worker; the finishing step of a cancelled work does not run.
    void stopAndWait();

  signals:
    void statusChanged(const QString& text);
    void progressChanged(quint64 done, quint64 total);
    void runningChanged(bool running);

  private:
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
    std::atomic<bool> progressPosted_{false};
    bool running_ = false;
    std::uint64_t generation_ = 0;  // which start a finishing step belongs to (GUI thread only)
};

}  // namespace navo
