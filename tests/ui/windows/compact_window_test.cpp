// The compact four-pane window in the shell: opening it full width, typing prices and limits into its
// feed and nutrient panes, the reserved nutrient rows, the entry basis, the solve and the close.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>

#include "../../core/app/ration_fixture.h"
#include "core/app/session.h"
#include "core/common/utf8_text.h"
#include "core/entry/compact_rules.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/shell_window.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/compact_window.h"
#include "ui/windows/cost_status_bar.h"

namespace navo {
namespace {

class CompactWindow : public ::testing::Test {
  protected:
    CompactWindow() {
        shell = std::make_unique<SSHELLWINDOW>(session, prompter);
        RationData data = test::threeFeedProblem();
        data.aAnimalDesc = {"Süt ineği", "600 kg", "30 kg süt"};
        session.problem.replaceData(std::move(data));
        session.problem.updateCanSolve(true);
        shell->resize(1400, 800);
        shell->show();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        QMdiSubWindow* sub = shell->openChildWindow(
            "NQVZ_COMPACT_WIN", [this] { return new NQVZ_COMPACT_WIN(*shell); },
            SSHELLWINDOW::ChildShow::MaximisedFullWidth);
        shell->mdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        w = qobject_cast<NQVZ_COMPACT_WIN*>(sub->widget());
    }

    // Types `text` into a cell of `grid` and ends the edit with Enter; false when no editor opened.
    bool type(EntryGrid& grid, int row, int column, const QString& text) {
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(row, column));
        QTest::keyClick(&grid, text.at(0).toLatin1());
        QLineEdit* editor = nullptr;
        for (auto* e : grid.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        if (!editor) return false;
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        return true;
    }

    QString statusTip() const { return w->costBar()->statusButton()->toolTip(); }

    test::ScriptedPrompter prompter;
    Session session;
    std::unique_ptr<SSHELLWINDOW> shell;
    NQVZ_COMPACT_WIN* w = nullptr;
};

const int kNutrientLower = NutrientTableModel::columnOf(NutrientColumn::Lower);
const int kNutrientFixed = NutrientTableModel::columnOf(NutrientColumn::Fixed);

TEST_F(CompactWindow, OpensWithTheHeaderAndTheTwoPanes) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Dörtlü Veri Giriş Penceresi");
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    // Eight feed cells and the picture are shown.
    int shown = 0;
    for (int c = 0; c < w->feedModel().columnCount(); ++c) shown += w->feedGrid()->isColumnHidden(c) ? 0 : 1;
    EXPECT_EQ(shown, 9);
    EXPECT_FALSE(w->feedGrid()->isColumnHidden(FeedTableModel::kPictureColumn));
    EXPECT_TRUE(w->feedGrid()->isColumnHidden(FeedTableModel::columnOf(FeedColumn::CurrentAmount)));
    EXPECT_EQ(w->nutrientModel().rowCount(), 4);
    EXPECT_EQ(w->animalLine(0), "Süt ineği");
    EXPECT_EQ(w->animalLine(2), "30 kg süt");
    EXPECT_EQ(w->animalLine(3), "");
    EXPECT_EQ(w->modeCombo()->currentData().toInt(), 2);
}

TEST_F(CompactWindow, TypedNutrientLimitTakesTheRowsDecimalsAndMarksTheProblem) {
    session.problem.clearChanged(ProblemPart::Nutrients);
    ASSERT_TRUE(type(*w->nutrientGrid(), 3, kNutrientLower, "12,5"));
    EXPECT_EQ(session.problem.nutrientCell(3, NutrientColumn::Lower), "     12.500");
    EXPECT_TRUE(session.problem.lNutrientsChanged());
    // A limit typed beside a fixed value is refused with the notice.
    ASSERT_TRUE(type(*w->nutrientGrid(), 1, kNutrientLower, "5"));
    EXPECT_EQ(prompter.last().text, "Alt/Üst sınır girişi için önce sabit girişi siliniz!");
    EXPECT_TRUE(session.problem.nutrientCell(1, NutrientColumn::Lower).find_first_not_of(' ') ==
                std::string::npos);
}

TEST_F(CompactWindow, TheDryMatterRowRefusesTypingCutPasteAndDelete) {
    const std::string before = session.problem.nutrientCell(0, NutrientColumn::Fixed);
    EXPECT_FALSE(type(*w->nutrientGrid(), 0, kNutrientLower, "5"));
    EXPECT_EQ(prompter.last().text,
              "Rasyonda KM; havada kuru miktarların hesabı içindir.\r\nSınırlık vermeyiniz!");
    const std::size_t shownBefore = prompter.messages.size();
    EntryGrid& grid = *w->nutrientGrid();
    grid.setCurrentIndex(grid.model()->index(3, kNutrientFixed));
    session.uCellClipboard = DbfValue{std::string("      7.000")};
    grid.setCurrentIndex(grid.model()->index(0, kNutrientFixed));
    EXPECT_FALSE(grid.PASTE());
    EXPECT_FALSE(grid.CUT());
    EXPECT_FALSE(grid.FDELETE());
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Fixed), before);
    EXPECT_EQ(prompter.messages.size(), shownBefore + 3);
}

TEST_F(CompactWindow, SolveSortsTheFeedsAndAnEditTurnsTheButtonBack) {
    // Focus in the nutrient pane when the solve starts; the feed pane has it afterwards.
    w->nutrientGrid()->setFocus();
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_EQ(session.problem.results().cSolveStatus, "E");
    QTRY_VERIFY(w->feedGrid()->hasFocus());
    EXPECT_FALSE(w->costBar()->box("SLE_COZUM_MAL")->text().trimmed().isEmpty());
    // Rows by solution, largest first.
    const FeedTableModel& m = w->feedModel();
    const auto amount = [&](int row) {
        return std::stod("0" + m.storedCell(row, FeedTableModel::columnOf(FeedColumn::OptimalAmount)));
    };
    for (int r = 1; r < m.rowCount(); ++r) EXPECT_GE(amount(r - 1), amount(r));

    ASSERT_TRUE(type(*w->feedGrid(), 0, FeedTableModel::columnOf(FeedColumn::Price), "0,4"));
    EXPECT_EQ(statusTip(), "Çözüm yapılmadı");
    EXPECT_TRUE(w->lPricesEdited);
}

TEST_F(CompactWindow, EntryModeItemConvertsTheLimitsAndMovesTheCheckMark) {
    session.problem.setFeedCell(0, FeedColumn::Fixed, "      8.800");  // kg DM of Arpa, 88 % DM
    w->CHANGEFMODE();
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Fixed), "     10.000");
    EXPECT_EQ(w->modeCombo()->currentData().toInt(), 1);
    if (QAction* asFed = w->menuAction("CHANGEFMODE", 4773)) {
        EXPECT_TRUE(asFed->isChecked());
        EXPECT_FALSE(w->menuAction("CHANGEFMODE", 4775)->isChecked());
    }
    EXPECT_EQ(
        w->feedModel().headerData(FeedTableModel::columnOf(FeedColumn::Fixed), Qt::Horizontal).toString(),
        "Sabit,\nKg");
    w->CHANGEFMODE();
    EXPECT_EQ(session.problem.feedEntryMode(), 2);
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Fixed), "      8.800");
}

TEST_F(CompactWindow, StockToggleGreysTheFeedAndRefusesTyping) {
    EntryGrid& grid = *w->feedGrid();
    grid.setCurrentIndex(grid.model()->index(0, 1));
    const std::size_t feed = w->feedModel().problemRow(0);
    w->YMSTOKKONT();
    EXPECT_FALSE(session.problem.stockFlags()[feed]);
    EXPECT_FALSE(type(grid, 0, FeedTableModel::columnOf(FeedColumn::Price), "1"));
    w->YMSTOKKONT();
    EXPECT_TRUE(session.problem.stockFlags()[feed]);
}

TEST_F(CompactWindow, ClosingEmptiesTheClipboardAndAnUneditedCloseMarksNothing) {
    session.problem.clearChanged(ProblemPart::Feeds);
    session.problem.clearChanged(ProblemPart::Nutrients);
    session.uCellClipboard = DbfValue{std::string("      1.000")};
    w->CLOSE();
    QApplication::processEvents();
    EXPECT_TRUE(isBlank(asString(session.uCellClipboard)));
    EXPECT_FALSE(session.problem.lFeedsChanged());
    EXPECT_FALSE(session.problem.lNutrientsChanged());
}

// With NAVO_WALK_SHOTS set, the walk saves pictures of the shell there.
void shot(QWidget& w, const char* name) {
    const QByteArray folder = qgetenv("NAVO_WALK_SHOTS");
    if (!folder.isEmpty()) w.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

TEST_F(CompactWindow, UserWalkThroughTheShell) {
    w->CLOSE();
    QApplication::processEvents();
    test::TempDir dir;
    session.problem.reset();
    test::writeRationFile(dir / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(shell->DOOPENFILE(dir / "UC YEM.RVD"));
    QApplication::processEvents();
    ASSERT_TRUE(shell->runCommand("KMPKTPENCERE"));
    QApplication::processEvents();
    w = qobject_cast<NQVZ_COMPACT_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    // One window at most: the command again brings it forward.
    ASSERT_TRUE(shell->runCommand("KMPKTPENCERE"));
    QApplication::processEvents();
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(shell->windowMenuOwner(), w);

    const FeedTableModel& feeds = w->feedModel();
    ASSERT_TRUE(type(*w->feedGrid(), 0, FeedTableModel::columnOf(FeedColumn::Price), "0,32"));
    ASSERT_TRUE(type(*w->feedGrid(), 1, FeedTableModel::columnOf(FeedColumn::Upper), "2"));
    ASSERT_TRUE(type(*w->nutrientGrid(), 3, kNutrientLower, "3200,5"));
    EXPECT_EQ(session.problem.feedCell(feeds.problemRow(0), FeedColumn::Price), "      0.320");
    w->CHANGEFMODE();  // dry matter to as fed
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    EXPECT_EQ(session.problem.feedCell(feeds.problemRow(1), FeedColumn::Upper),
              "      2.247");  // 2 kg DM at 89 %

    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    // Both panes show the solution.
    EXPECT_FALSE(isBlank(session.problem.feedCell(feeds.problemRow(0), FeedColumn::OptimalAmount)));
    const QString hp = w->nutrientModel()
                           .index(3, NutrientTableModel::columnOf(NutrientColumn::OptimalValue))
                           .data()
                           .toString()
                           .trimmed();
    EXPECT_FALSE(hp.isEmpty());
    EXPECT_GE(hp.toDouble(), 3200.5 - 0.001);
    EXPECT_FALSE(
        w->feedGrid()->footer()->text(FeedTableModel::columnOf(FeedColumn::OptimalAmount)).isEmpty());
    shot(*shell, "compact-window-solved");
}

TEST(CompactRules, AnimalLinesKeepTwelveAndClearTheRest) {
    std::vector<std::string> lines;
    for (int i = 0; i < 14; ++i) lines.push_back("satır " + std::to_string(i));
    const auto shown = compactAnimalLines(lines);
    EXPECT_EQ(shown[11], "satır 11");
    const auto fewer = compactAnimalLines({"tek"});
    EXPECT_EQ(fewer[0], "tek");
    EXPECT_EQ(fewer[1], "");
}

}  // namespace
}  // namespace navo
