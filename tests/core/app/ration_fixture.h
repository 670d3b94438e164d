// A small ration file for the shell's tests: three feeds (Arpa, Soya küspesi, Mısır silajı), four
// nutrients (KM, KMT fixed at 20, NE_L at least 32, HP at least 3200), written through the ration
// saver so that it opens like a file the program saved.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/ration/cell_text.h"
#include "core/ration/ration_file_commands.h"
#include "core/ration/ration_problem.h"
#include "core/ration/ration_saver.h"
#include "support/scripted_prompter.h"

namespace navo::test {

inline RationData threeFeedProblem(std::size_t feeds = 3, std::size_t nutrients = 4) {
    RationData p;
    p.nNutrientSystem = NutrientSystem::Base;
    p.nFeedEntryMode = 2;
    const char* names[] = {"Arpa", "Soya küspesi", "Mısır silajı"};
    const double prices[] = {0.30, 0.60, 0.15};
    for (std::size_t i = 0; i < feeds; ++i) {
        TextRow row(kFeedColumns, kBlankCell);
        row[columnIndex(FeedColumn::Name)] = padRight(names[i], 30);
        row[columnIndex(FeedColumn::Price)] = numberText(prices[i], 11, 4);
        p.aFeedRows.push_back(row);
        p.aFeedNames.push_back(names[i]);
        p.aStockFlags.push_back(true);
        p.aManualAmounts.push_back(kBlankCell);
    }
    struct N {
        const char* name;
        std::vector<double> cells;
        std::optional<double> fixed, lower;
    };
    const N all[] = {{"KM", {88, 89, 90}, {}, {}},
                     {"KMT", {1, 1, 1}, 20.0, {}},
                     {"NE_L", {2.0, 2.1, 1.2}, {}, 32.0},
                     {"HP", {90, 490, 150}, {}, 3200.0}};
    for (std::size_t n = 0; n < nutrients; ++n) {
        TextRow row(kFullRowCells, kBlankCell);
        row[columnIndex(NutrientColumn::Name)] = padRight(all[n].name, 15);
        row[columnIndex(NutrientColumn::Unit)] = padRight("%", 11);
        if (all[n].fixed) row[columnIndex(NutrientColumn::Fixed)] = numberText(*all[n].fixed, 11, 4);
        if (all[n].lower) row[columnIndex(NutrientColumn::Lower)] = numberText(*all[n].lower, 11, 4);
        p.aNutrientRows.push_back(row);
        p.aNutrientNames.push_back(all[n].name);
        p.aNutrientUnits.push_back("%");
        TextRow m;
        for (std::size_t i = 0; i < feeds; ++i) m.push_back(numberText(all[n].cells[i], 11, 4));
        p.aActiveMatrix.push_back(m);
    }
    p.aRationParams = {"G", "1000.00", "TL", "Kg", kBlankCell, kBlankCell, "2", "1"};
    return p;
}

// The three-feed ration in the INRA nutrient system: the feeds are FA001 to FA003 (rows labelled
// "code-name"), the nutrients "DM", "KMT", "UFL" and "PDI" with the same values and limits. Solved:
// 7.791 / 1.963 / 10.245 kg DM at 5.687 a day, as the base ration.
inline RationData inraThreeFeedProblem() {
    RationData p = threeFeedProblem();
    p.nNutrientSystem = NutrientSystem::Inra;
    const char* codes[] = {"FA001", "FA002", "FA003"};
    for (std::size_t i = 0; i < p.aFeedRows.size(); ++i) {
        p.aFeedRows[i][columnIndex(FeedColumn::Name)] =
            padRight(std::string(codes[i]) + "-" + p.aFeedNames[i], 30);
        p.aFeedNames[i] = codes[i];
    }
    const char* names[] = {"DM", "KMT", "UFL", "PDI"};
    for (std::size_t n = 0; n < p.aNutrientRows.size(); ++n) {
        p.aNutrientRows[n][columnIndex(NutrientColumn::Name)] = padRight(names[n], 15);
        p.aNutrientNames[n] = names[n];
    }
    return p;
}

// Writes `problem` as a new ration file.
inline void writeRationFile(const std::filesystem::path& file, RationData data) {
    ScriptedPrompter prompter;
    RationProblem problem;
    problem.replaceData(std::move(data));
    problem.markAllChanged();
    RationFileViews views;
    RationProblem scratch;
    RationFileCommands create(scratch, prompter, views);
    ASSERT_TRUE(create.DATAFILECREATE(file, RationFileKind::Rvd));
    RationFile f;
    std::string error;
    ASSERT_TRUE(f.open(file, error)) << error;
    ASSERT_TRUE(PDBFUPDATE(f, problem, prompter).ok);
}

}  // namespace navo::test
