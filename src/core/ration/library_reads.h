// What a ration reads from the farm's feed library through the shared servers: the roughage feeds the
// group questions need, and a nutrient value converted into the ration's unit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/library/reference_matrix.h"
#include "core/ration/ration_problem.h"
#include "core/ration/unit_conversion.h"

namespace navo {

// The roughage feeds of the farm's library, read through the shared servers: in nutrient system 1 the
// names of the base library's feeds whose group is "Kaba", otherwise the INRA codes that INKABAYEMMI
// accepts. Nothing when the library cannot be opened (the opener told the user). Leaves it closed.
class LibraryRoughageSource final : public RoughageSource {
  public:
    explicit LibraryRoughageSource(ReferenceMatrixServers& servers) : servers_(servers) {}
    std::optional<std::vector<std::string>> roughageKeys(NutrientSystem nutrientSystem) override;

  private:
    ReferenceMatrixServers& servers_;
};

// CONVERTVALUE: converts nutrient field `fieldName` of the open matrix's current record into the ration
// unit (see conversionTarget for the flag). The unit comes from the description record joined to the
// field by position; `KM`, `HP` and `NDF` of the same record feed the percent units. Both servers
// must be open.
ConvertedValue CONVERTVALUE(ReferenceMatrixServers& servers, std::string_view fieldName,
                            std::string_view rationUnit, std::string_view flag);

}  // namespace navo
