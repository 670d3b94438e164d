// `OUTLOOKBAR`, the navigation bar of the shell's left pane: a vertical stack of group headers, the
// items of the open (active) header shown with their pictures and captions between the headers above
// and below it, and small scroll arrows when those items do not fit. A click on a header opens its
// group; a click on an enabled item is reported through `OLBITEMCLICKED`. The bar paints everything
// itself in one of three styles, shows the element under a held button pressed, and hilites the item
// under the pointer.
#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "ui/app/nav_elements.h"

namespace navo {

// A colour from a colour reference: red in the lowest byte, then green, then blue.
QColor rgbToColor(unsigned colorRef);

class OUTLOOKBAR : public QWidget {
    Q_OBJECT
  public:
    explicit OUTLOOKBAR(QWidget* parent = nullptr);
    ~OUTLOOKBAR() override;

    // Properties. Assigns that change the look repaint.
    NavStyle STYLE() const { return style_; }
    // Sets the style's colours (and, for the gradient style, spacing 0 and boxed items) and repaints.
    NavStyle setNavStyle(NavStyle style);
    const QString& ACTIVEHEADER() const { return activeHeader_; }
    // A different name is stored and laid out; no repaint (the caller repaints when it wants one).
    void setActiveHeader(const QString& name);
    const NavImageList* IMAGELIST() const { return imageList_.get(); }
    void setImageList(std::shared_ptr<const NavImageList> list);
    const NavImageList* SMALLIMAGELIST() const { return smallImageList_.get(); }
    void setSmallImageList(std::shared_ptr<const NavImageList> list);
    QColor BACKGROUNDCOLOR() const { return background_; }
    void setBackgroundColor(const QColor& c);
    QColor HILITEBACKGROUNDCOLOR() const { return hiliteBackground_; }
    // Stored without a repaint; shows at the next one.
    void setHiliteBackgroundColor(const QColor& c) { hiliteBackground_ = c; }
    QColor ITEMSBACKGROUNDCOLOR() const { return itemsBackground_; }
    void setItemsBackgroundColor(const QColor& c);
    bool ISITEMSBOXED() const { return itemsBoxed_; }
    void setIsItemsBoxed(bool on);
    int HEADERHEIGHT() const { return headerHeight_; }
    // A negative height is ignored.
    void setHeaderHeight(int h);
    int ITEMTOPSPACE() const { return itemTopSpace_; }
    void setItemTopSpace(int v);
    int ITEMSPACING() const { return itemSpacing_; }
    void setItemSpacing(int v);
    int LABELSPACING() const { return 3; }
    int IMAGEWIDTH() const { return imageList_ ? imageList_->iconSize().width() : 0; }
    int IMAGEHEIGHT() const { return imageList_ ? imageList_->iconSize().height() : 0; }
    int SMALLIMAGEWIDTH() const { return smallImageList_ ? smallImageList_->iconSize().width() : 0; }
    int SMALLIMAGEHEIGHT() const { return smallImageList_ ? smallImageList_->iconSize().height() : 0; }
    int VERTICALITEMSPACE() const { return IMAGEHEIGHT() + ITEMSPACING(); }
    int HORIZONTALITEMSPACE() const { return IMAGEWIDTH(); }

    // Headers, in display order.
    OUTLOOKBARHEADER* ADDHEADER(std::unique_ptr<OUTLOOKBARHEADER> header);
    // Inserts before the header named `before`, or appends when no header has that name.
    OUTLOOKBARHEADER* INSERTHEADER(std::unique_ptr<OUTLOOKBARHEADER> header, const QString& before);
    int headerCount() const { return static_cast<int>(headers_.size()); }
    OUTLOOKBARHEADER* header(int index) const;  // 0-based display position
    OUTLOOKBARHEADER* GETHEADERFROMSYMBOL(const QString& name) const;
    OUTLOOKBARHEADER* GETACTIVEHEADER() const { return GETHEADERFROMSYMBOL(activeHeader_); }
    OUTLOOKBARHEADER* GETHEADERFROMPOINT(const QPoint& p) const;
    // The shown item of the active header under the point.
    OUTLOOKBARITEM* GETITEMFROMPOINT(const QPoint& p) const;
    // An item of the active header by name.
    OUTLOOKBARITEM* GETITEMFROMSYMBOL(const QString& name) const;
    // Gives the first item of that name (in any header) a new caption and repaints.
    void SETITEMCAPTION(const QString& itemName, const QString& caption);
    // The items area of the active header.
    WinRect GETINSIDERECT() const { return inside_; }

    // Layout of the headers, the shown items and the arrows, from the current size.
    void RECALC();
    void RECALCITEMS();
    void RECALCARROWS();
    // Scroll the active header's items by one and repaint; false when nothing moved.
    bool SCROLLUP();
    bool SCROLLDOWN();
    // Asks for a full repaint.
    void UPDATE() { update(); }
    // Re-applies the current style, which takes the colours from the current theme again.
    void TIMER() { setNavStyle(style_); }

    // Mouse state, by name.
    const QString& pressedHeader() const { return pressedHeader_; }
    const QString& pressedItem() const { return pressedItem_; }
    const QString& pressedArrow() const { return pressedArrow_; }
    const QString& hilitedItem() const { return hilitedItem_; }
    const QString& selectedItem() const { return selectedItem_; }
    const QTimer& themeTimer() const { return themeTimer_; }

    QSize sizeHint() const override { return {158, 400}; }
    QSize minimumSizeHint() const override { return {40, 60}; }

  signals:
    // A click (press and release) on an enabled header other than the open one opened it.
    void OLBHEADERCHANGED(navo::OUTLOOKBARHEADER* header);
    // A press and a release on the same enabled item of the open header.
    void OLBITEMCLICKED(navo::OUTLOOKBARITEM* item);
    // Right after OLBITEMCLICKED, when the item differs from the one of the previous click.
    void OLBITEMCHANGED(navo::OUTLOOKBARITEM* item);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void DRAWBACKGROUND(QPainter& p) const;
    void DRAWHEADERS(QPainter& p) const;
    void hover(const QPoint& pos);
    void setHilited(const QString& name);
    void repaintItem(const QString& name);

    std::vector<std::unique_ptr<OUTLOOKBARHEADER>> headers_;
    QString activeHeader_;
    std::shared_ptr<const NavImageList> imageList_;
    std::shared_ptr<const NavImageList> smallImageList_;
    QColor background_;
    QColor hiliteBackground_;
    QColor itemsBackground_;
    int headerHeight_ = 22;
    int itemTopSpace_ = 5;
    int itemSpacing_ = 6;
    bool itemsBoxed_ = false;
    NavStyle style_ = NavStyle::STDSTYLE;
    WinRect inside_;
    QString pressedHeader_;
    QString pressedItem_;
    QString pressedArrow_;
    QString hilitedItem_;
    QString selectedItem_;
    QTimer themeTimer_;
};

}  // namespace navo
