/*
 * Looks up each folder through a chain of sources: an absolute environment variable first, for
 * documents and desktop then an entry of user-dirs.dirs, and last a fixed subfolder of HOME. An
 * empty path means "not determined" and travels unchanged through the helpers to the text
 * functions, which return it as empty text. The environment comes in as a parameter and nothing is
 * cached, so a later call sees changed settings.
 */
#include "core/platform/special_folders.h"

#include <cstdint>
#include <optional>
#include <sstream>

#include "core/common/regular_file.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// user-dirs.dirs holds a dozen short lines; anything far larger is no such file.
constexpr std::uint64_t kUserDirsMaxBytes = 1 << 20;

// An empty or relative value counts as unset, so the result does not depend on the working
// directory.
std::optional<fs::path> absoluteVariable(const Environment& env, std::string_view name) {
    auto v = env(name);
    if (!v || v->empty() || !fs::path(*v).is_absolute()) return std::nullopt;
    return fs::path(*v).lexically_normal();
}

fs::path home(const Environment& env) {
    return absoluteVariable(env, "HOME").value_or(fs::path());
}

// The value of one entry of user-dirs.dirs: a quoted "$HOME/..." or absolute path.
std::optional<fs::path> userDirsEntry(const Environment& env, std::string_view name) {
    const fs::path config = configHome(env);
    if (config.empty()) return std::nullopt;
    // Read only when it is a plain file of a sensible size: a FIFO there must not hang the start.
    const RegularFileRead dirs = readRegularFile(config / "user-dirs.dirs", kUserDirsMaxBytes);
    if (!dirs.ok()) return std::nullopt;
    std::istringstream in(dirs.bytes);
    std::string line;
    const std::string prefix = std::string(name) + "=\"";
    while (std::getline(in, line)) {
        // The length test keeps the opening quote from passing as the closing one; on a line that
        // ends right after `="` the length computed below would wrap around.
        if (!line.starts_with(prefix) || line.size() < prefix.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.starts_with("$HOME")) {
            const fs::path h = home(env);
            if (h.empty()) return std::nullopt;
            // The slashes after $HOME must go, because joining a path that starts with "/" would
            // discard the home folder. With home /home/u, "$HOME/Belgeler" gives /home/u/Belgeler.
            std::string rest = value.substr(5);
            while (rest.starts_with("/")) rest.erase(0, 1);
            return (rest.empty() ? h : h / rest).lexically_normal();
        }
        if (fs::path(value).is_absolute()) return fs::path(value).lexically_normal();
        // The first matching entry decides: a relative value ends the search, and the caller falls
        // back to its default under HOME.
        return std::nullopt;
    }
    return std::nullopt;
}

fs::path userDir(const Environment& env, std::string_view variable, std::string_view fallback) {
    if (auto v = absoluteVariable(env, variable)) return *v;
    if (auto v = userDirsEntry(env, variable)) return *v;
    const fs::path h = home(env);
    return h.empty() ? fs::path() : h / fallback;
}

// Normalising keeps a trailing slash, so "/data/" arrives here as it is and leaves as "/data". The
// size test preserves the root folder "/".
std::string withoutTrailingSlash(const fs::path& p) {
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

fs::path configHome(const Environment& env) {
    if (auto v = absoluteVariable(env, "XDG_CONFIG_HOME")) return *v;
    const fs::path h = home(env);
    return h.empty() ? fs::path() : h / ".config";
}

fs::path documentsFolder(const Environment& env) {
    return userDir(env, "XDG_DOCUMENTS_DIR", "Documents");
}

fs::path desktopFolder(const Environment& env) {
    return userDir(env, "XDG_DESKTOP_DIR", "Desktop");
}

fs::path localAppDataFolder(const Environment& env) {
    if (auto v = absoluteVariable(env, "XDG_DATA_HOME")) return *v;
    const fs::path h = home(env);
    return h.empty() ? fs::path() : h / ".local" / "share";
}

std::string QZVGETFOLDERPATH(int csidl, const Environment& env) {
    switch (csidl) {
        case CSIDL_DESKTOP:
            return withoutTrailingSlash(desktopFolder(env));
        case CSIDL_PERSONAL:
            return withoutTrailingSlash(documentsFolder(env));
        case CSIDL_LOCAL_APPDATA:
            return withoutTrailingSlash(localAppDataFolder(env));
        default:
            return {};
    }
}

std::string MYDOCUMENTRY(const Environment& env) {
    return QZVGETFOLDERPATH(CSIDL_PERSONAL, env);
}

}  // namespace navo
