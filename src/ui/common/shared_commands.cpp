#include "ui/common/shared_commands.h"

#include <array>
#include <optional>

namespace navo {

namespace {

const std::array<Command, 15>& declarations() {
    static const std::array<Command, 15> commands = {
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
        Command{.id = "HELPINDEX",
                .caption = "&İndeks",
                .shortcut = "F1",
                .icon = "help-contents",
                .statusTip = "Yardım indeksi"},
        Command{.id = "HELPCONTENTS",
                .caption = "İçin&dekiler",
                .shortcut = "F2",
                .statusTip = "İçindekiler listesi"},
        Command{
            .id = "CONTEXTHELP", .caption = "İl&gili Yardım", .shortcut = "F3", .statusTip = "İlgili yardım"},
        Command{.id = "OHAKKINDA",
                .caption = "&Hakkında...",
                .shortcut = "F4",
                .statusTip = "NAVO_Qvz 2.7 hakkında"},
        Command{.id = "WINDOWCASCADE", .caption = "&Küçült"},
        Command{.id = "WINDOWTILE", .caption = "&Diz..."},
        Command{.id = "CLOSE", .caption = "Ka&pat...", .icon = "document-close"},
        Command{.id = "WIN_HESMAK",
                .caption = "&Hesap Makinesi",
                .icon = "accessories-calculator",
                .statusTip = "Windows hesap makinesini çağır"},
    };
    return commands;
}

// The places of a variant, as one mask.
template <typename... Places>
constexpr unsigned placesOf(Places... places) {
    return (0u | ... | static_cast<unsigned>(places));
}

// A shared command as a window names or words it: its own id, or the shared id in a place of its own;
// what it leaves unset is the shared command's.
struct Variant {
    std::string_view id;
    std::string_view of{};  // the shared command it is; empty: the one of its id
    unsigned places = 0;    // the CommandPlace bits where it applies; 0: wherever `id` is asked for
    std::optional<std::string_view> caption{};
    std::optional<std::string_view> statusTip{};
    std::optional<std::string_view> shortcut{};
    std::optional<std::string_view> icon{};
};

using enum CommandPlace;

constexpr std::array kVariants = {
    // The windows whose rows are feeds or nutrients add and delete them under their own ids.
    Variant{.id = "YEMMADEKLE",
            .of = "PBEKLE",
            .caption = "Yem Maddesi &Ekle",
            .statusTip = "Referans matristen yem maddesi ekle"},
    Variant{.id = "BESMADEKLE",
            .of = "PBEKLE",
            .caption = "Besin Maddesi &Ekle",
            .statusTip = "Referans matristen besin maddesi ekle"},
    Variant{.id = "YM_EKLE",
            .of = "PBEKLE",
            .caption = "Yem Maddesi &Ekle...",
            .statusTip = "Yeni yem maddesi ekle"},
    Variant{.id = "YMDELETE",
            .of = "PBSIL",
            .caption = "Yem Maddesi &Sil...",
            .statusTip = "Seçili yem maddesini sil"},
    Variant{.id = "ORNKYMEKLE", .of = "PBEKLE", .caption = "Yem Mad. &Ekle", .statusTip = "Yem maddesi ekle"},
    Variant{.id = "YEMMADSIL", .of = "PBSIL", .caption = "Yem Mad. &Sil...", .statusTip = "Yem maddesi sil"},
    Variant{.id = "ADDSAMPLEFEED",
            .of = "PBEKLE",
            .caption = "Yem Maddesi &Ekle",
            .statusTip = "Yem maddesi ekle"},
    Variant{.id = "DELETEFEEDING",
            .of = "PBSIL",
            .caption = "Yem Maddesi &Sil",
            .statusTip = "Seçili yem maddesini sil",
            .shortcut = "Delete"},
    // The sample-ration windows name the about box HELPABOUT.
    Variant{.id = "HELPABOUT", .of = "OHAKKINDA"},
    Variant{.id = "HELPABOUT",
            .of = "OHAKKINDA",
            .places = placesOf(NasemWindow),
            .statusTip = "Program hakkında",
            .icon = "help-about"},
    // The help and the about box of the ration's windows.
    Variant{.id = "OHAKKINDA",
            .places = placesOf(EntryWindow, FeedWindow, GroupWindow),
            .statusTip = "",
            .icon = "help-about"},
    Variant{.id = "OHAKKINDA", .places = placesOf(ManualWindow), .statusTip = "NAVO_Qvz 2.5 hakkında"},
    Variant{.id = "CONTEXTHELP", .places = placesOf(GroupWindow, NasemWindow), .statusTip = ""},
    // The arrangement of the windows as each window tells it.
    Variant{.id = "WINDOWCASCADE",
            .places = placesOf(LibraryEditor),
            .statusTip = "Referans matris yazım penceresini küçült"},
    Variant{.id = "WINDOWTILE",
            .places = placesOf(LibraryEditor),
            .statusTip = "Referans matris yazım penceresini dizili olarak düzenle"},
    Variant{.id = "WINDOWCASCADE",
            .places = placesOf(ManualWindow),
            .statusTip = "Pencereyi küçük olarak düzenle"},
    Variant{.id = "WINDOWTILE", .places = placesOf(ManualWindow), .statusTip = "Pencereyi dizili düzenle"},
    Variant{.id = "WINDOWCASCADE",
            .places = placesOf(NrcSampleWindow),
            .statusTip = "Mevut pencereyi küçültülmüş olarak düzenle"},
    Variant{.id = "WINDOWTILE",
            .places = placesOf(NrcSampleWindow),
            .statusTip = "Açık dosyaları dizili düzenle"},
    // The calculator: the group window's button names it PB_HMAK.
    Variant{.id = "PB_HMAK", .of = "WIN_HESMAK"},
    Variant{.id = "WIN_HESMAK",
            .places = placesOf(EntryWindow, FeedWindow, GroupWindow),
            .statusTip = "Hesap makinesini çağır"},
    Variant{.id = "WIN_HESMAK", .places = placesOf(ManualWindow), .caption = "Hesap &Makinesi"},
    // The close of a window that words it its own way.
    Variant{.id = "CLOSE",
            .places = placesOf(GroupWindow),
            .statusTip = "Ana pencereye dön",
            .shortcut = "Alt+F4"},
    Variant{.id = "CLOSE",
            .places = placesOf(LibraryEditor),
            .caption = "&Çıkış...",
            .statusTip = "Referans matris yazım penceresinden çık ve ana menüye/pencereye dön ",
            .icon = "EXIS"},
};

const Command* declared(std::string_view id) {
    for (const Command& c : declarations())
        if (c.id == id) return &c;
    return nullptr;
}

// The variant of `id` for `place`: the one of that place, else the one for every place; null for none.
const Variant* variantOf(CommandPlace place, std::string_view id) {
    const Variant* everywhere = nullptr;
    for (const Variant& v : kVariants) {
        if (v.id != id) continue;
        if (v.places & static_cast<unsigned>(place)) return &v;
        if (v.places == 0) everywhere = &v;
    }
    return everywhere;
}

// The declaration of `id` as `place` words it: a shared command or a variant of one; empty for any
// other id.
Command declaration(CommandPlace place, std::string_view id) {
    const Variant* v = variantOf(place, id);
    const Command* shared = declared(v && !v->of.empty() ? v->of : id);
    if (!shared) return {};
    Command c = *shared;
    if (!v) return c;
    c.id = v->id;
    const auto apply = [](std::string& field, const std::optional<std::string_view>& text) {
        if (text) field = *text;
    };
    apply(c.caption, v->caption);
    apply(c.statusTip, v->statusTip);
    apply(c.shortcut, v->shortcut);
    apply(c.icon, v->icon);
    return c;
}

}  // namespace

Command sharedCommand(CommandPlace place, std::string_view id, CommandAction run, SharedKey key) {
    Command c = declaration(place, id);
    if (c.id.empty()) {
        undeclaredCommand("sharedCommand", "the shared commands", id);
        return c;
    }
    c.run = std::move(run);
    if (key != SharedKey::Bound && !c.shortcut.empty()) {
        if (key == SharedKey::ShownOnly) c.caption += "\t" + c.shortcut;
        c.shortcut.clear();
    }
    return c;
}

Command sharedCommand(std::string_view id, CommandAction run, SharedKey key) {
    return sharedCommand(CommandPlace::Anywhere, id, std::move(run), key);
}

Command sharedCommand(std::string_view id, CommandAction run, SharedKey key, EnableRule enabled) {
    Command c = sharedCommand(id, std::move(run), key);
    c.enabledAtStart = false;
    c.enabled = std::move(enabled);
    return c;
}

}  // namespace navo
