/*
 * Reads the feed library through servers shared with other callers. The roughage scan opens the
 * matrix itself, walks it from the top and closes it, so a caller cannot rely on a matrix left
 * open before. The conversion instead works on the record its caller has already positioned.
 */
#include "core/ration/library_reads.h"

#include "core/common/number_cell_text.h"
#include "core/common/utf8_text.h"

namespace navo {

// The keys are feed names in one system and INRA codes in the other, so they must be compared with
// the same kind of key.
std::optional<std::vector<std::string>> LibraryRoughageSource::roughageKeys(NutrientSystem nutrientSystem) {
    const bool system1 = nutrientSystem == NutrientSystem::Base;
    if (!servers_.openMatrix(system1 ? LibraryType::NQVZ27 : LibraryType::INRA2018)) return std::nullopt;
    auto& m = *servers_.oRefMatrixServer;
    std::vector<std::string> keys;
    for (m.goTop(); !m.eof(); m.skip()) {
        if (m.deleted()) continue;
        if (system1) {
            if (trimBlanks(asString(m.fieldGet("GRUBU"))) == "Kaba")
                keys.emplace_back(trimBlanks(asString(m.fieldGet("YM_ADI"))));
        } else {
            const std::string code(trimBlanks(asString(m.fieldGet("INR_FKOD"))));
            if (INKABAYEMMI(code)) keys.push_back(code);
        }
    }
    m.close();
    return keys;
}

ConvertedValue CONVERTVALUE(ReferenceMatrixServers& servers, std::string_view fieldName,
                            std::string_view rationUnit, std::string_view flag) {
    auto& matrix = *servers.oRefMatrixServer;
    const std::string stored = asString(matrix.fieldGet(fieldName));
    const std::string unit = descriptionUnitOf(servers, matrix.fieldPos(fieldName));
    // Taken from the same record as the value, so the matrix must not move between these reads.
    const FeedBasis basis{numberTextValue(asString(matrix.fieldGet("KM"))),
                          numberTextValue(asString(matrix.fieldGet("HP"))),
                          numberTextValue(asString(matrix.fieldGet("NDF")))};
    return convertUnitValue(stored, unit, conversionTarget(rationUnit, flag), basis);
}

}  // namespace navo
