/*
 * Runs the update window: it connects to a server, lists the setup there, fetches it into the
 * local setup folder and keeps the connection settings. Buttons and menus run registered commands,
 * which call the window's methods. A transfer method copies what it needs from the fields and
 * hands `job_` a function that does the network work and returns a second one, which alone touches
 * the widgets. `connected_`, `listingFailure_` and the job's running state decide what is enabled
 * and what is told. `INIT` must follow `show`, and the job must be stopped before the window goes.
 */
#include "ui/update/update_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>
#include <tuple>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/platform/file_helpers.h"
#include "core/platform/private_profile.h"
#include "core/update/update_rules.h"
#include "core/update/update_settings.h"
#include "ui/common/dialog_base.h"
#include "ui/common/window_host.h"
#include "ui/update/background_job.h"
#include "ui/update/update_file_list.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// These rules read the state that `refreshCommands` and `showContextMenu` fill in, not the window
// itself, so a change of connection or job shows on the buttons only after `refreshCommands` has
// run.
std::optional<bool> whenIdle(const CommandState& s) {
    return !s.window.busy;
}
std::optional<bool> whenBusy(const CommandState& s) {
    return s.window.busy;
}
std::optional<bool> whenConnectedIdle(const CommandState& s) {
    return s.window.connected && !s.window.busy;
}
std::optional<bool> whenDisconnectedIdle(const CommandState& s) {
    return !s.window.connected && !s.window.busy;
}

// The buttons of the window, each bound to its command (the heading only groups them).
const std::vector<MenuEntry> kButtons = {
    {.number = 1, .text = "Komutlar", .level = 0, .submenu = true},
    {.number = 2, .command = "FTPCONNECT"},
    {.number = 3, .command = "FTPGUNCELLE"},
    {.number = 4, .command = "SAVESETUP"},
    {.number = 5, .command = "FTPCANCEL"},
    {.number = 6, .command = "FTPDISCONNECT"},
    {.number = 7, .command = "OKBUTTON"},
};
// `FBMENU`: the remote list's menu, the popup "Dosya" and its item.
const std::vector<MenuEntry> kRemoteMenu = {
    {.number = 19248, .text = "Dosya", .level = 0, .submenu = true},
    {.number = 19249, .command = "FTPGETFILE"},
};
// `LBMENU`: the local list's menu.
const std::vector<MenuEntry> kLocalMenu = {
    {.number = 19285, .text = "Dosya", .level = 0, .submenu = true},
    {.number = 19286, .command = "DELETEFILE"},
};

// The length is passed along because a string view need not end in a zero byte.
QString qt(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Only the end is trimmed: "  ab  " becomes "  ab".
std::string rightTrimmed(const QString& s) {
    QString t = s;
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t.toStdString();
}

// `__ADJUSTNAME`: a long folder shown as "..." and its last characters.
QString adjustName(const QString& name, int limit) {
    // With a limit of 40 a folder of 50 characters is shown as "..." and its last 41, while one of
    // 40 stays whole. The end is kept because it tells folders apart better than the beginning.
    return name.size() > limit ? QStringLiteral("...") + name.right(limit + 1) : name;
}

constexpr int kFolderLimit = 40;

}  // namespace

// Registers the shell command that opens the window and the commands the window offers. A layout
// names commands by id and gives their order; caption, enabling rule and action come from the
// entry added under the same id, so an id must be spelled alike in both and in `commandButton`.
void registerUpdateWindowCommands(CommandRegistry& r) {
    r.setRun(kShellOwner, "NVTFTP", [](CommandContext& context) {
        // The window lives on the stack, and `exec` returns only when it is closed; its destructor
        // then waits for the job before the command ends.
        FTPWIN window(context.host, context.host.dialogParent());
        // Shown before it reads its settings: a stored address it refuses is told over the window, and F1
        // in that box opens the window's section, not the index.
        window.show();
        window.INIT();
        window.exec();
    });
    const auto owner = kUpdateWindowOwner;
    for (const auto* layout : {&kButtons, &kRemoteMenu, &kLocalMenu}) r.addLayout(owner, *layout);
    r.add(owner, {.id = "FTPCONNECT",
                  .caption = "Server'e Bağlan",
                  .statusTip = "Hizmet vericiye bağlan",
                  .enabled = whenDisconnectedIdle,
                  .run = windowCommand<&FTPWIN::FTPCONNECT>()});
    r.add(owner, {.id = "FTPGUNCELLE",
                  .caption = "Güncellemeleri Al",
                  .statusTip = "Varsa güncel programı indir.",
                  .enabled = whenConnectedIdle,
                  .run = windowCommand<&FTPWIN::FTPGUNCELLE>()});
    r.add(owner, {.id = "SAVESETUP",
                  .caption = "Ayarları Sakla",
                  .statusTip = "Ayarları sakla",
                  .enabled = whenIdle,
                  .run = windowCommand<&FTPWIN::SAVESETUP>()});
    // The one command here that is enabled while a job runs and disabled otherwise.
    r.add(owner, {.id = "FTPCANCEL",
                  .caption = "&İptal",
                  .statusTip = "Süren aktarımı durdur",
                  .enabled = whenBusy,
                  .run = windowCommand<&FTPWIN::FTPCANCEL>()});
    r.add(owner, {.id = "FTPDISCONNECT",
                  .caption = "Bağlantıyı Kes",
                  .enabled = whenConnectedIdle,
                  .run = windowCommand<&FTPWIN::FTPDISCONNECT>()});
    // Carries no enabling rule, since the method itself stops a running job before it closes the
    // window.
    r.add(owner, {.id = "OKBUTTON",
                  .caption = "&Çıkış...",
                  .statusTip = "Çıkış...",
                  .run = windowCommand<&FTPWIN::OKBUTTON>()});
    // Bound to the idle rule alone, unlike `FTPGUNCELLE`: without a connection the menu item stays
    // available and `FTPGETFILE` answers with a message.
    r.add(owner, {.id = "FTPGETFILE",
                  .caption = "&Günceli Al...",
                  .enabled = whenIdle,
                  .run = windowCommand<&FTPWIN::FTPGETFILE>()});
    r.add(owner, {.id = "DELETEFILE",
                  .caption = "&Kur Dosyasını Sil...",
                  .enabled = whenIdle,
                  .run = windowCommand<&FTPWIN::DELETEFILE>()});
    // Carried, sent by no control.
    r.add(owner,
          {.id = "FTPPUTFILE", .enabled = whenConnectedIdle, .run = windowCommand<&FTPWIN::FTPPUTFILE>()});
    r.add(owner, {.id = "FTPDELETEFILE",
                  .enabled = whenConnectedIdle,
                  .run = windowCommand<&FTPWIN::FTPDELETEFILE>()});
    r.add(
        owner,
        {.id = "FTPREMOVEDIR", .enabled = whenConnectedIdle, .run = windowCommand<&FTPWIN::FTPREMOVEDIR>()});
    r.add(owner, {.id = "REMOVEDIR", .enabled = whenIdle, .run = windowCommand<&FTPWIN::REMOVEDIR>()});
    r.add(
        owner,
        {.id = "FTPCREATEDIR", .enabled = whenConnectedIdle, .run = windowCommand<&FTPWIN::FTPCREATEDIR>()});
    r.add(owner, {.id = "CREATEDIR", .enabled = whenIdle, .run = windowCommand<&FTPWIN::CREATEDIR>()});
}

// The order in the body matters: `actions_` is filled before the first `commandButton`, which
// looks its action up there, and `refreshCommands` comes last because it needs the actions and the
// fields. The window is the Qt parent of the controls, the job and the menu, and so deletes them.
FTPWIN::FTPWIN(WindowHost& host, QWidget* parent)
    : QDialog(parent),
      host_(host),
      job_(new BackgroundJob(this)),
      iniFile_(ftpIniFile(host.session().folders)),
      setupFolder_(navo::setupFolder(host.session().folders)),
      setupFile_(kWindowSetupFile),
      server_(new QLineEdit(this)),
      proxy_(new QLineEdit(this)),
      proxyUser_(new QLineEdit(this)),
      proxyPassword_(new QLineEdit(this)),
      user_(new QLineEdit(this)),
      password_(new QLineEdit(this)),
      useHttp_(new QCheckBox(QStringLiteral("HTTP Kullan"), this)),
      status_(new QLabel(QStringLiteral("Bağlanı yok"), this)),
      bar_(new QProgressBar(this)),
      localDir_(new QLabel(this)),
      curDir_(new QLineEdit(QString::fromUtf8(kDefaultRemoteFolder.data()), this)),
      localBox_(new MYLISTVIEW(this)),
      fileBox_(new MYLISTVIEW(this)),
      commandHolder_(new QMenu(this)) {
    setObjectName(QStringLiteral("FTPWIN"));
    setWindowTitle(QStringLiteral("Program Güncelleme Arayüzü"));
    setModal(true);
    nameAndStyleControls();
    QGridLayout* connection = connectionGrid();
    // The buttons are views of the window's commands: their enabling follows the commands' rules.
    const auto trigger = [this](const Command& c) { host_.runCommand(c, this); };
    // The actions are built into `commandHolder_`, and the buttons show these same actions.
    // Enabling an action in `applyCommandStates` therefore enables its button too.
    actions_ =
        buildCommandContextMenu(host_.commands(), kUpdateWindowOwner, kButtons, commandHolder_, trigger);
    auto* side = new QVBoxLayout;
    side->addWidget(commandButton("FTPCONNECT"));
    side->addWidget(commandButton("FTPGUNCELLE"));
    side->addStretch();
    connection->addLayout(side, 0, 5, 4, 1);
    QGridLayout* lists = listsGrid();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(commandButton("SAVESETUP"));
    bottom->addStretch();
    bottom->addWidget(commandButton("FTPCANCEL"));
    bottom->addWidget(commandButton("FTPDISCONNECT"));
    bottom->addWidget(commandButton("OKBUTTON"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(connection);
    layout->addWidget(bar_);
    // The stretch of 1 gives the lists the height that is left over when the window grows; the
    // other parts have none.
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    resize(760, 500);
    connectSignals();
    refreshCommands();
}

// The object names the tests and the commands find the controls by, and how they look.
void FTPWIN::nameAndStyleControls() {
    server_->setObjectName(QStringLiteral("FTPSERVER"));
    proxy_->setObjectName(QStringLiteral("FTPPROXY"));
    proxyUser_->setObjectName(QStringLiteral("FTPPROXYUSER"));
    proxyPassword_->setObjectName(QStringLiteral("FTPPROXYPASSWORD"));
    proxyPassword_->setEchoMode(QLineEdit::Password);
    user_->setObjectName(QStringLiteral("FTPUSER"));
    password_->setObjectName(QStringLiteral("FTPPASSWORD"));
    password_->setEchoMode(QLineEdit::Password);
    useHttp_->setObjectName(QStringLiteral("USEHTTP"));
    status_->setObjectName(QStringLiteral("FTPSTATUS"));
    bar_->setObjectName(QStringLiteral("FTPBAR"));
    resetTransferProgress(*bar_);
    bar_->setTextVisible(false);
    bar_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: rgb(30, 179, 13); }"));
    localDir_->setObjectName(QStringLiteral("LOCALDIR"));
    curDir_->setObjectName(QStringLiteral("CURDIR"));
    localBox_->setObjectName(QStringLiteral("LOCALBOX"));
    fileBox_->setObjectName(QStringLiteral("FILEBOX"));
    QFont bold = font();
    bold.setBold(true);
    status_->setFont(bold);
}

// The server, proxy, proxy account, user, password and status fields with their labels.
QGridLayout* FTPWIN::connectionGrid() {
    // Made without a parent: the constructor adds it to the window's layout, which takes
    // ownership. Columns 0 to 4 are used here, and column 5 is left for the connect and update
    // buttons.
    auto* grid = new QGridLayout;
    const auto label = [this, &grid](const char* text, int row, int column) {
        grid->addWidget(new QLabel(QString::fromUtf8(text), this), row, column);
    };
    label("Server:", 0, 0);
    grid->addWidget(server_, 0, 1, 1, 4);
    label("Proxy:", 1, 0);
    grid->addWidget(proxy_, 1, 1, 1, 4);
    label("Proxy kullanıcı:", 2, 0);
    grid->addWidget(proxyUser_, 2, 1);
    label("Proxy parola:", 2, 2);
    grid->addWidget(proxyPassword_, 2, 3);
    label("Kullanıcı:", 3, 0);
    grid->addWidget(user_, 3, 1);
    label("Parola:", 3, 2);
    grid->addWidget(password_, 3, 3);
    grid->addWidget(useHttp_, 3, 4);
    label("Durum:", 4, 0);
    grid->addWidget(status_, 4, 1, 1, 4);
    return grid;
}

// The local and the remote file lists side by side, each under its caption and folder.
QGridLayout* FTPWIN::listsGrid() {
    // Made without a parent for the same reason as the connection grid. Both lists stand in row 2,
    // so they share one height.
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Lokal Dosyalar:"), this), 0, 0);
    lists->addWidget(localDir_, 1, 0);
    lists->addWidget(localBox_, 2, 0);
    lists->addWidget(new QLabel(QStringLiteral("Uzak Dosyalar:"), this), 0, 1);
    lists->addWidget(curDir_, 1, 1);
    lists->addWidget(fileBox_, 2, 1);
    return lists;
}

// A button that shows and runs the window's command `id`.
QToolButton* FTPWIN::commandButton(const char* id) {
    auto* b = new QToolButton(this);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setObjectName(QString::fromUtf8(id));
    // The default action brings the caption, the tooltip and the enabled state. An id without an
    // action leaves the button blank and doing nothing, instead of failing.
    if (const auto it = actions_.find(id); it != actions_.end()) b->setDefaultAction(it->second);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return b;
}

// The transfer's progress and state, and the lists' context menus.
void FTPWIN::connectSignals() {
    // The job reports through signals, so the transfer functions need not touch the status line or
    // the bar while they run.
    connect(job_, &BackgroundJob::statusChanged, this, &FTPWIN::setStatus);
    connect(job_, &BackgroundJob::progressChanged, this,
            [this](quint64 done, quint64 total) { showTransferProgress(*bar_, done, total); });
    // The start and the end of a job both come through here, which is how the fields are locked
    // and Cancel is enabled without each transfer method doing so.
    connect(job_, &BackgroundJob::runningChanged, this, [this] { refreshCommands(); });
    connect(localBox_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showContextMenu(localBox_, at); });
    connect(fileBox_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showContextMenu(fileBox_, at); });
}

FTPWIN::~FTPWIN() {
    // The job's functions hold `this`, so none may still be running when the members are
    // destroyed.
    job_->stopAndWait();
}

bool FTPWIN::busy() const {
    return job_->running();
}

QString FTPWIN::statusText() const {
    return status_->text();
}

// Expects a visible window, since `widenToShowLists` does nothing before that. A folder that
// cannot be created is not reported here. Without a settings file the fields keep what the
// constructor gave them, including the default remote folder, and nothing is written.
void FTPWIN::INIT() {
    std::error_code ec;
    fs::create_directories(setupFolder_, ec);
    fillLocalBox();
    if (fs::exists(iniFile_, ec)) READSETUP();
}

void FTPWIN::READSETUP() {
    // Fills the fields from the settings file. The texts are picked by their `FtpSetting`
    // position. The accounts are set before the addresses, because `takeAccountFrom` reads the
    // user and password fields together with the address.
    const FtpSetup setup = GETFTPSETUP(iniFile_);
    const auto at = [&setup](FtpSetting s) { return qt(setup[static_cast<std::size_t>(s)]); };
    user_->setText(at(FtpSetting::User));
    // Passwords are stored encoded and decoded only here, on the way into the field; `SAVESETUP`
    // encodes them again.
    password_->setText(qt(decodeFtpPassword(setup[static_cast<std::size_t>(FtpSetting::Password)])));
    // An empty stored folder would wipe out the default put there by the constructor, so it is
    // skipped.
    if (!setup[static_cast<std::size_t>(FtpSetting::Directory)].empty())
        curDir_->setText(at(FtpSetting::Directory));
    const ProxyAccount proxyAccount = readProxyAccount(iniFile_);
    proxyUser_->setText(qt(proxyAccount.user));
    proxyPassword_->setText(qt(decodeFtpPassword(proxyAccount.password)));
    // "1" ticks the box; "0", an empty text and a text that is no number give 0 and leave it
    // clear.
    useHttp_->setChecked(at(FtpSetting::UseHttp).trimmed().toInt() > 0);
    // A file written with an account in its server address or its proxy is mended at once: the account
    // moves into its account fields and the file is written without it in clear. An address that reads
    // no one way is refused and left in the file as it is; its field stays empty, so that nothing
    // written before its last "@" shows and nothing connects to a host read from a folder. Each address
    // reaches its field only when it is looked at: the other is never seen behind the message. Beside a
    // refused address the file is not written at all (its emptied field would replace the address): the
    // account moved from the other one is stored apart at the next save.
    bool moved = false, refused = false;
    for (const auto& [owner, field, stored] :
         {std::tuple{AccountOwner::Server, server_, at(FtpSetting::Server)},
          std::tuple{AccountOwner::Proxy, proxy_, at(FtpSetting::Proxy)}}) {
        // The field is filled first because `takeAccountFrom` works on the field, not on the
        // stored text.
        field->setText(stored);
        switch (takeAccountFrom(owner, RefusedAddress::Cleared)) {
            case AccountMove::Moved:
                moved = true;
                break;
            case AccountMove::Unreadable:
                refused = true;
                break;
            case AccountMove::None:
                break;
        }
    }
    if (moved && !refused) SAVESETUP();
}

// Accounts typed into an address are moved to their own fields before anything is written, and an
// unreadable address stops the save, so the file never receives the refused text from here.
void FTPWIN::SAVESETUP() {
    if (takeAccounts() == AccountMove::Unreadable) return;
    // The order is that of `FtpSetting`, by which `READSETUP` picks the values again; moving one
    // here would load it into another field.
    const std::vector<std::string> setup = {
        user_->text().toStdString(),   encodeFtpPassword(password_->text().toStdString()),
        curDir_->text().toStdString(), server_->text().toStdString(),
        proxy_->text().toStdString(),  useHttp_->isChecked() ? "1" : "0"};
    const ProxyAccount proxyAccount{proxyUser_->text().toStdString(),
                                    encodeFtpPassword(proxyPassword_->text().toStdString())};
    // The proxy account is written only after the main settings succeeded. A failure of either
    // leads to the same message, so the first part may already be in the file when it appears.
    if (SETFTPSETUP(iniFile_, setup) && writeProxyAccount(iniFile_, proxyAccount)) return;
    // Say why when the file in the way is no settings file (a folder, a device, a huge file).
    std::string message = "Ayarlar " + iniFile_.string() + " dosyasına yazılamadı.";
    if (const std::string problem = profileFileProblem(iniFile_); !problem.empty()) message += "\n" + problem;
    host_.prompter().show(MessageKind::Error, "Hata...", message);
}

// Looks at one address and moves an account written in it into the user and password fields beside
// it. The result tells the caller whether the fields changed, stayed or could not be read; in the
// last case the user has already been told, so callers just stop.
FTPWIN::AccountMove FTPWIN::takeAccountFrom(AccountOwner owner, RefusedAddress refused) {
    const bool proxy = owner == AccountOwner::Proxy;
    QLineEdit* address = proxy ? proxy_ : server_;
    QLineEdit* user = proxy ? proxyUser_ : user_;
    QLineEdit* password = proxy ? proxyPassword_ : password_;
    const std::string text = address->text().trimmed().toStdString();
    const auto taken = accountIntoFields({text, user->text().toStdString(), password->text().toStdString()});
    if (!taken) {
        // Emptied before the message opens, so that the refused text does not stand behind it. The
        // message is built from `text`, which was copied earlier.
        if (refused == RefusedAddress::Cleared) address->clear();
        host_.prompter().show(
            MessageKind::Error, "Hata...",
            invalidAddressMessage(text, proxy ? AccountPlace::ProxyFields : AccountPlace::Fields));
        // A typed address stays in its box, selected for the next one to replace it.
        if (refused == RefusedAddress::Kept) selectRefusedBox(address);
        return AccountMove::Unreadable;
    }
    // Nothing is written back when nothing moved, so the field keeps the spaces that were trimmed
    // only for the check.
    if (!taken->moved) return AccountMove::None;
    address->setText(qt(taken->fields.server));
    user->setText(qt(taken->fields.user));
    password->setText(qt(taken->fields.password));
    return AccountMove::Moved;
}

// The server goes first, and when it is unreadable the proxy is not looked at, so the user gets
// one message at a time. Otherwise the proxy's result wins unless it is None: server Moved and
// proxy None give Moved, server Moved and proxy Unreadable give Unreadable.
FTPWIN::AccountMove FTPWIN::takeAccounts() {
    const AccountMove server = takeAccountFrom(AccountOwner::Server);
    if (server == AccountMove::Unreadable) return server;
    const AccountMove proxy = takeAccountFrom(AccountOwner::Proxy);
    if (proxy != AccountMove::None) return proxy;
    return server;
}

// A snapshot of the fields. It is taken before a job starts, so the work function never reads a
// widget, and later changes in the fields do not reach a running transfer.
UpdateServer FTPWIN::serverFromFields() const {
    UpdateServer server;
    server.address = rightTrimmed(server_->text());
    server.user = rightTrimmed(user_->text());
    server.password = rightTrimmed(password_->text());
    server.proxy = rightTrimmed(proxy_->text());
    server.proxyUser = rightTrimmed(proxyUser_->text());
    server.proxyPassword = rightTrimmed(proxyPassword_->text());
    server.useHttp = useHttp_->isChecked();
    server.extraCaFile = extraCaFile_;
    server.logFile = logFile_;
    return server;
}

std::string FTPWIN::remoteFolder() const {
    return rightTrimmed(curDir_->text());
}

// Connects and lists in one job. `connected_` becomes true only in the closing function, once the
// server has answered and no log-in or proxy failure was reported; until then the window counts as
// disconnected but busy.
void FTPWIN::FTPCONNECT() {
    if (connected_ || busy()) return;
    // The download folder as it is now: "Güncellemeleri Al" decides on it, whatever changed it since the
    // window read it (another program's download, a file deleted by hand).
    fillLocalBox();
    if (takeAccounts() == AccountMove::Unreadable) return;
    const UpdateServer server = serverFromFields();
    // With no address there is nothing to connect to; the command ends without a message and the
    // status line stays as it was.
    if (server.address.empty()) return;
    setStatus(QStringLiteral("Server'e bağlanılıyor ..."));
    const std::string folder = remoteFolder();
    const std::string file = setupFile_;
    // The folder, the file name and the client are copied into the function. `this` is captured
    // only to be handed on to the returned function, which updates the window.
    job_->start([this, client = UpdateClient(server), folder, file](const TransferEvents& events) {
        TransferResult connected = client.connect(folder, events);
        RemoteListing listing;
        // After a failed connect the listing stays at its default, so the tests below see the
        // connect's own failure first.
        if (connected.ok()) listing = client.list(folder, file, events);
        return std::function<void()>([this, connected, listing] {
            resetTransferProgress(*bar_);
            // A cancelled connect is told in the status line only, as a cancelled download is.
            if (connected.status == TransferStatus::Cancelled ||
                listing.result.status == TransferStatus::Cancelled) {
                // `FTPDISCONNECT` writes a status of its own, so the text about the cancelled
                // connect has to be set after it.
                FTPDISCONNECT();
                setStatus(QStringLiteral("Bağlanılmadı: işlem iptal edildi"));
                return;
            }
            if (!connected.ok()) {
                // The message comes before the disconnect, so the status line still shows the
                // attempt while the user reads it.
                RAISEFTPERROR(connected);
                FTPDISCONNECT();
                return;
            }
            // A refused account (the server's or the proxy's) ends the connection, over HTTP as over
            // FTP, and so does a proxy that is not reached.
            if (listing.result.status == TransferStatus::LoginDenied ||
                listing.result.status == TransferStatus::ProxyUnreachable) {
                RAISEFTPERROR(listing.result);
                FTPDISCONNECT();
                return;
            }
            // Set before `fillFileBox`, which shows rows only while this is true.
            connected_ = true;
            listingFailure_.reset();
            clearMarksOfWholeDownloads(listing.entries);
            // Another listing failure does not end the connection: the list is filled with what
            // came, and the reason is kept so that `FTPGETFILE` can tell "no setup there" from
            // "could not look".
            if (!listing.result.ok()) {
                listingFailure_ = listing.result.message;
                RAISEFTPERROR(listing.result);
            }
            fillFileBox(listing.entries);
            setStatus(QStringLiteral("Bağlandı"));
            // The running signal alone would not show the change of `connected_`, so the commands
            // are refreshed here as well.
            refreshCommands();
        });
    });
}

// Changes only the window's own state and sends nothing to the server. `connected_` is cleared
// before the list is filled, so the remote list comes out empty and does not take the focus. It
// also forgets the listing failure, which belonged to the ended connection.
void FTPWIN::FTPDISCONNECT() {
    connected_ = false;
    listingFailure_.reset();
    resetTransferProgress(*bar_);
    setStatus(QStringLiteral("Bağlantı kesik"));
    fillFileBox({});
    refreshCommands();
}

// Ends quietly when not connected, where `FTPGETFILE` would show a message.
void FTPWIN::FTPGUNCELLE() {
    if (connected_) FTPGETFILE();
}

// Compares the installed program, the earlier download and the selected remote file, and ends in
// one of three ways: a message, a check of the remote file through `sayCurrentOnceSeen`, or a
// download through `GETLOWLEVEL`.
void FTPWIN::FTPGETFILE() {
    if (busy()) return;
    if (!connected_) {
        host_.prompter().show(MessageKind::Error, "Hata...", "Bağlantı kurulamadı...");
        return;
    }
    std::optional<DirEntry> remote = fileBox_->selectedEntry();
    // A selected folder counts as no setup at all, the same as an empty selection.
    if (remote && remote->isFolder()) remote.reset();
    // The earlier download, unless it was kept without a verified length: that one may be cut short,
    // so it proves nothing current; the download replaces it when it brings a longer file.
    std::optional<DirEntry> downloaded;
    // Works on `localListing_`, the folder as `fillLocalBox` last read it. When several entries
    // match, the last one without the mark is used.
    for (const auto& entry : setupEntries(localListing_, setupFile_))
        if (!keptUnverified(setupFolder_ / entry.name)) downloaded = entry;
    const InstallationState state = GUNCELMI(installedProgramDate(), downloaded, remote);
    // An empty list because the server refused the listing or the log-in says nothing of the setup.
    if (state == InstallationState::NoRemoteSetup && listingFailure_) {
        host_.prompter().show(
            MessageKind::Warning, "Uyarı...",
            "Sunucunun listesi alınamadığı için kur dosyası aranamadı: " + *listingFailure_);
        return;
    }
    if (state != InstallationState::NeedsDownload) {
        // Current by its date: said so only once the server's file is seen to be a setup (a log-in page or
        // a pixel server's picture listed in its place has a date and a size of its own).
        if (state != InstallationState::NoRemoteSetup) {
            // Reading `*remote` here and below relies on `GUNCELMI` answering NoRemoteSetup
            // whenever `remote` is empty; a change there must keep that.
            sayCurrentOnceSeen(*remote, state);
            return;
        }
        host_.prompter().show(MessageKind::Warning, "Uyarı...",
                              installationMessage(state, setupFolder_ / setupFile_));
        return;
    }
    // A setup the server lists as empty is nothing to fetch (a size of 0 is no "unknown").
    if (remote->bytes == 0u) {
        host_.prompter().show(MessageKind::Warning, "Uyarı...", std::string(kEmptySetup));
        return;
    }
    GETLOWLEVEL(remote->name, remote->bytes.value_or(0));
}

// Takes the verdict already reached and shows it only after a look at the start of the remote
// file. The entry and the state are copied into the job, so a changed selection or a new listing
// meanwhile has no effect on the message.
void FTPWIN::sayCurrentOnceSeen(const DirEntry& remote, InstallationState state) {
    setStatus(QStringLiteral("Kur dosyası denetleniyor ..."));
    resetTransferProgress(*bar_);
    const std::string folder = remoteFolder();
    job_->start([this, client = UpdateClient(serverFromFields()), folder, remote,
                 state](const TransferEvents& events) {
        const TransferResult seen = client.checkSetupStart(folder, remote.name, remote.bytes, events);
        return std::function<void()>([this, seen, state] {
            resetTransferProgress(*bar_);
            if (seen.ok()) {
                setStatus(QStringLiteral("Kur dosyası denetlendi"));
                host_.prompter().show(MessageKind::Warning, "Uyarı...",
                                      installationMessage(state, setupFolder_ / setupFile_));
                return;
            }
            if (seen.status == TransferStatus::Cancelled) {
                setStatus(QStringLiteral("Kur dosyası denetlenmedi: işlem iptal edildi"));
                return;
            }
            setStatus(QStringLiteral("Kur dosyası denetlenemedi"));
            // The result is copied because the captured one is constant. Its status is kept for
            // `transferErrorTitle`; only the message is extended to say that the setup was not
            // checked.
            TransferResult told = seen;
            told.message = withSetupUnchecked(seen.message);
            RAISEFTPERROR(told);
        });
    });
}

// Fetches one file into the setup folder; `size` is the length the server listed, 0 when it listed
// none. The closing function sorts the outcomes: whole, kept without a verified length, earlier
// file kept, cancelled, and failed.
void FTPWIN::GETLOWLEVEL(const std::string& name, std::uint64_t size) {
    setStatus(QStringLiteral("Dosya alınıyor ..."));
    resetTransferProgress(*bar_);
    const std::string folder = remoteFolder();
    const fs::path target = setupFolder_;
    job_->start([this, client = UpdateClient(serverFromFields()), folder, name, size,
                 target](const TransferEvents& events) {
        const TransferResult result = client.download(folder, name, target, size, events);
        return std::function<void()>([this, result, name] {
            resetTransferProgress(*bar_);
            if (result.ok()) {
                setStatus(QStringLiteral("Dosya alındı"));
                // Reads the folder again before the message, so the list behind it shows the new
                // file and the next `FTPGETFILE` compares with it.
                fillLocalBox();
                host_.prompter().show(MessageKind::Information, "Durum...",
                                      downloadedSetupMessage(setupFolder_ / name));
                return;
            }
            // Nobody announced the length: the file is kept with a warning, or the earlier one stays.
            if (result.status == TransferStatus::SizeUnverified) {
                setStatus(QStringLiteral("Dosya alındı; boyutu doğrulanamadı"));
                // The kept file is listed with its mark, and `FTPGETFILE` will not count it as an
                // earlier download until the mark is gone.
                fillLocalBox();
                host_.prompter().show(MessageKind::Warning, "Uyarı...",
                                      result.message + "\r\n" + downloadedSetupMessage(setupFolder_ / name));
                return;
            }
            // The earlier file is still in place, so the local list is not read again.
            if (result.status == TransferStatus::KeptEarlier) {
                setStatus(QStringLiteral("Dosya alınmadı; önceki dosya korundu"));
                host_.prompter().show(MessageKind::Warning, "Uyarı...", result.message);
                return;
            }
            // Told in the status line only, since the user asked for it.
            if (result.status == TransferStatus::Cancelled) {
                setStatus(QStringLiteral("Dosya alınmadı: aktarım iptal edildi"));
                return;
            }
            setStatus(QStringLiteral("Dosya %1 alınamıyor").arg(qt(name)));
            RAISEFTPERROR(result);
        });
    });
}

// Deletes the selected local setup. The name is joined to the setup folder, so folders and names
// that are not plain file names are turned away first.
void FTPWIN::DELETEFILE() {
    if (busy()) return;
    const auto entry = localBox_->selectedEntry();
    if (!entry || entry->isFolder() || !isPlainFileName(entry->name)) return;
    // A question comes only when `lastWholeSetupQuestion` supplies one; then No is the default,
    // and any answer but Yes leaves the file alone.
    if (const auto question = lastWholeSetupQuestion(setupFolder_ / entry->name))
        if (host_.prompter().ask(MessageKind::Question, "Uyarı...", *question, Buttons::YesNoDefaultNo) !=
            Answer::Yes)
            return;
    const DeletedSetup deleted = deleteDownloadedSetup(setupFolder_ / entry->name);
    if (!deleted.logLine.empty()) writeUpdateLog(logFile_, deleted.logLine);
    // The list is filled before the outcome is told, so a restored earlier file is already visible
    // behind the message. It is read again after a failure too, because the folder may have
    // changed part of the way.
    fillLocalBox();
    // A plain deletion needs no message, as the row has gone. The other outcomes are told, with a
    // severity that follows how much was lost.
    switch (deleted.outcome) {
        case SetupDeletion::Deleted:
            return;
        case SetupDeletion::Restored:
            host_.prompter().show(MessageKind::Information, "Durum...", deleted.message);
            return;
        case SetupDeletion::LinkNotRestored:
            host_.prompter().show(MessageKind::Warning, "Uyarı...", deleted.message);
            return;
        case SetupDeletion::RestoreFailed:
        case SetupDeletion::Failed:
            host_.prompter().show(MessageKind::Error, "Hata...", deleted.message);
            return;
    }
}

// Sets no status itself: for a connect, a check or a download the closing function does so when
// the result comes back as Cancelled.
void FTPWIN::FTPCANCEL() {
    job_->cancel();
}

// The job is stopped first, so that no transfer runs on while the connection state is reset and
// the window closes.
void FTPWIN::OKBUTTON() {
    job_->stopAndWait();
    if (connected_) FTPDISCONNECT();
    accept();
}

// Sends the selected local file to the remote folder and shows the new listing. The tests go from
// the window's state to the protocol to the selection, so the user hears the most general obstacle
// first.
void FTPWIN::FTPPUTFILE() {
    if (busy()) return;
    if (!connected_) {
        host_.prompter().show(MessageKind::Error, "Hata...", "Bağlantı kurulamadı...");
        return;
    }
    // Built before the job because it is also asked whether the address means HTTP, over which
    // this command is refused; the same client is then copied into the job.
    const UpdateClient client(serverFromFields());
    if (client.isHttp()) {
        host_.prompter().show(MessageKind::Warning, "Uyarı...", "HTTP ile işlem mümkün değil...");
        return;
    }
    const auto entry = localBox_->selectedEntry();
    if (!entry || entry->isFolder()) return;
    setStatus(QStringLiteral("Dosya gönderiliyor ..."));
    const fs::path file = setupFolder_ / entry->name;
    const std::string folder = remoteFolder();
    const std::string setupFile = setupFile_;
    job_->start([this, client, file, folder, setupFile](const TransferEvents& events) {
        const TransferResult result = client.upload(file, folder, events);
        // The server is listed again only after a successful upload, within the same job, so the
        // window stays busy until the list is current. On failure the empty listing is not used
        // and the old rows stay.
        const RemoteListing listing = result.ok() ? client.list(folder, setupFile) : RemoteListing{};
        return std::function<void()>([this, result, listing] {
            resetTransferProgress(*bar_);
            if (!result.ok()) {
                setStatus(QStringLiteral("Dosya gönderilemedi!"));
                RAISEFTPERROR(result);
                return;
            }
            setStatus(QStringLiteral("Dosya gönderildi!"));
            fillFileBox(listing.entries);
        });
    });
}

// Unlike the upload, this ends quietly without a connection. The name is copied out of the
// selected entry before the job starts, so a later change of selection cannot redirect the
// deletion.
void FTPWIN::FTPDELETEFILE() {
    if (busy() || !connected_) return;
    const auto entry = fileBox_->selectedEntry();
    if (!entry || entry->isFolder()) return;
    const UpdateClient client(serverFromFields());
    if (client.isHttp()) {
        host_.prompter().show(MessageKind::Warning, "Uyarı...", "HTTP ile işlem mümkün değil...");
        return;
    }
    const std::string folder = remoteFolder();
    const std::string name = entry->name;
    const std::string setupFile = setupFile_;
    job_->start([this, client, folder, name, setupFile](const TransferEvents&) {
        const TransferResult result = client.deleteRemoteFile(folder, name);
        // As after an upload, the list is asked for again only on success, so that the deleted
        // file's row disappears.
        const RemoteListing listing = result.ok() ? client.list(folder, setupFile) : RemoteListing{};
        return std::function<void()>([this, result, listing] {
            if (!result.ok()) {
                RAISEFTPERROR(result);
                return;
            }
            fillFileBox(listing.entries);
        });
    });
}

void FTPWIN::FTPREMOVEDIR() {
    if (busy() || !connected_) return;
    const auto entry = fileBox_->selectedEntry();
    // Folder names are listed in brackets, so a name of fewer than 3 characters, such as "[]",
    // holds nothing. From "[eski]", 6 characters, the 4 after the first are taken: "eski".
    if (!entry || !entry->isFolder() || entry->name.size() < 3) return;
    const std::string name = entry->name.substr(1, entry->name.size() - 2);
    const UpdateClient client(serverFromFields());
    const std::string folder = remoteFolder();
    job_->start([this, client, folder, name](const TransferEvents&) {
        const TransferResult result = client.removeRemoteFolder(folder, name);
        return std::function<void()>([this, result] {
            if (!result.ok()) RAISEFTPERROR(result);
        });
    });
}

// Has no test for a running job of its own; the command's idle rule keeps it from running during a
// transfer.
void FTPWIN::REMOVEDIR() {
    const auto entry = localBox_->selectedEntry();
    if (!entry || !entry->isFolder() || entry->name.size() < 3) return;
    const std::string name = entry->name.substr(1, entry->name.size() - 2);
    // Asked after the brackets are off, because only then is it the name that goes into the path:
    // "[..]" would otherwise reach the disk as the parent folder.
    if (!isPlainFileName(name)) return;
    std::error_code ec;
    // `fs::remove` takes away an empty folder only. For one with content it sets `ec` and returns
    // false, and then the list is left as it is without a message.
    if (fs::remove(setupFolder_ / name, ec)) fillLocalBox();
}

// `GETDIRNAME` names no folder, so the two create commands end at once.
void FTPWIN::FTPCREATEDIR() {}

void FTPWIN::CREATEDIR() {}

// Reads the setup folder from disk. `localListing_` keeps the whole listing for `FTPGETFILE`,
// while the box shows only the entries chosen from it. The shortened path has the full one as its
// tooltip.
void FTPWIN::fillLocalBox() {
    localDir_->setText(adjustName(qt(setupFolder_.string()), kFolderLimit));
    localDir_->setToolTip(qt(setupFolder_.string()));
    localListing_ = OURDIRAPI(setupFolder_ / "*");
    const std::vector<DirEntry> entries = downloadedSetupEntries(localListing_);
    std::vector<FileNote> notes;
    for (const auto& entry : entries) {
        const fs::path file = setupFolder_ / entry.name;
        // One note for each entry, in the same order, as the list expects. The earlier-version
        // test goes first, so a file that passes both is shown as an earlier version.
        notes.push_back(isEarlierVersionFile(file) ? FileNote::EarlierVersion
                        : keptUnverified(file)     ? FileNote::Unverified
                                                   : FileNote::None);
    }
    localBox_->FILLUSING(entries, notes);
    widenToShowLists();
}

// Makes the window wide enough for both lists, up to the width of the screen, and never narrower:
// with a hint of 900 on a screen of 800 a window of 760 grows to 800, and one already at 800
// stays.
void FTPWIN::widenToShowLists() {
    if (!isVisible() || !layout()) return;
    // The lists' size hints have just changed; without this the window's own hint could still be
    // the one from before the filling.
    layout()->activate();
    int wanted = sizeHint().width();
    if (const QScreen* shown = screen()) wanted = std::min(wanted, shown->availableGeometry().width());
    if (wanted > width()) resize(wanted, height());
}

// Compares the server's sizes with local files marked as unverified. Entries without a listed size
// prove nothing and are passed over. The loop goes through the whole listing, and the folder is
// read again once at the end, only if a mark was removed.
void FTPWIN::clearMarksOfWholeDownloads(const std::vector<DirEntry>& listing) {
    bool cleared = false;
    for (const auto& entry : setupEntries(listing, setupFile_))
        if (entry.bytes && clearMarkOfWholeFile(setupFolder_ / entry.name, *entry.bytes)) cleared = true;
    if (cleared) fillLocalBox();
}

void FTPWIN::fillFileBox(const std::vector<DirEntry>& listing) {
    remoteListing_ = listing;
    // While disconnected the list is emptied whatever listing is passed in, so callers must set
    // `connected_` first.
    fileBox_->FILLUSING(connected_ ? setupEntries(remoteListing_, setupFile_) : std::vector<DirEntry>{});
    widenToShowLists();
    if (connected_) fileBox_->setFocus();
}

// A result without a message shows nothing, so an empty box never opens; the callers set the
// status line themselves.
void FTPWIN::RAISEFTPERROR(const TransferResult& result) {
    if (result.message.empty()) return;
    host_.prompter().show(MessageKind::Error, transferErrorTitle(result), result.message);
}

void FTPWIN::setStatus(const QString& text) {
    status_->setText(text);
}

// Must run after each change of `connected_` or of the job's state. The fields are locked while
// connected as well as while busy, so later transfers, which read the fields again, use the
// settings the connection was made with.
void FTPWIN::refreshCommands() {
    CommandState state;
    state.window.kind = kUpdateWindowOwner;
    state.window.connected = connected_;
    state.window.busy = busy();
    applyCommandStates(host_.commands(), kUpdateWindowOwner, state, actions_);
    // The settings are not changed under a running transfer.
    for (QWidget* field :
         {static_cast<QWidget*>(server_), static_cast<QWidget*>(proxy_), static_cast<QWidget*>(proxyUser_),
          static_cast<QWidget*>(proxyPassword_), static_cast<QWidget*>(user_),
          static_cast<QWidget*>(password_), static_cast<QWidget*>(useHttp_), static_cast<QWidget*>(curDir_)})
        field->setEnabled(!state.window.busy && !connected_);
}

void FTPWIN::showContextMenu(MYLISTVIEW* list, const QPoint& at) {
    // The menu and its actions live only for this call, and `exec` blocks until a choice is made
    // or the menu closes. These actions are separate from those of the buttons, so
    // `refreshCommands` does not reach them and their state is applied here.
    QMenu holder(this);
    const auto trigger = [this](const Command& c) { host_.runCommand(c, this); };
    const CommandActions items = buildCommandContextMenu(
        host_.commands(), kUpdateWindowOwner, list == fileBox_ ? kRemoteMenu : kLocalMenu, &holder, trigger);
    CommandState state;
    state.window.kind = kUpdateWindowOwner;
    state.window.connected = connected_;
    state.window.busy = busy();
    applyCommandStates(host_.commands(), kUpdateWindowOwner, state, items);
    // The popup "Dosya" itself is the list's menu.
    if (holder.actions().isEmpty() || !holder.actions().front()->menu()) return;
    // The lists report the point in viewport coordinates, so it is mapped from the viewport;
    // mapping from the list itself would shift the menu by the height of the heading.
    holder.actions().front()->menu()->exec(list->viewport()->mapToGlobal(at));
}

// Closing by the title bar, Escape and `OKBUTTON` each stop the job before the dialog ends.
void FTPWIN::closeEvent(QCloseEvent* event) {
    job_->stopAndWait();
    QDialog::closeEvent(event);
}

void FTPWIN::keyPressEvent(QKeyEvent* event) {
    // Only a bare F1 is taken. When no help opens, the key goes on to the dialog, as do the
    // others, among them Escape, which leads to `reject`.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && openDialogHelp(this)) return;
    QDialog::keyPressEvent(event);
}

// Waits for the job before the base class ends `exec`, since the caller destroys the window right
// after that.
void FTPWIN::reject() {
    job_->stopAndWait();
    QDialog::reject();
}

}  // namespace navo
