/*
 * Tests the feed libraries shipped with the program from two sides: the generator that builds them
 * from CSV sources, and the committed DBF files as the program reads them. The plain ShippedData
 * tests feed parsers and builders with good or deliberately spoilt tables and look for a
 * GeneratorError text that names the fault. The CommittedLibraries fixture copies the DBF files to
 * a temporary farm folder, enciphers them there and then loads them, in that order, so its tests
 * read deciphered values. Expected figures come from the published CSV files, from formulas
 * recomputed on the stored cells, or from fixed cell texts that also pin width and decimals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/app/startup.h"
#include "core/common/ascii_case.h"
#include "core/common/number_cell_text.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/entry/nutrient_fixture.h"
#include "core/entry/requirement_transfer.h"
#include "core/library/feed_energy.h"
#include "core/library/inra_groups.h"
#include "core/library/library_encipher.h"
#include "core/library/library_table.h"
#include "core/nutrition/inra/inra_dairy_cow.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/nrc/nrc2001_feed_energy.h"
#include "shipped_libraries.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace navo::shipped {
namespace {

namespace fs = std::filesystem;

// The CSV tables the generator reads. kData below holds the finished DBF files that are compared
// and loaded; both paths come from macros set by the build.
const fs::path kSources = NAVO_SHIPPED_SOURCES_DIR;
const fs::path kData = NAVO_SHIPPED_DATA_DIR;

// The published library with its header and the rows whose names are given, in this order.
CsvTable publishedRows(std::initializer_list<std::string_view> names) {
    const CsvTable all = readCsv(kSources / kNasemFeedsFile);
    // Starts with the header alone, so that column lookups by published name work on the reduced
    // table just as on the full one.
    CsvTable some{all.fileName, all.columns, {}};
    // Names form the outer loop, so rows follow the argument order and not the file order. A name
    // without a match adds nothing and a name that occurs twice adds both rows, which is why a
    // caller that relies on row numbers checks the count first.
    for (auto name : names)
        for (const auto& row : all.rows)
            if (row[all.column("Fd_Name")] == name) some.rows.push_back(row);
    return some;
}

// Overwrites one cell in place. The column is given by its published header name and the row by
// its zero-based position among the data rows.
void set(CsvTable& t, std::size_t row, std::string_view column, std::string value) {
    t.rows[row][t.column(column)] = std::move(value);
}

// The message the generator stops with, or "" when it does not stop.
template <class Build>
std::string stopMessage(Build build) {
    try {
        build();
    } catch (const GeneratorError& e) {
        // Only GeneratorError counts as a stop; another kind of exception passes through and fails
        // the test. When nothing is thrown the empty result contains none of the expected texts,
        // so the searches in the callers fail as they should.
        return e.what();
    }
    return {};
}

TEST(ShippedData, ShortNamesCategoriesAndCalfOnlyFeeds) {
    struct Case {
        const char* published;
        const char* shortName;
    };
    // The calf feeds are the names that need shortening: the closing remark becomes "(calves)",
    // and for the starters "starch" becomes "st." too. "Calf starter 18CP high st. (calves)" is
    // then exactly 35 characters, the limit checked below. The last case shows that a name that
    // already fits is left alone.
    const Case cases[] = {
        {"Calf grower 14CP (Fed to calves only)", "Calf grower 14CP (calves)"},
        {"Calf grower 16CP (Fed to calves only)", "Calf grower 16CP (calves)"},
        {"Calf starter 18CP high starch (Fed to calves only)", "Calf starter 18CP high st. (calves)"},
        {"Calf starter 18CP low starch (Fed to calves only)", "Calf starter 18CP low st. (calves)"},
        {"Calf starter 22CP high starch (Fed to calves only)", "Calf starter 22CP high st. (calves)"},
        {"Calf starter 22CP med starch (Fed to calves only)", "Calf starter 22CP med st. (calves)"},
        {"Corn silage, typical", "Corn silage, typical"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortFeedName(c.published), c.shortName);
        // The limit counts characters and not bytes, which matters for names with non-ASCII
        // letters.
        EXPECT_LE(utf8CharCount(shortFeedName(c.published)), 35u);
    }
    EXPECT_EQ(nasemCategory("By-product/Other"), "Yan Ürün/Diğer");
    // The two spellings, with "product" and "Product", must land in one category; otherwise the
    // same group of feeds would be split or stop the generator.
    EXPECT_EQ(nasemCategory("By-Product/Other"), "Yan Ürün/Diğer");
    EXPECT_EQ(nasemCategory("Grass/Legume Forage"), "Çayır/Baklagil Otu");
    // An unknown category throws instead of passing through untranslated.
    EXPECT_THROW(nasemCategory("Forage"), GeneratorError);
    EXPECT_TRUE(isCalfOnlyFeed("Calf Liquid Feed", "Whole milk"));
    // Either sign is enough: whole milk is recognised by its category, while this grower has an
    // ordinary category and is recognised by its name alone.
    EXPECT_TRUE(isCalfOnlyFeed("Energy Source", "Calf grower 14CP (Fed to calves only)"));
    EXPECT_FALSE(isCalfOnlyFeed("Energy Source", "Corn grain, ground, dry"));
}

TEST(ShippedData, FaultsInTheSourcesStopTheGeneratorNamingFeedAndColumn) {
    const CsvTable nasemDesc = readCsv(kSources / kNasemDescriptionsFile);
    const CsvTable nrcDesc = readCsv(kSources / kNrcDescriptionsFile);
    struct Case {
        const char* what;
        std::string_view column;
        std::string value;
        std::string expected;  // part of the message
    };
    // Each fault is written into row 0, Casein, while row 1 keeps the silage's index 48 and UID
    // NRC16F48, so those two values collide. The long name has 38 characters against a limit of
    // 35, and the 12 digits for vitamin A exceed an 11-character cell. Where the expected column
    // is in capitals, the message uses the library's field name instead of the CSV header.
    const Case cases[] = {
        {"an overflowing value", "Fd_VitA", "123456789012", "feed \"Casein\", column FD_VITA"},
        {"a text that is no number", "Fd_CP", "12,5", "feed \"Casein\", column Fd_CP"},
        {"a number with an exponent", "Fd_Ash", "1e3", "feed \"Casein\", column Fd_Ash"},
        {"a name too long", "Fd_Name", "Casein, acid precipitated, spray dried", "column FD_NAME"},
        {"a repeated index", "Fd_Index", "48", "column Fd_Index: repeated"},
        {"a repeated UID", "UID", "NRC16F48", "column UID: repeated"},
        {"an unknown category", "Fd_Category", "Forage crop", "unknown category \"Forage crop\""},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that one fault cannot cause or hide the message of the
        // next.
        CsvTable t = publishedRows({"Casein", "Corn silage, typical"});
        // Both rows must be there before the fault is set: the repeated index and UID can only be
        // noticed against the second row.
        ASSERT_EQ(t.rows.size(), 2u);
        set(t, 0, c.column, c.value);
        const std::string message = stopMessage([&] { buildNasemLibrary(t, nasemDesc); });
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }

    // The NRC 2001 name field is as narrow: a long name that is no calf feed stops there as well.
    CsvTable t = publishedRows({"Corn silage, typical"});
    set(t, 0, "Fd_Name", "Corn silage, typical, harvested late in autumn");
    EXPECT_NE(stopMessage([&] { buildNrcLibrary(t, nrcDesc); }).find("column FEEDNAME"), std::string::npos);

    // A description record that names another field, or a unit nobody converts.
    CsvTable desc = nasemDesc;
    // Records are counted from 1 in the message, so rows[1] is reported as record 2.
    desc.rows[1][desc.column("ABRRE")] = "Fd_DE";
    EXPECT_NE(stopMessage([&] {
                  buildNasemLibrary(publishedRows({"Casein"}), desc);
              }).find("record 2, column ABRRE"),
              std::string::npos);
    // Starts again from an unspoilt table, which also drops the changed ABRRE value from the step
    // above.
    desc = nrcDesc;
    desc.rows[3][desc.column("UNIT")] = "kcal";
    EXPECT_NE(stopMessage([&] { buildNrcLibrary(publishedRows({"Casein"}), desc); }).find("unknown unit"),
              std::string::npos);

    EXPECT_NE(stopMessage([] { parseCsv("A,B\n1,\"2\n", "x.csv"); }).find("x.csv, line 2: unclosed quote"),
              std::string::npos);
    EXPECT_NE(stopMessage([] { parseCsv("A,B\n1,2\n3\n", "x.csv"); }).find("x.csv, line 3"),
              std::string::npos);
}

TEST(ShippedData, CsvFieldsMayHoldCommasQuotesAndLineEnds) {
    // Covers CRLF and a last record without a line end. Inside quotes a comma is plain text, a
    // doubled quote stands for one quote, and a line feed belongs to the field instead of ending
    // the record.
    const CsvTable t =
        parseCsv("Name,Value\r\n\"Zinc, organic \"\"generic\"\"\",1\r\n\"two\nlines\",2", "x.csv");
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0][0], "Zinc, organic \"generic\"");
    EXPECT_EQ(t.rows[0][1], "1");
    EXPECT_EQ(t.rows[1][0], "two\nlines");
    EXPECT_EQ(t.rows[1][1], "2");
    EXPECT_EQ(readCsv(kSources / kNasemFeedsFile).rows.size(), 284u);
}

// The committed libraries as a first start finds them: copied from the installation's data folder into
// the data root (the base farm's folder), enciphered as at a log-in, and opened as the program opens
// them.
class CommittedLibraries : public ::testing::Test {
  protected:
    // Runs before each test on a fresh temporary folder. A failed ASSERT here keeps the test body
    // from running, so no test reads a folder that is only half prepared.
    void SetUp() override {
        Folders folders;
        // The install folder is the parent of the data folder, because the templates are copied
        // from the data folder inside the installation.
        folders.installFolder = kData.parent_path();
        folders.cDataRoot = farm.path();
        std::vector<std::string> failed;
        copyShippedTemplates(folders, &failed);
        EXPECT_TRUE(failed.empty());
        // The byte comparison has to come before the encipher calls, since those rewrite values in
        // the copied files and the copies would no longer match.
        for (auto file : {"NASEMKUMAD.DBF", "NASEMBMDESC.DBF", "ONRC01KUMAD.DBF", "ONRC01BMDESC.DBF",
                          "MATKUMAD7.DBF", "NQVZBMDESC7.DBF", "IFUSKUMAD.DBF", "IFUSBMDESC.DBF"})
            ASSERT_EQ(test::readFileBytes(farm / file), test::readFileBytes(kData / file)) << file;
        // Works on the copies under the farm path, so the committed files stay in plain form for
        // the comparisons in the tests.
        ASSERT_TRUE(REFMATCRYPT(farm.path(), prompter));
        ASSERT_TRUE(REFMATCRYPT2(farm.path(), prompter));
        ASSERT_TRUE(REFMATCRYPT3(farm.path(), prompter));
        ASSERT_TRUE(REFMATCRYPT4(farm.path(), prompter));
    }

    LibraryTable load(LibraryType type) {
        // The servers exist only during this call, while the table is moved out to the caller and
        // used after they are gone.
        ReferenceMatrixServers servers(prompter, farm.path());
        auto table = LibraryTable::load(servers, type);
        if (!table) ADD_FAILURE() << "the library does not open";
        return std::move(*table);
    }

    // Compares trimmed text because stored names are padded to the field width, and returns the
    // first match. A missing name is recorded as a failure and gives row 0, so later messages of
    // that test may then speak of the wrong feed.
    static std::size_t rowNamed(const LibraryTable& t, std::string_view name) {
        const std::size_t column = *t.columnOf(t.layout().nameField);
        for (std::size_t r = 0; r < t.rowCount(); ++r)
            if (trimText(t.cellText(r, column)) == name) return r;
        ADD_FAILURE() << "no feed " << name;
        return 0;
    }
    // Returns the text with its padding, so that a test can check width and decimals exactly;
    // callers trim when only the content matters.
    static std::string cell(const LibraryTable& t, std::size_t row, std::string_view field) {
        return t.cellText(row, *t.columnOf(field));
    }
    // Goes through the cell text, so the number is the stored, already rounded one and not the
    // generator's full-precision figure.
    static double value(const LibraryTable& t, std::size_t row, std::string_view field) {
        return numberTextValue(cell(t, row, field));
    }

    // Each test gets its own folder, so enciphering or opening files in one test leaves the others
    // untouched.
    test::TempDir farm;
    SilentPrompter prompter;
};

TEST_F(CommittedLibraries, NasemOpensWithItsFeedsAndTheModelsCodes) {
    // At first use the nutrient values are enciphered in the file.
    EXPECT_EQ(test::readFileBytes(farm / "NASEMKUMAD.DBF").find("     35.361"), std::string::npos);
    // Proves that the text searched for really occurs in the plain file. Without it the check
    // above would also pass if the number were misspelt or its spacing had changed. The same cell
    // is read back deciphered further down.
    EXPECT_NE(test::readFileBytes(kData / "NASEMKUMAD.DBF").find("     35.361"), std::string::npos);

    const LibraryTable t = load(LibraryType::NASEM21);
    ASSERT_EQ(t.rowCount(), 284u);
    EXPECT_EQ(t.leadFields(), 7u);
    // The lead fields are the identifying columns in front of the nutrients; after them each
    // column needs one description record, so a column added without its description fails here.
    EXPECT_EQ(t.descriptions().size(), t.columnCount() - t.leadFields());
    // Row and index run together because this library keeps all 284 published feeds in their
    // order: row 0 has index 1 and row 283 has index 284.
    for (std::size_t r = 0; r < t.rowCount(); ++r) EXPECT_EQ(value(t, r, "FD_INDEX"), r + 1.0);

    const std::size_t silage = rowNamed(t, "Corn silage, typical");
    EXPECT_EQ(value(t, silage, "FD_INDEX"), 48);
    EXPECT_EQ(cell(t, silage, "FD_DM"), "     35.361");
    EXPECT_EQ(trimText(cell(t, silage, "FD_CATEGRY")), "Tahıl Kaba Yemi");
    EXPECT_EQ(trimText(cell(t, silage, "FD_TYPE")), "Kaba Yem");
    EXPECT_EQ(trimText(cell(t, silage, "FD_CONC")), "0");
    EXPECT_EQ(trimText(cell(t, silage, "FD_PRICE")), "");
    // A blank published value stays blank.
    const std::size_t casein = rowNamed(t, "Casein");
    EXPECT_EQ(trimText(cell(t, casein, "UID")), "F1077");
    // Eleven spaces are the full width of the cell. A zero here would turn a figure that was not
    // published into a measured one.
    EXPECT_EQ(cell(t, casein, "FD_C120_FA"), std::string(11, ' '));
    EXPECT_EQ(trimText(cell(t, rowNamed(t, "Calf starter 18CP high st. (calves)"), "FD_CATEGRY")),
              "Enerji Kaynağı");

    std::set<std::string> uids, codes;
    // The set drops duplicates, so its size equals the row count only when no UID occurs twice.
    for (std::size_t r = 0; r < t.rowCount(); ++r) uids.insert(trimText(cell(t, r, "UID")));
    EXPECT_EQ(uids.size(), 284u);
    for (const auto& d : t.descriptions()) codes.insert(d.abbreviation);
    EXPECT_EQ(t.descriptions().front().name, "Kuru Madde");
    // The lookup is case-sensitive, so the abbreviations must have exactly this spelling,
    // including FdC181t_FA and FdC181c_FA without an underscore after "Fd".
    for (const char* code :
         {"Fd_DM",      "Fd_CP",      "Fd_NDF",     "Fd_ADF",     "Fd_Lg",      "Fd_St",      "Fd_WSC",
          "Fd_CFat",    "Fd_FA",      "Fd_Ash",     "Fd_DE_base", "Fd_DNDF48",  "Fd_NDFIP",   "Fd_NPN_CP",
          "Fd_CPARU_A", "Fd_CPBRU_B", "Fd_CPCRU_C", "Fd_KdRUP",   "Fd_dcRUP",   "Fd_RUP_CP",  "Fd_dcSt",
          "Fd_dcFA",    "Fd_C120_FA", "Fd_C140_FA", "Fd_C160_FA", "Fd_C161_FA", "Fd_C180_FA", "FdC181t_FA",
          "FdC181c_FA", "Fd_C182_FA", "Fd_C183_FA", "Fd_OFA_FA",  "Fd_Arg_CP",  "Fd_His_CP",  "Fd_Ile_CP",
          "Fd_Leu_CP",  "Fd_Lys_CP",  "Fd_Met_CP",  "Fd_Phe_CP",  "Fd_Thr_CP",  "Fd_Trp_CP",  "Fd_Val_CP",
          "Fd_Ca",      "Fd_P",       "Fd_Pinor_P", "Fd_Porg_P",  "Fd_Na",      "Fd_Cl",      "Fd_K",
          "Fd_Mg",      "Fd_S",       "Fd_Co",      "Fd_Cr",      "Fd_Cu",      "Fd_Fe",      "Fd_I",
          "Fd_Mn",      "Fd_Mo",      "Fd_Se",      "Fd_Zn",      "Fd_VitA",    "Fd_VitD",    "Fd_VitE",
          "Fd_Choline", "Fd_Biotin",  "Fd_Niacin",  "Fd_BCarotn", "Fd_acCa",    "Fd_acPtot",  "Fd_acNa",
          "Fd_acCl",    "Fd_acK",     "Fd_acMg",    "Fd_acCu",    "Fd_acFe",    "Fd_acMn",    "Fd_acZn"})
        EXPECT_TRUE(codes.contains(code)) << code;
}

TEST_F(CommittedLibraries, NrcHoldsTheFeedsThatAreNotForCalvesWithTheirEnergy) {
    const LibraryTable t = load(LibraryType::NRC2001);
    // Of the 284 published feeds 17 are for calves only, which leaves 267.
    ASSERT_EQ(t.rowCount(), 267u);
    EXPECT_EQ(t.leadFields(), 5u);
    EXPECT_EQ(t.descriptions().size(), 90u);
    EXPECT_EQ(t.descriptions().size(), t.columnCount() - t.leadFields());
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        // The codes are numbered afresh after the calf feeds are dropped, so they have no gaps and
        // need not equal the published index.
        EXPECT_EQ(value(t, r, "CODE"), r + 1.0);
        EXPECT_EQ(cell(t, r, "FEEDNAME").find("calves"), std::string::npos);
        EXPECT_EQ(cell(t, r, "NFCDIGEST"), "     0.9800");
        EXPECT_EQ(cell(t, r, "SBIO"), "     1.0000");
        EXPECT_EQ(trimText(cell(t, r, "CDM")), "");
        EXPECT_EQ(trimText(cell(t, r, "KP")), "");
    }

    // Each energy value is the energy step applied to the feed's stored composition.
    auto check = [&](std::string_view name, std::string_view eneqClass) {
        const std::size_t r = rowNamed(t, name);
        EXPECT_EQ(trimText(cell(t, r, "ENEQCLASS")), eneqClass) << name;
        // The inputs are read back from the library, so this holds only if the generator too
        // worked from the rounded composition it stored.
        const double ndfDigest =
            nrc2001NdfDigestibility(value(t, r, "NDF"), value(t, r, "NDFIP"), value(t, r, "LIGNIN"));
        EXPECT_EQ(cell(t, r, "NDFDIGEST"), roundedNumberText(ndfDigest, 4, 4)) << name;
        Nrc2001FeedComposition f;
        f.category = trimText(cell(t, r, "CATEGORY"));
        f.eneqClass = std::string(eneqClass);
        f.paf = value(t, r, "PAF");
        f.ndf = value(t, r, "NDF"), f.cp = value(t, r, "CP"), f.ndfip = value(t, r, "NDFIP");
        f.adfip = value(t, r, "ADFIP"), f.ee = value(t, r, "EE"), f.ash = value(t, r, "ASH");
        f.cpDigest = value(t, r, "CPDIGEST"), f.ndfDigest = value(t, r, "NDFDIGEST");
        f.fatDigest = value(t, r, "FATDIGEST");
        // The order matters: the maintenance step supplies the TDN that sets the discount and the
        // DE that the intake step starts from. Discounts for 3 and 4 times maintenance then give
        // the 3X and 4X columns.
        const auto m = nrc2001MaintenanceEnergy(f);
        const auto at3 = nrc2001IntakeEnergy(f, m.de, nrc2001Discount(m.tdn, 3), Nrc2001Animal::LactatingCow);
        const auto at4 = nrc2001IntakeEnergy(f, m.de, nrc2001Discount(m.tdn, 4), Nrc2001Animal::LactatingCow);
        EXPECT_EQ(cell(t, r, "TDN"), roundedNumberText(m.tdn, 1, 4)) << name;
        EXPECT_EQ(cell(t, r, "DE"), roundedNumberText(m.de, 2, 4)) << name;
        EXPECT_EQ(cell(t, r, "NEL3X"), roundedNumberText(at3.nel, 2, 4)) << name;
        // NEL is the value at three times maintenance, so the two cells must agree to the last
        // character.
        EXPECT_EQ(cell(t, r, "NEL"), cell(t, r, "NEL3X")) << name;
        EXPECT_EQ(cell(t, r, "NEL4X"), roundedNumberText(at4.nel, 2, 4)) << name;
        EXPECT_EQ(cell(t, r, "ME3X"), roundedNumberText(at3.me, 2, 4)) << name;
        EXPECT_EQ(cell(t, r, "NEG3X"), roundedNumberText(at3.neg, 2, 4)) << name;
        return r;
    };
    const std::size_t silage = check("Corn silage, typical", "Forage");
    EXPECT_EQ(trimText(cell(t, silage, "FORAGEDESC")), "Wet");
    EXPECT_EQ(trimText(cell(t, silage, "CATEGORY")), "Grain Crop Forage");
    // The comparison in check uses the energy functions themselves and would agree with a mistake
    // inside them. These fixed bounds catch a result that is consistent but implausible.
    EXPECT_GT(value(t, silage, "NDFDIGEST"), 0.3);
    EXPECT_GT(value(t, silage, "NEL3X"), 1.2);
    EXPECT_LT(value(t, silage, "NEL3X"), 1.8);

    // Casein, a calf's liquid feed, is left out; fish meal takes the animal-protein equations.
    for (std::size_t r = 0; r < t.rowCount(); ++r) EXPECT_NE(trimText(cell(t, r, "FEEDNAME")), "Casein");
    const std::size_t fishMeal = check("Fish meal", "Concentrate");
    EXPECT_EQ(trimText(cell(t, fishMeal, "CATEGORY")), "Animal Protein");
    EXPECT_EQ(cell(t, fishMeal, "CPDIGEST"), "     0.7583");  // 75.833 % of the undegraded protein
    EXPECT_EQ(trimText(cell(t, rowNamed(t, "Corn silage, typical"), "CPDIGEST")), "");

    // Minerals carry no energy; fat supplements keep no ME for NEm and NEg.
    const std::size_t zinc = check("Zinc, organic generic", "Concentrate");
    for (const char* field : {"TDN", "DE", "MENG", "NEL", "NEM", "NEG", "NEL4X"})
        EXPECT_EQ(value(t, zinc, field), 0) << field;
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        if (trimText(cell(t, r, "CATEGORY")) != "Fat") continue;
        // The feed's own class is passed in, so the class comparison proves nothing here; what
        // counts is that the energies are recomputed for each fat supplement.
        check(trimText(cell(t, r, "FEEDNAME")), trimText(cell(t, r, "ENEQCLASS")));
        EXPECT_EQ(trimText(cell(t, r, "MEFORNEG")), "") << cell(t, r, "FEEDNAME");
    }

    // Vitamins A and D in 1000 IU/kg.
    const LibraryTable nasem = load(LibraryType::NASEM21);
    // The figure fills all 11 characters of the field. Divided by 1000 it becomes 2500.0000 in the
    // NRC library, which leaves room for four decimals.
    EXPECT_EQ(cell(nasem, rowNamed(nasem, "Vit A premix"), "FD_VITA"), "2500000.000");
    EXPECT_EQ(cell(t, rowNamed(t, "Vit A premix"), "VITA"), "  2500.0000");
}

TEST_F(CommittedLibraries, OwnLibraryTakesThePublishedFiguresOnOneEnergyBasis) {
    const LibraryTable t = load(LibraryType::NQVZ27);
    const CsvTable own = readCsv(kSources / kOwnFeedsFile);
    ASSERT_EQ(t.rowCount(), own.rows.size());
    // The lower bound keeps the equality above from passing on a list that has become nearly
    // empty.
    EXPECT_GE(t.rowCount(), 60u);
    EXPECT_EQ(t.leadFields(), 4u);
    ASSERT_EQ(t.descriptions().size(), 33u);
    EXPECT_EQ(t.descriptions().size(), t.columnCount() - t.leadFields());
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        EXPECT_EQ(value(t, r, "KOD"), r + 1.0);
        const std::string group = trimText(cell(t, r, "GRUBU"));
        EXPECT_TRUE(group == "Kaba" || group == "Kesif") << group;
        EXPECT_GT(value(t, r, "FIATI"), 0);  // deciphered like every other value
        EXPECT_EQ(trimText(cell(t, r, "E_NDF")), "");
        // RDP and RUP share the crude protein between them.
        if (!trimText(cell(t, r, "RUP")).empty()) {
            EXPECT_NEAR(value(t, r, "RDP") + value(t, r, "RUP"), 100, 1e-9);
        }
        // The energies follow from TSBM: ME_RU = 1.01 x DE - 0.45 and NE_L = 0.0245 x TSBM - 0.12.
        const double tsbm = value(t, r, "TSBM");
        // Feeds without energy are stored as 0 and skip the formulas, which would otherwise give
        // them a negative ME of -0.45.
        if (tsbm == 0) continue;
        // The factor 0.04409 turns TSBM into DE. For barley 76.23 x 0.04409 = 3.3610, and 1.01 x
        // 3.3610 - 0.45 gives an ME of about 2.9446; its NE_L is 0.0245 x 76.23 - 0.12 = 1.7476.
        const double me = 1.01 * tsbm * 0.04409 - 0.45;
        EXPECT_NEAR(value(t, r, "ME_RU"), me, 1e-4);
        EXPECT_NEAR(value(t, r, "NE_L"), 0.0245 * tsbm - 0.12, 1e-4);
        EXPECT_NEAR(value(t, r, "NE_Y"), 1.37 * me - 1.12 - 0.138 * me * me + 0.0105 * me * me * me, 2e-4);
    }

    const std::size_t barley = rowNamed(t, "Arpa");
    // The quotient is 76.2304, but the value is rounded to two decimals before it is written with
    // four. The energies are derived from this rounded figure.
    EXPECT_EQ(cell(t, barley, "TSBM"), "    76.2300");  // 3.361 / 0.04409
    EXPECT_EQ(cell(t, barley, "KM"), "    88.7420");
    EXPECT_EQ(cell(t, barley, "HP"), "    11.8060");
    EXPECT_EQ(cell(t, barley, "RUP"), "    22.4380");
    EXPECT_EQ(cell(t, barley, "RDP"), "    77.5620");
    EXPECT_EQ(cell(t, barley, "HY"), "     2.3090");  // crude fat
    EXPECT_EQ(cell(t, barley, "HK"), "     2.8180");  // ash
    EXPECT_EQ(cell(t, barley, "HS"), std::string(11, ' '));
    EXPECT_EQ(trimText(cell(t, barley, "GRUBU")), "Kesif");
    EXPECT_EQ(trimText(cell(t, rowNamed(t, "Mısır Silajı"), "GRUBU")), "Kaba");
    EXPECT_EQ(cell(t, rowNamed(t, "Yonca Kuru Otu"), "KM"), "    88.1360");

    // Minerals carry no energy and are not estimated.
    const std::size_t limestone = rowNamed(t, "Kireç Taşı");
    for (const char* field : {"TSBM", "ME_RU", "NE_Y", "NE_K", "NE_L"})
        EXPECT_EQ(cell(t, limestone, field), "     0.0000") << field;
    EXPECT_EQ(trimText(cell(t, limestone, "NFC")), "");
    EXPECT_EQ(cell(t, limestone, "KALSIYUM"), "    35.0000");
}

// A ration with the INRA library's nutrients takes a dairy cow's daily needs as limits of its per-kg
// nutrients.
TEST_F(CommittedLibraries, AnInraDairyCowSetsTheLimitsOfAnInraRation) {
    const LibraryTable t = load(LibraryType::INRA2018);
    std::vector<test::NutrientSpec> nutrients;
    // The ration's nutrients are built from the library's own description records, so the limits
    // can land only if the abbreviations there match the names the requirement set uses.
    for (const auto& d : t.descriptions()) nutrients.push_back({trimText(d.abbreviation), trimText(d.unit)});
    RationProblem p(test::nutrientRation(nutrients, {}, navo::NutrientSystem::Inra));
    InraDairyCowInputs cow;
    cow.nBodyWeight = 650;
    cow.nMilkYield = 30;
    cow.nLactationWeek = 20;
    const auto needs = computeInraDairyCow(cow);
    const auto out = transferRequirements(p, RequirementModelId::InraDairyCow,
                                          inraDairyCowRequirementSet(needs), prompter);
    ASSERT_TRUE(out.transferred);
    // The expected cells are the daily totals themselves, formatted but not divided by a feed
    // intake.
    const std::pair<const char*, std::string> limits[] = {{"UFL", requirementCell(needs.nUflTotal)},
                                                          {"PDI", requirementCell(needs.nPdiTotal)},
                                                          {"Ca", requirementCell(needs.nCaTotal)}};
    for (const auto& [name, cell] : limits) {
        // The position is optional and is tested before use; a missing nutrient ends the test with
        // its name.
        const auto n = p.nutrientPosition(name);
        ASSERT_TRUE(n) << name;
        EXPECT_EQ(p.nutrientCell(*n, NutrientColumn::Lower), cell) << name;
    }
}

TEST_F(CommittedLibraries, InraLibraryHoldsTheSameFeedsInGroupOrderWithoutInraValues) {
    const LibraryTable t = load(LibraryType::INRA2018);
    const LibraryTable own = load(LibraryType::NQVZ27);
    ASSERT_EQ(t.rowCount(), own.rowCount());
    EXPECT_EQ(t.leadFields(), 8u);
    ASSERT_EQ(t.descriptions().size(), 104u);
    EXPECT_EQ(t.descriptions().size(), t.columnCount() - t.leadFields());
    // The repeated amino-acid names keep a record each, told apart by their names.
    for (auto [first, second] : {std::pair{7, 75}, {8, 80}, {9, 76}}) {
        // The pairs are record numbers counted from 1, hence the subtraction: records 7 and 75 are
        // elements 6 and 74.
        const auto& a = t.descriptions()[first - 1];
        const auto& b = t.descriptions()[second - 1];
        EXPECT_EQ(asciiUpper(a.abbreviation), asciiUpper(b.abbreviation));
        EXPECT_NE(a.name, b.name);
    }

    // Codes run from the group's prefix + 0010 upward, the groups in their list order.
    std::size_t groupIndex = 0;
    std::string lastGroup;
    unsigned number = 0;
    for (std::size_t r = 0; r < t.rowCount(); ++r) {
        EXPECT_EQ(value(t, r, "KOD"), r + 1.0);
        const std::string group = trimText(cell(t, r, "GRUBU"));
        // A new group moves the index forward only, passing over groups that have no feeds. If a
        // group came back later in the table, the search would run to the end of the list and the
        // assertion below would report it as out of order.
        if (group != lastGroup) {
            while (groupIndex < inraGroups().size() && inraGroups()[groupIndex].group != group) ++groupIndex;
            ASSERT_LT(groupIndex, inraGroups().size()) << group << " out of order";
            lastGroup = group;
            number = 10;
        }
        char expected[16];
        // Four digits with leading zeros follow the prefix, and the counter rises after use: the
        // first feed of the group with prefix MN is MN0010, the next MN0011.
        std::snprintf(expected, sizeof expected, "%s%04u",
                      std::string(inraGroups()[groupIndex].prefix).c_str(), number++);
        EXPECT_EQ(trimText(cell(t, r, "INR_FKOD")), expected);
        for (const char* field : {"UFL", "UFV", "PDIA", "PDI", "RPB", "FLREF", "UEL", "OMD", "CPD", "ED_N",
                                  "DR_N", "PABS", "LYSBP", "ARGDI", "C16_0"})
            EXPECT_EQ(trimText(cell(t, r, field)), "") << field;
    }

    // Looks the feed up by name because the two libraries hold the same feeds in different row
    // orders.
    auto ownValue = [&](std::string_view name, std::string_view field) {
        return value(own, rowNamed(own, name), field);
    };
    const std::size_t barley = rowNamed(t, "Arpa");
    EXPECT_EQ(trimText(cell(t, barley, "GRUBU")), "Dane yemler");
    EXPECT_EQ(trimText(cell(t, barley, "FIATI")), "10.50");
    EXPECT_EQ(cell(t, barley, "DM"), "      88.74");
    // The own library states percentages and this one grams per kg, hence the factor 10: ash of
    // 2.818 % leaves 1000 - 28.18 = 971.82 organic matter. The tolerance 0.005 is half a unit of
    // the second decimal. Zinc below has the same unit in both and needs no factor.
    EXPECT_NEAR(value(t, barley, "OM"), 1000 - 10 * ownValue("Arpa", "HK"), 0.005);
    EXPECT_NEAR(value(t, barley, "CP"), 10 * ownValue("Arpa", "HP"), 0.005);
    EXPECT_NEAR(value(t, barley, "CA"), 10 * ownValue("Arpa", "KALSIYUM"), 0.005);
    EXPECT_NEAR(value(t, barley, "ZN"), ownValue("Arpa", "CINKO"), 0.005);
    EXPECT_NEAR(
        value(t, barley, "DCAD"),
        dcadOf(value(t, barley, "K"), value(t, barley, "NA"), value(t, barley, "CL"), value(t, barley, "S")),
        0.005);
    EXPECT_EQ(trimText(cell(t, rowNamed(t, "Melas"), "GRUBU")), "Diğer bitki yan ürünleri");
    EXPECT_EQ(trimText(cell(t, rowNamed(t, "Kireç Taşı"), "INR_FKOD")).substr(0, 2), "MN");
}

TEST(ShippedData, FaultsInTheOwnFeedListStopTheGenerator) {
    const CsvTable nasem = readCsv(kSources / kNasemFeedsFile);
    const CsvTable ownDesc = readCsv(kSources / kOwnDescriptionsFile);
    const CsvTable inraDesc = readCsv(kSources / kInraDescriptionsFile);
    struct Case {
        std::string_view column;
        std::string value;
        std::string expected;
    };
    // Each value replaces one cell of the barley row. "10,5" fails for its decimal comma, and
    // "Mısır Silajı" is already the name of another feed in the list, so it counts as repeated.
    const Case cases[] = {
        {"NASEM_UID", "NRC16F9999", "feed \"Arpa\", column NASEM_UID: no published feed NRC16F9999"},
        {"INRA_GRUBU", "Tahıl", "feed \"Arpa\", column INRA_GRUBU: unknown group"},
        {"GRUBU", "Konsantre", "feed \"Arpa\", column GRUBU"},
        {"FIATI", "10,5", "feed \"Arpa\", column FIATI"},
        {"HS", "yok", "feed \"Arpa\", column HS"},
        {"YM_ADI", "Mısır Silajı", "column YM_ADI: repeated"},
    };
    for (const auto& c : cases) {
        // Read again for each case, so the previous fault is gone. The barley row is then found by
        // its name, which leaves the order of the list free to change.
        CsvTable own = readCsv(kSources / kOwnFeedsFile);
        std::size_t arpa = 0;
        while (own.rows[arpa][own.column("YM_ADI")] != "Arpa") ++arpa;
        own.rows[arpa][own.column(c.column)] = c.value;
        // The first exception ends the lambda, so the INRA builder runs only when the own-library
        // builder has accepted the table. A fault may therefore be reported by either of them.
        const std::string message = stopMessage([&] {
            buildOwnLibrary(nasem, own, ownDesc);
            buildInraLibrary(nasem, own, inraDesc);
        });
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.column << ": " << message;
    }
}

}  // namespace
}  // namespace navo::shipped
