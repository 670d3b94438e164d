// The nutrient window `BBM_GIR_WIN` ("Besin Maddesi Verileri"): the nutrient rows of the open ration in a
// grid (limits typed, solution, shadow price and comparisons after a solve), the animal description of
// the last requirement model above it, and the commands of its menus: add and delete nutrients, the
// intake margin, the requirement models, the animal description, the ration ratios, the feed shares and
// the solve.
#pragma once

#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "core/entry/nutrient_rows.h"
#include "ui/windows/nutrient_side_dialogs.h"

class QAction;
class QTableView;

namespace navo {

class AnimalDescriptionPanel;
class NutrientTableModel;
class Prompter;
struct Session;

class BBM_GIR_WIN : public QWidget {
    Q_OBJECT
  public:
    BBM_GIR_WIN(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~BBM_GIR_WIN() override;

    QTableView* grid() const { return grid_; }
    NutrientTableModel* model() const { return model_; }
    AnimalDescriptionPanel* animalPanel() const { return animal_; }
    // The dialogs the commands ask; tests put fakes in.
    NutrientSideDialogs& dialogs() { return dialogs_; }
    // The enabled state of the window's commands that depend on the ration.
    NutrientMenuState menuState() const { return menuState_; }

  public slots:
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
    // `CONMENU_ENABLE`: enables the commands a finished solve or a transfer makes meaningful.
    void CONMENU_ENABLE();

  private:
    // The nutrient row of the grid's current index, or -1.
    int currentRow() const;
    void showNotice(std::string_view text);

    Session& session_;
    Prompter& prompter_;
    NutrientSideDialogs dialogs_;
    NutrientTableModel* model_;
    QTableView* grid_;
    AnimalDescriptionPanel* animal_;
    NutrientMenuState menuState_;
};

}  // namespace navo
