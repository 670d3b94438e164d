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
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/library/library_type.h"

namespace navo {

std::filesystem::path stagedTableName(const std::filesystem::path& table);           // "<table>.yeni"
std::filesystem::path keptTableName(const std::filesystem::path& table);             // "<table>.eski"
std::filesystem::path libraryJournalName(const std::filesystem::path& matrixTable);  // "<matrix>.degisim"
// The stamp of a backup beside its matrix table ("<matrix>.yedek"): part of a backup's change.
std::filesystem::path backupStampName(const std::filesystem::path& matrixTable);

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
    NotMade,  // a new file or a copy could not be stored: nothing changed
    Undone,   // a rename failed: the old files are back
    Pending   // a rename failed and the undo could not end: the journal stays for the next try
};

// Changes the files as a whole (see above). The files lie in one folder; the first names the journal.
ChangeOutcome changeLibraryFiles(const std::vector<ChangedFile>& files, const ChangeFault& fault = {});

enum class LibraryChange { None, Completed, Undone, Failed };
// Carries an interrupted change of the type's files in `folder` to its end, or to its undo when it was
// being undone, or takes away what a change that never reached its journal left beside the files.
// Failed (with `error`) when a rename or the journal fails; the journal then stays for the next try.
LibraryChange finishLibraryChange(const std::filesystem::path& folder, LibraryType type,
                                  std::string* error = nullptr);

// "<matrix> kütüphanesinde yarıda kalmış bir değişiklik tamamlanamadı: <why>"
std::string unfinishedChangeText(LibraryType type, std::string_view why);

// finishLibraryChange for every library type in `folder`: what the start does for the farm's folder
// once the farm is known. False after telling the user of a change that could not be finished.
bool finishLibraryChanges(Prompter& prompter, const std::filesystem::path& folder);

}  // namespace navo
