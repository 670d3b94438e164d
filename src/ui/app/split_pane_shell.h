// `QZVSPLITSHELLWINDOW`, the base of the main shell: an MDI main window with an optional left pane and
// an optional bottom pane beside the MDI area, each behind a split bar that the user drags. A pane's
// size is kept in percent of the shell's client area and in pixels; the size mode `POSTYPE` says which
// of the two the layout uses (in pixel mode a resize of the shell keeps the pane's width, in percent
// mode the width follows the shell). While a bar is dragged only a tracking line moves; the panes are
// laid out at the release, and a drag that would make the pane empty or wider than the client area
// changes nothing.
//
// The shell derives from this class, puts its navigation panel into the left pane and its MDI
// children into `mdiArea()`. Menu bar, toolbars and status bar are the QMainWindow's own; the panes,
// the bars and the MDI area share the space between them. Do not call setCentralWidget.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <optional>

class QMdiArea;
class QRubberBand;

namespace navo {

class OKOLBARDLG;

// The common behaviour of both split bars: a raised bar with its own pointer that reports the
// displacement of a completed drag.
class QZVSPLITBAR : public QWidget {
    Q_OBJECT
  public:
    QZVSPLITBAR(Qt::Orientation dragAxis, QWidget* parent);
    // Thickness of a bar across its drag axis, in pixels.
    static constexpr int kThickness = 5;
    bool isDragging() const { return dragging_; }
    // The tracking line's current displacement from the bar's own place.
    int trackingOffset() const { return offset_; }

  signals:
    // The left button was released after a press on the bar; `offset` is the displacement along the
    // drag axis (0 for a press and release in place).
    void moved(int offset);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    int along(const QPoint& p) const { return axis_ == Qt::Horizontal ? p.x() : p.y(); }
    void showTracking(int offset);

    Qt::Orientation axis_;
    bool dragging_ = false;
    int grab_ = 0;
    int offset_ = 0;
    QRubberBand* tracking_ = nullptr;
};

// The bar right of the left pane, dragged left and right.
class QZVVERTSPLITBAR : public QZVSPLITBAR {
    Q_OBJECT
  public:
    explicit QZVVERTSPLITBAR(QWidget* parent) : QZVSPLITBAR(Qt::Horizontal, parent) {}
};

// The bar above the bottom pane, dragged up and down.
class QZVHORZSPLITBAR : public QZVSPLITBAR {
    Q_OBJECT
  public:
    explicit QZVHORZSPLITBAR(QWidget* parent) : QZVSPLITBAR(Qt::Vertical, parent) {}
};

class QZVSPLITSHELLWINDOW : public QMainWindow {
    Q_OBJECT
  public:
    enum class PosType { PERCENT, PIXEL };

    // Both percentages default to 20.
    explicit QZVSPLITSHELLWINDOW(QWidget* parent = nullptr, std::optional<int> leftPercent = std::nullopt,
                                 std::optional<int> bottomPercent = std::nullopt);
    ~QZVSPLITSHELLWINDOW() override;

    QMdiArea* mdiArea() const { return mdi_; }

    // The panes. Assigning one takes it into the shell and shows it with its bar; assigning none
    // hides the bar (and the previous pane). The shell owns the panes it was given.
    QWidget* LEFTPANE() const { return left_; }
    QWidget* setLeftPane(QWidget* pane);
    QWidget* BOTTOMPANE() const { return bottom_; }
    QWidget* setBottomPane(QWidget* pane);
    // A pane that is none is never shown: the flag stays false.
    bool SHOWLEFTPANE() const { return showLeft_; }
    bool setShowLeftPane(bool show) { return relayout(showLeft_, show && left_); }
    bool SHOWBOTTOMPANE() const { return showBottom_; }
    bool setShowBottomPane(bool show) { return relayout(showBottom_, show && bottom_); }
    int LEFTSIZEPERCENT() const { return leftPercent_; }
    int setLeftSizePercent(int v) { return relayout(leftPercent_, v); }
    int BOTTOMSIZEPERCENT() const { return bottomPercent_; }
    int setBottomSizePercent(int v) { return relayout(bottomPercent_, v); }
    int LEFTSIZEPIXEL() const { return leftPixel_; }
    int setLeftSizePixel(int v) { return relayout(leftPixel_, v); }
    int BOTTOMSIZEPIXEL() const { return bottomPixel_; }
    int setBottomSizePixel(int v) { return relayout(bottomPixel_, v); }
    bool CANRESIZELEFTPANE() const { return canResizeLeft_; }
    bool setCanResizeLeftPane(bool on) { return relayout(canResizeLeft_, on); }
    bool CANRESIZEBOTTOMPANE() const { return canResizeBottom_; }
    bool setCanResizeBottomPane(bool on) { return relayout(canResizeBottom_, on); }
    PosType POSTYPE() const { return posType_; }
    // Takes effect at the next layout.
    PosType setPosType(PosType t) { return posType_ = t; }

    // Pane sizes in pixels as the layout uses them.
    int leftSize() const;
    int bottomSize() const;
    void REFRESH() { ADJUSTCLIENT(); }
    // The navigation panel in the left pane, or null.
    OKOLBARDLG* GETOBDLG() const;
    // End of a drag of the vertical or horizontal bar by `offset` pixels.
    void ONVERTSPLITBARMOVE(int offset);
    void ONHORZSPLITBARMOVE(int offset);
    // Lays out the panes, the bars and the MDI area.
    bool ADJUSTCLIENT();

    QZVVERTSPLITBAR* verticalBar() const { return vbar_; }
    QZVHORZSPLITBAR* horizontalBar() const { return hbar_; }
    // The shell's whole client area (below the menu bar, toolbars and status bar included), which
    // the percentages refer to.
    QSize clientSize() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // Puts `pane` into `slot` (the left or the bottom one), hiding the pane it held, and lays out.
    QWidget* placePane(QPointer<QWidget>& slot, QWidget* pane);
    // Sets a layout setting and lays the shell out again with it; the value set.
    template <typename T>
    T relayout(T& setting, T value) {
        setting = value;
        ADJUSTCLIENT();
        return value;
    }

    QWidget* client_;
    QMdiArea* mdi_;
    QZVVERTSPLITBAR* vbar_;
    QZVHORZSPLITBAR* hbar_;
    QPointer<QWidget> left_;
    QPointer<QWidget> bottom_;
    int leftPercent_ = 20;
    int bottomPercent_ = 20;
    int leftPixel_ = 0;
    int bottomPixel_ = 0;
    bool showLeft_ = false;
    bool showBottom_ = false;
    PosType posType_ = PosType::PERCENT;
    bool canResizeLeft_ = true;
    bool canResizeBottom_ = true;
};

}  // namespace navo
