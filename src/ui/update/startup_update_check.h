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
class BlindKeyGuard;
struct Folders;
class Prompter;

// `DLGSETUPDATEURL`, "Güncelleme Kaynağı URL'si Girişi": asks for the update address and stores it.
// Its result is 1 after "&Kaydet", 0 after "&İptal" and Escape. It opens before the log-in, where a user
// may type the log-in blind ("user, Tab, password, Return"), so no typed key reaches its box unasked: it
// opens with nothing focused and takes no key for a moment after it shows; its box takes text only after
// a click into it or "Adresi &değiştir" (Alt+D), and Tab never moves into it; it has no default button
// (Return stores nothing: "&Kaydet" stores only by its click or Alt+K).
class DLGSETUPDATEURL final : public QDialog, public HelpTopicOwner {
    Q_OBJECT
  public:
    const char* helpTopic() const override { return kHelpStartupUpdate; }
    DLGSETUPDATEURL(const Folders& folders, Prompter& prompter, QWidget* parent = nullptr);
    // `PBSAVE`: stores the typed address and ends with 1. A text the check would not use as an address
    // (see updateAddressFault) is refused with a message that does not repeat it, and the dialog stays
    // open with it selected; nothing of it is stored. So is an address that could not be stored.
    void PBSAVE();
    // `PBCLOSE`: ends with 0, storing nothing.
    void PBCLOSE();
    // "Adresi değiştir": puts the focus into the box with its text selected.
    void editAddress();
    QLineEdit* edit() const { return SLEDOWNLOADPATH_; }
    // How long after it shows the dialog takes no key (the default: half a second).
    void setKeyDelay(std::chrono::milliseconds delay);
    // Lets the box and the buttons take keys and clicks; the dialog does so itself when the delay is over.
    void takeKeys();
    bool takesKeys() const;

  private:
    const Folders& folders_;
    Prompter& prompter_;
    QLineEdit* SLEDOWNLOADPATH_;
    QPushButton* change_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;
    BlindKeyGuard* guard_ = nullptr;
};

// `COPYNEWDLL`, "Yazılım Güncellemesi Algılandı": announces a newer setup, asks whether to fetch it and
// downloads it with a progress bar; a cancel button stops the download and keeps the earlier file.
// `fileSize` is the size the site announced, 0 when unknown; the address shown carries no account.
// "&Hayır" is the default: "&Evet" replaces the local setup. Its buttons take no answer for a moment
// after it shows, so that a key pressed before it showed (Return typed ahead for the log-in) answers
// nothing.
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
    // How long after it shows the dialog takes no answer (the default: half a second).
    void setAnswerDelay(std::chrono::milliseconds delay);
    // Lets the buttons and keys answer the question; the dialog does so itself when the delay is over.
    void takeAnswers();
    bool takesAnswers() const;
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
    BlindKeyGuard* guard_ = nullptr;
    bool answered_ = false;  // Evet started the download
};

struct StartupCheckOptions {
    std::filesystem::path extraCaFile;             // certificates trusted beside the system's (tests)
    std::filesystem::path logFile;                 // where failures are logged; empty: "navo-qvz.log"
    std::chrono::milliseconds currentNotice{800};  // how long "Kur dosyası güncel!" stays
    std::chrono::milliseconds answerDelay{500};    // how long the download offer and the address
                                                   // question take no answer
    std::chrono::seconds connectTimeout{10};
    // A site silent this long (counted from its last byte) ends the check or the download.
    std::chrono::milliseconds silenceLimit{std::chrono::seconds(10)};
    std::string curlLibrary = kCurlLibraryFile;  // the libcurl the transfers load (tests name a missing one)
    // Runs a dialog the check opens (the address question, the download offer); tests answer it.
    std::function<int(QDialog& dialog)> runDialog = [](QDialog& d) { return d.exec(); };
};

// `QVAPP:BRINGINFILESFROMWEB`: the whole check; answers what it found (Cancelled, with nothing asked of
// any site, when no address was given or the one typed was not to be used at this start). A stored text
// the address question would refuse counts as missing: the question is asked again.
SetupCheck BRINGINFILESFROMWEB(const Folders& folders, Prompter& prompter, QWidget* parent,
                               const StartupCheckOptions& options = {});

}  // namespace navo
