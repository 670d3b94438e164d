/*
 * Moves the focus from one entry field to the next on Enter and keeps a tab bar from changing
 * pages. An edit clears itself at the first printable key, hands the key to QLineEdit, and on
 * Enter looks up its own place in the window's focus chain to find its successor. The tab widget
 * filters the events of its tab bar and checks mouse presses against flags kept by tab position.
 */
#include "ui/controls/smart_controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace navo {

std::vector<QWidget*> AXCONTROLS(QWidget* window) {
    std::vector<QWidget*> controls;
    if (!window) return controls;
    // The focus chain is a ring, so coming back to the window ends the walk. Hidden and disabled
    // controls stay in the list.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (window->isAncestorOf(w)) controls.push_back(w);
    return controls;
}

void SMARTSLE::keyPressEvent(QKeyEvent* e) {
    const bool character = !e->text().isEmpty() && e->text().at(0).isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Keys such as Backspace carry no printable text, so they edit the old text and leave the
    // replacing to the next character.
    if (character && !LEMPTIED) {
        // The first character replaces the old text; it leaves nothing of it behind.
        LEMPTIED = true;
        clear();
    }
    QLineEdit::keyPressEvent(e);
    // Comes after the base class, so that handlers of returnPressed run before the focus moves on.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) NEXTSLE(this);
}

void SMARTSLE::NEXTSLE(QWidget* control) {
    const std::vector<QWidget*> controls = AXCONTROLS(window());
    const auto at = std::find(controls.begin(), controls.end(), control);
    if (at == controls.end()) return;
    QWidget* next = std::next(at) == controls.end() ? controls.front() : *std::next(at);
    if (auto* edit = qobject_cast<SMARTSLE*>(next)) {
        edit->selectAll();
        edit->setFocus(Qt::TabFocusReason);
    }
}

XTABCONTROL::XTABCONTROL(QWidget* parent) : QTabWidget(parent) {
    tabBar()->installEventFilter(this);
}

int XTABCONTROL::APPENDTAB(QWidget* page, const QString& caption, const QIcon& icon) {
    // The flags run parallel to the tab positions, which holds as long as pages come in through
    // here.
    allowed_.push_back(true);
    return addTab(page, icon, caption);
}

void XTABCONTROL::PREVENTSELECTION(int tab) {
    if (tab >= 0 && static_cast<std::size_t>(tab) < allowed_.size())
        allowed_[static_cast<std::size_t>(tab)] = false;
}

void XTABCONTROL::ALLOWSELECTION(int tab) {
    if (tab >= 0 && static_cast<std::size_t>(tab) < allowed_.size())
        allowed_[static_cast<std::size_t>(tab)] = true;
}

bool XTABCONTROL::isAllowed(int tab) const {
    // A position without a flag counts as allowed, among them the -1 that tabAt gives for a spot
    // beside the tabs.
    return tab < 0 || static_cast<std::size_t>(tab) >= allowed_.size() ||
           allowed_[static_cast<std::size_t>(tab)];
}

bool XTABCONTROL::eventFilter(QObject* watched, QEvent* e) {
    if (watched == tabBar()) {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (!isAllowed(tabBar()->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint())))
                    return true;
                break;
            case QEvent::KeyPress:
            case QEvent::Wheel:
                return true;  // neither keys nor the wheel change the tab
            default:
                break;
        }
    }
    return QTabWidget::eventFilter(watched, e);
}

void XTABCONTROL::keyPressEvent(QKeyEvent* e) {
    e->accept();  // Ctrl+Tab and every other key that reaches the tab widget change nothing
}

}  // namespace navo
