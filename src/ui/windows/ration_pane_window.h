// The frame the compact window and the comparison window share: a feed pane (the window's own grid) and
// a nutrient pane over the one ration problem, a header with the cost boxes, the entry-basis combo and
// the animal lines, and the feed and nutrient commands of the panes' context menus. Each window builds
// its own panes and layout; the commands here tell it which pane to show after them.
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
class GroupQuestion;
class NutrientTableModel;
class RationHeader;

class RationPaneWindow : public EntryWindow {
    Q_OBJECT
  public:
    ~RationPaneWindow() override;

    EntryGrid* feedGrid() const { return grid(); }
    EntryGrid* nutrientGrid() const { return nutrientGrid_; }
    FeedTableModel& feedModel() const { return *feedModel_; }
    NutrientTableModel& nutrientModel() const { return *nutrientModel_; }
    RationHeader& header() const { return *header_; }
    QComboBox* modeCombo() const;

    // ---- Commands
    // `CHANGEFMODE`: the two items of "Giriş Modu" toggle the entry basis.
    void CHANGEFMODE();
    // Sets the entry basis (the combo): 1 as fed, 2 dry matter.
    void setEntryMode(int mode);
    // `YMFIAKAYDISOR`: offers to write the typed prices into the feed library.
    void YMFIAKAYDISOR();
    // `YMSTOKKONT`: toggles the current feed's stock flag.
    void YMSTOKKONT();
    // `SETANIDESCS`: the header shows the first lines of the animal description.
    void SETANIDESCS();
    // `YEMMADEKLE`: feeds from the library; their group cells are asked when the ration has groups.
    void YEMMADEKLE();
    // `YMBMMUHTGOR`: the nutrient contents of the current feed.
    void YMBMMUHTGOR();
    // `PBSIL`: deletes the current row of the active pane after asking.
    virtual void PBSIL() = 0;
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
    // `CONMENU_ENABLE`: the nutrient commands the ration's state allows (the panes' menu).
    void CONMENU_ENABLE();
    const NutrientMenuState& nutrientMenuState() const { return menuState_; }
    // The window's facts with the nutrient commands' state.
    CommandState commandState() const override;

    // The dialogs the commands ask through; tests put fakes in their place (null: the Qt dialogs).
    NutrientSideDialogs& dialogs() { return dialogs_; }
    FeedPicker* feedPicker = nullptr;
    GroupQuestion* groupQuestion = nullptr;
    NameMatcher* matcher = nullptr;
    RationViewers* feedViewers = nullptr;

  protected:
    // `nutrientGrid`: the kind of nutrient grid whose rules the nutrient pane follows.
    RationPaneWindow(WindowHost& host, std::string_view owner, const QString& title,
                     NutrientGrid nutrientGrid, QWidget* parent);

    // Gives the feed pane or (`nutrients`) the nutrient pane the focus, as the active pane.
    virtual void focusPane(bool nutrients) = 0;
    // Whose words the question before a requirement transfer takes in this window.
    virtual RequirementWords requirementWords() const = 0;
    // The problem row of the current row of `pane`, when there is one.
    static std::optional<std::size_t> currentRowOf(const EntryGrid* pane);
    // Fits a pane's columns by the grids' one rule, keeping room in the typed number columns for a typed
    // value ("45600.000") even while they are empty, so that a value typed into a narrow pane is not cut
    // off; the room stays in later fits and widenings.
    static void fitPane(EntryGrid& pane);
    // `SETFEEDMODE`: the check marks and the combo follow the entry mode.
    void SETFEEDMODE();

    std::unique_ptr<FeedTableModel> feedModel_;
    std::unique_ptr<NutrientTableModel> nutrientModel_;
    RationHeader* header_ = nullptr;
    EntryGrid* nutrientGrid_ = nullptr;
    QPointer<EntryGrid> active_;
    NutrientSideDialogs dialogs_;
    NutrientMenuState menuState_;
};

// The shared feed and nutrient commands of a ration-pane window, under `owner`.
void registerRationPaneCommands(CommandRegistry& registry, std::string_view owner);

}  // namespace navo
