// The proxy a transfer goes through, found as the transfer library finds it, so that what a proxy
// refuses or fails is told as the proxy's and names it: the proxy given, else the environment's for
// the server's scheme ("http_proxy"; "https_proxy" or "HTTPS_PROXY", "ftp_proxy" or "FTP_PROXY", ...;
// then "all_proxy" or "ALL_PROXY"); none when "no_proxy" (or "NO_PROXY") exempts the server's host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/platform/environment.h"

namespace navo {

// Where a proxy is.
struct ProxyEndpoint {
    std::string host;  // as written ("proxy.local", "[::1]")
    std::string port;  // as written, else the library's default: 1080, 443 for an https proxy
    std::string shown() const { return host + ":" + port; }
};

// The host and port of a proxy written "[scheme://][user[:password]@]host[:port][/]"; none when no
// host is left.
std::optional<ProxyEndpoint> proxyEndpoint(std::string_view proxy);

// Whether a "no_proxy" list (names, addresses and address ranges "10.0.0.0/8", split by commas or
// blanks; "*" for every host) exempts `host` (a name, an IPv4 address or a bracketed IPv6 address,
// without port): a name is exempt by itself or by a domain it lies in ("example.org" exempts
// "www.example.org", not "myexample.org"), an address by itself or by its range.
bool noProxyMatches(std::string_view host, std::string_view noProxy);

// The proxy a transfer of a `scheme` address ("http", "ftps") to `serverHost` ("host[:port]",
// "[v6]:port") goes through, with `given` the proxy handed to the library ("scheme://host:port",
// empty for none); none when it goes straight to the server.
std::optional<ProxyEndpoint> proxyInUse(std::string_view given, std::string_view scheme,
                                        std::string_view serverHost, const Environment& env);

}  // namespace navo
