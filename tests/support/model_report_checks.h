// Checks shared by the requirement models' report tests: the report's 100-character CR LF lines and the
// fixed clock the checked reports were written at (their files are compared by expectGolden,
// report_lines.h).
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/common/utf8_text.h"

#include "support/calendar_time.h"

namespace navo::test {

// The report's lines without their CR LF; every line must end in CR LF and be 100 characters wide.
inline std::vector<std::string> modelReportLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(utf8CharCount(lines.back()), 100u) << lines.back();
        start = end + 2;
    }
    return lines;
}

// 12 December 2026, 14:05:09: the time printed in the checked model reports.
inline std::tm fixedReportClock() {
    return calendarTime(2026, 12, 12, 14, 5, 9);
}

}  // namespace navo::test
