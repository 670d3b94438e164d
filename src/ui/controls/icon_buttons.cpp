/*
 * Draws push buttons in layers: the style paints an empty bevel, then the picture, the caption and
 * the focus frame go over it. The picture setters store an icon and ask for a repaint, and each
 * paint works out the picture and the caption's place afresh from the button's present state. The
 * ready-made buttons differ only in the pictures they pass to those setters.
 */
#include "ui/controls/icon_buttons.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/common/icons.h"

namespace navo {

ICONPUSHBUTTON::ICONPUSHBUTTON(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void ICONPUSHBUTTON::ICONUP(const QIcon& icon) {
    up_ = icon;
    // Filled only while still empty: after `ICONUP(a)` and `ICONUP(b)` the up picture is b, but
    // the down picture stays a.
    if (down_.isNull()) down_ = icon;
    update();
}

void ICONPUSHBUTTON::ICONDOWN(const QIcon& icon) {
    down_ = icon;
    if (up_.isNull()) up_ = icon;
    update();
}

void ICONPUSHBUTTON::ICONDISABLED(const QIcon& icon) {
    disabled_ = icon;
    update();
}

ICONPUSHBUTTON::ShownIcon ICONPUSHBUTTON::shownIcon() const {
    if (up_.isNull()) return {};  // without an up picture no picture is drawn
    // Pressed is tested before disabled, so a button that is down shows the down picture in either
    // case.
    if (isDown()) return {down_, QIcon::Normal};
    if (!isEnabled())
        return disabled_.isNull() ? ShownIcon{up_, QIcon::Disabled} : ShownIcon{disabled_, QIcon::Normal};
    return {up_, QIcon::Normal};
}

QRect ICONPUSHBUTTON::captionRect() const {
    // The picture is a square four pixels less than the height. At 100 by 30 the side is 26 and
    // the caption runs from (30, 2) to (96, 27); with the focus from (31, 3) to (95, 26); when
    // pressed while enabled from (32, 4) to (95, 26).
    const int side = up_.isNull() ? 0 : std::max(0, height() - 4);
    // Right of the picture, inside the frame; inset one more pixel with the focus or while pressed.
    QRect r(QPoint(side + 4, 2), QPoint(width() - 4, height() - 3));
    if (hasFocus() || isDown()) r.adjust(1, 1, -1, -1);
    if (isDown() && isEnabled()) r.adjust(1, 1, 0, 0);
    return r;
}

void ICONPUSHBUTTON::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton frame;
    initStyleOption(&frame);
    frame.text.clear();
    frame.icon = QIcon();
    frame.state &= ~QStyle::State_HasFocus;  // the focus frame goes round the caption instead
    p.drawControl(QStyle::CE_PushButtonBevel, frame);

    const ShownIcon shown = shownIcon();
    if (!shown.icon.isNull()) {
        const int side = std::max(0, height() - 4);
        // The pixel ratio is passed on so that the icon gives a pixmap sharp enough for
        // high-density screens.
        p.drawPixmap(QRect(LEFTICONBORDER, 2, side, side),
                     shown.icon.pixmap(QSize(side, side), devicePixelRatio(), shown.mode));
    }

    const QRect r = captionRect();
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    if (isEnabled()) {
        p.setPen(BUTTONTEXTCOLOR.isValid() ? BUTTONTEXTCOLOR : palette().color(QPalette::ButtonText));
        p.drawText(r, flags, text());
    } else {
        // Embossed: a light copy one pixel right and down under the shadow-coloured caption.
        p.setPen(palette().color(QPalette::Light));
        p.drawText(r.translated(1, 1), flags, text());
        p.setPen(palette().color(QPalette::Dark));
        p.drawText(r, flags, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The rectangle was already inset for the focus, so the frame encloses the area the
        // caption is centred in.
        focus.rect = r;
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The second call replaces the down picture that the first one filled in as a fallback.
OKPUSHBUTTON::OKPUSHBUTTON(const QString& caption, QWidget* parent) : ICONPUSHBUTTON(caption, parent) {
    ICONUP(navoIcon("ICOOKUP"));
    ICONDOWN(navoIcon("ICOOKDOWN"));
}

CANCELPUSHBUTTON::CANCELPUSHBUTTON(const QString& caption, QWidget* parent)
    : ICONPUSHBUTTON(caption, parent) {
    ICONUP(navoIcon("ICOCANCELUP"));
    ICONDOWN(navoIcon("ICOCANCELDOWN"));
}

NOPUSHBUTTON::NOPUSHBUTTON(const QString& caption, QWidget* parent) : ICONPUSHBUTTON(caption, parent) {
    ICONUP(navoIcon("ICONOUP"));
    ICONDOWN(navoIcon("ICONODOWN"));
}

HELPPUSHBUTTON::HELPPUSHBUTTON(const QString& caption, QWidget* parent) : ICONPUSHBUTTON(caption, parent) {
    ICONUP(navoOwnIcon("ICOHELPUP"));  // the theme's help picture would not match the down one
    ICONDOWN(navoIcon("ICOHELPDOWN"));
}

}  // namespace navo
