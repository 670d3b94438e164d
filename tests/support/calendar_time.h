// A calendar time for the tests whose reports, logs and stamps print one.
#pragma once

#include <ctime>

namespace navo::test {

// The time of `day`.`month` (1-12).`year` at hour:minute:second, as `std::tm` holds it.
inline std::tm calendarTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

}  // namespace navo::test
