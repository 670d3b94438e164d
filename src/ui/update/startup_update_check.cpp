#include "ui/update/startup_update_check.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <initializer_list>

#include "core/common/prompter.h"
#include "core/platform/folders.h"
#include "core/update/update_settings.h"
#include "ui/common/blind_key_guard.h"
#include "ui/common/dialog_base.h"
#include "ui/update/background_job.h"

namespace navo {

namespace {

QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Shows `text` for `pause`, then closes it: the check's passing notices.
void showNotice(QWidget* parent, const QString& text, std::chrono::milliseconds pause) {
    QDialog notice(parent);
    notice.setWindowTitle(QStringLiteral("NAVO_Qvz"));
    auto* layout = new QVBoxLayout(&notice);
    layout->addWidget(new QLabel(text, &notice));
    notice.setObjectName(QStringLiteral("UpdateNotice"));
    QTimer::singleShot(pause, &notice, &QDialog::accept);
    notice.exec();
}

}  // namespace

DLGSETUPDATEURL::DLGSETUPDATEURL(const Folders& folders, Prompter& prompter, QWidget* parent)
    : QDialog(parent), folders_(folders), prompter_(prompter), SLEDOWNLOADPATH_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Güncelleme Kaynağı URL'si Girişi"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    SLEDOWNLOADPATH_->setObjectName(QStringLiteral("SLEDOWNLOADPATH"));
    // The stored address when it is one the check uses, else the default site's; selected, so that what
    // is typed replaces it rather than being added to it. Only a click puts the focus into it: Tab,
    // typed blind for a log-in, never does.
    SLEDOWNLOADPATH_->setText(qt(offeredUpdateUrl(folders_)));
    SLEDOWNLOADPATH_->selectAll();
    SLEDOWNLOADPATH_->setMinimumWidth(420);
    SLEDOWNLOADPATH_->setFocusPolicy(Qt::ClickFocus);
    change_ = new QPushButton(QStringLiteral("Adresi &değiştir"), this);
    save_ = new QPushButton(QStringLiteral("&Kaydet"), this);
    close_ = new QPushButton(QStringLiteral("&İptal"), this);
    change_->setObjectName(QStringLiteral("PBCHANGE"));
    save_->setObjectName(QStringLiteral("PBSAVE"));
    close_->setObjectName(QStringLiteral("PBCLOSE"));
    QFont bold = save_->font();
    bold.setBold(true);
    // No button takes the focus or Return: a key typed blind presses none of them.
    for (QPushButton* b : {change_, save_, close_}) {
        b->setFont(bold);
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto* note = new QLabel(QStringLiteral("Adresi değiştirmek için kutuya tıklayınız ya da "
                                           "\"Adresi değiştir\" düğmesine (Alt+D) basınız."),
                            this);
    note->setObjectName(QStringLiteral("FTNOTE"));
    note->setWordWrap(true);
    auto* row = new QHBoxLayout;
    // Its letter, as the button's, takes the focus into the box: a key chord no blind log-in holds.
    auto* label = new QLabel(QStringLiteral("&URL:"), this);
    label->setBuddy(SLEDOWNLOADPATH_);
    label->setFont(bold);
    row->addWidget(label);
    row->addWidget(SLEDOWNLOADPATH_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(change_);
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(note);
    layout->addLayout(buttons);
    connect(change_, &QPushButton::clicked, this, &DLGSETUPDATEURL::editAddress);
    connect(save_, &QPushButton::clicked, this, &DLGSETUPDATEURL::PBSAVE);
    connect(close_, &QPushButton::clicked, this, &DLGSETUPDATEURL::PBCLOSE);
    // Keys typed before the dialog showed (a log-in typed blind) may still be on their way to it: for a
    // moment nothing takes them, and afterwards nothing is focused still.
    guard_ = new BlindKeyGuard(*this, {SLEDOWNLOADPATH_, change_, save_, close_});
}

void DLGSETUPDATEURL::setKeyDelay(std::chrono::milliseconds delay) {
    guard_->setDelay(delay);
}

void DLGSETUPDATEURL::takeKeys() {
    guard_->release();
}

bool DLGSETUPDATEURL::takesKeys() const {
    return guard_->released();
}

void DLGSETUPDATEURL::editAddress() {
    SLEDOWNLOADPATH_->setFocus(Qt::OtherFocusReason);
    SLEDOWNLOADPATH_->selectAll();
}

void DLGSETUPDATEURL::PBSAVE() {
    const std::string url = SLEDOWNLOADPATH_->text().trimmed().toStdString();
    // Only what the check uses as an address is stored: any other text (a password typed into the wrong
    // box) is neither stored nor looked up, and the message does not repeat it.
    if (const std::string refusal = updateAddressRefusal(url); !refusal.empty()) {
        prompter_.show(MessageKind::Error, "Hata...", refusal);
        selectRefusedBox(SLEDOWNLOADPATH_);
        return;
    }
    if (!storeUpdateUrl(folders_, url)) {
        prompter_.show(MessageKind::Error, "Hata...",
                       "Güncelleme adresi " + updateIniFile(folders_).string() + " dosyasına yazılamadı.");
        selectRefusedBox(SLEDOWNLOADPATH_);
        return;
    }
    done(1);
}

void DLGSETUPDATEURL::PBCLOSE() {
    done(0);
}

COPYNEWDLL::COPYNEWDLL(UpdateClient client, std::string file, std::uint64_t fileSize,
                       std::filesystem::path targetFolder, Prompter& prompter, QWidget* parent)
    : QDialog(parent),
      client_(std::move(client)),
      file_(std::move(file)),
      fileSize_(fileSize),
      targetFolder_(std::move(targetFolder)),
      prompter_(prompter),
      job_(new BackgroundJob(this)),
      FTDLL_(new QLabel(this)),
      FTPSTATUS_(new QLabel(this)),
      FTPBAR_(new QProgressBar(this)),
      PBYES_(new QPushButton(QStringLiteral("&Evet"), this)),
      PBNO_(new QPushButton(QStringLiteral("&Hayır"), this)),
      cancel_(new QPushButton(QStringLiteral("İ&ptal"), this)) {
    setWindowTitle(QStringLiteral("Yazılım Güncellemesi Algılandı"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* site = new QLabel(qt(withoutAccount(client_.server().address)), this);
    site->setObjectName(QStringLiteral("FTDOWNLOADSITE"));
    site->setAlignment(Qt::AlignCenter);
    FTDLL_->setObjectName(QStringLiteral("FTDLL"));
    FTDLL_->setAlignment(Qt::AlignCenter);
    FTDLL_->setText(qt(file_) + QStringLiteral(" güncel değil.\r\nEn son sürümü almak ister misiniz?"));
    FTPSTATUS_->setObjectName(QStringLiteral("FTPSTATUS"));
    FTPSTATUS_->setAlignment(Qt::AlignCenter);
    FTPSTATUS_->hide();
    FTPBAR_->setObjectName(QStringLiteral("FTPBAR"));
    resetTransferProgress(*FTPBAR_);
    FTPBAR_->setTextVisible(false);
    FTPBAR_->hide();
    PBYES_->setObjectName(QStringLiteral("PBYES"));
    PBNO_->setObjectName(QStringLiteral("PBNO"));
    // Evet replaces the local setup: only a deliberate answer takes it, and Return says Hayır.
    PBNO_->setDefault(true);
    cancel_->setObjectName(QStringLiteral("PBCANCEL"));
    cancel_->hide();
    QFont bold = PBYES_->font();
    bold.setBold(true);
    for (QPushButton* b : {PBYES_, PBNO_, cancel_}) b->setFont(bold);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PBYES_);
    buttons->addWidget(PBNO_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(site);
    layout->addWidget(FTDLL_);
    layout->addWidget(FTPSTATUS_);
    layout->addWidget(FTPBAR_);
    layout->addLayout(buttons);
    setMinimumWidth(440);

    connect(PBYES_, &QPushButton::clicked, this, &COPYNEWDLL::PBYES);
    connect(PBNO_, &QPushButton::clicked, this, &COPYNEWDLL::PBNO);
    connect(cancel_, &QPushButton::clicked, this, &COPYNEWDLL::cancelDownload);
    connect(job_, &BackgroundJob::statusChanged, FTPSTATUS_, &QLabel::setText);
    connect(job_, &BackgroundJob::progressChanged, this,
            [this](quint64 done, quint64 total) { showTransferProgress(*FTPBAR_, done, total); });
    // Keys typed before the dialog showed may still be on their way to it: for a moment nothing answers;
    // then Hayır, the default, has the focus.
    guard_ = new BlindKeyGuard(*this, {PBYES_, PBNO_}, [this] { PBNO_->setFocus(); });
}

void COPYNEWDLL::setAnswerDelay(std::chrono::milliseconds delay) {
    guard_->setDelay(delay);
}

void COPYNEWDLL::takeAnswers() {
    if (!answered_) guard_->release();
}

bool COPYNEWDLL::takesAnswers() const {
    return guard_->released() && !answered_;
}

COPYNEWDLL::~COPYNEWDLL() {
    job_->stopAndWait();
}

bool COPYNEWDLL::downloading() const {
    return job_->running();
}

void COPYNEWDLL::PBYES() {
    if (downloading()) return;
    // The answer is given: the guard's timer no longer lets the buttons answer again.
    guard_->release();
    answered_ = true;
    PBYES_->setEnabled(false);
    PBNO_->setEnabled(false);
    cancel_->show();
    FTDLL_->setText(qt(file_) + QStringLiteral(" Kopyalanıyor ...."));
    FTPSTATUS_->setText(QStringLiteral("Dosya alınıyor ..."));
    FTPSTATUS_->show();
    resetTransferProgress(*FTPBAR_);
    FTPBAR_->show();
    job_->start([this](const TransferEvents& events) {
        const TransferResult result = client_.download("", file_, targetFolder_, fileSize_, events);
        return std::function<void()>([this, result] {
            result_ = result;
            resetTransferProgress(*FTPBAR_);
            FTPBAR_->hide();
            cancel_->hide();
            if (result.ok()) {
                FTPSTATUS_->setText(QStringLiteral("Dosya alındı"));
                prompter_.show(MessageKind::Information, "Uyarı...",
                               downloadedSetupMessage(targetFolder_ / file_) +
                                   "\r\n\r\nNot: Kurulumdan önce verileri yedeklemeyi unutmayınız.");
            } else if (result.status == TransferStatus::SizeUnverified) {
                // Kept, there being no earlier file, but nobody told how long it should be.
                FTPSTATUS_->setText(QStringLiteral("Dosya alındı; boyutu doğrulanamadı"));
                prompter_.show(MessageKind::Warning, "Uyarı...",
                               result.message + "\r\n" + downloadedSetupMessage(targetFolder_ / file_) +
                                   "\r\n\r\nNot: Kurulumdan önce verileri yedeklemeyi unutmayınız.");
            } else if (result.status == TransferStatus::KeptEarlier) {
                FTPSTATUS_->setText(QStringLiteral("Dosya alınmadı; önceki dosya korundu"));
                prompter_.show(MessageKind::Warning, "Uyarı...", result.message);
            } else if (result.status != TransferStatus::Cancelled) {
                FTPSTATUS_->setText(QStringLiteral("Dosya alınamadı ") + qt(file_));
                prompter_.show(MessageKind::Error, transferErrorTitle(result), result.message);
            }
            done(0);
        });
    });
}

void COPYNEWDLL::PBNO() {
    done(0);
}

void COPYNEWDLL::cancelDownload() {
    job_->cancel();
}

void COPYNEWDLL::reject() {
    // Escape during a download stops it; the dialog ends when the transfer has stopped.
    if (downloading()) {
        job_->cancel();
        return;
    }
    QDialog::reject();
}

SetupCheck BRINGINFILESFROMWEB(const Folders& folders, Prompter& prompter, QWidget* parent,
                               const StartupCheckOptions& options) {
    // What an earlier version stored is set right first: an account in clear goes apart, enciphered; a
    // stored text the address question would refuse (no address, a port that is no port, an account
    // with no one reading) is removed, and the question is asked again. An address typed there is used
    // at this start only when the user says so.
    tidyStoredUpdateUrl(folders);
    std::optional<std::string> stored = usableUpdateUrl(folders);
    if (stored && !updateUrlConfirmed(folders)) {
        // An address the user never chose in this version (an earlier one stored it, perhaps from a
        // password typed blind into its address question) is asked about once before it is looked up.
        // The question comes before the log-in: it takes no key typed blind, and Hayır, the default,
        // removes the address.
        const Answer connect = prompter.askAmidBlindKeys(
            MessageKind::Question, "Uyarı...", withoutAccount(*stored) + " adresine bağlanılsın mı?",
            Buttons::YesNoDefaultNo);
        if (connect != Answer::Yes) {
            removeUpdateUrl(folders);
            return SetupCheck::Cancelled;
        }
        confirmUpdateUrl(folders);
    }
    if (!stored) {
        DLGSETUPDATEURL dialog(folders, prompter, parent);
        dialog.setKeyDelay(options.answerDelay);
        if (options.runDialog(dialog) != 1) return SetupCheck::Cancelled;
        stored = usableUpdateUrl(folders);
        if (!stored) return SetupCheck::Cancelled;
        const Answer connectNow =
            prompter.ask(MessageKind::Question, "Uyarı...",
                         withoutAccount(*stored) + " adresine bağlanılsın mı?", Buttons::YesNoDefaultNo);
        if (connectNow != Answer::Yes) return SetupCheck::Cancelled;
    }
    // The account written into the address is taken off here: it reaches the site as user and
    // password, and no address shown or logged holds it.
    const auto account = takeAccount(*stored);
    if (!account) return SetupCheck::Cancelled;
    UpdateServer server;
    server.address = account->address;
    server.user = account->user;
    server.password = account->password;
    server.useHttp = true;
    server.stallTimeout = options.silenceLimit;
    server.extraCaFile = options.extraCaFile;
    server.logFile = options.logFile;
    server.connectTimeout = options.connectTimeout;
    server.curlLibrary = options.curlLibrary;
    const UpdateClient client(server);
    const std::filesystem::path folder = setupFolder(folders);

    // The question goes to the site off the GUI thread, under a notice that can cancel it.
    SetupComparison comparison;
    {
        QProgressDialog notice(QStringLiteral("Güncelleme durumu kontrol ediliyor!"), QStringLiteral("İptal"),
                               0, 0, parent);
        notice.setObjectName(QStringLiteral("UpdateCheckNotice"));
        notice.setWindowTitle(QStringLiteral("NAVO_Qvz 2.7 Güncelleme Arayüzü"));
        notice.setMinimumDuration(0);
        notice.setAutoClose(false);
        notice.setAutoReset(false);
        BackgroundJob job;
        QEventLoop loop;
        QObject::connect(&notice, &QProgressDialog::canceled, &job, [&job] { job.cancel(); });
        job.start([&client, &folder, &comparison, &loop](const TransferEvents& events) {
            SetupComparison found = GSLOADLIBRARYFROMWEB(client, kStartupSetupFile, folder, events);
            return std::function<void()>([&comparison, &loop, found] {
                comparison = found;
                loop.quit();
            });
        });
        notice.show();
        loop.exec();
        notice.hide();
    }

    switch (comparison.outcome) {
        case SetupCheck::ConnectionFailed: {
            // Without a usable libcurl, or with an address whose port is no port, nothing was asked of
            // the site; a refused account (the site's or the proxy's) is no failed connection, nor is a
            // proxy that was not reached; a site that answered with an error status (403, 500), or with
            // something that is no setup (a web page), was reached: say which, as the update window does.
            const TransferResult& result = comparison.result;
            const bool toldAsItCame =
                libraryUnavailable(result) || result.status == TransferStatus::LoginDenied ||
                result.status == TransferStatus::ProxyUnreachable ||
                result.status == TransferStatus::NotASetup || result.status == TransferStatus::BadName;
            // A failure the address may cause (not the library's, nor the proxy's) says where the address
            // is changed or removed, so that a start-up check that keeps failing can be put right in the
            // program.
            const bool proxys = std::string_view(result.message).starts_with("Proxy");
            if (libraryUnavailable(result) || proxys)
                prompter.show(MessageKind::Error, transferErrorTitle(result), result.message);
            else if (result.httpStatus > 0 || result.ftpReply > 0 || toldAsItCame)
                prompter.show(MessageKind::Error, transferErrorTitle(result),
                              messageWithoutAddress(result) + "\n" + std::string(kChangeUpdateAddress));
            else
                prompter.show(MessageKind::Error, "Hata...",
                              "Bağlantı başarısız...\n" + std::string(kChangeUpdateAddress));
            break;
        }
        case SetupCheck::NoRemoteSetup:
            // A wrong folder in the address, most likely: where it is changed, as a failed connection says.
            prompter.show(MessageKind::Warning, "Uyarı...",
                          "Güncelleme sitesinde " + std::string(kStartupSetupFile) + " kur dosyası yok.\n" +
                              std::string(kChangeUpdateAddress));
            break;
        case SetupCheck::Unchecked:
        case SetupCheck::NotOffered: {
            // What came in the setup's place (or why nothing came), and that nothing is said current or
            // offered. A site that sends something else (a web page, a picture) in the setup's place is
            // most likely the wrong address: where it is changed is said, and the address is not quoted.
            const TransferResult& result = comparison.result;
            prompter.show(MessageKind::Error, transferErrorTitle(result),
                          result.status == TransferStatus::NotASetup && !result.quotedAddress.empty()
                              ? messageWithoutAddress(result) + "\n" + std::string(kChangeUpdateAddress)
                              : result.message);
            break;
        }
        case SetupCheck::Current:
            showNotice(parent, QStringLiteral("Kur dosyası güncel!"), options.currentNotice);
            break;
        case SetupCheck::Newer: {
            // A counted size is no check of the download: a site that cuts every answer at the same
            // byte counts the cut size. Only an announced size is passed on to be checked.
            COPYNEWDLL dialog(client, std::string(kStartupSetupFile),
                              comparison.sizeAnnounced ? comparison.remoteSize : 0, folder, prompter, parent);
            dialog.setAnswerDelay(options.answerDelay);
            options.runDialog(dialog);
            break;
        }
        case SetupCheck::EmptyRemoteSetup:
        case SetupCheck::Cancelled:
            break;
    }
    return comparison.outcome;
}

}  // namespace navo
