#include "core/nutrition/model_memory.h"

#include <algorithm>

#include "core/nutrition/model_record.h"

namespace navo {

namespace {

bool held(const std::vector<std::string>& items) {
    return !items.empty();
}

template <std::size_t N>
bool held(const std::array<std::vector<std::string>, N>& pages) {
    return std::any_of(pages.begin(), pages.end(), [](const auto& page) { return !page.empty(); });
}

// The rule of every dialog: the inputs of the run's own kind when it holds some, else the other kind's.
template <class Inputs>
const Inputs& offered(ModelMode mode, const Inputs& ration, const Inputs& report) {
    const bool forRows = mode == ModelMode::Rows;
    const Inputs& own = forRows ? ration : report;
    return held(own) ? own : forRows ? report : ration;
}

}  // namespace

std::vector<std::string> nrc89OfferedItems(ModelMode mode, const ModelInputs& ration,
                                           const ReportModelInputs& reports, int type) {
    if (type < 1 || type > 3) return {};
    const auto slot = static_cast<std::size_t>(type - 1);
    // The ration's items belong to its recorded model and type only.
    const bool recorded = ration.cRequirementSystem == kNrc89Tag && ration.nNrc89AnimalType == type;
    const std::vector<std::string> none;
    return offered(mode, recorded ? ration.aNrc89Inputs[slot] : none, reports.aNrc89Inputs[slot]);
}

std::array<std::vector<std::string>, 4> beefOfferedPages(ModelMode mode, const ModelInputs& ration,
                                                         const ReportModelInputs& reports, int type) {
    if (type < 1 || type > 5) return {};
    // The ration's pages belong to its recorded model and type only.
    const std::array<std::vector<std::string>, 4> none;
    const bool recorded = ration.cRequirementSystem == kBeefTag && ration.nBeefAnimalType == type;
    const auto& rations = recorded ? ration.aBeefPageInputs : none;
    return offered(mode, rations, reports.aBeefPageInputs[static_cast<std::size_t>(type - 1)]);
}

std::array<std::vector<std::string>, 3> nrc2001OfferedPages(ModelMode mode, const ModelInputs& ration,
                                                            const ReportModelInputs& reports) {
    // The ration's pages belong to its recorded model only; a recorded animal whose pages are not known
    // (a sample ration's animal read from its file) offers none.
    const std::array<std::vector<std::string>, 3> none;
    const bool recorded = ration.cRequirementSystem == kNrc2001Tag;
    return offered(mode, recorded ? ration.aNrc01PageInputs : none, reports.aNrc01PageInputs);
}

}  // namespace navo
