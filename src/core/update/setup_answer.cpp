#include "core/update/setup_answer.h"

#include <algorithm>
#include <array>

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

// The openings of a markup document, lower-cased; the longest is as long as a BodyStart reads. A page
// may open with a comment before its doctype or its <html> (a template's or an editor's note); no
// setup opens with one.
constexpr std::array<std::string_view, 6> kMarkupOpenings = {"<!doctype", "<html", "<head",
                                                             "<body",     "<?xml", "<!--"};
constexpr std::size_t kOpeningLength = 9;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

}  // namespace

void ResponseHeader::readLine(std::string_view line) {
    if (asciiUpper(line.substr(0, 5)) == "HTTP/") {
        *this = ResponseHeader{};
        return;
    }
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
    for (const char c : bytes) {
        if (done_) return;
        if (coding_ != Coding::Unknown) {
            take(c);
            continue;
        }
        lead_ += c;
        for (const auto& [mark, coding] :
             {std::pair{kUtf8Mark, Coding::Utf8}, std::pair{kUtf16LeMark, Coding::Utf16Le},
              std::pair{kUtf16BeMark, Coding::Utf16Be}}) {
            if (lead_ == mark) {
                coding_ = coding;
                lead_.clear();
                break;
            }
        }
        if (coding_ != Coding::Unknown) continue;
        const bool markPrefix = kUtf8Mark.starts_with(lead_) || kUtf16LeMark.starts_with(lead_) ||
                                kUtf16BeMark.starts_with(lead_);
        if (markPrefix) continue;
        // No byte-order mark: the bytes held back are the body's first characters.
        coding_ = Coding::Utf8;
        const std::string held = std::move(lead_);
        lead_.clear();
        for (const char h : held) take(h);
    }
}

void BodyStart::take(char c) {
    if (coding_ == Coding::Utf16Le || coding_ == Coding::Utf16Be) {
        pendingUnit_ += c;
        if (pendingUnit_.size() < 2) return;
        const auto low = static_cast<unsigned char>(pendingUnit_[coding_ == Coding::Utf16Le ? 0 : 1]);
        const auto high = static_cast<unsigned char>(pendingUnit_[coding_ == Coding::Utf16Le ? 1 : 0]);
        pendingUnit_.clear();
        // A character beyond ASCII opens no markup: it stands for itself as a byte no opening holds.
        c = high == 0 && low < 0x80 ? static_cast<char>(low) : '\x01';
    }
    if (opening_.empty() && isBlank(c)) return;
    opening_ += asciiLower(c);
    if (opening_.front() != '<' || opening_.size() >= kOpeningLength) done_ = true;
}

bool BodyStart::opensMarkup() const {
    // A body shorter than a byte-order mark: its bytes are read as they are.
    if (coding_ == Coding::Unknown && !lead_.empty()) {
        BodyStart plain;
        plain.coding_ = Coding::Utf8;
        plain.feed(lead_);
        return plain.opensMarkup();
    }
    return std::any_of(kMarkupOpenings.begin(), kMarkupOpenings.end(),
                       [this](std::string_view opening) { return opening_.starts_with(opening); });
}

SetupAnswer judgeAnswer(const AnswerFacts& facts) {
    const bool statusOk =
        facts.http ? facts.status == 200 : !facts.bytes || facts.status == 226 || facts.status == 250;
    if (!statusOk) return SetupAnswer::UnexpectedStatus;
    if (facts.contentType && webPageType(*facts.contentType)) return SetupAnswer::WebPage;
    // Coded bytes are not the file's own: refused before the body is looked at.
    if (facts.contentEncoding && !identityEncoding(*facts.contentEncoding)) return SetupAnswer::Compressed;
    if (facts.bodyOpensMarkup) return SetupAnswer::WebPage;
    if (facts.bytes && *facts.bytes == 0) return SetupAnswer::Empty;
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
