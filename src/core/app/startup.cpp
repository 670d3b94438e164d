#include "core/app/startup.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "core/common/atomic_file.h"
#include "core/common/messages.h"
#include "core/farms/farm_code.h"
#include "core/farms/farm_state.h"
#include "core/farms/farm_table.h"
#include "core/farms/ration_register.h"
#include "core/platform/file_helpers.h"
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
// only looks empty: the code list then names the folder and keeps every record. A folder whose state
// cannot be learnt is not missing, and a register whose presence cannot be learnt counts as there: either
// may be there.
bool baseDataFolderWentMissing(const Folders& folders) {
    if (folderStateOf(farmDataFolderOf(folders.cDataRoot, kBaseFarmCode)) != FolderState::Missing)
        return false;
    std::error_code ec;
    return fs::symlink_status(baseRegisterPath(folders), ec).type() != fs::file_type::not_found;
}

// How the program finds a shipped file's name in the folder it is copied to: a table by the table
// look-up, a sample ration of the Data folder by the register's rule.
enum class NameRule { Table, Register };

bool answersTo(NameRule rule, const std::string& entry, const std::string& shipped) {
    return rule == NameRule::Register ? registerNameNames(shipped, entry)
                                      : noCaseFileKey(entry) == noCaseFileKey(shipped);
}

// The file of `folder` the program reads for the shipped name, by its readers' own look-up.
fs::path fileUsedFor(NameRule rule, const fs::path& folder, const std::string& shipped) {
    const auto found =
        rule == NameRule::Register ? registeredFileIn(folder, shipped) : findFileNoCase(folder, shipped);
    return found.value_or(fs::path());
}

// The folder of the data root that the shipped folder `relative` (below data/) is copied to, each part
// found by the table look-up.
fs::path targetFolderOf(const fs::path& dataRoot, const fs::path& relative) {
    fs::path folder = dataRoot;
    for (const fs::path& part : relative)
        if (part != ".") folder = resolveNoCase(folder / part);
    return folder;
}

// The names of `folder`'s entries, every kind; nothing when it cannot be listed whole.
std::optional<std::vector<std::string>> entryNamesOf(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::size_t copyShippedTemplates(const Folders& folders, std::vector<std::string>* failed,
                                 std::vector<SameNamedFiles>* sameNamed, bool baseDataFolderMade) {
    const fs::path source = folders.shippedDataFolder();
    std::error_code ec;
    if (folders.installFolder.empty() || !fs::is_directory(source, ec)) return 0;
    const fs::path samples = farmDataFolderOf(source, kBaseFarmCode);
    const bool skipSamples = baseDataFolderWentMissing(folders);

    // The shipped files by folder, so that each folder of the data root is found and read once.
    std::map<fs::path, std::vector<std::string>> shipped;
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (it->path().parent_path() == source && it->path().filename() == "README.md") continue;
        shipped[it->path().parent_path()].push_back(it->path().filename().string());
    }

    std::size_t copied = 0;
    for (const auto& [from, names] : shipped) {
        const bool sampleRations = from == samples;
        if (sampleRations && skipSamples) continue;
        const fs::path relative = fs::relative(from, source, ec);
        if (ec) continue;
        const fs::path to = sampleRations ? farmDataFolderOf(folders.cDataRoot, kBaseFarmCode)
                                          : targetFolderOf(folders.cDataRoot, relative);
        const NameRule rule = sampleRations ? NameRule::Register : NameRule::Table;
        std::optional<std::vector<std::string>> present;
        const FolderState state = folderStateOf(to);
        // The sample rations go into the base farm's Data folder once, when it is made: a sample the
        // user deleted stays deleted.
        const bool copyHere = !sampleRations || baseDataFolderMade || state == FolderState::Missing;
        switch (state) {
            case FolderState::Missing: {
                // A link that leads nowhere is named by the start, as a file in the folder's place is.
                if (isDanglingLink(to)) continue;
                std::error_code made;
                fs::create_directories(to, made);
                if (!made) present.emplace();
                break;
            }
            case FolderState::Folder:
                present = entryNamesOf(to);
                // A folder that could not be listed after all counts as holding every file.
                if (!present) continue;
                break;
            case FolderState::NotAFolder:
            case FolderState::Unreadable:
                continue;
        }
        for (const std::string& name : names) {
            const fs::path target = to / name;
            if (!present) {
                if (failed) failed->push_back(target.string());
                continue;
            }
            std::vector<fs::path> answering;
            for (const std::string& entry : *present)
                if (answersTo(rule, entry, name)) answering.push_back(to / entry);
            if (answering.size() > 1 && sameNamed)
                sameNamed->push_back({answering, fileUsedFor(rule, to, name)});
            if (!answering.empty() || !copyHere) continue;
            if (!copyFileAtomically(from / name, target)) {
                if (failed) failed->push_back(target.string());
                continue;
            }
            ++copied;
        }
    }
    return copied;
}

std::string sameNamedFilesText(const std::vector<SameNamedFiles>& sameNamed) {
    std::string text =
        "Veri klasöründe adları yalnız büyük-küçük harfle ayrılan dosyalar var; program bunlardan hiçbirini "
        "silmedi, hiçbirinin yerine programla gelen kopyayı koymadı:";
    for (const SameNamedFiles& group : sameNamed) {
        text += "\n";
        for (const fs::path& file : group.files)
            text += "\n" + file.string() + (file == group.used ? "  (program bunu kullanıyor)" : "");
    }
    text +=
        "\n\nHangisi sizin dosyanızsa ötekini veri klasöründen başka bir yere taşıyınız; program ondan sonra "
        "yalnız onu kullanır.";
    return text;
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
    // The base farm's Data folder is made only where nothing stands and no register expects files in it;
    // a folder that cannot be read counts as there.
    const fs::path& data = session.folders.cFarmDataFolder;
    const FolderState state = folderStateOf(data);
    // A link that leads nowhere is named as a file in its place is: no folder can be made there.
    const bool blocked = state == FolderState::NotAFolder || isDanglingLink(data);
    if (blocked)
        // Named, and nothing is put in its place or beside it; the start goes on, as other farms, the
        // library and the reports do not need it.
        prompter.show(
            MessageKind::Warning, "Uyarı...",
            folderFaultText(data, state) + ": temel işletmenin rasyon dosyaları bu klasörde durur.\n\n" +
                (state == FolderState::NotAFolder
                     ? "Dosyayı başka bir yere taşıyıp klasörü yerine koyunuz."
                     : "Bağlantının gösterdiği klasörü yerine getiriniz ya da bağlantıyı kaldırınız."));
    const bool makeData =
        !blocked && state == FolderState::Missing && !baseDataFolderWentMissing(session.folders);
    if (makeData) fs::create_directories(data, ec);
    if (ec) {
        ERRMESS(prompter, std::nullopt,
                session.folders.cFarmDataFolder.string() + " klasörü oluşturulamadı...");
        return false;
    }
    session.farm = FarmState{};
    // The shipped templates and a missing user table are made once the log-in window shows (the
    // window launches the work after its first paint; `finish` launches it where no window does).
    work.prepare(session.folders, makeData);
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
