// Every child window on a small screen: with the main window as large as a laptop's screen (1024x768) or
// an old one's (800x600), each button the window shows is reached, by the scroll bars of the window's
// contents and by the focus (Tab, a refusal), which scrolls the button into view.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <string>

#include "app/program_commands.h"
#include "ui/common/scrolled_contents.h"
#include "window_walk.h"

namespace navo {
namespace {

class ChildWindowReach : public test::WindowWalk {
  protected:
    ChildWindowReach() { startShell(programCommands()); }

    // Closes every child window and opens the one the shell's command `opener` opens: its widget.
    QWidget* openOnly(const char* opener) {
        shell->CLOSEWINDOWSEXIST();
        QApplication::processEvents();
        EXPECT_TRUE(shell->runCommand(opener));
        QApplication::processEvents();
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
};

// The shell's commands that open each of its child windows.
constexpr const char* kWindowOpeners[] = {"YM_GIRIS",    "BM_GIRIS",     "BMO_GIRIS",     "AMAT_GIRIS",
                                          "YMG_GIRIS",   "BM_BMO_GIRIS", "YM_YMG_GIRIS",  "KMPKTPENCERE",
                                          "YM_BM_GIRIS", "MANUEL_COZUM", "NRCSAMPLEFEED", "NASEMSAMFEED",
                                          "RM_YAZIM",    "RM_BMEDITWIN"};

TEST_F(ChildWindowReach, EveryButtonOfEveryChildWindowIsReachedOnASmallScreen) {
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        shell->resize(screen);
        QApplication::processEvents();
        for (const char* opener : kWindowOpeners) {
            SCOPED_TRACE(std::string(opener) + " at " + std::to_string(screen.width()) + "x" +
                         std::to_string(screen.height()));
            QWidget* window = openOnly(opener);
            ASSERT_NE(window, nullptr);
            QScrollArea* scroll = scrolledContentsOf(*window);
            ASSERT_NE(scroll, nullptr);
            int buttons = 0;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (!button->isVisibleTo(window) || button->size().isEmpty()) continue;
                ++buttons;
                const std::string name =
                    button->text().toStdString() + " " + button->objectName().toStdString();
                // By the scroll bars: from the far corner of the contents back to the button.
                scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                scroll->ensureWidgetVisible(button);
                QApplication::processEvents();
                EXPECT_FALSE(button->visibleRegion().isEmpty()) << name;
                // By the focus: a button that Tab stops at is scrolled into view as it takes the focus,
                // from whichever end of the contents hides it.
                if (!button->isEnabled() || !(button->focusPolicy() & Qt::TabFocus)) continue;
                button->clearFocus();
                const auto scrollTo = [scroll](bool end) {
                    for (QScrollBar* bar : {scroll->horizontalScrollBar(), scroll->verticalScrollBar()})
                        bar->setValue(end ? bar->maximum() : 0);
                    QApplication::processEvents();
                };
                scrollTo(false);
                if (!button->visibleRegion().isEmpty()) scrollTo(true);
                button->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                if (button->hasFocus()) {
                    EXPECT_FALSE(button->visibleRegion().isEmpty()) << name << " by Tab";
                }
            }
            EXPECT_GT(buttons, 0);
        }
    }
}

// The NASEM window at 800x600: its contents are larger than the window, which scrolls them, and Tab goes
// on from the total intake box to "BM İhtiyaçlarını Aktar", scrolled into view on its way.
TEST_F(ChildWindowReach, TheNasemWindowsTransferButtonIsReachedByTabAt800x600) {
    shell->resize(800, 600);
    QApplication::processEvents();
    QWidget* window = openOnly("NASEMSAMFEED");
    ASSERT_NE(window, nullptr);
    QScrollArea* scroll = scrolledContentsOf(*window);
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    QAbstractButton* transfer = nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->text().remove('&') == QString::fromUtf8("BM İhtiyaçlarını Aktar")) transfer = b;
    ASSERT_NE(transfer, nullptr);
    scroll->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    // Tab from the window's first stop until the button has the focus, or every stop has been passed.
    window->setFocus();
    QWidget* first = QApplication::focusWidget();
    for (int i = 0; i < 200 && QApplication::focusWidget() != transfer; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        if (i > 0 && QApplication::focusWidget() == first) break;
    }
    if (transfer->isEnabled()) {
        ASSERT_EQ(QApplication::focusWidget(), transfer);
        EXPECT_FALSE(transfer->visibleRegion().isEmpty());
    }
}

// Where on `bar` a press lands on `control` (its track beyond the handle, or the handle), in the
// coordinates of the top-level window that holds it.
QPoint pointOn(QScrollBar& bar, QStyle::SubControl control) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    const QRect r = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, control, &bar);
    return bar.mapTo(bar.window(), r.center());
}

// The scroll bars of every window larger than its area at 800x600 move its contents and leave them
// there: a click on one bar's track and a drag of the other's handle scroll as far as they say, never
// back to the box that has the focus, and neither resets the other bar; the focus stays where it was.
// Tab from there still brings the next box into view.
TEST_F(ChildWindowReach, TheScrollBarsScrollAndTheContentsStayWhereTheyWereScrolled) {
    shell->resize(800, 600);
    QApplication::processEvents();
    int scrolled = 0;
    for (const char* opener : kWindowOpeners) {
        SCOPED_TRACE(opener);
        QWidget* window = openOnly(opener);
        ASSERT_NE(window, nullptr);
        QScrollArea* scroll = scrolledContentsOf(*window);
        ASSERT_NE(scroll, nullptr);
        QScrollBar* vertical = scroll->verticalScrollBar();
        QScrollBar* horizontal = scroll->horizontalScrollBar();
        if (vertical->maximum() == 0 && horizontal->maximum() == 0) continue;
        ++scrolled;
        QWindow* top = shell->windowHandle();
        ASSERT_NE(top, nullptr);
        vertical->setValue(0);
        horizontal->setValue(0);
        QApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && window->isAncestorOf(focused));
        for (QScrollBar* bar : {vertical, horizontal}) {
            if (bar->maximum() == 0 || !bar->isVisible()) continue;
            QScrollBar* other = bar == vertical ? horizontal : vertical;
            const int otherBefore = other->value();
            // A click on the track beyond the handle: one page on.
            QTest::mouseClick(top, Qt::LeftButton, {}, pointOn(*bar, QStyle::SC_ScrollBarAddPage));
            QApplication::processEvents();
            const int paged = bar->value();
            EXPECT_GT(paged, 0) << (bar == vertical ? "vertical" : "horizontal");
            EXPECT_EQ(other->value(), otherBefore);
            // A drag of the handle further on.
            const QPoint handle = pointOn(*bar, QStyle::SC_ScrollBarSlider);
            const QPoint step = bar == vertical ? QPoint(0, 20) : QPoint(20, 0);
            QTest::mousePress(top, Qt::LeftButton, {}, handle);
            QTest::mouseMove(top, handle + step);
            QTest::mouseMove(top, handle + step * 2);
            QTest::mouseRelease(top, Qt::LeftButton, {}, handle + step * 2);
            QApplication::processEvents();
            if (paged < bar->maximum()) {
                EXPECT_GT(bar->value(), paged);
            }
            EXPECT_EQ(other->value(), otherBefore);
            EXPECT_EQ(QApplication::focusWidget(), focused);
        }
        // Tab from the box that has the focus, out of view now, brings the next stop into view.
        vertical->setValue(vertical->maximum());
        horizontal->setValue(horizontal->maximum());
        QApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr);
        if (scroll->widget()->isAncestorOf(next)) {
            EXPECT_FALSE(next->visibleRegion().isEmpty());
        }
    }
    EXPECT_GT(scrolled, 0);
}

}  // namespace
}  // namespace navo
