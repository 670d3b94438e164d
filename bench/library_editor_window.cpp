// Opening the library editor's window on each shipped feed library, under the offscreen platform: the
// window is built over a loaded table, shown and drawn once. Loading the table is not counted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "app/program_commands.h"
#include "core/common/prompter.h"
#include "core/library/library_table.h"
#include "core/library/reference_matrix.h"
#include "ui/library/library_editor_window.h"

namespace {

namespace fs = std::filesystem;

class QuietPrompter final : public navo::Prompter {
  public:
    void show(navo::MessageKind, std::string_view, std::string_view) override {}
    navo::Answer ask(navo::MessageKind, std::string_view, std::string_view, navo::Buttons) override {
        return navo::Answer::No;
    }
    void beep() override {}
};

// A farm folder holding a copy of the shipped libraries.
struct ShippedFarm {
    ShippedFarm() : folder(fs::temp_directory_path() / ("navo-bench-window-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(fs::path(NAVO_SHIPPED_DATA_DIR)))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    ~ShippedFarm() { fs::remove_all(folder); }
    fs::path folder;
};

void openEditor(benchmark::State& state, navo::LibraryType type) {
    static ShippedFarm farm;
    QuietPrompter prompter;
    navo::DbfValue clipboard;
    navo::ReferenceMatrixServers servers(prompter, farm.folder);
    navo::LibraryEditorHost host;
    host.commands = &navo::programCommands();
    for (auto _ : state) {
        state.PauseTiming();
        auto table = navo::LibraryTable::load(servers, type);
        if (!table) {
            state.SkipWithError("the shipped library did not load");
            return;
        }
        state.ResumeTiming();
        auto window = std::make_unique<navo::RM_EDIT_WINDOW>(
            std::move(*table),
            navo::LibraryEditorServices{prompter, clipboard, farm.folder, farm.folder / "RMD_Yed"}, host,
            "Referans Matris Yazımı");
        window->resize(1000, 600);
        window->show();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(openEditor, Own, navo::LibraryType::NQVZ27)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, Inra2018, navo::LibraryType::INRA2018)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, Nasem2021, navo::LibraryType::NASEM21)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openEditor, Nrc2001, navo::LibraryType::NRC2001)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
