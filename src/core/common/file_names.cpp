#include "core/common/file_names.h"

#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"

namespace navo {

std::string SFILEEXT(std::string_view name) {
    const std::string last = utf8Right(trimBlanks(name), 4);
    if (last.empty() || last.front() != '.' || last.find('/') != std::string::npos) return {};
    return last;
}

std::string SFILEBASE(std::string_view name) {
    const std::string ext = SFILEEXT(name);
    if (ext.empty()) return std::string(name);
    const std::size_t p = name.rfind(ext);
    return p == std::string_view::npos ? std::string(name) : std::string(name.substr(0, p));
}

std::string GETFILENAME(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool ISSAMEFILE(std::string_view a, std::string_view b) {
    if (plainUpper(utf8Right(a, 4)) != plainUpper(utf8Right(b, 4))) return false;
    return SFILEBASE(a) == SFILEBASE(b);
}

}  // namespace navo
