/*
 * Starts the Python test server as a forked child, learns its port from the first line it prints,
 * and keeps the process id until stop ends and reaps it. Accounts and the log path reach the
 * server through its environment at the fork, so a running server doesn't see later changes. The
 * certificate and setup helpers run external tools as children and succeed only on exit status 0.
 */
#include "support/local_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace navo::test {

namespace {

// Runs a program with arguments, without a shell, and answers whether it ended with 0. Its output is
// dropped, and its errors too unless `showErrors`.
bool runQuietly(const std::vector<std::string>& arguments, bool showErrors = false) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            if (!showErrors) dup2(fileno(null), STDERR_FILENO);
        }
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit leaves the copied stdio buffers unflushed, and 127
        // makes the parent's check answer false.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string pythonProgram() {
    return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
}

LocalServer::~LocalServer() {
    stop();
}

bool LocalServer::start(const std::vector<std::string>& arguments) {
    stop();
    int out[2];
    if (pipe(out) != 0) return false;
    const std::string script = std::string(NAVO_TEST_DATA_DIR) + "/update/test_server.py";
    // Unbuffered output (-u) makes the PORT line reach the pipe at once; start blocks until it
    // comes.
    std::vector<std::string> all = {pythonProgram(), "-u", script};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::string accounts;
    for (const auto& account : accounts_) accounts += account + "\n";
    std::string proxyAccounts;
    for (const auto& account : proxyAccounts_) proxyAccounts += account + "\n";
    pid_ = fork();
    if (pid_ < 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    if (pid_ == 0) {
        // Set after the fork, so the test process keeps its own environment.
        setenv("NAVO_TEST_ACCOUNTS", accounts.c_str(), 1);
        setenv("NAVO_TEST_PROXY_ACCOUNTS", proxyAccounts.c_str(), 1);
        if (!requestLog_.empty()) setenv("NAVO_TEST_REQUEST_LOG", requestLog_.c_str(), 1);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (const auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held this write end, a child that died before printing a newline would
    // never give the read loop end of file.
    close(out[1]);
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    if (line.rfind("PORT ", 0) != 0) {
        stop();
        return false;
    }
    // Skips the five characters of "PORT ": "PORT 8080" gives 8080, and text that is no number
    // gives 0, hence false.
    port_ = std::atoi(line.c_str() + 5);
    return port_ > 0;
}

std::vector<std::string> LocalServer::requests() const {
    std::vector<std::string> lines;
    std::ifstream in(requestLog_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void LocalServer::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    // With the id cleared, a repeated stop, as from the destructor after an explicit one, signals
    // no process.
    pid_ = -1;
    port_ = 0;
}

bool makeTestCertificates(const std::filesystem::path& folder) {
    const auto p = [&folder](const char* name) { return (folder / name).string(); };
    const std::string config = p("ext.cnf");
    if (FILE* f = std::fopen(config.c_str(), "w")) {
        std::fputs("subjectAltName=IP:127.0.0.1\n", f);
        std::fclose(f);
    } else {
        return false;
    }
    // The order matters: signing reads the CA's key and certificate and the server's request, and
    // && ends the chain at the first failure.
    return runQuietly({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                       "/CN=NAVO test CA", "-keyout", p("ca.key"), "-out", p("ca.pem")}) &&
           runQuietly({"openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
                       p("server.key"), "-out", p("server.csr")}) &&
           runQuietly({"openssl", "x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey",
                       p("ca.key"), "-CAcreateserial", "-days", "2", "-extfile", config, "-out",
                       p("server.pem")});
}

bool makeRealSetups(const std::filesystem::path& folder) {
    // The script says which tool is missing or failed: the test's log shows it.
    return runQuietly(
        {pythonProgram(), std::string(NAVO_TEST_DATA_DIR) + "/update/make_setups.py", folder.string()}, true);
}

}  // namespace navo::test
