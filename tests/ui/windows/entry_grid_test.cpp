// The shared grid of the ration windows: typing goes through the entry rules into the problem, the
// clipboard commands keep the limit triple, the Delete key clears, and the change watch follows edits.
#include "ui/windows/entry_grid.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "core/common/number_text.h"
#include "core/ration/ration_problem.h"
#include "support/scripted_prompter.h"
#include "ui/models/feed_table_model.h"

namespace navo {
namespace {

RationData twoFeeds() {
    RationData d;
    d.nNutrientSystem = 1;
    d.aRationParams = {"G", "1", "TL", "Kg", kBlankCell, kBlankCell};
    for (const char* name : {"Arpa", "Yonca"}) {
        TextRow row(kFeedColumns, kBlankCell);
        row[0] = name;
        d.aFeedRows.push_back(row);
        d.aFeedNames.push_back(name);
        d.aStockFlags.push_back(true);
        d.aManualAmounts.push_back(kBlankCell);
    }
    return d;
}

class Grid : public ::testing::Test {
  protected:
    void SetUp() override {
        grid.resize(900, 300);
        grid.show();
        grid.activateWindow();
        grid.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    }
    void typeInto(int row, FeedColumn c, const QString& text) {
        grid.setCurrentIndex(model.index(row, FeedTableModel::columnOf(c)));
        QTest::keyClick(&grid, text.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits a closing editor through the event loop
    }
    RationProblem problem{twoFeeds()};
    FeedTableModel model{problem};
    test::ScriptedPrompter prompter;
    DbfValue clipboard;
    int stored = 0;
    EntryGrid grid{model, prompter, clipboard,
                   EntryHooks{.canEdit = {},
                              .canChange = {},
                              .afterStore = [this](int, int, const ColumnRule&, StoreKind) { ++stored; }}};
};

TEST_F(Grid, TypingAPriceWithACommaReachesTheProblem) {
    typeInto(0, FeedColumn::Price, "1,5");
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Price), "      1.500");
    EXPECT_TRUE(problem.lFeedsChanged());
    EXPECT_EQ(stored, 1);
}

TEST_F(Grid, LettersNeverReachTheCell) {
    typeInto(1, FeedColumn::Lower, "a1x2,5");
    EXPECT_EQ(problem.feedCell(1, FeedColumn::Lower), "     12.500");
}

TEST_F(Grid, ATypedLimitBesideAFixedAmountIsRefusedWithTheNotice) {
    typeInto(0, FeedColumn::Fixed, "5");
    typeInto(0, FeedColumn::Upper, "7");
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Upper), kBlankCell);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kFixedFirstNotice);
    EXPECT_EQ(prompter.beeps, 1);
}

TEST_F(Grid, ClipboardCommandsKeepTheTriple) {
    typeInto(0, FeedColumn::Upper, "10");
    grid.setCurrentIndex(model.index(0, FeedTableModel::columnOf(FeedColumn::Upper)));
    EXPECT_TRUE(grid.COPY());
    EXPECT_EQ(asString(clipboard), "     10.000");

    // The same value as a lower limit of that row does not fit.
    grid.setCurrentIndex(model.index(0, FeedTableModel::columnOf(FeedColumn::Lower)));
    EXPECT_FALSE(grid.PASTE());
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages.back().text, kMismatchError);
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Lower), kBlankCell);

    // Into the other feed's lower limit it goes.
    grid.setCurrentIndex(model.index(1, FeedTableModel::columnOf(FeedColumn::Lower)));
    EXPECT_TRUE(grid.PASTE());
    EXPECT_EQ(problem.feedCell(1, FeedColumn::Lower), "     10.000");

    // A fixed amount beside it: a pasted limit is refused and the clipboard stays.
    typeInto(1, FeedColumn::Fixed, "3");
    EXPECT_EQ(problem.feedCell(1, FeedColumn::Lower), kBlankCell);
    grid.setCurrentIndex(model.index(1, FeedTableModel::columnOf(FeedColumn::Upper)));
    EXPECT_FALSE(grid.PASTE());
    EXPECT_EQ(asString(clipboard), "     10.000");
    EXPECT_EQ(problem.feedCell(1, FeedColumn::Upper), kBlankCell);

    // Cut and the Delete key blank the cell; neither works on a column that takes no typing.
    grid.setCurrentIndex(model.index(0, FeedTableModel::columnOf(FeedColumn::Upper)));
    EXPECT_TRUE(grid.CUT());
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Upper), kBlankCell);
    grid.setCurrentIndex(model.index(1, FeedTableModel::columnOf(FeedColumn::Fixed)));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(problem.feedCell(1, FeedColumn::Fixed), kBlankCell);
    grid.setCurrentIndex(model.index(1, 0));
    EXPECT_FALSE(grid.COPY());
    EXPECT_FALSE(grid.FDELETE());
}

TEST_F(Grid, ChangeWatchFollowsEditsNotMoves) {
    int changes = 0;
    grid.watchChanges({}, [&] { ++changes; });
    grid.setCurrentIndex(model.index(1, 2));
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(changes, 0);
    typeInto(0, FeedColumn::Price, "2");
    EXPECT_GT(changes, 0);
}

TEST_F(Grid, OutOfStockNoticeOnALeftClick) {
    QString shown;
    grid.outOfStock = [](int row) { return row == 1; };
    grid.statusMessage = [&](const QString& t) { shown = t; };
    const QRect r = grid.visualRect(model.index(1, 3));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, r.center());
    EXPECT_TRUE(shown.isEmpty());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(shown, "Yem maddesi stokda yok!");
}

TEST_F(Grid, EveryCaptionFitsItsColumn) {
    grid.fitColumns();
    QHeaderView* header = grid.horizontalHeader();
    // The captions are painted on the header's viewport, in its font.
    const QFontMetrics metrics(header->viewport()->font());
    for (int c = 1; c < model.columnCount(); ++c) {
        const QString caption = model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        for (const QString& line : caption.split('\n'))
            EXPECT_GE(grid.columnWidth(c), metrics.horizontalAdvance(line.trimmed()))
                << "column " << c << " " << line.toStdString();
    }
}

}  // namespace
}  // namespace navo
