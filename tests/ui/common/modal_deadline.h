// The deadline of every test that waits on a modal dialog or a popup menu. A test answers its dialogs
// from a timer (`whenModal`, `QTimer::singleShot`); when the answer misses (the dialog came later than
// the timer looked, or the answer did not close it), `exec` would wait for a user for ever and the run
// would hang. The watch installed for the whole run fails the running test instead, naming the dialog,
// and closes it, so that `exec` returns and the run goes on.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <string>

namespace navo::test {

// How long a modal dialog may wait for its answer, in seconds: NAVO_TEST_MODAL_SECONDS, else 60
// (a test's timer answers within milliseconds; the rest is room for a loaded machine).
inline int modalDeadlineSeconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("NAVO_TEST_MODAL_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 60;
}

// The name a failure gives a waiting widget: its class and its title.
inline std::string waitingWidgetName(const QWidget* w) {
    std::string name = w->metaObject()->className();
    if (!w->windowTitle().isEmpty()) name += " \"" + w->windowTitle().toStdString() + "\"";
    return name;
}

// Watches the top modal widget and the open popup menu; one that is still open after the deadline fails
// the running test and is closed (a dialog rejected, a menu closed).
class ModalDeadline {
  public:
    explicit ModalDeadline(int seconds = modalDeadlineSeconds()) : limitMs_(qint64(seconds) * 1000) {
        timer_.setInterval(250);
        QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
        timer_.start();
    }

  private:
    void check() {
        QWidget* top = QApplication::activePopupWidget();
        if (!top) top = QApplication::activeModalWidget();
        if (top != watched_ || !top) {
            watched_ = top;
            since_.start();
            return;
        }
        if (since_.elapsed() < limitMs_) return;
        ADD_FAILURE() << waitingWidgetName(top) << " still waited for an answer after " << limitMs_ / 1000
                      << " s: the test's answer missed it; closed so that the run goes on";
        watched_ = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->done(QDialog::Rejected);
        else
            top->close();
    }

    qint64 limitMs_;
    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer since_;
};

}  // namespace navo::test
