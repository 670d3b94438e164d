#include "core/reports/browser_pdf.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <thread>

#include "core/reports/text_report.h"

extern char** environ;

namespace navo {

namespace {

// Starts `args` (no shell) with its output discarded; returns the process id or -1.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Waits for the process to end, at most `timeout`; a process still running then is ended.
bool waitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (true) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0) return false;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace

std::optional<std::filesystem::path> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view rest(path);
    while (!rest.empty()) {
        size_t colon = rest.find(':');
        std::filesystem::path dir(std::string(rest.substr(0, colon)));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty()) continue;
        auto candidate = dir / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

BrowserPdfConverter::BrowserPdfConverter(std::filesystem::path executable, std::chrono::seconds timeout)
    : executable_(std::move(executable)), timeout_(timeout) {}

bool BrowserPdfConverter::available() const {
    return access(executable_.c_str(), X_OK) == 0;
}

std::vector<std::filesystem::path> BrowserPdfConverter::installedBrowsers() {
    std::vector<std::filesystem::path> found;
    for (const char* name :
         {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable", "microsoft-edge"})
        if (auto p = findOnPath(name)) found.push_back(*p);
    return found;
}

bool BrowserPdfConverter::convert(const std::filesystem::path& html, const std::filesystem::path& pdf) {
    // A private, throw-away profile keeps the browser from touching the user's own.
    std::string profile = (std::filesystem::temp_directory_path() / "navo-pdf-XXXXXX").string();
    if (!mkdtemp(profile.data())) return false;
    std::vector<std::string> args = {executable_.string(),
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--no-pdf-header-footer",
                                     "--user-data-dir=" + profile,
                                     "--print-to-pdf=" + std::filesystem::absolute(pdf).string(),
                                     std::filesystem::absolute(html).string()};
    // The browser refuses to run as root with its sandbox on.
    if (geteuid() == 0) args.insert(args.begin() + 1, "--no-sandbox");
    pid_t pid = spawn(args);
    bool ok = pid > 0 && waitFor(pid, timeout_);
    std::error_code ec;
    std::filesystem::remove_all(profile, ec);
    return ok && GETFILESIZE(pdf) > 0;
}

bool XdgOpener::open(const std::filesystem::path& file) {
    pid_t pid = spawn({"xdg-open", file.string()});
    if (pid <= 0) return false;
    // Reap it in the background so no zombie stays behind; the opener returns quickly.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace navo
