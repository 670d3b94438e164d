/*
 * Builds the menus and tool bar of the report pad and runs its pads as child windows of the
 * shell's MDI area. REPORTPAD enters the mode: it closes the data windows and pads unless told to
 * keep them, wires a fresh menu and opens the last report or an empty pad. New, opened and dropped
 * pads come together in RE_NEWEDITWINDOW, which reads the text before it registers the pad in
 * pads_. That list decides which window counts as a pad; when a closing pad empties it,
 * RETURNTOMAIN gives the shell its main menu back. reopening_ holds that return off while a pad
 * closes only to make room for another.
 */
#include "ui/reports/pad_mode.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrinter>
#include <algorithm>

#include "core/common/messages.h"
#include "core/platform/file_helpers.h"
#include "core/platform/kept_file.h"
#include "core/reports/report_pad_files.h"
#include "ui/common/icons.h"
#include "ui/common/scrolled_contents.h"

namespace navo {

// The order of the makeMenu calls is the order of the menus on the bar, since createMenuBar walks
// menus_ from front to back; makeWritingMenu is called in between to put "Yazım" second.
STANDARDPADMENU::STANDARDPADMENU(QObject* parent) : QObject(parent) {
    QMenu* file = makeMenu("&Dosya", "", nullptr);
    fill(file, {{padcmd::New, "&Yeni...", "Yeni bir dosya oluştur", {}},
                {0, "", "", {}},
                {padcmd::Open, "&Aç...", "Bir dosya aç", {}},
                {padcmd::Close, "Ka&pat", "Açık dosyayı kapat", {}},
                {padcmd::CloseAll, "&Hepsini Kapat", "Tüm alt pencereleri kapat", {}},
                {0, "", "", {}},
                {padcmd::Save, "&Kaydet", "Açık dosyadaki değişiklikleri kaydet",
                 QKeySequence(Qt::CTRL | Qt::Key_K)},
                {padcmd::SaveAs, "&Farklı Kaydet", "Farklı kaydet diyaloğunu çağır", {}},
                {0, "", "", {}},
                {padcmd::Print, "Ya&zdır...", "Mevcut metni yazdır", {}},
                {padcmd::PrinterSetup, "Yazıcı Aya&rı", "Yazıcı ayarları diyaloğunu çağır", {}}});
    makeWritingMenu();
    QMenu* window = makeMenu("&Pencere", "Alt pencereleri düzenle", nullptr);
    // Kept because listWindows later appends the open windows below the fixed items filled in
    // here.
    windowMenu_ = window;
    fill(window, {{padcmd::Cascade, "&Küçült", "Alt pencereyi küçült", {}},
                  {0, "", "", {}},
                  {padcmd::Tile, "&Diz...", "Alt pencereleri dizili olarak düzenle", {}}});
    QMenu* tools = makeMenu("&Araçlar", "", nullptr);
    fill(tools, {{padcmd::Calculator, "&Hesap Makinesi", "Hesap makinesini çağır", {}}});
    QMenu* help = makeMenu("&Yardım", "", nullptr);
    fill(help, {{padcmd::HelpIndex, "&İndeks\tF1", "Yardım indeksi", QKeySequence(Qt::Key_F1)},
                {padcmd::HelpContents, "İçin&dekiler\tF2", "İçindekiler listesi", QKeySequence(Qt::Key_F2)},
                {padcmd::ContextHelp, "İl&gili Yardım\tF3", "İlgili yardım", QKeySequence(Qt::Key_F3)},
                {0, "", "", {}},
                {padcmd::About, "&Hakkında...\tF4", "NAVO_Qvz 2.6 hakkında ", QKeySequence(Qt::Key_F4)}});

    // The clipboard keys belong to the text control as well; the control handles them where it has
    // the focus, so the actions must not take them away.
    for (int c : {padcmd::Cut, padcmd::Copy, padcmd::Paste})
        actions_[c]->setShortcutContext(Qt::WidgetShortcut);
    // Has to follow the last fill: it looks its commands up in actions_ with at(), which throws
    // for one that no menu has added yet.
    giveToolBarIcons();
    // The only command with a rule here. The other actions have none, so applyStates leaves them
    // as they are.
    rules_[padcmd::Save] = [](const CommandState& state) -> std::optional<bool> {
        return state.window.edited;
    };
    applyStates(CommandState{});
}

// A menu of the bar (kept in menus_), or a submenu of `parentMenu`.
QMenu* STANDARDPADMENU::makeMenu(const char* title, const char* prompt, QMenu* parentMenu) {
    // A menu of the bar is made without a parent and belongs to menus_, which the destructor
    // deletes. A submenu belongs to its parent menu, so it must stay out of menus_ or it would be
    // deleted twice.
    QMenu* m =
        parentMenu ? parentMenu->addMenu(QString::fromUtf8(title)) : new QMenu(QString::fromUtf8(title));
    m->menuAction()->setStatusTip(QString::fromUtf8(prompt));
    if (!parentMenu) menus_.push_back(m);
    return m;
}

// Adds the items' actions (named "pad<command>", the command in their data) to `m`; 0 is a separator.
void STANDARDPADMENU::fill(QMenu* m, std::initializer_list<Item> items) {
    for (const Item& it : items) {
        if (it.command == 0) {
            m->addSeparator();
            continue;
        }
        QAction* a = m->addAction(QString::fromUtf8(it.caption));
        a->setObjectName(QStringLiteral("pad%1").arg(it.command));
        a->setData(it.command);
        a->setStatusTip(QString::fromUtf8(it.prompt));
        // Window-wide is the starting point for every shortcut; the constructor narrows the
        // clipboard keys after all menus are filled.
        if (!it.shortcut.isEmpty()) {
            a->setShortcut(it.shortcut);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // action(), the rules, the tool bar and connectMenu find the action through this map, so a
        // command may stand in one menu only: a second entry would replace the first, which would
        // then stay unconnected.
        actions_[it.command] = a;
    }
}

// "Yazım": font and margins, the alignment submenu, the clipboard and "Tümünü Seç".
void STANDARDPADMENU::makeWritingMenu() {
    QMenu* writing = makeMenu("Ya&zım", "Yazım işlemleri", nullptr);
    fill(writing, {{padcmd::Font, "&Font", "Font diyaloğunu çağır", {}},
                   {0, "", "", {}},
                   {padcmd::Margins, "&Marjlar", "Sayfa maj ayarı diyaloğunu çağır", {}}});
    // addMenu puts the submenu at the current end of "Yazım", which is why the menu is filled in
    // two parts: font and margins before this line, clipboard and select-all after it.
    QMenu* align = makeMenu("&Düzenle", "", writing);
    fill(align, {{padcmd::AlignLeft, "&Sol", "", {}},
                 {padcmd::AlignCentre, "&Orta", "Ortala", {}},
                 {padcmd::AlignRight, "Sa&ğ", "Sağa daya", {}}});
    fill(writing,
         {{0, "", "", {}},
          {padcmd::Cut, "&Kes\tCtrl+X", "Panoya kopyala ve sil", QKeySequence(Qt::CTRL | Qt::Key_X)},
          {padcmd::Copy, "Ko&pyala\tCtrl+C", "Panoya kopyala", QKeySequence(Qt::CTRL | Qt::Key_C)},
          {padcmd::Paste, "&Yapıştır\tCtrl+V", "Panodan yapıştır", QKeySequence(Qt::CTRL | Qt::Key_V)},
          {0, "", "", {}},
          {padcmd::SelectAll, "&Tümünü Seç", "Rapor editöründeki metnin tamamını seç...", {}}});
}

// The icons and tips the tool bar shows of its actions (the menus show no icons).
void STANDARDPADMENU::giveToolBarIcons() {
    struct Tool {
        int command;
        const char* icon;  // the standard icon name (themeIcon)
        const char* tip;
    };
    // Covers the same commands as the groups in createToolBar. A command added to those groups
    // needs a row here too, or its button has no icon.
    const Tool tools[] = {
        {padcmd::New, "document-new", "Yeni dosya aç"},
        {padcmd::Open, "document-open", "Bir dosya aç"},
        {padcmd::Close, "window-close", "Kapat"},
        {padcmd::Save, "document-save", "Kaydet"},
        {padcmd::Print, "document-print", "Yazdır"},
        {padcmd::Font, "preferences-desktop-font", "Font ayarı"},
        {padcmd::Cut, "edit-cut", "Kes"},
        {padcmd::Copy, "edit-copy", "Kopyala"},
        {padcmd::Paste, "edit-paste", "Yapıştır"},
        {padcmd::AlignLeft, "format-justify-left", "Sola daya"},
        {padcmd::AlignCentre, "format-justify-center", "Ortala"},
        {padcmd::AlignRight, "format-justify-right", "Sağa daya"},
        {padcmd::Calculator, "accessories-calculator", "Hesap makinesi"},
        {padcmd::HelpIndex, "help-contents", "Yardım indeksi"},
    };
    for (const Tool& t : tools) {
        QAction* a = actions_.at(t.command);
        a->setIcon(themeIcon(t.icon));
        a->setToolTip(QString::fromUtf8(t.tip));
        a->setIconText(QString::fromUtf8(t.tip));
        a->setIconVisibleInMenu(false);
    }
}

// QMenuBar::addMenu does not take ownership, so the menus outlive any bar made from them and are
// freed here, their submenus and actions with them.
STANDARDPADMENU::~STANDARDPADMENU() {
    for (QMenu* m : menus_) delete m;
}

// Null for a command that no menu holds. connectMenu uses the result unchecked, so each command it
// wires must have been filled into a menu.
QAction* STANDARDPADMENU::action(int command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

// A rule may answer nothing, and the action then keeps its present state. Menu entry, tool button
// and shortcut share one QAction, so a single setEnabled reaches all three.
void STANDARDPADMENU::applyStates(const CommandState& state) {
    for (const auto& [command, rule] : rules_)
        if (QAction* a = action(command))
            if (const auto on = rule(state)) a->setEnabled(*on);
}

void STANDARDPADMENU::listWindows(const QList<QMdiSubWindow*>& windows, const QMdiSubWindow* active,
                                  const std::function<void(QMdiSubWindow*)>& activate) {
    // windowList_ holds the separator as well as the window entries, so the whole block from the
    // last call goes and only the fixed items remain. The entries leave the menu at once; the
    // objects themselves are freed later by the event loop.
    for (QAction* a : windowList_) {
        windowMenu_->removeAction(a);
        a->deleteLater();
    }
    windowList_.clear();
    if (windows.isEmpty()) return;
    windowList_.push_back(windowMenu_->addSeparator());
    int number = 0;
    for (QMdiSubWindow* w : windows) {
        // Two windows titled "A" and "B" become "&1 A" and "&2 B", so the digit selects the
        // window. The title is put in last, so a "%1" inside it is left as it stands.
        QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(++number).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == active);
        a->setStatusTip(QStringLiteral("Bu pencereyi etkinleştir"));
        // The entry stays in the menu until the next rebuild, and its window may be destroyed
        // before that; the guarded pointer then turns null and the entry does nothing. `activate`
        // is captured by copy because the click comes long after this call has returned.
        QPointer<QMdiSubWindow> target = w;
        connect(a, &QAction::triggered, this, [target, activate] {
            if (target) activate(target);
        });
        windowList_.push_back(a);
    }
}

// Each call makes a new bar over the same menus. The bar belongs to `parent`, the menus stay with
// this object, so the object must live as long as the bar is in use.
QMenuBar* STANDARDPADMENU::createMenuBar(QWidget* parent) const {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QStringLiteral("StandardPadMenu"));
    for (QMenu* m : menus_) bar->addMenu(m);
    return bar;
}

QToolBar* STANDARDPADMENU::createToolBar(QWidget* parent) const {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QStringLiteral("StandardPadToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(20, 20));
    // One row per group with a separator between rows, so five rows give four separators. The
    // zeros only fill the short rows up to five and are skipped below.
    const int groups[][5] = {
        {padcmd::New, padcmd::Open, padcmd::Close, padcmd::Save, padcmd::Print},
        {padcmd::Font, padcmd::Cut, padcmd::Copy, padcmd::Paste, 0},
        {padcmd::AlignLeft, padcmd::AlignCentre, padcmd::AlignRight, 0, 0},
        {padcmd::Calculator, 0, 0, 0, 0},
        {padcmd::HelpIndex, 0, 0, 0, 0},
    };
    bool first = true;
    for (const auto& group : groups) {
        if (!first) bar->addSeparator();
        first = false;
        for (int c : group)
            if (c != 0) bar->addAction(action(c));
    }
    return bar;
}

// ---------------------------------------------------------------------------------------------------

ReportPadMode::ReportPadMode(PadShell& host, PadServices services, QObject* parent)
    : QObject(parent), shell_(host), services_(services) {}

// For a caller that hands the file dialogs over for good. `dialogs` must not be null, since
// services_ is built from what it points to; ownDialogs_ must be declared before services_,
// because members are initialised in the order of their declaration.
ReportPadMode::ReportPadMode(PadShell& host, Prompter& prompter, LastReport& lastReport,
                             const Folders& folders, std::unique_ptr<PadFileDialogs> dialogs, QObject* parent)
    : QObject(parent),
      shell_(host),
      ownDialogs_(std::move(dialogs)),
      services_{prompter, lastReport, folders, *ownDialogs_} {}

// The pads belong to their child windows and can outlive this object, so their signals are cut
// first; otherwise a pad closing later could call into members already destroyed.
ReportPadMode::~ReportPadMode() {
    for (PADWIN* pad : pads_) disconnect(pad, nullptr, this, nullptr);
    delete menu_;
}

// The active child window is null while the application is not in front, so the current one stands
// in for it. The check against pads_ leaves out a pad that RE_REMOVECHILD has already taken off
// the list though its widget still exists.
PADWIN* ReportPadMode::activePad() const {
    QMdiSubWindow* sub = shell_.mdiArea()->activeSubWindow();
    if (!sub) sub = shell_.mdiArea()->currentSubWindow();
    auto* pad = sub ? qobject_cast<PADWIN*>(sub->widget()) : nullptr;
    return pad && std::find(pads_.begin(), pads_.end(), pad) != pads_.end() ? pad : nullptr;
}

// Run once for each new menu, whose connections vanish with it. The connection to the MDI area
// survives the menu, so it is made unique; otherwise each entry into pad mode would add another
// refresh.
void ReportPadMode::connectMenu() {
    // The pad is looked up when the action is triggered, not when it is connected, so one action
    // serves whichever pad is in front and does nothing when there is none.
    auto onPad = [this](int command, auto operation) {
        connect(menu_->action(command), &QAction::triggered, this, [this, operation] {
            if (PADWIN* pad = activePad()) operation(pad);
        });
    };
    auto onShell = [this](int command, auto operation) {
        connect(menu_->action(command), &QAction::triggered, this, operation);
    };
    onShell(padcmd::New, [this] { RE_FILENEW(); });
    onShell(padcmd::Open, [this] { RE_FILEOPEN(); });
    onPad(padcmd::Close, [](PADWIN* p) { p->closePad(); });
    onPad(padcmd::CloseAll, [](PADWIN* p) { p->CLOSEALL(); });
    onPad(padcmd::Save, [](PADWIN* p) { p->RTFSAVE(); });
    onPad(padcmd::SaveAs, [](PADWIN* p) { p->RTFSAVEAS(); });
    onPad(padcmd::Print, [](PADWIN* p) { p->FILEPRINT(); });
    onShell(padcmd::PrinterSetup, [this] { FILEPRINTERSETUP(); });
    onPad(padcmd::Font, [](PADWIN* p) { p->SETFONT(); });
    onPad(padcmd::Margins, [](PADWIN* p) { p->SETMARGINS(); });
    // RTFALIGN counts left as 1, right as 2 and centre as 3, so the numbers do not follow the
    // order of the menu.
    onPad(padcmd::AlignLeft, [](PADWIN* p) { p->RTFALIGN(1); });
    onPad(padcmd::AlignCentre, [](PADWIN* p) { p->RTFALIGN(3); });
    onPad(padcmd::AlignRight, [](PADWIN* p) { p->RTFALIGN(2); });
    onPad(padcmd::Cut, [](PADWIN* p) { p->CUT(); });
    onPad(padcmd::Copy, [](PADWIN* p) { p->COPY(); });
    onPad(padcmd::Paste, [](PADWIN* p) { p->PASTE(); });
    onPad(padcmd::SelectAll, [](PADWIN* p) { p->SELECTALL(); });
    onShell(padcmd::Cascade, [this] { shell_.mdiArea()->cascadeSubWindows(); });
    onShell(padcmd::Tile, [this] { shell_.mdiArea()->tileSubWindows(); });
    // The window list is rebuilt each time the menu is about to open, so titles, order and the
    // check mark are those of that moment.
    connect(menu_->windowMenu(), &QMenu::aboutToShow, this, &ReportPadMode::listWindows);
    // "&Kaydet" follows the pad in front.
    connect(shell_.mdiArea(), &QMdiArea::subWindowActivated, this, &ReportPadMode::refreshMenuStates,
            Qt::UniqueConnection);
    onPad(padcmd::Calculator, [](PADWIN* p) { p->WIN_HESMAK(); });
    onShell(padcmd::HelpIndex, [this] { shell_.showHelp(QStringLiteral("HelpIndex")); });
    onShell(padcmd::HelpContents, [this] { shell_.showHelp(QStringLiteral("HelpContents")); });
    onShell(padcmd::ContextHelp, [this] { RE_CONTEXTHELP(); });
    onShell(padcmd::About, [this] { shell_.showAbout(); });
}

// "Pencere" lists every open child window, the pads and a window kept open beneath them alike, so that
// each can be brought forward while the pads are open.
void ReportPadMode::listWindows() {
    QMdiArea* area = shell_.mdiArea();
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* w : area->subWindowList())
        if (!w->isHidden()) shown << w;
    // A minimised window is brought back to its normal size before it is made active, so that
    // choosing it shows its contents.
    menu_->listWindows(shown, area->activeSubWindow(), [area](QMdiSubWindow* w) {
        if (w->isMinimized()) w->showNormal();
        area->setActiveSubWindow(w);
    });
}

bool ReportPadMode::closePads() {
    // Each pad closes through its save question; a pad whose question is cancelled stays open, in front,
    // and the pads after it are not asked.
    const std::vector<PADWIN*> open = pads_;
    // Walks a copy, because a pad that closes is taken out of pads_ by RE_REMOVECHILD, which would
    // upset a loop over the list itself.
    for (PADWIN* pad : open)
        if (!pad->closePad()) {
            bringForward(pad);
            return false;
        }
    return true;
}

// Asks the pads that show `report` to give it up before it is written anew. Pads without a file or
// with another one are passed over. The first refusal ends the walk: that pad comes to the front
// and the caller gets false.
bool ReportPadMode::giveWayToReport(const std::filesystem::path& report) {
    const std::vector<PADWIN*> open = pads_;
    for (PADWIN* pad : open) {
        if (pad->shownFile().empty() || !samePath(pad->shownFile(), report)) continue;
        if (!pad->giveWayTo(report)) {
            bringForward(pad);
            return false;
        }
    }
    return true;
}

void ReportPadMode::REPORTPAD(bool keepWindows) {
    if (!keepWindows) {
        shell_.closeDataWindows();
        reopening_ = true;  // the pads close for the new report: no return to the main menu between
        const bool closed = closePads();
        reopening_ = false;
        // A pad kept open with its text stops the report there: the pad stays as it was, in front.
        if (!closed) return;
    }
    // Holds only for the pad opened below: RE_NEWEDITWINDOW reads it to decide whether the new
    // window fills the area. It is put back to false at the end, so pads opened later from the
    // menu fill the area again.
    keepWindows_ = keepWindows;
    // Remembered before the pad menu replaces the shell's own, and handed back to the shell in
    // RETURNTOMAIN.
    savedCodeItem_ = shell_.rationCodeItem();
    if (menu_) {
        // A fresh pad menu; the shell takes it over below.
        menu_->deleteLater();
    }
    menu_ = new STANDARDPADMENU(this);
    connectMenu();
    shell_.installPadMenu(*menu_);

    // The last report is opened when it has a path and the file is still there; otherwise an empty
    // pad comes up. With the error code, a path that cannot be examined counts as missing instead
    // of throwing.
    const std::string& file = services_.lastReport.cLastReportFile;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec))
        RE_FILENEW();
    else
        RE_NEWEDITWINDOW(QString::fromStdString(file));
    keepWindows_ = false;
}

bool ReportPadMode::RE_FILENEW() {
    ++untitledCount_;  // used up even when the pad is refused
    const QString name = QString::fromStdString(untitledPadName(untitledCount_));
    // The new pad is not in the list yet, so the test is "at least": with kMaxPads pads open one
    // more is refused. RE_NEWEDITWINDOW has no such test itself, which is why RE_DOOPENFILE makes
    // it too.
    if (pads_.size() >= kMaxPads) {
        UYARI(services_.prompter, std::nullopt, "Dinamik hafızayı zorluyorsunuz...");
        return false;
    }
    return RE_NEWEDITWINDOW(name);
}

bool ReportPadMode::RE_FILEOPEN() {
    const QString path = services_.dialogs.open(
        shell_.mdiArea()->window(), QString::fromStdString(services_.folders.cFarmDataFolder.string()));
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty()) return false;
    // The same file, not only the same name: a file of that name from another folder opens beside it.
    for (PADWIN* pad : pads_)
        if (!pad->shownFile().empty() && samePath(pad->shownFile(), path.toStdString())) {
            // Must come before RE_DOOPENFILE: further down, giveWay would close the pad that shows
            // the file and read it again, where the user is only to be told that it is open.
            UYARI(services_.prompter, std::nullopt, "Bu dosya şu anda açık...");
            return false;
        }
    return RE_DOOPENFILE(path);
}

// Shared by the open dialog and by dropped files. A dropped file skips the "already open" notice,
// so a pad that shows it is asked to give way instead.
bool ReportPadMode::RE_DOOPENFILE(const QString& path) {
    if (!isReportPadFile(path.toStdString())) {
        ERRMESS(services_.prompter, std::nullopt,
                QFileInfo(path).fileName().toStdString() + " bir NAVO_Qvz rapor dosyası değil...");
        return false;
    }
    if (pads_.size() >= kMaxPads) {
        UYARI(services_.prompter, std::nullopt, "Dinamik hafızayı zorluyorsunuz...");
        return false;
    }
    return RE_NEWEDITWINDOW(path);
}

// Takes a file's path or a name made by untitledPadName, told apart by isUntitledPadName; an
// untitled pad skips the reading and holds no file. False means that no new pad was opened,
// because a pad showing the file stayed or the file could not be read.
bool ReportPadMode::RE_NEWEDITWINDOW(const QString& pathOrName) {
    const std::string path = pathOrName.toStdString();
    const QString name = QString::fromStdString(std::filesystem::path(path).filename().string());
    // One file is shown in one pad: a pad that shows it already gives way to the text read now (a new
    // report), through its save question; kept open there, it is brought forward instead.
    if (!isUntitledPadName(path) && !giveWay(path)) return false;
    // Owned here until the text is in, so that each early return below frees the pad.
    auto pad = std::make_unique<PADWIN>(services_);
    pad->setName(name);

    // The file is read before the pad is registered, so that a failed read leaves nothing behind.
    const bool untitled = isUntitledPadName(path);
    // Taken before the text is read and passed to keepFile at the end. Taken after the reading, it
    // could already describe a newer file than the text the pad shows.
    const auto asRead = untitled ? std::nullopt : fileIdentity(path);
    if (!untitled) {
        const auto unreadable = [&] {
            ERRMESS(services_.prompter, std::nullopt, name.toStdString() + " dosyası okunamıyor...");
            return false;
        };
        switch (padFileKind(path)) {
            case PadFileKind::RichText:
                if (!pad->loadRichTextFile(path)) return unreadable();
                break;
            case PadFileKind::PlainText:
                // The last report's text is taken from memory and its file is not read again. The
                // paths are compared as plain text here, not by samePath.
                if (path == services_.lastReport.cLastReportFile) {
                    pad->setPadText(
                        QString::fromStdString(padTextFromReport(services_.lastReport.cLastReportText)));
                } else {
                    const std::optional<std::string> text = readPadTextFile(path);
                    // An empty text file is refused just like an unreadable one.
                    if (!text || text->empty()) return unreadable();
                    pad->setPadText(QString::fromStdString(*text));
                }
                break;
            case PadFileKind::Other:
                break;
        }
    }

    PADWIN* p = pad.release();
    // Registered before the window is shown: showing it can activate it, and the refresh that
    // follows finds the pad through activePad, which accepts only members of pads_.
    RE_ADDCHILD(p);
    connect(p, &PADWIN::changedStateChanged, this, &ReportPadMode::refreshMenuStates);
    connect(p, &PADWIN::statusMessage, this, [this](const QString& t) { shell_.showStatusMessage(t); });
    connect(p, &PADWIN::padClosed, this, &ReportPadMode::RE_REMOVECHILD);
    connect(p, &PADWIN::closeAllRequested, this, &ReportPadMode::closeAll);
    // Catches a pad destroyed without having reported padClosed, which would leave a dangling
    // pointer in pads_. By now the pad is only partly alive, so its address is compared and
    // nothing in it is called.
    connect(p, &QObject::destroyed, this, [this, p] {
        auto it = std::find(pads_.begin(), pads_.end(), p);
        if (it != pads_.end()) pads_.erase(it);
    });

    QMdiArea* area = shell_.mdiArea();
    scrollContents(*p);  // as every child window: contents larger than its area scroll
    QMdiSubWindow* sub = area->addSubWindow(p);
    // Closing the child window destroys it and the pad inside it, so no pointer to a pad may be
    // used after a successful close.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(padIcon());
    if (!keepWindows_) sub->setGeometry(area->viewport()->rect());
    sub->show();
    p->ODCRICHEDIT()->setFocus();

    // Filling in the text may have marked the pad as changed. Cleared here, it starts with nothing
    // to save, and the refresh below sets "Kaydet" to match.
    p->LCHANGE(false);
    refreshMenuStates();
    if (untitled) return true;
    if (inTemporaryReportFolder(path, services_.folders)) {
        // A report in the folders that the programs of the data root share: the pad shows what this
        // program wrote (the last report's own text), never another program's report of that name, and
        // holds nothing there, since its Kaydet writes into the farm folder.
        p->showReport(path);
        return true;
    }
    // Another pad of this program showing the file is no other program.
    const bool ownPad = std::any_of(pads_.begin(), pads_.end(), [&](const PADWIN* other) {
        return other != p && !other->keptFile().empty() && samePath(other->keptFile().path(), path);
    });
    // The file is claimed first, because the notice is drawn from the outcome of that claim. The
    // pad stays open either way; the notice only informs.
    p->keepFile(path, asRead);
    if (const auto notice = heldElsewhereNotice(p->keptFile()); notice && !ownPad)
        services_.prompter.show(MessageKind::Information, "Uyarı...", *notice);
    return true;
}

// True when no pad shows `path` or the one that did has closed; false when it stayed open, which
// then stands in front.
bool ReportPadMode::giveWay(const std::string& path) {
    const auto shows = [&](const PADWIN* pad) {
        return !pad->shownFile().empty() && samePath(pad->shownFile(), path);
    };
    const auto it = std::find_if(pads_.begin(), pads_.end(), shows);
    if (it == pads_.end()) return true;
    PADWIN* shown = *it;
    // The former value is put back afterwards rather than false, so that a caller which had
    // already set the flag keeps it.
    const bool reopening = reopening_;
    reopening_ = true;  // no return to the main menu while the pad gives way
    shown->closePad();
    reopening_ = reopening;
    // Whether the pad closed is read from pads_. `shown` may point to a destroyed pad by now, so
    // it is compared but not followed until it is found in the list.
    if (std::find(pads_.begin(), pads_.end(), shown) == pads_.end()) return true;
    bringForward(shown);
    return false;
}

void ReportPadMode::bringForward(PADWIN* pad) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(pad->parentWidget()))
        shell_.mdiArea()->setActiveSubWindow(sub);
}

void ReportPadMode::refreshMenuStates() {
    // The MDI area keeps reporting activations after RETURNTOMAIN has dropped the menu, so this
    // may be called with none.
    if (!menu_) return;
    CommandState state;
    state.window.kind = "PADWIN";
    const PADWIN* pad = activePad();
    // Without a pad in front nothing counts as edited, which turns "Kaydet" off.
    state.window.edited = pad && pad->LCHANGE();
    menu_->applyStates(state);
}

void ReportPadMode::RE_ADDCHILD(PADWIN* pad) {
    // A pad is listed once at most, so the single erase on its removal is enough.
    if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) pads_.push_back(pad);
}

void ReportPadMode::RE_REMOVECHILD(PADWIN* pad) {
    auto it = std::find(pads_.begin(), pads_.end(), pad);
    // A pad already off the list is ignored, so a repeated report cannot trigger a second return
    // to the main menu.
    if (it == pads_.end()) return;
    pads_.erase(it);
    // The last pad to close ends pad mode, except while REPORTPAD or giveWay is making room for a
    // pad that is about to open.
    if (pads_.empty() && inPadMode() && !reopening_) RETURNTOMAIN();
}

void ReportPadMode::closeAll() {
    // Closes all child windows of the area, also those that are not pads. The last pad may already
    // have brought the main menu back through RE_REMOVECHILD, hence the test of inPadMode below.
    shell_.mdiArea()->closeAllSubWindows();
    // Pads whose save question was cancelled stay open, and pad mode with them.
    if (pads_.empty() && inPadMode()) RETURNTOMAIN();
}

void ReportPadMode::RETURNTOMAIN() {
    shell_.returnToMainMenu(savedCodeItem_);
    // Untitled pads are numbered from 1 again the next time pad mode is entered.
    untitledCount_ = 0;
    // Empties the list only; the pads themselves belong to their child windows.
    pads_.clear();
    // Deferred, because this can run inside a signal of one of the menu's own actions, such as
    // "Kapat" on the last pad. menu_ is cleared at once, so that nothing uses the menu in the
    // meantime.
    if (menu_) menu_->deleteLater();
    menu_ = nullptr;
}

void ReportPadMode::DROP(const QStringList& files) {
    // Each file is judged by itself: a path that does not exist is passed over silently, and a
    // refused file does not keep the next ones from opening.
    for (const QString& f : files)
        if (QFileInfo::exists(f)) RE_DOOPENFILE(f);
}

void ReportPadMode::FILEPRINTERSETUP() {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, shell_.mdiArea()->window());
    dialog.exec();
}

void ReportPadMode::RE_CONTEXTHELP() {
    shell_.showHelp(QStringLiteral("Rapor Editörü"));
}

}  // namespace navo
