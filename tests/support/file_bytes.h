// Whole-file reads and writes for tests that check what a file holds byte for byte.
#pragma once

#include <filesystem>
#include <string>

namespace navo::test {

// Every byte of the file; empty when it cannot be read.
std::string readFileBytes(const std::filesystem::path& file);

// Replaces the file's content with `bytes` (no line-end conversion).
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);

}  // namespace navo::test
