/*
 * Puts Turkish texts into the running application through two translators: Qt's catalogue loaded
 * from a folder, and a built-in table for two font dialog labels. Both installers need an existing
 * application object, which becomes the translators' parent. installQtTurkish has to run first,
 * since Qt asks the translator installed last before the others.
 */
#include "ui/common/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstring>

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

QString FontDialogTurkish::translate(const char* context, const char* sourceText, const char*, int) const {
    struct Label {
        const char* source;
        const char* turkish;
    };
    static constexpr Label kLabels[] = {
        {"Stri&keout", "Ü&stü çizili"},
        {"&Underline", "&Altı çizili"},
    };
    // A null string tells Qt to ask the next translator, so texts outside the table still reach
    // the catalogue.
    if (!context || !sourceText || std::strcmp(context, "QFontDialog") != 0) return {};
    for (const Label& l : kLabels)
        if (std::strcmp(sourceText, l.source) == 0) return QString::fromUtf8(l.turkish);
    return {};
}

void installFontDialogTurkish() {
    auto* app = QCoreApplication::instance();
    if (!app || app->findChild<FontDialogTurkish*>(QString(), Qt::FindDirectChildrenOnly)) return;
    // Installed last, so it is asked before Qt's catalogue.
    QCoreApplication::installTranslator(new FontDialogTurkish(app));
}

}  // namespace navo
