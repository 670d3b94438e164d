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

#include <memory>
#include <optional>

#include "ui/windows/ration_pane_window.h"

namespace navo {

class GroupDefiner;
class GroupTableModel;
class RatioTableModel;

class NQVZ_COMPACT_WIN : public RationPaneWindow {
    Q_OBJECT
  public:
    explicit NQVZ_COMPACT_WIN(WindowHost& host, QWidget* parent = nullptr);
    ~NQVZ_COMPACT_WIN() override;

    // The panes: feeds (the window's own grid), nutrients, feed groups, ratios.
    enum class Pane { Feeds, Nutrients, Groups, Ratios };
    EntryGrid* groupGrid() const { return groupGrid_; }
    EntryGrid* ratioGrid() const { return ratioGrid_; }
    GroupTableModel& groupModel() const { return *groupModel_; }
    RatioTableModel& ratioModel() const { return *ratioModel_; }
    // The pane that holds the focus, or had it last (the menus and the status button leave it).
    Pane activePane() const;
    // Makes `pane` the active pane and gives its grid the focus.
    void activatePane(Pane pane);
    // The text of animal-description line i (0 to 11).
    QString animalLine(int i) const;

    // ---- WindowMenu: the context menu of the active pane
    const std::vector<MenuEntry>& contextMenuLayout() const override;
    // The topic of the active pane.
    const char* helpTopic() const override;

    // ---- Commands
    // `PBUDETAY`: the farm and ration details.
    void PBUDETAY();
    // `PBSIL`: deletes the current row of the active pane (feed, nutrient, group or ratio) after asking.
    void PBSIL() override;
    // `PBEKLE`: a new group (feed-group pane) or a new ratio (ratio pane).
    void PBEKLE();
    // `GRPBELIRLE`: the member feeds of the current group (a new group when the pane is empty).
    void GRPBELIRLE();
    // `YZDEGRPGIR`: a limit of the current group as a percentage of the intake.
    void YZDEGRPGIR();

    // The group dialogs; tests put fakes in their place (null: the Qt dialogs).
    GroupDefiner* definer = nullptr;
    IntakePercentAsk askIntakePercent;

  protected:
    void beforeSolve() override;
    void commitOpenEditors() override;
    EntryGrid* activeGrid() const override;
    void writeBack(bool closing) override;
    void showSolve() override;
    void updateMenuStates() override;
    void focusPane(bool nutrients) override;
    RequirementWords requirementWords() const override { return RequirementWords::CompactPane; }

  private:
    EntryGrid* buildFeedPane();
    EntryGrid* buildNutrientPane();
    EntryGrid* buildGroupPane();
    EntryGrid* buildRatioPane();
    EntryGrid* paneGrid(Pane pane) const;
    // The problem row of the current row of `pane`, when there is one.
    std::optional<std::size_t> currentRow(Pane pane) const;

    std::unique_ptr<GroupTableModel> groupModel_;
    std::unique_ptr<RatioTableModel> ratioModel_;
    EntryGrid* groupGrid_ = nullptr;
    EntryGrid* ratioGrid_ = nullptr;
    QMetaObject::Connection focusWatch_;
};

// The compact window's commands (under "NQVZ_COMPACT_WIN"), and the shell's `KMPKTPENCERE` that opens it.
void registerCompactWindowCommands(CommandRegistry& registry);

}  // namespace navo
