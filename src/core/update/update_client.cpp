#include "core/update/update_client.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <type_traits>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/utf8_text.h"
#include "core/platform/environment.h"
#include "core/platform/file_helpers.h"
#include "core/update/curl_library.h"
#include "core/update/proxy_in_use.h"
#include "core/update/setup_answer.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAllowedProtocols = "http,https,ftp,ftps";
constexpr const char* kSystemCaFolder = "/etc/ssl/certs";
constexpr long kMaxRedirects = 5;
constexpr const char* kListingTooLarge = "Sunucunun klasör listesi çok büyük; okuma durduruldu.";
constexpr const char* kNoHttpAnswer = "Sunucu HTTP ile cevap vermedi; adresi ya da protokolü denetleyin.";

struct CurlDeleter {
    const CurlFunctions* curl = nullptr;
    void operator()(CURL* handle) const { curl->easyCleanup(handle); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;

struct SlistDeleter {
    const CurlFunctions* curl = nullptr;
    void operator()(curl_slist* list) const { curl->slistFreeAll(list); }
};
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

// A proxy as it is handed to the library: its address without the account, and the account apart.
struct Proxy {
    std::string url;  // "scheme://host[:port]"; empty for none
    std::string user;
    std::string password;
};

struct Address {
    std::string scheme;
    std::string host;                   // "host[:port]", without the account
    std::vector<std::string> basePath;  // folders of the address itself
    std::string user;                   // the account written into the address, decoded
    std::string password;
    std::string writtenPassword;  // the password as written into the address
    Proxy proxy;
};

// Why a server's settings give no address to connect to.
enum class AddressFault {
    None,
    Unreadable,  // the server address is refused by the address rule (see takeAccount)
    BadPort,     // its port is no port
    BadProxy,    // the proxy is refused by the same rule, or its port is no port
};

std::vector<std::string> splitFolder(std::string_view folder) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : folder) {
        if (c == '/' || c == '\\') {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

// Whether a host's port is one, by the rule every address is read by (readHostPort).
bool portReadable(std::string_view host) {
    return readHostPort(host).kind != PortKind::Refused;
}

bool hostReadable(std::string_view host) {
    if (host.empty()) return false;
    for (char c : host)
        if (static_cast<unsigned char>(c) <= 0x20 || c == '\\' || c == 0x7F) return false;
    return true;
}

// Reads the proxy by the server address's rule: the account written into it is taken off (the account
// fields win over it, as a pair), a proxy without a scheme is an HTTP proxy, and a proxy names no folder.
// None when it is refused; an empty url when there is no proxy.
std::optional<Proxy> parseProxy(const UpdateServer& server, AddressFault& fault) {
    const std::string_view written = trimBlanks(server.proxy);
    if (written.empty()) return Proxy{};
    fault = AddressFault::BadProxy;
    const auto account = takeAccount(written);
    if (!account) return std::nullopt;
    std::string_view text = account->address;
    std::string scheme = "http";
    if (const auto sep = text.find("://"); sep != std::string_view::npos) {
        scheme = std::string(text.substr(0, sep));
        for (char& c : scheme) c = asciiLower(c);
        text.remove_prefix(sep + 3);
    }
    static constexpr std::string_view kProxySchemes[] = {"http",    "https",  "socks4",
                                                         "socks4a", "socks5", "socks5h"};
    if (std::find(std::begin(kProxySchemes), std::end(kProxySchemes), scheme) == std::end(kProxySchemes))
        return std::nullopt;
    const auto slash = text.find('/');
    const std::string_view host = text.substr(0, slash);
    if (slash != std::string_view::npos && slash + 1 != text.size()) return std::nullopt;
    if (!hostReadable(host) || !portReadable(host)) return std::nullopt;
    fault = AddressFault::None;
    Proxy proxy;
    proxy.url = scheme + "://" + withPortAsRead(host);
    const bool ownAccount = !server.proxyUser.empty() || !server.proxyPassword.empty();
    proxy.user = ownAccount ? server.proxyUser : account->user;
    proxy.password = ownAccount ? server.proxyPassword : account->password;
    return proxy;
}

// Reads the server's address. The account written into it is taken off first, so that it never becomes
// part of an address the library logs or the program shows; it reaches the library as user and
// password. The proxy is read with it: a transfer whose proxy is refused does not start either.
std::optional<Address> parseAddress(const UpdateServer& server, AddressFault* why = nullptr) {
    AddressFault ignored = AddressFault::None;
    AddressFault& fault = why ? *why : ignored;
    fault = AddressFault::Unreadable;
    const std::string_view written = trimBlanks(server.address);
    if (written.empty()) return std::nullopt;
    const auto account = takeAccount(written);
    if (!account) return std::nullopt;
    std::string_view text = account->address;
    Address address;
    address.user = account->user;
    address.password = account->password;
    address.writtenPassword = account->writtenPassword;
    if (const auto sep = text.find("://"); sep != std::string_view::npos) {
        address.scheme = std::string(text.substr(0, sep));
        for (char& c : address.scheme) c = asciiLower(c);
        text.remove_prefix(sep + 3);
    } else {
        address.scheme = server.useHttp ? "http" : "ftp";
    }
    if (address.scheme != "http" && address.scheme != "https" && address.scheme != "ftp" &&
        address.scheme != "ftps")
        return std::nullopt;
    const auto slash = text.find('/');
    address.host = std::string(text.substr(0, slash));
    if (!hostReadable(address.host)) return std::nullopt;
    // The address's own folders are written as in any address: "%40" is an "@" of the folder's name.
    if (slash != std::string_view::npos)
        for (const auto& part : splitFolder(text.substr(slash))) {
            auto decoded = percentDecoded(part);
            if (!decoded) return std::nullopt;
            address.basePath.push_back(std::move(*decoded));
        }
    if (!portReadable(address.host)) {
        fault = AddressFault::BadPort;
        return std::nullopt;
    }
    // The port goes on as read: the library is handed the number, not the digits as they were written.
    address.host = withPortAsRead(address.host);
    auto proxy = parseProxy(server, fault);
    if (!proxy) return std::nullopt;
    address.proxy = std::move(*proxy);
    fault = AddressFault::None;
    return address;
}

bool isHttpScheme(std::string_view scheme) {
    return scheme == "http" || scheme == "https";
}

// One transfer's state, shared with the library's callbacks.
struct Transfer {
    const CurlFunctions* curl = nullptr;  // the loaded library; none when it could not be loaded
    bool libraryTooOld = false;           // why there is none: the library found is too old
    CURL* handle = nullptr;
    const TransferEvents* events = nullptr;
    const UpdateServer* server = nullptr;
    std::string url;
    std::uint32_t lastPhase = 0;
    std::uint64_t fallbackTotal = 0;
    // The last sign of life: a phase reached or a byte moved. A transfer silent for the server's
    // `stallTimeout` since then is stopped (`stalled`).
    std::chrono::steady_clock::time_point lastActivity = std::chrono::steady_clock::now();
    std::uint64_t bytesMoved = 0;
    bool stalled = false;
    CURLcode refused = CURLE_OK;  // the first option the library refused, which stops the transfer
    int refusedOption = 0;
    char errors[CURL_ERROR_SIZE] = {};
    bool http = false;            // the address speaks HTTP(S); else FTP(S)
    std::string ftpReply;         // the FTP server's last reply line ("550 No such file."), for its failures
    std::string password;         // the password handed over, blanked out of a reply a message quotes
    std::string writtenPassword;  // the same as written into the address, when it came from there
    std::optional<ProxyEndpoint> proxy;  // the proxy the transfer goes through, named when it fails
    // What the debug hook saw (FTP, and any transfer through a proxy): a request sent (a tunnel's
    // CONNECT among them) and any answer at all, so that a proxy that never answers is named.
    bool requestSent = false;
    bool tunnelRequested = false;
    bool answered = false;
    bool connectionMade = false;  // the library connected to the proxy (or the FTP server)
    ResponseHeader header;        // the fields of the last HTTP response
    SlistPtr requestHeaders{nullptr, SlistDeleter{}};

    void reach(std::uint32_t phase) {
        if (phase <= lastPhase) return;
        lastPhase = phase;
        lastActivity = std::chrono::steady_clock::now();
        if (events->status)
            if (const auto text = INTERNETSTATUS(phase)) events->status(*text);
    }
    bool cancelled() const { return events->cancel && events->cancel->load(); }
};

// Sets an option of the transfer's handle. The library reads the value by the option's type, so only
// long, curl_off_t, pointer and function values are let through (a plain int would be misread). The
// first option the library refuses is kept: the transfer then does not start (`perform`), so that no
// transfer runs without a limit or check it was meant to have.
template <typename T>
void setOption(Transfer& transfer, CURLoption option, T value) {
    static_assert(std::is_same_v<T, long> || std::is_same_v<T, curl_off_t> || std::is_pointer_v<T>);
    const CURLcode code = transfer.curl->easySetopt(transfer.handle, option, value);
    if (code != CURLE_OK && transfer.refused == CURLE_OK) {
        transfer.refused = code;
        transfer.refusedOption = static_cast<int>(option);
    }
}

// Reads a piece of information of the transfer's handle into `*value`.
template <typename T>
bool getInfo(const Transfer& transfer, CURLINFO info, T* value) {
    return transfer.curl->easyGetinfo(transfer.handle, info, value) == CURLE_OK;
}

int onTransferInfo(void* data, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                   curl_off_t upNow) {
    auto* t = static_cast<Transfer*>(data);
    curl_off_t at = 0;
    if (getInfo(*t, CURLINFO_NAMELOOKUP_TIME_T, &at) && at > 0) t->reach(phase::kResolved);
    if (getInfo(*t, CURLINFO_CONNECT_TIME_T, &at) && at > 0) t->reach(phase::kConnected);
    if (getInfo(*t, CURLINFO_PRETRANSFER_TIME_T, &at) && at > 0) t->reach(phase::kSending);
    if (getInfo(*t, CURLINFO_STARTTRANSFER_TIME_T, &at) && at > 0) t->reach(phase::kReceiving);
    if (t->events->progress) {
        if (upTotal > 0 || upNow > 0)
            t->events->progress(static_cast<std::uint64_t>(upNow), static_cast<std::uint64_t>(upTotal));
        else if (downNow > 0 || downTotal > 0)
            t->events->progress(static_cast<std::uint64_t>(downNow),
                                downTotal > 0 ? static_cast<std::uint64_t>(downTotal) : t->fallbackTotal);
    }
    if (t->cancelled()) return 1;
    // The silence is measured from the last byte, whatever came before it: libcurl's own low-speed
    // check averages over the last seconds, so that a transfer that stops after a burst would run on
    // for several seconds past its limit.
    const auto moved = static_cast<std::uint64_t>(std::max<curl_off_t>(downNow, 0)) +
                       static_cast<std::uint64_t>(std::max<curl_off_t>(upNow, 0));
    const auto now = std::chrono::steady_clock::now();
    if (moved != t->bytesMoved) {
        t->bytesMoved = moved;
        t->lastActivity = now;
    } else if (now - t->lastActivity >= t->server->stallTimeout) {
        t->stalled = true;
        return 1;
    }
    return 0;
}

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// The longest FTP reply line a message quotes.
constexpr std::size_t kReplyLimit = 200;
// The most of a reply line that is kept to be quoted: the password is blanked out of all of it before
// the quote is cut to `kReplyLimit`, so that the cut never splits an echoed password.
constexpr std::size_t kReplyKept = 16 * 1024;

// Watches what a transfer sends and hears through the library's debug hook, which sees every header
// line whatever header callback a transfer sets: whether a connection was made, whether a request went
// out (a proxy's tunnel request among them) and whether anything answered it, so that a silent proxy is
// named; over FTP it keeps the server's last reply line (three digits, a blank and the server's text),
// which the message of a failure quotes. Nothing the program sends is kept (the PASS line is among it).
int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* target) {
    auto* t = static_cast<Transfer*>(target);
    std::string_view line(data, size);
    // The library's note of a connection made, which it writes before a SOCKS proxy's handshake.
    if (type == CURLINFO_TEXT && line.starts_with("Connected to ")) {
        t->connectionMade = true;
        return 0;
    }
    if (type == CURLINFO_HEADER_OUT) {
        t->requestSent = true;
        if (line.starts_with("CONNECT ")) t->tunnelRequested = true;
        return 0;
    }
    if (type != CURLINFO_HEADER_IN) return 0;
    t->answered = true;
    if (t->http) return 0;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The last line of a reply: a first line of several ("550-") and the lines between are skipped.
    if (line.size() < 4 || !digit(line[0]) || !digit(line[1]) || !digit(line[2]) || line[3] != ' ') return 0;
    t->ftpReply.assign(line.substr(0, kReplyKept));
    for (char& c : t->ftpReply)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return 0;
}

// Reads the header lines of an HTTP transfer into its `header`, which keeps the last response's.
size_t readHeaderLine(char* data, size_t size, size_t count, void* target) {
    static_cast<ResponseHeader*>(target)->readLine(std::string_view(data, size * count));
    return size * count;
}

// A new handle with the options every transfer shares: protocols, checks, time-outs, proxy, account,
// callbacks. None when libcurl could not be loaded (logged; `notStarted` tells the user) or made none.
CurlPtr prepare(const UpdateServer& server, const Address& address, const std::string& url,
                Transfer& transfer) {
    transfer.server = &server;
    transfer.url = url;
    const CurlLoad& load = loadCurl(server.curlLibrary);
    if (!load.functions) {
        transfer.libraryTooOld = load.tooOld;
        writeUpdateLog(server.logFile, "Güncelleme: " + server.curlLibrary + " yüklenemedi: " + load.failure);
        return nullptr;
    }
    transfer.curl = &*load.functions;
    transfer.http = isHttpScheme(address.scheme);
    CurlPtr curl(transfer.curl->easyInit(), CurlDeleter{transfer.curl});
    transfer.handle = curl.get();
    if (!curl) return curl;
    setOption(transfer, CURLOPT_URL, url.c_str());
    setOption(transfer, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    // A redirect stays within http(s); from https only to https.
    setOption(transfer, CURLOPT_REDIR_PROTOCOLS_STR, address.scheme == "https" ? "https" : "http,https");
    setOption(transfer, CURLOPT_FOLLOWLOCATION, isHttpScheme(address.scheme) ? 1L : 0L);
    setOption(transfer, CURLOPT_MAXREDIRS, kMaxRedirects);
    setOption(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    setOption(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!server.extraCaFile.empty()) {
        // The extra file joins the system's store, which stays in use through its folder.
        setOption(transfer, CURLOPT_CAINFO, server.extraCaFile.c_str());
        std::error_code ec;
        if (fs::is_directory(kSystemCaFolder, ec)) setOption(transfer, CURLOPT_CAPATH, kSystemCaFolder);
    }
    setOption(transfer, CURLOPT_NOSIGNAL, 1L);
    setOption(transfer, CURLOPT_CONNECTTIMEOUT, static_cast<long>(server.connectTimeout.count()));
    setOption(transfer, CURLOPT_USERAGENT, "NAVO FTP Alicisi");
    transfer.proxy = proxyInUse(address.proxy.url, address.scheme, address.host, systemEnvironment());
    if (transfer.http) {
        // The file as it is: a server or a cache may compress an answer for a client that names no
        // coding, and coded bytes are not the setup (an answer coded all the same is refused).
        transfer.requestHeaders = SlistPtr(transfer.curl->slistAppend(nullptr, "Accept-Encoding: identity"),
                                           SlistDeleter{transfer.curl});
        if (transfer.requestHeaders)
            setOption(transfer, CURLOPT_HTTPHEADER, transfer.requestHeaders.get());
        else if (transfer.refused == CURLE_OK) {
            transfer.refused = CURLE_OUT_OF_MEMORY;
            transfer.refusedOption = CURLOPT_HTTPHEADER;
        }
        setOption(transfer, CURLOPT_HEADERFUNCTION, readHeaderLine);
        setOption(transfer, CURLOPT_HEADERDATA, &transfer.header);
    }
    // The proxy's account goes apart from its address, as the server's does: the library would put an
    // address it cannot read, account and all, into its error text.
    if (!address.proxy.url.empty()) {
        setOption(transfer, CURLOPT_PROXY, address.proxy.url.c_str());
        if (!address.proxy.user.empty() || !address.proxy.password.empty()) {
            setOption(transfer, CURLOPT_PROXYUSERNAME, address.proxy.user.c_str());
            setOption(transfer, CURLOPT_PROXYPASSWORD, address.proxy.password.c_str());
        }
    }
    // Whether a proxy is used at all is decided once, by proxyInUse, whose messages name it: a server
    // its "no_proxy" exempts goes straight (an empty proxy turns the environment's off too), and the
    // library does not exempt by its own reading of "no_proxy", which differs between its versions
    // (address ranges, for one).
    if (!transfer.proxy) setOption(transfer, CURLOPT_PROXY, "");
    setOption(transfer, CURLOPT_NOPROXY, "");
    // The account is handed over as such, never inside the address; the server's own account fields
    // win over one written into the address.
    const bool ownAccount = !server.user.empty() || !server.password.empty();
    const std::string& user = ownAccount ? server.user : address.user;
    const std::string& password = ownAccount ? server.password : address.password;
    transfer.password = password;
    if (!ownAccount) transfer.writtenPassword = address.writtenPassword;
    if (!user.empty() || !password.empty()) {
        setOption(transfer, CURLOPT_USERNAME, user.c_str());
        setOption(transfer, CURLOPT_PASSWORD, password.c_str());
    }
    // FTP goes through an HTTP proxy in tunnels of its own (as FTP, with its listings and replies), not as
    // the proxy's web requests for "ftp://" addresses, which know no listing commands.
    if (!transfer.http) setOption(transfer, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (server.activeFtp)
        setOption(transfer, CURLOPT_FTPPORT, "-");  // the server opens data connections to us
    else
        setOption(transfer, CURLOPT_FTP_USE_EPSV, 1L);  // passive FTP (the library's default, said aloud)
    setOption(transfer, CURLOPT_ERRORBUFFER, transfer.errors);
    // The library's account of an FTP transfer, or of any transfer through a proxy, goes to `onDebug`
    // alone (nothing to the terminal), for the server's reply lines and for what the proxy answered; an
    // HTTP transfer straight to its server has its status without it, and every chunk of its body would
    // pass through the hook.
    if (!transfer.http || transfer.proxy) {
        setOption(transfer, CURLOPT_DEBUGFUNCTION, onDebug);
        setOption(transfer, CURLOPT_DEBUGDATA, &transfer);
        setOption(transfer, CURLOPT_VERBOSE, 1L);
    }
    setOption(transfer, CURLOPT_NOPROGRESS, 0L);
    setOption(transfer, CURLOPT_XFERINFOFUNCTION, onTransferInfo);
    setOption(transfer, CURLOPT_XFERINFODATA, &transfer);
    setOption(transfer, CURLOPT_WRITEFUNCTION, discard);
    return curl;
}

TransferResult failure(TransferStatus status, std::string message, std::uint32_t code = 0) {
    return {status, code, std::move(message)};
}

// The failure of a transfer whose server address or proxy cannot be read.
TransferResult addressRefused(const UpdateServer& server) {
    AddressFault fault = AddressFault::None;
    parseAddress(server, &fault);
    switch (fault) {
        case AddressFault::BadPort:
            return failure(TransferStatus::BadName, std::string(kBadPort));
        case AddressFault::BadProxy:
            return failure(TransferStatus::BadName, invalidProxyMessage(server.proxy));
        case AddressFault::None:
        case AddressFault::Unreadable:
            break;
    }
    return failure(TransferStatus::BadName, invalidAddressMessage(server.address));
}

// Why `prepare` gave no handle.
TransferResult notStarted(const Transfer& transfer) {
    if (!transfer.curl)
        return failure(TransferStatus::Failed, transfer.libraryTooOld ? kCurlTooOld : kCurlMissing);
    return failure(TransferStatus::Failed, XINETERRORMSG(CURLE_FAILED_INIT), CURLE_FAILED_INIT);
}

// Writes the transfer library's own account of a failure to the program's log, where a fault can be
// traced; the user sees the Turkish text.
void logFailure(const Transfer& transfer, CURLcode code, long response) {
    std::string line = "Güncelleme: " + transfer.url + ": " + transfer.curl->easyStrerror(code) +
                       " (libcurl " + std::to_string(static_cast<int>(code)) + ")";
    if (transfer.errors[0] != '\0') line += ": " + std::string(transfer.errors);
    if (response > 0) line += "; sunucunun cevabı " + std::to_string(response);
    writeUpdateLog(transfer.server ? transfer.server->logFile : fs::path{}, line);
}

// What a proxy did to a failed transfer, told as the proxy's: it refused the account (407, on a
// request or on its tunnel; a SOCKS proxy's refusal), or it was not reached (its name not resolved, no
// connection made to it). None when the failure is not the proxy's.
std::optional<TransferResult> proxyFailure(CURLcode code, const Transfer& transfer) {
    const auto number = static_cast<std::uint32_t>(code);
    long response = 0;
    long tunnel = 0;
    getInfo(transfer, CURLINFO_RESPONSE_CODE, &response);
    getInfo(transfer, CURLINFO_HTTP_CONNECTCODE, &tunnel);
    long socks = CURLPX_OK;
    if (code == CURLE_PROXY) getInfo(transfer, CURLINFO_PROXY_ERROR, &socks);
    // 407 is a proxy's answer alone.
    if (tunnel == 407 || (code == CURLE_HTTP_RETURNED_ERROR && response == 407) ||
        socks == CURLPX_USER_REJECTED) {
        TransferResult denied = failure(TransferStatus::LoginDenied, std::string(kProxyLoginDenied), number);
        if (socks != CURLPX_USER_REJECTED) denied.httpStatus = 407;
        return denied;
    }
    // A tunnel the proxy would not open: it could not or would not reach the server.
    if (tunnel >= 300) {
        TransferResult refused =
            failure(TransferStatus::Failed,
                    "Proxy sunucusu isteği reddetti (HTTP " + std::to_string(tunnel) + ").", number);
        refused.httpStatus = static_cast<std::uint32_t>(tunnel);
        return refused;
    }
    if (!transfer.proxy) return std::nullopt;
    // The library resolves no other name than the proxy's while it goes through one (the server's name
    // is the proxy's to resolve, a SOCKS proxy's failure to resolve it is its own error).
    const bool unreadable = std::string_view(transfer.errors).starts_with("Unsupported proxy syntax");
    if ((code == CURLE_COULDNT_RESOLVE_PROXY && !unreadable) || code == CURLE_COULDNT_RESOLVE_HOST)
        return failure(TransferStatus::ProxyUnreachable,
                       "Proxy sunucusunun adı çözümlenemedi (" + transfer.proxy->host + ").", number);
    // A proxy that took a request and answered nothing in time. A tunnel request is the proxy's alone to
    // answer; a web request it passes on is the server's to answer too, and the two silences look the
    // same.
    const bool timedOut =
        code == CURLE_OPERATION_TIMEDOUT || (code == CURLE_ABORTED_BY_CALLBACK && transfer.stalled);
    const TransferResult silentProxy =
        failure(TransferStatus::ProxyUnreachable,
                "Proxy sunucusu zamanında cevap vermedi (" + transfer.proxy->shown() + ").", number);
    if (timedOut && transfer.requestSent && !transfer.answered) {
        if (transfer.tunnelRequested) return silentProxy;
        if (transfer.http)
            return failure(
                TransferStatus::ProxyUnreachable,
                "Proxy sunucusu (" + transfer.proxy->shown() + ") ya da sunucu zamanında cevap vermedi.",
                number);
    }
    // A proxy that took the connection and said nothing before any request could go out: a SOCKS
    // proxy's handshake unanswered.
    if (timedOut && transfer.connectionMade && !transfer.requestSent) return silentProxy;
    // No connection to the proxy: nothing connected and no answer to a tunnel request. A proxy that
    // answered its tunnel request with an error could not reach the server.
    curl_off_t connected = 0;
    getInfo(transfer, CURLINFO_CONNECT_TIME_T, &connected);
    const bool unanswered = code == CURLE_COULDNT_CONNECT || timedOut;
    if (unanswered && connected <= 0 && tunnel == 0)
        return failure(TransferStatus::ProxyUnreachable,
                       "Proxy sunucusuna bağlanılamadı (" + transfer.proxy->shown() + ").", number);
    return std::nullopt;
}

// The result of a finished perform.
TransferResult outcome(CURLcode code, const Transfer& transfer) {
    if (code == CURLE_OK) return {};
    const auto number = static_cast<std::uint32_t>(code);
    if (code == CURLE_ABORTED_BY_CALLBACK && transfer.cancelled())
        return failure(TransferStatus::Cancelled, "İşlem iptal edildi.", number);
    if (auto byProxy = proxyFailure(code, transfer)) {
        long response = 0;
        getInfo(transfer, CURLINFO_RESPONSE_CODE, &response);
        logFailure(transfer, code, response);
        return *byProxy;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK && transfer.stalled) {
        writeUpdateLog(transfer.server->logFile, "Güncelleme: " + transfer.url + ": " +
                                                     std::to_string(transfer.server->stallTimeout.count()) +
                                                     " ms boyunca veri gelmedi (" +
                                                     std::to_string(transfer.bytesMoved) +
                                                     " bayt aktarılmıştı); aktarım durduruldu");
        return failure(TransferStatus::Failed, XINETERRORMSG(CURLE_OPERATION_TIMEDOUT),
                       CURLE_OPERATION_TIMEDOUT);
    }
    long response = 0;
    getInfo(transfer, CURLINFO_RESPONSE_CODE, &response);
    logFailure(transfer, code, response);
    TransferResult result = failure(TransferStatus::Failed, XINETERRORMSG(number), number);
    if (code == CURLE_REMOTE_FILE_NOT_FOUND || (code == CURLE_HTTP_RETURNED_ERROR && response == 404))
        result = failure(TransferStatus::NotFound, XINETERRORMSG(CURLE_REMOTE_FILE_NOT_FOUND), number);
    else if (code == CURLE_LOGIN_DENIED || (code == CURLE_HTTP_RETURNED_ERROR && response == 401))
        result = failure(TransferStatus::LoginDenied, XINETERRORMSG(CURLE_LOGIN_DENIED), number);
    else if (code == CURLE_PARTIAL_FILE)
        result.status = TransferStatus::Incomplete;
    // No status line at all (an FTP or SSH server's greeting, which libcurl takes for HTTP/0.9) is no
    // refused redirect, whose last answer was the redirect itself.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && transfer.http && (response < 300 || response > 399))
        result.message = kNoHttpAnswer;
    // A proxy the library cannot read is no name it failed to resolve: nothing was asked of anyone.
    if (code == CURLE_COULDNT_RESOLVE_PROXY &&
        std::string_view(transfer.errors).starts_with("Unsupported proxy syntax")) {
        result.status = TransferStatus::BadName;
        result.message = "Proxy adresi geçersiz.";
    }
    // The server's own error status, as it gave it: an HTTP status says what happened by itself; an
    // FTP reply adds the server's words, which alone say why a 550 was refused (no such file, no
    // permission, ...). A server that echoes the password does not put it on the screen.
    if (response < 400 || response > 599) return result;
    const auto status = static_cast<std::uint32_t>(response);
    if (transfer.http) {
        result.httpStatus = status;
        result.message = httpStatusMessage(status);
        // Through a proxy a 502 is the proxy's own answer: it could not get one from the server.
        if (status == 502 && transfer.proxy)
            result.message = "Proxy sunucusu (" + transfer.proxy->shown() +
                             ") sunucudan geçerli bir cevap alamadı (HTTP 502).";
    } else {
        result.ftpReply = status;
        if (status == 550) result.message = "Sunucu isteği reddetti (550).";
        if (transfer.ftpReply.starts_with(std::to_string(status) + " "))
            result.message +=
                "\nSunucunun cevabı: " +
                quotedReply(transfer.ftpReply, kReplyLimit, transfer.password, transfer.writtenPassword);
    }
    return result;
}

CURLcode perform(Transfer& transfer) {
    if (transfer.refused != CURLE_OK) {
        writeUpdateLog(transfer.server ? transfer.server->logFile : fs::path{},
                       "Güncelleme: " + transfer.url + ": libcurl seçenek " +
                           std::to_string(transfer.refusedOption) + " değerini reddetti: " +
                           transfer.curl->easyStrerror(transfer.refused) + "; aktarım başlatılmadı");
        return transfer.refused;
    }
    transfer.lastActivity = std::chrono::steady_clock::now();
    transfer.reach(phase::kResolving);
    const CURLcode code = transfer.curl->easyPerform(transfer.handle);
    if (code == CURLE_OK) transfer.reach(phase::kReceived);
    if (transfer.events->status)
        if (const auto text = INTERNETSTATUS(phase::kClosed)) transfer.events->status(*text);
    return code;
}

// The address an answer came from as a message shows it: without its account, query and fragment.
std::string shownAddress(std::string_view address) {
    std::string shown = withoutAccount(address);
    shown.resize(std::min(shown.find_first_of("?#"), shown.size()));
    return shown;
}

// How much of a finished transfer's body was read to judge it.
struct BodyRead {
    std::optional<std::uint64_t> bytes;  // none: no body was read (a size question)
    const BodyStart* start = nullptr;    // its first bytes
    bool firstBytesOnly = false;         // only they were asked for
};

// What a finished transfer's answer is when it is no setup (see setup_answer.h), judged on the final
// answer's status and header fields and, with a body read, on the body's length and first bytes. The
// log gets the answer as it came.
std::optional<TransferResult> notASetup(const Transfer& transfer, const BodyRead& body = {}) {
    long response = 0;
    getInfo(transfer, CURLINFO_RESPONSE_CODE, &response);
    AnswerFacts facts;
    facts.http = transfer.http;
    facts.status = response;
    facts.contentType = transfer.header.contentType();
    facts.contentEncoding = transfer.header.contentEncoding();
    facts.bytes = body.bytes;
    if (body.start) facts.body = *body.start;
    facts.firstBytesOnly = body.firstBytesOnly;
    std::string message;
    std::string quoted;  // the address the message quotes, as it quotes it
    const auto answeredFrom = [&transfer, &quoted] {
        char* url = nullptr;
        if (!getInfo(transfer, CURLINFO_EFFECTIVE_URL, &url) || !url) url = nullptr;
        const std::string address(url ? url : transfer.url);
        quoted = shownAddress(address);
        return address;
    };
    switch (judgeAnswer(facts)) {
        case SetupAnswer::Setup:
            return std::nullopt;
        case SetupAnswer::UnexpectedStatus:
            message = unexpectedAnswer(transfer.http ? "HTTP" : "FTP", response);
            break;
        case SetupAnswer::WebPage:
            message = webPageInsteadOfSetup(answeredFrom());
            break;
        case SetupAnswer::Picture:
            message = bodyInsteadOfSetup(BodyKind::Picture, answeredFrom());
            break;
        case SetupAnswer::PdfDocument:
            message = bodyInsteadOfSetup(BodyKind::Pdf, answeredFrom());
            break;
        case SetupAnswer::Text:
            message = textInsteadOfSetup(answeredFrom());
            break;
        case SetupAnswer::OtherData:
            message = bodyInsteadOfSetup(BodyKind::Other, answeredFrom());
            break;
        case SetupAnswer::Compressed:
            message = compressedAnswer(*facts.contentEncoding);
            break;
        case SetupAnswer::Empty:
            message = kEmptySetup;
            break;
    }
    std::string fields;
    if (facts.contentType) fields += *facts.contentType;
    if (facts.contentEncoding)
        fields += (fields.empty() ? "" : ", ") + ("Content-Encoding: " + *facts.contentEncoding);
    const std::string read = body.firstBytesOnly ? " (ilk baytlar)" : "";
    writeUpdateLog(transfer.server->logFile,
                   "Güncelleme: " + transfer.url + ": sunucunun cevabı " + std::to_string(response) +
                       (fields.empty() ? std::string() : " (" + fields + ")") +
                       (body.bytes ? ", " + std::to_string(*body.bytes) + " bayt" + read : std::string()) +
                       "; kurulum dosyası olarak alınmadı");
    TransferResult refused = failure(TransferStatus::NotASetup, std::move(message));
    refused.quotedAddress = std::move(quoted);
    return refused;
}

size_t intoListing(char* data, size_t size, size_t count, void* target) {
    auto* reader = static_cast<ListingReader*>(target);
    return reader->feed(std::string_view(data, size * count)) ? size * count : 0;
}

std::chrono::year_month_day utcToday() {
    return std::chrono::year_month_day{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

// One listing of the folder at `url` in the given form, read as it arrives and refused past the
// server's bounds. `refused` tells whether the server refused the listing command itself.
RemoteListing readListing(const UpdateServer& server, const Address& address, const std::string& url,
                          ListingForm form, const TransferEvents& events, bool& refused) {
    RemoteListing listing;
    refused = false;
    Transfer transfer;
    transfer.events = &events;
    auto curl = prepare(server, address, url, transfer);
    if (!curl) {
        listing.result = notStarted(transfer);
        return listing;
    }
    ListingReader reader(form, server.listingLimits, utcToday());
    setOption(transfer, CURLOPT_CUSTOMREQUEST, form == ListingForm::Machine ? "MLSD" : "LIST");
    setOption(transfer, CURLOPT_WRITEFUNCTION, intoListing);
    setOption(transfer, CURLOPT_WRITEDATA, &reader);
    const CURLcode code = perform(transfer);
    if (reader.overLimit()) {
        writeUpdateLog(server.logFile, "Güncelleme: " + url + ": liste sınırı aşıldı, okuma durduruldu");
        listing.result = failure(TransferStatus::TooLarge, kListingTooLarge);
        return listing;
    }
    long response = 0;
    getInfo(transfer, CURLINFO_RESPONSE_CODE, &response);
    if (code == CURLE_FTP_COULDNT_RETR_FILE && response >= 500 && form == ListingForm::Machine) {
        refused = true;
        return listing;
    }
    listing.result = outcome(code, transfer);
    if (!listing.result.ok()) return listing;
    reader.finish();
    if (reader.overLimit()) {
        listing.result = failure(TransferStatus::TooLarge, kListingTooLarge);
        return listing;
    }
    listing.entries = reader.takeEntries();
    return listing;
}

// Starts a transfer of `name` in `folder` (a file name is required unless `folderOnly`) that tells
// `events`: the address checked and the shared options set. The handle, or none with the failure put
// into `failed`.
CurlPtr startTransfer(const UpdateClient& client, std::string_view folder, std::string_view name,
                      bool folderOnly, const TransferEvents& events, Transfer& transfer,
                      TransferResult& failed) {
    transfer.events = &events;
    const auto address = parseAddress(client.server());
    if (!address) {
        failed = addressRefused(client.server());
        return nullptr;
    }
    const auto url = client.urlOf(folder, name);
    if (!url || (name.empty() && !folderOnly)) {
        failed = failure(TransferStatus::BadName, "Geçersiz dosya adı: " + std::string(name));
        return nullptr;
    }
    auto curl = prepare(client.server(), *address, *url, transfer);
    if (!curl) failed = notStarted(transfer);
    return curl;
}

// The modification time the server gave for the transferred file, if it gave one.
std::optional<std::chrono::sys_seconds> remoteFileTime(Transfer& transfer) {
    curl_off_t when = -1;
    if (getInfo(transfer, CURLINFO_FILETIME_T, &when) && when >= 0)
        return std::chrono::sys_seconds(std::chrono::seconds(when));
    return std::nullopt;
}

}  // namespace

std::string bodyInsteadOfSetup(BodyKind kind, std::string_view address) {
    std::string what;
    switch (kind) {
        case BodyKind::WebPage:
            what = "bir web sayfası";
            break;
        case BodyKind::Picture:
            what = "bir resim";
            break;
        case BodyKind::Pdf:
            what = "bir PDF belgesi";
            break;
        case BodyKind::Text:
            what = "bir metin";
            break;
        case BodyKind::Setup:
        case BodyKind::Other:
            return "Sunucunun gönderdiği dosya bir kurulum dosyası değil (" + shownAddress(address) + ").";
    }
    return "Sunucu kurulum dosyası yerine " + what + " gönderdi (" + shownAddress(address) + ").";
}

std::string messageWithoutAddress(const TransferResult& result) {
    std::string message = result.message;
    if (result.quotedAddress.empty()) return message;
    const std::string quoted = " (" + result.quotedAddress + ")";
    if (const auto at = message.find(quoted); at != std::string::npos) message.erase(at, quoted.size());
    return message;
}

std::string webPageInsteadOfSetup(std::string_view address) {
    return bodyInsteadOfSetup(BodyKind::WebPage, address);
}

std::string textInsteadOfSetup(std::string_view address) {
    return bodyInsteadOfSetup(BodyKind::Text, address);
}

std::string unexpectedAnswer(std::string_view protocol, long status) {
    return "Sunucu beklenmeyen bir cevap verdi (" + std::string(protocol) + " " + std::to_string(status) +
           ").";
}

std::string invalidProxyMessage(std::string_view proxy) {
    return invalidAddressMessage(trimBlanks(proxy), AccountPlace::ProxyFields);
}

fs::path unverifiedMark(const fs::path& file) {
    fs::path mark = file;
    mark += ".unverified";
    return mark;
}

bool keptUnverified(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(unverifiedMark(file), ec));
}

bool clearMarkOfWholeFile(const fs::path& file, std::uint64_t announcedSize) {
    if (!keptUnverified(file)) return false;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
    const auto size = fs::file_size(file, ec);
    if (ec || size != announcedSize) return false;
    return fs::remove(unverifiedMark(file), ec) && !ec;
}

fs::path earlierVersionFile(const fs::path& file) {
    fs::path earlier = file;
    earlier += std::string(kEarlierVersionSuffix);
    return earlier;
}

bool isEarlierVersionFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > kEarlierVersionSuffix.size() && name.ends_with(kEarlierVersionSuffix);
}

bool earlierVersionRestorable(const fs::path& file) {
    std::error_code ec;
    return !isEarlierVersionFile(file) && keptUnverified(file) &&
           fs::is_regular_file(fs::symlink_status(earlierVersionFile(file), ec));
}

std::string lastWholeSetupNote(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string earlier = earlierVersionFile(file).filename().string();
    return "Boyutu doğrulanmamış dosya: " + name + "; son tam kurulum: " + earlier + ".\n" + name +
           " dosyasını Yardım > Programı Güncelle penceresinde \"Kur Dosyasını Sil...\" ile silerseniz son "
           "tam kurulum (" +
           earlier +
           ") geri gelir; bilinmeyen uzunluktaki bir indirme onu ancak daha uzunsa değiştirir; her "
           "uzunluktakini almak için onu da silin.";
}

std::string keptEarlierHint(const fs::path& file) {
    return earlierVersionRestorable(file) ? lastWholeSetupNote(file) : std::string(kKeptEarlierHint);
}

bool libraryUnavailable(const TransferResult& result) {
    return result.status == TransferStatus::Failed &&
           (result.message == kCurlMissing || result.message == kCurlTooOld);
}

std::string transferErrorTitle(const TransferResult& result) {
    if (result.httpStatus > 0) return "HTTP hatası " + std::to_string(result.httpStatus);
    if (result.ftpReply > 0) return "FTP hatası " + std::to_string(result.ftpReply);
    switch (result.status) {
        case TransferStatus::Failed:
            // The library itself missing or refusing an option, a local file it could not read or
            // write, no memory: no fault of the connection.
            if (libraryUnavailable(result)) return "Hata...";
            switch (result.code) {
                case CURLE_URL_MALFORMAT:  // nothing was connected
                case CURLE_NOT_BUILT_IN:
                case CURLE_UNKNOWN_OPTION:
                case CURLE_BAD_FUNCTION_ARGUMENT:
                case CURLE_OUT_OF_MEMORY:
                case CURLE_READ_ERROR:
                case CURLE_WRITE_ERROR:
                    return "Hata...";
                default:
                    return "Bağlantı hatası";
            }
        case TransferStatus::NotFound:
        case TransferStatus::Incomplete:
        case TransferStatus::LoginDenied:
        case TransferStatus::ProxyUnreachable:
            return "Bağlantı hatası";
        default:
            return "Hata...";
    }
}

std::optional<std::string> INTERNETSTATUS(std::uint32_t phase) {
    switch (phase) {
        case 10:
            return "İsim Çözümleniyor ...";
        case 11:
            return "İsim Çözümlendi ...";
        case 20:
            return "Server'e Bağlanılıyor ...";
        case 21:
            return "Server'e Bağlanıldı ...";
        case 30:
            return "İstek Gönderiliyor ...";
        case 31:
            return "İstek gönderildi";
        case 40:
            return "Cevap alınıyor ...";
        case 41:
            return "Cevap alındı";
        case 42:
            return "CTL Cevap alındı";
        case 43:
            return "Prefetch";
        case 50:
            return "Bağlantı kesiliyor ...";
        case 51:
            return "Bağlantı kesildi";
        case 60:
            return std::nullopt;
        case 70:
            return "Tutaç kapanıyor ...";
        case 100:
            return "İstek tamam";
        case 110:
            return "Yeniden yönlendirme";
        default:
            return "Bilinmeyen FTP Durumu";
    }
}

bool UpdateClient::isHttp() const {
    const auto address = parseAddress(server_);
    return address && isHttpScheme(address->scheme);
}

std::optional<std::string> UpdateClient::urlOf(std::string_view folder, std::string_view name) const {
    const auto address = parseAddress(server_);
    if (!address) return std::nullopt;
    if (!name.empty() && !isPlainFileName(name)) return std::nullopt;
    std::string url = address->scheme + "://" + address->host + "/";
    std::vector<std::string> parts = address->basePath;
    const auto folderParts = splitFolder(folder);
    const bool absolute = !folder.empty() && (folder.front() == '/' || folder.front() == '\\');
    if (absolute) {
        parts = folderParts;
        // An FTP path from the server's root, not from the account's home folder.
        if (!isHttpScheme(address->scheme)) url += "%2F";
    } else {
        parts.insert(parts.end(), folderParts.begin(), folderParts.end());
    }
    for (const auto& part : parts) url += percentEncoded(part) + "/";
    if (!name.empty()) url += percentEncoded(name);
    return url;
}

TransferResult UpdateClient::connect(std::string_view folder, const TransferEvents& events) const {
    const auto address = parseAddress(server_);
    const auto url = urlOf(folder);
    if (!address || !url) return addressRefused(server_);
    Transfer transfer;
    transfer.events = &events;
    auto curl = prepare(server_, *address, *url, transfer);
    if (!curl) return notStarted(transfer);
    setOption(transfer, CURLOPT_NOBODY, 1L);
    const CURLcode code = perform(transfer);
    // Any answer of a web server counts, but one that refuses the account, the server's or the proxy's:
    // no log-in, no connection.
    long response = 0;
    if (code == CURLE_OK && isHttpScheme(address->scheme) &&
        getInfo(transfer, CURLINFO_RESPONSE_CODE, &response) && (response == 401 || response == 407))
        return outcome(CURLE_HTTP_RETURNED_ERROR, transfer);
    return outcome(code, transfer);
}

RemoteFileInfo UpdateClient::fileInfo(std::string_view folder, std::string_view name,
                                      const TransferEvents& events) const {
    RemoteFileInfo info;
    Transfer transfer;
    const auto curl = startTransfer(*this, folder, name, false, events, transfer, info.result);
    if (!curl) return info;
    setOption(transfer, CURLOPT_NOBODY, 1L);
    setOption(transfer, CURLOPT_FILETIME, 1L);
    setOption(transfer, CURLOPT_FAILONERROR, 1L);
    const CURLcode code = perform(transfer);
    long response = 0;
    getInfo(transfer, CURLINFO_RESPONSE_CODE, &response);
    // A web server that does not answer HEAD (405 not allowed, 501 not implemented) is read with GET.
    if (code == CURLE_HTTP_RETURNED_ERROR && (response == 405 || response == 501) && isHttp()) {
        writeUpdateLog(server_.logFile, "Güncelleme: " + transfer.url + ": sunucu HEAD isteğini reddetti (" +
                                            std::to_string(response) + "); dosya GET ile okunup sayılıyor");
        return countBytes(folder, name, events);
    }
    info.result = outcome(code, transfer);
    if (!info.result.ok()) return info;
    if (const auto refused = notASetup(transfer)) {
        info.result = *refused;
        return info;
    }
    curl_off_t length = -1;
    if (getInfo(transfer, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) && length >= 0) {
        info.size = static_cast<std::uint64_t>(length);
        info.sizeKnown = true;
    }
    info.modified = remoteFileTime(transfer);
    return info;
}

RemoteListing UpdateClient::list(std::string_view folder, std::string_view name,
                                 const TransferEvents& events) const {
    RemoteListing listing;
    if (isHttp()) {
        const RemoteFileInfo info = fileInfo(folder, name, events);
        if (info.result.status == TransferStatus::NotFound) return listing;
        listing.result = info.result;
        if (!info.result.ok()) return listing;
        DirEntry entry;
        entry.name = std::string(name);
        // A size nobody announced stays unknown (blank), even when it was counted: a server that cuts
        // every answer at the same byte would count the same cut size again.
        if (info.sizeKnown) entry.bytes = info.size;
        entry.attributes = "A";
        setEntryMoment(entry, info.modified);
        listing.entries.push_back(std::move(entry));
        return listing;
    }
    const auto address = parseAddress(server_);
    const auto url = urlOf(folder);
    if (!address || !url) {
        listing.result = addressRefused(server_);
        return listing;
    }
    bool refused = false;
    listing = readListing(server_, *address, *url, ListingForm::Machine, events, refused);
    if (!refused) return listing;
    // The server does not speak MLSD: its plain listing, and the exact size and date of the one file
    // the caller looks for from SIZE and MDTM.
    listing = readListing(server_, *address, *url, ListingForm::List, events, refused);
    if (!listing.result.ok() || name.empty()) return listing;
    for (auto& entry : listing.entries) {
        if (entry.name != name || entry.isFolder()) continue;
        const RemoteFileInfo info = fileInfo(folder, name, events);
        if (!info.result.ok()) {
            listing.result = info.result;
            break;
        }
        if (info.sizeKnown) entry.bytes = info.size;
        setEntryMoment(entry, info.modified);
        break;
    }
    return listing;
}

namespace {

// A body counted, not kept, with its first bytes judged; with `firstBytesOnly`, stopped once they came.
struct CountSink {
    std::uint64_t bytes = 0;
    BodyStart start;
    bool firstBytesOnly = false;
    bool stopped = false;  // stopped here after the first bytes (the library then reports a write error)
};

size_t countOnly(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<CountSink*>(target);
    sink->bytes += size * count;
    sink->start.feed(std::string_view(data, size * count));
    if (sink->firstBytesOnly && sink->start.complete() && size * count > 0) {
        sink->stopped = true;
        return 0;
    }
    return size * count;
}

// What an HTTP range of a body's first bytes asks for: "0-511".
const std::string& firstBytesRange() {
    static const std::string range = "0-" + std::to_string(kJudgedBytes - 1);
    return range;
}

}  // namespace

RemoteFileInfo UpdateClient::countBytes(std::string_view folder, std::string_view name,
                                        const TransferEvents& events) const {
    RemoteFileInfo info;
    Transfer transfer;
    const auto curl = startTransfer(*this, folder, name, false, events, transfer, info.result);
    if (!curl) return info;
    CountSink counted;
    setOption(transfer, CURLOPT_FAILONERROR, 1L);
    setOption(transfer, CURLOPT_FILETIME, 1L);
    setOption(transfer, CURLOPT_WRITEFUNCTION, countOnly);
    setOption(transfer, CURLOPT_WRITEDATA, &counted);
    info.result = outcome(perform(transfer), transfer);
    if (!info.result.ok()) return info;
    // A body that is no setup by its own bytes is refused as a download refuses it; an empty body is a
    // file of size 0, which the question's caller offers nothing for.
    const auto read = counted.bytes > 0 ? std::optional(counted.bytes) : std::nullopt;
    if (const auto refused = notASetup(transfer, {read, &counted.start})) {
        info.result = *refused;
        return info;
    }
    info.size = counted.bytes;
    info.counted = true;
    curl_off_t announced = -1;
    info.sizeKnown = (getInfo(transfer, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) && announced >= 0) ||
                     transfer.header.chunked();
    info.modified = remoteFileTime(transfer);
    return info;
}

TransferResult UpdateClient::checkSetupStart(std::string_view folder, std::string_view name,
                                             std::optional<std::uint64_t> listedSize,
                                             const TransferEvents& events) const {
    TransferResult failed;
    Transfer transfer;
    const auto curl = startTransfer(*this, folder, name, false, events, transfer, failed);
    if (!curl) return failed;
    CountSink sink;
    sink.firstBytesOnly = true;
    setOption(transfer, CURLOPT_FAILONERROR, 1L);
    setOption(transfer, CURLOPT_WRITEFUNCTION, countOnly);
    setOption(transfer, CURLOPT_WRITEDATA, &sink);
    // Over HTTP only the first bytes are asked for; a server that sends the whole file is stopped after
    // them (so is an FTP transfer).
    if (transfer.http) setOption(transfer, CURLOPT_RANGE, firstBytesRange().c_str());
    CURLcode code = perform(transfer);
    if (code == CURLE_WRITE_ERROR && sink.stopped) code = CURLE_OK;
    long response = 0;
    getInfo(transfer, CURLINFO_RESPONSE_CODE, &response);
    // A range from the first byte is unsatisfiable only for a file without one: the answer says the file
    // is empty when the listing says so too; else the server would not send what it lists.
    if (code == CURLE_HTTP_RETURNED_ERROR && response == 416) {
        if (listedSize == 0u) {
            writeUpdateLog(server_.logFile,
                           "Güncelleme: " + transfer.url +
                               ": sunucunun cevabı 416, listede 0 bayt; kurulum dosyası boş");
            return failure(TransferStatus::NotASetup, std::string(kEmptySetup));
        }
        writeUpdateLog(server_.logFile,
                       "Güncelleme: " + transfer.url + ": sunucunun cevabı 416, listede " +
                           (listedSize ? std::to_string(*listedSize) + " bayt" : std::string("boyut yok")) +
                           "; sunucu dosyanın ilk baytlarını göndermedi");
        TransferResult refused = failure(TransferStatus::Failed, std::string(kFirstBytesRefused),
                                         static_cast<std::uint32_t>(code));
        refused.httpStatus = 416;
        return refused;
    }
    TransferResult result = outcome(code, transfer);
    // Cut before the bytes that tell a setup came: nothing to judge, nothing was written.
    if (result.status == TransferStatus::Incomplete) result.message = kFirstBytesCut;
    // A read of the first bytes that went silent downloaded nothing either: it says what a cut says.
    if (result.status == TransferStatus::Failed && result.code == CURLE_OPERATION_TIMEDOUT &&
        result.httpStatus == 0)
        result.message = firstBytesSilent();
    if (!result.ok()) return result;
    if (auto refused = notASetup(transfer, {sink.bytes, &sink.start, true})) return *refused;
    return {};
}

namespace {

// A body held in memory up to a bound, and the header lines beside it.
struct TextSink {
    std::string* text = nullptr;
    std::size_t limit = 0;
    bool overLimit = false;
};

size_t intoBoundedText(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<TextSink*>(target);
    if (sink->text->size() + size * count > sink->limit) {
        sink->overLimit = true;
        return 0;
    }
    sink->text->append(data, size * count);
    return size * count;
}

constexpr std::size_t kHeaderLimit = 256 * 1024;

}  // namespace

FetchedText UpdateClient::fetch(std::string_view folder, std::string_view name, std::size_t limit,
                                const TransferEvents& events) const {
    FetchedText fetched;
    Transfer transfer;
    const auto curl = startTransfer(*this, folder, name, true, events, transfer, fetched.result);
    if (!curl) return fetched;
    fetched.url = transfer.url;
    TextSink body{&fetched.body, limit};
    TextSink header{&fetched.header, kHeaderLimit};
    setOption(transfer, CURLOPT_FAILONERROR, 1L);
    setOption(transfer, CURLOPT_WRITEFUNCTION, intoBoundedText);
    setOption(transfer, CURLOPT_WRITEDATA, &body);
    setOption(transfer, CURLOPT_HEADERFUNCTION, intoBoundedText);
    setOption(transfer, CURLOPT_HEADERDATA, &header);
    const CURLcode code = perform(transfer);
    if (body.overLimit || header.overLimit) {
        writeUpdateLog(server_.logFile,
                       "Güncelleme: " + fetched.url + ": sayfa sınırı aşıldı, okuma durduruldu");
        fetched.body.clear();
        fetched.body.shrink_to_fit();
        fetched.result = failure(TransferStatus::TooLarge, "Sunucunun sayfası çok büyük; okuma durduruldu.");
        return fetched;
    }
    fetched.result = outcome(code, transfer);
    if (!fetched.result.ok()) fetched.body.clear();
    return fetched;
}

namespace {

struct DownloadSink {
    ReplacementFile* file = nullptr;
    std::uint64_t bytes = 0;
    bool failed = false;
    BodyStart start;  // the first bytes, which tell a setup by its format, whatever its label
};

size_t intoFile(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<DownloadSink*>(target);
    const std::string_view bytes(data, size * count);
    if (!sink->file->write(bytes)) {
        sink->failed = true;
        return 0;
    }
    sink->bytes += bytes.size();
    sink->start.feed(bytes);
    return bytes.size();
}

size_t fromStream(char* buffer, size_t size, size_t count, void* source) {
    auto* in = static_cast<std::ifstream*>(source);
    in->read(buffer, static_cast<std::streamsize>(size * count));
    if (in->bad()) return CURL_READFUNC_ABORT;
    return static_cast<size_t>(in->gcount());
}

// A local fault with `file`, told in Turkish (a full disk named as such) with the folder as the user
// named it; the system's own words go to the log with the file they concern.
TransferResult localFailure(const UpdateServer& server, const fs::path& file, const fs::path& shownFolder,
                            const std::string& detail, int errorNumber) {
    writeUpdateLog(server.logFile, "Güncelleme: " + file.string() + ": " + detail);
    return failure(TransferStatus::LocalFileError,
                   downloadWriteFailureMessage(file.filename().string(), shownFolder, errorNumber));
}

// A download of unverifiable length, complete in `file` (not yet committed), beside an `earlier` file
// of its name or none. It is kept with a mark beside it, and replaces an earlier file, marked or not,
// only when it is longer: a cut transfer is never longer than the whole file it was cut from, so a
// whole file once here is never replaced by a cut one. A newer setup is usually longer, though, so its
// cut can be longer than the whole older one: an earlier file that is not marked itself is kept beside
// the new one as its earlier version. A marked one is not, so that a second cut never pushes out the
// last whole file. A link in the file's place is never followed to make that copy.
TransferResult keepUnverified(const UpdateServer& server, ReplacementFile& file, const fs::path& shownFolder,
                              std::uint64_t bytes, bool earlier) {
    const fs::path& target = file.target();
    const std::string name = target.filename().string();
    const fs::path mark = unverifiedMark(target);
    const fs::path earlierVersion = earlierVersionFile(target);
    const std::string unverified = "İndirilen " + name + " dosyasının boyutu doğrulanamadı; ";
    std::error_code ec;
    if (earlier) {
        const auto earlierSize = fs::file_size(target, ec);
        if (ec || earlierSize >= bytes) {
            file.discard();
            return failure(TransferStatus::KeptEarlier,
                           unverified + "önceki dosya korundu.\n" + keptEarlierHint(target));
        }
    }
    const bool marked = keptUnverified(target);
    const bool keepEarlier = earlier && !marked;
    if (keepEarlier && fs::is_symlink(fs::symlink_status(target, ec))) {
        file.discard();
        writeUpdateLog(server.logFile, "Güncelleme: " + target.string() +
                                           ": sembolik bağlantı; önceki sürüm olarak kopyalanmadı");
        return failure(TransferStatus::LocalFileError,
                       name +
                           " bir sembolik bağlantı olduğu için önceki sürüm olarak saklanamadı (program "
                           "bağlantıları izlemez); indirilen dosya alınmadı.");
    }
    const bool hadEarlierVersion = fs::exists(fs::symlink_status(earlierVersion, ec));
    // Whatever this download made beside the file goes again when it fails.
    const auto undo = [&](bool markWritten) {
        if (markWritten && !marked) fs::remove(mark, ec);
        if (keepEarlier && !hadEarlierVersion) fs::remove(earlierVersion, ec);
    };
    // The earlier version is written whole before anything replaces the file it copies.
    if (keepEarlier) {
        std::error_code timeUnknown;
        const auto earlierTime = fs::last_write_time(target, timeUnknown);
        ReplacementFile copy(earlierVersion, kSharedFileMode);
        if (!(copy.created() && copy.copyFrom(target) && copy.commit())) {
            undo(false);
            return localFailure(server, earlierVersion, shownFolder, copy.error(), copy.errorNumber());
        }
        // It keeps its date, so that the local list shows when it came.
        if (!timeUnknown) fs::last_write_time(earlierVersion, earlierTime, ec);
    }
    // The mark comes before the file: a file kept unverified is never left without it.
    if (!writeFileAtomically(mark, "boyutu doğrulanamadı\n")) {
        undo(false);
        return localFailure(server, target, shownFolder, "işaret dosyası yazılamadı", 0);
    }
    if (!file.commit()) {
        undo(true);
        return localFailure(server, target, shownFolder, file.error(), file.errorNumber());
    }
    std::string message = unverified + "dosya eksik olabilir.";
    if (fs::exists(fs::symlink_status(earlierVersion, ec))) {
        message.pop_back();
        message += "; önceki sürüm " + earlierVersion.filename().string() + " olarak saklandı.";
    }
    if (earlierVersionRestorable(target)) message += "\n" + lastWholeSetupNote(target);
    return failure(TransferStatus::SizeUnverified, message);
}

}  // namespace

TransferResult UpdateClient::download(std::string_view folder, std::string_view name,
                                      const fs::path& targetFolder, std::uint64_t expectedSize,
                                      const TransferEvents& events) const {
    // A failed download leaves an earlier file of that name as it was, and its message says so; a refused
    // answer or a cut transfer without one says that nothing was taken.
    std::error_code ec;
    const bool earlier =
        isPlainFileName(name) && fs::exists(fs::symlink_status(targetFolder / std::string(name), ec));
    TransferResult result = downloadFile(folder, name, targetFolder, expectedSize, events);
    switch (result.status) {
        case TransferStatus::Incomplete:
        case TransferStatus::NotASetup:
            result.message = withWhatWasKept(result.message, earlier);
            break;
        case TransferStatus::Failed:
        case TransferStatus::NotFound:
        case TransferStatus::LoginDenied:
        case TransferStatus::ProxyUnreachable:
        case TransferStatus::LocalFileError:
        case TransferStatus::TooLarge:
            if (earlier && !libraryUnavailable(result))
                result.message = withWhatWasKept(result.message, true);
            break;
        default:
            break;
    }
    return result;
}

TransferResult UpdateClient::downloadFile(std::string_view folder, std::string_view name,
                                          const fs::path& targetFolder, std::uint64_t expectedSize,
                                          const TransferEvents& events) const {
    const auto address = parseAddress(server_);
    if (!address) return addressRefused(server_);
    const auto url = urlOf(folder, name);
    if (!url || name.empty())
        return failure(TransferStatus::BadName, "Geçersiz dosya adı: " + std::string(name));
    // The name is a plain file name (urlOf refused any other); the final path must lie in the folder.
    const fs::path base = (targetFolder / "").lexically_normal().parent_path();
    const fs::path target = (base / std::string(name)).lexically_normal();
    if (target.parent_path() != base)
        return failure(TransferStatus::BadName, "Geçersiz dosya adı: " + std::string(name));
    // Without a size from the listing, an FTP server is asked for it, so that a transfer it cuts
    // short is still seen (HTTP announces the size, or ends a chunked body with a mark of its own).
    std::uint64_t expected = expectedSize;
    if (expected == 0 && !isHttpScheme(address->scheme)) {
        const RemoteFileInfo info = fileInfo(folder, name, events);
        if (info.result.status == TransferStatus::Cancelled || info.result.status == TransferStatus::NotFound)
            return info.result;
        if (info.result.ok()) expected = info.size;
    }
    std::error_code ec;
    fs::create_directories(targetFolder, ec);
    ReplacementFile file(target, kSharedFileMode);
    if (!file.created()) return localFailure(server_, target, targetFolder, file.error(), file.errorNumber());

    Transfer transfer;
    transfer.events = &events;
    transfer.fallbackTotal = expected;
    auto curl = prepare(server_, *address, *url, transfer);
    if (!curl) return notStarted(transfer);
    DownloadSink sink;
    sink.file = &file;
    setOption(transfer, CURLOPT_FAILONERROR, 1L);
    setOption(transfer, CURLOPT_WRITEFUNCTION, intoFile);
    setOption(transfer, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = perform(transfer);
    if (sink.failed) {
        const std::string detail = file.error();
        const int errorNumber = file.errorNumber();
        file.discard();
        return localFailure(server_, target, targetFolder, detail, errorNumber);
    }
    const bool earlier = fs::exists(fs::symlink_status(target, ec));
    // A cut transfer keeps nothing of itself (`download` says what was kept).
    const auto cut = [&](std::string detail) {
        return failure(TransferStatus::Incomplete, "Aktarım yarıda kesildi" + detail + ".",
                       static_cast<std::uint32_t>(code));
    };
    TransferResult result = outcome(code, transfer);
    if (!result.ok()) {
        file.discard();
        if (result.status == TransferStatus::Incomplete) return cut({});
        return result;
    }
    // Only a setup replaces anything: an empty body, a body of no setup format in its place (a log-in page
    // a redirect led to, a pixel server's picture) or another final answer leaves the earlier file, its
    // mark and its earlier version alone, whether the earlier file was whole or kept after a cut.
    if (auto refused = notASetup(transfer, {sink.bytes, &sink.start})) {
        file.discard();
        return *refused;
    }
    curl_off_t announced = -1;
    if (!getInfo(transfer, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced)) announced = -1;
    const std::uint64_t whole =
        std::max<std::uint64_t>(expected, announced > 0 ? static_cast<std::uint64_t>(announced) : 0);
    if (sink.bytes < whole) {
        file.discard();
        writeUpdateLog(server_.logFile, "Güncelleme: " + *url + ": " + std::to_string(sink.bytes) + " / " +
                                            std::to_string(whole) + " bayt alındı");
        return cut(" (" + std::to_string(sink.bytes) + " / " + std::to_string(whole) + " bayt)");
    }
    if (events.progress) events.progress(sink.bytes, sink.bytes);
    // No length from the listing, the server's SIZE or header, and no chunked end mark: a body the
    // server or the network cut short looks whole.
    if (expected == 0 && announced < 0 && !transfer.header.chunked()) {
        writeUpdateLog(server_.logFile, "Güncelleme: " + *url + ": uzunluk bildirilmedi, " +
                                            std::to_string(sink.bytes) + " bayt alındı, doğrulanamadı");
        return keepUnverified(server_, file, targetFolder, sink.bytes, earlier);
    }
    if (!file.commit()) return localFailure(server_, target, targetFolder, file.error(), file.errorNumber());
    // A whole file: any mark of an earlier unverified one goes, and so does a kept earlier version.
    fs::remove(unverifiedMark(target), ec);
    fs::remove(earlierVersionFile(target), ec);
    return {};
}

TransferResult UpdateClient::upload(const fs::path& localFile, std::string_view folder,
                                    const TransferEvents& events) const {
    if (isHttp()) return failure(TransferStatus::NotSupported, "HTTP ile işlem mümkün değil...");
    const std::string name = localFile.filename().string();
    const auto address = parseAddress(server_);
    if (!address) return addressRefused(server_);
    const auto url = urlOf(folder, name);
    if (!url || name.empty()) return failure(TransferStatus::BadName, "Geçersiz dosya adı: " + name);
    std::error_code ec;
    const auto size = fs::file_size(localFile, ec);
    std::ifstream in(localFile, std::ios::binary);
    if (ec || !in) return failure(TransferStatus::LocalFileError, "Dosya okunamadı: " + localFile.string());
    Transfer transfer;
    transfer.events = &events;
    auto curl = prepare(server_, *address, *url, transfer);
    if (!curl) return notStarted(transfer);
    setOption(transfer, CURLOPT_UPLOAD, 1L);
    setOption(transfer, CURLOPT_READFUNCTION, fromStream);
    setOption(transfer, CURLOPT_READDATA, &in);
    setOption(transfer, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    return outcome(perform(transfer), transfer);
}

TransferResult UpdateClient::quote(std::string_view folder, std::string_view command,
                                   std::string_view name) const {
    if (isHttp()) return failure(TransferStatus::NotSupported, "HTTP ile işlem mümkün değil...");
    if (!isPlainFileName(name))
        return failure(TransferStatus::BadName, "Geçersiz dosya adı: " + std::string(name));
    const auto address = parseAddress(server_);
    const auto url = urlOf(folder);
    if (!address || !url) return addressRefused(server_);
    // The command runs before the library changes into the folder, so it names the path from there.
    std::string path;
    if (!folder.empty() && (folder.front() == '/' || folder.front() == '\\')) path = "/";
    for (const auto& part : splitFolder(folder)) path += part + "/";
    path += name;
    const std::string line = std::string(command) + " " + path;
    TransferEvents none;
    Transfer transfer;
    transfer.events = &none;
    auto curl = prepare(server_, *address, *url, transfer);
    if (!curl) return notStarted(transfer);
    SlistPtr commands(transfer.curl->slistAppend(nullptr, line.c_str()), SlistDeleter{transfer.curl});
    if (!commands)
        return failure(TransferStatus::Failed, XINETERRORMSG(CURLE_FAILED_INIT), CURLE_FAILED_INIT);
    setOption(transfer, CURLOPT_NOBODY, 1L);
    setOption(transfer, CURLOPT_QUOTE, commands.get());
    return outcome(perform(transfer), transfer);
}

TransferResult UpdateClient::deleteRemoteFile(std::string_view folder, std::string_view name) const {
    return quote(folder, "DELE", name);
}

TransferResult UpdateClient::removeRemoteFolder(std::string_view folder, std::string_view name) const {
    return quote(folder, "RMD", name);
}

TransferResult UpdateClient::createRemoteFolder(std::string_view folder, std::string_view name) const {
    return quote(folder, "MKD", name);
}

}  // namespace navo
