#include "core/nutrition/nasem/nasem_sample_ration.h"

#include <gtest/gtest.h>

#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/library/library_fixture.h"
#include "core/library/reference_matrix.h"
#include "support/dialog_fakes.h"
#include "support/nasem_animals.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using Codes = std::vector<std::pair<std::string, double>>;

NasemLibraryRecord record(std::string name, double dm, const Codes& more = {}, double conc = 100) {
    NasemLibraryRecord r;
    r.Fd_Name = std::move(name);
    r.Fd_Index = 7;
    r.Fd_Conc = conc;
    r.values.emplace_back("Fd_DM", dm);
    for (const auto& [code, value] : more) r.values.emplace_back(code, value);
    return r;
}

AnimalDescription animal(const char* type) {
    return test::nasemAnimal({{1, type}});
}

// The worked lactating cow: 650 kg, BCS 3, 100 days in milk and open, 35 kg milk of 3.8 % fat, 3.2 %
// true protein and 4.8 % lactose, no first calvers, at 0 °C, neither growing nor repleting reserves;
// with the mature weight, first-calving age, calf birth weight and herd protein that her run reads.
AnimalDescription workedCow() {
    return test::nasemAnimal({{1, "Süt Veren İnek"},
                              {2, "Holstein"},
                              {3, "700.00"},
                              {5, "48"},
                              {6, "650"},
                              {7, "3.00"},
                              {8, "0"},
                              {9, "100"},
                              {10, "24"},
                              {11, "0"},
                              {12, "0"},
                              {19, "0"},
                              {20, "0"},
                              {21, "35"},
                              {24, "3.80"},
                              {25, ".F."},
                              {26, ".T."},
                              {17, "44.10"},
                              {27, "3.20"},
                              {28, "4.80"},
                              {31, "396.00"}});
}

TEST(NasemSampleRation, TypedCellsAreNumberTextsAndUpdateTheTotals) {
    NasemSampleRation r;
    r.addFeeds({record("Arpa", 88)});
    int resets = 0;
    r.addListener([&](const NasemChange& c) { resets += c.kind == NasemChange::Kind::Reset; });
    EXPECT_TRUE(r.typeCell(0, NasemColumn::RYM_MIKT, "7,5"));
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "      7.500");
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), "      7.500");
    EXPECT_EQ(r.TDMFED(), 7.5);
    EXPECT_EQ(r.SLE_TINTAKE(), "      7.500");
    EXPECT_EQ(resets, 0);  // one cell: no whole-grid notice
    EXPECT_TRUE(r.typeCell(0, NasemColumn::RYM_PRIC, "0,5"));
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_PRIC), "       0.50");
    EXPECT_FALSE(r.typeCell(0, NasemColumn::RYM_NAME, "x"));
    EXPECT_TRUE(r.GIRDEG());
    EXPECT_FALSE(r.VGCHANGE());
    r.SONKONT();
    EXPECT_TRUE(r.VGCHANGE());
    EXPECT_FALSE(r.GIRDEG());
}

TEST(NasemSampleRation, ConversionsAndCostOnBothBases) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.addFeeds({record("Arpa", 88), record("Mineral", 0), record("Boş", 90)});
    r.typeCell(0, NasemColumn::RYM_MIKT, "8.8");
    r.typeCell(0, NasemColumn::RYM_PRIC, "0.50");
    r.typeCell(1, NasemColumn::RYM_MIKT, "1");
    r.typeCell(1, NasemColumn::RYM_PRIC, "2");
    EXPECT_EQ(r.footer(NasemColumn::RYM_PRIC), "       5.00");  // the 0 % DM feed adds nothing

    int resets = 0;
    r.addListener([&](const NasemChange& c) { resets += c.kind == NasemChange::Kind::Reset; });
    EXPECT_TRUE(r.setBasis(false, prompter));
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(r.DMBASE());
    EXPECT_TRUE(r.VGCHANGE());
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "     10.000");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), "      0.000");
    EXPECT_EQ(r.cell(2, NasemColumn::RYM_MIKT), "      0.000");  // blank becomes 0
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), "     10.000");
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_PERC), "     100.00");
    EXPECT_EQ(r.TAFFED(), 10);
    r.CALCTOTPRIC();
    EXPECT_EQ(r.footer(NasemColumn::RYM_PRIC), "       5.00");  // 10 kg as fed x 0.50

    EXPECT_FALSE(r.setBasis(false, prompter));  // the basis in force converts nothing
    EXPECT_TRUE(r.setBasis(true, prompter));
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "      8.800");
    r.CALCTOTPRIC();
    EXPECT_EQ(r.footer(NasemColumn::RYM_PRIC), "       5.00");
    EXPECT_TRUE(prompter.messages.empty());
}

// An intake applied to the grid (the typed total, or a run's chosen source) rescales the amounts; the
// cost total under the price column is that of the new amounts.
TEST(NasemSampleRation, RescaledAmountsCarryTheirCostTotal) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.describeAnimal(workedCow());
    r.addFeeds({record("A", 90), record("B", 90)});
    for (std::size_t i = 0; i < 2; ++i) r.typeCell(i, NasemColumn::RYM_MIKT, "5");
    r.typeCell(0, NasemColumn::RYM_PRIC, "1");
    r.typeCell(1, NasemColumn::RYM_PRIC, "2");
    r.PBYYUZ(prompter);
    EXPECT_EQ(r.footer(NasemColumn::RYM_PRIC), "      16.67");  // 5.56 + 11.11 as fed
    ASSERT_EQ(r.intakeSource(), NasemIntakeSource::CB_USERSPECIFIED);
    r.typeIntake("20");
    ASSERT_TRUE(r.USEDMIESTIMATION(prompter));
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "     10.000");
    EXPECT_EQ(r.footer(NasemColumn::RYM_PRIC), "      33.33");  // 11.11 + 22.22
    r.typeIntake("5");
    ASSERT_TRUE(r.leaveIntake(prompter));
    EXPECT_EQ(r.footer(NasemColumn::RYM_PRIC), "       8.34");  // 2.78 + 5.56
    EXPECT_TRUE(prompter.messages.empty());

    // A run that applies the estimate from the animal: the total box "Toplam KMT" shows the new total
    // of the amounts, not the one typed before.
    r.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM1, prompter);
    const std::string estimate(trimBlanks(r.SLE_EINTBONANIM()));
    ASSERT_FALSE(estimate.empty());
    ASSERT_NE(estimate, "5.000");
    ASSERT_TRUE(r.USEDMIESTIMATION(prompter));
    EXPECT_EQ(trimBlanks(r.footer(NasemColumn::RYM_MIKT)), estimate);
    EXPECT_EQ(trimBlanks(r.SLE_TINTAKE()), estimate);
    EXPECT_DOUBLE_EQ(r.TDMFED(), numberTextValue(estimate));
}

// The daily cost is that of the amounts shown, whichever way an amount changes.
TEST(NasemSampleRation, TheCostFollowsEveryChangeOfAnAmount) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.describeAnimal(workedCow());
    r.addFeeds({record("A", 50), record("B", 50)});
    r.typeCell(0, NasemColumn::RYM_PRIC, "2");
    r.typeCell(1, NasemColumn::RYM_PRIC, "1");
    r.typeCell(1, NasemColumn::RYM_MIKT, "5");  // 10 kg as fed at 1.00
    const auto cost = [&r] { return std::string(trimBlanks(r.footer(NasemColumn::RYM_PRIC))); };
    EXPECT_EQ(cost(), "10.00");
    r.typeCell(0, NasemColumn::RYM_MIKT, "7,5");  // 15 kg as fed at 2.00
    EXPECT_EQ(cost(), "40.00");
    DbfValue clipboard;
    ASSERT_TRUE(r.CUT(0, NasemColumn::RYM_MIKT, clipboard));
    EXPECT_EQ(cost(), "10.00");
    ASSERT_TRUE(r.PASTE(0, NasemColumn::RYM_MIKT, clipboard, prompter));
    EXPECT_EQ(cost(), "40.00");
    ASSERT_TRUE(r.FDELETE(0, NasemColumn::RYM_MIKT));
    EXPECT_EQ(cost(), "10.00");
    r.typeCell(0, NasemColumn::RYM_MIKT, "2.5");
    ASSERT_TRUE(r.deleteFeed(1, prompter));
    EXPECT_EQ(cost(), "10.00");
    EXPECT_TRUE(prompter.messages.empty());
}

// A run evaluates the amounts as they stand: the percent column is theirs afterwards, and a refused
// intake leaves the amount footer with the amounts' sum for "%100'e Ayarla".
TEST(NasemSampleRation, ARunLeavesPercentagesAndTotalsThatBelongToTheAmounts) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.describeAnimal(workedCow());
    r.addFeeds({record("A", 90), record("B", 90)});
    r.typeCell(0, NasemColumn::RYM_MIKT, "10");
    r.PBYYUZ(prompter);  // 100.00 and 0.00
    r.typeCell(1, NasemColumn::RYM_MIKT, "20");
    ASSERT_EQ(r.intakeSource(), NasemIntakeSource::CB_USERSPECIFIED);
    r.SONKONT();
    r.markSaved();
    ASSERT_TRUE(r.USEDMIESTIMATION(prompter));
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_PERC), "      33.33");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_PERC), "      66.67");
    EXPECT_EQ(r.footer(NasemColumn::RYM_PERC), "     100.00");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), "     20.000");
    EXPECT_TRUE(r.changed());
    // Percentages already those of the amounts: a run changes nothing.
    r.markSaved();
    ASSERT_TRUE(r.USEDMIESTIMATION(prompter));
    EXPECT_FALSE(r.changed());

    // Shares that do not add up to 100 refuse a typed total; the footer keeps the amounts' sum.
    r.typeCell(0, NasemColumn::RYM_PERC, "50");
    r.typeIntake("21.824");
    EXPECT_FALSE(r.USEDMIESTIMATION(prompter));
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), "     30.000");
    r.PBYYUZ(prompter);
    EXPECT_EQ(r.footer(NasemColumn::RYM_PERC), "     100.00");
}

TEST(NasemSampleRation, AmountsFromPercentagesAcceptRoundedTotals) {
    struct Case {
        const char* percent;
        bool accepted;
    };
    for (const Case& c : {Case{"33.33", true}, Case{"33.32", false}, Case{"33.30", false}}) {
        test::ScriptedPrompter prompter;
        NasemSampleRation r;
        r.addFeeds({record("A", 90), record("B", 90), record("C", 90)});
        for (std::size_t i = 0; i < 3; ++i) r.typeCell(i, NasemColumn::RYM_PERC, c.percent);
        r.describeAnimal(workedCow());
        const std::string shownBefore = r.SLE_TINTAKE();
        r.typeIntake("3");
        r.typeIntake("30");
        EXPECT_EQ(r.leaveIntake(prompter), c.accepted) << c.percent;
        if (c.accepted) {
            EXPECT_TRUE(prompter.messages.empty());
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r.cell(i, NasemColumn::RYM_MIKT), "     10.000");
            EXPECT_EQ(r.SLE_TINTAKE(), "     30.000");
        } else {
            // The box shows again what it showed before the typing, so no run takes the refused total.
            EXPECT_EQ(r.SLE_TINTAKE(), shownBefore);
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.last().text, "% yem maddesi girişlerini toplamda 100 'e tamamlayınız...");
            EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), kBlankCell);
            EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), kBlankCell);  // the typed total did not stay
        }
    }
}

// "%100'e Ayarla" rounds the shares together (largest remainder): where each rounded on its own would
// add up to 99.99 or 100.01, the column and its footer give 100.00.
TEST(NasemSampleRation, SharesFromAmountsAddUpToAHundred) {
    struct Case {
        std::vector<const char*> amounts, percents;
    };
    for (const Case& c : {Case{{"1", "1", "1"}, {"33.34", "33.33", "33.33"}},
                          Case{{"1", "1", "1", "1", "2"}, {"16.67", "16.67", "16.67", "16.66", "33.33"}}}) {
        test::ScriptedPrompter prompter;
        NasemSampleRation r;
        r.describeAnimal(workedCow());
        for (std::size_t i = 0; i < c.amounts.size(); ++i) r.addFeeds({record("Y" + std::to_string(i), 90)});
        for (std::size_t i = 0; i < c.amounts.size(); ++i) r.typeCell(i, NasemColumn::RYM_MIKT, c.amounts[i]);
        r.PBYYUZ(prompter);
        EXPECT_TRUE(prompter.messages.empty());
        for (std::size_t i = 0; i < c.percents.size(); ++i)
            EXPECT_EQ(trimBlanks(r.cell(i, NasemColumn::RYM_PERC)), c.percents[i]) << i;
        EXPECT_EQ(r.footer(NasemColumn::RYM_PERC), "     100.00");
    }
}

// Typed shares of 99.99 spread a total of 10 kg as 3.3333 each: rounded together the amounts add up to it.
TEST(NasemSampleRation, AmountsFromSharesAddUpToTheTotal) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.addFeeds({record("A", 90), record("B", 90), record("C", 90)});
    for (std::size_t i = 0; i < 3; ++i) r.typeCell(i, NasemColumn::RYM_PERC, "33.33");
    r.describeAnimal(workedCow());
    r.typeIntake("10");
    ASSERT_TRUE(r.leaveIntake(prompter));
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "      3.334");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), "      3.333");
    EXPECT_EQ(r.cell(2, NasemColumn::RYM_MIKT), "      3.333");
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), "     10.000");
}

// A typed total that is no number, one with a sign, one past the model's 100 kg a day or one with more
// decimals than the box's 3 is refused by the box's name and never cut to fit nor taken without its sign:
// the amounts and the box stay as they were.
TEST(NasemSampleRation, ATypedTotalIsRefusedByNameWhereItIsNoTotal) {
    for (const char* typed : {"1.2.3", "1\t5", "123456789012", "0", "0,0001", "100.001", "-3", "22.00025"}) {
        SCOPED_TRACE(typed);
        test::ScriptedPrompter prompter;
        NasemSampleRation r;
        r.addFeeds({record("A", 90), record("B", 90)});
        for (std::size_t i = 0; i < 2; ++i) r.typeCell(i, NasemColumn::RYM_PERC, "50");
        r.describeAnimal(workedCow());
        r.typeIntake("30");
        ASSERT_TRUE(r.leaveIntake(prompter));
        r.typeIntake(typed);
        EXPECT_FALSE(r.leaveIntake(prompter));
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text,
                  std::string(isMalformedNumber(typed) ? "Toplam KMT (kg/gün) bir sayı olmalıdır: "
                              : typed == std::string_view("22.00025")
                                  ? "Toplam KMT (kg/gün) en çok 3 ondalık hane alır: "
                                  : "Toplam KMT (kg/gün) 0.001 ile 100.000 arasında olmalıdır: ") +
                      quotedText(typed));
        EXPECT_EQ(r.SLE_TINTAKE(), "     30.000");
        EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "     15.000");
    }
}

TEST(NasemSampleRation, IntakeSourceRefusesBeforeConverting) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.describeAnimal(workedCow());
    r.addFeeds({record("A", 50), record("B", 50)});
    r.typeCell(0, NasemColumn::RYM_MIKT, "10");
    r.typeCell(1, NasemColumn::RYM_MIKT, "10");
    r.setBasis(false, prompter);
    r.typeCell(0, NasemColumn::RYM_PERC, "40");  // percentages now 40 + 50
    r.chooseIntakeSource(NasemIntakeSource::CB_USERSPECIFIED, prompter);
    r.typeIntake("15");
    // The grid would be converted to dry matter, and its percentages then scaled: they add up to 100
    // again there, so this run goes through.
    EXPECT_TRUE(r.USEDMIESTIMATION(prompter));
    EXPECT_TRUE(r.DMBASE());
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "      7.500");

    // Percentages that do not add up on the dry-matter basis: refused, nothing changed.
    r.typeCell(0, NasemColumn::RYM_PERC, "10");
    r.typeIntake("12");
    const std::string before = r.cell(1, NasemColumn::RYM_MIKT);
    EXPECT_FALSE(r.USEDMIESTIMATION(prompter));
    EXPECT_EQ(prompter.last().text, "% yem maddesi girişlerini toplamda 100 'e tamamlayınız...");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), before);
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), "     15.000");

    // On the as-fed basis a refusal leaves the basis and the amounts as they were.
    r.setBasis(false, prompter);
    r.typeCell(0, NasemColumn::RYM_PERC, "10");
    r.typeCell(1, NasemColumn::RYM_PERC, "10");
    r.typeCell(0, NasemColumn::RYM_MIKT, "0");
    r.typeCell(1, NasemColumn::RYM_MIKT, "0");
    EXPECT_FALSE(r.USEDMIESTIMATION(prompter));
    EXPECT_FALSE(r.DMBASE());
}

TEST(NasemSampleRation, NoDryMatterIsRefusedNotDividedBy) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.addFeeds({record("Su", 0), record("Tuz", 0)});
    r.typeCell(0, NasemColumn::RYM_MIKT, "5");
    r.SETTOTINTAKE("      5.000");  // a dry-matter total is known
    r.setBasis(false, prompter);
    EXPECT_EQ(r.RDMPERC(), 0);  // no as-fed total to relate it to
    r.typeCell(0, NasemColumn::RYM_MIKT, "5");
    prompter.messages.clear();
    EXPECT_FALSE(r.DM_AF_PRI_ARR_CALC(prompter));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("kuru madde toplamı sıfır"), std::string::npos);
}

TEST(NasemSampleRation, FeedArraysForTheRun) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.addFeeds({record("A", 50), record("B", 80)});
    r.typeCell(0, NasemColumn::RYM_MIKT, "10");
    r.typeCell(1, NasemColumn::RYM_MIKT, "5");
    r.typeCell(1, NasemColumn::RYM_PRIC, "3");
    r.setBasis(false, prompter);  // 20 and 6.25 kg as fed
    const auto a = r.DM_AF_PRI_ARR_CALC(prompter);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->aFeedDMKg.size(), 2u);
    EXPECT_NEAR(a->aFeedDMKg[0], 10, 1e-9);
    EXPECT_NEAR(a->aFeedDMKg[1], 5, 1e-9);
    EXPECT_NEAR(a->aFeedDMPerc[0], 66.667, 1e-3);
    EXPECT_EQ(a->aFeedPrices, (std::vector<double>{0, 3}));
    EXPECT_NEAR(r.TDMFED(), 15, 1e-9);
    EXPECT_EQ(a->aModelFeedList[1].Fd_Name, "B");
}

TEST(NasemSampleRation, DeleteAddAndClipboardKeepTheListsAligned) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    r.describeAnimal(workedCow());
    r.addFeeds({record("A", 90), record("B", 80), record("C", 70)});
    EXPECT_EQ(r.intakeSource(), NasemIntakeSource::CB_USERSPECIFIED);  // the rebuilt grid ticks it
    r.typeCell(1, NasemColumn::RYM_MIKT, "4");
    r.typeCell(2, NasemColumn::RYM_MIKT, "6");
    EXPECT_EQ(r.deleteFeed(1, prompter), 1u);  // the row that followed
    ASSERT_EQ(r.rowCount(), 2u);
    EXPECT_EQ(r.aSampleFeeds()[1].record.Fd_Name, "C");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), "      6.000");
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), "      6.000");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_PERC), "     100.00");
    EXPECT_EQ(r.deleteFeed(1, prompter), 0u);  // the last row: the new last one
    r.addFeeds({record("A", 90)});             // a feed may stand twice
    ASSERT_EQ(r.rowCount(), 2u);
    EXPECT_EQ(r.aSampleFeeds()[1].name, "A");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), kBlankCell);

    DbfValue clipboard;
    r.typeCell(0, NasemColumn::RYM_MIKT, "2");
    EXPECT_FALSE(r.COPY(0, NasemColumn::RYM_NAME, clipboard));
    EXPECT_TRUE(r.CUT(0, NasemColumn::RYM_MIKT, clipboard));
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), kBlankCell);
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), kBlankCell);
    EXPECT_TRUE(r.PASTE(1, NasemColumn::RYM_PRIC, clipboard, prompter));
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_PRIC), "       2.00");
    EXPECT_TRUE(r.PASTE(1, NasemColumn::RYM_MIKT, DbfValue(std::string(" 12,5\n")), prompter));
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), "     12.500");
    // White space alone pastes nothing and says nothing.
    prompter.messages.clear();
    EXPECT_FALSE(r.PASTE(1, NasemColumn::RYM_MIKT, DbfValue(std::string("\u00A0")), prompter));
    EXPECT_TRUE(prompter.messages.empty());
    // What the cell does not take is refused as every grid refuses it, the cell kept: a name, a number
    // with a unit, a sign (a negative value copied from the library editor), a second point, a number too
    // large for the cell.
    for (const char* refused :
         {"Arpa", " 12,5 kg", "-3", "-150.000", "1.2.3", "123456789012", "12345678,5"}) {
        SCOPED_TRACE(refused);
        prompter.messages.clear();
        EXPECT_FALSE(r.PASTE(1, NasemColumn::RYM_MIKT, DbfValue(std::string(refused)), prompter));
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, kMismatchError);
        EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), "     12.500");
    }
}

TEST(NasemSampleRation, PickedFeedsAreAppendedInPickOrder) {
    test::TempDir dir;
    test::writeDescriptions(dir.path(), LibraryType::NASEM21, {{"Fd_DM", "%"}, {"Fd_NDF", "%"}});
    std::vector<DbfField> fields = NASMAT_STRUCTCREATE();
    fields.resize(9);
    test::writeMatrix(dir.path(), LibraryType::NASEM21,
                      {{{"UID", "F1"}, {"FD_INDEX", "11"}, {"FD_NAME", "Arpa"}, {"FD_DM", "     88.000"}},
                       {{"UID", "F2"}, {"FD_INDEX", "12"}, {"FD_NAME", "Mısır"}, {"FD_DM", "     86.000"}}},
                      fields);
    test::ScriptedPrompter prompter;
    ReferenceMatrixServers servers(prompter, dir.path());
    NasemSampleRation r;
    r.addFeeds({record("Arpa", 88)});
    test::ScriptedFeedPicker picker({"Mısır", "Arpa"});
    EXPECT_EQ(addNasemFeeds(r, servers, picker), 1);
    EXPECT_EQ(picker.shownMode, PickerMode::Nasem);
    ASSERT_EQ(r.rowCount(), 3u);
    EXPECT_EQ(r.aSampleFeeds()[1].name, "Mısır");
    EXPECT_EQ(r.aSampleFeeds()[1].code, "12");
    EXPECT_EQ(r.aSampleFeeds()[1].FD_DM(), 86);
    EXPECT_EQ(r.aSampleFeeds()[2].name, "Arpa");
    EXPECT_EQ(r.aSampleFeeds()[2].record.UID, "F1");
    EXPECT_FALSE(servers.oRefMatrixServer && servers.oRefMatrixServer->isOpen());

    test::ScriptedFeedPicker none({});
    EXPECT_EQ(addNasemFeeds(r, servers, none), 0);
    EXPECT_EQ(r.rowCount(), 3u);
}

TEST(NasemSampleRation, DescriptionLinesByType) {
    EXPECT_EQ(nasemDescriptionLines(workedCow())->size(), 9u);
    EXPECT_EQ(nasemDescriptionLines(workedCow())->at(6), "Süt Verimi (Kg/gün): 35");
    AnimalDescription calf = animal("Buzağı");
    calf.set(17, " 40 ");
    EXPECT_EQ(
        *nasemDescriptionLines(calf),
        (std::vector<std::string>{"Type: Calf", "Buzağı Doğum Ağırlığı (Kg): 40", "Çevre Sıcaklığı (oC): "}));
    // "Diğer" has lines of its own: what a cow in milk shows, and its growth.
    const auto other = nasemDescriptionLines(animal("Diğer"));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->size(), 10u);
    EXPECT_EQ(other->front(), "Tipi: Diğer");
    EXPECT_EQ(other->back(), "Büyüme Hızı (Kg/gün): " + std::string(trimBlanks(animal("Diğer").item(19))));
    EXPECT_FALSE(nasemDescriptionLines(animal("Koç")));

    NasemSampleRation r;
    r.describeAnimal(animal("Diğer"));  // described with its own lines
    EXPECT_TRUE(r.lSampleAnimalDefined());
    EXPECT_TRUE(r.VGCHANGE());
    EXPECT_EQ(r.aAnimalDescLines(), *other);
    r.describeAnimal(calf);
    r.describeAnimal(animal("Diğer"));  // its own lines, not the calf's
    EXPECT_EQ(r.aAnimalDescLines(), *other);
    EXPECT_EQ(r.aNasemAnimalData()->item(1), "Diğer");
}

TEST(NasemIntake, EstimateFromTheAnimal) {
    struct Case {
        const char* firstParity;
        const char* crude;  // item 25
        const char* lactose;
        double expected;
    };
    for (const Case& c : {Case{"0", ".F.", "4.80", 23.772}, Case{"33", ".F.", "4.80", 23.748},
                          Case{"0", ".F.", "", 23.755}, Case{"0", ".T.", "4.80", 23.673}}) {
        AnimalDescription a = workedCow();
        a.set(8, c.firstParity);
        a.set(25, c.crude);
        a.set(28, c.lactose);
        EXPECT_DOUBLE_EQ(nasemIntakeFromAnimal(a), c.expected) << c.firstParity << c.crude << c.lactose;
    }
}

TEST(NasemIntake, EstimateFromTheFibre) {
    // 10 kg DM of forage (NDF 45, ADF 30, 55.556 % of its NDF digested at 48 h: 25 % of its DM) and
    // 12 kg DM of concentrate (NDF 20, ADF 8); 35 kg milk.
    struct Case {
        double forageConc, dndf48, expected;
    };
    for (const Case& c : {Case{0, 55.556, 23.901}, Case{0, 0, 23.597}, Case{40, 55.556, 24.777}}) {
        const NasemFibre f = nasemFibre({{10, c.forageConc, 45, 30, c.dndf48}, {12, 100, 20, 8, 0}});
        EXPECT_DOUBLE_EQ(nasemIntakeFromFibre(f, 35), c.expected) << c.forageConc << " " << c.dndf48;
    }
    const NasemFibre none = nasemFibre({{12, 100, 20, 8, 0}});
    EXPECT_EQ(none.FNDF, 0);
    EXPECT_EQ(none.FNDFD, 0);
}

// The worked cow fed 10 kg DM of a forage (NDF 45, ADF 30, DNDF48 55.556) and `concentrate` kg DM of a
// concentrate (NDF 20, ADF 8).
void composeFibreRation(NasemSampleRation& r, const char* concentrate) {
    r.describeAnimal(workedCow());
    r.addFeeds({record("Silaj", 35, {{"Fd_NDF", 45}, {"Fd_ADF", 30}, {"Fd_DNDF48", 55.556}}, 0),
                record("Arpa", 88, {{"Fd_NDF", 20}, {"Fd_ADF", 8}})});
    r.typeCell(0, NasemColumn::RYM_MIKT, "10");
    r.typeCell(1, NasemColumn::RYM_MIKT, concentrate);
}

TEST(NasemIntake, EstimatesRunForALactatingCowOnly) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    composeFibreRation(r, "12");
    r.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM1, prompter);
    EXPECT_EQ(r.SLE_EINTBONANIM(), "     23.772");
    r.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM2, prompter);
    EXPECT_EQ(r.SLE_ESTINT_BON_ANIMAL_FIBER(), "     23.901");
    EXPECT_EQ(r.intakeSource(), NasemIntakeSource::CB_UTHIS_ESTIM2);

    NasemSampleRation dry;
    AnimalDescription cow = workedCow();
    cow.set(1, "Kurudaki İnek");
    dry.describeAnimal(cow);
    dry.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM1, prompter);
    EXPECT_EQ(dry.intakeSource(), NasemIntakeSource::CB_UTHIS_ESTIM1);
    EXPECT_EQ(dry.SLE_EINTBONANIM(), "");
    EXPECT_TRUE(dry.USEDMIESTIMATION(prompter));  // a blank estimate leaves the intake to the grid
}

// A ticked estimate is computed again at the run from the grid and the animal as they are, shown and
// applied; it wins over a total typed after it was ticked. An animal without estimates keeps its grid.
TEST(NasemIntake, TheRunAppliesTheEstimateOfTheCurrentRation) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    composeFibreRation(r, "10");
    r.addFeeds({record("Mineral", 98, {{"Fd_NDF", 0}, {"Fd_ADF", 0}})});
    r.typeCell(2, NasemColumn::RYM_MIKT, "1");
    r.PBYYUZ(prompter);
    r.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM2, prompter);
    const std::string ticked = r.SLE_ESTINT_BON_ANIMAL_FIBER();
    ASSERT_TRUE(r.deleteFeed(2, prompter));
    r.typeIntake("30");
    ASSERT_TRUE(r.leaveIntake(prompter));  // the typed total reaches the grid at once

    NasemSampleRation two;  // the ration as it now is, its estimate ticked afresh
    composeFibreRation(two, "10");
    two.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM2, prompter);
    const std::string current = two.SLE_ESTINT_BON_ANIMAL_FIBER();
    ASSERT_NE(current, ticked);

    ASSERT_TRUE(r.USEDMIESTIMATION(prompter));
    EXPECT_EQ(r.SLE_ESTINT_BON_ANIMAL_FIBER(), current);
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), current);
    EXPECT_DOUBLE_EQ(r.TDMFED(), numberTextValue(current));

    // The same animal described as a dry cow: its ticked estimate is no longer shown nor applied.
    AnimalDescription dry = workedCow();
    dry.set(1, "Kurudaki İnek");
    r.describeAnimal(dry);
    r.typeCell(0, NasemColumn::RYM_MIKT, "10");
    const std::string total = r.footer(NasemColumn::RYM_MIKT);
    ASSERT_TRUE(r.USEDMIESTIMATION(prompter));
    EXPECT_EQ(r.SLE_ESTINT_BON_ANIMAL_FIBER(), "");
    EXPECT_EQ(r.footer(NasemColumn::RYM_MIKT), total);
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "     10.000");
    EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
}

// The file keeps no intake source. A ration that a run scaled to an estimate is read back with that
// estimate ticked and shown, on either basis; any other with the user's total, whatever the ration open
// before had chosen. A rebuild of the grid after feeds are added keeps the choice, and a run that only
// applies the source again leaves the read-back ration unchanged.
// A cow holding a value past its box's range (as a stored file may): a ticked estimate from her is
// refused, by the message her run would give, before the grid is scaled to it.
TEST(NasemIntake, AnEstimateOfACowTheRunRefusesLeavesTheGrid) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    AnimalDescription cow = workedCow();
    r.describeAnimal(cow);
    r.addFeeds({record("A", 90), record("B", 90)});
    for (std::size_t i = 0; i < 2; ++i) r.typeCell(i, NasemColumn::RYM_MIKT, "5");
    r.PBYYUZ(prompter);
    r.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM1, prompter);
    cow.set(6, "5000");
    r.describeAnimal(cow);
    EXPECT_FALSE(r.USEDMIESTIMATION(prompter));
    EXPECT_EQ(prompter.last().text, "Vücut Ağırlığı (kg) 250.00 ile 1200.00 arasında olmalıdır: 5000");
    EXPECT_EQ(r.cell(0, NasemColumn::RYM_MIKT), "      5.000");
    EXPECT_EQ(r.cell(1, NasemColumn::RYM_MIKT), "      5.000");
}

// The worked cow's fibre ration with its estimate from the animal shown, then read back from a file
// whose cow has `items` changed, as a stored file may hold them.
void readBackWithTheCowChanged(NasemSampleRation& r, test::ScriptedPrompter& prompter,
                               const std::vector<std::pair<std::size_t, const char*>>& items) {
    composeFibreRation(r, "12");
    r.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM1, prompter);
    ASSERT_EQ(r.SLE_EINTBONANIM(), "     23.772");
    AnimalDescription cow = workedCow();
    for (const auto& [item, text] : items) cow.set(item, text);
    r.load(r.aSampleFeeds(), true, cow, r.aAnimalDescLines(), "/veri/A.NSM", false);
}

// An animal the run refuses, as a stored file may hold it (a value past its box's range, a number it
// needs left blank, the lactose of a cow at 0 kg of milk), has no intake estimate: a ticked estimate box
// shows nothing, not a figure computed from the value, and the run's own message names the box. A file
// read with such an animal shows no estimate left from the ration before.
TEST(NasemIntake, NoEstimateOfAnAnimalTheRunRefuses) {
    struct Case {
        std::vector<std::pair<std::size_t, const char*>> items;
        const char* message;
    };
    const Case cases[] = {
        {{{6, "5000"}}, "Vücut Ağırlığı (kg) 250.00 ile 1200.00 arasında olmalıdır: 5000"},
        {{{6, "-650"}}, "Vücut Ağırlığı (kg) 250.00 ile 1200.00 arasında olmalıdır: -650"},
        {{{7, "1e30"}}, "Kondüsyon Skoru 1.00 ile 5.00 arasında olmalıdır: 1e30"},
        {{{9, "nan"}}, "Lak. Gün Sayısı (gün) 0.00 ile 1000.00 arasında olmalıdır: nan"},
        {{{21, "0"}, {28, "9"}}, "Süt Laktozu (%) 3.00 ile 6.00 arasında olmalıdır: 9"},
        {{{6, ""}}, "Vücut Ağırlığı (kg) girilmedi: 250.00 ile 1200.00 arasında bir değer giriniz!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test::ScriptedPrompter prompter;
        NasemSampleRation r;
        readBackWithTheCowChanged(r, prompter, c.items);
        EXPECT_EQ(r.SLE_EINTBONANIM(), "");  // nothing of the ration before
        for (auto source : {NasemIntakeSource::CB_UTHIS_ESTIM1, NasemIntakeSource::CB_UTHIS_ESTIM2}) {
            r.chooseIntakeSource(NasemIntakeSource::CB_USERSPECIFIED, prompter);
            prompter.messages.clear();
            r.chooseIntakeSource(source, prompter);
            EXPECT_EQ(r.SLE_EINTBONANIM(), "");
            EXPECT_EQ(r.SLE_ESTINT_BON_ANIMAL_FIBER(), "");
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.last().text, c.message);
            EXPECT_EQ(prompter.last().kind, MessageKind::Error);
        }
        EXPECT_FALSE(r.USEDMIESTIMATION(prompter));
        EXPECT_EQ(prompter.last().text, c.message);
    }
}

// Estimate 1 reads the condition score, and the report prints it: a stored cow with a blank score has no
// estimate (never one read with a score of 0, 31.436 kg/d against 23.772) and the score is named, as
// the run names it.
TEST(NasemIntake, ABlankConditionScoreGivesNoEstimate) {
    const std::string named = "Kondüsyon Skoru girilmedi: 1.00 ile 5.00 arasında bir değer giriniz!";
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    readBackWithTheCowChanged(r, prompter, {{7, ""}});
    EXPECT_EQ(r.SLE_EINTBONANIM(), "");
    for (auto source : {NasemIntakeSource::CB_UTHIS_ESTIM1, NasemIntakeSource::CB_UTHIS_ESTIM2}) {
        prompter.messages.clear();
        r.chooseIntakeSource(source, prompter);
        EXPECT_EQ(r.SLE_EINTBONANIM(), "");
        EXPECT_EQ(r.SLE_ESTINT_BON_ANIMAL_FIBER(), "");
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, named);
        EXPECT_FALSE(r.USEDMIESTIMATION(prompter));
        EXPECT_EQ(prompter.last().text, named);
    }
}

TEST(NasemIntake, TheChosenSourceSurvivesARebuildAndIsReadBackFromTheStoredAmounts) {
    using S = NasemIntakeSource;
    struct Case {
        S chosen;
        bool run;    // the model run applied the source before the save
        bool asFed;  // saved on the as-fed basis
        S readBack;
    };
    for (const Case& c : {Case{S::CB_UTHIS_ESTIM1, true, false, S::CB_UTHIS_ESTIM1},
                          Case{S::CB_UTHIS_ESTIM2, true, false, S::CB_UTHIS_ESTIM2},
                          Case{S::CB_UTHIS_ESTIM2, true, true, S::CB_UTHIS_ESTIM2},
                          Case{S::CB_USERSPECIFIED, true, false, S::CB_USERSPECIFIED},
                          // Chosen but never applied: the stored amounts are the user's.
                          Case{S::CB_UTHIS_ESTIM1, false, false, S::CB_USERSPECIFIED}}) {
        SCOPED_TRACE(static_cast<int>(c.chosen) * 100 + c.run * 10 + c.asFed);
        test::ScriptedPrompter prompter;
        NasemSampleRation r;
        composeFibreRation(r, "12.5");
        r.PBYYUZ(prompter);
        r.chooseIntakeSource(c.chosen, prompter);
        if (c.chosen == S::CB_USERSPECIFIED) r.typeIntake("20");
        r.addFeeds({record("Mineral", 98)});
        EXPECT_EQ(r.intakeSource(), c.chosen);
        ASSERT_TRUE(r.deleteFeed(2, prompter));
        if (c.run) {
            ASSERT_TRUE(r.USEDMIESTIMATION(prompter));
        }
        if (c.asFed) {
            ASSERT_TRUE(r.setBasis(false, prompter));
        }

        NasemSampleRation back;
        back.chooseIntakeSource(S::CB_UTHIS_ESTIM2, prompter);  // the ration open before
        back.load(r.aSampleFeeds(), r.DMBASE(), r.aNasemAnimalData(), r.aAnimalDescLines(), "/veri/A.NSM",
                  false);
        EXPECT_EQ(back.intakeSource(), c.readBack);
        // The estimate is shown as the window showed it when it was chosen.
        if (c.readBack == S::CB_UTHIS_ESTIM1) {
            EXPECT_EQ(back.SLE_EINTBONANIM(), r.SLE_EINTBONANIM());
        }
        if (c.readBack == S::CB_UTHIS_ESTIM2) {
            EXPECT_EQ(back.SLE_ESTINT_BON_ANIMAL_FIBER(), r.SLE_ESTINT_BON_ANIMAL_FIBER());
        }
        EXPECT_FALSE(back.VGCHANGE());
        // A run of the read-back ration applies its source to amounts that already are the source's:
        // nothing is left to save, but for the turn of an as-fed grid to dry matter.
        if (c.run) {
            ASSERT_TRUE(back.USEDMIESTIMATION(prompter));
            back.SONKONT();
            EXPECT_EQ(back.changed(), c.asFed);
        }
        EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
    }
}

// A closed file leaves the ration as a new window holds it: no animal, intake totals, estimates nor
// source stay behind, so a file read afterwards with description lines but no animal of its own is
// not taken for the closed file's animal.
TEST(NasemSampleRation, AClosedFileLeavesNothingOfItsAnimalOrIntake) {
    test::ScriptedPrompter prompter;
    NasemSampleRation r;
    composeFibreRation(r, "12");
    r.setSampleFile("/veri/A.NSM");
    r.chooseIntakeSource(NasemIntakeSource::CB_UTHIS_ESTIM1, prompter);
    r.typeIntake("20");
    ASSERT_FALSE(r.SLE_EINTBONANIM().empty());
    ASSERT_TRUE(r.setBasis(false, prompter));

    r.closeFile();
    EXPECT_TRUE(r.sampleFile().empty());
    EXPECT_EQ(r.rowCount(), 0u);
    EXPECT_FALSE(r.aNasemAnimalData());
    EXPECT_FALSE(r.lSampleAnimalDefined());
    EXPECT_EQ(r.intakeSource(), NasemIntakeSource::None);
    for (const std::string& shown : {r.SLE_TINTAKE(), r.SLE_EINTBONANIM(), r.SLE_ESTINT_BON_ANIMAL_FIBER()})
        EXPECT_EQ(trimBlanks(shown), "");
    EXPECT_EQ(r.TDMFED(), 0);
    EXPECT_TRUE(r.DMBASE());
    EXPECT_FALSE(r.changed());

    r.load({sampleFeedOf(record("Arpa", 88))}, true, std::nullopt, {"Hayvan Tipi: Buzağı"}, "/veri/B.NSM",
           false);
    EXPECT_FALSE(r.aNasemAnimalData());
    EXPECT_FALSE(r.lSampleAnimalDefined());
    EXPECT_TRUE(prompter.messages.empty()) << prompter.last().text;
}

}  // namespace
}  // namespace navo
