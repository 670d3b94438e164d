#include "support/ration_files.h"

#include <string>

#include "core/common/utf8_text.h"
#include "core/ration/ration_loader.h"
#include "core/ration/ration_saver.h"
#include "core/ration/ration_table.h"
#include "support/scripted_prompter.h"

namespace navo::test {

bool saveRationAs(const std::filesystem::path& file, RationProblem& problem, Prompter& prompter,
                  RationFileKind kind) {
    RationFileViews views;
    RationProblem scratch;
    RationFileCommands create(scratch, prompter, views);
    if (!create.DATAFILECREATE(file, kind)) return false;
    RationFile f;
    std::string error;
    if (!f.open(file, error)) return false;
    return PDBFUPDATE(f, problem, prompter).ok;
}

bool loadRation(const std::filesystem::path& file, RationProblem& problem, Prompter& prompter) {
    RationFile f;
    std::string error;
    if (!f.open(file, error)) return false;
    problem.setNutrientSystem(NutrientSystem::Base);
    return APRODIZOLUSTUR(f, problem, prompter).IRET;
}

std::vector<std::string> rationFileLines(const std::filesystem::path& file) {
    DbfTable t;
    RationTableImage img;
    std::string error;
    if (!t.open(file) || !readRationTable(t, img, error)) return {};
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < img.recordCount(); ++r) lines.push_back(trimText(img.text(r, "YMBMAT")));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

SolveOutcome solveRationCopy(const std::filesystem::path& shipped, const std::filesystem::path& folder,
                             RationProblem& problem, Prompter& prompter) {
    const std::filesystem::path copy = folder / shipped.filename();
    std::error_code ec;
    if (!std::filesystem::copy_file(shipped, copy, ec)) return {};
    {
        RationFile f;
        std::string error;
        if (!f.open(copy, error) || !APRODIZOLUSTUR(f, problem, prompter).IRET) return {};
    }
    ScriptedProgress progress;
    SolveOutcome outcome = solveRation(problem, prompter, progress);
    if (outcome.optimum()) applySolution(problem, outcome);
    return outcome;
}

}  // namespace navo::test
