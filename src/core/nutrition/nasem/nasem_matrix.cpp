/*
 * Prepares the feed library as a text grid: fixed lead captions, one column per nutrient code with
 * its unit, and one row of cells per record. Rows are matched to columns by code, so the columns
 * may come in any order, but the lead cells and captions agree by position only.
 */
#include "core/nutrition/nasem/nasem_matrix.h"

#include <set>

#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"

namespace navo {

const std::vector<std::string>& nasemMatrixLeadCaptions() {
    // The order must match the lead cells at the start of nasemMatrixRow.
    static const std::vector<std::string> captions = {
        "UID", "Index", "Feed Ingredient Name", "Feed Category", "Feed Type", "Feed Conc.", "Price"};
    return captions;
}

std::optional<std::vector<NasemMatrixColumn>> nasemMatrixColumns(ReferenceMatrixServers& servers) {
    if (!servers.NASBMDFOPEN()) return std::nullopt;
    DBSERVERR& desc = *servers.oNutrientDescServer;
    std::vector<NasemMatrixColumn> columns;
    std::set<std::string> seen;
    for (desc.goTop(); !desc.eof(); desc.skip()) {
        std::string code = trimText(asString(desc.fieldGet("ABRRE")));
        // Blank and repeated codes can be dropped outright, since cells are found by code and not
        // by field position.
        if (code.empty() || !seen.insert(code).second) continue;
        columns.push_back({std::move(code), trimText(asString(desc.fieldGet("UNIT")))});
    }
    desc.close();
    return columns;
}

std::vector<std::string> nasemMatrixRow(const NasemLibraryRecord& record,
                                        const std::vector<NasemMatrixColumn>& columns) {
    std::vector<std::string> row = {record.UID, numberText(record.Fd_Index, 4, 0), record.Fd_Name,
                                    record.Fd_Categry, record.Fd_Type, numberText(record.Fd_Conc, 11, 0),
                                    // A price keeps its kuruş: whole liras alone would show 7.25 as 7.
                                    numberText(record.Fd_Price, 11, 2)};
    // Each column adds exactly one cell, empty when the record lacks the code or its value is
    // blank, so rows stay aligned with the captions and a blank is not shown as 0.
    for (const auto& column : columns) {
        std::string cell;
        for (const auto& [code, value] : record.values)
            if (code == column.code) {
                if (value) cell = numberText(*value, 11, 4);
                break;
            }
        row.push_back(std::move(cell));
    }
    return row;
}

}  // namespace navo
