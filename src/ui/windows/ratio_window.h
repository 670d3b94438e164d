// The nutrient-ratio window `BBMO_GIR_WIN` ("Besin Maddesi Oran Verileri Girişi"): the ratio rows of the
// open ration in the shared grid (limits typed, results and comparisons after a solve), the cost and
// status bar, and the commands to add and delete a ratio and to solve, after which the current ration's
// ratios keep 4 decimals (`MCBMOHESABI`). As the ratio pane of the combined window its captions name the
// numerator and denominator, and the current ration's ratios keep the 3 decimals of the shared solve.
#pragma once

#include <memory>

#include "ui/windows/entry_window.h"
#include "ui/windows/nutrient_side_dialogs.h"

namespace navo {

class RatioTableModel;

class BBMO_GIR_WIN : public EntryWindow {
    Q_OBJECT
  public:
    explicit BBMO_GIR_WIN(WindowHost& host, QWidget* parent = nullptr);
    ~BBMO_GIR_WIN() override;

    RatioTableModel& model() const { return *model_; }
    NutrientSideDialogs& dialogs() { return dialogs_; }

    // `PBEKLE`: adds a ratio of two of the ration's nutrients.
    void PBEKLE();
    // `PBSIL`: deletes the current ratio after asking.
    void PBSIL();

  protected:
    const char* helpTopic() const override { return "Besin Maddesi Oranları"; }
    std::string_view tooLittleDataMessage() const override;
    void showSolve() override;
    void becamePane() override;

  private:
    std::unique_ptr<RatioTableModel> model_;
    NutrientSideDialogs dialogs_;
};

}  // namespace navo
