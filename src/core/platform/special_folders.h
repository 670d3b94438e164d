// The user's special folders on a Linux desktop (XDG base and user directories): the config folder,
// the documents folder, the local application-data folder and the desktop. Nothing is created here;
// a folder that cannot be determined comes back empty.
#pragma once

#include <filesystem>
#include <string>

#include "core/platform/environment.h"

namespace navo {

// Special-folder numbers the program asks for.
inline constexpr int CSIDL_DESKTOP = 0;
inline constexpr int CSIDL_PERSONAL = 5;  // documents
inline constexpr int CSIDL_LOCAL_APPDATA = 28;

// $XDG_CONFIG_HOME, else ~/.config.
std::filesystem::path configHome(const Environment& env);
// $XDG_DOCUMENTS_DIR, else the documents entry of user-dirs.dirs (for example ~/Belgeler on a Turkish
// desktop), else ~/Documents.
std::filesystem::path documentsFolder(const Environment& env);
// $XDG_DESKTOP_DIR, else the desktop entry of user-dirs.dirs, else ~/Desktop.
std::filesystem::path desktopFolder(const Environment& env);
// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path localAppDataFolder(const Environment& env);

// The folder for a special-folder number (desktop, documents, local application data), or the empty
// text for a number it does not know or a folder that cannot be determined.
std::string QZVGETFOLDERPATH(int csidl, const Environment& env);

// The user's documents folder, or the empty text.
std::string MYDOCUMENTRY(const Environment& env);

}  // namespace navo
