/*
 * Drives the report editor window as a user would, with typed keys, dialogs and saves, and checks
 * the resulting text, formats, files on disk and messages. The fixture gives each test its own
 * temporary farm folder, a prompter with queued answers and file dialogs with queued choices, and
 * hands them to the pads it makes. Answers and file choices have to be queued before the action
 * that asks for them. A modal dialog is driven by a callback set up beforehand, because the call
 * that opens it returns only when the dialog has ended. Indents and formats are checked by
 * converting the pad's document to an RtfDocument or by reading character formats at a position.
 */
#include "ui/reports/report_pad.h"

#include "ui/reports/fitted_print.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <sstream>

#include "../common/dialog_driver.h"
#include "core/platform/record_lock.h"
#include "core/reports/report_pad_files.h"
#include "report_columns.h"
#include "support/number_text.h"
#include "support/other_program.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/reports/pad_font.h"
#include "ui/reports/rich_text_bridge.h"

namespace {

using navo::Answer;
using navo::PADWIN;

// Stands in for the file dialogs. Choices are handed out in the order they were queued, one for
// each call, and an empty queue acts as a cancelled dialog by returning an empty choice.
class ScriptedFileDialogs : public navo::PadFileDialogs {
  public:
    SaveChoice saveAs(QWidget*, const QString& initialFile, const QString&) override {
        // The proposed file is noted before the queue is looked at, so it is known for a cancelled
        // dialog too.
        offeredFiles.push_back(initialFile);
        if (saves.empty()) return {};
        SaveChoice c = saves.front();
        saves.pop_front();
        return c;
    }
    QString open(QWidget*, const QString&) override {
        if (opens.empty()) return {};
        QString f = opens.front();
        opens.pop_front();
        return f;
    }
    // A choice is the path and the number of the selected filter. The tests pass 2 where a name
    // without an extension is to become an .RTF file, and 1 with names that end in .TXT.
    std::deque<SaveChoice> saves;
    std::deque<QString> opens;
    QStringList offeredFiles;
};

// Binary mode keeps the CR LF pairs as they are on disk. A file that cannot be opened gives an
// empty text.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The columns are lined up with blanks, so they only look right in a fixed-pitch font. The closing
// line break makes the pad show five paragraphs: four lines and an empty one.
const char* const kReport =
    "     § OPTİMAL ÇÖZÜM RAPORU\r\n"
    "Yem Adı                       Miktar (kg/gün)\r\n"
    "Arpa (ezme)                         4.250\r\n"
    "Yonca kuru otu, çiçeklenme          6.100\r\n";

// Holds what the pads work with. The pads use the fixture's own last report and dialogs, so what a
// test queues after makePad is still seen, and a pad must not outlive the fixture.
class ReportPad : public ::testing::Test {
  protected:
    ReportPad() {
        folders.cFarmDataFolder = dir.path() / "farm";
        // A save into a folder that does not exist fails, so the farm folder is created before any
        // test body runs.
        std::filesystem::create_directories(folders.cFarmDataFolder);
    }
    // The pad is not shown here; tests that send key presses call show() first. Setting the name
    // loads no file.
    std::unique_ptr<PADWIN> makePad(const QString& name) {
        auto pad = std::make_unique<PADWIN>(navo::PadServices{prompter, last, folders, dialogs});
        pad->setName(name);
        pad->resize(900, 500);
        return pad;
    }
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
    navo::LastReport last;
    navo::Folders folders;
    ScriptedFileDialogs dialogs;
};

TEST_F(ReportPad, ShowsAReportInAFixedPitchFontAndMarksEdits) {
    auto pad = makePad("NQVZ_SBIH.TXT");
    pad->setPadText(QString::fromStdString(navo::padTextFromReport(kReport)));
    EXPECT_FALSE(pad->LCHANGE());
    EXPECT_EQ(pad->windowTitle(), "NQVZ_SBIH.TXT");
    // The default font draws text that has no font of its own, and the current font is what typing
    // uses next. Both have to keep columns aligned, or an edited line would drift from the loaded
    // ones.
    EXPECT_TRUE(navo::test::reportColumnsLineUp(pad->ODCRICHEDIT()->document()->defaultFont()));
    EXPECT_TRUE(navo::test::reportColumnsLineUp(pad->ODCRICHEDIT()->currentFont()));
    EXPECT_EQ(pad->padText().toStdString(), navo::padTextFromReport(kReport));
    EXPECT_EQ(pad->NWIDTH(), 1134);

    // The spy is made after the load, so it counts edits alone. One signal is enough, as the
    // number sent for a typed text is not fixed here.
    QSignalSpy edits(pad.get(), &PADWIN::editChanged);
    pad->show();
    pad->ODCRICHEDIT()->moveCursor(QTextCursor::End);
    QTest::keyClicks(pad->ODCRICHEDIT(), "Not: 12 inek");
    EXPECT_TRUE(pad->LCHANGE());
    EXPECT_GE(edits.count(), 1);
    EXPECT_TRUE(pad->padText().endsWith("Not: 12 inek"));
}

TEST_F(ReportPad, SavesPlainTextIntoTheFarmFolderAndTheLastReportFollowsItsFile) {
    // The last report names the very file this pad will save to, and that match is what makes its
    // text follow the save.
    last.cLastReportFile = (folders.cFarmDataFolder / "NQVZ_SBIH.TXT").string();
    last.cLastReportText = kReport;
    auto pad = makePad("NQVZ_SBIH.TXT");
    pad->setPadText(QString::fromStdString(navo::padTextFromReport(kReport)));
    // append() starts a new paragraph after the empty one the report ends with. The file therefore
    // gets a blank line between "6.100" and "Ek satır", each line ending in CR LF.
    pad->ODCRICHEDIT()->append("Ek satır");
    ASSERT_TRUE(pad->LCHANGE());
    QSignalSpy status(pad.get(), &PADWIN::statusMessage);

    EXPECT_TRUE(pad->RTFSAVE());
    EXPECT_FALSE(pad->LCHANGE());
    const std::string expected =
        std::string(kReport) + "\r\nEk satır";  // appended after the last, empty line
    EXPECT_EQ(readBytes(folders.cFarmDataFolder / "NQVZ_SBIH.TXT"), expected);
    EXPECT_EQ(last.cLastReportText, expected);
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.front().front().toString().toStdString(),
              "Dosya başarıyla kaydedildi: " + (folders.cFarmDataFolder / "NQVZ_SBIH.TXT").string());

    // Another file saved from a pad leaves the last report's text alone.
    auto other = makePad("NOTLAR.TXT");
    // NOTLAR.TXT goes into the same folder, so only the file name tells it from the last report's
    // file.
    other->setPadText("başka metin");
    EXPECT_TRUE(other->RTFSAVE());
    EXPECT_EQ(last.cLastReportText, expected);
}

TEST_F(ReportPad, AFailedSaveKeepsTheTextMarkedChanged) {
    // Set before the pads are made, so that the pads below start out with the missing folder.
    folders.cFarmDataFolder = dir.path() / "yok";  // the folder does not exist
    // Plain and rich text have to fail alike: one message, the old name, and the text still marked
    // as changed.
    for (const char* name : {"RAPOR.TXT", "RAPOR.RTF"}) {
        auto pad = makePad(name);
        pad->ODCRICHEDIT()->setPlainText("değişti");
        ASSERT_TRUE(pad->LCHANGE());
        // Cleared for each name, so that the count of one below belongs to this save alone.
        prompter.messages.clear();
        EXPECT_FALSE(pad->RTFSAVE()) << name;
        EXPECT_TRUE(pad->LCHANGE()) << name;
        ASSERT_EQ(prompter.messages.size(), 1u) << name;
        EXPECT_EQ(prompter.last().caption, "Hata...");
        EXPECT_EQ(pad->CFNAME(), name);
    }
    // A failed save must not create the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "yok"));

    auto pad = makePad("RAPOR.TXT");
    pad->ODCRICHEDIT()->setPlainText("değişti");
    // Save as into a folder that is gone reports the failure too.
    dialogs.saves.push_back({QString::fromStdString((dir.path() / "yok" / "YENI.TXT").string()), 1});
    EXPECT_FALSE(pad->RTFSAVEAS());
    EXPECT_TRUE(pad->LCHANGE());
    EXPECT_EQ(pad->CFNAME(), "RAPOR.TXT");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "yok"));

    // The save question: Yes with a failed save keeps the pad open with its text.
    prompter.queue(Answer::Yes);
    // False means the pad may not be closed. If a failed save counted as done here, the user's
    // text would be lost with the window.
    EXPECT_FALSE(pad->SONKONT());
    EXPECT_TRUE(pad->LCHANGE());
}

TEST_F(ReportPad, RichTextSavedAsAndOpenedBackKeepsTextAndFormats) {
    auto pad = makePad(QString::fromStdString(navo::untitledPadName(1)));
    pad->setPadText(QString::fromStdString(navo::padTextFromReport(kReport)));
    QTextCursor c(pad->ODCRICHEDIT()->document());
    // setTextCursor copies the cursor, so moving c later does not move the pad's own one. It has
    // to be set again before the margins are applied to the second paragraph.
    pad->ODCRICHEDIT()->setTextCursor(c);
    // The cursor stands in the first paragraph, so it alone is aligned; 3 reads back as Centre
    // below.
    pad->RTFALIGN(3);
    c.movePosition(QTextCursor::NextBlock);
    pad->ODCRICHEDIT()->setTextCursor(c);
    // The left margin is an indent in inches, the right one a position on a ten-inch line. At 1440
    // twips an inch, 1 gives 1440 on the left and 6 gives (10 - 6) * 1440 = 5760 on the right.
    pad->applyMargins(1, 6);
    // Selects the second paragraph without its break, so the bold must not reach the third.
    // Merging sets the weight and leaves the other attributes alone.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);

    // "&Kaydet" on an untitled pad is a "save as"; no extension typed: the filter's.
    dialogs.saves.push_back({QString::fromStdString((folders.cFarmDataFolder / "rasyon").string()), 2});
    EXPECT_TRUE(pad->RTFSAVE());
    // The dialog is offered the farm folder and the untitled name, with no extension.
    EXPECT_EQ(dialogs.offeredFiles.front().toStdString(), (folders.cFarmDataFolder / "Adsız1").string());
    EXPECT_EQ(pad->CFNAME(), "rasyon.RTF");
    EXPECT_EQ(pad->windowTitle(), "rasyon.RTF");
    EXPECT_FALSE(pad->LCHANGE());
    const std::string rtf = readBytes(folders.cFarmDataFolder / "rasyon.RTF");
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with the RTF header.
    ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);

    auto back = makePad("rasyon.RTF");
    ASSERT_TRUE(back->loadRichTextFile(folders.cFarmDataFolder / "rasyon.RTF"));
    EXPECT_FALSE(back->LCHANGE());
    EXPECT_EQ(back->padText(), pad->padText());
    const navo::RtfDocument read = navo::rtfFromTextDocument(*back->ODCRICHEDIT()->document());
    // The four report lines and the empty paragraph after the last break.
    ASSERT_EQ(read.paragraphs.size(), 5u);
    EXPECT_EQ(read.paragraphs[0].align, navo::RtfAlign::Centre);
    EXPECT_EQ(read.paragraphs[1].leftIndent, 1440);
    EXPECT_EQ(read.paragraphs[1].rightIndent, 5760);
    EXPECT_TRUE(read.paragraphs[1].runs.front().format.bold);
    EXPECT_FALSE(read.paragraphs[2].runs.front().format.bold);
    // The checks above name single formats; this one compares the whole document, so that a loss
    // elsewhere shows as well.
    EXPECT_EQ(read, navo::rtfFromTextDocument(*pad->ODCRICHEDIT()->document()));
}

TEST_F(ReportPad, SaveAsOverAnExistingFileAsksFirst) {
    const auto existing = folders.cFarmDataFolder / "ESKI.TXT";
    std::ofstream(existing, std::ios::binary) << "eski";
    auto pad = makePad("YENI.TXT");
    pad->ODCRICHEDIT()->setPlainText("yeni");

    dialogs.saves.push_back({QString::fromStdString(existing.string()), 1});
    // "No" has to leave everything as it was: the old file's bytes, the pad's name and the changed
    // mark. A choice is used up by each call, so the second attempt queues the same file again.
    prompter.queue(Answer::No);
    EXPECT_FALSE(pad->RTFSAVEAS());
    EXPECT_EQ(prompter.last().text, "ESKI.TXT Dosyası mevcut.\n\nÜzerine yazılmasını istiyor musunuz?");
    EXPECT_EQ(readBytes(existing), "eski");
    EXPECT_EQ(pad->CFNAME(), "YENI.TXT");
    EXPECT_TRUE(pad->LCHANGE());

    dialogs.saves.push_back({QString::fromStdString(existing.string()), 1});
    prompter.queue(Answer::Yes);
    EXPECT_TRUE(pad->RTFSAVEAS());
    EXPECT_EQ(readBytes(existing), "yeni");
    EXPECT_EQ(pad->CFNAME(), "ESKI.TXT");

    // A cancelled dialog changes nothing.
    pad->ODCRICHEDIT()->setPlainText("daha yeni");
    // No choice is queued, so the dialog is cancelled. The call returns true although nothing was
    // written; LCHANGE tells whether the text still needs saving.
    EXPECT_TRUE(pad->RTFSAVEAS());
    EXPECT_TRUE(pad->LCHANGE());
}

// "Farklı Kaydet" onto a file another program has open names that program in its question (Hayır
// writes nothing); the save goes under the file's save hold, and a write that fails is told only once
// the hold is let go, so that the message keeps no other program's save waiting.
TEST_F(ReportPad, SaveAsOntoAFileAnotherProgramHasOpenNamesItAndTellsAFailureOutsideTheHold) {
    const auto shared = folders.cFarmDataFolder / "ORTAK.TXT";
    std::ofstream(shared, std::ios::binary) << "onun";
    navo::KeptFile othersHold;  // held in the other program alone
    // The step runs in another process when next() is called, so the hold on the file belongs to
    // that process and not to the pad's.
    navo::test::OtherProgram other({[&] {
        othersHold.keep(shared, navo::fileIdentity(shared));
        return 0;
    }});
    // The other program has to have the file open before the pad asks, or the question would lack
    // its warning.
    ASSERT_EQ(other.next(), 0);
    auto pad = makePad("YENI.TXT");
    pad->ODCRICHEDIT()->setPlainText("benim");
    dialogs.saves.push_back({QString::fromStdString(shared.string()), 1});
    prompter.queue(Answer::No);
    EXPECT_FALSE(pad->RTFSAVEAS());
    EXPECT_EQ(prompter.last().text,
              "ORTAK.TXT Dosyası mevcut.\n\nORTAK.TXT dosyası şu anda başka bir programda açık: o "
              "programdaki değişiklikler kaybolabilir.\n\nÜzerine yazılmasını istiyor musunuz?");
    EXPECT_EQ(prompter.last().buttons, navo::Buttons::YesNoDefaultNo);
    EXPECT_EQ(readBytes(shared), "onun");
    EXPECT_TRUE(pad->LCHANGE());

    // A folder where the file would go cannot be written over.
    const auto folderInPlace = folders.cFarmDataFolder / "KLASOR.TXT";
    // A folder of that name exists, so the overwrite question comes up, yet writing the file is
    // bound to fail. That brings about a failure after "Yes".
    std::filesystem::create_directory(folderInPlace);
    dialogs.saves.push_back({QString::fromStdString(folderInPlace.string()), 1});
    prompter.queue(Answer::Yes);
    // Stays empty if no failure message appears, and an empty optional does not equal false, so
    // the check below fails in that case too.
    std::optional<bool> heldAtTheMessage;
    prompter.onMessage = [&] {
        // Questions are passed over; the overwrite question comes before the save, and only the
        // plain message about the failure is of interest.
        if (prompter.last().asked) return;
        // Tries to take the file's save lock at the moment the message is shown. Getting it proves
        // that the pad has let go of it; the probe gives it back when the callback ends.
        const auto probe = navo::RecordLock::takeByte(navo::keptFileLockName(folderInPlace),
                                                      navo::RecordLock::Kind::Exclusive, 1);
        heldAtTheMessage = probe.status() != navo::RecordLock::Status::Held;
    };
    EXPECT_FALSE(pad->RTFSAVEAS());
    // The callback refers to a local variable, so it is taken out before another message could run
    // it.
    prompter.onMessage = nullptr;
    EXPECT_TRUE(prompter.last().text.starts_with("KLASOR.TXT dosyası kaydedilemedi!"))
        << prompter.last().text;
    EXPECT_EQ(heldAtTheMessage, false);
    EXPECT_EQ(pad->CFNAME(), "YENI.TXT");
    EXPECT_TRUE(pad->LCHANGE());
}

// After "Farklı Kaydet" into another folder, "Kaydet" writes there again, not into the farm folder.
TEST_F(ReportPad, SaveAfterSaveAsWritesWhereTheUserSavedLast) {
    const auto elsewhere = dir.path() / "baska";
    std::filesystem::create_directories(elsewhere);
    auto pad = makePad("RAPOR.TXT");
    pad->ODCRICHEDIT()->setPlainText("ilk");
    dialogs.saves.push_back({QString::fromStdString((elsewhere / "NOTLAR.TXT").string()), 1});
    ASSERT_TRUE(pad->RTFSAVEAS());
    EXPECT_EQ(readBytes(elsewhere / "NOTLAR.TXT"), "ilk");

    pad->ODCRICHEDIT()->setPlainText("ikinci");
    // No file choice is queued, so this save works only if the pad remembers the full path of the
    // last one. Going by the file name alone would put NOTLAR.TXT into the farm folder.
    ASSERT_TRUE(pad->RTFSAVE());
    EXPECT_EQ(readBytes(elsewhere / "NOTLAR.TXT"), "ikinci");
    EXPECT_FALSE(std::filesystem::exists(folders.cFarmDataFolder / "NOTLAR.TXT"));
}

// Effects toggle where the selection agrees, and leave a mixed selection alone.
TEST_F(ReportPad, EffectsToggleOnlyAUniformSelection) {
    auto pad = makePad("RAPOR.TXT");
    navo::QVRICHEDIT* edit = pad->ODCRICHEDIT();
    edit->setPlainText("Arpa ezmesi yonca");
    auto select = [&](int from, int to) {
        QTextCursor c(edit->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    };
    // charFormat() describes the character before the cursor, so the cursor is put one further to
    // read the character at pos.
    auto formatAt = [&](int pos) {
        QTextCursor c(edit->document());
        c.setPosition(pos + 1);
        return c.charFormat();
    };
    select(0, 4);
    // The setters return the editor and can be chained. The selection covers "Arpa", positions 0
    // to 3; position 5 is in the next word and has to stay normal.
    edit->SETBOLD().SETITALIC();
    EXPECT_GE(formatAt(0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(3).fontItalic());
    EXPECT_LT(formatAt(5).fontWeight(), QFont::Bold);

    // "Arpa ezmesi": bold and normal mixed, so bold stays as it is; underline is uniform and toggles.
    select(0, 11);
    // The selection starts in bold text and ends in normal text. Toggling by either end would make
    // the whole of it bold or normal, so both parts are checked.
    edit->SETBOLD();
    EXPECT_GE(formatAt(0).fontWeight(), QFont::Bold);
    EXPECT_LT(formatAt(6).fontWeight(), QFont::Bold);
    edit->SETUNDERLINE();
    EXPECT_TRUE(formatAt(0).fontUnderline());
    EXPECT_TRUE(formatAt(9).fontUnderline());
    // The first call underlined the whole selection, so it is uniform again and the second call
    // takes the underline off.
    edit->SETUNDERLINE();
    EXPECT_FALSE(formatAt(9).fontUnderline());

    // Without a selection the word at the cursor takes the effect.
    select(14, 14);
    // The cursor stands at 14 with nothing selected. "yonca" covers positions 12 to 16, so its
    // first and last letters are checked, and one of "ezmesi" that must stay as it is.
    edit->SETEFFECT(navo::QVRICHEDIT::StrikeOut);
    EXPECT_TRUE(formatAt(12).fontStrikeOut());
    EXPECT_TRUE(formatAt(16).fontStrikeOut());
    EXPECT_FALSE(formatAt(6).fontStrikeOut());
}

// The font dialog opens on the face's upright regular style, whatever order the face lists its styles in
// and whether or not the font database calls a slanted style italic.
TEST(PadFontStyle, TheUprightRegularStyleIsChosen) {
    constexpr int kNormal = QFont::Normal, kBold = QFont::Bold, kLight = QFont::Light;
    // Each style is given as its name, its weight and whether the database counts it as italic. An
    // empty expected name means that no style qualifies.
    struct Case {
        std::vector<navo::FontStyleFacts> styles;
        const char* upright;
    };
    // Neither the italic mark nor the name is enough alone. "Oblique" and "Regular Italic" are not
    // marked and must be told by name, while "Slanted" is known by its mark. "Bold" is upright but
    // has the wrong weight, so a face with only "Bold" and "Oblique" gives no style.
    const Case cases[] = {
        // A fixed-pitch face whose oblique style the database does not count as italic.
        {{{"Oblique", kNormal, false},
          {"Book", kNormal, false},
          {"Bold Oblique", kBold, false},
          {"Bold", kBold, false}},
         "Book"},
        {{{"Italic", kNormal, true}, {"Regular", kNormal, false}}, "Regular"},
        {{{"Light", kLight, false}, {"Regular Italic", kNormal, false}, {"Regular", kNormal, false}},
         "Regular"},
        {{{"Slanted", kNormal, true}, {"Upright", kNormal, false}}, "Upright"},
        {{{"Bold", kBold, false}, {"Oblique", kNormal, false}}, ""},  // none: the font stays as it is
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(navo::uprightStyle(c.styles), QString::fromUtf8(c.upright)) << c.upright;
}

// The font dialog offers a colour too; both apply to the selection.
TEST_F(ReportPad, TheFontDialogSetsTheColourOfTheSelection) {
    auto pad = makePad("RAPOR.TXT");
    navo::QVRICHEDIT* edit = pad->ODCRICHEDIT();
    edit->setPlainText("Arpa yonca");
    QTextCursor c(edit->document());
    // Positions 5 to 10 hold "yonca". Below, position 7 reads a letter of that word and position 2
    // one of "Arpa", which was not selected.
    c.setPosition(5);
    c.setPosition(10, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    // Set up before RTFCHANGEFONT, which runs the dialog and returns only after it has closed.
    navo::test::whenModal<navo::PadFontDialog>([](navo::PadFontDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Yazı Tipi");
        d->setChosenColour(Qt::darkRed);
        d->okButton()->click();
    });
    edit->RTFCHANGEFONT();
    QTextCursor at(edit->document());
    at.setPosition(7);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::darkRed));
    at.setPosition(2);
    EXPECT_NE(at.charFormat().foreground().color(), QColor(Qt::darkRed));

    // Cancelled: nothing changes.
    navo::test::whenModal<navo::PadFontDialog>([](navo::PadFontDialog* d) {
        // A colour is chosen before the dialog is rejected, so the check would notice a choice
        // applied at once and not on "Tamam".
        d->setChosenColour(Qt::blue);
        d->reject();
    });
    edit->RTFCHANGEFONT();
    at.setPosition(7);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::darkRed));
}

// The size a character is drawn at: its own, or the pad's font it inherits.
QFont drawnFontAt(navo::QVRICHEDIT* edit, int position) {
    QTextCursor at(edit->document());
    // The format read is that of the character before position, so 7 in "Arpa yonca" stands for a
    // letter inside the second word.
    at.setPosition(position);
    return at.charFormat().font().resolve(edit->document()->defaultFont());
}

void selectRange(navo::QVRICHEDIT* edit, int from, int to) {
    QTextCursor c(edit->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
}

// "Tamam" with the size left as the chooser shows it (in whole points; the pad's font is sized in
// pixels) keeps the selection's exact size; a size chosen applies to the selection alone.
TEST_F(ReportPad, TheFontDialogKeepsASizeLeftAsShownAndAppliesAChosenOne) {
    auto pad = makePad("RAPOR.TXT");
    navo::QVRICHEDIT* edit = pad->ODCRICHEDIT();
    edit->setPlainText("Arpa yonca");
    const QFont before = drawnFontAt(edit, 7);
    // QFont reports a pixel size of -1 when a font is sized in points. A positive value proves
    // that the pad's font is sized in pixels, which the comparison below relies on.
    ASSERT_GT(before.pixelSize(), 0);
    selectRange(edit, 5, 10);
    navo::test::whenModal<navo::PadFontDialog>([](navo::PadFontDialog* d) { d->okButton()->click(); });
    edit->RTFCHANGEFONT();
    // Both sizes are compared because a font holds either pixels or points. Rewriting the size in
    // whole points would change them even if the text looked much the same.
    EXPECT_EQ(drawnFontAt(edit, 7).pixelSize(), before.pixelSize());
    EXPECT_EQ(drawnFontAt(edit, 7).pointSizeF(), before.pointSizeF());

    navo::test::whenModal<navo::PadFontDialog>([](navo::PadFontDialog* d) {
        QFont larger = d->chosenFont();
        // Only the point size differs from the font the dialog opened with. The selected word
        // takes it, while position 2 keeps its pixel size.
        larger.setPointSize(20);
        d->setChosenFont(larger);
        d->okButton()->click();
    });
    edit->RTFCHANGEFONT();
    EXPECT_EQ(drawnFontAt(edit, 7).pointSizeF(), 20.0);
    EXPECT_EQ(drawnFontAt(edit, 2).pixelSize(), before.pixelSize());
}

// Return in the font dialog, on the font lists as in the size field, presses "Tamam" (the colour chosen
// applies to the selection); Escape cancels. The chooser inside never ends by itself and leaves the
// dialog empty.
TEST_F(ReportPad, ReturnAndEscapeInTheFontDialogEndTheWholeDialog) {
    auto pad = makePad("RAPOR.TXT");
    navo::QVRICHEDIT* edit = pad->ODCRICHEDIT();
    edit->setPlainText("Arpa yonca");
    pad->show();
    enum Field { FamilyList, StyleList, SizeField };
    struct Case {
        Field field;
        Qt::Key key;
        QColor colour;
        bool applied;
    };
    // Each case has a colour of its own, so a colour left by an earlier case cannot pass for one
    // just applied. Escape has to leave magenta out.
    const Case cases[] = {
        {FamilyList, Qt::Key_Return, Qt::darkRed, true},
        {StyleList, Qt::Key_Enter, Qt::darkGreen, true},
        {SizeField, Qt::Key_Return, Qt::darkBlue, true},
        {FamilyList, Qt::Key_Escape, Qt::magenta, false},
    };
    for (const Case& c : cases) {
        selectRange(edit, 5, 10);
        // Both flags start with the failing value: if an assertion in the callback leaves it
        // early, the checks after the dialog fail as well.
        bool whole = false;
        bool stillOpen = true;
        navo::test::whenModal<navo::PadFontDialog>([&](navo::PadFontDialog* d) {
            d->setChosenColour(c.colour);
            auto* chooser = d->findChild<QFontDialog*>();
            ASSERT_NE(chooser, nullptr);
            const QList<QListView*> lists = chooser->findChildren<QListView*>();
            QWidget* field = nullptr;
            // The size field is told from the chooser's other line edits by being editable and
            // holding a positive number.
            if (c.field == SizeField) {
                for (auto* line : chooser->findChildren<QLineEdit*>())
                    if (!line->isReadOnly() && line->text().toInt() > 0) field = line;
            } else if (lists.size() >= 2) {
                // The lists are taken in the order findChildren gives them, the first as the
                // families and the second as the styles.
                field = lists[c.field == FamilyList ? 0 : 1];
            }
            ASSERT_NE(field, nullptr);
            field->setFocus();
            QTest::keyClick(field, c.key);
            // isVisibleTo asks whether the chooser is hidden within the dialog, and it answers
            // that even when the dialog has just closed. A chooser that ended by itself would be
            // hidden and leave an empty frame.
            whole = chooser->isVisibleTo(d);
            stillOpen = d->isVisible();
            // If the key did not end the dialog, it is rejected here; otherwise RTFCHANGEFONT
            // would not return and the test would hang.
            if (stillOpen) d->reject();
        });
        edit->RTFCHANGEFONT();
        EXPECT_TRUE(whole) << c.key;
        EXPECT_FALSE(stillOpen) << c.key;
        QTextCursor at(edit->document());
        at.setPosition(7);
        EXPECT_EQ(at.charFormat().foreground().color() == c.colour, c.applied) << c.key;
    }
}

// Typing and pasting stop at the text limit; a longer report that the program loads stays whole.
TEST_F(ReportPad, TypingAndPastingStopAtTheTextLimit) {
    auto pad = makePad("RAPOR.TXT");
    navo::QVRICHEDIT* edit = pad->ODCRICHEDIT();
    const int limit = navo::QVRICHEDIT::kTextLimit;
    // Leaves room for two characters, so of "abcd" only "ab" gets in.
    pad->setPadText(QString(limit - 2, QLatin1Char('x')));
    pad->show();
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "abcd");
    EXPECT_EQ(edit->toPlainText().size(), limit);
    EXPECT_TRUE(edit->toPlainText().endsWith("ab"));

    // A paste fills what room is left after the selection it replaces.
    QTextCursor c = edit->textCursor();
    c.movePosition(QTextCursor::End);
    // Selects the last three characters, "xab". Replacing them frees three places, so "12345" is
    // cut to "123" and the text ends in "x123", again exactly at the limit.
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    edit->setTextCursor(c);
    QApplication::clipboard()->setText("12345");
    edit->paste();
    EXPECT_EQ(edit->toPlainText().size(), limit);
    EXPECT_TRUE(edit->toPlainText().endsWith("x123"));

    // The limit holds for the user's input and not for text set by the program, so all 100
    // characters beyond it stay.
    pad->setPadText(QString(limit + 100, QLatin1Char('y')));
    EXPECT_EQ(edit->toPlainText().size(), limit + 100);
}

TEST_F(ReportPad, SaveQuestionAndEscape) {
    auto pad = makePad("RAPOR.TXT");
    pad->show();
    QSignalSpy closed(pad.get(), &PADWIN::padClosed);

    pad->ODCRICHEDIT()->setPlainText("değişti");
    // Escape asks to close the pad, and Cancel at the save question keeps it open without
    // reporting it closed.
    prompter.queue(Answer::Cancel);
    QTest::keyClick(pad->ODCRICHEDIT(), Qt::Key_Escape);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(prompter.last().text,
              "RAPOR.TXT dosyasındaki metin değişmiş.\n\nDeğişiklikleri kaydetmek istiyor musunuz?");

    // An untitled pad whose save-as is cancelled stays open.
    pad->setName("Adsız2");
    // "Yes" leads an untitled pad to the save-as dialog, where no choice is queued, so it counts
    // as cancelled. Nothing is saved and the pad must not close.
    prompter.queue(Answer::Yes);
    EXPECT_FALSE(pad->SONKONT());

    // "No" closes the pad, announces it once and writes no file.
    prompter.queue(Answer::No);
    QTest::keyClick(pad->ODCRICHEDIT(), Qt::Key_Escape);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(std::filesystem::exists(folders.cFarmDataFolder / "RAPOR.TXT"));
}

TEST_F(ReportPad, MarginDialogSetsIndentsOfTheSelectedParagraphs) {
    auto pad = makePad("RAPOR.TXT");
    // Two paragraphs, so that the second can show that margins reach only the paragraph with the
    // cursor.
    pad->setPadText("bir\niki");
    // The texts typed into the two fields and the indents expected from them, in twips, 1440 to
    // the inch.
    struct Case {
        const char* left;
        const char* right;
        int startTwips;
        int rightTwips;
    };
    // The right indent is what is left of ten inches: 7.9 gives (10 - 7.9) * 1440 = 3024, and 10
    // gives 0. An empty field counts as 0, hence 14400 on the right. Comma and point both mark
    // decimals, so 2,5 on the left gives 3600.
    const Case cases[] = {{"1", "6", 1440, 5760},
                          {"0", "10", 0, 0},
                          {"", "", 0, 14400},
                          {"2,5", "7.9", 3600, 3024},
                          {"12,5", "7", 18000, 4320}};  // decimals read whole, never cut to 12
    for (const Case& c : cases) {
        QStringList shown;
        // SETMARGINS blocks while its dialog is open, so the timer is started first and fires
        // inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<navo::MARGINDIALOG*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Taken before new values are typed, to see what the dialog offers each time it opens.
            shown << dialog->DCSLELM()->text() << dialog->DCSLERM()->text();
            dialog->DCSLELM()->setText(c.left);
            dialog->DCSLERM()->setText(c.right);
            dialog->findChild<QPushButton*>("PBOK")->click();
        });
        pad->SETMARGINS();
        EXPECT_EQ(shown, (QStringList{"0", "7"}));  // never the values applied last
        const navo::RtfDocument doc = navo::rtfFromTextDocument(*pad->ODCRICHEDIT()->document());
        EXPECT_EQ(doc.paragraphs[0].leftIndent, c.startTwips) << c.left;
        EXPECT_EQ(doc.paragraphs[0].rightIndent, c.rightTwips) << c.right;
        EXPECT_EQ(doc.paragraphs[1].leftIndent, 0);  // not selected
    }

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<navo::MARGINDIALOG*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->DCSLELM()->setText("5");
        dialog->findChild<QPushButton*>("PBCANCEL")->click();
    });
    pad->SETMARGINS();
    // 5 would have given 7200; the 18000 of the last case, 12,5, is still there, so Cancel applied
    // nothing.
    EXPECT_EQ(navo::rtfFromTextDocument(*pad->ODCRICHEDIT()->document()).paragraphs[0].leftIndent, 18000);
}

// A margin field that holds no margin (a second point, a lone minus, more than a page could have) is
// refused by name: the dialog stays open with the focus in the field, and a margin typed over it is
// applied.
TEST_F(ReportPad, MarginDialogRefusesWhatIsNoMargin) {
    auto pad = makePad("RAPOR.TXT");
    pad->setPadText("bir");
    // Three texts that are no number, and one number just above the limit of 1000, which gets a
    // message of its own.
    for (const char* refused : {"1.2.3", "-", "1001", "5-5"}) {
        SCOPED_TRACE(refused);
        prompter.messages.clear();
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<navo::MARGINDIALOG*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->DCSLERM()->setText(refused);
            dialog->findChild<QPushButton*>("PBOK")->click();
            // The whole content has to be selected as well, so that the next key typed replaces
            // the refused text.
            stayed = dialog->isVisible() && dialog->focusWidget() == dialog->DCSLERM() &&
                     dialog->DCSLERM()->selectedText() == dialog->DCSLERM()->text();
            // A dialog that wrongly accepted the text is already closed. Leaving here lets the
            // check of stayed report it.
            if (!dialog->isVisible()) return;
            // A right margin of 6 gives the 5760 twips checked below. It also ends the dialog, so
            // that SETMARGINS can return.
            dialog->DCSLERM()->setText("6");
            dialog->findChild<QPushButton*>("PBOK")->click();
        });
        pad->SETMARGINS();
        EXPECT_TRUE(stayed);
        // One message for the refused text, and none for the 6 that followed.
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text,
                  std::string(refused) == "1001"
                      ? std::string("Sağ marj için -1000 ile 1000 arasında bir sayı giriniz!")
                      : "Sağ marj bir sayı olmalıdır: " + std::string(refused));
        EXPECT_EQ(navo::rtfFromTextDocument(*pad->ODCRICHEDIT()->document()).paragraphs[0].rightIndent, 5760);
    }
}

TEST_F(ReportPad, RulerShowsInchMarksWhereTheWindowHasRoom) {
    auto pad = makePad("RAPOR.TXT");
    // Dark pixels of the ruler strip between two x positions (the scale line at y = 4 left out).
    auto inkBetween = [](const QImage& img, int x0, int x1) {
        // Counts one for each pixel darker than 160 on the grey scale. The loop stops at the
        // image's right edge, so a range may reach past a narrow window.
        int n = 0;
        for (int x = x0; x <= x1 && x < img.width(); ++x)
            for (int y = 8; y < 23; ++y) n += qGray(img.pixel(x, y)) < 160;
        return n;
    };
    // An inch is about 96 pixels here, so a window 100 wide just has room for the number 1 and for
    // the half-inch mark near 48. Nothing may be drawn before that mark.
    pad->resize(100, 200);
    QImage wide = pad->grab(QRect(0, 0, 100, PADWIN::kRulerHeight)).toImage();
    EXPECT_GT(inkBetween(wide, 96, 99), 0);  // the number 1
    EXPECT_GT(inkBetween(wide, 47, 55), 0);  // the half-inch mark
    EXPECT_EQ(inkBetween(wide, 10, 44), 0);

    // At 48 pixels there is no room for the half-inch mark, so the strip has to stay empty.
    pad->resize(48, 200);
    QImage narrow = pad->grab(QRect(0, 0, 48, PADWIN::kRulerHeight)).toImage();
    EXPECT_EQ(inkBetween(narrow, 2, 45), 0);
}

TEST_F(ReportPad, APrintToAFileGoesToTheDataRootsPdfFolder) {
    // The extension is replaced and not added to, and the folder is created by the call. A print
    // without a name is called Rapor.pdf.
    const auto target = navo::printFileTarget(dir.path(), QStringLiteral("RAPOR.TXT"));
    EXPECT_EQ(target, dir.path() / "PDF_Out" / "RAPOR.pdf");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "PDF_Out"));
    EXPECT_EQ(navo::printFileTarget(dir.path(), {}), dir.path() / "PDF_Out" / "Rapor.pdf");
    // An earlier print is never proposed for replacing.
    std::ofstream(target) << "%PDF earlier";
    // RAPOR.pdf now exists, so the next free name gets the number 2.
    EXPECT_EQ(navo::printFileTarget(dir.path(), QStringLiteral("RAPOR.TXT")),
              dir.path() / "PDF_Out" / "RAPOR_2.pdf");
}

TEST_F(ReportPad, PrintsToAPdfFile) {
    auto pad = makePad("RAPOR.TXT");
    // A report line is 100 columns wide.
    const std::string wide = std::string(kReport) + "Toplam" + std::string(88, ' ') + "10.350\r\n";
    // The added line is 6 + 88 + 6 = 100 characters long, which makes it the widest line and the
    // one that has to fit the page.
    pad->setPadText(QString::fromStdString(navo::padTextFromReport(wide)));
    const auto pdf = dir.path() / "rapor.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    pad->printTo(printer);
    const std::string bytes = readBytes(pdf);
    ASSERT_EQ(bytes.rfind("%PDF", 0), 0u);

    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext -q '" + pdf.string() + "' -").c_str(), "r"),
                                               pclose);
    ASSERT_TRUE(pipe);
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) text.append(buf.data(), n);
    EXPECT_NE(text.find("OPTİMAL ÇÖZÜM RAPORU"), std::string::npos) << text;
    EXPECT_NE(text.find("Yonca kuru otu"), std::string::npos);

    // The report line spans the printable width at a readable size: the word boxes reach from the
    // left margin to near the right one, and a line is several points high.
    std::string boxes;
    // With -bbox the tool writes a tag for each page and word, with sizes and box corners in
    // points.
    std::unique_ptr<FILE, int (*)(FILE*)> bbox(
        popen(("pdftotext -q -bbox '" + pdf.string() + "' -").c_str(), "r"), pclose);
    ASSERT_TRUE(bbox);
    while (std::size_t n = fread(buf.data(), 1, buf.size(), bbox.get())) boxes.append(buf.data(), n);
    // Reads one quoted number from a tag: the 2 steps over the equals sign and the opening quote.
    // From xMin="56.8" it returns 56.8, and -1 if the tag has no such attribute.
    const auto attribute = [](const std::string& tag, const char* name) {
        const auto at = tag.find(std::string(name) + "=\"");
        if (at == std::string::npos) return -1.0;
        const std::size_t from = at + std::strlen(name) + 2;
        return navo::test::number(tag.substr(from, tag.find('"', from) - from));
    };
    const auto pageTag = boxes.find("<page ");
    ASSERT_NE(pageTag, std::string::npos) << boxes;
    const double pageWidth = attribute(boxes.substr(pageTag, 80), "width");
    // left starts at the far edge and right at 0, so the first word sets both. With no words at
    // all the span is negative and the width check fails.
    double left = pageWidth, right = 0, tallest = 0;
    for (auto at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
        const std::string tag = boxes.substr(at, boxes.find('>', at) - at);
        left = std::min(left, attribute(tag, "xMin"));
        right = std::max(right, attribute(tag, "xMax"));
        tallest = std::max(tallest, attribute(tag, "yMax") - attribute(tag, "yMin"));
    }
    // On a page 595 points wide the text has to span more than 446 points and start within the
    // first 89. Text printed too small would miss the span, and text pushed to the right would
    // miss the start.
    EXPECT_GT(right - left, 0.75 * pageWidth)
        << "text from " << left << " to " << right << " of " << pageWidth;
    EXPECT_LT(left, 0.15 * pageWidth);
    EXPECT_GE(tallest, 6.0);  // points
}

}  // namespace
