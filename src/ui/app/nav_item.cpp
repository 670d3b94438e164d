// Items of the navigation bar: measuring, hit testing and drawing in the three styles.
#include <QApplication>
#include <QPainter>

#include "ui/app/nav_elements.h"
#include "ui/app/navigation_bar.h"

namespace navo {

// An item knows its bar only through its header, so this is null while the item has no header or
// the header has no bar. The methods below therefore test the result and fall back to application
// defaults.
OUTLOOKBAR* OUTLOOKBARITEM::CONTROL() const {
    return header_ ? header_->CONTROL() : nullptr;
}

void OUTLOOKBARITEM::UPDATE() {
    if (header_) header_->UPDATE();
}

WinRect OUTLOOKBARITEM::insideRect() const {
    const OUTLOOKBAR* bar = CONTROL();
    return bar ? bar->GETINSIDERECT() : WinRect{};
}

// Sums the picture area, the gap and the label: an area height of 32, a spacing of 3 and a label
// height of 14 give 49. Without a caption the label area is left out, since layout does not
// refresh it for such an item.
int OUTLOOKBARITEM::TOTALHEIGHT() const {
    int h = AREA().HEIGHT();
    if (!CAPTION().isEmpty()) {
        const OUTLOOKBAR* bar = CONTROL();
        h += (bar ? bar->LABELSPACING() : 3) + LABELAREA().height();
    }
    return h;
}

bool OUTLOOKBARITEM::HITTEST(const QPoint& p) const {
    const WinRect in = insideRect();
    // The last shown item may reach below the items area, because layout places it before it
    // notices the overflow. Without this test its hidden part would still answer to the mouse.
    if (!WRECT(in.left, in.top, in.right, in.bottom).POINTINSIDE(p)) return false;
    WRECT picture = AREA().CLONE();
    const bool hasLabel = !CAPTION().isEmpty();
    // Stretching the picture down to the label makes the gap between them part of the item. With a
    // picture on rows 100 to 132 and a label starting at 135, rows 133 and 134 hit as well.
    if (hasLabel) picture.BOTTOM = LABELAREA().top();
    return picture.POINTINSIDE(p) || (hasLabel && LABELAREA().pointInside(p));
}

// Builds the strip behind the item across the whole items area, not just behind the picture. For
// an area with edges 0 and 199, RIGHT becomes 198, and the one-pixel growth gives -1 to 199, so
// the last column is covered; the clip in DRAW cuts off what sticks out.
QRect OUTLOOKBARITEM::band(bool withLabel) const {
    const WinRect in = insideRect();
    WRECT r = AREA().CLONE();
    r.LEFT = 0;
    r.RIGHT = (in.right - in.left) - 1;
    if (withLabel && !CAPTION().isEmpty()) r.BOTTOM = LABELAREA().bottom();
    return toQRect(r).adjusted(-1, -1, 1, 1);
}

// Joins the label to the band, because the repaint after a press must reach everything that the
// drawing methods touch, whichever style is in use.
QRect OUTLOOKBARITEM::drawnRect() const {
    QRect r = band(true);
    if (!CAPTION().isEmpty()) r = r.united(toQRect(label_));
    return r.adjusted(-1, -1, 1, 1);
}

void OUTLOOKBARITEM::DRAW(QPainter& p, bool hilite) const {
    // Nothing an item draws falls outside the items area, and the painter is left as it was.
    const WinRect in = insideRect();
    p.save();
    // Intersecting narrows a clip the caller has already set; replacing it could let the item
    // paint where the caller had forbidden it.
    p.setClipRect(toQRect(in), Qt::IntersectClip);
    // An item without a header has no style to ask for and is drawn in the standard one.
    switch (header_ ? header_->STYLE() : NavStyle::STDSTYLE) {
        case NavStyle::QZVSTYLE:
            DRAWQZV(p, hilite);
            break;
        case NavStyle::NEWSTYLE:
            DRAWNEW(p, hilite);
            break;
        default:
            DRAWSTD(p, hilite);
            break;
    }
    p.restore();
}

bool OUTLOOKBARITEM::DRAWBACKGROUND(QPainter& p, const QRect& r) const {
    p.fillRect(r, header_ ? header_->BACKGROUNDCOLOR() : QColor());
    return true;
}

bool OUTLOOKBARITEM::DRAWHILITEBACKGROUND(QPainter& p, const QRect& r) const {
    p.fillRect(r, header_ ? header_->HILITEBACKGROUNDCOLOR() : QColor());
    return true;
}

bool OUTLOOKBARITEM::DRAWGRADIENTFILLBACKGROUND(QPainter& p, const QRect& r, bool hilite) const {
    if (!header_) return true;
    // A pressed item takes the hilite colour even when `hilite` is false, so it stands out
    // although the bar does not draw pressed items as hilited.
    const QColor back =
        (hilite || isPressed()) ? header_->HILITEBACKGROUNDCOLOR() : header_->ITEMSBACKGROUNDCOLOR();
    // Ending at the bottom-left corner makes the gradient run straight down.
    fillGradient(p, r, r.bottomLeft(), gradientColor_, back);
    if (header_->ISITEMSBOXED()) {
        p.save();
        p.setPen(QColor(0, 0, 0));
        p.setBrush(Qt::NoBrush);
        // QPainter strokes a rectangle's right and bottom edges one pixel beyond the QRect. With a
        // band from -1 to 199 the rectangle spans 0 to 198, and its side lines fall on columns 0
        // and 199, both inside the items area.
        p.drawRect(QRect(QPoint(r.left() + 1, r.top() - 1), QPoint(r.right() - 1, r.bottom())));
        p.restore();
    }
    return true;
}

// Shows the state with a one-pixel frame just outside the picture: `first` colours the top and
// left edges, `second` the bottom and right ones. Dark over light looks sunken, light over dark
// looks raised, and an idle item's frame has the header's background colour. Pressed wins over
// hilited.
void OUTLOOKBARITEM::DRAWSTD(QPainter& p, bool hilite) const {
    const OUTLOOKBAR* bar = CONTROL();
    const QPalette pal = bar ? bar->palette() : QApplication::palette();
    const int l = AREA().LEFT - 1, t = AREA().TOP - 1, r = AREA().RIGHT + 1, b = AREA().BOTTOM + 1;
    QColor first, second;
    if (isPressed()) {
        first = QColor(0, 0, 0);
        second = pal.color(QPalette::Light);
    } else if (hilite) {
        first = pal.color(QPalette::Light);
        second = QColor(0, 0, 0);
    } else {
        first = second = header_ ? header_->BACKGROUNDCOLOR() : pal.color(QPalette::Window);
    }
    p.save();
    p.setPen(first);
    p.drawLine(r, t, l, t);
    p.drawLine(l, t, l, b);
    p.setPen(second);
    p.drawLine(l, b, r, b);
    p.drawLine(r, b, r, t);
    // Picture numbers start at 1 and the list counts from 0, so the default number 0 becomes -1,
    // which draws nothing.
    if (bar && bar->IMAGELIST())
        bar->IMAGELIST()->draw(p, imageIndex_ - 1, AREA().ORIGIN(), NavImageList::Look::Normal);
    if (!CAPTION().isEmpty()) {
        p.setFont(bar ? bar->font() : QApplication::font());
        p.setPen(QColor(255, 255, 255));
        p.drawText(toQRect(label_), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, CAPTION());
    }
    p.restore();
}

void OUTLOOKBARITEM::DRAWQZV(QPainter& p, bool hilite) const {
    const OUTLOOKBAR* bar = CONTROL();
    const QPalette pal = bar ? bar->palette() : QApplication::palette();
    const QRect r = band(true);
    if (hilite)
        DRAWHILITEBACKGROUND(p, r);
    else
        DRAWBACKGROUND(p, r);
    QPoint pos = AREA().ORIGIN();
    // Only the picture moves down when pressed; the caption keeps its place.
    if (isPressed()) pos.ry() += 1;
    if (bar && bar->IMAGELIST()) {
        // Disabled is tested before hilited, here and for the caption, so a disabled item keeps
        // its grey look under the mouse even though its band is drawn hilited.
        const NavImageList::Look look = !ISENABLED() ? NavImageList::Look::Disabled
                                        : hilite     ? NavImageList::Look::Blend50
                                                     : NavImageList::Look::Normal;
        bar->IMAGELIST()->draw(p, imageIndex_ - 1, pos, look, pal.color(QPalette::Highlight));
    }
    if (!CAPTION().isEmpty()) {
        // Works on a copy of the font, so the underline does not stay on the bar's own font.
        QFont font = bar ? bar->font() : QApplication::font();
        QColor color;
        if (!ISENABLED()) {
            color = pal.color(QPalette::Disabled, QPalette::WindowText);
        } else if (hilite) {
            font.setUnderline(true);
            color = header_ ? header_->HILITECOLOR() : pal.color(QPalette::Highlight);
        } else {
            color = header_ ? header_->TEXTCOLOR() : pal.color(QPalette::ButtonText);
        }
        p.save();
        p.setFont(font);
        p.setPen(color);
        p.drawText(toQRect(label_), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, CAPTION());
        p.restore();
    }
}

void OUTLOOKBARITEM::DRAWNEW(QPainter& p, bool hilite) const {
    const OUTLOOKBAR* bar = CONTROL();
    const QPalette pal = bar ? bar->palette() : QApplication::palette();
    // The band leaves out the label's bottom because in this style the layout puts the label
    // beside the picture, within the item's own area.
    DRAWGRADIENTFILLBACKGROUND(p, band(false), hilite);
    if (bar && bar->IMAGELIST())
        bar->IMAGELIST()->draw(p, imageIndex_ - 1, AREA().ORIGIN(),
                               ISENABLED() ? NavImageList::Look::Normal : NavImageList::Look::Disabled);
    if (!CAPTION().isEmpty()) {
        QFont font = bar ? bar->font() : QApplication::font();
        font.setWeight(QFont::Bold);
        QColor color;
        if (!ISENABLED())
            color = pal.color(QPalette::Disabled, QPalette::WindowText);
        else if (hilite)
            color = header_ ? header_->HILITECOLOR() : pal.color(QPalette::Highlight);
        else
            color = header_ ? header_->TEXTCOLOR() : pal.color(QPalette::ButtonText);
        p.save();
        p.setFont(font);
        p.setPen(color);
        p.drawText(toQRect(label_), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, CAPTION());
        p.restore();
    }
}

}  // namespace navo
