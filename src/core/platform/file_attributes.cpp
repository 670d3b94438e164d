/*
 * Translates between attribute letters, a bit mask and a file's Linux mode and name. The
 * constructor and a successful FASET both end in read(), which fills DWATTRIBUTES and then derives
 * CATTRIBUTES from it, so the two agree after each reading. They are a snapshot: a change made to
 * the file elsewhere does not show until the next successful FASET.
 */
#include "core/platform/file_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace navo {

namespace fs = std::filesystem;

namespace {

struct Letter {
    char letter;
    std::uint32_t bit;
};

// In the order in which DW2STRING writes them; "E" is read but never written.
constexpr Letter kLetters[] = {
    {'T', 0x100}, {'C', 0x800}, {'A', 0x20}, {'O', 0x400}, {'S', 0x4},
    {'H', 0x2},   {'D', 0x10},  {'R', 0x1},  {'r', 0x400}, {'s', 0x200},
};
constexpr Letter kReadOnlyLetters[] = {{'E', 0x40}};

}  // namespace

FILEATTRIBUTES::FILEATTRIBUTES(fs::path file) : file_(std::move(file)) {
    read();
}

std::uint32_t FILEATTRIBUTES::STRING2DW(std::string_view letters) {
    if (letters == "N") return kNormal;
    std::uint32_t bits = 0;
    for (char c : letters) {
        for (const Letter& l : kLetters)
            if (l.letter == c) bits |= l.bit;
        for (const Letter& l : kReadOnlyLetters)
            if (l.letter == c) bits |= l.bit;
    }
    return bits;
}

// Two letters can share a bit, so 0x400 gives "Or". kNormal has no letter in the table and gives
// an empty string.
std::string FILEATTRIBUTES::DW2STRING(std::uint32_t bits) {
    std::string out;
    for (const Letter& l : kLetters)
        if (bits & l.bit) out.push_back(l.letter);
    return out;
}

bool FILEATTRIBUTES::FASET(std::string_view letters) {
    // The mode is changed through a descriptor of the file itself, opened without following a link:
    // a link's target (perhaps a file outside the program's folders) is never changed.
    const int fd = ::open(file_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
    if (ok) {
        const bool readOnly = (STRING2DW(letters) & kReadOnly) != 0;
        // For example 0644 becomes 0444 with "R", and 0444 becomes 0644 without it; group and
        // others do not regain write permission.
        const mode_t mode = readOnly ? st.st_mode & 07777 & ~mode_t(0222) : (st.st_mode & 07777) | S_IWUSR;
        ok = ::fchmod(fd, mode) == 0;
    }
    ::close(fd);
    if (!ok) return false;
    read();
    return true;
}

// Unlike FASET this follows a link, so the folder and read-only bits describe the target, while
// the hidden test looks at the link's own name.
void FILEATTRIBUTES::read() {
    std::error_code ec;
    const fs::file_status st = fs::status(file_, ec);
    if (ec || !fs::exists(st)) {
        DWATTRIBUTES = kInvalid;
    } else {
        std::uint32_t bits = 0;
        if (fs::is_directory(st)) bits |= kDirectory;
        if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) bits |= kReadOnly;
        const std::string name = file_.filename().string();
        if (name.size() > 1 && name.front() == '.' && name != "..") bits |= kHidden;
        DWATTRIBUTES = bits == 0 ? kNormal : bits;
    }
    CATTRIBUTES = DW2STRING(DWATTRIBUTES);
}

}  // namespace navo
