// Placing a window inside its owner and changing its frame. Positions follow the program's own
// convention: a window's origin is its lower-left corner, measured from the lower-left corner of the
// owner's client area with y growing upwards; `QVMOVEWINDOW` converts to Qt's top-left positions.
#pragma once

#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace navo {

// The lower-left origin for a window of `window` outer size in an area of `area` size.
// Place 1 top left, 2 top right, 3 centre, 4 bottom right, 5 bottom left; any other value or none:
// centred across with its top a seventh of the free height below the top.
QPoint placementOrigin(QSize area, QSize window, std::optional<int> place, std::optional<double> nX,
                       std::optional<double> nY);

// Moves the window to the place inside its owner (an MDI child inside its MDI area, a window without
// owner on the screen) and answers its new lower-left origin.
QPoint QVMOVEWINDOW(QWidget* window, std::optional<int> place = std::nullopt,
                    std::optional<double> nX = std::nullopt, std::optional<double> nY = std::nullopt);

// `FULLWINSIZE`: the size of the primary screen's desktop that windows may use (without panels and
// docks); an empty size when there is no screen.
QSize FULLWINSIZE();

// Enables or disables the window's Close button; while disabled the window refuses to be closed by it.
void SYSTEMMENUCLOSE(QWidget* window, bool enable = true);

// Gives the window a dialog-like frame: no minimise or maximise button; with `noClose` no Close button
// either (the minimise button then stays).
void MDITODIALOG(QWidget* window, bool noClose = false);

}  // namespace navo
