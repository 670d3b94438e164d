// The NRC 2000 beef model's breed table (33 breeds) and how the values of a two- or three-breed cross
// are formed from the values of its breeds.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace navo {

// One row of the breed table.
struct BeefBreed {
    std::string name;            // as the breed lists show it
    double maintenance = 1;      // multiplier of the maintenance energy requirement
    double calfBirthWeight = 0;  // expected birth weight of a calf, kg
    double peakMilk = 0;         // peak daily milk yield of a cow, kg/d
    std::string typeCode;        // "BT", "BI", "DA", "DP" or two blanks; no step reads it
};

// `BMR_AMULTIPLIERS`: the breed table in its fixed order; a breed's number is its 1-based position.
const std::vector<BeefBreed>& BMR_AMULTIPLIERS();

// `MELEZ_DOGAG`: the calf birth weight of a cross, 0.6 x first + 0.4 x second (first: the breed that
// stands earlier in the cross).
double MELEZ_DOGAG(double first, double second);

// The breeding system of the animal page.
enum class BeefBreeding { Pure = 1, TwoBreed = 2, ThreeBreed = 3 };

// The breeding system and the breed numbers (1-based rows of the table; 0 for none) of the three lists.
struct BeefBreedChoice {
    BeefBreeding system = BeefBreeding::Pure;
    int breed1 = 0, breed2 = 0, breed3 = 0;
};

// What the model keeps of the breed choice.
struct BeefBreedValues {
    double nBreedMaintFactor = 1;   // maintenance multiplier of the breed or cross
    std::string cBreedName;         // the breed's name, or the names of a cross joined by " X "
    double nBreedIntakeFactor = 1;  // intake factor: 1.08 pure Holstein, 1.04 a Holstein cross, else 1
};

// The model's breed values of `choice`; nothing when a breed the system needs is not a row of the table.
std::optional<BeefBreedValues> beefBreedValues(const BeefBreedChoice& choice);

// The proposals of the pregnancy and milk page: the calf birth weight and peak milk of the cross.
struct BeefBreedProposal {
    double calfBirthWeight = 0;  // kg
    double peakMilk = 0;         // kg/d
};
// Nothing while a breed that the system needs is not a row of the table.
std::optional<BeefBreedProposal> beefBreedProposal(const BeefBreedChoice& choice);

}  // namespace navo
