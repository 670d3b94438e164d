/*
 * Drives the small entry dialogs and the file edit as a user would, with key strokes and button
 * clicks, then reads back the dialog's result code and the value it hands over. A confirmed entry
 * gives result 1 and the cleaned value; a cancelled one gives 0 and an empty text or the value the
 * dialog began with. Where an entry is refused, a scripted prompter collects the message, so it is
 * set before the button is pressed. The file chooser is replaced by a callback that returns a
 * fixed path, so no real chooser has to be answered.
 */
#include "ui/common/entry_dialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialog_driver.h"
#include "support/scripted_prompter.h"
#include "ui/common/qv_controls.h"
#include "ui/common/side_button_edits.h"

using navo::test::childWithText;

namespace {
QPushButton* button(QWidget* d, const char* text) {
    return childWithText<QPushButton>(d, QString::fromUtf8(text));
}
}  // namespace

TEST(YeniDosyaDialog, ConfirmTrimsTheName) {
    navo::YENIDOSYAWINDOW d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Yeni...");
    ASSERT_NE(childWithText<QLabel>(&d, QString::fromUtf8("Yeni bir veri dosyası adı giriniz:")), nullptr);
    QTest::keyClicks(d.edit(), "  Rasyon 1  ");
    button(&d, "Tamam")->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.CDOSYA(), "Rasyon 1");
}

TEST(YeniDosyaDialog, ABlankNameIsAskedForAndKeepsTheDialog) {
    // Declared before the dialog, so it is destroyed after the dialog that was given its address.
    navo::test::ScriptedPrompter prompter;
    navo::YENIDOSYAWINDOW d;
    d.setPrompter(&prompter);
    d.show();
    // Three spaces trim to nothing, so this entry counts as blank although the edit is not empty.
    QTest::keyClicks(d.edit(), "   ");
    button(&d, "Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.CDOSYA().isEmpty());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Veri dosyası adı girilmedi!");
    // The focus is back in the edit after the refusal, so the name can be typed at once.
    EXPECT_EQ(d.focusWidget(), d.edit());
}

TEST(YeniDosyaDialog, CancelAndEscapeGiveNoName) {
    for (bool escape : {false, true}) {
        navo::YENIDOSYAWINDOW d;
        d.show();
        QTest::keyClicks(d.edit(), "Rasyon");
        if (escape)
            QTest::keyClick(d.edit(), Qt::Key_Escape);
        else
            button(&d, "İptal")->click();
        EXPECT_EQ(d.result(), 0);
        EXPECT_TRUE(d.CDOSYA().isEmpty());
        EXPECT_FALSE(d.isVisible());
    }
}

TEST(YeniDosyaDialog, EnterConfirmsTheNameAsTamamDoes) {
    // Qt tells the main Return key from the keypad's Enter; both have to confirm.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        navo::YENIDOSYAWINDOW d;
        d.show();
        d.activateWindow();
        d.edit()->setFocus();
        QTest::keyClicks(d.edit(), "A");
        QTest::keyClick(d.edit(), key);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), 1);
        EXPECT_EQ(d.CDOSYA(), "A");
        EXPECT_EQ(d.edit()->maxLength(), 65);
    }
}

TEST(MacroValueDialog, CancelKeepsTheInitialValue) {
    navo::MBM_WIND d(nullptr, QString::fromUtf8("Arpa->HP Değerini Giriniz:"), "     1.5000");
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Makro BM Yeni Değer Girişi"));
    EXPECT_EQ(d.label()->text(), QString::fromUtf8("Arpa->HP Değerini Giriniz:"));
    EXPECT_EQ(d.edit()->text(), "     1.5000");
    d.edit()->clear();
    // The edit now holds 9, but cancelling must hand back the text given to the constructor,
    // padding included.
    QTest::keyClicks(d.edit(), "9");
    button(&d, "&İptal")->click();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.CTXTVAL(), "     1.5000");
}

TEST(MacroValueDialog, ConfirmedValueIsNumberText) {
    struct Case {
        const char* typed;
        const char* expected;  // null: refused with `message`, the dialog open and the text as typed
        const char* message;
    };
    // Accepted numbers come back right-aligned in 11 characters with four decimals: 2,5 is read
    // with its comma as a decimal point and becomes five spaces and 2.5000. The limit 999999.9999
    // fills those 11 characters exactly. A minus sign is taken only in front, so 5-5 is refused as
    // no number.
    const Case cases[] = {
        {"2,5", "     2.5000", nullptr},
        {"-0.25", "    -0.2500", nullptr},
        {"", nullptr, "Yeni değer girilmedi!"},
        {"1.2.3", nullptr, "Yeni değer bir sayı olmalıdır: 1.2.3"},
        {"5-5", nullptr, "Yeni değer bir sayı olmalıdır: 5-5"},
        {"123456789012", nullptr, "Yeni değer en çok 999999.9999 olabilir: 123456789012"},  // too large
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        navo::test::ScriptedPrompter prompter;
        navo::MBM_WIND d(nullptr, "X", "     1.5000");
        d.setPrompter(&prompter);
        d.show();
        d.edit()->selectAll();
        QTest::keyClick(d.edit(), Qt::Key_Delete);
        QTest::keyClicks(d.edit(), c.typed);
        button(&d, "&Tamam")->click();
        if (!c.expected) {
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.edit()->text(), c.typed);
            // The refused text is left selected, so the next key typed replaces it. For the empty
            // entry both sides are empty.
            EXPECT_EQ(d.edit()->selectedText(), c.typed);
            EXPECT_EQ(d.CTXTVAL(), "     1.5000");
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.last().text, c.message);
            continue;
        }
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_EQ(d.CTXTVAL(), c.expected);
    }
}

TEST(MacroValueDialog, LeavingTheEditFormsTheNumber) {
    navo::MBM_WIND d(nullptr, "X", "");
    d.show();
    // Qt gives the keyboard focus only within the active window, and the number is formed when the
    // edit loses that focus, so the window must be active before the typing starts.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.edit()->setFocus();
    QTest::keyClicks(d.edit(), "12");
    QTest::keyClick(d.edit(), Qt::Key_Return);  // Enter moves on, the edit loses the focus
    EXPECT_EQ(d.edit()->text(), "    12.0000");
}

TEST(FolderDialog, StartFolderAndFileName) {
    navo::QVFOLDERDIALOGWINDOW plain(nullptr, "/data/NAVO_TData/RMD_Yed", "");
    EXPECT_EQ(plain.windowTitle(), QString::fromUtf8("RM Dosyası (dBF) Yedekleme/Alma"));
    EXPECT_EQ(plain.edit()->text(), "/data/NAVO_TData/RMD_Yed");
    EXPECT_EQ(plain.edit()->NDIALOGTYPE, 2);
    EXPECT_EQ(plain.edit()->SFDIALOGCAPTION,
              QString::fromUtf8("RM Dosyası Yedekleme/Alma Dizinini Seçiniz:"));
    ASSERT_NE(childWithText<QLabel>(&plain, QString::fromUtf8("Dizin girişi:")), nullptr);

    // With a file name the edit starts on folder and name joined by a slash, and gets a file
    // filter.
    navo::QVFOLDERDIALOGWINDOW named(nullptr, "/data/RMD_Yed", "KUMAD.DBF", "Geri Al");
    EXPECT_EQ(named.windowTitle(), "Geri Al");
    EXPECT_EQ(named.edit()->text(), "/data/RMD_Yed/KUMAD.DBF");
    EXPECT_EQ(named.edit()->SFDIALOGCAPTION, QString::fromUtf8("RM Dosyası Yedekli Dizini Seçiniz"));
    EXPECT_EQ(named.edit()->filterText(),
              QString::fromUtf8("Veritabanı Dosyaları (*.DBF);;Tüm Dosyalar (*.*)"));
}

TEST(FolderDialog, ChosenFolderGetsTheFileName) {
    navo::QVFOLDERDIALOGWINDOW d(nullptr, "/data/RMD_Yed", "X.DBF");
    d.show();
    QString asked;
    auto choose = [&](const QString& answer) {
        // The answer is captured by value because the callback runs at a later click, after this
        // helper has returned; the caption is written through a reference so that the test can
        // read it.
        d.edit()->chooser = [&asked, answer](QWidget*, const navo::FILESLE::ChooserRequest& r) {
            asked = r.caption;
            return answer;
        };
    };
    choose("/tmp/A");
    QTest::mouseClick(d.edit()->OBUTTON(), Qt::LeftButton);
    EXPECT_EQ(d.edit()->text(), "/tmp/A/X.DBF");
    // A file name alone leaves the caption at backup or restore; the restore caption in the test
    // above came with a title of its own as well.
    EXPECT_EQ(asked, QString::fromUtf8("RM Dosyası Yedekleme/Alma Dizinini Seçiniz:"));
    // The root already ends in a slash, so the joined path must be /X.DBF and not //X.DBF.
    choose("/");
    QTest::mouseClick(d.edit()->OBUTTON(), Qt::LeftButton);
    EXPECT_EQ(d.edit()->text(), "/X.DBF");
    choose("");  // cancelled chooser
    QTest::mouseClick(d.edit()->OBUTTON(), Qt::LeftButton);
    EXPECT_EQ(d.edit()->text(), "/X.DBF");
    button(&d, "&Tamam")->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.SFFTXTVAL(), "/X.DBF");
}

TEST(FolderDialog, EmptyFolderKeepsTheDialogOpenAndIsNamed) {
    navo::test::ScriptedPrompter prompter;
    navo::QVFOLDERDIALOGWINDOW d(nullptr, "/data/RMD_Yed", "");
    d.setPrompter(&prompter);
    d.show();
    for (const char* typed : {"", "   "}) {
        d.edit()->setText(typed);
        button(&d, "&Tamam")->click();
        EXPECT_TRUE(d.isVisible());
        // The value stays empty after a refusal; the start folder is not handed over in its place.
        EXPECT_TRUE(d.SFFTXTVAL().isEmpty());
        EXPECT_EQ(prompter.last().text, "Dizin girilmedi!");
        EXPECT_EQ(d.focusWidget(), d.edit());
    }
    // One message for each of the two refused entries.
    EXPECT_EQ(prompter.messages.size(), 2u);
    button(&d, "&İptal")->click();
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.SFFTXTVAL().isEmpty());
}

TEST(FileEdit, ReadOnlyButtonOpensNothingButDoubleClickDoes) {
    navo::PBFILESLE edit;
    edit.resize(200, 24);
    edit.show();
    int opened = 0;
    edit.chooser = [&](QWidget*, const navo::FILESLE::ChooserRequest& r) {
        ++opened;
        EXPECT_EQ(r.type, 1);
        EXPECT_EQ(r.filter, "All FIles (*.*)");
        return QString("/tmp/f.RVD");
    };
    edit.setReadOnly(true);
    QTest::mouseClick(edit.OBUTTON(), Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    // With no position given, QTest clicks the middle of the edit. Read-only stops the button, but
    // the double click still opens the chooser, once, and its answer replaces the text.
    QTest::mouseDClick(&edit, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(edit.text(), "/tmp/f.RVD");
}
