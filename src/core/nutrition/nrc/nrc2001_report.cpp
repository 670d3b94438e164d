/*
 * Turns a finished model result into the text of a report, with hardly any arithmetic of its own.
 * The entry point writes the heading, passes one shared report object to the writer for the
 * animal's type, then adds the closing lines and returns the collected text. Lactating and dry
 * cows share a writer, and cows and heifers share a block of feeding, grazing and weather inputs.
 * Lines come out in the order of the calls, so moving a statement moves its line in the report.
 * The result must already hold the figures for its own animal type, because nothing is computed
 * here to fill them in.
 */
#include "core/nutrition/nrc/nrc2001_report.h"

#include <array>
#include <string_view>

#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/model_report.h"
#include "core/nutrition/nrc/nrc2001_ranges.h"
#include "core/nutrition/nrc/nrc2001_rows.h"
#include "core/nutrition/nrc/nrc2001_run.h"
#include "core/nutrition/requirement_set.h"

namespace navo {

namespace {

using P1 = Nrc2001Page1;
using P2 = Nrc2001Page2;
using P3 = Nrc2001Page3;

// The two overloads are told apart by their arguments: a number needs a width and decimals, a
// ready text takes neither. A caller that wants its own number format therefore builds the string
// first and uses the text form.
void describe(ModelReport& out, std::string_view label, double v, unsigned w, unsigned d) {
    out.item(descriptionLine(label, v, w, d));
}

// An input typed into the dialog's field (page, item), with the field's decimals: the figure the model
// used, as typed.
void describeField(ModelReport& out, std::string_view label, double v, int page, std::size_t item) {
    out.item(nrc2001FieldLine(label, v, page, item));
}

// Leading blanks are dropped because the labels already end in a space. An empty text leaves the
// label standing alone, which is how a choice outside its list appears.
void describe(ModelReport& out, std::string_view label, const std::string& text) {
    out.item(std::string(label) + std::string(trimLeftBlanks(text)));
}

// The index is cast straight to the mineral, so the table must keep the order of the enumeration.
// Totals are printed undivided: an absorbable calcium total of 40 shows as 40.00 here, while the
// requirement rows turn the same total into 40 / 0.4 = 100. The closing note tells the reader
// about this difference.
void mineralLines(ModelReport& out, const Nrc2001Minerals& m) {
    for (std::size_t i = 0; i < m.size(); ++i) {
        // Only this row is skipped; the loop runs over the whole table, so a mineral added there
        // is printed without a change here.
        if (static_cast<Nrc2001Mineral>(i) == Nrc2001Mineral::Mo) continue;
        out.item(reportLabel(m[i].label, 45) + " " + modelNumber(m[i].total, 7, 2) + " " + m[i].unit);
    }
}

// The closing note on absorbable minerals; the calf's table gives dietary amounts, so its report ends
// without it.
void notes(ModelReport& out, bool absorbable) {
    if (!absorbable) {
        out.endMark();
        return;
    }
    // One sentence split over two lines, so the two items must stay together and in this order.
    out.item("BU RAPORDA MİNERAL İHTİYAÇLARI EMİLEBİLİR OLARAK VERİLMİŞTİR. BESİN MADDESİ GİRİŞ EKRANINDA");
    out.item("İSE MAKRO ELEMENTLER EMİLME ORANIYLA DEĞERLENDİRİLEREK RASYONDA İHTİYAÇ OLARAK VERİLMEKTEDİR.");
    out.endMark();
}

// The text of a list's entry by its 1-based position; "" outside the list.
template <std::size_t N>
std::string entryText(const std::array<const char*, N>& entries, int entry) {
    // The size is cast to int so that the comparison stays signed and a zero or negative entry
    // fails the first test. Entry 1 reads index 0. Callers cast their enumerators without shifting
    // them, so each enumerator's value has to be its 1-based place in the list.
    return entry >= 1 && entry <= static_cast<int>(N) ? entries[static_cast<std::size_t>(entry - 1)] : "";
}

// The inputs that choose an adult's figures besides its own lines: condition, mature and calf weights,
// the ration, the pasture of a grazing animal and the environment. The age at first calving sets a
// heifer's target gains (a cow is given no growth, so neither it nor the calving interval chooses a
// cow's figure); the walk to the milking centre is a cow's (a heifer's grazing activity reads only the
// terrain); the previous temperature, and the nights' cooling of the intake above 35 °C, are the
// heifer's; heat stress is read from 30 °C up.
void adultInputs(ModelReport& out, const Nrc2001Inputs& in) {
    const bool heifer = in.cAnimalType == Nrc2001Animal::ReplacementHeifer;
    // The range in the label comes from the field's own rule, so it follows a change to that rule.
    // The lookup is dereferenced, so the condition field must keep a rule on page 0.
    describeField(out, rangeLabel("KONDÜSYON SKORU ({}): ", *nrc2001FieldRule(0, P1::Condition)),
                  in.nBodyCondition, 0, P1::Condition);
    if (heifer) describeField(out, "İLK BUZAĞILAMA YAŞI (Ay): ", in.nAgeFirstCalving, 0, P1::CalvingAge);
    describe(out, "ERGİN AĞIRLIK (Kg): ", in.nMatureWeight, 5, 0);
    describe(out, "BUZAĞI DOĞUM AĞIRLIĞI (Kg): ", in.nCalfBirthWeight, 6, 2);
    describe(out, "RASYON TSBM ORANI (%): ", modelNumberShort(in.nRationTdnPct));
    describe(out, "KABA YEM NDF ORANI (%): ", modelNumberShort(in.nForageNdfPct));
    describeField(out, "RASYON HY ORANI (%): ", in.nRationFatPct, 2, P3::Fat);
    describe(out, "OTLAMA DURUMU: ", std::string(in.lGrazing ? "Otluyor" : "Otlamıyor"));
    // The number of lines depends on the animal: a grazing cow gets terrain, distance and trips, a
    // grazing heifer only the terrain, and an animal that does not graze none of them.
    if (in.lGrazing) {
        describe(out, "TOPOĞRAFYA: ", entryText(kNrc2001TopographyTexts, static_cast<int>(in.cTopography)));
        if (!heifer) {
            describeField(out, "OTLAK VE SAĞIM MERKEZİ ARASI MESAFE (m): ", in.nWalkDistance, 2,
                          P3::Distance);
            describeField(out, "TEK YÖNLÜ GİDİŞ (Adet/Gün): ", in.nOneWayTrips, 2, P3::Trips);
        }
    }
    describeField(out, "ÇEVRE SICAKLIĞI (°C): ", in.nTemperature, 2, P3::Temperature);
    if (heifer) describeField(out, "ÖNCEKİ SICAKLIK (°C): ", in.nPrevTemperature, 2, P3::PrevTemperature);
    describeField(out, "RÜZGAR HIZI (Km/Saat): ", in.nWindSpeed, 2, P3::WindSpeed);
    describe(out,
             "DERİ VE KILLARIN DURUMU: ", entryText(kNrc2001CoatTexts, static_cast<int>(in.cCoatCondition)));
    // Below 30 °C the chosen stress is replaced for printing only, and the input keeps its value.
    // At 29.9 the line shows the text for no stress; at exactly 30 it shows the one chosen.
    const auto stress = in.nTemperature < 30 ? Nrc2001HeatStress::None : in.cHeatStress;
    describe(out, "SICAKLIK STRESİ: ", entryText(kNrc2001HeatStressTexts, static_cast<int>(stress)));
    if (heifer)
        describe(out, "GECE SERİNLİYOR: ", entryText(kNrc2001NightCoolingTexts, in.lNightCooling ? 2 : 1));
    // The flag above becomes a 1-based position, false reading the first text and true the second,
    // so that list must keep its "no" entry first.
    describeField(out, "KIL DERİNLİĞİ (cm): ", in.nHairDepth, 2, P3::HairDepth);
}

// A calf has neither a breed nor a birth weight of its own calf in the model: its lines are what the
// calf step reads.
void calfReport(ModelReport& out, const Nrc2001Result& r) {
    const auto& in = r.in;
    const auto& c = r.calf;
    out.item("TİPİ: GENÇ BUZAĞI/DANA");
    // The calf has its own weight and temperature inputs, separate from the adults' body weight
    // and temperature. The target gain is the one input here that the heifer's figures also read.
    describeField(out, "CANLI AĞIRLIK (Kg): ", in.nCalfWeight, 0, P1::CalfWeight);
    describeField(out, "GÜNLÜK CANLI AĞIRLIK ARTIŞI (g/Gün): ", in.nTargetGain, 0, P1::Gain);
    describe(out,
             "BESLEME PROGRAMI: ", entryText(kNrc2001CalfFeedingTexts, static_cast<int>(in.cCalfFeeding)));
    describeField(out, "ÇEVRE SICAKLIĞI (°C): ", in.nCalfTemperature, 0, P1::CalfTemperature);
    out.section("§ BESİN MADDESİ İHTİYAÇLARI");
    // The intake is taken from the calf's own results, not from the intake part that the cow and
    // heifer reports read.
    out.requirement("KURU MADDE TÜKETİMİ (KMT):", c.nDmi, 6, 2, " (Kg/Gün)");
    out.requirement("SİNDİRİLEBİLİR ENERJİ (SE):", c.nCalfDe, 6, 2, " (Mcal/Gün)");
    out.requirement("METABOLİK ENERJİ (ME_RU):", c.nCalfMe, 6, 2, " (Mcal/Gün)");
    out.requirement("NET ENERJİ YAŞAMA (NE_Y):", c.nCalfNEm, 6, 2, " (Mcal/Gün)");
    out.requirement("NET ENERJİ KAZANÇ (NE_K):", c.nCalfNEg, 6, 2, " (Mcal/Gün)");
    out.requirement("HAM PROTEİN (HP):", c.nCalfCp, 6, 0, " (g/Gün)");
    mineralLines(out, r.minerals);
    out.blank();
}

// Serves both kinds of cow, so anything that is not lactating is written as dry. The branches
// differ in the opening lines; the requirements after them come from the same totals for both.
void cowReport(ModelReport& out, const Nrc2001Result& r) {
    const auto& in = r.in;
    const auto& t = r.totals;
    const bool lactating = in.cAnimalType == Nrc2001Animal::LactatingCow;
    if (lactating) {
        out.item("TİPİ: GEBE/SÜT VEREN İNEK");
        describe(out, "YAŞ (Ay): ", in.nAgeMonths, 5, 0);
        describe(out, "CANLI AĞIRLIK (Kg): ", in.nBodyWeight, 5, 0);
        describe(out, "GENOTİPİ: ", in.cBreed);
        describeField(out, "LAKTASYON SAYISI: ", in.nLactationNumber, 0, P1::Lactation);
        describe(out, "GEBELİKTE GÜN SAYISI: ", in.nDaysPregnant, 5, 0);
        describeField(out, "SÜT VERİMİ (Kg/Gün): ", in.nMilkYield, 1, P2::MilkYield);
        describeField(out, "SÜT YAĞ TESTİ (%): ", in.nMilkFat, 1, P2::MilkFat);
        // The figure on the basis it was typed on; a crude figure is followed by the true protein the
        // milk's energy and protein were computed with.
        if (!in.lTrueProtein)
            describeField(out, "SÜT HAM PROTEİNİ (%): ", in.nMilkProtein, 1, P2::MilkProtein);
        describe(out, "SÜT GERÇEK PROTEİNİ (%): ", nrc2001TrueProtein(in.nMilkProtein, in.lTrueProtein), 5,
                 2);
        // Passed as text because the value may be words instead of a number when no lactose was
        // given.
        describe(out, "SÜT LAKTOZ ORANI (%): ", nrc2001LactoseText(in.nMilkLactose, in.nMilkYield));
        describeField(out, "SÜT VERİM SÜRESİ (Gün): ", in.nDaysInMilk, 0, P1::DaysInMilk);
    } else {
        out.item("TİPİ: KURUDAKİ İNEK");
        describe(out, "GENOTİPİ: ", in.cBreed);
        describe(out, "YAŞ (Ay): ", in.nAgeMonths, 5, 0);
        describe(out, "CANLI AĞIRLIK (Kg): ", in.nBodyWeight, 5, 0);
        describe(out, "GEBELİKTE GÜN SAYISI: ", in.nDaysPregnant, 5, 0);
    }
    adultInputs(out, in);
    out.section("§ BESİN MADDESİ İHTİYAÇLARI");
    out.requirement("KURU MADDE TÜKETİMİ (KMT):", r.intake.nDmi, 5, 2, " (Kg/Gün)");
    out.requirement("NET ENERJİ LAKTASYON (NEL):", t.nNelRequirement, 5, 2, " (Mcal/Gün)");
    out.requirement("NÖTR DETERJAN SELÜLOZ (NDF):", t.nNdfRequirement, 5, 2, " (Kg/Gün)");
    out.requirement("ASİT DETERJAN SELÜLOZ (ADF):", t.nAdfRequirement, 5, 2, " (Kg/Gün)");
    // Only the maximum is reported. The minimum for this carbohydrate is used in the requirement
    // rows alone.
    out.requirement("LİFSİZ KARBONHİDRAT (NFC, Maks.):", t.nNfcMax, 5, 2, " (Kg/Gün)");
    out.requirement("HAM PROTEİN (HP):", t.nCpRequirement, 5, 0, " (g/Gün)");
    out.requirement("METABOLİK PROTEİN (MP):", t.nMpRequirement, 5, 0, " (g/Gün)");
    out.requirement("RUMENDE PARÇALANAN PROTEİN (RDP):", t.nRdpRequirement, 5, 0, " (g/Gün)");
    out.requirement("RUMENDE PARÇALANMAYAN PROTEİN (RUP):", t.nRupRequirement, 5, 0, " (g/Gün)");
    mineralLines(out, r.minerals);
    out.blank();
    // This and the next figure are energy for one whole point of condition score, not daily
    // amounts, hence the unit without a day.
    out.requirement("BİR KS ARTIŞ İÇİN GEREKLİ NEL MİKTARI:", r.reserves.nBcsGainNel, 5, 0, " (Mcal)");
    // Only the wording of the label depends on the type; the figure is the same field for both.
    out.requirement(
        lactating ? "BİR KS AZALIŞ İÇİN HARCANAN NEL MİKTARI:" : "BİR KS AZALIŞ HARCANAN NEL MİKTARI:",
        r.reserves.nBcsLossNel, 5, 0, " (Mcal)");
    out.blank();
    // The limit is strict: at 190 days the line is left out, at 191 it is printed. The blank lines
    // around it are requested in both cases.
    if (in.nDaysPregnant > 190)
        out.requirement("ORTALAMA GEBELİK CA ARTIŞI: ", r.pregnancy.nPregnancyGain, 5, 0, " (g/gün)");
    out.blank();
}

void heiferReport(ModelReport& out, const Nrc2001Result& r) {
    const auto& in = r.in;
    const auto& t = r.totals;
    const auto& g = r.growth;
    out.item("TİPİ: DAMIZLIK DÜVE");
    describe(out, "GENOTİPİ: ", in.cBreed);
    describe(out, "YAŞ (Ay): ", in.nAgeMonths, 5, 0);
    describe(out, "CANLI AĞIRLIK (Kg): ", in.nBodyWeight, 5, 0);
    // Not simply the typed input: with 0 typed and a computed target of 0.8 kg, this line shows
    // 800.
    describe(out, "İSTENEN/BEKLENEN CANLI AĞIRLIK ARTIŞI (g/Gün): ", nrc2001ShownHeiferGain(r), 5, 0);
    describe(out, "GEBELİKTE GÜN SAYISI: ", in.nDaysPregnant, 5, 0);
    // Whether her growth took the target gain or the one typed.
    describe(out, "AĞIRLIK ARTIŞI MODELLE HESAPLANDI: ", std::string(in.lGainFromModel ? "Evet" : "Hayır"));
    adultInputs(out, in);
    out.section("§ BESİN MADDESİ İHTİYAÇLARI");
    out.requirement("KURU MADDE TÜKETİMİ (KMT):", r.intake.nDmi, 5, 2, " (Kg/gün)");
    out.requirement("METABOLİK ENERJİ (ME_RU):", t.nHeiferMe, 5, 2, " (Mcal/gün)");
    out.requirement("NET ENERJİ YAŞAMA (NE_Y):", t.nHeiferNEm, 5, 2, " (Mcal/gün)");
    out.requirement("NET ENERJİ KAZANÇ (NE_K):", t.nHeiferNEg, 5, 2, " (Mcal/gün)");
    out.requirement("HAM PROTEİN (HP):", t.nCpRequirement, 5, 0, " (g/gün)");
    out.requirement("RUMENDE PARÇALANAN PROTEİN (RDP):", t.nRdpRequirement, 5, 0, " (g/gün)");
    out.requirement("RUMENDE PARÇALANMAYAN PROTEİN (RUP):", t.nRupRequirement, 5, 0, " (g/gün)");
    mineralLines(out, r.minerals);
    out.blank();
    // The growth results are in kg and the report shows grams, so 0.85 prints as 850. All four
    // gain lines pass the same last argument, 53, in place of the default; change them together to
    // keep their layout alike.
    out.requirement("RASYON ME'Sİ İLE SAĞLANABİLEN CA ARTIŞI: ", g.nMeAllowableGain * 1000, 5, 0, " (g/gün)",
                    53);
    out.requirement("RASYON ME'Sİ İLE SAĞLANABİLEN CA + GEBELİK CA ARTIŞI: ", g.nMeAllowableGainPreg * 1000,
                    5, 0, " (g/gün)", 53);
    out.requirement("HEDEF CA ARTIŞI: ", g.nHeiferTargetGain * 1000, 5, 0, " (g/gün)", 53);
    out.requirement("GEBELİKLE BİRLİKTE HEDEF CA ARTIŞI: ", g.nHeiferTargetGainPreg * 1000, 5, 0, " (g/gün)",
                    53);
    out.blank();
}

}  // namespace

std::string nrc2001LactoseText(double lactose, double milkYield) {
    // Zero stands for "not given", so a typed 0 cannot be told apart from an empty field. The
    // decimals come from the field's rule, which must therefore exist on page 1.
    if (lactose != 0) return modelNumberTrimmed(lactose, 12, nrc2001FieldRule(1, P2::MilkLactose)->decimals);
    // Written as a negated comparison so that a yield that is not a number also gets the short
    // answer.
    if (!(milkYield > 0)) return "girilmedi";
    // The figure is asked of the model instead of being written into the text, so the report
    // follows a change of the assumed lactose.
    return "girilmedi (" + modelNumberTrimmed(nrc2001TakenLactose(), 12, 2) + " alındı)";
}

std::string nrc2001Report(const Nrc2001Result& r, const std::tm& now) {
    ModelReport out;
    const auto type = r.in.cAnimalType;
    // Used only to choose the title; the choice of writer is made by the switch.
    const bool cow = type == Nrc2001Animal::LactatingCow || type == Nrc2001Animal::DryCow;
    out.head(now).blank();
    out.left(cow ? "BESİN MADDESİ İHTİYAÇLARI RAPORU-NRC2001" : "BESİN MADDESİ İHTİYAÇLARI RAPORU", 5);
    out.section("§ HAYVAN TANIMI");
    // There is no default case, so a compiler that checks enum switches can point out a new animal
    // type that has no writer.
    switch (type) {
        case Nrc2001Animal::YoungCalf:
            calfReport(out, r);
            break;
        case Nrc2001Animal::LactatingCow:
        case Nrc2001Animal::DryCow:
            cowReport(out, r);
            break;
        case Nrc2001Animal::ReplacementHeifer:
            heiferReport(out, r);
            break;
    }
    // Has to follow the animal's section, because it writes the end mark in both of its branches.
    notes(out, type != Nrc2001Animal::YoungCalf);
    return out.text();
}

}  // namespace navo
