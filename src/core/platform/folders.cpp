#include "core/platform/folders.h"

#include "core/common/messages.h"
#include "core/platform/registry.h"
#include "core/platform/special_folders.h"

namespace navo {

namespace fs = std::filesystem;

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
    return !folder.empty() && fs::is_directory(folder / "data", ec);
}

fs::path findOwnInstallation(const fs::path& exeFolder) {
    if (exeFolder.empty()) return {};
    std::error_code ec;
    const fs::path start = fs::weakly_canonical(exeFolder, ec);
    if (ec) return {};
    std::vector<fs::path> candidates = {start, (start / ".." / "share" / "navo-qvz").lexically_normal()};
    fs::path p = start;
    for (int level = 0; level < 4 && p.has_relative_path(); ++level) {
        p = p.parent_path();
        if (p.has_relative_path()) candidates.push_back(p);  // never the file system's root
    }
    for (const auto& c : candidates)
        if (isInstallation(c)) return c;
    return {};
}

bool locateFolders(Folders& folders, Prompter& prompter, const FolderSources& sources) {
    const fs::path registryFile = registryFileOf(sources);

    // The installation: "ORpath" of the key/value store when it still names one, else our own.
    fs::path install;
    if (!registryFile.empty()) {
        CLASS_HKLM reg(registryFile);
        reg.WORKING_SUBKEY(kSettingsRegistryKey);
        const std::string orPath = reg.GETSTRING("", "ORpath");
        if (!orPath.empty() && isInstallation(orPath)) install = orPath;
    }
    if (install.empty()) install = findOwnInstallation(sources.executableFolder);
    if (install.empty()) {
        MESS2(prompter,
              "Program tam kurulu değil!\n\nÖnce CD/Flaş Disk'ten NQvz27-setup.EXE ile programı kurunuz.");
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
    folders.cFarmDataFolder = folders.cDataRoot / "Data";
    return true;
}

void ORDEFAULTS(const Folders& folders) {
    std::error_code ec;
    if (folders.cSettingsFolder.empty()) return;
    if (fs::current_path(ec) != folders.cSettingsFolder) fs::current_path(folders.cSettingsFolder, ec);
}

}  // namespace navo
