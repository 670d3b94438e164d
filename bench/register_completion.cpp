// "Rasyon Bilgisi Ekle" as a user opens it (offscreen platform): the register dialog in its completion
// mode over a farm of 10, 1,000 and 10,000 registered rations, their register names in lower case and
// the files in upper case, and five ration files without a record, which the dialog lists with the
// nutrient system each holds. Each run builds the dialog (its set-up reads the register and the data
// folder) and shows it; the time should grow with the rations, not with their square.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "registered_rations.h"
#include "ui/farms/register_dialog.h"

namespace {

namespace fs = std::filesystem;
using navo::bench::RegisteredRations;

constexpr int kUnregistered = 5;

// A ration file whose parameter record says nutrient system 1 (NRC).
void writeRation(const fs::path& file) {
    navo::DbfTable::create(file, {{"YMADI", 'C', 30, 0}, {"YMBMAT", 'C', 254, 0}});
    navo::DbfTable t;
    t.open(file, navo::DbShare::Exclusive);
    for (const char* line : {"Yem_Bilgileri_Kaydi", "Prm_Bilgileri_Kaydi", "1,2,3,4,5,6,1,1,"}) {
        t.append();
        t.fieldPut("YMBMAT", navo::DbfValue(std::string(line)));
    }
    t.commit();
}

// The base farm with `rations` registered rations and kUnregistered more without a record.
RegisteredRations& farmOf(int rations) {
    static std::map<int, std::unique_ptr<RegisteredRations>> made;
    auto& f = made[rations];
    if (!f) {
        f = std::make_unique<RegisteredRations>("complete", rations, true, navo::bench::writeEmptyRation);
        for (int i = 0; i < kUnregistered; ++i)
            writeRation(f->folders.cFarmDataFolder / ("YENİ " + std::to_string(i) + ".RVD"));
    }
    return *f;
}

void BM_RegisterCompletion(benchmark::State& state) {
    RegisteredRations& farm = farmOf(static_cast<int>(state.range(0)));
    navo::bench::QuietPrompter prompter;
    int rows = 0;
    for (auto _ : state) {
        navo::IRASKODAD_EKLE_DLG dialog(nullptr, navo::FarmsContext{farm.folders, farm.farm, prompter});
        dialog.show();
        QApplication::processEvents();
        rows = dialog.model()->rowCount();
    }
    if (rows != kUnregistered || !prompter.message.empty())
        state.SkipWithError(
            ("the dialog did not list the files without a record: " + prompter.message).c_str());
}
BENCHMARK(BM_RegisterCompletion)
    ->ArgName("rations")
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
