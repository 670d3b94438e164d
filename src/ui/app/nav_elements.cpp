/*
 * Draws the parts of a navigation bar: pictures, headers with frame and caption, a header's items
 * and its two scroll arrows. A header owns its items and arrows and asks its bar for style,
 * colours, image lists and spacing; without a bar it falls back on defaults. Changes of state
 * travel the other way, from arrow to header to bar, to have the bar updated. Frame, items and
 * arrows are drawn by separate calls, and these use the elements' rectangles as they stand, so
 * layout must come before painting.
 */
#include "ui/app/nav_elements.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>

#include "ui/app/navigation_bar.h"

namespace navo {

namespace {

// An element without a bar still gets a usable palette, the application's; fontOf does the same
// for the font.
QPalette paletteOf(const OUTLOOKBAR* bar) {
    return bar ? bar->palette() : QApplication::palette();
}

QFont fontOf(const OUTLOOKBAR* bar) {
    return bar ? bar->font() : QApplication::font();
}

}  // namespace

// ---- pictures ---------------------------------------------------------------------------------

void NavImageList::draw(QPainter& p, int index, const QPoint& pos, Look look, const QColor& blend) const {
    // Counts from 0, and an index outside the list draws nothing.
    if (index < 0 || index >= count()) return;
    const QIcon& icon = icons_[static_cast<size_t>(index)];
    // The pixmap is asked for at the target's pixel ratio, so that it stays sharp on a scaled
    // screen.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    QPixmap pm = icon.pixmap(size_, dpr, look == Look::Disabled ? QIcon::Disabled : QIcon::Normal);
    if (look == Look::Blend50 && blend.isValid()) {
        // This painter must end before `pm` is drawn below, which the block's scope ensures.
        QPainter tint(&pm);
        // SourceAtop keeps the picture's own transparency, so only its visible pixels take the
        // tint. Alpha 128 of 255 is about half: black under a white blend becomes a mid grey of
        // about 128.
        tint.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor half = blend;
        half.setAlpha(128);
        tint.fillRect(pm.rect(), half);
    }
    p.drawPixmap(QRect(pos, size_), pm);
}

QRect toQRect(const WRECT& r) {
    // Both corners belong to the rectangle, as QRect counts them: LEFT 0 and RIGHT 9 give a width
    // of 10.
    return QRect(QPoint(r.LEFT, r.TOP), QPoint(r.RIGHT, r.BOTTOM));
}
QRect toQRect(const WinRect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// ---- element ----------------------------------------------------------------------------------

void OUTLOOKBARELEMENT::ENABLE() {
    enabled_ = true;
    UPDATE();
}

void OUTLOOKBARELEMENT::DISABLE() {
    enabled_ = false;
    UPDATE();
}

// Returns whether the state changed. Only a change asks for a repaint, and only of this element's
// own rectangle; without a bar the state is just recorded.
bool OUTLOOKBARELEMENT::PRESS(bool down) {
    if (down == pressed_) return false;
    pressed_ = down;
    if (OUTLOOKBAR* bar = CONTROL()) bar->update(drawnRect());
    return true;
}

void OUTLOOKBARELEMENT::fillGradient(QPainter& p, const QRect& r, const QPoint& end, const QColor& gradient,
                                     const QColor& back) const {
    QLinearGradient g(r.topLeft(), end);
    // Pressing swaps the two ends, so the same pair of colours serves both states.
    g.setColorAt(0, isPressed() ? back : gradient);
    g.setColorAt(1, isPressed() ? gradient : back);
    p.fillRect(r, g);
}

// ---- arrow ------------------------------------------------------------------------------------

void OUTLOOKBARARROW::UPDATE() {
    // An arrow knows no bar of its own and reaches it through its header, here and in CONTROL.
    if (header_) header_->UPDATE();
}

OUTLOOKBAR* OUTLOOKBARARROW::CONTROL() const {
    return header_ ? header_->CONTROL() : nullptr;
}

bool OUTLOOKBARARROW::DRAW(QPainter& p) const {
    const OUTLOOKBAR* bar = CONTROL();
    const QRect r = toQRect(AREA());
    const QPalette pal = paletteOf(bar);
    QStyle* style = bar ? bar->style() : QApplication::style();
    const bool flat = header_ && header_->STYLE() == NavStyle::QZVSTYLE;

    QStyleOption opt;
    opt.rect = r;
    opt.palette = pal;
    opt.state = QStyle::State_Enabled | (isPressed() ? QStyle::State_Sunken : QStyle::State_Raised);
    p.save();
    if (flat) {
        p.fillRect(r, isPressed() ? pal.color(QPalette::Mid) : pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::Dark));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size;
        // taking one off keeps the border inside `r`.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        style->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, bar);
    }
    QStyleOption glyph = opt;
    // The glyph sits three pixels inside the button, so a 16-pixel button leaves 10 for it, and it
    // moves one pixel right and down while pressed.
    glyph.rect = r.adjusted(3, 3, -3, -3).translated(isPressed() ? QPoint(1, 1) : QPoint());
    glyph.palette.setColor(QPalette::ButtonText, pal.color(QPalette::ButtonText));
    // The direction hangs on the symbol name alone: "_DOWN" points down, and any other name points
    // up. The header's constructor gives these names.
    style->drawPrimitive(
        NAMESYM() == QLatin1String("_DOWN") ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowUp,
        &glyph, &p, bar);
    p.restore();
    return true;
}

// ---- header -----------------------------------------------------------------------------------

OUTLOOKBARHEADER::OUTLOOKBARHEADER(QString name, QString caption, QVariant value, int imageIndex)
    : OUTLOOKBARBASE(std::move(name), std::move(caption), std::move(value)),
      upArrow_(QStringLiteral("_UP"), this),
      downArrow_(QStringLiteral("_DOWN"), this),
      imageIndex_(imageIndex) {
    // The arrows were just given a pointer to this header, so it must stay at the same address
    // while they are in use.
    const QPalette pal = QApplication::palette();
    textColor_ = pal.color(QPalette::ButtonText);
    // The hilited label is drawn on the bar's mid-grey: a deep shade of the theme's highlight keeps
    // it readable there, as the classic dark-blue highlight was.
    hiliteColor_ = pal.color(QPalette::Highlight).darker(300);
}

OUTLOOKBARHEADER::~OUTLOOKBARHEADER() = default;

// Takes ownership and returns a plain pointer for the caller's use. It stays valid when the list
// grows, since the list moves only the owning pointers and not the items.
OUTLOOKBARITEM* OUTLOOKBARHEADER::ADDITEM(std::unique_ptr<OUTLOOKBARITEM> item) {
    if (!item) return nullptr;
    item->setParentHeader(this);
    items_.push_back(std::move(item));
    // A negative value stands for a header without items; the first item added makes the list
    // start at position 1.
    if (firstVisible_ < 0) firstVisible_ = 1;
    return items_.back().get();
}

OUTLOOKBARITEM* OUTLOOKBARHEADER::GETITEM(int n) const {
    // Positions count from 1, as firstVisible_ does, so position 1 is items_[0]; anything outside
    // the range gives null.
    if (n < 1 || n > ITEMCOUNT()) return nullptr;
    return items_[static_cast<size_t>(n - 1)].get();
}

OUTLOOKBARITEM* OUTLOOKBARHEADER::GETITEMFROMSYMBOL(const QString& name) const {
    // With duplicate names the item added first is found.
    for (const auto& item : items_)
        if (item->NAMESYM() == name) return item.get();
    return nullptr;
}

bool OUTLOOKBARHEADER::SCROLLUP() {
    // Also covers a header without items, whose firstVisible_ is below 1. Only the position
    // changes here; the caller learns from the result whether to lay out and repaint.
    if (firstVisible_ <= 1) return false;
    --firstVisible_;
    return true;
}

bool OUTLOOKBARHEADER::SCROLLDOWN() {
    // Items remain beyond the last visible one, so one step down is possible. lastVisible_ is not
    // changed here and must be brought up to date before the next call.
    if (lastVisible_ < ITEMCOUNT()) {
        ++firstVisible_;
        return true;
    }
    if (lastVisible_ == ITEMCOUNT() && bar_) {
        const OUTLOOKBARITEM* last = GETITEM(ITEMCOUNT());
        const WinRect inside = bar_->GETINSIDERECT();
        // The last item counts as visible even when its lower part is cut off, and then one more
        // step is allowed. With TOP 180, height 30 and an inside bottom of 200, 210 > 200 scrolls
        // on.
        if (last && last->AREA().TOP + last->TOTALHEIGHT() > inside.bottom) {
            ++firstVisible_;
            return true;
        }
    }
    return false;
}

void OUTLOOKBARHEADER::ITEMSGRADIENTCOLOR(const QColor& c) {
    // Reaches only the items present now; one added later keeps its own colour until this is
    // called again.
    for (auto& item : items_) item->setGradientColor(c);
}

NavStyle OUTLOOKBARHEADER::STYLE() const {
    return bar_ ? bar_->STYLE() : NavStyle::STDSTYLE;
}
QColor OUTLOOKBARHEADER::BACKGROUNDCOLOR() const {
    // An invalid colour stands for "no bar", here and in the two colour getters that follow.
    return bar_ ? bar_->BACKGROUNDCOLOR() : QColor();
}
QColor OUTLOOKBARHEADER::HILITEBACKGROUNDCOLOR() const {
    return bar_ ? bar_->HILITEBACKGROUNDCOLOR() : QColor();
}
QColor OUTLOOKBARHEADER::ITEMSBACKGROUNDCOLOR() const {
    return bar_ ? bar_->ITEMSBACKGROUNDCOLOR() : QColor();
}
bool OUTLOOKBARHEADER::ISITEMSBOXED() const {
    return bar_ && bar_->ISITEMSBOXED();
}

void OUTLOOKBARHEADER::UPDATE() {
    if (bar_) bar_->UPDATE();
}

bool OUTLOOKBARHEADER::isActive() const {
    // The bar names its open header by symbol, so headers of one bar need distinct names, or
    // several would show as active.
    return bar_ && bar_->ACTIVEHEADER() == NAMESYM();
}

void OUTLOOKBARHEADER::DRAW(QPainter& p) const {
    switch (STYLE()) {
        case NavStyle::QZVSTYLE:
            DRAWQZV(p);
            break;
        case NavStyle::NEWSTYLE:
            DRAWNEW(p);
            break;
        // STDSTYLE comes here too, and with it a header that has no bar.
        default:
            DRAWSTD(p);
            break;
    }
}

void OUTLOOKBARHEADER::drawFrame(QPainter& p) const {
    const QPalette pal = paletteOf(bar_);
    const QRect r = toQRect(AREA());
    p.fillRect(r, pal.color(QPalette::Button));
    // Laid over the plain fill and under the edges, so the order of these steps matters.
    if (STYLE() == NavStyle::NEWSTYLE) DRAWGRADIENTFILLBACKGROUND(p, r, isActive());
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Mid);
    const int l = AREA().LEFT, t = AREA().TOP, rr = AREA().RIGHT, b = AREA().BOTTOM;
    p.save();
    // Light on the top and left with dark on the bottom and right looks raised; swapping them
    // while pressed looks sunken.
    p.setPen(isPressed() ? dark : light);
    p.drawLine(rr, t, l, t);
    p.drawLine(l, t, l, b);
    p.setPen(isPressed() ? light : dark);
    // Starts one pixel in, so the bottom left corner keeps the colour of the left edge.
    p.drawLine(l + 1, b, rr, b);
    p.drawLine(rr, b, rr, t);
    p.restore();
}

void OUTLOOKBARHEADER::DRAWSTD(QPainter& p) const {
    drawFrame(p);
    p.save();
    p.setFont(fontOf(bar_));
    p.setPen(QColor(0, 0, 0));
    QRect r = toQRect(AREA()).adjusted(2, 2, -2, -2);
    // The caption moves with the press, in step with the swapped edges.
    if (isPressed()) r.translate(1, 1);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(CAPTION(), Qt::ElideRight, r.width()));
    p.restore();
}

void OUTLOOKBARHEADER::DRAWQZV(QPainter& p) const {
    drawFrame(p);
    QPoint pos(AREA().LEFT + 2, AREA().TOP + 2);
    if (isPressed()) pos += QPoint(1, 1);
    if (imageIndex_ > 0 && bar_) {
        // The small pictures are preferred. drawQzvText must choose between the lists in the same
        // order, or the caption's left edge would not match the picture. imageIndex_ counts from 1
        // with 0 for no picture, so 1 draws entry 0.
        const NavImageList* list = bar_->SMALLIMAGELIST() ? bar_->SMALLIMAGELIST() : bar_->IMAGELIST();
        if (list)
            list->draw(p, imageIndex_ - 1, pos,
                       ISENABLED() ? NavImageList::Look::Normal : NavImageList::Look::Disabled);
    }
    drawQzvText(p);
}

void OUTLOOKBARHEADER::DRAWNEW(QPainter& p) const {
    // The same drawing serves both styles, because drawFrame checks the style itself and adds the
    // gradient for NEWSTYLE.
    DRAWQZV(p);
}

void OUTLOOKBARHEADER::drawQzvText(QPainter& p) const {
    QRect r = toQRect(AREA());
    if (imageIndex_ > 0 && bar_) {
        if (bar_->SMALLIMAGELIST())
            r.setLeft(r.left() + bar_->SMALLIMAGEWIDTH());
        else if (bar_->IMAGELIST())
            r.setLeft(r.left() + bar_->IMAGEWIDTH());
    }
    QFont font = fontOf(bar_);
    if (isActive()) font.setWeight(QFont::ExtraBold);
    r.adjust(2, 2, -2, -2);
    if (isPressed()) r.translate(1, 1);
    // The open header's heavier letters must not cut its caption at the bar's usual width: a caption
    // that does not fit is set a little smaller (down to three quarters) before it is shortened.
    // (A few pixels to spare: the painter's measure of the text can differ from this one by rounding.)
    for (int step = 0; step < 5 && QFontMetrics(font).horizontalAdvance(CAPTION()) > r.width() - 4; ++step) {
        // pointSizeF is not positive for a font sized in pixels, so 9 points is taken as the
        // start. Five steps of 0.94 bring 9 points down to about 6.6.
        const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 9.0;
        font.setPointSizeF(size * 0.94);
    }
    p.save();
    p.setFont(font);
    p.setPen(ISENABLED() ? textColor_ : paletteOf(bar_).color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(CAPTION(), Qt::ElideRight, r.width()));
    p.restore();
}

bool OUTLOOKBARHEADER::DRAWGRADIENTFILLBACKGROUND(QPainter& p, const QRect& r, bool hilite) const {
    // A pressed header takes the hilite colour as well, and fillGradient then also swaps the ends
    // of the left-to-right run.
    const QColor back = (hilite || isPressed()) ? HILITEBACKGROUNDCOLOR() : ITEMSBACKGROUNDCOLOR();
    fillGradient(p, r, r.topRight(), gradientColor_, back);
    return true;
}

bool OUTLOOKBARHEADER::DRAWITEMS(QPainter& p, const WinRect& inside, const QString& hilited) const {
    // Nothing to draw counts as success.
    if (!bar_ || firstVisible_ < 1) return true;
    int y = inside.top + bar_->ITEMTOPSPACE();
    for (int n = firstVisible_; n <= ITEMCOUNT(); ++n) {
        const OUTLOOKBARITEM* item = GETITEM(n);
        // A pressed item is not drawn as hilited. The empty test keeps items with an empty name
        // from matching when nothing is hilited.
        item->DRAW(p, !hilited.isEmpty() && item->NAMESYM() == hilited && !item->isPressed());
        // `y` only decides when to stop; it is not passed to the items. With top 0, top space 5,
        // height 40 and spacing 10 it reaches 55, so a bottom of 50 ends the loop after the first
        // item. An item cut off by the bottom edge is still drawn.
        y += item->TOTALHEIGHT() + bar_->ITEMSPACING();
        if (y > inside.bottom) break;
    }
    return true;
}

bool OUTLOOKBARHEADER::DRAWARROWS(QPainter& p) const {
    // Each arrow has its own flag, so both, one or neither may be drawn.
    if (isUpArrow_) upArrow_.DRAW(p);
    if (isDownArrow_) downArrow_.DRAW(p);
    return true;
}

}  // namespace navo
