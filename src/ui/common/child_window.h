// Opening a child window of a known class and getting its content back, new or already open; closing
// one after its question.
#pragma once

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QString>

#include <functional>

#include "ui/common/window_host.h"

namespace navo {

// Opens the child window `name` as `WindowHost::openChildWindow` does, made as a `W` on `host` when it
// is not open, and gives back its content: the new window, or the open one shown again; null when none.
template <typename W>
W* openChildOf(WindowHost& host, const QString& name, ChildShow show) {
    W* created = nullptr;
    QMdiSubWindow* sub = host.openChildWindow(
        name, [&host, &created] { return created = new W(host); }, show);
    if (!created && sub) created = qobject_cast<W*>(sub->widget());
    return created;
}

// A window's close: asks `mayClose` (the save question) unless the window is already `closing`, and
// keeps the window open when it answers no; a close that goes ahead marks the window as closing.
inline void closeAfterAsking(QCloseEvent* event, bool& closing, const std::function<bool()>& mayClose) {
    if (!closing && !mayClose()) {
        event->ignore();
        return;
    }
    closing = true;
    event->accept();
}

}  // namespace navo
