// The model reports' number fields hold what the models give: the NRC 2001 requirement and evaluation
// reports, the NRC 2000 beef report and the NASEM report print no asterisks for the test animals, a cow
// deep in negative energy balance, and every number of their dialogs at the ends of its range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_report_text.h"
#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/nrc/beef_pages.h"
#include "core/nutrition/nrc/beef_report.h"
#include "core/nutrition/nrc/nrc2001_evaluation_report.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "core/nutrition/nrc/nrc2001_report.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/nutrition/nrc/nrc_sample_ration.h"
#include "core/nutrition/nrc/nrc_sample_run.h"
#include "nasem/nasem_four_animals.h"
#include "nrc/nrc2001_rations.h"
#include "support/calendar_time.h"
#include "support/report_lines.h"

namespace navo {
namespace {

std::tm fixedTime() {
    return test::calendarTime(2026, 12, 12, 9, 5, 7);
}

// The lines of `text` with a number too wide for its field, which prints as asterisks. A lone "*"
// right after a figure or a word ("162.1*", "MHP*") and a footnote's leading "* " are the reports' own
// marks; so are the asterisks of the lines that start with a `noValue` label, where the report shows a
// value that does not exist.
std::string overflowLines(const std::string& text, const std::vector<std::string_view>& noValue = {}) {
    std::string found;
    for (const std::string& line : test::linesOf(text)) {
        if (std::ranges::any_of(
                noValue, [&line](std::string_view label) { return trimBlanks(line).starts_with(label); }))
            continue;
        for (std::size_t i = line.find('*'); i != std::string::npos; i = line.find('*', i + 1)) {
            const char before = i > 0 ? line[i - 1] : ' ';
            const char after = i + 1 < line.size() ? line[i + 1] : ' ';
            const bool mark = before != '*' && after != '*' &&
                              (std::isalnum(static_cast<unsigned char>(before)) || before == ')' ||
                               (line.find_first_not_of(' ') == i && after == ' '));
            if (!mark) {
                found += std::string(trimBlanks(line)) + "\n";
                break;
            }
        }
    }
    return found;
}

// ---- NRC 2001

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;

// The dialog's pages for a 600 kg Holstein of 48 months: a cow in day 140 of her third lactation with
// 30 kg milk, a dry cow 250 days pregnant, a 12-month heifer of 320 kg gaining 800 g, or a 45 kg calf
// at 8 °C gaining 500 g.
Nrc2001PageValues nrc2001Pages(Nrc2001Animal type) {
    auto v = nrc2001DefaultPages();
    v[0][P1::Age] = "48";
    v[0][P1::Weight] = "600";
    v[0][P1::DaysPregnant] = "0";
    v[0][P1::DaysInMilk] = "140";
    v[0][P1::Lactation] = "3";
    v[1][P2::MatureFromBreed] = ".T.";
    v[1][P2::BirthFromMature] = ".T.";
    v[1][P2::MilkYield] = "30.0";
    v[1][P2::MilkFat] = "3.50";
    v[1][P2::MilkProtein] = "3.20";
    v[1][P2::MilkLactose] = "4.80";
    v[2][P3::Distance] = "500";
    v[2][P3::Trips] = "2";
    v[2][P3::Fat] = "3.00";
    switch (type) {
        case Nrc2001Animal::LactatingCow:
            break;
        case Nrc2001Animal::DryCow:
            v[0][P1::Type] = "2";
            v[0][P1::DaysPregnant] = "250";
            break;
        case Nrc2001Animal::ReplacementHeifer:
            v[0][P1::Type] = "3";
            v[0][P1::Age] = "12";
            v[0][P1::Weight] = "320";
            v[0][P1::DaysPregnant] = "100";
            v[0][P1::Gain] = "800";
            break;
        case Nrc2001Animal::YoungCalf:
            v[0][P1::Type] = "4";
            v[0][P1::CalfWeight] = "45.0";
            v[0][P1::CalfTemperature] = "8.0";
            v[0][P1::Gain] = "500";
            break;
    }
    return v;
}

// The sample window's ration for the animal: a calf's milk replacer and ground corn, the others' corn
// silage, alfalfa, corn, soybean meal, limestone and salt; scaled to `dmi` kg DM.
std::vector<Nrc2001Feed> nrc2001Ration(Nrc2001Animal type, double dmi) {
    std::vector<Nrc2001Feed> feeds;
    if (type == Nrc2001Animal::YoungCalf)
        feeds = {test::milkReplacer(0.5, 9), test::shipped("Corn grain dry, medium grind", 0.3, 2.1)};
    else
        feeds = {test::shipped("Corn silage, typical", 9, 0.35),
                 test::shipped("Alfalfa meal", 4, 1.2),
                 test::shipped("Corn grain dry, medium grind", 5, 2.1),
                 test::shipped("Soybean meal, solvent 48CP", 2.5, 4.4),
                 test::shipped("Limestone", 0.15, 0.5),
                 test::shipped("Sodium chloride (salt)", 0.1, 0.8)};
    double total = 0;
    for (const auto& f : feeds) total += f.KGDM;
    for (auto& f : feeds) f.KGDM *= dmi / total;
    return feeds;
}

// The evaluation of the animal the pages describe on its ration at `dmi` kg DM.
Nrc2001Evaluation nrc2001EvaluatedOn(const Nrc2001PageValues& pages, double dmi) {
    const SampleAnimal sample = sampleAnimalFromPages(pages);
    auto animal = nrc2001AnimalFromArray(sample.data);
    if (!std::holds_alternative<Nrc2001AnimalDescription>(animal)) {
        ADD_FAILURE() << std::get<Nrc2001EvalFailure>(animal).message;
        return {};
    }
    Nrc2001EvaluationInput in;
    in.animal = std::get<Nrc2001AnimalDescription>(animal);
    in.feeds = nrc2001Ration(*nrc2001PageAnimal(pages), dmi);
    for (const auto& f : in.feeds) in.nTotDM += f.KGDM;
    auto run = evaluateNrc2001(in);
    if (auto* failed = std::get_if<Nrc2001EvalFailure>(&run)) {
        ADD_FAILURE() << failed->message;
        return {};
    }
    return std::get<Nrc2001Evaluation>(std::move(run));
}

// The evaluation on as much of the ration as the animal eats: the intake the model predicts, as the
// window's intake estimate sets the amounts; a calf, for which none is predicted, gets 1.8 % of its
// weight, and more while that does not cover its maintenance (in the cold).
Nrc2001Evaluation nrc2001Evaluated(const Nrc2001PageValues& pages) {
    if (*nrc2001PageAnimal(pages) == Nrc2001Animal::YoungCalf) {
        double dmi = 0.018 * numberTextValue(pages[0][P1::CalfWeight]);
        Nrc2001Evaluation e = nrc2001EvaluatedOn(pages, dmi);
        for (int i = 0; i < 10 && !(e.calf.CalfNEg_Avail > 0); ++i) e = nrc2001EvaluatedOn(pages, dmi *= 1.5);
        return e;
    }
    const Nrc2001Evaluation e = nrc2001EvaluatedOn(pages, 20.75);
    const double predicted = e.dietEvalOne.EvalDMIPred;
    return predicted > 0 ? nrc2001EvaluatedOn(pages, predicted) : e;
}

// The evaluation report with every section the window allows for the animal.
std::string nrc2001EvaluationText(const Nrc2001Evaluation& e, const Nrc2001PageValues& pages) {
    std::vector<int> sections;
    for (int s = 1; s <= 11; ++s)
        if (sampleSectionAllowed(e.animal.AnimalType, s)) sections.push_back(s);
    return REPORT(e, sampleAnimalFromPages(pages).lines, sections, false, fixedTime());
}

std::string nrc2001RequirementText(const Nrc2001PageValues& pages) {
    return nrc2001Report(computeNrc2001(nrc2001InputsFromPages(pages)), fixedTime());
}

TEST(ModelReportFit, Nrc2001ReportsOfTheSampleAnimalsAndADeepNegativeBalance) {
    using enum Nrc2001Animal;
    struct Case {
        const char* what;
        Nrc2001Animal type;
        std::vector<std::pair<std::pair<int, std::size_t>, const char*>> changes;
        double dmi;  // 0: the predicted intake
    };
    const Case cases[] = {
        {"calf", YoungCalf, {}, 0.8},
        {"heifer", ReplacementHeifer, {}, 8.3},
        {"lactating cow", LactatingCow, {}, 20.75},
        {"dry cow", DryCow, {}, 12.45},
        {"heifer of 350 kg gaining 700 g",
         ReplacementHeifer,
         {{{0, P1::Weight}, "350"}, {{0, P1::Gain}, "700"}},
         0},
        {"cow of 600 kg with 30 kg milk", LactatingCow, {}, 0},
        // Early in her lactation, with 50 kg milk on 18 kg DM: about 15 Mcal NEl a day short.
        {"cow in deep negative balance",
         LactatingCow,
         {{{0, P1::DaysInMilk}, "20"}, {{1, P2::MilkYield}, "50.0"}, {{0, P1::Weight}, "650"}},
         18},
    };
    for (const Case& c : cases) {
        auto pages = nrc2001Pages(c.type);
        for (const auto& [where, text] : c.changes) pages[where.first][where.second] = text;
        const Nrc2001Evaluation e = c.dmi > 0 ? nrc2001EvaluatedOn(pages, c.dmi) : nrc2001Evaluated(pages);
        const std::string report = nrc2001EvaluationText(e, pages);
        EXPECT_EQ(overflowLines(report), "") << c.what;
        EXPECT_EQ(overflowLines(nrc2001RequirementText(pages)), "") << c.what;
        if (std::string(c.what) == "cow in deep negative balance") {
            const double balance = dietEvalCell(e.aDietEval, 3, 8).value_or(0);
            EXPECT_LT(balance, -14) << c.what;
            EXPECT_NE(report.find("Enerji dengesi (Mcal/Gün): " + numberText(balance, 7, 2)),
                      std::string::npos);
        }
    }
}

// A field's value as the dialog writes it when the focus leaves the field.
std::string fieldText(const NumberFieldRule& rule, double value) {
    return formatFixed(value, rule.decimals);
}

TEST(ModelReportFit, Nrc2001ReportsAtTheEndsOfEveryDialogRange) {
    using enum Nrc2001Animal;
    for (const Nrc2001FieldRange& field : nrc2001FieldRanges()) {
        for (Nrc2001Animal type : {LactatingCow, DryCow, ReplacementHeifer, YoungCalf}) {
            const char* key = type == YoungCalf           ? "Young Calf"
                              : type == ReplacementHeifer ? "Replacement Heifer"
                              : type == LactatingCow      ? "Lactating Cow"
                                                          : "Dry Cow";
            if (!nrc2001FieldUsed(field.use, key, true)) continue;
            for (double bound : {field.rule.low, field.rule.high}) {
                auto pages = nrc2001Pages(type);
                pages[static_cast<std::size_t>(field.page)][field.item] = fieldText(field.rule, bound);
                if (field.use == Nrc2001FieldUse::Grazing) pages[2][P3::Grazing] = ".T.";
                if (field.unlessTicked == 9) pages[1][P2::MatureFromBreed] = ".F.";
                if (field.unlessTicked == 11) pages[1][P2::BirthFromMature] = ".F.";
                if (field.unlessTicked == 25) pages[0][P1::GainFromModel] = ".F.";
                // A heifer is no heavier than her mature weight: at the top of her weight she grows into
                // a cow of 999 kg; at the foot of the mature weight she weighs no more than it.
                if (type == ReplacementHeifer && field.page == 0 && field.item == P1::Weight) {
                    pages[1][P2::MatureFromBreed] = ".F.";
                    pages[1][P2::MatureWeight] = "999";
                }
                if (type == ReplacementHeifer && field.unlessTicked == 9)
                    pages[0][P1::Weight] = fieldText(field.rule, std::min(bound, 320.0));
                const std::string what = field.rule.caption + " " + fieldText(field.rule, bound) + " " + key;
                const auto refusal = nrc2001CheckPages(pages);
                EXPECT_FALSE(refusal) << what << ": " << (refusal ? refusal->message : "");
                if (refusal) continue;
                EXPECT_EQ(overflowLines(nrc2001RequirementText(pages)), "") << what;
                // At the ends of the scale there is no lower or higher score to reach.
                std::vector<std::string_view> noScore;
                if (field.page == 0 && field.item == P1::Condition)
                    noScore = {"Bir KS azalış için gerekli enerji", "Bir KS artış için gerekli enerji"};
                EXPECT_EQ(overflowLines(nrc2001EvaluationText(nrc2001Evaluated(pages), pages), noScore), "")
                    << what;
            }
        }
    }
}

// ---- NRC 2000 beef

// The pages of a 350 kg steer gaining 1.2 kg to 550 kg on a 70 % TDN diet, or of a 550 kg Angus cow of
// five years, 180 days pregnant, 56 days in milk; grazing 10 ha of 1000 kg DM/ha with 10 others.
BeefPageValues beefPages(BeefAnimal type) {
    BeefPageValues v;
    v.type = type;
    v.pages = {std::vector<std::string>{"10", "2", "350.0", "5", "550.0", "1.2", "1", ".T.", ".F.", ".F.",
                                        "1", "1", "1"},
               std::vector<std::string>{"1", ".F.", ".T.", "1", "10", "1000", "60", "3", "3", "1", "100",
                                        "70", "10"},
               std::vector<std::string>{"1", "20", "20", "1", "1", "1", "1", "1", "1"},
               {}};
    if (beefHasPage4(type)) {
        v.pages[0] = {"60", "4", "550.0", "5", "550.0", "0.0", "1", ".T.", ".F.", ".F.", "1", "1", "1"};
        v.pages[3] = {"180", "56", "3", "8.00", "8.0", "30", "4.01", "3.40", "8.30", "15", "12.00", "31.00"};
    }
    return v;
}

TEST(ModelReportFit, BeefReportsAtTheEndsOfEveryDialogRange) {
    const std::vector<std::pair<int, std::vector<std::size_t>>> fields = {
        {1, {kP1Age, kP1LiveWeight, kP1Condition, kP1MatureWeight, kP1Gain}},
        {2, {kP2PastureArea, kP2ForageMass, kP2PastureTdn, kP2GrazingDays, kP2GrazingAnimals}},
        {3, {kP3Wind, kP3Temperature, kP3PrevMonthTemp}},
        {4,
         {kP4DaysPregnant, kP4DaysInMilk, kP4Lactations, kP4PeakMilk, kP4PeakWeek, kP4LactationLength,
          kP4MilkFat, kP4MilkProtein, kP4MilkSnf, kP4BreedingAge, kP4CalvingInterval, kP4CalfBirthWeight}}};
    for (BeefAnimal type : {BeefAnimal::GrowFinish, BeefAnimal::LactatingCow, BeefAnimal::DryCow,
                            BeefAnimal::BreedingHeifer, BeefAnimal::BreedingBull}) {
        const std::string kind = kBeefTypeCaptions[static_cast<std::size_t>(type) - 1];
        for (const auto& [page, items] : fields) {
            if (page == 4 && !beefHasPage4(type)) continue;
            for (std::size_t item : items) {
                if (!beefFieldRead(type, page, item, true)) continue;
                const NumberFieldRule rule = beefFieldRule(type, page, item);
                ASSERT_LT(rule.high, 1e9) << "page " << page << " item " << item << " has no upper bound";
                for (double bound : {rule.low, rule.high}) {
                    BeefPageValues v = beefPages(type);
                    v.pages[static_cast<std::size_t>(page - 1)][item] = fieldText(rule, bound);
                    EXPECT_EQ(overflowLines(beefReport(computeBeef(beefInputsFromPages(v)), fixedTime())), "")
                        << rule.caption << " " << fieldText(rule, bound) << " " << kind;
                }
            }
        }
        // The values typed into the lists.
        for (BeefList list : {BeefList::DietTdn, BeefList::NemAdjust, BeefList::NegAdjust, BeefList::DietEndf,
                              BeefList::HairDepth}) {
            const NumberFieldRule rule = beefListRule(list);
            for (double bound : {rule.low, rule.high}) {
                BeefPageValues v = beefPages(type);
                const std::string text = fieldText(rule, bound);
                switch (list) {
                    case BeefList::DietTdn:
                        v.pages[1][kP2DietTdn] = text;
                        break;
                    case BeefList::NemAdjust:
                        v.nemAdjustText = text;
                        break;
                    case BeefList::NegAdjust:
                        v.negAdjustText = text;
                        break;
                    case BeefList::DietEndf:
                        v.dietEndfText = text;
                        break;
                    case BeefList::HairDepth:
                        v.hairDepthText = text;
                        break;
                }
                EXPECT_EQ(overflowLines(beefReport(computeBeef(beefInputsFromPages(v)), fixedTime())), "")
                    << rule.caption << " " << text << " " << kind;
            }
        }
    }
}

// ---- NASEM 2021

using Nc = NasemControl;

const std::vector<Nc> kNasemNumberBoxes = {Nc::SLE_MWEIGHT,  Nc::SLE_AGE,
                                           Nc::SLE_BWEIGHT,  Nc::SLE_CSCORE,
                                           Nc::SLE_PFPARITY, Nc::SLE_DIMILK,
                                           Nc::SLE_FCALAGE,  Nc::SLE_DPREGNANT,
                                           Nc::SLE_TEMP,     Nc::SLE_DFPMILKING,
                                           Nc::SLE_OWTRIP,   Nc::SLE_CBWEIGHT,
                                           Nc::SLE_GRATE,    Nc::SLE_BRES_RRATE,
                                           Nc::SLE_MPROD,    Nc::SLE_TMILKED_PERDAY,
                                           Nc::SLE_MILKFAT,  Nc::SLE_CRUDEOREAL_PROT,
                                           Nc::SLE_MLACTOSE, Nc::SLE_CRUDEOREAL_PROT2};

void typeAndLeave(NasemAnimalForm& f, Nc box, const std::string& text) {
    f.type(box, text);
    f.leave(box);
}

// The whole NASEM report of every section of a run.
std::string nasemText(const NasemInput& in, std::string_view type) {
    auto run = runNasem(in);
    if (auto* failed = std::get_if<NasemFailure>(&run)) return "not run: " + failed->message + "**";
    return nasemReportText(buildNasemReport(std::get<NasemResult>(run)), {1, 2, 3, 4, 5, 6, 7, 8, 9}, type,
                           fixedTime());
}

TEST(ModelReportFit, NasemReportsOfTheDemoAnimalsAndADeepNegativeBalance) {
    const char* types[] = {"Süt Veren İnek", "Kurudaki İnek", "Düve", "Buzağı"};
    for (std::size_t a = 0; a < 4; ++a)
        EXPECT_EQ(overflowLines(nasemText(test::inputOf(test::fourAnimals()[a]), types[a])), "") << types[a];
    // The demo cow early in her lactation, giving 60 kg of milk on 10 kg of her ration.
    test::Animal cow = test::fourAnimals()[0];
    cow.lactDay = 20;
    cow.milk = 60;
    cow.intake = 10;
    const auto run = runNasem(test::inputOf(cow));
    ASSERT_TRUE(std::holds_alternative<NasemResult>(run));
    EXPECT_LT(std::get<NasemResult>(run).v.An_MEbal, -15);
    EXPECT_EQ(overflowLines(nasemText(test::inputOf(cow), types[0])), "");
}

TEST(ModelReportFit, NasemReportsAtTheEndsOfEveryDialogRange) {
    const char* types[] = {"Süt Veren İnek", "Kurudaki İnek", "Düve", "Buzağı"};
    for (std::size_t t = 0; t < 4; ++t) {
        const test::Animal animal = test::fourAnimals()[t];
        for (Nc box : kNasemNumberBoxes) {
            const NumberFieldRule rule = *NasemAnimalForm::rule(box, nasemStateName(types[t]));
            for (double bound : {rule.low, rule.high}) {
                // The demo animal of the type, in the dialog as the user describes it.
                NasemAnimalForm f;
                f.open();
                f.select(Nc::CB_ANITYPE, types[t]);
                const std::pair<Nc, double> described[] = {{Nc::SLE_AGE, animal.age / 30.4},
                                                           {Nc::SLE_BWEIGHT, animal.bw},
                                                           {Nc::SLE_DIMILK, animal.lactDay},
                                                           {Nc::SLE_DPREGNANT, animal.gestDay},
                                                           {Nc::SLE_TEMP, 15},
                                                           {Nc::SLE_GRATE, animal.frameGain},
                                                           {Nc::SLE_MWEIGHT, 700},
                                                           {Nc::SLE_CSCORE, 3},
                                                           {Nc::SLE_FCALAGE, 24},
                                                           {Nc::SLE_CBWEIGHT, 44},
                                                           {Nc::SLE_BRES_RRATE, 0.1},
                                                           {Nc::SLE_PFPARITY, 33}};
                for (const auto& [b, value] : described)
                    if (f.enabled(b)) typeAndLeave(f, b, formatFixed(value, 2));
                if (box == Nc::SLE_DFPMILKING || box == Nc::SLE_OWTRIP) {
                    f.click(Nc::RB_GRAZING);
                    typeAndLeave(f, Nc::SLE_DFPMILKING, "1");
                    typeAndLeave(f, Nc::SLE_OWTRIP, "2");
                }
                if (!f.enabled(box)) continue;
                const std::string what = rule.caption + " " + fieldText(rule, bound) + " " + types[t];
                typeAndLeave(f, box, fieldText(rule, bound));
                // A heifer is no heavier than her mature weight: the heaviest heifer is of a heavy breed, a
                // heifer of the lightest breed is light.
                if (box == Nc::SLE_BWEIGHT && bound > 700 && std::string(types[t]) == "Düve")
                    typeAndLeave(f, Nc::SLE_MWEIGHT, fieldText(rule, bound));
                if (box == Nc::SLE_MWEIGHT && bound < animal.bw && std::string(types[t]) == "Düve")
                    typeAndLeave(f, Nc::SLE_BWEIGHT, fieldText(rule, bound));
                const NasemFormCheck check = f.check();
                // While grazing, a distance or trip count of 0 is refused as empty: grazing needs both.
                if (!check.accepted && check.message.empty() && bound == 0 &&
                    (box == Nc::SLE_DFPMILKING || box == Nc::SLE_OWTRIP))
                    continue;
                ASSERT_TRUE(check.accepted) << what << ": " << check.message;
                NasemInput in = test::inputOf(animal);
                in.animal = f.toAnimalDescription();
                // The demo ration, eaten in proportion to the weight.
                in.intake = animal.intake * numberTextValue(f.text(Nc::SLE_BWEIGHT)) / animal.bw;
                EXPECT_EQ(overflowLines(nasemText(in, types[t])), "") << what;
            }
        }
    }
}

// The micro-mineral rows of the printed mineral table show a dash in exactly the columns the mineral has
// no value in, each dash inside its own 8-character column.
TEST(ModelReportFit, NasemMicroMineralDashesStandInTheirColumns) {
    const NasemReport report =
        buildNasemReport(std::get<NasemResult>(runNasem(test::inputOf(test::fourAnimals()[0]))));
    const auto lines = test::linesOf(nasemReportText(report, {7}, "Süt Veren İnek", fixedTime()));
    const std::map<std::string, std::set<std::size_t>> dashes = {{"S", {4, 7, 9, 10, 11, 12, 13}},
                                                                 {"Co", {9, 10, 11, 12, 13}},
                                                                 {"Cr", {3, 4, 5, 7, 8, 9, 10, 11, 12, 13}},
                                                                 {"Cu", {10}},
                                                                 {"Fe", {10}},
                                                                 {"I", {4, 7, 9, 10, 11, 12, 13}},
                                                                 {"Mn", {10}},
                                                                 {"Se", {4, 7, 9, 10, 11, 12}},
                                                                 {"Zn", {10}}};
    std::size_t seen = 0;
    for (const std::string& line : lines) {
        // A table line: 3 blanks, then 13 columns of 8 characters, one blank between them.
        if (line.size() < 3 + 8) continue;
        const std::string symbol = trimText(line.substr(3, 8));
        const auto it = dashes.find(symbol);
        if (it == dashes.end() || line.find_first_of("0123456789") == std::string::npos) continue;
        ++seen;
        std::set<std::size_t> found;
        for (std::size_t i = 3; i < line.size(); ++i) {
            if (line[i] != '-' ||
                (i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1]))))
                continue;
            const std::size_t offset = i - 3;
            EXPECT_NE(offset % 9, 8u) << symbol << ": a dash between two columns";
            found.insert(offset / 9 + 1);
        }
        EXPECT_EQ(found, it->second) << symbol;
    }
    EXPECT_EQ(seen, dashes.size());
}

}  // namespace
}  // namespace navo
