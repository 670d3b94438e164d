// "Farklı Kaydet" after its file dialog: writes the ration, pending edits included, under the chosen name
// as a ration file (.RVD, which becomes the open file) or as the variant without the INRA feed-code field
// (.OVD, only written). The open file itself is not written. The copy is made completely beside its
// target and renamed into place, so a file of that name is replaced only by a finished copy and nothing
// is lost when the copy fails.
#pragma once

#include <filesystem>
#include <string>

#include "core/common/prompter.h"
#include "core/ration/ration_file_commands.h"

namespace navo {

// Why a save-as wrote nothing when the user may simply choose again.
enum class SaveAsRefusal {
    None,
    NameTooLong,  // the register could only hold the name cut: the dialog comes back with it
};

struct SaveAsResult {
    bool saved = false;
    SaveAsRefusal refusal = SaveAsRefusal::None;
    std::filesystem::path file;  // the copy that was written
    std::string statusText;      // a status-bar message, or empty
};

// `FKAYDET` from the dialog's chosen path and filter kind (the filter decides the extension).
SaveAsResult FKAYDET(RationFileCommands& commands, Prompter& prompter, const std::string& chosenPath,
                     RationFileKind kind);

// The target of a save-as: the chosen path trimmed, its base name made safe and put in Turkish upper
// case, any four-character extension replaced by that of `kind`. Empty when no name is left.
std::filesystem::path saveAsTarget(const std::string& chosenPath, RationFileKind kind);

// Copies every record of `source` into a new table of the layout of `kind` at `target`, fields matched
// by name (a field the target lacks is left out). Written beside `target` and renamed over it.
bool copyRationTable(const std::filesystem::path& source, const std::filesystem::path& target,
                     RationFileKind kind);

}  // namespace navo
