/*
 * Checks the way of a feed from library to model: the published CSV read into records, a
 * description and matrix pair of tables read into the same kind of records, and one record turned
 * into a NasemFeed. The table tests build their files in a temporary directory and read them
 * through ReferenceMatrixServers. A thread through them all is that a blank value, a zero and an
 * absent code are three different things. The last test closes the circle by comparing a feed of
 * the shipped tables with its published figures.
 */
#include "core/nutrition/nasem/nasem_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "core/library/library_encipher.h"
#include "core/library/library_fixture.h"
#include "nasem_fixture.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

// Returns a pointer into the caller's vector, so that vector must outlive it; null when no record
// has the name, which the callers assert on before they read it.
const NasemLibraryRecord* recordNamed(const std::vector<NasemLibraryRecord>& records, std::string_view name) {
    for (const auto& r : records)
        if (r.Fd_Name == name) return &r;
    return nullptr;
}

// An empty result can mean a blank value or an absent code; only the absent code also fails the
// test. The code is compared with its case, so the spelling must be that of the descriptions.
std::optional<double> valueOf(const NasemLibraryRecord& r, std::string_view code) {
    for (const auto& [c, v] : r.values)
        if (c == code) return v;
    ADD_FAILURE() << "no " << code;
    return std::nullopt;
}

TEST(NasemLibrary, PublishedFeedTable) {
    const auto records = shipped::publishedNasemRecords(test::publishedCsv());
    EXPECT_EQ(records.size(), 284u);
    const NasemLibraryRecord* silage = recordNamed(records, "Corn silage, typical");
    ASSERT_TRUE(silage);
    EXPECT_EQ(silage->Fd_Type, "Kaba Yem");
    EXPECT_EQ(silage->Fd_Categry, "Tahıl Kaba Yemi");
    // Comparing the optional with a number checks two things at once: the value is present and it
    // is exactly the published one. A blank would fail as well.
    EXPECT_EQ(valueOf(*silage, "Fd_DM"), 35.361);
    EXPECT_EQ(valueOf(*silage, "Fd_CPARU_A"), 60);     // published as Fd_CPARU
    EXPECT_EQ(valueOf(*silage, "Fd_RUP_CP"), 32.917);  // published as Fd_RUP_base
    EXPECT_EQ(valueOf(*silage, "Fd_DNDF48"), 51.972);  // % of NDF
    EXPECT_EQ(test::publishedFeeds().size(), 284u);
    // The published table leaves this figure blank for whole milk, and the feed must remember that
    // instead of passing it off as a real 0.
    EXPECT_TRUE(test::publishedFeed("Whole milk").dcFAMissing);
}

TEST(NasemLibrary, FieldsAreLabelledByTheDescriptionCodes) {
    test::TempDir dir;
    // Each field takes the code of its record, trimmed. (A record without a code, or with another
    // field's, makes a pair that is refused at its open: pair_check_test.)
    test::writeDescriptions(
        dir.path(), LibraryType::NASEM21,
        {{"Fd_DM", "%"}, {"X2", "%"}, {"  Fd_CP  ", "%"}, {"X4", "%"}, {"Fd_dcFA", "oran"}});
    // Keeps the first seven fields of the standard structure and appends the five value columns in
    // the order of the descriptions. They are text columns 11 wide, which is why the numbers below
    // are written as right-aligned strings.
    std::vector<DbfField> fields = NASMAT_STRUCTCREATE();
    fields.resize(7);
    for (const char* name : {"FD_DM", "X2", "FD_CP", "X4", "FD_DCFA"}) fields.push_back({name, 'C', 11, 0});
    // The two rows split the cases between them: the first leaves FD_DCFA out, the second leaves
    // out everything but FD_DCFA, which holds a written 0.
    test::writeMatrix(dir.path(), LibraryType::NASEM21,
                      {{{"UID", "F1"},
                        {"FD_NAME", "Arpa"},
                        {"FD_CATEGRY", "Enerji Kaynağı"},
                        {"FD_TYPE", "Kesif Yem"},
                        {"FD_CONC", "        100"},
                        {"FD_PRICE", "       7.25"},
                        {"FD_DM", "     88.000"},
                        {"X2", "      5.000"},
                        {"FD_CP", "     11.500"},
                        {"X4", "     99.000"}},
                       {{"UID", "F2"}, {"FD_NAME", "Yağ"}, {"FD_DCFA", "          0"}}},
                      fields);
    test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    const auto records = readNasemLibrary(servers);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    const NasemLibraryRecord& barley = (*records)[0];
    EXPECT_EQ(barley.Fd_Name, "Arpa");
    EXPECT_EQ(barley.Fd_Conc, 100);
    EXPECT_EQ(barley.Fd_Price, 7.25);
    using Values = std::vector<std::pair<std::string, std::optional<double>>>;
    // The values come in column order under the descriptions' spelling, Fd_DM and not the column's
    // FD_DM. The column the row left out is still listed, without a value.
    EXPECT_EQ(
        barley.values,
        (Values{{"Fd_DM", 88.0}, {"X2", 5.0}, {"Fd_CP", 11.5}, {"X4", 99.0}, {"Fd_dcFA", std::nullopt}}));
    const NasemLibraryRecord& fat = (*records)[1];
    // Price differs from the nutrient values here: a blank one becomes 0, while a blank nutrient
    // stays empty.
    EXPECT_EQ(fat.Fd_Price, 0);  // blank
    EXPECT_EQ(fat.values, (Values{{"Fd_DM", std::nullopt},
                                  {"X2", std::nullopt},
                                  {"Fd_CP", std::nullopt},
                                  {"X4", std::nullopt},
                                  {"Fd_dcFA", 0.0}}));
    // The reader must leave the matrix closed once it has its records.
    EXPECT_FALSE(servers.oRefMatrixServer->isOpen());
}

TEST(NasemLibrary, FeedFromRecord) {
    NasemLibraryRecord r;
    r.Fd_Name = "Arpa";
    r.Fd_Categry = "Yağ Asidi Ek Yemi";
    r.Fd_Type = "Kesif Yem";
    // Filling the list in the order of kFdCodeNames lets the lines below use an FdCode as the
    // index into r.values. The extra code goes in after them so that no index shifts.
    for (std::string_view code : kFdCodeNames) r.values.emplace_back(std::string(code), 1.0);
    r.values.emplace_back("Fd_CPs_CP", 50.0);  // a code the model does not read
    // Two blanks with different outcomes: a blank Fd_dcFA raises dcFAMissing, whereas a blank
    // Fd_St simply counts as 0.
    r.values[static_cast<std::size_t>(FdCode::Fd_dcFA)].second = std::nullopt;
    r.values[static_cast<std::size_t>(FdCode::Fd_St)].second = std::nullopt;

    const auto made = makeNasemFeed(r);
    ASSERT_TRUE(std::holds_alternative<NasemFeed>(made));
    const NasemFeed& f = std::get<NasemFeed>(made);
    EXPECT_TRUE(f.dcFAMissing);
    EXPECT_EQ(f[FdCode::Fd_St], 0);
    EXPECT_EQ(f[FdCode::Fd_CP], 1);
    EXPECT_EQ(f.category, FeedCategory::FattyAcidSupplement);
    EXPECT_TRUE(f.concentrate);

    // A written 0 is a real value, so the flag must go down again.
    r.values[static_cast<std::size_t>(FdCode::Fd_dcFA)].second = 0.0;
    EXPECT_FALSE(std::get<NasemFeed>(makeNasemFeed(r)).dcFAMissing);

    // Removing the entry is not the same as blanking it: a code the model reads must be listed, or
    // no feed is made and the answer names the code. The erase shifts later entries, so FdCode
    // indexes past this one no longer fit r.values.
    r.values.erase(r.values.begin() + static_cast<std::ptrdiff_t>(FdCode::Fd_CP));
    const auto missing = makeNasemFeed(r);
    ASSERT_TRUE(std::holds_alternative<MissingFeedCode>(missing));
    EXPECT_EQ(std::get<MissingFeedCode>(missing).code, "Fd_CP");
    EXPECT_EQ(std::get<MissingFeedCode>(missing).message(), "Arpa: Fd_CP değeri yok");
}

TEST(NasemLibrary, ShippedLibraryHoldsThePublishedFigures) {
    test::TempDir dir;
    // Works on copies, because the next step enciphers the library in the directory it is given
    // and the shipped data must stay as it is.
    for (const char* file : {"NASEMKUMAD.DBF", "NASEMBMDESC.DBF"})
        std::filesystem::copy_file(std::filesystem::path(NAVO_SHIPPED_SOURCES_DIR) / "../../../data" / file,
                                   dir.path() / file);
    test::ScriptedPrompter prompter;
    ASSERT_EQ(encipherPlainLibrary(dir.path(), LibraryType::NASEM21, prompter), EncipherOutcome::Enciphered);
    ReferenceMatrixServers servers(prompter, dir.path());
    const auto records = readNasemLibrary(servers);
    ASSERT_TRUE(records);
    EXPECT_EQ(records->size(), 284u);
    const NasemLibraryRecord* stored = recordNamed(*records, "Corn silage, typical");
    ASSERT_TRUE(stored);
    // Kept in a variable of its own since recordNamed returns a pointer into it.
    const auto publishedRecords = shipped::publishedNasemRecords(test::publishedCsv());
    const NasemLibraryRecord* published = recordNamed(publishedRecords, "Corn silage, typical");
    ASSERT_TRUE(published);
    EXPECT_EQ(stored->Fd_Categry, published->Fd_Categry);
    EXPECT_EQ(stored->Fd_Type, published->Fd_Type);
    EXPECT_EQ(stored->Fd_Conc, published->Fd_Conc);
    std::map<std::string, unsigned> decimals;
    const auto descriptions =
        shipped::readCsv(std::string(NAVO_SHIPPED_SOURCES_DIR) + "/nasem2021_descriptions.csv");
    for (const auto& row : descriptions.rows)
        decimals[row[descriptions.column("ABRRE")]] =
            static_cast<unsigned>(std::stoi(row[descriptions.column("DECIM")]));
    for (const auto& [code, value] : published->values) {
        const auto storedValue = valueOf(*stored, code);
        // Both must be blank or both filled; this stops the test before an empty optional is
        // dereferenced.
        ASSERT_EQ(storedValue.has_value(), value.has_value()) << code;
        if (value) {
            // The stored figure was rounded to the decimals its description gives, so it may
            // differ by half a unit of the last one: 0.0005 at 3 decimals. The 1e-12 leaves room
            // for binary error at an exact half. The count is unsigned and must become a double
            // before the minus, or it would wrap round.
            EXPECT_NEAR(*storedValue, *value, 0.5 * std::pow(10.0, -double(decimals[code])) + 1e-12) << code;
        }
    }
}

}  // namespace
}  // namespace navo
