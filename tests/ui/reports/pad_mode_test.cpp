#include "ui/reports/pad_mode.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <deque>
#include <fstream>
#include <memory>

#include "core/common/atomic_file.h"
#include "core/platform/kept_file.h"
#include "core/reports/report_pad_files.h"
#include "scripted_pad_dialogs.h"
#include "support/file_bytes.h"
#include "support/other_program.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/common/menu_bar_letters.h"

namespace {

using navo::Answer;
using navo::PADWIN;
namespace padcmd = navo::padcmd;

class FakeShell : public QMainWindow, public navo::PadShell {
  public:
    FakeShell() : area(new QMdiArea(this)) {
        setCentralWidget(area);
        resize(1000, 700);
    }
    QMdiArea* mdiArea() override { return area; }
    void installPadMenu(const navo::PadMenu& menu) override {
        ++installs;
        // Shown at once, as the shell shows them: their keys work before the event loop runs again.
        setMenuBar(menu.createMenuBar(this));
        menuBar()->show();
        addToolBar(menu.createToolBar(this));
    }
    void returnToMainMenu(int savedCodeItem) override {
        ++returns;
        restoredItem = savedCodeItem;
    }
    void closeDataWindows() override { ++dataWindowsClosed; }
    int rationCodeItem() const override { return codeItem; }
    void showStatusMessage(const QString& text) override { status << text; }
    void showHelp(const QString& topic) override { help << topic; }
    void showAbout() override { help << "about"; }

    QMdiArea* area;
    int installs = 0, returns = 0, restoredItem = -1, dataWindowsClosed = 0, codeItem = 3;
    QStringList status, help;
};

class PadMode : public ::testing::Test {
  protected:
    PadMode() : mode(shell, navo::PadServices{prompter, last, folders, dialogs}) {
        folders.cFarmDataFolder = dir.path();
        shell.show();
    }
    std::string file(const char* name, std::string_view content) {
        const auto p = dir.path() / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    QStringList captions() const {
        QStringList out;
        for (PADWIN* p : mode.CHILDWINDOWS()) out << p->windowTitle();
        return out;
    }

    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
    navo::LastReport last;
    navo::Folders folders;
    navo::test::ScriptedPadDialogs dialogs;
    FakeShell shell;
    navo::ReportPadMode mode;
};

TEST_F(PadMode, ReportPadShowsTheLastReportAsRemembered) {
    last.cLastReportFile = file("NQVZ_SBIH.TXT", "diskteki eski metin\r\n");
    last.cLastReportText = "     § RAPOR\r\nArpa    4.250\r\n";
    mode.REPORTPAD();

    ASSERT_TRUE(mode.inPadMode());
    EXPECT_EQ(shell.installs, 1);
    EXPECT_EQ(shell.dataWindowsClosed, 1);
    EXPECT_EQ(mode.nSavedCodeItem(), 3);
    ASSERT_EQ(captions(), QStringList{"NQVZ_SBIH.TXT"});
    PADWIN* pad = mode.CHILDWINDOWS().front();
    EXPECT_EQ(pad->padText(), "     § RAPOR\nArpa    4.250\n");
    EXPECT_FALSE(pad->LCHANGE());
    EXPECT_EQ(shell.area->subWindowList().size(), 1);
    EXPECT_EQ(pad->parentWidget()->size(), shell.area->viewport()->size());  // fills the shell's canvas
    // Each heading of the pad's menu bar opens with its own Alt letter, and each item of its menus and
    // of the text's context menu has a letter of its own within its menu.
    ASSERT_NE(shell.menuBar(), nullptr);
    EXPECT_EQ(navo::test::headingsSharingALetter(*shell.menuBar()), "");
    EXPECT_EQ(navo::test::itemsWithoutALetterOfTheirOwn(*shell.menuBar()), "");
    const std::unique_ptr<QMenu> context(pad->ODCRICHEDIT()->createContextMenu());
    EXPECT_EQ(navo::test::itemsWithoutALetterOfTheirOwn(*context), "");

    QAction* save = mode.menu()->action(padcmd::Save);
    EXPECT_FALSE(save->isEnabled());
    pad->ODCRICHEDIT()->append("ek");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(save->text(), "&Kaydet");
    EXPECT_EQ(save->statusTip(), "Açık dosyadaki değişiklikleri kaydet");

    // Menu commands go to the active pad.
    mode.menu()->action(padcmd::SelectAll)->trigger();
    EXPECT_EQ(pad->ODCRICHEDIT()->textCursor().selectedText().size(), pad->padText().size());
    mode.menu()->action(padcmd::ContextHelp)->trigger();
    EXPECT_EQ(shell.help, QStringList{"Rapor Editörü"});
}

TEST_F(PadMode, WithoutALastReportAnUntitledPadOpensAndTheLastCloseReturnsToTheMainMenu) {
    last.cLastReportFile = (dir.path() / "silindi.TXT").string();  // no longer on disk
    mode.REPORTPAD();
    ASSERT_EQ(captions(), QStringList{"Adsız1"});
    mode.RE_FILENEW();
    EXPECT_EQ(captions(), (QStringList{"Adsız1", "Adsız2"}));

    for (QMdiSubWindow* sub : shell.area->subWindowList()) sub->close();
    EXPECT_TRUE(mode.CHILDWINDOWS().empty());
    EXPECT_FALSE(mode.inPadMode());
    EXPECT_EQ(shell.returns, 1);
    EXPECT_EQ(shell.restoredItem, 3);

    mode.REPORTPAD();  // the counter starts again
    EXPECT_EQ(captions(), QStringList{"Adsız1"});
}

TEST_F(PadMode, OpeningRefusesOtherFilesUnreadableTextAndAnEleventhPad) {
    mode.REPORTPAD();
    EXPECT_FALSE(mode.RE_DOOPENFILE(QString::fromStdString(file("tablo.doc", "x"))));
    EXPECT_EQ(prompter.last().caption, "Hata...");
    EXPECT_EQ(prompter.last().text, "tablo.doc bir NAVO_Qvz rapor dosyası değil...");

    EXPECT_FALSE(mode.RE_DOOPENFILE(QString::fromStdString(file("BOS.TXT", ""))));
    EXPECT_EQ(prompter.last().text, "BOS.TXT dosyası okunamıyor...");
    EXPECT_EQ(mode.CHILDWINDOWS().size(), 1u);  // the failed pad is neither listed nor shown
    EXPECT_EQ(shell.area->subWindowList().size(), 1);

    EXPECT_FALSE(mode.RE_DOOPENFILE(QString::fromStdString(file("bozuk.rtf", "düz metin"))));
    EXPECT_EQ(prompter.last().text, "bozuk.rtf dosyası okunamıyor...");

    const std::string other = file("NOTLAR.TXT", "Yağ\r\nŞeker\r\n");
    EXPECT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(other)));
    EXPECT_EQ(mode.CHILDWINDOWS().back()->padText(), "Yağ\nŞeker\n");
    EXPECT_TRUE(last.cLastReportText.empty());  // reading another file leaves the last report alone

    dialogs.opens.push_back(QString::fromStdString(other));
    EXPECT_FALSE(mode.RE_FILEOPEN());
    EXPECT_EQ(prompter.last().text, "Bu dosya şu anda açık...");
    EXPECT_EQ(prompter.last().caption, "Uyarı...");

    while (mode.CHILDWINDOWS().size() < 10) ASSERT_TRUE(mode.RE_FILENEW());
    const std::size_t messages = prompter.messages.size();
    EXPECT_FALSE(mode.RE_FILENEW());
    EXPECT_FALSE(mode.RE_DOOPENFILE(QString::fromStdString(other)));
    EXPECT_EQ(prompter.messages.size(), messages + 2);
    EXPECT_EQ(prompter.last().text, "Dinamik hafızayı zorluyorsunuz...");
    EXPECT_EQ(mode.CHILDWINDOWS().size(), 10u);

    mode.CHILDWINDOWS().back()->closePad();
    ASSERT_TRUE(mode.RE_FILENEW());  // the refused pad used up its number
    EXPECT_EQ(mode.CHILDWINDOWS().back()->windowTitle(), "Adsız11");
}

// Kaydet writes the file the pad has open, wherever it was opened: the farm folder's file of the same
// name keeps the farm's notes, and the status names the file written.
TEST_F(PadMode, APadOpenedFromAnotherFolderSavesThatFile) {
    std::filesystem::create_directories(dir.path() / "baska");
    const auto elsewhere = dir.path() / "baska" / "NOT.TXT";
    std::ofstream(elsewhere, std::ios::binary) << "eski";
    const std::string farmNotes = file("NOT.TXT", "işletmenin notları\r\n");
    mode.REPORTPAD();
    ASSERT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(elsewhere.string())));
    PADWIN* pad = mode.CHILDWINDOWS().back();
    pad->ODCRICHEDIT()->setPlainText("yeni");
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_FALSE(pad->LCHANGE());
    EXPECT_EQ(*navo::readPadTextFile(elsewhere), "yeni");
    EXPECT_EQ(navo::test::readFileBytes(farmNotes), "işletmenin notları\r\n");
    EXPECT_EQ(shell.status,
              QStringList{QString::fromStdString("Dosya başarıyla kaydedildi: " + elsewhere.string())});
}

// A report the program made (in Temp_Data) is saved into the farm folder; a file of its name there that
// the pad did not read is written over only after Evet (Hayır, the default, offers Farklı Kaydet and
// keeps the file); then the pad has the farm folder's file, and its next Kaydet asks nothing.
TEST_F(PadMode, AProgramsReportIsSavedIntoTheFarmFolderAfterAsking) {
    folders.cDataRoot = dir.path() / "kok";
    std::filesystem::create_directories(folders.tempDataFolder());
    const auto report = folders.tempDataFolder() / "NQVZ_SBIH.TXT";
    std::ofstream(report, std::ios::binary) << "yeni rapor\r\n";
    last.cLastReportFile = report.string();
    last.cLastReportText = "yeni rapor\r\n";
    const std::string lastWeek = file("NQVZ_SBIH.TXT", "geçen haftanın raporu ve notları\r\n");
    mode.REPORTPAD();
    PADWIN* pad = mode.CHILDWINDOWS().back();
    pad->ODCRICHEDIT()->setPlainText("yeni rapor ve not");

    prompter.queue(Answer::No);  // the file dialog then is cancelled
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_EQ(prompter.last().text,
              "NQVZ_SBIH.TXT dosyası mevcut. Üzerine yazılsın mı?\n\nHayır derseniz rapor "
              "farklı bir adla kaydedilebilir.");
    EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoDefaultNo);
    EXPECT_EQ(navo::test::readFileBytes(lastWeek), "geçen haftanın raporu ve notları\r\n");
    EXPECT_TRUE(pad->LCHANGE());

    prompter.queue(Answer::Yes);
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_FALSE(pad->LCHANGE());
    EXPECT_EQ(*navo::readPadTextFile(lastWeek), "yeni rapor ve not");
    EXPECT_EQ(navo::test::readFileBytes(report), "yeni rapor\r\n");
    EXPECT_EQ(shell.status.back(), QString::fromStdString("Dosya başarıyla kaydedildi: " + lastWeek));

    const std::size_t asked = prompter.messages.size();
    pad->ODCRICHEDIT()->setPlainText("ikinci not");
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_EQ(prompter.messages.size(), asked);
    EXPECT_EQ(*navo::readPadTextFile(lastWeek), "ikinci not");
}

// A report that a command writes anew beside its ration ("<ration>.TXT" of the solutions,
// "<ration>-AM.TXT" of the active matrix): Kaydet names the command, Hayır (the default) offers Farklı
// Kaydet and writes nothing, Evet writes.
TEST_F(PadMode, SavingARationsOwnReportNamesTheCommandThatRewritesIt) {
    file("SÜT.RVD", "rasyon");
    struct Case {
        const char* report;
        const char* question;
    };
    const Case cases[] = {
        {"SÜT.TXT",
         "SÜT.TXT dosyası SÜT.RVD rasyonunun rapor dosyasıdır: rasyonun her optimal çözümü (Çözüm > "
         "Optimal) ve manuel çözüm raporu (Rapor Al...) bu dosyayı yeniden yazar ve buraya kaydettikleriniz "
         "kaybolur.\n\nYine de bu dosyaya kaydedilsin mi? Hayır derseniz farklı bir adla kaydedilebilir."},
        {"SÜT-AM.TXT",
         "SÜT-AM.TXT dosyası SÜT.RVD rasyonunun aktif matris raporudur: her aktif matris raporu (Rapor > "
         "Aktif Matris) bu dosyayı yeniden yazar ve buraya kaydettikleriniz kaybolur.\n\nYine de bu dosyaya "
         "kaydedilsin mi? Hayır derseniz farklı bir adla kaydedilebilir."},
    };
    mode.REPORTPAD();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const std::string report = file(c.report, "rapor\r\n");
        ASSERT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(report)));
        PADWIN* pad = mode.CHILDWINDOWS().back();
        pad->ODCRICHEDIT()->setPlainText("rapor ve notlarım");
        dialogs.offered.clear();
        prompter.queue(Answer::No);  // the file dialog then is cancelled
        mode.menu()->action(padcmd::Save)->trigger();
        EXPECT_EQ(prompter.last().text, c.question);
        EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoDefaultNo);
        const auto copy = std::filesystem::path(report).stem().string() + " - Kopya.TXT";
        EXPECT_EQ(dialogs.offered, std::vector<std::string>{(dir.path() / copy).string()});
        EXPECT_EQ(navo::test::readFileBytes(report), "rapor\r\n");
        EXPECT_TRUE(pad->LCHANGE());
        prompter.queue(Answer::Yes);
        mode.menu()->action(padcmd::Save)->trigger();
        EXPECT_EQ(*navo::readPadTextFile(report), "rapor ve notlarım");
    }
}

// The NASEM window's report (in NAVO_TData, the report folder every program on the data root writes)
// is saved by Kaydet into the farm folder, so that the next run, which writes the report folder's file,
// leaves the note alone.
TEST_F(PadMode, AReportOfTheReportFolderIsSavedIntoTheFarmFolder) {
    folders.cDataRoot = dir.path() / "kok";
    std::filesystem::create_directories(folders.reportFolder());
    const auto report = folders.reportFolder() / "NQVZ_SBIH.TXT";
    ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, report, "rapor\r\n"));
    mode.REPORTPAD(true);
    PADWIN* pad = mode.CHILDWINDOWS().back();
    pad->ODCRICHEDIT()->setPlainText("rapor\nNot: sakla");
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
    EXPECT_EQ(*navo::readPadTextFile(dir.path() / "NQVZ_SBIH.TXT"), "rapor\nNot: sakla");
    ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, report, "yeni rapor\r\n"));
    EXPECT_EQ(*navo::readPadTextFile(dir.path() / "NQVZ_SBIH.TXT"), "rapor\nNot: sakla");
}

// The program writes a report again while a pad shows it with a typed note, and shows it after (the
// NASEM window's order: RFILEANDTEXT, then REPORTPAD keeping the windows): the pad's question, Evet,
// then Farklı Kaydet offered in the farm folder, never the report itself. No question names another
// program; the note is in the file named, the report file holds the new report, and the pad in front
// shows it.
TEST_F(PadMode, AReportWrittenAgainOverANoteAsksOnlyThePadsQuestionAndShowsTheNewReport) {
    folders.cDataRoot = dir.path() / "kok";
    std::filesystem::create_directories(folders.reportFolder());
    file("SÜT.RVD", "rasyon");
    struct Case {
        std::filesystem::path report;
        std::filesystem::path offered;
    };
    const Case cases[] = {
        {folders.reportFolder() / "NQVZ_SBIH.TXT", dir.path() / "NQVZ_SBIH.TXT"},
        {dir.path() / "SÜT.TXT", dir.path() / "SÜT - Kopya.TXT"},  // the farm folder's name is the report's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report.string());
        ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, c.report, "eski rapor\r\n"));
        mode.REPORTPAD(true);
        PADWIN* old = mode.CHILDWINDOWS().back();
        old->ODCRICHEDIT()->append("Not: sakla");
        const QString note = old->padText();
        ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, c.report, "yeni rapor\r\n"));

        const auto kept = dir.path() / ("not " + c.report.stem().string() + ".TXT");
        dialogs.saves.push_back(QString::fromStdString(kept.string()));
        dialogs.offered.clear();
        prompter.messages.clear();
        prompter.queue(Answer::Yes);
        mode.REPORTPAD(true);
        QApplication::processEvents();
        ASSERT_EQ(prompter.messages.size(), 1u) << prompter.last().text;
        EXPECT_EQ(prompter.last().text, c.report.filename().string() +
                                            " dosyasındaki metin değişmiş.\n\nDeğişiklikleri kaydetmek "
                                            "istiyor musunuz?");
        EXPECT_EQ(dialogs.offered, std::vector<std::string>{c.offered.string()});
        EXPECT_EQ(QString::fromStdString(*navo::readPadTextFile(kept)), note);
        EXPECT_EQ(navo::test::readFileBytes(c.report), "yeni rapor\r\n");
        ASSERT_EQ(mode.CHILDWINDOWS().size(), 1u);
        PADWIN* shown = mode.CHILDWINDOWS().back();
        EXPECT_EQ(shell.area->currentSubWindow()->widget(), shown);
        EXPECT_EQ(shown->padText(), "yeni rapor\n");
        EXPECT_FALSE(shown->LCHANGE());
        shown->closePad();
        QApplication::processEvents();
    }
}

// Before a command writes a report anew, the pads showing it give way: İptal keeps the pad as it was
// and stops the command, and so does a Farklı Kaydet left without a name; the report itself is refused
// as the name (its text would be lost at once); Hayır drops the text; Evet and a name keep it there.
TEST_F(PadMode, PadsGiveWayToACommandThatRewritesTheirReport) {
    file("SÜT.RVD", "rasyon");
    const std::string report = file("SÜT.TXT", "rapor\r\n");
    const std::string other = file("BAŞKA.TXT", "başka\r\n");
    mode.REPORTPAD();
    ASSERT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(report)));
    ASSERT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(other)));
    PADWIN* pad = mode.CHILDWINDOWS()[1];  // after the untitled pad of no last report
    ASSERT_EQ(pad->CFNAME(), "SÜT.TXT");
    pad->ODCRICHEDIT()->setPlainText("rapor ve not");
    mode.CHILDWINDOWS().back()->ODCRICHEDIT()->setPlainText("başka ve not");  // not the report: not asked

    prompter.queue(Answer::Cancel);
    EXPECT_FALSE(mode.giveWayToReport(report));
    EXPECT_EQ(prompter.messages.size(), 1u);
    prompter.queue(Answer::Yes);  // and the file dialog is left
    EXPECT_FALSE(mode.giveWayToReport(report));
    EXPECT_EQ(dialogs.offered, std::vector<std::string>{(dir.path() / "SÜT - Kopya.TXT").string()});
    ASSERT_EQ(mode.CHILDWINDOWS().size(), 3u);
    EXPECT_EQ(shell.area->currentSubWindow()->widget(), pad);
    EXPECT_EQ(pad->padText(), "rapor ve not");
    EXPECT_TRUE(pad->LCHANGE());
    EXPECT_EQ(navo::test::readFileBytes(report), "rapor\r\n");

    prompter.queue(Answer::Yes);
    dialogs.saves = {QString::fromStdString(report), QString::fromStdString((dir.path() / "NOT").string())};
    EXPECT_TRUE(mode.giveWayToReport(report));
    const std::size_t asked = prompter.messages.size();
    EXPECT_EQ(prompter.messages[asked - 1].text,
              "SÜT.TXT dosyası programın yeniden yazdığı rapor dosyasıdır: metniniz bu dosyaya "
              "kaydedilemez.\n\nLütfen başka bir ad seçiniz.");
    EXPECT_EQ(*navo::readPadTextFile(dir.path() / "NOT.TXT"), "rapor ve not");
    EXPECT_EQ(navo::test::readFileBytes(report), "rapor\r\n");
    EXPECT_EQ(captions(), (QStringList{"Adsız1", "BAŞKA.TXT"}));
    EXPECT_TRUE(mode.CHILDWINDOWS().back()->LCHANGE());

    ASSERT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(report)));
    mode.CHILDWINDOWS().back()->ODCRICHEDIT()->setPlainText("atılacak not");
    prompter.queue(Answer::No);
    EXPECT_TRUE(mode.giveWayToReport(report));
    EXPECT_EQ(captions(), (QStringList{"Adsız1", "BAŞKA.TXT"}));
    EXPECT_EQ(navo::test::readFileBytes(report), "rapor\r\n");
}

// A report shown again (Optimal run twice, with or without the other windows kept) is one pad, and the
// program never tells itself that the file is open in another program.
TEST_F(PadMode, AReportShownTwiceIsOnePadWithoutANotice) {
    last.cLastReportFile = file("ÖRNEK SÜT RASYONU.TXT", "rapor\r\n");
    last.cLastReportText = "rapor\r\n";
    for (const bool keepWindows : {false, false, true, true}) {
        mode.REPORTPAD(keepWindows);
        QApplication::processEvents();
    }
    EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
    EXPECT_EQ(captions(), QStringList{"ÖRNEK SÜT RASYONU.TXT"});
    // Closed, the pad lets go of the file at once, though its window goes only later.
    mode.CHILDWINDOWS().back()->closePad();
    EXPECT_FALSE(std::filesystem::exists(navo::keptFileLockName(last.cLastReportFile)));
}

// Another program on the same data root keeps the pad's file open and then saves it: the pad's open is
// told, and its save asks by name; Hayır (here from the close question's Evet) writes nothing and keeps
// the pad open with its text, Evet writes the pad's text.
TEST_F(PadMode, AnotherProgramsSaveIsWrittenOverOnlyAfterAsking) {
    const std::string path = file("ORTAK.TXT", "ilk metin\r\n");
    navo::KeptFile othersHold;  // held in the other program alone
    navo::test::OtherProgram other(
        {[&] {
             othersHold.keep(path, navo::fileIdentity(path));
             return 0;
         },
         [&] { return navo::writeFileAtomically(path, "onun metni\r\n") ? 0 : 1; }});
    ASSERT_EQ(other.next(), 0);
    mode.REPORTPAD();
    ASSERT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(path)));
    EXPECT_TRUE(prompter.last().text.starts_with("ORTAK.TXT dosyası şu anda başka bir programda da açık."));
    PADWIN* pad = mode.CHILDWINDOWS().back();

    ASSERT_EQ(other.next(), 0);
    pad->ODCRICHEDIT()->setPlainText("benim metnim");
    prompter.queue(Answer::Yes);  // the close question's save
    prompter.queue(Answer::No);
    pad->closePad();
    QApplication::processEvents();
    EXPECT_EQ(prompter.last().text,
              "ORTAK.TXT dosyası siz açtıktan sonra başka bir programda değiştirildi. Üzerine yazılsın mı?");
    EXPECT_EQ(navo::test::readFileBytes(path), "onun metni\r\n");
    ASSERT_EQ(mode.CHILDWINDOWS().back(), pad);
    EXPECT_TRUE(pad->LCHANGE());
    EXPECT_EQ(pad->padText(), "benim metnim");

    prompter.queue(Answer::Yes);
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_FALSE(pad->LCHANGE());
    EXPECT_EQ(navo::test::readFileBytes(path), "benim metnim");
}

// Two programs on one data root write a report of one name into the shared temporary folder, before
// and after one of them shows its own: its pad shows what it wrote, no notice names the other program,
// nothing of the pad is held in the shared folder, and Kaydet writes the pad's text into the farm
// folder without a question, the other program's report left as it wrote it.
TEST_F(PadMode, TwoProgramsReportsOfOneNameInTheTemporaryFolderAreEachTheirOwn) {
    folders.cDataRoot = dir.path() / "kok";
    std::filesystem::create_directories(folders.tempDataFolder());
    const auto report = folders.tempDataFolder() / "Yem Maddesi Fiyat Listesi.TXT";
    navo::LastReport theirs;
    const auto theirReport = [&] {
        navo::test::ScriptedPrompter quiet;
        return navo::RFILEANDTEXT(quiet, theirs, report, "öbür programın listesi\r\n") ? 0 : 1;
    };
    navo::test::OtherProgram other({theirReport, theirReport});
    ASSERT_TRUE(navo::RFILEANDTEXT(prompter, last, report, "bu programın listesi\r\n"));
    ASSERT_EQ(other.next(), 0);  // written after this program's, before it is shown
    mode.REPORTPAD();
    PADWIN* pad = mode.CHILDWINDOWS().back();
    EXPECT_EQ(pad->padText(), "bu programın listesi\n");
    EXPECT_FALSE(std::filesystem::exists(navo::keptFileLockName(report)));

    ASSERT_EQ(other.next(), 0);  // written again while the pad shows this program's
    pad->ODCRICHEDIT()->append("not");
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_FALSE(pad->LCHANGE());
    EXPECT_TRUE(dialogs.offered.empty());
    EXPECT_EQ(*navo::readPadTextFile(dir.path() / report.filename()), "bu programın listesi\n\nnot");
    EXPECT_EQ(navo::test::readFileBytes(report), "öbür programın listesi\r\n");
    EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
}

// The pad opens a second file of one name from another folder; the same file again is refused.
TEST_F(PadMode, AFileOfTheSameNameFromAnotherFolderOpensBesideTheFirst) {
    std::filesystem::create_directories(dir.path() / "baska");
    const std::string first = file("NOT.TXT", "birinci");
    const auto second = dir.path() / "baska" / "NOT.TXT";
    std::ofstream(second, std::ios::binary) << "ikinci";
    mode.REPORTPAD();
    dialogs.opens = {QString::fromStdString(first), QString::fromStdString(second.string()),
                     QString::fromStdString(first)};
    ASSERT_TRUE(mode.RE_FILEOPEN());
    ASSERT_TRUE(mode.RE_FILEOPEN());
    EXPECT_EQ(captions(), (QStringList{"Adsız1", "NOT.TXT", "NOT.TXT"}));
    EXPECT_EQ(mode.CHILDWINDOWS().back()->padText(), "ikinci");
    EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
    EXPECT_FALSE(mode.RE_FILEOPEN());
    EXPECT_EQ(prompter.last().text, "Bu dosya şu anda açık...");
}

// "&Kaydet" follows the changed state of the pad in front: on after an edit, still on after a close
// that the pad's question cancelled (the new report then not shown), off in a new unchanged pad and
// after a save. Ctrl+K in the text saves as Kaydet does, and changes nothing with nothing to save.
TEST_F(PadMode, KaydetFollowsThePadInFrontAndCtrlKSaves) {
    shell.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shell));
    const std::string notes = file("NOTLAR.TXT", "notlar\r\n");
    last.cLastReportFile = file("RAPOR.TXT", "rapor\r\n");
    last.cLastReportText = "rapor\r\n";
    mode.REPORTPAD();
    ASSERT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(notes)));
    PADWIN* pad = mode.CHILDWINDOWS().back();
    EXPECT_EQ(mode.menu()->action(padcmd::Save)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_FALSE(mode.menu()->action(padcmd::Save)->isEnabled());
    QTest::keyClicks(pad->ODCRICHEDIT(), "ek ");
    EXPECT_TRUE(mode.menu()->action(padcmd::Save)->isEnabled());

    prompter.queue(Answer::Cancel);
    mode.REPORTPAD();
    EXPECT_EQ(captions(), QStringList{"NOTLAR.TXT"});
    EXPECT_TRUE(mode.menu()->action(padcmd::Save)->isEnabled());

    mode.REPORTPAD(true);
    ASSERT_EQ(captions(), (QStringList{"NOTLAR.TXT", "RAPOR.TXT"}));
    EXPECT_FALSE(mode.menu()->action(padcmd::Save)->isEnabled());
    shell.area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pad->parentWidget()));
    EXPECT_TRUE(mode.menu()->action(padcmd::Save)->isEnabled());

    pad->ODCRICHEDIT()->setFocus();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the menu before this one goes
    QTest::keyClick(pad->ODCRICHEDIT(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(pad->LCHANGE());
    EXPECT_EQ(navo::test::readFileBytes(notes), "ek notlar\r\n");
    EXPECT_FALSE(mode.menu()->action(padcmd::Save)->isEnabled());
    pad->ODCRICHEDIT()->moveCursor(QTextCursor::Start);
    QTest::keyClick(pad->ODCRICHEDIT(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(pad->padText(), "ek notlar\n");
    EXPECT_FALSE(pad->LCHANGE());
}

TEST_F(PadMode, DroppedFilesOpenOneByOne) {
    mode.REPORTPAD();
    const QString a = QString::fromStdString(file("A.TXT", "a"));
    const QString rtf = QString::fromStdString(file("B.rtf", "{\\rtf1\\ansi b\\par}"));
    mode.DROP({QString::fromStdString((dir.path() / "yok.TXT").string()),
               QString::fromStdString(file("c.xls", "c")), a, rtf});
    EXPECT_EQ(captions(), (QStringList{"Adsız1", "A.TXT", "B.rtf"}));
    ASSERT_EQ(prompter.messages.size(), 1u);  // the missing file is skipped silently
    EXPECT_EQ(prompter.last().text, "c.xls bir NAVO_Qvz rapor dosyası değil...");
    EXPECT_EQ(mode.CHILDWINDOWS().back()->padText(), "b");
}

TEST_F(PadMode, CloseAllKeepsPadModeWhileAPadStaysOpen) {
    mode.REPORTPAD();
    mode.RE_FILENEW();
    mode.CHILDWINDOWS().back()->ODCRICHEDIT()->setPlainText("değişti");
    prompter.queue(Answer::Cancel);
    mode.CHILDWINDOWS().back()->CLOSEALL();
    EXPECT_EQ(captions(), QStringList{"Adsız2"});
    EXPECT_TRUE(mode.inPadMode());
    EXPECT_EQ(shell.returns, 0);

    prompter.queue(Answer::No);
    mode.menu()->action(padcmd::CloseAll)->trigger();
    EXPECT_TRUE(mode.CHILDWINDOWS().empty());
    EXPECT_FALSE(mode.inPadMode());
    EXPECT_EQ(shell.returns, 1);
}

}  // namespace

namespace {

// A menu bar does not own the menus added to it: the pad menu must delete its own, or every pad
// session leaves five menus and their actions behind.
TEST(StandardPadMenu, DeletesItsMenusWithIt) {
    std::vector<QPointer<QMenu>> menus;
    {
        navo::STANDARDPADMENU menu;
        QMainWindow shell;
        shell.setMenuBar(menu.createMenuBar(&shell));
        for (QMenu* m : menu.menus()) menus.emplace_back(m);
    }
    ASSERT_EQ(menus.size(), 5u);
    for (const auto& m : menus) EXPECT_TRUE(m.isNull());
}

}  // namespace
