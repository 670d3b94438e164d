// The update client's settings files: the update address in "NAVO.INI" [NQvz_Update] and the update
// window's connection settings in "NVTFTP.INI" [FTP], both in the settings folder. The functions are
// thin layers over the one INI engine (private_profile.h); only GETUNBUFFEREDINISTRING reads by its
// own looser rules. Both files read only as regular files (a folder, FIFO or device reads as missing
// and is never written through), and every write leaves the file readable by its owner only (0600):
// "NVTFTP.INI" holds the stored password, whose cipher does not keep it from a reader.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

struct Folders;

// The file, section and key of the stored update address.
inline constexpr std::string_view kUpdateIniFileName = "NAVO.INI";
inline constexpr std::string_view kUpdateSection = "NQvz_Update";
inline constexpr std::string_view kUpdateUrlKey = "UpdateURL";
// The file and section of the update window's connection settings.
inline constexpr std::string_view kFtpIniFileName = "NVTFTP.INI";
inline constexpr std::string_view kFtpSection = "FTP";
// The key under which the stored password is enciphered.
inline constexpr std::string_view kFtpPasswordKey = "jwq";

// The settings file of the update address, in the settings folder.
std::filesystem::path updateIniFile(const Folders& folders);
// The settings file of the update window, in the settings folder.
std::filesystem::path ftpIniFile(const Folders& folders);

// PUTINISTRING: writes `value` under `key` in [section] of `iniFile`; whether it was written.
bool PUTINISTRING(std::string_view section, std::string_view key, const std::filesystem::path& iniFile,
                  std::string_view value);
// XGETINISTRING: the trimmed value of `key`, or with `unbuffered` the looser GETUNBUFFEREDINISTRING.
std::string XGETINISTRING(std::string_view section, std::string_view key,
                          const std::filesystem::path& iniFile, bool unbuffered);
// GETUNBUFFEREDINISTRING: a line-by-line search that ignores letter case: the first line holding
// "[section]" starts the section, the first line after it holding "key=" gives the rest of that line
// after its first "=", untrimmed; a line with "[" among its first five characters ends the section.
std::string GETUNBUFFEREDINISTRING(std::string_view section, std::string_view key,
                                   const std::filesystem::path& iniFile);
// GETINISTRING: the value of `key` in [section]; empty when the file, section or key is missing.
std::string GETINISTRING(std::string_view section, std::string_view key,
                         const std::filesystem::path& iniFile);
// GETSECTIONSETTING: the value of `key` among the lines of one section's text, else `fallback`.
std::string GETSECTIONSETTING(std::string_view sectionText, std::string_view key, std::string_view fallback);
// SETINISTRING: writes `value` under `key` in [section] of `iniFile`; whether it was written.
bool SETINISTRING(std::string_view section, std::string_view key, const std::filesystem::path& iniFile,
                  std::string_view value);
// GETINISTRINGX: the value of `key`, read as GETINISTRING does.
std::string GETINISTRINGX(std::string_view section, std::string_view key,
                          const std::filesystem::path& iniFile);
// GETINIINT: the value of `key` as a whole number, 0 when missing.
std::int32_t GETINIINT(std::string_view section, std::string_view key, const std::filesystem::path& iniFile);

// The update window's six connection settings, in the order the file lists them.
enum class FtpSetting { User, Password, Directory, Server, Proxy, UseHttp };
using FtpSetup = std::array<std::string, 6>;
// The file's keys, in the order of FtpSetting.
inline constexpr std::array<std::string_view, 6> kFtpSetupKeys = {"USER",   "PASSWORD", "DIRECTORY",
                                                                  "SERVER", "PROXY",    "USEHTTP"};

// GETFTPSETUP: the six settings of [FTP] (empty texts where missing); the password as stored.
FtpSetup GETFTPSETUP(const std::filesystem::path& iniFile);
// SETFTPSETUP: writes the six settings into [FTP]. False, with nothing written, when `setup` holds
// fewer than six texts or a text cannot be stored on one line; false too when a write fails.
bool SETFTPSETUP(const std::filesystem::path& iniFile, const std::vector<std::string>& setup);

// The proxy's account, kept under keys of its own beside the six: "PROXY" holds the proxy's address
// without it, in plain text.
inline constexpr std::string_view kProxyUserKey = "PROXYUSER";
inline constexpr std::string_view kProxyPasswordKey = "PROXYPASSWORD";
struct ProxyAccount {
    std::string user;
    std::string password;  // as stored: enciphered as the account's password is (encodeFtpPassword)
    bool operator==(const ProxyAccount&) const = default;
};
// The proxy's account of [FTP]; empty texts where missing.
ProxyAccount readProxyAccount(const std::filesystem::path& iniFile);
// Writes the proxy's account into [FTP]; false, with nothing written, when a text cannot be stored on
// one line, or when a write fails.
bool writeProxyAccount(const std::filesystem::path& iniFile, const ProxyAccount& account);

// The password as the settings file stores it: enciphered by the stream of kFtpPasswordKey, as
// hexadecimal digits, so that any byte of the cipher text survives the line-based file and no byte of
// the password stands in the file as it is. Empty for a blank password.
std::string encodeFtpPassword(std::string_view password);
// The password back from its stored form, also from the form older settings files hold (the CRYPTX
// cipher text alone); empty when the text is not an even run of hex digits.
std::string decodeFtpPassword(std::string_view stored);

}  // namespace navo
