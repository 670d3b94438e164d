#include "ui/farms/login_dialog.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

#include "core/app/startup_work.h"
#include "core/farms/ration_register.h"
#include "core/farms/user_table.h"
#include "farms_fixture.h"
#include "support/file_bytes.h"
#include "ui/common/dialog_driver.h"
#include "ui/farms/farm_widgets.h"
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

    // Typing checks nothing (a check is costly by design): the padlock opens at "Tamam".
    navo::test::typeInto(d.passwordBox(), "  qx57 ");
    QTest::qWait(300);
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

// A first start leaves the default user's table to the start-up's worker while the dialog shows: the
// dialog lists the default user at once, and its password check waits for the table, under the busy
// pointer like the check itself.
TEST_F(LoginDialogTest, TheCheckWaitsForTheStartupsUserTableUnderTheBusyPointer) {
    fs::remove(navo::userTablePath(folders));
    navo::StartupWork work;
    work.start(folders);
    ASSERT_TRUE(work.makesUserTable());
    ISLETMEGIRDLG d(nullptr, context(), &progress, &work);
    d.show();
    ASSERT_EQ(d.userList()->count(), 1);
    EXPECT_EQ(d.userList()->currentText(), "TALP");

    std::optional<Qt::CursorShape> pointer;
    d.checkPassword = [&](std::string_view name, std::string_view typed) {
        pointer = QApplication::overrideCursor() ? std::optional(QApplication::overrideCursor()->shape())
                                                 : std::nullopt;
        return navo::logInUser(folders, prompter, name, typed);
    };
    tryPassword(d, "QX57");
    EXPECT_TRUE(work.done());
    EXPECT_EQ(d.outcome(), ISLETMEGIRDLG::Outcome::LoggedIn);
    EXPECT_EQ(pointer, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(prompter.messages.empty());
}

// The start-up's copy and hash begin only once the dialog has been painted, so they do not slow its
// first showing; they then make the default user's table.
TEST_F(LoginDialogTest, TheStartupsWorkBeginsOnceTheDialogHasBeenPainted) {
    fs::remove(navo::userTablePath(folders));
    navo::StartupWork work;
    work.prepare(folders);
    ISLETMEGIRDLG d(nullptr, context(), &progress, &work);
    ASSERT_EQ(d.userList()->count(), 1);
    d.show();
    EXPECT_FALSE(work.launched());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(QTest::qWaitFor([&] { return work.launched(); }));
    work.finish(prompter);
    EXPECT_TRUE(fs::exists(navo::userTablePath(folders)));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(LoginDialogTest, ThreeWrongPasswordsThenTheRightOne) {
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    d.show();
    for (int i = 1; i <= 3; ++i) {
        tryPassword(d, "yanlis");
        EXPECT_EQ(wrongPasswordNotices(), i);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.passwordBox()->text(), QString());  // emptied for the next try
        EXPECT_TRUE(d.padlock()->isLocked());
    }
    // "Tamam" on an empty box, or on blanks, counts no try.
    childWithText<QPushButton>(&d, "Tamam")->click();
    navo::test::typeInto(d.passwordBox(), "   ");
    childWithText<QPushButton>(&d, "Tamam")->click();
    EXPECT_EQ(d.failedTries(), 3u);
    EXPECT_EQ(wrongPasswordNotices(), 3);

    tryPassword(d, "QX57");
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(d.LOGONOK());
    EXPECT_EQ(folders.cFarmFolder, root());
}

TEST_F(LoginDialogTest, AUserWithAHashOfHugeCostIsToldAndCountsNoTry) {
    {
        // The user table names TALP with a hash that claims 4 GiB of memory and 2^32-1 passes.
        const fs::path table = navo::userTablePath(folders);
        ASSERT_TRUE(navo::DbfTable::create(table, navo::userTableFields()));
        navo::DbfTable t;
        ASSERT_TRUE(t.open(table, navo::DbShare::Exclusive));
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.fieldPut("KULL_ID", std::string("TALP")));
        ASSERT_TRUE(t.fieldPut("PASSWORD", std::string("$argon2id$v=19$m=4194304,t=4294967295,p=1$"
                                                       "c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA")));
    }
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    d.show();
    tryPassword(d, "QX57");
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.LOGONOK());
    EXPECT_EQ(d.failedTries(), 0u);
    EXPECT_EQ(wrongPasswordNotices(), 0);
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_NE(prompter.last().text.find("kayıtlı parolası denetlenemiyor"), std::string::npos);
    EXPECT_TRUE(d.padlock()->isLocked());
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
        EXPECT_TRUE(add.padlock()->isLocked());
        navo::test::typeInto(add.currentBox(), "qx57");
        QTest::keyClick(add.currentBox(), Qt::Key_Return);
        EXPECT_FALSE(add.padlock()->isLocked());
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

// The dialogs driven by the keyboard alone, as a user without a mouse would.
class KeyboardOnly : public LoginDialogTest {
  protected:
    static void activate(QWidget& w) {
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void type(const char* text) { QTest::keyClicks(focused(), QString::fromUtf8(text)); }
    static void key(Qt::Key k) { QTest::keyClick(focused(), k); }
};

TEST_F(KeyboardOnly, FarmLogIn) {
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    activate(d);
    QTRY_COMPARE(focused(), d.passwordBox());
    type("qx5");
    QTest::qWait(300);
    EXPECT_TRUE(d.padlock()->isLocked());
    type("7");
    QTest::qWait(300);
    EXPECT_TRUE(d.padlock()->isLocked());  // the password is checked at Enter, not while typing
    key(Qt::Key_Return);
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(d.LOGONOK());
    EXPECT_FALSE(d.padlock()->isLocked());
}

TEST_F(KeyboardOnly, WrongThenRightPassword) {
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    activate(d);
    QTRY_COMPARE(focused(), d.passwordBox());
    type("yanlis");
    key(Qt::Key_Return);
    EXPECT_EQ(wrongPasswordNotices(), 1);
    EXPECT_EQ(d.passwordBox()->text(), QString());
    QTRY_COMPARE(focused(), d.passwordBox());
    type("QX57");
    key(Qt::Key_Return);
    EXPECT_EQ(d.result(), 1);
}

TEST_F(KeyboardOnly, AddUser) {
    std::string current = "TALP                ";
    navo::NEWPASSWORDDIALOG add(nullptr, folders, prompter, current, "Yeni Kullanıcı Ekle", true);
    activate(add);
    QTRY_COMPARE(focused(), add.currentBox());
    // Tab before the current password is right returns to the current box, which keeps its text.
    type("qx5");
    key(Qt::Key_Tab);
    QTRY_COMPARE(focused(), add.currentBox());
    EXPECT_EQ(add.currentBox()->text(), "qx5");
    // The last right key opens the padlock and moves on by itself.
    type("7");
    QTRY_COMPARE(focused(), add.newBox());
    EXPECT_FALSE(add.padlock()->isLocked());
    type("gizli2");
    key(Qt::Key_Tab);
    QTRY_COMPARE(focused(), add.retypeBox());
    type("gizli2");
    key(Qt::Key_Tab);
    QTRY_COMPARE(focused(), add.nameBox());
    type("veli");
    key(Qt::Key_Return);
    EXPECT_EQ(add.result(), 1);
    EXPECT_TRUE(navo::isUserPassword(folders, "VELİ", "GİZLİ2"));
}

TEST_F(KeyboardOnly, ChangeNameAndPasswordInOrder) {
    std::string current = "TALP                ";
    navo::NEWPASSWORDDIALOG change(nullptr, folders, prompter, current, "Ad ve Parola Değiştir", false);
    activate(change);
    type("QX57");
    QTRY_COMPARE(focused(), change.newBox());
    // Tab from an empty new box past the retype box lands back in the new box; nothing is emptied.
    key(Qt::Key_Tab);
    QTRY_COMPARE(focused(), change.newBox());
    EXPECT_EQ(change.currentBox()->text(), "QX57");
    type("yeni9");
    key(Qt::Key_Tab);
    type("yeni9");
    key(Qt::Key_Tab);
    QTRY_COMPARE(focused(), change.nameBox());
    type("talp");
    key(Qt::Key_Return);
    EXPECT_EQ(change.result(), 1);
    EXPECT_TRUE(navo::isUserPassword(folders, "TALP", "yeni9"));
}

TEST_F(KeyboardOnly, LogOnDialog) {
    navo::LOGONDIALOG d(nullptr, folders, prompter);
    activate(d);
    QTRY_COMPARE(focused(), d.nameBox());
    type("talp");
    key(Qt::Key_Tab);
    QTRY_COMPARE(focused(), d.passwordBox());
    type("qx57");
    key(Qt::Key_Return);
    EXPECT_EQ(d.result(), 1);
    EXPECT_TRUE(d.LOGONOK());
}

TEST_F(LoginDialogTest, UserDialogRefusesATakenNameAndAWrongPassword) {
    std::string current = "TALP                ";
    navo::NEWPASSWORDDIALOG add(nullptr, folders, prompter, current, "Yeni Kullanıcı Ekle", true);
    add.show();
    // A wrong current password keeps the padlock closed.
    navo::test::typeInto(add.currentBox(), "QX5");
    QTest::keyClick(add.currentBox(), Qt::Key_Return);
    EXPECT_TRUE(add.padlock()->isLocked());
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

// Tamam with a box left blank, a wrong current password or a retype that differs names the box in a
// message and puts the focus in it; nothing is written and the dialog stays open.
TEST_F(LoginDialogTest, UserDialogNamesTheBoxItRefuses) {
    struct Case {
        const char *current, *newPassword, *retype, *name, *message;
        int focus;  // 0 current, 1 new, 2 retype, 3 name
    };
    const Case cases[] = {
        {"", "", "", "", "Mevcut parola girilmedi!", 0},
        {"QX5", "", "", "", "Geçersiz parola!", 0},
        {"QX57", "", "", "", "Yeni parola girilmedi!", 1},
        {"QX57", "A1", "", "", "Yeni parola tekrarı girilmedi!", 2},
        {"QX57", "A1", "B1", "", "Yeni parola ile tekrarı aynı değil!", 1},
        {"QX57", "A1", "a1", "  ", "Yeni kullanıcı adı girilmedi!", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        prompter.messages.clear();
        std::string current = "TALP                ";
        navo::NEWPASSWORDDIALOG d(nullptr, folders, prompter, current, "Yeni Kullanıcı Ekle", true);
        d.show();
        QLineEdit* boxes[] = {d.currentBox(), d.newBox(), d.retypeBox(), d.nameBox()};
        const char* texts[] = {c.current, c.newPassword, c.retype, c.name};
        for (int i = 0; i < 4; ++i) navo::test::typeInto(boxes[i], texts[i]);
        childWithText<QPushButton>(&d, "&Tamam")->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().caption, "Uyarı...");
        EXPECT_EQ(prompter.last().text, c.message);
        EXPECT_EQ(d.focusWidget(), boxes[c.focus]);
    }
    EXPECT_TRUE(navo::isUserPassword(folders, "TALP", "QX57"));
}

// The log-in's blank password and the log-on's blank name are named; a blank password counts no try.
TEST_F(LoginDialogTest, ABlankPasswordOrUserNameIsNamed) {
    ISLETMEGIRDLG d(nullptr, context(), &progress);
    d.show();
    tryPassword(d, "   ");
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Parola girilmedi!");
    EXPECT_EQ(d.focusWidget(), d.passwordBox());
    tryPassword(d, "qx57");
    EXPECT_EQ(d.outcome(), ISLETMEGIRDLG::Outcome::LoggedIn);

    prompter.messages.clear();
    navo::LOGONDIALOG logOn(nullptr, folders, prompter);
    logOn.show();
    navo::test::typeInto(logOn.passwordBox(), "qx57");
    childWithText<QPushButton>(&logOn, "&Tamam")->click();
    EXPECT_TRUE(logOn.isVisible());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().text, "Kullanıcı adı girilmedi!");
    EXPECT_EQ(logOn.focusWidget(), logOn.nameBox());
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

// The log-in's farm picture is painted in strips: every row of it is painted, the last one too. Its
// left edge shows the ground colour, or the road where the road crosses it; the first field shows
// its crop with darker furrows down it.
TEST(FarmPicture, EveryRowIsPaintedAndTheFieldsHaveFurrows) {
    const QSize size(798, 420);
    const QImage picture = navo::farmPicture(size).toImage();
    ASSERT_EQ(picture.size(), size);
    const QColor ground(120, 150, 80), road(150, 140, 125);
    for (int y = 0; y < size.height(); ++y) {
        const QColor edge = picture.pixelColor(0, y);
        EXPECT_TRUE(edge == ground || edge == road) << "row " << y << ": " << edge.name().toStdString();
    }
    const QColor crop(156, 178, 86);
    for (int y = 10; y < 100; y += 30) {
        EXPECT_EQ(picture.pixelColor(9, y), crop) << "between furrows, row " << y;
        const QColor furrow = picture.pixelColor(6, y);
        EXPECT_LT(furrow.red(), crop.red()) << "furrow, row " << y;
        EXPECT_LT(furrow.green(), crop.green()) << "furrow, row " << y;
    }
}
