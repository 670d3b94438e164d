// The contents of a window or dialog shown in a scroll area that fills it, so that on a small screen, or
// in a small child window, every box and button stays reachable: by the scroll bars, and by the keys, the
// control the keys move the focus to being scrolled into view.
#pragma once

class QScrollArea;
class QWidget;

namespace navo {

// Moves the layout of `owner`, with the controls in it, into a scroll area that fills `owner` and whose
// contents grow with it: the scroll bars show only while `owner` is smaller than its contents need. The
// scroll area takes no key and no Tab stop: the keys go from control to control as before, and the control
// that takes the focus by the keys (Tab, Backtab, Enter, a shortcut) or from the program (a refused box)
// is brought into view; a click, on a scroll bar or into the window, never scrolls the contents back to
// the focused control. The control that had the focus keeps it. Returns the scroll
// area (the one made before when `owner` has one already); null when `owner` has no layout.
QScrollArea* scrollContents(QWidget& owner);

// The scroll area scrollContents put `owner`'s contents in; null when it has none.
QScrollArea* scrolledContentsOf(const QWidget& owner);

}  // namespace navo
