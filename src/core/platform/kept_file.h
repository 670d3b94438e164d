// A file the user keeps (a ration, a sample ration, a report pad's text) as one window has it open: what
// the window read there or last wrote, so that a save can tell whether another program has written the
// file since, and a hold that other programs see for as long as the window keeps the file open.
//
// Every save replaces such a file whole (a new file renamed over it), so after another program's save
// the name leads to another file: the identity compares the file's device and inode, and its size and
// modification time for a writer that changes it in place. The hold is a shared record lock on a side
// file beside it (".<name>.kilit"), which the renames leave alone; a program that ends without letting
// go (a crash) holds nothing any more, and the side file it leaves is taken over by the next holder.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/prompter.h"
#include "core/platform/record_lock.h"

namespace navo {

// Which file a name leads to, and what it held when it was looked at.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;  // the modification time in nanoseconds
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file `file` leads to now; nothing when there is none (or it cannot be looked at).
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file);

// The side file whose lock holds `file` open: ".<name>.kilit" in its folder.
std::filesystem::path keptFileLockName(const std::filesystem::path& file);

class KeptFile {
  public:
    // Keeps `file`, letting go of the file kept before: holds it until it is let go and remembers
    // `asRead`, its identity as the window read it (taken before the read, so that a write that lands
    // during the read makes the next save ask rather than pass unseen). The file kept already keeps its
    // hold and takes `asRead`.
    void keep(const std::filesystem::path& file, std::optional<FileIdentity> asRead);
    // Keeps nothing any more.
    void release();
    // The window wrote the file (or read it again): what is there now is its own.
    void written();

    const std::filesystem::path& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // Another program (or another window of this one) held the file open when it was kept.
    bool heldElsewhere() const { return heldElsewhere_; }
    // The file on disk is another one than the window read or last wrote, or was changed in place. A
    // file that is gone is no change: a save writes it anew.
    bool changedOnDisk() const;

  private:
    std::filesystem::path path_;
    std::optional<FileIdentity> identity_;
    RecordLock hold_;
    bool heldElsewhere_ = false;
};

// Before a save over `kept`'s file: true when the file is what the window read or last wrote, or the
// user answers Evet to "<name> dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine
// yazılsın mı?" (Hayır the default).
bool mayWriteOver(Prompter& prompter, const KeptFile& kept);

// The notice of an open whose file another program holds open too, or nothing when none does.
std::optional<std::string> heldElsewhereNotice(const KeptFile& kept);

}  // namespace navo
