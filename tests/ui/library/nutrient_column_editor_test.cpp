#include "ui/library/nutrient_column_editor.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <string>

#include "../common/dialog_driver.h"
#include "app/application.h"
#include "app/program_commands.h"
#include "core/app/help.h"
#include "core/common/ascii_case.h"
#include "core/library/library_fixture.h"
#include "core/library/library_restructure.h"
#include "core/platform/environment.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/shell_window.h"
#include "ui/common/help_key.h"
#include "ui/common/qt_prompter.h"
#include "ui/library/library_editor_window.h"
#include "ui/library/library_grid.h"
#include "ui/library/nutrient_property_dialog.h"
#include "ui/windows/fake_window_host.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::num;
using test::ScriptedPrompter;
using test::TempDir;

// Types text key by key, Turkish letters included (QTest::keyClicks knows ASCII only).
void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A farm folder with a small library pair of the type: dry matter, A and B, one feed.
void writeLibrary(const fs::path& farm, LibraryType type) {
    const auto& layout = libraryLayout(type);
    const std::string dm(layout.descDmAbbr);
    test::writeDescriptions(farm, type, {{dm, "%"}, {"A", "%"}, {"B", "%"}});
    auto fields = rebuiltFixedFields(type);
    for (const std::string_view n : {layout.dmField, std::string_view("A"), std::string_view("B")})
        fields.push_back({std::string(n), 'C', 11, 0});
    test::writeMatrix(farm, type,
                      {{{std::string(layout.codeField), "1"},
                        {std::string(layout.dmField), num("90.0")},
                        {"A", num("1.5")},
                        {"B", num("2.5")}}},
                      fields);
}

// What the shell gives the editor to run its context menu's commands: the host runs them with the
// editor as their window.
BM_EDIT_WIN::CommandRunner runOn(WindowHost& host) {
    return [&host](const Command& command, QWidget* window) { host.runCommand(command, window); };
}

// The editor over the library of `type` in `farm`, as the shell opens it.
std::unique_ptr<BM_EDIT_WIN> openEditor(const fs::path& farm, LibraryType type, Prompter& prompter,
                                        WindowHost& host) {
    fs::create_directories(farm);
    writeLibrary(farm, type);
    ReferenceMatrixServers servers(prompter, farm);
    auto list = loadDescriptionList(servers, type);
    if (!list) return nullptr;
    NutrientSaveFolders folders{farm, farm.parent_path() / "Temp_Data", farm.parent_path() / "RMD_Yed", {}};
    auto w = std::make_unique<BM_EDIT_WIN>(nullptr, std::move(*list), folders, prompter, programCommands(),
                                           runOn(host), "Besin");
    w->show();
    return w;
}

TEST(NutrientColumnEditor, NrcColumnsCannotBeAddedInsertedDeletedOrMoved) {
    TempDir dir;
    ScriptedPrompter p;
    test::FakeWindowHost shell;
    auto w = openEditor(dir / "farm", LibraryType::NRC2001, p, shell);
    ASSERT_TRUE(w);
    for (const char* b : {"PBEKLE", "PBGIR", "PBSIL"}) EXPECT_FALSE(w->button(b)->isEnabled()) << b;
    for (const char* b : {"PBKAYDET", "PBCIKIS"}) EXPECT_TRUE(w->button(b)->isEnabled()) << b;
    for (const char* c : {"PBEKLE", "INSBLNKREC", "PBSIL", "BMSSEC", "BMSKAYDIR"})
        EXPECT_FALSE(w->menuAction(c)->isEnabled()) << c;
    EXPECT_TRUE(w->menuAction("BMEDIT")->isEnabled());
    EXPECT_EQ(w->contextMenu()->title(), "Yazım");
    EXPECT_EQ(w->menuAction("BMSKAYDIR")->text(), "Kay&dır");
    // Shift+F10 opens the context menu over the current cell, as a right click there does.
    w->setCurrentRow(1);
    QTest::keyClick(w->grid(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->contextMenu()->isVisible(); }));
    const QRect cell = w->grid()->visualRect(w->grid()->currentIndex());
    EXPECT_TRUE(w->contextMenu()->geometry().contains(w->grid()->viewport()->mapToGlobal(cell.center())));
    w->contextMenu()->close();

    // In the other libraries only "Kay&dır" waits for a choice.
    TempDir other;
    auto nasem = openEditor(other / "farm", LibraryType::NASEM21, p, shell);
    ASSERT_TRUE(nasem);
    EXPECT_TRUE(nasem->button("PBEKLE")->isEnabled());
    EXPECT_FALSE(nasem->menuAction("BMSKAYDIR")->isEnabled());
    nasem->setCurrentRow(2);
    nasem->menuAction("BMSSEC")->trigger();
    EXPECT_TRUE(nasem->menuAction("BMSKAYDIR")->isEnabled());
    nasem->setCurrentRow(1);
    nasem->menuAction("BMSKAYDIR")->trigger();
    EXPECT_FALSE(nasem->menuAction("BMSKAYDIR")->isEnabled());
    EXPECT_EQ(nasem->list().rows()[1].abbreviation, "B");
    EXPECT_EQ(nasem->grid()->currentIndex().row(), 1);
    EXPECT_TRUE(p.messages.empty());
    p.queue(Answer::No);
    nasem->close();
}

TEST(NutrientColumnEditor, EnterOpensThePropertyDialogAndClosingAfterAChangeAsks) {
    TempDir dir;
    ScriptedPrompter p;
    test::FakeWindowHost shell;
    auto w = openEditor(dir / "farm", LibraryType::NQVZ27, p, shell);
    ASSERT_TRUE(w);
    const std::string descBefore = test::readFileBytes(dir / "farm" / "NQVZBMDESC7.DBF");
    EXPECT_EQ(w->windowTitle(), "Besin");
    EXPECT_EQ(w->grid()->currentIndex().column(), 1);
    w->setCurrentRow(1);

    bool seen = false;
    test::whenModal<BM_EKLE_DLG>([&](BM_EKLE_DLG* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), "Besin Maddesi Özellik Yazımı");
        EXPECT_EQ(d->edit(NutrientPropertyForm::Name)->text(), "A");
        EXPECT_EQ(d->edit(NutrientPropertyForm::Abbreviation)->text(), "A");
        EXPECT_FALSE(d->edit(NutrientPropertyForm::Abbreviation)->isEnabled());
        QLineEdit* unit = d->edit(NutrientPropertyForm::Unit);
        unit->setFocus();
        unit->selectAll();
        QTest::keyClicks(unit, "g/kg");
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    QTest::keyClick(w->grid(), Qt::Key_Return);
    EXPECT_TRUE(seen);
    EXPECT_EQ(w->list().rows()[1].unit, "g/kg");
    EXPECT_TRUE(w->list().BMCHANGE());
    EXPECT_FALSE(w->list().ALAN3DEG());
    EXPECT_EQ(w->grid()->model()->index(1, 3).data().toString(), "g/kg");

    p.queue(Answer::No);
    w->button("PBCIKIS")->click();
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_TRUE(p.last().asked);
    EXPECT_EQ(p.last().text, "Besin maddesi tanımları değişti.\n\nKaydetmek istiyor musunuz?");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(test::readFileBytes(dir / "farm" / "NQVZBMDESC7.DBF"), descBefore);
}

TEST(NutrientColumnEditor, TypingOnAnAddedRowNamesThatRowWhichIsInFullView) {
    TempDir dir;
    ScriptedPrompter p;
    const fs::path farm = dir / "farm";
    fs::create_directories(farm);
    writeLibrary(farm, LibraryType::NQVZ27);
    // Forty nutrients, "Demir" among them: more than the window shows at once.
    std::vector<test::DescRow> rows = {{"KM", "%"}, {"Demir", "ppm"}};
    std::vector<std::string> names;
    for (int i = 0; i < 38; ++i) names.push_back("N" + std::to_string(i));
    for (const auto& n : names) rows.push_back({n, "%"});
    // A matrix with those forty nutrient fields beside them: the pair is whole.
    test::writeDescriptions(farm, LibraryType::NQVZ27, rows, false);
    auto fields = rebuiltFixedFields(LibraryType::NQVZ27);
    for (const auto& r : rows) fields.push_back({asciiUpper(r.abbr), 'C', 11, 0});
    test::writeMatrix(farm, LibraryType::NQVZ27, {{{"KOD", "1"}}}, fields, false);
    ReferenceMatrixServers servers(p, farm);
    auto list = loadDescriptionList(servers, LibraryType::NQVZ27);
    ASSERT_TRUE(list);
    test::FakeWindowHost shell;
    BM_EDIT_WIN w(nullptr, std::move(*list), {farm, dir / "Temp_Data", dir / "RMD_Yed", {}}, p,
                  programCommands(), runOn(shell), "Besin");
    w.resize(400, 320);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    w.button("PBEKLE")->click();
    ASSERT_EQ(w.list().size(), 41u);
    const QModelIndex added = w.grid()->currentIndex();
    EXPECT_EQ(added.row(), 40);
    EXPECT_TRUE(w.grid()->viewport()->rect().contains(w.grid()->visualRect(added)))
        << "the added row is not in full view";

    // Typing starts the name of the added row (not a search that jumps to "Demir"); Enter confirms.
    QString startedWith;
    test::whenModal<BM_EKLE_DLG>([&](BM_EKLE_DLG* d) {
        QLineEdit* name = d->edit(NutrientPropertyForm::Name);
        startedWith = name->text();
        EXPECT_EQ(d->focusWidget(), name);
        typeText(name, "eneme Besin");
        typeText(d->edit(NutrientPropertyForm::Abbreviation), "DNM");
        QTest::keyClicks(d->edit(NutrientPropertyForm::Unit), "%");
        QTest::keyClicks(d->edit(NutrientPropertyForm::Decimals), "2");
        QTest::keyClick(d->edit(NutrientPropertyForm::Decimals), Qt::Key_Return);
        if (d->isVisible()) d->PB_IPTAL();
    });
    typeText(w.grid(), "D");
    EXPECT_EQ(startedWith, "D");
    EXPECT_EQ(w.list().rows()[40].name, "Deneme Besin");
    EXPECT_EQ(w.list().rows()[40].abbreviation, "DNM");
    EXPECT_EQ(w.list().rows()[1].name, "Demir");

    // The "No" column stays in view when the grid scrolls sideways (columns wider than the window).
    QTableView* frozen = w.grid()->frozenColumn();
    w.grid()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    w.grid()->setColumnWidth(1, 900);
    QCoreApplication::processEvents();
    w.grid()->horizontalScrollBar()->setValue(w.grid()->horizontalScrollBar()->maximum());
    EXPECT_GT(w.grid()->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_EQ(frozen->columnWidth(0), w.grid()->columnWidth(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    EXPECT_EQ(frozen->geometry().left(), w.grid()->viewport()->geometry().left());
    EXPECT_EQ(frozen->verticalScrollBar()->value(), w.grid()->verticalScrollBar()->value());
    p.queue(Answer::No);
    w.close();
}

TEST(NutrientColumnEditor, PropertyDialogCleansTheAbbreviationAndRefusesANonColumnName) {
    ScriptedPrompter p;
    BM_EKLE_DLG d(nullptr, {"", "", "", ""}, p);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QLineEdit* abbreviation = d.edit(NutrientPropertyForm::Abbreviation);
    EXPECT_TRUE(abbreviation->isEnabled());
    typeText(d.edit(NutrientPropertyForm::Name), "Süt yağı");
    abbreviation->setFocus();
    typeText(abbreviation, "süt-yağı 2");
    d.edit(NutrientPropertyForm::Unit)->setFocus();
    EXPECT_EQ(abbreviation->text(), "SUT_YAGI_2");
    QTest::keyClicks(d.edit(NutrientPropertyForm::Unit), "%");
    // OK with the decimals empty: the dialog stays, names them, and they take the focus.
    d.PB_OK();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_EQ(p.last().text, "Desimal hane sayısı girilmedi!");
    EXPECT_TRUE(d.edit(NutrientPropertyForm::Decimals)->hasFocus());
    p.messages.clear();
    QTest::keyClicks(d.edit(NutrientPropertyForm::Decimals), "2");
    abbreviation->setText("");
    QTest::keyClicks(abbreviation, "2AB");
    d.PB_OK();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(p.messages.size(), 1u);
    EXPECT_TRUE(abbreviation->hasFocus());
    abbreviation->selectAll();
    QTest::keyClicks(abbreviation, "ab2");
    d.PB_OK();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.form().change().SKISALTMA, "AB2");
    EXPECT_EQ(d.form().change().decimals, 2u);
}

// The abbreviation box takes 10 characters, typed or pasted, and says so when more come; the part
// typed or pasted last is what is cut.
TEST(NutrientColumnEditor, PropertyDialogSaysTheAbbreviationStopsAtTenCharacters) {
    ScriptedPrompter p;
    BM_EKLE_DLG d(nullptr, {"", "", "", ""}, p);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QLineEdit* abbreviation = d.edit(NutrientPropertyForm::Abbreviation);
    QLabel* notice = d.abbreviationLimitNotice();
    ASSERT_TRUE(notice);
    abbreviation->setFocus();
    typeText(abbreviation, "ABCDEFGHIJ");
    EXPECT_FALSE(notice->isVisible());
    typeText(abbreviation, "KL");
    EXPECT_EQ(abbreviation->text(), "ABCDEFGHIJ");
    EXPECT_EQ(d.form().text(NutrientPropertyForm::Abbreviation), "ABCDEFGHIJ");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QString::fromUtf8("Kısaltma en çok 10 karakter olabilir; fazlası alınmadı."));
    // A character taken away makes room again, and the notice goes.
    QTest::keyClick(abbreviation, Qt::Key_Backspace);
    EXPECT_FALSE(notice->isVisible());
    // A paste in the middle keeps what was there and as much of the paste as fits.
    abbreviation->setCursorPosition(2);
    QApplication::clipboard()->setText("xyz");
    QTest::keyClick(abbreviation, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(abbreviation->text(), "ABxCDEFGHI");
    EXPECT_EQ(abbreviation->cursorPosition(), 3);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(d.form().text(NutrientPropertyForm::Abbreviation), "ABxCDEFGHI");
    EXPECT_TRUE(p.messages.empty());
}

// The name comes padded to its 30 places: the field shows all of it, a long name from its first letter.
TEST(NutrientColumnEditor, PropertyDialogShowsTheWholeName) {
    ScriptedPrompter p;
    for (const char* name : {"Net Enerji Laktasyon          ", "Metabolize Olabilir Enerji Kuz"}) {
        BM_EKLE_DLG d(nullptr, {name, "NEL", "Mcal/kg", "2"}, p);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const QLineEdit* field = d.edit(NutrientPropertyForm::Name);
        ASSERT_EQ(field->text(), QString::fromUtf8(name).trimmed());
        // The text area is the contents less the two-pixel margin a line edit keeps on each side.
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->contentsRect().width() - 4)
            << name;
    }
}

// The program started and logged in to a farm that holds the small base library; the shell's questions
// are answered from `p`. Its windows close, and the current folder comes back, as the object goes.
struct ShellOnFarm {
    fs::path cwd = fs::current_path();
    TempDir dir;
    ScriptedPrompter p;
    Session session;
    std::unique_ptr<SSHELLWINDOW> shell;
    fs::path farm;

    ShellOnFarm() {
        fs::create_directories(dir / "kur" / "data");
        fs::create_directories(dir / "ev");
        StartupOptions options;
        options.sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
        options.sources.executableFolder = dir / "kur";
        options.lockFolder = dir / "kilit";
        options.login = [](Session& s, Prompter& pr, StartupWork& w) { return baseFarmLogin(s, pr, w); };
        shell = startApplication(session, p, {"navo-qvz"}, options);
        farm = session.folders.cFarmFolder.empty() ? session.folders.cDataRoot : session.folders.cFarmFolder;
        fs::create_directories(farm);
        writeLibrary(farm, LibraryType::NQVZ27);
    }
    ~ShellOnFarm() {
        if (shell) shell->CLOSEWINDOWSEXIST();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell.reset();
        fs::current_path(cwd);
    }
    ShellOnFarm(const ShellOnFarm&) = delete;
    ShellOnFarm& operator=(const ShellOnFarm&) = delete;
};

// The whole road in the running program: choose the base library, open the editor from the shell's
// menu, add a nutrient, move another, save, and find the new column with every old value in place.
TEST(NutrientColumnEditor, ShellWalkAddsAndMovesANutrientAndKeepsTheValues) {
    ShellOnFarm onFarm;
    ASSERT_TRUE(onFarm.shell);
    ScriptedPrompter& p = onFarm.p;
    Session& session = onFarm.session;
    auto& shell = onFarm.shell;
    const fs::path& farm = onFarm.farm;

    EXPECT_FALSE(shell->isCommandEnabled("RM_BMEDITWIN"));
    shell->runCommand("RMSEC_PRG");
    ASSERT_TRUE(shell->isCommandEnabled("RM_BMEDITWIN"));
    ASSERT_TRUE(shell->runCommand("RM_BMEDITWIN"));
    QMdiSubWindow* sub = shell->GETDATAWINDOW("BM_EDIT_WIN");
    ASSERT_TRUE(sub);
    auto* w = qobject_cast<BM_EDIT_WIN*>(sub->widget());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Program RM Besin Maddesi Tanımları Yazımı");

    // Add "YAG" through the real dialog.
    test::whenModal<BM_EKLE_DLG>([](BM_EKLE_DLG* d) {
        typeText(d->edit(NutrientPropertyForm::Name), "Yağ");
        typeText(d->edit(NutrientPropertyForm::Abbreviation), "yağ");
        QTest::keyClicks(d->edit(NutrientPropertyForm::Unit), "%");
        QTest::keyClicks(d->edit(NutrientPropertyForm::Decimals), "2");
        QTest::mouseClick(d->okButton(), Qt::LeftButton);
    });
    w->button("PBEKLE")->click();
    QTest::keyClick(w->grid(), Qt::Key_Return);
    ASSERT_EQ(w->list().size(), 4u);
    EXPECT_EQ(w->list().rows()[3].abbreviation, "YAG");
    // Move B in front of A.
    w->setCurrentRow(2);
    w->menuAction("BMSSEC")->trigger();
    w->setCurrentRow(1);
    w->menuAction("BMSKAYDIR")->trigger();

    p.queue(Answer::No);  // no backup
    w->button("PBKAYDET")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell->GETDATAWINDOW("BM_EDIT_WIN"); }));
    EXPECT_EQ(p.messages.back().text, "Değişen veritabanı kütükleri yedeklensin mi?\n\nÖnerilir!");
    // The shell reads the saved descriptions' decimals again.
    EXPECT_EQ(session.aNutrientDecimals.size(), 4u);

    CRYPTDBSERVER m(p);
    ASSERT_TRUE(m.open(farm / "MATKUMAD7.DBF"));
    ASSERT_EQ(m.fieldCount(), 8u);
    EXPECT_EQ(m.fieldName(5), "KM");
    EXPECT_EQ(m.fieldName(6), "B");
    EXPECT_EQ(m.fieldName(7), "A");
    EXPECT_EQ(m.fieldName(8), "YAG");
    EXPECT_EQ(asString(m.fieldGet("A")), num("1.5"));
    EXPECT_EQ(asString(m.fieldGet("B")), num("2.5"));
    EXPECT_EQ(asString(m.fieldGet("KM")), num("90.0"));
    EXPECT_TRUE(isBlank(asString(m.fieldGet("YAG"))));
    m.close();

    // The matrix editor shows the new column, every old value in place.
    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    RM_EDIT_WINDOW* editor = nullptr;
    for (const auto& child : shell->GETDATAWINDOWS())
        if (child) editor = qobject_cast<RM_EDIT_WINDOW*>(child->widget());
    ASSERT_TRUE(editor);
    const LibraryTable& table = editor->table();
    ASSERT_EQ(table.columnOf("YAG"), std::size_t{7});
    EXPECT_EQ(table.cellText(0, *table.columnOf("A")), num("1.5"));
    EXPECT_EQ(table.cellText(0, *table.columnOf("B")), num("2.5"));
    EXPECT_EQ(editor->grid()->model()->headerData(7, Qt::Horizontal).toString().simplified(), "YAG, %");
}

// One program, one user: a nutrient deleted in the list and not saved, then "Matris Yazımı". The list
// closes with its question (Evet rebuilds the pair) before the matrix editor reads the pair, so the
// editor shows the rebuilt table and a price saved there leaves a whole pair whose descriptions name its
// fields.
TEST(NutrientColumnEditor, TheMatrixEditorOpenedOverAnEditedListReadsTheRebuiltPair) {
    ShellOnFarm onFarm;
    ASSERT_TRUE(onFarm.shell);
    ScriptedPrompter& p = onFarm.p;
    auto& shell = onFarm.shell;
    const fs::path& farm = onFarm.farm;
    shell->runCommand("RMSEC_PRG");
    ASSERT_TRUE(shell->runCommand("RM_BMEDITWIN"));
    auto* list = qobject_cast<BM_EDIT_WIN*>(shell->GETDATAWINDOW("BM_EDIT_WIN")->widget());
    ASSERT_TRUE(list);
    list->setCurrentRow(1);
    p.queue(Answer::Yes);  // "Seçili besin maddesi siliniyor!"
    p.queue(Answer::Yes);  // "… Referans Matris'den de kaldırılacak!"
    list->button("PBSIL")->click();
    ASSERT_EQ(list->list().size(), 2u);

    p.queue(Answer::Yes);  // "Besin maddesi tanımları değişti." Kaydet
    p.queue(Answer::No);   // no backup
    p.messages.clear();
    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    ASSERT_GE(p.messages.size(), 1u);
    EXPECT_EQ(p.messages[0].text, "Besin maddesi tanımları değişti.\n\nKaydetmek istiyor musunuz?");
    RM_EDIT_WINDOW* editor = nullptr;
    for (const auto& child : shell->GETDATAWINDOWS())
        if (child && !child->isHidden()) editor = qobject_cast<RM_EDIT_WINDOW*>(child->widget());
    ASSERT_TRUE(editor);
    const LibraryTable& table = editor->table();
    EXPECT_FALSE(table.columnOf("A")) << "the editor read the rebuilt pair";
    ASSERT_EQ(table.columnCount(), 6u);
    ASSERT_EQ(table.descriptions().size(), 2u);
    EXPECT_EQ(table.descriptionOf(5)->abbreviation, "B");

    // A price typed and saved.
    const std::size_t price = *table.columnOf("FIATI");
    editor->grid()->goTo(0, static_cast<int>(price));
    QTest::keyClicks(editor->grid(), "3");
    QLineEdit* cell = nullptr;
    for (QLineEdit* e : editor->grid()->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) cell = e;
    ASSERT_TRUE(cell);
    QTest::keyClicks(cell, ",25");
    QTest::keyClick(cell, Qt::Key_Return);
    QCoreApplication::processEvents();
    editor->PBKAYDET();
    EXPECT_EQ(p.last().text, "Değişiklikler Referans Matris'e kaydedildi...");

    CRYPTDBSERVER m(p);
    ASSERT_TRUE(m.open(farm / "MATKUMAD7.DBF"));
    ASSERT_EQ(m.fieldCount(), 6u);
    EXPECT_EQ(m.fieldName(5), "KM");
    EXPECT_EQ(m.fieldName(6), "B");
    EXPECT_EQ(asString(m.fieldGet("B")), num("2.5"));
    EXPECT_EQ(trimText(asString(m.fieldGet("FIATI"))), "3.2500");
    m.close();
    DbfTable d;
    ASSERT_TRUE(d.open(farm / "NQVZBMDESC7.DBF"));
    std::vector<std::string> described;
    for (d.goTop(); !d.eof(); d.skip()) described.push_back(trimText(asString(d.fieldGet("ABRRE"))));
    EXPECT_EQ(described, (std::vector<std::string>{"KM", "B"}));
    d.close();
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A save that fails (the matrix table held by another program) keeps the window and the edits; once the
// table is free, the next save goes through.
// The close question after a changed unit, for each answer: Cancel (Escape, the title bar) keeps the
// window with its edit and the library's files as they were; No closes without writing; Yes writes.
TEST(NutrientColumnEditor, TheCloseQuestionCancelKeepsTheWindowNoDropsYesSaves) {
    for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        TempDir dir;
        ScriptedPrompter p;
        test::FakeWindowHost shell;
        auto w = openEditor(dir / "farm", LibraryType::NQVZ27, p, shell);
        ASSERT_TRUE(w);
        const fs::path desc = dir / "farm" / "NQVZBMDESC7.DBF";
        const std::string before = test::readFileBytes(desc);
        w->setCurrentRow(1);
        test::whenModal<BM_EKLE_DLG>([&](BM_EKLE_DLG* d) {
            QLineEdit* unit = d->edit(NutrientPropertyForm::Unit);
            unit->setFocus();
            unit->selectAll();
            QTest::keyClicks(unit, "g/kg");
            QTest::mouseClick(d->okButton(), Qt::LeftButton);
        });
        QTest::keyClick(w->grid(), Qt::Key_Return);
        ASSERT_TRUE(w->list().BMCHANGE());

        p.queue(answer);
        w->button("PBCIKIS")->click();
        ASSERT_FALSE(p.messages.empty());
        EXPECT_EQ(p.messages.front().text, "Besin maddesi tanımları değişti.\n\nKaydetmek istiyor musunuz?");
        EXPECT_EQ(p.messages.front().buttons, Buttons::YesNoCancel);
        EXPECT_EQ(w->isVisible(), answer == Answer::Cancel);
        EXPECT_EQ(test::readFileBytes(desc) == before, answer != Answer::Yes);
        if (answer != Answer::Cancel) continue;
        EXPECT_EQ(w->list().rows()[1].unit, "g/kg");
        EXPECT_TRUE(w->list().BMCHANGE());
        // Asked again at the next close.
        p.queue(Answer::No);
        EXPECT_TRUE(w->close());
        EXPECT_EQ(p.messages.size(), 2u);
        EXPECT_EQ(test::readFileBytes(desc), before);
    }
}

// F1 at the editor's save question ("Besin maddesi tanımları değişti") opens the editor's own section of
// the help, as the window current in the main window's MDI area, asked through the program's message
// boxes.
TEST(NutrientColumnEditor, F1AtTheSaveQuestionOpensTheEditorsSection) {
    DialogHelpKey::install();
    TempDir dir;
    test::FakeWindowHost host;
    QtPrompter boxes;
    auto editor = openEditor(dir / "farm", LibraryType::NQVZ27, boxes, host);
    ASSERT_TRUE(editor);
    BM_EDIT_WIN* w = editor.get();
    test::HostedOwner main(host);  // the main window, whose MDI area shows the editor
    auto* area = new QMdiArea(&main);
    QMdiSubWindow* sub = area->addSubWindow(editor.release());
    main.resize(800, 600);
    area->resize(800, 600);
    main.show();
    sub->show();
    area->setActiveSubWindow(sub);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    w->askProperties = [](QWidget*, const std::vector<std::string>& values, Prompter&, const QString&) {
        NutrientPropertyChange change;
        change.LBDEG = true;
        change.SBMADI = QString::fromStdString(values[0]).trimmed().toStdString();
        change.SBRIM = "g/kg";
        change.decimals = 2;
        return std::optional<NutrientPropertyChange>(change);
    };
    w->setCurrentRow(1);
    w->BMEDIT();
    ASSERT_TRUE(w->list().BMCHANGE());

    QString asked;
    test::whenModal<QMessageBox>([&](QMessageBox* box) {
        asked = box->text();
        QTest::keyClick(box, Qt::Key_F1);
        box->button(QMessageBox::Cancel)->click();
    });
    w->button("PBCIKIS")->click();
    EXPECT_EQ(asked, QString::fromUtf8("Besin maddesi tanımları değişti.\n\nKaydetmek istiyor musunuz?"));
    EXPECT_EQ(host.help, std::vector<std::string>{"Besin Maddesi Ekle-Sil"});
    EXPECT_TRUE(hasHelpSection("Besin Maddesi Ekle-Sil"));
    EXPECT_TRUE(w->isVisible());  // the question was cancelled
    test::whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_TRUE(w->close());
}

TEST(NutrientColumnEditor, AFailedSaveKeepsTheWindowAndItsEdits) {
    TempDir dir;
    ScriptedPrompter p;
    test::FakeWindowHost shell;
    auto w = openEditor(dir / "farm", LibraryType::NQVZ27, p, shell);
    ASSERT_TRUE(w);
    w->setCurrentRow(2);
    p.queue(Answer::Yes);
    p.queue(Answer::Yes);
    w->button("PBSIL")->click();
    ASSERT_EQ(w->list().size(), 2u);

    auto holder = std::make_unique<DbfTable>();
    ASSERT_TRUE(holder->open(dir / "farm" / "MATKUMAD7.DBF", DbShare::Exclusive));
    w->button("PBKAYDET")->click();
    EXPECT_EQ(p.last().text, "Öncaki RM dosyası silinemiyor...");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->list().ALAN3DEG());

    holder.reset();
    p.queue(Answer::No);
    w->button("PBKAYDET")->click();
    EXPECT_FALSE(w->isVisible());
    DbfTable m;
    ASSERT_TRUE(m.open(dir / "farm" / "MATKUMAD7.DBF"));
    EXPECT_EQ(m.fieldCount(), 6u);
    EXPECT_EQ(m.fieldName(6), "A");
}

}  // namespace
}  // namespace navo
