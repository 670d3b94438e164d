// `MAIN_ALGEBRAIC_WINDOW`, "Yem Maddesi + Besin Maddesi Veri Girişi": the feeds over the nutrients, each
// solve set beside the previous one, the solution saved in the ration file and the current as-fed ration
// the user types. The header holds the status button, the seven cost boxes, the entry-basis combo, the
// producer-detail button and nine animal-description lines; the roughage and concentrate shares stand
// beside the nutrient pane. Both panes are grids over the one ration problem: an edit goes into the
// problem at once, and the solve, the entry basis and the price save are the ones the other entry
// windows use.
#pragma once

#include <memory>

#include "ui/windows/entry_window.h"

class QComboBox;

namespace navo {

class FeedTableModel;
class NutrientTableModel;
class RationHeader;

class MAIN_ALGEBRAIC_WINDOW : public EntryWindow {
    Q_OBJECT
  public:
    explicit MAIN_ALGEBRAIC_WINDOW(SSHELLWINDOW& shell, QWidget* parent = nullptr);
    ~MAIN_ALGEBRAIC_WINDOW() override;

    // The feed pane (the window's own grid) and the nutrient pane.
    EntryGrid* feedGrid() const { return grid(); }
    EntryGrid* nutrientGrid() const { return nutrientGrid_; }
    FeedTableModel& feedModel() const { return *feedModel_; }
    NutrientTableModel& nutrientModel() const { return *nutrientModel_; }
    RationHeader& header() const { return *header_; }
    QComboBox* modeCombo() const;

    // ---- WindowMenu
    const std::vector<MenuEntry>& menuLayout() const override;
    const std::vector<ToolbarEntry>& toolbarLayout() const override;
    const std::vector<MenuEntry>& contextMenuLayout() const override;

    // ---- Commands
    // `CHANGEFMODE`: the two items of "Giriş Modu" toggle the entry basis.
    void CHANGEFMODE();
    // Sets the entry basis (the combo): 1 as fed, 2 dry matter.
    void setEntryMode(int mode);
    // `PB_ISLRDETAY`: the farm and ration details.
    void PB_ISLRDETAY();
    // `YMFIAKAYDISOR`: offers to write the typed prices into the feed library.
    void YMFIAKAYDISOR();
    // `YMSTOKKONT`: toggles the current feed's stock flag.
    void YMSTOKKONT();
    // `SETANIDESCS`: the header shows the first nine lines of the animal description.
    void SETANIDESCS();

    // `lPricesEdited`: a price was typed since the prices were last written or declined.
    bool lPricesEdited = false;

  protected:
    void commitOpenEditors() override;
    EntryGrid* activeGrid() const override;
    void writeBack(bool closing) override;
    void showSolve() override;
    const char* helpTopic() const override;
    void updateMenuStates() override;
    void updateContextMenu(const CommandActions& actions) override;

  private:
    EntryGrid* buildFeedPane();
    EntryGrid* buildNutrientPane();
    // `SETFEEDMODE`: the check marks and the combo follow the entry mode.
    void SETFEEDMODE();

    std::unique_ptr<FeedTableModel> feedModel_;
    std::unique_ptr<NutrientTableModel> nutrientModel_;
    RationHeader* header_ = nullptr;
    EntryGrid* nutrientGrid_ = nullptr;
};

// The comparison window's commands (under "MAIN_ALGEBRAIC_WINDOW"), and the shell's `YM_BM_GIRIS` that
// opens it.
void registerComparisonWindowCommands(CommandRegistry& registry);

}  // namespace navo
