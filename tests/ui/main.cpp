// Test entry for widget tests: one QApplication for the whole run, on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>
#include <QtGlobal>

#include <array>
#include <string>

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

QtMessageHandler previousHandler = nullptr;

void failOnThreadMisuse(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler) previousHandler(type, context, message);
    if (type != QtWarningMsg && type != QtCriticalMsg) return;
    const std::string text = message.toStdString();
    for (const char* misuse : kThreadMisuse)
        if (text.find(misuse) != std::string::npos) ADD_FAILURE() << "Qt: " << text;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    previousHandler = qInstallMessageHandler(failOnThreadMisuse);
    return RUN_ALL_TESTS();
}
