/*
 * Turns each key pressed in a fixed-width number field into the field's next text and caret.
 * PROCESSNUM works on copies of the text and selection, splits the text at the separator, edits
 * the two halves as strings and has SETFIELD rebuild them right-aligned; SETFIELD in turn reads
 * them through numberFieldValue. The caller keeps one NumberEditState between keys, because
 * LWHOLETEXT and LNEGATIVE carry a pending replacement or minus over to the next key.
 */
#include "core/common/number_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace navo {

namespace {

constexpr char kSeparator = '.';

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// 0-based index of the first separator, or npos.
std::size_t separatorIndex(const std::string& t) {
    return t.find(kSeparator);
}

std::string trimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

}  // namespace

// Reads as far as the text makes sense and stops at the first other character, without reporting
// it: "  12.50" gives 12.5, while blank text or a row of asterisks gives 0.
double numberFieldValue(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ') ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
        // Blanks after the sign must be skipped because PROCESSNUM puts "-" in front of a padded
        // integer part: "-  12.50" has to read as -12.5.
        skipBlanks();
    }
    double value = 0;
    while (i < text.size() && isDigit(text[i])) value = value * 10 + (text[i++] - '0');
    if (i < text.size() && text[i] == kSeparator) {
        ++i;
        double scale = 0.1;
        while (i < text.size() && isDigit(text[i])) {
            value += (text[i++] - '0') * scale;
            scale /= 10;
        }
    }
    return negative ? -value : value;
}

// Commas are dropped, so "1,234.5" at width 8 with 2 decimals becomes " 1234.50". A `sign` of -1
// flips the number's own sign.
std::string SETFIELD(const NumberFieldSpec& field, std::string_view text, int sign) {
    std::string cleaned;
    for (char c : text)
        if (c != ',') cleaned += c;
    double v = numberFieldValue(cleaned) * sign;
    const int decimals = std::max(field.decimals, 0);
    const double scale = std::pow(10.0, decimals);
    // Halves round away from zero: with no decimals 2.5 becomes 3 and -2.5 becomes -3.
    v = std::round(v * scale) / scale;
    if (v == 0) v = 0;  // no "-0.00"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    const auto width = static_cast<std::size_t>(std::max(field.width, 1));
    // A number too wide for the field shows as asterisks over the full width, never as a cut
    // figure.
    if (s.size() > width) return std::string(width, '*');
    return std::string(width - s.size(), ' ') + s;
}

NumberKeyResult PROCESSNUM(NumberEditState& st, const NumberFieldSpec& field, NumberKeyEvent ev) {
    NumberKeyResult result;
    const int D = std::max(field.decimals, 0);
    const int L = std::max(field.width, 1);
    // Kept because step 2 may erase the selection before step 3 finds that the key only navigates
    // and must leave the text whole.
    const std::string original = st.text;
    std::string T = st.text;
    const int len0 = static_cast<int>(T.size());
    int S = std::clamp(std::min(st.selStart, st.selEnd), 0, len0);
    const int F = std::clamp(std::max(st.selStart, st.selEnd), 0, len0);
    const bool isChar = ev.key == NumberKey::Character;
    const bool isDelete = ev.key == NumberKey::Backspace || ev.key == NumberKey::Delete;
    const bool isNavigation = ev.key == NumberKey::End || ev.key == NumberKey::Home ||
                              ev.key == NumberKey::Left || ev.key == NumberKey::Right ||
                              (isChar && ev.character == '\t');
    // The key read as a character, as the edit's message carries it: Delete reads as ".".
    char k = ev.character;
    if (ev.key == NumberKey::Delete) k = kSeparator;
    if (ev.key == NumberKey::Backspace) k = '\b';

    // 1. Start.
    int P = S;
    bool inDec = false;
    if (D > 0) {
        const std::size_t sep = separatorIndex(T);
        const int pos1 = sep == std::string::npos ? 0 : static_cast<int>(sep) + 1;
        // True when the caret stands right of the separator: in "  12.50" the separator is at
        // index 4, so caret 5 is in the decimals and caret 4 is not. Text without a separator
        // counts as decimals too, since pos1 is then 0.
        inDec = pos1 < S + 1;
    }
    bool selRemoved = false;

    // 2. A selection that is not the whole text is taken out first.
    if (S != F && !st.LWHOLETEXT) {
        if (S == 0 && F == len0) {
            st.LWHOLETEXT = true;
        } else {
            T.erase(static_cast<std::size_t>(S), static_cast<std::size_t>(F - S));
            // The caret goes to the selection's old end, because SETFIELD pads on the left again.
            // Replacing the "2" of "  12.50" with 7 gives "  17.50" with the caret at 4, right
            // after the 7.
            P = F;
            selRemoved = isDelete || isChar;
        }
    }

    // 3. A navigation key first collapses the selection.
    if (isNavigation && (st.LWHOLETEXT || S != F)) {
        T = original;
        selRemoved = false;
        st.LWHOLETEXT = false;
        const std::size_t sep = separatorIndex(T);
        if (D > 0 && sep != std::string::npos)
            S = P = static_cast<int>(sep);
        else
            S = P = F;
    }

    // Each exit goes through here to write text and caret back; `result` is returned as it stands,
    // so its flags must be set before the call.
    auto finish = [&](bool markModified) {
        st.text = T;
        const int n = static_cast<int>(T.size());
        P = std::clamp(P, 0, n);
        st.selStart = st.selEnd = P;
        if (markModified) st.modified = true;
        return result;
    };
    auto beforeSeparator = [&](const std::string& t) {
        const std::size_t sep = separatorIndex(t);
        return sep == std::string::npos ? static_cast<int>(t.size()) : static_cast<int>(sep);
    };

    // 4. Split into the integer part I and the decimals R.
    std::string I, R;
    int j = 0;
    if (D > 0) {
        const std::size_t sep = separatorIndex(T);
        if (T.empty() || sep == std::string::npos) {
            I = "0";
            R = "0";
        } else {
            I = T.substr(0, sep);
            R = T.substr(sep + 1);
        }
        // j is 1 directly after the separator and grows by one for each decimal passed.
        if (inDec) j = S - static_cast<int>(I.size());
    } else {
        I = T;
    }
    const std::string zeros(static_cast<std::size_t>(D), '0');
    auto decimalsOf = [&](const std::string& r) { return r.substr(0, static_cast<std::size_t>(D)); };
    const std::string sepText(1, kSeparator);

    // 5. The first key after entering the field replaces the whole number.
    if (st.LWHOLETEXT && !isNavigation) {
        if (k == kSeparator) {
            if (inDec) return finish(true);
            inDec = true;
            I = "0";
            R = zeros;
        } else if (k == '-') {
            // SETFIELD shows no sign on a zero, so the minus is remembered here until the next
            // digit: "-" then 5 gives "-5.00".
            st.LNEGATIVE = true;
            I = "0";
            R = zeros;
        } else {
            // Backspace arrives here as '\b', which reads as 0, so it clears the whole number to
            // zero.
            I = std::string(1, k);
            R = zeros;
        }
        T = SETFIELD(field, I + sepText + R);
        st.LWHOLETEXT = false;
        const int sep = beforeSeparator(T);
        if (D > 0)
            P = inDec ? sep + 1 : sep;
        else
            P = static_cast<int>(T.size());
        return finish(true);
    }

    // 6. Backspace and Delete remove the character before the caret.
    if (isDelete) {
        if (selRemoved) {
            // The removed selection was the deletion; show what is left in the field's form.
            T = SETFIELD(field, T);
            P = D > 0 ? beforeSeparator(T) : static_cast<int>(T.size());
            return finish(true);
        }
        if (inDec) {
            // j now counts the decimals left of the caret. At the end of "12.34" it goes from 3 to
            // 2, the 4 is removed and a zero fills in: "12.30".
            j -= 1;
            if (j == 1) {
                R = R.size() > 0 ? R.substr(1) : R;
            } else if (j > 1) {
                const auto cut = static_cast<std::size_t>(j - 1);
                const std::string before = R.substr(0, std::min(cut, R.size()));
                const std::string after = R.size() > cut + 1 ? R.substr(cut + 1) : std::string();
                R = before + after + std::string(static_cast<std::size_t>(std::max(D - 1, 0)), '0');
            }
            // j <= 0: the caret stood directly after the separator; it only moves over it.
            P = P - 1;
        } else if (S > 0 && S <= static_cast<int>(I.size())) {
            // P stays put, since the shorter number shifts right under it: Backspace at caret 4 of
            // "  12.50" gives "   1.50", still before the separator.
            I.erase(static_cast<std::size_t>(S - 1), 1);
        }
        T = SETFIELD(field, I + sepText + decimalsOf(R));
        if (numberFieldValue(T) == 0) P = D > 0 ? beforeSeparator(T) : static_cast<int>(T.size());
        return finish(true);
    }

    // 7. Other keys.
    if (isNavigation) {
        result.moveCaretAfter = !isChar;
        return finish(false);
    }
    if (k == '-' && T.find('-') == std::string::npos) {
        T = SETFIELD(field, "-" + I + sepText + decimalsOf(R));
        return finish(true);
    }
    if (k == '+' && T.find('-') != std::string::npos) {
        T = SETFIELD(field, I + sepText + decimalsOf(R), -1);
        return finish(true);
    }
    if (k != kSeparator && !isDigit(k)) return finish(false);

    // 8. The separator or a digit.
    if (k == kSeparator) {
        // The separator is already part of the text, so none is inserted; the caret just steps one
        // place right.
        if (!inDec && D > 0) P = P + 1;
        return finish(true);
    }
    const std::string sign = st.LNEGATIVE ? "-" : "";
    if (inDec) {
        if (j <= 1) {
            R = std::string(1, k) + R;
        } else {
            // Typing overwrites and drops the decimals to the right: 9 after the 2 of "1.234"
            // gives "1.290". decimalsOf cuts any surplus digit before SETFIELD could round with
            // it.
            R = R.substr(0, std::min(static_cast<std::size_t>(j - 1), R.size())) + k;
        }
        T = SETFIELD(field, sign + I + sepText + decimalsOf(R));
        st.LNEGATIVE = false;
        if (!selRemoved) P = P + 1;
        return finish(true);
    }
    // A digit in the integer part. A caret among the blanks on the left goes before the first digit.
    const int iLen = static_cast<int>(I.size());
    S = std::min(S, iLen);
    if ((S > 0 && I[static_cast<std::size_t>(S - 1)] == ' ') || (S == 0 && iLen > 0 && I[0] == ' ')) {
        // Past a minus sign too, so that a digit typed there joins the number instead of ending it.
        int first = 0;
        while (first < iLen &&
               (I[static_cast<std::size_t>(first)] == ' ' || I[static_cast<std::size_t>(first)] == '-'))
            ++first;
        if (first >= S) S = P = first;
    }
    // Padding does not count as used room. At width 7 with 2 decimals "1234.50" takes 4 + 3 = 7,
    // so another integer digit is refused with a beep.
    const int ownWidth = static_cast<int>(trimLeft(I).size()) + (D > 0 ? 1 + D : 0);
    if (ownWidth < L) {
        I.insert(static_cast<std::size_t>(S), 1, k);
    } else {
        result.beep = true;
    }
    std::string N =
        I.size() > static_cast<std::size_t>(L) ? I.substr(I.size() - static_cast<std::size_t>(L)) : I;
    if (D > 0) N += sepText + decimalsOf(R);
    T = SETFIELD(field, sign + N);
    st.LNEGATIVE = false;
    return finish(true);
}

}  // namespace navo
