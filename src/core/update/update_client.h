// The update client's one connection to the update server, over HTTP(S) or FTP(S) with libcurl: the
// size and date of a remote file, the listing of a remote folder, a download into a local folder, an
// upload and the remote file and folder commands. Each call is one blocking transfer, meant to run on
// a worker thread; it reports its phases and bytes through TransferEvents and stops when the cancel
// flag is set. Nothing downloaded is ever run. libcurl is loaded by the first transfer (see
// curl_library.h); without it every transfer fails with a Turkish message.
//
// Safety: only http, https, ftp and ftps are spoken; certificates and host names are always checked
// (the system's CA store, plus an extra CA file where one is given); redirects stay within http(s) and
// never lead from https to http; an option the library refuses fails the transfer before it starts.
// A download goes to a new file beside its target and replaces an earlier one only when every
// announced byte has arrived and the answer is a setup (setup_answer.h); every HTTP request asks for
// the file as it is (Accept-Encoding: identity). Accounts written into an address never reach the log.
// What a proxy refuses or fails is told as the proxy's (proxy_in_use.h finds the proxy in use).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/update/ftp_listing.h"
#include "core/update/setup_answer.h"
#include "core/update/update_helpers.h"

namespace navo {

// The libcurl file loaded by the first transfer (the run-time library of Debian's libcurl4 package).
inline constexpr const char* kCurlLibraryFile = "libcurl.so.4";

// The server and account of a connection.
struct UpdateServer {
    std::string address;   // "host", "host:port" or "scheme://host[:port][/folder]"
    std::string user;      // empty for none
    std::string password;  // plain text
    // The proxy, empty for none: "host:port" (an HTTP proxy, whatever the server's scheme) or
    // "scheme://host:port" (http, https, socks4, socks4a, socks5, socks5h), read by the server address's
    // rule: an account written into it ("user:password@host:port") is taken off and handed over apart.
    std::string proxy;
    std::string proxyUser;              // the proxy's account fields, which win over one written into `proxy`
    std::string proxyPassword;          // plain text
    bool useHttp = false;               // the scheme of an address without one: http instead of ftp
    std::filesystem::path extraCaFile;  // certificates trusted beside the system's store (tests)
    std::chrono::seconds connectTimeout{10};
    // A transfer that moves no byte for this long, counted from its last byte (or from its last
    // phase before the first byte), ends as timed out.
    std::chrono::milliseconds stallTimeout{std::chrono::seconds(30)};
    bool activeFtp = false;         // FTP data connections opened by the server (PORT)
    ListingLimits listingLimits;    // the most a listing or a page may hold
    std::filesystem::path logFile;  // where failures are logged; empty: "navo-qvz.log"
    std::string curlLibrary =
        kCurlLibraryFile;  // the libcurl loaded at the first transfer (tests name a missing one)
};

// How a transfer ended.
enum class TransferStatus {
    Ok,
    Cancelled,       // the cancel flag was set
    Failed,          // the transfer library reported an error (code and message say which)
    NotFound,        // the server has no such file
    Incomplete,      // fewer bytes arrived than the server announced
    BadName,         // the name could leave its folder, or the address is not one we speak
    LocalFileError,  // the local file could not be read or written
    NotSupported,    // the command needs FTP and the connection is HTTP
    TooLarge,        // a listing or page grew past its bounds and was refused
    LoginDenied,     // the server or the proxy refused the user name or the password (FTP log-in,
                     // HTTP 401, a proxy's 407)
    // The proxy in use took nothing through: its name not resolved, no connection made, a connection it
    // took with nothing said in time (a SOCKS proxy's handshake), or a request it took unanswered in time
    // (a tunnel's; a web request's, which the server may have left unanswered)
    ProxyUnreachable,
    // A download whose length nobody announced (no listing size, no SIZE or Content-Length, no
    // chunked end mark), so that a cut transfer cannot be told from a whole one:
    SizeUnverified,  // kept, there being no earlier file; the message warns
    KeptEarlier,     // dropped, and the earlier file of that name kept
    // The server's answer is no setup (see setup_answer.h): a final answer other than HTTP 200 (FTP: the
    // transfer completed, 226 or 250), a compressed body, no byte at all, or a body that is no setup by
    // its own bytes (a setup format's signature followed by binary data, the judged bytes at least).
    // Nothing is kept.
    NotASetup,
};

// What a proxy that refuses the account is told.
inline constexpr std::string_view kProxyLoginDenied =
    "Proxy sunucusu kullanıcı adını ya da parolayı kabul etmedi.";

// What a download or a size question refused as no setup says.
inline constexpr std::string_view kEmptySetup = "Sunucudaki kurulum dosyası boş.";
// What a body refused as no setup is told, with the address the answer came from, without its account,
// query and fragment: "Sunucu kurulum dosyası yerine bir web sayfası gönderdi (<address>)." (a picture
// "bir resim", a PDF document "bir PDF belgesi", a text "bir metin"), and for other data "Sunucunun
// gönderdiği dosya bir kurulum dosyası değil (<address>).".
std::string bodyInsteadOfSetup(BodyKind kind, std::string_view address);
// The same for a web page and for a text that opens no web page.
std::string webPageInsteadOfSetup(std::string_view address);
std::string textInsteadOfSetup(std::string_view address);
// What a server that refused the first-bytes read of a file it lists with bytes in it is told.
inline constexpr std::string_view kFirstBytesRefused =
    "Sunucu dosyanın ilk baytlarını göndermedi (HTTP 416).";
// What a read of the first bytes that the site cut before they all came says: nothing was judged, and
// nothing was changed.
inline constexpr std::string_view kFirstBytesCut =
    "Aktarım yarıda kesildi; kur dosyasının güncelliği denetlenemedi; hiçbir dosya değişmedi.";
// What a read of the first bytes that went silent (no byte in the silence limit) says, like a cut one.
inline std::string firstBytesSilent() {
    return "Sunucu zamanında cevap vermedi (zaman aşımı); kur dosyasının güncelliği denetlenemedi; hiçbir "
           "dosya değişmedi.";
}
// "Sunucu beklenmeyen bir cevap verdi (HTTP 204)." (`protocol` "HTTP" or "FTP").
std::string unexpectedAnswer(std::string_view protocol, long status);
// What a server address or a proxy whose port is no port (":99999", ":21.", two ports) is told.
inline constexpr std::string_view kBadPort = "Sunucu adresindeki kapı numarası geçersiz.";
// "Geçersiz proxy adresi: " and the proxy without its account.
std::string invalidProxyMessage(std::string_view proxy);

struct TransferResult {
    TransferStatus status = TransferStatus::Ok;
    // The transfer library's error code, 0 when it reported none: logged, and named in `message` only
    // when it has no text of its own ("İnternet Hatası 56"); a box's title never shows it.
    std::uint32_t code = 0;
    std::string message;  // what went wrong, for the user; empty on success
    // The error status the server answered with (400 to 599), 0 when it gave none (a reset, a refused
    // connection, an unknown host, a local fault): an HTTP status or an FTP reply code.
    std::uint32_t httpStatus = 0;
    std::uint32_t ftpReply = 0;
    // The address `message` quotes ("... yerine bir web sayfası gönderdi (<address>)."), as it quotes it;
    // empty when it quotes none.
    std::string quotedAddress{};
    bool ok() const { return status == TransferStatus::Ok; }
};

// The result's message without the address it quotes: for a window that does not repeat the address (the
// start-up check's, whose address may have been stored from a password typed blind).
std::string messageWithoutAddress(const TransferResult& result);

// The title of the box that tells a failed transfer: "HTTP hatası 403" or "FTP hatası 550" by the
// server's status, "Bağlantı hatası" for a connection or transfer that failed without one, "Hata..."
// for the rest (a local file, an address or a port the library or the program refused, an answer that
// is no setup, a missing transfer library).
std::string transferErrorTitle(const TransferResult& result);

// What a transfer tells while it runs. Each member may be empty. Called on the transfer's thread.
struct TransferEvents {
    std::function<void(std::string_view text)> status;  // a phase text ("Cevap alınıyor ...")
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;  // total 0 while unknown
    const std::atomic<bool>* cancel = nullptr;                              // set to stop the transfer
};

// Whether a transfer failed because libcurl could not be loaded or is too old: nothing was asked of
// the server.
bool libraryUnavailable(const TransferResult& result);

struct RemoteFileInfo {
    TransferResult result;
    std::uint64_t size = 0;
    bool sizeKnown = false;  // the server announced the size (0 is then an empty file)
    bool counted = false;    // the size was counted by reading the file (announced or not)
    std::optional<std::chrono::sys_seconds> modified;  // the server's date of the file, when it tells
};

// A page or file read into memory, with the header of its response.
struct FetchedText {
    TransferResult result;
    std::string url;     // the address asked for
    std::string header;  // the response header lines as the server sent them
    std::string body;
};

struct RemoteListing {
    TransferResult result;
    std::vector<DirEntry> entries;  // in the server's order
};

// The second line of the message of a download of unknown length dropped for an earlier file, when
// deleting that file brings nothing back.
inline constexpr std::string_view kKeptEarlierHint =
    "Yerel dosyayı Yardım > Programı Güncelle penceresinde \"Kur Dosyasını Sil...\" ile silerseniz, "
    "sonraki indirme her uzunluktaki dosyayı alır.";

// The mark beside a download kept without a verified length: the file's name and ".unverified". A
// later download of unverifiable length replaces a file (marked or not) only when it is longer; a
// download of checked length replaces it and removes the mark.
std::filesystem::path unverifiedMark(const std::filesystem::path& file);
// Whether `file` was kept without a verified length (its mark is there).
bool keptUnverified(const std::filesystem::path& file);
// Removes the mark of `file` when `announcedSize`, a length the server announced for it, is exactly
// the file's size: the download was whole after all. Whether a mark was removed.
bool clearMarkOfWholeFile(const std::filesystem::path& file, std::uint64_t announcedSize);

// The name an earlier file is kept under when a download of unverifiable length replaces it: the
// file's name and ".önceki". Only a file that is not itself marked is kept so, so that a second cut
// download never pushes out the last whole one; a download of checked length removes it.
inline constexpr std::string_view kEarlierVersionSuffix = ".önceki";
std::filesystem::path earlierVersionFile(const std::filesystem::path& file);
// Whether `file` is such a kept earlier version (its name ends with ".önceki").
bool isEarlierVersionFile(const std::filesystem::path& file);
// Whether deleting `file` puts its earlier version back under its name: `file` is marked and its
// earlier version is a plain file (a link is never restored).
bool earlierVersionRestorable(const std::filesystem::path& file);
// Two lines for a box after a cut download when the earlier version is restorable: which file is the
// unverified one and which the last whole setup, and what deleting the unverified one does now.
std::string lastWholeSetupNote(const std::filesystem::path& file);
// The hint of a box whose download of unknown length was dropped for `file`: `lastWholeSetupNote`
// when its earlier version is restorable, else `kKeptEarlierHint`.
std::string keptEarlierHint(const std::filesystem::path& file);

// The status text of a connection phase, by the phase numbers the update window has always shown
// (10 resolving ... 51 closed); none for 60 (a handle was made), "Bilinmeyen FTP Durumu" for others.
std::optional<std::string> INTERNETSTATUS(std::uint32_t phase);

// The connection phases a transfer reports.
namespace phase {
inline constexpr std::uint32_t kResolving = 10;
inline constexpr std::uint32_t kResolved = 11;
inline constexpr std::uint32_t kConnecting = 20;
inline constexpr std::uint32_t kConnected = 21;
inline constexpr std::uint32_t kSending = 30;
inline constexpr std::uint32_t kReceiving = 40;
inline constexpr std::uint32_t kReceived = 41;
inline constexpr std::uint32_t kClosed = 51;
}  // namespace phase

// One connection's settings and its transfers. Copyable; holds no open handle between calls.
class UpdateClient {
  public:
    explicit UpdateClient(UpdateServer server) : server_(std::move(server)) {}

    const UpdateServer& server() const { return server_; }
    // Whether the address speaks HTTP(S).
    bool isHttp() const;
    // The address of `name` in `folder` ("public_html", "/pub/x"), or of the folder itself when
    // `name` is empty; none when the address's scheme is not one we speak or `name` is not a plain
    // file name.
    std::optional<std::string> urlOf(std::string_view folder, std::string_view name = {}) const;

    // Tries the server: over FTP logs in and opens the folder, over HTTP asks for the folder's
    // address (any answer of the server counts, but a refused account, the server's or the proxy's).
    TransferResult connect(std::string_view folder, const TransferEvents& events = {}) const;
    // The size and date of a remote file, without its content (HTTP HEAD; FTP SIZE and MDTM). A web
    // server that refuses HEAD (405, 501) is asked with GET, its bytes counted (`countBytes`). An answer
    // that is no setup by its status and header (a final answer other than 200, a compressed body) is
    // refused (NotASetup): its size and date are not that of the file asked for. HEAD brings no body to
    // judge, and a label decides nothing: what the site sends is judged by its first bytes
    // (`checkSetupStart`) or by the download.
    RemoteFileInfo fileInfo(std::string_view folder, std::string_view name,
                            const TransferEvents& events = {}) const;
    // The entries of a remote folder. Over FTP the server's machine listing (MLSD), or its LIST when
    // it refuses MLSD, with the size and date of `name` then asked of the server (SIZE, MDTM); over
    // HTTP, which has no listing, the one file `name` when the server has it. A listing past the
    // server's `listingLimits` is refused (TooLarge) and its entries dropped. Over HTTP an answer that
    // `fileInfo` refuses is refused (NotASetup).
    RemoteListing list(std::string_view folder, std::string_view name,
                       const TransferEvents& events = {}) const;
    // The size of a remote file counted by reading it whole, for a server that does not announce it,
    // with the date the server gives; `sizeKnown` tells whether the server announced the length or
    // closed a chunked body with its end mark, so that the count is known to be whole. An answer that
    // is no setup is refused as `fileInfo` refuses it, and a body whose first bytes are no setup's too.
    RemoteFileInfo countBytes(std::string_view folder, std::string_view name,
                              const TransferEvents& events = {}) const;
    // Reads the first bytes of `name` in `folder` (`kJudgedBytes`; over HTTP a GET for that range, whose
    // 206 answer counts as 200, stopped after them when the server sends more) and judges them as a
    // download does: Ok when they are a setup's (see BodyStart), NotASetup with what came instead,
    // else the transfer's failure. A size question sees no body: this sees what the site would send.
    // `listedSize` is the size the listing or the size question gave (none when unknown): a range refused
    // (416) is an empty setup only for a file listed at 0 bytes, else the server refused the read.
    TransferResult checkSetupStart(std::string_view folder, std::string_view name,
                                   std::optional<std::uint64_t> listedSize,
                                   const TransferEvents& events = {}) const;
    // Reads `name` in `folder` (the folder's own page when `name` is empty) into memory with its
    // response header; a body longer than `limit` bytes is stopped and refused (TooLarge).
    FetchedText fetch(std::string_view folder, std::string_view name, std::size_t limit,
                      const TransferEvents& events = {}) const;
    // Downloads `name` from `folder` into `targetFolder`/`name`. `expectedSize` (0: unknown) is what
    // the listing said; the download fails when fewer bytes arrive than the server or the listing
    // announced. An earlier file of that name stays until the new one is complete. When no length is
    // known at all, the new file is kept with its `unverifiedMark` (SizeUnverified) when there is no
    // earlier one or it is longer than the earlier one (marked or not), an unmarked earlier one then
    // kept as its `earlierVersionFile` (never copied through a link in the file's place: that download
    // is refused); else it is dropped and the earlier one stays (KeptEarlier). A download of checked
    // length removes the mark and the earlier version. A failed download that
    // leaves an earlier file of that name says that it was kept ("önceki dosya korundu"); a cut one or a
    // refused answer without one says that nothing was taken ("dosya alınmadı"); one stopped by a full
    // disk says that the disk is full. Only a setup is taken (see NotASetup): an empty body, a compressed
    // body, another final answer or a body that is no setup by its own bytes (a page, a picture, a PDF
    // document, a text, a text that opens with a setup's signature ...) is refused with what came, and the
    // earlier file, its mark and its earlier version stay as they were, whether the earlier file was whole or
    // cut.
    TransferResult download(std::string_view folder, std::string_view name,
                            const std::filesystem::path& targetFolder, std::uint64_t expectedSize,
                            const TransferEvents& events = {}) const;
    // Uploads `localFile` into the remote `folder` under its own name (FTP only).
    TransferResult upload(const std::filesystem::path& localFile, std::string_view folder,
                          const TransferEvents& events = {}) const;
    // The remote file and folder commands (FTP only): delete a file, remove and create a folder.
    TransferResult deleteRemoteFile(std::string_view folder, std::string_view name) const;
    TransferResult removeRemoteFolder(std::string_view folder, std::string_view name) const;
    TransferResult createRemoteFolder(std::string_view folder, std::string_view name) const;

  private:
    // `download` without the note on the earlier file.
    TransferResult downloadFile(std::string_view folder, std::string_view name,
                                const std::filesystem::path& targetFolder, std::uint64_t expectedSize,
                                const TransferEvents& events) const;
    TransferResult quote(std::string_view folder, std::string_view command, std::string_view name) const;

    UpdateServer server_;
};

}  // namespace navo
