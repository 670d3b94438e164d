// The form in which user names, passwords, ration codes and ration file names are compared.
#pragma once

#include <string>
#include <string_view>

#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"

namespace navo::farms {

// Trimmed, then in Turkish upper case.
inline std::string compareForm(std::string_view s) {
    return TRUPPERQV(trimBlanks(s));
}

// Trimmed of blanks on both sides, as a string.
inline std::string trimmed(std::string_view s) {
    return trimText(s);
}

}  // namespace navo::farms
