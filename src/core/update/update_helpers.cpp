/*
 * Holds the plain functions the update client shares: path and address tidying, listing rows and
 * their dates, Turkish error texts, and the reading of server addresses with the accounts written
 * in them. Error codes pass through one table, and callers may add a closing note to the first
 * line of the result. Addresses pass through accountSpan, whose verdict decides whether an account
 * is split off, hidden or refused, so that messages, settings and connections agree on where it
 * lies. Passwords are blanked from server replies in several spellings, and accounts are cut out
 * of log lines before they are written. The functions keep no state between calls.
 */
#include "core/update/update_helpers.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"
#include "core/common/wildcard.h"
#include "core/platform/log_file.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// Strips spaces only; tabs and line ends stay. Text made of nothing but spaces gives an empty
// string, which the slash functions below rely on.
std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The Turkish text of the transfer errors a user can meet; none for the others.
std::optional<std::string_view> knownErrorText(std::uint32_t code) {
    // The returned views point at string literals, so they stay valid after the call. Codes
    // without a case fall to the default, where codeText builds a text from the number.
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "Sunucu, programın kullanmadığı bir bağlantı türüne yönlendirdi.";
        case CURLE_FAILED_INIT:
            return "Bağlantı hazırlanamadı.";
        case CURLE_NOT_BUILT_IN:
        case CURLE_UNKNOWN_OPTION:
        case CURLE_BAD_FUNCTION_ARGUMENT:
            return "İnternet aktarım kitaplığı bir ayarı kabul etmedi; aktarım yapılmadı.";
        case CURLE_URL_MALFORMAT:
            return "Sunucu adresi geçersiz.";
        case CURLE_COULDNT_RESOLVE_PROXY:
            return "Proxy sunucusunun adı çözümlenemedi.";
        case CURLE_PROXY:
            return "Proxy sunucusu isteği yerine getirmedi.";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "Sunucunun adı çözümlenemedi. Adresi ve internet bağlantınızı kontrol ediniz.";
        case CURLE_COULDNT_CONNECT:
            return "Sunucuya bağlanılamadı.";
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_FTP_WEIRD_PASS_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
            return "Sunucunun cevabı anlaşılamadı.";
        case CURLE_REMOTE_ACCESS_DENIED:
            return "Sunucu bu klasöre ya da dosyaya erişime izin vermedi.";
        case CURLE_FTP_ACCEPT_FAILED:
        case CURLE_FTP_ACCEPT_TIMEOUT:
        case CURLE_FTP_CANT_GET_HOST:
        case CURLE_FTP_PORT_FAILED:
            return "Sunucuyla veri bağlantısı kurulamadı.";
        case CURLE_FTP_COULDNT_SET_TYPE:
        case CURLE_FTP_COULDNT_RETR_FILE:
            return "Dosya sunucudan alınamadı.";
        case CURLE_PARTIAL_FILE:
            return "Aktarım yarıda kesildi; dosya eksik alındı.";
        case CURLE_QUOTE_ERROR:
            return "Sunucu komutu kabul etmedi.";
        case CURLE_HTTP_RETURNED_ERROR:
            return "Sunucu isteği reddetti.";
        case CURLE_WRITE_ERROR:
            return "Alınan veri yazılamadı.";
        case CURLE_UPLOAD_FAILED:
            return "Dosya sunucuya gönderilemedi.";
        case CURLE_READ_ERROR:
            return "Gönderilecek dosya okunamadı.";
        case CURLE_OUT_OF_MEMORY:
            return "Bellek yetersiz.";
        case CURLE_OPERATION_TIMEDOUT:
            return "Sunucu zamanında cevap vermedi (zaman aşımı).";
        case CURLE_SSL_CONNECT_ERROR:
            return "Sunucuyla güvenli bağlantı kurulamadı.";
        case CURLE_ABORTED_BY_CALLBACK:
            return "İşlem iptal edildi.";
        case CURLE_TOO_MANY_REDIRECTS:
            return "Sunucu isteği çok fazla yönlendirdi.";
        case CURLE_GOT_NOTHING:
            return "Sunucu cevap vermeden bağlantıyı kapattı.";
        case CURLE_SEND_ERROR:
            return "Sunucuya veri gönderilemedi; bağlantı kesildi.";
        case CURLE_RECV_ERROR:
            return "Sunucudan veri alınamadı; bağlantı kesildi.";
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return "Sunucunun sertifikası doğrulanamadı; güvenli olmayan bağlantı kurulmadı.";
        case CURLE_FILESIZE_EXCEEDED:
            return "Dosya izin verilen boyuttan büyük.";
        case CURLE_USE_SSL_FAILED:
            return "Sunucu güvenli bağlantıyı desteklemiyor.";
        case CURLE_LOGIN_DENIED:
            return "Sunucu kullanıcı adını ya da parolayı kabul etmedi.";
        case CURLE_REMOTE_FILE_NOT_FOUND:
            return "Dosya sunucuda bulunamadı.";
        default:
            return std::nullopt;
    }
}

std::string codeText(std::uint32_t code, std::string_view fallback) {
    // Zero means no error and gives no text. Otherwise the table is tried first, and a code it
    // lacks is appended to the fallback, as in "İnternet Hatası 12007".
    if (code == 0) return {};
    if (const auto text = knownErrorText(code)) return std::string(*text);
    return std::string(fallback) + std::to_string(code);
}

}  // namespace

// Leaves exactly one backslash at the end: "C:\a" and "C:\a\\\" both become "C:\a\". Empty or
// blank input gives a lone "\".
std::string ADDBACKSLASH(std::string_view path) {
    std::string s = trimmed(path);
    if (s.empty() || s.back() != '\\') s += '\\';
    while (s.ends_with("\\\\")) s.pop_back();
    return s;
}

// Removes the whole run of closing backslashes, so "C:\" becomes "C:" and a path of backslashes
// alone becomes empty.
std::string NOBACKSLASH(std::string_view path) {
    std::string s = trimmed(path);
    while (!s.empty() && s.back() == '\\') s.pop_back();
    return s;
}

std::string ADDFORWARDSLASH(std::string_view url) {
    std::string s = trimmed(url);
    if (s.empty() || s.back() != '/') s += '/';
    if (s != "http://")
        while (s.ends_with("//")) s.pop_back();
    return s;
}

std::string NOFORWARDSLASH(std::string_view url) {
    std::string s = trimmed(url);
    if (s != "http://")
        while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

// The bits are those of the Windows file attributes. The letters come out in the fixed order A, D,
// H, R, S whatever the values, so 0x12 gives "DH" and 0x21 gives "AR"; other bits are ignored.
std::string FILEATTRIBFROMDWORD(std::uint32_t attributes) {
    std::string letters;
    if (attributes & 0x20u) letters += 'A';
    if (attributes & 0x10u) letters += 'D';
    if (attributes & 0x02u) letters += 'H';
    if (attributes & 0x01u) letters += 'R';
    if (attributes & 0x04u) letters += 'S';
    return letters;
}

namespace {

std::pair<std::chrono::year_month_day, std::string> dayAndTimeOf(std::chrono::sys_seconds moment) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the time of day from going negative before 1970: one
    // second before the epoch is 23:59:59 on 31 December 1969.
    const auto day = floor<days>(moment);
    const hh_mm_ss clock{moment - day};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return {year_month_day{day}, text};
}

}  // namespace

// For moments from the system clock. Fractions of a second are rounded down, and no range is
// checked; the overload for whole seconds does that.
std::pair<std::chrono::year_month_day, std::string> utcDayAndTime(
    std::chrono::system_clock::time_point moment) {
    return dayAndTimeOf(std::chrono::floor<std::chrono::seconds>(moment));
}

// For moments that may come from outside, such as a file's stat record. The result is empty unless
// the moment lies from year 1 to the last second of year 9999, which keeps the year within four
// digits.
std::optional<std::pair<std::chrono::year_month_day, std::string>> utcDayAndTime(
    std::chrono::sys_seconds moment) {
    using namespace std::chrono;
    static constexpr sys_seconds kFirst{sys_days{year(1) / January / 1}};
    // Midnight of the last day plus 24 hours less one second, which is 23:59:59 on that day and
    // still inside the range.
    static constexpr sys_seconds kLast{sys_days{year(9999) / December / 31} + hours(24) - seconds(1)};
    if (moment < kFirst || moment > kLast) return std::nullopt;
    return dayAndTimeOf(moment);
}

std::vector<DirEntry> OURDIRAPI(const fs::path& pattern) {
    std::vector<DirEntry> rows;
    const fs::path folder = pattern.has_parent_path() ? pattern.parent_path() : fs::path(".");
    const std::string mask = pattern.filename().string();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that cannot be opened gives the same empty list as one without a match.
    if (ec) return rows;
    for (const auto& item : it) {
        const std::string name = item.path().filename().string();
        if (!wildMatch(name, mask)) continue;
        std::error_code itemError;
        const auto status = item.status(itemError);
        // An entry whose status cannot be read is left out, and the listing goes on with the next
        // one.
        if (itemError) continue;
        DirEntry row;
        row.name = name;
        const bool folderItem = fs::is_directory(status);
        // The letters are appended in the order D or A, then H, then R, so they agree with what
        // FILEATTRIBFROMDWORD writes for the same attributes.
        row.attributes = folderItem ? "D" : "A";
        if (name.starts_with('.')) row.attributes += 'H';
        if (!folderItem && (status.permissions() & fs::perms::owner_write) == fs::perms::none)
            row.attributes += 'R';
        if (!folderItem) row.bytes = item.file_size(itemError);
        const auto written = item.last_write_time(itemError);
        // When the write time cannot be read, the row is still listed and its date and time keep
        // their defaults.
        if (!itemError) {
            auto [day, time] = utcDayAndTime(std::chrono::file_clock::to_sys(written));
            row.date = day;
            row.time = time;
        }
        rows.push_back(std::move(row));
    }
    // The directory iterator gives no promised order, so the rows are sorted by name. The
    // comparison is by bytes, which puts "Z" before "a".
    std::sort(rows.begin(), rows.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return rows;
}

// Cuts the path from the left so that the four parts joined again give the input.
// "C:\dir\f.tar.gz" gives "C:", "\dir\", "f.tar" and ".gz".
SplitPath MYSPLITPATH(std::string_view path) {
    SplitPath parts;
    if (path.size() >= 2 && path[1] == ':') {
        parts.drive = std::string(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const auto slash = path.find_last_of("/\\");
    if (slash != std::string_view::npos) {
        parts.dir = std::string(path.substr(0, slash + 1));
        path.remove_prefix(slash + 1);
    }
    // The folder is already gone here, so a dot in a folder name is not taken for an extension.
    // The last dot counts even at the start: ".profile" has an empty name and the extension
    // ".profile".
    const auto dot = path.rfind('.');
    if (dot != std::string_view::npos) {
        parts.ext = std::string(path.substr(dot));
        path = path.substr(0, dot);
    }
    parts.name = std::string(path);
    return parts;
}

// Differs from INETERRORMSG only in the capital "H" of the fallback for codes outside the table.
std::string XINETERRORMSG(std::uint32_t code) {
    return codeText(code, "İnternet Hatası ");
}

std::string INETERRORMSG(std::uint32_t code) {
    return codeText(code, "İnternet hatası ");
}

// Takes an HTTP status, not a transfer code. The table entries dereferenced here must stay in
// knownErrorText, since an empty optional must not be read. A status with no text of its own, such
// as 410, gets the general refusal.
std::string httpStatusMessage(std::uint32_t status) {
    if (status == 401) return std::string(*knownErrorText(CURLE_LOGIN_DENIED));
    if (status == 403) return "Sunucu bu dosyaya erişime izin vermedi.";
    if (status == 404) return std::string(*knownErrorText(CURLE_REMOTE_FILE_NOT_FOUND));
    if (status >= 500 && status <= 599) return "Sunucuda bir hata oluştu; daha sonra yeniden deneyin.";
    return std::string(*knownErrorText(CURLE_HTTP_RETURNED_ERROR));
}

namespace {

// `message` with "; <note>." closing its first line (unless the line says so already).
std::string closedWith(std::string_view message, std::string_view note) {
    // Without a line break `find` gives the largest size value, so the minimum takes the whole
    // message as the first line.
    const auto end = std::min(message.find('\n'), message.size());
    std::string_view first = message.substr(0, end);
    // Makes a repeated call harmless: a note already in the first line is not added again.
    if (first.find(note) != std::string_view::npos) return std::string(message);
    if (first.ends_with('.')) first.remove_suffix(1);
    // The full stop was taken off above, so "A.\nB" with the note "n" becomes "A; n.\nB" and the
    // later lines stay as they were.
    return std::string(first) + "; " + std::string(note) + "." + std::string(message.substr(end));
}

}  // namespace

std::string withWhatWasKept(std::string_view message, bool earlierKept) {
    return closedWith(message, earlierKept ? kEarlierFileKept : kNothingTaken);
}

std::string withSetupUnchecked(std::string_view message) {
    return closedWith(message, kSetupUnchecked);
}

std::string downloadWriteFailureMessage(std::string_view name, const fs::path& folder, int error) {
    // A full disk and an exhausted quota get the same text, as both mean there is no room for the
    // file.
    if (error == ENOSPC || error == EDQUOT)
        return "Disk dolu; " + std::string(name) + " dosyası " + folder.string() + " klasörüne yazılamadı.";
    return "Dosya " + std::string(name) + ", " + folder.string() + " klasörüne yazılamadı.";
}

std::uint64_t MAKEFILESIZE(std::string_view size) {
    // Upper-casing first lets one search find both "k" and "K", and likewise "m" and "M".
    const std::string text = asciiUpper(size);
    auto numberOf = [](std::string_view digits) -> std::uint64_t {
        digits = trimLeftBlanks(digits);
        double value = 0;
        // from_chars stops at the first character that is no part of a number, so trailing text is
        // ignored. The test is written as "not above zero" so that a NaN, which fails every
        // ordering comparison, also gives 0.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{} ||
            !(value > 0))
            return 0;
        // The bound lies just below the largest 64-bit value, about 1.84e19. Converting a larger
        // double, or infinity, to an integer would be undefined.
        if (value > 1.8e19) return 0;
        return static_cast<std::uint64_t>(value);
    };
    // "K" is looked for before "M", and only the text before the letter is read: "12K" gives 12 *
    // 1024 = 12288.
    if (const auto k = text.find('K'); k != std::string::npos)
        return numberOf(std::string_view(text).substr(0, k)) * 1024;
    if (const auto m = text.find('M'); m != std::string::npos)
        return numberOf(std::string_view(text).substr(0, m)) * 1024000;
    return numberOf(text);
}

// Sorts a listing into three groups and joins them as parent, folders, files; within the folders
// and the files the listing's own order is kept. The result is never empty, as a parent row is
// made up when the listing has none.
std::vector<DirEntry> GETHTTPDIR(const std::vector<DirEntry>& listing,
                                 std::chrono::system_clock::time_point now) {
    std::optional<DirEntry> parent;
    std::vector<DirEntry> folders;
    std::vector<DirEntry> files;
    for (const auto& entry : listing) {
        if (!entry.isFolder()) {
            files.push_back(entry);
            continue;
        }
        DirEntry folder{entry.name, std::nullopt, "<Dir>", entry.date, entry.time, entry.attributes};
        // Any folder name starting with ".." is taken as the parent, and a later one replaces an
        // earlier one. Other folders starting with a dot, "." among them, are dropped.
        if (entry.name.starts_with("..")) {
            folder.name = "[..]";
            parent = folder;
        } else if (!entry.name.starts_with('.')) {
            // A name that already holds a "[" is not bracketed a second time.
            if (folder.name.find('[') == std::string::npos) folder.name = "[" + folder.name + "]";
            folders.push_back(std::move(folder));
        }
    }
    // `now` is used only here, to date the parent row that the listing lacked.
    if (!parent) {
        auto [day, time] = utcDayAndTime(now);
        parent = DirEntry{"[..]", std::nullopt, "<Dir>", day, time, "D"};
    }
    std::vector<DirEntry> result;
    result.push_back(*parent);
    result.insert(result.end(), folders.begin(), folders.end());
    result.insert(result.end(), files.begin(), files.end());
    return result;
}

// Date and time are set together or not at all: without a moment, or with one outside the years 1
// to 9999, the entry keeps what it had.
void setEntryMoment(DirEntry& entry, std::optional<std::chrono::sys_seconds> moment) {
    if (!moment) return;
    auto dayAndTime = utcDayAndTime(*moment);
    if (!dayAndTime) return;
    entry.date = dayAndTime->first;
    entry.time = std::move(dayAndTime->second);
}

namespace {

// Where the account of an address lies: [first, at) with the "@" at `at`.
enum class AccountReading {
    None,       // no "@" after the scheme: no account
    Account,    // the text before the last "@" is the account
    Ambiguous,  // that text holds a "/", "?", "#" or "\": the host could end there, so the "@" could
                // be a folder's, a query's or a fragment's
    NoHost,     // no host follows the last "@": nothing, or a "/", ":", "?", "#" or "\"
};
// Offsets into the address that was read, so they are valid only for that same text. `at` has a
// meaning only when the reading is not None; it is set for Ambiguous and NoHost as well, because
// withoutAccount cuts there too.
struct AccountSpan {
    AccountReading reading = AccountReading::None;
    std::size_t first = 0;
    std::size_t at = 0;
};

// The one reading of an address's account, shared by every place that reads an address (the update
// window, its settings file, the start-up check and the connections): the account runs from the
// scheme's "://" (or the start) to the last "@". A "/", "?", "#" or "\" before that "@" means the host
// might end there, as a browser reads it ("?" starts a query, "#" a fragment, "\" reads as "/"), with
// the "@" in a folder, a query or a fragment: such an address is read neither way. So is one whose
// last "@" is followed by nothing or by what can only follow a host ("/", ":", "?", "#", "\"): it
// would leave no host, or take one from the account.
AccountSpan accountSpan(std::string_view address) {
    AccountSpan span;
    // A scheme is a letter followed by letters, digits, "+", "-" or "."; text before "://" that is
    // no scheme (an account holding "://") belongs to the account.
    if (const auto scheme = address.find("://"); scheme != std::string_view::npos && scheme > 0) {
        const std::string_view name = address.substr(0, scheme);
        const bool isScheme = asciiIsAlpha(name.front()) && std::all_of(name.begin(), name.end(), [](char c) {
                                  return asciiIsAlnum(c) || c == '+' || c == '-' || c == '.';
                              });
        if (isScheme) span.first = scheme + 3;
    }
    // The last "@" is taken, so an unescaped "@" inside a password still belongs to the account:
    // "u:p@w@host" has the account "u:p@w".
    const auto at = address.rfind('@');
    if (at == std::string_view::npos || at < span.first) return span;
    span.at = at;
    const bool hostEnd =
        address.substr(span.first, at - span.first).find_first_of("/?#\\") != std::string_view::npos;
    // The test for the end of the text comes first, as the character after the "@" may be read
    // only if there is one.
    const bool noHost = at + 1 == address.size() ||
                        std::string_view("/:?#\\").find(address[at + 1]) != std::string_view::npos;
    // Ambiguous wins over NoHost when both hold: "u/p@" is reported as ambiguous.
    span.reading = hostEnd  ? AccountReading::Ambiguous
                   : noHost ? AccountReading::NoHost
                            : AccountReading::Account;
    return span;
}

// Whether the address, its account aside, holds a "?", "#" or "\" after its scheme: a server address
// names a folder, and a query or a fragment would carry the file name the client appends ("/F.EXE")
// where the server never reads it as one, so that its root page came back as the file.
bool notAFolder(std::string_view address, const AccountSpan& span) {
    // The search starts after the account, so a "?" or "#" written there is not counted here;
    // accountSpan has already marked such an address as ambiguous.
    const std::size_t from = span.reading == AccountReading::None ? span.first : span.at + 1;
    return address.substr(from).find_first_of("?#\\") != std::string_view::npos;
}

// Returns -1 for anything that is no hex digit; percentDecoded tests for that before it uses the
// value.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Splits "host:port" and judges the port. The kind keeps its default when no port is written,
// becomes Number for 1 to 65535, and Refused for anything else. An IPv6 address needs its
// brackets, which stay in the host: "[::1]:21" gives "[::1]" and 21.
HostAndPort readHostPort(std::string_view text) {
    HostAndPort read;
    std::string_view port;
    if (text.starts_with('[')) {
        const auto close = text.find(']');
        read.host = text.substr(0, close == std::string_view::npos ? text.size() : close + 1);
        // Without a closing bracket the whole text is the host; with nothing after the bracket
        // there is no port to read.
        if (close == std::string_view::npos || close + 1 == text.size()) return read;
        if (text[close + 1] != ':') {
            read.kind = PortKind::Refused;
            return read;
        }
        port = text.substr(close + 2);
    } else {
        const auto colon = text.find(':');
        read.host = text.substr(0, colon);
        if (colon == std::string_view::npos) return read;
        port = text.substr(colon + 1);
    }
    // A colon with nothing after it, as in "host:", counts as no port and is not refused.
    if (port.empty()) return read;
    // Refused is set ahead of the checks, so each early return below carries it and only the last
    // lines turn it into Number.
    read.kind = PortKind::Refused;
    if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return read;
    // Read whole: leading zeros count for nothing, and no digit is cut off.
    while (port.size() > 1 && port.front() == '0') port.remove_prefix(1);
    // With the leading zeros gone, more than five digits cannot be a port, and five digits always
    // fit the integer below. "00021" is read as 21, and "000" as 0, which is refused.
    if (port.size() > 5) return read;
    unsigned value = 0;
    std::from_chars(port.data(), port.data() + port.size(), value);
    if (value < 1 || value > 65535) return read;
    read.kind = PortKind::Number;
    read.number = static_cast<std::uint16_t>(value);
    return read;
}

// Rewrites only a valid port, so "host:0080" becomes "host:80". Text without a port or with a
// refused one comes back unchanged, and the caller has to deal with it.
std::string withPortAsRead(std::string_view hostAndPort) {
    const HostAndPort read = readHostPort(hostAndPort);
    if (read.kind != PortKind::Number) return std::string(hostAndPort);
    return std::string(read.host) + ":" + std::to_string(read.number);
}

// Decodes once, from left to right: "%2541" gives "%41", not "A". A "%" without two hex digits
// after it stays as typed, so "100%" survives, and a "+" is not turned into a blank.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            const char byte = static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            // A zero byte would end the text early wherever it is handled as a C string, so "%00"
            // refuses the whole text.
            if (byte == '\0') return std::nullopt;
            out += byte;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // The unsigned value is needed for the shift and the table index; a signed char above 127
        // would give a negative index. Each byte is escaped by itself, so "ş" becomes "%C5%9F".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0Fu];
        }
    }
    return out;
}

namespace {

// Shorter texts turn up in ordinary words too often to be blanked. The value also equals the
// length of "***", so putting in the mask never lengthens the text.
constexpr std::size_t kShortestBlankedPassword = 3;

// The forms a server may echo a password in: as typed, as written into an address, and percent-escaped
// with upper- and lower-case hex digits; the longest first, so that no form leaves a piece of a longer
// one behind. Empty forms and forms shorter than three characters are left out.
std::vector<std::string> passwordForms(std::string_view password, std::string_view written) {
    const std::string upper = percentEncoded(password);
    std::string lower = upper;
    // Only the two digits after a "%" change, never the password's own letters. percentEncoded
    // writes two digits after each "%", so both positions exist.
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (lower[i] == '%') {
            lower[i + 1] = asciiLower(lower[i + 1]);
            lower[i + 2] = asciiLower(lower[i + 2]);
        }
    std::vector<std::string> forms;
    for (std::string form : {std::string(password), std::string(written), upper, lower})
        if (form.size() >= kShortestBlankedPassword) forms.push_back(std::move(form));
    // For "a/b" the forms "a%2Fb" and "a%2fb" come before "a/b".
    std::sort(forms.begin(), forms.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return forms;
}

// `text` cut to at most `limit` bytes, never inside a UTF-8 character.
std::string cutAt(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    text.resize(limit);
    // `lead` ends one past the last byte that is no UTF-8 continuation byte, which makes that byte
    // the start of the last character.
    std::size_t lead = text.size();
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0u) == 0x80u) --lead;
    // Nothing but continuation bytes, or nothing at all: there is no character start to cut back
    // to.
    if (lead == 0) return text;
    const auto byte = static_cast<unsigned char>(text[lead - 1]);
    const std::size_t length = byte >= 0xF0u ? 4 : byte >= 0xE0u ? 3 : byte >= 0xC0u ? 2 : 1;
    // The start byte tells how long the character should be. "aş" cut to two bytes ends in 0xC5,
    // which announces two bytes where one is left, so only "a" remains.
    if (text.size() - (lead - 1) < length) text.resize(lead - 1);
    return text;
}

}  // namespace

std::string withPasswordBlanked(std::string_view text, std::string_view password, std::string_view written) {
    std::string out(text);
    // The length of the password itself decides, so a short one is left alone even if its escaped
    // form is long.
    if (password.size() < kShortestBlankedPassword) return out;
    // The search goes on behind the inserted mask; starting again at the mask would never end for
    // a password of "***".
    for (const auto& form : passwordForms(password, written))
        for (auto at = out.find(form); at != std::string::npos; at = out.find(form, at + 3))
            out.replace(at, form.size(), "***");
    return out;
}

std::string quotedReply(std::string_view reply, std::size_t limit, std::string_view password,
                        std::string_view written) {
    // Every whole occurrence goes before the cut, so that the cut never splits one and shows its start.
    const std::string whole = withPasswordBlanked(reply, password, written);
    // The limit is compared after blanking, so a reply that fits once its password is masked is
    // not cut.
    if (whole.size() <= limit) return whole;
    std::string out = cutAt(whole, limit);
    // A mask the cut splits would show as "*" or "**": the cut goes before it.
    if (whole[out.size()] == '*')
        while (!out.empty() && out.back() == '*') out.pop_back();
    if (password.size() < kShortestBlankedPassword) return out;
    // What the cut left at the end may still be the start of a form (one the server broke itself).
    std::size_t longest = 0;
    // Looks for the longest beginning of any form that ends the text. Whole forms are already
    // masked, so the search starts one character below the full length and stops once it cannot
    // beat the best match. With the password "secret", an ending of "sec" becomes "***".
    for (const auto& form : passwordForms(password, written))
        for (std::size_t length = std::min(form.size() - 1, out.size()); length > longest; --length)
            if (std::string_view(out).ends_with(std::string_view(form).substr(0, length))) {
                longest = length;
                break;
            }
    if (longest > 0) out.replace(out.size() - longest, longest, "***");
    return out;
}

std::optional<AddressAccount> takeAccount(std::string_view address) {
    AddressAccount taken;
    const AccountSpan span = accountSpan(address);
    if (span.reading == AccountReading::Ambiguous || span.reading == AccountReading::NoHost ||
        notAFolder(address, span))
        return std::nullopt;
    if (span.reading == AccountReading::None) {
        taken.address = std::string(address);
        return taken;
    }
    taken.present = true;
    taken.address = std::string(address.substr(0, span.first)) + std::string(address.substr(span.at + 1));
    const std::string_view account = address.substr(span.first, span.at - span.first);
    // The first colon separates the two, so a password may hold further colons while a user name
    // needs "%3A". Without a colon the whole text is the user name and the password is empty.
    const auto colon = account.find(':');
    const auto user = percentDecoded(account.substr(0, colon));
    const std::string_view written =
        colon == std::string_view::npos ? std::string_view{} : account.substr(colon + 1);
    const auto password = percentDecoded(written);
    if (!user || !password) return std::nullopt;
    taken.user = *user;
    taken.password = *password;
    // The undecoded spelling is kept next to the decoded one because a server may echo it, and
    // withPasswordBlanked looks for both.
    taken.writtenPassword = std::string(written);
    return taken;
}

std::string withoutAccount(std::string_view address) {
    const AccountSpan span = accountSpan(address);
    if (span.reading == AccountReading::None) return std::string(address);
    return std::string(address.substr(0, span.first)) + std::string(address.substr(span.at + 1));
}

std::string writtenAccount(std::string_view address) {
    const AccountSpan span = accountSpan(address);
    // Stricter than withoutAccount: a doubtful address gives an empty text, since its account
    // cannot be told from its folder.
    if (span.reading != AccountReading::Account) return {};
    return std::string(address.substr(span.first, span.at - span.first));
}

std::string withWrittenAccount(std::string_view address, std::string_view account) {
    if (account.empty()) return std::string(address);
    const AccountSpan span = accountSpan(address);
    return std::string(address.substr(0, span.first)) + std::string(account) + "@" +
           std::string(address.substr(span.first));
}

// Builds the message from the same reading that takeAccount uses, so the reason given fits the
// refusal. The address is shown without its account, and the later lines depend on the reading and
// on the place where the account is entered.
std::string invalidAddressMessage(std::string_view address, AccountPlace place) {
    const bool proxy = place == AccountPlace::ProxyFields;
    std::string message =
        std::string(proxy ? "Geçersiz proxy adresi: " : "Geçersiz sunucu adresi: ") + withoutAccount(address);
    const AccountSpan span = accountSpan(address);
    const AccountReading reading = span.reading;
    if (reading == AccountReading::NoHost) message += "\nSon \"@\" işaretinden sonra sunucu adı yok.";
    if (reading != AccountReading::Ambiguous && reading != AccountReading::NoHost) {
        // Neither a doubtful account nor a forbidden character was found, so only the first line
        // can be offered.
        if (!notAFolder(address, span)) return message;
        if (!proxy) message += "\nSunucu adresi bir klasör adresidir; \"?\", \"#\" ve \"\\\" içeremez.";
        // Where the address holds an account, the "?", "#" or "\" may have been meant for its password.
        if (address.find('@') == std::string_view::npos) return message;
    }
    if (place == AccountPlace::Fields)
        message +=
            "\nHesap (kullanıcı adı ve parola) \"Kullanıcı\" ve \"Parola\" alanlarına yazılır; \"Parola\" "
            "alanında her işaret kullanılabilir.";
    if (proxy)
        message +=
            "\nProxy hesabı (kullanıcı adı ve parola) \"Proxy kullanıcı\" ve \"Proxy parola\" alanlarına "
            "yazılır; \"Proxy parola\" alanında her işaret kullanılabilir.";
    return message +
           "\nAdrese yazılan bir hesapta \"/\", \"?\", \"#\" ve \"\\\" işaretleri \"%2F\", \"%3F\", \"%23\", "
           "\"%5C\" olarak, klasör adındaki \"@\" işareti \"%40\" olarak yazılır.";
}

namespace {

// A word without a scheme that holds an account with a password ("upd:pw@proxy:3128", as libcurl quotes
// a proxy), without it: what stands between the word's opening quotes or brackets and its last "@" goes
// when it holds a ":". A word with an "@" but no ":" before it (a mail address) stays as it is.
std::string withoutBareAccount(std::string_view word) {
    // For "'upd:pw@proxy:3128'," the quote is kept, the text up to the "@" goes, and
    // "'proxy:3128'," remains.
    const auto at = word.rfind('@');
    if (at == std::string_view::npos) return std::string(word);
    std::size_t first = 0;
    while (first < at && std::string_view("'\"`([{<").find(word[first]) != std::string_view::npos) ++first;
    const auto colon = word.find(':', first);
    // A colon behind the "@" is a port or punctuation and not the mark of a password, so
    // "info@host:" stays whole.
    if (colon == std::string_view::npos || colon > at) return std::string(word);
    return std::string(word.substr(0, first)) + std::string(word.substr(at + 1));
}

}  // namespace

// Cuts accounts out of free text word by word and copies the blanks and line breaks between the
// words as they are.
std::string withoutAccounts(std::string_view text) {
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        // The unsigned comparison counts control characters as separators but keeps UTF-8 bytes
        // above 127 inside their word; as signed values they would fall below the blank.
        if (static_cast<unsigned char>(text[from]) <= ' ') {
            out += text[from++];
            continue;
        }
        std::size_t end = from;
        while (end < text.size() && static_cast<unsigned char>(text[end]) > ' ') ++end;
        const std::string_view word = text.substr(from, end - from);
        out += word.find("://") == std::string_view::npos ? withoutBareAccount(word) : withoutAccount(word);
        from = end;
    }
    return out;
}

void writeUpdateLog(const std::filesystem::path& logFile, std::string_view line) {
    LogFile log;
    // An empty path is passed on as no file at all, and the next line then asks the log whether it
    // writes to one.
    log.init(logFile.empty() ? std::nullopt : std::optional<std::string>(logFile.string()));
    if (!log.logToFile()) return;
    const auto [day, time] = utcDayAndTime(std::chrono::system_clock::now());
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    // The accounts are removed at this last step, so callers may pass lines that hold full
    // addresses. The time is UTC and marked so, in the form "YYYY-MM-DD HH:MM:SS UTC".
    log.debugMsg(std::string(date) + " " + time + " UTC " + withoutAccounts(line));
}

}  // namespace navo
