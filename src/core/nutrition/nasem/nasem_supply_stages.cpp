// The supply steps of the animal-level stage: essential amino acids to the duodenum and absorbed,
// mineral absorption, endogenous protein losses and milk protein from the absorbed amino acids.
#include <cmath>
#include <optional>

#include "core/nutrition/nasem/nasem_stages.h"

namespace navo {

namespace {

using C = FdCode;
constexpr std::size_t kAA = kAminoAcidCount;

double ratio(double a, double b) {
    return b == 0 ? 0.0 : a / b;
}

double aaCode(const NasemFeed& f, std::size_t i) {
    return f.values[static_cast<std::size_t>(C::Fd_Arg_CP) + i];
}

// One published coefficient set of the milk-protein equation.
struct MilkProteinSet {
    double Int, k_BW, k_DEInp, k_DigNDF;
    std::array<double, kAA> k_AA_src;  // Arg ... Val
    double k_NEAA, k_OthAA, k_EAA2_src;
};

constexpr std::array<MilkProteinSet, 3> kMilkProteinSets = {{
    {-97.0, -0.4201, 10.79, -4.595, {0, 1.675, 0.885, 0.466, 1.153, 1.839, 0, 0, 0, 0}, 0, 0.0773, -0.00215},
    {-141,
     -0.4146,
     10.65,
     -4.62,
     {0.8175, 1.641, 0.837, 0.623, 1.235, 1.846, 0, 0, 0, 0},
     0.0925,
     0,
     -0.002451},
    {-73.7, -0.3663, 0, 0, {0, 1.19, 1.08, 0.238, 1.08, 1.91, 0, 1.36, 0, 0}, 0.075, 0, -0.00175},
}};

double squared(double x) {
    return x * x;
}

}  // namespace

void nasemAminoAcidFlowStage(NasemState& s) {
    NasemVariables& v = s.v;
    v.Dt_AAIn = {};
    v.Dt_AARUPIn = {};
    for (NasemFeedRow& r : s.feeds) {
        const double cp = r.feed[C::Fd_CP];
        for (std::size_t i = 0; i < kAA; ++i) {
            // The analysed profile raised by the incomplete recovery of 24-hour hydrolysis.
            r.Fd_AAt_CP[i] = aaCode(r.feed, i) * kNasem_RecAADivisor[i];
            r.Fd_AAIn[i] = r.Fd_CPIn > 0 ? r.Fd_AAt_CP[i] / 100 * (cp / 100) * (r.Fd_DMIn * 1000) : 0.0;
            r.Fd_AARUPIn[i] = r.Fd_RUPIn > 0 ? r.Fd_AAt_CP[i] / 100 * (r.Fd_RUPIn * 1000) : 0.0;
            v.Dt_AAIn[i] += r.Fd_AAIn[i];
            v.Dt_AARUPIn[i] += r.Fd_AARUPIn[i];
        }
    }
    const NasemInfusionRow& inf = s.infusion;
    for (std::size_t i = 0; i < kAA; ++i) {
        v.Inf_AARUPIn[i] = inf.Inf_Rum * inf.Inf_AA_g[i] * (v.InfRum_RUP_CP / 100);
        v.Du_AAMic[i] = v.Du_MiTP_g * (kNasem_MiTPAAProf[i] / 100);
        v.Du_AAEndP[i] = v.Du_EndCP_g * (kNasem_EndAAProf[i] / 100);
        v.Du_AA[i] = v.Dt_AARUPIn[i] + v.Inf_AARUPIn[i] + v.Du_AAMic[i] + v.Du_AAEndP[i];
        v.Du_AA24h[i] = v.Du_AA[i] / kNasem_RecAADivisor[i];
    }
}

void nasemAbsorbedAminoAcidStage(NasemState& s) {
    NasemVariables& v = s.v;
    v.Dt_IdAARUPIn = {};
    for (NasemFeedRow& r : s.feeds) {
        const double dcRUP = r.feed[C::Fd_dcRUP];
        for (std::size_t i = 0; i < kAA; ++i) {
            r.Fd_IdAARUPIn[i] = r.Fd_AARUPIn[i] > 0 ? dcRUP / 100 * r.Fd_AARUPIn[i] : 0.0;
            v.Dt_IdAARUPIn[i] += r.Fd_IdAARUPIn[i];
        }
    }
    const NasemInfusionRow& inf = s.infusion;
    v.Abs_EAA_g = 0;
    for (std::size_t i = 0; i < kAA; ++i) {
        v.Inf_IdAARUPIn[i] = (inf.Inf_AA_g[i] * inf.Inf_SI + v.Inf_AARUPIn[i]) * (inf.Inf_dcRUP / 100);
        v.Du_IdAAMic[i] = v.Du_AAMic[i] * (kNasem_SI_dcMiCP / 100);
        v.An_IdAAIn[i] = v.Du_IdAAMic[i] + v.Dt_IdAARUPIn[i] + v.Inf_IdAARUPIn[i];
        v.Abs_AA_g[i] = v.An_IdAAIn[i] + inf.Inf_AA_g[i] * inf.Inf_Art;
        v.Abs_EAA_g += v.Abs_AA_g[i];
    }
    v.Abs_neAA_g = v.An_MPIn_g * 1.15 - v.Abs_EAA_g;
    auto sq = [&](AminoAcid a) { return squared(v.Abs_AA_g[static_cast<std::size_t>(a)]); };
    using A = AminoAcid;
    v.Abs_EAA2_HILKM_g = sq(A::His) + sq(A::Ile) + sq(A::Leu) + sq(A::Lys) + sq(A::Met);
    v.Abs_EAA2_RHILKM_g = sq(A::Arg) + sq(A::His) + sq(A::Ile) + sq(A::Leu) + sq(A::Lys) + sq(A::Met);
    v.Abs_EAA2_HILKMT_g = sq(A::His) + sq(A::Ile) + sq(A::Leu) + sq(A::Lys) + sq(A::Met) + sq(A::Thr);
}

void nasemMineralAbsorptionStage(NasemState& s) {
    NasemVariables& v = s.v;
    const bool calf = s.isCalf();
    const bool liquidFed = calf && v.Dt_DMIn_ClfLiq > 0;
    const bool weaned = calf && v.Dt_DMIn_ClfLiq == 0;
    v.Abs_CaIn = v.Abs_PIn = v.Abs_NaIn = v.Abs_KIn = v.Abs_ClIn = 0;
    v.Abs_CoIn = v.Abs_CuIn = v.Abs_FeIn = v.Abs_MnIn = v.Abs_ZnIn = 0;
    // A calf's coefficient: `liquid` when it drinks milk, `dry` once weaned; the library's otherwise.
    auto forCalf = [&](NasemFeed& f, C code, double liquid, double dry) {
        if (liquidFed) f[code] = liquid;
        if (weaned) f[code] = dry;
    };
    for (NasemFeedRow& r : s.feeds) {
        NasemFeed& f = r.feed;
        forCalf(f, C::Fd_acCa, 1.0, 0.60);
        if (f.category != FeedCategory::VitaminMineral)
            f[C::Fd_acPtot] = f[C::Fd_Pinor_P] * 0.0084 + f[C::Fd_Porg_P] * 0.0068;
        forCalf(f, C::Fd_acPtot, 1.0, 0.75);
        forCalf(f, C::Fd_acNa, 1.0, 1.0);
        forCalf(f, C::Fd_acK, 1.0, 1.0);
        forCalf(f, C::Fd_acCl, 1.0, 0.92);
        r.Fd_acCo = calf ? 0.0 : 1.0;
        forCalf(f, C::Fd_acCu, 1.0, 0.10);
        forCalf(f, C::Fd_acFe, 1.0, 0.10);
        forCalf(f, C::Fd_acMn, 1.0, 0.005);
        forCalf(f, C::Fd_acZn, 1.0, 0.20);

        r.Fd_absCaIn = r.Fd_CaIn * f[C::Fd_acCa];
        r.Fd_absPIn = r.Fd_PIn * f[C::Fd_acPtot];
        r.Fd_absNaIn = r.Fd_NaIn * f[C::Fd_acNa];
        r.Fd_absKIn = r.Fd_KIn * f[C::Fd_acK];
        r.Fd_absClIn = r.Fd_ClIn * f[C::Fd_acCl];
        r.Fd_absCoIn = r.Fd_CoIn * r.Fd_acCo;
        r.Fd_absCuIn = r.Fd_CuIn * f[C::Fd_acCu];
        r.Fd_absFeIn = r.Fd_FeIn * f[C::Fd_acFe];
        r.Fd_absMnIn = r.Fd_MnIn * f[C::Fd_acMn];
        r.Fd_absZnIn = r.Fd_ZnIn * f[C::Fd_acZn];
        v.Abs_CaIn += r.Fd_absCaIn;
        v.Abs_PIn += r.Fd_absPIn;
        v.Abs_NaIn += r.Fd_absNaIn;
        v.Abs_KIn += r.Fd_absKIn;
        v.Abs_ClIn += r.Fd_absClIn;
        v.Abs_CoIn += r.Fd_absCoIn;
        v.Abs_CuIn += r.Fd_absCuIn;
        v.Abs_FeIn += r.Fd_absFeIn;
        v.Abs_MnIn += r.Fd_absMnIn;
        v.Abs_ZnIn += r.Fd_absZnIn;
    }
    if (calf) {
        v.Dt_acMg = 1.0;
    } else {
        // Potassium and magnesium from mineral supplements both lower the absorption of magnesium.
        const double logK = v.Dt_K > 0 ? std::log(v.Dt_K * 10) : 0.0;
        const double supplementShare = ratio(v.Dt_MgIn_min, v.Dt_MgIn);
        v.Dt_acMg = (44.1 - 5.42 * logK - 0.08 * supplementShare * 100) / 100;
    }
    v.Abs_MgIn = v.Dt_acMg * v.Dt_MgIn;
}

void nasemEndogenousLossStage(NasemState& s) {
    NasemVariables& v = s.v;
    const double bw = s.animal.An_BW;
    v.Body_NP_CP = kNasem_Body_NP_CP;
    v.Scrf_CP_g = (s.isCalf() ? 0.219 : 0.20) * std::pow(bw, 0.60);
    v.Scrf_NP_g = v.Scrf_CP_g * v.Body_NP_CP;
    v.Scrf_N_g = v.Scrf_CP_g * 0.16;
    v.Ur_Nend_g = 0.053 * bw;
    v.Ur_NPend_g = s.isCalf() ? 2.75 * std::pow(bw, 0.50) : v.Ur_Nend_g * 6.25;
    v.Ur_NPend_3MH_g = (7.84 + 0.55 * bw) / 1000;
    const double urinaryEAA = 0.01 * 6.25 * bw;
    v.Ur_EAAEnd_g = 0;
    for (std::size_t i = 0; i < kAA; ++i) {
        v.Scrf_AA_g[i] = v.Scrf_NP_g * (kNasem_Scrf_AA_TP[i] / 100);
        v.Fe_AAMet_g[i] = v.Fe_NPend_g * (kNasem_Fe_AAMet_TP[i] / 100);
        v.Ur_AAEnd_g[i] = urinaryEAA * (kNasem_Ur_AAEnd_TP[i] / 100);
        if (i == static_cast<std::size_t>(AminoAcid::His)) v.Ur_AAEnd_g[i] += v.Ur_NPend_3MH_g;
        v.Ur_EAAEnd_g += v.Ur_AAEnd_g[i];
    }
}

void nasemMilkProteinStage(NasemState& s) {
    NasemVariables& v = s.v;
    const NasemAnimal& a = s.animal;
    const int eqn = s.options.mPrt_eqn;
    const int set = eqn >= 1 && eqn <= 3 ? eqn : 1;
    const MilkProteinSet& k = kMilkProteinSets[static_cast<std::size_t>(set - 1)];
    v.mPrt_Int = k.Int;
    v.mPrt_k_BW = k.k_BW;
    v.mPrt_k_DEInp = k.k_DEInp;
    v.mPrt_k_DigNDF = k.k_DigNDF;
    v.mPrt_k_NEAA = k.k_NEAA;
    v.mPrt_k_OthAA = k.k_OthAA;

    v.Abs_EAA2b_g = eqn == 2 ? v.Abs_EAA2_RHILKM_g : eqn == 3 ? v.Abs_EAA2_HILKMT_g : v.Abs_EAA2_HILKM_g;
    auto abs = [&](AminoAcid aa) { return v.Abs_AA_g[static_cast<std::size_t>(aa)]; };
    using A = AminoAcid;
    v.Abs_OthAA_g = v.Abs_neAA_g + abs(A::Arg) + abs(A::Phe) + abs(A::Thr) + abs(A::Trp) + abs(A::Val);

    // The herd's milk-protein level (280 kg per 305 days the reference) scales every maximum response.
    v.K_305RHA_MlkTP = 1.0;
    v.f_mPrt_max = 1 + v.K_305RHA_MlkTP * (a.An_305RHA_MlkTP / 280 - 1);
    const double e = k.k_EAA2_src;
    // 2 sqrt(max2^2 - r max2) - 2 max2 of a curve through its rescaled maximum and its response r at a
    // tenth of the optimum; nothing when the root has no value.
    auto curve = [](double max2, double atTenth) -> std::optional<double> {
        const double root = max2 * max2 - atTenth * max2;
        if (root < 0) return std::nullopt;
        return 2 * std::sqrt(root) - 2 * max2;
    };
    for (std::size_t i = 0; i < kAA; ++i) {
        const double src = k.k_AA_src[i];
        v.mPrtmx_AA[i] = ratio(-(src * src), 4 * e);
        v.AA_mPrtmx[i] = ratio(-src, 2 * e);
        const double tenth = v.AA_mPrtmx[i] * 0.1;
        v.mPrt_AA_0_1[i] = tenth * src + tenth * tenth * e;
        v.mPrtmx_AA2[i] = v.mPrtmx_AA[i] * v.f_mPrt_max;
        const auto c = curve(v.mPrtmx_AA2[i], v.mPrt_AA_0_1[i]);
        v.mPrt_k_AA[i] = c ? ratio(-*c, tenth) : 0.0;
    }
    const std::size_t met = static_cast<std::size_t>(A::Met);
    const double metTenth = v.AA_mPrtmx[met] * 0.1;
    const auto metCurve = curve(v.mPrtmx_AA2[met], v.mPrt_AA_0_1[met]);
    v.mPrt_k_EAA2 = metCurve ? ratio(*metCurve + v.mPrt_AA_0_1[met], metTenth * metTenth) : 0.0;

    double aminoTerms = 0;
    for (std::size_t i = 0; i < kAA; ++i) aminoTerms += v.Abs_AA_g[i] * v.mPrt_k_AA[i];
    const double energyTerms =
        v.An_DEInp * v.mPrt_k_DEInp + (v.An_DigNDF - 17.06) * v.mPrt_k_DigNDF + (a.An_BW - 612) * v.mPrt_k_BW;
    v.Mlk_NP_g = v.mPrt_Int + aminoTerms + v.Abs_EAA2b_g * v.mPrt_k_EAA2 + v.Abs_neAA_g * v.mPrt_k_NEAA +
                 v.Abs_OthAA_g * v.mPrt_k_OthAA + energyTerms;
    // The third set also weights the digestible energy of starch, fatty acids and residual OM, and of NDF.
    if (set == 3) v.Mlk_NP_g += 10.87 * (v.An_DEStIn + v.An_DEFAIn + v.An_DErOMIn) + 5.43 * v.An_DENDFIn;

    // The most milk protein the coefficients allow: every amino acid at its maximum response.
    double maxima = 0;
    for (A aa : {A::Arg, A::His, A::Ile, A::Leu, A::Lys, A::Met, A::Thr, A::Val})
        maxima += v.mPrtmx_AA2[static_cast<std::size_t>(aa)];
    v.Mlk_NPmx =
        v.mPrt_Int + maxima + energyTerms + v.Abs_neAA_g * v.mPrt_k_NEAA + v.Abs_OthAA_g * v.mPrt_k_OthAA;
    v.Mlk_NP_TrgRatio = ratio(v.Mlk_NP_g, v.Mlk_NPmx);

    if (s.state != AnimalState::LactatingCow) v.Mlk_NP_g = 0;
    v.Trg_Mlk_NP_g = a.Trg_MilkProd * 1000 * a.Trg_MilkTPp / 100;
    v.Trg_Mlk_NP = v.Trg_Mlk_NP_g / 1000;
    if (eqn == 0) v.Mlk_NP_g = v.Trg_Mlk_NP_g;
    v.Mlk_NP = v.Mlk_NP_g / 1000;
    v.Mlk_CP_g = v.Mlk_NP_g / 0.95;
    v.Mlk_EAA_g = 0;
    for (std::size_t i = 0; i < kAA; ++i) {
        v.Mlk_AA_g[i] = v.Mlk_NP_g * (kNasem_Mlk_AA_TP[i] / 100);
        v.Mlk_EAA_g += v.Mlk_AA_g[i];
    }
}

}  // namespace navo
