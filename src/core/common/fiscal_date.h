// Calendar questions about fiscal periods: the fiscal year, quarter, month, week or day a date falls
// in, and the same for accounting periods, whose ends are moved to the nearest week boundary so that
// every accounting period holds whole weeks (52- or 53-week accounting years).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// One fiscal or accounting period: its label and its first and last day (inclusive).
struct FiscalPeriod {
    std::string label;                         // "2024", "202405", "2024136"; empty when `day` is set
    std::optional<std::chrono::sys_days> day;  // the chosen day, when a day number was asked for
    std::chrono::sys_days first;
    std::chrono::sys_days last;
    bool operator==(const FiscalPeriod&) const = default;
};

// `ACNFG`: the two settings that drive every answer.
struct FiscalConfig {
    std::string yearStart =
        "1980.01.01";        // first day of the fiscal year, "yyyy.mm.dd"; only month and day count
    int firstDayOfWeek = 1;  // 1 = Sunday … 7 = Saturday
    bool operator==(const FiscalConfig&) const = default;
};

// `FT_DATE`: fiscal and accounting periods of dates. A missing date means today, as told by the clock.
class FiscalDate {
  public:
    using Date = std::chrono::sys_days;
    using OptDate = std::optional<Date>;
    using Clock = std::function<Date()>;

    // The clock answers "today"; without one, the system clock's UTC day is used.
    explicit FiscalDate(Clock today = {});

    // `INIT`: back to the defaults.
    void init();
    // `CNFG`: a start text read in `dateFormat` ("dd", "mm", "yyyy" stand for the numbers) and a first
    // day of week 1–7; what does not read is ignored. Answers a copy of the settings.
    FiscalConfig configure(std::optional<std::string_view> start = {}, std::optional<int> firstDayOfWeek = {},
                           std::string_view dateFormat = "dd.mm.yyyy");
    FiscalConfig config() const { return config_; }

    // `DAYTOBOW`: days from the start of the week to the date, 0–6.
    int daysToWeekStart(OptDate date = {}) const;
    // `ACCTADJ`: the date moved to the nearest week start, or for a period end to the nearest week end.
    Date accountingAdjust(OptDate date = {}, bool isEnd = false) const;
    // `MADD`: the date moved by months, the day clamped to the target month; `endOfMonth` keeps a
    // month's last day on the last day.
    static Date addMonths(Date date, int months, bool endOfMonth = false);

    FiscalPeriod year(OptDate date = {}) const;                                // `YEAR`
    FiscalPeriod month(OptDate date = {}, std::optional<int> n = {}) const;    // `MONTH`
    FiscalPeriod quarter(OptDate date = {}, std::optional<int> n = {}) const;  // `QTR`
    FiscalPeriod week(OptDate date = {}, std::optional<int> n = {}) const;     // `WEEK`
    FiscalPeriod dayOfYear(OptDate date = {}, std::optional<int> n = {},
                           bool accounting = false) const;                               // `DAYOFYR`
    FiscalPeriod accountingYear(OptDate date = {}) const;                                // `ACCTYEAR`
    FiscalPeriod accountingMonth(OptDate date = {}, std::optional<int> n = {}) const;    // `ACCTMONTH`
    FiscalPeriod accountingQuarter(OptDate date = {}, std::optional<int> n = {}) const;  // `ACCTQTR`
    FiscalPeriod accountingWeek(OptDate date = {}, std::optional<int> n = {}) const;     // `ACCTWEEK`

  private:
    Date resolve(OptDate date) const;
    FiscalPeriod monthOrQuarter(Date date, std::optional<int> n, int span) const;
    FiscalPeriod accountingPeriod(Date date, std::optional<int> n, int span) const;
    void adjust(FiscalPeriod& period) const;

    Clock today_;
    FiscalConfig config_;
};

}  // namespace navo
