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

}  // namespace

Command sharedCommand(std::string_view id, CommandAction run, SharedKey key) {
    for (const Command& declared : declarations())
        if (declared.id == id) {
            Command c = declared;
            c.run = std::move(run);
            if (key != SharedKey::Bound && !c.shortcut.empty()) {
                if (key == SharedKey::ShownOnly) c.caption += "\t" + c.shortcut;
                c.shortcut.clear();
            }
            return c;
        }
    return {};
}

Command sharedCommand(std::string_view id, CommandAction run, SharedKey key, EnableRule enabled) {
    Command c = sharedCommand(id, std::move(run), key);
    c.enabledAtStart = false;
    c.enabled = std::move(enabled);
    return c;
}

}  // namespace navo
