#include "ui/common/hover_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>

namespace {

class HoverLabel : public QWidget, public navo::HoverAware {
  public:
    using QWidget::QWidget;
    QStringList* log = nullptr;
    void MOUSEENTER() override { *log << objectName() + " enter"; }
    void MOUSEEXIT() override { *log << objectName() + " exit"; }
};

void enter(QWidget* w) {
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(HoverDialog, TellsControlsWhenThePointerEntersAndLeaves) {
    QStringList log;
    navo::NEWDIALOGWINDOW d;
    auto* a = new HoverLabel(&d);
    a->setObjectName("a");
    a->log = &log;
    auto* b = new HoverLabel(&d);
    b->setObjectName("b");
    b->log = &log;
    auto* plain = new QWidget(&d);
    QWidget outside;
    EXPECT_EQ(d.OLASTCONTROL(), nullptr);

    enter(a);
    enter(a);  // moving within one control calls nothing
    enter(b);
    enter(plain);  // a control that is not hover-aware is skipped, but still counts as the last one
    enter(a);
    enter(&outside);  // not in this dialog
    EXPECT_EQ(log, (QStringList{"a enter", "a exit", "b enter", "b exit", "a enter"}));
    EXPECT_EQ(d.OLASTCONTROL(), a);
}
