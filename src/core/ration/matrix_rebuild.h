// Rebuilding a loaded ration's matrix from the farm's feed library: every feed and nutrient the
// library does not know is matched by the user (pick an entry, drop it, or cancel the load); then each
// nutrient takes its unit from the library's description, and each feed its values, converted into
// that unit, and its price when the library has one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/name_matching.h"
#include "core/library/reference_matrix.h"
#include "core/ration/ration_loader.h"

namespace navo {

// The rebuild as the ration loader calls it, over the session's shared library servers.
class ReferenceMatrixRebuild final : public MatrixRebuild {
  public:
    ReferenceMatrixRebuild(ReferenceMatrixServers& servers, NameMatcher& matcher);

    // Rebuilds `p` (the problem being loaded, in its nutrient system). False when the load must stop:
    // the user cancelled a match or a library table could not be opened (the opener told the user).
    // `droppedFeeds` receives the 0-based file positions of the feeds the user dropped.
    bool RMATRISDENOKU(RationProblem& p, std::vector<std::size_t>& droppedFeeds) override;
    bool pricesUpdated() const override { return pricesUpdated_; }

    // The library's feed keys in record order (blank keys left out), their record numbers and, in
    // nutrient system 2, the labels "code-name". Reads the whole open matrix.
    void GETYMARROFRM(NutrientSystem nutrientSystem, std::vector<std::uint32_t>& records,
                      std::vector<std::string>& keys);
    // The names of the library's nutrient fields.
    void GETFLDARROFRM(std::vector<std::string>& fields);
    // Deletes every ratio that names nutrient `name`.
    static void ORANIDASIL2(RationProblem& p, std::string_view name);

    const std::vector<std::string>& aRefLabels() const { return aRefLabels_; }

  private:
    enum class Check { Cancelled, Matched, Dropped };
    Check CHCKYMNAMES(RationProblem& p, const std::vector<std::string>& keys, std::size_t i);
    Check CHCKBMNAMES(RationProblem& p, const std::vector<std::string>& fields, std::size_t j);
    // The ration's feeds the library lacks, matched by name or dropped (their file positions added to
    // `droppedFeeds`); Cancelled when the user cancelled.
    Check matchFeeds(RationProblem& p, const std::vector<std::string>& keys,
                     std::vector<std::size_t>& droppedFeeds);
    // The ration's nutrients the library has no field for, matched or dropped.
    Check matchNutrients(RationProblem& p);
    // Each nutrient's unit from the library's description, as the daily unit a ration row holds.
    void takeUnits(RationProblem& p, bool system1);
    // Every known feed's values and price from the library (the intake row all ones); values too wide
    // for their cell are left blank and named.
    void takeValues(RationProblem& p, bool system1, const std::vector<std::uint32_t>& records,
                    const std::vector<std::string>& keys);
    // Position of the library's nutrient field of that name, 0 when it has none.
    std::size_t nutrientField(std::string_view name) const;

    ReferenceMatrixServers& servers_;
    NameMatcher& matcher_;
    std::vector<std::string> aRefLabels_;
    bool pricesUpdated_ = false;
};

}  // namespace navo
