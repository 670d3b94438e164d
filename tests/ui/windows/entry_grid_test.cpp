// The shared grid of the ration windows: typing goes through the entry rules into the problem, the
// clipboard commands keep the limit triple, the Delete key clears, and the change watch follows edits.
#include "ui/windows/entry_grid.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "../common/dialog_driver.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/dialogs/ration_adds.h"
#include "core/entry/feed_rules.h"
#include "core/entry/requirement_transfer.h"
#include "core/nutrition/nrc/nrc89_model.h"
#include "core/nutrition/nrc/nrc89_rows.h"
#include "core/ration/ration_problem.h"
#include "support/scripted_prompter.h"
#include "ui/common/problem_notifier.h"
#include "ui/common/qt_prompter.h"
#include "ui/models/elided_cells.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/grid_row_source.h"
#include "ui/models/grid_table_model.h"
#include "ui/models/nutrient_table_model.h"

namespace navo {
namespace {

RationData twoFeeds() {
    RationData d;
    d.nNutrientSystem = NutrientSystem::Base;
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

// A new ration: its parameters, no feeds yet.
RationData noFeeds() {
    RationData d = twoFeeds();
    d.aFeedRows.clear();
    d.aFeedNames.clear();
    d.aStockFlags.clear();
    d.aManualAmounts.clear();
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
    ProblemNotifier notifier{problem};
    FeedTableModel model{notifier};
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
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Price), "     1.5000");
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

// A grid in a window with a control before it, whose refusals come in real message boxes: when a box
// closes, the keys are the grid's again, not the window's first control's.
class GridInAWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLineEdit(&window));
        // The second feed is out of stock: the window refuses to edit it, with a box of its own.
        EntryHooks hooks;
        hooks.canEdit = [this](int row, int) {
            if (row == 0) return true;
            prompter.show(MessageKind::Warning, "Uyarı...", kOutOfStockMessage);
            return false;
        };
        grid = new EntryGrid(model, prompter, clipboard, std::move(hooks), &window);
        layout->addWidget(grid);
        window.resize(900, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Types into a cell and confirms with Return.
    void type(int row, FeedColumn c, const char* text) {
        grid->setFocus();
        grid->setCurrentIndex(model.index(row, FeedTableModel::columnOf(c)));
        QTest::keyClick(grid, text[0]);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor || editor == first()) return;
        QTest::keyClicks(editor, text + 1);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits a closing editor through the event loop
    }
    QLineEdit* first() const { return window.findChild<QLineEdit*>(); }

    RationProblem problem{twoFeeds()};
    ProblemNotifier notifier{problem};
    FeedTableModel model{notifier};
    QWidget window;
    QtPrompter prompter{&window};
    DbfValue clipboard;
    EntryGrid* grid = nullptr;
};

TEST_F(GridInAWindow, TheGridHasTheKeysWhenARefusalBoxCloses) {
    type(0, FeedColumn::Fixed, "5");
    ASSERT_EQ(problem.feedCell(0, FeedColumn::Fixed), "      5.000");
    struct Case {
        const char* refusal;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a limit typed beside a fixed amount", [&] { type(0, FeedColumn::Upper, "7"); }},
        {"an edit the window refuses", [&] { type(1, FeedColumn::Price, "3"); }},
        {"a limit pasted beside a fixed amount",
         [&] {
             clipboard = std::string("      2.000");
             grid->setFocus();
             grid->setCurrentIndex(model.index(0, FeedTableModel::columnOf(FeedColumn::Lower)));
             grid->PASTE();
         }},
    };
    for (const Case& c : cases) {
        int boxes = 0;
        test::whenModal<QMessageBox>([&boxes](QMessageBox* box) {
            ++boxes;
            box->defaultButton()->click();
        });
        c.act();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return boxes == 1 && QApplication::activeModalWidget() == nullptr;
        })) << c.refusal;
        // The window is made active again, as the desktop does once the box is gone.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(QApplication::focusWidget(), grid) << c.refusal;
    }
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Upper), kBlankCell);
    EXPECT_EQ(problem.feedCell(0, FeedColumn::Lower), kBlankCell);
}

TEST(GridColumns, ANewRationsTenFeedsShowWhole) {
    RationProblem problem(noFeeds());
    ProblemNotifier notifier(problem);
    FeedTableModel model(notifier);
    test::ScriptedPrompter prompter;
    DbfValue clipboard;
    EntryGrid grid(model, prompter, clipboard, {});
    grid.resize(900, 400);
    grid.show();
    // Ten feeds picked into the new ration, before any solve; the last with a long name and limits.
    for (int i = 0; i < 10; ++i) {
        TextRow row(kFeedColumns, kBlankCell);
        const std::string name =
            i == 9 ? "Mısır Silajı, hamur olum dönemi, kuru madde %35" : "Yem " + std::to_string(i);
        row[columnIndex(FeedColumn::Name)] = name;
        row[columnIndex(FeedColumn::Price)] = numberText(10.1234 + i, 11, 4);
        row[columnIndex(FeedColumn::Fixed)] = numberText(19.125, 11, 3);
        row[columnIndex(FeedColumn::Lower)] = numberText(1912.5, 11, 3);
        problem.addFeed(row, name);
    }
    // A price typed afterwards that is wider than every loaded one.
    ASSERT_TRUE(model.setData(model.index(0, FeedTableModel::columnOf(FeedColumn::Price)), "123456,5"));

    const QFontMetrics metrics(grid.font());
    for (int c = 0; c < model.columnCount(); ++c) {
        int widest = grid.horizontalHeader()->sectionSizeHint(c);
        QString widestText;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString text = model.index(row, c).data().toString();
            if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widestText)) widestText = text;
        }
        widest = std::max(widest, metrics.horizontalAdvance(widestText) + 6);
        EXPECT_GE(grid.columnWidth(c), std::min(widest, EntryGrid::kColumnCap))
            << "column " << c << " '" << widestText.toStdString() << "'";
    }
}

// Long values reach the feed and nutrient grids by every path a user takes, before any solve: a
// requirement model's rows, feeds picked from the library, a typed value and the basis switched. After
// each, no text the grids show is cut off, and the footers fit their columns.
TEST(GridColumns, NoShownTextIsCutOffWhicheverWayValuesArrive) {
    RationProblem problem(noFeeds());
    ProblemNotifier notifier(problem);
    FeedTableModel feedModel(notifier);
    const std::vector<NutrientDecimals> decimals;
    NutrientTableModel nutrientModel(notifier, decimals);
    test::ScriptedPrompter prompter;
    DbfValue clipboard;
    EntryGrid feeds(feedModel, prompter, clipboard, {});
    EntryGrid nutrients(nutrientModel, prompter, clipboard, {});
    for (EntryGrid* grid : {&nutrients, &feeds}) {
        grid->resize(900, 400);
        grid->show();
    }
    feeds.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&feeds));
    const auto expectWhole = [&](const char* step) {
        for (EntryGrid* grid : {&feeds, &nutrients}) {
            EXPECT_EQ(test::elidedCells(*grid), std::vector<std::string>{}) << step;
            EXPECT_EQ(test::cutFooters(
                          *grid, [grid](int c) { return grid->footer()->text(c); }, grid->footer()->font()),
                      std::vector<std::string>{})
                << step;
        }
    };

    // A cow's NRC 1989 requirements become the nutrient list ("3072.0", "45600.0" ...).
    Nrc89Inputs cow;
    cow.nAnimalType = Nrc89Animal::Cow;
    cow.nLiveWeight = 650;
    cow.nMilkYield = 45;
    cow.nMilkFat = 3.5;
    cow.nParity = 3;
    ASSERT_TRUE(transferRequirements(problem, RequirementModelId::NrcDairy1989,
                                     nrc89RequirementSet(computeNrc89(cow)), prompter)
                    .replaced);
    expectWhole("requirements");

    // Ten feeds picked from the library, the last with a long name; each with its dry matter.
    const auto km = problem.nutrientPosition("KM");
    ASSERT_TRUE(km);
    FeedAddPlan plan;
    for (int i = 0; i < 10; ++i) {
        TextRow row(kFeedColumns, kBlankCell);
        const std::string name =
            i == 9 ? "Mısır Silajı, hamur olum dönemi, kuru madde %35" : "Yem " + std::to_string(i);
        row[columnIndex(FeedColumn::Name)] = name;
        row[columnIndex(FeedColumn::Price)] = numberText(1234.1234 + i, 11, 4);
        row[columnIndex(FeedColumn::Fixed)] = numberText(19.125, 11, 3);
        std::vector<std::string> cells(problem.nutrientCount(), kBlankCell);
        cells[*km] = numberText(35.0 + i, 11, 4);
        plan.feeds.push_back({row, name, cells});
    }
    applyFeedAdd(problem, plan);
    expectWhole("picked feeds");

    // A price typed wider than every loaded one.
    feeds.setFocus();
    feeds.setCurrentIndex(feedModel.index(0, FeedTableModel::columnOf(FeedColumn::Price)));
    QTest::keyClick(&feeds, '9');
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "87654,5");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(problem.feedNumber(0, FeedColumn::Price), 987654.5);
    expectWhole("typed price");

    // The other entry basis: every fixed amount is converted (as fed, 19.125 kg DM of a 35 % feed is
    // 54.643 kg).
    ASSERT_TRUE(changeEntryMode(problem, problem.feedEntryMode() == 1 ? 2 : 1, kNoDryMatterToAsFed).changed);
    expectWhole("basis switched");
}

// A shorter text can be the wider one ("WWWWWWWW" against "iiiiiiiiii" in most fonts): a column is
// as wide as the widest it shows, whichever has the most characters.
TEST(GridColumns, AShorterButWiderTextIsShownWhole) {
    std::vector<std::vector<std::string>> rows(6, {"iiiiiiiiii"});
    rows[4] = {"WWWWWWWW"};
    GridListSource list(1, rows);
    GridTableModel model(list);
    GridColumn name;
    name.header = fixedHeader("Ad");
    name.source = 0;
    model.setColumns({name});
    test::ScriptedPrompter prompter;
    DbfValue clipboard;
    EntryGrid grid(model, prompter, clipboard, {});
    grid.resize(400, 300);
    grid.show();
    grid.fitColumns();
    EXPECT_EQ(test::elidedCells(grid), std::vector<std::string>{});
}

// ---- The same grid base over a window's own list

// A window's own list of priced, limited rows (name, price, fixed, lower, upper), described by a column
// table with the entry rules of the feed window's columns.
class OwnList {
  public:
    enum Cell { Name, Price, Fixed, Lower, Upper };

    OwnList()
        : rows(5, {{"Arpa", kBlankCell, kBlankCell, kBlankCell, kBlankCell},
                   {"Yonca", kBlankCell, kBlankCell, kBlankCell, kBlankCell}}) {
        // Prices with four decimals, amounts with three, as in the feed grid.
        const auto number = [](Cell cell, TripleRole role) {
            const unsigned decimals = cell == Price ? 4 : 3;
            GridColumn c;
            c.header = fixedHeader("Sütun");
            c.source = cell;
            c.editable = Editable::Yes;
            c.parse = unsignedNumberParser(decimals);
            c.entry = numberEntry(KeyFilter::Unsigned, unsignedNormaliser(decimals), role);
            return c;
        };
        GridColumn name;
        name.header = fixedHeader("Adı");
        name.source = Name;
        model.setColumns({name, number(Price, TripleRole::None), number(Fixed, TripleRole::Fixed),
                          number(Lower, TripleRole::Lower), number(Upper, TripleRole::Upper)});
    }
    GridListSource rows;
    GridTableModel model{rows};
};

// What a user does to one cell: types into its editor, pastes the clipboard, or stores a value picked
// beside the grid (a side button's dialog) as if typed.
enum class Act { Type, Paste, Side };
struct Step {
    Act act;
    int row;
    FeedColumn column;
    const char* text;  // typed, or put on the clipboard before a paste
};

// The price and the triple of each row, and what the user was told, after `steps` on `grid`.
struct Seen {
    std::vector<std::string> cells;
    std::vector<std::string> messages;
    int beeps = 0;
    bool operator==(const Seen&) const = default;
};

Seen walk(GridTableModel& model, const std::vector<int>& columns, const std::vector<Step>& steps) {
    test::ScriptedPrompter prompter;
    DbfValue clipboard;
    EntryGrid grid(model, prompter, clipboard, {});
    grid.resize(900, 300);
    grid.show();
    grid.activateWindow();
    grid.setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&grid));
    const auto columnOf = [&](FeedColumn c) {
        const FeedColumn order[] = {FeedColumn::Price, FeedColumn::Fixed, FeedColumn::Lower,
                                    FeedColumn::Upper};
        for (std::size_t k = 0; k < 4; ++k)
            if (order[k] == c) return columns[k];
        return -1;
    };
    for (const Step& s : steps) {
        const int column = columnOf(s.column);
        grid.setCurrentIndex(model.index(s.row, column));
        const QString text = QString::fromUtf8(s.text);
        switch (s.act) {
            case Act::Type: {
                QTest::keyClick(&grid, text.at(0).toLatin1());
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                EXPECT_NE(editor, nullptr) << s.text;
                if (!editor) break;
                QTest::keyClicks(editor, text.mid(1));
                QTest::keyClick(editor, Qt::Key_Return);
                QCoreApplication::processEvents();
                break;
            }
            case Act::Paste:
                clipboard = std::string(s.text);
                grid.PASTE();
                break;
            case Act::Side:
                grid.entryDelegate().storeTyped(s.row, column, text);
                break;
        }
    }
    Seen seen;
    for (int row = 0; row < model.rowCount(); ++row)
        for (const int c : columns) seen.cells.emplace_back(trimBlanks(model.storedCell(row, c)));
    for (const auto& m : prompter.messages) seen.messages.push_back(m.text);
    seen.beeps = prompter.beeps;
    return seen;
}

TEST(GridOverAnyRows, AWindowsOwnListTakesEntriesAsTheRationProblemDoes) {
    const std::vector<Step> steps = {
        {Act::Type, 0, FeedColumn::Price, "a1x2,5"},  // letters never reach the cell
        {Act::Type, 0, FeedColumn::Fixed, "5"},
        {Act::Type, 0, FeedColumn::Upper, "7"},   // beside a fixed amount: the notice
        {Act::Paste, 0, FeedColumn::Lower, "3"},  // refused with the notice too
        {Act::Type, 1, FeedColumn::Upper, "10"},
        {Act::Paste, 1, FeedColumn::Lower, "10"},   // not below the upper: a mismatch
        {Act::Paste, 1, FeedColumn::Lower, "abc"},  // no number: a mismatch
        {Act::Side, 1, FeedColumn::Lower, "4,25"},
        {Act::Side, 1, FeedColumn::Fixed, "2"},  // a fixed amount clears both limits
        {Act::Side, 1, FeedColumn::Upper, "9"},  // beside it, refused
    };

    RationProblem problem{twoFeeds()};
    ProblemNotifier notifier{problem};
    FeedTableModel feeds{notifier};
    const auto col = [](FeedColumn c) { return FeedTableModel::columnOf(c); };
    const Seen overProblem =
        walk(feeds,
             {col(FeedColumn::Price), col(FeedColumn::Fixed), col(FeedColumn::Lower), col(FeedColumn::Upper)},
             steps);

    OwnList list;
    const Seen overList =
        walk(list.model, {OwnList::Price, OwnList::Fixed, OwnList::Lower, OwnList::Upper}, steps);

    const std::vector<std::string> expected = {"12.5000", "5.000", "", "", "", "2.000", "", ""};
    EXPECT_EQ(overProblem.cells, expected);
    EXPECT_EQ(overList.cells, expected);
    EXPECT_EQ(overList, overProblem);
    EXPECT_EQ(overList.messages,
              (std::vector<std::string>{std::string(kFixedFirstNotice), std::string(kFixedFirstNotice),
                                        std::string(kMismatchError), std::string(kMismatchError),
                                        std::string(kFixedFirstNotice)}));
    // The list holds what the grid shows.
    EXPECT_EQ(list.rows.rows()[0][OwnList::Price], "    12.5000");
}

TEST(GridOverAnyRows, RowsAddedAndDeletedInAListReachTheViews) {
    OwnList list;
    QSignalSpy inserted(&list.model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&list.model, &QAbstractItemModel::rowsRemoved);
    ASSERT_TRUE(list.rows.insertRows(1, 2));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(inserted[0][2].toInt(), 2);
    EXPECT_EQ(list.model.rowCount(), 4);
    EXPECT_EQ(list.model.index(3, 0).data().toString(), "Yonca");
    ASSERT_TRUE(list.rows.removeRows(0, 3));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(list.model.index(0, 0).data().toString(), "Yonca");
    EXPECT_FALSE(list.rows.removeRows(1, 1));  // no such row
}

}  // namespace
}  // namespace navo
