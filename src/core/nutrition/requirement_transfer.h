// Writing a requirement model's rows into the active ration problem, the one step every requirement
// command of the nutrient windows ends with.
//
// The rule: when the problem has three or more nutrient rows, the model's limits go to the nutrients of
// the same name (after a Yes/No question when any limit is set; every fixed, lower and upper limit is
// cleared first, requirement rows without a partner are dropped and reported back); with two or fewer,
// the model's rows become the nutrient list and the feeds, ratios, groups and both matrices are emptied
// (after a question when any of them exist). Either way the animal description becomes the model's
// lines and the nutrient and parameter flags are set, all in one batch. The caller refreshes its grid,
// menus and decimals, and says "Yem maddelerini yeniden ekleyiniz..." when `feedsRemoved`.
#pragma once

#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/nutrition/requirement_set.h"
#include "core/ration/ration_problem.h"

namespace navo {

// Which question a by-name transfer asks: the NRC dairy models', the beef model's (one line longer) or
// the INRA models'.
enum class TransferQuestion { NrcDairy, NrcBeef, Inra };

struct RequirementTransfer {
    bool transferred = false;           // false: the user declined and nothing changed
    bool replaced = false;              // the model's rows became the nutrient list
    bool feedsRemoved = false;          // a replacement emptied a ration that had feeds
    std::vector<std::string> unplaced;  // by name: requirement rows without a nutrient of that name
};

// The question asked before a by-name transfer overwrites limits.
std::string transferQuestionText(TransferQuestion question);

// Writes `set` into `problem` as described above.
RequirementTransfer transferRequirementSet(RationProblem& problem, const RequirementSet& set,
                                           Prompter& prompter, TransferQuestion question);

}  // namespace navo
