// One run of the NRC 2000 beef model (`NR_BEEF_CATLE`): the animal-type dialog, the tabbed input
// dialog, the computation, then the requirement set (mode 1) or the report in the report pad (mode 2).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/nutrition/model_run.h"
#include "core/nutrition/nrc/beef_model.h"
#include "core/nutrition/nrc/beef_pages.h"

namespace navo {

// The model's dialogs, asked in this order; the user interface implements them, tests script them.
class BeefDialogs {
  public:
    virtual ~BeefDialogs() = default;
    // BC_HAYTIP_SEC: the animal type 1 to 5, starting at `preselected` (the ration's recorded type, 0
    // for none); 0 when cancelled.
    virtual int chooseType(int preselected) = 0;
    // BC_GROWFINISH_TAB for `type`: each page refills from its list in `remembered` when the list is not
    // empty. The page values at OK, or nothing when cancelled.
    virtual std::optional<BeefPageValues> describeAnimal(
        BeefAnimal type, const std::array<std::vector<std::string>, 4>& remembered) = 0;
};

// Runs the model. The type dialog starts at the ration's recorded type; the pages are filled as
// model_memory.h says. A cancelled dialog ends the run with nothing changed; pages the dialog would refuse
// (beefBlankRefusal, beefRangeRefusal, beefInputsMessage) end it without a result. Mode 1 returns the
// requirement set with its net energy and the animal's record (type, pages, desired gain), which the transfer
// writes into the ration; mode 2 keeps the pages as the report's own inputs of the type, writes the report
// and opens it in the report pad, and returns nothing. No run changes the ration itself.
std::optional<RequirementSet> runBeef(ModelRunContext& context, BeefDialogs& dialogs);

}  // namespace navo
