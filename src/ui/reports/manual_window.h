// The manual ration window "Manuel Çözüm Penceresi" (`NQVZ_MAN_DWINDOW`): the user types the as-fed
// kilograms of each feed into the feed grid (`MAN_BBROWSER`) and reads the ration's totals beside the
// requirements, with the differences, in the result grid below; a detailed or summary report of it goes
// to the viewer chosen in the settings. The amounts go straight into the ration problem; the computed
// figures stay in the window.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/reports/manual_ration.h"
#include "ui/common/command_registry.h"
#include "ui/common/help_key.h"
#include "ui/common/window_host.h"

class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QVBoxLayout;

namespace navo {

class ManualFeedModel;
class ManualResultModel;

// The owner name of the window's commands in the command registry.
inline constexpr std::string_view kManualWindowOwner = "NQVZ_MAN_DWINDOW";
// Registers the window's commands (its menu, toolbar and context menus send them).
void registerManualWindowCommands(CommandRegistry& registry);

// The editor of the amount column: only digits, "." and "," can be typed (`CHGALPHA2`); an edit that
// ends without a digit leaves the amount as it was.
class ManualAmountDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The editor open now, or null.
    QLineEdit* openEditor() const { return editor_; }
    // Hands the open editor's text to the model and closes it (`SONKONT2`); an editor that Enter has
    // already finished is left for the view to close.
    void commitOpenEditor();
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  protected:
    // The program's command keys (Ctrl or Alt with a key that is no editing key) go past the editor to
    // the menus, so that a save while typing still saves.
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // The user changed the text of an editor.
    void edited();

  private:
    mutable QPointer<QLineEdit> editor_;
    // Enter was pressed in the open editor: the view commits and closes it on its own, a moment later.
    mutable bool closing_ = false;
};

// The feed grid: a click on a feed out of stock says so in the shell's status bar; the cell keys
// (cut, copy, paste, delete) are the window's, before any key of the shell.
class MAN_BBROWSER : public QTableView {
    Q_OBJECT
  public:
    using QTableView::QTableView;

  signals:
    void outOfStockClicked();
    void cellKey(const QString& command);

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class NQVZ_MAN_DWINDOW : public QWidget, public PendingEditsWindow, public HelpTopicOwner {
    Q_OBJECT
  public:
    // The window's help section, which F1 opens in its questions and notices.
    const char* helpTopic() const override { return "Manuel Çözüm Penceresi"; }
    NQVZ_MAN_DWINDOW(WindowHost& host, Prompter& prompter, QWidget* parent = nullptr);
    ~NQVZ_MAN_DWINDOW() override;

    MAN_BBROWSER* feedGrid() const { return feedGrid_; }
    QTableView* resultGrid() const { return resultGrid_; }
    // The lines under the result grid that name the ratios, feeds and groups outside their limits.
    QLabel* limitBreaks() const { return limitBreaks_; }
    ManualFeedModel* feedModel() const { return feedModel_; }
    ManualResultModel* resultModel() const { return resultModel_; }
    ManualAmountDelegate* amountDelegate() const { return delegate_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QToolBar* toolbar() const { return toolbar_; }
    // The action of a command of the window's menu, or null.
    QAction* action(std::string_view command) const;
    QMenu* feedContextMenu() const { return feedMenu_; }
    QMenu* resultContextMenu() const { return resultMenu_; }

    // `lCalcDone`: a computation has run to its end since the window opened.
    bool lCalcDone() const { return calcDone_; }
    // `ISOTO_OPEN`: the automatic computation is on.
    bool ISOTO_OPEN() const;

    // Commands.
    bool MAN_HESAP();
    void OHESAP_AC_KAPA();
    void OTO_HESAP();
    bool MAN_RAPORAL();
    void COPY();
    void CUT();
    void PASTE();
    void FDELETE();
    void CLEAR() { FDELETE(); }
    void YMSTOKKONT();
    void HTANSHOW();
    void WIN_HESMAK();
    void OHAKKINDA();
    void CONTEXTHELP();
    void CLOSE();
    // Commits an amount still being typed.
    void SONKONT2();
    // Commits an amount still being typed, then computes as after any finished edit.
    void writeBackPendingEdits() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The feed grid's current row when the current column is the amount, else -1.
    int currentAmountRow() const;
    // The feed grid with its amounts and the result grid under it.
    void buildGrids(QVBoxLayout& layout, RationProblem& problem);
    // Both grids' columns line up and scroll together.
    void lineUpGrids();
    void buildMenus();
    // The grids' notices, keys, context menus and the computation after an edit.
    void connectGrids();
    void runCommand(std::string_view id);
    void showResult(const ManualRationResult& result);
    // When a computation names the values the limits count on that the feeds lack.
    enum class ValuesNotice {
        Always,      // a computation the user asked for
        WhenChanged  // the automatic one after an edit: only a list it has not named just before
    };
    // `MAN_HESAP`'s computation; false when it was refused.
    bool compute(ValuesNotice notice);
    // Runs the automatic computation that a finished edit asked for, once.
    void runPendingComputation();

    WindowHost& host_;
    Prompter& prompter_;
    ManualFeedModel* feedModel_ = nullptr;
    ManualResultModel* resultModel_ = nullptr;
    MAN_BBROWSER* feedGrid_ = nullptr;
    QTableView* resultGrid_ = nullptr;
    QLabel* limitBreaks_ = nullptr;
    ManualAmountDelegate* delegate_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* feedMenu_ = nullptr;
    QMenu* resultMenu_ = nullptr;
    CommandActions actions_;
    QAction* autoContextAction_ = nullptr;
    bool calcDone_ = false;
    // A finished edit asked for the automatic computation, which has not run yet.
    bool computationPending_ = false;
    // The notice of missing values the last computation gave (empty: none).
    std::string valuesNotice_;
};

}  // namespace navo
