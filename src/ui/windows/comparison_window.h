// `MAIN_ALGEBRAIC_WINDOW`, "Yem Maddesi + Besin Maddesi Veri Girişi": the feeds over the nutrients, each
// solve set beside the previous one, the solution saved in the ration file and the current as-fed ration
// the user types. The header holds the status button, the seven cost boxes, the entry-basis combo, the
// producer-detail button and nine animal-description lines; the roughage and concentrate shares stand
// beside the nutrient pane. Both panes are grids over the one ration problem: an edit goes into the
// problem at once, and the solve, the entry basis and the price save are the ones the other entry
// windows use.
#pragma once

#include "ui/windows/ration_pane_window.h"

namespace navo {

class MAIN_ALGEBRAIC_WINDOW : public RationPaneWindow {
    Q_OBJECT
  public:
    explicit MAIN_ALGEBRAIC_WINDOW(WindowHost& host, QWidget* parent = nullptr);
    ~MAIN_ALGEBRAIC_WINDOW() override;

    // The nutrient pane holds the focus, or had it last (the menus and the status button leave it).
    bool nutrientPaneActive() const;

    // ---- WindowMenu: the context menu of the active pane
    const std::vector<MenuEntry>& contextMenuLayout() const override;

    // ---- Commands
    // `PB_ISLRDETAY`: the farm and ration details.
    void PB_ISLRDETAY();
    // `PBSIL`: deletes the current feed or nutrient (the active pane's) after asking.
    void PBSIL() override;

  protected:
    // Before a solve the automatic roughage and concentrate groups are made whole, for their shares.
    void beforeSolve() override;
    void commitOpenEditors() override;
    EntryGrid* activeGrid() const override;
    void writeBack(bool closing) override;
    void showSolve() override;
    const char* helpTopic() const override;
    void updateMenuStates() override;
    void focusPane(bool nutrients) override;
    RequirementWords requirementWords() const override { return RequirementWords::ComparisonPane; }

  private:
    EntryGrid* buildFeedPane();
    EntryGrid* buildNutrientPane();
};

// The comparison window's commands (under "MAIN_ALGEBRAIC_WINDOW"), and the shell's `YM_BM_GIRIS` that
// opens it.
void registerComparisonWindowCommands(CommandRegistry& registry);

}  // namespace navo
