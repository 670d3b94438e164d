// Whether report columns line up in a font: two report-like lines of one length, one of narrow glyphs and
// one of wide ones (Turkish letters, digits, rules), take the same width, whatever face the font
// resolves to on this machine.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <cmath>

namespace navo::test {

inline bool reportColumnsLineUp(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString narrow = QString::fromUtf8("ıil.,:;|'  1.11 Süt");
    const QString wide = QString::fromUtf8("WMŞĞ@%#ÖÜ 88.88 İÇM");
    return narrow.size() == wide.size() &&
           std::abs(metrics.horizontalAdvance(narrow) - metrics.horizontalAdvance(wide)) < 0.5;
}

}  // namespace navo::test
