// Helpers for the picking and viewing dialog tests: clicking grid rows and reading grid cells.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "ui/common/dialog_driver.h"
#include "ui/dialogs/tick_grid.h"

namespace navo::test {

inline void clickRow(TickGrid* grid, int row, int column = 1) {
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

inline QString cell(const TickGrid* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

inline bool tickShown(const TickGrid* grid, int row) {
    const QTableWidgetItem* item = grid->item(row, 0);
    return item && item->checkState() == Qt::Checked;
}

// Shows the dialog as the active window, so that focus changes reach its controls.
inline void activate(QWidget* d) {
    d->show();
    QApplication::setActiveWindow(d);
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
}

// Types text of any letters (QTest's key clicks know only ASCII) into the focus widget of `w`.
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

inline QPushButton* buttonOf(QWidget* d, const char* text) {
    return childWithText<QPushButton>(d, QString::fromUtf8(text));
}

}  // namespace navo::test
