#include "core/nutrition/nasem/nasem_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/nutrition/nasem/report_cells.h"
#include "nasem_four_animals.h"
#include "support/number_text.h"
#include "support/report_lines.h"

namespace navo {
namespace {

using Id = NasemTableId;
using namespace nasem_cells;

NasemResult runOf(const NasemInput& in) {
    NasemRun run = runNasem(in);
    if (!std::holds_alternative<NasemResult>(run))
        throw std::logic_error(std::get<NasemFailure>(run).message);
    return std::get<NasemResult>(std::move(run));
}

// The four end-to-end animals, run once: lactating cow, dry cow, heifer, calf.
const std::vector<NasemResult>& fourRuns() {
    static const std::vector<NasemResult> runs = [] {
        std::vector<NasemResult> r;
        for (const test::Animal& a : test::fourAnimals()) r.push_back(runOf(test::inputOf(a)));
        return r;
    }();
    return runs;
}

// A state of this type, for tables that only lay values out.
NasemResult stateOf(AnimalState state) {
    NasemResult s;
    s.state = state;
    const char* names[] = {"Lactating Cow", "Dry Cow", "Heifer", "Calf", "Other"};
    s.animal.An_StatePhys = names[static_cast<int>(state)];
    return s;
}

// Cell `cell` (from 1) of row `row` (from 1) of a table.
const std::string& cellOf(const NasemReport& report, Id id, std::size_t row, std::size_t cell) {
    return report.table(id).rows.at(row - 1).at(cell - 1);
}

std::size_t chars(const std::string& s) {
    return utf8CharCount(s);
}

TEST(NasemReport, RuleRowsAreAsWideAsValueRowsInEveryTable) {
    std::vector<NasemResult> runs = fourRuns();
    NasemResult other = runOf([] {
        NasemInput in = test::inputOf(test::fourAnimals()[1]);
        std::get<NasemAnimal>(in.animal).An_StatePhys = "Other";
        return in;
    }());
    runs.push_back(other);
    for (const NasemResult& r : runs) {
        const NasemReport report = buildNasemReport(r);
        for (std::size_t t = 0; t < kNasemTableCount; ++t) {
            const NasemTable& table = report.tables[t];
            if (table.rows.empty()) continue;
            ASSERT_FALSE(table.ruleRows.empty()) << r.animal.An_StatePhys << " table " << t;
            const std::size_t width = chars(table.joinedRow(0));
            std::size_t fullCells = 0;
            for (const auto& row : table.rows) fullCells = std::max(fullCells, row.size());
            for (std::size_t i = 0; i < table.rows.size(); ++i) {
                const std::string text = table.joinedRow(i);
                const std::string where = r.animal.An_StatePhys + " table " + std::to_string(t) + " row " +
                                          std::to_string(i + 1) + ": '" + text + "'";
                if (table.isRule(i)) {
                    EXPECT_EQ(text.find_first_not_of('_'), std::string::npos) << where;
                }
                // Rows one cell short (1.1 row 12, the Se row of 7.1) are shorter; the printer pads them.
                if (table.isRule(i) || table.rows[i].size() == fullCells) {
                    EXPECT_EQ(chars(text), width) << where;
                } else {
                    EXPECT_LT(chars(text), width) << where;
                }
            }
        }
    }
}

TEST(NasemReport, TablesHaveTheirWidths) {
    const NasemReport cow = buildNasemReport(fourRuns()[0]);
    const std::pair<Id, std::size_t> widths[] = {
        {Id::AANIMAL_DESCRIP3, 60},      {Id::AANIMAL_DESCRIP1, 57},      {Id::AANIMAL_DESCRIP2, 55},
        {Id::ADS_MAC_NUTRIENTS, 32},     {Id::ADS_DIET_INGREDIENTS, 83},  {Id::AING_MAC_NUT_CONTRUB, 120},
        {Id::AENERGY_SUPLAY, 55},        {Id::ANEL_ME_REQUIR, 73},        {Id::ANUTRI_CONTRIB_DE, 109},
        {Id::AFASCITES_SUPPLY, 61},      {Id::APRT_AA_SUPP_REQUIR, 55},   {Id::APRT_AA_SUPP_REQUIR2, 71},
        {Id::APRT_AA_SUPP_REQUIR3, 66},  {Id::APRT_AA_SUPP_REQUIR4, 128}, {Id::APRT_AA_SUPP_REQUIR5, 116},
        {Id::AMIN_WIT_REQ_DENSITY, 116}, {Id::AMIN_WIT_REQ_DENSITY2, 75}, {Id::AENVIRON_IMPACT, 51},
        {Id::AENVIRON_IMPACT2, 78},      {Id::AING_MIN_CONTRUBUTION, 93}, {Id::AING_MIN_CONTRUBUTION2, 93},
    };
    for (const auto& [id, width] : widths)
        EXPECT_EQ(chars(cow.table(id).joinedRow(0)), width) << static_cast<int>(id);
    const NasemReport calf = buildNasemReport(fourRuns()[3]);
    EXPECT_EQ(chars(calf.table(Id::AMIN_WIT_REQ_DENSITY).joinedRow(0)), 98u);
    const NasemReport heifer = buildNasemReport(fourRuns()[2]);
    EXPECT_EQ(chars(heifer.table(Id::AMIN_WIT_REQ_DENSITY).joinedRow(0)), 107u);
}

TEST(NasemReport, RowCountsAndRulePositionsFollowTheAnimal) {
    struct Case {
        Id id;
        std::size_t rows[4];  // lactating cow, dry cow, heifer, calf; a feed table adds one row per feed
        bool perFeed;
    };
    const Case cases[] = {
        {Id::AANIMAL_DESCRIP3, {9, 0, 0, 0}, false},
        {Id::AANIMAL_DESCRIP1, {23, 23, 23, 11}, false},
        {Id::AANIMAL_DESCRIP2, {18, 9, 9, 9}, false},
        {Id::ADS_MAC_NUTRIENTS, {31, 31, 31, 31}, false},
        {Id::ADS_DIET_INGREDIENTS, {6, 6, 6, 6}, true},
        {Id::AING_MAC_NUT_CONTRUB, {7, 7, 7, 7}, true},
        {Id::AENERGY_SUPLAY, {10, 10, 10, 10}, false},
        {Id::ANEL_ME_REQUIR, {14, 13, 13, 13}, false},
        {Id::ANUTRI_CONTRIB_DE, {12, 12, 12, 12}, false},
        {Id::AFASCITES_SUPPLY, {19, 19, 19, 19}, false},
        {Id::APRT_AA_SUPP_REQUIR, {20, 20, 20, 20}, false},
        {Id::APRT_AA_SUPP_REQUIR2, {21, 19, 19, 19}, false},
        {Id::APRT_AA_SUPP_REQUIR3, {24, 0, 0, 0}, false},
        {Id::APRT_AA_SUPP_REQUIR4, {17, 17, 17, 17}, false},
        {Id::APRT_AA_SUPP_REQUIR5, {16, 16, 16, 16}, false},
        {Id::AMIN_WIT_REQ_DENSITY, {27, 27, 27, 27}, false},
        {Id::AMIN_WIT_REQ_DENSITY2, {17, 17, 17, 17}, false},
        {Id::AENVIRON_IMPACT, {15, 9, 9, 9}, false},
        {Id::AENVIRON_IMPACT2, {22, 22, 22, 22}, false},
        {Id::AING_MIN_CONTRUBUTION, {7, 7, 7, 7}, true},
        {Id::AING_MIN_CONTRUBUTION2, {7, 7, 7, 7}, true},
    };
    for (std::size_t a = 0; a < 4; ++a) {
        const NasemResult& r = fourRuns()[a];
        const NasemReport report = buildNasemReport(r);
        for (const Case& c : cases)
            EXPECT_EQ(report.table(c.id).rows.size(), c.rows[a] + (c.perFeed ? r.feeds.size() : 0))
                << r.animal.An_StatePhys << " table " << static_cast<int>(c.id);
        // 7.1: 13 cells, 12 without the milk column, 11 without gestation and milk; the Se row one less.
        const std::size_t cells[] = {13, 12, 12, 11};
        const NasemTable& minerals = report.table(Id::AMIN_WIT_REQ_DENSITY);
        for (std::size_t i = 0; i < minerals.rows.size(); ++i)
            EXPECT_EQ(minerals.rows[i].size(), cells[a] - (i + 1 == 25 ? 1 : 0))
                << r.animal.An_StatePhys << i;
        for (const auto& row : report.table(Id::AMIN_WIT_REQ_DENSITY2).rows) EXPECT_EQ(row.size(), 6u);
        const bool lactating = a == 0;
        using Rules = std::vector<std::size_t>;
        const std::size_t n = r.feeds.size();
        EXPECT_EQ(report.table(Id::APRT_AA_SUPP_REQUIR2).ruleRows,
                  lactating ? Rules({1, 3, 11, 16, 21}) : Rules({1, 3, 10, 15, 19}));
        EXPECT_EQ(report.table(Id::ANEL_ME_REQUIR).ruleRows,
                  lactating ? Rules({1, 4, 11, 14}) : Rules({1, 4, 10, 13}));
        EXPECT_EQ(report.table(Id::AMIN_WIT_REQ_DENSITY).ruleRows, Rules({1, 5, 7, 15, 18, 27}));
        EXPECT_EQ(report.table(Id::AMIN_WIT_REQ_DENSITY2).ruleRows, Rules({1, 4, 6, 10, 12, 17}));
        EXPECT_EQ(report.table(Id::AENVIRON_IMPACT2).ruleRows, Rules({1, 5, 7, 15, 17, 22}));
        EXPECT_EQ(report.table(Id::AING_MAC_NUT_CONTRUB).ruleRows, Rules({1, 4, n + 5, n + 7}));
        EXPECT_EQ(report.table(Id::APRT_AA_SUPP_REQUIR4).ruleRows, Rules({1, 6, 17}));
    }
    // A calf's 7.1 ends with the urine and growth columns.
    const NasemReport calf = buildNasemReport(fourRuns()[3]);
    const auto& heading = calf.table(Id::AMIN_WIT_REQ_DENSITY).rows[3];
    EXPECT_EQ(heading[9], " İdrar  ");
    EXPECT_EQ(heading[10], " Büyüme ");
}

TEST(NasemReport, StateTextsOfThePhysiologicalStates) {
    const std::pair<const char*, const char*> cases[] = {
        {"Calf", "Buzağı"},           {"Lactating Cow", "Süt Veren İnek"},
        {"Dry Cow", "Kurudaki İnek"}, {"Heifer", "Düve"},
        {"Other", "Diğer"},           {"", "Diğer"}};
    for (const auto& [state, text] : cases) EXPECT_EQ(nasemStateText(state), text) << state;
    const NasemReport cow = buildNasemReport(fourRuns()[0]);
    EXPECT_EQ(cellOf(cow, Id::AANIMAL_DESCRIP1, 4, 2), " Süt Veren İnek");
}

TEST(NasemReport, CostsAndSharesOfTheFeeds) {
    NasemInput in = test::inputOf(test::fourAnimals()[1]);
    // 10 kg as fed at 50 % DM and 5 kg at 100 % DM: 5 kg DM each.
    in.feeds = {test::nasemFeed("Energy Source", 1, {{FdCode::Fd_DM, 50}, {FdCode::Fd_CP, 10}}),
                test::nasemFeed("Energy Source", 1, {{FdCode::Fd_DM, 100}, {FdCode::Fd_CP, 20}})};
    in.feeds[0].Fd_Name = "Birinci yem, adı otuz beş karakterden uzun olan";
    in.shares = {1, 1};
    in.prices = {2, 4};
    in.intake = 10;
    const NasemReport report = buildNasemReport(runOf(in));
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 30, 2), "     40.000");
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 29, 2), "   2666.667");  // per ton as fed
    EXPECT_EQ(cellOf(report, Id::ADS_DIET_INGREDIENTS, 4, 1), "Birinci yem, adı otuz beş karakterd");
    EXPECT_EQ(cellOf(report, Id::ADS_DIET_INGREDIENTS, 4, 3), "     66.667");
    EXPECT_EQ(cellOf(report, Id::ADS_DIET_INGREDIENTS, 7, 1), centre("Toplam", 35));
    const std::vector<std::string> total = report.table(Id::ADS_DIET_INGREDIENTS).rows[6];
    EXPECT_EQ(total, (std::vector<std::string>{centre("Toplam", 35), "     15.000", "    100.000",
                                               "     10.000", "    100.000"}));
    EXPECT_EQ(cellOf(report, Id::AING_MAC_NUT_CONTRUB, 5, 2), "  20.000");  // feed row: 3 decimals
    EXPECT_EQ(cellOf(report, Id::AING_MAC_NUT_CONTRUB, 8, 2), "   40.00");  // total row: 2
    EXPECT_EQ(cellOf(report, Id::AING_MAC_NUT_CONTRUB, 8, 1), left("Toplam", 30));
}

TEST(NasemReport, TablesOfARationWithoutFeedsTotalZero) {
    const NasemReport report = buildNasemReport(stateOf(AnimalState::DryCow));
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 29, 2), "      0.000");
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 30, 2), "      0.000");
    EXPECT_EQ(report.table(Id::ADS_DIET_INGREDIENTS).rows[4][1], "      0.000");
    for (std::size_t c = 2; c <= 11; ++c)
        EXPECT_EQ(cellOf(report, Id::AING_MAC_NUT_CONTRUB, 6, c), "    0.00");
    EXPECT_EQ(cellOf(report, Id::AING_MIN_CONTRUBUTION2, 6, 8), "    0.00");
    // Without fatty acids the total's profile is 0, not 100.
    EXPECT_EQ(cellOf(report, Id::AFASCITES_SUPPLY, 18, 2), "      0.000");
}

TEST(NasemReport, AnimalAndPerformanceValues) {
    NasemResult s = stateOf(AnimalState::LactatingCow);
    s.animal.Trg_MilkProd = 30;
    s.animal.Trg_MilkFatp = 4;
    s.animal.Trg_MilkLacp = 4.78;
    s.animal.An_AgeDay = 1525;
    s.animal.An_AgeCalv1st = 24;
    s.animal.An_Parity_rl = 1.7;
    s.animal.Fet_BWbrth = 44;
    s.v.Body_Gain = 0.5;
    s.v.An_BWgain = 0.75;
    s.v.An_Grazing = 1;
    s.v.An_idRUP = 0.0525;
    NasemReport report = buildNasemReport(s);
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP2, 8, 2), "    1.20");
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP2, 10, 2), "    1.43");
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP2, 17, 2), "    0.75");
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP1, 9, 2), "          50.00");   // months
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP1, 12, 2), "          30.00");  // first-parity share
    EXPECT_EQ(report.table(Id::AANIMAL_DESCRIP1).rows[11].size(), 2u);
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP1, 14, 2), "         732.00");  // days
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP1, 18, 2), "           Evet");
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP1, 22, 1), left("Buzağı Doğum Ağırlığı", 30));
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP1, 22, 2), "          44.00");
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 12, 2), "      5.250");
    // A heifer has no first-parity share.
    s = stateOf(AnimalState::Heifer);
    report = buildNasemReport(s);
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP1, 12, 2), blank(15));
    EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP1, 18, 2), "          Hayır");

    // The whole gain with the conceptus's, from a run of the pregnant heifer.
    const NasemResult& heifer = fourRuns()[2];
    ASSERT_GT(heifer.v.Conc_BWgain, 0.0);
    EXPECT_EQ(cellOf(buildNasemReport(heifer), Id::AANIMAL_DESCRIP2, 8, 2),
              num(heifer.v.Body_Gain + heifer.v.Conc_BWgain, 8, 2));
}

// A "Diğer" animal described with milk has the milk lines a cow in milk has: the yield and the
// composition its milk's energy and protein were figured from; without milk it has none.
TEST(NasemReport, AnOtherAnimalGivingMilkShowsItsMilkComposition) {
    NasemResult s = stateOf(AnimalState::Other);
    NasemReport report = buildNasemReport(s);
    EXPECT_EQ(report.table(Id::AANIMAL_DESCRIP2).rows.size(), 9u);
    s.animal.Trg_MilkProd = 20;
    s.animal.Trg_MilkFatp = 4.1;
    s.animal.Trg_MilkTPp = 3.2;
    s.animal.Trg_MilkLacp = 4.8;
    s.animal.An_305RHA_MlkTP = 300;
    report = buildNasemReport(s);
    EXPECT_EQ(report.table(Id::AANIMAL_DESCRIP2).rows.size(), 18u);
    const std::pair<const char*, const char*> lines[] = {{"Süt Verimi", "   20.00"},
                                                         {"  Süt Yağı", "    4.10"},
                                                         {"  Süt Gerçek Proteini", "    3.20"},
                                                         {"  Süt Laktozu", "    4.80"},
                                                         {"Süt Gerçek Proteini RHA", "  300.00"}};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        const std::size_t row = i < 4 ? i + 4 : 11;  // after the three head rows
        EXPECT_EQ(trimText(cellOf(report, Id::AANIMAL_DESCRIP2, row, 1)), trimText(lines[i].first)) << row;
        EXPECT_EQ(cellOf(report, Id::AANIMAL_DESCRIP2, row, 2), lines[i].second) << row;
    }
}

TEST(NasemReport, GrazingComesFromThePastureShare) {
    NasemInput in = test::inputOf(test::fourAnimals()[1]);
    in.feeds.push_back(test::publishedFeed("Pasture, grass"));
    in.shares.push_back(1);
    in.prices.push_back(0);
    const NasemResult r = runOf(in);
    ASSERT_EQ(r.animal.Env_Grazing, 0.0);
    EXPECT_EQ(cellOf(buildNasemReport(r), Id::AANIMAL_DESCRIP1, 18, 2), "           Evet");
}

TEST(NasemReport, EnergyTables) {
    NasemResult s = stateOf(AnimalState::DryCow);
    s.v.Dt_GasEOut = 2.2533;
    s.v.An_GasEOut = 3.66;
    EXPECT_EQ(cellOf(buildNasemReport(s), Id::AENERGY_SUPLAY, 7, 2), "    3.66");

    const NasemResult& dry = fourRuns()[1];
    const NasemVariables& v = dry.v;
    const NasemReport report = buildNasemReport(dry);
    const NasemTable& needs = report.table(Id::ANEL_ME_REQUIR);
    EXPECT_EQ(needs.rows[4][2], num(v.An_NEmUse, 11, 3));
    EXPECT_EQ(needs.rows[10][1], num(v.Trg_MEuse, 11, 3));
    EXPECT_EQ(needs.rows[10][2], num(0.66 * v.Trg_MEuse, 11, 3));
    EXPECT_EQ(needs.rows[11][1], num(v.An_MEIn - v.Trg_MEuse, 11, 3));
    EXPECT_EQ(needs.rows[11][2], num(v.An_NEIn - 0.66 * v.Trg_MEuse, 11, 3));
    EXPECT_EQ(cellOf(report, Id::AENERGY_SUPLAY, 4, 4), "  100.00");
    EXPECT_EQ(cellOf(report, Id::AENERGY_SUPLAY, 4, 5), blank(8));

    // Walking to the parlour: the activity row shows it, the maintenance row the rest of the model's
    // maintenance, and the totals hold it once.
    NasemInput in = test::inputOf(test::fourAnimals()[0]);
    auto& cow = std::get<NasemAnimal>(in.animal);
    cow.An_BW = 600;
    cow.Env_DistParlor = 0.5;
    cow.Env_TripsParlor = 4;
    const NasemResult walking = runOf(in);
    const NasemReport walked = buildNasemReport(walking);
    const auto& activity = walked.table(Id::ANEL_ME_REQUIR).rows[7];
    EXPECT_EQ(activity[0], left("Otlama Aktivitesi", 25));
    EXPECT_EQ(activity[1], "      0.636");
    EXPECT_EQ(activity[2], "      0.420");
    EXPECT_EQ(activity[4], "      0.660");
    const auto& maintenance = walked.table(Id::ANEL_ME_REQUIR).rows[4];
    EXPECT_EQ(maintenance[1], num(walking.v.An_MEmUse - 0.42 / 0.66, 11, 3));
    EXPECT_EQ(maintenance[2], num(walking.v.An_NEmUse - 0.42, 11, 3));
    EXPECT_EQ(walked.table(Id::ANEL_ME_REQUIR).rows[11][1], num(walking.v.Trg_MEuse, 11, 3));
    EXPECT_EQ(walked.table(Id::ANEL_ME_REQUIR).rows[11][2], num(walking.v.Trg_NELuse, 11, 3));
    // The efficiency printed is the one the NEL cell takes its ME at, for a heifer (whose maintenance ME
    // comes from NEm at 0.63) and a calf too.
    EXPECT_EQ(buildNasemReport(fourRuns()[2]).table(Id::ANEL_ME_REQUIR).rows[6][4], "      0.660");
    EXPECT_EQ(buildNasemReport(fourRuns()[3]).table(Id::ANEL_ME_REQUIR).rows[6][4], "      0.660");
}

// The sum of the printed rows of section 4.2, each read back from its cell; `column` 1 ME, 2 NEL.
double sumOfRequirementRows(const NasemTable& needs, std::size_t column) {
    double sum = 0;
    for (std::size_t row = 4; needs.rows[row][0].front() != '_'; ++row)
        sum += test::number(needs.rows[row][column]);
    return sum;
}

// Section 4.2 in one unit: every row's NEL cell is net energy for lactation (the maintenance and
// activity rows their ME x Kl, although a heifer's and a calf's maintenance converts ME to NEm at another
// efficiency), so each total is the sum of the six requirement rows, the NEL total is the model's NEL use
// and the intake less the total is the balance line under it.
void expectEnergyTotalsAddUp(const NasemResult& r, const std::string& what) {
    SCOPED_TRACE(what);
    const NasemTable needs = buildNasemReport(r).table(Id::ANEL_ME_REQUIR);
    ASSERT_EQ(needs.rows[needs.rows.size() - 3][0], left("Toplam İht.-Kul. Girişi", 25));
    const auto& total = needs.rows[needs.rows.size() - 3];
    const auto& balance = needs.rows[needs.rows.size() - 2];
    EXPECT_EQ(total[1], num(r.v.Trg_MEuse, 11, 3));
    EXPECT_EQ(total[2], num(r.v.Trg_NELuse, 11, 3));
    for (std::size_t column : {1, 2})
        EXPECT_NEAR(test::number(total[column]), sumOfRequirementRows(needs, column), 0.003) << column;
    EXPECT_NEAR(r.v.An_NEIn - test::number(total[2]), test::number(balance[2]), 0.0015);
    EXPECT_NEAR(r.v.An_MEIn - test::number(total[1]), test::number(balance[1]), 0.0015);
}

TEST(NasemReport, EnergyTotalsAddTheirRows) {
    // A heifer of 15 months and 400 kg growing 0.8 kg/d, not pregnant: maintenance NEm 0.1 x 400^0.75 =
    // 8.944 Mcal, ME 8.944 / 0.63 = 14.197, NEL 14.197 x 0.66 = 9.370; frame gain 3.930 NEL; together the
    // model's ME use x 0.66, 13.300.
    NasemInput heiferIn = test::inputOf(
        {"Heifer", 400, 15 * 30.5, 0, 0, 0, 0, 0.8, 9, {{"Corn silage, typical", 60}, {"Canola meal", 40}}});
    std::get<NasemAnimal>(heiferIn.animal).Env_TempCurr = 22;
    const NasemResult heifer = runOf(heiferIn);
    const NasemTable heiferNeeds = buildNasemReport(heifer).table(Id::ANEL_ME_REQUIR);
    EXPECT_EQ(heiferNeeds.rows[4][2], "      9.370");
    EXPECT_EQ(heiferNeeds.rows[7][2], "      3.930");
    EXPECT_EQ(heiferNeeds.rows[10][2], "     13.300");
    expectEnergyTotalsAddUp(heifer, "heifer");

    // The same heifer at pasture: the grazing row's NEL is its ME x 0.66 too, and the rows still add up.
    heiferIn.feeds.push_back(test::publishedFeed("Pasture, grass"));
    heiferIn.shares.push_back(3);
    heiferIn.prices.push_back(0);
    const NasemResult grazing = runOf(heiferIn);
    ASSERT_GT(grazing.v.An_NEm_Act_Graze, 0.1);
    const NasemTable grazingNeeds = buildNasemReport(grazing).table(Id::ANEL_ME_REQUIR);
    const auto& activity = grazingNeeds.rows[6];
    ASSERT_EQ(activity[0], left("Otlama Aktivitesi", 25));
    EXPECT_EQ(activity[1], num(grazing.v.An_NEmUse_Act / 0.63, 11, 3));
    EXPECT_EQ(activity[2], num(grazing.v.An_NEmUse_Act / 0.63 * 0.66, 11, 3));
    expectEnergyTotalsAddUp(grazing, "grazing heifer");

    // A weaned calf of 2 months and 80 kg at 22 degrees C and no gain: maintenance NEm 0.097 x (0.85 x
    // 80)^0.75 = 2.297 Mcal is the whole requirement; as NEL at the calf's own Km, 2.456.
    const std::vector<std::pair<const char*, double>> weaned = {
        {"Triticale hay", 1}, {"Calf starter 22CP med starch (Fed to calves only)", 2}};
    NasemInput calfIn = test::inputOf({"Calf", 80, 2 * 30.5, 0, 0, 0, 0, 0, 3, weaned});
    std::get<NasemAnimal>(calfIn.animal).Env_TempCurr = 22;
    const NasemResult still = runOf(calfIn);
    const NasemTable stillNeeds = buildNasemReport(still).table(Id::ANEL_ME_REQUIR);
    EXPECT_NEAR(still.v.An_NEmUse, 2.297, 5e-4);
    EXPECT_EQ(stillNeeds.rows[4][2], num(2.297 / still.v.Km_ME_NE * 0.66, 11, 3));
    EXPECT_EQ(stillNeeds.rows[10][2], stillNeeds.rows[4][2]);
    expectEnergyTotalsAddUp(still, "calf");

    // The same calf growing 0.6 kg/d: maintenance plus frame gain.
    std::get<NasemAnimal>(calfIn.animal).Trg_FrmGain = 0.6;
    const NasemResult growing = runOf(calfIn);
    EXPECT_GT(growing.v.Frm_NELgain, 0.5);
    expectEnergyTotalsAddUp(growing, "growing calf");

    // The two recorded animals: the heifer's total is 14.887 and 16.579 - 14.887 = 1.692 its balance.
    expectEnergyTotalsAddUp(fourRuns()[2], "recorded heifer");
    expectEnergyTotalsAddUp(fourRuns()[3], "recorded calf");
    EXPECT_EQ(buildNasemReport(fourRuns()[2]).table(Id::ANEL_ME_REQUIR).rows[10][2], "     14.887");
}

// Manure, volatile solids and methane come from the cow equations: a figure below 0 prints "-", the
// model's value stays as computed. The recorded calf's volatile solids are -0.149 kg/d.
TEST(NasemReport, EnvironmentLinesShowNoNegativeAmount) {
    const NasemResult& calf = fourRuns()[3];
    EXPECT_LT(calf.v.Man_VolSld, 0.0);
    EXPECT_EQ(cellOf(buildNasemReport(calf), Id::AENVIRON_IMPACT, 6, 2), centre("-", 11));

    NasemResult s = stateOf(AnimalState::LactatingCow);
    s.v.An_WaIn = 80;
    s.v.Man_out = -1.5;
    s.v.Man_VolSld = 0;
    s.v.CH4out_g = -67.5;
    s.v.CH4out_L = -101.0;
    s.v.ManWa_Milk = 2.2;
    s.v.VolSlds_Milk = -0.01;
    s.v.CH4g_Milk = 14.0;
    s.v.CH4L_Milk = -0.5;
    const NasemReport report = buildNasemReport(s);
    const std::pair<std::size_t, std::string> lines[] = {
        {4, num(80, 11, 3)},   {5, centre("-", 11)}, {6, num(0, 11, 3)},
        {7, centre("-", 11)},  {8, centre("-", 11)}, {11, num(2.2, 11, 3)},
        {12, centre("-", 11)}, {13, num(14, 11, 3)}, {14, centre("-", 11)},
    };
    for (const auto& [row, cell] : lines) EXPECT_EQ(cellOf(report, Id::AENVIRON_IMPACT, row, 2), cell) << row;
}

// Every amount that cannot be below 0 prints "-" where its equation gives less, as the manure lines do:
// water drunk, urine energy, a digestible RUP, milk allowed, a mineral excreted. A lactating cow at -35 °C
// on 7.2 kg of dry matter drinks less than nothing by the water equation. Balances and the DCAD keep
// their sign.
TEST(NasemReport, AmountsBelowZeroShowADash) {
    // The cow on the dry cow's silage and hay.
    NasemInput in = test::inputOf(test::fourAnimals()[0]);
    const NasemInput forage = test::inputOf(test::fourAnimals()[1]);
    in.feeds = forage.feeds;
    in.shares = forage.shares;
    in.prices = forage.prices;
    std::get<NasemAnimal>(in.animal).Env_TempCurr = -35;
    in.intake = 7.2;
    const NasemResult cold = runOf(in);
    EXPECT_LT(cold.v.An_WaIn, 0.0);
    const NasemReport coldReport = buildNasemReport(cold);
    EXPECT_EQ(cellOf(coldReport, Id::AENVIRON_IMPACT, 4, 1), left("Su Tüketimi", 25));
    EXPECT_EQ(cellOf(coldReport, Id::AENVIRON_IMPACT, 4, 2), centre("-", 11));
    EXPECT_EQ(cellOf(coldReport, Id::AENVIRON_IMPACT, 10, 2), centre("-", 11));  // per kg of milk

    NasemResult s = stateOf(AnimalState::Calf);
    s.v.Ur_DEout = -0.59;
    s.v.Ur_DE_DMIn = -0.4;
    s.v.An_RUP = 0.5;
    s.v.An_idRUP = -0.0038;
    s.v.An_idRUPIn = -0.003;
    s.v.An_RDPbal_g = -20;
    s.v.Dt_DCAD = -50;
    s.v.Man_Ca_out = -3;
    s.v.An_Ca_prod_Abs = -0.5;
    const NasemReport report = buildNasemReport(s);
    EXPECT_EQ(cellOf(report, Id::AENERGY_SUPLAY, 6, 1), left("İdrar E", 10));
    for (std::size_t cell = 2; cell <= 3; ++cell)
        EXPECT_EQ(cellOf(report, Id::AENERGY_SUPLAY, 6, cell), centre("-", 8)) << cell;
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 11, 2), num(0.5, 11, 3));
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 12, 1), left("Sind. RUP, % KM", 20));
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 12, 2), centre("-", 11));
    EXPECT_EQ(cellOf(report, Id::ADS_MAC_NUTRIENTS, 28, 2), num(-50, 11, 3));
    EXPECT_EQ(cellOf(report, Id::APRT_AA_SUPP_REQUIR, 9, 2), num(-0.02, 11, 3));
    EXPECT_EQ(cellOf(report, Id::APRT_AA_SUPP_REQUIR, 13, 2), centre("-", 11));
    EXPECT_EQ(cellOf(report, Id::AENVIRON_IMPACT2, 9, 1), left("Ca", 30));
    EXPECT_EQ(cellOf(report, Id::AENVIRON_IMPACT2, 9, 4), centre("-", 11));
    EXPECT_EQ(cellOf(report, Id::AENVIRON_IMPACT2, 9, 5), num(-0.5, 11, 3));

    // A rounding residue of 0 prints 0, not "-".
    EXPECT_EQ(nasem_cells::amount(-1e-12, 11, 3), num(0, 11, 3));
    EXPECT_EQ(nasem_cells::amount(-0.0004, 11, 3), num(0, 11, 3));
    EXPECT_EQ(nasem_cells::amount(-0.0005, 11, 3), centre("-", 11));
}

TEST(NasemReport, FattyAcidIntakesInGrams) {
    NasemResult s = stateOf(AnimalState::DryCow);
    s.v.Dt_FAIn = 0.5;
    s.v.Dt_DMIn = 20;
    s.v.Dt_SatFAIn = 0.2;
    const NasemReport report = buildNasemReport(s);
    const std::vector<std::string> sat = report.table(Id::AFASCITES_SUPPLY).rows[14];
    EXPECT_EQ(sat, (std::vector<std::string>{left("Doymuş Yağ Asitleri", 25), "     40.000", "      1.000",
                                             "    200.000"}));
    EXPECT_EQ(cellOf(report, Id::AFASCITES_SUPPLY, 18, 2), "    100.000");
    EXPECT_EQ(cellOf(report, Id::AFASCITES_SUPPLY, 3, 4), centre("g/gün", 11));
}

TEST(NasemReport, ProteinTables) {
    NasemResult s = stateOf(AnimalState::DryCow);
    s.v.Body_MPUse_g_Trg = -1500;
    s.v.An_RDPbal_g = -250;
    s.v.An_CPuse_g = 1800;
    s.v.An_MEuse = 30;
    NasemReport report = buildNasemReport(s);
    EXPECT_EQ(cellOf(report, Id::APRT_AA_SUPP_REQUIR, 14, 2), "      1.500");
    EXPECT_EQ(cellOf(report, Id::APRT_AA_SUPP_REQUIR, 9, 2), "     -0.250");
    EXPECT_EQ(cellOf(report, Id::APRT_AA_SUPP_REQUIR, 18, 2), "      0.000");  // no ME intake
    EXPECT_EQ(cellOf(report, Id::APRT_AA_SUPP_REQUIR, 19, 2), "     60.000");
    s.v.An_MEuse = 0;
    EXPECT_EQ(cellOf(buildNasemReport(s), Id::APRT_AA_SUPP_REQUIR, 19, 2), "      0.000");
    EXPECT_EQ(cellOf(report, Id::APRT_AA_SUPP_REQUIR2, 4, 3), "       _   ");
    EXPECT_EQ(cellOf(report, Id::APRT_AA_SUPP_REQUIR2, 16, 1), "Toplam İhtiyaç, Besin Mad. Müsadeli");

    // 6.3 of the 650 kg cow with the first coefficient set.
    const NasemReport cow = buildNasemReport(fourRuns()[0]);
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR3, 5, 4), "     -97.00");
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR3, 6, 2), "      38.00");
    const std::pair<std::size_t, const char*> coefficients[] = {
        {6, "    -0.4201"}, {7, "    -4.5950"}, {8, "    10.7900"}, {20, "     0.0773"}, {9, "     0.0000"}};
    for (const auto& [row, text] : coefficients)
        EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR3, row, 3), text);
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR3, 5, 2), "        _  ");
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR3, 22, 3), "      _    ");
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR3, 23, 1), "Girilen Maksimum NP, (305d RHA");
    // Arg has no target supply or target efficiency.
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR4, 7, 11), "     -     ");
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR4, 5, 11), "Kull. Giriş");
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR5, 6, 11), "       -");
    EXPECT_EQ(cellOf(cow, Id::APRT_AA_SUPP_REQUIR5, 3, 8), "Kul.    ");
    // The efficiencies with three decimals, or the decimals that fit: a calf growing fast on feeds
    // without amino-acid profiles uses many times the little she absorbs.
    const std::string his = cellOf(cow, Id::APRT_AA_SUPP_REQUIR5, 7, 11);
    EXPECT_EQ(his, num(0.75, 8, 3));
    s.v.An_AAEff[0] = 11451.830825955523;
    s.v.Trg_AAEff[1] = -716.06819341037487;
    const NasemReport calf = buildNasemReport(s);
    EXPECT_EQ(cellOf(calf, Id::APRT_AA_SUPP_REQUIR5, 6, 12), "11451.83");
    EXPECT_EQ(cellOf(calf, Id::APRT_AA_SUPP_REQUIR5, 7, 13), "-716.068");
    const std::pair<double, const char*> fitted[] = {
        {5301.4958, "5301.496"}, {35228.215, "35228.21"}, {-12345.678, "-12345.7"}, {123456789, "********"}};
    for (const auto& [value, text] : fitted) EXPECT_EQ(numFitted(value, 8, 3), text) << value;
}

TEST(NasemReport, MineralAndVitaminValues) {
    NasemResult s = stateOf(AnimalState::LactatingCow);
    s.v.Dt_acCa = 0.35;
    s.v.An_Ca_bal = -7.5;
    s.v.An_VitA_req = 123456.7894;
    const NasemReport report = buildNasemReport(s);
    EXPECT_EQ(cellOf(report, Id::AMIN_WIT_REQ_DENSITY, 8, 4), "   35.00");
    EXPECT_EQ(cellOf(report, Id::AMIN_WIT_REQ_DENSITY, 8, 8), "   -7.50");
    const std::pair<std::size_t, std::size_t> dashes[] = {{8, 10}, {14, 4}, {14, 13}, {20, 3}, {23, 7}};
    const char* const texts[] = {"     -  ", "     -  ", "     -  ", "      - ", "     -  "};
    for (std::size_t i = 0; i < std::size(dashes); ++i)
        EXPECT_EQ(cellOf(report, Id::AMIN_WIT_REQ_DENSITY, dashes[i].first, dashes[i].second), texts[i]);
    EXPECT_EQ(cellOf(report, Id::AMIN_WIT_REQ_DENSITY, 19, 13), "       -");
    EXPECT_EQ(cellOf(report, Id::AMIN_WIT_REQ_DENSITY, 25, 7), centre("-  ", 8));
    EXPECT_EQ(cellOf(report, Id::AMIN_WIT_REQ_DENSITY2, 7, 4), " 123456.789");
    EXPECT_EQ(cellOf(report, Id::AMIN_WIT_REQ_DENSITY2, 13, 3), "     -     ");
    // The digestible-energy table marks what a fraction does not have.
    EXPECT_EQ(cellOf(report, Id::ANUTRI_CONTRIB_DE, 6, 6), "       -  ");
    EXPECT_EQ(cellOf(report, Id::ANUTRI_CONTRIB_DE, 11, 3), "       -  ");
}

TEST(NasemReport, RstrRoundsBeforeFormatting) {
    EXPECT_EQ(RSTR(2.345, 8, 2), "    2.35");
    EXPECT_EQ(RSTR(-2.345, 8, 2), "   -2.34");  // MROUND cuts a negative number
    EXPECT_EQ(RSTR(123456789, 8, 2), "********");
}

TEST(NasemReport, FourAnimalsStayAsRecorded) {
    const char* const files[] = {"nasem_report_lactating_cow.txt", "nasem_report_dry_cow.txt",
                                 "nasem_report_heifer.txt", "nasem_report_calf.txt"};
    for (std::size_t a = 0; a < 4; ++a) {
        const NasemReport report = buildNasemReport(fourRuns()[a]);
        std::string text;
        for (const NasemTable& table : report.tables) {
            for (std::size_t i = 0; i < table.rows.size(); ++i) text += "   " + table.joinedRow(i) + "\r\n";
            text += "\r\n";
        }
        test::expectGolden(text, files[a], "nutrition");
    }
}

}  // namespace
}  // namespace navo
