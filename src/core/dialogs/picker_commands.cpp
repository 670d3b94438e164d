/*
 * Carries out the two add commands: open the library tables, let the user pick, compute a plan and
 * apply it. The ration is changed only by the apply step, so a cancelled question returns 0 and
 * leaves it as it was. Both commands keep the tables open until the plan is made, because planning
 * reads values from them.
 */
#include "core/dialogs/picker_commands.h"

#include "core/common/messages.h"
#include "core/library/reference_matrix.h"
#include "core/ration/ration_problem.h"

namespace navo {

namespace {

// Closes the servers however the command ends.
struct ClosesServers {
    ReferenceMatrixServers& servers;
    // After a notice closeAll has already run once, so it must tolerate a second call.
    ~ClosesServers() { servers.closeAll(); }
};

// The second table is not tried when the first fails.
bool openLibrary(ReferenceMatrixServers& servers, bool inra) {
    if (inra) return servers.FUSBMDFOPEN() && servers.FUSRMDFOPEN();
    return servers.RMDATAFOPEN() && servers.BMDATAFOPEN();
}

}  // namespace

int addFeedsFromLibrary(RationProblem& problem, ReferenceMatrixServers& servers, FeedPicker& picker,
                        NameMatcher& matcher) {
    // Declared before openLibrary so that a library opened halfway is closed as well.
    const ClosesServers closes{servers};
    const bool inra = problem.nutrientSystem() == NutrientSystem::Inra;
    if (!openLibrary(servers, inra)) return 0;
    const auto library =
        readLibraryFeeds(*servers.oRefMatrixServer, inra ? PickerMode::Inra : PickerMode::Base);
    const auto records = picker.pickFeeds(library, inra ? PickerMode::Inra : PickerMode::Base);
    if (records.empty()) return 0;
    ServerFeedLibrary reader(servers);
    const auto plan = planFeedAdd(rationListsOf(problem), reader, matcher, records, inra);
    if (!plan) return 0;
    applyFeedAdd(problem, *plan);
    // A row left out by "Atla" takes its limits with it: the user is told which rows went, once the
    // library is closed again.
    if (const std::string notice = droppedNutrientsNotice(*plan); !notice.empty()) {
        servers.closeAll();
        UYARI(servers.prompter(), std::nullopt, notice);
    }
    return 1;
}

int addNutrientsFromLibrary(RationProblem& problem, ReferenceMatrixServers& servers, NutrientPicker& picker,
                            NameMatcher& matcher) {
    const ClosesServers closes{servers};
    const bool inra = problem.nutrientSystem() == NutrientSystem::Inra;
    if (!openLibrary(servers, inra)) return 0;
    const NutrientLibrary lib = readNutrientLibrary(servers, inra);
    const auto ticked = picker.pickNutrients(lib);
    if (ticked.empty()) return 0;
    ServerFeedLibrary reader(servers);
    // ticked holds positions in lib, so the plan must get the same lib the picker showed.
    const auto plan = planNutrientAdd(rationListsOf(problem), lib, reader, matcher, ticked, inra);
    if (!plan) return 0;
    applyNutrientAdd(problem, *plan);
    if (const std::string notice = repeatedRowsNotice(*plan); !notice.empty()) {
        servers.closeAll();
        UYARI(servers.prompter(), std::nullopt, notice);
    }
    return 1;
}

}  // namespace navo
