// Whole-file writes that never leave a half-written file: the text goes to a new file beside the
// target, which is then renamed over it. On failure the old file (if any) is untouched.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace navo {

// Writes `content` to `target`, replacing it whole. Returns false (and sets `error` when given)
// when the folder is missing or not writable, or the disk is full.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                         std::string* error = nullptr);

// A unique name for a temporary file beside `target` (same folder, so a rename stays on one device).
std::filesystem::path siblingTempPath(const std::filesystem::path& target);

}  // namespace navo
