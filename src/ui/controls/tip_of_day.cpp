/*
 * Builds the tip dialog and steps through the tips of a source that the caller supplies. The
 * one-based LASTTIP is the shared state: the stepping methods change it and then call LOADTIP,
 * which fetches that tip, fills the panel and enables the buttons that still lead somewhere. The
 * caller sets the source and the position before SHOW, which moves on by one tip and then runs the
 * dialog. Closing the dialog also closes the source if CLOSESERVER is set.
 */
#include "ui/controls/tip_of_day.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QVBoxLayout>

#include "ui/common/dialog_font.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"

namespace navo {

QPixmap pictureFromFile(const QString& path) {
    QImageReader reader(path);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// The panel is declared before the heading and the text, so it exists already when they take it as
// their parent.
WINTIPOFDAY::WINTIPOFDAY(QWidget* owner)
    : NavoDialog(owner),
      ODCBACKDROP(new QFrame(this)),
      OCCPBPREVIOUS(makeButton(QString::fromUtf8("< &Önceki"), false)),
      OCCPBNEXT(makeButton(QStringLiteral("&Sonraki >"), false)),
      OCCPBCLOSE(makeButton(QStringLiteral("&Kapat"), false)),
      OCCPBMORE(makeButton(QStringLiteral("&Daha fazla bilgi"), false)),
      ODCSHOWONSTARTUP(new QCheckBox(QString::fromUtf8("Başlarken göster"), this)),
      ODCTIPHEADING(new QLabel(QStringLiteral("Biliyor muydunuz?"), ODCBACKDROP)),
      ODCTIPTEXT(new QPlainTextEdit(ODCBACKDROP)) {
    setWindowTitle(QString::fromUtf8("Günün Tüyosu"));
    OCCPBPREVIOUS->setToolTip(QString::fromUtf8("Önceki tüyoyu gör"));
    OCCPBNEXT->setToolTip(QString::fromUtf8("Sonraki tüyoyu gör"));
    OCCPBCLOSE->setToolTip(QString::fromUtf8("Günün tüyosunu kapat"));
    OCCPBMORE->setToolTip(QString::fromUtf8("Bu tüyo hakkında daha fazla bilgi"));
    ODCSHOWONSTARTUP->setToolTip(QString::fromUtf8("Program başladığında günün tüyosunu göster"));
    OCCPBCLOSE->setDefault(true);
    OCCPBPREVIOUS->setObjectName(QStringLiteral("PBPREVIOUS"));
    OCCPBNEXT->setObjectName(QStringLiteral("PBNEXT"));
    OCCPBCLOSE->setObjectName(QStringLiteral("PBCLOSE"));
    OCCPBMORE->setObjectName(QStringLiteral("PBMORE"));
    connect(OCCPBPREVIOUS, &QPushButton::clicked, this, &WINTIPOFDAY::PBPREVIOUS);
    connect(OCCPBNEXT, &QPushButton::clicked, this, &WINTIPOFDAY::PBNEXT);
    connect(OCCPBCLOSE, &QPushButton::clicked, this, &WINTIPOFDAY::PBCLOSE);
    connect(OCCPBMORE, &QPushButton::clicked, this, &WINTIPOFDAY::PBMORE);

    // The white panel: the bulb and the heading above the text, the more-information button below.
    ODCBACKDROP->setFrameShape(QFrame::Box);
    // Makes the panel fill itself with its Window colour, set to white just below.
    ODCBACKDROP->setAutoFillBackground(true);
    QPalette white = ODCBACKDROP->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    ODCBACKDROP->setPalette(white);
    auto* bulb = new QLabel(ODCBACKDROP);
    bulb->setPixmap(navoIcon("LIGHTBULB").pixmap(QSize(40, 40)));
    ODCTIPHEADING->setFont(dialogFont(12, QFont::Bold));
    QPalette red = ODCTIPHEADING->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ODCTIPHEADING->setPalette(red);
    QFont textFont = ODCTIPTEXT->font();
    textFont.setPointSize(10);
    ODCTIPTEXT->setFont(textFont);
    ODCTIPTEXT->setReadOnly(true);
    ODCTIPTEXT->setFrameShape(QFrame::NoFrame);
    // Keeps the read-only text out of the tab order, which is meant for the buttons and the check
    // box.
    ODCTIPTEXT->setFocusPolicy(Qt::NoFocus);
    QPalette blue = ODCTIPTEXT->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    blue.setColor(QPalette::Base, Qt::white);
    ODCTIPTEXT->setPalette(blue);
    // The button is laid out inside the panel, so the panel has to be its parent.
    OCCPBMORE->setParent(ODCBACKDROP);

    auto* top = new QHBoxLayout;
    top->addWidget(bulb);
    top->addWidget(ODCTIPHEADING, 1);
    auto* more = new QHBoxLayout;
    more->addStretch();
    more->addWidget(OCCPBMORE);
    more->addStretch();
    auto* panel = new QVBoxLayout(ODCBACKDROP);
    panel->addLayout(top);
    panel->addWidget(ODCTIPTEXT, 1);
    panel->addLayout(more);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ODCSHOWONSTARTUP);
    buttons->addStretch();
    buttons->addWidget(OCCPBPREVIOUS);
    buttons->addWidget(OCCPBNEXT);
    buttons->addSpacing(16);
    buttons->addWidget(OCCPBCLOSE);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ODCBACKDROP, 1);
    layout->addLayout(buttons);
    // The tab order differs from the layout: the button for more information comes after Close,
    // although it stands higher up.
    setTabOrder(OCCPBPREVIOUS, OCCPBNEXT);
    setTabOrder(OCCPBNEXT, OCCPBCLOSE);
    setTabOrder(OCCPBCLOSE, OCCPBMORE);
    setTabOrder(OCCPBMORE, ODCSHOWONSTARTUP);
    resize(480, 340);
}

std::size_t WINTIPOFDAY::tipCount() const {
    return TIP ? TIP->count() : 0;
}

int WINTIPOFDAY::SHOW() {
    // LASTTIP is the tip shown last time, so the step comes first: with 5 tips, 2 leads to 3 and 5
    // leads back to 1.
    NEXTTIP();
    // Has to follow NEXTTIP, because LOADTIP puts the focus on Previous or Next at either end of
    // the list.
    OCCPBCLOSE->setFocus();
    return execCentred();
}

void WINTIPOFDAY::NEXTTIP() {
    const std::size_t count = tipCount();
    // Without tips the position stays as it is, so the caller finds the value it set.
    if (count > 0) {
        ++LASTTIP;
        if (LASTTIP > count) LASTTIP = 1;  // from the last tip, or beyond it, back to the first
    }
    LOADTIP();
}

void WINTIPOFDAY::PREVIOUSTIP() {
    // At 0 or 1 the position becomes 1. LASTTIP is unsigned, so lowering 0 would wrap round to a
    // huge position.
    if (tipCount() > 0 && LASTTIP > 1)
        --LASTTIP;
    else if (tipCount() > 0)
        LASTTIP = 1;
    LOADTIP();
}

void WINTIPOFDAY::LOADTIP() {
    const std::size_t count = tipCount();
    if (count == 0) return;  // no tips: the dialog keeps its own texts
    const std::optional<Tip> tip = TIP->tip(LASTTIP);
    // A position for which the source gives no tip leaves the texts and the buttons as they were.
    if (!tip) return;
    ODCTIPHEADING->setText(qtText(tip->heading));
    ODCTIPTEXT->setPlainText(qtText(tip->text));
    OCCPBMORE->setVisible(tip->more);
    // The focus goes to the opposite button, since a disabled one cannot hold it. With a single
    // tip this test and the one for the first tip both hold, and both buttons end up disabled.
    if (LASTTIP == count) {
        OCCPBNEXT->setEnabled(false);
        OCCPBPREVIOUS->setFocus();
    } else {
        OCCPBNEXT->setEnabled(true);
    }
    if (LASTTIP == 1) {
        OCCPBPREVIOUS->setEnabled(false);
        OCCPBNEXT->setFocus();
    } else {
        OCCPBPREVIOUS->setEnabled(true);
    }
}

void WINTIPOFDAY::done(int result) {
    // In a QDialog both accept and reject end in done, so the source is closed on either way out,
    // and before the base class finishes the dialog.
    if (CLOSESERVER && TIP) TIP->close();
    NavoDialog::done(result);
}

}  // namespace navo
