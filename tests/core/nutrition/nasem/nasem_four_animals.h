// The four end-to-end animals of the NASEM model's tests: a lactating cow on nine published feeds, a dry
// cow, a pregnant heifer and a calf on milk replacer and starter.
#pragma once

#include <utility>
#include <vector>

#include "nasem_fixture.h"

namespace navo::test {

// Written as a brace list in fourAnimals, so the values are matched by position: eight doubles of
// one type in a row, which the compiler can't tell apart if two are swapped. The first row reads
// 650 kg, 1500 days old, 100 days in milk, day 0 of gestation, parity 2, 35 kg milk, no frame
// gain, 24 kg intake.
struct Animal {
    const char* statePhys;
    double bw, age, lactDay, gestDay, parity, milk, frameGain, intake;
    // Library name and share of the ration; the names must match the published library letter for
    // letter, or inputOf throws.
    std::vector<std::pair<const char*, double>> feeds;
};

inline NasemInput inputOf(const Animal& c) {
    NasemInput in;
    NasemAnimal a;
    a.An_StatePhys = c.statePhys;
    a.An_Breed = "Holstein";
    a.An_BW = c.bw;
    a.An_BW_mature = 700;
    a.An_AgeDay = c.age;
    a.An_LactDay = c.lactDay;
    a.An_GestDay = c.gestDay;
    a.An_Parity_rl = c.parity;
    a.Env_TempCurr = 15;
    a.Fet_BWbrth = 44;
    a.Trg_FrmGain = c.frameGain;
    a.Trg_MilkProd = c.milk;
    // Without milk the target composition stays 0, so a dry cow, heifer or calf carries no milk
    // figures at all.
    a.Trg_MilkFatp = c.milk > 0 ? 3.8 : 0;
    a.Trg_MilkTPp = c.milk > 0 ? 3.1 : 0;
    a.An_305RHA_MlkTP = 396;
    in.animal = a;
    in.intake = c.intake;
    // Feeds, shares and prices run in parallel by index, so each feed must add one entry to all
    // three.
    for (const auto& [name, share] : c.feeds) {
        in.feeds.push_back(test::publishedFeed(name));
        in.shares.push_back(share);
        in.prices.push_back(1);
    }
    return in;
}

// The order is relied on: the report tests pick the animals by index, 0 lactating cow, 1 dry cow,
// 2 heifer, 3 calf. Each ration's shares add up to 100.
inline std::vector<Animal> fourAnimals() {
    const std::vector<std::pair<const char*, double>> cowRation = {{"Corn silage, typical", 38},
                                                                   {"Legume hay, mid-maturity", 15},
                                                                   {"Corn grain dry, medium grind", 22},
                                                                   {"Soybean meal, solvent 48CP", 11},
                                                                   {"Canola meal", 6},
                                                                   {"Beet pulp, dry", 5.9},
                                                                   {"Limestone", 1},
                                                                   {"Sodium chloride (salt)", 0.5},
                                                                   {"VitTM Premix, generic", 0.6}};
    return {
        {"Lactating Cow", 650, 1500, 100, 0, 2, 35, 0, 24, cowRation},
        {"Dry Cow",
         700,
         1800,
         0,
         250,
         2,
         0,
         0,
         13,
         {{"Corn silage, typical", 50}, {"Legume hay, mid-maturity", 50}}},
        {"Heifer", 450, 500, 0, 150, 0, 0, 0.8, 10, {{"Corn silage, typical", 60}, {"Canola meal", 40}}},
        {"Calf",
         70,
         40,
         0,
         0,
         0,
         0,
         0.6,
         1.4,
         {{"Milk replacer 26 CP 17 fat", 60}, {"Calf starter 22CP med starch (Fed to calves only)", 40}}},
    };
}

}  // namespace navo::test
