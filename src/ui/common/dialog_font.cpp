/*
 * Builds each font from the desktop's general font; the sized overload calls the other and changes
 * only the point size.
 */
#include "ui/common/dialog_font.h"

#include <QFontDatabase>

namespace navo {

QFont dialogFont(qreal points, QFont::Weight weight) {
    QFont font = dialogFont(weight);
    font.setPointSizeF(points);
    return font;
}

QFont dialogFont(QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(weight);
    return font;
}

}  // namespace navo
