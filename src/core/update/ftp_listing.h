// Readers of the folder listings an FTP server sends: the machine listing (MLSD) and, for servers
// that do not offer it, the plain LIST in its two common forms, the Unix "ls -l" form and the MS-DOS
// form of IIS. A `ListingReader` reads a listing as it arrives and refuses one that grows past its
// bounds, so that a server cannot fill the memory with an endless listing.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/update/update_helpers.h"

namespace navo {

// Reads the entries of an FTP machine listing (MLSD): "type=file;size=5000;modify=20150312101500; NAME".
std::vector<DirEntry> parseMachineListing(std::string_view text);
// One line of a machine listing; none for the folder itself ("cdir") and for lines without a name.
std::optional<DirEntry> parseMachineLine(std::string_view line);

// One line of a LIST answer, in the Unix form
//   "-rw-r--r--   1 user group  5000 Mar 12 10:15 NAME"   (a date within the last half year)
//   "drwxr-xr-x   2 user group  4096 Mar 12  2014 NAME"   (an older date: the year, no time)
// or the MS-DOS form
//   "03-12-15  10:15AM                 5000 NAME"         ("<DIR>" instead of the size for a folder).
// Dates and times are the server's as printed; a Unix date without a year takes the year that puts
// it not more than a day after `today`. None for "total" lines, "." and anything else.
std::optional<DirEntry> parseListLine(std::string_view line, std::chrono::year_month_day today);
// The entries of a whole LIST answer.
std::vector<DirEntry> parseList(std::string_view text, std::chrono::year_month_day today);

// Which form a listing comes in.
enum class ListingForm { Machine, List };

// The bounds of a listing or page held in memory.
struct ListingLimits {
    std::size_t bytes = 16u * 1024 * 1024;
    std::size_t entries = 200'000;
};

// Reads a listing chunk by chunk, keeping only the entries and the unfinished last line.
class ListingReader {
  public:
    ListingReader(ListingForm form, ListingLimits limits, std::chrono::year_month_day today);

    // Takes the next chunk; false once the listing has grown past its bounds (nothing more is read).
    bool feed(std::string_view chunk);
    // Reads the last line when it did not end with a line feed.
    void finish();

    bool overLimit() const { return overLimit_; }
    const std::vector<DirEntry>& entries() const { return entries_; }
    std::vector<DirEntry> takeEntries() { return std::move(entries_); }

  private:
    void readLine(std::string_view line);

    ListingForm form_;
    ListingLimits limits_;
    std::chrono::year_month_day today_;
    std::size_t bytes_ = 0;
    std::string partial_;
    std::vector<DirEntry> entries_;
    bool overLimit_ = false;
};

}  // namespace navo
