/*
 * Prints a finished HTML page to PDF by running an installed Chromium-family browser without a
 * window, and hands report files to the desktop's opener. The path and the timeout are set once at
 * construction, while each conversion works in a fresh temporary profile folder that it tries to
 * delete afterwards.
 */
#include "core/reports/browser_pdf.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "core/platform/desktop_programs.h"
#include "core/platform/environment.h"
#include "core/platform/launcher.h"
#include "core/reports/text_report.h"

namespace navo {

std::optional<std::filesystem::path> findOnPath(const std::string& program) {
    // A miss comes back as an empty path; it becomes nullopt so that callers can test the result
    // directly.
    std::filesystem::path found = findProgram(program, systemEnvironment());
    if (found.empty()) return std::nullopt;
    return found;
}

BrowserPdfConverter::BrowserPdfConverter(std::filesystem::path executable, std::chrono::seconds timeout,
                                         std::function<void()> whileWaiting)
    : executable_(std::move(executable)), timeout_(timeout), whileWaiting_(std::move(whileWaiting)) {}

bool BrowserPdfConverter::available() const {
    // Asked anew on each call. It tests only the permission to execute, not that the program is a
    // browser.
    return access(executable_.c_str(), X_OK) == 0;
}

std::vector<std::filesystem::path> BrowserPdfConverter::installedBrowsers() {
    std::vector<std::filesystem::path> found;
    // Duplicates are kept: two names that lead to one browser give two entries.
    for (const char* name :
         {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable", "microsoft-edge"})
        if (auto p = findOnPath(name)) found.push_back(*p);
    return found;
}

bool BrowserPdfConverter::convert(const std::filesystem::path& html, const std::filesystem::path& pdf) {
    // A private, throw-away profile keeps the browser from touching the user's own.
    std::string profile = (std::filesystem::temp_directory_path() / "navo-pdf-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so from here on `profile` holds the real folder's name.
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
    // The result is kept until the profile is deleted, so a failed or timed-out run is cleaned up
    // too.
    const bool ok = runToEnd(args, timeout_, whileWaiting_);
    std::error_code ec;
    // With an error code a failed deletion neither throws nor changes the result.
    std::filesystem::remove_all(profile, ec);
    // A successful run is not enough: the PDF must also have content.
    return ok && GETFILESIZE(pdf) > 0;
}

bool XdgOpener::open(const std::filesystem::path& file) {
    // The opener tells by its exit code whether a program took the file; it ends within moments.
    return startOpener(desktopOpenCommand(file), std::chrono::milliseconds(2500));
}

}  // namespace navo
