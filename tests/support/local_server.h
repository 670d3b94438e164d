// A test server on 127.0.0.1 for the update client: tests/data/update/test_server.py started as a
// child process (HTTP, HTTPS or FTP over a folder, or a server that never answers), stopped by its
// process id when the object ends.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace navo::test {

class LocalServer {
  public:
    LocalServer() = default;
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Starts the script with `arguments` ("http", root, ...); false when it did not report a port.
    bool start(const std::vector<std::string>& arguments);
    void stop();
    int port() const { return port_; }
    bool running() const { return pid_ > 0; }

    // Accounts ("user:password") that the HTTP server's /auth/ folder accepts beside "upd:pw", for
    // servers started from now on.
    void acceptAccounts(std::vector<std::string> accounts) { accounts_ = std::move(accounts); }
    // The accounts ("user:password") the HTTP server takes as a proxy, for servers started from now on;
    // none: it serves any request for an absolute address.
    void acceptProxyAccounts(std::vector<std::string> accounts) { proxyAccounts_ = std::move(accounts); }
    // Notes every connection the servers started from now on accept, and every HTTP request, in
    // `file` (see `requests`).
    void logRequestsTo(std::filesystem::path file) { requestLog_ = std::move(file); }
    // What the server was asked so far: "connection" for each connection it accepted, "GET /path" for
    // each HTTP request; empty when nothing reached it.
    std::vector<std::string> requests() const;
    // An HTTP server over `root`.
    bool startHttp(const std::filesystem::path& root) { return start({"http", root.string()}); }
    // An HTTPS server over `root` with a certificate and its key.
    bool startHttps(const std::filesystem::path& root, const std::filesystem::path& cert,
                    const std::filesystem::path& key) {
        return start({"http", root.string(), cert.string(), key.string()});
    }
    // A server that accepts every connection and never answers: a proxy that takes a request and is
    // silent.
    bool startSilent() { return start({"silent"}); }
    // An FTP server with one account whose home is `root`; `mode` "nomlsd" refuses the machine
    // listing, "dos" also lists in the MS-DOS form, "endless" sends listings that never end, "echo"
    // refuses SIZE quoting the password, "long530" refuses the log-in with a reply of 250 characters
    // that ends in the password.
    bool startFtp(const std::filesystem::path& root, const std::string& user, const std::string& password,
                  const std::string& mode = {}) {
        return start({"ftp", root.string(), user, password, mode});
    }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::vector<std::string> accounts_;
    std::vector<std::string> proxyAccounts_;
    std::filesystem::path requestLog_;
};

// Makes a test CA and a certificate for 127.0.0.1 signed by it, with openssl, in `folder`: ca.pem,
// server.pem, server.key. False when openssl failed.
bool makeTestCertificates(const std::filesystem::path& folder);

// Makes real setups, each with its format's own tool, in `folder` (tests/data/update/make_setups.py
// names them): false when a tool is missing or failed.
bool makeRealSetups(const std::filesystem::path& folder);

// The python interpreter the tests use: the system's, else the first on PATH.
std::string pythonProgram();

}  // namespace navo::test
