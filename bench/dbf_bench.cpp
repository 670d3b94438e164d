// Writes and reads 100,000 records of a 28-field table laid out like a ration file, once through our
// table layer and once through shapelib's C API, and prints records per second and the ratio.
//
// shapelib caps character fields at 255 characters, so the shared layout gives the wide line field
// 255 characters; "line1024" runs our layer with the ration file's real width of 1024.
#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/db/dbf_table.h"

namespace {

constexpr int kRecords = 100000;

std::vector<navo::DbfField> rationFields(unsigned lineWidth) {
    std::vector<navo::DbfField> f;
    auto c = [&](const char* name, unsigned width) { f.push_back({name, 'C', width, 0}); };
    c("YMADI", 30);
    for (const char* n :
         {"YMFIAT", "YMSABIT", "YMALTLIM", "YMUSTLIM", "YMKCOZUM", "INRAFKOD", "YMMANMIK", "YMMCOZUM"})
        c(n, 11);
    f.push_back({"YMSTOKVY", 'L', 1, 0});
    c("BMADI", 15);
    for (const char* n : {"BMBIRIM", "BMSABIT", "BMALTLIM", "BMUSTLIM", "BMKCOZUM"}) c(n, 11);
    c("BMADIA", 15);
    c("BMADIB", 15);
    for (const char* n : {"OSABIT", "OALTLIM", "OUSTLIM", "OKCOZUM"}) c(n, 11);
    c("GADI", 20);
    for (const char* n : {"GSABIT", "GALTLIM", "GUSTLIM", "GKCOZUM"}) c(n, 11);
    c("YMBMAT", lineWidth);
    return f;
}

// The text of every field: names with Turkish letters, width-11 number texts, a line.
std::vector<std::string> sampleTexts(const std::vector<navo::DbfField>& fields) {
    std::vector<std::string> t;
    for (const auto& f : fields) {
        if (f.name == "YMADI")
            t.push_back("Şeker pancarı posası");
        else if (f.name == "BMADI" || f.name == "BMADIA")
            t.push_back("KMT");
        else if (f.name == "BMADIB")
            t.push_back("ÇHP");
        else if (f.name == "GADI")
            t.push_back("Kaba yemler");
        else if (f.name == "BMBIRIM")
            t.push_back("Kg/Gün");
        else if (f.name == "YMBMAT")
            t.push_back(std::string(f.width - 12, '1') + "     12.50,");
        else
            t.push_back("     12.345");
    }
    return t;
}

std::filesystem::path benchFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("navo-dbf-bench-") + std::to_string(::getpid()) + "-" + name);
}

void writeOurs(const std::filesystem::path& file, const std::vector<navo::DbfField>& fields) {
    const auto texts = sampleTexts(fields);
    std::vector<navo::DbfValue> values(texts.begin(), texts.end());
    navo::DbfTable::create(file, fields);
    navo::DbfTable t;
    t.open(file, navo::DbShare::Exclusive);
    for (int r = 0; r < kRecords; ++r) {
        t.append();
        for (std::size_t i = 0; i < fields.size(); ++i)
            t.fieldPut(i + 1, fields[i].type == 'L' ? navo::DbfValue(r % 2 == 0) : values[i]);
    }
    t.commit();
    t.close();
}

void BM_OursWrite(benchmark::State& state, unsigned lineWidth) {
    const auto fields = rationFields(lineWidth);
    const auto file = benchFile("ours-write.dbf");
    for (auto _ : state) writeOurs(file, fields);
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ShapelibWrite(benchmark::State& state) {
    const auto fields = rationFields(255);
    const auto texts = sampleTexts(fields);
    const auto file = benchFile("shp-write.dbf");
    for (auto _ : state) {
        DBFHandle h = DBFCreateEx(file.c_str(), "LDID/202");
        for (const auto& f : fields) {
            if (f.type == 'L')
                DBFAddNativeFieldType(h, f.name.c_str(), 'L', 1, 0);
            else
                DBFAddField(h, f.name.c_str(), FTString, static_cast<int>(f.width), 0);
        }
        for (int r = 0; r < kRecords; ++r) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const int field = static_cast<int>(i);
                if (fields[i].type == 'L')
                    DBFWriteLogicalAttribute(h, r, field, r % 2 == 0 ? 'T' : 'F');
                else
                    DBFWriteStringAttribute(h, r, field, texts[i].c_str());  // the text is ASCII-safe
            }
        }
        DBFClose(h);
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_OursRead(benchmark::State& state, unsigned lineWidth) {
    const auto fields = rationFields(lineWidth);
    const auto file = benchFile("ours-read.dbf");
    writeOurs(file, fields);
    for (auto _ : state) {
        navo::DbfTable t;
        t.open(file, navo::DbShare::Exclusive, navo::DbAccess::ReadOnly);
        for (t.goTop(); !t.eof(); t.skip())
            for (std::size_t i = 1; i <= fields.size(); ++i) benchmark::DoNotOptimize(t.fieldGet(i));
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ShapelibRead(benchmark::State& state) {
    const auto fields = rationFields(255);
    const auto file = benchFile("shp-read.dbf");
    writeOurs(file, fields);
    for (auto _ : state) {
        DBFHandle h = DBFOpen(file.c_str(), "rb");
        const int n = DBFGetRecordCount(h);
        for (int r = 0; r < n; ++r) {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const int field = static_cast<int>(i);
                if (fields[i].type == 'L') {
                    benchmark::DoNotOptimize(DBFReadLogicalAttribute(h, r, field));
                } else {
                    // Hold the value as a caller would, like our layer's std::string.
                    std::string value = DBFReadStringAttribute(h, r, field);
                    benchmark::DoNotOptimize(value);
                }
            }
        }
        DBFClose(h);
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

BENCHMARK_CAPTURE(BM_OursWrite, line255, 255)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShapelibWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OursRead, line255, 255)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ShapelibRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OursWrite, line1024, 1024)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_OursRead, line1024, 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the records per second of every run for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end()) rates[run.benchmark_name()] = it->second.value;
        }
    }
    std::map<std::string, double> rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto rate = [&](const std::string& name) {
        for (const char* suffix : {"/real_time", "/real_time_mean"})  // one run, or repetitions
            if (auto it = reporter.rates.find(name + suffix); it != reporter.rates.end()) return it->second;
        return 0.0;
    };
    std::printf("\nrecords per second (28 fields, %d records):\n", kRecords);
    for (const char* op : {"Write", "Read"}) {
        const double ours = rate(std::string("BM_Ours") + op + "/line255"),
                     shp = rate(std::string("BM_Shapelib") + op);
        const double wide = rate(std::string("BM_Ours") + op + "/line1024");
        std::printf(
            "  %-5s ours %10.0f  shapelib %10.0f  ours/shapelib %.2f   ours with 1024-wide line %10.0f\n", op,
            ours, shp, shp > 0 ? ours / shp : 0.0, wide);
    }
    return 0;
}
