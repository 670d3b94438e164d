/*
 * Turns a reference type, age, weight and daily gain into daily needs, then into requirement rows
 * and a Turkish report. Inputs are first checked against ranges and a trial gain composition; the
 * computation itself checks nothing. It splits the gain into protein and lipid, then fills one
 * shared result in a fixed order: energy, intake with protein, and minerals, each step reading
 * fields set earlier. The rows and the report only format that result, and both follow its
 * high-gain flag when choosing the energy unit.
 */
#include "core/nutrition/inra/inra_grow_finish.h"

#include <cmath>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"

namespace navo {

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. Row order is part of the input contract, because a type number selects a row by position.
// Adding a type means changing the array size and the bound of 14 in referenceAnimal together.
const std::array<InraReferenceAnimal, 14>& inraReferenceAnimals() {
    static const std::array<InraReferenceAnimal, 14> table{{
        {"Yüksek Boyut-Geç Erginleşen (ör: Charolais )", 300, 800, 1.1028, 0.0037, 16, 11, 8, 16, 0.284,
         0.54},
        {"Geç Erginleşen (ör: Limousin )", 300, 730, 1.1028, 0.0037, 15, 10.8, 8, 15, 0.22, 0.57},
        {"Orta Erginleşen (ör: Salers, Aubracs )", 250, 680, 1.4078, 0.003763, 18, 12, 10, 19.5, 0.233,
         0.575},
        {"Sütçü Irklar", 200, 550, 1.4078, 0.003763, 20, 12, 7.5, 20, 0.157, 0.652},
        {"Geç Erginleşen-Kastre Erkek (20-33 Ay)", 500, 750, 0.629, 0.0035, 12, 10, 11, 16.5, 0.2205, 0.6},
        {"Erken Erginleşen-Kastre Erkek (24-28 Ay)", 540, 660, 0.629, 0.0035, 13, 11, 16, 21.2, 0.2425, 0.6},
        {"Geç Erginleşen Düve (15-30 Ay)", 450, 700, 0.6174, 0.0035, 13, 10, 13, 18, 0.2205, 0.6},
        {"İngiliz Irkı x Sütçü Irk Melezi-Kastre Erkek (20-24 Ay)", 450, 650, 0.66114, 0.004, 19.8, 15.5, 16,
         31, 0.2261, 0.6},
        {"İngiliz Irkı x Sütçü Irk Melezi-Düve (20-24 Ay)", 400, 600, 0.7439, 0.0035, 21.2, 16.2, 14.7, 29,
         0.2261, 0.6},
        {"Geç Erginleşen-Erkek (8-24 Ay)", 300, 540, 1.114, 0.0025, 16, 12, 8, 11, 0.03459, 0.9},
        {"Erken Erginleşen-Erkek (6-24 Ay)", 200, 520, 1.5013, 0.0025, 20, 13, 7.5, 18, 0.03915, 0.9},
        {"Geç Erginleşen-Düve ( 8-28 Ay)", 300, 550, 1.114, 0.0025, 18, 13, 9, 14, 0.03459, 0.9},
        {"Sütçü Düve (6-24 Ay)", 200, 480, 1.5013, 0.0025, 20, 13, 9, 21, 0.03915, 0.9},
        {"İngiliz Irkı x Sütçü Irk Melezi-Düve (6-12 Ay)", 200, 350, 1.06061, 0.002, 20, 19.3, 7.5, 18.9,
         0.0396, 0.9},
    }};
    return table;
}

namespace {

// Maps type n to row n - 1, so type 14 reads index 13. A number outside 1 to 14, such as 0 or 15,
// falls back to the first row instead of reading past the table.
const InraReferenceAnimal& referenceAnimal(int type) {
    const auto& table = inraReferenceAnimals();
    return table[static_cast<std::size_t>(type >= 1 && type <= 14 ? type - 1 : 0)];
}

// The efficiency of PDI use for gain by the weight's 100 kg band above w1; the two band edges take the
// lower band's value, and the final reference weight its own when no open band holds it.
double pdiEfficiency(double w, double w1, double w2) {
    // The equality tests on doubles work because the table's weights are whole numbers, which a
    // double holds exactly. With w1 = 300, a weight of 300 gets 0.64 and 300.5 already gets 0.55.
    if (w == w1) return 0.64;
    if (w > w1 && w < w1 + 100) return 0.55;
    if (w == w1 + 100) return w == w2 ? 0.45 : 0.55;
    if (w > w1 + 100 && w < w1 + 200) return 0.52;
    // Type 9 has w1 = 400 and w2 = 600, so 600 kg is both this edge and the final weight and gets
    // 0.45. For type 1, with w1 = 300 and w2 = 800, 500 kg is only an edge and gets 0.52.
    if (w == w1 + 200) return w == w2 ? 0.45 : 0.52;
    if (w > w1 + 200 && w < w1 + 300) return 0.50;
    if (w == w2) return 0.45;
    // From w1 + 300 up, a weight other than w2 ends here: for type 1, 650 kg gets 0.48 while 800
    // kg gets 0.45.
    return 0.48;
}

// Needs r.in, r.lHighGain and r.gain filled in. Only one pair of totals is set, net energy with
// UFV or net energy with UFL; the other pair keeps its zeros, so readers must branch on lHighGain
// as well.
void energy(InraGrowFinishResult& r) {
    const double w = r.in.nBodyWeight, g = r.in.nDailyGain;
    const double pg = r.gain.nProteinGain, lg = r.gain.nLipidGain;
    r.nNeMaintenance = (101 * std::pow(w, 0.75)) / 1000;
    r.nEnergyRetained = 5.48 * pg + 9.39 * lg;
    // Above 1.0 kg/d the value is fixed at 0.6. Below that it climbs with gain towards 0.62: a
    // gain of 0.5 gives about 0.566 and a gain of 1.0 about 0.609.
    r.nMetabolisability = r.lHighGain ? 0.6 : 0.62 - 0.262 * std::exp(-3.175 * g);
    r.nKm = 0.287 * r.nMetabolisability + 0.554;
    r.nMeMaintenance = r.nNeMaintenance / r.nKm;
    // Protein's share of the retained energy. It needs a nonzero denominator, which the input
    // check secures by demanding a positive lipid gain smaller than the empty-body gain.
    const double rp = (5.48 * pg) / (5.48 * pg + 9.39 * lg);
    // Efficiency falls as the share of protein rises, from 0.60 at rp = 0 to 0.35 at rp = 1; rp =
    // 0.4 gives 0.35 + 0.25 × 0.36 = 0.44.
    const double kg = 0.35 + 0.25 * (1 - rp) * (1 - rp);
    r.nMeGrowth = r.nEnergyRetained / kg;
    if (r.lHighGain) {
        // This assignment must stay below nMeMaintenance, which uses the km derived from
        // metabolisability (0.7262 at 0.6). From here on 0.73 is the stored km, and
        // nUfvMaintenance divides by it.
        r.nKm = 0.73;
        r.nNemfTotal = (r.nMeMaintenance + r.nMeGrowth) * 0.62;
        r.nUfvTotal = r.nNemfTotal / 1.76;
    } else {
        r.nKl = 0.65 + 0.247 * (r.nMetabolisability - 0.63);
        r.nNelTotal = (r.nMeMaintenance + r.nMeGrowth) * r.nKl;
        r.nUflTotal = r.nNelTotal / 1.76;
    }
    // The UFV split is computed for both energy systems, but the report prints its sum only for a
    // high gain.
    r.nUfvGrowth = ((r.nEnergyRetained / kg) * 0.62) / 1.76;
    r.nUfvMaintenance = ((r.nNeMaintenance / r.nKm) * 0.62) / 1.76;
    r.nUfvRecommended = r.nUfvMaintenance + r.nUfvGrowth;
}

// Has to run before mineralsAndVitamins, which reads nDmi for sulphur and for the magnesium
// coefficient. Dry-matter intake is 85 % of the capacity: a type 1 animal of 400 kg has a capacity
// of about 7.22 and eats about 6.14 kg.
void intakeAndProtein(InraGrowFinishResult& r) {
    const auto& type = referenceAnimal(r.in.nRefType);
    const double w = r.in.nBodyWeight;
    r.nIntakeCapacity = type.icA * std::pow(w, type.icB);
    r.nPdiEfficiency = pdiEfficiency(w, type.w1, type.w2);
    r.nDmi = r.nIntakeCapacity * 0.85;
    r.nPdiFaecal = r.nDmi * 19.8;
    r.nPdiUrinary = 0.312 * w;
    r.nPdiScurf = (0.2 * std::pow(w, 0.6)) / 0.67;
    r.nPdiMaintenance = (r.nPdiUrinary + r.nPdiScurf) + r.nPdiFaecal;
    // Only the gain is divided by the weight-band efficiency; maintenance is added as it stands.
    // The factor 1000 turns kg of protein into g, so 0.2 kg at 0.55 adds about 364 g.
    r.nPdiTotal = r.nPdiMaintenance + (r.gain.nProteinGain / r.nPdiEfficiency) * 1000;
}

void mineralsAndVitamins(InraGrowFinishResult& r) {
    const double w = r.in.nBodyWeight, g = r.in.nDailyGain, a = r.gain.nAsymptoticWeight;
    // The two powers together are (a / w)^0.22, so each kg of gain needs less calcium as the
    // animal nears its asymptotic weight. The phosphorus line uses the same ratio.
    r.nCaAbsorbable = 0.015 * w + ((9.83 * std::pow(a, 0.22)) * std::pow(w, -0.22)) * g;
    r.nPAbsorbable = 0.025 * w + (1.2 + (4.66 * std::pow(a, 0.22)) * std::pow(w, -0.22)) * g;
    r.nCaTotal = MROUND(r.nCaAbsorbable / kInraCaAbsCoef, 2);
    r.nPTotal = MROUND(r.nPAbsorbable / kInraPAbsCoef, 2);
    r.nS = 2 * r.nDmi;
    r.nK = 1.6 * g + 0.07 * w;
    r.nMgAbsorbable = 0.4 * g + 0.011 * w;
    r.nNa = 1.4 * g + 0.015 * w;
    r.nCl = 1.0 * g + 0.023 * w;
    r.nVitA = 47 * w;
    r.nVitD = 5.7 * w;
    r.nVitE = 0.31 * w;
    // More potassium per kg of dry matter lowers the magnesium absorption, so nK and nDmi must be
    // set first. At 400 kg and 1.2 kg/d, nK is 29.92 g; over 6.14 kg of intake that gives a
    // coefficient of about 0.239.
    r.nMgAbsCoef = 0.254 - 0.003 * (r.nK / r.nDmi);
    r.nMgTotal = MROUND(r.nMgAbsorbable / r.nMgAbsCoef, 2);
}

}  // namespace

// Works on the type's reference curve first and then scales to the animal. The weight must lie
// below the asymptotic weight: at or above it the logarithm makes the reference gain zero or
// negative, and the later ratio and power give no usable number.
InraGainComposition inraGainComposition(int refType, double w, double g) {
    const auto& t = referenceAnimal(refType);
    InraGainComposition c;
    c.nAsymptoticWeight = t.w1 * std::exp(t.b);
    c.nRefDailyGain = t.k * w * std::log(c.nAsymptoticWeight / w);
    c.nRefEbwInitial = t.w1 * (100 - t.fill1) / 100;
    c.nRefEbwFinal = t.w2 * (100 - t.fill2) / 100;
    // Exponent and coefficient are solved so that the curve passes through both reference points.
    // Type 1 has 252 kg empty at 300 kg and 712 kg empty at 800 kg, which gives an exponent of
    // about 1.059.
    c.nEbwExponent = std::log(c.nRefEbwFinal / c.nRefEbwInitial) / std::log(t.w2 / t.w1);
    c.nEbwCoefficient = c.nRefEbwInitial / std::pow(t.w1, c.nEbwExponent);
    c.nMeanLipidFraction = ((t.lipid1 + t.lipid2) / 2) / 100;
    // d(EBW)/dW at the animal's weight turns a live-weight gain into an empty-body gain.
    const double slope = c.nEbwExponent * c.nEbwCoefficient * std::pow(w, c.nEbwExponent - 1);
    c.nRefEbwGain = slope * c.nRefDailyGain;
    c.nEbwGain = slope * g;
    c.nRefLipidGain = c.nMeanLipidFraction * c.nRefEbwGain;
    // The slope cancels in this ratio, leaving the animal's gain over the reference gain. For type
    // 1 at 400 kg the reference gain is about 1.206, so a gain of 1.5 gives a ratio of 1.243 and
    // multiplies the lipid gain by about 1.47. Lipid therefore grows faster than the gain itself.
    c.nLipidGain = c.nRefLipidGain * std::pow(c.nEbwGain / c.nRefEbwGain, 1.78);
    c.nProteinGain = 0.217 * (c.nEbwGain - c.nLipidGain);
    return c;
}

// For type 1 the range is 200 to 900 kg, just under the asymptotic weight of about 904 kg. For a
// type starting at 200 kg, two thirds is 133.3, which is floored to 130.
InraRange inraGrowFinishWeightRange(int refType) {
    const auto& t = referenceAnimal(refType);
    return {"Ağırlık (kg)", std::floor(t.w1 * 2 / 3 / 10) * 10, t.w2 + 100,
            "Bu aralık seçilen referans hayvan tipinin ağırlıklarıdır."};
}

InraFields<InraGrowFinishField> inraGrowFinishFields(const InraGrowFinishInputs& in) {
    using F = InraGrowFinishField;
    return {{F::Age, kInraGrowFinishAgeRange, in.nAgeMonths},
            {F::Weight, inraGrowFinishWeightRange(in.nRefType), in.nBodyWeight},
            {F::Gain, kInraGrowFinishGainRange, in.nDailyGain}};
}

std::optional<InraGrowFinishRefusal> inraGrowFinishInputsMessage(const InraGrowFinishInputs& in) {
    using F = InraGrowFinishField;
    // The ranges come first because the composition below is only meaningful for a weight under
    // the type's asymptote.
    if (auto r = inraRangeRefusal(inraGrowFinishFields(in))) return r;
    const auto c = inraGainComposition(in.nRefType, in.nBodyWeight, in.nDailyGain);
    // The condition is written as a negation so that a NaN lipid gain, for which every comparison
    // is false, is refused too.
    if (!(c.nLipidGain > 0 && c.nLipidGain < c.nEbwGain))
        return InraGrowFinishRefusal{
            F::Weight,
            "Bu ağırlık ve ağırlık artışı için artışın bileşimi hesaplanamıyor. Değerleri kontrol ediniz!"};
    return std::nullopt;
}

// Expects inputs that inraGrowFinishInputsMessage has accepted. The flag and the gain composition
// must be in place before the three steps run, and a gain of exactly 1.0 kg/d still belongs to the
// UFL system.
InraGrowFinishResult computeInraGrowFinish(const InraGrowFinishInputs& in) {
    InraGrowFinishResult r;
    r.in = in;
    r.lHighGain = in.nDailyGain > 1.0;
    r.gain = inraGainComposition(in.nRefType, in.nBodyWeight, in.nDailyGain);
    energy(r);
    intakeAndProtein(r);
    mineralsAndVitamins(r);
    return r;
}

RequirementSet inraGrowFinishRequirementSet(const InraGrowFinishResult& r) {
    using C = LimitColumn;
    RequirementSet set;
    auto& rows = set.rows;
    rows.push_back(requirementRow("KMT", "Kg/Gün", C::Fixed, r.nDmi));
    rows.push_back(requirementRow("DM", "%", C::None));
    // The capacity number is the same field in both branches; only its row name and unit change,
    // together with the energy row. Mixing the branches would pair a row with a total left at
    // zero.
    if (r.lHighGain) {
        rows.push_back(requirementRow("UEB", "UEB/Gün", C::Upper, r.nIntakeCapacity));
        rows.push_back(requirementRow("UFV", "UFV/Gün", C::Lower, r.nUfvTotal));
    } else {
        rows.push_back(requirementRow("UEL", "UEL/Gün", C::Upper, r.nIntakeCapacity));
        rows.push_back(requirementRow("UFL", "UFL/Gün", C::Lower, r.nUflTotal));
    }
    rows.push_back(requirementRow("PDI", "PDI/Gün", C::Lower, r.nPdiTotal));
    // No rumen protein balance is computed: the ration is only kept from going below 0.
    rows.push_back(requirementRow("RPB", "g/Gün", C::Lower, 0));
    rows.push_back(requirementRow("CA", "g/Gün", C::Lower, r.nCaTotal));
    rows.push_back(requirementRow("CAABS", "g/Gün", C::Lower, r.nCaAbsorbable));
    rows.push_back(requirementRow("P", "g/Gün", C::Lower, r.nPTotal));
    rows.push_back(requirementRow("PABS", "g/Gün", C::Lower, r.nPAbsorbable));
    rows.push_back(requirementRow("NA", "g/Gün", C::Lower, r.nNa));
    rows.push_back(requirementRow("CL", "g/Gün", C::Lower, r.nCl));
    rows.push_back(requirementRow("K", "g/Gün", C::Lower, r.nK));
    // Magnesium gets one row, for the total; its absorbable amount appears only in the report.
    rows.push_back(requirementRow("MG", "g/Gün", C::Lower, r.nMgTotal));
    rows.push_back(requirementRow("S", "g/Gün", C::Lower, r.nS));
    rows.push_back(requirementRow("VITA", "IU/Gün", C::Lower, r.nVitA));
    rows.push_back(requirementRow("VITD", "IU/Gün", C::Lower, r.nVitD));
    rows.push_back(requirementRow("VITE", "IU/Gün", C::Lower, r.nVitE));
    rows.push_back(requirementRow("EB", "meQ/Gün", C::None));
    rows.push_back(requirementRow("DCAD", "mEq/Gün", C::None));
    set.lines = {
        "TİPİ: GENÇ/BESİ SIĞIRI",
        descriptionLine("YAŞ (Ay): ", r.in.nAgeMonths, 4, 0),
        descriptionLine("CANLI AĞIRLIK (Kg): ", r.in.nBodyWeight, 5, 0),
        descriptionLine("AĞIRLIK ARTIŞI (Kg/Gün): ", r.in.nDailyGain, 5, 3),
    };
    return set;
}

std::string inraGrowFinishReport(const InraGrowFinishResult& r, const std::tm& now) {
    ModelReport out = inraReportStart(now, "GENÇ/BESİ SIĞIRI: ");
    // The caption comes from the inputs and not from the reference table, so the caller has to set
    // it along with nRefType.
    out.left(padRight("REFERANS HAYVAN TİPİ: ", 25) + r.in.cRefCaption, 7);
    inraReportLine(out, "YAŞI:", 37, modelNumber(r.in.nAgeMonths, 6, 2), " (Ay)");
    inraReportLine(out, "CANLI AĞIRLIK: ", 37, modelNumberTrimmed(r.in.nBodyWeight, 6, 2), " (Kg)");
    inraReportLine(out, "AĞIRLIK ARTIŞI:", 37, modelNumber(r.in.nDailyGain, 6, 2), " (Kg/Gün)");
    inraRequirementsHead(out);
    inraNeedLine(out, "KURU MADDE TÜKETİMİ (KMT):", r.nDmi, " (Kg/Gün)");
    // The capacity line says UEB in both energy systems.
    inraNeedLine(out, "TÜKETİM KAPASİTESİ (UEB):", r.nIntakeCapacity, " (UEB/Gün)");
    if (r.lHighGain) {
        inraNeedLine(out, "NET ENERJİ İHTİYACI (UFV):", r.nUfvTotal, " (UFV/Gün)");
        inraNeedLine(out, "ÖNERİLEN ENERJİ MİKTARI (UFV):", r.nUfvRecommended, " (UFV/Gün)");
    } else {
        inraNeedLine(out, "NET ENERJİ İHTİYACI (UFL):", r.nUflTotal, " (UFL/Gün)");
    }
    inraReportLine(out, "METABOLİK PROTEİN İHTİYACI (PDI):", 33, modelNumber(r.nPdiTotal, 10, 2), " (g/Gün)");
    inraMineralLine(out, "KALSİYUM İHTİYACI (Ca):", r.nCaTotal);
    inraMineralLine(out, "KALSİYUM (Emilebilir) İHTİYACI (Ca):", r.nCaAbsorbable);
    inraMineralLine(out, "FOSFOR  İHTİYACI (P):", r.nPTotal);
    inraMineralLine(out, "FOSFOR (Emilebilir) İHTİYACI (P):", r.nPAbsorbable);
    inraSodiumChlorinePotassiumLines(out, r.nNa, r.nCl, r.nK);
    inraMagnesiumLines(out, r.nMgTotal, r.nMgAbsorbable);
    inraMineralLine(out, "SULFUR İHTİYACI (S):", r.nS);
    inraNeedLine(out, "VIT-A İHTİYACI:", r.nVitA, " (IU/Gün)");
    inraNeedLine(out, "VIT-D İHTİYACI :", r.nVitD, " (IU/Gün)");
    inraNeedLine(out, "VIT-E İHTİYACI:", r.nVitE, " (IU/Gün)");
    out.blank().endMark();
    return out.text();
}

// Ties the report file name to the compute, rows and report functions in the order the model
// expects. The static is built once, so every caller gets the same object.
const InraModel<InraGrowFinishInputs, InraGrowFinishResult>& inraGrowFinishModel() {
    static const InraModel<InraGrowFinishInputs, InraGrowFinishResult> model{
        kInraGrowFinishReportFile, computeInraGrowFinish, inraGrowFinishRequirementSet, inraGrowFinishReport};
    return model;
}

}  // namespace navo
