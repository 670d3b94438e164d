// The folder-level include graph of a source tree: which folder's files include which other folder's
// headers, and the faults the layering forbids: a cycle between folders or between areas (the first two
// levels of a folder, such as core/entry and core/nutrition), an include of the shell's
// folder (ui/app) from another ui folder, and an include of a window folder (ui/windows, ui/library,
// ui/reports, ui/nutrition) from the shell's, which reaches the windows through the composition root.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace navo::includes {

// One include that makes an edge between two folders, as written in its file.
struct Include {
    std::string file;    // the including file, relative to the root
    int line = 0;        // its line number
    std::string target;  // the included path as written
};

// Folder -> the folders it includes, with the first include that makes each edge.
using FolderGraph = std::map<std::string, std::map<std::string, Include>>;

// Reads every .h and .cpp under `root` and keeps the includes in double quotes that name a file under
// `root` in another folder.
FolderGraph readFolderGraph(const std::filesystem::path& root);

// The faults of a graph, one line each, naming the include: every cycle between folders and every
// cycle between areas that no folder cycle already shows (as the folders or areas around it with the
// include of each step), every include of `ui/app` from another `ui/` folder and every include of a
// window folder from `ui/app`. Empty when sound.
std::vector<std::string> findFaults(const FolderGraph& graph);

}  // namespace navo::includes
