#include "core/ration/unit_conversion.h"

#include <cmath>
#include <initializer_list>

#include "core/common/ascii_case.h"
#include "core/common/number_cell_text.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

struct UnitGroup {
    std::initializer_list<std::string_view> names;
    std::string_view unit;
};

const UnitGroup kDailyUnits[] = {
    {{"KM", "SU"}, "%"},
    {{"TSBM", "TSBM_KK"}, "KG/GÜN"},
    {{"NE_L", "NE_Y", "NE_K", "ME_RU", "ME_KK", "SE_AT"}, "MCAL/GÜN"},
    {{"HS", "ADF", "NDF", "E_NDF", "LIGNIN", "NFC", "NISASTA", "HK"}, "KG/GÜN"},
    {{"HY", "HP", "SHP", "RDP", "RUP", "METIONIN", "LIZIN", "ARGININ", "TRIONIN", "LOSIN", "IZOLOSIN",
      "VALIN", "HISTIDIN", "FALANIN", "TRIPTOFAN", "KOLIN"},
     "G/GÜN"},
    {{"KALSIYUM", "FOSFOR", "MAGNEZYUM", "POTASYUM", "SULFUR", "SODYUM", "KLOR"}, "G/GÜN"},
    {{"DCAD"}, "MEQ/GÜN"},
    {{"VIT-K", "BIOTIN", "FOLASIN", "NIASIN", "PANTOTEA", "RIBOFLAVIN", "THIAMIN", "VIT-B6", "VIT-B12"},
     "MG/GÜN"},
    {{"DEMIR", "CINKO", "BAKIR", "MANGAN", "SELENYUM", "KOBALT", "IYOT"}, "MG/GÜN"},
    {{"VIT-A", "VIT-D", "VIT-E"}, "IU/GÜN"},
};

// Plain lower case of the code page's letters (no Turkish dotted/dotless rule).
std::string plainLower(std::string_view text) {
    static constexpr std::u32string_view upper = U"ÇĞÖŞÜÂÎÛ";
    static constexpr std::u32string_view lower = U"çğöşüâîû";
    std::u32string cps = toCodePoints(text);
    for (auto& c : cps) {
        if (c >= U'A' && c <= U'Z') {
            c = c - U'A' + U'a';
        } else if (c == U'İ') {
            c = U'i';
        } else if (const auto k = upper.find(c); k != std::u32string_view::npos) {
            c = lower[k];
        }
    }
    return fromCodePoints(cps);
}

std::string capitalised(std::string_view part) {
    return plainUpper(utf8Left(part, 1)) + plainLower(utf8Mid(part, 1));
}

// Width-11 number text of `v` rounded to 4 decimals, with fewer decimals when 4 do not fit.
ConvertedValue numberCell(double v) {
    if (!std::isfinite(v)) return {std::string(kNumberWidth, ' '), false};
    v = MROUND(v, 4);
    for (unsigned d = 5; d-- > 0;) {
        const std::string s = formatFixed(d == 4 ? v : MROUND(v, d), d);
        if (s.size() <= kNumberWidth) return {padLeft(s, kNumberWidth), true};
    }
    return {std::string(kNumberWidth, ' '), false};
}

}  // namespace

std::string_view standardNutrientName(std::string_view name) {
    if (name == "VITA") return "VIT-A";
    if (name == "VITD") return "VIT-D";
    if (name == "VITE") return "VIT-E";
    if (name == "COBALT") return "KOBALT";
    return name;
}

std::string GETBESUNIT(std::string_view nutrientName, std::string_view descriptionUnit) {
    const std::string_view standard = standardNutrientName(nutrientName);
    for (const auto& g : kDailyUnits)
        for (auto n : g.names)
            if (n == standard) return std::string(g.unit);
    // A library value is an amount per kg of dry matter; in a ration it is the same amount a day: a
    // per-cent value becomes kg ("%" -> "KG/GÜN", as the shipped per-cent nutrients), a per-kg amount
    // keeps its amount ("G/KG" -> "G/GÜN").
    const std::string unit = normaliseUnit(descriptionUnit);
    if (unit == "%") return "KG/GÜN";
    std::string upper = TRUPPERQV(descriptionUnit);
    std::erase(upper, ' ');
    if (unit.size() > 3 && unit.ends_with("/KG") && upper.ends_with("/KG"))
        return upper.substr(0, upper.size() - 3) + "/GÜN";
    return TRUPPERQV(descriptionUnit) + "/GÜN";
}

std::string UNITGOZEL(std::string_view upperUnit) {
    struct Pair {
        std::string_view upper, shown;
    };
    static constexpr Pair table[] = {
        {"MCAL/GÜN", "Mcal/Gün"}, {"KG/GÜN", "Kg/Gün"},   {"KCAL/GÜN", "Kcal/Gün"},
        {"G/GÜN", "g/Gün"},       {"MG/GÜN", "mg/Gün"},   {"IU/GÜN", "IU/Gün"},
        {"MJ/GÜN", "MJ/Gün"},     {"MJUL/GÜN", "MJ/Gün"}, {"MEQ/GÜN", "mEq/Gün"},
    };
    for (const auto& p : table)
        if (p.upper == upperUnit) return std::string(p.shown);
    return GETEXTUNITGOZEL(upperUnit);
}

std::string GETEXTUNITGOZEL(std::string_view upperUnit) {
    const auto slash = upperUnit.find('/');
    if (slash == std::string_view::npos || slash == 0) return std::string(upperUnit);
    const std::string_view before = upperUnit.substr(0, slash);
    const std::string_view after = upperUnit.substr(slash + 1);
    const std::string head = utf8CharCount(before) > 1 ? capitalised(before) : plainUpper(before);
    std::string tail;
    if (after == "GÜN") {
        tail = "Gün";
    } else {
        tail = utf8CharCount(after) > 1 ? capitalised(after) : plainUpper(after);
    }
    return head + "/" + tail;
}

std::string normaliseUnit(std::string_view descriptionUnit) {
    std::string noBlanks;
    for (char c : descriptionUnit)
        if (c != ' ') noBlanks += c;
    return plainUpper(noBlanks);
}

std::string inraRationUnit(std::string_view nutrientName, std::string_view descriptionUnit) {
    const std::string unit = normaliseUnit(descriptionUnit);
    const std::string name(trimBlanks(nutrientName));
    const auto slash = unit.find('/');
    const std::string amount = slash == std::string::npos ? unit : unit.substr(0, slash);
    const std::string per = slash == std::string::npos ? std::string() : unit.substr(slash + 1);
    // FLref is the fill value of the reference forage: a property of the feed, not an amount fed.
    if (equalsIgnoringAsciiCase(name, "FLref"))
        return amount == "UE" ? "UE/kg" : std::string(trimBlanks(descriptionUnit));
    // A per-kg amount and the daily amount it sums to are one row: the daily unit is taken from either
    // spelling, so that a ration stored with the per-kg labels opens with the units a pick gives now.
    if (per != "KG" && per != "GÜN") return std::string(trimBlanks(descriptionUnit));
    // The DCAD row holds the daily sum of the feeds' mEq per kg.
    if (equalsIgnoringAsciiCase(name, "DCAD") && amount == "MEQ") return "mEq/Gün";
    static const std::pair<std::string_view, std::string_view> kDaily[] = {
        {"G", "g/Gün"}, {"MG", "mg/Gün"}, {"IU", "IU/Gün"}, {"MJ", "MJ/Gün"}, {"KCAL", "Kcal/Gün"},
    };
    for (const auto& [head, daily] : kDaily)
        if (amount == head) return std::string(daily);
    if (amount == "UF" || amount == "UE") return name + "/Gün";
    return std::string(trimBlanks(descriptionUnit));
}

std::string loadedNutrientUnit(std::string_view nutrientName, std::string_view storedUnit, bool inra) {
    std::string unit(trimBlanks(storedUnit));
    if (inra) {
        const std::string daily = inraRationUnit(nutrientName, unit);
        // The rows the INRA table knows take its unit; the others ("Kg/Kg" of the intake row) follow
        // the daily rule below.
        if (daily != unit || equalsIgnoringAsciiCase(trimBlanks(nutrientName), "FLref")) return daily;
    }
    const auto slash = unit.find('/');
    if (!unit.ends_with("Gün") && slash != std::string::npos) unit = unit.substr(0, slash + 1) + "Gün";
    return unit;
}

std::string conversionTarget(std::string_view rationUnit, std::string_view flag) {
    if (flag == "Y") return QVTRUPPER(trimBlanks(rationUnit));
    return std::string(rationUnit);
}

ConvertedValue convertUnitValue(std::string_view stored, std::string_view descriptionUnit,
                                std::string_view targetUnit, const FeedBasis& basis) {
    // A feed without a value for the nutrient keeps no value, rather than becoming 0.
    if (isBlank(stored)) return {std::string(kNumberWidth, ' '), true};
    const double v = numberTextValue(stored);
    const std::string unit = normaliseUnit(descriptionUnit);

    // The percentage refers to this many per cent of a kg of dry matter.
    double base = 0;
    bool percent = true;
    if (unit == "%") {
        base = 100;
    } else if (unit == "%KM") {
        base = basis.km;
    } else if (unit == "%HP") {
        base = basis.hp;
    } else if (unit == "%NDF") {
        base = basis.ndf;
    } else {
        percent = false;
    }
    if (percent) {
        const double share = v / 100;
        if (targetUnit == "KG/GÜN") return numberCell(base / 100 * share);
        if (targetUnit == "G/GÜN") return numberCell(base * 10 * share);
        if (targetUnit == "MG/GÜN") return numberCell(base * 10 * 1000 * share);
        return numberCell(v);
    }
    if (unit == "KCAL/KG") {
        if (targetUnit == "MCAL/GÜN") return numberCell(v / 1000);
        return {std::string(stored), true};
    }
    if (unit == "MJ/GÜN" || unit == "MJUL/GÜN") {
        if (targetUnit == "MCAL/GÜN") return numberCell(v * 239 / 1000);
        if (targetUnit == "KCAL/GÜN") return numberCell(v * 239);
        return {std::string(stored), true};
    }
    return {std::string(stored), true};
}

}  // namespace navo
