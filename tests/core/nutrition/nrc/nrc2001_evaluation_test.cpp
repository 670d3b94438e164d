/*
 * Checks the NRC 2001 dairy model from its input readers to its requirement table, against figures
 * worked out by hand. Feeds come from the shipped library table or a small text file, animals from
 * arrays of dialog texts, and both pass through the real readers before a test uses them. Most
 * tests then build a bare evaluation state and run single stages on it. Each stage reads what
 * earlier ones left in that state, so where a stage is skipped the test writes its result by hand.
 * The last test runs whole evaluations for four kinds of animal and checks balances and finiteness
 * instead of fixed figures.
 */
#include "core/nutrition/nrc/nrc2001_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/model_number.h"
#include "nrc2001_cow.h"

namespace navo {
namespace {

using enum Nrc2001Animal;

// The named rows of the shipped NRC 2001 library as the sample-ration window hands them over.
std::vector<DbfValue> shippedCells(std::string_view feedName) {
    DbfTable t;
    EXPECT_TRUE(t.open(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "ONRC01KUMAD.DBF", DbShare::Shared,
                       DbAccess::ReadOnly));
    // The table is opened and scanned from the top on each call, so no record position carries
    // over between feeds. Names are compared with their padding trimmed, and the first match is
    // returned.
    for (t.goTop(); !t.eof(); t.skip()) {
        if (trimText(asString(t.fieldGet("FEEDNAME"))) != feedName) continue;
        std::vector<DbfValue> cells;
        // Field numbers start at 1, hence the inclusive upper bound. The cells keep the table's
        // own field order, which the feed reader relies on because it gets values without names.
        for (std::size_t i = 1; i <= t.fieldCount(); ++i) cells.push_back(t.fieldGet(i));
        return cells;
    }
    // This marks the test as failed but does not stop it, so the caller goes on with an empty row.
    ADD_FAILURE() << "no feed " << feedName;
    return {};
}

// Turns a row into a feed at a fixed price of 1. It uses EXPECT because gtest's ASSERT macros
// return without a value and so cannot stand in a function that returns one. On a refusal the test
// is marked failed and a default feed keeps std::get from throwing.
Nrc2001Feed feedOf(std::span<const DbfValue> cells, double kgdm) {
    auto r = nrc2001FeedFromCells(cells, kgdm, 1);
    EXPECT_TRUE(std::holds_alternative<Nrc2001Feed>(r));
    return std::holds_alternative<Nrc2001Feed>(r) ? std::get<Nrc2001Feed>(r) : Nrc2001Feed{};
}

Nrc2001Feed shipped(std::string_view name, double kgdm) {
    return feedOf(shippedCells(name), kgdm);
}

// The hand-made milk replacer of the test data: "FIELD value" lines, missing fields 0.
Nrc2001Feed milkReplacer(double kgdm) {
    std::ifstream in(std::filesystem::path(NAVO_TEST_DATA_DIR) / "nutrition" / "nrc2001_milk_replacer.txt");
    std::map<std::string, std::string> values;
    // The key is the text before the first space and the value all that follows it. A line without
    // a space is skipped, and a repeated key keeps its last value.
    for (std::string line; std::getline(in, line);) {
        const auto space = line.find(' ');
        if (space != std::string::npos) values[line.substr(0, space)] = line.substr(space + 1);
    }
    std::vector<DbfValue> cells;
    // The text file may list its fields in any order; walking the reader's own field order puts
    // each value in the position it expects. The cells are all text, so the numbers are converted
    // by the feed reader.
    for (const auto& name : nrc2001FeedFieldOrder())
        cells.emplace_back(values.contains(name) ? values[name] : "0");
    return feedOf(cells, kgdm);
}

// The 32-element array of a lactating cow: 600 kg, BCS 3, Holstein, 30 kg milk with 3.5 % fat, day 140.
std::vector<Nrc2001Element> cowArray() {
    return test::nrc2001CowArray();
}

// The cow's first 25 elements as a replacement heifer's: 600 kg, mature weight 680 kg typed.
std::vector<Nrc2001Element> heiferArray() {
    const auto cow = cowArray();
    // Element n of the dialog's list sits at index n - 1. Keeping 25 elements drops the days in
    // milk at index 25 and the milk figures from index 27 on, so a heifer's milk yield reads as 0.
    std::vector<Nrc2001Element> h(cow.begin(), cow.begin() + 25);
    h[0] = std::string("Replacement Heifer");
    return h;
}

Nrc2001AnimalDescription animalOf(const std::vector<Nrc2001Element>& a) {
    auto r = nrc2001AnimalFromArray(a);
    EXPECT_TRUE(std::holds_alternative<Nrc2001AnimalDescription>(r));
    return std::holds_alternative<Nrc2001AnimalDescription>(r) ? std::get<Nrc2001AnimalDescription>(r)
                                                               : Nrc2001AnimalDescription{};
}

// A state ready for the stages: the animal, its shared view and the ration.
Nrc2001Evaluation stateFor(const Nrc2001AnimalDescription& animal, std::vector<Nrc2001Feed> feeds = {}) {
    // The shared inputs are derived once, from the animal as passed in. A test that changes
    // e.animal afterwards does not refresh e.inputs, so a derived value such as the age has to be
    // changed there directly.
    Nrc2001Evaluation e;
    e.animal = animal;
    e.inputs = nrc2001SharedInputs(animal);
    e.aRation = std::move(feeds);
    // The sum runs over e.aRation because the parameter has already been moved from. DMI is
    // therefore the total of the rows, with no separate typed total as in evaluateNrc2001.
    for (const auto& f : e.aRation) e.DMI += f.KGDM;
    return e;
}

// Runs the whole model and puts the text of a refusal into the test output. The default evaluation
// returned in that case lets the calling loop carry on with its other animals.
Nrc2001Evaluation evaluated(const Nrc2001EvaluationInput& in) {
    auto r = evaluateNrc2001(in);
    if (auto* failed = std::get_if<Nrc2001EvalFailure>(&r)) ADD_FAILURE() << failed->message;
    return std::holds_alternative<Nrc2001Evaluation>(r) ? std::get<Nrc2001Evaluation>(r)
                                                        : Nrc2001Evaluation{};
}

TEST(Nrc2001Evaluation, FeedRowsFollowTheLibraryFieldOrderAndShortRowsNameTheFeed) {
    std::vector<std::string> libraryOrder;
    for (const auto& f : NRCMAT_STRUCTCREATE()) libraryOrder.push_back(f.name);
    // The rows are read by position, so the reader's list and the library's structure must agree
    // name for name. A field inserted in one alone would shift the values after it without any
    // conversion error.
    EXPECT_EQ(nrc2001FeedFieldOrder(), libraryOrder);

    const Nrc2001Feed f = shipped("Corn silage, typical", 8);
    EXPECT_EQ(f.CODE, 48);
    EXPECT_EQ(trimText(f.CATEGORY), "Grain Crop Forage");
    EXPECT_EQ(trimText(f.FORAGEDESC), "Wet");
    EXPECT_DOUBLE_EQ(f.NDFDIGEST, 0.5502);
    EXPECT_DOUBLE_EQ(f.KD, 4.068);
    EXPECT_EQ(f.KGDM, 8);

    std::vector<DbfValue> cells = shippedCells("Corn silage, typical");
    // Cutting the row to 94 cells makes it too short but leaves the feed name in place, so the
    // refusal can still say which feed is at fault.
    cells.resize(94);
    const auto r = nrc2001FeedFromCells(cells, 8, 1);
    ASSERT_TRUE(std::holds_alternative<Nrc2001EvalFailure>(r));
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(r).code, Nrc2001EvalError::ShortFeedRow);
    EXPECT_NE(std::get<Nrc2001EvalFailure>(r).message.find("Corn silage, typical"), std::string::npos);
}

TEST(Nrc2001Evaluation, AnimalReaderConvertsAndRefuses) {
    const Nrc2001AnimalDescription cow = animalOf(cowArray());
    EXPECT_EQ(cow.AnimalType, LactatingCow);
    EXPECT_EQ(cow.BW, 600);
    EXPECT_EQ(cow.DaysInMilk, 140);
    EXPECT_TRUE(cow.MilkTrueProtein);
    EXPECT_FALSE(cow.Grazing);
    EXPECT_EQ(cow.WalkDistance, 0);

    struct Case {
        std::size_t element;  // 1-based
        Nrc2001Element value;
        std::optional<Nrc2001EvalError> refusal;
        int bcs = 0;  // the score read when accepted (0: not checked)
    };
    // The codes tell two faults apart: 3.5 is not a whole score and gives OutOfRange, while 6 and
    // an empty text give BodyCondition. Unknown texts also split, with the animal type having a
    // code of its own and the other choice lists sharing UnknownKey.
    const Case cases[] = {
        {5, std::string("4"), std::nullopt, 4},
        // A stored score with a fraction is never cut or rounded: refused by name.
        {5, std::string("3.5"), Nrc2001EvalError::OutOfRange},
        {5, std::string("6"), Nrc2001EvalError::BodyCondition},
        {5, std::string(""), Nrc2001EvalError::BodyCondition},
        {3, std::string("0"), Nrc2001EvalError::BodyWeight},
        {8, std::string("-1"), Nrc2001EvalError::MatureWeight},
        {1, std::string("Bull"), Nrc2001EvalError::UnknownAnimal},
        {20, std::string("Dusty"), Nrc2001EvalError::UnknownKey},
        {21, std::string("Panting"), Nrc2001EvalError::UnknownKey},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh valid cow and spoils one element, so a refusal can only
        // come from that element.
        auto a = cowArray();
        a[c.element - 1] = c.value;
        const auto r = nrc2001AnimalFromArray(a);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<Nrc2001EvalFailure>(r)) << c.element;
            EXPECT_EQ(std::get<Nrc2001EvalFailure>(r).code, *c.refusal) << c.element;
            EXPECT_FALSE(std::get<Nrc2001EvalFailure>(r).message.empty());
        } else {
            ASSERT_TRUE(std::holds_alternative<Nrc2001AnimalDescription>(r)) << c.element;
            EXPECT_EQ(std::get<Nrc2001AnimalDescription>(r).BCS, c.bcs);
        }
    }

    // The breed table and the birth weight from it; ".T." is true. An unknown breed has no weight.
    auto a = cowArray();
    // Index 8 asks for the breed's mature weight and index 10 for the birth weight worked out from
    // it. One is given as text and the other as a bool, because the reader accepts both forms. For
    // the Jersey the mature weight is 454 kg and the birth weight 0.06275 x 454 = 28.4885 kg.
    a[8] = std::string(".T.");
    a[10] = true;
    a[11] = std::string("Jersey");
    const auto jersey = animalOf(a);
    EXPECT_EQ(jersey.MW, 454);
    EXPECT_NEAR(jersey.CBW, 28.4885, 1e-9);
    a[11] = std::string("Zebu");
    // If the reader accepted this animal, std::get would throw and gtest would report the
    // exception as a failure, so no separate check of the held type is needed.
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(nrc2001AnimalFromArray(a)).code, Nrc2001EvalError::MatureWeight);

    // A grazing heifer reads the ground and walks; a negative gain is refused.
    std::vector<Nrc2001Element> h = heiferArray();
    h[15] = std::string(".T.");
    h[16] = std::string("Hilly");
    h[17] = std::string("500");
    h[18] = std::string("4");
    h[23] = std::string("700");
    const auto heifer = animalOf(h);
    EXPECT_EQ(heifer.Topography, Nrc2001Topography::Hilly);
    EXPECT_EQ(heifer.WalkTrips, 4);
    EXPECT_EQ(heifer.ADG, 700);
    EXPECT_EQ(heifer.MilkYield, 0);
    h[23] = std::string("-100");
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(nrc2001AnimalFromArray(h)).code, Nrc2001EvalError::NegativeGain);

    // A calf's array has four elements: the type, the weight in kg, the temperature in °C and the
    // daily gain in g.
    const std::vector<Nrc2001Element> calf = {std::string("Young Calf"), std::string("45"), std::string("20"),
                                              std::string("500")};
    EXPECT_EQ(animalOf(calf).CalfBW, 45);
    const std::vector<Nrc2001Element> noCalf = {std::string("Young Calf"), std::string("0"),
                                                std::string("20"), std::string("500")};
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(nrc2001AnimalFromArray(noCalf)).code,
              Nrc2001EvalError::CalfWeight);
}

TEST(Nrc2001Evaluation, AnimalReaderRefusesNumbersOutsideTheDialogsRanges) {
    struct Case {
        std::size_t element;  // 1-based
        const char* value;
    };
    // Each would run: a weight of 1e30 gave an intake of 2.9e21 kg, a text of "nan" a report of stars.
    const Case cases[] = {{3, "1e30"}, {2, "nan"}, {28, "inf"}, {13, "-99"}, {26, "100000"}, {22, "12abc"}};
    // NaN compares false with everything, so a test of the form "below the minimum or above the
    // maximum" would let it through; the range has to be checked in a way that rejects it. The
    // text 12abc must be refused whole and not read as 12. The message has to quote the typed
    // text.
    for (const auto& c : cases) {
        auto a = cowArray();
        a[c.element - 1] = std::string(c.value);
        const auto r = nrc2001AnimalFromArray(a);
        ASSERT_TRUE(std::holds_alternative<Nrc2001EvalFailure>(r)) << c.element << " " << c.value;
        EXPECT_EQ(std::get<Nrc2001EvalFailure>(r).code, Nrc2001EvalError::OutOfRange) << c.value;
        EXPECT_NE(std::get<Nrc2001EvalFailure>(r).message.find(c.value), std::string::npos);
    }
    const std::vector<Nrc2001Element> calf = {std::string("Young Calf"), std::string("1e30"),
                                              std::string("20"), std::string("500")};
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(nrc2001AnimalFromArray(calf)).code, Nrc2001EvalError::OutOfRange);
}

// A cow that gives milk needs its fat and protein (never read as 0 %), her lactose may be left out; a
// lactating cow that gives none is refused by name. A heifer is no heavier than her mature weight,
// typed or her breed's.
TEST(Nrc2001Evaluation, AnimalReaderTakesTheMilkAndTheHeiferAsTheDialogDoes) {
    // Reduces a reading to one string, the refusal's message or "runs", so accepted and refused
    // arrays share one table. The full message is compared, which pins the limits printed in it as
    // well.
    const auto refusal = [](const std::vector<Nrc2001Element>& a) {
        const auto r = nrc2001AnimalFromArray(a);
        return std::holds_alternative<Nrc2001EvalFailure>(r) ? std::get<Nrc2001EvalFailure>(r).message
                                                             : std::string("runs");
    };
    struct Case {
        const char* milk;
        const char* fat;
        const char* protein;
        const char* lactose;
        std::string refusal;
    };
    // An empty lactose and a 0 both mean "not given". The row with milk 0 also has a lactose of
    // 99, and the yield message must win, so the yield is judged before the milk's contents. The
    // text 0.0 shows that the yield is compared as a number, and 0.1 that a small yield is enough.
    const Case cases[] = {
        {"30", "3.5", "3.0", "", "runs"},
        {"30", "3.5", "3.0", "0", "runs"},
        {"30", "3.5", "3.0", "4.8", "runs"},
        {"30", "0", "3.0", "4.8", "Süt yağı (%) 1.50 ile 9.00 arasında olmalıdır: 0"},
        {"30", "", "3.0", "4.8", "Süt yağı (%) girilmedi: 1.50 ile 9.00 arasında bir değer giriniz!"},
        {"30", "3.5", "0", "4.8", "Süt proteini (%) 1.50 ile 7.00 arasında olmalıdır: 0"},
        {"30", "3.5", "3.0", "2", "Laktoz (%) 0 ya da 3.00 ile 6.00 arasında olmalıdır: 2"},
        // A lactating cow giving no milk is sent to the dry cow: her minerals would be a cow in milk's.
        {"0", "0", "", "99",
         "Süt verimi (kg/gün) Süt Veren İnek için 0'dan büyük olmalıdır: süt vermeyen inek için Kurudaki "
         "İnek seçiniz!"},
        {"0.0", "3.5", "3.0", "",
         "Süt verimi (kg/gün) Süt Veren İnek için 0'dan büyük olmalıdır: süt vermeyen inek için Kurudaki "
         "İnek seçiniz!"},
        {"0.1", "3.5", "3.0", "", "runs"},
    };
    for (const auto& c : cases) {
        auto a = cowArray();
        a[27] = std::string(c.milk);
        a[28] = std::string(c.fat);
        a[29] = std::string(c.protein);
        a[31] = std::string(c.lactose);
        EXPECT_EQ(refusal(a), c.refusal) << c.milk << " " << c.fat << " " << c.protein << " " << c.lactose;
    }

    std::vector<Nrc2001Element> heifer = heiferArray();
    heifer[1] = std::string("20");
    heifer[23] = std::string("700");
    // The limit is inclusive: 680 kg equals the mature weight and runs, while 681 is refused. With
    // the breed's weight switched on below, the typed 680 no longer counts and the limit falls to
    // 454.
    heifer[2] = std::string("680");
    EXPECT_EQ(refusal(heifer), "runs");
    heifer[2] = std::string("681");
    EXPECT_EQ(refusal(heifer),
              "Düvenin canlı ağırlığı ergin ağırlığından büyük olamaz. Canlı ağırlık (kg) 40 "
              "ile 680 arasında olmalıdır: 681");
    heifer[8] = true;  // the Jersey's 454 kg
    heifer[11] = std::string("Jersey");
    heifer[2] = std::string("500");
    EXPECT_EQ(refusal(heifer),
              "Düvenin canlı ağırlığı ergin ağırlığından büyük olamaz. Canlı ağırlık (kg) 40 "
              "ile 454 arasında olmalıdır: 500");
    heifer[2] = std::string("40");
    EXPECT_EQ(refusal(heifer), "runs");
}

TEST(Nrc2001Evaluation, EvaluateRefusesNoDryMatterAndAWeightNotAboveTheConceptus) {
    // The feed row holds 10 kg, but the total handed over is 0. The refusal goes by that total and
    // does not fall back on the sum of the rows.
    Nrc2001EvaluationInput in{{shipped("Corn silage, typical", 10)}, 0, animalOf(cowArray())};
    auto r = evaluateNrc2001(in);
    ASSERT_TRUE(std::holds_alternative<Nrc2001EvalFailure>(r));
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(r).message, "Kuru madde girişi olmadı...");

    // The lightest heifer the ranges take, carrying the heaviest calf they take to term (a cow is never
    // that light: at 250 kg she outweighs any conceptus).
    std::vector<Nrc2001Element> a = heiferArray();
    a[23] = std::string("700");
    a[2] = std::string("40");
    // At day 279 the conceptus of a 45 kg calf already weighs 77.185 kg, as the pregnancy test
    // below shows. That exceeds the 40 kg heifer, and the 70 kg calf set here only widens the gap.
    // Each value is within its own range, so the reader accepts the animal and only the evaluation
    // can refuse it.
    a[3] = std::string("279");
    a[9] = std::string("70");
    in = {{shipped("Corn silage, typical", 10)}, 10, animalOf(a)};
    r = evaluateNrc2001(in);
    ASSERT_TRUE(std::holds_alternative<Nrc2001EvalFailure>(r));
    EXPECT_EQ(std::get<Nrc2001EvalFailure>(r).code, Nrc2001EvalError::ConceptusWeight);
}

TEST(Nrc2001Evaluation, PregnancyMilkAndTargetWeights) {
    auto a = animalOf(cowArray());
    // With a 45 kg calf at day 190 the formulas reduce to their constants: weight 18 kg and gain
    // 665 g a day. ME is (0.00318 x 190 - 0.0352) / 0.14 = 4.0643, NEL 0.64 of that, and MP (0.69
    // x 190 - 69.2) / 0.33 = 187.58 g.
    a.CBW = 45;
    a.DaysPreg = 190;
    auto e = stateFor(a);
    nrc2001PregnancyStage(e);
    EXPECT_NEAR(e.pregnancy.nConceptusWeight, 18, 1e-9);
    EXPECT_NEAR(e.pregnancy.nPregnancyGain, 665, 1e-9);
    EXPECT_NEAR(e.pregnancy.nPregnancyMe, 4.0643, 1e-4);
    EXPECT_NEAR(e.pregnancy.nPregnancyNel, 2.6011, 1e-4);
    EXPECT_NEAR(e.pregnancy.nPregnancyMp, 187.58, 1e-2);
    // A day past term is cut to 279, and the stage writes the cut value back into the state's
    // animal, so later stages see it too. The weight follows as 18 + 0.665 x (279 - 190) = 77.185
    // kg.
    a.DaysPreg = 300;
    e = stateFor(a);
    nrc2001PregnancyStage(e);
    EXPECT_EQ(e.animal.DaysPreg, 279);
    EXPECT_NEAR(e.pregnancy.nConceptusWeight, 77.185, 1e-3);
    EXPECT_NEAR(e.pregnancy.nPregnancyMp, 373.67, 1e-2);

    e = stateFor(animalOf(cowArray()));
    nrc2001LactationStage(e);
    // FCM is 0.4 x 30 + 15 x 1.05 kg of fat = 27.75 kg. The milk protein of 3.0 % is true protein,
    // so MP is 30 x 3.0 / 100 / 0.67 x 1000 = 1343.28 g, but the energy formula needs crude
    // protein, 3.0 / 0.93 = 3.2258 %. Without a lactose figure its term is the constant 0.192;
    // with 4.8 % it becomes 0.0395 x 4.8 = 0.1896.
    EXPECT_NEAR(e.lactation.nFcm4, 27.75, 1e-9);
    EXPECT_NEAR(e.lactation.nLactationMp, 1343.28, 1e-2);
    EXPECT_NEAR(e.lactation.nMilkEnergy, 0.6936, 1e-4);
    EXPECT_NEAR(e.MilkFatYield, 1.05, 1e-9);
    e.animal.MilkLactose = 4.8;
    nrc2001LactationStage(e);
    EXPECT_NEAR(e.lactation.nMilkEnergy, 0.6912, 1e-4);
    // The same milk with its protein typed as crude protein 3.23 %: true protein 0.93 x 3.23 = 3.0039,
    // MP 30 x 3.0039 / 100 / 0.67 x 1000 = 1345.03 g, energy 0.0929 x 3.5 + 0.0547 x 3.23 + 0.192.
    auto crudeArray = cowArray();
    crudeArray[29] = std::string("3.23");
    crudeArray[30] = false;
    auto crude = stateFor(animalOf(crudeArray));
    nrc2001LactationStage(crude);
    EXPECT_NEAR(crude.lactation.nLactationMp, 1345.03, 1e-2);
    EXPECT_NEAR(crude.lactation.nMilkEnergy, 0.0929 * 3.5 + 0.0547 * 3.23 + 0.192, 1e-12);

    nrc2001TargetWeightsStage(e);
    EXPECT_NEAR(e.targets.nAgeBreeding, 14.7895, 1e-4);
    // The targets are shares of the 680 kg mature weight: 0.55 at breeding, then 0.82, 0.92 and 1
    // at the first three calvings. The shrunk weight SBW is 0.96 x 600 = 576 kg.
    EXPECT_NEAR(e.targets.nWeightBreeding, 374, 1e-9);
    EXPECT_NEAR(e.targets.nWeightCalving1, 557.6, 1e-9);
    EXPECT_NEAR(e.targets.nWeightCalving2, 625.6, 1e-9);
    EXPECT_NEAR(e.targets.nWeightCalving3, 680, 1e-9);
    EXPECT_NEAR(e.SBW, 576, 1e-9);
}

TEST(Nrc2001Evaluation, OneDiscountForEveryRowAndThePassageRate) {
    auto e = stateFor(animalOf(cowArray()),
                      {shipped("Corn silage, typical", 12), shipped("Corn grain dry, medium grind", 8)});
    nrc2001SupplyStage(e);
    const auto& s = e.energy;
    // The intake must lie above maintenance and the factor below 1 for this test to mean anything.
    // With a factor of 1 the row checks below would pass even if no discount were applied. The
    // factor comes from the whole ration's TDN share, not from each feed's own.
    EXPECT_GT(s.IntakeMult, 1);
    EXPECT_NEAR(s.Discount, nrc2001Discount(s.TDNPct, s.IntakeMult), 1e-12);
    EXPECT_LT(s.Discount, 1);
    for (const auto& f : e.aRation) {
        EXPECT_NEAR(f.TDN_ACTX, f.TDN * s.Discount, 1e-12) << f.FEEDNAME;
        EXPECT_NEAR(f.DISCDE, f.DE * s.Discount, 1e-12) << f.FEEDNAME;
    }
    // The row's NDF digestibility is taken as the library holds it.
    Nrc2001Feed silage = shipped("Corn silage, typical", 12);
    Nrc2001FeedComposition c{silage.CATEGORY, silage.ENEQCLASS, silage.PAF,   silage.NDF,
                             silage.CP,       silage.NDFIP,     silage.ADFIP, silage.EE,
                             silage.ASH,      silage.CPDIGEST,  0.5502,       silage.FATDIGEST};
    // TDN on the row is the value at maintenance, before the discount, so it must match the energy
    // equations run directly on the feed's composition.
    EXPECT_NEAR(e.aRation[0].TDN, nrc2001MaintenanceEnergy(c).tdn, 1e-12);
    EXPECT_NEAR(e.energy.MEIntake, e.aRation[0].MENG * 12 + e.aRation[1].MENG * 8, 1e-9);

    // 600 kg eating 20 kg DM, 8 of them concentrate: kp 2.904 + 4.583 - 0.8 for the concentrate.
    EXPECT_NEAR(e.supply.DMIPctBW, 3.3333, 1e-4);
    EXPECT_NEAR(e.supply.ConcPct, 40, 1e-9);
    // The equation is chosen by the row's forage description. The corn grain takes 2.904 + 1.375 x
    // 3.3333 - 0.020 x 40 = 6.687. The silage is described as wet and takes 3.054 + 0.614 x
    // 3.3333, with no term for the concentrate share.
    EXPECT_NEAR(e.supply.aKp[1], 6.687, 1e-3);
    EXPECT_NEAR(e.supply.aKp[0], 3.054 + 0.614 * 20.0 / 6, 1e-9);
    // The division by 1000 is needed because SumCP is in grams while the degradable and
    // undegradable sums are in kilograms.
    EXPECT_NEAR(e.supply.SumRDP + e.supply.SumRUP, e.supply.SumCP / 1000, 1e-9);
}

TEST(Nrc2001Evaluation, IntakeTakesTheFractionOfTheWeek) {
    auto e = stateFor(animalOf(cowArray()));
    // The lactation stage is not run here, so the fat-corrected milk the intake equation reads is
    // written by hand.
    e.lactation.nFcm4 = 27.75;
    nrc2001IntakeStage(e);
    EXPECT_NEAR(e.DMI_Pred, 21.824, 1e-3);
    e.animal.DaysInMilk = 10;
    nrc2001IntakeStage(e);
    // Day 10 is week 1.4286 and gives about 13.77 kg. Cutting it to week 1 would give about 13.06
    // kg, far outside the tolerance.
    const double week = 10.0 / 7;
    EXPECT_NEAR(e.DMI_Pred,
                (0.0968 * std::pow(600, 0.75) + 0.372 * 27.75) * (1 - std::exp(-0.192 * (week + 3.67))),
                1e-9);
}

TEST(Nrc2001Evaluation, MaintenanceOfACow) {
    auto e = stateFor(animalOf(cowArray()),
                      {shipped("Corn silage, typical", 12), shipped("Soybean meal, solvent 48CP", 8)});
    // The order matters: the amino acid stage needs the supply stage's microbial protein, and the
    // maintenance stage then takes MP_Bact from it for the faecal term.
    nrc2001PregnancyStage(e);
    nrc2001SupplyStage(e);
    nrc2001AminoAcidStage(e);
    nrc2001MaintenanceStage(e);
    // Basal energy is 0.08 x 600^0.75, scurf protein 0.3 x 600^0.6 and urinary protein 4.1 x
    // 600^0.5. Faecal protein starts from 30 g for each of the 20 kg DM and is reduced by half the
    // microbial protein that is not digested.
    EXPECT_NEAR(e.maintenance.nNEmBasal, 9.6985, 1e-4);
    EXPECT_NEAR(e.maintenance.nMpScurf, 13.932, 1e-3);
    EXPECT_NEAR(e.maintenance.nMpUrine, 100.43, 1e-2);
    // The faecal term takes the microbial MP the ration's degradable protein allows.
    const double bact = e.aminoAcids.MP_Bact;
    EXPECT_NEAR(e.maintenance.nMpFaecal, 20 * 1000 * 0.03 - 0.5 * (bact / 0.8 - bact), 1e-9);

    auto a = animalOf(cowArray());
    a.Grazing = true;
    a.WalkDistance = 500;
    a.WalkTrips = 4;
    e = stateFor(a, {shipped("Corn silage, typical", 20)});
    nrc2001SupplyStage(e);
    nrc2001MaintenanceStage(e);
    // Four trips of 500 m make 2 km, so walking costs 2 x 0.00045 x 600 = 0.54 Mcal, and grazing
    // itself adds 0.0012 x 600 = 0.72.
    EXPECT_NEAR(e.maintenance.nActivityNEm, 1.26, 1e-9);

    // The age counts in whole days: 182.6 days is day 183, where the insulation follows the condition.
    struct Age {
        double months, days, insulation;
    };
    // At 30.4 days a month, 6.0066 months is 182.6 days and 5.99 months is 182.1. Giving 183 and
    // 182 rules out both cutting and rounding up. The pair also straddles the change of insulation
    // rule: 5.1875 + 0.3125 x 5 = 6.75 from the older side, 6.5 on the younger.
    for (const Age c : {Age{6.0066, 183, 5.1875 + 0.3125 * 5}, Age{5.99, 182, 6.5}}) {
        e.inputs.nAgeMonths = c.months;
        nrc2001MaintenanceStage(e);
        EXPECT_EQ(e.maintenance.nAgeDays, c.days) << c.months;
        EXPECT_NEAR(e.maintenance.nTissueInsulation, c.insulation, 1e-12) << c.months;
    }
}

TEST(Nrc2001Evaluation, AminoAcidsOfARationWithoutUndegradableProtein) {
    Nrc2001Feed f;
    f.FEEDNAME = "all degradable";
    f.FORAGEDESC = "Concentrate";
    // PRTA at 100 makes the protein wholly degradable, so nothing is left to escape the rumen
    // whatever the passage rate is. The LYS and MET values must then add nothing to the flows.
    f.CP = 20, f.PRTA = 100, f.KD = 5, f.LYS = 6, f.MET = 2, f.KGDM = 10;
    auto e = stateFor(animalOf(cowArray()), {f});
    nrc2001SupplyStage(e);
    // Set after the supply stage, which would overwrite it, and before the amino acid stage, which
    // reads it. A round 1000 g makes the microbial share easy to follow: 0.433 x 1000 of essential
    // amino acids and 0.64 x 1000 of MP.
    e.supply.MCP = 1000;
    nrc2001AminoAcidStage(e);
    const auto& a = e.aminoAcids;
    EXPECT_EQ(e.supply.SumRUP, 0);
    // The comparison also fails on NaN, which equals nothing, so a division of 0 by the
    // undegradable protein would show here.
    EXPECT_EQ(a.EAA_RUP, 0);
    EXPECT_NEAR(a.TotEAAFlow, 30.9 + 433, 1e-9);
    const auto lys = static_cast<std::size_t>(Nrc2001AminoAcid::Lys);
    EXPECT_NEAR(a.Flow[lys], 0.1366 * a.TotEAAFlow, 1e-9);
    EXPECT_NEAR(a.Dig[lys], 0.8 * a.Flow[lys], 1e-9);
    EXPECT_NEAR(a.MP_Bact, 640, 1e-9);
    EXPECT_NEAR(a.PctMP[lys], 100 * a.Dig[lys] / (640 + e.supply.MPEndo), 1e-9);
}

TEST(Nrc2001Evaluation, YoungCalfOnMilkReplacer) {
    struct Case {
        double temperature, nem;
    };
    // At 20 °C the need is the plain 0.086 x 45^0.75 = 1.4942 Mcal. At 0 °C it is raised by 0.54,
    // to 2.3011.
    for (const Case c : {Case{20, 1.4942}, Case{0, 2.3011}, Case{-12, 2.7045} /* 0.81 below -10 °C */}) {
        const std::vector<Nrc2001Element> a = {std::string("Young Calf"), std::string("45"),
                                               std::string(formatFixed(c.temperature, 0)),
                                               std::string("500")};
        auto e = stateFor(animalOf(a), {milkReplacer(0.6)});
        nrc2001CalfStage(e);
        EXPECT_NEAR(e.calf.requirement.nCalfNEm, c.nem, 1e-4) << c.temperature;
        // On the live gain: 0.69 x 0.84 x 45^0.355 x 0.5^1.2.
        EXPECT_NEAR(e.calf.requirement.nCalfNEg, 0.97450, 1e-5);
        // Faecal nitrogen is 1.9 g for each of the 0.6 kg of milk DM, and urinary nitrogen 0.2 x
        // 45^0.75. With the biological value of 0.8, maintenance protein is 6.25 x ((3.4749 +
        // 1.14) / 0.8 - 1.14) / 0.93 = 31.106 g. The replacer is the only feed, so no dry feed is
        // counted.
        EXPECT_NEAR(e.calf.CalfMFN, 1.14, 1e-9);
        EXPECT_NEAR(e.calf.CalfEUN, 3.4749, 1e-4);
        EXPECT_NEAR(e.calf.CalfCP_Maint, 31.106, 1e-3);
        EXPECT_NEAR(e.calf.CalfBV, 0.8, 1e-12);
        EXPECT_EQ(e.calf.DryDMI, 0);
    }
}

TEST(Nrc2001Evaluation, MineralRequirementsAndSupply) {
    struct Case {
        int day;
        double ca, p;
    };
    // Mineral rows are read by index, with calcium at 0 and phosphorus at 1. Day 279 is the last
    // one the pregnancy stage lets through, so the second case gives the daily need at its latest
    // day.
    for (const Case c : {Case{191, 2.338, 1.800}, Case{279, 10.195, 5.333}}) {
        auto a = animalOf(cowArray());
        a.DaysPreg = c.day;
        auto e = stateFor(a, {shipped("Corn silage, typical", 20)});
        nrc2001PregnancyStage(e);
        nrc2001MineralStage(e);
        EXPECT_NEAR(e.aMineralRows[0].PregReq, c.ca, 1e-3) << c.day;
        EXPECT_NEAR(e.aMineralRows[1].PregReq, c.p, 1e-3) << c.day;
    }

    // A heifer's growth: MW 682, BW 500, SWG 0.672.
    auto h = animalOf(cowArray());
    h.AnimalType = ReplacementHeifer;
    h.MW = 682;
    h.BW = 500;
    h.Age = 12;
    h.LactationNo = 0;
    h.DaysInMilk = 0;
    h.MilkYield = 0;
    auto e = stateFor(h, {shipped("Corn silage, typical", 10)});
    // Stands in for the growth stage. Calcium is 9.83 x (682 / 500)^0.22 x 0.672 / 0.96 = 7.367 g.
    // Phosphorus is (1.2 + 4.635 x the same power) x 0.7 = 4.314 g.
    e.growth.nSwg = 0.672;
    nrc2001MineralStage(e);
    EXPECT_NEAR(e.aMineralRows[0].GrowthReq, 7.367, 1e-3);
    EXPECT_NEAR(e.aMineralRows[1].GrowthReq, 4.314, 1e-3);

    // A calf on milk alone: dietary amounts of its intake.
    const std::vector<Nrc2001Element> calf = {std::string("Young Calf"), std::string("45"), std::string("20"),
                                              std::string("500")};
    e = stateFor(animalOf(calf), {milkReplacer(0.6)});
    nrc2001CalfStage(e);
    nrc2001MineralStage(e);
    EXPECT_NEAR(e.aMineralRows[0].ReqTotal, 6.0, 1e-9);
    EXPECT_NEAR(e.aMineralRows[1].ReqTotal, 5.0, 1e-9);
    EXPECT_NEAR(e.aMineralRows[10].ReqTotal, 60, 1e-9);
    // A calf's requirements are dietary amounts, so its supply is taken whole. Multiplying by the
    // availabilities here would set an absorbed supply against a dietary need.
    EXPECT_EQ(e.aMineralRows[0].AbsSupply, e.aMineralRows[0].DietSupply);

    // One feed of 0.80 % Ca at availability 0.5 on 20 kg DM; DCAD of 0.2 % Na, 1.2 % K, 0.3 % Cl, 0.2 % S.
    Nrc2001Feed f;
    f.CA = 0.80, f.CABIO = 0.5, f.NA = 0.2, f.K = 1.2, f.CL = 0.3, f.S = 0.2, f.KGDM = 20;
    e = stateFor(animalOf(cowArray()), {f});
    nrc2001MineralStage(e);
    EXPECT_NEAR(e.aMineralRows[0].DietSupply, 160, 1e-9);
    EXPECT_NEAR(e.aMineralRows[0].AbsSupply, 80, 1e-9);
    EXPECT_NEAR(e.aMineralRows[0].DietConc, 0.008, 1e-12);
    EXPECT_NEAR(e.aMineralRows[0].MinBalance, 80 - e.aMineralRows[0].ReqTotal, 1e-9);
    e.DMI_Pred = 20;
    nrc2001DietEvalTwoStage(e);
    // DCAD weighs each percentage by its charge: 435 x 0.2 + 256 x 1.2 = 394.2 for sodium and
    // potassium, less 282 x 0.3 + 624 x 0.2 = 209.4 for chlorine and sulphur, leaving 184.8.
    EXPECT_NEAR(e.dietEvalTwo.DietDCAD, 184.8, 1e-9);
}

TEST(Nrc2001Evaluation, ReservesAndTheDaysForOneScore) {
    auto e = stateFor(animalOf(cowArray()));
    e.SBW = 576;
    e.maintenance.nCs9 = 5;
    e.aDietEval[2].cells[3] = -5.0;  // energy left after growth
    nrc2001ReservesStage(e);
    // The empty body weight is 0.851 x 576, and the energy from losing one score 0.82 x 449.70 =
    // 368.76 Mcal. A negative balance gives a negative number of days, here about -74, so the sign
    // tells loss from gain.
    EXPECT_NEAR(e.reserves.table.nEbwAtCs5, 490.176, 1e-3);
    EXPECT_NEAR(e.reserves.ER_Loss, 449.70, 1e-2);
    EXPECT_NEAR(e.reserves.table.nBcsLossNel, 368.76, 1e-2);
    EXPECT_NEAR(e.reserves.ER_Gain, 534.90, 1e-2);
    EXPECT_NEAR(e.reserves.DaysPerBCS, 368.76 / -5.0, 1e-2);

    struct Case {
        double balance;
        const char* text;
    };
    // At -2 the 368.76 Mcal last 184 days, while at -1 they would last 369, past the 305 days the
    // text will print. Gaining a score takes about 460 Mcal, 230 days at +2. A balance of 0 has no
    // number of days: the field stays 0 and the text reads as a gain beyond 305 days.
    for (const Case c :
         {Case{0, "Bir KS artış için gerekli gün: > 305"}, Case{-1, "Bir KS azalış için gerekli gün: > 305"},
          Case{-2, "Bir KS azalış için gerekli gün: 184"}, Case{2, "Bir KS artış için gerekli gün: 230"}}) {
        e.aDietEval[2].cells[3] = c.balance;
        e.aDietEval[2].cells[5] = c.balance;
        nrc2001ReservesStage(e);
        nrc2001DietEvalTwoStage(e);
        EXPECT_EQ(e.dietEvalTwo.BCSChangeText, c.text) << c.balance;
        if (c.balance == 0) {
            EXPECT_EQ(e.reserves.DaysPerBCS, 0);
        }
    }
}

TEST(Nrc2001Evaluation, FibreAndFatLimits) {
    // 30 kg milk, 20 kg predicted, forage NDF 21 % of the ration.
    auto e = stateFor(animalOf(cowArray()));
    e.DMI_Pred = 20;
    e.dietEvalOne.EvalDMIActual = 20;
    e.dietEvalTwo.ForageNDF = 4.2;
    e.energy.NFCIntake = 7;
    nrc2001FibreStage(e);
    // Forage NDF is 4.2 of 20 kg, or 21 %. The limits are shares of the same 20 kg: NDF 25 %, ADF
    // 17 %, NFC 38 to 44 %, and fat 2 to 5 %, written in grams.
    EXPECT_NEAR(e.fibre.nNdfRequirement, 5.0, 1e-9);
    EXPECT_NEAR(e.fibre.nAdfRequirement, 3.4, 1e-9);
    EXPECT_NEAR(e.fibre.nNfcMin, 7.6, 1e-9);
    EXPECT_NEAR(e.fibre.nNfcMax, 8.8, 1e-9);
    EXPECT_NEAR(e.fibre.nFatMin, 400, 1e-9);
    EXPECT_NEAR(e.fibre.nFatMax, 1000, 1e-9);

    // A dry cow: no fat limits, NFC from 30 %, and the ration's own NFC share when above the band's.
    e.animal.AnimalType = DryCow;
    e.animal.MilkYield = 0;
    e.dietEvalTwo.ForageNDF = 2.88;  // 14.4 %: the band of 15 or less
    e.energy.NFCIntake = 9.6;        // 48 %
    nrc2001FibreStage(e);
    // The state still holds the 400 and 1000 g of the first run, so these zeros show that the
    // stage clears the fat limits for a dry cow and does not merely skip them.
    EXPECT_EQ(e.fibre.nFatMin, 0);
    EXPECT_EQ(e.fibre.nFatMax, 0);
    EXPECT_NEAR(e.fibre.nNdfRequirement, 6.6, 1e-9);
    EXPECT_NEAR(e.fibre.nNfcMin, 6.0, 1e-9);
    EXPECT_NEAR(e.fibre.nNfcMax, 9.6, 1e-9);
}

TEST(Nrc2001Evaluation, RequirementRowsWriteTheLimits) {
    // The column is passed as a member pointer, so one search serves the fixed, lower and upper
    // columns. The text is returned by value because some calls pass a temporary set.
    const auto cell = [](const RequirementSet& s, std::string_view name,
                         std::string RequirementRow::*column) {
        for (const auto& row : s.rows)
            if (trimText(row.name) == name) return row.*column;
        ADD_FAILURE() << "no row " << name;
        return std::string();
    };
    auto e = stateFor(animalOf(cowArray()));
    e.DMI_Pred = 22.5;
    RequirementSet rows = nrc2001RequirementRows(e);
    ASSERT_EQ(rows.rows.size(), 21u);
    EXPECT_EQ(cell(rows, "KMT", &RequirementRow::fixed), "     22.500");
    struct Limit {
        const char* name;
        const char* upper;
    };
    // No feeds or stages are needed, since the upper limits depend on the predicted intake and the
    // animal type. On 22.5 kg, calcium, phosphorus and sodium are held to 1 %, magnesium and
    // sulphur to 0.4 % and potassium to 3 %. A dry cow or heifer may have 1.8 % calcium, hence 405
    // g below.
    for (const Limit l :
         {Limit{"KALSIYUM", "    225.000"}, Limit{"FOSFOR", "    225.000"}, Limit{"MAGNEZYUM", "     90.000"},
          Limit{"POTASYUM", "    675.000"}, Limit{"SODYUM", "    225.000"}, Limit{"SULFUR", "     90.000"}})
        EXPECT_EQ(cell(rows, l.name, &RequirementRow::upper), l.upper) << l.name;
    EXPECT_EQ(trimText(cell(rows, "KLOR", &RequirementRow::upper)), "");

    e.animal.AnimalType = DryCow;
    EXPECT_EQ(cell(nrc2001RequirementRows(e), "KALSIYUM", &RequirementRow::upper), "    405.000");
    e.animal.AnimalType = ReplacementHeifer;
    rows = nrc2001RequirementRows(e);
    EXPECT_EQ(rows.rows.size(), 18u);
    EXPECT_EQ(cell(rows, "KALSIYUM", &RequirementRow::upper), "    405.000");

    // A potassium limit too wide for its format is written in full; a requirement above its upper limit is
    // cut to it and named.
    e.animal.AnimalType = LactatingCow;
    e.DMI_Pred = 34;
    e.mineralRequirements[0].total = 200;  // Ca: 500 g dietary against 340 g allowed
    rows = nrc2001RequirementRows(e);
    EXPECT_EQ(cell(rows, "POTASYUM", &RequirementRow::upper), "   1020.000");
    // The lower column shows the cut value, 1 % of 34 kg, and not the 500 g that was needed. The
    // name in capped is then what tells the reader that the figure was reduced.
    EXPECT_EQ(cell(rows, "KALSIYUM", &RequirementRow::lower), "    340.000");
    EXPECT_EQ(rows.capped, std::vector<std::string>{"KALSIYUM"});
}

TEST(Nrc2001Evaluation, FourAnimalsOnTheShippedLibrary) {
    const auto cowRation = [] {
        return std::vector<Nrc2001Feed>{shipped("Corn silage, typical", 9),
                                        shipped("Alfalfa meal", 4),
                                        shipped("Corn grain dry, medium grind", 5),
                                        shipped("Soybean meal, solvent 48CP", 2.5),
                                        shipped("Limestone", 0.15),
                                        shipped("Sodium chloride (salt)", 0.1)};
    };
    const auto total = [](const std::vector<Nrc2001Feed>& feeds) {
        double t = 0;
        for (const auto& f : feeds) t += f.KGDM;
        return t;
    };
    // Only the type and the day of pregnancy change, so the milk entries of the lactating cow are
    // still in the dry cow's array.
    auto dry = cowArray();
    dry[0] = std::string("Dry Cow");
    dry[3] = std::string("250");
    std::vector<Nrc2001Element> heifer = heiferArray();
    heifer[1] = std::string("12");
    heifer[2] = std::string("320");
    heifer[23] = std::string("800");
    const std::vector<Nrc2001Element> calf = {std::string("Young Calf"), std::string("45"), std::string("5"),
                                              std::string("400")};

    struct Case {
        const char* name;
        std::vector<Nrc2001Element> animal;
        std::vector<Nrc2001Feed> feeds;
        std::size_t rows;
    };
    std::vector<Case> cases = {
        {"lactating", cowArray(), cowRation(), 21},
        {"dry", dry, cowRation(), 21},
        {"heifer", heifer, {shipped("Corn silage, typical", 4), shipped("Alfalfa meal", 2.5)}, 18},
        {"calf", calf, {milkReplacer(0.5), shipped("Corn grain dry, medium grind", 0.3)}, 15},
    };
    for (const auto& c : cases) {
        const double dmi = total(c.feeds);
        const Nrc2001Evaluation e = evaluated({c.feeds, dmi, animalOf(c.animal)});
        for (const auto& row : e.aMineralRows) {
            EXPECT_TRUE(std::isfinite(row.ReqTotal) && std::isfinite(row.AbsSupply)) << c.name << row.MinKey;
            EXPECT_NEAR(row.MinBalance, row.AbsSupply - row.ReqTotal, 1e-9) << c.name << row.MinKey;
        }
        const RequirementSet rows = nrc2001RequirementRows(e);
        EXPECT_EQ(rows.rows.size(), c.rows) << c.name;
        if (e.animal.AnimalType == YoungCalf) {
            EXPECT_GT(e.calf.CalfCP_Maint, 0) << c.name;
            EXPECT_TRUE(std::isfinite(e.calf.CalfADG_Protein) && std::isfinite(e.calf.CalfME_Gain)) << c.name;
            // For a calf the intake row shows the dry matter fed, 0.800 kg here, because no intake
            // is predicted for it. The checks after this branch concern predicted intake and the
            // older animals' diet table, so the calf leaves the loop before them.
            EXPECT_EQ(trimText(rows.rows[0].fixed), formatFixed(dmi, 3)) << c.name;
            // The calf's table is dietary: its calcium is not divided again and stays below its upper limit.
            const double calcium = mineral(e.mineralRequirements, Nrc2001Mineral::Ca).total;
            for (const auto& row : rows.rows) {
                if (trimText(row.name) == "KALSIYUM") {
                    EXPECT_EQ(row.lower, requirementCell(calcium));
                }
            }
            EXPECT_TRUE(rows.capped.empty()) << c.name;
            continue;
        }
        EXPECT_GT(e.DMI_Pred, 0) << c.name;
        for (int r = 1; r <= 6; ++r)
            for (int col = 3; col <= 8; ++col)
                if (auto v = dietEvalCell(e.aDietEval, r, col)) {
                    EXPECT_TRUE(std::isfinite(*v)) << c.name << r << col;
                }
        // Rows 3 and 6 are balances, row 1 less row 2 and row 4 less row 5. Dereferencing these
        // cells requires them to be filled for each animal that gets this far, whereas column 7 of
        // row 3 must stay blank.
        EXPECT_NEAR(*dietEvalCell(e.aDietEval, 3, 8),
                    *dietEvalCell(e.aDietEval, 1, 8) - *dietEvalCell(e.aDietEval, 2, 8), 1e-9)
            << c.name;
        EXPECT_NEAR(*dietEvalCell(e.aDietEval, 6, 8),
                    *dietEvalCell(e.aDietEval, 4, 8) - *dietEvalCell(e.aDietEval, 5, 8), 1e-9)
            << c.name;
        EXPECT_FALSE(dietEvalCell(e.aDietEval, 3, 7).has_value());
        const auto& one = e.dietEvalOne;
        EXPECT_NEAR(one.RDPBal, one.RDPSup - one.RDPReq, 1e-9) << c.name;
        EXPECT_NEAR(one.RUPBal, one.RUPSup - one.RUPReq, 1e-9) << c.name;
        for (double v : {one.MPBal, one.MPAllowGain, e.dietEvalTwo.ReqEnergyDensity, e.dietEvalTwo.DietDCAD,
                         e.reserves.DaysPerBCS, e.aminoAcids.PctMP[4], e.fibre.nNfcMax})
            EXPECT_TRUE(std::isfinite(v)) << c.name;
        // The caller's rows keep their library values; the model's copy holds the energy values.
        EXPECT_EQ(c.feeds[0].MENG, shipped(trimText(c.feeds[0].FEEDNAME), 1).MENG);
        EXPECT_GT(e.aRation[0].MENG, 0);
    }
}

}  // namespace
}  // namespace navo
