// Ration files for tests: a problem written as a new ration file the way the program saves it.
#pragma once

#include <filesystem>

#include "core/common/prompter.h"
#include "core/ration/ration_file_commands.h"
#include "core/ration/ration_problem.h"

namespace navo::test {

// Creates `file` as an empty ration file of `kind`, then saves into it every part of `problem` that is
// marked changed. False when either step fails.
bool saveRationAs(const std::filesystem::path& file, RationProblem& problem, Prompter& prompter,
                  RationFileKind kind = RationFileKind::Rvd);

}  // namespace navo::test
