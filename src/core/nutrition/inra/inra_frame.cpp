/*
 * Builds the Turkish texts shared by the INRA requirement models: the messages that refuse a
 * form's input, and the lines of the printed reports. The message functions return text and keep
 * no state. The report functions write to the ModelReport passed in, so the order of the calls is
 * the order of the printed lines: head and animal first, then the requirements head, then the
 * value lines. Sheep and goat lines all pass through inraValueLine or inraTextLine, cattle lines
 * through inraReportLine, and no figure is calculated on the way.
 */
#include "core/nutrition/inra/inra_frame.h"

#include <cmath>

#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/number_field.h"

namespace navo {

std::string inraShortNumber(double v) {
    return shortNumberText(v);
}

std::string inraCaption(const InraRange& range) {
    return rangeLabel(range.caption, range.low, range.high);
}

std::optional<std::string> inraRangeMessage(const InraRange& range, double value) {
    // Both ends are accepted. The test asks whether the value is inside, because NaN fails both
    // comparisons and so falls through to the message; asking whether it is below low or above
    // high would let NaN pass.
    if (value >= range.low && value <= range.high) return std::nullopt;
    std::string text = inraCaption(range) + " " + inraShortNumber(range.low) + " ile " +
                       inraShortNumber(range.high) + " arasında olmalıdır!";
    // A range without a hint holds a null pointer, which must not reach the string. For milk fat,
    // 7.9 against 20 to 150 gets the sentence about g/lit added here.
    if (range.hint) text += std::string(" ") + range.hint;
    return text;
}

std::string inraBlankText(const InraRange& range) {
    return blankFieldRefusal(inraCaption(range), inraShortNumber(range.low), inraShortNumber(range.high));
}

// Tests nothing itself: the caller has already found the figure to be 0 or less, and passes it
// with its value and unit written in.
std::string inraNonPositiveText(std::string_view figure, std::string_view inputs) {
    return "Bu girdilerle " + std::string(figure) +
           " çıkıyor: sıfır ya da eksi bir değer rasyona sınır olamaz.\n\n" + std::string(inputs) +
           ": bu değerleri kontrol ediniz!";
}

void inraReportHead(ModelReport& report, const std::tm& now, std::string_view programTitle) {
    report.head(now, programTitle)
        .blank()
        .left("INRA-2018 BESİN MADDESİ İHTİYAÇ RAPORU", 5)
        .blank()
        .left("§ HAYVAN TANIMI", 5);
}

ModelReport inraReportStart(const std::tm& now, std::string_view animal, std::string_view programTitle) {
    ModelReport report;
    inraReportHead(report, now, programTitle);
    report.left(animal, 7);
    return report;
}

void inraRequirementsHead(ModelReport& report) {
    report.blank().left("§ BESİN MADDESİ İHTİYAÇLARI", 5);
}

// The number is formatted to w first and then padded to 8, so a figure of width 6 still ends in
// the same column as one of width 8. The unit comes without parentheses, which are added here.
void inraValueLine(ModelReport& report, std::string_view label, double value, unsigned w, unsigned d,
                   std::string_view unit) {
    report.left(padRight(label, 37) + padLeft(modelNumber(value, w, d), 8) + " (" + std::string(unit) + ")",
                7);
}

void inraTextLine(ModelReport& report, std::string_view label, std::string_view text) {
    report.left(padRight(label, 37) + padLeft(text, 8), 7);
}

void inraIntakeLines(ModelReport& report, const InraIntakeNeeds& n, unsigned d) {
    inraValueLine(report, "KURU MADDE TÜKETİMİ (KMT): ", n.dmi, 8, d, "Kg/Gün");
    // One string serves both the label and the unit, so "UEM" prints as "(UEM)" and "UEM/Gün" and
    // the two cannot disagree. The pointer must not be null.
    const std::string fill(n.fillUnit);
    inraValueLine(report, "TÜKETİM KAPASİTESİ (" + fill + "): ", n.capacity, 8, d, fill + "/Gün");
    inraValueLine(report, "NET ENERJİ İHTİYACI (UFL): ", n.energy, 8, d, "UFL/Gün");
    inraValueLine(report, "METABOLİK PROTEİN İHTİYACI (PDI): ", n.pdi, 8, d, "g/Gün");
}

// Prints totals and absorbable amounts as given. The caller must already have divided by the
// absorption coefficients: 4 g of absorbable calcium at 0.4 belongs with a total of 10 g.
void inraCalciumPhosphorusLines(ModelReport& report, const InraCalciumPhosphorus& n, unsigned w, unsigned d) {
    inraValueLine(report, "KALSİYUM İHTİYACI (Ca): ", n.ca, w, d, "g/Gün");
    inraValueLine(report, "KALSİYUM (Emilebilir) İHTİYACI (Ca): ", n.caAbs, w, d, "g/Gün");
    inraValueLine(report, "FOSFOR İHTİYACI (P): ", n.p, w, d, "g/Gün");
    inraValueLine(report, "FOSFOR (Emilebilir) İHTİYACI (P): ", n.pAbs, w, d, "g/Gün");
}

void inraMineralVitaminLines(ModelReport& report, const InraMineralsVitamins& n) {
    const auto grams = [&report](std::string_view label, double v, unsigned w) {
        inraValueLine(report, label, v, w, 2, "g/Gün");
    };
    const auto units = [&report](std::string_view label, double v) {
        inraValueLine(report, label, v, 8, 2, "IU/Gün");
    };
    grams("MAGNEZYUM İHTİYACI (Mg): ", n.mg, 6);
    grams("MAGNEZYUM (Emilebilir) İHTİYACI (Mg): ", n.mgAbs, 6);
    grams("SODYUM İHTİYACI (Na): ", n.na, 8);
    grams("KLOR İHTİYACI (Cl): ", n.cl, 8);
    grams("POTASYUM İHTİYACI (K): ", n.k, 8);
    grams("KÜKÜRT İHTİYACI (S): ", n.s, 8);
    units("VIT-A İHTİYACI: ", n.vitA);
    units("VIT-D İHTİYACI: ", n.vitD);
    units("VIT-E İHTİYACI: ", n.vitE);
}

// Unlike inraValueLine, this prints the unit exactly as given, so callers pass the leading blank
// and the parentheses themselves, and the value must arrive already formatted to its width.
void inraReportLine(ModelReport& report, std::string_view label, std::size_t width, const std::string& value,
                    std::string_view unit) {
    report.left(padRight(label, width) + value + std::string(unit), 7);
}

void inraNeedLine(ModelReport& report, std::string_view label, double value, std::string_view unit) {
    inraReportLine(report, label, 35, modelNumber(value, 8, 2), unit);
}

// The label is 2 wider than in inraNeedLine and the number 2 narrower: 37 + 6 and 35 + 8 both make
// 43, so minerals and needs end in one column. Change the two together.
void inraMineralLine(ModelReport& report, std::string_view label, double value) {
    inraReportLine(report, label, 37, modelNumber(value, 6, 2), " (g/Gün)");
}

void inraCowCalciumPhosphorusLines(ModelReport& report, const InraCalciumPhosphorus& n) {
    inraMineralLine(report, "KALSİYUM İHTİYACI (Ca):", n.ca);
    inraMineralLine(report, "KALSİYUM (Emilebilir) İHTİYACI (Ca):", n.caAbs);
    inraMineralLine(report, "FOSFOR İHTİYACI (P):", n.p);
    inraMineralLine(report, "FOSFOR (Emilebilir) İHTİYACI (P):", n.pAbs);
}

void inraMagnesiumLines(ModelReport& report, double mg, double mgAbs) {
    inraMineralLine(report, "MAGNEZYUM İHTİYACI (Mg):", mg);
    inraMineralLine(report, "MAGNEZYUM (Emilebilir) İHTİYACI (Mg):", mgAbs);
}

void inraSodiumChlorinePotassiumLines(ModelReport& report, double na, double cl, double k) {
    inraMineralLine(report, "SODYUM İHTİYACI (Na):", na);
    inraMineralLine(report, "KLOR İHTİYACI (Cl):", cl);
    inraMineralLine(report, "POTASYUM (K) İHTİYACI:", k);
}

void inraCowVitaminLines(ModelReport& report, double vitA, double vitD, double vitE) {
    inraNeedLine(report, "VIT-A İHTİYACI:", vitA, " (IU/Gün)");
    inraNeedLine(report, "VIT-D İHTİYACI:", vitD, " (IU/Gün)");
    inraNeedLine(report, "VIT-E İHTİYACI:", vitE, " (IU/Gün)");
}

}  // namespace navo
