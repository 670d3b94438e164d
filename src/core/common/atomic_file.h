// Whole-file writes that never leave a half-written file: the content goes to a new file beside the
// target, which is then renamed over it. On failure the old file (if any) is untouched.
//
// Every writer of the program makes its temporary files through ReplacementFile, so that they share
// one safe way: the temporary file is created exclusively under an unpredictable name (a link or a
// file planted under that name is never written through), it takes the mode of the file it replaces,
// it is flushed to the disk before the rename, and the rename is flushed with its folder.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace navo {

// The mode of a new file that anyone may read; tables with passwords or settings use kPrivateFileMode.
inline constexpr mode_t kSharedFileMode = 0644;
inline constexpr mode_t kPrivateFileMode = 0600;

// A new file beside `target` that replaces it in one rename when committed, and is removed when not.
class ReplacementFile {
  public:
    // Creates the temporary file. `newFileMode` is the mode when `target` does not exist yet; an
    // existing target's mode is kept. created() tells whether it worked, error() why not.
    explicit ReplacementFile(std::filesystem::path target, mode_t newFileMode = kSharedFileMode);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool created() const { return fd_ >= 0; }
    // Keeps only these mode bits when the file is committed, whatever the replaced file's mode: a
    // table that holds secrets becomes private even when the old one was readable by others.
    void limitMode(mode_t mask) { modeMask_ = mask; }
    // The open descriptor of the temporary file (-1 when it could not be created).
    int fd() const { return fd_; }
    const std::filesystem::path& target() const { return target_; }
    // Where the temporary file lies, for writers that open it by name (tables).
    const std::filesystem::path& tempPath() const { return temp_; }
    const std::string& error() const { return error_; }
    // The system's error number of the failure error() tells (ENOSPC for a full disk), 0 when none.
    int errorNumber() const { return errorNumber_; }

    // Writes `bytes` at the end of what was written so far.
    bool write(std::string_view bytes);
    // Writes every byte of `source` (a link to a file is read through; the copy is a plain file).
    bool copyFrom(const std::filesystem::path& source);
    // Sets the mode, flushes the file, renames it over the target and flushes the folder. After a
    // failure the temporary file is gone and the target is as it was.
    bool commit();
    // Sets the mode and flushes the file as commit() does, but leaves it under its temporary name and
    // hands it to the caller, who renames or removes it. Empty after a failure.
    std::filesystem::path keep();
    // Removes the temporary file now (the destructor does it too).
    void discard();

  private:
    bool finish();
    bool fail(const char* what, int err);

    std::filesystem::path target_;
    std::filesystem::path temp_;
    mode_t newFileMode_;
    mode_t modeMask_ = 07777;
    int fd_ = -1;
    std::string error_;
    int errorNumber_ = 0;
};

// An empty temporary file beside `target`, created exclusively under a fresh name and given the mode
// the replacement of `target` takes, for writers that fill a file by name and rename it themselves.
// Empty when it cannot be created.
std::filesystem::path newTempFileBeside(const std::filesystem::path& target,
                                        mode_t newFileMode = kSharedFileMode);

// Writes `content` to `target`, replacing it whole. Returns false (and sets `error` when given)
// when the folder is missing or not writable, or the disk is full.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                         std::string* error = nullptr, mode_t newFileMode = kSharedFileMode);

// Copies `source` over `target` through a ReplacementFile. False (and `error`) when it fails; `target`
// is then as it was.
bool copyFileAtomically(const std::filesystem::path& source, const std::filesystem::path& target,
                        std::string* error = nullptr, mode_t newFileMode = kSharedFileMode);

// Flushes a folder, so that a rename or a removal in it survives a crash.
void syncFolder(const std::filesystem::path& folder);

// Whether `fileName` is the name of one of the program's temporary files: ".NAME.tmp-XXXXXX", or
// ".NAME.tmp<pid>_<n>" or "NAME.fiyat.tmp" of earlier versions.
bool isOwnTempFileName(std::string_view fileName);

// Removes the program's temporary files in `folder` (not in its subfolders) that were last changed
// before `before`: what an interrupted save left behind. Returns how many were removed.
std::size_t removeStaleTempFiles(const std::filesystem::path& folder, std::filesystem::file_time_type before);

}  // namespace navo
