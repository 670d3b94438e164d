// The program's event filters on the running application (keys in every dialog and menu): each one
// installed once and owned by the application.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace navo {

// Installs one `Filter` (a QObject made with the application as its parent) on the running application;
// called again, nothing new.
template <class Filter>
void installApplicationFilter() {
    auto* app = QCoreApplication::instance();
    if (!app || app->findChild<Filter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    app->installEventFilter(new Filter(app));
}

}  // namespace navo
