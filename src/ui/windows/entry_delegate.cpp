#include "ui/windows/entry_delegate.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/common/messages.h"
#include "core/common/prompter.h"
#include "ui/models/grid_table_model.h"
#include "ui/models/number_cell_editor.h"

namespace navo {

namespace {

// The text the editor started with, kept on the editor to tell whether the user changed it.
constexpr const char* kStartText = "navoStartText";

}  // namespace

EntryDelegate::EntryDelegate(GridTableModel& model, Prompter& prompter, EntryHooks hooks, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), prompter_(prompter), hooks_(std::move(hooks)) {}

const GridRules& EntryDelegate::rules() const {
    return model_.rules();
}

QWidget* EntryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
    const ColumnRule* rule = rules().find(index.column());
    if (!rule) return nullptr;
    if (hooks_.canEdit && !hooks_.canEdit(index.row(), index.column())) return nullptr;
    auto* editor = new QLineEdit(parent);
    editor->setObjectName("cellEditor");
    editor->setFrame(false);
    keepNumberKeys(*editor, rule->filter);
    return editor;
}

void EntryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    // A key that opened the editor replaces the text (spreadsheet style); Qt sends it after this.
    const QString text = index.data(Qt::EditRole).toString();
    line->setText(text);
    line->setProperty(kStartText, text);
}

void EntryDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return;
    // Only an editor whose value changed stores anything.
    if (line->text() == line->property(kStartText).toString()) return;
    storeTyped(index.row(), index.column(), line->text());
    // A text refused by name leaves its cell selected, wherever the end of the edit would move to: the
    // view moves after this, so the cell is made current again once it has.
    if (!model_.lastEntry().refusal.empty())
        if (auto* view = qobject_cast<QAbstractItemView*>(editor->parentWidget()->parentWidget()))
            QMetaObject::invokeMethod(
                view, [view, cell = QPersistentModelIndex(index)] { view->setCurrentIndex(cell); },
                Qt::QueuedConnection);
}

void EntryDelegate::storeTyped(int row, int column, const QString& typed) const {
    const ColumnRule* rule = rules().find(column);
    if (!rule) return;
    const bool stored = model_.setData(model_.index(row, column), typed, kTypedEntryRole);
    tellOutcome(prompter_, model_.lastEntry());
    // An entry the rules did not take (an edit that left no number) changed nothing for the window.
    if (stored && hooks_.afterStore) hooks_.afterStore(row, column, *rule, StoreKind::Typed);
}

bool EntryDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool commandKey = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
        const bool editingKey = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
                                key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
                                key->matches(QKeySequence::Redo) || key->matches(QKeySequence::SelectAll);
        const int k = key->key();
        const bool caretKey = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home ||
                              k == Qt::Key_End || k == Qt::Key_Backspace || k == Qt::Key_Delete;
        // Not taken here: a shortcut of that key runs; without one the editor still gets the key.
        if (commandKey && !editingKey && !caretKey) {
            event->ignore();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

void tellOutcome(Prompter& prompter, const EntryOutcome& out) {
    if (out.beep) ERRBEEP(prompter);
    if (out.fixedFirstNotice) prompter.show(MessageKind::Information, kNoticeCaption, kFixedFirstNotice);
    if (out.mismatchError) ERRMESS(prompter, kErrorCaption, kMismatchError);
    if (!out.refusal.empty()) prompter.show(MessageKind::Information, kNoticeCaption, out.refusal);
}

}  // namespace navo
