// Ration files for tests: a problem written as a new ration file the way the program saves it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/optimiser/solve.h"
#include "core/ration/ration_file_commands.h"
#include "core/ration/ration_problem.h"

namespace navo::test {

// Creates `file` as an empty ration file of `kind`, then saves into it every part of `problem` that is
// marked changed. False when either step fails.
bool saveRationAs(const std::filesystem::path& file, RationProblem& problem, Prompter& prompter,
                  RationFileKind kind = RationFileKind::Rvd);

// Opens the ration file `file` and loads it into `problem` as the program opens a ration after its start
// (nutrient system 1 before the load). False when the file cannot be opened or the load fails.
bool loadRation(const std::filesystem::path& file, RationProblem& problem, Prompter& prompter);

// The text of every line record of the ration file `file` (its "YMBMAT" field), trimmed, without the blank
// records at its end; empty when the file cannot be read.
std::vector<std::string> rationFileLines(const std::filesystem::path& file);

// Copies the ration file `shipped` into `folder`, loads the copy into `problem` as the program opens a
// ration, solves it and writes the solution back. An outcome that did not solve (no optimum) when the
// copy, the open or the load fails.
SolveOutcome solveRationCopy(const std::filesystem::path& shipped, const std::filesystem::path& folder,
                             RationProblem& problem, Prompter& prompter);

}  // namespace navo::test
