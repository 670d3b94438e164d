// The feed-library editor `RM_EDIT_WINDOW`: one library of the farm as a table in memory, shown in a
// grid, changed through the grid, its buttons, its menu, context menu, toolbar and keys, and written back
// whole only when the user saves. The menus are built from the command registry (owner
// "RM_EDIT_WINDOW" for the menu bar and toolbar, which the frame shows while the editor is the active
// child, see WindowMenu; "DW_CONT_MENU" for the context menu); the rules of every command are the
// `LibraryTable`'s.
#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/library/feed_record.h"
#include "core/library/library_table.h"
#include "ui/common/command_registry.h"
#include "ui/common/help_key.h"
#include "ui/common/window_menu.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace navo {

class LibraryGrid;
class LibraryTableModel;
class Prompter;
class WindowHost;

// What the editor works with: messages, the program's cell clipboard and the folders.
struct LibraryEditorServices {
    Prompter& prompter;
    DbfValue& clipboard;                 // `uCellClipboard`, shared with every grid window
    std::filesystem::path farmFolder;    // where the library is saved
    std::filesystem::path backupFolder;  // where the close question backs it up
    std::string farmCode;                // the farm whose backup the close question stamps
};

// What the editor asks of the window that holds it (the shell); each may be left empty.
struct LibraryEditorHost {
    // Runs a command of the editor's menus with the editor as its window (the shell's own among them).
    std::function<void(const Command&, QWidget*)> runCommand;
    // Shows a text in the status bar.
    std::function<void(const QString&)> showStatus;
    // The program's commands, the editor's own among them.
    const CommandRegistry* commands = nullptr;
};

// The operands of the column arithmetic dialog (`CVTYPE`, `COPERAT`, `CVALUEX`).
struct ColumnArithmeticAnswer {
    std::string valueType;
    std::string operation;
    std::string value;
};

// The dialogs the editor asks through; the defaults are the program's own, tests replace them.
struct LibraryEditorDialogs {
    // "Kolon Aritmetiği" over the library's fields.
    std::function<ColumnArithmeticAnswer(QWidget* owner, const std::vector<std::string>& fields,
                                         const std::string& matrixType)>
        columnArithmetic;
    // "Makro BM Yeni Değer Girişi": the value confirmed, or the initial value when cancelled.
    std::function<std::string(QWidget* owner, const std::string& prompt, const std::string& initial)>
        macroValue;
    // The single-choice and multi-mark lists (positions from 0).
    std::function<std::optional<std::size_t>(QWidget* owner, const std::string& caption,
                                             const std::vector<std::string>& items)>
        chooseOne;
    std::function<std::vector<std::size_t>(QWidget* owner, const std::string& caption,
                                           const std::vector<std::string>& items)>
        markSome;
    // The feed-record form of `row` (a new feed when `newFeed`): the feed to place, or nothing.
    std::function<std::optional<FeedDialogResult>(QWidget* owner, Prompter& prompter,
                                                  const LibraryTable& table, std::size_t row, bool newFeed)>
        feedForm;
    // Starts a program without waiting (the calculator); false when it did not start.
    std::function<bool(const std::vector<std::string>& command)> launch;
    // The calculator's command line; empty when the desktop has none.
    std::vector<std::string> calculator;
};

class RM_EDIT_WINDOW : public QWidget, public WindowMenu, public HelpTopicOwner {
    Q_OBJECT
  public:
    // The owner names of the editor's menu bar and of its context menu in the command registry.
    static constexpr std::string_view kOwner = "RM_EDIT_WINDOW";
    static constexpr std::string_view kContextOwner = "DW_CONT_MENU";

    RM_EDIT_WINDOW(LibraryTable table, LibraryEditorServices services, LibraryEditorHost host,
                   const QString& caption, QWidget* parent = nullptr);
    ~RM_EDIT_WINDOW() override;
    // The editor's section of the help, which its dialogs' F1 opens too.
    const char* helpTopic() const override { return "Referans Matris"; }

    LibraryTable& table() { return *table_; }
    LibraryTableModel& model() { return *model_; }
    LibraryGrid* grid() const { return grid_; }
    LibraryEditorDialogs& dialogs() { return dialogs_; }
    QMenu* contextMenu() const { return contextMenu_; }
    QComboBox* writeModeCombo() const { return writeMode_; }
    QLineEdit* searchEdit() const { return search_; }
    QToolButton* searchButton() const { return searchButton_; }

    // ---- WindowMenu. Ctrl+K saves the library (the editor's own "Kaydet"); the editor keeps none of the
    // shell's keys (no shellKeys): Ctrl+F would save the open ration under another name from a window
    // about the library.
    std::string_view menuOwner() const override { return kOwner; }
    const std::vector<MenuEntry>& menuLayout() const override;
    const std::vector<ToolbarEntry>& toolbarLayout() const override;
    void menuInstalled(const CommandActions& actions) override;
    // What the rules of the editor's commands look at: its library's kind, the picked row, the
    // calculator, the current cell and the clipboard.
    CommandState commandState() const;

    // The menu action of a command (menu bar and toolbar, null while the menu is not shown), or of a
    // context item; null when absent.
    QAction* action(std::string_view command) const;
    QAction* contextAction(std::string_view command) const;

    // `RMCHANGE`: the table differs from the file.
    bool RMCHANGE() const { return table_->changed(); }

    // The commands of the menus, buttons and keys.
    void PBKAYDET();
    bool KAYDET();
    void CLOSE();
    void CUT();
    void COPY();
    void PASTE();
    void FDELETE();
    void YMDELETE();
    void YMSEC();
    void YMKAYDIR();
    void GOTOP();
    void GOPREVIOUS();
    void GONEXT();
    void GOBOTTOM();
    void PBARA();
    // The feed-record forms: the current feed (also a double click), a new feed at the current row.
    void RMEDIT();
    void YM_EKLE();
    void YM_INS();
    void COLMATHBM();
    void BMBAGLA();
    void WIN_HESMAK();
    void DCAD_HES();
    void CAPTIONCLICK(int column);
    void LISTBOXSELECT(int item);
    // `SONKONT`: the close question; false when it was cancelled or a save the user asked for failed.
    bool SONKONT();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildContextMenu();
    // Applies the rules of the editor's commands to its menu and context menu again.
    void refreshCommandStates();
    void runMenuCommand(const Command& command);
    QModelIndex currentCell() const;
    void showStatus(const QString& text);
    void handOff(bool newFeed);
    // Finds the typed feed: from the top, or with `next` from the row after the cursor, wrapping.
    void search(bool next);

    std::unique_ptr<LibraryTable> table_;
    LibraryEditorServices services_;
    LibraryEditorHost host_;
    LibraryEditorDialogs dialogs_;
    LibraryTableModel* model_ = nullptr;
    LibraryGrid* grid_ = nullptr;
    QComboBox* writeMode_ = nullptr;
    QLabel* note_ = nullptr;
    QLineEdit* search_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    QMenuBar* contextBar_ = nullptr;  // holds the context menu's popup, never shown
    QMenu* contextMenu_ = nullptr;
    CommandActions actions_;  // the items of the menu and toolbar while the frame shows them
    CommandActions contextActions_;
    // `YMSEC` picked a row that `YMKAYDIR` has not moved yet.
    bool rowPicked_ = false;
    bool closing_ = false;
};

// The editor's commands in the registry: its menu bar, toolbar and context menu.
void registerLibraryEditorCommands(CommandRegistry& registry);

// `RM_YAZIM`: opens the editor of the chosen library in the shell, creating a missing library first;
// an editor of the same library that is open comes forward with the notice "Henüz açık!".
void openLibraryEditor(WindowHost& host);

}  // namespace navo
