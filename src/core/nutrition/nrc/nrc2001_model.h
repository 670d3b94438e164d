// The NRC 2001 dairy cattle requirement model: from the description of a young calf, a replacement
// heifer, a lactating or a dry cow to its daily intake, energy, protein, fibre, mineral and vitamin
// requirements. One pure function per topic (intake, pregnancy, milk, target weights, maintenance,
// growth, calf, minerals, reserves), which the ration evaluation calls too, and `computeNrc2001`, which
// runs them in the model's order. No globals, no windows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/nutrition/nrc/nrc2001_feed_energy.h"

namespace navo {

// The feeding programme of a young calf (`cCalfFeeding`), in the order of its list.
enum class Nrc2001CalfFeeding {
    ReplacementMilk = 1,  // "Damızlık-Süt/İkame yemi": replacement calf on milk or milk replacer
    VealMilk = 2,         // "Besi-Süt/İkame yemi": veal calf on milk or milk replacer
    MilkAndStarter = 3,   // "Süt/İkame + Başlatma (%60-40)": milk plus starter, 60 % and 40 % of DM
    Weaned = 4,           // "Sütten Kesilmiş"
};
// The state of the coat (`cCoatCondition`), in the order of its list.
enum class Nrc2001Coat { CleanDry = 1, SomeMud = 2, WetMatted = 3, SnowMud = 4 };
// Signs of heat stress (`cHeatStress`), in the order of its list.
enum class Nrc2001HeatStress { None = 1, RapidShallow = 2, OpenMouth = 3 };
// The ground a grazing animal walks (`cTopography`).
enum class Nrc2001Topography { Flat = 1, Hilly = 2 };

// The description of the animal as the dialog gives it. Fields that the type does not read keep their
// start value.
struct Nrc2001Inputs {
    Nrc2001Animal cAnimalType = Nrc2001Animal::LactatingCow;  // the animal type
    // The young calf.
    double nCalfWeight = 0;       // calf live weight, kg
    double nCalfTemperature = 0;  // temperature of the calf's environment, °C
    Nrc2001CalfFeeding cCalfFeeding = Nrc2001CalfFeeding::ReplacementMilk;  // feeding programme
    double nTargetGain = 0;  // desired daily gain as typed, g/day (calf and heifer)
    // Every other type.
    double nAgeMonths = 0;        // age, months
    double nBodyWeight = 0;       // live weight, kg
    int nDaysPregnant = 0;        // days of gestation; 0 open
    int nBodyCondition = 3;       // body condition score 1 to 5
    double nAgeFirstCalving = 0;  // age at first calving, months
    double nCalvingInterval = 0;  // calving interval, months
    double nMatureWeight = 0;     // mature weight, kg (typed or the breed's)
    std::string cBreed;           // breed name of the breed list
    double nCalfBirthWeight = 0;  // expected calf birth weight, kg (typed or from the mature weight)
    double nTemperature = 0;      // ambient temperature, °C
    double nPrevTemperature = 0;  // previous (mean) temperature, °C
    double nWindSpeed = 0;        // wind speed, km/h
    double nForageNdfPct = 0;     // forage NDF share of the ration, %
    double nRationFatPct = 0;     // ration crude fat, % of DM
    double nRationTdnPct = 0;     // ration TDN, % of DM
    bool lGrazing = false;        // the animal grazes
    Nrc2001Topography cTopography = Nrc2001Topography::Flat;  // ground walked when grazing
    double nWalkDistance = 0;  // distance between pasture and milking centre, m (grazing)
    int nOneWayTrips = 0;      // one-way trips a day (grazing)
    Nrc2001Coat cCoatCondition = Nrc2001Coat::CleanDry;       // state of the coat
    Nrc2001HeatStress cHeatStress = Nrc2001HeatStress::None;  // signs of heat stress
    double nHairDepth = 0;                                    // hair depth, cm
    bool lNightCooling = true;                                // nights are cool
    bool lGainFromModel = false;  // the heifer's target gain is computed by the model
    int nDaysInMilk = 0;          // days in milk (lactating cow)
    int nLactationNumber = 0;     // lactation number (lactating cow)
    double nMilkYield = 0;        // milk yield, kg/day (lactating cow)
    double nMilkFat = 0;          // milk fat, %
    bool lTrueProtein = false;    // milk protein is true protein, else crude protein
    double nMilkProtein = 0;      // milk protein, %
    double nMilkLactose = 0;      // milk lactose, %; 0 not given
};

// `MW_FROM_BREED`: the mature weight in kg of a breed of the breed list; 0 for any other text.
double MW_FROM_BREED(std::string_view breed);
// `CBW_FROM_MW`: the calf birth weight in kg from a mature weight: 0.06275 x the mature weight.
double CBW_FROM_MW(double matureWeight);
// The breed list of the dialog, in its order.
inline constexpr std::array<const char*, 6> kNrc2001Breeds = {"Ayrshire", "Brown Swiss", "Guernsey",
                                                              "Holstein", "Jersey",      "Milking Shorthorn"};

// `NEMA_CALC`, `NEGA_CALC`: NEm and NEg of a ration (Mcal/kg DM) from its TDN as a fraction.
double nrc2001NEmFromTdn(double tdnFraction);
double nrc2001NEgFromTdn(double tdnFraction);
// The NEm of an ME concentration (Mcal/kg DM): 1.37 ME - 0.138 ME² + 0.0105 ME³ - 1.12 (per kg DM;
// `NEMA_TOTCALC` is this times the intake).
double nrc2001NEmFromMe(double me);

// Pregnancy (`PREGNANCYCOMPUTATIONS`).
struct Nrc2001Pregnancy {
    int nDaysPregnant = 0;        // days of gestation, capped at 279
    double nConceptusWeight = 0;  // conceptus weight, kg
    double nPregnancyGain = 0;    // daily gain of the conceptus, g/day
    double nPregnancyMe = 0;      // ME for pregnancy, Mcal/day
    double nPregnancyNel = 0;     // NEL for pregnancy, Mcal/day
    double nPregnancyMp = 0;      // MP for pregnancy, g/day
};
// Nothing before day 190; the days are capped at 279.
Nrc2001Pregnancy nrc2001Pregnancy(int daysPregnant, double calfBirthWeight);

// Milk (`LACTATIONCOMPUTATIONS`).
struct Nrc2001Lactation {
    double nMilkEnergy = 0;        // NEL of the milk, Mcal/kg
    double nLactationNel = 0;      // NEL for lactation, Mcal/day
    double nMilkProteinYield = 0;  // milk true protein, kg/day
    double nLactationMp = 0;       // MP for lactation, g/day
    double nFcm4 = 0;              // 4 % fat-corrected milk, kg/day
};
// All 0 for no milk; a lactose of 0 takes the constant 0.192 Mcal/kg instead of the lactose term. The
// protein is true protein: its yield is what the milk takes of MP, and the milk energy counts the crude
// protein it stands for (true / 0.93).
Nrc2001Lactation nrc2001Lactation(double milkYield, double fatPct, double trueProteinPct, double lactosePct);
// The lactose (%) a milk given without one is computed with: the one whose term equals the constant
// taken for it (0.192 / 0.0395, about 4.86 %).
double nrc2001TakenLactose();
// The true protein (%) of a milk protein figure on the basis the user chose: as typed when it is true
// protein, 0.93 x the figure when it is crude protein.
double nrc2001TrueProtein(double proteinPct, bool trueProtein);

// Dry-matter intake (`DRYMATTERINTAKECOMPUTATIONS`).
struct Nrc2001Intake {
    double nMudIntakeFactor = 1;    // heifer factor by coat condition
    double nTempIntakeFactor = 1;   // heifer factor by temperature
    double nHeiferIntakeConst = 0;  // constant of the heifer equation by age
    double nNEmDivisor = 0;         // divisor of the heifer equation, Mcal/kg DM
    double nDmiHeifer = 0;          // heifer DMI, kg/day
    double nDmiLactating = 0;       // lactating-cow DMI, kg/day
    double nDmiDry = 0;             // dry-cow DMI, kg/day
    double nDmi = 0;                // DMI of the animal type, kg/day
};
// The intakes of `in`: `fcm4` the fat-corrected milk, `weekOfLactation` the week of lactation (the model
// counts whole weeks, the evaluation keeps the fraction), `heiferDietNEm` the NEm density the heifer
// equation takes (the model's from TDN, the evaluation's from the ration) and `daysPregnant` the capped
// days. The lactating-cow equation is the published one: (0.0968 BW^0.75 + 0.372 FCM) x (1 - e^(-0.192
// (WOL + 3.67))).
Nrc2001Intake nrc2001DryMatterIntake(const Nrc2001Inputs& in, int daysPregnant, double fcm4,
                                     double weekOfLactation, double heiferDietNEm);

// Target ages, weights and gains (`TARGETWEIGHTSCOMPUTATIONS`), months, kg and kg/day.
struct Nrc2001TargetWeights {
    double nAgeCalving1 = 0, nAgeCalving2 = 0, nAgeCalving3 = 0;  // target ages at the first three calvings
    double nAgeBreeding = 0;                                      // target age at first breeding
    double nWeightBreeding = 0;                                   // target weight at first breeding
    double nWeightCalving1 = 0, nWeightCalving2 = 0, nWeightCalving3 = 0;  // weights after the calvings
    double nAdgToBreeding = 0;  // gain needed from now to first breeding
    double nAdgToCalving1 = 0;  // gain needed from now to first calving
    double nAdgToCalving2 = 0;  // gain needed between the first and second calving
    double nAdgToCalving3 = 0;  // gain needed between the second and third calving
    double nTargetAdg = 0;      // target gain at the present age, never negative
};
// `matureWeight` the weight the targets are shares of (the typed one, or the breed's when 0).
Nrc2001TargetWeights nrc2001TargetWeights(const Nrc2001Inputs& in, double matureWeight, int daysPregnant,
                                          double conceptusWeight);

// The energy and protein the day's intake supplies (`MUHTELIF_TRANSFORMS`).
struct Nrc2001EnergySupply {
    double nTdnIntake = 0;      // TDN eaten, kg/day
    double nIntakeLevel = 0;    // intake as a multiple of maintenance TDN
    double nDiscount = 1;       // TDN discount factor
    double nTdnIntakeDisc = 0;  // discounted TDN eaten, kg/day
    double nMcp = 0;            // microbial crude protein, g/day (uncapped)
    double nMeIntake = 0;       // ME supplied, Mcal/day
    double nNelIntake = 0;      // NEL supplied, Mcal/day
    double nNEmIntake = 0;      // NEm supplied, Mcal/day
    double nKm = 0;             // NEm / ME of the intake
    double nKg = 0;             // NEg / ME of the intake
    double nDmiUsed = 0;        // the intake the later steps use, kg/day
    double nEcp = 0;            // endogenous crude protein, g/day
    double nMpFromEcp = 0;      // MP supplied by endogenous protein, g/day
    double nMpEndogenous = 0;   // MP needed to replace endogenous protein, g/day
};
// `dmi` kg/day of a ration described by `in` (TDN, fat), `negIntake` the NEg it supplies (Mcal/day).
Nrc2001EnergySupply nrc2001EnergySupply(const Nrc2001Inputs& in, double dmi, double negIntake);
// The RDP requirement (g/day) and the microbial MP (g/day) of a supply: microbial protein capped at
// 0.85 x the RDP requirement, not below 0, times 0.64.
double nrc2001RdpRequirement(const Nrc2001EnergySupply& s);
double nrc2001MicrobialMp(const Nrc2001EnergySupply& s);

// Maintenance (`MAINTENANCECOMPUTATIONS`), with activity, cold and heat stress.
struct Nrc2001Maintenance {
    double nNEmCoef = 0;             // thermoneutral maintenance coefficient a1, Mcal/kg^0.75
    int nCs9 = 0;                    // condition score on the 9-point scale
    double nCompFactor = 1;          // condition factor COMP
    double nPrevTempAdj = 0;         // previous-temperature term a2, Mcal/kg^0.75
    double nActivityNEm = 0;         // grazing activity, Mcal/day
    double nNEmBasal = 0;            // maintenance NE with activity before stress, Mcal/day
    double nDietNEm = 0;             // NE density used for maintenance, Mcal/kg DM
    double nDmiBasalMaint = 0;       // DM the basal maintenance takes, kg/day
    double nNEgSurplus = 0;          // NEg of the intake beyond basal maintenance, Mcal/day
    double nRetainedEnergyEst = 0;   // retained energy used for heat production, Mcal/day
    double nSurfaceArea = 0;         // body surface, m²
    double nHeatProduction = 0;      // heat production, Mcal/m²/day
    double nAgeDays = 0;             // age, days
    double nTissueInsulation = 0;    // tissue insulation, °C·m²·day/Mcal
    double nCoatFactor = 1;          // coat factor
    double nExternalInsulation = 0;  // external insulation
    double nTotalInsulation = 0;     // total insulation
    double nLowerCritTemp = 0;       // lower critical temperature, °C
    double nMeColdStress = 0;        // ME for cold stress, Mcal/day
    double nNEmColdStress = 0;       // NE for cold stress, Mcal/day
    double nHeatStressFactor = 1;    // heat-stress multiplier
    double nNEmRequirement = 0;      // maintenance NE requirement, Mcal/day
    double nDmiMaint = 0;            // DM maintenance takes, kg/day
    double nDmiPregnancy = 0;        // DM pregnancy takes, kg/day
    double nNEgAvailable = 0;        // NE left for gain, Mcal/day
    double nMpScurf = 0;             // MP lost as scurf, g/day
    double nMpUrine = 0;             // endogenous urinary MP, g/day
    double nMpFaecal = 0;            // metabolic faecal MP, g/day
    double nMpMaintenance = 0;       // MP for maintenance, g/day
    double nMeMaintenance = 0;       // ME for maintenance, Mcal/day
};
// `mpBact` the microbial MP of the faecal term: the ration evaluation passes the one its feeds' degradable
// protein allows; without it the supply's own (`nrc2001MicrobialMp`). `wholeAgeDays`: the evaluation
// counts the age for the tissue insulation in whole days (rounded).
Nrc2001Maintenance nrc2001Maintenance(const Nrc2001Inputs& in, const Nrc2001Pregnancy& pregnancy,
                                      const Nrc2001EnergySupply& supply, double negIntake,
                                      std::optional<double> mpBact = std::nullopt, bool wholeAgeDays = false);

// Body reserves (`RESERVESCOMPUTATIONS`): the body-condition table and the NEL of one score.
struct Nrc2001Reserves {
    std::array<double, 9> aCsWeightRatio{};      // weight at 9-point score i relative to score 5
    std::array<double, 9> aCsEbw{};              // empty body weight, kg
    std::array<double, 9> aCsFatFraction{};      // fat fraction of the empty body
    std::array<double, 9> aCsFatKg{};            // body fat, kg
    std::array<double, 9> aCsProteinFraction{};  // protein fraction of the empty body
    std::array<double, 9> aCsProteinKg{};        // body protein, kg
    std::array<double, 9> aCsBodyEnergy{};       // body energy, Mcal
    double nEbwAtCs5 = 0;                        // empty body weight at score 5, kg
    double nBcsLossNel = 0;                      // NEL one lost score (5-point) supplies, Mcal
    double nBcsGainNel = 0;                      // NEL one gained score (5-point) needs, Mcal
};
// `cs9` the 9-point score, 1 to 9.
Nrc2001Reserves nrc2001Reserves(double shrunkWeight, int cs9);

// Growth (`GROWTHCOMPUTATIONS`).
struct Nrc2001Growth {
    double nSrwRatio = 0;              // 478 / (0.96 MW)
    double nEqsbw = 0;                 // equivalent shrunk body weight, kg
    double nEqebw = 0;                 // equivalent empty body weight, kg
    double nSwg = 0;                   // shrunk weight gain, kg/day
    double nEbg = 0;                   // empty body gain, kg/day
    double nRetainedEnergy = 0;        // retained energy, Mcal/day
    double nNEgRequirement = 0;        // NE for growth, Mcal/day
    double nNeAllowableSwg = 0;        // shrunk gain the available NEg allows, kg/day
    double nMeAllowableGain = 0;       // live-weight gain the ration energy allows, kg/day
    double nMeAllowableGainPreg = 0;   // the same plus the conceptus gain, kg/day
    double nHeiferTargetGain = 0;      // the target gain, kg/day
    double nHeiferTargetGainPreg = 0;  // the target gain plus the conceptus gain, kg/day
    double nNPg = 0;                   // net protein for gain, g/day
    double nMpGainEff = 0;             // efficiency of MP use for gain
    double nMpGrowth = 0;              // MP for growth, g/day
    double nMeGrowth = 0;              // ME for growth, Mcal/day
};
// `matureWeight` as for the target weights; the intake's NEm, NEg and kg, the NEg left for gain.
Nrc2001Growth nrc2001Growth(const Nrc2001Inputs& in, double matureWeight, const Nrc2001TargetWeights& targets,
                            const Nrc2001Pregnancy& pregnancy, double negAvailable, double nemIntake,
                            double negIntake, double kg);

// Protein, energy and fibre totals (`PROTEIN_REQUIRS`, `NE_REQUIRS`, `NDF_ADF_NFC_REG`).
struct Nrc2001Totals {
    double nMpRequirement = 0;                              // MP, g/day
    double nRdpRequirement = 0;                             // RDP, g/day
    double nMcp = 0;                                        // microbial crude protein after its cap, g/day
    double nMpMicrobial = 0;                                // MP from microbes, g/day
    double nMpRup = 0;                                      // MP to come from RUP, g/day
    double nRupRequirement = 0;                             // RUP, g/day
    double nCpRequirement = 0;                              // CP, g/day
    double nNelRequirement = 0;                             // NEL of a cow, Mcal/day
    double nHeiferNEm = 0;                                  // heifer NEm, Mcal/day
    double nHeiferNEg = 0;                                  // heifer NEg, Mcal/day
    double nHeiferMe = 0;                                   // heifer ME, Mcal/day
    double nNdfMinPct = 0, nAdfMinPct = 0, nNfcMaxPct = 0;  // % of DM
    double nNfcMinPct = 0;                                  // NFC lower share, % of DM
    double nNdfRequirement = 0, nAdfRequirement = 0;        // minimum NDF and ADF, kg/day
    double nNfcMin = 0, nNfcMax = 0;                        // lower and upper NFC, kg/day
    double nFatMin = 0, nFatMax = 0;                        // lower and upper crude fat, g/day
};
// The NDF, ADF, NFC and fat limits of an intake of `dmi` kg/day for a milk yield and forage NDF share.
// `rationNfcPct` the NFC share of an evaluated ration, which raises the NFC upper share of an animal
// without milk when it is above the forage band's (0: a requirement run, which knows no ration).
void nrc2001FibreLimits(Nrc2001Totals& t, double dmi, double milkYield, double forageNdfPct,
                        double rationNfcPct = 0);

// One row of the mineral and vitamin table `aMinerals`: the requirement split into its terms.
struct Nrc2001MineralRow {
    const char* label = "";  // column 1: "KALSİYUM, (Ca):" ...
    const char* unit = "";   // column 2: "(g/gün)" ...
    double fecal = 0;        // column 3: fecal loss (maintenance)
    double urinary = 0;      // column 4: urinary loss (maintenance)
    double sweat = 0;        // column 5: sweat loss (maintenance)
    double other = 0;        // column 6: other maintenance need
    double maintenance = 0;  // column 7: columns 3 to 6
    double pregnancy = 0;    // column 8
    double lactation = 0;    // column 9
    double growth = 0;       // column 10
    double total = 0;        // column 11: the row's daily requirement
};
// The rows in table order: Ca, P, Mg, Cl, K, Na, S (g/day, Ca to Na absorbable, a young calf's
// dietary), Co, Cu, I, Fe, Mn, Se,
// Zn, Mo (mg/day), vitamins A and D (1000 IU/day) and E (IU/day).
enum class Nrc2001Mineral { Ca, P, Mg, Cl, K, Na, S, Co, Cu, I, Fe, Mn, Se, Zn, Mo, VitA, VitD, VitE };
using Nrc2001Minerals = std::array<Nrc2001MineralRow, 18>;
inline const Nrc2001MineralRow& mineral(const Nrc2001Minerals& m, Nrc2001Mineral row) {
    return m[static_cast<std::size_t>(row)];
}
// `MINERALCOMPUTATIONS`: `dmi` and `swg` the intake and shrunk gain (kg/day), `calfStarterDmi` the
// starter a calf eats (kg/day), `daysPregnant` the capped days.
Nrc2001Minerals nrc2001Minerals(const Nrc2001Inputs& in, int daysPregnant, double dmi, double swg,
                                double calfStarterDmi);

// The young calf (`CALFCOMPUTATIONS`).
struct Nrc2001Calf {
    double nCalfColdFactor = 0;  // cold-stress surcharge on maintenance energy
    double nCalfNEm = 0;         // NEm with cold stress, Mcal/day
    double nSwg = 0;             // shrunk weight gain, kg/day
    double nCalfNEg = 0;         // NEg, Mcal/day
    double nCalfMe = 0;          // ME, Mcal/day
    double nCalfDe = 0;          // DE, Mcal/day
    double nDmi = 0;             // dry-matter intake, kg/day
    double nCalfCp = 0;          // crude protein, g/day
    double nCalfStarterDmi = 0;  // starter eaten, kg/day (milk plus starter only)
};
// The surcharge by temperature: 0 above 15 °C, rising by about 0.135 a step of 5 °C to 1.34 at -30 °C
// and below (0.81 from above -15 to -10 °C).
double nrc2001CalfColdFactor(double temperature);
Nrc2001Calf nrc2001Calf(const Nrc2001Inputs& in);

// Everything a run computes.
struct Nrc2001Result {
    Nrc2001Inputs in;  // the inputs, the mature and birth weights as the run took them
    Nrc2001Pregnancy pregnancy;
    Nrc2001Lactation lactation;
    Nrc2001TargetWeights targets;
    double nDietNEmFromTdn = 0;  // NEm density of the ration from its TDN, Mcal/kg DM
    double nNEgIntake = 0;       // NEg the intake supplies, Mcal/day
    Nrc2001Intake intake;
    Nrc2001EnergySupply supply;
    Nrc2001Maintenance maintenance;
    Nrc2001Reserves reserves;
    Nrc2001Growth growth;
    Nrc2001Totals totals;
    Nrc2001Calf calf;
    Nrc2001Minerals minerals{};
    // The intake of the type, kg/day.
    double dmi() const { return in.cAnimalType == Nrc2001Animal::YoungCalf ? calf.nDmi : intake.nDmi; }
};

// Runs the model's steps for the animal type in order: the calf and its minerals, or pregnancy,
// lactation, target weights, intake, maintenance, reserves, growth, the totals and the minerals. The
// body condition must be 1 to 5 and the weight above the conceptus (checked at the dialog's OK).
Nrc2001Result computeNrc2001(const Nrc2001Inputs& inputs);

}  // namespace navo
