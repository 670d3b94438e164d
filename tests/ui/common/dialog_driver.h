// Helpers for driving modal dialogs from widget tests: act on a dialog once its modal loop runs.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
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

// The widget that has the focus after Tab is pressed in `grid` (on its current cell) of its shown,
// active window.
inline QWidget* focusAfterTab(QAbstractItemView* grid) {
    QWidget* window = grid->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return nullptr;
    grid->setFocus(Qt::OtherFocusReason);
    if (grid->model() && grid->model()->rowCount() > 0 && !grid->currentIndex().isValid())
        grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Tab);
    return QApplication::focusWidget();
}

}  // namespace navo::test
