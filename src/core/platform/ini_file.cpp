/*
 * Converts texts, whole numbers and logical values to and from the entries of a private-profile
 * file. Text, logical and section reads go through getString, which trims; getInt asks the
 * engine's own number reader. The typed writes and both deletions end in setString, which hands
 * them to the engine.
 */
#include "core/platform/ini_file.h"

#include "core/common/atomic_file.h"
#include "core/common/utf8_text.h"
#include "core/platform/private_profile.h"

namespace navo {

namespace {

// Changes only a to z, whatever the locale; the bytes of other UTF-8 letters pass through
// unchanged.
std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

bool IniFile::create() {
    // The whole name is compared, so "win" is refused but "win.ini" is not.
    if (upperAscii(trimBlanks(fileName_)) == "WIN") return false;
    return writeFileAtomically(fileName_, "", nullptr, kPrivateFileMode);
}

std::string IniFile::getString(std::string_view section, std::string_view entry) {
    return trimText(readProfileString(fileName_, section, entry));
}

std::string IniFile::getStringUpper(std::string_view section, std::string_view entry) {
    return upperAscii(getString(section, entry));
}

std::int32_t IniFile::getInt(std::string_view section, std::string_view entry) {
    return readProfileInt(fileName_, section, entry, 0);
}

bool IniFile::getLogic(std::string_view section, std::string_view entry) {
    const std::string value = getStringUpper(section, entry);
    // "yes" counts as true through the upper-casing; a missing entry, "1" or other text is false.
    return value == "TRUE" || value == "ON" || value == "YES";
}

std::vector<std::pair<std::string, std::string>> IniFile::getSection(std::string_view section) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto& name : profileKeys(fileName_, section)) {
        // Each value is looked up in a read of its own, so the pairs are no single snapshot of the
        // file. The lookup must come before the name is moved into the pair.
        std::string value = getString(section, name);
        pairs.emplace_back(std::move(name), std::move(value));
    }
    return pairs;
}

bool IniFile::setString(std::string_view section, std::optional<std::string_view> entry,
                        std::optional<std::string_view> value) {
    return writeProfileString(fileName_, section, entry, value);
}

bool IniFile::setInt(std::string_view section, std::string_view entry, std::int32_t value) {
    return setString(section, entry, std::to_string(value));
}

bool IniFile::setLogic(std::string_view section, std::string_view entry, bool value) {
    // getLogic reads "TRUE" back as true, and "FALSE" as false because it is none of its three
    // words.
    return setString(section, entry, value ? "TRUE" : "FALSE");
}

bool IniFile::deleteEntry(std::string_view section, std::string_view entry) {
    // The absent value asks for removal; an empty text would be passed on as a value instead.
    return setString(section, entry, std::nullopt);
}

bool IniFile::deleteSection(std::string_view section) {
    return setString(section, std::nullopt, std::nullopt);
}

}  // namespace navo
