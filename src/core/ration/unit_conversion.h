// Nutrient units: the daily unit a nutrient takes in a ration, the display form of a unit, and the
// conversion of a feed-library value (per kg dry matter, in its description unit) into a ration unit.
#pragma once

#include <string>
#include <string_view>

namespace navo {

// The program's standard name of a nutrient. The own library's columns spell cobalt and the
// vitamins COBALT, VITA, VITD and VITE (field names take no hyphen), while the requirement models,
// the optimiser and the daily units use KOBALT, VIT-A, VIT-D and VIT-E; a ration built from the
// library carries the column names. Every other name is its own standard name.
std::string_view standardNutrientName(std::string_view name);

// The daily unit, upper case, of a nutrient entering a ration ("NDF" -> "KG/GÜN"); a nutrient the
// system does not know takes it from its description unit: "%" gives "KG/GÜN", a per-kg unit its amount
// a day ("g/kg" -> "G/GÜN"), any other unit itself in Turkish upper case followed by "/GÜN".
std::string GETBESUNIT(std::string_view nutrientName, std::string_view descriptionUnit);
// Display form of an upper-case unit ("KG/GÜN" -> "Kg/Gün"); units outside the fixed table go to
// GETEXTUNITGOZEL.
std::string UNITGOZEL(std::string_view upperUnit);
// Display form of any other unit: "PPM/GÜN" -> "Ppm/Gün"; a unit without "/" (such as "%") or
// starting with one is returned unchanged.
std::string GETEXTUNITGOZEL(std::string_view upperUnit);
// The unit a nutrient of the INRA library takes in a ration. The library describes its values per kg
// of dry matter, while a ration's limits and solution are daily amounts: a per-kg amount becomes the
// same amount a day ("g/kg" -> "g/Gün"), a feed unit takes the row's name ("UF/kg" for UFL ->
// "UFL/Gün", "UE/kg" for UEL -> "UEL/Gün"), and the DCAD row, a daily sum of mEq, becomes "mEq/Gün".
// A daily spelling of the same unit ("UF/Gün", "meQ/Gün") gives the same answer, so that one table
// serves the picker, the matrix rebuild and the loading of stored rows. Shares, ratios and "FLref"
// (always "UE/kg") keep the description unit, trimmed.
std::string inraRationUnit(std::string_view nutrientName, std::string_view descriptionUnit);
// The unit a stored nutrient row opens with. A row of an INRA ration takes the unit of
// `inraRationUnit`; every other unit "x/y" not ending in "Gün" becomes "x/Gün" (the daily-unit rule).
std::string loadedNutrientUnit(std::string_view nutrientName, std::string_view storedUnit, bool inra);
// A description unit as the conversion compares it: blanks removed, upper case of the code page.
std::string normaliseUnit(std::string_view descriptionUnit);

// What the percent units refer to: the feed's dry matter, crude protein and NDF, in per cent.
struct FeedBasis {
    double km = 0, hp = 0, ndf = 0;
};

struct ConvertedValue {
    std::string text;  // width 11; the stored text itself when the pair of units has no conversion
    bool fits = true;  // false when even a whole number does not fit 11 characters (text is then blank)
};

// Converts one stored value from its description unit into the upper-case ration unit. Converted
// values are rounded to 4 decimals; a value too wide for 11 characters with 4 decimals is written with
// as many decimals as fit, never as asterisks.
ConvertedValue convertUnitValue(std::string_view stored, std::string_view descriptionUnit,
                                std::string_view targetUnit, const FeedBasis& basis);

// The ration unit as CONVERTVALUE compares it: with flag "Y" trimmed and put into Turkish upper case
// (so that a display form such as "Kg/Gün" may be passed); with any other flag unchanged.
std::string conversionTarget(std::string_view rationUnit, std::string_view flag);

}  // namespace navo
