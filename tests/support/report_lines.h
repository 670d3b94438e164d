// Reading fixed-width text reports in tests: their CR LF lines, the line that holds a text, and the
// comparison with a checked ("golden") file in tests/data (the reports, and the other checked files).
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

// The lines of a report, without their CR LF (or, with `end` "\n", of a listing without their LF).
inline std::vector<std::string> linesOf(const std::string& text, std::string_view end = "\r\n") {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
        lines.push_back(text.substr(start, at - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The first line that holds `part`, or null.
inline const std::string* findLine(const std::vector<std::string>& lines, std::string_view part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return &l;
    return nullptr;
}

// How the lines of a checked file end: CR LF, as the program's reports write them, or LF (a test's own
// listing of what a computation gave).
enum class LineEnd { CrLf, Lf };

// Compares the text with its checked file in tests/data/`folder` line by line, and the file's last line
// end too; NAVO_UPDATE_GOLDEN=1 rewrites the file first. Every checked ("golden") file of the tests is
// compared here, so that the one switch rewrites them all.
inline void expectGolden(const std::string& text, const std::string& name, const char* folder = "reports",
                         LineEnd lineEnd = LineEnd::CrLf) {
    const std::filesystem::path file = std::filesystem::path(NAVO_TEST_DATA_DIR) / folder / name;
    if (std::getenv("NAVO_UPDATE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << text;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string_view end = lineEnd == LineEnd::CrLf ? "\r\n" : "\n";
    const std::vector<std::string> want = linesOf(ss.str(), end), got = linesOf(text, end);
    for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i)
        EXPECT_EQ(got[i], want[i]) << name << " line " << i + 1;
    EXPECT_EQ(got.size(), want.size()) << name;
    EXPECT_TRUE(text.ends_with(end)) << name;
}

}  // namespace navo::test
