#include "ui/common/qv_controls.h"

#include <QCompleter>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include "ui/common/number_box_typing.h"

namespace navo {

void runCancelHandler(QWidget* control) {
    QWidget* dialog = control->window();
    if (auto* handler = dynamic_cast<CancelHandler*>(dialog)) {
        handler->PBIPTAL();
    } else if (auto* d = qobject_cast<QDialog*>(dialog)) {
        d->reject();
    }
}

void QVSLE::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        runCancelHandler(this);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void QVLISTBOX::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        runCancelHandler(this);
        return;
    }
    QListWidget::keyPressEvent(e);
}

namespace {

// An editable list whose typed text stays as typed.
void makeTypedBox(QComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Making a box editable gives it Qt's inline completer, which fills the rest of a listed entry
    // into the field as selected text that Return and the focus leaving then keep.
    box->setCompleter(nullptr);
}

}  // namespace

void makeNumberBox(QComboBox* box) {
    makeTypedBox(box);
    keepTypedNumber(*box);
}

void makeNameBox(QComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    auto* completer = new QCompleter(box->model(), box);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    box->setCompleter(completer);
}

QVCOMBOBOX::QVCOMBOBOX(QWidget* parent) : QComboBox(parent) {
    // The operand is typed as a number or picked as a column name from the list, so no character is
    // refused while it is typed.
    makeTypedBox(this);
}

bool LSTVIEW::checkBoxAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || !index.data(Qt::CheckStateRole).isValid()) return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.index = index;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this).contains(point);
}

void LSTVIEW::toggleAt(const QPoint& point) {
    const QModelIndex index = indexAt(point);
    const auto state = static_cast<Qt::CheckState>(index.data(Qt::CheckStateRole).toInt());
    model()->setData(index, state == Qt::Checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void LSTVIEW::mousePressEvent(QMouseEvent* e) {
    QTreeWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && checkBoxAt(e->position().toPoint()))
        toggleAt(e->position().toPoint());
}

void LSTVIEW::mouseReleaseEvent(QMouseEvent* e) {
    // The box toggled on the press: Qt's own toggle on the release is left out.
    if (e->button() == Qt::LeftButton && checkBoxAt(e->position().toPoint())) return;
    QTreeWidget::mouseReleaseEvent(e);
}

void LSTVIEW::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && checkBoxAt(e->position().toPoint())) {
        toggleAt(e->position().toPoint());
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(e);
}

void AUTOSIZE(QTreeView* view) {
    if (!view || !view->model()) return;
    QHeaderView* header = view->header();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        view->resizeColumnToContents(c);  // the widest item (the header's width counts there too)
        const int contents = header->sectionSize(c);
        const int head = header->sectionSizeHint(c);
        header->resizeSection(c, std::max(contents, head));
    }
}

bool ISCHECKED(const QMenu* menu, int id) {
    if (!menu) return false;
    for (QAction* a : menu->actions()) {
        if (a->menu() && ISCHECKED(a->menu(), id)) return true;
        if (a->data().isValid() && a->data().toInt() == id) return a->isChecked();
    }
    return false;
}

}  // namespace navo
