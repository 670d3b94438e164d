// The ration file loader: reads the open ration file into the active ration problem. The whole table is
// read and checked first; the problem changes only when everything read fits together, so a damaged
// file gives a message and loads nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/ration/ration_problem.h"
#include "core/ration/ration_table.h"

namespace navo {

// Rebuilds the matrix (and prices and units) of a loaded ration from the farm's reference matrix, with
// the name checks that may drop feeds and nutrients. Works on the problem being loaded.
class MatrixRebuild {
  public:
    virtual ~MatrixRebuild() = default;
    // False when the load must stop (cancelled, or a reference table could not be opened; the user has
    // been told). `droppedFeeds` receives the 0-based file positions of the feeds that were dropped.
    virtual bool RMATRISDENOKU(RationProblem& loading, std::vector<std::size_t>& droppedFeeds) = 0;
    // Whether the last rebuild gave a feed a price other than the one its file held.
    virtual bool pricesUpdated() const { return false; }
};

struct LoadOptions {
    // The setting that rebuilds the matrix from the reference matrix; used only with a `rebuild`.
    bool lReadyMatrixSource = false;
    MatrixRebuild* rebuild = nullptr;
    // Receives 4 after the load of a nutrient system 2 ration, when given.
    int* nMatrixLeadFields = nullptr;
};

// `APRODIZOLUSTUR`: constructing it performs the load; IRET tells whether it succeeded.
class APRODIZOLUSTUR {
  public:
    APRODIZOLUSTUR(RationFile& file, RationProblem& problem, Prompter& prompter,
                   const LoadOptions& options = {});
    bool IRET = true;
    // Why the load failed, empty when it did not (also shown to the user).
    std::string error;
};

// The load itself, on a table image: fills `loading` (which holds the state before the load) and its
// changed flags. Returns false with `error` set for a damaged file, false with an empty `error` when
// the matrix rebuild stopped. A loaded ration that needs the user's attention (a feed with a negative
// price) fills `warning`.
bool loadRationImage(const RationTableImage& image, RationData& loading, ChangedParts& changed,
                     const LoadOptions& options, std::string& error, std::string* warning = nullptr);

}  // namespace navo
