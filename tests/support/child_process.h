// Runs a piece of a test in a child process, as another program on the same machine would run it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace navo::test {

// The exit status `work` returns in a forked child; -1 when the child did not exit by itself.
inline int exitStatusInChild(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(work());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace navo::test
