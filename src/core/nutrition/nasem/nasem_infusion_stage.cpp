// The infusion stage: infused amounts by site, the intakes of diet plus infusions and the ruminal
// digestibilities of NDF and starch.
#include "core/nutrition/nasem/nasem_stages.h"

namespace navo {

namespace {

double ratio(double a, double b) {
    // Makes every share 0 when there is neither diet nor infusion.
    return b == 0 ? 0.0 : a / b;
}

// The infused amounts, kg/d, from the infusion's g/d.
void infusedAmounts(NasemVariables& v, const NasemInfusionRow& inf) {
    v.Inf_DMIn = inf.Inf_DM_g / 1000;
    v.Inf_StIn = inf.Inf_St_g / 1000;
    v.Inf_NDFIn = inf.Inf_NDF_g / 1000;
    v.Inf_ADFIn = inf.Inf_ADF_g / 1000;
    v.Inf_GlcIn = inf.Inf_Glc_g / 1000;
    v.Inf_CPIn = inf.Inf_CP_g / 1000;
    v.Inf_NPNCPIn = inf.Inf_NPNCP_g / 1000;
    v.Inf_FAIn = inf.Inf_FA_g / 1000;
    v.Inf_AshIn = inf.Inf_Ash_g / 1000;
    v.Inf_VFAIn = inf.Inf_VFA_g / 1000;
    v.Inf_AcetIn = inf.Inf_Acet_g / 1000;
    v.Inf_PropIn = inf.Inf_Prop_g / 1000;
    v.Inf_ButrIn = inf.Inf_Butr_g / 1000;
    // The fractions are percentages of the infused protein: 500 g with 40 % fraction A gives 0.2
    // kg.
    v.Inf_CPAIn = inf.Inf_CP_g / 1000 * inf.Inf_CPARum_CP / 100;
    v.Inf_CPBIn = inf.Inf_CP_g / 1000 * inf.Inf_CPBRum_CP / 100;
    v.Inf_CPCIn = inf.Inf_CP_g / 1000 * inf.Inf_CPCRum_CP / 100;
    // True protein and organic matter are differences of the kg amounts above, so they have to
    // follow them.
    v.Inf_TPIn = v.Inf_CPIn - v.Inf_NPNCPIn;
    v.Inf_OMIn = v.Inf_DMIn - v.Inf_AshIn;
    // These two describe the infused protein and are not amounts, so they are passed on without
    // conversion.
    v.Inf_KdCPB = inf.Inf_KdCPB;
    v.Inf_dcRUP = inf.Inf_dcRUP;
}

// The infused amounts as shares of the diet plus infusions, %.
void infusedShares(NasemVariables& v) {
    // The whole infusion counts here whatever its site, so this total can exceed the gut total in
    // animalIntakes when the infusion goes into the blood.
    const double total = v.Dt_DMIn + v.Inf_DMIn;
    auto share = [&](double amount) { return ratio(amount, total) * 100; };
    v.Inf_DM = share(v.Inf_DMIn);
    v.Inf_OM = share(v.Inf_OMIn);
    v.Inf_St = share(v.Inf_StIn);
    v.Inf_NDF = share(v.Inf_NDFIn);
    v.Inf_ADF = share(v.Inf_ADFIn);
    v.Inf_Glc = share(v.Inf_GlcIn);
    v.Inf_CP = share(v.Inf_CPIn);
    v.Inf_FA = share(v.Inf_FAIn);
    v.Inf_VFA = share(v.Inf_VFAIn);
    v.Inf_Acet = share(v.Inf_AcetIn);
    v.Inf_Prop = share(v.Inf_PropIn);
    v.Inf_Butr = share(v.Inf_ButrIn);
}

// Where the infusion goes: the rumen, the small intestine or the blood.
void infusionSite(NasemInfusionRow& inf) {
    // Names are compared exactly, including case, and at most one flag becomes 1. Any other text
    // leaves all three at 0: the amounts by site are then 0, while the Inf_ totals keep their
    // values. The flags must be set before the three functions below use them.
    const std::string_view site = inf.Inf_Location;
    inf.Inf_Rum = site == "Rumen" ? 1 : 0;
    inf.Inf_SI = (site == "Abomasum" || site == "Duodenum" || site == "Duodenal") ? 1 : 0;
    inf.Inf_Art =
        (site == "Jugular" || site == "Arterial" || site == "Iliac Artery" || site == "Blood") ? 1 : 0;
}

// The amounts infused into the rumen.
void rumenInfusions(NasemVariables& v, const NasemInfusionRow& inf) {
    // Multiplying by a flag of 0 or 1 writes every field on each run, so no amount from an earlier
    // site is left behind.
    const double rum = inf.Inf_Rum;
    v.InfRum_DMIn = rum * v.Inf_DMIn;
    v.InfRum_OMIn = rum * v.Inf_OMIn;
    v.InfRum_CPIn = rum * v.Inf_CPIn;
    v.InfRum_NPNCPIn = rum * v.Inf_NPNCPIn;
    v.InfRum_TPIn = v.InfRum_CPIn - v.InfRum_NPNCPIn;
    v.InfRum_CPAIn = rum * v.Inf_CPAIn;
    v.InfRum_CPBIn = rum * v.Inf_CPBIn;
    v.InfRum_CPCIn = rum * v.Inf_CPCIn;
    v.InfRum_StIn = rum * v.Inf_StIn;
    v.InfRum_NDFIn = rum * v.Inf_NDFIn;
    v.InfRum_ADFIn = rum * v.Inf_ADFIn;
    v.InfRum_FAIn = rum * v.Inf_FAIn;
    v.InfRum_GlcIn = rum * v.Inf_GlcIn;
    v.InfRum_VFAIn = rum * v.Inf_VFAIn;
    v.InfRum_AcetIn = rum * v.Inf_AcetIn;
    v.InfRum_PropIn = rum * v.Inf_PropIn;
    v.InfRum_ButrIn = rum * v.Inf_ButrIn;
    v.InfRum_AshIn = rum * v.Inf_AshIn;
}

// The amounts infused into the small intestine.
void intestineInfusions(NasemVariables& v, const NasemInfusionRow& inf) {
    // The protein fractions A, B and C have no counterpart here; they are split out for the rumen
    // alone.
    const double si = inf.Inf_SI;
    v.InfSI_DMIn = si * v.Inf_DMIn;
    v.InfSI_OMIn = si * v.Inf_OMIn;
    v.InfSI_CPIn = si * v.Inf_CPIn;
    v.InfSI_NPNCPIn = si * v.Inf_NPNCPIn;
    v.InfSI_TPIn = v.InfSI_CPIn - v.InfSI_NPNCPIn;
    v.InfSI_StIn = si * v.Inf_StIn;
    v.InfSI_GlcIn = si * v.Inf_GlcIn;
    v.InfSI_NDFIn = si * v.Inf_NDFIn;
    v.InfSI_ADFIn = si * v.Inf_ADFIn;
    v.InfSI_FAIn = si * v.Inf_FAIn;
    v.InfSI_VFAIn = si * v.Inf_VFAIn;
    v.InfSI_AcetIn = si * v.Inf_AcetIn;
    v.InfSI_PropIn = si * v.Inf_PropIn;
    v.InfSI_ButrIn = si * v.Inf_ButrIn;
    v.InfSI_AshIn = si * v.Inf_AshIn;
}

// The amounts infused into the blood.
void arterialInfusions(NasemVariables& v, const NasemInfusionRow& inf) {
    // Kept separate because animalIntakes leaves infusions into the blood out of the gut's dry
    // matter.
    const double art = inf.Inf_Art;
    v.InfArt_DMIn = art * v.Inf_DMIn;
    v.InfArt_OMIn = art * v.Inf_OMIn;
    v.InfArt_CPIn = art * v.Inf_CPIn;
    v.InfArt_NPNCPIn = art * v.Inf_NPNCPIn;
    v.InfArt_TPIn = art * v.Inf_TPIn;
    v.InfArt_StIn = art * v.Inf_StIn;
    v.InfArt_GlcIn = art * v.Inf_GlcIn;
    v.InfArt_NDFIn = art * v.Inf_NDFIn;
    v.InfArt_ADFIn = art * v.Inf_ADFIn;
    v.InfArt_FAIn = art * v.Inf_FAIn;
    v.InfArt_VFAIn = art * v.Inf_VFAIn;
    v.InfArt_AcetIn = art * v.Inf_AcetIn;
    v.InfArt_PropIn = art * v.Inf_PropIn;
    v.InfArt_ButrIn = art * v.Inf_ButrIn;
    v.InfArt_AshIn = art * v.Inf_AshIn;
}

// Diet plus infusions; shares of the DM that passes the gut.
void animalIntakes(NasemState& s) {
    NasemVariables& v = s.v;
    // Infusions into the blood bypass the gut and are left out of this divisor, though An_DMIn
    // below includes them. With 20 kg of diet, 1 kg into the rumen and none into the intestine,
    // the divisor is 21.
    const double gut = v.Dt_DMIn + v.InfRum_DMIn + v.InfSI_DMIn;
    auto ofGut = [&](double amount) { return ratio(amount, gut) * 100; };
    const double bw = s.animal.An_BW;
    v.An_DMIn = v.Dt_DMIn + v.Inf_DMIn;
    v.An_DMIn_BW = ratio(v.An_DMIn, bw);
    // An_MBW must already be in the state; this function only reads it. An unknown body weight of
    // 0 gives 0 whatever An_MBW holds.
    v.An_DMIn_MBW = bw == 0 ? 0.0 : ratio(v.An_DMIn, v.An_MBW);
    // Starch, NDF, ADF and ash count the rumen and intestine infusions only.
    v.An_StIn = v.Dt_StIn + v.InfRum_StIn + v.InfSI_StIn;
    v.An_St = ofGut(v.An_StIn);
    v.An_rOMIn = v.Dt_rOMIn + v.InfRum_GlcIn + v.InfRum_AcetIn + v.InfRum_PropIn + v.InfRum_ButrIn +
                 v.InfSI_AcetIn + v.InfSI_PropIn + v.InfSI_ButrIn;
    v.An_rOM = ofGut(v.An_rOMIn);
    v.An_NDFIn = v.Dt_NDFIn + v.InfRum_NDFIn + v.InfSI_NDFIn;
    v.An_NDFIn_BW = ratio(v.An_NDFIn, bw) * 100;
    v.An_NDF = ofGut(v.An_NDFIn);
    v.An_ADFIn = v.Dt_ADFIn + v.InfRum_ADFIn + v.InfSI_ADFIn;
    v.An_ADF = ofGut(v.An_ADFIn);
    // Protein and fat take the infusion from any site, the blood included.
    v.An_CPIn = v.Dt_CPIn + v.Inf_CPIn;
    v.An_CPIn_g = v.An_CPIn * 1000;
    v.An_CP = ofGut(v.An_CPIn);
    v.An_NIn_g = v.An_CPIn * 0.16 * 1000;
    v.An_NPNCPIn = v.Dt_NPNCPIn + v.Inf_NPNCPIn;
    v.An_TPIn = v.Dt_TPIn + v.Inf_TPIn;
    v.An_FAIn = v.Dt_FAIn + v.Inf_FAIn;
    // Infused fat is added at its full weight, without the 1.06 divisor that most feeds get.
    v.An_FAhydrIn = v.Dt_FAhydrIn + v.Inf_FAIn;
    v.An_FA = ofGut(v.An_FAIn);
    v.An_AshIn = v.Dt_AshIn + v.InfRum_AshIn + v.InfSI_AshIn;
    v.An_Ash = ofGut(v.An_AshIn);
}

// Ruminal NDF and starch digestibility from the composition of the DM that reaches the rumen (% of it),
// and what passes to the duodenum.
void ruminalDigestion(NasemVariables& v) {
    const double rumenDM = v.Dt_DMIn + v.InfRum_DMIn;
    const double ndfR = v.Dt_NDFIn + v.InfRum_NDFIn;
    const double stR = v.Dt_StIn + v.InfRum_StIn;
    const double cpR = v.Dt_CPIn + v.InfRum_CPIn;
    const double adfR = v.Dt_ADFIn + v.InfRum_ADFIn;
    // Without dry matter in the rumen the percentages below have no divisor, so fixed
    // digestibilities are used.
    if (rumenDM == 0) {
        v.Rum_dcNDF = 0.1;
        v.Rum_dcSt = 65.6;  // the mean of the equation's data
    } else {
        const double ndf = ndfR / rumenDM * 100, st = stR / rumenDM * 100, cp = cpR / rumenDM * 100;
        const double adfNdf = ratio(adfR, ndfR) * 100;
        // The protein terms peak near 15.7 % CP and fall beyond it. With NDF 30, starch 25, CP 16,
        // ADF at 60 % of NDF, wet forage 30 and 25 kg of diet, the result is about 46.5.
        v.Rum_dcNDF = -31.9 + 0.721 * ndf - 0.247 * st + 6.63 * cp - 0.211 * cp * cp - 0.387 * adfNdf -
                      0.121 * v.Dt_ForWet + 1.51 * v.Dt_DMIn;
        // Very low-protein or high-starch diets can push the equation below zero, and the floor
        // keeps the digested amount from turning negative. There is no upper limit here, unlike
        // for starch.
        if (v.Rum_dcNDF < 0.1) v.Rum_dcNDF = 0.1;
        // Starch raises this up to about 31.7 % of dry matter and lowers it beyond. With 25 kg of
        // rumen dry matter, forage NDF 20, starch 25 and wet forage 30, it is about 59.3.
        v.Rum_dcSt =
            70.6 - 1.45 * rumenDM + 0.424 * v.Dt_ForNDF + 1.39 * st - 0.0219 * st * st - 0.154 * v.Dt_ForWet;
        if (v.Rum_dcSt < 0.1) v.Rum_dcSt = 0.1;
        if (v.Rum_dcSt > 100) v.Rum_dcSt = 100;
    }
    v.Rum_DigNDFIn = v.Rum_dcNDF / 100 * ndfR;
    v.Rum_DigNDFnfIn = v.Rum_dcNDF / 100 * v.Dt_NDFnfIn;
    v.Rum_DigStIn = v.Rum_dcSt / 100 * stR;
    // Since Rum_dcSt is at most 100, the floor below matters only for rounding or a negative
    // starch amount.
    v.Du_StPas = stR - v.Rum_DigStIn;
    if (v.Du_StPas < 0) v.Du_StPas = 0;
    v.Du_NDFPas = v.Dt_NDFIn + v.Inf_NDFIn - v.Rum_DigNDFIn;
}

}  // namespace

// Runs after the feed stage, whose Dt_ totals it reads. Amounts come first, then the site flags,
// then the split by site, which both animalIntakes and ruminalDigestion build on.
void nasemInfusionStage(NasemState& s) {
    NasemVariables& v = s.v;
    infusedAmounts(v, s.infusion);
    infusedShares(v);
    infusionSite(s.infusion);
    rumenInfusions(v, s.infusion);
    intestineInfusions(v, s.infusion);
    arterialInfusions(v, s.infusion);
    animalIntakes(s);
    ruminalDigestion(v);
}

}  // namespace navo
