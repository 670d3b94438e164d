#include "core/update/proxy_in_use.h"

#include <gtest/gtest.h>

namespace {

TEST(ProxyInUse, NoProxyExemptsNamesDomainsAndAddresses) {
    struct Case {
        const char* host;
        const char* noProxy;
        bool exempt;
    };
    const Case cases[] = {
        {"example.org", "example.org", true},
        {"www.Example.ORG", "example.org", true},
        {"www.example.org", ".example.org", true},
        {"example.org.", "example.org", true},
        {"example.org", "example.org.", true},
        {"myexample.org", "example.org", false},
        {"example.org", "www.example.org", false},
        {"updates.local", "localhost, 127.0.0.1 ,updates.local", true},
        {"updates.local", "localhost,,127.0.0.1", false},
        {"anything", "*", true},
        {"anything", "*,x", false},
        {"anything", "", false},
        {"127.0.0.1", "127.0.0.1", true},
        {"127.0.0.1", "127.0.0.0/8", true},
        {"10.1.2.3", "10.0.0.0/16", false},
        {"10.0.200.3", "10.0.0.0/16", true},
        {"127.0.0.1", "127.0.0.10", false},
        {"127.0.0.1", "localhost", false},
        {"[::1]", "::1", true},
        {"[2001:db8::5]", "2001:db8::/32", true},
        {"[2001:db9::5]", "2001:db8::/32", false},
        {"[::1]", "[::1]", false},  // an address in the list is written bare
    };
    for (const auto& c : cases)
        EXPECT_EQ(navo::noProxyMatches(c.host, c.noProxy), c.exempt) << c.host << " / " << c.noProxy;
}

TEST(ProxyInUse, AProxyIsNamedByItsHostAndPort) {
    struct Case {
        const char* proxy;
        const char* shown;
    };
    const Case cases[] = {
        {"http://127.0.0.1:3128", "127.0.0.1:3128"},
        {"proxy.local:8080", "proxy.local:8080"},
        {"proxy.local", "proxy.local:1080"},
        {"https://proxy.local", "proxy.local:443"},
        {"socks5h://upd:p@ss@gw.local:1081/", "gw.local:1081"},
        {"http://[::1]:3128", "[::1]:3128"},
        {"[::1]", "[::1]:1080"},
    };
    for (const auto& c : cases) {
        const auto endpoint = navo::proxyEndpoint(c.proxy);
        ASSERT_TRUE(endpoint) << c.proxy;
        EXPECT_EQ(endpoint->shown(), c.shown) << c.proxy;
    }
    EXPECT_FALSE(navo::proxyEndpoint("http://upd:pw@"));
}

// The proxy given wins; without one the environment's for the scheme, then the one for all schemes
// (HTTP_PROXY in upper case is never read); no_proxy exempts the server from either.
TEST(ProxyInUse, TheProxyIsTheGivenOneOrTheEnvironments) {
    const auto env = navo::fixedEnvironment({{"http_proxy", "http://web.proxy:3128"},
                                             {"HTTPS_PROXY", "secure.proxy:3129"},
                                             {"ftp_proxy", ""},
                                             {"ALL_PROXY", "socks5h://all.proxy"},
                                             {"no_proxy", "intra.local,10.0.0.0/8"}});
    struct Case {
        const char* given;
        const char* scheme;
        const char* server;
        const char* shown;  // empty: none
    };
    const Case cases[] = {
        {"http://typed.proxy:8080", "http", "updates.example:80", "typed.proxy:8080"},
        {"", "http", "updates.example", "web.proxy:3128"},
        {"", "https", "updates.example:443", "secure.proxy:3129"},
        {"", "ftp", "updates.example", "all.proxy:1080"},  // an empty ftp_proxy is none
        {"", "http", "www.intra.local:8080", ""},
        {"http://typed.proxy:8080", "https", "10.2.3.4:443", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + c.server);
        const auto proxy = navo::proxyInUse(c.given, c.scheme, c.server, env);
        EXPECT_EQ(proxy ? proxy->shown() : "", c.shown);
    }
    const auto upperHttp = navo::fixedEnvironment({{"HTTP_PROXY", "http://web.proxy:3128"}});
    EXPECT_FALSE(navo::proxyInUse("", "http", "updates.example", upperHttp));
    EXPECT_FALSE(navo::proxyInUse("", "http", "updates.example", navo::fixedEnvironment({})));
}

}  // namespace
