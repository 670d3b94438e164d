/*
 * Exercises OUTLOOKBAR with its headers and items through layout, hit testing, press and release,
 * scrolling, hover, styles and painting. Most cases start from a BarFixture, send Qt mouse events
 * at the centres of areas the bar has laid out, then read the bar's state or the signals caught by
 * a QSignalSpy. Each test makes its own bar or header, so none depends on another's outcome. Areas
 * move when a group opens or scrolls, so a point has to be taken after the last layout change that
 * affects it.
 */
#include "ui/app/navigation_bar.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>

using namespace navo;

namespace {

// The 32 pixel picture size feeds into expected numbers further down, such as the item height of
// 32 + 3 + label and the header height of 36.
std::shared_ptr<NavImageList> plainImages(int count) {
    auto list = std::make_shared<NavImageList>(QSize(32, 32));
    for (int i = 0; i < count; ++i) {
        QPixmap pm(32, 32);
        pm.fill(Qt::darkGreen);
        list->add(QIcon(pm));
    }
    return list;
}

// `button` is the one that caused the event and `buttons` those held after it. A release therefore
// passes Qt::NoButton for `buttons`, a drag passes Qt::NoButton for `button`, and a hover passes
// it for both. sendEvent handles the event before it returns, so results can be checked at once.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

void click(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers mods = Qt::NoModifier) {
    mouse(w, QEvent::MouseButtonPress, pos, button, button, mods);
    mouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, mods);
}

QPoint centre(const WRECT& r) {
    return toQRect(r).center();
}

// Five headers "H1".."H5" with `perHeader` items each ("H1_1", ...), all enabled, "H1" open.
struct BarFixture {
    OUTLOOKBAR bar;
    // RECALC comes last because the areas depend on the headers, the open group, the style and the
    // size set before it. Tests can then read AREA() straight away.
    explicit BarFixture(int perHeader = 3, QSize size = {150, 300}, NavStyle style = NavStyle::QZVSTYLE) {
        bar.setImageList(plainImages(4));
        for (int h = 1; h <= 5; ++h) {
            auto header =
                std::make_unique<OUTLOOKBARHEADER>(QString("H%1").arg(h), QString("Başlık %1").arg(h));
            for (int i = 1; i <= perHeader; ++i)
                header->ADDITEM(std::make_unique<OUTLOOKBARITEM>(QString("H%1_%2").arg(h).arg(i),
                                                                 QString("Öğe %1").arg(i), 1));
            bar.ADDHEADER(std::move(header));
        }
        bar.setActiveHeader("H1");
        bar.setNavStyle(style);
        bar.resize(size);
        bar.show();
        bar.RECALC();
    }
    // Finds items of the open group only; an item of a closed group gives null, which callers here
    // dereference unchecked.
    OUTLOOKBARITEM* item(const char* name) { return bar.GETITEMFROMSYMBOL(name); }
};

}  // namespace

TEST(NavigationBar, HeadersStackAroundTheOpenGroup) {
    BarFixture f;
    // Five headers of 22 pixels in a height of 300. The open H1 stays on top and the other four
    // stack at the bottom, the first at 300 - 4*22 = 212. Edges are inclusive: a width of 150 ends
    // at 149, and a header starting at 212 ends at 233.
    const int tops[] = {0, 212, 234, 256, 278};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(f.bar.header(i)->AREA(), WRECT(0, tops[i], 149, tops[i] + 21)) << i;
    }
    EXPECT_EQ(f.bar.GETINSIDERECT(), (WinRect{0, 22, 149, 211}));

    f.bar.setActiveHeader("H5");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.bar.header(i)->AREA().TOP, i * 22);
    // With the last group open all five headers lie above it, so its items start at 5*22 = 110 and
    // run to the bottom row, 299.
    EXPECT_EQ(f.bar.GETINSIDERECT(), (WinRect{0, 110, 149, 299}));

    // Height 0: headers take no room and cannot be hit.
    f.bar.setHeaderHeight(0);
    f.bar.setHeaderHeight(-5);  // ignored
    EXPECT_EQ(f.bar.HEADERHEIGHT(), 0);
    EXPECT_EQ(f.bar.GETINSIDERECT(), (WinRect{0, 0, 149, 299}));
    EXPECT_EQ(f.bar.GETHEADERFROMPOINT({10, 0}), nullptr);
}

TEST(NavigationBar, HeaderClickOpensItsGroup) {
    BarFixture f;
    QSignalSpy changed(&f.bar, &OUTLOOKBAR::OLBHEADERCHANGED);
    click(&f.bar, centre(f.bar.header(0)->AREA()));  // the open one: no change
    EXPECT_EQ(changed.count(), 0);
    // The press must be undone by the release even when the click changes nothing.
    EXPECT_FALSE(f.bar.header(0)->isPressed());

    click(&f.bar, centre(f.bar.header(2)->AREA()));
    EXPECT_EQ(f.bar.ACTIVEHEADER(), "H3");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<OUTLOOKBARHEADER*>(), f.bar.header(2));
    // H1 and H2 stay above the opened H3, so it moves up to 2*22 = 44.
    EXPECT_EQ(f.bar.header(2)->AREA().TOP, 44);
    EXPECT_NE(f.bar.GETITEMFROMSYMBOL("H3_1"), nullptr);

    // A disabled header cannot be opened; press on one header and release on another does nothing.
    f.bar.header(3)->DISABLE();
    click(&f.bar, centre(f.bar.header(3)->AREA()));
    mouse(&f.bar, QEvent::MouseButtonPress, centre(f.bar.header(4)->AREA()));
    mouse(&f.bar, QEvent::MouseButtonRelease, centre(f.bar.header(0)->AREA()), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.bar.ACTIVEHEADER(), "H3");
    EXPECT_EQ(changed.count(), 1);
}

TEST(NavigationBar, ItemClicksFollowPressAndRelease) {
    BarFixture f;
    QSignalSpy clicked(&f.bar, &OUTLOOKBAR::OLBITEMCLICKED);
    QSignalSpy changed(&f.bar, &OUTLOOKBAR::OLBITEMCHANGED);
    const QPoint a = centre(f.item("H1_1")->AREA());
    const QPoint b = centre(f.item("H1_2")->AREA());
    // A point inside the item area but near its left and bottom edges (x 2, y 211 - 2 = 209),
    // where no item lies.
    const QPoint away = {2, f.bar.GETINSIDERECT().bottom - 2};

    click(&f.bar, a);
    click(&f.bar, a);
    EXPECT_EQ(clicked.count(), 2);
    // OLBITEMCLICKED comes with each full click, OLBITEMCHANGED only when the selection moves. The
    // second click on H1_1 adds a click but no change; going to H1_2 and back adds two of both,
    // giving 4 and 3.
    EXPECT_EQ(changed.count(), 1);
    click(&f.bar, b);
    click(&f.bar, a);
    EXPECT_EQ(clicked.count(), 4);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(f.bar.selectedItem(), "H1_1");

    // Press on A, release on B: nothing.
    mouse(&f.bar, QEvent::MouseButtonPress, a);
    EXPECT_TRUE(f.item("H1_1")->isPressed());
    mouse(&f.bar, QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicked.count(), 4);
    // The pressed look belongs to the item that took the press, and a release over another item
    // must still clear it.
    EXPECT_FALSE(f.item("H1_1")->isPressed());

    // Drag off the item (drawn released) and back on (pressed again), release: a click.
    mouse(&f.bar, QEvent::MouseButtonPress, a);
    // The left button stays held during the move, which makes this a drag and not a hover.
    mouse(&f.bar, QEvent::MouseMove, away, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(f.item("H1_1")->isPressed());
    mouse(&f.bar, QEvent::MouseMove, a, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(f.item("H1_1")->isPressed());
    mouse(&f.bar, QEvent::MouseButtonRelease, a, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicked.count(), 5);
    EXPECT_EQ(clicked.last()[0].value<OUTLOOKBARITEM*>()->NAMESYM(), "H1_1");
    EXPECT_TRUE(f.bar.pressedItem().isEmpty());
}

TEST(NavigationBar, ClicksThatDoNothing) {
    BarFixture f;
    QSignalSpy clicked(&f.bar, &OUTLOOKBAR::OLBITEMCLICKED);
    const QPoint a = centre(f.item("H1_1")->AREA());
    // Shift, Ctrl or the right button each keep a press on an enabled item from counting as a
    // click.
    click(&f.bar, a, Qt::LeftButton, Qt::ShiftModifier);
    click(&f.bar, a, Qt::LeftButton, Qt::ControlModifier);
    click(&f.bar, a, Qt::RightButton);
    f.item("H1_2")->DISABLE();
    click(&f.bar, centre(f.item("H1_2")->AREA()));
    // While the open header itself is disabled its items take no press.
    f.bar.header(0)->DISABLE();
    click(&f.bar, a);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(f.bar.pressedItem().isEmpty());
}

TEST(NavigationBar, ItemHitTestAndHeight) {
    BarFixture f;
    OUTLOOKBARITEM* item = f.item("H1_1");
    const WRECT area = item->AREA();
    const BoundingBox label = item->LABELAREA();
    EXPECT_EQ(area.HEIGHT(), 32);
    // The total is the picture, a gap of 3 pixels and the label. The label's height varies with
    // its text, so it is read from the layout and not fixed here.
    EXPECT_EQ(item->TOTALHEIGHT(), 32 + 3 + label.height());
    EXPECT_EQ(label.top(), area.BOTTOM + 3);
    // The gap between picture and label belongs to the item; beside the picture at the label's
    // height, outside the label, does not.
    EXPECT_TRUE(item->HITTEST({area.LEFT + 5, area.BOTTOM + 2}));
    EXPECT_FALSE(item->HITTEST({area.RIGHT + 40, label.top() + 1}));
    // `extent` is the label's far corner, not its size, so the mean of the two x values is the
    // middle of the label.
    EXPECT_TRUE(item->HITTEST({(label.origin.x() + label.extent.x()) / 2, label.top() + 1}));

    // An item with an empty caption that belongs to no header and was never laid out has no
    // height.
    OUTLOOKBARITEM bare("X", "", 1);
    EXPECT_EQ(bare.TOTALHEIGHT(), 0);
}

TEST(NavigationBar, ArrowsScrollOneItemAtATime) {
    // Eight items need at least 8 * (32 + 3) = 280 pixels before their labels are counted, while
    // the open group has rows 22 to 211. The group has to overflow and show its down arrow.
    BarFixture f(8, {150, 300});
    OUTLOOKBARHEADER* h = f.bar.GETACTIVEHEADER();
    ASSERT_TRUE(h->ISDOWNARROW());
    EXPECT_FALSE(h->ISUPARROW());
    EXPECT_LT(h->LASTVISIBLEITEM(), 8);
    // An item cut off by the header below cannot be hit there: the header takes the press.
    const QPoint onHeader2 = centre(f.bar.header(1)->AREA());
    EXPECT_EQ(f.bar.GETITEMFROMPOINT(onHeader2), nullptr);

    int scrolls = 0;
    // The limit of 10 ends the loop if the arrow never goes away, so a scrolling error fails the
    // check below and does not hang the run.
    while (h->ISDOWNARROW() && scrolls < 10) {
        click(&f.bar, centre(h->DOWNARROW()->AREA()));
        ++scrolls;
        // One click moves the first visible item by exactly one: after three clicks it is item 4.
        EXPECT_EQ(h->FIRSTVISIBLEITEM(), 1 + scrolls);
        EXPECT_TRUE(h->ISUPARROW());
    }
    EXPECT_LT(scrolls, 10);
    EXPECT_EQ(h->LASTVISIBLEITEM(), 8);
    const OUTLOOKBARITEM* last = h->GETITEM(8);
    // Scrolling ends once the bottom of item 8, label included, is no lower than the group's area.
    // SCROLLDOWN then refuses to go further.
    EXPECT_LE(last->AREA().TOP + last->TOTALHEIGHT(), f.bar.GETINSIDERECT().bottom);
    EXPECT_FALSE(f.bar.SCROLLDOWN());

    // Each group keeps its own scroll position.
    click(&f.bar, centre(f.bar.header(1)->AREA()));
    EXPECT_EQ(f.bar.GETACTIVEHEADER()->FIRSTVISIBLEITEM(), 1);
    click(&f.bar, centre(f.bar.header(0)->AREA()));
    EXPECT_EQ(h->FIRSTVISIBLEITEM(), 1 + scrolls);

    click(&f.bar, centre(h->UPARROW()->AREA()));
    // The position was 1 + scrolls, so one step up gives scrolls. The last item is cut off again,
    // which brings the down arrow back.
    EXPECT_EQ(h->FIRSTVISIBLEITEM(), scrolls);
    EXPECT_TRUE(h->ISDOWNARROW());
}

TEST(NavigationBar, HoverHilitesTheItemUnderThePointer) {
    BarFixture f;
    const QPoint a = centre(f.item("H1_1")->AREA());
    // No button is held, so the move only hovers.
    mouse(&f.bar, QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.bar.hilitedItem(), "H1_1");
    mouse(&f.bar, QEvent::MouseMove, centre(f.item("H1_2")->AREA()), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.bar.hilitedItem(), "H1_2");
    mouse(&f.bar, QEvent::MouseMove, centre(f.bar.header(1)->AREA()), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(f.bar.hilitedItem().isEmpty());
    // Disabled items hilite too (they show it in their own look); leaving the bar clears it.
    f.item("H1_1")->DISABLE();
    mouse(&f.bar, QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(f.bar.hilitedItem(), "H1_1");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&f.bar, &leave);
    EXPECT_TRUE(f.bar.hilitedItem().isEmpty());
}

TEST(NavigationBar, HeaderItemListAndScrolling) {
    OUTLOOKBARHEADER h("H", "Başlık");
    // Without items there is no visible range and both ends are -1. The first ADDITEM sets the
    // start to 1, and later ones leave it there.
    EXPECT_EQ(h.FIRSTVISIBLEITEM(), -1);
    EXPECT_EQ(h.LASTVISIBLEITEM(), -1);
    OUTLOOKBARITEM* first = h.ADDITEM(std::make_unique<OUTLOOKBARITEM>("A", "bir", 1));
    EXPECT_EQ(h.FIRSTVISIBLEITEM(), 1);
    // A repeated symbol is accepted. Both items stay in the list, but a lookup by symbol returns
    // the one added first.
    h.ADDITEM(std::make_unique<OUTLOOKBARITEM>("A", "iki", 2));
    h.ADDITEM(std::make_unique<OUTLOOKBARITEM>("C", "üç", 3));
    EXPECT_EQ(h.FIRSTVISIBLEITEM(), 1);
    // Item numbers run from 1 to the count, here 3, so 0 and 4 both give null.
    EXPECT_EQ(h.GETITEM(0), nullptr);
    EXPECT_EQ(h.GETITEM(4), nullptr);
    EXPECT_EQ(h.GETITEM(1), first);
    EXPECT_EQ(h.GETITEMFROMSYMBOL("A"), first);
    EXPECT_EQ(h.GETITEMFROMSYMBOL("Z"), nullptr);
    EXPECT_EQ(first->HEADER(), &h);

    // Already at item 1, SCROLLUP returns false and leaves the position alone.
    EXPECT_FALSE(h.SCROLLUP());
    EXPECT_EQ(h.FIRSTVISIBLEITEM(), 1);
    h.setFirstVisibleItem(3);
    EXPECT_TRUE(h.SCROLLUP());
    EXPECT_EQ(h.FIRSTVISIBLEITEM(), 2);

    // Press state changes only once.
    EXPECT_TRUE(first->PRESS(true));
    EXPECT_FALSE(first->PRESS(true));
    EXPECT_TRUE(first->PRESS(false));
    EXPECT_FALSE(first->PRESS(false));
}

TEST(NavigationBar, ScrollDownWhenTheLastItemIsCutOff) {
    BarFixture f(8);
    OUTLOOKBARHEADER* h = f.bar.GETACTIVEHEADER();
    // Put the last item exactly at the bottom, then one pixel below it.
    h->setLastVisibleItem(8);
    OUTLOOKBARITEM* last = h->GETITEM(8);
    last->setArea(WRECT(0, 0, 32, 32));
    last->setLabelArea({QPoint(0, 35), QPoint(32, 50)});
    const int total = last->TOTALHEIGHT();
    EXPECT_EQ(total, 32 + 3 + 15);
    // The inside area ends at 211 and the item is 50 high, so top is 161 and the item ends at 211,
    // which still fits. One pixel lower it ends at 212, counts as cut off, and the scroll goes
    // ahead.
    const int top = f.bar.GETINSIDERECT().bottom - total;
    last->setArea(WRECT(0, top, 32, top + 32));
    const int first = h->FIRSTVISIBLEITEM();
    EXPECT_FALSE(h->SCROLLDOWN());
    last->setArea(WRECT(0, top + 1, 32, top + 33));
    EXPECT_TRUE(h->SCROLLDOWN());
    EXPECT_EQ(h->FIRSTVISIBLEITEM(), first + 1);
}

TEST(NavigationBar, InsertHeaderOrderAndImageHeight) {
    OUTLOOKBAR bar;
    bar.resize(120, 200);
    bar.ADDHEADER(std::make_unique<OUTLOOKBARHEADER>("A", "a"));
    // An unknown anchor name puts the header at the end, so B follows A. C then goes before A,
    // LAST goes to the end, and D lands before LAST.
    bar.INSERTHEADER(std::make_unique<OUTLOOKBARHEADER>("B", "b"), "NOSUCH");
    bar.INSERTHEADER(std::make_unique<OUTLOOKBARHEADER>("C", "c"), "A");
    bar.ADDHEADER(std::make_unique<OUTLOOKBARHEADER>("LAST", "l"));
    bar.ADDHEADER(std::make_unique<OUTLOOKBARHEADER>("D", "d"));  // goes before the header named LAST
    QStringList order;
    for (int i = 0; i < bar.headerCount(); ++i) order << bar.header(i)->NAMESYM();
    EXPECT_EQ(order, QStringList({"C", "A", "B", "D", "LAST"}));
    EXPECT_EQ(bar.header(0)->CONTROL(), &bar);

    EXPECT_EQ(bar.HEADERHEIGHT(), 22);
    // The header asks for image 1 while the bar has no image list, so there is no picture to make
    // room for and the height stays at 22.
    bar.ADDHEADER(std::make_unique<OUTLOOKBARHEADER>("P", "p", QVariant(), 1));  // no images yet
    EXPECT_EQ(bar.HEADERHEIGHT(), 22);
    bar.setImageList(plainImages(2));
    bar.ADDHEADER(std::make_unique<OUTLOOKBARHEADER>("Q", "q", QVariant(), 1));
    // The 32 pixel picture plus 4 gives 36. The height belongs to the whole bar, and adding R,
    // which has no picture, does not shrink it.
    EXPECT_EQ(bar.HEADERHEIGHT(), 36);
    bar.ADDHEADER(std::make_unique<OUTLOOKBARHEADER>("R", "r"));
    EXPECT_EQ(bar.HEADERHEIGHT(), 36);
}

TEST(NavigationBar, StylesAndThemeChange) {
    BarFixture f;
    // Fixed colours are set first so that their replacement by palette colours can be seen.
    f.bar.setBackgroundColor(QColor(127, 127, 127));
    f.bar.setHiliteBackgroundColor(QColor(127, 127, 127));
    QEvent theme(QEvent::ThemeChange);
    QApplication::sendEvent(&f.bar, &theme);
    // The event itself only starts the one-second timer; the colours are reread when TIMER runs.
    // Calling it directly spares the test the wait.
    EXPECT_TRUE(f.bar.themeTimer().isActive());
    EXPECT_EQ(f.bar.themeTimer().interval(), 1000);
    f.bar.TIMER();  // what the timer runs
    EXPECT_EQ(f.bar.BACKGROUNDCOLOR(), f.bar.palette().color(QPalette::Button));
    EXPECT_EQ(f.bar.HILITEBACKGROUNDCOLOR(), f.bar.palette().color(QPalette::Button));

    f.bar.setNavStyle(NavStyle::NEWSTYLE);
    EXPECT_EQ(f.bar.ITEMSPACING(), 0);
    EXPECT_TRUE(f.bar.ISITEMSBOXED());
    EXPECT_EQ(f.bar.HILITEBACKGROUNDCOLOR(), QColor(238, 149, 21));
    EXPECT_EQ(f.bar.BACKGROUNDCOLOR(), f.bar.ITEMSBACKGROUNDCOLOR());
    EXPECT_EQ(f.item("H1_1")->GRADIENTCOLOR(), QColor(255, 255, 255));
    f.bar.setNavStyle(NavStyle::STDSTYLE);
    EXPECT_EQ(f.bar.ITEMSPACING(), 0);
    EXPECT_TRUE(f.bar.ISITEMSBOXED());
    // Choosing this style brings the grey back, although TIMER and NEWSTYLE had both replaced it.
    EXPECT_EQ(f.bar.BACKGROUNDCOLOR(), QColor(127, 127, 127));

    // The lowest byte is red and the third is blue: 0x00FF8040 gives red 0x40, green 0x80 and blue
    // 0xFF.
    EXPECT_EQ(rgbToColor(0x00FF8040u), QColor(0x40, 0x80, 0xFF));
}

TEST(NavigationBar, SetItemCaptionAndLookupsThatFindNothing) {
    BarFixture f;
    // SETITEMCAPTION reaches into closed groups: H1 is open, yet an item of H3 is renamed.
    // GETITEMFROMSYMBOL, checked below, stays within the open group.
    f.bar.SETITEMCAPTION("H3_2", "Yeni");
    EXPECT_EQ(f.bar.GETHEADERFROMSYMBOL("H3")->GETITEMFROMSYMBOL("H3_2")->CAPTION(), "Yeni");
    f.bar.SETITEMCAPTION("NONE", "x");                    // nothing happens
    EXPECT_EQ(f.bar.GETITEMFROMSYMBOL("H3_2"), nullptr);  // not in the open group
    // An unknown name is not ignored but leaves the bar with no open group. Scrolling, hit testing
    // and clicking must all cope with that.
    f.bar.setActiveHeader("NOSUCH");
    EXPECT_EQ(f.bar.GETACTIVEHEADER(), nullptr);
    EXPECT_FALSE(f.bar.SCROLLDOWN());
    EXPECT_EQ(f.bar.GETITEMFROMPOINT({75, 60}), nullptr);
    // Nothing is checked afterwards; the click passes if the handlers get through it with no
    // active header.
    click(&f.bar, {75, 60});
}

TEST(NavigationBar, EveryStylePaintsWithoutLeavingState) {
    for (NavStyle style : {NavStyle::STDSTYLE, NavStyle::QZVSTYLE, NavStyle::NEWSTYLE}) {
        BarFixture f(8, {150, 300}, style);
        f.item("H1_2")->DISABLE();
        mouse(&f.bar, QEvent::MouseMove, centre(f.item("H1_1")->AREA()), Qt::NoButton, Qt::NoButton);
        // The grab below thus meets a hilited, a disabled and a pressed item in one picture. Only
        // the image size is checked, so this shows that each style can paint these states, not how
        // they look.
        mouse(&f.bar, QEvent::MouseButtonPress, centre(f.item("H1_3")->AREA()));
        const QImage img = f.bar.grab().toImage();
        EXPECT_EQ(img.size(), QSize(150, 300));
        mouse(&f.bar, QEvent::MouseButtonRelease, centre(f.item("H1_3")->AREA()), Qt::LeftButton,
              Qt::NoButton);
    }
}

namespace {

// Whether two colours differ by at most a few steps in each channel (the ends of a gradient are
// sampled a few pixels in from its edges).
bool closeTo(QColor a, QColor b) {
    // The limit holds for each channel by itself: 238 against 220 passes with a difference of 18,
    // while 238 against 210 fails with 28.
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
           std::abs(a.blue() - b.blue()) <= 24;
}

}  // namespace

TEST(NavigationBar, GradientStyleRunsAcrossHeadersAndDownItemsAndTurnsWhenPressed) {
    BarFixture f(3, {150, 300}, NavStyle::NEWSTYLE);
    const OUTLOOKBARHEADER* header = f.bar.header(1);
    const QRect h = toQRect(header->AREA());
    const QColor headerEnd = header->GRADIENTCOLOR();
    const QColor back = header->ITEMSBACKGROUNDCOLOR();
    QImage img = f.bar.grab().toImage();
    // At rest a header starts at the left in its gradient colour and ends at the right in the
    // items' background colour. Both samples lie 3 pixels in from the edge.
    EXPECT_TRUE(closeTo(img.pixelColor(h.left() + 3, h.center().y()), headerEnd));
    EXPECT_TRUE(closeTo(img.pixelColor(h.right() - 3, h.center().y()), back));

    const QRect i = toQRect(f.item("H1_1")->AREA());
    const QColor itemEnd = f.item("H1_1")->GRADIENTCOLOR();
    const QColor itemBack = f.bar.header(0)->ITEMSBACKGROUNDCOLOR();
    // Items run from top to bottom, so both samples share one column near the right edge and
    // differ only in height.
    EXPECT_TRUE(closeTo(img.pixelColor(i.right() - 3, i.top() + 2), itemEnd));
    EXPECT_TRUE(closeTo(img.pixelColor(i.right() - 3, i.bottom() - 2), itemBack));

    // Pressed, a header runs from its highlight colour to its own colour.
    mouse(&f.bar, QEvent::MouseButtonPress, centre(header->AREA()));
    // The first picture predates the press, so a new one is needed. It must be taken before the
    // release, which opens the group and moves this header away from h.
    img = f.bar.grab().toImage();
    EXPECT_TRUE(closeTo(img.pixelColor(h.left() + 3, h.center().y()), header->HILITEBACKGROUNDCOLOR()));
    // The header's own colour, at the left end when at rest, is now at the right end.
    EXPECT_TRUE(closeTo(img.pixelColor(h.right() - 3, h.center().y()), headerEnd));
    mouse(&f.bar, QEvent::MouseButtonRelease, centre(header->AREA()), Qt::LeftButton, Qt::NoButton);
}
