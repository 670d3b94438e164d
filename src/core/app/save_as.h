// "Farklı Kaydet" after its file dialog: writes the ration, pending edits included, under the chosen name
// as a ration file (.RVD, which becomes the open file) or as the variant without the INRA feed-code field
// (.OVD, only written). The open file itself is not written. The copy is made completely beside its
// target and renamed into place, so a file of that name is replaced only by a finished copy and nothing
// is lost when the copy fails.
#pragma once

#include <filesystem>
#include <string>

#include "core/common/prompter.h"
#include "core/farms/farm_state.h"
#include "core/platform/folders.h"
#include "core/ration/ration_file_commands.h"

namespace navo {

// Why a save-as wrote nothing when the user may simply choose again.
enum class SaveAsRefusal {
    None,
    NameTooLong,  // the register could only hold the name cut: the dialog comes back with it
    NameUnheld,   // the register could not hold a character of the name: the dialog comes back with it
};

// The farm whose data folder and ration register a save-as looks at.
struct SaveAsFarm {
    const Folders& folders;
    const FarmState& farm;
};

struct SaveAsResult {
    bool saved = false;
    SaveAsRefusal refusal = SaveAsRefusal::None;
    std::filesystem::path file;  // the copy that was written
    std::string statusText;      // a status-bar message, or empty
};

// `FKAYDET` from the dialog's chosen path and filter kind (the filter decides the extension). The file
// it writes over is the one that answers to the name by the register's rule: a file of the chosen folder
// (the exact name first, else one in another case), else, in `farm`'s data folder, the file a register
// record names. It asks first (Hayır the default), naming that file and another program that has it
// open, and writes over it under its own name, never beside it, under the file's save hold (a change
// since the question asks again); when that file is the open ration the save is refused. A copy that
// cannot be written says why and names the file; a file there stays as it was.
SaveAsResult FKAYDET(RationFileCommands& commands, Prompter& prompter, const std::string& chosenPath,
                     RationFileKind kind, const SaveAsFarm* farm = nullptr);

// The target of a save-as: the chosen path trimmed, its base name made safe and put in Turkish upper
// case, any four-character extension replaced by that of `kind`. Empty when no name is left.
std::filesystem::path saveAsTarget(const std::string& chosenPath, RationFileKind kind);

}  // namespace navo
