/*
 * Turns the state of the open ration and the user's dialog choices into plain values: flags,
 * caption texts and model names, with nothing returned for a choice that runs no model.
 */
#include "core/app/shell_rules.h"

#include "core/common/version.h"
#include "core/ration/ration_file_commands.h"

namespace navo {

RationCommandFacts rationCommandFacts(bool rationOpen, const RationProblem& p) {
    RationCommandFacts f;
    f.open = rationOpen;
    f.feedsAndNutrients = rationOpen && p.feedNames().size() >= 2 && p.nutrientNames().size() >= 2;
    // The row count is tested first because `front()` on an empty matrix is undefined; only the
    // first row's width is measured.
    f.solvableMatrix = rationOpen && p.matrix().size() >= 2 && p.matrix().front().size() >= 2;
    // Unlike the two flags above, this one and the next are not tied to `rationOpen`: they tell
    // what the problem holds even when no ration is open.
    f.canSolve = p.results().lCanSolve;
    f.animalDescribed = !p.animalDesc().empty();
    return f;
}

std::string idleShellCaption(const std::string& farmCode) {
    // An empty farm code shows as "Temel", giving " - [Temel İşletme]> " after the title.
    return std::string(kProgramTitle) + " - [" + (farmCode.empty() ? std::string("Temel") : farmCode) +
           " İşletme]> Optimal & Manuel Rasyon Hazırlama Programı";
}

std::string shellCaption(bool rationOpen, const std::filesystem::path& file,
                         const std::filesystem::path& farmDataFolder, const std::string& farmCode) {
    if (!rationOpen) return idleShellCaption(farmCode);
    return rationCaption(file, farmDataFolder, farmCode);
}

std::optional<std::string_view> nrcModelCommand(int choice) {
    switch (choice) {
        case 1:
            return "NRESTOFDC";
        case 2:
            return "NRESTOFDC01";
        case 3:
            return "NRESTOFBC";
        default:
            return std::nullopt;
    }
}

// `subChoice` counts only for types 5 and 6: (5, 2) gives "INRA_LAMB_REQ", (6, 0) nothing, and (1,
// 2) still "INRA_DAIRY_COW".
std::optional<std::string_view> inraModelClass(int animalType, int subChoice) {
    switch (animalType) {
        case 1:
            return "INRA_DAIRY_COW";
        case 2:
            return "BEEF_COW";
        case 3:
            return "INRA_GROWFINISH";
        case 4:
            return "CULL_COW";
        case 5:
            if (subChoice == 1) return "DAIRY_SEWE_SYSTEM";
            if (subChoice == 2) return "INRA_LAMB_REQ";
            return std::nullopt;
        case 6:
            if (subChoice == 1) return "DAIRY_GOAT";
            if (subChoice == 2) return "GOAT_GROW";
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace navo
