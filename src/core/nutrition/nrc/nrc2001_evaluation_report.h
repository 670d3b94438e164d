// The fixed-width Turkish report of an NRC 2001 ration evaluation: an 80-column header and one
// function per section, each building its own lines. Lines end in CR LF; widths count characters.
//
// The report's figure names and where the evaluation holds them:
//   nDmiActual = dietEvalOne.EvalDMIActual        nDmiPredicted = dietEvalOne.EvalDMIPred
//   nAdgByMeNoConceptus = growth.nMeAllowableGain nAdgByMeWithConceptus = growth.nMeAllowableGainPreg
//   nAdgByMpNoConceptus = dietEvalOne.MPAllowGain nAdgByMpWithConceptus = dietEvalOne.MPAllowGainConc
//   nTargetAdgNoConceptus = dietEvalTwo.EvalADG   nTargetAdgWithConceptus = dietEvalTwo.EvalADGConc
//   cBcsChangeText = dietEvalTwo.BCSChangeText    nIntakeMultiple = energy.IntakeMult
//   nReserveWeightChange = dietEvalTwo.EnergyWtChange  nDaysPerBcsGain = reserves.DaysPerBCS
//   nMilkByNel = dietEvalTwo.EnergyAllowMilk      nMilkByMp = dietEvalTwo.MPAllowMilk
//   nMilkYield = animal.MilkYield                 nMpBacterial = aminoAcids.MP_Bact
//   nMpRupKg = aminoAcids.MP_Feed                 nMpEndogenous = supply.MPEndo
//   nRdp/nRup Required, Supplied, Balance = dietEvalOne.RDPReq ... RUPBal
//   nMpBalance = dietEvalOne.MPBal                nDietCpFraction = dietEvalOne.CPFrac
//   nRdpFractionOfCp, nRupFractionOfCp = dietEvalOne.RDPFracCP, RUPFracCP
//   nDietNdfFraction, nDietAdfFraction = dietEvalTwo.NDFFrac, ADFFrac  nForageNdfKg = dietEvalTwo.ForageNDF
//   nDietNfcKg = energy.NFCIntake                 nDietTdn1x = supply.DietTDN
//   nDietMe, nDietNel, nDietNeg = dietEvalTwo.MEDensity, NELDensity, NEGDensity
//   nDietFatPct = energy.DietEE                   nDcad = dietEvalTwo.DietDCAD
//   nEnergyDensityRequired = dietEvalTwo.ReqEnergyDensity, and ReqMPDensity, ReqCaDensity, ReqPDensity
//   aDietEvalRows = aDietEval (dietEvalCell)      aMineralRows = aMineralRows
//   nRationDm = DMI                               aRationRows = aRation (KGDM eaten, PRICE per kg fed)
//   aFeedDm, aFeedTdn, aFeedCp, aFeedRup, aFeedRdp, aFeedNdf, aFeedKp = supply.aDMI, aTDN, aCP, aRUP,
//     aRDP, aNDF, aKp                             nDmSupply, nTdnSupply, nCpSupply = supply.SumDMI, SumTDN,
//   SumCP; nRupSupply, nRdpSupply, nNdfSupply = supply.SumRUP, SumRDP, SumNDF; nMcpSupply = supply.MCP
//   nMeSupply, nNelSupply, nNegSupply = energy.MEIntake, NELIntake, NEgIntake
//   nDaysPregnant, nConceptusWeight, nAdgPregnancy = pregnancy.nDaysPregnant, nConceptusWeight,
//     nPregnancyGain; nMePregnancy, nNePregnancy, nMpPregnancy = pregnancy.nPregnancyMe, nPregnancyNel,
//     nPregnancyMp                                nCalfBirthWeight = animal.CBW   cBreed = animal.Breed
//   nMilkFatPct, nMilkLactosePct = animal.MilkFat, MilkLactose
//   nMilkTrueProteinPct = nrc2001TrueProtein(animal.MilkProtein, animal.MilkTrueProtein)
//   nMilkFatYield = MilkFatYield                  nMilkEnergy, nFcmYield = lactation.nMilkEnergy, nFcm4
//   nMilkProteinYield, nNelLactation, nMpLactation = lactation.nMilkProteinYield, nLactationNel,
//     nLactationMp
#pragma once

#include <ctime>
#include <span>
#include <string>

#include "core/nutrition/nrc/nrc2001_evaluation.h"

namespace navo {

// The report's width.
inline constexpr std::size_t kNrc2001ReportWidth = 80;

// `REPORT`: the whole report. In the intake estimate (`lDmiMode`) the header and the intake section,
// whatever was ticked; otherwise empty when no section was ticked, else the header and the ticked
// sections (`aReportChoices`, numbers 1 to 11, in any order, repeats allowed) in the order of their
// numbers. A young calf's report holds sections 1 and 11 only: the model computes nothing that sections
// 2 to 10 show for a calf.
std::string REPORT(const Nrc2001Evaluation& e, std::span<const std::string> aAnimalDescLines,
                   std::span<const int> aReportChoices, bool lDmiMode, const std::tm& now);

// The four-line header: 80 blanks, the title centred in 80, "Tarih: dd/mm/yyyy Saat: hh:mm:ss" centred
// in 80, and 80 blanks.
std::string nrc2001EvaluationHeader(const std::tm& now);

// `REPORTSUM`: section 1 for a heifer or a cow: the animal, the nutrient balance, the performance, the
// protein values, the ration's and the target concentrations and the ration table.
std::string REPORTSUM(const Nrc2001Evaluation& e, std::span<const std::string> aAnimalDescLines);

// `REPORTENANDPRSUPPLY`: section 2, what each feed and the ration supply of energy and protein, and
// each feed's energy beside its passage rate. A young calf has no per-feed supply: the tables then hold
// the totals only.
std::string REPORTENANDPRSUPPLY(const Nrc2001Evaluation& e);

// `REPORTCALF`: section 1 for a young calf: its inputs and ration densities, the gains the energy and
// the protein allow, the maintenance and growth requirements and the protein balances.
std::string REPORTCALF(const Nrc2001Evaluation& e);

// `REPORTDAASUPLY`: section 3, the essential amino acids reaching the small intestine: nine rows of
// flow, digestible flow and share of the metabolizable protein, their totals and the predicted total.
std::string REPORTDAASUPLY(const Nrc2001Evaluation& e);

// `REPORTDMIREQ`: section 4, the intake the requirements rest on, with the coat factor and, for a heifer,
// the temperature factor of her intake.
std::string REPORTDMIREQ(const Nrc2001Evaluation& e);

// `REPORTMAINT`: section 5, how the maintenance requirements were reached: inputs, basal coefficient,
// adjustments, cold and heat stress, the NE, dry matter and ME of maintenance and its MP in four parts.
std::string REPORTMAINT(const Nrc2001Evaluation& e);

// `REPORTGROWTH`: section 6, the growth requirements and the growth the ration allows; the first
// description line names the animal.
std::string REPORTGROWTH(const Nrc2001Evaluation& e, std::span<const std::string> aAnimalDescLines);

// `REPORTTWANDADG`: section 7, the target ages and weights of breeding and the first three calvings and
// the daily gains to reach them.
std::string REPORTTWANDADG(const Nrc2001Evaluation& e);

// `REPORTPREGNANCY`: section 8, the inputs and results of the pregnancy requirement; 0 for an animal
// that is open or less than 190 days pregnant.
std::string REPORTPREGNANCY(const Nrc2001Evaluation& e);

// `REPORTLACTATION`: section 9, the milk entered and the lactation requirement; 0 for every type but the
// lactating cow.
std::string REPORTLACTATION(const Nrc2001Evaluation& e);

// `REPORTRESERVES`: section 10, the body reserves by condition score, the energy of one score down and
// up and what the energy balance does to the body. A calf's table holds zeros.
std::string REPORTRESERVES(const Nrc2001Evaluation& e);

// `REPORTMINWIT`: section 11, the macro-mineral, micro-mineral and vitamin tables: requirement parts,
// supply and concentration; 63 lines for every type.
std::string REPORTMINWIT(const Nrc2001Evaluation& e);

// `REPORTACTUAL`: the intake-estimate section, the few values that tell how the entered ration meets
// the animal, each a text line and a spacer line.
std::string REPORTACTUAL(const Nrc2001Evaluation& e);

// `DMITAHMIN` as the intake-estimate section hands it to the window: the predicted intake of a heifer
// or a cow (kg/day), 0 for a young calf, whose intake is not predicted.
double nrc2001DmiEstimate(const Nrc2001Evaluation& e);

}  // namespace navo
