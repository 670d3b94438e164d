// Small feed libraries for tests: a description table and a matrix table of a library type, written
// through the program's own servers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/library/library_table.h"
#include "core/library/reference_matrix.h"
#include "support/number_text.h"

namespace navo::test {

struct DescRow {
    std::string abbr, unit;
    unsigned decimals = 4;
};

// Writes the description table of `type`: record k describes nutrient field k of the matrix.
inline void writeDescriptions(const std::filesystem::path& folder, LibraryType type,
                              const std::vector<DescRow>& rows) {
    const auto file = folder / std::string(libraryLayout(type).descFile);
    ASSERT_TRUE(DbfTable::create(file, descriptionFieldList()));
    DbfTable t;
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    double num = 0;
    for (const auto& r : rows) {
        ASSERT_TRUE(t.append());
        t.fieldPut("NUM", ++num);
        t.fieldPut("NAME", std::string(r.abbr));
        t.fieldPut("ABRRE", std::string(r.abbr));
        t.fieldPut("UNIT", std::string(r.unit));
        t.fieldPut("DECIM", static_cast<double>(r.decimals));
    }
    ASSERT_TRUE(t.commit());
}

using FeedRecord = std::map<std::string, std::string>;  // field name -> value (numbers as number text)

// Writes a matrix table with these fields (the type's created list when empty) and records, through
// the enciphering server, so that it holds what the program itself would write.
inline void writeMatrix(const std::filesystem::path& folder, LibraryType type,
                        const std::vector<FeedRecord>& feeds, std::vector<DbfField> fields = {}) {
    if (fields.empty()) fields = matrixFieldList(type);
    const auto file = folder / std::string(libraryLayout(type).matrixFile);
    ASSERT_TRUE(DbfTable::create(file, fields));
    SilentPrompter prompter;
    CRYPTDBSERVER t(prompter);
    ASSERT_TRUE(t.open(file, DbShare::Exclusive));
    for (const auto& feed : feeds) {
        ASSERT_TRUE(t.append());
        for (const auto& [name, value] : feed) {
            const std::size_t pos = t.fieldPos(name);
            ASSERT_NE(pos, 0u) << name;
            if (t.fields()[pos - 1].type == 'N') {
                ASSERT_TRUE(t.fieldPut(pos, DbfValue(test::number(value))));
            } else {
                ASSERT_TRUE(t.fieldPut(pos, DbfValue(value))) << name;
            }
        }
    }
    ASSERT_TRUE(t.commit());
}

// A library of `type` held in memory: the created field list, one description per nutrient column
// (unit "%", the given decimals) and rows given as field -> text (numbers as typed number text).
inline LibraryTable libraryTable(LibraryType type,
                                 const std::vector<std::map<std::string, std::string>>& feeds,
                                 unsigned decimals = 4) {
    const auto fields = matrixFieldList(type);
    const std::size_t lead = libraryLayout(type).leadFields;
    std::vector<NutrientDescription> descriptions;
    for (std::size_t c = lead; c < fields.size(); ++c)
        descriptions.push_back({double(c - lead + 1), fields[c].name, fields[c].name, "%", decimals});
    std::vector<LibraryRow> rows;
    for (std::size_t i = 0; i < feeds.size(); ++i) {
        LibraryRow row(fields.size());
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const auto& f = fields[c];
            if (f.type == 'N') continue;
            const bool numeric = c >= lead || f.name == "FIATI" || f.name == "FD_PRICE";
            row[c] = numeric ? padLeft("", f.width) : padRight("", f.width);
        }
        const std::string code = std::string(libraryLayout(type).codeField);
        for (std::size_t c = 0; c < fields.size(); ++c)
            if (fields[c].name == code) row[c] = double(i + 1);
        for (const auto& [name, value] : feeds[i]) {
            for (std::size_t c = 0; c < fields.size(); ++c) {
                if (fields[c].name != name) continue;
                const bool numeric = c >= lead || name == "FIATI" || name == "FD_PRICE";
                row[c] = numeric ? padLeft(value, fields[c].width) : padRight(value, fields[c].width);
                break;
            }
        }
        rows.push_back(std::move(row));
    }
    return LibraryTable(type, fields, std::move(rows), std::move(descriptions), lead);
}

// Width-11 number text, right-aligned.
inline std::string num(const std::string& text) {
    return padLeft(text, 11);
}

}  // namespace navo::test
