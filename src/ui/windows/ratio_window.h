// The nutrient-ratio window `BBMO_GIR_WIN` ("Besin Maddesi Oran Verileri Girişi"): the ratio rows of the
// open ration in a grid (limits typed with their sign, results and comparisons after a solve), and the
// commands of its menus: add and delete a ratio and solve, after which the current ration's ratios
// (`MCBMOHESABI`, 4 decimals) take the place of the evaluators' ones.
#pragma once

#include <QWidget>

#include "ui/windows/nutrient_side_dialogs.h"

class QTableView;

namespace navo {

class Prompter;
class RatioTableModel;
struct Session;

class BBMO_GIR_WIN : public QWidget {
    Q_OBJECT
  public:
    BBMO_GIR_WIN(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~BBMO_GIR_WIN() override;

    QTableView* grid() const { return grid_; }
    RatioTableModel* model() const { return model_; }
    NutrientSideDialogs& dialogs() { return dialogs_; }

  public slots:
    // `PBEKLE`: adds a ratio of two of the ration's nutrients.
    void PBEKLE();
    // `PBSIL`: deletes the current ratio after asking.
    void PBSIL();

  private:
    Session& session_;
    Prompter& prompter_;
    NutrientSideDialogs dialogs_;
    RatioTableModel* model_;
    QTableView* grid_;
};

}  // namespace navo
