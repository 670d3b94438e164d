#include "modal_deadline.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QDialog>
#include <QMenu>

namespace {

// A dialog or a menu nobody answers fails the test, named, and is closed, so that its loop returns.
TEST(ModalDeadline, AnUnansweredDialogOrMenuFailsTheTestAndIsClosed) {
    const navo::test::ModalDeadline deadline(1);
    QDialog dialog;
    dialog.setWindowTitle("Soru");
    int result = -2;
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "QDialog \"Soru\" still waited for an answer after 1 s");
    EXPECT_EQ(result, QDialog::Rejected);

    QMenu menu;
    menu.addAction("Kes");
    EXPECT_NONFATAL_FAILURE(menu.exec(QPoint(10, 10)), "QMenu still waited for an answer after 1 s");
    EXPECT_FALSE(menu.isVisible());
}

}  // namespace
