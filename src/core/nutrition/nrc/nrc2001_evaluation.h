// The NRC 2001 dairy ration evaluation: one ration of NRC 2001 library rows with the kilograms of dry
// matter eaten, for one animal (young calf, replacement heifer, lactating or dry cow). It values the
// feeds' energy, sums what the ration supplies of energy, protein, amino acids, minerals and vitamins,
// sets that against the animal's requirements (the requirement model's functions, shared) and predicts
// the intake. Pure: `evaluateNrc2001` runs the stages, each a free function on the evaluation's state.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/nutrition/nrc/nrc2001_model.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

// One ration row: an NRC 2001 library record by its field names, then what the ration adds. Contents in
// the library's units (% of DM, mg/kg DM for trace minerals, 1000 IU/kg DM for vitamins A and D).
struct Nrc2001Feed {
    double CODE = 0;                                        // feed code
    std::string FEEDNAME, CATEGORY, ENEQCLASS, FORAGEDESC;  // name, category, energy class, forage kind
    double DM = 0, TDN = 0, PAF = 0, DE = 0;                // dry matter, TDN, processing factor, DE
    double NDF = 0, ADF = 0, LIGNIN = 0, CP = 0, NDFIP = 0, ADFIP = 0;  // fibre and protein
    double PRTA = 0, PRTB = 0, PRTC = 0, KD = 0, RUPDIGEST = 0;         // protein fractions, rate, RUP dig.
    double EE = 0, ASH = 0;                                             // ether extract, ash
    // Minerals, each followed by its absorbable fraction.
    double CA = 0, CABIO = 0, P = 0, PBIO = 0, MG = 0, MGBIO = 0, K = 0, KBIO = 0, NA = 0, NABIO = 0;
    double CL = 0, CLBIO = 0, S = 0, SBIO = 0, CO = 0, COBIO = 0, CU = 0, CUBIO = 0, I = 0, IBIO = 0;
    double FE = 0, FEBIO = 0, MN = 0, MNBIO = 0, SE = 0, SEBIO = 0, ZN = 0, ZNBIO = 0;
    // Amino acids, % of CP.
    double ARG = 0, HIS = 0, ILE = 0, LEU = 0, LYS = 0, MET = 0, CYS = 0, PHE = 0, THR = 0, TRP = 0, VAL = 0;
    double VITA = 0, VITD = 0, VITE = 0;                               // vitamins
    double NFCDIGEST = 0, CPDIGEST = 0, NDFDIGEST = 0, FATDIGEST = 0;  // digestibilities
    // The feed's values as a calf feed.
    double CDM = 0, CGE = 0, CDE = 0, CMEG = 0, CME_CGE = 0, CNEM = 0, CNEG = 0, CCP = 0, CDCP = 0, CEE = 0,
           CASH = 0;
    // Energy at the actual intake, which the evaluation writes into its own copy.
    double TDN_ACTX = 0, MENG = 0, NEL = 0, MEFORNEG = 0, NEM = 0, NEG = 0, DISCDE = 0;
    double ME3X = 0, NEL3X = 0, NEL4X = 0, NEM3X = 0, NEG3X = 0;  // energy at three and four times maint.
    double KP = 0, KD_KD_KP = 0, STARCH = 0, SUGAR = 0;           // passage, degraded share, starch, sugar
    double KGDM = 0;                                              // dry matter eaten, kg/day
    double PRICE = 0;                                             // price as entered
};

// The number of library cells a ration row starts with.
inline constexpr std::size_t kNrc2001FeedCells = 95;

// The field names of a ration row in the order its library cells are filled (the library's own order).
std::vector<std::string> nrc2001FeedFieldOrder();

// Why an evaluation did not run.
enum class Nrc2001EvalError {
    NoDryMatter,       // no feed or a total dry matter of 0
    ShortFeedRow,      // a feed row with fewer library cells than the library has fields
    UnknownAnimal,     // an animal type outside the four
    UnknownKey,        // a coat, heat-stress or ground text outside its list
    ShortDescription,  // an animal array shorter than its type needs
    BodyCondition,     // a condition score outside 1 to 5
    BodyWeight,        // a body weight of 0 or less
    MatureWeight,      // a mature weight of 0 or less (after the breed table)
    CalfWeight,        // a calf weight of 0 or less
    ConceptusWeight,   // a body weight not above the conceptus
    NegativeGain,      // a wanted daily gain below 0
    OutOfRange,        // a number outside the range the model's dialog accepts (nrc2001_ranges.h)
};
struct Nrc2001EvalFailure {
    Nrc2001EvalError code;
    std::string message;  // the Turkish text for the user
};

// A ration row from the library cells of a feed (text or numbers; a number text is read as its number)
// with the kg DM eaten and the price; a row of fewer than 95 cells is refused with the feed's name.
std::variant<Nrc2001Feed, Nrc2001EvalFailure> nrc2001FeedFromCells(std::span<const DbfValue> cells,
                                                                   double kgdm, double price);

// One element of the animal array: a text (numbers arrive as text) or a logic value.
using Nrc2001Element = std::variant<std::string, bool>;

// `GETANIDESCS`: the animal as the evaluation reads it. Fields a type does not read keep their start.
struct Nrc2001AnimalDescription {
    Nrc2001Animal AnimalType = Nrc2001Animal::LactatingCow;  // the animal type
    double CalfBW = 0;                                       // young calf: body weight, kg
    double CalfTemp = 0;                                     // young calf: ambient temperature, °C
    double ADG = 0;                                          // wanted daily gain, g/day (calf, heifer)
    double Age = 0;                                          // age, months
    double BW = 0;                                           // body weight, kg
    int DaysPreg = 0;                                        // days pregnant
    int BCS = 0;                                             // body condition score 1 to 5
    int AgeFirstCalving = 0;                                 // age at first calving, months
    int CalvingInterval = 0;                                 // calving interval, months
    double MW = 0;                                           // mature weight, kg (typed or the breed's)
    bool MWFromBreed = false;                                // the mature weight comes from the breed
    double CBW = 0;                                          // calf birth weight, kg
    bool CBWFromMW = false;                                  // the birth weight comes from MW
    std::string Breed;                                       // breed name
    double Temp = 0;                                         // ambient temperature, °C
    double PrevTemp = 0;                                     // previous month's mean temperature, °C
    double WindSpeed = 0;                                    // wind speed, km/h
    bool Grazing = false;                                    // the animal grazes
    Nrc2001Topography Topography = Nrc2001Topography::Flat;  // "Flat Terrain" or "Hilly" (grazing)
    double WalkDistance = 0;                                 // pasture to milking centre, m (grazing)
    int WalkTrips = 0;                                       // one-way trips a day (grazing)
    Nrc2001Coat CoatCondition = Nrc2001Coat::CleanDry;       // state of the coat
    Nrc2001HeatStress HeatStress = Nrc2001HeatStress::None;  // breathing under heat
    double HairDepth = 0;                                    // hair depth, cm
    bool NightCooling = false;                               // the nights cool down
    bool UseTargetADG = false;                               // heifer: gain from the target weights
    int DaysInMilk = 0;                                      // days in milk
    int LactationNo = 0;                                     // lactation number
    double MilkYield = 0;                                    // milk, kg/day
    double MilkFat = 0;                                      // milk fat, %
    double MilkProtein = 0;                                  // milk protein, %, on the basis below
    bool MilkTrueProtein = false;                            // the protein is true protein, else crude
    double MilkLactose = 0;                                  // milk lactose, %; 0 not given
};

// Reads the 4-element calf array or the 32-element array of the other types: numbers from text ("" 0),
// whole numbers rounded half away from zero, logic values from a bool or ".T.", the breed's mature
// weight and the birth weight from it when asked. Refuses an unknown type or key, a number outside the
// range of its dialog field (not a plain finite number, or outside it) and the values that would break
// the equations (condition score, weights, a negative gain).
std::variant<Nrc2001AnimalDescription, Nrc2001EvalFailure> nrc2001AnimalFromArray(
    std::span<const Nrc2001Element> a);
// The elements of an animal array as texts (a logic value as ".T." or ".F.").
std::vector<std::string> nrc2001ElementTexts(std::span<const Nrc2001Element> a);

// The animal as the shared requirement functions read it.
Nrc2001Inputs nrc2001SharedInputs(const Nrc2001AnimalDescription& d);

// What the evaluation runs on.
struct Nrc2001EvaluationInput {
    std::vector<Nrc2001Feed> feeds;  // the ration rows, kg DM eaten included
    double nTotDM = 0;               // the ration's total dry matter, kg/day
    Nrc2001AnimalDescription animal;
};

// Feed energy values and the energy the ration supplies.
struct Nrc2001EnergyStage {
    double DMINonCalfFeed = 0;    // DM of the feeds that are no calf feeds, kg/day
    double NFCIntake = 0;         // non-fibre carbohydrate eaten, kg/day
    double TDNIntake = 0;         // TDN eaten at maintenance values, kg/day
    double TDNPct = 0;            // TDN of the diet after the fat correction, % of DM
    double IntakeMult = 0;        // intake as a multiple of maintenance
    double Discount = 0;          // energy discount factor; 1 none
    double DietEE = 0;            // ether extract of the feeds that are no calf feeds, % of DM
    double DigestibleFatPct = 0;  // digestible fat of the whole ration, % of DM
    double MEIntake = 0, NELIntake = 0, NEmIntake = 0, NEgIntake = 0;  // supplied, Mcal/day
    double DietNE = 0;  // NE density, Mcal/kg DM (NEm for a heifer, NEL otherwise)
};

// Protein supply: per-feed arrays (element i is ration row i) and the ration's totals.
struct Nrc2001SupplyStage {
    std::vector<double> aKp, aDMI, aTDN, aTDNActX, aCP, aRDP, aRUP, aNDF, aADF;  // %/h, kg, g, g, g, kg ...
    double DMIPctBW = 0;                                                         // intake, % of body weight
    double ConcPct = 0;                                        // concentrates, % of the intake
    double SumDMI = 0, SumTDN = 0, SumTDNActX = 0, SumCP = 0;  // kg, g, g, g per day
    double SumRDP = 0, SumRUP = 0, SumDigRUP = 0;              // kg/day
    double DietRUPDigest = 0;                                  // digestibility of the RUP, fraction
    double SumNDF = 0, SumADF = 0;                             // kg/day
    double MCP = 0;                                            // microbial crude protein, g/day
    double DietTDN = 0;                                        // TDN of the diet, fraction
    double NEgToME = 0, NELToME = 0, NEmToME = 0;              // net energy per ME supplied
    double ECP = 0, MPEndo = 0, MPEndoReq = 0;                 // endogenous CP and MP, g/day
};

// The nine amino acids with a flow equation, in order.
enum class Nrc2001AminoAcid { Arg, His, Ile, Leu, Lys, Met, Phe, Thr, Val };
struct Nrc2001AminoAcidStage {
    double EAA_RUP = 0;             // the ten essential amino acids in the RUP, g/day
    double RUPPct = 0;              // RUP as a share of the protein flow, %
    double TotEAAFlow = 0;          // essential amino acids reaching the duodenum, g/day
    std::array<double, 9> Flow{};   // ArgFlow ... ValFlow, g/day
    std::array<double, 9> Dig{};    // DigArg ... DigVal, g/day
    std::array<double, 9> PctMP{};  // ArgPctMP ... ValPctMP, % of MP
    double MP_Bact = 0;             // MP from microbial protein, g/day
    double MP_Feed = 0;             // MP from feed (digestible RUP), kg/day
};

// One row of `aDietEval`: a label, a unit and the cells of maintenance, pregnancy, lactation, growth,
// reserves and the total; a cell the evaluation does not set stays unset.
struct Nrc2001DietEvalRow {
    std::string label, unit;
    std::array<std::optional<double>, 6> cells{};
};
using Nrc2001DietEval = std::array<Nrc2001DietEvalRow, 6>;
// Cell (row, column) of `aDietEval` as the tables count them: rows 1 to 6, value columns 3 to 8.
std::optional<double> dietEvalCell(const Nrc2001DietEval& t, int row, int column);

struct Nrc2001DietEvalOne {
    double EvalDMIPred = 0, EvalDMIActual = 0;        // predicted and actual intake, kg/day
    double CPFrac = 0, RDPFracCP = 0, RUPFracCP = 0;  // CP of DM, RDP and RUP of CP, fractions
    double RDPReq = 0, RDPSup = 0, RDPBal = 0;        // g/day
    double RUPReq = 0, RUPSup = 0, RUPBal = 0;        // g/day
    double MPBal = 0;                                 // MP balance, endogenous MP included, g/day
    double NPgPerKg = 0;                              // net protein per kg shrunk gain, g/kg
    double MPAllowGain = 0, MPAllowGainConc = 0;      // gain the MP allows, without and with conceptus
};

struct Nrc2001ReservesStage {
    Nrc2001Reserves table;     // aEBWRelBCS ... aEnergyBCS, EBW_BCS5, NEL_BCSLoss, NEL_BCSGain
    double ER_Loss = 0;        // reserves one score down, Mcal (1000000 at the bottom)
    double ER_Gain = 0;        // reserves one score up, Mcal (1000000 at the top)
    double NEL_BCSChange = 0;  // the NEL of the change the energy balance heads for, Mcal
    double DaysPerBCS = 0;     // days for one score at the present balance; negative a loss
};

struct Nrc2001DietEvalTwo {
    std::string BCSChangeText;                             // the days one score takes, as a line
    double NDFFrac = 0, ADFFrac = 0;                       // of DM
    double ForageNDF = 0;                                  // NDF from forages, kg/day
    double MEDensity = 0, NELDensity = 0, NEGDensity = 0;  // Mcal/kg DM
    double NEBalance = 0, MEBalance = 0;                   // Mcal/day (cow, heifer)
    double EnergyWtChange = 0;                             // body change the NEL balance allows, kg/day
    double MPFromWtLoss = 0;                               // MP the body gives while losing, g/day
    double EvalADG = 0, EvalADGConc = 0;                   // target gain without and with conceptus, kg/day
    double EnergyAllowMilk = 0, MPAllowMilk = 0;           // milk the energy and the MP allow, kg/day
    double ReqEnergyDensity = 0;                           // Mcal per kg of predicted intake
    double ReqMPDensity = 0, ReqCaDensity = 0, ReqPDensity = 0;  // g per kg of predicted intake
    double DietDCAD = 0;                                         // meq/kg DM
};

struct Nrc2001CalfStage {
    Nrc2001Calf requirement;         // CalfColdFactor, CalfNEm, SWG and CalfNEg of the shared calf model
    double MilkDMI = 0, DryDMI = 0;  // kg/day
    double CalfDietCP = 0, CalfDietDCP = 0;                   // % of DM
    double CalfKm = 0, CalfKg = 0;                            // efficiencies of ME use
    double CalfDietNEm = 0, CalfDietNEg = 0, CalfDietME = 0;  // Mcal/kg DM
    double ME_Maint = 0;                                      // Mcal/day
    double CalfDMI_Maint = 0, CalfDMI_Gain = 0;               // kg/day
    double CalfNEg_Avail = 0, CalfME_Gain = 0;                // Mcal/day
    double CalfSWG_Energy = 0;                                // gain the energy allows, kg/day; -9999 none
    double CalfADG_Energy = 0;                                // the same, never negative
    double CalfNPg = 0;                                       // kg/day
    double CalfEUN = 0, CalfMFN = 0;                          // g/day
    double CalfBV = 0;                                        // biological value of the protein
    double ADPSupply = 0;                                     // apparently digestible protein supplied, g/day
    double CalfADP_Maint = 0, CalfCP_Maint = 0, CalfADP_Gain = 0, CalfCP_Gain = 0;  // g/day
    double CalfADP_Balance = 0, CalfCP_Balance = 0, CalfADG_Protein = 0;            // g/day
    double CalfFatIntake = 0;                                                       // kg/day
    double CalfDietFat = 0;                                                         // kg/kg DM
};

// One row of `aMineralRows`: the key, the unit label and the 13 numeric slots.
struct Nrc2001MineralSlots {
    std::string MinKey, MinUnit;
    double MaintFecal = 0, MaintUrine = 0, MaintSweat = 0, MaintOther = 0, MaintTotal = 0;
    double PregReq = 0, LactReq = 0, GrowthReq = 0, ReqTotal = 0;
    double DietSupply = 0, AbsSupply = 0, MinBalance = 0, DietConc = 0;
};
using Nrc2001MineralTable = std::array<Nrc2001MineralSlots, 18>;

// `NRC_DAIRYCATLE_2001`'s figures after the stages; what a stage leaves unset stays 0.
struct Nrc2001Evaluation {
    std::vector<Nrc2001Feed> aRation;  // the evaluation's own copy of the rows, energy columns written
    double DMI = 0;                    // the ration's total dry matter, kg/day
    Nrc2001AnimalDescription animal;   // DaysPreg capped at 279 by the pregnancy stage
    Nrc2001Inputs inputs;              // the animal as the shared requirement functions read it

    Nrc2001Pregnancy pregnancy;     // CW, ADG_Preg, ME_Preg, NE_Preg, MP_Preg
    Nrc2001Lactation lactation;     // MilkEnergy, NE_Lact, MilkProtYield, MP_Lact, FCM
    double MilkFatYield = 0;        // kg/day
    double SBW = 0;                 // shrunk body weight, kg
    Nrc2001TargetWeights targets;   // ages, weights, gains and TargetADG
    double ADG_HeiferBreeding = 0;  // heifer's gain to first breeding, kg/day
    Nrc2001EnergyStage energy;
    Nrc2001SupplyStage supply;
    Nrc2001AminoAcidStage aminoAcids;
    Nrc2001Intake intake;                   // MudAdj ... DMI_Heifer, DMI_Lact, DMI_Dry
    double DMI_Pred = 0;                    // predicted intake of the type, kg/day
    Nrc2001Maintenance maintenance;         // MaintCoef ... NEm_Req, NEg_ForGain, MP_Maint, ME_Maint
    Nrc2001Growth growth;                   // EqScale ... MP_Growth, ME_Growth
    double DMI_ForGain = 0;                 // intake left after maintenance, pregnancy (and milk), kg/day
    double NE_Reserves = 0;                 // energy for a change of reserves; none is asked, so 0
    Nrc2001Minerals mineralRequirements{};  // the shared mineral model's rows behind `aMineralRows`
    Nrc2001MineralTable aMineralRows{};
    Nrc2001DietEval aDietEval{};
    Nrc2001DietEvalOne dietEvalOne;
    Nrc2001ReservesStage reserves;
    Nrc2001DietEvalTwo dietEvalTwo;
    Nrc2001Totals fibre;  // NDFReq, ADFReq, NFCMax, NFCMin, FatMin, FatMax (the fibre fields)
    Nrc2001CalfStage calf;
};

using Nrc2001EvaluationRun = std::variant<Nrc2001Evaluation, Nrc2001EvalFailure>;

// Runs the stages in order: for a young calf the calf and the minerals; for the other types pregnancy,
// lactation, target weights, energy and protein supply, amino acids, intake, maintenance, growth,
// minerals, the first diet evaluation, reserves, the second and the fibre limits.
Nrc2001EvaluationRun evaluateNrc2001(const Nrc2001EvaluationInput& input);

// The stages, each on the state the earlier ones left.
void nrc2001PregnancyStage(Nrc2001Evaluation& e);
void nrc2001LactationStage(Nrc2001Evaluation& e);
void nrc2001TargetWeightsStage(Nrc2001Evaluation& e);
void nrc2001FeedEnergyStage(Nrc2001Evaluation& e);
void nrc2001SupplyStage(Nrc2001Evaluation& e);
void nrc2001AminoAcidStage(Nrc2001Evaluation& e);
void nrc2001IntakeStage(Nrc2001Evaluation& e);
void nrc2001MaintenanceStage(Nrc2001Evaluation& e);
void nrc2001GrowthStage(Nrc2001Evaluation& e);
void nrc2001MineralStage(Nrc2001Evaluation& e);
void nrc2001DietEvalOneStage(Nrc2001Evaluation& e);
void nrc2001ReservesStage(Nrc2001Evaluation& e);
void nrc2001DietEvalTwoStage(Nrc2001Evaluation& e);
void nrc2001FibreStage(Nrc2001Evaluation& e);
void nrc2001CalfStage(Nrc2001Evaluation& e);

// `SETREQUIRARRAY`: the requirement rows of the evaluated animal (21 for a cow, 18 for a heifer, 15 for
// a calf); a lower limit above its upper is cut to it and named in `capped`.
RequirementSet nrc2001RequirementRows(const Nrc2001Evaluation& e);

}  // namespace navo
