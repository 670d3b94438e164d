// `BYM_GIR_WIN`, "Yem Maddesi Verileri": the feeds of the open ration in the shared grid (price, limits,
// the current ration's amounts, and beside them the last, previous, saved and current solutions with
// their differences, footers and the limit arrows), the cost and status bar with the roughage and
// concentrate shares, the entry-mode combo, and the commands to add, delete and stock feeds, switch the
// entry basis, write typed prices back into the feed library and solve.
#pragma once

#include <memory>

#include "ui/windows/entry_window.h"

class QComboBox;

namespace navo {

class FeedPicker;
class FeedTableModel;
class GroupQuestion;
class NameMatcher;
class RationViewers;

class BYM_GIR_WIN : public EntryWindow {
    Q_OBJECT
  public:
    explicit BYM_GIR_WIN(WindowHost& host, QWidget* parent = nullptr);
    ~BYM_GIR_WIN() override;

    FeedTableModel& model() const { return *model_; }
    QComboBox* modeCombo() const { return modeCombo_; }

    // ---- WindowMenu
    static const std::vector<MenuEntry>& windowMenuLayout();
    static const std::vector<ToolbarEntry>& windowToolbar();

    // ---- Commands
    // `YEMMADEKLE`: feeds from the library through the feed picker; their group cells are asked.
    void YEMMADEKLE();
    // `PBSIL`: deletes the current feed after the question.
    void PBSIL();
    // `YMSTOKKONT`: toggles the current feed's stock flag.
    void YMSTOKKONT();
    // `YMFIAKAYDISOR`: offers to write the typed prices into the feed library.
    void YMFIAKAYDISOR();
    // `YMBMMUHTGOR`: the nutrient contents of the current feed.
    void YMBMMUHTGOR();
    // `CHANGEFMODE`: toggles the entry basis (the menu's two items).
    void CHANGEFMODE();
    // Sets the entry basis (the combo): 1 as fed, 2 dry matter.
    void setEntryMode(int mode);
    // `PB_ISLRDETAY`: the farm and ration details.
    void PB_ISLRDETAY();

    // The dialogs the commands ask through; tests put fakes in their place.
    FeedPicker* picker = nullptr;
    GroupQuestion* groupQuestion = nullptr;
    NameMatcher* matcher = nullptr;
    RationViewers* viewers = nullptr;

  protected:
    // The solve writes the grid back first, the automatic groups with it.
    void beforeSolve() override;
    void writeBack(bool closing) override;
    // A close also asks about prices typed since the last save step.
    bool hasWriteBack(bool closing) const override { return GIRDEG || (closing && problem().lPriceEdited()); }
    void showSolve() override;
    // As the feed pane of the combined window: its footer rule and its own notices.
    void becamePane() override;
    const char* helpTopic() const override { return "Yem Maddesi Verileri"; }
    void updateMenuStates() override;

  private:
    // `SETFEEDMODE`: the check marks and the combo follow the entry mode.
    void SETFEEDMODE();
    // The problem row of the grid's current row, when there is one.
    std::optional<std::size_t> currentFeed() const;

    std::unique_ptr<FeedTableModel> model_;
    QComboBox* modeCombo_ = nullptr;
};

// The feed window's commands (under "BYM_GIR_WIN"), and the shell's `YM_GIRIS` that opens it.
void registerFeedWindowCommands(CommandRegistry& registry);

}  // namespace navo
