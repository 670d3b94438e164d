/*
 * Renders SVG artwork from the compiled-in resources into pixmaps and tab icons. A missing name
 * gives a null pixmap or an empty icon rather than an error.
 */
#include "ui/nutrition/model_pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The pictures live in the navo_ui library's resources; a static library registers them itself.
static void initNutritionResources() {
    // The macro must be used outside any namespace, which is why this function stands before navo.
    Q_INIT_RESOURCE(nutrition);
}

namespace navo {

QPixmap modelPicture(std::string_view name, QSize size) {
    // The static initialiser registers the resources once, at the first picture asked for.
    static const bool registered = (initNutritionResources(), true);
    (void)registered;
    const QString path = QStringLiteral(":/nutrition/%1.svg")
                             .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (!QFile::exists(path)) return {};
    QSvgRenderer renderer(path);
    QPixmap picture(size);
    // A new pixmap's content is undefined, so it is cleared before the SVG is drawn over it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

QIcon modelTabIcon(std::string_view name) {
    const QPixmap picture = modelPicture(name, QSize(16, 16));
    return picture.isNull() ? QIcon() : QIcon(picture);
}

}  // namespace navo
