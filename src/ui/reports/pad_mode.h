// The shell's pad mode: the set of open report pads (at most ten) in the shell's MDI area, the pad
// menu STANDARDPADMENU with its toolbar and accelerators, and the operations that open, create and
// remove pads. The shell stays the shell: it implements `PadShell` and keeps one `ReportPadMode`.
//
// Use from the shell:
//   ReportPadMode padMode(shellHooks, PadServices{prompter, lastReport, folders, fileDialogs});
//   padMode.REPORTPAD();            // the viewer choice "NAVO Editörü", or a report that opens the pad
//   padMode.DROP(files);            // files dropped on the shell
// The shell gets the pad menu through PadShell::installPadMenu and its main menu back through
// PadShell::returnToMainMenu when the last pad closes.
#pragma once

#include <QKeySequence>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QToolBar>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "ui/common/command_registry.h"
#include "ui/common/report_pads.h"
#include "ui/reports/report_pad.h"

class QMdiArea;
class QMdiSubWindow;

namespace navo {

// Command numbers of the pad menu.
namespace padcmd {
inline constexpr int New = 29017, Open = 29019, Close = 29020, CloseAll = 29021, Save = 29023, SaveAs = 29024,
                     Print = 29026, PrinterSetup = 29027, Font = 29029, Margins = 29031, AlignLeft = 29033,
                     AlignCentre = 29034, AlignRight = 29035, Cut = 29037, Copy = 29038, Paste = 29039,
                     SelectAll = 29041, Cascade = 29043, Tile = 29045, Calculator = 29047, HelpIndex = 29049,
                     HelpContents = 29050, ContextHelp = 29051, About = 29053;
}

// The pad menu: its actions (by command number, each with its status-bar prompt and accelerator), a
// menu bar and a toolbar over them. "&Kaydet" (also Ctrl+K) follows its rule: on while the active pad's
// text is changed, so it starts disabled.
class STANDARDPADMENU : public QObject, public PadMenu {
    Q_OBJECT
  public:
    explicit STANDARDPADMENU(QObject* parent = nullptr);
    // The top-level menus have no parent widget (a menu bar does not take them over): deletes them.
    ~STANDARDPADMENU() override;
    QAction* action(int command) const;
    // Sets the items that have a rule to the rule's answer for `state`.
    void applyStates(const CommandState& state);
    // New widgets over the menu's actions; the caller owns them (the shell installs them).
    QMenuBar* createMenuBar(QWidget* parent) const override;
    QToolBar* createToolBar(QWidget* parent) const override;
    const std::vector<QMenu*>& menus() const { return menus_; }
    // "&Pencere", whose own items are followed by the list of the open child windows.
    QMenu* windowMenu() const { return windowMenu_; }
    // Lists `windows` after the window menu's own items, numbered in order, `active` checked; choosing
    // one calls `activate` with it.
    void listWindows(const QList<QMdiSubWindow*>& windows, const QMdiSubWindow* active,
                     const std::function<void(QMdiSubWindow*)>& activate);

  private:
    // A menu item: its command number (0: a separator), caption, status-bar prompt and key.
    struct Item {
        int command;
        const char* caption;
        const char* prompt;
        QKeySequence shortcut;
    };
    QMenu* makeMenu(const char* title, const char* prompt, QMenu* parentMenu);
    void fill(QMenu* m, std::initializer_list<Item> items);
    void makeWritingMenu();
    void giveToolBarIcons();

    std::map<int, QAction*> actions_;
    std::vector<QMenu*> menus_;
    QMenu* windowMenu_ = nullptr;
    std::vector<QAction*> windowList_;  // the separator and the windows listed last
    std::map<int, EnableRule> rules_;
};

class ReportPadMode : public QObject, public ReportPads {
    Q_OBJECT
  public:
    static constexpr int kMaxPads = 10;

    ReportPadMode(PadShell& host, PadServices services, QObject* parent = nullptr);
    // The program's pad mode: it keeps its own file dialogs.
    ReportPadMode(PadShell& host, Prompter& prompter, LastReport& lastReport, const Folders& folders,
                  std::unique_ptr<PadFileDialogs> dialogs, QObject* parent = nullptr);
    ~ReportPadMode() override;

    // Enters pad mode and shows the last report (an untitled pad when there is none on disk). With
    // `keepWindows` the other child windows stay open and the new pad keeps its own size (a window that
    // sends its report to the pad stays open beside it).
    void REPORTPAD(bool keepWindows = false) override;
    bool RE_FILENEW();
    bool RE_FILEOPEN();
    bool RE_DOOPENFILE(const QString& path);
    bool RE_NEWEDITWINDOW(const QString& pathOrName);
    void RE_ADDCHILD(PADWIN* pad);
    void RE_REMOVECHILD(PADWIN* pad);
    const std::vector<PADWIN*>& CHILDWINDOWS() const { return pads_; }
    void RETURNTOMAIN();
    void DROP(const QStringList& files) override;
    bool closeAllPads() override { return closePads(); }
    bool giveWayToReport(const std::filesystem::path& report) override;
    bool hasOpenPads() const override { return !pads_.empty(); }
    void FILEPRINTERSETUP();
    void RE_CONTEXTHELP();

    bool inPadMode() const { return menu_ != nullptr; }
    STANDARDPADMENU* menu() const { return menu_; }
    // The pad of the active MDI child, if it is a pad.
    PADWIN* activePad() const;
    int nSavedCodeItem() const { return savedCodeItem_; }

  private:
    // Closes the pad that shows `path` (through its save question) before another pad shows it: false
    // when that pad stays open, brought forward.
    bool giveWay(const std::string& path);
    // A pad kept open (its question cancelled) comes in front.
    void bringForward(PADWIN* pad);
    // Whether the pad being opened leaves the other windows open (during REPORTPAD only).
    bool keepWindows_ = false;
    void connectMenu();
    // Fills the pad menu's window list with the shell's open child windows.
    void listWindows();
    // The pad menu's items follow the active pad's facts again.
    void refreshMenuStates();
    // Closes the pads through their save questions, in order; false at the first that stays open (the
    // pads after it stay open too).
    bool closePads();
    void closeAll();

    PadShell& shell_;
    std::unique_ptr<PadFileDialogs> ownDialogs_;
    PadServices services_;
    std::vector<PADWIN*> pads_;
    QPointer<STANDARDPADMENU> menu_;
    int savedCodeItem_ = 0;
    int untitledCount_ = 0;
    bool reopening_ = false;
};

}  // namespace navo
