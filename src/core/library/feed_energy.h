// Estimates of a feed's energy values and of its anion-cation difference (DCAD) from its proximate
// analysis and minerals, by fixed published regression equations. Pure functions over the nutrient rows
// of one feed; the feed dialogs, the library editor and the shipped-data generator all use them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace navo {

// One nutrient of a feed: its abbreviation (ABRRE), unit, value as width-11 number text (blank: no
// value) and the decimals its values are rounded to (DECIM).
struct FeedNutrientRow {
    std::string abbreviation;
    std::string unit;
    std::string value;
    unsigned decimals = 4;
};

using FeedNutrientRows = std::vector<FeedNutrientRow>;

// `HKTODM_CALC`: converts the values from as-fed to dry-matter basis. Every non-blank value but the
// first dry-matter row ("KM"; "DM", "Fd_DM" in the other libraries) becomes value x 100 / KM, rounded
// to the row's decimals (at most `writtenDecimals`) and written with `writtenDecimals` decimals (4;
// NASEM 3). False, with nothing changed, when that KM is missing or 0.
bool HKTODM_CALC(FeedNutrientRows& rows, unsigned writtenDecimals = 4, std::string_view dryMatterRow = "KM");

// `CALC_DP`: digestible crude protein from crude protein, 0.9 x HP - 3.
double CALC_DP(double hp);

// The estimation run of `CALC_NE_VALUES` without its question: fills the blank rows SHP, TSBM, SE,
// ME_RU, NE_Y, NE_K, NE_L and NFC that the feed has, from KM, HP, HY, HS, HK, ADF and NDF on
// dry-matter basis; SE is rewritten when it comes from the proximate analysis. `groupName` selects the
// concentrate equations when it is "Kesif" (trimmed). Results carry 4 decimals.
void estimateEnergyValues(FeedNutrientRows& rows, std::string_view groupName);

// ME_RU (Mcal/kg) estimated from ADF alone and from NDF alone (both % of dry matter).
double metabolisableEnergyFromAdf(double adf);
double metabolisableEnergyFromNdf(double ndf);

// Anion-cation difference in mEq/kg of dry matter from K, Na, Cl and S in g/kg of dry matter:
// 1000 x (K/39 + Na/23 - Cl/35.5 - S/16); a value that is not above 0 adds nothing.
double dcadOf(double potassium, double sodium, double chlorine, double sulphur);

// `DCAD_CALC` of one feed: when K, Na, Cl and S (rows "POTASYUM" or "K", "SODYUM" or "Na", "KLOR" or
// "Cl", "SULFUR" or "S"; a unit "%" counts x 10) are all above 0 and the feed has a "DCAD" row, writes
// the DCAD there with 4 decimals and returns true.
bool estimateFeedDcad(FeedNutrientRows& rows);

}  // namespace navo
