// The cell editor of every entry grid: a line editor that filters keystrokes by the column's entry rule
// (`CHGALPHA2`, `CHGALPHA1` or none; ui/models/number_cell_editor.h), and at the end of an edit hands the
// text to the grid model as a typed entry (kTypedEntryRole), which applies the column's entry rules
// (core/entry/cell_rules.h) and writes the outcome, the other cells of the limit triple included, into
// its row source; an edit that leaves no number in a number cell writes nothing. Hooks let the window
// refuse an edit before the editor opens and act after a value was stored.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

#include "core/entry/cell_rules.h"

namespace navo {

class Prompter;
class GridTableModel;

// How a cell was stored: typed into its editor, pasted, or blanked (cut, Delete key).
enum class StoreKind { Typed, Pasted, Cleared };

// What a window adds to the editing of its grid.
struct EntryHooks {
    // Before the editor opens on a view row and column: false refuses the edit (the hook may warn).
    std::function<bool(int row, int column)> canEdit;
    // Before a cut, paste or Delete changes a cell: false refuses the change (the hook may warn).
    std::function<bool(int row, int column)> canChange;
    // After a cell was stored (`CELLEDIT` mode 7, and after a cut, paste or delete): the window's step,
    // such as `BASDURUM`.
    std::function<void(int row, int column, const ColumnRule& rule, StoreKind kind)> afterStore;
};

class EntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // `model` is the grid's model, whose columns carry the entry rules; messages and the error sound go
    // to `prompter`.
    EntryDelegate(GridTableModel& model, Prompter& prompter, EntryHooks hooks, QObject* parent = nullptr);

    const GridRules& rules() const;
    const EntryHooks& hooks() const { return hooks_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Applies an end-of-edit text to a cell as if the user had typed it (`CELLEDIT` mode 3 and 7).
    void storeTyped(int row, int column, const QString& typed) const;

  protected:
    // Command keys (Ctrl+K "Kaydet" among them) reach the menus while the editor is open; the editor
    // keeps its own editing and caret keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    GridTableModel& model_;
    Prompter& prompter_;
    EntryHooks hooks_;
};

// The sound and the message of an outcome.
void tellOutcome(Prompter& prompter, const EntryOutcome& out);

}  // namespace navo
