/*
 * Lays out, paints and runs the mouse handling of a bar of stacked headers, of which the active
 * one shows its items between the headers above and below it. RECALC places the headers and
 * derives the items area, then RECALCITEMS and RECALCARROWS fill that area; painting and hit
 * testing read the rectangles they leave behind. A press stores the name of the element under the
 * pointer, moves toggle its pressed look, and the release compares names again to decide whether
 * it was a click. Signals and scrolling come last, once the press has been forgotten. Names are
 * looked up afresh each time, and item names only within the active header.
 */
#include "ui/app/navigation_bar.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace navo {

// The lowest byte is red, then green, then blue, and the top byte is ignored: 0x5FC2F7 gives red
// 247, green 194, blue 95.
QColor rgbToColor(unsigned colorRef) {
    return QColor(static_cast<int>(colorRef & 0xFFu), static_cast<int>((colorRef >> 8) & 0xFFu),
                  static_cast<int>((colorRef >> 16) & 0xFFu));
}

namespace {

// The gradient style's items background: every channel 20 % brighter (fraction dropped), a channel
// of 0 becomes 20.
QColor brightened(const QColor& c) {
    // Integer division leaves channels 1 to 4 unchanged, 100 becomes 120, and 230 would become 276
    // and is capped at 255.
    auto up = [](int v) { return v == 0 ? 20 : std::min(255, v + v * 2 / 10); };
    return QColor(up(c.red()), up(c.green()), up(c.blue()));
}

}  // namespace

OUTLOOKBAR::OUTLOOKBAR(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends move events only while a button is held, and hover would never
    // see the pointer.
    setMouseTracking(true);
    // Promises Qt that each paint covers the whole widget; DRAWBACKGROUND keeps that promise by
    // filling it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hiliteBackground_ = palette().color(QPalette::Button);
    // Starting a running timer begins its second again, so a burst of theme changes ends in a
    // single TIMER call.
    themeTimer_.setSingleShot(true);
    themeTimer_.setInterval(1000);
    connect(&themeTimer_, &QTimer::timeout, this, [this] { TIMER(); });
    setNavStyle(NavStyle::STDSTYLE);
}

OUTLOOKBAR::~OUTLOOKBAR() = default;

// ---- properties -------------------------------------------------------------------------------

NavStyle OUTLOOKBAR::setNavStyle(NavStyle style) {
    // Set before the switch because the setters called for the gradient style lay out the bar at
    // once and read the style. Taking a style overwrites the background colour set by hand, and
    // the spacing and boxing of the gradient style stay in force when another style follows.
    style_ = style;
    const QPalette pal = palette();
    switch (style) {
        case NavStyle::STDSTYLE:
            background_ = QColor(127, 127, 127);
            break;
        case NavStyle::QZVSTYLE:
            background_ = pal.color(QPalette::Button);
            hiliteBackground_ = pal.color(QPalette::Button);
            break;
        case NavStyle::NEWSTYLE:
            itemsBackground_ = brightened(pal.color(QPalette::Highlight));
            background_ = itemsBackground_;
            hiliteBackground_ = QColor(238, 149, 21);
            // Only headers already present are recoloured; headers and items created later start
            // with these same colours by default.
            for (auto& h : headers_) {
                h->setGradientColor(QColor(247, 194, 95));
                h->ITEMSGRADIENTCOLOR(QColor(255, 255, 255));
            }
            setItemSpacing(0);
            setIsItemsBoxed(true);
            break;
    }
    RECALC();
    update();
    return style_;
}

// Lays out but does not repaint, so the caller has to call update(), as the mouse release does.
void OUTLOOKBAR::setActiveHeader(const QString& name) {
    if (name == activeHeader_) return;
    activeHeader_ = name;
    RECALC();
}

void OUTLOOKBAR::setImageList(std::shared_ptr<const NavImageList> list) {
    imageList_ = std::move(list);
    RECALC();
    update();
}

void OUTLOOKBAR::setSmallImageList(std::shared_ptr<const NavImageList> list) {
    smallImageList_ = std::move(list);
    RECALC();
    update();
}

void OUTLOOKBAR::setBackgroundColor(const QColor& c) {
    background_ = c;
    update();
}

void OUTLOOKBAR::setItemsBackgroundColor(const QColor& c) {
    itemsBackground_ = c;
    update();
}

void OUTLOOKBAR::setIsItemsBoxed(bool on) {
    itemsBoxed_ = on;
    update();
}

void OUTLOOKBAR::setHeaderHeight(int h) {
    // Zero is allowed: the headers then take no room and DRAWHEADERS leaves them out.
    if (h < 0) return;
    headerHeight_ = h;
    RECALC();
    update();
}

void OUTLOOKBAR::setItemTopSpace(int v) {
    itemTopSpace_ = v;
    RECALC();
    update();
}

void OUTLOOKBAR::setItemSpacing(int v) {
    itemSpacing_ = v;
    RECALC();
    update();
}

// ---- headers and lookups ----------------------------------------------------------------------

OUTLOOKBARHEADER* OUTLOOKBAR::ADDHEADER(std::unique_ptr<OUTLOOKBARHEADER> header) {
    return INSERTHEADER(std::move(header), QStringLiteral("LAST"));
}

OUTLOOKBARHEADER* OUTLOOKBAR::INSERTHEADER(std::unique_ptr<OUTLOOKBARHEADER> header, const QString& before) {
    if (!header) return nullptr;
    header->setOutlookBar(this);
    OUTLOOKBARHEADER* added = header.get();
    // When no header has the name `before`, the search stops at the end and the header is
    // appended. ADDHEADER relies on this with "LAST", so a header that is itself named "LAST"
    // would have new ones inserted in front of it.
    auto at =
        std::find_if(headers_.begin(), headers_.end(), [&](const auto& h) { return h->NAMESYM() == before; });
    headers_.insert(at, std::move(header));
    // A header with a picture needs the picture's height plus 4: for 16 pixels a height of 18
    // grows to 20. The height is shared by all headers and is never reduced here.
    if (added->IMAGEINDEX() > 0) {
        const int needed = (smallImageList_ ? SMALLIMAGEHEIGHT() : IMAGEHEIGHT()) + 4;
        if (headerHeight_ < needed) setHeaderHeight(needed);
    }
    RECALC();
    update();
    return added;
}

// Counts from 0, unlike a header's GETITEM, which counts from 1.
OUTLOOKBARHEADER* OUTLOOKBAR::header(int index) const {
    if (index < 0 || index >= headerCount()) return nullptr;
    return headers_[static_cast<size_t>(index)].get();
}

OUTLOOKBARHEADER* OUTLOOKBAR::GETHEADERFROMSYMBOL(const QString& name) const {
    for (const auto& h : headers_)
        if (h->NAMESYM() == name) return h.get();
    return nullptr;
}

OUTLOOKBARHEADER* OUTLOOKBAR::GETHEADERFROMPOINT(const QPoint& p) const {
    for (const auto& h : headers_)
        if (h->HITTEST(p)) return h.get();
    return nullptr;
}

OUTLOOKBARITEM* OUTLOOKBAR::GETITEMFROMPOINT(const QPoint& p) const {
    if (activeHeader_.isEmpty()) return nullptr;
    const OUTLOOKBARHEADER* h = GETACTIVEHEADER();
    if (!h || h->ITEMCOUNT() < 1 || h->LASTVISIBLEITEM() < h->FIRSTVISIBLEITEM()) return nullptr;
    // Only the shown range is tested, since items outside it keep rectangles from an earlier
    // layout and could match by mistake.
    for (int n = std::max(1, h->FIRSTVISIBLEITEM()); n <= h->LASTVISIBLEITEM(); ++n) {
        OUTLOOKBARITEM* item = h->GETITEM(n);
        if (item && item->HITTEST(p)) return item;
    }
    return nullptr;
}

// Searches the active header alone, so a pressed or hilited name finds nothing once another header
// without such an item is active.
OUTLOOKBARITEM* OUTLOOKBAR::GETITEMFROMSYMBOL(const QString& name) const {
    const OUTLOOKBARHEADER* h = GETACTIVEHEADER();
    return h ? h->GETITEMFROMSYMBOL(name) : nullptr;
}

void OUTLOOKBAR::SETITEMCAPTION(const QString& itemName, const QString& caption) {
    // Looks through all headers, shown or not, and changes only the first item with that name. The
    // layout is redone because a longer caption may wrap and push later items down.
    for (const auto& h : headers_) {
        if (OUTLOOKBARITEM* item = h->GETITEMFROMSYMBOL(itemName)) {
            item->setCaption(caption);
            RECALC();
            update();
            return;
        }
    }
}

// ---- layout -----------------------------------------------------------------------------------

void OUTLOOKBAR::RECALC() {
    const int n = headerCount();
    if (n == 0) return;
    const int H = headerHeight_;
    const int clientRight = width();
    const int clientBottom = height();
    bool activeSeen = false;
    // Headers up to and including the active one stack from the top, the rest from the bottom.
    // With three headers of height 20, a bar 300 high and the second one active, the tops are 0,
    // 20 and 280, and the items area covers rows 40 to 279. If no header is active, all stack from
    // the top and the items area keeps its old value. Nothing here may call update(): paintEvent
    // runs this method, and each paint would ask for another.
    for (int i = 1; i <= n; ++i) {
        OUTLOOKBARHEADER* h = headers_[static_cast<size_t>(i - 1)].get();
        const int top = activeSeen ? clientBottom - (n + 1 - i) * H : (i - 1) * H;
        h->AREA().SETRECT(0, top, clientRight - 1, top + H - 1);
        if (!activeSeen && h->NAMESYM() == activeHeader_) {
            activeSeen = true;
            inside_ = {0, top + H, clientRight - 1, clientBottom - (n - i) * H - 1};
            // Items go first, because their layout sets the arrow flags that RECALCARROWS reads.
            RECALCITEMS();
            RECALCARROWS();
        }
    }
}

void OUTLOOKBAR::RECALCITEMS() {
    OUTLOOKBARHEADER* h = GETACTIVEHEADER();
    if (!h || h->FIRSTVISIBLEITEM() <= 0) return;
    const WinRect rc = inside_;
    const bool gradient = style_ == NavStyle::NEWSTYLE;
    // The gradient style starts at a fixed left margin; the others centre the picture. With edges
    // 0 and 199 and a HORIZONTALITEMSPACE of 32, x is 167 >> 1 = 83.
    const int x = gradient ? 5 : (rc.right - rc.left - HORIZONTALITEMSPACE()) >> 1;
    int y = rc.top + itemTopSpace_;
    const QFontMetrics fm(font());
    for (int n = h->FIRSTVISIBLEITEM(); n <= h->ITEMCOUNT(); ++n) {
        OUTLOOKBARITEM* item = h->GETITEM(n);
        const WRECT area = gradient ? WRECT(x, y, rc.right - 5, y + IMAGEHEIGHT())
                                    : WRECT(x, y, x + IMAGEWIDTH(), y + IMAGEHEIGHT());
        item->setArea(area);
        if (!item->CAPTION().isEmpty()) {
            WRECT label;
            if (gradient) {
                label = area;
                // Starts the text 10 pixels to the right of the picture, which itself begins at 5.
                label.LEFT = IMAGEWIDTH() + 15;
                y += LABELSPACING();
            } else {
                // The caption wraps at the width of the items area and is centred under the picture.
                const int top = y + IMAGEHEIGHT() + LABELSPACING();
                // The great height lets the caption wrap into as many lines as it needs, and the
                // minimum width of 1 keeps the rectangle valid when the bar is very narrow.
                const QRect text =
                    fm.boundingRect(QRect(0, 0, std::max(1, rc.right - rc.left), 100000),
                                    Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, item->CAPTION());
                label = WRECT(rc.left, top, rc.left + text.width(), top + text.height());
                // Halves the free width: edges 0 and 199 with a text 59 wide give a shift of 70,
                // so the label runs from 70 to 129 with 70 left on either side.
                const int shift = (rc.right - label.RIGHT) >> 1;
                label.LEFT += shift;
                label.RIGHT += shift;
                y += text.height() + LABELSPACING();
            }
            item->setLabelArea(label.BOUNDINGBOX());
        }
        // `y` becomes the next item's top. From 42, with a text height of 14, a label spacing of
        // 3, a picture height of 32 and an item spacing of 10, it moves to 101.
        y += IMAGEHEIGHT() + itemSpacing_;
        // Recorded before the overflow test, so an item that is cut off at the bottom still counts
        // as shown and can be clicked.
        h->setLastVisibleItem(n);
        if (y > rc.bottom) break;
    }
    // The gap after the last item must not call for an arrow. With the area ending at 279, a `y`
    // of 285 and a spacing of 10, the items end at 275 and fit.
    y -= itemSpacing_;
    const int last = h->LASTVISIBLEITEM();
    // The down arrow is needed when items remain below, and also when the very last one is placed
    // but cut off.
    h->setIsDownArrow(last < h->ITEMCOUNT() || (last == h->ITEMCOUNT() && y > rc.bottom));
    h->setIsUpArrow(h->FIRSTVISIBLEITEM() > 1);
}

void OUTLOOKBAR::RECALCARROWS() {
    OUTLOOKBARHEADER* h = GETACTIVEHEADER();
    if (!h) return;
    const int c = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const WinRect in = inside_;
    // The arrow is as wide as a scroll bar and sits 5 pixels in from the corner: with a right edge
    // of 199 and an extent of 17 it runs from 177 to 194. An arrow that is not needed gets an
    // empty-initialised rectangle, which replaces its old place.
    h->SETUPARROWPOS(h->ISUPARROW() ? WinRect{in.right - c - 5, in.top + 5, in.right - 5, in.top + 5 + c}
                                    : WinRect{});
    h->SETDOWNARROWPOS(h->ISDOWNARROW()
                           ? WinRect{in.right - c - 5, in.bottom - c - 5, in.right - 5, in.bottom - 5}
                           : WinRect{});
}

bool OUTLOOKBAR::SCROLLUP() {
    OUTLOOKBARHEADER* h = GETACTIVEHEADER();
    // The header only moves its first shown item, so the items and then the arrows are laid out
    // again here. The headers keep their places and need no full RECALC. At the end of the list
    // nothing is repainted.
    if (!h || !h->SCROLLUP()) return false;
    RECALCITEMS();
    RECALCARROWS();
    update();
    return true;
}

bool OUTLOOKBAR::SCROLLDOWN() {
    OUTLOOKBARHEADER* h = GETACTIVEHEADER();
    if (!h || !h->SCROLLDOWN()) return false;
    RECALCITEMS();
    RECALCARROWS();
    update();
    return true;
}

// ---- painting ---------------------------------------------------------------------------------

void OUTLOOKBAR::paintEvent(QPaintEvent*) {
    // Layout depends on the widget's font, and changeEvent reacts only to a theme change, so a new
    // font is picked up here before anything is drawn.
    RECALC();
    QPainter p(this);
    DRAWBACKGROUND(p);
    DRAWHEADERS(p);
}

void OUTLOOKBAR::DRAWBACKGROUND(QPainter& p) const {
    p.fillRect(rect(), background_);
}

void OUTLOOKBAR::DRAWHEADERS(QPainter& p) const {
    if (headerHeight_ != 0)
        for (const auto& h : headers_) h->DRAW(p);
    const OUTLOOKBARHEADER* active = GETACTIVEHEADER();
    if (active && active->FIRSTVISIBLEITEM() > 0) {
        p.save();
        // Keeps a cut-off item from painting over the headers below. The clip is lifted again
        // before the arrows, which are drawn last because they lie on top of the items.
        p.setClipRect(toQRect(inside_));
        active->DRAWITEMS(p, inside_, hilitedItem_);
        p.restore();
        active->DRAWARROWS(p);
    }
}

void OUTLOOKBAR::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    RECALC();
}

void OUTLOOKBAR::changeEvent(QEvent* e) {
    // The style's colours come from the theme; take them again shortly after the theme changed.
    if (e->type() == QEvent::ThemeChange) themeTimer_.start();
    QWidget::changeEvent(e);
}

// ---- mouse ------------------------------------------------------------------------------------

void OUTLOOKBAR::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton || (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) return;
    const QPoint pos = e->position().toPoint();
    // Headers are tried first, then arrows, then items; an arrow overlaps the items and must win
    // there. At most one of the three names is set by a press.
    if (OUTLOOKBARHEADER* h = GETHEADERFROMPOINT(pos); h && h->ISENABLED()) {
        pressedHeader_ = h->NAMESYM();
        h->PRESS(true);
        return;
    }
    OUTLOOKBARHEADER* active = GETACTIVEHEADER();
    if (!active || !active->ISENABLED()) return;
    if (active->ISUPARROW() && active->UPARROW()->HITTEST(pos)) {
        pressedArrow_ = QStringLiteral("_UP");
        active->UPARROW()->PRESS(true);
    } else if (active->ISDOWNARROW() && active->DOWNARROW()->HITTEST(pos)) {
        pressedArrow_ = QStringLiteral("_DOWN");
        active->DOWNARROW()->PRESS(true);
    } else if (OUTLOOKBARITEM* item = GETITEMFROMPOINT(pos); item && item->ISENABLED()) {
        pressedItem_ = item->NAMESYM();
        item->PRESS(true);
    }
}

void OUTLOOKBAR::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    const QPoint pos = e->position().toPoint();
    if (e->buttons() == Qt::NoButton) {
        hover(pos);
        return;
    }
    // A held button: the pressed element looks pressed while the pointer is over it.
    if (!pressedHeader_.isEmpty()) {
        if (OUTLOOKBARHEADER* h = GETHEADERFROMSYMBOL(pressedHeader_)) {
            const OUTLOOKBARHEADER* under = GETHEADERFROMPOINT(pos);
            // The stored name stays when the pointer slides off, so sliding back presses the
            // header again. PRESS repaints only on a change, which keeps repeated moves cheap.
            h->PRESS(under && under->ISENABLED() && under->NAMESYM() == pressedHeader_);
        }
    } else if (!pressedItem_.isEmpty()) {
        if (OUTLOOKBARITEM* item = GETITEMFROMSYMBOL(pressedItem_)) {
            const OUTLOOKBARITEM* under = GETITEMFROMPOINT(pos);
            item->PRESS(under && under->ISENABLED() && under->NAMESYM() == pressedItem_);
        }
    } else if (!pressedArrow_.isEmpty()) {
        if (OUTLOOKBARHEADER* active = GETACTIVEHEADER()) {
            OUTLOOKBARARROW* arrow =
                pressedArrow_ == QLatin1String("_UP") ? active->UPARROW() : active->DOWNARROW();
            arrow->PRESS(arrow->HITTEST(pos));
        } else {
            // With no active header left there is no arrow to press, so the press is forgotten.
            pressedArrow_.clear();
        }
    }
}

void OUTLOOKBAR::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;

    OUTLOOKBARHEADER* active = GETACTIVEHEADER();
    OUTLOOKBARARROW* arrow = nullptr;
    if (!pressedHeader_.isEmpty()) {
        // The pressed look is undone before the active header can change below, because item names
        // are looked up in the active header.
        if (OUTLOOKBARHEADER* h = GETHEADERFROMSYMBOL(pressedHeader_)) h->PRESS(false);
    } else if (!pressedItem_.isEmpty()) {
        if (OUTLOOKBARITEM* item = GETITEMFROMSYMBOL(pressedItem_)) item->PRESS(false);
    } else if (!pressedArrow_.isEmpty() && active) {
        arrow = pressedArrow_ == QLatin1String("_UP") ? active->UPARROW() : active->DOWNARROW();
        arrow->PRESS(false);
    }

    const QPoint pos = e->position().toPoint();
    OUTLOOKBARHEADER* changedHeader = nullptr;
    OUTLOOKBARITEM* clicked = nullptr;
    bool itemChanged = false;
    QString arrowClick;
    if (OUTLOOKBARHEADER* h = GETHEADERFROMPOINT(pos); h && h->ISENABLED()) {
        // A click needs press and release on the same header, and a click on the active header
        // changes nothing.
        if (h->NAMESYM() == pressedHeader_ && h->NAMESYM() != activeHeader_) {
            setActiveHeader(h->NAMESYM());
            update();
            changedHeader = h;
        }
    } else if (arrow) {
        // While an arrow is held this branch is taken even if the pointer has left it, so letting
        // go over an item neither scrolls nor clicks that item.
        if (arrow->HITTEST(pos)) arrowClick = arrow->NAMESYM();
    } else if (OUTLOOKBARITEM* item = GETITEMFROMPOINT(pos);
               item && item->ISENABLED() && !pressedItem_.isEmpty() && item->NAMESYM() == pressedItem_) {
        clicked = item;
        // Clicking the selected item again still reports a click, but no change.
        if (item->NAMESYM() != selectedItem_) {
            itemChanged = true;
            selectedItem_ = item->NAMESYM();
        }
    }
    // Cleared before the signals, since a slot may open a dialog and bring new mouse events to the
    // bar before this method returns.
    pressedHeader_.clear();
    pressedItem_.clear();
    pressedArrow_.clear();

    if (changedHeader) emit OLBHEADERCHANGED(changedHeader);
    // Both signals pass the same pointer, click first and then change, so a slot of the first must
    // not delete the item.
    if (clicked) emit OLBITEMCLICKED(clicked);
    if (clicked && itemChanged) emit OLBITEMCHANGED(clicked);
    if (arrowClick == QLatin1String("_UP")) SCROLLUP();
    if (arrowClick == QLatin1String("_DOWN")) SCROLLDOWN();
}

void OUTLOOKBAR::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    // No more moves arrive once the pointer has left, so the hilite has to be removed here.
    setHilited({});
}

void OUTLOOKBAR::hover(const QPoint& pos) {
    const OUTLOOKBARITEM* item = GETHEADERFROMPOINT(pos) ? nullptr : GETITEMFROMPOINT(pos);
    setHilited(item ? item->NAMESYM() : QString());
}

void OUTLOOKBAR::setHilited(const QString& name) {
    // Hover calls this on each move, and the test avoids a repaint while the pointer stays on one
    // item.
    if (name == hilitedItem_) return;
    // update() only schedules painting, so both the old and the new place are drawn later, when
    // `hilitedItem_` already holds the new name.
    repaintItem(hilitedItem_);
    hilitedItem_ = name;
    repaintItem(hilitedItem_);
}

void OUTLOOKBAR::repaintItem(const QString& name) {
    if (name.isEmpty()) return;
    // Besides picture and label, the full width of the bar is included because two of the styles
    // colour a band across it. The margin of 2 takes in the frames drawn just outside the item's
    // area.
    if (const OUTLOOKBARITEM* item = GETITEMFROMSYMBOL(name))
        update(toQRect(item->AREA())
                   .united(toQRect(item->labelRect()))
                   .adjusted(-2, -2, 2, 2)
                   .united(QRect(0, item->AREA().TOP - 2, width(), item->TOTALHEIGHT() + 4)));
}

}  // namespace navo
