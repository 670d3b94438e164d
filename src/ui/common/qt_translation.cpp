#include "ui/common/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace navo {

QString qtTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtTurkish(const QString& folder) {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // Owned by the application, so the catalogue lives as long as the texts it translates.
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_tr"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

}  // namespace navo
