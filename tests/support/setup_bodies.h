// What a server may send in a setup's place, and setups of the kinds the program takes, for the tests of
// the rule that a body is a setup only when it opens with a setup format's signature.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/update/setup_answer.h"
#include "support/file_bytes.h"

namespace navo::test {

// A body a test server sends, written under `name` into its folder, and what its first bytes show.
struct Body {
    std::string name;
    std::string bytes;
    BodyKind kind = BodyKind::Setup;
};

// The bytes of a literal, the NULs in it included.
template <std::size_t N>
std::string literalBytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// `head` followed by bytes of every value, as compressed data and machine code hold them, up to `size`. A
// made-up setup (no head given) opens with a Windows program's signature.
inline std::string withBinaryTail(std::string head, std::size_t size) {
    if (head.empty()) head = "MZ";
    for (std::size_t i = head.size(); i < size; ++i) head += static_cast<char>((i * 7 + 3) % 251);
    return head;
}

// `text` (UTF-8, none of its characters past U+FFFF) as UTF-16 or UTF-32, the low byte first (the high
// byte first with `bigEnd`), with the byte-order mark or without it. Turkish letters such as "ş" (U+015F)
// and "ı" (U+0131), Cyrillic ones (U+0400 to U+04FF) and East Asian ones have a high byte that is not zero.
inline std::string wideText(const std::string& text, bool mark, std::size_t width, bool bigEnd = false) {
    std::string wide;
    const auto put = [&wide, width, bigEnd](unsigned unit) {
        for (std::size_t k = 0; k < width; ++k)
            wide += static_cast<char>((unit >> (8u * (bigEnd ? width - 1 - k : k))) & 0xFFu);
    };
    if (mark) put(0xFEFFu);
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(text[i]);
        const auto next = [&text, &i] { return static_cast<unsigned char>(text[++i]) & 0x3Fu; };
        if ((unit & 0xE0u) == 0xC0u && i + 1 < text.size()) {
            unit = ((unit & 0x1Fu) << 6u) | next();
        } else if ((unit & 0xF0u) == 0xE0u && i + 2 < text.size()) {
            unit = (unit & 0x0Fu) << 12u;
            unit |= next() << 6u;
            unit |= next();
        }
        put(unit);
    }
    return wide;
}
inline std::string utf16(const std::string& text, bool mark) {
    return wideText(text, mark, 2);
}

// Texts a portal, a proxy or a misconfigured site sends instead of the setup; none is a setup.
inline std::vector<Body> textBodies() {
    std::string script =
        "<script>window.location='http://portal.example/login?next=%2Fguncelleme%2FNQvz27-setup.exe'"
        "</script>\n<noscript><a href=\"http://portal.example/login\">Giriş</a></noscript>\n";
    script += std::string(2241 - script.size() - 1, ' ') + "\n";
    const std::string page =
        "<!DOCTYPE html><html><head><title>Giriş</title></head><body>Oturum açın</body></html>\n";
    return {
        {"script.htm", script, BodyKind::Text},
        {"meta.htm", "<meta http-equiv=\"refresh\" content=\"0; url=http://portal.example/login\">\n",
         BodyKind::Text},
        {"title.htm", "<title>Oturum</title>\n<p>Devam etmek için oturum açın.</p>\n", BodyKind::Text},
        {"error.json", "{\"error\":\"unauthorized\",\"message\":\"Oturum açılmadı\",\"status\":401}\n",
         BodyKind::Text},
        {"denied.txt", "Access denied\n", BodyKind::Text},
        {"utf16.htm",
         utf16("<!DOCTYPE html><html><head><title>Giriş</title></head><body>Sayfa bulunamadı"
               "</body></html>\r\n",
               false),
         BodyKind::WebPage},
        {"utf16mark.txt", utf16("Erişim reddedildi. Lütfen oturum açın.\r\n", true), BodyKind::Text},
        {"nbsp.htm", "\xC2\xA0" + page, BodyKind::WebPage},
        {"vtab.htm", "\v" + page, BodyKind::WebPage},
        // An installer that is a shell script with its payload after it: its first 512 bytes are text.
        {"install.sh",
         withBinaryTail("#!/bin/sh\n# NAVO_Qvz kurulumu\n" + std::string(600, '#') + "\nexit 0\n", 4000),
         BodyKind::Text},
    };
}

// What a pixel or ad server, a site's error handler or a mislabelled link sends that is neither a setup
// nor a plain text: pictures, PDF documents, texts closed by a control byte, texts of two or four bytes a
// character, and binary data of no setup format.
inline std::vector<Body> otherBodies() {
    // The 1x1 GIF a DNS sinkhole's pixel server answers every address with (42 bytes).
    const std::string gif = literalBytes(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF\x21\xF9\x04\x01\x00\x00\x00\x00\x2C"
        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x01\x44\x00\x3B");
    // A 1x1 PNG (68 bytes, its checksums right).
    const std::string png = literalBytes(
        "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
        "\x08\x06\x00\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0B\x49\x44\x41\x54\x78\xDA\x63\x60\x00\x02\x00"
        "\x00\x05\x00\x01\xE9\xFA\xDC\xD8\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82");
    return {
        {"pixel.gif", gif, BodyKind::Picture},
        {"pixel.png", png, BodyKind::Picture},
        {"photo.jpg",
         withBinaryTail(literalBytes("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01"), 837),
         BodyKind::Picture},
        {"image.webp", withBinaryTail(literalBytes("RIFF\x2A\x01\x00\x00WEBPVP8 \x1E\x01\x00\x00"), 306),
         BodyKind::Picture},
        {"binary.pdf",
         withBinaryTail("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Length 900 >>\nstream\n", 1200),
         BodyKind::Pdf},
        {"text.pdf",
         "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n" + std::string(600, ' ') +
             "\n%%EOF\n",
         BodyKind::Pdf},
        {"denied-eof.txt", "Access denied\r\n\x1A", BodyKind::Text},
        {"error-nul.json", literalBytes("{\"error\":\"forbidden\",\"status\":403}\x00"), BodyKind::Text},
        {"cyrillic.txt", utf16("Доступ запрещён. Войдите в систему.\r\n", false), BodyKind::Text},
        {"utf32.txt", wideText("Erişim reddedildi.\r\n", false, 4), BodyKind::Text},
        {"utf32mark.txt", wideText("Доступ запрещён.\r\n", true, 4), BodyKind::Text},
        {"unknown.bin", withBinaryTail(literalBytes("\x13\x37\xC0\xDE\x00\x01"), 3000), BodyKind::Other},
        // A text head whose first control byte is the last one judged: binary data of no setup format.
        {"late.bin", std::string(511, 'x') + withBinaryTail("\x01", 2000), BodyKind::Other},
        // A whole body that opens as a setup does, shorter than the bytes judged: no setup is that small.
        {"small.gz", withBinaryTail(literalBytes("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03"), 60),
         BodyKind::Other},
    };
}

// Everything no setup: the texts and the other bodies.
inline std::vector<Body> refusedBodies() {
    std::vector<Body> all = textBodies();
    for (auto& body : otherBodies()) all.push_back(std::move(body));
    return all;
}

// Made-up setups of every format the program takes, each opening with its format's signature and going on
// with binary data; the Debian package's first 132 bytes and the tar archive's file name are text.
inline std::vector<Body> setupBodies() {
    const std::string debian =
        "!<arch>\ndebian-binary   1734000000  0     0     100644  4         `\n2.0\n"
        "control.tar.xz  1734000000  0     0     100644  1800      `\n";
    std::string tar(512, '\0');
    tar.replace(0, 16, "NQvz27/setup.bin");
    tar.replace(257, 8, literalBytes("ustar\x00\x30\x30"));
    return {
        {"setup.deb", withBinaryTail(debian + literalBytes("\xFD\x37zXZ\x00"), 3000)},
        {"setup.rpm", withBinaryTail(literalBytes("\xED\xAB\xEE\xDB\x03\x00\x00\x00\x00\x01"), 3000)},
        {"setup.elf",
         withBinaryTail(literalBytes("\x7F\x45LF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00"), 3000)},
        // An AppImage is an ELF program with "AI" 02 in its header.
        {"setup.AppImage",
         withBinaryTail(literalBytes("\x7F\x45LF\x02\x01\x01\x00\x41I\x02\x00\x00\x00\x00\x00"), 3000)},
        {"setup.exe",
         withBinaryTail(literalBytes("MZ\x90\x00\x03\x00\x00\x00\x04\x00\x00\x00\xFF\xFF\x00\x00"), 3000)},
        {"setup.msi", withBinaryTail(literalBytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00\x00\x00"), 3000)},
        {"setup.gz", withBinaryTail(literalBytes("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03"), 3000)},
        {"setup.xz", withBinaryTail(literalBytes("\xFD\x37zXZ\x00\x00\x04\xE6\xD6\xB4\x46"), 3000)},
        {"setup.zip",
         withBinaryTail(literalBytes("PK\x03\x04\x14\x00\x00\x00\x08\x00") + "NQvz27/setup.bin", 3000)},
        {"setup.bz2", withBinaryTail("BZh91AY&SY", 3000)},
        {"setup.zst", withBinaryTail(literalBytes("\x28\xB5\x2F\xFD\x04\x58"), 3000)},
        {"setup.7z", withBinaryTail(literalBytes("7z\xBC\xAF\x27\x1C\x00\x04"), 3000)},
        {"setup.snap", withBinaryTail(literalBytes("hsqs\x10\x00\x00\x00"), 3000)},
        {"setup.tar", withBinaryTail(tar, 3000)},
    };
}

// `signature` followed by `tail` repeated up to `size` bytes.
inline std::string openedWith(const std::string& signature, const std::string& tail, std::size_t size) {
    std::string body = signature;
    while (body.size() < size) body += tail;
    return body;
}

// Texts and pages that open with a setup format's signature and go on without a binary byte (an error
// message that begins "MZ", a log-in page after a zip's or a gzip's signature, a text with "ustar" at its
// byte 257), and bodies of two or three bytes that hold a signature and no more. None is a setup. A text
// is told as such, or as other data where the signature's own bytes hold a control byte (zip's 03 04,
// gzip's 1F, xz's 00, 7z's 1C, the installer's 1A). With `bothTails`, each signature is followed by a
// text and by a page; else by one of them.
inline std::vector<Body> signatureOpenings(bool bothTails = false) {
    const std::string text = " hatası: erişim reddedildi. Lütfen sistem yöneticinize başvurun.\r\n";
    const std::string page =
        "<!DOCTYPE html><html><head><title>Giriş</title></head><body><form action=\"/login\">"
        "<input name=\"kullanici\"></form></body></html>\n";
    struct Opening {
        const char* name;
        std::string signature;
        bool page;
        BodyKind kind;
    };
    const Opening openings[] = {
        {"mz", "MZ", false, BodyKind::Text},
        {"arch", "!<arch>\n", false, BodyKind::Text},
        {"rpm", "\xED\xAB\xEE\xDB", false, BodyKind::Text},
        {"elf", "\x7F\x45LF", false, BodyKind::Text},
        {"msi", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", true, BodyKind::Other},
        {"zip", "PK\x03\x04", true, BodyKind::Other},
        {"gzip", "\x1F\x8B", true, BodyKind::Other},
        {"xz", literalBytes("\xFD\x37zXZ\x00"), false, BodyKind::Other},
        {"bzip2", "BZh", false, BodyKind::Text},
        {"zstd", "\x28\xB5\x2F\xFD", true, BodyKind::Text},
        {"7z", "7z\xBC\xAF\x27\x1C", false, BodyKind::Other},
        {"snap", "hsqs", false, BodyKind::Text},
        // "ustar" at byte 257 amid a text.
        {"tar", std::string(openedWith("Yedek listesi", text, 257), 0, 257) + "ustar", false, BodyKind::Text},
    };
    std::vector<Body> bodies;
    for (const auto& o : openings)
        for (const bool withPage : {o.page, !o.page}) {
            if (withPage != o.page && !bothTails) continue;
            bodies.push_back({std::string(o.name) + (withPage ? "-opened.htm" : "-opened.txt"),
                              openedWith(o.signature, withPage ? page : text, 1100), o.kind});
        }
    bodies.push_back({"two.mz", "MZ", BodyKind::Text});
    bodies.push_back({"two.gz", "\x1F\x8B", BodyKind::Other});
    bodies.push_back({"three.bz2", "BZh", BodyKind::Text});
    return bodies;
}

// The signatures of every setup format taken, each as a body opens with it; tar's "ustar" stands at its
// byte 257, after `head`.
inline std::vector<std::pair<std::string, std::string>> setupSignatures(const std::string& head) {
    std::string tar = head;
    tar.resize(257, ' ');
    return {{"mz", "MZ"},
            {"arch", "!<arch>\n"},
            {"rpm", "\xED\xAB\xEE\xDB"},
            {"elf", "\x7F\x45LF"},
            {"msi", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"},
            {"zip", "PK\x03\x04"},
            {"gzip", "\x1F\x8B"},
            {"xz", literalBytes("\xFD\x37zXZ\x00")},
            {"bzip2", "BZh"},
            {"zstd", "\x28\xB5\x2F\xFD"},
            {"7z", "7z\xBC\xAF\x27\x1C"},
            {"snap", "hsqs"},
            {"tar", tar + "ustar"}};
}

// Error messages in Chinese, Japanese and Korean, whose letters lie far beyond the first 256 characters,
// each with its own script's punctuation, named by their language.
inline std::vector<std::pair<std::string, std::string>> eastAsianTexts() {
    return {{"zh", "错误：访问被拒绝。请与系统管理员联系，您的会话已关闭。\r\n"},
            {"ja", "エラー：アクセスが拒否されました。システム管理者に連絡してください。\r\n"},
            {"ko", "오류: 접근이 거부되었습니다. 시스템 관리자에게 문의하십시오.\r\n"}};
}

// Texts after a setup format's signature whose zeros make them look binary: an error message in UTF-16
// or UTF-32, the low or the high byte first, with the byte-order mark or without it, in Turkish and (with
// `eastAsian`) in Chinese, Japanese and Korean, and one in a zero-filled buffer (padded with NULs to 1,024
// bytes, or closed by DOS end-of-file marks). Each is a text, refused wherever it comes. `signatures`
// names those to take ("mz", "zip", ...); none: all.
inline std::vector<Body> textsAfterSignatures(const std::vector<std::string>& signatures = {},
                                              bool eastAsian = true) {
    const std::string text =
        " hatası: erişim reddedildi. Lütfen sistem yöneticinize başvurun; oturumunuz kapatıldı.\r\n";
    std::vector<std::pair<std::string, std::string>> texts = {{"", text}};
    if (eastAsian)
        for (auto& named : eastAsianTexts()) texts.push_back({"-" + named.first, named.second});
    struct Form {
        const char* name;
        std::size_t width;
        bool bigEnd, mark;
    };
    constexpr Form kForms[] = {{"utf16le", 2, false, false}, {"utf16le-bom", 2, false, true},
                               {"utf16be", 2, true, false},  {"utf16be-bom", 2, true, true},
                               {"utf32le", 4, false, false}, {"utf32le-bom", 4, false, true},
                               {"utf32be", 4, true, false},  {"utf32be-bom", 4, true, true}};
    std::vector<Body> bodies;
    // tar's head is a UTF-16 text of its own, as long as the text after the magic.
    const std::string tarHead = wideText("Yedek listesi" + text + text, false, 2);
    for (const auto& [name, signature] : setupSignatures(tarHead)) {
        if (!signatures.empty() && std::find(signatures.begin(), signatures.end(), name) == signatures.end())
            continue;
        for (const auto& [language, words] : texts)
            for (const Form& f : kForms) {
                std::string wide;
                while (wide.size() < 1100) wide += wideText(words, f.mark && wide.empty(), f.width, f.bigEnd);
                bodies.push_back({name + "-" + f.name + language + ".txt", signature + wide, BodyKind::Text});
            }
        std::string padded = signature + text;
        padded.resize(1024, '\0');
        bodies.push_back({name + "-nul.txt", padded, BodyKind::Text});
        bodies.push_back({name + "-eof.txt", signature + text + std::string(600, '\x1A'), BodyKind::Text});
    }
    return bodies;
}

// `size` bytes of a fixed pseudo-random run that `seed` picks (the same run at every call).
inline std::string randomBytes(std::size_t size, unsigned seed) {
    std::string bytes;
    std::uint32_t state = seed * 2654435761u + 1u;
    for (std::size_t i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes += static_cast<char>(state >> 24u);
    }
    return bytes;
}

// Random bytes after every setup format's signature, `runs` of each, opening with `mark` (such as a
// byte-order mark's bytes, which compressed data holds now and then): every one is a setup.
inline std::vector<Body> randomAfterSignatures(unsigned runs, const std::string& mark = {}) {
    std::vector<Body> bodies;
    for (unsigned seed = 0; seed < runs; ++seed)
        for (const auto& [name, signature] : setupSignatures(randomBytes(257, seed + 1000))) {
            std::string body = signature + mark + randomBytes(1024, seed);
            bodies.push_back({name + "-random" + std::to_string(seed) + ".bin", body});
        }
    return bodies;
}

// Bodies after a signature that stay setups although text follows: a run of NULs before the text (as a
// real Windows program's header opens), and a text with a control byte amid it.
inline std::vector<Body> binaryAfterSignatures() {
    const std::string text = "This program cannot be run in DOS mode.\r\r\n$";
    std::string nulsFirst = "MZ" + std::string(58, '\0') + text;
    nulsFirst.resize(1024, '\0');
    std::string controlAmid = "PK\x03\x04" + text + "\x02" + text;
    controlAmid.resize(1024, '\0');
    return {{"mz-nuls-first.exe", nulsFirst}, {"zip-control-amid.zip", controlAmid}};
}

// The real setups `makeRealSetups` made in `folder` (a Debian package, an ELF program, zip, gzip, xz,
// bzip2, zstd and tar archives), each as its tool wrote it.
inline std::vector<Body> realSetups(const std::filesystem::path& folder) {
    std::vector<Body> setups;
    for (const char* name : {"setup.deb", "setup.elf", "setup.zip", "setup.gz", "setup.xz", "setup.bz2",
                             "setup.zst", "setup.tar", "setup-gnu.tar"})
        setups.push_back({name, readFileBytes(folder / name)});
    return setups;
}

// A web page compressed as a server's content coding sends it, with gzip and with zstd, as
// `makeRealSetups` made it in `folder`: its bytes are a gzip or zstd archive's, and under a web page's
// label such a body is that page.
inline std::vector<Body> codedPages(const std::filesystem::path& folder) {
    std::vector<Body> pages;
    for (const char* name : {"page.html.gz", "page.html.zst"})
        pages.push_back({name, readFileBytes(folder / name)});
    return pages;
}

}  // namespace navo::test
