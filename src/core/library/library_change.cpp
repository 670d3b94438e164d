#include "core/library/library_change.h"

#include <sys/stat.h>

#include <optional>
#include <sstream>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/common/regular_file.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// How a file takes part in a change.
enum class Part { Replaced, Made, Removed };

struct Entry {
    fs::path file;
    Part part = Part::Replaced;
};

// A change as its journal names it.
struct Journal {
    std::vector<Entry> entries;
    bool undo = false;  // the change is being undone
};

// The journal's lines: a file's name alone for a file that is replaced (all that the journals of
// earlier versions hold), "/yeni <name>" for a file the change makes, "/sil <name>" for one it removes,
// and a last line "/geri" once the change is being undone. No file name holds a "/".
constexpr std::string_view kMadeLine = "/yeni ";
constexpr std::string_view kRemovedLine = "/sil ";
constexpr std::string_view kUndoLine = "/geri";
constexpr std::uint64_t kJournalMaxBytes = 64 * 1024;

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(p, ec));
}

// The file of that name in the folder, in whatever letter case it is stored.
fs::path fileIn(const fs::path& folder, std::string_view name) {
    return findFileNoCase(folder, name).value_or(folder / name);
}

// The mode of a new file that takes the place of `file`: the old file's, else the usual one.
mode_t modeReplacing(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : kSharedFileMode;
}

std::string journalText(const std::vector<Entry>& entries, bool undo) {
    std::string text;
    for (const Entry& e : entries) {
        if (e.part == Part::Made) text += kMadeLine;
        if (e.part == Part::Removed) text += kRemovedLine;
        text += e.file.filename().string() + "\n";
    }
    if (undo) text += std::string(kUndoLine) + "\n";
    return text;
}

std::optional<Journal> readJournal(const fs::path& folder, const fs::path& journal, std::string* error) {
    const RegularFileRead read = readRegularFile(journal, kJournalMaxBytes);
    const auto unreadable = [&](const std::string& why) {
        if (error) *error = journal.filename().string() + ": " + why;
        return std::nullopt;
    };
    if (!read.ok()) return unreadable(regularFileProblem(read.status, kJournalMaxBytes, read.error));
    Journal j;
    std::istringstream in(read.bytes);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (line == kUndoLine) {
            j.undo = true;
            continue;
        }
        Entry e;
        if (line.starts_with(kMadeLine)) {
            e.part = Part::Made;
            line.erase(0, kMadeLine.size());
        } else if (line.starts_with(kRemovedLine)) {
            e.part = Part::Removed;
            line.erase(0, kRemovedLine.size());
        }
        if (line.empty() || line.find('/') != std::string::npos || line == "." || line == "..")
            return unreadable("tanınmayan satır");
        e.file = fileIn(folder, line);
        j.entries.push_back(std::move(e));
    }
    if (j.entries.empty()) return unreadable("dosya adı yok");
    return j;
}

bool failed(const Entry& e, const std::error_code& ec, std::string* error) {
    if (error) *error = e.file.filename().string() + ": " + ec.message();
    return false;
}

// Renames every new file over its target and removes what the change removes, in order. A file whose
// new copy is gone was renamed before: the journal is written only once every new file is stored.
bool carryForward(const std::vector<Entry>& entries, const ChangeFault& fault, std::string* error) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const fs::path staged = stagedTableName(e.file);
        std::error_code ec;
        if (fault && fault(ChangeStep::Replace, i))
            ec = std::make_error_code(std::errc::io_error);
        else if (e.part == Part::Removed)
            fs::remove(e.file, ec);
        else if (isFile(staged))
            fs::rename(staged, e.file, ec);
        if (ec) return failed(e, ec, error);
    }
    return true;
}

// Puts back, from their copies, the files the change replaced or removed, and removes the files it made.
// A file whose new copy is still there was never replaced (a rename that failed left the rest alone).
bool undoChange(const std::vector<Entry>& entries, const ChangeFault& fault, std::string* error) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const fs::path staged = stagedTableName(e.file);
        const fs::path kept = keptTableName(e.file);
        std::error_code ec;
        if (fault && fault(ChangeStep::Undo, i)) ec = std::make_error_code(std::errc::io_error);
        if (!ec && e.part == Part::Replaced && !isFile(staged) && isFile(kept)) fs::rename(kept, e.file, ec);
        if (!ec && e.part == Part::Made && !isFile(staged)) fs::remove(e.file, ec);
        if (!ec && e.part == Part::Removed && !isFile(e.file) && isFile(kept)) fs::rename(kept, e.file, ec);
        if (ec) return failed(e, ec, error);
    }
    return true;
}

// The end of a change, carried out or undone: its copies go, then its journal, each step flushed.
void endChange(const fs::path& folder, const std::vector<Entry>& entries, const fs::path& journal,
               const ChangeFault& fault) {
    syncFolder(folder);
    if (fault) fault(ChangeStep::Finish, 0);
    std::error_code ec;
    for (const Entry& e : entries) fs::remove(keptTableName(e.file), ec);
    for (const Entry& e : entries) fs::remove(stagedTableName(e.file), ec);
    if (fault) fault(ChangeStep::Finish, 1);
    fs::remove(journal, ec);
    syncFolder(folder);
}

}  // namespace

fs::path stagedTableName(const fs::path& table) {
    return table.parent_path() / (table.filename().string() + ".yeni");
}

fs::path keptTableName(const fs::path& table) {
    return table.parent_path() / (table.filename().string() + ".eski");
}

fs::path libraryJournalName(const fs::path& matrixTable) {
    return matrixTable.parent_path() / (matrixTable.filename().string() + ".degisim");
}

fs::path backupStampName(const fs::path& matrixTable) {
    return matrixTable.parent_path() / (matrixTable.filename().string() + ".yedek");
}

ChangeOutcome changeLibraryFiles(const std::vector<ChangedFile>& files, const ChangeFault& fault) {
    if (files.empty()) return ChangeOutcome::Done;
    const auto fails = [&](ChangeStep step, std::size_t i) { return fault && fault(step, i); };
    const fs::path folder = files.front().file.parent_path();
    const fs::path journal = libraryJournalName(files.front().file);
    // What the change stored before its journal; it goes again when the change stops there.
    std::vector<fs::path> stored;
    const auto notMade = [&] {
        std::error_code ec;
        for (const fs::path& f : stored) fs::remove(f, ec);
        return ChangeOutcome::NotMade;
    };

    // Every new file complete beside its target, with the mode of the file it replaces.
    std::vector<Entry> entries;
    for (const ChangedFile& f : files) {
        if (f.file.parent_path() != folder) return notMade();
        const bool old = isFile(f.file);
        if (f.kind == ChangedFile::Kind::Remove) {
            if (old) entries.push_back({f.file, Part::Removed});
            continue;
        }
        const fs::path staged = stagedTableName(f.file);
        stored.push_back(staged);
        const mode_t mode = modeReplacing(f.file);
        if (fails(ChangeStep::Stage, entries.size()) ||
            !(f.kind == ChangedFile::Kind::Copy ? copyFileAtomically(f.source, staged, nullptr, mode)
                                                : writeFileAtomically(staged, f.text, nullptr, mode)))
            return notMade();
        entries.push_back({f.file, old ? Part::Replaced : Part::Made});
    }
    // A copy of every old file but the last, for the undo of a failed rename: the last is replaced last,
    // so a failure never has to put it back. The old files themselves keep their names.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i].part == Part::Made) continue;
        const fs::path kept = keptTableName(entries[i].file);
        stored.push_back(kept);
        if (fails(ChangeStep::Keep, i) ||
            !copyFileAtomically(entries[i].file, kept, nullptr, modeReplacing(entries[i].file)))
            return notMade();
    }
    // Written whole and flushed with its folder, as every file above was: from here on a crash is
    // carried to the end of the change.
    if (fails(ChangeStep::Journal, 0) || !writeFileAtomically(journal, journalText(entries, false)))
        return notMade();

    // Once the journal exists an interrupted change is carried forward, not back: every new file then
    // lies complete and flushed beside its target, so the end takes renames within the folder alone,
    // which need no room on the disk, and it is the change the user asked for. Only a rename that
    // fails while the program runs turns the change back; the journal says so first, so that a crash
    // during the undo is undone too.
    if (carryForward(entries, fault, nullptr)) {
        endChange(folder, entries, journal, fault);
        return ChangeOutcome::Done;
    }
    if (!writeFileAtomically(journal, journalText(entries, true)) || !undoChange(entries, fault, nullptr))
        return ChangeOutcome::Pending;
    endChange(folder, entries, journal, fault);
    return ChangeOutcome::Undone;
}

LibraryChange finishLibraryChange(const fs::path& folder, LibraryType type, std::string* error) {
    const LibraryLayout& layout = libraryLayout(type);
    // The files as stored, in whatever letter case; the names beside them follow the stored names.
    const fs::path matrix = fileIn(folder, layout.matrixFile);
    const fs::path journal = libraryJournalName(matrix);
    if (!isFile(journal)) {
        // No journal: a change stopped before it, and the files are the old ones; what it stored goes.
        bool removed = false;
        std::error_code ec;
        for (const fs::path& file :
             {matrix, fileIn(folder, layout.descFile), backupStampName(folder / layout.matrixFile)})
            for (const fs::path& f : {stagedTableName(file), keptTableName(file)})
                if (isFile(f)) removed = fs::remove(f, ec) || removed;
        if (removed) syncFolder(folder);
        return LibraryChange::None;
    }
    const auto change = readJournal(folder, journal, error);
    if (!change) return LibraryChange::Failed;
    if (change->undo ? !undoChange(change->entries, {}, error) : !carryForward(change->entries, {}, error))
        return LibraryChange::Failed;
    endChange(folder, change->entries, journal, {});
    return change->undo ? LibraryChange::Undone : LibraryChange::Completed;
}

std::string unfinishedChangeText(LibraryType type, std::string_view why) {
    return std::string(libraryLayout(type).matrixFile) +
           " kütüphanesinde yarıda kalmış bir değişiklik tamamlanamadı: " + std::string(why);
}

bool finishLibraryChanges(Prompter& prompter, const fs::path& folder) {
    bool finished = true;
    for (const LibraryType type :
         {LibraryType::NQVZ27, LibraryType::NRC2001, LibraryType::INRA2018, LibraryType::NASEM21}) {
        std::string why;
        if (finishLibraryChange(folder, type, &why) != LibraryChange::Failed) continue;
        MESS2(prompter, unfinishedChangeText(type, why));
        finished = false;
    }
    return finished;
}

}  // namespace navo
