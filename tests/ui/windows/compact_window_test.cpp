// The compact four-pane window in the shell: opening it full width, typing prices and limits into its
// feed and nutrient panes, the reserved nutrient rows, the entry basis, the solve and the close.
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
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "../../core/app/ration_fixture.h"
#include "../../core/library/library_fixture.h"
#include "app/program_commands.h"
#include "base_library.h"
#include "core/app/session.h"
#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/entry/compact_rules.h"
#include "core/entry/ratio_rows.h"
#include "core/library/reference_matrix.h"
#include "fake_requirement_models.h"
#include "grid_typing.h"
#include "shell_fixture.h"
#include "support/dialog_fakes.h"
#include "support/number_text.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/temp_session.h"
#include "ui/app/shell_window.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/group_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/models/ratio_table_model.h"
#include "ui/windows/compact_window.h"
#include "ui/windows/cost_status_bar.h"
#include "ui/windows/entry_menus.h"

namespace navo {
namespace {

// The ration of the tests: three feeds, the third a roughage, four nutrients with an animal description.
RationData compactRation(std::size_t feeds = 3) {
    RationData data = test::threeFeedProblem(feeds);
    data.aAnimalDesc = {"Süt ineği", "600 kg", "30 kg süt"};
    data.aRoughageList = {"Mısır silajı"};
    return data;
}

class CompactWindow : public test::ShellFixture {
  protected:
    CompactWindow() {
        startShell(1400, 800);
        open(compactRation());
    }

    // Opens the window on `data` (a window that is open is closed first).
    void open(RationData data) {
        if (w) closeWindow();
        session.problem.replaceData(std::move(data));
        session.problem.updateCanSolve(true);
        w = openChild<NQVZ_COMPACT_WIN>("NQVZ_COMPACT_WIN", SSHELLWINDOW::ChildShow::MaximisedFullWidth);
    }

    // Closes the window and lets it go as the event loop would before the user's next step.
    void closeWindow() {
        w->CLOSE();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = nullptr;
    }

    // Opens `data` as a ration file through the shell, and the window on it through the shell's command.
    void openFile(RationData data) {
        closeWindow();
        test::writeRationFile(files.path() / "UC YEM.RVD", std::move(data));
        ASSERT_TRUE(shell->DOOPENFILE(files.path() / "UC YEM.RVD"));
        QApplication::processEvents();
        ASSERT_TRUE(shell->runCommand("KMPKTPENCERE"));
        QApplication::processEvents();
        w = qobject_cast<NQVZ_COMPACT_WIN*>(shell->mdiArea()->activeSubWindow()->widget());
        ASSERT_NE(w, nullptr);
    }

    // Makes `pane` active with its cursor on `row`.
    void select(NQVZ_COMPACT_WIN::Pane pane, int row) {
        w->activatePane(pane);
        EntryGrid* g = pane == NQVZ_COMPACT_WIN::Pane::Feeds       ? w->feedGrid()
                       : pane == NQVZ_COMPACT_WIN::Pane::Nutrients ? w->nutrientGrid()
                       : pane == NQVZ_COMPACT_WIN::Pane::Groups    ? w->groupGrid()
                                                                   : w->ratioGrid();
        g->setCurrentIndex(g->model()->index(row, 1));
    }

    // Adds the ratio of the nutrients at the given places of the two choice lists.
    void addRatio(std::size_t numerator, std::size_t denominator) {
        auto chooser = std::make_unique<test::ScriptedChooser>();
        chooser->choices = {numerator, denominator};
        w->dialogs().chooser = std::move(chooser);
        w->activatePane(NQVZ_COMPACT_WIN::Pane::Ratios);
        w->PBEKLE();
    }

    // Types `text` into a cell of `grid` and ends the edit with Enter; false when no editor opened.
    bool type(EntryGrid& grid, int row, int column, const QString& text) {
        return test::typeInto(grid, row, column, text);
    }

    // Whether the feed pane holds the focus once the events after a solve have run (the solve's progress
    // box takes the activation with it; a desktop gives it back to the shell).
    bool feedPaneHasFocus() {
        QApplication::processEvents();
        shell->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        QApplication::processEvents();
        return w->feedGrid()->hasFocus();
    }

    QString statusTip() const { return w->costBar()->statusButton()->toolTip(); }

    test::TempDir files;
    NQVZ_COMPACT_WIN* w = nullptr;
};

const int kNutrientLower = NutrientTableModel::columnOf(NutrientColumn::Lower);
const int kNutrientFixed = NutrientTableModel::columnOf(NutrientColumn::Fixed);

TEST_F(CompactWindow, OpensWithTheHeaderAndTheFourPanes) {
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
    // The animal lines are in a readable size, not smaller than the window's text, and get their full
    // height (the dots of Ü and İ are not cut off).
    auto* line = w->findChild<QLabel*>("FT_ANIDESC2");
    ASSERT_NE(line, nullptr);
    EXPECT_GE(line->font().pointSizeF(), std::max(w->font().pointSizeF(), 10.0));
    EXPECT_GE(line->height(), line->fontMetrics().height());
    EXPECT_EQ(w->modeCombo()->currentData().toInt(), 2);
    // The automatic groups are there from the start; the ratio pane is empty.
    EXPECT_EQ(session.problem.groupNames(), (std::vector<std::string>{"Kaba Yem Akt.", "Kesif Yem Akt."}));
    EXPECT_EQ(w->groupModel().rowCount(), 2);
    EXPECT_EQ(w->ratioModel().rowCount(), 0);
    EXPECT_FALSE(w->groupGrid()->isColumnHidden(GroupTableModel::kPictureColumn));
    EXPECT_TRUE(w->groupGrid()->isColumnHidden(GroupTableModel::columnOf(GroupColumn::PreviousAmount)));
    EXPECT_TRUE(w->ratioGrid()->isColumnHidden(RatioTableModel::columnOf(RatioColumn::CurrentValue)));
    EXPECT_EQ(w->ratioModel().headerData(1, Qt::Horizontal).toString(), "Besin Maddesi\nAdı-Payda");
    // A limit typed into an empty pane column is shown whole, not cut off.
    addRatio(3, 2);
    ASSERT_TRUE(type(*w->ratioGrid(), 0, RatioTableModel::columnOf(RatioColumn::Lower), "45600"));
    for (RatioColumn c : {RatioColumn::Fixed, RatioColumn::Lower, RatioColumn::Upper}) {
        const int col = RatioTableModel::columnOf(c);
        EXPECT_GT(
            w->ratioGrid()->columnWidth(col),
            w->ratioGrid()->fontMetrics().horizontalAdvance(
                w->ratioModel().index(0, RatioTableModel::columnOf(RatioColumn::Lower)).data().toString()));
    }
    // The ratio pane keeps both names in view.
    EXPECT_FALSE(w->ratioGrid()->frozenColumn()->isColumnHidden(1));
    EXPECT_EQ(w->ratioGrid()->frozenColumn()->width(), w->ratioGrid()->frozenWidth());
    EXPECT_EQ(w->ratioGrid()->frozenWidth(), w->ratioGrid()->columnWidth(0) + w->ratioGrid()->columnWidth(1));
    // Each pane has its own context menu; the window has the combined windows' menu.
    select(NQVZ_COMPACT_WIN::Pane::Groups, 0);
    EXPECT_EQ(w->contextMenuLayout()[5].command, "PBEKLE");
    EXPECT_STREQ(w->helpTopic(), "Yem Maddesi Grupları");
    select(NQVZ_COMPACT_WIN::Pane::Feeds, 0);
    EXPECT_EQ(w->contextMenuLayout()[5].command, "YEMMADEKLE");
    EXPECT_EQ(&w->menuLayout(), &combinedWindowMenu());
    // A right click on a pane's frozen column (which takes no focus) shows that pane's menu.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    emit w->ratioGrid()->frozenColumn()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(w->activePane(), NQVZ_COMPACT_WIN::Pane::Ratios);
    EXPECT_EQ(w->contextMenuLayout()[5].command, "PBEKLE");
}

TEST_F(CompactWindow, TheHeaderHasThreeCostBoxesItsCaptionsAndTips) {
    const auto labelled = [this](const QString& text) {
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->text() == text && label->isVisible()) return true;
        return false;
    };
    for (const char* caption : {"Maliyetler->", "Yem Mad. Giriş:", "Kaba Yem (%):", "Kasif Yem (%):"})
        EXPECT_TRUE(labelled(QString::fromUtf8(caption))) << caption;
    const auto tip = [this](const char* name) {
        QWidget* box = w->findChild<QWidget*>(name);
        return box ? box->toolTip() : QString("(none)");
    };
    EXPECT_EQ(tip("SLE_COZUM_MAL"), "Çözüm maliyeti");
    EXPECT_EQ(tip("SLE_OCOZUM_MAL"), "Önceki çözüm maliyeti");
    EXPECT_EQ(tip("SLE_COZUM_FARKI"), "Çözüm-önceki çözüm maliyet farkı");
    EXPECT_EQ(tip("SLE_KABYEM"), "Kaba yem tüketimi (% KMT)");
    EXPECT_EQ(tip("SLE_KESYEM"), "Kesif yem tüketimi (% KMT)");
    EXPECT_EQ(tip("CB_FMODE"), "Yem maddesi giriş esası");
    EXPECT_EQ(statusTip(), "Çözüm durumu");
    // No saved or current-ration cost in this header.
    for (const char* name : {"SLE_KCOZUM_MAL", "SLE_KCOZUM_FARKI", "SLE_MCOZUM_MAL", "SLE_MCOZ_FARKI"})
        EXPECT_EQ(w->findChild<QLineEdit*>(name), nullptr) << name;
    auto* animals = w->findChild<QGroupBox*>("GB_HTANIM");
    ASSERT_NE(animals, nullptr);
    EXPECT_EQ(animals->title(), "Hayvan tanımı:");
    EXPECT_EQ(animals->palette().color(QPalette::Window), QColor(255, 0, 255));
    EXPECT_TRUE(w->findChild<QLabel*>("FT_ANIDESC1")->font().bold());
    // The first solve fills its cost; the previous cost, zero, stays blank.
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_FALSE(w->findChild<QLineEdit*>("SLE_COZUM_MAL")->text().trimmed().isEmpty());
    EXPECT_TRUE(w->findChild<QLineEdit*>("SLE_OCOZUM_MAL")->text().trimmed().isEmpty());
    EXPECT_EQ(statusTip(), "Çözüm optimum");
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

TEST_F(CompactWindow, TheReservedNutrientRowsRefuseEditsAndDeletes) {
    // KM, KMT, SU (lower limit 32) and DM in a base ration.
    RationData data = compactRation();
    for (const auto& [n, name] : {std::pair<std::size_t, const char*>{2, "SU"}, {3, "DM"}}) {
        data.aNutrientRows[n][columnIndex(NutrientColumn::Name)] = padRight(name, 15);
        data.aNutrientNames[n] = name;
    }
    open(std::move(data));
    EntryGrid& grid = *w->nutrientGrid();
    const int kNutrientUpper = NutrientTableModel::columnOf(NutrientColumn::Upper);

    // Typing, paste, cut and Delete on "KM" and "SU" are refused, each with the row's own text.
    struct Refused {
        int row;
        std::string_view text;
    };
    for (const Refused& r :
         {Refused{0, "KM havada kuru miktarların hesabı içindir. Sınırlık vermeye çalışmayınız!"},
          Refused{2, "SU kontrol amaçlıdır. Sınırlık vermeye çalışmayınız!"}}) {
        SCOPED_TRACE(r.row);
        const TextRow before = session.problem.nutrients()[static_cast<std::size_t>(r.row)];
        const std::size_t shownBefore = prompter.messages.size();
        EXPECT_FALSE(type(grid, r.row, kNutrientUpper, "5"));
        session.uCellClipboard = DbfValue{std::string("      7.000")};
        grid.setCurrentIndex(grid.model()->index(r.row, kNutrientLower));
        EXPECT_FALSE(grid.PASTE());
        EXPECT_FALSE(grid.CUT());
        EXPECT_FALSE(grid.FDELETE());
        EXPECT_EQ(session.problem.nutrients()[static_cast<std::size_t>(r.row)], before);
        ASSERT_EQ(prompter.messages.size(), shownBefore + 4);
        for (std::size_t m = shownBefore; m < prompter.messages.size(); ++m)
            EXPECT_EQ(prompter.messages[m].text, r.text);
    }
    // "DM" takes limits (above its lower limit of 3200).
    ASSERT_TRUE(type(grid, 3, kNutrientUpper, "4000"));
    EXPECT_EQ(session.problem.nutrientCell(3, NutrientColumn::Upper), "   4000.000");

    // "KM", "KMT" and "DM" cannot be deleted; "SU" can.
    struct Deleted {
        int row;
        std::optional<std::string_view> refusal;
    };
    for (const Deleted& d :
         {Deleted{0, "KM rezerve değişken. Silmeye çalışmayınız!"},
          Deleted{1, "KMT rezerve değişken. Silmeye çalışmayınız!"},
          Deleted{3, "DM rezerve değişken. Silmeye çalışmayınız!"}, Deleted{2, std::nullopt}}) {
        SCOPED_TRACE(d.row);
        select(NQVZ_COMPACT_WIN::Pane::Nutrients, d.row);
        if (!d.refusal) prompter.queue(Answer::Yes);
        w->PBSIL();
        if (d.refusal) {
            EXPECT_EQ(prompter.last().text, *d.refusal);
        }
    }
    EXPECT_EQ(session.problem.nutrientNames(), (std::vector<std::string>{"KM", "KMT", "DM"}));
}

TEST_F(CompactWindow, SolveSortsTheFeedsAndAnEditTurnsTheButtonBack) {
    // Focus in the nutrient pane when the solve starts; the feed pane has it afterwards.
    w->nutrientGrid()->setFocus();
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_EQ(session.problem.results().cSolveStatus, "E");
    EXPECT_TRUE(feedPaneHasFocus());
    EXPECT_FALSE(w->costBar()->box("SLE_COZUM_MAL")->text().trimmed().isEmpty());
    // Rows by solution, largest first.
    const FeedTableModel& m = w->feedModel();
    const auto amount = [&](int row) {
        return numberTextValue(m.storedCell(row, FeedTableModel::columnOf(FeedColumn::OptimalAmount)));
    };
    for (int r = 1; r < m.rowCount(); ++r) EXPECT_GE(amount(r - 1), amount(r));

    ASSERT_TRUE(type(*w->feedGrid(), 0, FeedTableModel::columnOf(FeedColumn::Price), "0,4"));
    EXPECT_EQ(statusTip(), "Çözüm yapılmadı");
    EXPECT_TRUE(session.problem.lPriceEdited());
}

TEST_F(CompactWindow, TooLittleDataKeepsTheTypedValueAndSaysSoInTheStatusBar) {
    session.problem.updateCanSolve(false);
    ASSERT_TRUE(type(*w->feedGrid(), 0, FeedTableModel::columnOf(FeedColumn::Upper), "3"));
    EXPECT_FALSE(w->PBCOZUM());
    EXPECT_EQ(shell->statusBar()->currentMessage(), "Çözüm için yeterli veri girişi yok...");
    EXPECT_EQ(session.problem.feedCell(w->feedModel().problemRow(0), FeedColumn::Upper), "      3.000");
    EXPECT_EQ(session.problem.results().nSolveCount, 0);
    EXPECT_EQ(statusTip(), "Çözüm yapılmadı");
}

TEST_F(CompactWindow, EntryModeItemConvertsTheLimitsAndMovesTheCheckMark) {
    session.problem.setFeedCell(0, FeedColumn::Fixed, "      8.800");  // kg DM of Arpa, 88 % DM
    w->CHANGEFMODE();
    EXPECT_EQ(session.problem.feedEntryMode(), 1);
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Fixed), "     10.000");
    EXPECT_EQ(w->modeCombo()->currentData().toInt(), 1);
    QAction* asFed = w->menuAction("CHANGEFMODE", kCombinedAsFedItem);
    QAction* dryMatter = w->menuAction("CHANGEFMODE", kCombinedDryMatterItem);
    ASSERT_TRUE(asFed && dryMatter);
    EXPECT_TRUE(asFed->isChecked());
    EXPECT_FALSE(dryMatter->isChecked());
    EXPECT_EQ(
        w->feedModel().headerData(FeedTableModel::columnOf(FeedColumn::Fixed), Qt::Horizontal).toString(),
        "Sabit,\nKg");
    w->CHANGEFMODE();
    EXPECT_EQ(session.problem.feedEntryMode(), 2);
    EXPECT_EQ(session.problem.feedCell(0, FeedColumn::Fixed), "      8.800");
    EXPECT_TRUE(dryMatter->isChecked());
    EXPECT_FALSE(asFed->isChecked());
    // Empty limit columns as a window opened in as-fed mode sizes them: on dry matter they widen for
    // "Kg KM" instead of cutting the heading off.
    for (std::size_t f = 0; f < session.problem.feedCount(); ++f)
        for (FeedColumn c : {FeedColumn::Fixed, FeedColumn::Lower, FeedColumn::Upper})
            session.problem.setFeedCell(f, c, "");
    w->CHANGEFMODE();
    w->feedGrid()->fitColumns();
    w->CHANGEFMODE();
    for (FeedColumn c : {FeedColumn::Fixed, FeedColumn::Lower, FeedColumn::Upper}) {
        const int col = FeedTableModel::columnOf(c);
        EXPECT_GE(w->feedGrid()->columnWidth(col), w->feedGrid()->horizontalHeader()->sectionSizeHint(col));
    }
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

TEST_F(CompactWindow, UserWalkThroughTheShell) {
    closeWindow();
    EXPECT_TRUE(shell->SHOWLEFTPANE());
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
    EXPECT_FALSE(shell->SHOWLEFTPANE());

    const FeedTableModel& feeds = w->feedModel();
    ASSERT_TRUE(type(*w->feedGrid(), 0, FeedTableModel::columnOf(FeedColumn::Price), "0,32"));
    ASSERT_TRUE(type(*w->feedGrid(), 1, FeedTableModel::columnOf(FeedColumn::Upper), "2"));
    ASSERT_TRUE(type(*w->nutrientGrid(), 3, kNutrientLower, "3200,5"));
    EXPECT_EQ(session.problem.feedCell(feeds.problemRow(0), FeedColumn::Price), "     0.3200");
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
    test::walkShot(*shell, "compact-window-solved");

    // A group of the user's and a ratio from the lower panes, a limit on each, and a solve shows all four.
    test::ScriptedGroupDefiner definer;
    definer.answer = {true, {0, 1}, "Tahıl"};
    w->definer = &definer;
    select(NQVZ_COMPACT_WIN::Pane::Groups, 0);
    w->PBEKLE();
    const int tahil = w->groupModel().rowCount() - 1;
    ASSERT_TRUE(type(*w->groupGrid(), tahil, GroupTableModel::columnOf(GroupColumn::Upper), "15"));
    EXPECT_EQ(statusTip(), "Çözüm yapılmadı");
    addRatio(3, 2);  // HP / NE_L
    ASSERT_TRUE(type(*w->ratioGrid(), 0, RatioTableModel::columnOf(RatioColumn::Lower), "50"));
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    EXPECT_FALSE(
        isBlank(session.problem.groupCell(static_cast<std::size_t>(tahil), GroupColumn::OptimalAmount)));
    EXPECT_FALSE(isBlank(session.problem.ratioCell(0, RatioColumn::OptimalValue)));
    EXPECT_GE(test::number(session.problem.ratioCell(0, RatioColumn::OptimalValue)), 50.0 - 0.001);
    EXPECT_LE(
        test::number(session.problem.groupCell(static_cast<std::size_t>(tahil), GroupColumn::OptimalAmount)),
        15.0 + 0.001);
    EXPECT_TRUE(feedPaneHasFocus());
    test::walkShot(*shell, "compact-window-four-panes");
    // Closing brings the navigation bar back.
    closeWindow();
    EXPECT_TRUE(shell->SHOWLEFTPANE());
}

// A base library in the session's data folder: the ration's three feeds and two more.
struct BaseLibrary : test::BaseLibrary {
    explicit BaseLibrary(Session& session) : test::BaseLibrary(session, feeds()) {}
    static std::vector<test::FeedRecord> feeds() {
        std::vector<test::FeedRecord> feeds;
        int code = 0;
        for (const char* name : {"Arpa", "Soya küspesi", "Mısır silajı", "Saman", "Yonca"})
            feeds.push_back({{"KOD", std::to_string(++code)},
                             {"YM_ADI", name},
                             {"GRUBU", code >= 3 ? "Kaba" : "Kesif"},
                             {"FIATI", test::num("2.00")},
                             {"KM", test::num("90.0000")},
                             {"HP", test::num("10.0000")}});
        return feeds;
    }
};

// Answers every group question with "skip" and records the feeds asked about.
struct SkippingGroupQuestion : GroupQuestion {
    Answer ask(std::string_view feedName, const std::vector<std::string>&) override {
        asked.emplace_back(feedName);
        return {Outcome::Skipped, 0};
    }
    std::vector<std::string> asked;
};

TEST_F(CompactWindow, FeedsAreAddedWithTheirGroupQuestionAndDeletedAfterAsking) {
    BaseLibrary library(session);
    openFile(compactRation());
    test::ScriptedFeedPicker picker({"Saman", "Yonca"});
    test::ScriptedMatcher matcher;
    for (int i = 0; i < 4; ++i) matcher.skip();
    SkippingGroupQuestion groups;
    // Beside the automatic groups a group of the user's: the new feeds are asked which they join.
    test::ScriptedGroupDefiner definer;
    definer.answer = {true, {0, 1}, "Tahıl"};
    w->definer = &definer;
    select(NQVZ_COMPACT_WIN::Pane::Groups, 0);
    w->PBEKLE();
    w->feedPicker = &picker;
    w->matcher = &matcher;
    w->groupQuestion = &groups;
    w->YEMMADEKLE();
    ASSERT_EQ(session.problem.feedCount(), 5u);
    EXPECT_EQ(w->feedModel().rowCount(), 5);
    EXPECT_TRUE(session.problem.feedInStock(3));
    EXPECT_TRUE(session.problem.feedInStock(4));
    EXPECT_EQ(groups.asked.size(), 2u);
    // Every membership row has a cell for the new feeds.
    EXPECT_EQ(session.problem.groupMatrix().front().size(), 5u);

    select(NQVZ_COMPACT_WIN::Pane::Feeds, 4);
    const std::size_t feed = w->feedModel().problemRow(4);
    const std::string name = session.problem.feedNames()[feed];
    prompter.queue(Answer::No);
    w->PBSIL();
    EXPECT_EQ(prompter.last().text, "Seçili Yem Maddesi Siliniyor!");
    EXPECT_EQ(session.problem.feedCount(), 5u);
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(session.problem.feedCount(), 4u);
    EXPECT_EQ(std::count(session.problem.feedNames().begin(), session.problem.feedNames().end(), name), 0);
    EXPECT_EQ(session.problem.groupMatrix().front().size(), 4u);
    EXPECT_EQ(w->feedGrid()->currentIndex().row(), 3);
}

TEST_F(CompactWindow, DeletingANutrientEmptiesItsRatiosAndTheReservedRowsAreRefused) {
    // HP / NE_L and NE_L / HP: the numerator's list holds every nutrient, the denominator's the others.
    addRatio(3, 2);
    addRatio(2, 2);
    ASSERT_EQ(w->ratioModel().rowCount(), 2);
    // The same pair again is named and not added.
    addRatio(3, 2);
    EXPECT_EQ(prompter.last().text, kRatioExists);
    EXPECT_EQ(w->ratioModel().rowCount(), 2);

    select(NQVZ_COMPACT_WIN::Pane::Nutrients, 1);  // KMT
    w->PBSIL();
    EXPECT_EQ(prompter.last().text, "KMT rezerve değişken. Silmeye çalışmayınız!");
    EXPECT_EQ(session.problem.nutrientCount(), 4u);

    session.problem.clearChanged(ProblemPart::Ratios);
    select(NQVZ_COMPACT_WIN::Pane::Nutrients, 3);  // HP
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(session.problem.nutrientNames(), (std::vector<std::string>{"KM", "KMT", "NE_L"}));
    EXPECT_EQ(w->ratioModel().rowCount(), 0);
    EXPECT_TRUE(session.problem.lRatiosChanged());
    EXPECT_EQ(statusTip(), "Çözüm yapılmadı");
}

TEST_F(CompactWindow, DeletingTheLastRatioMakesTheNewLastCurrentAndResetsTheStatus) {
    addRatio(3, 2);
    addRatio(2, 2);
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    // An add leaves the status as it is.
    addRatio(3, 0);
    EXPECT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    select(NQVZ_COMPACT_WIN::Pane::Ratios, 2);
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(prompter.last().text, kDeleteRatioQuestion);
    EXPECT_EQ(session.problem.ratioCount(), 2u);
    EXPECT_EQ(w->ratioGrid()->currentIndex().row(), 1);
    EXPECT_EQ(statusTip(), "Çözüm yapılmadı");
}

TEST_F(CompactWindow, GroupsAreMadeDefinedDeletedAndLimitedFromTheIntake) {
    // The automatic groups: the roughage feed alone in the first, the others in the second.
    const auto member = [&](std::size_t g, std::size_t feed) {
        return test::number(session.problem.groupMatrix()[g][feed]);
    };
    EXPECT_EQ(member(0, 2), 1.0);
    EXPECT_EQ(member(0, 0), 0.0);
    EXPECT_EQ(member(1, 0), 1.0);
    EXPECT_EQ(member(1, 2), 0.0);

    // A new group of the first two feeds is the third row.
    test::ScriptedGroupDefiner definer;
    definer.answer = {true, {0, 1}, "Tahıl"};
    w->definer = &definer;
    select(NQVZ_COMPACT_WIN::Pane::Groups, 0);
    w->PBEKLE();
    ASSERT_EQ(session.problem.groupCount(), 3u);
    EXPECT_EQ(session.problem.groupNames()[2], "Tahıl");
    // Redefining keeps the name.
    definer.answer = {true, {0, 2}, "Başka"};
    select(NQVZ_COMPACT_WIN::Pane::Groups, 2);
    w->GRPBELIRLE();
    EXPECT_EQ(session.problem.groupNames()[2], "Tahıl");
    EXPECT_EQ(member(2, 2), 1.0);

    // A typed name renames the group and leaves the shown solution as it is.
    ASSERT_TRUE(type(*w->groupGrid(), 2, GroupTableModel::columnOf(GroupColumn::Name), "Tahil 2"));
    EXPECT_EQ(session.problem.groupNames()[2], "Tahil 2");
    session.problem.setGroupCell(2, GroupColumn::Name, padRight("Tahıl", 20));

    // Deleting the middle group moves the last up with its name and members.
    select(NQVZ_COMPACT_WIN::Pane::Groups, 1);
    prompter.queue(Answer::Yes);
    w->PBSIL();
    EXPECT_EQ(prompter.last().text, "Seçili yem maddesi grubu siliniyor!");
    EXPECT_EQ(session.problem.groupNames(), (std::vector<std::string>{"Kaba Yem Akt.", "Tahıl"}));
    EXPECT_EQ(session.problem.groupMatrix().size(), 2u);
    EXPECT_EQ(member(1, 0), 1.0);
    EXPECT_EQ(member(1, 1), 0.0);
    EXPECT_EQ(w->groupModel().rowCount(), 2);

    // The percent of intake goes through the limit rules: fixed first, then a lower limit is refused.
    w->askIntakePercent = [](int preset) -> std::optional<std::pair<int, std::string>> {
        return std::make_pair(preset == 2 ? 2 : 3, std::string("      4.000"));
    };
    select(NQVZ_COMPACT_WIN::Pane::Groups, 1);
    w->groupGrid()->setCurrentIndex(w->groupModel().index(1, 0));  // the name column presets fixed
    w->YZDEGRPGIR();
    EXPECT_EQ(session.problem.groupCell(1, GroupColumn::Fixed), "      4.000");
    w->groupGrid()->setCurrentIndex(w->groupModel().index(1, GroupTableModel::columnOf(GroupColumn::Lower)));
    w->YZDEGRPGIR();
    EXPECT_EQ(prompter.last().text, "Alt/Üst sınır girişi için önce sabit girişi siliniz!");
    EXPECT_TRUE(isBlank(session.problem.groupCell(1, GroupColumn::Lower)));

    // Both automatic groups come back at the next solve.
    ASSERT_TRUE(w->PBCOZUM());
    EXPECT_EQ(session.problem.groupCount(), 3u);
    EXPECT_EQ(session.problem.groupNames()[2], "Kesif Yem Akt.");
}

TEST_F(CompactWindow, OneFeedGetsNoAutomaticGroupsAndAnEmptyPaneSaysSo) {
    open(compactRation(1));
    EXPECT_EQ(session.problem.groupCount(), 0u);
    w->YZDEGRPGIR();
    EXPECT_EQ(prompter.last().text, "Henüz bir grup eklenmedi!");
}

using test::FakeModels;

TEST_F(CompactWindow, RequirementRowsAskWithThisWindowsQuestionAndTheMarginFollows) {
    openFile(compactRation());
    auto models = std::make_unique<FakeModels>();
    FakeModels* fake = models.get();
    fake->result =
        RequirementResult{{{padRight("KMT", 15), padRight("%", 11), test::num("20"), kBlankCell, kBlankCell}},
                          {"Besi sığırı", "400 kg"},
                          std::nullopt};
    w->dialogs().choices = std::make_unique<FakeModels>();
    static_cast<FakeModels&>(*w->dialogs().choices).nrcChoice = 0;  // the chooser is cancelled
    w->dialogs().models = std::move(models);
    w->CONMENU_ENABLE();
    EXPECT_TRUE(w->nutrientMenuState().nrcModels);
    const std::string before = session.problem.nutrientCell(3, NutrientColumn::Lower);
    w->BM_REQ_CALC();
    EXPECT_EQ(session.problem.nutrientCell(3, NutrientColumn::Lower), before);

    w->dialogs().choices = std::make_unique<FakeModels>();
    static_cast<FakeModels&>(*w->dialogs().choices).nrcChoice = 3;  // the beef model
    prompter.queue(Answer::No);
    w->BM_REQ_CALC();
    EXPECT_EQ(
        prompter.last().text,
        "Yeni sığır Besin Maddesi (BM) ihtiyaç tahmini yapıldı...\nMevcut ihtiyaçlarla ikame edilsin mi?"
        "\n\nNOT: Sadece aynı tip hayvan ve standart BM isimleri geçerlidir.\nAyrıca, çözümden önce "
        "diğer sınırları (YM, BMO ve YMG) kaldırınız...");
    EXPECT_EQ(session.problem.nutrientCell(3, NutrientColumn::Lower), before);
    // A solved ration's status goes back to unsolved with the new limits, and again with the margin.
    ASSERT_TRUE(w->PBCOZUM());
    ASSERT_EQ(w->costBar()->shownState(), SolveState::Optimum);
    prompter.queue(Answer::Yes);
    w->BM_REQ_CALC();
    EXPECT_EQ(w->costBar()->shownState(), SolveState::NotSolved);
    EXPECT_TRUE(isBlank(session.problem.nutrientCell(3, NutrientColumn::Lower)));
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Fixed), test::num("20"));
    EXPECT_EQ(w->animalLine(0), "Besi sığırı");
    EXPECT_EQ(w->animalLine(2), "");
    EXPECT_TRUE(w->nutrientMenuState().intakeMargin);

    // The margin: 10 % around the fixed intake of 20, then again around the mean of its limits.
    auto viewers = std::make_unique<test::RecordingViewers>();
    viewers->margin = "     10.000";
    w->dialogs().viewers = std::move(viewers);
    w->PBCOZUM();
    ASSERT_NE(w->costBar()->shownState(), SolveState::NotSolved);
    const Command* margin = programCommands().find("NQVZ_COMPACT_WIN", "KMTEMNIPAYS");
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->caption, "K&MT Emniyet Marjları");
    w->KMTEMNIPAYS();
    EXPECT_EQ(w->costBar()->shownState(), SolveState::NotSolved);
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Upper), "     22.000");
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Lower), "     18.182");
    EXPECT_TRUE(isBlank(session.problem.nutrientCell(1, NutrientColumn::Fixed)));
    w->KMTEMNIPAYS();
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Upper), "     22.100");
    EXPECT_EQ(session.problem.nutrientCell(1, NutrientColumn::Lower), "     18.265");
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
