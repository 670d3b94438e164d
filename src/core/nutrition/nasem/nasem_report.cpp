// The report's frame and its first sections: the animal (1.1, 1.2), the diet (2.1, 2.2), the ingredients'
// nutrients (3) and energy (4.1 to 4.3).
#include "core/nutrition/nasem/nasem_report.h"

#include <array>
#include <utility>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/rounded_shares.h"
#include "core/nutrition/nasem/nasem_animal_form.h"
#include "core/nutrition/nasem/nasem_report_sections.h"

namespace navo {

using namespace nasem_cells;
using nasem_report::quotient;
using nasem_report::TableBuilder;

bool NasemTable::isRule(std::size_t index) const {
    for (std::size_t position : ruleRows)
        if (position == index + 1) return true;
    return false;
}

std::string NasemTable::joinedRow(std::size_t index) const {
    const bool ruleRow = isRule(index);
    std::string text;
    for (std::size_t i = 0; i < rows[index].size(); ++i) {
        if (i > 0 && !ruleRow) text += ' ';
        text += rows[index][i];
    }
    return text;
}

std::string_view nasemStateText(std::string_view statePhys) {
    if (statePhys == "Calf") return "Buzağı";
    if (statePhys == "Lactating Cow") return "Süt Veren İnek";
    if (statePhys == "Dry Cow") return "Kurudaki İnek";
    if (statePhys == "Heifer") return "Düve";
    return "Diğer";
}

std::string RSTR(double value, unsigned width, unsigned decimals) {
    return num(MROUND(value, decimals), width, decimals);
}

namespace nasem_report {

namespace {

std::string_view yesNo(bool yes) {
    return yes ? "Evet" : "Hayır";
}

// The rows of the diet's feeds and their sums: each feed's name, then its figures (`figures(feed)`)
// with their decimals; after a rule, `totalName` and the sums of the figures with `totalDecimals`, and
// a rule. Names and figures take the widths of the table's first and second columns.
template <std::size_t N, class Figures>
void feedRows(TableBuilder& t, const NasemResult& r, const std::array<unsigned, N>& decimals,
              std::string totalName, unsigned totalDecimals, Figures figures) {
    const std::size_t name = t.width(0);
    const auto cell = static_cast<unsigned>(t.width(1));
    std::array<double, N> total{};
    for (const NasemFeedRow& f : r.feeds) {
        const std::array<double, N> values = figures(f);
        std::vector<std::string> cells = {left(f.feed.Fd_Name, name)};
        for (std::size_t i = 0; i < N; ++i) {
            cells.push_back(amount(values[i], cell, decimals[i]));
            total[i] += values[i];
        }
        t.row(std::move(cells));
    }
    t.rule();
    std::vector<std::string> cells = {std::move(totalName)};
    for (double x : total) cells.push_back(amount(x, cell, totalDecimals));
    t.row(std::move(cells));
    t.rule();
}

// Each feed's share of `whole` in percent, rounded together to `decimals` so that the column adds up to
// 100; zeros when the whole is 0.
std::vector<double> feedShares(const NasemResult& r, double NasemFeedRow::*amount, double whole,
                               unsigned decimals) {
    std::vector<double> amounts;
    for (const NasemFeedRow& f : r.feeds) amounts.push_back(f.*amount);
    return sharesOfWhole(amounts, whole, 100, decimals);
}

// The position of `f` among the diet's feeds.
std::size_t feedIndex(const NasemResult& r, const NasemFeedRow& f) {
    return static_cast<std::size_t>(&f - r.feeds.data());
}

}  // namespace

NasemTable animalTable(const NasemResult& r) {
    const NasemAnimal& a = r.animal;
    const NasemVariables& v = r.v;
    ItemTable t(30, 15, 2, 10);
    auto word = [&](const char* label, std::string_view text) {
        t.row({left(label, 30), right(text, 15), blank(10)});
    };
    t.heads();
    word("Hayvan Tipi", nasemStateText(a.An_StatePhys));
    word("Hayvan Irkı", a.An_Breed);
    t.item("Canlı Ağırlık", a.An_BW, "kg");
    t.item("Ergin Ağırlık", a.An_BW_mature, "kg");
    t.item("Ergin Boş VA", v.An_BWmature_empty, "kg");
    t.item("Yaş", a.An_AgeDay / 30.5, "ay");
    t.item("Sıcaklık", a.Env_TempCurr, "der C");
    if (!r.isCalf()) {
        t.item("Kondisyon Skoru", a.An_BCS,
               rangeLabel("({})", *NasemAnimalForm::rule(NasemControl::SLE_CSCORE)));
        // The share of first-parity animals is entered for cows only; the parity index keeps it.
        const bool cow = r.state == AnimalState::LactatingCow || r.state == AnimalState::DryCow;
        t.row({left("Yüzde İlk Parite", 30), cow ? num((2 - a.An_Parity_rl) * 100, 15, 2) : blank(15)});
        t.item("Sütte Gün Sayısı", a.An_LactDay, "gün");
        t.item("İlk Buzağılama Yaşı", a.An_AgeCalv1st * 30.5, "gün");
        t.item("Gebelikte Gün", a.An_GestDay, "gün");
        word("In vitro NDF sind.", yesNo(r.options.Use_DNDF_IV != 0));
        word("Monensin Yemleme", yesNo(r.options.Monensin_eqn != 0));
        word("Otlama", yesNo(v.An_Grazing != 0));
        t.row({left("Topografya", 30), right(a.Env_TopoText, 15), left("Topografya", 10)});
        t.item("Mesafe (Mera-Sağım)", a.Env_DistParlor, "km");
        t.item("Sağıma Tek-Yön Gidiş", a.Env_TripsParlor, "kez/gün");
        // The calf she carries sets the gravid uterus's weight and gain.
        t.item("Buzağı Doğum Ağırlığı", a.Fet_BWbrth, "kg");
    }
    t.rule();
    return t.take();
}

NasemTable performanceTable(const NasemResult& r) {
    const NasemAnimal& a = r.animal;
    const NasemVariables& v = r.v;
    ItemTable t(37, 8, 2, 8);
    t.heads();
    // The milk and the composition its energy and protein were figured from: a cow in milk's, and that
    // of any other animal described with milk ("Diğer").
    if (r.state == AnimalState::LactatingCow || a.Trg_MilkProd > 0) {
        t.item("Süt Verimi", a.Trg_MilkProd, "kg");
        t.item("  Süt Yağı", a.Trg_MilkFatp, "%");
        t.item("  Süt Gerçek Proteini", a.Trg_MilkTPp, "%");
        t.item("  Süt Laktozu", a.Trg_MilkLacp, "%");
        t.item("  Süt Yağı", a.Trg_MilkProd * a.Trg_MilkFatp / 100, "kg/d");
        t.item("  Süt Gerçek Proteini", v.Trg_Mlk_NP, "kg/d");
        t.item("  Süt Laktozu", a.Trg_MilkProd * a.Trg_MilkLacp / 100, "kg/d");
        t.item("Süt Gerçek Proteini RHA", a.An_305RHA_MlkTP, "kg/305 d");
        t.item("Süt, Enerji/Protein Düzeltilmiş (ECM)", v.Trg_ECM, "kg/d");
    }
    t.item("Giriş (KMT)", v.Trg_Dt_DMIn, "kg/d");
    t.item("Frame Gain", a.Trg_FrmGain, "kg/d");
    t.item("Vücut Rezerv Kazancı", a.Trg_RsrvGain, "kg/d");
    t.item("Gravid Uterus Kazancı", v.GrUter_BWgain, "kg/d");
    // The whole gain: the body's and the conceptus's.
    t.item("Toplam Vücut Kazancı", v.An_BWgain, "kg/d");
    t.rule();
    return t.take();
}

NasemTable dietNutrientTable(const NasemResult& r) {
    const NasemVariables& v = r.v;
    TableBuilder t({20, 11});
    // Every figure but the DCAD is an amount or a share: one below 0 (the digestible RUP of a calf on
    // milk replacer) shows "-".
    auto value = [&](const char* label, double x) { t.row({left(label, 20), amount(x, 11, 3)}); };
    t.rule();
    t.row({left("Besin Maddeleri", 20), right("Değeri", 11)});
    t.rule();
    value("Kuru Madde, %", v.Dt_DM);
    value("Kaba Yem, % DM", v.Dt_For);
    value("HP, % KM", v.An_CP);
    value("ME, Mcal/kg", v.An_ME);
    value("MP, % KM", v.An_MP);
    value("NEL, Mcal/kg", v.An_NE);
    value("RDP, % KM", v.An_RDP);
    value("RUP, baz, % KM", v.An_RUP);
    value("Sind. RUP, % KM", v.An_idRUP * 100);  // the model holds a fraction
    value("ADF, % KM", v.An_ADF);
    value("NDF, % KM", v.An_NDF);
    value("ADF/NDF Oranı", v.Dt_ADF_NDF);
    value("Kaba Yem NDF, % KM", v.Dt_ForNDF);
    value("Nişasta, % KM", v.An_St);
    value("WSC (SÇK) % KM", v.Dt_WSC);
    value("Kül, % KM", v.An_Ash);
    value("Yağ Asitleri, % KM", v.An_FA);
    value("Ca, % KM", v.Dt_Ca);
    value("P, % KM", v.Dt_P);
    value("Mg, % KM", v.Dt_Mg);
    value("K, % KM", v.Dt_K);
    value("Na, % KM", v.Dt_Na);
    value("Cl, % KM", v.Dt_Cl);
    value("S, % KM", v.Dt_S);
    t.row({left("DCAD, meq/kg", 20), num(v.Dt_DCAD, 11, 3)});
    double daily = 0;
    for (const NasemFeedRow& f : r.feeds) daily += f.Fd_AFIn * f.feed.Fd_Price;
    // Cost per ton as fed, as the label says.
    value("Maliyet, TL/ton HK", quotient(daily, v.Dt_AFIn) * 1000);
    value("Maliyet, TL/gün", daily);
    t.ruleCells({rule(20) + rule(1) + rule(11)});
    return t.take();
}

NasemTable dietIngredientTable(const NasemResult& r) {
    const NasemVariables& v = r.v;
    TableBuilder t({35, 11, 11, 11, 11});
    t.rule();
    t.row({left("Yem Maddeleri", 35), centre("HK, kg/d", 11), centre("% HK", 11), centre("KM kg/gün", 11),
           centre("% KM", 11)});
    t.rule();
    const std::vector<double> asFed = feedShares(r, &NasemFeedRow::Fd_AFIn, v.Dt_AFIn, 3);
    const std::vector<double> dryMatter = feedShares(r, &NasemFeedRow::Fd_DMIn, v.Dt_DMIn, 3);
    feedRows<4>(t, r, {3, 3, 3, 3}, centre("Toplam", 35), 3, [&](const NasemFeedRow& f) {
        const std::size_t i = feedIndex(r, f);
        return std::array<double, 4>{f.Fd_AFIn, asFed[i], f.Fd_DMIn, dryMatter[i]};
    });
    return t.take();
}

NasemTable ingredientNutrientTable(const NasemResult& r) {
    constexpr std::size_t kColumns = 10;
    const char* const top[kColumns] = {"Maliyet", "%",    "Temel DE", "HP",      "RDP",
                                       "RUP",     "dRup", "NDF",      "Nişasta", "Y.Asit"};
    const char* const units[kColumns] = {"TL/gün", "KM",     "Mcal/gün", "kg/gün", "kg/gün",
                                         "kg/gün", "kg/gün", "kg/gün",   "kg/gün", "kg/gün"};
    TableBuilder t({30, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8});
    t.rule();
    std::vector<std::string> header = {blank(30)}, unitRow = {centre("Yem Maddeleri", 30)};
    for (std::size_t i = 0; i < kColumns; ++i) {
        header.push_back(centre(top[i], 8));
        unitRow.push_back(centre(units[i], 8));
    }
    t.row(std::move(header));
    t.row(std::move(unitRow));
    t.rule();
    // The cost and base DE have three decimals in the feed rows, two in the total row.
    const std::vector<double> shares = feedShares(r, &NasemFeedRow::Fd_DMIn, r.v.Dt_DMIn, 2);
    feedRows<kColumns>(t, r, {3, 2, 3, 2, 2, 2, 2, 2, 2, 2}, left("Toplam", 30), 2,
                       [&](const NasemFeedRow& f) {
                           return std::array<double, kColumns>{f.Fd_AFIn * f.feed.Fd_Price,
                                                               shares[feedIndex(r, f)],
                                                               f.Fd_DEIn_base,
                                                               f.Fd_CPIn,
                                                               f.Fd_CPIn - f.Fd_RUPIn,
                                                               f.Fd_RUPIn,
                                                               f.Fd_idRUPIn,
                                                               f.Fd_NDFIn,
                                                               f.Fd_StIn,
                                                               f.Fd_FAIn};
                       });
    return t.take();
}

NasemTable energySupplyTable(const NasemResult& r) {
    const NasemVariables& v = r.v;
    const std::string hundred = right("100.00", 8);
    TableBuilder t({10, 8, 8, 8, 8, 8});
    // Energies and their shares: one below 0 (the urine energy of a calf on milk replacer) shows "-".
    auto n = [](double x) { return amount(x, 8, 2); };
    t.rule();
    t.row({left("Enerji", 10), centre("Mcal/d", 8), centre("Mcal/kg", 8), centre("% GE", 8),
           centre("% DE", 8), centre("% ME", 8)});
    t.rule();
    t.row({left("GE", 10), n(v.Dt_GEIn), n(quotient(v.Dt_GEIn, v.Dt_DMIn)), hundred, blank(8), blank(8)});
    t.row({left("DE", 10), n(v.Dt_DEIn), n(quotient(v.Dt_DEIn, v.Dt_DMIn)),
           n(quotient(v.Dt_DEIn, v.Dt_GEIn) * 100), hundred, blank(8)});
    t.row({left("İdrar E", 10), n(v.Ur_DEout), n(v.Ur_DE_DMIn), n(v.Ur_DE_GEIn * 100), n(v.Ur_DE_DEIn * 100),
           blank(8)});
    // The gas energy that ME subtracts.
    t.row({left("Gaz E", 10), n(v.An_GasEOut), n(v.GasE_DMIn), n(v.GasE_GEIn * 100), n(v.GasE_DEIn * 100),
           blank(8)});
    t.row({left("ME", 10), n(v.An_MEIn), n(v.An_ME), n(v.An_ME_GE * 100), n(v.An_ME_DE * 100), hundred});
    t.row({left("NEL", 10), n(v.An_NEIn), n(v.An_NE), n(v.An_NE_GE * 100), n(v.An_NE_DE * 100),
           n(v.An_NE_ME * 100)});
    t.rule();
    return t.take();
}

NasemTable energyRequirementTable(const NasemResult& r) {
    const NasemVariables& v = r.v;
    TableBuilder t({25, 11, 11, 11, 11});
    auto n = [](double x) { return num(x, 11, 3); };
    // The totals are the sums of the six requirement rows at full precision; the milk row counts for
    // every animal (it is 0 but for a lactating cow), also where it is not shown.
    double meTotal = 0;
    double nelTotal = 0;
    auto add = [&](double me, double nel) {
        meTotal += me;
        nelTotal += nel;
    };
    auto row = [&](const char* label, double me, double nel, double deShare, double efficiency) {
        t.row({left(label, 25), n(me), n(nel), n(deShare), n(efficiency)});
        add(me, nel);
    };
    t.rule();
    t.row({blank(25), centre("ME", 11), centre("NEL", 11), centre("NE:DEIn", 11), centre("NE:ME", 11)});
    t.row({left("İhtiyaçlar", 25), centre("Mcal/d", 11), centre("Mcal/d", 11), centre("Fraksiyon", 11),
           centre("Etkinlik", 11)});
    t.rule();
    // The activity (grazing, walking to the parlour, climbing) is part of the model's maintenance; it has
    // its own row below, so the maintenance row shows the rest and no row counts it twice. The NEL column
    // holds net energy for lactation throughout: the maintenance and activity ME (from NEm at Km, 0.63 for
    // a heifer, the calf's own for a calf) at Kl, as every other row, so that the rows add up to the
    // model's NEL use and the intake less that total is the balance below.
    const double maintenance = v.An_NEmUse - v.An_NEmUse_Act;
    const double maintenanceMe = quotient(maintenance, v.Km_ME_NE);
    const double activityMe = quotient(v.An_NEmUse_Act, v.Km_ME_NE);
    row("Maintenance", maintenanceMe, maintenanceMe * v.Kl_ME_NE, quotient(maintenance, v.An_DEIn),
        quotient(maintenance, v.An_MEIn));
    if (r.state == AnimalState::LactatingCow)
        row("Süt Verimi-Kul. Girişi", v.Trg_Mlk_MEout, v.Trg_Mlk_NEout, v.Trg_NEmilk_DEIn,
            quotient(v.Trg_Mlk_NEout, v.Trg_Mlk_MEout));
    else
        add(v.Trg_Mlk_MEout, v.Trg_Mlk_NEout);
    row("Gebelik", v.Gest_MEuse, v.Gest_NELuse, v.Gest_NE_DEIn, quotient(v.Gest_NELuse, v.Gest_MEuse));
    // Its efficiency is the one its NEL cell takes its ME at.
    row("Otlama Aktivitesi", activityMe, activityMe * v.Kl_ME_NE, quotient(v.An_NEmUse_Act, v.An_DEIn),
        v.Kl_ME_NE);
    row("Fraim Gain", v.Frm_MEgain, v.Frm_NELgain, v.Frm_NEgain_DEIn, quotient(v.Frm_NELgain, v.Frm_MEgain));
    row("Rezerv Kazanç", v.Rsrv_MEgain, v.Rsrv_NELgain, v.Rsrv_NEgain_DEIn, v.Body_NEgain_MEIn);
    t.rule();
    t.row({left("Toplam İht.-Kul. Girişi", 25), n(meTotal), n(nelTotal), blank(11), blank(11)});
    t.row({left("Denge (Giriş-İhtiyaç)", 25), n(v.Trg_MEbal), n(v.Trg_NELbal), blank(11), blank(11)});
    t.rule();
    return t.take();
}

NasemTable digestibleEnergyTable(const NasemResult& r) {
    const NasemVariables& v = r.v;
    const std::string dash = right("-  ", 10);
    TableBuilder t({10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    auto n = [](double x) { return num(x, 10, 2); };
    t.rule();
    t.row({blank(10), blank(10), blank(10), centre("Giriş", 10), centre("Gerçek", 10), centre("Endojen", 10),
           centre("Görünür", 10), centre("Görünür", 10), centre("Yanma", 10), blank(10)});
    t.row({blank(10), centre("Giriş", 10), centre("Temel", 10), centre("Düzeltildi", 10),
           centre("Sindirilen", 10), centre("Dışkı", 10), centre("Sindirilen", 10), centre("Sindirilen", 10),
           centre("Isısı", 10), centre("DE", 10)});
    t.row({left("Besin Mad.", 10), centre("kg/gün", 10), centre("Sind. %", 10), centre("Sind. %", 10),
           centre("kg/gün", 10), centre("kg/gün", 10), centre("kg/gün", 10), centre("%", 10),
           centre("Mcal/kg", 10), centre("Mcal/d", 10)});
    t.rule();
    auto digested = [&](const char* label, double in, double base, double adjusted, double dig, double heat,
                        double de) {
        t.row({left(label, 10), n(in), n(base), n(adjusted), n(dig), dash, n(dig), n(adjusted), n(heat),
               n(de)});
    };
    digested("NDF", v.An_NDFIn, v.TT_dcNDF_Base, v.TT_dcNDF, v.An_DigNDFIn, v.En_NDF, v.An_DENDFIn);
    digested("Nişasta", v.An_StIn, v.TT_dcSt_Base, v.TT_dcSt, v.An_DigStIn, v.En_St, v.An_DEStIn);
    digested("FA", v.An_FAIn, v.TT_dcAnFA, v.TT_dcAnFA, v.An_DigFAIn, v.En_FA, v.An_DEFAIn);
    auto withLoss = [&](const char* label, double in, double trueDig, double loss, double apparent,
                        double heat, double de) {
        t.row({left(label, 10), n(in), dash, dash, n(trueDig), n(loss), n(apparent), dash, n(heat), n(de)});
    };
    withLoss("rOM", v.An_rOMIn, v.An_DigrOMtIn, v.Fe_rOMend, v.An_DigrOMaIn, v.En_rOM, v.An_DErOMIn);
    withLoss("CP", v.An_CPIn, v.An_DigCPtIn, v.Fe_CPend, v.An_DigCPaIn, v.En_CP, v.An_DECPIn);
    withLoss("OM", v.An_OMIn, v.An_DigOMtIn, v.Fe_OMend, v.An_DigOMaIn, v.An_DE_DigOMt, v.An_DEIn);
    t.rule();
    return t.take();
}

}  // namespace nasem_report

NasemReport buildNasemReport(const NasemResult& r) {
    using namespace nasem_report;
    using Id = NasemTableId;
    NasemReport report;
    NasemTable& predicted = report.table(Id::AANIMAL_DESCRIP3);
    for (const auto& row : r.AANIMAL_DESCRIP3) predicted.rows.emplace_back(row.begin(), row.end());
    if (!predicted.rows.empty()) predicted.ruleRows = {1, 3, predicted.rows.size()};
    report.table(Id::AANIMAL_DESCRIP1) = animalTable(r);
    report.table(Id::AANIMAL_DESCRIP2) = performanceTable(r);
    report.table(Id::ADS_MAC_NUTRIENTS) = dietNutrientTable(r);
    report.table(Id::ADS_DIET_INGREDIENTS) = dietIngredientTable(r);
    report.table(Id::AING_MAC_NUT_CONTRUB) = ingredientNutrientTable(r);
    report.table(Id::AENERGY_SUPLAY) = energySupplyTable(r);
    report.table(Id::ANEL_ME_REQUIR) = energyRequirementTable(r);
    report.table(Id::ANUTRI_CONTRIB_DE) = digestibleEnergyTable(r);
    report.table(Id::AFASCITES_SUPPLY) = fattyAcidTable(r);
    report.table(Id::APRT_AA_SUPP_REQUIR) = proteinSupplyTable(r);
    report.table(Id::APRT_AA_SUPP_REQUIR2) = proteinUseTable(r);
    report.table(Id::APRT_AA_SUPP_REQUIR3) = milkProteinTermTable(r);
    report.table(Id::APRT_AA_SUPP_REQUIR4) = aminoAcidFlowTable(r);
    report.table(Id::APRT_AA_SUPP_REQUIR5) = aminoAcidUseTable(r);
    report.table(Id::AMIN_WIT_REQ_DENSITY) = mineralTable(r);
    report.table(Id::AMIN_WIT_REQ_DENSITY2) = vitaminTable(r);
    report.table(Id::AENVIRON_IMPACT) = environmentTable(r);
    report.table(Id::AENVIRON_IMPACT2) = excretionTable(r);
    report.table(Id::AING_MIN_CONTRUBUTION) = ingredientMacroMineralTable(r);
    report.table(Id::AING_MIN_CONTRUBUTION2) = ingredientMicroMineralTable(r);
    return report;
}

}  // namespace navo
