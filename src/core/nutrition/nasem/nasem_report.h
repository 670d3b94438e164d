// The tables of a NASEM 2021 evaluation report, laid out from one run of the model: rows of text cells
// that already carry their widths, and the positions of each table's rule rows, so that printing a table
// only joins its cells (rule rows without separators, the others with one blank).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/nutrition/nasem/nasem_model.h"

namespace navo {

// One report table.
struct NasemTable {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> ruleRows;  // positions of the rule rows, counted from 1, ascending

    // Whether row `index` (from 0) is a rule row.
    bool isRule(std::size_t index) const;
    // Row `index` (from 0) joined as the printer joins it: a rule row's cells without separators, any
    // other row's cells with one blank between two cells.
    std::string joinedRow(std::size_t index) const;
};

// The 21 tables, in the order the model fills them; each keeps the model's name of its array.
enum class NasemTableId : std::size_t {
    AANIMAL_DESCRIP3,        // 1.3: production the nutrients allow (lactating cows only)
    AANIMAL_DESCRIP1,        // 1.1: physiological state and management
    AANIMAL_DESCRIP2,        // 1.2: entered performance
    ADS_MAC_NUTRIENTS,       // 2.1: diet nutrient summary and cost
    ADS_DIET_INGREDIENTS,    // 2.2: diet ingredients as fed and as dry matter
    AING_MAC_NUT_CONTRUB,    // 3: each ingredient's macro-nutrient contribution
    AENERGY_SUPLAY,          // 4.1: energy supply
    ANEL_ME_REQUIR,          // 4.2: NE and ME requirements and balance
    ANUTRI_CONTRIB_DE,       // 4.3: nutrients' contributions to digestible energy
    AFASCITES_SUPPLY,        // 5: fatty-acid supply
    APRT_AA_SUPP_REQUIR,     // 6.1: protein supply
    APRT_AA_SUPP_REQUIR2,    // 6.2: NP, CP and MP supply and use
    APRT_AA_SUPP_REQUIR3,    // 6.3: terms of the milk-protein prediction (lactating cows only)
    APRT_AA_SUPP_REQUIR4,    // 6.4: duodenal amino-acid flows
    APRT_AA_SUPP_REQUIR5,    // 6.5: essential amino-acid use and efficiencies
    AMIN_WIT_REQ_DENSITY,    // 7.1: mineral supply and requirements
    AMIN_WIT_REQ_DENSITY2,   // 7.2: vitamin supply and requirements
    AENVIRON_IMPACT,         // 8.1: water, manure and methane
    AENVIRON_IMPACT2,        // 8.2: nitrogen and mineral excretion
    AING_MIN_CONTRUBUTION,   // 9.1: each ingredient's macro minerals
    AING_MIN_CONTRUBUTION2,  // 9.2: each ingredient's micro minerals
};
inline constexpr std::size_t kNasemTableCount = 21;

// Every table of one run.
struct NasemReport {
    std::array<NasemTable, kNasemTableCount> tables;

    const NasemTable& table(NasemTableId id) const { return tables[static_cast<std::size_t>(id)]; }
    NasemTable& table(NasemTableId id) { return tables[static_cast<std::size_t>(id)]; }
};

// Lays the run out as its report tables; the table of section 1.3 is the one the run made.
NasemReport buildNasemReport(const NasemResult& result);

// The report's Turkish name of a physiological state ("Buzağı", "Süt Veren İnek", ... "Diğer").
std::string_view nasemStateText(std::string_view statePhys);

// `value` rounded with MROUND to `decimals` decimals, then right-aligned in `width` characters.
std::string RSTR(double value, unsigned width, unsigned decimals);

}  // namespace navo
