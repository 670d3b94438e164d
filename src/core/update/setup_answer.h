// The rule by which the update client takes a server's answer for a setup, apart from the transfer
// library: every download and every size question (the update window's and the start-up check's)
// judges its final answer here. An answer is a setup only when it is the final answer 200 (FTP: a
// transfer the server reported complete), its bytes come as they are (no Content-Encoding but
// identity), it is no web page by its label (text/html, application/xhtml+xml) nor by its first bytes,
// it holds at least one byte, and it is binary data: a setup (a .deb, an ELF or PE program, a zip, gzip
// or xz archive) holds a control byte within its first 512 bytes, which no text does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace navo {

// The fields of the last response among the header lines of a transfer, read line by line as they
// come: a status line ("HTTP/1.1 200 OK") starts a new response (a redirect's next hop, the answer
// behind a proxy's tunnel, the final answer after an interim 100), so that only the final answer's
// fields count. Only the header block counts: the lines after its closing blank line (the trailer
// fields of a chunked body) are no header fields.
class ResponseHeader {
  public:
    // Takes one header line as the transfer library hands it over (with its line end).
    void readLine(std::string_view line);
    // The media type as the answer gave it ("text/html; charset=utf-8"); none when it gave none.
    const std::optional<std::string>& contentType() const { return contentType_; }
    // The content codings ("gzip"), several lines joined with ", "; none when it gave none.
    const std::optional<std::string>& contentEncoding() const { return contentEncoding_; }
    // Whether the body is chunked: it ends with a mark of its own, so a cut body is seen as cut.
    bool chunked() const { return chunked_; }

  private:
    std::optional<std::string> contentType_;
    std::optional<std::string> contentEncoding_;
    bool chunked_ = false;
    bool blockEnded_ = false;  // the blank line after the fields came: what follows is no header
};

// How many of a body's first bytes tell what it holds (as web browsers judge them).
inline constexpr std::size_t kJudgedBytes = 512;

// The first bytes of a body (its first `kJudgedBytes`, all of a shorter one), as far as they tell what
// the body holds. Fed as the bytes arrive; it keeps no more than those bytes.
//  - Markup: after a byte-order mark (UTF-8 or UTF-16) and white space (no-break spaces and vertical
//    tabs too), "<!doctype", "<html", "<head", "<body", "<?xml" or a comment ("<!--"), in any letter
//    case.
//  - Text: no binary byte (00-08, 0B, 0E-1A, 1C-1F, the bytes by which web browsers tell binary data
//    from text). A UTF-16 text, with a byte-order mark or without one (most of its characters have a
//    zero byte beside them), is judged by its characters: text when none of them is such a control
//    character.
class BodyStart {
  public:
    void feed(std::string_view bytes);
    // Whether the bytes fed so far open a markup document.
    bool opensMarkup() const;
    // Whether the bytes fed so far are text, not binary data (true for no byte at all).
    bool holdsText() const;
    // Whether all the bytes that tell what the body holds have come.
    bool complete() const { return first_.size() >= kJudgedBytes; }

  private:
    std::string first_;
};

// What a final answer is, as a setup.
enum class SetupAnswer {
    Setup,
    UnexpectedStatus,  // a final answer other than HTTP 200 (FTP: no 226 or 250 closing a transfer)
    WebPage,           // a web page by its label or by its first bytes
    Text,              // text, not binary data, by its first bytes
    Compressed,        // a Content-Encoding other than identity: the bytes are not the file's own
    Empty,             // no byte at all
};

// What is known of a final answer when it is judged.
struct AnswerFacts {
    bool http = true;
    long status = 0;  // the final HTTP status, or the FTP reply that closed the transfer
    std::optional<std::string> contentType;
    std::optional<std::string> contentEncoding;
    // The body, when it was read (a download, a count, its first bytes); none for a size question
    // answered by HEAD, FTP SIZE or the like.
    std::optional<std::uint64_t> bytes;
    bool bodyOpensMarkup = false;
    bool bodyIsText = false;
    // Only the body's first bytes were asked for: an HTTP 206 (the answer to a range) counts as 200, and
    // an FTP transfer stopped after them as complete.
    bool firstBytesOnly = false;
};

// Judges the final answer: its status first, then its label, its coding, whether its first bytes open
// markup, its length, and whether its first bytes are text.
SetupAnswer judgeAnswer(const AnswerFacts& facts);

// Whether a media type ("text/html; charset=utf-8") is a web page's: text/html or application/xhtml+xml.
bool webPageType(std::string_view type);
// Whether a Content-Encoding leaves the bytes as they are: empty, or "identity" in every item.
bool identityEncoding(std::string_view coding);

// "Sunucu dosyayı sıkıştırılmış gönderdi (gzip)." with the coding as the server named it.
std::string compressedAnswer(std::string_view coding);

}  // namespace navo
