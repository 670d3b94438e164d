/*
 * Maps text letter by letter to upper case, ASCII or a sort key, and builds safe names and
 * blank-blind lookups on top. The case functions share one path: the text is split into code
 * points, each goes through plainUpperOf, asciiFoldOf or both, and the result is written back as
 * UTF-8. They differ mainly in how they treat the dotted and dotless i.
 */
#include "core/common/turkish_text.h"

#include "core/common/file_names.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

constexpr char32_t kCCedilla = U'Ç', kSmallCCedilla = U'ç';
constexpr char32_t kGBreve = U'Ğ', kSmallGBreve = U'ğ';
constexpr char32_t kDottedI = U'İ', kDotlessI = U'ı';
constexpr char32_t kOUmlaut = U'Ö', kSmallOUmlaut = U'ö';
constexpr char32_t kSCedilla = U'Ş', kSmallSCedilla = U'ş';
constexpr char32_t kUUmlaut = U'Ü', kSmallUUmlaut = U'ü';

// İ is already a capital and comes back unchanged, while i and ı both become plain I. Callers that
// want another result for i or İ test for it before calling.
char32_t plainUpperOf(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return cp - 0x20;
    // In this block a small letter lies 0x20 above its capital, as ç 0xE7 above Ç 0xC7. 0xF7 is
    // the division sign and has no capital.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;  // à..þ, ç ö ü among them
    switch (cp) {
        // Subtracting 0x20 would give 0xDF, which is ß, so ÿ needs a case of its own.
        case 0xFF:
            return 0x178;  // ÿ
        case kSmallGBreve:
            return kGBreve;
        case kDotlessI:
            return U'I';
        case kSmallSCedilla:
            return kSCedilla;
        case 0x161:
            return 0x160;  // š
        case 0x153:
            return 0x152;  // œ
        default:
            return cp;
    }
}

// Folds the Turkish letters and nothing else: an é stays an é, so the result need not be pure
// ASCII.
char32_t asciiFoldOf(char32_t cp) {
    switch (cp) {
        case kSCedilla:
            return U'S';
        case kSmallSCedilla:
            return U's';
        case kUUmlaut:
            return U'U';
        case kSmallUUmlaut:
            return U'u';
        case kOUmlaut:
            return U'O';
        case kSmallOUmlaut:
            return U'o';
        case kDottedI:
            return U'I';
        case kDotlessI:
            return U'i';
        case kCCedilla:
            return U'C';
        case kSmallCCedilla:
            return U'c';
        case kGBreve:
            return U'G';
        case kSmallGBreve:
            return U'g';
        default:
            return cp;
    }
}

// Bytes that are not valid UTF-8 arrive as U+DC80 to U+DCFF, which none of the mappings here
// touch, and are written back as the same bytes.
template <class F>
std::string mapCodePoints(std::string_view text, F f) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : toCodePoints(text)) appendCodePoint(out, f(cp));
    return out;
}

std::string turkishUpper(std::string_view text) {
    // The test for i must come before plainUpperOf, which would turn it into plain I. That keeps
    // the two letters apart: "diri" gives "DİRİ" and "sığır" gives "SIĞIR".
    return mapCodePoints(text, [](char32_t cp) { return cp == U'i' ? kDottedI : plainUpperOf(cp); });
}

std::string trimmedReplacing(std::string_view text, std::string_view chars) {
    // Trimming comes first, so blanks at the ends vanish and only inner ones can turn into "_".
    std::string out(trimBlanks(text));
    // Going byte by byte cannot damage a Turkish letter: the replaced characters are ASCII, and
    // the bytes of longer UTF-8 characters are all 0x80 or above.
    for (char& c : out)
        if (chars.find(c) != std::string_view::npos) c = '_';
    return out;
}

constexpr std::string_view kAsciiPunctuationAndBlank = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ ";

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out.push_back(c);
    return out;
}

}  // namespace

std::string plainUpper(std::string_view text) {
    return mapCodePoints(text, plainUpperOf);
}

std::string iBlindUpper(std::string_view text) {
    return mapCodePoints(text, [](char32_t cp) { return cp == kDottedI ? U'I' : plainUpperOf(cp); });
}

std::string TRUPPERQV(std::string_view text) {
    return turkishUpper(text);
}
std::string QVTRUPPER(std::string_view text) {
    return turkishUpper(text);
}
std::string TRUPPER(std::string_view text) {
    return turkishUpper(text);
}

std::string TRENUPPER(std::string_view text) {
    // plainUpperOf leaves İ alone and the fold then makes it I, so all four forms of i end as I.
    return mapCodePoints(text, [](char32_t cp) { return asciiFoldOf(plainUpperOf(cp)); });
}

std::string TRENDIRECT(std::string_view text) {
    return mapCodePoints(text, asciiFoldOf);
}
std::string TRENDIRECT2(std::string_view text) {
    return TRENDIRECT(text);
}

std::string TURKCE(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char32_t cp : toCodePoints(text)) {
        cp = plainUpperOf(cp);
        switch (cp) {
            case kCCedilla:
                out += "C[";
                break;
            case kGBreve:
                out += "G[";
                break;
            case kDottedI:
                out += "I[";
                break;
            case kOUmlaut:
                out += "O[";
                break;
            case kUUmlaut:
                out += "U[";
                break;
            case kSCedilla:
                out += "S[";
                break;
            default:
                appendCodePoint(out, cp);
        }
    }
    return out;
}

std::string CHRCONT(std::string_view text) {
    return trimmedReplacing(text, "|:.*\\/?<>");
}
std::string CHRCONTFULL(std::string_view text) {
    return trimmedReplacing(text, kAsciiPunctuationAndBlank);
}
std::string CHRCONTAMPLE(std::string_view text) {
    return CHRCONTFULL(text);
}

std::size_t QVEXACMATCH(const std::vector<std::string>& list, std::string_view text) {
    const std::string key = withoutBlanks(text);
    std::size_t found = 0;
    // The loop runs on after a match so that a later one replaces it: for "AB" in the list "A B",
    // "AB" the result is 2, where ASEXACTTRAN gives 1. Letter case still counts.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (withoutBlanks(list[i]) == key) found = i + 1;
    return found;
}

std::size_t ASEXACTTRAN(const std::vector<std::string>& list, std::string_view text) {
    const std::string key = withoutBlanks(text);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (withoutBlanks(list[i]) == key) return i + 1;
    return 0;
}

std::string SCHARFROMBASE(std::string_view path) {
    const std::string ext = SFILEEXT(path);
    const std::string base = SFILEBASE(path);
    const std::size_t baseSlash = base.rfind('/');
    const std::string name = baseSlash == std::string::npos ? base : base.substr(baseSlash + 1);
    const std::size_t pathSlash = path.rfind('/');
    const std::string folder =
        pathSlash == std::string_view::npos ? std::string() : std::string(path.substr(0, pathSlash + 1));
    // Dots and slashes are among the characters CHRCONT replaces, so the folder and the extension
    // are kept out of it and joined on afterwards.
    return folder + TRUPPERQV(CHRCONT(name)) + ext;
}

}  // namespace navo
