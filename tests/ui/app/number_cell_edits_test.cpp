// Typing into the number cells of every grid that takes typed numbers, as a user does in the windows the
// shell opens: a digit replaces the value, a letter typed over a value leaves it as it was (the editor
// shows it again), an editor emptied and left with Tab leaves it too, and the window's own clear (Delete,
// or cut in the library editor) still blanks it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "app/program_commands.h"
#include "core/app/session.h"
#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/library/feed_record.h"
#include "core/nutrition/nrc/nrc_sample_ration.h"
#include "core/reports/report_parameters.h"
#include "support/file_bytes.h"
#include "support/nasem_animals.h"
#include "support/number_rule_texts.h"
#include "ui/library/feed_record_dialog.h"
#include "ui/library/library_editor_window.h"
#include "ui/library/library_grid.h"
#include "ui/models/feed_table_model.h"
#include "ui/models/manual_ration_model.h"
#include "ui/models/nrc_sample_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/reports/manual_window.h"
#include "ui/reports/report_pad.h"
#include "ui/reports/report_parameter_dialog.h"
#include "ui/windows/entry_grid.h"
#include "ui/windows/entry_window.h"
#include "window_walk.h"

namespace navo {
namespace {

// A number cell of a window: its grid and its place.
struct Cell {
    QAbstractItemView* view = nullptr;
    QModelIndex index;
};

// The entry grid of `window` whose model is an M, or null.
template <typename M>
EntryGrid* gridOf(QWidget* window) {
    for (EntryGrid* g : window->findChildren<EntryGrid*>())
        if (g->isVisible() && dynamic_cast<M*>(g->model())) return g;
    return nullptr;
}

// The column whose caption begins with `caption`, or -1.
int columnCaptioned(const QAbstractItemView& view, const QString& caption) {
    const QAbstractItemModel* m = view.model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString().startsWith(caption)) return c;
    return -1;
}

// A library record of the NRC 2001 sample window: its code, its name and its dry matter.
SampleFeedRow sampleFeed(double code, const std::string& name, double dm) {
    SampleFeedRow row(95, DbfValue{0.0});
    row[0] = code;
    row[1] = name;
    for (std::size_t i = 2; i < 5; ++i) row[i] = std::string{};
    row[5] = dm;
    return row;
}

class NumberCellEdits : public test::WindowWalk {
  protected:
    NumberCellEdits() { startShell(programCommands()); }

    QString shown(const Cell& c) const { return c.index.data().toString().trimmed(); }

    // Puts the cursor on the cell as a click would, coming from the row below, and gives the grid the
    // focus; a grid that opens its editor on every cell entered has it open then.
    void enter(const Cell& c) {
        // A window closed before (a question, a report) may have left no window active.
        if (!c.view->isActiveWindow()) {
            c.view->window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(c.view->window()));
        }
        c.view->setFocus();
        c.view->setCurrentIndex(c.index.siblingAtRow(c.index.row() + 1));
        c.view->setCurrentIndex(c.index);
        QApplication::processEvents();
    }
    // The key goes where the keyboard is: the grid, or the editor it opened.
    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* to = QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, static_cast<Qt::Key>(k), modifiers);
        QApplication::processEvents();
    }
    static QLineEdit* openEditor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
};

TEST_F(NumberCellEdits, AnEditWithoutANumberKeepsTheValueAndTheClearCommandsStillClear) {
    struct Case {
        const char* what;
        const char* command;                         // the shell's command that opens the window
        std::function<Cell(QWidget* window)> place;  // the number cell tried
        std::function<void(QWidget* window)> clear;  // the window's own clear of the current cell
        const char* five;                            // how the cell shows a typed 5
    };
    const auto pressDelete = [](QWidget*) { key(Qt::Key_Delete); };
    const Case cases[] = {
        {"feed window, price", "YM_GIRIS",
         [](QWidget* w) {
             EntryGrid* g = gridOf<FeedTableModel>(w);
             return Cell{g, g->model()->index(0, FeedTableModel::columnOf(FeedColumn::Price))};
         },
         pressDelete, "5.0000"},
        {"nutrient window, lower limit", "BM_GIRIS",
         [](QWidget* w) {
             EntryGrid* g = gridOf<NutrientTableModel>(w);
             return Cell{g, g->model()->index(2, NutrientTableModel::columnOf(NutrientColumn::Lower))};
         },
         pressDelete, "5.000"},
        {"compact window, feed pane price", "KMPKTPENCERE",
         [](QWidget* w) {
             EntryGrid* g = gridOf<FeedTableModel>(w);
             return Cell{g, g->model()->index(1, FeedTableModel::columnOf(FeedColumn::Price))};
         },
         pressDelete, "5.0000"},
        {"comparison window, nutrient upper limit", "YM_BM_GIRIS",
         [](QWidget* w) {
             EntryGrid* g = gridOf<NutrientTableModel>(w);
             return Cell{g, g->model()->index(2, NutrientTableModel::columnOf(NutrientColumn::Upper))};
         },
         pressDelete, "5.000"},
        {"manual ration window, amount", "MANUEL_COZUM",
         [](QWidget* w) {
             auto* g = w->findChild<QAbstractItemView*>("BROWSER1");
             return Cell{g, g->model()->index(0, ManualFeedModel::kAmount)};
         },
         pressDelete, "5.000"},
        {"library editor in \"Sürekli\" mode, a nutrient", "RM_YAZIM",
         [](QWidget* w) {
             auto* editor = qobject_cast<RM_EDIT_WINDOW*>(w);
             editor->LISTBOXSELECT(2);  // "Sürekli": every cell entered opens its editor
             LibraryGrid* g = editor->grid();
             return Cell{g, g->model()->index(0, columnCaptioned(*g, "KM,"))};
         },
         [](QWidget* w) { qobject_cast<RM_EDIT_WINDOW*>(w)->CUT(); }, "5.0000"},
        {"NRC 2001 sample window, amount", "NRCSAMPLEFEED",
         [](QWidget* w) {
             auto* sample = qobject_cast<ORNEK_COZ_WIND*>(w);
             sample->ration().addFeeds({sampleFeed(1, "Yonca", 90), sampleFeed(2, "Arpa", 88)});
             EntryGrid* g = sample->grid();
             return Cell{g, g->model()->index(0, RYM_MIKT)};
         },
         pressDelete, "5.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell->CLOSEWINDOWSEXIST();
        QApplication::processEvents();
        ASSERT_TRUE(shell->runCommand(c.command));
        QApplication::processEvents();
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        const Cell cell = c.place(sub->widget());
        ASSERT_NE(cell.view, nullptr);
        ASSERT_TRUE(cell.index.isValid());

        // A digit replaces the value.
        enter(cell);
        key(Qt::Key_5);
        key(Qt::Key_Return);
        EXPECT_EQ(shown(cell), c.five);

        // A letter typed over it is refused, and the editor shows the value again; Enter keeps it.
        enter(cell);
        key(Qt::Key_R);
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text().trimmed(), c.five);
        key(Qt::Key_Return);
        EXPECT_EQ(shown(cell), c.five);

        // An editor emptied by the user and left with Tab keeps it too.
        enter(cell);
        key(Qt::Key_9);
        key(Qt::Key_Backspace);
        ASSERT_NE(openEditor(), nullptr);
        EXPECT_EQ(openEditor()->text(), "");
        key(Qt::Key_Tab);
        EXPECT_EQ(shown(cell), c.five);

        // The window's clear blanks it on purpose.
        enter(cell);
        if (openEditor()) key(Qt::Key_Escape);  // the editor that "Sürekli" opened
        c.clear(sub->widget());
        QApplication::processEvents();
        EXPECT_EQ(shown(cell), "");
        // The library editor asks whether to save the cleared cell before it closes: "Hayır".
        if (qobject_cast<RM_EDIT_WINDOW*>(sub->widget())) prompter.queue(Answer::No);
    }
    shell->CLOSEWINDOWSEXIST();
}

// The shipped bull sample, as a user walks it: a letter typed over Buğday Kepeği's price in the feed window
// leaves the price (nothing is marked changed), the next solve still feeds as much of it as before, and a
// save and a fresh open find the price as it was.
TEST_F(NumberCellEdits, ALetterOverThePriceOfTheBullSamplesBranKeepsTheFeedInTheRation) {
    const std::filesystem::path file = dir / "ÖRNEK BOĞA RASYONU.RVD";
    std::filesystem::copy_file(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "Data" / file.filename(), file);
    ASSERT_TRUE(shell->DOOPENFILE(file));
    shell->CLOSEWINDOWSEXIST();
    ASSERT_TRUE(shell->runCommand("YM_GIRIS"));
    QApplication::processEvents();
    auto* window = qobject_cast<EntryWindow*>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(window, nullptr);
    EntryGrid* g = gridOf<FeedTableModel>(window);
    ASSERT_NE(g, nullptr);
    const int price = FeedTableModel::columnOf(FeedColumn::Price);
    const auto branCell = [&] {
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, 0).data().toString().trimmed() == "Buğday Kepeği")
                return Cell{g, g->model()->index(r, price)};
        return Cell{};
    };
    std::optional<std::size_t> bran;
    for (std::size_t i = 0; i < session.problem.feedCount(); ++i)
        if (trimText(session.problem.feedCell(i, FeedColumn::Name)) == "Buğday Kepeği") bran = i;
    ASSERT_TRUE(bran);
    ASSERT_EQ(session.problem.feedCell(*bran, FeedColumn::Price), "     8.5000");
    ASSERT_TRUE(window->PBCOZUM());
    const double amount = session.problem.feedNumber(*bran, FeedColumn::OptimalAmount).value_or(0);
    EXPECT_GT(amount, 0);
    ASSERT_TRUE(shell->KAYDET());
    ASSERT_FALSE(session.problem.anyDataChanged());

    const Cell cell = branCell();
    ASSERT_NE(cell.view, nullptr);
    enter(cell);
    key(Qt::Key_R);
    key(Qt::Key_Return);
    EXPECT_EQ(shown(cell), "8.5000");
    EXPECT_EQ(session.problem.feedCell(*bran, FeedColumn::Price), "     8.5000");
    // Nothing changed: nothing asks to be saved, no price waits to go to the library.
    EXPECT_FALSE(session.problem.anyDataChanged());
    EXPECT_FALSE(session.problem.lPriceEdited());

    ASSERT_TRUE(window->PBCOZUM());
    EXPECT_DOUBLE_EQ(session.problem.feedNumber(*bran, FeedColumn::OptimalAmount).value_or(0), amount);
    ASSERT_TRUE(shell->KAYDET());
    shell->runCommand("FILECLOSE");
    ASSERT_TRUE(shell->DOOPENFILE(file));
    EXPECT_EQ(session.problem.feedCell(*bran, FeedColumn::Price), "     8.5000");
    shell->CLOSEWINDOWSEXIST();
}

// The shipped bull sample: every text the rule refuses, pasted into Buğday Samanı's price through the
// cell editor and through the grid's Yapıştır, leaves the price, marks nothing as changed, and a save
// leaves the ration file as it was.
TEST_F(NumberCellEdits, ARefusedPasteLeavesTheRationFileAsItWas) {
    const std::filesystem::path file = dir / "ÖRNEK BOĞA RASYONU.RVD";
    std::filesystem::copy_file(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "Data" / file.filename(), file);
    ASSERT_TRUE(shell->DOOPENFILE(file));
    const auto before = test::readFileBytes(file);
    shell->CLOSEWINDOWSEXIST();
    ASSERT_TRUE(shell->runCommand("YM_GIRIS"));
    QApplication::processEvents();
    EntryGrid* g = gridOf<FeedTableModel>(shell->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(g, nullptr);
    std::optional<int> straw;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, 0).data().toString().trimmed() == "Buğday Samanı") straw = r;
    ASSERT_TRUE(straw);
    const Cell cell{g, g->model()->index(*straw, FeedTableModel::columnOf(FeedColumn::Price))};
    const QString price = shown(cell);
    for (const test::NumberRuleText& t : test::kNumberRuleTexts) {
        if (t.number || t.otherwise == test::NotANumber::Blank) continue;
        SCOPED_TRACE(t.text);
        prompter.messages.clear();
        enter(cell);
        key(Qt::Key_0);
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(t.text));
        key(Qt::Key_V, Qt::ControlModifier);
        key(Qt::Key_Return);
        QApplication::processEvents();
        session.uCellClipboard = std::string(t.text);
        g->setCurrentIndex(cell.index);
        g->PASTE();
        QApplication::processEvents();
        ASSERT_EQ(prompter.messages.size(), 2u);
        EXPECT_EQ(prompter.messages[0].text, kMismatchError);
        EXPECT_EQ(prompter.messages[1].text, kMismatchError);
        EXPECT_EQ(shown(cell), price);
    }
    EXPECT_FALSE(session.problem.anyDataChanged());
    EXPECT_FALSE(session.problem.lPriceEdited());
    ASSERT_TRUE(shell->KAYDET());
    EXPECT_EQ(test::readFileBytes(file), before);
    shell->CLOSEWINDOWSEXIST();
}

// How a text comes into a box or a cell editor.
enum class Entry {
    Typed,      // key by key
    Pasted,     // Ctrl+V from the clipboard
    Selection,  // a middle click pasting the X selection
    Dropped     // dragged from another program and dropped
};

// What a path holds after an entry.
struct Held {
    bool taken = false;           // the entry changed what the path holds (a box: its dialog took it)
    std::optional<double> value;  // what it holds then; nothing: blank
};

// What a path does with white space alone, as it does with a blank.
enum class BlankTaken {
    Unchanged,  // nothing happens, nothing is said (a ration grid)
    Emptied,    // the box or cell holds no value (a price, the library grid)
    Zero,       // the box reads 0 (a page margin)
    Refused     // the box is required and named (the animal count)
};

// One way a number comes from the user into the program: a box of a dialog, a grid's cell editor, a
// window's paste of the cell clipboard.
struct NumberPath {
    const char* what;
    bool takesSign = false;
    bool perCent = false;  // a "%" may follow the number
    // The numbers it takes besides their sign (a share: whole, 0 to 100).
    std::function<bool(double)> inRange = [](double) { return true; };
    BlankTaken blank = BlankTaken::Unchanged;
    std::string box{};           // the box's name in its refusals; empty for a cell
    bool clipboardOnly = false;  // a window's paste of the cell clipboard: no editor, pasted only
    // The refusal of a text that is not one number: "<field> bir sayı olmalıdır: <text>" in a box, the
    // grids' kMismatchError in a cell.
    std::string malformed(const char* text) const {
        if (box.empty()) return std::string(kMismatchError);
        std::string_view t(text);
        const auto first = t.find_first_not_of(" \t\n");
        const auto last = t.find_last_not_of(" \t\n");
        return box + " bir sayı olmalıdır: " + quotedText(t.substr(first, last - first + 1));
    }
    // Enters `text` as `how` says and confirms it as a user does; what the path then holds. A cell holds
    // 7 before each entry, so that one left unchanged reads as not taken.
    std::function<Held(const char* text, Entry how)> enter{};
};

// Every text of the shared table, pasted through the clipboard into every path, is read by the one number
// rule: one number is taken (a negative one only where a sign is taken, "5%" only where the unit is per
// cent), white space alone is a blank as the path takes one, anything else is refused with the path's own
// words and changes nothing. A middle-click paste and a drop are pastes; a key the box does not take never
// enters ("4a5" typed is 45, a hyphen then 3 is 3).
TEST_F(NumberCellEdits, EveryEntryPathReadsATextByTheOneNumberRule) {
    const auto putText = [](QLineEdit* box, const char* text, Entry how) {
        box->setFocus();
        box->selectAll();
        const QString t = QString::fromUtf8(text);
        switch (how) {
            case Entry::Typed:
                // A key of a character outside ASCII (a minus of another form) is sent with its text.
                for (const QChar c : t) {
                    if (c.unicode() < 0x80)
                        QTest::keyClick(box, c.toLatin1());
                    else
                        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
                }
                break;
            case Entry::Pasted:
                QApplication::clipboard()->setText(t);
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                break;
            case Entry::Selection:
                box->clear();
                if (QApplication::clipboard()->supportsSelection()) {
                    QApplication::clipboard()->setText(t, QClipboard::Selection);
                    QTest::mouseClick(box, Qt::MiddleButton);
                } else {
                    box->insert(t);  // what the middle click does where the platform has a selection
                }
                break;
            case Entry::Dropped: {
                box->clear();
                QMimeData data;
                data.setText(t);
                const QPointF at = QRectF(box->rect()).center();
                QDragEnterEvent enterEvent(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                           Qt::NoModifier);
                QApplication::sendEvent(box, &enterEvent);
                QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &move);
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &drop);
                break;
            }
        }
    };
    // A grid's cell: its editor opened by a digit typed (or by entering the cell), the text put over it,
    // Enter.
    const auto intoCell = [&](const Cell& c, const char* text, Entry how) {
        enter(c);
        if (!openEditor()) key(Qt::Key_0);
        QLineEdit* editor = openEditor();
        EXPECT_NE(editor, nullptr);
        if (!editor) return;
        putText(editor, text, how);
        key(Qt::Key_Return);
        QApplication::processEvents();  // the refusal waits for the edit's end
    };
    // A cell that held 7 before the entry.
    const auto cellHeld = [](const std::string& stored) {
        if (isBlank(stored)) return Held{true, std::nullopt};
        const double value = numberTextValue(trimBlanks(stored));
        return Held{value != 7, value};
    };

    // The library editor closed without saving its changed table: its question answered "Hayır" and left
    // out of the messages the entry showed.
    const auto closeUnsaved = [&] {
        const auto shownBefore = static_cast<std::ptrdiff_t>(prompter.messages.size());
        prompter.queue(Answer::No);
        shell->CLOSEWINDOWSEXIST();
        QApplication::processEvents();
        prompter.messages.erase(prompter.messages.begin() + shownBefore, prompter.messages.end());
    };
    UnitSettings units;
    std::unique_ptr<QWidget> window;
    const auto opened = [&](const char* command) {
        shell->CLOSEWINDOWSEXIST();
        QApplication::processEvents();
        EXPECT_TRUE(shell->runCommand(command));
        QApplication::processEvents();
        return shell->mdiArea()->activeSubWindow()->widget();
    };
    const auto shown = [&](QWidget* w) {
        window.reset(w);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    };
    // A box of a feed form, left with Tab: taken when nothing was said.
    const auto intoFeedForm = [&](const LibraryTable& library, const char* field, const char* text,
                                  Entry how) {
        auto* d = new FeedRecordDialog(nullptr, prompter, library, 0, FeedFormMode::Edit);
        shown(d);
        auto* box = qobject_cast<QLineEdit*>(d->headerControl(field));
        const std::size_t before = prompter.messages.size();
        putText(box, text, how);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        if (prompter.messages.size() != before) return Held{};
        if (box->text().trimmed().isEmpty()) return Held{true, std::nullopt};
        return Held{true, numberTextValue(box->text().toStdString())};
    };
    const LibraryTable ownLibrary =
        test::libraryTable(LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}, {"FIATI", "8.500"}}});
    const LibraryTable nasemLibrary =
        test::libraryTable(LibraryType::NASEM21, {{{"FD_NAME", "Arpa"}, {"FD_CONC", "40"}}});
    // The NASEM window with two feeds, the first one's amount 7 and current.
    const auto nasemWindow = [&] {
        auto* w = new NAS_SAMPLE_DWINDOW(*shell);
        shown(w);
        w->ration().describeAnimal(test::nasemLactatingCow());
        w->ration().addFeeds({test::nasemFeed("Arpa", 90), test::nasemFeed("Saman", 90)});
        w->ration().typeCell(0, NasemColumn::RYM_MIKT, "7");
        const Cell c{w->grid(), w->grid()->model()->index(0, static_cast<int>(NasemColumn::RYM_MIKT))};
        w->grid()->setCurrentIndex(c.index);
        return std::pair{w, c};
    };
    const auto share = [](double v) { return v >= 0 && v <= 100 && v == std::floor(v); };

    const NumberPath paths[] = {
        {.what = "Sayfa Marjı: Sol marj (a box with a sign)",
         .takesSign = true,
         .blank = BlankTaken::Zero,
         .box = "Sol marj",
         .enter =
             [&](const char* text, Entry how) {
                 auto* d = new MARGINDIALOG(nullptr, &prompter);
                 shown(d);
                 putText(d->DCSLELM(), text, how);
                 QTest::keyClick(d->DCSLELM(), Qt::Key_Return);
                 if (d->result() != 1) return Held{};
                 return Held{true, d->leftInches()};
             }},
        {.what = "Rapor Verileri: Hayvan sayısı (a box without sign)",
         .blank = BlankTaken::Refused,
         .box = "Hayvan sayısı",
         .enter =
             [&](const char* text, Entry how) {
                 auto* d = new GRPARMGIR_WIN(nullptr, session.problem, units);
                 d->setPrompter(&prompter);
                 shown(d);
                 putText(d->HAYSAY(), text, how);
                 d->okButton()->click();
                 if (d->result() != 1) return Held{};
                 return Held{true, numberTextValue(d->values().CHAYSAX)};
             }},
        {.what = "Yem Maddesi Yazımı: Fiyatı (a feed form's box)",
         .blank = BlankTaken::Emptied,
         .box = "Fiyatı",
         .enter = [&](const char* text, Entry how) { return intoFeedForm(ownLibrary, "FIATI", text, how); }},
        {.what = "NASEM yem formu: Konsantrasyon (a share in per cent, whole)",
         .perCent = true,
         .inRange = share,
         .blank = BlankTaken::Emptied,
         .box = "Konsantrasyon",
         .enter = [&](const char* text,
                      Entry how) { return intoFeedForm(nasemLibrary, "FD_CONC", text, how); }},
        {.what = "Yem Maddesi Verileri: Fiyat (a ration grid's cell)",
         .enter =
             [&](const char* text, Entry how) {
                 EntryGrid* g = gridOf<FeedTableModel>(opened("YM_GIRIS"));
                 const Cell c{g, g->model()->index(0, FeedTableModel::columnOf(FeedColumn::Price))};
                 session.problem.setFeedCell(0, FeedColumn::Price, "     7.0000");
                 intoCell(c, text, how);
                 return cellHeld(session.problem.feedCell(0, FeedColumn::Price));
             }},
        {.what = "Yem Maddesi Verileri: Yapıştır on a price (the grid's paste)",
         .clipboardOnly = true,
         .enter =
             [&](const char* text, Entry) {
                 EntryGrid* g = gridOf<FeedTableModel>(opened("YM_GIRIS"));
                 session.problem.setFeedCell(0, FeedColumn::Price, "     7.0000");
                 g->setCurrentIndex(g->model()->index(0, FeedTableModel::columnOf(FeedColumn::Price)));
                 session.uCellClipboard = std::string(text);
                 g->PASTE();
                 QApplication::processEvents();
                 return cellHeld(session.problem.feedCell(0, FeedColumn::Price));
             }},
        {.what = "Manuel Çözüm: miktar (the manual window's cell)",
         .enter =
             [&](const char* text, Entry how) {
                 auto* g = opened("MANUEL_COZUM")->findChild<QAbstractItemView*>("BROWSER1");
                 const Cell c{g, g->model()->index(0, ManualFeedModel::kAmount)};
                 session.problem.setManualAmount(0, "      7.000");
                 intoCell(c, text, how);
                 return cellHeld(session.problem.manualAmounts()[0]);
             }},
        {.what = "Matris Yazımı: KM (the library grid, a nutrient in per cent)",
         .takesSign = true,
         .perCent = true,
         .blank = BlankTaken::Emptied,
         .enter =
             [&](const char* text, Entry how) {
                 auto* editor = qobject_cast<RM_EDIT_WINDOW*>(opened("RM_YAZIM"));
                 editor->LISTBOXSELECT(2);  // "Sürekli": every cell entered opens its editor
                 LibraryGrid* g = editor->grid();
                 const Cell c{g, g->model()->index(0, columnCaptioned(*g, "KM,"))};
                 editor->table().editCell(0, static_cast<std::size_t>(c.index.column()), "7");
                 intoCell(c, text, how);
                 const Held held = cellHeld(c.index.data().toString().toStdString());
                 closeUnsaved();
                 return held;
             }},
        {.what = "Matris Yazımı: FIATI (the library grid, a price)",
         .blank = BlankTaken::Emptied,
         .enter =
             [&](const char* text, Entry how) {
                 auto* editor = qobject_cast<RM_EDIT_WINDOW*>(opened("RM_YAZIM"));
                 editor->LISTBOXSELECT(2);
                 LibraryGrid* g = editor->grid();
                 const auto price = editor->table().columnOf("FIATI");
                 EXPECT_TRUE(price);
                 const Cell c{g, g->model()->index(0, static_cast<int>(price.value_or(0)))};
                 editor->table().editCell(0, *price, "7");
                 intoCell(c, text, how);
                 const Held held = cellHeld(c.index.data().toString().toStdString());
                 closeUnsaved();
                 return held;
             }},
        {.what = "NASEM-2021 Süt: an amount through the grid's cell editor",
         .enter =
             [&](const char* text, Entry how) {
                 const auto [w, c] = nasemWindow();
                 intoCell(c, text, how);
                 return cellHeld(w->ration().cell(0, NasemColumn::RYM_MIKT));
             }},
        {.what = "NASEM-2021 Süt: a share through the \"%\" column's cell editor",
         .perCent = true,
         .enter =
             [&](const char* text, Entry how) {
                 const auto [w, amount] = nasemWindow();
                 w->ration().typeCell(0, NasemColumn::RYM_PERC, "7");
                 const Cell c{w->grid(),
                              w->grid()->model()->index(0, static_cast<int>(NasemColumn::RYM_PERC))};
                 intoCell(c, text, how);
                 return cellHeld(w->ration().cell(0, NasemColumn::RYM_PERC));
             }},
        {.what = "NRC-2001 Süt: a share through the \"%\" column's cell editor",
         .perCent = true,
         .enter =
             [&](const char* text, Entry how) {
                 auto* w = new ORNEK_COZ_WIND(*shell);
                 shown(w);
                 w->ration().addFeeds({sampleFeed(1, "Yonca", 90), sampleFeed(2, "Arpa", 88)});
                 w->ration().setCell(0, RYM_PERC, "       7.00");
                 intoCell(Cell{w->grid(), w->grid()->model()->index(0, RYM_PERC)}, text, how);
                 return cellHeld(w->ration().rows()[0][RYM_PERC]);
             }},
        {.what = "NASEM-2021 Süt: Yapıştır on an amount",
         .clipboardOnly = true,
         .enter =
             [&](const char* text, Entry) {
                 const auto [w, c] = nasemWindow();
                 session.uCellClipboard = std::string(text);
                 w->PASTE();
                 return cellHeld(w->ration().cell(0, NasemColumn::RYM_MIKT));
             }},
    };
    // A middle-click paste and a drop are pastes: a few texts of each kind show it.
    const std::set<std::string_view> otherPastes = {
        "\u2010"
        "3",
        "12 kg", "\u00A012,5\u00A0", "5%", "\u00A0"};
    for (const NumberPath& path : paths) {
        SCOPED_TRACE(path.what);
        for (const test::NumberRuleText& t : test::kNumberRuleTexts) {
            for (const Entry how : {Entry::Pasted, Entry::Selection, Entry::Dropped}) {
                if (how != Entry::Pasted && (path.clipboardOnly || !otherPastes.contains(t.text))) continue;
                SCOPED_TRACE(std::string(t.text) + (how == Entry::Pasted      ? " pasted"
                                                    : how == Entry::Selection ? " middle-click"
                                                                              : " dropped"));
                prompter.messages.clear();
                const Held held = path.enter(t.text, how);
                std::optional<double> number = t.number;
                if (path.perCent && std::string_view(t.text) == "5%") number = 5;
                if (number) {
                    if ((path.takesSign || *number >= 0) && path.inRange(*number)) {
                        EXPECT_TRUE(held.taken);
                        EXPECT_NEAR(held.value.value_or(-1e9), *number, 1e-9);
                        EXPECT_TRUE(prompter.messages.empty());
                    } else {
                        EXPECT_FALSE(held.taken);
                        EXPECT_FALSE(prompter.messages.empty());
                    }
                    continue;
                }
                switch (t.otherwise) {
                    case test::NotANumber::Malformed:
                        EXPECT_FALSE(held.taken) << held.value.value_or(0);
                        ASSERT_FALSE(prompter.messages.empty());
                        EXPECT_EQ(prompter.messages.front().text, path.malformed(t.text));
                        break;
                    case test::NotANumber::TooLarge:
                        EXPECT_FALSE(held.taken) << held.value.value_or(0);
                        EXPECT_FALSE(prompter.messages.empty());
                        break;
                    case test::NotANumber::Blank:
                        switch (path.blank) {
                            case BlankTaken::Unchanged:
                                EXPECT_FALSE(held.taken);
                                EXPECT_TRUE(prompter.messages.empty());
                                break;
                            case BlankTaken::Emptied:
                                EXPECT_TRUE(held.taken);
                                EXPECT_FALSE(held.value);
                                EXPECT_TRUE(prompter.messages.empty());
                                break;
                            case BlankTaken::Zero:
                                EXPECT_TRUE(held.taken);
                                EXPECT_EQ(held.value, 0);
                                break;
                            case BlankTaken::Refused:
                                EXPECT_FALSE(held.taken);
                                EXPECT_FALSE(prompter.messages.empty());
                                break;
                        }
                        break;
                }
            }
        }
        if (path.clipboardOnly) continue;
        // Typed, a key the box does not take never enters: a letter between the digits, a hyphen that is
        // no minus.
        prompter.messages.clear();
        EXPECT_EQ(path.enter("4a5", Entry::Typed).value,
                  path.inRange(45) ? std::optional<double>(45) : std::nullopt);
        EXPECT_EQ(path.enter("\u2010"
                             "3",
                             Entry::Typed)
                      .value,
                  3);
        if (path.inRange(45)) {
            EXPECT_TRUE(prompter.messages.empty());
        }
        // A minus key of another form (U+2212) types what the minus key types: a box with a sign takes
        // -3, one without drops the key or refuses the -3 by name, as it does after a typed "-".
        prompter.messages.clear();
        const Held minusKey = path.enter("-3", Entry::Typed);
        const auto minusKeyMessages = prompter.messages.size();
        prompter.messages.clear();
        const Held otherMinusKey = path.enter(
            "\u2212"
            "3",
            Entry::Typed);
        EXPECT_EQ(otherMinusKey.taken, minusKey.taken);
        EXPECT_EQ(otherMinusKey.value, minusKey.value);
        EXPECT_EQ(prompter.messages.size(), minusKeyMessages);
        if (path.takesSign) {
            EXPECT_EQ(minusKey.value, -3);
        }
    }
    window.reset();
    shell->CLOSEWINDOWSEXIST();
}

}  // namespace
}  // namespace navo
