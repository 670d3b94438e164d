/*
 * Reads file rows out of directory listing pages in HTML. FINDFILEINPAGE cuts the row of one
 * wanted file out of an upper-cased copy of the page and passes it to the parser for the server
 * kind that EXTRACTSERVERFROMRESPONSE puts into a ServerType; for an FTP page it searches the rows
 * of FTPDIRECTORY instead. A row parser that misses a later column may return a partly filled
 * entry, and an empty name there means no row. Month and day names are stripped in capitals only,
 * so GETFILEIIS needs an upper-cased line.
 */
#include "core/update/listing_parsers.h"

#include <cstdio>

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                      "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                      "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
constexpr std::array<std::string_view, 7> kDays = {"SUNDAY",   "MONDAY", "TUESDAY", "WEDNESDAY",
                                                   "THURSDAY", "FRIDAY", "SATURDAY"};
constexpr std::string_view kLink = "<A HREF=";

// The numeric value of the text's start: leading blanks, an optional sign, digits; 0 without digits.
long long numberAt(std::string_view s) {
    s = trimLeftBlanks(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long long value = 0;
    for (char c : s) {
        // The value is at most 10^14 before another digit is taken, so it stays near 10^15 and
        // cannot overflow; later digits are ignored. Any other character ends the number, so "12,"
        // gives 12.
        if (c < '0' || c > '9' || value > 100'000'000'000'000LL) break;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

// The text between the first two double quotes, empty without two.
std::string_view linkTarget(std::string_view text) {
    const auto open = text.find('"');
    if (open == std::string_view::npos) return {};
    const auto close = text.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return text.substr(open + 1, close - open - 1);
}

std::size_t findNoCase(std::string_view text, std::string_view what, std::size_t from = 0) {
    // The place found in the upper-cased copy is used in the text as given, so this relies on
    // upper-casing keeping every character in its place.
    return asciiUpper(text).find(asciiUpper(what), from);
}

std::optional<std::chrono::year_month_day> makeDate(long long year, long long month, long long day) {
    // Checked before the casts, which could turn a huge value into a plausible one. A part that
    // was not found arrives as 0 and is refused here; ok() then refuses days such as 30 February.
    if (year <= 0 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year)),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) return std::nullopt;
    return date;
}

// A month/day/year date; a two-digit year counts from 1950 to 2049.
std::optional<std::chrono::year_month_day> monthDayYear(std::string_view text) {
    const auto first = text.find('/');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view yearText = text.substr(second + 1);
    long long year = numberAt(yearText);
    // Holds the number of leading digits, or npos when nothing follows them. The count and not the
    // value decides on the century: "15" becomes 2015 and "99" 1999, while "0015" stays the year
    // 15.
    const auto digits = trimLeftBlanks(yearText).find_first_not_of("0123456789");
    if ((digits == std::string_view::npos ? trimLeftBlanks(yearText).size() : digits) <= 2)
        year += year < 50 ? 2000 : 1900;
    return makeDate(year, numberAt(text.substr(0, first)),
                    numberAt(text.substr(first + 1, second - first - 1)));
}

// Removes the first occurrence of `what` from `text`.
std::string withoutFirst(std::string_view text, std::size_t at, std::size_t length) {
    // The caller has to find the place; `at + length` past the end of the text would make substr
    // throw.
    std::string out(text.substr(0, at));
    out += text.substr(at + length);
    return out;
}

}  // namespace

std::string GETVOTIME(std::string_view time) {
    std::string text = asciiUpper(time);
    auto removeAll = [&text](std::string_view marker) {
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker))
            text.erase(at, marker.size());
    };
    const bool pm = text.find("PM") != std::string::npos;
    const bool am = !pm && text.find("AM") != std::string::npos;
    if (pm || am) {
        // The first two characters are taken as the hour, so it must be printed with two digits.
        // "10:15PM" becomes "22:15PM", loses its mark and, now five characters long, gets its
        // seconds: "22:15:00".
        long long hour = numberAt(text.substr(0, 2));
        // 12 PM is noon and 12 AM midnight: a 12-hour clock, not hour + 12.
        if (pm && hour < 12) hour += 12;
        if (am && hour == 12) hour = 0;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02lld", hour % 100);
        text = digits + text.substr(std::min<std::size_t>(2, text.size()));
        removeAll(pm ? "PM" : "AM");
    }
    if (text.size() == 5) text += ":00";
    return text;
}

int CMONTH2NUM(std::string_view month) {
    const std::string token(trimBlanks(asciiUpper(month)));
    if (token.empty()) return 0;
    // A part of a name is enough, so "Mar" gives 3. The first month that contains it wins: "MA" is
    // March and not May.
    for (std::size_t i = 0; i < kMonths.size(); ++i)
        if (kMonths[i].find(token) != std::string_view::npos) return static_cast<int>(i + 1);
    return 0;
}

// Looks for full names in capitals, in calendar order and not by their place in the text. The
// separator goes with the name, so "MARCH 12, 2015" leaves "12, 2015". Without a month the text
// comes back unchanged with an empty name.
std::pair<std::string, std::string> STRIPMONTHFROM(std::string_view text) {
    for (const auto month : kMonths) {
        const auto at = text.find(month);
        if (at == std::string_view::npos) continue;
        std::string rest;
        const std::string withBlank = std::string(month) + " ";
        const std::string withDash = std::string(month) + "-";
        if (const auto b = text.find(withBlank); b != std::string_view::npos)
            rest = withoutFirst(text, b, withBlank.size());
        else if (const auto d = text.find(withDash); d != std::string_view::npos)
            rest = withoutFirst(text, d, withDash.size());
        else
            rest = withoutFirst(text, at, month.size());
        return {std::string(trimBlanks(rest)), std::string(month)};
    }
    return {std::string(text), {}};
}

// "THURSDAY, MARCH 12, 2015" becomes "MARCH 12, 2015". The comma goes with the day, or the text
// left would start with it.
std::string STRIPDAYFROM(std::string_view text) {
    for (const auto day : kDays) {
        const auto at = text.find(day);
        if (at == std::string_view::npos) continue;
        const std::string withComma = std::string(day) + ",";
        const auto c = text.find(withComma);
        const std::string rest = c != std::string_view::npos ? withoutFirst(text, c, withComma.size())
                                                             : withoutFirst(text, at, day.size());
        return std::string(trimBlanks(rest));
    }
    return std::string(text);
}

std::optional<std::chrono::year_month_day> HTTPDATE2DATE(std::string_view input, std::string_view separator) {
    std::string_view text = trimBlanks(input);
    if (separator.empty()) return std::nullopt;
    const auto first = text.find(separator);
    if (first == std::string_view::npos) return std::nullopt;
    // A leading number tells the two orders apart. "12-Mar-2015" split at "-" gives 12 here, then
    // month and year; "MARCH 12, 2015" split at a blank gives 0, so the month name is taken out
    // first, leaving "12, 2015".
    long long day = numberAt(text.substr(0, first));
    long long month = 0;
    long long year = 0;
    if (day > 0) {
        const auto second = text.find(separator, first + separator.size());
        if (second != std::string_view::npos) {
            month = CMONTH2NUM(text.substr(first + separator.size(), second - first - separator.size()));
            year = numberAt(text.substr(second + separator.size()));
        }
    } else {
        const auto [rest, name] = STRIPMONTHFROM(text);
        const auto at = rest.find(separator);
        if (at != std::string::npos) {
            day = numberAt(std::string_view(rest).substr(0, at));
            year = numberAt(std::string_view(rest).substr(at + separator.size()));
            month = CMONTH2NUM(name);
        }
    }
    // A missing separator leaves month and year at 0, which makeDate refuses.
    return makeDate(year, month, day);
}

std::string GETFNAME(std::string_view href, bool folder) {
    // A folder's link must end in a slash: "/pub/tools/" loses it and gives "tools"; with the
    // slash kept the name would be empty.
    if (folder && !href.empty()) href.remove_suffix(1);
    const auto slash = href.rfind('/');
    return std::string(slash == std::string_view::npos ? href : href.substr(slash + 1));
}

void GETATTR(std::string_view text, DirEntry& entry) {
    entry.attributes = "A";
    std::string digits;
    // A comma would end the number early: "5,000" would read as 5.
    for (char c : text)
        if (c != ',') digits += c;
    const long long size = numberAt(digits);
    entry.bytes = static_cast<std::uint64_t>(size < 0 ? 0 : size);
}

std::optional<DirEntry> GETFILEAPACHE(std::string_view line, std::size_t linkPos) {
    if (linkPos > line.size()) return std::nullopt;
    const std::string_view text = line.substr(linkPos);
    const std::string_view target = linkTarget(text);
    if (target.empty() || target == "..") return std::nullopt;
    DirEntry entry;
    // The name is the link's target as written, with no path taken off, and not the text shown for
    // the link.
    entry.name = std::string(target);
    const auto end = findNoCase(text, "</A>");
    if (end == std::string::npos) return entry;
    // The columns follow the closing tag of 4 characters. "12-Mar-2015 10:15  1.2M Archive" gives
    // the date, the time "10:15:00" and the size text "1.2M". Just one blank may stand between
    // date and time, as nothing is trimmed there.
    std::string_view rest = trimLeftBlanks(text.substr(end + 4));
    const auto blank = rest.find(' ');
    if (blank == std::string_view::npos) return entry;
    entry.date = HTTPDATE2DATE(rest.substr(0, blank + 1), "-");
    rest = rest.substr(blank + 1);
    const auto next = rest.find(' ');
    if (next == std::string_view::npos) return entry;
    entry.time = GETVOTIME(rest.substr(0, next));
    rest = trimLeftBlanks(rest.substr(next + 1));
    if (const auto sizeEnd = rest.find(' '); sizeEnd != std::string_view::npos)
        entry.sizeText = std::string(rest.substr(0, sizeEnd));
    return entry;
}

std::optional<DirEntry> GETFILE(std::string_view line, std::size_t linkPos) {
    return GETFILEAPACHE(line, linkPos);
}

std::optional<DirEntry> GETFILEIIS(std::string_view input) {
    // Owns the text that the views below point into. The link is searched for only after the day
    // is gone, because removing it moves the places behind it.
    const std::string line = STRIPDAYFROM(input);
    const auto link = findNoCase(line, kLink);
    if (link == std::string::npos) return std::nullopt;
    const std::string_view tail = std::string_view(line).substr(link);
    const std::string_view target = linkTarget(tail);
    if (target.empty() || target == "..") return std::nullopt;
    DirEntry entry;
    const SplitPath parts = MYSPLITPATH(target);
    entry.name = parts.name + parts.ext;
    std::string_view head = std::string_view(line).substr(0, link);
    const auto colon = head.find(':');
    // The date ends three characters before the time's colon; without such a colon there is no row.
    if (colon == std::string_view::npos || colon < 2) return std::nullopt;
    // In "MARCH 12, 2015 10:15 AM 5000" the colon is at 17, so the date is the text before 15 and
    // the rest starts at "10:15".
    entry.date = HTTPDATE2DATE(head.substr(0, colon - 2), " ");
    head = trimBlanks(head.substr(colon - 2));
    std::size_t marker = head.find("AM ");
    if (marker == std::string_view::npos) marker = head.find("PM ");
    // Time and size are found by the AM or PM, so a row without either is returned with its name
    // and date alone.
    if (marker == std::string_view::npos) return entry;
    entry.time = GETVOTIME(head.substr(0, marker + 2));
    head = trimLeftBlanks(head.substr(marker + 3));
    entry.sizeText = std::string(head.substr(0, head.find(' ')));
    return entry;
}

std::optional<DirEntry> GETFILEFTP(std::string_view line, std::size_t linkPos) {
    if (linkPos > line.size()) return std::nullopt;
    // The columns stand before the link here: "03/12/2015 10:15AM 5,000 " gives 12 March 2015,
    // "10:15:00" and 5000 bytes.
    std::string_view head = line.substr(0, linkPos);
    const std::string_view target = linkTarget(line.substr(linkPos));
    if (target.empty() || target == "..") return std::nullopt;
    DirEntry entry;
    const auto blank = head.find(' ');
    // The name is still empty at this return and the next, and FTPDIRECTORY drops such a row.
    if (blank == std::string_view::npos) return entry;
    entry.date = monthDayYear(head.substr(0, blank));
    head = head.substr(blank + 1);
    const auto next = head.find(' ');
    if (next == std::string_view::npos) return entry;
    entry.time = GETVOTIME(head.substr(0, next));
    head = head.substr(next + 1);
    // `head` ends before the link, so a file whose own name contains "dir" is not taken for a
    // folder.
    if (findNoCase(head, "DIR") != std::string::npos) {
        entry.attributes = "D";
        entry.name = GETFNAME(target, true);
    } else {
        entry.name = GETFNAME(target, false);
        GETATTR(head, entry);
    }
    return entry;
}

void EXTRACTSERVERFROMRESPONSE(std::string_view header, ServerType& type) {
    const std::string upper = asciiUpper(header);
    const auto at = upper.find("SERVER");
    // A missing or unknown server leaves `type` as the caller passed it, so a kind set earlier
    // stays in place.
    if (at == std::string::npos) return;
    const std::string rest = upper.substr(at + 6);
    if (rest.find("APACHE") != std::string::npos) {
        type.kind = "APACHE";
    } else if (rest.find("IIS") != std::string::npos) {
        type.kind = "IIS";
        // At most three characters are kept: "IIS/8.5" gives "8.5".
        if (const auto v = rest.find("IIS/"); v != std::string::npos) type.version = rest.substr(v + 4, 3);
    } else if (rest.find("LITESPEED") != std::string::npos) {
        type.kind = "LITESPEED";
    }
}

std::vector<DirEntry> FTPDIRECTORY(std::string_view page) {
    std::vector<DirEntry> rows;
    constexpr std::size_t kWidth = 250;
    while (!page.empty()) {
        const auto newline = page.find('\n');
        std::string_view physical = page.substr(0, newline);
        page = newline == std::string_view::npos ? std::string_view{} : page.substr(newline + 1);
        // Has to come before the test for an empty line, or an empty line ending in CR LF would
        // not end the page.
        if (physical.ends_with('\r')) physical.remove_suffix(1);
        if (physical.empty()) break;  // the first empty line ends the page
        // A longer line is read in pieces of 250 characters, each giving at most one row.
        for (std::size_t at = 0; at < physical.size(); at += kWidth) {
            const std::string_view line = physical.substr(at, kWidth);
            const auto link = findNoCase(line, kLink);
            if (link == std::string::npos) continue;
            if (auto row = GETFILEFTP(line, link); row && !row->name.empty()) rows.push_back(std::move(*row));
        }
    }
    return rows;
}

std::optional<DirEntry> FINDFILEINPAGE(std::string_view pageText, std::string_view file,
                                       const ServerType& type, bool ftpListing) {
    // The copy in capitals makes the search ignore case, and rows cut from it carry their names in
    // capitals. The FTP branch reads the page as given, so its names keep their case.
    const std::string page = asciiUpper(pageText);
    const std::string name = asciiUpper(file);
    if (page.empty() || name.empty()) return std::nullopt;
    if (ftpListing) {
        for (auto& row : FTPDIRECTORY(pageText))
            if (asciiUpper(row.name) == name) return row;
        return std::nullopt;
    }
    const auto at = page.find(name);
    if (at == std::string::npos) return std::nullopt;
    std::string_view line;
    const std::string_view view = page;
    // Searching backwards from the name finds the nearest BR tag, and the row runs from there to
    // the next one or the end of the page. Without such a tag before the name, the row is the text
    // line around it.
    if (const auto br = view.substr(0, at).rfind("<BR>"); br != std::string_view::npos) {
        const auto start = br + 4;
        const auto end = view.find("<BR>", start);
        line = view.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    } else {
        const auto newline = view.substr(0, at).rfind('\n');
        const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
        const auto end = view.find('\n', start);
        line = view.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    }
    line = trimBlanks(line);
    std::optional<DirEntry> row;
    const auto link = line.find(kLink);
    // An unknown server kind leaves the row empty, and the file counts as not found.
    if (type.kind == "APACHE") {
        if (link != std::string_view::npos) row = GETFILEAPACHE(line, link);
    } else if (type.kind == "IIS") {
        row = GETFILEIIS(line);
    } else if (type.kind == "LITESPEED") {
        row = GETFILE(line, link == std::string_view::npos ? 0 : link);
    }
    if (row && row->name.empty()) return std::nullopt;
    return row;
}

std::optional<DirEntry> FINDFILEINDIRECTORY(std::string_view page, std::string_view file) {
    if (page.empty() || file.empty()) return std::nullopt;
    const auto at = page.find(file);
    if (at == std::string_view::npos) return std::nullopt;
    // The link starts before the file name, so the search goes back 20 characters: 9 for the tag
    // up to its quote and 11 for a path. Near the start of the page it begins at 0, as the
    // subtraction would wrap around. Nothing is upper-cased here, so the name keeps its case.
    const std::string_view part = page.substr(at < 20 ? 0 : at - 20);
    const auto link = findNoCase(part, kLink);
    if (link == std::string::npos) return std::nullopt;
    auto row = GETFILE(part, link);
    if (row && row->name.empty()) return std::nullopt;
    return row;
}

}  // namespace navo
