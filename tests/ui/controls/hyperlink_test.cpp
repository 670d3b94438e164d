/*
 * Checks how data dialogs and data windows pass hover on to the control under the mouse, and how
 * the link label reacts to hover and clicks. Hover is simulated by sending enter events straight
 * to child widgets, and HoverLog notes the calls that arrive. Clicks go to a link whose opener is
 * replaced by one that collects the addresses, so nothing is really opened.
 */
#include "ui/controls/hyperlink.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QVBoxLayout>

#include "control_pictures.h"

namespace navo {
namespace {

// Notes each hover call under its object name. The overrides use log without a null check, so it
// has to be set before the first hover event.
class HoverLog : public QWidget, public HoverAware {
  public:
    using QWidget::QWidget;
    QStringList* log = nullptr;
    void MOUSEENTER() override { *log << objectName() + " enter"; }
    void MOUSEEXIT() override { *log << objectName() + " exit"; }
};

// No real pointer moves and no leave event is sent, so an exit can come only from entering another
// control.
void enter(QWidget* w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &e);
}

TEST(Hyperlink, HoverOnADataDialogEntersAndExitsOnce) {
    QStringList log;
    NEWDATADIALOG d;
    auto* a = new HoverLog(&d);
    a->setObjectName("a");
    a->log = &log;
    auto* link = new FIXEDTEXTHYPERLINK("https://example.org", &d);
    auto* plain = new QWidget(&d);
    enter(plain);
    enter(a);
    enter(a);  // moving within the control sends nothing more
    // The plain widget is not HoverAware: entering it ends the hover of the earlier control but
    // adds no entry of its own.
    enter(plain);
    EXPECT_EQ(log, (QStringList{"a enter", "a exit"}));

    // The link shows the hand cursor only while hovered. Leaving it must clear the widget's own
    // cursor, not just change its shape.
    enter(link);
    EXPECT_TRUE(link->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    enter(plain);
    EXPECT_FALSE(link->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(d.lastControl(), plain);

    NEWDATAWINDOW w;
    auto* b = new HoverLog(&w);
    b->setObjectName("b");
    b->log = &log;
    enter(b);
    // The log is shared with the dialog part above and still holds its entries, so only the last
    // one is compared.
    EXPECT_EQ(log.last(), QStringLiteral("b enter"));
    EXPECT_EQ(w.lastControl(), b);
}

TEST(Hyperlink, OpensOnlyWebAndMailTargets) {
    struct Case {
        const char* caption;
        const char* link;
        const char* opened;  // nullptr: refused
    };
    const Case cases[] = {
        {"NAVO", "https://example.org/navo", "https://example.org/navo"},
        {"http://example.org", "", "http://example.org"},
        {"mailto:destek@example.org", "", "mailto:destek@example.org"},
        {"www.example.org", "", "http://www.example.org"},
        {"Dosya", "file:///etc/passwd", nullptr},
        {"/etc/passwd", "", nullptr},
        {"Betik", "javascript:alert(1)", nullptr},
    };
    for (const auto& c : cases) {
        FIXEDTEXTHYPERLINK link(QString::fromUtf8(c.caption));
        link.LINK = QString::fromUtf8(c.link);
        QList<QUrl> opened;
        link.opener = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        // The right button comes first, while the list is still empty, so an address opened by it
        // cannot be mistaken for one from the left press.
        QTest::mouseClick(&link, Qt::RightButton);
        EXPECT_TRUE(opened.isEmpty());
        QTest::mousePress(&link, Qt::LeftButton);  // the press opens, not the release
        if (c.opened) {
            // The ASSERT guards the front() call below, which is not valid on an empty list.
            ASSERT_EQ(opened.size(), 1) << c.caption;
            EXPECT_EQ(opened.front().toString(), QString::fromUtf8(c.opened));
        } else {
            EXPECT_TRUE(opened.isEmpty()) << c.caption;
        }
        QTest::mouseRelease(&link, Qt::LeftButton);
    }
}

TEST(Hyperlink, LooksLikeALink) {
    NEWDATADIALOG d;
    auto* layout = new QVBoxLayout(&d);
    auto* link = new FIXEDTEXTHYPERLINK(QStringLiteral("https://example.org"), &d);
    layout->addWidget(link);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(link->palette().color(QPalette::Window), QColor(Qt::white));
    d.resize(220, 60);
    EXPECT_TRUE(test::saveControlPicture(d, "hyperlink"));
}

}  // namespace
}  // namespace navo
