/*
 * Opens a link when a label is pressed, and gives two kinds of window a hover tracker each. A left
 * press works out the target, hands it to a replaceable opener and beeps if either step fails. The
 * hand pointer is set and removed by separate enter and exit calls.
 */
#include "ui/controls/hyperlink.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>

namespace navo {

NEWDATADIALOG::NEWDATADIALOG(QWidget* owner) : QDialog(owner), hover_(new HoverTracker(this)) {}

NEWDATAWINDOW::NEWDATAWINDOW(QWidget* owner) : QWidget(owner), hover_(new HoverTracker(this)) {}

FIXEDTEXTHYPERLINK::FIXEDTEXTHYPERLINK(const QString& caption, QWidget* owner)
    : QLabel(caption, owner), opener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    // A label does not fill its own background by default; without this the white set below would
    // not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

QUrl FIXEDTEXTHYPERLINK::target() const {
    const QString text = (LINK.isEmpty() ? this->text() : LINK).trimmed();
    // A bare "www..." address reads as a web address; a path or any other scheme is refused.
    const QUrl url = QUrl::fromUserInput(text);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) return {};
    return url;
}

void FIXEDTEXTHYPERLINK::MOUSEENTER() {
    setCursor(Qt::PointingHandCursor);
}

void FIXEDTEXTHYPERLINK::MOUSEEXIT() {
    unsetCursor();
}

void FIXEDTEXTHYPERLINK::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        const QUrl url = target();
        // The opener is tested before the call because calling an empty `std::function` throws.
        if (!url.isValid() || !opener || !opener(url)) QApplication::beep();
    }
    QLabel::mousePressEvent(e);
}

}  // namespace navo
