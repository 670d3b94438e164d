// One evaluation of a ration by the NASEM 2021 dairy model: the animal, the feeds with their shares of
// the ration's dry matter and their prices, and the dry-matter intake in; every model variable out.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "core/nutrition/nasem/nasem_animal.h"
#include "core/nutrition/nasem/nasem_feed.h"
#include "core/nutrition/nasem/nasem_state.h"

namespace navo {

struct NasemInput {
    // The description the ration window keeps, or the model's animal inputs given directly.
    std::variant<AnimalDescription, NasemAnimal> animal;
    std::vector<NasemFeed> feeds;  // in ration order
    double intake = 0;             // the ration's dry-matter intake, kg/d
    std::vector<double> shares;    // each feed's share of the ration's dry matter, in any scale
    std::vector<double> prices;    // each feed's price per kg
    NasemOptions options;
};

// The evaluation's state after every stage.
using NasemResult = NasemState;

// Why an evaluation did not run.
enum class NasemError {
    CountMismatch,       // the shares or prices do not match the feeds one for one
    NoShares,            // the shares add up to 0
    NoBodyWeight,        // An_BW is not above 0
    NoMatureBodyWeight,  // An_BW_mature is not above 0
    UnsupportedOption,   // an option value the model does not offer
    NoIntake,            // the intake is not a number above 0 and at most kMaxNasemIntake
    BadShareOrPrice,     // a share or a price that is negative or no finite number
    AnimalOutOfRange,    // an animal number its dialog box would refuse (nasemAnimalProblems,
                         // nasemHeiferProblem, nasemBlankProblem)
    NoCalfGrowth,        // a described calf without a growth rate (nasemCalfProblem)
    UnknownType,         // a described animal whose type text is none of the dialog's (nasemTypeProblem)
    UnknownBreed,        // a described animal whose breed text is none of the dialog's (nasemBreedProblem)
};
// The largest dry-matter intake a run takes, kg/d: far above what any animal eats.
inline constexpr double kMaxNasemIntake = 100;
struct NasemFailure {
    NasemError error;
    std::string message;  // the Turkish text for the user
};

using NasemRun = std::variant<NasemResult, NasemFailure>;

// Runs the model: checks the inputs (an intake above 0, finite shares and prices not below 0, an
// animal description of a known type whose numbers its dialog would take, none the type reads left
// blank, a calf that nasemCalfProblem takes), sets the state
// up (options, animal inputs with the days pregnant cleaned, the normalised shares and the prices), then the
// stages in order.
NasemRun runNasem(const NasemInput& input);

// The state before the stages, or why there is none: runNasem's checks but the ranges (the intake,
// the shares and prices, the animal's numbers), so that a stage can be studied on any state.
std::variant<NasemState, NasemFailure> nasemInitialState(const NasemInput& input);
// Runs every stage on a state set up by nasemInitialState.
void runNasemStages(NasemState& s);

}  // namespace navo
