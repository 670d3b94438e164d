// Rich text as the report pad keeps it, and its RTF file form: paragraphs with alignment and indents,
// made of runs of text in one character format. The writer produces RTF that word processors open
// (Turkish letters as \uN with a Windows-1254 fallback); the reader takes that back exactly and reads
// the common subset of other programs' RTF (fonts, sizes, bold, italic, underline, colours, alignment,
// indents, \'xx in the document's or the font's code page), skipping what it does not show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace navo {

struct RtfCharFormat {
    std::string face;     // font family; empty: the document's default font
    int halfPoints = 20;  // font size in half points (20 = 10 pt)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<std::uint32_t> colour;  // 0xRRGGBB; none: the automatic (text) colour
    bool operator==(const RtfCharFormat&) const = default;
};

// Text of one format. Inside a run "\t" is a tab and "\n" a line break within the paragraph.
struct RtfRun {
    std::string text;  // UTF-8
    RtfCharFormat format;
    bool operator==(const RtfRun&) const = default;
};

enum class RtfAlign { Left, Right, Centre, Justify };

struct RtfParagraph {
    RtfAlign align = RtfAlign::Left;
    int leftIndent = 0;   // twips
    int rightIndent = 0;  // twips
    int firstIndent = 0;  // twips, of the first line relative to the left indent
    std::vector<RtfRun> runs;
    bool operator==(const RtfParagraph&) const = default;
    // The paragraph's text, runs joined.
    std::string text() const;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    bool operator==(const RtfDocument&) const = default;
    // The document's plain text, paragraphs separated by "\n".
    std::string plainText() const;
};

// The RTF form of `doc`. Every paragraph ends with \par.
std::string writeRtf(const RtfDocument& doc);

// Reads an RTF file's content. Nothing (and `error` set) when the text does not begin with "{\rtf" or
// nests groups deeper than a sane limit. Unbalanced closing braces at the end are forgiven.
std::optional<RtfDocument> readRtf(std::string_view rtf, std::string* error = nullptr);

}  // namespace navo
