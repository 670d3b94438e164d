#include "core/nutrition/nasem/nasem_library.h"

#include <set>
#include <string>

#include "core/common/number_text.h"
#include "core/common/utf8_text.h"

namespace navo {

std::optional<std::vector<NasemLibraryRecord>> readNasemLibrary(ReferenceMatrixServers& servers) {
    if (!servers.NASBMDFOPEN()) return std::nullopt;
    std::vector<std::string> codes;  // of nutrient field k at k - 1; "" for a field left out
    {
        DBSERVERR& desc = *servers.oNutrientDescServer;
        std::set<std::string> seen;
        for (desc.goTop(); !desc.eof(); desc.skip()) {
            std::string code = trimText(asString(desc.fieldGet("ABRRE")));
            if (!code.empty() && !seen.insert(code).second) code.clear();
            codes.push_back(std::move(code));
        }
        desc.close();
    }
    if (!servers.NASRMDFOPEN()) return std::nullopt;
    CRYPTDBSERVER& matrix = *servers.oRefMatrixServer;
    const std::size_t lead = servers.nMatrixLeadFields;
    auto text = [&](std::string_view field) { return trimText(asString(matrix.fieldGet(field))); };
    // FD_CONC and FD_PRICE are number texts; a blank one is 0.
    auto number = [&](std::string_view field) {
        const DbfValue v = matrix.fieldGet(field);
        if (const auto* d = std::get_if<double>(&v)) return *d;
        return numberTextValue(asString(v));
    };
    std::vector<NasemLibraryRecord> records;
    for (matrix.goTop(); !matrix.eof(); matrix.skip()) {
        if (matrix.deleted()) continue;
        NasemLibraryRecord r;
        r.UID = text("UID");
        r.Fd_Index = number("FD_INDEX");
        r.Fd_Name = text("FD_NAME");
        r.Fd_Categry = text("FD_CATEGRY");
        r.Fd_Type = text("FD_TYPE");
        r.Fd_Conc = number("FD_CONC");
        r.Fd_Price = number("FD_PRICE");
        for (std::size_t k = 1; k <= codes.size() && lead + k <= matrix.fieldCount(); ++k)
            if (!codes[k - 1].empty()) r.values.emplace_back(codes[k - 1], matrix.fieldNumber(lead + k));
        records.push_back(std::move(r));
    }
    matrix.close();
    return records;
}

}  // namespace navo
