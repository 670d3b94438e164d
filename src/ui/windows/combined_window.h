// The combined ration windows: two entry windows of the open ration shown as panes of one MDI child,
// one above the other under a shared cost and status bar, with one menu (`YM_BM_BIR_MENU`) and one
// solve for both tables. Each pane is a whole single-table window (its grid, rule table, context menu
// and commands); the host hands the panes' rows over, solves, and lets each pane show the results.
//
// `BBM_BMO_WIN`, "Besin Maddesi ve Besin Maddesi Oranı Birlikte Giriş": the nutrients over the nutrient
// ratios; the menu's entry-mode items are off there.
// `BYM_YMG_WIN`, "Yem Maddesi ve YM Grubu Birlikte Giriş": the feeds over the feed groups, with the feed
// entry mode and the farm details of the feed window.
#pragma once

#include <QPointer>

#include "ui/windows/entry_window.h"

namespace navo {

class BBM_GIR_WIN;
class BBMO_GIR_WIN;
class BYM_GIR_WIN;
class BYM_GRUBU_WIN;

class CombinedWindow : public EntryWindow {
    Q_OBJECT
  public:
    CombinedWindow(WindowHost& host, std::string className, const QString& caption,
                   QWidget* parent = nullptr);
    ~CombinedWindow() override;

    EntryWindow* upperPane() const { return upper_; }
    EntryWindow* lowerPane() const { return lower_; }
    // The pane whose grid had the focus last (the status button, toolbar and menu leave it), or null.
    EntryWindow* activePane() const { return active_; }

    // The active pane's topic, else the topic of the combined windows.
    const char* helpTopic() const override;

  protected:
    // Stacks the panes (each made a pane of this window) under the cost bar and `top`, in the given
    // height proportions.
    void setPanes(EntryWindow* upper, int upperStretch, EntryWindow* lower, int lowerStretch, QWidget* top);
    // Commits both panes' editors and hands over the rows of the panes that changed.
    void beforeSolve() override;
    // An open cell editor of either pane (before a solve, the shell's save or the close).
    void commitOpenEditors() override;
    // Both panes show the results; the focus goes back to the pane that was active.
    void showSolve() override;
    // SONKONT2 and SONKONT: the steps of the panes that changed.
    void writeBack(bool closing) override;
    void updateMenuStates() override;

  private:
    EntryWindow* upper_ = nullptr;
    EntryWindow* lower_ = nullptr;
    QPointer<EntryWindow> active_;
    QPointer<EntryWindow> activeAtSolve_;
};

class BBM_BMO_WIN : public CombinedWindow {
    Q_OBJECT
  public:
    explicit BBM_BMO_WIN(WindowHost& host, QWidget* parent = nullptr);

    BBM_GIR_WIN& nutrientPane() const { return *nutrients_; }
    BBMO_GIR_WIN& ratioPane() const { return *ratios_; }

  protected:
    void updateMenuStates() override;

  private:
    BBM_GIR_WIN* nutrients_;
    BBMO_GIR_WIN* ratios_;
};

class BYM_YMG_WIN : public CombinedWindow {
    Q_OBJECT
  public:
    explicit BYM_YMG_WIN(WindowHost& host, QWidget* parent = nullptr);

    BYM_GIR_WIN& feedPane() const { return *feeds_; }
    BYM_GRUBU_WIN& groupPane() const { return *groups_; }

    // `CHANGEFMODE`: the menu's two entry-mode items toggle the entry basis.
    void CHANGEFMODE();

  protected:
    void updateMenuStates() override;

  private:
    // `SETFEEDMODE`: the check marks follow the entry mode.
    void SETFEEDMODE();

    BYM_GIR_WIN* feeds_;
    BYM_GRUBU_WIN* groups_;
};

// The combined windows' commands, and the shell's commands that open them.
void registerCombinedWindowCommands(CommandRegistry& registry);

}  // namespace navo
