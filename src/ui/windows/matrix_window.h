// The feed-by-nutrient matrix window `BAMAT_GIR_WIN` ("Yem Maddesi & Besin Maddesi Matrisi Yazımı"): one
// row per nutrient labelled with its name and unit, one column per feed captioned in two lines, the
// cells typed with the nutrient's decimals; and macro-nutrient linking on the current feed. It does not
// solve.
#pragma once

#include <QWidget>

#include "ui/windows/nutrient_side_dialogs.h"

class QTableView;

namespace navo {

class MatrixTableModel;
class Prompter;
struct Session;

class BAMAT_GIR_WIN : public QWidget {
    Q_OBJECT
  public:
    BAMAT_GIR_WIN(Session& session, Prompter& prompter, QWidget* parent = nullptr);
    ~BAMAT_GIR_WIN() override;

    QTableView* grid() const { return grid_; }
    MatrixTableModel* model() const { return model_; }
    NutrientSideDialogs& dialogs() { return dialogs_; }

  public slots:
    // `BMBAGLA`: rescales the nutrients linked to a macro nutrient of the current feed.
    void BMBAGLA();

  private:
    Session& session_;
    Prompter& prompter_;
    NutrientSideDialogs dialogs_;
    MatrixTableModel* model_;
    QTableView* grid_;
};

}  // namespace navo
