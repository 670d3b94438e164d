// Name parts of file names held as plain UTF-8 text with "/" between folders: the extension, the base
// name and the file name. The extension is always four characters, a "." and the three after it at the
// very end of the name; longer extensions are not recognised.
#pragma once

#include <string>
#include <string_view>

namespace navo {

// The last four characters of the trimmed name when they begin with "." and hold no "/", else "".
std::string SFILEEXT(std::string_view name);
// The name without its extension (trailing blanks go with it); the name as given when it has none.
std::string SFILEBASE(std::string_view name);
// The text after the last "/"; all of it when there is none.
std::string GETFILENAME(std::string_view path);
// True when both extensions agree without regard to case and the rest of the names agree exactly.
bool ISSAMEFILE(std::string_view a, std::string_view b);

}  // namespace navo
