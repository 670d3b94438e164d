// Private-profile (INI) files: reading and writing one key of a "[section]" / "key=value" text file,
// listing the keys of a section, deleting a key or a whole section. This is the program's one INI
// engine; the update client's settings and the general INI file object are thin layers over it.
//
// Every call opens the file, does its one thing and closes it: nothing is cached, nothing stays open.
// `file` is used as given (a relative name resolves in the current folder).
//
// Reading:
// - A section starts at a line whose first non-blank character is "[": the name is the text up to
//   the next "]", without surrounding blanks. A key line is a line of a section that holds "=": the
//   key is the text before the first "=", the value the text after it. Lines before the first
//   section, lines without "=" and lines starting with ";" are not keys.
// - Section and key names compare whole and without regard to ASCII case. Where a name occurs twice,
//   the first one counts.
// - A value loses its surrounding blanks, then one pair of enclosing double or single quotes.
// - Only a regular file of at most kMaxProfileBytes is read: a folder, FIFO or device (or a link to
//   one) and a larger file read as unreadable, so reads give their fallback and writes fail.
// - A file that is valid UTF-8 is read as UTF-8 (a leading byte-order mark is skipped); any other file
//   is read as Windows-1254. Lines may be of any length and end in LF or CR LF.
//
// Writing:
// - A write creates the file, the section and the key as needed and replaces an existing value in
//   place; every other line stays as it was, byte for byte, line ends included. A new key goes after
//   the last non-blank line of its section, a new section at the end of the file.
// - The file is replaced whole through a new file and a rename (atomic_file.h): a new file gets mode
//   0600, a rewritten one keeps its mode. A Windows-1254 file stays Windows-1254; a new file is UTF-8
//   with CR LF line ends.
// - A value with surrounding blanks, or one that itself starts and ends with the same quote, is
//   written inside double quotes, so that it reads back unchanged.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

// The largest INI file read: far more than any settings file holds.
inline constexpr std::uint64_t kMaxProfileBytes = 4u << 20;

// Why `file` cannot be read as an INI file ("NAVO.INI: bir dosya değil ..."), for a message; empty
// when it can be read or does not exist.
std::string profileFileProblem(const std::filesystem::path& file);

// The value of `key` in `section` of `file`, trimmed and unquoted; `fallback` when the file, the
// section or the key is missing or the file cannot be read.
std::string readProfileString(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view fallback = "");

// The value of `key` read as a whole number: an optional sign and the leading digits (the rest of the
// value is ignored), limited to the range of a 32-bit integer; 0 when the value starts with no digit;
// `fallback` when the key is missing.
std::int32_t readProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                            std::int32_t fallback = 0);

// The names of the keys of `section`, in file order, each once, as the file spells them; empty when
// the file or the section is missing.
std::vector<std::string> profileKeys(const std::filesystem::path& file, std::string_view section);

// Changes `file`:
// - with a key and a value: sets the key's value (creating file, section and key as needed);
// - with a key and no value: removes every line of that key from the section;
// - with no key: removes the section, with its lines, wherever it occurs.
// False when the file cannot be read or written (it is then as it was), or when a name or the value
// cannot be stored: an empty section or key name, a section name with "]", a key with "=" or starting
// with "[" or ";", or any of them holding CR, LF or a zero byte, not being UTF-8, or holding a
// character that a Windows-1254 file cannot hold. Removing what is not there changes
// nothing and answers true.
// The mode a rewritten file takes: its own (kept), or 0600 whatever it was (for files with secrets).
enum class ProfileFileMode { Kept, Private };
bool writeProfileString(const std::filesystem::path& file, std::string_view section,
                        std::optional<std::string_view> key, std::optional<std::string_view> value,
                        ProfileFileMode mode = ProfileFileMode::Kept);

// The value of `key` among the key lines of `sectionText` (the lines of one section, without its
// header), read by the rules above; `fallback` when the key is not there.
std::string profileValueInText(std::string_view sectionText, std::string_view key,
                               std::string_view fallback = "");

}  // namespace navo
