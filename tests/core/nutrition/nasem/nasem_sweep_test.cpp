// The NASEM 2021 model over the range its dialog takes for a calf that grows: a coarse grid of body
// weight, mature weight, age, growth rate and temperature, each point described through the dialog's
// own form (the points its OK refuses left out), on a milk-fed and on a weaned calf's ration eaten at
// 2 and at 10 % of her weight. Every model variable must be a finite number, and no requirement of
// the report or row handed to the ration may fall below 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/common/utf8_text.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_rows.h"
#include "nasem_fixture.h"

namespace navo {
namespace {

using C = NasemControl;

// The calf the dialog gives for these typed values; nothing when its OK refuses them.
std::optional<AnimalDescription> calfOf(const std::string& weight, const std::string& mature,
                                        const std::string& age, const std::string& gain,
                                        const std::string& temperature) {
    NasemAnimalForm f;
    f.open();
    f.select(C::CB_ANITYPE, "Buzağı");
    for (const auto& [box, text] :
         {std::pair{C::SLE_BWEIGHT, weight}, std::pair{C::SLE_MWEIGHT, mature}, std::pair{C::SLE_AGE, age},
          std::pair{C::SLE_GRATE, gain}, std::pair{C::SLE_TEMP, temperature}}) {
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

// The calf on the ration, its feeds in their proportions, eating `share` of her body weight a day (at
// most what a run takes).
NasemInput inputOf(const AnimalDescription& calf, const Ration& ration, double share) {
    NasemInput in;
    in.animal = calf;
    for (const auto& [feed, kg] : ration.feeds) {
        in.feeds.push_back(test::publishedFeed(feed));
        in.shares.push_back(kg);
        in.prices.push_back(1);
    }
    in.intake = std::min(share * nasemAnimalFrom(calf).An_BW, kMaxNasemIntake);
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
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(v)) return "not a number";
    if (v < 0) return "negative";
    return {};
}

// The unsound figures of one run, each as "what (value)".
std::vector<std::string> faultsOf(const NasemResult& r, const AnimalDescription& calf) {
    std::vector<std::string> found;
    forEachNasemValue(r, [&](std::string_view name, double value) {
        if (!std::isfinite(value)) found.push_back(std::string(name) + " " + std::to_string(value));
    });
    for (const auto& [name, value] : requirements(r))
        if (value < 0) found.push_back(std::string(name) + " " + std::to_string(value));
    const RequirementSet set = nasemRequirementSet(r, r.v.Dt_DMIn, calf.item(1), {});
    for (const auto& row : set.rows)
        for (const std::string* cell : {&row.fixed, &row.lower, &row.upper})
            if (const std::string fault = cellFault(*cell); !fault.empty())
                found.push_back("row " + trimText(row.name) + " " + fault + " (\"" + *cell + "\")");
    return found;
}

TEST(NasemSweep, GrowingCalfIsSoundOverTheDialogsRange) {
    const std::vector<std::string> weights = {"20", "60", "150", "400", "700"};
    const std::vector<std::string> matures = {"200", "700"};
    const std::vector<std::string> ages = {"0.5", "2", "6", "300"};
    const std::vector<std::string> gains = {"0", "0.1", "0.6", "2", "5"};
    const std::vector<std::string> temperatures = {"-50", "22", "60"};
    const std::vector<Ration> rations = {
        {"milk-fed",
         {{"Milk replacer 20 CP 20 fat", 0.5},
          {"Triticale hay", 0.6},
          {"Calf starter 22CP high starch (Fed to calves only)", 1.2}}},
        {"weaned", {{"Triticale hay", 1}, {"Calf starter 22CP med starch (Fed to calves only)", 3}}},
    };
    const std::vector<double> intakeShares = {0.02, 0.1};

    constexpr std::size_t kShown = 12;
    std::size_t points = 0, refused = 0, runs = 0, faults = 0;
    std::ostringstream shown;
    for (const auto& weight : weights)
        for (const auto& mature : matures)
            for (const auto& age : ages)
                for (const auto& gain : gains)
                    for (const auto& temperature : temperatures) {
                        ++points;
                        const auto calf = calfOf(weight, mature, age, gain, temperature);
                        if (!calf) {
                            ++refused;
                            continue;
                        }
                        for (const Ration& ration : rations)
                            for (double share : intakeShares) {
                                const std::string point = weight + " kg of " + mature + ", " + age +
                                                          " months, gain " + gain + ", " + temperature +
                                                          " C, " + ration.name + " at " +
                                                          std::to_string(share * 100) + " % of weight";
                                const NasemRun run = runNasem(inputOf(*calf, ration, share));
                                ++runs;
                                if (const auto* failure = std::get_if<NasemFailure>(&run)) {
                                    if (faults++ < kShown)
                                        shown << "\n  refused: " << failure->message << " at " << point;
                                    continue;
                                }
                                for (const auto& fault : faultsOf(std::get<NasemResult>(run), *calf))
                                    if (faults++ < kShown) shown << "\n  " << fault << " at " << point;
                            }
                    }
    EXPECT_EQ(faults, 0u) << faults << " unsound figures in " << runs << " runs" << shown.str();
    // The dialog refuses only the calves heavier than their mature weight (400 and 700 kg of 200).
    EXPECT_EQ(refused, points / weights.size() / matures.size() * 2);
}

}  // namespace
}  // namespace navo
