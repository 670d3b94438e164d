/*
 * Checks how a ration problem becomes a linear programme, stage by stage. The copy tests start
 * from RationData text cells and check which feeds are kept and how limits, costs and composition
 * values are converted; the row tests skip that stage, fill a ProblemCopy by hand and pass it to
 * buildProgramme. Rows are read through two linked lists: p.rows holds names, kinds and sources,
 * and each entry's lpRow points into p.lp.rows, which holds the sense, right-hand side and
 * coefficients. The remaining tests cover ratio names, scale factors and the column layout made
 * from a finished LinearProgram.
 */
#include "core/optimiser/programme.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"
#include "support/scripted_prompter.h"

namespace navo {
namespace {

// Stands for an unset limit. Limits are written in the order fixed, lower, upper, so {none, 10.0,
// 20.0} is a range from 10 to 20.
constexpr auto none = std::nullopt;

// A copy with three feed columns and the given nutrients (composition rows in feed order).
ProblemCopy copyOf(std::vector<std::pair<std::string, Limits>> nutrients,
                   std::vector<std::vector<double>> matrix) {
    ProblemCopy c;
    c.feedNames = {"F1", "F2", "F3"};
    c.feedSource = {0, 1, 2};
    c.feedPrices = {1.0, 1.0, 1.0};
    c.feedCosts = {1.0, 1.0, 1.0};
    // A lower limit of 0 is still a limit, so each feed gets its own row in the programme. Tests
    // that index p.lp.rows directly rely on nutrient and ratio rows coming before these.
    c.feedLimits.assign(3, Limits{none, 0.0, none});
    for (std::size_t i = 0; i < nutrients.size(); ++i) {
        c.nutrientNames.push_back(nutrients[i].first);
        c.nutrientSource.push_back(i);
        c.nutrientLimits.push_back(nutrients[i].second);
        // The matrix needs at least as many rows as there are nutrients, since both are read with
        // the same index.
        c.matrix.push_back(matrix[i]);
    }
    return c;
}

struct Expected {
    std::string name;
    RowKind kind;
    RowSense sense;
    double rhs;
};

// Compares the rows of one section, in programme order, with the expected list. The position in
// that list is printed on failure.
void expectRows(const RationProgramme& p, Section section, const std::vector<Expected>& expected) {
    std::vector<const ProblemRow*> rows;
    // Rows without a limit carry kNoRow, which must not be used as an index into p.lp.rows, so
    // they are filtered out here and tested separately where they matter.
    for (const ProblemRow& r : p.rows)
        if (r.section == section && r.lpRow != kNoRow) rows.push_back(&r);
    // A fatal assertion leaves only this helper, not the calling test. It is needed before the
    // loop, which indexes both lists by the same i.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->name, expected[i].name) << i;
        EXPECT_EQ(rows[i]->kind, expected[i].kind) << i;
        EXPECT_EQ(p.lp.rows[rows[i]->lpRow].sense, expected[i].sense) << i;
        EXPECT_DOUBLE_EQ(p.lp.rows[rows[i]->lpRow].rhs, expected[i].rhs) << i;
    }
}

// A two-sided limit gives two rows: the lower one stays in the nutrient's place and the upper one
// goes behind the whole family, so A's upper row follows D. D shows that a fixed value wins over a
// lower and upper limit given with it.
TEST(Programme, NutrientRowsSplitTwoSidedLimitsAfterTheirFamily) {
    const RationProgramme p = buildProgramme(
        copyOf({{"A", {none, 10.0, 20.0}}, {"B", {none, none, 5.0}}, {"C", {}}, {"D", {2.5, 2.0, 3.0}}},
               {{1, 2, 3}, {1, 1, 1}, {4, 5, 6}, {1, 0, 0}}));
    expectRows(p, Section::Nutrient,
               {{"A", RowKind::Lower, RowSense::AtLeast, 10.0},
                {"B", RowKind::Upper, RowSense::AtMost, 5.0},
                {"D", RowKind::Fixed, RowSense::Equal, 2.5},
                {"A", RowKind::Upper, RowSense::AtMost, 20.0}});
    // C keeps its place and kind without a programme row.
    EXPECT_EQ(p.rows[2].name, "C");
    // The row list is indexed by nutrient here, so C is entry 2 although it has no limit.
    EXPECT_EQ(kindText(p.rows[2].kind), "Yok");
    EXPECT_EQ(p.rows[2].lpRow, kNoRow);
    // The two numberings part at C: D is entry 3 in p.rows but programme row 2, because only A, B
    // and D took a row before the upper parts.
    EXPECT_EQ(p.rows[3].lpRow, 2u);
    // Programme row 3 is A's upper part and repeats A's composition values unchanged.
    EXPECT_EQ(p.lp.rows[3].coefficients, (std::vector<double>{1, 2, 3}));
}

TEST(Programme, RatioRowsAreLinearisedInTheUsersUnits) {
    ProblemCopy c = copyOf({{"CA", {}}, {"P", {}}, {"HP", {}}, {"KM", {}}},
                           {{6, 3, 1.5}, {3, 2, 1}, {1.6, 0.9, 0.5}, {88, 90, 35}});
    // The padded names must still match the nutrients "CA" and "P", and the row name is built from
    // the trimmed text.
    c.ratios = {{"CA             ", "P              ", {none, 1.5, 2.0}, 0},
                {"HP", "KM", {0.16, none, none}, 1},
                {"CA", "MG", {none, 1.0, none}, 2},  // MG is not in the ration
                {"P", "CA", {}, 3},                  // no limit: a name, no row
                {"CA", "P", {none, 2.0000000001, none}, 4}};
    const RationProgramme p = buildProgramme(c);
    // A limit r on X/Y becomes X - r × Y compared with 0, which is why every right-hand side is 0
    // and the limit itself shows up only in the coefficients.
    expectRows(p, Section::Ratio,
               {{"CA/P", RowKind::Lower, RowSense::AtLeast, 0.0},
                {"HP/KM", RowKind::Fixed, RowSense::Equal, 0.0},
                {"CA/P", RowKind::Lower, RowSense::AtLeast, 0.0},
                {"CA/P", RowKind::Upper, RowSense::AtMost, 0.0}});
    const auto& rows = p.lp.rows;
    // With the lower limit of 1.5 the three feeds give 1.5, 0 and 0. No nutrient has a limit here,
    // so ratio rows start at programme row 0.
    EXPECT_EQ(rows[0].coefficients, (std::vector<double>{6 - 1.5 * 3, 3 - 1.5 * 2, 1.5 - 1.5}));
    // HP is held in hundreds: the ratio is formed on HP × 100.
    EXPECT_NEAR(rows[1].coefficients[0], 160 - 0.16 * 88, 1e-9);
    // 6 - 2.0000000001 × 3 = -3e-10: below the zero tolerance, stored as 0.
    EXPECT_EQ(rows[2].coefficients[0], 0.0);
    // A ratio naming an unknown nutrient is reported by its number. The ratio without limits is
    // not counted as skipped.
    EXPECT_EQ(p.skippedRatios, (std::vector<std::size_t>{2}));
    // The upper row of the first ratio comes after every other ratio row.
    std::size_t last = 0;
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        if (p.rows[i].section == Section::Ratio) last = i;
    EXPECT_TRUE(p.rows[last].upperPart);
    EXPECT_EQ(p.rows[last].source, 0u);
}

TEST(Programme, RatioNamesAreCutToTwentyFiveCharacters) {
    // 20 + 1 + 15 = 36 characters is too long, so both names are cut to 12, giving 12 + 1 + 12 =
    // 25.
    EXPECT_EQ(GETNTRUNCATED(std::string(20, 'A'), std::string(15, 'B')),
              std::string(12, 'A') + "/" + std::string(12, 'B'));
    // 14 + 1 + 10 is exactly 25, so nothing is cut, even though the first name is longer than 12.
    EXPECT_EQ(GETNTRUNCATED(std::string(14, 'A'), std::string(10, 'B')),
              std::string(14, 'A') + "/" + std::string(10, 'B'));
    // The short second name does not lend its unused room to the first: the result has 16
    // characters, not 25.
    EXPECT_EQ(GETNTRUNCATED(std::string(30, 'A'), "BBB"), std::string(12, 'A') + "/BBB");
}

TEST(Programme, FeedAndGroupRows) {
    ProblemCopy c = copyOf({}, {});
    c.feedLimits = {Limits{2.0, 0.5, none}, Limits{none, 0.0, none}, Limits{none, 1.0, 4.0}};
    c.groupNames = {"Kaba", "Boş", "Kesif"};
    c.groupSource = {0, 1, 2};
    c.groupLimits = {Limits{none, 3.0, 6.0}, Limits{}, Limits{none, none, 8.0}};
    c.groupMatrix = {{1, 0, 1}, {1, 1, 1}, {0, 1}};  // the last row is short: padded with 0
    const RationProgramme p = buildProgramme(c);
    // F1's fixed value of 2 replaces its lower limit of 0.5. The upper row of F3 comes after all
    // the other feed rows.
    expectRows(p, Section::Feed,
               {{"F1", RowKind::Fixed, RowSense::Equal, 2.0},
                {"F2", RowKind::Lower, RowSense::AtLeast, 0.0},
                {"F3", RowKind::Lower, RowSense::AtLeast, 1.0},
                {"F3", RowKind::Upper, RowSense::AtMost, 4.0}});
    expectRows(p, Section::Group,
               {{"Kaba", RowKind::Lower, RowSense::AtLeast, 3.0},
                {"Kesif", RowKind::Upper, RowSense::AtMost, 8.0},
                {"Kaba", RowKind::Upper, RowSense::AtMost, 6.0}});
    // A feed's limit row has a single 1 in that feed's column.
    EXPECT_EQ(p.lp.rows[0].coefficients, (std::vector<double>{1, 0, 0}));
    // Four feed rows come first, then Kaba's lower row at 4, so row 5 is Kesif; Boş has no limit
    // and takes no row.
    EXPECT_EQ(p.lp.rows[5].coefficients, (std::vector<double>{0, 1, 0}));
}

// Rows of kinds lower, upper, fixed over three feeds: column 3 is the surplus of row 0, 4 its
// artificial, 5 the slack of row 1 and 6 the artificial of row 2. A feed's own limit row bounds its
// column instead.
TEST(Programme, StandardFormColumns) {
    // The last row has one non-zero coefficient, 2 × the third feed ≤ 3, so it can be turned into
    // the column bound 3 / 2 = 1.5.
    LinearProgram lp{{1, 1, 1},
                     {LpRow{{1, 1, 1}, RowSense::AtLeast, 1.0}, LpRow{{1, 1, 0}, RowSense::AtMost, 2.0},
                      LpRow{{0, 1, 1}, RowSense::Equal, 1.0}, LpRow{{0, 0, 2}, RowSense::AtMost, 3.0}}};
    const StandardLayout s = standardLayout(lp);
    EXPECT_EQ(s.kinds,
              (std::vector<ColumnKind>{ColumnKind::Structural, ColumnKind::Structural, ColumnKind::Structural,
                                       ColumnKind::Surplus, ColumnKind::Artificial, ColumnKind::Slack,
                                       ColumnKind::Artificial}));
    // The start basis has one column for each general row: the slack where the row is an upper
    // limit, otherwise the artificial, because a surplus column cannot start at a non-negative
    // value.
    EXPECT_EQ(s.startBasis, (std::vector<std::size_t>{4, 5, 6}));
    EXPECT_EQ(s.artificials, (std::vector<std::size_t>{4, 6}));
    // Phase one charges 1 for each artificial and nothing else, so its cost reaches 0 only when
    // the artificials are driven out.
    EXPECT_EQ(s.phaseOneCosts, (std::vector<double>{0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(s.generalRows, (std::vector<std::size_t>{0, 1, 2}));
    // The link between row and column is kept both ways, from row 3 to column 2 and back through
    // upperRow.
    EXPECT_EQ(s.boundColumn[3], 2u);
    EXPECT_DOUBLE_EQ(s.upper[2], 1.5);
    EXPECT_EQ(s.upperRow[2], 3u);
}

// The copy from the ration problem: stock and price filters, the intake defaults, the scaling and the
// as-fed limits in kg dry matter.
TEST(Programme, CopyFiltersScalesAndConverts) {
    RationData r;
    r.nFeedEntryMode = 1;
    // The row, name and stock flag lists are parallel, so each call must append to all three.
    auto feed = [&](const char* name, const char* price, const char* lower, bool stock) {
        TextRow row(kFeedColumns, kBlankCell);
        row[columnIndex(FeedColumn::Name)] = padRight(name, 30);
        row[columnIndex(FeedColumn::Price)] = price;
        row[columnIndex(FeedColumn::Lower)] = lower;
        r.aFeedRows.push_back(row);
        r.aFeedNames.push_back(name);
        r.aStockFlags.push_back(stock);
    };
    feed("Saman", "       0.20", "      10.00", true);
    feed("Arpa", "       0.30", "", true);
    feed("Yulaf", "       0.30", "", false);  // not in stock
    feed("Kepek", "", "", true);              // no price
    feed("Küspe", "       0.00", "", true);   // price typed as 0: kept
    // Cells follow the order in which the feeds were entered, including feeds that the copy later
    // drops.
    auto nutrient = [&](const char* name, const char* lower, std::vector<const char*> cells) {
        TextRow row(kFullRowCells, kBlankCell);
        row[columnIndex(NutrientColumn::Name)] = padRight(name, 15);
        row[columnIndex(NutrientColumn::Lower)] = lower;
        r.aNutrientRows.push_back(row);
        r.aNutrientNames.push_back(name);
        r.aActiveMatrix.push_back(TextRow(cells.begin(), cells.end()));
    };
    nutrient("KM", "", {"45", "88", "90", "89", "90"});
    nutrient("KMT", "      18.00", {"1", "1", "1", "1", "1"});
    nutrient("HP", "      16.50", {"12.34567", "10", "11", "", "45"});
    nutrient("VIT-A", "   85000.00", {"0", "1000", "", "", ""});
    nutrient("hp", "       5.00", {"1", "1", "1", "1", "1"});

    test::ScriptedPrompter prompter;
    const auto c = copyProblem(RationProblem(r), prompter);
    ASSERT_TRUE(c);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(c->feedNames, (std::vector<std::string>{"Saman", "Arpa", "Küspe"}));
    // The source numbers keep the original positions, so Küspe, third in the copy, still reads its
    // values from the fifth cell.
    EXPECT_EQ(c->feedSource, (std::vector<std::size_t>{0, 1, 4}));
    EXPECT_DOUBLE_EQ(*c->feedLimits[0].lower, 4.5);  // 10 kg as fed at 45 %
    EXPECT_DOUBLE_EQ(*c->feedLimits[1].lower, 0.0);
    EXPECT_DOUBLE_EQ(*c->nutrientLimits[1].upper, 30.0);  // intake with only a lower limit
    EXPECT_DOUBLE_EQ(*c->nutrientLimits[2].lower, 0.165);
    // 12.34567 / 100 = 0.1234567, rounded to four decimals.
    EXPECT_DOUBLE_EQ(c->matrix[2][0], 0.1235);
    EXPECT_DOUBLE_EQ(*c->nutrientLimits[3].lower, 85.0);
    EXPECT_DOUBLE_EQ(*c->nutrientLimits[4].lower, 5.0);  // "hp" is not "HP"
    // The price per kg as fed is divided by the dry-matter share: 0.20 / 45 × 100 ≈ 0.444 per kg
    // dry matter.
    EXPECT_NEAR(c->feedCosts[0], 0.20 / 45 * 100, 1e-12);
    EXPECT_DOUBLE_EQ(c->feedCosts[2], 0.0);
}

TEST(Programme, ScaleFactorsKnowTheLibrarySpellingOfTheVitamins) {
    // The match is exact and case-sensitive: "HP" is divided by 100, while "hp" keeps its value.
    const std::pair<const char*, double> cases[] = {
        {"VIT-A", 1000}, {"VIT-D", 1000}, {"VITA", 1000}, {"VITD", 1000}, {"VIT-E", 1}, {"VITE", 1},
        {"HP", 100},     {"RDP", 100},    {"RUP", 100},   {"hp", 1},      {"vita", 1},  {"KM", 1},
    };
    for (const auto& [name, factor] : cases) EXPECT_EQ(nutrientScale(name), factor) << name;
}

TEST(Programme, InraCopyConvertsWithItsDryMatterAndScalesItsOwnNutrients) {
    RationData r;
    r.nNutrientSystem = NutrientSystem::Inra;
    r.nFeedEntryMode = 1;
    // All feeds are in stock here, so price is the only filter at work.
    auto feed = [&](const char* name, const char* price, const char* lower) {
        TextRow row(kFeedColumns, kBlankCell);
        row[columnIndex(FeedColumn::Name)] = padRight(name, 30);
        row[columnIndex(FeedColumn::Price)] = price;
        row[columnIndex(FeedColumn::Lower)] = lower;
        r.aFeedRows.push_back(row);
        r.aFeedNames.push_back(name);
        r.aStockFlags.push_back(true);
    };
    feed("FA101", "       0.20", "      10.00");
    feed("FA102", "       0.30", "");
    feed("FA103", "", "");  // no price: left out
    auto nutrient = [&](const char* name, const char* lower, std::vector<const char*> cells) {
        TextRow row(kFullRowCells, kBlankCell);
        row[columnIndex(NutrientColumn::Name)] = padRight(name, 15);
        row[columnIndex(NutrientColumn::Lower)] = lower;
        r.aNutrientRows.push_back(row);
        r.aNutrientNames.push_back(name);
        r.aActiveMatrix.push_back(TextRow(cells.begin(), cells.end()));
    };
    nutrient("KM", "", {"50", "50", "50"});  // no dry-matter row in INRA rations
    nutrient("DM", "", {"88", "90", "90"});
    nutrient("KMT", "      18.00", {"1", "1", "1"});
    nutrient("VitA", "    5000.00", {"2000", "", ""});
    nutrient("PDI", "   1234.5678", {"95", "100", ""});
    nutrient("HP", "      16.00", {"12", "10", ""});  // scaled in base rations only
    nutrient("UFL", "       5.00", {"", "", "1"});    // blank in every feed kept

    test::ScriptedPrompter prompter;
    const auto c = copyProblem(RationProblem(r), prompter);
    ASSERT_TRUE(c);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(c->profile.inra());
    EXPECT_EQ(c->feedNames, (std::vector<std::string>{"FA101", "FA102"}));
    // The KM row comes first and holds 50, so using it by mistake would give a limit of 5 instead
    // of 8.8 below.
    EXPECT_EQ(c->dmRow, 1u);
    EXPECT_DOUBLE_EQ(*c->feedLimits[0].lower, 8.8);  // 10 kg as fed at 88 % DM
    EXPECT_DOUBLE_EQ(c->feedCosts[0], 0.20 / 88 * 100);
    EXPECT_DOUBLE_EQ(*c->nutrientLimits[2].upper, 30.0);
    EXPECT_DOUBLE_EQ(*c->nutrientLimits[3].lower, 5.0);
    EXPECT_DOUBLE_EQ(c->matrix[3][0], 2.0);
    // 1234.5678 / 100 = 12.345678, rounded to four decimals.
    EXPECT_DOUBLE_EQ(*c->nutrientLimits[4].lower, 12.3457);
    EXPECT_DOUBLE_EQ(c->matrix[4][1], 1.0);
    EXPECT_DOUBLE_EQ(*c->nutrientLimits[5].lower, 16.0);
    // UFL's only value belongs to FA103, which was dropped. VitA is blank in just one kept feed
    // and is therefore not listed; the list is filled without any message to the user.
    EXPECT_EQ(c->valuesMissing.inEveryFeed, (std::vector<std::string>{"UFL"}));
}

TEST(Programme, ScaleFactorsOfEachNutrientSystem) {
    const NutrientProfile base = profileOf(NutrientSystem::Base), inra = profileOf(NutrientSystem::Inra);
    // Each case gives the name, the base factor and the INRA factor. INRA names match in any case
    // ("vitd", "pdi") but not with a hyphen, so "VIT-A" is scaled only in the base system.
    const std::tuple<const char*, double, double> cases[] = {
        {"VITA", 1000, 1000}, {"VitA", 1, 1000}, {"vitd", 1, 1000}, {"VIT-A", 1000, 1}, {"CP", 1, 100},
        {"pdi", 1, 100},      {"PDIA", 1, 100},  {"HP", 100, 1},    {"DM", 1, 1},       {"UFL", 1, 1},
    };
    for (const auto& [name, inBase, inInra] : cases) {
        EXPECT_EQ(base.scale(name), inBase) << name;
        EXPECT_EQ(inra.scale(name), inInra) << name;
    }
    EXPECT_EQ(base.dryMatter(), "KM");
    EXPECT_EQ(inra.dryMatter(), "DM");
    EXPECT_TRUE(inra.moisture().empty());
    EXPECT_FALSE(profileOf(NutrientSystem::None).inra());  // a problem before any ration
}

}  // namespace
}  // namespace navo
