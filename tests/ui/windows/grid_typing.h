// Typing into an entry window's grid as a user does: the first key opens the cell editor, the rest is
// typed into it and Enter ends the edit. And the pictures of a user's walk.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "ui/windows/entry_grid.h"
#include "ui/windows/entry_window.h"

namespace navo::test {

// Types into any grid of a window; false when no editor opened (the cell refused the typing).
inline bool typeInto(EntryGrid& grid, int row, int column, const QString& text) {
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(row, column));
    QTest::keyClick(&grid, text.at(0).toLatin1());
    QLineEdit* editor = nullptr;
    // A cell of a frozen column is edited in the frozen view that lies over it.
    for (QWidget* viewport :
         {grid.viewport(), grid.frozenColumn() ? grid.frozenColumn()->viewport() : nullptr})
        for (auto* e : viewport ? viewport->findChildren<QLineEdit*>() : QList<QLineEdit*>())
            if (e->isVisible()) editor = e;
    if (!editor) return false;
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

inline void typeIntoGrid(EntryWindow& w, int row, int column, const QString& text) {
    ASSERT_TRUE(typeInto(*w.grid(), row, column, text));
}

// Saves a picture of `widget` when NAVO_WALK_SHOTS names a folder (to look at a walk by eye).
inline void walkShot(QWidget& widget, const char* name) {
    const QByteArray folder = qgetenv("NAVO_WALK_SHOTS");
    if (!folder.isEmpty()) widget.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

}  // namespace navo::test
