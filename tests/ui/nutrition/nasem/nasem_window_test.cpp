// The NASEM 2021 evaluation window on a fake host, used as a user would: a new window, typing amounts,
// switching the basis, the intake box, describing the animal, adding and deleting feeds, the menus'
// states, the viewer choice and closing with unsaved changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include "../../reports/report_columns.h"
#include "../../windows/fake_window_host.h"
#include "../../windows/grid_typing.h"
#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "support/dialog_fakes.h"
#include "support/nasem_animals.h"
#include "ui/models/nasem_ration_model.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/windows/entry_grid.h"

namespace navo {
namespace {

constexpr int kAmount = static_cast<int>(NasemColumn::RYM_MIKT);

NasemLibraryRecord feed(std::string name, double dm) {
    return test::nasemFeed(std::move(name), dm);
}

AnimalDescription lactatingCow() {
    return test::nasemLactatingCow();
}

// Clicks a check box on its indicator, as a user does.
void tick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The window with the frame's menu bar and toolbar built from its layouts, as the shell builds them.
struct Fixture {
    test::FakeWindowHost host;
    NAS_SAMPLE_DWINDOW window{host};
    QMenuBar bar;
    QToolBar toolbar;

    Fixture() {
        const CommandActions actions = buildCommandMenu(
            host.commands(), window.menuOwner(), window.menuLayout(), &bar, window.toolbarLayout(), &toolbar,
            [this](const Command& c) { host.runCommand(c, &window); });
        window.menuInstalled(actions);
        window.show();
        QApplication::processEvents();
    }
    bool on(std::string_view command) const { return window.menuAction(command)->isEnabled(); }
};

TEST(NasemWindow, NewWindowShowsTheDryMatterBasisAndTheBuiltMenuStates) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("NASEM-2021 Rasyon Değerlendirme Modülü"));
    EXPECT_TRUE(w.RB_DMBASED()->isChecked());
    EXPECT_FALSE(w.RB_ADBASED()->isChecked());
    EXPECT_EQ(w.FT_RATION()->text(), QString::fromUtf8("Rasyon Listesi (KM):"));
    EXPECT_EQ(w.PBKMTYUZ_button()->text(), QString::fromUtf8("KMT %'si"));
    EXPECT_TRUE(w.viewerButton(NasemReportViewer::RB_MPEN)->isChecked());
    for (QCheckBox* b : {w.CB_USERSPECIFIED(), w.CB_UTHIS_ESTIM1(), w.CB_UTHIS_ESTIM2()})
        EXPECT_FALSE(b->isChecked());
    EXPECT_FALSE(w.PBTNUTNEEDS()->isEnabled());
    EXPECT_TRUE(w.REREPORT()->isReadOnly());
    EXPECT_EQ(w.REREPORT()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(test::reportColumnsLineUp(w.REREPORT()->font()));

    EXPECT_TRUE(f.on("ADDSAMPLEFEED"));
    for (const char* off : {"FILESAVE", "FILECLOSE", "FILESAVEAS", "DELETEFEEDING", "SYEMLERIGOR",
                            "FILEPRINT", "CUT", "COPY", "PASTE"})
        EXPECT_FALSE(f.on(off)) << off;
    // The toolbar's buttons share their items' states.
    for (QAction* a : f.toolbar.actions())
        if (a->objectName() == "DELETEFEEDING") {
            EXPECT_FALSE(a->isEnabled());
        }

    // Described animal and feeds: save, delete, the matrix viewer and the clipboard come on, the clipboard
    // by the rule of the grid's context menu.
    w.animalDialog = [](QWidget*) { return std::optional<AnimalDescription>(lactatingCow()); };
    w.HAYVAN_TANIMLARI();
    w.ration().addFeeds({feed("Arpa", 88)});
    const auto rule = [&](const char* id) {
        return *f.host.commands().find(NAS_SAMPLE_DWINDOW::kOwner, id)->enabled(w.commandState());
    };
    for (const char* on :
         {"ADDSAMPLEFEED", "FILESAVE", "DELETEFEEDING", "SYEMLERIGOR", "CUT", "COPY", "PASTE"})
        EXPECT_TRUE(rule(on)) << on;
    for (const char* off : {"FILECLOSE", "FILESAVEAS", "FILEPRINT"}) EXPECT_FALSE(rule(off)) << off;
    EXPECT_TRUE(f.on("ADDSAMPLEFEED"));
    EXPECT_TRUE(f.on("DELETEFEEDING"));
    {
        QMenu menu;
        for (const auto& [id, a] : w.buildContextMenu(&menu))
            if (id == "CUT" || id == "COPY" || id == "PASTE") {
                EXPECT_TRUE(a->isEnabled()) << id;
                EXPECT_TRUE(f.on(id.c_str())) << id;  // the bar's item and its toolbar button
            }
    }
    // "Yeni..." has its work: on from the start.
    EXPECT_TRUE(f.on("FILENEW2"));
    w.ration().setSampleFile("/veri/A.NSM");
    EXPECT_TRUE(rule("FILECLOSE"));
    EXPECT_TRUE(rule("FILESAVEAS"));
}

TEST(NasemWindow, ContextMenuFollowsTheFeeds) {
    Fixture f;
    const auto states = [&] {
        QMenu menu;
        std::map<std::string, bool> on;
        for (const auto& [id, a] : f.window.buildContextMenu(&menu)) on[id] = a->isEnabled();
        return on;
    };
    auto on = states();
    EXPECT_TRUE(on["ADDSAMPLEFEED"]);
    EXPECT_FALSE(on["CUT"]);
    EXPECT_FALSE(on["DELETEFEEDING"]);
    f.window.ration().addFeeds({feed("Arpa", 88)});
    on = states();
    for (const char* id : {"CUT", "COPY", "PASTE", "ADDSAMPLEFEED", "DELETEFEEDING"})
        EXPECT_TRUE(on[id]) << id;
}

TEST(NasemWindow, TypedAmountsAndTheBasis) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    w.ration().addFeeds({feed("Arpa", 88), feed("Saman", 90)});
    ASSERT_TRUE(test::typeInto(*w.grid(), 0, kAmount, "7,5"));
    EXPECT_EQ(w.ration().cell(0, NasemColumn::RYM_MIKT), "      7.500");
    EXPECT_EQ(w.model()->footerText(kAmount), "7.500");
    EXPECT_EQ(w.grid()->footer()->text(kAmount), "7.500");
    EXPECT_EQ(w.ration().TDMFED(), 7.5);
    EXPECT_EQ(w.SLE_TINTAKE()->text(), "7.500");
    // Letters and signs never reach an amount cell.
    ASSERT_TRUE(test::typeInto(*w.grid(), 1, kAmount, "1a-2"));
    EXPECT_EQ(w.ration().cell(1, NasemColumn::RYM_MIKT), "     12.000");
    w.ration().SONKONT();
    w.ration().setVGCHANGE(false);

    QTest::mouseClick(w.RB_ADBASED(), Qt::LeftButton);
    EXPECT_FALSE(w.ration().DMBASE());
    EXPECT_TRUE(w.RB_ADBASED()->isChecked());
    EXPECT_EQ(w.FT_RATION()->text(), QString::fromUtf8("Rasyon Listesi (HK):"));
    EXPECT_EQ(w.PBKMTYUZ_button()->text(), QString::fromUtf8("HKT %'si"));
    EXPECT_EQ(w.ration().cell(0, NasemColumn::RYM_MIKT), "      8.523");
    EXPECT_EQ(w.ration().cell(1, NasemColumn::RYM_MIKT), "     13.333");
    EXPECT_EQ(w.model()->data(w.model()->index(0, kAmount)).toString(), "8.523");
    EXPECT_TRUE(w.ration().changed());
}

// "%100'e Ayarla" over five typed amounts whose shares rounded one by one would add up to 100.01: the
// percents are rounded together and the footer reads 100.00.
TEST(NasemWindow, TheHundredCommandsSharesAddUpToAHundred) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    w.ration().describeAnimal(test::nasemLactatingCow());
    w.ration().addFeeds({feed("A", 88), feed("B", 88), feed("C", 88), feed("D", 88), feed("E", 88)});
    const char* const amounts[] = {"1", "1", "1", "1", "2"};
    for (int row = 0; row < 5; ++row) ASSERT_TRUE(test::typeInto(*w.grid(), row, kAmount, amounts[row]));
    QTest::mouseClick(w.PBYYUZ_button(), Qt::LeftButton);
    const int percent = static_cast<int>(NasemColumn::RYM_PERC);
    EXPECT_EQ(w.grid()->footer()->text(percent), "100.00");
    QStringList percents;
    for (int row = 0; row < 5; ++row) percents << w.model()->data(w.model()->index(row, percent)).toString();
    EXPECT_EQ(percents, QStringList({"16.67", "16.67", "16.67", "16.66", "33.33"}));
}

TEST(NasemWindow, IntakeBoxFiltersAndAppliesTheTotal) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    w.SLE_TINTAKE()->setFocus();
    QTest::keyClicks(w.SLE_TINTAKE(), "1x2,-5");
    EXPECT_EQ(w.SLE_TINTAKE()->text(), "12,5");
    QTest::keyClick(w.SLE_TINTAKE(), Qt::Key_Return);
    ASSERT_FALSE(f.host.prompts.messages.empty());
    EXPECT_EQ(f.host.prompts.last().text, "Hayvan tanımları yapılmadı...");
    // The refused total does not stay in the box: it shows what it showed before the typing.
    EXPECT_TRUE(w.SLE_TINTAKE()->text().isEmpty()) << w.SLE_TINTAKE()->text().toStdString();

    // The intake boxes are one choice; an estimate box for a described lactating cow runs its estimate.
    w.animalDialog = [](QWidget*) { return std::optional<AnimalDescription>(lactatingCow()); };
    w.HAYVAN_TANIMLARI();
    tick(w.CB_UTHIS_ESTIM1());
    EXPECT_TRUE(w.CB_UTHIS_ESTIM1()->isChecked());
    EXPECT_EQ(w.SLE_EINTBONANIM()->text(), "23.772");
    tick(w.CB_USERSPECIFIED());
    tick(w.CB_USERSPECIFIED());  // the ticked box stays ticked
    EXPECT_TRUE(w.CB_USERSPECIFIED()->isChecked());
    EXPECT_FALSE(w.CB_UTHIS_ESTIM1()->isChecked());
}

TEST(NasemWindow, AnimalDescriptionAndItsCancel) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    w.animalDialog = [](QWidget*) { return std::optional<AnimalDescription>(); };
    QTest::mouseClick(w.PBHAYTAN_button(), Qt::LeftButton);
    EXPECT_FALSE(w.ration().changed());
    EXPECT_TRUE(w.descriptionLabel(1)->text().isEmpty());
    EXPECT_FALSE(w.reportSection(1)->isEnabled());

    w.animalDialog = [](QWidget*) { return std::optional<AnimalDescription>(lactatingCow()); };
    QTest::mouseClick(w.PBHAYTAN_button(), Qt::LeftButton);
    EXPECT_EQ(w.descriptionLabel(1)->text(), QString::fromUtf8("Tipi: Gebe/Süt Veren İnek"));
    EXPECT_EQ(w.descriptionLabel(9)->text(), QString::fromUtf8("Gebelikte Gün: 0"));
    EXPECT_TRUE(w.descriptionLabel(10)->text().isEmpty());
    EXPECT_TRUE(w.reportSection(1)->isEnabled());
    EXPECT_TRUE(w.ration().VGCHANGE());
}

TEST(NasemWindow, FeedsAddedThroughThePickerAndDeletedAfterYes) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    // No library in the farm folder: the opener says so and nothing is added.
    test::ScriptedFeedPicker picker({"Arpa"});
    w.feedPicker = &picker;
    w.ADDSAMPLEFEED();
    EXPECT_EQ(w.ration().rowCount(), 0u);
    EXPECT_NE(f.host.prompts.last().text.find("dosyası yok"), std::string::npos);

    w.ration().addFeeds({feed("Arpa", 88), feed("Saman", 90), feed("Mısır", 86)});
    w.grid()->setFocus();
    w.grid()->setCurrentIndex(w.model()->index(1, kAmount));
    f.host.prompts.queue(Answer::No);
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    EXPECT_EQ(w.ration().rowCount(), 3u);
    f.host.prompts.queue(Answer::Yes);
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    ASSERT_EQ(w.ration().rowCount(), 2u);
    EXPECT_EQ(f.host.prompts.messages.back().text,
              "Hayvan tanımları henüz yapılmadı...");  // the percent step
    EXPECT_EQ(w.ration().aSampleFeeds()[1].name, "Mısır");
    EXPECT_EQ(w.model()->rowCount(), 2);
    EXPECT_EQ(w.grid()->currentIndex().row(), 1);  // the row that followed
    EXPECT_EQ(w.grid()->currentIndex().column(), kAmount);
}

TEST(NasemWindow, ClipboardKeysOfTheGrid) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    w.ration().addFeeds({feed("Arpa", 88), feed("Saman", 90)});
    ASSERT_TRUE(test::typeInto(*w.grid(), 0, kAmount, "4"));
    w.grid()->setCurrentIndex(w.model()->index(0, kAmount));
    QTest::keyClick(w.grid(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.ration().cell(0, NasemColumn::RYM_MIKT), kBlankCell);
    w.grid()->setCurrentIndex(w.model()->index(1, static_cast<int>(NasemColumn::RYM_PRIC)));
    QTest::keyClick(w.grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.ration().cell(1, NasemColumn::RYM_PRIC), "       4.00");
    // A clipboard that is no number is refused as every grid refuses it, and said.
    f.host.data.uCellClipboard = std::string("yok");
    QTest::keyClick(w.grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.ration().cell(1, NasemColumn::RYM_PRIC), "       4.00");
    EXPECT_EQ(f.host.prompts.last().text, kMismatchError);
}

TEST(NasemWindow, MissingWordPadChoosesTheReportEditor) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    w.hasWordPad = [] { return false; };
    QTest::mouseClick(w.viewerButton(NasemReportViewer::RB_WWORDPAD), Qt::LeftButton);
    EXPECT_EQ(f.host.prompts.last().text,
              "Kelime işlemci sisteminizde yok!\nŞimdi NAVO Rapor Editörüne ayarlayalım...");
    EXPECT_EQ(w.reportViewer(), NasemReportViewer::RB_OREDITOR);
    EXPECT_TRUE(w.viewerButton(NasemReportViewer::RB_OREDITOR)->isChecked());
    EXPECT_FALSE(w.viewerButton(NasemReportViewer::RB_WWORDPAD)->isChecked());
    EXPECT_FALSE(w.viewerButton(NasemReportViewer::RB_MPEN)->isChecked());
    w.hasWordPad = [] { return true; };
    QTest::mouseClick(w.viewerButton(NasemReportViewer::RB_WWORDPAD), Qt::LeftButton);
    EXPECT_EQ(w.reportViewer(), NasemReportViewer::RB_WWORDPAD);
}

TEST(NasemWindow, ClosingWithChangesAsksYesNoCancel) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    EXPECT_TRUE(w.SONKONT());  // nothing changed: no question
    EXPECT_TRUE(f.host.prompts.messages.empty());

    w.ration().addFeeds({feed("Arpa", 88)});
    ASSERT_TRUE(test::typeInto(*w.grid(), 0, kAmount, "5"));
    f.host.prompts.queue(Answer::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.host.prompts.last().text,
              "Aktif problem verileri değişti.\n\nDosyaya kaydetmek istiyor musunuz?");
    EXPECT_EQ(w.ration().rowCount(), 1u);

    // Yes, then the file name cancelled: no save made keeps the window and its changes.
    w.fileDialogs.askNewName = [] { return std::optional<QString>(); };
    f.host.prompts.queue(Answer::Yes);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.ration().rowCount(), 1u);

    w.ration().setSampleFile("/veri/ÖRNEK.NSM");
    f.host.prompts.queue(Answer::No);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(f.host.prompts.last().text,
              "ÖRNEK.NSM dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?");
    EXPECT_EQ(w.ration().rowCount(), 0u);  // the sample lists are emptied
}

// Dosya > Kapat on a changed file, for each answer to its save question: Cancel (Escape, the title bar)
// keeps the file open with its rows and saves nothing; No closes without saving; Yes saves, and a save
// that fails keeps the file open.
TEST(NasemWindow, DosyaKapatCancelKeepsTheFileNoDropsYesSaves) {
    struct Case {
        Answer answer;
        bool saveWorks;
        bool closes;
    };
    const Case cases[] = {{Answer::Cancel, true, false},
                          {Answer::No, true, true},
                          {Answer::Yes, true, true},
                          {Answer::Yes, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer) * 10 + c.saveWorks);
        Fixture f;
        NAS_SAMPLE_DWINDOW& w = f.window;
        int saves = 0;
        w.saveFile = [&](NAS_SAMPLE_DWINDOW&) {
            ++saves;
            return c.saveWorks;
        };
        w.ration().addFeeds({feed("Arpa", 88)});
        w.ration().setSampleFile("/veri/ÖRNEK.NSM");
        ASSERT_TRUE(test::typeInto(*w.grid(), 0, kAmount, "5"));
        f.host.prompts.queue(c.answer);
        f.host.runCommand(*f.host.commands().lookup(NAS_SAMPLE_DWINDOW::kOwner, "FILECLOSE"), &w);
        EXPECT_EQ(f.host.prompts.last().text,
                  "ÖRNEK.NSM dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?");
        EXPECT_EQ(f.host.prompts.last().buttons, Buttons::YesNoCancel);
        EXPECT_EQ(saves, c.answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(w.ration().sampleFile().empty(), c.closes);
        EXPECT_EQ(w.ration().rowCount(), c.closes ? 0u : 1u);
    }
}

// "Yem Maddesi Sil" in the menu bar and on the toolbar is off while a cell is edited and on again once
// the edit ends.
TEST(NasemWindow, DeleteFeedFollowsTheGridAfterAnEdit) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = f.window;
    w.ration().addFeeds({feed("Arpa", 88), feed("Mısır silajı", 35)});
    QAction* button = nullptr;
    for (QAction* a : f.toolbar.actions())
        if (a->objectName() == "DELETEFEEDING") button = a;
    ASSERT_NE(button, nullptr);
    for (int row : {0, 1}) {
        ASSERT_TRUE(test::typeInto(*w.grid(), row, kAmount, "5"));
        EXPECT_FALSE(w.grid()->isEditing());
        EXPECT_TRUE(f.on("DELETEFEEDING")) << row;
        EXPECT_TRUE(button->isEnabled()) << row;
    }
}

TEST(NasemWindow, OpensFromTheShellCommandWithTheLeftPaneHidden) {
    test::FakeWindowHost host;
    const Command* open = host.commands().find(kShellOwner, "NASEMSAMFEED");
    ASSERT_TRUE(open && open->run);
    EXPECT_TRUE(host.runCommand(*open, nullptr));
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(QString::fromStdString(host.opened[0]),
              QString::fromUtf8("NASEM-2021 Rasyon Değerlendirme Modülü"));
    EXPECT_EQ(host.shows[0], ChildShow::MaximisedFullWidth);
    auto* w = dynamic_cast<NAS_SAMPLE_DWINDOW*>(host.children.at(0).get());
    ASSERT_TRUE(w);
    const Command* help = host.commands().lookup(NAS_SAMPLE_DWINDOW::kOwner, "CONTEXTHELP");
    ASSERT_TRUE(help);
    host.runCommand(*help, w);
    EXPECT_EQ(host.help.back(), "NASEM-2021 Kullanımı");
}

}  // namespace
}  // namespace navo
