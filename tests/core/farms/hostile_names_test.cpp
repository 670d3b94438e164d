// File names that lead out of the farm's data folder, whether a register table holds them or the user
// types them: never listed, opened or deleted, always refused with a message, and the row is kept.
#include <gtest/gtest.h>

#include "core/farms/farm_table.h"
#include "core/farms/farm_text.h"
#include "core/farms/ration_register.h"
#include "core/farms/user_table.h"
#include "core/platform/file_helpers.h"
#include "farm_fixture.h"

using namespace navo;
using namespace navo::test;
namespace fs = std::filesystem;

namespace {

// Names that must never be joined to the data folder, with what each would reach.
const char* const kHostileNames[] = {
    "../../config/KULLANICIID.DBF",  // the user table, two folders up
    "/etc/passwd.RVD",               // an absolute path
    "..",                            //
    ".",                             //
    "Data/../X.RVD",                 // a folder part that comes back out
    "..\\..\\X.RVD",                 // Windows separators
    "X\nY.RVD",                      // a control character
};

class HostileNames : public FarmFixture {
  protected:
    HostileNames() { logInBaseFarm(); }
    fs::path baseRegister() const { return root() / "TEMELRAS.DBF"; }
};

TEST(PlainFileName, OnlyANameWithoutFolderParts) {
    for (const char* name : kHostileNames) EXPECT_FALSE(isPlainFileName(name)) << name;
    EXPECT_FALSE(isPlainFileName(""));
    for (const char* name : {"X.RVD", "ÖRNEK SÜT RASYONU.RVD", "..RVD", ".gizli.RVD", "a..b.RVD"})
        EXPECT_TRUE(isPlainFileName(name)) << name;
}

TEST_F(HostileNames, ARegisterRowNamingAFileOutsideTheDataFolderIsNeitherListedNorDeleted) {
    touchRation("A.RVD");
    const fs::path userTable = userTablePath(folders);
    ASSERT_TRUE(fs::exists(userTable));
    const std::string userBytes = readFileBytes(userTable);
    for (const char* name : kHostileNames) {
        SCOPED_TRACE(name);
        writeTextTable(
            baseRegister(), IRASKDBFSTRUCT(),
            {{std::string("A"), std::string(""), std::string(""), DbfDate{}, DbfDate{}, std::string("A.RVD")},
             {std::string("KÖTÜ"), std::string(""), std::string(""), DbfDate{}, DbfDate{},
              std::string(name)}});
        prompter.messages.clear();
        prompter.queue(Answer::Yes);  // were the row offered for deletion, the answer would delete it
        const auto items = GETRASKODLIST(folders, farm, prompter);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[1].fileName, "A.RVD");
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_NE(prompter.messages.front().text.find("dosya adı geçersiz"), std::string::npos)
            << prompter.messages.front().text;
        EXPECT_FALSE(farmDataFile(folders, name));
        // The row stays in the register, and the user table it pointed at is untouched.
        const auto records = readRegister(folders, farm, prompter);
        ASSERT_TRUE(records);
        ASSERT_EQ(records->size(), 2u);
        EXPECT_EQ((*records)[1].FILENAME, farms::trimmed(name));
        EXPECT_EQ(readFileBytes(userTable), userBytes);
    }
    EXPECT_EQ(*farmDataFile(folders, "A.RVD"), folders.cFarmDataFolder / "A.RVD");
}

TEST_F(HostileNames, ATypedNewFileNameStaysInTheDataFolder) {
    int n = 0;
    for (const char* typed : {"../../config/KULLANICIID", "/tmp/X", "..", "a/b", "X\tY"}) {
        SCOPED_TRACE(typed);
        NewRationRequest r;
        r.code = "YENİ" + std::to_string(++n);
        r.name = "Deneme";
        r.startDate = "01/02/2024";
        r.endDate = "  /  /  ";
        r.fileName = typed;
        prompter.messages.clear();
        std::vector<fs::path> created;
        const auto result =
            createNewRation(folders, farm, prompter, r, [&](const fs::path& p, const fs::path& f, Prompter&) {
                created.push_back(f);
                return DbfTable::create(p, {{"YMBMAT", 'C', 20, 0}});
            });
        for (const auto& f : created) EXPECT_EQ(f.parent_path(), folders.cFarmDataFolder) << f;
        if (result.created) {
            EXPECT_EQ(result.file.parent_path(), folders.cFarmDataFolder);
            EXPECT_TRUE(isPlainFileName(result.record.FILENAME));
        }
    }
}

}  // namespace
