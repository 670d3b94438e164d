// Small questions about the machine and the session: the user's language, a 32-bit program on a 64-bit
// system, a named instance lock, the user's name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/prompter.h"
#include "core/platform/environment.h"

namespace navo {

// True when the user's language (LC_ALL, LC_MESSAGES or LANG, the first that is set) is Turkish; else
// an error box asking for the Turkish setting, and false.
bool SYSCONFIG(Prompter& prompter, const Environment& env);

// True when this process is a 32-bit program running on a 64-bit system.
bool IS64BITOS();

// Claims the instance lock `name` (a lock file in `lockFolder`) for the life of the process. True when
// the name is already held: by another running copy, or by this process through an earlier call.
// False when it was claimed now, and also when the lock file cannot be made, so that a folder without
// write access does not keep the program from starting.
bool ISAPPRUNNING(std::string_view name, const std::filesystem::path& lockFolder);

// When the lock that ISAPPRUNNING claimed for this process was taken; nothing when it holds none.
// Temporary files older than that were left by an earlier, interrupted run.
std::optional<std::filesystem::file_time_type> instanceLockTime();

// The folder for instance locks: $XDG_RUNTIME_DIR when it is set, else the given fallback.
std::filesystem::path instanceLockFolder(const Environment& env, const std::filesystem::path& fallback);

// The name of the user running the program.
std::string GETUSER();

}  // namespace navo
