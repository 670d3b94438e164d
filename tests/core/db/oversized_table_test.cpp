// Tables whose header claims far more than a table of their kind ever holds: a sparse file can even be
// as long as the header says without taking the disk space. Each opener refuses them at once, naming
// the file, before anything is read or reserved.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/farms/table_io.h"
#include "core/library/library_fixture.h"
#include "core/library/library_table.h"
#include "core/ration/ration_table.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

// Makes `file`'s header claim `count` records and makes the file exactly as long as that (sparse).
void claimRecords(const fs::path& file, std::uint32_t count) {
    unsigned char head[12];
    {
        std::ifstream in(file, std::ios::binary);
        in.read(reinterpret_cast<char*>(head), sizeof head);
        ASSERT_TRUE(in);
    }
    const std::uint64_t headerLength = head[8] | (head[9] << 8);
    const std::uint64_t recordLength = head[10] | (head[11] << 8);
    {
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        const char bytes[4] = {static_cast<char>(count & 0xFF), static_cast<char>((count >> 8) & 0xFF),
                               static_cast<char>((count >> 16) & 0xFF), static_cast<char>(count >> 24)};
        io.seekp(4);
        io.write(bytes, 4);
        ASSERT_TRUE(io);
    }
    fs::resize_file(file, headerLength + count * recordLength);
}

TEST(OversizedTable, ALibraryClaimingMillionsOfFeedsIsRefusedAtOnce) {
    for (const std::uint32_t count : {10'000'000u, 200'000u}) {
        SCOPED_TRACE(count);
        test::TempDir dir;
        test::writeDescriptions(dir.path(), LibraryType::NQVZ27, {{"KM", "%"}});
        test::writeMatrix(dir.path(), LibraryType::NQVZ27, {{{"KOD", "1"}, {"YM_ADI", "Arpa"}}});
        claimRecords(dir / "MATKUMAD7.DBF", count);
        test::ScriptedPrompter prompter;
        ReferenceMatrixServers servers(prompter, dir.path());
        EXPECT_FALSE(LibraryTable::load(servers, LibraryType::NQVZ27));
        ASSERT_EQ(prompter.messages.size(), 1u);
        const std::string& text = prompter.last().text;
        EXPECT_NE(text.find("MATKUMAD7.DBF"), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(count) + " kayıt"), std::string::npos) << text;
        EXPECT_NE(text.find("bir yem kütüphanesi en çok 50000 kayıt"), std::string::npos) << text;
    }
}

TEST(OversizedTable, RationAndRegisterTablesBeyondTheirBoundsAreRefused) {
    test::TempDir dir;
    // 20,000 records of 64,000 bytes: within the record count of a ration, far beyond its bytes.
    const fs::path ration = dir / "BUYUK.RVD";
    ASSERT_TRUE(DbfTable::create(ration, {{"YMBMAT", 'C', 63999, 0}}));
    claimRecords(ration, 20'000);
    RationFile file;
    std::string error;
    EXPECT_FALSE(file.open(ration, error));
    EXPECT_FALSE(file.isOpen());
    EXPECT_NE(error.find("BUYUK.RVD"), std::string::npos) << error;
    EXPECT_NE(error.find("bir rasyon dosyası en çok"), std::string::npos) << error;

    const fs::path registerFile = dir / "IRASKOD.DBF";
    ASSERT_TRUE(DbfTable::create(registerFile, {{"RASCODE", 'C', 8, 0}, {"RASNAME", 'C', 40, 0}}));
    claimRecords(registerFile, 5'000'000);
    test::ScriptedPrompter prompter;
    DbStatus status;
    EXPECT_FALSE(farms::readTable(registerFile, DbShare::Exclusive, status, prompter));
    EXPECT_EQ(status.fault, DbFault::TooLarge);
    EXPECT_NE(status.description.find("IRASKOD.DBF"), std::string::npos) << status.description;

    // Within its bounds the same kind of table opens; its records are read, not taken for blanks.
    claimRecords(registerFile, 3);
    EXPECT_FALSE(farms::readTable(registerFile, DbShare::Exclusive, status, prompter));
    EXPECT_EQ(status.fault, DbFault::Damaged);
}

}  // namespace
}  // namespace navo
