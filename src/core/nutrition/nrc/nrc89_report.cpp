/*
 * Turns a finished NRC 1989 result into one Turkish text report, working only from the result, the
 * report kind and the time it is handed. nrc89Report first settles whether the protein part is
 * wanted, then lets requirementReport and, if so, proteinReport append to the same ModelReport,
 * whose text it returns. The two parts share the duty of closing the report, so the order of the
 * calls and the summary flag belong together: the end mark comes once, from whichever part writes
 * last. Small helpers fix the label columns, number widths and decimals.
 */
#include "core/nutrition/nrc/nrc89_report.h"

#include <string_view>

#include "core/nutrition/model_number.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/nrc/nrc89_rows.h"
#include "core/nutrition/nrc/nrc89_run.h"

namespace navo {

namespace {

// A description line: the label with its value directly behind it.
void describe(ModelReport& out, std::string_view label, double v, unsigned w, unsigned d) {
    out.item(std::string(label) + modelNumber(v, w, d));
}

// An input typed into the dialog's field `item`, with the field's decimals after the `whole` places its
// whole part is given.
void describeField(ModelReport& out, std::string_view label, const Nrc89Inputs& in, double v,
                   std::size_t item, unsigned whole) {
    // The decimals come from the dialog rule of this animal type through a range-checked at(), so
    // an item the type does not have throws std::out_of_range instead of printing with a wrong
    // layout.
    const unsigned d = nrc89FieldDecimals(in.nAnimalType, item);
    // The point and the decimals widen the number: the weight has 2 decimals, so a whole part of 5
    // gives 5 + 2 + 1 = 8 characters, enough for 12345.67. With 0 decimals there is no point and
    // the width stays 5.
    describe(out, label, v, whole + (d > 0 ? d + 1 : 0), d);
}

// A requirement line: the label in 45 characters, the first value, the unit text, the second value.
struct Figure {
    // The total width w counts the point and the d decimals, so {v, 5, 2} has room for values up
    // to 99.99.
    double v;
    unsigned w, d;
};
// The second value is a pointer so that it can be left out: with null the line ends after the unit
// text.
void requirement(ModelReport& out, std::string_view label, Figure first, std::string_view unit,
                 const Figure* second = nullptr) {
    std::string text = reportLabel(label, 45) + modelNumber(first.v, first.w, first.d) + std::string(unit);
    if (second) text += modelNumber(second->v, second->w, second->d);
    out.item(text);
}
// Takes the second value as a Figure so that callers can write it as a braced list, which cannot
// initialise the pointer of the overload above.
void requirement(ModelReport& out, std::string_view label, Figure first, std::string_view unit,
                 Figure second) {
    // The address selects the pointer overload, so this does not call itself. The parameter
    // outlives the call, and the pointer is only read during it.
    requirement(out, label, first, unit, &second);
}

// OUTPUT1, OUTPUT2, OUTPUT3: the head, the animal, its requirements and, for the summary, the end mark.
void requirementReport(ModelReport& out, const Nrc89Result& r, bool summary, const std::tm& now) {
    // These are the inputs as computed, not the dialog's texts, so the description agrees with the
    // requirements printed under it.
    const Nrc89Inputs& in = r.in;
    const auto type = in.nAnimalType;
    // The result keeps the cow's ME and DE in fields of their own. The energy lines below must
    // choose by this flag, or a cow would be shown the fields meant for growing animals and bulls.
    const bool cow = type == Nrc89Animal::Cow;
    out.head(now).blank();
    out.left(type == Nrc89Animal::Growing ? "GÜNLÜK BESİN MADDESİ İHTİYAÇLARI RAPORU"
                                          : "BESİN MADDESİ İHTİYAÇLARI RAPORU",
             5);
    out.section("§ HAYVAN TANIMI");
    out.item(type == Nrc89Animal::Growing ? "TİPİ: GENÇ SIGIR"
             : cow                        ? "TİPİ: GEBE & SÜT VEREN İNEK"
                                          : "TİPİ: ERGİN BOĞA");
    out.blank();
    switch (type) {
        case Nrc89Animal::Growing:
            describe(out, "ENERJİ KONSANTRASYONU (Yed./NRC Tah.): ", in.nEnergyConcRatio, 5, 2);
            describeField(out, "CANLI AĞIRLIK (Kg): ", in, in.nLiveWeight, kNrc89WeightItem, 5);
            describeField(out, "GÜNLÜK CANLI AĞIRLIK ARTIŞI (g): ", in, in.nDailyGain, kNrc89GainItem, 5);
            out.item(nrc89ClassText(in.nSexSizeClass));
            break;
        case Nrc89Animal::Cow:
            describe(out, "ENERJİ KONSANTRASYONU (Yed./NRC Tah.): ", in.nEnergyConcRatio, 5, 2);
            describeField(out, "CANLI AĞIRLIK (Kg): ", in, in.nLiveWeight, kNrc89WeightItem, 5);
            describeField(out, "SÜT ÜRETİMİ (Kg): ", in, in.nMilkYield, kNrc89MilkItem, 5);
            describe(out, "SÜT YAĞ TESTİ (%): ", in.nMilkFat, 5, 2);
            // Inputs read from the dialog hold whole days already, because wholeItem cuts the
            // fraction, so 0 decimals lose nothing.
            describe(out, "GEBELİKTE GÜN SAYISI: ", in.nDaysPregnant, 5, 0);
            describe(out, "LAKTASYON SAYISI: ", in.nParity, 2, 0);
            // Printed for each cow whatever her intake status: outside status 2 the ratio is 1 and
            // the line reads 1.00.
            describe(out, "YEMDE NE_L/İHTİYAÇ NE_L ORANI: ", in.nEnergyCoverRatio, 4, 2);
            describe(out, "LAKTASYONDA AĞIRLIK DEĞİŞİMİ (Kg): ", in.nWeightChange, 6, 3);
            break;
        case Nrc89Animal::Bull:
            describe(out, "ENERJİ KONSANTRASYONU (Yed./NRC Tah.):", in.nEnergyConcRatio, 5, 2);
            describeField(out, "CANLI AĞIRLIK (Kg): ", in, in.nLiveWeight, kNrc89WeightItem, 5);
            break;
    }
    out.section("§ BESİN MADDESİ İHTİYAÇLARI");

    constexpr std::string_view kMcal = " Mcal & Mcal/Kg ";
    constexpr std::string_view kGrams = " g & %KM ";
    requirement(out, "KURU MADDE TÜKETİMİ (KMT):", {r.nDmIntake, 5, 2}, " Kg & %C.A. ",
                {r.nDmIntakePercentBw, 5, 2});
    requirement(out, "TOPLAM SİND. BESİN MADDELERİ (TSBM):", {r.nTdnRequired, 5, 2}, " Kg & %KM ",
                {r.nTdnPercentDm, 5, 2});
    // DE and ME get 6 characters where the net energies get 5, so an amount of 100 Mcal or more,
    // such as 123.45, still fits.
    requirement(out, "SİNDİRİLEBİLİR ENERJİ (SE):", {cow ? r.nDeRequiredCow : r.nDeRequired, 6, 2}, kMcal,
                {cow ? r.nDeDensityCow : r.nDeDensity, 5, 2});
    // One NEL figure serves the cow, while the other animals have maintenance and gain stated
    // apart, so she gets one net energy line and they get two.
    if (cow) {
        requirement(out, "NET ENERJİ LAKTASYON (NE_L):", {r.nNelRequired, 5, 2}, kMcal,
                    {r.nNelDensity, 5, 2});
    } else {
        requirement(out, "NET ENERJİ YAŞAMA (NE_Y):", {r.nNemRequired, 5, 2}, kMcal, {r.nNemDensity, 5, 2});
        // A bull gets this line too. Nrc89Result describes only a density of NEg for him, and the
        // amount field defaults to 0. nrc89Rows, in contrast, leaves his gain row out.
        requirement(out, "NET ENERJİ KAZANÇ (NE_K):", {r.nNegRequired, 5, 2}, kMcal, {r.nNegDensity, 5, 2});
    }
    requirement(out, "METABOLİK ENERJİ (ME_RU):", {cow ? r.nMeRequiredCow : r.nMeRequired, 6, 2}, kMcal,
                {cow ? r.nMeDensityCow : r.nMeDensity, 5, 2});
    // The result holds fibre only in kg/d, so the two fibre lines have no second figure.
    requirement(out, "ASİT DETERJAN SELÜLOZ (ADF):", {r.nAdfRequired, 5, 2}, " Kg/Gün");
    requirement(out, "NÖTR DETERJAN SELÜLOZ (NDF):", {r.nNdfRequired, 5, 2}, " Kg/Gün");
    // Protein amounts are whole grams and their shares have 2 decimals: 3000 g in 20 kg of dry
    // matter is 15.00 %.
    requirement(out, "HAM PROTEİN (HP):", {r.nCpRequired, 5, 0}, kGrams, {r.nCpPercentDm, 5, 2});
    requirement(out, "RUMENDE PARÇALANAN PROTEİN (RDP):", {r.nRdpRequired, 5, 0}, kGrams,
                {r.nRdpPercentDm, 5, 2});
    requirement(out, "RUMENDE PARÇALANMAYAN PROTEİN (RUP):", {r.nRupRequired, 5, 0}, kGrams,
                {r.nRupPercentDm, 5, 2});
    requirement(out, "PROTEİN TÜKETİMİ (PT):", {r.nProteinIntake, 5, 0}, kGrams,
                {r.nProteinIntakePercentDm, 5, 2});
    // Minerals are small shares of the dry matter, hence the third decimal: 95 g in 20 kg is 0.475
    // %, which 2 decimals would round.
    requirement(out, "KALSİYUM (Ca):", {r.nCaRequired, 5, 1}, kGrams, {r.nCaPercentDm, 5, 3});
    requirement(out, "FOSFOR (P):", {r.nPRequired, 5, 1}, kGrams, {r.nPPercentDm, 5, 3});
    requirement(out, "VİTAMİN A:", {r.nVitARequired, 6, 0}, " IU & IU/Kg ", {r.nVitAPerKgDm, 5, 0});
    requirement(out, "VİTAMİN D:", {r.nVitDRequired, 6, 0}, " IU & IU/Kg ", {r.nVitDPerKgDm, 5, 0});
    // With no amount to print, the label column is widened to keep the share under those of the
    // gram lines: 45 + 5 for the amount + 9 for the unit text is 59, and so is 54 + 5 here.
    out.item(reportLabel("RUP/PT:", 54) + " %PT " + modelNumber(r.nRupShareOfIntake, 5, 2));
    // A detailed report goes on after this point, so its end mark is left to proteinReport.
    if (summary) out.blank().endMark();
}

// A line of the protein balance: an amount in grams, N(5,0) and " g" after its label in 50 characters,
// or, where `ratioWidth` is set, a share of the protein intake, "% " and N(5,2) after its label in that
// many characters. A line without a label is blank.
struct ProteinLine {
    // The defaults let the table stay short: {} is a blank line, a label with a value is a gram
    // line, and a third entry turns the value into a share.
    std::string_view label;
    double value = 0;
    std::size_t ratioWidth = 0;
};

// OUTPUT4: the absorbed-protein balance line by line, ending with the end mark.
void proteinReport(ModelReport& out, const Nrc89Result& r) {
    // The table order is the print order, and a value may stand in more than one group, as
    // nAbsMaintenanceProtein does. Adding a line needs only an entry here.
    const ProteinLine lines[] = {
        {},
        {"EMİLEN YÜZEY PROTEİNİ:", r.nAbsScurfProtein},
        {"EMİLEN İDRAR PROTEİNİ:", r.nAbsUrinaryProtein},
        {"EMİLEN YAŞAMA PAYI PROTEİNİ:", r.nAbsMaintenanceProtein},
        {"EMİLEN METABOLİK FECAL PROTEİN:", r.nMetabolicFecalProtein},
        {"EMİLEN LAKTASYON PROTEİNİ:", r.nAbsLactationProtein},
        {"EMİLEN GEBELİK (Conceptus) PROTEİNİ:", r.nAbsPregnancyProtein},
        {"EMİLEN FARK (Difference) PROTEİNİ:", r.nWeightChangeProtein},
        {"EMİLEN TUTULAN (Retained) PROTEİN:", r.nAbsGrowthProtein},
        {"EMİLEN İHTİYAÇ (Required) PROTEİNİ:", r.nAbsProteinRequired},
        {},
        {"RUMENDE MEVCUT PROTEİN:", r.nRumenAvailableProtein},
        {"BAKTERİYAL HAM PROTEİN: ", r.nBactCrudeProtein},
        {"NÜKLEİK HAM PROTEİN:", r.nNucleicProtein},
        {"BAKTERİYAL GERÇEK PROTEİN:", r.nBactTrueProtein},
        {"SİNDİRİLEBİLİR BAKTERİYEL PROTEİN:", r.nDigestibleBactProtein},
        {"SİNDİRİLEBİLİR PARÇALANMAYAN PROTEİN:", r.nDigestibleRupRequired},
        {"RUMENDE PARÇALANMAYAN PROTEİN:", r.nRupRequired},
        {"RUMENDE PARÇALANAN PROTEİN:", r.nRdpRequired},
        {"PROTEİN TÜKETİMİ:", r.nProteinIntake},
        {"EMİLEN PROTEİN/PROTEİN TÜKETİMİ:", r.nAbsToIntakePercent, 50},
        {},
        {"DÖKÜNTÜ (Scurf) PROTEİN:", r.nScurfProtein},
        {"RUMEN INFLUX PROTEİN:", r.nRumenInfluxProtein},
        {"RUMEN EFFLUX PROTEİN:", r.nRumenEffluxProtein},
        {"SİNDİRİLEBİLİR NÜKLEİK PROTEİN:", r.nDigestibleNucleicProtein},
        {"EMİLEN YAŞAMA PAYI PROTEİNİ:", r.nAbsMaintenanceProtein},
        {"LAKTASYON PROTEİN ARTIŞI:", r.nLactationProteinExcess},
        {"GEBELİK PROTEİN ARTIŞI:", r.nPregnancyProteinExcess},
        {"TUTULAN PROTEİN ARTIŞI:", r.nGrowthProteinExcess},
        {"İDRAR PROTEİNİ:", r.nUrinaryProtein},
        {},
        {"SİNDİRİLMEYEN BAKTERİYEL PROTEİN:", r.nUndigestedBactProtein},
        {"SİNDİRİLMEYEN NÜKLEİK PROTEİN:", r.nUndigestedNucleicProtein},
        {"SİNDİRİLMEYEN UIP PROTEİN:", r.nUndigestedRup},
        {"EMİLEN METABOLİK FECAL PROTEİN:", r.nMetabolicFecalProtein},
        {"FECAL PROTEİN:", r.nFecalProtein},
        {},
        {"NET SÜT PROTEİNİ:", r.nNetMilkProtein},
        {"NET GEBELİK PROTEİNİ:", r.nNetPregnancyProtein},
        {"NET FARK (Difference) PROTEİNİ:", r.nWeightChangeProtein},
        {"NET TUTULAN PROTEİN:", r.nNetGrowthProtein},
        {},
        {"NET SÜT PROTEİNİ/PROTEİN TÜKETİMİ:", r.nNetMilkToIntakePercent, 51},
        {"NET GEBELİK PROTEİNİ/PROTEİN TÜKETİMİ:", r.nNetPregnancyToIntakePercent, 51},
        {"EMİLEN FARK (Difference) PROTEİNİ/PROTEİN TÜKETİMİ:", r.nWeightChangeToIntakePercent, 51},
        {"TUTULAN NET PROTEİN/PROTEİN TÜKETİMİ:", r.nNetGrowthToIntakePercent, 51},
        {"DÖKÜNTÜ (Scurf) PROTEİN/PROTEİN TÜKETİMİ:", r.nScurfToIntakePercent, 51},
        {"İDRAR PROTEİNİ/PROTEİN TÜKETİMİ:", r.nUrinaryToIntakePercent, 51},
        {"FECAL PROTEİN/PROTEİN TÜKETİMİ:", r.nFecalToIntakePercent, 51},
        {},
        {"İNCE BARSAKTA HAM PROTEİN (NRC Tahmini):", r.nIntestinalCrudeProteinNrc},
        {"İNCE BARSAKTA GERÇEK PROTEİN (NRC Tahmini):", r.nIntestinalTrueProteinNrc},
        {"İNCE BARSAKTA BEKLENEN GERÇEK PROTEİN (TAMMINGA):", r.nIntestinalProteinTamminga},
        {"İNCE BARSAKTA BEKLENEN HAM PROTEİN (ROHR):", r.nIntestinalProteinRohr},
        {"İNCE BARSAKTA BEKLENEN HAM PROTEİN (JOURNET):", r.nIntestinalProteinJournet},
        {"İNCE BARSAKTA BEKLENEN HAM PROTEİN (VERİTE):", r.nIntestinalProteinVerite},
    };
    for (const ProteinLine& line : lines) {
        // The empty label is tested first because a blank entry also has ratioWidth 0 and would
        // otherwise print as 0 g.
        if (line.label.empty())
            out.blank();
        else if (line.ratioWidth > 0)
            out.item(reportLabel(line.label, line.ratioWidth) + "% " + modelNumber(line.value, 5, 2));
        else
            out.item(reportLabel(line.label, 50) + modelNumber(line.value, 5, 0) + " g");
    }
    out.blank().endMark();
}

}  // namespace

std::string nrc89Report(const Nrc89Result& r, Nrc89ReportKind kind, const std::tm& now) {
    // Asking for the detailed kind is not enough: a bull falls back to the summary here, so
    // callers need not check the animal type.
    const bool detailed = kind == Nrc89ReportKind::Detailed && r.in.nAnimalType != Nrc89Animal::Bull;
    ModelReport out;
    // The flag is the exact opposite of the condition below. If the two parted, the report would
    // end with two end marks or none.
    requirementReport(out, r, !detailed, now);
    if (detailed) proteinReport(out, r);
    return out.text();
}

}  // namespace navo
