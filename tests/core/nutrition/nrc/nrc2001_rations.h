// Rations of the NRC 2001 evaluation tests: rows of the shipped NRC 2001 library and the test data's milk
// replacer, with the kg DM eaten and a price.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/db/dbf_table.h"
#include "core/nutrition/nrc/nrc2001_evaluation.h"

namespace navo::test {

// The named row of the shipped NRC 2001 library with the kg DM eaten and a price.
inline Nrc2001Feed shipped(std::string_view feedName, double kgdm, double price) {
    DbfTable t;
    EXPECT_TRUE(t.open(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "ONRC01KUMAD.DBF", DbShare::Shared,
                       DbAccess::ReadOnly));
    for (t.goTop(); !t.eof(); t.skip()) {
        if (trimText(asString(t.fieldGet("FEEDNAME"))) != feedName) continue;
        std::vector<DbfValue> cells;
        for (std::size_t i = 1; i <= t.fieldCount(); ++i) cells.push_back(t.fieldGet(i));
        auto r = nrc2001FeedFromCells(cells, kgdm, price);
        EXPECT_TRUE(std::holds_alternative<Nrc2001Feed>(r));
        if (auto* f = std::get_if<Nrc2001Feed>(&r)) return *f;
    }
    ADD_FAILURE() << "no feed " << feedName;
    return {};
}

// The test data's milk replacer with the kg DM eaten and a price.
inline Nrc2001Feed milkReplacer(double kgdm, double price) {
    std::ifstream in(std::filesystem::path(NAVO_TEST_DATA_DIR) / "nutrition" / "nrc2001_milk_replacer.txt");
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        if (space != std::string::npos) values[line.substr(0, space)] = line.substr(space + 1);
    }
    std::vector<DbfValue> cells;
    for (const auto& name : nrc2001FeedFieldOrder())
        cells.emplace_back(values.contains(name) ? values[name] : "0");
    return std::get<Nrc2001Feed>(nrc2001FeedFromCells(cells, kgdm, price));
}

}  // namespace navo::test
