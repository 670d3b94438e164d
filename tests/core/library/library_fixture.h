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
#include "core/library/pair_check.h"
#include "core/library/reference_matrix.h"
#include "core/platform/file_helpers.h"
#include "support/number_text.h"

namespace navo::test {

struct DescRow {
    std::string abbr, unit;
    unsigned decimals = 4;
};

// A library the program opens has one description record for each nutrient field of its matrix, in
// field order (pair_check.h). Once both tables of a pair written by these helpers are there, the
// description table is completed to be one: each nutrient field takes the first record given for it
// (its abbreviation naming the field) and a field without one a record of its own (its name, no unit,
// 4 decimals). A pair that agrees already is left as written.
inline void completePair(const std::filesystem::path& folder, LibraryType type) {
    const auto matrixFile = findFileNoCase(folder, libraryLayout(type).matrixFile);
    const auto descFile = findFileNoCase(folder, libraryLayout(type).descFile);
    if (!matrixFile || !descFile) return;
    std::vector<std::string> fields;
    {
        DbfTable m;
        m.setLimits(kLibraryTableLimits);
        if (!m.open(*matrixFile, DbShare::Shared, DbAccess::ReadOnly)) return;
        fields = matrixNutrientFields(m, type);
    }
    std::vector<std::vector<DbfValue>> records;
    std::vector<DescriptionKey> keys;
    {
        DbfTable d;
        if (!d.open(*descFile, DbShare::Shared, DbAccess::ReadOnly)) return;
        for (d.goTop(); !d.eof(); d.skip()) {
            std::vector<DbfValue> r;
            for (std::size_t pos = 1; pos <= d.fieldCount(); ++pos) r.push_back(d.fieldGet(pos));
            keys.push_back({trimText(asString(d.fieldGet("ABRRE"))), d.deleted()});
            records.push_back(std::move(r));
        }
    }
    if (!pairDisagreement(type, fields, keys)) return;
    std::vector<bool> used(records.size());
    ASSERT_TRUE(DbfTable::create(*descFile, descriptionFieldList()));
    DbfTable t;
    ASSERT_TRUE(t.open(*descFile, DbShare::Exclusive));
    double num = 0;
    for (const std::string& field : fields) {
        ASSERT_TRUE(t.append());
        std::size_t k = 0;
        while (k < records.size() && (used[k] || !abbreviationNames(type, field, keys[k].abbreviation))) ++k;
        if (k < records.size()) {
            used[k] = true;
            for (std::size_t pos = 1; pos <= records[k].size(); ++pos) t.fieldPut(pos, records[k][pos - 1]);
        } else {
            t.fieldPut("NAME", field);
            t.fieldPut("ABRRE", field);
            t.fieldPut("UNIT", std::string());
            t.fieldPut("DECIM", 4.0);
        }
        t.fieldPut("NUM", ++num);
    }
    ASSERT_TRUE(t.commit());
}

// Writes the description table of `type`: record k describes nutrient field k of the matrix (see
// completePair, which `complete` false leaves out: a pair that disagrees on purpose).
inline void writeDescriptions(const std::filesystem::path& folder, LibraryType type,
                              const std::vector<DescRow>& rows, bool complete = true) {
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
    t.close();
    if (complete) completePair(folder, type);
}

using FeedRecord = std::map<std::string, std::string>;  // field name -> value (numbers as number text)

// Writes a matrix table with these fields (the type's created list when empty) and records, through
// the enciphering server, so that it holds what the program itself would write.
inline void writeMatrix(const std::filesystem::path& folder, LibraryType type,
                        const std::vector<FeedRecord>& feeds, std::vector<DbfField> fields = {},
                        bool complete = true) {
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
    t.close();
    if (complete) completePair(folder, type);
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

// A whole base-library pair in `folder` with one feed named `feedName`: pairs written with other names
// differ in both tables' bytes.
inline void writeOneFeedPair(const std::filesystem::path& folder, const std::string& feedName) {
    std::filesystem::create_directories(folder);
    writeMatrix(folder, LibraryType::NQVZ27,
                {{{"KOD", "1"}, {"YM_ADI", feedName}, {"KM", padLeft("88.0000", 11)}}});
    writeDescriptions(folder, LibraryType::NQVZ27, {{"KM", feedName.substr(0, 4), 2}});
}

}  // namespace navo::test
