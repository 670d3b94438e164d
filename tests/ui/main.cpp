// Test entry for widget tests: one QApplication for the whole run, on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>
#include <QtGlobal>

#include <array>
#include <string>

#include "common/modal_deadline.h"

namespace {

// Qt's own warnings of GUI objects used from a thread that is not theirs. Qt carries on after them,
// but each one is a fault (a timer that never fires, a paint from a worker), so the test that caused
// it fails.
constexpr std::array kThreadMisuse = {
    "QBasicTimer can only be used with threads started with QThread",
    "Cannot create children for a parent that is in a different thread",
    "Timers cannot be started from another thread",
    "It is not safe to use pixmaps outside the GUI thread",
    "Must construct a QApplication before a QWidget",
};

// Qt's warnings of a view or a model used against its rules by our own code: an editor committed or
// closed after its view let it go (the edit may be lost), a model index of another model, a connection
// that cannot be made. Each one fails the test that caused it. The platform's own notices
// ("This plugin does not support propagateSizeHints()", "... raise()", "... grabbing the keyboard") say
// only what the offscreen platform cannot do and are left alone.
constexpr std::array kMisuse = {
    "commitData called with an editor that does not belong to this view",
    "closeEditor called with an editor that does not belong to this view",
    "QObject::connect: No such signal",
    "QObject::connect: No such slot",
    "QObject::connect: Cannot connect",
    "QMetaObject::invokeMethod: No such method",
    "index from wrong model passed to",
    "QLayout: Attempting to add QLayout",
    "QWidget::setLayout: Attempting to set QLayout",
    "QFont::setPointSize: Point size <= 0",
    "QPainter::begin: A paint device can only be painted by one painter at a time",
};

QtMessageHandler previousHandler = nullptr;

void failOnMisuse(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler) previousHandler(type, context, message);
    if (type != QtWarningMsg && type != QtCriticalMsg) return;
    const std::string text = message.toStdString();
    for (const char* misuse : kThreadMisuse)
        if (text.find(misuse) != std::string::npos) ADD_FAILURE() << "Qt: " << text;
    for (const char* misuse : kMisuse)
        if (text.find(misuse) != std::string::npos) ADD_FAILURE() << "Qt: " << text;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    previousHandler = qInstallMessageHandler(failOnMisuse);
    // A modal dialog or a popup menu that a test's answer missed fails that test instead of hanging
    // the run.
    const navo::test::ModalDeadline deadline;
    return RUN_ALL_TESTS();
}
