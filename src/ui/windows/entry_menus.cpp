/*
 * Supplies the fixed menu and toolbar contents of the entry windows, and the rules that switch the
 * nutrient commands on and off. Each layout is a flat list of rows, built on the first call and
 * handed out by const reference from then on. The rows carry command ids and no handlers, so what
 * an id does depends on the command a window has registered under its owner name.
 * setNutrientCommandRules works on commands already in the registry and therefore has to run after
 * that registration. Item numbers link the layouts to the rules where one command stands behind
 * two items.
 */
#include "ui/windows/entry_menus.h"

#include "ui/windows/entry_window.h"

namespace navo {

// Precondition: `owner` has already registered its nutrient commands. An id that is not found is
// passed over without a message, so a call made too early leaves those commands with no rule from
// here. The stored rules keep no reference to `r` or `owner`; both are used only during the call.
void setNutrientCommandRules(CommandRegistry& r, std::string_view owner) {
    using Fact = bool NutrientMenuState::*;
    // Turns a pointer to one bool member of NutrientMenuState into a rule. The inner lambda
    // captures the pointer by value because it lives on in the registry after this function has
    // returned. A condition over two members does not fit this helper and needs its own lambda, as
    // BM_REQ_CALC has below.
    const auto rule = [](Fact fact) -> EnableRule {
        // The member is read from the state passed at each evaluation, so the answer follows the
        // window's current facts and not those at registration. The optional is filled in either
        // case: a false fact gives an optional holding false, not an empty one.
        return [fact](const CommandState& s) -> std::optional<bool> { return s.window.nutrients.*fact; };
    };
    // Puts new rules on a registered command. Capturing by reference is enough here, unlike in
    // `rule`, because this lambda is called only inside the function and is never stored.
    const auto give = [&](const char* id, EnableRule enabled, std::map<int, EnableRule> items = {}) {
        const Command* registered = r.find(owner, id);
        // A window may register only some of these commands; the ones it lacks are skipped and the
        // remaining calls still run.
        if (!registered) return;
        // find gives a pointer to const, so the command is changed in a copy. The copy keeps its
        // id, text, handler and whatever else the window registered with it.
        Command c = *registered;
        c.enabled = std::move(enabled);
        // The whole map is replaced, not merged. A call without `items` therefore empties any item
        // rules the command had before.
        c.itemRules = std::move(items);
        r.add(owner, std::move(c));
    };
    // This command has a row in both the window menu and the context menu under the same id, so
    // one rule on the command covers both and no item rules are needed. The same holds for
    // HTANSHOW, RSVERILER and HYMADKATILIYOR below.
    give("KMTEMNIPAYS", rule(&NutrientMenuState::intakeMargin));
    // Two rows in each nutrient menu run this one command, so a single rule could not tell the NRC
    // row from the INRA row. With nrcModels true and inraModels false, the command rule gives
    // true, items 15177 and 15207 give true, and items 15178 and 15208 give false. A further row
    // that runs this command needs its own number in the map if it is to follow one family.
    give("BM_REQ_CALC",
         [](const CommandState& s) -> std::optional<bool> {
             // True as soon as either family applies, because the command has to stay available
             // for the one that does; false only when both facts are false.
             return s.window.nutrients.nrcModels || s.window.nutrients.inraModels;
         },
         {{kNrcModelsItem, rule(&NutrientMenuState::nrcModels)},
          {kNrcModelsContextItem, rule(&NutrientMenuState::nrcModels)},
          {kInraModelsItem, rule(&NutrientMenuState::inraModels)},
          {kInraModelsContextItem, rule(&NutrientMenuState::inraModels)}});
    give("HTANSHOW", rule(&NutrientMenuState::animalDesc));
    give("RSVERILER", rule(&NutrientMenuState::rationRatios));
    give("HYMADKATILIYOR", rule(&NutrientMenuState::feedShares));
}

// The order of the rows is the order on screen, and `&` marks the mnemonic letter of a caption.
// Separators have no number of their own, but the numbering leaves a gap for them: PASTE is 16868,
// the separator follows, and YEMMADEKLE is 16870.
const std::vector<MenuEntry>& feedContextMenu() {
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so callers may keep the reference. The one list is shared by every caller and is const;
    // differences between windows belong in their registered commands, not in the layout.
    static const std::vector<MenuEntry> layout = {
        menuSub(16865, "&Yazım", "Yem maddesi veri giriş penceresi içerik menüsü"),
        menuItem(16866, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(16867, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(16868, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(16870, "YEMMADEKLE", "Yem Maddesi &Ekle", "Referans matristen yem maddesi ekle"),
        menuItem(16871, "PBSIL", "Yem Maddesi &Sil", "Seçili yem maddesini sil"),
        menuSeparator(),
        menuItem(16873, "YMSTOKKONT", "Stokda &Var/Yok", "Seçili yem maddesinin stokda var/yok durumu..."),
        menuSeparator(),
        menuItem(16875, "YMFIAKAYDISOR", "&Fiyat Değişikliklerini Kaydet"),
        menuSeparator(),
        menuItem(16877, "YMBMMUHTGOR", "BM &Muhtevasını Gör",
                 "Seçili yem maddesinin besin maddesi muhtevasını gör"),
    };
    return layout;
}

// PBSIL here removes a feed group, while in the feed menu the same id removes a feed. The layouts
// can share ids because commands are looked up by owner and id together.
const std::vector<MenuEntry>& groupContextMenu() {
    static const std::vector<MenuEntry> layout = {
        menuSub(24805, "&Yazım", "Yazım bilgisi"),
        menuItem(24806, "CUT", "&Kes", "Panoya kopyala ve sil"),
        menuItem(24807, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(24808, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(24810, "PBEKLE", "Yeni Grup &Ekle", "Yeni grup ekle"),
        menuItem(24811, "GRPBELIRLE", "Grup Yem Mad. &Belirle", "Bu gruba giren yem maddelerini belirle"),
        menuItem(24812, "PBSIL", "Grup &Sil", "Seçili yem maddesi grubunu sil"),
        menuSeparator(),
        menuItem(24814, "YZDEGRPGIR", "Grup % KMT Mik. &Hesapla", "Grup % KMT Mik. Hesapla ve gir"),
    };
    return layout;
}

// The trailing 1 on the `&Durum Bilgisi` submenu and the trailing 2 on its rows and separator mark
// the nesting: the submenu sits inside `Ya&zım`, and its rows one level deeper. The next submenu,
// without that argument, is back at the top level. A row added to the nested part needs the 2 as
// well. `Ya&zım` takes its mnemonic from the z because `&Yardım` in the same bar uses the Y.
const std::vector<MenuEntry>& nutrientWindowMenu() {
    // The two requirement-model rows take their numbers from the header's constants, which
    // setNutrientCommandRules also uses as keys. Renumbering the menu means changing the
    // constants, so that rows and rules stay matched.
    static const std::vector<MenuEntry> layout = {
        menuSub(15162, "&Pencere", "Mevcut pencereyi düzenle"),
        menuItem(15163, "WINDOWCASCADE", "&Küçült", "BM giriş penceresini küçült"),
        menuItem(15164, "WINDOWTILE", "&Diz...", "BM giriş penceresini dizili olarak düzenle"),
        menuSeparator(),
        menuItem(15166, "CLOSE", "Ka&pat...", "BM giriş penceresini kapat"),
        menuSub(15167, "Ya&zım", "Yazım işlemi"),
        menuItem(15168, "CUT", "&Kes...", "Sil ve panoya kopyala"),
        menuItem(15169, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(15170, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(15172, "BESMADEKLE", "Besin Maddesi &Ekle", "Referans matristen besin maddesi ekle"),
        menuItem(15173, "PBSIL", "Besin Maddesi &Sil", "Seçili besin maddesi satırını sil"),
        menuSeparator(),
        menuItem(15175, "KMTEMNIPAYS", "K&MT Emniyet Marjları",
                 "Kuru Madde Tüketimi emniyet marjları belirle"),
        menuSeparator(),
        menuItem(kNrcModelsItem, "BM_REQ_CALC", "NRC-BM İhtiyaç &Tahminleri"),
        menuItem(kInraModelsItem, "BM_REQ_CALC", "&INRA-BM İhtiyaç Tahminleri",
                 "INRA 2018 besin maddesi ihtiyaç tahminleri"),
        menuSub(15179, "&Durum Bilgisi", {}, 1),
        menuItem(15180, "HTANSHOW", "&Hayvan Tanımı", "Hayvan tanım verilerini gör", 2),
        menuItem(15181, "RSVERILER", "&Rasyon Düzeltme Verileri",
                 "Çözüm sonrası rasyon TSBM, HY ve kaba yem NDF oranlarını gör", 2),
        menuSeparator(2),
        menuItem(15183, "HYMADKATILIYOR", "Yem Mad. Katılım &Oranları",
                 "Seçili besin maddesine yem maddelerinin oransal (%) katkısını gör", 2),
        menuSub(15184, "&Araçlar"),
        menuItem(15185, "PBCOZUM", "&Çözüm", "Çözüm iste..."),
        menuSeparator(),
        menuItem(15187, "WIN_HESMAK", "&Hesap Makinesi", "Hesap makinesini çağır"),
        menuSub(15188, "&Yardım", "Yardım"),
        menuItem(15189, "HELPINDEX", "&İndeks", "Yardım indeksi"),
        menuItem(15190, "HELPCONTENTS", "İçin&dekiler", "İçindekiler listesi"),
        menuItem(15191, "CONTEXTHELP", "İl&gili Yardım", "İlgili yardımı"),
        menuSeparator(),
        menuItem(15193, "OHAKKINDA", "&Hakkında...", "NAVO_Qvz 2.7 hakkında"),
    };
    return layout;
}

// Buttons carry an id and a hint but no item number, so rules keyed by item number have nothing to
// match here. Each id also appears in nutrientWindowMenu. The empty entries divide the buttons
// into groups.
const std::vector<ToolbarEntry>& nutrientWindowToolbar() {
    static const std::vector<ToolbarEntry> toolbar = {
        {"CLOSE", "Pencereyi kapat"},
        {},
        {"CUT", "Kes"},
        {"COPY", "Kopyala"},
        {"PASTE", "Yapıştır"},
        {},
        {"BESMADEKLE", "Besin maddesi ekle"},
        {"PBSIL", "Seçili besin maddesini sil"},
        {},
        {"PBCOZUM", "Çözüm"},
        {"WIN_HESMAK", "Hesap makinesi"},
        {},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return toolbar;
}

// The state commands that the window menu nests in a submenu stand directly among the other rows
// here, so no depth argument is used. Item numbers are particular to a layout: 15193 is CUT here
// and OHAKKINDA in nutrientWindowMenu. The model rows therefore have constants of their own, 15207
// and 15208, apart from the window menu's 15177 and 15178.
const std::vector<MenuEntry>& nutrientContextMenu() {
    static const std::vector<MenuEntry> layout = {
        menuSub(15192, "&Yazım", "Besin maddesi verileri yazımı"),
        menuItem(15193, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(15194, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(15195, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(15197, "BESMADEKLE", "Besin Maddesi &Ekle", "Referans matristen besin maddesi ekle"),
        menuItem(15198, "PBSIL", "Besin Maddesi &Sil", "Seçili besin maddesi satırını sil"),
        menuSeparator(),
        menuItem(15200, "KMTEMNIPAYS", "K&MT Emniyet Marjları",
                 "Kuru Madde Tüketimi için emniyet marjları ver"),
        menuSeparator(),
        menuItem(15202, "HTANSHOW", "&Hayvan Tanımı", "Hayvan tanım verilerini gör"),
        menuItem(15203, "RSVERILER", "&Rasyon Düzeltme Verileri",
                 "Çözüm sonrası rasyon TSBM, HY ve kaba yem NDF oranlarını gör"),
        menuSeparator(),
        menuItem(15205, "HYMADKATILIYOR", "Yem Mad. Katılım &Oranları",
                 "Seçili besin maddesine yem maddelerinin oransal (%) katkısını gör"),
        menuSeparator(),
        menuItem(kNrcModelsContextItem, "BM_REQ_CALC", "NRC-BM İhtiyaç &Tahminleri"),
        menuItem(kInraModelsContextItem, "BM_REQ_CALC", "&INRA-BM İhtiyaç Tahminleri",
                 "INRA-2018 besin maddesi ihtiyaç tahminleri"),
    };
    return layout;
}

// Adding a ratio runs PBEKLE, the id that groupContextMenu uses for a new group, whereas the
// nutrient menu adds through BESMADEKLE. The owner's registration decides which action runs.
const std::vector<MenuEntry>& ratioWindowMenu() {
    static const std::vector<MenuEntry> layout = {
        menuSub(15091, "&Pencere", "Alt pencereyi düzenle"),
        menuItem(15092, "WINDOWCASCADE", "&Küçült", "BMO veri giriş penceresini küçült"),
        menuItem(15093, "WINDOWTILE", "&Diz...", "BMO veri giriş penceresini  dizili olarak düzenle"),
        menuSeparator(),
        menuItem(15095, "CLOSE", "Ka&pat...", "BMO veri giriş penceresini kapat"),
        menuSub(15096, "Ya&zım", "Yazım işlemleri"),
        menuItem(15097, "CUT", "&Kes...", "Sil ve panoya kopyala"),
        menuItem(15098, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(15099, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(15101, "PBEKLE", "Oran &Ekle", "Yeni oran ekle"),
        menuItem(15102, "PBSIL", "Oran &Sil", "Seçili oranı sil"),
        menuSub(15103, "&Araçlar"),
        menuItem(15104, "PBCOZUM", "&Çözüm", "Çözüm iste.."),
        menuSeparator(),
        menuItem(15106, "WIN_HESMAK", "&Hesap Makinesi", "Hesap makinesini çağır"),
        menuSub(15107, "&Yardım", "Yardım"),
        menuItem(15108, "HELPINDEX", "&İndeks", "Yardın indeksi"),
        menuItem(15109, "HELPCONTENTS", "İçin&dekiler", "İçindekiler listesi"),
        menuItem(15110, "CONTEXTHELP", "İl&gili Yardım", "İlgili yardım"),
        menuSeparator(),
        menuItem(15112, "OHAKKINDA", "&Hakkında...", "NAVO_Qvz 2.7 hakkında "),
    };
    return layout;
}

// PBEKLE and PBSIL follow PASTE without an empty entry, so they share a group with the clipboard
// buttons.
const std::vector<ToolbarEntry>& ratioWindowToolbar() {
    static const std::vector<ToolbarEntry> toolbar = {
        {"CLOSE", "Pencereyi kapat"},
        {},
        {"CUT", "Kes"},
        {"COPY", "Kopyala"},
        {"PASTE", "Yapıştır"},
        {"PBEKLE", "Oran ekle"},
        {"PBSIL", "Seçili oranı sil"},
        {},
        {"PBCOZUM", "Çözüm"},
        {"WIN_HESMAK", "Hesap makinesi"},
        {},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return toolbar;
}

// Repeats the editing rows of ratioWindowMenu under other numbers but with the same ids, so both
// menus reach the same registered commands.
const std::vector<MenuEntry>& ratioContextMenu() {
    static const std::vector<MenuEntry> layout = {
        menuSub(20856, "&Yazım", "Edit information"),
        menuItem(20857, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(20858, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(20859, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(20861, "PBEKLE", "Oran &Ekle", "Yeni oran ekle"),
        menuItem(20862, "PBSIL", "Oran &Sil", "Seçili oranı sil"),
    };
    return layout;
}

// Has record-movement rows where the nutrient and ratio menus have rows to add and delete, and
// offers no PBCOZUM.
const std::vector<MenuEntry>& matrixWindowMenu() {
    static const std::vector<MenuEntry> layout = {
        menuSub(15025, "&Pencere", "Pencereyi düzenle"),
        menuItem(15026, "WINDOWCASCADE", "&Küçült", "Pencereyi küçük olarak düzenle"),
        menuItem(15027, "WINDOWTILE", "&Diz...", "Pencereyi dizili olarak düzenle"),
        menuSeparator(),
        menuItem(15029, "CLOSE", "Ka&pat...", "Matris yazım penceresini kapat"),
        menuSub(15030, "Ya&zım", "Yazım işlemleri"),
        menuItem(15031, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(15032, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(15033, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(15035, "GOTOP", "&Başa Git", "Başa git"),
        menuItem(15036, "GOPREVIOUS", "&Önceki", "Önceki kayda git"),
        menuItem(15037, "GONEXT", "Son&raki", "Soraki kayda git"),
        menuItem(15038, "GOBOTTOM", "S&ona Git", "Son kayda git"),
        menuSub(15039, "&Araçlar"),
        menuItem(15040, "WIN_HESMAK", "&Hesap Makinesi", "Hesap makinesini çağır"),
        menuSeparator(),
        menuItem(15042, "BMBAGLA", "&Besin Maddesi Bağla", "Besin maddesi bağla"),
        menuSub(15043, "&Yardım", "Yardım"),
        menuItem(15044, "HELPINDEX", "&İndeks", "Yardım indeksi"),
        menuItem(15045, "HELPCONTENTS", "İçin&dekiler", "İçindekiler listesi"),
        menuItem(15046, "CONTEXTHELP", "İl&gili Yardım", "İlgili yardım"),
        menuSeparator(),
        menuItem(15048, "OHAKKINDA", "&Hakkında...", "NAVO_Qvz 2.7 hakkında "),
    };
    return layout;
}

// The four movement buttons keep the order of the menu: first, previous, next, last.
const std::vector<ToolbarEntry>& matrixWindowToolbar() {
    static const std::vector<ToolbarEntry> toolbar = {
        {"CLOSE", "Pencereyi kapat"},
        {},
        {"CUT", "Kes"},
        {"COPY", "Kopyala"},
        {"PASTE", "Yapıştır"},
        {},
        {"GOTOP", "Başa git"},
        {"GOPREVIOUS", "Bir önceki kayda git"},
        {"GONEXT", "Bir sonraki kayda git"},
        {"GOBOTTOM", "Son kayda git"},
        {},
        {"WIN_HESMAK", "Hesap makinesi"},
        {"BMBAGLA", "Besin maddesi bağla"},
        {},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return toolbar;
}

// Leaves out the movement commands, which are reached from the window menu and the toolbar.
const std::vector<MenuEntry>& matrixContextMenu() {
    static const std::vector<MenuEntry> layout = {
        menuSub(20823, "&Yazım", "Aktif matris yazım işlemleri"),
        menuItem(20824, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(20825, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(20826, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(20828, "BMBAGLA", "BM &Bağla", "Besin maddesi bağla"),
    };
    return layout;
}

// Holds no clipboard, add or delete rows. The two entry-mode rows share one id, so only their
// numbers, 4773 and 4775, tell them apart; the separator between them carries depth 2 to stay
// inside the same nested submenu, and its place accounts for the unused 4774.
const std::vector<MenuEntry>& combinedWindowMenu() {
    static const std::vector<MenuEntry> layout = {
        menuSub(4763, "&Pencere", "Pencere işlemleri"),
        menuItem(4764, "WINDOWCASCADE", "&Küçült", "Alt pencereyi küçült"),
        menuItem(4765, "WINDOWTILE", "&Diz...", "Alt pencereleri dizili olarak düzenle"),
        menuSeparator(),
        menuItem(4767, "CLOSE", "Ka&pat...", "Ym - Bm birlikte gör penceresini kapat"),
        menuSub(4768, "&Araçlar", "Araçlar"),
        menuItem(4769, "PBCOZUM", "&Çözüm", "Çözüm iterasyonlarını başlat"),
        menuSeparator(),
        menuItem(4771, "WIN_HESMAK", "&Hesap Makinesi", "Windows hesap makinesini çağır"),
        menuSub(4772, "&Giriş Modu", "Yem maddesi giriş modu", 1),
        menuItem(kCombinedAsFedItem, "CHANGEFMODE", "&Havada Kuru", "Havada kuru giriş (ön seçimli)", 2),
        menuSeparator(2),
        menuItem(kCombinedDryMatterItem, "CHANGEFMODE", "&KM Esasında", "Kuru madde esasında giriş", 2),
        menuSub(4776, "&Yardım", "Yardım menüsü"),
        menuItem(4777, "HELPINDEX", "&İndeks", "Yardım indeksi"),
        menuItem(4778, "HELPCONTENTS", "İçin&dekiler", "İçindekiler"),
        menuItem(4779, "CONTEXTHELP", "İl&gili Yardım", "İlgili yardım"),
        menuSeparator(),
        menuItem(4781, "OHAKKINDA", "&Hakkında...", "NAVO_Qvz 2.7 hakkında..."),
    };
    return layout;
}

// The entry-mode switch has no button; a button holds only the command id and could not say which
// of the two modes is meant.
const std::vector<ToolbarEntry>& combinedWindowToolbar() {
    static const std::vector<ToolbarEntry> toolbar = {
        {"CLOSE", "Kapat"},
        {},
        {"PBCOZUM", "Çözüm"},
        {"WIN_HESMAK", "Hesap makinesi"},
        {},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return toolbar;
}

}  // namespace navo
