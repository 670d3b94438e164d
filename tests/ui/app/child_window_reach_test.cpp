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

}  // namespace
}  // namespace navo
