// The digestion steps of the animal-level stage: water intake, carbohydrate digestion, rumen protein
// balance and microbial protein, fecal and metabolisable protein, fatty-acid digestion, organic-matter
// digestion with digestible and gaseous energy.
#include "core/nutrition/nasem/nasem_stages.h"

namespace navo {

namespace {

using C = FdCode;

// A zero denominator gives 0 instead of infinity or NaN, so a ration without starch, NDF or dry
// matter carries plain zeros through the later sums.
double ratio(double a, double b) {
    return b == 0 ? 0.0 : a / b;
}

}  // namespace

// Needs the diet and infusion totals and An_DMIn_BW (intake per kg of body weight) filled
// beforehand. The energy values of acetate, propionate and butyrate set here, and the digested
// starch, NDF and residual OM, are read again by nasemEnergyStage, so this stage has to run before
// it.
void nasemWaterAndCarbohydrateStage(NasemState& s) {
    NasemVariables& v = s.v;
    nasemNutrientEnergyValues(v);
    v.En_Acet = 3.48;
    v.En_Prop = 4.96;
    v.En_Butr = 5.95;

    const double temp = s.animal.Env_TempCurr;
    v.An_WaIn_Lact = -91.1 + 2.93 * v.Dt_DMIn + 0.61 * v.Dt_DM +
                     0.062 * (v.Dt_Na / 0.023 + v.Dt_K / 0.039) * 10 + 2.49 * v.Dt_CP + 0.76 * temp;
    // The squared term is smallest at 16.4 degrees and grows on both sides of it: at 26.4 degrees
    // it adds 0.061 * 100 = 6.1.
    v.An_WaIn_Dry = 1.16 * v.Dt_DMIn + 0.23 * v.Dt_DM + 0.44 * temp + 0.061 * (temp - 16.4) * (temp - 16.4);
    switch (s.state) {
        case AnimalState::LactatingCow:
            v.An_WaIn = v.An_WaIn_Lact;
            break;
        case AnimalState::DryCow:
        case AnimalState::Heifer:
            v.An_WaIn = v.An_WaIn_Dry;
            break;
        case AnimalState::Calf:
        case AnimalState::Other:
            v.An_WaIn = 0;
            break;
    }

    // Residual OM (96 % truly digestible, 3.43 % of DM endogenous), sugars and starch of each feed.
    v.Fe_rOMend = 3.43 / 100 * v.Dt_DMIn;
    // Both totals are summed over the feeds below, so they start from 0; otherwise a second run on
    // the same state would add to the first.
    v.Dt_DigStIn_Base = 0;
    v.Dt_DigrOMtIn = 0;
    for (NasemFeedRow& r : s.feeds) {
        r.Fd_dcrOM = 96;
        r.Fd_DigrOMt = r.Fd_dcrOM / 100 * r.Fd_rOM;
        // The apparent value may be negative: a feed with 3 % residual OM has 2.88 % truly
        // digested and 2.88 - 3.43 = -0.55 % apparently digested.
        r.Fd_DigrOMa = r.Fd_DigrOMt - 3.43;
        r.Fd_DigrOMaIn = r.Fd_DigrOMa / 100 * r.Fd_DMIn;
        r.Fd_DigrOMtIn = r.Fd_DigrOMt / 100 * r.Fd_DMIn;
        r.Fd_DigWSC = r.feed[C::Fd_WSC];
        r.Fd_DigWSCIn = r.Fd_DigWSC / 100 * r.Fd_DMIn;
        r.Fd_DigSt = r.feed[C::Fd_St] * r.feed[C::Fd_dcSt] / 100;
        r.Fd_DigStIn_Base = r.Fd_DigSt / 100 * r.Fd_DMIn;
        v.Dt_DigStIn_Base += r.Fd_DigStIn_Base;
        v.Dt_DigrOMtIn += r.Fd_DigrOMtIn;
    }

    // Glucose and volatile fatty acids infused into the rumen or the intestine count as wholly
    // digested residual OM, so the same amount goes into the apparent and the true total.
    const double infusedROM = v.InfRum_GlcIn + v.InfRum_AcetIn + v.InfRum_PropIn + v.InfRum_ButrIn +
                              v.InfSI_GlcIn + v.InfSI_AcetIn + v.InfSI_PropIn + v.InfSI_ButrIn;
    v.Dt_DigrOMaIn = v.Dt_DigrOMtIn - v.Fe_rOMend;
    v.An_DigrOMaIn = v.Dt_DigrOMaIn + infusedROM;
    v.An_DigrOMtIn = v.Dt_DigrOMtIn + infusedROM;
    // Starch digestibility falls by 1 unit for each 0.01 kg DM per kg body weight above 0.035.
    v.TT_dcSt_Base = ratio(v.Dt_DigStIn_Base, v.Dt_StIn) * 100;
    // A diet without digestible starch stays at 0, since the intake correction alone would turn it
    // negative. Below an intake of 0.035 the correction raises the value: a base of 90 % at 0.025
    // becomes 91 %.
    v.TT_dcSt = v.TT_dcSt_Base == 0 ? 0.0 : v.TT_dcSt_Base - 1.0 * (v.An_DMIn_BW - 0.035) * 100;
    v.Dt_DigStIn = v.Dt_StIn * v.TT_dcSt / 100;
    // Infused starch has its own digestibility and takes no intake correction.
    v.An_DigStIn = v.Dt_DigStIn + v.Inf_StIn * s.infusion.Inf_ttdcSt / 100;
    v.Fe_rOM = v.An_rOMIn - v.An_DigrOMaIn;
    v.Fe_St = (v.Dt_StIn + v.Inf_StIn) - v.An_DigStIn;

    const double gut = v.Dt_DMIn + v.InfRum_DMIn + v.InfSI_DMIn;
    v.TT_dcNDF_Base = ratio(v.Dt_DigNDFIn_Base, v.Dt_NDFIn) * 100;
    // Starch above 26 % of the dry matter and intake above 0.035 of body weight both depress NDF
    // digestion. With a base of 50 %, 30 % starch and an intake of 0.045 it is 0.50 - 0.59 * 0.04
    // - 1.1 * 0.01 = 0.4654, or 46.54 %. A base of 0 stays 0.
    v.TT_dcNDF =
        v.TT_dcNDF_Base == 0
            ? 0.0
            : (v.TT_dcNDF_Base / 100 - 0.59 * (ratio(v.Dt_StIn + v.InfRum_StIn + v.InfSI_StIn, gut) - 0.26) -
               1.1 * (v.An_DMIn_BW - 0.035)) *
                  100;
    v.Dt_DigNDFIn = v.TT_dcNDF / 100 * v.Dt_NDFIn;
    v.An_DigNDFIn = v.Dt_DigNDFIn + v.InfRum_NDFIn * v.TT_dcNDF / 100;
    v.Dt_DigNDF = ratio(v.Dt_DigNDFIn, v.Dt_DMIn) * 100;
    v.An_DigNDF = ratio(v.An_DigNDFIn, gut) * 100;
    v.Fe_NDF = v.Dt_NDFIn - v.Dt_DigNDFIn;
}

// Splits protein into the part degraded in the rumen and the part escaping it, then derives
// microbial protein from the degraded part and the digested carbohydrate. Rum_DigNDFIn and
// Rum_DigStIn must be set before the call; nasemFecalProteinStage reads the escaped and microbial
// results.
void nasemRumenProteinStage(NasemState& s) {
    NasemVariables& v = s.v;
    v.Dt_idRUPIn = 0;
    for (NasemFeedRow& r : s.feeds) {
        const double dcRUP = r.feed[C::Fd_dcRUP];
        r.Fd_idRUPIn = dcRUP / 100 * r.Fd_RUPIn;
        r.Fd_idRUP = r.Fd_CPIn > 0 ? ratio(r.Fd_idRUPIn, r.Fd_DMIn) * 100 : 0.0;
        r.Fd_Fe_RUPout = r.Fd_RUPIn * (1 - dcRUP / 100);
        v.Dt_idRUPIn += r.Fd_idRUPIn;
    }

    // Of the protein infused into the rumen, fraction A without its non-protein N escapes at a
    // fixed share, fraction B by the race between passage and degradation (equal rates let half
    // escape), and fraction C entirely.
    v.InfRum_RUPIn = (v.InfRum_CPAIn - v.InfRum_NPNCPIn) * kNasem_fCPAdu +
                     v.InfRum_CPBIn * ratio(kNasem_KpConc, v.Inf_KdCPB + kNasem_KpConc) + v.InfRum_CPCIn;
    v.InfRum_RUP_CP = ratio(v.InfRum_RUPIn, v.InfRum_CPIn) * 100;
    v.InfRum_idRUPIn = v.InfRum_RUPIn * v.Inf_dcRUP / 100;
    v.InfSI_idTPIn = v.InfSI_TPIn * v.Inf_dcRUP / 100;
    v.InfSI_idCPIn = v.InfSI_idTPIn + v.InfSI_NPNCPIn * kNasem_dcNPNCP / 100;
    v.Inf_idCPIn = v.InfRum_idRUPIn + v.InfSI_idCPIn;

    const double rumenDM = v.Dt_DMIn + v.InfRum_DMIn;
    const double gut = rumenDM + v.InfSI_DMIn;
    v.An_RUPIn = v.Dt_RUPIn + v.InfRum_RUPIn;
    v.An_RUP = ratio(v.An_RUPIn, rumenDM) * 100;
    v.An_idRUPIn = v.Dt_idRUPIn + v.InfRum_idRUPIn + v.InfSI_idTPIn;
    v.An_idRUP = ratio(v.An_idRUPIn, gut);  // a fraction of the DM
    v.Dt_RDPIn = v.Dt_CPIn - v.Dt_RUPIn;
    v.InfRum_RDPIn = v.InfRum_CPIn - v.InfRum_RUPIn;
    v.An_RDPIn = v.Dt_RDPIn + v.InfRum_RDPIn;
    v.An_RDP = ratio(v.An_RDPIn, rumenDM) * 100;
    v.An_RDPIn_g = v.An_RDPIn * 1000;

    // Microbial N, g/d. Without ruminally digested NDF or starch the saturation terms grow without
    // bound: the NRC 2021 equation tends to 0 and the non-linear one to its intercept.
    const double ndf = v.Rum_DigNDFIn, st = v.Rum_DigStIn;
    const bool digested = ndf > 0 && st > 0;
    // Degraded protein above 12 % of the dry matter no longer raises the maximum. With 20 kg of
    // dry matter and 15 % degraded protein, 2.4 kg count instead of 3.0, and MiN_Vm is 100.8 +
    // 81.56 * 2.4 = 296.5 g.
    v.RDPIn_MiNmax = v.An_RDP > 12 ? rumenDM * 0.12 : v.An_RDPIn;
    v.MiN_Vm = 100.8 + 81.56 * v.RDPIn_MiNmax;
    v.Du_MiN_NRC2021_g = digested ? v.MiN_Vm / (1 + 0.0939 / ndf + 0.0274 / st) : 0.0;
    // Microbes cannot hold more N than the degraded protein supplies: 2000 g of it allow at most
    // 320 g. Only this equation is capped.
    if (v.Du_MiN_NRC2021_g > 1.0 * v.An_RDPIn_g / 6.25) v.Du_MiN_NRC2021_g = 1.0 * v.An_RDPIn_g / 6.25;
    const double rom = v.Dt_rOMIn, forNdf = v.Dt_ForNDFIn;
    v.Du_MiN_VTln_g = 18.686 + 10.214 * st + 28.976 * ndf + 43.405 * v.An_RDPIn - 11.731 * rom +
                      8.895 * forNdf + 2.861 * rom * rom + 5.637 * st * rom - 2.22 * ndf * forNdf;
    v.Du_MiN_VTnln_g = 7.47 + (digested ? 0.574 * v.An_RDPIn * 1000 / (1 + 3.6 / ndf + 12.3 / st) : 0.0);
    // The corrected choice is written back to the options, so whatever reads the state afterwards
    // sees 1 instead of the invalid number.
    if (s.options.MiN_eqn < 1 || s.options.MiN_eqn > 3) s.options.MiN_eqn = 1;
    // All three estimates stay in the state for comparison; only the chosen one feeds the protein
    // values below.
    v.Du_MiN_g = s.options.MiN_eqn == 1   ? v.Du_MiN_NRC2021_g
                 : s.options.MiN_eqn == 2 ? v.Du_MiN_VTln_g
                                          : v.Du_MiN_VTnln_g;

    v.Du_MiCP_g = v.Du_MiN_g * 6.25;
    // The floor takes effect below 1.6 g of microbial N. Du_MiN_g is not raised with it, so the
    // factor 6.25 between the two no longer holds there.
    if (v.Du_MiCP_g < 10) v.Du_MiCP_g = 10;
    v.Du_MiCP = v.Du_MiCP_g / 1000;
    v.Du_MiTP_g = 0.824 * v.Du_MiCP_g;
    // Positive when more protein is degraded than the microbes build in. Under the first equation
    // the cap keeps it from falling below 0 unless the 10 g floor applied.
    v.An_RDPbal_g = v.An_RDPIn_g - v.Du_MiCP_g;
    v.Du_EndCP_g = 96.1 + 7.54 * rumenDM;
    v.Du_idMiCP_g = kNasem_SI_dcMiCP / 100 * v.Du_MiCP_g;
    v.Du_idMiCP = v.Du_idMiCP_g / 1000;
    v.Du_idMiTP = 0.824 * v.Du_idMiCP_g / 1000;
}

// Gets fecal protein from the undigested remains of escaped and microbial protein plus the
// endogenous loss, and from it the digested and metabolisable protein. Calves leave the rumen
// path: their branches overwrite or replace the general results, so the general value has to be
// computed first.
void nasemFecalProteinStage(NasemState& s) {
    NasemVariables& v = s.v;
    const bool calf = s.isCalf();
    const double gut = v.Dt_DMIn + v.InfRum_DMIn + v.InfSI_DMIn;

    v.Fe_CPend_g = (12.0 + 0.12 * v.An_NDF) * gut;
    v.Fe_CPend_ClfLiq = calf && s.options.NonMilkCP_ClfLiq > 0 ? 34.4 : 11.9;
    // A calf's endogenous loss is counted per kg of liquid and of other dry matter: 0.6 kg liquid
    // at 11.9 and 0.4 kg dry at 20.6 give 7.14 + 8.24 = 15.38 g.
    if (calf) v.Fe_CPend_g = v.Fe_CPend_ClfLiq * v.Dt_DMIn_ClfLiq + 20.6 * (v.An_DMIn - v.Dt_DMIn_ClfLiq);
    v.Fe_CPend = v.Fe_CPend_g / 1000;
    v.Fe_NPend_g = v.Fe_CPend * 0.73 * 1000;

    v.Fe_RumMiCP = v.Du_MiCP - v.Du_idMiCP;
    v.Fe_RUP = (v.An_RUPIn + v.InfSI_TPIn) - v.An_idRUPIn;
    // Dry feed digests at 70 % in a calf taking practically no liquid feed (under 0.01 kg), at 75
    // % otherwise. Only the calf formula below uses the value.
    v.dcCPClfDry = calf && v.Dt_DMIn_ClfLiq < 0.01 ? 0.70 : 0.75;
    v.Fe_CP = v.Fe_RUP + v.Fe_RumMiCP + v.Fe_CPend + v.InfSI_NPNCPIn * (1 - kNasem_dcNPNCP / 100);
    if (calf)
        v.Fe_CP =
            (1 - 0.95) * v.Dt_CPIn_ClfLiq + (1 - v.dcCPClfDry) * (v.An_CPIn - v.Dt_CPIn_ClfLiq) + v.Fe_CPend;

    v.Dt_DigCPaIn = v.Dt_CPIn - v.Fe_CP;
    v.Dt_DigCPtIn = calf ? v.Dt_DigCPaIn + v.Fe_CPend : v.Dt_RDPIn + v.Dt_idRUPIn;
    // Protein infused into the artery does not pass through the gut, so it is taken out before the
    // fecal loss is subtracted.
    v.An_DigCPaIn = (v.An_CPIn - v.InfArt_CPIn) - v.Fe_CP;
    v.An_DigCPtIn = calf ? v.Dt_DigCPtIn + v.Inf_idCPIn : v.An_RDPIn + v.An_idRUPIn;
    v.An_DigTPaIn = (v.An_TPIn - v.InfArt_CPIn) - v.Fe_CP;
    // For a calf all truly digested crude protein counts as metabolisable. For the others it is
    // the digested escaped protein, the digested microbial true protein and the true protein
    // infused into the artery.
    v.An_MPIn = calf ? v.An_DigCPtIn : v.An_idRUPIn + v.Du_idMiTP + v.InfArt_TPIn;
    v.An_MPIn_g = v.An_MPIn * 1000;
    v.An_MP = ratio(v.An_MPIn, gut) * 100;
}

void nasemFattyAcidStage(NasemState& s) {
    NasemVariables& v = s.v;
    const bool calf = s.isCalf();
    v.Dt_DigFAIn = 0;
    v.Dt_DigFAIn_of.fill(0);
    for (NasemFeedRow& r : s.feeds) {
        const NasemFeed& f = r.feed;
        // Only a blank library value is missing: fatty-acid supplements digest at 73 %, every other
        // feed at 68 %. A calf digests the fat of its concentrates (but liquid feeds) at 81 %.
        r.TT_dcFdFA = f[C::Fd_dcFA];
        if (f.dcFAMissing) r.TT_dcFdFA = f.category == FeedCategory::FattyAcidSupplement ? 73.0 : 68.0;
        // Tested last, so 81 % replaces a given library value as well as the default for a blank
        // one.
        if (calf && f.category != FeedCategory::CalfLiquid && f.concentrate) r.TT_dcFdFA = 81;

        // A feed with 5 % fatty acids digested at 68 %, eaten at 10 kg, gives 0.68 * 0.05 * 10 =
        // 0.34 kg.
        const double digested = r.TT_dcFdFA / 100 * f[C::Fd_FA] / 100 * r.Fd_DMIn;
        r.Fd_DigFAIn = digested;
        for (std::size_t a = 0; a < kFattyAcidCount; ++a) {
            // Relies on the ten profile codes following Fd_C120_FA without a gap in FattyAcid
            // order. Each acid takes its share of the feed's digested total, so all acids of a
            // feed have the same digestibility.
            r.Fd_DigFAIn_of[a] = f.values[static_cast<std::size_t>(C::Fd_C120_FA) + a] / 100 * digested;
            v.Dt_DigFAIn_of[a] += r.Fd_DigFAIn_of[a];
        }
        v.Dt_DigFAIn += r.Fd_DigFAIn;
    }
    v.Inf_DigFAIn = v.Inf_FAIn * 73 / 100;
    v.An_DigFAIn = v.Dt_DigFAIn + v.Inf_DigFAIn;
    v.Fe_FA = (v.Dt_FAIn + v.InfRum_FAIn + v.InfSI_FAIn) - v.Dt_DigFAIn - v.Inf_DigFAIn;
    v.TT_dcAnFA = ratio(v.Dt_DigFAIn + v.Inf_DigFAIn, v.Dt_FAIn + v.Inf_FAIn) * 100;
}

// Combines the digested amounts of the carbohydrate, protein and fatty-acid stages, so it runs
// after all of them.
void nasemEnergyStage(NasemState& s) {
    NasemVariables& v = s.v;
    v.Fe_OM = v.Fe_CP + v.Fe_NDF + v.Fe_St + v.Fe_rOM + v.Fe_FA;
    v.Fe_OMend = v.Fe_rOMend + v.Fe_CPend;
    v.Dt_OMIn = v.Dt_DMIn - v.Dt_AshIn;
    v.An_OMIn = v.Dt_OMIn + v.Inf_OMIn;
    v.An_DigOMaIn = v.An_DigNDFIn + v.An_DigStIn + v.An_DigFAIn + v.An_DigrOMaIn + v.An_DigCPaIn;
    v.An_DigOMtIn = v.An_DigNDFIn + v.An_DigStIn + v.An_DigFAIn + v.An_DigrOMtIn + v.An_DigCPtIn;

    v.An_GEIn = v.Dt_GEIn + v.Inf_NDFIn * v.En_NDF + v.Inf_StIn * v.En_St + v.Inf_FAIn * v.En_FA +
                v.Inf_TPIn * v.En_CP + v.Inf_NPNCPIn * v.En_NPNCP + v.Inf_AcetIn * v.En_Acet +
                v.Inf_PropIn * v.En_Prop + v.Inf_ButrIn * v.En_Butr;

    v.Dt_DEStIn = v.Dt_DigStIn * v.En_St;
    v.Dt_DErOMIn = v.Dt_DigrOMaIn * v.En_rOM;
    v.Dt_DENDFIn = v.Dt_DigNDFIn * v.En_NDF;
    v.Dt_DECPIn = v.Dt_DigCPaIn * v.En_CP;
    v.Dt_DENPNCPIn = v.Dt_NPNCPIn * kNasem_dcNPNCP / 100 * v.En_NPNCP;
    // Dividing by En_NPNCP turns the energy back into kg of digested non-protein N. That amount is
    // removed at the energy value of protein, because the sum below adds it at its own value and
    // would otherwise count it twice.
    v.Dt_DETPIn = v.Dt_DECPIn - v.Dt_DENPNCPIn / v.En_NPNCP * v.En_CP;
    v.Dt_DEFAIn = v.Dt_DigFAIn * v.En_FA;
    v.An_DEStIn = v.An_DigStIn * v.En_St;
    v.An_DErOMIn = v.An_DigrOMaIn * v.En_rOM;
    v.An_DENDFIn = v.An_DigNDFIn * v.En_NDF;
    v.An_DECPIn = v.An_DigCPaIn * v.En_CP;
    v.An_DENPNCPIn = v.Dt_DENPNCPIn + v.Inf_NPNCPIn * kNasem_dcNPNCP / 100 * v.En_NPNCP;
    v.An_DETPIn = v.An_DECPIn - ratio(v.An_DENPNCPIn, v.En_NPNCP) * v.En_CP;
    v.An_DEFAIn = v.An_DigFAIn * v.En_FA;
    v.Inf_DEAcetIn = v.Inf_AcetIn * v.En_Acet;
    v.Inf_DEPropIn = v.Inf_PropIn * v.En_Prop;
    v.Inf_DEButrIn = v.Inf_ButrIn * v.En_Butr;

    v.Dt_DEIn = v.Dt_DENDFIn + v.Dt_DEStIn + v.Dt_DErOMIn + v.Dt_DETPIn + v.Dt_DENPNCPIn + v.Dt_DEFAIn;
    v.An_DEIn = v.An_DENDFIn + v.An_DEStIn + v.An_DErOMIn + v.An_DETPIn + v.An_DENPNCPIn + v.An_DEFAIn +
                v.Inf_DEAcetIn + v.Inf_DEPropIn + v.Inf_DEButrIn;
    // A calf on liquid feed: the base DE of its feeds, nothing from infusions.
    if (s.isCalf() && v.Dt_DMIn_ClfLiq > 0) {
        // Only the totals are replaced; the energies by nutrient keep their values and no longer
        // add up to them.
        v.Dt_DEIn = v.Dt_DEIn_base_ClfLiq + v.Dt_DEIn_base_ClfDry;
        v.An_DEIn = v.Dt_DEIn;
    }
    const bool monensin = s.options.Monensin_eqn == 1;
    // Comes after the calf replacement, so that total is raised too. The energies by nutrient stay
    // unadjusted.
    if (monensin) {
        v.Dt_DEIn *= 1.02;
        v.An_DEIn *= 1.02;
    }
    v.An_DE_DigOMt = ratio(v.An_DEIn, v.An_DigOMtIn);
    v.An_DE = ratio(v.An_DEIn, v.An_DMIn);
    v.An_DEInp = v.An_DEIn - v.An_DETPIn - v.An_DENPNCPIn;

    // Gaseous energy by the diet's equations and by those of diet plus rumen infusion.
    const double faRum = ratio(v.Dt_FAIn + v.InfRum_FAIn, v.Dt_DMIn + v.InfRum_DMIn) * 100;
    // Heifer and Other leave the switch for the shared equation at the end; a calf gives no gas.
    // For a lactating cow eating 25 kg with 4 % fatty acids and 15 % digested NDF, the diet's
    // equation gives 7.35 - 1.388 + 0.6135 = 6.58.
    auto gas = [&](bool withInfusion) {
        switch (s.state) {
            case AnimalState::Calf:
                return 0.0;
            case AnimalState::LactatingCow:
                return withInfusion
                           ? 0.294 * (v.Dt_DMIn + v.InfRum_DMIn) - 0.347 * faRum + 0.0409 * v.An_DigNDF
                           : 0.294 * v.Dt_DMIn - 0.347 * v.Dt_FA + 0.0409 * v.Dt_DigNDF;
            case AnimalState::DryCow:
                return withInfusion ? 0.69 + 0.053 * v.An_GEIn - 0.07 * faRum
                                    : -0.69 + 0.053 * v.Dt_GEIn - 0.0789 * v.Dt_FA;
            case AnimalState::Heifer:
            case AnimalState::Other:
                break;
        }
        return withInfusion ? -0.038 + 0.051 * v.An_GEIn + 0.0091 * v.An_NDF
                            : -0.038 + 0.051 * v.Dt_GEIn - 0.0091 * v.Dt_NDF;
    };
    // Monensin lowers gaseous energy by 5 %; the ratios below are taken from the lowered value.
    v.Dt_GasEOut = gas(false) * (monensin ? 0.95 : 1.0);
    v.An_GasEOut = gas(true) * (monensin ? 0.95 : 1.0);
    v.GasE_DMIn = ratio(v.An_GasEOut, v.An_DMIn);
    v.GasE_GEIn = ratio(v.An_GasEOut, v.An_GEIn);
    v.GasE_DEIn = ratio(v.An_GasEOut, v.An_DEIn);
}

}  // namespace navo
