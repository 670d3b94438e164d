// PDF printing of report pages with an installed Chromium-family browser running headless, and the
// desktop opener (xdg-open) for report files.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/reports/report_page_output.h"

namespace navo {

class BrowserPdfConverter final : public PdfConverter {
  public:
    // `whileWaiting` runs while the browser prints (a window keeps its notice painted with it).
    explicit BrowserPdfConverter(std::filesystem::path executable,
                                 std::chrono::seconds timeout = std::chrono::seconds(60),
                                 std::function<void()> whileWaiting = {});
    bool available() const override;
    bool convert(const std::filesystem::path& html, const std::filesystem::path& pdf) override;

    // The browsers found on PATH, in the order they are tried.
    static std::vector<std::filesystem::path> installedBrowsers();

  private:
    std::filesystem::path executable_;
    std::chrono::seconds timeout_;
    std::function<void()> whileWaiting_;
};

// Opens files with the desktop's opener; false when the opener found no program that took the file.
class XdgOpener final : public DesktopOpener {
  public:
    bool open(const std::filesystem::path& file) override;
};

// Looks a program up on PATH.
std::optional<std::filesystem::path> findOnPath(const std::string& program);

}  // namespace navo
