// The font of the program's windows and dialogs: the desktop's own dialog font, at the size and weight a
// window asks for. Fonts named after another system's faces would fall to whatever the font
// configuration picks, and windows that asked for the same face would differ.
#pragma once

#include <QFont>

namespace navo {

// The desktop's dialog font at `points` and `weight`.
QFont dialogFont(qreal points, QFont::Weight weight = QFont::Normal);
// The desktop's dialog font at its own size, in `weight`.
QFont dialogFont(QFont::Weight weight);

}  // namespace navo
