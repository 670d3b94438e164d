// The library editor's bulk work on a NASEM library of 300 feeds: loading it into memory, one column
// operation over every feed, and the whole, enciphered save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/common/number_cell_text.h"
#include "core/common/prompter.h"
#include "core/library/library_table.h"

namespace {

constexpr int kFeeds = 300;

// Every question gets Yes and messages are dropped, so no call given this prompter waits for a
// user.
class YesPrompter final : public navo::Prompter {
  public:
    void show(navo::MessageKind, std::string_view, std::string_view) override {}
    navo::Answer ask(navo::MessageKind, std::string_view, std::string_view, navo::Buttons) override {
        return navo::Answer::Yes;
    }
    void beep() override {}
};

// A farm folder holding a NASEM library of kFeeds feeds with every nutrient filled.
struct NasemFarm {
    // The process id in the folder name keeps two benchmarks running at once out of each other's
    // files.
    NasemFarm()
        : folder(std::filesystem::temp_directory_path() / ("navo-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
        const auto fields = navo::matrixFieldList(navo::LibraryType::NASEM21);
        const std::size_t lead = navo::libraryLayout(navo::LibraryType::NASEM21).leadFields;
        navo::DbfTable desc;
        navo::DbfTable::create(folder / "NASEMBMDESC.DBF", navo::descriptionFieldList());
        desc.open(folder / "NASEMBMDESC.DBF", navo::DbShare::Exclusive);
        // Each nutrient column gets one description record, numbered from 1: the column at index
        // lead has NUM 1, the next one 2. The lead fields get none.
        for (std::size_t c = lead; c < fields.size(); ++c) {
            desc.append();
            desc.fieldPut("NUM", static_cast<double>(c - lead + 1));
            desc.fieldPut("ABRRE", fields[c].name);
            desc.fieldPut("UNIT", std::string("%"));
            desc.fieldPut("DECIM", 3.0);
        }
        desc.commit();
        desc.close();
        std::vector<std::vector<navo::DbfValue>> rows;
        for (int i = 0; i < kFeeds; ++i) {
            // The row starts as wide as the field list; a lead field that is not set below keeps
            // its default value.
            std::vector<navo::DbfValue> row(fields.size());
            row[0] = std::string("F") + std::to_string(i);
            row[1] = static_cast<double>(i + 1);
            row[2] = "Feed " + std::to_string(i);
            // Values differ by feed and by column: feed 5 gets 10.05 in the column at index 10.
            for (std::size_t c = lead; c < fields.size(); ++c)
                row[c] = navo::roundedNumberText(i * 0.01 + c, 3);
            rows.push_back(std::move(row));
        }
        // The library is written by the same call that BM_Save times, so BM_Load reads what the
        // table's own save left.
        navo::LibraryTable table(navo::LibraryType::NASEM21, fields, std::move(rows), {}, lead);
        table.RMATRIXKAYDI(prompter, folder);
    }
    ~NasemFarm() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    YesPrompter prompter;
};

void BM_Load(benchmark::State& state) {
    NasemFarm farm;
    // Declared after the farm, so it is destroyed first, while the folder and the prompter still
    // exist. All runs share it.
    navo::ReferenceMatrixServers servers(farm.prompter, farm.folder);
    for (auto _ : state)
        benchmark::DoNotOptimize(navo::LibraryTable::load(servers, navo::LibraryType::NASEM21));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_ColumnOperation(benchmark::State& state) {
    NasemFarm farm;
    navo::ReferenceMatrixServers servers(farm.prompter, farm.folder);
    auto table = navo::LibraryTable::load(servers, navo::LibraryType::NASEM21);
    const std::size_t column = table->columnOf("FD_CP").value();
    // Each run starts from the table as the run before left it; nothing is reloaded in between.
    for (auto _ : state) table->COLMATHBM(farm.prompter, column, "N", "*", "1.001");
}
BENCHMARK(BM_ColumnOperation)->Unit(benchmark::kMicrosecond);

void BM_Save(benchmark::State& state) {
    NasemFarm farm;
    navo::ReferenceMatrixServers servers(farm.prompter, farm.folder);
    auto table = navo::LibraryTable::load(servers, navo::LibraryType::NASEM21);
    // The farm and the load stay outside the loop, so only the save is timed.
    for (auto _ : state) table->RMATRIXKAYDI(farm.prompter, farm.folder);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
