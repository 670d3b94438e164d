// The NRC 1989 dairy cattle requirement model: from the description of a growing young animal, a
// pregnant or lactating cow or a mature bull to its daily energy, intake, protein, mineral, vitamin and
// fibre requirements. Pure: no globals, no windows.
#pragma once

namespace navo {

// The animal types of the model.
enum class Nrc89Animal { Growing = 1, Cow = 2, Bull = 3 };

// The description of the animal, as its dialog gives it.
struct Nrc89Inputs {
    Nrc89Animal nAnimalType = Nrc89Animal::Growing;  // growing animal, cow or bull
    double nLiveWeight = 0;                          // live weight W, kg
    double nEnergyConcRatio = 1;   // energy concentration of the fed diet relative to the NRC estimate
    double nDailyGain = 0;         // expected gain of a growing animal, g/d
    int nSexSizeClass = 0;         // 1 female large, 2 female small, 3 male large, 4 male small breed
    double nMilkYield = 0;         // milk, kg/d
    double nMilkFat = 0;           // milk fat test, %
    double nDaysPregnant = 0;      // days of pregnancy
    int nParity = 0;               // pregnancy number 1, 2 or 3 (third or later)
    int nIntakeStatus = 1;         // 1 at requirement, 2 below it with weight loss, 3 above it with gain
    double nEnergyCoverRatio = 1;  // share of the NEL requirement the intake meets (intake status 2)
    double nWeightChange = 0;      // expected body-weight gain in lactation (intake status 3), kg/d
};

// Everything a run computes. Percent fields hold percentages; the rest keep full precision.
struct Nrc89Result {
    Nrc89Inputs in;  // the inputs as computed: cover ratio 1 unless status 2, the weight change below

    // Energy, intake and minerals.
    double nDmIntake = 0, nDmIntakePercentBw = 0;   // dry-matter intake kg/d; % of W
    double nTdnRequired = 0, nTdnPercentDm = 0;     // TDN kg/d; % of DM
    double nNelRequired = 0, nNelDensity = 0;       // NEL Mcal/d; Mcal/kg DM (cow)
    double nMeRequiredCow = 0, nMeDensityCow = 0;   // ME of the cow
    double nDeRequiredCow = 0, nDeDensityCow = 0;   // DE of the cow
    double nNemRequired = 0, nNemDensity = 0;       // NEm (growing, bull)
    double nNegRequired = 0, nNegDensity = 0;       // NEg (growing; the bull's density only)
    double nMeRequired = 0, nMeDensity = 0;         // ME (growing, bull)
    double nDeRequired = 0, nDeDensity = 0;         // DE (growing, bull)
    double nAdfRequired = 0, nNdfRequired = 0;      // fibre, kg/d
    double nCaRequired = 0, nCaPercentDm = 0;       // calcium g/d; % of DM
    double nPRequired = 0, nPPercentDm = 0;         // phosphorus g/d; % of DM
    double nVitARequired = 0, nVitAPerKgDm = 0;     // vitamin A IU/d; IU/kg DM
    double nVitDRequired = 0, nVitDPerKgDm = 0;     // vitamin D IU/d; IU/kg DM
    double nDigestibleDm = 0, nIndigestibleDm = 0;  // kg/d
    double nNegPerKgGain = 0;                       // Mcal NEg per kg gain (growing)
    double nNelMaintenance = 0;                     // the cow's maintenance NEL, Mcal/d
    double nCaMaintenance = 0, nPMaintenance = 0;   // the cow's maintenance Ca and P, g/d

    // Absorbed protein, g/d.
    double nScurfProtein = 0, nEndogenousUrinaryProtein = 0, nAbsScurfProtein = 0, nAbsUrinaryProtein = 0;
    double nAbsMaintenanceProtein = 0, nMetabolicFecalProtein = 0, nMilkProteinShare = 0;
    double nNetMilkProtein = 0, nAbsLactationProtein = 0, nNetPregnancyProtein = 0, nAbsPregnancyProtein = 0;
    double nNetGrowthProtein = 0, nAbsGrowthProtein = 0, nWeightChangeProtein = 0, nAbsProteinRequired = 0;
    // Rumen and bacteria, g/d.
    double nBactCrudeProtein = 0, nRumenAvailableProtein = 0, nBactTrueProtein = 0;
    double nDigestibleBactProtein = 0, nUndigestedBactProtein = 0, nNucleicProtein = 0;
    double nDigestibleNucleicProtein = 0, nUndigestedNucleicProtein = 0, nDigestibleRupRequired = 0;
    double nRupRequired = 0, nUndigestedRup = 0, nRumenEffluxProtein = 0, nRumenInfluxProtein = 0;
    double nRdpRequired = 0, nProteinIntake = 0;
    // Crude protein.
    double nCpByRupRule = 0, nCpRequired = 0, nCpPercentDm = 0;
    // Absorbed beyond net use, fecal and urinary protein, g/d.
    double nLactationProteinExcess = 0, nPregnancyProteinExcess = 0, nGrowthProteinExcess = 0;
    double nFecalProtein = 0, nUrinaryProtein = 0;
    // Protein reaching the small intestine, g/d (nDigestibleMatter kg/d).
    double nIntestinalCrudeProteinNrc = 0, nIntestinalTrueProteinNrc = 0, nDigestibleMatter = 0;
    double nIntestinalProteinTamminga = 0, nIntestinalProteinRohr = 0, nIntestinalProteinJournet = 0;
    double nIntestinalProteinVerite = 0;
    // Percentages.
    double nProteinIntakePercentDm = 0, nRdpPercentDm = 0, nRupPercentDm = 0, nRupShareOfIntake = 0;
    double nAbsToIntakePercent = 0, nNetMilkToIntakePercent = 0, nNetPregnancyToIntakePercent = 0;
    double nNetGrowthToIntakePercent = 0, nWeightChangeToIntakePercent = 0, nScurfToIntakePercent = 0;
    double nUrinaryToIntakePercent = 0, nFecalToIntakePercent = 0;
};

// True when the inputs the model needs for the animal type are given (not 0): weight and energy
// concentration always, the gain and class of a growing animal, the parity of a cow.
bool nrc89InputsComplete(const Nrc89Inputs& in);

// The 33 % rule of the crude-protein requirement: the protein a RUP share of 33 % of intake calls for,
// from the RDP when the share is below 0.33, else (0.33 included) from the RUP.
double nrc89CpByRupRule(double rdp, double rup, double rupShareOfIntake);

// Runs the model: the energy part of the animal type, then the absorbed-protein model, then the percent
// scaling. The inputs must be complete (nrc89InputsComplete).
Nrc89Result computeNrc89(const Nrc89Inputs& inputs);

}  // namespace navo
