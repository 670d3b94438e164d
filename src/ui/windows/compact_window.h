// `NQVZ_COMPACT_WIN`, "Dörtlü Veri Giriş Penceresi": the whole ration in one window. A header with the
// status button, the cost and share boxes, the entry-basis combo, the producer-detail button and twelve
// animal-description lines stands over four panes: the feed pane (the feed grid with its price, limits
// and solution columns), the nutrient pane (the nutrient limits and their solution), and the places of
// the feed-group and ratio panes. Both panes are grids over the one ration problem; an edit goes into
// the problem at once, and the solve, the entry basis and the price save are the ones the single entry
// windows use.
#pragma once

#include <memory>

#include "ui/windows/entry_window.h"

class QComboBox;

namespace navo {

class FeedTableModel;
class NutrientTableModel;
class RationHeader;

class NQVZ_COMPACT_WIN : public EntryWindow {
    Q_OBJECT
  public:
    explicit NQVZ_COMPACT_WIN(SSHELLWINDOW& shell, QWidget* parent = nullptr);
    ~NQVZ_COMPACT_WIN() override;

    // The feed pane (the window's own grid) and the nutrient pane.
    EntryGrid* feedGrid() const { return grid(); }
    EntryGrid* nutrientGrid() const { return nutrientGrid_; }
    FeedTableModel& feedModel() const { return *feedModel_; }
    NutrientTableModel& nutrientModel() const { return *nutrientModel_; }
    QComboBox* modeCombo() const { return modeCombo_; }
    // The text of animal-description line i (0 to 11).
    QString animalLine(int i) const;

    // ---- WindowMenu
    const std::vector<MenuEntry>& menuLayout() const override;
    const std::vector<ToolbarEntry>& toolbarLayout() const override;
    const std::vector<MenuEntry>& contextMenuLayout() const override;

    // ---- Commands
    // `CHANGEFMODE`: the two items of "Giriş Modu" toggle the entry basis.
    void CHANGEFMODE();
    // Sets the entry basis (the combo): 1 as fed, 2 dry matter.
    void setEntryMode(int mode);
    // `PBUDETAY`: the farm and ration details.
    void PBUDETAY();
    // `YMFIAKAYDISOR`: offers to write the typed prices into the feed library.
    void YMFIAKAYDISOR();
    // `YMSTOKKONT`: toggles the current feed's stock flag.
    void YMSTOKKONT();
    // `SETANIDESCS`: the header shows the problem's animal description.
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
    EntryGrid* nutrientGrid_ = nullptr;
    QComboBox* modeCombo_ = nullptr;
    RationHeader* header_ = nullptr;
};

// The compact window's commands (under "NQVZ_COMPACT_WIN"), and the shell's `KMPKTPENCERE` that opens it.
void registerCompactWindowCommands(CommandRegistry& registry);

}  // namespace navo
