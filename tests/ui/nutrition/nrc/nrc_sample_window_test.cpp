// The NRC 2001 sample-ration window on a fake host: its fresh state, typing into the grid, the basis,
// the calf's run and section boxes, the feeds picked from the library, the file round trip, the close
// question, the transfer and printing to a PDF file.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../../reports/report_columns.h"
#include "core/common/atomic_file.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/dialogs/picker_commands.h"
#include "core/entry/nutrient_fixture.h"
#include "core/library/library_encipher.h"
#include "core/nutrition/model_memory.h"
#include "core/nutrition/nrc/nrc_sample_file.h"
#include "core/platform/kept_file.h"
#include "support/file_bytes.h"
#include "support/other_program.h"
#include "support/paused_save.h"
#include "support/scripted_prompter.h"
#include "ui/models/elided_cells.h"
#include "ui/models/frozen_columns_view.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/windows/entry_grid.h"
#include "ui/windows/fake_window_host.h"

namespace navo {
namespace {

// Picks the library's records 3 and 5.
class TwoFeeds final : public FeedPicker {
  public:
    std::vector<std::uint32_t> pickFeeds(const std::vector<LibraryFeed>&, PickerMode mode) override {
        EXPECT_EQ(mode, PickerMode::Nrc2001);
        return {3, 5};
    }
};

// The dialog's pages for a calf of 45 kg, 15 °C and 500 g/day.
Nrc2001PageValues calfPages() {
    Nrc2001PageValues v = nrc2001DefaultPages();
    v[0][Nrc2001Page1::Type] = "4";
    v[0][Nrc2001Page1::CalfWeight] = "45";
    v[0][Nrc2001Page1::CalfTemperature] = "15";
    v[0][Nrc2001Page1::Gain] = "500";
    return v;
}

// The dialog's pages for a lactating cow of 600 kg with 30 kg of milk.
Nrc2001PageValues cowPages() {
    Nrc2001PageValues v = nrc2001DefaultPages();
    v[0][Nrc2001Page1::Age] = "48";
    v[0][Nrc2001Page1::Weight] = "600";
    v[0][Nrc2001Page1::DaysPregnant] = "0";
    v[0][Nrc2001Page1::Condition] = "3";
    v[0][Nrc2001Page1::DaysInMilk] = "140";
    v[0][Nrc2001Page1::Lactation] = "3";
    v[1][Nrc2001Page2::MatureWeight] = "680";
    v[1][Nrc2001Page2::BirthWeight] = "43";
    v[1][Nrc2001Page2::MilkYield] = "30";
    v[1][Nrc2001Page2::MilkFat] = "3.5";
    v[1][Nrc2001Page2::MilkProtein] = "3.2";
    v[1][Nrc2001Page2::MilkLactose] = "4.8";
    return v;
}

class NrcSampleWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto farm = farmTablesFolder(host.data);
        std::filesystem::create_directories(farm);
        for (const char* name : {"ONRC01KUMAD.DBF", "ONRC01BMDESC.DBF"})
            std::filesystem::copy_file(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / name, farm / name);
        ASSERT_TRUE(REFMATCRYPT2(farm, host.prompts));
        host.data.folders.cFarmDataFolder = host.data.folders.cDataRoot / "Data";
        std::filesystem::create_directories(host.data.folders.cFarmDataFolder);
        window.dialogs().describeAnimal = [this](QWidget*, const Nrc2001PageValues&) { return pages; };
        window.dialogs().feedPicker = [](QWidget*) -> std::unique_ptr<FeedPicker> {
            return std::make_unique<TwoFeeds>();
        };
        window.resize(1200, 700);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void describeAndPick() {
        window.button("PBHAYTAN")->click();
        window.ORNKYMEKLE();
        ASSERT_EQ(window.ration().rowCount(), 2u);
    }
    void typeInto(int row, int column, const QString& text) {
        EntryGrid* grid = window.grid();
        grid->setFocus();
        grid->setCurrentIndex(window.model()->index(row, column));
        QTest::keyClick(grid, text.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    test::FakeWindowHost host;
    std::optional<Nrc2001PageValues> pages = calfPages();
    ORNEK_COZ_WIND window{host};
};

TEST_F(NrcSampleWindow, AFreshWindowWaitsForAnAnimal) {
    EXPECT_EQ(window.windowTitle(), "NRC-2001 Rasyon Değerlendirme Modülü");
    EXPECT_TRUE(window.dmBaseButton()->isChecked());
    EXPECT_FALSE(window.button("PBSECKALDIR")->isEnabled());
    EXPECT_FALSE(window.button("PBIAKTAR")->isEnabled());
    EXPECT_TRUE(window.report()->toPlainText().isEmpty());
    EXPECT_TRUE(test::reportColumnsLineUp(window.report()->font()));
    for (int k = 1; k <= 11; ++k) {
        EXPECT_TRUE(window.section(k)->isEnabled()) << k;
        EXPECT_FALSE(window.section(k)->isChecked()) << k;
    }
    const CommandState state = window.commandState();
    EXPECT_FALSE(state.window.sampleAnimal);
    EXPECT_FALSE(state.window.sampleFileOpen);
    // No animal: the run says so.
    window.button("PBKMTHES")->click();
    EXPECT_EQ(host.prompts.last().text, "Hayvan tanımları yapılmadı...");
}

// The group boxes' titles are bold and underlined; what they hold is not: the basis buttons are in the
// window's own font, the description lines bold without the line.
TEST_F(NrcSampleWindow, OnlyTheGroupTitlesAreUnderlined) {
    for (const char* name : {"GBESASI", "GB_HTANIMI"}) {
        const QFont title = window.findChild<QGroupBox*>(name)->font();
        EXPECT_TRUE(title.bold() && title.underline()) << name;
    }
    for (const char* name : {"RB_DMBASE", "RB_ASFEED"}) {
        const QFont f = window.findChild<QRadioButton*>(name)->font();
        EXPECT_FALSE(f.bold()) << name;
        EXPECT_FALSE(f.underline()) << name;
        EXPECT_EQ(f.pointSizeF(), window.font().pointSizeF()) << name;
    }
    const auto lines = window.findChild<QGroupBox*>("GB_HTANIMI")->findChildren<QLabel*>();
    ASSERT_FALSE(lines.isEmpty());
    for (const QLabel* line : lines) {
        EXPECT_TRUE(line->font().bold()) << line->objectName().toStdString();
        EXPECT_FALSE(line->font().underline()) << line->objectName().toStdString();
    }
}

TEST_F(NrcSampleWindow, TypedAmountsAndTheBasisSwitch) {
    describeAndPick();
    typeInto(0, RYM_MIKT, "12,5");
    EXPECT_EQ(window.ration().rows()[0][RYM_MIKT], "     12.500");
    EXPECT_EQ(window.model()->footerText(RYM_MIKT), "12.500");
    window.ration().setChanged(false);
    // A calf keeps "Hesapla" on either basis; the heading follows only for the other types.
    pages = nrc2001DefaultPages();
    window.asFedButton()->click();
    EXPECT_TRUE(window.ration().VGCHANGE());
    EXPECT_FALSE(window.ration().lDmBase());
    EXPECT_EQ(window.button("PBKMTHES")->text(), "Hesapla");
    const double dm = asNumber(window.ration().feedRows()[0][5]);
    EXPECT_EQ(window.ration().rows()[0][RYM_MIKT], roundedNumberText(12.5 / (dm / 100), 3));
}

TEST_F(NrcSampleWindow, AsFedCaptionsWithoutACalf) {
    window.asFedButton()->click();
    EXPECT_EQ(window.button("PBKMTHES")->text(), "HKT Tahmini");
    EXPECT_EQ(window.button("PBKMTYUZ")->text(), "HKT %'si");
    EXPECT_EQ(window.gridHeading()->text(), "Rasyon Listesi (HK):");
    EXPECT_TRUE(window.ration().VGCHANGE());
}

TEST_F(NrcSampleWindow, ACalfRunsAndTicksItsSections) {
    describeAndPick();
    EXPECT_EQ(window.descriptionLabel(1)->text(), "Tipi: Buzağı/Dana");
    EXPECT_TRUE(window.descriptionLabel(5)->text().isEmpty());
    EXPECT_EQ(window.button("PBKMTHES")->text(), "Hesapla");
    window.button("PBSECKALDIR")->click();
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(window.section(k)->isChecked(), k == 1 || k == 11) << k;
    EXPECT_FALSE(window.section(5)->isEnabled());
    typeInto(0, RYM_MIKT, "1");
    window.button("PBKMTHES")->click();
    EXPECT_FALSE(window.report()->toPlainText().isEmpty());
    EXPECT_TRUE(window.button("PBIAKTAR")->isEnabled());
    EXPECT_FALSE(window.aReqRows().rows.empty());
    // The calf's amounts are not rescaled.
    EXPECT_EQ(window.ration().rows()[0][RYM_MIKT], "      1.000");
}

// A calf of 45 kg on 0.3 kg of two adult feeds: what its ration leaves for growth reads "yok" in the
// report, never a negative gain or amount.
TEST_F(NrcSampleWindow, ACalfOnAFewAdultFeedsHasNoNegativeAmountForGrowth) {
    describeAndPick();
    window.button("PBSECKALDIR")->click();
    typeInto(0, RYM_MIKT, "0,15");
    typeInto(1, RYM_MIKT, "0,15");
    window.button("PBKMTHES")->click();
    const QStringList lines = window.report()->toPlainText().split('\n');
    int none = 0;
    for (const QString& line : lines) {
        if (!line.contains(QString::fromUtf8("sağlanabilir")) && !line.contains(QString::fromUtf8("mevcut")))
            continue;
        const QString value = line.section(": ", -1).trimmed();
        EXPECT_FALSE(value.startsWith('-')) << line.toStdString();
        none += value == "yok";
    }
    EXPECT_GT(none, 0);
}

TEST_F(NrcSampleWindow, TheRationProblemIsNotTouchedByPickingFeeds) {
    const auto feedsBefore = host.data.problem.feedNames().size();
    describeAndPick();
    EXPECT_EQ(host.data.problem.feedNames().size(), feedsBefore);
    EXPECT_TRUE(window.commandState().window.sampleFeeds);
}

TEST_F(NrcSampleWindow, SavedFileOpensAgainInANewWindow) {
    describeAndPick();
    typeInto(1, RYM_MIKT, "3");
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("deneme.mak"); };
    ASSERT_TRUE(window.FILESAVE());  // no file yet: a new one, the ration written into it
    const auto file = host.data.folders.cFarmDataFolder / "deneme.MAK";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(window.ration().VGCHANGE());
    EXPECT_EQ(window.windowTitle(), "NRC-2001 Rasyon Değerlendirme Modülü - deneme.MAK");

    ORNEK_COZ_WIND other(host);
    ASSERT_TRUE(other.DOOPENFILE(file));
    ASSERT_EQ(other.ration().rowCount(), 2u);
    EXPECT_EQ(other.ration().rows()[1][RYM_MIKT], "      3.000");
    EXPECT_EQ(other.descriptionLabel(2)->text(), "Canlı Ağırlık (Kg): 45");
    EXPECT_FALSE(other.ration().VGCHANGE());
    EXPECT_TRUE(other.button("PBSECKALDIR")->isEnabled());

    // A blank name makes no file and fails.
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("  "); };
    EXPECT_FALSE(window.FILENEW());
}

// Dosya > Kapat on a changed file, for each answer to its save question: Cancel (Escape, the title bar)
// keeps the file open with its changes and its bytes on disk; No closes without writing; Yes writes.
TEST_F(NrcSampleWindow, TheCloseQuestionCancelKeepsTheFileNoDropsYesSaves) {
    for (const Answer answer : {Answer::Cancel, Answer::No, Answer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        window.FILECLOSE();
        describeAndPick();
        typeInto(1, RYM_MIKT, "3");
        const std::string name = "kapat" + std::to_string(static_cast<int>(answer));
        window.dialogs().newFileName = [name](QWidget*) { return std::optional<std::string>(name); };
        ASSERT_TRUE(window.FILESAVE());
        const auto file = host.data.folders.cFarmDataFolder / (name + ".MAK");
        const std::string before = test::readFileBytes(file);
        typeInto(1, RYM_MIKT, "7");
        ASSERT_TRUE(window.ration().VGCHANGE());

        host.prompts.queue(answer);
        EXPECT_EQ(window.FILECLOSE(), answer != Answer::Cancel);
        EXPECT_EQ(host.prompts.last().text,
                  name + ".MAK dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?");
        EXPECT_EQ(host.prompts.last().buttons, Buttons::YesNoCancel);
        EXPECT_EQ(test::readFileBytes(file) == before, answer != Answer::Yes);
        EXPECT_EQ(window.ration().rowCount(), answer == Answer::Cancel ? 2u : 0u);
        if (answer != Answer::Cancel) continue;
        EXPECT_TRUE(window.ration().VGCHANGE());
        EXPECT_EQ(window.ration().rows()[1][RYM_MIKT], "      7.000");
        EXPECT_EQ(window.windowTitle(),
                  QString::fromStdString("NRC-2001 Rasyon Değerlendirme Modülü - " + name + ".MAK"));
        // Opening another file is cancelled with it: the window stays on its file.
        host.prompts.queue(Answer::Cancel);
        const auto other = host.data.folders.cFarmDataFolder / "baska.MAK";
        std::filesystem::copy_file(file, other);
        EXPECT_FALSE(window.DOOPENFILE(other));
        EXPECT_EQ(window.ration().rows()[1][RYM_MIKT], "      7.000");
        std::filesystem::remove(other);
        host.prompts.queue(Answer::No);
    }
}

// A file that is opened and only looked at (clicks into the grid, an editor opened and left, the
// basis button already chosen, help) closes without a question.
TEST_F(NrcSampleWindow, AnUntouchedFileClosesWithoutAQuestion) {
    describeAndPick();
    typeInto(0, RYM_MIKT, "4,25");
    typeInto(1, RYM_MIKT, "3");
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("bakilan"); };
    ASSERT_TRUE(window.FILESAVE());
    const auto file = host.data.folders.cFarmDataFolder / "bakilan.MAK";

    ORNEK_COZ_WIND other(host);
    other.resize(1200, 700);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ASSERT_TRUE(other.DOOPENFILE(file));
    EntryGrid* grid = other.grid();
    for (int column : {RYM_NAME, RYM_MIKT, RYM_PERC, RYM_PRIC}) {
        const QRect cell = grid->visualRect(other.model()->index(0, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    }
    other.dmBaseButton()->click();
    other.CONTEXTHELP();
    EXPECT_FALSE(other.ration().VGCHANGE());
    const auto shown = host.prompts.messages.size();
    EXPECT_TRUE(other.close());
    EXPECT_EQ(host.prompts.messages.size(), shown);
}

TEST_F(NrcSampleWindow, SaveAsCopiesAnUnchangedFileAndWritesAChangedOne) {
    describeAndPick();
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("bir"); };
    ASSERT_TRUE(window.FILESAVE());
    const auto folder = host.data.folders.cFarmDataFolder;
    // Unchanged: the file is copied and the copy opened.
    window.dialogs().saveFileAs = [&folder](QWidget*, const std::filesystem::path&) {
        return folder / "kopya.mak";
    };
    window.FILESAVEAS();
    ASSERT_TRUE(std::filesystem::exists(folder / "KOPYA.MAK"));
    EXPECT_EQ(window.windowTitle(), "NRC-2001 Rasyon Değerlendirme Modülü - KOPYA.MAK");
    // Onto itself: refused with the status text.
    window.dialogs().saveFileAs = [&folder](QWidget*, const std::filesystem::path&) {
        return folder / "KOPYA.MAK";
    };
    EXPECT_FALSE(window.FILESAVEAS());
    EXPECT_EQ(host.status.back(), "Açık dosyayı kendi üzerine kaydetme teşbbüsü...");
    // Changed: the new file is written whole, the old one keeps its content; an existing target is
    // asked about first and only replaced by the finished file.
    window.ration().setCell(0, RYM_MIKT, "      7.000");
    ASSERT_FALSE(createSampleFile(folder / "YEDEK.MAK"));
    window.dialogs().saveFileAs = [&folder](QWidget*, const std::filesystem::path&) {
        return folder / "yedek";
    };
    host.prompts.queue(Answer::Yes);
    ASSERT_TRUE(window.FILESAVEAS());
    EXPECT_EQ(host.prompts.last().text, "YEDEK.MAK dosyası mevcut!\n\nÜzerine yazılsın mı?");
    EXPECT_TRUE(window.windowTitle().startsWith("NAVO_Qvz 2.7 - "));
    EXPECT_EQ(std::get<SampleFileContent>(readSampleFile(folder / "YEDEK.MAK")).rows[0][RYM_MIKT],
              "      7.000");
    EXPECT_EQ(std::get<SampleFileContent>(readSampleFile(folder / "KOPYA.MAK")).rows[0][RYM_MIKT],
              kBlankCell);
}

// "Farklı Kaydet" onto a file the user chose whose name has lower-case letters (the safe upper-case form
// of the chosen name is another name): that file is asked about and written over under its own name,
// whether the window's ration is written (changed) or its file copied (unchanged); no twin is made.
TEST_F(NrcSampleWindow, SaveAsOntoAFileInAnotherLetterCaseWritesOverItUnderItsOwnName) {
    describeAndPick();
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("bir"); };
    ASSERT_TRUE(window.FILESAVE());
    const auto folder = host.data.folders.cFarmDataFolder;
    const std::string written = "NRC inek – ½ ‘A’ µ°.MAK", copied = "nrc kopya.MAK";
    for (const std::string& name : {written, copied}) ASSERT_FALSE(createSampleFile(folder / name));

    typeInto(1, RYM_MIKT, "3");
    window.dialogs().saveFileAs = [&](QWidget*, const std::filesystem::path&) { return folder / written; };
    host.prompts.queue(Answer::No);
    EXPECT_FALSE(window.FILESAVEAS());
    EXPECT_EQ(host.prompts.last().text, written + " dosyası mevcut!\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(host.prompts.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_TRUE(std::get<SampleFileContent>(readSampleFile(folder / written)).rows.empty());
    host.prompts.queue(Answer::Yes);
    ASSERT_TRUE(window.FILESAVEAS());
    EXPECT_EQ(window.sampleFile(), folder / written);
    EXPECT_EQ(std::get<SampleFileContent>(readSampleFile(folder / written)).rows[1][RYM_MIKT], "      3.000");

    window.dialogs().saveFileAs = [&](QWidget*, const std::filesystem::path&) { return folder / copied; };
    host.prompts.queue(Answer::Yes);
    ASSERT_TRUE(window.FILESAVEAS());
    EXPECT_EQ(host.prompts.last().text, copied + " dosyası mevcut!\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(window.sampleFile(), folder / copied);
    EXPECT_EQ(std::get<SampleFileContent>(readSampleFile(folder / copied)).rows.size(), 2u);

    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (!e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"NRC inek – ½ ‘A’ µ°.MAK", "bir.MAK", "nrc kopya.MAK"}));
}

// "Yeni..." over a file another program has open asks first, naming that program (Hayır the default,
// nothing written); Evet replaces the file under its save hold with the new one.
TEST_F(NrcSampleWindow, NewOverAFileAnotherProgramHasOpenAsksNamingIt) {
    const auto file = host.data.folders.cFarmDataFolder / "ortak.MAK";
    ASSERT_FALSE(createSampleFile(file));
    KeptFile othersHold;  // held in the other program alone
    test::OtherProgram other({[&] {
        othersHold.keep(file, fileIdentity(file));
        return 0;
    }});
    ASSERT_EQ(other.next(), 0);
    describeAndPick();
    const std::string before = test::readFileBytes(file);
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("ortak"); };
    host.prompts.queue(Answer::No);
    EXPECT_FALSE(window.FILENEW());
    EXPECT_EQ(
        host.prompts.last().text,
        "ortak.MAK dosyası mevcut!\n\nortak.MAK dosyası şu anda başka bir programda açık: o programdaki "
        "değişiklikler kaybolabilir.\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(host.prompts.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(test::readFileBytes(file), before);
    EXPECT_FALSE(window.sampleFile());

    host.prompts.queue(Answer::Yes);
    ASSERT_TRUE(window.FILENEW());
    EXPECT_EQ(window.sampleFile(), file);
    EXPECT_EQ(std::get<SampleFileContent>(readSampleFile(file)).rows.size(), 2u);
}

// "Yeni..." over another file while the window's own file holds changes: İptal at the open file's save
// question stops the command before anything is written, so the file there and the open one stay as they
// were.
TEST_F(NrcSampleWindow, NewOverAFileStopsBeforeWritingWhenTheOpenFilesQuestionIsCancelled) {
    const auto other = host.data.folders.cFarmDataFolder / "diger.MAK";
    std::ofstream(other, std::ios::binary) << "kullanicinin dosyasi";
    describeAndPick();
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("acik"); };
    ASSERT_TRUE(window.FILESAVE());
    typeInto(1, RYM_MIKT, "3");
    const auto open = window.sampleFile();
    ASSERT_TRUE(open);
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("diger"); };
    host.prompts.queue(Answer::Yes);     // write over diger.MAK
    host.prompts.queue(Answer::Cancel);  // the open file's save question
    EXPECT_FALSE(window.FILENEW());
    EXPECT_EQ(test::readFileBytes(other), "kullanicinin dosyasi");
    EXPECT_EQ(window.sampleFile(), open);
}

// Another program on the same data root keeps the window's file open and then saves it (a new file
// renamed over it, as every save makes it): the window's open is told, and its save asks by name; Hayır
// writes nothing and keeps the edit, Evet writes the window's ration, and the next save is its own.
TEST_F(NrcSampleWindow, AnotherProgramsSaveIsWrittenOverOnlyAfterAsking) {
    const auto file = host.data.folders.cFarmDataFolder / "ortak.MAK";
    KeptFile othersHold;  // held in the other program alone
    test::OtherProgram other({[&] {
                                  othersHold.keep(file, fileIdentity(file));
                                  return 0;
                              },
                              [&] { return writeFileAtomically(file, test::readFileBytes(file)) ? 0 : 1; }});
    describeAndPick();
    typeInto(1, RYM_MIKT, "3");
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("ortak"); };
    ASSERT_TRUE(window.FILESAVE());
    ASSERT_TRUE(window.FILECLOSE());
    ASSERT_EQ(other.next(), 0);
    ASSERT_TRUE(window.DOOPENFILE(file));
    EXPECT_TRUE(
        host.prompts.last().text.starts_with("ortak.MAK dosyası şu anda başka bir programda da açık."));

    ASSERT_EQ(other.next(), 0);
    const std::string theirs = test::readFileBytes(file);
    typeInto(1, RYM_MIKT, "7");
    host.prompts.queue(Answer::No);
    EXPECT_FALSE(window.FILESAVE());
    EXPECT_EQ(host.prompts.last().text,
              "ortak.MAK dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine yazılsın mı?");
    EXPECT_EQ(host.prompts.last().buttons, Buttons::YesNoDefaultNo);
    EXPECT_EQ(test::readFileBytes(file), theirs);
    EXPECT_TRUE(window.ration().VGCHANGE());
    EXPECT_EQ(window.ration().rows()[1][RYM_MIKT], "      7.000");
    EXPECT_TRUE(window.commandState().window.sampleFileOpen);  // "Farklı Kaydet" stays at hand

    host.prompts.queue(Answer::Yes);
    EXPECT_TRUE(window.FILESAVE());
    EXPECT_EQ(std::get<SampleFileContent>(readSampleFile(file)).rows[1][RYM_MIKT], "      7.000");
    const auto asked = host.prompts.messages.size();
    typeInto(1, RYM_MIKT, "8");
    EXPECT_TRUE(window.FILESAVE());
    EXPECT_EQ(host.prompts.messages.size(), asked);
}

// Another program's save of the window's file, stopped between its check and its rename: the window's
// save is refused by name and writes nothing, keeping the edit; once the other save is done, the
// window's save asks, and Hayır keeps the other program's file.
TEST_F(NrcSampleWindow, ASaveDuringAnotherProgramsSaveIsRefusedByName) {
    const auto file = host.data.folders.cFarmDataFolder / "ortak.MAK";
    describeAndPick();
    typeInto(1, RYM_MIKT, "3");
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("ortak"); };
    ASSERT_TRUE(window.FILESAVE());
    test::PausedSave other([&] {
        KeptFile theirs;
        theirs.keep(file, fileIdentity(file));
        test::ScriptedPrompter prompter;
        const auto rewrite = [&](const std::filesystem::path& t) {
            return writeFileAtomically(t, test::readFileBytes(file));
        };
        return theirs.save(prompter, rewrite) == KeptSaveStatus::Saved ? 0 : 1;
    });
    ASSERT_TRUE(other.waitUntilPaused());
    const std::string before = test::readFileBytes(file);
    typeInto(1, RYM_MIKT, "7");
    EXPECT_FALSE(window.FILESAVE());
    EXPECT_TRUE(
        host.prompts.last().text.starts_with("ortak.MAK dosyası şu anda başka bir programda kaydediliyor."));
    EXPECT_EQ(test::readFileBytes(file), before);
    EXPECT_TRUE(window.ration().VGCHANGE());

    other.resume();
    ASSERT_EQ(other.exitStatus(), 0) << "the other program's save is done";
    const std::string theirs = test::readFileBytes(file);
    host.prompts.queue(Answer::No);
    EXPECT_FALSE(window.FILESAVE());
    EXPECT_EQ(host.prompts.last().text,
              "ortak.MAK dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine yazılsın mı?");
    EXPECT_EQ(test::readFileBytes(file), theirs);
    EXPECT_EQ(window.ration().rows()[1][RYM_MIKT], "      7.000");
}

TEST_F(NrcSampleWindow, CancelOnTheCloseQuestionKeepsTheWindow) {
    describeAndPick();
    host.prompts.queue(Answer::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(host.prompts.last().text,
              "Aktif problem verileri değişti.\n\nDosyaya kaydetmek istiyor musunuz?");
    host.prompts.queue(Answer::No);
    EXPECT_TRUE(window.close());
}

// The requirements of the last run go into the open ration through the program's transfer.
TEST_F(NrcSampleWindow, TransferAsksBeforeReplacingLimitsAndReplacesASetOfTwo) {
    host.data.problem.replaceData(test::nutrientRation(
        {{"KMT", "Kg/Gün", "18"}, {"NE_L", "Mcal/Gün", "", "30", "35"}, {"HP", "g/Gün"}}, {{"Arpa", "5"}}));
    describeAndPick();
    typeInto(0, RYM_MIKT, "1");
    window.button("PBKMTHES")->click();
    ASSERT_TRUE(window.button("PBIAKTAR")->isEnabled());
    std::string kmt;
    for (const auto& row : window.aReqRows().rows)
        if (trimText(row.name) == "KMT") kmt = row.fixed;
    ASSERT_FALSE(kmt.empty());

    // Without limits the rows go in by name without a question.
    host.data.problem.replaceData(
        test::nutrientRation({{"KMT", "Kg/Gün"}, {"NE_L", "Mcal/Gün"}, {"KM", "%"}}, {{"Arpa", "5"}}));
    const std::size_t questions = host.prompts.messages.size();
    window.button("PBIAKTAR")->click();
    EXPECT_EQ(host.data.problem.nutrientCell(0, NutrientColumn::Fixed), kmt);
    for (std::size_t i = questions; i < host.prompts.messages.size(); ++i)
        EXPECT_NE(host.prompts.messages[i].kind, MessageKind::Question);
    host.data.problem.replaceData(test::nutrientRation(
        {{"KMT", "Kg/Gün", "18"}, {"NE_L", "Mcal/Gün", "", "30", "35"}, {"HP", "g/Gün"}}, {{"Arpa", "5"}}));

    // The ration holds limits: the question comes first, and No changes nothing.
    host.prompts.queue(Answer::No);
    window.button("PBIAKTAR")->click();
    EXPECT_EQ(host.data.problem.nutrientCell(0, NutrientColumn::Fixed), test::num("18"));
    host.prompts.queue(Answer::Yes);
    window.button("PBIAKTAR")->click();
    EXPECT_EQ(host.data.problem.nutrientCell(0, NutrientColumn::Fixed), kmt);
    EXPECT_EQ(host.data.problem.nutrientCell(1, NutrientColumn::Lower), kBlankCell);
    EXPECT_EQ(host.data.problem.animalDesc(), window.ration().aAniDescLines());

    // Two nutrient rows are no set: the rows become the nutrients and the feeds go, with the notice.
    host.data.problem.replaceData(
        test::nutrientRation({{"KMT", "Kg/Gün"}, {"NE_L", "Mcal/Gün"}}, {{"Arpa", "5"}}));
    host.prompts.queue(Answer::Yes);
    window.button("PBIAKTAR")->click();
    EXPECT_EQ(host.data.problem.nutrientCount(), window.aReqRows().rows.size());
    EXPECT_TRUE(host.data.problem.feedNames().empty());
    EXPECT_NE(host.prompts.last().text.find("Yem maddelerini yeniden ekleyiniz..."), std::string::npos);
}

// Describing the sample's animal transfers nothing: the dialog starts from the ration's NRC 2001 animal
// (the window has none of its own yet), keeps what it confirms as its own, and leaves the ration's record
// and changed flag as they were; the transfer of the sample's rows records its animal with them.
TEST_F(NrcSampleWindow, TheRationRecordsTheSampleAnimalOnlyWithItsRows) {
    RationData data =
        test::nutrientRation({{"KMT", "Kg/Gün"}, {"NE_L", "Mcal/Gün"}, {"KM", "%"}}, {{"Arpa", "5"}});
    data.modelInputs.cRequirementSystem = "NRC_DC_01";
    data.modelInputs.aNrc01PageInputs = nrc2001Remembered(cowPages());
    const ModelInputs record = data.modelInputs;
    host.data.problem.replaceData(data);
    Nrc2001PageValues offered;
    window.dialogs().describeAnimal = [&](QWidget*, const Nrc2001PageValues& remembered) {
        offered = remembered;
        return pages;
    };
    describeAndPick();
    EXPECT_EQ(offered, record.aNrc01PageInputs);
    EXPECT_EQ(host.data.problem.modelInputs(), record);
    EXPECT_FALSE(host.data.problem.anyDataChanged());
    EXPECT_EQ(host.data.reportModelInputs.aNrc01PageInputs, nrc2001Remembered(calfPages()));
    window.button("PBHAYTAN")->click();  // now from its own calf
    EXPECT_EQ(offered, nrc2001Remembered(calfPages()));

    typeInto(0, RYM_MIKT, "1");
    window.button("PBKMTHES")->click();
    ASSERT_TRUE(window.button("PBIAKTAR")->isEnabled());
    window.button("PBIAKTAR")->click();
    EXPECT_EQ(host.data.problem.modelInputs().cRequirementSystem, "NRC_DC_01");
    EXPECT_EQ(host.data.problem.modelInputs().aNrc01PageInputs, nrc2001Remembered(calfPages()));
    EXPECT_TRUE(host.data.problem.lModelInputsChanged());
}

// A sample whose animal was read from its .MAK file: the dialog's pages of that animal are not known.
// Its transfer replaces the ration's NRC 2001 cow with an animal without pages, which the file keeps as
// such, and the ration's dialog then offers the last animal a report (here the window's description)
// confirmed, not the cow the ration held before.
TEST_F(NrcSampleWindow, ASampleReadFromItsFileLeavesTheRationsDialogTheLastReportsAnimal) {
    describeAndPick();
    typeInto(0, RYM_MIKT, "1");
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("buzagi.mak"); };
    ASSERT_TRUE(window.FILESAVE());

    RationData data =
        test::nutrientRation({{"KMT", "Kg/Gün"}, {"NE_L", "Mcal/Gün"}, {"KM", "%"}}, {{"Arpa", "5"}});
    data.modelInputs.cRequirementSystem = "NRC_DC_01";
    data.modelInputs.aNrc01PageInputs = nrc2001Remembered(cowPages());
    host.data.problem.replaceData(data);
    ORNEK_COZ_WIND other(host);
    ASSERT_TRUE(other.DOOPENFILE(host.data.folders.cFarmDataFolder / "buzagi.MAK"));
    other.button("PBKMTHES")->click();
    ASSERT_TRUE(other.button("PBIAKTAR")->isEnabled());
    other.button("PBIAKTAR")->click();

    const ModelInputs& record = host.data.problem.modelInputs();
    EXPECT_EQ(record.cRequirementSystem, "NRC_DC_01");
    EXPECT_EQ(record.aNrc01PageInputs, (std::array<std::vector<std::string>, 3>{}));
    EXPECT_EQ(nrc2001OfferedPages(ModelMode::Rows, record, host.data.reportModelInputs),
              nrc2001Remembered(calfPages()));
}

// An INRA ration is open: the NRC rows are refused before any question, and its limits stay.
TEST_F(NrcSampleWindow, TransferIntoAnInraRationIsRefused) {
    host.data.problem.replaceData(test::nutrientRation(
        {{"KMT", "Kg/Gün", "18"}, {"UFL", "UFL/Gün", "", "15", "17"}, {"PDI", "g/Gün", "", "1500"}},
        {{"Arpa", "5"}}, navo::NutrientSystem::Inra));
    describeAndPick();
    typeInto(0, RYM_MIKT, "1");
    window.button("PBKMTHES")->click();
    ASSERT_TRUE(window.button("PBIAKTAR")->isEnabled());
    const std::size_t before = host.prompts.messages.size();
    window.button("PBIAKTAR")->click();
    ASSERT_EQ(host.prompts.messages.size(), before + 1);
    EXPECT_EQ(host.prompts.last().text,
              "Açık rasyon INRA besin maddesi sistemini kullanıyor; NRC ihtiyaçları bu rasyona aktarılamaz.\n"
              "Rasyon değiştirilmedi.");
    EXPECT_EQ(host.data.problem.nutrientCell(0, NutrientColumn::Fixed), test::num("18"));
    EXPECT_EQ(host.data.problem.nutrientCell(1, NutrientColumn::Lower), test::num("15"));
    EXPECT_EQ(host.data.problem.nutrientCell(2, NutrientColumn::Lower), test::num("1500"));
    EXPECT_EQ(host.data.problem.feedNames().size(), 1u);
}

// The footer under the grid shows the totals and the intake "KMT Tahmini" writes, each under its column,
// and no amount the grid shows is cut off after feeds are picked and amounts typed.
TEST_F(NrcSampleWindow, TheFooterStandsUnderItsColumnsAndEveryTextFits) {
    pages = cowPages();
    describeAndPick();
    EntryGrid* grid = window.grid();
    GridFooter* footer = grid->footer();
    ASSERT_TRUE(footer->isVisible());
    EXPECT_GE(footer->geometry().top(), grid->geometry().bottom());
    EXPECT_EQ(footer->geometry().left(), grid->geometry().left());
    EXPECT_EQ(footer->text(RYM_NAME), "Toplam:");
    typeInto(0, RYM_MIKT, "12345,5");
    typeInto(1, RYM_MIKT, "3");
    EXPECT_EQ(footer->text(RYM_MIKT), "12348.500");
    window.button("PBYYUZ")->click();    // the shares of the total
    window.button("PBKMTHES")->click();  // "KMT Tahmini": the predicted intake becomes the total
    EXPECT_NE(footer->text(RYM_MIKT), "12348.500") << host.prompts.last().text;
    EXPECT_FALSE(footer->text(RYM_MIKT).isEmpty());
    EXPECT_EQ(test::elidedCells(*grid), std::vector<std::string>{});
    EXPECT_EQ(test::cutFooters(
                  *grid, [footer](int c) { return footer->text(c); }, footer->font()),
              std::vector<std::string>{});
}

TEST_F(NrcSampleWindow, PrintingToPdfWritesAFile) {
    const auto pdf = host.data.folders.cDataRoot / "rapor.pdf";
    window.report()->setPlainText("NRC 2001\nrapor");
    window.dialogs().choosePrinter = [&pdf](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
    window.FILEPRINT();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

// "% 100" over five feeds whose shares rounded one by one would add up to 100.01: the percents are
// rounded together and the footer reads 100.00.
TEST_F(NrcSampleWindow, TheHundredCommandsSharesAddUpToAHundred) {
    describeAndPick();
    std::vector<SampleFeedRow> more = window.ration().feedRows();
    more.push_back(more.front());
    window.ration().addFeeds(std::move(more));
    ASSERT_EQ(window.ration().rowCount(), 5u);
    const char* const amounts[] = {"1", "1", "1", "1", "2"};
    for (int row = 0; row < 5; ++row) typeInto(row, RYM_MIKT, amounts[row]);
    EXPECT_EQ(window.grid()->footer()->text(RYM_MIKT), "6.000");
    window.button("PBYYUZ")->click();
    EXPECT_EQ(window.grid()->footer()->text(RYM_PERC), "100.00");
    QStringList percents;
    for (int row = 0; row < 5; ++row) percents << window.model()->index(row, RYM_PERC).data().toString();
    EXPECT_EQ(percents, QStringList({"16.67", "16.67", "16.67", "16.66", "33.33"}));
}

TEST_F(NrcSampleWindow, ANewTotalIsSpreadByTheShares) {
    describeAndPick();
    window.ration().setCell(0, RYM_MIKT, "      5.000");
    window.ration().setCell(1, RYM_MIKT, "      5.000");
    window.button("PBYYUZ")->click();
    window.ration().setChanged(false);
    window.dialogs().totalAmount = [](QWidget*) { return std::optional<std::string>("20.000"); };
    window.button("PBTMDEGIS")->click();
    EXPECT_EQ(window.ration().rows()[0][RYM_MIKT], "     10.000");
    EXPECT_EQ(window.ration().amountFooter(), "     20.000");
    EXPECT_TRUE(window.ration().VGCHANGE());

    // The dialog itself: the number normalised as the edit loses the focus, letters keep it open.
    TOP_DEGISTIR_WIN dialog(&window);
    dialog.show();
    dialog.edit()->setText("12,5");
    dialog.PBTAMAM();
    EXPECT_EQ(dialog.STOTMIKT(), "12.500");
    // Letters, a second point, a whole part too long for the total or a pasted sign keep it open with a
    // message naming the box (as no number, or with its range), never cut nor taken without the sign.
    for (const char* refused : {"abc", "1.2.3", "123456789012", "-3", "0"}) {
        TOP_DEGISTIR_WIN letters(&window);
        letters.setPrompter(&host.prompts);
        letters.show();
        letters.edit()->setText(refused);
        letters.PBTAMAM();
        EXPECT_TRUE(letters.isVisible()) << refused;
        EXPECT_TRUE(letters.STOTMIKT().empty()) << refused;
        EXPECT_EQ(letters.edit()->text(), refused);
        EXPECT_EQ(host.prompts.last().text,
                  std::string(isMalformedNumber(refused)
                                  ? "Toplam miktar (kg/gün) bir sayı olmalıdır: "
                                  : "Toplam miktar (kg/gün) 0.001 ile 99999.000 arasında olmalıdır: ") +
                      refused);
    }
}

// A new total that the shares cannot take (they were never computed): the footer is the sum of the
// amounts again, so "% 100" gives shares of 100 %, also in the saved file.
TEST_F(NrcSampleWindow, ARefusedNewTotalLeavesTheSumOfTheAmountsInTheFooter) {
    for (const char* button : {"PBKMTHES", "PBTMDEGIS"}) {
        SCOPED_TRACE(button);
        window.FILECLOSE();
        pages = cowPages();
        describeAndPick();
        typeInto(0, RYM_MIKT, "25");
        typeInto(1, RYM_MIKT, "4,5");
        window.dialogs().totalAmount = [](QWidget*) { return std::optional<std::string>("21.824"); };
        window.button(button)->click();
        EXPECT_EQ(host.prompts.last().text, kCompletePercents);
        EXPECT_EQ(window.model()->footerText(RYM_MIKT), "29.500");
        EXPECT_EQ(window.ration().rows()[0][RYM_MIKT], "     25.000");

        window.button("PBYYUZ")->click();
        EXPECT_EQ(window.model()->footerText(RYM_PERC), "100.00");
        EXPECT_EQ(window.ration().rows()[0][RYM_PERC], "      84.75");
        EXPECT_EQ(window.ration().rows()[1][RYM_PERC], "      15.25");
        window.dialogs().newFileName = [button](QWidget*) { return std::optional<std::string>(button); };
        ASSERT_TRUE(window.FILESAVE());
        const auto saved = readSampleFile(host.data.folders.cFarmDataFolder / (std::string(button) + ".MAK"));
        EXPECT_EQ(std::get<SampleFileContent>(saved).rows[1][RYM_PERC], "      15.25");
    }
}

// The daily cost is that of the amounts shown, whichever way an amount changes.
TEST_F(NrcSampleWindow, TheCostFollowsEveryChangeOfAnAmount) {
    describeAndPick();
    typeInto(0, RYM_PRIC, "10");
    typeInto(1, RYM_PRIC, "2");
    typeInto(1, RYM_MIKT, "1");
    const auto cost = [this] { return window.model()->footerText(RYM_PRIC).toStdString(); };
    const auto expected = [this] {
        const auto& r = window.ration();
        return trimText(CALCTOTPRIC(r.rows(), r.dryMatter(), r.lDmBase()));
    };
    const std::string second = cost();
    ASSERT_FALSE(second.empty());
    typeInto(0, RYM_MIKT, "4,5");
    EXPECT_EQ(cost(), expected());
    EXPECT_NE(cost(), second);
    const std::string typed = cost();
    typeInto(0, RYM_MIKT, "9");
    EXPECT_EQ(cost(), expected());
    EXPECT_NE(cost(), typed);
    const std::string nine = cost();

    window.grid()->setCurrentIndex(window.model()->index(0, RYM_MIKT));
    window.CUT();
    EXPECT_EQ(cost(), second);
    window.PASTE();
    EXPECT_EQ(cost(), nine);
    QTest::keyClick(window.grid(), Qt::Key_Delete);
    EXPECT_EQ(window.ration().rows()[0][RYM_MIKT], kBlankCell);
    EXPECT_EQ(cost(), second);
}

TEST_F(NrcSampleWindow, TheMatrixViewerShowsTheChosenFeedsByNutrient) {
    describeAndPick();
    OMAT_SHOW_WIND viewer(&window, host, window.ration().feedRows());
    GridTableModel* m = viewer.model();
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_GT(m->columnCount(), 60);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "\nYem Maddesi Adı");
    EXPECT_TRUE(m->headerData(5, Qt::Horizontal).toString().startsWith("DM,\n"));
    EXPECT_FALSE(m->flags(m->index(0, 6)) & Qt::ItemIsEditable);
    EXPECT_EQ(test::elidedCells(*viewer.findChild<QTableView*>("BROWSER")), std::vector<std::string>{});
}

// Code and name stay in view over some sixty nutrient columns; records 1, 3, ... are grey; the viewer
// opens on the first feed's name.
TEST_F(NrcSampleWindow, TheMatrixViewerKeepsCodeAndNameAndGreysTheOddRecords) {
    describeAndPick();
    OMAT_SHOW_WIND viewer(&window, host, window.ration().feedRows());
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    auto* grid = viewer.findChild<FrozenColumnsView*>("BROWSER");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->frozenColumns(), 2);
    EXPECT_EQ(grid->currentIndex(), viewer.model()->index(0, 1));
    grid->scrollTo(viewer.model()->index(0, viewer.model()->columnCount() - 1));
    ASSERT_GT(grid->horizontalScrollBar()->value(), 0);
    QTableView* frozen = grid->frozenView();
    EXPECT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_FALSE(frozen->isColumnHidden(1));
    EXPECT_TRUE(frozen->isColumnHidden(2));
    EXPECT_EQ(frozen->width(), grid->columnWidth(0) + grid->columnWidth(1));
    const QColor grey(128, 128, 128);
    for (int c : {0, 1, 30}) {
        const QVariant first = viewer.model()->index(0, c).data(Qt::BackgroundRole);
        EXPECT_EQ(first.value<QBrush>().color(), grey) << c;
        EXPECT_FALSE(viewer.model()->index(1, c).data(Qt::BackgroundRole).isValid()) << c;
    }
    EXPECT_FALSE(grid->alternatingRowColors());
}

// A file of an earlier build holding a body weight of 0: it opens as stored, without a notice and
// unchanged, the panel shows the weight as the file holds it, and the run names the field, a dry cow's
// range and the value in a warning, and gives no report.
TEST_F(NrcSampleWindow, AValuePastItsRangeInAFileOpensAsStoredAndTheRunNamesIt) {
    describeAndPick();
    typeInto(0, RYM_MIKT, "8");
    typeInto(1, RYM_MIKT, "3");
    std::vector<Nrc2001Element> cow(23, std::string{});
    const std::pair<std::size_t, const char*> items[] = {
        {1, "Dry Cow"}, {2, "48"},         {3, "0"},     {4, "0"},         {5, "3"},   {6, "24"},
        {7, "13"},      {8, "680"},        {10, "45"},   {12, "Holstein"}, {13, "20"}, {14, "20"},
        {15, "5"},      {20, "Clean/Dry"}, {21, "None"}, {22, "0.5"}};
    for (const auto& [element, text] : items) cow[element - 1] = std::string(text);
    for (std::size_t ticked : {9, 11, 16, 23}) cow[ticked - 1] = false;
    window.ration().setAnimalAsRead(sampleDescriptionLines(cow), cow);
    ASSERT_EQ(window.ration().aAniDescLines()[3], "Canlı Ağırlık (Kg): 0");
    window.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("eski"); };
    ASSERT_TRUE(window.FILESAVE());
    ASSERT_TRUE(window.FILECLOSE());  // a file open elsewhere would be told at the open

    ORNEK_COZ_WIND other(host);
    const std::size_t shown = host.prompts.messages.size();
    ASSERT_TRUE(other.DOOPENFILE(host.data.folders.cFarmDataFolder / "eski.MAK"));
    EXPECT_EQ(host.prompts.messages.size(), shown);
    EXPECT_FALSE(other.ration().VGCHANGE());
    EXPECT_EQ(other.descriptionLabel(4)->text(), "Canlı Ağırlık (Kg): 0");
    EXPECT_EQ(other.descriptionLabel(5)->text(), "Kondüsyon Skoru (KS): 3");
    // Both runs refuse it with a warning, as the dialogs refuse a value.
    for (const char* run : {"PBKMTHES", "PBRAPOR"}) {
        SCOPED_TRACE(run);
        other.button(run)->click();
        EXPECT_EQ(host.prompts.last().text, "Canlı ağırlık (kg) 250 ile 999 arasında olmalıdır: 0");
        EXPECT_EQ(host.prompts.last().kind, MessageKind::Warning);
        EXPECT_TRUE(other.report()->toPlainText().isEmpty());
    }
}

TEST_F(NrcSampleWindow, ContextHelpOpensTheWindowsTopic) {
    window.CONTEXTHELP();
    ASSERT_EQ(host.help.size(), 1u);
    EXPECT_EQ(host.help.back(), "NRC-2001 Süt");
}

}  // namespace
}  // namespace navo
