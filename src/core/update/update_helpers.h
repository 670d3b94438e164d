// Small helpers of the update client: the ends of folder paths and web addresses, directory entries
// (the rows every listing of the client gives), the local listing, attribute letters, path parts and
// the texts of transfer error codes.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

// One row of a listing: a local folder, a server's folder, one line of a web server's index page.
struct DirEntry {
    std::string name;
    std::optional<std::uint64_t> bytes;  // the size in bytes, when the listing gives a number
    std::string sizeText;  // the size as a page prints it ("1.2K", "-"), or "<Dir>" for a folder
    std::optional<std::chrono::year_month_day> date;  // the day of the last change (UTC); none when unknown
    std::string time;                                 // "hh:mm:ss"
    std::string attributes;                           // attribute letters, "D" for a folder

    bool isFolder() const { return attributes.find('D') != std::string::npos; }
    // The size as a list shows it: the number, else the printed text.
    std::string sizeDisplay() const { return bytes ? std::to_string(*bytes) : sizeText; }
    bool operator==(const DirEntry&) const = default;
};

// `ADDBACKSLASH`: the trimmed path with exactly one trailing "\".
std::string ADDBACKSLASH(std::string_view path);
// `NOBACKSLASH`: the trimmed path without trailing "\".
std::string NOBACKSLASH(std::string_view path);
// `ADDFORWARDSLASH`: the trimmed address with exactly one trailing "/" ("http://" stays as it is).
std::string ADDFORWARDSLASH(std::string_view url);
// `NOFORWARDSLASH`: the trimmed address without trailing "/" ("http://" stays as it is).
std::string NOFORWARDSLASH(std::string_view url);

// `FILEATTRIBFROMDWORD`: the letters of the set attribute bits, in the order A D H R S.
std::string FILEATTRIBFROMDWORD(std::uint32_t attributes);

// `OURDIRAPI`: the files and folders of a local folder whose names match a pattern ("*" and "?"),
// given as one path ("/folder/NQvz*.exe"); dates and times in UTC, attributes "A" for a file and
// "D" for a folder (plus "H" for a hidden name and "R" for a read-only file). Empty when nothing
// matches or the folder cannot be read. Sorted by name.
std::vector<DirEntry> OURDIRAPI(const std::filesystem::path& pattern);

// The parts of a path as `MYSPLITPATH` gives them: drive ("C:"), folder (with its trailing separator),
// base name and extension (with its dot). "/" and "\" both separate folders.
struct SplitPath {
    std::string drive;
    std::string dir;
    std::string name;
    std::string ext;
};
SplitPath MYSPLITPATH(std::string_view path);

// `XINETERRORMSG`: the text of a transfer error code: empty for 0, a Turkish text for the errors a
// user meets (no name, no connection, time-out, certificate, log-in, missing file, cut transfer ...),
// else "İnternet Hatası " and the code.
std::string XINETERRORMSG(std::uint32_t code);
// `INETERRORMSG`: the same for the update window, whose fallback reads "İnternet hatası " and the code.
std::string INETERRORMSG(std::uint32_t code);

// The text of an HTTP error status: a refused account (401), a refused file (403), a missing file
// (404), a fault of the server (500 to 599), else a refused request.
std::string httpStatusMessage(std::uint32_t status);
// What a failed download that left the earlier file as it was says of it, and what one without an
// earlier file says.
inline constexpr std::string_view kEarlierFileKept = "önceki dosya korundu";
inline constexpr std::string_view kNothingTaken = "dosya alınmadı";
// `message` with what was kept closing its first line: "; önceki dosya korundu." when `earlierKept`, else
// "; dosya alınmadı." (unless the line says so already).
std::string withWhatWasKept(std::string_view message, bool earlierKept);
// What a check that could not see the site's setup says of it, closing the first line of what went
// wrong: "...; kur dosyasının güncelliği denetlenemedi."
inline constexpr std::string_view kSetupUnchecked = "kur dosyasının güncelliği denetlenemedi";
std::string withSetupUnchecked(std::string_view message);
// Why the downloaded `name` could not be written into `folder`, by the system's error number: the
// disk is full, or the file could not be written.
std::string downloadWriteFailureMessage(std::string_view name, const std::filesystem::path& folder,
                                        int error);

// `MAKEFILESIZE`: a size text as a byte count: "2K" is 2,048, "1M" 1,024,000, "512" 512.
std::uint64_t MAKEFILESIZE(std::string_view size);

// `GETHTTPDIR`: the entries a list shows for a listing: the parent entry "[..]" (from the listing's
// ".." folder, else dated `now`), then the folders as "[name]" with the size "<Dir>" (other names
// starting with "." left out), then the files, each group in the listing's order.
std::vector<DirEntry> GETHTTPDIR(
    const std::vector<DirEntry>& listing,
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// Sets the date and time of `entry` to `moment` (UTC); none, or a moment outside the years 1 to 9999,
// leaves them as they are.
void setEntryMoment(DirEntry& entry, std::optional<std::chrono::sys_seconds> moment);

// The account written into an address: the text between "://" (or the address's start, when it
// names no scheme) and the address's last "@"; a password may hold "@", "%" and ":". When that text
// holds a "/", "?", "#" or "\", the host could end there as well (as a browser reads it), and the "@"
// belong to a folder, a query or a fragment ("http://host/pub@lic", "http://host?m=a@b"): such an
// address has no one reading and is refused, as is one whose last "@" is followed by nothing or by a
// "/", ":", "?", "#" or "\" ("http://u:p@host@/x"), which leaves no host. In an account these
// characters are written "%2F", "%3F", "%23" and "%5C", an "@" in a folder "%40". The user name ends
// at the account's first ":". A server address names a folder: a "?", "#" or "\" after the account
// (a query, a fragment, a backslash) refuses it too.
struct AddressAccount {
    std::string address;          // the address without the account
    std::string user;             // percent escapes ("%40") decoded; a "%" without two hex digits stays
    std::string password;         // as user; empty when the account has no ":"
    std::string writtenPassword;  // the password as written into the address, escapes and all
    bool present = false;         // the address held an account
};
// The account taken off `address`; none when the address is refused: its account cannot be read (an
// escape gives a zero byte) or could be a folder's, no host follows it, or the address is no folder's
// (see above).
std::optional<AddressAccount> takeAccount(std::string_view address);

// A host's port as every address of the program is read, by the address question, the settings and the
// transfers alike: "host", "host:port" or "[v6]:port". No port, or an empty one (the scheme's own, as in
// any address), is Absent; 1 to 65535 written in digits is a Number, leading zeros counting for nothing
// (":0018101" is 18101); anything else is Refused: a sign, a dot, 0, past 65535, a second ":", text
// after an IPv6 address's "]" that is no port. A "[" without its "]" has no port to judge (Absent).
enum class PortKind { Absent, Number, Refused };
struct HostAndPort {
    PortKind kind = PortKind::Absent;
    std::string_view host;     // the host without the port
    std::uint16_t number = 0;  // the port, for a Number
};
HostAndPort readHostPort(std::string_view hostAndPort);
// "host[:port]" as the transfers hand it on: the port as read (":0018101" becomes ":18101"); the text
// as it stands when its port is Absent or Refused.
std::string withPortAsRead(std::string_view hostAndPort);

// The text with its "%XX" escapes decoded; none when one gives a zero byte. A "%" without two hex
// digits stays as it is.
std::optional<std::string> percentDecoded(std::string_view text);

// The text with every byte but letters, digits and "-", ".", "_", "~" written as "%XX" (upper-case hex).
std::string percentEncoded(std::string_view text);

// `text` (a server's reply that a message quotes) with `password` blanked out ("***") wherever it
// stands as typed, as `written` into an address, or percent-escaped in either case of hex digits. A
// password shorter than three characters is left alone: it would blank out bits of ordinary words.
std::string withPasswordBlanked(std::string_view text, std::string_view password,
                                std::string_view written = {});
// A server's reply as a message quotes it: the password blanked out of the whole reply first, then cut to
// `limit` bytes (never inside a character, nor inside a mask: a cut that would leave "*" or "**" of one
// goes before it); where the cut text still ends in the first characters of a form of the password, they
// are blanked too, so that no part of it reaches the screen.
std::string quotedReply(std::string_view reply, std::size_t limit, std::string_view password,
                        std::string_view written = {});

// An address without the account written into it, that is without whatever stands between its scheme
// and its last "@": "http://upd:pw@host/x" gives "http://host/x", "upd:pw@host" gives "host". Addresses
// are logged and shown only this way, refused ones too.
std::string withoutAccount(std::string_view address);

// The account as written into `address`, between its scheme's "://" (or its start) and its last "@"
// ("upd:p%40ss"); empty when the address holds none or its account has no one reading (see takeAccount).
std::string writtenAccount(std::string_view address);
// `address`, which holds no account, with `account` (as writtenAccount gives it) written in after its
// scheme's "://" or at its start; `address` itself when `account` is empty.
std::string withWrittenAccount(std::string_view address, std::string_view account);

// Where the user of a window writes an account: into the account fields (the update window) or into
// the address itself (the start-up check's address); `ProxyFields` for the update window's proxy, whose
// account has fields of its own.
enum class AccountPlace { Fields, Address, ProxyFields };
// "Geçersiz sunucu adresi: " (for `ProxyFields` "Geçersiz proxy adresi: ") and the address without its
// account; for an address refused because its "@" could be a folder's or leaves no host, further lines
// tell where the account goes (the account fields, for `Fields` and `ProxyFields`) and how its "/",
// "?", "#" and "\" and an "@" in a folder are written. A server address refused for a "?", "#" or "\"
// after its host says that a server address is a folder's, with those lines when it holds an "@".
std::string invalidAddressMessage(std::string_view address, AccountPlace place = AccountPlace::Fields);
// A text with the account taken out of every address in it: a blank-separated word holding "://", and
// one without a scheme whose text before its last "@" holds a ":" ("upd:pw@proxy:3128" as libcurl
// quotes a proxy; any quotes or brackets that open the word stay).
std::string withoutAccounts(std::string_view text);

// Appends a dated line to the program's log ("navo-qvz.log" in the state folder, or `logFile` when
// one is given): the transfer library's own detail of a failed transfer. Accounts written into
// addresses in the line are left out.
void writeUpdateLog(const std::filesystem::path& logFile, std::string_view line);

// The day and the "hh:mm:ss" time of a moment, in UTC.
std::pair<std::chrono::year_month_day, std::string> utcDayAndTime(
    std::chrono::system_clock::time_point moment);
// The same for a moment in whole seconds, computed in seconds: a server's date past the year 2262,
// which a nanosecond clock cannot hold, reads as itself. None outside the years 1 to 9999.
std::optional<std::pair<std::chrono::year_month_day, std::string>> utcDayAndTime(
    std::chrono::sys_seconds moment);

}  // namespace navo
