/*
 * Pins the rules for what a user may do with a nutrient row, each checked by a direct call on
 * texts or on a small ration built in memory. Row name, nutrient system and grid together decide
 * whether typed limits or a deletion are refused. A typed limit is cut to its row's decimals,
 * which are looked up by name in the library's descriptions. Deleting a nutrient carries its
 * matrix row and its ratios along, while the menu state and the row pictures depend on the solve
 * results held by the ration.
 */
#include "core/entry/nutrient_rows.h"

#include <gtest/gtest.h>

#include "core/entry/nutrient_fixture.h"
#include "core/ration/ration_problem.h"

namespace navo {
namespace {

using test::num;

// The refusal is compared as text and not just as yes or no, because the wording depends on the
// grid: "KM" gets one warning in the window and another in the pane. The case "KM " checks that
// trailing blanks do not hide a reserved name, since row cells hold their names padded.
TEST(NutrientRows, ReservedRowsRefuseLimitsInEveryNutrientGrid) {
    struct Case {
        const char* name;
        NutrientSystem system;
        NutrientGrid grid;
        // No value means that the row takes limits.
        std::optional<std::string_view> refusal;
    };
    const Case cases[] = {
        {"KM", NutrientSystem::Base, NutrientGrid::Window, kDryMatterRowWarning},
        {"KM", NutrientSystem::Inra, NutrientGrid::Pane, kPaneDryMatterRowWarning},
        {"DM", NutrientSystem::Inra, NutrientGrid::Window,
         kDryMatterRowWarning},  // the INRA dry-matter row is guarded too
        {"DM", NutrientSystem::Inra, NutrientGrid::Pane, kPaneDryMatterRowWarning},
        {"DM", NutrientSystem::Base, NutrientGrid::Window, std::nullopt},
        {"SU", NutrientSystem::Base, NutrientGrid::Window, kWaterRowWarning},
        {"SU", NutrientSystem::Base, NutrientGrid::Pane, std::nullopt},
        {"KMT", NutrientSystem::Base, NutrientGrid::Window, std::nullopt},
        {"KM ", NutrientSystem::Base, NutrientGrid::Window, kDryMatterRowWarning},
        // The compact pane: "KM" and "SU" by name with the window's texts, "DM" and "KMT" take limits.
        {"KM", NutrientSystem::Base, NutrientGrid::Compact, kDryMatterRowWarning},
        {"KM", NutrientSystem::Inra, NutrientGrid::Compact, kDryMatterRowWarning},
        {"SU ", NutrientSystem::Base, NutrientGrid::Compact, kWaterRowWarning},
        {"SU", NutrientSystem::Inra, NutrientGrid::Compact, kWaterRowWarning},
        {"DM", NutrientSystem::Inra, NutrientGrid::Compact, std::nullopt},
        {"KMT", NutrientSystem::Base, NutrientGrid::Compact, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(limitEntryRefusal(c.name, c.system, c.grid), c.refusal)
            << c.name << " " << storedNutrientSystem(c.system);
}

TEST(NutrientRows, SystemRowsCannotBeDeleted) {
    // The name is padded to 15 characters, as the row's first cell stores it, yet the message must
    // show it without the padding.
    EXPECT_EQ(deleteRefusal("KMT            ", NutrientSystem::Base, NutrientGrid::Window),
              "KMT rezerve değişken. Silmeye çalışmayınız!");
    struct Case {
        const char* name;
        NutrientSystem system;
        NutrientGrid grid;
        // Only the fact of a refusal is compared in the table; the wording is checked once, above.
        bool refused;
    };
    const Case cases[] = {
        // The window refuses both dry-matter names always; the combined pane the one of its system.
        {"DM", NutrientSystem::Base, NutrientGrid::Window, true},
        {"DM", NutrientSystem::Base, NutrientGrid::Pane, false},
        {"KM", NutrientSystem::Inra, NutrientGrid::Pane, false},
        {"DM", NutrientSystem::Inra, NutrientGrid::Pane, true},
        {"NEL", NutrientSystem::Base, NutrientGrid::Window, false},
        // The compact pane refuses "KM", "KMT" and "DM" in either system; "SU" may go.
        {"KM", NutrientSystem::Base, NutrientGrid::Compact, true},
        {"KM", NutrientSystem::Inra, NutrientGrid::Compact, true},
        {"KMT", NutrientSystem::Inra, NutrientGrid::Compact, true},
        {"DM", NutrientSystem::Base, NutrientGrid::Compact, true},
        {"DM", NutrientSystem::Inra, NutrientGrid::Compact, true},
        {"SU", NutrientSystem::Base, NutrientGrid::Compact, false},
        {"NEL", NutrientSystem::Base, NutrientGrid::Compact, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deleteRefusal(c.name, c.system, c.grid).has_value(), c.refused)
            << c.name << " " << storedNutrientSystem(c.system) << " " << static_cast<int>(c.grid);
}

TEST(NutrientRows, DecimalsComeFromTheDescriptionsWithTheIntakeRowAtOne) {
    const std::vector<std::string> names{"KMT", "HP", "NEL", "XYZ"};
    // HP takes its described 2 decimals. NEL is described twice under the same spelling and the
    // later entry wins, giving 3. KMT falls back to 1 and the undescribed XYZ to 4.
    EXPECT_EQ(GETAOFDECS(names, {{1, "HP", 2}, {2, "NEL", 1}, {3, "NEL", 3}}),
              (std::vector<unsigned>{1, 2, 3, 4}));
    // The 1 of KMT is only a default, so a description of it wins and gives 2. "XY" must not serve
    // the row "XYZ": names match whole, not by their beginning, and XYZ stays at 4.
    EXPECT_EQ(GETAOFDECS(names, {{1, "KMT", 2}, {2, "XY", 0}}), (std::vector<unsigned>{2, 4, 4, 4}));
}

// A library names a nutrient in its own letter case ("VitA") where the rows of an INRA ration say
// "VITA": the row still keeps the library's decimals, and the exact name wins in either order.
TEST(NutrientRows, DecimalsFindTheNutrientWithoutRegardToLetterCase) {
    const std::vector<std::string> names{"KMT", "VITA", "Ca ", "NEL"};
    // The row name "Ca " also carries a trailing blank, which has to be dropped before it can
    // match "CA".
    EXPECT_EQ(GETAOFDECS(names, {{1, "VitA", 0}, {2, "CA", 2}, {3, "nel", 1}}),
              (std::vector<unsigned>{1, 0, 2, 1}));
    // Here the later entry does not win: "NEL" equals the row name exactly, so its 3 stands
    // against the 1 of "nel".
    EXPECT_EQ(GETAOFDECS(names, {{1, "NEL", 3}, {2, "nel", 1}}), (std::vector<unsigned>{1, 4, 4, 3}));
    EXPECT_EQ(GETAOFDECS(names, {{1, "nel", 1}, {2, "NEL", 3}}), (std::vector<unsigned>{1, 4, 4, 3}));
    // Ignoring letter case must not loosen the match further. Neither a longer name nor one with a
    // hyphen describes VITA, which keeps the default of 4.
    EXPECT_EQ(GETAOFDECS(names, {{1, "VITAMIN", 0}, {2, "VIT-A", 0}}), (std::vector<unsigned>{1, 4, 4, 4}));
}

TEST(NutrientRows, TypedLimitsKeepTheRowsDecimalsAndShowThree) {
    EXPECT_EQ(nutrientLimitText("12,5", 2), "     12.500");
    // The text is first cut to the row's 4 decimals, 1.2345, and then shown with three, where it
    // rounds to 1.235.
    EXPECT_EQ(nutrientLimitText("1,23456", 4), "      1.235");
    // Rounding to one decimal would give 12.600, so this case shows that the surplus digits are
    // cut.
    EXPECT_EQ(nutrientLimitText("12,56", 1), "     12.500");  // the intake row keeps one decimal
    // Text that is no number empties the limit instead of setting it to zero.
    EXPECT_EQ(nutrientLimitText("abc", 4), kBlankCell);
}

TEST(NutrientRows, DeletingANutrientDeletesItsMatrixRowAndTheRatiosNamingIt) {
    RationProblem p(test::nutrientRation({{"KM", "%", "", "", "", {"88"}},
                                          {"CA", "g/Gün", "", "", "", {"0.5"}},
                                          {"P", "g/Gün", "", "", "", {"0.3"}},
                                          {"NDF", "Kg/Gün", "", "", "", {"0.4"}}},
                                         {{"Arpa", "10"}}));
    // The three ratios are CA/P, NDF/CA and P/NDF, so P stands once as denominator and once as
    // numerator. Only the first element has to spell out std::pair; the type of the list is
    // deduced from it.
    for (const auto& [a, b] : {std::pair{"CA", "P"}, {"NDF", "CA"}, {"P", "NDF"}}) {
        TextRow row(kLoadedRowCells, kBlankCell);
        row[0] = padRight(a, 15);
        row[1] = padRight(b, 15);
        p.addRatio(row);
    }
    // Index 2 is P. The result counts the ratios removed, not the nutrient: CA/P and P/NDF go,
    // NDF/CA stays.
    EXPECT_EQ(deleteNutrientAndRatios(p, 2), 2u);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KM", "CA", "NDF"}));
    EXPECT_EQ(p.matrix().size(), 3u);
    // NDF moved up from index 3 to 2, and its 0.4 must have moved with it. A matrix row left
    // behind would give NDF the 0.3 of P.
    EXPECT_EQ(p.matrix()[2][0], num("0.4", 4));
    ASSERT_EQ(p.ratioCount(), 1u);
    EXPECT_EQ(trimText(p.ratioCell(0, RatioColumn::Numerator)), "NDF");
    EXPECT_TRUE(p.lRatiosChanged() && p.lNutrientsChanged() && p.lMatrixChanged());

    // A name that no ratio uses removes nothing and returns zero.
    EXPECT_EQ(deleteRatiosNaming(p, "HP"), 0u);
}

TEST(NutrientRows, FeedSharesNeedASolveAndARealLimit) {
    RationData d = test::nutrientRation({{"KM", "%"}, {"NEL", "Mcal/Gün"}});
    RationProblem unsolved(d);
    // Row 1 is NEL, which is accepted below once a solve is counted, so the missing solve alone
    // causes this refusal.
    EXPECT_EQ(feedSharesRefusal(unsolved, 1), kNotSolvedYet);
    d.results.nSolveCount = 1;
    RationProblem solved(d);
    EXPECT_EQ(feedSharesRefusal(solved, 0), kDryMatterNotALimit);
    EXPECT_EQ(feedSharesRefusal(solved, 1), std::nullopt);
}

TEST(NutrientRows, MenuStateFollowsTheRation) {
    struct Case {
        const char* what;
        bool open;
        NutrientSystem system;
        int solves;
        const char* tag;
        bool described;
        // An empty text leaves the fixed cell of KMT blank. The one case with "20" here is also
        // the one that expects intakeMargin.
        const char* intakeFixed;
        // Flags that a case does not name keep their defaults, so the comparison also catches an
        // entry that is enabled by mistake.
        NutrientMenuState expected;
        // Stands last with a default so that the window cases can leave it out.
        NutrientGrid grid = NutrientGrid::Window;
    };
    // In these cases feedShares follows the solve count and rationRatios the requirement tag:
    // NRC_DC_89 enables the shares but not the ratios. The nutrient system picks which models are
    // offered, whatever tag the last solve left.
    const Case cases[] = {
        {"no ration", false, NutrientSystem::Base, 0, "", false, "", {}},
        {"open, unsolved", true, NutrientSystem::Base, 0, "", false, "", {.nrcModels = true}},
        {"INRA names", true, NutrientSystem::Inra, 0, "", false, "", {.inraModels = true}},
        {"solved under NRC 1989",
         true,
         NutrientSystem::Base,
         1,
         "NRC_DC_89",
         true,
         "",
         {.nrcModels = true, .animalDesc = true, .feedShares = true}},
        {"solved under NRC 2001",
         true,
         NutrientSystem::Base,
         2,
         "NRC_DC_01",
         true,
         "20",
         {.nrcModels = true,
          .animalDesc = true,
          .feedShares = true,
          .rationRatios = true,
          .intakeMargin = true}},
        // A pane offers the models without a ration file, and the ration ratios only in system 1.
        {"pane, no ration",
         false,
         NutrientSystem::Base,
         0,
         "",
         false,
         "",
         {.nrcModels = true},
         NutrientGrid::Pane},
        {"window, INRA names after NRC 2001",
         true,
         NutrientSystem::Inra,
         1,
         "NRC_DC_01",
         false,
         "",
         {.inraModels = true, .feedShares = true, .rationRatios = true}},
        {"pane, INRA names after NRC 2001",
         true,
         NutrientSystem::Inra,
         1,
         "NRC_DC_01",
         false,
         "",
         {.inraModels = true, .feedShares = true},
         NutrientGrid::Pane},
    };
    for (const auto& c : cases) {
        RationData d = test::nutrientRation({{"KMT", "Kg/Gün", c.intakeFixed}, {"KM", "%"}}, {}, c.system);
        d.results.nSolveCount = c.solves;
        d.modelInputs.cRequirementSystem = c.tag;
        // animalDesc is expected exactly where this text is set; the other cases keep the
        // description empty.
        if (c.described) d.aAnimalDesc = {"Süt ineği"};
        RationProblem p(d);
        EXPECT_EQ(nutrientMenuState(p, c.open, c.grid), c.expected) << c.what;
    }
}

TEST(LimitRowPicture, LowerFiveUpperEightAfterAnOptimum) {
    RationProblem p;
    SolveResults r;
    r.nSolveCount = 1;
    // Status "E" counts as an optimum here and "H" further down does not, although the solve count
    // is 1 both times.
    r.cSolveStatus = "E";
    p.setResults(r);
    const std::string lower = "      5.000", upper = "      8.000", none = "           ";
    // A solution on the upper limit shows Up, on the lower one Down, and between them nothing. The
    // value 4.9996 lies 0.0004 below the lower limit and still counts as on it, so the comparison
    // cannot be an exact one. A blank solution shows nothing.
    const struct {
        const char* solution;
        FeedPicture picture;
    } cases[] = {{"      8.000", FeedPicture::Up},
                 {"      5.000", FeedPicture::Down},
                 {"      6.500", FeedPicture::None},
                 {"     4.9996", FeedPicture::Down},
                 {"           ", FeedPicture::None}};
    for (const auto& c : cases)
        EXPECT_EQ(limitRowPicture(p, none, lower, upper, c.solution), c.picture) << c.solution;
    // Without an optimum no row shows a picture.
    r.cSolveStatus = "H";
    // Results are set anew on the same problem, and the solution tried next is the one that showed
    // Up before, so only the status can make the difference.
    p.setResults(r);
    EXPECT_EQ(limitRowPicture(p, none, lower, upper, "      8.000"), FeedPicture::None);
}

}  // namespace
}  // namespace navo
