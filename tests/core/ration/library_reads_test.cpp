/*
 * Checks what a ration reads from the feed library: each test writes a small library into a
 * temporary folder, opens it through ReferenceMatrixServers and compares the results with values
 * worked out by hand. The first test keeps the matrix and description tables open while it
 * converts cells of the one record. The second hands the servers to a LibraryRoughageSource, which
 * opens and closes the library itself.
 */
#include "core/ration/library_reads.h"

#include <gtest/gtest.h>

#include "core/library/library_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::LibraryType;
using navo::ReferenceMatrixServers;
using navo::test::num;

TEST(LibraryReads, ConvertValueReadsTheJoinedDescriptionUnit) {
    navo::test::TempDir dir;
    navo::test::writeMatrix(dir.path(), LibraryType::NQVZ27,
                            {{{"KOD", "1"},
                              {"YM_ADI", "Arpa"},
                              {"KM", num("90.0000")},
                              {"NE_L", num("1950.0000")},
                              {"HP", num("12.0000")},
                              {"RDP", num("65.0000")}}});
    // The order matters, since a description is joined to a matrix field by position: with four
    // lead fields, the fifth entry belongs to field 9, NE_L.
    navo::test::writeDescriptions(dir.path(), LibraryType::NQVZ27,
                                  {{"KM", "%"},
                                   {"TSBM", "%"},
                                   {"NE_Y", "kcal/kg"},
                                   {"NE_K", "kcal/kg"},
                                   {"NE_L", "kcal / kg"},
                                   {"ME_RU", "kcal/kg"},
                                   {"HP", "%"},
                                   {"RDP", "%HP"}});
    navo::SilentPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    ASSERT_TRUE(servers.RMDATAFOPEN());
    ASSERT_TRUE(servers.BMDATAFOPEN());
    EXPECT_EQ(servers.nMatrixLeadFields, 4u);
    EXPECT_EQ(navo::descriptionUnitOf(servers, 9), "kcal / kg  ");
    // 1950 kcal per kg divided by 1000 gives 1.9500 Mcal; on the next line, 12 % of a kg is 120 g.
    EXPECT_EQ(navo::CONVERTVALUE(servers, "NE_L", "Mcal/Gün  ", "Y").text, "     1.9500");
    EXPECT_EQ(navo::CONVERTVALUE(servers, "HP", "G/GÜN", "B").text, "   120.0000");
    // RDP is given as a share of HP, so two cells are combined: 0.65 x 0.12 = 0.0780 kg.
    EXPECT_EQ(navo::CONVERTVALUE(servers, "RDP", "KG/GÜN", "B").text, "     0.0780");
    EXPECT_EQ(navo::CONVERTVALUE(servers, "KM", "%", "Y").text, "    90.0000");
    servers.closeAll();
}

TEST(LibraryReads, RoughageKeysComeFromTheLibrary) {
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    navo::LibraryRoughageSource source(servers);
    // With no library written yet the answer is an empty optional, not an empty list.
    EXPECT_FALSE(source.roughageKeys(navo::NutrientSystem::Base).has_value());
    navo::test::writeMatrix(dir.path(), LibraryType::NQVZ27,
                            {{{"YM_ADI", "Yonca"}, {"GRUBU", "Kaba"}},
                             {{"YM_ADI", "Arpa"}, {"GRUBU", "Kesif"}},
                             {{"YM_ADI", "Saman"}, {"GRUBU", "Kaba"}}});
    // These rows set no GRUBU, so the choice rests on the code: FV and CD are kept, CE is not.
    navo::test::writeMatrix(dir.path(), LibraryType::INRA2018,
                            {{{"INR_FKOD", "FV0010"}}, {{"INR_FKOD", "CE0020"}}, {{"INR_FKOD", "CD0030"}}});
    EXPECT_EQ(source.roughageKeys(navo::NutrientSystem::Base), (std::vector<std::string>{"Yonca", "Saman"}));
    EXPECT_EQ(source.roughageKeys(navo::NutrientSystem::Inra),
              (std::vector<std::string>{"FV0010", "CD0030"}));
    EXPECT_TRUE(servers.RMDATAFOPEN());  // left closed
    servers.closeAll();
}
