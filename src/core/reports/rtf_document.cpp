/*
 * Turns a document of paragraphs and formatted runs into RTF text and parses RTF back into that
 * form. The writer makes two passes, first gathering the font and colour tables, then emitting
 * paragraphs that refer to them by index. The reader walks the bytes once with a stack of group
 * states: braces push and pop, control words change the top state, and each decoded character goes
 * through text(), which sends it to a paragraph, the font table, the colour table or nowhere.
 * Tables must precede the text, because \f and \cf look them up when read.
 */
#include "core/reports/rtf_document.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "core/common/ascii_case.h"
#include "core/common/utf8_text.h"
#include "core/db/cp1254.h"

namespace navo {

std::string RtfParagraph::text() const {
    std::string out;
    for (const RtfRun& r : runs) out += r.text;
    return out;
}

// Paragraphs are joined by one newline with none after the last. A line break inside a paragraph
// is a newline too, so the two cannot be told apart in the result.
std::string RtfDocument::plainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += '\n';
        out += paragraphs[i].text();
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Writer

namespace {

constexpr std::string_view kDefaultFace = "Courier New";

void appendEscapedCodePoint(std::string& out, char32_t cp) {
    if (cp == U'\\' || cp == U'{' || cp == U'}') {
        out += '\\';
        out += static_cast<char>(cp);
    } else if (cp == U'\t') {
        out += "\\tab ";
    } else if (cp == U'\n') {
        out += "\\line ";
    } else if (cp < 0x20) {
        // Other control characters have no place in the text.
    } else if (cp < 0x7F) {
        out += static_cast<char>(cp);
    } else if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out += '?';  // not a character (an invalid byte of the text)
    } else if (cp > 0xFFFF) {
        const char32_t v = cp - 0x10000;
        const auto hi = static_cast<std::int16_t>(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
        const auto lo = static_cast<std::int16_t>(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        out += "\\u" + std::to_string(hi) + "?\\u" + std::to_string(lo) + "?";
    } else {
        out += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(cp)));
        std::string one;
        appendCodePoint(one, cp);
        const std::string fallback = utf8ToCp1254(one);
        const auto b = static_cast<unsigned char>(fallback.empty() ? '?' : fallback[0]);
        if (b < 0x80) {
            // A fallback that is itself a backslash or brace must be escaped, or it would start a
            // control word or change the group nesting.
            if (b == '\\' || b == '{' || b == '}') out += '\\';
            out += static_cast<char>(b);
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\'";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        }
    }
}

std::string escapeText(std::string_view text) {
    std::string out;
    for (char32_t cp : toCodePoints(text)) appendEscapedCodePoint(out, cp);
    return out;
}

}  // namespace

std::string writeRtf(const RtfDocument& doc) {
    std::vector<std::string> faces{std::string(kDefaultFace)};
    std::vector<std::uint32_t> colours;
    for (const RtfParagraph& p : doc.paragraphs)
        for (const RtfRun& r : p.runs) {
            // Runs with empty text are gathered too, although the body skips them, so a table may
            // hold an unused entry. What matters is that each face and colour looked up in the
            // body is found here.
            if (!r.format.face.empty() && std::find(faces.begin(), faces.end(), r.format.face) == faces.end())
                faces.push_back(r.format.face);
            if (r.format.colour &&
                std::find(colours.begin(), colours.end(), *r.format.colour) == colours.end())
                colours.push_back(*r.format.colour);
        }

    // \deff0 makes face 0 the font of runs whose face is empty, which get no \f of their own;
    // kDefaultFace therefore has to stay first in the list.
    std::string out = "{\\rtf1\\ansi\\ansicpg1254\\deff0\\uc1\r\n{\\fonttbl";
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Charset 162 agrees with \ansicpg1254: codePageOfCharset maps it back to 1254, the page
        // the \' fallback bytes are encoded in.
        out += "{\\f" + std::to_string(i) + (i == 0 ? "\\fmodern\\fprq1" : "\\fnil") + "\\fcharset162 ";
        out += escapeText(faces[i]);
        out += ";}";
    }
    // The lone semicolon is entry 0, the automatic colour, so the gathered colours are numbered
    // from 1 and the \cf index below adds 1.
    out += "}\r\n{\\colortbl ;";
    // A colour is packed as 0xRRGGBB: 0xFF8000 gives \red255\green128\blue0.
    for (std::uint32_t c : colours)
        out += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) +
               "\\blue" + std::to_string(c & 0xFF) + ";";
    out += "}\r\n\\viewkind4\r\n";

    for (const RtfParagraph& p : doc.paragraphs) {
        // Paragraph settings persist in RTF until \pard resets them. Starting with it keeps the
        // previous paragraph's indents out and lets zero indents go unwritten.
        out += "\\pard";
        switch (p.align) {
            case RtfAlign::Left:
                out += "\\ql";
                break;
            case RtfAlign::Right:
                out += "\\qr";
                break;
            case RtfAlign::Centre:
                out += "\\qc";
                break;
            case RtfAlign::Justify:
                out += "\\qj";
                break;
        }
        if (p.leftIndent != 0) out += "\\li" + std::to_string(p.leftIndent);
        if (p.rightIndent != 0) out += "\\ri" + std::to_string(p.rightIndent);
        if (p.firstIndent != 0) out += "\\fi" + std::to_string(p.firstIndent);
        for (const RtfRun& r : p.runs) {
            if (r.text.empty()) continue;
            const RtfCharFormat& f = r.format;
            // Each run sits in its own group, so its formats end with the closing brace and only
            // the ones switched on need a word.
            out += '{';
            if (!f.face.empty())
                out += "\\f" + std::to_string(std::find(faces.begin(), faces.end(), f.face) - faces.begin());
            out += "\\fs" + std::to_string(f.halfPoints);
            if (f.bold) out += "\\b";
            if (f.italic) out += "\\i";
            if (f.underline) out += "\\ul";
            if (f.colour)
                out += "\\cf" + std::to_string(std::find(colours.begin(), colours.end(), *f.colour) -
                                               colours.begin() + 1);
            // This space ends the last control word and is not text. Without it, a run starting
            // with a digit would extend the \fs number, and a leading space of the run would be
            // lost.
            out += ' ';
            out += escapeText(r.text);
            out += '}';
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

// ---------------------------------------------------------------------------------------------------
// Reader

namespace {

// Limits the group stack, whose base state counts as one: 999 open groups are accepted and the
// next brace makes read() fail.
constexpr std::size_t kMaxDepth = 1000;

// The control words that name one character, and the character.
constexpr std::pair<std::string_view, char32_t> kNamedCharacters[] = {
    {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022},
};

std::optional<char32_t> namedCharacter(std::string_view word) {
    for (const auto& [name, cp] : kNamedCharacters)
        if (word == name) return cp;
    return std::nullopt;
}

// Single-byte code pages through iconv; Windows-1254 through the table layer's own decoder.
class CodePageDecoder {
  public:
    ~CodePageDecoder() {
        for (auto& [page, cd] : converters_)
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }
    // Converts one byte at a time, so it suits single-byte pages only: a lead byte of a multi-byte
    // page such as 932 is incomplete input for iconv and comes out as a question mark, as does a
    // byte of a page iconv cannot open.
    std::string decode(unsigned char byte, int codePage) {
        const char raw = static_cast<char>(byte);
        if (byte < 0x80) return std::string(1, raw);
        if (codePage == 1254) return cp1254ToUtf8(std::string_view(&raw, 1));
        iconv_t cd = converter(codePage);
        if (cd == reinterpret_cast<iconv_t>(-1)) return "?";
        char in[1] = {raw};
        char outBuf[8];
        char* inPtr = in;
        char* outPtr = outBuf;
        std::size_t inLeft = 1, outLeft = sizeof outBuf;
        // Returns the cached descriptor to its initial state, so that nothing left by an earlier
        // byte, such as a failed one, affects this conversion.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return "?";
        return std::string(outBuf, static_cast<std::size_t>(outPtr - outBuf));
    }

  private:
    iconv_t converter(int codePage) {
        auto it = converters_.find(codePage);
        if (it != converters_.end()) return it->second;
        const std::string name = "CP" + std::to_string(codePage);
        iconv_t cd = iconv_open("UTF-8", name.c_str());
        // A failed open is cached as well, so an unknown page is tried once and not again for each
        // byte; the destructor skips these entries.
        converters_.emplace(codePage, cd);
        return cd;
    }
    std::map<int, iconv_t> converters_;
};

// Maps a font's \fcharset number to its Windows code page; 0 for a charset not listed, which makes
// currentCodePage fall back to the document's page.
int codePageOfCharset(int charset) {
    switch (charset) {
        case 0:
            return 1252;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 238:
            return 1250;
        default:
            return 0;  // the document's code page
    }
}

enum class Dest { Text, FontTable, ColourTable, Skip };

struct GroupState {
    Dest dest = Dest::Text;
    RtfCharFormat format;
    int font = -1;  // index into the font table; -1 none given
    int uc = 1;
    RtfAlign align = RtfAlign::Left;
    int leftIndent = 0, rightIndent = 0, firstIndent = 0;
};

struct FontEntry {
    std::string name;
    // -1 until \fcharset is read; text in such a font is decoded with the document's code page.
    int charset = -1;
};

// Destinations whose content is not part of the visible text.
bool isSkippedDestination(std::string_view word) {
    static constexpr std::array<std::string_view, 27> kSkipped = {
        "stylesheet",   "info",      "pict",    "object",  "header",    "headerl",
        "headerr",      "headerf",   "footer",  "footerl", "footerr",   "footerf",
        "footnote",     "fldinst",   "xe",      "tc",      "listtable", "listoverridetable",
        "rsidtbl",      "generator", "filetbl", "revtbl",  "themedata", "colorschememapping",
        "latentstyles", "datastore", "txe"};
    return std::find(kSkipped.begin(), kSkipped.end(), word) != kSkipped.end();
}

// Parses one input: the tables, the current paragraph and the result are members that read() fills
// and then moves out, so each document needs a new reader. The input is held as a view and must
// outlive the call.
class RtfReader {
  public:
    explicit RtfReader(std::string_view in) : in_(in) {}

    std::optional<RtfDocument> read(std::string* error) {
        if (in_.substr(0, 5) != "{\\rtf") return fail(error, "RTF dosyası değil.");
        // A base state below the file's outermost group keeps st() valid before the first brace
        // and after the last one; surplus closing braces are ignored further down for the same
        // reason.
        stack_.push_back(GroupState{});
        std::size_t i = 0;
        while (i < in_.size()) {
            const char c = in_[i];
            if (c == '{') {
                if (stack_.size() >= kMaxDepth) return fail(error, "RTF grupları çok derin.");
                stack_.push_back(stack_.back());
                pendingSkip_ = 0;
                ++i;
            } else if (c == '}') {
                if (stack_.size() > 1) {
                    // Covers a font entry closed by its brace without a semicolon. A skipped group
                    // nested in the entry has dest Skip, so its end leaves the name open to be
                    // continued.
                    if (stack_.back().dest == Dest::FontTable) finishFontName();
                    stack_.pop_back();
                }
                pendingSkip_ = 0;
                ++i;
            } else if (c == '\\') {
                i = controlSequence(i + 1);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                byteChar(static_cast<unsigned char>(c));
                ++i;
            }
        }
        // The content after the last \par is a paragraph of its own unless it is empty.
        if (!current_.runs.empty()) endParagraph();
        return std::move(doc_);
    }

  private:
    static std::optional<RtfDocument> fail(std::string* error, std::string_view why) {
        if (error) *error = why;
        return std::nullopt;
    }

    GroupState& st() { return stack_.back(); }

    // The charset of the current font wins, then the document's \ansicpg. With font charset 162,
    // byte 0xFD is read as ı even in a 1252 document.
    int currentCodePage() {
        if (st().font >= 0) {
            auto it = fonts_.find(st().font);
            if (it != fonts_.end() && it->second.charset >= 0) {
                const int page = codePageOfCharset(it->second.charset);
                if (page > 0) return page;
            }
        }
        return ansiCodePage_;
    }

    // One character of text (already decoded to UTF-8), for the destination of the group.
    void text(std::string_view utf8) {
        // One call counts as one skipped character, so callers must pass a single character at a
        // time.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        switch (st().dest) {
            case Dest::Skip:
                return;
            case Dest::ColourTable:
                // A semicolon closes a colour entry. One with no components before it is stored as
                // nullopt, so the usual empty first entry keeps \cf0 automatic and the later
                // indexes in step.
                if (utf8 == ";") {
                    colours_.push_back(colourSet_ ? std::optional<std::uint32_t>(colour_) : std::nullopt);
                    colour_ = 0;
                    colourSet_ = false;
                }
                return;
            case Dest::FontTable:
                if (utf8 == ";")
                    finishFontName();
                else if (fontEntry_ >= 0)
                    fontName_ += utf8;
                return;
            case Dest::Text:
                break;
        }
        // Characters arrive singly, so those with equal format are joined into one run, even when
        // the file splits them over several groups.
        if (!current_.runs.empty() && current_.runs.back().format == st().format)
            current_.runs.back().text += utf8;
        else
            current_.runs.push_back(RtfRun{std::string(utf8), st().format});
    }

    void byteChar(unsigned char b) {
        if (b < 0x20) return;  // control bytes are not text; tabs and breaks come as control words
        if (b < 0x80)
            text(std::string_view(reinterpret_cast<const char*>(&b), 1));
        else
            text(decoder_.decode(b, currentCodePage()));
    }

    void codePoint(char32_t cp) {
        if (cp < 0x20) return;
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // half of a pair without its other half
        std::string s;
        appendCodePoint(s, cp);
        text(s);
    }

    // Reached from a semicolon, a closing brace or the next \f. Clearing fontEntry_ makes a
    // repeated call do nothing, so the brace after "Arial;" does not overwrite the stored name
    // with an empty one.
    void finishFontName() {
        if (fontEntry_ < 0) return;
        std::string name(trimBlanks(fontName_));
        fonts_[fontEntry_].name = std::move(name);
        fontName_.clear();
        fontEntry_ = -1;
    }

    // Alignment and indents are taken when the paragraph ends, so a \qc after its text still
    // applies. They stay in the group state, and the next paragraph inherits them until \pard.
    void endParagraph() {
        current_.align = st().align;
        current_.leftIndent = st().leftIndent;
        current_.rightIndent = st().rightIndent;
        current_.firstIndent = st().firstIndent;
        doc_.paragraphs.push_back(std::move(current_));
        current_ = RtfParagraph{};
    }

    // Reads the control word or symbol after a backslash at `i`; returns the position after it.
    std::size_t controlSequence(std::size_t i) {
        if (i >= in_.size()) return i;
        const char c = in_[i];
        if (!asciiIsAlpha(c)) return controlSymbol(i);

        std::size_t end = i;
        while (end < in_.size() && end - i < 32 && asciiIsAlpha(in_[end])) ++end;
        const std::string_view word = in_.substr(i, end - i);
        std::optional<long> param;
        bool negative = false;
        // A minus sign belongs to the number only when a digit follows; otherwise it is left in
        // place and read as text.
        if (end < in_.size() && in_[end] == '-' && end + 1 < in_.size() && asciiIsDigit(in_[end + 1])) {
            negative = true;
            ++end;
        }
        if (end < in_.size() && asciiIsDigit(in_[end])) {
            long v = 0;
            std::size_t digits = 0;
            while (end < in_.size() && asciiIsDigit(in_[end])) {
                // Digits after the tenth are consumed but not added, so an overlong number does
                // not spill into the text.
                if (digits < 10) v = v * 10 + (in_[end] - '0');
                ++digits;
                ++end;
            }
            param = negative ? -v : v;
        }
        // Just one space is the delimiter and is swallowed; a second one is text. In "\fs24 A" the
        // word is fs, the parameter 24 and the next text character A.
        if (end < in_.size() && in_[end] == ' ') ++end;
        controlWord(word, param);
        return end;
    }

    std::size_t controlSymbol(std::size_t i) {
        const char c = in_[i];
        switch (c) {
            case '\\':
            case '{':
            case '}':
                text(std::string_view(&in_[i], 1));
                return i + 1;
            case '~':
                codePoint(0x00A0);
                return i + 1;
            case '_':
                codePoint(0x2011);
                return i + 1;
            case '-':
                return i + 1;  // optional hyphen
            case '*':
                // The group is a destination this reader does not know: its content is not text.
                st().dest = Dest::Skip;
                return i + 1;
            case '\r':
            case '\n':
                // A backslash before a line break means the same as \par. For CR LF the LF is then
                // dropped by read(), so only one paragraph ends.
                if (st().dest == Dest::Text) endParagraph();
                return i + 1;
            case '\'': {
                // Both hex digits must be present: \'fd gives byte 0xFD, decoded by the current
                // code page. Otherwise only the apostrophe is consumed and what follows is read as
                // ordinary input.
                if (i + 2 < in_.size() && asciiIsXDigit(in_[i + 1]) && asciiIsXDigit(in_[i + 2])) {
                    unsigned char b = 0;
                    std::from_chars(in_.data() + i + 1, in_.data() + i + 3, b, 16);
                    byteChar(b);
                    return i + 3;
                }
                return i + 1;
            }
            default:
                return i + 1;
        }
    }

    void controlWord(std::string_view w, std::optional<long> param) {
        const long p = param.value_or(0);
        // This refers into stack_, which is fine while nothing called from here pushes or pops a
        // group.
        GroupState& s = st();
        if (destinationWord(w, p, s)) return;
        if (s.dest == Dest::FontTable) {
            fontTableWord(w, p);
            return;
        }
        if (s.dest == Dest::ColourTable) {
            colourTableWord(w, p);
            return;
        }
        if (s.dest == Dest::Skip) return;
        // A control word in the fallback of \u counts as one skipped character.
        if (pendingSkip_ > 0 && isCharacterWord(w)) {
            --pendingSkip_;
            return;
        }
        if (!textWord(w)) formatWord(w, param, s);
    }

    // The words that start a destination or read the text's encoding, in any destination; false for
    // the others.
    bool destinationWord(std::string_view w, long p, GroupState& s) {
        if (w == "fonttbl") {
            s.dest = Dest::FontTable;
            fontEntry_ = -1;
        } else if (w == "colortbl") {
            s.dest = Dest::ColourTable;
        } else if (isSkippedDestination(w)) {
            s.dest = Dest::Skip;
        } else if (w == "ansicpg") {
            if (p > 0) ansiCodePage_ = static_cast<int>(p);
        } else if (w == "uc") {
            s.uc = static_cast<int>(std::clamp(p, 0L, 10L));
        } else if (w == "u") {
            unicodeCharacter(p, s);
        } else {
            return false;
        }
        return true;
    }

    // \u: one UTF-16 unit (a surrogate pair joined), then its fallback characters skipped.
    void unicodeCharacter(long p, const GroupState& s) {
        long v = p;
        // Undoes the signed form: -1279 becomes 64257, U+FB01.
        if (v < 0) v += 65536;
        const auto unit = static_cast<char32_t>(v & 0xFFFF);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_) {
            // Joins the halves: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            codePoint(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_ = 0;
        } else {
            codePoint(unit);
        }
        // Set after the character is emitted, because text() would otherwise count that character
        // as its own fallback and drop it.
        pendingSkip_ = s.uc;
    }

    void fontTableWord(std::string_view w, long p) {
        if (w == "f") {
            finishFontName();
            fontEntry_ = static_cast<int>(p);
            // The lookup alone creates the entry, so the font number is known before its charset
            // and name arrive; finishFontName later fills in just the name.
            fonts_[fontEntry_];
        } else if (w == "fcharset" && fontEntry_ >= 0) {
            fonts_[fontEntry_].charset = static_cast<int>(p);
        }
    }

    void colourTableWord(std::string_view w, long p) {
        // Clamping to a byte keeps a component inside its own 8 bits; the masks below clear only
        // the byte being replaced, so the components may come in any order.
        const auto c = static_cast<std::uint32_t>(std::clamp(p, 0L, 255L));
        if (w == "red")
            colour_ = (colour_ & 0x00FFFF) | (c << 16);
        else if (w == "green")
            colour_ = (colour_ & 0xFF00FF) | (c << 8);
        else if (w == "blue")
            colour_ = (colour_ & 0xFFFF00) | c;
        else
            return;
        colourSet_ = true;
    }

    // The words that stand for one character.
    static bool isCharacterWord(std::string_view w) {
        return w == "par" || w == "line" || w == "tab" || namedCharacter(w);
    }

    // Paragraph ends, line breaks, tabs and the named characters; false for the other words.
    bool textWord(std::string_view w) {
        // Tables are flattened: a row becomes one paragraph, with a tab after each cell.
        if (w == "par" || w == "row")
            endParagraph();
        else if (w == "line")
            text("\n");
        else if (w == "tab" || w == "cell")
            text("\t");
        else if (const auto cp = namedCharacter(w))
            codePoint(*cp);
        else
            return false;
        return true;
    }

    // Paragraph and character formats.
    void formatWord(std::string_view w, std::optional<long> param, GroupState& s) {
        const long p = param.value_or(0);
        // A toggle without a number switches on, with 0 off: \b starts bold and \b0 ends it.
        const bool on = !param || p != 0;
        if (w == "pard") {
            s.align = RtfAlign::Left;
            s.leftIndent = s.rightIndent = s.firstIndent = 0;
        } else if (w == "ql")
            s.align = RtfAlign::Left;
        else if (w == "qr")
            s.align = RtfAlign::Right;
        else if (w == "qc")
            s.align = RtfAlign::Centre;
        else if (w == "qj")
            s.align = RtfAlign::Justify;
        else if (w == "li")
            s.leftIndent = static_cast<int>(p);
        else if (w == "ri")
            s.rightIndent = static_cast<int>(p);
        else if (w == "fi")
            s.firstIndent = static_cast<int>(p);
        else if (w == "plain") {
            s.format = RtfCharFormat{};
            // Dropping the font also returns byte decoding to the document's code page.
            s.font = -1;
        } else if (w == "b")
            s.format.bold = on;
        else if (w == "i")
            s.format.italic = on;
        else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth")
            s.format.underline = on;
        else if (w == "ulnone")
            s.format.underline = false;
        else if (w == "fs")
            s.format.halfPoints = param && p > 0 ? static_cast<int>(std::min(p, 3276L)) : 24;
        else if (w == "f") {
            s.font = static_cast<int>(p);
            // The face is copied into the format now, so a font defined later does not reach it;
            // an unknown number gives an empty face.
            auto it = fonts_.find(s.font);
            s.format.face = it != fonts_.end() ? it->second.name : std::string();
        } else if (w == "cf") {
            // An index outside the table falls back to the automatic colour.
            s.format.colour = p >= 0 && static_cast<std::size_t>(p) < colours_.size()
                                  ? colours_[static_cast<std::size_t>(p)]
                                  : std::nullopt;
        }
    }

    std::string_view in_;
    std::vector<GroupState> stack_;
    RtfDocument doc_;
    RtfParagraph current_;
    std::map<int, FontEntry> fonts_;
    // The entry whose name is being collected; -1 between entries, when font table text is
    // ignored.
    int fontEntry_ = -1;
    std::string fontName_;
    // The colour table in file order; an entry without components is the automatic colour.
    std::vector<std::optional<std::uint32_t>> colours_;
    std::uint32_t colour_ = 0;
    bool colourSet_ = false;
    int ansiCodePage_ = 1252;
    int pendingSkip_ = 0;
    char32_t highSurrogate_ = 0;
    CodePageDecoder decoder_;
};

}  // namespace

// The result owns its strings and does not refer to `rtf`. On failure it is empty and `error`,
// which may be null, gets the reason; on success `error` is left untouched.
std::optional<RtfDocument> readRtf(std::string_view rtf, std::string* error) {
    return RtfReader(rtf).read(error);
}

}  // namespace navo
