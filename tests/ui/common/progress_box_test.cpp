#include "ui/common/progress_box.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

using navo::ACTALERT;

TEST(ProgressBox, CountsAndStops) {
    ACTALERT box;
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("İşlemler yürütülüyor. Lütfen bekleyiniz!"));
    EXPECT_EQ(box.counterLabel()->text(), QString::fromUtf8("Hazırlanıyor..."));
    EXPECT_EQ(box.stopButton()->text(), "Durdur");
    box.showCentred();
    box.COUNTER();
    EXPECT_EQ(box.counterLabel()->text(), "iterasyon: 1");
    for (int i = 0; i < 9; ++i) box.COUNTER();
    EXPECT_EQ(box.counterLabel()->text(), "iterasyon: 10");
    EXPECT_FALSE(box.LDURDUR());
    QTest::mouseClick(box.stopButton(), Qt::LeftButton);
    QTest::mouseClick(box.stopButton(), Qt::LeftButton);
    EXPECT_TRUE(box.LDURDUR());
    EXPECT_TRUE(box.isVisible());  // the stop button only raises the flag
}

TEST(ProgressBox, FileReadingTextThenCounter) {
    ACTALERT box;
    box.CAPANDMESSCHANGE();
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("İşlem mesajı..."));
    EXPECT_EQ(box.counterLabel()->text(), QString::fromUtf8("Dosya verileri okunuyor. Lütfen bekleyiniz!"));
    box.COUNTER();
    EXPECT_EQ(box.counterLabel()->text(), "iterasyon: 1");
}

TEST(ProgressBox, UserCannotCloseIt) {
    ACTALERT box;
    box.showCentred();
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    box.close();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
}

TEST(QtProgress, StopButtonSetsTheStopFlag) {
    navo::QtProgress progress;
    progress.open("", "", true);
    ASSERT_NE(progress.box(), nullptr);
    EXPECT_TRUE(progress.box()->isVisible());
    // The box blocks the program's other windows, while pending events are still handled.
    EXPECT_EQ(QApplication::activeModalWidget(), progress.box());
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    progress.counter();
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(progress.stopRequested());
    QTest::mouseClick(progress.box()->stopButton(), Qt::LeftButton);
    EXPECT_TRUE(progress.stopRequested());
    progress.close();
    EXPECT_EQ(progress.box(), nullptr);
    EXPECT_TRUE(progress.stopRequested());  // never set back
}

TEST(QtProgress, WorkThatCannotBeStoppedHasNoButton) {
    navo::QtProgress progress;
    progress.open("İşlem Mesajı...", "Matrisler şifreleniyor", false);
    EXPECT_EQ(progress.box()->stopButton(), nullptr);
    EXPECT_EQ(progress.box()->windowTitle(), QString::fromUtf8("İşlem Mesajı..."));
    progress.counter();
    EXPECT_EQ(progress.box()->counterLabel()->text(), "iterasyon: 1");
    EXPECT_FALSE(progress.stopRequested());
}

TEST(NoticeBox, DefaultTextAndImmediateChange) {
    navo::ALERT box;
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("İşlem Mesajı..."));
    EXPECT_EQ(box.messageLabel()->text(), QString::fromUtf8("İşlemler yürütülüyor. Lütfen Bekleyiniz..."));
    box.showCentred();
    box.AMESS("Yedekleniyor");
    EXPECT_EQ(box.messageLabel()->text(), "Yedekleniyor");
}
