#include "core/nutrition/nrc/nrc2001_evaluation_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/ration/cell_text.h"
#include "nrc2001_cow.h"
#include "nrc2001_rations.h"
#include "support/calendar_time.h"
#include "support/report_lines.h"

namespace navo {
namespace {

using test::findLine;
using test::linesOf;
using test::shipped;

// A 600 kg Holstein cow in day 140 of her third lactation with 30 kg milk, as the window hands her over;
// the heifer and the dry cow are made from her.
std::vector<Nrc2001Element> animalArray(Nrc2001Animal type) {
    std::vector<Nrc2001Element> a = test::nrc2001CowArray();
    if (type == Nrc2001Animal::DryCow) {
        a[0] = std::string("Dry Cow");
        a[3] = std::string("250");
    } else if (type == Nrc2001Animal::ReplacementHeifer) {
        a.resize(25);
        a[0] = std::string("Replacement Heifer");
        a[1] = std::string("12");
        a[2] = std::string("320");
        a[3] = std::string("100");
        a[23] = std::string("800");
    }
    return a;
}

// The evaluation of the animal of `elements` on `share` of the cow's 20.75 kg ration.
Nrc2001Evaluation evaluated(const std::vector<Nrc2001Element>& elements, double share) {
    Nrc2001EvaluationInput in;
    in.feeds = {shipped("Corn silage, typical", 9, 0.35),
                shipped("Alfalfa meal", 4, 1.2),
                shipped("Corn grain dry, medium grind", 5, 2.1),
                shipped("Soybean meal, solvent 48CP", 2.5, 4.4),
                shipped("Limestone", 0.15, 0.5),
                shipped("Sodium chloride (salt)", 0.1, 0.8)};
    for (auto& f : in.feeds) {
        f.KGDM *= share;
        in.nTotDM += f.KGDM;
    }
    auto animal = nrc2001AnimalFromArray(elements);
    EXPECT_TRUE(std::holds_alternative<Nrc2001AnimalDescription>(animal));
    in.animal = std::get<Nrc2001AnimalDescription>(animal);
    auto r = evaluateNrc2001(in);
    if (auto* failed = std::get_if<Nrc2001EvalFailure>(&r)) ADD_FAILURE() << failed->message;
    return std::holds_alternative<Nrc2001Evaluation>(r) ? std::get<Nrc2001Evaluation>(r)
                                                        : Nrc2001Evaluation{};
}

Nrc2001Evaluation evaluated(Nrc2001Animal type) {
    // The heifer and the dry cow eat less of the same ration, near what they are predicted to eat.
    const double share = type == Nrc2001Animal::ReplacementHeifer ? 0.4
                         : type == Nrc2001Animal::DryCow          ? 0.6
                                                                  : 1;
    return evaluated(animalArray(type), share);
}

// A 45 kg calf at 8 °C wanting 500 g a day, on 0.5 kg of the test data's milk replacer and 0.3 kg of
// ground corn.
// Other calves: `weight` kg at `temperature` °C on `replacer` kg of the milk replacer and `corn` kg of corn.
Nrc2001Evaluation evaluatedCalf(const char* weight = "45", const char* temperature = "8",
                                double replacer = 0.5, double corn = 0.3) {
    Nrc2001EvaluationInput input;
    input.feeds = {test::milkReplacer(replacer, 9), shipped("Corn grain dry, medium grind", corn, 2.1)};
    input.nTotDM = replacer + corn;
    const std::vector<Nrc2001Element> calf = {std::string("Young Calf"), std::string(weight),
                                              std::string(temperature), std::string("500")};
    input.animal = std::get<Nrc2001AnimalDescription>(nrc2001AnimalFromArray(calf));
    auto r = evaluateNrc2001(input);
    if (auto* failed = std::get_if<Nrc2001EvalFailure>(&r)) ADD_FAILURE() << failed->message;
    return std::holds_alternative<Nrc2001Evaluation>(r) ? std::get<Nrc2001Evaluation>(r)
                                                        : Nrc2001Evaluation{};
}

TEST(Nrc2001EvaluationReport, LineKitKeepsItsWidthsInCharacters) {
    ModelReport r(80);
    r.left("ŞİĞ" + std::string(90, 'x')).centred("İş").blank();
    r.textLine(std::string(58, 'a') + "çğü").indentedLine("ı").wideLine("Ö", 90).textBlank().wideBlank(80);
    r.spacer().heading("Gebelik İhtiyacı").endMarker().endMarker80().endMarker60in90();
    const auto lines = linesOf(r.text());
    ASSERT_EQ(lines.size(), 14u);
    const std::size_t widths[] = {80, 80, 80, 65, 70, 95, 65, 85, 60, 65, 65, 65, 85, 95};
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(utf8CharCount(lines[i]), widths[i]) << i;
    EXPECT_EQ(lines[0].substr(0, 6), "ŞİĞ");
    EXPECT_EQ(lines[1], std::string(39, ' ') + "İş" + std::string(39, ' '));
    // A text of 61 characters is cut to its first 60.
    EXPECT_EQ(lines[3], "     " + std::string(58, 'a') + "çğ");
    EXPECT_EQ(lines[10], "     " + std::string(16, '-') + std::string(44, ' '));
    EXPECT_EQ(lines[11], std::string(34, ' ') + "<>" + std::string(29, ' '));
    EXPECT_EQ(lines[12], std::string(44, ' ') + "<>" + std::string(39, ' '));
    EXPECT_EQ(lines[13], std::string(34, ' ') + "<>" + std::string(59, ' '));

    EXPECT_EQ(reportCentred("ME", 11), "    ME     ");
    EXPECT_EQ(reportNumberCell(-2.345, 6, 1, 11), "       -2.3");
    EXPECT_EQ(reportNumberCell(1000, 7, 3, 12), std::string(5, ' ') + "*******");
    EXPECT_EQ(reportValue("KMT: ", 23.46, 4, 1), "KMT: 23.5");
}

TEST(Nrc2001EvaluationReport, HeaderIsFourLinesOfEighty) {
    const std::string text = nrc2001EvaluationHeader(test::calendarTime(2026, 3, 7, 9, 5, 3));
    const auto lines = linesOf(text);
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& l : lines) EXPECT_EQ(utf8CharCount(l), 80u);
    EXPECT_EQ(lines[0], std::string(80, ' '));
    EXPECT_EQ(lines[1], "     NAVO_Qvz S 2.7 - NRC-2001 SÜT SIĞIRCILIĞI RASYON DEĞERLENDİRME MODÜLÜ      ");
    EXPECT_EQ(trimText(lines[2]), "Tarih: 07/03/2026 Saat: 09:05:03");
    EXPECT_EQ(lines[3], std::string(80, ' '));
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(Nrc2001EvaluationReport, SummaryReadsAsItsCheckedFile) {
    const std::vector<std::string> desc = {"Laktasyondaki inek, 600 Kg, KS 3", std::string(70, 'd')};
    const struct {
        Nrc2001Animal type;
        const char* file;
    } cases[] = {{Nrc2001Animal::LactatingCow, "nrc2001_summary_cow.txt"},
                 {Nrc2001Animal::DryCow, "nrc2001_summary_dry.txt"},
                 {Nrc2001Animal::ReplacementHeifer, "nrc2001_summary_heifer.txt"}};
    for (const auto& c : cases) test::expectGolden(REPORTSUM(evaluated(c.type), desc), c.file, "nutrition");
}

TEST(Nrc2001EvaluationReport, SummaryBalanceRowsAndRationTable) {
    Nrc2001Evaluation e = evaluated(Nrc2001Animal::LactatingCow);
    auto lines = linesOf(REPORTSUM(e, {}));
    // Without description lines the title's spacer is followed by one blank line and the balance table.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[1], std::string(60, ' '));
    EXPECT_EQ(lines[2], std::string(65, ' '));
    EXPECT_EQ(trimText(lines[3]), "Rasyon Besin Dengesi:");
    EXPECT_EQ(trimText(lines[4]), std::string(75, '-'));
    EXPECT_EQ(trimText(lines[5]).substr(0, 3), "NEL");
    const std::string* caption = findLine(lines, "İhitiyaçlar");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(utf8CharCount(*caption), 86u);
    const std::string* supplied = findLine(lines, "Top. Sağlanan");
    ASSERT_NE(supplied, nullptr);
    EXPECT_EQ(utf8CharCount(*supplied), 85u);
    EXPECT_EQ(utf8Left(*supplied, 81).back(), '*');
    EXPECT_EQ(lines.back(), std::string(34, ' ') + "<>" + std::string(29, ' '));

    // A feed without dry matter has no as-fed amount and no cost; the shares still add up.
    e.aRation[4].DM = 0;
    lines = linesOf(REPORTSUM(e, {}));
    const std::string* limestone = findLine(lines, "Limestone");
    ASSERT_NE(limestone, nullptr);
    EXPECT_EQ(padRight(trimText(*limestone), 35).size(), 35u);
    EXPECT_EQ(limestone->substr(40), "        0.150        0.000         0.72         0.00   ");
    const std::string* total = findLine(lines, "Toplam:");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->substr(40, 13), "       20.750");

    // The heifer's energy column is ME and her target density is labelled so.
    lines = linesOf(REPORTSUM(evaluated(Nrc2001Animal::ReplacementHeifer), {}));
    EXPECT_EQ(trimText(lines[5]).substr(0, 2), "ME");
    EXPECT_NE(findLine(lines, "ME (Mcal/Kg): "), nullptr);
    EXPECT_EQ(findLine(lines, "NEL (Mcal/Kg): "), nullptr);
}

TEST(Nrc2001EvaluationReport, SupplySectionTablesAndWidths) {
    const Nrc2001Evaluation cow = evaluated(Nrc2001Animal::LactatingCow);
    const std::string text = REPORTENANDPRSUPPLY(cow);
    test::expectGolden(text, "nrc2001_supply_cow.txt", "nutrition");
    const auto lines = linesOf(text);
    // Title, blank, 5 heads, 6 feeds, 3 total lines, note, wide blank, 5 heads, 6 feeds, rule, blank, end.
    EXPECT_EQ(lines.size(), 32u);
    const std::string* silage = findLine(lines, "Corn silage, typical");
    ASSERT_NE(silage, nullptr);
    EXPECT_EQ(trimRightBlanks(*silage).size(), 5u + 119 - 4);  // ends in the centred "-" of MHP
    const std::string* total = findLine(lines, "Toplam:");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(trimRightBlanks(*total).size(), 5u + 120);
    EXPECT_EQ(utf8CharCount(lines[4]), 155u);  // the first name line
    EXPECT_EQ(utf8CharCount(lines[20]), 71u);  // the second name line, no trailing blanks
    EXPECT_EQ(lines.back(), std::string(44, ' ') + "<>" + std::string(39, ' '));

    // A young calf has no supply per feed: the tables keep their heads and totals, without feed rows.
    Nrc2001Evaluation calf = cow;
    calf.animal.AnimalType = Nrc2001Animal::YoungCalf;
    calf.supply = {};
    const auto calfLines = linesOf(REPORTENANDPRSUPPLY(calf));
    EXPECT_EQ(calfLines.size(), 32u - 12);
    EXPECT_EQ(findLine(calfLines, "Corn silage"), nullptr);
}

TEST(Nrc2001EvaluationReport, PregnancyAndLactationSections) {
    const Nrc2001Evaluation cow = evaluated(Nrc2001Animal::LactatingCow);
    test::expectGolden(REPORTPREGNANCY(cow) + REPORTLACTATION(cow), "nrc2001_pregnancy_lactation_cow.txt",
                       "nutrition");
    // Every type writes both in full; the milk of a cow that is not milking shows as 0.
    for (const auto type :
         {Nrc2001Animal::YoungCalf, Nrc2001Animal::ReplacementHeifer, Nrc2001Animal::DryCow}) {
        Nrc2001Evaluation e = type == Nrc2001Animal::DryCow ? evaluated(type) : Nrc2001Evaluation{};
        e.animal.AnimalType = type;
        const auto pregnancy = linesOf(REPORTPREGNANCY(e));
        const auto lactation = linesOf(REPORTLACTATION(e));
        EXPECT_EQ(pregnancy.size(), 17u);
        EXPECT_EQ(lactation.size(), 20u);
        EXPECT_EQ(trimText(lactation[3]), "Süt üretimi (Kg/gün):  0.00");
        EXPECT_EQ(trimText(lactation[12]), "Enerji ile üretilebilir süt miktarı (Kg/gün):   0.0");
        EXPECT_EQ(utf8CharCount(pregnancy.back()), 95u);
    }
    // A cow whose protein was typed as crude protein 3.23 % shows the true protein the figures used.
    auto crude = animalArray(Nrc2001Animal::LactatingCow);
    crude[29] = std::string("3.23");
    crude[30] = false;
    EXPECT_EQ(trimText(linesOf(REPORTLACTATION(evaluated(crude, 1)))[5]), "Gerçek süt proteini (%):  3.00");
    // A lactose not given is said to be taken at 4.86 only while the cow gives milk: without milk no milk
    // energy is computed, and nothing was taken for it.
    Nrc2001Evaluation blankLactose = evaluated(Nrc2001Animal::LactatingCow);
    blankLactose.animal.MilkLactose = 0;
    EXPECT_EQ(trimText(linesOf(REPORTLACTATION(blankLactose))[6]), "Laktoz (%): girilmedi (4.86 alındı)");
    blankLactose.animal.MilkYield = 0;
    EXPECT_EQ(trimText(linesOf(REPORTLACTATION(blankLactose))[6]), "Laktoz (%): girilmedi");
    // The dry cow, 250 days pregnant, shows the NE of pregnancy the model computed.
    const Nrc2001Evaluation dry = evaluated(Nrc2001Animal::DryCow);
    ASSERT_GT(dry.pregnancy.nPregnancyNel, 0);
    const auto lines = linesOf(REPORTPREGNANCY(dry));
    EXPECT_EQ(trimText(lines[3]), "Gebelik süresi (gün): 250.0");
    EXPECT_EQ(trimText(lines[12]),
              "Gebelik için NE ihtiyacı (Mcal/gün): " + numberText(dry.pregnancy.nPregnancyNel, 6, 2));
}

TEST(Nrc2001EvaluationReport, MineralSectionIsSixtyThreeLinesForEveryType) {
    const Nrc2001Evaluation cow = evaluated(Nrc2001Animal::LactatingCow);
    test::expectGolden(REPORTMINWIT(cow), "nrc2001_minerals_cow.txt", "nutrition");
    for (const auto type : {Nrc2001Animal::YoungCalf, Nrc2001Animal::ReplacementHeifer,
                            Nrc2001Animal::LactatingCow, Nrc2001Animal::DryCow}) {
        Nrc2001Evaluation e = cow;
        e.animal.AnimalType = type;
        if (type == Nrc2001Animal::YoungCalf) e.aMineralRows = {};
        EXPECT_EQ(linesOf(REPORTMINWIT(e)).size(), 63u) << static_cast<int>(type);
    }

    // 62 g of Ca on 10 kg of dry matter is 0.6 % of it; a shortfall keeps its sign inside the cell and a
    // value too wide fills only its own cell with asterisks.
    Nrc2001Evaluation e;
    e.DMI = 10;
    e.aMineralRows[0].DietSupply = 62;
    e.aMineralRows[1].MinBalance = -12.34;
    e.aMineralRows[2].MinBalance = 123456;
    const auto lines = linesOf(REPORTMINWIT(e));
    const std::string* density = findLine(lines, "Rasyon yoğunluğu (%):");
    ASSERT_NE(density, nullptr);
    const std::size_t cells = utf8Left(*density, 30).size();  // bytes of the indent and the label
    EXPECT_EQ(density->substr(cells, 9), "      0.6");
    const std::string* difference = findLine(lines, "Fark...(2-1):");
    ASSERT_NE(difference, nullptr);
    EXPECT_EQ(difference->substr(30, 27), "      0.0    -12.3  *******");
    const std::string* subject = findLine(lines, "İhitiyaç Konusu");
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(utf8CharCount(*subject), 111u);
    EXPECT_EQ(utf8CharCount(lines[6]), 93u);  // the unit line of the macro minerals
}

std::tm fixedTime() {
    return test::calendarTime(2026, 12, 12, 21);
}

TEST(Nrc2001EvaluationReport, FrameWritesTheTickedSectionsInTheirOrder) {
    const Nrc2001Evaluation cow = evaluated(Nrc2001Animal::LactatingCow);
    const std::vector<std::string> desc = {"Laktasyondaki inek"};
    const std::string header = nrc2001EvaluationHeader(fixedTime());
    const auto report = [&](const Nrc2001Evaluation& e, std::vector<int> choices, bool dmiMode = false) {
        return REPORT(e, desc, choices, dmiMode, fixedTime());
    };
    EXPECT_EQ(report(cow, {}), "");
    // Out of order and repeated, the sections still come once each in the order of their numbers.
    EXPECT_EQ(report(cow, {9, 2, 1, 9}),
              header + REPORTSUM(cow, desc) + REPORTENANDPRSUPPLY(cow) + REPORTLACTATION(cow));
    EXPECT_EQ(report(cow, {1}), header + REPORTSUM(cow, desc));
    EXPECT_EQ(report(cow, {11, 8}), header + REPORTPREGNANCY(cow) + REPORTMINWIT(cow));
    // The intake estimate ignores the ticks, none or all.
    EXPECT_EQ(report(cow, {}, true), header + REPORTACTUAL(cow));
    EXPECT_EQ(report(cow, {1, 2, 11}, true), header + REPORTACTUAL(cow));

    EXPECT_EQ(report(cow, {9, 4, 1}),
              header + REPORTSUM(cow, desc) + REPORTDMIREQ(cow) + REPORTLACTATION(cow));
    EXPECT_EQ(report(cow, {6, 12, 0}), header + REPORTGROWTH(cow, desc));

    // A young calf's section 1 is its own; boxes 2 to 10 that kept their ticks write nothing for it.
    const Nrc2001Evaluation calf = evaluatedCalf();
    EXPECT_EQ(report(calf, {1, 11}), header + REPORTCALF(calf) + REPORTMINWIT(calf));
    EXPECT_EQ(report(calf, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), header + REPORTMINWIT(calf));
}

TEST(Nrc2001EvaluationReport, IntakeEstimateLinesPerType) {
    // The cow's ten lines are spaced; the condition-score text follows the NEl balance.
    const Nrc2001Evaluation cow = evaluated(Nrc2001Animal::LactatingCow);
    auto lines = linesOf(REPORTACTUAL(cow));
    ASSERT_EQ(lines.size(), 22u);
    for (std::size_t i = 1; i < 20; i += 2) EXPECT_EQ(lines[i], std::string(60, ' ')) << i;
    EXPECT_EQ(trimText(lines[8]), trimText(cow.dietEvalTwo.BCSChangeText));
    EXPECT_EQ(trimText(lines[18]), "Rasyon kuru madde girişi (Kg/gün):  20.75");
    EXPECT_EQ(lines[21], std::string(34, ' ') + "<>" + std::string(29, ' '));
    EXPECT_EQ(nrc2001DmiEstimate(cow), cow.dietEvalOne.EvalDMIPred);

    // Hand-set figures: 10 kg eaten, 1000 g CP of which 0.658 kg RDP (3.42 % of DM), CP 16.54 % of DM.
    Nrc2001Evaluation e;
    e.dietEvalOne.EvalDMIActual = 10;
    e.dietEvalOne.CPFrac = 0.1654;
    e.dietEvalOne.RDPBal = -1234.5;
    e.supply.SumCP = 1000;
    e.supply.SumRDP = 0.658;
    e.calf.CalfSWG_Energy = -9999;
    e.calf.CalfDietCP = 22.5;
    struct Case {
        Nrc2001Animal type;
        double predicted;
        const char* line;
    };
    const Case cases[] = {
        {Nrc2001Animal::DryCow, 10, "Rasyon HP-RDP farkı (% KM):     3.4"},
        {Nrc2001Animal::DryCow, 10, "RDP dengesi (g/gün): -1234.5"},
        {Nrc2001Animal::DryCow, 10, "Rasyon HP (% KM): 16.54"},
        {Nrc2001Animal::ReplacementHeifer, 10, "Rasyon HP-RDP farkı (% KM):  3.42"},
        {Nrc2001Animal::ReplacementHeifer, 10, "RDP dengesi (g/gün): ******"},
        {Nrc2001Animal::ReplacementHeifer, 10.0 / 0.95, "Rasyon KMT - Tahmin farkı (% KM):   -5.26"},
        {Nrc2001Animal::ReplacementHeifer, 10.0 / 0.9, "Rasyon KMT - Tahmin farkı (% KM):  -11.11"},
        {Nrc2001Animal::YoungCalf, 10, "Enerji ile sağlanabilir ağırlık kazancı (Kg/gün):   yok"},
        {Nrc2001Animal::YoungCalf, 10, "Rasyon HP (%): 22.50"},
    };
    for (const Case& c : cases) {
        e.animal.AnimalType = c.type;
        e.dietEvalOne.EvalDMIPred = c.predicted;
        const auto section = linesOf(REPORTACTUAL(e));
        EXPECT_EQ(section.size(),
                  c.type == Nrc2001Animal::DryCow || c.type == Nrc2001Animal::ReplacementHeifer ? 20u : 22u);
        EXPECT_NE(findLine(section, "     " + padRight(c.line, 60)), nullptr) << c.line;
    }
    // A calf's intake is not predicted: nothing is handed on for it.
    EXPECT_EQ(nrc2001DmiEstimate(e), 0);
}

TEST(Nrc2001EvaluationReport, EverySectionWritesForEveryTypeWithItsLineCount) {
    using enum Nrc2001Animal;
    const std::array<Nrc2001Evaluation, 4> evaluations = {evaluatedCalf(), evaluated(ReplacementHeifer),
                                                          evaluated(LactatingCow), evaluated(DryCow)};
    const std::vector<std::string> desc = {"Tipi: Düve"};
    struct Case {
        const char* section;
        std::function<std::string(const Nrc2001Evaluation&)> write;
        std::array<std::size_t, 4> lines;  // calf, heifer, lactating cow, dry cow
    };
    const Case cases[] = {
        {"calf", REPORTCALF, {51, 51, 51, 51}},
        {"supply", REPORTENANDPRSUPPLY, {20, 32, 32, 32}},
        {"amino acids", REPORTDAASUPLY, {26, 26, 26, 26}},
        {"intake", REPORTDMIREQ, {6, 7, 6, 6}},
        {"maintenance", REPORTMAINT, {39, 41, 39, 39}},
        {"growth", [&desc](const Nrc2001Evaluation& e) { return REPORTGROWTH(e, desc); }, {32, 44, 32, 32}},
        {"targets", REPORTTWANDADG, {35, 35, 35, 35}},
        {"pregnancy", REPORTPREGNANCY, {17, 17, 17, 17}},
        {"lactation", REPORTLACTATION, {20, 20, 20, 20}},
        {"reserves", REPORTRESERVES, {39, 39, 39, 39}},
        {"minerals", REPORTMINWIT, {63, 63, 63, 63}},
        {"intake estimate", REPORTACTUAL, {22, 20, 22, 20}},
    };
    for (const Case& c : cases) {
        for (std::size_t t = 0; t < evaluations.size(); ++t) {
            const std::string text = c.write(evaluations[t]);
            const auto lines = linesOf(text);
            EXPECT_EQ(lines.size(), c.lines[t]) << c.section << " type " << t;
            EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << c.section;
            EXPECT_NE(lines.back().find("<>"), std::string::npos) << c.section;
        }
    }
}

TEST(Nrc2001EvaluationReport, CalfSection) {
    const Nrc2001Evaluation calf = evaluatedCalf();
    ASSERT_EQ(calf.calf.requirement.nCalfColdFactor, 0.27);
    auto lines = linesOf(REPORTCALF(calf));
    const auto text = [&lines](std::string_view label) {
        const std::string* line = findLine(lines, label);
        return line ? std::string(trimRightBlanks(*line).substr(5)) : "no line " + std::string(label);
    };
    // 0.086 x 45^0.75 = 1.494, and 1.27 times that with the surcharge of 8 °C.
    EXPECT_EQ(text("Bazal NEy"), "Bazal NEy ihtiyacı (Mcal/gün/CA^0.75 ):  1.49");
    EXPECT_EQ(text("NEy ihtiyacı (Mcal/gün)"), "NEy ihtiyacı (Mcal/gün):  1.90");
    EXPECT_EQ(text("Sıcaklık çarpanı"), "Sıcaklık çarpanı:  0.27");
    EXPECT_EQ(lines[3], "     " + std::string(37, '-') + std::string(23, ' '));

    // Hand-set figures: no energy left for growth, 600 g the protein allows, the efficiencies with their
    // own decimals and the fat held as a fraction.
    Nrc2001Evaluation e;
    e.animal.AnimalType = Nrc2001Animal::YoungCalf;
    e.calf.CalfSWG_Energy = -9999;
    e.calf.CalfADG_Protein = 600;
    e.calf.CalfKm = 0.8274;
    e.calf.CalfKg = 0.57;
    e.calf.CalfDietFat = 0.1394;
    e.calf.CalfCP_Maint = 123.4;
    lines = linesOf(REPORTCALF(e));
    EXPECT_EQ(text("ME ile sağlanabilir"), "ME ile sağlanabilir ağırlık artışı (Kg/gün):   yok");
    EXPECT_EQ(text("ADP ile sağlanabilir"), "ADP ile sağlanabilir ağırlık artışı (Kg/gün):  0.60");
    EXPECT_EQ(text("NEy için ME"), "NEy için ME kullanım etkinliği: 0.827");
    EXPECT_EQ(text("NEk için ME"), "NEk için ME etkinliği:   0.6");
    EXPECT_EQ(text("Rasyon yağı"), "Rasyon yağı (%): 13.94");
    EXPECT_EQ(text("Yaşama payı HP"), "Yaşama payı HP ihtiyacı (g/gün): *****");
    EXPECT_EQ(text("Toplam HP"), "Toplam HP ihtiyacı (g/gün):   123.4");
}

TEST(Nrc2001EvaluationReport, AminoAcidIntakeAndMaintenanceSections) {
    Nrc2001Evaluation e;
    e.aminoAcids.Flow[0] = 123.6;
    e.aminoAcids.PctMP[0] = 6.5;
    e.aminoAcids.PctMP[1] = 1234.5;
    auto lines = linesOf(REPORTDAASUPLY(e));
    EXPECT_EQ(lines[9], "     " + padRight("Arginin", 15) + std::string(13, ' ') + "124" +
                            std::string(15, ' ') + "0" + "       6.50  ");
    EXPECT_EQ(lines[10].substr(53, 12), "    ******  ");
    const std::string* total = findLine(lines, "Toplam     ");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->substr(53, 10), "   1241.00");
    EXPECT_EQ(utf8CharCount(lines[6]), 95u);

    // The heifer's intake has its temperature factor; the coat factor and the intake for every type.
    e.animal.AnimalType = Nrc2001Animal::ReplacementHeifer;
    e.intake.nTempIntakeFactor = 1.16;
    e.maintenance.nCoatFactor = 0.2;
    e.DMI_Pred = 22.46;
    lines = linesOf(REPORTDMIREQ(e));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(trimRightBlanks(lines[2]), "     Çevre Sıcaklığı Düzeltme Faktörü:  1.16");
    EXPECT_EQ(trimRightBlanks(lines[3]), "     Vücut Örtüsü Düzeltme Faktörü:  0.20");
    EXPECT_EQ(trimRightBlanks(lines[4]), "     Kuru Madde Tüketimi (Kg/gün):   22.5");

    // A grazing heifer: her two factors stand before the activity; a cow has none of them.
    e.animal.Grazing = true;
    e.maintenance.nNEmCoef = 0.086;
    e.maintenance.nCompFactor = 0.9;
    lines = linesOf(REPORTMAINT(e));
    EXPECT_EQ(trimRightBlanks(lines[3]), "     Hayvan tipi: Damızlık Düve");
    EXPECT_EQ(trimRightBlanks(lines[5]), "     Otlama: Otluyor");
    EXPECT_EQ(trimRightBlanks(lines[8]), "          Bazal yaşama ihtiyacı (Mcal/gün/CA^0.75):  0.086");
    EXPECT_EQ(trimRightBlanks(lines[11]), "          Önceki beslenme seviyesi dengeleme faktörü:   0.9");
    EXPECT_NE(lines[13].find("Otlama aktivitesi"), std::string::npos);
    e.animal.AnimalType = Nrc2001Animal::DryCow;
    e.animal.Grazing = false;
    lines = linesOf(REPORTMAINT(e));
    EXPECT_EQ(trimRightBlanks(lines[5]), "     Otlama: Otlamıyor");
    EXPECT_NE(lines[11].find("Otlama aktivitesi"), std::string::npos);
    // The report names each type as the form does, not by the key the sample file stores.
    const std::pair<Nrc2001Animal, const char*> names[] = {
        {Nrc2001Animal::YoungCalf, "Buzağı/Dana"},
        {Nrc2001Animal::ReplacementHeifer, "Damızlık Düve"},
        {Nrc2001Animal::LactatingCow, "Süt Veren İnek"},
        {Nrc2001Animal::DryCow, "Kurudaki İnek"}};
    for (const auto& [type, name] : names) {
        e.animal.AnimalType = type;
        EXPECT_EQ(trimRightBlanks(linesOf(REPORTMAINT(e))[3]), std::string("     Hayvan tipi: ") + name);
    }
}

TEST(Nrc2001EvaluationReport, GrowthAndTargetWeightSections) {
    const std::vector<std::string> desc = {"Tipi: Düve"};
    Nrc2001Evaluation heifer = evaluated(Nrc2001Animal::ReplacementHeifer);
    // Maintenance and pregnancy take more than the ration gives: nothing is left for growth, neither dry
    // matter nor energy.
    heifer.DMI_ForGain = -1.234;
    auto lines = linesOf(REPORTGROWTH(heifer, desc));
    EXPECT_EQ(lines.size(), 44u);
    EXPECT_EQ(utf8CharCount(lines[1]), 85u);
    // The description's first line names the type after "Tipi:", which the line's own label says.
    EXPECT_EQ(trimRightBlanks(lines[3]), "     Hayvan tipi: Düve");
    EXPECT_NE(findLine(lines, "Büyüme için mevcut KMT (Kg/gün):    yok"), nullptr);
    EXPECT_NE(findLine(lines, "Büyüme için mevcut NE (Mcal/gün):    yok"), nullptr);
    EXPECT_NE(findLine(lines, "Büyüme için mevcut ME (Mcal/gün):    yok"), nullptr);
    EXPECT_EQ(trimRightBlanks(linesOf(REPORTGROWTH(heifer, {}))[3]), "     Hayvan tipi:");

    // First calving at 24 months, an interval of 13 and a mature weight of 680 kg.
    heifer.targets.nAdgToCalving2 = -0.1;
    lines = linesOf(REPORTTWANDADG(heifer));
    const std::pair<const char*, const char*> rows[] = {
        {"Damızlıkta kullanma yaşı:", " 15 ( 450)                374"},
        {"I. Buzağılama yaşı:", " 24 ( 730)                558"},
        {"II. Buzağılama yaşı:", " 37 (1125)                626"},
        {"III. Buzağılama yaşı:", " 50 (1521)                680"},
    };
    for (const auto& [label, cells] : rows) {
        const std::string* line = findLine(lines, label);
        ASSERT_NE(line, nullptr) << label;
        EXPECT_EQ(utf8Right(trimRightBlanks(*line), 37), std::string(8, ' ') + cells) << label;
        EXPECT_EQ(utf8CharCount(*line), 85u);
    }
    // A stage whose target the animal has passed has a negative gain, shown with its sign.
    const std::string* passed = findLine(lines, "I-II. buzağılama arasında:");
    ASSERT_NE(passed, nullptr);
    const std::string_view gain = trimRightBlanks(*passed);
    EXPECT_EQ(gain.substr(gain.size() - 12), "      -0.100");
}

TEST(Nrc2001EvaluationReport, ReservesAtTheScoresAndTheBalance) {
    // A 600 kg cow at score 3 whose ration gives 2 Mcal more than she needs.
    Nrc2001Evaluation cow = evaluated(Nrc2001Animal::LactatingCow);
    cow.aDietEval[2].cells[3] = 2;
    cow.aDietEval[2].cells[5] = 2;
    nrc2001ReservesStage(cow);
    auto lines = linesOf(REPORTRESERVES(cow));
    EXPECT_EQ(lines[1], std::string(80, ' '));
    EXPECT_NE(findLine(lines, "Enerji dengesi (Mcal/Gün):    2.00"), nullptr);
    EXPECT_NE(findLine(lines, "Bir KS artış için gerekli süre (gün):     230"), nullptr);
    // Its own row, the fifth, holds the factor 1 and the empty body weight of score 3.
    EXPECT_EQ(lines[15].substr(5, 19), "  3.00        1.000");
    EXPECT_EQ(lines[15].substr(25, 10), numberText(cow.reserves.table.aCsEbw[4], 10, 1));
    EXPECT_NE(findLine(lines, "(BVA, KS-3 için): " + numberText(cow.reserves.table.aCsEbw[4], 8, 3)),
              nullptr);

    // At score 1 there is no lower score: the energy and its NEl are a dash.
    cow.animal.BCS = 1;
    cow.maintenance.nCs9 = 1;
    nrc2001ReservesStage(cow);
    lines = linesOf(REPORTRESERVES(cow));
    EXPECT_NE(findLine(lines, "Bir KS azalış için gerekli enerji miktarı (Mcal):       —"), nullptr);
    EXPECT_NE(findLine(lines, "azalışa karşılık gelen rasyon NEl enerjisi miktarı (Mcal):       —"), nullptr);
    EXPECT_EQ(utf8CharCount(lines.back()), 95u);
}

TEST(Nrc2001EvaluationReport, WholeReportsReadAsTheirCheckedFiles) {
    using enum Nrc2001Animal;
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const struct {
        Nrc2001Evaluation e;
        std::vector<std::string> desc;
        const char* file;
    } cases[] = {
        {evaluatedCalf(),
         {"Tipi: Buzağı/Dana", "Canlı Ağırlık (Kg): 45", "İstenen Ağırlık Artışı (g/Gün): 500"},
         "nrc2001_evaluation_calf.txt"},
        {evaluated(ReplacementHeifer),
         {"Tipi: Düve", "Yaş (ay): 12", "Canlı Ağırlık (Kg): 320"},
         "nrc2001_evaluation_heifer.txt"},
        {evaluated(LactatingCow),
         {"Tipi: Laktasyondaki İnek", "Yaş (ay): 48", "Canlı Ağırlık (Kg): 600"},
         "nrc2001_evaluation_lactating_cow.txt"},
        {evaluated(DryCow),
         {"Tipi: Kuru İnek", "Yaş (ay): 48", "Canlı Ağırlık (Kg): 600"},
         "nrc2001_evaluation_dry_cow.txt"},
    };
    for (const auto& c : cases) {
        const std::string text = REPORT(c.e, c.desc, all, false, fixedTime());
        test::expectGolden(text, c.file, "nutrition");
        // Turkish letters take one column: the header's lines are 80 characters whatever their bytes.
        const auto lines = linesOf(text);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(utf8CharCount(lines[i]), 80u) << c.file;
    }
}

// The animal array of `type` with the elements of `changes` replaced (positions count from 1, as the
// array's table does); position 0 and positions past the type's array are not its fields and are left
// out.
std::vector<Nrc2001Element> animalWith(
    Nrc2001Animal type, std::initializer_list<std::pair<std::size_t, Nrc2001Element>> changes) {
    std::vector<Nrc2001Element> a = animalArray(type);
    for (const auto& [position, value] : changes)
        if (position >= 1 && position <= a.size()) a[position - 1] = value;
    return a;
}

// The value of a report line after its last ": ", trimmed.
std::string valueOf(const std::string& line) {
    return trimText(line.substr(line.rfind(": ") + 2));
}

// An end of a dialog field's range as the range table gives it, written with the field's decimals (the
// first type's range where the types differ: the cows' weight).
std::string endOf(int page, std::size_t item, bool high) {
    const NumberFieldRule& rule = *nrc2001FieldRule(page, item);
    return formatFixed(high ? rule.high : rule.low, rule.decimals);
}

// Every number field of the model's dialog at each of its bounds, one at a time, for each adult type
// that reads it: the field's caption and bound, and the evaluation on the type's share of the ration.
std::vector<std::pair<std::string, Nrc2001Evaluation>> evaluationsAtTheDialogsBounds() {
    using enum Nrc2001Animal;
    std::vector<std::pair<std::string, Nrc2001Evaluation>> evaluations;
    const std::pair<Nrc2001Animal, const char*> types[] = {
        {LactatingCow, "Lactating Cow"}, {DryCow, "Dry Cow"}, {ReplacementHeifer, "Replacement Heifer"}};
    for (const auto& [type, key] : types) {
        for (const Nrc2001FieldRange& field : nrc2001FieldRanges()) {
            if (field.element == 0 || !nrc2001FieldUsed(field.use, key, false)) continue;
            for (const double bound : {field.rule.low, field.rule.high}) {
                const std::string text = formatFixed(bound, field.rule.decimals);
                // A heifer is no heavier than her mature weight: at the top of her weight she grows into
                // a cow of the highest mature weight; at the foot of the mature weight she weighs as much
                // as it.
                std::pair<std::size_t, Nrc2001Element> heifer{0, std::string()};
                if (type == ReplacementHeifer && field.element == 3)
                    heifer = {8, endOf(1, Nrc2001Page2::MatureWeight, true)};
                if (type == ReplacementHeifer && field.element == 8 && bound < 320)
                    heifer = {3, std::string(text)};
                evaluations.emplace_back(
                    std::string(key) + ", " + field.rule.caption + " " + text,
                    evaluated(animalWith(type, {{field.element, std::string(text)}, heifer}),
                              type == LactatingCow ? 1
                              : type == DryCow     ? 0.6
                                                   : 0.4));
            }
        }
    }
    return evaluations;
}

// At the ends of the condition scale, for cows losing condition, a calf short of maintenance and animals
// at the bounds of the model's dialog, every figure of the whole report fits its place (no asterisks),
// and the days one score takes are unsigned, with the same direction in the summary and the reserves.
TEST(Nrc2001EvaluationReport, FiguresFitAndTheDaysNameTheirDirection) {
    using enum Nrc2001Animal;
    using E = Nrc2001Element;
    struct Case {
        std::string name;
        Nrc2001Evaluation e;
        std::vector<const char*> lines;  // lines the report holds, as far as given
    };
    using P1 = Nrc2001Page1;
    using P2 = Nrc2001Page2;
    const E lowestScore(endOf(0, P1::Condition, false)), highestScore(endOf(0, P1::Condition, true));
    const E mostMilk(endOf(1, P2::MilkYield, true)), fattestMilk(endOf(1, P2::MilkFat, true));
    std::vector<Case> cases = {
        {"lowest score",
         evaluated(animalWith(LactatingCow, {{5, lowestScore}}), 1),
         {"Bir KS azalış için gerekli enerji miktarı (Mcal):       —",
          "Bir KS azalışa karşılık gelen rasyon NEl enerjisi miktarı (Mcal):       —"}},
        {"highest score",
         evaluated(animalWith(LactatingCow, {{5, highestScore}}), 1),
         {"Bir KS artış için gerekli enerji miktarı (Mcal):       —",
          "Bir KS artışa karşılık gelen rasyon NEl enerjisi miktarı (Mcal):       —"}},
        {"cow losing condition",
         evaluated(animalWith(LactatingCow, {{28, E("45")}}), 1),
         {"Bir KS azalış için gerekli süre (gün):"}},
        {"cow losing condition at the lowest score",
         evaluated(animalWith(LactatingCow, {{5, lowestScore}, {28, E("45")}}), 1),
         {"Bir KS azalış için gerekli süre (gün):       —", "Bir KS azalış için gerekli gün: —"}},
        {"dry cow losing condition",
         evaluated(animalWith(DryCow, {}), 0.3),
         {"Bir KS azalışı için gün sayısı:"}},
        {"calf short of maintenance",
         evaluatedCalf(endOf(0, P1::CalfWeight, true).c_str(), endOf(0, P1::CalfTemperature, false).c_str(),
                       0.3, 0),
         {"ME ile sağlanabilir ağırlık artışı (Kg/gün):   yok",
          "Enerji ile sağlanabilir ağırlık kazancı (Kg/gün):   yok"}},
        // Fields at their bounds together (the ends of the range table): the highest milk yield and fat,
        // the heaviest calf at full term (its conceptus above 100 kg), the heaviest cow in the lowest score
        // (her empty body at score 3 above 1000 kg).
        {"highest milk yield and fat",
         evaluated(animalWith(LactatingCow, {{28, mostMilk}, {29, fattestMilk}}), 1),
         {"Tahmin edilen KMT (Kg/gün):"}},
        // The same cow fed far above what she is predicted to eat: an intake above 100 kg fits its field.
        {"highest milk yield and fat on 136.6 kg",
         evaluated(animalWith(LactatingCow, {{28, mostMilk}, {29, fattestMilk}}), 136.6 / 20.75),
         {"Aktüel KMT (Kg/gün):  136.6"}},
        {"heaviest calf at full term",
         evaluated(animalWith(DryCow, {{4, E(endOf(0, P1::DaysPregnant, true))},
                                       {10, E(endOf(1, P2::BirthWeight, true))}}),
                   0.6),
         {}},
        {"heaviest cow at the lowest score",
         evaluated(animalWith(LactatingCow, {{3, E(endOf(0, P1::Weight, true))}, {5, lowestScore}}), 1),
         {}},
        {"lightest calf in the heat",
         evaluatedCalf(endOf(0, P1::CalfWeight, false).c_str(), endOf(0, P1::CalfTemperature, true).c_str(),
                       0.1, 0),
         {}},
    };
    for (auto& [name, e] : evaluationsAtTheDialogsBounds()) cases.push_back({name, std::move(e), {}});
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<std::string> desc = {"Tipi: Gebe/Süt Veren İnek"};
    for (const Case& c : cases) {
        const auto lines =
            linesOf(REPORT(c.e, desc, all, false, fixedTime()) + REPORT(c.e, desc, {}, true, fixedTime()));
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("**"), std::string::npos) << c.name << ": " << line;
        for (const char* expected : c.lines)
            EXPECT_NE(findLine(lines, expected), nullptr) << c.name << ": " << expected;
        // The days of one score: no sign, and one direction wherever they are printed.
        std::set<bool> losses;
        for (const std::string& line : lines) {
            if (line.find("Bir KS") == std::string::npos) continue;
            EXPECT_EQ(valueOf(line).find('-'), std::string::npos) << c.name << ": " << line;
            if (line.find("gün") != std::string::npos)
                losses.insert(line.find("azalış") != std::string::npos);
        }
        EXPECT_LE(losses.size(), 1u) << c.name;
    }
    // The cow losing condition takes as many days in the reserves as in the summary.
    const Nrc2001Evaluation losing = evaluated(animalWith(LactatingCow, {{28, E("45")}}), 1);
    const auto reserves = linesOf(REPORTRESERVES(losing));
    const std::string* line = findLine(reserves, "Bir KS azalış için gerekli süre (gün):");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(losing.dietEvalTwo.BCSChangeText, "Bir KS azalış için gerekli gün: " + valueOf(*line));
}

// Where the ration leaves nothing for growth, a gain it allows or an amount it leaves for growth reads
// "yok", never a negative figure; the days of one condition score are whole days wherever they stand.
TEST(Nrc2001EvaluationReport, NoNegativeAvailableAmountsAndWholeDays) {
    using enum Nrc2001Animal;
    struct Case {
        const char* name;
        Nrc2001Evaluation e;
        std::vector<const char*> lines;  // lines the report holds, as far as given
    };
    const Case cases[] = {
        {"calf of 45 kg on 0.3 kg of adult feeds",
         evaluatedCalf("45", "8", 0, 0.3),
         {"ME ile sağlanabilir ağırlık artışı (Kg/gün):   yok",
          "ADP ile sağlanabilir ağırlık artışı (Kg/gün):   yok",
          "Büyüme için mevcut KM girişi (Kg/gün):   yok", "Büyüme için mevcut NE (Mcal/gün):   yok",
          "Büyüme için mevcut ME (Mcal/gün):   yok",
          "Enerji ile sağlanabilir ağırlık kazancı (Kg/gün):   yok",
          "ADP ile sağlanabilir ağırlık kazancı (Kg/gün):   yok"}},
        {"heifer on a tenth of the cow's ration",
         evaluated(animalArray(ReplacementHeifer), 0.1),
         {"Büyüme için mevcut KMT (Kg/gün):    yok", "Büyüme için mevcut NE (Mcal/gün):    yok",
          "Büyüme için mevcut ME (Mcal/gün):    yok"}},
        {"dry cow", evaluated(DryCow), {"Bir KS artışı için gün sayısı:      52"}},
        {"dry cow losing condition",
         evaluated(animalArray(DryCow), 0.3),
         {"Bir KS azalışı için gün sayısı:"}},
    };
    const std::vector<int> all = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::vector<std::string> desc = {"Tipi: Düve"};
    for (const Case& c : cases) {
        const auto lines =
            linesOf(REPORT(c.e, desc, all, false, fixedTime()) + REPORT(c.e, desc, {}, true, fixedTime()));
        for (const char* expected : c.lines)
            EXPECT_NE(findLine(lines, expected), nullptr) << c.name << ": " << expected;
        const auto has = [](const std::string& line, std::initializer_list<const char*> words) {
            return std::any_of(words.begin(), words.end(),
                               [&](const char* w) { return line.find(w) != std::string::npos; });
        };
        for (const std::string& line : lines) {
            if (has(line, {"sağlanabilir", "mevcut"})) {
                EXPECT_FALSE(valueOf(line).starts_with('-')) << c.name << ": " << line;
            }
            if (has(line, {"gün sayısı", "süre (gün)", "gerekli gün"})) {
                EXPECT_EQ(valueOf(line).find('.'), std::string::npos) << c.name << ": " << line;
            }
        }
    }
}

}  // namespace
}  // namespace navo
