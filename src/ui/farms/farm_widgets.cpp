#include "ui/farms/farm_widgets.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>

namespace navo {

QPixmap padlockPixmap(bool locked, int side) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = side / 32.0;
    // The shackle: closed it enters the body on both sides, open it is lifted and swung to the left.
    QPen shackle(QColor(110, 110, 120), 3.2 * s, Qt::SolidLine, Qt::FlatCap);
    p.setPen(shackle);
    QPainterPath arc;
    if (locked) {
        arc.moveTo(9.5 * s, 15 * s);
        arc.lineTo(9.5 * s, 10 * s);
        arc.arcTo(QRectF(9.5 * s, 3 * s, 13 * s, 14 * s), 180, -180);
        arc.lineTo(22.5 * s, 15 * s);
    } else {
        arc.moveTo(22.5 * s, 15 * s);
        arc.lineTo(22.5 * s, 8 * s);
        arc.arcTo(QRectF(22.5 * s, 1 * s, 13 * s, 14 * s), 180, -180);
        arc.lineTo(35.5 * s, 10 * s);
    }
    p.drawPath(arc);
    // The body.
    QLinearGradient g(0, 14 * s, 0, 30 * s);
    g.setColorAt(0, locked ? QColor(236, 190, 60) : QColor(120, 200, 110));
    g.setColorAt(1, locked ? QColor(176, 122, 20) : QColor(40, 130, 50));
    p.setPen(QPen(QColor(80, 60, 20), 1 * s));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(5 * s, 14 * s, 22 * s, 16 * s), 3 * s, 3 * s);
    // The keyhole.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 40, 20));
    p.drawEllipse(QPointF(16 * s, 20.5 * s), 2.3 * s, 2.3 * s);
    p.drawRect(QRectF(15 * s, 21 * s, 2 * s, 5.5 * s));
    return pm;
}

namespace {

// Paints the farm picture of `size` onto `p`.
void drawFarm(QPainter& p, QSize size) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(120, 150, 80));
    // Fields in strips of different crops.
    const QColor crops[] = {{156, 178, 86}, {196, 180, 96},  {104, 140, 64}, {176, 158, 110},
                            {134, 168, 78}, {210, 196, 120}, {92, 128, 60},  {168, 150, 90}};
    int k = 0;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            const QRectF r(col * w / 5 + 3, row * h / 4 + 3, w / 5 - 6, h / 4 - 6);
            p.setPen(QPen(QColor(90, 110, 60), 1));
            p.setBrush(crops[(k++ * 3 + row) % 8]);
            p.drawRect(r);
            // Furrows.
            p.setPen(QPen(QColor(0, 0, 0, 28), 1));
            for (double x = r.left() + 4; x < r.right(); x += 6)
                p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        }
    }
    // A road across, and the lane to the farmyard.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 140, 125));
    p.drawRect(QRectF(0, h * 0.5 - 7, w, 14));
    p.drawRect(QRectF(w * 0.4 - 5, h * 0.2, 10, h * 0.3));
    // The farmyard with its buildings.
    const QRectF yard(w * 0.3, h * 0.08, w * 0.3, h * 0.22);
    p.setBrush(QColor(190, 180, 160));
    p.drawRect(yard);
    auto building = [&](QRectF r, QColor roof) {
        p.setBrush(roof);
        p.setPen(QPen(roof.darker(150), 1));
        p.drawRect(r);
        p.setPen(QPen(roof.darker(130), 2));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    };
    building(QRectF(yard.left() + 8, yard.top() + 8, yard.width() * 0.45, yard.height() * 0.35),
             QColor(170, 60, 45));
    building(
        QRectF(yard.left() + 8, yard.top() + yard.height() * 0.55, yard.width() * 0.3, yard.height() * 0.35),
        QColor(120, 120, 130));
    building(
        QRectF(yard.right() - yard.width() * 0.35, yard.top() + 10, yard.width() * 0.28, yard.height() * 0.7),
        QColor(160, 70, 50));
    // Silos.
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(QColor(220, 220, 225));
    p.drawEllipse(QPointF(yard.center().x() + 4, yard.bottom() - 16), 9, 9);
    p.drawEllipse(QPointF(yard.center().x() + 26, yard.bottom() - 16), 9, 9);
    // Rows of trees along the road.
    p.setPen(Qt::NoPen);
    for (double x = 12; x < w; x += 26) {
        p.setBrush(QColor(46, 92, 40));
        p.drawEllipse(QPointF(x, h * 0.5 - 16), 8, 8);
        p.setBrush(QColor(70, 120, 56));
        p.drawEllipse(QPointF(x - 2, h * 0.5 - 18), 4, 4);
    }
    // A pond.
    p.setBrush(QColor(80, 130, 170));
    p.drawEllipse(QRectF(w * 0.75, h * 0.62, w * 0.14, h * 0.16));
}

// Rows of a strip of the farm picture. Qt's raster engine hands each fill of more than about a
// hundred spans to its worker threads; the picture's hundreds of small strokes then cost far more
// in hand-overs than in drawing (tens of milliseconds before the log-in window shows). Strips this
// low keep every fill on the painting thread, and the picture comes out the same.
constexpr int kStripRows = 30;

}  // namespace

QPixmap farmPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int top = 0; top < size.height(); top += kStripRows) {
        // The strip paints straight into the picture's rows.
        QImage strip(picture.scanLine(top), size.width(), std::min(kStripRows, size.height() - top),
                     picture.bytesPerLine(), picture.format());
        QPainter p(&strip);
        p.translate(0, -top);
        drawFarm(p, size);
    }
    return QPixmap::fromImage(std::move(picture));
}

PadlockLabel::PadlockLabel(QWidget* parent) : QLabel(parent) {
    setFixedSize(36, 36);
    setAlignment(Qt::AlignCenter);
    setLocked(true);
}

void PadlockLabel::setLocked(bool locked) {
    locked_ = locked;
    setPixmap(padlockPixmap(locked, 32));
    setToolTip(QString());
    setAccessibleName(locked ? QStringLiteral("LOCKEDBMP") : QStringLiteral("UNLOCKEDBMP"));
}

void showBalloon(QWidget* box, const QString& text) {
    if (!box || !box->isVisible()) return;
    QToolTip::showText(box->mapToGlobal(QPoint(box->width() / 3, box->height())), text, box);
}

}  // namespace navo
