// libcurl, loaded when the first transfer starts instead of with the program: with the TLS, Kerberos,
// LDAP and SSH libraries it brings along it would add tens of milliseconds to every start, and most
// sessions transfer nothing. The update client calls libcurl only through these functions.
#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

namespace navo {

// The libcurl functions the update client calls, found in the loaded library.
struct CurlFunctions {
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL*);
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    CURLcode (*easyPerform)(CURL*);
    const char* (*easyStrerror)(CURLcode);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
};

// A load of libcurl: its functions, or none and why.
struct CurlLoad {
    std::optional<CurlFunctions> functions;  // set when the library and every function were found
    std::string failure;                     // the loader's own words when not (for the log)
    bool tooOld = false;                     // the library was found but is older than the client needs
};

// The oldest libcurl the client works with: 7.85 brought the protocol lists by name
// (CURLOPT_PROTOCOLS_STR, CURLOPT_REDIR_PROTOCOLS_STR) that keep transfers to http(s) and ftp(s)
// and redirects from https to https.
inline constexpr unsigned kCurlOldestVersion = 0x075500;
// Whether a libcurl of `versionNumber` (curl_version_info's 0xMMmmpp) is new enough.
constexpr bool curlVersionUsable(unsigned versionNumber) {
    return versionNumber >= kCurlOldestVersion;
}

// libcurl from `file` (a name the dynamic loader looks up, or a path), loaded, its version checked and
// initialised on the first call for that file; later calls give the same answer. The library stays
// loaded. Thread-safe.
const CurlLoad& loadCurl(const std::string& file);

// What the user is told when libcurl cannot be loaded, or is too old.
inline constexpr const char* kCurlMissing =
    "İnternet aktarım kitaplığı (libcurl) yüklenemedi; güncelleme yapılamıyor. "
    "libcurl4 paketinin kurulu olduğunu denetleyiniz.";
inline constexpr const char* kCurlTooOld =
    "İnternet aktarım kitaplığı (libcurl) çok eski (en az 7.85 gerekir); güncelleme yapılamıyor.";

}  // namespace navo
