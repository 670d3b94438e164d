#include "core/update/update_rules.h"

#include <system_error>

#include "core/common/atomic_file.h"
#include "core/platform/folders.h"
#include "core/update/update_settings.h"

namespace navo {

namespace fs = std::filesystem;

fs::path setupFolder(const Folders& folders) {
    return folders.setupDownloadFolder();
}

std::string updateUrl(const Folders& folders) {
    return XGETINISTRING(kUpdateSection, kUpdateUrlKey, updateIniFile(folders), false);
}

bool storeUpdateUrl(const Folders& folders, std::string_view url) {
    return PUTINISTRING(kUpdateSection, kUpdateUrlKey, updateIniFile(folders), NOFORWARDSLASH(url));
}

std::vector<DirEntry> setupEntries(const std::vector<DirEntry>& listing, std::string_view setupFile) {
    std::vector<DirEntry> kept;
    for (const auto& entry : GETHTTPDIR(listing))
        if (entry.name == setupFile) kept.push_back(entry);
    return kept;
}

std::vector<DirEntry> downloadedSetupEntries(const std::vector<DirEntry>& listing) {
    std::vector<DirEntry> kept;
    for (const std::string_view setup : {kWindowSetupFile, kStartupSetupFile})
        for (const auto& name : {std::string(setup), earlierVersionFile(std::string(setup)).string()})
            for (auto& entry : setupEntries(listing, name)) kept.push_back(std::move(entry));
    return kept;
}

std::optional<MovedAccount> accountIntoFields(ConnectionFields fields) {
    const auto account = takeAccount(fields.server);
    if (!account) return std::nullopt;
    MovedAccount result{std::move(fields), account->present};
    if (!account->present) return result;
    result.fields.server = account->address;
    // A filled field wins, and then the whole account is the fields': two accounts are never mixed.
    if (result.fields.user.empty() && result.fields.password.empty()) {
        result.fields.user = account->user;
        result.fields.password = account->password;
    }
    return result;
}

InstallationState GUNCELMI(const std::optional<std::chrono::year_month_day>& programDate,
                           const std::optional<DirEntry>& downloadedSetup,
                           const std::optional<DirEntry>& remoteSetup) {
    // Without the server's setup nothing can be said to be current: an earlier download is no proof.
    if (!remoteSetup) return InstallationState::NoRemoteSetup;
    if (!downloadedSetup) return InstallationState::NeedsDownload;
    if (programDate && remoteSetup->date && *programDate >= *remoteSetup->date)
        return InstallationState::ProgramCurrent;
    if (downloadedSetup->date && downloadedSetup->date >= remoteSetup->date)
        return InstallationState::DownloadCurrent;
    return InstallationState::NeedsDownload;
}

std::string installationMessage(InstallationState state, const fs::path& downloadedFile) {
    switch (state) {
        case InstallationState::ProgramCurrent:
            return "Programınız güncel...";
        case InstallationState::DownloadCurrent:
            return downloadedFile.string() + " kur dosyası güncel...";
        case InstallationState::NoRemoteSetup:
            return "Sunucuda kur dosyası yok.";
        case InstallationState::NeedsDownload:
            return {};
    }
    return {};
}

std::string downloadedSetupMessage(const fs::path& file) {
    return "Kurulum dosyası " + file.filename().string() + ", <" + file.parent_path().string() +
           "> klasörüne indirildi.\r\nProgramdan çıktıktan sonra bu dosyayı sisteminizin paket "
           "araçlarıyla kurunuz; program indirilen dosyayı kendisi çalıştırmaz.";
}

std::optional<std::chrono::year_month_day> installedProgramDate() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const auto written = fs::last_write_time(program, ec);
    if (ec) return std::nullopt;
    return utcDayAndTime(std::chrono::file_clock::to_sys(written)).first;
}

namespace {

// `head` ("x silinemedi") and why, by the system's error.
std::string fileFailure(std::string head, std::error_code error) {
    if (!error || error == std::errc::no_such_file_or_directory) return head + ": dosya bulunamadı";
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return head + ": izin yok";
    return head + " (sistem hatası " + std::to_string(error.value()) + ")";
}

std::string systemWords(const fs::path& file, std::string_view what, std::error_code error) {
    return "Güncelleme: " + file.string() + " " + std::string(what) + ": " +
           (error ? error.message() + " (" + std::to_string(error.value()) + ")" : "dosya yok");
}

}  // namespace

std::string deleteFailureMessage(std::string_view name, std::error_code error) {
    return fileFailure(std::string(name) + " silinemedi", error);
}

DeletedSetup deleteDownloadedSetup(const fs::path& file) {
    const std::string name = file.filename().string();
    const fs::path earlier = earlierVersionFile(file);
    const std::string earlierName = earlier.filename().string();
    const bool marked = !isEarlierVersionFile(file) && keptUnverified(file);
    std::error_code ec;
    if (earlierVersionRestorable(file)) {
        // One rename puts the last whole setup in the unverified one's place: no moment without either.
        fs::rename(earlier, file, ec);
        if (ec)
            return {SetupDeletion::RestoreFailed,
                    fileFailure(earlierName + " geri yüklenemedi", ec) + "; " + name + " ve " + earlierName +
                        " olduğu gibi bırakıldı.",
                    systemWords(earlier, "geri yüklenemedi", ec)};
        syncFolder(file.parent_path());
        std::string logLine;
        if (!fs::remove(unverifiedMark(file), ec) || ec)
            logLine = systemWords(unverifiedMark(file), "silinemedi", ec);
        return {SetupDeletion::Restored,
                "Boyutu doğrulanmamış " + name + " silindi; önceki sürüm geri yüklendi: " + earlierName +
                    " yeniden " + name + " oldu.",
                logLine};
    }
    if (!fs::remove(file, ec) || ec)
        return {SetupDeletion::Failed, deleteFailureMessage(name, ec), systemWords(file, "silinemedi", ec)};
    if (!marked) return {};
    fs::remove(unverifiedMark(file), ec);
    if (!fs::is_symlink(fs::symlink_status(earlier, ec))) return {};
    return {SetupDeletion::LinkNotRestored,
            "Boyutu doğrulanmamış " + name + " silindi; " + earlierName +
                " bir sembolik bağlantı olduğu için önceki sürüm geri yüklenmedi.",
            {}};
}

std::optional<std::string> lastWholeSetupQuestion(const fs::path& file) {
    if (!isEarlierVersionFile(file)) return std::nullopt;
    const std::string name = file.filename().string();
    const fs::path setup = file.parent_path() / name.substr(0, name.size() - kEarlierVersionSuffix.size());
    if (!earlierVersionRestorable(setup)) return std::nullopt;
    return setup.filename().string() + " boyutu doğrulanmadan saklandı; " + name +
           " son tam kurulumdur; silinsin mi?";
}

SetupComparison GSLOADLIBRARYFROMWEB(const UpdateClient& client, std::string_view file,
                                     const fs::path& localFolder, const TransferEvents& events) {
    SetupComparison comparison;
    RemoteFileInfo info = client.fileInfo("", file, events);
    // A site that does not announce the size: it is counted by reading the file whole (unless the
    // site refused HEAD and it was counted already).
    if (info.result.ok() && !info.sizeKnown && !info.counted) info = client.countBytes("", file, events);
    comparison.result = info.result;
    comparison.remoteSize = info.size;
    comparison.sizeAnnounced = info.sizeKnown;
    switch (info.result.status) {
        case TransferStatus::Ok:
            break;
        case TransferStatus::Cancelled:
            comparison.outcome = SetupCheck::Cancelled;
            return comparison;
        case TransferStatus::NotFound:
            comparison.outcome = SetupCheck::NoRemoteSetup;
            return comparison;
        default:
            comparison.outcome = SetupCheck::ConnectionFailed;
            return comparison;
    }
    if (info.size == 0) {
        comparison.outcome = SetupCheck::EmptyRemoteSetup;
        return comparison;
    }
    const fs::path localFile = localFolder / std::string(file);
    const auto local = OURDIRAPI(localFile);
    const bool localMissing = local.empty() || !local.front().bytes;
    const std::uint64_t localSize = localMissing ? 0 : *local.front().bytes;
    // A size the site did not announce was counted from a download that may have been cut: such a
    // download replaces only a shorter local file (marked or not), so only that is offered. A local file
    // kept without a verified length is current when the site announces that very length, and loses
    // its mark then; any other is current unless the site's is larger. A kept earlier version
    // ("<file>.önceki") is no local file here.
    bool newer = localMissing || info.size > localSize;
    if (!localMissing && info.sizeKnown && keptUnverified(localFile)) newer = info.size != localSize;
    // "Güncel" only for a site seen to send a setup, and no download offered for anything else: a size
    // counted from the body has had its first bytes judged; a size the site answered has not (a log-in
    // page or a pixel server's picture in the setup's place has its own size, which may be the local
    // file's too, or larger).
    if (!info.counted) {
        const TransferResult seen = client.checkSetupStart("", file, info.size, events);
        if (!seen.ok()) {
            comparison.result = seen;
            if (seen.status == TransferStatus::Cancelled) {
                comparison.outcome = SetupCheck::Cancelled;
            } else if (newer) {
                comparison.result.message = withWhatWasKept(seen.message, !localMissing);
                comparison.outcome = SetupCheck::NotOffered;
            } else {
                comparison.result.message = withSetupUnchecked(seen.message);
                comparison.outcome = SetupCheck::Unchecked;
            }
            return comparison;
        }
    }
    if (!localMissing && info.sizeKnown) clearMarkOfWholeFile(localFile, info.size);
    comparison.outcome = newer ? SetupCheck::Newer : SetupCheck::Current;
    return comparison;
}

}  // namespace navo
