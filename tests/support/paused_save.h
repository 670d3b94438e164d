// Another program whose save of a kept file stops between its identity check and its write, while it
// holds the file for the save: a forked child that runs `work` (which saves), tells the test when the
// save reached the pause, and goes on when the test lets it. The child's exit status is what `work`
// returns. A child made with PauseByHand stops instead wherever its `work` calls the pause it is given
// (at a question, say), as often as it calls it.
//
// Start it before the test's own program takes a lock: a child forked later would share that lock.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <functional>

#include "core/platform/kept_file.h"

namespace navo::test {

class PausedSave {
  public:
    struct PauseByHand {};

    explicit PausedSave(const std::function<int()>& work)
        : PausedSave(PauseByHand{}, [&work](const std::function<void()>& pause) {
              setKeptSavePauseForTesting([pause](const std::filesystem::path&) { pause(); });
              return work();
          }) {}
    PausedSave(PauseByHand, const std::function<int(const std::function<void()>& pause)>& work) {
        int paused[2] = {-1, -1};
        int resume[2] = {-1, -1};
        if (::pipe(paused) != 0 || ::pipe(resume) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(paused[0]);
            ::close(resume[1]);
            const std::function<void()> pause = [&] {
                char go = 1;
                if (::write(paused[1], &go, 1) != 1 || ::read(resume[0], &go, 1) != 1) ::_exit(100);
            };
            ::_exit(work(pause));
        }
        ::close(paused[1]);
        ::close(resume[0]);
        paused_ = paused[0];
        resume_ = resume[1];
    }
    ~PausedSave() {
        resume();
        exitStatus();
        if (paused_ >= 0) ::close(paused_);
    }
    PausedSave(const PausedSave&) = delete;
    PausedSave& operator=(const PausedSave&) = delete;

    // Waits until the child is at its (next) pause; false when the child ended before it.
    bool waitUntilPaused() {
        char go = 0;
        return paused_ >= 0 && ::read(paused_, &go, 1) == 1;
    }
    // Lets the child go on from its pause.
    void resume() {
        if (resume_ < 0) return;
        const char go = 1;
        // A child that is gone must not end the test with SIGPIPE.
        struct sigaction ignore {};
        struct sigaction before {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &before);
        [[maybe_unused]] const auto written = ::write(resume_, &go, 1);
        ::sigaction(SIGPIPE, &before, nullptr);
    }
    // The child's exit status once it has ended; -1 when it did not exit by itself. A child still
    // waiting at a pause then is ended.
    int exitStatus() {
        if (resume_ >= 0) {
            ::close(resume_);
            resume_ = -1;
        }
        if (child_ <= 0) return status_;
        int status = 0;
        if (::waitpid(child_, &status, 0) == child_ && WIFEXITED(status)) status_ = WEXITSTATUS(status);
        child_ = -1;
        return status_;
    }

  private:
    pid_t child_ = -1;
    int paused_ = -1;
    int resume_ = -1;
    int status_ = -1;
};

}  // namespace navo::test
