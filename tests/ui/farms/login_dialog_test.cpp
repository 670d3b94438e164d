#include "ui/farms/login_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "farms_fixture.h"
#include "ui/common/dialog_driver.h"
#include "ui/farms/user_dialogs.h"

namespace fs = std::filesystem;
using navo::ISLETMEGIRDLG;
using navo::test::childWithText;

namespace {

class LoginDialogTest : public navo::test::FarmsUiTest {
  protected:
    void tryPassword(ISLETMEGIRDLG& d, const char* typed) {
        d.passwordBox()->clear();
        navo::test::typeInto(d.passwordBox(), typed);
        childWithText<QPushButton>(&d, "Tamam")->click();
    }
    int wrongPasswordNotices() const {
        int n = 0;
        for (const auto& m : prompter.messages) n += m.text == "Geçersiz parola!" && m.caption == "Hata...";
        return n;
    }
    navo::test::ScriptedProgress progress;
};

TEST_F(LoginDialogTest, DefaultUserLogsInToTheBaseFarm) {
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    d.show();
    ASSERT_EQ(d.farmList()->count(), 1);
    EXPECT_EQ(d.farmList()->currentText(), "Temel");
    ASSERT_EQ(d.userList()->count(), 1);
    EXPECT_EQ(d.userList()->currentText(), "TALP");
    EXPECT_EQ(d.passwordBox()->echoMode(), QLineEdit::Password);

    // Typing the right password opens nothing: it is checked only by "Tamam".
    navo::test::typeInto(d.passwordBox(), "  qx57 ");
    EXPECT_TRUE(d.padlock()->isLocked());
    EXPECT_TRUE(d.isVisible());

    childWithText<QPushButton>(&d, "Tamam")->click();
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.outcome(), ISLETMEGIRDLG::Outcome::LoggedIn);
    EXPECT_TRUE(d.LOGONOK());
    EXPECT_EQ(d.LOGONID(), "TALP                ");
    EXPECT_FALSE(d.padlock()->isLocked());
    EXPECT_EQ(farm.cFarmCode, "Temel");
    EXPECT_EQ(folders.cFarmFolder, root());
    EXPECT_EQ(folders.cFarmDataFolder, root() / "Data");
    // The feed libraries were checked behind a progress box without a stop button.
    EXPECT_TRUE(progress.opened);
    EXPECT_FALSE(progress.stoppable);
    EXPECT_TRUE(progress.closed);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(LoginDialogTest, ThreeWrongPasswordsThenTheRightOne) {
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    d.show();
    for (int i = 1; i <= 3; ++i) {
        tryPassword(d, "yanlis");
        EXPECT_EQ(wrongPasswordNotices(), i);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.passwordBox()->text(), QString(15, ' '));
    }
    // "Tamam" on the blanks left after a failure, or on an empty box, counts no try.
    childWithText<QPushButton>(&d, "Tamam")->click();
    d.passwordBox()->clear();
    childWithText<QPushButton>(&d, "Tamam")->click();
    EXPECT_EQ(d.failedTries(), 3u);
    EXPECT_EQ(wrongPasswordNotices(), 3);

    tryPassword(d, "QX57");
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(d.LOGONOK());
    EXPECT_EQ(folders.cFarmFolder, root());
}

TEST_F(LoginDialogTest, FourthWrongPasswordEndsTheProgram) {
    const navo::Folders before = folders;
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    QSignalSpy ends(&d, &ISLETMEGIRDLG::programEndRequested);
    d.show();
    for (int i = 0; i < 4; ++i) tryPassword(d, "yanlis");
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.outcome(), ISLETMEGIRDLG::Outcome::TooManyWrongPasswords);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_EQ(wrongPasswordNotices(), 3);  // the fourth ends without a message
    EXPECT_FALSE(d.LOGONOK());
    EXPECT_TRUE(d.LOGONID().empty());
    EXPECT_TRUE(farm.cFarmCode.empty());
    EXPECT_EQ(folders.cFarmFolder, before.cFarmFolder);
    EXPECT_FALSE(progress.opened);
}

TEST_F(LoginDialogTest, CancelEndsTheStart) {
    for (bool escape : {false, true}) {
        ISLETMEGIRDLG d(nullptr, context(), &progress);
        QSignalSpy ends(&d, &ISLETMEGIRDLG::programEndRequested);
        d.show();
        navo::test::typeInto(d.passwordBox(), "QX57");
        if (escape)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            childWithText<QPushButton>(&d, "İptal")->click();
        EXPECT_EQ(d.result(), 0);
        EXPECT_EQ(d.outcome(), ISLETMEGIRDLG::Outcome::Cancelled);
        EXPECT_EQ(ends.count(), 1);
        EXPECT_TRUE(farm.cFarmCode.empty());
    }
}

TEST_F(LoginDialogTest, AddedUserLogsIn) {
    std::string current = "TALP                ";
    {
        navo::NEWPASSWORDDIALOG add(nullptr, folders, prompter, current, "Yeni Kullanıcı Ekle", true);
        add.show();
        EXPECT_EQ(add.windowTitle(), "Yeni Kullanıcı Ekle");
        // The boxes after the first wait for the logged-in user's password.
        EXPECT_FALSE(add.newBox()->isEnabled());
        navo::test::typeInto(add.currentBox(), "qx57");
        QTest::keyClick(add.currentBox(), Qt::Key_Return);
        EXPECT_FALSE(add.padlock()->isLocked());
        ASSERT_TRUE(add.newBox()->isEnabled());
        navo::test::typeInto(add.newBox(), "gizli1");
        EXPECT_EQ(add.newBox()->text(), "GİZLİ1");  // shown in upper case as typed
        navo::test::typeInto(add.retypeBox(), "GİZLİ1");
        navo::test::typeInto(add.nameBox(), "  ayşe ");
        childWithText<QPushButton>(&add, "&Tamam")->click();
        EXPECT_EQ(add.result(), 1);
        EXPECT_EQ(current, "TALP                ");  // adding leaves the logged-in user as it was
    }
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    d.show();
    ASSERT_EQ(d.userList()->count(), 2);
    d.userList()->setCurrentText("AYŞE");
    ASSERT_EQ(d.userList()->currentText(), "AYŞE");
    tryPassword(d, "gizli1");
    EXPECT_EQ(d.result(), 1);
    EXPECT_EQ(d.LOGONID(), "AYŞE                ");
}

TEST_F(LoginDialogTest, UserDialogRefusesATakenNameAndAWrongPassword) {
    std::string current = "TALP                ";
    navo::NEWPASSWORDDIALOG add(nullptr, folders, prompter, current, "Yeni Kullanıcı Ekle", true);
    add.show();
    // A wrong current password keeps the other boxes closed.
    navo::test::typeInto(add.currentBox(), "QX5");
    QTest::keyClick(add.currentBox(), Qt::Key_Return);
    EXPECT_TRUE(add.padlock()->isLocked());
    EXPECT_FALSE(add.newBox()->isEnabled());
    add.currentBox()->clear();
    navo::test::typeInto(add.currentBox(), "QX57");
    QTest::keyClick(add.currentBox(), Qt::Key_Return);
    navo::test::typeInto(add.newBox(), "A1");
    navo::test::typeInto(add.retypeBox(), "a1");
    navo::test::typeInto(add.nameBox(), " talp ");
    childWithText<QPushButton>(&add, "&Tamam")->click();
    EXPECT_TRUE(add.isVisible());
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, "Aynı isimde bir kullanıcı var!");
}

TEST_F(LoginDialogTest, ChangedNameStaysTheLoggedInUser) {
    std::string current = "TALP                ";
    navo::NEWPASSWORDDIALOG change(nullptr, folders, prompter, current, "Ad ve Parola Değiştir", false);
    change.show();
    navo::test::typeInto(change.currentBox(), "QX57");
    QTest::keyClick(change.currentBox(), Qt::Key_Return);
    navo::test::typeInto(change.newBox(), "yeni");
    navo::test::typeInto(change.retypeBox(), "YENİ");
    EXPECT_EQ(change.newBox()->text(), "YENİ");
    navo::test::typeInto(change.nameBox(), " mehmet ");
    childWithText<QPushButton>(&change, "&Tamam")->click();
    ASSERT_EQ(change.result(), 1);
    EXPECT_EQ(current, "MEHMET              ");
    // A second change in the same run finds the renamed user.
    navo::NEWPASSWORDDIALOG again(nullptr, folders, prompter, current, "Ad ve Parola Değiştir", false);
    again.show();
    navo::test::typeInto(again.currentBox(), "yeni");
    QTest::keyClick(again.currentBox(), Qt::Key_Return);
    EXPECT_FALSE(again.padlock()->isLocked());
}

TEST_F(LoginDialogTest, LogOnDialogThirdFailureIsAFailure) {
    navo::LOGONDIALOG d(nullptr, folders, prompter);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Giriş");
    for (int i = 0; i < 3; ++i) {
        navo::test::typeInto(d.nameBox(), "talp");
        navo::test::typeInto(d.passwordBox(), "yanlis");
        childWithText<QPushButton>(&d, "&Tamam")->click();
    }
    EXPECT_EQ(d.result(), 0);
    EXPECT_FALSE(d.LOGONOK());
    EXPECT_EQ(d.LOGONID(), "TALP                ");  // the named user, though the password was wrong
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.last().text, "Geçersiz giriş teşebbüsü!");

    navo::LOGONDIALOG ok(nullptr, folders, prompter, "Yönetici");
    ok.show();
    EXPECT_EQ(ok.windowTitle(), "Yönetici");
    navo::test::typeInto(ok.nameBox(), "Talp");
    navo::test::typeInto(ok.passwordBox(), "qx57");
    childWithText<QPushButton>(&ok, "&Tamam")->click();
    EXPECT_EQ(ok.result(), 1);
    EXPECT_TRUE(ok.LOGONOK());
}

}  // namespace
