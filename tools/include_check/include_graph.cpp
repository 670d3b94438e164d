/*
 * Turns the quoted includes of a source tree into a map of folder edges, then judges that map
 * without touching the disk again. Each edge keeps one include as its evidence, which the messages
 * quote. The layering rules are tested edge by edge; the cycle search then runs on the folder
 * graph and once more on the same graph folded into areas. The search and the cycle text look up
 * nodes with at(), which throws on a missing key, so a folder that is only included must also be a
 * key of the map.
 */
#include "include_graph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

namespace navo::includes {

namespace fs = std::filesystem;

namespace {

// A file directly in the root has no slash and gives the empty name; "core/entry/a.h" gives
// "core/entry".
std::string folderOf(const std::string& relative) {
    const auto slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

std::string describe(const Include& include) {
    return include.file + ":" + std::to_string(include.line) + " includes \"" + include.target + "\"";
}

// rfind from position 0 can match only at the start, so this is a prefix test. The slash in the
// prefix keeps a folder such as "uix" out.
bool isUiFolder(const std::string& folder) {
    return folder.rfind("ui/", 0) == 0;
}

// The equality takes the folder itself and the prefix with its slash the folders below it, so
// "ui/application" does not match.
bool isShellFolder(const std::string& folder) {
    return folder == "ui/app" || folder.rfind("ui/app/", 0) == 0;
}

// The window folders: only the composition root (src/app) puts them together with the shell.
bool isWindowFolder(const std::string& folder) {
    for (const std::string window : {"ui/windows", "ui/library", "ui/reports", "ui/nutrition"})
        if (folder == window || folder.rfind(window + "/", 0) == 0) return true;
    return false;
}

// The area of a folder: its first two levels ("core/nutrition" of "core/nutrition/nrc"), or the folder
// itself when it has fewer.
std::string areaOf(const std::string& folder) {
    // In "core/nutrition/nrc" the slashes stand at 4 and 14, so the first 14 characters,
    // "core/nutrition", are the area.
    const auto first = folder.find('/');
    if (first == std::string::npos) return folder;
    const auto second = folder.find('/', first + 1);
    return second == std::string::npos ? folder : folder.substr(0, second);
}

// The graph between areas: an edge for each include from one area into another, the first one kept.
FolderGraph areaGraph(const FolderGraph& graph) {
    FolderGraph areas;
    for (const auto& [from, edges] : graph) {
        // The area becomes a key even when none of its includes leave it, because cycleComponents
        // looks up each target with at().
        areas.try_emplace(areaOf(from));
        for (const auto& [to, include] : edges)
            if (areaOf(from) != areaOf(to)) areas[areaOf(from)].try_emplace(areaOf(to), include);
    }
    return areas;
}

// The strongly connected components of more than one node, each sorted, in the order found.
std::vector<std::vector<std::string>> cycleComponents(const FolderGraph& graph) {
    // Tarjan's algorithm: index numbers the nodes in the order of their first visit, and low is
    // the smallest number known to be reachable from a node through nodes still on the stack.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int next = 0;
    std::vector<std::vector<std::string>> components;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        for (const auto& [w, include] : graph.at(v)) {
            (void)include;
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                // A visited node that has left the stack belongs to a finished component and
                // cannot lead back to v, so its number must not lower low[v].
                low[v] = std::min(low[v], index[w]);
            }
        }
        // A node that reaches an earlier one leaves itself on the stack for that one to collect.
        // With a -> b -> a, a has number 0 and b 1; low[b] becomes 0, so b returns here and a then
        // pops both.
        if (low[v] != index[v]) return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        // Neither graph has an edge from a node to itself, so a component of one node is no cycle.
        if (component.size() > 1) components.push_back(component);
    };
    for (const auto& [v, edges] : graph) {
        (void)edges;
        if (!index.count(v)) visit(v);
    }
    // cycleText starts at the first node of a component, so the sorting also settles where the
    // printed cycle begins.
    for (auto& component : components) std::sort(component.begin(), component.end());
    return components;
}

// One cycle through a component, as `title` and the nodes around it with the include of each step: a
// shortest way back to the first node, by a breadth-first walk inside the component.
std::string cycleText(const std::string& title, const FolderGraph& graph,
                      const std::vector<std::string>& component) {
    const std::set<std::string> inside(component.begin(), component.end());
    const std::string start = component.front();
    // Holds the node each one was reached from and serves as the visited mark too. The start never
    // gets an entry, since the first edge back to it ends the search.
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> frontier{start};
    bool closed = false;
    std::string last;
    while (!frontier.empty() && !closed) {
        std::vector<std::string> following;
        for (const auto& v : frontier) {
            for (const auto& [w, include] : graph.at(v)) {
                (void)include;
                // A node outside the component has no way back to the start, so following it would
                // only waste steps.
                if (!inside.count(w)) continue;
                if (w == start) {
                    last = v;
                    closed = true;
                    break;
                }
                if (cameFrom.count(w)) continue;
                cameFrom[w] = v;
                following.push_back(w);
            }
            if (closed) break;
        }
        frontier = std::move(following);
    }
    std::vector<std::string> path{start};
    // Walks back from the node that closed the cycle, inserting each one right behind the start,
    // which turns the order round: for a -> b -> c -> a, last is c and the path grows from a to a,
    // c and then a, b, c.
    for (std::string v = last; v != start; v = cameFrom[v]) path.insert(path.begin() + 1, v);
    std::string text = title;
    for (const auto& v : path) text += v + " -> ";
    text += start + ":";
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The last node's step leads back to the start, which is not repeated in the path.
        const std::string& to = i + 1 < path.size() ? path[i + 1] : start;
        text += "\n    " + describe(graph.at(path[i]).at(to));
    }
    return text;
}

}  // namespace

FolderGraph readFolderGraph(const fs::path& root) {
    FolderGraph graph;
    const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext == ".h" || ext == ".cpp") files.push_back(entry.path());
    }
    // Directory iteration has no set order; the sorting makes the include kept for an edge the
    // same on every run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string file = path.lexically_relative(root).generic_string();
        const std::string from = folderOf(file);
        std::ifstream in(path);
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (!std::regex_search(text, m, quoted)) continue;
            const std::string target = m[1].str();
            if (!fs::is_regular_file(root / target)) continue;  // a system header or a file beside it
            // Normalising gives one folder one name: "core/entry/../common/x.h" counts as
            // "core/common".
            const std::string to = folderOf(fs::path(target).lexically_normal().generic_string());
            if (to == from) continue;
            graph[from].try_emplace(to, Include{file, line, target});
            // Makes the included folder a key even if its own files include nothing from
            // elsewhere, as the at() lookups require.
            graph.try_emplace(to);
        }
    }
    return graph;
}

std::vector<std::string> findFaults(const FolderGraph& graph) {
    std::vector<std::string> faults;
    for (const auto& [from, edges] : graph)
        for (const auto& [to, include] : edges)
            if (isShellFolder(to) && isUiFolder(from) && !isShellFolder(from))
                faults.push_back("the shell's folder is included from " + from + ": " + describe(include));
            else if (isShellFolder(from) && isWindowFolder(to))
                faults.push_back("the shell's folder includes the window folder " + to + ": " +
                                 describe(include));

    // Cycles between folders, then between areas; an area cycle that a folder cycle already shows (the
    // same areas) is not told twice.
    std::set<std::set<std::string>> shown;
    for (const auto& component : cycleComponents(graph)) {
        faults.push_back(cycleText("folder cycle ", graph, component));
        // A folder cycle within one area gives a set of one, which matches no area cycle, as those
        // have at least two nodes. The sets must be equal to count as shown: a larger area cycle
        // that merely contains these areas is still reported.
        std::set<std::string> areas;
        for (const auto& folder : component) areas.insert(areaOf(folder));
        shown.insert(areas);
    }
    const FolderGraph areas = areaGraph(graph);
    for (const auto& component : cycleComponents(areas))
        if (!shown.count(std::set<std::string>(component.begin(), component.end())))
            faults.push_back(cycleText("area cycle ", areas, component));
    return faults;
}

}  // namespace navo::includes
