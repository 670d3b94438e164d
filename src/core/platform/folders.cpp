/*
 * Works out where the program's folders lie from the key/value store, the executable's place and
 * the environment, and words the fault of a folder that cannot be used. locateFolders ties this
 * together: it gathers candidates, takes the first that holds a data folder, creates the settings
 * folder, then places the data root under the documents folder. The path queries keep no state and
 * report failure as an empty path, an empty list or a FolderState. ORDEFAULTS relies on the
 * settings folder that locateFolders has filled in.
 */
#include "core/platform/folders.h"

#include <algorithm>
#include <fstream>

#include "core/common/messages.h"
#include "core/platform/file_helpers.h"
#include "core/platform/registry.h"
#include "core/platform/special_folders.h"

namespace navo {

namespace fs = std::filesystem;

fs::path dataFolderOf(const fs::path& farmFolder) {
    return resolveNoCase(farmFolder / "Data");
}

std::vector<fs::path> caseTwinFolders(const fs::path& folder) {
    std::vector<fs::path> out;
    const std::string name = folder.filename().string();
    // A path that ends in a slash has an empty file name, so it gets no twins.
    if (name.empty()) return out;
    const std::string key = noCaseFileKey(name);
    std::error_code ec;
    // A bare relative name has an empty parent path, which cannot be listed, so the result is
    // empty too.
    for (fs::directory_iterator it(folder.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string other = it->path().filename().string();
        std::error_code kind;
        // For "Data", an entry "DATA" has the same key but another spelling and is kept, while
        // "Data" itself is skipped. The separate error code keeps one entry that cannot be
        // examined from ending the whole listing.
        if (other != name && noCaseFileKey(other) == key && it->is_directory(kind)) out.push_back(it->path());
    }
    // A listing that broke off midway is dropped whole, so a caller never gets a partial list.
    if (ec) return {};
    std::sort(out.begin(), out.end());
    return out;
}

FolderState folderStateOf(const fs::path& folder) {
    std::error_code ec;
    const fs::file_status entry = fs::symlink_status(folder, ec);
    // The type is tested before ec, because a missing path may set ec as well; in the other order
    // it would count as Unreadable.
    if (entry.type() == fs::file_type::not_found) return FolderState::Missing;
    if (ec) return FolderState::Unreadable;
    // This look follows links: a link to a folder goes on as a folder, a dangling one ends as
    // Missing.
    const fs::file_status target = fs::status(folder, ec);
    if (target.type() == fs::file_type::not_found) return FolderState::Missing;
    if (ec) return FolderState::Unreadable;
    if (!fs::is_directory(target)) return FolderState::NotAFolder;
    // Opening the listing is the real test, since a folder without read permission still passes
    // is_directory.
    fs::directory_iterator listed(folder, ec);
    return ec ? FolderState::Unreadable : FolderState::Folder;
}

bool isDanglingLink(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return false;
    return fs::status(path, ec).type() == fs::file_type::not_found;
}

std::string folderFaultText(const fs::path& folder, FolderState state) {
    std::error_code ec;
    switch (state) {
        case FolderState::Missing:
            // Missing covers both an absent entry and a dangling link, so the disk is asked again
            // here to choose the words. If the link cannot be read by then, the parentheses stay
            // empty.
            if (isDanglingLink(folder))
                return folder.string() + " bir bağlantı, ama gösterdiği klasör (" +
                       std::filesystem::read_symlink(folder, ec).string() + ") yok";
            return folder.string() + " klasörü bulunamadı";
        case FolderState::NotAFolder:
            return folder.string() + " bir dosya, klasör değil";
        case FolderState::Folder:
        case FolderState::Unreadable:
            break;
    }
    return folder.string() + " klasörü okunamadı";
}

fs::path registryFileOf(const FolderSources& sources) {
    return sources.registryFile.empty() ? defaultRegistryFile(sources.env) : sources.registryFile;
}

fs::path executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool isInstallation(const fs::path& folder) {
    std::error_code ec;
    // Without the empty check, an unknown folder would turn into the relative path "data" and
    // match one in the current folder.
    return !folder.empty() && fs::is_directory(folder / "data", ec);
}

std::vector<fs::path> installationCandidates(const fs::path& exeFolder) {
    if (exeFolder.empty()) return {};
    std::error_code ec;
    // Links are resolved first, so that the textual removal of ".." below gives the real parent:
    // /usr/bin leads to /usr/share/navo-qvz.
    const fs::path start = fs::weakly_canonical(exeFolder, ec);
    if (ec) return {};
    std::vector<fs::path> candidates = {start, (start / ".." / "share" / "navo-qvz").lexically_normal()};
    // A program in its build folder: the source tree the build names. Read, not compiled in, so that
    // an installed program carries no path of the machine it was built on.
    std::ifstream named(start / kSourceTreeFile);
    std::string line;
    // Only the first line counts, and a relative path is refused because it would depend on the
    // current folder.
    if (named && std::getline(named, line) && !line.empty() && fs::path(line).is_absolute())
        candidates.push_back(fs::path(line).lexically_normal());
    return candidates;
}

fs::path findOwnInstallation(const fs::path& exeFolder) {
    for (const auto& c : installationCandidates(exeFolder))
        if (isInstallation(c)) return c;
    return {};
}

// `folders` is filled only after the last check, but a settings folder created on the way stays on
// disk when the documents check then fails.
bool locateFolders(Folders& folders, Prompter& prompter, const FolderSources& sources) {
    const fs::path registryFile = registryFileOf(sources);

    // The installation: "ORpath" of the key/value store when it still names one, else our own.
    std::vector<fs::path> searched;
    if (!registryFile.empty()) {
        CLASS_HKLM reg(registryFile);
        reg.WORKING_SUBKEY(kSettingsRegistryKey);
        // The stored path is only a candidate: if it holds no data folder any more, the search
        // moves on to the program's own places.
        if (const std::string orPath = reg.GETSTRING("", "ORpath"); !orPath.empty())
            searched.push_back(orPath);
    }
    for (auto& c : installationCandidates(sources.executableFolder)) searched.push_back(std::move(c));
    fs::path install;
    for (const auto& c : searched)
        if (isInstallation(c)) {
            install = c;
            break;
        }
    if (install.empty()) {
        std::string text =
            "Program tam kurulu değil!\n\nProgramın \"data\" klasörü şu klasörlerde arandı, bulunamadı:";
        for (const auto& c : searched) text += "\n    " + c.string();
        if (searched.empty()) text += "\n    (programın kendi klasörü belirlenemedi)";
        text += "\n\nProgramı \"cmake --install\" komutuyla ya da navo-qvz paketiyle (.deb) kurunuz.";
        MESS2(prompter, text);
        return false;
    }

    const fs::path config = configHome(sources.env);
    if (config.empty()) {
        MESS2(prompter, "Ayar klasörü bulunamadı!\n\nHOME ortam değişkeni tanımlı değil.");
        return false;
    }
    const fs::path settings = config / "navo-qvz";
    std::error_code ec;
    fs::create_directories(settings, ec);
    // The return value of create_directories is no guide, being false for a folder that already
    // exists, so ec and a fresh look decide.
    if (ec || !fs::is_directory(settings, ec)) {
        MESS2(prompter, settings.string() + " klasörü oluşturulamadı...");
        return false;
    }

    // Without a documents folder the data root would land at the root of the file system: stop.
    const std::string documents = MYDOCUMENTRY(sources.env);
    if (documents.empty()) {
        MESS2(prompter,
              "Belgeler klasörü bulunamadı!\n\nVeri klasörü \"NAVO_Qvz27 Veriler\" yerleştirilemiyor.");
        return false;
    }

    folders.installFolder = install.lexically_normal();
    folders.cSettingsFolder = settings.lexically_normal();
    folders.cDataRoot = fs::path(documents) / "NAVO_Qvz27 Veriler";
    folders.cFarmDataFolder = dataFolderOf(folders.cDataRoot);
    return true;
}

void ORDEFAULTS(const Folders& folders) {
    std::error_code ec;
    if (folders.cSettingsFolder.empty()) return;
    // If the current folder cannot be read, the comparison sees an empty path and the change is
    // still tried. A failed change is dropped and the current folder stays as it was.
    if (fs::current_path(ec) != folders.cSettingsFolder) fs::current_path(folders.cSettingsFolder, ec);
}

}  // namespace navo
