// `NQVZ_COMPACT_WIN`, "Dörtlü Veri Giriş Penceresi": the whole ration in one window. A header with the
// status button, the cost and share boxes, the entry-basis combo, the producer-detail button and twelve
// animal-description lines stands over four panes: the feed pane (the feed grid with its price, limits
// and solution columns), the nutrient pane (the nutrient limits and their solution), the feed-group pane
// and the ratio pane. The panes are grids over the one ration problem with the grid models and rules of
// the single entry windows; an edit goes into the problem at once. The solve, the entry basis, the
// price save and the row commands of the panes' context menus (add and delete feeds, nutrients, groups
// and ratios, the requirement models, the intake margin, the viewers) are the ones the single entry
// windows run.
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
class GroupDefiner;
class GroupQuestion;
class GroupTableModel;
class NutrientTableModel;
class RatioTableModel;
class RationHeader;
class RoughageSource;

class NQVZ_COMPACT_WIN : public EntryWindow {
    Q_OBJECT
  public:
    explicit NQVZ_COMPACT_WIN(SSHELLWINDOW& shell, QWidget* parent = nullptr);
    ~NQVZ_COMPACT_WIN() override;

    // The panes: feeds (the window's own grid), nutrients, feed groups, ratios.
    enum class Pane { Feeds, Nutrients, Groups, Ratios };
    EntryGrid* feedGrid() const { return grid(); }
    EntryGrid* nutrientGrid() const { return nutrientGrid_; }
    EntryGrid* groupGrid() const { return groupGrid_; }
    EntryGrid* ratioGrid() const { return ratioGrid_; }
    FeedTableModel& feedModel() const { return *feedModel_; }
    NutrientTableModel& nutrientModel() const { return *nutrientModel_; }
    GroupTableModel& groupModel() const { return *groupModel_; }
    RatioTableModel& ratioModel() const { return *ratioModel_; }
    // The pane that holds the focus, or had it last (the menus and the status button leave it).
    Pane activePane() const;
    // Makes `pane` the active pane and gives its grid the focus.
    void activatePane(Pane pane);
    QComboBox* modeCombo() const { return modeCombo_; }
    // The text of animal-description line i (0 to 11).
    QString animalLine(int i) const;

    // ---- WindowMenu
    const std::vector<MenuEntry>& menuLayout() const override;
    const std::vector<ToolbarEntry>& toolbarLayout() const override;
    const std::vector<MenuEntry>& contextMenuLayout() const override;
    // The topic of the active pane.
    const char* helpTopic() const override;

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
    // `YEMMADEKLE`: feeds from the library; their group cells are asked when the ration has groups.
    void YEMMADEKLE();
    // `YMBMMUHTGOR`: the nutrient contents of the current feed.
    void YMBMMUHTGOR();
    // `PBSIL`: deletes the current row of the active pane (feed, nutrient, group or ratio) after asking.
    void PBSIL();
    // `PBEKLE`: a new group (feed-group pane) or a new ratio (ratio pane).
    void PBEKLE();
    // `GRPBELIRLE`: the member feeds of the current group (a new group when the pane is empty).
    void GRPBELIRLE();
    // `YZDEGRPGIR`: a limit of the current group as a percentage of the intake.
    void YZDEGRPGIR();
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
    GroupDefiner* definer = nullptr;
    IntakePercentAsk askIntakePercent;

    // `lPricesEdited`: a price was typed since the prices were last written or declined.
    bool lPricesEdited = false;

  protected:
    void beforeSolve() override;
    void commitOpenEditors() override;
    EntryGrid* activeGrid() const override;
    void writeBack(bool closing) override;
    void showSolve() override;
    void updateMenuStates() override;
    void updateContextMenu(const CommandActions& actions) override;

  private:
    EntryGrid* buildFeedPane();
    EntryGrid* buildNutrientPane();
    EntryGrid* buildGroupPane();
    EntryGrid* buildRatioPane();
    EntryGrid* paneGrid(Pane pane) const;
    // The problem row of the current row of `pane`, when there is one.
    std::optional<std::size_t> currentRow(Pane pane) const;
    RoughageSource& roughageSource();
    // `SETFEEDMODE`: the check marks and the combo follow the entry mode.
    void SETFEEDMODE();

    std::unique_ptr<FeedTableModel> feedModel_;
    std::unique_ptr<NutrientTableModel> nutrientModel_;
    std::unique_ptr<GroupTableModel> groupModel_;
    std::unique_ptr<RatioTableModel> ratioModel_;
    EntryGrid* nutrientGrid_ = nullptr;
    EntryGrid* groupGrid_ = nullptr;
    EntryGrid* ratioGrid_ = nullptr;
    QPointer<EntryGrid> active_;
    QMetaObject::Connection focusWatch_;
    NutrientSideDialogs dialogs_;
    NutrientMenuState menuState_;
    std::unique_ptr<RoughageSource> ownRoughage_;
    QComboBox* modeCombo_ = nullptr;
    RationHeader* header_ = nullptr;
};

// The compact window's commands (under "NQVZ_COMPACT_WIN"), and the shell's `KMPKTPENCERE` that opens it.
void registerCompactWindowCommands(CommandRegistry& registry);

}  // namespace navo
