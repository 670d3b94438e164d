// The grid model base through the feed list: problem notices become Qt's model signals, edits go
// through the problem's setters, and every view on the same problem follows.
#include "ui/models/feed_table_model.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/common/progress.h"
#include "core/optimiser/solve.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_commands.h"
#include "core/reports/optimal_report.h"
#include "support/ration_files.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/common/problem_notifier.h"

namespace navo {
namespace {

// The shape numeric cells have in these rows: 11 characters wide with 4 decimals, so 12.5 becomes
// "    12.5000" (four spaces, then seven characters). Assertions on stored cells count those
// leading spaces; assertions on displayed text do not, because the model shows the number without
// them.
std::string num(double v) {
    return numberText(v, 11, 4);
}

// Every cell but the name and the price stays blank, so a feed made here starts without limits,
// amounts or a share. The name is padded to 30 characters, while the model shows it trimmed ("Yem
// 2").
TextRow feedRow(const std::string& name, double price) {
    TextRow row(kFeedColumns, kBlankCell);
    row[columnIndex(FeedColumn::Name)] = padRight(name, 30);
    row[columnIndex(FeedColumn::Price)] = num(price);
    return row;
}

// A ration of `feeds` feeds that the optimiser can solve: dry-matter intake fixed at 20 kg, NE_L at
// least 30 and HP at least 3000 g, with compositions that vary from feed to feed.
RationData ration(std::size_t feeds) {
    RationData d;
    // The captions asserted below depend on this mode and on the parameters that follow: mode 2
    // gives "Kg KM" in the limit captions, and the third and fourth parameters give the "TL/Kg" of
    // the price caption.
    d.nNutrientSystem = NutrientSystem::Base;
    d.nFeedEntryMode = 2;
    d.aRationParams = {"G", "1000.00", "TL", "Kg", kBlankCell, kBlankCell};
    for (std::size_t i = 0; i < feeds; ++i) {
        const std::string name = "Yem " + std::to_string(i + 1);
        // Prices run from 0.10 to 0.23 and repeat after 11 feeds. The second feed costs 0.10 +
        // 0.013 = 0.1130 and the third 0.1260, the texts the tests expect. The feed lists run in
        // parallel, so each feed adds one entry to all four.
        d.aFeedRows.push_back(feedRow(name, 0.10 + 0.013 * static_cast<double>(i % 11)));
        d.aFeedNames.push_back(name);
        d.aStockFlags.push_back(true);
        d.aManualAmounts.push_back(kBlankCell);
    }
    struct Nutrient {
        const char* name;
        double fixed, lower;
    };
    // KMT has the coefficient 1 for each feed, so fixing it at 20 makes the amounts sum to 20. The
    // mix must then average 30 / 20 = 1.5 NE_L and 3000 / 20 = 150 HP per kg. With three feeds
    // only the third reaches 1.5 (1.2 + 0.15 * 2), and its HP is 80 + 74 + 0.2 = 154.2, so a
    // solution exists but leaves no room to lower these numbers.
    const Nutrient nutrients[] = {{"KM", 0, 0}, {"KMT", 20, 0}, {"NE_L", 0, 30}, {"HP", 0, 3000}};
    for (const auto& n : nutrients) {
        TextRow row(kLoadedRowCells, kBlankCell);
        row[columnIndex(NutrientColumn::Name)] = padRight(n.name, 15);
        row[columnIndex(NutrientColumn::Unit)] = padRight("%", 11);
        // A zero in the table means "no limit": the cell stays blank instead of holding "0.0000".
        // KM gets neither limit.
        if (n.fixed > 0) row[columnIndex(NutrientColumn::Fixed)] = num(n.fixed);
        if (n.lower > 0) row[columnIndex(NutrientColumn::Lower)] = num(n.lower);
        d.aNutrientRows.push_back(row);
        d.aNutrientNames.push_back(n.name);
        d.aNutrientUnits.push_back("%");
        TextRow cells;
        for (std::size_t i = 0; i < feeds; ++i) {
            const auto k = static_cast<double>(i);
            const std::string name = n.name;
            const double v = name == "KM"     ? 85 + static_cast<double>(i % 10)
                             : name == "KMT"  ? 1
                             : name == "NE_L" ? 1.2 + 0.15 * static_cast<double>(i % 7)
                                              : 80 + static_cast<double>((i * 37) % 400) + k / 10;
            cells.push_back(num(v));
        }
        // One matrix row per nutrient, in the order of the nutrient rows, with one cell per feed
        // in the order of the feed rows. Cell (2, 0) is therefore the NE_L of the first feed.
        d.aActiveMatrix.push_back(cells);
    }
    return d;
}

// Works for any model laid out like the feed list, so a second model on the same problem can be
// asked for its own index. Indexes of different models never compare equal.
QModelIndex priceCell(const QAbstractItemModel& m, int row) {
    return m.index(row, FeedTableModel::columnOf(FeedColumn::Price));
}

class FeedModel : public ::testing::Test {
  protected:
    // Members are built in the order they are declared and destroyed in reverse. The notifier
    // needs the problem, the model needs the notifier and the spies need the model, so the order
    // must stay. Both spies count from the moment the model is complete; a test that makes several
    // edits clears them in between.
    RationProblem problem{ration(3)};
    ProblemNotifier notifier{problem};
    FeedTableModel model{notifier};
    QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};
    QSignalSpy reset{&model, &QAbstractItemModel::modelReset};
};

TEST_F(FeedModel, ShowsTheFeedRowsWithThePictureAfterTheUpperLimit) {
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 16);
    EXPECT_EQ(model.index(1, 0).data().toString(), "Yem 2");
    EXPECT_EQ(priceCell(model, 1).data().toString(), "0.1130");
    // The limits end at column 4 and the optimal amount starts at 6. The picture takes column 5,
    // which has no feed column of its own, so code must go through columnOf instead of using a
    // FeedColumn's position as a grid column.
    EXPECT_EQ(FeedTableModel::columnOf(FeedColumn::Upper), 4);
    EXPECT_EQ(FeedTableModel::columnOf(FeedColumn::OptimalAmount), 6);
    EXPECT_EQ(FeedTableModel::columnOf(FeedColumn::CurrentDifference), 15);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Fiyatı,\nTL/Kg");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Sabit,\nKg KM");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString(), "Yem maddesi fiyatı");
    // The alignment is a set of flags that may also carry a vertical part, so the test looks for
    // the left bit instead of comparing the whole value.
    EXPECT_TRUE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft);

    // Only the typed columns take typing.
    const std::vector<int> editable = {1, 2, 3, 4, 14};
    // The flag and setData are checked together because code can call setData without asking for
    // the flags first; a column that is not editable has to refuse the write itself. The loop
    // really writes "1" into the first feed, which does no harm as each test gets a new fixture.
    for (int c = 0; c < model.columnCount(); ++c) {
        const bool expected = std::find(editable.begin(), editable.end(), c) != editable.end();
        EXPECT_EQ(model.flags(model.index(0, c)).testFlag(Qt::ItemIsEditable), expected) << "column " << c;
        EXPECT_EQ(model.setData(model.index(0, c), "1"), expected) << "column " << c;
    }
}

TEST_F(FeedModel, AddingAndDeletingAFeedMoveTheRows) {
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // The new row is not yet there when it is announced, and is there when it is done.
    int rowsWhenAnnounced = -1;
    // The lambda runs inside the signal, so it sees the problem at the moment of the announcement.
    // Qt needs the announcement before the data changes: views and persistent indexes work out
    // their new positions from the old row count.
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted,
                     [&] { rowsWhenAnnounced = static_cast<int>(problem.feedCount()); });
    problem.addFeed(feedRow("Yulaf", 0.2), "Yulaf");
    ASSERT_EQ(aboutToInsert.count(), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(rowsWhenAnnounced, 3);
    // The arguments of the row signals are the parent, the first row and the last row. A feed
    // added to three gets row 3, and first and last are equal because one row came in.
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 3);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(3, 0).data().toString(), "Yulaf");

    QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    problem.deleteFeed(1);
    ASSERT_EQ(aboutToRemove.count(), 1);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 0).data().toString(), "Yem 3");
    // A reset would also show the right rows, but it makes views drop their selection and current
    // cell, so adding and deleting must get by without one. No dataChanged is expected either, as
    // the remaining rows only move.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(FeedModel, APriceEditRefreshesThatCellOnly) {
    ASSERT_TRUE(model.setData(priceCell(model, 1), "0,25"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), priceCell(model, 1));
    EXPECT_EQ(changed[0][1].toModelIndex(), priceCell(model, 1));

    // A limit edit also redraws the picture, which is drawn from the limits.
    changed.clear();
    // dataChanged describes one rectangle, so a single signal from the lower limit (column 3) to
    // the picture (column 5) takes the upper limit between them along, though that cell did not
    // change.
    ASSERT_TRUE(model.setData(model.index(1, FeedTableModel::columnOf(FeedColumn::Lower)), "2"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().column(), FeedTableModel::columnOf(FeedColumn::Lower));
    EXPECT_EQ(changed[0][1].toModelIndex().column(), FeedTableModel::kPictureColumn);

    // A write made elsewhere names only its row: the whole row is redrawn.
    changed.clear();
    problem.setFeedCell(2, FeedColumn::Price, num(0.5));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(2, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(2, 15));
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(FeedModel, TypedCommaPriceIsStoredAsTheFileHoldsItAndReachesEveryView) {
    FeedTableModel second(notifier);
    QSignalSpy secondChanged(&second, &QAbstractItemModel::dataChanged);
    ASSERT_FALSE(problem.lFeedsChanged());

    ASSERT_TRUE(model.setData(priceCell(model, 0), "12,5"));
    // The typed text is parsed and formatted again before it is stored: "12,5" becomes 12.5 and
    // then the 11-character cell with a decimal point.
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Price), "    12.5000");
    EXPECT_TRUE(problem.lFeedsChanged());
    ASSERT_EQ(secondChanged.count(), 1);
    const QModelIndex topLeft = secondChanged[0][0].toModelIndex();
    const QModelIndex bottomRight = secondChanged[0][1].toModelIndex();
    // The second model did not make the edit, so the test asks only that its refresh stays in row
    // 0 and covers the price cell. How many more columns of that row it repaints is left open.
    EXPECT_TRUE(topLeft.row() == 0 && bottomRight.row() == 0);
    EXPECT_TRUE(topLeft.column() <= priceCell(second, 0).column() &&
                bottomRight.column() >= priceCell(second, 0).column());
    EXPECT_EQ(priceCell(second, 0).data().toString(), "12.5000");
}

TEST(FeedGrid, APriceTypedIntoOneGridIsStoredAndShownInTheOther) {
    RationProblem problem(ration(3));
    ProblemNotifier notifier(problem);
    // The models are declared before the views so that the views are destroyed first and never
    // outlive the model they show.
    FeedTableModel firstModel(notifier), secondModel(notifier);
    QTableView first, second;
    first.setModel(&firstModel);
    second.setModel(&secondModel);
    first.show();
    second.show();

    first.setCurrentIndex(priceCell(firstModel, 2));
    first.edit(priceCell(firstModel, 2));
    // The view creates its editor as a child widget when editing starts, so it can be found only
    // after edit(). It opens with the trimmed text, not with the padded cell.
    auto* editor = first.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "0.1260");
    // With the old text selected the typed keys replace it; otherwise they would be inserted into
    // "0.1260" and give another number.
    editor->selectAll();
    QTest::keyClicks(editor, "12,5");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits the editor's text through a queued call

    EXPECT_EQ(problem.feedCell(2, FeedColumn::Price), "    12.5000");
    EXPECT_EQ(second.model()->index(2, 1).data().toString(), "12.5000");
}

TEST_F(FeedModel, EntriesThatChangeNothingOrHoldNoNumberWriteNothing) {
    ASSERT_TRUE(model.setData(priceCell(model, 0), "0,25"));
    // The first edit has set the changed flag and sent a signal. Both are cleared here, so
    // whatever the later checks find comes from the entries under test.
    problem.clearChanged(ProblemPart::Feeds);
    changed.clear();
    // The two entries differ in their result though neither writes: "abc" is refused with false,
    // while "0.25" is accepted with true, but formats to the text already stored. Nothing is
    // written then, so the problem is not marked changed and no view repaints.
    EXPECT_FALSE(model.setData(priceCell(model, 0), "abc"));
    EXPECT_TRUE(model.setData(priceCell(model, 0), "0.25"));  // the stored "0.2500" again
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Price), "     0.2500");
    EXPECT_FALSE(problem.lFeedsChanged());
    EXPECT_EQ(changed.count(), 0);

    // A blank entry clears the cell.
    ASSERT_TRUE(model.setData(priceCell(model, 0), "  "));
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Price), kBlankCell);
}

TEST_F(FeedModel, AFeedOutOfStockIsGreyedAndTakesNoTyping) {
    problem.setStockFlag(1, false);
    ASSERT_EQ(changed.count(), 1);
    // The refresh runs over all 16 columns, 0 to 15, because the stock flag changes the look and
    // the editability of the row and not just one cell.
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(1, 15));
    EXPECT_FALSE(model.flags(priceCell(model, 1)).testFlag(Qt::ItemIsEditable));
    EXPECT_EQ(priceCell(model, 1).data(Qt::ForegroundRole).value<QColor>(), kOutOfStockTextColour);
    EXPECT_EQ(priceCell(model, 0).data(Qt::ForegroundRole).value<QColor>(), kInputTextColour);
}

TEST_F(FeedModel, CaptionsFollowTheEntryModeTheUnitsAndTheNutrientSystem) {
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    // Each of the three setters must announce the headers exactly once, which the count of 3 at
    // the end sums up. Without the signal a view would go on painting the old captions, even
    // though headerData already returns the new ones.
    problem.setFeedEntryMode(1);
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Alt Sınır,\nKg");
    problem.setRationParams({"G", "1", "Krş", "Ton"});
    EXPECT_EQ(model.headerData(9, Qt::Horizontal).toString(), "A. Fiyat,\nKrş/Ton");
    problem.setNutrientSystem(NutrientSystem::Inra);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Yem Maddesi Kodu\nve Adı");
    EXPECT_EQ(headers.count(), 3);
}

TEST_F(FeedModel, LoadingARationIsOneReset) {
    test::TempDir dir;
    test::ScriptedPrompter prompter;
    const auto file = dir / "KIRK.RVD";
    {
        // The saving problem lives only in this block, so the 40 feeds seen later can have come
        // only from the file. The fixture's problem still holds its three feeds when the load
        // begins.
        RationProblem source(ration(40));
        source.markAllChanged();
        ASSERT_TRUE(test::saveRationAs(file, source, prompter));
    }
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    RationFileViews views;
    RationFileCommands files(problem, prompter, views);
    files.loadOptions.lReadyMatrixSource = false;
    ASSERT_TRUE(files.DOOPENFILE(file));
    // Going from 3 rows to 40 through one reset, with no rowsInserted, lets a view rebuild once
    // instead of once per feed.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 40);
    EXPECT_EQ(model.index(39, 0).data().toString(), "Yem 40");
}

TEST(FeedModelSolve, SolvingFortyFeedsIsOneDataChangeAndNoReset) {
    RationProblem problem(ration(40));
    ProblemNotifier notifier(problem);
    FeedTableModel model(notifier);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    test::ScriptedPrompter prompter;
    SilentProgress progress;
    // Solving and writing are two steps: solveRation returns an outcome and leaves the problem's
    // cells alone, and applySolution writes them. The write has to reach the views as one signal
    // over rows 0 to 39, not as one per feed or cell.
    const SolveOutcome outcome = solveRation(problem, prompter, progress);
    ASSERT_TRUE(outcome.delivered());
    ASSERT_TRUE(outcome.optimum());
    EXPECT_EQ(changed.count(), 0);  // the solve itself changes nothing
    applySolution(problem, outcome);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 39);

    // The pictures show once the solve found an optimum; a later solve that finds none hides them
    // with one refresh of the picture column.
    int pictures = 0;
    // A missing decoration converts to a null icon, so rows without a picture add 0 and the sum
    // counts the pictures shown.
    for (int r = 0; r < model.rowCount(); ++r)
        pictures +=
            !model.index(r, FeedTableModel::kPictureColumn).data(Qt::DecorationRole).value<QIcon>().isNull();
    EXPECT_GT(pictures, 0);
    changed.clear();
    SolveOutcome stopped;  // a stopped solve: only the status "H" is written
    stopped.status = SolveStatus::Stopped;
    applySolution(problem, stopped);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(0, FeedTableModel::kPictureColumn));
    EXPECT_EQ(changed[0][1].toModelIndex(), model.index(39, FeedTableModel::kPictureColumn));
    EXPECT_FALSE(model.index(0, FeedTableModel::kPictureColumn).data(Qt::DecorationRole).isValid());
}

TEST(FeedModelLifetime, AViewClosedByAnotherViewsReactionHearsNoMore) {
    // A window that closes on a load takes its model with it while the load's notice is still being
    // told to the other listeners.
    RationProblem problem(ration(3));
    ProblemNotifier notifier(problem);
    FeedTableModel first(notifier);
    // Allocated on the heap so that the first model's reaction can delete it in the middle of the
    // notice. The notifier must cope with a listener that goes away while it is still telling the
    // others.
    auto* second = new FeedTableModel(notifier);
    QObject::connect(&first, &QAbstractItemModel::modelReset, [&] {
        delete second;
        // Clearing the pointer makes a second reset harmless, as deleting null does nothing, and
        // lets the check below prove that the reaction ran.
        second = nullptr;
    });
    problem.replaceData(ration(2));
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first.rowCount(), 2);
}

TEST(FeedModelColours, SolutionAmountsThatBreakALimitAreRed) {
    RationData d = ration(2);
    // Both rows hold the same amount, 1.250, in 11 characters; only the leading "*" differs. The
    // model takes the broken limit from that mark, and for the unmarked cell it returns no colour
    // at all, which leaves the choice to the view.
    d.aFeedRows[0][columnIndex(FeedColumn::OptimalAmount)] = "*     1.250";
    d.aFeedRows[1][columnIndex(FeedColumn::OptimalAmount)] = "      1.250";
    RationProblem problem(std::move(d));
    ProblemNotifier notifier(problem);
    FeedTableModel model(notifier);
    const int c = FeedTableModel::columnOf(FeedColumn::OptimalAmount);
    EXPECT_EQ(model.index(0, c).data(Qt::ForegroundRole).value<QColor>(), kBrokenLimitTextColour);
    EXPECT_FALSE(model.index(1, c).data(Qt::ForegroundRole).isValid());
}

// A model whose columns are built at run time: the nutrient name, then one column per feed.
class CompositionModel : public RationTableModel {
  public:
    explicit CompositionModel(ProblemNotifier& notifier)
        : RationTableModel(notifier, ProblemPart::Matrix, nullptr) {
        // The builder reads the feed names each time it runs, so the columns follow the problem's
        // current feeds. Feeds start at column 1 because the name holds column 0.
        setColumnBuilder(1, [this] {
            GridColumn name;
            name.header = fixedHeader("Besin Maddesi");
            name.source = 0;
            std::vector<GridColumn> columns{name};
            for (const std::string& feed : this->problem().feedNames()) {
                GridColumn c;
                c.header = fixedHeader(QString::fromStdString(feed));
                // The size is taken before the column is added, so the first feed gets source 1,
                // the same as its grid column. cellText and writeCell subtract 1 again to reach
                // matrix column 0.
                c.source = columns.size();
                c.editable = Editable::Yes;
                c.parse = unsignedNumberParser(4);
                columns.push_back(c);
            }
            return columns;
        });
    }

  protected:
    std::size_t problemRowCount() const override { return problem().matrix().size(); }
    std::string cellText(std::size_t row, std::size_t source) const override {
        return source == 0 ? problem().nutrientCell(row, NutrientColumn::Name)
                           : problem().matrixCell(row, source - 1);
    }
    // The source must be 1 or more: it is unsigned, and 0 - 1 would wrap round to a huge column
    // number. The builder marks the feed columns as editable and does not mark the name column.
    void writeCell(std::size_t row, std::size_t source, std::string text) override {
        problem().setMatrixCell(row, source - 1, std::move(text));
    }
};

TEST(RunTimeColumns, FeedsAddedAndDeletedBecomeColumns) {
    RationProblem problem(ration(3));
    ProblemNotifier notifier(problem);
    CompositionModel model(notifier);
    ASSERT_EQ(model.columnCount(), 4);
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::columnsAboutToBeInserted);
    QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::columnsRemoved);
    QSignalSpy rowsInserted(&model, &QAbstractItemModel::rowsInserted);

    problem.addFeed(feedRow("Yulaf", 0.2), "Yulaf");
    ASSERT_EQ(aboutToInsert.count(), 1);
    ASSERT_EQ(inserted.count(), 1);
    // The new feed has index 3 among the feeds, and the name column in front shifts it to column
    // 4. In the same way, deleting feed 0 below removes column 1. No rows come or go, because the
    // rows here are nutrients.
    EXPECT_EQ(inserted[0][1].toInt(), 4);
    EXPECT_EQ(model.columnCount(), 5);
    EXPECT_EQ(model.headerData(4, Qt::Horizontal).toString(), "Yulaf");
    EXPECT_EQ(rowsInserted.count(), 0);

    problem.deleteFeed(0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 1);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Yem 2");

    // An edit in a feed's column goes to the matrix and names that cell only.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // After the deletion column 1 belongs to "Yem 2", which is now feed 0, so the edit must land
    // in matrix cell (2, 0). A source left over from before the deletion would write to the
    // neighbouring feed.
    ASSERT_TRUE(model.setData(model.index(2, 1), "1,5"));
    EXPECT_EQ(problem.matrixCell(2, 0), "     1.5000");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(2, 1));
    EXPECT_TRUE(problem.lMatrixChanged());
}

// The feed window's "Toplam KM'de, %" column on the shipped bull sample, solved: each feed shows the
// share every report prints (rounded together, so the sunflower meal's 0.0052 % reads 0.00, not 0.01 on
// its own), and the column adds up to 100.00.
TEST(FeedModelSolve, TheShareColumnShowsTheReportsSharesOnTheBullSample) {
    test::TempDir dir;
    RationProblem problem;
    test::ScriptedPrompter prompter;
    ProblemNotifier notifier(problem);
    // The model is attached while the problem is still empty, so everything it shows later has
    // reached it through the notices of the load and of the solution.
    FeedTableModel model(notifier);
    const SolveOutcome outcome = test::solveRationCopy(
        std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "Data" / "ÖRNEK BOĞA RASYONU.RVD", dir.path(), problem,
        prompter);
    ASSERT_TRUE(outcome.optimum());

    OptimalReportInput in;
    in.nutrientNames = problem.nutrientNames();
    in.nutrientUnits = problem.nutrientUnits();
    ReportSummary summary;
    // Called for the summary it fills; the returned text is not needed.
    summaryReportText(outcome, in, summary);
    std::map<std::string, std::string> reported;  // feed name -> its share in the report
    // Rows with fewer than three cells have no share to read and are skipped. Names and shares are
    // trimmed on both sides of the comparison, since cells may be padded to different widths.
    for (const ReportSummary::Row& row : summary.aReportSummaryRows[0])
        if (row.size() > 2) reported[trimText(row[0])] = trimText(row[2]);

    const int share = FeedTableModel::columnOf(FeedColumn::DryMatterShare);
    // The sum is kept in whole hundredths: "0.56" adds 56, and 100.00 % is exactly 10000. Adding
    // the decimals as doubles could miss 100 by a rounding error, and llround removes the same
    // error from each product.
    long long hundredths = 0;
    int shown = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        const std::string text = model.index(r, share).data().toString().trimmed().toStdString();
        if (text.empty()) continue;
        const std::string name = model.index(r, FeedTableModel::columnOf(FeedColumn::Name))
                                     .data()
                                     .toString()
                                     .trimmed()
                                     .toStdString();
        SCOPED_TRACE(name);
        // Looking up a missing name with [] would insert an empty share and report a puzzling
        // difference, so the test stops here first if the report does not know the feed.
        ASSERT_EQ(reported.count(name), 1u);
        EXPECT_EQ(text, reported[name]);
        hundredths += std::llround(numberTextValue(text) * 100);
        ++shown;
    }
    // Feeds with an empty share are skipped above, so this makes sure that the comparison has
    // really covered several feeds.
    EXPECT_GT(shown, 2);
    EXPECT_EQ(reported["Vitamin-Mineral Premiksi"], "0.56");
    EXPECT_EQ(reported["Ayçiçeği Küspesi"], "0.00");
    EXPECT_EQ(hundredths, 10000);
}

}  // namespace
}  // namespace navo
