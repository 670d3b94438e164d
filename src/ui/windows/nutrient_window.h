// The nutrient window `BBM_GIR_WIN` ("Besin Maddesi Verileri"): the nutrient rows of the open ration in
// the shared grid (limits typed, solution, shadow price and comparisons after a solve), the cost and
// status bar, the animal description of the last requirement model, and the commands of its menus: add
// and delete nutrients, the intake margin, the requirement models, the animal description, the ration
// ratios, the feed shares and the solve.
#pragma once

#include <memory>

#include "core/entry/nutrient_rows.h"
#include "ui/windows/entry_window.h"
#include "ui/windows/nutrient_side_dialogs.h"

namespace navo {

class AnimalDescriptionPanel;
class NutrientTableModel;

class BBM_GIR_WIN : public EntryWindow {
    Q_OBJECT
  public:
    explicit BBM_GIR_WIN(WindowHost& host, QWidget* parent = nullptr);
    ~BBM_GIR_WIN() override;

    NutrientTableModel& model() const { return *model_; }
    AnimalDescriptionPanel* animalPanel() const { return animal_; }
    // The dialogs the commands ask; tests put fakes in.
    NutrientSideDialogs& dialogs() { return dialogs_; }
    // The enabled state of the window's commands that depend on the ration.
    const NutrientMenuState& menuState() const { return menuState_; }

    // The window's facts with its nutrient commands' state.
    CommandState commandState() const override;

    // `BESMADEKLE`: adds the nutrients picked from the ration's library.
    void BESMADEKLE();
    // `PBSIL`: deletes the current nutrient, its matrix row and the ratios naming it, after asking.
    void PBSIL();
    // `KMTEMNIPAYS`: the margin around the dry-matter intake.
    void KMTEMNIPAYS();
    // `BM_REQ_CALC` and `PBHTANIMI`: runs the requirement model of the ration's nutrient system.
    void BM_REQ_CALC();
    // `HTANSHOW`: lists the animal description.
    void HTANSHOW();
    // `RSVERILER`: the ration's ratios after an NRC 2001 or beef solve.
    void RSVERILER();
    // `HYMADKATILIYOR`: the feeds' shares of the current nutrient's solution.
    void HYMADKATILIYOR();
    // `CONMENU_ENABLE`: the commands the ration's state allows, after a solve or a transfer.
    void CONMENU_ENABLE();

  protected:
    const char* helpTopic() const override { return "Besin Maddesi Verileri"; }
    void showSolve() override { CONMENU_ENABLE(); }
    // As the nutrient pane of the combined window: the pane's reserved rows and enabling rules, and no
    // animal description (the pane has the grid alone).
    void becamePane() override;
    // The nutrient commands' facts are computed again, then the items follow them (once the window
    // is whole).
    void followRation() override {
        if (animal_) CONMENU_ENABLE();
    }

  private:
    // The nutrient of the grid's current row, or nothing.
    std::optional<std::size_t> currentNutrient() const;

    std::unique_ptr<NutrientTableModel> model_;
    NutrientSideDialogs dialogs_;
    AnimalDescriptionPanel* animal_ = nullptr;
    NutrientMenuState menuState_;
};

}  // namespace navo
