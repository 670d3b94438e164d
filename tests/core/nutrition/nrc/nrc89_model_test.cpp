// The NRC 1989 dairy model against the 1989 tables' worked cases and hand-checked values, its rows,
// descriptions and reports, and its run with scripted dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/entry/nutrient_fixture.h"
#include "core/entry/requirement_transfer.h"
#include "core/nutrition/nrc/nrc89_model.h"
#include "core/nutrition/nrc/nrc89_report.h"
#include "core/nutrition/nrc/nrc89_rows.h"
#include "core/nutrition/nrc/nrc89_run.h"
#include "core/ration/ration_file_format.h"
#include "core/ration/ration_loader.h"
#include "support/model_report_checks.h"
#include "support/ration_files.h"
#include "support/report_lines.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

// A mature cow in milk, complete as she stands: 600 kg, 30 kg milk at 4 % fat. Tests change one
// field on a copy, so a new default here shifts the expected figures of almost every cow test
// below.
Nrc89Inputs cowInputs(double days = 0, int parity = 3) {
    Nrc89Inputs in;
    in.nAnimalType = Nrc89Animal::Cow;
    in.nLiveWeight = 600;
    in.nMilkYield = 30;
    in.nMilkFat = 4;
    in.nDaysPregnant = days;
    in.nParity = parity;
    // Intake state 1 reads neither the cover ratio nor the weight change; state 2 takes the ratio
    // and state 3 the change.
    in.nIntakeStatus = 1;
    return in;
}

// Gain is in g/day. Class 1 is the large-breed heifer of the worked case, class 3 the male of a
// large breed; class 0 would count as not given.
Nrc89Inputs growingInputs(double weight = 300, int sexSizeClass = 1) {
    Nrc89Inputs in;
    in.nAnimalType = Nrc89Animal::Growing;
    in.nLiveWeight = weight;
    in.nDailyGain = 700;
    in.nSexSizeClass = sexSizeClass;
    return in;
}

// Live weight is all a bull needs to count as complete, so gain, class and milk keep their
// defaults.
Nrc89Inputs bullInputs(double weight = 800) {
    Nrc89Inputs in;
    in.nAnimalType = Nrc89Animal::Bull;
    in.nLiveWeight = weight;
    return in;
}

// With no pregnancy and no weight change, NEL is maintenance plus milk: 31.78 - 9.70 = 22.08 Mcal,
// or 0.736 Mcal for each of the 30 kg. Intake then follows as need over density, 31.78 / 1.618 =
// 19.64 kg, and the daily TDN and protein amounts are shares of that intake.
TEST(Nrc89Model, LactatingCowOf600KgWith30KgMilk) {
    const auto r = computeNrc89(cowInputs());
    EXPECT_NEAR(r.nNelMaintenance, 9.70, 0.005);
    EXPECT_NEAR(r.nNelRequired, 31.78, 0.005);
    EXPECT_NEAR(r.nNelDensity, 1.618, 0.0005);
    EXPECT_NEAR(r.nDmIntake, 19.64, 0.005);
    EXPECT_NEAR(r.nTdnRequired, 13.93, 0.005);
    EXPECT_NEAR(r.nCaRequired, 120.6, 0.05);
    EXPECT_NEAR(r.nCaMaintenance, 24.3, 0.05);
    EXPECT_NEAR(r.nPRequired, 76.6, 0.05);
    EXPECT_NEAR(r.nPMaintenance, 17.2, 0.05);
    EXPECT_NEAR(r.nCpRequired, 3190, 0.5);
    EXPECT_NEAR(r.nCpPercentDm, 16.24, 0.01);
    // 76 units per kg of live weight: 76 x 600 = 45600.
    EXPECT_NEAR(r.nVitARequired, 45600, 1e-9);
    // Together with the next check this fixes the protein balance: the degraded and undegraded
    // parts add up to the intake, and the protein available in the rumen is the degraded part plus
    // 15 % of the intake.
    EXPECT_NEAR(r.nProteinIntake * 1.15, r.nRumenAvailableProtein + r.nRupRequired, 1e-9);
    EXPECT_NEAR(r.nRdpRequired + r.nRupRequired, r.nProteinIntake, 1e-9);
    EXPECT_NEAR(r.nCpRequired, r.nDmIntake * r.nCpPercentDm * 10, 1e-9);
    // Percentages, scaled once.
    EXPECT_NEAR(r.nTdnPercentDm, (1.6183784 + 0.12) / 2.45 * 100, 1e-4);
    // Intake / 600 kg x 100 is the intake over 6.
    EXPECT_NEAR(r.nDmIntakePercentBw, r.nDmIntake / 6, 1e-9);
    EXPECT_DOUBLE_EQ(r.nUndigestedNucleicProtein, 0);
}

// A growing animal has separate net energy needs for maintenance and gain, and the intake must
// cover both. TDN, crude protein and NDF are then shares of that intake, so a wrong intake shows
// up in several checks at once.
TEST(Nrc89Model, LargeBreedHeiferOf300KgGaining700g) {
    const auto r = computeNrc89(growingInputs());
    EXPECT_NEAR(r.nNemRequired, 6.20, 0.005);
    EXPECT_NEAR(r.nNegRequired, 2.39, 0.005);
    EXPECT_NEAR(r.nMeDensity, 2.402, 0.0005);
    EXPECT_NEAR(r.nDmIntake, 6.66, 0.005);
    EXPECT_NEAR(r.nTdnRequired, 4.27, 0.005);
    EXPECT_NEAR(r.nCaRequired, 23.94, 0.005);
    EXPECT_NEAR(r.nPRequired, 17.93, 0.005);
    EXPECT_DOUBLE_EQ(r.nCpPercentDm, 12);  // held at the lower limit
    // 12 % of 6.662 kg of dry matter is 799.46 g.
    EXPECT_NEAR(r.nCpRequired, 799.46, 0.01);
    EXPECT_NEAR(r.nNdfRequired, 0.30 * r.nDmIntake, 1e-12);
}

// Each block starts from one of the complete animals above and moves a single input across a limit
// or into another state, so that a failure points at one rule.
TEST(Nrc89Model, Edges) {
    // The Ca/P band: 250 kg belongs to the lighter band, 250.01 to the next.
    EXPECT_NEAR(computeNrc89(growingInputs(250)).nCaRequired, 23.111, 1e-9);
    EXPECT_NEAR(computeNrc89(growingInputs(250)).nPRequired, 16.786, 1e-9);
    // The step between the bands is a real jump: 10 g more live weight lowers Ca by 0.09 g and
    // raises P by 0.07 g. A comparison that puts 250 kg on the wrong side fails here.
    EXPECT_NEAR(computeNrc89(growingInputs(250.01)).nCaRequired, 23.019184, 1e-6);
    EXPECT_NEAR(computeNrc89(growingInputs(250.01)).nPRequired, 16.859215, 1e-6);

    // Pregnancy counts from day 211.
    const auto day210 = computeNrc89(cowInputs(210));
    // The first day that counts adds the whole energy share at once: 34.688 - 31.778 = 2.91 Mcal,
    // 30 % of the 9.70 Mcal of maintenance.
    const auto day211 = computeNrc89(cowInputs(211));
    EXPECT_DOUBLE_EQ(day210.nNetPregnancyProtein, 0);
    EXPECT_NEAR(day210.nNelRequired, 31.778, 0.001);
    EXPECT_NEAR(day211.nNelRequired, 34.688, 0.001);
    EXPECT_NEAR(day211.nCaRequired, 135.78, 0.001);
    // Net protein is divided by an efficiency of 0.5 to give absorbed protein: about 100 g net
    // becomes 200 g for a 600 kg cow.
    EXPECT_NEAR(day211.nAbsPregnancyProtein, 1.136 * std::pow(600.0, 0.7) / 0.5, 1e-9);

    // Parity: a first calver needs 1.2 times the maintenance of a mature cow.
    const auto first = computeNrc89(cowInputs(0, 1));
    // 1.2 x 9.698 = 11.638 Mcal; the Ca and the absorbed protein of maintenance rise by the same
    // factor.
    EXPECT_NEAR(first.nNelMaintenance, 11.638, 0.001);
    EXPECT_NEAR(first.nCaMaintenance, 29.18, 0.01);
    EXPECT_NEAR(first.nAbsMaintenanceProtein, 1.2 * computeNrc89(cowInputs()).nAbsMaintenanceProtein, 1e-9);

    // Fed at 70 % of the requirement: density 1.67, a weight loss, and its protein held at -187.5.
    auto underfed = cowInputs();
    // State 2 scales the need and turns the shortfall into lost weight: 0.7 x 31.778 = 22.245 Mcal
    // leaves 9.533 Mcal uncovered, and at 4.92 Mcal per kg that is 1.938 kg a day. The model
    // writes this result into the inputs it returns, where the caller had set no weight change.
    underfed.nIntakeStatus = 2;
    underfed.nEnergyCoverRatio = 0.7;
    const auto loss = computeNrc89(underfed);
    EXPECT_NEAR(loss.nNelDensity, 1.67, 1e-12);
    EXPECT_NEAR(loss.in.nWeightChange, -1.9377, 0.0001);
    EXPECT_DOUBLE_EQ(loss.nWeightChangeProtein, -187.5);
    EXPECT_NEAR(loss.nNelRequired, 22.245, 0.001);
    EXPECT_NEAR(loss.nCaRequired, 120.63, 0.01);  // minerals are not scaled
    // The cover ratio counts only in intake state 2.
    underfed.nIntakeStatus = 1;
    // The 0.7 is still set here; only the state has changed, and the full requirement comes back.
    EXPECT_NEAR(computeNrc89(underfed).nNelRequired, 31.778, 0.001);

    // An expected gain of 0.5 kg/d adds 2.56 Mcal NEL and 1.13 kg TDN.
    auto gaining = cowInputs();
    // In state 3 the weight change is the caller's own and comes back as given, unlike state 2,
    // which computes it.
    gaining.nIntakeStatus = 3;
    gaining.nWeightChange = 0.5;
    const auto gain = computeNrc89(gaining);
    // 5.12 Mcal per kg gained, x 0.5 = 2.56. A kg lost is worth less, the 4.92 Mcal of the
    // underfed cow, so the two directions need their own factors.
    EXPECT_NEAR(gain.nNelRequired - 31.7785, 2.56, 0.0005);
    EXPECT_NEAR(gain.nTdnRequired, 15.0626, 0.0001);
    EXPECT_DOUBLE_EQ(gain.in.nWeightChange, 0.5);
    // 256 g per kg gained, x 0.5.
    EXPECT_DOUBLE_EQ(gain.nWeightChangeProtein, 128);

    // A dry cow: density 1.25 and crude protein 12 % of dry matter.
    auto dryInputs = cowInputs(250, 2);
    dryInputs.nMilkYield = 0;
    const auto dry = computeNrc89(dryInputs);
    EXPECT_DOUBLE_EQ(dry.nNelDensity, 1.25);
    EXPECT_DOUBLE_EQ(dry.nCpPercentDm, 12);
    // 12 % of dry matter is 120 g per kg.
    EXPECT_NEAR(dry.nCpRequired, 120 * dry.nDmIntake, 1e-9);
    EXPECT_NEAR(dry.nNdfRequired, 0.33 * dry.nDmIntake, 1e-12);

    // A bull: ME density 2.0, crude protein at least 10 %, no growth protein.
    const auto bull = computeNrc89(bullInputs(1400));
    EXPECT_DOUBLE_EQ(bull.nMeDensity, 2.0);
    EXPECT_DOUBLE_EQ(bull.nCpPercentDm, 10);
    EXPECT_NEAR(bull.nDmIntake, 17.086, 0.001);
    EXPECT_DOUBLE_EQ(bull.nNegRequired, 0);
    EXPECT_DOUBLE_EQ(bull.nAbsGrowthProtein, 0);
    EXPECT_NEAR(bull.nAdfRequired, 0.21 * bull.nDmIntake, 1e-12);

    // The energy concentration raises the ME density before the net-energy densities follow from it.
    auto richer = growingInputs();
    richer.nEnergyConcRatio = 1.05;
    EXPECT_NEAR(computeNrc89(richer).nMeDensity, 2.402 * 1.05, 1e-9);
    // A denser ration covers the same animal's need with less dry matter, so the intake drops
    // below the 6.66 kg of the unraised ration.
    EXPECT_LT(computeNrc89(richer).nDmIntake, 6.66);

    // The 33 % rule: a share of exactly 0.33 takes the RUP branch.
    EXPECT_NEAR(nrc89CpByRupRule(670, 99, 0.33), 300, 1e-9);
    // Just below the limit the first amount decides, divided by a fixed 0.67: 670 / 0.67 = 1000.
    // Dividing by 1 - 0.3299 would give 999.85 and fail. At 0.33 the second amount decides: 99 /
    // 0.33 = 300.
    EXPECT_NEAR(nrc89CpByRupRule(670, 99, 0.3299), 1000, 1e-9);

    // Classes 2 and 3 share the NEg coefficients but not the mature weight.
    EXPECT_NE(computeNrc89(growingInputs(300, 2)).nDmIntake, computeNrc89(growingInputs(300, 3)).nDmIntake);
}

// A required input counts as missing when it is 0. Days pregnant may be 0, as the first cow shows:
// that is an open cow, not a gap.
TEST(Nrc89Model, RequiredInputs) {
    EXPECT_TRUE(nrc89InputsComplete(cowInputs()));
    EXPECT_FALSE(nrc89InputsComplete(cowInputs(0, 0)));
    auto noGain = growingInputs();
    noGain.nDailyGain = 0;
    EXPECT_FALSE(nrc89InputsComplete(noGain));
    auto noClass = growingInputs();
    noClass.nSexSizeClass = 0;
    EXPECT_FALSE(nrc89InputsComplete(noClass));
    EXPECT_FALSE(nrc89InputsComplete(bullInputs(0)));
}

// Names come padded to a fixed width of 15 characters, so they are trimmed before they are
// compared with plain codes.
std::vector<std::string> rowNames(const std::vector<RequirementRow>& rows) {
    std::vector<std::string> names;
    for (const auto& r : rows) names.push_back(trimText(r.name));
    return names;
}

// Checks the order of the rows as well as their content, because the checks below and in the run
// tests address rows by position: 0 is the intake, 4 the lactation energy.
TEST(Nrc89Rows, CowRowsAndDescription) {
    const auto set = nrc89RequirementSet(computeNrc89(cowInputs()));
    EXPECT_EQ(rowNames(set.rows),
              (std::vector<std::string>{"KMT", "KM", "TSBM", "ME_RU", "NE_L", "ADF", "NDF", "HP", "RDP",
                                        "RUP", "KALSIYUM", "FOSFOR", "DCAD", "VIT-A", "VIT-D"}));
    const auto& kmt = set.rows[0];
    EXPECT_EQ(kmt.fixed, "     19.636");
    // The intake is a fixed value, so both its limits stay blank: two cells of 11 characters.
    EXPECT_EQ(kmt.lower + kmt.upper, std::string(22, ' '));
    EXPECT_EQ(set.rows[4].lower, "     31.778");
    EXPECT_EQ(set.rows[7].lower, "   3189.868");
    EXPECT_EQ(set.rows[10].lower, "    120.632");
    EXPECT_EQ(set.rows[13].lower, "  45600.000");
    EXPECT_EQ(set.rows[14].lower, "  18000.000");
    // KM and DCAD are listed without any number: all three cells are blank, 3 x 11 characters.
    for (const std::size_t blank : {1u, 12u})
        EXPECT_EQ(set.rows[blank].fixed + set.rows[blank].lower + set.rows[blank].upper,
                  std::string(33, ' '));
    for (const auto& row : set.rows) {
        // Widths count characters, not bytes: a unit such as one ending in Gün holds a two-byte
        // letter and would be too long by its byte size.
        EXPECT_EQ(utf8CharCount(row.name), 15u);
        EXPECT_EQ(utf8CharCount(row.unit), 11u);
        // The cow's rows give lower limits or a fixed intake and no upper limit.
        EXPECT_EQ(row.upper, std::string(11, ' '));
    }
    EXPECT_EQ(set.lines, (std::vector<std::string>{
                             "TİPİ: GEBE/SÜT VEREN İNEK", "ENERJİ KONS.(Yed./NRC Tah.): 1.00",
                             "CANLI AĞIRLIK (Kg): 600.00", "SÜT ÜRETİMİ (Kg): 30.00",
                             "SÜT YAĞ TESTİ (%): 4.00", "GEBELİKTE GÜN SAYISI: 0", "LAKTASYON SAYISI: 3",
                             "YEMDE NEL/İHTİYAÇ NEL ORANI: 1.00", "LAK. AĞIRLIK DEĞİŞİMİ (Kg): 0.000"}));
}

// A growing animal has a further energy row, which pushes the rows after it down: position 5 is
// NE_K here but ADF for a cow. The class text closes the description.
TEST(Nrc89Rows, GrowingAndBullRows) {
    auto male = growingInputs();
    male.nSexSizeClass = 3;
    const auto growing = nrc89RequirementSet(computeNrc89(male));
    EXPECT_EQ(growing.rows.size(), 15u);
    EXPECT_EQ(trimText(growing.rows[5].name), "NE_K");
    EXPECT_EQ(growing.lines.back(), "ERKEK BÜYÜK IRK");
    EXPECT_EQ(growing.lines[3], "CANLI AĞIRLIK ARTIŞI (g/gün): 700.00");
    const auto heifer = nrc89RequirementSet(computeNrc89(growingInputs()));
    EXPECT_EQ(heifer.rows[8].lower, "    799.463");
    // 42.4 units per kg of live weight x 300 kg.
    EXPECT_EQ(heifer.rows[13].lower, "  12720.000");

    const auto bull = nrc89RequirementSet(computeNrc89(bullInputs()));
    // One row fewer than the cow: the bull has NE_Y in place of NE_L and no DCAD row.
    EXPECT_EQ(rowNames(bull.rows),
              (std::vector<std::string>{"KMT", "KM", "TSBM", "ME_RU", "NE_Y", "ADF", "NDF", "HP", "RDP",
                                        "RUP", "KALSIYUM", "FOSFOR", "VIT-A", "VIT-D"}));
    EXPECT_EQ(bull.lines, (std::vector<std::string>{"TİPİ: ERGİN BOĞA", "ENERJİ KONS.(Yed./NRC Tah.): 1.00",
                                                    "CANLI AĞIRLIK (Kg): 800.00"}));
}

// Compares whole reports with stored texts. The fixed clock keeps the date and time in them from
// changing between runs, and the line count is checked apart so that a lost or added line is named
// before the full comparison.
TEST(Nrc89Report, GoldenReports) {
    struct Case {
        Nrc89Inputs in;
        Nrc89ReportKind kind;
        const char* file;
        std::size_t lines;
    };
    const Case cases[] = {
        {growingInputs(), Nrc89ReportKind::Summary, "nrc89_growing_summary.txt", 34},
        {cowInputs(), Nrc89ReportKind::Detailed, "nrc89_cow_detailed.txt", 35 + 59},
        {bullInputs(), Nrc89ReportKind::Detailed, "nrc89_bull.txt", 32},  // always the summary
    };
    for (const auto& c : cases) {
        const std::string text = nrc89Report(computeNrc89(c.in), c.kind, test::fixedReportClock());
        const auto lines = test::modelReportLines(text);
        EXPECT_EQ(lines.size(), c.lines) << c.file;
        // The closing mark sits in the middle of a line of 100 characters: 49 + 2 + 49.
        EXPECT_EQ(lines.back(), std::string(49, ' ') + "<>" + std::string(49, ' '));
        test::expectGolden(text, c.file, "nutrition");
    }
}

// Uses the underfed cow because her weight change is computed, so the report must print the result
// of the run and not the empty input.
TEST(Nrc89Report, CowLines) {
    auto underfed = cowInputs();
    underfed.nIntakeStatus = 2;
    underfed.nEnergyCoverRatio = 0.7;
    const auto lines = test::modelReportLines(
        nrc89Report(computeNrc89(underfed), Nrc89ReportKind::Summary, test::fixedReportClock()));
    // Matches the start of a line only, so padding or text to the right of the expected part does
    // not matter, but the indent does.
    const auto has = [&lines](const std::string& text) {
        for (const auto& l : lines)
            if (l.starts_with(text)) return true;
        return false;
    };
    EXPECT_TRUE(has("       LAKTASYONDA AĞIRLIK DEĞİŞİMİ (Kg): -1.938"));
    EXPECT_TRUE(has("       YEMDE NE_L/İHTİYAÇ NE_L ORANI: 0.70"));
    EXPECT_TRUE(has("       LAKTASYON SAYISI:  3"));
    // The label fills 45 characters, the value starts in column 53.
    EXPECT_TRUE(has("       NET ENERJİ LAKTASYON (NE_L):                 22.24 Mcal & Mcal/Kg  1.67"));
    // This row has a unit but no daily value: 38 of the blanks fill its label to 45 characters,
    // the other 9 stand where a value would be.
    EXPECT_TRUE(has("       RUP/PT:" + std::string(47, ' ') + " %PT "));
}

// Dialogs that answer from a script and record what they were given.
class ScriptedNrc89Dialogs : public Nrc89Dialogs {
  public:
    // The answer to the type dialog: the animal's number, 1 growing, 2 cow, 3 bull, and the report
    // kind. Number 0 is a cancel.
    TypeChoice type;
    // The answer to the animal dialog; left empty, it acts as a cancel.
    std::optional<std::vector<std::string>> items;
    // -1 means the type dialog was never shown, which 0 could not tell, as a run without any
    // record offers 0.
    int preselected = -1;
    std::vector<std::string> remembered;
    bool askedAnimal = false;
    TypeChoice chooseType(ModelMode, int pre) override {
        preselected = pre;
        return type;
    }
    // Keeps the texts the run offered as a starting point, so that a test can see which record
    // they came from.
    std::optional<std::vector<std::string>> describeAnimal(Nrc89Animal,
                                                           const std::vector<std::string>& rem) override {
        askedAnimal = true;
        remembered = rem;
        return items;
    }
};

// The cow of cowInputs() as dialog texts: energy concentration ratio, weight, milk, fat, days
// pregnant, parity, cover ratio, weight change, intake state. The two blanks are the fields state
// 1 does not read. Both forms give the same 31.778 Mcal, so change them together.
const std::vector<std::string> kCowItems{"1.00", "600.00", "30.00", "4.00", "0", "3", "", "", "1"};

// Everything a run needs, kept in one place for a test. The report output is built from the
// prompter, the last report and the temporary directory, and members are initialised in the order
// they are declared, so it must stay below them. Opening the pad only raises a counter.
struct RunFixture {
    test::TempDir root;
    test::ScriptedPrompter prompter;
    LastReport last;
    int padOpened = 0;
    RationProblem problem;
    ReportModelInputs reportInputs;
    ModelReportOutput report{prompter, last, root.path(), [this] { ++padOpened; }, test::fixedReportClock};
};

// Follows one cow through the whole path: the run returns rows with her record attached, the
// transfer writes both into the ration, and the next run reads the record back as its starting
// point.
TEST(Nrc89Run, RowsModeRecordsTheModelAndRemembersInputs) {
    RunFixture f;
    ScriptedNrc89Dialogs dialogs;
    dialogs.type = {2, Nrc89ReportKind::Summary};
    dialogs.items = kCowItems;
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runNrc89(context, dialogs);
    ASSERT_TRUE(set);
    // Nothing is remembered yet, and in rows mode that means no preselected type; report mode
    // offers type 1 instead.
    EXPECT_EQ(dialogs.preselected, 0);
    EXPECT_EQ(set->rows[4].lower, "     31.778");
    EXPECT_EQ(f.padOpened, 0);
    // The rows carry the cow's record; the ration takes it with them, not before.
    ASSERT_TRUE(set->record);
    EXPECT_EQ(*set->record, ModelRecord(Nrc89Record{2, kCowItems}));
    EXPECT_EQ(f.problem.modelInputs(), ModelInputs{});
    EXPECT_FALSE(f.problem.lModelInputsChanged());

    // The transfer into a ration with two nutrient rows replaces them with this model's rows.
    test::ScriptedPrompter answers({Answer::Yes});
    // The scripted Yes answers the question about replacing the ration's own rows.
    const auto moved = transferRequirements(f.problem, RequirementModelId::NrcDairy1989, *set, answers);
    EXPECT_TRUE(moved.replaced);
    EXPECT_EQ(f.problem.nutrientCount(), 15u);
    EXPECT_EQ(f.problem.nutrientCell(0, NutrientColumn::Fixed), "     19.636");
    EXPECT_EQ(f.problem.nutrientNames()[13], "VIT-A");
    // The nine description lines of a cow travel with her rows.
    EXPECT_EQ(f.problem.animalDesc().size(), 9u);
    EXPECT_EQ(f.problem.modelInputs().cRequirementSystem, "NRC_DC_89");
    EXPECT_EQ(f.problem.modelInputs().nNrc89AnimalType, 2);
    // The inputs are held by type, counted from 0: the cow, type 2, is at index 1.
    EXPECT_EQ(f.problem.modelInputs().aNrc89Inputs[1], kCowItems);
    EXPECT_TRUE(f.problem.lModelInputsChanged());

    // The next run starts from the transferred type and texts.
    runNrc89(context, dialogs);
    EXPECT_EQ(dialogs.preselected, 2);
    EXPECT_EQ(dialogs.remembered, kCowItems);
}

// The record must come back from the file text for text, blanks included, since the dialog starts
// from these texts and not from numbers.
TEST(Nrc89Run, RememberedInputsSurviveASaveAndLoad) {
    RunFixture f;
    f.problem.setNutrientSystem(NutrientSystem::Base);
    ScriptedNrc89Dialogs dialogs;
    dialogs.type = {2, Nrc89ReportKind::Summary};
    dialogs.items = kCowItems;
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runNrc89(context, dialogs);
    ASSERT_TRUE(set);
    ASSERT_TRUE(
        transferRequirements(f.problem, RequirementModelId::NrcDairy1989, *set, f.prompter).transferred);
    ASSERT_TRUE(test::saveRationAs(f.root / "R.RVD", f.problem, f.prompter));

    RationProblem back;
    // The ration read back is set to the same nutrient system as the one that was saved.
    back.setNutrientSystem(NutrientSystem::Base);
    RationFile file;
    std::string error;
    ASSERT_TRUE(file.open(f.root / "R.RVD", error)) << error;
    ASSERT_TRUE(APRODIZOLUSTUR(file, back, f.prompter).IRET);
    EXPECT_EQ(back.modelInputs().cRequirementSystem, "NRC_DC_89");
    EXPECT_EQ(back.modelInputs().nNrc89AnimalType, 2);
    EXPECT_EQ(back.modelInputs().aNrc89Inputs[1], kCowItems);
    EXPECT_EQ(back.nutrientCell(4, NutrientColumn::Lower), "     31.778");

    // This context holds the loaded ration, so what the dialogs are offered can only have come
    // from the file.
    ModelRunContext again{back, ModelMode::Rows, f.report, f.reportInputs};
    runNrc89(again, dialogs);
    EXPECT_EQ(dialogs.preselected, 2);
    EXPECT_EQ(dialogs.remembered, kCowItems);
}

// A cow transferred, then the report of another cow of the same type: the report keeps its cow as its own
// and leaves the ration's record, its bytes in the file and its changed flag as they were.
TEST(Nrc89Run, AReportLeavesTheTransferredAnimalWhole) {
    RunFixture f;
    f.problem.setNutrientSystem(NutrientSystem::Base);
    ScriptedNrc89Dialogs dialogs;
    dialogs.type = {2, Nrc89ReportKind::Summary};
    dialogs.items = kCowItems;
    ModelRunContext rows{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    const auto set = runNrc89(rows, dialogs);
    ASSERT_TRUE(set);
    ASSERT_TRUE(
        transferRequirements(f.problem, RequirementModelId::NrcDairy1989, *set, f.prompter).transferred);
    const std::filesystem::path file = f.root / "R.RVD";
    // Saving clears the changed flags, so a flag found set further down would be the report's
    // doing.
    ASSERT_TRUE(test::saveRationAs(file, f.problem, f.prompter));
    // A copy, taken before the report runs, so that the later comparison is not of the record with
    // itself.
    const ModelInputs transferred = f.problem.modelInputs();

    std::vector<std::string> reported = kCowItems;
    // Only the weight differs, which is enough to tell the reported cow from the transferred one.
    reported[1] = "700.00";
    dialogs.items = reported;
    ModelRunContext report{f.problem, ModelMode::Report, f.report, f.reportInputs};
    // Report mode returns no rows even when it succeeds; the opened pad is the sign that it ran.
    EXPECT_FALSE(runNrc89(report, dialogs));
    EXPECT_EQ(f.padOpened, 1);
    EXPECT_EQ(dialogs.remembered, kCowItems);  // the report started from the ration's cow
    EXPECT_EQ(f.problem.modelInputs(), transferred);
    EXPECT_FALSE(f.problem.anyDataChanged());

    // Each dialog offers the animal of its own kind first, then the other kind's, else its defaults.
    struct Case {
        ModelMode mode;
        int type;
        std::vector<std::string> offered;
    };
    // For the cow each kind finds its own animal. Types 1 and 3 were not described in either kind,
    // so nothing is offered for them.
    const Case cases[] = {{ModelMode::Rows, 2, kCowItems},
                          {ModelMode::Report, 2, reported},
                          {ModelMode::Rows, 1, {}},
                          {ModelMode::Report, 3, {}}};
    // A cancelled run stores nothing, so the cases do not affect one another and their order is
    // free.
    dialogs.items.reset();  // each dialog is cancelled
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + std::to_string(c.type));
        dialogs.type = {c.type, Nrc89ReportKind::Summary};
        ModelRunContext context{f.problem, c.mode, f.report, f.reportInputs};
        EXPECT_FALSE(runNrc89(context, dialogs));
        // The rows dialog preselects the ration's type; the report dialog starts at type 1 even
        // after a report on a cow.
        EXPECT_EQ(dialogs.preselected, c.mode == ModelMode::Rows ? 2 : 1);
        EXPECT_EQ(dialogs.remembered, c.offered);
    }

    // Saved again with another change, the file still holds the transferred cow.
    f.problem.markChanged(ProblemPart::Params);
    ASSERT_TRUE(test::saveRationAs(file, f.problem, f.prompter));
    const auto lines = test::rationFileLines(file);
    ASSERT_FALSE(lines.empty());
    // System, type and the nine items, each followed by a comma; the blank cover ratio and weight
    // change show as commas in a row. The weight is 600, not the reported 700.
    EXPECT_EQ(lines.back(), "NRC_DC_89,2,1.00,600.00,30.00,4.00,0,3,,,1,");
}

// A ration started from the nutrient picker labels its intake row "Kg/Kg": the model's intake reaches it
// by name, with the model's daily unit, and the notice says so. A shipped sample's intake row, already
// daily, takes its limit as it always did.
TEST(Nrc89Rows, TheIntakeRowTakesTheModelsIntakeByName) {
    const auto set = nrc89RequirementSet(computeNrc89(cowInputs()));
    // Only some of the model's rows have a counterpart here, and the intake row carries a unit
    // that does not match the model's.
    RationProblem picked(test::nutrientRation(
        {{"KMT", "Kg/Kg"}, {"KM", "%"}, {"NE_L", "Mcal/Gün"}, {"HP", "g/Gün"}, {"KALSIYUM", "g/Gün"}}));
    test::ScriptedPrompter prompter;
    auto out = transferRequirements(picked, RequirementModelId::NrcDairy1989, set, prompter);
    ASSERT_TRUE(out.transferred);
    EXPECT_EQ(picked.nutrientCell(0, NutrientColumn::Fixed), "     19.636");
    EXPECT_EQ(picked.nutrientUnits()[0], "Kg/Gün");
    EXPECT_EQ(trimText(picked.nutrientCell(0, NutrientColumn::Unit)), "Kg/Gün");
    // Rows the ration has no place for are listed in the result; the intake must not be among them
    // despite its different unit.
    for (const auto& row : out.unplaced) EXPECT_NE(trimText(row.name), "KMT");
    ASSERT_FALSE(prompter.messages.empty());
    // A search that may only match at position 0: the notice has to open with this text, and more
    // may follow.
    EXPECT_EQ(prompter.last().text.rfind(std::string(kIntakeGiven) + "\nKMT: Kg/Kg → Kg/Gün", 0), 0u)
        << prompter.last().text;

    RationFile file;
    std::string error;
    ASSERT_TRUE(
        file.open(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "Data" / "ÖRNEK SÜT RASYONU.RVD", error))
        << error;
    RationProblem sample;
    ASSERT_TRUE(APRODIZOLUSTUR(file, sample, prompter).IRET);
    const auto k = sample.nutrientPosition("KMT");
    ASSERT_TRUE(k);
    // Copied before the transfer, to show afterwards that a unit that was already daily is left as
    // it was.
    const std::string unit = sample.nutrientUnits()[*k];
    test::ScriptedPrompter sampleAnswers({Answer::Yes});
    out = transferRequirements(sample, RequirementModelId::NrcDairy1989, set, sampleAnswers);
    ASSERT_TRUE(out.transferred);
    EXPECT_EQ(unit, "Kg/Gün");
    EXPECT_EQ(sample.nutrientUnits()[*k], unit);
    EXPECT_EQ(sample.nutrientCell(*k, NutrientColumn::Fixed), "     19.636");
    // With no unit changed there is nothing to announce, so the notice must not appear in any
    // message.
    for (const auto& m : sampleAnswers.messages) EXPECT_EQ(m.text.find(kIntakeGiven), std::string::npos);
}

// Cancels once in each dialog: type 0 ends the run before the animal is asked for, while type 1
// goes on to the animal dialog, whose unset items cancel there. Neither may leave a trace in the
// ration.
TEST(Nrc89Run, CancelChangesNothing) {
    for (const bool cancelType : {true, false}) {
        RunFixture f;
        ScriptedNrc89Dialogs dialogs;
        dialogs.type = {cancelType ? 0 : 1, Nrc89ReportKind::Summary};
        ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
        EXPECT_FALSE(runNrc89(context, dialogs));
        EXPECT_EQ(dialogs.askedAnimal, !cancelType);
        EXPECT_TRUE(f.problem.modelInputs().cRequirementSystem.empty());
        EXPECT_EQ(f.problem.modelInputs().nNrc89AnimalType, 0);
        EXPECT_FALSE(f.problem.lModelInputsChanged());
    }
}

TEST(Nrc89Run, ReportModeWritesTheReportAndOpensThePad) {
    RunFixture f;
    ScriptedNrc89Dialogs dialogs;
    dialogs.type = {3, Nrc89ReportKind::Summary};
    dialogs.items = std::vector<std::string>{"1.00", "800.00"};
    ModelRunContext context{f.problem, ModelMode::Report, f.report, f.reportInputs};
    EXPECT_FALSE(runNrc89(context, dialogs));
    EXPECT_EQ(dialogs.preselected, 1);
    EXPECT_EQ(f.padOpened, 1);
    // Same stored text as the report test uses for bullInputs(): the texts 1.00 and 800.00
    // describe that same bull.
    test::expectGolden(f.last.cLastReportText, "nrc89_bull.txt", "nutrition");
    // A report run keeps the inputs as its own and leaves the ration alone.
    EXPECT_EQ(f.reportInputs.aNrc89Inputs[2], (std::vector<std::string>{"1.00", "800.00"}));
    EXPECT_EQ(f.problem.modelInputs(), ModelInputs{});
    EXPECT_FALSE(f.problem.lModelInputsChanged());

    // A required input left 0 computes nothing.
    dialogs.items = std::vector<std::string>{"1.00", ""};
    EXPECT_FALSE(runNrc89(context, dialogs));
    EXPECT_EQ(f.padOpened, 1);
}

// Each field's range, reached at both ends and refused one step past them, by type; a cow giving milk
// has a fat test of 1.5 % at least, and items past a range compute nothing however they reach the run.
// Each field of each type at both ends of its range in the table and one step past them: the ends are
// taken, the steps past refused (the parity above its top is capped instead, when its field is left).
TEST(Nrc89Run, FieldRangesByType) {
    using enum Nrc89Animal;
    std::size_t checked = 0;
    for (const Nrc89Animal type : {Growing, Cow, Bull}) {
        for (const NumberFieldRule& rule : nrc89FieldRules(type)) {
            // One unit of the last decimal the field shows, 0.01 for two decimals: the smallest
            // step past an end that can be typed.
            const double step = std::pow(10.0, -static_cast<double>(rule.decimals));
            for (const double v : {rule.low - step, rule.low, rule.high, rule.high + step}) {
                const std::string text = formatFixed(v, rule.decimals);
                // The tolerance absorbs rounding in the computed steps; it is far smaller than any
                // step, so it cannot let a value past the end count as inside.
                const bool inside = v >= rule.low - 1e-9 && v <= rule.high + 1e-9;
                const std::string left = leaveNumberField(rule, text);
                if (rule.capAtHigh && v > rule.high) {
                    EXPECT_EQ(left, formatFixed(rule.high, rule.decimals));
                }
                // A message is due only when the value is out of range and leaving the field kept
                // it. A capped value has already been replaced by the top of the range and so
                // passes.
                EXPECT_EQ(numberFieldRangeMessage(rule, left).has_value(), !inside && left == text)
                    << rule.caption << " " << text;
                ++checked;
            }
        }
    }
    // Four values for each number field: 3 for growing animals, 8 for cows, 2 for bulls, 52 in
    // all. An empty or shortened rule list would otherwise pass unnoticed.
    EXPECT_EQ(checked, 4u * (3 + 8 + 2));

    const struct {
        const char* milk;
        const char* fat;
        bool refused;
    } fats[] = {{"30.00", "1.49", true},
                {"30.00", "1.50", false},
                {"30.00", "0.00", true},
                {"0.00", "0.00", false},
                {"0.01", "5.50", false}};
    // The fat test depends on the milk: 0 fat is refused with 30 kg of milk but accepted without
    // milk. The other items stay valid, so any problem reported must be item 3, the fat, counted
    // from 0.
    for (const auto& c : fats) {
        std::vector<std::string> items = kCowItems;
        items[2] = c.milk;
        items[3] = c.fat;
        const auto problem = nrc89ItemsProblem(Cow, items);
        EXPECT_EQ(problem.has_value(), c.refused) << c.milk << " " << c.fat;
        if (problem) {
            EXPECT_EQ(problem->item, 3u);
            EXPECT_EQ(problem->message,
                      "Süt yağ testi 1.50 ile 5.50 arasında olmalıdır (süt verimi girildiğinde)!");
        }
    }
    RunFixture f;
    ScriptedNrc89Dialogs dialogs;
    dialogs.type = {2, Nrc89ReportKind::Summary};
    dialogs.items = kCowItems;
    (*dialogs.items)[3] = "0.50";
    // The scripted dialog returns the fat of 0.50 without any field check, so it is the run itself
    // that has to refuse it.
    ModelRunContext context{f.problem, ModelMode::Rows, f.report, f.reportInputs};
    EXPECT_FALSE(runNrc89(context, dialogs));
    EXPECT_NE(f.problem.modelInputs().cRequirementSystem, "NRC_DC_89");
}

TEST(Nrc89Run, ItemsToInputs) {
    // The texts give both a cover ratio and a weight change, but state 2, the last item, lets only
    // the ratio through.
    const auto cow = nrc89InputsFromItems(
        Nrc89Animal::Cow, {"1.00", "600.00", "30.00", "4.00", "215", "2", "0.80", "0.50", "2"});
    EXPECT_DOUBLE_EQ(cow.nEnergyCoverRatio, 0.8);
    EXPECT_DOUBLE_EQ(cow.nWeightChange, 0);  // only in intake state 3
    EXPECT_DOUBLE_EQ(cow.nDaysPregnant, 215);
    EXPECT_EQ(cow.nParity, 2);
    // Only two of the items are there. The missing class reads as 0, which makes the animal
    // incomplete, so a short record computes nothing.
    const auto growing = nrc89InputsFromItems(Nrc89Animal::Growing, {"1,00", "300"});  // a damaged record
    EXPECT_DOUBLE_EQ(growing.nEnergyConcRatio, 1.0);
    EXPECT_EQ(growing.nSexSizeClass, 0);
    EXPECT_FALSE(nrc89InputsComplete(growing));
}

// The items written for a described animal are those its dialog gives at OK, and read back the same.
TEST(Nrc89Run, InputsToItemsAndBack) {
    Nrc89Inputs cow;
    cow.nAnimalType = Nrc89Animal::Cow;
    cow.nLiveWeight = 600;
    cow.nMilkYield = 30;
    cow.nMilkFat = 3.5;
    cow.nParity = 3;
    cow.nWeightChange = 0.4;  // not the chosen intake state: its field stays empty
    EXPECT_EQ(nrc89ItemsFromInputs(cow),
              (std::vector<std::string>{"1.00", "600.00", "30.00", "3.50", "0", "3", "", "", "1"}));
    // No type is set, so this relies on growing being the default; under another type the gain and
    // class would be lost on the way back.
    Nrc89Inputs growing;
    growing.nLiveWeight = 400;
    growing.nDailyGain = 1000;
    growing.nSexSizeClass = 3;
    Nrc89Inputs bull;
    bull.nAnimalType = Nrc89Animal::Bull;
    bull.nLiveWeight = 900;
    EXPECT_EQ(nrc89ItemsFromInputs(bull), (std::vector<std::string>{"1.00", "900.00"}));
    // The weight change is left out of the comparison on purpose: the cow's 0.4 is not written in
    // state 1, so it cannot come back.
    for (const Nrc89Inputs& in : {cow, growing, bull}) {
        const Nrc89Inputs back = nrc89InputsFromItems(in.nAnimalType, nrc89ItemsFromInputs(in));
        EXPECT_DOUBLE_EQ(back.nLiveWeight, in.nLiveWeight);
        EXPECT_DOUBLE_EQ(back.nDailyGain, in.nDailyGain);
        EXPECT_DOUBLE_EQ(back.nMilkFat, in.nMilkFat);
        EXPECT_EQ(back.nSexSizeClass, in.nSexSizeClass);
        EXPECT_EQ(back.nParity, in.nParity);
        EXPECT_TRUE(nrc89InputsComplete(back));
    }
}

}  // namespace
}  // namespace navo
