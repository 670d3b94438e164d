#include "core/ration/unit_conversion.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"

TEST(UnitConversion, ConvertsLibraryValuesIntoRationUnits) {
    struct Case {
        const char* stored;
        const char* unit;
        const char* target;
        navo::FeedBasis basis;
        const char* expected;
    };
    const navo::FeedBasis none{};
    const Case cases[] = {
        {"12.5", "%", "KG/GÜN", none, "     0.1250"},
        {"12.5", "%", "G/GÜN", none, "   125.0000"},
        {"12.5", "%", "MG/GÜN", none, "125000.0000"},
        {"12.5", "%", "%", none, "    12.5000"},
        {"10", "%KM", "KG/GÜN", {90, 0, 0}, "     0.0900"},
        {"10", "%KM", "G/GÜN", {90, 0, 0}, "    90.0000"},
        {"65", "%HP", "KG/GÜN", {0, 16, 0}, "     0.1040"},
        {"50", "%NDF", "G/GÜN", {0, 0, 40}, "   200.0000"},
        {"2500", "KCAL/KG", "MCAL/GÜN", none, "     2.5000"},
        {"2500", "KCAL/KG", "KCAL/GÜN", none, "2500"},  // no conversion: the stored text as it is
        {"10", "MJ/GÜN", "MCAL/GÜN", none, "     2.3900"},
        {"10", "MJUL/GÜN", "KCAL/GÜN", none, "  2390.0000"},
        {"10", "MJ/GÜN", "G/GÜN", none, "10"},
        {"2500", " kcal / kg ", "MCAL/GÜN", none, "     2.5000"},  // the unit is normalised first
        {"  7", "PPM", "MG/GÜN", none, "  7"},
        {"abc", "%", "G/GÜN", none, "     0.0000"},    // text that is no number converts as 0
        {"12.5", "%", "Kg/Gün", none, "    12.5000"},  // not upper case: no target matches
    };
    for (const auto& c : cases) {
        const auto r = navo::convertUnitValue(c.stored, c.unit, c.target, c.basis);
        EXPECT_EQ(r.text, c.expected) << c.stored << " " << c.unit << " -> " << c.target;
        EXPECT_TRUE(r.fits);
    }
}

TEST(UnitConversion, WideValuesKeepFewerDecimalsInsteadOfAsterisks) {
    // 150 % as mg is 1,500,000: four decimals would need 12 characters.
    EXPECT_EQ(navo::convertUnitValue("150", "%", "MG/GÜN", {}).text, "1500000.000");
    EXPECT_EQ(navo::convertUnitValue("99999", "%", "MG/GÜN", {}).text, "999990000.0");
    const auto tooWide = navo::convertUnitValue("99999999", "%", "MG/GÜN", {});
    EXPECT_FALSE(tooWide.fits);
    EXPECT_EQ(tooWide.text, "           ");
    // A value beyond every double after the conversion (a damaged library cell) is no number either.
    const auto overflow = navo::convertUnitValue("1E308", "%", "MG/GÜN", {});
    EXPECT_FALSE(overflow.fits);
    EXPECT_EQ(overflow.text, "           ");
    EXPECT_EQ(navo::numberText(std::numeric_limits<double>::infinity(), 11, 3), "***********");
}

TEST(UnitConversion, TargetFlagAndUnitNames) {
    EXPECT_EQ(navo::conversionTarget("Kg/Gün     ", "Y"), "KG/GÜN");
    EXPECT_EQ(navo::conversionTarget("Kg/Gün", "B"), "Kg/Gün");
    EXPECT_EQ(navo::convertUnitValue("12.5", "%", navo::conversionTarget(" Kg/Gün ", "Y"), {}).text,
              "     0.1250");

    struct Case {
        const char* name;
        const char* unit;
        const char* daily;
        const char* shown;
    };
    const Case cases[] = {
        {"NDF", "%", "KG/GÜN", "Kg/Gün"},
        {"KM", "%", "%", "%"},
        {"NE_L", "Mcal/kg", "MCAL/GÜN", "Mcal/Gün"},
        {"HP", "%", "G/GÜN", "g/Gün"},
        {"DEMIR", "ppm", "MG/GÜN", "mg/Gün"},
        {"VIT-A", "IU/kg", "IU/GÜN", "IU/Gün"},
        // The base library's column names convert like the daily names.
        {"COBALT", "ppm", "MG/GÜN", "mg/Gün"},
        {"KOBALT", "ppm", "MG/GÜN", "mg/Gün"},
        {"VITA", "IU/kg", "IU/GÜN", "IU/Gün"},
        {"VITD", "IU/kg", "IU/GÜN", "IU/Gün"},
        {"VITE", "IU/kg", "IU/GÜN", "IU/Gün"},
        {"DCAD", "mEq/kg", "MEQ/GÜN", "mEq/Gün"},
        {"XYZ", "ppm", "PPM/GÜN", "Ppm/Gün"},
        {"ABC", "iu", "İU/GÜN", "İu/Gün"},
        // A nutrient the user added to a library: a per-kg amount is the same amount a day, a per-cent
        // one kg a day, as the shipped per-cent nutrients.
        {"XYZ", "g/kg", "G/GÜN", "g/Gün"},
        {"XYZ", " mg / kg ", "MG/GÜN", "mg/Gün"},
        {"XYZ", "IU/kg", "IU/GÜN", "IU/Gün"},
        {"XYZ", "%", "KG/GÜN", "Kg/Gün"},
    };
    for (const auto& c : cases) {
        const std::string daily = navo::GETBESUNIT(c.name, c.unit);
        EXPECT_EQ(daily, c.daily) << c.name;
        EXPECT_EQ(navo::UNITGOZEL(daily), c.shown) << c.name;
    }
    // Their values are in that unit: 2.5 % of a kg of dry matter is 0.025 kg, 12.5 g per kg stays 12.5 g.
    const navo::FeedBasis feed{35, 8, 40};
    EXPECT_EQ(navo::convertUnitValue("2.5", "%", navo::GETBESUNIT("XYZ", "%"), feed).text, "     0.0250");
    EXPECT_EQ(
        navo::trimText(navo::convertUnitValue("12.5", "g/kg", navo::GETBESUNIT("XYZ", "g/kg"), feed).text),
        "12.5");
    EXPECT_EQ(navo::GETEXTUNITGOZEL("/KG"), "/KG");
    EXPECT_EQ(navo::GETEXTUNITGOZEL("G/X"), "G/X");
    EXPECT_EQ(navo::GETEXTUNITGOZEL("MJ/KG"), "Mj/Kg");
    EXPECT_EQ(navo::UNITGOZEL("MJUL/GÜN"), "MJ/Gün");
}

// INRA rows take daily units however the library spells its per-kg ones; what is no amount per kg
// keeps the description's unit.
TEST(UnitConversion, InraRowsTakeDailyUnits) {
    const struct {
        const char *name, *unit, *expected;
    } cases[] = {
        {"Ca", "g/kg", "g/Gün"},
        {"Cu", " MG/KG ", "mg/Gün"},
        {"UFV", "UF/kg", "UFV/Gün"},
        {"UEB", "ue/kg", "UEB/Gün"},
        {"flref", "UE/kg", "UE/kg"},
        {"DCAD", "mEq/kg", "mEq/Gün"},
        {"LysDI", "%PDI", "%PDI"},
        {"bFVc", "oran", "oran"},
        {"EB", "kcal/kg", "Kcal/Gün"},
        // The daily spellings of the same rows give the same units.
        {"UFV", "UF/Gün", "UFV/Gün"},
        {"DCAD", "meQ/Gün", "mEq/Gün"},
        {"flref", "UE/Gün", "UE/kg"},
        {"Ca", "g/Gün", "g/Gün"},
        {"UFL", "UFL/Gün", "UFL/Gün"},
        {"KMT", "Kg/Kg", "Kg/Kg"},
    };
    for (const auto& c : cases) EXPECT_EQ(navo::inraRationUnit(c.name, c.unit), c.expected) << c.name;
}
