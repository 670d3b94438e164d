#include "core/update/update_rules.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <system_error>

#include "core/common/ascii_case.h"
#include "core/common/atomic_file.h"
#include "core/common/utf8_text.h"
#include "core/platform/folders.h"
#include "core/platform/private_profile.h"
#include "core/update/update_settings.h"

namespace navo {

namespace fs = std::filesystem;

fs::path setupFolder(const Folders& folders) {
    return folders.setupDownloadFolder();
}

std::string updateUrl(const Folders& folders) {
    const fs::path ini = updateIniFile(folders);
    const std::string stored = XGETINISTRING(kUpdateSection, kUpdateUrlKey, ini, false);
    // An address stored by an earlier version may hold its account itself: it is read as it stands.
    if (stored.empty() || !writtenAccount(stored).empty()) return stored;
    const std::string user = XGETINISTRING(kUpdateSection, kUpdateUserKey, ini, false);
    if (user.empty()) return stored;
    const std::string password =
        decodeFtpPassword(XGETINISTRING(kUpdateSection, kUpdatePasswordKey, ini, false));
    return withWrittenAccount(stored, password.empty() ? user : user + ":" + password);
}

namespace {

// Writes `value` under `key` of the update section, or removes the key when `value` is none.
bool writeUpdateKey(const fs::path& ini, std::string_view key, std::optional<std::string_view> value) {
    return writeProfileString(ini, kUpdateSection, key, value, ProfileFileMode::Private);
}

// Writes `url` as the stored address, without trailing "/" and with its account apart; the address's
// confirmation is left as it was.
bool writeUpdateAddress(const fs::path& ini, std::string_view url) {
    const std::string address = NOFORWARDSLASH(url);
    const std::string account = writtenAccount(address);
    // The account goes first, so that a failed write never leaves a new address with an old account,
    // and never leaves the password in clear: the address is written without it.
    bool written = true;
    if (account.empty()) {
        written = writeUpdateKey(ini, kUpdatePasswordKey, std::nullopt) &&
                  writeUpdateKey(ini, kUpdateUserKey, std::nullopt);
    } else {
        const auto colon = account.find(':');
        const std::string user = account.substr(0, colon);
        const std::string password = colon == std::string::npos ? std::string() : account.substr(colon + 1);
        written =
            writeUpdateKey(ini, kUpdatePasswordKey,
                           password.empty() ? std::nullopt
                                            : std::optional<std::string_view>(encodeFtpPassword(password))) &&
            writeUpdateKey(ini, kUpdateUserKey, user);
    }
    // An address whose account has no one reading stays as it is (the check never uses it).
    return written && writeUpdateKey(ini, kUpdateUrlKey, account.empty() ? address : withoutAccount(address));
}

}  // namespace

bool storeUpdateUrl(const Folders& folders, std::string_view url) {
    if (!writeUpdateAddress(updateIniFile(folders), url)) return false;
    // Only an address the check uses is confirmed: any other text never reaches a site.
    return !usableUpdateUrl(folders) || confirmUpdateUrl(folders);
}

bool storeUpdateAccountApart(const Folders& folders) {
    const fs::path ini = updateIniFile(folders);
    const std::string stored = XGETINISTRING(kUpdateSection, kUpdateUrlKey, ini, false);
    if (writtenAccount(stored).empty()) return true;
    return writeUpdateAddress(ini, stored);
}

bool removeUpdateUrl(const Folders& folders) {
    const fs::path ini = updateIniFile(folders);
    return writeUpdateKey(ini, kUpdateConfirmedKey, std::nullopt) &&
           writeUpdateKey(ini, kUpdatePasswordKey, std::nullopt) &&
           writeUpdateKey(ini, kUpdateUserKey, std::nullopt) &&
           writeUpdateKey(ini, kUpdateUrlKey, std::nullopt);
}

bool confirmUpdateUrl(const Folders& folders) {
    const auto usable = usableUpdateUrl(folders);
    if (!usable) return false;
    return writeUpdateKey(updateIniFile(folders), kUpdateConfirmedKey, withoutAccount(*usable));
}

bool updateUrlConfirmed(const Folders& folders) {
    const std::string stored = updateUrl(folders);
    if (stored.empty()) return false;
    const std::string confirmed =
        XGETINISTRING(kUpdateSection, kUpdateConfirmedKey, updateIniFile(folders), false);
    return !confirmed.empty() && confirmed == withoutAccount(stored);
}

namespace {

bool ipAddress(int family, const std::string& text) {
    std::array<unsigned char, 16> bytes{};
    return ::inet_pton(family, text.c_str(), bytes.data()) == 1;
}

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `host` is a host name with a dot: labels of letters (any beyond ASCII too), digits, "-" and
// "_", none empty, none opening or closing with "-", the last not all digits (that would be an IP
// address, which `ipAddress` reads).
bool dottedName(std::string_view host) {
    if (host.find('.') == std::string_view::npos) return false;
    std::size_t from = 0;
    std::string_view label;
    while (from <= host.size()) {
        const auto dot = std::min(host.find('.', from), host.size());
        label = host.substr(from, dot - from);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
        for (const char c : label) {
            const auto byte = static_cast<unsigned char>(c);
            const bool letterOrDigit =
                byte >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (!letterOrDigit && c != '-' && c != '_') return false;
        }
        from = dot + 1;
    }
    return !allDigits(label);
}

// Whether `host` (without port) is a host the check can reach: a name with a dot, an IPv4 address, a
// bracketed IPv6 address or "localhost".
bool usableHost(std::string_view host) {
    if (host.starts_with('[') && host.ends_with(']'))
        return ipAddress(AF_INET6, std::string(host.substr(1, host.size() - 2)));
    if (asciiLower(host) == "localhost") return true;
    if (ipAddress(AF_INET, std::string(host))) return true;
    return dottedName(host);
}

// The host and port of an address (its account taken off), and the rest after them; none when its
// scheme is no "http", "https" or "ftp". One without a scheme is completed to an http:// address.
struct AddressParts {
    std::string_view hostPort;
    std::string_view rest;  // from the first "/" on
};
std::optional<AddressParts> addressParts(std::string_view address) {
    if (const auto sep = address.find("://"); sep != std::string_view::npos) {
        const std::string scheme = asciiLower(address.substr(0, sep));
        if (scheme != "http" && scheme != "https" && scheme != "ftp") return std::nullopt;
        address.remove_prefix(sep + 3);
    }
    const auto end = std::min(address.find_first_of("/?#\\"), address.size());
    return AddressParts{address.substr(0, end), address.substr(end)};
}

// Whether `text` is shaped as an address at all: it names a scheme, or opens with a usable host.
bool shapedAsAddress(std::string_view text) {
    if (text.find("://") != std::string_view::npos) return true;
    const auto parts = addressParts(text);
    return parts && usableHost(readHostPort(parts->hostPort).host);
}

}  // namespace

UpdateAddressFault updateAddressFault(std::string_view typed) {
    const std::string stored = NOFORWARDSLASH(typed);
    if (utf8CharCount(stored) < kShortestUpdateUrl) return UpdateAddressFault::NotAnAddress;
    const auto account = takeAccount(stored);
    // An address whose account cannot be read is told as such; any other text is no address.
    if (!account)
        return shapedAsAddress(withoutAccount(stored)) ? UpdateAddressFault::Unreadable
                                                       : UpdateAddressFault::NotAnAddress;
    const auto parts = addressParts(account->address);
    if (!parts) return UpdateAddressFault::NotAnAddress;
    // The port is read as the transfers read it: leading zeros count for nothing.
    const HostAndPort hostPort = readHostPort(parts->hostPort);
    if (!usableHost(hostPort.host)) return UpdateAddressFault::NotAnAddress;
    if (hostPort.kind == PortKind::Refused) return UpdateAddressFault::BadPort;
    // The folders are read as the transfers read them: an escape giving a zero byte has no reading.
    if (!percentDecoded(parts->rest)) return UpdateAddressFault::Unreadable;
    return UpdateAddressFault::None;
}

std::string updateAddressRefusal(std::string_view typed) {
    switch (updateAddressFault(typed)) {
        case UpdateAddressFault::None:
            return {};
        case UpdateAddressFault::NotAnAddress:
            return std::string(kNotAnUpdateAddress);
        case UpdateAddressFault::Unreadable: {
            // Told without the text: what was typed may be a password.
            const std::string told = invalidAddressMessage(trimBlanks(typed), AccountPlace::Address);
            const auto lineEnd = told.find('\n');
            return "Geçersiz sunucu adresi." +
                   (lineEnd == std::string::npos ? std::string() : told.substr(lineEnd));
        }
        case UpdateAddressFault::BadPort:
            return std::string(kBadPort);
    }
    return std::string(kNotAnUpdateAddress);
}

std::string offeredUpdateUrl(const Folders& folders) {
    const std::string stored = updateUrl(folders);
    return updateAddressFault(stored) == UpdateAddressFault::None ? withoutAccount(stored)
                                                                  : std::string(kDefaultUpdateUrl);
}

std::optional<std::string> usableUpdateUrl(const Folders& folders) {
    std::string stored = updateUrl(folders);
    if (updateAddressFault(stored) != UpdateAddressFault::None) return std::nullopt;
    return stored;
}

std::string shownUpdateUrl(const Folders& folders) {
    const auto usable = usableUpdateUrl(folders);
    return usable ? withoutAccount(*usable) : std::string();
}

StoredAddressChange changeUpdateUrl(const Folders& folders, std::string_view typed) {
    const std::string address(trimBlanks(typed));
    if (address.empty())
        return {removeUpdateUrl(folders) ? StoredAddressStatus::Removed : StoredAddressStatus::WriteFailed,
                {}};
    if (std::string refusal = updateAddressRefusal(address); !refusal.empty())
        return {StoredAddressStatus::Refused, std::move(refusal)};
    return {storeUpdateUrl(folders, address) ? StoredAddressStatus::Stored : StoredAddressStatus::WriteFailed,
            {}};
}

bool tidyStoredUpdateUrl(const Folders& folders) {
    const std::string stored = updateUrl(folders);
    if (stored.empty()) return true;
    if (updateAddressFault(stored) != UpdateAddressFault::None) return removeUpdateUrl(folders);
    return storeUpdateAccountApart(folders);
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
                // A cut or silent read says itself that nothing changed.
                if (seen.status != TransferStatus::Incomplete && seen.message != firstBytesSilent())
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
