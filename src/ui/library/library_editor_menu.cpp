// The feed-library editor's menus and commands in the registry, and the shell's command that opens it.
#include "ui/library/library_editor_menu.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "core/app/session.h"
#include "core/common/messages.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"
#include "ui/common/progress_box.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/library/library_editor_window.h"

namespace navo {

namespace {

MenuEntry popup(const char* text, const char* hint = "") {
    return {.text = text, .hint = hint, .level = 0, .submenu = true};
}

// An item of `command`, with its own text and hint where they differ from the command's.
MenuEntry item(int number, const char* command, const char* text = "", const char* hint = "") {
    return {.number = number, .command = command, .text = text, .hint = hint};
}

const MenuEntry kSeparator{};

// The editor's window of a library file in the shell's list of children.
QString childName(LibraryType type) {
    return "RM_EDIT_WINDOW:" + QString::fromUtf8(libraryLayout(type).matrixFile.data());
}

QString captionOf(LibraryType type) {
    return perLibrary<const char*>(type, "Kuru Madde Esaslı Referans Matris Yazımı",
                                   "NRC-2001 Matrisi Yazımı", "INRA-2018 Matrisi Yazımı",
                                   "NASEM-2021 Matrisi Yazımı");
}

}  // namespace

const std::vector<MenuEntry>& STANDARDSHELLMENU() {
    static const std::vector<MenuEntry> layout{
        popup("&Dosya"),
        item(14507, "PBKAYDET"),
        kSeparator,
        item(14509, "CLOSE"),
        popup("Ya&zım", "Yazım işlemleri"),
        item(14511, "CUT"),
        item(14512, "COPY"),
        item(14513, "PASTE"),
        kSeparator,
        item(14515, "RMEDIT"),
        kSeparator,
        item(14517, "YM_EKLE"),
        item(14518, "YM_INS"),
        item(14519, "YMDELETE"),
        kSeparator,
        item(14521, "YMSEC"),
        item(14522, "YMKAYDIR"),
        kSeparator,
        item(14524, "GOTOP"),
        item(14525, "GOPREVIOUS"),
        item(14526, "GONEXT"),
        item(14527, "GOBOTTOM"),
        popup("&Araçlar", "Muhtelif kolon ve satır işlemleri "),
        item(14529, "WIN_HESMAK"),
        kSeparator,
        item(14531, "COLMATHBM"),
        item(14532, "BMBAGLA"),
        kSeparator,
        item(14534, "DCAD_HES"),
        popup("&Pencere", "Alt pencereyi düzenle"),
        item(14536, "WINDOWCASCADE"),
        item(14537, "WINDOWTILE"),
        popup("&Yardım"),
        item(14539, "HELPINDEX"),
        item(14540, "HELPCONTENTS"),
        item(14541, "CONTEXTHELP"),
        kSeparator,
        item(14543, "OHAKKINDA"),
    };
    return layout;
}

const std::vector<ToolbarEntry>& STANDARDSHELLMENU_TOOLBAR() {
    static const std::vector<ToolbarEntry> layout{
        {"CLOSE", "Çıkış"},
        {"PBKAYDET", "Kaydet"},
        {},
        {"CUT", "Kes"},
        {"COPY", "Kopyala"},
        {"PASTE", "Yapıştır"},
        {"YM_EKLE", "Yem maddesi ekle"},
        {"YMDELETE", "Yem maddesi sil"},
        {},
        {"GOTOP", "Başa git"},
        {"GOPREVIOUS", "Bir önceki kayda git"},
        {"GONEXT", "Sonraki kayda git"},
        {"GOBOTTOM", "Sona git"},
        {},
        {"WIN_HESMAK", "Hesap makinesi"},
        {"COLMATHBM", "Kolon aritmetiği"},
        {},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return layout;
}

const std::vector<MenuEntry>& DW_CONT_MENU() {
    static const std::vector<MenuEntry> layout{
        popup("&Yazım", "Yem maddelerinin besin maddesi muhtevaları yazımı"),
        item(18093, "CUT"),
        item(18094, "COPY"),
        item(18095, "PASTE"),
        kSeparator,
        item(18097, "RMEDIT", "", "Seçili yem maddesini formda yaz"),
        kSeparator,
        item(18099, "YM_EKLE", "", "Yeni yem maddesi ekle "),
        item(18100, "YM_INS"),
        item(18101, "YMDELETE"),
        kSeparator,
        item(18103, "YMSEC", "Se&ç...", "Kaydırmak için yem maddesi seç"),
        item(18104, "YMKAYDIR", "Kay&dır"),
        kSeparator,
        item(18106, "BMBAGLA", "BM &Bağla...", "Bir BM'ye bağlı olarak muhtevaları değiştir"),
        item(18107, "COLMATHBM"),
    };
    return layout;
}

namespace {

// The rules over the editor's facts, the same in its menu and its context menu: a read-only library
// changes nothing, a library of fixed rows takes no inserted, picked or moved row.
template <typename Fact>
EnableRule windowRule(Fact fact) {
    return [fact](const CommandState& s) -> std::optional<bool> { return fact(s.window); };
}

// The commands of the editor's file, edit and row menus; a row picked to be moved can follow.
void registerEditorRowCommands(CommandRegistry& r) {
    using W = RM_EDIT_WINDOW;
    const auto own = W::kOwner;
    // Ctrl+K, the program's save key, saves the library while the editor is the active window.
    r.addTable(own, {{{"PBKAYDET", "&Kaydet", "Ctrl+K", "document-save", "Değişiklikleri kaydet"},
                      windowCommand<&W::PBKAYDET>()}});
    r.add(own, sharedCommand(CommandPlace::LibraryEditor, "CLOSE", windowCommand<&W::CLOSE>()));
    r.add(own, sharedCommand("CUT", windowCommand<&W::CUT>()));
    r.add(own, sharedCommand("COPY", windowCommand<&W::COPY>()));
    r.add(own, sharedCommand("PASTE", windowCommand<&W::PASTE>()));
    r.addTable(own, {{{"RMEDIT", "Yem Mad. &Formda Yaz", "", "", "Yem maddesini formda yaz"},
                      windowCommand<&W::RMEDIT>()}});
    r.add(own, sharedCommand("YM_EKLE", windowCommand<&W::YM_EKLE>()));
    r.addTable(own, {{{"YM_INS", "Araya Yem Maddesi &Gir", "", "", "Araya yeni yem maddesi gir"},
                      windowCommand<&W::YM_INS>()}});
    r.add(own, sharedCommand("YMDELETE", windowCommand<&W::YMDELETE>()));
    r.addTable(
        own,
        {{{"YMSEC", "Se&ç...", "", "", "Kaydırmak amacıyla yem maddesi seç"}, windowCommand<&W::YMSEC>()},
         {{"YMKAYDIR", "Kay&dır", "", "", "Seçilmiş yem maddesini işaretli konuma kaydır"},
          windowCommand<&W::YMKAYDIR>(),
          windowRule([](const WindowFacts& w) { return w.rowPicked; })},
         {{"GOTOP", "&Başa Git", "Ctrl+Home", "go-top", "İlk yem maddesine git"}, windowCommand<&W::GOTOP>()},
         {{"GOPREVIOUS", "&Öncekine Git ", "", "go-up", "Bir önceki yem maddesi ne git"},
          windowCommand<&W::GOPREVIOUS>()},
         {{"GONEXT", "Son&rakine Git", "", "go-down", "Bir sonraki yem maddesine git"},
          windowCommand<&W::GONEXT>()},
         {{"GOBOTTOM", "S&ona Git", "Ctrl+End", "go-bottom", "Son yem maddesine git"},
          windowCommand<&W::GOBOTTOM>()}});
}

// The commands of the editor's tools, window and help menus; the DCAD computation waits for a table
// that has its columns.
void registerEditorToolCommands(CommandRegistry& r) {
    using W = RM_EDIT_WINDOW;
    const auto own = W::kOwner;
    const auto place = CommandPlace::LibraryEditor;
    r.add(own, sharedCommand(place, "WIN_HESMAK", windowCommand<&W::WIN_HESMAK>()));
    r.addTable(own, {{{"COLMATHBM", "Kolon &Aritmetiği", "", "SPREDIT", "Seçili kolona dörtişlem uygula"},
                      windowCommand<&W::COLMATHBM>()},
                     {{"BMBAGLA", "&Besin Maddesi Bağla", "", "",
                       "Bir satır boyunca bir BM'ye bağlı olarak muhtevaları değiştir"},
                      windowCommand<&W::BMBAGLA>()},
                     {{"DCAD_HES", "&DCAD Hesapla", "", "", "Katyon-Anyon farkı verileri hesapla"},
                      windowCommand<&W::DCAD_HES>(),
                      windowRule([](const WindowFacts& w) { return w.dcadColumns; })}});
    // The arrangement of the windows and the help are the shell's.
    r.add(own, sharedCommand(place, "WINDOWCASCADE", windowCommand<&WindowHost::WINDOWCASCADE>()));
    r.add(own, sharedCommand(place, "WINDOWTILE", windowCommand<&WindowHost::WINDOWTILE>()));
    r.add(own,
          sharedCommand(place, "CONTEXTHELP", [](CommandContext& c) { c.host.showHelp("Referans Matris"); }));
}

}  // namespace

void registerLibraryEditorCommands(CommandRegistry& r) {
    // The shell's command that opens the editor.
    r.setRun(kShellOwner, "RM_YAZIM", [](CommandContext& context) { openLibraryEditor(context.host); });
    registerEditorRowCommands(r);
    registerEditorToolCommands(r);
    const auto own = RM_EDIT_WINDOW::kOwner;
    // The context menu runs the menu's commands without their keys; its layout gives its own wording.
    const auto context = RM_EDIT_WINDOW::kContextOwner;
    r.addLayout(own, STANDARDSHELLMENU());
    r.addLayout(context, DW_CONT_MENU());
    for (const MenuEntry& m : DW_CONT_MENU()) {
        if (m.command.empty()) continue;
        Command c = *r.find(own, m.command);
        c.shortcut.clear();
        r.add(context, std::move(c));
    }

    // The rules of the commands that start on, in the menu and the context menu alike.
    const EnableRule changes = windowRule([](const WindowFacts& w) { return !w.readOnly; });
    for (const auto owner : {own, context}) {
        for (const char* id : {"CUT", "COPY", "PASTE", "YMDELETE", "COLMATHBM", "BMBAGLA"})
            r.setRule(owner, id, changes);
        r.setRule(owner, "YM_INS",
                  windowRule([](const WindowFacts& w) { return !w.readOnly && !w.rowsFixed; }));
        r.setRule(owner, "YMSEC", windowRule([](const WindowFacts& w) { return !w.rowsFixed; }));
    }
    r.setRule(own, "WIN_HESMAK", windowRule([](const WindowFacts& w) { return w.calculator; }));
}

void openLibraryEditor(WindowHost& host) {
    Session& session = host.session();
    const auto type = libraryTypeOfText(session.cRefMatrixType);
    if (!type) return;
    const QString name = childName(*type);
    const auto show = ChildShow::MaximisedFullWidth;
    if (host.GETDATAWINDOW(name)) {
        host.openChildWindow(
            name, [] { return nullptr; }, show);
        return;
    }
    // The other windows close first, so that the editor reads the pair after their saves (a nutrient
    // list's rebuild among them) have ended.
    if (!host.CLOSEWINDOWSEXIST()) return;
    const std::filesystem::path farmFolder = farmTablesFolder(session);
    Prompter& prompter = session.libraryServers->prompter();
    if (!findFileNoCase(farmFolder, libraryLayout(*type).matrixFile) &&
        !createMatrixTable(*type, farmFolder, prompter))
        return;
    std::optional<LibraryTable> table;
    {
        // Showing the notice paints it before the read starts; no pause is added to the wait.
        QtNotice notice(host.dialogParent(), 0);
        notice.open("İşlem Mesajı...", "Veriler okunuyor! Lütfen bekleyiniz...", false);
        table = LibraryTable::load(host.libraryServers(), *type);
        notice.close();
    }
    if (!table) return;
    QPointer<QWidget> alive = host.dialogParent();
    WindowHost* to = &host;
    LibraryEditorHost hooks{.runCommand =
                                [alive, to](const Command& command, QWidget* window) {
                                    if (alive) to->runCommand(command, window);
                                },
                            .showStatus =
                                [alive, to](const QString& text) {
                                    if (alive) to->setStatusMessage(text);
                                },
                            .commands = &host.commands()};
    LibraryEditorServices services{prompter, session.uCellClipboard, farmFolder,
                                   session.folders.matrixBackupFolder(), session.farm.cFarmCode};
    host.openChildWindow(
        name, [&] { return new RM_EDIT_WINDOW(std::move(*table), services, hooks, captionOf(*type)); }, show);
}

}  // namespace navo
