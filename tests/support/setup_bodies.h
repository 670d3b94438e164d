// What a server may send in a setup's place, and setups of the kinds the program takes, for the tests of
// the rule that a setup is binary data: its first 512 bytes hold a control byte, which no text holds.
#pragma once

#include <string>
#include <vector>

namespace navo::test {

// A body a test server sends, written under `name` into its folder.
struct Body {
    std::string name;
    std::string bytes;
    bool page = false;  // a text that opens a web page ("web sayfası"), not another text ("metin")
};

// `head` followed by bytes of every value, as compressed data and machine code hold them, up to `size`.
inline std::string withBinaryTail(std::string head, std::size_t size) {
    for (std::size_t i = head.size(); i < size; ++i) head += static_cast<char>((i * 7 + 3) % 251);
    return head;
}

// `text` (UTF-8, none of its letters past U+07FF) as UTF-16, the low byte first, with the byte-order mark
// or without it. Turkish letters such as "ş" (U+015F) and "ı" (U+0131) have a high byte that is not zero.
inline std::string utf16(const std::string& text, bool mark) {
    std::string wide = mark ? std::string("\xFF\xFE") : std::string();
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned unit = static_cast<unsigned char>(text[i]);
        if ((unit & 0xE0u) == 0xC0u && i + 1 < text.size())
            unit = ((unit & 0x1Fu) << 6u) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
        wide += static_cast<char>(unit & 0xFFu);
        wide += static_cast<char>(unit >> 8u);
    }
    return wide;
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
        {"script.htm", script, false},
        {"meta.htm", "<meta http-equiv=\"refresh\" content=\"0; url=http://portal.example/login\">\n", false},
        {"title.htm", "<title>Oturum</title>\n<p>Devam etmek için oturum açın.</p>\n", false},
        {"error.json", "{\"error\":\"unauthorized\",\"message\":\"Oturum açılmadı\",\"status\":401}\n",
         false},
        {"denied.txt", "Access denied\n", false},
        {"utf16.htm",
         utf16("<!DOCTYPE html><html><head><title>Giriş</title></head><body>Sayfa bulunamadı"
               "</body></html>\r\n",
               false),
         true},
        {"utf16mark.txt", utf16("Erişim reddedildi. Lütfen oturum açın.\r\n", true), false},
        {"nbsp.htm", "\xC2\xA0" + page, true},
        {"vtab.htm", "\v" + page, true},
        // An installer that is a shell script with its payload after it: its first 512 bytes are text.
        {"install.sh",
         withBinaryTail("#!/bin/sh\n# NAVO_Qvz kurulumu\n" + std::string(600, '#') + "\nexit 0\n", 4000),
         false},
    };
}

// Setups of the kinds the program takes, each holding a control byte within its first 512 bytes; the
// Debian package's first 132 bytes and the last one's first 511 are text.
inline std::vector<Body> setupBodies() {
    const std::string debian =
        "!<arch>\ndebian-binary   1734000000  0     0     100644  4         `\n2.0\n"
        "control.tar.xz  1734000000  0     0     100644  1800      `\n";
    return {
        {"setup.deb", withBinaryTail(debian +
                                         "\xFD"
                                         "7zXZ" +
                                         std::string(1, '\0'),
                                     3000)},
        {"setup.elf", withBinaryTail(std::string("\x7F"
                                                 "ELF\x02\x01\x01",
                                                 7) +
                                         std::string(9, '\0'),
                                     3000)},
        {"setup.exe", withBinaryTail(std::string("MZ\x90\0\x03\0\0\0\x04\0\0\0\xFF\xFF\0\0", 16), 3000)},
        {"setup.gz", withBinaryTail(std::string("\x1F\x8B\x08\0\0\0\0\0\0\x03", 10), 3000)},
        {"setup.xz", withBinaryTail(std::string("\xFD"
                                                "7zXZ\0\0\x04\xE6\xD6\xB4\x46",
                                                12),
                                    3000)},
        {"setup.zip",
         withBinaryTail(std::string("PK\x03\x04\x14\0\0\0\x08\0", 10) + "NQvz27/setup.bin", 3000)},
        {"late.bin", std::string(511, 'x') + withBinaryTail("\x01", 2000)},
    };
}

}  // namespace navo::test
