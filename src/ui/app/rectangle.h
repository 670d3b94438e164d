// `WRECT`, the rectangle of the navigation bar and its elements: four edges in the bar's client
// coordinates (origin top left, y downwards), stored exactly as given. Unlike QRect it never reorders
// its edges: a rectangle whose right edge lies left of its left edge, or whose bottom lies above its
// top, contains no point, and all four edges belong to a rectangle.
#pragma once

#include <QPoint>

namespace navo {

// The plain four-edge rectangle structure that the bar passes around (items area, arrow places).
struct WinRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WinRect&, const WinRect&) = default;
};

// A box given by its origin (left, top) and extent (right, bottom) corners.
struct BoundingBox {
    QPoint origin;
    QPoint extent;
    int top() const { return origin.y(); }
    int bottom() const { return extent.y(); }
    int height() const { return extent.y() - origin.y(); }
    bool pointInside(const QPoint& p) const {
        return p.x() >= origin.x() && p.x() <= extent.x() && p.y() >= origin.y() && p.y() <= extent.y();
    }
};

class WRECT {
  public:
    int LEFT = 0;
    int TOP = 0;
    int RIGHT = 0;
    int BOTTOM = 0;

    WRECT() = default;
    WRECT(int left, int top, int right, int bottom) : LEFT(left), TOP(top), RIGHT(right), BOTTOM(bottom) {}

    bool SETRECT(int left, int top, int right, int bottom);
    bool SETRECTWIN(const WinRect& r);
    bool GETRECTWIN(WinRect& r) const;
    WinRect rectWin() const { return {LEFT, TOP, RIGHT, BOTTOM}; }
    int WIDTH() const { return RIGHT - LEFT; }
    int HEIGHT() const { return BOTTOM - TOP; }
    bool SETEMPTY();
    QPoint ORIGIN() const { return {LEFT, TOP}; }
    // Moves the left and top edges only, so the rectangle changes size rather than moving.
    void setOrigin(const QPoint& p);
    bool POINTINSIDE(const QPoint& p) const;
    WRECT CLONE() const { return *this; }
    BoundingBox BOUNDINGBOX() const;
    void setBoundingBox(const BoundingBox& box);

    friend bool operator==(const WRECT&, const WRECT&) = default;
};

}  // namespace navo
