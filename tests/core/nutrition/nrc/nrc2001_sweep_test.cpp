// The NRC 2001 dairy model over the whole range its animal-description dialog takes: the dialog refuses
// each number just past its range and takes it at both ends; then every animal type crossed with every
// list choice and tick and with a coarse grid of the ends and the middle of each number (the points the
// dialog refuses for a live weight under the conceptus left out). Every requirement cell must hold a
// finite number, no lower limit below 0 (the RUP row included: the model never lets it fall below 0),
// no upper limit at or below 0 or below its lower one, none beyond 100 times the day's plausible most of
// its row; the intake above 0, and the energy and protein totals not below maintenance (a calf's ME not
// below its NEm). Last, the published equations at the ends of the form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "core/nutrition/nrc/nrc2001_rows.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/nutrition/number_field.h"
#include "support/grid_points.h"
#include "support/number_text.h"

namespace navo {
namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;
using U = Nrc2001FieldUse;

// A page element.
struct Slot {
    int page;
    std::size_t item;
};
// One input of a grid: the elements it writes and its values, each the texts of those elements joined
// by "/". A type that does not read it takes its first value only (the others would repeat a point).
struct Axis {
    const char* name;
    U use;
    std::vector<Slot> slots;
    std::vector<std::string> values;
};
using Point = std::vector<std::string>;

const char* typeName(const Nrc2001PageValues& v) {
    static const char* const kNames[] = {"Lactating Cow", "Dry Cow", "Replacement Heifer", "Young Calf"};
    return kNames[std::stoi(v[0][P1::Type]) - 1];
}

// A complete lactating Holstein cow of 600 kg in day 140 of her third lactation, with a heifer's gain
// and a calf's data filled in for the other types.
Nrc2001PageValues basePages() {
    auto v = nrc2001DefaultPages();
    v[0][P1::Age] = "48";
    v[0][P1::Weight] = "600";
    v[0][P1::DaysPregnant] = "0";
    v[0][P1::DaysInMilk] = "140";
    v[0][P1::Lactation] = "3";
    v[0][P1::Gain] = "700";
    v[0][P1::CalfWeight] = "50.0";
    v[1][P2::MatureFromBreed] = ".T.";
    v[1][P2::BirthFromMature] = ".T.";
    v[1][P2::MilkYield] = "30.0";
    v[1][P2::MilkFat] = "3.50";
    return v;
}

// The rule of a field for the type `v` describes; the ration's TDN has its own.
const NumberFieldRule& ruleFor(const Nrc2001PageValues& v, const Slot& slot) {
    if (slot.page == 2 && slot.item == P3::Tdn) return nrc2001TdnRule();
    for (const auto& field : nrc2001FieldRanges())
        if (field.page == slot.page && field.item == slot.item &&
            nrc2001FieldUsed(field.use, typeName(v), true))
            return field.rule;
    return *nrc2001FieldRule(slot.page, slot.item);
}

// Writes a point's value into its elements; "low" and "high" stand for the ends of the range of the type
// written before, as the range table gives them: no end is written here by hand.
void write(Nrc2001PageValues& v, const Axis& axis, const std::string& value) {
    std::size_t from = 0;
    for (const Slot& slot : axis.slots) {
        const std::size_t to = std::min(value.find('/', from), value.size());
        std::string text = value.substr(from, to - from);
        if (text == "low" || text == "high") {
            const NumberFieldRule& rule = ruleFor(v, slot);
            text = formatFixed(text == "low" ? rule.low : rule.high, rule.decimals);
        }
        v[static_cast<std::size_t>(slot.page)][slot.item] = text;
        from = to + 1;
    }
}

// The most a day of the largest animal the form describes plausibly asks of each row carrying a value
// (a 1000 kg cow at the peak of a high yield; minerals as dietary amounts): 100 times that is no
// requirement but an equation out of its range. A row missing here counts as exploding, so that a new
// row is given its bound.
double plausibleMost(const std::string& row) {
    static const std::map<std::string, double> kMost = {
        {"KMT", 35},      {"NDF", 12},     {"ADF", 8},        {"NFC", 15},        {"HY", 2500},
        {"NE_L", 70},     {"ME_RU", 50},   {"NE_Y", 15},      {"NE_K", 10},       {"HP", 7000},
        {"RDP", 4500},    {"RUP", 3000},   {"KALSIYUM", 250}, {"FOSFOR", 150},    {"POTASYUM", 700},
        {"SODYUM", 150},  {"KLOR", 250},   {"SULFUR", 100},   {"MAGNEZYUM", 100}, {"VIT-A", 110000},
        {"VIT-D", 30000}, {"VIT-E", 1600},
    };
    const auto it = kMost.find(row);
    return it == kMost.end() ? 0 : it->second;
}

// The faults of one run: its rows' cells, its intake, and totals below maintenance.
std::vector<std::string> faultsOf(const Nrc2001Result& r) {
    std::vector<std::string> found;
    const auto value = [](const std::string& cell) { return test::number(trimText(cell)); };
    for (const auto& row : nrc2001RequirementSet(r).rows) {
        const std::string name = trimText(row.name);
        const auto fault = [&](const std::string& what, const std::string& cell) {
            found.push_back(name + " " + what + " (\"" + trimText(cell) + "\")");
        };
        double lowest = 0;
        for (const std::string* cell : {&row.fixed, &row.lower, &row.upper}) {
            if (isBlank(*cell)) continue;
            const double v = value(*cell);
            if (!std::isfinite(v))
                fault("no finite number", *cell);
            else if (v > 100 * plausibleMost(name))
                fault("exploding", *cell);
            else if (cell == &row.upper && (v <= 0 || v < lowest))
                fault("upper limit not above 0 or its lower", *cell);
            else if (v < 0)
                fault("negative", *cell);
            else
                lowest = v;
        }
    }
    const double dmi = r.dmi();
    if (!(dmi > 0) || !std::isfinite(dmi)) found.push_back("intake " + std::to_string(dmi));
    const auto& t = r.totals;
    const auto& m = r.maintenance;
    const auto below = [&found](const char* what, double total, double maintenance) {
        if (!(total >= maintenance - 1e-9))
            found.push_back(std::string(what) + " " + std::to_string(total) + " below maintenance " +
                            std::to_string(maintenance));
    };
    switch (r.in.cAnimalType) {
        case Nrc2001Animal::LactatingCow:
        case Nrc2001Animal::DryCow:
            below("NEL", t.nNelRequirement, m.nNEmRequirement);
            below("MP", t.nMpRequirement, m.nMpMaintenance);
            break;
        case Nrc2001Animal::ReplacementHeifer:
            below("ME", t.nHeiferMe, m.nMeMaintenance);
            below("MP", t.nMpRequirement, m.nMpMaintenance);
            break;
        case Nrc2001Animal::YoungCalf:
            below("ME", r.calf.nCalfMe, r.calf.nCalfNEm);
            break;
    }
    return found;
}

// Runs the model on every point of the grid that the dialog takes and adds the runs to `runs`; expects
// no fault anywhere and no refusal but of the live weight (under the conceptus, or a heifer's above her
// mature weight). The first faults are listed with their points.
void expectSound(const char* grid, const std::vector<Axis>& axes, std::size_t& runs) {
    constexpr std::size_t kShown = 12;
    std::size_t taken = 0, faults = 0;
    std::ostringstream shown;
    const auto describe = [&axes](const Point& p) {
        std::string text;
        for (std::size_t i = 0; i < axes.size(); ++i) text += std::string(" ") + axes[i].name + " " + p[i];
        return text;
    };
    test::forEachGridPoint(axes, [&](const Point& p) {
        auto v = basePages();
        for (std::size_t i = 0; i < axes.size(); ++i) write(v, axes[i], p[i]);
        const bool grazing = nrc2001IsTrue(v[2][P3::Grazing]);
        for (std::size_t i = 0; i < axes.size(); ++i)
            if (!nrc2001FieldUsed(axes[i].use, typeName(v), grazing) && p[i] != axes[i].values[0]) return;
        if (const auto refusal = nrc2001CheckPages(v)) {
            const bool weight = refusal->page == 0 && refusal->item == P1::Weight;
            if (!weight && faults++ < kShown)
                shown << "\n  refused: " << refusal->message << " at" << describe(p);
            return;
        }
        ++taken;
        for (const auto& fault : faultsOf(computeNrc2001(nrc2001InputsFromPages(v))))
            if (faults++ < kShown) shown << "\n  " << fault << " at" << describe(p);
    });
    EXPECT_EQ(faults, 0u) << grid << ": " << faults << " faults in " << taken << " runs" << shown.str();
    EXPECT_GT(taken, 0u) << grid << ": the dialog refuses the whole grid";
    runs += taken;
}

// The text of `v` with `decimals` decimals.
std::string fixed(double v, unsigned decimals) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << v;
    return out.str();
}

TEST(Nrc2001Sweep, RowsAreSoundOverTheWholeForm) {
    // Each number of the range table: refused one step past either end, taken at both ends, by every
    // type that reads it; the lactose is taken at 0 too, which means it is not given, the milk's fat and
    // protein are not. The heifer, 200 kg, grows into a cow of the highest mature weight, so that both
    // weights reach their ends.
    for (const auto& field : nrc2001FieldRanges()) {
        for (const char* type : {"1", "2", "3", "4"}) {
            auto v = basePages();
            v[0][P1::Type] = type;
            if (!nrc2001FieldUsed(field.use, typeName(v), true)) continue;
            if (v[0][P1::Type] == "3") {
                v[0][P1::Weight] = "200";
                v[1][P2::MatureFromBreed] = ".F.";
                const NumberFieldRule& mature = *nrc2001FieldRule(1, P2::MatureWeight);
                v[1][P2::MatureWeight] = fixed(mature.high, mature.decimals);
            }
            // A field its ticked box computes instead is not read: the box is unticked.
            if (field.tickItem) v[static_cast<std::size_t>(field.page)][*field.tickItem] = ".F.";
            if (field.use == U::Grazing) {
                v[2][P3::NotGrazing] = ".F.";
                v[2][P3::Grazing] = ".T.";
                v[2][P3::Distance] = v[2][P3::Trips] = "0";
            }
            const double step = std::pow(10.0, -static_cast<double>(field.rule.decimals));
            for (const double x :
                 {field.rule.low - step, field.rule.low, field.rule.high, field.rule.high + step, 0.0}) {
                v[static_cast<std::size_t>(field.page)][field.item] = fixed(x, field.rule.decimals);
                const auto refusal = nrc2001CheckPages(v);
                const bool inside =
                    (x >= field.rule.low && x <= field.rule.high) || (x == 0 && field.rule.zeroMeansNone);
                const std::string what =
                    field.rule.caption + " " + fixed(x, field.rule.decimals) + " type " + type;
                // 0 is tried for the fields whose range holds it or where it means "not given".
                if (x == 0 && !inside && field.rule.low > 0 && !field.rule.zeroMeansNone) {
                    ASSERT_TRUE(refusal) << what;
                    continue;
                }
                EXPECT_EQ(refusal.has_value(), !inside)
                    << what << (refusal ? ": " + refusal->message : std::string());
                if (refusal && !inside) {
                    EXPECT_EQ(refusal->item, field.item) << what;
                    EXPECT_NE(refusal->message.find(field.rule.caption), std::string::npos)
                        << refusal->message;
                }
            }
        }
    }

    // The ration's TDN, typed or picked in its list, likewise.
    const NumberFieldRule& tdnRule = nrc2001TdnRule();
    for (const double tdn : {tdnRule.low - 0.01, tdnRule.low, tdnRule.high, tdnRule.high + 0.01}) {
        auto v = basePages();
        v[2][P3::Tdn] = fixed(tdn, 2);
        const bool inside = tdn >= tdnRule.low && tdn <= tdnRule.high;
        const auto refusal = nrc2001CheckPages(v);
        EXPECT_EQ(refusal.has_value(), !inside) << "TDN " << tdn;
        if (refusal) {
            EXPECT_NE(refusal->message.find(tdnRule.caption), std::string::npos) << refusal->message;
        }
    }

    // The ends and the middle of the animal's numbers; the mature and birth weights typed at their ends or
    // taken from the breed and the mature weight (the birth weight with the days of pregnancy, as it acts
    // only on the conceptus); the heifer's gain typed or left to the model.
    const std::vector<Axis> animal{
        {"type", U::Adults, {{0, P1::Type}}, {"1", "2", "3"}},
        {"age", U::Adults, {{0, P1::Age}}, {"low", "24", "high"}},
        {"weight", U::Adults, {{0, P1::Weight}}, {"low", "650", "high"}},
        {"pregnant/birth",
         U::Adults,
         {{0, P1::DaysPregnant}, {1, P2::BirthWeight}, {1, P2::BirthFromMature}},
         {"low/low/.F.", "250/high/.F.", "high//.T.", "high/high/.F."}},
        {"condition", U::Adults, {{0, P1::Condition}}, {"low", "high"}},
        {"calving age/interval",
         U::Adults,
         {{0, P1::CalvingAge}, {0, P1::CalvingInterval}},
         {"low/low", "24/12", "high/high"}},
        {"mature",
         U::Adults,
         {{1, P2::MatureWeight}, {1, P2::MatureFromBreed}},
         {"low/.F.", "high/.F.", "/.T."}},
        {"gain/model", U::Heifer, {{0, P1::Gain}, {0, P1::GainFromModel}}, {"low/.F.", "high/.F.", "/.T."}},
    };
    // The milk of a small and a large cow, every breed, both protein bases; the forage NDF bands paired
    // with the breeds so that each meets every yield.
    const std::vector<Axis> milk{
        {"type", U::Lactating, {{0, P1::Type}}, {"1"}},
        {"weight", U::Lactating, {{0, P1::Weight}}, {"low", "high"}},
        {"pregnant", U::Lactating, {{0, P1::DaysPregnant}}, {"low", "high"}},
        {"in milk/lactation",
         U::Lactating,
         {{0, P1::DaysInMilk}, {0, P1::Lactation}},
         {"low/low", "high/high"}},
        {"yield", U::Lactating, {{1, P2::MilkYield}}, {"low", "30.0", "high"}},
        {"fat", U::Lactating, {{1, P2::MilkFat}}, {"low", "high"}},
        {"basis", U::Lactating, {{1, P2::CrudeProtein}, {1, P2::TrueProtein}}, {".T./.F.", ".F./.T."}},
        {"protein/lactose",
         U::Lactating,
         {{1, P2::MilkProtein}, {1, P2::MilkLactose}},
         {"low/0.00", "low/low", "high/high"}},
        {"breed/forage",
         U::Lactating,
         {{1, P2::Breed}, {2, P3::ForageNdf}},
         {"1/1", "2/2", "3/3", "4/4", "5/5", "6/1"}},
    };
    // Weather, coat, pasture and ration: the coat, heat-stress and night-cooling choices in one axis that
    // holds each choice; the walk at its ends; the ration's TDN and fat at their ends together.
    const std::vector<Axis> surroundings{
        {"type", U::Adults, {{0, P1::Type}}, {"1", "2", "3"}},
        {"weight", U::Adults, {{0, P1::Weight}}, {"low", "high"}},
        {"age", U::Adults, {{0, P1::Age}}, {"low", "high"}},
        {"temperature", U::Adults, {{2, P3::Temperature}}, {"low", "20", "high"}},
        {"previous", U::Heifer, {{2, P3::PrevTemperature}}, {"low", "high"}},
        {"wind/hair",
         U::Adults,
         {{2, P3::WindSpeed}, {2, P3::HairDepth}},
         {"low/low", "high/low", "low/high"}},
        {"coat/stress/cooling",
         U::Adults,
         {{2, P3::Coat}, {2, P3::HeatStress}, {2, P3::NightCooling}},
         {"1/1/1", "2/2/2", "3/3/1", "4/1/2"}},
        {"grazing",
         U::Adults,
         {{2, P3::NotGrazing}, {2, P3::Grazing}, {2, P3::Topography}, {2, P3::Distance}, {2, P3::Trips}},
         {".T./.F./1//", ".F./.T./1/low/low", ".F./.T./2/high/high"}},
        {"tdn/fat", U::Adults, {{2, P3::Tdn}, {2, P3::Fat}}, {"low/low", "high/high"}},
    };
    const std::vector<Axis> calf{
        {"type", U::Calf, {{0, P1::Type}}, {"4"}},
        {"weight", U::Calf, {{0, P1::CalfWeight}}, {"low", "75.0", "high"}},
        {"temperature", U::Calf, {{0, P1::CalfTemperature}}, {"low", "15.0", "high"}},
        {"gain", U::Calf, {{0, P1::Gain}}, {"low", "750", "high"}},
        {"feeding", U::Calf, {{0, P1::CalfFeeding}}, {"1", "2", "3", "4"}},
    };
    std::size_t runs = 0;
    expectSound("animal", animal, runs);
    expectSound("milk", milk, runs);
    expectSound("surroundings", surroundings, runs);
    expectSound("calf", calf, runs);
    EXPECT_LT(runs, 20000u);
    RecordProperty("runs", static_cast<int>(runs));
}

// The published equations at worked points near the ends of the form, where the worked cow of the model's
// tests does not reach: the dry cow's intake at the last day of pregnancy the form takes (% of BW = 1.97 -
// 0.75 e^(0.16 (t - 280)), days counted to 279, so any last day from 279 on gives it) and her RDP (0.15294 x
// the discounted TDN, g), the young heifer's intake on a TDN of 90 % (BW^0.75 x (0.2435 NEm - 0.0466 NEm² -
// 0.1128) / NEm, NEm from ME = 0.82 x 4.409 x TDN), and the scurf and endogenous urinary MP of a cow of
// 999 kg (0.3 BW^0.6, 4.1 BW^0.5). The figures are hand-checked at these points, not at whatever the ends
// become.
TEST(Nrc2001Sweep, PublishedEquationsAtTheEndsOfTheForm) {
    auto dry = basePages();
    dry[0][P1::Type] = "2";
    dry[0][P1::Weight] = "999";
    const NumberFieldRule& pregnancy = *nrc2001FieldRule(0, P1::DaysPregnant);
    ASSERT_GE(pregnancy.high, 279);
    dry[0][P1::DaysPregnant] = fixed(pregnancy.high, pregnancy.decimals);
    ASSERT_FALSE(nrc2001CheckPages(dry));
    const auto d = computeNrc2001(nrc2001InputsFromPages(dry));
    EXPECT_NEAR(d.dmi(), 13.29561, 5e-5);  // (1.97 - 0.75 e^-0.16) / 100 x 999
    // TDN 60 %: intake 1.28268 x maintenance, discount (60 - 0.5 x 0.28268) / 60 = 0.997644.
    EXPECT_NEAR(d.totals.nRdpRequirement, 1217.18, 5e-3);

    auto heifer = basePages();
    heifer[0][P1::Type] = "3";
    heifer[0][P1::Age] = "6";
    heifer[0][P1::Weight] = "100";
    heifer[2][P3::Tdn] = "90";
    ASSERT_FALSE(nrc2001CheckPages(heifer));
    const auto h = computeNrc2001(nrc2001InputsFromPages(heifer));
    EXPECT_NEAR(h.nDietNEmFromTdn, 2.238415, 5e-7);  // ME 3.253842 Mcal/kg DM
    EXPECT_NEAR(h.dmi(), 2.808009, 5e-6);

    auto heavy = basePages();
    heavy[0][P1::Weight] = "999";
    const auto c = computeNrc2001(nrc2001InputsFromPages(heavy));
    EXPECT_NEAR(c.maintenance.nMpScurf, 18.91736, 5e-5);
    EXPECT_NEAR(c.maintenance.nMpUrine, 129.58854, 5e-5);
}

}  // namespace
}  // namespace navo
