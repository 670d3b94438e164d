/*
 * Settles which library's nutrient display decimals apply and reads them from its description
 * table through the shared servers, opening and closing that table within one call.
 */
#include "core/app/nutrient_decimals.h"

#include <cmath>

#include "core/common/utf8_text.h"
#include "core/platform/file_helpers.h"

namespace navo {

std::optional<std::vector<NutrientDecimals>> readNutrientDecimals(ReferenceMatrixServers& servers,
                                                                  LibraryType type) {
    // A farm without this library is no fault: there is nothing to read and nothing to say.
    if (!findFileNoCase(servers.farmFolder(), libraryLayout(type).descFile)) return std::nullopt;
    if (!servers.openDescriptions(type)) return std::nullopt;
    DBSERVERR& desc = *servers.oNutrientDescServer;
    std::optional<std::vector<NutrientDecimals>> rows;
    // A table without records gives nothing, but one whose records are all deleted or lack an
    // abbreviation gives a list that is present and empty.
    if (desc.lastRec() > 0) {
        rows.emplace();
        for (desc.goTop(); !desc.eof(); desc.skip()) {
            if (desc.deleted()) continue;
            std::string abbreviation(trimBlanks(asString(desc.fieldGet("ABRRE"))));
            if (abbreviation.empty()) continue;
            // Rounded to the nearest whole number, since a plain cast would turn 1.9999 into 1.
            rows->push_back({static_cast<int>(std::lround(asNumber(desc.fieldGet("NUM")))),
                             std::move(abbreviation),
                             static_cast<int>(std::lround(asNumber(desc.fieldGet("DECIM"))))});
        }
    }
    // The server is shared, so the table must not stay open for its next user.
    desc.close();
    return rows;
}

std::optional<LibraryType> nutrientDecimalsLibrary(bool rationOpen, NutrientSystem nutrientSystem,
                                                   std::string_view chosenMatrixType) {
    // While a ration is open the menu's choice is not looked at.
    if (rationOpen)
        return nutrientSystem == NutrientSystem::Base ? LibraryType::NQVZ27 : LibraryType::INRA2018;
    return libraryTypeOfText(chosenMatrixType);
}

}  // namespace navo
