#include "ui/reports/pad_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace navo {

QFont CREATEFONT(int /*width*/, int height) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setPixelSize(height);
    font.setWeight(QFont::Normal);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPixelSize(height);
        font.setWeight(QFont::Normal);
    }
    return font;
}

}  // namespace navo
