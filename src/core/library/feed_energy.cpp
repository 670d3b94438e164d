/*
 * Fills in or converts a feed's figures directly in its nutrient rows: as-fed values to dry
 * matter, missing energy values, and the anion-cation difference. Values travel as number text, in
 * which blank means "not given" and counts as 0 in the arithmetic. The energy estimates expect
 * dry-matter figures, so as-fed rows have to go through HKTODM_CALC first. Their order matters:
 * TSBM is settled before ME_RU and NE_L, which draw on it, and ME_RU before NE_Y and NE_K.
 */
#include "core/library/feed_energy.h"

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

constexpr unsigned kResultDecimals = 4;

bool isNamed(const FeedNutrientRow& row, std::string_view abbreviation) {
    return trimBlanks(row.abbreviation) == abbreviation;
}

// The value of a row: 0 when it is blank.
double valueOf(const FeedNutrientRow& row) {
    return numberTextValue(row.value);
}

void writeResult(FeedNutrientRow& row, double v) {
    row.value = roundedNumberText(v, kResultDecimals);
}

// The rows of one estimation run: the position of the last row of each abbreviation.
struct EstimationRows {
    // find hands out pointers into the caller's vector, so during a run only values may change;
    // adding or removing rows would leave those pointers dangling.
    explicit EstimationRows(FeedNutrientRows& rows) : rows_(rows) {}

    // The last row so named, or nothing when the feed lacks it.
    FeedNutrientRow* find(std::string_view abbreviation) const {
        FeedNutrientRow* found = nullptr;
        for (auto& row : rows_)
            if (isNamed(row, abbreviation)) found = &row;
        return found;
    }
    // The value of the last row so named; 0 when it is missing or blank.
    double value(std::string_view abbreviation) const {
        const FeedNutrientRow* row = find(abbreviation);
        return row ? valueOf(*row) : 0.0;
    }

  private:
    FeedNutrientRows& rows_;
};

// A missing row is neither blank nor filled, so a true answer from either test also means that the
// pointer can be dereferenced.
bool blank(const FeedNutrientRow* row) {
    return row && isBlank(row->value);
}
bool filled(const FeedNutrientRow* row) {
    return row && !isBlank(row->value);
}

}  // namespace

// The dry-matter row keeps its value, so nothing marks the rows as converted and a second call
// would scale them again: with KM 50, an HP of 8 becomes 16, then 32.
bool HKTODM_CALC(FeedNutrientRows& rows, unsigned writtenDecimals, std::string_view dryMatterRow) {
    FeedNutrientRow* km = nullptr;
    // The first row of that name counts here, whereas EstimationRows::find takes the last.
    for (auto& row : rows)
        if (isNamed(row, dryMatterRow)) {
            km = &row;
            break;
        }
    const double dryMatter = km ? valueOf(*km) : 0.0;
    if (dryMatter == 0) return false;
    for (auto& row : rows) {
        if (&row == km || isBlank(row.value)) continue;
        // An HP of 8 with KM 90 and 2 row decimals is rounded to 8.89 and, with 4 written
        // decimals, stored as 8.8900.
        const unsigned decimals = row.decimals < writtenDecimals ? row.decimals : writtenDecimals;
        row.value = roundedNumberText(valueOf(row) * 100 / dryMatter, decimals, writtenDecimals);
    }
    return true;
}

double CALC_DP(double hp) {
    return 0.9 * hp - 3;
}

double metabolisableEnergyFromAdf(double adf) {
    // TDN from ADF, as digestible energy (x 0.04409), then ME = 1.01 x DE - 0.45.
    return 1.01 * 0.04409 * (93.53 - 1.03 * adf) - 0.45;
}

double metabolisableEnergyFromNdf(double ndf) {
    return (3381.9 - 19.98 * ndf) / 1000;
}

void estimateEnergyValues(FeedNutrientRows& rows, std::string_view groupName) {
    const EstimationRows at(rows);
    // A missing row and a blank one both read as 0, so the tests for "above 0" below also ask
    // whether the figure was given.
    const double km = at.value("KM"), hp = at.value("HP"), hy = at.value("HY"), hs = at.value("HS"),
                 hk = at.value("HK"), adf = at.value("ADF"), ndf = at.value("NDF");
    const bool concentrate = trimBlanks(groupName) == "Kesif";
    const bool proximate = hp > 0 && hy > 0 && hs > 0 && hk > 0;

    FeedNutrientRow* shp = at.find("SHP");
    FeedNutrientRow* hpRow = at.find("HP");
    if (blank(shp) && filled(hpRow)) writeResult(*shp, CALC_DP(valueOf(*hpRow)));

    // TSBM and SE. A single figure (ADF, or the crude fibre of a concentrate) that is 0 gives no
    // estimate: a mineral feed has no energy.
    double seFromProximate = 0, tsbmFromProximate = 0;
    FeedNutrientRow* tsbm = at.find("TSBM");
    FeedNutrientRow* adfRow = at.find("ADF");
    FeedNutrientRow* hsRow = at.find("HS");
    if (blank(tsbm)) {
        if (km > 0 && proximate) {
            // Nitrogen-free extract on dry matter.
            const double noz = 100 - (hp + hy + hs + hk);
            // With HP 12, HY 3, HS 6 and HK 4, noz is 75, SE about 3.747 and TSBM about 84.98.
            seFromProximate =
                (0.0229 * hp + 0.0349 * hy + 0.0091 * hs + 0.00017 * noz * noz + 0.005 * noz - 0.068) / 0.453;
            tsbmFromProximate = MROUND(seFromProximate / 0.04409, kResultDecimals);
            writeResult(*tsbm, tsbmFromProximate);
            if (FeedNutrientRow* se = at.find("SE")) writeResult(*se, seFromProximate);
        } else if (adfRow) {
            // The presence of an ADF row picks this branch, not its value: if ADF is blank, TSBM
            // stays blank and crude fibre is not tried.
            if (adf > 0) writeResult(*tsbm, 93.53 - 1.03 * adf);
        } else if (concentrate && filled(hsRow) && hs > 0) {
            writeResult(*tsbm, 81.41 - 1.03 * hs);
        }
    }

    FeedNutrientRow* meRu = at.find("ME_RU");
    if (blank(meRu)) {
        if (proximate) {
            // The concentrate equation yields megajoules, hence the division by 4.184 to reach
            // Mcal. HP 12, HY 3, HS 6 and HK 4 give 2.8552 for a concentrate and 3.1217 for other
            // feeds.
            if (concentrate)
                writeResult(*meRu,
                            (11.78 + 0.0654 * hp + 0.0665 * hy * hy - 0.0414 * hy * hs - 0.118 * hk) / 4.184);
            else
                writeResult(*meRu,
                            (3260 + 0.455 * hp + 3.517 * hy - 4.037 * hs) * ((100 - hk) * 0.01) / 1000);
        } else {
            double se = seFromProximate;
            // TSBM may have been given or just estimated above; 62.63 leads to the same 2.339 as
            // ADF 30 does directly. The ADF and NDF branches serve feeds where TSBM yields
            // nothing, for instance because they lack that row.
            if (se == 0 && filled(tsbm)) se = valueOf(*tsbm) * 0.04409;
            if (se > 0) {
                writeResult(*meRu, 1.01 * se - 0.45);
            } else if (adfRow) {
                if (adf > 0) writeResult(*meRu, metabolisableEnergyFromAdf(adf));
            } else if (at.find("NDF")) {
                if (ndf > 0) writeResult(*meRu, metabolisableEnergyFromNdf(ndf));
            }
        }
    }

    if (filled(meRu)) {
        // Read back from the row, so a given ME_RU and an estimated one are treated alike. An
        // ME_RU of 2.5 gives NE_Y 1.6066 and NE_K 1.0031.
        const double me = valueOf(*meRu);
        FeedNutrientRow* neY = at.find("NE_Y");
        FeedNutrientRow* neK = at.find("NE_K");
        if (blank(neY)) writeResult(*neY, 1.37 * me - 1.12 - 0.138 * me * me + 0.0105 * me * me * me);
        if (blank(neK)) writeResult(*neK, 1.42 * me - 1.65 - 0.174 * me * me + 0.0122 * me * me * me);
    }

    FeedNutrientRow* neL = at.find("NE_L");
    if (blank(neL)) {
        double t = tsbmFromProximate;
        // A TSBM that was not worked out from the proximate analysis is taken from its row; 70
        // gives an NE_L of 1.595.
        if (t == 0 && filled(tsbm)) t = valueOf(*tsbm);
        if (t > 0) writeResult(*neL, 0.0245 * t - 0.12);
    }

    FeedNutrientRow* nfc = at.find("NFC");
    // All four figures are required, because one missing would count as 0 and inflate the
    // remainder. NDF 40, HP 12, HY 3 and HK 6 leave 39.
    if (blank(nfc) && hp > 0 && hy > 0 && hk > 0 && ndf > 0) writeResult(*nfc, 100 - (ndf + hp + hy + hk));
}

double dcadOf(double potassium, double sodium, double chlorine, double sulphur) {
    auto term = [](double v, double weight) { return v > 0 ? v / weight : 0.0; };
    // K 15, Na 2, Cl 5 and S 2 g/kg give about 205.7.
    return 1000 * (term(potassium, 39) + term(sodium, 23) - term(chlorine, 35.5) - term(sulphur, 16));
}

bool estimateFeedDcad(FeedNutrientRows& rows) {
    auto has = [&](std::string_view name) {
        for (const auto& row : rows)
            if (isNamed(row, name)) return true;
        return false;
    };
    // Each mineral's name is chosen on its own, and the long name wins whenever its row exists: a
    // blank POTASYUM row ends in false even if K has a value.
    const std::string_view k = has("POTASYUM") ? "POTASYUM" : "K";
    const std::string_view na = has("SODYUM") ? "SODYUM" : "Na";
    const std::string_view cl = has("KLOR") ? "KLOR" : "Cl";
    const std::string_view s = has("SULFUR") ? "SULFUR" : "S";
    // Grams per kilogram: a percentage counts ten times.
    auto grams = [&](std::string_view name) {
        double v = 0;
        for (const auto& row : rows)
            if (isNamed(row, name)) v = valueOf(row) * (trimBlanks(row.unit) == "%" ? 10 : 1);
        return v;
    };
    FeedNutrientRow* dcad = nullptr;
    for (auto& row : rows)
        if (isNamed(row, "DCAD")) dcad = &row;
    const double vk = grams(k), vna = grams(na), vcl = grams(cl), vs = grams(s);
    // dcadOf would let an absent mineral add nothing and so shift the balance; here all four must
    // be present. A DCAD already in the row is overwritten on success and kept otherwise.
    if (!dcad || vk <= 0 || vna <= 0 || vcl <= 0 || vs <= 0) return false;
    writeResult(*dcad, dcadOf(vk, vna, vcl, vs));
    return true;
}

}  // namespace navo
