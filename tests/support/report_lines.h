// Reading fixed-width text reports in tests: their CR LF lines, the line that holds a text, and the
// comparison with a checked ("golden") report file in tests/data/reports.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace navo::test {

// The lines of a report, without their CR LF.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The first line that holds `part`, or null.
inline const std::string* findLine(const std::vector<std::string>& lines, std::string_view part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return &l;
    return nullptr;
}

// Compares the report with its checked file in tests/data/`folder` line by line; NAVO_UPDATE_GOLDEN=1
// rewrites the file.
inline void expectGolden(const std::string& text, const std::string& name, const char* folder = "reports") {
    const std::filesystem::path file = std::filesystem::path(NAVO_TEST_DATA_DIR) / folder / name;
    if (std::getenv("NAVO_UPDATE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << text;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::vector<std::string> want = linesOf(ss.str()), got = linesOf(text);
    for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
        EXPECT_EQ(got[i], want[i]) << name << " line " << i + 1;
    EXPECT_EQ(got.size(), want.size()) << name;
    EXPECT_EQ(text.size() >= 2 ? text.substr(text.size() - 2) : "", "\r\n");
}

}  // namespace navo::test
