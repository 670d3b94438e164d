// The update client's connection objects that keep state between transfers: `QVFTP`, an FTP
// connection bound to a web-hosting folder, and `QVHTTP`, an HTTP connection that keeps its last
// response and header, a page fetched once, and the kind of web server that sent it; with
// `HTTPCONNECT`, which finds a file in a site's folder page, and `GETFILEDATA`, a directory entry
// from a local file's stat record. All of them transfer through the one engine, `UpdateClient`; the
// update window and the start-up check do not use them, they are kept whole for a site that needs them.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/update/listing_parsers.h"
#include "core/update/update_client.h"

namespace navo {

// The most `DOCUMENT` and `GETRESPONSE` hold in memory: a setup program, read as a page.
inline constexpr std::size_t kDocumentLimit = 256u * 1024 * 1024;
// The file `DOCUMENT` reads, relative to the connection's base address.
inline constexpr std::string_view kDocumentPath = "public_html/NQvz27-setup2.exe";
// The error of a failed connect that the transfer library gave no code for
// (ERROR_INTERNET_NAME_NOT_RESOLVED, as the connection has always reported it).
inline constexpr std::uint32_t kNameNotResolved = 12007;

// `QVFTP`: an FTP connection whose listing is that of the folder "/public_html".
class QVFTP {
  public:
    // `settings` gives everything but the address and the account (time-outs, log, certificates).
    explicit QVFTP(UpdateServer settings = {}, TransferEvents events = {});

    // `CONNECTREMOTE`: logs in to `host` in passive mode, or in active mode when `active`. On
    // failure reports "Bağlantı kesildi" to the status hook and keeps the error (`ERROR`).
    bool CONNECTREMOTE(std::string_view host, std::string_view user = {}, std::string_view password = {},
                       bool active = false);
    // `DIRECTORY`: the entries of "/public_html" that match `spec` ("*.*" or empty: all); a name
    // that holds a blank after trimming keeps only the trimmed text after its first blank.
    std::vector<DirEntry> DIRECTORY(std::string_view spec);
    // `__GETDIREX`: the display entries of a listing (the parent "[..]", the folders in brackets,
    // the files).
    static std::vector<DirEntry> GETDIREX(
        const std::vector<DirEntry>& dir,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    // `CONNECTHANDLE` is set: the last connect succeeded.
    bool connected() const { return connected_; }
    // `ERROR`: the last failure (code 0 and an empty message after a success).
    const TransferResult& error() const { return error_; }

  private:
    UpdateServer settings_;
    TransferEvents events_;
    bool connected_ = false;
    TransferResult error_;
};

// `__GETFILEDATA`: the directory entry of one local file from its stat record, which stands in for
// the find-data record: the name after its last blank, the low 32 bits of the size, the last-write
// date and time (UTC), and the attribute letters of the record's bits (a folder "D", a read-only
// file "R", a hidden name "H"); bits of 0 on a name without a dot count as a folder.
DirEntry GETFILEDATA(std::string_view fileName, const struct stat& record);

// `QVHTTP`: an HTTP connection to a base address ("http://host/folder/").
class QVHTTP {
  public:
    explicit QVHTTP(UpdateServer settings = {}, TransferEvents events = {});

    // `CONNECTREMOTE`: tries the base address with the account given (any answer of the server counts).
    bool CONNECTREMOTE(std::string_view address, std::string_view user = {}, std::string_view password = {});
    // `CLOSEREMOTE`: ends the connection; a second close does nothing.
    void CLOSEREMOTE();
    bool connected() const { return connected_; }
    // `__GETURL`: the base address, ending in "/".
    std::string GETURL() const;

    // `OPENFILE`: opens a request for `path` ("public_html/NAME"), relative to the base address.
    bool OPENFILE(std::string_view path);
    // `GETRESPONSE`: reads the open request to its end; its body becomes the connection's response
    // text and its header the kept response header. Empty without an open request or on failure.
    std::string GETRESPONSE();
    // `GETDOCUMENTBYURL`: opens `path` and reads its response.
    std::string GETDOCUMENTBYURL(std::string_view path);

    // `DOCUMENT`: the setup file read as a page, fetched once per connection object, and the server
    // kind read from its header; an empty result is fetched again at the next access.
    const std::string& DOCUMENT();
    // `EXTRACTSERVERFROMRESPONSE`: reads the server kind from the kept response header.
    void EXTRACTSERVERFROMRESPONSE();
    // `FINDFILEINPAGE`: the entry of `file` in `DOCUMENT`, by the server kind's line reader.
    std::vector<DirEntry> FINDFILEINPAGE(std::string_view file);
    // `FTPDIRECTORY`: `DOCUMENT` read as an FTP listing page.
    std::vector<DirEntry> FTPDIRECTORY();
    // `FINDFILEINDIRECTORY`: the entry of `file` in the base address's folder page, fetched each time
    // (bounded as a listing is).
    std::vector<DirEntry> FINDFILEINDIRECTORY(std::string_view file);
    // `__GETDIR`: the display entries of a listing.
    static std::vector<DirEntry> GETDIR(
        const std::vector<DirEntry>& directory,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

    const std::string& response() const { return response_; }              // the last response text
    const std::string& responseHeader() const { return responseHeader_; }  // its header
    const ServerType& serverType() const { return serverType_; }           // `aServerType`
    const TransferResult& error() const { return error_; }                 // the last failure

  private:
    UpdateClient client() const;

    UpdateServer settings_;
    TransferEvents events_;
    bool connected_ = false;
    std::optional<std::string> openPath_;  // the open request
    std::string lastUrl_;                  // the address of the last request
    std::string response_;
    std::string responseHeader_;
    std::string document_;  // `cDocument`
    ServerType serverType_;
    TransferResult error_;
};

// What `HTTPCONNECT` found: the entries (none or one) and the connection, left open.
struct HttpConnectResult {
    std::vector<DirEntry> entries;
    std::unique_ptr<QVHTTP> connection;
};
// `HTTPCONNECT`: connects to `host` without an account and looks for `file` in its folder page.
HttpConnectResult HTTPCONNECT(std::string_view host, std::string_view file, UpdateServer settings = {});

}  // namespace navo
