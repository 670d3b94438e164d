#include "core/platform/kept_file.h"

#include <sys/stat.h>

namespace navo {

namespace fs = std::filesystem;

std::optional<FileIdentity> fileIdentity(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, static_cast<std::int64_t>(st.st_size),
                        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

fs::path keptFileLockName(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".kilit");
}

void KeptFile::keep(const fs::path& file, std::optional<FileIdentity> asRead) {
    if (!path_.empty() && file == path_) {
        identity_ = asRead;
        return;
    }
    release();
    path_ = file;
    identity_ = asRead;
    const fs::path side = keptFileLockName(file);
    // Held alone, the lock turns shared at once; held by others, it is shared with them. A program that
    // is between its own two steps holds it exclusively for a moment: a few more tries find it shared.
    for (int round = 0; round < 8; ++round) {
        RecordLock lock = RecordLock::take(side, RecordLock::Kind::Exclusive);
        if (lock.status() == RecordLock::Status::Unlocked) return;  // no locks here: nothing is known
        if (lock.status() == RecordLock::Status::Held) {
            lock.share();
            hold_ = std::move(lock);
            return;
        }
        heldElsewhere_ = true;
        lock = RecordLock::take(side, RecordLock::Kind::Shared);
        if (lock.status() != RecordLock::Status::Busy) {
            hold_ = std::move(lock);
            return;
        }
    }
}

void KeptFile::release() {
    hold_.release();
    path_.clear();
    identity_.reset();
    heldElsewhere_ = false;
}

void KeptFile::written() {
    identity_ = fileIdentity(path_);
}

bool KeptFile::changedOnDisk() const {
    if (path_.empty()) return false;
    const auto now = fileIdentity(path_);
    return now && now != identity_;
}

bool mayWriteOver(Prompter& prompter, const KeptFile& kept) {
    if (!kept.changedOnDisk()) return true;
    return prompter.ask(
               MessageKind::Warning, "Uyarı...",
               kept.path().filename().string() +
                   " dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine yazılsın mı?",
               Buttons::YesNoDefaultNo) == Answer::Yes;
}

std::optional<std::string> heldElsewhereNotice(const KeptFile& kept) {
    if (!kept.heldElsewhere()) return std::nullopt;
    return kept.path().filename().string() +
           " dosyası şu anda başka bir programda da açık.\n\nÖbür program dosyayı siz açtıktan sonra "
           "kaydederse, kaydettiğinizde üzerine yazılıp yazılmayacağı sorulur.";
}

}  // namespace navo
