#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <map>

#include "app/program_commands.h"
#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/library/library_fixture.h"
#include "core/library/matrix_backup.h"
#include "support/calendar_time.h"
#include "support/file_bytes.h"
#include "support/number_rule_texts.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/library/feed_record_dialog.h"
#include "ui/library/library_editor_window.h"
#include "ui/library/library_grid.h"
#include "ui/models/elided_cells.h"
#include "ui/models/library_table_model.h"
#include "ui/windows/fake_window_host.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::num;
using test::ScriptedPrompter;

// A farm folder with a small library of `type` and an editor window over it, shown and active.
class LibraryEditor : public ::testing::Test {
  protected:
    // `nrcFeeds`: the feed names of an NRC 2001 library.
    void open(LibraryType type = LibraryType::NQVZ27,
              const std::vector<std::string>& nrcFeeds = {"Alfalfa"}) {
        farm = dir.path() / "farm";
        fs::create_directories(farm);
        if (type == LibraryType::NQVZ27) {
            test::writeDescriptions(farm, type,
                                    {{"KM", "%", 4},
                                     {"TSBM", "%", 2},
                                     {"NE_Y", "Mcal/Kg", 4},
                                     {"NE_K", "Mcal/Kg", 4},
                                     {"NE_L", "Mcal/Kg", 0}});
            test::writeMatrix(
                farm, type,
                {{{"KOD", "1"}, {"YM_ADI", "Arpa"}, {"FIATI", num("0.4500")}, {"KM", num("89.0000")}},
                 {{"KOD", "2"}, {"YM_ADI", "Arpa Kırma"}, {"KM", num("88.0000")}},
                 {{"KOD", "3"}, {"YM_ADI", "Mısır"}, {"KM", num("87.0000")}, {"TSBM", num("80.0000")}},
                 {{"KOD", "4"}, {"YM_ADI", "Soya"}, {"KM", num("90.0000")}},
                 {{"KOD", "5"}, {"YM_ADI", "Yonca"}}});
        } else if (type == LibraryType::INRA2018) {
            test::writeDescriptions(farm, type, {{"DM", "%", 2}});
            test::writeMatrix(farm, type, {{{"KOD", "1"}, {"YM_ADI", "Ot"}, {"INR_FKOD", "FV0010"}}});
        } else {
            test::writeDescriptions(farm, type, {{"DM", "%", 4}});
            std::vector<test::FeedRecord> rows;
            for (std::size_t i = 0; i < nrcFeeds.size(); ++i)
                rows.push_back(
                    {{"CODE", std::to_string(i + 1)}, {"FEEDNAME", nrcFeeds[i]}, {"DM", num("90.0000")}});
            test::writeMatrix(farm, type, rows);
        }
        ReferenceMatrixServers servers(prompter, farm);
        auto table = LibraryTable::load(servers, type);
        ASSERT_TRUE(table);
        LibraryEditorHost host;
        // The frame runs what the editor's menus send, with the editor as the command's window.
        host.runCommand = [this](const Command& command, QWidget* w) { shell.runCommand(command, w); };
        host.showStatus = [this](const QString& text) { status = text; };
        host.commands = &programCommands();
        window = std::make_unique<RM_EDIT_WINDOW>(
            std::move(*table),
            LibraryEditorServices{prompter, clipboard, farm, dir.path() / "RMD_Yed", "TEMEL"}, host,
            "Kuru Madde Esaslı Referans Matris Yazımı");
        showMenu();
        window->resize(900, 500);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The editor's menu and toolbar as the frame shows them while the editor is the active child; here
    // they sit on the editor itself, so that its keys work as they do in the frame.
    void showMenu() {
        menuBar = new QMenuBar(window.get());
        toolBar = new QToolBar(window.get());
        window->layout()->setMenuBar(menuBar);
        window->menuInstalled(buildCommandMenu(
            programCommands(), window->menuOwner(), window->menuLayout(), menuBar, window->toolbarLayout(),
            toolBar, [this](const Command& command) { shell.runCommand(command, window.get()); }));
    }

    int col(const char* field) const { return static_cast<int>(window->table().columnOf(field).value()); }
    std::string cell(int row, const char* field) const {
        return window->table().cellText(static_cast<std::size_t>(row), static_cast<std::size_t>(col(field)));
    }
    QString shown(int row, const char* field) const {
        return window->model().index(row, col(field)).data().toString();
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int r = 0; r < window->model().rowCount(); ++r) out.push_back(trimText(cell(r, "YM_ADI")));
        return out;
    }
    // The open cell editor of the grid (or of its leading columns).
    QLineEdit* editor() const {
        for (QTableView* view : {static_cast<QTableView*>(window->grid()), window->grid()->frozenView()})
            for (QLineEdit* e : view->viewport()->findChildren<QLineEdit*>())
                if (!e->isHidden()) return e;
        return nullptr;
    }
    // Types into a cell as a user does: the first key opens the editor, Enter stores the text.
    void typeInto(int row, const char* field, const QString& text) {
        window->grid()->goTo(row, col(field));
        QTest::keyClicks(window->grid(), text.left(1));
        QLineEdit* e = editor();
        ASSERT_TRUE(e) << field;
        QTest::keyClicks(e, text.mid(1));
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor commits on the next turn of the event loop
    }

    // Pastes `text` into a cell as a user does: a key opens the editor, the clipboard's text goes over
    // what it holds, Enter stores it.
    void pasteInto(int row, const char* field, const QString& text) {
        window->grid()->goTo(row, col(field));
        QTest::keyClicks(window->grid(), "0");
        QLineEdit* e = editor();
        ASSERT_TRUE(e) << field;
        e->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();  // the commit, then the refusal once the edit has ended
        QCoreApplication::processEvents();
    }

    test::TempDir dir;
    fs::path farm;
    ScriptedPrompter prompter;
    DbfValue clipboard;
    QString status;
    test::FakeWindowHost shell;
    std::unique_ptr<RM_EDIT_WINDOW> window;
    QMenuBar* menuBar = nullptr;
    QToolBar* toolBar = nullptr;
};

TEST_F(LibraryEditor, TypedTextIsNormalisedByColumnAndSetsTheFlag) {
    open();
    EXPECT_FALSE(window->RMCHANGE());
    typeInto(1, "FIATI", "12,5");
    EXPECT_EQ(cell(1, "FIATI"), num("12.5000"));
    EXPECT_EQ(shown(1, "FIATI"), "12.5000");
    EXPECT_TRUE(window->RMCHANGE());
    // Letters vanish from a number cell as they are typed; TSBM has 2 decimals, shown with 4.
    typeInto(0, "TSBM", "7a1,239");
    EXPECT_EQ(cell(0, "TSBM"), num("71.2400"));
    // The name lies in a leading column, edited in the view that keeps it in place; it keeps letters.
    typeInto(4, "YM_ADI", "Yonca Kuru");
    EXPECT_EQ(names()[4], "Yonca Kuru");
    // The code column is the row number: no editor opens.
    window->grid()->goTo(0, col("KOD"));
    QTest::keyClicks(window->grid(), "7");
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(window->model().index(0, col("KOD")).data().toString(), "1");
}

// The grid follows what it shows: typed values wider than the loaded ones, and a long name, are shown
// whole at once; so is what the library held when it opened.
TEST_F(LibraryEditor, NoShownTextIsCutOffAfterTyping) {
    open();
    EXPECT_EQ(test::elidedCells(*window->grid()), std::vector<std::string>{});
    typeInto(1, "FIATI", "123456,5");
    typeInto(2, "KM", "98765,4321");
    typeInto(4, "YM_ADI", "Yonca Kuru Otu, ciceklenme basi 2");
    EXPECT_EQ(shown(1, "FIATI"), "123456.5000");
    EXPECT_EQ(test::elidedCells(*window->grid()), std::vector<std::string>{});
    EXPECT_EQ(window->grid()->frozenView()->columnWidth(col("YM_ADI")),
              window->grid()->columnWidth(col("YM_ADI")));
}

TEST_F(LibraryEditor, GridShowsTwoLineCaptionsTipsAndFrozenColumns) {
    open();
    const auto& model = window->model();
    EXPECT_EQ(model.headerData(col("YM_ADI"), Qt::Horizontal, Qt::DisplayRole).toString(),
              "\nYem Maddesi Adı");
    EXPECT_EQ(model.headerData(col("KM"), Qt::Horizontal, Qt::DisplayRole).toString(), "KM,\n%");
    EXPECT_EQ(model.headerData(col("NE_Y"), Qt::Horizontal, Qt::ToolTipRole).toString(), "NE_Y");
    // Every nutrient column of an opened library is described (a pair that is not is refused at its open).
    EXPECT_EQ(model.headerData(col("ME_RU"), Qt::Horizontal, Qt::ToolTipRole).toString(), "ME_RU");
    EXPECT_TRUE(model.index(0, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(window->grid()->frozenColumns(), 2);
    EXPECT_FALSE(window->grid()->frozenView()->isColumnHidden(1));
    EXPECT_TRUE(window->grid()->frozenView()->isColumnHidden(2));
    // A click on a nutrient caption names the nutrient; a descriptive caption says nothing.
    emit window->grid()->horizontalHeader()->sectionClicked(col("KM"));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Besin maddesi...");
    EXPECT_EQ(prompter.last().text, "KM");
    emit window->grid()->horizontalHeader()->sectionClicked(col("FIATI"));
    EXPECT_EQ(prompter.messages.size(), 1u);
}

// Home goes to the first column, which stays in view, and scrolls the columns beside it back into view
// with it (End went to the last column, far to the right).
TEST_F(LibraryEditor, HomeScrollsBackWithTheCursor) {
    open();
    window->resize(360, 400);
    QApplication::processEvents();
    LibraryGrid* grid = window->grid();
    QScrollBar* bar = grid->horizontalScrollBar();
    grid->setFocus();
    grid->setCurrentIndex(window->model().index(1, 2));
    QTest::keyClick(grid, Qt::Key_End);
    ASSERT_EQ(grid->currentIndex().column(), window->model().columnCount() - 1);
    ASSERT_GT(bar->value(), 0);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->currentIndex(), window->model().index(1, 0));
    EXPECT_EQ(bar->value(), bar->minimum());
}

TEST_F(LibraryEditor, WriteModesDecideWhatStartsAnEdit) {
    open();
    EXPECT_EQ(window->writeModeCombo()->count(), 3);
    EXPECT_TRUE(window->grid()->editTriggers() & QAbstractItemView::AnyKeyPressed);
    window->LISTBOXSELECT(2);  // "Sürekli"
    EXPECT_TRUE(window->grid()->editTriggers() & QAbstractItemView::CurrentChanged);
    window->grid()->goTo(2, col("KM"));
    EXPECT_NE(editor(), nullptr);
    window->LISTBOXSELECT(1);  // "Duyarlı"
    EXPECT_FALSE(window->grid()->editTriggers() & QAbstractItemView::AnyKeyPressed);
    EXPECT_TRUE(window->grid()->editTriggers() & QAbstractItemView::SelectedClicked);
}

TEST_F(LibraryEditor, CopyCutPasteAndClearThroughTheMenus) {
    open();
    window->grid()->goTo(0, col("KM"));
    window->action("COPY")->trigger();
    window->grid()->goTo(4, col("KM"));
    window->action("PASTE")->trigger();
    EXPECT_EQ(cell(4, "KM"), num("89.0000"));
    // A nutrient value goes into the price (same width), never into the name.
    window->grid()->goTo(4, col("FIATI"));
    window->contextAction("PASTE")->trigger();
    EXPECT_EQ(cell(4, "FIATI"), num("89.0000"));
    window->grid()->goTo(4, col("YM_ADI"));
    window->action("PASTE")->trigger();
    EXPECT_EQ(names()[4], "Yonca");
    // Cut blanks the cell and keeps its value for the next paste.
    window->grid()->goTo(3, col("KM"));
    window->action("CUT")->trigger();
    EXPECT_TRUE(isBlank(cell(3, "KM")));
    window->grid()->goTo(3, col("TSBM"));
    window->action("PASTE")->trigger();
    EXPECT_EQ(cell(3, "TSBM"), num("90.0000"));
    // A value that is not text (a code) is not pasted.
    clipboard = 7.0;
    window->grid()->goTo(0, col("KM"));
    window->action("PASTE")->trigger();
    EXPECT_EQ(cell(0, "KM"), num("89.0000"));
    EXPECT_TRUE(window->RMCHANGE());
}

TEST_F(LibraryEditor, DeleteKeyDeletesTheBaseLibrarysFeedAfterAsking) {
    open();
    window->grid()->goTo(1, col("KM"));
    prompter.queue(Answer::No);
    QTest::keyClick(window->grid(), Qt::Key_Delete);
    EXPECT_EQ(prompter.last().text, "Seçili yem maddesi siliniyor!");
    EXPECT_EQ(window->model().rowCount(), 5);
    prompter.queue(Answer::Yes);
    QTest::keyClick(window->grid(), Qt::Key_Delete);
    EXPECT_EQ(names(), (std::vector<std::string>{"Arpa", "Mısır", "Soya", "Yonca"}));
    EXPECT_EQ(shown(3, "KOD"), "4");
    // The last row deleted: the cursor stands on the new last row.
    window->grid()->goTo(3, col("KM"));
    prompter.queue(Answer::Yes);
    window->action("YMDELETE")->trigger();
    EXPECT_EQ(window->grid()->currentIndex().row(), 2);
}

TEST_F(LibraryEditor, ChooseAndMoveAFeedKeepsTheCodesInOrder) {
    open();
    EXPECT_FALSE(window->action("YMKAYDIR")->isEnabled());
    EXPECT_FALSE(window->contextAction("YMKAYDIR")->isEnabled());
    window->grid()->goTo(1, col("KM"));
    window->action("YMSEC")->trigger();
    EXPECT_TRUE(window->action("YMKAYDIR")->isEnabled());
    window->grid()->goTo(4, col("KM"));
    window->contextAction("YMKAYDIR")->trigger();
    EXPECT_EQ(names(), (std::vector<std::string>{"Arpa", "Mısır", "Soya", "Arpa Kırma", "Yonca"}));
    EXPECT_EQ(window->grid()->currentIndex().row(), 3);
    for (int r = 0; r < 5; ++r) EXPECT_EQ(shown(r, "KOD"), QString::number(r + 1));
    EXPECT_FALSE(window->action("YMKAYDIR")->isEnabled());
    // The frozen view follows the reordered rows and still hides the scrolling columns.
    EXPECT_EQ(window->grid()->frozenView()->model()->index(3, 1).data().toString(), "Arpa Kırma");
    EXPECT_TRUE(window->grid()->frozenView()->isColumnHidden(2));
}

TEST_F(LibraryEditor, SearchFollowsTheTypedBeginningOfANameAndGoesAround) {
    open();
    window->grid()->goTo(4, col("KM"));
    QTest::keyClicks(window->searchEdit(), "arpa k");
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
    EXPECT_EQ(window->grid()->currentIndex().column(), 1);
    EXPECT_TRUE(prompter.messages.empty());
    // The button moves on to the next match after the cursor, wrapping at the end.
    window->searchEdit()->setText("arpa");
    window->searchButton()->click();
    EXPECT_EQ(window->grid()->currentIndex().row(), 0);
    window->searchButton()->click();
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
    // Enter in the box does what the button does, and the box keeps the focus for the next Enter.
    for (const int expected : {0, 1}) {
        QTest::keyClick(window->searchEdit(), Qt::Key_Return);
        EXPECT_EQ(window->grid()->currentIndex().row(), expected);
        EXPECT_TRUE(window->searchEdit()->hasFocus());
    }
    window->searchEdit()->setText("arpa k");
    QTest::keyClicks(window->searchEdit(), "x");
    EXPECT_EQ(prompter.last().text, "Yem maddesi bulunamadı...");
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
    // The navigation commands.
    window->action("GOBOTTOM")->trigger();
    EXPECT_EQ(window->grid()->currentIndex().row(), 4);
    window->action("GOPREVIOUS")->trigger();
    EXPECT_EQ(window->grid()->currentIndex().row(), 3);
    window->action("GOTOP")->trigger();
    window->action("GONEXT")->trigger();
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
}

TEST_F(LibraryEditor, ColumnArithmeticAsksItsDialogOnlyForANumberColumn) {
    open();
    int asked = 0;
    window->dialogs().columnArithmetic = [&](QWidget*, const std::vector<std::string>& fields,
                                             const std::string& type) {
        ++asked;
        EXPECT_EQ(type, "NQVZ27");
        EXPECT_EQ(fields.front(), "KOD");
        return ColumnArithmeticAnswer{"N", "*", "2"};
    };
    window->grid()->goTo(0, col("YM_ADI"));
    window->action("COLMATHBM")->trigger();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(prompter.last().text, "Önce sayısal bir kolon seçiniz!");
    window->grid()->goTo(2, col("KM"));
    prompter.queue(Answer::Yes);
    window->contextAction("COLMATHBM")->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cell(0, "KM"), num("178.0000"));
    EXPECT_EQ(shown(3, "KM"), "180.0000");
    EXPECT_TRUE(isBlank(cell(4, "KM")));
    EXPECT_EQ(window->grid()->currentIndex().row(), 0);
    // Division by the number 0 is refused.
    window->dialogs().columnArithmetic = [](QWidget*, const std::vector<std::string>&, const std::string&) {
        return ColumnArithmeticAnswer{"N", "/", "0"};
    };
    window->action("COLMATHBM")->trigger();
    EXPECT_EQ(cell(0, "KM"), num("178.0000"));
    EXPECT_NE(prompter.last().text.find("Sıfıra bölme"), std::string::npos);
}

TEST_F(LibraryEditor, LinkingRescalesTheMarkedNutrientsOfTheCurrentFeed) {
    open();
    std::vector<std::string> offered;
    window->dialogs().chooseOne = [&](QWidget*, const std::string& caption,
                                      const std::vector<std::string>& items) {
        EXPECT_EQ(caption, "Makro BM Seçimi");
        offered = items;
        return std::optional<std::size_t>(0);  // KM
    };
    std::string prompt;
    window->dialogs().macroValue = [&](QWidget*, const std::string& text, const std::string& initial) {
        prompt = text;
        EXPECT_EQ(initial, "87.0000");
        return num("174.0000");
    };
    window->dialogs().markSome = [](QWidget*, const std::string&, const std::vector<std::string>& items) {
        EXPECT_EQ(items.front(), "TSBM");
        return std::vector<std::size_t>{0};
    };
    window->grid()->goTo(2, col("KM"));
    prompter.queue(Answer::Yes);
    window->action("BMBAGLA")->trigger();
    EXPECT_EQ(offered.front(), "KM");
    EXPECT_EQ(prompt, "Mısır->KM Değerini Giriniz:");
    EXPECT_EQ(cell(2, "KM"), num("174.0000"));
    EXPECT_EQ(cell(2, "TSBM"), num("160.0000"));
    EXPECT_EQ(cell(1, "KM"), num("88.0000"));
    // A feed without the macro nutrient is warned about before the value is asked.
    prompt.clear();
    window->grid()->goTo(4, col("KM"));
    window->action("BMBAGLA")->trigger();
    EXPECT_EQ(prompter.last().text, "Seçilen makro besin maddesi boş!");
    EXPECT_TRUE(prompt.empty());
}

TEST_F(LibraryEditor, DcadWithoutItsColumnIsRefusedNamingIt) {
    // A created base library has the minerals but no DCAD column.
    open();
    EXPECT_TRUE(window->action("DCAD_HES")->isEnabled());
    window->action("DCAD_HES")->trigger();
    EXPECT_EQ(prompter.last().text, "Referans matriste DCAD kolonu yok! DCAD hesaplanamaz.");
    EXPECT_FALSE(window->RMCHANGE());
}

TEST_F(LibraryEditor, SavingTwiceSaysThereIsNothingNew) {
    open();
    window->action("PBKAYDET")->trigger();
    EXPECT_EQ(status, "Henüz bir değişiklik olmadı...");
    typeInto(0, "KM", "91");
    window->action("PBKAYDET")->trigger();
    EXPECT_EQ(prompter.last().text, "Değişiklikler Referans Matris'e kaydedildi...");
    EXPECT_FALSE(window->RMCHANGE());
    ReferenceMatrixServers servers(prompter, farm);
    auto back = LibraryTable::load(servers, LibraryType::NQVZ27);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cellText(0, static_cast<std::size_t>(col("KM"))), num("91.0000"));

    // Ctrl+K, the program's save key, saves the library from the grid.
    typeInto(1, "KM", "92");
    prompter.messages.clear();
    QTest::keyClick(window->grid(), Qt::Key_K, Qt::ControlModifier);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.last().text, "Değişiklikler Referans Matris'e kaydedildi...");
    EXPECT_FALSE(window->RMCHANGE());
}

// A nutrient of 0 decimals takes no fraction, typed or pasted, as the ration's grids: refused with their
// message, the cell as it was; a whole number is taken.
TEST_F(LibraryEditor, AFractionInAWholeNumberNutrientIsRefused) {
    open();
    for (const char* text : {"0,1", "2,5"}) {
        SCOPED_TRACE(text);
        prompter.messages.clear();
        typeInto(0, "NE_L", text);
        QCoreApplication::processEvents();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, kMismatchError);
        prompter.messages.clear();
        pasteInto(0, "NE_L", text);
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, kMismatchError);
        EXPECT_TRUE(isBlank(cell(0, "NE_L")));
    }
    EXPECT_FALSE(window->RMCHANGE());
    typeInto(0, "NE_L", "25");
    EXPECT_EQ(cell(0, "NE_L"), num("25.0000"));
}

// A text that is not one number, or a price with a sign, is refused as every grid refuses it: the cell
// keeps its value, nothing is marked changed, and the saved library stays as it was. One number is taken,
// a nutrient's minus of any form included.
TEST_F(LibraryEditor, ARefusedTextLeavesTheCellAndTheSavedLibraryAsTheyWere) {
    open();
    const auto before = test::readFileBytes(farm / "MATKUMAD7.DBF");
    for (const char* field : {"FIATI", "NE_K"})
        for (const test::NumberRuleText& t : test::kNumberRuleTexts) {
            if (t.number || t.otherwise == test::NotANumber::Blank) continue;
            SCOPED_TRACE(std::string(field) + " " + t.text);
            prompter.messages.clear();
            pasteInto(0, field, QString::fromUtf8(t.text));
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.last().text, kMismatchError);
        }
    // The editor's own Yapıştır says so too: a negative nutrient value is no price.
    window->table().editCell(1, static_cast<std::size_t>(col("NE_K")), "-3");
    window->grid()->goTo(1, col("NE_K"));
    window->action("COPY")->trigger();
    window->table().clearCell(1, static_cast<std::size_t>(col("NE_K")));
    window->table().RMCHANGE(false);
    prompter.messages.clear();
    window->grid()->goTo(0, col("FIATI"));
    window->action("PASTE")->trigger();
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, kMismatchError);
    for (const char* text : {"-0.3", "-.3", "−3"}) {
        SCOPED_TRACE(text);
        prompter.messages.clear();
        pasteInto(0, "FIATI", QString::fromUtf8(text));
        EXPECT_EQ(prompter.last().text, kMismatchError);
    }
    prompter.messages.clear();
    typeInto(0, "FIATI", "1-3");        // a minus typed between digits: no 13
    QCoreApplication::processEvents();  // the refusal, once the edit has ended
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, kMismatchError);
    EXPECT_EQ(cell(0, "FIATI"), num("0.4500"));
    EXPECT_EQ(cell(0, "NE_K"), std::string(11, ' '));
    EXPECT_FALSE(window->RMCHANGE());
    window->action("PBKAYDET")->trigger();
    EXPECT_EQ(status, "Henüz bir değişiklik olmadı...");
    EXPECT_EQ(test::readFileBytes(farm / "MATKUMAD7.DBF"), before);

    prompter.messages.clear();
    pasteInto(0, "NE_K", QString::fromUtf8("−0,2447"));
    pasteInto(0, "FIATI", QString::fromUtf8("\u00A012,5\n"));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(cell(0, "NE_K"), num("-0.2447"));
    EXPECT_EQ(cell(0, "FIATI"), num("12.5000"));
    // A copied empty spreadsheet cell empties the cell; an editor the user empties leaves it.
    pasteInto(0, "NE_K", QString::fromUtf8("\u00A0"));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(cell(0, "NE_K"), std::string(11, ' '));
}

TEST_F(LibraryEditor, ClosingWithChangesAsksAndNoKeepsTheFile) {
    open();
    const auto before = test::readFileBytes(farm / "MATKUMAD7.DBF");
    typeInto(0, "KM", "50");
    prompter.queue(Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(prompter.last().text, "\nReferans matris değişti.\nKaydetmek istiyor musunuz?");
    EXPECT_EQ(prompter.messages.size(), 1u);  // no save, so no backup question
    EXPECT_EQ(test::readFileBytes(farm / "MATKUMAD7.DBF"), before);
    EXPECT_FALSE(window->isVisible());
}

// Cancel (Escape, the title bar) keeps the editor open with the typed value and the library untouched;
// the next close asks again.
TEST_F(LibraryEditor, CancelOnTheCloseQuestionKeepsTheEditorAndTheFile) {
    open();
    const auto before = test::readFileBytes(farm / "MATKUMAD7.DBF");
    typeInto(0, "KM", "50");
    prompter.queue(Answer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNoCancel);
    EXPECT_EQ(prompter.messages.size(), 1u);  // no backup question
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->RMCHANGE());
    EXPECT_EQ(test::readFileBytes(farm / "MATKUMAD7.DBF"), before);
    prompter.queue(Answer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(test::readFileBytes(farm / "MATKUMAD7.DBF"), before);
}

TEST_F(LibraryEditor, ClosingAfterASaveOffersTheBackup) {
    open();
    typeInto(0, "KM", "50");
    prompter.queue(Answer::Yes);  // save
    prompter.queue(Answer::Yes);  // back up
    EXPECT_TRUE(window->close());
    const fs::path backup = dir.path() / "RMD_Yed";
    EXPECT_EQ(test::readFileBytes(backup / "MATKUMAD7.DBF"), test::readFileBytes(farm / "MATKUMAD7.DBF"));
    EXPECT_EQ(test::readFileBytes(backup / "NQVZBMDESC7.DBF"), test::readFileBytes(farm / "NQVZBMDESC7.DBF"));
    EXPECT_EQ(prompter.last().caption, "Duyuru...");
    EXPECT_EQ(prompter.last().text, "RM ek dosyası '" + backup.string() + "' dizinine yedeklendi!");
    const auto stamp = readBackupStamp(backup, "MATKUMAD7.DBF");
    ASSERT_TRUE(stamp) << "the close-time backup says whose it is";
    EXPECT_EQ(stamp->farmCode, "TEMEL");
}

// The close-time backup is the one backup of the pair: stamped with the farm, and asking before it
// writes over another farm's backup; Hayır, the default, keeps that backup and says nothing more.
TEST_F(LibraryEditor, TheCloseTimeBackupIsStampedAndKeepsAnotherFarmsBackup) {
    open();
    const fs::path backup = dir.path() / "RMD_Yed";
    const fs::path other = dir.path() / "ciftb";
    fs::create_directories(other);
    for (const char* name : {"MATKUMAD7.DBF", "NQVZBMDESC7.DBF"}) fs::copy_file(farm / name, other / name);
    ASSERT_TRUE(backupMatrix(prompter, "NQVZ27", other, backup, nullptr,
                             {"CIFTB", test::calendarTime(2026, 1, 2, 3, 4)}));
    const auto before = test::readFileBytes(backup / "MATKUMAD7.DBF");

    typeInto(0, "KM", "50");
    prompter.messages.clear();
    prompter.queue(Answer::Yes);  // save
    prompter.queue(Answer::Yes);  // back up
    prompter.queue(Answer::No);   // not over CIFTB's backup
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(prompter.last().asked);
    EXPECT_EQ(prompter.last().text,
              "Klasördeki \"CIFTB\" işletmesinin 02.01.2026 03:04 tarihli yedeğinin üzerine yazılsın mı?");
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(test::readFileBytes(backup / "MATKUMAD7.DBF"), before);
    EXPECT_EQ(readBackupStamp(backup, "MATKUMAD7.DBF")->farmCode, "CIFTB");
}

TEST_F(LibraryEditor, AFailedSaveAtCloseKeepsTheWindowAndTheChanges) {
    open();
    typeInto(0, "KM", "50");
    fs::remove_all(farm);
    prompter.queue(Answer::Yes);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->RMCHANGE());
    // The pair it read is gone: nothing is written, and the save says why.
    EXPECT_EQ(prompter.last().kind, MessageKind::Warning);
    EXPECT_TRUE(
        prompter.last().text.ends_with("değişiklikleriniz kaydedilmedi. Pencereyi kapatıp yeniden açınız."))
        << prompter.last().text;
    // Declining the save then closes.
    prompter.queue(Answer::No);
    EXPECT_TRUE(window->close());
}

TEST_F(LibraryEditor, TheNrcLibraryIsShownReadOnly) {
    open(LibraryType::NRC2001);
    for (int c = 0; c < window->model().columnCount(); ++c)
        EXPECT_FALSE(window->model().flags(window->model().index(0, c)) & Qt::ItemIsEditable) << c;
    for (auto id : {"CUT", "COPY", "PASTE", "YMDELETE", "COLMATHBM", "BMBAGLA", "DCAD_HES"})
        EXPECT_FALSE(window->action(id)->isEnabled()) << id;
    for (auto id : {"CUT", "PASTE", "YMDELETE", "COLMATHBM", "BMBAGLA"})
        EXPECT_FALSE(window->contextAction(id)->isEnabled()) << id;
    EXPECT_FALSE(window->writeModeCombo()->isEnabled());
    EXPECT_EQ(window->findChild<QWidget*>("FT_RM_DM")->isVisible(), false);
    window->grid()->goTo(0, 2);
    const QString hint =
        "Bu matris tabloda değiştirilemez; yem maddesini çift tıklayarak formunda yazınız...";
    QTest::keyClicks(window->grid(), "5");
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(status, hint);  // typing says where the library is changed
    status.clear();
    // The Delete key clears nothing here and deletes no feed.
    QTest::keyClick(window->grid(), Qt::Key_Delete);
    EXPECT_EQ(window->model().rowCount(), 1);
    EXPECT_EQ(status, hint);
    EXPECT_FALSE(window->RMCHANGE());
    window->findChild<QPushButton*>("PBKAYDET")->click();
    EXPECT_EQ(status, "Henüz bir değişiklik olmadı... " + hint);
    EXPECT_TRUE(prompter.messages.empty());

    // The feed's form changes it, and its save reaches the grid's row.
    bool seen = false;
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<FeedRecordDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        answer.stop();
        seen = true;
        EXPECT_EQ(qobject_cast<QLineEdit*>(d->headerControl("FEEDNAME"))->text(), "Alfalfa");
        d->model().setData(d->model().index(0, d->model().valueColumn()), "91");
        d->findChild<QPushButton*>("PBKAYDET")->click();
        if (d->isVisible()) d->reject();
    });
    answer.start();
    const QRect rect = window->grid()->visualRect(window->model().index(0, col("DM")));
    QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(window->grid()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(seen);
    EXPECT_EQ(cell(0, "DM"), num("91.0000"));
    EXPECT_TRUE(window->RMCHANGE());
    prompter.queue(Answer::No);
}

// A key typed into a read-only library says where the library is changed and leaves the cursor where it
// is: no type-ahead to another feed whose name begins with it.
TEST_F(LibraryEditor, TypingIntoAReadOnlyLibraryMovesNowhere) {
    open(LibraryType::NRC2001, {"Alfalfa", "Barley", "Corn"});
    window->grid()->goTo(2, col("FEEDNAME"));
    for (const char* typed : {"a", "B", "5"}) {
        status.clear();
        QTest::keyClicks(window->grid(), typed);
        EXPECT_EQ(window->grid()->currentIndex().row(), 2) << typed;
        EXPECT_EQ(editor(), nullptr);
        EXPECT_EQ(status,
                  "Bu matris tabloda değiştirilemez; yem maddesini çift tıklayarak formunda yazınız...");
    }
    // The arrow keys still move.
    QTest::keyClick(window->grid(), Qt::Key_Up);
    EXPECT_EQ(window->grid()->currentIndex().row(), 1);
}

TEST_F(LibraryEditor, TheMenuIsTheEditorsOwnWithTheShellsHelp) {
    open();
    QStringList tops;
    for (QAction* a : menuBar->actions()) tops << a->text();
    EXPECT_EQ(tops, (QStringList{"&Dosya", "Ya&zım", "&Araçlar", "&Pencere", "&Yardım"}));
    EXPECT_EQ(window->action("CUT")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_EQ(window->action("HELPINDEX")->shortcut(), QKeySequence("F1"));
    EXPECT_EQ(window->action("CONTEXTHELP")->shortcut(), QKeySequence("F3"));
    EXPECT_TRUE(window->action("RMEDIT")->isEnabled());
    EXPECT_TRUE(window->contextAction("YM_EKLE")->isEnabled());
    EXPECT_EQ(toolBar->actions().front()->objectName(), "CLOSE");
    // The editor's help item runs on the frame, with the editor's topic.
    window->action("CONTEXTHELP")->trigger();
    EXPECT_EQ(shell.help, std::vector<std::string>{"Referans Matris"});
    // Ctrl+C reaches the editor's copy.
    window->grid()->goTo(2, col("KM"));
    QTest::keyClick(window->grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(std::get<std::string>(clipboard), num("87.0000"));
}

TEST_F(LibraryEditor, ADoubleClickOpensTheFeedsFormAndItsSaveReachesTheRow) {
    open();
    bool seen = false;
    // The form is modal: it is answered from a timer that waits until it is up.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<FeedRecordDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        answer.stop();
        seen = true;
        EXPECT_EQ(qobject_cast<QLineEdit*>(d->headerControl("YM_ADI"))->text(), "Mısır");
        d->model().setData(d->model().index(0, d->model().valueColumn()), "91");
        d->findChild<QPushButton*>("PBKAYDET")->click();
    });
    answer.start();
    const QRect rect = window->grid()->visualRect(window->model().index(2, col("KM")));
    QTest::mouseClick(window->grid()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(window->grid()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(seen);
    EXPECT_EQ(cell(2, "KM"), num("91.0000"));
    EXPECT_EQ(names()[2], "Mısır");
    EXPECT_TRUE(window->RMCHANGE());
    EXPECT_EQ(editor(), nullptr);  // the double click opened no cell editor
}

TEST_F(LibraryEditor, NewFeedsAndCopiesFromTheFormsTakeTheirRows) {
    open();
    std::vector<bool> asked;
    window->dialogs().feedForm = [&](QWidget*, Prompter&, const LibraryTable&, std::size_t row,
                                     bool newFeed) {
        asked.push_back(newFeed);
        FeedDialogResult r{{{"YM_ADI", newFeed ? "Yeni" : "Soya"}}, {num("50.0000")}, !newFeed};
        EXPECT_EQ(row, 3u);
        return std::optional<FeedDialogResult>(r);
    };
    window->grid()->goTo(3, col("KM"));
    window->action("YM_EKLE")->trigger();
    EXPECT_EQ(names(), (std::vector<std::string>{"Arpa", "Arpa Kırma", "Mısır", "Yeni", "Soya", "Yonca"}));
    EXPECT_EQ(window->grid()->currentIndex().row(), 3);
    window->contextAction("RMEDIT")->trigger();
    EXPECT_EQ(names()[4], "Soya-2");
    EXPECT_EQ(shown(5, "KOD"), "6");
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
    // A cancelled form changes nothing.
    window->dialogs().feedForm = [](QWidget*, Prompter&, const LibraryTable&, std::size_t, bool) {
        return std::optional<FeedDialogResult>();
    };
    window->table().RMCHANGE(false);
    window->action("YM_INS")->trigger();
    EXPECT_EQ(window->model().rowCount(), 7);
    EXPECT_FALSE(window->RMCHANGE());
}

TEST_F(LibraryEditor, TheInraLibraryKeepsFourColumnsInViewAndTakesNoFeedBetweenOthers) {
    open(LibraryType::INRA2018);
    EXPECT_EQ(window->grid()->frozenColumns(), 4);
    for (auto id : {"YM_INS", "YMSEC", "YMKAYDIR"}) {
        EXPECT_FALSE(window->action(id)->isEnabled()) << id;
        EXPECT_FALSE(window->contextAction(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(window->action("DCAD_HES")->isEnabled());
    EXPECT_FALSE(window->writeModeCombo()->isEnabled());
    // The price field is 8 wide: the number gives up leading blanks, never digits.
    typeInto(0, "FIATI", "12,5");
    EXPECT_EQ(cell(0, "FIATI"), "   12.50");
    // The Delete key clears a cell here.
    window->grid()->goTo(0, col("FIATI"));
    QTest::keyClick(window->grid(), Qt::Key_Delete);
    EXPECT_TRUE(isBlank(cell(0, "FIATI")));
    EXPECT_EQ(window->model().rowCount(), 1);
}

}  // namespace
}  // namespace navo
