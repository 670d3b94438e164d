// Reads the fuzz input as an INI file through the INI engine and the INI file object, asks for every
// section and key it names, then writes: any text must read as values or as missing, never crash, a
// value written must read back as written, and a key removed must read as missing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/ini_file.h"
#include "core/platform/private_profile.h"
#include "fuzz_folder.h"

namespace {

// The section names of the input (the text between "[" and "]" of a line), at most eight.
std::vector<std::string> sectionsOf(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at < text.size() && names.size() < 8;) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        const std::size_t open = line.find('[');
        if (open != std::string_view::npos) {
            const std::string_view rest = line.substr(open + 1);
            names.emplace_back(rest.substr(0, rest.find(']')));
        }
        at = end + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = navo::fuzz::inputFile("ini_fuzz", "AYAR.INI", data, size);
    std::vector<std::string> sections = sectionsOf(text);
    sections.push_back("Genel");
    navo::IniFile ini(file.string());
    for (const auto& section : sections) {
        for (const auto& key : navo::profileKeys(file, section)) {
            (void)navo::readProfileString(file, section, key);
            (void)navo::readProfileInt(file, section, key);
            (void)ini.getLogic(section, key);
        }
        (void)ini.getSection(section);
        (void)navo::profileValueInText(text, section);
    }
    // Where a write says it worked, the value must read back; a removed key must be gone.
    const std::string& section = sections.front();
    const std::string value = "değer \"iç\" ";
    if (navo::writeProfileString(file, section, "FuzzAnahtar", value) &&
        navo::readProfileString(file, section, "FuzzAnahtar", "yok") != value)
        std::abort();
    const auto keys = navo::profileKeys(file, section);
    if (!keys.empty()) {
        if (ini.setInt(section, keys.front(), -42) && ini.getInt(section, keys.front()) != -42) std::abort();
        if (ini.deleteEntry(section, keys.front()) &&
            navo::readProfileString(file, section, keys.front(), "yok") != "yok")
            std::abort();
    }
    return 0;
}
