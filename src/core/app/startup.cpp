#include "core/app/startup.h"

#include <algorithm>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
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

std::size_t copyShippedTemplates(const Folders& folders, std::vector<std::string>* failed) {
    const fs::path source = folders.shippedDataFolder();
    std::error_code ec;
    if (folders.installFolder.empty() || !fs::is_directory(source, ec)) return 0;
    std::size_t copied = 0;
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (it->path().parent_path() == source && it->path().filename() == "README.md") continue;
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
    std::vector<fs::path> done;
    auto clean = [&](const fs::path& folder) {
        if (folder.empty() || std::find(done.begin(), done.end(), folder) != done.end()) return;
        done.push_back(folder);
        removed += removeStaleTempFiles(folder, before);
    };
    clean(folders.cSettingsFolder);
    clean(folders.cDataRoot);
    std::error_code ec;
    // The update client's download folder, named as well as met by the walk below: a download that a
    // crash or a killed program ended leaves its hidden temporary file there. A link in its place is
    // not followed, as the walk follows none.
    if (!folders.cDataRoot.empty() && fs::is_directory(fs::symlink_status(folders.setupDownloadFolder(), ec)))
        clean(folders.setupDownloadFolder());
    for (auto it = fs::recursive_directory_iterator(folders.cDataRoot,
                                                    fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Every folder at every depth (a farm's Data folder included); links to folders are not
        // followed, so nothing outside the data root is touched.
        std::error_code kind;
        if (it->is_symlink(kind) || !it->is_directory(kind)) continue;
        clean(it->path());
    }
    return removed;
}

bool startSession(Session& session, Prompter& prompter, const FolderSources& sources, StartupWork& work) {
    if (!AYARLARIOKU(session.folders, session.settings, prompter, sources)) return false;
    // What an interrupted save of an earlier run left behind goes before anything is written.
    if (const auto since = instanceLockTime()) removeStaleTempFilesIn(session.folders, *since);
    std::error_code ec;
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
