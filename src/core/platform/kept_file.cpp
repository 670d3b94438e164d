#include "core/platform/kept_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "core/common/atomic_file.h"
#include "core/common/deferred_prompter.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace fs = std::filesystem;

// One program's hold of one file: the shared lock, how many of its windows keep the file, and the
// identity its last save left there.
struct ProgramHold {
    RecordLock lock;
    int windows = 0;
    std::optional<FileIdentity> writtenHere;
    std::optional<FileIdentity> rewrittenHere;  // the identity of this program's last report there
};

namespace {

constexpr std::chrono::milliseconds kRetryPause{10};

// The holds of this program by side file; an entry whose last window let go is gone. A child process
// (forked) is another program: it starts with none of them.
struct ProgramHolds {
    std::mutex mutex;
    pid_t program = 0;
    std::map<fs::path, std::weak_ptr<ProgramHold>> byFile;
    std::map<fs::path, std::uint64_t> reportWrites;  // by side file: this program's reports written there
};
ProgramHolds& programHolds() {
    static ProgramHolds holds;
    return holds;
}
// Under the holds' mutex: this program's entries.
std::map<fs::path, std::weak_ptr<ProgramHold>>& thisProgramsHolds(ProgramHolds& holds) {
    if (holds.program != ::getpid()) {
        holds.byFile.clear();
        holds.reportWrites.clear();
        holds.program = ::getpid();
    }
    return holds.byFile;
}

fs::path holdKey(const fs::path& file) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    return keptFileLockName((ec ? file : absolute).lexically_normal());
}

std::function<void(const fs::path&)>& savePause() {
    static std::function<void(const fs::path&)> pause;
    return pause;
}

// The save's own lock of `file`: byte 1 of the side file, which no open takes and no rename moves. It
// waits up to `wait` for another program's save; Busy when that one held on, and the user is told.
RecordLock takeSaveLock(const fs::path& file, Prompter& prompter, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        RecordLock saving = RecordLock::takeByte(keptFileLockName(file), RecordLock::Kind::Exclusive, 1);
        if (saving.status() != RecordLock::Status::Busy) return saving;  // held, or no locks kept here
        if (std::chrono::steady_clock::now() >= deadline) {
            prompter.show(MessageKind::Warning, "Uyarı...",
                          file.filename().string() +
                              " dosyası şu anda başka bir programda kaydediliyor.\n\nDosya kaydedilmedi; "
                              "değişiklikleriniz bu pencerede duruyor. Biraz sonra tekrar kaydediniz.");
            return saving;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

// Writes `file` under the save lock `saving`: the writer's messages wait until the lock is let go.
// `done` runs, still under the lock, after a write that worked.
KeptSaveStatus writeHeld(const fs::path& file, RecordLock saving, Prompter& prompter,
                         const KeptFileTellingWriter& write, const std::function<void()>& done) {
    DeferredPrompter tell(prompter);
    if (const auto& pause = savePause()) pause(file);
    const bool wrote = write(file, tell);
    if (wrote) done();
    saving.release();
    tell.replay();
    return wrote ? KeptSaveStatus::Saved : KeptSaveStatus::Failed;
}

// An old-style writer, which tells the user itself, as a telling one.
KeptFileTellingWriter tellingItself(const KeptFileWriter& write) {
    return [&write](const fs::path& target, Prompter&) { return write(target); };
}

// A stable check number of `text` (64-bit FNV-1a), the same in every program and on every run.
std::uint64_t checkNumber(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

void setKeptSavePauseForTesting(std::function<void(const fs::path&)> pause) {
    savePause() = std::move(pause);
}

std::optional<FileIdentity> fileIdentity(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, static_cast<std::int64_t>(st.st_size),
                        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

fs::path keptFileLockName(const fs::path& file) {
    constexpr std::string_view kMark = ".kilit";
    const std::string name = file.filename().string();
    if (1 + name.size() + kMark.size() <= kMaxFileNameBytes)
        return file.parent_path() / ("." + name + std::string(kMark));
    // "~" and 16 hex digits keep two long names that begin alike apart.
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(checkNumber(name)));
    const std::size_t room = kMaxFileNameBytes - 1 - 1 - 16 - kMark.size();
    return file.parent_path() / ("." + utf8LeftBytes(name, room) + "~" + check + std::string(kMark));
}

KeptFile::KeptFile() = default;
KeptFile::~KeptFile() {
    release();
}
KeptFile::KeptFile(KeptFile&&) noexcept = default;
KeptFile& KeptFile::operator=(KeptFile&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        identity_ = std::move(other.identity_);
        hold_ = std::move(other.hold_);
        heldElsewhere_ = other.heldElsewhere_;
        heldHere_ = other.heldHere_;
        holdFailed_ = other.holdFailed_;
        other.path_.clear();
    }
    return *this;
}

void KeptFile::keep(const fs::path& file, std::optional<FileIdentity> asRead) {
    if (!path_.empty() && file == path_) {
        identity_ = asRead;
        return;
    }
    release();
    path_ = file;
    identity_ = asRead;

    ProgramHolds& holds = programHolds();
    const std::lock_guard guard(holds.mutex);
    const fs::path key = holdKey(file);
    auto& byFile = thisProgramsHolds(holds);
    if (auto shared = byFile[key].lock()) {
        // Another window of this program keeps the file: the hold is its, and another program holds
        // the file too when the hold is not this program's alone.
        hold_ = std::move(shared);
        ++hold_->windows;
        heldHere_ = true;
        heldElsewhere_ = hold_->lock.othersHold();
        return;
    }
    hold_ = std::make_shared<ProgramHold>();
    hold_->windows = 1;
    byFile[key] = hold_;
    const fs::path side = keptFileLockName(file);
    // Held alone, the lock turns shared at once; held by others, it is shared with them. A program that
    // is between its own two steps (taking it, or letting it go) holds it exclusively for a moment:
    // the tries go on for a while before the open says that it holds nothing.
    const auto deadline = std::chrono::steady_clock::now() + kKeptHoldWait;
    for (;;) {
        RecordLock lock = RecordLock::take(side, RecordLock::Kind::Exclusive);
        if (lock.status() == RecordLock::Status::Unlocked) return;  // no locks here: nothing is known
        if (lock.status() == RecordLock::Status::Held) {
            lock.share();
            hold_->lock = std::move(lock);
            return;
        }
        heldElsewhere_ = true;
        lock = RecordLock::take(side, RecordLock::Kind::Shared);
        if (lock.status() != RecordLock::Status::Busy) {
            hold_->lock = std::move(lock);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            holdFailed_ = true;
            return;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

void KeptFile::release() {
    if (hold_) {
        ProgramHolds& holds = programHolds();
        const std::lock_guard guard(holds.mutex);
        if (--hold_->windows <= 0) {
            auto& byFile = thisProgramsHolds(holds);
            const auto it = byFile.find(holdKey(path_));
            if (it != byFile.end() && it->second.lock() == hold_) byFile.erase(it);
        }
        hold_.reset();  // the last window's release lets go of the lock
    }
    path_.clear();
    identity_.reset();
    heldElsewhere_ = false;
    heldHere_ = false;
    holdFailed_ = false;
}

void KeptFile::written() {
    identity_ = fileIdentity(path_);
    if (hold_) hold_->writtenHere = identity_;
}

bool KeptFile::changedOnDisk() const {
    if (path_.empty()) return false;
    const auto now = fileIdentity(path_);
    return now && now != identity_;
}

bool KeptFile::changedByThisProgram() const {
    return changedOnDisk() && hold_ && hold_->writtenHere && fileIdentity(path_) == hold_->writtenHere;
}

KeptSaveStatus KeptFile::save(Prompter& prompter, const KeptFileTellingWriter& write,
                              std::chrono::milliseconds wait) {
    const fs::path file = path_;
    // What the user agreed to write over; nothing before a question.
    std::optional<std::optional<FileIdentity>> agreed;
    for (;;) {
        // The question comes before the hold: another program's save goes on while the user thinks.
        const auto seen = fileIdentity(file);
        if (changedOnDisk() && (!agreed || seen != *agreed)) {
            if (!mayWriteOver(prompter, *this)) return KeptSaveStatus::Declined;
            agreed = seen;
        }
        RecordLock saving = takeSaveLock(file, prompter, wait);
        if (saving.status() == RecordLock::Status::Busy) return KeptSaveStatus::Busy;
        // Another program's save that landed since is asked about before anything is written over it.
        const auto now = fileIdentity(file);
        if (now && now != identity_ && (!agreed || now != *agreed)) continue;
        return writeHeld(file, std::move(saving), prompter, write, [this] { written(); });
    }
}

KeptSaveStatus KeptFile::save(Prompter& prompter, const KeptFileWriter& write,
                              std::chrono::milliseconds wait) {
    return save(prompter, tellingItself(write), wait);
}

OverwriteQuestion existingFileQuestion(const fs::path& target) {
    return {MessageKind::Warning, "Uyarı...",
            target.filename().string() + " dosyası mevcut!\n\nÜzerine yazılsın mı?"};
}

std::optional<WriteOverConsent> askWriteOver(Prompter& prompter, const fs::path& target,
                                             const OverwriteQuestion& question) {
    const auto seen = fileIdentity(target);
    if (!seen) return WriteOverConsent{};
    std::string text = question.text;
    if (fileOpenInAnotherProgram(target)) {
        // The notice goes before the question's last line, which asks.
        const std::string notice = target.filename().string() +
                                   " dosyası şu anda başka bir programda açık: o programdaki "
                                   "değişiklikler kaybolabilir.";
        const auto last = text.rfind("\n\n");
        text = last == std::string::npos ? text + "\n\n" + notice
                                         : text.substr(0, last) + "\n\n" + notice + text.substr(last);
    }
    if (prompter.ask(question.kind, question.caption, text, Buttons::YesNoDefaultNo) != Answer::Yes)
        return std::nullopt;
    return WriteOverConsent{seen};
}

KeptSaveStatus saveKeptFileAs(KeptFile& kept, const fs::path& target, Prompter& prompter,
                              const KeptFileTellingWriter& write, const OverwriteQuestion& question,
                              std::optional<WriteOverConsent> consent, std::chrono::milliseconds wait) {
    if (!kept.empty() && kept.path() == target) {
        if (!consent && !askWriteOver(prompter, target, question)) return KeptSaveStatus::Declined;
        return kept.save(prompter, write, wait);
    }
    KeptFile next;
    for (;;) {
        if (!consent) consent = askWriteOver(prompter, target, question);
        if (!consent) return KeptSaveStatus::Declined;
        if (next.empty()) next.keep(target, consent->seen);
        RecordLock saving = takeSaveLock(target, prompter, wait);
        if (saving.status() == RecordLock::Status::Busy) return KeptSaveStatus::Busy;
        // A file made or saved there since the question is asked about again; one that is gone is
        // written anew.
        const auto now = fileIdentity(target);
        if (now && now != consent->seen) {
            consent.reset();
            continue;
        }
        const KeptSaveStatus status =
            writeHeld(target, std::move(saving), prompter, write, [&next] { next.written(); });
        if (status == KeptSaveStatus::Saved) kept = std::move(next);
        return status;
    }
}

KeptSaveStatus saveKeptFileAs(KeptFile& kept, const fs::path& target, Prompter& prompter,
                              const KeptFileWriter& write) {
    return saveKeptFileAs(kept, target, prompter, tellingItself(write), existingFileQuestion(target),
                          WriteOverConsent{fileIdentity(target)});
}

bool mayWriteOver(Prompter& prompter, const KeptFile& kept) {
    if (!kept.changedOnDisk()) return true;
    const char* where =
        kept.changedByThisProgram() ? "bu programın başka bir penceresinde" : "başka bir programda";
    return prompter.ask(MessageKind::Warning, "Uyarı...",
                        kept.path().filename().string() + " dosyası siz açtıktan sonra " + where +
                            " değiştirildi. Üzerine yazılsın mı?",
                        Buttons::YesNoDefaultNo) == Answer::Yes;
}

bool fileOpenInAnotherProgram(const fs::path& file) {
    {
        ProgramHolds& holds = programHolds();
        const std::lock_guard guard(holds.mutex);
        auto& byFile = thisProgramsHolds(holds);
        if (const auto it = byFile.find(holdKey(file)); it != byFile.end())
            if (const auto own = it->second.lock()) return own->lock.othersHold();
    }
    // Not kept here: any hold on the file is another program's. The probe lets go at once.
    return RecordLock::take(keptFileLockName(file), RecordLock::Kind::Exclusive).status() ==
           RecordLock::Status::Busy;
}

std::optional<std::string> heldElsewhereNotice(const KeptFile& kept) {
    const std::string name = kept.path().filename().string();
    if (kept.holdFailed())
        return name +
               " dosyası açıldı, ancak açık tutulamadı: başka bir program o sırada dosyanın kilidini (." +
               name +
               ".kilit) bırakmadı.\n\nBu dosyayı şimdi açan başka bir programa burada açık olduğu "
               "söylenemez; dosyayı kapatıp yeniden açarsanız tekrar denenir.";
    if (kept.heldElsewhere())
        return name +
               " dosyası şu anda başka bir programda da açık.\n\nÖbür program dosyayı siz açtıktan sonra "
               "kaydederse, kaydettiğinizde üzerine yazılıp yazılmayacağı sorulur.";
    if (kept.heldByAnotherWindow())
        return name +
               " dosyası bu programın başka bir penceresinde de açık.\n\nÖbür pencere dosyayı "
               "kaydederse, buradan kaydettiğinizde üzerine yazılıp yazılmayacağı sorulur.";
    return std::nullopt;
}

bool KeptFile::rewrittenByProgram() const {
    return changedOnDisk() && hold_ && hold_->rewrittenHere && fileIdentity(path_) == hold_->rewrittenHere;
}

KeptSaveStatus writeProgramReport(const fs::path& file, const KeptFileWriter& write,
                                  std::chrono::milliseconds wait) {
    // The lock of a save (byte 1 of the side file), waited for as a save waits.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    RecordLock writing = RecordLock::takeByte(keptFileLockName(file), RecordLock::Kind::Exclusive, 1);
    while (writing.status() == RecordLock::Status::Busy) {
        if (std::chrono::steady_clock::now() >= deadline) return KeptSaveStatus::Busy;
        std::this_thread::sleep_for(kRetryPause);
        writing = RecordLock::takeByte(keptFileLockName(file), RecordLock::Kind::Exclusive, 1);
    }
    if (!write(file)) return KeptSaveStatus::Failed;
    const auto written = fileIdentity(file);
    ProgramHolds& holds = programHolds();
    const std::lock_guard guard(holds.mutex);
    auto& byFile = thisProgramsHolds(holds);
    const fs::path key = holdKey(file);
    ++holds.reportWrites[key];
    if (const auto it = byFile.find(key); it != byFile.end())
        if (const auto hold = it->second.lock()) {
            hold->writtenHere = written;
            hold->rewrittenHere = written;
        }
    return KeptSaveStatus::Saved;
}

std::uint64_t programReportWrites(const fs::path& file) {
    ProgramHolds& holds = programHolds();
    const std::lock_guard guard(holds.mutex);
    thisProgramsHolds(holds);
    const auto it = holds.reportWrites.find(holdKey(file));
    return it == holds.reportWrites.end() ? 0 : it->second;
}

}  // namespace navo
