// Helpers for driving modal dialogs from widget tests: act on a dialog once its modal loop runs.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace navo::test {

// Runs `act` with the first modal widget of type T that becomes active (polled every 10 ms).
template <class T>
void whenModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// The child of `parent` of type T whose text is `text`; nullptr when there is none.
template <class T>
T* childWithText(QWidget* parent, const QString& text) {
    for (T* c : parent->findChildren<T*>())
        if (c->text() == text) return c;
    return nullptr;
}

}  // namespace navo::test
