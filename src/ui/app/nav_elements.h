// The elements that the navigation bar `OUTLOOKBAR` paints: group headers with their items and their
// two scroll arrows. They are not widgets: the bar lays them out, finds the one under the mouse and
// asks it to draw itself with a QPainter in the bar's drawing style. Elements are found by name
// (`NAMESYM`); the bar keeps names, never pointers, for its pressed, hilited and selected elements.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "ui/app/rectangle.h"

class QPainter;

namespace navo {

class OUTLOOKBAR;
class OUTLOOKBARHEADER;

// Drawing styles of the bar: standard, flat and gradient.
enum class NavStyle { STDSTYLE, QZVSTYLE, NEWSTYLE };

// Pictures of one size, numbered from 1 by the headers and items that show them.
class NavImageList {
  public:
    enum class Look { Normal, Blend50, Disabled };

    explicit NavImageList(QSize iconSize) : size_(iconSize) {}
    void add(const QIcon& icon) { icons_.push_back(icon); }
    int count() const { return static_cast<int>(icons_.size()); }
    QSize iconSize() const { return size_; }
    // Draws picture `index` (counted from 0) with its top-left corner at `pos`; an index outside the
    // list draws nothing. `Blend50` mixes the picture half and half with `blend`.
    void draw(QPainter& p, int index, const QPoint& pos, Look look, const QColor& blend = {}) const;

  private:
    QSize size_;
    std::vector<QIcon> icons_;
};

// The bar's rectangles are edge-inclusive `WRECT`s; these give the QRect that covers the same pixels.
QRect toQRect(const WRECT& r);
QRect toQRect(const WinRect& r);

class OUTLOOKBARELEMENT {
  public:
    explicit OUTLOOKBARELEMENT(QString name) : symName_(std::move(name)) {}
    virtual ~OUTLOOKBARELEMENT() = default;
    OUTLOOKBARELEMENT(const OUTLOOKBARELEMENT&) = delete;
    OUTLOOKBARELEMENT& operator=(const OUTLOOKBARELEMENT&) = delete;

    const QString& NAMESYM() const { return symName_; }
    void setNameSym(const QString& name) { symName_ = name; }
    WRECT& AREA() { return area_; }
    const WRECT& AREA() const { return area_; }
    void setArea(const WRECT& r) { area_ = r; }
    virtual bool HITTEST(const QPoint& p) const { return area_.POINTINSIDE(p); }
    bool ISENABLED() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    // Each change of the enabled state asks the bar to repaint.
    void ENABLE();
    void DISABLE();
    void setEnabled(bool on) { on ? ENABLE() : DISABLE(); }
    virtual void UPDATE() {}
    virtual OUTLOOKBAR* CONTROL() const { return nullptr; }

    // Sets the pressed state; when it changes, the element's own place on the bar is repainted.
    // Answers whether the state changed, so repeated calls with the same state draw nothing.
    bool PRESS(bool down);

  protected:
    // The pixels the element covers when drawn, for the repaint of a press.
    virtual QRect drawnRect() const { return toQRect(area_).adjusted(-1, -1, 1, 1); }
    // Fills `r` with a gradient from `gradient` at its top-left corner to `back` at `end`; a pressed
    // element runs it the other way.
    void fillGradient(QPainter& p, const QRect& r, const QPoint& end, const QColor& gradient,
                      const QColor& back) const;

  private:
    QString symName_;
    WRECT area_;
    bool pressed_ = false;
    bool enabled_ = true;
};

class OUTLOOKBARARROW : public OUTLOOKBARELEMENT {
  public:
    // Named "_UP" or "_DOWN"; owned by its header.
    OUTLOOKBARARROW(QString name, OUTLOOKBARHEADER* header)
        : OUTLOOKBARELEMENT(std::move(name)), header_(header) {}
    bool DRAW(QPainter& p) const;
    void UPDATE() override;
    OUTLOOKBAR* CONTROL() const override;

  private:
    OUTLOOKBARHEADER* header_;
};

class OUTLOOKBARBASE : public OUTLOOKBARELEMENT {
  public:
    OUTLOOKBARBASE(QString name, QString caption, QVariant value)
        : OUTLOOKBARELEMENT(std::move(name)), caption_(std::move(caption)), value_(std::move(value)) {}
    const QString& CAPTION() const { return caption_; }
    // Does not repaint; the bar's SETITEMCAPTION does.
    const QString& setCaption(const QString& c) { return caption_ = c; }
    // A free value for the program's use; the bar never reads it.
    const QVariant& VALUE() const { return value_; }
    void setValue(const QVariant& v) { value_ = v; }

  private:
    QString caption_;
    QVariant value_;
};

class OUTLOOKBARITEM;

class OUTLOOKBARHEADER : public OUTLOOKBARBASE {
  public:
    OUTLOOKBARHEADER(QString name, QString caption, QVariant value = {}, int imageIndex = 0);
    ~OUTLOOKBARHEADER() override;

    // Appends the item (no check for a duplicate name, no repaint); the first one makes item 1 the
    // first shown.
    OUTLOOKBARITEM* ADDITEM(std::unique_ptr<OUTLOOKBARITEM> item);
    int ITEMCOUNT() const { return static_cast<int>(items_.size()); }
    // Item n, counted from 1; null outside 1..ITEMCOUNT.
    OUTLOOKBARITEM* GETITEM(int n) const;
    // The first item added with that name, or null.
    OUTLOOKBARITEM* GETITEMFROMSYMBOL(const QString& name) const;

    int FIRSTVISIBLEITEM() const { return firstVisible_; }
    void setFirstVisibleItem(int n) { firstVisible_ = n; }
    int LASTVISIBLEITEM() const { return lastVisible_; }
    void setLastVisibleItem(int n) { lastVisible_ = n; }
    bool ISUPARROW() const { return isUpArrow_; }
    void setIsUpArrow(bool on) { isUpArrow_ = on; }
    bool ISDOWNARROW() const { return isDownArrow_; }
    void setIsDownArrow(bool on) { isDownArrow_ = on; }
    OUTLOOKBARARROW* UPARROW() { return &upArrow_; }
    OUTLOOKBARARROW* DOWNARROW() { return &downArrow_; }
    bool SETUPARROWPOS(const WinRect& r) { return upArrow_.AREA().SETRECTWIN(r); }
    bool SETDOWNARROWPOS(const WinRect& r) { return downArrow_.AREA().SETRECTWIN(r); }

    // Scroll the item list by one; false when it cannot move. Neither lays out nor repaints.
    bool SCROLLUP();
    bool SCROLLDOWN();

    QColor TEXTCOLOR() const { return textColor_; }
    void setTextColor(const QColor& c) { textColor_ = c; }
    QColor HILITECOLOR() const { return hiliteColor_; }
    void setHiliteColor(const QColor& c) { hiliteColor_ = c; }
    QColor GRADIENTCOLOR() const { return gradientColor_; }
    void setGradientColor(const QColor& c) { gradientColor_ = c; }
    // Sets the gradient colour of every item (the bar does it when it takes the gradient style).
    void ITEMSGRADIENTCOLOR(const QColor& c);
    int IMAGEINDEX() const { return imageIndex_; }

    // What the header reads of its bar (defaults while it has none).
    NavStyle STYLE() const;
    QColor BACKGROUNDCOLOR() const;
    QColor HILITEBACKGROUNDCOLOR() const;
    QColor ITEMSBACKGROUNDCOLOR() const;
    bool ISITEMSBOXED() const;

    void setOutlookBar(OUTLOOKBAR* bar) { bar_ = bar; }
    OUTLOOKBAR* CONTROL() const override { return bar_; }
    void UPDATE() override;

    // Draws the header in the bar's style.
    void DRAW(QPainter& p) const;
    void DRAWSTD(QPainter& p) const;
    void DRAWQZV(QPainter& p) const;
    void DRAWNEW(QPainter& p) const;
    // Draws the shown items into the items area; the painter is already clipped to it. The item
    // named `hilited` is drawn hilited unless it is pressed.
    bool DRAWITEMS(QPainter& p, const WinRect& inside, const QString& hilited = {}) const;
    bool DRAWARROWS(QPainter& p) const;
    bool DRAWGRADIENTFILLBACKGROUND(QPainter& p, const QRect& r, bool hilite) const;

  private:
    void drawFrame(QPainter& p) const;
    void drawQzvText(QPainter& p) const;
    bool isActive() const;

    std::vector<std::unique_ptr<OUTLOOKBARITEM>> items_;
    int firstVisible_ = -1;
    int lastVisible_ = -1;
    OUTLOOKBAR* bar_ = nullptr;
    bool isUpArrow_ = false;
    bool isDownArrow_ = false;
    OUTLOOKBARARROW upArrow_;
    OUTLOOKBARARROW downArrow_;
    QColor textColor_;
    QColor hiliteColor_;
    QColor gradientColor_{247, 194, 95};
    int imageIndex_ = 0;
};

class OUTLOOKBARITEM : public OUTLOOKBARBASE {
  public:
    // Note the order: the picture number comes before the free value.
    OUTLOOKBARITEM(QString name, QString caption, int imageIndex = 0, QVariant value = {})
        : OUTLOOKBARBASE(std::move(name), std::move(caption), std::move(value)), imageIndex_(imageIndex) {}

    OUTLOOKBARHEADER* HEADER() const { return header_; }
    void setParentHeader(OUTLOOKBARHEADER* h) { header_ = h; }
    int IMAGEINDEX() const { return imageIndex_; }
    BoundingBox LABELAREA() const { return label_.BOUNDINGBOX(); }
    BoundingBox setLabelArea(const BoundingBox& box) {
        label_.setBoundingBox(box);
        return label_.BOUNDINGBOX();
    }
    const WRECT& labelRect() const { return label_; }
    QColor GRADIENTCOLOR() const { return gradientColor_; }
    void setGradientColor(const QColor& c) { gradientColor_ = c; }
    // Area height, plus the bar's label spacing and the label height when there is a caption.
    int TOTALHEIGHT() const;

    // Inside the bar's items area only: the picture, the gap under it and the label.
    bool HITTEST(const QPoint& p) const override;
    void UPDATE() override;
    OUTLOOKBAR* CONTROL() const override;

    void DRAW(QPainter& p, bool hilite = false) const;
    void HILITE(QPainter& p, bool hilite) const { DRAW(p, hilite); }
    void DRAWSTD(QPainter& p, bool hilite) const;
    void DRAWQZV(QPainter& p, bool hilite) const;
    void DRAWNEW(QPainter& p, bool hilite) const;
    bool DRAWBACKGROUND(QPainter& p, const QRect& r) const;
    bool DRAWHILITEBACKGROUND(QPainter& p, const QRect& r) const;
    bool DRAWGRADIENTFILLBACKGROUND(QPainter& p, const QRect& r, bool hilite) const;

  protected:
    QRect drawnRect() const override;

  private:
    WinRect insideRect() const;
    QRect band(bool withLabel) const;

    int imageIndex_ = 0;
    OUTLOOKBARHEADER* header_ = nullptr;
    WRECT label_;
    QColor gradientColor_{255, 255, 255};
};

}  // namespace navo
