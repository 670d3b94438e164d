// include_check ROOT: prints the folder-level include faults of the source tree ROOT and fails when
// there is one (a cycle between folders or between areas, an include of ui/app from another ui folder, or of
// a window folder from ui/app).
#include <iostream>

#include "include_graph.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: include_check SOURCE_ROOT\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "include_check: " << root.string() << " is not a folder\n";
        return 2;
    }
    const auto faults = navo::includes::findFaults(navo::includes::readFolderGraph(root));
    for (const auto& f : faults) std::cerr << f << "\n";
    if (!faults.empty()) return 1;
    std::cout
        << "include_check: no folder or area cycle, no include of ui/app from another ui folder and none of "
           "a window folder from ui/app\n";
    return 0;
}
