// Farm codes and the folders they name. A farm's code becomes a folder name and the name of its
// ration register, so the folder holds only ASCII letters, digits and "_": Turkish letters are folded to
// their plain letters and blanks become "_"; anything else is refused. The farm record keeps the code
// as the user typed it, and the farm's folder and register carry its safe form.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace navo {

inline constexpr std::string_view kBaseFarmCode = "Temel";
inline constexpr std::size_t kFarmCodeWidth = 15;

enum class FarmCodeFault { None, Empty, TooLong, BadCharacter };

struct FarmCode {
    std::string code;  // the safe code, when fault is None
    FarmCodeFault fault = FarmCodeFault::None;
};

// The safe farm code for a typed code: trimmed, Turkish letters folded, blanks as "_"; refused when
// empty, longer than the code field or holding any other character ("/", ".", ...).
FarmCode makeFarmCode(std::string_view typed);

// The message that explains a refused code (empty for FarmCodeFault::None).
std::string farmCodeFaultText(FarmCodeFault fault);

// True when two codes would name the same farm folder: equal after trimming, folding and blanks as "_",
// ignoring letter case (folders of other systems ignore it).
bool sameFarmFolder(std::string_view a, std::string_view b);

// True when a stored code can name a folder inside the farms' folder: not empty, no "/" or "\", not
// "." or "..". Codes of older farm tables may hold Turkish letters and blanks, which stay allowed.
bool isFolderSafeCode(std::string_view code);

// The farms' folder: the entry of the data root named "Isletme", found as a table is found there (the
// exact name first, else one that differs only in letter case); "Isletme" itself when there is none.
std::filesystem::path farmsFolderOf(const std::filesystem::path& dataRoot);
// The name of a farm's folder in the farms' folder, found as a table is found: a folder named by the code
// itself, in any letter case (farms of older tables, safe codes), else an entry named by its safe form,
// else that safe form, so that "Göl çiftliği" lives in "Gol_ciftligi".
std::string farmFolderName(const std::filesystem::path& dataRoot, std::string_view code);
// The folder of a farm: the data root for "Temel", else the farms' folder / the folder name of the code.
std::filesystem::path farmFolderOf(const std::filesystem::path& dataRoot, std::string_view code);
// The ration data folder of a farm: the "Data" folder of its farm folder (`dataFolderOf`). The one
// answer to "where are this farm's rations"; the farm in use has it in `Folders::cFarmDataFolder`.
std::filesystem::path farmDataFolderOf(const std::filesystem::path& dataRoot, std::string_view code);
// Why a farm's Data folder `folder` could not be read, for the user, once a read of it failed: what
// stands in its place (`folderFaultText`: "bulunamadı", "bir dosya, klasör değil", "okunamadı"), then
// `consequence` ("rasyon kayıtları korundu.") and, for a folder that is gone or has a file in its place,
// how to go on.
std::string dataFolderFaultText(const std::filesystem::path& folder, std::string_view consequence);

}  // namespace navo
