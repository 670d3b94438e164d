#include "core/common/fiscal_date.h"
#include "core/common/ascii_case.h"

#include <algorithm>
#include <cctype>

namespace navo {

namespace {

using namespace std::chrono;

// Reads `text` laid out as `format`, where "dd", "mm" and "yyyy" stand for the day, month and year.
std::optional<year_month_day> readDate(std::string_view text, std::string_view format) {
    int d = 0;
    int m = 0;
    int y = 0;
    bool haveD = false;
    bool haveM = false;
    bool haveY = false;
    std::size_t t = 0;
    for (std::size_t f = 0; f < format.size();) {
        int* target = nullptr;
        std::size_t width = 0;
        if (format.substr(f, 4) == "yyyy") {
            target = &y, width = 4, haveY = true;
        } else if (format.substr(f, 2) == "mm") {
            target = &m, width = 2, haveM = true;
        } else if (format.substr(f, 2) == "dd") {
            target = &d, width = 2, haveD = true;
        }
        if (target == nullptr) {
            if (t >= text.size() || text[t] != format[f]) return std::nullopt;
            ++t, ++f;
            continue;
        }
        std::size_t digits = 0;
        while (t < text.size() && digits < width && asciiIsDigit(text[t])) {
            *target = *target * 10 + (text[t] - '0');
            ++t, ++digits;
        }
        if (digits == 0) return std::nullopt;
        f += width;
    }
    if (t != text.size() || !haveD || !haveM || !haveY) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return std::nullopt;
    return ymd;
}

int labelNumber(const std::string& label, std::size_t pos, std::size_t count) {
    int value = 0;
    for (char c : label.substr(pos, count))
        if (c != ' ') value = value * 10 + (c - '0');
    return value;
}

// value written in at least width characters, padded in front with fill.
std::string padded(long long value, std::size_t width, char fill) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), fill);
    return text;
}

int clampToLast(std::optional<int> n, int top) {
    return (*n >= 1 && *n <= top) ? *n : top;
}

}  // namespace

FiscalDate::FiscalDate(Clock today) : today_(std::move(today)) {}

FiscalDate::Date FiscalDate::resolve(OptDate date) const {
    if (date) return *date;
    if (today_) return today_();
    return floor<days>(system_clock::now());
}

void FiscalDate::init() {
    config_ = FiscalConfig{};
}

FiscalConfig FiscalDate::configure(std::optional<std::string_view> start, std::optional<int> firstDayOfWeek,
                                   std::string_view dateFormat) {
    if (start) {
        if (auto ymd = readDate(*start, dateFormat)) {
            unsigned d = static_cast<unsigned>(ymd->day());
            if (ymd->month() == February && d == 29) d = 28;  // a fiscal year never starts on a leap day
            config_.yearStart = padded(static_cast<int>(ymd->year()), 4, '0') + "." +
                                padded(static_cast<unsigned>(ymd->month()), 2, '0') + "." + padded(d, 2, '0');
        }
    }
    if (firstDayOfWeek && *firstDayOfWeek >= 1 && *firstDayOfWeek <= 7)
        config_.firstDayOfWeek = *firstDayOfWeek;
    return config_;
}

int FiscalDate::daysToWeekStart(OptDate date) const {
    const int dow = static_cast<int>(weekday{resolve(date)}.c_encoding()) + 1;
    return ((dow - config_.firstDayOfWeek) % 7 + 7) % 7;
}

FiscalDate::Date FiscalDate::accountingAdjust(OptDate date, bool isEnd) const {
    Date d = resolve(date);
    const int n = daysToWeekStart(d);
    const int limit = isEnd ? 2 : 3;
    d = n > limit ? d + days{7 - n} : d - days{n};
    if (isEnd) d -= days{1};
    return d;
}

FiscalDate::Date FiscalDate::addMonths(Date date, int months, bool endOfMonth) {
    const year_month_day ymd{date};
    const year_month_day_last ownLast{ymd.year(), month_day_last{ymd.month()}};
    const bool toEnd = endOfMonth && ymd.day() == ownLast.day();
    const year_month target = year_month{ymd.year(), ymd.month()} + std::chrono::months{months};
    const day lastDay = year_month_day_last{target.year(), month_day_last{target.month()}}.day();
    const day d = toEnd ? lastDay : std::min(ymd.day(), lastDay);
    return sys_days{target / d};
}

FiscalPeriod FiscalDate::year(OptDate date) const {
    const year_month_day ymd{resolve(date)};
    const auto start = readDate(config_.yearStart, "yyyy.mm.dd").value_or(year_month_day{1980y / 1 / 1});
    // Month and day are both compared: a date before the start day of the start month still lies in
    // the previous fiscal year.
    const month_day startDay{start.month(), start.day()};
    std::chrono::year y = ymd.year();
    if (month_day{ymd.month(), ymd.day()} < startDay) --y;
    FiscalPeriod result;
    result.first = sys_days{y / startDay.month() / startDay.day()};
    result.last = addMonths(result.first, 12) - days{1};
    result.label = padded(static_cast<int>(year_month_day{result.last}.year()), 4, ' ');
    return result;
}

FiscalPeriod FiscalDate::monthOrQuarter(Date date, std::optional<int> n, int span) const {
    FiscalPeriod a = year(date);
    const Date fyFirst = a.first;
    if (n) date = addMonths(fyFirst, span * (clampToLast(n, 12 / span) - 1));
    // The fiscal month k holds the date when it lies from the k-th month start up to the next one.
    int k = 1;
    while (k < 12 && date >= addMonths(fyFirst, k)) ++k;
    const int q = (k - 1) / span;
    a.label += padded(q + 1, 2, '0');
    a.first = addMonths(fyFirst, span * q);
    a.last = addMonths(fyFirst, span * (q + 1)) - days{1};
    return a;
}

FiscalPeriod FiscalDate::month(OptDate date, std::optional<int> n) const {
    return monthOrQuarter(resolve(date), n, 1);
}

FiscalPeriod FiscalDate::quarter(OptDate date, std::optional<int> n) const {
    return monthOrQuarter(resolve(date), n, 3);
}

FiscalPeriod FiscalDate::week(OptDate date, std::optional<int> n) const {
    Date d = resolve(date);
    FiscalPeriod a = year(d);
    const Date w0 = a.first - days{daysToWeekStart(a.first)};
    if (n) {
        const int count = static_cast<int>((a.last - w0).count() / 7) + 1;
        d = w0 + days{7 * (clampToLast(n, count) - 1)};
    }
    const Date wEnd = d + days{6 - daysToWeekStart(d)};
    a.label += padded((wEnd - w0).count() / 7 + 1, 2, '0');
    a.first = std::max(wEnd - days{6}, a.first);
    a.last = std::min(wEnd, a.last);
    return a;
}

FiscalPeriod FiscalDate::dayOfYear(OptDate date, std::optional<int> n, bool accounting) const {
    const Date d = resolve(date);
    FiscalPeriod a = accounting ? accountingYear(d) : year(d);
    if (n) {
        const int count = static_cast<int>((a.last - a.first).count()) + 1;
        a.day = a.first + days{clampToLast(n, count) - 1};
        a.label.clear();
    } else {
        a.label += padded((d - a.first).count() + 1, 3, '0');
    }
    return a;
}

void FiscalDate::adjust(FiscalPeriod& period) const {
    period.first = accountingAdjust(period.first);
    period.last = accountingAdjust(period.last, true);
}

FiscalPeriod FiscalDate::accountingYear(OptDate date) const {
    const Date d = resolve(date);
    FiscalPeriod a = year(d);
    int yr = labelNumber(a.label, 0, 4);
    adjust(a);
    if (d < a.first) {
        a = year(addMonths(d, -1));
        --yr;
        adjust(a);
    } else if (d > a.last) {
        a = year(addMonths(d, 1));
        ++yr;
        adjust(a);
    }
    a.label = padded(yr, 4, ' ');
    return a;
}

FiscalPeriod FiscalDate::accountingPeriod(Date date, std::optional<int> n, int span) const {
    const int top = 12 / span;
    FiscalPeriod a = monthOrQuarter(date, {}, span);
    int yr = labelNumber(a.label, 0, 4);
    int p = labelNumber(a.label, 4, 2);
    adjust(a);
    if (date < a.first) {
        date = addMonths(date, -1);
        a = monthOrQuarter(date, {}, span);
        if (--p == 0) {
            --yr;
            p = top;
        }
        adjust(a);
    } else if (date > a.last) {
        date = addMonths(date, 1);
        a = monthOrQuarter(date, {}, span);
        if (++p > top) {
            ++yr;
            p = 1;
        }
        adjust(a);
    }
    if (n) {
        a = monthOrQuarter(date, n, span);
        yr = labelNumber(a.label, 0, 4);
        p = labelNumber(a.label, 4, 2);
        adjust(a);
    }
    a.label = padded(yr, 4, ' ') + padded(p, 2, '0');
    return a;
}

FiscalPeriod FiscalDate::accountingMonth(OptDate date, std::optional<int> n) const {
    return accountingPeriod(resolve(date), n, 1);
}

FiscalPeriod FiscalDate::accountingQuarter(OptDate date, std::optional<int> n) const {
    return accountingPeriod(resolve(date), n, 3);
}

FiscalPeriod FiscalDate::accountingWeek(OptDate date, std::optional<int> n) const {
    Date d = resolve(date);
    FiscalPeriod a = accountingYear(d);
    if (n) {
        const int count = static_cast<int>((a.last - a.first).count() / 7) + 1;
        d = a.first + days{7 * (clampToLast(n, count) - 1)};
    }
    a.label += padded((d - a.first).count() / 7 + 1, 2, '0');
    d += days{6 - daysToWeekStart(d)};
    a.first = d - days{6};
    a.last = d;
    return a;
}

}  // namespace navo
