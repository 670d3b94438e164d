/*
 * Computes a beef cow's daily intake capacity and her energy, protein, mineral and vitamin needs,
 * and turns them into limit rows and a text report. The inputs are to be checked first: the
 * ranges, then the calf's birth date, then a trial computation that finds divisors that are not
 * positive. The computation itself refuses nothing and runs in a fixed order, as the dry matter
 * intake feeds the energy, protein and mineral terms. Its result carries a copy of the inputs, so
 * the limit rows and the report need nothing else.
 */
#include "core/nutrition/inra/inra_beef_cow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"
#include "core/nutrition/model_number.h"
#include "core/nutrition/number_field.h"

namespace navo {

namespace {

// Days since 1970-01-01 of a day of the proleptic Gregorian calendar.
long dayNumber(const CalendarDay& d) {
    // The year is counted from March, so a leap day falls at its end; January and February belong
    // to the year before.
    const long y = d.month <= 2 ? d.year - 1 : d.year;
    // Integer division cuts toward zero, so 399 is taken off a negative year to round down: year
    // -1 gives era -1, not 0.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (d.month + 9) % 12;
    // The fraction gives the days from 1 March to the start of a month: 31 for April (mp 1), 61
    // for May (mp 2).
    const long doy = (153 * mp + 2) / 5 + d.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves the origin to 1970-01-01. For 1 March 2000 the
    // era is 5 and the rest is 0: 730485 - 719468 = 11017.
    return era * 146097 + doe - 719468;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int monthLength(int y, int m) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // `m` is used as an index and must lie in 1 to 12; readShortDate checks it first.
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

// The whole number of a date part, or -1 when it holds anything but digits (blanks around ignored).
int datePart(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    // Two digits at most, so a year written as "2024" is refused and the sum below cannot
    // overflow.
    if (part.empty() || part.size() > 2) return -1;
    int v = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

const double kEuler = std::exp(1.0);

// The calf's birth date as "dd/mm/yyyy", or "Yok" for a cow without a suckling calf.
std::string calfBirthText(const InraBeefCowInputs& in) {
    if (!in.dCalfBirth) return "Yok";
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", in.dCalfBirth->day, in.dCalfBirth->month,
                  in.dCalfBirth->year);
    return text;
}

}  // namespace

// Negative when `to` is the earlier day. From 28/02/2024 to 01/03/2024 it gives 2, as the leap day
// counts.
long daysBetween(const CalendarDay& from, const CalendarDay& to) {
    return dayNumber(to) - dayNumber(from);
}

// A date mask left blank, such as "  /  /  ", counts as empty, and so does a text without
// characters.
bool shortDateIsEmpty(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '/'; });
}

std::optional<CalendarDay> readShortDate(std::string_view text) {
    const auto first = text.find('/');
    // Without a first slash the search is skipped: npos + 1 would wrap to 0 and start again at the
    // front of the text.
    const auto second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const int d = datePart(text.substr(0, first));
    const int m = datePart(text.substr(first + 1, second - first - 1));
    // A third slash ends up in this part and is refused there as a character that is no digit.
    const int y = datePart(text.substr(second + 1));
    // A part that datePart refused is -1 and fails here. Year 0 is allowed, since it stands for
    // 2000.
    if (d < 1 || m < 1 || m > 12 || y < 0) return std::nullopt;
    const CalendarDay day{2000 + y, m, d};
    // The length of the month depends on the full year: "29/02/24" is a day, "29/02/23" gives
    // nothing.
    if (d > monthLength(day.year, m)) return std::nullopt;
    return day;
}

// For 10 kg of dry matter, 700 kg of live weight and 5 kg of milk this gives 8.3 + 1.4 + 4.35 =
// 14.05 g. A negative yield counts as none.
double inraBeefCowPhosphorusFloor(double dmi, double liveWeight, double milk) {
    return 0.83 * dmi + 0.002 * liveWeight + 0.87 * std::max(0.0, milk);
}

// Each block reads figures the blocks above it have put into `r`, so they cannot change places.
InraBeefCowResult computeInraBeefCow(const InraBeefCowInputs& in) {
    InraBeefCowResult r;
    r.in = in;
    const double lw = in.nLiveWeight, my = in.nMilkYield, gd = in.nGestationDays;
    // The choices are compared as exact texts, and one that matches nothing takes the general
    // case: a cow of more calvings, breed factor 1.0. A changed wording on the screen would
    // therefore change the figures without a message.
    r.nParity = in.cParity == "İlkine doğum" ? 1 : 2;
    const double daysToCalving = 270 - gd;
    // Late gestation starts at day 180, with 90 days left of 270; day 179 leaves 91 and is not
    // late. Past day 270 the difference is negative and the cow stays late.
    r.late = daysToCalving <= 90;

    // Intake capacity.
    r.nBreedFactor = in.cBreed == "Limousin" ? 0.95 : in.cBreed == "Sütçü ırk melezi" ? 1.15 : 1.0;
    const bool calf = in.dCalfBirth.has_value();
    if (calf) {
        r.nDaysSinceCalving = daysBetween(*in.dCalfBirth, in.today);
        // Full months of 30.4 days, with the fraction cut off: 45 days give 1, while 30 days still
        // give 0.
        r.nCalfMonths =
            r.nDaysSinceCalving > 0 ? static_cast<int>(static_cast<double>(r.nDaysSinceCalving) / 30.4) : 0;
    }
    const long dsc = r.nDaysSinceCalving;
    const int m = r.nCalfMonths;
    if ((daysToCalving > 0 && daysToCalving <= 15) || (calf && dsc > 0 && dsc <= 15))
        r.nStageFactor = 0.95;
    else if (calf && dsc >= 0 && dsc <= 7)
        r.nStageFactor = 0.9;
    else if (m > 0 && m <= 1)
        r.nStageFactor = 0.98;
    else if (m > 1 && m <= 2)
        r.nStageFactor = 1.0;
    else
        r.nStageFactor = 1.02;
    if (r.nParity == 2)
        r.nParityFactor = 1.0;
    else
        r.nParityFactor = m <= 1 ? 0.9 : m <= 3 ? 0.98 + 0.03 * m : 0.98;
    const double conditionCoefficient = r.late ? 0.002 : 0.0015;
    r.nIntakeCapacity = r.nBreedFactor * r.nStageFactor * r.nParityFactor *
                        ((3.3 + 0.015 * lw + 0.25 * my) - conditionCoefficient * (in.nBodyCondition - 2.5));

    // Energy.
    r.nDryMatterIntake = r.nIntakeCapacity * 0.85;
    r.nUflMilk = my > 0 ? 0.44 * my : 0;
    if (r.late) {
        r.nGestationWeeks = gd / 7;
        // At day 210 (week 30) with a calf of 40 kg the exponential is about 32.5, and the need
        // about 0.9 UFL.
        r.nUflGestation = 0.000695 * in.nCalfBirthWeight * std::pow(kEuler, 0.116 * r.nGestationWeeks);
    }
    // The gain left after the 4 / DMI allowance; a cow that is not gaining gets no energy taken off her
    // maintenance and milk for it.
    const double d = std::max(0.0, in.nDailyGain - 4 / r.nDryMatterIntake);
    // A first-calving cow's gain holds more fat: 1.8 UFL a kilogram for her, 2.4 for a cow of more
    // calvings, as the model's authors publish them for beef cows.
    r.nUflGain = (r.nParity == 1 ? 1.8 : 2.4) * d;
    // Every activity other than "İçeride" takes the higher factor.
    const double activity = in.cActivity == "İçeride" ? 1.08 : 1.2;
    const double metabolic = std::pow(lw, 0.75);
    r.nUflBase = (r.late ? 0.043 : 0.049) * metabolic;
    // Dividing the base by the metabolic weight gives back 0.043 or 0.049, so the activity factor
    // acts on that alone and not on the gain term. For 700 kg the metabolic weight is about 136.1;
    // indoors, before late gestation and without gain, the need is 0.049 × 1.08 × 136.1, about 7.2
    // UFL.
    r.nUflMaintenance = (r.nUflBase / metabolic * activity + 0.0073 * d * in.nBodyCondition) * metabolic;
    r.nUflNeed = r.nUflMaintenance + r.nUflMilk + r.nUflGestation + r.nUflGain;

    // Protein.
    r.nPdiEfficiency = r.late ? 0.5 : 0.67;
    r.nPdiIntakePart = r.nDryMatterIntake * 19.8;
    r.nPdiWeightPart1 = 0.312 * lw;
    r.nPdiWeightPart2 = 0.2 * std::pow(lw, 0.6) / r.nPdiEfficiency;
    // The first two parts are used as they are; only the third was divided by the efficiency.
    r.nPdiMaintenance = r.nPdiIntakePart + r.nPdiWeightPart1 + r.nPdiWeightPart2;
    r.nPdiMilk = my > 0 ? 34 * my / r.nPdiEfficiency : 0;
    // Set again for every cow, because the energy block sets it in late gestation only. Protein
    // for the calf is counted from the first weeks on.
    r.nGestationWeeks = gd / 7;
    r.nPdiGestation =
        r.nGestationWeeks > 0
            ? 0.0448 * in.nCalfBirthWeight * std::pow(kEuler, 0.111 * r.nGestationWeeks) / r.nPdiEfficiency
            : 0;
    // 130 g (first calving) or 160 g of protein a kilogram of gain, in grams as every other term.
    r.nPdiGain = (r.nParity == 1 ? 130 : 160) * in.nDailyGain / r.nPdiEfficiency;
    r.nPdiNeed = r.nPdiMaintenance + r.nPdiMilk + r.nPdiGestation + r.nPdiGain;

    // Minerals and vitamins. A need cannot be negative: a small energy need asks for no calcium rather
    // than a negative amount. Phosphorus never falls below what maintenance and milk take (the dairy
    // cow's terms for the same intake, weight and milk), which a dry cow's line would otherwise
    // undercut for any need below 8.57 UFL.
    const bool dryOrLate = r.late || my == 0;
    // At 8 UFL a dry cow needs 2.3 × 8 - 1.5 = 16.9 g and a milking one 2.9 × 8 - 3.35 = 19.85 g.
    r.nCaAbsorbable = std::max(0.0, dryOrLate ? -1.5 + 2.3 * r.nUflNeed : -3.35 + 2.9 * r.nUflNeed);
    // At 8 UFL the dry line gives -0.47 g, so for 12.75 kg of intake and 700 kg of weight the
    // floor of about 11.98 g stands.
    r.nPAbsorbable = std::max(dryOrLate ? -7.03 + 0.82 * r.nUflNeed : -1.71 + 2.22 * r.nUflNeed,
                              inraBeefCowPhosphorusFloor(r.nDryMatterIntake, lw, my));
    // The total is what the ration must hold for the absorbable part to be reached, hence the
    // division by the absorbed share.
    r.nCaTotal = MROUND(r.nCaAbsorbable / kInraCaAbsCoef, 2);
    r.nPTotal = MROUND(r.nPAbsorbable / kInraPAbsCoef, 2);
    // Late gestation has its own vitamins; every other cow, milking or open and dry, the milking ones.
    r.nVitaminA = (r.late ? 60 : 84) * lw;
    r.nVitaminD = 5.7 * lw;
    r.nVitaminE = (r.late ? 1.6 : 0.8) * lw;
    r.nMgAbsorbable = 0.011 * lw + (r.late ? 0.3 : 0) + (my > 0 ? 0.15 * my : 0);
    // Every cow that is not milking has the 0.015 × LW maintenance, open ones too.
    r.nSodium = (gd > 0 || my <= 0 ? 0.015 * lw : 0) + (my > 0 ? 0.023 * lw : 0) +
                (in.nDailyGain > 0 ? 1.4 * in.nDailyGain : 0) + (r.late ? 1.3 : 0) + (my > 0 ? 0.45 * my : 0);
    r.nPotassium = (my > 0 ? 0.115 : 0.07) * lw + (r.late ? 1.0 : 0) + (my > 0 ? 1.5 * my : 0);
    r.nChlorine = (my > 0 ? 0.035 : 0.023) * lw + (my > 0 ? 0.15 * my : 0) + (r.late ? 1.0 : 0);
    r.nSulphur = 2.0 * r.nDryMatterIntake;
    // Potassium in the ration lowers the absorption of magnesium, so nPotassium must be set before
    // this line. At 7.5 g of potassium per kg of dry matter the coefficient is 0.254 - 0.0225 =
    // 0.2315; near 84.7 g per kg it reaches zero.
    r.nMgAbsCoef = 0.254 - 0.003 * (r.nPotassium / r.nDryMatterIntake);
    r.nMgTotal = MROUND(r.nMgAbsorbable / r.nMgAbsCoef, 2);
    return r;
}

// inraBeefCowInputsMessage checks ranges through this list alone, so an input left out of it gets
// no range check.
InraFields<InraBeefCowField> inraBeefCowFields(const InraBeefCowInputs& in) {
    using F = InraBeefCowField;
    return {{F::Weight, kInraBeefCowWeightRange, in.nLiveWeight},
            {F::Gain, kInraBeefCowGainRange, in.nDailyGain},
            {F::Milk, kInraBeefCowMilkRange, in.nMilkYield},
            {F::Gestation, kInraBeefCowGestationRange, in.nGestationDays},
            {F::CalfWeight, kInraBeefCowCalfWeightRange, in.nCalfBirthWeight},
            {F::Condition, kInraBeefCowConditionRange, in.nBodyCondition}};
}

std::optional<InraBeefCowRefusal> inraBeefCowInputsMessage(const InraBeefCowInputs& in) {
    using F = InraBeefCowField;
    if (auto r = inraRangeRefusal(inraBeefCowFields(in))) return r;
    // A calf born today gives 0 days and passes; only a later date is refused.
    if (in.dCalfBirth && daysBetween(*in.dCalfBirth, in.today) < 0)
        return InraBeefCowRefusal{F::CalfBirthDate, "Yanlış doğum tarihi girişi"};
    if (in.dCalfBirth && daysBetween(*in.dCalfBirth, in.today) > kInraBeefCowOldestCalfDays)
        return InraBeefCowRefusal{F::CalfBirthDate,
                                  "Buzağı doğum tarihi (gg/aa/yy) bugünden en fazla " +
                                      std::to_string(kInraBeefCowOldestCalfDays) +
                                      " gün önce olmalıdır: emen buzağı bir yaşından önce sütten kesilir."};
    // The trial run comes after the range checks, so it works only with values that lie in their
    // ranges.
    const auto r = computeInraBeefCow(in);
    // Written as !(x > 0) so that a NaN is refused too; x <= 0 would let it through.
    if (!(r.nIntakeCapacity > 0) || !(r.nDryMatterIntake > 0) || !(r.nMgAbsCoef > 0))
        return InraBeefCowRefusal{
            F::Weight,
            "Bu değerlerle tüketim kapasitesi hesaplanamıyor. Canlı ağırlık, süt verimi "
            "ve kondisyon skorunu kontrol ediniz!"};
    return std::nullopt;
}

RequirementSet inraBeefCowRequirementSet(const InraBeefCowResult& r) {
    using C = LimitColumn;
    RequirementSet set;
    // The capacity is an upper limit, the needs are lower ones, and the dry matter intake is
    // fixed. Rows with C::None set no limit and pass no value.
    set.rows = {
        requirementRow("KMT", "Kg/Gün", C::Fixed, r.nDryMatterIntake),
        requirementRow("DM", "%", C::None),
        requirementRow("UEB", "UEB/Gün", C::Upper, r.nIntakeCapacity),
        requirementRow("UFL", "UFL/Gün", C::Lower, r.nUflNeed),
        requirementRow("PDI", "g/Gün", C::Lower, r.nPdiNeed),
        requirementRow("RPB", "g/Gün", C::None),
        requirementRow("DCAD", "mEq/Gün", C::None),
        requirementRow("CA", "g/Gün", C::Lower, r.nCaTotal),
        requirementRow("CAABS", "g/Gün", C::Lower, r.nCaAbsorbable),
        requirementRow("P", "g/Gün", C::Lower, r.nPTotal),
        requirementRow("PABS", "g/Gün", C::Lower, r.nPAbsorbable),
        requirementRow("NA", "g/Gün", C::Lower, r.nSodium),
        requirementRow("K", "g/Gün", C::Lower, r.nPotassium),
        requirementRow("CL", "g/Gün", C::Lower, r.nChlorine),
        requirementRow("S", "g/Gün", C::Lower, r.nSulphur),
        requirementRow("MG", "g/Gün", C::Lower, r.nMgTotal),
        requirementRow("VITA", "IU/Gün", C::Lower, r.nVitaminA),
        requirementRow("VITD", "IU/Gün", C::Lower, r.nVitaminD),
        requirementRow("VITE", "IU/Gün", C::Lower, r.nVitaminE),
    };
    const auto& in = r.in;
    set.lines = {
        "TİPİ: ETÇİ IRK İNEK",
        descriptionLine("CANLI AĞIRLIK (Kg): ", in.nLiveWeight, 5, 0),
        descriptionLine("CANLI AĞIRLIK ARTIŞI (Kg): ", in.nDailyGain, 5, 2),
        descriptionLine(rangeLabel("VÜCUT KONDİSYON SKORU ({}): ", kInraBeefCowConditionRange.low,
                                   kInraBeefCowConditionRange.high),
                        in.nBodyCondition, 5, 2),
        descriptionLine("SÜT VERİMİ (Kg/Gün): ", in.nMilkYield, 5, 0),
        descriptionLine("GEBELİK SÜRESİ (Gün): ", in.nGestationDays, 5, 0),
        "LAKTASYON SAYISI (Parite): " + in.cParity,
        // The inputs that choose the figures, after the lines above the nutrient grid.
        "IRK: " + in.cBreed,
        "AKTİVİTE: " + in.cActivity,
        descriptionLine("BUZAĞI DOĞUM AĞIRLIĞI (Kg): ", in.nCalfBirthWeight, 5, 2),
        "BUZAĞI DOĞUM TARİHİ: " + calfBirthText(in),
    };
    return set;
}

std::string inraBeefCowReport(const InraBeefCowResult& r, const std::tm& now) {
    const auto& in = r.in;
    ModelReport out = inraReportStart(now, "ETÇİ IRK İNEK:");
    // Label and value widths add up to 43.
    const auto number = [](double v, std::size_t labelWidth) {
        // A label of 37 leaves six places for the value, one of 33 leaves ten.
        return modelNumber(v, static_cast<unsigned>(43 - labelWidth), 2);
    };
    inraReportLine(out, "IRK:", 37, in.cBreed, "");
    inraReportLine(out, "CANLI AĞIRLIK:", 37, modelNumberTrimmed(in.nLiveWeight, 6, 2), " (Kg)");
    // The gain with the three decimals its field takes.
    inraReportLine(out, "AĞIRLIK ARTIŞI:", 37, modelNumber(in.nDailyGain, 6, 3), " (Kg/Gün)");
    inraReportLine(out, "SÜT VERİMİ:", 37, number(in.nMilkYield, 37), " (Kg/Gün)");
    inraReportLine(out, "VÜCUT KONDİSYON SKORU:", 37, number(in.nBodyCondition, 37),
                   rangeLabel(" ({})", kInraBeefCowConditionRange.low, kInraBeefCowConditionRange.high));
    inraReportLine(out, "GEBELİK SÜRESİ:", 37, number(in.nGestationDays, 37), " (Gün)");
    inraReportLine(out, "LAKTASYON SAYISI (Parite):", 37, in.cParity, "");
    inraReportLine(out, "AKTİVİTE:", 37, in.cActivity, "");
    inraReportLine(out, "BUZAĞI DOĞUM AĞIRLIĞI:", 37, number(in.nCalfBirthWeight, 37), " (Kg)");
    inraReportLine(out, "BUZAĞI DOĞUM TARİHİ:", 37, calfBirthText(in), "");
    inraRequirementsHead(out);
    inraNeedLine(out, "KURU MADDE TÜKETİMİ (KMT):", r.nDryMatterIntake, " (Kg/Gün)");
    inraNeedLine(out, "TÜKETİM KAPASİTESİ (UEB):", r.nIntakeCapacity, " (UEB/Gün)");
    inraNeedLine(out, "NET ENERJİ İHTİYACI (UFL):", r.nUflNeed, " (UFL/Gün)");
    // Protein in grams can pass a thousand, and "1234.56" does not fit in six places, so this line
    // takes the narrower label.
    inraReportLine(out, "METABOLİK PROTEİN İHTİYACI (PDI):", 33, number(r.nPdiNeed, 33), " (g/Gün)");
    inraCowCalciumPhosphorusLines(out, {r.nCaTotal, r.nCaAbsorbable, r.nPTotal, r.nPAbsorbable});
    inraMagnesiumLines(out, r.nMgTotal, r.nMgAbsorbable);
    inraSodiumChlorinePotassiumLines(out, r.nSodium, r.nChlorine, r.nPotassium);
    inraMineralLine(out, "SULFUR İHTİYACI (S):", r.nSulphur);
    inraCowVitaminLines(out, r.nVitaminA, r.nVitaminD, r.nVitaminE);
    out.blank().endMark();
    return out.text();
}

const InraModel<InraBeefCowInputs, InraBeefCowResult>& inraBeefCowModel() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const InraModel<InraBeefCowInputs, InraBeefCowResult> model{
        kInraBeefCowReportFile, computeInraBeefCow, inraBeefCowRequirementSet, inraBeefCowReport};
    return model;
}

}  // namespace navo
