#include "core/platform/launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace navo {

namespace {

// Programs whose launcher object is gone while they still ran: reaped whenever a launcher is used, so
// that they do not linger as zombies.
std::mutex orphansMutex;
std::vector<pid_t> orphans;

void reapOrphans() {
    std::lock_guard lock(orphansMutex);
    std::erase_if(orphans, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void adopt(pid_t pid) {
    std::lock_guard lock(orphansMutex);
    orphans.push_back(pid);
}

// Starts `arguments` as a new process; 0 with `pid` set, or the error number. The program starts in a
// session of its own (so it and what it starts form one process group), with default signal handling
// and an empty signal mask, and inherits no open file of ours but the standard three; its output and
// error output go to `output` when one is given (/dev/null for a quiet program), else to ours; with
// `outputPipe` (the writing end of a pipe) its output goes there and its error output to /dev/null.
int startProcess(const std::vector<std::string>& arguments, bool searchPath, const char* output, pid_t& pid,
                 int outputPipe = -1) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputPipe >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputPipe, STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    } else if (output) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output, O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    const int rc = searchPath ? posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ)
                              : posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc;
}

bool searchesPath(const std::vector<std::string>& arguments) {
    return arguments.front().find('/') == std::string::npos;
}

}  // namespace

std::string LASTPROCERRORASTEXT() {
    return std::strerror(errno);
}

TKTASK::~TKTASK() {
    forgetChild();
    reapOrphans();
}

void TKTASK::forgetChild() {
    if (pid_ > 0 && !ended_) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == 0) adopt(pid_);
    }
}

void TKTASK::COMMANDLINE(std::vector<std::string> arguments) {
    if (arguments.empty() || arguments.front().empty()) return;
    taskName_ = arguments.front();
    commandLine_ = std::move(arguments);
}

void TKTASK::TASKNAME(std::string name) {
    if (!name.empty()) taskName_ = std::move(name);
}

bool TKTASK::LAUNCH() {
    if (commandLine_.empty()) return false;
    return spawn(commandLine_, searchesPath(commandLine_));
}

bool TKTASK::LAUNCH1() {
    if (taskName_.empty()) return false;
    return spawn({taskName_}, false);
}

bool TKTASK::spawn(const std::vector<std::string>& arguments, bool searchPath) {
    reapOrphans();
    pid_t pid = 0;
    const int rc =
        startProcess(arguments, searchPath, outputFile_.empty() ? nullptr : outputFile_.c_str(), pid);
    if (rc != 0) {
        errno = rc;
        errorText_ = LASTPROCERRORASTEXT();
        return false;
    }
    forgetChild();
    pid_ = pid;
    ended_ = false;
    exitCode_ = STILL_ACTIVE;
    return true;
}

bool TKTASK::ISTASK() {
    if (pid_ <= 0) return false;
    if (ended_) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == 0) return true;
    ended_ = true;
    if (r == pid_ && WIFEXITED(status))
        exitCode_ = static_cast<std::uint32_t>(WEXITSTATUS(status));
    else if (r == pid_ && WIFSIGNALED(status))
        exitCode_ = 128u + static_cast<std::uint32_t>(WTERMSIG(status));
    else
        exitCode_ = 0;  // reaped elsewhere: its code is lost
    return false;
}

std::uint32_t TKTASK::RETURNCODE() {
    ISTASK();
    return exitCode_;
}

bool startOpener(const std::vector<std::string>& arguments, std::chrono::milliseconds settle) {
    if (arguments.empty() || arguments.front().empty()) return false;
    reapOrphans();
    pid_t pid = 0;
    if (startProcess(arguments, searchesPath(arguments), "/dev/null", pid) != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + settle;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    // Still running (an opener that waits for the program it started): reaped as soon as it ends.
    std::thread([pid] {
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

std::optional<std::string> runForOutput(const std::vector<std::string>& arguments,
                                        std::chrono::milliseconds timeout) {
    if (arguments.empty() || arguments.front().empty()) return std::nullopt;
    reapOrphans();
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    pid_t pid = 0;
    const int rc = startProcess(arguments, searchesPath(arguments), nullptr, pid, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (rc != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    // Read until the program closes its output or the time is up; a program past its time is ended
    // with the processes it started.
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool timedOut = false;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{pipeEnds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    if (timedOut) ::kill(-pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

bool runToEnd(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
              const std::function<void()>& whileWaiting) {
    if (arguments.empty() || arguments.front().empty()) return false;
    reapOrphans();
    pid_t pid = 0;
    if (startProcess(arguments, searchesPath(arguments), "/dev/null", pid) != 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (true) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            // The program leads its own process group: end its helpers too, not only the program.
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (whileWaiting) whileWaiting();
    }
}

OpenerWatch::Outcome OpenerWatch::start(const std::vector<std::string>& arguments,
                                        const std::filesystem::path& output) {
    task_.COMMANDLINE(arguments);
    task_.OUTPUTFILE(output);
    deadline_ = std::chrono::steady_clock::now() + patience_;
    outcome_ = task_.LAUNCH() ? Outcome::Waiting : Outcome::Failed;
    return outcome_;
}

OpenerWatch::Outcome OpenerWatch::look() {
    if (outcome_ != Outcome::Waiting) return outcome_;
    if (!task_.ISTASK())
        outcome_ = task_.RETURNCODE() == 0 ? Outcome::Shown : Outcome::Failed;
    else if (std::chrono::steady_clock::now() >= deadline_)
        outcome_ = Outcome::Shown;
    return outcome_;
}

}  // namespace navo
