#include "ui/windows/nutrient_window.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/entry/nutrient_tools.h"
#include "core/entry/requirement_transfer.h"
#include "core/ration/evaluators.h"
#include "core/ration/library_reads.h"
#include "ui/app/shell_window.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"
#include "ui/windows/nutrient_grid_rules.h"

namespace navo {

namespace {

constexpr std::string_view kWarning = "Uyarı...";
const QString kNoModelTip = QString::fromUtf8(" (İhtiyaç modelleri bu sürümde henüz yok.)");

// The action of item `number` of `command` among `actions` (two items may run one command).
QAction* itemAction(const CommandActions& actions, std::string_view command, int number) {
    auto it = actions.find(command);
    if (it == actions.end()) return nullptr;
    if (it->second->data().toInt() == number) return it->second;
    for (QObject* o : it->second->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(o))
            for (QAction* a : menu->actions())
                if (a->data().toInt() == number) return a;
    return nullptr;
}

}  // namespace

BBM_GIR_WIN::BBM_GIR_WIN(SSHELLWINDOW& shell, QWidget* parent)
    : EntryWindow(shell, "BBM_GIR_WIN", "Besin Maddesi Verileri", parent),
      model_(
          std::make_unique<NutrientTableModel>(shell.session().problem, shell.session().aNutrientDecimals)),
      dialogs_(qtNutrientSideDialogs(this, shell.session())) {
    setWindowIcon(navoIcon("ICON_COMPTES"));
    auto* grid = new EntryGrid(*model_, nutrientGridRules(*model_), prompter(), session().uCellClipboard,
                               nutrientGridHooks(*model_, prompter(), [this] { BASDURUM(); }), this);
    animal_ = new AnimalDescriptionPanel(this);
    connect(animal_->modelButton(), &QPushButton::clicked, this, &BBM_GIR_WIN::BM_REQ_CALC);
    setContent(grid, new CostStatusBar(false, this), animal_);

    // `POSTINIT`
    COZDURUM();
    if (problem().results().lCurrentRationExists) MC_MEVRASMALIYETI(problem());
    MALIYETVEFARKLARI();
    animal_->setLines(problem().animalDesc());
    CONMENU_ENABLE();
    grid->fitColumns();
    grid->setCurrentIndex(model_->index(0, 0));
}

BBM_GIR_WIN::~BBM_GIR_WIN() = default;

const std::vector<MenuEntry>& BBM_GIR_WIN::menuLayout() const {
    return nutrientWindowMenu();
}

const std::vector<ToolbarEntry>& BBM_GIR_WIN::toolbarLayout() const {
    return nutrientWindowToolbar();
}

const std::vector<MenuEntry>& BBM_GIR_WIN::contextMenuLayout() const {
    return nutrientContextMenu();
}

std::optional<std::size_t> BBM_GIR_WIN::currentNutrient() const {
    const QModelIndex i = grid()->currentIndex();
    if (!i.isValid()) return std::nullopt;
    const std::size_t n = model_->problemRow(i.row());
    if (n >= problem().nutrientCount()) return std::nullopt;
    return n;
}

void BBM_GIR_WIN::showNotice(std::string_view text) {
    prompter().show(MessageKind::Information, kWarning, text);
}

// ---- Commands

void BBM_GIR_WIN::BESMADEKLE() {
    RationProblem& p = problem();
    NutrientPicker* picker = p.nutrientSystem() == 1   ? dialogs_.basePicker.get()
                             : p.nutrientSystem() == 2 ? dialogs_.inraPicker.get()
                                                       : nullptr;
    if (!picker) return;
    addNutrientsFromLibrary(p, shell().libraryServers(), *picker, *dialogs_.matcher);
    CONMENU_ENABLE();
    grid()->setFocus();
}

void BBM_GIR_WIN::PBSIL() {
    RationProblem& p = problem();
    const auto n = currentNutrient();
    if (!n) return;
    const QModelIndex current = grid()->currentIndex();
    if (const auto refusal =
            deleteRefusal(p.nutrientCell(*n, NutrientColumn::Name), p.nutrientSystem(), model_->gridKind())) {
        prompter().show(MessageKind::Warning, kWarning, *refusal);
        return;
    }
    if (prompter().ask(MessageKind::Question, kWarning, kDeleteNutrientQuestion, Buttons::YesNo) !=
        Answer::Yes)
        return;
    deleteNutrientAndRatios(p, *n);
    GIRDEG = true;
    BASDURUM();
    // The row that followed takes the cursor; after the last row, the new last one.
    const int rows = model_->rowCount();
    if (rows > 0) grid()->setCurrentIndex(model_->index(std::min(current.row(), rows - 1), current.column()));
    CONMENU_ENABLE();
    grid()->setFocus();
}

void BBM_GIR_WIN::KMTEMNIPAYS() {
    const auto margin = dialogs_.viewers->askIntakeMargin();
    if (!margin) return;
    if (const auto notice = applyIntakeMargin(problem(), *margin)) {
        showNotice(*notice);
        return;
    }
    GIRDEG = true;
    if (const auto k = problem().nutrientPosition("KMT"))
        grid()->setCurrentIndex(
            model_->index(model_->viewRow(*k), std::max(grid()->currentIndex().column(), 0)));
}

void BBM_GIR_WIN::BM_REQ_CALC() {
    const auto out = runRequirementCommand(problem(), *dialogs_.choices, *dialogs_.models, prompter(), true);
    if (!out.transferred) return;
    GIRDEG = true;
    animal_->setLines(problem().animalDesc());
    CONMENU_ENABLE();
    grid()->setFocus();
}

void BBM_GIR_WIN::HTANSHOW() {
    dialogs_.viewers->showAnimalDescription();
}

void BBM_GIR_WIN::RSVERILER() {
    LibraryRoughageSource roughage(shell().libraryServers());
    const auto ratios = navo::RSVERILER(problem(), roughage);
    if (ratios.notice) showNotice(*ratios.notice);
    if (ratios.show) dialogs_.viewers->showRequirementData(ratios.data);
}

void BBM_GIR_WIN::HYMADKATILIYOR() {
    const auto n = currentNutrient();
    if (!n) return;
    if (const auto refusal = feedSharesRefusal(problem(), *n)) {
        prompter().show(MessageKind::Warning, kWarning, *refusal);
        return;
    }
    dialogs_.viewers->showShares(problem().nutrientCell(*n, NutrientColumn::Name),
                                 problem().nutrientCell(*n, NutrientColumn::OptimalValue));
}

void BBM_GIR_WIN::becamePane() {
    model_->setGridKind(NutrientGrid::Pane);
    animal_->hide();
    CONMENU_ENABLE();
}

// ---- Menu states

void BBM_GIR_WIN::CONMENU_ENABLE() {
    menuState_ = nutrientMenuState(problem(), shell().fileCommands().isOpen(), model_->gridKind());
    // The requirement commands wait for a model of the ration's system.
    const bool models = anyRequirementModel(*dialogs_.models, problem().nutrientSystem());
    menuState_.nrcModels = menuState_.nrcModels && models;
    menuState_.inraModels = menuState_.inraModels && models;
    animal_->modelButton()->setEnabled(menuState_.nrcModels || menuState_.inraModels);
    updateMenuStates();
}

void BBM_GIR_WIN::applyMenuState(const CommandActions& actions, bool contextMenu) {
    const auto set = [&](std::string_view command, int mainNumber, int contextNumber, bool on) {
        if (QAction* a = itemAction(actions, command, contextMenu ? contextNumber : mainNumber))
            a->setEnabled(on);
    };
    const NutrientMenuState& s = menuState_;
    set("KMTEMNIPAYS", 15175, 15200, s.intakeMargin);
    set("BM_REQ_CALC", 15177, 15207, s.nrcModels);
    set("BM_REQ_CALC", 15178, 15208, s.inraModels);
    set("HTANSHOW", 15180, 15202, s.animalDesc);
    set("RSVERILER", 15181, 15203, s.rationRatios);
    set("HYMADKATILIYOR", 15183, 15205, s.feedShares);
    if (!contextMenu) set("PBCOZUM", 15185, 0, s.solve);
    // A family without a model says why its item stays off.
    if (!anyRequirementModel(*dialogs_.models, problem().nutrientSystem()))
        for (const int number : {contextMenu ? 15207 : 15177, contextMenu ? 15208 : 15178})
            if (QAction* a = itemAction(actions, "BM_REQ_CALC", number))
                if (!a->statusTip().endsWith(kNoModelTip)) a->setStatusTip(a->statusTip() + kNoModelTip);
}

void BBM_GIR_WIN::updateMenuStates() {
    CommandActions actions;
    for (const char* command :
         {"KMTEMNIPAYS", "BM_REQ_CALC", "HTANSHOW", "RSVERILER", "HYMADKATILIYOR", "PBCOZUM"})
        if (QAction* a = menuAction(command)) actions.emplace(command, a);
    applyMenuState(actions, false);
}

void BBM_GIR_WIN::updateContextMenu(const CommandActions& actions) {
    applyMenuState(actions, true);
}

}  // namespace navo
