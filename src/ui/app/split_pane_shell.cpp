/*
 * Divides a main window's central area into a left pane, a bottom pane across the full width and
 * an MDI area in the space that remains, with draggable bars between them. A bar stays in place
 * during a drag and moves only a rubber band; on release it emits the distance, which the shell
 * turns into a new pane size. ADJUSTCLIENT then places panes, bars and MDI area together, as it
 * also does after a pane is set or the client widget is resized.
 */
#include "ui/app/split_pane_shell.h"

#include <QEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>

#include "ui/app/navigation_bar_dialog.h"

namespace navo {

// ---- split bars -------------------------------------------------------------------------------

QZVSPLITBAR::QZVSPLITBAR(Qt::Orientation dragAxis, QWidget* parent) : QWidget(parent), axis_(dragAxis) {
    // The axis is the direction of the drag, so a Horizontal one belongs to an upright bar; only
    // the thickness is fixed here, the length comes from ADJUSTCLIENT.
    setCursor(axis_ == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    if (axis_ == Qt::Horizontal)
        resize(kThickness, height());
    else
        resize(width(), kThickness);
}

void QZVSPLITBAR::paintEvent(QPaintEvent*) {
    // A raised bar: light upper and left edge, shadowed lower and right edge.
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.left(), r.bottom(), r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right(), r.top());
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(r.left() + 1, r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.bottom(), r.right(), r.top() + 1);
}

// `offset` counts from the bar's resting place. The band is a child of the bar's parent, because
// it must be drawn outside the bar and geometry() is in the parent's coordinates.
void QZVSPLITBAR::showTracking(int offset) {
    QWidget* parent = parentWidget();
    if (!parent) return;
    if (!tracking_) tracking_ = new QRubberBand(QRubberBand::Line, parent);
    QRect r = geometry();
    if (axis_ == Qt::Horizontal)
        r.translate(offset, 0);
    else
        r.translate(0, offset);
    tracking_->setGeometry(r);
    tracking_->show();
    tracking_->raise();
}

void QZVSPLITBAR::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        dragging_ = true;
        // Measured in the bar's own coordinates, which hold still during the drag: a grab at 2 and
        // a release at 52 give an offset of 50.
        grab_ = along(e->position().toPoint());
        offset_ = 0;
        showTracking(0);
    }
    QWidget::mousePressEvent(e);
}

void QZVSPLITBAR::mouseMoveEvent(QMouseEvent* e) {
    if (dragging_ && (e->buttons() & Qt::LeftButton)) {
        offset_ = along(e->position().toPoint()) - grab_;
        showTracking(offset_);
    }
    QWidget::mouseMoveEvent(e);
}

void QZVSPLITBAR::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_ && e->button() == Qt::LeftButton) {
        dragging_ = false;
        if (tracking_) tracking_->hide();
        // Taken from the release position itself, so the result doesn't depend on a last move
        // event.
        const int offset = along(e->position().toPoint()) - grab_;
        offset_ = 0;
        emit moved(offset);
    }
    QWidget::mouseReleaseEvent(e);
}

// ---- shell ------------------------------------------------------------------------------------

QZVSPLITSHELLWINDOW::QZVSPLITSHELLWINDOW(QWidget* parent, std::optional<int> leftPercent,
                                         std::optional<int> bottomPercent)
    : QMainWindow(parent),
      client_(new QWidget(this)),
      mdi_(new QMdiArea(client_)),
      vbar_(new QZVVERTSPLITBAR(client_)),
      hbar_(new QZVHORZSPLITBAR(client_)) {
    client_->setObjectName(QStringLiteral("splitClient"));
    setCentralWidget(client_);
    // The client widget's resize events go to that widget, not to this window, so a filter is
    // needed to lay out again.
    client_->installEventFilter(this);
    leftPercent_ = leftPercent.value_or(20);
    bottomPercent_ = bottomPercent.value_or(20);
    vbar_->hide();
    hbar_->hide();
    connect(vbar_, &QZVSPLITBAR::moved, this, &QZVSPLITSHELLWINDOW::ONVERTSPLITBARMOVE);
    connect(hbar_, &QZVSPLITBAR::moved, this, &QZVSPLITSHELLWINDOW::ONHORZSPLITBARMOVE);
    ADJUSTCLIENT();
}

QZVSPLITSHELLWINDOW::~QZVSPLITSHELLWINDOW() = default;

// The replaced pane is only hidden, not deleted. A null `pane` empties the slot, and the MDI area
// takes its space.
QWidget* QZVSPLITSHELLWINDOW::placePane(QPointer<QWidget>& slot, QWidget* pane) {
    if (slot && slot != pane) slot->hide();
    slot = pane;
    if (pane) {
        pane->setParent(client_);
        // setParent leaves a widget hidden; ADJUSTCLIENT hides the pane again if its side is
        // switched off.
        pane->show();
    }
    ADJUSTCLIENT();
    return pane;
}

QWidget* QZVSPLITSHELLWINDOW::setLeftPane(QWidget* pane) {
    return placePane(left_, pane);
}

QWidget* QZVSPLITSHELLWINDOW::setBottomPane(QWidget* pane) {
    return placePane(bottom_, pane);
}

// The base of the percentages and of the drag limits: the window's size less a menu bar that isn't
// hidden.
QSize QZVSPLITSHELLWINDOW::clientSize() const {
    int h = height();
    if (QWidget* menu = menuWidget(); menu && !menu->isHidden()) h -= menu->height();
    return {width(), std::max(0, h)};
}

// Integer division rounds down: 20 percent of 1003 pixels is 200.
int QZVSPLITSHELLWINDOW::leftSize() const {
    return posType_ == PosType::PERCENT ? leftPercent_ * clientSize().width() / 100 : leftPixel_;
}

int QZVSPLITSHELLWINDOW::bottomSize() const {
    return posType_ == PosType::PERCENT ? bottomPercent_ * clientSize().height() / 100 : bottomPixel_;
}

// Null when the left pane is empty or of another type.
OKOLBARDLG* QZVSPLITSHELLWINDOW::GETOBDLG() const {
    return qobject_cast<OKOLBARDLG*>(left_.data());
}

void QZVSPLITSHELLWINDOW::ONVERTSPLITBARMOVE(int offset) {
    const int clientWidth = clientSize().width();
    const int width = leftSize() + offset;
    // A drag outside the range leaves the pane as it was. Passing this check also means
    // clientWidth is above zero for the division below.
    if (width <= 0 || width > clientWidth) return;
    // Pixels and percentage are both kept, so the size holds under either position type: 200 + 50
    // of 1000 gives 250 pixels and 25 percent.
    leftPixel_ = width;
    leftPercent_ = width * 100 / clientWidth;
    ADJUSTCLIENT();
}

void QZVSPLITSHELLWINDOW::ONHORZSPLITBARMOVE(int offset) {
    const int clientHeight = clientSize().height();
    // Subtracted because the pane grows upwards: a drag of -40 turns 160 into 200.
    const int height = bottomSize() - offset;
    if (height <= 0 || height > clientHeight) return;
    bottomPixel_ = height;
    bottomPercent_ = height * 100 / clientHeight;
    ADJUSTCLIENT();
}

// A pane that is absent or switched off counts as size 0, and so does its bar. For a 1000 by 600
// client with panes of 200 and 120 and no bars, the MDI area is 800 by 480.
bool QZVSPLITSHELLWINDOW::ADJUSTCLIENT() {
    int W = 0, H = 0, V = 0, B = 0;
    if (showLeft_ && left_) {
        W = std::max(0, leftSize());
        if (canResizeLeft_) V = QZVSPLITBAR::kThickness;
    }
    if (showBottom_ && bottom_) {
        H = std::max(0, bottomSize());
        if (canResizeBottom_) B = QZVSPLITBAR::kThickness;
    }
    const QRect R = client_->rect();
    // Held at zero when the bottom pane and its bar need more than the client's height.
    const int upperHeight = std::max(0, R.height() - H - B);
    if (left_) {
        left_->setGeometry(R.left(), R.top(), W, upperHeight);
        left_->setVisible(showLeft_ && W > 0);
    }
    if (bottom_) {
        bottom_->setGeometry(R.left(), R.top() + R.height() - H, R.width(), H);
        bottom_->setVisible(showBottom_ && H > 0);
    }
    vbar_->setGeometry(R.left() + W, R.top(), V, upperHeight);
    vbar_->setVisible(V > 0 && upperHeight > 0);
    hbar_->setGeometry(R.left(), R.top() + upperHeight, R.width(), B);
    hbar_->setVisible(B > 0);
    mdi_->setGeometry(R.left() + W + V, R.top(), std::max(0, R.width() - W - V), upperHeight);
    return true;
}

bool QZVSPLITSHELLWINDOW::eventFilter(QObject* watched, QEvent* e) {
    // The event is passed on, so the client widget still handles its own resize.
    if (watched == client_ && e->type() == QEvent::Resize) ADJUSTCLIENT();
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace navo
