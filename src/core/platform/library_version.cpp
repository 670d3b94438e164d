#include "core/platform/library_version.h"

#include <dlfcn.h>
#include <link.h>

#include <charconv>
#include <filesystem>
#include <system_error>

namespace navo {

bool versionFromFileName(std::string_view fileName, std::uint32_t (&numbers)[3]) {
    const auto at = fileName.rfind(".so.");
    if (at == std::string_view::npos) return false;
    std::string_view rest = fileName.substr(at + 4);
    std::uint32_t found[3] = {0, 0, 0};
    int count = 0;
    while (!rest.empty() && count < 3) {
        std::uint32_t n = 0;
        const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        if (ec != std::errc{}) break;
        found[count++] = n;
        rest.remove_prefix(static_cast<std::size_t>(ptr - rest.data()));
        if (rest.empty() || rest.front() != '.') break;
        rest.remove_prefix(1);
    }
    if (count == 0) return false;
    for (int i = 0; i < 3; ++i) numbers[i] = found[i];
    return true;
}

const std::string& LibraryVersion::setDll(std::string_view name) {
    name_ = std::string(name);
    // RTLD_NOLOAD finds a library only when it is loaded already; the handle is released at once.
    void* handle = ::dlopen(name_.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return name_;
    std::string loadedAs;
    link_map* map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr)
        loadedAs = map->l_name;
    ::dlclose(handle);
    if (loadedAs.empty()) return name_;
    // The name the library was loaded by is often a link ("libfoo.so.6"); the real file has all numbers.
    std::error_code ec;
    const auto real = std::filesystem::canonical(loadedAs, ec);
    const std::string fileName = (ec ? std::filesystem::path(loadedAs) : real).filename().string();
    std::uint32_t numbers[3];
    if (!versionFromFileName(fileName, numbers)) return name_;
    majorVersion = numbers[0];
    minorVersion = numbers[1];
    build = numbers[2];
    return name_;
}

}  // namespace navo
