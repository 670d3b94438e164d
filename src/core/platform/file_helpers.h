// File and folder helpers: name parts (extension, base name, file name), the ration file's folder and
// names, deleting, copying and unprotecting files, folder tests, and finding a file whose name differs
// only in case (files written on Windows keep names such as "KULLANICIID.DBF" or "kullaniciid.dbf").
//
// Names and paths are UTF-8 text with "/" between folders. The extension is always four characters, a
// "." and the three after it at the very end of the name; longer extensions are not recognised.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/file_names.h"

namespace navo {

// Name parts (the plain-text ones are in core/common/file_names.h).
// File name with extension, without the folder; names the open data file in messages.
std::string GETFILENAME2(const std::filesystem::path& file);
// The ration file's folder ("/ras" for "/ras/X.RVD").
std::filesystem::path PROBFILEDIR(const std::filesystem::path& rationFile);
// The ration file's full path without its extension ("/ras/X"); reports are named from it.
std::string PROBFILEBASE(const std::filesystem::path& rationFile);
// The ration file's name without folder and extension ("X").
std::string PROBFILENAME(const std::filesystem::path& rationFile);

// True for a plain file name: not empty, not "." or "..", without a folder separator ("/" or "\\")
// or a control character, so that joined to a folder it names a file in that very folder.
bool isPlainFileName(std::string_view name);

// Case-insensitive lookup.
// The form in which `findFileNoCase` compares a name with the names of a folder: plain upper case (the
// dotted and the dotless i stay apart, as they do on a disk that ignores letter case).
std::string noCaseFileKey(std::string_view name);
// The entry of `folder` named `name`, an exact match first, else one whose name differs only in case
// (the first such in name order); nullopt when there is none or the folder cannot be read.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);
// `path` when it exists; else the entry of its folder whose name differs only in case; else `path`.
std::filesystem::path resolveNoCase(const std::filesystem::path& path);

// True when `a` and `b` name one entry: the same file or folder on disk when both exist, else the same
// path once made absolute and normal.
bool samePath(const std::filesystem::path& a, const std::filesystem::path& b);

// Files. Each looks the file up without regard to case and answers with a logic value; none shows a
// message.
// Makes the file writable (its attributes normal). True on success.
bool FACLEARRO(const std::filesystem::path& file);
// Deletes the file (a read-only one too; a link is removed as a link, its target untouched). True
// when it is gone afterwards or was never there; false for a folder or a failed delete.
bool SFDELETE(const std::filesystem::path& file);
// As SFDELETE, but false when the file is not there.
bool SFDELETEX(const std::filesystem::path& file);
// Copies `source` over `target` through a new file renamed into place, so a failed copy leaves `target`
// as it was. False when the source is not a file or the copy fails.
bool SFCOPY(const std::filesystem::path& source, const std::filesystem::path& target);
// Deletes the plain, not hidden files of `folder` (not its subfolders) that match `pattern` ("*" and "?"
// wildcards, without regard to case; "*.*" matches every file). Stops with false at the first file that
// cannot be deleted; false for an empty folder path.
bool DELETEFILES(const std::filesystem::path& folder, std::string_view pattern = "*.*");
// Deletes the named files of `folder` (a folder part of a name is ignored), stopping with false at the
// first one that cannot be deleted (a missing one included).
bool DELETEFILES(const std::filesystem::path& folder, const std::vector<std::string>& names);

// Folders.
// True when `path` is a folder that can be entered.
bool ISDIR(const std::filesystem::path& path);
// True when the storage that holds `path` can be used: the folder exists and can be entered, or, for a
// folder still to be made, its parent does. False for a removable medium that is not mounted.
bool ISDRIVEREADY(const std::filesystem::path& path);

}  // namespace navo
