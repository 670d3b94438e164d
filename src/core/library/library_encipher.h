// Enciphering the feed libraries that are still plain, run at every log-in once the farm folder is
// known. Each value is judged by itself: a non-plain text field holding plain number text is
// enciphered, a value already enciphered (or anything the cipher cannot tell) is left as it is. So the
// run is idempotent, never deciphers anything, and a table with nothing plain is not touched at all.
// A table that needs work is written complete into a new file that then replaces the old one, so a
// failure on the way leaves the old library whole.
#pragma once

#include <filesystem>

#include "core/common/progress.h"
#include "core/common/prompter.h"
#include "core/library/crypt_db_server.h"

namespace navo {

enum class EncipherOutcome {
    Missing,      // no matrix table in the farm folder (the caller tells the user)
    OpenFailed,   // the table did not open (reported)
    NothingToDo,  // no plain value: the file was not touched
    Enciphered,   // the plain values were enciphered and the table replaced
    WriteFailed,  // the new table could not be written; the old one is unchanged (reported)
    Unfinished,   // another program is changing the pair, or a change a crash left cannot be ended: the
                  // table was not looked at (not reported: the start's clean-up tells of the latter)
};

// Enciphers the plain values of the library's matrix table in `farmFolder`.
EncipherOutcome encipherPlainLibrary(const std::filesystem::path& farmFolder, LibraryType type,
                                     Prompter& prompter);

// One routine per library; false, after the notice "... dosyası yok..!", when the table file is missing.
bool REFMATCRYPT(const std::filesystem::path& farmFolder, Prompter& prompter);   // base library
bool REFMATCRYPT2(const std::filesystem::path& farmFolder, Prompter& prompter);  // NRC 2001
bool REFMATCRYPT3(const std::filesystem::path& farmFolder, Prompter& prompter);  // INRA 2018
bool REFMATCRYPT4(const std::filesystem::path& farmFolder, Prompter& prompter);  // NASEM 2021

// The log-in step: shows the progress box without a stop button and enciphers the four libraries in
// order; the missing tables are then told in one notice that lists them.
void CRYPTCONTROL(const std::filesystem::path& farmFolder, Prompter& prompter, Progress& progress);

}  // namespace navo
