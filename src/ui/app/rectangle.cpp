/*
 * Sets, copies and tests the four edges of the bar's rectangles. Edges are stored unchecked and in
 * the given order, so WIDTH and HEIGHT can be negative.
 */
#include "ui/app/rectangle.h"

namespace navo {

bool WRECT::SETRECT(int left, int top, int right, int bottom) {
    LEFT = left;
    TOP = top;
    RIGHT = right;
    BOTTOM = bottom;
    return true;
}

bool WRECT::SETRECTWIN(const WinRect& r) {
    return SETRECT(r.left, r.top, r.right, r.bottom);
}

bool WRECT::GETRECTWIN(WinRect& r) const {
    r = rectWin();
    return true;
}

bool WRECT::SETEMPTY() {
    return SETRECT(0, 0, 0, 0);
}

void WRECT::setOrigin(const QPoint& p) {
    LEFT = p.x();
    TOP = p.y();
}

// Both end edges count: LEFT 0 and RIGHT 10 accept x from 0 to 10, eleven positions, although
// WIDTH is 10.
bool WRECT::POINTINSIDE(const QPoint& p) const {
    if (p.x() < LEFT) return false;
    if (p.y() < TOP) return false;
    if (p.x() > RIGHT) return false;
    if (p.y() > BOTTOM) return false;
    return true;
}

BoundingBox WRECT::BOUNDINGBOX() const {
    return {QPoint(LEFT, TOP), QPoint(RIGHT, BOTTOM)};
}

void WRECT::setBoundingBox(const BoundingBox& box) {
    SETRECT(box.origin.x(), box.origin.y(), box.extent.x(), box.extent.y());
}

}  // namespace navo
