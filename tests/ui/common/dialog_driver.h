// Helpers for driving modal dialogs from widget tests: act on a dialog once its modal loop runs.
#pragma once

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "modal_deadline.h"

namespace navo::test {

// Runs `act` with the first modal widget of type T that becomes active (polled every 10 ms). A dialog
// that does not come within the modal deadline fails the test that is running then, and the wait ends
// (a dialog that came and was not answered is the deadline's of `ModalDeadline`).
template <class T>
void whenModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QElapsedTimer since;
    since.start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, since] {
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w && since.elapsed() < qint64(modalDeadlineSeconds()) * 1000) return;
        timer->stop();
        timer->deleteLater();
        if (w)
            act(w);
        else
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " showed within "
                          << modalDeadlineSeconds() << " s";
    });
    timer->start();
}

// Chooses `file` in the modal file dialog that opens next and accepts it. The dialog reads its folder
// after it shows, and a choice made before that may be dropped: the file is chosen once the list holds
// rows (its name typed into the name field), and chosen again on the next look while that dialog stays
// open. The answer gets the filter the
// dialog starts with. A dialog that does not come within the modal deadline fails the test.
inline std::shared_ptr<QString> chooseInFileDialog(const QString& file) {
    auto filter = std::make_shared<QString>();
    auto* timer = new QTimer;
    timer->setInterval(20);
    // The dialog this answer is for, once it came; a later dialog is another answer's.
    auto dialog = std::make_shared<std::optional<QPointer<QFileDialog>>>();
    QElapsedTimer since;
    since.start();
    QObject::connect(timer, &QTimer::timeout, [timer, file, filter, dialog, since] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog->has_value() && shown) {
            *dialog = shown;
            *filter = shown->selectedNameFilter();
        }
        const bool late = !dialog->has_value() && since.elapsed() >= qint64(modalDeadlineSeconds()) * 1000;
        if (late) ADD_FAILURE() << "no file dialog showed within " << modalDeadlineSeconds() << " s";
        if (!dialog->has_value() && !late) return;
        // Gone (accepted, or closed at the modal deadline), or not the top one now.
        if (late || shown == nullptr || shown != (*dialog)->data()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        auto* model = shown->findChild<QFileSystemModel*>();
        if (model && model->rowCount(model->index(model->rootPath())) == 0) return;
        // Typed as a user types it: `selectFile` leaves the name field alone while that field has the focus.
        shown->selectFile(file);
        if (auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(file).fileName());
        QMetaObject::invokeMethod(shown, "accept");
    });
    timer->start();
    return filter;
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
