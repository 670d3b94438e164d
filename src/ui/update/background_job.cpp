/*
 * Runs one piece of work on a std::thread and brings its results back to the GUI thread as queued
 * calls on the job object. Status texts, byte counts and the finishing step all take that path,
 * while cancelling travels the other way through an atomic flag. A generation number, raised by
 * each start and each stop, tells a finishing step whether its run still counts.
 */
#include "ui/update/background_job.h"

#include <QProgressBar>
#include <algorithm>

#include <QMetaObject>

namespace navo {

namespace {
constexpr int kBarSteps = 1000;
}  // namespace

void showTransferProgress(QProgressBar& bar, std::uint64_t done, std::uint64_t total) {
    if (total == 0) {
        bar.setRange(0, 0);
        return;
    }
    bar.setRange(0, kBarSteps);
    // Multiplied before dividing, as the integer share would otherwise be 0 until the end: 300 of
    // 1200 bytes gives 300000 / 1200 = 250. A count beyond the total shows as full.
    bar.setValue(static_cast<int>(std::min(done, total) * kBarSteps / total));
}

void resetTransferProgress(QProgressBar& bar) {
    bar.setRange(0, kBarSteps);
    bar.setValue(0);
}

BackgroundJob::~BackgroundJob() {
    stopAndWait();
}

bool BackgroundJob::start(Work work) {
    if (running_) return false;
    // Assigning to a std::thread that is still joinable ends the program.
    if (worker_.joinable()) worker_.join();
    cancel_ = false;
    done_ = 0;
    total_ = 0;
    running_ = true;
    const std::uint64_t generation = ++generation_;
    emit runningChanged(true);
    worker_ = std::thread([this, generation, work = std::move(work)] {
        TransferEvents events;
        events.cancel = &cancel_;
        events.status = [this](std::string_view text) {
            // The view may not outlive this call, so the queued notice carries its own copy.
            const QString copy = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            QMetaObject::invokeMethod(
                this, [this, copy] { emit statusChanged(copy); }, Qt::QueuedConnection);
        };
        events.progress = [this](std::uint64_t done, std::uint64_t total) {
            done_ = done;
            total_ = total;
            // One pending notice at a time: the GUI reads the latest counts when it gets to it.
            if (progressPosted_.exchange(true)) return;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Cleared before the counts are read: an update arriving after the read then
                    // posts a notice of its own.
                    progressPosted_ = false;
                    emit progressChanged(done_.load(), total_.load());
                },
                Qt::QueuedConnection);
        };
        std::function<void()> finish = work(events);
        QMetaObject::invokeMethod(
            this,
            [this, generation, finish = std::move(finish)] {
                if (generation != generation_) return;  // stopped and waited for already
                if (worker_.joinable()) worker_.join();
                running_ = false;
                emit runningChanged(false);
                // Runs last, with the worker joined and running_ false, so the step may start the
                // next work itself.
                if (finish) finish();
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundJob::stopAndWait() {
    cancel_ = true;
    // Raised before the join, so a finishing step already queued finds itself outdated: one from
    // run 1 meets generation 2 and returns. That step would have cleared running_, hence the
    // clearing below.
    ++generation_;
    if (worker_.joinable()) worker_.join();
    if (running_) {
        running_ = false;
        emit runningChanged(false);
    }
}

}  // namespace navo
