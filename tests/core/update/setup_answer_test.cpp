#include "core/update/setup_answer.h"

#include <gtest/gtest.h>

namespace {

using navo::AnswerFacts;
using navo::SetupAnswer;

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        navo::BodyStart whole;
        whole.feed(c.body);
        EXPECT_EQ(whole.opensMarkup(), c.markup);
        navo::BodyStart byteByByte;
        for (const char b : c.body) byteByByte.feed(std::string_view(&b, 1));
        EXPECT_EQ(byteByByte.opensMarkup(), c.markup);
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

// The final answer is judged by its status, then its label, its coding, its first bytes and its length.
TEST(SetupAnswer, TheFinalAnswerIsJudgedInOrder) {
    const auto facts = [](long status, std::optional<std::string> type, std::optional<std::string> coding,
                          std::optional<std::uint64_t> bytes, bool markup, bool http = true) {
        AnswerFacts f;
        f.http = http;
        f.status = status;
        f.contentType = std::move(type);
        f.contentEncoding = std::move(coding);
        f.bytes = bytes;
        f.bodyOpensMarkup = markup;
        return f;
    };
    struct Case {
        AnswerFacts facts;
        SetupAnswer answer;
    };
    const Case cases[] = {
        {facts(200, std::nullopt, std::nullopt, 5000u, false), SetupAnswer::Setup},
        {facts(200, "application/octet-stream", "identity", std::nullopt, false), SetupAnswer::Setup},
        {facts(204, "text/html", "gzip", 0u, true), SetupAnswer::UnexpectedStatus},
        {facts(200, "text/html", "gzip", 0u, false), SetupAnswer::WebPage},
        {facts(200, "application/xhtml+xml", std::nullopt, std::nullopt, false), SetupAnswer::WebPage},
        {facts(200, "application/octet-stream", "gzip", 3301028u, true), SetupAnswer::Compressed},
        {facts(200, std::nullopt, "deflate", std::nullopt, false), SetupAnswer::Compressed},
        {facts(200, "text/plain", std::nullopt, 2187u, true), SetupAnswer::WebPage},
        {facts(200, std::nullopt, std::nullopt, 2187u, true), SetupAnswer::WebPage},
        {facts(200, std::nullopt, std::nullopt, 0u, false), SetupAnswer::Empty},
        {facts(200, std::nullopt, std::nullopt, std::nullopt, false), SetupAnswer::Setup},  // HEAD
        // FTP: the reply that closed the transfer, when there was one.
        {facts(226, std::nullopt, std::nullopt, 5000u, false, false), SetupAnswer::Setup},
        {facts(250, std::nullopt, std::nullopt, 0u, false, false), SetupAnswer::Empty},
        {facts(451, std::nullopt, std::nullopt, 5000u, false, false), SetupAnswer::UnexpectedStatus},
        {facts(213, std::nullopt, std::nullopt, std::nullopt, false, false), SetupAnswer::Setup},
        {facts(226, std::nullopt, std::nullopt, 900u, true, false), SetupAnswer::WebPage},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(navo::judgeAnswer(cases[i].facts), cases[i].answer) << "case " << i;
}

}  // namespace
