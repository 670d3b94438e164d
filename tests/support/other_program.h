// Another program on the same machine, alive beside the test: a forked child that runs the test's steps
// one at a time when the test asks, each answering with a small number, until the test ends it. What a
// step makes lives in the child alone (objects the test holds empty are filled there), so the test plays
// two programs that share a data root, each with its own files open and its own locks.
//
// Start it before the test's own program takes a lock: a child forked later would share that lock.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace navo::test {

class OtherProgram {
  public:
    explicit OtherProgram(std::vector<std::function<int()>> steps) {
        int ask[2] = {-1, -1};
        int answer[2] = {-1, -1};
        if (::pipe(ask) != 0 || ::pipe(answer) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ask[1]);
            ::close(answer[0]);
            std::size_t next = 0;
            char go = 0;
            while (::read(ask[0], &go, 1) == 1 && next < steps.size()) {
                const auto result = static_cast<unsigned char>(steps[next++]());
                if (::write(answer[1], &result, 1) != 1) break;
            }
            ::_exit(0);
        }
        ::close(ask[0]);
        ::close(answer[1]);
        ask_ = ask[1];
        answer_ = answer[0];
    }
    ~OtherProgram() {
        if (ask_ >= 0) ::close(ask_);
        if (answer_ >= 0) ::close(answer_);
        int status = 0;
        if (child_ > 0) ::waitpid(child_, &status, 0);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Runs the next step in the child and gives its answer; -1 when the child is gone.
    int next() {
        const char go = 1;
        unsigned char result = 0;
        if (ask_ < 0) return -1;
        // A child that is gone must not end the test with SIGPIPE.
        struct sigaction ignore {};
        struct sigaction before {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &before);
        const bool asked = ::write(ask_, &go, 1) == 1;
        ::sigaction(SIGPIPE, &before, nullptr);
        if (!asked || ::read(answer_, &result, 1) != 1) return -1;
        return result;
    }

  private:
    pid_t child_ = -1;
    int ask_ = -1;
    int answer_ = -1;
};

}  // namespace navo::test
