#include "ui/common/dialog_return.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>

#include "ui/common/application_filter.h"

namespace navo {

namespace {

// Whether Return and Enter typed at `w` go on to its dialog: they do past a radio button, a check box and
// a group box, except a checkable box that holds the focus itself (the key presses its check box there).
bool passesReturn(const QObject* w) {
    if (qobject_cast<const QRadioButton*>(w) || qobject_cast<const QCheckBox*>(w)) return true;
    const auto* box = qobject_cast<const QGroupBox*>(w);
    return box && !(box->isCheckable() && box->hasFocus());
}

}  // namespace

void DialogReturnFilter::install() {
    installApplicationFilter<DialogReturnFilter>();
}

bool DialogReturnFilter::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(e);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !passesReturn(watched)) return false;
    // Taken from the control but left unaccepted, the key goes on to the control's parent and so to the
    // dialog.
    e->ignore();
    return true;
}

}  // namespace navo
