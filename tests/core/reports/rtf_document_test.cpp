/*
 * Checks that the RTF writer and reader agree with each other and that the reader copes with RTF
 * written elsewhere. The round-trip tests build a document in memory, write it, read it back and
 * compare the two. The other tests feed the reader hand-made RTF with code pages, Unicode
 * fallbacks, groups that hold no visible text, and faulty input. A refusal comes back as an empty
 * result, with a reason for callers that pass an error string.
 */
#include "core/reports/rtf_document.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using navo::RtfAlign;
using navo::RtfCharFormat;
using navo::RtfDocument;
using navo::RtfParagraph;
using navo::RtfRun;

// Sizes are in half points, as in RTF's \fs, so the default of 20 is 10 points.
RtfCharFormat face(std::string name, int halfPoints = 20) {
    RtfCharFormat f;
    f.face = std::move(name);
    f.halfPoints = halfPoints;
    return f;
}

RtfDocument sampleDocument() {
    RtfCharFormat bold = face("Courier New", 28);
    bold.bold = true;
    RtfCharFormat styled = face("DejaVu Sans", 21);
    styled.italic = true;
    styled.underline = true;
    styled.colour = 0xC01020;

    RtfDocument doc;
    doc.paragraphs.push_back({RtfAlign::Centre, 0, 0, 0, {{"     § RASYON RAPORU", bold}}});
    // The tab and the line break sit inside one run and must not split the paragraph. Braces and
    // the backslash are RTF syntax, so they survive only if the writer escapes them.
    doc.paragraphs.push_back({RtfAlign::Left,
                              1440,
                              4320,
                              0,
                              {{"Yem adı\tMiktar (kg/gün)\nİkinci satır: ğüşıöç ĞÜŞİÖÇ", face("Courier New")},
                               {" {ayraç} \\ yol", styled}}});
    doc.paragraphs.push_back({RtfAlign::Left, 0, 0, 0, {}});  // an empty line
    doc.paragraphs.push_back(
        {RtfAlign::Right, 0, 0, -360, {{"Fiyat: 12,50 ₺ — süt 🐄", face("Courier New")}}});
    doc.paragraphs.push_back({RtfAlign::Justify, 0, 0, 0, {{"son", RtfCharFormat{}}}});
    return doc;
}

TEST(RtfDocument, RoundTripKeepsTextFormatsAndParagraphs) {
    const RtfDocument doc = sampleDocument();
    const std::string rtf = navo::writeRtf(doc);
    std::string error;
    const auto back = navo::readRtf(rtf, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->paragraphs.size(), doc.paragraphs.size());
    EXPECT_EQ(*back, doc);
    EXPECT_EQ(back->plainText(), doc.plainText());

    // Only ASCII in the file; Turkish letters carry a Windows-1254 fallback for readers without \u.
    EXPECT_TRUE(
        std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_NE(rtf.find("\\ansicpg1254"), std::string::npos);
    EXPECT_NE(rtf.find("\\u287\\'f0"), std::string::npos);  // ğ
    EXPECT_NE(rtf.find("\\u304\\'dd"), std::string::npos);  // İ
}

TEST(RtfDocument, EmptyAndSingleEmptyParagraphDocumentsRoundTrip) {
    // No paragraph, one empty paragraph and two are different documents, so the count has to
    // survive although there is no text to tell them apart.
    for (const RtfDocument& doc :
         {RtfDocument{}, RtfDocument{{RtfParagraph{}}}, RtfDocument{{RtfParagraph{}, RtfParagraph{}}}}) {
        const auto back = navo::readRtf(navo::writeRtf(doc));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->paragraphs.size(), doc.paragraphs.size());
    }
}

TEST(RtfDocument, ReadsWindows1254BytesByDocumentOrFontCodePage) {
    struct Case {
        const char* name;
        std::string rtf;
        std::string text;
    };
    const Case cases[] = {
        {"document code page",
         "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0 Ya\\'f0 oran\\'fd "
         "\\'de\\'dd\\par}",
         "Yağ oranı Şİ"},
        {"Turkish font in a Western document",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset162 Courier "
         "New;}}"
         "\\f0 caf\\'e9 \\f1 s\\'fct\\par}",
         "café süt"},
        {"no \\u fallback to skip with uc0", "{\\rtf1\\ansi\\uc0 a\\u287 b\\par}", "ağb"},
        {"two fallback characters with uc2", "{\\rtf1\\ansi\\uc2 a\\u351\\'fe?b\\par}", "aşb"},
        {"symbols and escapes", "{\\rtf1\\ansi x\\~y\\-z\\{\\}\\\\\\tab q\\line r\\emdash\\par}",
         "x\xC2\xA0yz{}\\\tq\nr\xE2\x80\x94"},
    };
    for (const Case& c : cases) {
        const auto doc = navo::readRtf(c.rtf);
        ASSERT_TRUE(doc) << c.name;
        EXPECT_EQ(doc->plainText(), c.text) << c.name;
    }
}

TEST(RtfDocument, SkipsDestinationsThatAreNotText) {
    // Font names, styles, document info, the field instruction and picture data must not leak into
    // the text, whereas the field's result is visible and stays. After \cf0 the first space ends
    // the control word and the second is text, which gives the gap before "bağ".
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0\\fmodern Courier New{\\*\\panose 02070309}"
        "{\\*\\falt Courier};}}"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Başlık}{\\author Yazar}}{\\*\\generator Bir program;}"
        "\\viewkind4\\uc1\\pard\\qc\\f0\\fs24\\cf2 Mavi {\\b kal\\u305?n}\\cf0  "
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt ba\\u287?}}\\par"
        "\\pard\\li720\\ri1440\\fi-180 \\plain ikinci\\par"
        "{\\pict\\wmetafile8 0123abcdef}son}";
    std::string error;
    const auto doc = navo::readRtf(rtf, &error);
    ASSERT_TRUE(doc) << error;
    ASSERT_EQ(doc->paragraphs.size(), 3u);
    EXPECT_EQ(doc->paragraphs[0].text(), "Mavi kalın bağ");
    EXPECT_EQ(doc->paragraphs[0].align, RtfAlign::Centre);
    EXPECT_EQ(doc->paragraphs[1].text(), "ikinci");
    EXPECT_EQ(doc->paragraphs[1].leftIndent, 720);
    EXPECT_EQ(doc->paragraphs[1].rightIndent, 1440);
    EXPECT_EQ(doc->paragraphs[1].firstIndent, -180);
    EXPECT_EQ(doc->paragraphs[2].text(), "son");  // after the last \par, before the closing brace

    const RtfRun& blue = doc->paragraphs[0].runs.front();
    EXPECT_EQ(blue.text, "Mavi ");
    EXPECT_EQ(blue.format.face, "Courier New");  // panose and alternative name not in the face
    EXPECT_EQ(blue.format.halfPoints, 24);
    // Entry 0 of the colour table is the empty one before the first semicolon, so red is 1 and
    // \cf2 is blue.
    EXPECT_EQ(blue.format.colour, 0x0000FFu);
    EXPECT_FALSE(blue.format.bold);
    // \b is set inside a group, so bold ends with its closing brace.
    EXPECT_TRUE(doc->paragraphs[0].runs[1].format.bold);
    // \cf0 picks the empty entry, which reads as no colour rather than black.
    EXPECT_FALSE(doc->paragraphs[0].runs.back().format.colour);
}

TEST(RtfDocument, RefusesWhatIsNotRtfAndForgivesLooseBraces) {
    std::string error;
    EXPECT_FALSE(navo::readRtf("Düz metin", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(navo::readRtf(""));

    // 5000 nested groups are well formed but refused, so the depth the reader accepts is bounded.
    const std::string deep = "{\\rtf1 " + std::string(5000, '{') + "x" + std::string(5000, '}') + "}";
    EXPECT_FALSE(navo::readRtf(deep, &error));

    // Surplus closing braces after the document are ignored, and below, a document that ends
    // inside its group still gives the text read so far.
    const auto loose = navo::readRtf("{\\rtf1\\ansi metin\\par}}}");
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->plainText(), "metin");
    const auto unclosed = navo::readRtf("{\\rtf1\\ansi\\ansicpg1254 yar\\'fd");
    ASSERT_TRUE(unclosed);
    EXPECT_EQ(unclosed->plainText(), "yar\xC4\xB1");  // ı
}

}  // namespace
