/*
 * Works out which proxy, if any, stands between a transfer and its server. proxyInUse picks a
 * proxy text, either the one given or one from the environment, lets noProxyMatches veto it for
 * the server's host, and hands what is left to proxyEndpoint to be split into host and port. The
 * functions share no state: the environment comes in as a callable, and an empty optional means a
 * direct connection or a proxy text without a host.
 */
#include "core/update/proxy_in_use.h"

#include <arpa/inet.h>

#include <array>
#include <cstring>

#include "core/common/ascii_case.h"

namespace navo {

namespace {

// An address of `family` (AF_INET, AF_INET6) as its bytes; none when `text` is not one.
std::optional<std::array<unsigned char, 16>> addressBytes(int family, const std::string& text) {
    // An IPv4 address fills the first four bytes and leaves the rest zero, so both families share
    // one array type.
    std::array<unsigned char, 16> bytes{};
    if (::inet_pton(family, text.c_str(), bytes.data()) != 1) return std::nullopt;
    return bytes;
}

// Whether the address `host` lies in the range `token` ("10.0.0.0/8", or one address).
bool addressInRange(int family, const std::string& host, std::string_view token) {
    const auto slash = token.find('/');
    const std::size_t width = family == AF_INET ? 32 : 128;
    std::size_t bits = width;
    if (slash != std::string_view::npos) {
        bits = 0;
        for (const char c : token.substr(slash + 1)) {
            if (c < '0' || c > '9') break;
            bits = bits * 10 + static_cast<std::size_t>(c - '0');
            // Checked at each digit, so a long run of digits can't overflow `bits`.
            if (bits > width) return false;
        }
        // "/0", or a slash without digits after it, counts as the full width: then just the
        // address itself matches.
        if (bits == 0) bits = width;
    }
    const auto address = addressBytes(family, host);
    const auto range = addressBytes(family, std::string(token.substr(0, slash)));
    if (!address || !range) return false;
    for (std::size_t bit = 0; bit < bits; ++bit) {
        const unsigned mask = 0x80u >> (bit % 8);
        if (((*address)[bit / 8] & mask) != ((*range)[bit / 8] & mask)) return false;
    }
    return true;
}

// The host of "host[:port]" or "[v6]:port", without the port.
std::string_view withoutPort(std::string_view host) {
    // The colons inside the brackets belong to the address, so the port is looked for past "]"
    // only.
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        return close == std::string_view::npos ? host : host.substr(0, close + 1);
    }
    return host.substr(0, host.find(':'));
}

std::optional<std::string> variable(const Environment& env, const std::string& name) {
    auto value = env(name);
    // A variable set to nothing counts as unset, so the caller goes on to the next name.
    if (value && value->empty()) value.reset();
    return value;
}

}  // namespace

std::optional<ProxyEndpoint> proxyEndpoint(std::string_view proxy) {
    std::string scheme = "http";
    // The scheme must go first: the cut at "/" below would otherwise stop inside "://".
    if (const auto sep = proxy.find("://"); sep != std::string_view::npos) {
        scheme = asciiUpper(proxy.substr(0, sep));
        proxy.remove_prefix(sep + 3);
    }
    proxy = proxy.substr(0, proxy.find('/'));
    if (const auto at = proxy.rfind('@'); at != std::string_view::npos) proxy.remove_prefix(at + 1);
    ProxyEndpoint endpoint;
    endpoint.host = std::string(withoutPort(proxy));
    if (endpoint.host.empty()) return std::nullopt;
    const std::string_view rest = proxy.substr(endpoint.host.size());
    // A closing colon without digits, as in "proxy.local:", gets the default port too.
    endpoint.port = rest.starts_with(':') && rest.size() > 1   ? std::string(rest.substr(1))
                    : equalsIgnoringAsciiCase(scheme, "https") ? "443"
                                                               : "1080";
    return endpoint;
}

bool noProxyMatches(std::string_view host, std::string_view noProxy) {
    if (host.empty() || noProxy.empty()) return false;
    if (noProxy == "*") return true;
    // Stays 0 for a name. An address is compared by its bits alone, never by its ending as a
    // domain is.
    int family = 0;
    std::string name;
    if (host.starts_with('[')) {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        name = std::string(host.substr(1, close - 1));
        family = AF_INET6;
    } else {
        name = std::string(host);
        if (addressBytes(AF_INET, name))
            family = AF_INET;
        else if (name.ends_with('.'))
            name.pop_back();  // "example.org." is "example.org"
    }
    std::size_t at = 0;
    while (at < noProxy.size()) {
        while (at < noProxy.size() && (noProxy[at] == ',' || noProxy[at] == ' ' || noProxy[at] == '\t')) ++at;
        std::size_t end = at;
        while (end < noProxy.size() && noProxy[end] != ',' && noProxy[end] != ' ' && noProxy[end] != '\t')
            ++end;
        std::string_view token = noProxy.substr(at, end - at);
        at = end;
        if (token.empty()) continue;
        if (family != 0) {
            if (addressInRange(family, name, token)) return true;
            continue;
        }
        if (token.ends_with('.')) token.remove_suffix(1);
        if (token.starts_with('.')) token.remove_prefix(1);
        if (token.empty()) continue;
        if (equalsIgnoringAsciiCase(token, name)) return true;
        if (token.size() < name.size() && name[name.size() - token.size() - 1] == '.' &&
            equalsIgnoringAsciiCase(token, std::string_view(name).substr(name.size() - token.size())))
            return true;
    }
    return false;
}

std::optional<ProxyEndpoint> proxyInUse(std::string_view given, std::string_view scheme,
                                        std::string_view serverHost, const Environment& env) {
    std::optional<std::string> proxy;
    if (!given.empty()) {
        proxy = std::string(given);
    } else {
        // "<scheme>_proxy" in lower case, then in upper case (but never HTTP_PROXY, which a web server's
        // programs may be handed by a request), then "all_proxy" and "ALL_PROXY".
        std::string lower;
        for (const char c : scheme) lower += asciiLower(c);
        lower += "_proxy";
        proxy = variable(env, lower);
        if (!proxy && lower != "http_proxy") proxy = variable(env, asciiUpper(lower));
        if (!proxy) proxy = variable(env, "all_proxy");
        if (!proxy) proxy = variable(env, "ALL_PROXY");
    }
    if (!proxy) return std::nullopt;
    // The exemption list applies to a proxy given by the caller as well as to one from the
    // environment.
    auto noProxy = variable(env, "no_proxy");
    if (!noProxy) noProxy = variable(env, "NO_PROXY");
    if (noProxy && noProxyMatches(withoutPort(serverHost), *noProxy)) return std::nullopt;
    return proxyEndpoint(*proxy);
}

}  // namespace navo
