// The stages of a NASEM 2021 evaluation, each a free function on the state, run in this order by
// runNasem. A stage reads what the earlier ones wrote and allocates nothing.
#pragma once

#include "core/nutrition/nasem/nasem_state.h"

namespace navo {

// Feed level: each feed's derived values and intakes from its library values and share
// (`Fd_DMInp`, a fraction, set beforehand), the diet totals and concentrations.
void nasemFeedLevelStage(NasemState& s);
// A feed's base digestible energy, Mcal/kg DM: by its category, or from its digestible nutrients
// (`Fd_RUP` and `Fd_RDP` of the row as the feed-level stage sets them).
double nasemBaseDigestibleEnergy(const NasemFeedRow& r);
// The energy values of the nutrients, Mcal/kg: fatty acids, protein, NDF, NPN, residual OM, starch.
void nasemNutrientEnergyValues(NasemVariables& v);
// Infusions (all 0 in the model's one row) and the diet-plus-infusion intakes, the ruminal
// digestibilities of NDF and starch.
void nasemInfusionStage(NasemState& s);
// Water intake; digested residual OM, starch and NDF.
void nasemWaterAndCarbohydrateStage(NasemState& s);
// Undegraded and degraded protein, microbial protein.
void nasemRumenProteinStage(NasemState& s);
// Fecal and digested protein, metabolisable protein.
void nasemFecalProteinStage(NasemState& s);
// Fatty-acid digestibility of each feed and the digested fatty acids.
void nasemFattyAcidStage(NasemState& s);
// Organic-matter digestion, gross, digestible and gaseous energy.
void nasemEnergyStage(NasemState& s);
// Essential amino acids from the feeds, infusions, microbes and endogenous protein to the duodenum.
void nasemAminoAcidFlowStage(NasemState& s);
// Digestible and absorbed amino acids, their totals and sums of squares.
void nasemAbsorbedAminoAcidStage(NasemState& s);
// Absorption coefficients of each feed's minerals, absorbed minerals of the diet.
void nasemMineralAbsorptionStage(NasemState& s);
// Scurf, metabolic fecal and endogenous urinary protein and amino acids.
void nasemEndogenousLossStage(NasemState& s);
// Milk protein from the absorbed amino acids (or the target) and the amino acids secreted in milk.
void nasemMilkProteinStage(NasemState& s);
// Milk fat and milk yield (predicted or the targets), the pregnancy flag.
void nasemMilkYieldStage(NasemState& s);
// Uterus and gravid uterus, the conceptus gain and what it retains.
void nasemGestationStage(NasemState& s);
// Empty body weight, frame and reserve gain with their fat, protein and amino acids.
void nasemBodyGainStage(NasemState& s);
// Net protein and amino-acid use, the MP efficiencies and requirements, MP balance and MP-allowable milk.
void nasemProteinUseStage(NasemState& s);
// Urinary N and energy, ME and NE intake, maintenance energy, the energy efficiencies, gestation energy.
void nasemMaintenanceEnergyStage(NasemState& s);
// Energy of gain, target and model milk energy, NE-allowable milk, energy use and balances.
void nasemEnergyBalanceStage(NasemState& s);
// Mineral and vitamin requirements by route, balances and DCAD.
void nasemMineralRequirementStage(NasemState& s);
// Amino acids of the target milk, target absorbed supply, efficiencies, terms of the milk-protein equation.
void nasemAminoAcidRequirementStage(NasemState& s);
// The diet's apparent mineral absorption and the concentrations that meet each requirement.
void nasemMineralDensityStage(NasemState& s);
// Methane, manure, manure water and the nitrogen and minerals excreted.
void nasemExcretionStage(NasemState& s);
// The report rows of the milk that energy and protein allow beside the predicted milk.
void nasemMilkAllowableRowsStage(NasemState& s);

}  // namespace navo
