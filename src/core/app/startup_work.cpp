/*
 * Runs the start-up file work on two std::async workers, one for the templates and the user table,
 * one for the clean-up. The prepare methods only record what to do, launch turns each record into
 * a future, and finish collects the first worker's outcome and shows its messages on the calling
 * thread. The flags and futures have no lock, so one thread must make the calls; the workers get
 * copies of their arguments.
 */
#include "core/app/startup_work.h"

#include <exception>

#include "core/app/startup.h"
#include "core/common/messages.h"
#include "core/farms/ration_register.h"
#include "core/farms/user_table.h"
#include "core/platform/file_helpers.h"

namespace navo {

StartupWork::~StartupWork() {
    // Work prepared but never launched starts here, so destruction can block until the copying
    // ends. A clean-up that was released leaves an invalid future and is skipped.
    launch();
    if (outcome_.valid()) outcome_.wait();
    if (cleanup_.valid()) cleanup_.wait();
}

void StartupWork::prepare(const Folders& folders, bool baseDataFolderMade) {
    if (outcome_.valid()) outcome_.wait();
    if (cleanup_.valid()) cleanup_.wait();
    folders_ = folders;
    // Looked up before the worker exists, so makesUserTable() gives the same answer before, during
    // and after the write.
    makesUserTable_ = !findFileNoCase(folders.cSettingsFolder, kUserTableFileName);
    baseDataFolderMade_ = baseDataFolderMade;
    finished_ = false;
    pending_ = true;
}

void StartupWork::prepareCleanup(std::filesystem::file_time_type since) {
    cleanupSince_ = since;
}

void StartupWork::launch() {
    if (pending_) {
        pending_ = false;
        outcome_ =
            std::async(std::launch::async, &StartupWork::run, folders_, makesUserTable_, baseDataFolderMade_);
    }
    // Reads folders_, which prepare must have filled; the reset keeps a later launch from starting
    // a second clean-up.
    if (cleanupSince_) {
        cleanup_ = std::async(std::launch::async, &removeStaleTempFilesIn, folders_, *cleanupSince_);
        cleanupSince_.reset();
    }
}

void StartupWork::start(const Folders& folders) {
    prepare(folders);
    launch();
}

bool StartupWork::done() const {
    if (finished_) return true;
    // Past the first test, work that is not pending has a valid future; the zero timeout polls it
    // without blocking.
    return !pending_ && outcome_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void StartupWork::wait() {
    if (finished_) return;
    launch();
    if (outcome_.valid()) outcome_.wait();
}

std::size_t StartupWork::waitForCleanup() {
    launch();
    // Taking the result empties the future, so a second call returns 0.
    return cleanup_.valid() ? cleanup_.get() : 0;
}

StartupWork::Outcome StartupWork::run(const Folders& folders, bool makeUserTable, bool baseDataFolderMade) {
    Outcome outcome;
    std::vector<SameNamedFiles> sameNamed;
    copyShippedTemplates(folders, &outcome.notCopied, &sameNamed, baseDataFolderMade);
    if (!sameNamed.empty()) outcome.sameNamed = sameNamedFilesText(sameNamed);
    if (makeUserTable) {
        try {
            outcome.userTableFailed = !writeDefaultUserTable(folders);
        } catch (const std::exception&) {
            // No password hash could be made (the hashing library did not come up).
            outcome.userTableFailed = true;
        }
    }
    return outcome;
}

void StartupWork::finish(Prompter& prompter) {
    if (finished_) return;
    launch();
    // Set before any message box opens, so a nested call returns at once instead of taking the
    // outcome twice.
    finished_ = true;
    const Outcome outcome = outcome_.get();
    if (!outcome.notCopied.empty()) {
        std::string text = "Programla gelen şu dosyalar veri klasörüne kopyalanamadı:";
        for (const auto& f : outcome.notCopied) text += "\n" + f;
        UYARI(prompter, std::nullopt, text);
    }
    if (!outcome.sameNamed.empty()) UYARI(prompter, std::nullopt, outcome.sameNamed);
    if (outcome.userTableFailed) tellUserTableNotCreated(prompter);
    // The base register lists the sample rations that were copied.
    TEMRASDBFKONT(folders_, prompter);
}

}  // namespace navo
