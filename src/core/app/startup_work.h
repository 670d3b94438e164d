// The start-up's work that the log-in window does not need before it shows: the shipped templates
// copied into the data root and, when the user table is missing, the table with its default user, whose
// password hash costs a noticeable time by design; and the clean-up of the temporary files that
// interrupted writes of earlier runs left, a walk that grows with the data root. `prepare` and
// `prepareCleanup` decide what there is to do; the work runs on worker threads from `launch`, which the
// log-in window calls once it has been painted, so none of it competes with the window's own start.
// Whatever needs those files (the log-in's password check, the shell) calls `finish` first, which
// launches the work if nothing has; nothing waits for the clean-up but the end of the program (the
// start-up hands it to the session, see `releaseCleanup`).
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/platform/folders.h"

namespace navo {

class StartupWork {
  public:
    StartupWork() = default;
    // Runs and waits for the work: a program that ends early still ends with every file in place.
    ~StartupWork();
    StartupWork(const StartupWork&) = delete;
    StartupWork& operator=(const StartupWork&) = delete;

    // Decides the work on `folders` (the worker keeps its own copy and touches nothing else); nothing
    // runs yet.
    // `baseDataFolderMade`: the start has just made the base farm's Data folder, which the sample
    // rations go into (`copyShippedTemplates`).
    void prepare(const Folders& folders, bool baseDataFolderMade = false);
    // Starts the prepared work on its worker thread; once only, later calls do nothing.
    void launch();
    // Adds the clean-up to the prepared work, once per start: the program's temporary files in the
    // folders it writes that were last changed before `since` (this instance's start) and that no
    // running write holds (`removeStaleTempFilesIn`). Call after `prepare`.
    void prepareCleanup(std::filesystem::file_time_type since);
    // `prepare` and `launch` at once.
    void start(const Folders& folders);
    // True once the work has been launched (or there is none).
    bool launched() const { return !pending_ && !cleanupSince_; }
    // True when the work writes the user table: until then the table's one user is the default user.
    bool makesUserTable() const { return makesUserTable_; }
    // True once `finish` has nothing left to wait for.
    bool done() const;
    // Waits for the worker (launching the work first if nothing has) without telling anything; not for
    // the clean-up.
    void wait();
    // Waits for the clean-up (launching the work first if nothing has): how many files it removed, 0
    // when there was none to run.
    std::size_t waitForCleanup();
    // Hands the launched clean-up over to an owner that lives to the end of the program, which waits
    // for it then; this object no longer waits for it. Empty when none was launched.
    std::future<std::size_t> releaseCleanup() { return std::move(cleanup_); }
    // Waits for the work, tells the user once what failed, and brings the base farm's ration register
    // up to date with the copied sample rations. Runs once; later calls return at once.
    void finish(Prompter& prompter);

  private:
    struct Outcome {
        std::vector<std::string> notCopied;  // the shipped files that could not be copied
        std::string sameNamed;               // the notice on shipped names that more than one file answers to
        bool userTableFailed = false;
    };
    static Outcome run(const Folders& folders, bool makeUserTable, bool baseDataFolderMade);

    Folders folders_;
    bool makesUserTable_ = false;
    bool baseDataFolderMade_ = false;
    bool finished_ = true;
    bool pending_ = false;  // prepared and not yet launched
    std::future<Outcome> outcome_;
    std::optional<std::filesystem::file_time_type> cleanupSince_;  // prepared and not yet launched
    std::future<std::size_t> cleanup_;
};

}  // namespace navo
