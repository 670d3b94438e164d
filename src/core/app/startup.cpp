#include "core/app/startup.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/farms/farm_code.h"
#include "core/farms/farm_state.h"
#include "core/farms/farm_table.h"
#include "core/platform/system_queries.h"
#include "core/settings/settings.h"

namespace navo {

namespace fs = std::filesystem;

bool CHECKSINGLEINSTANCE(Prompter& prompter, const fs::path& lockFolder) {
    if (!ISAPPRUNNING(kInstanceName, lockFolder)) return true;
    prompter.show(MessageKind::Warning, "Uyarı...", kAlreadyRunningText);
    return false;
}

namespace {

// True when the base farm's Data folder is missing from an installation whose base register exists: the
// folder was renamed or moved, or lies on a share not mounted yet. The start does not make it anew,
// neither empty nor with the sample rations, so that the register is never read against a folder that
// only looks empty: the code list then names the folder and keeps every record.
bool baseDataFolderWentMissing(const Folders& folders) {
    std::error_code ec;
    return !fs::exists(farmDataFolderOf(folders.cDataRoot, kBaseFarmCode), ec) &&
           fs::exists(baseRegisterPath(folders), ec);
}

}  // namespace

std::size_t copyShippedTemplates(const Folders& folders, std::vector<std::string>* failed) {
    const fs::path source = folders.shippedDataFolder();
    std::error_code ec;
    if (folders.installFolder.empty() || !fs::is_directory(source, ec)) return 0;
    const fs::path samples = farmDataFolderOf(source, kBaseFarmCode);
    const bool skipSamples = baseDataFolderWentMissing(folders);
    std::size_t copied = 0;
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (it->path().parent_path() == source && it->path().filename() == "README.md") continue;
        if (skipSamples && it->path().parent_path() == samples) continue;
        const fs::path target = folders.cDataRoot / fs::relative(it->path(), source, ec);
        if (ec) continue;
        std::error_code exists;
        if (fs::exists(target, exists)) continue;
        std::error_code step;
        fs::create_directories(target.parent_path(), step);
        if (step || !copyFileAtomically(it->path(), target)) {
            if (failed) failed->push_back(target.string());
            continue;
        }
        ++copied;
    }
    return copied;
}

std::size_t removeStaleTempFilesIn(const Folders& folders, fs::file_time_type before) {
    std::size_t removed = 0;
    // The folders cleaned by name, each once: the settings folder and the update client's download
    // folder, where a download that a crash or a killed program ended leaves its hidden temporary file.
    // The walk below meets them too when they lie under the data root, and leaves their files alone
    // then. A link in the download folder's place is not followed, as the walk follows none.
    std::vector<fs::path> named;
    std::error_code ec;
    if (!folders.cSettingsFolder.empty()) named.push_back(folders.cSettingsFolder);
    if (!folders.cDataRoot.empty() &&
        fs::is_directory(fs::symlink_status(folders.setupDownloadFolder(), ec)) &&
        folders.setupDownloadFolder() != folders.cSettingsFolder)
        named.push_back(folders.setupDownloadFolder());
    for (const fs::path& folder : named)
        if (folder != folders.cDataRoot) removed += removeStaleTempFiles(folder, before);
    if (folders.cDataRoot.empty()) return removed;
    const auto cleanedByName = [&](const fs::path& folder) {
        return folder != folders.cDataRoot && std::find(named.begin(), named.end(), folder) != named.end();
    };

    // One walk over the data root at every depth (a farm's Data folder included), each folder read once;
    // links to folders are not followed, so nothing outside the data root is touched. Only a name of
    // ours is looked at further.
    std::set<fs::path> changed;
    for (auto it = fs::recursive_directory_iterator(folders.cDataRoot,
                                                    fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& file = it->path();
        if (!isOwnTempFileName(file.filename().native())) continue;
        fs::path folder = file.parent_path();
        if (cleanedByName(folder) || !removeStaleTempFile(file, before)) continue;
        ++removed;
        changed.insert(std::move(folder));
    }
    for (const fs::path& folder : changed) syncFolder(folder);
    return removed;
}

bool startSession(Session& session, Prompter& prompter, const FolderSources& sources, StartupWork& work) {
    if (!AYARLARIOKU(session.folders, session.settings, prompter, sources)) return false;
    std::error_code ec;
    if (!baseDataFolderWentMissing(session.folders))
        fs::create_directories(session.folders.cFarmDataFolder, ec);
    if (ec) {
        ERRMESS(prompter, std::nullopt,
                session.folders.cFarmDataFolder.string() + " klasörü oluşturulamadı...");
        return false;
    }
    session.farm = FarmState{};
    // The shipped templates and a missing user table are made once the log-in window shows (the
    // window launches the work after its first paint; `finish` launches it where no window does).
    work.prepare(session.folders);
    // What interrupted writes of earlier runs left behind goes on a worker of its own, also launched
    // after the log-in window's first paint: the walk over the data root grows with the data.
    if (const auto since = instanceLockTime()) work.prepareCleanup(*since);
    // The farm table, whose farms the log-in lists.
    ISISLETMEEXIST(session.folders, session.farm, prompter);
    // The report folder; a failure shows later, when a report cannot be written there.
    fs::create_directories(session.folders.reportFolder(), ec);
    return true;
}

bool prepareSession(Session& session, Prompter& prompter, const FolderSources& sources) {
    StartupWork work;
    if (!startSession(session, prompter, sources, work)) return false;
    work.finish(prompter);
    return true;
}

std::optional<fs::path> commandLineFile(const std::vector<std::string>& arguments,
                                        const fs::path& startFolder) {
    if (arguments.size() < 2 || arguments[1].empty()) return std::nullopt;
    const fs::path file(arguments[1]);
    if (file.is_absolute() || startFolder.empty()) return file;
    // "." parts go; a leading ".." climbs from the start folder (which has no links in it, as the
    // system names it); a ".." after a name is kept, since that name may be a link.
    fs::path out = startFolder;
    bool named = false;
    for (const fs::path& part : file) {
        if (part == ".") continue;
        if (part == ".." && !named) {
            if (out.has_relative_path()) out = out.parent_path();  // the root's ".." is the root
            continue;
        }
        named = true;
        out /= part;
    }
    return out;
}

StartupFile startupFileKind(const fs::path& file) {
    std::string ext = file.extension().string();
    for (auto& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    if (ext == ".RVD") return StartupFile::Ration;
    if (ext == ".MAK") return StartupFile::NrcSample;
    if (ext == ".NSM") return StartupFile::NasemSample;
    return StartupFile::None;
}

}  // namespace navo
