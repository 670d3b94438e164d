// The folders the program works in, and how they are found at start.
//
// - installFolder: the installation, the folder that holds the shipped, read-only data/ (feed-library
//   templates and sample rations) and help/. The key/value store's "ORpath" names it; without that
//   value the program's own installation answers (the executable's folder, its ../share/navo-qvz, or,
//   for a program still in its build folder, the source tree that the build names).
// - cSettingsFolder: the user's writable config folder ($XDG_CONFIG_HOME/navo-qvz): the settings
//   store, the user table and the update settings live there.
// - cDataRoot: the documents folder followed by "NAVO_Qvz27 Veriler"; the base farm's tables, the
//   farms, the reports and the other work folders lie under it.
// - cFarmDataFolder: the ration folder of the farm in use (`dataFolderOf` its farm folder); the data
//   root's until the log-in.
// - cFarmFolder: the folder of the logged-in farm; empty before the log-in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/platform/environment.h"

namespace navo {

// The key of the key/value store that holds the installation folder ("ORpath") and the previous
// version's settings.
inline constexpr std::string_view kSettingsRegistryKey = "SOFTWARE\\Gravenor_Int\\OR7Setings";

struct Folders {
    std::filesystem::path installFolder;
    std::filesystem::path cSettingsFolder;
    std::filesystem::path cDataRoot;
    std::filesystem::path cFarmDataFolder;
    std::filesystem::path cFarmFolder;

    // The read-only templates of a new installation.
    std::filesystem::path shippedDataFolder() const { return installFolder / "data"; }

    // Work folders under the data root, named as the program has always named them.
    std::filesystem::path reportFolder() const { return cDataRoot / "NAVO_TData"; }
    std::filesystem::path matrixBackupFolder() const { return reportFolder() / "RMD_Yed"; }
    std::filesystem::path tempDataFolder() const { return cDataRoot / "Temp_Data"; }
    std::filesystem::path htmlOutFolder() const { return cDataRoot / "Html_Out"; }
    std::filesystem::path pdfOutFolder() const { return cDataRoot / "PDF_Out"; }
    std::filesystem::path excelOutFolder() const { return cDataRoot / "Excel_Out"; }
    std::filesystem::path logoInFolder() const { return cDataRoot / "Logo_In"; }
    std::filesystem::path setupDownloadFolder() const { return cDataRoot / "NVT-Setup"; }
};

// A farm's ration folder: the entry of `farmFolder` (the data root for the base farm) named "Data", found
// as the readers find a table there (the exact name first, else one that differs only in letter case,
// such as "DATA" or "data", from a disk that ignores it); "Data" itself when there is none. Every user of
// the folder takes it from here, so that no writer makes a second "Data" beside the user's own.
std::filesystem::path dataFolderOf(const std::filesystem::path& farmFolder);

// The other folders beside `folder` whose names differ from its own in letter case only ("DATA" beside
// "Data": a farm copied from a disk that ignores case), sorted by name; none when there are none or the
// folder above cannot be listed.
std::vector<std::filesystem::path> caseTwinFolders(const std::filesystem::path& folder);

// What stands at a folder's place.
enum class FolderState {
    Folder,      // a folder whose entries can be listed
    Missing,     // nothing, or a link that leads nowhere
    NotAFolder,  // a file or another kind of entry
    Unreadable   // a folder that cannot be listed, or one whose state cannot be learnt
};
FolderState folderStateOf(const std::filesystem::path& folder);
// Whether `path` is a symbolic link whose target does not exist.
bool isDanglingLink(const std::filesystem::path& path);
// The words that name a folder that is no readable folder, by what stands in its place: "<folder>
// klasörü bulunamadı", "<folder> bir bağlantı, ama gösterdiği klasör (<target>) yok", "<folder> bir
// dosya, klasör değil" or "<folder> klasörü okunamadı" (also for a folder that can be read by now: it
// could not a moment ago).
std::string folderFaultText(const std::filesystem::path& folder, FolderState state);

// Where the folders are looked for.
struct FolderSources {
    Environment env;
    std::filesystem::path registryFile;      // the key/value store; empty: the user's default store
    std::filesystem::path executableFolder;  // the running program's folder; empty: none known
};

// The key/value store that `sources` names, else the user's default store.
std::filesystem::path registryFileOf(const FolderSources& sources);

// The folder of the running executable (from /proc/self/exe), or empty.
std::filesystem::path executableFolder();

// True when `folder` holds a data/ folder.
bool isInstallation(const std::filesystem::path& folder);

// The file that a build writes beside the program it builds: one line, the source tree whose data/
// an uninstalled program uses. Installing never copies it.
inline constexpr std::string_view kSourceTreeFile = "navo-qvz-source-tree";

// The folders that may hold the running program's installation, in the order they are tried:
// `executableFolder`, its ../share/navo-qvz, then the source tree named by its kSourceTreeFile.
std::vector<std::filesystem::path> installationCandidates(const std::filesystem::path& executableFolder);

// The first of the installation candidates that holds a data/ folder; empty when none does.
std::filesystem::path findOwnInstallation(const std::filesystem::path& executableFolder);

// Finds the installation, creates the settings folder when missing and computes the data-root folders;
// the data root itself is not created. On failure it tells the user why and returns false, leaving
// `folders` unchanged.
bool locateFolders(Folders& folders, Prompter& prompter, const FolderSources& sources);

// Makes the settings folder the process's current folder again, after a file dialog or an external
// program may have changed it; relative names then resolve there.
void ORDEFAULTS(const Folders& folders);

}  // namespace navo
