// The version of a shared library already loaded into the program, read from the numbers that end its
// real file name ("libfoo.so.6.4.2" gives 6, 4 and 2). The query never loads a library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace navo {

// `WINDLLVERSION`
class LibraryVersion {
  public:
    // `INIT` is a default object followed by setDll(name): no work at construction.
    LibraryVersion() = default;

    const std::string& dll() const { return name_; }  // `DLL`
    // `DLL` write: remembers the name and, when that library is loaded and its file name carries
    // numbers, takes them; otherwise the numbers stay as they were. Answers the name.
    const std::string& setDll(std::string_view name);
    // `ISWINNT`: whether the library reports the Windows NT platform; never on this system.
    bool isWinNt() const { return platformId == 2; }

    std::uint32_t majorVersion = 0;  // `MAJORVERSION`
    std::uint32_t minorVersion = 0;  // `MINORVERSION`
    std::uint32_t build = 0;         // `BUILD`: the third number
    std::uint32_t platformId = 0;    // `PLATFORMID`: stays 0, no library here reports a platform

  private:
    std::string name_;  // `CDLLNAME`
};

// The numbers after ".so." in a library's file name, up to three (missing ones are 0); false when the
// name carries none.
bool versionFromFileName(std::string_view fileName, std::uint32_t (&numbers)[3]);

}  // namespace navo
