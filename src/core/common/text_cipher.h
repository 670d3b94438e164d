// An additive cipher for short texts: each byte is shifted by a byte of the key, modulo 256.
// It works on the bytes of the text (a UTF-8 text gives arbitrary bytes); the result keeps the length.
#pragma once

#include <string>
#include <string_view>

namespace navo {

// Enciphers (`encipher` true) or deciphers `text` with `key`. Byte i (1-based) of an n-byte text uses
// key byte i, except the last byte, which uses the first key byte; key bytes beyond the key's end count
// as 0. A text of blanks only enciphers to the empty text. Deciphering gives back what was enciphered.
std::string CRYPTX(std::string_view text, std::string_view key, bool encipher);

// Enciphers or deciphers `text` with a stream of bytes drawn from `key`: every byte is shifted by a byte
// of its own, so that no byte of the text stands in the result as it is (CRYPTX leaves every byte past
// the key's length unchanged). Same length in and out; not a protection from a determined reader.
std::string keyStreamCipher(std::string_view text, std::string_view key, bool encipher);

}  // namespace navo
