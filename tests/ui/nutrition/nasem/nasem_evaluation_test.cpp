// The working end of the NASEM evaluation window on a fake host with the shipped NASEM library: the
// run's checks, a full run with its report in the pane, the report pad beside the window, printing to
// a PDF file, the transfer into the ration problem, the ".NSM" file commands and a file named at
// start, the feed matrix and the window's keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../../windows/fake_window_host.h"
#include "../../windows/grid_typing.h"
#include "core/common/atomic_file.h"
#include "core/common/utf8_text.h"
#include "core/library/library_encipher.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_sample_file.h"
#include "core/platform/kept_file.h"
#include "shipped_nasem_library.h"
#include "support/calendar_time.h"
#include "support/dialog_fakes.h"
#include "support/file_bytes.h"
#include "support/nasem_animals.h"
#include "support/other_program.h"
#include "support/paused_save.h"
#include "support/scripted_prompter.h"
#include "ui/models/nasem_ration_model.h"
#include "ui/nutrition/nasem/nasem_matrix_view.h"
#include "ui/nutrition/nasem/nasem_window.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

constexpr int kAmount = static_cast<int>(NasemColumn::RYM_MIKT);

// The window tests' cow at 15 °C.
AnimalDescription lactatingCow() {
    AnimalDescription a = test::nasemLactatingCow();
    a.set(12, "15");
    return a;
}

// The window on a fake host whose farm holds the shipped NASEM library, inside a frame with the
// window's menu bar, so that the menu's keys reach it as they do in the shell.
struct Fixture {
    test::FakeWindowHost host;
    QWidget frame;
    QMenuBar* bar = new QMenuBar(&frame);
    QToolBar* toolbar = new QToolBar(&frame);
    NAS_SAMPLE_DWINDOW* window = new NAS_SAMPLE_DWINDOW(host, &frame);
    std::vector<std::string> triggered;

    Fixture() {
        EXPECT_EQ(test::installShippedNasemLibrary(host.libraryServers().farmFolder(), host.prompts),
                  EncipherOutcome::Enciphered);
        host.data.folders.cFarmDataFolder = host.data.dir.path() / "farmdata";
        fs::create_directories(host.data.folders.cFarmDataFolder);
        fs::create_directories(host.data.folders.reportFolder());
        auto* layout = new QVBoxLayout(&frame);
        layout->setMenuBar(bar);
        layout->addWidget(toolbar);
        layout->addWidget(window);
        const CommandActions actions =
            buildCommandMenu(host.commands(), window->menuOwner(), window->menuLayout(), bar,
                             window->toolbarLayout(), toolbar, [this](const Command& c) {
                                 triggered.push_back(c.id);
                                 // The shell's own commands need the shell: the fake host records them
                                 // instead.
                                 if (host.commands().find(window->menuOwner(), c.id))
                                     host.runCommand(c, window);
                             });
        window->menuInstalled(actions);
        window->reportClock = [] { return test::calendarTime(2026, 12, 12, 9); };
        frame.resize(1500, 900);
        frame.show();
        QApplication::processEvents();
    }

    // A described lactating cow on three feeds of the library with amounts.
    void compose() {
        window->ration().describeAnimal(lactatingCow());
        test::ScriptedFeedPicker picker(
            {"Corn silage, typical", "Corn grain dry, fine grind", "Soybean meal, expellers"});
        window->feedPicker = &picker;
        window->ADDSAMPLEFEED();
        window->feedPicker = nullptr;
        ASSERT_EQ(window->ration().rowCount(), 3u);
        ASSERT_TRUE(test::typeInto(*window->grid(), 0, kAmount, "12"));
        ASSERT_TRUE(test::typeInto(*window->grid(), 1, kAmount, "8"));
        ASSERT_TRUE(test::typeInto(*window->grid(), 2, kAmount, "4"));
    }
};

TEST(NasemEvaluation, TheRunRefusesWhatItCannotEvaluate) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    QTest::mouseClick(w.PB_GREPORT(), Qt::LeftButton);
    EXPECT_EQ(f.host.prompts.last().text, "Hayvan tanımları henüz yapılmadı...");
    w.ration().describeAnimal(lactatingCow());
    w.PB_GREPORT()->click();
    EXPECT_EQ(f.host.prompts.last().text, "Yem maddeleri seçimi henüz yapılmadı...");
    test::ScriptedFeedPicker picker({"Corn silage, typical"});
    w.feedPicker = &picker;
    w.ADDSAMPLEFEED();
    w.PB_GREPORT()->click();
    EXPECT_EQ(f.host.prompts.last().text, "Yem maddesi miktarları henüz girilmedi...");
    ASSERT_TRUE(test::typeInto(*w.grid(), 0, kAmount, "10"));
    w.PB_GREPORT()->click();
    EXPECT_EQ(f.host.prompts.last().text, "Rapor tercihleri yapılmadı!");
    EXPECT_TRUE(w.REREPORT()->toPlainText().isEmpty());
    EXPECT_FALSE(w.PBTNUTNEEDS()->isEnabled());

    // "Hepsini Seç" ticks all nine and turns into "Hepsini Kaldır", which unticks them.
    QTest::mouseClick(w.PBSECKALDIR(), Qt::LeftButton);
    EXPECT_EQ(w.RAPSECENEK(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(w.PBSECKALDIR()->text(), QString::fromUtf8("Hepsini Kaldır"));
    w.PBSECKALDIR()->click();
    EXPECT_TRUE(w.RAPSECENEK().empty());
}

TEST(NasemEvaluation, AFullRunShowsTheReportAndOffersTheTransfer) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    w.reportSection(2)->setChecked(true);
    w.RB_ADBASED()->click();  // a run begun on the as-fed basis ends on dry matter, grid included
    ASSERT_FALSE(w.ration().DMBASE());
    f.host.prompts.messages.clear();
    QTest::mouseClick(w.PB_GREPORT(), Qt::LeftButton);
    for (const auto& m : f.host.prompts.messages) ADD_FAILURE() << m.text;
    const QString report = w.REREPORT()->toPlainText();
    EXPECT_TRUE(report.contains(QString::fromUtf8("2.- Diyet Özeti (KM Esaslı)")));
    EXPECT_TRUE(report.contains(QString::fromUtf8("Tarih: 12/12/2026")));
    EXPECT_FALSE(report.contains(QString::fromUtf8("1.- Hayvan Tanımı")));
    EXPECT_TRUE(fs::exists(f.host.data.folders.reportFolder() / "NQVZ_SBIH.TXT"));
    EXPECT_TRUE(w.ration().DMBASE());
    EXPECT_TRUE(w.RB_DMBASED()->isChecked());
    ASSERT_TRUE(w.lastReport());
    EXPECT_EQ(w.requirementRows().rows.size(), 20u);
    EXPECT_EQ(w.requirementRows().lines, w.ration().aAnimalDescLines());

    // The fake host holds an open, empty ration problem: the transfer makes the rows its nutrients.
    ASSERT_TRUE(w.PBTNUTNEEDS()->isEnabled());
    QTest::mouseClick(w.PBTNUTNEEDS(), Qt::LeftButton);
    EXPECT_EQ(f.host.data.problem.nutrientCount(), 20u);
    EXPECT_EQ(f.host.data.problem.nutrientNames()[3], "NE_L");
    EXPECT_EQ(f.host.data.problem.animalDesc(), w.ration().aAnimalDescLines());

    // Printing the pane to a PDF file through the print dialog's choice.
    const fs::path pdf = f.host.data.dir.path() / "rapor.pdf";
    w.askPrinter = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    ASSERT_TRUE(w.PBYAZDIR()->isEnabled());
    w.PBYAZDIR()->click();
    EXPECT_GT(fs::file_size(pdf), 1000u);
}

// Dosya > Kapat after a run: the window shows nothing of the closed sample (neither its total intake nor
// its ticked source, description or report) and nothing of it is left to transfer into the open ration;
// a file opened afterwards is run again before its needs can be transferred.
TEST(NasemEvaluation, AClosedSampleLeavesNothingShownNorToTransfer) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    w.PBYYUZ_button()->click();
    w.reportSection(1)->setChecked(true);
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("buzagi")); };
    ASSERT_TRUE(w.FILESAVE());
    const fs::path file = w.ration().sampleFile();
    w.PB_GREPORT()->click();
    ASSERT_TRUE(w.PBTNUTNEEDS()->isEnabled());
    ASSERT_FALSE(w.SLE_TINTAKE()->text().isEmpty());
    ASSERT_TRUE(w.CB_USERSPECIFIED()->isChecked());

    f.host.prompts.messages.clear();
    ASSERT_TRUE(w.menuAction("FILECLOSE")->isEnabled());
    w.menuAction("FILECLOSE")->trigger();
    for (const auto& m : f.host.prompts.messages) ADD_FAILURE() << m.text;
    ASSERT_TRUE(w.ration().sampleFile().empty());
    EXPECT_FALSE(w.PBTNUTNEEDS()->isEnabled());
    EXPECT_FALSE(w.PBYAZDIR()->isEnabled());
    EXPECT_FALSE(w.lastReport());
    EXPECT_TRUE(w.requirementRows().rows.empty());
    EXPECT_TRUE(w.REREPORT()->toPlainText().isEmpty());
    EXPECT_EQ(w.SLE_TINTAKE()->text(), "");
    EXPECT_EQ(w.SLE_EINTBONANIM()->text(), "");
    for (QCheckBox* source : {w.CB_USERSPECIFIED(), w.CB_UTHIS_ESTIM1(), w.CB_UTHIS_ESTIM2()})
        EXPECT_FALSE(source->isChecked()) << source->objectName().toStdString();
    EXPECT_EQ(w.descriptionLabel(1)->text(), "");
    EXPECT_FALSE(w.ration().aNasemAnimalData());
    w.BMIHTIYACAKTAR();
    EXPECT_EQ(f.host.data.problem.nutrientCount(), 0u);

    // The file opened again shows its sample; its needs wait for a run of their own.
    ASSERT_TRUE(w.DOOPENFILE(file));
    EXPECT_TRUE(w.CB_USERSPECIFIED()->isChecked());
    EXPECT_FALSE(w.SLE_TINTAKE()->text().isEmpty());
    EXPECT_FALSE(w.PBTNUTNEEDS()->isEnabled());
    w.PB_GREPORT()->click();
    EXPECT_TRUE(w.PBTNUTNEEDS()->isEnabled());
}

// "Bu Tahmini Kullan" ticked before a feed is deleted: the run shows and applies the estimate of the
// ration that is left, not the one shown since the tick.
TEST(NasemEvaluation, TheRunRecomputesTheTickedEstimateAfterAFeedIsDeleted) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    w.PBYYUZ_button()->click();
    w.CB_UTHIS_ESTIM2()->click();
    const QString ticked = w.SLE_ESTINT_BON_ANIMAL_FIBER()->text();
    ASSERT_FALSE(ticked.isEmpty());
    w.grid()->setFocus();
    w.grid()->setCurrentIndex(w.model()->index(2, kAmount));
    f.host.prompts.queue(Answer::Yes);
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    ASSERT_EQ(w.ration().rowCount(), 2u);
    EXPECT_EQ(w.SLE_ESTINT_BON_ANIMAL_FIBER()->text(), ticked);  // nothing computed before the run

    // The estimate of the two feeds left, as a freshly ticked box computes it.
    test::ScriptedPrompter quiet;
    NasemSampleRation left;
    left.load(w.ration().aSampleFeeds(), true, w.ration().aNasemAnimalData(), w.ration().aAnimalDescLines(),
              {}, false);
    left.chooseIntakeSource(NasemIntakeSource::CB_USERSPECIFIED, quiet);
    left.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM2, quiet);
    const QString expected =
        QString::fromStdString(std::string(trimBlanks(left.SLE_ESTINT_BON_ANIMAL_FIBER())));
    ASSERT_NE(expected, ticked);

    w.reportSection(1)->setChecked(true);
    f.host.prompts.messages.clear();
    w.PB_GREPORT()->click();
    for (const auto& m : f.host.prompts.messages) ADD_FAILURE() << m.text;
    EXPECT_EQ(w.SLE_ESTINT_BON_ANIMAL_FIBER()->text(), expected);
    EXPECT_EQ(w.model()->footerText(kAmount), expected);
    EXPECT_TRUE(w.CB_UTHIS_ESTIM2()->isChecked());
}

TEST(NasemEvaluation, TheReportPadOpensBesideTheWindowAndAnUnwrittenReportStaysInThePane) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    w.reportSection(3)->setChecked(true);
    w.viewerButton(NasemReportViewer::RB_OREDITOR)->click();
    // A pad showing the report file that stays open (its question cancelled) stops the run first.
    const fs::path report = f.host.data.folders.reportFolder() / "NQVZ_SBIH.TXT";
    f.host.padsGiveWay = false;
    w.PB_GREPORT()->click();
    EXPECT_EQ(f.host.givenWay, std::vector<fs::path>{report});
    EXPECT_FALSE(fs::exists(report));
    EXPECT_TRUE(f.host.pads.empty());
    EXPECT_TRUE(w.requirementRows().rows.empty());

    f.host.padsGiveWay = true;
    w.PB_GREPORT()->click();  // the percent column was never filled: the amounts are the shares
    for (const auto& m : f.host.prompts.messages) ADD_FAILURE() << m.text;
    EXPECT_EQ(f.host.pads, (std::vector<PadChildren>{PadChildren::Keep}));
    EXPECT_TRUE(w.REREPORT()->toPlainText().isEmpty());  // the pad shows it, the pane keeps its text

    // The report file cannot be written: the pad would show an older report, so the pane shows it.
    fs::remove_all(f.host.data.folders.reportFolder());
    std::ofstream(f.host.data.folders.reportFolder()) << "not a folder";
    w.PB_GREPORT()->click();
    EXPECT_EQ(f.host.pads.size(), 1u);
    EXPECT_TRUE(w.REREPORT()->toPlainText().contains(QString::fromUtf8("3.- Yem Madd.")));
}

TEST(NasemEvaluation, TheSampleRationIsSavedAndOpenedAgainAlsoAtStart) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    // "Yeni..." with an empty name is a cancel: nothing is written.
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString()); };
    EXPECT_FALSE(w.FILENEW2());
    EXPECT_TRUE(w.ration().sampleFile().empty());
    // Saving without a file asks for a name and writes the file in the farm's data folder: Ctrl+K, the
    // program's save key, saves the window's own file.
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("inek.nsm")); };
    f.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
    const fs::path file = f.host.data.folders.cFarmDataFolder / "inek.NSM";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(w.ration().sampleFile(), file);
    EXPECT_FALSE(w.ration().changed());
    EXPECT_TRUE(w.windowTitle().endsWith("inek.NSM"));

    // Closing empties the window; opening the file brings the ration back.
    w.FILECLOSE();
    EXPECT_EQ(w.ration().rowCount(), 0u);
    EXPECT_FALSE(w.ration().lSampleAnimalDefined());
    ASSERT_TRUE(w.DOOPENFILE(file));
    ASSERT_EQ(w.ration().rowCount(), 3u);
    EXPECT_EQ(w.ration().aSampleFeeds()[1].name, "Corn grain dry, fine grind");
    EXPECT_EQ(w.ration().aSampleFeeds()[2].amount, "      4.000");
    EXPECT_TRUE(w.ration().lSampleAnimalDefined());
    EXPECT_EQ(w.ration().aNasemAnimalData()->item(6), "650");
    EXPECT_FALSE(w.DOOPENFILE(file));  // the open file itself

    // A wrong name is refused and the window keeps its file.
    EXPECT_FALSE(w.DOOPENFILE(f.host.data.folders.cFarmDataFolder / "X.RVD"));
    EXPECT_EQ(f.host.prompts.last().text, "X.RVD dosyası bir NAVO_Qvz 2.7 örnek rasyon dosyası değil...");
    EXPECT_EQ(w.ration().sampleFile(), file);

    // A ".NSM" named at start opens the window on it.
    openNasemWindowOn(f.host, file);
    ASSERT_EQ(f.host.children.size(), 1u);
    auto* opened = qobject_cast<NAS_SAMPLE_DWINDOW*>(f.host.children[0].get());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->ration().rowCount(), 3u);
    EXPECT_EQ(opened->ration().sampleFile(), file);
}

// Another program on the same data root keeps the window's file open and then saves it (a new file
// renamed over it, as every save makes it): the window's open is told, and its save asks by name; Hayır
// writes nothing and keeps the edit, Evet writes the window's sample.
TEST(NasemEvaluation, AnotherProgramsSaveIsWrittenOverOnlyAfterAsking) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    const fs::path file = f.host.data.folders.cFarmDataFolder / "ortak.NSM";
    KeptFile othersHold;  // held in the other program alone
    test::OtherProgram other({[&] {
                                  othersHold.keep(file, fileIdentity(file));
                                  return 0;
                              },
                              [&] { return writeFileAtomically(file, test::readFileBytes(file)) ? 0 : 1; }});
    f.compose();
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("ortak")); };
    ASSERT_TRUE(w.FILESAVE());
    ASSERT_TRUE(w.FILECLOSE());
    ASSERT_EQ(other.next(), 0);
    ASSERT_TRUE(w.DOOPENFILE(file));
    EXPECT_TRUE(
        f.host.prompts.last().text.starts_with("ortak.NSM dosyası şu anda başka bir programda da açık."));

    ASSERT_EQ(other.next(), 0);
    const std::string theirs = test::readFileBytes(file);
    ASSERT_TRUE(test::typeInto(*w.grid(), 2, kAmount, "5"));
    f.host.prompts.queue(Answer::No);
    EXPECT_FALSE(w.FILESAVE());
    EXPECT_EQ(f.host.prompts.last().text,
              "ortak.NSM dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine yazılsın mı?");
    EXPECT_EQ(test::readFileBytes(file), theirs);
    EXPECT_TRUE(w.ration().changed());
    EXPECT_EQ(w.ration().aSampleFeeds()[2].amount, "      5.000");
    EXPECT_TRUE(w.menuAction("FILESAVEAS")->isEnabled());

    f.host.prompts.queue(Answer::Yes);
    EXPECT_TRUE(w.FILESAVE());
    EXPECT_FALSE(w.ration().changed());
    const auto read = readNasemSampleFile(file);
    ASSERT_TRUE(std::holds_alternative<NasemSampleRead>(read));
    EXPECT_EQ(std::get<NasemSampleRead>(read).sample.rows[2].amount, "      5.000");
}

// "Farklı Kaydet" onto a file the user chose whose name has lower-case letters: that file is asked about
// and written over under its own name; no upper-case twin is made beside it.
TEST(NasemEvaluation, SaveAsOntoAFileInAnotherLetterCaseWritesOverItUnderItsOwnName) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    const fs::path folder = f.host.data.folders.cFarmDataFolder;
    const std::string chosen = "nasem inek – ½ ‘A’ µ°.NSM";
    ASSERT_FALSE(createNasemSampleFile(folder / chosen));
    f.compose();
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("bir")); };
    ASSERT_TRUE(w.FILESAVE());
    ASSERT_TRUE(test::typeInto(*w.grid(), 2, kAmount, "5"));
    w.fileDialogs.askSaveAsFile = [&] { return QString::fromStdString((folder / chosen).string()); };
    f.host.prompts.queue(Answer::Yes);
    ASSERT_TRUE(w.FILESAVEAS());
    EXPECT_EQ(f.host.prompts.last().text, chosen + " dosyası mevcut!\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(f.host.prompts.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(w.ration().sampleFile(), folder / chosen);
    const auto read = readNasemSampleFile(folder / chosen);
    ASSERT_TRUE(std::holds_alternative<NasemSampleRead>(read));
    EXPECT_EQ(std::get<NasemSampleRead>(read).sample.rows[2].amount, "      5.000");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (!e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bir.NSM", chosen}));
}

// "Yeni..." over a file another program has open and is saving: the question names that program; Evet
// given while its save is under way waits for that save, finds its file and asks again, and Hayır keeps
// it; nothing, an empty sample included, is written over a save the user was not asked about.
TEST(NasemEvaluation, NewOverAFileAnotherProgramIsSavingAsksAgainAfterItsSave) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    const fs::path shared = f.host.data.folders.cFarmDataFolder / "ortak.NSM";
    ASSERT_FALSE(createNasemSampleFile(shared));
    test::PausedSave other([&] {
        KeptFile theirs;
        theirs.keep(shared, fileIdentity(shared));
        test::ScriptedPrompter prompter;
        return theirs.save(prompter, [](const fs::path& t) { return writeFileAtomically(t, "onun"); }) ==
                       KeptSaveStatus::Saved
                   ? 0
                   : 1;
    });
    ASSERT_TRUE(other.waitUntilPaused());
    f.host.prompts.onMessage = [&] {
        if (f.host.prompts.messages.size() == 1) {
            other.resume();
            EXPECT_EQ(other.exitStatus(), 0);
        }
    };
    f.host.prompts.queue(Answer::Yes);
    f.host.prompts.queue(Answer::No);
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("ortak")); };
    EXPECT_FALSE(w.FILENEW2());
    ASSERT_EQ(f.host.prompts.messages.size(), 2u);
    EXPECT_EQ(
        f.host.prompts.messages[0].text,
        "ortak.NSM dosyası mevcut!\n\nortak.NSM dosyası şu anda başka bir programda açık: o programdaki "
        "değişiklikler kaybolabilir.\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(f.host.prompts.messages[1].text, "ortak.NSM dosyası mevcut!\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(test::readFileBytes(shared), "onun");
    EXPECT_TRUE(w.ration().sampleFile().empty());
}

// A file holding a body weight past its box's range (0, as an earlier build could store it): the file
// opens as stored, without a notice and unchanged, the panel shows the weight as the file holds it, and
// the run refuses it naming the box, its range and the value.
TEST(NasemEvaluation, AValuePastItsRangeInAFileOpensAsStoredAndTheRunNamesIt) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    AnimalDescription cow = lactatingCow();
    cow.set(6, "0");
    w.ration().describeAnimal(cow);
    ASSERT_EQ(w.ration().aAnimalDescLines()[3], "Canlı Ağırlık (Kg): 0");
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("eski")); };
    ASSERT_TRUE(w.FILESAVE());
    const fs::path file = w.ration().sampleFile();
    w.FILECLOSE();

    const std::size_t before = f.host.prompts.messages.size();
    ASSERT_TRUE(w.DOOPENFILE(file));
    EXPECT_EQ(f.host.prompts.messages.size(), before);
    EXPECT_FALSE(w.ration().changed());
    ASSERT_TRUE(w.ration().aNasemAnimalData());
    EXPECT_EQ(w.ration().aNasemAnimalData()->item(6), "0");
    EXPECT_EQ(w.descriptionLabel(4)->text(), "Canlı Ağırlık (Kg): 0");
    w.PBSECKALDIR()->click();
    w.PB_GREPORT()->click();
    EXPECT_EQ(f.host.prompts.last().text, "Vücut Ağırlığı (kg) 250.00 ile 1200.00 arasında olmalıdır: 0")
        << f.host.prompts.last().text;
    EXPECT_TRUE(w.REREPORT()->toPlainText().isEmpty());
}

// A calf and a heifer of an earlier build, whose dialog kept the calf's growth rate and the heifer's
// temperature closed (stored blank): each opens as stored, and its run stops with a message that names
// what is missing (the calf's sends the user to the dialog) and gives no results: no figure is guessed.
TEST(NasemEvaluation, AStoredCalfWithoutGrowthAndAStoredHeiferWithoutTemperatureAreRefused) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    w.reportSection(1)->setChecked(true);
    w.reportSection(4)->setChecked(true);
    const auto storedAndOpened = [&](const AnimalDescription& animal, const char* name) {
        w.ration().describeAnimal(animal);
        w.fileDialogs.askNewName = [name] { return std::optional<QString>(QString(name)); };
        ASSERT_TRUE(w.FILESAVE());
        const fs::path file = w.ration().sampleFile();
        w.FILECLOSE();
        ASSERT_TRUE(w.DOOPENFILE(file));
        ASSERT_EQ(w.ration().aNasemAnimalData()->items, animal.items);
    };

    const AnimalDescription calf = test::nasemAnimal(
        {{1, "Buzağı"}, {2, "Holstein"}, {3, "700.00"}, {5, "1.50"}, {6, "60.00"}, {12, "22.00"}, {19, ""}});
    storedAndOpened(calf, "buzagi");
    const std::size_t shown = f.host.prompts.messages.size();
    w.PB_GREPORT()->click();
    ASSERT_EQ(f.host.prompts.messages.size(), shown + 1);
    EXPECT_EQ(f.host.prompts.last().text, kNasemNoCalfGrowth);
    EXPECT_NE(f.host.prompts.last().text.find("Yeni Hayvan Tanımı"), std::string::npos);
    EXPECT_TRUE(w.REREPORT()->toPlainText().isEmpty());
    EXPECT_FALSE(w.PBTNUTNEEDS()->isEnabled());

    // A heifer of 90 kg, whose cold stress the temperature sets.
    AnimalDescription heifer = test::nasemAnimal({{1, "Düve"},
                                                  {2, "Holstein"},
                                                  {3, "700.00"},
                                                  {5, "3.00"},
                                                  {6, "90.00"},
                                                  {7, "3.00"},
                                                  {10, "24.00"},
                                                  {11, "0.00"},
                                                  {12, ""},
                                                  {17, "44.00"},
                                                  {19, "0.70"}});
    storedAndOpened(heifer, "duve");
    const std::size_t before = f.host.prompts.messages.size();
    w.PB_GREPORT()->click();
    ASSERT_EQ(f.host.prompts.messages.size(), before + 1);
    EXPECT_EQ(f.host.prompts.last().text,
              "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!");
    EXPECT_TRUE(w.REREPORT()->toPlainText().isEmpty());
    EXPECT_FALSE(w.PBTNUTNEEDS()->isEnabled());
}

// A "Diğer" animal described after a dry cow is saved with its own description lines, and reopened the
// frame shows the animal the report runs (a cow giving 35 kg of milk), not the dry cow before it. A file
// an earlier build wrote with the dry cow's lines beside a "Diğer" animal opens with its own lines too.
TEST(NasemEvaluation, AnOtherAnimalAfterADryCowKeepsItsOwnDescription) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    AnimalDescription dry = test::nasemLactatingCow();
    dry.set(1, "Kurudaki İnek");
    dry.set(11, "220");
    AnimalDescription other = lactatingCow();
    other.set(1, "Diğer");
    w.animalDialog = [&dry](QWidget*) { return std::optional<AnimalDescription>(dry); };
    QTest::mouseClick(w.PBHAYTAN_button(), Qt::LeftButton);
    ASSERT_EQ(w.descriptionLabel(1)->text(), QString::fromUtf8("Tipi: Kurudaki İnek"));
    w.animalDialog = [&other](QWidget*) { return std::optional<AnimalDescription>(other); };
    QTest::mouseClick(w.PBHAYTAN_button(), Qt::LeftButton);
    const std::vector<std::string> own = {"Tipi: Diğer",
                                          "Genotip: Holstein",
                                          "Yaş (ay): 50",
                                          "Canlı Ağırlık (Kg): 650",
                                          "Kondisyon Skoru (KS): 3.00",
                                          "Süt Verim. Gün (gün): 100",
                                          "Süt Verimi (Kg/gün): 35",
                                          "Süt Yağı (%): 3.80",
                                          "Gebelikte Gün: 0",
                                          "Büyüme Hızı (Kg/gün): 0"};
    EXPECT_EQ(w.ration().aAnimalDescLines(), own);

    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("diger")); };
    ASSERT_TRUE(w.FILESAVE());
    const fs::path file = w.ration().sampleFile();
    w.FILECLOSE();
    ASSERT_TRUE(w.DOOPENFILE(file));
    EXPECT_EQ(w.ration().aAnimalDescLines(), own);
    for (std::size_t i = 0; i < own.size(); ++i)
        EXPECT_EQ(w.descriptionLabel(static_cast<int>(i) + 1)->text().toStdString(), own[i]);
    w.reportSection(1)->setChecked(true);
    w.PB_GREPORT()->click();
    EXPECT_FALSE(w.REREPORT()->toPlainText().isEmpty()) << f.host.prompts.last().text;

    // The earlier build's file: the dry cow's lines beside the "Diğer" animal.
    NasemSample stored;
    stored.descLines = *nasemDescriptionLines(dry);
    stored.animal = other;
    stored.rows = {{12, "Yem", "      8.800", "     100.00", "       0.50"}};
    const fs::path earlier = f.host.data.folders.cFarmDataFolder / "ESKI.NSM";
    ASSERT_FALSE(writeNasemSampleFile(earlier, stored));
    f.host.prompts.queue(Answer::No);  // the run changed the open file: not saved
    ASSERT_TRUE(w.DOOPENFILE(earlier)) << f.host.prompts.last().text;
    EXPECT_EQ(w.ration().aAnimalDescLines(), own);
    EXPECT_EQ(w.descriptionLabel(1)->text(), QString::fromUtf8("Tipi: Diğer"));
}

// A file just written opens unchanged, also with feed names shorter than their field: closing the
// window asks nothing.
TEST(NasemEvaluation, AFileJustWrittenOpensUnchanged) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    w.ration().describeAnimal(lactatingCow());
    test::ScriptedFeedPicker picker({"Almond hulls", "Barley hay"});
    w.feedPicker = &picker;
    w.ADDSAMPLEFEED();
    w.feedPicker = nullptr;
    ASSERT_EQ(w.ration().rowCount(), 2u);
    ASSERT_TRUE(test::typeInto(*w.grid(), 0, kAmount, "3"));
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("kisa")); };
    ASSERT_TRUE(w.FILESAVE());
    const fs::path file = w.ration().sampleFile();
    w.FILECLOSE();
    ASSERT_TRUE(w.DOOPENFILE(file));
    ASSERT_EQ(w.ration().rowCount(), 2u);
    EXPECT_FALSE(w.ration().changed());
    const auto shown = f.host.prompts.messages.size();
    EXPECT_TRUE(w.SONKONT());
    EXPECT_EQ(f.host.prompts.messages.size(), shown);
}

// A file the program wrote in an earlier run, its amounts scaled to the ticked estimate by a run and its
// silage named as an older library named it: opened and closed at once it asks nothing, nor after a run
// that applies the estimate again to the amounts it already has. The library's name reaches the file
// with a save made for another reason.
TEST(NasemEvaluation, AFileJustOpenedIsNotChangedByTheLibrarysNamesNorByItsOwnEstimate) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    w.PBYYUZ_button()->click();
    w.CB_UTHIS_ESTIM2()->click();
    w.reportSection(1)->setChecked(true);
    w.PB_GREPORT()->click();
    w.fileDialogs.askNewName = [] { return std::optional<QString>(QString("ONCEKI")); };
    ASSERT_TRUE(w.FILESAVE());
    const fs::path file = w.ration().sampleFile();
    w.FILECLOSE();
    auto read = readNasemSampleFile(file);
    ASSERT_TRUE(std::holds_alternative<NasemSampleRead>(read));
    NasemSample older = std::get<NasemSampleRead>(read).sample;
    ASSERT_EQ(trimText(older.rows[0].name), "Corn silage, typical");
    older.rows[0].name = "Mısır silajı";
    ASSERT_FALSE(writeNasemSampleFile(file, older));
    f.host.data.nasemIntakeSources.clear();  // the program started again
    f.host.prompts.messages.clear();

    ASSERT_TRUE(w.DOOPENFILE(file));
    EXPECT_EQ(w.ration().cell(0, NasemColumn::RYM_NAME), "Corn silage, typical");
    EXPECT_TRUE(w.CB_UTHIS_ESTIM2()->isChecked());
    w.FILECLOSE();
    ASSERT_TRUE(w.DOOPENFILE(file));
    w.PB_GREPORT()->click();
    EXPECT_FALSE(w.REREPORT()->toPlainText().isEmpty());
    w.FILECLOSE();
    for (const auto& m : f.host.prompts.messages) ADD_FAILURE() << m.text;

    ASSERT_TRUE(w.DOOPENFILE(file));
    ASSERT_TRUE(test::typeInto(*w.grid(), 0, static_cast<int>(NasemColumn::RYM_PRIC), "1"));
    ASSERT_TRUE(w.FILESAVE());
    read = readNasemSampleFile(file);
    ASSERT_TRUE(std::holds_alternative<NasemSampleRead>(read));
    EXPECT_EQ(trimText(std::get<NasemSampleRead>(read).sample.rows[0].name), "Corn silage, typical");
}

TEST(NasemEvaluation, TheToolsCommandShowsTheFeedMatrix) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    f.compose();
    int rows = 0, columns = 0;
    QTimer::singleShot(0, [&] {
        auto* view = qobject_cast<NSM_OMAT_SHOW_WIND*>(QApplication::activeModalWidget());
        if (!view) return;
        rows = view->grid()->model()->rowCount();
        columns = view->grid()->model()->columnCount();
        view->findChild<QPushButton*>("PB_OKEY")->click();
    });
    w.menuAction("SYEMLERIGOR")->trigger();
    EXPECT_EQ(rows, 3);
    EXPECT_GT(columns, 50);
    EXPECT_EQ(w.ration().rowCount(), 3u);
}

TEST(NasemEvaluation, TheWindowsKeys) {
    Fixture f;
    NAS_SAMPLE_DWINDOW& w = *f.window;
    w.grid()->setFocus();
    QTest::keyClick(w.grid(), Qt::Key_F1);
    QTest::keyClick(w.grid(), Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(w.grid(), Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(f.triggered, (std::vector<std::string>{"HELPINDEX", "FILEEXIT", "FILEEXIT"}));
    f.triggered.clear();

    // Without feeds the clipboard keys and Delete do nothing.
    f.frame.show();
    w.show();
    for (int key : {Qt::Key_X, Qt::Key_C, Qt::Key_V}) QTest::keyClick(w.grid(), key, Qt::ControlModifier);
    QTest::keyClick(w.grid(), Qt::Key_Delete);
    EXPECT_TRUE(f.triggered.empty());
    EXPECT_TRUE(f.host.prompts.messages.empty());

    // With a cell chosen Ctrl+X cuts it and the window stays.
    f.compose();
    w.grid()->setCurrentIndex(w.model()->index(0, kAmount));
    w.grid()->setFocus();
    QTest::keyClick(w.grid(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(isBlank(w.ration().cell(0, NasemColumn::RYM_MIKT)));
    EXPECT_TRUE(w.isVisible());

    // Delete inside an open cell editor edits the cell and deletes no feed.
    w.grid()->setCurrentIndex(w.model()->index(1, kAmount));
    QTest::keyClick(w.grid(), Qt::Key_F2);
    ASSERT_TRUE(w.grid()->isEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(w.ration().rowCount(), 3u);
    EXPECT_TRUE(f.host.prompts.messages.empty());
}

}  // namespace
}  // namespace navo
