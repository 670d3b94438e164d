// The three grids with frozen leading columns (the entry grid, the library editor's grid and the nutrient
// column editor's grid) keep their overlay over those columns through scrolling, resizing and rows added
// late; a current change opens at most one editor, in the view that shows the cell; where frozen cells
// are edited, the edit opens in the overlay, the keys come back to the grid afterwards and Tab goes on to
// the grid's next column; and a right click on a frozen column asks for the grid's menu.
#include "ui/models/frozen_columns_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/library/library_fixture.h"
#include "support/scripted_prompter.h"
#include "ui/library/library_grid.h"
#include "ui/library/nutrient_column_editor.h"
#include "ui/models/grid_row_source.h"
#include "ui/models/grid_table_model.h"
#include "ui/models/library_table_model.h"
#include "ui/windows/entry_grid.h"

namespace navo {
namespace {

constexpr int kRows = 40;

// One grid under test with its model: how to add rows, and which of its frozen cells takes typing.
struct GridCase {
    virtual ~GridCase() = default;
    virtual FrozenColumnsView& grid() = 0;
    virtual void addRows(int count) = 0;
    // A frozen column that takes typing where frozen cells are edited; -1 where they are not.
    virtual int typedFrozenColumn() const { return -1; }
    // Puts the grid in the mode in which entering a cell opens its editor; false when it has none.
    virtual bool editOnEnteringCells() { return false; }
};

// An entry grid over a list of its own: an editable name column, frozen, and seven typed number columns.
struct EntryCase : GridCase {
    GridListSource source{8};
    GridTableModel model{source};
    test::ScriptedPrompter prompter;
    DbfValue clipboard;
    std::unique_ptr<EntryGrid> view;

    EntryCase() {
        std::vector<GridColumn> columns;
        for (int c = 0; c < 8; ++c) {
            GridColumn column;
            column.header = fixedHeader(c == 0 ? "Ad" : QString("Değer %1").arg(c));
            column.source = static_cast<std::size_t>(c);
            column.editable = Editable::Yes;
            column.width = 120;
            column.entry =
                c == 0 ? textEntry(false, "Ad") : numberEntry(KeyFilter::Unsigned, unsignedNormaliser());
            columns.push_back(column);
        }
        model.setColumns(columns);
        addRows(kRows);
        view = std::make_unique<EntryGrid>(model, prompter, clipboard, EntryHooks{});
    }
    FrozenColumnsView& grid() override { return *view; }
    void addRows(int count) override {
        const std::size_t at = source.rowCount();
        source.insertRows(at, static_cast<std::size_t>(count));
        for (std::size_t r = at; r < source.rowCount(); ++r) source.setCell(r, 0, "Yem " + std::to_string(r));
    }
    int typedFrozenColumn() const override { return 0; }
};

// The library editor's grid over a small library: code and name frozen, the name typed into.
struct LibraryCase : GridCase {
    LibraryTable table;
    LibraryTableModel model;
    LibraryGrid view;

    static std::vector<std::map<std::string, std::string>> feeds() {
        std::vector<std::map<std::string, std::string>> rows;
        for (int r = 0; r < kRows; ++r) rows.push_back({{"YM_ADI", "Yem " + std::to_string(r)}});
        return rows;
    }
    LibraryCase() : table(test::libraryTable(LibraryType::NQVZ27, feeds())), model(table) {
        view.setLibraryModel(&model, 2, false);
    }
    FrozenColumnsView& grid() override { return view; }
    void addRows(int count) override {
        for (int i = 0; i < count; ++i) model.insertBlankRow(0);
    }
    int typedFrozenColumn() const override { return 1; }
    bool editOnEnteringCells() override {
        view.setWriteMode(LibraryGrid::WriteMode::Permanent);
        return true;
    }
};

// The nutrient column editor's grid: the "No" column frozen, nothing edited in place.
struct ColumnEditorCase : GridCase {
    QStandardItemModel model{0, 8};
    BMS_BBROWSER view;

    ColumnEditorCase() {
        addRows(kRows);
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < model.columnCount(); ++c) view.setColumnWidth(c, 120);
    }
    FrozenColumnsView& grid() override { return view; }
    void addRows(int count) override {
        for (int i = 0; i < count; ++i) {
            QList<QStandardItem*> row;
            for (int c = 0; c < model.columnCount(); ++c) row.append(new QStandardItem(QString::number(c)));
            // "No" is shown only: it cannot be selected.
            row.front()->setFlags(Qt::ItemIsEnabled);
            model.appendRow(row);
        }
    }
};

struct Made {
    const char* name;
    std::function<std::unique_ptr<GridCase>()> make;
};
const Made kGrids[] = {
    {"entry grid", [] { return std::make_unique<EntryCase>(); }},
    {"library grid", [] { return std::make_unique<LibraryCase>(); }},
    {"nutrient column grid", [] { return std::make_unique<ColumnEditorCase>(); }},
};

// The visible cell editors in a view's viewport.
int openEditors(QTableView& view) {
    int open = 0;
    for (auto* e : view.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) ++open;
    return open;
}

void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The cell editor that has the keys, and the view whose viewport holds it (none: nullptr).
QLineEdit* focusedEditor() {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}
bool focusedEditorIn(QTableView& view) {
    const QLineEdit* editor = focusedEditor();
    return editor && editor->parentWidget() == view.viewport();
}

void showActive(FrozenColumnsView& grid, const char* name) {
    grid.resize(500, 300);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid)) << name;
    settle();
}

// The overlay lies over exactly the frozen columns, as high as the grid's rows and caption.
void expectOverlayInPlace(FrozenColumnsView& grid, const char* name) {
    QTableView& overlay = *grid.frozenView();
    EXPECT_TRUE(overlay.isVisible()) << name;
    EXPECT_EQ(overlay.width(), grid.frozenWidth()) << name;
    EXPECT_EQ(overlay.height(), grid.viewport()->height() + grid.horizontalHeader()->height()) << name;
    EXPECT_EQ(overlay.horizontalHeader()->height(), grid.horizontalHeader()->height()) << name;
    EXPECT_EQ(overlay.verticalScrollBar()->value(), grid.verticalScrollBar()->value()) << name;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        EXPECT_EQ(overlay.isColumnHidden(c), c >= grid.frozenColumns()) << name << " column " << c;
        if (c < grid.frozenColumns()) {
            EXPECT_EQ(overlay.columnWidth(c), grid.columnWidth(c)) << name;
        }
    }
}

TEST(FrozenColumns, TheOverlayFollowsScrollingResizingAndLateRows) {
    for (const auto& made : kGrids) {
        const auto c = made.make();
        FrozenColumnsView& grid = c->grid();
        grid.resize(500, 300);
        grid.show();
        settle();
        expectOverlayInPlace(grid, made.name);

        // Scrolling: down in step, sideways the overlay stays where it is.
        grid.setCurrentIndex(grid.model()->index(1, 0));
        const int x = grid.frozenView()->x();
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        settle();
        EXPECT_GT(grid.verticalScrollBar()->value(), 0) << made.name;
        EXPECT_EQ(grid.frozenView()->x(), x) << made.name;
        expectOverlayInPlace(grid, made.name);

        // Going to a frozen cell out of view scrolls its row into view, not the columns.
        const int sideways = grid.horizontalScrollBar()->value();
        grid.setCurrentIndex(grid.model()->index(0, 0));
        settle();
        EXPECT_EQ(grid.verticalScrollBar()->value(), 0) << made.name;
        EXPECT_EQ(grid.horizontalScrollBar()->value(), sideways) << made.name;
        expectOverlayInPlace(grid, made.name);

        // Resizing a frozen column and the grid.
        grid.setColumnWidth(0, grid.columnWidth(0) + 30);
        grid.resize(560, 220);
        settle();
        expectOverlayInPlace(grid, made.name);

        // Rows added late, with the grid sent to its new last row at once: the overlay's range catches up
        // after the grid's and takes the grid's position again.
        const int before = grid.verticalScrollBar()->value();
        c->addRows(30);
        grid.scrollToBottom();
        settle();
        EXPECT_GT(grid.verticalScrollBar()->value(), before) << made.name;
        expectOverlayInPlace(grid, made.name);
    }
}

TEST(FrozenColumns, EnteringACellOpensOneEditorInTheViewThatShowsIt) {
    for (const auto& made : kGrids) {
        const auto c = made.make();
        FrozenColumnsView& grid = c->grid();
        grid.resize(500, 300);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid)) << made.name;
        settle();
        const bool opens = c->editOnEnteringCells();
        const int frozen = grid.frozenColumns() - 1;
        grid.setCurrentIndex(grid.model()->index(3, frozen));
        settle();
        EXPECT_EQ(openEditors(*grid.frozenView()), opens ? 1 : 0) << made.name;
        EXPECT_EQ(openEditors(grid), 0) << made.name;
        grid.setCurrentIndex(grid.model()->index(3, grid.frozenColumns() + 1));
        settle();
        EXPECT_EQ(openEditors(*grid.frozenView()), 0) << made.name;
        EXPECT_EQ(openEditors(grid), opens ? 1 : 0) << made.name;
    }
}

TEST(FrozenColumns, TypingOnAFrozenCellEditsItInTheOverlayAndHandsTheKeysBack) {
    for (const auto& made : kGrids) {
        const auto c = made.make();
        FrozenColumnsView& grid = c->grid();
        grid.resize(500, 300);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid)) << made.name;
        settle();
        const int column = c->typedFrozenColumn();
        if (column < 0) {
            // Not edited in place: no editor anywhere.
            grid.setCurrentIndex(grid.model()->index(2, 0));
            QTest::keyClick(&grid, Qt::Key_F2);
            settle();
            EXPECT_EQ(openEditors(*grid.frozenView()) + openEditors(grid), 0) << made.name;
            continue;
        }
        // A capital letter and F2 as well as a plain letter: each opens the editor where it is seen.
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_K, Qt::NoModifier}, std::pair{Qt::Key_K, Qt::ShiftModifier},
              std::pair{Qt::Key_F2, Qt::NoModifier}}) {
            grid.setFocus();
            grid.setCurrentIndex(grid.model()->index(2, column));
            QTest::keyClick(&grid, key, modifiers);
            settle();
            EXPECT_EQ(openEditors(*grid.frozenView()), 1) << made.name << " key " << key;
            EXPECT_EQ(openEditors(grid), 0) << made.name << " key " << key;
            QLineEdit* editor = nullptr;
            for (auto* e : grid.frozenView()->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) editor = e;
            ASSERT_NE(editor, nullptr) << made.name;
            QTest::keyClicks(editor, "ara");
            QTest::keyClick(editor, Qt::Key_Return);
            settle();
            EXPECT_EQ(openEditors(*grid.frozenView()), 0) << made.name;
            // The keys are the grid's again: Down moves its cursor.
            EXPECT_TRUE(grid.hasFocus()) << made.name;
            const int row = grid.currentIndex().row();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(grid.currentIndex().row(), row + 1) << made.name;
        }
        EXPECT_TRUE(grid.model()->index(2, column).data().toString().contains("ara")) << made.name;
    }
}

// Tab after typing in a frozen cell goes on to the grid's next column and edits it there, as it does in
// the grid's own cells; Shift+Tab comes back into the frozen column and edits it in the overlay.
TEST(FrozenColumns, TabAfterAFrozenEditGoesOnToTheNextColumn) {
    for (const auto& made : kGrids) {
        const auto c = made.make();
        const int column = c->typedFrozenColumn();
        if (column < 0) continue;
        FrozenColumnsView& grid = c->grid();
        showActive(grid, made.name);
        QAbstractItemModel& model = *grid.model();
        grid.setCurrentIndex(model.index(2, column));
        QTest::keyClick(&grid, Qt::Key_K);
        ASSERT_TRUE(focusedEditorIn(*grid.frozenView())) << made.name;
        QTest::keyClicks(focusedEditor(), "ara");
        QTest::keyClick(focusedEditor(), Qt::Key_Tab);
        settle();
        EXPECT_TRUE(model.index(2, column).data().toString().contains("kara")) << made.name;
        EXPECT_EQ(grid.currentIndex(), model.index(2, column + 1)) << made.name;
        EXPECT_TRUE(focusedEditorIn(grid)) << made.name;
        EXPECT_EQ(openEditors(*grid.frozenView()), 0) << made.name;

        ASSERT_NE(focusedEditor(), nullptr) << made.name;
        QTest::keyClick(focusedEditor(), Qt::Key_Backtab);
        settle();
        EXPECT_EQ(grid.currentIndex(), model.index(2, column)) << made.name;
        EXPECT_TRUE(focusedEditorIn(*grid.frozenView())) << made.name;
        EXPECT_EQ(openEditors(grid), 0) << made.name;
    }
}

// Where entering a cell opens its editor (the library editor's "Sürekli"), moving up and down inside a
// frozen column leaves the cell entered in edit, with the keys.
TEST(FrozenColumns, MovesInsideAFrozenColumnKeepAnEditorOpen) {
    for (const auto& made : kGrids) {
        const auto c = made.make();
        FrozenColumnsView& grid = c->grid();
        showActive(grid, made.name);
        if (!c->editOnEnteringCells()) continue;
        for (int column = 0; column < grid.frozenColumns(); ++column) {
            if (!(grid.model()->index(3, column).flags() & Qt::ItemIsEditable)) continue;
            grid.setCurrentIndex(grid.model()->index(3, column));
            settle();
            ASSERT_TRUE(focusedEditorIn(*grid.frozenView())) << made.name << " column " << column;
            for (const auto& [key, row] :
                 {std::pair{Qt::Key_Down, 4}, std::pair{Qt::Key_Down, 5}, std::pair{Qt::Key_Up, 4}}) {
                QTest::keyClick(focusedEditor(), key);
                settle();
                EXPECT_EQ(grid.currentIndex(), grid.model()->index(row, column)) << made.name;
                EXPECT_TRUE(focusedEditorIn(*grid.frozenView())) << made.name << " row " << row;
                EXPECT_EQ(openEditors(*grid.frozenView()), 1) << made.name << " row " << row;
                EXPECT_EQ(openEditors(grid), 0) << made.name;
                if (!focusedEditor()) break;
            }
        }
    }
}

// A right click on any frozen column asks for the grid's menu at the click and leaves a cell of the
// clicked row current and selected; "No" of the nutrient column editor, which cannot be selected, keeps
// the column the cursor stood in.
TEST(FrozenColumns, ARightClickOnAFrozenColumnAsksForTheMenuAndKeepsACellSelected) {
    for (const auto& made : kGrids) {
        const auto c = made.make();
        FrozenColumnsView& grid = c->grid();
        showActive(grid, made.name);
        QSignalSpy wanted(&grid, SIGNAL(contextMenuWanted(QPoint)));
        ASSERT_TRUE(wanted.isValid()) << made.name;
        QTableView& overlay = *grid.frozenView();
        const int after = grid.frozenColumns() + 1;
        for (int column = 0; column < grid.frozenColumns(); ++column) {
            grid.setCurrentIndex(grid.model()->index(1, after));
            wanted.clear();
            const QModelIndex clicked = grid.model()->index(5, column);
            const QPoint at = overlay.visualRect(clicked).center();
            QTest::mousePress(overlay.viewport(), Qt::RightButton, {}, at);
            QContextMenuEvent menu(QContextMenuEvent::Mouse, at, overlay.viewport()->mapToGlobal(at));
            QApplication::sendEvent(overlay.viewport(), &menu);
            QTest::mouseRelease(overlay.viewport(), Qt::RightButton, {}, at);
            settle();
            ASSERT_EQ(wanted.size(), 1) << made.name << " column " << column;
            EXPECT_EQ(wanted.front().front().toPoint(), overlay.viewport()->mapToGlobal(at)) << made.name;
            const bool selectable = clicked.flags() & Qt::ItemIsSelectable;
            EXPECT_EQ(grid.currentIndex(), selectable ? clicked : grid.model()->index(5, after)) << made.name;
            EXPECT_TRUE(grid.selectionModel()->isSelected(grid.currentIndex())) << made.name;
        }
    }
}

// Shift+F10 opens the grid's menu where the current cell shows: a frozen cell over the overlay even with
// the grid scrolled sideways (its own copy of the cell is then off to the left), a cell scrolled out of
// view at the grid's nearest edge. The grids tell their menu point through `contextMenuWanted`.
TEST(FrozenColumns, ShiftF10OpensTheMenuWhereTheCurrentCellShows) {
    for (const auto& made : kGrids) {
        const auto c = made.make();
        FrozenColumnsView& grid = c->grid();
        grid.resize(500, 300);
        grid.show();
        settle();
        QSignalSpy wanted(&grid, SIGNAL(contextMenuWanted(QPoint)));
        ASSERT_TRUE(wanted.isValid()) << made.name;
        const auto menuPoint = [&] {
            wanted.clear();
            QTest::keyClick(&grid, Qt::Key_F10, Qt::ShiftModifier);
            return wanted.size() == 1 ? wanted.front().front().toPoint() : QPoint(-1, -1);
        };

        const QModelIndex frozenCell = grid.model()->index(2, 0);
        grid.setCurrentIndex(frozenCell);
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        settle();
        ASSERT_GT(grid.horizontalScrollBar()->value(), 0) << made.name;
        QTableView& overlay = *grid.frozenView();
        const QPoint onOverlay = overlay.viewport()->mapFromGlobal(menuPoint());
        EXPECT_EQ(overlay.indexAt(onOverlay), frozenCell) << made.name;

        // A scrolled cell out of view, below the grid: the menu stays over the grid's lower edge.
        grid.horizontalScrollBar()->setValue(0);
        grid.setCurrentIndex(grid.model()->index(kRows - 1, grid.frozenColumns() + 1));
        grid.verticalScrollBar()->setValue(0);
        settle();
        const QPoint onGrid = grid.viewport()->mapFromGlobal(menuPoint());
        EXPECT_TRUE(grid.viewport()->rect().contains(onGrid)) << made.name;
        EXPECT_EQ(onGrid.y(), grid.viewport()->rect().bottom()) << made.name;
    }
}

}  // namespace
}  // namespace navo
