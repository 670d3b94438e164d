#include "core/nutrition/nrc/nrc2001_evaluation_report.h"

#include <cstdio>

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_report.h"

namespace navo {

namespace {

using enum Nrc2001Animal;

// Cell (row, column) of the energy and protein table; a cell the evaluation left unset prints 0.
double evalCell(const Nrc2001Evaluation& e, int row, int column) {
    return dietEvalCell(e.aDietEval, row, column).value_or(0);
}

// The balance table's five columns after a 15-character label.
std::string balanceRow(std::string_view label, double energy, double mp,
                       const std::array<double, 3>& minerals, char afterMineral = ' ') {
    std::string row = reportLabel(label, 15) + " " + reportNumberCell(energy, 6, 1, 11) + " " +
                      reportNumberCell(mp, 7, 1, 11);
    for (std::size_t i = 0; i < minerals.size(); ++i) {
        row += i == 0 ? " " : std::string(1, afterMineral);
        row += reportNumberCell(minerals[i], 6, 1, 11);
    }
    if (afterMineral != ' ') row += afterMineral;
    return row;
}

// Ca, P and K (rows 1, 2 and 5) of one slot of the mineral table.
template <typename Slot>
std::array<double, 3> caPK(const Nrc2001Evaluation& e, Slot slot) {
    return {e.aMineralRows[0].*slot, e.aMineralRows[1].*slot, e.aMineralRows[4].*slot};
}

void writeRationTable(ModelReport& r, const Nrc2001Evaluation& e) {
    r.textLine("Rasyon Özeti");
    const std::string header = reportCentred("Yem Maddesi Adı", 35) + " " + reportCentred("KM, Kg/Gün", 12) +
                               " " + reportCentred("HK, Kg/Gün", 12) + " " + reportCentred("%, KM", 12) +
                               " " + "Maliyet, Krş";
    const std::string rule(utf8CharCount(header), '-');
    r.wideLine(rule, 90).wideLine(header, 90).wideLine(rule, 90);
    double totalDm = 0, totalFed = 0, totalShare = 0, totalCost = 0;
    for (const Nrc2001Feed& f : e.aRation) {
        totalDm += f.KGDM;
        // A feed without dry matter has no as-fed amount instead of a division by zero.
        double fed = f.DM == 0 ? 0 : f.KGDM / (f.DM / 100);
        totalFed += fed;
        fed = MROUND(fed, 3);
        double cost = fed * f.PRICE;
        totalCost += cost;
        cost = MROUND(cost, 3);
        const double share = e.DMI > 0 ? MROUND(f.KGDM / e.DMI * 100, 2) : 0;
        totalShare += share;
        r.wideLine(reportLabel(f.FEEDNAME, 35) + " " + reportNumberCell(f.KGDM, 12, 3, 12) + " " +
                       reportNumberCell(fed, 7, 3, 12) + " " + reportNumberCell(share, 12, 2, 12) + " " +
                       reportNumberCell(cost, 12, 2, 12),
                   90);
    }
    r.wideLine(rule, 90);
    r.wideLine(reportLabel("Toplam:", 35) + " " + reportNumberCell(MROUND(totalDm, 3), 12, 3, 12) + " " +
                   reportNumberCell(MROUND(totalFed, 3), 12, 3, 12) + " " +
                   reportNumberCell(MROUND(totalShare, 2), 12, 2, 12) + " " +
                   reportNumberCell(MROUND(totalCost, 3), 12, 2, 12),
               90);
    r.wideLine(rule, 90).textBlank().endMarker();
}

}  // namespace

std::string nrc2001EvaluationHeader(const std::tm& now) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "Tarih: %02d/%02d/%04d Saat: %02d:%02d:%02d", now.tm_mday,
                  now.tm_mon + 1, now.tm_year + 1900, now.tm_hour, now.tm_min, now.tm_sec);
    ModelReport r(kNrc2001ReportWidth);
    r.blank()
        .centred("NAVO_Qvz S 2.7 - NRC-2001 SÜT SIĞIRCILIĞI RASYON DEĞERLENDİRME MODÜLÜ")
        .centred(stamp)
        .blank();
    return r.text();
}

std::string REPORTSUM(const Nrc2001Evaluation& e, std::span<const std::string> aAnimalDescLines) {
    const Nrc2001Animal type = e.animal.AnimalType;
    const bool heifer = type == ReplacementHeifer;
    const auto& one = e.dietEvalOne;
    const auto& two = e.dietEvalTwo;
    ModelReport r(kNrc2001ReportWidth);

    r.title("ÖZET RAPOR:");
    if (!aAnimalDescLines.empty()) {
        r.heading("Hayvan Tanımı:");
        for (const std::string& line : aAnimalDescLines) r.textLine(line);
    }
    r.textBlank();

    r.textLine("Rasyon Besin Dengesi:");
    std::string header = std::string(16, ' ') + reportCentred(heifer ? "ME" : "NEL", 11);
    for (const char* column : {"MP", "Ca", "P", "K"}) header += " " + reportCentred(column, 11);
    const std::string rule(utf8CharCount(header), '-');
    r.wideLine(rule, 80).wideLine(header, 80);
    r.raw("     " + reportLabel("İhitiyaçlar", 15) + " " + padRight(std::string(rule.size() - 16, '-'), 65));
    std::string units = std::string(16, ' ') + reportCentred("Mcal/gün", 11);
    for (int i = 0; i < 4; ++i) units += " " + reportCentred("g/gün", 11);
    r.wideLine(units, 80).wideLine(rule, 80);
    using S = Nrc2001MineralSlots;
    r.wideLine(balanceRow("Yaşama payı", evalCell(e, 2, 3), evalCell(e, 5, 3), caPK(e, &S::MaintTotal)), 80);
    r.wideLine(balanceRow("Gebelik", evalCell(e, 2, 4), evalCell(e, 5, 4), caPK(e, &S::PregReq)), 80);
    r.wideLine(balanceRow("Laktasyon", evalCell(e, 2, 5), evalCell(e, 5, 5), caPK(e, &S::LactReq)), 80);
    r.wideLine(balanceRow("Büyüme", evalCell(e, 2, 6), evalCell(e, 5, 6), caPK(e, &S::GrowthReq)), 80);
    r.wideLine(rule, 80);
    const auto required = caPK(e, &S::ReqTotal);
    const auto absorbed = caPK(e, &S::AbsSupply);
    const double mpSupply = MROUND(1000 * e.aminoAcids.MP_Feed + e.aminoAcids.MP_Bact + e.supply.MPEndo, 1);
    r.wideLine(balanceRow("Top. İhtiyaçlar", evalCell(e, 2, 8), evalCell(e, 5, 8), required), 80);
    r.wideLine(balanceRow("Top. Sağlanan", evalCell(e, 1, 8), mpSupply, absorbed, '*'), 80);
    r.wideLine(rule, 80);
    r.wideLine(balanceRow("Denge...", evalCell(e, 3, 8), one.MPBal,
                          {absorbed[0] - required[0], absorbed[1] - required[1], absorbed[2] - required[2]}),
               80);
    r.wideLine(rule, 80);
    r.textLine("* Sağlanan bu mineraller, toplam emilebilir miktarlardır.").textBlank();

    r.heading("Hayvan Performansı");
    r.textLine(reportValue("Aktüel KMT (Kg/gün): ", one.EvalDMIActual, 4, 1));
    r.textLine(reportValue("Tahmin edilen KMT (Kg/gün): ", one.EvalDMIPred, 4, 1)).textBlank();
    const auto value = [&r](std::string_view label, double v) { r.textLine(reportValue(label, v, 5, 1)); };
    if (heifer) {
        value("ME ile sağlanabilir OAA (fetüs'le, Kg/gün): ", e.growth.nMeAllowableGainPreg);
        value("ME ile sağlanabilir OAA (fetüs'süz, Kg/gün): ", e.growth.nMeAllowableGain);
        r.textBlank();
        value("MP ile sağlanabilir OAA (fetüs'le, Kg/gün): ", one.MPAllowGainConc);
        value("MP ile sağlanabilir OAA (fetüs'süz, Kg/gün): ", one.MPAllowGain);
        r.textBlank();
        value("Hedef OAA (fetüs'süz, Kg/gün): ", two.EvalADG);
        value("Hedef OAA (fetüs'le, Kg/gün): ", two.EvalADGConc);
        r.textBlank().textLine(two.BCSChangeText).textBlank();
        value("KMT/Yaşama Payı KMT Oranı: ", e.energy.IntakeMult);
    } else if (type == DryCow) {
        value("Hedef OAA (fetüs'süz, Kg/gün): ", two.EvalADG);
        value("Hedef OAA (Fetüs'le, Kg/gün): ", two.EvalADGConc);
        r.textBlank();
        value("KMT/Yaşama Payı KMT Oranı: ", e.energy.IntakeMult);
        r.textBlank();
        value("Rezerv nedeniyle ağırlık değişimi (Kg/gün): ", two.EnergyWtChange);
        r.textBlank();
        value("Bir KS artışı için gün sayısı: ", e.reserves.DaysPerBCS);
    } else if (type == LactatingCow) {
        value("NEl ile üretilebilir süt miktarı (Kg/gün): ", two.EnergyAllowMilk);
        value("MP ile üretilebilir süt miktarı (Kg/gün): ", two.MPAllowMilk);
        r.textBlank();
        value("Üretilen süt miktarı (Kg/gün): ", e.animal.MilkYield);
        r.textBlank().textLine(two.BCSChangeText).textBlank();
        value("Rezerv nedeniyle ağırlık değişimi (Kg/gün): ", two.EnergyWtChange);
    }
    r.textBlank();

    r.heading("Protein Değerleri");
    const auto protein = [&r](std::string_view label, double v) { r.textLine(reportValue(label, v, 7, 1)); };
    protein("RDP ihtiyacı (g/gün): ", one.RDPReq);
    protein("RDP sağlanan (g/gün): ", one.RDPSup);
    protein("RDP dengesi (g/gün): ", one.RDPBal);
    r.textBlank();
    protein("RUP ihtiyacı (g/gün): ", one.RUPReq);
    protein("RUP sağlanan (g/gün): ", one.RUPSup);
    protein("RUP dengesi (g/gün): ", one.RUPBal);
    r.textBlank();
    protein("MP - Bakteriyel (g/gün): ", e.aminoAcids.MP_Bact);
    protein("MP - RUP (g/gün): ", 1000 * e.aminoAcids.MP_Feed);
    protein("MP - Endojen (g/gün): ", e.supply.MPEndo);
    r.textBlank();
    protein("HP - Rasyon (% KM): ", 100 * one.CPFrac);
    protein("HP - RDP (% HP): ", 100 * one.RDPFracCP);
    protein("HP - RUP (% HP): ", 100 * one.RUPFracCP);
    r.textBlank();

    // The section runs only on a ration with dry matter, so the actual intake divides safely; a zero
    // is still guarded so that a caller's empty state cannot fault.
    const double dmi = one.EvalDMIActual;
    const auto perDmi = [dmi](double v) { return dmi != 0 ? v / dmi : 0.0; };
    const auto conc = [&r](std::string_view label, double v) { r.textLine(reportValue(label, v, 5, 2)); };
    r.heading("Rasyon Konsantrasyonu");
    conc("NDF (% KM): ", 100 * two.NDFFrac);
    conc("Kaba yem NDF (% KM): ", perDmi(two.ForageNDF) * 100);
    conc("ADF (% KM): ", 100 * two.ADFFrac);
    conc("NFC (% KM): ", perDmi(e.energy.NFCIntake) * 100);
    conc("TDN1x (% KM): ", 100 * e.supply.DietTDN);
    conc("ME (Mcal/Kg KM): ", two.MEDensity);
    conc("NEL (Mcal/Kg KM): ", two.NELDensity);
    conc("NEg (Mcal/Kg KM): ", two.NEGDensity);
    conc("Ca (% KM): ", perDmi(e.aMineralRows[0].DietSupply) / 10);
    conc("P (% KM): ", perDmi(e.aMineralRows[1].DietSupply) / 10);
    conc("HY (% KM): ", e.energy.DietEE);
    r.textLine(reportValue("Katyon-Anyon dengesi (mEQ/Kg): ", two.DietDCAD, 7, 1)).textBlank();

    r.heading("Hedef Rasyon Konsantrasyonu:");
    conc(heifer ? "ME (Mcal/Kg): " : "NEL (Mcal/Kg): ", two.ReqEnergyDensity);
    conc("MP (g/Kg): ", two.ReqMPDensity);
    conc("Ca (g/Kg): ", two.ReqCaDensity);
    conc("P (g/Kg): ", two.ReqPDensity);
    r.textBlank();

    writeRationTable(r, e);
    return r.text();
}

}  // namespace navo
