// TKTASK: starts another program as a separate process, without waiting for it, and answers later
// whether it still runs and how it ended. Programs are started from an argument list, never through a
// shell, so a file name with blanks or shell characters reaches the program as one argument.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace navo {

class TKTASK {
  public:
    // RETURNCODE() while the program runs (no exit code on Linux can have this value).
    static constexpr std::uint32_t STILL_ACTIVE = 259;

    TKTASK() = default;
    // The started program keeps running; it is reaped in the background when it ends.
    ~TKTASK();
    TKTASK(const TKTASK&) = delete;
    TKTASK& operator=(const TKTASK&) = delete;

    // The program (a path, or a name looked up along PATH) and its arguments. An empty list is ignored.
    // The program also becomes the task name.
    void COMMANDLINE(std::vector<std::string> arguments);
    const std::vector<std::string>& COMMANDLINE() const { return commandLine_; }
    // A program file started by LAUNCH1; an empty name is ignored.
    void TASKNAME(std::string name);
    const std::string& TASKNAME() const { return taskName_; }
    // Where the program's output and error output go (appended to the file, which is made readable by
    // its owner only); empty, as at first: to the program's own.
    void OUTPUTFILE(std::filesystem::path file) { outputFile_ = std::move(file); }

    // Starts the command line; false (with errorText() set) when it could not be started, and when no
    // command line is set. A second start forgets the first program (which keeps running).
    bool LAUNCH();
    bool CREATE() { return LAUNCH(); }
    // Starts the task name as a program file without arguments and without a PATH search.
    bool LAUNCH1();

    // True while the started program runs; false before a start and once it has ended, whatever its
    // exit code.
    bool ISTASK();
    bool STILLRUNNING() { return ISTASK(); }
    bool RUNNING() { return ISTASK(); }
    // STILL_ACTIVE while the program runs, its exit code once it has ended (128 + the signal number when
    // a signal ended it), 0 before any start.
    std::uint32_t RETURNCODE();

    // The process id of the started program (its first thread has the same id); 0 before a start.
    pid_t PROCESSID() const { return pid_; }
    pid_t TASKID() const { return pid_; }
    pid_t THREADID() const { return pid_; }
    pid_t HANDLE() const { return pid_; }

    // The system's text for the last failed start; empty until a start fails.
    const std::string& errorText() const { return errorText_; }

  private:
    bool spawn(const std::vector<std::string>& arguments, bool searchPath);
    void forgetChild();

    std::vector<std::string> commandLine_;
    std::string taskName_;
    std::filesystem::path outputFile_;
    std::string errorText_;
    pid_t pid_ = 0;
    bool ended_ = false;
    std::uint32_t exitCode_ = 0;
};

// Runs a program to its end: `arguments` as for TKTASK::COMMANDLINE, its output discarded. A program
// still running after `timeout` is killed together with the processes it started. True only when it
// started and ended with exit code 0.
// `whileWaiting`, when given, runs between the looks at the program (every 20 ms), so a caller with a
// window can keep it painted.
bool runToEnd(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
              const std::function<void()>& whileWaiting = {});

// Runs a program to its end and returns what it wrote to its output (its error output discarded);
// nothing when it could not start, ended with a non-zero exit code or still ran after `timeout` (it is
// then killed together with the processes it started).
std::optional<std::string> runForOutput(const std::vector<std::string>& arguments,
                                        std::chrono::milliseconds timeout);

// Starts an opener (such as the desktop's xdg-open) and waits up to `settle` for it to finish, as an
// opener hands the file to a program and ends. False when it could not start or ended with a non-zero
// exit code (no program for the file, the program failed to start). One still running after `settle`
// counts as started; it is reaped by a background waiter the moment it ends, so it never lingers as a
// zombie.
bool startOpener(const std::vector<std::string>& arguments, std::chrono::milliseconds settle);

// An opener (such as the desktop's xdg-open) watched without waiting for it: started, then looked at
// now and then by its caller (a window's timer), so nothing blocks meanwhile. It failed when it could
// not start or ended with a non-zero exit code within `patience`; it showed its file when it ended with
// 0, and counts as showing it when it still runs after `patience` (an opener that waits for the program
// it started): it is then left to run, and reaped when it ends.
class OpenerWatch {
  public:
    enum class Outcome { Waiting, Shown, Failed };
    explicit OpenerWatch(std::chrono::milliseconds patience) : patience_(patience) {}
    // Starts the opener: Failed when it could not start, else Waiting. Its output and error output go to
    // `output` when one is given.
    Outcome start(const std::vector<std::string>& arguments, const std::filesystem::path& output = {});
    // How it fares now; Shown and Failed are final.
    Outcome look();

  private:
    TKTASK task_;
    std::chrono::milliseconds patience_;
    std::chrono::steady_clock::time_point deadline_{};
    Outcome outcome_ = Outcome::Failed;
};

// The system's message text for the calling thread's last error (errno).
std::string LASTPROCERRORASTEXT();

}  // namespace navo
