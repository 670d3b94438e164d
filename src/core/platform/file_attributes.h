// A file's attributes as the letters the program uses ("R" read-only, "H" hidden, "D" folder, ...), read
// from and written to the file system.
//
// On Linux only three attributes exist: read-only is a file without the owner's write permission,
// hidden is a name that begins with ".", and a folder is a folder. A file with none of them reads as
// normal (0x80). Setting attributes can only change read-only: with "R" every write permission is
// removed, without it the owner's write permission is added. The other letters are kept in the
// letter conversions but have no effect on a file here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace navo {

class FILEATTRIBUTES {
  public:
    static constexpr std::uint32_t kReadOnly = 0x1;
    static constexpr std::uint32_t kHidden = 0x2;
    static constexpr std::uint32_t kDirectory = 0x10;
    static constexpr std::uint32_t kNormal = 0x80;
    // The attributes of a file that cannot be read.
    static constexpr std::uint32_t kInvalid = 0xFFFFFFFF;

    explicit FILEATTRIBUTES(std::filesystem::path file);

    // The OR of the bits of every attribute letter in `letters`; exactly "N" gives 0x80.
    static std::uint32_t STRING2DW(std::string_view letters);
    // The letters of the set bits, in the order T C A O S H D R r s.
    static std::string DW2STRING(std::uint32_t bits);

    // Sets the file's attributes to `letters`; on success reads them again and returns true. A link is
    // never followed: for a link it changes nothing and returns false.
    bool FASET(std::string_view letters);
    // Sets the attributes to normal, which makes the file writable.
    bool CLEARRO() { return FASET("N"); }

    // The attributes as last read (kInvalid when the file cannot be read) and their letters.
    std::uint32_t DWATTRIBUTES = kInvalid;
    std::string CATTRIBUTES;

  private:
    void read();
    std::filesystem::path file_;
};

}  // namespace navo
