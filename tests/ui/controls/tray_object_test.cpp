/*
 * Checks the tray object where no notification area exists: its icon, tooltip and message are read
 * back, and a user's clicks are imitated by emitting the signal of the Qt tray icon. While it has
 * a window, an activation comes out as the object's own signal with a message number and a mouse
 * code.
 */
#include "ui/controls/tray_object.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

#include "ui/common/icons.h"

namespace navo {
namespace {

TEST(TrayObject, TakesTheWindowsIconAndCaptionAndIsNotShownOffscreen) {
    QWidget w;
    w.setWindowTitle(QString(100, QLatin1Char('x')));
    w.setWindowIcon(programIcon());
    QZVTRAYOBJECT tray(&w);
    EXPECT_FALSE(tray.ICON().isNull());
    // The caption of 100 characters is cut to 63 for the tooltip.
    EXPECT_EQ(tray.TOOLTIP().size(), 63);
    EXPECT_EQ(tray.MESSAGE(), kTrayDefaultMessage);
    tray.SHOW();
    EXPECT_FALSE(tray.ISVISIBLE());  // the offscreen platform has no notification area
    tray.HIDE();
    EXPECT_FALSE(tray.ISVISIBLE());
}

TEST(TrayObject, ActivationsReachTheWindowAsMouseMessages) {
    QWidget w;
    QZVTRAYOBJECT tray(&w, programIcon(), "NAVO", 0x8005);
    QSignalSpy spy(&tray, &QZVTRAYOBJECT::activated);
    const std::pair<QSystemTrayIcon::ActivationReason, unsigned> cases[] = {
        {QSystemTrayIcon::Trigger, 0x0202},
        {QSystemTrayIcon::DoubleClick, 0x0203},
        {QSystemTrayIcon::Context, 0x0205}};
    for (const auto& [reason, mouse] : cases) {
        emit tray.trayIcon().activated(reason);
        ASSERT_FALSE(spy.isEmpty());
        // Takes the signal off the spy, so that the next case starts empty and the check after the
        // loop sees just the activation made without a window.
        const auto args = spy.takeLast();
        EXPECT_EQ(args.at(0).toUInt(), 0x8005u);
        EXPECT_EQ(args.at(1).toUInt(), mouse);
    }
    tray.setWINDOW(nullptr);
    emit tray.trayIcon().activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(spy.isEmpty());
}

}  // namespace
}  // namespace navo
