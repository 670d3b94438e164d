#include "core/common/fiscal_date.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

using namespace std::chrono;
using navo::FiscalDate;
using navo::FiscalPeriod;

sys_days ymd(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

// "2024-05-15", so that a failure shows the dates readably.
std::string iso(sys_days date) {
    const year_month_day v{date};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(v.year()),
                  static_cast<unsigned>(v.month()), static_cast<unsigned>(v.day()));
    return text;
}
std::string iso(std::optional<sys_days> date) {
    return date ? iso(*date) : "none";
}

FiscalPeriod period(std::string label, sys_days first, sys_days last) {
    return FiscalPeriod{std::move(label), std::nullopt, first, last};
}

struct PeriodCase {
    const char* what;
    std::function<FiscalPeriod(const FiscalDate&)> ask;
    FiscalPeriod expected;
};

void expectPeriods(const FiscalDate& dates, const std::vector<PeriodCase>& cases) {
    for (const auto& c : cases) {
        const FiscalPeriod got = c.ask(dates);
        EXPECT_EQ(got.label, c.expected.label) << c.what;
        EXPECT_EQ(iso(got.day), iso(c.expected.day)) << c.what;
        EXPECT_EQ(iso(got.first), iso(c.expected.first)) << c.what;
        EXPECT_EQ(iso(got.last), iso(c.expected.last)) << c.what;
    }
}

const sys_days kMay15 = ymd(2024, 5, 15);

TEST(FiscalDate, PeriodsWithTheDefaults) {
    FiscalDate dates([] { return ymd(2024, 5, 15); });
    expectPeriods(
        dates,
        {
            {"year", [](auto& d) { return d.year(kMay15); },
             period("2024", ymd(2024, 1, 1), ymd(2024, 12, 31))},
            {"year of today", [](auto& d) { return d.year(); },
             period("2024", ymd(2024, 1, 1), ymd(2024, 12, 31))},
            {"month", [](auto& d) { return d.month(kMay15); },
             period("202405", ymd(2024, 5, 1), ymd(2024, 5, 31))},
            {"quarter", [](auto& d) { return d.quarter(kMay15); },
             period("202402", ymd(2024, 4, 1), ymd(2024, 6, 30))},
            {"week", [](auto& d) { return d.week(kMay15); },
             period("202420", ymd(2024, 5, 12), ymd(2024, 5, 18))},
            {"acct year", [](auto& d) { return d.accountingYear(kMay15); },
             period("2024", ymd(2023, 12, 31), ymd(2024, 12, 28))},
            {"acct month", [](auto& d) { return d.accountingMonth(kMay15); },
             period("202405", ymd(2024, 4, 28), ymd(2024, 6, 1))},
            {"acct quarter", [](auto& d) { return d.accountingQuarter(kMay15); },
             period("202402", ymd(2024, 3, 31), ymd(2024, 6, 29))},
            {"acct week", [](auto& d) { return d.accountingWeek(kMay15); },
             period("202420", ymd(2024, 5, 12), ymd(2024, 5, 18))},
            {"day of year", [](auto& d) { return d.dayOfYear(kMay15); },
             period("2024136", ymd(2024, 1, 1), ymd(2024, 12, 31))},
            {"acct day of year", [](auto& d) { return d.dayOfYear(kMay15, std::nullopt, true); },
             period("2024137", ymd(2023, 12, 31), ymd(2024, 12, 28))},
            {"day 60", [](auto& d) { return d.dayOfYear(kMay15, 60); },
             FiscalPeriod{"", ymd(2024, 2, 29), ymd(2024, 1, 1), ymd(2024, 12, 31)}},
            {"day 400 of today's year", [](auto& d) { return d.dayOfYear(std::nullopt, 400); },
             FiscalPeriod{"", ymd(2024, 12, 31), ymd(2024, 1, 1), ymd(2024, 12, 31)}},
            {"first week cut", [](auto& d) { return d.week(ymd(2024, 1, 1)); },
             period("202401", ymd(2024, 1, 1), ymd(2024, 1, 6))},
            {"last week cut", [](auto& d) { return d.week(ymd(2024, 12, 31)); },
             period("202453", ymd(2024, 12, 29), ymd(2024, 12, 31))},
            {"week 60 is the last", [](auto& d) { return d.week(kMay15, 60); },
             period("202453", ymd(2024, 12, 29), ymd(2024, 12, 31))},
            {"53-week acct year", [](auto& d) { return d.accountingYear(ymd(2024, 12, 30)); },
             period("2025", ymd(2024, 12, 29), ymd(2026, 1, 3))},
            {"acct week 99", [](auto& d) { return d.accountingWeek(kMay15, 99); },
             period("202452", ymd(2024, 12, 22), ymd(2024, 12, 28))},
            {"acct month after June's end", [](auto& d) { return d.accountingMonth(ymd(2024, 6, 30)); },
             period("202407", ymd(2024, 6, 30), ymd(2024, 8, 3))},
            {"month 0 is the last", [](auto& d) { return d.month(kMay15, 0); },
             period("202412", ymd(2024, 12, 1), ymd(2024, 12, 31))},
            {"quarter -1 is the last", [](auto& d) { return d.quarter(kMay15, -1); },
             period("202404", ymd(2024, 10, 1), ymd(2024, 12, 31))},
            {"acct quarter 1", [](auto& d) { return d.accountingQuarter(kMay15, 1); },
             period("202401", ymd(2023, 12, 31), ymd(2024, 3, 30))},
        });
}

TEST(FiscalDate, AddsMonthsClampingTheDay) {
    struct Case {
        sys_days from;
        int months;
        bool endOfMonth;
        sys_days expected;
    };
    const Case cases[] = {
        {ymd(2024, 1, 31), 1, false, ymd(2024, 2, 29)},    {ymd(2024, 2, 29), 1, false, ymd(2024, 3, 29)},
        {ymd(2024, 2, 29), 1, true, ymd(2024, 3, 31)},     {ymd(2024, 3, 31), -1, false, ymd(2024, 2, 29)},
        {ymd(2024, 1, 15), -13, false, ymd(2022, 12, 15)}, {ymd(2024, 1, 15), 0, false, ymd(2024, 1, 15)},
        {ymd(2024, 1, 15), 1, true, ymd(2024, 2, 15)},  // not a month's last day: the flag does not count
    };
    for (const auto& c : cases)
        EXPECT_EQ(iso(FiscalDate::addMonths(c.from, c.months, c.endOfMonth)), iso(c.expected))
            << iso(c.from) << " + " << c.months;
}

TEST(FiscalDate, FiscalYearStartingInApril) {
    FiscalDate dates;
    dates.configure("01.04.2000");
    const sys_days feb10 = ymd(2024, 2, 10);
    expectPeriods(dates, {
                             {"year", [&](auto& d) { return d.year(feb10); },
                              period("2024", ymd(2023, 4, 1), ymd(2024, 3, 31))},
                             {"month", [&](auto& d) { return d.month(feb10); },
                              period("202411", ymd(2024, 2, 1), ymd(2024, 2, 29))},
                             {"quarter", [&](auto& d) { return d.quarter(feb10); },
                              period("202404", ymd(2024, 1, 1), ymd(2024, 3, 31))},
                             {"month 1", [&](auto& d) { return d.month(feb10, 1); },
                              period("202401", ymd(2023, 4, 1), ymd(2023, 4, 30))},
                         });
}

TEST(FiscalDate, StartDayWithinTheStartMonthCounts) {
    FiscalDate dates;
    dates.configure("15.04.1999");
    const sys_days apr10 = ymd(2024, 4, 10);
    expectPeriods(dates, {
                             {"year", [&](auto& d) { return d.year(apr10); },
                              period("2024", ymd(2023, 4, 15), ymd(2024, 4, 14))},
                             {"month", [&](auto& d) { return d.month(apr10); },
                              period("202412", ymd(2024, 3, 15), ymd(2024, 4, 14))},
                             {"quarter", [&](auto& d) { return d.quarter(apr10); },
                              period("202404", ymd(2024, 1, 15), ymd(2024, 4, 14))},
                             {"the start day itself", [&](auto& d) { return d.month(ymd(2024, 4, 15)); },
                              period("202501", ymd(2024, 4, 15), ymd(2024, 5, 14))},
                         });
}

TEST(FiscalDate, WeeksFromMonday) {
    FiscalDate dates;
    dates.configure(std::nullopt, 2);
    EXPECT_EQ(dates.daysToWeekStart(ymd(2024, 5, 12)), 6);
    expectPeriods(dates, {{"week", [](auto& d) { return d.week(ymd(2024, 1, 1)); },
                           period("202401", ymd(2024, 1, 1), ymd(2024, 1, 7))}});
}

TEST(FiscalDate, ConfigurationIgnoresWhatDoesNotRead) {
    FiscalDate dates;
    EXPECT_EQ(dates.configure("29.02.2024").yearStart, "2024.02.28");
    EXPECT_EQ(dates.configure("31.02.2024").yearStart, "2024.02.28");
    EXPECT_EQ(dates.configure("not a date").yearStart, "2024.02.28");
    EXPECT_EQ(dates.configure("2024-07-01", std::nullopt, "yyyy-mm-dd").yearStart, "2024.07.01");
    for (int bad : {0, 8}) EXPECT_EQ(dates.configure(std::nullopt, bad).firstDayOfWeek, 1);
    navo::FiscalConfig copy = dates.configure();
    copy.firstDayOfWeek = 5;
    EXPECT_EQ(dates.config().firstDayOfWeek, 1);
    dates.init();
    EXPECT_EQ(dates.config(), navo::FiscalConfig{});
}

TEST(FiscalDate, AccountingAdjustGoesToTheNearestWeekBoundary) {
    FiscalDate dates;
    // 2024-05-12 is a Sunday, the first day of the week.
    EXPECT_EQ(dates.accountingAdjust(ymd(2024, 5, 15)), ymd(2024, 5, 12));        // three days after: back
    EXPECT_EQ(dates.accountingAdjust(ymd(2024, 5, 16)), ymd(2024, 5, 19));        // four days after: forward
    EXPECT_EQ(dates.accountingAdjust(ymd(2024, 5, 14), true), ymd(2024, 5, 11));  // two days after: back
    EXPECT_EQ(dates.accountingAdjust(ymd(2024, 5, 15), true), ymd(2024, 5, 18));  // three after: forward
}

}  // namespace
