#include "core/update/setup_answer.h"

#include <gtest/gtest.h>

#include <array>

#include "support/setup_bodies.h"

namespace {

using navo::AnswerFacts;
using navo::SetupAnswer;

// A body's start fed the whole body at once, and one fed it byte by byte as a slow transfer hands it over.
std::array<navo::BodyStart, 2> fedWholeAndByteByByte(const std::string& body) {
    std::array<navo::BodyStart, 2> starts;
    starts[0].feed(body);
    for (const char b : body) starts[1].feed(std::string_view(&b, 1));
    return starts;
}

// A body opens a markup document by its first characters after a byte-order mark and white space, in
// any letter case and however its bytes arrive; anything else, a setup's own bytes included, does not.
TEST(SetupAnswer, ABodyOpeningMarkupIsAWebPage) {
    struct Case {
        std::string body;
        bool markup;
    };
    const Case cases[] = {
        {"<!DOCTYPE html><html><head><title>Giris</title>", true},
        {"<!doctype HTML>", true},
        {"<HTML>", true},
        {"<html", true},
        {"<head><title>x</title>", true},
        {"<BODY onload=x>", true},
        {"<?xml version=\"1.0\"?><html>", true},
        {" \r\n\t\f<html>", true},
        {"\xEF\xBB\xBF \r\n\t <HTML><head>", true},             // UTF-8 byte-order mark
        {std::string("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), true},  // UTF-16, little end first
        {std::string("\xFE\xFF\0 \0<\0H\0E\0A\0D", 14), true},  // UTF-16, big end first
        {std::string("MZ\x90\0\x03\0\0\0", 8), false},          // a setup program
        {"\xEF\xBB\xBFMZ", false},
        {"<!-- portal -->\n<!DOCTYPE html>", true},  // a page opened by a comment
        {"\xEF\xBB\xBF<!--", true},
        {"<!-", false},
        {"<!-x", false},
        {"<htm", false},
        {"x<html>", false},
        {"", false},
        {"\xEF\xBB", false},
        {"   ", false},
        {std::string("\xFF\xFE<\0h\0", 6) + "\xE7\x00", false},  // a letter beyond ASCII
        // White space of other kinds before the tag: a no-break space (UTF-8, Latin-1, UTF-16) and a
        // vertical tab.
        {"\xC2\xA0<!DOCTYPE html>", true},
        {"\xA0 <html>", true},
        {"\v<!DOCTYPE html>", true},
        {std::string("\xFF\xFE\xA0\0<\0h\0t\0m\0l\0", 14), true},
        {"\xC2<html>", false},
        // UTF-16 without a byte-order mark, either end first.
        {std::string("<\0h\0t\0m\0l\0>\0", 12), true},
        {std::string("\0 \0<\0!\0D\0O\0C\0T\0Y\0P\0E", 20), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        for (const auto& start : fedWholeAndByteByByte(c.body)) EXPECT_EQ(start.opensMarkup(), c.markup);
    }
    // What follows the opening changes nothing.
    navo::BodyStart page;
    page.feed("<html>");
    page.feed(std::string(100000, 'x'));
    EXPECT_TRUE(page.opensMarkup());
}

// Only the last response's fields count: a redirect sent as text/html leaves no type to a final answer
// that names none, a tunnel's answer none to the answer behind it; codings of several lines are joined.
TEST(SetupAnswer, TheHeaderIsTheLastResponses) {
    navo::ResponseHeader header;
    for (const char* line : {"HTTP/1.1 302 Found\r\n", "Content-Type: text/html; charset=iso-8859-1\r\n",
                             "Content-Encoding: gzip\r\n", "Transfer-Encoding: chunked\r\n", "\r\n",
                             "HTTP/1.1 200 OK\r\n", "Content-Length: 5000\r\n", "\r\n"})
        header.readLine(line);
    EXPECT_FALSE(header.contentType());
    EXPECT_FALSE(header.contentEncoding());
    EXPECT_FALSE(header.chunked());

    for (const char* line :
         {"HTTP/1.1 200 Connection established\r\n", "\r\n", "http/2 200\r\n",
          "content-type:  application/xhtml+xml \r\n", "CONTENT-ENCODING: gzip\r\n", "Content-Encoding:\r\n",
          "Content-Encoding: br\r\n", "transfer-encoding: gzip, Chunked\r\n", "\r\n"})
        header.readLine(line);
    EXPECT_EQ(header.contentType(), "application/xhtml+xml");
    EXPECT_EQ(header.contentEncoding(), "gzip, br");
    EXPECT_TRUE(header.chunked());
}

// A setup is binary data: its first 512 bytes (all of a shorter body) hold a control byte of those by
// which web browsers tell binary data from text; a UTF-16 text, with a byte-order mark or without one, is
// judged by its characters. However the bytes arrive.
TEST(SetupAnswer, ASetupIsBinaryAndATextIsNot) {
    struct Case {
        std::string body;
        bool text;
    };
    std::vector<Case> cases = {
        {"Access denied\n", true},
        {"{\"error\":\"unauthorized\"}", true},
        {"<script>window.location='http://portal.example/'</script>", true},
        {"\t\r\n\f\x1B[0m \x7F", true},  // tab, line ends, form feed, escape, delete: text
        {"", true},
        {"Giri\xC5\x9F", true},  // UTF-8
        {"\x01", false},
        {"\v", false},
        {std::string(1, '\0'), false},
        {"\x1C", false},
        {std::string("MZ\x90\0\x03\0", 6), false},
        {std::string(511, 'x') + "\x0E", false},  // the last byte judged
        {std::string(512, 'x') + "\x0E", true},   // past it
        {"\xEF\xBB\xBFtext", true},
        {"\xEF\xBB\xBF\x02", false},
        {navo::test::utf16("Erişim reddedildi.\r\n", true), true},
        {std::string("\xFE\xFF\0E\0r\x01\x5F", 8), true},  // big end first: "Erş"
        {std::string("\xFF\xFE\x03\0", 4), false},         // a control character in UTF-16
        {navo::test::utf16("Sayfa bulunamadı: ş ı ğ\r\n", false), true},
        {std::string("\0\0\0\0", 4), false},
        {std::string("A\0\x01\0", 4), false},
    };
    for (const auto& body : navo::test::textBodies())
        cases.push_back({body.bytes, !body.name.starts_with("vtab")});
    for (const auto& body : navo::test::setupBodies()) cases.push_back({body.bytes, false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        for (const auto& start : fedWholeAndByteByByte(c.body)) {
            EXPECT_EQ(start.holdsText(), c.text);
            EXPECT_EQ(start.complete(), c.body.size() >= navo::kJudgedBytes);
        }
    }
    // The texts that open a web page are told as such; the others, and no setup, open none.
    for (const auto& body : navo::test::textBodies()) {
        navo::BodyStart start;
        start.feed(body.bytes);
        EXPECT_EQ(start.opensMarkup(), body.kind == navo::BodyKind::WebPage) << body.name;
    }
    for (const auto& body : navo::test::setupBodies()) {
        navo::BodyStart start;
        start.feed(body.bytes);
        EXPECT_FALSE(start.opensMarkup()) << body.name;
    }
}

// A body is known by its first bytes, however they arrive: a setup by its format's signature (every
// format taken, a setup shorter than the judged bytes too), a picture and a PDF document by theirs, then
// markup and text; a text may end in NULs or DOS's end-of-file mark, a text of two or four bytes a
// character is read as such with or without a byte-order mark, and anything else is other data.
TEST(SetupAnswer, ABodyIsKnownByItsFirstBytes) {
    using navo::BodyKind;
    struct Case {
        std::string body;
        BodyKind kind;
    };
    std::vector<Case> cases = {
        {"MZ", BodyKind::Text},
        {"M", BodyKind::Text},
        {"PK\x03", BodyKind::Other},                                              // a signature cut short
        {std::string("PK\x05\x06", 4) + std::string(18, '\0'), BodyKind::Other},  // an empty zip's end
        {std::string(257, '\0') + "ustar" + std::string(250, '\0'), BodyKind::Setup},
        {std::string(257, '\0') + "ustar", BodyKind::Other},  // a whole body shorter than the judged bytes
        {std::string(256, '\0') + "ustar" + std::string(251, '\0'), BodyKind::Other},
        {std::string(257, ' ') + "usta", BodyKind::Text},
        {"BMW servisi kapalı.\n", BodyKind::Text},
        {std::string("BM\x3E\0\0\0\0\0\0\0\x3E\0", 12), BodyKind::Picture},
        {std::string("\0\0\x01\0\x01\0\x10\x10", 8), BodyKind::Picture},  // ICO
        {std::string("II*\0\x08\0\0\0", 8), BodyKind::Picture},
        {std::string("\0\0\0\x1C"
                     "ftypavif\0\0\0\0",
                     16),
         BodyKind::Picture},
        {std::string("\0\0\0\x1C"
                     "ftypisom\0\0\0\0",
                     16),
         BodyKind::Other},                                               // a video
        {std::string("RIFF\x24\x08\0\0WAVEfmt ", 16), BodyKind::Other},  // a sound
        {"%PDF-", BodyKind::Pdf},
        {" %PDF-1.4", BodyKind::Text},
        // SVG pictures, after an XML declaration, a comment or a document type (with an internal subset
        // too), in UTF-16 as well; an HTML page that holds one is a page.
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>", BodyKind::Picture},
        {"\xEF\xBB\xBF\r\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Logo -->\n<svg width=\"1\">",
         BodyKind::Picture},
        {"<?xml version=\"1.0\"?><!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\"><svg>",
         BodyKind::Picture},
        {"<!DOCTYPE svg [<!ENTITY a \"<b>\">]>\n<svg\n xmlns=\"http://www.w3.org/2000/svg\">",
         BodyKind::Picture},
        {navo::test::utf16("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>", true),
         BodyKind::Picture},
        {"<?xml version=\"1.0\"?><svgx/>", BodyKind::WebPage},
        {"<?xml version=\"1.0\"", BodyKind::WebPage},
        {"<!DOCTYPE html><html><body><svg/></body></html>", BodyKind::WebPage},
        {"<svg", BodyKind::Text},
        {std::string("Access denied\0\0\x1A", 16), BodyKind::Text},
        {std::string("Access\0denied", 13), BodyKind::Other},
        {std::string(511, 'x') + std::string(1, '\0'), BodyKind::Other},  // not the body's end: binary
        {std::string(510, 'x') + std::string(1, '\0'), BodyKind::Text},
        {std::string("\x1A", 1), BodyKind::Other},
        {navo::test::utf16("Sayfa bulunamadı", false), BodyKind::Text},
        {navo::test::utf16("Доступ запрещён", false), BodyKind::Text},
        {navo::test::utf16("Запрещено", false), BodyKind::Other},  // no blank or mark of the first block
        {navo::test::wideText("Dosya yok.\n", false, 4), BodyKind::Text},
        {navo::test::wideText("Dosya yok.\n", true, 4), BodyKind::Text},
        {navo::test::wideText("<html><body>Yok</body></html>", true, 4), BodyKind::WebPage},
        {navo::test::wideText("<html>", false, 4), BodyKind::WebPage},
    };
    for (const auto& body : navo::test::setupBodies()) cases.push_back({body.bytes, BodyKind::Setup});
    for (const auto& body : navo::test::refusedBodies()) cases.push_back({body.bytes, body.kind});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        for (const auto& start : fedWholeAndByteByByte(c.body)) EXPECT_EQ(start.kind(), c.kind);
    }
}

// A setup opens with its format's signature and goes on as binary data: a control byte among the judged
// bytes beyond the signature (for tar anywhere in its 512-byte header but the "ustar" magic), whose own
// bytes do not count. A text or a page after a signature is told as what it is, and so are bodies that
// hold a signature alone; so is a UTF-16 or UTF-32 text after any signature, and a text in a buffer
// filled with NULs or 1A bytes, whose zeros are no binary data; a run of NULs before a text, or a control
// byte amid it, is. A whole body shorter than the judged bytes is no setup, one of exactly that many is
// judged, and more bytes change nothing.
TEST(SetupAnswer, ASetupGoesOnAsBinaryDataAfterItsSignature) {
    using navo::BodyKind;
    struct Case {
        std::string body;
        BodyKind kind;
        bool opensSetup;
    };
    std::vector<Case> cases = {
        {"MZ" + std::string(509, 'x') + "\x01", BodyKind::Setup, true},  // the last byte judged
        {"MZ" + std::string(510, 'x') + "\x01", BodyKind::Text, false},  // past it
        {"MZ" + std::string(508, 'x') + "\x01", BodyKind::Other, true},  // one byte short of the judged
        {navo::test::literalBytes("PK\x03\x04") + std::string(600, 'x'), BodyKind::Other, false},
        {navo::test::literalBytes("\xFD"
                                  "7zXZ\x00") +
             std::string(600, 'x'),
         BodyKind::Other, false},
        {"\x1F\x8B" + std::string(600, 'x'), BodyKind::Other, false},
        {"\x1F\x8B\x08" + std::string(509, 'x'), BodyKind::Setup, true},  // gzip's method, 08, is binary
        // tar: a control byte before the magic counts as one after it does.
        {std::string(100, 'x') + std::string(1, '\0') + std::string(156, 'x') + "ustar" +
             std::string(250, 'x'),
         BodyKind::Setup, true},
        {std::string(257, 'x') + "ustar" + std::string(249, 'x') + "\x01", BodyKind::Setup, true},
        // A text filling the judged bytes up to a NUL: a text in a zero-filled buffer.
        {std::string(257, 'x') + "ustar" + std::string(249, 'x') + std::string(1, '\0'), BodyKind::Text,
         false},
        {std::string(257, 'x') + "ustar" + std::string(250, 'x'), BodyKind::Text, false},
        {std::string(257, 'x') + "ustar" + std::string(250, 'x') + std::string(1, '\0'), BodyKind::Text,
         false},
    };
    for (const auto& body : navo::test::signatureOpenings(true))
        cases.push_back({body.bytes, body.kind, false});
    for (const auto& body : navo::test::textsAfterSignatures())
        cases.push_back({body.bytes, body.kind, false});
    for (const auto& body : navo::test::binaryAfterSignatures())
        cases.push_back({body.bytes, BodyKind::Setup, true});
    // Random bytes after every signature read as no text of any script, marked or not.
    for (const auto& body : navo::test::randomAfterSignatures(40))
        cases.push_back({body.bytes, BodyKind::Setup, true});
    // ... and so do random bytes that open with a byte-order mark's bytes: binary data is no text in the
    // coding the mark names (characters past Unicode, surrogates out of pairs).
    for (const std::string& mark : {std::string("\xFF\xFE"), std::string("\xFE\xFF"),
                                    std::string("\xFF\xFE\0\0", 4), std::string("\0\0\xFE\xFF", 4)})
        for (const auto& body : navo::test::randomAfterSignatures(40, mark))
            cases.push_back({body.bytes, BodyKind::Setup, true});
    // The same East Asian texts without a signature are texts too.
    for (const auto& [language, words] : navo::test::eastAsianTexts())
        for (const bool mark : {false, true})
            for (const std::size_t width : {std::size_t{2}, std::size_t{4}})
                cases.push_back(
                    {navo::test::wideText(words + words + words, mark, width), BodyKind::Text, false});
    // A text cut within the judged bytes, its zeros the body's end: a text, not other data.
    cases.push_back(
        {navo::test::textsAfterSignatures({"mz"}).front().bytes.substr(0, 300), BodyKind::Text, false});
    for (const auto& body : navo::test::setupBodies()) {
        cases.push_back({body.bytes.substr(0, navo::kJudgedBytes - 1), BodyKind::Other, true});
        cases.push_back({body.bytes.substr(0, navo::kJudgedBytes), BodyKind::Setup, true});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 40));
        for (const auto& start : fedWholeAndByteByByte(c.body)) {
            EXPECT_EQ(start.kind(), c.kind);
            EXPECT_EQ(start.opensSetup(), c.opensSetup);
        }
    }
}

// A chunked body's trailer fields come after the header block's blank line: they neither relabel nor
// recode the answer, and the next response's block counts again.
TEST(SetupAnswer, TrailerFieldsAreNoHeaderFields) {
    navo::ResponseHeader header;
    for (const char* line :
         {"HTTP/1.1 200 OK\r\n", "Content-Type: text/html\r\n", "Transfer-Encoding: chunked\r\n", "\r\n",
          "Content-Type: application/octet-stream\r\n", "Content-Encoding: gzip\r\n", "\r\n"})
        header.readLine(line);
    EXPECT_EQ(header.contentType(), "text/html");
    EXPECT_FALSE(header.contentEncoding());
    EXPECT_TRUE(header.chunked());
    for (const char* line :
         {"HTTP/1.1 200 OK\n", "Transfer-Encoding: chunked\n", "\n", "Content-Type: text/html\n"})
        header.readLine(line);
    EXPECT_FALSE(header.contentType());
}

TEST(SetupAnswer, LabelsAndCodings) {
    for (const char* page : {"text/html", "TEXT/HTML; charset=utf-8", " application/xhtml+xml ;q=1"})
        EXPECT_TRUE(navo::webPageType(page)) << page;
    for (const char* other : {"application/octet-stream", "text/plain", "text/htmlx", "", "application/xml"})
        EXPECT_FALSE(navo::webPageType(other)) << other;
    for (const char* plain : {"", "identity", "Identity", " identity , IDENTITY ", ","})
        EXPECT_TRUE(navo::identityEncoding(plain)) << plain;
    for (const char* coded : {"gzip", "deflate", "br", "identity, gzip", "x-gzip"})
        EXPECT_FALSE(navo::identityEncoding(coded)) << coded;
    EXPECT_EQ(navo::compressedAnswer(" gzip "), "Sunucu dosyayı sıkıştırılmış gönderdi (gzip).");
}

// The final answer is judged by its status, then its coding, its length and its first bytes; a body read
// is a setup only by its own bytes, whatever its label, but for a gzip or zstd body under a web page's
// label (a page whose content coding was lost). The label names what came when it is no setup, and a size
// question refuses nothing on it.
TEST(SetupAnswer, TheFinalAnswerIsJudgedInOrder) {
    const std::string setup = navo::test::setupBodies().front().bytes;
    const std::string page = "<!DOCTYPE html><html><head><title>Giris</title>";
    const std::string gif = navo::test::otherBodies().front().bytes;
    const auto setupOf = [](const char* name) {
        for (const auto& body : navo::test::setupBodies())
            if (body.name == name) return body.bytes;
        return std::string();
    };
    const std::string gzip = setupOf("setup.gz");
    const std::string zstd = setupOf("setup.zst");
    const std::string pdf = navo::test::otherBodies()[4].bytes;
    const std::string opened = navo::test::signatureOpenings().front().bytes;  // "MZ hatası: ..."
    struct Case {
        long status;
        std::optional<std::string> type, coding;
        std::optional<std::string> body;  // none: no body read (a size question)
        SetupAnswer answer;
        bool http = true;
        bool firstBytesOnly = false;
    };
    const Case cases[] = {
        {200, std::nullopt, std::nullopt, setup, SetupAnswer::Setup},
        {200, "application/octet-stream", "identity", std::nullopt, SetupAnswer::Setup},  // HEAD
        {204, "text/html", "gzip", "", SetupAnswer::UnexpectedStatus},
        {304, std::nullopt, std::nullopt, std::nullopt, SetupAnswer::UnexpectedStatus},
        {302, "text/html", std::nullopt, page, SetupAnswer::UnexpectedStatus},  // a redirect not followed
        {200, "text/html", "gzip", "", SetupAnswer::WebPage},
        {200, "text/html", "gzip", std::nullopt, SetupAnswer::WebPage},
        // Labelled a web page: the body decides, but for a gzip or zstd body.
        {200, "text/html", std::nullopt, setup, SetupAnswer::Setup},
        {200, "application/xhtml+xml", std::nullopt, std::nullopt, SetupAnswer::Setup},
        {200, "text/html", std::nullopt, gzip, SetupAnswer::WebPage},
        {200, "application/xhtml+xml; charset=utf-8", std::nullopt, zstd, SetupAnswer::WebPage},
        {200, "text/plain", std::nullopt, gzip, SetupAnswer::Setup},
        {200, std::nullopt, std::nullopt, zstd, SetupAnswer::Setup},
        {200, "text/html", std::nullopt, gif, SetupAnswer::Picture},
        {200, "text/html", std::nullopt, pdf, SetupAnswer::PdfDocument},
        {200, "text/html", std::nullopt, "Access denied\n", SetupAnswer::WebPage},
        {200, "text/html", std::nullopt, opened, SetupAnswer::WebPage},
        {200, "text/html", std::nullopt, "", SetupAnswer::Empty},
        {200, "text/plain", std::nullopt, opened, SetupAnswer::Text},
        {200, "image/gif", std::nullopt, "MZ", SetupAnswer::Text},
        {200, "application/octet-stream", "gzip", page, SetupAnswer::Compressed},
        {200, std::nullopt, "deflate", std::nullopt, SetupAnswer::Compressed},
        {200, "text/plain", std::nullopt, page, SetupAnswer::WebPage},
        {200, "application/octet-stream", std::nullopt, page, SetupAnswer::WebPage},
        {200, "application/xhtml+xml", std::nullopt, page, SetupAnswer::WebPage},
        {200, std::nullopt, std::nullopt, page, SetupAnswer::WebPage},
        {200, std::nullopt, std::nullopt, "", SetupAnswer::Empty},
        {200, std::nullopt, std::nullopt, std::nullopt, SetupAnswer::Setup},
        {200, "text/plain", std::nullopt, "Access denied\n", SetupAnswer::Text},
        {200, "image/gif", std::nullopt, gif, SetupAnswer::Picture},
        {200, "application/octet-stream", std::nullopt, gif, SetupAnswer::Picture},
        {200, "image/gif", std::nullopt, setup, SetupAnswer::Setup},  // the format, not the label
        {200, "application/pdf", std::nullopt, "%PDF-1.7\n%\xE2\xE3", SetupAnswer::PdfDocument},
        {200, std::nullopt, std::nullopt, std::string("\x13\x37\0\x01", 4), SetupAnswer::OtherData},
        // FTP: the reply that closed the transfer, when there was one.
        {226, std::nullopt, std::nullopt, setup, SetupAnswer::Setup, false},
        {250, std::nullopt, std::nullopt, "", SetupAnswer::Empty, false},
        {451, std::nullopt, std::nullopt, setup, SetupAnswer::UnexpectedStatus, false},
        {213, std::nullopt, std::nullopt, std::nullopt, SetupAnswer::Setup, false},
        {226, std::nullopt, std::nullopt, page, SetupAnswer::WebPage, false},
        {226, std::nullopt, std::nullopt, "Access denied\n", SetupAnswer::Text, false},
        {226, std::nullopt, std::nullopt, gif, SetupAnswer::Picture, false},
        // Only the first bytes asked for take a 206 (and an FTP transfer stopped after them).
        {206, "application/octet-stream", std::nullopt, setup.substr(0, 512), SetupAnswer::Setup, true, true},
        {206, "application/octet-stream", std::nullopt, "Access denied\n", SetupAnswer::Text, true, true},
        {206, "application/octet-stream", std::nullopt, setup.substr(0, 512), SetupAnswer::UnexpectedStatus},
        {150, std::nullopt, std::nullopt, setup.substr(0, 512), SetupAnswer::Setup, false, true},
        {150, std::nullopt, std::nullopt, setup.substr(0, 512), SetupAnswer::UnexpectedStatus, false},
        {404, "application/octet-stream", std::nullopt, setup.substr(0, 512), SetupAnswer::UnexpectedStatus,
         true, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        AnswerFacts f;
        f.http = c.http;
        f.status = c.status;
        f.contentType = c.type;
        f.contentEncoding = c.coding;
        f.firstBytesOnly = c.firstBytesOnly;
        if (c.body) {
            f.bytes = c.body->size();
            f.body.feed(*c.body);
        }
        EXPECT_EQ(navo::judgeAnswer(f), c.answer) << "case " << i;
    }
}

}  // namespace
