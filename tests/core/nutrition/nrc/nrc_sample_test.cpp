// The NRC 2001 sample ration: the grid's computations, the animal kept from the dialog, the run's
// rows and the intake rescaling, the ".MAK" file and the library rows of its feeds.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/dialogs/picker_commands.h"
#include "core/library/library_encipher.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/nrc/nrc2001_evaluation.h"
#include "core/nutrition/nrc/nrc_sample_file.h"
#include "core/nutrition/nrc/nrc_sample_run.h"
#include "core/nutrition/sample_ration_limits.h"
#include "core/ration/ration_problem.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using test::ScriptedPrompter;

// A library row with only the code, the name and the dry matter filled.
SampleFeedRow feed(double code, const std::string& name, double dm) {
    SampleFeedRow row(95, DbfValue{0.0});
    row[0] = code;
    row[1] = name;
    for (std::size_t i = 2; i < 5; ++i) row[i] = std::string{};
    row[5] = dm;
    return row;
}

// A ration of feeds with DM 88 each and the given amounts, an animal described (a calf).
void fill(NrcSampleRation& r, const std::vector<std::string>& amounts, const std::vector<double>& dm = {}) {
    std::vector<SampleFeedRow> feeds;
    for (std::size_t i = 0; i < amounts.size(); ++i)
        feeds.push_back(
            feed(static_cast<double>(i + 1), "Yem " + std::to_string(i + 1), i < dm.size() ? dm[i] : 88));
    r.addFeeds(std::move(feeds));
    for (std::size_t i = 0; i < amounts.size(); ++i) r.setCell(i, RYM_MIKT, SDAYA2(amounts[i], 3));
}

SampleAnimal calf() {
    return {{std::string("Young Calf"), std::string("45"), std::string("15"), std::string("500")},
            {"Tipi: Buzağı/Dana", "Canlı Ağırlık (Kg): 45", "İstenen Ağırlık Artışı (g/Gün): 500",
             "Çevre Sıcaklığı (oC): 15"}};
}

std::vector<std::string> column(const NrcSampleRation& r, std::size_t c) {
    std::vector<std::string> out;
    for (const auto& row : r.rows()) out.push_back(trimText(row[c]));
    return out;
}

TEST(NrcSampleRation, PercentsFromAmountsAndAmountsFromPercents) {
    ScriptedPrompter prompter;
    NrcSampleRation r;
    fill(r, {"10", "20", "30"});
    EXPECT_EQ(r.amountFooter(), "     60.000");
    ASSERT_TRUE(r.CALCPRCDM(prompter));
    EXPECT_EQ(column(r, RYM_PERC), (std::vector<std::string>{"16.67", "33.33", "50.00"}));
    EXPECT_EQ(r.percentFooter(), "     100.00");

    // Shares that round one by one to 99.99 or 100.01 are rounded together: the column adds up to 100.00,
    // the footer says so, and "KMT %'si" takes it.
    struct Case {
        std::vector<std::string> amounts, percents;
    };
    for (const Case& c : {Case{{"1", "1", "1"}, {"33.34", "33.33", "33.33"}},
                          Case{{"1", "1", "1", "1", "2"}, {"16.67", "16.67", "16.67", "16.66", "33.33"}}}) {
        NrcSampleRation ones;
        fill(ones, c.amounts);
        ASSERT_TRUE(ones.CALCPRCDM(prompter));
        EXPECT_EQ(column(ones, RYM_PERC), c.percents);
        EXPECT_EQ(ones.percentFooter(), "     100.00");
        EXPECT_EQ(CALCTOTPRC(ones.rows()), "     100.00");
        EXPECT_TRUE(ones.CALCACTDM(prompter));
    }

    // A new total spreads by the shares, rounded together so that the amounts add up to it (4.1675,
    // 8.3325 and 12.5 one by one would give 25.001); the footer keeps it.
    r.setAmountFooter("     25.000");
    ASSERT_TRUE(r.CALCACTDM(prompter));
    EXPECT_EQ(column(r, RYM_MIKT), (std::vector<std::string>{"4.168", "8.332", "12.500"}));
    EXPECT_EQ(r.amountFooter(), "     25.000");
    EXPECT_EQ(CALCTOTDM(r.rows()), "     25.000");

    // A percent total of 99.99 is refused and nothing moves.
    r.setCell(2, RYM_PERC, "      49.99");
    EXPECT_EQ(r.percentFooter(), "      99.99");
    EXPECT_FALSE(r.CALCACTDM(prompter));
    EXPECT_EQ(prompter.last().text, kCompletePercents);
    EXPECT_EQ(column(r, RYM_MIKT), (std::vector<std::string>{"4.168", "8.332", "12.500"}));

    // Without amounts there is nothing to share.
    NrcSampleRation blank;
    fill(blank, {"", ""});
    EXPECT_FALSE(blank.CALCPRCDM(prompter));
    EXPECT_EQ(prompter.last().text, kEnterAmountsFirst);
}

TEST(NrcSampleRation, DailyCostOnEitherBasis) {
    struct Case {
        bool dmBase;
        std::vector<SampleRow> rows;
        std::vector<double> dm;
        const char* cost;
    };
    const Case cases[] = {
        // As fed: 2.5 kg at 150.00, and a row without price that adds nothing.
        {false,
         {{"1", "A", "      2.500", kBlankCell, "     150.00"},
          {"2", "B", "      9.000", kBlankCell, kBlankCell}},
         {90, 90},
         "     375.00"},
        // Dry matter: 8.8 kg DM of a feed with DM 88 is 10 kg as fed at 10.00.
        {true, {{"1", "A", "      8.800", kBlankCell, "      10.00"}}, {88}, "     100.00"},
        // A feed without dry matter costs nothing on the dry-matter basis.
        {true, {{"1", "A", "      8.800", kBlankCell, "      10.00"}}, {0}, kBlankCell.c_str()},
    };
    for (const auto& c : cases) EXPECT_EQ(CALCTOTPRIC(c.rows, c.dm, c.dmBase), c.cost);
}

TEST(NrcSampleRation, BasisSwitchConvertsAmountsAndMarksTheRationChanged) {
    ScriptedPrompter prompter;
    NrcSampleRation r;
    fill(r, {"10", "10"}, {35, 0});
    r.setChanged(false);
    EXPECT_FALSE(r.setDmBase(true, prompter));  // already dry matter: nothing
    EXPECT_FALSE(r.VGCHANGE());
    ASSERT_TRUE(r.setDmBase(false, prompter));
    EXPECT_EQ(column(r, RYM_MIKT), (std::vector<std::string>{"28.571", "0.000"}));
    EXPECT_TRUE(r.VGCHANGE());
    ASSERT_TRUE(r.setDmBase(true, prompter));
    EXPECT_EQ(column(r, RYM_MIKT), (std::vector<std::string>{"10.000", "0.000"}));
    EXPECT_EQ(r.amountFooter(), "     10.000");
    EXPECT_EQ(column(r, RYM_PERC), (std::vector<std::string>{"100.00", "0.00"}));
}

TEST(NrcSampleRation, GridEditsAndDeletionsReachTheListAndMarkItChanged) {
    NrcSampleRation r;
    fill(r, {"1", "2", "3"});
    r.setChanged(false);
    EXPECT_FALSE(r.setCell(0, RYM_NAME, "X"));  // code and name take no typing
    EXPECT_TRUE(r.setCell(0, RYM_MIKT, "      4.000"));
    EXPECT_EQ(r.amountFooter(), "      9.000");
    EXPECT_TRUE(r.VGCHANGE());
    r.setChanged(false);
    ASSERT_TRUE(r.removeRows(1, 1));
    EXPECT_TRUE(r.VGCHANGE());
    ASSERT_EQ(r.feedRows().size(), 2u);
    EXPECT_EQ(asNumber(r.feedRows()[1][0]), 3);  // the third feed keeps its own library row
    EXPECT_EQ(r.rows()[1][RYM_CODE], "3");
    EXPECT_EQ(r.amountFooter(), "      7.000");
}

TEST(NrcSampleAnimal, DialogPagesBecomeTheArrayAndTheLines) {
    Nrc2001PageValues v = nrc2001DefaultPages();
    // A grazing lactating cow, snow on the coat, night cooling, true protein.
    v[0][Nrc2001Page1::Age] = "48";
    v[0][Nrc2001Page1::Weight] = " 650";
    v[0][Nrc2001Page1::DaysPregnant] = "100";
    v[0][Nrc2001Page1::Condition] = "3";
    v[0][Nrc2001Page1::DaysInMilk] = "90";
    v[0][Nrc2001Page1::Lactation] = "2";
    v[1][Nrc2001Page2::MilkYield] = "35";
    v[1][Nrc2001Page2::MilkFat] = "3.5";
    v[1][Nrc2001Page2::TrueProtein] = ".T.";
    v[2][Nrc2001Page3::Grazing] = ".T.";
    v[2][Nrc2001Page3::Topography] = "2";
    v[2][Nrc2001Page3::Distance] = "500";
    v[2][Nrc2001Page3::Coat] = "4";
    v[2][Nrc2001Page3::NightCooling] = "2";
    const SampleAnimal a = sampleAnimalFromPages(v);
    ASSERT_EQ(a.data.size(), 32u);
    EXPECT_EQ(std::get<std::string>(a.data[0]), "Lactating Cow");
    EXPECT_EQ(std::get<std::string>(a.data[11]), "Holstein");
    EXPECT_EQ(std::get<std::string>(a.data[16]), "Hilly");
    EXPECT_EQ(std::get<std::string>(a.data[19]), "Covered with Snow/Mud");
    EXPECT_TRUE(std::get<bool>(a.data[22]));
    EXPECT_TRUE(std::get<bool>(a.data[30]));
    EXPECT_EQ(std::get<std::string>(a.data[23]), "");  // the heifer's gain stays empty
    ASSERT_EQ(a.lines.size(), 10u);
    EXPECT_EQ(a.lines[0], "Tipi: Gebe/Süt Veren İnek");
    EXPECT_EQ(a.lines[3], "Canlı Ağırlık (Kg): 650");
    EXPECT_EQ(sampleAnimalType(a.lines), Nrc2001Animal::LactatingCow);

    // Not grazing: the pasture elements stay empty whatever the dialog holds.
    v[2][Nrc2001Page3::Grazing] = ".F.";
    v[0][Nrc2001Page1::Type] = "2";
    const SampleAnimal dry = sampleAnimalFromPages(v);
    EXPECT_EQ(std::get<std::string>(dry.data[17]), "");
    EXPECT_EQ(dry.lines.size(), 6u);
    EXPECT_EQ(dry.lines[1], "Genotipi: Holstein");

    v[0][Nrc2001Page1::Type] = "4";
    v[0][Nrc2001Page1::CalfWeight] = "45";
    v[0][Nrc2001Page1::CalfTemperature] = "15";
    v[0][Nrc2001Page1::Gain] = "500";
    EXPECT_EQ(sampleAnimalFromPages(v).lines, calf().lines);
}

// The rows of a sample run go to the ration with the sample's animal: its lines and its record, the
// pages it was described with; an animal read from a file has no pages, and a cleared ration none.
TEST(NrcSampleAnimal, TheTransferredRowsCarryTheAnimalsRecord) {
    Nrc2001PageValues v = nrc2001DefaultPages();
    v[0][Nrc2001Page1::Type] = "4";
    v[0][Nrc2001Page1::CalfWeight] = "45";
    v[0][Nrc2001Page1::CalfTemperature] = "15";
    v[0][Nrc2001Page1::Gain] = "500";
    NrcSampleRation r;
    r.describe(sampleAnimalFromPages(v));
    RequirementSet rows;
    rows.rows = {requirementRow("KMT", kKgDay, LimitColumn::Fixed, 1.2)};
    const RequirementSet described = sampleTransferSet(rows, r);
    EXPECT_EQ(described.rows, rows.rows);
    EXPECT_EQ(described.lines, calf().lines);
    EXPECT_EQ(described.record, ModelRecord(Nrc2001Record{nrc2001Remembered(v)}));

    const SampleAnimal stored = calf();
    r.setAnimalAsRead(stored.lines, stored.data);
    EXPECT_EQ(sampleTransferSet(rows, r).record, ModelRecord(Nrc2001Record{}));
    r.describe(sampleAnimalFromPages(v));
    r.clear();
    EXPECT_EQ(r.describedPages(), Nrc2001PageValues{});
}

TEST(NrcSampleRun, RefusalsAndTheRowsHandedToTheModel) {
    NrcSampleRation r;
    EXPECT_EQ(std::get<std::string_view>(prepareSampleRun(r)), kNoAnimalDescribed);
    r.describe(calf());
    EXPECT_EQ(std::get<std::string_view>(prepareSampleRun(r)), kNoFeedsChosen);
    r.addFeeds({feed(1, "A", 90), feed(2, "B", 35)});
    EXPECT_EQ(std::get<std::string_view>(prepareSampleRun(r)), kNoAmountsEntered);

    // As fed: 10 kg of DM 90 and 20 kg of DM 35 are 9 + 7 = 16 kg DM, shared 56.25 / 43.75.
    ScriptedPrompter prompter;
    r.setDmBase(false, prompter);
    r.setCell(0, RYM_MIKT, "     10.000");
    r.setCell(1, RYM_MIKT, "     20.000");
    r.setCell(0, RYM_PRIC, "       3.00");
    const auto setup = std::get<SampleRunSetup>(prepareSampleRun(r));
    EXPECT_DOUBLE_EQ(setup.nTotDM, 16);
    ASSERT_EQ(setup.aDmShares.size(), 2u);
    EXPECT_DOUBLE_EQ(setup.aDmShares[0], 56.25);
    EXPECT_DOUBLE_EQ(setup.aDmShares[1], 43.75);
    ASSERT_EQ(setup.aRation[0].cells.size(), 95u);
    EXPECT_DOUBLE_EQ(setup.aRation[0].kgdm, 9);
    EXPECT_DOUBLE_EQ(setup.aRation[0].price, 3);
    EXPECT_EQ(sampleRescaledTotal(setup, r, 20), "     37.500");

    // Feeds without dry matter give no shares and no division by zero.
    NrcSampleRation dry;
    fill(dry, {"5"}, {0});
    dry.describe(calf());
    dry.setDmBase(false, prompter);
    const auto none = std::get<SampleRunSetup>(prepareSampleRun(dry));
    EXPECT_EQ(none.nTotDM, 0);
    EXPECT_TRUE(none.aDmShares.empty());
}

TEST(NrcSampleRun, IntakeEstimateRescalesTheAmountsOnTheDryMatterBasis) {
    ScriptedPrompter prompter;
    NrcSampleRation r;
    fill(r, {"10", "6", "4"});
    r.describe(calf());
    ASSERT_TRUE(r.CALCPRCDM(prompter));
    const auto setup = std::get<SampleRunSetup>(prepareSampleRun(r));
    EXPECT_DOUBLE_EQ(setup.nTotDM, 20);
    r.setCell(0, RYM_PRIC, SDAYA2("8.80", 2));
    const std::string before = r.costFooter();
    r.setAmountFooter(sampleRescaledTotal(setup, r, 22.5));
    EXPECT_EQ(r.amountFooter(), "     22.500");
    ASSERT_TRUE(r.CALCACTDM(prompter));
    EXPECT_EQ(column(r, RYM_MIKT), (std::vector<std::string>{"11.250", "6.750", "4.500"}));
    // The cost follows the new amounts: what the same rows show when the file is opened again.
    EXPECT_EQ(trimText(before), "100.00");
    EXPECT_EQ(trimText(r.costFooter()), "112.50");
    EXPECT_EQ(r.costFooter(), CALCTOTPRIC(r.rows(), {88, 88, 88}, true));
}

TEST(NrcSampleRun, SectionsAllowedByAnimal) {
    using enum Nrc2001Animal;
    for (int s = 1; s <= 11; ++s) {
        EXPECT_EQ(sampleSectionAllowed(YoungCalf, s), s == 1 || s == 11) << s;
        EXPECT_EQ(sampleSectionAllowed(ReplacementHeifer, s), s != 10) << s;
        EXPECT_TRUE(sampleSectionAllowed(DryCow, s)) << s;
    }
}

// ---- The file.

class NrcSampleFile : public ::testing::Test {
  protected:
    std::filesystem::path file(const char* name = "ORNEK.MAK") const { return dir.path() / name; }
    SampleFileContent read(const std::filesystem::path& path) {
        auto r = readSampleFile(path);
        if (auto* e = std::get_if<SampleFileError>(&r)) ADD_FAILURE() << e->message;
        return std::get<SampleFileContent>(r);
    }
    std::string animDesc(const std::filesystem::path& path, std::uint32_t record) {
        DbfTable t;
        EXPECT_TRUE(t.open(path, DbShare::Shared, DbAccess::ReadOnly));
        t.goTo(record);
        return trimText(asString(t.fieldGet("ANIMDESC")));
    }
    test::TempDir dir;
};

TEST_F(NrcSampleFile, CalfRecordsAndAShorterRationBlanksTheRest) {
    NrcSampleRation r;
    fill(r, {"1", "2", "3"});
    r.describe(calf());
    ASSERT_FALSE(writeSampleFile(file(), r));
    EXPECT_EQ(
        animDesc(file(), 1),
        ".T.,Tipi: Buzağı/Dana,Canlı Ağırlık (Kg): 45,İstenen Ağırlık Artışı (g/Gün): 500,Çevre Sıcaklığı "
        "(oC): 15,");
    EXPECT_EQ(animDesc(file(), 2), "Young Calf,45,15,500,");

    // The same file saved with one feed: records 2 and 3 stay, blanked, the animal kept.
    r.removeRows(1, 2);
    ASSERT_FALSE(writeSampleFile(file(), r));
    DbfTable t;
    ASSERT_TRUE(t.open(file(), DbShare::Shared, DbAccess::ReadOnly));
    EXPECT_EQ(t.lastRec(), 3u);
    for (std::uint32_t rec : {2u, 3u}) {
        t.goTo(rec);
        EXPECT_EQ(asNumber(t.fieldGet("FEEDCODE")), 0);
        EXPECT_TRUE(isBlank(asString(t.fieldGet("FEEDNAME"))));
    }
    t.close();
    const SampleFileContent c = read(file());
    ASSERT_EQ(c.rows.size(), 1u);
    EXPECT_EQ(c.rows[0][RYM_CODE], "1");
    EXPECT_EQ(c.rows[0][RYM_MIKT], "      1.000");
    EXPECT_EQ(c.dmBase, true);
    EXPECT_EQ(c.lines, calf().lines);
    ASSERT_EQ(c.animal.size(), 4u);
    EXPECT_EQ(std::get<std::string>(c.animal[0]), "Young Calf");
}

TEST_F(NrcSampleFile, OldLayoutsAreReadAndWrittenAsTheyAre) {
    // A table without price and without the basis flag in record 1.
    ASSERT_TRUE(DbfTable::create(file(), {{"FEEDCODE", 'N', 4, 0},
                                          {"FEEDNAME", 'C', 35, 0},
                                          {"FEEDQTY", 'C', 11, 0},
                                          {"FEEDPERC", 'C', 11, 0},
                                          {"ANIMDESC", 'C', 320, 0}}));
    {
        DbfTable t;
        ASSERT_TRUE(t.open(file()));
        ASSERT_TRUE(t.append());
        t.fieldPut("FEEDCODE", 7.0);
        t.fieldPut("FEEDNAME", std::string("Arpa"));
        t.fieldPut("FEEDQTY", std::string("      2.000"));
        t.fieldPut("ANIMDESC", std::string("Tipi: Kurudaki İnek,Yaş (Ay): 50,"));
        ASSERT_TRUE(t.append());
        t.fieldPut("ANIMDESC", std::string("Dry Cow,50,600,250,3.5,24,12,nil,.T.,"));
        ASSERT_TRUE(t.commit());
    }
    const SampleFileContent c = read(file());
    EXPECT_FALSE(c.dmBase.has_value());
    EXPECT_EQ(c.rows[0][RYM_PRIC], kBlankCell);
    EXPECT_EQ(c.lines.front(), "Tipi: Kurudaki İnek");
    EXPECT_EQ(std::get<std::string>(c.animal[7]), "");  // "nil"
    EXPECT_EQ(std::get<std::string>(c.animal[8]), ".T.");

    // The score "3.5" is read as stored, never rounded, and the run refuses it by name.
    EXPECT_EQ(std::get<std::string>(c.animal[4]), "3.5");
    std::vector<Nrc2001Element> cow = c.animal;
    cow.resize(32, std::string{});
    cow[9] = std::string("45");  // the calf's birth weight, which a pregnant cow needs
    cow[11] = std::string("Holstein");
    const auto animal = nrc2001AnimalFromArray(cow);
    ASSERT_TRUE(std::holds_alternative<Nrc2001EvalFailure>(animal));
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(animal).message,
              "Kondüsyon skoru 1 ile 5 arasında bir tam sayı olmalıdır: 3.5");

    // Written back, the table stays without a price field.
    NrcSampleRation r;
    fill(r, {"2"});
    r.setCell(0, RYM_PRIC, "       9.00");
    r.setAnimalAsRead(c.lines, c.animal);
    ASSERT_FALSE(writeSampleFile(file(), r));
    DbfTable t;
    ASSERT_TRUE(t.open(file(), DbShare::Shared, DbAccess::ReadOnly));
    EXPECT_EQ(t.fieldPos("FEEDPRIC"), 0u);
    t.close();
    EXPECT_EQ(animDesc(file(), 1).substr(0, 4), ".T.,");
}

TEST_F(NrcSampleFile, RefusedAndFailedWritesLeaveTheOldFile) {
    NrcSampleRation r;
    fill(r, {"1"});
    r.describe(calf());
    ASSERT_FALSE(writeSampleFile(file(), r));
    const std::string before = animDesc(file(), 1);

    // An item holding a comma would come back as two items: nothing is written.
    SampleAnimal comma = calf();
    comma.lines[1] = "Canlı Ağırlık (Kg): 4,5";
    r.describe(comma);
    const auto refused = writeSampleFile(file(), r);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->message.find("virgül"), std::string::npos);
    // So is a description longer than the field.
    SampleAnimal longer = calf();
    longer.lines.push_back(std::string(330, 'x'));
    r.describe(longer);
    ASSERT_TRUE(writeSampleFile(file(), r));
    EXPECT_EQ(animDesc(file(), 1), before);

    // A write that stops before the rename leaves the old file whole.
    class FailingAppend : public DbfTable {
      public:
        bool append() override { return fail("Kayıt eklenemedi", "disk dolu"); }
    } failing;
    r.describe(calf());
    r.setCell(0, RYM_MIKT, "      5.000");
    ASSERT_TRUE(writeSampleFile(file(), r, false, &failing));
    EXPECT_EQ(read(file()).rows[0][RYM_MIKT], "      1.000");
}

TEST_F(NrcSampleFile, NamesMissingFilesAndForeignTablesAreRefused) {
    struct Case {
        std::string name;
        const char* ending;
    };
    ASSERT_TRUE(DbfTable::create(file("YABANCI.MAK"), {{"KOD", 'N', 4, 0}}));
    const Case cases[] = {
        {"ORNEK.RVD", " dosyası bir NAVO_Qvz 2.7 örnek rasyon dosyası değil..."},
        {"YOK.mak", " dosyası bulunamıyor..."},
        {"YABANCI.MAK", " dosyası bir NAVO_Qvz 2.7 örnek rasyon dosyası değil..."},
    };
    for (const auto& c : cases) {
        auto r = readSampleFile(file(c.name.c_str()));
        ASSERT_TRUE(std::holds_alternative<SampleFileError>(r)) << c.name;
        EXPECT_EQ(std::get<SampleFileError>(r).message, c.name + c.ending);
    }
}

TEST_F(NrcSampleFile, AbsurdCellsAreReadAsBlankAndNamedAndTheAnimalAsStoredAndNoRunStartsOnThem) {
    NrcSampleRation r;
    fill(r, {"1", "2"});
    r.setCell(0, RYM_MIKT, "       1e30");
    r.setCell(1, RYM_PRIC, "        nan");
    std::vector<Nrc2001Element> cow(32, std::string{});
    cow[0] = std::string("Dry Cow");
    for (const auto& [element, text] : std::vector<std::pair<std::size_t, const char*>>{{2, "48"},
                                                                                        {3, "inf"},
                                                                                        {4, "0"},
                                                                                        {5, "3"},
                                                                                        {6, "24"},
                                                                                        {7, "99999"},
                                                                                        {8, "680"},
                                                                                        {10, "45"},
                                                                                        {12, "Holstein"},
                                                                                        {13, "20"},
                                                                                        {14, "20"},
                                                                                        {15, "5"},
                                                                                        {20, "Clean/Dry"},
                                                                                        {21, "None"},
                                                                                        {22, "0.5"}})
        cow[element - 1] = std::string(text);
    r.setAnimalAsRead({"Tipi: Kurudaki İnek"}, cow);
    ASSERT_FALSE(writeSampleFile(file(), r));

    const SampleFileContent c = read(file());
    ASSERT_EQ(c.rows.size(), 2u);
    EXPECT_EQ(c.rows[0][RYM_MIKT], kBlankCell);
    EXPECT_EQ(c.rows[1][RYM_MIKT], "      2.000");
    EXPECT_EQ(c.rows[1][RYM_PRIC], kBlankCell);
    // The animal is kept as stored, its lines too; the run names the first value past its range.
    EXPECT_EQ(std::get<std::string>(c.animal[2]), "inf");
    EXPECT_EQ(std::get<std::string>(c.animal[6]), "99999");
    EXPECT_EQ(std::get<std::string>(c.animal[1]), "48");
    EXPECT_EQ(c.lines, std::vector<std::string>{"Tipi: Kurudaki İnek"});
    ASSERT_EQ(c.refused.size(), 2u);
    EXPECT_NE(c.refused[0].find("Yem 1: Miktar"), std::string::npos) << c.refused[0];
    EXPECT_NE(c.refused[1].find("Yem 2: Fiyat"), std::string::npos) << c.refused[1];
    const auto animal = nrc2001AnimalFromArray(c.animal);
    ASSERT_TRUE(std::holds_alternative<Nrc2001EvalFailure>(animal));
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(animal).message,
              "Canlı ağırlık (kg) 250 ile 999 arasında olmalıdır: inf");

    // The run refuses the absurd cells of the grid itself, whatever put them there.
    NrcSampleRation typed;
    fill(typed, {"1"});
    typed.describe(calf());
    typed.setCell(0, RYM_PERC, "    1000.00");
    const auto run = prepareSampleRun(typed);
    ASSERT_TRUE(std::holds_alternative<std::string_view>(run));
    EXPECT_EQ(std::get<std::string_view>(run), kAmountsOutOfRange);
}

// A lactating cow of 100 kg and 0 months, as an older file may hold her: the read keeps both values as
// stored, and the run refuses them by their fields, ranges and values, one after the other; the values
// mended, she runs.
TEST_F(NrcSampleFile, ACowNoFarmKeepsOpensAsStoredAndIsRefusedAtTheRun) {
    NrcSampleRation r;
    fill(r, {"1"});
    std::vector<Nrc2001Element> cow(32, std::string{});
    cow[0] = std::string("Lactating Cow");
    for (const auto& [element, text] : std::vector<std::pair<std::size_t, const char*>>{
             {2, "0"},          {3, "100"},   {4, "0"},         {5, "3"},    {6, "24"},  {7, "12"},
             {8, "680"},        {10, "45"},   {12, "Holstein"}, {13, "20"},  {14, "20"}, {15, "5"},
             {20, "Clean/Dry"}, {21, "None"}, {22, "0.5"},      {26, "100"}, {27, "2"},  {28, "99.9"},
             {29, "3.5"},       {30, "3.2"},  {32, "4.8"}})
        cow[element - 1] = std::string(text);
    cow[15] = false;
    cow[22] = false;
    cow[30] = true;
    r.setAnimalAsRead({"Tipi: Süt Veren İnek"}, cow);
    ASSERT_FALSE(writeSampleFile(file(), r));

    const SampleFileContent c = read(file());
    EXPECT_TRUE(c.refused.empty());
    EXPECT_EQ(std::get<std::string>(c.animal[1]), "0");
    EXPECT_EQ(std::get<std::string>(c.animal[2]), "100");
    const auto refusal = [](const std::vector<Nrc2001Element>& animal) {
        const auto run = nrc2001AnimalFromArray(animal);
        return std::holds_alternative<Nrc2001EvalFailure>(run) ? std::get<Nrc2001EvalFailure>(run).message
                                                               : std::string("runs");
    };
    EXPECT_EQ(refusal(c.animal), "Yaş (ay) 18 ile 300 arasında olmalıdır: 0");
    std::vector<Nrc2001Element> weighed = c.animal;
    weighed[1] = std::string("48");
    EXPECT_EQ(refusal(weighed), "Canlı ağırlık (kg) 250 ile 999 arasında olmalıdır: 100");
    weighed[2] = std::string("600");
    EXPECT_EQ(refusal(weighed), "runs");
    // Her lactose of 0 is not given; a fat of 0 or just under its range is refused.
    weighed[31] = std::string("0");
    EXPECT_EQ(refusal(weighed), "runs");
    weighed[28] = std::string("1.49");
    EXPECT_EQ(refusal(weighed), "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 1.49");
    weighed[28] = std::string("0");
    EXPECT_EQ(refusal(weighed), "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 0");
}

TEST_F(NrcSampleFile, RecordCountsBeyondASampleRationAreRefused) {
    ASSERT_FALSE(createSampleFile(file()));
    {
        DbfTable t;
        ASSERT_TRUE(t.open(file()));
        for (std::size_t i = 0; i <= kMaxSampleFeeds; ++i) ASSERT_TRUE(t.append());
        ASSERT_TRUE(t.commit());
    }
    const auto many = readSampleFile(file());
    ASSERT_TRUE(std::holds_alternative<SampleFileError>(many));
    EXPECT_NE(std::get<SampleFileError>(many).message.find("1001"), std::string::npos);
    // A save does not write such a file's thousand records again: it refuses the file.
    NrcSampleRation r;
    fill(r, {"1"});
    r.describe(calf());
    EXPECT_TRUE(writeSampleFile(file(), r));
    // Nor is a sample of more feeds than a file may hold written.
    NrcSampleRation big;
    fill(big, std::vector<std::string>(kMaxSampleFeeds + 1, "1"));
    EXPECT_TRUE(writeSampleFile(file("BUYUK.MAK"), big));
    EXPECT_FALSE(std::filesystem::exists(file("BUYUK.MAK")));
}

// ---- The library.

class NrcSampleLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"ONRC01KUMAD.DBF", "ONRC01BMDESC.DBF"})
            std::filesystem::copy_file(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / name,
                                       dir.path() / name);
        ASSERT_TRUE(REFMATCRYPT2(dir.path(), prompter));
    }
    // The code of a record of the shipped library.
    double codeOf(std::uint32_t record) {
        EXPECT_TRUE(servers.NRCFLIBOPEN());
        servers.oRefMatrixServer->goTo(record);
        const double code = asNumber(servers.oRefMatrixServer->fieldGet("CODE"));
        servers.closeAll();
        return code;
    }
    test::TempDir dir;
    ScriptedPrompter prompter;
    ReferenceMatrixServers servers{prompter, dir.path()};
};

TEST_F(NrcSampleLibrary, EveryRowFindsItsRecordAndMissingFeedsAreDroppedAndNamed) {
    const double second = codeOf(2), fourth = codeOf(4);
    const std::vector<SampleRow> rows = {
        {"9991", "Eksik bir", "      1.000", kBlankCell, kBlankCell},
        {formatFixed(second, 0), "Eski ad", "      2.000", kBlankCell, kBlankCell},
        {"9993", "Eksik iki", "      3.000", kBlankCell, kBlankCell},
        {formatFixed(fourth, 0), "x", "      4.000", kBlankCell, kBlankCell},
        {formatFixed(second, 0), "Eski ad", "      5.000", kBlankCell, kBlankCell}};
    const auto read = READFMATERIAL(servers, rows, prompter);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->rows.size(), 3u);
    ASSERT_EQ(read->feeds.size(), 3u);
    EXPECT_TRUE(read->changed);
    EXPECT_EQ(read->rows[0][RYM_MIKT], "      2.000");
    EXPECT_EQ(read->rows[1][RYM_MIKT], "      4.000");
    EXPECT_EQ(read->rows[2][RYM_MIKT], "      5.000");  // a feed listed twice keeps both rows
    EXPECT_EQ(asNumber(read->feeds[0][0]), second);
    EXPECT_EQ(asNumber(read->feeds[1][0]), fourth);
    EXPECT_EQ(read->rows[0][RYM_NAME], asString(read->feeds[0][1]));  // the library's name
    EXPECT_GT(asNumber(read->feeds[0][5]), 0);                        // the dry matter, deciphered
    EXPECT_NE(prompter.last().text.find("Eksik bir\nEksik iki"), std::string::npos);

    // No library, no rows.
    std::filesystem::remove(dir.path() / "ONRC01KUMAD.DBF");
    EXPECT_FALSE(READFMATERIAL(servers, rows, prompter));
}

TEST_F(NrcSampleLibrary, PickedFeedsGoToTheSampleRationOnly) {
    struct Picker : FeedPicker {
        std::vector<std::uint32_t> pickFeeds(const std::vector<LibraryFeed>& library,
                                             PickerMode mode) override {
            EXPECT_EQ(mode, PickerMode::Nrc2001);
            EXPECT_GT(library.size(), 100u);
            return {3, 3};
        }
    } picker;
    NrcSampleRation r;
    EXPECT_EQ(addSampleFeeds(r, servers, picker), 1);
    ASSERT_EQ(r.rowCount(), 2u);
    EXPECT_EQ(r.rows()[0][RYM_CODE], r.rows()[1][RYM_CODE]);
    EXPECT_EQ(r.feedRows()[0].size(), 95u);
    EXPECT_EQ(r.rows()[0][RYM_MIKT], kBlankCell);
}

}  // namespace
}  // namespace navo
