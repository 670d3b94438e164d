// The shell's rules that need no window: what the open ration offers the enabling of the commands, the
// caption without a ration, and which requirement model a model choice runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/ration/ration_problem.h"

namespace navo {

// What the shell's enabling rules read from the open ration.
struct RationCommandFacts {
    bool open = false;               // a ration file is open
    bool feedsAndNutrients = false;  // open, with at least two feeds and two nutrients
    bool solvableMatrix = false;     // open, with at least two matrix rows and two cells in the first
    bool canSolve = false;           // the problem's `lCanSolve`: a window's solve may run
    bool animalDescribed = false;    // the ration holds an animal description
};
RationCommandFacts rationCommandFacts(bool rationOpen, const RationProblem& problem);

// The caption of the shell while no ration is open.
std::string idleShellCaption(const std::string& farmCode);

// The shell's caption: the idle caption while no ration is open, else the open file's
// (`rationCaption`): by its name after "[<farm> İşletme]> " when it lies in `farmDataFolder`, by its full
// path when it lies elsewhere. `farmDataFolder` and `farmCode` are those of the farm the ration was opened
// or saved under.
std::string shellCaption(bool rationOpen, const std::filesystem::path& file,
                         const std::filesystem::path& farmDataFolder, const std::string& farmCode);

// The NRC model a choice of the model dialog runs (1 dairy 1989, 2 dairy 2001, 3 beef), as its command.
std::optional<std::string_view> nrcModelCommand(int choice);

// The INRA model of an animal type (1 to 6) and, for sheep and goats, the sub-chooser's answer (0 when
// it was closed without a choice). Nothing when nothing is to run: an unknown type, or a sub-chooser
// closed without a choice.
std::optional<std::string_view> inraModelClass(int animalType, int subChoice);

}  // namespace navo
