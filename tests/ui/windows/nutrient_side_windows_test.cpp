// The nutrient, ratio and matrix windows in the shell: typing limits under the nutrient rules, the
// reserved rows, the solve with the previous solution beside the new one, the menu states, the
// requirement model (a fake), the intake margin, ratios, macro-nutrient linking and the shell's commands.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "../../core/app/ration_fixture.h"
#include "app/program_commands.h"
#include "core/app/session.h"
#include "core/entry/nutrient_fixture.h"
#include "core/entry/solve_display.h"
#include "fake_requirement_models.h"
#include "grid_typing.h"
#include "shell_fixture.h"
#include "support/dialog_fakes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"
#include "ui/common/problem_notifier.h"
#include "ui/models/matrix_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/models/ratio_table_model.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_grid.h"
#include "ui/windows/matrix_window.h"
#include "ui/windows/nutrient_window.h"
#include "ui/windows/ratio_window.h"

namespace navo {
namespace {

using test::num;

using test::FakeModels;
// The window's dialogs own their choices and their models through two separate unique_ptrs, while
// one FakeModels object plays both parts. This wrapper fills the place of the choices and passes
// each call on, so the object has one owner. The wrapped object must live as long as the wrapper
// is called.
struct ForwardingChoices : RequirementModelChoices {
    explicit ForwardingChoices(RequirementModelChoices& c) : inner(c) {}
    RequirementModelChoices& inner;
    int chooseNrcModel() override { return inner.chooseNrcModel(); }
    int chooseInraType() override { return inner.chooseInraType(); }
    int chooseSheepKind() override { return inner.chooseSheepKind(); }
    int chooseGoatKind() override { return inner.chooseGoatKind(); }
};

// The program's commands with no requirement model plugged in.
const CommandRegistry& commandsWithoutModels() {
    // Built on the first call and kept for the whole run, so the shells may hold the returned
    // reference.
    static const CommandRegistry commands = [] {
        // A copy, so that emptying its requirement models leaves the program's own registry as it
        // is.
        CommandRegistry r = programCommands();
        r.requirementModels() = {};
        return r;
    }();
    return commands;
}

class NutrientSideWindows : public test::ShellFixture {
  protected:
    // The windows run no requirement model but those a test hands them: their shell's registry has none.
    NutrientSideWindows() {
        // The shell is replaced before startShell(), so the one that gets started already has the
        // registry without models. The decimals and the ration are set before it as well, so they
        // are there when a test opens its window.
        shell = navo::makeShell(session, prompter, commandsWithoutModels());
        // HP has two decimals. A nutrient absent from this list, such as CA, is limited only by
        // the decimals of the cell.
        session.aNutrientDecimals = {{1, "HP", 2}};
        load(test::nutrientSideRation());
        startShell(1200, 700);
    }
    // The solve state is brought up to date after the data is replaced. A test that changes the
    // rows afterwards has to call updateCanSolve() again, as the case with one nutrient does.
    void load(RationData data) {
        session.problem.replaceData(std::move(data));
        session.problem.updateCanSolve(true);
    }

    template <typename W>
    W* open(const char* name) {
        return openChild<W>(name, SSHELLWINDOW::ChildShow::Tiled);
    }

    // Types `text` into a cell of the window's grid and ends the edit with Enter; false when no editor
    // opened.
    bool type(EntryWindow& w, int row, int column, const QString& text) {
        return test::typeInto(*w.grid(), row, column, text);
    }
};

// In this ration KMT, KM, CA and HP are the nutrient rows 0, 1, 2 and 4, and the tests on it use
// these numbers. The three-feed ration is ordered differently: KMT is row 1, NE_L row 2 and HP row
// 3.
TEST_F(NutrientSideWindows, TypedLimitsKeepTheNutrientsDecimalsAndReservedRowsRefuse) {
    auto* w = open<BBM_GIR_WIN>("BBM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Besin Maddesi Verileri");
    const int fixed = NutrientTableModel::columnOf(NutrientColumn::Fixed);
    // The decimal comma is accepted and stored as a point, in a cell 11 characters wide with three
    // decimals. A fixed value and a lower limit exclude each other, so the lower cell becomes
    // blank.
    ASSERT_TRUE(type(*w, 4, fixed, "12,5"));  // HP has 2 decimals; its lower limit goes
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Fixed), "     12.500");
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Lower), kBlankCell);
    // CA has no entry in the decimals list, so 1.23456 is rounded to the cell's three decimals and
    // gives 1.235.
    ASSERT_TRUE(type(*w, 2, fixed, "1,23456"));
    EXPECT_EQ(session.problem.nutrientCell(2, NutrientColumn::Fixed), "      1.235");
    EXPECT_EQ(w->costBar()->shownState(), SolveState::NotSolved);

    // "KM" refuses typing and cut, with its warning.
    EXPECT_FALSE(type(*w, 1, fixed, "5"));
    EXPECT_EQ(prompter.last().text, kDryMatterRowWarning);
    // Typing is refused in this row, so the value is set directly in the problem. CUT and FDELETE
    // then have something they could wrongly remove.
    session.problem.setNutrientCell(1, NutrientColumn::Fixed, num("90"));
    // Emptied so that the warning checked below can come only from CUT, not from the typing
    // attempt before it.
    prompter.messages.clear();
    w->grid()->setCurrentIndex(w->model().index(1, fixed));
    w->CUT();
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Fixed), num("90"));
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.last().text, kDryMatterRowWarning);
    w->FDELETE();
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Fixed), num("90"));
}

// A nutrient of whole units (0 decimals, as the base library's vitamins) takes no fraction in the
// nutrient grid nor in the matrix, though their cells show decimals: "0,1" is refused by the message of a
// text the cell does not take, never stored as 1 (nor as 0), and a whole number is kept.
TEST_F(NutrientSideWindows, AWholeNumberNutrientRefusesATypedFractionInTheLimits) {
    // Replaces the fixture's list, and CA now has zero decimals.
    session.aNutrientDecimals = {{1, "HP", 2}, {2, "CA", 0}};
    // Both decimal signs are tried, with values that rounding would turn into 0 as well as one,
    // 2,5, that it would turn into a whole number other than 0.
    const char* const fractions[] = {"0,1", "0.1", "0,01", "0.001", "-0,1", "2,5"};
    auto* nutrients = open<BBM_GIR_WIN>("BBM_GIR_WIN");
    ASSERT_NE(nutrients, nullptr);
    const int lower = NutrientTableModel::columnOf(NutrientColumn::Lower);
    for (const char* fraction : fractions) {
        SCOPED_TRACE(fraction);
        prompter.messages.clear();
        // The grid of limits takes no minus: "-0,1" opens no editor there, or is refused with the others.
        if (type(*nutrients, 2, lower, fraction)) {
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.last().text, "Uyumsuz veri girişi...");
        }
        // Checked whether or not an editor opened: in both cases the lower limit stays blank.
        EXPECT_EQ(session.problem.nutrientCell(2, NutrientColumn::Lower), kBlankCell);
    }
    prompter.messages.clear();
    ASSERT_TRUE(type(*nutrients, 2, lower, "2"));
    EXPECT_EQ(session.problem.nutrientCell(2, NutrientColumn::Lower), "      2.000");
    // A nutrient of decimals keeps the decimals it has, cut as before: HP keeps two of "1,239".
    ASSERT_TRUE(type(*nutrients, 4, lower, "1,239"));
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Lower), "      1.230");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(NutrientSideWindows, AWholeNumberNutrientRefusesATypedFractionInTheMatrix) {
    session.aNutrientDecimals = {{1, "HP", 2}, {2, "CA", 0}};
    const char* const fractions[] = {"0,1", "0.1", "0,01", "0.001", "-0,1", "2,5"};
    auto* matrix = open<BAMAT_GIR_WIN>("BAMAT_GIR_WIN");
    ASSERT_NE(matrix, nullptr);
    // Grid column 0 holds the row labels, so grid column 1 is feed 0 of the matrix. Row 2 is CA.
    const std::string before = session.problem.matrixCell(2, 0);
    for (const char* fraction : fractions) {
        SCOPED_TRACE(fraction);
        prompter.messages.clear();
        // Unlike the grid of limits, the matrix opens its editor for a minus too. Each of the
        // texts, "-0,1" included, is therefore refused at the end of the edit, with exactly one
        // message.
        ASSERT_TRUE(type(*matrix, 2, 1, fraction));
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, "Uyumsuz veri girişi...");
        EXPECT_EQ(session.problem.matrixCell(2, 0), before);
    }
    prompter.messages.clear();
    ASSERT_TRUE(type(*matrix, 2, 1, "2"));
    // Matrix cells have four decimals where the limits have three, so the same "2" is stored as
    // 2.0000 here.
    EXPECT_EQ(session.problem.matrixCell(2, 0), "     2.0000");
    ASSERT_TRUE(type(*matrix, 2, 1, "-2,0"));  // a fraction of zeros says nothing
    EXPECT_EQ(session.problem.matrixCell(2, 0), "    -2.0000");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(NutrientSideWindows, ASecondSolveShowsTheFirstAsThePrevious) {
    // Replaces the fixture's ration before the window opens, so row 3 is HP in this test.
    load(test::threeFeedProblem());
    auto* w = open<BBM_GIR_WIN>("BBM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    // This item needs a solution: it is disabled here and enabled after the first solve.
    EXPECT_FALSE(w->menuAction("HYMADKATILIYOR")->isEnabled());
    EXPECT_TRUE(w->menuAction("KMTEMNIPAYS")->isEnabled());  // the intake is fixed at 20
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_TRUE(w->menuAction("HYMADKATILIYOR")->isEnabled());
    // Kept as a copy, because the second solve writes a new value into this cell and moves the old
    // one to the previous column.
    const std::string first = session.problem.nutrientCell(3, NutrientColumn::OptimalValue);
    EXPECT_FALSE(isBlank(first));
    // A changed limit makes the shown result stale, so the cost bar falls back to NotSolved until
    // the next solve.
    ASSERT_TRUE(type(*w, 3, NutrientTableModel::columnOf(NutrientColumn::Lower), "3300"));
    EXPECT_EQ(w->costBar()->shownState(), SolveState::NotSolved);
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(session.problem.nutrientCell(3, NutrientColumn::PreviousValue), first);
    const QModelIndex previous =
        w->model().index(3, NutrientTableModel::columnOf(NutrientColumn::PreviousValue));
    // The problem stores padded cell text and the model hands it out trimmed, so the stored text
    // is trimmed for the comparison.
    EXPECT_EQ(previous.data().toString(), QString::fromStdString(first).trimmed());
    EXPECT_FALSE(w->model().index(3, NutrientTableModel::kPictureColumn).data(Qt::DecorationRole).isNull());
}

TEST_F(NutrientSideWindows, MenuItemsFollowTheRationsState) {
    struct Case {
        const char* what;
        std::size_t nutrients;
        bool solved;
        bool solve, shares, margin;
    };
    // Solving takes more than one nutrient, the shares take a solution, and the margin takes the
    // KMT row. That is why a ration of KMT alone offers the margin and nothing else.
    const Case cases[] = {
        {"no nutrients", 0, false, false, false, false},
        {"one nutrient", 1, false, false, false, true},
        {"several, unsolved", 4, false, true, false, true},
        {"several, solved", 4, true, true, true, true},
    };
    for (const auto& c : cases) {
        // The one-nutrient case is built with two nutrients and loses the first, because asking
        // the fixture for one would not leave KMT.
        load(test::threeFeedProblem(3, c.nutrients == 1 ? 2 : c.nutrients));
        if (c.nutrients == 1) session.problem.deleteNutrient(0);  // KMT alone
        // Needed again after load(), since the deletion above changes the number of nutrients on
        // which solving depends.
        session.problem.updateCanSolve(true);
        auto* w = open<BBM_GIR_WIN>("BBM_GIR_WIN");
        ASSERT_NE(w, nullptr) << c.what;
        if (c.solved) {
            ASSERT_TRUE(w->PBCOZUM()) << c.what;
        }
        EXPECT_EQ(w->menuAction("PBCOZUM")->isEnabled(), c.solve) << c.what;
        EXPECT_EQ(w->menuAction("HYMADKATILIYOR")->isEnabled(), c.shares) << c.what;
        EXPECT_EQ(w->menuAction("KMTEMNIPAYS")->isEnabled(), c.margin) << c.what;
        // Several menu items run BM_REQ_CALC, so the number picks the one that is meant.
        EXPECT_FALSE(w->menuAction("BM_REQ_CALC", 15177)->isEnabled()) << c.what;  // no ration file open
        w->CLOSE();
        // processEvents() alone does not carry out a deleteLater() outside a running event loop.
        // Sending the deferred deletes here removes the closed window before the next case opens
        // one of the same name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

TEST_F(NutrientSideWindows, TheInraItemsWaitForAnOpenRationFile) {
    RationData d = test::nutrientSideRation();
    // Set before the window opens, so that its menu is built for a ration of the INRA system.
    d.nNutrientSystem = NutrientSystem::Inra;
    load(d);
    auto* w = open<BBM_GIR_WIN>("BBM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->menuAction("BM_REQ_CALC", 15178)->isEnabled());
    EXPECT_EQ(w->menuAction("BM_REQ_CALC", 15178)->statusTip(), "INRA 2018 besin maddesi ihtiyaç tahminleri");
    EXPECT_FALSE(w->animalPanel()->modelButton()->isEnabled());
}

TEST_F(NutrientSideWindows, DeletingANutrientDropsItsMatrixRowAndRatios) {
    auto* w = open<BBM_GIR_WIN>("BBM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    // A second view of the same problem, made before the deletion. It shows that the change
    // reaches a model outside the window through the notifier.
    ProblemNotifier notifier(session.problem);
    MatrixTableModel matrix(notifier, session.aNutrientDecimals);  // the matrix grid's view
    w->grid()->setCurrentIndex(w->model().index(1, 0));
    // KM is reserved: the command answers with this warning and deletes nothing, so no answer is
    // queued for it.
    w->PBSIL();
    EXPECT_EQ(prompter.last().text, "KM rezerve değişken. Silmeye çalışmayınız!");
    w->grid()->setCurrentIndex(w->model().index(3, 2));
    // Queued before the command, because the question is asked and answered inside PBSIL().
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(prompter.last().text, kDeleteNutrientQuestion);
    EXPECT_EQ(session.problem.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "CA", "HP"}));
    EXPECT_EQ(session.problem.matrix().size(), 4u);
    EXPECT_EQ(session.problem.ratioCount(), 0u);
    // The cursor stays at the deleted row's position, where HP has moved up from row 4.
    EXPECT_EQ(w->grid()->currentIndex().row(), 3);

    EXPECT_EQ(matrix.rowCount(), 4);
    // The matrix has lost the same row, so its row 3 is now HP. A matrix row still belongs to the
    // nutrient of the same number.
    EXPECT_EQ(matrix.index(3, 0).data().toString(), "HP, g/Kg");
}

TEST_F(NutrientSideWindows, TheRequirementModelFillsTheLimitsAndTheDescription) {
    auto* w = open<BBM_GIR_WIN>("BBM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->animalPanel()->modelButton()->isEnabled());
    EXPECT_EQ(w->animalPanel()->line(0), "Hayvan tanımı  yok...");
    // The window's own dialogs run what its shell's registry plugged in: nothing here.
    EXPECT_FALSE(w->dialogs().models->run(RequirementModelId::NrcDairy1989));
    // With no model plugged in there is nothing to choose from, and the answer is 0.
    EXPECT_EQ(w->dialogs().choices->chooseNrcModel(), 0);

    auto models = std::make_unique<FakeModels>();
    // One requirement row, with the name and unit padded to the widths of their cells, then the
    // fixed value and two blank limits. The two texts after it become the lines of the animal
    // description, counted from 0.
    models->result =
        RequirementResult{{{padRight("HP", 15), padRight("g/Gün", 11), num("1500"), kBlankCell, kBlankCell}},
                          {"Süt ineği, 600 kg", "Laktasyon"},
                          std::nullopt};
    // Must come before the next line: the move leaves `models` null, and *models could no longer
    // be read. The object itself stays where it is, so the wrapper's reference remains good once
    // the window owns it.
    w->dialogs().choices = std::make_unique<ForwardingChoices>(*models);
    w->dialogs().models = std::move(models);
    prompter.queue(Answer::Yes);  // the ration holds limits: asked first
    w->BM_REQ_CALC();
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Fixed), num("1500"));
    // The blank cells of the result count too: HP is left with the new fixed value and no lower
    // limit.
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Lower), kBlankCell);
    // The result does not name KMT, and its fixed cell is blank after the run.
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Fixed), kBlankCell);
    EXPECT_EQ(w->animalPanel()->line(1), "Laktasyon");
    EXPECT_TRUE(w->menuState().animalDesc);
    EXPECT_TRUE(w->menuAction("HTANSHOW")->isEnabled());
}

TEST_F(NutrientSideWindows, TheIntakeMarginAndItsRefusal) {
    auto* w = open<BBM_GIR_WIN>("BBM_GIR_WIN");
    ASSERT_NE(w, nullptr);
    auto viewers = std::make_unique<test::RecordingViewers>();
    // The window takes ownership below. The plain pointer lets the test change the margin between
    // two calls, and is good only while the window keeps these viewers.
    auto* seen = viewers.get();
    w->dialogs().viewers = std::move(viewers);
    // A negative margin is refused with a message.
    seen->margin = "     -5.000";
    w->KMTEMNIPAYS();
    EXPECT_EQ(prompter.last().text, "Geçerli bir emniyet payı girilmedi...");
    seen->margin = "      5.000";
    w->KMTEMNIPAYS();
    // The intake is 20. The upper limit is 20 * 1.05 = 21.000, but the lower one is 20 / 1.05 =
    // 19.048 and not 20 * 0.95 = 19.000.
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Upper), "     21.000");
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Lower), "     19.048");
    EXPECT_EQ(w->grid()->currentIndex().row(), 0);

    w->grid()->setCurrentIndex(w->model().index(2, 0));
    // The menu item is disabled before a solve, but the method can still be called directly. It
    // has its own check and answers with a message.
    w->HYMADKATILIYOR();
    EXPECT_EQ(prompter.last().text, "Henüz çözüm yapılmadı!");
}

TEST_F(NutrientSideWindows, RatiosAreAddedLimitedAndSolvedFromTheirWindow) {
    RationData d = test::threeFeedProblem();
    // The first and third feeds get current amounts, so the ration in use has a ratio value to
    // show beside the solved one.
    d.aFeedRows[0][columnIndex(FeedColumn::CurrentAmount)] = num("10");
    d.aFeedRows[2][columnIndex(FeedColumn::CurrentAmount)] = num("12");
    load(d);
    auto* w = open<BBMO_GIR_WIN>("BBMO_GIR_WIN");
    ASSERT_NE(w, nullptr);
    auto chooser = std::make_unique<test::ScriptedChooser>();
    // Positions count from 0: 3 is HP, the numerator, and 2 is NE_L, the denominator.
    chooser->choices = {3, 2};  // HP over NE_L
    auto* c = chooser.get();
    w->dialogs().chooser = std::move(chooser);
    w->PBEKLE();
    ASSERT_EQ(w->model().rowCount(), 1);
    // Both names stay in view when the grid scrolls sideways.
    EntryGrid* grid = w->grid();
    EXPECT_EQ(grid->frozenColumns(), 2);
    EXPECT_FALSE(grid->frozenColumn()->isColumnHidden(RatioTableModel::columnOf(RatioColumn::Numerator)));
    EXPECT_FALSE(grid->frozenColumn()->isColumnHidden(RatioTableModel::columnOf(RatioColumn::Denominator)));
    EXPECT_TRUE(grid->frozenColumn()->isColumnHidden(RatioTableModel::columnOf(RatioColumn::Fixed)));
    // The same pair is chosen again, and a ratio the ration already has is refused.
    c->choices = {3, 2};
    w->PBEKLE();
    EXPECT_EQ(prompter.last().text, "Girilen BMO halen mevcut...");
    ASSERT_TRUE(type(*w, 0, RatioTableModel::columnOf(RatioColumn::Upper), "1700"));
    EXPECT_EQ(session.problem.ratioCell(0, RatioColumn::Upper), "   1700.000");

    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_FALSE(isBlank(session.problem.ratioCell(0, RatioColumn::OptimalValue)));
    // The current ration's ratio keeps 4 decimals.
    const std::string current = session.problem.ratioCell(0, RatioColumn::CurrentValue);
    // The cell is 11 characters wide and its point stands at index 6, which leaves 11 - 6 - 1 = 4
    // decimals. In the limit above, "   1700.000", the point is at index 7 and leaves three.
    ASSERT_EQ(current.size(), 11u);
    EXPECT_EQ(current.find('.'), 6u);

    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(session.problem.ratioCount(), 0u);
}

TEST_F(NutrientSideWindows, MatrixCellsAndMacroLinkingOnTheCurrentFeed) {
    auto* w = open<BAMAT_GIR_WIN>("BAMAT_GIR_WIN");
    ASSERT_NE(w, nullptr);
    // Column 0 holds the labels, so the cursor starts on the first feed.
    EXPECT_EQ(w->grid()->currentIndex().column(), 1);
    // Grid column 2 is feed 1. Its long name is broken over two lines in the header.
    EXPECT_EQ(w->model().headerData(2, Qt::Horizontal).toString(), "Mısır\nGluten Unu");
    ASSERT_TRUE(type(*w, 2, 1, "12.5"));
    EXPECT_EQ(session.problem.matrixCell(2, 0), "    12.5000");
    // A minus inside the number makes no number of it: refused, not read as 12.5 or 1.
    prompter.messages.clear();
    ASSERT_TRUE(type(*w, 2, 1, "1-2.5"));
    EXPECT_EQ(session.problem.matrixCell(2, 0), "    12.5000");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Uyumsuz veri girişi...");
    w->grid()->setCurrentIndex(w->model().index(2, 0));  // the label column gives the cursor on
    EXPECT_EQ(w->grid()->currentIndex().column(), 1);

    // Linking works on the feed of the current column. Grid column 2 is feed 1, which is why the
    // results are read from matrix column 1.
    w->grid()->setCurrentIndex(w->model().index(0, 2));
    auto chooser = std::make_unique<test::ScriptedChooser>();
    chooser->choices = {3};  // HP, in the list without KMT
    chooser->marks = {{1}};  // CA, in the list without HP
    w->dialogs().chooser = std::move(chooser);
    // Answers for the dialog with text already in the matrix cell's form, 11 characters with four
    // decimals.
    struct Value : MacroValueAsker {
        std::string askValue(const std::string&, const std::string&) override { return "     6.0000"; }
    };
    w->dialogs().macroValue = std::make_unique<Value>();
    w->BMBAGLA();
    // HP takes the value that was asked for, and CA, marked as linked, changes in the same
    // proportion. The user walk at the end of the tests has the numbers of such a step.
    EXPECT_EQ(session.problem.matrixCell(4, 1), "     6.0000");
    EXPECT_EQ(session.problem.matrixCell(2, 1), "     3.0000");
    EXPECT_TRUE(session.problem.lMatrixChanged());
}

TEST_F(NutrientSideWindows, TheShellOpensTheWindowsAndANewRationStartsWithItsNutrients) {
    test::TempDir dir;
    // Drops the ration the fixture loaded, so that what the windows show comes from the file.
    session.problem.reset();
    test::writeRationFile(dir / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(shell->DOOPENFILE(dir / "UC YEM.RVD"));
    for (const char* command : {"BM_GIRIS", "BMO_GIRIS", "AMAT_GIRIS"}) {
        ASSERT_TRUE(shell->runCommand(command)) << command;
        QApplication::processEvents();
        EXPECT_EQ(shell->GETDATAWINDOWS().size(), 1) << command;  // one entry window at a time
    }
    // AMAT_GIRIS was the last command of the loop, so the matrix window is the one left open.
    auto* matrix = qobject_cast<BAMAT_GIR_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(shell->windowMenuOwner(), matrix);

    // A new ration opens with its nutrients.
    test::writeRationFile(dir / "YENI.RVD", test::threeFeedProblem(0, 0));
    // Set before the file is opened. With it, DOOPENFILE() brings up the nutrient window by
    // itself, without a menu command.
    shell->fileCommands().lNewRation = true;
    ASSERT_TRUE(shell->DOOPENFILE(dir / "YENI.RVD"));
    QApplication::processEvents();
    EXPECT_TRUE(shell->GETDATAWINDOW("BBM_GIR_WIN"));
}

// Saves a picture of the window when NAVO_WALK_SHOTS names a folder (to look at the walk by eye).
void shot(QWidget& w, const char* name) {
    const QByteArray folder = qgetenv("NAVO_WALK_SHOTS");
    if (!folder.isEmpty()) w.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// A user's walk: open a ration, give the intake a margin and a nutrient a limit, solve and read the
// shadow prices; add and limit a ratio and solve from its window; edit the matrix and link nutrients.
TEST_F(NutrientSideWindows, UserWalkThroughTheNutrientRatioAndMatrixWindows) {
    test::TempDir dir;
    session.problem.reset();
    test::writeRationFile(dir / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(shell->DOOPENFILE(dir / "UC YEM.RVD"));
    ASSERT_TRUE(shell->runCommand("BM_GIRIS"));
    QApplication::processEvents();
    auto* w = qobject_cast<BBM_GIR_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shell->windowMenuOwner(), w);
    auto viewers = std::make_unique<test::RecordingViewers>();
    viewers->margin = "     10.000";
    w->dialogs().viewers = std::move(viewers);
    // The walk triggers the menu items instead of calling the methods, so it also needs each item
    // to be enabled at that point.
    w->menuAction("KMTEMNIPAYS")->trigger();
    // KMT is row 1 in this ration, and 20 * 1.10 = 22.000.
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Upper), "     22.000");
    // Row 2 is NE_L. The limit is typed before the solve so that the solution has to meet it.
    ASSERT_TRUE(type(*w, 2, NutrientTableModel::columnOf(NutrientColumn::Lower), "33"));
    shot(*shell, "n1-nutrient-window-typed");
    w->menuAction("PBCOZUM")->trigger();
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    const int price = NutrientTableModel::columnOf(NutrientColumn::ShadowPrice);
    // Which rows get a shadow price depends on the limits that bind in the solution, so one filled
    // cell is enough.
    bool anyPrice = false;
    for (int r = 0; r < w->model().rowCount(); ++r)
        anyPrice = anyPrice || !w->model().index(r, price).data().toString().isEmpty();
    EXPECT_TRUE(anyPrice);
    shot(*shell, "n2-nutrient-window-solved");

    ASSERT_TRUE(shell->runCommand("BMO_GIRIS"));
    QApplication::processEvents();
    auto* r = qobject_cast<BBMO_GIR_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(r, nullptr);
    auto chooser = std::make_unique<test::ScriptedChooser>();
    chooser->choices = {3, 2};  // HP over NE_L
    r->dialogs().chooser = std::move(chooser);
    r->menuAction("PBEKLE")->trigger();
    ASSERT_TRUE(type(*r, 0, RatioTableModel::columnOf(RatioColumn::Lower), "100"));
    r->menuAction("PBCOZUM")->trigger();
    EXPECT_EQ(r->costBar()->shownState(), SolveState::Optimum);
    // The solved ratio may fall short of its limit of 100 by half of the third decimal, 0.0005. A
    // blank cell counts as 0 and fails.
    EXPECT_GE(session.problem.ratioNumber(0, RatioColumn::OptimalValue).value_or(0), 99.9995);
    shot(*shell, "n3-ratio-window-solved");

    ASSERT_TRUE(shell->runCommand("AMAT_GIRIS"));
    QApplication::processEvents();
    auto* m = qobject_cast<BAMAT_GIR_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(m, nullptr);
    // HP of feed 1 is set to a known 480 so that the 240 answered below is exactly half of it.
    ASSERT_TRUE(type(*m, 3, 2, "480"));
    EXPECT_EQ(session.problem.matrixCell(3, 1), "   480.0000");
    auto linkChooser = std::make_unique<test::ScriptedChooser>();
    linkChooser->choices = {2};  // HP, in the list without KMT
    linkChooser->marks = {{1}};  // NE_L, in the list without HP
    m->dialogs().chooser = std::move(linkChooser);
    struct Value : MacroValueAsker {
        std::string askValue(const std::string&, const std::string&) override { return "   240.0000"; }
    };
    m->dialogs().macroValue = std::make_unique<Value>();
    // No cell is selected first: the link takes the feed in whose column the typing above left the
    // cursor. HP goes from 480 to 240, a factor of 0.5, and the marked NE_L follows with the same
    // factor.
    m->menuAction("BMBAGLA")->trigger();
    EXPECT_EQ(session.problem.matrixCell(2, 1), "     1.0500");  // 2.1 halved with HP
    shot(*shell, "n4-matrix-window-linked");
}

}  // namespace
}  // namespace navo
