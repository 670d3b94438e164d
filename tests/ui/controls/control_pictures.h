// Writes a control's picture into the build tree (tests/control_pictures/<name>.png), to check by eye.
#pragma once

#include <QDir>
#include <QWidget>

namespace navo::test {

inline bool saveControlPicture(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(NAVO_CONTROL_PICTURES_DIR);
    QDir().mkpath(folder);
    return widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace navo::test
