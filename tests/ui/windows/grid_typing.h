// Typing into an entry window's grid as a user does: the first key opens the cell editor, the rest is
// typed into it and Enter ends the edit.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ui/windows/entry_window.h"

namespace navo::test {

inline void typeIntoGrid(EntryWindow& w, int row, int column, const QString& text) {
    EntryGrid& grid = *w.grid();
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row, column));
    QTest::keyClick(&grid, text.at(0).toLatin1());
    QLineEdit* editor = nullptr;
    for (auto* e : grid.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

}  // namespace navo::test
