// The four sample rations of a new installation: an animal described to the NRC 1989 dairy model, the
// feeds of the own library a farm would use for it, and the limits a nutritionist adds to the model's
// requirements. Each is built as a user builds a ration (a new file, the model's rows, the picked
// feeds, the standard roughage and concentrate groups the feed window adds, the matrix rebuilt from
// the library) and saved solved.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/nutrition/nrc/nrc89_model.h"

namespace navo::shipped {

struct SampleRation {
    std::string fileName;  // the ration file, as the base register names it
    Nrc89Inputs animal;
    std::vector<std::string> feeds;  // own-library feed names, in the order they are picked
    // Upper limits as shares of the dry-matter intake: the NDF, and the roughage group ("Kaba" feeds)
    // with its lower limit.
    double ndfUpperShare = 0;
    double roughageLowerShare = 0;
    double roughageUpperShare = 0;
};

// The name of the roughage group the samples carry.
inline constexpr std::string_view kRoughageGroupName = "KABA YEM";

// "ÖRNEK BESİ RASYONU.RVD", "ÖRNEK BOĞA RASYONU.RVD", "ÖRNEK DÜVE RASYONU.RVD", "ÖRNEK SÜT RASYONU.RVD".
std::vector<SampleRation> sampleRations();

// What one built sample came to: its daily cost and the requirement rows the own library has no
// column for (dropped when the feeds were picked).
struct BuiltSample {
    std::string fileName;
    double cost = 0;
    std::vector<std::string> droppedNutrients;
};

// Builds the samples into `dataFolder`. `libraryFolder` holds the own library's two tables as shipped
// (plain); they are enciphered in a working copy, as at a log-in. A sample that does not solve to an
// optimum, or any message on the way, stops the generator.
std::vector<BuiltSample> buildSampleRations(const std::filesystem::path& libraryFolder,
                                            const std::filesystem::path& dataFolder);

}  // namespace navo::shipped
