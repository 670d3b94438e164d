#include "ui/reports/manual_window.h"
#include "app/program_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <algorithm>

#include "../../core/app/ration_fixture.h"
#include "app/application.h"
#include "core/app/startup.h"
#include "core/platform/environment.h"
#include "core/ration/ration_file_commands.h"
#include "support/manual_ration_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/shell_window.h"
#include "ui/models/elided_cells.h"
#include "ui/models/manual_ration_model.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

// The program started on the two-feed ration of the manual fixture, with the report viewers recorded.
class ManualWindowTest : public ::testing::Test {
  protected:
    ManualWindowTest() : cwd(fs::current_path()) {
        fs::create_directories(dir / "kur" / "data");
        fs::create_directories(dir / "ev");
        fs::create_directories(dir / "r");
        options.sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
        options.sources.executableFolder = dir / "kur";
        options.lockFolder = dir / "kilit" / std::to_string(++counter);
        options.login = [](Session& s, Prompter& p, StartupWork& w) { return baseFarmLogin(s, p, w); };
    }
    ~ManualWindowTest() override {
        shell.reset();
        fs::current_path(cwd);
    }
    // Starts the program on the ration and opens the manual window.
    NQVZ_MAN_DWINDOW* open(RationData d = test::manualTwoFeedRation()) {
        d.aRationParams = {"G", "      1.000", "Krş", "Kg", kBlankCell, kBlankCell, "1", "1"};
        test::writeRationFile(ration, std::move(d));
        shell = startApplication(session, prompter, {"navo-qvz", ration.string()}, options);
        if (!shell) return nullptr;
        shell->services().openReportPad = [this](SSHELLWINDOW&, const fs::path& file, PadChildren) {
            shown.push_back(file);
        };
        if (!shell->runCommand("MANUEL_COZUM")) return nullptr;
        return window();
    }
    NQVZ_MAN_DWINDOW* window() const {
        QMdiSubWindow* sub = shell->GETDATAWINDOW("NQVZ_MAN_DWINDOW");
        return sub ? qobject_cast<NQVZ_MAN_DWINDOW*>(sub->widget()) : nullptr;
    }
    QString shownText(QAbstractItemModel* m, int row, int column) const {
        return m->data(m->index(row, column)).toString();
    }
    // Types `text` into the amount of feed `row` and presses Enter. The first key opens the editor.
    void typeAmount(NQVZ_MAN_DWINDOW* w, int row, const QString& text) {
        w->feedGrid()->setFocus();
        w->feedGrid()->setCurrentIndex(w->feedModel()->index(row, ManualFeedModel::kAmount));
        QTest::keyClicks(w->feedGrid(), text.left(1));
        QLineEdit* edit = w->amountDelegate()->openEditor();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, text.mid(1));
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }

    static inline int counter = 0;
    fs::path cwd;
    test::TempDir dir;
    fs::path ration = dir / "r" / "SUT 1.RVD";
    StartupOptions options;
    test::ScriptedPrompter prompter;
    Session session;
    std::unique_ptr<SSHELLWINDOW> shell;
    std::vector<fs::path> shown;
};

TEST_F(ManualWindowTest, OpensOnTheRationWithItsGridsAndOnlyOnce) {
    NQVZ_MAN_DWINDOW* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Manuel Çözüm Penceresi");
    ManualFeedModel* feeds = w->feedModel();
    ASSERT_EQ(feeds->rowCount(), 2);
    ASSERT_EQ(feeds->columnCount(), 8);  // five fixed columns, NEL, HP, CA
    EXPECT_EQ(feeds->headerData(1, Qt::Horizontal).toString(), "YM Mik.,\nKg");
    EXPECT_EQ(feeds->headerData(3, Qt::Horizontal).toString(), "KM,\n%");
    // The dry matter each feed gives is a daily amount, in the result grid as well.
    EXPECT_EQ(feeds->headerData(4, Qt::Horizontal).toString(), "KMT,\nKg/Gün");
    EXPECT_EQ(w->resultModel()->headerData(4, Qt::Horizontal).toString(), "KMT,\nKg/Gün");
    EXPECT_EQ(feeds->headerData(5, Qt::Horizontal).toString(), "NEL,\nMcal");
    EXPECT_EQ(shownText(feeds, 0, 0), "Yonca kuru otu");
    EXPECT_EQ(shownText(feeds, 0, 1), "10.000");
    EXPECT_EQ(shownText(feeds, 1, 3), "88.000");
    EXPECT_EQ(shownText(feeds, 0, 4), "");  // no computation yet
    EXPECT_EQ(w->feedGrid()->currentIndex().column(), ManualFeedModel::kAmount);

    ManualResultModel* result = w->resultModel();
    ASSERT_EQ(result->rowCount(), 4);
    EXPECT_EQ(shownText(result, 0, 0), "Hesap Sonuçları:");
    EXPECT_EQ(shownText(result, 1, 0), "BM İhtiyaçları:");
    EXPECT_EQ(shownText(result, 2, 0), "Farklar:");
    EXPECT_EQ(shownText(result, 3, 0), "BM Üst Sınırları:");
    EXPECT_EQ(shownText(result, 0, 1), "=>");
    EXPECT_EQ(shownText(result, 1, 4), "14.000");
    EXPECT_EQ(shownText(result, 1, 5), "20.000");
    EXPECT_EQ(shownText(result, 1, 6), "");          // HP has an upper limit only: no requirement,
    EXPECT_EQ(shownText(result, 3, 6), "3000.000");  // its upper limit in the row below
    EXPECT_EQ(shownText(result, 3, 5), "");          // NEL's lower limit bounds nothing from above
    EXPECT_EQ(shownText(result, 3, 7), "100.000");   // CA's fixed value both ways
    // Every row of the result grid is in sight.
    const QTableView* grid = w->resultGrid();
    EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(3) + grid->rowHeight(3));
    EXPECT_FALSE(w->lCalcDone());
    EXPECT_FALSE(session.problem.lManualAmountsChanged());
    // No animal description: its viewer is off.
    EXPECT_FALSE(w->action("HTANSHOW")->isEnabled());

    ASSERT_TRUE(shell->runCommand("MANUEL_COZUM"));
    EXPECT_EQ(shell->GETDATAWINDOWS().size(), 1);
    EXPECT_EQ(window(), w);
}

TEST_F(ManualWindowTest, AmountsAreTypedIntoTheRationAndComputed) {
    RationData d = test::manualTwoFeedRation();
    d.aManualAmounts.clear();  // a ration that never had amounts: blank ones, no change to save
    NQVZ_MAN_DWINDOW* w = open(d);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(session.problem.manualAmounts(), (std::vector<std::string>{kBlankCell, kBlankCell}));
    EXPECT_FALSE(session.problem.lManualAmountsChanged());

    // Nothing typed yet: the computation says so.
    EXPECT_FALSE(w->MAN_HESAP());
    EXPECT_EQ(prompter.last().text, "Yem maddesi miktarları girilmedi...");

    // Letters and a minus sign do not get in; the comma becomes the point with three decimals.
    typeAmount(w, 0, "1-0a");
    typeAmount(w, 1, "7,5");
    EXPECT_EQ(session.problem.manualAmounts(), (std::vector<std::string>{"     10.000", "      7.500"}));
    EXPECT_TRUE(session.problem.lManualAmountsChanged());

    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_TRUE(w->lCalcDone());
    ManualResultModel* result = w->resultModel();
    EXPECT_EQ(shownText(result, 0, 1), "17.500");
    EXPECT_EQ(shownText(result, 0, 2), "50.000");
    EXPECT_EQ(shownText(result, 0, 4), "15.400");
    EXPECT_EQ(shownText(w->feedModel(), 1, 4), "6.600");
    // 15.4 kg of dry matter against 14 required; CA 5 × 8.8 + 7 × 6.6 = 90.2 against 100: in red.
    EXPECT_EQ(shownText(result, 2, 4), "1.400");
    EXPECT_EQ(shownText(result, 2, 7), "-9.800");
    EXPECT_EQ(result->data(result->index(2, 7), Qt::ForegroundRole).value<QColor>(), kBrokenLimitTextColour);
    EXPECT_FALSE(result->data(result->index(2, 4), Qt::ForegroundRole).isValid());

    // Wide amounts and their results are shown whole, the two grids' columns in line.
    typeAmount(w, 0, "123456,5");
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(test::elidedCells(*w->feedGrid()), std::vector<std::string>{});
    EXPECT_EQ(test::elidedCells(*w->resultGrid()), std::vector<std::string>{});
    for (int c = 0; c < result->columnCount(); ++c)
        EXPECT_EQ(w->resultGrid()->columnWidth(c), w->feedGrid()->columnWidth(c)) << c;
}

// The ewe's ration over her fill capacity (UEM 2.167, an upper limit alone): the window shows the limit
// in the upper limit row and the total above it in red, as a shortfall's difference is; a fixed value is
// a limit both ways.
TEST_F(ManualWindowTest, ATotalAboveItsUpperLimitIsShownInRed) {
    NQVZ_MAN_DWINDOW* w = open(test::manualEweRation());
    ASSERT_NE(w, nullptr);
    ManualResultModel* result = w->resultModel();
    constexpr int kUfl = ManualResultModel::kFirstNutrient, kUem = kUfl + 1;
    const auto colour = [&](int row, int column) {
        return result->data(result->index(row, column), Qt::ForegroundRole);
    };
    EXPECT_EQ(shownText(result, ManualResultModel::kRequired, kUem), "");
    EXPECT_EQ(shownText(result, ManualResultModel::kUpper, kUem), "2.167");
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(shownText(result, ManualResultModel::kComputed, kUem), "5.778");
    EXPECT_EQ(colour(ManualResultModel::kComputed, kUem).value<QColor>(), kBrokenLimitTextColour);
    EXPECT_EQ(shownText(result, ManualResultModel::kDifference, kUem), "");
    EXPECT_FALSE(colour(ManualResultModel::kUpper, kUem).isValid());
    // UFL above its lower limit alone: nothing marked.
    EXPECT_FALSE(colour(ManualResultModel::kComputed, kUfl).isValid());
    EXPECT_FALSE(colour(ManualResultModel::kDifference, kUfl).isValid());
    // Less hay brings the fill under the limit: the mark goes with the next computation.
    typeAmount(w, 0, "0,3");
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(shownText(result, ManualResultModel::kComputed, kUem), "2.214");
    typeAmount(w, 1, "0,5");
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(shownText(result, ManualResultModel::kComputed, kUem), "1.458");
    EXPECT_FALSE(colour(ManualResultModel::kComputed, kUem).isValid());
}

TEST_F(ManualWindowTest, AFixedValueBoundsTheTotalBothWays) {
    NQVZ_MAN_DWINDOW* w = open();
    ASSERT_NE(w, nullptr);
    ManualResultModel* result = w->resultModel();
    constexpr int kCa = ManualResultModel::kFirstNutrient + 2;
    const auto colour = [&](int row) { return result->data(result->index(row, kCa), Qt::ForegroundRole); };
    // 74.8 g of CA against a fixed 100: short, the difference in red.
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(shownText(result, ManualResultModel::kDifference, kCa), "-25.200");
    EXPECT_EQ(colour(ManualResultModel::kDifference).value<QColor>(), kBrokenLimitTextColour);
    EXPECT_FALSE(colour(ManualResultModel::kComputed).isValid());
    // Against a fixed 60: over, the total in red and the limit beside it.
    session.problem.setNutrientCell(4, NutrientColumn::Fixed, "     60.000");
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(shownText(result, ManualResultModel::kRequired, kCa), "60.000");
    EXPECT_EQ(shownText(result, ManualResultModel::kUpper, kCa), "60.000");
    EXPECT_EQ(shownText(result, ManualResultModel::kDifference, kCa), "14.800");
    EXPECT_EQ(colour(ManualResultModel::kComputed).value<QColor>(), kBrokenLimitTextColour);
    EXPECT_FALSE(colour(ManualResultModel::kDifference).isValid());
}

// An amount typed that is no number ("1.2.3"), one too long for its cell or a pasted minus is refused
// with the message the help names, never with a sound alone, and the cell keeps its amount; letters typed
// among digits vanish as they are typed ("4a5" is 45).
TEST_F(ManualWindowTest, AnAmountThatIsNoNumberIsRefusedWithTheGridsMessage) {
    NQVZ_MAN_DWINDOW* w = open(test::manualTwoFeedRation());
    ASSERT_NE(w, nullptr);
    typeAmount(w, 0, "4a5");
    EXPECT_EQ(session.problem.manualAmounts()[0], "     45.000");
    for (const char* refused : {"1.2.3", "123456789012"}) {
        prompter.messages.clear();
        typeAmount(w, 0, refused);
        QApplication::processEvents();  // the message comes once the edit has ended
        ASSERT_EQ(prompter.messages.size(), 1u) << refused;
        EXPECT_EQ(prompter.last().caption, "Hata...");
        EXPECT_EQ(prompter.last().text, "Uyumsuz veri girişi...");
        EXPECT_EQ(session.problem.manualAmounts()[0], "     45.000") << refused;
    }
    EXPECT_EQ(prompter.beeps, 0);
}

// A fourth decimal typed or pasted is refused by the cell's name and the amount kept, never cut.
TEST_F(ManualWindowTest, AnAmountWithMoreDecimalsThanItsCellIsRefusedByName) {
    NQVZ_MAN_DWINDOW* w = open();
    ASSERT_NE(w, nullptr);
    const std::string refusal = "YM Mik. (Kg) en çok 3 ondalık hane alır: 1,2345";
    prompter.messages.clear();
    typeAmount(w, 0, "1,2345");
    QApplication::processEvents();  // the message comes once the edit has ended
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Hata...");
    EXPECT_EQ(prompter.last().text, refusal);
    EXPECT_EQ(session.problem.manualAmounts()[0], "     10.000");

    session.uCellClipboard = std::string("1,2345");
    w->feedGrid()->setCurrentIndex(w->feedModel()->index(1, ManualFeedModel::kAmount));
    w->PASTE();
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.last().text, refusal);
    EXPECT_EQ(session.problem.manualAmounts()[1], "      5.000");
    typeAmount(w, 0, "1,234");
    EXPECT_EQ(session.problem.manualAmounts()[0], "      1.234");
}

// The barley-only ration breaks its Ca/P ratio, the barley's upper limit and its group's: the feed's amount
// is drawn in red and the lines under the totals name each in red; the report names them under its
// nutrient table. Within the feed's and group's limits only the ratio is left.
TEST_F(ManualWindowTest, RatiosFeedsAndGroupsOutsideTheirLimitsAreMarked) {
    // The window opens on a ration of two feeds at least: a hay without an amount, in no group.
    RationData d = test::manualBarleyRation();
    test::addManualFeed(d, "Yonca kuru otu", 2.0, 0.0);
    d.aManualAmounts[1] = kBlankCell;
    for (std::size_t n = 0; n < d.aActiveMatrix.size(); ++n)
        d.aActiveMatrix[n].push_back(test::manualCell(n == 0 ? 90.0 : 10.0));  // KM, then the minerals
    d.aGroupMatrix[0].push_back(kNonMemberCell);
    NQVZ_MAN_DWINDOW* w = open(d);
    ASSERT_NE(w, nullptr);
    ManualFeedModel* feeds = w->feedModel();
    const auto amountColour = [&] {
        return feeds->data(feeds->index(0, ManualFeedModel::kAmount), Qt::ForegroundRole);
    };
    EXPECT_FALSE(w->limitBreaks()->isVisibleTo(w));
    EXPECT_NE(amountColour().value<QColor>(), kBrokenLimitTextColour);
    ASSERT_TRUE(w->MAN_HESAP());
    const QString ratio = "Sınırı aşan oranlar: KALSIYUM/FOSFOR 0.300 < 1.200";
    EXPECT_TRUE(w->limitBreaks()->isVisibleTo(w));
    EXPECT_EQ(w->limitBreaks()->text(), ratio + "\nSınırı dışındaki yemler: Arpa 5.000 > 3.000\n" +
                                            "Sınırı dışındaki yem grupları: KESİF 4.400 > 4.000");
    EXPECT_EQ(w->limitBreaks()->palette().color(QPalette::WindowText), kBrokenLimitTextColour);
    EXPECT_EQ(amountColour().value<QColor>(), kBrokenLimitTextColour);

    typeAmount(w, 0, "3");
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(w->limitBreaks()->text(), ratio);
    EXPECT_NE(amountColour().value<QColor>(), kBrokenLimitTextColour);

    shell->dialogs().askReportParameters = [](QWidget*, RationProblem&, const UnitSettings&) {
        return std::optional<ReportParameters>(ReportParameters{});
    };
    w->action("MAN_RAPORAL")->trigger();
    const std::string& text = session.lastReport.cLastReportText;
    EXPECT_NE(text.find("       " + ratio.toStdString()), std::string::npos);
    EXPECT_EQ(text.find("Sınırı dışındaki"), std::string::npos);
    EXPECT_EQ(session.reportSummary.aNutrientNotes, std::vector<std::string>{ratio.toStdString()});
    QApplication::processEvents();
}

TEST_F(ManualWindowTest, OutOfStockFeedTakesNoTypingButTheCellCommands) {
    NQVZ_MAN_DWINDOW* w = open();
    ASSERT_NE(w, nullptr);
    w->feedGrid()->setCurrentIndex(w->feedModel()->index(1, ManualFeedModel::kAmount));
    ASSERT_TRUE(shell->runCommand(*programCommands().lookup(kManualWindowOwner, "YMSTOKKONT"), w));
    EXPECT_FALSE(session.problem.stockFlags()[1]);
    EXPECT_TRUE(session.problem.lStockChanged());

    const QModelIndex amount = w->feedModel()->index(1, ManualFeedModel::kAmount);
    EXPECT_FALSE(w->feedModel()->flags(amount) & Qt::ItemIsEditable);
    const QRect cell = w->feedGrid()->visualRect(amount);
    QTest::mouseClick(w->feedGrid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(w->feedGrid(), "3");
    w->feedGrid()->edit(amount);
    EXPECT_EQ(w->amountDelegate()->openEditor(), nullptr);
    EXPECT_EQ(shell->statusBar()->currentMessage(), "Yem maddesi stokda yok!");

    // Copy, paste and delete still work on it; a paste is taken as typed, a text without a number (or
    // with a sign) is refused with the message every grid gives.
    w->COPY();
    EXPECT_EQ(asString(session.uCellClipboard), "      5.000");
    session.uCellClipboard = std::string("3,25");
    w->PASTE();
    EXPECT_EQ(session.problem.manualAmounts()[1], "      3.250");
    for (const char* refused : {"yok", "-3"}) {
        prompter.messages.clear();
        session.uCellClipboard = std::string(refused);
        w->PASTE();
        ASSERT_EQ(prompter.messages.size(), 1u) << refused;
        EXPECT_EQ(prompter.last().text, "Uyumsuz veri girişi...");
        EXPECT_EQ(session.problem.manualAmounts()[1], "      3.250");
    }
    QTest::keyClick(w->feedGrid(), Qt::Key_Delete);
    EXPECT_EQ(session.problem.manualAmounts()[1], kBlankCell);
    // Ctrl+X in the grid cuts (it does not end the program).
    w->feedGrid()->setCurrentIndex(w->feedModel()->index(0, ManualFeedModel::kAmount));
    QTest::keyClick(w->feedGrid(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(session.problem.manualAmounts()[0], kBlankCell);
    EXPECT_EQ(asString(session.uCellClipboard), "     10.000");
    EXPECT_NE(window(), nullptr);
}

TEST_F(ManualWindowTest, AutomaticComputationFollowsEveryFinishedEdit) {
    NQVZ_MAN_DWINDOW* w = open();
    ASSERT_NE(w, nullptr);
    typeAmount(w, 1, "6");
    EXPECT_EQ(shownText(w->resultModel(), 0, 1), "=>");  // off: nothing computed

    w->action("OHESAP_AC_KAPA")->trigger();
    EXPECT_TRUE(w->ISOTO_OPEN());
    QAction* context = w->resultContextMenu()->actions().at(1);
    EXPECT_TRUE(context->isChecked());
    EXPECT_EQ(shownText(w->resultModel(), 0, 1), "=>");  // switching on computes nothing yet

    typeAmount(w, 1, "5");
    EXPECT_EQ(shownText(w->resultModel(), 0, 1), "15.000");
    EXPECT_EQ(shownText(w->resultModel(), 0, 4), "13.200");
    EXPECT_EQ(shownText(w->resultModel(), 2, 4), "-0.800");

    // The context menu's item switches it off again, and both marks follow.
    context->trigger();
    EXPECT_FALSE(w->ISOTO_OPEN());
    EXPECT_FALSE(context->isChecked());
    EXPECT_FALSE(w->action("OHESAP_AC_KAPA")->isChecked());
}

// A feed without a value of a nutrient with a fixed or upper limit counts as 0 in the totals: a
// computation asked for names it each time; the automatic one while amounts are typed only when the
// list changes. A feed without an amount is not named.
TEST_F(ManualWindowTest, AComputationNamesFeedsWithoutAValueUnderAnUpperLimit) {
    RationData d = test::manualTwoFeedRation();
    d.aActiveMatrix[4][0] = kBlankCell;  // CA (fixed 100) of the alfalfa
    d.aActiveMatrix[2][1] = kBlankCell;  // NEL (lower 20 alone) of the barley: not named
    NQVZ_MAN_DWINDOW* w = open(d);
    ASSERT_NE(w, nullptr);
    const std::string notice =
        "Şu yem maddelerinde üst ya da sabit sınırı olan besin maddelerinin değeri yok: Yonca kuru otu "
        "(CA).\n\n"
        "Boş değer 0 sayılır: karşılanmış görünen bir sınır aşılmış ya da karşılanmamış olabilir.\n\n"
        "Değerlerini Referans Matrisler > Matris İşlemleri > Matris Yazımı penceresinde giriniz.";
    const auto told = [&] {
        return std::count_if(prompter.messages.begin(), prompter.messages.end(),
                             [&](const auto& m) { return m.text == notice; });
    };
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(told(), 1);
    EXPECT_EQ(prompter.last().text, notice);
    EXPECT_EQ(shownText(w->resultModel(), 0, 7), "30.800");  // the barley's 7 × 4.4 alone
    ASSERT_TRUE(w->MAN_HESAP());
    EXPECT_EQ(told(), 2);

    w->action("OHESAP_AC_KAPA")->trigger();
    ASSERT_TRUE(w->ISOTO_OPEN());
    // The automatic computation runs once the edit has closed.
    const auto typeAndCompute = [&](int row, const QString& text) {
        typeAmount(w, row, text);
        QApplication::processEvents();
    };
    typeAndCompute(1, "6");
    EXPECT_EQ(shownText(w->resultModel(), 0, 1), "16.000");
    EXPECT_EQ(told(), 2);  // the same list while typing
    typeAndCompute(0, "0");
    EXPECT_EQ(shownText(w->resultModel(), 0, 1), "6.000");
    EXPECT_EQ(told(), 2);  // no amount of the alfalfa: nothing to name
    typeAndCompute(0, "10");
    EXPECT_EQ(told(), 3);
}

TEST_F(ManualWindowTest, ReportIsWrittenShownAndTheWindowClosedAfterwards) {
    NQVZ_MAN_DWINDOW* w = open();
    ASSERT_NE(w, nullptr);
    int asked = 0;
    shell->dialogs().askReportParameters = [&](QWidget*, RationProblem&, const UnitSettings&) {
        ++asked;
        ReportParameters p;
        p.CHAYSAX = "4.000";
        return std::optional<ReportParameters>(p);
    };
    // An amount still being typed counts.
    w->feedGrid()->setCurrentIndex(w->feedModel()->index(1, ManualFeedModel::kAmount));
    w->feedGrid()->edit(w->feedGrid()->currentIndex());
    QLineEdit* edit = w->amountDelegate()->openEditor();
    ASSERT_NE(edit, nullptr);
    edit->setText("6");

    w->action("MAN_RAPORAL")->trigger();
    EXPECT_EQ(asked, 1);
    // The command has returned: the report is written, the window still open until the shell's turn.
    const fs::path file = dir / "r" / "SUT 1.TXT";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_NE(session.lastReport.cLastReportText.find("MANUEL ÇÖZÜM RAPORU-DETAY"), std::string::npos);
    EXPECT_NE(session.lastReport.cLastReportText.find("     24.000"), std::string::npos);  // 6 kg × 4
    EXPECT_NE(window(), nullptr);
    EXPECT_TRUE(shown.empty());

    QApplication::processEvents();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], file);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(session.lManualRationReport);
    EXPECT_FALSE(session.lNewRationReport);
    EXPECT_EQ(session.problem.manualAmounts()[1], "      6.000");

    // Opened again, the summary report replaces it in the same file.
    ASSERT_TRUE(shell->runCommand("MANUEL_COZUM"));
    ASSERT_NE(window(), nullptr);
    shell->dialogs().askReportParameters = [](QWidget*, RationProblem&, const UnitSettings&) {
        ReportParameters p;
        p.NRTIPI = 1;
        return std::optional<ReportParameters>(p);
    };
    window()->action("MAN_RAPORAL")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], file);
    EXPECT_NE(session.lastReport.cLastReportText.find("MANUEL ÇÖZÜM RAPORU-ÖZET"), std::string::npos);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(ManualWindowTest, ClosingKeepsAnAmountStillBeingTyped) {
    RationData d = test::manualTwoFeedRation();
    d.aAnimalDesc = {"Süt ineği, 600 kg"};
    NQVZ_MAN_DWINDOW* w = open(d);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->action("HTANSHOW")->isEnabled());
    w->feedGrid()->setCurrentIndex(w->feedModel()->index(0, ManualFeedModel::kAmount));
    w->feedGrid()->edit(w->feedGrid()->currentIndex());
    QLineEdit* edit = w->amountDelegate()->openEditor();
    ASSERT_NE(edit, nullptr);
    edit->setText("12,5");
    // The shell closes its children before another window or a file command.
    shell->CLOSEWINDOWSEXIST();
    QApplication::processEvents();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(session.problem.manualAmounts()[0], "     12.500");
    EXPECT_TRUE(session.problem.lManualAmountsChanged());
}

// A save, from the menu or by its key while the editor has it, takes the amount still being typed and
// computes the totals first; the reopened file holds the amount.
TEST_F(ManualWindowTest, SaveTakesAnAmountStillBeingTypedAndComputesIt) {
    NQVZ_MAN_DWINDOW* w = open();
    ASSERT_NE(w, nullptr);
    w->action("OHESAP_AC_KAPA")->trigger();
    shell->activateWindow();
    struct Case {
        bool byKey;
        const char* typed;
        const char* total;
        const char* stored;
    };
    for (const Case& c :
         {Case{false, "6,5", "16.500", "      6.500"}, Case{true, "7", "17.000", "      7.000"}}) {
        SCOPED_TRACE(c.byKey ? "Ctrl+K in the editor" : "Kaydet command");
        w->feedGrid()->setFocus();
        w->feedGrid()->setCurrentIndex(w->feedModel()->index(1, ManualFeedModel::kAmount));
        QTest::keyClicks(w->feedGrid(), QString(c.typed).left(1));
        QLineEdit* edit = w->amountDelegate()->openEditor();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QString(c.typed).mid(1));
        if (c.byKey)
            QTest::keyClick(edit, Qt::Key_K, Qt::ControlModifier);
        else
            ASSERT_TRUE(shell->runCommand("KAYDET"));
        EXPECT_EQ(w->amountDelegate()->openEditor(), nullptr);
        EXPECT_EQ(shownText(w->resultModel(), 0, 1), c.total);  // before any event turn
        QApplication::processEvents();

        RationProblem back;
        test::ScriptedPrompter p;
        RationFileViews views;
        RationFileCommands reopen(back, p, views);
        ASSERT_TRUE(reopen.DOOPENFILE(ration));
        ASSERT_EQ(back.manualAmounts().size(), 2u);
        EXPECT_EQ(back.manualAmounts()[1], c.stored);
    }
}

}  // namespace
}  // namespace navo
