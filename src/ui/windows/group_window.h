// `BYM_GRUBU_WIN`, "Yem Maddesi Grupları": the feed groups of the open ration in the shared grid (name
// and limit triple in kg DM, and beside them the solution, its share of the intake, the shadow price, the
// previous, saved and current-ration amounts with their differences), the cost and status bar, and the
// commands to define, add and delete groups, set a limit as a percentage of the intake and solve.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/windows/entry_window.h"

namespace navo {

class GroupDefiner;
class GroupTableModel;

class BYM_GRUBU_WIN : public EntryWindow {
    Q_OBJECT
  public:
    explicit BYM_GRUBU_WIN(WindowHost& host, QWidget* parent = nullptr);
    ~BYM_GRUBU_WIN() override;

    GroupTableModel& model() const { return *model_; }

    static const std::vector<MenuEntry>& windowMenuLayout();
    static const std::vector<ToolbarEntry>& windowToolbar();

    // `PBEKLE`: a new group through the group definition dialog.
    void PBEKLE() { DOGRPBELIRLE(true); }
    // `GRPBELIRLE`: the member feeds of the current group.
    void GRPBELIRLE() { DOGRPBELIRLE(false); }
    // `PBSIL`: deletes the current group after the question.
    void PBSIL();
    // `YZDEGRPGIR`: a limit of the current group as a percentage of the intake.
    void YZDEGRPGIR();

    // The dialogs the commands ask through; tests put fakes in their place.
    GroupDefiner* definer = nullptr;
    // The percent-of-intake dialog: {SINTYPE, CALCVAL} after "Tamam", nothing otherwise.
    std::function<std::optional<std::pair<int, std::string>>(int preset)> askIntakePercent;

  protected:
    void writeBack(bool closing) override;
    std::string_view tooLittleDataMessage() const override;
    const char* helpTopic() const override { return "Yem Maddesi Grupları"; }
    void updateMenuStates() override;

  private:
    void DOGRPBELIRLE(bool newGroup);

    std::unique_ptr<GroupTableModel> model_;
};

// The group window's commands (under "BYM_GRUBU_WIN"), and the shell's `YMG_GIRIS` that opens it.
void registerGroupWindowCommands(CommandRegistry& registry);

}  // namespace navo
