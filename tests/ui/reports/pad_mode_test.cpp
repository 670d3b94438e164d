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
        setMenuBar(menu.createMenuBar(this));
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

class Dialogs : public navo::PadFileDialogs {
  public:
    SaveChoice saveAs(QWidget*, const QString&, const QString&) override { return {}; }
    QString open(QWidget*, const QString&) override {
        if (opens.empty()) return {};
        QString f = opens.front();
        opens.pop_front();
        return f;
    }
    std::deque<QString> opens;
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
    Dialogs dialogs;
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

// A ration's own report ("<ration>.TXT" beside the ration) is written anew by the ration's next solve:
// Kaydet says so, Hayır (the default) offers Farklı Kaydet and writes nothing.
TEST_F(PadMode, SavingARationsOwnReportSaysTheNextSolveRewritesIt) {
    file("SÜT.RVD", "rasyon");
    const std::string report = file("SÜT.TXT", "rapor\r\n");
    mode.REPORTPAD();
    ASSERT_TRUE(mode.RE_DOOPENFILE(QString::fromStdString(report)));
    PADWIN* pad = mode.CHILDWINDOWS().back();
    pad->ODCRICHEDIT()->setPlainText("rapor ve notlarım");
    prompter.queue(Answer::No);
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_EQ(prompter.last().text,
              "SÜT.TXT dosyası SÜT.RVD rasyonunun rapor dosyasıdır: rasyon bir sonraki çözümde bu dosyayı "
              "yeniden yazar ve buraya kaydettikleriniz kaybolur.\n\nYine de bu dosyaya kaydedilsin mi? "
              "Hayır derseniz farklı bir adla kaydedilebilir.");
    EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoDefaultNo);
    EXPECT_EQ(navo::test::readFileBytes(report), "rapor\r\n");
    EXPECT_TRUE(pad->LCHANGE());
    prompter.queue(Answer::Yes);
    mode.menu()->action(padcmd::Save)->trigger();
    EXPECT_EQ(*navo::readPadTextFile(report), "rapor ve notlarım");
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
