// The rule by which the update client takes a server's answer for a setup, apart from the transfer
// library: every download and every size question (the update window's and the start-up check's)
// judges its final answer here. An answer is a setup only when it is the final answer 200 (FTP: a
// transfer the server reported complete), its bytes come as they are (no Content-Encoding but
// identity), and its body is a setup by the file's own bytes: at least the judged bytes long, opening
// with the signature of a setup format (a Debian or RPM package, an ELF or Windows program, a Windows
// installer, a zip, gzip, xz, bzip2, zstd, 7z or tar archive, a Snap package) and going on as binary
// data. The label decides nothing but for one case: under a web page's label a body that opens as a
// gzip or zstd archive is that page, sent with a content coding whose header line was lost. Anything
// else is refused, and what came is told where the first bytes show it: a web page, a picture, a PDF
// document, a text.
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

// What a body's first bytes show it to be.
enum class BodyKind {
    Setup,    // a setup format: its signature, and binary data beyond it
    WebPage,  // a markup document
    Picture,  // a GIF, PNG, JPEG, WebP, BMP, ICO, TIFF, AVIF, HEIF or SVG picture
    Pdf,      // a PDF document
    Text,     // a text of any other kind
    Other,    // binary data of no setup format
};

// The first bytes of a body (its first `kJudgedBytes`, all of a shorter one), as far as they tell what
// the body holds. Fed as the bytes arrive; it keeps no more than those bytes.
//  - Setup: the body opens with a setup format's signature: "!<arch>\n" (a Debian package), ED AB EE DB
//    (RPM), 7F "ELF" (an ELF program, an AppImage among them), "MZ" (a Windows program), D0 CF 11 E0 A1
//    B1 1A E1 (a Windows installer), "PK" 03 04 (zip), 1F 8B (gzip), FD "7zXZ" 00 (xz), "BZh" (bzip2),
//    28 B5 2F FD (zstd), "7z" BC AF 27 1C (7z), "hsqs" (a Snap package), or "ustar" at byte 257 (tar);
//    and the judged bytes beyond the signature hold a binary byte (below), as every real setup's header
//    fields or compressed data do within them and a text that opens with the same letters ("MZ hatası")
//    does not. For tar every byte of its 512-byte header but the magic counts. The bytes beyond the
//    signature are also read as a body without one is: when they are a UTF-16 or UTF-32 text by its
//    characters, or a text that fills them up to a run of only NULs and 1A bytes (an error message in a
//    zero-filled buffer), the body is a text, its zeros notwithstanding. A whole body shorter than the
//    judged bytes is never taken for a setup.
//  - Picture: a GIF, PNG, JPEG, WebP, BMP, ICO, TIFF, AVIF or HEIF picture by its signature, or an SVG
//    picture (an XML document whose first element is <svg>).
//  - Markup: after a byte-order mark (UTF-8, UTF-16 or UTF-32) and white space (no-break spaces and
//    vertical tabs too), "<!doctype", "<html", "<head", "<body", "<?xml" or a comment ("<!--"), in any
//    letter case.
//  - Text: no binary byte (00-08, 0B, 0E-1A, 1C-1F, the bytes by which web browsers tell binary data
//    from text), but for NULs and DOS end-of-file marks (1A) that end a body shorter than the judged
//    bytes. A UTF-16 or UTF-32 text, with a byte-order mark or without one, is judged by its characters:
//    text when none of them is such a control character; without a mark its characters must also be
//    those of one script: some within the first 256 characters (blanks, punctuation, line ends) and
//    most within those and the block of 256 of one alphabet (Latin with Turkish letters, Greek,
//    Cyrillic, Hebrew, Arabic ...), which the code units of binary data are not.
class BodyStart {
  public:
    void feed(std::string_view bytes);
    // What the bytes fed so far show the body to be, when they are all of it or its first
    // `kJudgedBytes`: a setup first, then a picture, a PDF document, markup, text. A body that opens as a
    // setup does but ends within the judged bytes is other data.
    BodyKind kind() const;
    // Whether the bytes fed so far open as a setup does: a setup format's signature, and a binary byte
    // among the bytes beyond it, which are no text (see above).
    bool opensSetup() const;
    // Whether the bytes fed so far open with the signature of a format a content coding makes too
    // (gzip, zstd).
    bool opensContentCoding() const;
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
    WebPage,           // a web page by its first bytes, or a body of no setup under a web page's label
    Picture,           // a picture, by its first bytes
    PdfDocument,       // a PDF document, by its first bytes
    Text,              // text, by its first bytes
    OtherData,         // binary data without a setup format's signature
    Compressed,        // a Content-Encoding other than identity: the bytes are not the file's own
    Empty,             // no byte at all
};

// What is known of a final answer when it is judged.
struct AnswerFacts {
    bool http = true;
    long status = 0;  // the final HTTP status, or the FTP reply that closed the transfer
    std::optional<std::string> contentType;
    std::optional<std::string> contentEncoding;
    // How many bytes of the body were read (a download, a count, its first bytes); none for a size
    // question answered by HEAD, FTP SIZE or the like.
    std::optional<std::uint64_t> bytes;
    BodyStart body;  // the first bytes of the body read
    // Only the body's first bytes were asked for: an HTTP 206 (the answer to a range) counts as 200, and
    // an FTP transfer stopped after them as complete.
    bool firstBytesOnly = false;
};

// Judges the final answer: its status first, then its coding, its length and what its first bytes are,
// with its label only naming what came. A body read is a setup only by its own bytes (see BodyStart),
// under any label but a gzip or zstd body under a web page's; an answer without a body read (a size
// question) passes on its status and coding.
SetupAnswer judgeAnswer(const AnswerFacts& facts);

// Whether a media type ("text/html; charset=utf-8") is a web page's: text/html or application/xhtml+xml.
bool webPageType(std::string_view type);
// Whether a Content-Encoding leaves the bytes as they are: empty, or "identity" in every item.
bool identityEncoding(std::string_view coding);

// "Sunucu dosyayı sıkıştırılmış gönderdi (gzip)." with the coding as the server named it.
std::string compressedAnswer(std::string_view coding);

}  // namespace navo
