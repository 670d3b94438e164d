#include "core/platform/system_queries.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/common/messages.h"

namespace navo {

namespace fs = std::filesystem;

bool SYSCONFIG(Prompter& prompter, const Environment& env) {
    std::string locale;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto v = env(var); v && !v->empty()) {
            locale = *v;
            break;
        }
    }
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "tr") return true;
    ERRMESS(prompter, "Sistem Ayarı...",
            "Bu programda normal görüntü sağlamak için; Kontrol Paneli'nin\n"
            "Bölgesel Ayarlar sekmesinde, dil olarak Türkçe'yi seçiniz!");
    return false;
}

bool IS64BITOS() {
    if (sizeof(void*) != 4) return false;
    struct utsname u {};
    if (::uname(&u) != 0) return false;
    return std::strstr(u.machine, "64") != nullptr;
}

namespace {

// The descriptors of the instance locks this process holds: kept open on purpose, for as long as the
// process lives.
std::vector<std::pair<int, fs::path>>& heldLocks() {
    static std::vector<std::pair<int, fs::path>> held;
    return held;
}

}  // namespace

bool ISAPPRUNNING(std::string_view name, const fs::path& lockFolder) {
    std::error_code ec;
    fs::create_directories(lockFolder, ec);
    const fs::path file = lockFolder / (std::string(name) + ".lock");
    // A link planted under the lock's name is not followed: the open fails and no lock is taken.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Only a lock that another process holds proves a running copy; a folder we cannot write to
    // must not keep the program from starting.
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    // The lock's time marks this instance's start (see instanceLockTime).
    ::futimens(fd, nullptr);
    heldLocks().emplace_back(fd, file);
    return false;
}

std::optional<fs::file_time_type> instanceLockTime() {
    if (heldLocks().empty()) return std::nullopt;
    std::error_code ec;
    const auto time = fs::last_write_time(heldLocks().front().second, ec);
    if (ec) return std::nullopt;
    return time;
}

fs::path instanceLockFolder(const Environment& env, const fs::path& fallback) {
    if (auto v = env("XDG_RUNTIME_DIR"); v && fs::path(*v).is_absolute()) return fs::path(*v) / "navo-qvz";
    return fallback;
}

std::string GETUSER() {
    std::vector<char> buffer(16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return std::string(32, ' ');
}

}  // namespace navo
