#include "ui/common/shared_commands.h"

#include <array>

namespace navo {

namespace {

const std::array<Command, 6>& declarations() {
    static const std::array<Command, 6> commands = {
        Command{.id = "CUT",
                .caption = "&Kes...",
                .shortcut = "Ctrl+X",
                .icon = "edit-cut",
                .statusTip = "Panoya kopyala ve sil"},
        Command{.id = "COPY",
                .caption = "Ko&pyala",
                .shortcut = "Ctrl+C",
                .icon = "edit-copy",
                .statusTip = "Panoya kopyala"},
        Command{.id = "PASTE",
                .caption = "&Yapıştır",
                .shortcut = "Ctrl+V",
                .icon = "edit-paste",
                .statusTip = "Panodan yapıştır"},
        Command{.id = "PBEKLE", .caption = "&Ekle", .icon = "list-add", .statusTip = "Yeni satır ekle"},
        Command{.id = "PBSIL", .caption = "&Sil", .icon = "list-remove", .statusTip = "Seçili satırı sil"},
        Command{.id = "PBCOZUM", .caption = "&Çözüm", .icon = "RUNMODE", .statusTip = "Çözüm iste"},
    };
    return commands;
}

// A shared command as a window names it: its own id and wording (and a key where it has one); the
// icon and the rest are the shared command's.
struct Variant {
    std::string_view id;
    std::string_view of;  // the shared command it is
    std::string_view caption;
    std::string_view statusTip;
    std::string_view shortcut{};
};

// The windows whose rows are feeds or nutrients add and delete them under their own ids.
constexpr std::array kVariants = {
    Variant{"YEMMADEKLE", "PBEKLE", "Yem Maddesi &Ekle", "Referans matristen yem maddesi ekle"},
    Variant{"BESMADEKLE", "PBEKLE", "Besin Maddesi &Ekle", "Referans matristen besin maddesi ekle"},
    Variant{"YM_EKLE", "PBEKLE", "Yem Maddesi &Ekle...", "Yeni yem maddesi ekle"},
    Variant{"YMDELETE", "PBSIL", "Yem Maddesi &Sil...", "Seçili yem maddesini sil"},
    Variant{"ORNKYMEKLE", "PBEKLE", "Yem Mad. &Ekle", "Yem maddesi ekle"},
    Variant{"YEMMADSIL", "PBSIL", "Yem Mad. &Sil...", "Yem maddesi sil"},
    Variant{"ADDSAMPLEFEED", "PBEKLE", "&Yem Maddesi Ekle", "Yem maddesi ekle"},
    Variant{"DELETEFEEDING", "PBSIL", "&Yem Maddesi Sil", "Seçili yem maddesini sil", "Delete"},
};

const Command* declared(std::string_view id) {
    for (const Command& c : declarations())
        if (c.id == id) return &c;
    return nullptr;
}

// The declaration of `id`, a shared command or a variant of one; empty for any other id.
Command declaration(std::string_view id) {
    if (const Command* c = declared(id)) return *c;
    for (const Variant& v : kVariants)
        if (v.id == id) {
            Command c = *declared(v.of);
            c.id = v.id;
            c.caption = v.caption;
            c.statusTip = v.statusTip;
            c.shortcut = v.shortcut;
            return c;
        }
    return {};
}

}  // namespace

Command sharedCommand(std::string_view id, CommandAction run, SharedKey key) {
    Command c = declaration(id);
    if (c.id.empty()) return c;
    c.run = std::move(run);
    if (key != SharedKey::Bound && !c.shortcut.empty()) {
        if (key == SharedKey::ShownOnly) c.caption += "\t" + c.shortcut;
        c.shortcut.clear();
    }
    return c;
}

Command sharedCommand(std::string_view id, CommandAction run, SharedKey key, EnableRule enabled) {
    Command c = sharedCommand(id, std::move(run), key);
    c.enabledAtStart = false;
    c.enabled = std::move(enabled);
    return c;
}

}  // namespace navo
