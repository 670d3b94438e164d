#include "ui/common/dialog_base.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "support/scripted_prompter.h"

using navo::NavoDialog;

// A dialog wider than its owner, whose owner stands at the screen's left edge, opens inside the screen:
// centred on the owner alone it would start left of the screen, its first labels out of reach.
TEST(DialogBase, ACentredDialogStaysInsideItsScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(area.left(), area.top(), 300, 200);
    owner.show();

    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{area.width() - 20, 100}, Case{100, area.height() - 20}, Case{200, 100},
                         Case{area.width() + 50, area.height() + 50}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        NavoDialog dialog(&owner);
        dialog.setFixedSize(c.width, c.height);
        QRect shown;
        QTimer::singleShot(0, &dialog, [&] {
            shown = dialog.geometry();
            dialog.reject();
        });
        dialog.execCentred();
        EXPECT_GE(shown.left(), area.left());
        EXPECT_GE(shown.top(), area.top());
        if (c.width <= area.width()) {
            EXPECT_LE(shown.right(), area.right());
        }
        if (c.height <= area.height()) {
            EXPECT_LE(shown.bottom(), area.bottom());
        }
        // A small dialog is still centred on its owner (give or take the rounding of a frame).
        if (c.width == 200) {
            EXPECT_LE((shown.center() - owner.geometry().center()).manhattanLength(), 4);
        }
    }
}

// A refused box gets the focus with its text selected: what the user types next replaces the refused
// text instead of joining it ("30" then "100" read 30100).
TEST(DialogBase, ARefusedBoxSelectsItsTextSoThatTypingReplacesIt) {
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("30"), &window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("30"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    navo::test::ScriptedPrompter prompter;
    for (QLineEdit* box : {edit, combo->lineEdit()}) {
        SCOPED_TRACE(box == edit ? "line edit" : "combo box");
        box->setCursorPosition(2);
        navo::refuseInput(prompter, box == edit ? static_cast<QWidget*>(edit) : combo, "Sayı giriniz!");
        EXPECT_EQ(prompter.last().text, "Sayı giriniz!");
        QTest::keyClicks(box, "100");
        EXPECT_EQ(box->text(), QStringLiteral("100"));
    }
}
