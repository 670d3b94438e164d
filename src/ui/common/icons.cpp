#include "ui/common/icons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

// The pictures live in the navo_ui library's resources; a static library must register them itself.
static void initNavoResources() {
    Q_INIT_RESOURCE(navo_ui);
}

namespace navo {

namespace {

void ensureResources() {
    static const bool done = (initNavoResources(), true);
    (void)done;
}

// Standard pictures of the desktop's icon theme that fit one of ours.
const char* themeNameFor(const QString& upper) {
    if (upper == "ICON_NEW") return "document-new";
    if (upper == "RSEARCH" || upper == "IBM_MAGNIFUP") return "edit-find";
    if (upper == "ICOHELPUP") return "help-contents";
    if (upper == "GUNCELLE") return "system-software-update";
    if (upper == "RUNSTOP") return "process-stop";
    return nullptr;
}

QString resourcePath(std::string_view name) {
    return QStringLiteral(":/navo/icons/%1.svg")
        .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toLower());
}

}  // namespace

const std::vector<std::string_view>& iconResourceNames() {
    static const std::vector<std::string_view> names = {
        "ICON_AA",     "ICON_COMPTES",  "ICON_DEPENSE", "ICON_NEW",  "ICON_RECETTE", "HAVUCH",    "MAYMUNCUK",
        "SPREDIT",     "HALICO",        "RUNMODE",      "SPREDIT2",  "YMBM",         "RUNMODE3",  "RUNMODE2",
        "YUKOK",       "ASOK",          "BMBMO",        "YMYMG",     "GUNCELLE",     "RSEARCH",   "BMPBACK",
        "RUNSTOP",     "RUNMODE4",      "RUNMODE5",     "RUNMODE6",  "EXIS",         "SPOROLOG",  "OKCVAR",
        "DORTLUP",     "RUNMODE7",      "REPORT1",      "REPORT2",   "REPORT3",      "COWCOW",    "ICOHELPUP",
        "NVTTOD",      "IBM_MAGNIFUP",  "IBM_MAGNIFDN", "IBM_CALUP", "IBM_CALDN",    "ICOOKUP",   "ICOOKDOWN",
        "ICOCANCELUP", "ICOCANCELDOWN", "ICONOUP",      "ICONODOWN", "ICOHELPDOWN",  "LIGHTBULB",
    };
    return names;
}

QIcon navoOwnIcon(std::string_view resourceName) {
    ensureResources();
    const QString path = resourcePath(resourceName);
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

QIcon navoIcon(std::string_view resourceName) {
    ensureResources();
    const QString path = resourcePath(resourceName);
    if (!QFile::exists(path)) return {};
    QIcon own(path);
    const QString upper =
        QString::fromUtf8(resourceName.data(), static_cast<qsizetype>(resourceName.size())).toUpper();
    if (const char* theme = themeNameFor(upper)) return QIcon::fromTheme(QString::fromLatin1(theme), own);
    return own;
}

const std::vector<std::string_view>& themeIconNames() {
    static const std::vector<std::string_view> names = {
        "accessories-calculator",
        "application-exit",
        "document-close",
        "document-new",
        "document-open",
        "document-print",
        "document-properties",
        "document-save",
        "document-save-as",
        "edit-copy",
        "edit-cut",
        "edit-paste",
        "format-justify-center",
        "format-justify-left",
        "format-justify-right",
        "go-bottom",
        "go-down",
        "go-top",
        "go-up",
        "help-about",
        "help-contents",
        "insert-link",
        "list-add",
        "list-remove",
        "preferences-desktop-font",
        "window-close",
        "x-office-spreadsheet",
    };
    return names;
}

QIcon themeIcon(std::string_view themeName) {
    ensureResources();
    const QString name = QString::fromUtf8(themeName.data(), static_cast<qsizetype>(themeName.size()));
    const QString path = QStringLiteral(":/navo/icons/theme/%1.svg").arg(name);
    return QIcon::fromTheme(name, QFile::exists(path) ? QIcon(path) : QIcon());
}

QIcon programIcon() {
    static const QIcon icon = navoIcon("NVTTOD");
    return icon;
}

void setProgramIcon(QWidget* window) {
    if (window) window->setWindowIcon(programIcon());
}

QPixmap backgroundPixmap(const QSize& size) {
    ensureResources();
    QPixmap pm(size);
    pm.fill(Qt::white);
    QSvgRenderer renderer(resourcePath("BMPBACK"));
    QPainter painter(&pm);
    renderer.render(&painter);
    return pm;
}

}  // namespace navo
