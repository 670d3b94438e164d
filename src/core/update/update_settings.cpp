/*
 * Builds the paths of two INI files in the settings folder and reads and writes their values,
 * among them the six FTP settings and the proxy account. The work goes through the shared profile
 * functions, except for one reader that scans the file's text itself. The password functions touch
 * no file: the setup and account functions pass passwords through as they are stored, so a caller
 * enciphers before writing and deciphers after reading.
 */
#include "core/update/update_settings.h"

#include "core/common/ascii_case.h"
#include "core/common/regular_file.h"
#include "core/common/text_cipher.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"
#include "core/platform/folders.h"
#include "core/platform/private_profile.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// Takes either letter case, so "f" and "F" both give 15; -1 marks a character that is no hex digit
// and makes decodeFtpPassword give up.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

fs::path updateIniFile(const Folders& folders) {
    return folders.cSettingsFolder / kUpdateIniFileName;
}

fs::path ftpIniFile(const Folders& folders) {
    return folders.cSettingsFolder / kFtpIniFileName;
}

bool PUTINISTRING(std::string_view section, std::string_view key, const fs::path& iniFile,
                  std::string_view value) {
    return writeProfileString(iniFile, section, key, value, ProfileFileMode::Private);
}

std::string XGETINISTRING(std::string_view section, std::string_view key, const fs::path& iniFile,
                          bool unbuffered) {
    return unbuffered ? GETUNBUFFEREDINISTRING(section, key, iniFile)
                      : readProfileString(iniFile, section, key);
}

std::string GETUNBUFFEREDINISTRING(std::string_view section, std::string_view key, const fs::path& iniFile) {
    const RegularFileRead read = readRegularFile(iniFile, kMaxProfileBytes);
    // A file that cannot be read gives the same empty text as a missing key, so a caller cannot
    // tell the two apart.
    if (!read.ok()) return {};
    const std::string& bytes = read.bytes;
    // Bytes that are not valid UTF-8 are taken as code page 1254, so the search and the returned
    // value work on UTF-8 either way.
    const std::string text = isValidUtf8(bytes) ? bytes : cp1254ToUtf8(bytes);
    const std::string header = asciiUpper("[" + std::string(section) + "]");
    const std::string keyEquals = asciiUpper(std::string(key) + "=");
    bool inSection = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        // A last line without a newline leaves `rest` empty, which ends the loop after that line.
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        const std::string folded = asciiUpper(line);
        if (!inSection) {
            // The header may stand anywhere in the line. The rest of that line is not searched for
            // the key, as the scan moves on to the next one.
            inSection = folded.find(header) != std::string::npos;
            continue;
        }
        // Tested before the section's end, so "[X]KEY=1" still gives "1". The key may also be the
        // tail of a longer one: asked for "URL", the line "UpdateURL=x" gives "x". The value is
        // cut from the unfolded line and keeps its letter case.
        if (folded.find(keyEquals) != std::string::npos) return std::string(line.substr(line.find('=') + 1));
        if (line.substr(0, 5).find('[') != std::string_view::npos) return {};
    }
    return {};
}

std::string GETINISTRING(std::string_view section, std::string_view key, const fs::path& iniFile) {
    return readProfileString(iniFile, section, key);
}

std::string GETSECTIONSETTING(std::string_view sectionText, std::string_view key, std::string_view fallback) {
    return profileValueInText(sectionText, key, fallback);
}

bool SETINISTRING(std::string_view section, std::string_view key, const fs::path& iniFile,
                  std::string_view value) {
    return writeProfileString(iniFile, section, key, value, ProfileFileMode::Private);
}

std::string GETINISTRINGX(std::string_view section, std::string_view key, const fs::path& iniFile) {
    return readProfileString(iniFile, section, key);
}

std::int32_t GETINIINT(std::string_view section, std::string_view key, const fs::path& iniFile) {
    return readProfileInt(iniFile, section, key);
}

FtpSetup GETFTPSETUP(const fs::path& iniFile) {
    FtpSetup setup;
    // Position i in the array, in kFtpSetupKeys and in FtpSetting must mean the same setting;
    // reordering one means reordering all three.
    for (std::size_t i = 0; i < setup.size(); ++i)
        setup[i] = readProfileString(iniFile, kFtpSection, kFtpSetupKeys[i]);
    return setup;
}

namespace {

// Whether a value can stand on one line of the file.
bool fitsOneLine(std::string_view value) {
    // The explicit length 3 keeps the zero character in the set; without it the view would end
    // there and only CR and LF would be looked for.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

bool SETFTPSETUP(const fs::path& iniFile, const std::vector<std::string>& setup) {
    if (setup.size() < kFtpSetupKeys.size()) return false;
    // All texts are checked before the first write, so a bad last one cannot leave the file half
    // updated. Texts past the sixth are ignored.
    for (std::size_t i = 0; i < kFtpSetupKeys.size(); ++i)
        if (!fitsOneLine(setup[i])) return false;
    bool written = true;
    // The write stands left of &&, so a failed key does not keep the later ones from being
    // written.
    for (std::size_t i = 0; i < kFtpSetupKeys.size(); ++i)
        written =
            writeProfileString(iniFile, kFtpSection, kFtpSetupKeys[i], setup[i], ProfileFileMode::Private) &&
            written;
    return written;
}

ProxyAccount readProxyAccount(const fs::path& iniFile) {
    return {readProfileString(iniFile, kFtpSection, kProxyUserKey),
            readProfileString(iniFile, kFtpSection, kProxyPasswordKey)};
}

bool writeProxyAccount(const fs::path& iniFile, const ProxyAccount& account) {
    if (!fitsOneLine(account.user) || !fitsOneLine(account.password)) return false;
    // Both writes run before their results are joined, so false can also mean that one of the two
    // values was stored.
    const bool user =
        writeProfileString(iniFile, kFtpSection, kProxyUserKey, account.user, ProfileFileMode::Private);
    const bool password = writeProfileString(iniFile, kFtpSection, kProxyPasswordKey, account.password,
                                             ProfileFileMode::Private);
    return user && password;
}

// A stored password of this form starts with a zero byte, then its text enciphered by the key's
// stream. Older settings files hold the CRYPTX cipher text alone, whose first byte is the password's
// first byte shifted by the key's first byte ("j"): a zero there would need a first byte 0x96, which
// starts no UTF-8 text, so the two forms never meet.
constexpr char kStreamMark = '\0';

std::string encodeFtpPassword(std::string_view password) {
    if (isBlank(password)) return {};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The mark goes in front before the hex step, so each text stored by this function begins with
    // "00".
    for (char c : kStreamMark + keyStreamCipher(password, kFtpPasswordKey, true)) {
        // Without the unsigned type a byte above 0x7F could be negative and index outside kDigits.
        // Byte 0x4A gives "4", then "A".
        const auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0Fu];
    }
    return out;
}

std::string decodeFtpPassword(std::string_view stored) {
    // Trimmed before the length test, so a stray blank at the end does not make the digit count
    // odd.
    stored = trimBlanks(stored);
    if (stored.size() % 2 != 0) return {};
    std::string cipher;
    for (std::size_t i = 0; i < stored.size(); i += 2) {
        const int high = hexDigit(stored[i]);
        const int low = hexDigit(stored[i + 1]);
        if (high < 0 || low < 0) return {};
        cipher += static_cast<char>((high << 4) | low);
    }
    // The leading mark selects the cipher and is cut off before deciphering; the empty test must
    // come first, as front() needs a character.
    if (!cipher.empty() && cipher.front() == kStreamMark)
        return keyStreamCipher(std::string_view(cipher).substr(1), kFtpPasswordKey, false);
    return CRYPTX(cipher, kFtpPasswordKey, false);
}

}  // namespace navo
