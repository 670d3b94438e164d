// The cell editor of every ration grid: a line editor that filters keystrokes by the column's rule
// (`CHGALPHA2`, `CHGALPHA1` or none), and at the end of an edit applies the grid's entry rules
// (core/entry/cell_rules.h) and writes the outcome, the other cells of the limit triple included,
// through the grid's model into the ration problem. Hooks let the window refuse an edit before the
// editor opens and act after a value was stored.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

#include "core/entry/cell_rules.h"

namespace navo {

class Prompter;
class RationTableModel;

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
    // `model` is the grid's model; `rules` its column table; messages and the error sound go to `prompter`.
    EntryDelegate(RationTableModel& model, GridRules rules, Prompter& prompter, EntryHooks hooks,
                  QObject* parent = nullptr);

    const GridRules& rules() const { return rules_; }
    const EntryHooks& hooks() const { return hooks_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Applies an end-of-edit text to a cell as if the user had typed it (`CELLEDIT` mode 3 and 7).
    void storeTyped(int row, int column, const QString& typed) const;

  private:
    RationTableModel& model_;
    GridRules rules_;
    Prompter& prompter_;
    EntryHooks hooks_;
};

// The three cells of a row's triple in a grid with `rules` (blank cells where the grid has none).
TripleCells tripleOf(const RationTableModel& model, const GridRules& rules, int row);
// Writes an accepted outcome into the row: the cell and the cleared limits.
void applyOutcome(RationTableModel& model, const GridRules& rules, int row, int column,
                  const EntryOutcome& out);
// The sound and the message of an outcome.
void tellOutcome(Prompter& prompter, const EntryOutcome& out);

}  // namespace navo
