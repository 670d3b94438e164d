// Whole-file writes that never leave a half-written file: the content goes to a new file beside the
// target, which is then renamed over it. On failure the old file (if any) is untouched.
//
// Every writer of the program makes its temporary files through ReplacementFile, so that they share
// one safe way: the temporary file is created exclusively under an unpredictable name (a link or a
// file planted under that name is never written through), it takes the mode of the file it replaces,
// it is flushed to the disk before the rename, and the rename is flushed with its folder. From its
// creation until after its rename it is held under an advisory lock (flock), so that the start-up
// clean-up of any instance, which removes only a temporary file whose lock it gets, never removes a
// write in progress.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace navo {

// The longest name of a folder entry, in bytes, on the file systems the program writes to: a temporary
// or side file beside a file whose own name fits keeps within it.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// The mode of a new file that anyone may read; tables with passwords or settings use kPrivateFileMode.
inline constexpr mode_t kSharedFileMode = 0644;
inline constexpr mode_t kPrivateFileMode = 0600;

// A temporary file of the program's while it is written: held under a shared advisory lock (flock) from
// its creation until this object ends, which is after the caller's rename or removal. The start-up
// clean-up asks for the exclusive lock without waiting and leaves the file when it does not get it.
// The program's own tables open such a file by name while it is held (see isHeldTempFile).
class HeldTempFile {
  public:
    HeldTempFile();
    ~HeldTempFile();
    HeldTempFile(HeldTempFile&& other) noexcept;
    HeldTempFile& operator=(HeldTempFile&& other) noexcept;

    // The name the file was made under; empty when it could not be made.
    const std::filesystem::path& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // Renames the file to `target`; the lock stays on it until this object ends. A `target` that is
    // itself a held temporary file (a work file written anew through another temporary file) hands its
    // lock on to the file that replaces it, so that the work file is never left unheld. False, with
    // `ec`, when the rename failed; the file then keeps its name.
    bool renameTo(const std::filesystem::path& target, std::error_code& ec);

    struct Lock;  // the descriptor that holds the lock, and the file it holds

  private:
    friend class ReplacementFile;
    // Holds the file `path`, open on `fd` (which it does not take): false when no descriptor was left.
    bool hold(std::filesystem::path path, int fd);
    void release();

    std::filesystem::path path_;
    std::unique_ptr<Lock> lock_;
};

// Whether the file open on `fd` is a temporary file that this program holds while it writes it: the
// table layer opens such a file by name without its own lock, which the held lock would refuse.
bool isHeldTempFile(int fd);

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
    const std::filesystem::path& tempPath() const { return held_.path(); }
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
    // hands it, still held, to the caller, who renames or removes it. Empty after a failure.
    HeldTempFile keep();
    // Removes the temporary file now (the destructor does it too).
    void discard();

  private:
    bool finish();
    bool fail(const char* what, int err);

    std::filesystem::path target_;
    HeldTempFile held_;
    mode_t newFileMode_;
    mode_t modeMask_ = 07777;
    int fd_ = -1;
    std::string error_;
    int errorNumber_ = 0;
};

// An empty temporary file beside `target`, created exclusively under a fresh name and given the mode
// the replacement of `target` takes, for writers that fill a file by name and rename it themselves
// (through HeldTempFile::renameTo): it stays held until the returned object ends. Empty when it cannot
// be created.
HeldTempFile newTempFileBeside(const std::filesystem::path& target, mode_t newFileMode = kSharedFileMode);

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

// Removes `file`, one of the program's temporary files, when it is a plain file last changed before
// `before` and no running write holds it (its exclusive lock is taken without waiting): what an
// interrupted save or download left behind. A link is never followed. True when it was removed.
bool removeStaleTempFile(const std::filesystem::path& file, std::filesystem::file_time_type before);

// removeStaleTempFile on every temporary file of the program's in `folder` (not in its subfolders).
// Returns how many were removed.
std::size_t removeStaleTempFiles(const std::filesystem::path& folder, std::filesystem::file_time_type before);

}  // namespace navo
