/*
 * Reads and edits INI files of [section] headers and key=value lines. Each call loads the file
 * anew into a Profile, a list of lines kept both as raw bytes and as UTF-8 text, and nothing is
 * cached between calls. Lookups and edits compare the text, while saving joins the raw bytes, so
 * lines that were not touched go back exactly as they were. Edits run in the order check, load,
 * change, save, and the file is rewritten only when a line really changed. Names match without
 * regard to ASCII case, and of several sections with one name the first is read and edited; only
 * removing a section covers them all.
 */
#include "core/platform/private_profile.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <system_error>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/regular_file.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// Matched as raw bytes before the encoding is decided.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kNewFileLineEnd = "\r\n";

// Strips blanks and tabs only. A carriage return is not stripped, so callers must take line ends
// off first. The result is a view into s.
std::string_view trimSpace(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool holdsLineBreakOrZero(std::string_view s) {
    // The length 3 is given because the zero byte would otherwise end the literal and not be
    // searched for.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// The name of a section header line, or nothing when the line is no header. A header without its
// closing bracket still starts a new section, so that it ends the one before it.
std::optional<std::string_view> headerName(std::string_view line) {
    line = trimSpace(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    // Without a "]" find gives npos and the rest of the line is the name. Text after the bracket
    // is ignored: " [ Main ] x" gives "Main".
    return trimSpace(line.substr(0, line.find(']')));
}

// Both views point into the line that was parsed, so they are valid only while that line is
// neither changed nor removed.
struct KeyLine {
    std::string_view key;
    std::string_view value;  // trimmed and unquoted
};

std::optional<KeyLine> keyLine(std::string_view line) {
    line = trimSpace(line);
    if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
    // The first "=" divides the line, so "a=b=c" is key "a" with value "b=c". The key may come out
    // empty, as in "=x"; profileKeys leaves such lines out.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view value = trimSpace(line.substr(equals + 1));
    // Only one matching outer pair is removed, and the size test keeps a lone quote as a value.
    // keyLineText depends on this rule when it decides whether to add quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return KeyLine{trimSpace(line.substr(0, equals)), value};
}

// raw and text must describe the same line; newLine builds both together.
struct Line {
    std::string raw;   // the bytes of the line as the file holds them, without the line end
    std::string end;   // "\r\n", "\n" or "" (the last line of a file without a final line end)
    std::string text;  // the line as UTF-8
};

struct Profile {
    bool exists = false;
    bool windows1254 = false;
    std::string bom;
    std::string lineEnd{kNewFileLineEnd};  // the end a new line gets: the file's first line end
    std::vector<Line> lines;
};

// Reads `file` into lines. False when it exists but cannot be read; a missing file is an empty profile.
bool loadProfile(const fs::path& file, Profile& profile) {
    const RegularFileRead read = readRegularFile(file, kMaxProfileBytes);
    if (read.status == RegularFileStatus::Missing) return true;
    if (!read.ok()) return false;
    const std::string& bytes = read.bytes;
    profile.exists = true;

    // The mark is set aside for saveProfile; left in place it would sit before the first "[" and
    // hide a header on the first line.
    std::string_view rest = bytes;
    if (rest.starts_with(kUtf8Bom)) {
        profile.bom = kUtf8Bom;
        rest.remove_prefix(kUtf8Bom.size());
    }
    // Decided once for the whole file: a single byte sequence that is not valid UTF-8 makes the
    // file Windows-1254. A plain ASCII file counts as UTF-8.
    profile.windows1254 = !isValidUtf8(rest);
    bool lineEndSeen = false;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        Line line;
        if (newline == std::string_view::npos) {
            line.raw = rest;
            rest = {};
        } else {
            // For "k=v\r\n" newline is 4 and byte 3 is the carriage return, so raw gets the first
            // 3 bytes. Line ends are recorded line by line, which keeps a file with mixed ends as
            // it is.
            const bool crlf = newline > 0 && rest[newline - 1] == '\r';
            line.raw = rest.substr(0, crlf ? newline - 1 : newline);
            line.end = crlf ? "\r\n" : "\n";
            rest.remove_prefix(newline + 1);
            if (!lineEndSeen) profile.lineEnd = line.end;
            lineEndSeen = true;
        }
        line.text = profile.windows1254 ? cp1254ToUtf8(line.raw) : line.raw;
        profile.lines.push_back(std::move(line));
    }
    return true;
}

// Takes every permission of the group and others from `file` when it is a plain file (a link is left
// alone: its target may be someone else's); false when that fails.
bool keepToOwner(const fs::path& file) {
    // symlink_status looks at the link itself and not at its target. A missing file also answers
    // true, as there is nothing to protect.
    std::error_code ec;
    const auto status = fs::symlink_status(file, ec);
    if (ec || status.type() != fs::file_type::regular) return true;
    const auto others = fs::perms::group_all | fs::perms::others_all;
    if ((status.permissions() & others) == fs::perms::none) return true;
    // Only the group's and others' bits are removed; 0644 becomes 0600 and the owner's bits stay.
    fs::permissions(file, others, fs::perm_options::remove, ec);
    return !ec;
}

// Writes each line's raw bytes and its own end, never text. commit is reached only after the file
// was created and fully written; a failure at an earlier step answers false.
bool saveProfile(const fs::path& file, const Profile& profile, ProfileFileMode mode) {
    std::string content = profile.bom;
    for (const auto& line : profile.lines) content += line.raw + line.end;
    ReplacementFile replacement(file, kPrivateFileMode);
    if (mode == ProfileFileMode::Private) replacement.limitMode(kPrivateFileMode);
    return replacement.created() && replacement.write(content) && replacement.commit();
}

// The lines [first, last) of a section's body: after its header, up to the next header.
struct Range {
    std::size_t header;
    std::size_t first;
    std::size_t last;
};

// A body ends at the next header of whatever name. With the lines [A], k=1, [B], x=2, [a], asking
// for "A" gives {0, 1, 2} and {4, 5, 5}, the second one empty. The ranges are line indexes and go
// stale once lines are inserted or erased.
std::vector<Range> sectionsNamed(const Profile& profile, std::string_view section) {
    std::vector<Range> ranges;
    const std::size_t count = profile.lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto name = headerName(profile.lines[i].text);
        if (!name || !equalsIgnoringAsciiCase(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < count && !headerName(profile.lines[end].text)) ++end;
        ranges.push_back({i, i + 1, end});
        // The loop's own step then lands on the header at end, which may open another section of
        // the same name.
        i = end - 1;
    }
    return ranges;
}

std::optional<Range> firstSection(const Profile& profile, std::string_view section) {
    auto ranges = sectionsNamed(profile, section);
    if (ranges.empty()) return std::nullopt;
    return ranges.front();
}

// Reads the profile and finds the key; nothing when the file, section or key is missing.
std::optional<std::string> lookUp(const fs::path& file, std::string_view section, std::string_view key) {
    section = trimSpace(section);
    key = trimSpace(key);
    if (section.empty() || key.empty()) return std::nullopt;
    Profile profile;
    if (!loadProfile(file, profile)) return std::nullopt;
    const auto range = firstSection(profile, section);
    if (!range) return std::nullopt;
    for (std::size_t i = range->first; i < range->last; ++i) {
        const auto entry = keyLine(profile.lines[i].text);
        if (entry && equalsIgnoringAsciiCase(entry->key, key)) return std::string(entry->value);
    }
    return std::nullopt;
}

// The text must be one that Windows-1254 can hold when the file uses it; writeProfileString checks
// that beforehand. raw is made first because text is moved away at the end.
Line newLine(const Profile& profile, std::string text) {
    Line line;
    line.raw = profile.windows1254 ? utf8ToCp1254(text) : text;
    line.end = profile.lineEnd;
    line.text = std::move(text);
    return line;
}

// Gives the last line a line end before a line is added after it.
void endLastLine(Profile& profile) {
    if (!profile.lines.empty() && profile.lines.back().end.empty())
        profile.lines.back().end = profile.lineEnd;
}

std::string keyLineText(std::string_view key, std::string_view value) {
    // Quotes are added just where keyLine would otherwise change the value: outer blanks would be
    // trimmed, and an outer pair of quotes would be stripped. So ' x' is stored as "' x'" and
    // reads back with its own quotes.
    const bool quote =
        value != trimSpace(value) || (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                                      value.back() == value.front());
    std::string text(key);
    text += '=';
    if (quote) text += '"';
    text += value;
    if (quote) text += '"';
    return text;
}

// True when lines changed and the file needs saving. The section and key must already be trimmed
// and checked.
bool setKey(Profile& profile, std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = keyLineText(key, value);
    const auto range = firstSection(profile, section);
    if (!range) {
        endLastLine(profile);
        profile.lines.push_back(newLine(profile, "[" + std::string(section) + "]"));
        profile.lines.push_back(newLine(profile, text));
        return true;
    }
    // Replaces the first matching key, the same one lookUp reads, so the new value is the one
    // found later.
    for (std::size_t i = range->first; i < range->last; ++i) {
        const auto entry = keyLine(profile.lines[i].text);
        if (!entry || !equalsIgnoringAsciiCase(entry->key, key)) continue;
        // The comparison is exact, so "k = v" is rewritten as "k=v", and a key in other letter
        // case takes the caller's spelling.
        if (profile.lines[i].text == text) return false;
        Line replaced = newLine(profile, text);
        // Keeps the old line's own end, including a missing one at the end of the file.
        replaced.end = profile.lines[i].end;
        profile.lines[i] = std::move(replaced);
        return true;
    }
    // The new key goes after the last line that is not blank, so blank lines before the next
    // header stay there. With the header at 0, a key at 1, a blank at 2 and the next header at 3,
    // after is 1 and the key is inserted at 2. An empty section gets it right after its header.
    std::size_t after = range->header;
    for (std::size_t i = range->first; i < range->last; ++i)
        if (!trimSpace(profile.lines[i].text).empty()) after = i;
    if (after + 1 == profile.lines.size()) endLastLine(profile);
    const auto at = profile.lines.begin() + static_cast<std::ptrdiff_t>(after + 1);
    profile.lines.insert(at, newLine(profile, text));
    return true;
}

// Removes all lines with this key in the first section; if a duplicate stayed, lookUp would find
// it as the key's value.
bool removeKey(Profile& profile, std::string_view section, std::string_view key) {
    const auto range = firstSection(profile, section);
    if (!range) return false;
    bool changed = false;
    for (std::size_t i = range->last; i-- > range->first;) {
        const auto entry = keyLine(profile.lines[i].text);
        if (!entry || !equalsIgnoringAsciiCase(entry->key, key)) continue;
        profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
    }
    return changed;
}

bool removeSection(Profile& profile, std::string_view section) {
    const auto ranges = sectionsNamed(profile, section);
    // Goes from the last range to the first, since erasing lines leaves the indexes before them
    // valid. Header, keys, comments and blank lines of the section all go.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        profile.lines.erase(profile.lines.begin() + static_cast<std::ptrdiff_t>(it->header),
                            profile.lines.begin() + static_cast<std::ptrdiff_t>(it->last));
    return !ranges.empty();
}

}  // namespace

std::string readProfileString(const fs::path& file, std::string_view section, std::string_view key,
                              std::string_view fallback) {
    // A key that is present with nothing after "=" answers "" and not the fallback. An unreadable
    // file gives the fallback, just as a missing one does; profileFileProblem tells them apart.
    auto value = lookUp(file, section, key);
    return value ? std::move(*value) : std::string(fallback);
}

// The fallback covers only a key that cannot be found. A value without leading digits, such as
// "abc" or an empty one, gives 0, and "12abc" gives 12.
std::int32_t readProfileInt(const fs::path& file, std::string_view section, std::string_view key,
                            std::int32_t fallback) {
    const auto value = lookUp(file, section, key);
    if (!value) return fallback;
    std::string_view digits = *value;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // One more than the largest 32-bit value, which is the size of the smallest negative one.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        // Capped at every digit, so the 64-bit product cannot overflow however long the value is.
        // "-9999999999" ends as -2147483648, and without the sign as 2147483647.
        number = std::min(number * 10 + (c - '0'), kLimit);
    }
    if (negative) return static_cast<std::int32_t>(-number);
    return static_cast<std::int32_t>(std::min<std::int64_t>(number, kLimit - 1));
}

std::string profileFileProblem(const fs::path& file) {
    const RegularFileRead read = readRegularFile(file, kMaxProfileBytes);
    // A missing file is no problem, as it reads as an empty profile. The message names the file
    // without its folder.
    if (read.ok() || read.status == RegularFileStatus::Missing) return {};
    return file.filename().string() + ": " + regularFileProblem(read.status, kMaxProfileBytes, read.error);
}

// Keys come in file order, in the spelling of their first occurrence; "Path" followed by "PATH"
// gives "Path" alone.
std::vector<std::string> profileKeys(const fs::path& file, std::string_view section) {
    std::vector<std::string> keys;
    section = trimSpace(section);
    Profile profile;
    if (section.empty() || !loadProfile(file, profile)) return keys;
    const auto range = firstSection(profile, section);
    if (!range) return keys;
    for (std::size_t i = range->first; i < range->last; ++i) {
        const auto entry = keyLine(profile.lines[i].text);
        if (!entry || entry->key.empty()) continue;
        const bool seen = std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
            return equalsIgnoringAsciiCase(k, entry->key);
        });
        if (!seen) keys.emplace_back(entry->key);
    }
    return keys;
}

// No key removes the section, whatever value holds; a key without a value removes the key; both
// together set it. Removing something that is not there counts as success.
bool writeProfileString(const fs::path& file, std::string_view section, std::optional<std::string_view> key,
                        std::optional<std::string_view> value, ProfileFileMode mode) {
    section = trimSpace(section);
    // A "]" would end the name early when headerName reads it back, and a line break or zero byte
    // would split or spoil the line.
    if (section.empty() || holdsLineBreakOrZero(section) || section.find(']') != std::string_view::npos)
        return false;
    if (key) {
        key = trimSpace(*key);
        // An "=" in the key would move the point where keyLine divides the line, and a leading "["
        // or ";" would turn it into a header or a comment.
        if (key->empty() || holdsLineBreakOrZero(*key) || key->find('=') != std::string_view::npos ||
            key->front() == '[' || key->front() == ';')
            return false;
    }
    if (key && value && holdsLineBreakOrZero(*value)) return false;
    // Names and values are UTF-8; one that is not, or that a Windows-1254 file cannot hold, would
    // not read back as it was written.
    std::vector<std::string_view> texts{section};
    if (key) texts.push_back(*key);
    if (key && value) texts.push_back(*value);
    for (const auto text : texts)
        if (!isValidUtf8(text)) return false;

    Profile profile;
    // A file that exists but cannot be read stops the edit here; going on would replace its
    // content with just the new lines.
    if (!loadProfile(file, profile)) return false;
    if (profile.windows1254)
        for (const auto text : texts)
            if (cp1254Unheld(text) != std::string_view::npos) return false;
    bool changed = false;
    if (!key)
        changed = removeSection(profile, section);
    else if (!value)
        changed = removeKey(profile, section, *key);
    else
        changed = setKey(profile, section, *key, *value);
    if (changed) return saveProfile(file, profile, mode);
    // Nothing to write, yet a file of secrets still becomes private: an older copy may be readable by
    // others, and the caller relies on the mode whatever the value was.
    return mode == ProfileFileMode::Kept || keepToOwner(file);
}

// The same lookup for a section's body already in memory, without its header. The text is taken as
// it is, with no change of encoding.
std::string profileValueInText(std::string_view sectionText, std::string_view key,
                               std::string_view fallback) {
    key = trimSpace(key);
    if (key.empty()) return std::string(fallback);
    while (!sectionText.empty()) {
        const auto newline = sectionText.find('\n');
        std::string_view line = sectionText.substr(0, newline);
        sectionText =
            newline == std::string_view::npos ? std::string_view{} : sectionText.substr(newline + 1);
        // trimSpace would leave this carriage return, which would then end up in the value and
        // hide a closing quote from keyLine.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // A header line means the body is over, so keys of a following section are not found.
        if (headerName(line)) break;
        const auto entry = keyLine(line);
        if (entry && equalsIgnoringAsciiCase(entry->key, key)) return std::string(entry->value);
    }
    return std::string(fallback);
}

}  // namespace navo
