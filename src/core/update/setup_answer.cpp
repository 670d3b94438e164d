#include "core/update/setup_answer.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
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

using namespace std::string_view_literals;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf32LeMark = "\xFF\xFE\0\0"sv;
constexpr std::string_view kUtf32BeMark = "\0\0\xFE\xFF"sv;

// A format's signature: `bytes` at byte `at` of the body.
struct Signature {
    std::size_t at;
    std::string_view bytes;
    // The signature of a content coding's output too (gzip, zstd): a page whose Content-Encoding line a
    // proxy dropped opens with it.
    bool contentCoding = false;
};

bool opensWith(std::string_view body, const Signature& s) {
    return body.size() >= s.at + s.bytes.size() && body.substr(s.at, s.bytes.size()) == s.bytes;
}

// The setup formats taken: packages, programs, installers and archives. A shell installer (".run") and a
// Flatpak bundle are none.
constexpr Signature kSetupSignatures[] = {
    {0, "!<arch>\n"sv},                         // Debian package
    {0, "\xED\xAB\xEE\xDB"sv},                  // RPM package
    {0, "\x7F\x45LF"sv},                        // ELF program (an AppImage too)
    {0, "MZ"sv},                                // Windows program
    {0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv},  // Windows installer
    {0, "PK\x03\x04"sv},                        // zip archive
    {0, "\x1F\x8B"sv, true},                    // gzip archive
    {0, "\xFD\x37zXZ\0"sv},                     // xz archive
    {0, "BZh"sv},                               // bzip2 archive
    {0, "\x28\xB5\x2F\xFD"sv, true},            // zstd archive
    {0, "7z\xBC\xAF\x27\x1C"sv},                // 7z archive
    {0, "hsqs"sv},                              // Snap package (SquashFS)
    {257, "ustar"sv},                           // tar archive
};

// The setup format whose signature opens the body; none when no signature does.
const Signature* setupSignature(std::string_view body) {
    const auto found = std::find_if(std::begin(kSetupSignatures), std::end(kSetupSignatures),
                                    [body](const Signature& s) { return opensWith(body, s); });
    return found == std::end(kSetupSignatures) ? nullptr : found;
}

// The pictures a pixel or ad server, or a site's error image, sends. A BMP is "BM", its size and four
// zero bytes; WebP, AVIF and HEIF are told by their container's name for them.
bool opensPicture(std::string_view body) {
    constexpr Signature kPictures[] = {
        {0, "GIF87a"sv}, {0, "GIF89a"sv}, {0, "\x89PNG\r\n\x1A\n"sv}, {0, "\xFF\xD8\xFF"sv},
        {0, "II*\0"sv},  {0, "MM\0*"sv},  {0, "\0\0\x01\0"sv},  // ICO
    };
    if (std::any_of(std::begin(kPictures), std::end(kPictures),
                    [body](const Signature& s) { return opensWith(body, s); }))
        return true;
    if (opensWith(body, {0, "RIFF"sv}) && opensWith(body, {8, "WEBP"sv})) return true;
    if (opensWith(body, {0, "BM"sv}) && opensWith(body, {6, "\0\0\0\0"sv})) return true;
    if (opensWith(body, {4, "ftyp"sv}))
        for (const std::string_view brand : {"avif"sv, "avis"sv, "heic"sv, "heix"sv, "mif1"sv})
            if (opensWith(body, {8, brand})) return true;
    return false;
}

// The control characters by which web browsers tell binary data from text: every one below the blank
// but tab, line feed, form feed, carriage return and escape.
bool binaryCharacter(std::uint32_t c) {
    return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x1A) || (c >= 0x1C && c <= 0x1F);
}

// Whether the bytes beyond a body's setup signature `s` hold a binary byte: every setup format goes on
// with header fields, lengths or compressed data within its first bytes, a text after the same few
// letters does not. The signature's own bytes do not count (zip's 03 04, xz's 00 and the installer's 1A
// are among them); a tar archive's are its "ustar" magic amid the 512 bytes of its header, all of
// whose other bytes count.
bool binaryBeyond(std::string_view first, const Signature& s) {
    const auto binary = [](std::string_view bytes) {
        return std::any_of(bytes.begin(), bytes.end(),
                           [](char b) { return binaryCharacter(static_cast<unsigned char>(b)); });
    };
    return binary(first.substr(0, s.at)) || binary(first.substr(s.at + s.bytes.size()));
}

// The characters of a body's first bytes, as far as they can be read: one per byte (UTF-8, Latin-1 or
// binary data), or one per two or four bytes (UTF-16, UTF-32).
struct Characters {
    std::vector<std::uint32_t> units;
    bool wide = false;      // UTF-16 or UTF-32
    bool marked = false;    // read in the coding a byte-order mark named
    std::size_t width = 1;  // bytes per code unit: 1, 2 (UTF-16) or 4 (UTF-32)
};

Characters bytesOf(std::string_view bytes) {
    Characters read;
    for (const char b : bytes) read.units.push_back(static_cast<unsigned char>(b));
    return read;
}

// The characters of `bytes` read in units of `width` bytes (2 or 4), the big end first or last.
Characters wideOf(std::string_view bytes, std::size_t width, bool bigEnd) {
    Characters read;
    read.wide = true;
    read.width = width;
    for (std::size_t i = 0; i + width <= bytes.size(); i += width) {
        std::uint32_t unit = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const auto byte = static_cast<unsigned char>(bytes[bigEnd ? i + k : i + width - 1 - k]);
            unit = (unit << 8u) | byte;
        }
        read.units.push_back(unit);
    }
    return read;
}

// The characters that tell whether a body is text: all of them, but for the NULs and DOS end-of-file
// marks (1A) after the last character of a body that ended within the judged bytes (a C string, an old
// editor's file). Such marks alone leave nothing to tell by.
std::span<const std::uint32_t> judgedCharacters(const Characters& read, bool ended) {
    std::span<const std::uint32_t> judged(read.units);
    if (!ended) return judged;
    std::size_t size = judged.size();
    while (size > 0 && (judged[size - 1] == 0 || judged[size - 1] == 0x1A)) --size;
    return size == 0 ? judged : judged.first(size);
}

// Whether characters are text: none of those judged is a control character of binary data.
bool textual(const Characters& read, bool ended) {
    const auto judged = judgedCharacters(read, ended);
    return std::none_of(judged.begin(), judged.end(), binaryCharacter);
}

// Whether `c` lies within [from, to].
constexpr bool within(std::uint32_t c, std::uint32_t from, std::uint32_t to) {
    return c >= from && c <= to;
}

// The letters of an East Asian script among a wide text's characters. Its blocks (U+3400 to U+9FFF among
// them) are where the code units of a text of bytes misread two bytes at a time fall ("Ac" reads as
// U+4163): such units have a printable ASCII byte as their low byte, which a script's own letters have
// only here and there. So the script counts only where a quarter of its letters have another low byte.
struct EastAsianScript {
    std::size_t letters = 0;
    std::size_t spread = 0;  // letters whose low byte is no printable ASCII character
    void add(std::uint32_t c) {
        ++letters;
        const std::uint32_t low = c & 0xFFu;
        if (low < 0x20 || low > 0x7E) ++spread;
    }
    std::size_t counted() const { return spread * 4 >= letters ? letters : 0; }
};

// How many of `judged` are letters of the one script they come from most: an alphabet's block of 256
// (U+0100 to U+1FFF: Latin with Turkish letters, Greek, Cyrillic, Hebrew, Arabic ...), Chinese and
// Japanese (the unified ideographs, and kana) or Korean (Hangul), the last ones with the punctuation and
// the full-width forms of East Asian texts.
std::size_t lettersOfOneScript(std::span<const std::uint32_t> judged) {
    std::map<std::uint32_t, std::size_t> blocks;
    EastAsianScript hanAndKana;
    EastAsianScript hangul;
    for (const std::uint32_t c : judged) {
        ++blocks[c >> 8u];
        const bool mark = within(c, 0x3000, 0x303F) || within(c, 0xFF00, 0xFFEF);
        if (mark || within(c, 0x3400, 0x4DBF) || within(c, 0x4E00, 0x9FFF) || within(c, 0xF900, 0xFAFF) ||
            within(c, 0x3040, 0x30FF) || within(c, 0x31F0, 0x31FF))
            hanAndKana.add(c);
        if (mark || within(c, 0xAC00, 0xD7AF) || within(c, 0x1100, 0x11FF) || within(c, 0x3130, 0x318F))
            hangul.add(c);
    }
    std::size_t alphabet = 0;
    for (const auto& [block, count] : blocks)
        if (block >= 0x01 && block <= 0x1F) alphabet = std::max(alphabet, count);
    return std::max({alphabet, hanAndKana.counted(), hangul.counted()});
}

// Whether characters read without a byte-order mark are a text in that coding: text, none past the
// last character of Unicode, some within the first 256 characters (the blanks, digits, punctuation and
// line ends every message holds), and most of them (three in four) within those and the letters of one
// script (see lettersOfOneScript). A program or an archive has aligned zero pairs or small numbers among
// its first bytes, which read as control characters, and its other code units scatter over the whole
// range, of which no script holds more than a third.
bool wideText(const Characters& read, bool ended) {
    const auto judged = judgedCharacters(read, ended);
    if (judged.empty() || !textual(read, ended)) return false;
    if (std::any_of(judged.begin(), judged.end(), [](std::uint32_t c) { return c > 0x10FFFF; })) return false;
    const auto first = static_cast<std::size_t>(
        std::count_if(judged.begin(), judged.end(), [](std::uint32_t c) { return c < 0x100; }));
    return first > 0 && (first + lettersOfOneScript(judged)) * 4 >= judged.size() * 3;
}

// The characters of the first bytes: after a byte-order mark in its coding; without one as bytes, or
// as UTF-16 or UTF-32 when they read as a text so (and not as a text of bytes).
Characters charactersOf(std::string_view first, bool ended) {
    const auto marked = [](Characters read) {
        read.marked = true;
        return read;
    };
    if (first.starts_with(kUtf8Mark)) return marked(bytesOf(first.substr(kUtf8Mark.size())));
    if (first.starts_with(kUtf32LeMark)) return marked(wideOf(first.substr(kUtf32LeMark.size()), 4, false));
    if (first.starts_with(kUtf32BeMark)) return marked(wideOf(first.substr(kUtf32BeMark.size()), 4, true));
    if (first.starts_with(kUtf16LeMark)) return marked(wideOf(first.substr(kUtf16LeMark.size()), 2, false));
    if (first.starts_with(kUtf16BeMark)) return marked(wideOf(first.substr(kUtf16BeMark.size()), 2, true));
    Characters bytes = bytesOf(first);
    if (textual(bytes, ended)) return bytes;
    for (const std::size_t width : {std::size_t{2}, std::size_t{4}})
        for (const bool bigEnd : {false, true}) {
            Characters wide = wideOf(first, width, bigEnd);
            if (wideText(wide, ended)) return wide;
        }
    return bytes;
}

// Whether wide characters read after a byte-order mark are well formed in the coding it names: none past
// the last character of Unicode, no surrogate in UTF-32, and in UTF-16 every high surrogate followed by a
// low one and no low one alone (a high one may close the judged bytes, its pair cut off). Binary data
// that happens to go on with a mark's two bytes breaks these rules within a few characters; a text does
// not.
bool wellFormedWide(const Characters& read, bool padded) {
    const auto judged = judgedCharacters(read, padded);
    for (std::size_t i = 0; i < judged.size(); ++i) {
        const std::uint32_t c = judged[i];
        if (c > 0x10FFFF || within(c, 0xDC00, 0xDFFF)) return false;
        if (!within(c, 0xD800, 0xDBFF)) continue;
        if (read.width != 2) return false;
        if (i + 1 == judged.size()) break;
        if (!within(judged[i + 1], 0xDC00, 0xDFFF)) return false;
        ++i;
    }
    return true;
}

// Whether `bytes` read as a text as a body without a signature is read (see BodyStart::holdsText): after
// a byte-order mark, well-formed characters (wellFormedWide) of any script without a control character
// of binary data; without one, a
// UTF-16 or UTF-32 text of one script (wideText), or a text of bytes. With
// `padded` a closing run of NULs and DOS end-of-file marks (1A) does not count, as an error message in a
// zero-filled buffer has one; such a run alone is no text.
bool readsAsText(std::string_view bytes, bool padded) {
    const Characters read = charactersOf(bytes, padded);
    if (judgedCharacters(read, padded).empty()) return false;
    if (!read.wide) return textual(read, padded);
    if (!read.marked) return wideText(read, padded);
    return wellFormedWide(read, padded) && textual(read, padded);
}

// Whether the bytes beyond a setup signature `s` are a text (see readsAsText): those after it, up to the
// end of the judged bytes, and for tar those before its magic too. A real setup's header (a Windows
// program's 90 00 03 00, an ELF header, a zip local header, an RPM lead, a tar header) reads as none,
// nor do bytes that open with a run of NULs followed by text: their control bytes and zeros stand amid
// them, not only at their end.
bool textBeyond(std::string_view first, const Signature& s) {
    if (s.at > 0 && !readsAsText(first.substr(0, s.at), false)) return false;
    return readsAsText(first.substr(s.at + s.bytes.size()), true);
}

// White space before a page's first tag: blanks, line ends, tabs (a vertical one too), form feeds and
// the no-break space (U+00A0; in bytes also as UTF-8's C2 A0).
std::size_t blankLength(const Characters& read, std::size_t at) {
    const std::uint32_t c = read.units[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == 0xA0) return 1;
    if (!read.wide && c == 0xC2 && at + 1 < read.units.size() && read.units[at + 1] == 0xA0) return 2;
    return 0;
}

// The position of the first character at or after `at` that is no white space before a tag.
std::size_t pastBlanks(const Characters& read, std::size_t at) {
    while (at < read.units.size()) {
        const std::size_t blank = blankLength(read, at);
        if (blank == 0) break;
        at += blank;
    }
    return at;
}

// Whether the characters at `at` are `text` (ASCII), the letters in any case when `anyCase`.
bool charactersAre(const Characters& read, std::size_t at, std::string_view text, bool anyCase = false) {
    if (at + text.size() > read.units.size()) return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const std::uint32_t c = read.units[at + k];
        if (c >= 0x80) return false;
        const char got = anyCase ? asciiLower(static_cast<char>(c)) : static_cast<char>(c);
        if (got != text[k]) return false;
    }
    return true;
}

// The position just past the first `text` at or after `at`; none when the characters hold none.
std::optional<std::size_t> pastText(const Characters& read, std::size_t at, std::string_view text) {
    for (; at + text.size() <= read.units.size(); ++at)
        if (charactersAre(read, at, text)) return at + text.size();
    return std::nullopt;
}

// Whether the characters are an SVG picture: after white space and what may come before an XML
// document's first element (its declaration, processing instructions, comments, a document type with
// or without an internal subset), that element is <svg>.
bool opensSvg(const Characters& read) {
    std::optional<std::size_t> at = pastBlanks(read, 0);
    while (at) {
        if (charactersAre(read, *at, "<?"))
            at = pastText(read, *at, "?>");
        else if (charactersAre(read, *at, "<!--"))
            at = pastText(read, *at, "-->");
        else if (charactersAre(read, *at, "<!doctype", true)) {
            const auto close = pastText(read, *at, ">");
            const auto subset = pastText(read, *at, "[");
            // One with an internal subset ends at the first ">" after the subset's "]".
            if (subset && close && *subset < *close) {
                const auto subsetEnd = pastText(read, *subset, "]");
                at = subsetEnd ? pastText(read, *subsetEnd, ">") : std::nullopt;
            } else {
                at = close;
            }
        } else {
            break;
        }
        if (at) at = pastBlanks(read, *at);
    }
    if (!at || !charactersAre(read, *at, "<svg") || *at + 4 >= read.units.size()) return false;
    const std::uint32_t next = read.units[*at + 4];
    return next == '>' || next == '/' || blankLength(read, *at + 4) > 0;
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

BodyKind BodyStart::kind() const {
    // A body that opens as a setup does but ends within the judged bytes is binary data of no setup: a
    // body that short is never taken for one.
    if (opensSetup()) return complete() ? BodyKind::Setup : BodyKind::Other;
    // A signature followed by a wide or zero-padded text: the text's zeros made it look binary.
    if (const Signature* signature = setupSignature(first_);
        signature && binaryBeyond(first_, *signature) && textBeyond(first_, *signature))
        return BodyKind::Text;
    if (opensPicture(first_) || opensSvg(charactersOf(first_, !complete()))) return BodyKind::Picture;
    if (first_.starts_with("%PDF-")) return BodyKind::Pdf;
    if (opensMarkup()) return BodyKind::WebPage;
    if (holdsText()) return BodyKind::Text;
    return BodyKind::Other;
}

bool BodyStart::opensSetup() const {
    const Signature* signature = setupSignature(first_);
    return signature && binaryBeyond(first_, *signature) && !textBeyond(first_, *signature);
}

bool BodyStart::opensContentCoding() const {
    const Signature* signature = setupSignature(first_);
    return signature && signature->contentCoding;
}

bool BodyStart::opensMarkup() const {
    const Characters read = charactersOf(first_, !complete());
    std::string opening;
    for (std::size_t at = pastBlanks(read, 0); at < read.units.size() && opening.size() < kOpeningLength;
         ++at) {
        const std::uint32_t c = read.units[at];
        // A character beyond ASCII opens no markup.
        if (c >= 0x80) break;
        opening += asciiLower(static_cast<char>(c));
    }
    return std::any_of(kMarkupOpenings.begin(), kMarkupOpenings.end(),
                       [&opening](std::string_view o) { return opening.starts_with(o); });
}

bool BodyStart::holdsText() const {
    return textual(charactersOf(first_, !complete()), !complete());
}

SetupAnswer judgeAnswer(const AnswerFacts& facts) {
    // A range's answer (206) carries the first bytes asked for; an FTP transfer stopped after them has
    // no closing reply.
    const bool statusOk =
        facts.http ? facts.status == 200 || (facts.firstBytesOnly && facts.status == 206)
                   : !facts.bytes || facts.firstBytesOnly || facts.status == 226 || facts.status == 250;
    if (!statusOk) return SetupAnswer::UnexpectedStatus;
    // A label decides nothing alone: servers label setups as they please, text/html among them. It names
    // what came when the body is no setup.
    const bool pageLabel = facts.contentType && webPageType(*facts.contentType);
    // Coded bytes are not the file's own: refused before the body is looked at.
    if (facts.contentEncoding && !identityEncoding(*facts.contentEncoding))
        return pageLabel ? SetupAnswer::WebPage : SetupAnswer::Compressed;
    // A size question brings no body: what it answers is judged by the first bytes or the download.
    if (!facts.bytes) return SetupAnswer::Setup;
    if (*facts.bytes == 0) return SetupAnswer::Empty;
    // Whatever its label: a setup opens with its format's signature and goes on as binary data, and
    // anything else in its place (a log-in page, an error message, a pixel server's picture) is told by
    // what its first bytes show.
    switch (facts.body.kind()) {
        case BodyKind::Setup:
            // A page sent with a content coding whose Content-Encoding line a proxy dropped opens as a
            // gzip or zstd archive does; under a page's label it is that page.
            return pageLabel && facts.body.opensContentCoding() ? SetupAnswer::WebPage : SetupAnswer::Setup;
        case BodyKind::WebPage:
            return SetupAnswer::WebPage;
        case BodyKind::Picture:
            return SetupAnswer::Picture;
        case BodyKind::Pdf:
            return SetupAnswer::PdfDocument;
        case BodyKind::Text:
            return pageLabel ? SetupAnswer::WebPage : SetupAnswer::Text;
        case BodyKind::Other:
            break;
    }
    return pageLabel ? SetupAnswer::WebPage : SetupAnswer::OtherData;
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
