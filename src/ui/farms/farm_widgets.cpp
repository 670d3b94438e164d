#include "ui/farms/farm_widgets.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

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

// The fields of the farm picture: a grid of 4 rows by 5 columns of different crops.
constexpr int kFieldRows = 4;
constexpr int kFieldColumns = 5;

QRectF fieldRect(QSizeF size, int row, int col) {
    const double w = size.width() / kFieldColumns, h = size.height() / kFieldRows;
    return QRectF(col * w + 3, row * h + 3, w - 6, h - 6);
}

QColor cropColour(int row, int col) {
    static const QColor crops[] = {{156, 178, 86}, {196, 180, 96},  {104, 140, 64}, {176, 158, 110},
                                   {134, 168, 78}, {210, 196, 120}, {92, 128, 60},  {168, 150, 90}};
    return crops[((row * kFieldColumns + col) * 3 + row) % 8];
}

// The ground and the fields with their borders, as far as they lie in `strip`.
void drawFields(QPainter& p, QSizeF size, const QRectF& strip) {
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(120, 150, 80));
    p.setPen(QPen(QColor(90, 110, 60), 1));
    for (int row = 0; row < kFieldRows; ++row) {
        for (int col = 0; col < kFieldColumns; ++col) {
            const QRectF field = fieldRect(size, row, col);
            if (!field.adjusted(-1, -1, 1, 1).intersects(strip)) continue;
            p.setBrush(cropColour(row, col));
            p.drawRect(field);
        }
    }
}

// The colour of `ground` under a faint black line (alpha 28) that covers `cover` (0..1) of a pixel.
QColor furrowShade(QColor ground, double cover) {
    const double keep = 1 - 28.0 / 255 * cover;
    return QColor(qRound(ground.red() * keep), qRound(ground.green() * keep), qRound(ground.blue() * keep));
}

// The furrows: faint one-pixel lines down the inside of each field, 6 pixels apart. A line between two
// pixel columns shares its shade between them, as an antialiased line would; drawn as opaque columns
// over the field's colour they cost a small part of translucent strokes.
void drawFurrows(QPainter& p, QSizeF size) {
    for (int row = 0; row < kFieldRows; ++row) {
        for (int col = 0; col < kFieldColumns; ++col) {
            const QRectF field = fieldRect(size, row, col);
            const QColor crop = cropColour(row, col);
            for (double x = field.left() + 4; x < field.right(); x += 6) {
                const double left = x - 0.5;
                const int column = static_cast<int>(std::floor(left));
                const double share = left - column;  // the part in the column to the right
                // The rows inside the field's one-pixel border.
                const QRect rows(column, qRound(field.top()) + 1, 1, qRound(field.height()) - 2);
                p.fillRect(rows, furrowShade(crop, 1 - share));
                if (share > 0) p.fillRect(rows.translated(1, 0), furrowShade(crop, share));
            }
        }
    }
}

// The road, the lane, the farmyard with its buildings and silos, the trees and the pond, as far as
// the trees lie in `strip`.
void drawFarmyard(QPainter& p, QSizeF size, const QRectF& strip) {
    const double w = size.width(), h = size.height();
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
    const QRectF treeRow(0, h * 0.5 - 25, w, 18);  // the trees' band, a pixel of edge included
    for (double x = 12; x < w && treeRow.intersects(strip); x += 26) {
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
// hundred spans to its worker threads; the picture's many small fills then cost far more in
// hand-overs than in drawing (tens of milliseconds before the log-in window shows). Strips this low
// keep every fill on the painting thread, and the picture comes out the same.
constexpr int kStripRows = 30;

// Paints `picture` strip by strip with `draw(painter, strip)`, antialiased; `strip` is the part of
// the picture the painter reaches.
template <typename Draw>
void paintInStrips(QImage& picture, Draw draw) {
    for (int top = 0; top < picture.height(); top += kStripRows) {
        // The strip paints straight into the picture's rows.
        QImage strip(picture.scanLine(top), picture.width(), std::min(kStripRows, picture.height() - top),
                     picture.bytesPerLine(), picture.format());
        QPainter p(&strip);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(0, -top);
        draw(p, QRectF(0, top, picture.width(), strip.height()));
    }
}

}  // namespace

QPixmap farmPicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    paintInStrips(picture, [size](QPainter& p, const QRectF& strip) { drawFields(p, size, strip); });
    {
        // Opaque fills of whole pixels, which the engine does on this thread in one piece.
        QPainter p(&picture);
        drawFurrows(p, size);
    }
    paintInStrips(picture, [size](QPainter& p, const QRectF& strip) { drawFarmyard(p, size, strip); });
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
