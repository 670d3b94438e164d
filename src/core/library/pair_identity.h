// What a window knew of a library pair when it read it, and the check every writer of the pair makes
// before it writes: a window keeps the pair's identity (each table's size, modification time and file
// id) from its read, and its save, under the pair's hold and once a change another program left waiting
// has been ended, writes only while the pair is still the one it read. Every writer replaces a table
// by rename, so a change by anyone else gives the table a new file id.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/common/prompter.h"
#include "core/library/library_change.h"
#include "core/library/library_type.h"

namespace navo {

// One table as it stands on the disk; all zero for a table that is not there.
struct TableIdentity {
    bool present = false;
    std::uintmax_t size = 0;
    std::int64_t modifiedNs = 0;  // the modification time, in nanoseconds
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const TableIdentity&) const = default;
};

struct PairIdentity {
    TableIdentity matrix;
    TableIdentity descriptions;
    bool operator==(const PairIdentity&) const = default;
};

// The identity of the type's pair in `folder`, the tables as stored in whatever letter case.
PairIdentity pairIdentity(const std::filesystem::path& folder, LibraryType type);

// Runs `read`, a window's read of the pair, and gives the identity of what it read: taken before and
// after, the read is made again while the pair changed in between (at most three times; after that the
// identity from before the last read, so that a save compares with no newer pair than the one read).
// Nothing when `read` fails.
std::optional<PairIdentity> readWithPairIdentity(const std::filesystem::path& folder, LibraryType type,
                                                 const std::function<bool()>& read);

// "<tables> (<folder>) bu pencere açıldıktan sonra başka bir pencerede ya da programda değişti;
// değişiklikleriniz kaydedilmedi. Pencereyi kapatıp yeniden açınız.", naming the tables that changed.
std::string changedSinceReadText(LibraryType type, const std::filesystem::path& folder,
                                 const PairIdentity& read, const PairIdentity& now);

// A save's hold on the pair of `type` in `folder`, kept until it has written: refused by name while
// another program holds the pair; then a change left waiting is ended as an open ends it, and said as an
// open says it; then, with `read`, the pair must still be the one the window read, else the save is
// refused by name. Nothing, after the message, when the save must write nothing.
std::optional<LibraryHold> holdPairForSave(Prompter& prompter, const std::filesystem::path& folder,
                                           LibraryType type, const std::optional<PairIdentity>& read);

}  // namespace navo
