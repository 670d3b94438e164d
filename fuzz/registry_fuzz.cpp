// Reads the fuzz input as the key/value store's file (a hand-edited registry.ini) and asks it for the
// values and keys the program reads, then writes one: any text must read as values or as missing,
// never crash, and a value written must read back.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/registry.h"

namespace {

// One folder for the store file, made once per fuzzing process.
const std::filesystem::path& storeFolder() {
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "registry_fuzz.XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        return std::filesystem::path(name);
    }();
    return folder;
}

// The section names of the input, without their root, as sub-keys to ask for.
std::vector<std::string> sectionsOf(std::string_view text) {
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < text.size() && keys.size() < 8;) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        if (line.size() > 2 && line.front() == '[') {
            std::string_view key = line.substr(
                1, line.find(']') == std::string_view::npos ? line.size() - 1 : line.find(']') - 1);
            const std::size_t slash = key.find('\\');
            keys.emplace_back(slash == std::string_view::npos ? std::string_view() : key.substr(slash + 1));
        }
        at = end + 1;
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = storeFolder() / "registry.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    navo::CLASS_HKLM store(file);
    std::vector<std::string> keys = {"", "SOFTWARE", "SOFTWARE\\Gravenor_Int\\OR7Setings"};
    for (auto& k : sectionsOf(text)) keys.push_back(std::move(k));
    for (const auto& key : keys) {
        (void)store.GETSTRING(key, "ORpath");
        (void)store.GETINT(key, "ORpath");
        (void)store.GETSTRING(key, "");
        (void)store.GET_SUBKEY_VALUENAMES(key);
    }
    if (store.WRITESTRING(keys.back(), "FuzzDeger", "yazılan") == navo::regerr::kSuccess &&
        store.GETSTRING(keys.back(), "FuzzDeger") != "yazılan")
        std::abort();
    if (store.WRITEINT(keys.back(), "FuzzSayi", 42) == navo::regerr::kSuccess &&
        store.GETINT(keys.back(), "FuzzSayi") != 42)
        std::abort();
    return 0;
}
