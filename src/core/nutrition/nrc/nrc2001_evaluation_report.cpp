#include "core/nutrition/nrc/nrc2001_evaluation_report.h"

#include <algorithm>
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

std::string REPORTENANDPRSUPPLY(const Nrc2001Evaluation& e) {
    const auto& s = e.supply;
    // A young calf's evaluation computes no supply per feed, so its tables have no feed rows.
    const std::size_t feeds = e.animal.AnimalType == YoungCalf ? 0 : e.aRation.size();
    ModelReport r(kNrc2001ReportWidth);
    r.textLine("ENERJİ VE PROTEİN TAKVİYESİ:").textBlank();

    const std::string heads1 =
        supplyHeads({"KMT", "TDN", "ME", "NEl", "NEk", "HP", "RUP", "RDP", "NDF", "MHP*"}, 8);
    const std::string units1 = supplyHeads(
        {"Kg/gün", "g/gün", "Mcal/gün", "MCal/gün", "Mcal/gün", "g/gün", "g/gün", "g/gün", "Kg/gün", "g/gün"},
        9);
    const std::string rule1(utf8CharCount(heads1) + 1, '-');
    r.wideLine(rule1, 150).wideLine(heads1, 150);
    r.wideLine(reportCentred("Yem Maddesi Adı", 30) + std::string(rule1.size() - 30, '-'), 150);
    r.wideLine(units1, 150).wideLine(rule1, 150);
    for (std::size_t i = 0; i < feeds; ++i) {
        const Nrc2001Feed& f = e.aRation[i];
        r.wideLine(reportLabel(f.FEEDNAME, 30) + supplyCell(at(s.aDMI, i), 5, 2) +
                       supplyCell(at(s.aTDN, i), 7, 1) + supplyCell(f.MENG * f.KGDM, 6, 2) +
                       supplyCell(f.NEL * f.KGDM, 6, 2) + supplyCell(f.NEG * f.KGDM, 6, 2) +
                       supplyCell(at(s.aCP, i), 7, 1) + supplyCell(at(s.aRUP, i) * 1000, 7, 1) +
                       supplyCell(at(s.aRDP, i) * 1000, 7, 1) + supplyCell(at(s.aNDF, i), 5, 2) +
                       reportCentred("-", 8),
                   150);
    }
    r.wideLine(rule1, 150);
    r.wideLine(reportLabel("Toplam:", 30) + supplyCell(s.SumDMI, 5, 2) + supplyCell(s.SumTDN, 7, 1) +
                   supplyCell(e.energy.MEIntake, 5, 2) + supplyCell(e.energy.NELIntake, 5, 2) +
                   supplyCell(e.energy.NEgIntake, 5, 2) + supplyCell(s.SumCP, 7, 1) +
                   supplyCell(s.SumRUP * 1000, 7, 1) + supplyCell(s.SumRDP * 1000, 7, 1) +
                   supplyCell(s.SumNDF, 5, 2) + supplyCell(s.MCP, 7, 1),
               150);
    r.wideLine(rule1, 150).wideLine("* MHP: Mikrobial Ham Protein", 80).wideBlank(150);

    const std::string heads2 = supplyHeads({"ME", "NEl", "NEk", "Kp"});
    const std::string units2 = supplyHeads({"Mcal/gün", "MCal/gün", "Mcal/gün", "%/saat"});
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

std::string REPORTPREGNANCY(const Nrc2001Evaluation& e) {
    const Nrc2001Pregnancy& p = e.pregnancy;
    ModelReport r(kNrc2001ReportWidth);
    r.title("GEBELİK İHTİYAÇLARI:");
    r.textLine("Gebelik İhtiyaç Hesabında Kullanılan Girdiler:");
    r.textLine(reportValue("Gebelik süresi (gün): ", p.nDaysPregnant, 5, 1));
    r.textLine(reportValue("Beklenen buzağı doğum ağırlığı (Kg): ", e.animal.CBW, 6, 2));
    r.textLine("Irk: " + e.animal.Breed).textBlank();
    r.textLine("Gebelik İhtiyaçları Hesabı:");
    r.textLine(reportValue("Gebelik için OAA (g/gün): ", p.nPregnancyGain, 7, 1));
    r.textLine(reportValue("Fetüs ve doku ağırlığı (Kg): ", p.nConceptusWeight, 6, 2)).textBlank();
    r.textLine(reportValue("Gebelik için ME ihtiyacı (Mcal/gün): ", p.nPregnancyMe, 6, 2));
    // The NE of pregnancy the model computed; no crude-protein requirement of pregnancy is computed, so
    // no line shows one.
    r.textLine(reportValue("Gebelik için NE ihtiyacı (Mcal/gün): ", p.nPregnancyNel, 6, 2)).textBlank();
    r.textLine(reportValue("Gebelik için MP ihtiyacı (g/gün): ", p.nPregnancyMp, 7, 1)).textBlank();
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
    r.textLine(reportValue("Süt üretimi (Kg/gün): ", milk(e.animal.MilkYield), 5, 2));
    r.textLine(reportValue("Süt yağı (%): ", milk(e.animal.MilkFat), 5, 2));
    r.textLine(reportValue("Gerçek süt proteini (%): ", milk(e.animal.MilkProtein), 5, 2));
    r.textLine(reportValue("Laktoz (%): ", milk(e.animal.MilkLactose), 5, 2)).textBlank();
    r.textLine("Laktasyon İhtiyaçları Hesabı: ");
    r.textLine(reportValue("Yağ verimi (Kg/gün): ", milk(e.MilkFatYield), 5, 2));
    r.textLine(reportValue("Sütün enerji içeriği (Mcal NEl/Kg): ", milk(l.nMilkEnergy), 5, 2));
    r.textLine(reportValue("Yağa göre düzeltimiş süt üretimi (Kg/gün): ", milk(l.nFcm4), 5, 2));
    r.textLine(reportValue(
        "Enerji ile üretilebilir süt miktarı (Kg/gün): ", milk(e.dietEvalTwo.EnergyAllowMilk), 5, 1));
    r.textLine(reportValue("Süt proteini verimi (Kg/gün): ", milk(l.nMilkProteinYield), 5, 2));
    r.textLine(reportValue("NEl ihtiyacı (Mcal/gün): ", milk(l.nLactationNel), 6, 2)).textBlank();
    r.textLine(reportValue("Laktasyon için MP ihtiyacı (g/gün): ", milk(l.nLactationMp), 7, 1));
    r.textLine(
        reportValue("Proteinle üretilebilir süt miktarı (Kg/gün): ", milk(e.dietEvalTwo.MPAllowMilk), 5, 1));
    r.textBlank().endMarker();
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
        r.textLine(reportValue(label, v, width, decimals)).spacer();
    };
    // Crude protein beyond the degradable part, % of the dry matter: CP in g, RDP in kg. The model
    // refuses a ration without dry matter, so the intake divides; a zero still prints 0.
    const double dmi = one.EvalDMIActual;
    const double cpBeyondRdp =
        dmi != 0 ? MROUND((e.supply.SumCP / 1000 - e.supply.SumRDP) / dmi * 100, 2) : 0;
    switch (e.animal.AnimalType) {
        case LactatingCow:
            line("Girilen süt üretim miktarı (Kg/gün): ", e.animal.MilkYield, 5, 2);
            line("NEl'le üretilebilir süt miktarı (Kg/gün): ", two.EnergyAllowMilk, 5, 2);
            line("MP'le üretilebilir süt miktarı (Kg/gün): ", two.MPAllowMilk, 5, 2);
            line("NEl dengesi (Mcal/gün): ", two.NEBalance, 5, 2);
            r.textLine(two.BCSChangeText).spacer();
            line("RDP dengesi (g/gün): ", one.RDPBal, 7, 1);
            line("MP dengesi (g/gün): ", one.MPBal, 7, 1);
            line("Rasyon NEl (Mcal/Kg KM): ", two.NELDensity, 5, 2);
            line("Rasyon HP (% KM): ", one.CPFrac * 100, 5, 2);
            line("Rasyon kuru madde girişi (Kg/gün): ", dmi, 5, 2);
            break;
        case DryCow:
            line("ME dengesi (Mcal/gün): ", two.MEBalance, 5, 2);
            line("NEl dengesi (Mcal/gün): ", two.NEBalance, 5, 2);
            line("RDP dengesi (g/gün): ", one.RDPBal, 7, 1);
            line("MP dengesi (g/gün): ", one.MPBal, 7, 1);
            r.textLine(two.BCSChangeText).spacer();
            line("Rasyon ME (Mcal/Kg KM): ", two.MEDensity, 5, 2);
            line("Rasyon NEl (Mcal/Kg KM): ", two.NELDensity, 5, 2);
            line("Rasyon HP (% KM): ", one.CPFrac * 100, 5, 2);
            line("Rasyon HP-RDP farkı (% KM): ", cpBeyondRdp, 7, 1);
            break;
        case ReplacementHeifer: {
            // Relative to the entered intake: a ration below the prediction gives a negative share.
            const double intakeShare = dmi != 0 ? MROUND((dmi - one.EvalDMIPred) / dmi * 100, 2) : 0;
            line("Hedef OAA (fetüs'süz, Kg/gün): ", two.EvalADG, 5, 2);
            line("Hedef OAA (fetüs'le, Kg/gün): ", two.EvalADGConc, 5, 2);
            line("Enerji ile sağlanabilir OAA (fetüs'süz, Kg/gün): ", e.growth.nMeAllowableGain, 5, 2);
            line("MP ile sağlanabilir OAA (fetüs'süz, Kg/gün): ", one.MPAllowGain, 5, 2);
            line("RDP dengesi (g/gün): ", one.RDPBal, 6, 1);
            line("Rasyon ME konsantrasyonu (Mcal/Kg): ", two.ReqEnergyDensity, 5, 2);
            line("Rasyon HP oranı (% KM): ", one.CPFrac * 100, 5, 2);
            line("Rasyon HP-RDP farkı (% KM): ", cpBeyondRdp, 5, 2);
            line("Rasyon KMT - Tahmin farkı (% KM): ", intakeShare, 5, 2);
            break;
        }
        case YoungCalf: {
            const Nrc2001CalfStage& c = e.calf;
            line("Sütle kuru madde girişi (KMT, Kg/gün): ", c.MilkDMI, 5, 2);
            line("Başlatma yemi-kuru madde girişi (KMT, Kg/gün): ", c.DryDMI, 5, 2);
            line("Enerji ile sağlanabilir ağırlık kazancı (Kg/gün): ", c.CalfSWG_Energy, 5, 2);
            line("Rasyon ME (Mcal/Kg): ", c.CalfDietME, 5, 2);
            line("Rasyon NEy (Mcal/Kg): ", c.CalfDietNEm, 5, 2);
            line("Rasyon NEk (Mcal/Kg): ", c.CalfDietNEg, 5, 2);
            line("Rasyon HP (%): ", c.CalfDietCP, 5, 2);
            line("Rasyon sindirilebilir HP (%): ", c.CalfDietDCP, 5, 2);
            line("ADP ile sağlanabilir ağırlık kazancı (Kg/gün): ", c.CalfADG_Protein / 1000, 5, 2);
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
    if (chosen(1) && !calf) text += REPORTSUM(e, aAnimalDescLines);

    // `REPORTDETAIL`: sections 2 to 11 in the order of their numbers. A young calf's evaluation fills
    // none of the figures of sections 2 to 10, so a tick left on one of them writes nothing for a calf.
    using Section = std::string (*)(const Nrc2001Evaluation&);
    const std::pair<int, Section> detail[] = {
        {2, REPORTENANDPRSUPPLY}, {8, REPORTPREGNANCY}, {9, REPORTLACTATION}, {11, REPORTMINWIT}};
    for (const auto& [section, write] : detail)
        if (chosen(section) && (!calf || section == 11)) text += write(e);
    return text;
}

}  // namespace navo
