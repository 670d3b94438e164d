// A data root and settings folder for the farm tests, with helpers that write and read small tables.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/db/dbf_table.h"
#include "core/farms/farm_table.h"
#include "support/farm_folders.h"
#include "support/file_bytes.h"

namespace navo::test {

// A table with one character field per value of the first row, filled with `rows`.
inline void writeTextTable(const std::filesystem::path& file, const std::vector<DbfField>& fields,
                           const std::vector<std::vector<DbfValue>>& rows) {
    ASSERT_TRUE(DbfTable::create(file, fields));
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    for (const auto& row : rows) {
        ASSERT_TRUE(t.append());
        for (std::size_t i = 0; i < row.size(); ++i) ASSERT_TRUE(t.fieldPut(i + 1, row[i]));
    }
    ASSERT_TRUE(t.commit());
}

inline std::vector<std::string> columnOf(const std::filesystem::path& file, std::string_view field) {
    DbfTable t;
    EXPECT_TRUE(t.open(file, DbShare::Shared, DbAccess::ReadOnly)) << file;
    std::vector<std::string> out;
    for (t.goTop(); !t.eof(); t.skip()) out.push_back(asString(t.fieldGet(field)));
    return out;
}

class FarmFixture : public ::testing::Test, protected FarmFolders {
  protected:
    // The start-up checks, then the log-in to the base farm; the messages they gave are forgotten.
    void logInBaseFarm() {
        farmStartupChecks(folders, farm, prompter);
        logInFarm(folders, farm, prompter, "Temel");
        prompter.messages.clear();
    }
    // An empty ration file in the current farm's data folder.
    void touchRation(const std::string& name) {
        ASSERT_TRUE(DbfTable::create(folders.cFarmDataFolder / name, {{"YMBMAT", 'C', 20, 0}}));
    }
};

}  // namespace navo::test
