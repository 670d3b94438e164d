// The comparison window in the shell: its header and panes, each solve set beside the saved, the previous
// and the current ration, the seven cost boxes, the reserved nutrient rows and the shell's command.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "../../core/app/ration_fixture.h"
#include "core/app/session.h"
#include "core/common/utf8_text.h"
#include "fake_requirement_models.h"
#include "grid_typing.h"
#include "shell_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/windows/comparison_window.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/ration_header.h"

namespace navo {
namespace {

const int kFeedPrice = FeedTableModel::columnOf(FeedColumn::Price);
const int kFeedCurrent = FeedTableModel::columnOf(FeedColumn::CurrentAmount);
const int kNutrientFixed = NutrientTableModel::columnOf(NutrientColumn::Fixed);
const int kNutrientLower = NutrientTableModel::columnOf(NutrientColumn::Lower);
constexpr std::size_t kIntake = 1;  // the "KMT" row of the fixture

// The three-feed ration with an intake of 12.5 kg DM, a saved solution (intake 10, saved cost 3) and
// eleven animal lines.
RationData comparisonProblem() {
    RationData data = test::threeFeedProblem();
    data.aNutrientRows[kIntake][columnIndex(NutrientColumn::Fixed)] = numberText(12.5, 11, 3);
    data.aNutrientRows[2][columnIndex(NutrientColumn::Lower)] = numberText(20, 11, 3);
    data.aNutrientRows[kIntake][columnIndex(NutrientColumn::SavedValue)] = numberText(10, 11, 3);
    const double saved[] = {1, 6, 3};
    for (std::size_t i = 0; i < 3; ++i)
        data.aFeedRows[i][columnIndex(FeedColumn::SavedAmount)] = numberText(saved[i], 11, 3);
    for (int i = 1; i <= 11; ++i) data.aAnimalDesc.push_back("satır " + std::to_string(i));
    return data;
}

// The three-feed ration in the INRA system: its dry-matter row is "DM", and it has no "KM".
RationData inraProblem() {
    RationData data = test::threeFeedProblem();
    data.nNutrientSystem = NutrientSystem::Inra;
    data.aNutrientNames[0] = "DM";
    data.aNutrientRows[0][columnIndex(NutrientColumn::Name)] = padRight("DM", 15);
    return data;
}

class ComparisonWindow : public test::ShellFixture {
  protected:
    ComparisonWindow() {
        makeShell();
        session.problem.replaceData(comparisonProblem());
        SolveResults r = session.problem.results();
        r.lSavedSolutionFlags = {true, true, false, false};
        r.nSavedCost = 3;
        r.nSavedTotalDM = 10;
        session.problem.setResults(r);
        session.problem.updateCanSolve(true);
        startShell(1400, 900);
        open();
    }

    // Opens the window in the shell over the session's ration.
    void open() {
        w = openChild<MAIN_ALGEBRAIC_WINDOW>("MAIN_ALGEBRAIC_WINDOW", SSHELLWINDOW::ChildShow::Maximised);
    }
    // Closes the window and opens it again over `data`.
    void reopen(RationData data) {
        w->CLOSE();
        QApplication::processEvents();
        session.problem.replaceData(std::move(data));
        open();
    }

    bool type(EntryGrid& grid, int row, int column, const QString& text) {
        return test::typeInto(grid, row, column, text);
    }
    // The feed pane's row that shows feed `feed` of the problem.
    int feedRow(std::size_t feed) const { return w->feedModel().viewRow(feed); }
    QString box(const char* name) const {
        if (QLineEdit* b = w->costBar()->box(name)) return b->text().trimmed();
        if (auto* b = w->findChild<QLineEdit*>(name)) return b->text().trimmed();
        return "(none)";
    }
    QString statusTip() const { return w->costBar()->statusButton()->toolTip(); }
    std::string intakeCell(NutrientColumn c) const { return session.problem.nutrientCell(kIntake, c); }

    MAIN_ALGEBRAIC_WINDOW* w = nullptr;
};

TEST_F(ComparisonWindow, OpensWithAllCellsNineAnimalLinesAndFeedsBySavedSolution) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Yem Maddesi + Besin Maddesi Veri Girişi");
    // All fifteen feed cells with the picture, all thirteen nutrient cells with the picture.
    for (int c = 0; c < w->feedModel().columnCount(); ++c) EXPECT_FALSE(w->feedGrid()->isColumnHidden(c));
    EXPECT_EQ(w->feedModel().columnCount(), 16);
    for (int c = 0; c < w->nutrientModel().columnCount(); ++c)
        EXPECT_FALSE(w->nutrientGrid()->isColumnHidden(c));
    EXPECT_EQ(w->nutrientModel().columnCount(), 14);
    // Nine animal lines: the tenth line of the description is not shown.
    EXPECT_EQ(w->header().animalLine(8), "satır 9");
    EXPECT_EQ(w->header().animalLine(9), "");
    EXPECT_EQ(w->findChildren<QLabel*>(QRegularExpression("^FT_ANIDESC")).size(), 9);
    // Before any solve: the feeds by saved solution, the saved cost shown, the saved totals in the footer.
    EXPECT_EQ(w->feedModel().problemRow(0), 1u);
    EXPECT_EQ(w->feedModel().problemRow(2), 0u);
    EXPECT_EQ(box("SLE_KCOZUM_MAL"), "3.000");
    EXPECT_EQ(box("SLE_COZUM_MAL"), "");
    EXPECT_EQ(w->feedGrid()->footer()->text(FeedTableModel::columnOf(FeedColumn::SavedAmount)), "# 10.000");
    EXPECT_EQ(w->feedGrid()->footer()->text(kFeedPrice), "# ");
    EXPECT_TRUE(w->feedGrid()->footer()->text(FeedTableModel::columnOf(FeedColumn::OptimalAmount)).isEmpty());
    // No solve yet: the total dry matter (0) less the saved 10.
    EXPECT_EQ(w->feedGrid()->footer()->text(FeedTableModel::columnOf(FeedColumn::SavedDifference)),
              "# -10.000");
    EXPECT_EQ(w->modeCombo()->currentData().toInt(), 2);
    EXPECT_TRUE(w->findChild<QWidget*>("PB_ISLRDETAY"));
    // The header's own words.
    const auto hasLabel = [this](const QString& text) {
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text() == text) return true;
        return false;
    };
    EXPECT_TRUE(hasLabel("Yem mad. giriş modu:"));
    EXPECT_EQ(w->modeCombo()->toolTip(), "Yem maddesi giriş modu.");
    bool animalBox = false;
    for (QGroupBox* b : w->findChildren<QGroupBox*>())
        animalBox = animalBox || b->title() == "Hayvan tanımı:";
    EXPECT_TRUE(animalBox);
    EXPECT_EQ(w->costBar()->box("SLE_MCOZ_FARKI")->toolTip(), "Çözüm-mevcut çözüm maliyet farkı");
}

TEST_F(ComparisonWindow, TwoSolvesSetTheComparisonsAndTheSevenCosts) {
    // A current as-fed ration of 2.5 kg at price 3 and 4 kg at price 1.25.
    ASSERT_TRUE(type(*w->feedGrid(), feedRow(0), kFeedPrice, "3"));
    ASSERT_TRUE(type(*w->feedGrid(), feedRow(1), kFeedPrice, "1,25"));
    ASSERT_TRUE(type(*w->feedGrid(), feedRow(0), kFeedCurrent, "2,5"));
    ASSERT_TRUE(type(*w->feedGrid(), feedRow(1), kFeedCurrent, "4"));
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::CurrentAmount), "      2.500");

    // First solve: intake 12.5 against the saved 10.
    w->nutrientGrid()->setFocus();
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    QTRY_VERIFY(w->feedGrid()->hasFocus());
    EXPECT_EQ(cellNumber(intakeCell(NutrientColumn::OptimalValue)), 12.5);
    EXPECT_EQ(intakeCell(NutrientColumn::SavedDifference), "      2.500");
    EXPECT_EQ(box("SLE_MCOZUM_MAL"), "12.500");
    const double first = box("SLE_COZUM_MAL").toDouble();
    EXPECT_GT(first, 0);
    EXPECT_NEAR(box("SLE_MCOZ_FARKI").toDouble(), first - 12.5, 0.0011);
    EXPECT_NEAR(box("SLE_KCOZUM_FARKI").toDouble(), first - 3, 0.0011);
    EXPECT_EQ(box("SLE_OCOZUM_MAL"), "");
    EXPECT_FALSE(box("SLE_KABYEM") == "(none)");
    // The nutrient pane shows the current ration's supply; feeds stand by the new solution.
    EXPECT_FALSE(isBlank(intakeCell(NutrientColumn::CurrentValue)));
    const FeedTableModel& m = w->feedModel();
    const auto amount = [&](int row) {
        return cellNumber(m.storedCell(row, FeedTableModel::columnOf(FeedColumn::OptimalAmount)));
    };
    for (int r = 1; r < m.rowCount(); ++r) EXPECT_GE(amount(r - 1), amount(r));
    EXPECT_EQ(w->feedGrid()->footer()->text(kFeedCurrent), "# 6.500");
    EXPECT_EQ(w->feedGrid()->footer()->text(FeedTableModel::columnOf(FeedColumn::SavedDifference)),
              "# 2.500");  // 12.5 kg dry matter against the saved 10

    // A typed current amount leaves the status as it is.
    ASSERT_TRUE(type(*w->feedGrid(), feedRow(2), kFeedCurrent, "1"));
    EXPECT_EQ(statusTip(), "Çözüm optimum");

    // Second solve: the previous value as it was shown (marked) against the new 15.2.
    session.problem.setNutrientResult(kIntake, NutrientColumn::OptimalValue, "    *14.200");
    ASSERT_TRUE(type(*w->nutrientGrid(), w->nutrientModel().viewRow(kIntake), kNutrientFixed, "15,2"));
    EXPECT_EQ(statusTip(), "Çözüm yapılmadı");
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(intakeCell(NutrientColumn::PreviousValue), "    *14.200");
    EXPECT_EQ(intakeCell(NutrientColumn::PreviousDifference), "      1.000");
    EXPECT_EQ(box("SLE_MCOZUM_MAL"), "13.750");  // 2.5 x 3 + 4 x 1.25 + 1 x 0.15, each rounded
    EXPECT_NEAR(box("SLE_OCOZUM_MAL").toDouble(), first, 0.0011);
    for (const char* name : {"SLE_COZUM_MAL", "SLE_OCOZUM_MAL", "SLE_COZUM_FARKI", "SLE_KCOZUM_MAL",
                             "SLE_KCOZUM_FARKI", "SLE_MCOZUM_MAL", "SLE_MCOZ_FARKI"})
        EXPECT_FALSE(box(name).isEmpty()) << name;
    EXPECT_FALSE(
        w->feedGrid()->footer()->text(FeedTableModel::columnOf(FeedColumn::PreviousAmount)).isEmpty());
}

TEST_F(ComparisonWindow, DryMatterRowsRefuseLimits) {
    const std::string before = session.problem.nutrientCell(0, NutrientColumn::Lower);
    EXPECT_FALSE(type(*w->nutrientGrid(), w->nutrientModel().viewRow(0), kNutrientLower, "5"));
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text,
              "KM havada kuru miktarların hesabı içindir. Sınırlık vermeye çalışmayınız!");
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Lower), before);
}

TEST_F(ComparisonWindow, NameAndUnitStayInViewWhenTheNutrientPaneScrolls) {
    EntryGrid& grid = *w->nutrientGrid();
    grid.parentWidget()->setFixedWidth(300);  // narrower than the pane's columns
    QApplication::processEvents();
    QTableView* frozen = grid.frozenColumn();
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(1));
    EXPECT_TRUE(frozen->isColumnHidden(2));
    // The frozen unit column lies exactly over the grid's own.
    EXPECT_EQ(frozen->viewport()->mapTo(&grid, QPoint(frozen->columnViewportPosition(1), 0)).x(),
              grid.viewport()->mapTo(&grid, QPoint(grid.columnViewportPosition(1), 0)).x());
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(frozen->x(), grid.frameWidth() + grid.verticalHeader()->width());
    EXPECT_EQ(frozen->width(), grid.columnWidth(0) + grid.columnWidth(1));
    // A click on a frozen name moves the pane's cursor to it.
    const QRect cell = frozen->visualRect(frozen->model()->index(2, 0));
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(grid.currentIndex().row(), 2);
}

TEST_F(ComparisonWindow, EntryBasisConvertsThroughTheSystemsDryMatterRow) {
    RationData data = inraProblem();
    data.aFeedRows[0][columnIndex(FeedColumn::Fixed)] = numberText(8.8, 11, 3);  // kg DM, 88 % DM
    reopen(std::move(data));
    w->setEntryMode(1);
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Fixed), "     10.000");
    EXPECT_EQ(w->modeCombo()->currentData().toInt(), 1);

    // Turned to dry matter: the columns fit their new amount headings ("Kg KM") again, however narrow
    // they were.
    const int fixed = FeedTableModel::columnOf(FeedColumn::Fixed);
    w->feedGrid()->setColumnWidth(fixed, 5);
    w->setEntryMode(2);
    EXPECT_TRUE(w->feedModel().headerData(fixed, Qt::Horizontal).toString().endsWith("Kg KM"));
    EXPECT_GE(w->feedGrid()->columnWidth(fixed), w->feedGrid()->horizontalHeader()->sectionSizeHint(fixed));
}

TEST_F(ComparisonWindow, RowsAreDeletedAfterAskingAndTheReservedNutrientsAreRefused) {
    // A feed: asked first, then gone from the pane too.
    w->feedGrid()->setFocus();
    w->feedGrid()->setCurrentIndex(w->feedModel().index(2, 0));
    prompter.queue(Answer::No);
    w->PBSIL();
    EXPECT_EQ(prompter.last().text, "Seçili Yem Maddesi Siliniyor!");
    EXPECT_EQ(session.problem.feedCount(), 3u);
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(session.problem.feedCount(), 2u);
    EXPECT_EQ(w->feedModel().rowCount(), 2);

    // The intake row is reserved; an ordinary nutrient goes after the question.
    EntryGrid& nutrients = *w->nutrientGrid();
    nutrients.setFocus();
    nutrients.setCurrentIndex(w->nutrientModel().index(w->nutrientModel().viewRow(kIntake), 0));
    w->PBSIL();
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, "KMT rezerve değişken. Silmeye çalışmayınız!");
    nutrients.setCurrentIndex(w->nutrientModel().index(3, 0));
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(session.problem.nutrientNames(), (std::vector<std::string>{"KM", "KMT", "NE_L"}));
    EXPECT_EQ(statusTip(), "Çözüm yapılmadı");
}

TEST_F(ComparisonWindow, RequirementRowsAskInThisWindowsOwnWords) {
    auto models = std::make_unique<test::FakeModels>();
    models->result = RequirementResult{
        {{padRight("KMT", 15), padRight("%", 11), numberText(20, 11, 3), kBlankCell, kBlankCell}},
        {"Süt ineği"},
        {}};
    w->dialogs().models = std::move(models);
    w->dialogs().choices = std::make_unique<test::FakeModels>();  // the NRC 1989 dairy model
    w->CONMENU_ENABLE();
    const std::string before = intakeCell(NutrientColumn::Fixed);
    prompter.queue(Answer::No);
    w->BM_REQ_CALC();
    EXPECT_EQ(
        prompter.last().text,
        "Yeni sığır Besin Maddesi (BM) ihtiyaç tahmin hesapları yürüttünüz...\nMevcut ihtiyaçlarla ikame "
        "edilsin mi?\n\nNOT: Sadece aynı tip hayvan ve standart BM isimleri geçerlidir.");
    EXPECT_EQ(intakeCell(NutrientColumn::Fixed), before);
}

TEST_F(ComparisonWindow, TheInraDryMatterRowTakesNoLimitAndStaysInTheRation) {
    reopen(inraProblem());
    EntryGrid& nutrients = *w->nutrientGrid();
    EXPECT_FALSE(type(nutrients, 0, kNutrientLower, "5"));
    EXPECT_EQ(prompter.last().text,
              "KM havada kuru miktarların hesabı içindir. Sınırlık vermeye çalışmayınız!");
    nutrients.setFocus();
    nutrients.setCurrentIndex(w->nutrientModel().index(0, 0));
    w->PBSIL();
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, "DM rezerve değişken. Silmeye çalışmayınız!");
    EXPECT_EQ(session.problem.nutrientCount(), 4u);
}

TEST_F(ComparisonWindow, ARefusedSolveWritesNothingAndSaysWhy) {
    session.problem.updateCanSolve(false);
    EXPECT_FALSE(w->PBCOZUM());
    EXPECT_EQ(session.problem.results().nSolveCount, 0);
    EXPECT_EQ(box("SLE_COZUM_MAL"), "");
}

TEST_F(ComparisonWindow, TheShellOpensItMaximisedBesideTheNavigationBar) {
    w->CLOSE();
    QApplication::processEvents();
    test::TempDir dir;
    session.problem.reset();
    test::writeRationFile(dir / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(shell->DOOPENFILE(dir / "UC YEM.RVD"));
    QApplication::processEvents();
    ASSERT_TRUE(shell->isCommandEnabled("YM_BM_GIRIS"));
    ASSERT_TRUE(shell->runCommand("YM_BM_GIRIS"));
    QApplication::processEvents();
    QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    w = qobject_cast<MAIN_ALGEBRAIC_WINDOW*>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(shell->SHOWLEFTPANE());
    ASSERT_TRUE(shell->runCommand("YM_BM_GIRIS"));
    QApplication::processEvents();
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(shell->windowMenuOwner(), w);
    EXPECT_TRUE(sub->isMaximized());

    // A user's walk: a current ration typed, two solves, the comparisons read.
    ASSERT_TRUE(type(*w->feedGrid(), feedRow(0), kFeedCurrent, "2,5"));
    ASSERT_TRUE(type(*w->feedGrid(), feedRow(2), kFeedCurrent, "30"));
    ASSERT_TRUE(w->PBCOZUM());
    ASSERT_TRUE(type(*w->nutrientGrid(), 3, kNutrientLower, "3500"));
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_FALSE(isBlank(session.problem.nutrientCell(3, NutrientColumn::PreviousDifference)));
    EXPECT_FALSE(isBlank(session.problem.nutrientCell(3, NutrientColumn::CurrentDifference)));
    for (const char* name : {"SLE_COZUM_MAL", "SLE_OCOZUM_MAL", "SLE_COZUM_FARKI", "SLE_MCOZUM_MAL",
                             "SLE_MCOZ_FARKI", "SLE_KESYEM"})
        EXPECT_FALSE(box(name).isEmpty()) << name;
    test::walkShot(*shell, "comparison-window-solved");

    // Closing commits the cell still being typed (here while the shell is not the active window),
    // empties the cell clipboard and leaves the navigation bar where it is.
    session.uCellClipboard = DbfValue{std::string("      1.000")};
    const std::size_t typed = w->feedModel().problemRow(2);
    w->feedGrid()->setCurrentIndex(w->feedModel().index(2, kFeedCurrent));
    QTest::keyClick(w->feedGrid(), '7');
    w->CLOSE();
    QApplication::processEvents();
    EXPECT_EQ(session.problem.feedCell(typed, FeedColumn::CurrentAmount), "      7.000");
    EXPECT_TRUE(isBlank(asString(session.uCellClipboard)));
    EXPECT_TRUE(shell->SHOWLEFTPANE());
    EXPECT_TRUE(shell->mdiArea()->subWindowList().isEmpty());
}

}  // namespace
}  // namespace navo
