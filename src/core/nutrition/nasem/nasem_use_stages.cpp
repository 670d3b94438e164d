// The use steps of the animal-level stage: protein and amino-acid use with the MP efficiencies, ME
// intake with maintenance energy and the energy efficiencies, energy of gain and milk, the balances.
#include <algorithm>
#include <cmath>

#include "core/nutrition/nasem/nasem_stages.h"

namespace navo {

namespace {

constexpr std::size_t kAA = kAminoAcidCount;

double ratio(double a, double b) {
    return b == 0 ? 0.0 : a / b;
}

}  // namespace

void nasemProteinUseStage(NasemState& s) {
    NasemVariables& v = s.v;
    const NasemAnimal& a = s.animal;
    const bool calf = s.isCalf();
    const bool heifer = s.state == AnimalState::Heifer;

    const double losses = v.Scrf_NP_g + v.Fe_NPend_g + v.Ur_NPend_g;
    v.Trg_NPuse_g = losses + v.Trg_Mlk_NP_g + v.Body_NPgain_g + v.Gest_NPgain_g;
    v.An_NPuse_g = losses + v.Mlk_NP_g + v.Body_NPgain_g + v.Gest_NPgain_g;
    v.An_CPuse_g =
        v.Scrf_CP_g + v.Fe_CPend_g + v.Ur_NPend_g + v.Mlk_CP_g + v.Body_CPgain_g + v.Gest_NCPgain_g;
    v.An_Nprod_g = (v.Gest_NCPgain_g + v.Body_CPgain_g) / 6.25 + v.Mlk_CP_g / 6.34;
    v.An_Nprod_NIn = ratio(v.An_Nprod_g, v.An_NIn_g);

    v.An_EAAUse_g = 0;
    for (std::size_t i = 0; i < kAA; ++i) {
        v.An_AAUse_g[i] = v.Gest_AA_g[i] + v.Mlk_AA_g[i] + v.Body_AAGain_g[i] + v.Scrf_AA_g[i] +
                          v.Fe_AAMet_g[i] + v.Ur_AAEnd_g[i];
        v.An_EAAUse_g += v.An_AAUse_g[i];
        // The set-up's block starts at histidine; arginine has no target.
        v.Trg_AbsAA_NPxprt[i] = i == 0 ? 0.0 : kNasem_Trg_AbsAA_NPxprtAA[i - 1];
    }
    v.Trg_MP_NPxprt = kNasem_Trg_AbsAA_NPxprtAA[9];
    v.Kx_MP_NP_Trg = v.Trg_MP_NPxprt;
    v.Km_MP_NP_Trg = calf || heifer ? 0.66 : v.Kx_MP_NP_Trg;
    v.Kl_MP_NP_Trg = v.Kx_MP_NP_Trg;
    v.Ky_MP_NP_Trg = 0.33;
    v.Ky_NP_MP_Trg = 1.0;

    const double npCp = v.Body_NP_CP;
    const double emptyMaturity = ratio(v.An_BW_empty, v.An_BWmature_empty);
    v.Kg_MP_NP_Trg = 0.6 * npCp;
    if (a.An_Parity_rl == 0 && emptyMaturity > 0.12) v.Kg_MP_NP_Trg = (0.64 - 0.3 * emptyMaturity) * npCp;
    // The published floor is 0.394 applied to the true-protein efficiency already scaled by Body_NP_CP.
    if (v.Kg_MP_NP_Trg < 0.394 * npCp) v.Kg_MP_NP_Trg = 0.394 * npCp * npCp;
    if (calf) v.Kg_MP_NP_Trg = (0.7 - 0.532 * ratio(a.An_BW, a.An_BW_mature)) * npCp;
    if (a.An_Parity_rl > 0) v.Kg_MP_NP_Trg = v.Trg_MP_NPxprt;

    const bool crude = calf || heifer;  // young animals' fecal and scurf MP go by crude protein
    v.Fe_MPendUse_g_Trg = ratio(crude ? v.Fe_CPend_g : v.Fe_NPend_g, v.Km_MP_NP_Trg);
    v.Scrf_MPUse_g_Trg = ratio(crude ? v.Scrf_CP_g : v.Scrf_NP_g, v.Km_MP_NP_Trg);
    v.Ur_MPendUse_g = v.Ur_NPend_g;
    v.Rsrv_MPUse_g_Trg = ratio(v.Rsrv_NPgain_g, v.Kg_MP_NP_Trg);
    v.Frm_MPUse_g_Trg = ratio(v.Frm_NPgain_g, v.Kg_MP_NP_Trg);
    v.Body_MPUse_g_Trg = ratio(v.Body_NPgain_g, v.Kg_MP_NP_Trg);
    // A regressing uterus returns its protein at efficiency 1.
    v.Gest_MPUse_g_Trg =
        v.Gest_NPuse_g >= 0 ? ratio(v.Gest_NPuse_g, v.Ky_MP_NP_Trg) : v.Gest_NPuse_g * v.Ky_NP_MP_Trg;
    v.Mlk_MPUse_g_Trg = ratio(v.Trg_Mlk_NP_g, v.Kl_MP_NP_Trg);
    v.An_MPm_g_Trg = v.Fe_MPendUse_g_Trg + v.Scrf_MPUse_g_Trg + v.Ur_MPendUse_g;
    v.An_MPuse_g_Trg = v.An_MPm_g_Trg + v.Body_MPUse_g_Trg + v.Gest_MPUse_g_Trg + v.Mlk_MPUse_g_Trg;

    // A heifer gets at least (53 - 25 BW/mature BW) g of MP per Mcal of ME; the shortfall goes to frame.
    v.An_MEIn_approx = v.An_DEInp + v.An_DENPNCPIn + (v.An_DigTPaIn - v.Body_NPgain) * 4 +
                       v.Body_NPgain * v.En_CP - v.An_GasEOut;
    const double least = (53 - 25 * ratio(a.An_BW, a.An_BW_mature)) * v.An_MEIn_approx;
    v.Min_MPuse_g = heifer && v.An_MPuse_g_Trg < least ? least : v.An_MPuse_g_Trg;
    v.Diff_MPuse_g = v.Min_MPuse_g - v.An_MPuse_g_Trg;
    if (heifer && v.Diff_MPuse_g > 0) {
        v.Frm_MPUse_g_Trg += v.Diff_MPuse_g;
        v.Kg_MP_NP_Trg = ratio(v.Frm_NPgain_g, v.Frm_MPUse_g_Trg);
        v.Rsrv_MPUse_g_Trg = ratio(v.Rsrv_NPgain_g, v.Kg_MP_NP_Trg);
        v.Body_MPUse_g_Trg = ratio(v.Body_NPgain_g, v.Kg_MP_NP_Trg);
    }
    v.An_MPuse_g_Trg =
        v.An_MPm_g_Trg + v.Frm_MPUse_g_Trg + v.Rsrv_MPUse_g_Trg + v.Gest_MPUse_g_Trg + v.Mlk_MPUse_g_Trg;

    v.An_MPBal_g_Trg = v.An_MPIn_g - v.An_MPuse_g_Trg;
    const double exportable = v.An_MPIn_g - v.Ur_NPend_g - v.Gest_MPUse_g_Trg;
    v.Xprt_NP_MP_Trg = ratio(v.Scrf_NP_g + v.Fe_NPend_g + v.Trg_Mlk_NP_g + v.Body_NPgain_g, exportable);
    v.An_MPavail_Milk_Trg = v.An_MPIn - v.An_MPuse_g_Trg / 1000 + v.Mlk_MPUse_g_Trg / 1000;
    v.Mlk_NP_MPalowTrg_g = v.An_MPavail_Milk_Trg * v.Kx_MP_NP_Trg * 1000;
    v.Mlk_Prod_MPalow = ratio(v.Mlk_NP_MPalowTrg_g, a.Trg_MilkTPp / 100) / 1000;
    if (s.state == AnimalState::LactatingCow && s.options.mProd_eqn == 3) v.Mlk_Prod = v.Mlk_Prod_MPalow;

    v.Xprt_NP_MP = ratio(v.Scrf_NP_g + v.Fe_NPend_g + v.Mlk_NP_g + v.Body_NPgain_g, exportable);
    v.Km_MP_NP = heifer ? 0.69 : v.Xprt_NP_MP;
    v.Kl_MP_NP = v.Xprt_NP_MP;
    v.Fe_MPendUse_g = ratio(v.Fe_NPend_g, v.Km_MP_NP);
    v.Scrf_MPUse_g = ratio(v.Scrf_NP_g, v.Km_MP_NP);
    v.Mlk_MPUse_g = ratio(v.Mlk_NP_g, v.Kl_MP_NP);
    v.An_MPuse_g = v.Fe_MPendUse_g + v.Scrf_MPUse_g + v.Ur_MPendUse_g + v.Body_MPUse_g_Trg +
                   v.Gest_MPUse_g_Trg + v.Mlk_MPUse_g;
    v.An_MPBal_g = v.An_MPIn_g - v.An_MPuse_g;
}

void nasemMaintenanceEnergyStage(NasemState& s) {
    NasemVariables& v = s.v;
    const NasemAnimal& a = s.animal;
    const bool calf = s.isCalf();

    v.Ur_Nout_g = (v.An_CPIn * 1000 - v.Fe_CP * 1000 - v.Scrf_CP_g - v.Fe_CPend_g - v.Mlk_CP_g -
                   v.Body_CPgain_g - v.Gest_CPuse_g) /
                  6.25;
    v.Ur_DEout = 0.0143 * v.Ur_Nout_g;
    v.Ur_DE_DMIn = ratio(v.Ur_DEout, v.An_DMIn);
    v.Ur_DE_GEIn = ratio(v.Ur_DEout, v.An_GEIn);
    v.Ur_DE_DEIn = ratio(v.Ur_DEout, v.An_DEIn);
    v.An_MEIn = v.An_DEIn - v.An_GasEOut - v.Ur_DEout;
    v.K_DE_ME_ClfDry =
        calf && v.Dt_DMIn_ClfLiq > 0.015 * a.An_BW && s.options.RumDevDisc_Clf > 0 ? 0.93 * 0.9 : 0.93;
    if (calf && v.Dt_DMIn_ClfLiq > 0)
        v.An_MEIn = v.Dt_DEIn_base_ClfLiq * 0.96 + v.Dt_DEIn_base_ClfDry * v.K_DE_ME_ClfDry;
    v.An_ME = ratio(v.An_MEIn, v.An_DMIn);
    v.An_ME_GE = ratio(v.An_MEIn, v.An_GEIn);
    v.An_ME_DE = ratio(v.An_MEIn, v.An_DEIn);
    v.An_NEIn = v.An_MEIn * 0.66;
    v.An_NE = ratio(v.An_NEIn, v.An_DMIn);
    v.An_NE_GE = ratio(v.An_NEIn, v.An_GEIn);
    v.An_NE_DE = ratio(v.An_NEIn, v.An_DEIn);
    v.An_NE_ME = ratio(v.An_NEIn, v.An_MEIn);
    v.An_MPIn_MEIn = ratio(v.An_MPIn_g, v.An_MEIn);

    v.An_NEmUse_NS = 0.1 * std::pow(a.An_BW, 0.75);
    const double emptyMBW = std::pow(std::max(v.An_BW_empty, 0.0), 0.75);
    if (calf) v.An_NEmUse_NS = 0.0769 * emptyMBW;
    if (calf && v.Dt_DMIn_ClfLiq == 0) v.An_NEmUse_NS = 0.097 * emptyMBW;
    if (a.An_Parity_rl > 0) v.An_NEmUse_NS = 0.1 * std::pow(a.An_BW, 0.75);
    // Animals under 100 kg spend energy outside their thermoneutral zone.
    v.An_NEmUse_Env = 0;
    if (a.Env_TempCurr < v.An_TempLowCrit && a.An_BW < 100)
        v.An_NEmUse_Env = 0.00201 * (v.An_TempLowCrit - a.Env_TempCurr) * v.An_MBW;
    if (a.Env_TempCurr > v.An_TempUpCrit && a.An_BW < 100)
        v.An_NEmUse_Env = 0.00201 * (a.Env_TempCurr - v.An_TempUpCrit) * v.An_MBW;
    v.An_Grazing = ratio(v.Dt_PastIn, v.Dt_DMIn) >= 0.005 ? 1 : 0;
    v.An_NEm_Act_Graze = v.An_Grazing == 1 ? 0.0075 * v.An_MBW * (600 - 12 * v.Dt_PastSupplIn) / 600 : 0.0;
    // The walking equation takes metres; the distance is entered in km.
    v.An_NEm_Act_Parlor = (0.00035 * (a.Env_DistParlor * 1000) / 1000) * a.Env_TripsParlor * a.An_BW;
    v.An_NEm_Act_Topo = (0.0067 * a.Env_Topo / 1000) * a.An_BW;
    v.An_NEmUse_Act = v.An_NEm_Act_Graze + v.An_NEm_Act_Parlor + v.An_NEm_Act_Topo;
    v.An_NEmUse = v.An_NEmUse_NS + v.An_NEmUse_Env + v.An_NEmUse_Act;

    v.An_MEIn_ClfDry = v.An_MEIn - v.Dt_MEIn_ClfLiq;
    v.An_ME_ClfDry = ratio(v.An_MEIn_ClfDry, v.An_DMIn - v.Dt_DMIn_ClfLiq);
    const double me = v.An_ME_ClfDry;
    v.An_NE_ClfDry = 1.1104 * me - 0.0946 * me * me + 0.0065 * me * me * me - 0.7783;
    v.Km_ME_NE_Clf =
        calf && me > 0 && v.An_NE_ClfDry > 0 && v.Dt_DMIn_ClfLiq == 0 ? ratio(v.An_NE_ClfDry, me) : 0.69;
    if (calf && v.Dt_DMIn_ClfStrt == 0 && v.Dt_DMIn_ClfLiq > 0) v.Km_ME_NE_Clf = 0.723;
    v.Km_ME_NE = calf ? v.Km_ME_NE_Clf : 0.63;
    if (s.state == AnimalState::LactatingCow || s.state == AnimalState::DryCow) v.Km_ME_NE = 0.66;
    v.Kl_ME_NE = 0.66;
    v.Kf_ME_RE_ClfLiq = 0.56;
    const double de93 = v.An_DE * 0.93;
    v.Kf_ME_RE_ClfDry =
        ratio(1.1376 * de93 - 0.1198 * de93 * de93 + 0.0076 * de93 * de93 * de93 - 1.2979, de93);
    v.Kf_ME_RE_Clf = v.Kf_ME_RE_ClfLiq * ratio(v.Dt_DMIn_ClfLiq, v.Dt_DMIn) +
                     v.Kf_ME_RE_ClfDry * ratio(v.Dt_DMIn - v.Dt_DMIn_ClfLiq, v.Dt_DMIn);
    v.Kf_ME_RE = calf ? v.Kf_ME_RE_Clf : 0.4;
    v.Kr_ME_RE = 0.6;
    if (a.Trg_MilkProd > 0 && a.Trg_RsrvGain > 0) v.Kr_ME_RE = 0.75;
    if (a.Trg_RsrvGain <= 0) v.Kr_ME_RE = 0.89;
    v.Ky_ME_NE = v.Gest_REgain >= 0 ? 0.14 : 0.89;

    v.An_MEmUse = ratio(v.An_NEmUse, v.Km_ME_NE);
    v.An_NEm_ME = ratio(v.An_NEmUse, v.An_MEIn);
    v.An_NEm_DE = ratio(v.An_NEmUse, v.An_DEIn);
    v.Gest_MEuse = ratio(v.Gest_REgain, v.Ky_ME_NE);
    v.Gest_NELuse = v.Gest_MEuse * v.Kl_ME_NE;
    v.Gest_NE_DEIn = ratio(v.Gest_REgain, v.An_DEIn);
}

void nasemEnergyBalanceStage(NasemState& s) {
    NasemVariables& v = s.v;
    NasemAnimal& a = s.animal;
    const bool lactating = s.state == AnimalState::LactatingCow;

    v.Body_NEgain = 9.4 * v.Body_Fatgain + 5.55 * v.Body_CPgain;
    v.Rsrv_NEgain = 9.4 * v.Rsrv_Fatgain + 5.55 * v.Rsrv_CPgain;
    v.Frm_NEgain = 9.4 * v.Frm_Fatgain + 5.55 * v.Frm_CPgain;
    v.Rsrv_NEgain_DEIn = ratio(v.Rsrv_NEgain, v.An_DEIn);
    v.Frm_NEgain_DEIn = ratio(v.Frm_NEgain, v.An_DEIn);
    v.Rsrv_MEgain = ratio(v.Rsrv_NEgain, v.Kr_ME_RE);
    v.Frm_MEgain = ratio(v.Frm_NEgain, v.Kf_ME_RE);
    v.An_MEgain = v.Rsrv_MEgain + v.Frm_MEgain;
    v.Rsrv_NELgain = v.Rsrv_MEgain * v.Kl_ME_NE;
    v.Frm_NELgain = v.Frm_MEgain * v.Kl_ME_NE;
    v.Body_NEgain_MEIn = ratio(v.Body_NEgain, v.An_MEIn);

    if (a.Trg_MilkLacp == 0) a.Trg_MilkLacp = 4.78;  // the usual lactose when none is entered
    v.Trg_NEmilk_Milk =
        9.29 * a.Trg_MilkFatp / 100 + 5.85 * a.Trg_MilkTPp / 100 + 3.95 * a.Trg_MilkLacp / 100;
    if (v.Trg_NEmilk_Milk == 0) v.Trg_NEmilk_Milk = 0.36 + 9.69 * a.Trg_MilkFatp / 100;
    v.Trg_ECM = 0.327 * a.Trg_MilkProd + (12.97 * a.Trg_MilkFatp / 100) * a.Trg_MilkProd +
                (7.65 * a.Trg_MilkTPp / 100) * a.Trg_MilkProd;

    v.An_MEavail_Milk = v.An_MEIn - v.An_MEgain - v.An_MEmUse - v.Gest_MEuse;
    v.Mlk_Prod_NEalow = ratio(v.An_MEavail_Milk * v.Kl_ME_NE, v.Trg_NEmilk_Milk);
    if (lactating && s.options.mProd_eqn == 2) v.Mlk_Prod = v.Mlk_Prod_NEalow;
    if (s.options.mProd_eqn == 4) v.Mlk_Prod = std::min(v.Mlk_Prod_NEalow, v.Mlk_Prod_MPalow);

    v.MlkNP_Milk = lactating ? ratio(v.Mlk_NP_g / 1000, v.Mlk_Prod) : 0.0;
    v.MlkFat_Milk = lactating ? ratio(v.Mlk_Fat, v.Mlk_Prod) : 0.0;
    v.MlkNE_Milk = 9.29 * v.MlkFat_Milk + 5.85 * v.MlkNP_Milk + 3.95 * a.Trg_MilkLacp / 100;
    v.Mlk_NEout = v.MlkNE_Milk * v.Mlk_Prod;
    v.Mlk_MEout = ratio(v.Mlk_NEout, v.Kl_ME_NE);
    v.Mlk_NE_DEIn = ratio(v.Mlk_NEout, v.An_DEIn);

    v.An_MEuse = v.An_MEmUse + v.An_MEgain + v.Gest_MEuse + v.Mlk_MEout;
    v.An_NEuse = v.An_NEmUse + v.Body_NEgain + v.Gest_REgain + v.Mlk_NEout;
    v.An_MEbal = v.An_MEIn - v.An_MEuse;
    v.An_NEbal = v.An_NEIn - v.An_NEuse;
    v.An_MPuse_MEuse = ratio(v.An_MPuse_g, v.An_MEuse);

    // The same use and balance with the target milk in place of the model's milk.
    v.Trg_Mlk_NEout = v.Trg_NEmilk_Milk * a.Trg_MilkProd;
    v.Trg_Mlk_MEout = ratio(v.Trg_Mlk_NEout, v.Kl_ME_NE);
    v.Trg_NEmilk_DEIn = ratio(v.Trg_Mlk_NEout, v.An_DEIn);
    v.Trg_MEuse = v.An_MEmUse + v.An_MEgain + v.Gest_MEuse + v.Trg_Mlk_MEout;
    v.Trg_MEbal = v.An_MEIn - v.Trg_MEuse;
    v.Trg_NELuse = v.Trg_MEuse * v.Kl_ME_NE;
    v.Trg_NELbal = v.Trg_MEbal * v.Kl_ME_NE;
}

}  // namespace navo
