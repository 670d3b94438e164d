// The NASEM 2021 model over the range its dialog takes for a calf that grows and for a heifer: a coarse
// grid of each number of the type's form, each point described through the dialog's own form (the
// points its OK refuses left out), on rations of the type eaten at a low and a high share of her
// weight. Every model variable must be a finite number, no requirement of the report or row handed to
// the ration may fall below 0, and the total energy use not below maintenance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_rows.h"
#include "nasem_fixture.h"
#include "support/grid_points.h"
#include "support/number_text.h"

namespace navo {
namespace {

using C = NasemControl;

using Typed = std::vector<std::pair<NasemControl, std::string>>;

// The animal of `type` the dialog gives for these typed values; nothing when its OK refuses them.
std::optional<AnimalDescription> describedAnimal(const char* type, const Typed& typed) {
    NasemAnimalForm f;
    f.open();
    f.select(C::CB_ANITYPE, type);
    for (const auto& [box, text] : typed) {
        f.type(box, text);
        f.leave(box);
    }
    if (!f.check().accepted) return std::nullopt;
    return f.toAnimalDescription();
}

struct Ration {
    const char* name;
    std::vector<std::pair<const char*, double>> feeds;  // published feed, kg DM/d
};

// The animal on the ration, its feeds in their proportions, eating `share` of her body weight a day (at
// most what a run takes).
NasemInput inputOf(const AnimalDescription& animal, const Ration& ration, double share) {
    NasemInput in;
    in.animal = animal;
    for (const auto& [feed, kg] : ration.feeds) {
        in.feeds.push_back(test::publishedFeed(feed));
        in.shares.push_back(kg);
        in.prices.push_back(1);
    }
    in.intake = std::min(share * nasemAnimalFrom(animal).An_BW, kMaxNasemIntake);
    return in;
}

// The requirements of the run that a nutritionist reads as needs: none may be below 0.
std::vector<std::pair<const char*, double>> requirements(const NasemResult& r) {
    const NasemVariables& v = r.v;
    return {
        {"An_MEmUse", v.An_MEmUse},
        {"An_NEmUse", v.An_NEmUse},
        {"Frm_MEgain", v.Frm_MEgain},
        {"Frm_NELgain", v.Frm_NELgain},
        {"Rsrv_MEgain", v.Rsrv_MEgain},
        {"Trg_MEuse", v.Trg_MEuse},
        {"An_MPuse_g_Trg", v.An_MPuse_g_Trg},
        {"Body_MPUse_g_Trg", v.Body_MPUse_g_Trg},
        {"An_Ca_req", v.An_Ca_req},
        {"An_P_req", v.An_P_req},
        {"An_Mg_req", v.An_Mg_req},
        {"An_Na_req", v.An_Na_req},
        {"An_Cl_req", v.An_Cl_req},
        {"An_K_req", v.An_K_req},
        {"An_S_req", v.An_S_req},
        {"An_Cu_req", v.An_Cu_req},
        {"An_Fe_req", v.An_Fe_req},
        {"An_Mn_req", v.An_Mn_req},
        {"An_Zn_req", v.An_Zn_req},
        {"An_Co_req", v.An_Co_req},
        {"An_I_req", v.An_I_req},
        {"An_Se_req", v.An_Se_req},
        {"An_VitA_req", v.An_VitA_req},
        {"An_VitD_req", v.An_VitD_req},
        {"An_VitE_req", v.An_VitE_req},
    };
}

// Why a requirement row's value cell is unsound, or nothing.
std::string cellFault(const std::string& cell) {
    const std::string text = trimText(cell);
    if (text.empty()) return {};
    const std::optional<double> number = test::numberIn(text);
    if (!number || !std::isfinite(*number)) return "not a number";
    const double v = *number;
    if (v < 0) return "negative";
    return {};
}

// The unsound figures of one run, each as "what (value)".
std::vector<std::string> faultsOf(const NasemResult& r, const AnimalDescription& animal) {
    std::vector<std::string> found;
    forEachNasemValue(r, [&](std::string_view name, double value) {
        if (!std::isfinite(value)) found.push_back(std::string(name) + " " + std::to_string(value));
    });
    for (const auto& [name, value] : requirements(r))
        if (value < 0) found.push_back(std::string(name) + " " + std::to_string(value));
    // The total energy use holds at least her maintenance.
    if (r.v.Trg_MEuse < r.v.An_MEmUse - 1e-9)
        found.push_back("Trg_MEuse " + std::to_string(r.v.Trg_MEuse) + " below An_MEmUse " +
                        std::to_string(r.v.An_MEmUse));
    const RequirementSet set = nasemRequirementSet(r, r.v.Dt_DMIn, animal.item(1), {});
    for (const auto& row : set.rows)
        for (const std::string* cell : {&row.fixed, &row.lower, &row.upper})
            if (const std::string fault = cellFault(*cell); !fault.empty())
                found.push_back("row " + trimText(row.name) + " " + fault + " (\"" + *cell + "\")");
    return found;
}

// One axis of a sweep: a box of the dialog and the texts typed into it.
struct Axis {
    NasemControl box;
    std::vector<std::string> values;
};

// What a sweep found: the grid's points, those the dialog refused, the runs and their unsound figures
// (the first few shown).
struct SweepOutcome {
    std::size_t points = 0, refused = 0, runs = 0, faults = 0;
    std::ostringstream shown;
};

// Describes an animal of `type` through the dialog at every point of `axes` (with `alsoTyped` typed
// first), and runs each one the dialog takes on each ration at each intake share.
void sweep(const char* type, const Typed& alsoTyped, const std::vector<Axis>& axes,
           const std::vector<Ration>& rations, const std::vector<double>& shares, SweepOutcome& out) {
    constexpr std::size_t kShown = 12;
    auto show = [&out](const std::string& what) {
        if (out.faults++ < kShown) out.shown << "\n  " << what;
    };
    out.points = test::forEachGridPoint(axes, [&](const std::vector<std::string>& values) {
        Typed typed = alsoTyped;
        std::string point = type;
        for (std::size_t i = 0; i < axes.size(); ++i) {
            typed.emplace_back(axes[i].box, values[i]);
            point += " " + values[i];
        }
        const auto animal = describedAnimal(type, typed);
        if (!animal) {
            ++out.refused;
            return;
        }
        for (const Ration& ration : rations)
            for (double share : shares) {
                const std::string at =
                    point + ", " + ration.name + " at " + std::to_string(share * 100) + " % of weight";
                const NasemRun run = runNasem(inputOf(*animal, ration, share));
                ++out.runs;
                if (const auto* failure = std::get_if<NasemFailure>(&run)) {
                    show("refused: " + failure->message + " at " + at);
                    continue;
                }
                for (const auto& fault : faultsOf(std::get<NasemResult>(run), *animal))
                    show(fault + " at " + at);
            }
    });
}

// Every box a type's dialog opens, at both ends of the type's range and one step past them: OK takes
// the ends and refuses each step past with the box named, its page shown. "Diğer" is held to the widest
// range of each box; a grazing cow takes a distance and trips of 0.
TEST(NasemSweep, EachTypesRangesEndWhereTheirAnimalsDo) {
    const std::pair<const char*, Typed> types[] = {
        {"Süt Veren İnek", {{C::SLE_CBWEIGHT, "40"}}},
        {"Kurudaki İnek", {{C::SLE_CBWEIGHT, "40"}}},
        // A heifer no heavier than her mature weight at either end of both.
        {"Düve",
         {{C::SLE_CBWEIGHT, "40"}, {C::SLE_GRATE, "0.8"}, {C::SLE_BWEIGHT, "250"}, {C::SLE_MWEIGHT, "1200"}}},
        {"Buzağı", {{C::SLE_BWEIGHT, "50"}, {C::SLE_AGE, "1"}, {C::SLE_GRATE, "0.5"}}},
        {"Diğer", {}},
    };
    std::size_t checked = 0;
    for (const auto& [type, filled] : types) {
        const std::string state = nasemStateName(type);
        for (std::size_t c = 0; c < kNasemControls; ++c) {
            const auto box = static_cast<NasemControl>(c);
            // The milkings a day: no figure reads them, and no range holds them.
            if (!NasemAnimalForm::rule(box) || box == C::SLE_TMILKED_PERDAY) continue;
            const bool pasture = box == C::SLE_DFPMILKING || box == C::SLE_OWTRIP;
            const NumberFieldRule rule = *NasemAnimalForm::rule(box, state);
            const double step = std::pow(10.0, -static_cast<double>(rule.decimals));
            for (const double x : {rule.low - step, rule.low, rule.high, rule.high + step}) {
                // A box without a sign cannot hold a number below 0.
                if (x < 0 && !rule.allowSign) continue;
                NasemAnimalForm f;
                f.open();
                f.select(C::CB_ANITYPE, type);
                if (pasture && f.enabled(C::RB_GRAZING)) {
                    f.click(C::RB_GRAZING);
                    for (const auto& [b, text] : Typed{{C::SLE_DFPMILKING, "1"}, {C::SLE_OWTRIP, "2"}}) {
                        f.type(b, text);
                        f.leave(b);
                    }
                }
                if (!f.enabled(box)) break;
                for (const auto& [b, text] : filled) {
                    f.type(b, text);
                    f.leave(b);
                }
                const std::string text = formatFixed(x, rule.decimals);
                f.type(box, text);
                f.leave(box);
                const NasemFormCheck check = f.check();
                const std::string what = std::string(type) + " " + rule.caption + " " + text;
                ++checked;
                const bool inside = x >= rule.low && x <= rule.high;
                EXPECT_EQ(check.accepted, inside) << what << ": " << check.message;
                if (!check.accepted && !inside) {
                    EXPECT_EQ(check.control, box) << what;
                    EXPECT_EQ(check.page, nasemControlPage(box)) << what;
                    EXPECT_NE(check.message.find(rule.caption), std::string::npos) << check.message;
                }
            }
        }
    }
    EXPECT_GT(checked, 220u);
}

TEST(NasemSweep, GrowingCalfIsSoundOverTheDialogsRange) {
    const std::vector<Axis> axes = {
        {C::SLE_BWEIGHT, {"15", "60", "150"}}, {C::SLE_MWEIGHT, {"250", "1200"}},
        {C::SLE_AGE, {"0", "2", "12"}},        {C::SLE_GRATE, {"0", "0.1", "0.6", "1.5"}},
        {C::SLE_TEMP, {"-50", "22", "55"}},
    };
    const std::vector<Ration> rations = {
        {"milk-fed",
         {{"Milk replacer 20 CP 20 fat", 0.5},
          {"Triticale hay", 0.6},
          {"Calf starter 22CP high starch (Fed to calves only)", 1.2}}},
        {"weaned", {{"Triticale hay", 1}, {"Calf starter 22CP med starch (Fed to calves only)", 3}}},
    };
    SweepOutcome out;
    sweep("Buzağı", {}, axes, rations, {0.02, 0.1}, out);
    EXPECT_EQ(out.faults, 0u) << out.faults << " unsound figures in " << out.runs << " runs"
                              << out.shown.str();
    EXPECT_EQ(out.refused, 0u);
}

// A heifer's temperature is typed now (it was 0 degrees C for every heifer): the whole range of it, with
// her weight, age, gain, condition and pregnancy, gives sound figures.
TEST(NasemSweep, HeiferIsSoundOverTheDialogsRange) {
    const std::vector<Axis> axes = {
        {C::SLE_BWEIGHT, {"40", "200", "400", "1000"}},
        {C::SLE_MWEIGHT, {"250", "1200"}},
        {C::SLE_AGE, {"2", "24", "60"}},
        {C::SLE_GRATE, {"0", "0.8", "2"}},
        {C::SLE_TEMP, {"-50", "0", "22", "55"}},
        {C::SLE_DPREGNANT, {"0", "283", "300"}},
        {C::SLE_CSCORE, {"1", "5"}},
    };
    const std::vector<Ration> rations = {
        {"heifer TMR", {{"Corn silage, typical", 4}, {"Triticale hay", 2}, {"Canola meal", 1}}},
    };
    SweepOutcome out;
    sweep("Düve", {{C::SLE_CBWEIGHT, "40"}}, axes, rations, {0.01, 0.04}, out);
    // The dialog refuses only the heifers heavier than their mature weight (400 and 1000 kg of 250).
    EXPECT_EQ(out.refused, out.points / 4);
    EXPECT_EQ(out.faults, 0u) << out.faults << " unsound figures in " << out.runs << " runs of " << out.points
                              << " heifers" << out.shown.str();
}

// A heifer on both sides of the 100 kg under which the environment costs her energy, over the whole
// temperature range her box takes: her cold and heat stress and her water are the published equations
// (NASEM 2021: 0.00201 Mcal per degree below 5 or above 25 degrees C per kg^0.75 under 100 kg, none at
// or above; water 1.16 DMI + 0.23 DM + 0.44 T + 0.061 (T - 16.4)^2), and her maintenance holds them.
// A blank temperature is refused by OK and by the run, by name, at every weight; the same heifer stored
// as grazing, 3 km from a parlour with 4 trips on hilly ground, runs without a walk.
TEST(NasemSweep, HeiferEnvironmentFollowsThePublishedEquations) {
    const Ration tmr{"heifer TMR", {{"Corn silage, typical", 4}, {"Triticale hay", 2}, {"Canola meal", 1}}};
    const char* const temperatures[] = {"-50",   "-30", "-10",   "0",  "4.99", "5",
                                        "16.40", "25",  "25.01", "40", "55"};
    std::size_t runs = 0;
    for (const char* weight : {"40", "60", "99.99", "100", "100.01", "250"}) {
        const Typed base = {{C::SLE_CBWEIGHT, "40"},
                            {C::SLE_BWEIGHT, weight},
                            {C::SLE_MWEIGHT, "700"},
                            {C::SLE_AGE, "6"},
                            {C::SLE_GRATE, "0.7"}};
        // Her temperature cleared: OK asks for it, and so does the run of her stored description.
        {
            NasemAnimalForm f;
            f.open();
            f.select(C::CB_ANITYPE, "Düve");
            for (const auto& [box, text] : base) {
                f.type(box, text);
                f.leave(box);
            }
            f.type(C::SLE_TEMP, "");
            f.leave(C::SLE_TEMP);
            const NasemFormCheck check = f.check();
            EXPECT_FALSE(check.accepted) << weight;
            EXPECT_EQ(check.control, C::SLE_TEMP) << weight;
            EXPECT_EQ(check.message,
                      "Çevre Sıcaklığı (°C) girilmedi: -50.00 ile 55.00 arasında bir değer giriniz!");
            AnimalDescription stored = f.toAnimalDescription();
            stored.set(12, "");
            const NasemRun run = runNasem(inputOf(stored, tmr, 0.02));
            ASSERT_TRUE(std::holds_alternative<NasemFailure>(run)) << weight;
            EXPECT_EQ(std::get<NasemFailure>(run).message, check.message);
        }
        for (const char* temperature : temperatures) {
            Typed typed = base;
            typed.emplace_back(C::SLE_TEMP, temperature);
            const auto animal = describedAnimal("Düve", typed);
            ASSERT_TRUE(animal) << weight << " kg at " << temperature;
            const std::string at = std::string(weight) + " kg at " + temperature + " C";
            const NasemRun run = runNasem(inputOf(*animal, tmr, 0.02));
            ASSERT_TRUE(std::holds_alternative<NasemResult>(run)) << at;
            const NasemResult& r = std::get<NasemResult>(run);
            ++runs;
            const double bw = test::number(weight), t = test::number(temperature);
            const double outside = std::max({5 - t, t - 25, 0.0});
            const double stress = bw < 100 ? 0.00201 * outside * std::pow(bw, 0.75) : 0;
            EXPECT_NEAR(r.v.An_NEmUse_Env, stress, 1e-9) << at;
            EXPECT_NEAR(r.v.An_NEmUse, r.v.An_NEmUse_NS + stress, 1e-9) << at;
            const double water =
                1.16 * r.v.Dt_DMIn + 0.23 * r.v.Dt_DM + 0.44 * t + 0.061 * (t - 16.4) * (t - 16.4);
            EXPECT_NEAR(r.v.An_WaIn, water, 1e-9) << at;
            EXPECT_GT(r.v.An_WaIn, 0) << at;
            for (const auto& fault : faultsOf(r, *animal)) ADD_FAILURE() << fault << " at " << at;

            AnimalDescription grazing = *animal;
            const std::vector<std::pair<std::size_t, const char*>> walk = {
                {13, ".T."}, {14, "Orta"}, {15, "3.00"}, {16, "4"}};
            for (const auto& [item, text] : walk) grazing.set(item, text);
            const NasemRun walked = runNasem(inputOf(grazing, tmr, 0.02));
            ASSERT_TRUE(std::holds_alternative<NasemResult>(walked)) << at;
            EXPECT_EQ(std::get<NasemResult>(walked).v.An_NEmUse, r.v.An_NEmUse) << at;
            EXPECT_EQ(std::get<NasemResult>(walked).v.An_MEuse, r.v.An_MEuse) << at;
        }
    }
    EXPECT_EQ(runs, 66u);
}

}  // namespace
}  // namespace navo
