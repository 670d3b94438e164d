// The feed-add and nutrient-add commands of the ration windows without their windows: open the
// library on the picker's own servers, let the user pick, plan the add, apply it, close the library.
// The pickers and the matching question are interfaces, answered by dialogs in the program and by
// fakes in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/dialogs/feed_picker_list.h"
#include "core/dialogs/ration_adds.h"

namespace navo {

// `DATADLGSENSITIVESEARCH` and `INR_DDLGSENSITIVESEARCH`: the library records the user picked, in list
// order; empty when nothing was picked or the user cancelled.
class FeedPicker {
  public:
    virtual ~FeedPicker() = default;
    virtual std::vector<std::uint32_t> pickFeeds(const std::vector<LibraryFeed>& library,
                                                 PickerMode mode) = 0;
};

// `BBESMADEKLE_DLG` and `INRA_BBESMADEKLE_DLG`: positions in the description list of the ticked
// nutrients, in list order; empty when nothing was ticked or the user cancelled.
class NutrientPicker {
  public:
    virtual ~NutrientPicker() = default;
    virtual std::vector<std::size_t> pickNutrients(const NutrientLibrary& library) = 0;
};

// The feed picker's `RESULT`: 1 when the picked feeds went into the ration (also when every one of
// them was there already), 0 when nothing was picked, the library could not be opened or the user
// cancelled a matching question. `servers` are the picker's own; they are closed when it returns.
int addFeedsFromLibrary(RationProblem& problem, ReferenceMatrixServers& servers, FeedPicker& picker,
                        NameMatcher& matcher);
// The nutrient picker's `NRESULT`, the same way.
int addNutrientsFromLibrary(RationProblem& problem, ReferenceMatrixServers& servers, NutrientPicker& picker,
                            NameMatcher& matcher);

}  // namespace navo
