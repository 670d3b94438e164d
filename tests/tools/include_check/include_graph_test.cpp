#include "include_graph.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace navo::includes {
namespace {

const std::filesystem::path kTrees = NAVO_INCLUDE_TREES;

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST(IncludeGraph, FindsThePlantedFaults) {
    struct Case {
        const char* tree;
        std::size_t faults;
        std::vector<std::string> named;  // texts the report must hold
    };
    const Case cases[] = {
        // a -> b -> c -> a: one cycle, each step named by its include (a system header and a missing
        // file make no edge).
        {"cycle",
         1,
         {"folder cycle core/a -> core/b -> core/c -> core/a", "core/a/a.h:2 includes \"core/b/b.h\"",
          "core/b/b.h:3 includes \"core/c/c.h\"", "core/c/c.h:2 includes \"core/a/a.h\""}},
        // core/entry includes core/nutrition and core/nutrition/nrc includes core/entry: no two folders
        // include each other, but the two areas do.
        {"area",
         1,
         {"area cycle core/entry -> core/nutrition -> core/entry",
          "core/entry/transfer.h:2 includes \"core/nutrition/rows.h\"",
          "core/nutrition/nrc/sample.h:2 includes \"core/entry/source.h\""}},
        // A window includes the shell's folder.
        {"shell", 1, {"ui/windows/window.cpp:3 includes \"ui/app/shell.h\""}},
        // The shell includes a window's folder, which only the composition root may.
        {"shell_window", 1, {"ui/app/shell.cpp:3 includes \"ui/reports/pad.h\""}},
        // The shell and a window include the common folder and core: no fault.
        {"sound", 0, {}},
    };
    for (const auto& c : cases) {
        const auto faults = findFaults(readFolderGraph(kTrees / c.tree));
        EXPECT_EQ(faults.size(), c.faults) << c.tree << ":\n" << joined(faults);
        for (const auto& text : c.named)
            EXPECT_NE(joined(faults).find(text), std::string::npos) << c.tree << ": " << text << "\n"
                                                                    << joined(faults);
    }
}

TEST(IncludeGraph, TheCheckFailsOnAPlantedCycleAndPassesASoundTree) {
    const std::string check = NAVO_INCLUDE_CHECK_PATH;
    const auto run = [&](const char* tree) {
        const std::string command = "\"" + check + "\" \"" + (kTrees / tree).string() + "\" >/dev/null 2>&1";
        return std::system(command.c_str());
    };
    EXPECT_NE(run("cycle"), 0);
    EXPECT_NE(run("area"), 0);
    EXPECT_NE(run("shell"), 0);
    EXPECT_NE(run("shell_window"), 0);
    EXPECT_EQ(run("sound"), 0);
}

}  // namespace
}  // namespace navo::includes
