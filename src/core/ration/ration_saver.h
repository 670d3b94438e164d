// The ration file saver: writes the parts of the active ration problem whose changed flag is set into
// the open ration file. The file is read whole, changed in memory exactly where the changed parts go,
// and written as a complete new table that replaces the old one in one rename: an interruption leaves
// the old file or the new one, whole. A failed save says why, keeps the file and the changed flags. A
// file that another program wrote since this one read it is written over only when the user says so.
#pragma once

#include <string>

#include "core/common/prompter.h"
#include "core/ration/ration_problem.h"
#include "core/ration/ration_table.h"

namespace navo {

struct SaveOptions {
    // The table object that writes the new file; a plain table when null (tests pass a failing one).
    DbfTable* writer = nullptr;
};

// `PDBFUPDATE`: constructing it performs the save; `ok` tells whether it succeeded.
class PDBFUPDATE {
  public:
    PDBFUPDATE(RationFile& file, RationProblem& problem, Prompter& prompter, const SaveOptions& options = {});
    bool ok = false;
    // Why the save failed (also shown to the user); empty after a success.
    std::string error;
};

// The save itself on a table image: applies the changed parts of `problem` to `image` and tells which
// changed flags the save covers. False with `error` when the problem cannot be stored in this table.
struct SavePlan {
    bool feeds = false, manualAmounts = false, nutrients = false, ratios = false, lines = false;
    std::vector<std::string> rationParams;  // the parameter items as written
};
bool applyRationToImage(const RationProblem& problem, RationTableImage& image, SavePlan& plan,
                        std::string& error);
// The problem saved as `plan` tells: the changed flags the save covered are cleared, the parameter items
// are those written.
void markSaved(RationProblem& problem, const SavePlan& plan);

}  // namespace navo
