#include "core/common/grouped_number_date_keys.h"

#include <algorithm>

namespace navo {

namespace {

int commasIn(std::string_view text, int count) {
    const auto n = static_cast<std::size_t>(std::clamp(count, 0, static_cast<int>(text.size())));
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), ','));
}

std::string withoutCommas(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The normal form: sign, integer digits grouped in threes and cut to their length, decimals cut.
std::string regroup(std::string text, const NumberEditLength& length) {
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const auto point = text.find('.');
    std::string whole = withoutCommas(text.substr(0, point)).substr(0, length.WINTDIGITS);
    std::string tail;
    while (whole.size() > 3) {
        tail = "," + whole.substr(whole.size() - 3) + tail;
        whole.erase(whole.size() - 3);
    }
    std::string out = sign + whole + tail;
    if (point != std::string::npos) out += "." + text.substr(point + 1, length.WDECIMALS);
    return out;
}

void placeCaret(KeyEditState& state, int caret) {
    caret = std::clamp(caret, 0, static_cast<int>(state.text.size()));
    state.selStart = state.selEnd = caret;
}

// The selection with start before finish, both inside the text.
void orderSelection(KeyEditState& state) {
    const int size = static_cast<int>(state.text.size());
    state.selStart = std::clamp(state.selStart, 0, size);
    state.selEnd = std::clamp(state.selEnd, 0, size);
    if (state.selStart > state.selEnd) std::swap(state.selStart, state.selEnd);
}

}  // namespace

NumberEditLength SETLEN(unsigned length, unsigned decimals) {
    NumberEditLength l{length, decimals};
    if (decimals != 0) l.WINTDIGITS = length > decimals ? length - (decimals + 1) : 0;
    return l;
}

int SETPOS(std::string_view shown, int position, int offset, bool toBuffer) {
    if (toBuffer) return position - commasIn(shown, position);
    return position + commasIn(shown, offset + 1);
}

void NUMDISPATCH(KeyEditState& state, const NumberEditLength& length, KeyByKeyEvent event) {
    orderSelection(state);
    const std::string shown = state.text;  // the text as it was before this key
    std::string text = state.text;
    int s = state.selStart;
    const int f = state.selEnd;
    const char ch = event.deleteKey ? 0 : event.character;
    const bool backspace = !event.deleteKey && ch == 8;

    if (s != f) {
        text.erase(static_cast<std::size_t>(s), static_cast<std::size_t>(f - s));
    } else if (event.deleteKey || backspace) {
        const int k = event.deleteKey ? s + 1 : s;
        if (k > 0) {
            if (k <= static_cast<int>(text.size())) text.erase(static_cast<std::size_t>(k - 1), 1);
            s = k - 1;
        }
    }
    int p = SETPOS(shown, s, s, true);

    const bool negative = !text.empty() && text.front() == '-';
    if (ch == '-' && !negative) {
        text.insert(0, "-");
        ++p;
    } else if (ch == '+' && negative) {
        text.erase(0, 1);
        if (p > 0) --p;
    } else if (ch == ' ') {
        text.clear();
        p = 0;
    } else if (isDigit(ch) || ((ch == '.' || ch == ',') && length.WDECIMALS != 0)) {
        const char c = ch == ',' ? '.' : ch;
        int at = s;
        if (p == 0 && negative) {
            at = 1;
            p = 1;
        }
        at = std::min(at, static_cast<int>(text.size()));
        if (!(c == '.' && text.find('.') != std::string::npos)) {
            text.insert(static_cast<std::size_t>(at), 1, c);
            ++p;
        }
        if (c == '.') {
            s = static_cast<int>(text.find('.')) + 1;
            p = SETPOS(shown, s, s, true);
        }
    }

    state.text = regroup(std::move(text), length);
    placeCaret(state, SETPOS(state.text, p, s));
}

// ---------------------------------------------------------------- dates

std::optional<KeyDate> readDateText(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 3, 6}, lengths[3] = {2, 2, 4};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < lengths[i]; ++j) {
            const char c = text[static_cast<std::size_t>(starts[i] + j)];
            if (!isDigit(c)) return std::nullopt;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    const KeyDate d{std::chrono::year{parts[2]}, std::chrono::month{static_cast<unsigned>(parts[1])},
                    std::chrono::day{static_cast<unsigned>(parts[0])}};
    if (!d.ok()) return std::nullopt;
    return d;
}

std::string dateText(const KeyDate& date) {
    const auto two = [](unsigned n) {
        return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    };
    const int y = static_cast<int>(date.year());
    std::string year = std::to_string(y);
    if (year.size() < 4) year.insert(0, 4 - year.size(), '0');
    return two(static_cast<unsigned>(date.day())) + "." + two(static_cast<unsigned>(date.month())) + "." +
           year;
}

std::optional<KeyDate> DATE_ADDMONTH(const std::optional<KeyDate>& date, int months) {
    if (!date) return std::nullopt;
    const std::chrono::year_month ym = date->year() / date->month() + std::chrono::months{months};
    const auto last = (ym / std::chrono::last).day();
    return KeyDate{ym.year(), ym.month(), std::min(date->day(), last)};
}

void DATEDISPATCH(KeyEditState& state, KeyByKeyEvent event, const KeyDate& today) {
    // A shorter text is filled out with the blank date's characters, so that digits land in place.
    if (state.text.size() < kBlankDate.size()) state.text += kBlankDate.substr(state.text.size());
    orderSelection(state);
    std::string text = state.text;
    int s = state.selStart;
    const int f = state.selEnd;
    const char ch = event.deleteKey ? '.' : event.character;  // Delete and "." act alike
    const std::string_view dateKeys = "+-dDmMyY* ";
    const bool digit = isDigit(ch) && s < 10;
    if (!digit && ch != 8 && ch != '.' && dateKeys.find(ch) == std::string_view::npos) return;

    if (s != f && digit)
        for (int i = s; i < f && i < 10; ++i)
            text[static_cast<std::size_t>(i)] = kBlankDate[static_cast<std::size_t>(i)];

    const auto setDate = [&](const std::optional<KeyDate>& d) {
        state.text = d ? dateText(*d) : std::string(kBlankDate);
        placeCaret(state, static_cast<int>(state.text.size()));
    };
    if (ch == 8 || ch == '.') {
        if (s == f) {
            if (ch == 8) {
                if (s > 0 && text[static_cast<std::size_t>(s - 1)] == '.') --s;
                if (s > 0) {
                    text[static_cast<std::size_t>(s - 1)] = ' ';
                    --s;
                }
            } else if (s < static_cast<int>(text.size())) {
                text.erase(static_cast<std::size_t>(s), 1);
                text += ' ';
                std::string digits;
                for (char c : text)
                    if (c != '.') digits += c;
                digits.resize(8, ' ');
                text = digits.substr(0, 2) + "." + digits.substr(2, 2) + "." + digits.substr(4);
            }
        }
        state.text = text;
        placeCaret(state, s);
    } else if (ch == '+' || ch == 'D' || ch == '-' || ch == 'd') {
        if (const auto d = readDateText(text)) {
            const auto day = std::chrono::sys_days{*d} + std::chrono::days{(ch == '+' || ch == 'D') ? 1 : -1};
            setDate(KeyDate{day});
        }
    } else if (ch == 'M' || ch == 'm' || ch == 'Y' || ch == 'y') {
        const int months = ch == 'M' ? 1 : ch == 'm' ? -1 : ch == 'Y' ? 12 : -12;
        setDate(DATE_ADDMONTH(readDateText(text), months));
    } else if (ch == '*') {
        setDate(today);
    } else if (ch == ' ') {
        setDate(std::nullopt);
    } else if (digit) {
        text[static_cast<std::size_t>(s)] = ch;
        state.text = text;
        while (s < 10 && (static_cast<std::size_t>(s) + 1 >= kBlankDate.size() ||
                          kBlankDate[static_cast<std::size_t>(s) + 1] != ' '))
            ++s;
        placeCaret(state, s + 1);
    }
}

}  // namespace navo
