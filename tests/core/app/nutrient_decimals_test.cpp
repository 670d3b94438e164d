/*
 * Checks two steps: which library's decimals apply, and reading them from that library's
 * description table. The tables are written into a temporary folder between calls on the same
 * servers object, and the prompter records whatever is said to the user.
 */
#include "core/app/nutrient_decimals.h"

#include <gtest/gtest.h>

#include "core/library/library_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using test::ScriptedPrompter;

TEST(NutrientDecimals, ReadsTheDescribedNutrientsWithAnAbbreviation) {
    test::TempDir dir;
    ScriptedPrompter p;
    ReferenceMatrixServers servers(p, dir.path());
    // No table: nothing, and nothing said.
    EXPECT_FALSE(readNutrientDecimals(servers, LibraryType::INRA2018));
    EXPECT_TRUE(p.messages.empty());

    test::writeDescriptions(dir.path(), LibraryType::INRA2018,
                            {{"DM", "%", 1}, {"", "g/Kg", 3}, {"UFL", "", 2}});
    // Record 2 is left out but still counted, so UFL keeps its table position, 3.
    const auto rows = readNutrientDecimals(servers, LibraryType::INRA2018);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (std::vector<NutrientDecimals>{{1, "DM", 1}, {3, "UFL", 2}}));
    // Closed again: a second reading opens it anew.
    EXPECT_TRUE(readNutrientDecimals(servers, LibraryType::INRA2018));

    // A table without records gives nothing.
    test::writeDescriptions(dir.path(), LibraryType::NQVZ27, {});
    EXPECT_FALSE(readNutrientDecimals(servers, LibraryType::NQVZ27));
    EXPECT_TRUE(p.messages.empty());
}

TEST(NutrientDecimals, TheOpenRationsLibraryComesBeforeTheChosenMatrix) {
    // With a ration open its nutrient system decides and the matrix name NASEM21 is ignored;
    // without one the name decides, and Base alone gives no library.
    EXPECT_EQ(nutrientDecimalsLibrary(true, NutrientSystem::Base, "NASEM21"), LibraryType::NQVZ27);
    EXPECT_EQ(nutrientDecimalsLibrary(true, NutrientSystem::Inra, ""), LibraryType::INRA2018);
    EXPECT_EQ(nutrientDecimalsLibrary(false, NutrientSystem::Base, "NRC2001"), LibraryType::NRC2001);
    EXPECT_EQ(nutrientDecimalsLibrary(false, NutrientSystem::Base, ""), std::nullopt);
}

}  // namespace
}  // namespace navo
