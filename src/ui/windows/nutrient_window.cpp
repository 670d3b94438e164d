#include "ui/windows/nutrient_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/entry/nutrient_tools.h"
#include "core/entry/requirement_transfer.h"
#include "core/ration/library_reads.h"
#include "ui/common/icons.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/animal_description_panel.h"

namespace navo {

namespace {

constexpr std::string_view kWarning = "Uyarı...";

}  // namespace

BBM_GIR_WIN::BBM_GIR_WIN(Session& session, Prompter& prompter, QWidget* parent)
    : QWidget(parent),
      session_(session),
      prompter_(prompter),
      dialogs_(qtNutrientSideDialogs(this, session)) {
    setObjectName("BBM_GIR_WIN");
    setWindowTitle("Besin Maddesi Verileri");
    setWindowIcon(navoIcon("ICON_COMPTES"));
    model_ = new NutrientTableModel(session_.problem, session_.aNutrientDecimals, NutrientGrid::Window, this);
    grid_ = new QTableView(this);
    grid_->setObjectName("BROWSER");
    grid_->setModel(model_);
    grid_->horizontalHeader()->setSectionsMovable(false);
    animal_ = new AnimalDescriptionPanel(this);
    connect(animal_->modelButton(), &QPushButton::clicked, this, &BBM_GIR_WIN::BM_REQ_CALC);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(animal_);
    layout->addWidget(grid_, 1);

    animal_->setLines(session_.problem.animalDesc());
    CONMENU_ENABLE();
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, 0));
}

BBM_GIR_WIN::~BBM_GIR_WIN() = default;

int BBM_GIR_WIN::currentRow() const {
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void BBM_GIR_WIN::showNotice(std::string_view text) {
    prompter_.show(MessageKind::Information, kWarning, text);
}

void BBM_GIR_WIN::BESMADEKLE() {
    RationProblem& p = session_.problem;
    if (!session_.libraryServers) return;
    NutrientPicker* picker = p.nutrientSystem() == 1   ? dialogs_.basePicker.get()
                             : p.nutrientSystem() == 2 ? dialogs_.inraPicker.get()
                                                       : nullptr;
    if (!picker) return;
    addNutrientsFromLibrary(p, *session_.libraryServers, *picker, *dialogs_.matcher);
    CONMENU_ENABLE();
    grid_->setFocus();
}

void BBM_GIR_WIN::PBSIL() {
    RationProblem& p = session_.problem;
    const int row = currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= p.nutrientCount()) return;
    const int column = grid_->currentIndex().column();
    const auto n = static_cast<std::size_t>(row);
    if (const auto refusal = deleteRefusal(p.nutrientCell(n, NutrientColumn::Name), p.nutrientSystem(),
                                           NutrientGrid::Window)) {
        prompter_.show(MessageKind::Warning, kWarning, *refusal);
        return;
    }
    if (prompter_.ask(MessageKind::Question, kWarning, kDeleteNutrientQuestion, Buttons::YesNo) !=
        Answer::Yes)
        return;
    deleteNutrientAndRatios(p, n);
    // The row that followed takes the cursor; after the last row, the new last one.
    const int rows = model_->rowCount();
    if (rows > 0) grid_->setCurrentIndex(model_->index(std::min(row, rows - 1), std::max(column, 0)));
    CONMENU_ENABLE();
    grid_->setFocus();
}

void BBM_GIR_WIN::KMTEMNIPAYS() {
    const auto margin = dialogs_.viewers->askIntakeMargin();
    if (!margin) return;
    if (const auto notice = applyIntakeMargin(session_.problem, *margin)) showNotice(*notice);
    if (const auto k = session_.problem.nutrientPosition("KMT"))
        grid_->setCurrentIndex(
            model_->index(static_cast<int>(*k), std::max(grid_->currentIndex().column(), 0)));
}

void BBM_GIR_WIN::BM_REQ_CALC() {
    const auto out =
        runRequirementCommand(session_.problem, *dialogs_.choices, *dialogs_.models, prompter_, true);
    if (!out.transferred) return;
    animal_->setLines(session_.problem.animalDesc());
    CONMENU_ENABLE();
    grid_->setFocus();
}

void BBM_GIR_WIN::HTANSHOW() {
    dialogs_.viewers->showAnimalDescription();
}

void BBM_GIR_WIN::RSVERILER() {
    if (!session_.libraryServers) return;
    LibraryRoughageSource roughage(*session_.libraryServers);
    const auto ratios = navo::RSVERILER(session_.problem, roughage);
    if (ratios.notice) showNotice(*ratios.notice);
    if (ratios.show) dialogs_.viewers->showRequirementData(ratios.data);
}

void BBM_GIR_WIN::HYMADKATILIYOR() {
    const RationProblem& p = session_.problem;
    const int row = currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= p.nutrientCount()) return;
    const auto n = static_cast<std::size_t>(row);
    if (const auto refusal = feedSharesRefusal(p, n)) {
        prompter_.show(MessageKind::Warning, kWarning, *refusal);
        return;
    }
    dialogs_.viewers->showShares(p.nutrientCell(n, NutrientColumn::Name),
                                 p.nutrientCell(n, NutrientColumn::OptimalValue));
}

void BBM_GIR_WIN::CONMENU_ENABLE() {
    // The window's state follows the ration; a command the state allows stays allowed, and the
    // requirement commands wait for a model of the ration's system.
    menuState_ = nutrientMenuState(session_.problem, session_.problem.nutrientSystem() != 0);
    const bool models = anyRequirementModel(*dialogs_.models, session_.problem.nutrientSystem());
    menuState_.nrcModels = menuState_.nrcModels && models;
    menuState_.inraModels = menuState_.inraModels && models;
    animal_->modelButton()->setEnabled(menuState_.nrcModels || menuState_.inraModels);
}

}  // namespace navo
