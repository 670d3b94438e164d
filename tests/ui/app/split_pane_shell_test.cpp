/*
 * Checks how a shell window divides its client area between a left pane, a bottom pane, the split
 * bars and an MDI area. Most cases start from one fixture, a shown 950 by 520 shell with a
 * pixel-mode left pane, then change a setting or drag a bar and compare rectangles. A drag is
 * either an offset handed straight to the shell or mouse events sent to the bar. The last test
 * clicks through the panel inside the pane until its command signal arrives.
 */
#include "ui/app/split_pane_shell.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>

#include "ui/app/navigation_bar.h"
#include "ui/app/navigation_bar_dialog.h"

using namespace navo;

namespace {

// The event is delivered synchronously, so a test can check the widget straight after the call.
// The button argument is the one that changed and buttons are those still held: none are left on a
// release.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The shell as the program sets it up: the navigation panel on the left, 158 pixels, pixel mode.
struct ShellFixture {
    QZVSPLITSHELLWINDOW shell;
    ShellFixture(QSize size = {950, 520}) {
        shell.resize(size);
        shell.setLeftPane(new OKOLBARDLG(&shell));
        shell.setLeftSizePixel(158);
        shell.setPosType(QZVSPLITSHELLWINDOW::PosType::PIXEL);
        shell.setCanResizeLeftPane(true);
        shell.setShowLeftPane(true);
        shell.show();
    }
    QRect left() const { return shell.LEFTPANE()->geometry(); }
    QRect mdi() const { return shell.mdiArea()->geometry(); }
};

}  // namespace

TEST(SplitPaneShell, LeftPaneBarAndMdiAreaShareTheClientArea) {
    ShellFixture f;
    const int bar = QZVSPLITBAR::kThickness;
    EXPECT_EQ(f.left(), QRect(0, 0, 158, 520));
    EXPECT_EQ(f.shell.verticalBar()->geometry(), QRect(158, 0, bar, 520));
    EXPECT_EQ(f.mdi(), QRect(158 + bar, 0, 950 - 158 - bar, 520));
    EXPECT_NE(f.shell.GETOBDLG(), nullptr);
    // The panel keeps a margin of 2 pixels on each side: 158 - 4 = 154 and 520 - 4 = 516.
    EXPECT_EQ(f.shell.GETOBDLG()->bar()->geometry(), QRect(2, 2, 154, 516));

    // Pixel mode: a resize keeps the pane's width.
    f.shell.resize(700, 400);
    EXPECT_EQ(f.left(), QRect(0, 0, 158, 400));
    // QRect::right() is left + width - 1, hence 699 for a shell 700 wide.
    EXPECT_EQ(f.mdi().right(), 699);

    // Percent mode: the width follows the shell.
    f.shell.setPosType(QZVSPLITSHELLWINDOW::PosType::PERCENT);
    f.shell.setLeftSizePercent(20);
    EXPECT_EQ(f.left().width(), 140);
    f.shell.resize(1000, 400);
    EXPECT_EQ(f.left().width(), 200);
}

TEST(SplitPaneShell, ToolbarAndStatusBarTakeTheirRoom) {
    ShellFixture f;
    f.shell.addToolBar(new QToolBar(&f.shell));
    f.shell.setStatusBar(new QStatusBar(&f.shell));
    f.shell.show();
    // The main window lays out its new bars through posted events, which must run before the
    // heights are read.
    QApplication::processEvents();
    const QWidget* client = f.shell.centralWidget();
    EXPECT_EQ(f.left().height(), client->height());
    EXPECT_EQ(f.mdi().height(), client->height());
    EXPECT_LT(client->height(), 520);
}

TEST(SplitPaneShell, HiddenOrFixedPanes) {
    ShellFixture f;
    f.shell.setShowLeftPane(false);
    EXPECT_FALSE(f.shell.LEFTPANE()->isVisibleTo(&f.shell));
    EXPECT_EQ(f.mdi(), QRect(0, 0, 950, 520));
    EXPECT_TRUE(f.shell.setShowLeftPane(true));
    EXPECT_EQ(f.left().width(), 158);

    f.shell.setCanResizeLeftPane(false);
    EXPECT_EQ(f.left().width(), 158);
    // A fixed pane gives up its bar, so the MDI area starts at 158 with no gap.
    EXPECT_EQ(f.shell.verticalBar()->width(), 0);
    EXPECT_FALSE(f.shell.verticalBar()->isVisibleTo(&f.shell));
    EXPECT_EQ(f.mdi().left(), 158);

    QZVSPLITSHELLWINDOW bare;
    EXPECT_FALSE(bare.setShowLeftPane(true));  // no pane yet
    EXPECT_FALSE(bare.SHOWLEFTPANE());
    EXPECT_EQ(bare.GETOBDLG(), nullptr);
}

TEST(SplitPaneShell, DragEndsResizeTheLeftPane) {
    ShellFixture f;
    struct Case {
        int offset;
        int width;
    };
    // The rows share one shell, so each starts from the width the row before it left and their
    // order matters. 200 - 250 = -50, 200 - 200 = 0 and 200 + 751 = 951 leave the pane at 200; 200
    // + 750 = 950 is taken, and 950 - 800 gives 150.
    const Case cases[] = {
        {0, 158},     // press and release in place
        {42, 200},    // wider
        {-250, 200},  // beyond the left edge: refused
        {-200, 200},  // exactly to 0: refused
        {751, 200},   // beyond the right edge: refused
        {750, 950},   // the whole client width is accepted
        {-800, 150},
    };
    for (const auto& c : cases) {
        f.shell.ONVERTSPLITBARMOVE(c.offset);
        EXPECT_EQ(f.left().width(), c.width) << c.offset;
    }
    EXPECT_EQ(f.shell.LEFTSIZEPIXEL(), 150);
    EXPECT_EQ(f.shell.LEFTSIZEPERCENT(), 150 * 100 / 950);
}

TEST(SplitPaneShell, PercentModeComesToRestOnAWholePercentage) {
    QZVSPLITSHELLWINDOW shell;
    shell.resize(947, 500);
    shell.setLeftPane(new QWidget);
    shell.setShowLeftPane(true);
    shell.show();
    EXPECT_EQ(shell.leftSize(), 189);  // 20 % of 947, truncated
    // Even a zero offset recomputes the percentage from the pixels: 189 * 100 / 947 truncates to
    // 19, and 19 % of 947 truncates to 179, so the pane narrows by 10 pixels.
    shell.ONVERTSPLITBARMOVE(0);
    EXPECT_EQ(shell.LEFTSIZEPERCENT(), 19);
    EXPECT_EQ(shell.leftSize(), 179);
}

TEST(SplitPaneShell, DraggingTheBarWithTheMouse) {
    ShellFixture f;
    QZVSPLITBAR* bar = f.shell.verticalBar();
    mouse(bar, QEvent::MouseButtonPress, {2, 100}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(bar->isDragging());
    mouse(bar, QEvent::MouseMove, {32, 100}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(bar->trackingOffset(), 30);
    EXPECT_EQ(f.left().width(), 158);  // nothing moves before the release
    // The release position decides, not the last move: 42 - 2 = 40, and 158 + 40 = 198.
    mouse(bar, QEvent::MouseButtonRelease, {42, 100}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(f.left().width(), 198);
    EXPECT_EQ(f.mdi().left(), 198 + QZVSPLITBAR::kThickness);
}

TEST(SplitPaneShell, BottomPaneRunsUnderTheLeftPane) {
    ShellFixture f;
    f.shell.setBottomPane(new QWidget);
    f.shell.setBottomSizePixel(100);
    f.shell.setShowBottomPane(true);
    const int bar = QZVSPLITBAR::kThickness;
    // The pane's top is 520 - 100 = 420 and its bar lies directly above, so the left pane loses
    // both heights.
    EXPECT_EQ(f.shell.BOTTOMPANE()->geometry(), QRect(0, 420, 950, 100));
    EXPECT_EQ(f.shell.horizontalBar()->geometry(), QRect(0, 420 - bar, 950, bar));
    EXPECT_EQ(f.left().height(), 420 - bar);
    f.shell.ONHORZSPLITBARMOVE(-20);  // dragged up: taller
    EXPECT_EQ(f.shell.BOTTOMPANE()->height(), 120);
}

TEST(SplitPaneShell, ThePanelInTheLeftPaneRunsTheShellsCommands) {
    QZVSPLITSHELLWINDOW shell;
    shell.resize(950, 700);
    auto* panel = new OKOLBARDLG(&shell);
    int priceLists = 0;
    QObject::connect(panel, &OKOLBARDLG::itemCommand,
                     [&](const QString& c) { priceLists += c == "HMFIATLIST"; });
    shell.setLeftPane(panel);
    shell.setLeftSizePixel(158);
    shell.setPosType(QZVSPLITSHELLWINDOW::PosType::PIXEL);
    shell.setShowLeftPane(true);
    shell.show();
    OUTLOOKBAR* bar = shell.GETOBDLG()->bar();
    const QPoint header = toQRect(bar->GETHEADERFROMSYMBOL("VERI_RAPOR")->AREA()).center();
    mouse(bar, QEvent::MouseButtonPress, header, Qt::LeftButton, Qt::LeftButton);
    mouse(bar, QEvent::MouseButtonRelease, header, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(bar->ACTIVEHEADER(), "VERI_RAPOR");
    // The item's rectangle is read only once its header is active, so that the click uses the
    // item's position in that state.
    const QPoint item = toQRect(bar->GETITEMFROMSYMBOL("HMFIATLIST")->AREA()).center();
    mouse(bar, QEvent::MouseButtonPress, item, Qt::LeftButton, Qt::LeftButton);
    mouse(bar, QEvent::MouseButtonRelease, item, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(priceLists, 1);
}
