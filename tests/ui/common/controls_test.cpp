#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "dialog_driver.h"
#include "ui/common/calendar.h"
#include "ui/common/qv_controls.h"
#include "ui/common/side_button_edits.h"
#include "ui/common/window_placement.h"

using navo::test::whenModal;

TEST(NumberEdit, TypingFollowsTheKeyRules) {
    navo::RIGHTSLE edit;
    edit.setNumberField({9, 2});
    edit.show();
    EXPECT_EQ(edit.text(), "     0.00");
    edit.selectAll();
    QTest::keyClicks(&edit, "75,3");  // a decimal comma counts as the separator
    EXPECT_EQ(edit.text(), "    75.30");
    EXPECT_DOUBLE_EQ(edit.numberValue(), 75.3);
    EXPECT_EQ(edit.cursorPosition(), 8);
    QTest::keyClick(&edit, Qt::Key_Minus);
    EXPECT_EQ(edit.text(), "   -75.30");
    QTest::keyClick(&edit, 'x');
    EXPECT_EQ(edit.text(), "   -75.30");
    QTest::mouseDClick(&edit, Qt::LeftButton);
    EXPECT_TRUE(edit.LWHOLETEXT());
    QTest::keyClicks(&edit, "4");
    EXPECT_EQ(edit.text(), "     4.00");
}

TEST(NumberEdit, ReadOnlyIgnoresTyping) {
    navo::RIGHTSLE edit;
    edit.setNumberField({9, 2});
    edit.setText("   123.45");
    edit.setReadOnly(true);
    edit.setCursorPosition(5);
    QTest::keyClicks(&edit, "9");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "   123.45");
}

TEST(DateEdit, KeypadStepsAndTypedSignsAreNotInserted) {
    navo::DATESLE edit;
    edit.show();
    EXPECT_EQ(edit.FIRSTDAYOFTHEWEEK, 1u);
    EXPECT_NE(edit.OBUTTON(), nullptr);
    edit.setText("28/02/2024");
    QTest::keyClick(&edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "29/02/2024");
    QTest::keyClick(&edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "01/03/2024");
    QTest::keyClick(&edit, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "29/02/2024");
    edit.setText("");
    QTest::keyClick(&edit, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(edit.text(), "");
    edit.setText("12/");
    edit.end(false);
    QTest::keyClicks(&edit, "+-");
    EXPECT_EQ(edit.text(), "12/");
}

TEST(DateEdit, ContextMenuCommands) {
    navo::DATESLE edit;
    std::unique_ptr<QMenu> menu(edit.createDateMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "&Today");
    EXPECT_EQ(menu->actions()[1]->text(), "&Calendar...");
    edit.setReadOnly(true);
    menu->actions()[0]->trigger();  // today also on a read-only edit
    EXPECT_EQ(edit.dateValue(), QDate::currentDate());
    edit.setText("15/03/2024");
    menu->actions()[1]->trigger();  // no calendar on a read-only edit
    EXPECT_EQ(edit.text(), "15/03/2024");
}

TEST(DateEdit, CalendarButtonPicksADay) {
    QWidget owner;
    auto* layout = new QVBoxLayout(&owner);
    auto* edit = new navo::DATESLE(&owner);
    layout->addWidget(edit);
    owner.show();
    edit->setText("15/03/2024");
    QDate shown;
    QPoint calendarTopLeft;
    whenModal<navo::DLGPECALENDAR>([&](navo::DLGPECALENDAR* d) {
        EXPECT_EQ(d->windowTitle(), "Calendar");
        shown = d->calendar()->CURRENTDATE();
        calendarTopLeft = d->pos();
        EXPECT_EQ(d->calendar()->FIRSTDAYOFWEEK(), 1u);
        QTest::keyClick(d->calendar(), Qt::Key_Right);
        QTest::keyRelease(d->calendar(), Qt::Key_Return);
    });
    QTest::mouseClick(edit->OBUTTON(), Qt::LeftButton);
    EXPECT_EQ(shown, QDate(2024, 3, 15));
    EXPECT_EQ(calendarTopLeft, edit->mapToGlobal(QPoint(0, edit->height())));
    EXPECT_EQ(edit->text(), "16/03/2024");
}

TEST(DateEdit, EscapeLeavesTheDate) {
    navo::DATESLE edit;
    edit.show();
    edit.setText("not a date");
    QDate shown;
    whenModal<navo::DLGPECALENDAR>([&](navo::DLGPECALENDAR* d) {
        shown = d->calendar()->CURRENTDATE();
        QTest::keyClick(d->calendar(), Qt::Key_Escape);
    });
    QTest::mouseDClick(&edit, Qt::LeftButton);
    EXPECT_EQ(shown, QDate::currentDate());
    EXPECT_EQ(edit.text(), "not a date");
}

TEST(SearchEdit, AsksForASearchWithItsText) {
    struct {
        QString searched;
        int calls = 0;
    } owner;
    QWidget window;
    auto* edit = new navo::SEARCHSLE(&window);
    QObject::connect(edit, &navo::SEARCHSLE::searchRequested, [&](const QString& text) {
        owner.searched = text;
        ++owner.calls;
    });
    window.show();
    QTest::keyClicks(edit, "arpa");
    QTest::mouseClick(edit->OBUTTON(), Qt::LeftButton);
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.searched, "arpa");
    edit->setReadOnly(true);
    QTest::mouseClick(edit->OBUTTON(), Qt::LeftButton);
    EXPECT_EQ(owner.calls, 1);  // the button of a read-only edit calls nothing
    QTest::mouseDClick(edit, Qt::LeftButton);
    EXPECT_EQ(owner.calls, 2);  // a double click still does
}

TEST(BitmapButton, TwoStateLatches) {
    navo::WMBITMAPBUTTON b(nullptr, QIcon(), QIcon());
    b.setTwoState(true);
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_TRUE(b.LDOWN());
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_FALSE(b.LDOWN());
}

class CancelDialog : public QDialog, public navo::CancelHandler {
  public:
    int cancels = 0;
    void PBIPTAL() override { ++cancels; }
};

TEST(SmallControls, EscapeRunsTheDialogsCancelHandler) {
    CancelDialog d;
    auto* edit = new navo::QVSLE(&d);
    auto* list = new navo::QVLISTBOX(&d);
    d.show();
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(d.cancels, 2);
    EXPECT_TRUE(d.isVisible());
}

TEST(SmallControls, IsCheckedAnswersFalseForAMissingId) {
    QMenu menu;
    QAction* a = menu.addAction("NRC");
    a->setData(2001);
    a->setCheckable(true);
    a->setChecked(true);
    QMenu* sub = menu.addMenu("Alt");
    QAction* b = sub->addAction("INRA");
    b->setData(2018);
    b->setCheckable(true);
    EXPECT_TRUE(navo::ISCHECKED(&menu, 2001));
    EXPECT_FALSE(navo::ISCHECKED(&menu, 2018));
    EXPECT_FALSE(navo::ISCHECKED(&menu, 9999));
}

TEST(SmallControls, AutosizeFitsContentsAndHeader) {
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({"Uzun bir kolon başlığı", "X"});
    model.setItem(0, 0, new QStandardItem("a"));
    model.setItem(0, 1, new QStandardItem("çok uzun bir hücre metni burada"));
    QTreeView view;
    view.setModel(&model);
    view.show();
    navo::AUTOSIZE(&view);
    const QFontMetrics fm(view.font());
    EXPECT_GE(view.header()->sectionSize(0), fm.horizontalAdvance("Uzun bir kolon başlığı"));
    EXPECT_GE(view.header()->sectionSize(1), fm.horizontalAdvance("çok uzun bir hücre metni burada"));
}

TEST(WindowPlacement, OriginsByPlace) {
    const QSize area(1000, 700), win(400, 300);
    struct Case {
        std::optional<int> place;
        std::optional<double> nX, nY;
        QPoint expected;
    };
    const Case cases[] = {
        {1, {}, {}, {0, 400}},
        {2, 10, 20, {590, 380}},
        {std::nullopt, 0, 0, {300, 342}},
        {3, {}, {}, {300, 200}},
        {3, 0.5, {}, {450, 200}},
        {1, 5000, {}, {600, 400}},
        {4, {}, {}, {600, 0}},
        {5, 7, 9, {7, 9}},
        {9, {}, -30, {300, 312}},
        {std::nullopt, {}, 50, {300, 342}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(navo::placementOrigin(area, win, c.place, c.nX, c.nY), c.expected)
            << c.place.value_or(0) << " " << c.nX.value_or(-1) << " " << c.nY.value_or(-1);
}

TEST(WindowPlacement, MovesAChildInsideItsOwner) {
    QWidget owner;
    owner.resize(1000, 700);
    QWidget child(&owner);
    child.resize(400, 300);
    EXPECT_EQ(navo::QVMOVEWINDOW(&child, 1), QPoint(0, 400));
    EXPECT_EQ(child.pos(), QPoint(0, 0));
    navo::QVMOVEWINDOW(&child, 4);
    EXPECT_EQ(child.pos(), QPoint(600, 400));
}

TEST(WindowPlacement, CloseCanBeDisabledAndEnabledAgain) {
    QDialog d;
    d.show();
    navo::SYSTEMMENUCLOSE(&d, false);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    d.close();
    EXPECT_TRUE(d.isVisible());
    navo::SYSTEMMENUCLOSE(&d);
    EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
    d.close();
    EXPECT_FALSE(d.isVisible());
}

namespace {

// A left-button event of `type` at `point` of the list view's viewport.
void mouse(QWidget* viewport, QEvent::Type type, QPoint point) {
    QMouseEvent e(type, QPointF(point), viewport->mapToGlobal(QPointF(point)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &e);
}

}  // namespace

TEST(CheckListView, TheBoxTogglesOnlyWhenTheClickIsOnIt) {
    navo::LSTVIEW view;
    view.setRootIsDecorated(false);
    view.setHeaderHidden(true);
    for (const char* text : {"Arpa", "Yonca kuru otu ve saman karışımı"}) {
        auto* item = new QTreeWidgetItem(&view, {QString::fromUtf8(text)});
        item->setCheckState(0, Qt::Unchecked);
    }
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTreeWidgetItem* item = view.topLevelItem(1);
    const QRect row = view.visualItemRect(item);
    QPoint box;
    for (int x = row.left(); x < row.right() && box.isNull(); ++x)
        if (view.checkBoxAt(QPoint(x, row.center().y()))) box = QPoint(x + 2, row.center().y());
    ASSERT_FALSE(box.isNull());
    const QPoint text(row.right() - 20, row.center().y());
    EXPECT_FALSE(view.checkBoxAt(text));

    mouse(view.viewport(), QEvent::MouseButtonPress, box);
    mouse(view.viewport(), QEvent::MouseButtonRelease, box);
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    mouse(view.viewport(), QEvent::MouseButtonPress, text);
    mouse(view.viewport(), QEvent::MouseButtonRelease, text);
    mouse(view.viewport(), QEvent::MouseButtonDblClick, text);
    mouse(view.viewport(), QEvent::MouseButtonRelease, text);
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    // A double click on the box is two clicks on it.
    mouse(view.viewport(), QEvent::MouseButtonPress, box);
    mouse(view.viewport(), QEvent::MouseButtonRelease, box);
    mouse(view.viewport(), QEvent::MouseButtonDblClick, box);
    mouse(view.viewport(), QEvent::MouseButtonRelease, box);
    EXPECT_EQ(item->checkState(0), Qt::Checked);
    EXPECT_EQ(view.topLevelItem(0)->checkState(0), Qt::Unchecked);
}

TEST(FullWindowSize, IsTheScreensAvailableArea) {
    const QSize size = navo::FULLWINSIZE();
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    EXPECT_EQ(size, QGuiApplication::primaryScreen()->availableGeometry().size());
    EXPECT_FALSE(size.isEmpty());
}
