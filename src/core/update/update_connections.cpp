/*
 * Keeps an FTP and an HTTP connection as objects whose settings, last error and fetched text
 * outlive a single transfer. No UpdateClient is stored: a new one is built from the kept settings
 * for a transfer, so the connected flag only records how the last connect attempt ended. Connect
 * comes first, because it fills in the address and the account. On the HTTP side OPENFILE only
 * checks and stores a path, GETRESPONSE uses it up, and DOCUMENT runs both once to feed the page
 * readers. The reading of pages is left to free functions, often of the same name as the method.
 */
#include "core/update/update_connections.h"

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"
#include "core/common/wildcard.h"
#include "core/platform/file_helpers.h"

namespace navo {

namespace {

// These values must match the bits FILEATTRIBFROMDWORD tests for "D", "R" and "H", since
// GETFILEDATA hands its bits to that function.
constexpr std::uint32_t kDirectoryBit = 16;
constexpr std::uint32_t kReadOnlyBit = 1;
constexpr std::uint32_t kHiddenBit = 2;

// A connect that failed: the phase "connection closed", and a code where the library gave none.
TransferResult failedConnect(TransferResult result, const TransferEvents& events) {
    if (events.status)
        if (const auto text = INTERNETSTATUS(phase::kClosed)) events.status(*text);
    // A code of 0 is what a success leaves in the kept error, so a failure without a code gets
    // 12007. That code has no Turkish text of its own, so an empty message becomes "İnternet
    // Hatası 12007"; a message already present stays.
    if (result.code == 0) {
        result.code = kNameNotResolved;
        if (result.message.empty()) result.message = XINETERRORMSG(kNameNotResolved);
    }
    return result;
}

}  // namespace

QVFTP::QVFTP(UpdateServer settings, TransferEvents events)
    : settings_(std::move(settings)), events_(std::move(events)) {}

bool QVFTP::CONNECTREMOTE(std::string_view host, std::string_view user, std::string_view password,
                          bool active) {
    settings_.address = std::string(host);
    // The listing in DIRECTORY reuses these settings, so this choice of FTP, the account and the
    // active mode hold for it too.
    settings_.useHttp = false;
    settings_.user = std::string(user);
    settings_.password = std::string(password);
    settings_.activeFtp = active;
    const TransferResult result = UpdateClient(settings_).connect("", events_);
    connected_ = result.ok();
    error_ = connected_ ? TransferResult{} : failedConnect(result, events_);
    return connected_;
}

std::vector<DirEntry> QVFTP::DIRECTORY(std::string_view spec) {
    RemoteListing listing = UpdateClient(settings_).list("/public_html", "", events_);
    error_ = listing.result;
    std::vector<DirEntry> entries;
    const bool all = spec.empty() || spec == "*.*" || spec == "*";
    for (auto& entry : listing.entries) {
        // The pattern is tested against the name as listed, before it is shortened below: "x
        // a.zip" passes "x*" and is then returned as "a.zip".
        if (!all && !wildMatch(entry.name, spec)) continue;
        const std::string_view name = trimBlanks(entry.name);
        // `name` is a view into entry.name; the new string is complete before the assignment
        // replaces the text it was read from.
        if (const auto blank = name.find(' '); blank != std::string_view::npos)
            entry.name = std::string(trimBlanks(name.substr(blank + 1)));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<DirEntry> QVFTP::GETDIREX(const std::vector<DirEntry>& dir,
                                      std::chrono::system_clock::time_point now) {
    return GETHTTPDIR(dir, now);
}

DirEntry GETFILEDATA(std::string_view fileName, const struct stat& record) {
    DirEntry entry;
    // Text after a NUL is padding of a fixed-size name field and must not reach the search for the
    // last blank.
    const std::string_view name = fileName.substr(0, fileName.find('\0'));
    const auto blank = name.rfind(' ');
    entry.name = std::string(blank == std::string_view::npos ? name : name.substr(blank + 1));
    // A file of 5 GiB (5368709120 bytes) is therefore given as 1073741824.
    entry.bytes = static_cast<std::uint32_t>(static_cast<std::uint64_t>(record.st_size) & 0xFFFFFFFFu);
    setEntryMoment(entry, std::chrono::sys_seconds(std::chrono::seconds(record.st_mtime)));
    std::uint32_t bits = 0;
    if (S_ISDIR(record.st_mode)) bits |= kDirectoryBit;
    if (!S_ISDIR(record.st_mode) && (record.st_mode & S_IWUSR) == 0) bits |= kReadOnlyBit;
    if (entry.name.starts_with('.')) bits |= kHiddenBit;
    // This runs after the other tests because it needs their outcome: a writable "README" has no
    // bits and becomes "D", while a read-only one already has its bit and stays "R".
    if (bits == 0 && entry.name.find('.') == std::string::npos) bits = kDirectoryBit;
    entry.attributes = FILEATTRIBFROMDWORD(bits);
    return entry;
}

QVHTTP::QVHTTP(UpdateServer settings, TransferEvents events)
    : settings_(std::move(settings)), events_(std::move(events)) {
    // Set after the move so that it overrides whatever the caller's settings say.
    settings_.useHttp = true;
}

UpdateClient QVHTTP::client() const {
    return UpdateClient(settings_);
}

bool QVHTTP::CONNECTREMOTE(std::string_view address, std::string_view user, std::string_view password) {
    settings_.address = std::string(address);
    settings_.user = std::string(user);
    settings_.password = std::string(password);
    const TransferResult result = client().connect("", events_);
    connected_ = result.ok();
    error_ = connected_ ? TransferResult{} : failedConnect(result, events_);
    return connected_;
}

// Drops a request that was opened but not read; the last response, its header and the fetched
// document stay readable.
void QVHTTP::CLOSEREMOTE() {
    connected_ = false;
    openPath_.reset();
}

std::string QVHTTP::GETURL() const {
    return client().urlOf("").value_or(std::string());
}

bool QVHTTP::OPENFILE(std::string_view path) {
    if (!connected_) return false;
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    // Every part of the path is a plain name: a request stays below the base address.
    std::string_view rest = folder;
    // Walks the folder part by part, "a/b" giving "a" and then "b". The file name is not tested
    // here; it goes to urlOf below, which can still refuse the path.
    while (!rest.empty()) {
        const auto cut = rest.find('/');
        if (!isPlainFileName(rest.substr(0, cut))) return false;
        rest = cut == std::string_view::npos ? std::string_view{} : rest.substr(cut + 1);
    }
    if (!client().urlOf(folder, name)) return false;
    // Nothing is transferred yet: the path waits here for GETRESPONSE, and a second OPENFILE
    // replaces it.
    openPath_ = std::string(path);
    return true;
}

std::string QVHTTP::GETRESPONSE() {
    if (!openPath_) return {};
    const std::string path = std::move(*openPath_);
    // Moving the text out leaves the optional engaged, so without the reset a second GETRESPONSE
    // would send a request for a leftover path.
    openPath_.reset();
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    FetchedText fetched = client().fetch(folder, name, kDocumentLimit, events_);
    error_ = fetched.result;
    lastUrl_ = fetched.url;
    responseHeader_ = std::move(fetched.header);
    response_ = std::move(fetched.body);
    return response_;
}

std::string QVHTTP::GETDOCUMENTBYURL(std::string_view path) {
    return OPENFILE(path) ? GETRESPONSE() : std::string();
}

const std::string& QVHTTP::DOCUMENT() {
    // Emptiness is the only sign that nothing was fetched. The server kind is read right after the
    // fetch, while the kept header is still that of this page.
    if (document_.empty()) {
        document_ = GETDOCUMENTBYURL(kDocumentPath);
        EXTRACTSERVERFROMRESPONSE();
    }
    return document_;
}

void QVHTTP::EXTRACTSERVERFROMRESPONSE() {
    // The qualifier is needed: the member's name hides the free function of the same name.
    navo::EXTRACTSERVERFROMRESPONSE(responseHeader_, serverType_);
}

std::vector<DirEntry> QVHTTP::FINDFILEINPAGE(std::string_view file) {
    // This has to come before lastUrl_ is read, as it may run the very fetch that sets it.
    const std::string& page = DOCUMENT();
    const bool ftpListing = asciiUpper(std::string_view(lastUrl_).substr(0, 3)) == "FTP";
    if (auto row = navo::FINDFILEINPAGE(page, file, serverType_, ftpListing)) return {std::move(*row)};
    return {};
}

std::vector<DirEntry> QVHTTP::FTPDIRECTORY() {
    return navo::FTPDIRECTORY(DOCUMENT());
}

std::vector<DirEntry> QVHTTP::FINDFILEINDIRECTORY(std::string_view file) {
    if (!connected_) return {};
    // The page stays local, so the kept response, header and last address are not disturbed.
    const FetchedText page = client().fetch("", "", settings_.listingLimits.bytes, events_);
    error_ = page.result;
    if (auto row = navo::FINDFILEINDIRECTORY(page.body, file)) return {std::move(*row)};
    return {};
}

std::vector<DirEntry> QVHTTP::GETDIR(const std::vector<DirEntry>& directory,
                                     std::chrono::system_clock::time_point now) {
    return GETHTTPDIR(directory, now);
}

HttpConnectResult HTTPCONNECT(std::string_view host, std::string_view file, UpdateServer settings) {
    HttpConnectResult found;
    found.connection = std::make_unique<QVHTTP>(std::move(settings));
    // The connection is returned even when the connect fails, so the caller can read its error.
    if (found.connection->CONNECTREMOTE(host)) found.entries = found.connection->FINDFILEINDIRECTORY(file);
    return found;
}

}  // namespace navo
