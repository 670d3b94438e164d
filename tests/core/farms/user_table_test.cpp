/*
 * Runs the user table's calls on a real DBF file in a temporary folder and checks both the status
 * they return and what the file then holds. KONTPWDBF makes the table, or the writers below lay it
 * down, so that plain, hashed, mixed and damaged contents can be set up exactly. Messages gather
 * in the fixture's prompter, so a count means something only after a clear or while nothing has
 * been shown. The last two tests play a second program, first by holding the table's lock, then by
 * writing between another call's read and its write.
 */
#include "core/farms/user_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/farms/password_hash.h"
#include "core/farms/table_io.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::test::readFileBytes;

using namespace navo;
using navo::test::ScriptedPrompter;
using navo::test::TempDir;

namespace {

// A user table with these fields and users, as stored.
void writeUserTable(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                    const std::vector<std::pair<std::string, std::string>>& users) {
    // An existing file has to give way here, since one test rewrites a table that is already
    // there. A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(DbfTable::create(file, fields));
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    for (const auto& [id, pw] : users) {
        ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.fieldPut("KULL_ID", id));
        ASSERT_TRUE(t.fieldPut("PASSWORD", pw));
    }
    ASSERT_TRUE(t.commit());
}

// A user table as older versions wrote it: two 20-character fields, plain upper-case passwords.
void writeLegacyTable(const std::filesystem::path& file,
                      const std::vector<std::pair<std::string, std::string>>& users) {
    // The password field is narrower than a hash, so an upgrade has to widen the field and not
    // just replace its text.
    writeUserTable(file, {{"KULL_ID", 'C', 20, 0}, {"PASSWORD", 'C', 20, 0}}, users);
}

// The width belongs to the table and not to a user; it is repeated in each row so that one call
// gives a test both.
struct Stored {
    std::string id, password;
    unsigned passwordWidth;
};

// Reads the records in file order through DbfTable itself, without the log-in code, so the texts
// keep their trailing blanks and a hash shows as it is stored.
std::vector<Stored> storedUsers(const std::filesystem::path& file) {
    DbfTable t;
    EXPECT_TRUE(t.open(file, DbShare::Shared, DbAccess::ReadOnly));
    std::vector<Stored> out;
    // fieldPos counts from 1 and the vector from 0, hence the subtraction.
    const unsigned width = t.fields().at(t.fieldPos("PASSWORD") - 1).width;
    for (t.goTop(); !t.eof(); t.skip())
        out.push_back({asString(t.fieldGet("KULL_ID")), asString(t.fieldGet("PASSWORD")), width});
    return out;
}

// GoogleTest builds a new fixture for each test, so no table and no message is carried from one
// test to the next.
class UserTableTest : public ::testing::Test {
  protected:
    // Members are built before the constructor body runs, so dir already has its path here.
    UserTableTest() { folders.cSettingsFolder = dir.path(); }
    std::filesystem::path table() const { return dir / "KULLANICIID.DBF"; }
    TempDir dir;
    Folders folders;
    ScriptedPrompter prompter;
};

}  // namespace

TEST_F(UserTableTest, FreshStartCreatesTheDefaultUserHashedAndASecondStartChangesNothing) {
    ASSERT_TRUE(KONTPWDBF(folders, prompter));
    const auto users = storedUsers(table());
    ASSERT_EQ(users.size(), 1u);
    // Ids come back at the full field width: 4 letters and 16 blanks make 20.
    EXPECT_EQ(users[0].id, "TALP                ");
    EXPECT_TRUE(isPasswordHash(users[0].password));
    EXPECT_EQ(users[0].passwordWidth, kPasswordFieldWidth);
    // The table is made without an index file beside it.
    EXPECT_FALSE(std::filesystem::exists(dir / "KULLIDX.CDX"));
    // The password hashes are for the user's eyes only.
    EXPECT_EQ(std::filesystem::status(table()).permissions(), std::filesystem::perms(0600));

    // Comparing the whole file, and not just the fields, also shows a password hashed anew or a
    // header written again.
    const std::string before = readFileBytes(table());
    ASSERT_TRUE(KONTPWDBF(folders, prompter));
    EXPECT_EQ(readFileBytes(table()), before);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(UserTableTest, ATableNamedInAnotherCaseIsFound) {
    writeLegacyTable(dir / "kullaniciid.dbf", {{"ALİ", "X"}});
    ASSERT_TRUE(KONTPWDBF(folders, prompter));
    // On a case-sensitive file system this shows that the start used the lower-case file and did
    // not create a second, default table beside it.
    EXPECT_FALSE(std::filesystem::exists(table()));
    // Turkish casing turns "ali" into "ALİ" with a dotted capital; plain ASCII casing would give
    // "ALI" and miss the user.
    EXPECT_EQ(logInUser(folders, prompter, "ali", "x").status, LoginStatus::LoggedIn);
}

TEST_F(UserTableTest, LogInRules) {
    ASSERT_TRUE(KONTPWDBF(folders, prompter));
    struct Case {
        const char* name;
        const char* password;
        LoginStatus status;
    };
    const Case cases[] = {
        {"TALP", "QX57", LoginStatus::LoggedIn},
        {" talp ", " qx57 ", LoginStatus::LoggedIn},  // case-blind, trimmed
        {"TALP", "QX5", LoginStatus::WrongPassword},
        {"TALP", "", LoginStatus::WrongPassword},
        {"T", "QX57", LoginStatus::UnknownUser},  // a prefix is not a name
        {"TALPX", "QX57", LoginStatus::UnknownUser},
        {"", "QX57", LoginStatus::UnknownUser},
    };
    for (const auto& c : cases) {
        const LoginResult r = logInUser(folders, prompter, c.name, c.password);
        EXPECT_EQ(r.status, c.status) << c.name << "/" << c.password;
        // Whatever spelling was typed, the result carries the id as stored, padded to 20, which is
        // the form later calls are given.
        if (c.status == LoginStatus::LoggedIn) {
            EXPECT_EQ(r.userId, "TALP                ");
        }
    }
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(UserTableTest, LegacyPlainPasswordsAreAllUpgradedAtTheFirstRightLogIn) {
    writeLegacyTable(table(), {{"TALP", "QX57"}, {"VELİ", "ŞİFRE"}, {"BOŞ", ""}});
    // The file is opened to other readers first, so that the 0600 found after the upgrade must
    // come from the upgrade.
    std::filesystem::permissions(table(), std::filesystem::perms(0644));
    EXPECT_EQ(logInUser(folders, prompter, "veli", "yanlış").status, LoginStatus::WrongPassword);
    EXPECT_EQ(storedUsers(table())[1].password, "ŞİFRE               ");  // untouched by a wrong try

    const LoginResult r = logInUser(folders, prompter, "veli", "şifre");
    EXPECT_EQ(r.status, LoginStatus::LoggedIn);
    // upgraded tells that this log-in rewrote plain passwords, not merely that the password was
    // right.
    EXPECT_TRUE(r.upgraded);
    const auto users = storedUsers(table());
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[0].id, "TALP                ");
    // Every plain password goes, the other users' too; an empty one stays empty (it never logs in).
    EXPECT_TRUE(isPasswordHash(users[0].password));
    EXPECT_TRUE(isPasswordHash(users[1].password));
    // The blank password is as wide as the new field, which shows that the record was carried into
    // the widened table without a hash being made of nothing.
    EXPECT_EQ(users[2].password, std::string(kPasswordFieldWidth, ' '));
    EXPECT_EQ(users[1].passwordWidth, kPasswordFieldWidth);
    // Searching the raw bytes also finds a plain password left behind outside the current records.
    EXPECT_EQ(readFileBytes(table()).find("QX57"), std::string::npos);
    // The table now holds hashes: only its owner may read it, though the old one was open to all.
    EXPECT_EQ(std::filesystem::status(table()).permissions(), std::filesystem::perms(0600));

    // Nothing plain is left to convert, so the second log-in succeeds without reporting an
    // upgrade.
    const LoginResult again = logInUser(folders, prompter, "VELİ", "ŞİFRE");
    EXPECT_EQ(again.status, LoginStatus::LoggedIn);
    EXPECT_FALSE(again.upgraded);
    // TALP did not take part in the upgrade, yet the lower-case spelling still fits: the hash made
    // from the stored text and the one checked at log-in treat case alike.
    EXPECT_EQ(logInUser(folders, prompter, "TALP", "qx57").status, LoginStatus::LoggedIn);
}

TEST_F(UserTableTest, AHashedUsersLogInConvertsTheOthersPlainPasswords) {
    ASSERT_TRUE(KONTPWDBF(folders, prompter));
    // The id is accepted without its padding here, while other tests pass it at full width.
    ASSERT_EQ(addUser(folders, prompter, "TALP", "qx57", "ali", "gizli").status, UserChangeStatus::Done);
    // An older program added a user with a plain password to the hashed table.
    auto users = storedUsers(table());
    // The two hashes are put back unchanged, so only VELİ has something to convert. Hashing a hash
    // again would lock out TALP and ALİ, which the last two log-ins would show.
    writeUserTable(table(), userTableFields(),
                   {{"TALP", users[0].password}, {"ALİ", users[1].password}, {"VELİ", "ŞİFRE"}});
    const LoginResult r = logInUser(folders, prompter, "talp", "qx57");
    EXPECT_EQ(r.status, LoginStatus::LoggedIn);
    EXPECT_TRUE(r.upgraded);
    users = storedUsers(table());
    ASSERT_EQ(users.size(), 3u);
    EXPECT_TRUE(isPasswordHash(users[2].password));
    EXPECT_EQ(logInUser(folders, prompter, "veli", "şifre").status, LoginStatus::LoggedIn);
    EXPECT_EQ(logInUser(folders, prompter, "ali", "gizli").status, LoginStatus::LoggedIn);
}

TEST_F(UserTableTest, AStoredHashOfHugeCostIsRefusedAtOnce) {
    // The cost fields ask for 4194304 KiB, which is 4 GiB, and 4294967295 passes. Argon2 takes its
    // cost from the stored text, so the limits have to be checked before any hashing begins;
    // otherwise this test would practically not end.
    const std::string hostile =
        "$argon2id$v=19$m=4194304,t=4294967295,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaA";
    writeUserTable(table(), userTableFields(), {{"TALP", hostile}});
    const std::string before = readFileBytes(table());
    EXPECT_EQ(logInUser(folders, prompter, "TALP", "QX57").status, LoginStatus::HashRefused);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("TALP kullanıcısının kayıtlı parolası denetlenemiyor"),
              std::string::npos)
        << prompter.last().text;
    // This call is given no prompter, so a refused hash can only show as "not the password".
    EXPECT_FALSE(isUserPassword(folders, "TALP", "QX57"));
    // A writer reports the refused hash as a wrong password, not as HashRefused, and leaves the
    // file alone.
    EXPECT_EQ(addUser(folders, prompter, "TALP", "QX57", "ali", "x").status, UserChangeStatus::WrongPassword);
    EXPECT_EQ(readFileBytes(table()), before);
}

TEST_F(UserTableTest, UserNamesComeInTurkishOrderOnce) {
    // By byte value "ÇETİN" would sort after "ZEKİ"; in the Turkish alphabet Ç stands between C
    // and D. The repeated "CEM" is listed once and the nameless record not at all.
    writeLegacyTable(table(),
                     {{"ZEKİ", "1"}, {"ÇETİN", "2"}, {"CEM", "3"}, {"DENİZ", "4"}, {"CEM", "5"}, {"", "6"}});
    const auto names = userNames(folders, prompter);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"CEM", "ÇETİN", "DENİZ", "ZEKİ"}));
}

TEST_F(UserTableTest, AddAndChangeUsers) {
    ASSERT_TRUE(KONTPWDBF(folders, prompter));
    const std::string talp = "TALP                ";
    struct Case {
        const char* current;
        const char* name;
        const char* password;
        UserChangeStatus status;
    };
    // Each row breaks just one rule, so its status cannot come from another check. The long name
    // has 21 letters for a field of 20, and "talp" is taken although its case differs.
    const Case refused[] = {
        {"yanlış", "ali", "p", UserChangeStatus::WrongPassword},
        {"qx57", "  ", "p", UserChangeStatus::EmptyName},
        {"qx57", "ABCDEFGHIJKLMNOPQRSTU", "p", UserChangeStatus::NameTooLong},
        {"qx57", "Иван", "p", UserChangeStatus::NameUnheld},  // would be stored as "????"
        {"qx57", "ali", " ", UserChangeStatus::EmptyPassword},
        {"qx57", "talp", "p", UserChangeStatus::NameTaken},
    };
    for (const auto& c : refused)
        EXPECT_EQ(addUser(folders, prompter, talp, c.current, c.name, c.password).status, c.status) << c.name;

    const UserChangeResult added = addUser(folders, prompter, talp, "qx57", " ali ", "gizli");
    ASSERT_EQ(added.status, UserChangeStatus::Done);
    // The name is stored trimmed, in Turkish upper case and padded: 3 letters and 17 blanks.
    EXPECT_EQ(added.userId, "ALİ                 ");
    EXPECT_EQ(logInUser(folders, prompter, "Ali", "GİZLİ").status, LoginStatus::LoggedIn);
    EXPECT_EQ(logInUser(folders, prompter, "Al", "GİZLİ").status, LoginStatus::UnknownUser);

    // Renaming onto another user's name is refused; keeping one's own name is not.
    EXPECT_EQ(changeUser(folders, prompter, added.userId, "gizli", "TALP", "x").status,
              UserChangeStatus::NameTaken);
    // Only the password really changes here, so the next call must give "yeni" as the current one.
    EXPECT_EQ(changeUser(folders, prompter, added.userId, "gizli", "ali", "yeni").status,
              UserChangeStatus::Done);
    const UserChangeResult renamed = changeUser(folders, prompter, added.userId, "yeni", "Veli", "v1");
    ASSERT_EQ(renamed.status, UserChangeStatus::Done);
    EXPECT_EQ(renamed.userId, "VELİ                ");
    EXPECT_EQ(logInUser(folders, prompter, "ali", "yeni").status, LoginStatus::UnknownUser);
    EXPECT_EQ(logInUser(folders, prompter, "veli", "v1").status, LoginStatus::LoggedIn);
    // Still two records: a rename rewrites the user's own record and adds none.
    EXPECT_EQ(storedUsers(table()).size(), 2u);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(UserTableTest, ADamagedTableIsReportedAndNotTouched) {
    { std::ofstream(table(), std::ios::binary) << "not a table"; }
    // A file that cannot be opened as a table is told apart from an unknown user, and the reason
    // goes to the prompter.
    EXPECT_EQ(logInUser(folders, prompter, "TALP", "QX57").status, LoginStatus::TableError);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Hata...");
    EXPECT_TRUE(prompter.last().text.starts_with("Kullanıcı veri dosyası açılamadı: "))
        << prompter.last().text;
    EXPECT_EQ(readFileBytes(table()), "not a table");
    // A start therefore succeeds without proving that the table can be opened; the fault shows at
    // the log-in.
    EXPECT_TRUE(KONTPWDBF(folders, prompter));  // present: left as it is
    EXPECT_EQ(readFileBytes(table()), "not a table");
}

// The user table's writers hold it from their read to their write: while another program writes it, a
// new user and a change of name and password are refused by name and nothing is written; afterwards
// each goes into the table as it is then, keeping what another program added meanwhile.
TEST_F(UserTableTest, WhileAnotherProgramWritesTheUserTableNoWriterWrites) {
    ASSERT_TRUE(KONTPWDBF(folders, prompter));
    const std::string talp = "TALP                ";
    ASSERT_EQ(addUser(folders, prompter, talp, "qx57", "ali", "a1").status, UserChangeStatus::Done);
    // The test takes the lock itself, in the same process, so a writer has to be refused even when
    // the holder is not a separate process.
    RecordLock held = RecordLock::take(farms::tableLockName(table()), RecordLock::Kind::Exclusive);
    ASSERT_EQ(held.status(), RecordLock::Status::Held);
    // The lock is a file of its own in the table's folder: a dot, the table's name and ".kilit".
    EXPECT_EQ(farms::tableLockName(table()), dir / ".KULLANICIID.DBF.kilit");
    const std::string before = readFileBytes(table());
    // The calls are kept as functions so that the very same ones can be refused first and then
    // succeed once the lock is gone.
    const std::function<UserChangeResult()> writers[] = {
        [&] { return addUser(folders, prompter, talp, "qx57", "veli", "v1"); },
        [&] { return changeUser(folders, prompter, talp, "qx57", "talp", "yeni"); },
    };
    for (std::size_t i = 0; i < std::size(writers); ++i) {
        // Clearing in each round makes the count of one below belong to this writer.
        prompter.messages.clear();
        EXPECT_EQ(writers[i]().status, UserChangeStatus::TableError) << i;
        ASSERT_EQ(prompter.messages.size(), 1u) << i;
        EXPECT_EQ(prompter.last().text,
                  "KULLANICIID.DBF kullanıcı tablosuna şu anda başka bir program yazıyor; değişiklik "
                  "kaydedilmedi.\n\nBiraz sonra tekrar deneyiniz.")
            << i;
        EXPECT_EQ(readFileBytes(table()), before) << i;
    }
    held.release();
    prompter.messages.clear();
    // The order matters: adding veli needs talp's present password, which the second writer then
    // replaces.
    for (const auto& write : writers) EXPECT_EQ(write().status, UserChangeStatus::Done);
    // Only the first pair is spelled out; it fixes the element type from which the other braces
    // are built.
    for (const auto& [name, password] : {std::pair{"ali", "a1"}, {"veli", "v1"}, {"talp", "yeni"}})
        EXPECT_EQ(logInUser(folders, prompter, name, password).status, LoginStatus::LoggedIn) << name;
    EXPECT_TRUE(prompter.messages.empty());
}

// A new user is stored into the table as another program left it just before the write: the table is
// read again under its lock. Another program's new user stays, and a hash another program's log-in
// stored for the user's plain password still takes it; a name taken or the user's password changed
// meanwhile is refused, and nothing is written.
TEST_F(UserTableTest, TheWriteKeepsWhatAnotherProgramWroteSinceTheRead) {
    const std::string talp = "TALP                ";
    struct Case {
        const char* what;
        bool legacy;                      // the table starts as older versions wrote it
        std::function<void()> meanwhile;  // another program's writer, between the read and the write
        UserChangeStatus status;
        std::vector<std::pair<const char*, const char*>> loggingIn;  // who logs in afterwards, and with what
        const char* told;
    };
    // The second program has its own prompter, so its messages cannot be counted as those of the
    // call under test.
    ScriptedPrompter other;
    const Case cases[] = {
        {"a new user meanwhile",
         false,
         [&] {
             EXPECT_EQ(addUser(folders, other, talp, "qx57", "veli", "v1").status, UserChangeStatus::Done);
         },
         UserChangeStatus::Done,
         {{"ali", "a1"}, {"veli", "v1"}, {"talp", "qx57"}},
         nullptr},
        {"the plain passwords stored as hashes meanwhile",
         true,
         [&] { EXPECT_TRUE(logInUser(folders, other, "talp", "qx57").upgraded); },
         UserChangeStatus::Done,
         {{"ali", "a1"}, {"talp", "qx57"}},
         nullptr},
        {"the name taken meanwhile",
         false,
         [&] {
             // "Ali" and "ali" are one name. The first to write keeps it, so afterwards b2 logs in
             // and a1 was never stored.
             EXPECT_EQ(addUser(folders, other, talp, "qx57", "Ali", "b2").status, UserChangeStatus::Done);
         },
         UserChangeStatus::NameTaken,
         {{"ali", "b2"}},
         nullptr},
        {"the password changed meanwhile",
         false,
         [&] {
             EXPECT_EQ(changeUser(folders, other, talp, "qx57", "talp", "yeni").status,
                       UserChangeStatus::Done);
         },
         UserChangeStatus::TableError,
         {{"talp", "yeni"}},
         "TALP kullanıcısının kaydı bu arada başka bir programda değiştirildi; değişiklik kaydedilmedi.\n\n"
         "Tekrar deneyiniz."},
    };
    for (const Case& c : cases) {
        // Removing the file gives each case a table of its own; KONTPWDBF would leave an existing
        // one as it is.
        std::filesystem::remove(table());
        if (c.legacy)
            writeLegacyTable(table(), {{"TALP", "QX57"}});
        else
            ASSERT_TRUE(KONTPWDBF(folders, prompter));
        prompter.messages.clear();
        std::string afterOther;
        // The last argument runs between the read and the write, before the lock is taken: with
        // the lock held, the other program's own writes would be refused instead of Done.
        const UserChangeResult r = addUser(folders, prompter, talp, "qx57", "ali", "a1", [&] {
            c.meanwhile();
            afterOther = readFileBytes(table());
        });
        EXPECT_EQ(r.status, c.status) << c.what;
        // The bytes are compared with the file as the other program left it, not as it was at the
        // start, since its change must survive the refusal.
        if (c.status != UserChangeStatus::Done) {
            EXPECT_EQ(readFileBytes(table()), afterOther) << c.what;
        }
        if (c.told) {
            ASSERT_EQ(prompter.messages.size(), 1u) << c.what;
            EXPECT_EQ(prompter.last().text, c.told) << c.what;
        } else {
            EXPECT_TRUE(prompter.messages.empty()) << c.what;
        }
        for (const auto& [name, password] : c.loggingIn)
            EXPECT_EQ(logInUser(folders, prompter, name, password).status, LoginStatus::LoggedIn)
                << c.what << ": " << name;
    }
    // No write of the other program met a lock or an error in any case.
    EXPECT_TRUE(other.messages.empty());
}
