// What the NRC models' dialogs are filled from, and the inputs of the runs that transfer nothing. A report
// run (and the NRC 2001 sample window's animal) keeps what its dialog confirmed here, apart from the
// ration's record (model_record.h), for as long as the program runs: never saved, and never touching the
// ration's record or its changed flag. A dialog offers the inputs of its own kind of run first, then the
// other kind's: a run for rows the ration's record when it is of the model and type, else the last
// report's inputs of the type; a report its own last inputs of the type, else the ration's record when it
// is of the model and type. With neither the dialog shows its defaults.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/nutrition/requirement_set.h"

namespace navo {

// The last confirmed inputs of the runs that transfer nothing, by model and animal type.
struct ReportModelInputs {
    std::array<std::vector<std::string>, 3> aNrc89Inputs;  // NRC 1989 items per animal type (1 to 3)
    std::array<std::array<std::vector<std::string>, 4>, 5> aBeefPageInputs;  // beef pages per type (1 to 5)
    std::array<std::vector<std::string>, 3> aNrc01PageInputs;  // NRC 2001 pages (the type is on page 1)
    bool operator==(const ReportModelInputs&) const = default;
};

// The items an NRC 1989 dialog of `type` (1 to 3) offers in `mode`; empty for its defaults.
std::vector<std::string> nrc89OfferedItems(ModelMode mode, const ModelInputs& ration,
                                           const ReportModelInputs& reports, int type);
// The page lists a beef dialog of `type` (1 to 5) offers in `mode`; all empty for its defaults.
std::array<std::vector<std::string>, 4> beefOfferedPages(ModelMode mode, const ModelInputs& ration,
                                                         const ReportModelInputs& reports, int type);
// The pages the NRC 2001 dialog offers in `mode`; all empty for its defaults.
std::array<std::vector<std::string>, 3> nrc2001OfferedPages(ModelMode mode, const ModelInputs& ration,
                                                            const ReportModelInputs& reports);

}  // namespace navo
