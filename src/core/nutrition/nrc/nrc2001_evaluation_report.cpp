#include "core/nutrition/nrc/nrc2001_evaluation_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/common/number_cell_text.h"
#include "core/common/rounded_shares.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/nrc/nrc2001_report.h"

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

// A table's heads between two rules of "-" as long as `heads`, as wide lines of `width`. Returns the
// rule, for the lines that close the table.
std::string ruledHeads(ModelReport& r, const std::string& heads, std::size_t width) {
    std::string rule(utf8CharCount(heads), '-');
    r.wideLine(rule, width).wideLine(heads, width).wideLine(rule, width);
    return rule;
}

void writeRationTable(ModelReport& r, const Nrc2001Evaluation& e) {
    r.textLine("Rasyon Özeti");
    const std::string header = reportCentred("Yem Maddesi Adı", 35) + " " + reportCentred("KM, Kg/Gün", 12) +
                               " " + reportCentred("HK, Kg/Gün", 12) + " " + reportCentred("%, KM", 12) +
                               " " + "Maliyet, Krş";
    const std::string rule = ruledHeads(r, header, 90);
    double totalDm = 0, totalFed = 0, totalShare = 0, totalCost = 0;
    // The shares of the intake rounded together, so that the column adds up to 100.00.
    std::vector<double> dryMatter;
    for (const Nrc2001Feed& f : e.aRation) dryMatter.push_back(f.KGDM);
    const std::vector<double> shares =
        e.DMI > 0 ? sharesOfWhole(dryMatter, e.DMI, 100, 2) : std::vector<double>(dryMatter.size());
    for (std::size_t i = 0; i < e.aRation.size(); ++i) {
        const Nrc2001Feed& f = e.aRation[i];
        totalDm += f.KGDM;
        // A feed without dry matter has no as-fed amount instead of a division by zero.
        double fed = f.DM == 0 ? 0 : f.KGDM / (f.DM / 100);
        totalFed += fed;
        fed = MROUND(fed, 3);
        double cost = fed * f.PRICE;
        totalCost += cost;
        cost = MROUND(cost, 3);
        const double share = shares[i];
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

// Element `i` of a per-feed list, 0 where the list has none (a young calf's evaluation fills none).
double at(const std::vector<double>& list, std::size_t i) {
    return i < list.size() ? list[i] : 0;
}

// A number cell of the supply tables: one blank, then the number right-aligned in 8.
std::string supplyCell(double value, unsigned width, unsigned decimals) {
    return " " + reportNumberCell(value, width, decimals, 8);
}

// Column titles or units of the supply tables: 30 blanks, then each text centred in 8, a blank before
// each but where `joined` marks the column.
std::string supplyHeads(std::initializer_list<const char*> texts, std::size_t joined = 0) {
    std::string line(30, ' ');
    std::size_t column = 0;
    for (const char* t : texts) {
        ++column;
        if (column != joined) line += ' ';
        line += reportCentred(t, 8);
    }
    return line;
}

// The animal type as the evaluation form names it to the user; sample files keep the English key.
const char* animalTypeName(Nrc2001Animal type) {
    switch (type) {
        case YoungCalf:
            return "Buzağı/Dana";
        case ReplacementHeifer:
            return "Damızlık Düve";
        case LactatingCow:
            return "Süt Veren İnek";
        case DryCow:
            return "Kurudaki İnek";
    }
    return "";
}

// The figure of a value the model could not give: a dash in place of the number.
constexpr std::string_view kNoFigure = "—";

// A gain the ration allows, or an amount it leaves for growth, as a value line: below 0 the ration
// leaves nothing for growth (a calf whose energy does not even meet maintenance, an intake below what
// maintenance needs), and the line says "yok" rather than print a negative gain or amount.
std::string availableValue(std::string_view label, double value, unsigned width, unsigned decimals) {
    return value < 0 ? std::string(label) + padLeft("yok", width)
                     : reportValue(label, value, width, decimals);
}

// The days one condition score takes at the day's energy balance, as a value line: unsigned, the
// label saying "artış" while the balance is 0 or more and "azalış" below it, as the summary's line of
// the same days does. Where no score is reached (a heifer, a balance of 0, or no score left in that
// direction) the days are a dash. `gain` and `loss` are the two labels.
std::string bcsDaysValue(const Nrc2001Evaluation& e, std::string_view gain, std::string_view loss,
                         unsigned width, unsigned decimals) {
    const std::string_view label = evalCell(e, 3, 8) < 0 ? loss : gain;
    const double days = std::abs(e.reserves.DaysPerBCS);
    return days == 0 ? std::string(label) + padLeft(kNoFigure, width)
                     : reportValue(label, days, width, decimals);
}

// The animal named by the first description line, without the "Tipi:" it opens with.
std::string animalTypeOfDescription(std::span<const std::string> aAnimalDescLines) {
    if (aAnimalDescLines.empty()) return {};
    std::string_view line = aAnimalDescLines.front();
    if (line.starts_with("Tipi:")) line = trimBlanks(line.substr(5));
    return std::string(line);
}

// A target age as months and, in brackets, whole days, right-aligned in 18.
std::string ageCell(double months) {
    const double days = MROUND(months * 30.417, 0);
    return padLeft(numberText(months, 3, 0) + " (" + numberText(days, 4, 0) + ")", 18);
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

namespace {

// The summary's nutrient balance: energy, MP, Ca, P and K required by purpose, supplied and the balance.
void summaryBalance(ModelReport& r, const Nrc2001Evaluation& e) {
    const bool heifer = e.animal.AnimalType == ReplacementHeifer;
    const auto& one = e.dietEvalOne;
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
}

// The summary's animal performance: intakes, and the gain, milk and reserves the diet allows.
void summaryPerformance(ModelReport& r, const Nrc2001Evaluation& e) {
    const Nrc2001Animal type = e.animal.AnimalType;
    const auto& one = e.dietEvalOne;
    const auto& two = e.dietEvalTwo;
    r.heading("Hayvan Performansı");
    // The prediction for the most milk and fat the dialog takes passes 100 kg, and the window's intake
    // estimate sets the ration to it: both intakes take a field wide enough.
    r.textValue("Aktüel KMT (Kg/gün): ", one.EvalDMIActual, 6, 1);
    r.textValue("Tahmin edilen KMT (Kg/gün): ", one.EvalDMIPred, 6, 1).textBlank();
    const auto value = [&r](std::string_view label, double v) { r.textValue(label, v, 5, 1); };
    const auto allowed = [&r](std::string_view label, double v) {
        r.textLine(availableValue(label, v, 5, 1));
    };
    if (type == ReplacementHeifer) {
        allowed("ME ile sağlanabilir OAA (fetüs'le, Kg/gün): ", e.growth.nMeAllowableGainPreg);
        allowed("ME ile sağlanabilir OAA (fetüs'süz, Kg/gün): ", e.growth.nMeAllowableGain);
        r.textBlank();
        allowed("MP ile sağlanabilir OAA (fetüs'le, Kg/gün): ", one.MPAllowGainConc);
        allowed("MP ile sağlanabilir OAA (fetüs'süz, Kg/gün): ", one.MPAllowGain);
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
        // Whole days, as every other line of days; they pass 1000 near a balanced ration.
        r.textLine(
            bcsDaysValue(e, "Bir KS artışı için gün sayısı: ", "Bir KS azalışı için gün sayısı: ", 7, 0));
    } else if (type == LactatingCow) {
        value("NEl ile üretilebilir süt miktarı (Kg/gün): ", two.EnergyAllowMilk);
        value("MP ile üretilebilir süt miktarı (Kg/gün): ", two.MPAllowMilk);
        r.textBlank();
        value("Üretilen süt miktarı (Kg/gün): ", e.animal.MilkYield);
        r.textBlank().textLine(two.BCSChangeText).textBlank();
        value("Rezerv nedeniyle ağırlık değişimi (Kg/gün): ", two.EnergyWtChange);
    }
    r.textBlank();
}

// The summary's protein values: RDP, RUP, the sources of MP and the protein fractions.
void summaryProtein(ModelReport& r, const Nrc2001Evaluation& e) {
    const auto& one = e.dietEvalOne;
    r.heading("Protein Değerleri");
    const auto protein = [&r](std::string_view label, double v) { r.textValue(label, v, 7, 1); };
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
}

// The summary's diet concentrations, actual and targeted.
void summaryConcentrations(ModelReport& r, const Nrc2001Evaluation& e) {
    const bool heifer = e.animal.AnimalType == ReplacementHeifer;
    const auto& one = e.dietEvalOne;
    const auto& two = e.dietEvalTwo;
    // The section runs only on a ration with dry matter, so the actual intake divides safely; a zero
    // is still guarded so that a caller's empty state cannot fault.
    const double dmi = one.EvalDMIActual;
    const auto perDmi = [dmi](double v) { return dmi != 0 ? v / dmi : 0.0; };
    const auto conc = [&r](std::string_view label, double v) { r.textValue(label, v, 5, 2); };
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
    r.textValue("Katyon-Anyon dengesi (mEQ/Kg): ", two.DietDCAD, 7, 1).textBlank();

    r.heading("Hedef Rasyon Konsantrasyonu:");
    conc(heifer ? "ME (Mcal/Kg): " : "NEL (Mcal/Kg): ", two.ReqEnergyDensity);
    // A ration's required MP density reaches 100 g/kg and more: one place wider than the other densities.
    r.textValue("MP (g/Kg): ", two.ReqMPDensity, 6, 2);
    conc("Ca (g/Kg): ", two.ReqCaDensity);
    conc("P (g/Kg): ", two.ReqPDensity);
    r.textBlank();
}

}  // namespace

std::string REPORTSUM(const Nrc2001Evaluation& e, std::span<const std::string> aAnimalDescLines) {
    ModelReport r(kNrc2001ReportWidth);
    r.title("ÖZET RAPOR:");
    if (!aAnimalDescLines.empty()) {
        r.heading("Hayvan Tanımı:");
        for (const std::string& line : aAnimalDescLines) r.textLine(line);
    }
    r.textBlank();
    summaryBalance(r, e);
    summaryPerformance(r, e);
    summaryProtein(r, e);
    summaryConcentrations(r, e);
    writeRationTable(r, e);
    return r.text();
}

std::string REPORTENANDPRSUPPLY(const Nrc2001Evaluation& e) {
    const auto& s = e.supply;
    // A young calf's evaluation computes no supply per feed, so its tables have no feed rows.
    const std::size_t feeds = e.animal.AnimalType == YoungCalf ? 0 : e.aRation.size();
    ModelReport r(kNrc2001ReportWidth);
    r.textLine("ENERJİ VE PROTEİN TAKVİYESİ:").textBlank();

    const std::string heads1 =
        supplyHeads({"KMT", "TDN", "ME", "NEl", "NEk", "HP", "RUP", "RDP", "NDF", "MHP*"}, 8);
    const std::string units1 = supplyHeads(
        {"Kg/gün", "g/gün", "Mcal/gün", "Mcal/gün", "Mcal/gün", "g/gün", "g/gün", "g/gün", "Kg/gün", "g/gün"},
        9);
    const std::string rule1(utf8CharCount(heads1) + 1, '-');
    r.wideLine(rule1, 150).wideLine(heads1, 150);
    r.wideLine(reportCentred("Yem Maddesi Adı", 30) + std::string(rule1.size() - 30, '-'), 150);
    r.wideLine(units1, 150).wideLine(rule1, 150);
    for (std::size_t i = 0; i < feeds; ++i) {
        const Nrc2001Feed& f = e.aRation[i];
        r.wideLine(reportLabel(f.FEEDNAME, 30) + supplyCell(at(s.aDMI, i), 6, 2) +
                       supplyCell(at(s.aTDN, i), 8, 1) + supplyCell(f.MENG * f.KGDM, 6, 2) +
                       supplyCell(f.NEL * f.KGDM, 6, 2) + supplyCell(f.NEG * f.KGDM, 6, 2) +
                       supplyCell(at(s.aCP, i), 7, 1) + supplyCell(at(s.aRUP, i) * 1000, 7, 1) +
                       supplyCell(at(s.aRDP, i) * 1000, 7, 1) + supplyCell(at(s.aNDF, i), 5, 2) +
                       reportCentred("-", 8),
                   150);
    }
    r.wideLine(rule1, 150);
    // The energy totals of a high-yielding cow pass 100 Mcal: they take the places of the feeds' cells.
    // The intake and the TDN of the largest ration the intake estimate sets (above 100 kg DM) fill
    // their cells.
    r.wideLine(reportLabel("Toplam:", 30) + supplyCell(s.SumDMI, 6, 2) + supplyCell(s.SumTDN, 8, 1) +
                   supplyCell(e.energy.MEIntake, 6, 2) + supplyCell(e.energy.NELIntake, 6, 2) +
                   supplyCell(e.energy.NEgIntake, 6, 2) + supplyCell(s.SumCP, 7, 1) +
                   supplyCell(s.SumRUP * 1000, 7, 1) + supplyCell(s.SumRDP * 1000, 7, 1) +
                   supplyCell(s.SumNDF, 5, 2) + supplyCell(s.MCP, 7, 1),
               150);
    r.wideLine(rule1, 150).wideLine("* MHP: Mikrobial Ham Protein", 80).wideBlank(150);

    const std::string heads2 = supplyHeads({"ME", "NEl", "NEk", "Kp"});
    const std::string units2 = supplyHeads({"Mcal/gün", "Mcal/gün", "Mcal/gün", "%/saat"});
    const std::string rule2(utf8CharCount(heads2), '-');
    r.wideLine(rule2, 80).wideLine(heads2, 80);
    r.raw("     " + reportCentred("Yem Maddesi Adı", 30) + " " +
          std::string(std::min<std::size_t>(rule2.size() - 30, 35), '-'));
    r.wideLine(units2, 150).wideLine(rule2, 150);
    for (std::size_t i = 0; i < feeds; ++i) {
        const Nrc2001Feed& f = e.aRation[i];
        r.wideLine(reportLabel(f.FEEDNAME, 30) + supplyCell(f.MENG * f.KGDM, 6, 2) +
                       supplyCell(f.NEL * f.KGDM, 6, 2) + supplyCell(f.NEG * f.KGDM, 6, 2) +
                       supplyCell(at(s.aKp, i), 6, 2),
                   80);
    }
    r.wideLine(rule2, 80).wideBlank(80).endMarker80();
    return r.text();
}

std::string REPORTCALF(const Nrc2001Evaluation& e) {
    const Nrc2001CalfStage& c = e.calf;
    ModelReport r(kNrc2001ReportWidth);
    r.title("BUZAĞI/DANA İHTİYAÇLARI:");
    r.heading("İhtiyaç Hesabında Kullanılan Veriler:");
    r.textValue("Canlı Ağırlık (Kg): ", e.animal.CalfBW, 6, 2);
    // A winter barn's -10 °C and below needs a place for the sign.
    r.textValue("Çevre sıcaklığı (oC): ", e.animal.CalfTemp, 6, 2);
    r.textValue("Rasyon ME (Mcal/Kg): ", c.CalfDietME, 5, 2);
    r.textValue("Rasyon NEy (Mcal/Kg): ", c.CalfDietNEm, 5, 2);
    r.textValue("Rasyon NEk (Mcal/Kg): ", c.CalfDietNEg, 5, 2);
    r.textBlank().heading("İhtiyaçlarının Hesaplanması:").textBlank();
    r.heading("Sağlanabilir ağırlık artışı:");
    r.textLine(availableValue("ME ile sağlanabilir ağırlık artışı (Kg/gün): ", c.CalfSWG_Energy, 5, 2));
    r.textLine(
        availableValue("ADP ile sağlanabilir ağırlık artışı (Kg/gün): ", c.CalfADG_Protein / 1000, 5, 2));
    r.textBlank().heading("Yaşama payı hesapları:");
    r.textValue("Toplam süt kuru maddesi girişi (Kg/gün): ", c.MilkDMI, 5, 2);
    r.textValue("Toplam Starter KM girişi (Kg/gün): ", c.DryDMI, 5, 2);
    r.textBlank();
    // The maintenance energy per metabolic weight before the cold surcharge.
    r.textValue("Bazal NEy ihtiyacı (Mcal/gün/CA^0.75 ): ", 0.086 * std::pow(e.animal.CalfBW, 0.75), 5, 2);
    r.textValue("Sıcaklık çarpanı: ", c.requirement.nCalfColdFactor, 5, 2);
    r.textValue("NEy ihtiyacı (Mcal/gün): ", c.requirement.nCalfNEm, 5, 2);
    r.textValue("Yaşama payı KMT ihtiyacı (Kg/gün): ", c.CalfDMI_Maint, 5, 2);
    r.textBlank();
    r.textValue("NEy için ME kullanım etkinliği: ", c.CalfKm, 5, 3);
    r.textValue("Yaşama payı ME ihtiyacı (Mcal/gün): ", c.ME_Maint, 5, 2);
    r.textValue("Yaşama payı ADP ihtiyacı (g/gün): ", c.CalfADP_Maint, 5, 2);
    r.textValue("Yaşama payı HP ihtiyacı (g/gün): ", c.CalfCP_Maint, 5, 2);
    r.textBlank().heading("Büyüme ihtiyaçları hesabı:");
    r.textLine(availableValue("Büyüme için mevcut KM girişi (Kg/gün): ", c.CalfDMI_Gain, 5, 2));
    r.textLine(availableValue("Büyüme için mevcut NE (Mcal/gün): ", c.CalfNEg_Avail, 5, 2));
    r.textValue("NEk için ME etkinliği: ", c.CalfKg, 5, 1);
    r.textLine(availableValue("Büyüme için mevcut ME (Mcal/gün): ", c.CalfME_Gain, 5, 2));
    r.textValue("Büyüme için ADP ihtiyacı (g/gün): ", c.CalfADP_Gain, 7, 1);
    r.textValue("Büyüme için HP ihtiyacı (g/gün): ", c.CalfCP_Gain, 7, 1);
    r.textBlank().heading("Protein ve Yağ değerleri:");
    r.textValue("Toplam ADP ihtiyacı (g/gün): ", c.CalfADP_Maint + c.CalfADP_Gain, 7, 1);
    r.textValue("ADP dengesi (g/gün): ", c.CalfADP_Balance, 7, 1);
    // The model holds the ration's fat as kg per kg of dry matter; the line is a percentage.
    r.textValue("Rasyon yağı (%): ", c.CalfDietFat * 100, 5, 2);
    r.textValue("Toplam HP ihtiyacı (g/gün): ", c.CalfCP_Gain + c.CalfCP_Maint, 7, 1);
    r.textValue("HP dengesi (g/gün): ", c.CalfCP_Balance, 7, 1);
    r.textBlank().endMarker();
    return r.text();
}

std::string REPORTDAASUPLY(const Nrc2001Evaluation& e) {
    const Nrc2001AminoAcidStage& a = e.aminoAcids;
    ModelReport r(kNrc2001ReportWidth);
    r.textLine("İNCE BARSAK AMİNO ASİT TAKVİYESİ:").textBlank();
    r.textValue("Toplam KMT (Kg/gün): ", e.DMI, 5, 1);
    // The largest ration the intake estimate sets carries more than 10 kg of RUP and of microbial protein.
    r.textValue("Toplam RUP (g/gün): ", e.supply.SumRUP * 1000, 7, 1);
    r.textValue("Toplam Mikrobiyal Ham Protein (MHP, g/gün): ", e.supply.MCP, 7, 1);
    r.textBlank();
    const std::string heads = reportCentred("Amino Asit Adı", 15) + " " + reportCentred("Akış (g/gün)", 15) +
                              " " + reportCentred("SAA Akışı, g/Gün", 20) + " " + reportCentred("%, MP", 10);
    const std::string rule = ruledHeads(r, heads, 90);
    // The rows' third cell is 15 wide under a head of 20, so the last two cells stand left of their heads.
    const auto row = [](std::string_view label, double flow, double digestible, double share,
                        unsigned shareWidth) {
        return reportLabel(label, 15) + " " + reportNumberCell(flow, 7, 0, 15) + " " +
               reportNumberCell(digestible, 7, 0, 15) + " " + reportNumberCell(share, shareWidth, 2, 10);
    };
    static constexpr const char* kNames[] = {"Arginin",  "Histidin",    "İzolösin", "Lösin", "Lizin",
                                             "Metionin", "Fenilalanin", "Treonin",  "Valin"};
    double flow = 0, digestible = 0, share = 0;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        r.textLine(row(kNames[i], a.Flow[i], a.Dig[i], a.PctMP[i], 6));
        flow += a.Flow[i];
        digestible += a.Dig[i];
        share += a.PctMP[i];
    }
    r.wideLine(rule, 90);
    r.textLine(row("Toplam", flow, digestible, share, 8));
    r.wideLine(rule, 90);
    r.textLine("SAA: Sindirilebilir Amino Asit").textBlank();
    r.textValue("Toplam Esansiyel Amino Asit (g/gün): ", a.TotEAAFlow, 7, 0);
    r.textBlank().endMarker();
    return r.text();
}

std::string REPORTDMIREQ(const Nrc2001Evaluation& e) {
    const Nrc2001Animal type = e.animal.AnimalType;
    ModelReport r(kNrc2001ReportWidth);
    r.title("KURU MADDE TÜKETİMİ (KMT):");
    // Only the heifer's intake equation takes the temperature.
    if (type == ReplacementHeifer)
        r.textValue("Çevre Sıcaklığı Düzeltme Faktörü: ", e.intake.nTempIntakeFactor, 5, 2);
    // A calf's maintenance is not computed: its coat factor is none.
    r.textValue("Vücut Örtüsü Düzeltme Faktörü: ", type == YoungCalf ? 0 : e.maintenance.nCoatFactor, 5, 2);
    r.textValue("Kuru Madde Tüketimi (Kg/gün): ", e.DMI_Pred, 6, 1);
    r.textBlank().endMarker();
    return r.text();
}

std::string REPORTMAINT(const Nrc2001Evaluation& e) {
    const Nrc2001Maintenance& m = e.maintenance;
    const Nrc2001Animal type = e.animal.AnimalType;
    // A calf's maintenance is computed by the calf model; the fields it leaves print as 0.
    const bool calf = type == YoungCalf;
    const auto own = [calf](double v) { return calf ? 0.0 : v; };
    ModelReport r(kNrc2001ReportWidth);
    r.title("YAŞAMA PAYI İHTİYAÇLARI:");
    r.textLine("Yaşama Payı İhtiyaç Hesabı Girdileri:");
    r.textLine(std::string("Hayvan tipi: ") + animalTypeName(type));
    r.textValue("Canlı Ağırlığı (Kg): ", e.animal.BW, 5, 1);
    r.textLine(std::string("Otlama: ") + (e.animal.Grazing ? "Otluyor" : "Otlamıyor")).textBlank();
    r.textLine("Yaşama Payı İhtiyaçları Hesabı:");
    r.indentedValue("Bazal yaşama ihtiyacı (Mcal/gün/CA^0.75): ", own(m.nNEmCoef), 6, 3);
    r.textBlank().textLine("Düzeltme Faktörleri:");
    if (type == ReplacementHeifer) {
        r.indentedValue("Önceki beslenme seviyesi dengeleme faktörü: ", m.nCompFactor, 5, 1);
        r.indentedValue("Önceki çevre sıcaklığı faktörü (Mcal/gün/SBW^0.75): ", m.nPrevTempAdj, 6, 2);
    }
    r.indentedValue("Otlama aktivitesi (Mcal/gün): ", own(m.nActivityNEm), 6, 2);
    r.textBlank().textLine("Soğuk Stresi Faktörleri Hesabı: ");
    r.indentedValue("Yüzey alanı (m^2): ", own(m.nSurfaceArea), 6, 2);
    r.indentedValue("Isı üretimi (Mcal/m^2/gün): ", own(m.nHeatProduction), 6, 2);
    r.indentedValue("Doku izolasyonu (Mcal/m^2/oC/gün): ", own(m.nTissueInsulation), 6, 2);
    r.indentedValue("Eksternal izolasyon (Mcal/m^2/oC/gün): ", own(m.nExternalInsulation), 6, 2);
    r.indentedValue("Toplam izolasyon (Mcal/m^2/oC/gün): ", own(m.nTotalInsulation), 6, 2);
    // A high-yielding cow's heat production puts her lower critical temperature below -100 °C.
    r.indentedValue("En düşük kritik sıcaklık (oC): ", own(m.nLowerCritTemp), 7, 2);
    r.indentedValue("Soğuk stresi için ME ihtiyacı (Mcal/gün): ", own(m.nMeColdStress), 6, 2);
    r.textBlank();
    r.textValue("Sıcaklık stresi düzeltme faktörü: ", own(m.nHeatStressFactor), 6, 2);
    r.textBlank();
    r.textValue("NEy ihtiyacı (Isı ve soğuk stresi hariç, Mcal/gün): ", own(m.nNEmBasal), 6, 2);
    r.textValue("NEy ihtiyacı (Isı ve soğuk stresi dahil, Mcal/gün): ", own(m.nNEmRequirement), 6, 2);
    r.textBlank();
    r.textValue("Rasyon NEy konsantrasyonu (Mcal/kg KM): ", own(m.nDietNEm), 6, 2);
    r.textValue("Yaşama payı KMT ihtiyacı (Kg/gün): ", own(m.nDmiMaint), 6, 2);
    r.textValue("Yaşama payı ME ihtiyacı (Mcal/gün): ", calf ? e.calf.ME_Maint : m.nMeMaintenance, 6, 2);
    r.textBlank();
    r.textValue("Yaşama Payı MP İhtiyacı: ", own(m.nMpMaintenance), 7, 1);
    r.indentedValue("Döküntü (scurf) ihtiyacı (g/gün): ", own(m.nMpScurf), 7, 1);
    r.indentedValue("İdrar ihtiyacı (g/gün): ", own(m.nMpUrine), 7, 1);
    r.indentedValue("Metabolik dışkı (fecal) ihtiyacı (g/gün): ", own(m.nMpFaecal), 7, 1);
    r.indentedValue("Endojen ihtiyacı (g/gün): ", e.supply.MPEndoReq, 7, 1);
    r.indentedValue("Toplam (g/gün): ", own(m.nMpMaintenance), 7, 1);
    r.textBlank().endMarker();
    return r.text();
}

std::string REPORTGROWTH(const Nrc2001Evaluation& e, std::span<const std::string> aAnimalDescLines) {
    const Nrc2001Growth& g = e.growth;
    const Nrc2001Maintenance& m = e.maintenance;
    const auto& two = e.dietEvalTwo;
    ModelReport r(kNrc2001ReportWidth);
    // The energy the dry matter left for growth carries at a ration density; none when nothing is left.
    const auto forGrowth = [&e](double density) { return MROUND(std::max(e.DMI_ForGain * density, 0.0), 2); };
    r.textLine("BÜYÜME İHTİYAÇLARI:").wideBlank(80);
    r.wideLine("Büyüme İhtiyaç Hesabı Girdileri:", 80);
    r.wideLine("Hayvan tipi: " + animalTypeOfDescription(aAnimalDescLines), 80);
    r.wideValue("Yaş (ay): ", e.animal.Age, 3, 0, 80);
    r.wideValue("Canlı ağırlık (Kg): ", e.animal.BW, 7, 1, 80);
    r.wideValue("Ergin ağırlık (Kg): ", e.animal.MW, 7, 1, 80);
    r.wideValue("KMT (Kg): ", e.DMI_Pred, 6, 2, 80);
    r.wideValue("Rasyon ME (Mcal/Kg): ", two.MEDensity, 5, 2, 80);
    r.wideValue("Rasyon NEy (Mcal/Kg): ", two.NELDensity, 5, 2, 80);
    r.wideValue("Rasyon NEk (Mcal/Kg): ", two.NEGDensity, 5, 2, 80);
    r.wideBlank(80).wideLine("Büyüme İhtiyaçları Hesabı:", 80);
    r.wideValue("Azaltılmış Vücut Ağırlığı (AVA, Kg): ", e.SBW, 7, 1, 80);
    r.wideValue("Standart Referans Ağırlık (SRA)-Ergin AVA oranı: ", g.nSrwRatio, 7, 3, 80);
    r.wideValue("Eşdeğer AVA (EAVA, Kg): ", g.nEqsbw, 7, 1, 80);
    r.wideValue("Eşdeğer Boş Vücut Ağırlık (EBVA, Kg): ", g.nEqebw, 7, 1, 80);
    r.wideBlank(80);
    if (e.animal.AnimalType == ReplacementHeifer) {
        r.wideValue("Yaşama Payı NE ihtiyacı (Mcal/gün): ", m.nNEmRequirement, 6, 2, 80);
        r.wideValue("Yaşam Payı ME ihtiyacı (Mcal/gün): ", m.nMeMaintenance, 6, 2, 80);
        r.wideBlank(80);
        r.wideValue("Yaşama Payı KMT ihtiyacı (Kg/gün): ", m.nDmiMaint, 6, 2, 80);
        r.wideBlank(80);
        r.wideValue("Gebelik için ME ihtiyacı (Mcal/gün): ", e.pregnancy.nPregnancyMe, 6, 2, 80);
        r.wideValue("Gebelik için KMT ihtiyacı (Kg/gün): ", m.nDmiPregnancy, 6, 2, 80);
        r.wideBlank(80);
        const auto allowed = [&r](std::string_view label, double v) {
            r.wideLine(availableValue(label, v, 6, 2), 80);
        };
        allowed("Büyüme için mevcut KMT (Kg/gün): ", e.DMI_ForGain);
        r.wideBlank(80);
        allowed("Büyüme için mevcut NE (Mcal/gün): ", e.DMI_ForGain * two.NEGDensity);
        allowed("Büyüme için mevcut ME (Mcal/gün): ", e.DMI_ForGain * two.MEDensity);
        allowed("ME ile sağlanabilir ağırlık artışı (gebe değil, Kg/gün): ", g.nMeAllowableGain);
        allowed("ME ile sağlanabilir ağırlık artışı (gebe, Kg/gün): ", g.nMeAllowableGainPreg);
        r.wideBlank(80);
        r.wideValue("Büyüme için NP ihtiyacı (NPk, g/gün): ", g.nNPg, 6, 2, 80);
        r.wideValue("NPk için MP kullanım etkinliği: ", g.nMpGainEff, 6, 2, 80);
        r.wideValue("Büyüme için MP ihtiyacı (g/gün): ", g.nMpGrowth, 6, 2, 80);
        r.wideBlank(80);
        r.wideValue("Yaşama payı MP ihtiyacı (g/gün): ", m.nMpMaintenance, 6, 2, 80);
        r.wideValue("MP ihtiyacı (yaşama + Büyüme, g/gün): ", m.nMpMaintenance + g.nMpGrowth, 7, 1, 80);
        r.wideBlank(80);
        allowed("MP ile sağlanabilir OAA (fötüs'süz, Kg/gün): ", e.dietEvalOne.MPAllowGain);
        allowed("MP ile sağlanabilir OAA (fötüs'lü, Kg): ", e.dietEvalOne.MPAllowGainConc);
    } else {
        r.wideValue("Hedef ağırlık artışı (Kg/gün): ", two.EvalADG, 6, 2, 80);
        r.wideValue("EBVA artışı (Kg/gün): ", g.nEbg, 6, 2, 80);
        r.wideValue("Büyüme için NE ihtiyacı (Mcal/gün): ", g.nNEgRequirement, 6, 2, 80);
        r.wideBlank(80);
        r.wideValue("Büyüme için rasyon NEL ihtiyacı (Mcal/gün): ", forGrowth(two.NELDensity), 6, 2, 80);
        r.wideBlank(80);
        r.wideValue("Büyüme için NP ihtiyacı (NPk, g/gün): ", g.nNPg, 7, 1, 80);
        r.wideValue("NPk için MP kullanım etkinliği: ", g.nMpGainEff, 6, 3, 80);
        r.wideValue("Büyüme için MP ihtiyacı (g/gün): ", g.nMpGrowth, 7, 1, 80);
        r.wideBlank(80);
        r.wideValue("Yaşama payı MP ihtiyacı (g/gün): ", m.nMpMaintenance, 7, 1, 80);
        r.wideValue("MP ihtiyacı (yaşama + büyüme, g/gün): ", m.nMpMaintenance + g.nMpGrowth, 7, 1, 80);
    }
    r.wideBlank(80).endMarker80();
    return r.text();
}

std::string REPORTTWANDADG(const Nrc2001Evaluation& e) {
    const Nrc2001TargetWeights& t = e.targets;
    ModelReport r(kNrc2001ReportWidth);
    r.textLine("HEDEF AĞIRLIK ve GÜNLÜK ORTALAMA AĞIRLIK ARTIŞI:").textBlank();
    r.wideLine("Hesaplamada Kullanılan Girdiler:", 80);
    r.textValue("Yaş (ay): ", e.animal.Age, 3, 0);
    r.textValue("Canlı ağırlık (Kg): ", e.animal.BW, 5, 1);
    r.textValue("Ergin ağırlık (Kg): ", e.animal.MW, 5, 1);
    // A full-term conceptus of a 70 kg calf weighs more than 100 kg.
    r.textValue("Fötüs ağırlığı (Kg): ", e.pregnancy.nConceptusWeight, 5, 1);
    r.textValue("Gebelik süresi (gün): ", e.pregnancy.nDaysPregnant, 4, 0);
    r.textBlank().textLine("Hedef Yaş ve Ağırlıkların Hesabı:");
    const std::string ageHeads = reportCentred("Üreme Durumu", 30) + " " +
                                 reportCentred("Hedef Yaş (ay/gün)", 18) + " " +
                                 reportCentred("Hedef Ağırlık (Kg)", 18);
    const std::string ageRule = ruledHeads(r, ageHeads, 80);
    const std::pair<const char*, std::pair<double, double>> ages[] = {
        {"Damızlıkta kullanma yaşı:", {t.nAgeBreeding, t.nWeightBreeding}},
        {"I. Buzağılama yaşı:", {t.nAgeCalving1, t.nWeightCalving1}},
        {"II. Buzağılama yaşı:", {t.nAgeCalving2, t.nWeightCalving2}},
        {"III. Buzağılama yaşı:", {t.nAgeCalving3, t.nWeightCalving3}},
    };
    for (const auto& [label, ageWeight] : ages)
        r.wideLine(reportLabel(label, 30) + " " + ageCell(ageWeight.first) + " " +
                       reportNumberCell(ageWeight.second, 5, 0, 18),
                   80);
    r.wideLine(ageRule, 80);
    r.wideLine("Hedef ağırlıklar, ergin ağırlıktan hesaplanmaktadır. Çarpanlar, I. gebelik,", 90);
    r.wideLine("I., II. ve III. buzağılama için, sırasıyla, %55, %82, %92 ve %100 olarak", 90);
    r.wideLine("kabul edilmiştir.", 90);
    r.textBlank().textLine("Hedef Ortalama Ağırlık Artışı (OAA) :");
    const std::string gainHeads =
        reportLabel("Hayvanın Safhası", 50) + " " + reportCentred("OAA, Kg/gün", 12);
    const std::string gainRule = ruledHeads(r, gainHeads, 80);
    // A stage whose target weight the animal has passed has a negative gain: it keeps its sign.
    const auto gain = [&r](const char* label, double v) {
        r.wideLine(reportLabel(label, 50) + " " + reportNumberCell(v, 6, 3, 12), 80);
    };
    gain("Damızlıkta kullanma yaşına kadar:", t.nAdgToBreeding);
    r.textBlank();
    gain("I. buzağılamaya kadar:", t.nAdgToCalving1);
    gain("I-II. buzağılama arasında:", t.nAdgToCalving2);
    gain("II-III. buzağılama arasında:", t.nAdgToCalving3);
    r.wideLine(gainRule, 80);
    r.wideLine("Vücut ağırlıkları ve OAA'lar tam vücut ağırlığı üzerinden hesaplanır. ", 90);
    r.wideBlank(80).endMarker();
    return r.text();
}

std::string REPORTPREGNANCY(const Nrc2001Evaluation& e) {
    const Nrc2001Pregnancy& p = e.pregnancy;
    ModelReport r(kNrc2001ReportWidth);
    r.title("GEBELİK İHTİYAÇLARI:");
    r.textLine("Gebelik İhtiyaç Hesabında Kullanılan Girdiler:");
    r.textValue("Gebelik süresi (gün): ", p.nDaysPregnant, 5, 1);
    r.textValue("Beklenen buzağı doğum ağırlığı (Kg): ", e.animal.CBW, 6, 2);
    r.textLine("Irk: " + e.animal.Breed).textBlank();
    r.textLine("Gebelik İhtiyaçları Hesabı:");
    r.textValue("Gebelik için OAA (g/gün): ", p.nPregnancyGain, 7, 1);
    r.textValue("Fetüs ve doku ağırlığı (Kg): ", p.nConceptusWeight, 6, 2).textBlank();
    r.textValue("Gebelik için ME ihtiyacı (Mcal/gün): ", p.nPregnancyMe, 6, 2);
    // The NE of pregnancy the model computed; no crude-protein requirement of pregnancy is computed, so
    // no line shows one.
    r.textValue("Gebelik için NE ihtiyacı (Mcal/gün): ", p.nPregnancyNel, 6, 2).textBlank();
    r.textValue("Gebelik için MP ihtiyacı (g/gün): ", p.nPregnancyMp, 7, 1).textBlank();
    r.endMarker60in90();
    return r.text();
}

std::string REPORTLACTATION(const Nrc2001Evaluation& e) {
    // Only a lactating cow has milk figures; the other types show 0 whatever their array held.
    const bool milking = e.animal.AnimalType == LactatingCow;
    const auto milk = [milking](double v) { return milking ? v : 0.0; };
    const Nrc2001Lactation& l = e.lactation;
    ModelReport r(kNrc2001ReportWidth);
    r.textLine("LAKTASYON İHTİYAÇLARI:").textBlank();
    r.textLine("Laktasyon İhtiyaç Hesabı Girdileri: ");
    r.textValue("Süt üretimi (Kg/gün): ", milk(e.animal.MilkYield), 5, 2);
    r.textValue("Süt yağı (%): ", milk(e.animal.MilkFat), 5, 2);
    // The true protein the milk figures were computed with, whichever basis the figure was typed on.
    r.textValue("Gerçek süt proteini (%): ",
                milk(nrc2001TrueProtein(e.animal.MilkProtein, e.animal.MilkTrueProtein)), 5, 2);
    // A lactose not given is computed with the one its constant stands for, and says so.
    if (milking && e.animal.MilkLactose == 0)
        r.textLine("Laktoz (%): " + nrc2001LactoseText(0, e.animal.MilkYield)).textBlank();
    else
        r.textValue("Laktoz (%): ", milk(e.animal.MilkLactose), 5, 2).textBlank();
    r.textLine("Laktasyon İhtiyaçları Hesabı: ");
    r.textValue("Yağ verimi (Kg/gün): ", milk(e.MilkFatYield), 5, 2);
    r.textValue("Sütün enerji içeriği (Mcal NEl/Kg): ", milk(l.nMilkEnergy), 5, 2);
    // Fat-rich milk corrects to more than its own yield: 100 kg and above.
    r.textValue("Yağa göre düzeltimiş süt üretimi (Kg/gün): ", milk(l.nFcm4), 6, 2);
    r.textValue("Enerji ile üretilebilir süt miktarı (Kg/gün): ", milk(e.dietEvalTwo.EnergyAllowMilk), 5, 1);
    r.textValue("Süt proteini verimi (Kg/gün): ", milk(l.nMilkProteinYield), 5, 2);
    r.textValue("NEl ihtiyacı (Mcal/gün): ", milk(l.nLactationNel), 6, 2).textBlank();
    r.textValue("Laktasyon için MP ihtiyacı (g/gün): ", milk(l.nLactationMp), 7, 1);
    r.textValue("Proteinle üretilebilir süt miktarı (Kg/gün): ", milk(e.dietEvalTwo.MPAllowMilk), 5, 1);
    r.textBlank().endMarker();
    return r.text();
}

std::string REPORTRESERVES(const Nrc2001Evaluation& e) {
    const Nrc2001ReservesStage& v = e.reserves;
    const Nrc2001Reserves& t = v.table;
    ModelReport r(kNrc2001ReportWidth);
    r.wideLine("REZERV İHTİYAÇLARI:", 80).raw(std::string(80, ' '));
    r.wideLine("Vücut Rezerv İhtiyaçları Hesabında Kullanılan Veriler:", 80);
    r.wideValue("Vücut ağırlığı (Kg): ", e.animal.BW, 6, 1, 80);
    r.wideValue("Kondüsyon skoru (KS) : ", e.animal.BCS, 5, 2, 80);
    // The day's balance, which for a cow in early lactation lies at -10 Mcal and below, and for the
    // highest milk yield and fat the dialog takes at -100 Mcal and below.
    r.wideValue("Enerji dengesi (Mcal/Gün): ", evalCell(e, 3, 8), 7, 2, 80);
    r.wideBlank(80).wideLine("Vücut Rezerv İhtiyaçları Hesabı:", 80);
    const std::string heads = reportCentred("KS", 6) + " " + reportCentred("Ağ.Faktörü", 12) + " " +
                              reportCentred("BVA, Kg", 10) + " " + reportCentred("Yağ, Kg", 10) + "  " +
                              reportCentred("Protein, Kg", 12) + " " + reportCentred("VE, Mcal", 10);
    const std::string rule = ruledHeads(r, heads, 80);
    // Row i stands for the condition score 1 + i / 2 on the 5-point scale.
    for (std::size_t i = 0; i < t.aCsWeightRatio.size(); ++i) {
        r.wideLine(reportCentred(numberText(1 + 0.5 * static_cast<double>(i), 6, 2), 6) + " " +
                       reportNumberCell(t.aCsWeightRatio[i], 6, 3, 12) + " " +
                       reportNumberCell(t.aCsEbw[i], 6, 1, 10) + " " +
                       reportNumberCell(t.aCsFatKg[i], 5, 1, 10) + "  " +
                       reportNumberCell(t.aCsProteinKg[i], 5, 1, 12) + " " +
                       reportNumberCell(t.aCsBodyEnergy[i], 6, 1, 10),
                   80);
    }
    r.wideLine(rule, 80).wideLine("BVA: Boş vücut ağırlığı, VE: Vücut enerjisi", 80).wideBlank(80);
    r.wideLine("NEl Dengesinin Vücut Rezervleri Üzerine Etkisi:", 80);
    r.wideValue("Azaltılmış vücut ağırlığı (AVA): ", e.SBW, 7, 3, 80);
    // A heavy cow in a low score has more than 1000 kg of empty body at score 3.
    r.wideValue("Boş vücut ağırlığı (BVA, KS-3 için): ", t.aCsEbw[4], 8, 3, 80);
    r.wideBlank(80);
    // At the lowest and the highest score there is no score to move to: the energy of that move and its
    // ration NEl are a dash.
    const auto move = [&r](std::string_view label, double value, bool possible) {
        r.wideLine(possible ? reportValue(label, value, 7, 3) : std::string(label) + padLeft(kNoFigure, 7),
                   80);
    };
    const bool lowest = e.maintenance.nCs9<3, highest = e.maintenance.nCs9> 7;
    move("Bir KS azalış için gerekli enerji miktarı (Mcal): ", v.ER_Loss, !lowest);
    move("Bir KS azalışa karşılık gelen rasyon NEl enerjisi miktarı (Mcal): ", t.nBcsLossNel, !lowest);
    r.wideBlank(80);
    move("Bir KS artış için gerekli enerji miktarı (Mcal): ", v.ER_Gain, !highest);
    move("Bir KS artışa karşılık gelen rasyon NEl enerjisi miktarı (Mcal): ", t.nBcsGainNel, !highest);
    r.wideBlank(80);
    r.wideLine(bcsDaysValue(e, "Bir KS artış için gerekli süre (gün): ",
                            "Bir KS azalış için gerekli süre (gün): ", 7, 0),
               80);
    r.wideBlank(80);
    r.wideValue("Rezerv nedeniyle günlük ağırlık değişimi (Kg/gün): ", e.dietEvalTwo.EnergyWtChange, 7, 3,
                80);
    // A cow giving the most milk and fat the dialog takes draws more than 1000 g MP a day from her body.
    r.wideValue("Rezervdeki değişme için sağlanan MP (g/gün): ", e.dietEvalTwo.MPFromWtLoss, 9, 3, 80);
    r.wideBlank(80).endMarker60in90();
    return r.text();
}

std::string REPORTMINWIT(const Nrc2001Evaluation& e) {
    using S = Nrc2001MineralSlots;
    const auto& rows = e.aMineralRows;
    // The nine value rows every table has: a label and the row's figure.
    const std::array<std::pair<const char*, double (*)(const S&)>, 9> valueRows = {{
        {"Yaşama payı (YP, dışkı):", [](const S& m) { return m.MaintFecal; }},
        {"YP (idrar + ter + muht.):", [](const S& m) { return m.MaintTotal - m.MaintFecal; }},
        {"Gebelik:", [](const S& m) { return m.PregReq; }},
        {"Laktasyon:", [](const S& m) { return m.LactReq; }},
        {"Büyüme:", [](const S& m) { return m.GrowthReq; }},
        {"Top. İhtiyaç Miktarı(1):", [](const S& m) { return m.ReqTotal; }},
        {"Top. Rasyonla Sağlanan:", [](const S& m) { return m.DietSupply; }},
        {"Top. Emil. Sağlanan(2):", [](const S& m) { return m.AbsSupply; }},
        {"Fark...(2-1):", [](const S& m) { return m.MinBalance; }},
    }};
    ModelReport r(kNrc2001ReportWidth);
    // One table: the rows `first` .. `first + count - 1`, their cells `cell` wide, the concentration of
    // each row from `concentration`.
    const auto table = [&](std::size_t first, std::size_t count, std::size_t cell, const std::string& header,
                           const std::string& subject, std::size_t subjectWidth, const std::string& unitLine,
                           std::size_t headWidth, const char* concentrationLabel, auto concentration) {
        const std::string rule(utf8CharCount(header), '-');
        r.wideLine(rule, headWidth).wideLine(header, headWidth);
        r.raw("     " + reportLabel(subject, 25) + " " +
              padRight(std::string(rule.size() - 26, '-'), subjectWidth));
        r.raw(unitLine);
        r.wideLine(rule, headWidth);
        const auto row = [&](std::string_view label, auto value) {
            std::string text = reportLabel(label, 25);
            for (std::size_t i = first; i < first + count; ++i)
                text += " " + reportNumberCell(value(rows[i]), 7, 1, cell);
            r.wideLine(text, 90);
            return text;
        };
        for (std::size_t i = 0; i < valueRows.size(); ++i) {
            row(valueRows[i].first, valueRows[i].second);
            if (i == 5 || i == 8) r.wideBlank(90);
        }
        const std::string last = row(concentrationLabel, concentration);
        r.wideLine(std::string(utf8CharCount(last), '-'), 90);
    };
    // The heads of the mineral tables: each right-aligned in 8 after a blank, the last centred.
    const auto mineralHeads = [](std::initializer_list<const char*> heads) {
        std::string line(25, ' ');
        std::size_t n = 0;
        for (const char* h : heads) line += " " + (++n == heads.size() ? reportCentred(h, 8) : padLeft(h, 8));
        return line;
    };
    const auto unitLine = [](const char* unit) { return std::string(30, ' ') + reportCentred(unit, 63); };
    const double dmi = e.DMI;

    r.title("MİNERAL İHTİYAÇLARI:");
    r.textLine("Makro Mineraller");
    table(0, 7, 8, mineralHeads({"Ca", "P", "Mg", "Cl", "K", "Na", "S"}), "İhitiyaç Konusu", 80,
          unitLine("(g/gün)"), 90,
          "Rasyon yoğunluğu (%):", [dmi](const S& m) { return dmi != 0 ? m.DietSupply / (dmi * 10) : 0.0; });
    r.wideBlank(90);
    r.textLine("Mikro Mineraller");
    table(7, 7, 8, mineralHeads({"Co", "Cu", "I", "Fe", "Mn", "Se", "Zn"}), "İhtiyaç Konusu", 90,
          unitLine("(mg/gün)"), 90, "Rasyon yoğunluğu (ppm):", [](const S& m) { return m.DietConc; });
    r.wideBlank(90);
    r.textLine("Vitaminler");
    std::string heads(25, ' '), units(25, ' ');
    for (const char* h : {"VitA", "VitD", "VitE"}) heads += " " + reportCentred(h, 15);
    for (const char* u : {"(1000 IU/gün)", "(1000 IU/gün)", "(IU/gün)"}) units += " " + reportCentred(u, 15);
    table(15, 3, 15, heads, "İhtiyaç Konusu", 80, "     " + padRight(units, 80), 80,
          "Rasyon yoğunluğu (Kg'da):", [](const S& m) { return m.DietConc; });
    r.textBlank().endMarker();
    return r.text();
}

std::string REPORTACTUAL(const Nrc2001Evaluation& e) {
    const auto& one = e.dietEvalOne;
    const auto& two = e.dietEvalTwo;
    ModelReport r(kNrc2001ReportWidth);
    const auto line = [&r](std::string_view label, double v, unsigned width, unsigned decimals) {
        r.textValue(label, v, width, decimals).spacer();
    };
    // Crude protein beyond the degradable part, % of the dry matter: CP in g, RDP in kg. The model
    // refuses a ration without dry matter, so the intake divides; a zero still prints 0.
    const double dmi = one.EvalDMIActual;
    const double cpBeyondRdp =
        dmi != 0 ? MROUND((e.supply.SumCP / 1000 - e.supply.SumRDP) / dmi * 100, 2) : 0;
    // The NEl balance of a cow giving the most milk the dialog takes falls below -100 Mcal; the ration
    // the intake estimate then sets passes 100 kg DM, and the milk it allows 100 kg.
    switch (e.animal.AnimalType) {
        case LactatingCow:
            line("Girilen süt üretim miktarı (Kg/gün): ", e.animal.MilkYield, 5, 2);
            line("NEl'le üretilebilir süt miktarı (Kg/gün): ", two.EnergyAllowMilk, 6, 2);
            line("MP'le üretilebilir süt miktarı (Kg/gün): ", two.MPAllowMilk, 6, 2);
            line("NEl dengesi (Mcal/gün): ", two.NEBalance, 7, 2);
            r.textLine(two.BCSChangeText).spacer();
            line("RDP dengesi (g/gün): ", one.RDPBal, 7, 1);
            line("MP dengesi (g/gün): ", one.MPBal, 7, 1);
            line("Rasyon NEl (Mcal/Kg KM): ", two.NELDensity, 5, 2);
            line("Rasyon HP (% KM): ", one.CPFrac * 100, 5, 2);
            line("Rasyon kuru madde girişi (Kg/gün): ", dmi, 6, 2);
            break;
        case DryCow:
            line("ME dengesi (Mcal/gün): ", two.MEBalance, 5, 2);
            line("NEl dengesi (Mcal/gün): ", two.NEBalance, 7, 2);
            line("RDP dengesi (g/gün): ", one.RDPBal, 7, 1);
            line("MP dengesi (g/gün): ", one.MPBal, 7, 1);
            r.textLine(two.BCSChangeText).spacer();
            line("Rasyon ME (Mcal/Kg KM): ", two.MEDensity, 5, 2);
            line("Rasyon NEl (Mcal/Kg KM): ", two.NELDensity, 5, 2);
            line("Rasyon HP (% KM): ", one.CPFrac * 100, 5, 2);
            line("Rasyon HP-RDP farkı (% KM): ", cpBeyondRdp, 7, 1);
            break;
        case ReplacementHeifer: {
            // Relative to the entered intake: a ration below the prediction gives a negative share, which
            // for a heavy heifer on a small ration passes -100 %.
            const double intakeShare = dmi != 0 ? MROUND((dmi - one.EvalDMIPred) / dmi * 100, 2) : 0;
            line("Hedef OAA (fetüs'süz, Kg/gün): ", two.EvalADG, 5, 2);
            line("Hedef OAA (fetüs'le, Kg/gün): ", two.EvalADGConc, 5, 2);
            for (const auto& [label, gain] :
                 {std::pair{"Enerji ile sağlanabilir OAA (fetüs'süz, Kg/gün): ", e.growth.nMeAllowableGain},
                  std::pair{"MP ile sağlanabilir OAA (fetüs'süz, Kg/gün): ", one.MPAllowGain}})
                r.textLine(availableValue(label, gain, 5, 2)).spacer();
            line("RDP dengesi (g/gün): ", one.RDPBal, 6, 1);
            line("Rasyon ME konsantrasyonu (Mcal/Kg): ", two.ReqEnergyDensity, 5, 2);
            line("Rasyon HP oranı (% KM): ", one.CPFrac * 100, 5, 2);
            line("Rasyon HP-RDP farkı (% KM): ", cpBeyondRdp, 5, 2);
            line("Rasyon KMT - Tahmin farkı (% KM): ", intakeShare, 7, 2);
            break;
        }
        case YoungCalf: {
            const Nrc2001CalfStage& c = e.calf;
            line("Sütle kuru madde girişi (KMT, Kg/gün): ", c.MilkDMI, 5, 2);
            line("Başlatma yemi-kuru madde girişi (KMT, Kg/gün): ", c.DryDMI, 5, 2);
            r.textLine(
                 availableValue("Enerji ile sağlanabilir ağırlık kazancı (Kg/gün): ", c.CalfSWG_Energy, 5, 2))
                .spacer();
            line("Rasyon ME (Mcal/Kg): ", c.CalfDietME, 5, 2);
            line("Rasyon NEy (Mcal/Kg): ", c.CalfDietNEm, 5, 2);
            line("Rasyon NEk (Mcal/Kg): ", c.CalfDietNEg, 5, 2);
            line("Rasyon HP (%): ", c.CalfDietCP, 5, 2);
            line("Rasyon sindirilebilir HP (%): ", c.CalfDietDCP, 5, 2);
            r.textLine(availableValue(
                           "ADP ile sağlanabilir ağırlık kazancı (Kg/gün): ", c.CalfADG_Protein / 1000, 5, 2))
                .spacer();
            line("HP dengesi (g): ", c.CalfCP_Balance, 7, 1);
            break;
        }
    }
    r.textBlank().endMarker();
    return r.text();
}

double nrc2001DmiEstimate(const Nrc2001Evaluation& e) {
    return e.animal.AnimalType == YoungCalf ? 0 : e.dietEvalOne.EvalDMIPred;
}

std::string REPORT(const Nrc2001Evaluation& e, std::span<const std::string> aAnimalDescLines,
                   std::span<const int> aReportChoices, bool lDmiMode, const std::tm& now) {
    if (lDmiMode) return nrc2001EvaluationHeader(now) + REPORTACTUAL(e);
    if (aReportChoices.empty()) return {};
    const auto chosen = [aReportChoices](int section) {
        return std::ranges::find(aReportChoices, section) != aReportChoices.end();
    };
    const bool calf = e.animal.AnimalType == YoungCalf;
    std::string text = nrc2001EvaluationHeader(now);
    if (chosen(1)) text += calf ? REPORTCALF(e) : REPORTSUM(e, aAnimalDescLines);

    // `REPORTDETAIL`: sections 2 to 11 in the order of their numbers. A young calf's evaluation fills
    // none of the figures of sections 2 to 10, so a tick left on one of them writes nothing for a calf.
    using Section = std::function<std::string()>;
    const std::pair<int, Section> detail[] = {
        {2, [&] { return REPORTENANDPRSUPPLY(e); }},
        {3, [&] { return REPORTDAASUPLY(e); }},
        {4, [&] { return REPORTDMIREQ(e); }},
        {5, [&] { return REPORTMAINT(e); }},
        {6, [&] { return REPORTGROWTH(e, aAnimalDescLines); }},
        {7, [&] { return REPORTTWANDADG(e); }},
        {8, [&] { return REPORTPREGNANCY(e); }},
        {9, [&] { return REPORTLACTATION(e); }},
        {10, [&] { return REPORTRESERVES(e); }},
        {11, [&] { return REPORTMINWIT(e); }},
    };
    for (const auto& [section, write] : detail)
        if (chosen(section) && (!calf || section == 11)) text += write();
    return text;
}

}  // namespace navo
