// The feed-by-nutrient matrix window `BAMAT_GIR_WIN` ("Yem Maddesi & Besin Maddesi Matrisi Yazımı"): one
// row per nutrient labelled with its name and unit, one column per feed captioned in two lines, the
// cells typed with the nutrient's decimals; row movement, and macro-nutrient linking on the current feed.
// It does not solve.
#pragma once

#include <memory>

#include "ui/windows/entry_window.h"
#include "ui/windows/nutrient_side_dialogs.h"

namespace navo {

class MatrixTableModel;

class BAMAT_GIR_WIN : public EntryWindow {
    Q_OBJECT
  public:
    explicit BAMAT_GIR_WIN(WindowHost& host, QWidget* parent = nullptr);
    ~BAMAT_GIR_WIN() override;

    MatrixTableModel& model() const { return *model_; }
    NutrientSideDialogs& dialogs() { return dialogs_; }

    // `BMBAGLA`: rescales the nutrients linked to a macro nutrient of the current feed.
    void BMBAGLA();
    // `GOTOP`, `GOPREVIOUS`, `GONEXT`, `GOBOTTOM`: the first, previous, next and last row.
    void GOTOP();
    void GOPREVIOUS();
    void GONEXT();
    void GOBOTTOM();

  protected:
    const char* helpTopic() const override { return "Aktif Matris Yazımı"; }

  private:
    void goToRow(int row);

    std::unique_ptr<MatrixTableModel> model_;
    NutrientSideDialogs dialogs_;
};

}  // namespace navo
