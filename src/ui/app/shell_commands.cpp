// The shell's own commands: ration files, farms and users, settings, help, the reference matrices and
// the MDI arrangement; the entry-window commands of the open ration; and their registry entries.
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QUrl>
#include <ctime>
#include <memory>
#include <system_error>

#include "core/app/help.h"
#include "core/app/nutrient_decimals.h"
#include "core/common/messages.h"
#include "core/library/matrix_backup.h"
#include "core/platform/file_helpers.h"
#include "core/platform/folders.h"
#include "core/platform/launcher.h"
#include "ui/app/help_display.h"
#include "ui/app/help_reader.h"
#include "ui/app/shell_commands.h"
#include "ui/app/shell_menu.h"
#include "ui/app/shell_window.h"
#include "ui/common/about_box.h"
#include "ui/common/progress_box.h"
#include "ui/common/qt_text.h"
#include "ui/common/settings_dialog.h"
#include "ui/common/shared_commands.h"
#include "ui/farms/farm_dialog.h"
#include "ui/farms/register_dialog.h"
#include "ui/farms/user_dialogs.h"

namespace navo {

namespace fs = std::filesystem;

namespace {

// The four matrix-choice commands and the four operations they enable.
constexpr const char* kMatrixChoices[] = {"RMSEC_PRG", "RMSEC_INRA", "RMSEC_NRC", "RMSEC_NASEM"};
constexpr const char* kMatrixOperations[] = {"RM_YEDEKTEN_AL", "RM_YEDEKLE", "RM_YAZIM", "RM_BMEDITWIN"};
// The matrix type each choice sets, in the order of the choices.
constexpr const char* kMatrixTypes[] = {"NQVZ27", "INRA2018", "NRC2001", "NASEM21"};

}  // namespace

SSHELLWINDOW& shellOf(CommandContext& context) {
    return static_cast<SSHELLWINDOW&>(context.host);
}

const SSHELLWINDOW& shellOf(const WindowHost& host) {
    return static_cast<const SSHELLWINDOW&>(host);
}

namespace {

// Ration files and farms.
void registerFileCommands(CommandRegistry& r) {
    using S = SSHELLWINDOW;
    const EnableRule open = whenRationOpen;
    r.addTable(
        kShellOwner,
        {{{"YENIDOSYAGIR", "&Yeni...", "Ctrl+Y", "document-new", "Yeni bir veri dosyası aç"},
          windowCommand<&S::YENIDOSYAGIR>()},
         {{"FILEOPEN", "&Aç...", "Ctrl+A", "document-open", "Mevcut bir veri dosysını aç"},
          windowCommand<&S::FILEOPEN>()},
         {{"FILECLOSE", "Ka&pat...", "Ctrl+P", "document-close", "Açık veri dosyasını kapat"},
          windowCommand<&S::FILECLOSE>(),
          open},
         {{"KAYDET", "&Kaydet...", "Ctrl+K", "document-save", "Değişiklikler kaydet"},
          windowCommand<&S::KAYDET>(),
          open},
         {{"FKAYDET", "&Farklı Kaydet", "Ctrl+F", "", "Açık veri dosyasını istenilen dizine-sürücüye kaydet"},
          windowCommand<&S::FKAYDET>(),
          open},
         {{"YENIISLETMEAC", "Yeni &İşletme Aç", "", "", "Yeni işletme aç"},
          windowCommand<&S::YENIISLETMEAC>()},
         {{"TEMELISLBILDEG", "&Temel İşletme Bilgileri", "", "", "Temel işletme bilgilerini gör/değiştir"},
          windowCommand<&S::TEMELISLBILDEG>()},
         // In the shell Ctrl+X ends the program; it is not cut.
         {{"FILEEXIT", "&Çıkış...", "Ctrl+X", "", "Programı sonlandır"}, windowCommand<&S::FILEEXIT>()}});
    // A new ration needs the dialog that asks for it.
    Command create = *r.find(kShellOwner, "YENIDOSYAGIR");
    create.ready = [](const WindowHost& host) {
        return static_cast<bool>(shellOf(host).dialogs().askNewRation);
    };
    r.add(kShellOwner, std::move(create));
}

// Reference matrices: the choice is a toggle of four, which switches the four operations.
void registerMatrixCommands(CommandRegistry& r) {
    const auto owner = kShellOwner;
    const std::pair<const char*, const char*> choices[] = {
        {"&Program Matrisi", "Temel program matrisini işlemler için seç"},
        {"&INRA-2018 Matrisi", "INRA 2018 matrisini işlemler için seç"},
        {"&NRC-2001 Matrisi", "NRC 2001 matrisini işlemler için seç"},
        {"N&ASEM-2021 Matrisi", ""}};
    for (std::size_t i = 0; i < 4; ++i) {
        const char* id = kMatrixChoices[i];
        const std::string type = kMatrixTypes[i];
        r.add(owner, {.id = id,
                      .caption = choices[i].first,
                      .statusTip = choices[i].second,
                      .checkable = true,
                      .run = [id, type](CommandContext& c) { shellOf(c).RMSEC(type, id); }});
    }
    // The nutrient editor comes with its window.
    r.add(owner, {.id = "RM_BMEDITWIN",
                  .caption = "Besin Maddesi &Ekle-Sil",
                  .statusTip = "Referans matrise BM ekle-sil",
                  .enabledAtStart = false});
    r.add(owner, {.id = "RM_YAZIM",
                  .caption = "&Matris Yazımı",
                  .statusTip = "Referans matris yazım penceresini çağır",
                  .enabledAtStart = false});
    r.add(owner, {.id = "RM_YEDEKLE",
                  .caption = "&Yedekle",
                  .statusTip = "Referans matris ve BM tanımı dosyalarını yedekle",
                  .enabledAtStart = false,
                  .run = [](CommandContext& c) { shellOf(c).RM_YEDEKLE(); }});
    r.add(owner, {.id = "RM_YEDEKTEN_AL",
                  .caption = "Yedekten &Al",
                  .statusTip = "Referans matris ve ilgili BM tanımı dosyalarını yedekten al",
                  .enabledAtStart = false,
                  .run = [](CommandContext& c) { shellOf(c).RM_YEDEKTEN_AL(); }});
}

// Settings, registers, users, help, update, about and the arrangement of the windows.
void registerToolCommands(CommandRegistry& r) {
    using S = SSHELLWINDOW;
    r.addTable(
        kShellOwner,
        {{{"OAYARYAP", "&Ayar Yap", "", "", "Muhtelif ayarları çağrılan diyalogda yap"},
          windowCommand<&S::OAYARYAP>()},
         {{"EXDOKODEKLE", "&Rasyon Bilgisi Ekle", "", "",
           "Dışardan alınan veya önceden hazırlanan rasyon dosyalarını açık işletmeye ekle"},
          windowCommand<&S::EXDOKODEKLE>()},
         {{"EXDORASBILGOR", "&Kayıtlı Rasyonlar", "", "", "Kayıtlı rasyonları gör"},
          windowCommand<&S::EXDORASBILGOR>()},
         {{"ADDNEWUSER", "Yeni Kullanıcı &Ekle", "", "", "Yeni bir NAVO_Qvz kullanıcısı ekle"},
          windowCommand<&S::ADDNEWUSER>()},
         {{"CHANGEUANDP", "Ad ve &Parola Değiştir", "", "", "Aktif kullanıcı ad ve parolasını değiştir"},
          windowCommand<&S::CHANGEUANDP>()}});
    // Help, update, about.
    r.add(kShellOwner, sharedCommand("HELPINDEX", windowCommand<&S::HELPINDEX>()));
    r.add(kShellOwner, sharedCommand("HELPCONTENTS", windowCommand<&S::HELPCONTENTS>()));
    // The update window gives it its run (src/ui/update/update_window.cpp).
    r.add(kShellOwner, commandOf({"NVTFTP", "Programı &Güncelle", "Alt+G", "",
                                  "İnternetten program güncelleme arayüzünü  çağır"},
                                 {}));
    r.add(kShellOwner, sharedCommand("OHAKKINDA", windowCommand<&S::OHAKKINDA>()));
    // The arrangement of the MDI children, sent by the child windows' menus.
    r.add(kShellOwner, sharedCommand("WINDOWCASCADE", windowCommand<&S::WINDOWCASCADE>()));
    r.add(kShellOwner, sharedCommand("WINDOWTILE", windowCommand<&S::WINDOWTILE>()));
}

}  // namespace

void registerShellCommands(CommandRegistry& r) {
    registerFileCommands(r);
    registerMatrixCommands(r);
    registerToolCommands(r);
    r.addLayout(kShellOwner, emptyShellMenuLayout());
}

void registerEntryWindowCommands(CommandRegistry& r) {
    // The windows give them their actions; each is on while a ration is open, or (true) while it has
    // feeds and nutrients. Ctrl+Y belongs to "Yeni..." (the first of two equal keys wins), so the feed
    // window has no key.
    const std::pair<CommandRow, bool> entries[] = {
        {{"YM_GIRIS", "&Yem Maddesi Verileri", "", "", "Yem maddesi adı, fiyat  ve sınırları girişi"}, false},
        {{"BM_GIRIS", "&Besin Maddesi Verileri", "Ctrl+B", "",
          "Besin maddesi adı, birim ve sınırları girişi"},
         false},
        {{"AMAT_GIRIS", "Aktif &Matris Yazımı", "Ctrl+M", "", "Aktif problem matrisi yazımı"}, true},
        {{"BMO_GIRIS", "Besin Maddesi &Oranları", "Ctrl+O", "", "Besin maddeleri arasında oranlar belirle"},
         true},
        {{"YMG_GIRIS", "Yem Maddesi &Grupları", "Ctrl+G", "", "Yem maddesi grupları belirle"}, true},
        {{"YM_BM_GIRIS", "Y&em Maddesi + Besin Maddesi", "", "", "Yem maddesi + besin maddesi birlikte"},
         true},
        {{"BM_BMO_GIRIS", "Be&sin Maddesi + BM Oranları", "", "",
          "Besin maddesi ve besin maddesi oranı birlikte giriş"},
         true},
        {{"YM_YMG_GIRIS", "Yem Maddesi + YM G&rupları"}, true},
        {{"KMPKTPENCERE", "&Dörtlü Veri Giriş Penceresi", "", "",
          "Yem maddesi + besin maddesi + yem maddesi grubu + besin maddesi oranı grişleri aynı pencerede"},
         true},
    };
    for (const auto& [row, shaped] : entries)
        r.add(kShellOwner,
              commandOf(row, {}, shaped ? EnableRule(whenFeedsAndNutrients) : EnableRule(whenRationOpen)));
}

void SSHELLWINDOW::YENIISLETMEAC() {
    if (!CLOSEWINDOWSEXIST()) return;
    if (!navo::YENIISLETMEAC(this, FarmsContext{session_.folders, session_.farm, prompter_})) return;
    // The new farm is current: its register fills the combo; an open ration keeps the farm it is named
    // with, and with no ration open the caption names the new farm.
    REFILLCB();
    if (commands_->isOpen()) SETFCODETOCB(commands_->oRationFile().path());
    MI_ENADISABLE();
}

void SSHELLWINDOW::TEMELISLBILDEG() {
    navo::TEMELISLBILDEG(this, FarmsContext{session_.folders, session_.farm, prompter_});
}

// The ration the register dialogs must know as open: its file and its nutrient system.
static RegisterOpenRation openRationOf(RationFileCommands& commands, const Session& session) {
    if (!commands.isOpen()) return {};
    return {commands.oRationFile().path(), session.problem.nutrientSystem()};
}

// The farm's ration register, to add rations to it or (`viewOnly`) to see them; the ration-code box
// follows what it changed and keeps the open ration chosen.
static void showRationRegister(SSHELLWINDOW& shell, const FarmsContext& farms, const RegisterOpenRation& open,
                               bool viewOnly) {
    IRASKODAD_EKLE_DLG dialog(&shell, farms, viewOnly, open);
    if (dialog.ready()) dialog.exec();
    shell.REFILLCB();
    if (!open.file.empty()) shell.SETFCODETOCB(open.file);
}

void SSHELLWINDOW::EXDOKODEKLE() {
    showRationRegister(*this, FarmsContext{session_.folders, session_.farm, prompter_},
                       openRationOf(*commands_, session_), false);
}

void SSHELLWINDOW::EXDORASBILGOR() {
    showRationRegister(*this, FarmsContext{session_.folders, session_.farm, prompter_},
                       openRationOf(*commands_, session_), true);
}

void SSHELLWINDOW::ADDNEWUSER() {
    NEWPASSWORDDIALOG dialog(this, session_.folders, prompter_, session_.cCurrentUserId,
                             "Yeni Kullanıcı Ekle", true);
    dialog.exec();
}

void SSHELLWINDOW::CHANGEUANDP() {
    NEWPASSWORDDIALOG dialog(this, session_.folders, prompter_, session_.cCurrentUserId,
                             "Ad ve Parola Değiştir", false);
    dialog.exec();
}

void SSHELLWINDOW::OAYARYAP() {
    AYARLAR_DLG_WIND dialog(this, session_.folders, session_.settings, prompter_);
    dialog.exec();
    applyFileSettings();
}

// ---- Help, about, matrix choice.

void SSHELLWINDOW::showHelp(const char* topic) {
    if (!helpDisplay_) helpDisplay_ = new HelpDisplay(this, prompter_);
    HelpSettings settings;
    settings.installFolder = session_.folders.installFolder;
    settings.opener = services_.helpOpener;
    settings.webPageProgram = services_.webPageProgram;
    settings.patience = services_.helpOpenerPatience;
    settings.topicFolder = services_.helpTopicFolder;
    settings.logFile = services_.helpLogFile;
    helpDisplay_->show(topic, settings);
}

HelpReader* SSHELLWINDOW::helpReader() const {
    return helpDisplay_ ? helpDisplay_->reader() : nullptr;
}

void SSHELLWINDOW::HELPINDEX() {
    showHelp("HelpIndex");
}

void SSHELLWINDOW::HELPCONTENTS() {
    showHelp("HelpContents");
}

void SSHELLWINDOW::OHAKKINDA() {
    NQVZHAKKINDA box(this);
    box.exec();
}

void SSHELLWINDOW::RMSEC(const std::string& type, const char* command) {
    // The matrix choices live in the main menu; with a report pad's menu in its place there is none.
    QAction* chosen = action(command);
    if (!chosen) return;
    // The item's own check mark decides: a second choice of the checked matrix clears the choice.
    session_.cRefMatrixType = chosen->isChecked() ? std::string() : type;
    showMatrixChoice();
}

void SSHELLWINDOW::showMatrixChoice() {
    const std::string& type = session_.cRefMatrixType;
    for (std::size_t i = 0; i < 4; ++i)
        if (QAction* a = action(kMatrixChoices[i])) a->setChecked(type == kMatrixTypes[i]);
    for (auto c : kMatrixOperations) setCommandEnabled(c, !type.empty());
}

void SSHELLWINDOW::GETBMDESC() {
    const auto type = nutrientDecimalsLibrary(commands_->isOpen(), session_.problem.nutrientSystem(),
                                              session_.cRefMatrixType);
    if (!type) return;
    // Decimals of another library would format this one's nutrients wrongly: without a reading, none.
    session_.aNutrientDecimals =
        readNutrientDecimals(libraryServers(), *type).value_or(std::vector<NutrientDecimals>{});
}

bool SSHELLWINDOW::RM_YEDEKLE() {
    if (!CLOSEWINDOWSEXIST()) return false;
    const fs::path start = session_.folders.matrixBackupFolder();
    std::error_code ec;
    fs::create_directories(start, ec);
    const QString folder = dialogs_.chooseMatrixFolder(this, QString::fromStdString(start.string()));
    ORDEFAULTS(session_.folders);
    if (folder.trimmed().isEmpty()) return false;
    const fs::path farmFolder = farmTablesFolder(session_);
    QtNotice notice(this, noticePauseMs);
    // The backup remembers the farm and time it was taken, so that a restore can name them.
    const fs::path target = folder.trimmed().toStdString();
    if (!backupMatrix(prompter_, session_.cRefMatrixType, farmFolder, target, &notice,
                      backupStampNow(session_.farm.cFarmCode)))
        return false;
    notice.close();
    prompter_.show(MessageKind::Information, "Duyuru...", backupDoneText(session_.cRefMatrixType, target));
    return true;
}

bool SSHELLWINDOW::RM_YEDEKTEN_AL() {
    if (!CLOSEWINDOWSEXIST()) return false;
    const fs::path start = session_.folders.matrixBackupFolder();
    const QString folder = dialogs_.chooseMatrixFolder(this, QString::fromStdString(start.string()));
    ORDEFAULTS(session_.folders);
    if (folder.trimmed().isEmpty()) return false;
    const fs::path farmFolder = farmTablesFolder(session_);
    QtNotice notice(this, noticePauseMs);
    const fs::path source = folder.trimmed().toStdString();
    if (!restoreMatrix(prompter_, session_.cRefMatrixType, farmFolder, source, &notice,
                       session_.farm.cFarmCode))
        return false;
    notice.close();
    prompter_.show(MessageKind::Information, "Duyuru...", restoreDoneText(session_.cRefMatrixType, source));
    return true;
}

}  // namespace navo
