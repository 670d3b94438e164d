// The state of one NASEM 2021 evaluation: the model's options, its animal inputs, its variables (each
// a double under the model's name), one row per feed (library values, values derived from them and
// daily intakes) and the infusion row. The stages are free functions that read and write it; the
// whole state is the evaluation's result.
//
// The variable lists are X-macro lists, so that every variable is a plain named member and also has
// its name for the evaluator's listing. Names ending in _g are g/d, the same quantity without it kg/d;
// energies Mcal/d; concentrations % of dry matter unless said otherwise.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrition/nasem/nasem_animal.h"
#include "core/nutrition/nasem/nasem_feed.h"

namespace navo {

// The model's equation options. The defaults are those the program always runs with.
struct NasemOptions {
    int DMIn_eqn = 0;          // 0: the entered dry-matter intake (the only one the model works with)
    int Use_DNDF_IV = 0;       // 0: NDF digestibility from lignin; 1: in-vitro for forages; 2: for all
    int MiN_eqn = 1;           // microbial N equation 1, 2 or 3 (others: 1)
    int mProd_eqn = 1;         // milk yield: 0 entered, 1 component-based, 2 energy, 3 protein, 4 smaller
    int mPrt_eqn = 1;          // milk protein: 0 entered, 1 to 3 coefficient set
    int mFat_eqn = 1;          // milk fat: 0 entered, otherwise predicted
    int Monensin_eqn = 0;      // 1: monensin is fed
    int RumDevDisc_Clf = 0;    // above 0: rumen-development discount of calves on much liquid feed
    int NonMilkCP_ClfLiq = 0;  // above 0: the calf liquid feed holds non-milk protein
};

// Heats of combustion, Mcal/kg, and the constants of the protein equations.
inline constexpr double kNasem_En_FA = 9.4;
inline constexpr double kNasem_En_CP = 5.65;
inline constexpr double kNasem_En_NDF = 4.2;
inline constexpr double kNasem_En_NPNCP = 0.89;
inline constexpr double kNasem_En_rOM = 4.0;
inline constexpr double kNasem_En_St = 4.23;
inline constexpr double kNasem_KpFor = 4.87;       // passage rate of forage from the rumen, %/h
inline constexpr double kNasem_KpConc = 5.28;      // passage rate of concentrate, %/h
inline constexpr double kNasem_fCPAdu = 0.064;     // share of soluble non-NPN protein reaching the duodenum
inline constexpr double kNasem_IntRUP = -0.086;    // intercept of the undegraded protein equation, kg/d
inline constexpr double kNasem_refCPIn = 3.39;     // reference crude-protein intake, kg/d
inline constexpr double kNasem_dcNPNCP = 100;      // digestibility of NPN, %
inline constexpr double kNasem_SI_dcMiCP = 80;     // small-intestinal digestibility of microbial CP, %
inline constexpr double kNasem_e_MinusSix = 1e-6;  // stands in for a ratio whose divisor is 0

// `Trg_AbsAA_NPxprtAA`: target efficiencies of the absorbed essential amino acids His ... Val (Arg has
// none), then of metabolisable protein.
inline constexpr std::array<double, 10> kNasem_Trg_AbsAA_NPxprtAA = {0.75, 0.71, 0.73, 0.72, 0.73,
                                                                     0.60, 0.64, 0.86, 0.74, 0.69};
// `AA_Weights`: the weight of each amino acid's imbalance term, by AminoAcid.
inline constexpr std::array<double, kAminoAcidCount> kNasem_AA_Weights = {1.0, 1.0, 1.0, 1.0, 1.0,
                                                                          1.0, 1.0, 1.0, 1.0, 1.0};

// Model variables of the feed-level stage: diet intakes, totals and concentrations.
// clang-format off
#define NASEM_DIET_VARIABLES(X) \
    X(e_MinusSix)           /* a small number in place of a zero divisor */ \
    X(An_TempUpCrit)        /* upper critical temperature, degrees C */ \
    X(An_TempLowCrit)       /* lower critical temperature, degrees C */ \
    X(An_PrePartDay)        /* days before calving (negative) */ \
    X(An_PrePartWk)         /* weeks before calving */ \
    X(An_MBW)               /* metabolic body weight, kg^0.75 */ \
    X(Trg_Dt_DMIn)          /* entered dry-matter intake, kg/d */ \
    X(En_FA)                /* heat of combustion of fatty acids, Mcal/kg */ \
    X(En_CP)                /* of crude protein */ \
    X(En_NDF)               /* of NDF */ \
    X(En_NPNCP)             /* of non-protein N as crude protein */ \
    X(En_rOM)               /* of residual organic matter */ \
    X(En_St)                /* of starch */ \
    X(Dt_ADF_NDF)           /* diet ADF to NDF, from the shares */ \
    X(Dt_DMIn_ClfLiq)       /* calf liquid-feed DM intake */ \
    X(Dt_MEIn_ClfLiq)       /* calf liquid-feed ME intake */ \
    X(Dt_DMIn_ClfFor)       /* forage DM intake */ \
    X(Dt_DMIn_ClfStrt)      /* calf starter DM intake */ \
    X(Dt_DMIn)              /* diet DM intake */ \
    X(Dt_DMInSum)           /* sum of the feeds' DM intakes */ \
    X(Dt_AFIn)              /* as-fed intake */ \
    X(Dt_NDFIn) \
    X(Dt_NDFnfIn) \
    X(Dt_ADFIn) \
    X(Dt_LgIn) \
    X(Dt_ForNDFIn) \
    X(Dt_DigNDFIn_Base) \
    X(Dt_ForWetIn) \
    X(Dt_PastIn) \
    X(Dt_ForIn) \
    X(Dt_StIn) \
    X(Dt_WSCIn) \
    X(Dt_CPIn) \
    X(Dt_CPIn_ClfLiq) \
    X(Dt_TPIn) \
    X(Dt_NPNCPIn) \
    X(Dt_NPNIn) \
    X(Dt_NPNDMIn) \
    X(Dt_CPAIn) \
    X(Dt_CPCIn) \
    X(Dt_RUPBIn) \
    X(Dt_PastSupplIn)       /* DM from feeds other than pasture */ \
    X(Dt_RUPIn)             /* undegraded protein intake */ \
    X(Dt_FAIn) \
    X(Dt_FAhydrIn) \
    X(Dt_AshIn) \
    X(Dt_GEIn) \
    X(Dt_DEIn_base_ClfLiq) \
    X(Dt_DEIn_base_ClfDry) \
    X(Dt_UFAIn)             /* unsaturated fatty-acid intake */ \
    X(Dt_MUFAIn)            /* monounsaturated */ \
    X(Dt_PUFAIn)            /* polyunsaturated */ \
    X(Dt_SatFAIn)           /* saturated (all but the unsaturated) */ \
    X(Dt_rOMIn)             /* residual organic matter intake */ \
    X(Dt_DM)                /* diet DM, % as fed */ \
    X(Dt_NDF) \
    X(Dt_ForNDF) \
    X(Dt_WSC) \
    X(Dt_rOM) \
    X(Dt_FA) \
    X(Dt_CP) \
    X(Dt_ForWet) \
    X(Dt_For) \
    X(Dt_CaIn) \
    X(Dt_PIn) \
    X(Dt_NaIn) \
    X(Dt_MgIn) \
    X(Dt_MgIn_min) \
    X(Dt_KIn) \
    X(Dt_ClIn) \
    X(Dt_SIn) \
    X(Dt_CoIn) \
    X(Dt_CrIn) \
    X(Dt_CuIn) \
    X(Dt_FeIn) \
    X(Dt_IIn) \
    X(Dt_MnIn) \
    X(Dt_SeIn) \
    X(Dt_ZnIn) \
    X(Dt_VitAIn) \
    X(Dt_VitDIn) \
    X(Dt_VitEIn) \
    X(Dt_CholineIn) \
    X(Dt_BiotinIn) \
    X(Dt_NiacinIn) \
    X(Dt_B_CaroteneIn) \
    X(Dt_Ca)                /* diet macro minerals, % DM: Ca ... */ \
    X(Dt_P) \
    X(Dt_Na) \
    X(Dt_Mg) \
    X(Dt_K) \
    X(Dt_Cl) \
    X(Dt_S)                 /* ... S */ \
    X(Dt_Co)                /* diet trace minerals, mg/kg DM: Co ... */ \
    X(Dt_Cr) \
    X(Dt_Cu) \
    X(Dt_Fe) \
    X(Dt_I) \
    X(Dt_Mn) \
    X(Dt_Se) \
    X(Dt_Zn)                /* ... Zn */ \
    X(Dt_VitA) \
    X(Dt_VitD) \
    X(Dt_VitE) \
    X(Dt_Choline) \
    X(Dt_Biotin) \
    X(Dt_Niacin) \
    X(Dt_B_Carotene)
// clang-format on

// Model variables of the infusion stage: infused amounts by site, diet plus infusions, rumen.
// clang-format off
#define NASEM_INFUSION_VARIABLES(X) \
    X(Inf_DMIn) \
    X(Inf_StIn) \
    X(Inf_NDFIn) \
    X(Inf_ADFIn) \
    X(Inf_GlcIn) \
    X(Inf_CPIn) \
    X(Inf_CPAIn) \
    X(Inf_CPBIn) \
    X(Inf_CPCIn) \
    X(Inf_NPNCPIn) \
    X(Inf_TPIn) \
    X(Inf_FAIn) \
    X(Inf_AshIn) \
    X(Inf_OMIn) \
    X(Inf_VFAIn) \
    X(Inf_AcetIn) \
    X(Inf_PropIn) \
    X(Inf_ButrIn) \
    X(Inf_KdCPB) \
    X(Inf_dcRUP) \
    X(Inf_DM) \
    X(Inf_OM) \
    X(Inf_St) \
    X(Inf_NDF) \
    X(Inf_ADF) \
    X(Inf_Glc) \
    X(Inf_CP) \
    X(Inf_FA) \
    X(Inf_VFA) \
    X(Inf_Acet) \
    X(Inf_Prop) \
    X(Inf_Butr) \
    X(InfRum_DMIn) \
    X(InfRum_OMIn) \
    X(InfRum_CPIn) \
    X(InfRum_NPNCPIn) \
    X(InfRum_TPIn) \
    X(InfRum_CPAIn) \
    X(InfRum_CPBIn) \
    X(InfRum_CPCIn) \
    X(InfRum_StIn) \
    X(InfRum_NDFIn) \
    X(InfRum_ADFIn) \
    X(InfRum_FAIn) \
    X(InfRum_GlcIn) \
    X(InfRum_VFAIn) \
    X(InfRum_AcetIn) \
    X(InfRum_PropIn) \
    X(InfRum_ButrIn) \
    X(InfRum_AshIn) \
    X(InfSI_DMIn) \
    X(InfSI_OMIn) \
    X(InfSI_CPIn) \
    X(InfSI_NPNCPIn) \
    X(InfSI_TPIn) \
    X(InfSI_StIn) \
    X(InfSI_GlcIn) \
    X(InfSI_NDFIn) \
    X(InfSI_ADFIn) \
    X(InfSI_FAIn) \
    X(InfSI_VFAIn) \
    X(InfSI_AcetIn) \
    X(InfSI_PropIn) \
    X(InfSI_ButrIn) \
    X(InfSI_AshIn) \
    X(InfArt_DMIn) \
    X(InfArt_OMIn) \
    X(InfArt_CPIn) \
    X(InfArt_NPNCPIn) \
    X(InfArt_TPIn) \
    X(InfArt_StIn) \
    X(InfArt_GlcIn) \
    X(InfArt_NDFIn) \
    X(InfArt_ADFIn) \
    X(InfArt_FAIn) \
    X(InfArt_VFAIn) \
    X(InfArt_AcetIn) \
    X(InfArt_PropIn) \
    X(InfArt_ButrIn) \
    X(InfArt_AshIn) \
    X(An_DMIn) \
    X(An_DMIn_BW) \
    X(An_DMIn_MBW) \
    X(An_StIn) \
    X(An_St) \
    X(An_rOMIn) \
    X(An_rOM) \
    X(An_NDFIn) \
    X(An_NDFIn_BW) \
    X(An_NDF) \
    X(An_ADFIn) \
    X(An_ADF) \
    X(An_CPIn) \
    X(An_CPIn_g) \
    X(An_CP) \
    X(An_NIn_g) \
    X(An_NPNCPIn) \
    X(An_TPIn) \
    X(An_FAIn) \
    X(An_FAhydrIn) \
    X(An_FA) \
    X(An_AshIn) \
    X(An_Ash) \
    X(Rum_dcNDF)       /* ruminal NDF digestibility, % */ \
    X(Rum_dcSt)        /* ruminal starch digestibility, % */ \
    X(Rum_DigNDFIn) \
    X(Rum_DigNDFnfIn) \
    X(Rum_DigStIn) \
    X(Du_StPas) \
    X(Du_NDFPas)
// clang-format on

// Variables of the digestion steps of the animal-level stage (water, carbohydrate, protein, fatty
// acids, organic matter and energy), the working values the later steps read included.
// clang-format off
#define NASEM_DIGESTION_VARIABLES(X) \
    X(En_Acet)              /* heat of combustion of acetate, Mcal/kg */ \
    X(En_Prop)              /* of propionate */ \
    X(En_Butr)              /* of butyrate */ \
    X(An_WaIn_Lact) \
    X(An_WaIn_Dry) \
    X(An_WaIn)           /* water intake */ \
    X(Fe_rOMend)         /* fecal endogenous residual OM */ \
    X(Dt_DigStIn_Base) \
    X(Dt_DigrOMtIn) \
    X(Dt_DigrOMaIn) \
    X(An_DigrOMaIn) \
    X(An_DigrOMtIn) \
    X(TT_dcSt_Base) \
    X(TT_dcSt) \
    X(Dt_DigStIn) \
    X(An_DigStIn) \
    X(Fe_rOM) \
    X(Fe_St) \
    X(TT_dcNDF_Base) \
    X(TT_dcNDF) \
    X(Dt_DigNDFIn) \
    X(An_DigNDFIn) \
    X(Dt_DigNDF) \
    X(An_DigNDF) \
    X(Fe_NDF) \
    X(Dt_idRUPIn) \
    X(InfRum_RUPIn) \
    X(InfRum_RUP_CP) \
    X(InfRum_idRUPIn) \
    X(InfSI_idTPIn) \
    X(InfSI_idCPIn) \
    X(Inf_idCPIn) \
    X(An_RUPIn) \
    X(An_RUP) \
    X(An_idRUPIn) \
    X(An_idRUP)          /* digested undegraded protein, fraction of the DM passing the gut */ \
    X(Dt_RDPIn) \
    X(InfRum_RDPIn) \
    X(An_RDPIn) \
    X(An_RDP) \
    X(An_RDPIn_g) \
    X(RDPIn_MiNmax) \
    X(MiN_Vm) \
    X(Du_MiN_NRC2021_g) \
    X(Du_MiN_VTln_g) \
    X(Du_MiN_VTnln_g) \
    X(Du_MiN_g) \
    X(Du_MiCP_g) \
    X(Du_MiCP) \
    X(Du_MiTP_g) \
    X(An_RDPbal_g) \
    X(Du_EndCP_g) \
    X(Du_idMiCP_g) \
    X(Du_idMiCP) \
    X(Du_idMiTP) \
    X(Fe_CPend_g) \
    X(Fe_CPend_ClfLiq) \
    X(Fe_CPend) \
    X(Fe_NPend_g) \
    X(Fe_RumMiCP) \
    X(Fe_RUP) \
    X(dcCPClfDry) \
    X(Fe_CP) \
    X(Dt_DigCPaIn) \
    X(Dt_DigCPtIn) \
    X(An_DigCPaIn) \
    X(An_DigCPtIn) \
    X(An_DigTPaIn) \
    X(An_MPIn) \
    X(An_MPIn_g) \
    X(An_MP) \
    X(Dt_DigFAIn) \
    X(Inf_DigFAIn) \
    X(An_DigFAIn) \
    X(Fe_FA) \
    X(TT_dcAnFA) \
    X(Fe_OM) \
    X(Fe_OMend) \
    X(Dt_OMIn) \
    X(An_OMIn) \
    X(An_DigOMaIn) \
    X(An_DigOMtIn) \
    X(An_GEIn) \
    X(Dt_DEStIn) \
    X(Dt_DErOMIn) \
    X(Dt_DENDFIn) \
    X(Dt_DECPIn) \
    X(Dt_DENPNCPIn) \
    X(Dt_DETPIn) \
    X(Dt_DEFAIn) \
    X(An_DEStIn) \
    X(An_DErOMIn) \
    X(An_DENDFIn) \
    X(An_DECPIn) \
    X(An_DENPNCPIn) \
    X(An_DETPIn) \
    X(An_DEFAIn) \
    X(Inf_DEAcetIn) \
    X(Inf_DEPropIn) \
    X(Inf_DEButrIn) \
    X(Dt_DEIn) \
    X(An_DEIn) \
    X(An_DE_DigOMt) \
    X(An_DE) \
    X(An_DEInp) \
    X(Dt_GasEOut) \
    X(An_GasEOut) \
    X(GasE_DMIn) \
    X(GasE_GEIn) \
    X(GasE_DEIn)
// clang-format on

// Amino-acid constants, by AminoAcid: microbial true protein and endogenous crude protein profiles
// (g per 100 g), the divisor of the 24-hour hydrolysis recovery, and the true-protein compositions of
// milk, body tissue, endogenous urinary protein, metabolic fecal protein and scurf (g per 100 g).
inline constexpr std::array<double, kAminoAcidCount> kNasem_MiTPAAProf = {5.47, 2.21, 6.99, 9.23, 9.44,
                                                                          2.63, 6.3,  6.23, 1.37, 6.88};
inline constexpr std::array<double, kAminoAcidCount> kNasem_EndAAProf = {4.61, 2.9,  4.09, 7.67, 6.23,
                                                                         1.26, 3.98, 5.18, 1.29, 5.29};
inline constexpr std::array<double, kAminoAcidCount> kNasem_RecAADivisor = {
    1.061, 1.073, 1.12, 1.065, 1.066, 1.05, 1.061, 1.067, 1.06, 1.102};
inline constexpr std::array<double, kAminoAcidCount> kNasem_Mlk_AA_TP = {3.74, 2.92, 6.18, 10.56, 8.82,
                                                                         3.03, 5.26, 4.62, 1.65,  6.90};
inline constexpr std::array<double, kAminoAcidCount> kNasem_Body_AA_TP = {8.20, 3.04, 3.69, 8.27, 7.90,
                                                                          2.37, 4.41, 4.84, 1.05, 5.15};
inline constexpr std::array<double, kAminoAcidCount> kNasem_Ur_AAEnd_TP = kNasem_Body_AA_TP;
inline constexpr std::array<double, kAminoAcidCount> kNasem_Fe_AAMet_TP = {5.90, 3.54, 5.39, 9.19, 7.61,
                                                                           1.73, 5.28, 7.36, 1.79, 7.01};
inline constexpr std::array<double, kAminoAcidCount> kNasem_Scrf_AA_TP = {9.60, 1.75, 2.96, 6.93, 5.64,
                                                                          1.40, 3.61, 4.01, 0.73, 4.66};
inline constexpr double kNasem_Body_NP_CP = 0.86;  // true-protein share of body, scurf and conceptus CP

// Model variables of the amino-acid supply, mineral absorption, endogenous losses and milk protein.
// clang-format off
#define NASEM_SUPPLY_VARIABLES(X) \
    X(Abs_EAA_g)            /* absorbed essential amino acids */ \
    X(Abs_neAA_g)           /* absorbed non-essential amino acids */ \
    X(Abs_EAA2_HILKM_g)     /* sum of squared absorbed His, Ile, Leu, Lys, Met, (g/d)^2 */ \
    X(Abs_EAA2_RHILKM_g)    /* the same with Arg */ \
    X(Abs_EAA2_HILKMT_g)    /* the same with Thr */ \
    X(Abs_CaIn)             /* absorbed macro minerals, g/d: Ca ... */ \
    X(Abs_PIn) \
    X(Abs_NaIn) \
    X(Abs_KIn) \
    X(Abs_ClIn)             /* ... Cl */ \
    X(Abs_CoIn)             /* absorbed trace minerals, mg/d: Co ... */ \
    X(Abs_CuIn) \
    X(Abs_FeIn) \
    X(Abs_MnIn) \
    X(Abs_ZnIn)             /* ... Zn */ \
    X(Dt_acMg)              /* absorption coefficient of the diet's magnesium */ \
    X(Abs_MgIn)             /* absorbed magnesium, g/d */ \
    X(Body_NP_CP)           /* true-protein share of body crude protein */ \
    X(Scrf_CP_g)            /* scurf crude protein */ \
    X(Scrf_NP_g)            /* scurf true protein */ \
    X(Scrf_N_g)             /* scurf nitrogen */ \
    X(Ur_Nend_g)            /* endogenous urinary nitrogen */ \
    X(Ur_NPend_g)           /* endogenous urinary protein (N x 6.25) */ \
    X(Ur_NPend_3MH_g)       /* endogenous urinary 3-methylhistidine */ \
    X(Ur_EAAEnd_g)          /* endogenous urinary essential amino acids */ \
    X(mPrt_Int)             /* milk-protein intercept, g/d */ \
    X(mPrt_k_BW)            /* coefficient of body weight */ \
    X(mPrt_k_DEInp)         /* of non-protein digestible energy */ \
    X(mPrt_k_DigNDF)        /* of digested NDF */ \
    X(mPrt_k_NEAA)          /* of absorbed non-essential amino acids */ \
    X(mPrt_k_OthAA)         /* of the other absorbed amino acids */ \
    X(mPrt_k_EAA2)          /* rescaled coefficient of the squared term */ \
    X(Abs_EAA2b_g)          /* the sum of squares the coefficient set uses */ \
    X(Abs_OthAA_g)          /* absorbed amino acids outside the five-acid core */ \
    X(K_305RHA_MlkTP)       /* weight of the herd's milk-protein level */ \
    X(f_mPrt_max)           /* scale of the maximum responses */ \
    X(Mlk_NPmx)             /* maximum milk true protein the coefficients allow */ \
    X(Mlk_NP_TrgRatio)      /* predicted milk protein to that maximum */ \
    X(Mlk_NP_g)             /* milk true protein the model works with */ \
    X(Trg_Mlk_NP_g)         /* target milk true protein */ \
    X(Trg_Mlk_NP)           /* the same, kg/d */ \
    X(Mlk_NP)               /* Mlk_NP_g in kg/d */ \
    X(Mlk_CP_g)             /* milk crude protein */ \
    X(Mlk_EAA_g)            /* the ten amino acids secreted in milk */
// clang-format on

// Model variables of milk fat and yield, gestation, body weight and tissue gain.
// clang-format off
#define NASEM_PRODUCTION_VARIABLES(X) \
    X(An_LactDay_MlkPred)   /* days in milk the milk predictions use */ \
    X(Mlk_Fat_g_Pred)       /* predicted milk fat */ \
    X(Trg_Mlk_Fat)          /* target milk fat, kg/d */ \
    X(Trg_Mlk_Fat_g)        /* the same, g/d */ \
    X(Mlk_Fat_g)            /* milk fat the model works with */ \
    X(Mlk_Fat)              /* the same, kg/d */ \
    X(Mlk_Prod_comp)        /* milk yield predicted from the milk components, kg/d */ \
    X(Mlk_Prod)             /* milk yield the model works with, kg/d */ \
    X(An_Preg)              /* 1 when pregnant */ \
    X(Uter_Wtpart)          /* uterus at calving, kg */ \
    X(Uter_Wt)              /* uterus, kg */ \
    X(GrUter_Wtpart)        /* gravid uterus at calving, kg */ \
    X(GrUter_Wt)            /* gravid uterus, kg */ \
    X(Uter_BWgain)          /* daily change of the uterus, kg/d */ \
    X(GrUter_BWgain)        /* of the gravid uterus, kg/d */ \
    X(Conc_BWgain)          /* conceptus gain, kg/d */ \
    X(Gest_REgain)          /* energy retained in the gravid uterus, Mcal/d */ \
    X(Gest_NCPgain_g)       /* crude-protein gain of the gravid uterus */ \
    X(Gest_NPgain_g)        /* true-protein gain of the gravid uterus */ \
    X(Gest_NPuse_g)         /* true protein used for gestation */ \
    X(Gest_CPuse_g)         /* crude protein used for gestation */ \
    X(Gest_EAA_g)           /* essential amino acids deposited for gestation */ \
    X(An_BWnp)              /* non-pregnant body weight, kg */ \
    X(An_GutFill_BW)        /* gut fill per kg of non-pregnant weight */ \
    X(An_GutFill_Wt)        /* gut fill, kg */ \
    X(An_BW_empty)          /* empty body weight, kg */ \
    X(An_BWmature_empty)    /* empty mature body weight, kg */ \
    X(Frm_Gain)             /* frame gain, kg/d */ \
    X(Rsrv_Gain)            /* body-reserve gain, kg/d */ \
    X(Body_Gain)            /* body gain, kg/d */ \
    X(An_BWgain)            /* body gain with the conceptus, kg/d */ \
    X(Frm_Gain_empty)       /* the gains on an empty-body basis, kg/d */ \
    X(Rsrv_Gain_empty) \
    X(Body_Gain_empty) \
    X(An_REgain_Calf)       /* energy retained in a calf's empty-body gain, Mcal/d */ \
    X(FatGain_FrmGain)      /* fat per kg of empty frame gain */ \
    X(Frm_Fatgain)          /* fat gains, kg/d */ \
    X(Rsrv_Fatgain) \
    X(Body_Fatgain) \
    X(CPGain_FrmGain)       /* crude protein per kg of empty frame gain */ \
    X(NPGain_FrmGain)       /* true protein per kg of empty frame gain */ \
    X(Frm_NPgain)           /* frame protein gains, kg/d */ \
    X(Frm_CPgain) \
    X(Frm_NPgain_g) \
    X(Frm_CPgain_g) \
    X(NPGain_RsrvGain)      /* true protein per kg of reserve gain */ \
    X(Rsrv_NPgain)          /* reserve protein gains, kg/d */ \
    X(Rsrv_CPgain) \
    X(Rsrv_NPgain_g) \
    X(Rsrv_CPgain_g) \
    X(Body_NPgain)          /* body protein gains, kg/d */ \
    X(Body_CPgain) \
    X(Body_NPgain_g) \
    X(Body_CPgain_g)
// clang-format on

// Model variables of protein and amino-acid use with the MP efficiencies.
// clang-format off
#define NASEM_PROTEIN_USE_VARIABLES(X) \
    X(Trg_NPuse_g) /* net protein use with the target milk protein */ \
    X(An_NPuse_g) /* with the milk protein the model works with */ \
    X(An_CPuse_g) /* crude protein use */ \
    X(An_Nprod_g) /* N in products */ \
    X(An_Nprod_NIn) /* N in products per unit of N intake */ \
    X(An_EAAUse_g) /* use of the ten essential amino acids */ \
    X(Trg_MP_NPxprt) /* target efficiency of MP use */ \
    X(Kx_MP_NP_Trg) /* target MP efficiency: general */ \
    X(Km_MP_NP_Trg) /* maintenance */ \
    X(Kl_MP_NP_Trg) /* milk */ \
    X(Ky_MP_NP_Trg) /* gestation */ \
    X(Ky_NP_MP_Trg) /* regressing uterus */ \
    X(Kg_MP_NP_Trg) /* gain */ \
    X(Fe_MPendUse_g_Trg) /* MP for metabolic fecal loss */ \
    X(Scrf_MPUse_g_Trg) /* for scurf */ \
    X(Ur_MPendUse_g) /* for endogenous urinary loss */ \
    X(Frm_MPUse_g_Trg) /* for frame gain */ \
    X(Rsrv_MPUse_g_Trg) /* for reserve gain */ \
    X(Body_MPUse_g_Trg) /* for body gain */ \
    X(Gest_MPUse_g_Trg) /* for gestation */ \
    X(Mlk_MPUse_g_Trg) /* for the target milk protein */ \
    X(An_MPm_g_Trg) /* for maintenance */ \
    X(An_MPuse_g_Trg) /* target MP use (requirement) */ \
    X(An_MEIn_approx) /* approximate ME intake, Mcal/d */ \
    X(Min_MPuse_g) /* a heifer's least MP use */ \
    X(Diff_MPuse_g) /* shortfall below it */ \
    X(An_MPBal_g_Trg) /* MP supply less requirement */ \
    X(Xprt_NP_MP_Trg) /* export efficiency of MP with the target milk */ \
    X(An_MPavail_Milk_Trg) /* MP left for milk, kg/d */ \
    X(Mlk_NP_MPalowTrg_g) /* MP-allowable milk protein */ \
    X(Mlk_Prod_MPalow) /* MP-allowable milk yield, kg/d */ \
    X(Xprt_NP_MP) /* export efficiency of MP with the model's milk */ \
    X(Km_MP_NP) /* MP efficiency for maintenance at that efficiency */ \
    X(Kl_MP_NP) /* for milk */ \
    X(Fe_MPendUse_g) /* MP for metabolic fecal loss at it */ \
    X(Scrf_MPUse_g) /* for scurf at it */ \
    X(Mlk_MPUse_g) /* for the model's milk protein */ \
    X(An_MPuse_g) /* MP use at the actual efficiencies */ \
    X(An_MPBal_g) /* MP supply less that use */
// clang-format on

// Model variables of ME intake, maintenance, the energy efficiencies, energy of gain and milk, balances.
// clang-format off
#define NASEM_ENERGY_USE_VARIABLES(X) \
    X(An_Grazing) /* 1 when pasture is at least 0.5 % of the DM */ \
    X(Ur_Nout_g) /* urinary N */ \
    X(Ur_DEout) /* urinary energy, Mcal/d */ \
    X(Ur_DE_DMIn) /* per kg DM intake */ \
    X(Ur_DE_GEIn) /* per unit of GE intake */ \
    X(Ur_DE_DEIn) /* per unit of DE intake */ \
    X(K_DE_ME_ClfDry) /* DE-to-ME efficiency of a calf's dry feed */ \
    X(An_MEIn) /* ME intake, Mcal/d */ \
    X(An_ME) /* ME per kg DM */ \
    X(An_ME_GE) /* per unit of GE */ \
    X(An_ME_DE) /* per unit of DE */ \
    X(An_NEIn) /* NE intake, Mcal/d */ \
    X(An_NE) /* NE per kg DM */ \
    X(An_NE_GE) /* per unit of GE */ \
    X(An_NE_DE) /* per unit of DE */ \
    X(An_NE_ME) /* per unit of ME */ \
    X(An_MPIn_MEIn) /* MP supply per Mcal ME, g/Mcal */ \
    X(An_NEmUse_NS) /* maintenance NE without stress or activity */ \
    X(An_NEmUse_Env) /* NE for cold or heat stress */ \
    X(An_NEm_Act_Graze) /* NE for grazing */ \
    X(An_NEm_Act_Parlor) /* for walking to the parlour */ \
    X(An_NEm_Act_Topo) /* for climbing */ \
    X(An_NEmUse_Act) /* activity NE */ \
    X(An_NEmUse) /* maintenance NE */ \
    X(An_MEIn_ClfDry) /* a calf's ME intake from dry feed */ \
    X(An_ME_ClfDry) /* its ME per kg dry-feed DM */ \
    X(An_NE_ClfDry) /* its NE per kg dry-feed DM */ \
    X(Km_ME_NE_Clf) /* ME-to-NE efficiency for maintenance, calf */ \
    X(Km_ME_NE) /* chosen */ \
    X(Kl_ME_NE) /* for lactation */ \
    X(Kf_ME_RE_ClfLiq) /* ME-to-RE efficiency for frame gain: calf liquid feed */ \
    X(Kf_ME_RE_ClfDry) /* calf dry feed */ \
    X(Kf_ME_RE_Clf) /* calf */ \
    X(Kf_ME_RE) /* chosen */ \
    X(Kr_ME_RE) /* for reserve gain */ \
    X(Ky_ME_NE) /* ME-to-NE efficiency for gestation */ \
    X(An_MEmUse) /* maintenance ME */ \
    X(An_NEm_ME) /* maintenance NE per unit of ME intake */ \
    X(An_NEm_DE) /* per unit of DE intake */ \
    X(Gest_MEuse) /* ME for gestation */ \
    X(Gest_NELuse) /* the same as NE of lactation */ \
    X(Gest_NE_DEIn) /* gestation energy per unit of DE intake */ \
    X(Body_NEgain) /* NE retained in body gain */ \
    X(Frm_NEgain) /* in frame gain */ \
    X(Rsrv_NEgain) /* in reserve gain */ \
    X(Frm_NEgain_DEIn) /* frame NE per unit of DE intake */ \
    X(Rsrv_NEgain_DEIn) /* reserve NE per unit of DE intake */ \
    X(Frm_MEgain) /* ME for frame gain */ \
    X(Rsrv_MEgain) /* for reserve gain */ \
    X(An_MEgain) /* for body gain */ \
    X(Frm_NELgain) /* frame ME as NE of lactation */ \
    X(Rsrv_NELgain) /* reserve ME as NE of lactation */ \
    X(Body_NEgain_MEIn) /* body NE per unit of ME intake */ \
    X(Trg_NEmilk_Milk) /* NE of the target milk, Mcal/kg */ \
    X(Trg_ECM) /* energy-corrected target milk, kg/d */ \
    X(An_MEavail_Milk) /* ME left for milk */ \
    X(Mlk_Prod_NEalow) /* NE-allowable milk yield, kg/d */ \
    X(MlkNP_Milk) /* true protein per kg of the model's milk */ \
    X(MlkFat_Milk) /* fat per kg of it */ \
    X(MlkNE_Milk) /* NE per kg of it, Mcal/kg */ \
    X(Mlk_NEout) /* NE secreted in milk */ \
    X(Mlk_MEout) /* ME for milk */ \
    X(Mlk_NE_DEIn) /* milk NE per unit of DE intake */ \
    X(An_MEuse) /* ME use */ \
    X(An_NEuse) /* NE use */ \
    X(An_MEbal) /* ME balance */ \
    X(An_NEbal) /* NE balance */ \
    X(An_MPuse_MEuse) /* MP use per Mcal ME use, g/Mcal */ \
    X(Trg_Mlk_NEout) /* NE of the target milk, Mcal/d */ \
    X(Trg_Mlk_MEout) /* ME for the target milk */ \
    X(Trg_NEmilk_DEIn) /* target-milk NE per unit of DE intake */ \
    X(Trg_MEuse) /* ME use with the target milk */ \
    X(Trg_MEbal) /* ME balance with it */ \
    X(Trg_NELuse) /* the use as NE of lactation */ \
    X(Trg_NELbal) /* the balance as NE of lactation */
// clang-format on

// Model variables of the mineral and vitamin requirements (macro minerals g/d, trace mg/d).
// clang-format off
#define NASEM_MINERAL_VARIABLES(X) \
    X(Ca_Mlk) /* calcium per kg of milk, g/kg */ \
    X(Fe_Ca_m) /* metabolic fecal loss, g/d */ \
    X(An_Ca_g) /* Ca: for growth */ \
    X(An_Ca_y) /* Ca: for gestation */ \
    X(An_Ca_l) /* Ca: for lactation */ \
    X(An_Ca_Clf) /* Ca: of a calf on liquid feed */ \
    X(An_Ca_req) /* Ca: requirement */ \
    X(An_Ca_bal) /* Ca: supply less requirement */ \
    X(An_Ca_prod) /* Ca: in products */ \
    X(Fe_P_m) /* metabolic fecal loss, g/d */ \
    X(Ur_P_m) /* urinary loss */ \
    X(An_P_m) /* maintenance */ \
    X(An_P_g) /* P: for growth */ \
    X(An_P_y) /* P: for gestation */ \
    X(An_P_l) /* P: for lactation */ \
    X(An_P_Clf) /* P: of a calf on liquid feed */ \
    X(An_P_req) /* P: requirement */ \
    X(An_P_bal) /* P: supply less requirement */ \
    X(An_P_prod) /* P: in products */ \
    X(Fe_Mg_m) /* metabolic fecal loss, g/d */ \
    X(Ur_Mg_m) /* urinary loss */ \
    X(An_Mg_m) /* maintenance */ \
    X(An_Mg_g) /* Mg: for growth */ \
    X(An_Mg_y) /* Mg: for gestation */ \
    X(An_Mg_l) /* Mg: for lactation */ \
    X(An_Mg_Clf) /* Mg: of a calf on liquid feed */ \
    X(An_Mg_req) /* Mg: requirement */ \
    X(An_Mg_bal) /* Mg: supply less requirement */ \
    X(An_Mg_prod) /* Mg: in products */ \
    X(Fe_Na_m) /* metabolic fecal loss, g/d */ \
    X(An_Na_g) /* Na: for growth */ \
    X(An_Na_y) /* Na: for gestation */ \
    X(An_Na_l) /* Na: for lactation */ \
    X(An_Na_Clf) /* Na: of a calf on liquid feed */ \
    X(An_Na_req) /* Na: requirement */ \
    X(An_Na_bal) /* Na: supply less requirement */ \
    X(An_Na_prod) /* Na: in products */ \
    X(Fe_Cl_m) /* metabolic fecal loss, g/d */ \
    X(An_Cl_g) /* Cl: for growth */ \
    X(An_Cl_y) /* Cl: for gestation */ \
    X(An_Cl_l) /* Cl: for lactation */ \
    X(An_Cl_Clf) /* Cl: of a calf on liquid feed */ \
    X(An_Cl_req) /* Cl: requirement */ \
    X(An_Cl_bal) /* Cl: supply less requirement */ \
    X(An_Cl_prod) /* Cl: in products */ \
    X(Fe_K_m) /* metabolic fecal loss, g/d */ \
    X(Ur_K_m) /* urinary loss */ \
    X(An_K_m) /* maintenance */ \
    X(An_K_g) /* K: for growth */ \
    X(An_K_y) /* K: for gestation */ \
    X(An_K_l) /* K: for lactation */ \
    X(An_K_Clf) /* K: of a calf on liquid feed */ \
    X(An_K_req) /* K: requirement */ \
    X(An_K_bal) /* K: supply less requirement */ \
    X(An_K_prod) /* K: in products */ \
    X(An_S_req) /* sulphur requirement, g/d */ \
    X(An_S_bal) /* sulphur balance */ \
    X(An_Cu_m) /* Cu: maintenance, mg/d */ \
    X(An_Cu_g) /* Cu: for growth */ \
    X(An_Cu_y) /* Cu: for gestation */ \
    X(An_Cu_l) /* Cu: for lactation */ \
    X(An_Cu_Clf) /* Cu: of a calf on liquid feed */ \
    X(An_Cu_req) /* Cu: requirement */ \
    X(An_Cu_bal) /* Cu: supply less requirement */ \
    X(An_Cu_prod) /* Cu: in products */ \
    X(An_Fe_m) /* Fe: maintenance, mg/d */ \
    X(An_Fe_g) /* Fe: for growth */ \
    X(An_Fe_y) /* Fe: for gestation */ \
    X(An_Fe_l) /* Fe: for lactation */ \
    X(An_Fe_Clf) /* Fe: of a calf on liquid feed */ \
    X(An_Fe_req) /* Fe: requirement */ \
    X(An_Fe_bal) /* Fe: supply less requirement */ \
    X(An_Fe_prod) /* Fe: in products */ \
    X(An_Mn_m) /* Mn: maintenance, mg/d */ \
    X(An_Mn_g) /* Mn: for growth */ \
    X(An_Mn_y) /* Mn: for gestation */ \
    X(An_Mn_l) /* Mn: for lactation */ \
    X(An_Mn_Clf) /* Mn: of a calf on liquid feed */ \
    X(An_Mn_req) /* Mn: requirement */ \
    X(An_Mn_bal) /* Mn: supply less requirement */ \
    X(An_Mn_prod) /* Mn: in products */ \
    X(An_Zn_m) /* Zn: maintenance, mg/d */ \
    X(An_Zn_g) /* Zn: for growth */ \
    X(An_Zn_y) /* Zn: for gestation */ \
    X(An_Zn_l) /* Zn: for lactation */ \
    X(An_Zn_Clf) /* Zn: of a calf on liquid feed */ \
    X(An_Zn_req) /* Zn: requirement */ \
    X(An_Zn_bal) /* Zn: supply less requirement */ \
    X(An_Zn_prod) /* Zn: in products */ \
    X(An_Co_req) /* cobalt requirement, mg/d */ \
    X(An_Co_bal) /* cobalt balance */ \
    X(An_I_req) /* iodine requirement, mg/d */ \
    X(An_I_bal) /* iodine balance */ \
    X(An_Se_req) /* selenium requirement, mg/d */ \
    X(An_Se_bal) /* selenium balance */ \
    X(Dt_DCAD) /* dietary cation-anion difference, meq/kg DM */ \
    X(An_VitA_req) /* VitA requirement, IU/d */ \
    X(An_VitA_bal) /* VitA balance */ \
    X(An_VitD_req) /* VitD requirement, IU/d */ \
    X(An_VitD_bal) /* VitD balance */ \
    X(An_VitE_req) /* VitE requirement, IU/d */ \
    X(An_VitE_bal) /* VitE balance */ \
    X(Dt_acCa) /* apparent absorption of the diet's Ca */ \
    X(Dt_acP) /* apparent absorption of the diet's P */ \
    X(Dt_acNa) /* apparent absorption of the diet's Na */ \
    X(Dt_acK) /* apparent absorption of the diet's K */ \
    X(Dt_acCl) /* apparent absorption of the diet's Cl */ \
    X(Dt_acCo) /* apparent absorption of the diet's Co */ \
    X(Dt_acCu) /* apparent absorption of the diet's Cu */ \
    X(Dt_acFe) /* apparent absorption of the diet's Fe */ \
    X(Dt_acMn) /* apparent absorption of the diet's Mn */ \
    X(Dt_acZn) /* apparent absorption of the diet's Zn */ \
    X(Dt_CaReq_DMI) /* diet Ca that meets the requirement, % DM */ \
    X(Dt_PReq_DMI) /* diet P that meets the requirement, % DM */ \
    X(Dt_MgReq_DMI) /* diet Mg that meets the requirement, % DM */ \
    X(Dt_KReq_DMI) /* diet K that meets the requirement, % DM */ \
    X(Dt_NaReq_DMI) /* diet Na that meets the requirement, % DM */ \
    X(Dt_ClReq_DMI) /* diet Cl that meets the requirement, % DM */ \
    X(Dt_SReq_DMI) /* diet S that meets the requirement, % DM */ \
    X(Dt_CuReq_DMI) /* diet Cu that meets the requirement, mg/kg DM */ \
    X(Dt_FeReq_DMI) /* diet Fe that meets the requirement, mg/kg DM */ \
    X(Dt_MnReq_DMI) /* diet Mn that meets the requirement, mg/kg DM */ \
    X(Dt_ZnReq_DMI) /* diet Zn that meets the requirement, mg/kg DM */ \
    X(Dt_CoReq_DMI) /* diet Co that meets the requirement, mg/kg DM */ \
    X(Dt_IReq_DMI) /* diet I that meets the requirement, mg/kg DM */ \
    X(Dt_SeReq_DMI) /* diet Se that meets the requirement, mg/kg DM */ \
    X(Dt_VitAReq_DMI) /* diet VitA that meets the requirement, IU/kg DM */ \
    X(Dt_VitDReq_DMI) /* diet VitD that meets the requirement, IU/kg DM */ \
    X(Dt_VitEReq_DMI) /* diet VitE that meets the requirement, IU/kg DM */
// clang-format on

// Model variables of the amino-acid requirements: the terms of the milk-protein prediction.
// clang-format off
#define NASEM_AMINO_REQUIREMENT_VARIABLES(X) \
    X(Mlk_NP_DEInp_g) /* milk-protein term of non-protein DE */ \
    X(Mlk_NP_DigNDF_g) /* of digested NDF */ \
    X(Mlk_NP_EAA_g) /* of the squared amino acids */ \
    X(Mlk_NP_OthAA_g) /* of the other amino acids */
// clang-format on

// Model variables of methane, manure and nutrient excretion.
// clang-format off
#define NASEM_EXCRETION_VARIABLES(X) \
    X(CH4out_g) /* enteric methane, g/d */ \
    X(CH4out_L) /* enteric methane, L/d */ \
    X(CH4g_Milk) /* methane per kg of milk, g/kg */ \
    X(CH4L_Milk) /* methane per kg of milk, L/kg */ \
    X(Man_out) /* wet manure, kg/d */ \
    X(Man_VolSld) /* manure volatile solids, kg/d */ \
    X(VolSlds_Milk) /* volatile solids per kg of milk */ \
    X(Man_Nout_g) /* N in feces and urine */ \
    X(Man_Ca_out) /* Ca in feces and urine, g/d */ \
    X(Man_P_out) /* P in feces and urine, g/d */ \
    X(Man_Mg_out) /* Mg in feces and urine, g/d */ \
    X(Man_K_out) /* K in feces and urine, g/d */ \
    X(Man_Na_out) /* Na in feces and urine, g/d */ \
    X(Man_Cl_out) /* Cl in feces and urine, g/d */ \
    X(Man_Cu_out) /* Cu in feces and urine, mg/d */ \
    X(Man_Fe_out) /* Fe in feces and urine, mg/d */ \
    X(Man_Mn_out) /* Mn in feces and urine, mg/d */ \
    X(Man_Zn_out) /* Zn in feces and urine, mg/d */ \
    X(Man_MacMin_out) /* the six macro minerals, g/d */ \
    X(Man_MicMin_out) /* the four trace minerals, mg/d */ \
    X(Man_Min_out_g) /* all minerals, g/d */ \
    X(An_Ca_prod_Abs) /* Ca in products per unit absorbed */ \
    X(An_P_prod_Abs) /* P in products per unit absorbed */ \
    X(An_Mg_prod_Abs) /* Mg in products per unit absorbed */ \
    X(An_K_prod_Abs) /* K in products per unit absorbed */ \
    X(An_Na_prod_Abs) /* Na in products per unit absorbed */ \
    X(An_Cl_prod_Abs) /* Cl in products per unit absorbed */ \
    X(An_Cu_prod_Abs) /* Cu in products per unit absorbed */ \
    X(An_Fe_prod_Abs) /* Fe in products per unit absorbed */ \
    X(An_Mn_prod_Abs) /* Mn in products per unit absorbed */ \
    X(An_Zn_prod_Abs) /* Zn in products per unit absorbed */ \
    X(Man_Wa_out) /* manure water, kg/d */ \
    X(WaIn_Milk) /* water intake per kg of milk */ \
    X(ManWa_Milk) /* manure water per kg of milk */
// clang-format on

// Amino-acid families of the model variables: member, then the prefix and suffix around the amino
// acid's code that make each variable's name.
// clang-format off
#define NASEM_AMINO_FAMILIES(X) \
    X(Dt_AAIn, "Dt_", "In")             /* eaten with the ration */ \
    X(Dt_AARUPIn, "Dt_", "RUPIn")       /* in the ration's undegraded protein */ \
    X(Inf_AARUPIn, "Inf_", "RUPIn")     /* rumen-infused and escaping the rumen */ \
    X(Du_AAMic, "Du_", "Mic")           /* microbial, at the duodenum */ \
    X(Du_AAEndP, "Du_", "EndP")         /* endogenous, at the duodenum */ \
    X(Du_AA, "Du_", "")                 /* duodenal flow */ \
    X(Du_AA24h, "Du_", "24h")           /* the same as a 24-hour hydrolysis value */ \
    X(Dt_IdAARUPIn, "Dt_Id", "RUPIn")   /* digestible, in the ration's undegraded protein */ \
    X(Du_IdAAMic, "Du_Id", "Mic")       /* digestible microbial */ \
    X(Inf_IdAARUPIn, "Inf_Id", "RUPIn") /* digestible infused */ \
    X(An_IdAAIn, "An_Id", "In")         /* digestible from the gut */ \
    X(Abs_AA_g, "Abs_", "_g")           /* absorbed */ \
    X(Scrf_AA_g, "Scrf_", "_g")         /* lost in scurf */ \
    X(Fe_AAMet_g, "Fe_", "Met_g")       /* in metabolic fecal protein */ \
    X(Ur_AAEnd_g, "Ur_", "End_g")       /* endogenous urinary */ \
    X(mPrt_k_AA, "mPrt_k_", "")         /* rescaled milk-protein coefficient */ \
    X(mPrtmx_AA, "mPrtmx_", "")         /* maximum milk-protein response */ \
    X(AA_mPrtmx, "", "_mPrtmx")         /* absorbed amount at that maximum */ \
    X(mPrt_AA_0_1, "mPrt_", "_0_1")     /* response at a tenth of that amount */ \
    X(mPrtmx_AA2, "mPrtmx_", "2")       /* rescaled maximum response */ \
    X(Mlk_AA_g, "Mlk_", "_g")           /* secreted in milk */ \
    X(Gest_AA_g, "Gest_", "_g")         /* deposited for gestation */ \
    X(Body_AAGain_g, "Body_", "Gain_g") /* deposited in body gain */ \
    X(An_AAUse_g, "An_", "Use_g")       /* used */ \
    X(Trg_Mlk_AA_g, "Trg_Mlk_", "_g")   /* in the target milk */ \
    X(Trg_AAUse_g, "Trg_", "Use_g")     /* used with the target milk */ \
    X(An_AAEff, "An_", "Eff")           /* efficiency of the absorbed amount with the model's milk */ \
    X(Trg_AAEff, "Trg_", "Eff")         /* with the target milk */ \
    X(Mlk_NP_AA_g, "Mlk_NP_", "_g")     /* term in the milk-protein prediction */
// clang-format on

// Per-feed values derived from the library values (kept with the feed).
// clang-format off
#define NASEM_FEED_DERIVED(X) \
    X(Fd_acS) \
    X(Fd_acCo) \
    X(Fd_acI) \
    X(Fd_acSe) \
    X(Fd_TP) \
    X(Fd_fHydr_FA) \
    X(Fd_FAhydr) \
    X(Fd_NFC) \
    X(Fd_rOM) \
    X(Fd_For) \
    X(Fd_ForWet) \
    X(Fd_ForDry) \
    X(Fd_Past) \
    X(Fd_dcrOM) \
    X(Fd_OM) \
    X(Fd_RDP) \
    X(Fd_RUP) \
    X(Fd_idRUP) \
    X(Fd_rdcRUPB) \
    X(Fd_Fe_RUPout) \
    X(Fd_DE_base_1) \
    X(Fd_DE_base_2) \
    X(TT_dcFdNDF_Lg) \
    X(TT_dcFdNDF_Base) \
    X(TT_dcFdNDF_48h) \
    X(TT_dcFdFA) \
    X(Fd_DE_ClfLiq) \
    X(Fd_ME_ClfLiq) \
    X(Fd_LiqClf) \
    X(Fd_ForNDF) \
    X(Fd_NDFnf) \
    X(Fd_NPNCP) \
    X(Fd_NPN) \
    X(Fd_NPNDM) \
    X(Fd_GE) \
    X(Fd_DigrOMt) \
    X(Fd_DigrOMa) \
    X(Fd_DigWSC) \
    X(Fd_DigSt)
// clang-format on

// Per-feed daily intakes (kg/d; macro minerals g/d, trace minerals mg/d, vitamins per day).
// clang-format off
#define NASEM_FEED_INTAKES(X) \
    X(Fd_NFCIn) \
    X(Fd_DEIn_base) \
    X(Fd_DEIn_base_ClfDry) \
    X(Dt_DMIn_ClfLiq) \
    X(Fd_rOMIn) \
    X(Fd_DigNDFIn_Base) \
    X(Fd_DMIn_ClfFor) \
    X(Fd_DMIn_ClfLiq) \
    X(Fd_DMInp) \
    X(Fd_DMIn) \
    X(Fd_AFIn) \
    X(Fd_AFInp) \
    X(Fd_CaIn) \
    X(Fd_PIn) \
    X(Fd_PinorgIn) \
    X(Fd_PorgIn) \
    X(Fd_NaIn) \
    X(Fd_MgIn) \
    X(Fd_MgIn_min) \
    X(Fd_KIn) \
    X(Fd_ClIn) \
    X(Fd_SIn) \
    X(Fd_CoIn) \
    X(Fd_CrIn) \
    X(Fd_CuIn) \
    X(Fd_FeIn) \
    X(Fd_IIn) \
    X(Fd_MnIn) \
    X(Fd_MoIn) \
    X(Fd_SeIn) \
    X(Fd_ZnIn) \
    X(Fd_VitAIn) \
    X(Fd_VitDIn) \
    X(Fd_VitEIn) \
    X(Fd_CholineIn) \
    X(Fd_BiotinIn) \
    X(Fd_NiacinIn) \
    X(Fd_B_CaroteneIn) \
    X(Fd_LgIn) \
    X(Fd_ConcIn) \
    X(Fd_ForIn) \
    X(Fd_ADFIn) \
    X(Fd_NDFIn) \
    X(Fd_StIn) \
    X(Fd_WSCIn) \
    X(Fd_DigrOMtIn) \
    X(Fd_DigWSCIn) \
    X(Fd_DigrOMaIn) \
    X(Fd_DigStIn_Base) \
    X(Fd_ForWetIn) \
    X(Fd_ForDryIn) \
    X(Fd_PastIn) \
    X(Fd_CPIn) \
    X(Fd_TPIn) \
    X(Fd_NPNCPIn) \
    X(Fd_NPNIn) \
    X(Fd_NPNDMIn) \
    X(Fd_CPAIn) \
    X(Fd_CPBIn) \
    X(Fd_CPBIn_For) \
    X(Fd_CPBIn_Conc) \
    X(Fd_CPCIn) \
    X(Fd_CPIn_ClfLiq) \
    X(Fd_CPIn_ClfDry) \
    X(Fd_DEIn_base_ClfLiq) \
    X(Fd_RUPBIn) \
    X(Fd_RUPIn) \
    X(Fd_idRUPIn) \
    X(Fd_CFatIn) \
    X(Fd_FAIn) \
    X(Fd_FAhydrIn) \
    X(Fd_AshIn) \
    X(Fd_OMIn) \
    X(Fd_GEIn) \
    X(Fd_DigFAIn) \
    X(Fd_absCaIn) \
    X(Fd_absPIn) \
    X(Fd_absNaIn) \
    X(Fd_absKIn) \
    X(Fd_absClIn) \
    X(Fd_absCoIn) \
    X(Fd_absCuIn) \
    X(Fd_absFeIn) \
    X(Fd_absMnIn) \
    X(Fd_absZnIn)
// clang-format on

// The numeric fields of the infusion row (g/d unless said otherwise). The model keeps the first row,
// "Rumen", whose infusions are all 0.
// clang-format off
#define NASEM_INFUSION_FIELDS(X) \
    X(Inf_DM_g) \
    X(Inf_St_g) \
    X(Inf_NDF_g) \
    X(Inf_ADF_g) \
    X(Inf_Glc_g) \
    X(Inf_CP_g) \
    X(Inf_NPNCP_g) \
    X(Inf_Rum)        /* 1 when the row's site is the rumen */ \
    X(Inf_CPARum_CP)  /* fraction A of the infused CP, % of CP */ \
    X(Inf_CPBRum_CP)  /* fraction B */ \
    X(Inf_CPCRum_CP)  /* fraction C */ \
    X(Inf_KdCPB)      /* degradation rate of fraction B, %/h */ \
    X(Inf_dcRUP)      /* digestibility of the infused undegraded protein, % */ \
    X(Inf_FA_g) \
    X(Inf_Ash_g) \
    X(Inf_VFA_g) \
    X(Inf_ttdcSt)     /* total-tract digestibility of the infused starch, % */ \
    X(Inf_SI)         /* 1 when the site is the small intestine */ \
    X(Inf_Art)        /* 1 when the site is the blood */ \
    X(Inf_Acet_g) \
    X(Inf_Prop_g) \
    X(Inf_Butr_g)
// clang-format on

using NasemFamily = std::array<double, kFattyAcidCount>;
using NasemAminoFamily = std::array<double, kAminoAcidCount>;

struct NasemVariables {
    NASEM_DIET_VARIABLES(NASEM_DECLARE_DOUBLE)
    NASEM_INFUSION_VARIABLES(NASEM_DECLARE_DOUBLE)
    NASEM_DIGESTION_VARIABLES(NASEM_DECLARE_DOUBLE)
    NasemFamily Dt_FAIn_of{};     // `Dt_C120In` ... `Dt_OtherFAIn`, by FattyAcid
    NasemFamily Dt_DigFAIn_of{};  // `Dt_DigC120In` ... `Dt_DigOtherFAIn`, by FattyAcid
    NASEM_SUPPLY_VARIABLES(NASEM_DECLARE_DOUBLE)
    NASEM_PRODUCTION_VARIABLES(NASEM_DECLARE_DOUBLE)
    NASEM_PROTEIN_USE_VARIABLES(NASEM_DECLARE_DOUBLE)
    NASEM_ENERGY_USE_VARIABLES(NASEM_DECLARE_DOUBLE)
    NASEM_MINERAL_VARIABLES(NASEM_DECLARE_DOUBLE)
    NASEM_AMINO_REQUIREMENT_VARIABLES(NASEM_DECLARE_DOUBLE)
    NASEM_EXCRETION_VARIABLES(NASEM_DECLARE_DOUBLE)
    NasemAminoFamily
        Trg_AbsAA_g{};  // `Trg_AbsHis_g` ... `Trg_AbsVal_g`: absorbed need for the target (Arg: none)
    NasemAminoFamily Trg_AbsAA_NPxprt{};  // `Trg_AbsHis_NPxprtHis` ... `Trg_AbsVal_NPxprtVal` (Arg: none)
#define NASEM_DECLARE_AMINO(member, prefix, suffix) NasemAminoFamily member{};
    NASEM_AMINO_FAMILIES(NASEM_DECLARE_AMINO)
#undef NASEM_DECLARE_AMINO
};

// One feed: its library values, the values derived from them and its intakes.
struct NasemFeedRow {
    NasemFeed feed;
    NASEM_FEED_DERIVED(NASEM_DECLARE_DOUBLE)
    NASEM_FEED_INTAKES(NASEM_DECLARE_DOUBLE)
    NasemFamily Fd_FAIn_of{};         // `Fd_C120In` ... `Fd_OtherFAIn`
    NasemFamily Fd_DigFAIn_of{};      // `Fd_DigC120In` ... `Fd_DigOtherFAIn`
    NasemAminoFamily Fd_AAt_CP{};     // `Fd_Argt_CP` ... `Fd_Valt_CP`
    NasemAminoFamily Fd_AAIn{};       // `Fd_ArgIn` ... `Fd_ValIn`
    NasemAminoFamily Fd_AARUPIn{};    // `Fd_ArgRUPIn` ... `Fd_ValRUPIn`
    NasemAminoFamily Fd_IdAARUPIn{};  // `Fd_IdArgRUPIn` ... `Fd_IdValRUPIn`
};

struct NasemInfusionRow {
    std::string_view Inf_Location = "Rumen";  // site of the infusion
    NASEM_INFUSION_FIELDS(NASEM_DECLARE_DOUBLE)
    std::array<double, kAminoAcidCount> Inf_AA_g{};  // `Inf_Arg_g` ... `Inf_Val_g`, infused amino acids
};

struct NasemState {
    NasemOptions options;
    NasemAnimal animal;
    AnimalState state = AnimalState::Other;  // from animal.An_StatePhys
    NasemVariables v;
    std::vector<NasemFeedRow> feeds;
    NasemInfusionRow infusion;
    // `AANIMAL_DESCRIP3`: the predicted-production rows of the report ({item, value, unit} cells), a
    // lactating cow's only.
    std::vector<std::array<std::string, 3>> AANIMAL_DESCRIP3;

    bool isCalf() const { return state == AnimalState::Calf; }
};

// Calls `visit(name, value)` for every numeric variable of the state: the animal inputs, the model
// variables with their families, every feed's values as "NAME[n]" (n from 1) and the infusion row.
void forEachNasemValue(const NasemState& s, const std::function<void(std::string_view, double)>& visit);

}  // namespace navo
