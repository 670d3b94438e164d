/*
 * Drives the edit, blinking and tab controls with simulated keys, clicks and real timers, and
 * checks what the user would see. The controls in the first two tests are mostly children of a
 * window on the stack, which deletes them as it goes out of scope. Focus is read from that window
 * and not from the application. The blinking test depends on time passing in the event loop, so
 * the order of its waits and calls matters.
 */
#include "ui/controls/smart_controls.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTest>

#include "control_pictures.h"

namespace navo {
namespace {

TEST(SmartControls, FirstCharacterReplacesTheTextAndEnterMovesOn) {
    QWidget w;
    auto* layout = new QHBoxLayout(&w);
    auto* first = new SMARTSLE(&w);
    auto* second = new SMARTSLE(&w);
    auto* label = new QLabel(QStringLiteral("Etiket"), &w);
    auto* third = new SMARTSLE(&w);
    for (QWidget* c : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                       static_cast<QWidget*>(label), static_cast<QWidget*>(third)})
        layout->addWidget(c);
    // The label is listed as well, in its place between the edits, which is why Enter on the
    // second edit can be stopped by it below.
    EXPECT_EQ(AXCONTROLS(&w), (std::vector<QWidget*>{first, second, label, third}));
    w.show();
    QApplication::setActiveWindow(&w);
    first->setText(QStringLiteral("eski"));
    first->setFocus();
    // Two keys are needed to tell the cases apart: "1" replaces "eski" and "2" is then added,
    // giving "12". A control that emptied itself at each key would end with "2".
    QTest::keyClicks(first, "12");
    EXPECT_EQ(first->text(), QStringLiteral("12"));  // no blank left behind
    EXPECT_TRUE(first->LEMPTIED);

    second->setText(QStringLiteral("abc"));
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), second);
    EXPECT_EQ(second->selectedText(), QStringLiteral("abc"));
    QTest::keyClick(second, Qt::Key_Return);  // Enter stops at a label
    EXPECT_EQ(w.focusWidget(), second);
    third->setFocus();
    QTest::keyClick(third, Qt::Key_Enter);  // the last control goes round to the first
    EXPECT_EQ(w.focusWidget(), first);
}

TEST(SmartControls, BlinkingKeepsItsPlace) {
    QWidget w;
    auto* layout = new QHBoxLayout(&w);
    auto* text = new BLINKINGFIXEDTEXT(QStringLiteral("Dikkat"), &w);
    auto* after = new QLabel(QStringLiteral("sonra"), &w);
    layout->addWidget(text);
    layout->addWidget(after);
    w.show();
    EXPECT_TRUE(text->isBlinking());
    EXPECT_EQ(text->interval(), 333);
    // A request for 50 is raised to 200, and the next call, which names no interval, keeps the 200
    // and does not go back to 333.
    text->BLINKING(true, 50);
    EXPECT_EQ(text->interval(), 200);
    text->BLINKING(true);
    EXPECT_EQ(text->interval(), 200);
    // Read before the wait below, while the text has not yet blinked away, so that an equal x
    // afterwards shows the layout did not close the gap.
    const int x = after->x();
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->isHidden(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(after->x(), x);  // the hidden text keeps its space
    text->BLINKING();          // stopped while hidden: it stays hidden
    EXPECT_FALSE(text->isBlinking());
    // Longer than the interval of 200, so a timer that still ran would have shown the text again
    // by now.
    QTest::qWait(250);
    EXPECT_TRUE(text->isHidden());
    BLINKINGSLE edit;
    EXPECT_TRUE(edit.isBlinking());
}

TEST(SmartControls, BarredTabsIgnoreClicksAndKeys) {
    XTABCONTROL tabs;
    for (const char* caption : {"Bir", "İki", "Üç"}) tabs.APPENDTAB(new QWidget, QString::fromUtf8(caption));
    tabs.resize(300, 200);
    tabs.show();
    QTabBar* bar = tabs.tabBar();
    tabs.PREVENTSELECTION(1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs.currentIndex(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(tabs.currentIndex(), 2);
    for (auto [key, modifiers] :
         {std::pair{Qt::Key_Left, Qt::NoModifier}, std::pair{Qt::Key_Right, Qt::NoModifier},
          std::pair{Qt::Key_Tab, Qt::ControlModifier}, std::pair{Qt::Key_Home, Qt::NoModifier}}) {
        // Both widgets get the key because Qt handles the arrows in the tab bar and Ctrl+Tab in
        // the tab widget. Ctrl+Tab on the last tab would wrap round to tab 0, which is not barred,
        // yet the selection has to stay at 2.
        QTest::keyClick(bar, key, modifiers);
        QTest::keyClick(&tabs, key, modifiers);
        EXPECT_EQ(tabs.currentIndex(), 2);
    }
    tabs.ALLOWSELECTION(1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(tabs.currentIndex(), 1);
    tabs.setCurrentIndex(0);  // the program's own selection is not barred
    tabs.PREVENTSELECTION(2);
    tabs.setCurrentIndex(2);
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_TRUE(test::saveControlPicture(tabs, "tab_control"));
}

}  // namespace
}  // namespace navo
