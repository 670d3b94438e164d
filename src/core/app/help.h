// The program's help: one HTML page in Turkish in the installation's "help" folder, with a section per
// window and command group. A help command opens the page at the anchor of its topic.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

inline constexpr std::string_view kHelpFileName = "NAVO_Qvz27.html";

// The anchor of a help topic: "HelpIndex" the index, "HelpContents" the contents, "Rapor Editörü" the
// report pad, "Referans Matris" the feed-library editor; any other topic opens at the contents.
std::string helpAnchor(std::string_view topic);

// The help page of the installation (found without regard to case); nothing when it is not installed.
std::optional<std::filesystem::path> findHelpPage(const std::filesystem::path& installFolder);

}  // namespace navo
