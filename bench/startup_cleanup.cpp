// The start-up clean-up of stale temporary files (`removeStaleTempFilesIn`) over data roots of growing
// size: 10, 500 and 5,000 farms (each a farm folder with its register and a data folder with two
// rations, as the program makes them), and 100,000 rations (200 farms of 500). Each root is made with
// one stale temporary file per farm, which a first, untimed clean-up must remove; the timed runs then
// find nothing to remove, as most starts do, and time the walk itself. The time should grow with the
// folders and files, not with their square.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "core/app/startup.h"

namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
    std::ofstream(file, std::ios::binary) << "x";
}

// A data root of `farms` farms with `rations` ration files each, made once per size and removed at
// the end of the program.
struct DataRoot {
    DataRoot(int farms, int rations)
        : top(fs::temp_directory_path() / ("navo-bench-cleanup-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(farms) + "x" + std::to_string(rations))) {
        folders.cSettingsFolder = top / "config";
        folders.cDataRoot = top / "root";
        fs::create_directories(folders.cSettingsFolder);
        fs::create_directories(folders.cDataRoot / "Data");
        touch(folders.cDataRoot / "TEMELRAS.DBF");
        const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (int f = 0; f < farms; ++f) {
            const std::string code = "F" + std::to_string(f);
            const fs::path farm = folders.cDataRoot / "Isletme" / code;
            fs::create_directories(farm / "Data");
            touch(farm / (code + ".DBF"));
            for (int r = 0; r < rations; ++r) touch(farm / "Data" / ("RASYON " + std::to_string(r) + ".RVD"));
            const fs::path leftBehind = farm / "Data" / ".RASYON 0.RVD.tmp-k1ll3d";
            touch(leftBehind);
            fs::last_write_time(leftBehind, old);
        }
    }
    ~DataRoot() {
        std::error_code ec;
        fs::remove_all(top, ec);
    }
    fs::path top;
    navo::Folders folders;
    bool stale = true;  // the stale files are still there
};

DataRoot& rootOf(int farms, int rations) {
    static std::map<std::pair<int, int>, std::unique_ptr<DataRoot>> roots;
    auto& root = roots[{farms, rations}];
    if (!root) root = std::make_unique<DataRoot>(farms, rations);
    return *root;
}

void BM_StartupCleanup(benchmark::State& state) {
    const int farms = static_cast<int>(state.range(0));
    DataRoot& root = rootOf(farms, static_cast<int>(state.range(1)));
    const auto start = fs::file_time_type::clock::now();
    if (root.stale && navo::removeStaleTempFilesIn(root.folders, start) != static_cast<std::size_t>(farms)) {
        state.SkipWithError("the stale temporary files were not all removed");
        return;
    }
    root.stale = false;
    for (auto _ : state) benchmark::DoNotOptimize(navo::removeStaleTempFilesIn(root.folders, start));
    state.counters["folders"] = static_cast<double>(2 * state.range(0) + 2);
    state.counters["files"] = static_cast<double>(state.range(0) * (state.range(1) + 1) + 1);
}
BENCHMARK(BM_StartupCleanup)
    ->ArgNames({"farms", "rations"})
    ->Args({10, 2})
    ->Args({500, 2})
    ->Args({5000, 2})
    ->Args({200, 500})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
