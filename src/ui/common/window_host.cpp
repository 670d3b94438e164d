/*
 * Climbs from a widget through its parents until one is a host itself or can name its host.
 */
#include "ui/common/window_host.h"

#include <QWidget>

namespace navo {

WindowHost* hostOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* host = dynamic_cast<WindowHost*>(w)) return host;
        if (auto* window = dynamic_cast<HostedWindow*>(w)) return &window->host();
    }
    return nullptr;
}

}  // namespace navo
