#include "core/update/setup_answer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/common/ascii_case.h"

namespace navo {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The value of a header line whose name is `name` (upper case, without the colon); none for any other.
std::optional<std::string_view> headerValue(std::string_view line, std::string_view name) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || asciiUpper(trimmed(line.substr(0, colon))) != name)
        return std::nullopt;
    return trimmed(line.substr(colon + 1));
}

// The openings of a markup document, lower-cased. A page may open with a comment before its doctype
// or its <html> (a template's or an editor's note); no setup opens with one.
constexpr std::array<std::string_view, 6> kMarkupOpenings = {"<!doctype", "<html", "<head",
                                                             "<body",     "<?xml", "<!--"};
// As many characters as the longest opening has are read.
constexpr std::size_t kOpeningLength =
    std::max_element(kMarkupOpenings.begin(), kMarkupOpenings.end(),
                     [](std::string_view a, std::string_view b) { return a.size() < b.size(); })
        ->size();

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The control characters by which web browsers tell binary data from text: every one below the blank
// but tab, line feed, form feed, carriage return and escape.
bool binaryCharacter(std::uint32_t c) {
    return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1A) || (c >= 0x1C && c <= 0x1F);
}

// The characters of a body's first bytes, as far as they can be read: one per byte (UTF-8, Latin-1 or
// binary data), or one per two bytes (UTF-16).
struct Characters {
    std::vector<std::uint32_t> units;
    bool wide = false;  // UTF-16
};

Characters bytesOf(std::string_view bytes) {
    Characters read;
    for (const char b : bytes) read.units.push_back(static_cast<unsigned char>(b));
    return read;
}

Characters utf16Of(std::string_view bytes, bool bigEnd) {
    Characters read;
    read.wide = true;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        read.units.push_back(bigEnd ? (first << 8u) | second : (second << 8u) | first);
    }
    return read;
}

bool anyBinary(const Characters& read) {
    return std::any_of(read.units.begin(), read.units.end(), binaryCharacter);
}

// Whether bytes without a byte-order mark read as a UTF-16 text in that order: most of their characters
// have a zero byte beside them (as every ASCII and Latin-1 character has), and none is a control
// character of binary data. A program or an archive has aligned zero pairs or small numbers among its
// first bytes, which read as such control characters.
bool utf16Text(const Characters& read) {
    if (read.units.empty()) return false;
    const auto narrow =
        std::count_if(read.units.begin(), read.units.end(), [](std::uint32_t c) { return c <= 0xFF; });
    return static_cast<std::size_t>(narrow) * 2 >= read.units.size() && !anyBinary(read);
}

// The characters of the first bytes: after a byte-order mark in its coding; without one as bytes, or
// as UTF-16 when they read as a UTF-16 text (and not as a text of bytes).
Characters charactersOf(std::string_view first) {
    if (first.starts_with(kUtf8Mark)) return bytesOf(first.substr(kUtf8Mark.size()));
    if (first.starts_with(kUtf16LeMark)) return utf16Of(first.substr(kUtf16LeMark.size()), false);
    if (first.starts_with(kUtf16BeMark)) return utf16Of(first.substr(kUtf16BeMark.size()), true);
    Characters bytes = bytesOf(first);
    if (!anyBinary(bytes)) return bytes;
    for (const bool bigEnd : {false, true}) {
        Characters wide = utf16Of(first, bigEnd);
        if (utf16Text(wide)) return wide;
    }
    return bytes;
}

// White space before a page's first tag: blanks, line ends, tabs (a vertical one too), form feeds and
// the no-break space (U+00A0; in bytes also as UTF-8's C2 A0).
std::size_t blankLength(const Characters& read, std::size_t at) {
    const std::uint32_t c = read.units[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == 0xA0) return 1;
    if (!read.wide && c == 0xC2 && at + 1 < read.units.size() && read.units[at + 1] == 0xA0) return 2;
    return 0;
}

}  // namespace

void ResponseHeader::readLine(std::string_view line) {
    if (asciiUpper(line.substr(0, 5)) == "HTTP/") {
        *this = ResponseHeader{};
        return;
    }
    if (trimmed(line).empty()) {
        blockEnded_ = true;
        return;
    }
    // A chunked body's trailer fields come after the block: they may not relabel the answer.
    if (blockEnded_) return;
    if (const auto type = headerValue(line, "CONTENT-TYPE")) {
        contentType_ = std::string(*type);
    } else if (const auto coding = headerValue(line, "CONTENT-ENCODING")) {
        if (coding->empty()) return;
        contentEncoding_ =
            contentEncoding_ ? *contentEncoding_ + ", " + std::string(*coding) : std::string(*coding);
    } else if (const auto transfer = headerValue(line, "TRANSFER-ENCODING")) {
        if (asciiUpper(*transfer).find("CHUNKED") != std::string::npos) chunked_ = true;
    }
}

void BodyStart::feed(std::string_view bytes) {
    if (complete()) return;
    first_.append(bytes.substr(0, kJudgedBytes - first_.size()));
}

bool BodyStart::opensMarkup() const {
    const Characters read = charactersOf(first_);
    std::size_t at = 0;
    while (at < read.units.size()) {
        const std::size_t blank = blankLength(read, at);
        if (blank == 0) break;
        at += blank;
    }
    std::string opening;
    for (; at < read.units.size() && opening.size() < kOpeningLength; ++at) {
        const std::uint32_t c = read.units[at];
        // A character beyond ASCII opens no markup.
        if (c >= 0x80) break;
        opening += asciiLower(static_cast<char>(c));
    }
    return std::any_of(kMarkupOpenings.begin(), kMarkupOpenings.end(),
                       [&opening](std::string_view o) { return opening.starts_with(o); });
}

bool BodyStart::holdsText() const {
    return !anyBinary(charactersOf(first_));
}

SetupAnswer judgeAnswer(const AnswerFacts& facts) {
    // A range's answer (206) carries the first bytes asked for; an FTP transfer stopped after them has
    // no closing reply.
    const bool statusOk =
        facts.http ? facts.status == 200 || (facts.firstBytesOnly && facts.status == 206)
                   : !facts.bytes || facts.firstBytesOnly || facts.status == 226 || facts.status == 250;
    if (!statusOk) return SetupAnswer::UnexpectedStatus;
    if (facts.contentType && webPageType(*facts.contentType)) return SetupAnswer::WebPage;
    // Coded bytes are not the file's own: refused before the body is looked at.
    if (facts.contentEncoding && !identityEncoding(*facts.contentEncoding)) return SetupAnswer::Compressed;
    if (facts.bodyOpensMarkup) return SetupAnswer::WebPage;
    if (facts.bytes && *facts.bytes == 0) return SetupAnswer::Empty;
    // Whatever its label: a setup is binary data, and a log-in page, a script or an error message in
    // its place is text.
    if (facts.bytes && facts.bodyIsText) return SetupAnswer::Text;
    return SetupAnswer::Setup;
}

bool webPageType(std::string_view type) {
    const std::string bare = asciiUpper(trimmed(type.substr(0, type.find(';'))));
    return bare == "TEXT/HTML" || bare == "APPLICATION/XHTML+XML";
}

bool identityEncoding(std::string_view coding) {
    while (!coding.empty()) {
        const auto comma = coding.find(',');
        const std::string_view item = trimmed(coding.substr(0, comma));
        if (!item.empty() && asciiUpper(item) != "IDENTITY") return false;
        if (comma == std::string_view::npos) break;
        coding.remove_prefix(comma + 1);
    }
    return true;
}

std::string compressedAnswer(std::string_view coding) {
    return "Sunucu dosyayı sıkıştırılmış gönderdi (" + std::string(trimmed(coding)) + ").";
}

}  // namespace navo
