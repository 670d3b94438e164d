// Readers of a web server's folder pages: one line of an Apache or LiteSpeed index, of an IIS index
// or of an FTP listing shown as HTML becomes a directory entry; with them the date, time and size
// readers those pages need, and the finders of one file in such a page. The HTTP connection object
// `QVHTTP` (update_connections.h) reads pages with them; the update window and the start-up check ask
// the server for the file itself.
//
// The parsers keep their historic names without the leading underscores, which C++ reserves.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/update/update_helpers.h"

namespace navo {

// `__GETFILEAPACHE`: the entry of an Apache-style index line whose link ("<A HREF=") starts at
// byte `linkPos`: the link target, then the date (day-month-year), the time and the printed size
// after the link. None when the target is empty or "..".
std::optional<DirEntry> GETFILEAPACHE(std::string_view line, std::size_t linkPos);
// `__GETFILE`: the same reader, used for LiteSpeed pages and for a file found in a folder page.
std::optional<DirEntry> GETFILE(std::string_view line, std::size_t linkPos);
// `__GETFILEIIS`: the entry of an IIS index line ("TUESDAY, MARCH 12, 2015 10:45 AM 5000 <A ...").
// None when the target is empty or "..", and when the text before the link holds no time colon.
std::optional<DirEntry> GETFILEIIS(std::string_view line);
// `__GETFILEFTP`: the entry of an FTP listing line ("03/12/2015 10:45AM 5,000 <A ...>"); a line
// whose size column holds "DIR" is a folder.
std::optional<DirEntry> GETFILEFTP(std::string_view line, std::size_t linkPos);
// `__GETFNAME`: the last part of a link target; a folder target first loses its trailing "/".
std::string GETFNAME(std::string_view href, bool folder);
// `__GETATTR`: marks `entry` as a file ("A") and reads its size from `text` ("1,234,567").
void GETATTR(std::string_view text, DirEntry& entry);
// `__GETVOTIME`: "10:22" -> "10:22:00", "10:45AM" -> "10:45:00", "03:45PM" -> "15:45:00",
// "12:10PM" -> "12:10:00", "12:10AM" -> "00:10:00".
std::string GETVOTIME(std::string_view time);
// `HTTPDATE2DATE`: the date of "12-MAR-2015" (separator "-") or "MARCH 12, 2015" (separator " ");
// none when the text holds no date.
std::optional<std::chrono::year_month_day> HTTPDATE2DATE(std::string_view text, std::string_view separator);
// `CMONTH2NUM`: the number of the first month whose English name contains the token ("mar" -> 3),
// 0 for none.
int CMONTH2NUM(std::string_view month);
// `STRIPMONTHFROM`: the upper-case text without its first month name, and that name (empty when the
// text holds none).
std::pair<std::string, std::string> STRIPMONTHFROM(std::string_view text);
// `STRIPDAYFROM`: the upper-case text without its first day name (and the comma after it).
std::string STRIPDAYFROM(std::string_view text);

// The kind of web server a response header names.
struct ServerType {
    std::string kind;     // "APACHE", "IIS", "LITESPEED" or empty
    std::string version;  // the IIS version (three characters) or empty
    bool operator==(const ServerType&) const = default;
};
// `EXTRACTSERVERFROMRESPONSE`: updates `type` from the text after "SERVER" in `header`; a header that
// names no known server leaves it as it was.
void EXTRACTSERVERFROMRESPONSE(std::string_view header, ServerType& type);
// `FTPDIRECTORY`: the entries of an FTP listing page, one per line (cut at 250 characters) with a link.
std::vector<DirEntry> FTPDIRECTORY(std::string_view page);
// `FINDFILEINPAGE`: the entry of `file` in a folder page (names compared in upper case), read by the
// server kind's line reader; none when the page, the name or the reader gives nothing.
std::optional<DirEntry> FINDFILEINPAGE(std::string_view page, std::string_view file, const ServerType& type,
                                       bool ftpListing);
// `FINDFILEINDIRECTORY`: the entry of `file` (compared as written) read from the 20 characters before
// its first occurrence in `page` on.
std::optional<DirEntry> FINDFILEINDIRECTORY(std::string_view page, std::string_view file);

}  // namespace navo
