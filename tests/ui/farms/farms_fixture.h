// A fresh installation for the farm dialogs: settings folder, data root with the user table, the farm
// table "Temel", the base register with its samples and the eight feed-library tables.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/farms/farm_table.h"
#include "core/library/crypt_db_server.h"
#include "core/library/reference_matrix.h"
#include "support/farm_folders.h"
#include "ui/farms/farm_widgets.h"

namespace navo::test {

// Types text into an edit as the keyboard would (Turkish letters included).
inline void typeInto(QLineEdit* edit, const char* text) {
    edit->insert(QString::fromUtf8(text));
}

class FarmsUiTest : public ::testing::Test, protected FarmFolders {
  protected:
    FarmsUiTest() {
        for (LibraryType type :
             {LibraryType::NQVZ27, LibraryType::NRC2001, LibraryType::INRA2018, LibraryType::NASEM21}) {
            const LibraryLayout& layout = libraryLayout(type);
            EXPECT_TRUE(DbfTable::create(root() / std::string(layout.matrixFile), matrixFieldList(type)));
            EXPECT_TRUE(DbfTable::create(root() / std::string(layout.descFile), descriptionFieldList()));
        }
        farmStartupChecks(folders, farm, prompter);
        EXPECT_TRUE(prompter.messages.empty());
    }

    FarmsContext context() { return {folders, farm, prompter}; }

    // A ration file whose parameter record holds these items (none: no parameter record).
    void writeRationFile(const std::filesystem::path& file, const std::vector<std::string>& items) {
        ASSERT_TRUE(DbfTable::create(file, {{"YMADI", 'C', 30, 0}, {"YMBMAT", 'C', 254, 0}}));
        DbfTable t;
        ASSERT_TRUE(t.open(file, DbShare::Exclusive));
        std::vector<std::string> lines = {"Yem_Bilgileri_Kaydi"};
        if (!items.empty()) {
            std::string line;
            for (const auto& i : items) line += i + ",";
            lines.push_back("Prm_Bilgileri_Kaydi");
            lines.push_back(line);
        }
        for (const auto& l : lines) {
            ASSERT_TRUE(t.append());
            ASSERT_TRUE(t.fieldPut("YMBMAT", DbfValue(l)));
        }
        ASSERT_TRUE(t.commit());
    }

    bool noticed(const std::string& text) const {
        for (const auto& m : prompter.messages)
            if (m.text == text) return true;
        return false;
    }
};

}  // namespace navo::test
