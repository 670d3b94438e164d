#include "ui/common/dialog_base.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QScreen>
#include <QTimer>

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
