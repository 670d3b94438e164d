#include "ui/common/group_box_return.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>

namespace navo {

void GroupBoxReturnFilter::install() {
    auto* app = QCoreApplication::instance();
    if (!app || app->findChild<GroupBoxReturnFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new GroupBoxReturnFilter(app));
}

bool GroupBoxReturnFilter::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    auto* box = qobject_cast<QGroupBox*>(watched);
    // A checkable box that holds the focus itself keeps the key: it presses the box's check box there.
    if (!box || (box->isCheckable() && box->hasFocus())) return false;
    // Taken from the box but left unaccepted, the key goes on to the box's parent and so to the dialog.
    e->ignore();
    return true;
}

}  // namespace navo
