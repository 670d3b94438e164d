// A change of a library's files in one folder, made whole across a crash: the farm's matrix and
// description tables (a rebuild of the library, a restore from a backup) or a backup's pair and its
// stamp. After a crash at any step the folder holds the old files or the new ones, never a mix, and a
// table that is replaced is never missing from its name.
//
// The steps: every new file is stored complete beside its target ("<file>.yeni") and every old file
// but the last a copy ("<file>.eski"), each flushed to the disk with its folder; then a journal
// ("<matrix>.degisim") names the files, flushed likewise; then the new files replace the old ones by
// rename, in order, and the copies and the journal go. None of these names is a temporary file's name:
// the start-up clean-up never takes them. A journal found later (`finishLibraryChange`, which the start
// runs for the farm's folder before any window opens a library, and every open, backup and restore
// runs first) carries the change to its end, or to its undo when a failed rename had begun one.
//
// Two programs may share a data root (a farm's folder on a network share used from two desks). A
// change holds its folder from before its first copy to its end (`LibraryHold`, a record lock on
// "<matrix>.kilit" that the other desk sees too), and it holds shared the folder it copies from, so
// that no other program's backup changes that pair under it. The clean-up leaves a held change alone
// and takes up only one whose program has gone.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/library/library_type.h"
#include "core/platform/record_lock.h"

namespace navo {

std::filesystem::path stagedTableName(const std::filesystem::path& table);           // "<table>.yeni"
std::filesystem::path keptTableName(const std::filesystem::path& table);             // "<table>.eski"
std::filesystem::path libraryJournalName(const std::filesystem::path& matrixTable);  // "<matrix>.degisim"
// The stamp of a backup beside its matrix table ("<matrix>.yedek"): part of a backup's change.
std::filesystem::path backupStampName(const std::filesystem::path& matrixTable);
std::filesystem::path libraryLockName(const std::filesystem::path& matrixTable);  // "<matrix>.kilit"

// A program's hold on the files of a library type in one folder: its matrix and description tables, a
// backup's stamp and what a change stores beside them. Kept until the object goes.
class LibraryHold {
  public:
    enum class Kind {
        Change,  // to change them: no other program changes them or reads them for a change of its own
        Read     // to copy them elsewhere: no other program changes them meanwhile
    };
    // Taken without waiting. Where the folder keeps no locks (or its lock file cannot be made) nothing is
    // held and the hold still serves: the program then works as if it were alone.
    static LibraryHold take(const std::filesystem::path& folder, LibraryType type, Kind kind);

    // Another program holds the files (or another hold of this one): nothing is held.
    bool busy() const { return lock_.status() == RecordLock::Status::Busy; }
    const std::filesystem::path& folder() const { return folder_; }
    LibraryType type() const { return type_; }
    Kind kind() const { return kind_; }

  private:
    std::filesystem::path folder_;
    LibraryType type_ = LibraryType::NQVZ27;
    Kind kind_ = Kind::Change;
    RecordLock lock_;
};

// "<matrix> ve <desc> dosyaları (<folder>) şu anda başka bir programda değiştiriliyor ya da
// yedekleniyor..." for a hold that is busy.
std::string heldElsewhereText(LibraryType type, const std::filesystem::path& folder);
// False, after telling the user so, when the hold is busy.
bool holdAvailable(Prompter& prompter, const LibraryHold& hold);

// One file of a change: what `file` (in the change's folder, named as stored) becomes.
struct ChangedFile {
    enum class Kind { Copy, Write, Remove };
    std::filesystem::path file;
    Kind kind = Kind::Copy;
    std::filesystem::path source;  // Copy: the file whose bytes it takes
    std::string text;              // Write: its bytes

    static ChangedFile copy(std::filesystem::path file, std::filesystem::path source) {
        return {std::move(file), Kind::Copy, std::move(source), {}};
    }
    static ChangedFile write(std::filesystem::path file, std::string text) {
        return {std::move(file), Kind::Write, {}, std::move(text)};
    }
    static ChangedFile remove(std::filesystem::path file) { return {std::move(file), Kind::Remove, {}, {}}; }
};

// The steps of a change, in order: each new file stored (Stage, per file), each old file's copy made
// (Keep, per file), the journal written, each file replaced (Replace, per file), after a failed rename
// each file put back (Undo, per file), the end (Finish: 0 before the copies go, 1 before the journal).
enum class ChangeStep { Stage, Keep, Journal, Replace, Undo, Finish };
// Called before each step with the index of its file among those the change touches (tests only):
// true makes the step fail; a Finish step cannot fail.
using ChangeFault = std::function<bool(ChangeStep, std::size_t)>;

enum class ChangeOutcome {
    Done,     // every file is the new one
    NotMade,  // a new file or a copy could not be stored, or went before its journal: nothing changed
    Undone,   // a rename failed: the old files are back
    Pending   // a rename failed and the undo could not end: the journal stays for the next open
};

// Changes the files as a whole (see above), under `hold` (of kind Change, not busy) on their folder; the
// first file is the matrix table and names the journal. Before the journal is written and before each
// rename it checks that what it stored is still there. `error`, unless Done, names the file and why.
ChangeOutcome changeLibraryFiles(const LibraryHold& hold, const std::vector<ChangedFile>& files,
                                 const ChangeFault& fault = {}, std::string* error = nullptr);

enum class LibraryChange {
    None,       // nothing was left to end
    Completed,  // an interrupted change was carried to its end: the new files are in place
    Undone,     // an interrupted change was undone (or never began its renames): the old files are in place
    Failed,     // a rename or the undo failed: the journal stays for the next try
    Refused,    // the journal is not one to obey: nothing was touched, and nothing will be
    Leftovers,  // no journal, but files that show a change had begun its renames: all kept, and named
    Held        // another program is making a change there (or reads the files while a journal waits)
};
// Carries an interrupted change of the type's files in `folder` to its end, or to its undo when it was
// being undone, or takes away what a change that never reached its journal left beside the files. A
// change another program holds is left alone (Held). The journal is checked before it is obeyed: one
// that names a file outside the change, or holds a NUL, is refused and nothing is touched; one that was
// cut short, or names one table alone, is rolled back when no rename has begun yet and refused
// otherwise; an earlier version's journal, which has no count, is obeyed only when it names both tables.
// With no journal, what a change stored goes, unless it shows that the change had begun its renames
// (Leftovers). `error` says why for Failed, Refused and Leftovers: only a restore (or a new backup) that
// replaces the pair whole ends such a change.
LibraryChange finishLibraryChange(const std::filesystem::path& folder, LibraryType type,
                                  std::string* error = nullptr);
// The same under a hold of kind Change that the caller keeps for the work that follows.
LibraryChange finishLibraryChange(const LibraryHold& hold, std::string* error = nullptr);

// "<matrix> kütüphanesinde yarıda kalmış bir değişiklik tamamlanamadı: <why>"
std::string unfinishedChangeText(LibraryType type, std::string_view why);
// For a change that ended Pending: "<matrix> ve <desc> dosyalarının değiştirilmesi yarıda kaldı; program
// bir sonraki açılışta tamamlayacak."
std::string pendingChangeText(LibraryType type);
// What a taken-up change left in `folder`: for Completed the new pair, for Undone the earlier one.
std::string takenUpChangeText(LibraryType type, const std::filesystem::path& folder, LibraryChange change);

// finishLibraryChange, then the user is told what came of it: which pair is in place after a change was
// taken up, why one could not be ended and what to do (with `afterFailure` added), that another program
// is changing the files (unless `quietWhenHeld`). False when the files must not be used now (Failed,
// Refused, Held).
bool endUnfinishedChange(Prompter& prompter, const std::filesystem::path& folder, LibraryType type,
                         std::string_view afterFailure = {}, bool quietWhenHeld = false);
// The same under a hold of kind Change that the caller keeps. With `replaced`, a change that cannot be
// ended is not told: its text goes to `*replaced` and true is returned, for a caller that replaces the
// pair whole (a restore, a new backup) and asks the user first.
bool endUnfinishedChange(Prompter& prompter, const LibraryHold& hold, std::string* replaced = nullptr);

// endUnfinishedChange for every library type in `folder`: what the start does for the farm's folder
// once the farm is known; a change another program is making there is left to it without a word.
// False after telling the user of a change that could not be finished.
bool finishLibraryChanges(Prompter& prompter, const std::filesystem::path& folder);

}  // namespace navo
