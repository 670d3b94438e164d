#include "support/ration_files.h"

#include <string>

#include "core/ration/ration_saver.h"
#include "core/ration/ration_table.h"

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

}  // namespace navo::test
