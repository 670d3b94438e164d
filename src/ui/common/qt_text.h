// Our UTF-8 text (messages, captions, names read from files) as a Qt string.
#pragma once

#include <QString>

#include <string_view>

namespace navo {

inline QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace navo
