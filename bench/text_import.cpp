// The memory of the array server's text import: a delimited file is written, imported, and the rise
// of the process's peak resident memory over the import is reported beside the import's limit (four
// times the file's size and 64 MB). Linux only: the peak is read from /proc/self/status (VmHWM) after
// it was reset through /proc/self/clear_refs.
//
//   rows_x1/12000000   12 million rows of "x,1" (60 MB) into a text and a number field: refused
//                      before any row is read, the memory it would take being far past the limit
//   rows_x1/600000     600,000 such rows (3 MB): imported
//   wide_rows/1000000  a million rows of a 50-character text and a number (60 MB): imported
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/db/array_server.h"

namespace {

namespace fs = std::filesystem;

// A field of /proc/self/status in kB.
long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

fs::path writeRows(long rows, const std::string& line) {
    const fs::path file =
        fs::temp_directory_path() / ("navo-text-import-" + std::to_string(::getpid()) + ".csv");
    std::string block;
    for (int i = 0; i < 10000; ++i) block += line;
    std::ofstream out(file, std::ios::binary);
    for (long i = 0; i < rows / 10000; ++i) out << block;
    for (long i = 0; i < rows % 10000; ++i) out << line;
    return file;
}

void importRows(benchmark::State& state, const std::vector<navo::DbfField>& fields, const std::string& line) {
    const long rows = state.range(0);
    const fs::path file = writeRows(rows, line);
    const auto size = static_cast<double>(fs::file_size(file));
    bool imported = false;
    std::size_t count = 0;
    double peakMb = 0;
    std::string why;
    for (auto _ : state) {
        resetPeak();
        const long before = statusKb("VmRSS");
        {
            navo::ArrayServer server(fields, {});
            imported = server.appendDelimited(file);
            count = server.recCount();
            why = server.importError();
            peakMb = static_cast<double>(statusKb("VmHWM") - before) / 1024.0;
        }
    }
    fs::remove(file);
    state.counters["file_MB"] = size / (1 << 20);
    state.counters["peak_MB"] = peakMb;
    state.counters["limit_MB"] = (4 * size + (64 << 20)) / (1 << 20);
    state.counters["rows_imported"] = static_cast<double>(count);
    state.SetLabel(imported ? "imported" : "refused: " + why);
}

void rows_x1(benchmark::State& state) {
    importRows(state, {{"AD", 'C', 1, 0}, {"N", 'N', 1, 0}}, "x,1\r\n");
}

void wide_rows(benchmark::State& state) {
    importRows(state, {{"AD", 'C', 50, 0}, {"N", 'N', 6, 0}}, std::string(50, 'x') + ",123456\r\n");
}

}  // namespace

BENCHMARK(rows_x1)->Arg(12'000'000)->Arg(600'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(wide_rows)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
