#include "core/common/calculator_number_keys.h"
#include "core/common/number_cell_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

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

std::string SETFIELD(const NumberFieldSpec& field, std::string_view text, int sign) {
    std::string cleaned;
    for (char c : text)
        if (c != ',') cleaned += c;
    double v = numberFieldValue(cleaned) * sign;
    const int decimals = std::max(field.decimals, 0);
    const double scale = std::pow(10.0, decimals);
    v = std::round(v * scale) / scale;
    if (v == 0) v = 0;  // no "-0.00"
    const std::string s = formatFixed(v, static_cast<unsigned>(decimals));
    const auto width = static_cast<std::size_t>(std::max(field.width, 1));
    if (s.size() > width) return std::string(width, '*');
    return std::string(width - s.size(), ' ') + s;
}

namespace {

// One key's pass over a number field: the text being built, the caret and what the steps found.
struct NumberKeyPass {
    NumberEditState& st;
    const NumberFieldSpec& field;
    int D = 0;               // the field's decimals
    int L = 1;               // the field's width
    std::string original{};  // the text before the key
    std::string T{};         // the text being built
    int len0 = 0;            // the length of the text before the key
    int S = 0, F = 0;        // the selection's start and end
    int P = 0;               // the caret after the key
    bool isChar = false, isDelete = false, isNavigation = false;
    char k = 0;               // the key read as a character
    bool inDec = false;       // the caret stands in the decimals
    bool selRemoved = false;  // the key's work was taking out the selection
    std::string I{}, R{};     // the integer part and the decimals
    int j = 0;                // the caret's place in the decimals
    NumberKeyResult result{};

    std::string decimalsOf(const std::string& r) const { return r.substr(0, static_cast<std::size_t>(D)); }
    std::string zeros() const { return std::string(static_cast<std::size_t>(D), '0'); }
    static std::string sepText() { return std::string(1, kSeparator); }
    static int beforeSeparator(const std::string& t) {
        const std::size_t sep = separatorIndex(t);
        return sep == std::string::npos ? static_cast<int>(t.size()) : static_cast<int>(sep);
    }
    // The caret before the separator, or at the end of a field without decimals.
    int caretBeforeDecimals() const { return D > 0 ? beforeSeparator(T) : static_cast<int>(T.size()); }

    NumberKeyResult finish(bool markModified) {
        st.text = T;
        const int n = static_cast<int>(T.size());
        P = std::clamp(P, 0, n);
        st.selStart = st.selEnd = P;
        if (markModified) st.modified = true;
        return result;
    }

    void takeOutSelection();
    void collapseForNavigation();
    void splitParts();
    NumberKeyResult replaceWholeNumber();
    NumberKeyResult deleteBeforeCaret();
    std::optional<NumberKeyResult> signKey();
    NumberKeyResult typeDecimalDigit();
    NumberKeyResult typeIntegerDigit();
};

// The pass of `ev` over the field as it stands: the key, the selection and where the caret is.
NumberKeyPass startKeyPass(NumberEditState& st, const NumberFieldSpec& field, NumberKeyEvent ev) {
    NumberKeyPass p{st, field};
    p.D = std::max(field.decimals, 0);
    p.L = std::max(field.width, 1);
    p.original = st.text;
    p.T = st.text;
    p.len0 = static_cast<int>(p.T.size());
    p.S = std::clamp(std::min(st.selStart, st.selEnd), 0, p.len0);
    p.F = std::clamp(std::max(st.selStart, st.selEnd), 0, p.len0);
    p.isChar = ev.key == NumberKey::Character;
    p.isDelete = ev.key == NumberKey::Backspace || ev.key == NumberKey::Delete;
    p.isNavigation = ev.key == NumberKey::End || ev.key == NumberKey::Home || ev.key == NumberKey::Left ||
                     ev.key == NumberKey::Right || (p.isChar && ev.character == '\t');
    // The key read as a character, as the edit's message carries it: Delete reads as ".".
    p.k = ev.character;
    if (ev.key == NumberKey::Delete) p.k = kSeparator;
    if (ev.key == NumberKey::Backspace) p.k = '\b';
    p.P = p.S;
    if (p.D > 0) {
        const std::size_t sep = separatorIndex(p.T);
        const int pos1 = sep == std::string::npos ? 0 : static_cast<int>(sep) + 1;
        p.inDec = pos1 < p.S + 1;
    }
    return p;
}

// A selection that is not the whole text is taken out first.
void NumberKeyPass::takeOutSelection() {
    if (S == F || st.LWHOLETEXT) return;
    if (S == 0 && F == len0) {
        st.LWHOLETEXT = true;
    } else {
        T.erase(static_cast<std::size_t>(S), static_cast<std::size_t>(F - S));
        P = F;
        selRemoved = isDelete || isChar;
    }
}

// A navigation key first collapses the selection.
void NumberKeyPass::collapseForNavigation() {
    if (!isNavigation || !(st.LWHOLETEXT || S != F)) return;
    T = original;
    selRemoved = false;
    st.LWHOLETEXT = false;
    const std::size_t sep = separatorIndex(T);
    if (D > 0 && sep != std::string::npos)
        S = P = static_cast<int>(sep);
    else
        S = P = F;
}

// Splits the text into the integer part I and the decimals R.
void NumberKeyPass::splitParts() {
    if (D > 0) {
        const std::size_t sep = separatorIndex(T);
        if (T.empty() || sep == std::string::npos) {
            I = "0";
            R = "0";
        } else {
            I = T.substr(0, sep);
            R = T.substr(sep + 1);
        }
        if (inDec) j = S - static_cast<int>(I.size());
    } else {
        I = T;
    }
}

// The first key after entering the field replaces the whole number.
NumberKeyResult NumberKeyPass::replaceWholeNumber() {
    if (k == kSeparator) {
        if (inDec) return finish(true);
        inDec = true;
        I = "0";
        R = zeros();
    } else if (k == '-') {
        st.LNEGATIVE = true;
        I = "0";
        R = zeros();
    } else {
        I = std::string(1, k);
        R = zeros();
    }
    T = SETFIELD(field, I + sepText() + R);
    st.LWHOLETEXT = false;
    const int sep = beforeSeparator(T);
    if (D > 0)
        P = inDec ? sep + 1 : sep;
    else
        P = static_cast<int>(T.size());
    return finish(true);
}

// Backspace and Delete remove the character before the caret.
NumberKeyResult NumberKeyPass::deleteBeforeCaret() {
    if (selRemoved) {
        // The removed selection was the deletion; show what is left in the field's form.
        T = SETFIELD(field, T);
        P = caretBeforeDecimals();
        return finish(true);
    }
    if (inDec) {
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
        I.erase(static_cast<std::size_t>(S - 1), 1);
    }
    T = SETFIELD(field, I + sepText() + decimalsOf(R));
    if (numberFieldValue(T) == 0) P = caretBeforeDecimals();
    return finish(true);
}

// "-" makes a positive number negative and "+" a negative one positive; nothing for other keys.
std::optional<NumberKeyResult> NumberKeyPass::signKey() {
    if (k == '-' && T.find('-') == std::string::npos) {
        T = SETFIELD(field, "-" + I + sepText() + decimalsOf(R));
        return finish(true);
    }
    if (k == '+' && T.find('-') != std::string::npos) {
        T = SETFIELD(field, I + sepText() + decimalsOf(R), -1);
        return finish(true);
    }
    return std::nullopt;
}

// A digit in the decimals.
NumberKeyResult NumberKeyPass::typeDecimalDigit() {
    const std::string sign = st.LNEGATIVE ? "-" : "";
    if (j <= 1) {
        R = std::string(1, k) + R;
    } else {
        R = R.substr(0, std::min(static_cast<std::size_t>(j - 1), R.size())) + k;
    }
    T = SETFIELD(field, sign + I + sepText() + decimalsOf(R));
    st.LNEGATIVE = false;
    if (!selRemoved) P = P + 1;
    return finish(true);
}

// A digit in the integer part. A caret among the blanks on the left goes before the first digit.
NumberKeyResult NumberKeyPass::typeIntegerDigit() {
    const std::string sign = st.LNEGATIVE ? "-" : "";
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
    const int ownWidth = static_cast<int>(trimLeft(I).size()) + (D > 0 ? 1 + D : 0);
    if (ownWidth < L) {
        I.insert(static_cast<std::size_t>(S), 1, k);
    } else {
        result.beep = true;
    }
    std::string N =
        I.size() > static_cast<std::size_t>(L) ? I.substr(I.size() - static_cast<std::size_t>(L)) : I;
    if (D > 0) N += sepText() + decimalsOf(R);
    T = SETFIELD(field, sign + N);
    st.LNEGATIVE = false;
    return finish(true);
}

}  // namespace

NumberKeyResult PROCESSNUM(NumberEditState& st, const NumberFieldSpec& field, NumberKeyEvent ev) {
    NumberKeyPass pass = startKeyPass(st, field, ev);
    pass.takeOutSelection();
    pass.collapseForNavigation();
    pass.splitParts();
    if (st.LWHOLETEXT && !pass.isNavigation) return pass.replaceWholeNumber();
    if (pass.isDelete) return pass.deleteBeforeCaret();
    if (pass.isNavigation) {
        pass.result.moveCaretAfter = !pass.isChar;
        return pass.finish(false);
    }
    if (auto signed_ = pass.signKey()) return *signed_;
    if (pass.k == kSeparator) {
        // The separator moves the caret into the decimals.
        if (!pass.inDec && pass.D > 0) pass.P = pass.P + 1;
        return pass.finish(true);
    }
    if (!isDigit(pass.k)) return pass.finish(false);
    return pass.inDec ? pass.typeDecimalDigit() : pass.typeIntegerDigit();
}

}  // namespace navo
