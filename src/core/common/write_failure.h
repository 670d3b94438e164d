// The words a failed write is told in: Turkish, about the file the user saves, never the hidden
// temporary file or the C library's English.
#pragma once

#include <string>

namespace navo {

// What a write failure with the system's error number `errorNumber` means ("yazma izni yok", "dosya adı
// çok uzun", "diskte yer kalmadı"); ReplacementFile::error() says it.
std::string writeFailureText(int errorNumber);

}  // namespace navo
