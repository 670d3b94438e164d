// `FTPWIN`, "Program Güncelleme Arayüzü": the window through which the user fetches a newer setup of
// the program from the update server over FTP or HTTP. It shows the connection settings (saved in
// NVTFTP.INI), the local download folder's setup file and the server's, says whether the installation
// is current, and downloads a newer setup with a progress bar and a cancel button. It never runs what
// it downloads. Transfers run on a worker thread; while one runs the window's commands are off, and
// closing the window cancels it and waits.
#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/update/update_client.h"
#include "core/update/update_rules.h"
#include "ui/common/command_registry.h"
#include "ui/common/help_key.h"
#include "ui/common/window_host.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QToolButton;

namespace navo {

class BackgroundJob;
class MYLISTVIEW;

// The owner name of the update window's commands.
inline constexpr std::string_view kUpdateWindowOwner = "FTPWIN";

class FTPWIN final : public QDialog, public HostedWindow, public HelpTopicOwner {
    Q_OBJECT
  public:
    explicit FTPWIN(WindowHost& host, QWidget* parent = nullptr);
    ~FTPWIN() override;
    WindowHost& host() const override { return host_; }
    // The window's section of the help, which F1 opens here and in its dialogs.
    const char* helpTopic() const override { return "Programı Güncelle"; }

    // `INIT`'s work: reads the settings file, makes the download folder and lists it.
    void INIT();

    // `READSETUP`: puts the saved settings into the fields.
    void READSETUP();
    // `SAVESETUP`: saves the fields to the settings file.
    void SAVESETUP();
    // `FTPCONNECT`: reads the download folder again, connects to the server and lists its folder.
    void FTPCONNECT();
    // `FTPDISCONNECT`: ends the connection and empties the remote list.
    void FTPDISCONNECT();
    // `FTPGUNCELLE`: the "Güncellemeleri Al" button: `FTPGETFILE` while connected.
    void FTPGUNCELLE();
    // `FTPGETFILE`: downloads the selected remote setup unless the installation is current.
    void FTPGETFILE();
    // `DELETEFILE`: deletes the selected downloaded setup; one kept unverified gives way to its earlier
    // version, which takes its name again. The earlier version beside a setup kept unverified is the
    // last whole setup: it goes only when the user says so.
    void DELETEFILE();
    // Stops the running transfer.
    void FTPCANCEL();
    // `OKBUTTON`: the "Çıkış..." button: disconnects and closes.
    void OKBUTTON();
    // `FTPPUTFILE`: uploads the selected local file (FTP only). No control sends it.
    void FTPPUTFILE();
    // `FTPDELETEFILE`: deletes the selected remote file (FTP only). No control sends it.
    void FTPDELETEFILE();
    // `FTPREMOVEDIR`: removes the selected remote folder (FTP only). No control sends it.
    void FTPREMOVEDIR();
    // `REMOVEDIR`: removes the selected local folder. No control sends it.
    void REMOVEDIR();
    // `FTPCREATEDIR`: creates the remote folder `GETDIRNAME` names (none). No control sends it.
    void FTPCREATEDIR();
    // `CREATEDIR`: creates the local folder `GETDIRNAME` names (none). No control sends it.
    void CREATEDIR();

    bool connected() const { return connected_; }
    bool busy() const;
    // The download folder (`cSetupFolder`).
    const std::filesystem::path& setupFolder() const { return setupFolder_; }
    // Certificates trusted beside the system's store (tests).
    void setExtraCaFile(std::filesystem::path file) { extraCaFile_ = std::move(file); }
    // Where failed transfers are logged instead of "navo-qvz.log" in the state folder (tests).
    void setLogFile(std::filesystem::path file) { logFile_ = std::move(file); }
    // The command actions of the buttons and list menus, by id.
    const CommandActions& actions() const { return actions_; }
    MYLISTVIEW* localBox() const { return localBox_; }
    MYLISTVIEW* fileBox() const { return fileBox_; }
    QString statusText() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    // F1 opens the help at the window's topic.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The steps that build the window, in the order its controls are made (which is the tab order).
    void nameAndStyleControls();
    QGridLayout* connectionGrid();
    QGridLayout* listsGrid();
    QToolButton* commandButton(const char* id);
    void connectSignals();

    // `__FILLLOCALBOX`: lists the download folder's setup file.
    void fillLocalBox();
    // A list whose rows need more width than the window gives widens the shown window (as far as the
    // screen allows), so that every column of both lists is readable; the window never narrows here.
    void widenToShowLists();
    // `__FILLFILEBOX`: shows the remote listing's setup file.
    void fillFileBox(const std::vector<DirEntry>& listing);
    // A download kept without a verified length whose size the server's listing gives exactly loses
    // its mark; the local list shows it so.
    void clearMarksOfWholeDownloads(const std::vector<DirEntry>& listing);
    // Says that the installation or the download is current (`state`) once the server's `remote` file has
    // been seen to be a setup; else says what came instead, and that the setup could not be checked.
    void sayCurrentOnceSeen(const DirEntry& remote, InstallationState state);
    // `GETLOWLEVEL`: the download of `name` with its listed size.
    void GETLOWLEVEL(const std::string& name, std::uint64_t size);
    // `RAISEFTPERROR`: shows what went wrong with a transfer, titled by the server's status ("HTTP
    // hatası 403", "FTP hatası 550") or "Bağlantı hatası" when the server gave none.
    void RAISEFTPERROR(const TransferResult& result);
    void setStatus(const QString& text);
    void refreshCommands();
    // What `takeAccountFrom` did.
    enum class AccountMove { None, Moved, Unreadable };
    // The address fields that carry an account: the server's and the proxy's.
    enum class AccountOwner { Server, Proxy };
    // What becomes of an address `takeAccountFrom` refuses: a typed one stays for the user to mend; a
    // stored one leaves its field before the message shows, so that nothing of it is seen.
    enum class RefusedAddress { Kept, Cleared };
    // Moves an account typed into the server address (or the proxy) into its user and password fields
    // (unless they are filled, which win); an address that reads no one way (an account that cannot be
    // read, or an "@" that could be a folder's) is refused with a message.
    AccountMove takeAccountFrom(AccountOwner owner, RefusedAddress refused = RefusedAddress::Kept);
    // Both, the server first; Unreadable when either is refused (and the proxy is then not looked at).
    AccountMove takeAccounts();
    UpdateServer serverFromFields() const;
    std::string remoteFolder() const;
    void showContextMenu(MYLISTVIEW* list, const QPoint& at);

    WindowHost& host_;
    BackgroundJob* job_;
    std::filesystem::path iniFile_;      // `cFtpIniFile`
    std::filesystem::path setupFolder_;  // `cSetupFolder`
    std::filesystem::path extraCaFile_;
    std::filesystem::path logFile_;
    std::string setupFile_;                      // `cSetupFile`
    std::vector<DirEntry> localListing_;         // `aLocalListing`
    std::vector<DirEntry> remoteListing_;        // `aRemoteListing`
    bool connected_ = false;                     // `lConnected`
    std::optional<std::string> listingFailure_;  // why the connected server gave no listing

    QLineEdit* server_;
    QLineEdit* proxy_;
    QLineEdit* proxyUser_;
    QLineEdit* proxyPassword_;
    QLineEdit* user_;
    QLineEdit* password_;
    QCheckBox* useHttp_;
    QLabel* status_;
    QProgressBar* bar_;
    QLabel* localDir_;
    QLineEdit* curDir_;
    MYLISTVIEW* localBox_;
    MYLISTVIEW* fileBox_;
    QMenu* commandHolder_;  // owns the actions the buttons and menus share
    CommandActions actions_;
};

// Registers the update window's commands and gives the shell's `NVTFTP` its run.
void registerUpdateWindowCommands(CommandRegistry& registry);

}  // namespace navo
