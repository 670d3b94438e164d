#include "ui/reports/report_font.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace navo {

namespace {

QFont reportFontOf(const QString& family, int height) {
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setPixelSize(height);
    font.setWeight(QFont::Normal);
    return font;
}

}  // namespace

std::optional<QFont> firstFixedPitchFont(const QStringList& families, int height) {
    for (const QString& family : families) {
        QFont font = reportFontOf(family, height);
        if (QFontInfo(font).fixedPitch()) return font;
    }
    return std::nullopt;
}

QFont CREATEFONT(int /*width*/, int height) {
    // Font matching can hand a "mono" face that is not strictly fixed pitch (the desktop's monospace
    // font may be one with wide glyphs), so each candidate is checked as it resolves, down to any
    // fixed-pitch family installed.
    QStringList candidates{QStringLiteral("Courier New"),
                           QFontDatabase::systemFont(QFontDatabase::FixedFont).family(),
                           QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")};
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::isFixedPitch(family) && QFontDatabase::isSmoothlyScalable(family))
            candidates << family;
    if (auto font = firstFixedPitchFont(candidates, height)) return *font;
    return reportFontOf(candidates.front(), height);
}

}  // namespace navo
