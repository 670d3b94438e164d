#include "ui/common/scrolled_contents.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace navo {

namespace {

// The name of the scroll area that holds the contents.
constexpr const char* kScrolledContents = "navoScrolledContents";

// Whether a control that takes the focus for `reason` is brought into view: when the keys moved the
// focus (Tab, Backtab, Enter, a shortcut), or the program moved it while no mouse button is down (a
// refused box given the focus back). A click, on a scroll bar, into the window or onto another window,
// leaves the contents where the user scrolled them, also when it gives the focus back to the control
// that had it.
bool bringsFocusIntoView(Qt::FocusReason reason) {
    switch (reason) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        case Qt::OtherFocusReason:
            return QGuiApplication::mouseButtons() == Qt::NoButton;
        default:
            return false;
    }
}

// The scroll area of the contents: it scrolls by the mouse and to the control that the keys move the
// focus to, and leaves every key to its owner, whose arrows, Enter and Esc move between its controls.
class ScrolledContents final : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

  protected:
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};

// Watches, through the program's events, the focus coming into the contents of `scroll` and brings the
// control that takes it into view when bringsFocusIntoView says so. A child of the scroll area: it goes
// with it.
class FocusIntoView final : public QObject {
  public:
    explicit FocusIntoView(QScrollArea* scroll) : QObject(scroll), scroll_(scroll) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
        auto* now = static_cast<QWidget*>(watched);
        QWidget* contents = scroll_->widget();
        if (contents && contents->isAncestorOf(now) &&
            bringsFocusIntoView(static_cast<QFocusEvent*>(e)->reason()))
            scroll_->ensureWidgetVisible(now);
        return false;
    }

  private:
    QScrollArea* scroll_;
};

// The first control in `owner`'s focus chain that Tab stops at, or null.
QWidget* firstTabStop(QWidget& owner) {
    for (QWidget* w = owner.nextInFocusChain(); w && w != &owner; w = w->nextInFocusChain())
        if (owner.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden())
            return w;
    return nullptr;
}

}  // namespace

QScrollArea* scrolledContentsOf(const QWidget& owner) {
    return owner.findChild<QScrollArea*>(kScrolledContents, Qt::FindDirectChildrenOnly);
}

QScrollArea* scrollContents(QWidget& owner) {
    if (QScrollArea* made = scrolledContentsOf(owner)) return made;
    QLayout* layout = owner.layout();
    if (!layout) return nullptr;
    // Moving the controls to another parent takes their focus and changes the order of the focus chain:
    // the control that had the focus, else the one that would have taken it first (the first Tab stop),
    // gets it back.
    QWidget* focused = owner.focusWidget();
    if (!focused) focused = firstTabStop(owner);
    auto* contents = new QWidget;
    contents->setLayout(layout);  // takes the layout, and its controls, from the owner
    auto* scroll = new ScrolledContents(&owner);
    scroll->setObjectName(kScrolledContents);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The scroll area is no stop of Tab: the keys go from control to control as before.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(contents);
    auto* whole = new QVBoxLayout(&owner);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroll);
    // Tab, Enter, the arrows and a refusal move the focus: the control that takes it is brought into view
    // wherever the focus came from; a click leaves the contents where they are.
    qApp->installEventFilter(new FocusIntoView(scroll));
    if (focused && contents->isAncestorOf(focused)) focused->setFocus();
    return scroll;
}

}  // namespace navo
