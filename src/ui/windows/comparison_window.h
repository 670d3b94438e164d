// `MAIN_ALGEBRAIC_WINDOW`, "Yem Maddesi + Besin Maddesi Veri Girişi": the feeds over the nutrients, each
// solve set beside the previous one, the solution saved in the ration file and the current as-fed ration
// the user types. The header holds the status button, the seven cost boxes, the entry-basis combo, the
// producer-detail button and nine animal-description lines; the roughage and concentrate shares stand
// beside the nutrient pane. Both panes are grids over the one ration problem: an edit goes into the
// problem at once, and the solve, the entry basis and the price save are the ones the other entry
// windows use.
#pragma once

#include <QPointer>

#include <memory>
#include <optional>

#include "core/entry/nutrient_rows.h"
#include "ui/windows/entry_window.h"
#include "ui/windows/nutrient_side_dialogs.h"
#include "ui/windows/row_commands.h"

class QComboBox;

namespace navo {

class FeedTableModel;
class NutrientTableModel;
class GroupQuestion;
class RationHeader;
class RoughageSource;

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
    // The nutrient pane holds the focus, or had it last (the menus and the status button leave it).
    bool nutrientPaneActive() const;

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
    // `YEMMADEKLE`: feeds from the library; their group cells are asked when the ration has groups.
    void YEMMADEKLE();
    // `YMBMMUHTGOR`: the nutrient contents of the current feed.
    void YMBMMUHTGOR();
    // `PBSIL`: deletes the current feed or nutrient (the active pane's) after asking.
    void PBSIL();
    // `BESMADEKLE`: nutrients picked from the ration's library.
    void BESMADEKLE();
    // `KMTEMNIPAYS`: the margin around the dry-matter intake.
    void KMTEMNIPAYS();
    // `BM_REQ_CALC`: the requirement model of the ration's nutrient system, its rows into the ration.
    void BM_REQ_CALC();
    // `HTANSHOW`: lists the animal description.
    void HTANSHOW();
    // `RSVERILER`: the ration's ratios after an NRC 2001 or beef solve.
    void RSVERILER();
    // `HYMADKATILIYOR`: the feeds' shares of the current nutrient's solution.
    void HYMADKATILIYOR();
    // `CONMENU_ENABLE`: the nutrient commands the ration's state allows.
    void CONMENU_ENABLE();
    const NutrientMenuState& nutrientMenuState() const { return menuState_; }

    // The dialogs the commands ask through; tests put fakes in their place (null: the Qt dialogs).
    NutrientSideDialogs& dialogs() { return dialogs_; }
    FeedPicker* feedPicker = nullptr;
    GroupQuestion* groupQuestion = nullptr;
    NameMatcher* matcher = nullptr;
    RoughageSource* roughage = nullptr;
    RationViewers* feedViewers = nullptr;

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
    // The problem row of the current row of the feed pane or (`nutrients`) the nutrient pane.
    std::optional<std::size_t> currentRow(bool nutrients) const;
    RoughageSource& roughageSource();

    std::unique_ptr<FeedTableModel> feedModel_;
    std::unique_ptr<NutrientTableModel> nutrientModel_;
    RationHeader* header_ = nullptr;
    EntryGrid* nutrientGrid_ = nullptr;
    QPointer<EntryGrid> active_;
    NutrientSideDialogs dialogs_;
    NutrientMenuState menuState_;
    std::unique_ptr<RoughageSource> ownRoughage_;
};

// The comparison window's commands (under "MAIN_ALGEBRAIC_WINDOW"), and the shell's `YM_BM_GIRIS` that
// opens it.
void registerComparisonWindowCommands(CommandRegistry& registry);

}  // namespace navo
