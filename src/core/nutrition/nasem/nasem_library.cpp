/*
 * Turns two tables into library records: the description table gives the nutrient codes, the
 * library table the values, and they are joined by position. Both public readers first collect the
 * codes and close that table, then open the library. They differ in the records they visit: a pass
 * over the table without deleted ones, or the record numbers a callback returns. One helper builds
 * the record in either case, so fields and labels agree.
 */
#include "core/nutrition/nasem/nasem_library.h"

#include <set>
#include <string>

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"

namespace navo {

namespace {

// The codes of the nutrient fields, field k at k - 1 ("" for a field left out), from the description
// table, which is closed again; nothing when it does not open.
std::optional<std::vector<std::string>> nutrientCodes(ReferenceMatrixServers& servers) {
    if (!servers.NASBMDFOPEN()) return std::nullopt;
    std::vector<std::string> codes;
    DBSERVERR& desc = *servers.oNutrientDescServer;
    std::set<std::string> seen;
    for (desc.goTop(); !desc.eof(); desc.skip()) {
        std::string code = trimText(asString(desc.fieldGet("ABRRE")));
        // A repeated code is blanked but still pushed, because the position ties it to its field:
        // CP, CP, NDF becomes CP, "", NDF, and NDF stays third.
        if (!code.empty() && !seen.insert(code).second) code.clear();
        codes.push_back(std::move(code));
    }
    desc.close();
    return codes;
}

// The current record of the open library table.
NasemLibraryRecord currentRecord(CRYPTDBSERVER& matrix, std::size_t lead,
                                 const std::vector<std::string>& codes) {
    auto text = [&](std::string_view field) { return trimText(asString(matrix.fieldGet(field))); };
    // FD_CONC and FD_PRICE are number texts; a blank one is 0.
    auto number = [&](std::string_view field) {
        const DbfValue v = matrix.fieldGet(field);
        if (const auto* d = std::get_if<double>(&v)) return *d;
        return numberTextValue(asString(v));
    };
    NasemLibraryRecord r;
    r.UID = text("UID");
    r.Fd_Index = number("FD_INDEX");
    r.Fd_Name = text("FD_NAME");
    r.Fd_Categry = text("FD_CATEGRY");
    r.Fd_Type = text("FD_TYPE");
    r.Fd_Conc = number("FD_CONC");
    r.Fd_Price = number("FD_PRICE");
    // Field numbers count from 1 and nutrients follow the lead fields, so with 7 of them code 1
    // labels field 8. Surplus codes or fields are ignored.
    for (std::size_t k = 1; k <= codes.size() && lead + k <= matrix.fieldCount(); ++k)
        if (!codes[k - 1].empty()) r.values.emplace_back(codes[k - 1], matrix.fieldNumber(lead + k));
    return r;
}

}  // namespace

std::optional<std::vector<NasemLibraryRecord>> readNasemLibrary(ReferenceMatrixServers& servers) {
    const auto codes = nutrientCodes(servers);
    // The library is not opened at all when the codes could not be read.
    if (!codes || !servers.NASRMDFOPEN()) return std::nullopt;
    CRYPTDBSERVER& matrix = *servers.oRefMatrixServer;
    std::vector<NasemLibraryRecord> records;
    for (matrix.goTop(); !matrix.eof(); matrix.skip()) {
        if (matrix.deleted()) continue;
        records.push_back(currentRecord(matrix, servers.nMatrixLeadFields, *codes));
    }
    matrix.close();
    return records;
}

std::optional<std::vector<NasemLibraryRecord>> readChosenNasemRecords(
    ReferenceMatrixServers& servers,
    const std::function<std::vector<std::uint32_t>(DbfTable& library)>& pick) {
    const auto codes = nutrientCodes(servers);
    if (!codes || !servers.NASRMDFOPEN()) return std::nullopt;
    CRYPTDBSERVER& matrix = *servers.oRefMatrixServer;
    std::vector<NasemLibraryRecord> records;
    for (std::uint32_t n : pick(matrix))
        if (matrix.goTo(n)) records.push_back(currentRecord(matrix, servers.nMatrixLeadFields, *codes));
    matrix.close();
    return records;
}

}  // namespace navo
