// The start-up update check: when the setting is on, the program asks the update site, before the
// log-in, whether it offers a larger setup than the one downloaded before, and offers to download it
// into the setup folder. It never runs the setup. The question goes to the site on a worker thread
// under a notice with a cancel button; the download runs in `COPYNEWDLL` with a progress bar.
#pragma once

#include <QDialog>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/app/help.h"
#include "core/update/update_client.h"
#include "core/update/update_rules.h"
#include "ui/common/help_key.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace navo {

class BackgroundJob;
struct Folders;
class Prompter;

// `DLGSETUPDATEURL`, "Güncelleme Kaynağı URL'si Girişi": asks for the update address and stores it.
// Its result is 1 after "&Kaydet", 0 after "&İptal".
class DLGSETUPDATEURL final : public QDialog, public HelpTopicOwner {
    Q_OBJECT
  public:
    const char* helpTopic() const override { return kHelpStartupUpdate; }
    DLGSETUPDATEURL(const Folders& folders, Prompter& prompter, QWidget* parent = nullptr);
    // `PBSAVE`: stores the typed address and ends with 1; an address that cannot be read one way is
    // refused with a message, and the dialog stays open with it.
    void PBSAVE();
    // `PBCLOSE`: ends with 0, storing nothing.
    void PBCLOSE();
    QLineEdit* edit() const { return SLEDOWNLOADPATH_; }

  private:
    const Folders& folders_;
    Prompter& prompter_;
    QLineEdit* SLEDOWNLOADPATH_;
};

// `COPYNEWDLL`, "Yazılım Güncellemesi Algılandı": announces a newer setup, asks whether to fetch it and
// downloads it with a progress bar; a cancel button stops the download and keeps the earlier file.
// `fileSize` is the size the site announced, 0 when unknown; the address shown carries no account.
class COPYNEWDLL final : public QDialog, public HelpTopicOwner {
    Q_OBJECT
  public:
    const char* helpTopic() const override { return kHelpStartupUpdate; }
    COPYNEWDLL(UpdateClient client, std::string file, std::uint64_t fileSize,
               std::filesystem::path targetFolder, Prompter& prompter, QWidget* parent = nullptr);
    ~COPYNEWDLL() override;
    // `PBYES`: starts the download.
    void PBYES();
    // `PBNO`: ends the dialog.
    void PBNO();
    // Stops a running download.
    void cancelDownload();
    bool downloading() const;
    // The result of the last download (Ok before any).
    const TransferResult& result() const { return result_; }

  protected:
    void reject() override;

  private:
    UpdateClient client_;
    std::string file_;
    std::uint64_t fileSize_;
    std::filesystem::path targetFolder_;
    Prompter& prompter_;
    BackgroundJob* job_;
    TransferResult result_;
    QLabel* FTDLL_;
    QLabel* FTPSTATUS_;
    QProgressBar* FTPBAR_;
    QPushButton* PBYES_;
    QPushButton* PBNO_;
    QPushButton* cancel_;
};

struct StartupCheckOptions {
    std::filesystem::path extraCaFile;             // certificates trusted beside the system's (tests)
    std::filesystem::path logFile;                 // where failures are logged; empty: "navo-qvz.log"
    std::chrono::milliseconds currentNotice{800};  // how long "Kur dosyası güncel!" stays
    std::chrono::seconds connectTimeout{10};
    // A site silent this long (counted from its last byte) ends the check or the download.
    std::chrono::milliseconds silenceLimit{std::chrono::seconds(10)};
    std::string curlLibrary = kCurlLibraryFile;  // the libcurl the transfers load (tests name a missing one)
    // Runs a dialog the check opens (the address question, the download offer); tests answer it.
    std::function<int(QDialog& dialog)> runDialog = [](QDialog& d) { return d.exec(); };
};

// `QVAPP:BRINGINFILESFROMWEB`: the whole check; answers what it found (ConnectionFailed, with nothing
// asked, when no address was given).
SetupCheck BRINGINFILESFROMWEB(const Folders& folders, Prompter& prompter, QWidget* parent,
                               const StartupCheckOptions& options = {});

}  // namespace navo
