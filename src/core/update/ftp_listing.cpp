/*
 * Turns the text of an FTP folder listing into directory entries. ListingReader cuts incoming
 * chunks at the line feeds, carries an unfinished line over in partial_, and hands each whole line
 * to the machine or the LIST parser by its form. The whole-text functions run through the same
 * reader, so both ways read a line alike. A line that is no entry is dropped silently. finish has
 * to follow the last feed, or a last line without a line feed is lost, and overLimit tells whether
 * the listing was cut short.
 */
#include "core/update/ftp_listing.h"

#include <array>
#include <limits>

#include "core/common/ascii_case.h"

namespace navo {

namespace {

using namespace std::chrono;

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<sys_seconds> parseFactTime(std::string_view text) {
    // YYYYMMDDHHMMSS[.sss], UTC. Anything else after the seconds (a fifth digit of the year moves
    // every field) is no time.
    if (text.size() < 14) return std::nullopt;
    if (text.size() > 14 && (text[14] != '.' || !allDigits(text.substr(15)))) return std::nullopt;
    int v[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    // Runs on across all six fields: 4 + 5 * 2 is 14, the length checked above, so text[at] stays
    // inside.
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < widths[i]; ++k, ++at) {
            const char c = text[at];
            if (c < '0' || c > '9') return std::nullopt;
            v[i] = v[i] * 10 + (c - '0');
        }
    }
    const year_month_day day{year(v[0]), month(static_cast<unsigned>(v[1])),
                             std::chrono::day(static_cast<unsigned>(v[2]))};
    // Second 60 is let through for a leap second; the sum below carries it over, so 23:59:60
    // becomes 00:00:00 of the next day.
    if (!day.ok() || v[3] > 23 || v[4] > 59 || v[5] > 60) return std::nullopt;
    return sys_days(day) + hours(v[3]) + minutes(v[4]) + seconds(v[5]);
}

// The value of a run of at most 19 digits up to 2^63 - 1, the largest size a file can have; none for
// anything else.
std::optional<std::uint64_t> number(std::string_view s) {
    // Nineteen digits stay below 10^19, which fits 64 unsigned bits, so the loop cannot wrap
    // before the comparison with the limit.
    if (!allDigits(s) || s.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : s) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return value;
}

// The blank-separated fields of a line, as views into it.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// The text after `field` (a view into `line`), without the blanks that separate it.
std::string_view restAfter(std::string_view line, std::string_view field) {
    // The place comes from the pointers and not from a search, because the same text may stand
    // earlier in the line, as a group named "2014" before the year 2014. `field` must therefore
    // point into the same buffer.
    std::size_t at = static_cast<std::size_t>(field.data() - line.data()) + field.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    return line.substr(at);
}

unsigned monthOfAbbreviation(std::string_view token) {
    static constexpr std::array<std::string_view, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    if (token.size() != 3) return 0;
    const std::string upper = asciiUpper(token);
    for (unsigned i = 0; i < kMonths.size(); ++i)
        if (upper == kMonths[i]) return i + 1;
    return 0;
}

// "hh:mm" as "hh:mm:00"; none when it is not a time of day.
std::optional<std::string> clockTime(std::string_view text, int hourShift = 0) {
    if (text.size() != 5 || text[2] != ':' || !allDigits(text.substr(0, 2)) || !allDigits(text.substr(3)))
        return std::nullopt;
    // The shift is added before the range check: "12:30" with -12 gives "00:30:00". Only the upper
    // end is checked, so a caller must not pass a shift that takes the hour below 0.
    const int hour = (text[0] - '0') * 10 + (text[1] - '0') + hourShift;
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    if (hour > 23 || minute > 59) return std::nullopt;
    std::string out = "00:00:00";
    out[0] = static_cast<char>('0' + hour / 10);
    out[1] = static_cast<char>('0' + hour % 10);
    out[3] = text[3];
    out[4] = text[4];
    return out;
}

bool finishEntry(DirEntry& entry, std::string_view name) {
    if (name.empty() || name == ".") return false;
    entry.name = std::string(name);
    return true;
}

// "-rw-r--r-- 1 user group 5000 Mar 12 10:15 NAME": the month, the day and the time or year are
// found first; the size is the field before them, the name the text after them.
std::optional<DirEntry> parseUnixLine(std::string_view line, year_month_day today) {
    const auto fields = fieldsOf(line);
    // The shortest row has a mode, size, month, day, time and name, which makes six fields; the
    // mode is a type letter and nine permissions.
    if (fields.size() < 6 || fields[0].size() < 10) return std::nullopt;
    const char type = fields[0][0];
    if (type != '-' && type != 'd' && type != 'l') return std::nullopt;
    // The number of columns before the date varies, so the date is searched for. In "-rw-r--r-- 1
    // may users 5000 Mar 12 10:15 f" the owner "may" is passed over because no day follows it, and
    // "Mar" is taken. The bounds keep m - 1 and m + 2 inside the fields.
    for (std::size_t m = 2; m + 2 < fields.size(); ++m) {
        const unsigned monthNumber = monthOfAbbreviation(fields[m]);
        const auto dayNumber = number(fields[m + 1]);
        const auto size = number(fields[m - 1]);
        if (monthNumber == 0 || !dayNumber || !size || *dayNumber < 1 || *dayNumber > 31) continue;
        const std::string_view when = fields[m + 2];
        DirEntry entry;
        year_month_day date;
        if (const auto time = clockTime(when)) {
            // No year: this year's date, or last year's when that one would lie in the future.
            year y = today.year();
            const month_day md{month(monthNumber), day(static_cast<unsigned>(*dayNumber))};
            // The day of slack allows for a server in a time zone ahead. With today 12 March 2015,
            // "Mar 13" stays in 2015 and "Mar 14" goes to 2014.
            if (sys_days(year_month_day{y / md.month() / md.day()}) > sys_days(today) + days(1)) --y;
            date = year_month_day{y / md.month() / md.day()};
            entry.time = *time;
        } else if (when.size() == 4 && allDigits(when)) {
            date = year_month_day{year(static_cast<int>(*number(when))), month(monthNumber),
                                  day(static_cast<unsigned>(*dayNumber))};
            entry.time = "00:00:00";
        } else {
            continue;
        }
        // A day the month does not have, such as 30 February, leaves the date unset but keeps the
        // row.
        if (date.ok()) entry.date = date;
        std::string_view name = restAfter(line, when);
        if (type == 'l')
            if (const auto arrow = name.find(" -> "); arrow != std::string_view::npos)
                name = name.substr(0, arrow);
        if (type == 'd') {
            entry.attributes = "D";
        } else {
            // Links count as files and take the size printed in their row; a folder's printed size
            // is left out.
            entry.attributes = "A";
            entry.bytes = *size;
        }
        if (!finishEntry(entry, name)) return std::nullopt;
        return entry;
    }
    return std::nullopt;
}

// "03-12-15  10:15AM  5000 NAME" or "03-12-2015  10:15PM  <DIR>  NAME".
std::optional<DirEntry> parseDosLine(std::string_view line) {
    const auto fields = fieldsOf(line);
    if (fields.size() < 4) return std::nullopt;
    const std::string_view date = fields[0];
    // The length is tested first: it makes the indexes 2 and 5 valid and leaves two or four
    // characters for the year.
    if ((date.size() != 8 && date.size() != 10) || date[2] != '-' || date[5] != '-') return std::nullopt;
    const auto mm = number(date.substr(0, 2));
    const auto dd = number(date.substr(3, 2));
    const auto yy = number(date.substr(6));
    if (!mm || !dd || !yy) return std::nullopt;
    int fullYear = static_cast<int>(*yy);
    // 69 becomes 2069 and 70 becomes 1970.
    if (date.size() == 8) fullYear += fullYear < 70 ? 2000 : 1900;
    const std::string upperTime = asciiUpper(fields[1]);
    std::string_view clock = upperTime;
    int shift = 0;
    if (clock.ends_with("AM") || clock.ends_with("PM")) {
        const bool pm = clock.ends_with("PM");
        clock.remove_suffix(2);
        const auto hour = clock.size() == 5 ? number(clock.substr(0, 2)) : std::nullopt;
        if (!hour || *hour < 1 || *hour > 12) return std::nullopt;
        // The hour is 1 to 12 here, so the shifted one lies between 0 and 23: 12 AM gives 0, 12 PM
        // stays 12 and 3 PM gives 15. A time without AM or PM is read as a 24-hour one.
        shift = (*hour == 12 ? -12 : 0) + (pm ? 12 : 0);
    }
    const auto time = clockTime(clock, shift);
    if (!time) return std::nullopt;
    DirEntry entry;
    const year_month_day day{year(fullYear), month(static_cast<unsigned>(*mm)),
                             std::chrono::day(static_cast<unsigned>(*dd))};
    if (day.ok()) entry.date = day;
    entry.time = *time;
    if (asciiUpper(fields[2]) == "<DIR>") {
        entry.attributes = "D";
    } else if (const auto size = number(fields[2])) {
        entry.attributes = "A";
        entry.bytes = *size;
    } else {
        return std::nullopt;
    }
    if (!finishEntry(entry, restAfter(line, fields[2]))) return std::nullopt;
    return entry;
}

// The reader splits at line feeds only, so a CR LF ending leaves a carriage return that would
// otherwise become part of the name.
std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    return line;
}

}  // namespace

std::optional<DirEntry> parseMachineLine(std::string_view line) {
    line = withoutLineEnd(line);
    // The first blank ends the facts; blanks and semicolons after it belong to the name.
    const auto blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    DirEntry entry;
    entry.name = std::string(line.substr(blank + 1));
    std::string type;
    std::string_view facts = line.substr(0, blank);
    while (!facts.empty()) {
        const auto semicolon = facts.find(';');
        const std::string_view fact = facts.substr(0, semicolon);
        facts = semicolon == std::string_view::npos ? std::string_view{} : facts.substr(semicolon + 1);
        const auto equals = fact.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string key = asciiUpper(fact.substr(0, equals));
        const std::string_view value = fact.substr(equals + 1);
        if (key == "TYPE") {
            type = asciiUpper(value);
        } else if (key == "SIZE") {
            entry.bytes = number(value);
        } else if (key == "MODIFY") {
            setEntryMoment(entry, parseFactTime(value));
        }
    }
    // Tested after the loop because the facts may come in any order; a size read before the type
    // is still dropped for a folder below.
    if (type == "CDIR" || entry.name.empty()) return std::nullopt;
    if (type == "PDIR") entry.name = "..";
    if (type == "DIR" || type == "PDIR") {
        entry.attributes = "D";
        entry.bytes.reset();
    } else {
        // A line without a type fact, or with another type, counts as a file.
        entry.attributes = "A";
    }
    return entry;
}

std::vector<DirEntry> parseMachineListing(std::string_view text) {
    // A text of n bytes has at most n lines, so bounds of n + 1 are never passed. The machine form
    // does not use the date.
    ListingReader reader(ListingForm::Machine, {text.size() + 1, text.size() + 1}, {});
    reader.feed(text);
    reader.finish();
    return reader.takeEntries();
}

std::optional<DirEntry> parseListLine(std::string_view line, year_month_day today) {
    line = withoutLineEnd(line);
    if (line.empty()) return std::nullopt;
    // A Unix row starts with its type character, so a digit in front marks the MS-DOS form.
    if (line[0] >= '0' && line[0] <= '9') return parseDosLine(line);
    return parseUnixLine(line, today);
}

std::vector<DirEntry> parseList(std::string_view text, year_month_day today) {
    ListingReader reader(ListingForm::List, {text.size() + 1, text.size() + 1}, today);
    reader.feed(text);
    reader.finish();
    return reader.takeEntries();
}

ListingReader::ListingReader(ListingForm form, ListingLimits limits, year_month_day today)
    : form_(form), limits_(limits), today_(today) {}

bool ListingReader::feed(std::string_view chunk) {
    if (overLimit_) return false;
    // Counted before reading, so the chunk that passes the bound adds no entries; those read
    // earlier stay in entries_.
    bytes_ += chunk.size();
    if (bytes_ > limits_.bytes) {
        overLimit_ = true;
        partial_.clear();
        partial_.shrink_to_fit();
        return false;
    }
    while (!chunk.empty()) {
        const auto newline = chunk.find('\n');
        if (newline == std::string_view::npos) {
            partial_.append(chunk);
            break;
        }
        // A line lying whole within the chunk is read in place; only one split between chunks is
        // first put together in partial_.
        if (partial_.empty()) {
            readLine(chunk.substr(0, newline));
        } else {
            partial_.append(chunk.substr(0, newline));
            readLine(partial_);
            partial_.clear();
        }
        chunk.remove_prefix(newline + 1);
        if (overLimit_) return false;
    }
    return true;
}

void ListingReader::finish() {
    // Once a bound was passed nothing more is read. Clearing partial_ makes a second call add
    // nothing.
    if (!overLimit_ && !partial_.empty()) readLine(partial_);
    partial_.clear();
}

void ListingReader::readLine(std::string_view line) {
    auto entry = form_ == ListingForm::Machine ? parseMachineLine(line) : parseListLine(line, today_);
    if (!entry) return;
    // Tested after parsing, so "total" and other lines without an entry do not count. Exactly
    // limits_.entries rows are kept, and the next one sets the flag.
    if (entries_.size() >= limits_.entries) {
        overLimit_ = true;
        return;
    }
    entries_.push_back(std::move(*entry));
}

}  // namespace navo
