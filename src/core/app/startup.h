// The window-free steps of the program's start: the single-instance guard, the folders and settings,
// the shipped templates, the work folders, and the file named on the command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/app/session.h"
#include "core/app/startup_work.h"
#include "core/common/prompter.h"
#include "core/platform/folders.h"

namespace navo {

// The name of the instance lock.
inline constexpr std::string_view kInstanceName = "NAVO_Qvz27";
// The warning of a second start.
inline constexpr std::string_view kAlreadyRunningText =
    "NAVO_Qvz 2.7 programı halen sisteminizde çalışıyor.\nGörev çubuğunda olabilir!";

// `CHECKSINGLEINSTANCE`: claims the instance lock in `lockFolder`. When another copy holds it, shows
// the warning box and returns false.
bool CHECKSINGLEINSTANCE(Prompter& prompter, const std::filesystem::path& lockFolder);

// Files of one folder of the data root that answer to one shipped file's name by the rule its readers
// find it by: two or more, so that which one is the user's cannot be told.
struct SameNamedFiles {
    std::vector<std::filesystem::path> files;  // every one of them, in name order
    std::filesystem::path used;                // the one the program reads; empty when it reads none
};

// Copies every file of the installation's data/ folder that the data root does not have yet (sub-folders
// alike). A shipped file is not copied where the program would find a file of its name: a table of the
// data root where `findFileNoCase` finds one ("matkumad7.dbf" is MATKUMAD7.DBF), a sample ration where
// the register's rule finds one (`registerNameNames`: "örnek süt rasyonu.RVD" is "ÖRNEK SÜT
// RASYONU.RVD"); each folder on the way is found the same way, the samples' folder being the base farm's
// Data folder (`farmDataFolderOf`). A folder that cannot be read, or a file in a folder's place, counts
// as holding every file: nothing is copied into it and nothing is reported. Each copy is written beside
// its target and renamed into place, so an interrupted copy leaves no half file. No data/ folder, or an
// empty one, copies nothing. Returns the number of files copied; the names that could not be copied go
// to `failed`, and the shipped names that more than one file of the data root answers to (a copy an
// older start put beside the user's own) to `sameNamed`, each file left as it is. The sample rations
// are copied only into a base Data folder that is made now: by this copy, or by the start that says so
// (`baseDataFolderMade`); a sample the user deleted from an existing folder is never put back.
std::size_t copyShippedTemplates(const Folders& folders, std::vector<std::string>* failed = nullptr,
                                 std::vector<SameNamedFiles>* sameNamed = nullptr,
                                 bool baseDataFolderMade = false);
// The notice that names the files of `sameNamed`, the one the program reads, and what to do.
std::string sameNamedFilesText(const std::vector<SameNamedFiles>& sameNamed);

// Removes the program's own temporary files that an interrupted save or download left in the folders it
// writes (the settings folder, the update client's download folder, the data root and every folder
// below it, reached without following a link), when they were last changed before `before`, the start of
// the running instance, and no running write holds them (see removeStaleTempFile). Each folder is read
// once. Returns how many were removed.
std::size_t removeStaleTempFilesIn(const Folders& folders, std::filesystem::file_time_type before);

// The start-up up to the log-in window: folders and settings (false, after telling the user, ends the
// program), the data root and its data folder, the farm table and the report folder. The shipped
// templates and a missing user table are left prepared in `work`, which the log-in window launches
// once it shows and whatever needs those files finishes first (the log-in's password check waits for it);
// so is the clean-up of stale temporary files (`removeStaleTempFilesIn`, since this instance's start),
// which nothing but the end of the program waits for.
bool startSession(Session& session, Prompter& prompter, const FolderSources& sources, StartupWork& work);
// The whole start-up up to the log-in, every file in place: `startSession`, then the work finished
// (its failures told, the base register checked).
bool prepareSession(Session& session, Prompter& prompter, const FolderSources& sources);

// The file named on the command line: the first argument after the program, taken literally as a path
// (never evaluated); nothing when there is none or it is empty. A relative name is the user's, named
// from the folder the program was started in (`startFolder`): it is made absolute against that folder,
// before the start-up makes the settings folder current.
std::optional<std::filesystem::path> commandLineFile(const std::vector<std::string>& arguments,
                                                     const std::filesystem::path& startFolder);

// What the start-up does with a command-line file, by its extension in any letter case.
enum class StartupFile { None, Ration, NrcSample, NasemSample };
StartupFile startupFileKind(const std::filesystem::path& file);

}  // namespace navo
