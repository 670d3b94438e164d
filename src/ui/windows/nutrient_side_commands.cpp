/*
 * Fills the command registry for three child windows and wires the shell commands that open them.
 * Each window first takes the common entry commands and its menu layouts, then adds its own
 * commands, whose runs call methods of the window class. The nutrient window also gets state
 * rules, fed by the facts it reports, so that its items follow the ration. The openers are wired
 * last and create a window from inside the command's run, not at registration.
 */
#include "ui/windows/nutrient_side_commands.h"

#include "core/app/session.h"
#include "ui/common/command_registry.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/matrix_window.h"
#include "ui/windows/nutrient_window.h"
#include "ui/windows/ratio_window.h"

namespace navo {

namespace {

// Gives the shell's command `id` (registered with its caption, key and enabling) the action that opens
// the child window `name` of class `Window`.
template <typename Window>
void runShellOpener(CommandRegistry& r, const char* id, const char* name) {
    // The lambda keeps the pointer `name`, not a copy of the text, so the text must live as long
    // as the command does; the string literals passed at the end of registration do.
    r.setRun(kShellOwner, id, [name](CommandContext& context) {
        WindowHost& host = context.host;
        // The decimals of typed values come from the ration's own library, read as the grid is built.
        host.GETBMDESC();
        // The factory builds the window without a parent. The nutrient window's constructor hands
        // the session's decimals to its model, which is why the library read has to stand before
        // this call.
        host.openChildWindow(
            name, [&host] { return new Window(host); }, ChildShow::Tiled);
    });
}

void registerNutrientWindow(CommandRegistry& r) {
    // The same text is the name the window's constructor gives to EntryWindow and the name its
    // shell opener passes on, so a rename has to touch all of them.
    constexpr std::string_view owner = "BBM_GIR_WIN";
    registerEntryCommands(r, owner);
    r.addLayout(owner, nutrientWindowMenu());
    r.addLayout(owner, nutrientContextMenu());
    using W = BBM_GIR_WIN;
    // A shared command needs just its id and the method to run. The ratio window registers PBSIL
    // the same way under its own owner, so one id deletes a nutrient there and a ratio here,
    // depending on the window.
    r.add(owner, sharedCommand("BESMADEKLE", windowCommand<&W::BESMADEKLE>()));
    r.add(owner, sharedCommand("PBSIL", windowCommand<&W::PBSIL>()));
    // These follow the window's nutrient facts (setNutrientCommandRules).
    r.add(owner, {.id = "KMTEMNIPAYS",
                  .caption = "K&MT Emniyet Marjları",
                  .statusTip = "Kuru Madde Tüketimi emniyet marjları belirle",
                  .enabledAtStart = false,
                  .run = windowCommand<&W::KMTEMNIPAYS>()});
    // Designated initialisers must follow the member order of Command: caption, shortcut, icon,
    // statusTip, enabledAtStart, run. A field added out of that order does not compile.
    r.add(owner, {.id = "BM_REQ_CALC",
                  .caption = "&NRC-BM İhtiyaç Tahminleri",
                  .enabledAtStart = false,
                  .run = windowCommand<&W::BM_REQ_CALC>()});
    r.add(owner, {.id = "HTANSHOW",
                  .caption = "&Hayvan Tanımı",
                  .statusTip = "Hayvan tanım verilerini gör",
                  .enabledAtStart = false,
                  .run = windowCommand<&W::HTANSHOW>()});
    r.add(owner, {.id = "RSVERILER",
                  .caption = "&Rasyon Düzeltme Verileri",
                  .statusTip = "Çözüm sonrası rasyon TSBM, HY ve kaba yem NDF oranlarını gör",
                  .enabledAtStart = false,
                  .run = windowCommand<&W::RSVERILER>()});
    r.add(owner, {.id = "HYMADKATILIYOR",
                  .caption = "Yem Mad. Katılım &Oranları",
                  .statusTip = "Seçili besin maddesine yem maddelerinin oransal (%) katkısını gör",
                  .enabledAtStart = false,
                  .run = windowCommand<&W::HYMADKATILIYOR>()});
    setNutrientCommandRules(r, owner);
    // The solve command follows the `solve` flag that CONMENU_ENABLE computes and commandState
    // passes on. A change to the ration that skips CONMENU_ENABLE leaves the command in its former
    // state.
    r.setRule(owner, "PBCOZUM",
              [](const CommandState& s) -> std::optional<bool> { return s.window.nutrients.solve; });
}

// Unlike the nutrient window, no command gets a state rule here; PBSIL itself returns early when
// the grid has no rows or no current cell.
void registerRatioWindow(CommandRegistry& r) {
    constexpr std::string_view owner = "BBMO_GIR_WIN";
    registerEntryCommands(r, owner);
    r.addLayout(owner, ratioWindowMenu());
    r.addLayout(owner, ratioContextMenu());
    using W = BBMO_GIR_WIN;
    r.add(owner, sharedCommand("PBEKLE", windowCommand<&W::PBEKLE>()));
    r.add(owner, sharedCommand("PBSIL", windowCommand<&W::PBSIL>()));
}

void registerMatrixWindow(CommandRegistry& r) {
    constexpr std::string_view owner = "BAMAT_GIR_WIN";
    registerEntryCommands(r, owner);
    r.addLayout(owner, matrixWindowMenu());
    r.addLayout(owner, matrixContextMenu());
    // The matrix window has no keys for the clipboard.
    for (const char* id : {"CUT", "COPY", "PASTE"}) {
        // Works on a copy, so caption, run and the other fields survive and just the key is
        // dropped before the command is added again under the same id. The three ids must already
        // be registered for this owner, because the result of find is dereferenced at once;
        // registerEntryCommands therefore has to come first.
        Command c = *r.find(owner, id);
        c.shortcut.clear();
        r.add(owner, std::move(c));
    }
    using W = BAMAT_GIR_WIN;
    r.add(owner, {.id = "GOTOP",
                  .caption = "&Başa Git",
                  .shortcut = "Ctrl+Home",
                  .icon = "go-top",
                  .statusTip = "Başa git",
                  .run = windowCommand<&W::GOTOP>()});
    r.add(owner, {.id = "GOPREVIOUS",
                  .caption = "&Önceki",
                  .icon = "go-up",
                  .statusTip = "Önceki kayda git",
                  .run = windowCommand<&W::GOPREVIOUS>()});
    r.add(owner, {.id = "GONEXT",
                  .caption = "Son&raki",
                  .icon = "go-down",
                  .statusTip = "Soraki kayda git",
                  .run = windowCommand<&W::GONEXT>()});
    r.add(owner, {.id = "GOBOTTOM",
                  .caption = "&Sona Git",
                  .shortcut = "Ctrl+End",
                  .icon = "go-bottom",
                  .statusTip = "Son kayda git",
                  .run = windowCommand<&W::GOBOTTOM>()});
    r.add(owner, {.id = "BMBAGLA",
                  .caption = "&Besin Maddesi Bağla",
                  .icon = "insert-link",
                  .statusTip = "Besin maddesi bağla",
                  .run = windowCommand<&W::BMBAGLA>()});
}

}  // namespace

void registerNutrientSideWindowCommands(CommandRegistry& r) {
    registerNutrientWindow(r);
    registerRatioWindow(r);
    registerMatrixWindow(r);
    runShellOpener<BBM_GIR_WIN>(r, "BM_GIRIS", "BBM_GIR_WIN");
    runShellOpener<BBMO_GIR_WIN>(r, "BMO_GIRIS", "BBMO_GIR_WIN");
    runShellOpener<BAMAT_GIR_WIN>(r, "AMAT_GIRIS", "BAMAT_GIR_WIN");
}

}  // namespace navo
