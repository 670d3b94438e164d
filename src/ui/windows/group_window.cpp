#include "ui/windows/group_window.h"

#include <QAction>

#include "core/app/session.h"
#include "core/common/messages.h"
#include "core/dialogs/group_definition.h"
#include "core/entry/feed_rules.h"
#include "core/entry/solve_display.h"
#include "core/ration/evaluators.h"
#include "ui/common/icons.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/dialogs/group_dialogs.h"
#include "ui/models/group_table_model.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/row_commands.h"

namespace navo {

namespace {

constexpr std::string_view kOwner = "BYM_GRUBU_WIN";

}  // namespace

BYM_GRUBU_WIN::BYM_GRUBU_WIN(WindowHost& host, QWidget* parent)
    : EntryWindow(host, std::string(kOwner), "Yem Maddesi Grupları", parent),
      model_(std::make_unique<GroupTableModel>(host.problemNotifier())) {
    setWindowIcon(navoIcon("ICON_RECETTE"));
    setMenuLayouts(windowMenuLayout(), windowToolbar(), groupContextMenu());
    EntryHooks hooks;
    hooks.afterStore = [this](int, int, const ColumnRule& rule, StoreKind kind) {
        if (kind != StoreKind::Typed || rule.marksUnsolved) BASDURUM();
    };
    auto* grid = new EntryGrid(*model_, prompter(), session().uCellClipboard, std::move(hooks), this);
    setContent(grid, new CostStatusBar(false, this));

    askIntakePercent = qtIntakePercentAsk(*this);

    // `POSTINIT`
    if (problem().results().nSolveCount > 0) COZDURUM();
    if (problem().results().lCurrentRationExists) MC_MEVRASMALIYETI(problem());
    KABKESYEMEKLE(problem(), roughageSource());
    grid->fitColumns();
    grid->setCurrentIndex(model_->index(0, 0));
}

BYM_GRUBU_WIN::~BYM_GRUBU_WIN() = default;

std::string_view BYM_GRUBU_WIN::tooLittleDataMessage() const {
    return kTooLittleDataGiven;
}

// ---- Menus

const std::vector<MenuEntry>& BYM_GRUBU_WIN::windowMenuLayout() {
    static const std::vector<MenuEntry> layout = {
        menuSub(134, "&Pencere", "Arrange child windows"),
        menuItem(135, "WINDOWCASCADE", "&Küçült", "Alt pencereyi küçült"),
        menuItem(136, "WINDOWTILE", "&Diz...", "Alt pencereyi dizili düzenle"),
        menuSeparator(),
        menuItem(138, "CLOSE", "Ka&pat...", "Ana pencereye dön"),
        menuSub(139, "Ya&zım", "Edit information"),
        menuItem(140, "CUT", "&Kes...", "Panoya kopyala ve sil"),
        menuItem(141, "COPY", "Ko&pyala", "Panoya kopyala"),
        menuItem(142, "PASTE", "&Yapıştır", "Panodan yapıştır"),
        menuSeparator(),
        menuItem(144, "PBEKLE", "Yeni Grup &Ekle", "Yeni grup ekle"),
        menuItem(145, "GRPBELIRLE", "Grup Yem Mad. &Belirle", "Bu gruba giren yem maddelerini belirle"),
        menuItem(146, "PBSIL", "Grup &Sil", "Seçili grubu sil"),
        menuSeparator(),
        menuItem(148, "YZDEGRPGIR", "Grup % KMT Mik. &Hesapla", "Grup % KMT Mik. Hesapla ve gir"),
        menuSub(149, "&Araçlar"),
        menuItem(150, "PBCOZUM", "&Çözüm", "Çözüm iste..."),
        menuSeparator(),
        menuItem(152, "PB_HMAK", "&Hesap Makinesi", "Windows hesap makinesini çağır"),
        menuSub(153, "&Yardım"),
        menuItem(154, "HELPINDEX", "&İndeks", "Yardım indeksi"),
        menuItem(155, "CONTEXTHELP", "İl&gili Yardım", "İlgili yardım"),
        menuItem(156, "HELPCONTENTS", "İçin&dekiler", "İçindekiler listesi"),
        menuSeparator(),
        menuItem(158, "OHAKKINDA", "&Hakkında..."),
    };
    return layout;
}

const std::vector<ToolbarEntry>& BYM_GRUBU_WIN::windowToolbar() {
    static const std::vector<ToolbarEntry> toolbar = {
        {"CLOSE", "Kapat"},
        {},
        {"CUT", "Kes"},
        {"COPY", "Copy"},
        {"PASTE", "Yapıştır"},
        {"PBEKLE", "Grup gir"},
        {"GRPBELIRLE", "Grup belirle"},
        {"PBSIL", "Sil"},
        {},
        {"PBCOZUM", "Çözüm"},
        {"PB_HMAK", "Hesap makinesi"},
        {},
        {"HELPINDEX", "İndeks"},
    };
    return toolbar;
}

void BYM_GRUBU_WIN::updateMenuStates() {}

// ---- Groups

void BYM_GRUBU_WIN::DOGRPBELIRLE(bool newGroup) {
    const QModelIndex current = grid()->currentIndex();
    std::optional<std::size_t> existing;
    if (!newGroup && current.isValid()) existing = model_->problemRow(current.row());
    if (const auto g = defineGroup(*this, existing, definer))
        grid()->setCurrentIndex(model_->index(static_cast<int>(*g), 0));
}

void BYM_GRUBU_WIN::PBSIL() {
    const QModelIndex current = grid()->currentIndex();
    if (model_->rowCount() == 0 || !current.isValid()) return;
    if (deleteGroupAsked(*this, model_->problemRow(current.row())))
        keepCursorAfterDelete(*grid(), current.row(), 0);
}

void BYM_GRUBU_WIN::YZDEGRPGIR() {
    // The pane of the combined window words the notice its own way.
    enterGroupIntakePercent(*this, *grid(), askIntakePercent,
                            isPane() ? "Henüz bir grup eklenmedi!" : "Henüz grup eklenmedi!");
}

void BYM_GRUBU_WIN::writeBack(bool) {
    // As a pane the group rows are handed over with the standard groups made whole again (a deleted
    // roughage or concentrate group comes back); alone, the write-back and close empty the shared
    // clipboard.
    if (isPane()) {
        KABKESYEMEKLE(problem(), roughageSource());
        GIRDEG = false;
        return;
    }
    session().uCellClipboard = std::string();
}

// ---- Registration

void registerGroupWindowCommands(CommandRegistry& r) {
    // F3 and F4 have no binding in this window.
    registerEntryCommands(r, kOwner, CommandPlace::GroupWindow, SharedKey::None);
    r.addLayout(kOwner, BYM_GRUBU_WIN::windowMenuLayout());
    r.addLayout(kOwner, groupContextMenu());
    r.setRule(kOwner, "PBCOZUM", whenCanSolve);
    r.add(kOwner, sharedCommand("PB_HMAK", windowCommand<&EntryWindow::WIN_HESMAK>()));
    r.add(kOwner, sharedCommand("PBEKLE", windowCommand<&BYM_GRUBU_WIN::PBEKLE>()));
    r.add(kOwner, {.id = "GRPBELIRLE",
                   .caption = "Grup Yem &Mad. Belirle",
                   .icon = "document-properties",
                   .run = windowCommand<&BYM_GRUBU_WIN::GRPBELIRLE>()});
    r.add(kOwner, sharedCommand("PBSIL", windowCommand<&BYM_GRUBU_WIN::PBSIL>()));
    r.add(kOwner, {.id = "YZDEGRPGIR",
                   .caption = "Grup % KMT Mik. Hesapla",
                   .run = windowCommand<&BYM_GRUBU_WIN::YZDEGRPGIR>()});

    r.setRun(kShellOwner, "YMG_GIRIS", [](CommandContext& context) {
        WindowHost& host = context.host;
        host.openChildWindow(
            "BYM_GRUBU_WIN", [&host] { return new BYM_GRUBU_WIN(host); }, ChildShow::Tiled);
    });
}

}  // namespace navo
