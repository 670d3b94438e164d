// The update client's decisions, apart from any window: whether the installation or an earlier
// download is current (the update window), and whether the update site offers a newer setup (the
// start-up check).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/update/update_client.h"
#include "core/update/update_helpers.h"

namespace navo {

struct Folders;

// The setup program's name on the server, as the update window looks for it.
inline constexpr std::string_view kWindowSetupFile = "NQvz27-setup.exe";
// The setup program's name on the update site, as the start-up check looks for it.
inline constexpr std::string_view kStartupSetupFile = "NQvz27-setup2.exe";
// The remote folder the update window opens when the settings name none.
inline constexpr std::string_view kDefaultRemoteFolder = "public_html";
// The shortest update address the start-up check takes: shorter ones count as missing.
inline constexpr std::size_t kShortestUpdateUrl = 9;
// The address the start-up check's address question offers when none usable is stored. The project has
// no domain of its own: its site sits under the reserved name "example", as its other addresses do.
inline constexpr std::string_view kDefaultUpdateUrl = "https://navo-qvz.example.org/guncelleme";

// The folder downloaded setups go to: "NVT-Setup" under the data root.
std::filesystem::path setupFolder(const Folders& folders);

// The keys beside "UpdateURL" that keep the account written into the update address apart from it, as
// the update window keeps its accounts: the user name as written, and the password as written enciphered
// as the update window's (encodeFtpPassword). The cipher keeps the password from being read at a glance
// or found by a search of the files; it does not keep it from anyone who has the program's code.
inline constexpr std::string_view kUpdateUserKey = "UpdateUser";
inline constexpr std::string_view kUpdatePasswordKey = "UpdatePassword";
// The key that says the user chose the stored address: it holds the address (without its account) as
// the user stored it in the address question or the settings, or agreed to connect to it. An address
// it does not name (one an earlier version stored, a password typed blind into an earlier address
// question among them) is asked about before its first connection.
inline constexpr std::string_view kUpdateConfirmedKey = "UpdateConfirmed";

// The application's `UPDATEURL`: the stored update address, with the account kept apart written back
// into it. An address an earlier version stored with its account in it reads as it stands.
std::string updateUrl(const Folders& folders);
// Assigns `UPDATEURL` as the user chose it: stores the address without trailing "/" and without its
// account, which goes under the keys above (they are removed for an address without one), and marks it
// confirmed when the check would use it; whether all was written.
bool storeUpdateUrl(const Folders& folders, std::string_view url);
// Removes the stored address, its account and its confirmation; whether the file could be written.
bool removeUpdateUrl(const Folders& folders);
// Writes an address whose account an earlier version stored in clear in it back the new way (the
// account apart, its password enciphered), confirmed no more than it was; true when nothing was to be
// written.
bool storeUpdateAccountApart(const Folders& folders);
// Marks the stored address as the user's choice (kUpdateConfirmedKey); false when none the check would use
// is stored or the file could not be written.
bool confirmUpdateUrl(const Folders& folders);
// Whether the stored address is the one the user last chose or agreed to connect to.
bool updateUrlConfirmed(const Folders& folders);

// Whether a typed text is an address the start-up check uses as its update address.
enum class UpdateAddressFault {
    None,
    // No address: not an http://, https:// or ftp:// address, nor a host the check completes to one (a
    // name with a dot, an IP address or "localhost"), or shorter than kShortestUpdateUrl once stored. A
    // password typed into the wrong box is such a text.
    NotAnAddress,
    Unreadable,  // an address whose account has no one reading (see takeAccount), or whose folder has none
    BadPort,     // an address whose port is no port: not in digits, 0, past 65535
};
// The fault of `typed` as the address question would store it (trimmed, without trailing "/").
UpdateAddressFault updateAddressFault(std::string_view typed);
// What the address question says of a text that is no address. It does not quote the text: what was
// typed may be a password, and the box shows it already.
inline constexpr std::string_view kNotAnUpdateAddress =
    "Yazılan metin bir güncelleme adresi değil: bir güncelleme adresi http://, https:// ya da ftp:// ile ya "
    "da bir sunucu adıyla başlar (noktalı bir ad, bir IP adresi ya da localhost; örneğin "
    "https://ornek.org/guncelleme ya da ornek.org/guncelleme) ve en az 9 karakterdir.\nYazılan metin "
    "kaydedilmedi ve hiçbir yere gönderilmedi.";
// What a start-up check that failed to connect adds to its message: where the address is put right. It
// does not quote the address, which a version that took any text may have stored from a password.
inline constexpr std::string_view kChangeUpdateAddress =
    "Güncelleme adresini Ayarlar > Ayar Yap'ta değiştirebilir ya da silebilirsiniz.";
// What the address question says of `typed` when it refuses it; empty for an address it takes.
std::string updateAddressRefusal(std::string_view typed);
// The address the address question shows: the stored one (without its account) when it takes it, else
// kDefaultUpdateUrl. A stored text it would refuse (a password saved by an earlier version) is never shown.
std::string offeredUpdateUrl(const Folders& folders);
// What the settings dialog shows of the stored address: the usable one without its account, else
// nothing (a stored text the check would not use may be a password).
std::string shownUpdateUrl(const Folders& folders);
// The stored address (its account written in) when the address question would take it; none for a
// missing one and for every stored text it would refuse, whatever the reason (no address, a port that is
// no port, an account with no one reading): the start-up check treats those alike, as missing.
std::optional<std::string> usableUpdateUrl(const Folders& folders);

// Sets right what an earlier version stored, at the first start that reads it: an account written in
// clear into the address goes apart, its password enciphered, the address no more confirmed than it
// was; a stored text the check would not use ("QX57", a password typed blind into an earlier address
// question, an address whose account has no one reading) is removed with its account. True when the
// file holds nothing more to set right (or could be written).
bool tidyStoredUpdateUrl(const Folders& folders);

// What became of an address typed where the stored one is changed (the settings dialog).
enum class StoredAddressStatus {
    Stored,       // the address is stored
    Removed,      // the box was empty: the stored address and its account are gone
    Refused,      // the address question would refuse it: nothing was written
    WriteFailed,  // the settings file could not be written
};
struct StoredAddressChange {
    StoredAddressStatus status = StoredAddressStatus::Stored;
    std::string refusal;  // why it was refused (see updateAddressRefusal); empty otherwise
};
// Stores `typed` as the update address under the address question's rule, or removes the stored one
// when `typed` is blank.
StoredAddressChange changeUpdateUrl(const Folders& folders, std::string_view typed);

// The entries of a listing that a list of the update window shows: those named exactly `setupFile`.
std::vector<DirEntry> setupEntries(const std::vector<DirEntry>& listing, std::string_view setupFile);

// The entries the local list of the update window shows: the downloads of both setup files, the
// window's and the start-up check's, each followed by its kept earlier version, so that any of them
// can be deleted there.
std::vector<DirEntry> downloadedSetupEntries(const std::vector<DirEntry>& listing);

// The update window's connection fields.
struct ConnectionFields {
    std::string server;
    std::string user;
    std::string password;
};
struct MovedAccount {
    ConnectionFields fields;
    bool moved = false;  // the server address held an account
};
// The account written into the server address moved into the user and the password when both are
// empty (filled fields win); the address is left without it. None when `takeAccount` refuses the
// address: the fields are then to be left as they are.
std::optional<MovedAccount> accountIntoFields(ConnectionFields fields);

// What `GUNCELMI` found.
enum class InstallationState {
    NeedsDownload,    // fetch the server's setup
    ProgramCurrent,   // the installed program is as new as the server's setup
    DownloadCurrent,  // the setup downloaded before is as new as the server's
    NoRemoteSetup,    // the server's folder has no setup file: nothing to compare with
};

// `GUNCELMI`: compares, by day, the installed program's date and the downloaded setup's entry (when
// there is one) with the server's setup entry (none when the server has none).
InstallationState GUNCELMI(const std::optional<std::chrono::year_month_day>& programDate,
                           const std::optional<DirEntry>& downloadedSetup,
                           const std::optional<DirEntry>& remoteSetup);
// The message of a current installation ("Programınız güncel...", or the downloaded file's).
std::string installationMessage(InstallationState state, const std::filesystem::path& downloadedFile);

// The message after a setup was downloaded to `file`: where it is, and that it is installed with the
// system's package tools after leaving the program (the program never runs it).
std::string downloadedSetupMessage(const std::filesystem::path& file);

// The day the running program was installed or built: its executable's date (UTC); none when unknown.
std::optional<std::chrono::year_month_day> installedProgramDate();

// What the start-up check found.
enum class SetupCheck {
    Newer,             // the site's setup is larger than the local one, or there is no local one, or
                       // the local one was kept unverified and the site announces another length
    Current,           // "Kur dosyası güncel!"
    NoRemoteSetup,     // the site has no setup file
    EmptyRemoteSetup,  // the site's setup is empty: nothing to offer
    ConnectionFailed,  // "Bağlantı başarısız..."
    // The setup would be current by its size, but the site's file could not be seen or is no setup:
    // the result says what came, and that the setup was not checked.
    Unchecked,
    // The site's file would be offered by its size, but its first bytes could not be seen or are no
    // setup: nothing is offered, and the result says what came and what was kept.
    NotOffered,
    Cancelled,
};
struct SetupComparison {
    SetupCheck outcome = SetupCheck::ConnectionFailed;
    std::uint64_t remoteSize = 0;
    bool sizeAnnounced = false;  // the site announced the size; false when it was only counted
    TransferResult result;       // the size request's result
};

// Why a downloaded setup `name` could not be deleted, in Turkish: "... silinemedi: izin yok",
// "... silinemedi: dosya bulunamadı" (also when `error` is empty: nothing was there to delete), or
// "... silinemedi (sistem hatası N)".
std::string deleteFailureMessage(std::string_view name, std::error_code error);

// What "Kur Dosyasını Sil..." did with a downloaded setup.
enum class SetupDeletion {
    Deleted,          // the file is gone (with its mark); nothing else changed
    Restored,         // the file was marked unverified: its earlier version is back under its name
    LinkNotRestored,  // the marked file is gone; its earlier version, a link, was left as it is
    RestoreFailed,    // the earlier version could not be put back: both files are as they were
    Failed,           // the file could not be deleted
};
struct DeletedSetup {
    SetupDeletion outcome = SetupDeletion::Deleted;
    std::string message;  // what the window tells; empty for Deleted
    std::string logLine;  // the system's words of a failure, for the log; empty otherwise
};
// `DELETEFILE`'s work on the downloaded `file`, so that the last whole setup survives every delete: a
// setup kept unverified gives way to its earlier version ("<name>.önceki"), which takes its name again;
// any other file (an unmarked setup, an earlier version) is removed alone. Asks nothing.
DeletedSetup deleteDownloadedSetup(const std::filesystem::path& file);

// The question "Kur Dosyasını Sil..." asks before it deletes `file`, when `file` is the last whole setup: a
// kept earlier version ("<setup>.önceki") whose setup beside it was kept unverified (is marked). None when
// the file goes without a question (any other file, or an earlier version beside an unmarked setup).
std::optional<std::string> lastWholeSetupQuestion(const std::filesystem::path& file);

// `GSLOADLIBRARYFROMWEB`'s comparison: the size of `file` on the site against the size of the same
// file in `localFolder`. The local file is called current, and the site's offered, only once the site's
// first bytes have been seen to be a setup's (`UpdateClient::checkSetupStart`, or the count of a size the
// site did not announce); else the comparison is Unchecked or NotOffered and says what came.
SetupComparison GSLOADLIBRARYFROMWEB(const UpdateClient& client, std::string_view file,
                                     const std::filesystem::path& localFolder,
                                     const TransferEvents& events = {});

}  // namespace navo
