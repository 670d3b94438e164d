#include "ui/windows/combined_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/common/window_host.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/group_window.h"
#include "ui/windows/nutrient_window.h"
#include "ui/windows/ratio_window.h"

namespace navo {

namespace {

constexpr std::string_view kNutrientsOwner = "BBM_BMO_WIN";
constexpr std::string_view kFeedsOwner = "BYM_YMG_WIN";

bool holdsFocus(const EntryWindow* pane, const QWidget* focus) {
    const EntryGrid* grid = pane ? pane->grid() : nullptr;
    return grid && focus && (focus == grid || grid->isAncestorOf(focus));
}

}  // namespace

// ---- The host

CombinedWindow::CombinedWindow(WindowHost& host, std::string className, const QString& caption,
                               QWidget* parent)
    : EntryWindow(host, std::move(className), caption, parent) {
    // The panes have the context menus; the window itself has none.
    static const std::vector<MenuEntry> noContextMenu;
    setMenuLayouts(combinedWindowMenu(), combinedWindowToolbar(), noContextMenu);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (holdsFocus(upper_, now))
            active_ = upper_;
        else if (holdsFocus(lower_, now))
            active_ = lower_;
    });
}

CombinedWindow::~CombinedWindow() = default;

void CombinedWindow::setPanes(EntryWindow* upper, int upperStretch, EntryWindow* lower, int lowerStretch,
                              QWidget* top) {
    upper_ = upper;
    lower_ = lower;
    upper_->becomePane(*this);
    lower_->becomePane(*this);
    auto* body = new QWidget(this);
    auto* stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(upper_, upperStretch);
    stack->addWidget(lower_, lowerStretch);
    auto* bar = new CostStatusBar(false, this);
    bar->setNoSolutionTip("Çözüm yok");
    setHostContent(bar, top, body);
    // The panes' options may have changed their captions.
    for (EntryWindow* pane : {upper_, lower_})
        if (pane->grid()) pane->grid()->fitColumns();
}

const char* CombinedWindow::helpTopic() const {
    return active_ ? active_->helpTopic() : "İkili Veri Giriş Pencereleri";
}

void CombinedWindow::beforeSolve() {
    activeAtSolve_ = active_;
    commitOpenEditors();
    writeBack(false);
}

void CombinedWindow::commitOpenEditors() {
    for (EntryWindow* pane : {upper_, lower_})
        if (pane->grid()) pane->grid()->commitOpenEditor();
}

void CombinedWindow::showSolve() {
    for (EntryWindow* pane : {upper_, lower_}) {
        pane->showSolveResults();
        if (pane->grid()) pane->grid()->fitColumns();
    }
    if (activeAtSolve_ && activeAtSolve_->grid()) activeAtSolve_->grid()->setFocus();
}

void CombinedWindow::writeBack(bool closing) {
    // Only the panes that changed run their steps; each is then up to date.
    for (EntryWindow* pane : {upper_, lower_})
        if (pane->hasWriteBack(closing)) {
            pane->handOver(closing);
            pane->GIRDEG = false;
        }
}

void CombinedWindow::updateMenuStates() {}

// ---- Nutrients over ratios

BBM_BMO_WIN::BBM_BMO_WIN(WindowHost& host, QWidget* parent)
    : CombinedWindow(host, std::string(kNutrientsOwner),
                     "Besin Maddesi ve Besin Maddesi Oranı Birlikte Giriş", parent),
      nutrients_(new BBM_GIR_WIN(host, this)),
      ratios_(new BBMO_GIR_WIN(host, this)) {
    setWindowIcon(navoIcon("BMBMO"));
    setPanes(nutrients_, 218, ratios_, 93, nullptr);

    // `POSTINIT`
    if (problem().results().nSolveCount > 0) COZDURUM();
}

void BBM_BMO_WIN::updateMenuStates() {
    CombinedWindow::updateMenuStates();
    // The entry mode belongs to the feed windows: its items stay off here, "&Havada Kuru" checked as
    // the menu comes.
    for (int item : {kCombinedAsFedItem, kCombinedDryMatterItem})
        if (QAction* a = menuAction("CHANGEFMODE", item)) a->setChecked(item == kCombinedAsFedItem);
}

// ---- Feeds over feed groups

BYM_YMG_WIN::BYM_YMG_WIN(WindowHost& host, QWidget* parent)
    : CombinedWindow(host, std::string(kFeedsOwner), "Yem Maddesi ve YM Grubu Birlikte Giriş", parent),
      feeds_(new BYM_GIR_WIN(host, this)),
      groups_(new BYM_GRUBU_WIN(host, this)) {
    setWindowIcon(navoIcon("YMYMG"));
    // The feed window's entry-mode combo and farm-details button sit beside the cost bar.
    setPanes(feeds_, 218, groups_, 89, feeds_->topBar());
    feeds_->modeCombo()->setEnabled(true);
    // The feed pane converts first; the check marks then follow the mode the ration has.
    connect(feeds_->modeCombo(), &QComboBox::activated, this, [this] { SETFEEDMODE(); });

    // `POSTINIT`
    if (problem().results().nSolveCount > 0) COZDURUM();
}

void BYM_YMG_WIN::CHANGEFMODE() {
    feeds_->CHANGEFMODE();
    SETFEEDMODE();
}

void BYM_YMG_WIN::SETFEEDMODE() {
    const int mode = problem().feedEntryMode();
    if (QAction* a = menuAction("CHANGEFMODE", kCombinedAsFedItem)) a->setChecked(mode == 1);
    if (QAction* a = menuAction("CHANGEFMODE", kCombinedDryMatterItem)) a->setChecked(mode == 2);
}

void BYM_YMG_WIN::updateMenuStates() {
    CombinedWindow::updateMenuStates();
    SETFEEDMODE();
}

// ---- Registration

namespace {

// Gives the shell's command `id` its action: opens the window `W` of class `name` maximised. With
// `nutrientDecimals`, the decimals of typed nutrient limits are read from the ration's own library first.
template <typename W>
void openMaximised(CommandRegistry& r, const char* id, std::string_view name, bool nutrientDecimals) {
    r.setRun(kShellOwner, id, [name, nutrientDecimals](CommandContext& context) {
        WindowHost& host = context.host;
        if (nutrientDecimals) host.GETBMDESC();
        host.openChildWindow(
            qtText(name), [&host] { return new W(host); }, ChildShow::Maximised);
    });
}

// The shared commands of a combined window; its menu has no keys but F1 (the help index).
void registerHostCommands(CommandRegistry& r, std::string_view owner) {
    registerEntryCommands(r, owner, CommandPlace::EntryWindow, SharedKey::None);
    r.addLayout(owner, combinedWindowMenu());
    r.setRule(owner, "PBCOZUM", whenCanSolve);
}

}  // namespace

void registerCombinedWindowCommands(CommandRegistry& r) {
    registerHostCommands(r, kNutrientsOwner);
    // The entry-mode items of the shared menu, which do nothing in this window.
    r.add(kNutrientsOwner, {.id = "CHANGEFMODE",
                            .caption = "&Havada Kuru",
                            .enabledAtStart = false,
                            .checkable = true,
                            .run = [](CommandContext&) {}});
    openMaximised<BBM_BMO_WIN>(r, "BM_BMO_GIRIS", kNutrientsOwner, true);

    registerHostCommands(r, kFeedsOwner);
    r.add(kFeedsOwner,
          {.id = "CHANGEFMODE", .caption = "&Havada Kuru", .checkable = true, .run = [](CommandContext& c) {
               if (auto* w = qobject_cast<BYM_YMG_WIN*>(c.window)) w->CHANGEFMODE();
           }});
    openMaximised<BYM_YMG_WIN>(r, "YM_YMG_GIRIS", kFeedsOwner, false);
}

}  // namespace navo
