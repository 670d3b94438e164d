// Typed prices written back into the farm's feed library: only the changed numbers, through a copy
// renamed over the table; a declined or refused save writes nothing.
#include "core/entry/price_save.h"

#include <gtest/gtest.h>

#include "core/dialogs/picker_commands.h"
#include "core/library/crypt_db_server.h"
#include "core/library/library_fixture.h"
#include "core/library/reference_matrix.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_problem.h"
#include "support/dialog_fakes.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

std::vector<std::string> libraryPrices(const std::filesystem::path& folder) {
    SilentPrompter quiet;
    CRYPTDBSERVER t(quiet);
    EXPECT_TRUE(t.open(folder / "MATKUMAD7.DBF", DbShare::Exclusive, DbAccess::ReadOnly));
    std::vector<std::string> prices;
    for (t.goTop(); !t.eof(); t.skip()) prices.push_back(asString(t.fieldGet("FIATI")));
    return prices;
}

TEST(PriceSave, WritesTheChangedPricesIntoTheLibrary) {
    test::TempDir dir;
    test::writeMatrix(dir.path(), LibraryType::NQVZ27,
                      {{{"KOD", "1"}, {"YM_ADI", "Arpa"}, {"FIATI", "      0.300"}, {"GRUBU", "Kesif"}},
                       {{"KOD", "2"}, {"YM_ADI", "Yonca"}, {"FIATI", "      0.200"}, {"GRUBU", "Kaba"}},
                       {{"KOD", "3"}, {"YM_ADI", "Yonca"}, {"FIATI", "      0.100"}, {"GRUBU", "Kaba"}}});
    RationProblem p;
    p.setNutrientSystem(NutrientSystem::Base);
    p.addFeed({"Arpa", "      0.300"}, "Arpa");
    p.addFeed({"Yonca", "      0.250"}, "Yonca");
    test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    EXPECT_EQ(saveFeedPrices(p, servers, prompter), PriceSaveResult::Written);
    // Only the first record of a name takes the price; the unchanged one is left as it was.
    EXPECT_EQ(libraryPrices(dir.path()),
              (std::vector<std::string>{"      0.300", "      0.250", "      0.100"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "MATKUMAD7.DBF.fiyat.tmp"));

    // The base library's field is as wide as the grid's cell: every price fits, the widest as well.
    p.setFeedCell(0, FeedColumn::Price, "12345678901");
    EXPECT_EQ(saveFeedPrices(p, servers, prompter), PriceSaveResult::Written);
    EXPECT_EQ(libraryPrices(dir.path())[0], "12345678901");

    // Without the library the opener says so and nothing is written.
    test::TempDir empty;
    ReferenceMatrixServers none(prompter, empty.path());
    EXPECT_EQ(saveFeedPrices(p, none, prompter), PriceSaveResult::NotOpened);
}

// A typed price keeps the decimals the grid shows, in the base library's field of 11 and the INRA
// library's of 8, and the next ration made from the library starts with it.
TEST(PriceSave, TheLibraryHoldsThePriceAsTheGridShowsIt) {
    const struct {
        LibraryType type;
        const char* dmField;
        const char* stored;
    } cases[] = {{LibraryType::NQVZ27, "KM", "     2.8125"}, {LibraryType::INRA2018, "DM", "  2.8125"}};
    for (const auto& c : cases) {
        const bool inra = c.type == LibraryType::INRA2018;
        SCOPED_TRACE(inra ? "INRA" : "base");
        test::TempDir dir;
        test::FeedRecord feed = {{"KOD", "1"}, {"YM_ADI", "Arpa"}, {"FIATI", "1.5"}, {c.dmField, "88"}};
        if (inra) feed["INR_FKOD"] = "CC0010";
        test::writeMatrix(dir.path(), c.type, {feed});
        test::writeDescriptions(dir.path(), c.type, {{c.dmField, "%"}});
        RationProblem p;
        p.setNutrientSystem(inra ? NutrientSystem::Inra : NutrientSystem::Base);
        p.addFeed({inra ? "CC0010-Arpa" : "Arpa", "     2.8125"}, inra ? "CC0010" : "Arpa");
        test::ScriptedPrompter prompter;
        ReferenceMatrixServers servers(prompter, dir.path());
        ASSERT_EQ(saveFeedPrices(p, servers, prompter), PriceSaveResult::Written);
        {
            SilentPrompter quiet;
            CRYPTDBSERVER t(quiet);
            t.setLibraryType(c.type);
            ASSERT_TRUE(
                t.open(dir / libraryLayout(c.type).matrixFile, DbShare::Exclusive, DbAccess::ReadOnly));
            t.goTop();
            EXPECT_EQ(asString(t.fieldGet("FIATI")), c.stored);
        }
        RationProblem fresh;
        fresh.setNutrientSystem(inra ? NutrientSystem::Inra : NutrientSystem::Base);
        test::ScriptedFeedPicker picker({"Arpa"});
        test::ScriptedMatcher matcher;
        ASSERT_EQ(addFeedsFromLibrary(fresh, servers, picker, matcher), 1);
        EXPECT_EQ(trimText(fresh.feedCell(0, FeedColumn::Price)), "2.8125");

        // The INRA library's field of 8 cannot hold every price the grid shows: such a price is
        // refused, naming the field and the feed, and nothing is written.
        if (!inra) continue;
        p.setFeedCell(0, FeedColumn::Price, "123456.7890");
        EXPECT_EQ(saveFeedPrices(p, servers, prompter), PriceSaveResult::Refused);
        EXPECT_NE(prompter.last().text.find("FIATI alanına (8 karakter)"), std::string::npos);
        EXPECT_NE(prompter.last().text.find("CC0010-Arpa"), std::string::npos);
    }
}

TEST(PriceSave, APlantedLinkBesideTheLibraryIsNeverWrittenThrough) {
    namespace fs = std::filesystem;
    test::TempDir dir;
    test::TempDir outside;
    const fs::path victim = outside / "BASKA.DBF";
    test::writeFileBytes(victim, "başka bir dosya");
    fs::permissions(victim, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    test::writeMatrix(dir.path(), LibraryType::NQVZ27,
                      {{{"KOD", "1"}, {"YM_ADI", "Arpa"}, {"FIATI", "      0.300"}, {"GRUBU", "Kesif"}}});
    // The name an earlier version used for its copy, planted as a link to a file outside.
    const fs::path planted = dir / "MATKUMAD7.DBF.fiyat.tmp";
    fs::create_symlink(victim, planted);
    RationProblem p;
    p.setNutrientSystem(NutrientSystem::Base);
    p.addFeed({"Arpa", "      0.400"}, "Arpa");
    test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    EXPECT_EQ(saveFeedPrices(p, servers, prompter), PriceSaveResult::Written);
    EXPECT_EQ(libraryPrices(dir.path()), std::vector<std::string>{"      0.400"});
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "MATKUMAD7.DBF")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(planted)));
    EXPECT_EQ(test::readFileBytes(victim), "başka bir dosya");
    EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Nothing but the library's own tables and the planted link is left in the folder.
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace navo
