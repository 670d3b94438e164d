/*
 * Turns farm codes into folder names and folder names into paths. Codes are trimmed, folded and
 * given "_" for blanks, so a typed code and a stored one can be compared or looked up alike. The
 * path functions build on each other: the farms' folder, then the farm's entry in it, then its
 * Data folder. Nothing here creates a folder; lookups only read the disk, so an answer can change
 * once a folder appears.
 */
#include "core/farms/farm_code.h"

#include <algorithm>
#include <system_error>

#include "core/common/ascii_case.h"
#include "core/farms/farm_text.h"
#include "core/platform/file_helpers.h"
#include "core/platform/folders.h"

namespace navo {

namespace {

// Explicit ASCII ranges keep the test independent of the locale; each byte of a multi-byte UTF-8
// letter fails it.
bool isSafeChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

FarmCode makeFarmCode(std::string_view typed) {
    std::string code = TRENDIRECT(farms::trimmed(typed));
    for (char& c : code)
        if (c == ' ') c = '_';
    if (code.empty()) return {{}, FarmCodeFault::Empty};
    for (char c : code)
        if (!isSafeChar(c)) return {{}, FarmCodeFault::BadCharacter};
    // Checked after the characters: only ASCII is left, so bytes equal characters and 15 of them
    // still pass. A long code with a "/" is reported as BadCharacter.
    if (code.size() > kFarmCodeWidth) return {{}, FarmCodeFault::TooLong};
    return {code, FarmCodeFault::None};
}

std::string farmCodeFaultText(FarmCodeFault fault) {
    switch (fault) {
        case FarmCodeFault::None:
            return {};
        case FarmCodeFault::Empty:
            return "İşletme kodu boş olamaz!";
        case FarmCodeFault::TooLong:
            return "İşletme kodu en çok 15 karakter olabilir!";
        case FarmCodeFault::BadCharacter:
            return "İşletme kodunda yalnız harf, rakam ve \"_\" kullanılabilir!";
    }
    return {};
}

// Refuses nothing, unlike makeFarmCode, so stored codes with other characters compare too: "a.b"
// equals "A.B", and two blank codes are equal.
bool sameFarmFolder(std::string_view a, std::string_view b) {
    std::string fa = TRENDIRECT(farms::trimmed(a));
    std::string fb = TRENDIRECT(farms::trimmed(b));
    std::replace(fa.begin(), fa.end(), ' ', '_');
    std::replace(fb.begin(), fb.end(), ' ', '_');
    if (fa.size() != fb.size()) return false;
    for (std::size_t i = 0; i < fa.size(); ++i)
        if (asciiUpper(fa[i]) != asciiUpper(fb[i])) return false;
    return true;
}

bool isFolderSafeCode(std::string_view code) {
    const std::string c = farms::trimmed(code);
    if (c.empty() || c == "." || c == "..") return false;
    // The explicit length 3 keeps the NUL in the searched set; without it the view would end
    // before it.
    return c.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

std::filesystem::path farmsFolderOf(const std::filesystem::path& dataRoot) {
    return resolveNoCase(dataRoot / "Isletme");
}

std::string farmFolderName(const std::filesystem::path& dataRoot, std::string_view code) {
    const std::string c = farms::trimmed(code);
    const std::filesystem::path farmsFolder = farmsFolderOf(dataRoot);
    // A folder named by the code as it stands: every farm of an older farm table, and every safe code.
    std::error_code ec;
    // A plain file of that name is passed over, and the name is returned as spelled on disk.
    if (isPlainFileName(c))
        if (const auto found = findFileNoCase(farmsFolder, c);
            found && std::filesystem::is_directory(*found, ec))
            return found->filename().string();
    const FarmCode safe = makeFarmCode(c);
    // A code with no safe form keeps its trimmed text as the folder name.
    if (safe.fault != FarmCodeFault::None) return c;
    const auto found = findFileNoCase(farmsFolder, safe.code);
    return found ? found->filename().string() : safe.code;
}

std::filesystem::path farmFolderOf(const std::filesystem::path& dataRoot, std::string_view code) {
    // Compared exactly, without trimming or case folding, so callers pass the code already
    // trimmed, as logInFarm does.
    if (code == kBaseFarmCode) return dataRoot;
    return farmsFolderOf(dataRoot) / farmFolderName(dataRoot, code);
}

std::filesystem::path farmDataFolderOf(const std::filesystem::path& dataRoot, std::string_view code) {
    return dataFolderOf(farmFolderOf(dataRoot, code));
}

std::string dataFolderFaultText(const std::filesystem::path& folder, std::string_view consequence) {
    const FolderState state = folderStateOf(folder);
    std::string text = folderFaultText(folder, state) + "; " + std::string(consequence);
    // Only these two states get advice; any other ends after the consequence.
    if (state == FolderState::Missing)
        text +=
            "\n\nKlasör taşındıysa ya da henüz bağlanmamış bir ağ klasöründeyse yerine getiriniz. Rasyon "
            "dosyaları artık yoksa bu adla bir klasör oluşturunuz ya da dosya adı taşıyan kayıtları "
            "\"Rasyonlar > Kayıtlı Rasyonlar\" ile siliniz.";
    else if (state == FolderState::NotAFolder)
        text +=
            "\n\nRasyon dosyaları bu klasörde durur: dosyayı başka bir yere taşıyıp klasörü yerine koyunuz.";
    return text;
}

}  // namespace navo
