#include "core/platform/system_queries.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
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

bool ISAPPRUNNING(std::string_view name, const fs::path& lockFolder) {
    std::error_code ec;
    fs::create_directories(lockFolder, ec);
    const fs::path file = lockFolder / (std::string(name) + ".lock");
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Only a lock that another process holds proves a running copy; a folder we cannot write to
    // must not keep the program from starting.
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    // The lock lives as long as the process: the descriptor is kept open on purpose.
    static std::vector<int> held;
    held.push_back(fd);
    return false;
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
