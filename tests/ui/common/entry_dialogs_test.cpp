#include "ui/common/entry_dialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "dialog_driver.h"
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
    QTest::keyClicks(d.edit(), "9");
    button(&d, "&İptal")->click();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.CTXTVAL(), "     1.5000");
}

TEST(MacroValueDialog, ConfirmedValueIsNumberText) {
    struct Case {
        const char* typed;
        const char* expected;
    };
    // What is no number, or one the field cannot hold, keeps the dialog open with the text as typed.
    const Case cases[] = {{"2,5", "     2.5000"}, {"", "           "}, {"-0.25", "    -0.2500"},
                          {"1.2.3", nullptr},     {"5-5", nullptr},    {"123456789012", nullptr}};
    for (const auto& c : cases) {
        navo::MBM_WIND d(nullptr, "X", "     1.5000");
        d.show();
        d.edit()->selectAll();
        QTest::keyClick(d.edit(), Qt::Key_Delete);
        QTest::keyClicks(d.edit(), c.typed);
        button(&d, "&Tamam")->click();
        if (!c.expected) {
            EXPECT_TRUE(d.isVisible()) << c.typed;
            EXPECT_EQ(d.edit()->text(), c.typed);
            EXPECT_EQ(d.edit()->selectedText(), c.typed);
            EXPECT_EQ(d.CTXTVAL(), "     1.5000") << c.typed;
            continue;
        }
        EXPECT_EQ(d.CTXTVAL(), c.expected) << c.typed;
    }
}

TEST(MacroValueDialog, LeavingTheEditFormsTheNumber) {
    navo::MBM_WIND d(nullptr, "X", "");
    d.show();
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
        d.edit()->chooser = [&asked, answer](QWidget*, const navo::FILESLE::ChooserRequest& r) {
            asked = r.caption;
            return answer;
        };
    };
    choose("/tmp/A");
    QTest::mouseClick(d.edit()->OBUTTON(), Qt::LeftButton);
    EXPECT_EQ(d.edit()->text(), "/tmp/A/X.DBF");
    EXPECT_EQ(asked, QString::fromUtf8("RM Dosyası Yedekleme/Alma Dizinini Seçiniz:"));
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

TEST(FolderDialog, EmptyFolderKeepsTheDialogOpen) {
    navo::QVFOLDERDIALOGWINDOW d(nullptr, "/data/RMD_Yed", "");
    d.show();
    d.edit()->clear();
    button(&d, "&Tamam")->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.SFFTXTVAL().isEmpty());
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
    QTest::mouseDClick(&edit, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(edit.text(), "/tmp/f.RVD");
}
